#pragma once
// The pay items under calculation: one item (TVerbaCalc) carries its amounts, its formulas and
// frozen flags, its origin and the explanations of the calculation; what the company configured
// for its code (kind, incidences, classification, register formulas) is read from the register.
// The list (TVerbasCalc) owns its items.
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/ombrel/uDadosVerba.h"
#include "platform/ombrel/uRHTypes.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TVerbasEmpresaMGR;

class TVerbaCalc {
public:
    TVerbaCalc();
    //! An item of a code whose register data is `prDados` (empty register data when null).
    TVerbaCalc(int prCodigo, std::shared_ptr<const TDadosVerba> prDados);

    // --- amounts (four decimals) ---------------------------------------------------------------
    int wVerba = 0;          //!< pay-item code
    Currency wRefAux;        //!< auxiliary reference
    Currency wRef;           //!< reference (hours as hh.mm when the company keeps references in hours)
    Currency wValor;         //!< value
    Currency wValorInt;      //!< integral value: the value for a whole month, before proportionality
    Currency wRefInt;        //!< integral reference
    Currency wRefAuxInt;     //!< integral auxiliary reference
    int wProp = 0;           //!< days the item covers
    Currency wPropAno;       //!< months of the year the item covers (1.0000 per month; 0 when no source set it)

    // --- formulas and their state ---------------------------------------------------------------
    std::string wFormRefAux; //!< auxiliary-reference formula of this item (starts as the register's)
    std::string wFormRef;    //!< reference formula
    std::string wFormInt;    //!< integral-value formula
    const std::string &wFormVal() const { return FFormVal; }
    //! Value formula (set through here so that the text and the register copy stay apart).
    void SetwFormVal(const std::string &prFormula) { FFormVal = prFormula; }
    //! The formulas an inclusion row gives the item: each one the row fills replaces the register's (the
    //! value's also as the integral formula), and the item then counts in vacation and the 13th salary.
    void AplicaFormulasDaInclusao(const std::string &prRefAux, const std::string &prRef, const std::string &prVal);
    bool wIgFormRefAux = false; //!< auxiliary reference frozen: its formula does not run
    bool wIgFormRef = false;    //!< reference frozen
    bool wIgFormVal = false;    //!< value frozen
    //! The clerk changed the item by hand: one of its reference, auxiliary reference or value is frozen
    //! at what was typed, so no formula of the register runs over it.
    bool GetAlteradaManualmente() const { return wIgFormRefAux || wIgFormRef || wIgFormVal; }
    bool wRefAuxiliarCalculada = false; //!< the auxiliary-reference formula has run
    bool wReferenciaCalculada = false;  //!< the reference formula has run
    bool wValorCalculado = false;       //!< the value formula has run
    bool wCalculandoRefAux = false;     //!< the auxiliary-reference formula is being evaluated
    bool wCalculandoRef = false;        //!< the reference formula is being evaluated
    bool wCalculandoValor = false;      //!< the value formula is being evaluated

    // --- explanations and origin ------------------------------------------------------------------
    std::string wDescFormRefAux; //!< explanation lines of the auxiliary reference (separated by \r)
    std::string wDescFormRef;    //!< explanation lines of the reference
    std::string wDescFormVal;    //!< explanation lines of the value
    std::string wDescCompOrigemVerba; //!< text that completes the origin (the text given to AddVerba)
    std::string FDetalheVerba;   //!< detail text of the item
    TOrVerba wOrVerba = TOrVerba::tovNenhum; //!< where the item came from

