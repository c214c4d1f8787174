/*
 * Holds the bases of a consultation tab with their lines and computes their totals. A list owns
 * its bases and a base owns its lines, while the pay item register is borrowed and passed down to
 * each object they create. Totals are worked out from the lines at each call and not stored, and
 * the list hands its simplified discount switches to the bases before adding them up.
 */
#include "screens/consultations/uBaseConsultaBase.h"

#include "foundation/uString_JOV.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

namespace {

// A new line starts as vpdOutrosProventos, so it adds nothing to a total until its kind is set to
// earning or discount.
bool Conta(const TVerbaConsultaBase &v) {
    return !v.FLiminar &&
           (v.FProvDescVer == TVerbaProvDesc::vpdProvento || v.FProvDescVer == TVerbaProvDesc::vpdDesconto);
}

// A line without a code, or with one the register lacks, has an empty classification and so does
// not match.
bool FgtsIndenizadoSeparado(const TVerbaConsultaBase &v) {
    const std::string n2 = v.ClaVerNivel(2);
    return n2 == "7.020" || n2 == "7.021" || v.ClaVerNivel(3) == "7.001.3";
}

} // namespace

// The system colours are index numbers, not RGB, so they are swapped for real colours before the
// channels are split. Each channel moves towards 255 by the percentage, in whole numbers: the
// highlight (0, 120, 215) at 50 gives (127, 187, 235).
TColor TColor_JOV::Transparencia(int prPercentual) const {
    // The system highlight as the desktop shows it by default (RGB 0, 120, 215).
    const TColor base = Cor == clHighlight ? 0xD77800 : Cor == clWindow ? 0xFFFFFF : Cor;
    auto canal = [&](int deslocamento) {
        const int c = (base >> deslocamento) & 0xFF;
        return (c + (255 - c) * prPercentual / 100) << deslocamento;
    };
    return canal(0) | canal(8) | canal(16);
}

std::string MascaraBase(Currency prValor, int prTamanho) { return TString_JOV::GetMascara(prValor, prTamanho, 2); }

bool TVerbaConsultaBase::FindVerba() const {
    return FCodVer > 0 && FDAOVerbas && FDAOVerbas->GetDadosVerba(FCodVer) != nullptr;
}

std::string TVerbaConsultaBase::ClaVerNivel(int prNivel) const {
    if (FCodVer <= 0 || !FDAOVerbas)
        return "";
    auto d = FDAOVerbas->GetDadosVerba(FCodVer);
    // The folha:: is needed: inside the class the plain name would find this one-argument member
    // instead of the free function.
    return d ? folha::ClaVerNivel(d->ClaVer, prNivel) : "";
}

// The pointer stays good while the list grows, since the vector moves only the owning pointers. It
// ends with Clear or when SetItem replaces the line.
TVerbaConsultaBase *TBaseConsultaBase::Add() {
    FListaVerbas.push_back(std::make_unique<TVerbaConsultaBase>(FDAOVerbas));
    return FListaVerbas.back().get();
}

// Code 0 is looked up like any other here, so lines without a code share one; the overload with a
// text keeps them apart.
TVerbaConsultaBase *TBaseConsultaBase::Add(int prCodVer) {
    if (TVerbaConsultaBase *v = GetVerba(prCodVer))
        return v;
    TVerbaConsultaBase *v = Add();
    v->FCodVer = prCodVer;
    return v;
}

TVerbaConsultaBase *TBaseConsultaBase::Add(int prCodVer, const std::string &prDesc) {
    if (TVerbaConsultaBase *v = GetVerbaDesc(prCodVer, prDesc))
        return v;
    TVerbaConsultaBase *v = Add();
    v->FCodVer = prCodVer;
    v->FDescVer = prDesc;
    return v;
}

// FDeveZerarTot, the simplified discount switches and the register keep their values, so a base
// filled again follows the same total rules.
void TBaseConsultaBase::Clear() {
    FListaVerbas.clear();
    FId = 0;
    FCaption.clear();
    FDescricao.clear();
    FValor.clear();
    FFontColor = 0;
    FFontStyle = 0;
    FBrushColor = clWindow;
    FPercBase = Currency();
}

TVerbaConsultaBase *TBaseConsultaBase::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("ItemIndex is out of bound. TBaseConsultaBase.GetItem");
    return FListaVerbas[size_t(prIndex)].get();
}

void TBaseConsultaBase::SetItem(int prIndex, std::unique_ptr<TVerbaConsultaBase> prVerba) {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("ItemIndex is out of bound. TBaseConsultaBase.SetItem");
    FListaVerbas[size_t(prIndex)] = std::move(prVerba);
}

TVerbaConsultaBase *TBaseConsultaBase::GetVerba(int prCodVer) const {
    for (const auto &v : FListaVerbas)
        if (v->FCodVer == prCodVer)
            return v.get();
    return nullptr;
}

TVerbaConsultaBase *TBaseConsultaBase::GetVerbaDesc(int prCodVer, const std::string &prDesc) const {
    if (prCodVer == 0)
        return nullptr;
    for (const auto &v : FListaVerbas)
        if (v->FCodVer == prCodVer && v->FDescVer == prDesc)
            return v.get();
    return nullptr;
}

bool TBaseConsultaBase::TemLiminar() const {
    return std::any_of(FListaVerbas.begin(), FListaVerbas.end(), [](const auto &v) { return v->FLiminar; });
}

bool TBaseConsultaBase::TemSitContr() const {
    return std::any_of(FListaVerbas.begin(), FListaVerbas.end(), [](const auto &v) { return v->FTemSitContr; });
}

