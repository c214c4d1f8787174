// The lists of the FGTS individualisation: records per rate, rates per taker, takers of the company.
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "returns/fgts/uIndSefip.h"

namespace folha {

namespace {

// Keeps FGTS bases and values in three nested levels: a taker owns its rates and a rate owns its
// employee records. Sums are not cached: each total is added up from the records when asked for,
// and the difference compares the rate applied to the summed base with the summed values. The
// lists own their elements, so a pointer from Add or Get lasts only until that element is replaced
// or its list cleared. The company list also holds one walk position, shared by First, Next and
// Atual, so two walks over the same list cannot run at once.
const Currency kCem = Currency::FromUnits(100);

//! The rate of the base, in two decimals by the mode: the product is exact, so that no cent is lost
//! to a binary fraction (8 % of 12.50 is 1.00, never 0.99).
Currency Percentual2(Currency prBase, Currency prPerc, RoundingMode prModo) {
    // Rounds once, after the division: 8 % of 10.99 is 0.8792, which gives 0.87 toward zero and
    // 0.88 half away from zero.
    return MulDiv(prBase, prPerc, kCem, 2, prModo);
}

} // namespace

// --- TValoresFGTSSefip ---------------------------------------------------------------------------

Currency TValoresFGTSSefip::GetSomaBases() const {
    return FBaseFGTSFN + FBaseFGTSFE + FBaseFGTS13FN + FBaseFGTSA13 + FBaseFGTSS13;
}

Currency TValoresFGTSSefip::GetSomaValores() const {
    return FValorFGTSFN + FValorFGTSFE + FValorFGTS13FN + FValorFGTSA13 + FValorFGTSS13;
}

// --- TListaValFGTSSefip --------------------------------------------------------------------------

TValoresFGTSSefip *TListaValFGTSSefip::Add(int prCodEmp, int prCodCol) {
    auto v = std::make_unique<TValoresFGTSSefip>();
    v->FCodEmp = prCodEmp;
    v->FCodCol = prCodCol;
    // Count() is read before the push, so it is the position the new record takes. For a pair
    // already listed try_emplace keeps the earlier position: the second record enters the sums,
    // but Get goes on returning the first.
    FIndice.try_emplace(Chave(prCodEmp, prCodCol), Count());
    FListaValFGTS.push_back(std::move(v));
    return FListaValFGTS.back().get();
}

// Searches the index rather than the records; null when the pair has no record.
TValoresFGTSSefip *TListaValFGTSSefip::Get(int prCodEmp, int prCodCol) const {
    const auto it = FIndice.find(Chave(prCodEmp, prCodCol));
    return it == FIndice.end() ? nullptr : FListaValFGTS[size_t(it->second)].get();
}

void TListaValFGTSSefip::Clear() {
    FListaValFGTS.clear();
    // The index holds positions in the vector, so the two must be emptied together, or Get would
    // reach past the end.
    FIndice.clear();
}

TValoresFGTSSefip *TListaValFGTSSefip::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("List index is out of bound. (TListaValFGTSSefip.GetItem)");
    return FListaValFGTS[size_t(prIndex)].get();
}

// Destroys the record held at the position, and with it the target of any pointer to it. prValor
// must hold a record, since the rebuild of the index reads its codes.
void TListaValFGTSSefip::SetItem(int prIndex, std::unique_ptr<TValoresFGTSSefip> prValor) {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("List index is out of bound. (TListaValFGTSSefip.SetItem)");
    FListaValFGTS[size_t(prIndex)] = std::move(prValor);
    // The first record of each employee may have changed.
    FIndice.clear();
    // Ascending order with try_emplace gives the lowest position to a repeated pair, the same rule
    // Add follows.
    for (int i = 0; i < Count(); ++i)
        FIndice.try_emplace(Chave(FListaValFGTS[size_t(i)]->FCodEmp, FListaValFGTS[size_t(i)]->FCodCol), i);
}

