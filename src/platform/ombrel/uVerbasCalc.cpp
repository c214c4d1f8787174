/*
 * Implements the amounts arithmetic of a pay item and the owning list that gathers items for one
 * calculation. The list looks a code up in the register manager when it adds it, and the new item
 * takes its starting formulas and deduct flags from that shared, read-only data. Amounts are then
 * summed, subtracted or scaled in place, with hh.mm references converted to decimal hours for the
 * arithmetic and back afterwards. Values are stored without regard to kind; the sign of a
 * deduction appears only when the signed getters feed the list's totals.
 */
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>

namespace folha {

namespace verbascalc {

// One empty register object, built on first use and shared by each item without data. Both
// constructors fall back to it, so FDados is set and the getters can dereference it without a
// test.
const std::shared_ptr<const TDadosVerba> &DadosVazios() {
    static const std::shared_ptr<const TDadosVerba> vazio = std::make_shared<TDadosVerba>();
    return vazio;
}

//! value * part / total with one rounding (half away from zero, as every other money product), 0 for
//! total 0; raises naming the three amounts when the result does not fit.
Currency Escala(Currency valor, Currency parte, Currency total) { return MulDiv(valor, parte, total, 4); }

//! Adds two references; hour references (hh.mm) add as hours when the company keeps them so.
Currency SomaRef(Currency a, Currency b, bool horas, int sinal) {
    if (!horas)
        return sinal > 0 ? a + b : a - b;
    // Minutes carry at 60, so the sum is made in decimal hours: 1.30 + 0.45 becomes 1.5 + 0.75 =
    // 2.25, which returns as 2.15. Adding the hh.mm figures directly would give 1.75.
    const Currency soma = sinal > 0 ? HorasToValor(a) + HorasToValor(b) : HorasToValor(a) - HorasToValor(b);
    return ValorToHoras(soma);
}

} // namespace verbascalc

// --- TVerbaCalc --------------------------------------------------------------------------------

TVerbaCalc::TVerbaCalc() : FDados(verbascalc::DadosVazios()) {}

TVerbaCalc::TVerbaCalc(int prCodigo, std::shared_ptr<const TDadosVerba> prDados)
    : wVerba(prCodigo), FDados(prDados ? std::move(prDados) : verbascalc::DadosVazios()) {
    // An item starts with the register's formulas; the calculation may replace them per item.
    wFormRefAux = FDados->FormRefAuxVer;
    wFormRef = FDados->FormRefVer;
    FFormVal = FDados->FormValVer;
    wFormInt = FDados->FormIntVer;
    FDedFormRefAux = FDados->DedFormRefAuxVer ? "TRUE" : "FALSE";
    FDedFormRef = FDados->DedFormRefVer ? "TRUE" : "FALSE";
    FDedFormVal = FDados->DedFormValVer ? "TRUE" : "FALSE";
}

// A plain text prefix, not a level-by-level match: "1" also accepts "10.001". End the prefix with
// a dot, as "8." does, when the level must be complete. A classification shorter than the prefix
// does not match.
bool TVerbaCalc::ClaVer(const std::string &prPrefixo) const {
    return FDados->ClaVer.compare(0, prPrefixo.size(), prPrefixo) == 0;
}

// The leading :: is needed because this method hides the free function of the same name.
std::string TVerbaCalc::ClaVerNivel(int prNivel) const { return ::folha::ClaVerNivel(FDados->ClaVer, prNivel); }

bool TVerbaCalc::ClaVerNivelEm(int prNivel, std::initializer_list<const char *> prClasses) const {
    const std::string c = ClaVerNivel(prNivel);
    for (const char *x : prClasses)
        if (c == x)
            return true;
    return false;
}

// wValor itself is not changed. A deduction of 100.00 gives -100.00, and one holding a negative
// value therefore counts as positive.
Currency TVerbaCalc::GetSomaValor() const {
    const int tipo = GetTipoCodVer();
    return (tipo == 1 || tipo == 3) ? -wValor : wValor;
}

Currency TVerbaCalc::GetSomaValorInt() const {
    const int tipo = GetTipoCodVer();
    return (tipo == 1 || tipo == 3) ? -wValorInt : wValorInt;
}

bool TVerbaCalc::IsVerbaPensao() const {
    static const char *const prefixos[] = {"0.030.0", "5.001.8", "3.001.8", "2.001.1", "2.002.1",
                                           "4.001.8", "1.040.0", "0.601.8", "6.001.8"};
    return std::any_of(std::begin(prefixos), std::end(prefixos), [&](const char *p) { return ClaVer(p); });
}

bool TVerbaCalc::IsVerbaSituacaoFolhaNormal() const { return ClaVer("8."); }

// Searches the item's current formulas, not the register's, so the answer can change after
// AplicaFormulasDaInclusao. Upper-casing makes the search ignore case.
bool TVerbaCalc::GetVerbaEspecialPorFormula() const {
    for (const std::string *f : {&wFormRefAux, &wFormRef, &FFormVal})
        if (UpperCase(*f).find("CORRECAOALIQ") != std::string::npos)
            return true;
    return false;
}

void TVerbaCalc::AplicaFormulasDaInclusao(const std::string &prRefAux, const std::string &prRef,
                                          const std::string &prVal) {
    // A blank text, spaces included, leaves the formula already in the item.
    if (!Trim(prRefAux).empty())
        wFormRefAux = prRefAux;
    if (!Trim(prRef).empty())
        wFormRef = prRef;
    if (!Trim(prVal).empty()) {
        SetwFormVal(prVal);
        wFormInt = prVal;
    }
    // Runs even when the three texts are blank.
    wFeriasVNao = w13VNao = false;
}

// Keeps the list sorted and free of duplicates, which the binary search in ExisteVerbaBase depends
// on: adding 5 to {3, 8} inserts before 8, and adding it again does nothing.
void TVerbaCalc::AddVerbaBase(int prCodigo) {
    auto it = std::lower_bound(FListaVerbaBase.begin(), FListaVerbaBase.end(), prCodigo);
    if (it == FListaVerbaBase.end() || *it != prCodigo)
        FListaVerbaBase.insert(it, prCodigo);
}

bool TVerbaCalc::ExisteVerbaBase(int prCodigo) const {
    return std::binary_search(FListaVerbaBase.begin(), FListaVerbaBase.end(), prCodigo);
}

void TVerbaCalc::Assign(const TVerbaCalc &prOutra) {
    if (this != &prOutra)
        *this = prOutra;
}

// Only amounts are cleared; the formulas, frozen and calculated flags and days covered stay as
// they were.
void TVerbaCalc::ZeraValores() {
    wRefAux = wRef = wValor = Currency();
    wValorInt = wRefInt = wRefAuxInt = Currency();
    wRefOriginal = wRefAuxOriginal = wValorOriginal = Currency();
}

void TVerbaCalc::Sum(const TVerbaCalc &prOutra, bool prRefHoras, bool prApenasValor, bool prApenasReferencias) {
    // This item's reference type decides for both sides; the other item's is not consulted.
    const bool horas = prRefHoras && GetTipoRefVer() == TVerbaTipoRef::vtfHora;
    if (!prApenasValor) {
        wRef = verbascalc::SomaRef(wRef, prOutra.wRef, horas, 1);
        wRefInt = verbascalc::SomaRef(wRefInt, prOutra.wRefInt, horas, 1);
        // Auxiliary references add as plain numbers even when the main reference is in hours.
        wRefAux += prOutra.wRefAux;
        wRefAuxInt += prOutra.wRefAuxInt;
    }
    if (!prApenasReferencias) {
        wValor += prOutra.wValor;
        wValorInt += prOutra.wValorInt;
    }
}

// Nothing stops at zero: subtracting a larger amount leaves a negative one.
void TVerbaCalc::Sub(const TVerbaCalc &prOutra, bool prRefHoras) {
    const bool horas = prRefHoras && GetTipoRefVer() == TVerbaTipoRef::vtfHora;
    wRef = verbascalc::SomaRef(wRef, prOutra.wRef, horas, -1);
    wRefInt = verbascalc::SomaRef(wRefInt, prOutra.wRefInt, horas, -1);
    wRefAux -= prOutra.wRefAux;
    wRefAuxInt -= prOutra.wRefAuxInt;
    wValor -= prOutra.wValor;
    wValorInt -= prOutra.wValorInt;
}

void TVerbaCalc::Proporc(Currency prTotal, Currency prParte, bool prRefHoras) {
    ProporcRef(prTotal, prParte, prRefHoras);
    ProporcRefAux(prTotal, prParte);
    ProporcVal(prTotal, prParte);
}

void TVerbaCalc::ProporcRef(Currency prTotal, Currency prParte, bool prRefHoras) {
    if (prRefHoras && GetTipoRefVer() == TVerbaTipoRef::vtfHora)
        wRef = ValorToHoras(verbascalc::Escala(HorasToValor(wRef), prParte, prTotal));
    else
        wRef = verbascalc::Escala(wRef, prParte, prTotal);
}

void TVerbaCalc::ProporcRefAux(Currency prTotal, Currency prParte) {
    wRefAux = verbascalc::Escala(wRefAux, prParte, prTotal);
}

void TVerbaCalc::ProporcVal(Currency prTotal, Currency prParte) {
    wValor = verbascalc::Escala(wValor, prParte, prTotal);
}

// Only the flag selects the hh.mm conversion here; the item's reference type is not checked. A
// value of 100.00 with total 8.00 and part 1.30 becomes 100 * 1.5 / 8 = 18.75.
void TVerbaCalc::ProporcParaRefHoras(Currency prTotal, Currency prParte, bool prRefHoras) {
    // total and part are hour amounts in the company's form (hh.mm when it keeps hours)
    const Currency total = HorasToValor(prTotal, prRefHoras);
    const Currency parte = HorasToValor(prParte, prRefHoras);
    wValor = verbascalc::Escala(wValor, parte, total);
    // Stored in the form it was received, so it needs no conversion back.
    wRef = prParte;
}

std::string TVerbaCalc::ToLinha() const {
    std::string s = std::to_string(wVerba);
    s += " | " + FDados->ClaVer;
    s += " | " + FDados->DescVer;
    s += " | RefAux " + wRefAux.ToString(4);
    s += " | Ref " + wRef.ToString(4);
    s += " | Valor " + wValor.ToString(4);
    s += " | ValorInt " + wValorInt.ToString(4);
    s += " | " + TPreencheCombosRH::GetDescOrigemVerbas(wOrVerba);
    if (!wDescCompOrigemVerba.empty())
        s += " (" + wDescCompOrigemVerba + ")";
    return s;
}

// --- TVerbasCalc -------------------------------------------------------------------------------

TVerbasCalc::TVerbasCalc(TComponent *prOwner, TVerbasEmpresaMGR *prMgr) : TComponent(prOwner), FMgr(prMgr) {}

TVerbasCalc::~TVerbasCalc() = default;

TVerbaCalc *TVerbasCalc::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Out of range: GetItem (TVerbasCalc)");
    return FItens[size_t(prIndex)].get();
}

