/*
 * Selects the contracts to be calculated for a month and period and answers questions about the
 * current one. Select_Calc builds the selection, loads the pay-item register and the company
 * parameters, runs the hooks of derived kinds and stops on the first contract. The getters then
 * read the current row, so they depend on a prior selection and follow the cursor. The reference
 * month, the register and the four item lists are shared state, which LiberaContexto resets before
 * each new run and on FreeCalc.
 */
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uSelecaoContratos.h"

#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uParserFormulaRH.h"

namespace folha {

namespace colabcontr {

//! A condition text on a contract column, upper-cased and qualified with the contract alias "C.".
std::string Qualifica(const std::string &condicao) {
    // Upper-casing lets the case-sensitive names below match; it also changes quoted values inside
    // the condition. "bdcodsintrab in (1,2)" becomes "C.BDCODSINTRAB in (1,2)". No name in the
    // list is contained in another, so one pass does not disturb the result of the one before.
    std::string texto = UpperCase(condicao);
    for (const char *coluna : {"BDCODEMP", "BDCODCOL", "BDCODSINTRAB", "BDCLASSECOL", "BDCODTFUC", "BDCODPLAFUC"}) {
        texto = StringReplace(texto, std::string("C.") + coluna, coluna); // avoid "C.C."
        texto = StringReplace(texto, coluna, std::string("C.") + coluna);
    }
    return texto;
}

} // namespace colabcontr

TRHCOLAB_CONTR::TRHCOLAB_CONTR(TComponent *prOwner, const std::string &prDataModule, const std::string &prDataSet,
                               const std::string &prTable, TDataBaseType prDbType, TPostType prPostType)
    : TRH_COLCONMGR(prOwner, prDataModule, prDataSet, prTable, prDbType, prPostType, "") {
    Inicializa();
    // The lists are created once and live as long as the object; they get a register only in
    // Select_Calc, and each run empties and reuses them.
    FVerbas = TVerbasCalc::Create(this, nullptr);
    FVerbasNao = TVerbasCalc::Create(this, nullptr);
    FVerbasNaoCons = TVerbasCalc::Create(this, nullptr);
    FVerbasEspeciais = TVerbasCalc::Create(this, nullptr);
}

TRHCOLAB_CONTR::~TRHCOLAB_CONTR() = default; // owned components go with the object

void TRHCOLAB_CONTR::Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                                 const std::string &prCondColaborador, TTabelasCalculo *prTabelas,
                                 const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    // Frees the context of an earlier run first, so the same object can be selected again.
    LiberaContexto();
    FReferencia = prRef;
    FPriDiaRef = PrimeiroDiaMes(prRef);
    FUltDiaRef = UltimoDiaMes(prRef);
    // A null bound falls back to the month's own: 202402 with no dates runs from 1 to 29 February
    // 2024. Each bound falls back separately.
    FDataIni = prDataIni.IsNull() ? PrimeiroDiaMes(prRef) : prDataIni;
    FDataFim = prDataFim.IsNull() ? UltimoDiaMes(prRef) : prDataFim;
    FFiltro = prFiltro;
    FTabelas = prTabelas;

    Select_Sp_ColCon(prCondEmpresa, prCondColaborador, prFiltro, FDataIni, FDataFim);

    // The register is read as of the reference month: the views follow the session's month.
    Conexao().SetContext("W_ANOMES", Variant(prRef));
    FDAOVerbaEmp = TVerbasEmpresaMGR::CreateMgr(this, false);
    FDAOVerbaEmp->SelectCalc(prCondEmpresa);
    // The lists must point to the register just created, since the former one was deleted by
    // LiberaContexto.
    for (TVerbasCalc *lista : {FVerbas, FVerbasNao, FVerbasNaoCons, FVerbasEspeciais}) {
        lista->Clear();
        lista->SetMgr(FDAOVerbaEmp);
    }
    FDAOEMP = TEmpCalc::CreateMgr(this, false);
    Select_EmpCalc(prCondEmpresa, prRef);
    FDAOEMPMesAnt = TEmpCalc::CreateMgr(this, false);
    // Loaded directly and not through Select_EmpCalc, so a kind that overrides that method changes
    // the current month's parameters but not these. For 202401 the month before is 202312.
    FDAOEMPMesAnt->Select_Calc(prCondEmpresa, IncReferencia(prRef, -1));

    // The hooks run once the register and both sets of parameters are loaded, so an override can
    // use them; GetParser comes last and can rely on what the hooks created.
    CreateDaoFactoriesAntesParser(prOwner, prCondEmpresa, prCondColaborador, prRef, FDataIni, FDataFim, prFiltro);
    CreateDaoFactories(prOwner, prCondEmpresa, prCondColaborador, prRef, FDataIni, FDataFim, prFiltro);
    FParser = GetParser();
    First();
}