// --- TPercentualFGTS -----------------------------------------------------------------------------

TValoresFGTSSefip *TPercentualFGTS::Add(int prCodEmp, int prCodCol) {
    // Reuses the record of the employee, so that repeated calls give one record per pair under
    // this rate and the caller adds to what it already holds.
    TValoresFGTSSefip *v = FListaColabs.Get(prCodEmp, prCodCol);
    if (!v)
        v = FListaColabs.Add(prCodEmp, prCodCol);
    v->FCodTPCC = FCodTPCC;
    return v;
}

// Feeds the rate's own totals, which GetBaseFGTS and GetValorFGTS add to those of the records. An
// amount posted here must not also be in a record, or it counts twice.
void TPercentualFGTS::IncFGTS(Currency prBase, Currency prValor) {
    FBaseFGTS += prBase;
    FValorFGTS += prValor;
}

void TPercentualFGTS::DecFGTS(Currency prBase, Currency prValor) {
    FBaseFGTS -= prBase;
    FValorFGTS -= prValor;
}

Currency TPercentualFGTS::GetBaseFGTS() const {
    Currency total = FBaseFGTS;
    for (int i = 0; i < FListaColabs.Count(); ++i)
        total += FListaColabs.GetItem(i)->GetSomaBases();
    return total;
}

Currency TPercentualFGTS::GetValorFGTS() const {
    Currency total = FValorFGTS;
    for (int i = 0; i < FListaColabs.Count(); ++i)
        total += FListaColabs.GetItem(i)->GetSomaValores();
    return total;
}

// Positive when the values fall short of the rate. With a base of 10.99 at 8 % and values of 0.86,
// it is 0.87 - 0.86 = 0.01.
Currency TPercentualFGTS::GetDiferenca() const {
    return Percentual2(GetBaseFGTS(), FPerc, RoundingMode::TowardZero) - GetValorFGTS();
}

// Differs from GetDiferenca only in the rounding: the same 10.99 at 8 % with values of 0.86 gives
// 0.88 - 0.86 = 0.02.
Currency TPercentualFGTS::GetDiferencaArredonda() const {
    return Percentual2(GetBaseFGTS(), FPerc, RoundingMode::HalfAwayFromZero) - GetValorFGTS();
}

// --- TTomadorSefip -------------------------------------------------------------------------------

TPercentualFGTS *TTomadorSefip::Add(Currency prPerc) {
    // Appends without looking for the rate; callers that want one entry per rate call Get first.
    // The taker's code set here is what the rate then stamps on its records.
    FListaPercs.push_back(std::make_unique<TPercentualFGTS>(prPerc));
    FListaPercs.back()->FCodTPCC = FTomador;
    return FListaPercs.back().get();
}

TPercentualFGTS *TTomadorSefip::Get(Currency prPerc) const {
    for (const auto &p : FListaPercs)
        if (p->FPerc == prPerc)
            return p.get();
    return nullptr;
}

TPercentualFGTS *TTomadorSefip::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("List index is out of bound (TTomadorSefip.GetItem)");
    return FListaPercs[size_t(prIndex)].get();
}

void TTomadorSefip::SetItem(int prIndex, std::unique_ptr<TPercentualFGTS> prPerc) {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("List index is out of bound (TTomadorSefip.SetItem)");
    FListaPercs[size_t(prIndex)] = std::move(prPerc);
}

// --- TTotPercFGTS --------------------------------------------------------------------------------

Currency TTotPercFGTS::GetDiferenca() const {
    return Percentual2(FBaseFGTS, FPerc, RoundingMode::TowardZero) - FValorFGTS;
}

// --- TListaTomadoresSefip ------------------------------------------------------------------------

TTomadorSefip *TListaTomadoresSefip::Add(int prTomador) {
    FListaTomadores.push_back(std::make_unique<TTomadorSefip>(prTomador));
    return FListaTomadores.back().get();
}

