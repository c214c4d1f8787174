#include "engine/uCalculoContextoDB.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace calculo_contexto_db {
std::string Where(const std::string &prCondicao) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondicao));
    return where;
}
} // namespace calculo_contexto_db

void TCalcVEspMGR::SelectCalc(TTiposCalculoRH prTipos) {
    std::string tipos;
    for (int t = 0; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            tipos += (tipos.empty() ? "" : ",") + std::to_string(t);
    if (tipos.empty())
        tipos = "-1";
    CommandText("select BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT, BDFORMCIT, BDFORMULABASECVE "
                "from QRH_BASE_TCALCVESP where BDCODCTP in (" +
                tipos + ") order by BDCODCTP, BDCODVER, BDCODVERCVE");
}

void TCalcVEspMGR::SelectCalc_FA(TTiposCalculoRH prTipos) {
    std::string tipos;
    for (int t = 0; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            tipos += (tipos.empty() ? "" : ",") + std::to_string(t);
    if (tipos.empty())
        tipos = "-1";
    // Only the calculation types some one-off type of the register still behaves as.
    CommandText("select E.BDCODCTP, E.BDCODVER, E.BDCODVERCVE, E.BDCODCIT, E.BDCLASSCIT, E.BDFORMCIT, "
                "E.BDFORMULABASECVE from QRH_BASE_TCALCVESP E where E.BDCODCTP in (" +
                tipos +
                ") and exists (select 1 from QRH_BASE_TTIPOCALCAVUL T where T.BDCODCTP = E.BDCODCTP) order by "
                "E.BDCODCTP, E.BDCODVER, E.BDCODVERCVE");
}

int TCalcVEspMGR::GetVerbaPorClassificacao(int prTipoCalculo, const std::string &prClassificacao) {
    const auto chave = std::make_pair(prTipoCalculo, prClassificacao);
    if (auto it = FVerbaPorClassificacao.find(chave); it != FVerbaPorClassificacao.end())
        return it->second;
    const auto linhas = ConexaoAtual()
                            ->Query("select first 1 E.BDCODVERCVE from QRH_BASE_TCALCVESP E join QRH_BASE_TVERBAS V "
                                    "on V.BDCODVER = E.BDCODVERCVE where E.BDCODCTP = ? and V.BDCLAVER starting with "
                                    "? order by E.BDCODVER, E.BDCODVERCVE",
                                    {Variant(prTipoCalculo), Variant(prClassificacao)})
                            .rows;
    const int codigo = linhas.empty() ? 0 : linhas[0][0].AsInteger();
    FVerbaPorClassificacao[chave] = codigo;
    return codigo;
}

void TBAIXACALCAUTOMGR::Select_Calculo(const std::string &prCondEmpresa, int /*prReferencia*/) {
    CommandText("select * from TBAIXACALCAUTO" + calculo_contexto_db::Where(prCondEmpresa) +
                " order by BDCODEMP, BDCODPLANOONLINE");
}

void TTEMPRESAS_SCPMGR::SelectCalc(const std::string &prCondEmpresa, int /*prReferencia*/) {
    CommandText("select * from TEMPRESAS_SCP" + calculo_contexto_db::Where(prCondEmpresa) +
                " order by BDCODEMP, BDCODEMPSCP");
}

} // namespace folha
