#include "import/webhr/records/uClasse_Imp_Estagio.h"

#include "import/webhr/records/uLayoutZubra.h"
#include "import/webhr/uCadastroContratoZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

using namespace zubra_layout;
using zubra_contrato::Inteiro;

TClasse_Imp_Estagio::TClasse_Imp_Estagio(TComponent *prOwner, TListaClassesZubra *prLista,
                                         TInconsistencias_JOV *prInconsistencias)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, "TClasse_Imp_Estagio") {}

void TClasse_Imp_Estagio::CarregaLayout() {
    TLayoutZubra l(*this);
    l.L("", D);          // 0
    l.L("BDCODEMP", D);  // 1
    l.L("BDIDZUBRA", D); // 2
    l.L("BDCODEST", I, 0, 0, false,
        l.Fx(F::tfrCodEstagiovZubra, {"BDCODEMP", "BDCODCOL", "BDIDZUBRA", "BDCODEST"}));                        // 3
    l.L("BDIDINSTZUBRA", I);                                                                                     // 4
    l.L("BDCODINSTEST", I, 0, 0, false, l.Fx(F::tfrCodInstEnsinoEquivZubra, {"BDIDINSTZUBRA", "BDCODINSTEST"})); // 5
    l.L("BDIDAGEZUBRA", I);                                                                                      // 6
    l.L("BDCODAGENTEEST", I, 0, 0, true,
        l.Fx(F::tfrCodAgenteEstagioEquivZubra, {"BDIDAGEZUBRA", "BDCODAGENTEEST"}));                         // 7
    l.L("BDIDCOLZUBRA", I);                                                                                  // 8
    l.L("BDCODCOL", I, 0, 0, false, l.Fx(F::tfrCodColEquivZubra, {"BDCODEMP", "BDIDCOLZUBRA", "BDCODCOL"})); // 9
    l.L("BDDATAEST", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATAEST"}));                                 // 10
    l.L("BDNATEST", D);                                                                                      // 11
    l.L("BDNIVELEST", I, 0, 0, false, l.Fx(F::tfrConvNvlEstagio, {"BDNIVELEST"}));                           // 12
    l.L("BDAREATUEST", S, 50);                                                                               // 13
    l.L("BDAPOLICEEST", S, 30);                                                                              // 14
    l.L("BDVLRBOLSAEST", N, 18, 6);                                                                          // 15
    l.L("BDDIASEST", D);                                                                                     // 16
    l.L("BDDATATERMEST", Dt, 0, 0, false, l.Fx(F::tfrDataVazia, {"BDDATATERMEST"}));                         // 17
    l.L("BDCPFCOORDEST", S, 14);                                                                             // 18
    l.L("BDNOMCOORDEST", S, 80);                                                                             // 19
    l.L("BDCODCOLSUP", I, 0, 0, true, l.Fx(F::tfrCoordenadorEstagio, {"BDCODEMP", "BDCPFCOORDEST"}));        // 20
    l.Cauda();
    l.A("BDNOMCOL", S, 70, 0, false, l.Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOL", "BDIDCOLZUBRA"}));
    l.A("BDDESCINSTENSINO", S, 80, 0, false, l.Fx(F::tfrDescInstEnsino, {"BDIDINSTZUBRA", "BDCODINSTEST"}));
    l.A("BDDESCAGENTEINTEGRACAO", S, 80, 0, false,
        l.Fx(F::tfrDescAgenteIntegracao, {"BDIDAGEZUBRA", "BDCODAGENTEEST"}));
    l.A("BDNOMEMP", S, 100, 0, false, l.Fx(F::tfrNomEmp, {"BDCODEMP"}));
    l.A("BDDESCNATEST", S, 40, 0, false, l.Fx(F::tfrDescNatEstagio, {"BDNATEST"}));
    l.A("BDDESCNIVELEST", S, 40, 0, false, l.Fx(F::tfrDescNivelEstagio, {"BDNIVELEST"}));
    l.FlagJSON();
    l.A("BDNOMSUPERVISOR", S, 70, 0, false, l.Fx(F::tfrNomCol, {"BDCODEMP", "BDCODCOLSUP", "BDCODCOLSUP"}));
}

void TClasse_Imp_Estagio::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, "TQRH_EMP_TCOLCON_ESTAGIOMGR", "QRH_EMP_TCOLCON_ESTAGIO");
    FDaoPrincipal = principal;
    SetDescricaoTreeViewImportacao("Cadastros de estágios");
    principal->SetListaCamposChaveIntegracao("BDCODEMP, BDCODCOL, BDCODEST");
    principal->OnGetAlteraValorCampoManualmente = [this](TDAOImportacaoZubra &d, const std::string &c, bool &usar) {
        return AlteraValorCampoNoCommit(d, c, usar);
    };
}

Variant TClasse_Imp_Estagio::AlteraValorCampoNoCommit(TDAOImportacaoZubra &prDao, const std::string &prCampo,
                                                      bool &prUsarValorRetornado) {
    Variant r = prDao.FieldByName(prCampo).Value();
    if (Inteiro(r) > 0)
        return r;
    auto *mgr = dynamic_cast<TImportacaoZUBRAMgr *>(Owner());
    int codigo = 0;
    const int empresa = Inteiro(prDao.FieldByName("BDCODEMP").Value());
    if (prCampo == "BDCODCOL") {
        codigo = PessoaPorIdZubra(Owner(), empresa, Inteiro(prDao.FieldByName("BDIDCOLZUBRA").Value())).value_or(0);
        if (codigo <= 0)
            throw EDadosInvalidos("Estágio de " + prDao.FieldByName("BDNOMCOL").AsString() +
                                  ": colaborador não encontrado (empresa " + std::to_string(empresa) + ")");
    } else if (prCampo == "BDCODEST") {
        codigo = zubra_contrato::ProximoCodigo(
            *ConexaoAtual(), "QRH_EMP_TCOLCON_ESTAGIO", "BDCODEST",
            {{"BDCODEMP", empresa}, {"BDCODCOL", Inteiro(prDao.FieldByName("BDCODCOL").Value())}}, FUltimosCodigos);
    } else if (prCampo == "BDCODINSTEST" && mgr) {
        codigo = CodigoNaImportacao(mgr->FImpInstEnsino, Inteiro(prDao.FieldByName("BDIDINSTZUBRA").Value()), prCampo)
                     .value_or(0);
    } else if (prCampo == "BDCODAGENTEEST" && mgr) {
        codigo =
            CodigoNaImportacao(mgr->FImpAgenteIntegracao, Inteiro(prDao.FieldByName("BDIDAGEZUBRA").Value()), prCampo)
                .value_or(0);
    }
    if (codigo <= 0)
        return r;
    prDao.Edit();
    prDao.FieldByName(prCampo) = Variant(codigo);
    prDao.Post();
    prUsarValorRetornado = true;
    return Variant(codigo);
}

nlohmann::ordered_json TClasse_Imp_Estagio::GetLinhasRevisao() const {
    return LinhasRevisao(*FDaoPrincipal,
                         {"BDCODEMP", "BDCODCOL", "BDCODEST", "BDNOMCOL", "BDCODINSTEST", "BDDESCINSTENSINO",
                          "BDCODAGENTEEST", "BDDESCAGENTEINTEGRACAO", "BDVLRBOLSAEST"});
}

// The internship class of record code 9.
namespace {
const bool registrada = RegistraClasseZubra<TClasse_Imp_Estagio>(9);
} // namespace

} // namespace folha
