// The CAGED selection: the exporter's creation and the statements TemInformacoes loads (the movement
// rows, terminations, transfers, salaries, hours, occupations, counts, companies, offices, paid items and
// absences), the obligation test and the exported mark.
#include "returns/caged/uExportacaoCagedDBMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
//! A date as the quoted MM/DD/YYYY literal of the statements.
std::string D(TDateTime d) { return SqlLiteral(Variant(d)); }
// On this day a daily run takes every entry since the start of the month; after it,
// SqlColaboradores accepts only employees whose BDSEGDESCOL is TRUE. The comparisons use
// DateNumber.
const TDateTime Dia12Ago2014 = TDateTime::EncodeDate(2014, 8, 12);
//! The HR package's procedure of the employees on the books between two days.
constexpr const char *SomenteAtivos = "sp_somente_ativos_caged";

} // namespace

// Inicializa must run before the data sets are created, because it sets all these pointers to null
// and would otherwise lose them. It also clears the reference and the bound controls, so the host
// has to bind those after this call.
TExportacaoCagedDBMGR *TExportacaoCagedDBMGR::CreateMgr(TComponent *prOwner) {
    auto *m = new TExportacaoCagedDBMGR(prOwner, "dmJOVConsulta", "tbTEmpresas", "TEMPRESAS");
    m->Inicializa();
    m->FDaoColExportadosDiarios = TSQLMGR::CreateMgr(m);
    m->FDAOColCon = TRH_COLCONMGR::CreateMgr(m, false);
    m->FDAORescisao = TRescisaoMGR::CreateMgr(m, false);
    m->FDAOTransferencia = TTransColMGR::CreateMgr(m, false);
    m->FDAOSalario = TSQLMGR::CreateMgr(m);
    m->FDAOCOLCalc = TRHF_COL_CALCMGR::CreateMgr(m, false);
    m->FDAOUF = TUfMGR::CreateMgr(m, false);
    m->FDAOCBO = TCBOMGR::CreateMgr(m, false);
    m->FDAOTotCol = TRH_COLCONMGR::Criar(m, tabela::RHEmpresa.Consulta); // CreateMgrCons: a consultation set
    m->FDAOEmp = TEmpresasMGR::CreateMgr(m, false);
    m->FDAOEscritorio = TEscritorioMGR::CreateMgr(m, false);
    m->FDAOVerbas = TVerbaFNMGR::CreateMgr(m, false);
    m->FDAOExpCaged = TQRH_BASE_TEXPCAGEDMGR::CreateMgr(m, true);
    m->FDAOExpCagedCol = TQRH_EMP_TEXPCAGEDMGR::CreateMgr(m, true);
    m->FDAOFaltas = TFaltasItensMGR::CreateMgr(m, false);
    m->FDAOExameTox = TExameToxMGR::CreateMgr(m, false);
    return m;
}

// Puts the exporter in its unbound state. It only nulls pointers and frees nothing, so calling it
// again on a working exporter would leave it without its data sets, although they still belong to
// it.
bool TExportacaoCagedDBMGR::Inicializa() {
    TIntegracao_Empresa_Colaborador_Folha_DBMGR::Inicializa();
    FDaoColExportadosDiarios = nullptr, FDAOColCon = nullptr, FDAORescisao = nullptr, FDAOTransferencia = nullptr;
    FDAOSalario = nullptr, FDAOCOLCalc = nullptr, FDAOUF = nullptr, FDAOCBO = nullptr, FDAOTotCol = nullptr;
    FDAOEmp = nullptr, FDAOEscritorio = nullptr, FDAOVerbas = nullptr, FDAOExpCaged = nullptr;
    FDAOExpCagedCol = nullptr, FDAOFaltas = nullptr, FDAOExameTox = nullptr, FReferencia = nullptr;
    CBAlteraEsc = nullptr, CBAlteraEmp = nullptr, CKSemMovimento = nullptr, CBTipoCaged = nullptr;
    CBFrequencia = nullptr;
    return true;
}

// The reference month as a YYYYMM number, such as 201408, or 0 while no reference control is
// bound. The statements compare it directly with stored months, and the month and year are taken
// from it by dividing by 100.
int TExportacaoCagedDBMGR::RefMes() const { return FReferencia ? FReferencia->GetData_AnoMesBD() : 0; }

// An empty result means no restriction by company. Callers must test for that before adding "and"
// or "where", since a dangling keyword would break the statement.
std::string TExportacaoCagedDBMGR::FiltroEmpresa(const std::string &prColuna) const {
    return FCodEmp ? FCodEmp->GetSQLMultiSelectString(prColuna) : std::string();
}

