// The summary's statements of the 13th salary, its advance and its complement: the select list of the
// normal payroll's rows over the database's rows of the stored payroll of the kind (SP_QRHF_RESUMO_13SAL,
// SP_QRHF_RESUMO_AD13SAL, SP_QRHF_RESUMO_C13SAL), of vacation, of the salary advance and of the complementary,
// one-off and intermittent payrolls (SP_QRHF_RESUMO_OUTRAS_FOLHAS), so that the loading reads one layout.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

namespace uRelEspelhoResumoFolha13Sal {
//! The normal payroll's statement with its rows taken from another procedure of the same columns.
std::string SobreProcedimento(TRelEspelhoResumoFolhaMgr &b, const std::string &prProcedimento, bool prApenasColConTer,
                              bool prRoboEspelho, const std::string &prPeriodo = "", int prTipo = 0);
//! The rows of the self-employed services (1), of the complementary (7), one-off (8) or intermittent (15) payrolls, or
//! of the complementary payrolls of the intermittent convocations (16).
std::string OutrasFolhas(TRelEspelhoResumoFolhaMgr &b, int prTipo, bool prApenasColConTer, bool prRoboEspelho) {
    std::string sql =
        SobreProcedimento(b, "SP_QRHF_RESUMO_OUTRAS_FOLHAS", prApenasColConTer, prRoboEspelho, "", prTipo);
    // The complementary payroll's own columns, which its loading copies (none stored by this payroll).
    if ((prTipo == 7 || prTipo == 16) && !prApenasColConTer) {
        const size_t de = sql.find(" FROM SP_QRHF_RESUMO_OUTRAS_FOLHAS(");
        sql.insert(de, ", CAST(null as DATE) BDDTPGTOBRICONV, CAST(null as INTEGER) BDCODTIPOFC, "
                       "CAST(null as INTEGER) BDCODACCONV\n");
    }
    return sql;
}
} // namespace uRelEspelhoResumoFolha13Sal

std::string TRelEspelhoResumoFolhaMgr::GetSql13Sal(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_13SAL", prApenasColConTer,
                                                          prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlAd13Sal(bool prApenasColConTer, bool prRoboEspelho) {
    // Without employees asked for, the advance has no rows (the report of the contractors alone).
    if (FSemColaborador)
        return "select first 0 * from (" + GetSql13Sal(prApenasColConTer, prRoboEspelho) + ")";
    return uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_AD13SAL", prApenasColConTer,
                                                          prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlComp13Sal(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_C13SAL", prApenasColConTer,
                                                          prRoboEspelho);
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlCalcFerias(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_FERIAS", prApenasColConTer,
                                                          prRoboEspelho);
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlAdSalario(bool prApenasColConTer, bool prRoboEspelho) {
    // The advances paid in the date window of the run.
    if (FSemColaborador)
        return "select first 0 * from (" + GetSql13Sal(prApenasColConTer, prRoboEspelho) + ")";
    return uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_ADSAL", prApenasColConTer,
                                                          prRoboEspelho,
                                                          QuotedStr(fInicioAdSal) + "," + QuotedStr(fFimAdSal));
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaComplementar(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 7, prApenasColConTer, prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaAvulsa(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 8, prApenasColConTer, prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlAutonomos(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 1, prApenasColConTer, prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaIntermitente(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, Tipo(), prApenasColConTer, prRoboEspelho);
}

std::string uRelEspelhoResumoFolha13Sal::SobreProcedimento(TRelEspelhoResumoFolhaMgr &b,
                                                           const std::string &prProcedimento, bool prApenasColConTer,
                                                           bool prRoboEspelho, const std::string &prPeriodo,
                                                           int prTipo) {
    std::string sql = b.GetSqlFolhaNormal(prApenasColConTer, prRoboEspelho);
    const std::string de = " FROM QRHF_SP_VERBAS_FOL_NORMAL_AUT(";
    const size_t ini = sql.find(de), fim = sql.find(") colcon", ini);
    if (ini == std::string::npos || fim == std::string::npos)
        throw EDadosInvalidos("O resumo da folha não encontrou a origem das linhas da folha normal");
    // The situation filter and the company and employee conditions travel as in the normal payroll.
    const std::string sit = b.fSP_FiltroSituacao();
    std::string argSit = "null";
    if (!sit.empty() && !prRoboEspelho)
        argSit = QuotedStr(b.GetJoinFiltroCol("t") + "\r  JOIN " + sit +
                           " filtro on (filtro.bdcodemp = t.bdcodemp and filtro.bdcodcol = t.bdcodcol)");
    else if (!b.FJoinColab.empty() && !prRoboEspelho)
        argSit = QuotedStr(b.GetJoinFiltroCol("t"));
    return sql.substr(0, ini) + " FROM " + prProcedimento + "(" +
           (prTipo ? std::to_string(prTipo) + "," : std::string()) + b.fEmpresas + "," + b.fColaboradores + "," +
           (prPeriodo.empty() ? b.fRef : prPeriodo) + "," + argSit + sql.substr(fim);
}

} // namespace folha
