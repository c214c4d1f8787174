#pragma once
// Per-beneficiary results of the alimony pay items of the employee under calculation: one list per
// alimony item, one entry per beneficiary (dependant) with the amounts and formulas, accumulated
// over the formula evaluations of the calculation. The record managers store a row per entry.
#include "platform/Currency.h"
#include "platform/ombrel/uRHTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TVerbaCalc;

class TDependentesPensao {
public:
    TDependentesPensao() { Clear(); }
    //! Codes and amounts 0, texts empty, the first calculation type, both flags false.
    void Clear();

    int FCodEmp = 0, FCodCol = 0;
    int FCodDpn = 0; //!< the beneficiary (dependant)
    int FCodVer = 0; //!< the alimony pay item
    Currency FRefAux, FRefer, FValor;
    std::string FNomeDep; //!< the beneficiary's name
    TTipoCalculoRH FTipoCalc = TTipoCalculoRH::tcalcTodos; //!< the calculation that produced the amounts
    std::string FFormRefA, FFormRef, FFormVal;             //!< the formulas used
    bool FDefiniuPropVer = false; //!< the item's proportionality was decided
    bool FPropVer = false;        //!< the decision
    //! Explanations of the evaluations, one line per evaluation, separated by a carriage return.
    std::string FDescFormRefA, FDescFormRef, FDescFormVal;
};

//! The beneficiaries of one alimony pay item.
class TListaVerbasDependentesPensao {
public:
    explicit TListaVerbasDependentesPensao(int prCodVer = 0) : FCodVer(prCodVer) {}

    //! Records a beneficiary's amounts and answers its position. A new beneficiary is appended; a
    //! normal-payroll entry met again by a complementary payroll takes its amounts and type; else
    //! the amounts are summed (prSomaSeExistir) or replaced. The proportionality flags are always
    //! set, and the calculated item's explanations appended.
    int Add(int prCodEmp, int prCodCol, int prCodDpn, int prCodVer, Currency prRefAux, Currency prRefer,
            Currency prValor, const std::string &prNomeDep, TTipoCalculoRH prTipoCalc, const std::string &prFormRefA,
            const std::string &prFormRef, const std::string &prFormVal, bool prSomaSeExistir, bool prDefiniuPropVer,
            bool prPropVer, const TVerbaCalc *prVerbaCalc);
    //! The first entry of the beneficiary and item (company and employee are not compared: a list
    //! serves one employee at a time); nullptr and position -1 when none.
    TDependentesPensao *GetItemPeloCodigo(int prCodEmp, int prCodCol, int prCodDpn, int prCodVer, int &prPos) const;
    int Count() const { return int(FListaCol.size()); }
    void Clear() { FListaCol.clear(); }
    //! Raises "Index is out ou bound: TListaVerbasDependentesPensao.GetItem" outside the list.
    TDependentesPensao *GetItem(int prIndex) const;
    //! Raises "Index is out ou bound: TListaVerbasDependentesPensao.SetItem"; the former entry is freed.
    void SetItem(int prIndex, std::unique_ptr<TDependentesPensao> prItem);
    TDependentesPensao *Items(int prIndex) const { return GetItem(prIndex); }
    int CodVer() const { return FCodVer; }

    int FCodVer;

private:
    std::vector<std::unique_ptr<TDependentesPensao>> FListaCol;
};

//! The alimony pay items of the employee, each with its beneficiaries.
class TListaDependentesPensao {
public:
    //! The position of the item's list, appended when missing.
    int Add(int prCodVer);
    //! The item's list and its position; nullptr and -1 when none.
    TListaVerbasDependentesPensao *GetItemPeloCodigo(int prCodVer, int &prPos) const;
    int Count() const { return int(FListaVerba.size()); }
    void Clear() { FListaVerba.clear(); }
    //! Raises "Index is out ou bound: TListaDependentesPensao.GetItem" outside the list.
    TListaVerbasDependentesPensao *GetItem(int prIndex) const;
    //! Raises "Index is out ou bound: TListaDependentesPensao.SetItem"; the former list is freed.
    void SetItem(int prIndex, std::unique_ptr<TListaVerbasDependentesPensao> prItem);
    TListaVerbasDependentesPensao *Items(int prIndex) const { return GetItem(prIndex); }

private:
    std::vector<std::unique_ptr<TListaVerbasDependentesPensao>> FListaVerba;
};

} // namespace folha