// The left join keeps companies that have no row in QRH_EMP_TCAGED and gives them CAGED 0, so one
// such row is enough to answer false. A formatted CNPJ has 18 characters (14 digits and 4
// punctuation marks); companies with another length are not tested. If no company qualifies, the
// answer is true.
bool TExportacaoCagedDBMGR::TemObrigacao() {
    TComponent dono;
    TSQLMGR *q = TSQLMGR::CreateMgr(&dono);
    std::string sql = " select EMP.BDCODEMP, EMP.BDCNPJEMP, coalesce(CA.BDCODEMP, 0) CAGED from TEMPRESAS EMP "
                      " left outer join QRH_EMP_TCAGED CA on (EMP.BDCODEMP = CA.BDCODEMP) "
                      " where char_length(emp.bdcnpjemp) = 18 ";
    if (const std::string f = FiltroEmpresa("EMP.bdcodemp"); !f.empty())
        sql += " and " + f;
    q->CommandText(sql);
    for (q->First(); !q->Eof(); q->Next())
        if (q->FN("CAGED").AsInteger() == 0)
            return false;
    return true;
}

// This is a direct update of rows that already exist: a company without a row in QRH_EMP_TCAGED
// gets none here. With an empty company filter there is no where clause, so the whole table is
// marked.
void TExportacaoCagedDBMGR::AtualizaExportCaged() {
    std::string sql = " update QRH_EMP_TCAGED CA set CA.BDEXPORTCAGED = 'TRUE' ";
    if (const std::string f = FiltroEmpresa("CA.BDCODEMP"); !f.empty())
        sql += "where " + f;
    CommandText(sql, TExecuteAs::eaExecute);
}

// Gives an exists test correlated to the company and employee columns of the outer row, so that
// the hours, salary, occupation and correction statements load only employees who may be declared.
// The caller's statement must use the same alias; TemInformacoes passes "X". The correction kind
// is tested first and so wins over the daily frequency.
std::string TExportacaoCagedDBMGR::CondMovimento(const std::string &a) const {
    const int ref = RefMes();
    const TDateTime ini = PrimeiroDiaMes(ref), fim = UltimoDiaMes(ref);
    const std::string emp = a + ".BDCODEMP", col = a + ".BDCODCOL";
    // A correction follows the list alone: the movement's own date is not looked at, because it
    // may lie in a different month from the reference.
    if (Acerto())
        return "exists (select 1 from QRH_EMP_TACERTOCAGED AC where AC.BDCODEMP = " + emp +
               " and AC.BDCODCOL = " + col + " and AC.BDCOMPACCAGED = " + S(ref) + ")";
    // The range starts on the first of the month and not on the chosen day, so that employees
    // admitted earlier in the month also have their auxiliary data loaded. For a run on 12/08/2014
    // it covers admissions from 01/08 to 12/08.
    if (Diario()) {
        const TDateTime dia = FReferencia->GetData();
        return "exists (select 1 from QRH_EMP_TCOLCON C where C.BDCODEMP = " + emp + " and C.BDCODCOL = " + col +
               " and upper(coalesce(C.BDSEGDESCOL, 'FALSE')) = 'TRUE' and C.BDDATAADMCOL between " + D(ini) + " and " +
               D(dia) + ")";
    }
    const std::string entre = " between " + D(ini) + " and " + D(fim);
    // A monthly run accepts any one of four dates inside the month: admission, the transfer date
    // in QRH_EMP_TCOLCON_PARTIDA, termination, or a transfer in which this employee is the
    // destination. The outer join on P keeps employees who have no such row and would otherwise be
    // lost even when admitted in the month.
    return "(exists (select 1 from QRH_EMP_TCOLCON C left outer join QRH_EMP_TCOLCON_PARTIDA P on (P.BDCODEMP = "
           "C.BDCODEMP and P.BDCODCOL = C.BDCODCOL) where C.BDCODEMP = " +
           emp + " and C.BDCODCOL = " + col + " and (C.BDDATAADMCOL" + entre + " or P.BDDATATRFCOL" + entre +
           ")) or exists (select 1 from QRH_EMP_TRESCISAO R where R.BDCODEMP = " + emp + " and R.BDCODCOL = " + col +
           " and R.BDDATARESCISAO" + entre +
           ") or exists (select 1 from QRH_EMP_TTRANSCOL T where T.BDCODEMPDEST = " + emp +
           " and T.BDCODCOLDEST = " + col + " and T.BDDATATRF" + entre + "))";
}

