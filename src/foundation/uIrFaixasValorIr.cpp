// The income tax withheld from one calculation: dependants, the choice between legal deductions
// and the simplified discount, the bracket, earlier amounts, the minimum withholding, the reduction.
#include "foundation/uIrFaixasDBMGR.h"

#include "platform/Rounding.h"

#include <cmath>

namespace folha {

namespace ir_detail {

//! a x b / c at full precision rounded half away from zero to two decimals; 0 when c is 0.
Currency MulDiv2(Currency a, Currency b, Currency c) { return MulDiv(a, b, c, 2); }

//! income x factor rounded half away from zero to the cent, exact for factors of up to nine
//! decimals (0.133145 x 5,000.01 is 665.7266..., not what the nearest double makes of it).
Currency MulIndice2(Currency valor, double indice) {
    const int64_t f9 = RoundToUnits(indice, 9, RoundingMode::HalfAwayFromZero); // the factor in billionths
    // valor x f9 is in 1e-13 of a real: to ten-thousandths (1e9), rounded to the cent (100).
    const auto operandos = [&] { return "redutor (" + valor.ToString(4) + " × " + std::to_string(indice) + ")"; };
    return Currency::FromRaw(
        ProductSum(valor.Raw(), f9).Divide(1000000000, RoundingMode::HalfAwayFromZero, operandos, 100));
}

//! base x percentage / 100, rounded once straight to the cent.
Currency PercentualDaBase(Currency base, Currency perc) { return MulDiv2(base, perc, Currency::FromUnits(100)); }

} // namespace ir_detail

using ir_detail::MulDiv2;

TResultIr TIrFaixasMGR::ValorIr(TControlaDesSimplificadoIR *prObjSimplificado, int prCodIr, int prTipoCalcIR,
                                int prCodTCA, int prNroDep, Currency prBase, Currency prAliqIR,
                                Currency prBaseSemDescontos, int prTipoCalcReducao, Currency prBaseMV, Currency prValMV,
                                Currency prBaseAgrupada, Currency prPercBaseIR, Currency prTotalProp, Currency prProp,
                                bool prPagMesPost, bool prDecimo, int prMesesRRA, bool prCalculandoRRA,
                                bool prIREstrangeiro, bool prCalcAut) {
    TParamIr p;
    p.prObjSimplificado = prObjSimplificado;
    p.prCodIr = prCodIr;
    p.prTipoCalcIR = prTipoCalcIR;
    p.prCodTCA = prCodTCA;
    p.prNroDep = prNroDep;
    p.prBase = prBase;
    p.prAliqIR = prAliqIR;
    p.prBaseSemDescontos = prBaseSemDescontos;
    p.prTipoCalcReducao = prTipoCalcReducao;
    p.prBaseMV = prBaseMV;
    p.prValMV = prValMV;
    p.prBaseAgrupada = prBaseAgrupada;
    p.prPercBaseIR = prPercBaseIR;
    p.prTotalProp = prTotalProp;
    p.prProp = prProp;
    p.prPagMesPost = prPagMesPost;
    p.prDecimo = prDecimo;
    p.prMesesRRA = prMesesRRA;
    p.prCalculandoRRA = prCalculandoRRA;
    p.prIREstrangeiro = prIREstrangeiro;
    p.prCalcAut = prCalcAut;
    return ValorIr(p);
}

TResultIr TIrFaixasMGR::ValorIr(const TParamIr &p) {
    const Currency zero;
    TResultIr r;
    r.TipoDed = -1;
    Currency D;
    TControlaDesSimplificadoIR *obj = p.prObjSimplificado;

    // 1-3: base less dependants, plus what earlier calculations taxed together.
    SearchCalc(p.prCodIr, p.prTipoCalcIR, p.prCodTCA, p.prPagMesPost);
    r.BaseIR = p.prBase;
    if (!p.prCalculandoRRA)
        r.ValDepIR = p.prTotalProp.IsZero() ? FValDepIR * int64_t(p.prNroDep)
                                            : MulDiv2(FValDepIR * int64_t(p.prNroDep), p.prProp, p.prTotalProp);
    r.ValPorDep = FValDepIR;
    if (p.prPercBaseIR > zero)
        r.BaseIR = ir_detail::PercentualDaBase(r.BaseIR, p.prPercBaseIR);
    if (!r.BaseIR.IsZero() && !p.prIREstrangeiro)
        r.BaseIR = r.BaseIR - r.ValDepIR;
    r.BaseIR = r.BaseIR + p.prBaseMV;

    // 4: the simplified discount of the version in effect: the set the search positioned, so that a
    // payment in the month takes the month's discount, not the following month's (they differ when
    // a new table starts next month).
    SearchCalc(p.prCodIr, p.prTipoCalcIR, p.prCodTCA, p.prPagMesPost);
    TIrFaixasMGR *versao = ConjuntoDaBusca(p.prPagMesPost);
    if (!p.prIREstrangeiro && versao && versao->Atual())
        r.ValDSimpl = versao->Atual()->simplificado;

    // 5: the simplified discount replaces the legal deductions when the employee opted and it is larger.
    Currency devolvido; // what the simplified discount gave back to the base: legal deductions less it
    if (obj) {
        obj->FValorSimplificado = r.ValDSimpl;
        obj->FUTILIZOUSIMPLIFICADO = false;
        if (obj->DeveUtilizarValorSimplificado(FValDepIR * int64_t(p.prNroDep), r.BaseIR) && !p.prCalculandoRRA &&
            !p.prIREstrangeiro) {
            obj->FUTILIZOUSIMPLIFICADO = true;
            TControlaDesSimplificadoIR *O = obj->getObjCalcAtu();
            r.TipoDed = 1;
            r.ValDifDed = zero;
            devolvido =
                O->FValorDeducoesLegais + r.ValDepIR + O->FValorPrevidencia + O->FValorDeducoesLegaisAnterioresRateado;
            if (O->FBaseIRBrutaJaSomouDeducoesLegais)
                devolvido -= O->FValorDeducoesLegaisAnterioresRateado;
            devolvido -= O->FValorSimplificadoRateio;
            r.BaseIR = r.BaseIR + devolvido;
        } else {
            r.TipoDed = 0;
        }
    }
    r.BaseIrBruta = r.BaseIR;

    // 7: nothing to tax. The base already holds the other employments' (step 3): a month base that is
    // negative by more than their base (a suspended contract) leaves nothing taxable, not their base again.
    if (r.BaseIR <= zero && !p.prCalcAut) {
        r.BaseIR = zero;
        // Its gross income is kept where the reduction applies: a later payment of the month is taxed with
        // it, and measures the month's reduction on what it really paid, not on the base it gave back.
        if (p.prBaseSemDescontos > zero && p.prTipoCalcReducao >= 0 &&
            SelectCalcReducaoIR(p.prCodIr, p.prTipoCalcReducao, p.prPagMesPost))
            r.BaseBrutaRedutor = p.prBaseSemDescontos;
        return r;
    }

    // 8: rate and amount to deduct from the brackets of the version found.
    TIrFaixasMGR *set = ConjuntoDaBusca(p.prPagMesPost);
    const int meses = p.prMesesRRA;
    if (set && set->Atual()) {
        const int inicio = set->cur_;
        const auto &linhas = set->linhas_;
        const int ref = linhas[size_t(inicio)].ref;
        auto na_tabela = [&](int i) {
            return i < int(linhas.size()) && linhas[size_t(i)].codir == p.prCodIr && linhas[size_t(i)].ref == ref;
        };
        if (p.prAliqIR < zero) {
            // The base already holds the taxable percentage (applied above): the bracket is the taxed base's,
            // not that of the percentage taken a second time.
            const Currency base_aliq = !p.prBaseAgrupada.IsZero() ? p.prBaseAgrupada : r.BaseIR;
            // The threshold belongs to its bracket: stop at the first threshold above the base.
            for (int i = inicio; na_tabela(i); ++i) {
                const Linha &l = linhas[size_t(i)];
                if (l.faixa * int64_t(meses) > base_aliq)
                    break;
                r.AliqIR = l.aliq;
                D = l.parcela * int64_t(meses);
                r.ParcelaDeduzir = l.parcela;
            }
        } else {
            r.AliqIR = p.prAliqIR;
            if (!p.prIREstrangeiro) {
                for (int i = inicio; na_tabela(i); ++i) {
                    const Linha &l = linhas[size_t(i)];
                    if (l.aliq == p.prAliqIR) {
                        D = set->generica_ ? l.parcela * int64_t(meses) : l.parcela;
                        r.ParcelaDeduzir = l.parcela;
                        break;
                    }
                }
            }
        }
    } else if (p.prAliqIR >= zero) {
        r.AliqIR = p.prAliqIR;
    }

    // 9: the share's part of the amount to deduct.
    if (!p.prTotalProp.IsZero())
        D = MulDiv2(r.BaseIR, D, p.prBaseAgrupada);

    // 10: the tax.
    // Lei 9.430/1996 art. 67 dispenses withholding of a tax "igual ou inferior a R$ 10,00": a tax of
    // exactly the minimum is not withheld either (13th salary and RRA are withheld whatever the amount).
    // The tax is compared as it would be withheld, in cents: 10.0005 would be withheld as 10.00.
    // A self-employed worker's service withholds the month's tax less what his earlier services withheld:
    // that withholding is the one spared when small, the next service of the month taking it up.
    // Its minimum is the one of the version its tax was found in.
    TIrFaixasMGR *versaoMinimo = p.prCalcAut ? ConjuntoDaBusca(p.prPagMesPost) : nullptr;
    const Currency minimo = !p.prCalcAut                            ? GetDescontoMinimo()
                            : versaoMinimo && versaoMinimo->Atual() ? versaoMinimo->Atual()->descmin
                                                                    : zero;
    auto abaixo_do_minimo = [&](Currency v) {
        return Arredonda((p.prCalcAut ? zero : p.prValMV) + v, 2) <= minimo && !p.prDecimo && !p.prCalculandoRRA;
    };
    if (r.AliqIR.IsZero()) {
        r.ValIR = zero;
        if (obj) {
            obj->FIRSEMSIMPLIFICADO = zero;
            obj->FIRCOMSIMPLIFICADO = zero;
        }
    } else {
        r.ValIR = Percentual(r.BaseIR, r.AliqIR) - D;
        if (obj) {
            if (!obj->FUTILIZOUSIMPLIFICADO) {
                obj->FIRSEMSIMPLIFICADO = r.ValIR;
            } else {
                // The base with the legal deductions: the simplified base less what the discount gave back.
                obj->FIRSEMSIMPLIFICADO = Percentual(r.BaseIR - devolvido, r.AliqIR) - D;
                obj->FIRCOMSIMPLIFICADO = r.ValIR;
            }
        }
        if (!p.prValMV.IsZero())
            r.ValIR = r.ValIR - p.prValMV;
        if (p.prTotalProp.IsZero()) {
            if (r.ValIR < zero || abaixo_do_minimo(r.ValIR))
                r.ValIR = zero;
        } else if (r.ValIR < zero) {
            r.ValIR = zero;
        }
    }

    // 11-13: the reduction for lower incomes, measured on the gross income. A calculation without a
    // reduction type (-1: a non-resident, taxed at the flat rate) has none, also where a table of the
    // reduction serves every type.
    r.ValDed = D;
    const std::vector<TQRHF_TABELAS_TIRREDFAIXASMGR::Faixa> *reducao =
        p.prBaseSemDescontos > zero && p.prTipoCalcReducao >= 0
            ? SelectCalcReducaoIR(p.prCodIr, p.prTipoCalcReducao, p.prPagMesPost)
            : nullptr;
    if (reducao) {
        const auto &faixas = *reducao;
        r.ValIR = ArredondaJOV(r.ValIR, 2);
        size_t i = 0;
        while (i < faixas.size() && faixas[i].ValorAte < p.prBaseSemDescontos)
            ++i;
        r.BaseBrutaRedutor = p.prBaseSemDescontos;
        if (i < faixas.size()) {
            const auto &f = faixas[i];
            r.FaixaRedutor = f.ValorAte;
            r.IndiceRedutor = f.Indice;
            r.LimiteRedutor = f.LimiteDed;
            Currency produto = ir_detail::MulIndice2(p.prBaseSemDescontos, f.Indice);
            Currency limite = r.LimiteRedutor;
            if (p.prPagMesPost && p.prTotalProp > zero) {
                // The share's part of the ceiling is the ceiling it shows.
                limite = r.LimiteRedutor = MulDiv2(r.BaseIR, limite, p.prBaseAgrupada);
                produto = MulDiv2(r.BaseIR, produto, p.prBaseAgrupada);
            }
            Currency R = limite - produto;
            if (R < zero)
                R = zero;
            // What the reduction takes off: never more than the tax it reduces.
            if (R > r.ValIR)
                R = r.ValIR < zero ? zero : r.ValIR;
            r.DescontoRedutor = R;
            r.ValorIrAntesRedutor = p.prPagMesPost ? CortaJOV(r.ValIR, 2) : r.ValIR;
            r.ValIR = r.ValIR - R;
            if (p.prTotalProp.IsZero() && (r.ValIR < zero || abaixo_do_minimo(r.ValIR)))
                r.ValIR = zero;
        }
    }
    if (r.ValIR < zero)
        r.ValIR = zero;
    return r;
}

} // namespace folha
