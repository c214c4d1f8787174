/*
 * Reads the salary rates in force per employee and searches them by pay item, with or without the
 * employee. Both loads share one statement and one index, ordered company, pay item, employee, so
 * either of them can serve both searches.
 */
#include "platform/ombrel/uSalHorEspMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

namespace folha {

namespace {

//! The rate in force of each salary: its newest effect date.
std::string SelectEmVigor(const std::string &prWhere) {
    // The newest date is sought per company, employee and BDCODSHE, and no day limits it: with
    // rates from 1 January and 1 June, only the June one is returned.
    return "select S.BDCODEMP, S.BDCODCOL, S.BDCODSHE, S.BDCODVER, S.BDDESCSHE, S.BDSALSHE from QRH_EMP_TCOL_SHE S "
           "where " +
           prWhere +
           " and S.BDDATAEFEITOHE = (select max(Q.BDDATAEFEITOHE) from QRH_EMP_TCOL_SHE Q where Q.BDCODEMP = "
           "S.BDCODEMP and Q.BDCODCOL = S.BDCODCOL and Q.BDCODSHE = S.BDCODSHE) order by S.BDCODEMP, S.BDCODVER, "
           "S.BDCODCOL, S.BDCODSHE";
}

} // namespace

void TSalHorEspMGR::Select_StringGrid(int prEmpresa) {
    CommandText(SelectEmVigor("S.BDCODEMP = ?"), {Variant(prEmpresa)});
    SetIndexFieldNames("BDCODEMP;BDCODVER;BDCODCOL");
}

void TSalHorEspMGR::Select_Empresas(const std::string &prCondEmpresa, bool prCarrega) {
    // With prCarrega false, 1 = 0 gives a set without rows, and it stays empty whatever companies
    // are added below.
    std::string where = prCarrega ? "1 = 1" : "1 = 0";
    if (const std::string c = CondicaoCodigos(prCondEmpresa, "BDCODEMP", "S"); !c.empty())
        where += " and (" + c + ")";
    CommandText(SelectEmVigor(where));
    SetIndexFieldNames("BDCODEMP;BDCODVER;BDCODCOL");
}

bool TSalHorEspMGR::SearchVerba(int prEmpresa, int prCodVer) {
    return !IsEmpty() && SearchKey("BDCODEMP;BDCODVER", {Variant(prEmpresa), Variant(prCodVer)});
}

bool TSalHorEspMGR::SearchVerbaColaborador(int prEmpresa, int prColaborador, int prCodVer) {
    // The key values follow the index, pay item before employee, not the order of the parameters.
    // An empty set answers false without a search.
    return !IsEmpty() &&
           SearchKey("BDCODEMP;BDCODVER;BDCODCOL", {Variant(prEmpresa), Variant(prCodVer), Variant(prColaborador)});
}

} // namespace folha
