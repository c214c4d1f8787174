/*
 * Loads the advances of a month through the database procedure, and answers whether an employee
 * has one, querying only when no rows are loaded yet.
 */
#include "payroll/other/advance/uSPAdiantaSalarioDBMGR.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"

namespace folha {

namespace {
//! A condition as the procedure receives it: null when empty; checked to hold only codes.
Variant Condicao(const std::string &prCond, const std::string &prColuna) {
    // A condition that fails the check never reaches the procedure as text.
    const std::string c = TFolhaNormalMGR::CondicaoCodigos(prCond, prColuna);
    return c.empty() ? Variant() : Variant(c);
}
} // namespace

void TSPAdiataSalarioMGR::SelectCalc(const std::string &prEmp, const std::string &prCol, int prCompetencia) {
    // The three parameters are bound by position: company condition, employee condition, month.
    CommandText("select BDCODEMP, BDCODCOL, BDCODVER, BDREFAD, BDDATAAD, BDBASEAD, BDTIPOAD, BDVALPERCAD, "
                "BDBASEIRAD, BDDATABAIXAAD, BDREFBAIXAAD, BDVALORIRAD, BDPERCIRAD, BDREFVAD, BDREFAUXVAD, BDVALVAD, "
                "BDIGNREFAVAD, BDIGNREFVAD, BDIGNVALVAD from QRHF_SP_CONS_ADIANTA_SAL(?, ?, ?)",
                {Condicao(prEmp, "BDCODEMP"), Condicao(prCol, "BDCODCOL"), Variant(prCompetencia)});
}

bool TSPAdiataSalarioMGR::SearchCalculo(int prEmp, int prCol, int prRef) {
    // FieldCount is tested first, so a manager with no query yet goes on to SelectCalc.
    if (FieldCount() > 0 && !IsEmpty())
        return SearchKey("BDCODEMP;BDCODCOL;BDREFAD", {Variant(prEmp), Variant(prCol), Variant(prRef)});
    SelectCalc("BDCODEMP = " + std::to_string(prEmp), "BDCODCOL = " + std::to_string(prCol), prRef);
    return !Eof();
}

} // namespace folha
