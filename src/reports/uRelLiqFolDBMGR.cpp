#include "reports/uRelLiqFolDBMGR.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uSalvaTexto.h"
#include "platform/ombrel/uFiltroColaboradores.h"

namespace folha {

namespace {

using T = TTipoComboCalc;

std::string S(int n) { return std::to_string(n); }

//! A host condition on one code column, checked and written on the alias ("" when there is none).
std::string Cond(const std::string &prCondicao, const std::string &prColuna, const std::string &prAlias) {
    return CondicaoCodigos(Trim(prCondicao), prColuna, prAlias);
}

//! The same as a quoted procedure argument, or null.
std::string ArgProc(const std::string &prCondicao, const std::string &prColuna) {
    const std::string c = Cond(prCondicao, prColuna, "COLCON");
    return c.empty() ? "null" : QuotedStr(c);
}

//! Appends a condition: " where " before the first, " and " between.
void AddWhere(std::string &prWhere, const std::string &prCondicao) {
    if (prCondicao.empty())
        return;
    prWhere += (prWhere.empty() ? " where " : " and ") + prCondicao;
}

//! A date text given as YYYYMMDD or YYYY-MM-DD, as a quoted SQL date ('YYYY-MM-DD'); refused otherwise.
std::string DataSql(const std::string &prData) {
    std::string d;
    for (char c : prData)
        if (c != '-')
            d += c;
    if (d.size() != 8 || d.find_first_not_of("0123456789") != std::string::npos)
        throw EDadosInvalidos("Data inválida: \"" + prData + "\" (use AAAA-MM-DD)");
    const int ano = std::stoi(d.substr(0, 4)), mes = std::stoi(d.substr(4, 2)), dia = std::stoi(d.substr(6, 2));
    if (mes < 1 || mes > 12 || dia < 1 || dia > DaysInMonth(ano, mes))
        throw EDadosInvalidos("Data inválida: \"" + prData + "\"");
    return "'" + d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2) + "'";
}

//! The head-office order of the listing (grouped branches, unified or not, or by company).
std::string OrdemMatriz(bool prAgrupaFiliais, bool prUnificarFiliais) {
    if (!prAgrupaFiliais)
        return "BDCODEMP";
    return prUnificarFiliais ? "BDCODMATRIZ " : "BDCODMATRIZ , BDCNPJEMP, BDCODEMP";
}

//! The same with the head-office column of the company register (alias EMPCAD, column BDCODMATRIZ).
std::string CondEmpresasMatriz(const std::string &prEmpresas, const std::string &prAlias, bool prAgrupaFiliais) {
    const std::string c = Cond(prEmpresas, "BDCODEMP", prAlias);
    if (c.empty() || !prAgrupaFiliais)
        return c;
    std::string m = Cond(prEmpresas, "BDCODEMP", "EMPCAD");
    for (size_t p = m.find("EMPCAD.BDCODEMP"); p != std::string::npos; p = m.find("EMPCAD.BDCODEMP", p))
        m.replace(p, 15, "EMPCAD.BDCODMATRIZ");
    return " ( (" + c + " ) or ( " + m + ") ) ";
}

//! The cost-centre name of a taker break: the cost centre's own name, else the account's, and the
//! company when the row has none.
std::string CaseNomeTomador(const std::string &a) {
    return "case when " + a + ".bdcodtpcc is null then " + QuotedStr("Sem centro de custo (Empresa)") +
           " when (custom.bdnometom is null) or (custom.bdnometom = " + QuotedStr("") +
           ") then tpcc.bdnomcta else custom.bdnometom end BDNOMETOM ";
}

const char *const kSemCC = " 0 bdcodcentro, 0 bdcodtpcc, CAST(null as varchar(70)) BDNOMETOM ";

//! Head office and registration number of the company, from the company register (alias EMPCAD).
const char *const kMatriz = "COALESCE(EMPCAD.BDCODMATRIZ,EMPCAD.BDCODEMP) BDCODMATRIZ, EMPCAD.BDCNPJEMP, ";
const char *const kJoinMatriz = " left outer join TEMPRESAS EMPCAD on (EMPCAD.BDCODEMP = t.BDCODEMP) ";

} // namespace

std::string GetJoinFiltroColaboradores(TSituacaoFuncionario prSituacao, TDateTime prInicio, TDateTime prFim,
                                       const std::string &prApelidoFiltro, const std::string &prApelidoLinha,
                                       const std::string &prEmpresas) {
    if (prSituacao == TSituacaoFuncionario::tcTodosFuncionarios)
        return "";
    const std::string a = prApelidoFiltro, l = prApelidoLinha;
    return " join (" + GetFiltroFromColaboradores(prSituacao, prInicio, prFim, Cond(prEmpresas, "BDCODEMP", "")) +
           ") " + a + " on (" + a + ".BDCODEMP = " + l + ".BDCODEMP and " + a + ".BDCODCOL = " + l + ".BDCODCOL) ";
}

