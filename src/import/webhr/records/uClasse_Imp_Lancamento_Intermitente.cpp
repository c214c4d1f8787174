#include "import/webhr/records/uClasse_Imp_Lancamento_Intermitente.h"

namespace folha {

using namespace eventos_zubra;

void TClasse_Imp_Lancamento_Intermitente::CarregaLayout() {
    LimpaLayout();
    L("", D);                                                                                            // 0
    L("BDCODEMP", D);                                                                                    // 1
    L("BDIDZUBRACOL", I);                                                                                // 2
    L("BDCODCOL", I, 0, 0, false, Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDZUBRACOL", "BDCODCOL"})); // 3
    L("BDIDZUBRA", I);                                                                                   // 4
    L("BDCODCONTTI", I, 0, 0, false, Fx(F::tfrCodContratoIntermitentevZubra, {"BDIDZUBRA"}));            // 5
    L("BDCODVER", I, 0, 0, true);                                                                        // 6
    L("BDDATALANC", Dt, 0, 0, false,
      Fx(F::tfrDataVaziaPlanilhaLancInter, {"BDCODEMP", "BDCODCOL", "BDIDZUBRA", "BDDATALANC"})); // 7
    L("BDREFERENCIA", N, 15, 6);                                                                  // 8
    L("BDVALOR", N, 15, 6);                                                                       // 9
    CamposComuns("BDIDZUBRACOL");
    A("BDDESCVER", S, 40, 0, false, Fx(F::tfrDescVerba, {"BDCODVER"}));
    A("BDIGNFORREF", S, 5, 0, false, "False");
    A("BDIGNFORVAL", S, 5, 0, false, "False");
    A("BDORIGEMLANC", I, 0, 0, false, "7");
    A("BDCODTIPO", I, 0, 0, true, "253");
    FlagJson();
    A("BDCOMPLANC", I, 0, 0, false, Fx(F::tfrDateToRefInt, {"BDDATALANC"}));
}

void TClasse_Imp_Lancamento_Intermitente::CriaDao() {
    TDAOImportacaoZubra *p =
        CriaPrincipal("TQRH_BASE_TPLA_TCONTRATOMGR", "QRH_BASE_TPLA_TCONTRATO", "Planilhas de lançamentos intermitente",
                      "BDCODEMP,BDCODCOL,BDCODCONTTI,BDCODVER");
    pConfiguraDAOFactory(p, "BDCODCONTTI");
    FColunasRevisao = {{"contrato", "BDCODCONTTI"}, {"data", "BDDATALANC"},         {"verba", "BDCODVER"},
                       {"descricao", "BDDESCVER"},  {"referencia", "BDREFERENCIA"}, {"valor", "BDVALOR"}};
}

namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Lancamento_Intermitente>(138);
} // namespace

} // namespace folha
