// The worker's adjustments: the accrual adjustment (what the principal moved beyond the month's twelfth,
// with the part due to new charge rates shown apart) and the payment adjustment (the provision held written
// off against what is paid), which also rebuilds the year's paid line.
#include "payroll/vacation/uCalcProvisao13.h"

#include "payroll/vacation/uCalcProvisao13Somas.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uTransColMGR.h"

#include <array>

namespace folha {

namespace ucalcprovisao13acertos {

using ucalcprovisao13somas::TCentroProvisao;

//! The seven stored amounts of the current row, in the order of wArrayProperty.
std::array<Currency, 7> ValoresGravados(TDAOFactory &prDados) {
    std::array<Currency, 7> v{};
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = ucalcprovisao13somas::ValorGravado(prDados, i);
    return v;
}

//! The month of a termination without calculation (the select names it REFRESCISAO).
int MesRescisaoSemCalculo(TRescisaoMGR &prDados) {
    TField f = prDados.FN(prDados.FindField("REFRESCISAO") >= 0 ? "REFRESCISAO" : "BDREFRESCISAO");
    return f.IsNull() ? 0 : f.AsInteger();
}

//! The cost centre of the searches by cost centre: the provision's own, which the calculation takes from the
//! employee's prepared-payroll row (plan and cost centre, stored as BDPLANOCC and BDORDEMCCP13).
TCentroProvisao CentroAtual(const TDadosProvisao13 *prDados) {
    TCentroProvisao c;
    if (prDados) {
        c.plano = prDados->FPlanoCC;
        c.ordem = prDados->FCodTPCC;
    }
    return c;
}

} // namespace ucalcprovisao13acertos

using namespace ucalcprovisao13acertos;

bool TCalcProvisao13::fPesquisaAcerto(bool prCC) {
    if (!FDAO13Soma)
        return false;
    const TCentroProvisao centro = CentroAtual(FDadosProvisao13);
    const int ano = FAnoCalc > 0 ? FAnoCalc : FReferencia / 100;
    // The stored principal; an employee whose last provision was zeroed has the zeroed row instead.
    for (TTipoProvisao13 tipo : {TTipoProvisao13::tp13Principal, TTipoProvisao13::tp13Zerado})
        if (ucalcprovisao13somas::PosicionaLinha(*FDAO13Soma, FCodEmp, FCodCol, ano, Ord(tipo),
                                                 prCC ? &centro : nullptr))
            return true;
    return false;
}

bool TCalcProvisao13::fPesquisaAcertoPagamento(bool prCC) {
    if (!FDAO13Soma)
        return false;
    const TCentroProvisao centro = CentroAtual(FDadosProvisao13);
    const int ano = FAnoCalc > 0 ? FAnoCalc : FReferencia / 100;
    return ucalcprovisao13somas::PosicionaLinha(*FDAO13Soma, FCodEmp, FCodCol, ano, Ord(TTipoProvisao13::tp13Saldo),
                                                prCC ? &centro : nullptr);
}

void TCalcProvisao13::pCalculoAcerto(bool prCC, bool prComplementar, TLinhaProvisao13 *prL13112AvosAnt,
                                     TLinhaProvisao13 *prL13AcertoPP) {
    if (prComplementar)
        return;
    const bool transferido = FDAOTransEntrada && FDAOTransEntrada->SearchDestino(FCodEmp, FCodCol);
    TLinhaProvisao13 *alvo = transferido ? FL13AcTransf : FL13Acerto;
    if (!alvo)
        return;

    // The part of the adjustment that the new charge rates add goes to the rate line; the target keeps the
    // adjustment at the old rate. prGravado is the stored amount.
    const auto CalculaAcertoTributacao = [&](const char *prProperty, bool prMudou, Currency prGravado) {
        if (!FL13AcertoTributacao)
            return;
        Currency &trib = ValorProvisao13(*FL13AcertoTributacao, prProperty);
        if (!prMudou) {
            trib = Currency();
            return;
        }
        Currency &valor = ValorProvisao13(*alvo, prProperty);
        const Currency w = trib - prGravado - ValorProvisao13(prL13112AvosAnt ? prL13112AvosAnt : FL13112, prProperty);
        trib = valor - w;
        valor = w;
    };

    const bool achou = fPesquisaAcerto(prCC);
    if (achou || alvo == FL13AcTransf) {
        for (size_t i = 0; i < wArrayProperty.size(); ++i) {
            const char *p = wArrayProperty[i];
            Currency valor = ValorProvisao13(FL13Princ, p);
            if (achou && fPesquisaAcerto(prCC))
                valor -= ucalcprovisao13somas::ValorGravado(*FDAO13Soma, i);
            ValorProvisao13(*alvo, p) = valor - ValorProvisao13(FL13112, p);
        }
        if (achou) {
            struct {
                const char *prop;
                size_t indice;
                bool mudou;
            } const taxas[] = {
                {"INSS", 2, FL13AcertoTributacao && FL13AcertoTributacao->FAcertoTributacaoINSS},
                {"TERC_FPAS", 3, FL13AcertoTributacao && FL13AcertoTributacao->FAcertoTributacaoTERC_FPAS},
                {"CNAE_RAT", 4, FL13AcertoTributacao && FL13AcertoTributacao->FAcertoTributacaoCNAE_RAT}};
            for (const auto &t : taxas) {
                fPesquisaAcerto(prCC);
                CalculaAcertoTributacao(t.prop, t.mudou, ucalcprovisao13somas::ValorGravado(*FDAO13Soma, t.indice));
            }
        }
    }
    // Without stored provisions nothing was accrued at the old rates: the rate line, which holds the
    // principal recomputed at those rates, has nothing to adjust, and would otherwise be posted whole.
    if (!achou && FL13AcertoTributacao)
        for (const char *p : {"INSS", "TERC_FPAS", "CNAE_RAT"})
            ValorProvisao13(*FL13AcertoTributacao, p) = Currency();

    if (prL13AcertoPP)
        for (const char *p : wArrayProperty)
            ValorProvisao13(*alvo, p) += ValorProvisao13(*prL13AcertoPP, p);
}

Currency TCalcProvisao13::fValorAcertoPagamento(const std::string &prProperty, Currency prValor, bool) {
    const bool pago = !(ValorProvisao13(FL13PagoMes, prProperty) + ValorProvisao13(FL13Pago, prProperty)).IsZero();
    if (!((FCalcAcertoPagamento && pago) || FCalcAcPgtoSemCalcResc))
        return Currency();
    return ValorProvisao13(FL13112, prProperty) + ValorProvisao13(FL13AcTransf, prProperty) +
           ValorProvisao13(FL13Acerto, prProperty) + ValorProvisao13(FL13AcertoTributacao, prProperty) -
           ValorProvisao13(FL13PagoMes, prProperty) + prValor;
}

void TCalcProvisao13::pCalculoAcertoPagamento(bool prCC, bool prComplementar) {
    // V: what the provision held of each amount before the month.
    std::array<Currency, 7> v{};
    if (fPesquisaAcertoPagamento(prCC))
        v = ValoresGravados(*FDAO13Soma);
    else if (FDAORescisaoSemCalc && FDAORescisaoSemCalc->SearchCol(FCodEmp, FCodCol) &&
             MesRescisaoSemCalculo(*FDAORescisaoSemCalc) == FReferencia)
        // A termination not calculated yet: the provision accrued up to last month is written off.
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = ValorProvisao13(FL13Princ, wArrayProperty[i]) - ValorProvisao13(FL13112, wArrayProperty[i]);

    TLinhaProvisao13 *adiant = FL13PagoAd13;
    const auto DTSalario = [](const TLinhaProvisao13 *l) { return ValorProvisao13(l, "DTSalario"); };

    if (!FDtTrans.IsNull() && FDtTrans.Referencia() == FReferencia) {
        // Transferred out in the month: the provision goes with the employee.
        if (FL13AcPgTransf)
            for (size_t i = 0; i < v.size(); ++i)
                ValorProvisao13(*FL13AcPgTransf, wArrayProperty[i]) =
                    fValorAcertoPagamento(wArrayProperty[i], v[i], false);
        // An advance that is all that was paid goes with the transfer too.
        if (adiant && FL13Pago && adiant->FDTSalario == FL13Pago->FDTSalario && adiant->FDTSalario > Currency()) {
            const Currency valor = adiant->FDTSalario;
            if (FL13AcertoPagto)
                FL13AcertoPagto->FDTSalario += valor;
            if (FL13PagoMes && FL13PagoMes->FDTSalario == valor)
                FL13PagoMes->FDTSalario -= valor;
            FL13Pago->FDTSalario -= valor;
        }
    } else {
        // Arrived by transfer with the advance paid by the former contract.
        const bool chegou = FDtTrans.IsNull() && FDAOTransEntrada && FDAOTransEntrada->SearchDestino(FCodEmp, FCodCol);
        const bool adiant_transferido = chegou && adiant && adiant->FTransferido == 1;
        if (adiant_transferido && DTSalario(adiant) == DTSalario(FL13Pago) && FL13PagoMes &&
            FL13PagoMes->FDTSalario > Currency()) {
            v[0] -= adiant->FDTSalario;
            v[1] -= adiant->FFGTS;
        }
        if (FL13AcertoPagto)
            for (size_t i = 0; i < v.size(); ++i)
                ValorProvisao13(*FL13AcertoPagto, wArrayProperty[i]) =
                    fValorAcertoPagamento(wArrayProperty[i], v[i], false);
        if (adiant_transferido) {
            if (FL13AcertoPagto && FL13AcertoPagto->FDTSalario > Currency()) {
                FL13AcertoPagto->FDTSalario -= adiant->FDTSalario;
                FL13AcertoPagto->FFGTS -= adiant->FFGTS;
            }
            if (FL13PagoMes)
                FL13PagoMes->FDTSalario += adiant->FDTSalario;
            if (FL13AcPgTransf)
                FL13AcPgTransf->FFGTS = adiant->FFGTS;
        }
    }

    if (prComplementar || !FL13Pago)
        return;
    // The year's paid line: what earlier months stored as paid, and the month's payments and adjustments.
    const bool tem_pago = FDAO13Pago && !FDAO13Pago->IsEmpty() &&
                          FDAO13Pago->SearchKey("BDCODEMP;BDCODCOL", {Variant(FCodEmp), Variant(FCodCol)});
    for (size_t i = 0; i < wArrayProperty.size(); ++i) {
        const char *p = wArrayProperty[i];
        const Currency gravado = tem_pago ? ucalcprovisao13somas::ValorGravado(*FDAO13Pago, i) : Currency();
        ValorProvisao13(*FL13Pago, p) = gravado + ValorProvisao13(FL13PagoMes, p) +
                                        ValorProvisao13(FL13AcertoPagto, p) + ValorProvisao13(FL13AcPgTransf, p) +
                                        ValorProvisao13(FL13AcPgTransfEmp, p);
    }
}

bool TCalcProvisao13::GetIsIsentoFap(int prCodEmp, int prCodGPSSimples) {
    return TEncargosProvisao13::GetIsIsentoFap(prCodEmp, prCodGPSSimples);
}

} // namespace folha