    // --- additionals, flags, correction, dates ----------------------------------------------------
    //! Incidence of the night, unhealthy-work and danger additionals on the item (TColIncAdic: 0 the
    //! contract's, 1 base salary, 2 minimum wage, 3 union floor, 4 union base).
    int wIncideNot = 0, wIncideIns = 0, wIncidePer = 0;
    Currency wPercAdicNot, wPercAdicIns, wPercAdicPer;              //!< their percentages
    bool wFeriasVNao = false;  //!< excluded from the vacation calculation
    bool w13VNao = false;      //!< excluded from the 13th salary
    bool wApagarVerba = false; //!< to be removed from the list after the calculation
    Currency wRefOriginal, wRefAuxOriginal, wValorOriginal; //!< amounts before a correction index
    double wIndCorrecao = 0;   //!< correction index applied
    int wDataIniInt = 0;       //!< first day of the item's window (YYYYMMDD, 0 none)
    int wDataFimInt = 0;       //!< last day of the item's window (YYYYMMDD, 0 none)
    TDateTime FDataLanc;       //!< launch date of a launch-sheet item
    Currency wSalHoraHERelMedias; //!< hourly salary used for overtime in the averages report
    int wNaturezaRubrica = 0;  //!< eSocial nature of the item
    int FReferenciaCalculo = 0;   //!< reference month the item was calculated for (YYYYMM)
    std::string FDetalheCompetencia; //!< competence detail of the item
    bool FAlteracaoInterna = false;  //!< changed by the calculation itself, not by the user
    bool FRecalcularRateio = false;  //!< the service-taker split must be recomputed
    bool FAltHoraDecimal = false;    //!< the hh.mm reference is in decimal hours while the item is evaluated
    void SetRecalcularRateio(bool prValor) { FRecalcularRateio = prValor; }

    TDateTime GetDataIni() const { return TDateTime::FromYYYYMMDD(wDataIniInt); }
    TDateTime GetDataFim() const { return TDateTime::FromYYYYMMDD(wDataFimInt); }
    TDateTime GetDataLanc() const { return FDataLanc; }

    // --- register attributes ---------------------------------------------------------------------
    const TDadosVerba &Dados() const { return *FDados; }
    //! The classification begins with the prefix (an empty prefix is true).
    bool ClaVer(const std::string &prPrefixo) const;
    //! The classification cut at a level (1..4: first 1, 5, 7, 9 characters; other levels: whole).
    std::string ClaVerNivel(int prNivel) const;
    //! The classification cut at a level is one of the classes given.
    bool ClaVerNivelEm(int prNivel, std::initializer_list<const char *> prClasses) const;
    //! 0 earning, 1 deduction, 2 other earning, 3 other deduction.
    int GetTipoCodVer() const { return FDados->TipoCodVer; }
    TVerbaTipoRef GetTipoRefVer() const { return TVerbaTipoRef(FDados->TipoRefVer); }
    int GetINSSVer() const { return FDados->INSSVer; } //!< 0 none, 1 month, 2 vacation, 3 13th
    TVerbaIncidencia GetIRVer() const { return TVerbaIncidencia(FDados->IRVer); }
    int GetFGTSVer() const { return FDados->FGTSVer; } //!< 0 none, 1 month, 2 vacation, 3 13th
    bool GetPISVer() const { return FDados->PISVer; }
    bool GetRAISVer() const { return FDados->RAISVer; }
    int GetBaseSFVer() const { return FDados->BaseSFVer; } //!< 0 none, 1 integral, 2 proportional
    bool GetBaseHEVer() const { return FDados->BaseHEVer; }
    bool GetBaseVTVer() const { return FDados->BaseVTVer; }
    bool GetBaseMaiorVer() const { return FDados->BaseMaiorVer; }
    bool GetBaseDSRHeVer() const { return FDados->BaseDSRHeVer; }
    bool GetBaseDSRHnVer() const { return FDados->BaseDSRHnVer; }
    bool GetBaseDSROuVer() const { return FDados->BaseDSROuVer; }
    bool GetBaseDSRRvVer() const { return FDados->BaseDSRRvVer; }
    bool GetBaseGPSVer() const { return FDados->BaseGPSVer; }
    bool GetReembGPSVer() const { return FDados->ReembGPSVer; }
    bool GetMenoresVer() const { return FDados->MenoresVer; }
    bool GetPropVer() const { return FDados->PropVer; }
    int GetSitVer() const { return FDados->SitVer; }
    bool GetREMINTERMVER() const { return FDados->RemIntermVer; }
    bool GetPagaEstouro() const { return FDados->PagaEstouro; }
    bool GetGarantiaMinima() const { return FDados->GarantiaMinima; }
    bool GetContabilizaVerba() const { return FDados->ContabilizaVer; }
    bool GetDescontoCompulsorio() const { return FDados->DescontoCompulsorio; }
    TGruPSit GetTipoSituacaoVerba() const { return TGruPSit(FDados->TipoSituacaoVer); }
    const std::string &GetFormRefAuxVer() const { return FDados->FormRefAuxVer; }
    const std::string &GetFormRefVer() const { return FDados->FormRefVer; }
    const std::string &GetFormValVer() const { return FDados->FormValVer; }
    const std::string &GetFormIntVer() const { return FDados->FormIntVer; }
    const std::string &GetDescVer() const { return FDados->DescVer; }
    const std::string &GetDescRedVer() const { return FDados->DescRedVer; }
    int GetOrdemVerba() const { return FDados->OrdemVer; }
    //! Set apart and evaluated after the taxes (step 5).
    bool GetVerbaEspecial() const { return FDados->EspecialVer; }
    //! Set apart also where only the alimony items are (the vacation months).
    bool GetVerbaEspecialPensao() const { return FDados->EspecialPensaoVer; }
    //! First among the items set apart.
    bool GetVerbaEspecialTopo() const { return FDados->EspecialTopoVer; }
    //! One of the item's formulas corrects the income-tax rate for the alimony ("correcaoaliq..."):
    //! it needs the month's tax, so it waits for it.
    bool GetVerbaEspecialPorFormula() const;

