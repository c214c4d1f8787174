#include "platform/ombrel/uVerbasGridMGR.h"

namespace folha {

void TVerbasGridMGR::SelectDadosGrid(int prRef, const std::string &prFiltro) {
    // The register view answers for the month of the connection's session.
    SetCompentencia(prRef);
    CommandText("select " + verbasempresa::Colunas() + " from VW_QRH_BASE_TVERBAS_REF" +
                (prFiltro.empty() ? std::string() : " where " + prFiltro) + " order by BDCODVER");
    SetIndexFieldNames("BDCODVER");
}

void TVerbasGridMGR::SelectNivel(const char *prVisao, int prRef, const std::string &prFiltro) {
    // A level's row is in force when its period holds a day of the month.
    const std::string fim = std::to_string(prRef * 100 + 31), inicio = std::to_string(prRef * 100 + 1);
    CommandText(std::string("select BDCODVER, BDFORMULAREFAUX BDFORMREFAUXVER, BDFORMULAREF BDFORMREFVER, "
                            "BDFORMULAVAL BDFORMVALVER from ") +
                prVisao + " where" + prFiltro + " and BDDATAINI <= " + fim + " and BDDATAFIM >= " + inicio +
                " order by BDDATAINI desc");
}

void TVerbasGridMGR::SelectDadosVerbaEmp(int prRef, const std::string &prFiltro) {
    SelectNivel("VW_VERBAS_SIM_EMP_ATUAL", prRef, prFiltro);
}
void TVerbasGridMGR::SelectDadosVerbaCol(int prRef, const std::string &prFiltro) {
    SelectNivel("VW_VERBAS_SIM_COL_ATUAL", prRef, prFiltro);
}
void TVerbasGridMGR::SelectDadosVerbaSind(int prRef, const std::string &prFiltro) {
    SelectNivel("VW_VERBAS_SIM_SIND_ATUAL", prRef, prFiltro);
}
void TVerbasGridMGR::SelectDadosVerbaPRes(int prRef, const std::string &prFiltro) {
    SelectNivel("VW_VERBAS_SIM_PRESC_ATUAL", prRef, prFiltro);
}
void TVerbasGridMGR::SelectDadosVerbaCC(int prRef, const std::string &prFiltro) {
    SelectNivel("VW_VERBAS_SIM_CUSTO_ATUAL", prRef, prFiltro);
}
void TVerbasGridMGR::SelectDadosVerbaFuc(int prRef, const std::string &prFiltro) {
    SelectNivel("VW_VERBAS_SIM_FUNCOES_ATUAL", prRef, prFiltro);
}

} // namespace folha
