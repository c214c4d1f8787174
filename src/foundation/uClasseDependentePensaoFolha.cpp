/*
 * Gathers, over the formula evaluations of one calculation, what every beneficiary gets from each
 * alimony pay item. TListaDependentesPensao finds or appends the list of an item code, and that
 * list's own Add then creates, sums or overwrites the entry of a beneficiary. Lookups are linear,
 * and the positions answered are indices in order of insertion. The lists own their entries
 * through unique_ptr, so a pointer handed out survives later additions but ends with Clear or with
 * a SetItem on its position.
 */
#include "foundation/uClasseDependentePensaoFolha.h"

#include "platform/Exceptions.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace uclassedependentepensao {

// The separator goes only between texts: "A" followed by "B" gives "A", a carriage return, "B". An
// empty line is skipped, so the three explanation texts of one entry can hold different numbers of
// lines.
void Acrescenta(std::string &destino, const std::string &linha) {
    if (linha.empty())
        return;
    if (!destino.empty())
        destino += '\r';
    destino += linha;
}

} // namespace uclassedependentepensao

// The constructor relies on this too, so a new entry and a cleared one are in the same state. A
// field added to the class has to be reset here, or a reused entry would keep its old value.
void TDependentesPensao::Clear() {
    FCodEmp = FCodCol = FCodDpn = FCodVer = 0;
    FRefAux = FRefer = FValor = Currency();
    FNomeDep.clear();
    FTipoCalc = TTipoCalculoRH::tcalcTodos;
    FFormRefA.clear();
    FFormRef.clear();
    FFormVal.clear();
    FDefiniuPropVer = FPropVer = false;
    FDescFormRefA.clear();
    FDescFormRef.clear();
    FDescFormVal.clear();
}

int TListaVerbasDependentesPensao::Add(int prCodEmp, int prCodCol, int prCodDpn, int prCodVer, Currency prRefAux,
                                       Currency prRefer, Currency prValor, const std::string &prNomeDep,
                                       TTipoCalculoRH prTipoCalc, const std::string &prFormRefA,
                                       const std::string &prFormRef, const std::string &prFormVal,
                                       bool prSomaSeExistir, bool prDefiniuPropVer, bool prPropVer,
                                       const TVerbaCalc *prVerbaCalc) {
    int pos = -1;
    // The match uses the prCodVer given here, not the list's own FCodVer, and a new entry is
    // stored under that code.
    TDependentesPensao *d = GetItemPeloCodigo(prCodEmp, prCodCol, prCodDpn, prCodVer, pos);
    if (d == nullptr) {
        auto novo = std::make_unique<TDependentesPensao>();
        novo->FCodEmp = prCodEmp;
        novo->FCodCol = prCodCol;
        novo->FCodDpn = prCodDpn;
        novo->FCodVer = prCodVer;
        novo->FRefAux = prRefAux;
        novo->FRefer = prRefer;
        novo->FValor = prValor;
        novo->FNomeDep = prNomeDep;
        novo->FTipoCalc = prTipoCalc;
        novo->FFormRefA = prFormRefA;
        novo->FFormRef = prFormRef;
        novo->FFormVal = prFormVal;
        // The raw pointer is taken before the move, which leaves novo null; the common part below
        // needs d in every case.
        d = novo.get();
        FListaCol.push_back(std::move(novo));
        pos = Count() - 1;
    } else if (d->FTipoCalc == TTipoCalculoRH::tcalcFolhaNormal &&
               prTipoCalc == TTipoCalculoRH::tcalcFolhaComplementar) {
        // The complementary payroll recalculates the month: its amounts replace the normal payroll's.
        d->FRefAux = prRefAux;
        d->FRefer = prRefer;
        d->FValor = prValor;
        // Changing the type makes this replacement happen once, and it comes before the test of
        // prSomaSeExistir. With 300 from the normal payroll, complementary calls of 200 and then
        // 50, both asking to sum, give 200 and then 250.
        d->FTipoCalc = TTipoCalculoRH::tcalcFolhaComplementar;
    } else if (prSomaSeExistir) {
        // Only the amounts change for an entry that already exists: its name, formulas and
        // calculation type stay as they were, here and in the replacement below. An entry of 100
        // that receives 50 becomes 150 here and 50 there.
        d->FRefAux += prRefAux;
        d->FRefer += prRefer;
        d->FValor += prValor;
    } else {
        d->FRefAux = prRefAux;
        d->FRefer = prRefer;
        d->FValor = prValor;
    }
    d->FDefiniuPropVer = prDefiniuPropVer;
    d->FPropVer = prPropVer;
    if (prVerbaCalc != nullptr) {
        // Explanations are appended even where the amounts were replaced, so the texts can
        // describe earlier evaluations whose amounts are no longer in the entry.
        uclassedependentepensao::Acrescenta(d->FDescFormRefA, prVerbaCalc->wDescFormRefAux);
        uclassedependentepensao::Acrescenta(d->FDescFormRef, prVerbaCalc->wDescFormRef);
        uclassedependentepensao::Acrescenta(d->FDescFormVal, prVerbaCalc->wDescFormVal);
    }
    return pos;
}

