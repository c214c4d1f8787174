#include "payroll/other/selfemployed/uLancamentoVerbasSimAutonomosDBMGR.h"

#include "platform/jovconn/uConexao.h"

#include <memory>

namespace folha {

void TLancamentoVerbasSimAutonomosMGR::SelectCalc(const std::string &prTerc) {
    CommandText("select * from QRHF_BASE_TVSTER" + verbasterceiro::Where(prTerc) + " order by BDCODTER,BDCODVER");
    FLinhas.clear();
    for (First(); !Eof(); Next()) {
        TVerbaTerceiro l{GetCHAVE(),
                         GetCODTER(),
                         GetCODVER(),
                         GetANOINI(),
                         GetMESINI(),
                         GetDIAINI(),
                         GetANOFIM(),
                         GetMESFIM(),
                         GetDIAFIM(),
                         GetFORMULAVALOR(),
                         GetFORMULAREFERENCIA(),
                         GetFORMULAREFAUXILIAR()};
        FLinhas.push_back(std::move(l));
    }
}

void TLancamentoVerbasSimAutonomosMGR::getConsulta(const TEdit_ColCon *prMestre) {
    CommandText(verbasterceiro::SqlConsulta("tvs", "qrhf_base_tvster", verbasterceiro::TerceiroDoMestre(prMestre)));
}

int TLancamentoVerbasSimAutonomosMGR::FPesquisaRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial,
                                                        int prVerba, int prAutonomo, int prChave) {
    CommandText(verbasterceiro::SqlPesquisa("QRHF_BASE_TVSTER", prDiaInicial, prMesInicial, prAnoInicial, prVerba,
                                            prAutonomo, prChave));
    First();
    return Eof() ? 0 : GetCHAVE();
}

int TLancamentoVerbasSimAutonomosMGR::ExisteRegistro(int prDiaInicial, int prMesInicial, int prAnoInicial, int prVerba,
                                                     int prAutonomo, int prChave) {
    const std::unique_ptr<TLancamentoVerbasSimAutonomosMGR> pesquisa(CreateMgr(nullptr));
    return pesquisa->FPesquisaRegistro(prDiaInicial, prMesInicial, prAnoInicial, prVerba, prAutonomo, prChave);
}

bool TLancamentoVerbasSimAutonomosMGR::GetVerbasTransportadorAssociadas(int prAutonomo, int prReferencia) {
    const TQueryResult r = ConexaoAtual()->Query(" SELECT X.BDCODTER, X.BDCODVER, X.BDMESINI, X.BDANOINI FROM "
                                                 "QRHF_BASE_TVSTER X WHERE X.BDCODTER = ? ORDER BY X.BDCODTER, "
                                                 "X.BDCODVER ",
                                                 {Variant(prAutonomo)});
    for (const auto &row : r.rows) {
        const int verba = row[1].AsInteger();
        if (verba < 121001 || verba > 121003)
            continue;
        const int inicio =
            (row[3].IsNull() ? 0 : row[3].AsInteger()) * 100 + (row[2].IsNull() ? 0 : row[2].AsInteger());
        if (inicio <= prReferencia)
            return true;
    }
    return false;
}

} // namespace folha
