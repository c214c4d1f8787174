// Sums of pay items: by code, by classification prefix and by register flag over the items under
// calculation (an item not yet calculated is calculated on demand, unless its formulas are being
// evaluated now), the launch-sheet sums, the values of earlier payrolls, the totals and the averages
// of variable pay. The sums follow the items calculated so far, so they are asked anew every time.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>

namespace folha {

namespace {

//! An argument as a pay-item code: its text trimmed and read as an integer (an error otherwise).
int CodigoArg(const TArgs &a, int i) {
    // Text must be a whole integer once trimmed: " 101 " gives 101, while "12a", an empty text or
    // a number too large for an int ends in EConvertError. A value of another type skips this
    // check and is converted by AsInteger.
    if (a[i].Type() == VarType::Text) {
        const std::string texto = Trim(a[i].AsString());
        try {
            size_t fim = 0;
            const int codigo = std::stoi(texto, &fim);
            // stoi stops at the first character it cannot read, so "12a" yields 12 with fim at 2.
            // Comparing fim with the text's length of 3 turns that partial reading into an error
            // instead of summing item 12.
            if (fim == texto.size())
                return codigo;
        } catch (const std::exception &) {
        }
        // Reached in two ways: stoi threw and the empty catch swallowed it, or it read only part
        // of the text. Both give the same message, quoting the trimmed text.
        throw EConvertError("'" + texto + "' não é um código de verba válido");
    }
    return a[i].AsInteger();
}

//! An argument as a classification prefix: a text as written, a number as its source text ("0.100").
std::string ClasseArg(const TArgs &a, int i) {
    if (a[i].Type() == VarType::Text)
        return Trim(a[i].AsString());
    // The source text is preferred because a number's value does not keep its trailing zeros:
    // 0.100 and 0.1 are equal as numbers but differ as prefixes. The value's own text is used only
    // when there is no source text.
    const std::string_view fonte = a.SourceText(i);
    return fonte.empty() ? Trim(a[i].AsString()) : Trim(std::string(fonte));
}

//! The codes of the arguments joined with commas (all integers, so the text is safe in SQL).
std::string ListaCodigos(const TArgs &a) {
    std::string lista;
    // Codes 10 and 20 give "10,20". With no arguments the list is empty and "in ()" would not be
    // valid SQL, so SOPlanilha and SOPlanilhaAdSal return before calling this when Count() is 0. A
    // bad code throws here, before any query is run.
    for (int i = 0; i < a.Count(); ++i)
        lista += (i ? "," : "") + std::to_string(CodigoArg(a, i));
    return lista;
}

bool ValorCalculadoSoma(const TVerbaCalc &v, int prCampo) {
    // Tells whether the part that CampoSoma would read has been calculated. Fields 0 and 1 share
    // the value's mark, while the reference (2) and the auxiliary reference (3) have marks of
    // their own. Call both functions with the same prCampo, or the mark tested is not that of the
    // amount added.
    return prCampo == 2 ? v.wReferenciaCalculada : prCampo == 3 ? v.wRefAuxiliarCalculada : v.wValorCalculado;
}

Currency CampoSoma(const TVerbaCalc &v, int prCampo) {
    // Field 1 is the integral value; 0 and any number not listed fall to the plain value, matching
    // the last branch of ValorCalculadoSoma.
    switch (prCampo) {
    case 1:
        return v.wValorInt;
    case 2:
        return v.wRef;
    case 3:
        return v.wRefAux;
    default:
        return v.wValor;
    }
}

} // namespace

// Evaluates one item in a nested interpreter, so that the formula in progress in this one is left
// undisturbed. The formula cache goes in as a copy and comes back at the end, so that what the
// nested evaluation computed is not computed again here.
void TIntCalc::CalculaSobDemanda(TVerbaCalc *prVerba, int prTipo, bool prIntegral) {
    std::unique_ptr<TIntCalc> aninhado(CriaIntCalc());
    aninhado->FListaForm.Assign(FListaForm);
    struct Devolve { // the cache comes back also when the nested evaluation fails
        TIntCalc &p;
        TIntCalc &a;
        // devolve is declared after aninhado, so it is destroyed first: the cache is copied while
        // the nested interpreter still exists, and FIntCalc is cleared before the unique_ptr frees
        // it. Swapping the two declarations would read a freed object.
        ~Devolve() {
            p.FListaForm.Assign(a.FListaForm);
            p.FIntCalc = nullptr;
        }
    } devolve{*this, *aninhado};
    aninhado->CalculaVerba(prVerba, prTipo, prIntegral, false);
}

// Each code is looked up both in the items under calculation and in the special items, and adds
// from both when it is in both. A code in neither adds nothing, and a code given twice counts
// twice. prCampo chooses the amount: 1 integral value, 2 reference, 3 auxiliary reference,
// otherwise the value.
Currency TIntCalc::SomaCodigos(const TArgs &prArgs, int prCampo) {
    // The part to evaluate on demand: everything for the values, else the reference or its auxiliary.
    const int tipo = prCampo == 2 ? 2 : prCampo == 3 ? 1 : 0;
    // Value, reference and auxiliary reference have separate in-progress checks. An item whose
    // value is being evaluated can therefore still have its reference calculated on demand, and
    // only a request for the same part is held back.
    auto emCalculo = [&](int codigo) {
        return prCampo == 2   ? VerbaEstaSendoCalculadaReferencia(codigo)
               : prCampo == 3 ? VerbaEstaSendoCalculadaReferenciaAux(codigo)
                              : VerbaEstaSendoCalculada(codigo);
    };
    Currency total;
    for (int i = 0; i < prArgs.Count(); ++i) {
        const int codigo = CodigoArg(prArgs, i);
        if (TVerbaCalc *v = FVerbasCalc ? FVerbasCalc->GetVerba(codigo) : nullptr) {
            // The current item's value is never requested from its own formula, which would
            // evaluate itself again. The exception covers only the value fields; for fields 2 and
            // 3 the current item is treated like the others.
            const bool atual = prCampo <= 1 && v == FVerbaAtu;
            if (!atual && !ValorCalculadoSoma(*v, prCampo) && !emCalculo(codigo))
                CalculaSobDemanda(v, tipo);
            // The mark is tested again because the item may have been left uncalculated above,
            // being current or in progress. With item 10 calculated at 100.00 and item 20 still in
            // progress, a sum of 10 and 20 gives 100.00.
            if (ValorCalculadoSoma(*v, prCampo))
                total += CampoSoma(*v, prCampo);
        }
        if (TVerbaCalc *v = FVerbasEspeciais ? FVerbasEspeciais->GetVerba(codigo) : nullptr) {
            // The in-progress check goes by code, not by object. While FCalculandoPensoes is on it
            // is bypassed, so a special item not yet calculated is evaluated even if its code is
            // marked as in progress.
            if (!ValorCalculadoSoma(*v, prCampo) && (FCalculandoPensoes || !emCalculo(codigo)))
                CalculaSobDemanda(v, tipo);
            if (ValorCalculadoSoma(*v, prCampo))
                total += CampoSoma(*v, prCampo);
        }
    }
    return total;
}

// Walks the whole item list once per class. An item that matches two of the classes given in one
// call is added twice, so pass prefixes that do not overlap.
Currency TIntCalc::SOVerbasClasse(const std::vector<std::string> &prClasses, bool /*prIntegralFC*/) {
    Currency total;
    if (!FVerbasCalc)
        return total;
    for (const std::string &classe : prClasses)
        for (int i = 0; i < FVerbasCalc->Count(); ++i) {
            // The list is walked by index and Count() is read at each step, because an on-demand
            // calculation runs in the middle of the loop and no iterator is held across it.
            TVerbaCalc *v = FVerbasCalc->GetItem(i);
            if (!v->ClaVer(classe))
                continue;
            // The calculation comes before the item-type test below, so items of type 2 or above
            // are also calculated here although they do not enter the sum.
            if (v != FVerbaAtu && !v->wValorCalculado && !VerbaEstaSendoCalculada(v))
                CalculaSobDemanda(v, 0);
            if (v->GetTipoCodVer() < 2 && v->wValorCalculado)
                total += v->wValor;
        }
    // The total is rounded once, after all the classes of the call, and not item by item. Moving
    // the rounding into the loop could change the cents.
    return Arredonda(total, 2);
}

// Each argument is a separate call to SOVerbasClasse, so each class total is rounded to two
// decimals before being added. Without arguments the result is zero.
Currency TIntCalc::SOClass(const TArgs &prArgs) {
    Currency total;
    for (int i = 0; i < prArgs.Count(); ++i)
        total += SOVerbasClasse({ClasseArg(prArgs, i)}, false);
    return total;
}

Currency TIntCalc::SOClassInt(const TArgs &prArgs) {
    Currency total;
    // Outside the complementary payroll the answer is zero before any argument is read, so no item
    // is calculated on demand. The kind tested is the interpreter's FTipoFolha, not the employee's
    // GetTipoCalculo() as in SOPlanilha.
    if (FTipoFolha != TTipoCalculoRH::tcalcFolhaComplementar)
        return total;
    for (int i = 0; i < prArgs.Count(); ++i)
        total += SOVerbasClasse({ClasseArg(prArgs, i)}, true);
    return total;
}

// prFlag is a pointer to a const getter of the item, so one loop serves any register flag. The
// order is filter by flag, calculate what is missing, then add.
Currency TIntCalc::SomaVerbasFlag(bool (TVerbaCalc::*prFlag)() const) {
    Currency total;
    if (!FVerbasCalc)
        return total;
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (!(v->*prFlag)())
            continue;
        // The current item has no exemption of its own here, unlike in SOVerbasClasse: only
        // VerbaEstaSendoCalculada keeps a formula from asking for the item it belongs to.
        if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v))
            CalculaSobDemanda(v, 0);
        // Adds GetSomaValor(), where the class sums add wValor. Items of type 2 or above and items
        // still uncalculated are left out.
        if (v->GetTipoCodVer() < 2 && v->wValorCalculado)
            total += v->GetSomaValor();
    }
    return Arredonda(total, 2);
}