// Builds the main statement, with one set of columns for all run kinds and extra columns, joins
// and conditions for the daily and correction runs. FReferencia must be bound, because the day is
// read from it without a test.
std::string TExportacaoCagedDBMGR::SqlColaboradores() const {
    const int ref = RefMes();
    const TDateTime ini = PrimeiroDiaMes(ref), fim = UltimoDiaMes(ref);
    const TDateTime dia = FReferencia->GetData();
    // The date of entry is the one on the transfer with the highest BDCODTRANS, then the PARTIDA
    // date, then the admission. It is returned under the name BDDATAADMCOL: someone admitted on
    // 01/03/2010 and transferred in on 05/08/2014 appears with 05/08/2014 and counts as an August
    // entry.
    const std::string entrada = "coalesce(TRANS.BDDATATRF, PART.BDDATATRFCOL, COL.BDDATAADMCOL)";
    // A null flag compares as not true and so adds 0, which keeps the sum below from becoming
    // null.
    const auto sim = [](const std::string &c) { return "iif(" + c + " = 'TRUE', 1, 0)"; };
    // BDDEFFISICOCOL is 0 unless BDDEFCOL is TRUE. Otherwise the marked flags are added up, and
    // two or more give 5. BDDEFMEN and BDDEFINT share one term: both marked count as 1 and give
    // code 4, while BDDEFFIS with BDDEFAUD counts as 2 and gives 5. The test for 5 has to come
    // first, or the single codes would hide it.
    std::string sql =
        "select COL.BDCODEMP, COL.BDCODCOL, " + entrada +
        " BDDATAADMCOL, CAD.BDNOMCOL, CAD.BDSEXOCOL, CAD.BDCEPCOL, CAD.BDGRAUINSTCOL, COL.BDDATANASCCOL, "
        "DOC.BDPISCOL, DOC.BDCTPSCOL, DOC.BDSERIECTPSCOL, DOC.BDCODUFCTPS BDCODUF, coalesce(CPF.BDCPFCOL, "
        "DOC.BDCPFCOL) BDCPFCOL, FIS.BDCORCOL, FIS.BDDEFCOL, case when FIS.BDDEFCOL is distinct from 'TRUE' then 0 "
        "when " +
        sim("FIS.BDDEFFIS") + " + " + sim("FIS.BDDEFVIS") + " + " + sim("FIS.BDDEFAUD") +
        " + iif(FIS.BDDEFMEN = 'TRUE' or FIS.BDDEFINT = 'TRUE', 1, 0) + " + sim("FIS.BDREAB") +
        " >= 2 then 5 when FIS.BDDEFFIS = 'TRUE' then 1 when FIS.BDDEFAUD = 'TRUE' then 2 when FIS.BDDEFVIS = "
        "'TRUE' then 3 when FIS.BDDEFMEN = 'TRUE' or FIS.BDDEFINT = 'TRUE' then 4 when FIS.BDREAB = 'TRUE' then 6 "
        "else 0 end BDDEFFISICOCOL, ADMREF.BDVINCEMPCOL, coalesce(ADM.BDTIPOADMCOL, 1) BDTIPOADMCOL, "
        "CALC.BDTIPOCOL, coalesce(TMOV.BDCODMCAG, 0) BDCODCAGEDADM, coalesce(COL.BDSEGDESCOL, 'FALSE') "
        "BDSEGDESCOL, SEFIP_CATEGORIA(COL.BDCATEGORIASEFIP, FGTS.BDCATEGORIACOL, FGTS.BDPERCFGTSCOL) "
        "BDCATEGORIACOL, coalesce(FGTS.BDCATEGORIACOL, 0) BDCATEGORIAESOCIAL, CALC.BDREGIMEPARCIALCOL, ";
    // Eight-character keys in the export log hold a day as YYYYMMDD. This finds the earliest one
    // of the month for the company, not for the employee: '20140805' becomes the date 2014-08-05.
    // It is null when the company has no daily log in the month, and the outer select at the end
    // relies on that.
    if (Diario())
        sql += "(select min(cast(substring(E.BDCOMPEXPCAGED from 1 for 4) || '-' || substring(E.BDCOMPEXPCAGED "
               "from 5 for 2) || '-' || substring(E.BDCOMPEXPCAGED from 7 for 2) as date)) from qrh_base_texpcaged E "
               "where E.BDCODEMP = COL.BDCODEMP and char_length(E.BDCOMPEXPCAGED) = 8 and substring("
               "E.BDCOMPEXPCAGED from 1 for 6) = '" +
               S(ref) + "') bdDataPrimeiraExportacao, ";
    // These columns exist only together with the inner join on ACCAGED further down, so both must
    // stay under the same condition.
    if (Acerto())
        sql += "ACCAGED.BDTIPOCAGEDACCAGED, ACCAGED.BDCOMPCAGED, ACCAGED.BDTIPOMOVACCAGED, ";
    // BDCODUFMATRIZ takes the state of the head office from the latest reference row not later
    // than the run's month: with rows for 201301 and 201410, a run for 201408 uses 201301. The
    // TRANS join picks a single transfer by its highest code, so that an employee transferred
    // several times does not multiply the rows.
    sql += "EMPR.BDSITEMP, EMPR.BDNOMEMP, CIDEMP.BDCODUF BDCODUFEMP, (select first 1 CIDM.BDCODUF from TEMPRESAS EM "
           "join TEMPRESAS_REF RM on (RM.BDCODEMP = EM.BDCODMATRIZ) join TCIDADE CIDM on (CIDM.BDCODCID = "
           "RM.BDCODCID) where EM.BDCODEMP = COL.BDCODEMP and RM.BDREFEMP <= " +
           S(ref) +
           " order by RM.BDREFEMP desc) BDCODUFMATRIZ from QRH_EMP_TCOLCON COL "
           "left outer join VW_QRH_EMP_TCOLCON_CAD CAD on (CAD.BDCODEMP = COL.BDCODEMP and CAD.BDCODCOL = "
           "COL.BDCODCOL) left outer join QRH_EMP_TCOLCON_PARTIDA PART on (PART.BDCODEMP = COL.BDCODEMP and "
           "PART.BDCODCOL = COL.BDCODCOL) left outer join QRH_EMP_TTRANSCOL TRANS on (TRANS.BDCODTRANS = (select "
           "max(T2.BDCODTRANS) from QRH_EMP_TTRANSCOL T2 where T2.BDCODEMPDEST = COL.BDCODEMP and T2.BDCODCOLDEST = "
           "COL.BDCODCOL)) left outer join VW_QRH_EMP_TCOLCON_DOCREF DOC on (DOC.BDCODEMP = COL.BDCODEMP and "
           "DOC.BDCODCOL = COL.BDCODCOL) left outer join QRH_EMP_TCOLCON_DOC CPF on (CPF.BDCODEMP = COL.BDCODEMP "
           "and CPF.BDCODCOL = COL.BDCODCOL) left outer join VW_QRH_EMP_TCOLCON_FIS FIS on (FIS.BDCODEMP = "
           "COL.BDCODEMP and FIS.BDCODCOL = COL.BDCODCOL) left outer join VW_QRH_EMP_TCOL_ADMREF ADMREF on "
           "(ADMREF.BDCODEMP = COL.BDCODEMP and ADMREF.BDCODCOL = COL.BDCODCOL) left outer join VW_QRH_EMP_TCOL_ADM "
           "ADM on (ADM.BDCODEMP = COL.BDCODEMP and ADM.BDCODCOL = COL.BDCODCOL) left outer join "
           "VW_QRHF_EMP_TCOL_CALC CALC on (CALC.BDCODEMP = COL.BDCODEMP and CALC.BDCODCOL = COL.BDCODCOL) left "
           "outer join QRH_BASE_TTIPOMOV TMOV on (TMOV.BDCODTIPOMOV = coalesce(ADM.BDTIPOADMCOL, 1)) left outer "
           "join VW_QRHF_EMP_TCOLCON_FGTSGPS FGTS on (FGTS.BDCODEMP = COL.BDCODEMP and FGTS.BDCODCOL = "
           "COL.BDCODCOL) left outer join VW_QRH_EMP_TCOLCON_VINC VINC on (VINC.BDCODEMP = COL.BDCODEMP and "
           "VINC.BDCODCOL = COL.BDCODCOL) left outer join QRH_BASE_TCLASSE CLA on (CLA.BDCODCLA = VINC.BDCODCLA) ";
    // Being an inner join, it leaves only the listed employees, and an employee listed more than
    // once gives one row per listing.
    if (Acerto())
        sql += "inner join QRH_EMP_TACERTOCAGED ACCAGED on (ACCAGED.BDCODEMP = COL.BDCODEMP and ACCAGED.BDCODCOL = "
               "COL.BDCODCOL) ";
    sql += "left outer join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = COL.BDCODEMP) left outer join TCIDADE CIDEMP "
           "on (CIDEMP.BDCODCID = EMPR.BDCODCID) ";
    // An employee whose class is not registered is an employee of the company (the HR package's default).
    std::string where = "where coalesce(COL.BDCONTRCOL, 0) = 0 and coalesce(CLA.BDGRUPOCLA, 1) in (1, 3, 4, 7, 8) "
                        "and SEFIP_CATEGORIA(COL.BDCATEGORIASEFIP, FGTS.BDCATEGORIACOL, FGTS.BDPERCFGTSCOL) <> 6";
    // Up to and including 12/08/2014 entries are taken whatever this flag says; from the next day
    // on it is required, and a null counts as FALSE.
    if (Diario() && dia.DateNumber() > Dia12Ago2014.DateNumber())
        where += " and upper(coalesce(COL.BDSEGDESCOL, 'FALSE')) = 'TRUE'";
    // Selects the period. Corrections use the listed month, the daily run of 12/08/2014 takes
    // 01/08 to 12/08, and other daily runs take the exact day. The monthly run also accepts a
    // termination in the month, so someone who entered years ago still appears when dismissed.
    if (Acerto())
        where += " and ACCAGED.BDCOMPACCAGED = " + S(ref);
    else if (Diario())
        where += dia.DateNumber() == Dia12Ago2014.DateNumber()
                     ? " and " + entrada + " between " + D(ini) + " and " + D(Dia12Ago2014)
                     : " and " + entrada + " = " + D(dia);
    else
        where += " and (" + entrada + " between " + D(ini) + " and " + D(fim) +
                 " or exists (select 1 from QRH_EMP_TRESCISAO RS where RS.BDCODEMP = COL.BDCODEMP and RS.BDCODCOL = "
                 "COL.BDCODCOL and RS.BDDATARESCISAO between " +
                 D(ini) + " and " + D(fim) + "))";
    // Companies picked by the user are taken whatever their BDSITEMP; only a run without a
    // selection is limited to those where it is FALSE or null.
    if (const std::string f = FiltroEmpresa("COL.BDCODEMP"); !f.empty())
        where += " and " + f;
    else
        where += " and COALESCE(EMPR.BDSITEMP, 'FALSE') = 'FALSE'";
    // The ordinals stand for company and employee, so those two must remain the first columns
    // selected. They stay valid in the daily form too, as its "select *" keeps the column order.
    const std::string ordem = " order by 1, 2";
    if (!Diario())
        return sql + where + ordem;
    sql += where;
    // The computed first export date can be filtered only from outside, hence the wrapping select.
    // An earlier entry of the month passes if the company has no daily log yet or its first is
    // this very day; an entry on the day itself always passes. For a run on 12/08/2014, a company
    // first logged on 05/08 keeps its entries of 12/08 but not one of 03/08.
    if (Diario())
        sql = "select * from (" + sql +
              ") where (((bdDataPrimeiraExportacao is null) or (bdDataPrimeiraExportacao = " + D(dia) +
              ")) and (BDDATAADMCOL between " + D(ini) + " and " + D(dia) + ")) or (BDDATAADMCOL = " + D(dia) + ")" +
              ordem;
    return sql;
}

