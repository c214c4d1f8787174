/*
 * Builds, as text only, the select that lists self-employed workers with the companies they
 * served; running it is left to the caller. The few columns the register can supply come first,
 * then a typed null for each remaining name, then the joins and the optional conditions. The
 * result keeps the same columns in the same order whatever the arguments are.
 */
#include "platform/ombrel/uTercMGR.h"

namespace folha {

std::string TTercMGR::GetSQLDadosCompleto(const std::string &prCondEmp, const std::string &prCondTer,
                                          bool /*prDadosPessoais*/, bool /*prDocumentos*/, bool /*prEndereco*/,
                                          bool /*prBancarios*/, bool /*prDeficiencias*/) {
    // Columns the register holds.
    std::string sql = "select EMPTER.BDCODEMP, T.BDCODTER, T.BDNOMTER as BDNOMETER, coalesce(T.BDCPFTER, T.BDCGCTER) "
                      "as BDCGCTER, RH.BDCODCLA, CID.BDCODIBGE as BDCIDADERES, UF.BDSIGLAUF as BDUFRES";
    // Columns it does not hold, typed as the employees' side of the union.
    static const char *const Datas[] = {"BDDATANASCTER",  "BDCHEGADABRASIL", "BDDATAEMICTPSTER", "BDDATAEMIRGTER",
                                        "BDVENCCNHTER",   "BDDATAEMICNH",    "BDDATAEMIOCCOL",   "BDDATAVALOCCOL",
                                        "BDPRIMCNH"};
    // Nulls are cast because a bare NULL has no type of its own to match against the other side of
    // a union. A name in this list comes out as VARCHAR(100), one in the list above as DATE, so
    // moving a name between them changes its type and its position.
    static const char *const Textos[] = {
        "BDESTCIVTER",     "BDGRAUINSTTER", "BDSEXOTER",       "BDGERARNMSOCIALTER", "BDNOMESOCIALTER", "BDRACACORTER",
        "BDDEFFISICOTER",  "BDDEFFISTER",   "BDDEFVISTER",     "BDDEFAUDTER",        "BDDEFMENTER",     "BDDEFINTTER",
        "BDDEFREABTER",    "BDCATEGORIAESOCIAL", "BDNATURALIZADO", "BDNUMRNECOL",     "BDCTPSTER",       "BDSERIECTPSTER",
        "BDDSERIECTPSTER", "BDPISTER",      "BDSIGLAUFCTPS",   "BDCTADEPTER",        "BDDIGCTADEPTER",  "BDTIPOCTATER",
        "BDCODFEBRABAN",   "BDCODAGBAN",    "BDMODOPAGTOTER",  "BDBAITER",           "BDCEPTER",        "BDENDTER",
        "BDNUMTER",        "BDCOMPTER",     "BDEMAILTER",      "BDEMAIL2TER",        "BDDDDTER",        "BDFONETER",
        "BDDDDCELTER",     "BDCELTER",      "BDPAISRES",       "BDLOGRTER",          "BDPAISNAS",       "BDUFNAS",
        "BDCIDADENAS",     "BDRGTER",       "BDORGEMIRGTER",   "BDCNHTER",           "BDCATCNHTER",     "BDORGAOCNH",
        "BDORGAOOCCOL",    "BDNUMOCCOL",    "BDUFRG",          "BDUFCNH",            "BDRESERVISTATER"};
    for (const char *c : Datas)
        sql += std::string(", CAST(NULL AS DATE) as ") + c;
    for (const char *c : Textos)
        sql += std::string(", CAST(NULL AS VARCHAR(100)) as ") + c;
    // The distinct subquery reduces the calculation rows to one per company and worker, and the
    // inner join drops workers without such a row. The outer joins keep a worker who has no HR
    // record, city or state.
    sql += " from TTERCEIRO T"
           " inner join (select distinct BDCODEMP, BDCODTER from QRHF_BASE_CALC_TERC) EMPTER on (EMPTER.BDCODTER = "
           "T.BDCODTER)"
           " left outer join TTERCEIRO_RH RH on (RH.BDCODTER = T.BDCODTER)"
           " left outer join TCIDADE CID on (CID.BDCODCID = T.BDCODCID)"
           " left outer join TUF UF on (UF.BDCODUF = CID.BDCODUF)"
           " where (1=1)";
    // The alias is put before the text, so a condition must begin with its column: "BDCODEMP = 3"
    // becomes "and (EMPTER.BDCODEMP = 3)".
    if (!prCondEmp.empty())
        sql += " and (EMPTER." + prCondEmp + ")";
    if (!prCondTer.empty())
        sql += " and (T." + prCondTer + ")";
    return sql;
}

} // namespace folha
