#pragma once
// The monthly provision of one employee for the 13th salary and for vacation, held as typed lines
// (principal, paid, balance, adjustments...), each with the provisioned salary part and the
// charges on it, plus the same lines split by cost centre and the bases of the provision.
#include "foundation/uFolhaTypes.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TComponent;

//! What the lines of both provisions share: the charges on the provisioned amount and the cost-centre
//! data of a split line.
class TEncargosProvisao {
public:
    bool FAcertoTributacaoINSS = false;      //!< the line adjusts the taxation of INSS
    bool FAcertoTributacaoTERC_FPAS = false; //!< ... of the contributions for other entities
    bool FAcertoTributacaoCNAE_RAT = false;  //!< ... of the accident-risk contribution
    Currency FFGTS;
    Currency FINSS;
    Currency FTERC_FPAS; //!< contributions for other entities by FPAS code
    Currency FCNAE_RAT;  //!< accident risk by CNAE
    Currency FRATAPO;    //!< special retirement
    Currency FPIS;
    int FOrdemHistorico = 0;      //!< history order
    std::string FClassificacaoCC; //!< cost centre of a split line
    int FCodCC = 0;
    std::string FNomeCC;

protected:
    Currency TotalEncargos() const { return FFGTS + FINSS + FTERC_FPAS + FCNAE_RAT + FRATAPO + FPIS; }
    void SubEncargos(const TEncargosProvisao &o);
    //! Copies history order, cost centre and charges; the adjustment flags stay.
    void AssignEncargos(TEncargosProvisao &d) const;
    //! Each charge × part ÷ total, rounded to cents.
    void PropEncargos(Currency prTotal, Currency prParte);
};

class TLinhaProvisao13 : public TEncargosProvisao {
public:
    explicit TLinhaProvisao13(TTipoProvisao13 prTipo) : FTipoLinha(prTipo) {}

    int FTransferido = 0;
    TTipoProvisao13 FTipoLinha;
    Currency FDTSalario; //!< 13th salary

    TTipoProvisao13 TipoProvisao13() const { return FTipoLinha; }
    Currency GetTotal() const;
    Currency Total() const { return GetTotal(); }
    //! Subtracts each amount of the other line.
    void Sub(const TLinhaProvisao13 &prOutra);
    //! Copies this line INTO the target (history order, cost centre, type, amounts); the transfer
    //! mark and the adjustment flags of the target stay.
    void Assign(TLinhaProvisao13 &prDestino) const;
    //! Each amount × part ÷ total, rounded to cents, when the part differs from a positive total.
    void CalcProp(Currency prTotal, Currency prParte);
    //! Each amount ÷ divisor × its multiplier (0 for a zero divisor): INSS is cut to cents, the
    //! others rounded.
    void Proporcionalidade(int prDivisor, int prMultiplicador, int prMultINSS, int prMultFGTS, int prMultPIS);
};

class TLinhaProvisaoFerias : public TEncargosProvisao {
public:
    explicit TLinhaProvisaoFerias(TTipoProvisaoFerias prTipo) : FTipoLinha(prTipo) {}

    TTipoProvisaoFerias FTipoLinha;
    Currency FFerias;  //!< vacation pay
    Currency FUmTerco; //!< the constitutional third

    TTipoProvisaoFerias TipoProvisaoFerias() const { return FTipoLinha; }
    Currency GetTotal() const;
    Currency Total() const { return GetTotal(); }
    void Sub(const TLinhaProvisaoFerias &prOutra);
    //! Copies this line INTO the target (the adjustment flags of the target stay).
    void Assign(TLinhaProvisaoFerias &prDestino) const;
    void CalcProp(Currency prTotal, Currency prParte);
    //! Vacation pay and its third ÷ divisor × multiplier, rounded; FGTS the percentage of the new
    //! pay and third, cut; the other charges ÷ divisor × multiplier, cut. A zero divisor gives 0.
    void Proporcionalidade(Currency prDivisor, Currency prMultiplicador, Currency prPercFGTS);
};

//! Raises the index error of a provision list ("List index is out of bound (<class>.<operation>)").
[[noreturn]] void ErroIndiceProvisao(const char *classe, const char *operacao);

//! Lines of a provision in a text list keyed by the line type's ordinal; the list owns them.
template <class Linha, class Tipo> class TListaLinhasProvisao {
public:
    Linha *Add(Tipo prTipo) {
        FItens.emplace_back(std::to_string(Ord(prTipo)), std::make_unique<Linha>(prTipo));
        return FItens.back().second.get();
    }
    int Count() const { return int(FItens.size()); }
    bool Valido(int i) const { return i >= 0 && i < Count(); }
    //! GetItem of the owning class: checked, the error naming that class.
    Linha *Get(int i, const char *classe) const {
        if (!Valido(i))
            ErroIndiceProvisao(classe, "GetItem");
        return FItens[size_t(i)].second.get();
    }
    //! SetItem of the owning class: checked, the replaced line freed.
    void Set(int i, std::unique_ptr<Linha> prLinha, const char *classe) {
        if (!Valido(i))
            ErroIndiceProvisao(classe, "SetItem");
        FItens[size_t(i)].second = std::move(prLinha);
    }
    Linha *Primeira(Tipo prTipo) const {
        for (const auto &p : FItens)
            if (p.second->FTipoLinha == prTipo)
                return p.second.get();
        return nullptr;
    }
    void Clear() { FItens.clear(); }

private:
    std::vector<std::pair<std::string, std::unique_ptr<Linha>>> FItens;
};