// An item is excluded when the table of exclusions holds it under a BDCODPMS that is linked to the
// employee's union. Without a current employee there is no union to look up, and no item counts as
// excluded.
bool TIntCalc::GetEhVerbaParaExcluirMedias(int prCodVer) {
    if (!FColCon || FColCon->Eof())
        return false;
    TSQLMGR::Emprestimo q;
    q->CommandText("select count(*) QTD from QRH_BASE_VERBA_EXC_MEDIAS E join QRH_BASE_TSINDTRAB S on "
                   "(S.BDCODPMS = E.BDCODPMS) where S.BDCODSINTRAB = " +
                   std::to_string(FColCon->GetCodSindicato()) + " and E.BDCODVER = " + std::to_string(prCodVer));
    // A count(*) returns a row even when nothing matches, so it is QTD above zero that decides,
    // not the presence of a row.
    return !q->IsEmpty() && q->FN("QTD").AsInteger() > 0;
}

// prExc selects which side of the exclusion list is summed, not whether exclusions are added to
// the rest. With an ordinary item of 100.00 and an excluded one of 40.00, both flagged, false
// gives 100.00 and true gives 40.00.
Currency TIntCalc::SomaVerbasDsrRVParam(bool prExc) {
    Currency total;
    if (!FVerbasCalc)
        return total;
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (!v->GetBaseDSRRvVer())
            continue;
        // Runs one query per flagged item at each call, since the answer is not kept. The flag
        // test above comes first and spares the query for the other items.
        const bool excluida = GetEhVerbaParaExcluirMedias(v->wVerba);
        // This condition is wider than the one that adds: with prExc true the items not excluded
        // are calculated too, though only the excluded ones are summed. With prExc false an
        // excluded item is not calculated.
        if ((!excluida || prExc) && !v->wValorCalculado && !VerbaEstaSendoCalculada(v))
            CalculaSobDemanda(v, 0);
        if (excluida == prExc && v->GetTipoCodVer() < 2 && v->wValorCalculado)
            total += v->GetSomaValor();
    }
    return Arredonda(total, 2);
}