TRelLiqFolMgr *TRelLiqFolMgr::CreateMgr(TComponent *prOwner) {
    auto *mgr = new TRelLiqFolMgr(prOwner, "dmFolhaEmpresaConsulta", "tbRelLiqFol", "QRHF_EMP_TFOLHANORMAL",
                                  TDataBaseType::dtFireBird, TPostType::tpTable, "");
    mgr->Inicializa();
    return mgr;
}

bool TRelLiqFolMgr::Inicializa() {
    TFolhaNormal::Inicializa();
    return true;
}

std::string TRelLiqFolMgr::fCidUfEmp(bool prAgrupaFiliais) {
    return prAgrupaFiliais ? " cidemp.BDNOMCID bdnomcidemp , ufemp.BDSIGLAUF bdsiglaufemp, "
                           : " '' BDNOMCID , '' BDSIGLAUF, ";
}

std::string TRelLiqFolMgr::fJoinCidUfEmp(bool prAgrupaFiliais) {
    return prAgrupaFiliais ? " left outer join TCIDADE cidemp on cidemp.BDCODCID = EMP.BDCODCID left outer join TUF "
                             "ufemp  ON ufemp.BDCODUF = cidemp.BDCODUF "
                           : "  ";
}

// --- vacation receipts ----------------------------------------------------------------------------------

