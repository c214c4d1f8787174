// The vacation being calculated for pay-item formulas: the vacation and allowance days of the
// calculation, whether the vacation of the reference paid the 13th-salary advance and the proportional
// vacation averages of the reference. (Whether an additional is due on the vacation and 13th-salary parts
// of a termination is answered with the termination's vacation, uFuncoesFeriasRescisao.cpp.)
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "engine/uProporcionalidadeVerba.h"
#include "engine/uVocabulario.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

namespace {

int Inteiro(TDAOFactory &d, const char *prCampo) { return d.FindField(prCampo) >= 0 ? d.FN(prCampo).AsInteger() : 0; }
Currency Valor(TDAOFactory &d, const char *prCampo) {
    return d.FindField(prCampo) >= 0 ? d.FN(prCampo).AsCurrency() : Currency();
}

//! The vacation items' current row belongs to the employee and the reference: its flag that the
//! vacation paid the 13th-salary advance. The reader is not moved: its current row decides.
bool Adto13NasFerias(TIntCalc &p) {
    TDAOFactory *d = p.LeitorVerbaRFe();
    if (!d || d->IsEmpty() || d->Eof() || d->FindField("BDCALCA13FE") < 0)
        return false;
    if (Inteiro(*d, "BDCODEMP") != p.GetCODEMP() || Inteiro(*d, "BDCODCOL") != p.GetCODCOL() ||
        Inteiro(*d, "BDREFFE") != p.FReferencia)
        return false;
    return tabela::TextoParaBool(d->FN("BDCALCA13FE").AsString());
}

//! The averages of the listed kinds for each vacation of the reference, in proportion to its days:
//! per vacation row of the reference, the period's averages over the month's vacation divisor times
//! the row's vacation days, rounded to the cent. Kept under the name with the argument list.
Variant MediaFeriasProporc2(TIntCalc &p, TArgs &a) {
    const std::string nome = "mediaferiasproporc2";
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, nome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    TCalculo *calc = p.FColCon;
    TDAOFactory *ferRef = p.FDAOFerRef;
    if (!calc || !calc->FLstPerAquisFer || !calc->FMedias || !ferRef || ferRef->IsEmpty())
        return Variant(0);
    const Currency divisor = proporcionalidade::TContagens().DiasMesCalcFer;
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), recno = ferRef->GetRecNo();
    Currency total;
    for (int i = 0; i < calc->FLstPerAquisFer->Count(); ++i) {
        const TPerAqui &per = calc->FLstPerAquisFer->GetPerAquis(i);
        for (ferRef->First(); !ferRef->Eof(); ferRef->Next()) {
            if (Inteiro(*ferRef, "BDCODEMP") != emp || Inteiro(*ferRef, "BDCODCOL") != col ||
                Inteiro(*ferRef, "BDCODFE") != per.FCodFerias || Inteiro(*ferRef, "BDREFFE") != p.FReferencia ||
                ferRef->FindField("BDINIPERAQUISFE") < 0 ||
                ferRef->FN("BDINIPERAQUISFE").AsDateTime() != per.FPerAquiIni)
                continue;
            Currency soma;
            for (int k = 0; k < a.Count(); ++k)
                soma += calc->FMedias->GetMediaFeriasProporcionais(a[k].AsInteger(), per.FPerAquiIni, per.FPerAquiFim,
                                                                   per.FCodFerias);
            const Currency diaria = divisor.IsZero() ? Currency() : soma / divisor;
            total += ArredondaJOV(diaria * Valor(*ferRef, "BDDIASFERFE"), 2);
        }
    }
    if (recno > 0)
        ferRef->SetRecNo(recno);
    p.FListaForm.Add(p.FReferencia, nome, Variant(total), &a);
    return Variant(total);
}

using enum TCacheNome;

Variant Dias(Currency c) { return Variant(c); }

const bool registradaFerias = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvFerias, "férias em cálculo",
    {
        {"diascalcferias", [](TIntCalc &p, TArgs &) { return Dias(p.FDiasFerias); }},
        {"diascalcabono", [](TIntCalc &p, TArgs &) { return Dias(p.FDiasAbono); }},
        {"diascalcferiasdob", [](TIntCalc &p, TArgs &) { return Dias(p.FDiasFeriasDob); }},
        {"diascalcabonodob", [](TIntCalc &p, TArgs &) { return Dias(p.FDiasAbonoDob); }},
        {"adto13nasferias", [](TIntCalc &p, TArgs &) { return Variant(Adto13NasFerias(p)); }},
    });

const bool registradaMedias = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "médias das férias do mês", {{"mediaferiasproporc2", MediaFeriasProporc2}});

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"diascalcferias", tnDias, 0, 0, "", "dias de férias do cálculo"},
    {"diascalcabono", tnDias, 0, 0, "", "dias de abono pecuniário do cálculo"},
    {"diascalcferiasdob", tnDias, 0, 0, "", "dias de férias em dobro do cálculo"},
    {"diascalcabonodob", tnDias, 0, 0, "", "dias de abono em dobro do cálculo"},
    {"adto13nasferias", tnLogico, 0, 0, "", "as férias do mês pagaram o adiantamento do 13º salário"},
    {"mediaferiasproporc2", tnMoeda, -1, -1, "tipos de média...",
     "médias das férias do mês, proporcionais aos dias de cada férias da referência"},
});

} // namespace

} // namespace folha
