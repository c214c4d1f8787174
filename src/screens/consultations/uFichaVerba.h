#pragma once
// The pay-item record card of one employee: a matrix of pay item by month over a range of months, kept
// per employee in a record table (overtime, variable pay) and drawn as a list of months with a column
// per pay item in the order the items are first met. A clerk corrects it when a month was paid outside
// the system; saving replaces the range's rows in one transaction.
#include "platform/Currency.h"
#include "screens/kit/uTela.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace folha {

class TDAOFactory;

//! One cell of the card.
class TItemFicha {
public:
    int FVerba = 0;
    std::string FApeVerba; //!< short name (not filled by the card)
    int FRef = 0;          //!< month YYYYMM
    Currency FRefVal;      //!< the amount
};

//! The card's cells, owned, in the order they were added.
class TLFichaVerba {
public:
    int Add(std::unique_ptr<TItemFicha> AObject);
    //! Index of the first item of the pay item and month; -1 when none.
    int FindObj(int prVerba, int prRef) const;
    TItemFicha *GetItemFicha(int Index) const { return FItens.at(size_t(Index)).get(); }
    int Count() const { return int(FItens.size()); }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TItemFicha>> FItens;
};

//! The card: company, employee, month range, cells; the list view it draws on and the data set it reads
//! through are borrowed.
class TFichaVerba {
public:
    TFichaVerba(TGradeVisao *prLv, TDAOFactory *prDAO);
    virtual ~TFichaVerba() = default;

    void SetEmpCol(int prEmp, int prCol, int prPerIni, int prPerFim);
    //! Replaces the amount of the pay item and month, or appends a new cell.
    void AddLista(int prVerba, int prRef, Currency prRefVal);
    //! Draws the list view: "Referência" then a column per pay item, a row per month.
    void AtualizaLV();

    virtual void CarregaBD() = 0;
    virtual void GravaBD() = 0;
    virtual void ExcluiBD() = 0;

    // The statements of the card, as they run (the tests keep them as baselines).
    std::string SqlCarrega() const;
    std::string SqlExclui() const;
    //! The delete of the range's rows the card no longer lists.
    std::string SqlExcluiForaDaLista() const;
    //! The item's amount written over its row, or a new row.
    std::string SqlGrava(const TItemFicha &prItem) const;

    const TLFichaVerba &Lista() const { return FLista; }
    int Emp() const { return FEmp; }
    int Col() const { return FCol; }
    int PerIni() const { return FPerIni; }
    int PerFim() const { return FPerFim; }

protected:
    //! The card's record table and the suffix of its month and amount columns ("QRHF_EMP_TFICHAHE", "FHE").
    TFichaVerba(TGradeVisao *prLv, TDAOFactory *prDAO, std::string prTabela, std::string prSufixo);
    void Carrega();
    //! Deletion of the range and the inserts of the list, one script in one transaction: a failure leaves
    //! the card as it was.
    void Grava();
    void Exclui();

    int FEmp = 0, FCol = 0;
    TGradeVisao *FLv = nullptr;
    int FPerIni = 0, FPerFim = 0;
    TLFichaVerba FLista;
    TDAOFactory *FDAO = nullptr;

private:
    std::string FTabela, FSufixo;
};

namespace ficha {

//! The overtime card (QRHF_EMP_TFICHAHE).
class TFichaHE : public TFichaVerba {
public:
    TFichaHE(TGradeVisao *prLv, TDAOFactory *prDAO);
    void CarregaBD() override { Carrega(); }
    void GravaBD() override { Grava(); }
    void ExcluiBD() override { Exclui(); }
};

//! The variable-pay card (QRHF_EMP_TFICHARV).
class TFichaRV : public TFichaVerba {
public:
    TFichaRV(TGradeVisao *prLv, TDAOFactory *prDAO);
    void CarregaBD() override { Carrega(); }
    void GravaBD() override { Grava(); }
    void ExcluiBD() override { Exclui(); }
};

} // namespace ficha

//! An amount as a clerk types it ("1.234,56", "1234,5", "-10"); nullopt when it is not a number or has
//! more than two decimals.
std::optional<Currency> ValorDigitado(const std::string &prTexto);

} // namespace folha
