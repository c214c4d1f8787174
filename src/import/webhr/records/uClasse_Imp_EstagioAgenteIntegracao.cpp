#include "import/webhr/records/uClasse_Imp_EstagioAgenteIntegracao.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace zubra_layout;

TClasse_Imp_EstagioAgenteIntegracao::TClasse_Imp_EstagioAgenteIntegracao(TComponent *prOwner,
                                                                         TListaClassesZubra *prLista,
                                                                         TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_EstagioAgenteIntegracao") {}

void TClasse_Imp_EstagioAgenteIntegracao::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);                                                                                  // 0
    l.L("BDIDZUBRA", D);                                                                         // 1
    l.L("BDCODAGENTEEST", I, 0, 0, false, l.Fx(F::tfrCodAgenteIntegrador, {"BDCNPJAGENTEEST"})); // 2
    l.L("BDCNPJAGENTEEST", S, 18);                                                               // 3
    l.L("BDNOMEAGENTEEST", S, 80);                                                               // 4
    l.L("BDENDAGENTEEST", S, 80);                                                                // 5
    l.L("BDCEPAGENTEEST", S, 9);                                                                 // 6
    l.L("BDLOGRAGENTEEST", S, 15, 0, false, l.Fx(F::tfrDescLogradouro, {"BDLOGRAGENTEEST"}));    // 7
    l.L("BDNUMAGENTEEST", S, 10);                                                                // 8
    l.L("BDCOMPLAGENTEEST", S, 35);                                                              // 9
    l.L("BDBAIAGENTEEST", S, 30);                                                                // 10
    l.L("BDCODCID", I, 0, 0, true, l.Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                        // 11
    l.Cauda();
    l.A("BDNOMCID", S, 40, 0, false, l.Fx(F::tfrNomCidade, {"BDCODCID"}));
    l.FlagJSON();
}

void TClasse_Imp_EstagioAgenteIntegracao::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TQRH_BASE_TAGENTE_ESTAGIOMGR", "QRH_BASE_TAGENTE_ESTAGIO");
    FDaoPrincipal = principal;
    SetDescricaoTreeViewImportacao("Cadastros de agentes de integração");
    principal->SetListaCamposChaveIntegracao("BDCODAGENTEEST");
    NumeraCodigoNovo(*principal, "BDCODAGENTEEST", {}, FUltimosCodigos);
}

nlohmann::ordered_json TClasse_Imp_EstagioAgenteIntegracao::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal, {"BDCODAGENTEEST", "BDCNPJAGENTEEST", "BDNOMEAGENTEEST", "BDNOMCID"});
}

// The class of record code 8.
namespace {
const bool registrada = RegistraClasseZubra(
    8, [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool, bool) -> TImportacaoZUBRA * {
        return TImportacaoZUBRA::Cria<TClasse_Imp_EstagioAgenteIntegracao>(&m, &l, &i);
    });
} // namespace

} // namespace folha
