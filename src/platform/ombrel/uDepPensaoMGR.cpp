#include "platform/ombrel/uDepPensaoMGR.h"

#include "platform/StringUtils.h"

namespace folha {

namespace {

//! The row of alias A is paid in the month.
std::string PagaNoMes(const char *a, int prMes) {
    const std::string mes = std::to_string(prMes), t(a);
    return "(" + t + ".BDREFINIDEPP is null or " + t + ".BDREFINIDEPP <= " + mes + ") and (" + t +
           ".BDREFFIMDEPP is null or " + t + ".BDREFFIMDEPP >= " + mes + ")";
}

//! " and P.BDCODCTP in (...)" for the set, or nothing when it takes every type.
std::string DosTipos(TTiposCalculoRH prTipos) {
    if (prTipos.Empty() || prTipos.Contains(TTipoCalculoRH::tcalcTodos))
        return "";
    std::string lista = "0";
    for (int t = 1; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            lista += ", " + std::to_string(t);
    return " and P.BDCODCTP in (" + lista + ")";
}

} // namespace

void TDepPensaoMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol,
                                TTiposCalculoRH prTiposCalculo, int prMes) {
    // The conditions name the key's columns unqualified; they are put on the alimony rows themselves,
    // so that a selection of some employees reads only theirs (on the derived table, every row of the
    // database would be read, with its total, for each selection).
    std::string where;
    for (const std::string &cond : {prCodEmp, prCodCol}) {
        std::string c = UpperCase(Trim(cond));
        if (c.empty())
            continue;
        for (const char *coluna : {"BDCODEMP", "BDCODCOL"})
            c = StringReplace(c, coluna, std::string("P.") + coluna);
        where += " and " + c;
    }
    CommandText("select * from (select P.*, coalesce(B.BDNOMBENEF, '') as BDNOMBENEF, "
                "(select sum(T.BDPERCDEPP) from QRH_EMP_TDEP_PENSAO T where T.BDCODEMP = P.BDCODEMP and "
                "T.BDCODCOL = P.BDCODCOL and T.BDCODVER = P.BDCODVER and T.BDCODCTP = P.BDCODCTP and " +
                PagaNoMes("T", prMes) +
                ") as BDPERCDEPPTOT "
                "from QRH_EMP_TDEP_PENSAO P "
                "left join QRH_EMP_TCOLCON_BENEF B on (B.BDCODEMP = P.BDCODEMP and B.BDCODCOL = P.BDCODCOL and "
                "B.BDCODBENEF = P.BDCODDPN) where " +
                PagaNoMes("P", prMes) + DosTipos(prTiposCalculo) + where + ") D");
    // Ordered here, not by the database: Firebird sorts whole rows, and the formula texts make each
    // row tens of kilobytes wide (a page's sort cost more than the rest of its reading). The sorts are
    // stable, so the second keeps the dependants of an item in type and dependant order.
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODVER;BDCODCTP;BDCODDPN");
    SetIndexFieldNames("BDCODEMP;BDCODCOL;BDCODVER");
}

} // namespace folha
