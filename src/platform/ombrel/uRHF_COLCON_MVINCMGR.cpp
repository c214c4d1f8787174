#include "platform/ombrel/uRHF_COLCON_MVINCMGR.h"

#include "platform/jovcomp/uCondicaoCodigos.h"

namespace folha {

void TRHF_COLCON_MVINCMGR::Select_Calc(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                       int prRef, int prTipoCalc, int prPorResponsavel) {
    std::string where = " where M.BDREFMV = " + std::to_string(prRef);
    if (prTipoCalc >= 0)
        where += " and M.BDTIPOCALC = " + std::to_string(prTipoCalc);
    AddCondWhere(where, CondicaoCodigos(prCondEmpresa, "BDCODEMP", "M"));
    AddCondWhere(where, CondicaoCodigos(prCondColaborador, "BDCODCOL", "M"));
    const std::string porResponsavel = prPorResponsavel == 1 ? ", M.BDCNPJRESP" : "";
    CommandText("select M.BDCODEMP, M.BDCODCOL" + porResponsavel +
                ", sum(case when M.BDTIPOCALC = 0 then M.BDBASEINSS else 0 end) BDBASEINSSNCOL, "
                "sum(case when M.BDTIPOCALC = 0 then M.BDVALORINSS else 0 end) BDVALORINSSNCOL, "
                "sum(case when M.BDTIPOCALC = 1 then M.BDBASEINSS else 0 end) BDBASEINSS13COL, "
                "sum(case when M.BDTIPOCALC = 1 then M.BDVALORINSS else 0 end) BDVALORINSS13COL "
                "from QRHF_EMP_TCOLCON_MVINC M" +
                where + " group by M.BDCODEMP, M.BDCODCOL" + porResponsavel + " order by M.BDCODEMP, M.BDCODCOL" +
                porResponsavel);
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

bool TRHF_COLCON_MVINCMGR::Search_Colaborador(int prCodEmp, int prCodCol) {
    if (IsEmpty())
        return false;
    // The current row is the employee's when the calculation asks again for the same one.
    if (!Eof() && FN("BDCODEMP").AsInteger() == prCodEmp && FN("BDCODCOL").AsInteger() == prCodCol)
        return true;
    return SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

void TRHF_COLCON_MVINCMGR::Select_Lanc_INSS_Ignorado(const std::string &prCondEmpresa,
                                                     const std::string &prCondColaborador, int prRef) {
    // The conditions are made by the calling code from integers.
    std::string w = " where BDREFMV = " + std::to_string(prRef) + " and BDIGNORAINSS = 'TRUE'";
    if (!prCondEmpresa.empty())
        w += " and " + prCondEmpresa;
    if (!prCondColaborador.empty())
        w += " and " + prCondColaborador;
    CommandText("select BDCODEMP, BDCODCOL, BDCODMV from QRHF_EMP_TCOLCON_MVINC" + w + " order by BDCODEMP, BDCODCOL");
}

} // namespace folha
