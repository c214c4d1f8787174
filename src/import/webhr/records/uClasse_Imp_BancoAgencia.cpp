#include "import/webhr/records/uClasse_Imp_BancoAgencia.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace zubra_layout;

TClasse_Imp_BancoAgencia::TClasse_Imp_BancoAgencia(TComponent *prOwner, TListaClassesZubra *prLista,
                                                   TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_BancoAgencia") {}

void TClasse_Imp_BancoAgencia::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);                                                           // 0
    l.L("BDCODBAN", I, 0, 0, true);                                       // 1
    l.L("BDNOMBAN", S, 60);                                               // 2
    l.L("BDCODFEBRABAN", I, 0, 0, true);                                  // 3
    l.L("BDCODAG", I);                                                    // 4
    l.L("BDNOMAG", S, 40);                                                // 5
    l.L("BDCODAGBAN", S, 5);                                              // 6
    l.L("BDCODAGBANDV", S, 2);                                            // 7
    l.L("BDCODCID", I, 0, 0, true, l.Fx(F::tfrCodCidIBGE, {"BDCODCID"})); // 8
    l.L("BDCEPAG", S, 9);                                                 // 9
    l.L("BDLOGRAG", I);                                                   // 10
    l.L("BDENDAG", S, 60);                                                // 11
    l.L("BDNUMAG", S, 10);                                                // 12: as wide as the other address numbers
    l.L("BDCOMPLAG", S, 60);                                              // 13
    l.L("BDBAIAG", S, 50);                                                // 14
    l.L("BDDDDFONEAG", I);                                                // 15
    l.L("BDFONEAG", S, 15);                                               // 16
    l.L("BDDDDFAXAG", I);                                                 // 17
    l.L("BDFAXAG", S, 15);                                                // 18
    l.L("BDEMAILAG", S, 200);                                             // 19
    l.Cauda();
    l.A("BDNOMCID", S, 40, 0, false, l.Fx(F::tfrNomCidade, {"BDCODCID"}));
    l.FlagJSON();
}

void TClasse_Imp_BancoAgencia::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TBancosMGR", "TBANCOS");
    FDaoPrincipal = principal;
    FAgenciasMGR = new TDAOImportacaoZubra(this, "TBancosAgMGR", "TBANCOS_AG");
    pConfiguraDAOFactory(principal, "BDCODBAN");
    pConfiguraDAOFactory(FAgenciasMGR, "BDCODBAN");
    AddAggregateDAO(principal, FAgenciasMGR);
    SetDescricaoTreeViewImportacao("Bancos/Agências");
    principal->SetListaCamposChaveIntegracao("BDCODBAN");
}

nlohmann::ordered_json TClasse_Imp_BancoAgencia::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal, {"BDCODBAN", "BDNOMBAN", "BDCODAG", "BDNOMAG", "BDNOMCID"});
}

// The bank class of record code 2.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_BancoAgencia>(2);
} // namespace

} // namespace folha
