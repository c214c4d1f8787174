// The month's own launch sheet and prepared entries laid over the pay items the averages read.
#include "engine/uMedias.h"
#include "engine/uMediasInterno.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uUtilPBM.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace folha {

using namespace medias_interno;

// --- the month's own launches --------------------------------------------------------------------------------

namespace {

bool OrigemPorNivel(TOrVerba o) {
    return o == TOrVerba::tovSind || o == TOrVerba::tovCC || o == TOrVerba::tovFuc || o == TOrVerba::tovEmp ||
           o == TOrVerba::tovCol || o == TOrVerba::tovPRes;
}

//! One row of the launch sheet or of the prepared entries laid over the list's pay item.
struct LinhaLancamento {
    int verba;
    Currency ref, val;
    bool zerar;
    bool ig_ref, ig_val;
    TDateTime data;
};

} // namespace

//! prTocadas: the codes the rows of this walk already laid over.
static void AplicaLancamento(TVerbasCalc &prVerbas, const LinhaLancamento &l, TOrVerba prOrigem, TOrVerba prOrigemValor,
                             bool prHoras, int prPropCalc, std::set<int> &prTocadas) {
    TVerbaCalc *v = prVerbas.GetVerba(l.verba);
    // A configured item, or one that earlier rows of this walk laid over, takes the row. An item that
    // the calculation's own assembly already brought from the sheet (the normal payroll's) holds the
    // row already: laying it over again would count the month's launch twice.
    if (v && !OrigemPorNivel(v->wOrVerba) && prTocadas.count(l.verba) == 0)
        return;
    prTocadas.insert(l.verba);
    if (!v)
        v = prVerbas.AddVerba(l.verba, {}, {}, {}, {}, {}, prOrigem, "");
    // Amounts taken as typed start from zero, and so do their formula texts.
    auto como_digitado = [&] {
        v->wOrVerba = prOrigemValor;
        v->wRef = v->wValor = Currency();
        v->wFormRef.clear();
        v->SetwFormVal("");
    };
    if (v->wOrVerba != prOrigemValor) {
        v->wOrVerba = prOrigem;
        if (!l.val.IsZero())
            como_digitado();
    }
    if (l.zerar)
        como_digitado();
    if (!l.ref.IsZero()) {
        AcrescentaFormula(v->wFormRef, l.ref);
        if (prHoras && v->GetTipoRefVer() == TVerbaTipoRef::vtfHora)
            v->wRef = ValorToHoras(HorasToValor(v->wRef, true) + HorasToValor(l.ref, true));
        else
            v->wRef += l.ref;
    }
    if (!l.val.IsZero()) {
        std::string f = v->wFormVal();
        AcrescentaFormula(f, l.val);
        v->SetwFormVal(f);
        v->wValor += l.val;
    }
    v->wIgFormRef = l.ig_ref;
    v->wIgFormVal = l.ig_val;
    const TDateTime ini = v->GetDataIni(), fim = v->GetDataFim();
    if (!ini.IsNull() && ini.Day() == 1 && !fim.IsNull() && fim.Day() == DaysInMonth(fim.Year(), fim.Month()) &&
        ini.Referencia() == fim.Referencia())
        v->wProp = prPropCalc;
    else
        v->wProp = ini.IsNull() || fim.IsNull() ? prPropCalc : int(fim - ini) + 1;
    v->FDataLanc = l.data;
}

void TMedias::AdicionaVerbasPlanilha(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas, int prRef) {
    TPlanLancMGR &s = *FDAOTPLANLANC;
    (void)prRef;
    if (s.FieldCount() == 0 || !s.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return;
    const bool horas = SearchKeyRefEmp(prCodEmp, FCalc ? FCalc->FReferencia : prRef);
    std::set<int> tocadas;
    for (; !s.Eof() && s.FN("BDCODEMP").AsInteger() == prCodEmp && s.FN("BDCODCOL").AsInteger() == prCodCol; s.Next()) {
        const LinhaLancamento l{s.FN("BDCODVER").AsInteger(),
                                s.FN("BDREFLANC").AsCurrency(),
                                s.FN("BDVALLANC").AsCurrency(),
                                tabela::TextoParaBool(s.FN("BDZERAR").AsString()),
                                tabela::TextoParaBool(s.FN("BDREFCONGLANC").AsString()),
                                tabela::TextoParaBool(s.FN("BDVALCONGLANC").AsString()),
                                s.FN("BDDATALANC").AsDateTime()};
        AplicaLancamento(*prVerbas, l, TOrVerba::tovPlanLanc, TOrVerba::tovPlanLancValor, horas,
                         FCalc ? FCalc->FPropCalc : 0, tocadas);
    }
}

void TMedias::AdicionaVerbasPlanilhaTomador(int prCodEmp, int prCodCol, TVerbasCalc *prVerbas, int prRef) {
    TVerbasPrepFNMGR &s = *FDAOPLANLANCTOM;
    if (s.FieldCount() == 0 || !s.SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return;
    const bool horas = SearchKeyRefEmp(prCodEmp, FCalc ? FCalc->FReferencia : prRef);
    std::set<int> tocadas;
    for (; !s.Eof() && s.FN("BDCODEMP").AsInteger() == prCodEmp && s.FN("BDCODCOL").AsInteger() == prCodCol; s.Next()) {
        const int ref = s.FN("BDREFERENCIA").AsInteger();
        const LinhaLancamento l{s.FN("BDCODVER").AsInteger(),
                                s.FN("BDREFVPFN").AsCurrency(),
                                s.FN("BDVALVPFN").AsCurrency(),
                                false,
                                tabela::TextoParaBool(s.FN("BDIGNREFVPFN").AsString()),
                                tabela::TextoParaBool(s.FN("BDIGNVALVPFN").AsString()),
                                TDateTime::EncodeDate(ref / 100, ref % 100, 1)};
        AplicaLancamento(*prVerbas, l, TOrVerba::tovPlanLancRateio, TOrVerba::tovPlanLancRateioValor, horas,
                         FCalc ? FCalc->FPropCalc : 0, tocadas);
    }
}

} // namespace folha