// Follows the pattern of SomaVerbasFlag with two differences: items of any type enter the sum, and
// the total is returned without rounding. Replacing the loop by that method would change both.
Currency TIntCalc::BaseVT() {
    Currency total;
    if (!FVerbasCalc)
        return total;
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (!v->GetBaseVTVer())
            continue;
        if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v))
            CalculaSobDemanda(v, 0);
        if (v->wValorCalculado)
            total += v->GetSomaValor();
    }
    return total;
}

Currency TIntCalc::SOPlanilha(const TArgs &prArgs) {
    // The launch sheet belongs to the normal payroll (with its complementary and termination kinds)
    // and to the salary advance.
    const TTipoCalculoRH tipo = FColCon ? FColCon->GetTipoCalculo() : FTipoFolha;
    // FColCon is tested for null again because the kind above falls back to FTipoFolha without it.
    // The argument count is tested here so that the SQL list below is not empty.
    if (!FColCon || FColCon->Eof() || prArgs.Count() == 0 ||
        (tipo != TTipoCalculoRH::tcalcFolhaNormal && tipo != TTipoCalculoRH::tcalcFolhaComplementar &&
         tipo != TTipoCalculoRH::tcalcRescisao && tipo != TTipoCalculoRH::tcalcAdiantaSalario))
        return Currency();
    // BDCOMPLANC is compared with the reference as a yyyymm integer, such as 202402. An item
    // launched several times in the month comes back as several rows, each evaluated on its own by
    // SomaLancamentos in BDSEQLANC order.
    return SomaLancamentos("select BDCODVER, BDREFLANC, BDVALLANC from QRHF_EMP_TPLANLANC where BDCODEMP = " +
                           std::to_string(GetCODEMP()) + " and BDCODCOL = " + std::to_string(GetCODCOL()) +
                           " and BDCOMPLANC = " + std::to_string(FReferencia) + " and BDCODVER in (" +
                           ListaCodigos(prArgs) + ") order by BDSEQLANC");
}

Currency TIntCalc::SOPlanilhaAdSal(const TArgs &prArgs) {
    // The salary-advance launch sheet is the salary advance's alone: its launches of the month's days.
    const TTipoCalculoRH tipo = FColCon ? FColCon->GetTipoCalculo() : FTipoFolha;
    if (!FColCon || FColCon->Eof() || prArgs.Count() == 0 || tipo != TTipoCalculoRH::tcalcAdiantaSalario)
        return Currency();
    // These launches carry a date instead of a month, so the reference becomes a range: 202402
    // selects from 1 to 29 February 2024, both included. The column names must stay the three that
    // SomaLancamentos reads.
    return SomaLancamentos("select BDCODVER, BDREFLANC, BDVALLANC from QRHF_EMP_TPLANLANC_ADSAL where BDCODEMP = " +
                           std::to_string(GetCODEMP()) + " and BDCODCOL = " + std::to_string(GetCODCOL()) +
                           " and BDDATALANC between " + SqlLiteral(Variant(PrimeiroDiaMes(FReferencia))) + " and " +
                           SqlLiteral(Variant(UltimoDiaMes(FReferencia))) + " and BDCODVER in (" +
                           ListaCodigos(prArgs) + ") order by BDCODVER, BDDATALANC");
}

