#include "import/webhr/records/uClasse_Imp_HistoricoAlocacaoCC.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_HistoricoAlocacaoCC::CarregaLayout() {
    IniciaLayout();
    L("", D);                                                                                            // 4
    L("BDDATAENTRADA", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAENTRADA"}));                         // 5
    L("BDCODTPCC", I, 0, 0, true);                                                                       // 6
    L("BDTIPO", I, 0, 0, false, Fx(F::tfrTipoHistAlocacao, {"BDTIPO"}));                                 // 7
    L("BDQTDTEMPO", N, 15, 6);                                                                           // 8
    CamposComuns("BDIDCOLZUBRA", false);
    A("BDCODCENTRO", I, 0, 0, false, Fx(F::tfrPlanoCC, {"BDCODEMP"}));
    A("BDORDEM", I, 0, 0, false, "0");
    A("BDDESCENTROCUSTO", S, 50, 0, false, Fx(F::tfrDescCentroCusto, {"BDCODTPCC", "BDCODEMP"}));
    A("BDDESCPLANOCC", S, 50, 0, false, Fx(F::tfrDescPlanoCC, {"BDCODEMP"}));
    A("BDDESCTIPO", S, 10, 0, false, Fx(F::tfrDescTipoHistAloc, {"BDTIPO"}));
    A("BDREFENTRADA", I, 0, 0, false, Fx(F::tfrDateToRefInt, {"BDDATAENTRADA"}));
    A("BDCODTIPO", I, 0, 0, true, "253");
    FlagJson();
}

void TClasse_Imp_HistoricoAlocacaoCC::CriaDao() {
    CriaPrincipal("TPrepFNMGR", "QRHF_EMP_TPREPFN", "Históricos de alocação", "BDCODEMP,BDCODCOL,BDDATAENTRADA");
    FColunasRevisao = {{"competencia", "BDREFENTRADA"},
                       {"data", "BDDATAENTRADA"},
                       {"centro_custo", "BDCODTPCC"},
                       {"tipo", "BDTIPO"},
                       {"quantidade", "BDQTDTEMPO"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_HistoricoAlocacaoCC>(106);
} // namespace

} // namespace folha
