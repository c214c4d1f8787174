#include "import/webhr/records/uClasse_Imp_Rescisao.h"

namespace folha {

using namespace eventos_zubra;

TListaScript TRescisaoZubraMGR::DeleteRegistrosTemporarioZubra() {
    TListaScript s;
    s.Add("delete from QRH_EMP_TRESCISAO_ZUBRA where BDSTATUS <> 0");
    return s;
}

void TClasse_Imp_Rescisao::CarregaLayout() {
    IniciaLayout();
    L("", D);                                                                                            // 4
    L("BDCODPRES", I, 0, 0, true);                                                                       // 5
    L("BDCODTPCC", I, 0, 0, true);                                                                       // 6
    L("BDDATAAVPREVIO", Dt, 0, 0, true, Fx(F::tfrDataVazia, {"BDDATAAVPREVIO"}));                        // 7
    L("BDDATARESCISAO", Dt, 0, 0, true, Fx(F::tfrDataVazia, {"BDDATARESCISAO"}));                        // 8
    L("BDREPOSICAOVAGA", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDREPOSICAOVAGA"}));              // 9
    L("BDDATANOTIF", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATANOTIF"}));                             // 10
    L("BDPROJECAOAVISO", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDPROJECAOAVISO"}));                     // 11
    L("BDDATAPAGRESCISAO", Dt, 0, 0, false, Fx(F::tfrDataVazia, {"BDDATAPAGRESCISAO"}));                 // 12
    L("", D);                                                                                            // 13
    L("BDDIASTRABALHADOS", I);                                                                           // 14
    L("BDDIASINDENIZADOS", I);                                                                           // 15
    CamposComuns();
    A("BDDESCPRES", S, 60, 0, false, Fx(F::tfrDescMotRescisao, {"BDCODPRES"}));
    A("BDDATAHOM", Dt, 0, 0, false, Fx(F::tfrDiaHomologacao, {"BDDATARESCISAO", "BDCODPRES"}));
    A("BDDATAPAGGRFC", Dt, 0, 0, false, Fx(F::tfrDiaHomologacao, {"BDDATARESCISAO", "BDCODPRES"}));
    A("BDSALDOFGTS", N, 15, 6, false, Fx(F::tfrSaldoFGTS, {"BDCODEMP", "BDIDCOLZUBRA", "BDDATARESCISAO"}));
    A("BDDESCENTROCUSTO", S, 50, 0, false, Fx(F::tfrDescCentroCusto, {"BDCODTPCC", "BDCODEMP"}));
    FlagJson();
}

void TClasse_Imp_Rescisao::CriaDao() {
    // The termination manager works for calculation kind 0 (every kind).
    CriaPrincipal("TRescisaoMGR", "QRH_EMP_TRESCISAO_ZUBRA", "Rescisões", "");
    FColunasRevisao = {{"data", "BDDATARESCISAO"},
                       {"motivo", "BDCODPRES"},
                       {"descricao", "BDDESCPRES"},
                       {"aviso", "BDDATAAVPREVIO"},
                       {"dias_trabalhados", "BDDIASTRABALHADOS"},
                       {"dias_indenizados", "BDDIASINDENIZADOS"},
                       {"homologacao", "BDDATAHOM"},
                       {"saldo_fgts", "BDSALDOFGTS"}};
}

void TClasse_Imp_Rescisao::LimpaTabelaTemporaria() {
    // What the script answers is not looked at: an empty table was already clear.
    (void)TDAOFactory::Executa_Script(TRescisaoZubraMGR::DeleteRegistrosTemporarioZubra());
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Rescisao>(58);
} // namespace

} // namespace folha
