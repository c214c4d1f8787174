#include "payroll/other/selfemployed/uLancamentoVerbasNaoAutonomosDBMGR.h"

#include <memory>

namespace folha {

void TLancamentoVerbasNaoAutonomosMGR::SelectCalc(const std::string &prTerc) {
    CommandText("select BDCHAVE, BDCODTER, BDCODVER, BDANOINI, BDMESINI, BDDIAINI, BDANOFIM, BDMESFIM, BDDIAFIM, "
                "BDDESCCONDTER from QRHF_BASE_TVNTER " +
                verbasterceiro::Where(prTerc) + " order by BDCODTER,BDCODVER");
    FLinhas.clear();
    for (First(); !Eof(); Next()) {
        TVerbaTerceiro l{GetCHAVE(),  GetCODTER(), GetCODVER(), GetANOINI(),      GetMESINI(), GetDIAINI(),
                         GetANOFIM(), GetMESFIM(), GetDIAFIM(), GetDESCCONDTER(), "",          ""};
        FLinhas.push_back(std::move(l));
    }
}

void TLancamentoVerbasNaoAutonomosMGR::getConsulta(const TEdit_ColCon *prMestre) {
    CommandText(verbasterceiro::SqlConsulta("tvn", "qrhf_base_tvnter", verbasterceiro::TerceiroDoMestre(prMestre)));
}

int TLancamentoVerbasNaoAutonomosMGR::fPesquisaRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial,
                                                        int prVerba, int prAutonomo, int prChave) {
    CommandText(verbasterceiro::SqlPesquisa("QRHF_BASE_TVNTER", prDiaInicial, prMesInicial, prAnoInicial, prVerba,
                                            prAutonomo, prChave));
    First();
    return Eof() ? 0 : GetCHAVE();
}

int TLancamentoVerbasNaoAutonomosMGR::ExisteRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba,
                                                     int prAutonomo, int prChave) {
    const std::unique_ptr<TLancamentoVerbasNaoAutonomosMGR> pesquisa(CreateMgr(nullptr));
    return pesquisa->fPesquisaRegistro(prDiaInicial, prMesInicial, prAnoInicial, prVerba, prAutonomo, prChave);
}

} // namespace folha
