#include "platform/ombrel/uSeguroDesempregoMGR.h"

#include <string>

namespace folha {

void TQRHF_EMP_TSEGURODESEMPREGOMGR::SelectColaborador(int prCodEmp, int prCodCol) {
    CommandText("select * from QRHF_EMP_TSEGURODESEMPREGO where BDCODEMP = " + std::to_string(prCodEmp) +
                " and BDCODCOL = " + std::to_string(prCodCol) + " order by BDREFFN desc");
}

void TMaiorRemuneracaoMGR::Select_Maior_Remuneracao_Rescisao(int prCodEmp, int prCodCol, int prRefLimite) {
    CommandText("select BDREFFN, BDMAIORREMFN as BDMAIORREMUNERACAO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = " +
                std::to_string(prCodEmp) + " and BDCODCOL = " + std::to_string(prCodCol) +
                (prRefLimite > 0 ? " and BDREFFN <= " + std::to_string(prRefLimite) : std::string()) +
                " order by BDREFFN desc");
}

} // namespace folha
