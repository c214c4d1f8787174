// The summary's and the mirror's statements of the 13th salary, its advance and its complement, of
// vacation, of the salary advance, of the complementary and one-off payrolls, of the intermittent ones and
// of the self-employed: the select list of the normal payroll's rows over the database's rows of the stored
// payroll of the kind (SP_QRHF_RESUMO_OUTRAS_FOLHAS with the kind, SP_QRHF_RESUMO_FOLHACOMP,
// SP_QRHF_RESUMO_FOLHAAVULSA, QRHF_SP_VERBAS_PREV_RESC), so that the loading reads one layout.
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

namespace uRelEspelhoResumoFolha13Sal {
//! The normal payroll's statement with its rows taken from another procedure of the same columns.
//! With a kind (`prTipo`), it goes first among the arguments; `prDepois` follows the situation filter.
std::string SobreProcedimento(TRelEspelhoResumoFolhaMgr &b, const std::string &prProcedimento, bool prApenasColConTer,
                              bool prRoboEspelho, const std::string &prPeriodo = "", int prTipo = 0,
                              const std::string &prDepois = "");
//! The rows of the self-employed services (1), of vacation (2), of the 13th salary's advance (3), of the 13th salary
//! (4) and its complement (5), of the intermittent payrolls (15) or of the complementary payrolls of the intermittent
//! convocations (16). The procedure answers the complementary (7) and one-off (8) payrolls too, but those read their
//! own procedures, which keep each payroll of a person apart by its payment.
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
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 4, prApenasColConTer, prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlAd13Sal(bool prApenasColConTer, bool prRoboEspelho) {
    // Without employees asked for, the advance has no rows (the report of the contractors alone).
    if (FSemColaborador)
        return "select first 0 * from (" + GetSql13Sal(prApenasColConTer, prRoboEspelho) + ")";
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 3, prApenasColConTer, prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlComp13Sal(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 5, prApenasColConTer, prRoboEspelho);
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlCalcFerias(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 2, prApenasColConTer, prRoboEspelho);
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlAdSalario(bool prApenasColConTer, bool prRoboEspelho) {
    // The advances paid in the date window of the run.
    if (FSemColaborador)
        return "select first 0 * from (" + GetSql13Sal(prApenasColConTer, prRoboEspelho) + ")";
    return uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_OUTRAS_FOLHAS", prApenasColConTer,
                                                          prRoboEspelho, "null", 6,
                                                          QuotedStr(fInicioAdSal) + "," + QuotedStr(fFimAdSal));
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlAutonomos(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, 1, prApenasColConTer, prRoboEspelho);
}
std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaIntermitente(bool prApenasColConTer, bool prRoboEspelho) {
    return uRelEspelhoResumoFolha13Sal::OutrasFolhas(*this, Tipo(), prApenasColConTer, prRoboEspelho);
}

namespace {
//! A month of the parameters, or null when there is none ("", "0").
std::string MesOuNulo(const std::string &prMes) {
    const std::string m = Trim(prMes);
    return m.empty() || m == "0" ? "null" : m;
}
//! The payment key YYYYMMDD of a date text YYYY-MM-DD, or null.
std::string ChaveOuNulo(const std::string &prData) {
    std::string digitos;
    for (char c : prData)
        if (c >= '0' && c <= '9')
            digitos += c;
    return digitos.size() == 8 ? digitos : "null";
}
//! The select list of the normal payroll with the columns a payroll paid on a date of its own fills: its
//! payment date, the key that tells its payrolls of one person apart and the description of its kind.
std::string ComColunasDoPagamento(std::string prSql, const std::string &prReferenciaAux, const std::string &prDescricao,
                                  bool prTipoAvulsa) {
    auto troca = [&](const std::string &de, const std::string &para) {
        const size_t p = prSql.find(de);
        if (p == std::string::npos)
            throw EDadosInvalidos("O resumo da folha não encontrou a coluna " + de + " da folha normal");
        prSql.replace(p, de.size(), para);
    };
    troca("CAST(null as DATE) Data_Pagamento_Folha", "COLCON.BDDATAPGTO Data_Pagamento_Folha");
    troca("else lpad(COLCON.BDCODSERV, 18, '0') end ReferenciaAux", "else " + prReferenciaAux + " end ReferenciaAux");
    troca("CAST(null as VARCHAR(100)) Descricao_Tipo_Folha_Comp", prDescricao + " Descricao_Tipo_Folha_Comp");
    if (prTipoAvulsa)
        troca(" 0 BDCODTCA,", " COLCON.BDCODTCA BDCODTCA,");
    return prSql;
}
} // namespace

std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaComplementar(bool prApenasColConTer, bool prRoboEspelho) {
    // Kind 7 takes the complemented months fRef to FRefFim; kind 18 every month, the payrolls chosen by the
    // payment month alone. fData, when given, narrows both to the payroll paid on that day.
    const bool porPagamento = fTipoFolha == TTipoComboCalc::ccCompetenciaeSocial;
    const std::string fim = MesOuNulo(FRefFim) == "null" ? fRef : Trim(FRefFim);
    const std::string periodo = (porPagamento ? std::string("null,null") : fRef + "," + fim) + "," +
                                MesOuNulo(fRefPag) + "," + ChaveOuNulo(fData) + "," + std::to_string(fAgrupador) + "," +
                                fTomadores;
    const std::string sql = uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_FOLHACOMP",
                                                                           prApenasColConTer, prRoboEspelho, periodo);
    if (prApenasColConTer)
        return sql;
    return ComColunasDoPagamento(sql, "lpad(COLCON.BDREFFC, 8, '0')", "coalesce(COLCON.BDDESCTIPOFC, 'Complementar')",
                                 false);
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlFolhaAvulsa(bool prApenasColConTer, bool prRoboEspelho) {
    // The one-off payrolls paid in the date window, of the kind fCodCta names ("BDCODTCA = N") or of all.
    std::string tipo = "null";
    const std::string cta = UpperCase(Trim(fCodCta));
    const size_t igual = cta.find('=');
    if (cta.rfind("BDCODTCA", 0) == 0 && igual != std::string::npos) {
        int64_t n = 0;
        if (!TextToInt64(Trim(cta.substr(igual + 1)), n))
            throw EDadosInvalidos("O tipo da folha avulsa '" + fCodCta + "' não é um número");
        tipo = std::to_string(n);
    } else if (!cta.empty())
        throw EDadosInvalidos("O tipo da folha avulsa se escolhe por BDCODTCA = N, não por '" + fCodCta + "'");
    const std::string periodo = QuotedStr(fInicioAdSal) + "," + QuotedStr(fFimAdSal) + "," + tipo + "," + fTomadores;
    const std::string sql = uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "SP_QRHF_RESUMO_FOLHAAVULSA",
                                                                           prApenasColConTer, prRoboEspelho, periodo);
    if (prApenasColConTer)
        return sql;
    // Two kinds paid on one day are two payrolls: the kind follows the date in the key.
    return ComColunasDoPagamento(sql,
                                 "replace(cast(COLCON.BDDATAPGTO as varchar(10)), '-', '')||lpad(COLCON.BDCODTCA, 4, "
                                 "'0')",
                                 "COLCON.BDDESCTCA", true);
}

