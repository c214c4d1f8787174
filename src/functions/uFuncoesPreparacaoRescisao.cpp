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

//! Which rows of the vacation references an average of the month pays, which average of the acquisition
//! period it pays and which days of the row it is paid for.
struct TMediaPorFerias {
    const char *Nome;
    bool SoReferencia; //!< every row of this reference, else only the first row of the vacation
    Currency (TMedias::*Media)(int, TDateTime, TDateTime, int);
    const char *Dias; //!< the row's vacation or allowance days
};

constexpr TMediaPorFerias MediaFeriasProporc2{"mediaferiasproporc2", true, &TMedias::GetMediaFeriasProporcionais,
                                              "BDDIASFERFE"};
constexpr TMediaPorFerias MediaAbonoProporc{"mediaabonoproporc", false, &TMedias::GetMediaFeriasProporcionais,
                                            "BDDIASABOFE"};
constexpr TMediaPorFerias MediaFeriasDobro2{"mediaferiasdobro2", false, &TMedias::GetMediaFeriasDobro, "BDDIASFERFE"};
constexpr TMediaPorFerias MediaAbonoDobro{"mediaabonodobro", false, &TMedias::GetMediaFeriasDobro, "BDDIASABOFE"};

//! The averages of the listed kinds per vacation of the acquisition periods, in proportion to its days:
//! the period's averages over the month's vacation divisor times the row's days, rounded to the cent.
//! Kept under the name with the argument list.
template <const TMediaPorFerias &M> Variant MediaPorFerias(TIntCalc &p, TArgs &a) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, M.Nome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    TCalculo *calc = p.FColCon;
    TDAOFactory *ferRef = p.FDAOFerRef;
    if (!calc || !calc->FLstPerAquisFer || !calc->FMedias || !ferRef || ferRef->IsEmpty())
        return Variant(0);
    const Currency divisor = Currency::FromUnits(p.fDiasMesCalcFer());
    const int emp = p.GetCODEMP(), col = p.GetCODCOL(), recno = ferRef->GetRecNo();
    Currency total;
    for (int i = 0; i < calc->FLstPerAquisFer->Count(); ++i) {
        const TPerAqui &per = calc->FLstPerAquisFer->GetPerAquis(i);
        for (ferRef->First(); !ferRef->Eof(); ferRef->Next()) {
            if (Inteiro(*ferRef, "BDCODEMP") != emp || Inteiro(*ferRef, "BDCODCOL") != col ||
                Inteiro(*ferRef, "BDCODFE") != per.FCodFerias || ferRef->FindField("BDINIPERAQUISFE") < 0 ||
                ferRef->FN("BDINIPERAQUISFE").AsDateTime() != per.FPerAquiIni)
                continue;
            if (M.SoReferencia && Inteiro(*ferRef, "BDREFFE") != p.FReferencia)
                continue;
            Currency soma;
            for (int k = 0; k < a.Count(); ++k)
                soma +=
                    (calc->FMedias.get()->*M.Media)(a[k].AsInteger(), per.FPerAquiIni, per.FPerAquiFim, per.FCodFerias);
            const Currency diaria = divisor.IsZero() ? Currency() : soma / divisor;
            total += ArredondaJOV(diaria * Valor(*ferRef, M.Dias), 2);
            if (!M.SoReferencia)
                break; // the first row of the vacation pays it, whatever its reference
        }
    }
    if (recno > 0)
        ferRef->SetRecNo(recno);
    p.FListaForm.Add(p.FReferencia, M.Nome, Variant(total), &a);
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

const bool registradaMedias =
    TVocabulario::Instancia().RegistraFamilia(TPrecedenciaVocabulario::pvSomas, "médias das férias do mês",
                                              {
                                                  {"mediaferiasproporc2", MediaPorFerias<MediaFeriasProporc2>},
                                                  {"mediaabonoproporc", MediaPorFerias<MediaAbonoProporc>},
                                                  {"mediaferiasdobro2", MediaPorFerias<MediaFeriasDobro2>},
                                                  {"mediaabonodobro", MediaPorFerias<MediaAbonoDobro>},
                                              });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"diascalcferias", tnDias, 0, 0, "", "dias de férias do cálculo"},
    {"diascalcabono", tnDias, 0, 0, "", "dias de abono pecuniário do cálculo"},
    {"diascalcferiasdob", tnDias, 0, 0, "", "dias de férias em dobro do cálculo"},
    {"diascalcabonodob", tnDias, 0, 0, "", "dias de abono em dobro do cálculo"},
    {"adto13nasferias", tnLogico, 0, 0, "", "as férias do mês pagaram o adiantamento do 13º salário"},
    {"mediaferiasproporc2", tnMoeda, -1, -1, "tipos de média...",
     "médias das férias do mês, proporcionais aos dias de cada férias da referência"},
    {"mediaabonoproporc", tnMoeda, -1, -1, "tipos de média...",
     "médias das férias proporcionais de cada período aquisitivo, proporcionais aos dias de abono"},
    {"mediaferiasdobro2", tnMoeda, -1, -1, "tipos de média...",
     "médias das férias em dobro de cada período aquisitivo, proporcionais aos dias de férias"},
    {"mediaabonodobro", tnMoeda, -1, -1, "tipos de média...",
     "médias das férias em dobro de cada período aquisitivo, proporcionais aos dias de abono"},
});

} // namespace

} // namespace folha
