#include "payroll/vacation/uVerbaFeDBMGR.h"

#include "platform/StringUtils.h"

namespace folha {

void TVerbaFeMGR::Select_CalculoIndividual(int prEmp, int prCol, int prCodFe, const std::string &prIniPerAquis,
                                           int prRef) {
    // The procedure receives the company and employee as condition texts; the date goes in as a parameter.
    CommandText("select * from SPRH_CALC_FERIAS('FE.BDCODEMP = " + std::to_string(prEmp) + "', 'FE.BDCODCOL = " +
                    std::to_string(prCol) + "', " + std::to_string(prCodFe) + ", ?, " + std::to_string(prRef) + ")",
                {Variant(prIniPerAquis)});
}

void TVerbaFeMGR::Select_Relatorio_1_3Ferias(int prEmp, int prCol, int prCodFe, TDateTime prIniPerAquis) {
    CommandText("select * from QRHF_EMP_TVERBAFE where BDCODEMP = " + std::to_string(prEmp) +
                    " and BDCODCOL = " + std::to_string(prCol) + " and BDINIPERAQUISFE = ? and BDCODFE = " +
                    std::to_string(prCodFe),
                {Variant(prIniPerAquis)});
}

} // namespace folha
