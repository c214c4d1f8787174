#include "foundation/uVerbasNivel.h"

#include "platform/StringUtils.h"

namespace folha {

std::string AnsiReplaceStrEmpresa(const std::string &prCondicao, const std::string &prColuna) {
    static const std::string coluna = "BDCODEMP";
    std::string r;
    size_t de = 0;
    for (size_t p = prCondicao.find(coluna); p != std::string::npos; p = prCondicao.find(coluna, p + coluna.size())) {
        const bool qualificada = p > 0 && prCondicao[p - 1] == '.';
        r.append(prCondicao, de, p - de).append(qualificada ? coluna : prColuna);
        de = p + coluna.size();
    }
    return r.append(prCondicao, de, std::string::npos);
}

namespace nivel {

std::string CondicaoProcedimento(const std::string &prCondicao, const std::string &prDe, const std::string &prPara) {
    if (Trim(prCondicao).empty())
        return "null";
    const std::string cond = UpperCase(prCondicao);
    return QuotedStr(prDe == "BDCODEMP" ? AnsiReplaceStrEmpresa(cond, prPara) : StringReplace(cond, prDe, prPara));
}

std::string DataMDY(int prData) {
    return "'" + StrZero(prData / 100 % 100, 2) + "/" + StrZero(prData % 100, 2) + "/" + StrZero(prData / 10000, 4) +
           "'";
}

std::string PeriodoValido(const std::string &prPrefixo, int prDatIni, int prDatFim) {
    return prPrefixo + "BDDATAINI <= " + std::to_string(prDatFim) + " and " + prPrefixo +
           "BDDATAFIM >=" + std::to_string(prDatIni);
}

// The terminations (and termination previews) of the period of the employees of the conditions, as
// the two exists tests of a termination-preparation query on the alias PRESC. Both tests stand in one
// pair of parentheses, so that the validity test after them holds for either.
std::string RescisoesDoPeriodo(const std::string &prCodEmp, const std::string &prCodCol, int prDatIni, int prDatFim) {
    const std::string ini = DataMDY(prDatIni), fim = DataMDY(prDatFim);
    const std::string emp = UpperCase(prCodEmp), col = UpperCase(prCodCol);
    std::string sql = "(exists(select RESC.BDCODEMP, RESC.BDCODCOL from QRH_EMP_TRESCISAO RESC where RESC.BDCODPRES = "
                      "PRESC.BDCODPRES and RESC.BDDATARESCISAO >= " +
                      ini + " and RESC.BDDATARESCISAO <= " + fim;
    if (!Trim(emp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(emp, "RESC.BDCODEMP");
    if (!Trim(col).empty())
        sql += " and " + StringReplace(col, "BDCODCOL", "RESC.BDCODCOL");
    sql += ") or exists(select RESCP.BDCODEMP, RESCP.BDCODCOL from QRH_EMP_TRESCISAO_PREVIA RESCP where "
           "RESCP.BDCODPRES = PRESC.BDCODPRES and RESCP.BDDATARESCISAOPREV >= " +
           ini + " and RESCP.BDDATARESCISAOPREV <= " + fim;
    if (!Trim(emp).empty())
        sql += " and " + AnsiReplaceStrEmpresa(emp, "RESCP.BDCODEMP");
    if (!Trim(col).empty())
        sql += " and " + StringReplace(col, "BDCODCOL", "RESCP.BDCODCOL");
    return sql + "))";
}

} // namespace nivel
} // namespace folha