// Turns each launch into an item of a temporary list and evaluates it there, so the sum holds the
// calculated values and not simply the launched ones. The items under calculation are not touched.
// The select must return BDCODVER, BDREFLANC and BDVALLANC.
Currency TIntCalc::SomaLancamentos(const std::string &prSelect) {
    TSQLMGR::Emprestimo q;
    q->CommandText(prSelect);
    std::unique_ptr<TVerbasCalc> temporaria(
        TVerbasCalc::Create(nullptr, FVerbasCalc ? FVerbasCalc->GetMgr() : nullptr));
    Currency total;
    for (q->First(); !q->Eof(); q->Next()) {
        const int codigo = q->FN("BDCODVER").AsInteger();
        const Currency ref = q->FN("BDREFLANC").AsCurrency(), valor = q->FN("BDVALLANC").AsCurrency();
        // An item whose own formula sums its launches takes the launched value as it stands: evaluating
        // its formula again would ask for the same sum without end.
        if (VerbaEstaSendoCalculada(codigo)) {
            // If item 101 has the formula SOPLANILHA(101) and launches of 50.00 and 30.00, both
            // rows pass here and the sum is 80.00.
            total += valor;
            continue;
        }
        TVerbaCalc *v = temporaria->AddVerba(codigo, ref, valor, ref, valor, Currency(), TOrVerba::tovPlanLanc, "");
        std::unique_ptr<TIntCalc> aninhado(CriaIntCalc());
        // The cache is only copied in, never back as in CalculaSobDemanda. These formulas run
        // against the temporary list, and their results must not answer for the employee's real
        // items.
        aninhado->FListaForm.Assign(FListaForm);
        // The nested interpreter sees only the temporary list, which is filled as the rows are
        // read: a launch's formula can find the launches before it but not those after. The order
        // of the select can therefore matter.
        aninhado->FVerbasCalc = temporaria.get();
        aninhado->FVerbasOutras = nullptr;
        aninhado->CalculaVerba(v, 0, true, false);
        FIntCalc = nullptr;
        if (v->wValorCalculado)
            total += v->wValor;
    }
    return total;
}

Currency TIntCalc::GetLiquidoAd13Salario() {
    Currency total;
    if (!FVerbasCalc)
        return total;
    // Outside a vacation every item is part of the net. Nothing is calculated on demand here, so
    // the result reflects what the items hold at the time of the call.
    const bool ferias = FColCon && FColCon->GetTipoCalculo() == TTipoCalculoRH::tcalcFerias;
    // A vacation pays the advance beside its own items: only the advance's (class 4) are the advance's net.
    for (const auto &v : *FVerbasCalc)
        if (!ferias || v->ClaVerNivel(1) == "4")
            total += v->GetSomaValor();
    return total;
}

// Computes the highest-remuneration total and the RAIS base in a single pass and stores both,
// whichever was asked for. An item with both flags enters both totals. A name other than these two
// returns zero, but the stored totals are still refreshed.
Currency TIntCalc::fCalcOutrasTotalizacoes(const std::string &prFormula) {
    Currency maior, rais;
    if (FVerbasCalc)
        for (int i = 0; i < FVerbasCalc->Count(); ++i) {
            TVerbaCalc *v = FVerbasCalc->GetItem(i);
            if (!v->GetBaseMaiorVer() && !v->GetRAISVer())
                continue;
            if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v))
                CalculaSobDemanda(v, 0);
            if (v->GetBaseMaiorVer())
                maior += v->GetSomaValor();
            if (v->GetRAISVer())
                rais += v->GetSomaValor();
        }
    // Both entries are removed before being added, so that the new totals replace those of an
    // earlier pass instead of standing beside them. The items calculated may have changed since
    // then.
    FListaForm.DeleteFormula(FReferencia, "maiorrem");
    FListaForm.DeleteFormula(FReferencia, "baserais");
    FListaForm.Add(FReferencia, "maiorrem", Variant(maior));
    FListaForm.Add(FReferencia, "baserais", Variant(rais));
    return prFormula == "maiorrem" ? maior : prFormula == "baserais" ? rais : Currency();
}

Currency TIntCalc::GetValRais() {
    const Currency rais = fCalcOutrasTotalizacoes("baserais");
    // A negative base becomes zero for the caller: -50.00 is returned as 0. The cached "baserais"
    // keeps the negative amount, since it was stored before this limit.
    return rais < Currency() ? Currency() : rais;
}

Currency TIntCalc::GetValorCovid19Verba() const {
    return FVerbasCalc ? FVerbasCalc->SomaValoresClasse("9.050.1") : Currency();
}

Currency TIntCalc::BaseGarMin() {
    Currency total;
    if (FVerbasCalc)
        for (int i = 0; i < FVerbasCalc->Count(); ++i) {
            TVerbaCalc *v = FVerbasCalc->GetItem(i);
            if (!v->GetGarantiaMinima())
                continue;
            if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v))
                CalculaSobDemanda(v, 0);
            // Adds wValor without testing the calculated mark or the item type, so an item skipped
            // above for being in progress contributes whatever value it holds at that moment.
            total += v->wValor;
        }
    return total;
}

