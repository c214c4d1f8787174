/*
 * Calculates one-off payrolls, one type and one payment date per run, by overriding the hooks of
 * the general calculation in TCalculo. The factory methods load the register of types, the plan
 * rows and the payrolls already stored. The item hooks then merge the plan's launches into the
 * employee's items, drop what the type does not pay and set the incidence flags that later decide
 * which tax items exist. PostCalculo adds an employee's result, settlement row and expense to a
 * batch, which CommitCalculo hands over for storage and RollbackCalculo empties. FCODTCA and
 * FDataPagto identify the payroll throughout, and the type register is a shared cursor that has to
 * be positioned before it is read.
 */
#include "payroll/other/oneoff/uCalculo_FolhaAvulsa.h"

#include "engine/uBaixaAutomatica.h"
#include "engine/uCalculoContextoDB.h"
#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uIntCalc.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/other/oneoff/uQRHF_EMP_TFOLHAAVULSADBMGR.h"
#include "payroll/other/oneoff/uQRHF_EMP_TPLANLANC_FADBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uProcessoTolvo.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uQRH_BASE_TTIPOCALCAVULMGR.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

namespace folha {

namespace {

//! The expense kinds of the financial module for one-off payrolls (its process kinds 9 and 10).
constexpr int tpcFAvulsasNormais = 9, tpcFAvulsasPLR = 10;

//! A plan figure as a formula: the number with a decimal point ("1234.5").
std::string NumeroFormula(Currency prValor) {
    // The stripping counts on the four decimals being in the text: "1234.5000" becomes "1234.5",
    // and "100.0000" becomes "100." and then, with the point removed below, "100". A text without
    // decimals would lose zeros of the whole part.
    std::string s = prValor.ToString(4);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

TCalculo_FolhaAvulsa::TCalculo_FolhaAvulsa(TComponent *AOwner) : TCalculo(AOwner) {}

TCalculo_FolhaAvulsa::~TCalculo_FolhaAvulsa() = default;

// Forgets the reconciled processes and expenses of an earlier run, so that they are not stored
// again with the new batch.
bool TCalculo_FolhaAvulsa::Inicializa() {
    TCalculo::Inicializa();
    FListaProcessoConciliado.reset();
    FDespesasLote.clear();
    return true;
}

void TCalculo_FolhaAvulsa::AfterCreate(TComponent *prOwner) {
    TCalculo::AfterCreate(prOwner);
    // These three managers are created once with the calculation and outlive a run; FreeCalc
    // releases just the plan and the type register, which are loaded anew.
    FDAOFolhaAv.reset(TQRHF_EMP_TFOLHAAVULSAMGR::CreateMgr(nullptr, false));
    FDAOGravacao.reset(TQRHF_EMP_TFOLHAAVULSAMGR::CreateGravacaoMgr(nullptr));
    FDAOBaixaAux.reset(TQRHF_EMP_TDADOSCALC_BAIXAMGR::CreateMgr(nullptr, true));
}

// The register has to be loaded before the parser exists, because the type decides the kind of
// calculation and which items are taken.
void TCalculo_FolhaAvulsa::CreateDaoFactoriesAntesParser(TComponent *prOwner, const std::string &prCodEmp,
                                                         const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                                         TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactoriesAntesParser(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    // Read again for each run: a type registered or changed since the last one counts.
    FDAOFolAvu.reset(TQRH_BASE_TTIPOCALCAVULMGR::CreateMgr(nullptr, false));
    FDAOFolAvu->Select_Calculo();
}

void TCalculo_FolhaAvulsa::CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp,
                                              const std::string &prCodCol, int prRefCalc, TDateTime prDatIni,
                                              TDateTime prDatFim, const TParCalculo &prFiltroCalc) {
    TCalculo::CreateDaoFactories(prOwner, prCodEmp, prCodCol, prRefCalc, prDatIni, prDatFim, prFiltroCalc);
    // The answer is not tested here: a type that is not found is dealt with in
    // AfterAddVerbasEspelho, which then empties the item list.
    PosicionaTipo();
    // The plan rows of the payment date; the stored one-off payrolls of the type and date.
    FDAOPlanLanc.reset(TQRHF_EMP_TPLANLANC_FAMGR::CreateMgr(nullptr, false));
    FDAOPlanLanc->Select_Calculo(prCodEmp, prCodCol, FDataPagto, FDataPagto);
    // BeforeCalcula and TemVerbasCongeladas look in this selection to learn whether the employee
    // already has this payroll stored.
    FDAOFolhaAv->Select_Calc(prCodEmp, prCodCol, FCODTCA, FDataPagto);
    FRecalcula = prFiltroCalc.wRecalcula;
    PrepareGravacao();
    CarregaCCData(prCodEmp, prCodCol, FDataPagto);
}

// After this, PosicionaTipo loads the register again if asked, while AdicionaVerbasPlanilha adds
// nothing until CreateDaoFactories has brought the plan back.
void TCalculo_FolhaAvulsa::FreeCalc() {
    TCalculo::FreeCalc();
    FDAOPlanLanc.reset();
    FDAOFolAvu.reset();
}

void TCalculo_FolhaAvulsa::Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                            const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    // The plan narrows the employees just in a general calculation. A single employee's run, or
    // profit sharing paid on one single date, takes the caller's conditions as they are, so
    // employees without a launch are calculated too.
    if (!FCalculoGeral || (FDataGeralIni == FDataGeralFim && CondicaoTipoEhPLR(FListaCODTCA))) {
        TCalculo::Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, prDataIni, prDataFim);
        return;
    }
    // Only the employees with launches of the plan in the range and of the types.
    std::string sql = "select distinct PFA.BDCODCOL from QRHF_EMP_TPLANLANC_FA PFA where PFA.BDDATALANCFA >= ? and "
                      "PFA.BDDATALANCFA <= ?";
    // The shared condition is rewritten for the alias PFA; an empty result means no restriction by
    // company, and the same goes for the types below.
    const std::string emp = TFolhaNormalMGR::CondicaoCodigos(prCondEmpresa, "BDCODEMP", "PFA");
    if (!emp.empty())
        sql += " and " + emp;
    const std::string tipos = TFolhaNormalMGR::CondicaoCodigos(FListaCODTCA, "BDCODTCA", "PFA");
    if (!tipos.empty())
        sql += " and " + tipos;
    // The codes are collected here and joined as text, so that the base selection gets a plain
    // condition on the employee: launches for 3 and 8 give "BDCODCOL in (3,8)".
    std::string codigos;
    for (const auto &l :
         ConexaoAtual()->Query(sql + " order by PFA.BDCODCOL", {Variant(FDataGeralIni), Variant(FDataGeralFim)}).rows)
        codigos += (codigos.empty() ? "" : ",") + std::to_string(l[0].AsInteger());
    // With no launches the list becomes -1, since an empty pair of parentheses is not valid SQL
    // and leaving the condition out would select everybody.
    std::string col = "BDCODCOL in (" + (codigos.empty() ? std::string("-1") : codigos) + ")";
    // The parentheses keep an "or" inside the caller's condition from escaping the restriction to
    // the employees with launches.
    if (!Trim(prCondColaborador).empty())
        col = "(" + prCondColaborador + ") and " + col;
    TCalculo::Select_Sp_ColCon(prCondEmpresa, col, prFiltro, prDataIni, prDataFim);
}

// --- the type --------------------------------------------------------------------------------------------------

bool TCalculo_FolhaAvulsa::PosicionaTipo() {
    // Loads the register on demand, for callers that ask about the type outside a run or after
    // FreeCalc.
    if (!FDAOFolAvu) {
        FDAOFolAvu.reset(TQRH_BASE_TTIPOCALCAVULMGR::CreateMgr(nullptr, false));
        FDAOFolAvu->Select_Calculo();
    }
    // Moves the shared cursor to the type of the run. The getters below call this first, because
    // GetTiposCalculos_Espelhos leaves the cursor elsewhere.
    return FDAOFolAvu->SearchTipo(FCODTCA);
}

// Turns the type's registered number into the enumeration. A type that is missing, or a number
// outside 1 to tcalcMedias, gives tcalcTodos, so no value outside the enumeration is cast.
TTipoCalculoRH TCalculo_FolhaAvulsa::GetTipoCalculo() {
    if (!PosicionaTipo())
        return TTipoCalculoRH::tcalcTodos;
    const int tipo = FDAOFolAvu->GetCODCTP();
    return tipo > 0 && tipo <= int(TTipoCalculoRH::tcalcMedias) ? TTipoCalculoRH(tipo) : TTipoCalculoRH::tcalcTodos;
}

bool TCalculo_FolhaAvulsa::EhPLR() { return GetTipoCalculo() == TTipoCalculoRH::tcalcPLR; }

std::string TCalculo_FolhaAvulsa::DescricaoTipo() { return PosicionaTipo() ? FDAOFolAvu->GetDESCTCA() : ""; }

// Empty both for a missing type and for one without a classification; AfterAddVerbasEspelho
// removes the items in either case.
std::string TCalculo_FolhaAvulsa::ClassificacaoTipo() { return PosicionaTipo() ? Trim(FDAOFolAvu->GetCLAVER()) : ""; }

// Gathers the kinds of calculation found in the register's rows, not just that of the current
// type; the set stays empty when the current type is not registered. Unlike GetTipoCalculo, it
// accepts the number 0.
TTiposCalculoRH TCalculo_FolhaAvulsa::GetTiposCalculos_Espelhos() {
    TTiposCalculoRH tipos;
    if (!PosicionaTipo())
        return tipos;
    // The walk ends past the last row, so the current type must be positioned again before its
    // fields are read.
    for (FDAOFolAvu->First(); !FDAOFolAvu->Eof(); FDAOFolAvu->Next()) {
        const int t = FDAOFolAvu->GetCODCTP();
        if (t >= 0 && t <= int(TTipoCalculoRH::tcalcMedias))
            tipos.Include(TTipoCalculoRH(t));
    }
    return tipos;
}

void TCalculo_FolhaAvulsa::SelectEspelhosCalculos() {
    if (FDAOCalcVEsp)
        FDAOCalcVEsp->SelectCalc_FA(GetTiposCalculos_Espelhos());
}

TParserFormulaRH *TCalculo_FolhaAvulsa::GetParser() {
    TParserFormulaRH *parser = TCalculo::GetParser();
    // Every one-off payment is taxed with the other payments it meets (SelectDaoBasesIrMes): profit
    // sharing with the year's earlier payments of the type, any other with the month's payments.
    if (auto *ic = dynamic_cast<TIntCalc *>(parser))
        ic->FNaoCalculaIRMesmaCompetencia = false;
    return parser;
}

// The two text conditions are ignored: the selection goes by the current employee, the type and
// the payment date, and so has to be made again for another employee.
void TCalculo_FolhaAvulsa::SelectDaoBasesIrMes(const std::string &, const std::string &) {
    if (!FDAOBasesIRMes || Eof())
        return;
    // Profit sharing is taxed apart, on the year's payments of the type (Lei 10.101/2000 art. 3 §§5-6);
    // any other one-off payment is income of its month, taxed on the month's payments together less the
    // tax they withheld (Lei 7.713/1988 art. 7 §1; RIR/2018 arts. 677-678).
    if (EhPLR())
        FDAOBasesIRMes->Select_Calculo_FolhaAvulsa_PLR(GetCODEMP(), GetCODCOL(), FCODTCA, FDataPagto);
    else
        FDAOBasesIRMes->Select_Calculo_FolhaAvulsa_Mes(GetCODEMP(), GetCODCOL(), FCODTCA, FDataPagto);
}

void TCalculo_FolhaAvulsa::CarregaDadosFeriasRef(const std::string &prCodEmp, const std::string &prCodCol,
                                                 int prReferencia) {
    // A one-off payment meets only the vacation paid in its own month (its INSS and IR competence), so
    // only that month is read: a run of every employee does not load every vacation of their careers.
    if (!FDAOFeriasRef)
        FDAOFeriasRef.reset(TFeriasRefMGR::CreateMgr(nullptr, false));
    // The month comes from the payment date, and from the reference of the run when no date is
    // set.
    FDAOFeriasRef->Select_Calc_FolhaAvulsa(prCodEmp, prCodCol,
                                           FDataPagto.IsNull() ? prReferencia : FDataPagto.Referencia());
    FDAOFeriasRef->SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

// Looks at frozen items of this type and date alone; those of another one-off payroll of the
// employee do not count.
bool TCalculo_FolhaAvulsa::TemVerbasCongeladas() {
    return FDAOFolhaAv && FDAOFolhaAv->TemVerbaCongelada(GetCODEMP(), GetCODCOL(), FCODTCA, FDataPagto);
}

// --- items and hooks -------------------------------------------------------------------------------------------

int TCalculo_FolhaAvulsa::VerbaDaEmpresa(const std::string &prClassificacao) {
    if (!FDAOVerbaEmp || Eof())
        return 0;
    // Finds the company's item for a classification, taking into account the employee's kind,
    // class and contract. The callers read 0 as "no item", which is also the answer when there is
    // no current employee.
    return FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(GetCODEMP(), GetTipoColaborador(), GetClasse(), false,
                                                         prClassificacao, FCODTCA, GetContratoIntermitente(),
                                                         GetIsAulista());
}

// The base builds the list first: a launch can replace a configured formula only if the configured
// item is already there.
void TCalculo_FolhaAvulsa::MontaVerbas() {
    TCalculo::MontaVerbas();
    AdicionaVerbasPlanilha(GetCODEMP(), GetCODCOL(), FVerbas);
}

void TCalculo_FolhaAvulsa::AdicionaVerbasPlanilha(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas) {
    if (!FDAOPlanLanc || !prVerbas || FDAOPlanLanc->IsEmpty())
        return;
    TQRHF_EMP_TPLANLANC_FAMGR &p = *FDAOPlanLanc;
    // The search stops at the employee's first row of the type, and the loop below ends at the
    // first row with another key. This works only while the plan rows are ordered by company,
    // employee and type.
    if (!p.SearchKey("BDCODEMP;BDCODCOL;BDCODTCA", {Variant(prCodEmp), Variant(prCodCol), Variant(FCODTCA)}))
        return;
    const TDateTime ini = PrimeiroDiaMes(FReferencia), fim = UltimoDiaMes(FReferencia);
    for (; !p.Eof() && p.GetCODEMP() == prCodEmp && p.GetCODCOL() == prCodCol && p.GetCODTCA() == FCODTCA; p.Next()) {
        if (p.GetDATALANCFA() != FDataPagto)
            continue;
        // Reference and value are handled apart, and zero means "not launched". A row with
        // reference 10 and value 0 replaces the reference formula with "10" and leaves the
        // configured value formula in place.
        const Currency ref = p.GetREFVFA(), valor = p.GetVALVFA();
        TVerbaCalc *v = prVerbas->GetVerba(p.GetCODVER());
        if (!v)
            v = prVerbas->AddVerba(p.GetCODVER(), {}, {}, {}, {}, {}, TOrVerba::tovPlanLanc, "");
        else {
            // What the clerk launched replaces the configured formula of that figure.
            if (!ref.IsZero()) {
                v->wFormRef.clear();
                // Both figures restart from zero before the launched ones are added below;
                // otherwise amounts left in the item would be counted on top of the launch.
                v->wRef = v->wValor = Currency();
            }
            if (!valor.IsZero()) {
                v->SetwFormVal("");
                v->wRef = v->wValor = Currency();
            }
        }
        // A configured item that receives a launch takes the plan as its origin too, which keeps
        // it through the filter on the include layers in AfterAddVerbasEspelho.
        v->wOrVerba = TOrVerba::tovPlanLanc;
        if (!ref.IsZero()) {
            // The formula text and the numeric figure are set together, so that whichever of them
            // is read later gives the launched amount.
            v->wFormRef = Trim(v->wFormRef).empty() ? NumeroFormula(ref) : v->wFormRef + " + " + NumeroFormula(ref);
            v->wRef += ref;
        }
        if (!valor.IsZero()) {
            v->SetwFormVal(Trim(v->wFormVal()).empty() ? NumeroFormula(valor)
                                                       : v->wFormVal() + " + " + NumeroFormula(valor));
            v->wValor += valor;
        }
        // An item without both dates, or covering exactly the reference month, takes the general
        // proportion of the calculation. Other periods count their days with both ends included:
        // from the 10th to the 14th is 14 - 10 + 1 = 5.
        const TDateTime di = v->GetDataIni(), df = v->GetDataFim();
        if (di.IsNull() || df.IsNull() || (di == ini && df == fim))
            v->wProp = FPropCalc;
        else
            v->wProp = int(df.DateNumber() - di.DateNumber()) + 1;
    }
}

// Cuts the list down to what the type pays and then adds the weekly rest items that follow from
// what is left. The order matters: the flags must be read from the filtered list, or a removed
// overtime item would still bring its rest.
void TCalculo_FolhaAvulsa::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) {
    TCalculo::AfterAddVerbasEspelho(prVerbas);
    if (!prVerbas)
        return;
    // A type missing from the register, or without a classification, pays nothing.
    if (!PosicionaTipo()) {
        prVerbas->Clear();
        return;
    }
    const std::string prefixo = ClassificacaoTipo();
    // Goes backwards because a deletion shifts the items after it; going forwards would skip the
    // one that moves into the gap.
    for (int i = prVerbas->Count() - 1; i >= 0; --i) {
        const TVerbaCalc &v = *prVerbas->GetItem(i);
        // Class 9 holds the items this calculation asks for itself, such as tax and rounding, so
        // it stays beside the type's own classification. An empty classification removes class 9
        // as well.
        if (prefixo.empty() || !(v.ClaVer("9") || v.ClaVer(prefixo)))
            prVerbas->Delete(i);
    }
    // A type of the first level 1 keeps of the include layers only what was launched or typed by hand.
    if (StringToClasseVerbaNivel1(prefixo) == 1)
        for (int i = prVerbas->Count() - 1; i >= 0; --i) {
            const TVerbaCalc &v = *prVerbas->GetItem(i);
            const bool camada = v.wOrVerba == TOrVerba::tovEmp || v.wOrVerba == TOrVerba::tovCol ||
                                v.wOrVerba == TOrVerba::tovFuc || v.wOrVerba == TOrVerba::tovSind;
            const bool lancada = v.wOrVerba == TOrVerba::tovPlanLanc || v.wOrVerba == TOrVerba::tovCartaoPonto ||
                                 v.wOrVerba == TOrVerba::tovPlanLancRateio;
            // The conditions have to hold together: an item from outside the four layers, or
            // outside first level 0, survives this pass whatever its figures.
            if (camada && v.ClaVerNivel(1) == "0" && !lancada && !v.GetAlteradaManualmente())
                prVerbas->Delete(i);
        }
    VerificaIncidencias(prVerbas);
    // The paid weekly rest of the overtime, variable pay and night work paid here.
    const std::pair<bool, const char *> descansos[] = {
        {FTemHE, "0.005.0.2"}, {FTemRV, "0.005.0.1"}, {FTemHN, "0.005.0.4"}};
    for (const auto &[tem, classificacao] : descansos) {
        if (!tem)
            continue;
        // A company without the rest item gives 0, and an item already in the list is left alone,
        // so the rest is not paid twice.
        const int verba = VerbaDaEmpresa(classificacao);
        if (verba != 0 && prVerbas->IndexOf(verba) < 0) {
            TVerbaCalc *v = AdicionaVerbaEmpresa(prVerbas, verba);
            if (v)
                v->wOrVerba = TOrVerba::tovVerbEmp;
        }
    }
}

// Sets the six flags from the list given, or from FVerbas when it is null, together with the
// special items. They start from false each time, so nothing carries over from the employee
// before. GetVerbaIrNormal, GetVerbaInssNormal and MontaResultado depend on them.
void TCalculo_FolhaAvulsa::VerificaIncidencias(const TVerbasCalc *prVerbas) {
    FTemINSS = FTemIR = FTemSF = FTemHE = FTemRV = FTemHN = false;
    auto olha = [&](const TVerbasCalc *lista) {
        if (!lista)
            return;
        for (const auto &v : *lista) {
            FTemINSS = FTemINSS || v->GetINSSVer() != 0;
            FTemIR = FTemIR || v->GetIRVer() != TVerbaIncidencia::viNao_Incide;
            FTemSF = FTemSF || v->GetBaseSFVer() != 0;
            // The comparison is with the leading levels of the classification: two levels for
            // overtime, three for variable pay and night work, so that "0.001.3" and "0.001.1" are
            // told apart within the same second level.
            FTemHE = FTemHE || v->ClaVerNivel(2) == "0.006";
            FTemRV = FTemRV || v->ClaVerNivel(3) == "0.001.3";
            FTemHN = FTemHN || v->ClaVerNivel(3) == "0.001.1";
        }
    };
    olha(prVerbas ? prVerbas : FVerbas);
    olha(FVerbasEspeciais);
}

void TCalculo_FolhaAvulsa::BeforeCalcula(bool &prContinua) {
    TCalculo::BeforeCalcula(prContinua);
    // A one-off payroll of the type and date already stored is calculated again only when asked.
    const bool gravado = FDAOFolhaAv && FDAOFolhaAv->SearchCalculo(GetCODEMP(), GetCODCOL(), FCODTCA, FDataPagto);
    // With recalculation off, an employee whose payroll is stored is passed over; another type or
    // another date for the same employee does not stop the calculation.
    prContinua = FRecalcula || !gravado;
}

// Answers 0 when no item is subject to income tax, so that no tax item is asked for. Types whose
// classification has first level 2 use their own tax item.
int TCalculo_FolhaAvulsa::GetVerbaIrNormal() {
    if (!FTemIR)
        return 0;
    const std::string prefixo = ClassificacaoTipo();
    return VerbaDaEmpresa(StringToClasseVerbaNivel1(prefixo) == 2 ? "9.010.1.6" : "9.010.1.0");
}

int TCalculo_FolhaAvulsa::GetVerbaInssNormal() { return FTemINSS ? VerbaDaEmpresa("9.010.0.0") : 0; }

void TCalculo_FolhaAvulsa::InssOutrasFolhasDoMes(Currency &prBase, Currency &prValor) {
    // Cleared first, so the caller gets zeros, not old figures, when there is no current employee.
    prBase = prValor = Currency();
    if (Eof())
        return;
    // The INSS of the competence is one (Lei 8.212/91 art. 28 I and §5): the month's normal payroll and
    // the month's other one-off payrolls already stored. A vacation paid in the month is met apart, from
    // its own monthly record (as the normal payroll meets it), so the normal payroll's vacation share is
    // not taken again here.
    const auto linha =
        ConexaoAtual()
            ->Query("select (select coalesce(sum(N.BDBINSSFN), 0) from "
                    "QRHF_EMP_TFOLHANORMAL N where N.BDCODEMP = ? and N.BDCODCOL = ? and N.BDREFFN = ? "
                    "and N.BDTAGFN is null), (select coalesce(sum(N.BDINSSFN), 0) "
                    "from QRHF_EMP_TFOLHANORMAL N where N.BDCODEMP = ? and N.BDCODCOL = ? and "
                    "N.BDREFFN = ? and N.BDTAGFN is null), (select coalesce(sum(A.BDBINSSFA), 0) from "
                    "QRHF_EMP_TFOLHAAVULSA A where A.BDCODEMP = ? and A.BDCODCOL = ? and A.BDREF = ? "
                    "and not (A.BDCODTCA = ? and A.BDDATAFA = ?)), (select coalesce(sum(A.BDINSSFA), "
                    "0) from QRHF_EMP_TFOLHAAVULSA A where A.BDCODEMP = ? and A.BDCODCOL = ? and "
                    "A.BDREF = ? and not (A.BDCODTCA = ? and A.BDDATAFA = ?)) from RDB$DATABASE",
                    {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(FDataPagto.Referencia()), Variant(GetCODEMP()),
                     Variant(GetCODCOL()), Variant(FDataPagto.Referencia()), Variant(GetCODEMP()), Variant(GetCODCOL()),
                     Variant(FDataPagto.Referencia()), Variant(FCODTCA), Variant(FDataPagto), Variant(GetCODEMP()),
                     Variant(GetCODCOL()), Variant(FDataPagto.Referencia()), Variant(FCODTCA), Variant(FDataPagto)})
            .rows.at(0);
    // Columns 0 and 2 are the bases of the normal and of the other one-off payrolls, 1 and 3 their
    // INSS. Bases of 3000 and 1000 with INSS of 250 and 90 give 4000 and 340. The coalesce in each
    // sum and the one-row table guarantee a row of numbers even when nothing is stored. The
    // payroll being calculated is left out by type and date, so that a recalculation does not
    // count its own earlier result.
    prBase = linha.at(0).AsCurrency() + linha.at(2).AsCurrency();
    prValor = linha.at(1).AsCurrency() + linha.at(3).AsCurrency();
}

namespace {
bool ArredondaFA(TCalculo &c) {
    // The company's record has to be found before its rounding setting is read; without it, or
    // without a current employee, there is no rounding item.
    TEmpCalc *emp = c.GetDAOEmp();
    return emp && !c.Eof() && emp->SearchKeyRefEmp(c.GetCODEMP()) && emp->GetArredondaFA();
}
} // namespace

int TCalculo_FolhaAvulsa::GetVerbaArredProv() { return ArredondaFA(*this) ? VerbaDaEmpresa("9.001.0.0") : 0; }

int TCalculo_FolhaAvulsa::GetVerbaArredDesc() { return ArredondaFA(*this) ? VerbaDaEmpresa("9.001.1.0") : 0; }

// --- storage ------------------------------------------------------------------------------------------------------

TResultadoFolhaAvulsa TCalculo_FolhaAvulsa::MontaResultado() {
    // Copies the figures of the calculator into the record to be stored and then separates this
    // payment's share from bases that were taxed jointly. Without a calculator only the
    // identification, base salary and RAT rate are filled in.
    TResultadoFolhaAvulsa r;
    r.CodTCA = FCODTCA;
    r.Pagamento = FDataPagto;
    r.PLR = EhPLR();
    r.DescricaoTipo = DescricaoTipo();
    r.SalBase = GetSalBaseDiaFolha_HoristaEsp(true);
    r.PercRAT = GetPercRAT();
    r.FolhaAutomatica = TProcessoTolvo::IsServiceTolvo();
    TIntCalc *ic = GetIntCalc();
    if (!ic)
        return r;
    r.Liquido = ic->GetLiquido();
    r.Proventos = ic->GetProventos();
    r.BaseIR = ic->GetBaseIR();
    r.AliqIR = ic->GetAliqIR();
    r.ValIR = ic->GetValIR();
    r.DepIrCalc = ic->GetDepIrCalc();
    r.BaseINSS = ic->GetBaseINSS();
    r.AliqINSS = ic->GetAliqINSS();
    r.ValINSS = ic->GetValINSS();
    r.BaseFGTS = ic->GetBaseFGTS();
    r.ValFGTS = ic->GetValFGTS();
    r.ValFGTSCS = ic->GetValFGTSCS();
    r.ValRais = ic->GetValRais();
    r.BasePIS = ic->GetBaseFNPIS();
    r.BaseSF = ic->GetBaseSF();
    r.ValSF = ic->GetValorSFVerba();
    r.MaiorRem = ic->GetValMaiorRem();
    r.TipoDeducaoUtilizada = ic->FTipoDeducaoUtilizada;
    r.ValorDescontoSimplificado = ic->FValorDescontoSimplificado;
    r.DiferencaDeducoes = ic->FDiferencaDeducoes;
    r.BaseIRBruta = ic->FRDadosIRDetalhado.BaseIRBruta;
    r.ValorIRBruto = ic->FRDadosIRDetalhado.ValorIRBruto;
    r.ValorRedutor = ic->FRDadosIRDetalhado.ValorRedutor;
    // Taxed with the month's other payments, the payment keeps its own taxable income, which the later
    // payments of the month read from its IR record.
    if (!r.PLR) {
        // The calculator's base includes the other payments of the month. With a joint base of
        // 5000 and 3000 from the others, 2000 is kept for this one; the result is held at zero
        // when the others reach or exceed the joint base.
        r.BaseIRBruta = FTemIR ? ic->FBaseIRBrutoRedutor : Currency();
        const Currency outras = FTemIR ? ic->FValoreIRCalculadosFN.OutrasBases : Currency();
        r.BaseIR = r.BaseIR > outras ? r.BaseIR - outras : Currency();
    }
    // Profit sharing was taxed on the year's payments together: the payment keeps its own base, the
    // earlier payments keep theirs.
    if (r.PLR && FDAOBasesIRMes && !FDAOBasesIRMes->IsEmpty() && !Eof()) {
        // Adds up the employee's earlier payments of the year from the rows SelectDaoBasesIrMes
        // chose. The company and employee are compared row by row, as the selection may hold other
        // people's rows.
        TFichaIRRFMGR &f = *FDAOBasesIRMes;
        const int e = GetCODEMP(), c = GetCODCOL();
        Currency base, ir;
        for (f.First(); !f.Eof(); f.Next())
            if (f.FN("BDCODEMP").AsInteger() == e && f.FN("BDCODCOL").AsInteger() == c) {
                base += f.FN("BDBASEIRFIR").AsCurrency();
                ir += f.FN("BDVALIRFIR").AsCurrency();
            }
        // A joint base of 10000 with 6000 already paid leaves 4000 for this payment, and again not
        // less than zero. The tax of the earlier payments is not subtracted here but recorded
        // apart in IRAnteriorNoAno.
        r.BaseIR = r.BaseIR > base ? r.BaseIR - base : Currency();
        if (!r.BaseIRBruta.IsZero())
            r.BaseIRBruta = r.BaseIRBruta > base ? r.BaseIRBruta - base : Currency();
        r.IRAnteriorNoAno = ir;
    }
    return r;
}

// Prepares the batch for writing; CreateDaoFactories calls it before any employee is calculated,
// so that the first PostCalculo finds it ready.
void TCalculo_FolhaAvulsa::PrepareGravacao() {
    // The one-off payroll writes its accounting entries with the batch's rows.
    if (FContabilizacao)
        FContabilizacao->FApenasClientDataSet = false;
    if (FDAOGravacao)
        FDAOGravacao->PrepareGravacao();
}

void TCalculo_FolhaAvulsa::PostCalculo() {
    if (!FDAOGravacao)
        return;
    // The list of inconsistencies and the accounting object are handed over before the posting
    // that may use them.
    FDAOGravacao->FInconsistencias = FInconsistencias;
    FDAOGravacao->SetContabiliza(FContabilizacao.get());
    const TResultadoFolhaAvulsa r = MontaResultado();
    // A payroll that is not accepted gets neither settlement row nor expense, so the three stay in
    // step.
    if (!FDAOGravacao->PostFolhaAvulsa(this, r))
        return;
    if (FDAOBaixaAux) {
        // The row names the payroll's type and date, with which it leaves when the payroll is deleted.
        FDAOBaixaAux->NovaLinha(GetCODEMP(), GetCODCOL(), FDataPagto.Referencia(), 15, r.Liquido);
        // The new row is opened again to receive the date and the type, and posted before the
        // automatic settlement is registered from it.
        FDAOBaixaAux->Edit();
        FDAOBaixaAux->SetDATA(FDataPagto);
        FDAOBaixaAux->FieldByName("BDCODTCA").SetValue(Variant(FCODTCA));
        FDAOBaixaAux->Post();
        RegistraBaixaAutomatica(*this, *FDAOBaixaAux, FDAOGravacao->GetCodPlanoOnline(*this), "bdcredfa");
    }
    // A net of zero or less leaves nothing to pay, so no expense is created; the payroll itself
    // and its settlement row are already in the batch.
    if (r.Liquido <= Currency())
        return;
    TDadosProcessoConciliado d;
    // The financial module tells profit sharing's expenses (type 1) from the other one-off payrolls'.
    d.TipoProcesso = FCODTCA == 1 ? tpcFAvulsasPLR : tpcFAvulsasNormais;
    d.CodEmp = GetCODEMP();
    d.DataEmissao = WP_DATA_ATUAL();
    // The expense falls due on the payment date, while its issue date is the current one, so a
    // payroll calculated in advance keeps both.
    d.DataVencimento = FDataPagto;
    d.RefInicial = d.RefFinal = FReferencia;
    d.Valor = r.Liquido;
    d.CodCol = GetCODCOL();
    d.GeraDespesa = true;
    FDespesasLote.push_back(d);
}

// Hands the batch over in one call: the script with the payroll rows, the settlement rows, the
// expenses and the list of reconciled processes. The rollback goes along as a callback, so that a
// failed write can empty the pending batch.
void TCalculo_FolhaAvulsa::CommitCalculo() {
    if (!FDAOGravacao)
        return;
    GravaLoteContabilizado(
        this, *FContabilizacao,
        [this](TListaScript &prLista) { prLista.AddAll(*FDAOGravacao->CommitFolhaAvulsaScript()); }, FDAOBaixaAux.get(),
        FDespesasLote, FListaProcessoConciliado, [this] { RollbackCalculo(); });
}

TTotaisLote TCalculo_FolhaAvulsa::TotaisDoLote() const {
    return FDAOGravacao ? FDAOGravacao->TotaisDoLote() : TTotaisLote{};
}

// Empties the pending payrolls, settlement rows, accounting entries and expenses together. If one
// of them stayed behind, the next commit would store it without the payroll it belongs to.
void TCalculo_FolhaAvulsa::RollbackCalculo() {
    if (FDAOGravacao)
        FDAOGravacao->RollbackFolhaAvulsa();
    if (FDAOBaixaAux)
        FDAOBaixaAux->DescartaLote();
    if (FContabilizacao)
        FContabilizacao->ClearContabilizacao();
    FDespesasLote.clear();
}

// Drops the reconciled processes alone, which RollbackCalculo leaves in place.
void TCalculo_FolhaAvulsa::InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }

} // namespace folha
