#include "platform/ombrel/uSeguroDesempregoMGR.h"

#include <string>

namespace folha {

void TQRHF_EMP_TSEGURODESEMPREGOMGR::SelectColaborador(int prCodEmp, int prCodCol) {
    CommandText("select * from QRHF_EMP_TSEGURODESEMPREGO where BDCODEMP = " + std::to_string(prCodEmp) +
                " and BDCODCOL = " + std::to_string(prCodCol) + " order by BDREFFN desc");
}

void TQRHF_EMP_TSEGURODESEMPREGOMGR::Registra(int prCodEmp, int prCodCol, int prRef, const TDados &prDados) {
    First();
    while (!Eof() && !(GetCODEMP() == prCodEmp && GetCODCOL() == prCodCol && GetREFFN() == prRef))
        Next();
    if (Eof())
        Append();
    else
        Edit();
    SetCODEMP(prCodEmp);
    SetCODCOL(prCodCol);
    SetREFFN(prRef);
    SetMESULT(prDados.MesUlt);
    SetSALULT(prDados.SalUlt);
    SetMESPENUL(prDados.MesPenul);
    SetSALPENUL(prDados.SalPenul);
    SetMESANTPENUL(prDados.MesAntPenul);
    SetSALANTPENUL(prDados.SalAntPenul);
    SetSOMA3ULT(prDados.Soma);
    SetQTDMESESTRAB(prDados.MesesTrab);
    Post();
}

void TMaiorRemuneracaoMGR::Select_Maior_Remuneracao_Rescisao(int prCodEmp, int prCodCol, int prRefLimite) {
    CommandText("select BDREFFN, BDMAIORREMFN as BDMAIORREMUNERACAO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = " +
                std::to_string(prCodEmp) + " and BDCODCOL = " + std::to_string(prCodCol) + " and BDTAGFN is null" +
                (prRefLimite > 0 ? " and BDREFFN <= " + std::to_string(prRefLimite) : std::string()) +
                " order by BDREFFN desc");
}

} // namespace folha