    //! Earnings (kinds 0 and 2) count positive, deductions (1 and 3) negative.
    Currency GetSomaValor() const;
    Currency GetSomaValorInt() const;
    bool IsVerbaIndenizada() const { return FDados->IndenizadaVer; }
    bool IsVerbaDSR() const { return FDados->DSRVer; }
    //! Alimony items, by the classification prefixes of alimony in every calculation kind.
    bool IsVerbaPensao() const;
    //! A situation item of the monthly payroll (classification under "8").
    bool IsVerbaSituacaoFolhaNormal() const;

    // --- base items (items whose value this one derives from, e.g. mirrors) ------------------------
    const std::vector<int> &GetListaVerbaBase() const { return FListaVerbaBase; }
    void AddVerbaBase(int prCodigo);
    bool ExisteVerbaBase(int prCodigo) const;

    // --- deduct flags of the three formulas ------------------------------------------------------
    // "TRUE" or "FALSE", read as flags (tabela::TextoParaBool): from the register for every item, from its
    // own configuration for an alimony line. A part of a whole (a complementary payroll after the month's
    // payrolls, a month of a vacation) takes only its share of an amount whose flag is set.
    const std::string &GetDedFormRefAux() const { return FDedFormRefAux; }
    const std::string &GetDedFormRef() const { return FDedFormRef; }
    const std::string &GetDedFormVal() const { return FDedFormVal; }
    void SetDedFormRefAux(const std::string &s) { FDedFormRefAux = s; }
    void SetDedFormRef(const std::string &s) { FDedFormRef = s; }
    void SetDedFormVal(const std::string &s) { FDedFormVal = s; }

    // --- operations -----------------------------------------------------------------------------
    //! Copies every field of the other item (register data included).
    void Assign(const TVerbaCalc &prOutra);
    //! Amounts to 0: references, value and their integral and original forms.
    void ZeraValores();
    //! Adds the other item's amounts; with prRefHoras, hour references (hh.mm) add as hours.
    //! prApenasValor adds only the values; prApenasReferencias only the references.
    void Sum(const TVerbaCalc &prOutra, bool prRefHoras, bool prApenasValor = false, bool prApenasReferencias = false);
    //! Subtracts the other item's amounts (hour references as hours with prRefHoras).
    void Sub(const TVerbaCalc &prOutra, bool prRefHoras);
    //! Scales reference, auxiliary reference and value by part/total (0 when total is 0);
    //! the integral amounts stay, they are the whole-month figures.
    void Proporc(Currency prTotal, Currency prParte, bool prRefHoras);
    void ProporcRef(Currency prTotal, Currency prParte, bool prRefHoras);
    void ProporcRefAux(Currency prTotal, Currency prParte);
    void ProporcVal(Currency prTotal, Currency prParte);
    //! Sets the reference to prParte (hh.mm with prRefHoras) and scales the value by part/total.
    void ProporcParaRefHoras(Currency prTotal, Currency prParte, bool prRefHoras);

