#include "import/webhr/records/uClasse_Imp_EntidadeEstagio.h"

#include "import/webhr/records/uLayoutZubra.h"

namespace folha {

using namespace zubra_layout;

TClasse_Imp_EntidadeEstagio::TClasse_Imp_EntidadeEstagio(TComponent *prOwner, TListaClassesZubra *prLista,
                                                         TInconsistencias_JOV *prInconsistencias,
                                                         const TEntidadeEstagioZubra &prEntidade)
    : TImportacaoZUBRA(prOwner, prLista, prInconsistencias, false, false, prEntidade.Classe), FEntidade(prEntidade) {}

void TClasse_Imp_EntidadeEstagio::CarregaLayout() {
    TLayoutZubra l(*this);
    const std::string cnpj = Coluna("CNPJ"), logradouro = Coluna("LOGR");
    l.L("", D);                                                                                 // 0
    l.L("BDIDZUBRA", D);                                                                        // 1
    l.L(Coluna("COD").c_str(), I, 0, 0, false, l.Fx(FEntidade.FormulaCodigo, {cnpj.c_str()}));  // 2
    l.L(cnpj.c_str(), S, 18);                                                                   // 3
    l.L(Coluna("NOME").c_str(), S, 80);                                                         // 4
    l.L(Coluna("END").c_str(), S, 80);                                                          // 5
    l.L(Coluna("CEP").c_str(), S, 9);                                                           // 6
    l.L(logradouro.c_str(), S, 15, 0, false, l.Fx(F::tfrDescLogradouro, {logradouro.c_str()})); // 7
    l.L(Coluna("NUM").c_str(), S, 10);                                                          // 8
    l.L(Coluna("COMPL").c_str(), S, 35);                                                        // 9
    l.L(Coluna("BAI").c_str(), S, 30);                                                          // 10
    l.L("BDCODCID", I, 0, 0, true, l.Fx(F::tfrCodCidIBGE, {"BDCODCID"}));                       // 11
    l.Cauda();
    l.A("BDNOMCID", S, 40, 0, false, l.Fx(F::tfrNomCidade, {"BDCODCID"}));
    l.FlagJSON();
}

void TClasse_Imp_EntidadeEstagio::CriaDao() {
    auto *principal = new TDAOImportacaoZubra(this, FEntidade.Mgr, FEntidade.Tabela);
    FDaoPrincipal = principal;
    SetDescricaoTreeViewImportacao(FEntidade.Descricao);
    principal->SetListaCamposChaveIntegracao(Coluna("COD"));
    NumeraCodigoNovo(*principal, Coluna("COD"), {}, FUltimosCodigos);
}

nlohmann::ordered_json TClasse_Imp_EntidadeEstagio::GetLinhasRevisao() const {
    const std::string codigo = Coluna("COD"), cnpj = Coluna("CNPJ"), nome = Coluna("NOME");
    return LinhasRevisao(*FDaoPrincipal, {codigo.c_str(), cnpj.c_str(), nome.c_str(), "BDNOMCID"});
}

} // namespace folha