// The list keeps ownership. The pointer survives later additions, since the vector moves only its
// owning pointers, but not the item's removal.
TVerbaCalc *TVerbasCalc::GetVerba(int prCodigo) const {
    const int i = IndexOf(prCodigo);
    return i < 0 ? nullptr : FItens[size_t(i)].get();
}

int TVerbasCalc::IndexOf(int prCodigo) const {
    for (size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i]->wVerba == prCodigo)
            return int(i);
    return -1;
}

// Null means no manager or no data for the code; the item's constructor turns it into the shared
// empty data.
std::shared_ptr<const TDadosVerba> TVerbasCalc::DadosDe(int prCodigo) const {
    if (FMgr)
        if (auto dados = FMgr->GetDadosVerba(prCodigo))
            return dados;
    return nullptr;
}

// The integral auxiliary reference has no parameter and stays 0.
TVerbaCalc *TVerbasCalc::AddVerba(int prCodigo, Currency prRef, Currency prValor, Currency prRefInt,
                                  Currency prValorInt, Currency prRefAux, TOrVerba prOrigem,
                                  const std::string &prTexto) {
    auto item = std::make_unique<TVerbaCalc>(prCodigo, DadosDe(prCodigo));
    item->wRef = prRef;
    item->wValor = prValor;
    item->wRefInt = prRefInt;
    item->wValorInt = prValorInt;
    item->wRefAux = prRefAux;
    item->wOrVerba = prOrigem;
    item->wDescCompOrigemVerba = prTexto;
    FItens.push_back(std::move(item));
    return FItens.back().get();
}

