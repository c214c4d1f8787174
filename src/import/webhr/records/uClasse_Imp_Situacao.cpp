#include "import/webhr/records/uClasse_Imp_Situacao.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_Situacao::CarregaLayout() {
    IniciaLayout();
    L("BDIDZUBRA", I);                                                                                   // 4
    L("BDCODSIT", I, 0, 0, true);                                                                        // 5
    L("BDDATAINISEFIP", Dt);                                                                             // 6
    L("BDIDMEDZUBRA", I, 0, 0, true, Fx(F::tfrCodMedicoPorId, {"BDIDMEDZUBRA", "BDCODMED"}));            // 7
    L("BDCODMED", I, 0, 0, true, Fx(F::tfrCodMedicoPorId, {"BDIDMEDZUBRA", "BDCODMED"}));                // 8
    L("BDDATAESTAB", Dt);                                                                                // 9
    L("BDTIPOACID", I);                                                                                  // 10
    L("BDCODTCID", S, 5, 0, true);                                                                       // 11
    L("BDDIASDOCUMENTO", I);                                                                             // 12
    L("BDDATAINIATESTADOAUX", Dt);                                                                       // 13
    L("BDDIASATESTADOAUX", I);                                                                           // 14
    L("BDDATAFIMATESTADOAUX", Dt);                                                                       // 15
    L("BDAFASTDECORRENTE", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDAFASTDECORRENTE"}));          // 16
    L("BDDATAINIAFASTAUX", Dt);                                                                          // 17
    L("BDDIASAFASTAUX", I);                                                                              // 18
    L("BDDATAFIMAFASTAUX", Dt);                                                                          // 19
    L("BDBENEFDEFERIDO", S, 5, 0, false, Fx(F::tfrDescValorBooleano, {"BDBENEFDEFERIDO"}));              // 20
    L("BDDATAPERICIASIT", Dt);                                                                           // 21
    L("BDNBENEFICIOSIT", S, 20);                                                                         // 22
    L("BDDATAPARTOSIT", Dt);                                                                             // 23
    L("BDDATAESTAB", Dt);                                                                                // 24
    L("BDCODSINTRAB", I);                                                                                // 25
    L("BDOBSERVACAO", S, 255);                                                                           // 26
    L("BDCODSITAUX", I, 0, 0, true);                                                                     // 27
    CamposComuns();
    L("BDCODDOE", I, 0, 0, true, Fx(F::tfrCodigoCID, {"BDCODTCID"})); // 28
    A("BDDESCSIT", S, 70, 0, false, Fx(F::tfrDescSitAfastamento, {"BDCODSIT"}));
    FlagJson();
}

void TClasse_Imp_Situacao::CriaDao() {
    CriaPrincipal("TSitColMGR", "QRH_EMP_TSITCOL", "Afastamentos", "BDCODEMP,BDCODCOL,BDCODSIT,BDDATAINISEFIP");
    FColunasRevisao = {{"situacao", "BDCODSIT"},     {"descricao", "BDDESCSIT"},
                       {"inicio", "BDDATAINISEFIP"}, {"inicio_afastamento", "BDDATAINIAFASTAUX"},
                       {"fim", "BDDATAFIMAFASTAUX"}, {"dias", "BDDIASAFASTAUX"},
                       {"cid", "BDCODTCID"},         {"medico", "BDCODMED"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Situacao>(54);
} // namespace

} // namespace folha