namespace {

using enum TCacheNome;

//! A name computed once per set of arguments (cached with their values) in the employee's calculation.
Variant ComArgs(TIntCalc &p, const char *prNome, TArgs &a, Currency (*f)(TIntCalc &, TArgs &)) {
    // The key is reference, name and argument values together, so the same average asked for kinds
    // 1 and 2 has two entries. prNome must differ for each function f, or one would receive the
    // other's result.
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    const Currency v = f(p, a);
    // Stored only after f returns: if it throws, nothing is cached and the next request computes
    // again. A zero is cached like any other result.
    p.FListaForm.Add(p.FReferencia, prNome, Variant(v), &a);
    return Variant(v);
}

//! The sum over the average kinds of the arguments of one getter of the calculation's averages.
template <Currency (TMedias::*Getter)(int)> Currency SomaMedias(TIntCalc &p, TArgs &a) {
    Currency total;
    if (!p.FColCon || !p.FColCon->FMedias)
        return total;
    // Kinds 1 and 2 give Getter(1) + Getter(2), and a repeated kind counts twice. The getter is a
    // template parameter so that each instantiation is a plain function that ComArgs can take as a
    // pointer.
    for (int i = 0; i < a.Count(); ++i)
        total += (p.FColCon->FMedias.get()->*Getter)(a[i].AsInteger());
    return total;
}

// Exclusao is a template parameter for the same reason as the getter in SomaMedias: the choice is
// fixed in the function itself, as the pointer passed to ComArgs has no room for it.
template <bool Exclusao> Currency SomaMediasFeriasResc(TIntCalc &p, TArgs &a) {
    Currency total;
    if (p.FColCon && p.FColCon->FMedias)
        for (int i = 0; i < a.Count(); ++i)
            total += p.FColCon->FMedias->GetMediaFeriasProporcionais_Resc(a[i].AsInteger(), Exclusao);
    return total;
}

//! Termination averages only in a month of termination or of the notice projection.
bool GateRescisao(TIntCalc &p) {
    return p.FColCon && !p.FColCon->Eof() && (p.FColCon->GetDemitidoNoMes() || p.FColCon->GetProjecaoAvisoNoMes());
}

Variant MediaRescisao(TIntCalc &p, const char *prNome, TArgs &a, Currency (*f)(TIntCalc &, TArgs &)) {
    // With the gate closed the zero is returned without going through ComArgs, so it is not cached
    // and cannot hide the average if the gate opens later for the same reference.
    return GateRescisao(p) ? ComArgs(p, prNome, a, f) : Variant(0);
}

//! A fixed total of classification prefixes.
template <const char *...Classes> Variant TotalClasses(TIntCalc &p, TArgs &) {
    return Variant(p.SOVerbasClasse({Classes...}, true));
}

Variant QtdMesesAnt(TIntCalc &p, TArgs &a) {
    // Arguments are read in pairs, a number of months and a formula text, so an odd count is
    // rejected before anything runs. No arguments at all pass this test and give zero.
    if (a.Count() % 2 != 0)
        throw EDadosInvalidos("Verifique os parâmetros da função QTDMESESANT");
    // On leaving, exceptions included, the caller's FQTDMesesAnt is set to 1, whatever it held
    // before.
    struct Volta {
        TIntCalc &p;
        ~Volta() { p.FQTDMesesAnt = 1; }
    } volta{p};
    Currency total;
    for (int i = 0; i < a.Count(); i += 2) {
        std::unique_ptr<TIntCalc> aninhado(p.CriaIntCalc());
        aninhado->FListaForm.Assign(p.FListaForm);
        // The number of months is set on the nested interpreter alone, a new one for each pair, so
        // one pair's months do not reach the next. The cache does: it returns to p at the end of
        // each turn and is copied into the next interpreter.
        aninhado->FQTDMesesAnt = a[i].AsInteger();
        struct Devolve {
            TIntCalc &p;
            TIntCalc &a;
            ~Devolve() {
                p.FListaForm.Assign(a.FListaForm);
                p.FIntCalc = nullptr;
            }
        } devolve{p, *aninhado};
        // The formula runs for the caller's current item. The results of the pairs are added
        // together, so two pairs whose formulas give 2 and 3 return 5.
        aninhado->Run(p.FVerbaAtu, a[i + 1].AsString());
        total += aninhado->FVResult.AsCurrency();
    }
    return Variant(total);
}

// The prefixes are named arrays because C++ does not accept a string literal as a template
// argument, while the address of an array with static storage is allowed. A new TotalClasses entry
// needs its constant here first.
constexpr char c0140[] = "0.140", c0150[] = "0.150", c0002[] = "0.002", c7032[] = "7.032", c7020[] = "7.020",
               c7010[] = "7.010", c7030[] = "7.030", c8[] = "8", c8030[] = "8.030", c8050[] = "8.050",
               c8015[] = "8.015", c8010[] = "8.010", c8020[] = "8.020", c8055[] = "8.055", c8001[] = "8.001",
               c8080[] = "8.080", c8040[] = "8.040", c3003[] = "3.003";

// The bool exists so that the registration runs as an initializer, without a call from elsewhere.
// Each entry ties a formula name to a function with the same signature, which is why names without
// arguments still receive a TArgs.
const bool registradaSomas = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "somas e totais",
    {
        // sums over the items under calculation (asked anew at every occurrence)
        {"so", [](TIntCalc &p, TArgs &a) { return Variant(p.SO(a)); }},
        {"sointegral", [](TIntCalc &p, TArgs &a) { return Variant(p.SOIntegral(a)); }},
        {"rf", [](TIntCalc &p, TArgs &a) { return Variant(p.RF(a)); }},
        {"rfa", [](TIntCalc &p, TArgs &a) { return Variant(p.RFA(a)); }},
        {"soclass", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClass(a)); }},
        {"soclassint", [](TIntCalc &p, TArgs &a) { return Variant(p.SOClassInt(a)); }},
        {"sodsrhe", [](TIntCalc &p, TArgs &) { return Variant(p.SODsrHE()); }},
        {"basedsrhe", [](TIntCalc &p, TArgs &) { return Variant(p.SomaVerbasDsrHE()); }},
        {"sodsrhn", [](TIntCalc &p, TArgs &) { return Variant(p.SODsrHN()); }},
        {"basedsrhn", [](TIntCalc &p, TArgs &) { return Variant(p.SomaVerbasDsrHN()); }},
        {"sodsrou", [](TIntCalc &p, TArgs &) { return Variant(p.SODsrOU()); }},
        {"basedsrot", [](TIntCalc &p, TArgs &) { return Variant(p.SomaVerbasDsrOutros()); }},
        {"sodsrrv", [](TIntCalc &p, TArgs &) { return Variant(p.SODsrRV()); }},
        {"basedsrrv", [](TIntCalc &p, TArgs &) { return Variant(p.SomaVerbasDsrRV()); }},
        {"basedsrrvexc", [](TIntCalc &p, TArgs &) { return Variant(p.SomaVerbasDsrRVExc()); }},
        {"soplanilha", [](TIntCalc &p, TArgs &a) { return Variant(p.SOPlanilha(a)); }},
        {"soplanilhaadsal", [](TIntCalc &p, TArgs &a) { return Variant(p.SOPlanilhaAdSal(a)); }},
        // earlier months
        {"qtdmesesant", QtdMesesAnt},
        // totals
        {"totdes", [](TIntCalc &p, TArgs &) { return Variant(p.Totaliza(TSomaCalc::scDesconto, {"9.001"})); },
         cnCalculado, VarType::Money},
        {"totpro", [](TIntCalc &p, TArgs &) { return Variant(p.Totaliza(TSomaCalc::scProvento, {"9.001"})); },
         cnSempre, VarType::Money},
        {"totvalfer",
         [](TIntCalc &p, TArgs &) {
             // The three prefixes are joined in one condition, so an item is added once even if it
             // matches more than one; three classes passed to SOVerbasClasse would not ensure
             // that. Nothing is calculated on demand or rounded here.
             Currency total;
             if (p.FVerbasCalc)
                 for (const auto &v : *p.FVerbasCalc)
                     if (v->ClaVer("0.100") || v->ClaVer("0.110") || v->ClaVer("0.710"))
                         total += v->GetSomaValor();
             return Variant(total);
         },
         cnCalculado, VarType::Money},
        {"totvalferdob", TotalClasses<c0140, c0150>, cnCalculado, VarType::Money},
        {"valadic", TotalClasses<c0002>, cnCalculado, VarType::Money},
        {"totferdobres", TotalClasses<c7032>, cnCalculado, VarType::Money},
        {"totferind", TotalClasses<c7020>, cnCalculado, VarType::Money},
        {"totferpropres", TotalClasses<c7010>, cnCalculado, VarType::Money},
        {"totfervencres", TotalClasses<c7030>, cnCalculado, VarType::Money},
        {"totsit", TotalClasses<c8>, cnCalculado, VarType::Money},
        {"totsitacitrab", TotalClasses<c8030>, cnCalculado, VarType::Money},
        {"totsitapoinv", TotalClasses<c8050>, cnCalculado, VarType::Money},
        {"totsitdoem15", TotalClasses<c8015>, cnCalculado, VarType::Money},
        {"totsitdoenca", TotalClasses<c8010>, cnCalculado, VarType::Money},
        {"totsitdoetrab", TotalClasses<c8020>, cnCalculado, VarType::Money},
        {"totsitmandSin", TotalClasses<c8055>, cnCalculado, VarType::Money},
        {"totsitmatern", TotalClasses<c8001>, cnCalculado, VarType::Money},
        {"totsitoutras", TotalClasses<c8080>, cnCalculado, VarType::Money},
        {"totsitservmil", TotalClasses<c8040>, cnCalculado, VarType::Money},
        {"totvalabpec", TotalClasses<c3003>, cnCalculado, VarType::Money},
        {"maiorrem", [](TIntCalc &p, TArgs &) { return Variant(p.fCalcOutrasTotalizacoes("maiorrem")); }},
        {"baserais", [](TIntCalc &p, TArgs &) { return Variant(p.fCalcOutrasTotalizacoes("baserais")); }},
        {"basegarmin", [](TIntCalc &p, TArgs &) { return Variant(p.BaseGarMin()); }, cnCalculado, VarType::Money},
        {"basevt", [](TIntCalc &p, TArgs &) { return Variant(p.BaseVT()); }, cnCalculado, VarType::Money},
        // averages of variable pay computed by the calculation
        {"mediaferiasproporc",
         [](TIntCalc &p, TArgs &a) {
             // The name is repeated as the cache key and must stay equal to the registered one.
             // This average has no termination gate, unlike the ones below that go through
             // MediaRescisao.
             return ComArgs(p, "mediaferiasproporc", a, SomaMedias<&TMedias::GetMediaFeriasProporcionais>);
         }},
        {"mediaferiasdobro",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediaferiasdobro", a, SomaMedias<&TMedias::GetMediaFeriasDobro>);
         }},
        {"mediaferiasproporcresc",
         [](TIntCalc &p, TArgs &a) {
             return MediaRescisao(p, "mediaferiasproporcresc", a, SomaMediasFeriasResc<false>);
         }},
        {"mediaferiasproporcrescexc",
         [](TIntCalc &p, TArgs &a) {
             // Same getter as the entry above, with the exclusion argument true. The separate name
             // keeps the two results apart in the cache, where the arguments alone could be
             // identical.
             return MediaRescisao(p, "mediaferiasproporcrescexc", a, SomaMediasFeriasResc<true>);
         }},
        {"mediaferiasvencidasresc",
         [](TIntCalc &p, TArgs &a) {
             return MediaRescisao(p, "mediaferiasvencidasresc", a, SomaMedias<&TMedias::GetMediaFeriasVencidas_Resc>);
         }},
        {"mediaferiasdobroresc",
         [](TIntCalc &p, TArgs &a) {
             return MediaRescisao(p, "mediaferiasdobroresc", a, SomaMedias<&TMedias::GetMediaFeriasDobro_Resc>);
         }},
        {"mediaavisoprevio",
         [](TIntCalc &p, TArgs &a) {
             return MediaRescisao(p, "mediaavisoprevio", a, SomaMedias<&TMedias::GetMediaAvisoPrevio_Resc>);
         }},
        {"mediasitmaternidade",
         [](TIntCalc &p, TArgs &a) {
             // The averages for situations call ComArgs directly, as they are due in any month and
             // not only in one of termination or notice projection.
             return ComArgs(p, "mediasitmaternidade", a, SomaMedias<&TMedias::GetMediaSitMaternidade>);
         }},
        {"mediasitmaternidadeemp",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitmaternidadeemp", a, SomaMedias<&TMedias::GetMediaSitMaternidadeEmpresa>);
         }},
        {"mediasitauxiliodoenca",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitauxiliodoenca", a, SomaMedias<&TMedias::GetMediaSitAuxilioDoenca>);
         }},
        {"mediasitauxiliodoenca15",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitauxiliodoenca15", a, SomaMedias<&TMedias::GetMediaSitAuxilioDoenca15>);
         }},
        {"mediasitdoencareltrab",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitdoencareltrab", a, SomaMedias<&TMedias::GetMediaSitDoencaRelTrabalho>);
         }},
        {"mediasitacidentetrab",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitacidentetrab", a, SomaMedias<&TMedias::GetMediaSitAcidenteTrabalho>);
         }},
        {"mediasitacidentetrab15",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitacidentetrab15", a, SomaMedias<&TMedias::GetMediaSitAcidenteTrabalho15>);
         }},
        {"mediasitservicomilitar",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitservicomilitar", a, SomaMedias<&TMedias::GetMediaSitServicoMilitar>);
         }},
        {"mediasitaposentinvalid",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitaposentinvalid", a, SomaMedias<&TMedias::GetMediaSitAposentInvalidez>);
         }},
        {"mediasitmandatosindical",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitmandatosindical", a, SomaMedias<&TMedias::GetMediaSitMandatoSindical>);
         }},
        {"mediasitlicensasemvenc",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitlicensasemvenc", a, SomaMedias<&TMedias::GetMediaSitLicensaSemVenc>);
         }},
        {"mediasitoutras",
         [](TIntCalc &p, TArgs &a) {
             return ComArgs(p, "mediasitoutras", a, SomaMedias<&TMedias::GetMediaSitOutras>);
         }},
    });