// Values from the reference view take precedence over those of TEMPRESAS. BDTIPOIDENT depends on
// the length of the formatted number: a CNPJ has 18 characters and gives 1, while anything of 15
// or fewer gives 2. prSoAtivas has an effect only when no company is selected.
std::string TExportacaoCagedDBMGR::SqlEmpresas(bool prComNome, bool prSoAtivas) const {
    std::string sql = std::string("select EMP.BDCODEMP, ") + (prComNome ? "EMP.BDNOMEMP, " : "") +
                      "coalesce(EMPR.BDNOMREDUZEMP, EMP.BDNOMFANTASIA, EMP.BDNOMEMP) BDNOMREDUZEMP, EMPR.BDLOGREMP, "
                      "EMPR.BDENDEMP, EMPR.BDNUMEMP, EMP.BDCOMPLEMP, EMPR.BDCEPEMP, EMPR.BDBAIEMP, EMPR.BDCODCNAE, "
                      "EMPR.BDDDDEMP, EMPR.BDFONEEMP, EMP.BDEMAILEMP, case when char_length(trim(coalesce(EMPR."
                      "BDCNPJEMP, EMP.BDCNPJEMP))) > 15 then 1 else 2 end BDTIPOIDENT, coalesce(EMPR.BDCNPJEMP, "
                      "EMP.BDCNPJEMP) BDCNPJEMP, EMP.BDDATAINIATIVEMP, EMP.BDDATAFIMATIVEMP, CID.BDSIGLAUF, "
                      "ENQ.BDCODENQFED, coalesce(EMPR.BDSITEMP, 'FALSE') BDSITEMP, EMP.BDEXPINIESOCIAL from TEMPRESAS "
                      "EMP left outer join VW_TEMPRESAS_REF EMPR on (EMPR.BDCODEMP = EMP.BDCODEMP) left outer join "
                      "TCIDADE CID on (CID.BDCODCID = EMPR.BDCODCID) left outer join VW_TENQFED ENQ on (ENQ.BDCODEMP = "
                      "EMP.BDCODEMP)";
    if (const std::string f = FiltroEmpresa("EMP.BDCODEMP"); !f.empty())
        sql += " where " + f;
    else if (prSoAtivas)
        sql += " where COALESCE(EMPR.BDSITEMP, 'FALSE') = 'FALSE'";
    return sql + " order by EMP.BDCODEMP";
}