Currency TBaseConsultaBase::GetTotal() const {
    Currency total;
    // With a percentage, only the earnings are scaled and rounded, and the discounts come off
    // whole: earnings of 1000, discounts of 100 and 50 percent give 400. The indemnified and
    // simplified discount rules belong to the other branch.
    if (FPercBase > Currency()) {
        Currency proventos, descontos;
        for (const auto &v : FListaVerbas)
            if (Conta(*v))
                (v->FProvDescVer == TVerbaProvDesc::vpdProvento ? proventos : descontos) += v->FValorVer;
        total = Arredonda(proventos * FPercBase / Currency::FromUnits(100), 2) - descontos;
    } else {
        // The indemnified part of the FGTS base stands even when deductions would take the base below it.
        Currency indenizado;
        // When this is true, a discount is subtracted and then added back below, so it has no net
        // effect if it has no code or its level 4 classification passes ClassificacaoIncidenciaIR.
        // The line that still counts is known by its exact text "Desconto simplificado", so
        // changing that description changes the total.
        const bool simplificado = ((FId == 220000 || FId == 222000) && FUsaDescontoSimplificado) ||
                                  (FId == 221000 && FUsaDescontoSimplificadoDecimo);
        for (const auto &v : FListaVerbas) {
            if (!Conta(*v))
                continue;
            const bool provento = v->FProvDescVer == TVerbaProvDesc::vpdProvento;
            total += provento ? v->FValorVer : -v->FValorVer;
            if (FId == 10000 && FgtsIndenizadoSeparado(*v))
                indenizado += provento ? v->FValorVer : -v->FValorVer;
            // Deductions the simplified discount replaces are shown, and do not lower the base.
            if (simplificado && !provento && v->FDescVer != "Desconto simplificado" &&
                (v->FCodVer == 0 || ClassificacaoIncidenciaIR(v->ClaVerNivel(4))))
                total += v->FValorVer;
        }
        // With earnings of 1000, 300 of them indemnified, and 900 of other discounts, the total of
        // 100 is raised to 300.
        if (FId == 10000 && total < indenizado)
            total = indenizado;
    }
    // Applied last, so it holds for both ways of totalling.
    if (FDeveZerarTot && total < Currency())
        total = Currency();
    return total;
}

std::string TBaseConsultaBase::GetTotalString() const {
    const Currency t = GetTotal();
    return t == Currency() ? "" : MascaraBase(t);
}

TBaseConsultaBase *TListaBasesConsultaBase::Add() {
    FListaBases.push_back(std::make_unique<TBaseConsultaBase>(FDAOVerbas));
    return FListaBases.back().get();
}

TBaseConsultaBase *TListaBasesConsultaBase::Insert(int prIndex) {
    if (prIndex < 0 || prIndex > Count())
        return Add();
    auto it = FListaBases.insert(FListaBases.begin() + prIndex, std::make_unique<TBaseConsultaBase>(FDAOVerbas));
    return it->get();
}

TBaseConsultaBase *TListaBasesConsultaBase::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("ItemIndex is out of bound. TListaBasesConsultaBase.GetItem");
    return FListaBases[size_t(prIndex)].get();
}

// Takes ownership of the new base. The replaced one is destroyed with its lines, and pointers
// obtained from it end here.
void TListaBasesConsultaBase::SetItem(int prIndex, std::unique_ptr<TBaseConsultaBase> prBase) {
    if (prIndex < 0 || prIndex >= Count())
        throw Exception("ItemIndex is out of bound. TListaBasesConsultaBase.SetItem");
    FListaBases[size_t(prIndex)] = std::move(prBase);
}

TBaseConsultaBase *TListaBasesConsultaBase::GetItem_ID(int prId) const {
    for (const auto &b : FListaBases)
        if (b->FId == prId)
            return b.get();
    return nullptr;
}

void TListaBasesConsultaBase::SetItem_ID(int prId, std::unique_ptr<TBaseConsultaBase> prBase) {
    for (auto &b : FListaBases)
        if (b->FId == prId) {
            // The new base keeps its own FId, which is not set to prId, so the caller has to fill
            // it for later lookups to find it.
            b = std::move(prBase);
            return;
        }
}

// Bases with equal identifiers keep their order, which matters because GetItem_ID returns the
// first match.
void TListaBasesConsultaBase::Sort() {
    std::stable_sort(FListaBases.begin(), FListaBases.end(),
                     [](const auto &a, const auto &b) { return a->FId < b->FId; });
}

Currency TListaBasesConsultaBase::GetTotal() const {
    Currency total;
    for (const auto &b : FListaBases) {
        // The list's switches overwrite those of each base, even in this const method, because the
        // bases are reached through pointers. A base's own GetTotal called earlier may therefore
        // differ from its share here.
        b->FUsaDescontoSimplificado = FUsaDescontoSimplificado;
        b->FUsaDescontoSimplificadoDecimo = FUsaDescontoSimplificadoDecimo;
        total += b->GetTotal();
    }
    return total;
}

std::string TListaBasesConsultaBase::GetTotalString() const {
    const Currency t = GetTotal();
    return t == Currency() ? "" : MascaraBase(t);
}

bool TListaBasesConsultaBase::TemLiminar() const {
    return std::any_of(FListaBases.begin(), FListaBases.end(), [](const auto &b) { return b->TemLiminar(); });
}

bool TListaBasesConsultaBase::TemSitContr() const {
    return std::any_of(FListaBases.begin(), FListaBases.end(), [](const auto &b) { return b->TemSitContr(); });
}

} // namespace folha
