// The 13th-salary advances paid in the year, for the 13th salary's formulas: the advance itself (the
// regular one and one paid with a vacation), and the roundings it paid and discounted. The 13th
// salary deducts what the advances paid from its net pay.
//
// The totals read the advance rows and the advances' RAIS records the calculation kind gives
// (TCalculo::FDAOAd13Salario, FDAOAd13FichaRais); a kind that gives none has no advance to deduct, and
// the totals are 0.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"

#include <array>
#include <set>

namespace folha {

namespace {

constexpr std::array<const char *, 3> NomesAd13Pago = {"valad13", "valarreprovad13", "valarredescad13"};

bool Tem(TDAOFactory &d, std::initializer_list<const char *> prColunas) {
    for (const char *c : prColunas)
        if (d.FindField(c) < 0)
            return false;
    return true;
}

//! Computes the three totals of the year up to the reference, keeps them all, answers the one asked.
//! Each advance counts once (a reader may hold several rows of one advance), its value without its
//! rounding; a month without an advance of its own brings the advance base of its RAIS record.
Variant TotaisAd13Pago(TIntCalc &p, const char *prNome) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    Currency valor, arredProv, arredDesc;
    std::set<int> meses;
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), ano = p.FAnoCalc;
    auto percorre = [&](TDAOFactory *d, std::initializer_list<const char *> prColunas, const char *prRef,
                        const auto &prSoma) {
        if (!d || d->IsEmpty() || !Tem(*d, prColunas))
            return;
        const int linha = d->GetRecNo();
        for (d->First(); !d->Eof(); d->Next()) {
            const int ref = d->FN(prRef).AsInteger();
            if (d->FN("BDCODEMP").AsInteger() != emp || d->FN("BDCODCOL").AsInteger() != col || ref > p.FReferencia ||
                ref / 100 != ano || !meses.insert(ref).second)
                continue;
            prSoma(*d);
        }
        if (linha > 0)
            d->SetRecNo(linha);
    };
    TCalculo *c = p.FColCon;
    percorre(c ? c->FDAOAd13Salario : nullptr,
             {"BDCODEMP", "BDCODCOL", "BDREFA13", "BDVALA13", "BDARREPROVA13", "BDARREDESCA13"}, "BDREFA13",
             [&](TDAOFactory &d) {
                 const Currency prov = d.FN("BDARREPROVA13").AsCurrency(), desc = d.FN("BDARREDESCA13").AsCurrency();
                 arredProv += prov;
                 arredDesc += desc;
                 valor += d.FN("BDVALA13").AsCurrency() - prov + desc;
             });
    percorre(c ? c->FDAOAd13FichaRais : nullptr, {"BDCODEMP", "BDCODCOL", "BDREF", "BDBA13"}, "BDREF",
             [&](TDAOFactory &d) { valor += d.FN("BDBA13").AsCurrency(); });
    const std::array<Currency, 3> totais{valor, arredProv, arredDesc};
    Currency pedido;
    for (size_t i = 0; i < totais.size(); ++i) {
        p.FListaForm.Add(p.FReferencia, NomesAd13Pago[i], Variant(totais[i]));
        if (std::string(NomesAd13Pago[i]) == prNome)
            pedido = totais[i];
    }
    return Variant(pedido);
}

template <size_t I> Variant TotalAd13(TIntCalc &p, TArgs &) { return TotaisAd13Pago(p, NomesAd13Pago[I]); }

const bool registrada =
    TVocabulario::Instancia().RegistraFamilia(TPrecedenciaVocabulario::pv13Salario, "adiantamento do 13º pago no ano",
                                              {
                                                  {"valad13", TotalAd13<0>},
                                                  {"valarreprovad13", TotalAd13<1>},
                                                  {"valarredescad13", TotalAd13<2>},
                                              });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"valad13", tnMoeda, 0, 0, "", "adiantamento do 13º salário pago no ano até a competência"},
    {"valarreprovad13", tnMoeda, 0, 0, "", "arredondamentos a favor do colaborador nos adiantamentos do 13º do ano"},
    {"valarredescad13", tnMoeda, 0, 0, "", "arredondamentos descontados nos adiantamentos do 13º do ano"},
});

} // namespace

} // namespace folha