    //! One text line describing the item (code, amounts, origin, classification), for dumps.
    std::string ToLinha() const;

private:
    std::shared_ptr<const TDadosVerba> FDados;
    std::string FFormVal;
    std::vector<int> FListaVerbaBase;
    std::string FDedFormRefAux, FDedFormRef, FDedFormVal;
};

//! The pay items of one calculation, in the order they were added; the list owns its items.
class TVerbasCalc : public TComponent {
public:
    //! prMgr gives the register data of each code added (none: empty register data).
    TVerbasCalc(TComponent *prOwner, TVerbasEmpresaMGR *prMgr);
    ~TVerbasCalc() override;
    std::string ClassName() const override { return "TVerbasCalc"; }
    static TVerbasCalc *Create(TComponent *prOwner, TVerbasEmpresaMGR *prMgr) {
        return new TVerbasCalc(prOwner, prMgr);
    }

    TVerbasEmpresaMGR *GetMgr() const { return FMgr; }
    void SetMgr(TVerbasEmpresaMGR *prMgr) { FMgr = prMgr; }

    int Count() const { return int(FItens.size()); }
    //! The item at an index; raises "Out of range: GetItem (TVerbasCalc)" outside 0..Count-1.
    TVerbaCalc *GetItem(int prIndex) const;
    TVerbaCalc *operator[](int prIndex) const { return GetItem(prIndex); }
    //! The first item of the code; nullptr when absent.
    TVerbaCalc *GetVerba(int prCodigo) const;
    //! Position of the first item of the code; -1 when absent.
    int IndexOf(int prCodigo) const;

    //! Adds an item of the code with its amounts (reference, value, integral reference, integral
    //! value, auxiliary reference), origin and origin text, and returns the new item, also when the
    //! list already holds the code (GetVerba gives the first one; a caller that updates an existing
    //! item in place looks it up first).
    TVerbaCalc *AddVerba(int prCodigo, Currency prRef, Currency prValor, Currency prRefInt, Currency prValorInt,
                         Currency prRefAux, TOrVerba prOrigem, const std::string &prTexto);
    //! Appends an item; the list takes it. Answers the item.
    TVerbaCalc *Add(TVerbaCalc *prItem);
    //! Appends an item; the list takes it. Answers its index.
    int AddObj(TVerbaCalc *prItem);
    //! Appends a copy of the item and answers the copy.
    TVerbaCalc *AddCopyVerba(const TVerbaCalc &prItem);
    //! Removes and frees the item at an index; raises "Out of range: Delete (TVerbasCalc)" outside.
    void Delete(int prIndex);
    //! Removes and frees the first item of the code; false when there was none.
    bool DeleteVerba(int prCodigo);
    //! Hands the item at an index over without freeing it.
    std::unique_ptr<TVerbaCalc> Extract(int prIndex);
    void Clear();
    //! Becomes a copy of the other list (its items copied, its register kept).
    void Assign(const TVerbasCalc &prOutra);
    //! Adds the other list's items: an item of a code already here is summed into it (TVerbaCalc::Sum),
    //! any other is copied in.
    void Sum(const TVerbasCalc &prOutra, bool prRefHoras, bool prApenasValor = false, bool prApenasReferencias = false);
    //! Sum of the signed values (deductions negative).
    Currency SomaValores() const;
    //! Sum of the values, as they stand, of the items whose classification begins with the one given.
    Currency SomaValoresClasse(const std::string &prClasse) const;
    //! Sum of the signed values of the items of a situation group.
    Currency SomaVerbasSituacao(TGruPSit prGrupo) const;
    //! A new list of text lines, one per item, for dumps (the caller owns it).
    std::unique_ptr<std::vector<std::string>> GetVerbasToFile() const;

    auto begin() const { return FItens.begin(); }
    auto end() const { return FItens.end(); }

private:
    std::shared_ptr<const TDadosVerba> DadosDe(int prCodigo) const;

    TVerbasEmpresaMGR *FMgr;
    std::vector<std::unique_ptr<TVerbaCalc>> FItens;
};

} // namespace folha