using enum TTipoNome;
// Describes the names registered above and must be kept in step with them. The two numbers are 0,
// 0 for names whose function ignores its arguments and -1, -1 for those that take a list;
// qtdmesesant, which reads pairs, has 2, -1.
const bool descritosSomas = TVocabulario::Instancia().DescreveNomes({
    {"so", tnMoeda, -1, -1, "códigos de verba...", "soma dos valores das verbas dadas no cálculo"},
    {"sointegral", tnMoeda, -1, -1, "códigos de verba...", "soma dos valores integrais das verbas dadas"},
    {"rf", tnMoeda, -1, -1, "códigos de verba...", "soma das referências das verbas dadas"},
    {"rfa", tnMoeda, -1, -1, "códigos de verba...", "soma das referências auxiliares das verbas dadas"},
    {"soclass", tnMoeda, -1, -1, "classes...", "soma dos valores das verbas das classes dadas"},
    {"soclassint", tnMoeda, -1, -1, "classes...",
     "soma das classes dadas na folha complementar; 0 nos outros cálculos"},
    {"sodsrhe", tnMoeda, 0, 0, "", "soma das verbas que são base do DSR sobre horas extras"},
    {"basedsrhe", tnMoeda, 0, 0, "", "base do DSR sobre horas extras"},
    {"sodsrhn", tnMoeda, 0, 0, "", "soma das verbas que são base do DSR sobre horas noturnas"},
    {"basedsrhn", tnMoeda, 0, 0, "", "base do DSR sobre horas noturnas"},
    {"sodsrou", tnMoeda, 0, 0, "", "soma das verbas que são base do DSR sobre outras verbas"},
    {"basedsrot", tnMoeda, 0, 0, "", "base do DSR sobre outras verbas"},
    {"sodsrrv", tnMoeda, 0, 0, "", "soma das verbas que são base do DSR sobre remuneração variável"},
    {"basedsrrv", tnMoeda, 0, 0, "", "base do DSR sobre remuneração variável"},
    {"basedsrrvexc", tnMoeda, 0, 0, "", "base do DSR sobre remuneração variável, com as exceções"},
    {"soplanilha", tnMoeda, -1, -1, "códigos de verba...", "soma das verbas dadas lançadas em planilha"},
    {"soplanilhaadsal", tnMoeda, -1, -1, "códigos de verba...",
     "soma das verbas dadas lançadas na planilha do adiantamento salarial (só no adiantamento)"},
    {"qtdmesesant", tnInteiro, 2, -1, "meses, fórmula, ...", "quantos dos meses anteriores atendem à fórmula"},
    {"totdes", tnMoeda, 0, 0, "", "total dos descontos calculados"},
    {"totpro", tnMoeda, 0, 0, "", "total dos proventos calculados"},
    {"totvalfer", tnMoeda, 0, 0, "", "total das férias"},
    {"totvalferdob", tnMoeda, 0, 0, "", "total das férias em dobro"},
    {"valadic", tnMoeda, 0, 0, "", "total dos adicionais"},
    {"totferdobres", tnMoeda, 0, 0, "", "total das férias em dobro na rescisão"},
    {"totferind", tnMoeda, 0, 0, "", "total das férias indenizadas"},
    {"totferpropres", tnMoeda, 0, 0, "", "total das férias proporcionais na rescisão"},
    {"totfervencres", tnMoeda, 0, 0, "", "total das férias vencidas na rescisão"},
    {"totsit", tnMoeda, 0, 0, "", "total das verbas de situações (afastamentos)"},
    {"totsitacitrab", tnMoeda, 0, 0, "", "total da situação de acidente de trabalho"},
    {"totsitapoinv", tnMoeda, 0, 0, "", "total da situação de aposentadoria por invalidez"},
    {"totsitdoem15", tnMoeda, 0, 0, "", "total da situação de doença até 15 dias"},
    {"totsitdoenca", tnMoeda, 0, 0, "", "total da situação de doença"},
    {"totsitdoetrab", tnMoeda, 0, 0, "", "total da situação de doença do trabalho"},
    {"totsitmandSin", tnMoeda, 0, 0, "", "total da situação de mandato sindical"},
    {"totsitmatern", tnMoeda, 0, 0, "", "total da situação de maternidade"},
    {"totsitoutras", tnMoeda, 0, 0, "", "total das outras situações"},
    {"totsitservmil", tnMoeda, 0, 0, "", "total da situação de serviço militar"},
    {"totvalabpec", tnMoeda, 0, 0, "", "total do abono pecuniário"},
    {"maiorrem", tnMoeda, 0, 0, "", "maior remuneração"},
    {"baserais", tnMoeda, 0, 0, "", "base da RAIS"},
    {"basegarmin", tnMoeda, 0, 0, "", "base do mínimo garantido"},
    {"basevt", tnMoeda, 0, 0, "", "base do vale-transporte"},
    {"mediaferiasproporc", tnMoeda, -1, -1, "tipos de média...",
     "média da remuneração variável para as férias proporcionais"},
    {"mediaferiasdobro", tnMoeda, -1, -1, "tipos de média...", "média para as férias em dobro"},
    {"mediaferiasproporcresc", tnMoeda, -1, -1, "tipos de média...", "média para as férias proporcionais da rescisão"},
    {"mediaferiasproporcrescexc", tnMoeda, -1, -1, "tipos de média...",
     "média para as férias proporcionais da rescisão, com as exceções"},
    {"mediaferiasvencidasresc", tnMoeda, -1, -1, "tipos de média...", "média para as férias vencidas da rescisão"},
    {"mediaferiasdobroresc", tnMoeda, -1, -1, "tipos de média...", "média para as férias em dobro da rescisão"},
    {"mediaavisoprevio", tnMoeda, -1, -1, "tipos de média...", "média para o aviso prévio da rescisão"},
    {"mediasitmaternidade", tnMoeda, -1, -1, "tipos de média...", "média para a situação de maternidade"},
    {"mediasitmaternidadeemp", tnMoeda, -1, -1, "tipos de média...", "média para a maternidade paga pela empresa"},
    {"mediasitauxiliodoenca", tnMoeda, -1, -1, "tipos de média...", "média para o auxílio-doença"},
    {"mediasitauxiliodoenca15", tnMoeda, -1, -1, "tipos de média...", "média para o auxílio-doença até 15 dias"},
    {"mediasitdoencareltrab", tnMoeda, -1, -1, "tipos de média...", "média para a doença relacionada ao trabalho"},
    {"mediasitacidentetrab", tnMoeda, -1, -1, "tipos de média...", "média para o acidente de trabalho"},
    {"mediasitacidentetrab15", tnMoeda, -1, -1, "tipos de média...", "média para o acidente de trabalho até 15 dias"},
    {"mediasitservicomilitar", tnMoeda, -1, -1, "tipos de média...", "média para o serviço militar"},
    {"mediasitaposentinvalid", tnMoeda, -1, -1, "tipos de média...", "média para a aposentadoria por invalidez"},
    {"mediasitmandatosindical", tnMoeda, -1, -1, "tipos de média...", "média para o mandato sindical"},
    {"mediasitlicensasemvenc", tnMoeda, -1, -1, "tipos de média...", "média para a licença sem vencimentos"},
    {"mediasitoutras", tnMoeda, -1, -1, "tipos de média...", "média para as outras situações"},
});

} // namespace

} // namespace folha
