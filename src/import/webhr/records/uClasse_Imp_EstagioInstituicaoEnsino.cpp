#include "import/webhr/records/uClasse_Imp_EstagioInstituicaoEnsino.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"

namespace folha {

using namespace zubra_layout;

TClasse_Imp_EstagioInstituicaoEnsino::TClasse_Imp_EstagioInstituicaoEnsino(TComponent *prOwner,
                                                                           TListaClassesZubra *prLista,
                                                                           TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_EstagioInstituicaoEnsino") {}

void TClasse_Imp_EstagioInstituicaoEnsino::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);                                                                           // 0
    l.L("BDIDZUBRA", D);                                                                  // 1
    l.L("BDCODINSTEST", I, 0, 0, false, l.Fx(F::tfrCodInstEnsino, {"BDCNPJINSTEST"}));    // 2
    l.L("BDCNPJINSTEST", S, 18);                                                          // 3
    l.L("BDNOMEINSTEST", S, 80);                                                          // 4
    l.L("BDENDINSTEST", S, 80);                                                           // 5
    l.L("BDCEPINSTEST", S, 9);                                                            // 6
    l.L("BDLOGRINSTEST", S, 15, 0, false, l.Fx(F::tfrDescLogradouro, {"BDLOGRINSTEST"})); // 7
    l.L("BDNUMINSTEST", S, 10);                                                           // 8
    l.L("BDCOMPLINSTEST", S, 35);                                                         // 9
    l.L("BDBAIINSTEST", S, 30);                                                           // 10
    l.L("BDCODCID", I, 0, 0, true, l.Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                 // 11
    l.Cauda();
    l.A("BDNOMCID", S, 40, 0, false, l.Fx(F::tfrNomCidade, {"BDCODCID"}));
    l.FlagJSON();
}

void TClasse_Imp_EstagioInstituicaoEnsino::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TQRH_BASE_TINST_ESTAGIOMGR", "QRH_BASE_TINST_ESTAGIO");
    FDaoPrincipal = principal;
    SetDescricaoTreeViewImportacao("Cadastros de instituições de ensino");
    principal->SetListaCamposChaveIntegracao("BDCODINSTEST");
    NumeraCodigoNovo(*principal, "BDCODINSTEST", {}, FUltimosCodigos);
}

nlohmann::ordered_json TClasse_Imp_EstagioInstituicaoEnsino::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal, {"BDCODINSTEST", "BDCNPJINSTEST", "BDNOMEINSTEST", "BDNOMCID"});
}

// The class of record code 7.
namespace {
const bool registrada = RegistraClasseZubra(
    7, [](TImportacaoZUBRAMgr &m, TListaClassesZubra &l, TInconsistencias_JOV &i, bool, bool) -> TImportacaoZUBRA * {
        return TImportacaoZUBRA::Cria<TClasse_Imp_EstagioInstituicaoEnsino>(&m, &l, &i);
    });
} // namespace

} // namespace folha