bool TRelLiqFolMgr::GetSqlLiquidoFerias(TComponent * /*prOwner*/, TTipoComboOrdenacao prOrdemImpressao,
                                        const std::string &prEmpresas, const std::string &prColaboradores,
                                        TTipoComboCalc /*prTipoFolha*/, const std::string &prDataInicial,
                                        const std::string &prDataFinal, const std::string &prBanco, bool prQuebraBanco,
                                        bool prCCBranco, bool prSomenteAutonomos, bool prQuebraTPCC,
                                        const std::string &prCODTPCC, bool prAgrupaFiliais, bool prUnificarFiliais) {
    if (prSomenteAutonomos)
        return false;
    const std::string ini = DataSql(prDataInicial), fim = DataSql(prDataFinal);
    // The bank data of the worker come from the worker's payment account (alias col keeps the register). The
    // receipt's net with the 13th-salary advance counts when it was stored; a receipt that never had it keeps
    // the column's default 0 there, and then its own net counts.
    std::string sql = std::string("select ") + kMatriz + " t.bdcodemp,  emp.bdnomemp, " + fCidUfEmp(prAgrupaFiliais) +
                      " t.BDCODCOL, col.bdnomcol, col.bdcpfcol, COLCON_BANCO.bdcodban, CadBan.bdnomban, "
                      "COLCON_BANCO.bdcodag, ban.bdcodagban, ban.bdcodagbandv, COLCON_BANCO.BDCTADEPCOL, "
                      "COLCON_BANCO.BDDIGCTADEPCOL, COLCON_BANCO.BDTIPOCTACOL, col.bddataadmcol, colfunc.BDDESCTFUC, "
                      " upper(col.bdnomcol) BDNOMCOLORDER, t.bdsalbasefe SALBASE ,   "
                      "Coalesce(nullif(t.bdliquidoA13, 0),t.bdliquido) LIQ , t.bddatapagfe, "
                      "0 BDCODTCA, ";
    if (prQuebraTPCC)
        sql += " TH.BDCODCENTRO, TH.BDCODTPCC, " + CaseNomeTomador("TH") + ", ";
    else
        sql += std::string(kSemCC) + ", ";
    sql += " cast(null as integer) BDCODCONTTI, cast(null as date) BDDATAINISERVTI"
           ", cast(null as date) BDDATAFIMSERVTI, T.BDDATAPAGFE BDDATAPGTO , RESC.BDDATARESCISAO ";
    const std::string empProc = prAgrupaFiliais ? "" : Cond(prEmpresas, "BDCODEMP", "");
    sql += " from QRH_SP_SOMA_FERIAS_RECIBO(" + QuotedStr(empProc) + ", " +
           QuotedStr(Cond(prColaboradores, "BDCODCOL", "")) + ", null, null, " + ini + ", " + fim + ") T ";
    sql += " left outer join VW_COLABORADORES_REF_ATUAL col on (col.BDCODEMP = T.BDCODEMP and col.BDCODCOL = "
           "T.BDCODCOL) "
           " left outer join VW_QRH_EMP_TCOL_VINCDIA coldia on (coldia.BDCODEMP = T.BDCODEMP and coldia.BDCODCOL = "
           "T.BDCODCOL) "
           " left outer join VW_QRHF_EMP_TCOLCON_BANCO_REF COLCON_BANCO on (COLCON_BANCO.BDCODEMP = T.BDCODEMP and "
           "COLCON_BANCO.BDCODCOL = T.BDCODCOL) "
           " left outer join TBANCOS_AG BAN on (BAN.BDCODBAN = COLCON_BANCO.BDCODBAN and BAN.BDCODAG = "
           "COLCON_BANCO.BDCODAG) "
           " left outer join tBancos CadBan on (CadBan.BDCODBAN = COLCON_BANCO.BDCODBAN) "
           " left outer join VW_TEMPRESAS_REF emp on (emp.BDCODEMP = t.BDCODEMP) " +
           std::string(kJoinMatriz) +
           " left outer join QRH_FUNCOES_TFUC colfunc on (colfunc.BDCODPLAFUC = coldia.BDCODPLAFUC and "
           "colfunc.BDCODTFUC = coldia.BDCODTFUC) "
           " left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = T.BDCODEMP and RESC.BDCODCOL = T.BDCODCOL) "
           " left outer join QRHF_EMP_TPREPFN TH on (TH.BDCODEMP = T.BDCODEMP and TH.BDCODCOL = T.BDCODCOL and "
           "TH.BDORDEM = T.BDORDEM and TH.BDREFENTRADA = (select max(P.BDREFENTRADA) from QRHF_EMP_TPREPFN P "
           "where P.BDCODEMP = T.BDCODEMP and P.BDCODCOL = T.BDCODCOL and P.BDREFENTRADA <= T.BDREFFERIAS)) "
           " left outer join QRH_BASE_TCUSTOM CUSTOM on (CUSTOM.BDCODCENTRO = TH.BDCODCENTRO and CUSTOM.BDCODTPCC = "
           "TH.BDCODTPCC) "
           " left outer join CENTROS_TPCC TPCC on (TPCC.BDCODCENTRO = TH.BDCODCENTRO and TPCC.BDCODTPCC = "
           "TH.BDCODTPCC) " +
           fJoinCidUfEmp(prAgrupaFiliais);

    std::string where;
    if (!prCCBranco)
        AddWhere(where, "(COLCON_BANCO.BDCODBAN is not null) ");
    if (const std::string b = Cond(prBanco, "BDCODBAN", "COLCON_BANCO"); !b.empty())
        AddWhere(where, "(" + b + ") ");
    AddWhere(where, CondEmpresasMatriz(prEmpresas, "T", prAgrupaFiliais));
    AddWhere(where, Cond(prColaboradores, "BDCODCOL", "T"));
    AddWhere(where, Cond(prCODTPCC, "BDCODTPCC", "TH"));
    AddWhere(where, "t.bddatapagfe between " + ini + " and " + fim);

    std::string ordem = OrdemMatriz(prAgrupaFiliais, prUnificarFiliais);
    if (prQuebraBanco)
        ordem += ", BDCODBAN";
    if (prQuebraTPCC)
        ordem += ", BDCODTPCC";
    ordem += prOrdemImpressao == TTipoComboOrdenacao::coAlfabetica ? ", BDNOMCOLORDER, BDCODCOL " : ", BDCODCOL ";
    ordem += ", BDCODCONTTI ";
    FUltimoSql = sql + " " + where + "  order by " + ordem;
    SalvaTextoArquivoProjeto("LiqFerias.sql", FUltimoSql);
    CommandText(FUltimoSql);
    First();
    return !Eof();
}

// --- the other payroll kinds ----------------------------------------------------------------------------

