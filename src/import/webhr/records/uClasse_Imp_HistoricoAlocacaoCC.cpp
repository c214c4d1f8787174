#include "import/webhr/records/uClasse_Imp_HistoricoAlocacaoCC.h"

namespace folha {

using namespace eventos_zubra;

TClasse_Imp_HistoricoAlocacaoCC::TClasse_Imp_HistoricoAlocacaoCC(TComponent *prOwner, TListaClassesZubra *prLista,
                                                                 TInconsistencias_JOV *prInconsistencias)
    : TClasse_Imp_Evento(prOwner, prLista, prInconsistencias, "TClasse_Imp_HistoricoAlocacaoCC") {}

TClasse_Imp_HistoricoAlocacaoCC::~TClasse_Imp_HistoricoAlocacaoCC() = default;

void TClasse_Imp_HistoricoAlocacaoCC::CarregaLayout() {
    FArrayLayout.clear();
    FArrayCamposAux.clear();
    FContaLayout = 0;
    L("", D);                                                                                            // 0
    L("BDCODEMP", I);                                                                                    // 1
    L("BDIDCOLZUBRA", I);                                                                                // 2
    L("BDCODCOL", I, 0, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"})); // 3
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
    A("BDISJSON", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDISJSON"}));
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
const bool registrada = RegistraClasseEventoZubra<TClasse_Imp_HistoricoAlocacaoCC>(106);
} // namespace

} // namespace folha
