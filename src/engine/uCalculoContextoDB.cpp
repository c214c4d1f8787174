/*
 * Builds the queries that fill the mirror-item, write-off and participation-account managers. Each
 * select composes its filter with the two helpers, one for a set of calculation types and one for
 * a company condition, and hands the text to its manager's CommandText. The lookup by
 * classification takes another path: it queries the current connection directly and keeps its
 * answers in a map, so it needs no earlier select.
 */
#include "engine/uCalculoContextoDB.h"

#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace calculo_contexto_db {
// The whole condition is upper-cased, quoted values included, so a lower-case literal would be
// compared in upper case.
std::string Where(const std::string &prCondicao) {
    std::string where;
    TDAOFactory::AddCondWhere(where, UpperCase(prCondicao));
    return where;
}
// The set's calculation types as an SQL list ("-1" for none, which no row has).
std::string ListaDeTipos(TTiposCalculoRH prTipos) {
    std::string tipos;
    // Enum ordinals are matched against BDCODCTP, so reordering TTipoCalculoRH would select other
    // rows. A set holding ordinals 1 and 3 gives "1,3".
    for (int t = 0; t < EnumCount<TTipoCalculoRH>(); ++t)
        if (prTipos.Contains(TTipoCalculoRH(t)))
            tipos += (tipos.empty() ? "" : ",") + std::to_string(t);
    return tipos.empty() ? "-1" : tipos;
}
} // namespace calculo_contexto_db

void TCalcVEspMGR::SelectCalc(TTiposCalculoRH prTipos) {
    const std::string tipos = calculo_contexto_db::ListaDeTipos(prTipos);
    CommandText("select BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT, BDFORMCIT, BDFORMULABASECVE "
                "from QRH_BASE_TCALCVESP where BDCODCTP in (" +
                tipos + ") order by BDCODCTP, BDCODVER, BDCODVERCVE");
}

void TCalcVEspMGR::SelectCalc_FA(TTiposCalculoRH prTipos) {
    const std::string tipos = calculo_contexto_db::ListaDeTipos(prTipos);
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
    // The prefix is tested on the mirror item's classification, not the base item's; "2.002" also
    // matches "2.002.01".
    const auto linhas = ConexaoAtual()
                            ->Query("select first 1 E.BDCODVERCVE from QRH_BASE_TCALCVESP E join QRH_BASE_TVERBAS V "
                                    "on V.BDCODVER = E.BDCODVERCVE where E.BDCODCTP = ? and V.BDCLAVER starting with "
                                    "? order by E.BDCODVER, E.BDCODVERCVE",
                                    {Variant(prTipoCalculo), Variant(prClassificacao)})
                            .rows;
    const int codigo = linhas.empty() ? 0 : linhas[0][0].AsInteger();
    // A miss is stored as 0 too, so rows added later stay unseen by this manager.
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