std::string TRelEspelhoResumoFolhaMgr::GetSqlPreviaRescisao(bool prApenasColConTer, bool prRoboEspelho) {
    // The stored previews of the month, the termination date in the payment date's column; by taker or cost
    // centre a preview split among takers gives one block per share, and a taker asked keeps its shares.
    const std::string periodo =
        fRef + "," + fRef + "," + std::to_string(fAgrupador) + "," + (Trim(fTomadores).empty() ? "null" : fTomadores);
    const std::string sql = uRelEspelhoResumoFolha13Sal::SobreProcedimento(*this, "QRHF_SP_VERBAS_PREV_RESC",
                                                                           prApenasColConTer, prRoboEspelho, periodo);
    if (prApenasColConTer)
        return sql;
    return ComColunasDoPagamento(sql, "lpad(COLCON.BDCODSERV, 18, '0')", "'Prévia de rescisão'", false);
}

std::string uRelEspelhoResumoFolha13Sal::SobreProcedimento(TRelEspelhoResumoFolhaMgr &b,
                                                           const std::string &prProcedimento, bool prApenasColConTer,
                                                           bool prRoboEspelho, const std::string &prPeriodo, int prTipo,
                                                           const std::string &prDepois) {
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
           (prPeriodo.empty() ? b.fRef : prPeriodo) + "," + argSit + (prDepois.empty() ? "" : "," + prDepois) +
           sql.substr(fim);
}

} // namespace folha