// Loads in stages: the movement rows and, if asked for, the companies without movement decide the
// answer, and the remaining data sets are read only when it is true. After a false result they
// still hold whatever they had before, so the caller must not go on to use them. The index fields
// set here are the keys for later lookups.
bool TExportacaoCagedDBMGR::TemInformacoes() {
    const int ref = RefMes();
    const TDateTime ini = PrimeiroDiaMes(ref), fim = UltimoDiaMes(ref);
    const std::string cond = CondMovimento("X");
    // Its text starts with " and ", so it may only follow a where that already has a condition.
    // That is why some statements below carry "where 1 = 1".
    const auto filtro = [&](const std::string &c) {
        const std::string f = FiltroEmpresa(c);
        return f.empty() ? std::string() : " and " + f;
    };

    // 1. The movement rows.
    const std::string sql = SqlColaboradores();
    SalvaTextoArquivoProjeto("ExportacaoCaged_Col.sql", sql);
    FDAOColCon->SetCompentencia(ref);
    FDAOColCon->CommandText(sql);

    // 2. The employees already declared in a daily file of the month.
    if (!Diario()) {
        // For 201408 this matches keys such as '20140805', whose first six characters are the
        // month. A daily run empties the set instead, so that rows from an earlier load cannot be
        // taken for this run's.
        FDaoColExportadosDiarios->SetCompentencia(ref);
        FDaoColExportadosDiarios->CommandText(
            "select distinct COL.BDCODEMP, COL.BDCODCOL from qrh_emp_texpcaged COL where char_length("
            "COL.bdcompexpcaged) = 8 and substring(COL.bdcompexpcaged from 1 for 6) = '" +
            std::to_string(ref) + "'" + filtro("COL.BDCODEMP") + " order by 1, 2");
        FDaoColExportadosDiarios->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    } else
        FDaoColExportadosDiarios->EsvaziaLinhas();

    // 3. Establishments without movement.
    bool resposta;
    // Remembered because the companies are then already loaded and must not be replaced in stage
    // 4. The option has no effect on a correction, which declares only listed movements.
    const bool empresasCarregadas = Marcado(FCKSemMovimento) && !Acerto();
    if (empresasCarregadas) {
        FDAOEmp->SetCompentencia(ref);
        FDAOEmp->CommandText(SqlEmpresas(true, true));
        // Either source is enough: companies without movement make the run worthwhile even if no
        // employee row was found.
        resposta = !FDAOEmp->IsEmpty() || !FDAOColCon->IsEmpty();
    } else
        resposta = !FDAOColCon->IsEmpty();

    // 4. The data sets of the run.
    if (resposta) {
        // The condition was built for alias X, so this statement and the others that use it must
        // name their main table X.
        FDAOCOLCalc->SetCompentencia(ref);
        FDAOCOLCalc->CommandText("select X.BDCODEMP, X.BDCODCOL, X.BDHORASSEMANAISCOL, X.BDHORASMENSAISCOL from "
                                 "VW_QRHF_EMP_TCOL_CALC X where " +
                                 cond + filtro("X.BDCODEMP") + " order by 1, 2");
        FDAOCOLCalc->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        FDAOVerbas->Select_Caged(FiltroEmpresa("BDCODEMP"), "", ref);
        FDAOVerbas->SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCLAVER");
        FDAOSalario->SetCompentencia(ref);
        FDAOSalario->CommandText("select X.BDCODEMP, X.BDCODCOL, X.BDSALBASECOL from VW_QRH_EMP_TCOLCON_CALCDIA X "
                                 "where " +
                                 cond + filtro("X.BDCODEMP") + " order by 1, 2");
        FDAOSalario->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        const std::string resc = "select X.BDCODEMP, X.BDCODCOL, X.BDDATARESCISAO, coalesce(PRESC.BDCODMCAG, 0) "
                                 "BDCODMCAG, coalesce(PRESC.BDTIPOMOV, 0) BDTIPOMOV from QRH_EMP_TRESCISAO X left "
                                 "outer join QRH_BASE_TPREPRESC PRESC on (PRESC.BDCODPRES = X.BDCODPRES) where ";
        FDAORescisao->SetCompentencia(ref);
        // A daily run carries no terminations. "first 0" still runs a valid statement, giving an
        // empty set with the usual columns, so later lookups find nothing instead of failing. A
        // correction selects by the listed employees and a monthly run by the termination date.
        if (Diario())
            FDAORescisao->CommandText("select first 0 X.BDCODEMP, X.BDCODCOL, X.BDDATARESCISAO, 0 BDCODMCAG, 0 "
                                      "BDTIPOMOV from QRH_EMP_TRESCISAO X");
        else
            FDAORescisao->CommandText(resc +
                                      (Acerto() ? cond : "X.BDDATARESCISAO between " + D(ini) + " and " + D(fim)) +
                                      filtro("X.BDCODEMP") + " order by 1, 2");
        FDAORescisao->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        // The destination columns are renamed to BDCODEMP and BDCODCOL, so that transfers are
        // looked up with the same key as the other sets: the employee at the company that received
        // them.
        const std::string trans =
            "select X.BDCODEMPDEST BDCODEMP, X.BDCODCOLDEST BDCODCOL, X.BDDATATRF, coalesce(PTRANS.BDCODMCAGENT, 0) "
            "BDCODMCAGENT from QRH_EMP_TTRANSCOL X left outer join QRH_BASE_TPREPRESC PTRANS on (PTRANS.BDCODPRES = "
            "X.BDCODPTRAN) where ";
        FDAOTransferencia->SetCompentencia(ref);
        // As with terminations, a daily run gets an empty set with the right columns. The
        // correction condition is written out here because CondMovimento expects columns named
        // BDCODEMP and BDCODCOL, while this table has the DEST ones.
        if (Diario())
            FDAOTransferencia->CommandText(
                "select first 0 X.BDCODEMPDEST BDCODEMP, X.BDCODCOLDEST BDCODCOL, X.BDDATATRF, 0 BDCODMCAGENT from "
                "QRH_EMP_TTRANSCOL X");
        else
            FDAOTransferencia->CommandText(
                trans +
                (Acerto() ? "exists (select 1 from QRH_EMP_TACERTOCAGED AC where AC.BDCODEMP = X.BDCODEMPDEST and "
                            "AC.BDCODCOL = X.BDCODCOLDEST and AC.BDCOMPACCAGED = " +
                                std::to_string(ref) + ")"
                          : "X.BDDATATRF between " + D(ini) + " and " + D(fim)) +
                filtro("X.BDCODEMPDEST") + " order by 1, 2, 3");
        FDAOTransferencia->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        FDAOUF->CommandText("select BDCODUF, BDSIGLAUF from TUF");
        FDAOUF->SetIndexFieldNames("BDCODUF");
        FDAOCBO->SetCompentencia(ref);
        // The inner joins and the null test leave out employees whose function has no occupation
        // code, so a lookup here can fail for an employee present in the movement rows.
        FDAOCBO->CommandText("select X.BDCODEMP, X.BDCODCOL, X.BDCODPLAFUC, X.BDCODTFUC, coalesce(CBO.BDCODCBO, "
                             "FUC.BDCODCBO) BDCODCBO, coalesce(C.BDREGJORTRAB, 1) BDREGJORTRAB, "
                             "coalesce(C.BDREGIMEPARCIALCOL, 'FALSE') BDREGIMEPARCIALCOL from VW_QRH_EMP_TCOL_VINCDIA "
                             "X join QRH_EMP_TCOLCON C on (C.BDCODEMP = X.BDCODEMP and C.BDCODCOL = X.BDCODCOL) join "
                             "QRH_FUNCOES_TFUC FUC on (FUC.BDCODPLAFUC = X.BDCODPLAFUC and FUC.BDCODTFUC = "
                             "X.BDCODTFUC) left outer join QRH_BASE_TCBO CBO on (CBO.BDCODCBO = FUC.BDCODCBO) where "
                             "FUC.BDCODCBO is not null and " +
                             cond + filtro("X.BDCODEMP") + " order by 1, 2");
        FDAOCBO->SetIndexFieldNames("BDCODEMP;BDCODCOL");
        // Both arguments are the first day of the month, so BDTOTCOL is the head count at its
        // start, before the month's later movements. Companies with nobody on the books get no
        // row.
        FDAOTotCol->CommandText("select X.BDCODEMP, count(*) BDTOTCOL from " + std::string(SomenteAtivos) + "(" +
                                D(ini) + ", " + D(ini) + ") X where 1 = 1" + filtro("X.BDCODEMP") +
                                " group by X.BDCODEMP order by X.BDCODEMP");
        FDAOTotCol->SetIndexFieldNames("BDCODEMP");
        // Loaded without the active-only limit, unlike in stage 3, so a company that has movement
        // rows is not missed because of its BDSITEMP.
        if (!empresasCarregadas) {
            FDAOEmp->SetCompentencia(ref);
            FDAOEmp->CommandText(SqlEmpresas(false, false));
        }
        FDAOEmp->SetIndexFieldNames("BDCODEMP");
        FDAOEscritorio->SetCompentencia(ref);
        // Each company reaches its office through its accountant, BDCODCONTRH first and BDCODCONT
        // when that is null. All of these are inner joins, so a company without an accountant, or
        // whose accountant has no office, has no row here.
        FDAOEscritorio->CommandText(
            "select ESC.BDCODESC, ESC.BDNOMESC, ESC.BDCNPJESC, ESC.BDLOGRESC, ESC.BDENDESC, ESC.BDNUMESC, "
            "ESC.BDCOMPLESC, ESC.BDCEPESC, ESC.BDDDDESC, ESC.BDFONEESC, ESC.BDRAMALESC, CID.BDSIGLAUF, "
            "EMPR.BDCODEMP, CONT.BDCODCONT, CONT.BDNOMECONT, CONT.BDCPFCONT, CONT.BDEMAILCONT from tescritorio ESC "
            "join tcontador_padrao CONT on (CONT.BDCODESC = ESC.BDCODESC) join VW_TEMPRESAS_REF EMPR on "
            "(CONT.BDCODCONT = coalesce(EMPR.BDCODCONTRH, EMPR.BDCODCONT)) left outer join TCIDADE CID on "
            "(CID.BDCODCID = ESC.BDCODCID) where 1 = 1" +
            filtro("EMPR.BDCODEMP") + " order by EMPR.BDCODEMP");
        // Reported only when no company at all has an office. The result of the method stays true.
        if (FDAOEscritorio->IsEmpty() && FInconsistencias_JOV)
            FInconsistencias_JOV->Add_Erro("Escritório não cadastrado, ou não informado na empresa.");
        // The month before the reference, going back over the year end: 201408 gives 201407, and
        // 201401 gives (2014 - 1) * 100 + 12 = 201312. The absences are then read from the first
        // day of that month to the last day of the reference month.
        const int anterior = ref % 100 == 1 ? (ref / 100 - 1) * 100 + 12 : ref - 1;
        FDAOFaltas->SelectFalRef(FiltroEmpresa("BDCODEMP"), "", PrimeiroDiaMes(anterior), fim);
    }

    // 5. Domestic service is not declared.
    if (FCodEmp && FCodEmp->Selecao().size() == 1) {
        // Checked only when exactly one company is selected. The message is informative: it
        // neither stops the run nor changes the answer.
        TComponent dono;
        TEmpresasMGR *q = TEmpresasMGR::CreateMgr(&dono, false);
        q->CommandText(" select TEMP.BDCODFPAS  from VW_QRHF_BASE_TEMPGPS TEMP  inner join TEMPRESAS EMP on "
                       "(EMP.BDCODEMP = TEMP.BDCODEMP)  where TEMP.BDCODEMP in (" +
                       FCodEmp->GetSQLMultiSelectInteger() + ")");
        q->First();
        if (!q->Eof() && Trim(q->FN("BDCODFPAS").AsString()) == "868" && FInconsistencias_JOV)
            FInconsistencias_JOV->Add_Informativo("Empresa com FPAS 868 - Serviços domésticos não deve ser declarada.");
    }
    return resposta;
}

} // namespace folha