TDependentesPensao *TListaVerbasDependentesPensao::GetItemPeloCodigo(int, int, int prCodDpn, int prCodVer,
                                                                     int &prPos) const {
    // prPos is written on both outcomes, so its value before the call does not matter.
    for (int i = 0; i < Count(); ++i) {
        TDependentesPensao *d = FListaCol[size_t(i)].get();
        if (d->FCodDpn == prCodDpn && d->FCodVer == prCodVer) {
            prPos = i;
            return d;
        }
    }
    prPos = -1;
    return nullptr;
}

TDependentesPensao *TListaVerbasDependentesPensao::GetItem(int prIndex) const {
    // The negative case must be caught before the conversion to size_t, which would turn -1 into a
    // huge index.
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Index is out ou bound: TListaVerbasDependentesPensao.GetItem");
    return FListaCol[size_t(prIndex)].get();
}

void TListaVerbasDependentesPensao::SetItem(int prIndex, std::unique_ptr<TDependentesPensao> prItem) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Index is out ou bound: TListaVerbasDependentesPensao.SetItem");
    // The entry must not be null: GetItemPeloCodigo dereferences each one it passes.
    FListaCol[size_t(prIndex)] = std::move(prItem);
}

int TListaDependentesPensao::Add(int prCodVer) {
    int pos = -1;
    // Searching first keeps one list per code. Adding codes 50, 70 and 50 again answers 0, 1 and
    // 0, and the beneficiaries already under 50 are kept.
    if (GetItemPeloCodigo(prCodVer, pos) != nullptr)
        return pos;
    FListaVerba.push_back(std::make_unique<TListaVerbasDependentesPensao>(prCodVer));
    return Count() - 1;
}

TListaVerbasDependentesPensao *TListaDependentesPensao::GetItemPeloCodigo(int prCodVer, int &prPos) const {
    for (int i = 0; i < Count(); ++i)
        if (FListaVerba[size_t(i)]->FCodVer == prCodVer) {
            prPos = i;
            return FListaVerba[size_t(i)].get();
        }
    prPos = -1;
    return nullptr;
}

TListaVerbasDependentesPensao *TListaDependentesPensao::GetItem(int prIndex) const {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Index is out ou bound: TListaDependentesPensao.GetItem");
    return FListaVerba[size_t(prIndex)].get();
}

void TListaDependentesPensao::SetItem(int prIndex, std::unique_ptr<TListaVerbasDependentesPensao> prItem) {
    if (prIndex < 0 || prIndex >= Count())
        throw EInternalError("Index is out ou bound: TListaDependentesPensao.SetItem");
    FListaVerba[size_t(prIndex)] = std::move(prItem);
}

} // namespace folha
