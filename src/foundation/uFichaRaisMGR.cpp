#include "foundation/uFichaRaisMGR.h"

#include "platform/StringUtils.h"

namespace folha {

namespace {

//! A condition of the record procedure: upper-cased, the key qualified by X, quoted; null when empty.
std::string CondicaoX(const std::string &condicao, const char *campo) {
    if (Trim(condicao).empty())
        return "null";
    return QuotedStr(StringReplace(UpperCase(condicao), campo, std::string("X.") + campo));
}

std::string Select13(const char *coluna, const std::string &emp, const std::string &col, int ano, int refFim) {
    const std::string ini = std::to_string(ano) + "01";
    const std::string fim = refFim <= 0 ? std::to_string(ano) + "12" : std::to_string(refFim);
    return std::string("select colcon.bdcodemp, colcon.bdcodcol, colcon.bdref, colcon.") + coluna +
           " from qrhf_sp_ficharais_novo(" + emp + "," + col + "," + ini + "," + fim + ") colcon where colcon." +
           coluna + " <> 0 ";
}

} // namespace

void TFichaRaisMGR::Select_Calculo13AnoFicha(const std::string &prEmp, const std::string &prcol, int prAno,
                                             int prRefFim) {
    CommandText(Select13("bdb13", CondicaoX(prEmp, "BDCODEMP"), CondicaoX(prcol, "BDCODCOL"), prAno, prRefFim));
}

std::vector<std::string> TFichaRaisMGR::PartesOr(const std::string &prCondicao) {
    std::string texto = UpperCase(StringReplace(StringReplace(prCondicao, "((", "(", true), "))", ")", true));
    std::vector<std::string> partes;
    size_t inicio = 0;
    for (;;) {
        const size_t ou = texto.find(" OR ", inicio);
        if (ou == std::string::npos) {
            partes.push_back(texto.substr(inicio));
            return partes;
        }
        partes.push_back(texto.substr(inicio, ou - inicio));
        // The next part begins at its "("; a part without one begins right after the OR.
        const size_t abre = texto.find('(', ou + 4);
        inicio = abre == std::string::npos ? ou + 4 : abre;
    }
}

void TFichaRaisMGR::Select_CalculoAdiantamento13AnoFicha(const std::string &prEmp, const std::string &prcol, int prAno,
                                                         int prRefFim) {
    const std::string emp = CondicaoX(prEmp, "BDCODEMP");
    if (UpperCase(prcol).find(" OR ") == std::string::npos) {
        CommandText(Select13("bdba13", emp, CondicaoX(prcol, "BDCODCOL"), prAno, prRefFim));
        return;
    }
    std::string sql;
    for (const auto &parte : PartesOr(prcol)) {
        if (!sql.empty())
            sql += " union all ";
        sql += Select13("bdba13", emp, CondicaoX(parte, "BDCODCOL"), prAno, prRefFim);
    }
    CommandText(sql);
}

void TFichaRaisMGR::Select_CalculoGeral13(const std::string &prEmp, const std::string &prCol, int prRef) {
    const std::string ano = std::to_string(prRef / 100);
    std::string sql = "select BDCODEMP,BDCODCOL,BDREFFRAIS from QRHF_EMP_TFICHARAIS where BDREFFRAIS >= " + ano +
                      "01 and BDREFFRAIS <= " + ano + "12 and BD13FRAIS > 0";
    if (!Trim(prEmp).empty())
        sql += " and " + prEmp;
    if (!Trim(prCol).empty())
        sql += " and " + prCol;
    CommandText(sql);
}

bool TFichaRaisMGR::Tem13NaFicha(int prEmp, int prCol, int prRef) {
    CommandText("select BDCODEMP,BDCODCOL from QRHF_EMP_TFICHARAIS where BDCODEMP = " + std::to_string(prEmp) +
                " and BDCODCOL = " + std::to_string(prCol) + " and BDREFFRAIS = " + std::to_string(prRef) +
                " and BD13FRAIS > 0");
    return !IsEmpty();
}

} // namespace folha