// The pointer must be non-null, allocated with new and owned by nobody else, because the list will
// delete it.
TVerbaCalc *TVerbasCalc::Add(TVerbaCalc *prItem) {
    FItens.emplace_back(prItem);
    return prItem;
}

int TVerbasCalc::AddObj(TVerbaCalc *prItem) {
    FItens.emplace_back(prItem);
    return Count() - 1;
}

TVerbaCalc *TVerbasCalc::AddCopyVerba(const TVerbaCalc &prItem) {
    FItens.push_back(std::make_unique<TVerbaCalc>(prItem));
    return FItens.back().get();
}

void TVerbasCalc::Delete(int prIndex) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Out of range: Delete (TVerbasCalc)");
    // Later items move down one index, so a loop that deletes by index should run backwards.
    FItens.erase(FItens.begin() + prIndex);
}

bool TVerbasCalc::DeleteVerba(int prCodigo) {
    const int i = IndexOf(prCodigo);
    if (i < 0)
        return false;
    FItens.erase(FItens.begin() + i);
    return true;
}

std::unique_ptr<TVerbaCalc> TVerbasCalc::Extract(int prIndex) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Out of range: Extract (TVerbasCalc)");
    // The move leaves a null slot, which the erase must remove before other methods walk the list.
    auto item = std::move(FItens[size_t(prIndex)]);
    FItens.erase(FItens.begin() + prIndex);
    return item;
}

