/*
 * Turns references, dates and type numbers into texts for SQL or display, keeping no state between
 * calls. A reference is the whole number YYYYMM, so % 100 takes its month and / 100 its year. The
 * name lookups answer a number outside their table with an empty text.
 */
#include "platform/jovcomp/uObjetosJOV.h"

#include <cstdio>

namespace folha {

std::string GetWhere(const std::string &prWhere) { return prWhere.empty() ? " where " : " and "; }

std::string TDateTime_JOV::GetRefComBarras(int prRef) {
    // 202403 gives month 3 and year 2024, so "03/2024"; to_string does not pad, hence the added
    // zero.
    const int mes = prRef % 100;
    return (mes < 10 ? "0" : "") + std::to_string(mes) + "/" + std::to_string(prRef / 100);
}

std::string TDateTime_JOV::GetDBData(TDateTime prData) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d", prData.Year(), prData.Month(), prData.Day());
    return texto;
}

std::string TDateTime_JOV::DateFirebirdToStr(const std::string &prCampo) {
    // Day and month with two digits, as the receipts and reports write a date.
    const std::string c = "(" + prCampo + ")";
    // The parentheses in c keep a whole expression together inside each extract; prCampo is
    // repeated three times in the result.
    return "(lpad(extract(day from " + c + "), 2, '0') || '/' || lpad(extract(month from " + c +
           "), 2, '0') || '/' || extract(year from " + c + "))";
}

int TDateTime_JOV::GetMesesReferenciaIni_para_RefFim(int prRefIni, int prRefFim) {
    // The + 1 counts both ends: 202311 to 202402 gives 12 + 2 - 11 + 1 = 4.
    const int meses = (prRefFim / 100 - prRefIni / 100) * 12 + prRefFim % 100 - prRefIni % 100 + 1;
    return meses > 0 ? meses : 0;
}

std::string TDateTime_JOV::GetMesExtenso(int prMes, bool prAbreviado) {
    static const char *const nomes[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    static const char *const abreviados[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                               "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
    if (prMes < 1 || prMes > 12)
        return "";
    return prAbreviado ? abreviados[prMes - 1] : nomes[prMes - 1];
}

std::string TPreencheCombosJOV::GetDescTipoFolha(int prTipo) {
    static const char *const t[] = {"Todos",
                                    "Folha normal",
                                    "Adiantamento salarial",
                                    "Adiantamento de 13º salário",
                                    "13º salário",
                                    "Complemento de 13º salário",
                                    "Férias",
                                    "Participação nos lucros",
                                    "Folha complementar",
                                    "Rescisão",
                                    "Médias"};
    // The bound follows the table's length, and a text's position is its type number, so a new
    // text belongs at the end.
    if (prTipo < 0 || prTipo >= int(sizeof t / sizeof *t))
        return "";
    return t[prTipo];
}

} // namespace folha