class TDadosProvisao13 {
public:
    TLinhaProvisao13 *Add(TTipoProvisao13 prTipo) { return FLista.Add(prTipo); }
    TLinhaProvisao13 *AddRateio(TTipoProvisao13 prTipo) { return FListaRateio.Add(prTipo); }
    int Count() const { return FLista.Count(); }
    int CountRateio() const { return FListaRateio.Count(); }
    //! Raise "List index is out of bound (TDadosProvisao13.GetItem)" outside the list.
    TLinhaProvisao13 *GetItem(int prIndex) const;
    TLinhaProvisao13 *GetItemRateio(int prIndex) const;
    //! Raise "List index is out of bound (TDadosProvisao13.SetItem)"; the former line is freed.
    void SetItem(int prIndex, std::unique_ptr<TLinhaProvisao13> prLinha);
    void SetItemRateio(int prIndex, std::unique_ptr<TLinhaProvisao13> prLinha);
    TLinhaProvisao13 *Items(int prIndex) const { return GetItem(prIndex); }
    TLinhaProvisao13 *ItemsRateio(int prIndex) const { return GetItemRateio(prIndex); }
    //! The first line of the type (split lines not included); nullptr when none.
    TLinhaProvisao13 *GetLinhaProvisao13(TTipoProvisao13 prTipo) const { return FLista.Primeira(prTipo); }
    //! Frees the lines and zeroes the bases and keys; the name, dismissal and observation stay.
    void Clear();

    TListaLinhasProvisao<TLinhaProvisao13, TTipoProvisao13> FLista, FListaRateio;
    int FEmpresa = 0, FColaborador = 0, FReferencia = 0;
    std::string FNomeCol;
    Currency F13Salario, FSalBase, FAdicionais, FAdicionaisInt, FMedias, FOutrasBases, FBaseFGTS, FBaseINSS, FBasePIS;
    int FProporc = 0; //!< months of proportion
    bool FDemitido = false;
    int FPlanoCC = 0, FCodTPCC = 0;
    bool FPorTomador = false;
    std::string FObservacao;
};

class TDadosProvisaoFerias {
public:
    //! prOwner owns the queries of GetCodEmpSuc.
    explicit TDadosProvisaoFerias(TComponent *prOwner) : FOwner(prOwner) {}

    TLinhaProvisaoFerias *Add(TTipoProvisaoFerias prTipo) { return FLista.Add(prTipo); }
    TLinhaProvisaoFerias *AddRateio(TTipoProvisaoFerias prTipo) { return FlistaRateio.Add(prTipo); }
    int Count() const { return FLista.Count(); }
    int CountRateio() const { return FlistaRateio.Count(); }
    //! Raise "List index is out of bound (TDadosProvisaoFerias.GetItem)" outside the list.
    TLinhaProvisaoFerias *GetItem(int prIndex) const;
    TLinhaProvisaoFerias *GetItemRateio(int prIndex) const;
    //! Raise "List index is out of bound (TDadosProvisaoFerias.SetItem)"; the former line is freed.
    void SetItem(int prIndex, std::unique_ptr<TLinhaProvisaoFerias> prLinha);
    void SetItemRateio(int prIndex, std::unique_ptr<TLinhaProvisaoFerias> prLinha);
    TLinhaProvisaoFerias *Items(int prIndex) const { return GetItem(prIndex); }
    TLinhaProvisaoFerias *ItemsRateio(int prIndex) const { return GetItemRateio(prIndex); }
    TLinhaProvisaoFerias *GetLinhaProvisaoFerias(TTipoProvisaoFerias prTipo) const { return FLista.Primeira(prTipo); }
    //! Frees the lines and zeroes the bases and keys; the third, absences, balance, days, the
    //! percentages, dismissal, name and acquisition period stay.
    void Clear();

    //! Copy the date (its day, as the date objects keep it) into the acquisition period.
    void SetIniPerAquis(TDateTime prData);
    void SetFimPerAquis(TDateTime prData);
    const TDateTime &GetIniPerAquis() const { return FIniPerAquis; }
    const TDateTime &GetFimPerAquis() const { return FFimPerAquis; }

    //! The company under which the provision is posted: a participation account (SCP) of the
    //! cost centre's service taker when the company posts by SCP, else FEmpresa. Queries run each
    //! read; their failures pass to the caller.
    int GetCodEmpSuc() const;
    int CodEmpSuc() const { return GetCodEmpSuc(); }

    TListaLinhasProvisao<TLinhaProvisaoFerias, TTipoProvisaoFerias> FLista, FlistaRateio;
    int FEmpresa = 0, FColaborador = 0, FReferencia = 0;
    std::string FNomeCol;
    Currency FBaseFerias, FUmTerco, FSalBase, FAdicionais, FAdicionaisInt, FMedias, FOutrasBases, FBaseFGTS, FBaseINSS,
        FBasePIS, FFaltas, FProporc, FSaldo, FDiasDireito, FPercUmTercoSind, FPercFGTS;
    bool FDemitido = false;
    int FPlanoCC = 0, FCodTPCC = 0;
    bool FPorTomador = false;
    TComponent *FOwner = nullptr;
    bool FProximoPeriodoMesmoAtual = false;

private:
    TDateTime FIniPerAquis, FFimPerAquis;
};

//! YYYYMM of a date text: DD/MM/YYYY, or YYYYMMDD without "/"; empty, "00/00/0000" or unreadable give 0.
int ReferenciaDaDataTexto(const std::string &prData);

} // namespace folha
