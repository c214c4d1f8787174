// The vacation-provision line calculator: accrual, adjustment, revaluation of paid amounts, balance.
#include "payroll/vacation/uCalcProvisaoFer.h"

#include "foundation/uCalcPeriodos.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"
#include "platform/Exceptions.h"

#include <memory>
#include <strings.h>

namespace folha {

namespace uCalcProvisaoFer {
//! a ÷ d × m straight to cents by the mode (0 when d is 0): the quotient is not rounded on the way.
Currency Proporcao(Currency a, Currency d, Currency m, RoundingMode mode) { return MulDiv(a, m, d, 2, mode); }
} // namespace uCalcProvisaoFer

using namespace uCalcProvisaoFer;
using enum TTipoProvisaoFerias;

// Looks the amount up by name without regard to case and returns a reference into the line, so
// callers can assign, add or subtract in place; the reference lasts no longer than the line. An
// unknown name throws instead of yielding a default.
Currency &ValorProvisaoFerias(TLinhaProvisaoFerias &prLinha, const std::string &prProperty) {
    const char *p = prProperty.c_str();
    if (strcasecmp(p, "FERIAS") == 0)
        return prLinha.FFerias;
    if (strcasecmp(p, "UmTerco") == 0)
        return prLinha.FUmTerco;
    if (strcasecmp(p, "FGTS") == 0)
        return prLinha.FFGTS;
    if (strcasecmp(p, "INSS") == 0)
        return prLinha.FINSS;
    if (strcasecmp(p, "TERC_FPAS") == 0)
        return prLinha.FTERC_FPAS;
    if (strcasecmp(p, "CNAE_RAT") == 0)
        return prLinha.FCNAE_RAT;
    if (strcasecmp(p, "RATAPO") == 0)
        return prLinha.FRATAPO;
    if (strcasecmp(p, "PIS") == 0)
        return prLinha.FPIS;
    throw EInternalError("Valor de provisão de férias desconhecido: " + prProperty);
}

// Read-only form taking a pointer: a null line reads as zero, which lets the formulas below
// subtract optional lines without testing them. The null test comes before the name lookup, so an
// unknown name throws here only when there is a line.
Currency ValorProvisaoFerias(const TLinhaProvisaoFerias *prLinha, const std::string &prProperty) {
    if (!prLinha)
        return {};
    return ValorProvisaoFerias(const_cast<TLinhaProvisaoFerias &>(*prLinha), prProperty);
}

// Splits the value into a taxed and a relieved base and charges each at its own rate. With
// 1000.00, 20% and a 40% relief, the bases are 600.00 and 400.00; at a 10% second rate the result
// is 120.00 + 40.00 = 160.00. With no relief the second base is zero, so prPercReoneracao has no
// effect.
Currency CalculaINSS(Currency prValor, Currency prPercFun, Currency prPercPBM, Currency prPercReoneracao) {
    // O: the taxed base (kept to four decimals, as a Currency); D: the relieved base.
    Currency o = prValor;
    if (prPercPBM > Currency())
        o = MulDiv(prValor, Cem() - prPercPBM, Cem(), 4);
    const Currency d = prValor - o;
    const Currency t1 = Percentual(o, prPercFun);
    const Currency t2 = prPercReoneracao > Currency() ? Percentual(d, prPercReoneracao) : Currency();
    return CortaJOV(t1 + t2, 2);
}

// Derives the month's accrual from the principal as value ÷ D × M, so FLFerPrinc must already be
// filled, and both lines must exist. For a principal of 3000.00, 30 days to date and 2.5 gained,
// the vacation is 250.00; a third of 1000.00 gives 83.33. FGTS at 8% is then taken on 333.33:
// 26.6664, cut to 26.66.
void TCalcProvisaoFer::pCalcula112Avos(bool prZerar112Avos, Currency prDiasTotal, Currency prDiasDireito,
                                       Currency prPercFGTS) {
    // D: the period's days to its end; M: the days gained this month.
    const Currency d = prDiasTotal;
    const Currency m = prDiasDireito;
    TLinhaProvisaoFerias &l = *FLFer112;
    const TLinhaProvisaoFerias &p = *FLFerPrinc;
    l.FFerias = Proporcao(p.FFerias, d, m, RoundingMode::HalfAwayFromZero);
    l.FUmTerco = Proporcao(p.FUmTerco, d, m, RoundingMode::HalfAwayFromZero);
    // The FGTS of the accrual is that of its own rounded vacation and third, not a share of the principal's.
    l.FFGTS = MulDiv(l.FFerias + l.FUmTerco, prPercFGTS, Cem(), 2, RoundingMode::TowardZero);
    // The charges are cut, not rounded: 100.15 ÷ 30 × 2.5 is 8.3458 and gives 8.34, where the mode
    // used for vacation and third would give 8.35.
    l.FINSS = Proporcao(p.FINSS, d, m, RoundingMode::TowardZero);
    l.FTERC_FPAS = Proporcao(p.FTERC_FPAS, d, m, RoundingMode::TowardZero);
    l.FCNAE_RAT = Proporcao(p.FCNAE_RAT, d, m, RoundingMode::TowardZero);
    l.FRATAPO = Proporcao(p.FRATAPO, d, m, RoundingMode::TowardZero);
    l.FPIS = Proporcao(p.FPIS, d, m, RoundingMode::TowardZero);
    // Clearing comes last so that it also wipes the FGTS computed from the rounded amounts; a lost
    // period accrues nothing in the month.
    if ((FPeriodoAquisitivo && FPeriodoAquisitivo->FPerdeuPeriodoMes) || prZerar112Avos)
        for (const char *nome : wArrayProperty)
            ValorProvisaoFerias(l, nome) = Currency();
}

// Looks for the stored principal row of this acquisition period and, failing that, for the zeroed
// row. On success the cursor stays on the row found, and pCalculaAcerto reads its amounts from
// there, so nothing may move the data set in between.
bool TCalcProvisaoFer::fPesquisaSoma() {
    if (!FDAOFeriasSoma || !FDadosProvisao)
        return false;
    const Variant ini(FDadosProvisao->GetIniPerAquis());
    const std::string chave = "BDCODEMP;BDCODCOL;BDINIPERAQUISPFER;BDLINHAPFER";
    return FDAOFeriasSoma->SearchKey(chave, {Variant(FCodEmp), Variant(FCodCol), ini, Variant(Ord(tpFerPrincipal))}) ||
           FDAOFeriasSoma->SearchKey(chave, {Variant(FCodEmp), Variant(FCodCol), ini, Variant(Ord(tpFerZerado))});
}

namespace uCalcProvisaoFer {
//! The eight accumulated amounts of the current row of a stored-provision data set, in table order.
std::array<Currency, 8> ValoresGravados(TProvisaoFeriasMGR &prDados) {
    // The order is a contract: AtribuiValores and pCalculaAcerto pair these positions with
    // wArrayProperty, and pCalculaAcerto takes INSS, TERC_FPAS and CNAE_RAT from positions 3, 4
    // and 5.
    return {Currency::FromDouble(prDados.GetFERIASPFER()),   Currency::FromDouble(prDados.GetUMTERCOPFER()),
            Currency::FromDouble(prDados.GetFGTSPFER()),     Currency::FromDouble(prDados.GetINSSPFER()),
            Currency::FromDouble(prDados.GetTERCFPASPFER()), Currency::FromDouble(prDados.GetCNAERATPFER()),
            Currency::FromDouble(prDados.GetRATAPOPFER()),   Currency::FromDouble(prDados.GetPISPFER())};
}
// Passing {} as the values zeroes the line, which is how the methods below clear one.
void AtribuiValores(TLinhaProvisaoFerias &prLinha, const std::array<Currency, 8> &prValores) {
    for (size_t i = 0; i < wArrayProperty.size(); ++i)
        ValorProvisaoFerias(prLinha, wArrayProperty[i]) = prValores[i];
}
// A null source is read as zeros, so the destination is cleared rather than left as it was.
void CopiaValores(TLinhaProvisaoFerias &prDestino, const TLinhaProvisaoFerias *prOrigem) {
    for (const char *nome : wArrayProperty)
        ValorProvisaoFerias(prDestino, nome) = ValorProvisaoFerias(prOrigem, nome);
}
} // namespace uCalcProvisaoFer

// The adjustment is what the principal holds beyond the stored accumulation and this month's
// accrual: 1000.00 − 750.00 − 83.33 = 166.67. It needs FLFerPrinc and FLFer112 computed
// beforehand. A transferred employee's result goes to FLFerAcTransf instead of FLFerAcerto, even
// when no stored row exists; the accumulation then counts as zero.
void TCalcProvisaoFer::pCalculaAcerto(TLinhaProvisaoFerias *prLFer112AvosAnt, TLinhaProvisaoFerias *prLFerDobroMes) {
    const bool transferido = FDAOTransEntrada && FDAOTransEntrada->SearchDestino(FCodEmp, FCodCol);
    TLinhaProvisaoFerias *a = transferido ? FLFerAcTransf : FLFerAcerto;
    if (!a)
        return;
    const bool achou = fPesquisaSoma();
    if (achou || transferido) {
        CopiaValores(*a, FLFerPrinc);
        std::array<Currency, 8> acumulado{};
        if (achou)
            acumulado = ValoresGravados(*FDAOFeriasSoma);
        for (size_t i = 0; i < wArrayProperty.size(); ++i) {
            Currency &v = ValorProvisaoFerias(*a, wArrayProperty[i]);
            v -= acumulado[i];
            v -= ValorProvisaoFerias(FLFer112, wArrayProperty[i]);
        }
        // The split by rates compares against the accumulated charge, so it is done only when a
        // stored row was found, and after the full adjustment is in place, because it divides that
        // figure.
        if (achou) {
            CalculaAcertoTributacao(*a, prLFer112AvosAnt, "INSS", acumulado[3]);
            CalculaAcertoTributacao(*a, prLFer112AvosAnt, "TERC_FPAS", acumulado[4]);
            CalculaAcertoTributacao(*a, prLFer112AvosAnt, "CNAE_RAT", acumulado[5]);
        }
    } else if (FReferencia == FRefPrimeiraProvisao && prLFerDobroMes) {
        CopiaValores(*a, prLFerDobroMes);
    }
}

// Divides one charge's adjustment between prA and FLFerAcertoDesoneracao. On entry the latter
// holds the principal at last month's rates; on exit it holds the part due to the change of rates.
// When the charge is not flagged, that part is zeroed and prA keeps the whole adjustment.
void TCalcProvisaoFer::CalculaAcertoTributacao(TLinhaProvisaoFerias &prA, TLinhaProvisaoFerias *prLFer112AvosAnt,
                                               const std::string &prProperty, Currency prValor) {
    TLinhaProvisaoFerias *t = FLFerAcertoDesoneracao;
    if (!t)
        return;
    const bool marcado = prProperty == "INSS"        ? t->FAcertoTributacaoINSS
                         : prProperty == "TERC_FPAS" ? t->FAcertoTributacaoTERC_FPAS
                                                     : t->FAcertoTributacaoCNAE_RAT;
    Currency &tp = ValorProvisaoFerias(*t, prProperty);
    if (!marcado) {
        tp = Currency();
        return;
    }
    // S: what last month's rates explain: the principal at those rates, less what was accumulated, less
    // the month's accrual at those rates. The rest of the adjustment is the change of rates.
    const Currency s = tp - prValor - ValorProvisaoFerias(prLFer112AvosAnt ? prLFer112AvosAnt : FLFer112, prProperty);
    Currency &ap = ValorProvisaoFerias(prA, prProperty);
    // The two parts still add up to the original adjustment. With 220.00 at the old rates, 180.00
    // accumulated and 20.00 accrued, S is 20.00; an adjustment of 50.00 becomes 30.00 here and
    // 20.00 in prA. AP must be read before it is overwritten.
    tp = ap - s;
    ap = s;
}

bool TCalcProvisaoFer::TemRescisao(TRescisaoMGR *prDados) { return prDados && prDados->SearchCol(FCodEmp, FCodCol); }

// Revalues the paid amounts at the current principal and records the difference in
// FLFerAcertoPagto. It assigns that line rather than adding to it, so it has to run before
// pCalculaSaldo, which adds the closing balance there and also needs the revalued FLFerPago.
void TCalcProvisaoFer::pCalculaPagoNovoSalario() {
    // B (FLFerBaixaRealizada): written off already; N (LFerPagoNovoSal): the paid amounts at the current
    // pay; Q (FLFerPagoMesAntProv): what the paid amounts stood for.
    auto FLFerBaixaRealizada = std::make_unique<TLinhaProvisaoFerias>(tpFerPago);
    auto n = std::make_unique<TLinhaProvisaoFerias>(tpFerPago);
    auto FLFerPagoMesAntProv = std::make_unique<TLinhaProvisaoFerias>(tpFerPago);
    TLinhaProvisaoFerias *b = FLFerBaixaRealizada.get(), *q = FLFerPagoMesAntProv.get();
    FLFerPagoNovoSal = n.get();
    // FLFerPagoNovoSal points at a local object, so the guard resets it on every exit, including
    // an exception from an unknown name. Being declared after N, it is destroyed first, and the
    // field never outlives the line.
    struct Limpa {
        TLinhaProvisaoFerias *&campo;
        ~Limpa() { campo = nullptr; }
    } limpa{FLFerPagoNovoSal};

    const Variant ini(FDadosProvisao ? Variant(FDadosProvisao->GetIniPerAquis()) : Variant());
    const std::string chave = "BDCODEMP;BDCODCOL;BDINIPERAQUISPFER;BDLINHAPFER";
    // A missing data set counts as not found. A hit leaves the cursor on the row that the
    // following ValoresGravados reads.
    auto busca = [&](TProvisaoFeriasMGR *dados, TTipoProvisaoFerias tipo) {
        return dados && dados->SearchKey(chave, {Variant(FCodEmp), Variant(FCodCol), ini, Variant(Ord(tipo))});
    };
    if (busca(FDaoPagoMesProvisao, tpFerPagoMes) || busca(FDaoPagoMesProvisao, tpFerAcertoPagto))
        AtribuiValores(*q, ValoresGravados(*FDaoPagoMesProvisao));
    // With 1000.00 paid in all, 300.00 in the month, 100.00 before the first provision and 200.00
    // in Q, B is 400.00. Adding it to FLFerPagoMes below gives 700.00, the total less the last
    // two.
    for (const char *nome : wArrayProperty)
        ValorProvisaoFerias(*b, nome) = ValorProvisaoFerias(FLFerPago, nome) - ValorProvisaoFerias(FLFerPagoMes, nome) -
                                        ValorProvisaoFerias(FLFerPagoAntesPrimeiraProvisao, nome) -
                                        ValorProvisaoFerias(q, nome);
    // Q is reused below for another figure, so it starts again from zero.
    AtribuiValores(*q, {});
    if (FLFerPagoMes)
        for (const char *nome : wArrayProperty)
            ValorProvisaoFerias(*FLFerPagoMes, nome) += ValorProvisaoFerias(b, nome);

    // W: the paid days; a terminated employee's whole entitlement counts as paid.
    Currency w = FDiasPago;
    const bool rescisao = TemRescisao(FDAORescisao);
    if (rescisao || (FDAORescisao && FDAORescisao->Eof() && FAnoMesAtual > 0)) {
        // With W equal to the balance days the proportion below is 1 and N equals the principal; a
        // proportional period replaces W with its own entitlement days.
        w = FDiasSaldo;
        if (FPeriodoAquisitivo && FPeriodoAquisitivo->FTipoFerias == TTipoFerias::tfProporcionais)
            w = FPeriodoAquisitivo->FPerdeuPeriodoMes ? FPeriodoAquisitivo->FDiasDireitoFerPeriodoMesAntSP
                                                      : FPeriodoAquisitivo->FDiasDireitoFerPeriodoSP;
    }
    // A principal of 3000.00 over 30 balance days with 10 paid gives 1000.00; zero balance days
    // give zero. wArrayArredonda selects the rounding by the same index as the name.
    for (size_t i = 0; i < wArrayProperty.size(); ++i)
        ValorProvisaoFerias(*n, wArrayProperty[i]) =
            Proporcao(ValorProvisaoFerias(FLFerPrinc, wArrayProperty[i]), FDiasSaldo, w,
                      wArrayArredonda[i] ? RoundingMode::HalfAwayFromZero : RoundingMode::TowardZero);

    // Replaces Q with the stored row plus FLFerPagoMes, which by now includes B. When the row is
    // missing Q is left untouched, and the caller's branch decides what that means.
    auto somaComPagoMes = [&](TTipoProvisaoFerias tipo) {
        if (!busca(FDAOFeriasSoma, tipo))
            return false;
        AtribuiValores(*q, ValoresGravados(*FDAOFeriasSoma));
        for (const char *nome : wArrayProperty)
            ValorProvisaoFerias(*q, nome) += ValorProvisaoFerias(FLFerPagoMes, nome);
        return true;
    };
    // In the first branch a missing row leaves Q at zero, so the whole of N becomes adjustment; in
    // the second, Q falls back to a copy of FLFerPago, taken before the loop below overwrites that
    // line.
    if (FAnoMesAtual > 0 && !rescisao)
        somaComPagoMes(tpFerAcertoPagto);
    else if (!somaComPagoMes(tpFerPago))
        CopiaValores(*q, FLFerPago);

    for (const char *nome : wArrayProperty) {
        const Currency novo = ValorProvisaoFerias(n.get(), nome);
        if (FLFerAcertoPagto)
            ValorProvisaoFerias(*FLFerAcertoPagto, nome) = novo - ValorProvisaoFerias(q, nome);
        if (FLFerPago)
            ValorProvisaoFerias(*FLFerPago, nome) = novo;
    }
}

// Balance is principal less paid. A closing period moves it into FLFerAcertoPagto, a lost period
// takes it out of FLFerAcerto, and otherwise it stays. Both adjustment lines must therefore be
// computed first.
void TCalcProvisaoFer::pCalculaSaldo() {
    TLinhaProvisaoFerias &saldo = *FLFerSaldo;
    for (const char *nome : wArrayProperty)
        ValorProvisaoFerias(saldo, nome) = ValorProvisaoFerias(FLFerPrinc, nome) - ValorProvisaoFerias(FLFerPago, nome);
    const TPerAqui *per = FPeriodoAquisitivo;
    const bool encerra =
        (per && per->FCalculaAcPgto) || TemRescisao(FDAORescisao) || TemRescisao(FDAORescisaoSemCalc);
    if (encerra) {
        // The balance is moved before it is zeroed: an adjustment of 50.00 and a balance of 200.00
        // become 250.00 and zero.
        if (FLFerAcertoPagto)
            for (const char *nome : wArrayProperty)
                ValorProvisaoFerias(*FLFerAcertoPagto, nome) += ValorProvisaoFerias(saldo, nome);
        AtribuiValores(saldo, {});
        // This follows the transfer above on purpose of order: clearing FLFerAcertoPagto also
        // discards the balance just added to it, leaving the month's paid amounts as the
        // adjustment.
        if (per && per->FPerdeuDiasRestantesPorFalta) {
            if (FLFerAcerto)
                CopiaValores(*FLFerAcerto, FLFerPagoMes);
            if (FLFerAcertoPagto)
                AtribuiValores(*FLFerAcertoPagto, {});
        }
    } else if (per && per->FPerdeuPeriodoMes) {
        // Subtracting before clearing keeps the reversal in the adjustment: 100.00 with a balance
        // of 500.00 becomes −400.00, and the balance ends at zero.
        if (FLFerAcerto)
            for (const char *nome : wArrayProperty)
                ValorProvisaoFerias(*FLFerAcerto, nome) -= ValorProvisaoFerias(saldo, nome);
        AtribuiValores(saldo, {});
    }
}

// Delegates to the 13th-provision rule, so both provisions give the same answer for a company and
// code.
bool TCalcProvisaoFer::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    return TEncargosProvisao13::GetIsIsentoFap(prCodEmp, prCodGPSSimples);
}

} // namespace folha
