/*
 * Writes the alimony lines of a calculation into a detail set with the shared columns. Detalha
 * goes through the alimony items and, within each, its beneficiaries; every line joins the
 * calculation's key, the item's register data and the beneficiary's own amounts.
 */
#include "payroll/uDetalhePensoes.h"

#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/uDetalheCalculo.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha::detalhe_pensoes {

std::unique_ptr<TDAOFactory> CriaEstrutura() { return detalhe_calculo::CriaEstrutura(detalhe_calculo::Colunas()); }

void Detalha(TDAOFactory &prDetalhe, const TListaDependentesPensao &prPensoes, const TVerbasCalc &prVerbas,
             const TChave &prChave) {
    TDAOFactory &d = prDetalhe;
    // Numbers the lines across all items: two items with 2 and 1 beneficiaries give BDITEM 1, 2
    // and 3. A skipped item leaves no gap, but each call starts again at 1.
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
            // Has to stand between Append and Post, since it fills the row that is open.
            detalhe_calculo::PreencheCadastroVerba(d, *v);
            d.FN("BDREFHOREMP").SetValue(Variant(prChave.RefHoras));
            d.FN("BDREFV").SetValue(Variant(dep.FRefer.ToDouble()));
            d.FN("BDREFAUXV").SetValue(Variant(dep.FRefAux.ToDouble()));
            d.FN("BDVALV").SetValue(Variant(dep.FValor.ToDouble()));
            // Formulas are cut to the 255 characters of their columns; a shorter or empty text
            // passes whole.
            d.FN("BDFORMREFAUXVER").SetValue(Variant(v->GetFormRefAuxVer().substr(0, 255)));
            d.FN("BDFORMREFVER").SetValue(Variant(v->GetFormRefVer().substr(0, 255)));
            d.FN("BDFORMVALVER").SetValue(Variant(v->GetFormValVer().substr(0, 255)));
            // The label takes 12 of the 255 characters, which leaves 243 for the name.
            d.FN("BDDETALHE").SetValue(Variant(("Dependente: " + dep.FNomeDep).substr(0, 255)));
            d.FN("BDTIPODET").SetValue(Variant(6));
            d.Post();
        }
    }
}

} // namespace folha::detalhe_pensoes
