/*
 * Builds and opens one query over four detail tables, keeping only the lines whose reference is
 * that of a termination of the same employee.
 */
#include "payroll/normal/uVerbaFNDetalheDBMGR.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uSalvaTexto.h"

namespace folha {

namespace {
//! A condition text trimmed, upper-cased and qualified with "X.".
std::string ComX(const std::string &prCond) {
    // Upper-casing comes first because the column names are searched in upper case: " bdcodemp = 1
    // " becomes "X.BDCODEMP = 1". The names must arrive without an alias, or they would be
    // qualified twice.
    std::string c = UpperCase(Trim(prCond));
    c = StringReplace(c, "BDCODEMP", "X.BDCODEMP");
    return StringReplace(c, "BDCODCOL", "X.BDCODCOL");
}
} // namespace

void TVerbaFNDetalheMGR::SelectReciboRescisao(const std::string &prCodEmp, const std::string &prCodCol, int prRefIni,
                                              int prRefFim) {
    // One part per detail table: its table, reference column and column suffix.
    struct Parte {
        const char *tabela, *ref, *suf;
    };
    const Parte partes[] = {{"QRHF_EMP_TVERBAFN_DET", "BDREFFN", "FND"},
                            {"QRHF_EMP_TVERBAINT_DET", "BDREFFN", "FND"},
                            {"QRHF_EMP_TVERBAFT_DET", "BDREFTOMADOR", "FTD"},
                            {"QRHF_EMP_TVERBATOMINT_DET", "BDREFTOMADOR", "FTD"}};
    std::string sql;
    for (const auto &p : partes) {
        const std::string r = std::string("X.") + p.ref, s = p.suf;
        std::string colunas = "X.BDCODVER,X.BDCODEMP,X.BDCODCOL," + r + ",X.BDREFV" + s + ",X.BDREFAUXV" + s +
                              ",X.BDVALV" + s + ",X.BDDETALHE" + s + ",X.BDINFAUX" + s;
        std::string where;
        for (const std::string &c : {ComX(prCodEmp), ComX(prCodCol)})
            if (!c.empty())
                where += (where.empty() ? " where " : " and ") + c;
        // The range applies only when both references are given; a single one is ignored.
        if (prRefIni != 0 && prRefFim != 0)
            where += std::string(where.empty() ? " where " : " and ") + r + " between " + std::to_string(prRefIni) +
                     " and " + std::to_string(prRefFim);
        // The grouping and the union both drop identical lines, so lines equal in all the selected
        // columns come out once. A union takes its column names from the first select, so values
        // of the FTD tables are read under the FND names.
        sql += (sql.empty() ? "" : " union ") + std::string("select ") + colunas + " from " + p.tabela +
               " X join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = X.BDCODEMP and RESC.BDCODCOL = X.BDCODCOL and "
               "RESC.BDREFRESCISAO = " +
               r + ")" + where + " group by " + colunas;
    }
    SalvaTextoArquivoProjeto("VerbaDetRescisao.sql", sql);
    CommandText(sql);
}

} // namespace folha