std::string TRelLiqFolMgr::GetUnionAutonomoLiqFolha(const std::string &prEmpresas, const std::string &prAutonomos,
                                                    int prRefIni, int prRefFim, const std::string & /*prSituacao*/,
                                                    const std::string &prAgrupaTomador, const std::string &prTomadores,
                                                    const std::string & /*prCodSind*/,
                                                    const std::string & /*prCodClasse*/,
                                                    const std::string & /*prCodFuc*/, const std::string & /*prCodBan*/,
                                                    bool prTerUnion, TTipoComboCalc /*prTipoFolha*/,
                                                    const std::string &prDataPgto, bool prAgrupaFiliais) {
    std::string r = prTerUnion ? " union " : "";
    const std::string origemTom = prAgrupaTomador == "2" ? "T." : "0 ";
    const std::string aut = Cond(prAutonomos, "BDCODTER", "COLCON");
    const std::string argAut = aut.empty() ? "null" : QuotedStr(aut);
    std::string cond = " WHERE BDTIPOCODVER in (0,1) ";
    if (!Trim(prDataPgto).empty())
        cond += " and  BDDATAPGTO = " + DataSql(prDataPgto);
    r += " select 1 bdordenado, COALESCE(EMPCAD.BDCODMATRIZ,EMPCAD.BDCODEMP) BDCODMATRIZ, EMPCAD.BDCNPJEMP, "
         " T.BDCODEMP, EMP.BDNOMEMP, " +
         fCidUfEmp(prAgrupaFiliais) +
         " T.BDCODCOL, coalesce(TERCr.bdnomter, TERC.BDNOMTER) BDNOMCOL, case when char_length(RH.BDCPFMEITER) = 14 "
         "then RH.BDCPFMEITER "
         "else coalesce(TERC.BDCGCTER, TERC.BDCPFTER) end BDCPFCOL, TERC_BANCO.BDCODBAN, "
         " CADBAN.BDNOMBAN, upper(coalesce(TERCR.bdnomter, TERC.BDNOMTER)) BDNOMCOLORDER, TERC_BANCO.BDCODAG, "
         "BAN.BDCODAGBAN, "
         "BAN.BDCODAGBANDV, "
         " TERC_BANCO.BDCTADEPCOL, TERC_BANCO.BDDIGCTADEPCOL, cast(null as integer) BDTIPOCTACOL, cast(null as DATE) "
         "BDDATAADMCOL, "
         " case when CBO.BDDESCCBOTSIN is null then cbo2.bddesccbo else CBO.BDDESCCBOTSIN end BDDESCTFUC, "
         "T.BDREFFN BDREF, T.SALBASE, T.LIQ, 0 BDCODTCA, "
         " cast(null as varchar(50)) BDDESCTCA, cast(null as integer) BDCODCONTTI, cast(null as date) "
         "BDDATAINISERVTI, cast(null as date) BDDATAFIMSERVTI, T.BDDATAPGTO, " +
         origemTom + "BDCODCENTRO, " + origemTom +
         "BDCODTPCC, cast(T.BDDESCCC as varchar(70)) BDNOMETOM, "
         " VINCTER.BDCODCBOTSIN, VINCTER.BDCODCLA, AUXFUNC.BDCODTFUC, T.BDREFFN, cast(null as DATE) BDDATARESCISAO ";
    r += " from (select BDCODEMP, BDCODCOL, BDREFFN, BDSALBASE SALBASE, BDCODCENTRO, BDCODTPCC, BDDESCCC, "
         "(sum(BDPROVENTO)-sum(BDDESCONTO)) LIQ, BDDATAPGTO from QRHF_SP_VERBAS_AUT_LIQUIDO(" +
         prEmpresas + ", " + argAut + ", " + S(prRefIni) + ", " + S(prRefFim) + ", " +
         (prAgrupaTomador.empty() ? "1" : prAgrupaTomador) + ", " + prTomadores + (prAgrupaFiliais ? ", 1" : ", 0") +
         ") " + cond +
         " group by BDCODEMP, BDCODCOL, BDREFFN, BDSALBASE, BDCODCENTRO, BDCODTPCC, BDDESCCC, BDDATAPGTO) T ";
    std::string empFunc;
    if (prEmpresas != "null" && !Trim(prEmpresas).empty()) {
        // The quoted argument without its quotes, on the function plan's companies.
        std::string c = prEmpresas.substr(1, prEmpresas.size() - 2);
        for (size_t p = c.find("COLCON.BDCODEMP"); p != std::string::npos; p = c.find("COLCON.BDCODEMP", p))
            c.replace(p, 15, "F2.BDCODEMP");
        empFunc = " and " + c;
    }
    r += " join TTERCEIRO TERC on (TERC.BDCODTER = T.BDCODCOL) "
         " left outer join (select REF.BDCODTER, REF.BDNOMETER BDNOMTER, MAX(REF.BDREFEMP) BDREFEMP from "
         "TTERCEIRO_REF REF where (REF.BDREFEMP = (select max(BDREFEMP) FROM TTERCEIRO_REF where BDCODTER = "
         "REF.BDCODTER)) group by REF.BDCODTER, REF.BDNOMETER) TERCR on (TERCR.BDCODTER = T.BDCODCOL) "
         " left outer join TTERCEIRO_RH RH on (RH.BDCODTER = T.BDCODCOL) "
         " left outer join VW_QRHF_BASE_TTERC_BANCO TERC_BANCO on (TERC_BANCO.bdcodcol = T.BDCODCOL) "
         " left outer join TBANCOS_AG BAN on (BAN.BDCODBAN = TERC_BANCO.BDCODBAN and BAN.BDCODAG = "
         "TERC_BANCO.BDCODAG) "
         " left outer join TBANCOS CADBAN on (CADBAN.BDCODBAN = TERC_BANCO.BDCODBAN) "
         " left outer join VW_QRH_BASE_TTERC_VINC VINCTER on (VINCTER.BDCODEMP = T.BDCODEMP and VINCTER.BDCODTER = "
         "T.BDCODCOL) "
         " left outer join(select first 1 F2.BDCODEMP, F.BDCODTFUC, F.BDCODCBO "
         " from QRH_FUNCOES_TFUC F "
         " left outer join VW_QRHF_BASE_TEMPVINC F2 on (F2.BDCODPQUA = F.BDCODPLAFUC)"
         " where F2.BDCODPQUA is not null" +
         empFunc +
         ") AUXFUNC on (AUXFUNC.BDCODEMP = T.BDCODEMP and AUXFUNC.BDCODCBO = VINCTER.BDCODCBO) "
         " left outer join qrh_base_tcbo cbo2 on (cbo2.BDCODCBO = VINCTER.BDCODCBO) "
         " left outer join QRH_BASE_CBO_TSIN CBO on (CBO.BDCODCBO = VINCTER.BDCODCBO and CBO.BDCODCBOTSIN = "
         "VINCTER.BDCODCBOTSIN) "
         " left outer join VW_TEMPRESAS_REF EMP on (EMP.BDCODEMP = T.BDCODEMP) "
         " left outer join TEMPRESAS EMPCAD on (EMPCAD.BDCODEMP = T.BDCODEMP) " +
         fJoinCidUfEmp(prAgrupaFiliais) + ")";
    return r;
}

