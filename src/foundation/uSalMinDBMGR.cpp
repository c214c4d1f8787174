/*
 * Reads minimum-wage versions by reference month. Select_Calc loads them once and GetSalarioMinimo
 * can then answer for any month up to the one loaded, while the other selects serve a single month
 * or a listing.
 */
#include "foundation/uSalMinDBMGR.h"

namespace folha {

void TSalMinMGR::Select_Calc(int prRef) {
    CommandText("select bdrefsm, bdSalMin from QRHF_TABELAS_TSALMIN where bdrefsm <= " + std::to_string(prRef) +
                " order by bdrefsm DESC ");
}

// Counts on newest-first rows: with 202405 and 202401 loaded, 202403 skips the first and takes the
// second.
Currency TSalMinMGR::GetSalarioMinimo(int prRef) {
    // Rows are newest first: skip the versions after the reference.
    First();
    while (!Eof() && GetREFSM() > prRef)
        Next();
    return Eof() ? Currency() : GetSALMIM();
}

void TSalMinMGR::SelectSalMinRef(int prRef) {
    CommandText("select bdrefsm, bdSalMin from QRHF_TABELAS_TSALMIN where bdrefsm = (select max(bdrefsm) from "
                "QRHF_TABELAS_TSALMIN where bdrefsm <= " +
                std::to_string(prRef) + ")");
}

void TSalMinMGR::Select_Calculo_Individual(int prRef) {
    CommandText("select first 1 BDSALMIN,BDREFSM from QRHF_TABELAS_TSALMIN where BDREFSM <= " + std::to_string(prRef) +
                " order by BDREFSM DESC ");
}

void TSalMinMGR::GetConsultaSalMin() {
    CommandText("select BDREFSM, BDSALMIN from QRHF_TABELAS_TSALMIN order by BDREFSM");
}

} // namespace folha
