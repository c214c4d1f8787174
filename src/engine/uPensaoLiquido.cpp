#include "engine/uPensaoLiquido.h"

#include "engine/uConsisteVerbas.h"

#include <algorithm>

namespace folha::pensao {

namespace {

//! num / den to the cent (both exact integers), half away from zero.
Currency Centavos(__int128 num, __int128 den) {
    if (den == 0)
        return {};
    if (den < 0)
        num = -num, den = -den;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    return Currency::FromRaw(int64_t(q) * 100);
}

} // namespace

TFaixaIR TTabelaIR::FaixaDe(Currency prBase) const {
    for (const TFaixaIR &f : Faixas)
        if (f.Limite == Currency() || prBase <= f.Limite)
            return f;
    return Faixas.empty() ? TFaixaIR{} : Faixas.back();
}

Currency TTabelaIR::Imposto(Currency prBase) const {
    const TFaixaIR f = FaixaDe(prBase);
    // base × rate / 100 − deduction, in ten-thousandths, to the cent
    const __int128 num = __int128(prBase.Raw()) * f.Aliquota.Raw() - __int128(f.Deducao.Raw()) * 1000000;
    return std::max(Centavos(num, __int128(1000000) * 100), Currency());
}

Currency ParcelaSobreLiquido(Currency prPerc, Currency prPercTotal, Currency prBase, Currency prAliquota,
                             Currency prDeducao) {
    // p (X (100 − r) + 100 d) / (10000 − P r), all amounts in ten-thousandths.
    const __int128 p = prPerc.Raw(), pt = prPercTotal.Raw(), x = prBase.Raw(), r = prAliquota.Raw(),
                   d = prDeducao.Raw();
    const __int128 num = p * (x * (1000000 - r) + 1000000 * d);
    const __int128 den = __int128(1000000000000LL) - pt * r;
    return Centavos(num, den * 100);
}

TPensaoLiquido PensaoSobreLiquido(Currency prBase, const TTabelaIR &prTabela, const std::vector<TLinhaPensao> &prLinhas,
                                  TMetodoPensao prMetodo, int prCodVer, TInconsistencias_JOV *prInc, int prCodEmp,
                                  int prCodCol) {
    TPensaoLiquido r;
    r.Metodo = prMetodo;
    const std::vector<TLinhaPensao> linhas =
        consistencia::LinhasPensaoValidas(prLinhas, prCodVer, prInc, prCodEmp, prCodCol);
    Currency percTotal;
    for (const TLinhaPensao &l : linhas)
        percTotal += l.Perc;

    // The bracket settles: assume the bracket of the base without alimony, then the one found with the
    // alimony deducted, until it stays (at most 11 tries per calculation, 22 passes in common).
    auto fixa = [&](auto calcula, int limite) {
        TFaixaIR faixa = prTabela.FaixaDe(prBase);
        Currency alimony;
        for (int n = 0; n < limite; ++n) {
            ++r.Passagens;
            alimony = calcula(faixa);
            const TFaixaIR achada = prTabela.FaixaDe(prBase - alimony);
            if (achada == faixa)
                break;
            faixa = achada;
        }
        r.Aliquota = faixa.Aliquota;
        return faixa;
    };
    auto parcela = [&](const TLinhaPensao &l, Currency valor) {
        r.Parcelas.push_back(
            {l.CodDep, l.Nome, l.Perc,
             consistencia::LimitaParcela(valor, prBase, prCodVer, l.CodDep, prInc, prCodEmp, prCodCol)});
    };

    switch (prMetodo) {
    case TMetodoPensao::mpTotal: {
        const TFaixaIR f = fixa(
            [&](const TFaixaIR &f) { return ParcelaSobreLiquido(percTotal, percTotal, prBase, f.Aliquota, f.Deducao); },
            11);
        const Currency total = ParcelaSobreLiquido(percTotal, percTotal, prBase, f.Aliquota, f.Deducao);
        std::vector<TLinhaPensao> comTotal = linhas;
        for (TLinhaPensao &l : comTotal)
            l.PercTotal = percTotal;
        const std::vector<Currency> partes = RateiaPorPercentual(total, comTotal);
        for (size_t i = 0; i < linhas.size(); ++i)
            parcela(linhas[i], partes[i]);
        break;
    }
    case TMetodoPensao::mpPorDep:
        for (const TLinhaPensao &l : linhas) {
            const TFaixaIR f = fixa(
                [&](const TFaixaIR &f) { return ParcelaSobreLiquido(l.Perc, l.Perc, prBase, f.Aliquota, f.Deducao); },
                11);
            parcela(l, ParcelaSobreLiquido(l.Perc, l.Perc, prBase, f.Aliquota, f.Deducao));
        }
        break;
    case TMetodoPensao::mpTaxaComum: {
        auto soma = [&](const TFaixaIR &f) {
            Currency s;
            for (const TLinhaPensao &l : linhas)
                s += ParcelaSobreLiquido(l.Perc, percTotal, prBase, f.Aliquota, f.Deducao);
            return s;
        };
        const TFaixaIR f = fixa(soma, 22);
        for (const TLinhaPensao &l : linhas)
            parcela(l, ParcelaSobreLiquido(l.Perc, percTotal, prBase, f.Aliquota, f.Deducao));
        break;
    }
    }
    for (const TParcelaPensao &p : r.Parcelas)
        r.Total += p.Valor;
    r.BaseIR = prBase - r.Total;
    r.IR = prTabela.Imposto(r.BaseIR);
    return r;
}

} // namespace folha::pensao
