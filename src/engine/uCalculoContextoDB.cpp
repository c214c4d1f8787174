#include "engine/uCalculoContextoDB.h"

#include "platform/StringUtils.h"

namespace folha {

namespace calculo_contexto_db {
const char *Modulo(bool prCad) {
    return consts::Modulo(prCad, consts::dmRHEmpresaCadastro, consts::dmRHEmpresaConsulta);
}
std::string Where(const std::string &prCondicao) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondicao));
    return where;
}
} // namespace calculo_contexto_db

TCalcVEspMGR *TCalcVEspMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TCalcVEspMGR>(prOwner, consts::Modulo(prCad, consts::dmRHCadastro, consts::dmRHConsulta),
                                          "tbCalcVEsp", "QRH_BASE_TCALCVESP");
}

void TCalcVEspMGR::SelectCalc(TTiposCalculoRH prTipos) {
    std::string tipos;
    for (int t = 0; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            tipos += (tipos.empty() ? "" : ",") + std::to_string(t);
    if (tipos.empty())
        tipos = "-1";
    CommandText("select BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT from QRH_BASE_TCALCVESP where BDCODCTP in (" + tipos +
                ") order by BDCODCTP, BDCODVER, BDCODVERCVE");
}

TQRH_EMP_TPARCELAMENTOSMGR *TQRH_EMP_TPARCELAMENTOSMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TQRH_EMP_TPARCELAMENTOSMGR>(prOwner, calculo_contexto_db::Modulo(prCad), "tbParcelamentos",
                                                        "QRH_EMP_TPARCELAMENTOS");
}

TBAIXACALCAUTOMGR *TBAIXACALCAUTOMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TBAIXACALCAUTOMGR>(prOwner, consts::Modulo(prCad, consts::dmJOV, consts::dmJOVConsulta),
                                               "tbBaixaCalcAuto", "TBAIXACALCAUTO");
}

void TBAIXACALCAUTOMGR::Select_Calculo(const std::string &prCondEmpresa, int /*prReferencia*/) {
    CommandText("select * from TBAIXACALCAUTO" + calculo_contexto_db::Where(prCondEmpresa) +
                " order by BDCODEMP, BDCODPLANOONLINE");
}

TTEMPRESAS_SCPMGR *TTEMPRESAS_SCPMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    return tabela::CriarMgr<TTEMPRESAS_SCPMGR>(prOwner, consts::Modulo(prCad, consts::dmJOV, consts::dmJOVConsulta),
                                               "tbEmpresasSCP", "TEMPRESAS_SCP");
}

void TTEMPRESAS_SCPMGR::SelectCalc(const std::string &prCondEmpresa, int /*prReferencia*/) {
    CommandText("select * from TEMPRESAS_SCP" + calculo_contexto_db::Where(prCondEmpresa) +
                " order by BDCODEMP, BDCODEMPSCP");
}

} // namespace folha
