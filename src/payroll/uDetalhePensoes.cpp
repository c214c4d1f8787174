#include "payroll/uDetalhePensoes.h"

#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha::detalhe_pensoes {

std::unique_ptr<TDAOFactory> CriaEstrutura() {
    auto detalhe = std::make_unique<TDAOFactory>(nullptr, "", "FDAODetalhe", "");
    TDAOFactory &d = *detalhe;
    const struct {
        const char *nome;
        VarType tipo;
        int tamanho;
    } campos[] = {{"BDITEM", VarType::Integer, 0},
                  {"BDORDEM", VarType::Integer, 0},
                  {"BDCODEMP", VarType::Integer, 0},
                  {"BDCODCOL", VarType::Integer, 0},
                  {"BDREFFN", VarType::Integer, 0},
                  {"BDCODVER", VarType::Integer, 0},
                  {"BDDESCVER", VarType::Text, 70},
                  {"BDDESCREDVER", VarType::Text, 40},
                  {"BDTIPOCODVER", VarType::Integer, 0},
                  {"BDTIPOREFVER", VarType::Integer, 0},
                  {"BDCLAVER", VarType::Text, 20},
                  {"BDREFHOREMP", VarType::Boolean, 0},
                  {"BDREFV", VarType::Real, 0},
                  {"BDREFAUXV", VarType::Real, 0},
                  {"BDVALV", VarType::Real, 0},
                  {"BDIGNREFAV", VarType::Boolean, 0},
                  {"BDIGNREFV", VarType::Boolean, 0},
                  {"BDIGNVALV", VarType::Boolean, 0},
                  {"BDINSSVER", VarType::Integer, 0},
                  {"BDFGTSVER", VarType::Integer, 0},
                  {"BDIRVER", VarType::Integer, 0},
                  {"BDRAISVER", VarType::Boolean, 0},
                  {"BDBASESFVER", VarType::Integer, 0},
                  {"BDPISVER", VarType::Boolean, 0},
                  {"BDFORMREFAUXVER", VarType::Text, 255},
                  {"BDFORMREFVER", VarType::Text, 255},
                  {"BDFORMVALVER", VarType::Text, 255},
                  {"BDORDEMVER", VarType::Integer, 0},
                  {"BDDETALHE", VarType::Text, 255},
                  {"BDTIPODET", VarType::Integer, 0},
                  {"BDORDEMDETALHE", VarType::Integer, 0}};
    for (const auto &c : campos)
        d.AddFieldDef(c.nome, c.tipo, c.tamanho);
    d.SetIndexFieldNames("BDCODEMP;BDCODCOL");
    return detalhe;
}

void Detalha(TDAOFactory &prDetalhe, const TListaDependentesPensao &prPensoes, const TVerbasCalc &prVerbas,
             const TChave &prChave) {
    TDAOFactory &d = prDetalhe;
    int item = 0;
    for (int i = 0; i < prPensoes.Count(); ++i) {
        const TListaVerbasDependentesPensao &lista = *prPensoes.Items(i);
            const TVerbaCalc *v = prVerbas.GetVerba(lista.CodVer());
        if (!v)
            continue;
        for (int j = 0; j < lista.Count(); ++j) {
            const TDependentesPensao &dep = *lista.Items(j);
            d.Append();
            d.FN("BDITEM").SetValue(Variant(++item));
            d.FN("BDORDEM").SetValue(Variant(dep.FCodDpn));
            d.FN("BDORDEMDETALHE").SetValue(Variant(dep.FCodDpn));
            d.FN("BDCODEMP").SetValue(Variant(prChave.CodEmp));
            d.FN("BDCODCOL").SetValue(Variant(prChave.CodCol));
            d.FN("BDREFFN").SetValue(Variant(prChave.Referencia));
            d.FN("BDCODVER").SetValue(Variant(lista.CodVer()));
            d.FN("BDDESCVER").SetValue(Variant(v->GetDescVer()));
            d.FN("BDDESCREDVER").SetValue(Variant(v->GetDescRedVer()));
            d.FN("BDTIPOCODVER").SetValue(Variant(v->GetTipoCodVer()));
            d.FN("BDTIPOREFVER").SetValue(Variant(int(v->GetTipoRefVer())));
            d.FN("BDCLAVER").SetValue(Variant(v->ClaVerNivel(5)));
            d.FN("BDREFHOREMP").SetValue(Variant(prChave.RefHoras));
            d.FN("BDREFV").SetValue(Variant(dep.FRefer.ToDouble()));
            d.FN("BDREFAUXV").SetValue(Variant(dep.FRefAux.ToDouble()));
            d.FN("BDVALV").SetValue(Variant(dep.FValor.ToDouble()));
            d.FN("BDIGNREFAV").SetValue(Variant(v->wIgFormRefAux));
            d.FN("BDIGNREFV").SetValue(Variant(v->wIgFormRef));
            d.FN("BDIGNVALV").SetValue(Variant(v->wIgFormVal));
            d.FN("BDINSSVER").SetValue(Variant(v->GetINSSVer()));
            d.FN("BDFGTSVER").SetValue(Variant(v->GetFGTSVer()));
            d.FN("BDIRVER").SetValue(Variant(int(v->GetIRVer())));
            d.FN("BDRAISVER").SetValue(Variant(v->GetRAISVer()));
            d.FN("BDBASESFVER").SetValue(Variant(v->GetBaseSFVer()));
            d.FN("BDPISVER").SetValue(Variant(v->GetPISVer()));
            d.FN("BDFORMREFAUXVER").SetValue(Variant(v->GetFormRefAuxVer().substr(0, 255)));
            d.FN("BDFORMREFVER").SetValue(Variant(v->GetFormRefVer().substr(0, 255)));
            d.FN("BDFORMVALVER").SetValue(Variant(v->GetFormValVer().substr(0, 255)));
            d.FN("BDORDEMVER").SetValue(Variant(v->GetOrdemVerba()));
            d.FN("BDDETALHE").SetValue(Variant(("Dependente: " + dep.FNomeDep).substr(0, 255)));
            d.FN("BDTIPODET").SetValue(Variant(6));
            d.Post();
        }
    }
}

} // namespace folha::detalhe_pensoes