void TVerbasCalc::Clear() { FItens.clear(); }

void TVerbasCalc::Assign(const TVerbasCalc &prOutra) {
    // Without this test, clearing the list would destroy the items about to be copied.
    if (this == &prOutra)
        return;
    FItens.clear();
    FItens.reserve(prOutra.FItens.size());
    for (const auto &item : prOutra.FItens)
        FItens.push_back(std::make_unique<TVerbaCalc>(*item));
}

// A code repeated in the other list but absent here is copied the first time and summed into that
// copy afterwards. The two restricting flags affect only summing; a copied item brings all its
// amounts.
void TVerbasCalc::Sum(const TVerbasCalc &prOutra, bool prRefHoras, bool prApenasValor, bool prApenasReferencias) {
    for (const auto &item : prOutra.FItens) {
        if (TVerbaCalc *meu = GetVerba(item->wVerba))
            meu->Sum(*item, prRefHoras, prApenasValor, prApenasReferencias);
        else
            AddCopyVerba(*item);
    }
}

Currency TVerbasCalc::SomaValores() const {
    Currency total;
    for (const auto &item : FItens)
        total += item->GetSomaValor();
    return total;
}

// Uses the text-prefix test of ClaVer, so an empty class totals the whole list. Deductions are
// added unsigned, unlike in SomaValores.
Currency TVerbasCalc::SomaValoresClasse(const std::string &prClasse) const {
    Currency total;
    for (const auto &item : FItens)
        if (item->ClaVer(prClasse))
            total += item->wValor;
    return total;
}

// The group alone is not enough: the item must also be classified under "8.".
Currency TVerbasCalc::SomaVerbasSituacao(TGruPSit prGrupo) const {
    Currency total;
    for (const auto &item : FItens)
        if (item->IsVerbaSituacaoFolhaNormal() && item->GetTipoSituacaoVerba() == prGrupo)
            total += item->GetSomaValor();
    return total;
}

std::unique_ptr<std::vector<std::string>> TVerbasCalc::GetVerbasToFile() const {
    auto linhas = std::make_unique<std::vector<std::string>>();
    linhas->reserve(FItens.size());
    for (const auto &item : FItens)
        linhas->push_back(item->ToLinha());
    return linhas;
}

} // namespace folha