bool TRelLiqFolMgr::GetSQlLiquidoFolha(
    TComponent * /*prOwner*/, TTipoComboOrdenacao prOrdemImpressao, const std::string &prEmpresas,
    const std::string &prColaboradores, const std::string &prAutonomos, TTipoComboCalc prTipoFolha, int prRef,
    const std::string & /*prDataFinal*/, const std::string &prBanco, bool prQuebraBanco, bool prCCBranco,
    bool prQuebraTPCC, TSituacaoFuncionario prTipoSitFun, const std::string &prCodSind, const std::string &prCodClasse,
    const std::string &prCodFuc, const std::string &prDataPgto, const std::string &prCODTCA,
    const std::string &prCODTPCC, bool prDeveIncluirColaboradores, bool prDeveIncluirAutonomos,
    const std::string &prRefPag, const std::string &prDataInicio, const std::string &prDataFim, bool prAgrupaFiliais,
    bool prUnificarFiliais) {
    const int tipo = static_cast<int>(prTipoFolha);
    if (prTipoFolha == T::ccComp13Salario)
        prQuebraTPCC = false; // the complement of the 13th salary is not split among takers
    const bool normalOuInt = prTipoFolha == T::ccFolhaNormal || prTipoFolha == T::ccFolhaIntermitente;

    // 2. order
    std::string ordem = OrdemMatriz(prAgrupaFiliais, prUnificarFiliais) + ",BDCODCENTRO, BDCODTPCC";
    if (prQuebraBanco)
        ordem += ", BDCODBAN";
    ordem += ", BDCODTCA ";
    if (prTipoFolha == T::ccFolhaNormal)
        ordem += ", BDORDENADO ";
    ordem += prOrdemImpressao == TTipoComboOrdenacao::coAlfabetica ? ", BDNOMCOLORDER, BDCODCOL " : ", BDCODCOL ";
    ordem += ", BDCODCONTTI ";
    const std::string orderBy = " order by " + ordem;

    // 3. base conditions
    std::string cond;
    if (!prCCBranco)
        AddWhere(cond, "(COLCON_BANCO.BDCODBAN is not null) ");
    if (const std::string b = Cond(prBanco, "BDCODBAN", "COLCON_BANCO"); !b.empty())
        AddWhere(cond, "(" + b + ") ");
    if (!Trim(prCODTPCC).empty() && prTipoFolha != T::ccFolhaNormal && prTipoFolha != T::ccComp13Salario &&
        prTipoFolha != T::ccFolhaComplementar)
        AddWhere(cond, Cond(prCODTPCC, "BDCODTPCC", prTipoFolha == T::ccFolhaIntermitente ? "T" : "TH") + " ");

    const bool temSind = !Trim(prCodSind).empty(), temClasse = !Trim(prCodClasse).empty();
    const std::string GetFiltrosSql =
        std::string(temClasse ? " left outer join VW_QRH_EMP_TCOLCON_VINC colvinc on (T.BDCODEMP = colvinc.BDCODEMP "
                                "and T.BDCODCOL = colvinc.BDCODCOL) "
                              : "") +
        (temSind ? "   left outer join VW_QRH_EMP_TCOL_VINC col_vinc on (T.BDCODEMP = col_vinc.bdcodemp and "
                   "T.BDCODCOL = col_vinc.bdcodcol) "
                 : "");
    const bool comCC = prQuebraTPCC || !Trim(prCODTPCC).empty();
    auto GetCamposCC = [&](const std::string &a) {
        return prQuebraTPCC ? ", " + a + ".bdcodcentro, " + a + ".bdcodtpcc, " + CaseNomeTomador(a)
                            : std::string(",") + kSemCC;
    };
    auto GetJoinCC = [&](const std::string &a) -> std::string {
        if (!comCC)
            return "";
        // The employee's allocation in force in the month (its first order when it has several).
        const std::string vigente = "(select max(P.bdrefentrada) from qrhf_emp_tprepfn P where P.bdcodemp = "
                                    "t.bdcodemp and P.bdcodcol = t.bdcodcol and P.bdrefentrada <= " +
                                    S(prRef) + ")";
        return " left outer join qrhf_emp_tprepfn " + a + " on (" + a + ".bdcodemp = t.bdcodemp and " + a +
               ".bdcodcol = t.bdcodcol and " + a + ".bdrefentrada = " + vigente + " and " + a +
               ".bdordem = (select min(O.bdordem) from qrhf_emp_tprepfn O where O.bdcodemp = t.bdcodemp and "
               "O.bdcodcol = t.bdcodcol and O.bdrefentrada = " +
               vigente + ")) " + " left outer join QRH_BASE_TCUSTOM custom on (custom.bdcodcentro = " + a +
               ".bdcodcentro and custom.bdcodtpcc = " + a + ".bdcodtpcc) " +
               " left outer join CENTROS_TPCC tpcc on (tpcc.bdcodcentro = " + a +
               ".bdcodcentro and tpcc.bdcodtpcc = " + a + ".bdcodtpcc) ";
    };
    auto addWhereCalc = [&](const std::string &prCampoRef) {
        AddWhere(cond, CondEmpresasMatriz(prEmpresas, "T", prAgrupaFiliais));
        AddWhere(cond, Cond(prColaboradores, "BDCODCOL", "T"));
        AddWhere(cond, Cond(prCodSind, "BDCODSINTRAB", "COL_VINC"));
        AddWhere(cond, Cond(prCodClasse, "BDCODCLA", "COLVINC"));
        AddWhere(cond, Cond(prCodFuc, "BDCODTFUC", "COLDIA"));
        AddWhere(cond, Cond(prCODTCA, "BDCODTCA", "t"));
        if (!Trim(prDataPgto).empty()) {
            if (prTipoFolha == T::ccAdSalario)
                AddWhere(cond, " T.BDDATAAD = " + DataSql(prDataPgto));
            else if (prTipoFolha == T::ccPLR)
                AddWhere(cond, "T.BDDATAPGTOFA between " + DataSql(prDataInicio.empty() ? prDataPgto : prDataInicio) +
                                   " and " + DataSql(prDataFim.empty() ? prDataPgto : prDataFim));
        }
        AddWhere(cond, prCampoRef + " = " + S(prRef));
    };
    const std::string empArg = ArgProc(prEmpresas, "BDCODEMP");
    const std::string tomArg = ArgProc(prCODTPCC, "BDCODTPCC");
    const std::string agrupa = prQuebraTPCC ? "2" : "1";
    const TDateTime inicioMes = TDateTime::EncodeDate(prRef / 100, prRef % 100, 1);
    const TDateTime fimMes = TDateTime::EncodeDate(prRef / 100, prRef % 100, DaysInMonth(prRef / 100, prRef % 100));
    const std::string joinSit =
        GetJoinFiltroColaboradores(prTipoSitFun, inicioMes, fimMes, "filtrosit", "t", prEmpresas);
    const std::string juncoesColaborador =
        " left outer join VW_QRH_EMP_TCOLCON_CAD colcad on (colcad.BDCODEMP = T.BDCODEMP and colcad.BDCODCOL = "
        "T.BDCODCOL) "
        " left outer join QRH_EMP_TCOLCON_DOC COLCON_DOC on (COLCON_DOC.BDCODEMP = T.BDCODEMP and COLCON_DOC.BDCODCOL "
        "= T.BDCODCOL) "
        " left outer join VW_QRHF_EMP_TCOLCON_BANCO_REF COLCON_BANCO on (COLCON_BANCO.BDCODEMP = T.BDCODEMP and "
        "COLCON_BANCO.BDCODCOL = T.BDCODCOL) "
        " left outer join VW_QRH_EMP_TCOL_VINCDIA coldia on (coldia.BDCODEMP = T.BDCODEMP and coldia.BDCODCOL = "
        "T.BDCODCOL) "
        " left outer join TBANCOS_AG BAN on (BAN.BDCODBAN = COLCON_BANCO.BDCODBAN and BAN.BDCODAG = "
        "COLCON_BANCO.BDCODAG) "
        " left outer join tBancos CadBan on (CadBan.BDCODBAN = COLCON_BANCO.BDCODBAN) "
        " left outer join vw_tempresas_ref emp on (emp.BDCODEMP = T.BDCODEMP) " +
        std::string(kJoinMatriz) +
        " left outer join QRH_FUNCOES_TFUC colfunc on (colfunc.BDCODPLAFUC = coldia.BDCODPLAFUC and "
        "colfunc.BDCODTFUC = coldia.BDCODTFUC) ";
    const std::string colunasColaborador =
        " t.BDCODCOL, colcad.bdnomcol, coalesce(COLCON_DOC.bdcpfcol, colcad.bdcpfcol) bdcpfcol, "
        "COLCON_BANCO.bdcodban, CadBan.bdnomban, ";
    const std::string colunasConta =
        " COLCON_BANCO.bdcodag, ban.bdcodagban, ban.bdcodagbandv, "
        "COLCON_BANCO.BDCTADEPCOL, COLCON_BANCO.BDDIGCTADEPCOL, COLCON_BANCO.BDTIPOCTACOL, "
        "colcad.bddataadmcol, colfunc.BDDESCTFUC, ";
    const std::string juncaoResc =
        " left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = T.BDCODEMP and RESC.BDCODCOL = T.BDCODCOL) ";

    std::string sql;
    if (normalOuInt) {
        if (prDeveIncluirColaboradores) {
            sql = "select 0 bdordenado, " + std::string(kMatriz) + " t.bdcodemp, emp.bdnomemp, " +
                  fCidUfEmp(prAgrupaFiliais) + colunasColaborador + " colcad.bdnomcolupper BDNOMCOLORDER, " +
                  colunasConta +
                  " t.bdreffn BDREF, t.BDSALBASEFN SALBASE, t.bdliquidofn liq, 0 BDCODTCA, CAST(null as VARCHAR(50)) "
                  "BDDESCTCA, t.BDCODCONTTI, cint.BDDATAINISERVTI, cint.BDDATAFIMSERVTI, T.BDDATAPGTO " +
                  GetCamposCC("t") + ", " + (temSind ? "COL_VINC.BDCODSINTRAB" : "cast(null as integer) BDCODSINTRAB") +
                  ", " + (temClasse ? "COLVINC.BDCODCLA" : "cast(null as integer) BDCODCLA") +
                  ", COLDIA.BDCODTFUC, T.BDREFFN " + ", RESC.BDDATARESCISAO ";
            sql += " from QRHF_SP_TFOLHA_NORMAL(" + empArg + "," + ArgProc(prColaboradores, "BDCODCOL") + "," +
                   S(prRef) + "," + S(prRef) + "," + agrupa + "," + tomArg + (prAgrupaFiliais ? " ,1" : " ,0") +
                   (prTipoFolha == T::ccFolhaIntermitente ? ", 1" : ", 0") + ") t ";
            sql += joinSit + juncoesColaborador +
                   " left outer join QRH_EMP_TINTERMITENTE cint on (cint.BDCODEMP = T.BDCODEMP and cint.BDCODCOL = "
                   "T.BDCODCOL and cint.BDCODCONTTI = T.BDCODCONTTI) " +
                   juncaoResc + fJoinCidUfEmp(prAgrupaFiliais);
            if (prQuebraTPCC)
                sql += " left outer join QRH_BASE_TCUSTOM custom on (custom.bdcodcentro = t.bdcodcentro and "
                       "custom.bdcodtpcc = t.bdcodtpcc) left outer join CENTROS_TPCC tpcc on (tpcc.bdcodcentro = "
                       "t.bdcodcentro and tpcc.bdcodtpcc = t.bdcodtpcc) ";
            sql += GetFiltrosSql;
            addWhereCalc("t.bdreffn");
            if (prTipoFolha == T::ccFolhaNormal)
                AddWhere(cond, " (cint.bddatapagti is null)");
            else if (!Trim(prDataPgto).empty())
                AddWhere(cond, "(T.bddatapgto=" + DataSql(prDataPgto) + " and  (cint.bddatapagti is not null))");
            else
                AddWhere(cond, " (cint.bddatapagti is not null)");
            sql += cond;
        }
        if (prDeveIncluirAutonomos) {
            sql = "select * from (" + sql +
                  GetUnionAutonomoLiqFolha(empArg, prAutonomos, prRef, prRef, joinSit, agrupa, tomArg, prCodSind,
                                           prCodClasse, prCodFuc, prBanco, prDeveIncluirColaboradores, prTipoFolha,
                                           prDataPgto, prAgrupaFiliais);
            // The bank conditions hold for the self-employed workers too: a listing for the bank leaves out
            // whoever has no account, or an account at another bank.
            std::string fora;
            if (!prCCBranco)
                AddWhere(fora, "(BDCODBAN is not null)");
            AddWhere(fora, Cond(prBanco, "BDCODBAN", ""));
            sql += fora;
        }
        if (sql.empty())
            throw EDadosInvalidos("A listagem de líquidos precisa de colaboradores ou de autônomos");
        sql += orderBy;
    } else {
        struct Fonte {
            const char *tabela, *ref, *salbase, *liq, *dataPgto, *extra;
        };
        Fonte f{};
        switch (prTipoFolha) {
        case T::ccAd13Salario:
            f = {"qrhf_emp_ta13sal", "t.bdrefa13",      "t.bdsalbasea13",
                 "t.bdvala13",       "T.BDDATAPGTOA13", " coalesce(t.BDCALCFERA13,'FALSE') = 'FALSE'"};
            break;
        case T::cc13Salario:
            f = {"qrhf_emp_t13sal", "t.bdref13", "t.bdsalbase13", "t.bdliquido", "T.BDDATAPGTO13", ""};
            break;
        case T::ccComp13Salario:
            f = {"qrhf_emp_tc13sal", "t.bdrefc13",      "t.bdsalbasec13",
                 "t.BDLIQUIDO",      "T.BDDATAPGTOC13", " coalesce(t.BDPAGOFNC13,'FALSE') = 'FALSE' "};
            break;
        case T::ccAdSalario:
            f = {"qrhf_emp_tadsal", "t.bdrefad", "t.bdsalbasead", "t.bdliquido", "T.BDDATAAD", ""};
            break;
        case T::ccPLR:
            f = {"qrhf_emp_tfolhaavulsa", "T.BDREF", "t.bdsalbasefa", "t.bdliquido", "T.BDDATAPGTOFA", ""};
            break;
        case T::ccFolhaComplementar:
            f = {"QRHF_EMP_TFOLHACOMP", "T.BDREFFN",     "T.BDSALBASEFC",
                 "T.BDLIQUIDO",         "T.BDDATAPAGFC", " coalesce(t.BDREFVINCFN,0) = 0 "};
            break;
        default:
            throw EDadosInvalidos("A listagem de líquidos não tem a folha de tipo " + S(tipo));
        }
        const bool avulsa = prTipoFolha == T::ccPLR, comp = prTipoFolha == T::ccFolhaComplementar;
        sql = "select " + std::string(kMatriz) + " t.bdcodemp, emp.bdnomemp, " + fCidUfEmp(prAgrupaFiliais) +
              colunasColaborador + colunasConta + f.ref + " BDREF, " + f.salbase + " SALBASE, " +
              "colcad.bdnomcolupper BDNOMCOLORDER, " + f.liq + " liq, " +
              (avulsa ? "t.BDCODTCA, TCA.BDDESCTCA" : "0 BDCODTCA, CAST(null as VARCHAR(50)) BDDESCTCA") +
              GetCamposCC("th") +
              ", cast(null as integer) BDCODCONTTI, cast(null as date) BDDATAINISERVTI, cast(null as date) "
              "BDDATAFIMSERVTI, " +
              f.dataPgto + " BDDATAPGTO, RESC.BDDATARESCISAO";
        // The complementary payrolls are read from their header table, which holds what the procedure
        // of the stored complementary payrolls gives, and the payment key of each.
        sql += std::string(" from ") + f.tabela + " t ";
        sql += " join QRH_EMP_TCOLCON col on (T.BDCODEMP = col.BDCODEMP and T.BDCODCOL = col.BDCODCOL) " + joinSit +
               juncoesColaborador + GetFiltrosSql;
        sql += GetJoinCC("th");
        if (avulsa)
            sql += " left outer join QRH_BASE_TTIPOCALCAVUL TCA on (TCA.BDCODTCA = t.BDCODTCA) ";
        sql += juncaoResc + fJoinCidUfEmp(prAgrupaFiliais);
        addWhereCalc(f.ref);
        AddWhere(cond, f.extra);
        if (comp && !Trim(prDataPgto).empty()) // the complementary payroll paid on that day
            AddWhere(cond, "T.BDREFFC = " + DataSql(prDataPgto).substr(1, 4) + DataSql(prDataPgto).substr(6, 2) +
                               DataSql(prDataPgto).substr(9, 2));
        sql += cond + orderBy;
    }
    FUltimoSql = sql;
    SalvaTextoArquivoProjeto("LiqFolha.sql", sql);
    int competencia = prRef;
    if ((prTipoFolha == T::ccFolhaComplementar || prTipoFolha == T::ccRescisaoComplementar) &&
        !Trim(prRefPag).empty()) {
        const int refPag = std::atoi(prRefPag.c_str());
        if (refPag >= 1)
            competencia = refPag;
    }
    SetCompentencia(competencia);
    CommandText(sql);
    First();
    return !IsEmpty();
}

} // namespace folha
