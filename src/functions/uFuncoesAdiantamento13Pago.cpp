// The 13th-salary advances paid in the year, for the 13th salary's formulas: the advance itself (the
// regular one and one paid with a vacation), and the roundings it paid and discounted. The 13th
// salary deducts what the advances paid from its net pay.
//
// The totals read the advance rows the calculation kind gives (TCalculo::FDAOAd13Salario: one row per
// advance stored, with BDREFA13, BDANOA13, BDVALA13, BDARREPROVA13 and BDARREDESCA13); a kind that gives
// none has no advance to deduct, and the totals are 0.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"

#include <array>

namespace folha {

namespace {

constexpr std::array<const char *, 3> NomesAd13Pago = {"valad13", "valarreprovad13", "valarredescad13"};
constexpr std::array<const char *, 3> ColunasAd13Pago = {"BDVALA13", "BDARREPROVA13", "BDARREDESCA13"};

//! Computes the three totals of the year up to the reference, keeps them all, answers the one asked.
Variant TotaisAd13Pago(TIntCalc &p, const char *prNome) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    std::array<Currency, 3> totais{};
    TDAOFactory *ad = p.FColCon ? p.FColCon->FDAOAd13Salario : nullptr;
    if (ad && !ad->IsEmpty() && ad->FindField("BDREFA13") >= 0 && ad->FindField("BDVALA13") >= 0) {
        const int emp = p.GetCODEMP(), col = p.GetCODCOL(), ano = p.FAnoCalc, linha = ad->GetRecNo();
        for (ad->First(); !ad->Eof(); ad->Next()) {
            const int ref = ad->FN("BDREFA13").AsInteger();
            if (ad->FN("BDCODEMP").AsInteger() != emp || ad->FN("BDCODCOL").AsInteger() != col ||
                ref > p.FReferencia || ref / 100 != ano)
                continue;
            for (size_t i = 0; i < totais.size(); ++i)
                if (ad->FindField(ColunasAd13Pago[i]) >= 0)
                    totais[i] += ad->FN(ColunasAd13Pago[i]).AsCurrency();
        }
        if (linha > 0)
            ad->SetRecNo(linha);
    }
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