std::string SqlSelecaoContratos(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                const TParCalculo &prFiltro, TDateTime prDataFim, const std::string &prCondRescisao) {
    const std::string fim = SqlLiteral(Variant(prDataFim));
    std::string where;
    // A contract admitted after the last day of the period is left out; one admitted on that day
    // is in.
    TDAOFactory::AddCondWhere(where, "C.BDDATAADMCOL <= " + fim);
    if (!prCondRescisao.empty())
        TDAOFactory::AddCondWhere(where, prCondRescisao);
    // Termination previews: the contracts with a preview request in the period, whose request stands in
    // for the termination under the termination's own column names (the real termination is not read).
    // The payment date decides the income tax's month and table: a request without one is paid as a
    // termination is, within 10 days of the contract's end (CLT art. 477 par. 6).
    const std::string previa =
        "join (select BDCODEMP, BDCODCOL, BDDATARESCISAOPREV as BDDATARESCISAO, BDREFRESCISAOPREV as "
        "BDREFRESCISAO, BDCODPRES, BDDATANOTIFPREV as BDDATANOTIF, coalesce(BDDATAPAGRESCISAOPREV, "
        "dateadd(10 day to BDDATARESCISAOPREV)) as BDDATAPAGRESCISAO, "
        "BDPROJECAOAVISOPREV as BDPROJECAOAVISO, BDREFPROJECAOAVISOPREV as BDREFPROJECAOAVISO, "
        "BDSALDOFGTSPREV as BDSALDOFGTS, cast(0 as numeric(18,4)) as BDBASEMULTAFGTS, BDPERFGTSRESCPREV as "
        "BDPERFGTSRESC, cast('FALSE' as varchar(5)) as BDCALCFGTSMESANT from QRH_EMP_TRESCISAO_PREVIA) R ";
    if (prFiltro.wIntermitentes)
        TDAOFactory::AddCondWhere(where, "C.BDINTERMITENTE = 'TRUE'");
    // These conditions concern columns of the contract row, hence the alias C; blank ones add
    // nothing. The cost centre comes from the procedure's row and is qualified with CC further
    // down.
    for (const std::string *cond : {&prCondEmpresa, &prCondColaborador, &prFiltro.wSindicato, &prFiltro.wClasse,
                                    &prFiltro.wFuncao})
        if (!Trim(*cond).empty())
            TDAOFactory::AddCondWhere(where, colabcontr::Qualifica(*cond));
    if (!Trim(prFiltro.wCentrodeCusto).empty())
        TDAOFactory::AddCondWhere(where,
                                  StringReplace(UpperCase(prFiltro.wCentrodeCusto), "BDCODTPCC", "CC.BDCODTPCC"));

    // The cost centre is the allocation in force at the end of the period.
    std::string sql =
        "select C.*, R.BDDATARESCISAO, R.BDREFRESCISAO, R.BDCODPRES, R.BDDATANOTIF, R.BDDATAPAGRESCISAO, "
        "R.BDPROJECAOAVISO, R.BDREFPROJECAOAVISO, R.BDSALDOFGTS, R.BDBASEMULTAFGTS, R.BDPERFGTSRESC, "
        "R.BDCALCFGTSMESANT, "
        "P.BDTIPOMOV, P.BDPERCMULTAFGTSCS, S.BDDESCSINTRAB, F.BDDESCTFUC, F.BDCODCBO, CC.BDCODCENTRO, CC.BDCODTPCC "
        "from QRH_EMP_TCOLCON C "
        "left join QRH_EMP_TRESCISAO R on (R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL) "
        "left join QRH_BASE_TPREPRESC P on (P.BDCODPRES = R.BDCODPRES) "
        "left join QRH_BASE_TSINDTRAB S on (S.BDCODSINTRAB = C.BDCODSINTRAB) "
        "left join QRH_FUNCOES_TFUC F on (F.BDCODPLAFUC = C.BDCODPLAFUC and F.BDCODTFUC = C.BDCODTFUC) "
        "left join SP_QRH_CC_DATA(C.BDCODEMP, C.BDCODCOL, " +
        fim + ") CC on (1 = 1)" + where;
    // Swaps just the head of the termination join and keeps its "on" clause, so the searched text
    // must match the select above to the last space. The replacement is an inner join: contracts
    // without a preview request drop out, even when FCarregaTodos removes the date condition.
    if (prFiltro.wFiltraRescisoes == 4)
        sql = StringReplace(sql, "left join QRH_EMP_TRESCISAO R ", previa);
    return sql;
}