TTomadorSefip *TListaTomadoresSefip::Get(int prTomador) const {
    for (const auto &t : FListaTomadores)
        if (t->FTomador == prTomador)
            return t.get();
    return nullptr;
}

// Counts records, not people: an employee under two takers or two rates counts once for each.
int TListaTomadoresSefip::CountColaboradores() const {
    int n = 0;
    for (const auto &t : FListaTomadores)
        for (const auto &p : t->FListaPercs)
            n += p->FListaColabs.Count();
    return n;
}

void TListaTomadoresSefip::Clear() {
    FListaTomadores.clear();
    FListaPercs.clear();
    FI = FJ = FZ = 0;
    // FT and FP point into the takers just destroyed. With FP null, Next answers null until First
    // starts a new walk.
    FT = nullptr;
    FP = nullptr;
}

TTomadorSefip *TListaTomadoresSefip::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("List index is out of bound. (TListaTomadoresSefip.GetItem)");
    return FListaTomadores[size_t(prIndex)].get();
}

void TListaTomadoresSefip::SetItem(int prIndex, std::unique_ptr<TTomadorSefip> prTomador) {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("List index is out of bound. (TListaTomadoresSefip.SetItem)");
    FListaTomadores[size_t(prIndex)] = std::move(prTomador);
}

// Finds only what the last GetDiferenca gathered; null for every rate before that or after Clear.
TTotPercFGTS *TListaTomadoresSefip::GetPercLista(Currency prPerc) const {
    for (const auto &p : FListaPercs)
        if (p->FPerc == prPerc)
            return p.get();
    return nullptr;
}

// Joins equal rates across takers before cutting, so the result can differ from the sum of each
// taker's difference. Two takers with a base of 10.99 at 8 % give 0.87 + 0.87 = 1.74 apart, but
// 21.98 gives 1.75 together. The rebuilt list makes earlier GetPercLista pointers invalid.
Currency TListaTomadoresSefip::GetDiferenca() {
    FListaPercs.clear();
    for (const auto &t : FListaTomadores)
        for (const auto &p : t->FListaPercs) {
            TTotPercFGTS *tot = GetPercLista(p->FPerc);
            if (!tot) {
                FListaPercs.push_back(std::make_unique<TTotPercFGTS>());
                tot = FListaPercs.back().get();
                tot->FPerc = p->FPerc;
            }
            // The whole rate: its own totals (the employees without a record) and its records.
            tot->FBaseFGTS += p->GetBaseFGTS();
            tot->FValorFGTS += p->GetValorFGTS();
        }
    Currency total;
    for (const auto &p : FListaPercs)
        total += p->GetDiferenca();
    return total;
}

// Does not move past the record it returns, so a repeated call gives the same one. Rates and
// takers without records are skipped.
TValoresFGTSSefip *TListaTomadoresSefip::Atual() {
    // From the walk position on, the next rate that holds a record at FZ.
    for (; FI < Count(); ++FI, FJ = 0, FZ = 0) {
        FT = FListaTomadores[size_t(FI)].get();
        for (; FJ < FT->Count(); ++FJ, FZ = 0) {
            FP = FT->FListaPercs[size_t(FJ)].get();
            if (FZ < FP->FListaColabs.Count())
                return FP->FListaColabs.GetItem(FZ);
        }
    }
    // A null FP marks the end of the walk for Next.
    FT = nullptr;
    FP = nullptr;
    return nullptr;
}

TValoresFGTSSefip *TListaTomadoresSefip::First() {
    FI = FJ = FZ = 0;
    return Atual();
}

TValoresFGTSSefip *TListaTomadoresSefip::Next() {
    if (!FP)
        return nullptr;
    // May step past the last record of the rate: with two records FZ goes from 1 to 2, and Atual
    // then moves to the next rate with FZ back at 0.
    ++FZ;
    return Atual();
}

} // namespace folha
