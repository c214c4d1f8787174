// The 13th salary's averages of variable pay for pay-item formulas (of the year, and of the termination
// with or without the items the plan excludes) and the percentage of the 13th-salary advance.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "engine/uVocabulario.h"

namespace folha {

namespace {

using enum TCacheNome;

//! The sum over the average kinds of the arguments, kept under the name with the argument list.
template <class F> Variant SomaPorTipos(TIntCalc &p, const char *prNome, TArgs &a, F prMedia) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    Currency total;
    if (p.FColCon && p.FColCon->FMedias)
        for (int i = 0; i < a.Count(); ++i)
            total += prMedia(*p.FColCon->FMedias, a[i].AsInteger());
    p.FListaForm.Add(p.FReferencia, prNome, Variant(total), &a);
    return Variant(total);
}

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pv13Salario, "médias do 13º salário",
    {
        {"media13salario",
         [](TIntCalc &p, TArgs &a) {
             return SomaPorTipos(p, "media13salario", a, [](TMedias &m, int t) { return m.GetMedia13Salario(t); });
         }},
        {"media13salarioresc",
         [](TIntCalc &p, TArgs &a) {
             return SomaPorTipos(p, "media13salarioresc", a,
                                 [](TMedias &m, int t) { return m.GetMedia13Salario_Resc(t, false); });
         }},
        {"media13salariorescexc",
         [](TIntCalc &p, TArgs &a) {
             return SomaPorTipos(p, "media13salariorescexc", a,
                                 [](TMedias &m, int t) { return m.GetMedia13Salario_Resc(t, true); });
         }},
        {"percad13", [](TIntCalc &p, TArgs &) { return Variant(p.FColCon ? p.FColCon->FPercAd13Sal : Currency()); }},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"media13salario", tnMoeda, -1, -1, "tipos de média...", "médias do 13º salário dos tipos de média dados"},
    {"media13salarioresc", tnMoeda, -1, -1, "tipos de média...", "médias do 13º salário da rescisão"},
    {"media13salariorescexc", tnMoeda, -1, -1, "tipos de média...",
     "médias do 13º salário da rescisão sem as verbas que o plano exclui"},
    {"percad13", tnTaxa, 0, 0, "", "o percentual do adiantamento do 13º salário do cálculo"},
});

} // namespace

} // namespace folha