void TRHCOLAB_CONTR::Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                      const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) {
    const std::string sql = SqlSelecaoContratos(prCondEmpresa, prCondColaborador, prFiltro, prDataFim,
                                                CondicaoRescisaoDoPeriodo(prFiltro, prDataIni, prDataFim));
    // Wraps the same text as the selection, without its ordering, so that the count and the rows
    // come from identical conditions.
    FSelectCount = "select COUNT(*) BDTOTAL from (" + sql + ")";
    CommandText(sql + " order by C.BDCODEMP, C.BDCODCOL");
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TRHCOLAB_CONTR::Select_EmpCalc(const std::string &prCondEmpresa, int prRef) {
    // FDAOEMP must already exist; Select_Calc creates it just before this call.
    FDAOEMP->Select_Calc(prCondEmpresa, prRef);
}

std::string TRHCOLAB_CONTR::CondicaoRescisaoDoPeriodo(const TParCalculo &prFiltro, TDateTime prDataIni,
                                                      TDateTime prDataFim) {
    if (FCarregaTodos)
        return "";
    return CondicaoRescisaoSelecao(prFiltro, SqlLiteral(Variant(prDataIni)), SqlLiteral(Variant(prDataFim)));
}

std::string TRHCOLAB_CONTR::CondicaoRescisaoSelecao(const TParCalculo &prFiltro, const std::string &ini,
                                                    const std::string &fim) {
    // For a period of 1 to 31 March, modes 1 and 4 take a termination on 15 March but not one on
    // 10 April. Mode 2 takes the one on 10 April and contracts with no termination. The default
    // takes all of these and drops a termination on 28 February.
    switch (prFiltro.wFiltraRescisoes) {
    case 1:
    case 4:
        return "R.BDDATARESCISAO between " + ini + " and " + fim;
    case 2:
        return "(R.BDDATARESCISAO is null or R.BDDATARESCISAO > " + fim + ")";
    default:
        return "(R.BDDATARESCISAO is null or R.BDDATARESCISAO >= " + ini + ")";
    }
}

void TRHCOLAB_CONTR::CreateDaoFactories(TComponent *, const std::string &, const std::string &, int, TDateTime,
                                        TDateTime, const TParCalculo &) {}

TParserFormulaRH *TRHCOLAB_CONTR::GetParser() { return nullptr; }

void TRHCOLAB_CONTR::FreeCalc() { LiberaContexto(); }

void TRHCOLAB_CONTR::LiberaContexto() {
    // The lists let go of the register before it is deleted, so none keeps a pointer to freed
    // memory. The pointers are then nulled, which makes a repeated call delete nothing.
    for (TVerbasCalc *lista : {FVerbas, FVerbasNao, FVerbasNaoCons, FVerbasEspeciais}) {
        lista->Clear();
        lista->SetMgr(nullptr);
    }
    delete FDAOVerbaEmp;
    delete FDAOEMP;
    delete FDAOEMPMesAnt;
    FDAOVerbaEmp = nullptr;
    FDAOEMP = FDAOEMPMesAnt = nullptr;
}

Currency TRHCOLAB_CONTR::GetSalarioMensal() {
    const Currency sal = GetSalario();
    // A daily salary of 100.00 gives 3,000.00; an hourly one of 15.00 with 220 monthly hours gives
    // 3,300.00. The other types are already monthly.
    switch (GetTipoColaborador()) {
    case 1: return sal * int64_t(30);
    case 2:
    case 4: return sal * GetHorasMensais();
    default: return sal;
    }
}

int TRHCOLAB_CONTR::GetDataRescisao_AAAAMM() {
    const TDateTime d = GetDataRescisao();
    return d.IsNull() ? 0 : d.Referencia();
}

void TRHCOLAB_CONTR::SelectValoresFGTSEstornoRescisao(TDAOFactory &prDados, int prCodEmp, int prCodCol, int prRef) {
    prDados.CommandText("select * from SP_QRHF_FGTS_ESTORNO_RESCISAO(?, ?, ?)",
                        {Variant(prCodEmp), Variant(prCodCol), Variant(prRef)});
}

// Without the test for 0, a contract with no termination (month 0) would match an object that has
// no reference yet.
bool TRHCOLAB_CONTR::GetDemitidoNoMes() { return FReferencia != 0 && GetDataRescisao_AAAAMM() == FReferencia; }

int TRHCOLAB_CONTR::GetTransferencia() {
    // BDTIPOMOV comes from the join with the termination kind; a selection that does not bring the
    // column answers 0 instead of reading a missing field.
    if (GetDataRescisao().IsNull() || FindField("BDTIPOMOV") < 0)
        return 0;
    return FN("BDTIPOMOV").AsInteger() == 1 ? 1 : 0;
}

bool TRHCOLAB_CONTR::GetProjecaoAvisoNoMes() {
    const TDateTime d = FN("BDPROJECAOAVISO").AsDateTime();
    // A notice projected to 19 April counts in 202404, even if the termination itself is dated in
    // March.
    return !d.IsNull() && d.Referencia() == FReferencia;
}

std::string TRHCOLAB_CONTR::GetReferenciaStr() const { return MesAnoTexto(FReferencia); }

int TRHCOLAB_CONTR::GetVerbaPorClassificacao(const std::string &prClassificacao, int prTipoCalcAvulsa) {
    // Before Select_Calc or after FreeCalc there is no register, and the answer is the same 0 as
    // for an item not found.
    if (!FDAOVerbaEmp)
        return 0;
    // Only class 7 with an FGTS rate above zero sets this; a rate on another class leaves it
    // false.
    const bool com_fgts = GetClasse() == 7 && GetPercFGTS() > Currency();
    return FDAOVerbaEmp->GetVerbaEmpresaPorClassificacao(GetCODEMP(), GetTipoColaborador(), GetClasse(), com_fgts,
                                                         prClassificacao, prTipoCalcAvulsa, GetContratoIntermitente(),
                                                         GetIsAulista());
}

} // namespace folha
