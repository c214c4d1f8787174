/*
 * Finds the raise in force for an employee, either from a month loaded in advance or by a query of
 * its own. Select_Calc loads many employees at once and records the month; Search_AumentoSalarial
 * then only positions on those rows while the month matches and no date is given. Both use the
 * same cursor, so GetSALBASEHAUM reads whichever row the last search stood on.
 */
#include "platform/ombrel/uHistAumentoMGR.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

namespace folha {

void THistAumentoMGR::Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    // The conditions name the key's columns unqualified, as the calculation's selection writes them.
    std::string where;
    AddCondWhere(where, UpperCase(prCodEmp));
    AddCondWhere(where, UpperCase(prCodCol));
    const Variant fim(UltimoDiaMes(prRef));
    // One row per employee (one raise per day of effect): none of his takes effect later by that day.
    CommandText("select H.BDCODEMP, H.BDCODCOL, H.BDDATAHAUM, H.BDDATAEFEITOHAUM, H.BDSALBASEHAUM from (select * "
                "from QRH_EMP_THIST_AUM" +
                    where +
                    ") H where H.BDDATAEFEITOHAUM <= ? and not exists (select 1 from QRH_EMP_THIST_AUM L where "
                    "L.BDCODEMP = H.BDCODEMP and L.BDCODCOL = H.BDCODCOL and L.BDDATAEFEITOHAUM > "
                    "H.BDDATAEFEITOHAUM and L.BDDATAEFEITOHAUM <= ?) order by H.BDCODEMP, H.BDCODCOL",
                {fim, fim});
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
    FRefCarregada = prRef;
}

bool THistAumentoMGR::Search_AumentoSalarial(int prCodEmp, int prCodCol, int prRef, TDateTime prData) {
    // Within the loaded month the answer comes from the rows in memory alone: an employee left out
    // by the conditions of Select_Calc gives false.
    if (FRefCarregada != 0 && prRef == FRefCarregada && prData.IsNull())
        return SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
    const TDateTime dia = prData.IsNull() ? UltimoDiaMes(prRef) : prData;
    // The query below replaces the loaded rows, so the month is forgotten first; later searches of
    // that month each run their own query until Select_Calc is called again.
    FRefCarregada = 0;
    CommandText("select first 1 BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM from "
                "QRH_EMP_THIST_AUM where BDCODEMP = ? and BDCODCOL = ? and BDDATAEFEITOHAUM <= ? "
                "order by BDDATAEFEITOHAUM desc, BDDATAHAUM desc",
                {Variant(prCodEmp), Variant(prCodCol), Variant(dia)});
    return !IsEmpty();
}

} // namespace folha
