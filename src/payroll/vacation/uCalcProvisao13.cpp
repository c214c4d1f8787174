// The worker's own lines: the month's twelfth, the complementary run, the balance and the initial
// balance, with the employer INSS routine the calculation shares.
#include "payroll/vacation/uCalcProvisao13.h"

#include "payroll/vacation/uCalcProvisao13Somas.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/ombrel/uRescisaoMGR.h"

#include <stdexcept>

namespace folha {

namespace ucalcprovisao13 {

const Currency Cem = Currency::FromUnits(100);

//! prValor ÷ prMeses at full precision, rounded or cut once to the cent; 0 for no months.
Currency DivideMeses(Currency prValor, int prMeses, RoundingMode prModo) {
    return MulDiv(prValor, Currency::FromUnits(1), Currency::FromUnits(prMeses), 2, prModo);
}

//! A line the calling order guarantees; its absence is a fault of the caller.
TLinhaProvisao13 &Exige(TLinhaProvisao13 *prLinha, const char *prNome, const char *prOperacao) {
    if (!prLinha)
        throw EInternalError(std::string("TCalcProvisao13.") + prOperacao + ": a linha " + prNome + " não foi criada");
    return *prLinha;
}

} // namespace ucalcprovisao13

using namespace ucalcprovisao13;

Currency &ValorProvisao13(TLinhaProvisao13 &prLinha, const std::string &prProperty) {
    if (prProperty == "DTSalario")
        return prLinha.FDTSalario;
    if (prProperty == "FGTS")
        return prLinha.FFGTS;
    if (prProperty == "INSS")
        return prLinha.FINSS;
    if (prProperty == "TERC_FPAS")
        return prLinha.FTERC_FPAS;
    if (prProperty == "CNAE_RAT")
        return prLinha.FCNAE_RAT;
    if (prProperty == "RATAPO")
        return prLinha.FRATAPO;
    if (prProperty == "PIS")
        return prLinha.FPIS;
    throw std::invalid_argument("Propriedade de linha de provisão desconhecida: " + prProperty);
}

Currency ValorProvisao13(const TLinhaProvisao13 *prLinha, const std::string &prProperty) {
    return prLinha ? ValorProvisao13(const_cast<TLinhaProvisao13 &>(*prLinha), prProperty) : Currency();
}

Currency CalculaINSS(Currency prBase, Currency prPerc, Currency prPercPBM) {
    Currency base = prBase;
    if (prPercPBM > Currency())
        base = MulDiv(prBase, Cem - prPercPBM, Cem, 4);
    // The value is kept as money first and only then cut: the cent is never rounded up.
    return CortaJOV(MulDiv(prPerc, base, Cem, 4), 2);
}

void TCalcProvisao13::AjustaPagoNaComplementar(bool prComplementar) {
    // A complementary month settles what it pays: the paid line takes the whole principal, so the
    // balance comes out zero.
    if (!prComplementar || !FL13Pago || !FL13Princ)
        return;
    for (const char *p : wArrayProperty)
        ValorProvisao13(*FL13Pago, p) = ValorProvisao13(*FL13Princ, p);
}

void TCalcProvisao13::pCalculo112Avos(int prM13Prop, int prM13PropInss, int prM13PropFGTS, int prM13PropPis) {
    const TLinhaProvisao13 &princ = Exige(FL13Princ, "principal", "pCalculo112Avos");
    TLinhaProvisao13 &avos = Exige(FL13112, "de 1/12 avos", "pCalculo112Avos");
    // The 13th salary is rounded; the charges are cut, so a twelfth never charges a cent the month has not
    // earned.
    avos.FDTSalario = DivideMeses(princ.FDTSalario, prM13Prop, RoundingMode::HalfAwayFromZero);
    avos.FFGTS = DivideMeses(princ.FFGTS, prM13PropFGTS, RoundingMode::TowardZero);
    avos.FINSS = DivideMeses(princ.FINSS, prM13PropInss, RoundingMode::TowardZero);
    avos.FTERC_FPAS = DivideMeses(princ.FTERC_FPAS, prM13PropInss, RoundingMode::TowardZero);
    avos.FCNAE_RAT = DivideMeses(princ.FCNAE_RAT, prM13PropInss, RoundingMode::TowardZero);
    avos.FRATAPO = DivideMeses(princ.FRATAPO, prM13PropInss, RoundingMode::TowardZero);
    avos.FPIS = DivideMeses(princ.FPIS, prM13PropPis, RoundingMode::TowardZero);
}

Currency TCalcProvisao13::fValorSaldo(const std::string &prProperty) {
    return ValorProvisao13(FL13Princ, prProperty) - ValorProvisao13(FL13Pago, prProperty);
}

void TCalcProvisao13::pCalculaSaldo() {
    Exige(FL13Princ, "principal", "pCalculaSaldo");
    Exige(FL13Pago, "de pagos", "pCalculaSaldo");
    TLinhaProvisao13 &saldo = Exige(FL13Saldo, "de saldo", "pCalculaSaldo");
    for (const char *p : wArrayProperty)
        ValorProvisao13(saldo, p) = fValorSaldo(p);

    // A terminated employee keeps no balance: from the termination's payroll month on, whatever is left
    // is written off through the payment adjustment, amount by amount.
    if (FDAORescisaoProv && FDAORescisaoProv->SearchCol(FCodEmp, FCodCol)) {
        TField ref_fn = FDAORescisaoProv->FN("bdREFFN");
        if (FReferencia >= (ref_fn.IsNull() ? 0 : ref_fn.AsInteger())) {
            TLinhaProvisao13 &acerto = Exige(FL13AcertoPagto, "de acerto de pagamento", "pCalculaSaldo");
            for (const char *p : wArrayProperty) {
                Currency &valor = ValorProvisao13(saldo, p);
                if (valor.IsZero())
                    continue;
                ValorProvisao13(acerto, p) += valor;
                valor = Currency();
            }
        }
    }
    pCalculaSaldoInicial();
}

Currency TCalcProvisao13::fValorSaldoInicial(const std::string &prProperty) {
    const Currency entradas = ValorProvisao13(FL13PagoMes, prProperty) + ValorProvisao13(FL13AcertoPagto, prProperty) +
                              ValorProvisao13(FL13AcPgTransf, prProperty) +
                              ValorProvisao13(FL13AcPgTransfEmp, prProperty);
    const Currency saidas = ValorProvisao13(FL13112, prProperty) + ValorProvisao13(FL13Acerto, prProperty) +
                            ValorProvisao13(FL13AcTransf, prProperty) + ValorProvisao13(FL13AcTransfEmp, prProperty);
    return ValorProvisao13(FL13Saldo, prProperty) + entradas - saidas;
}

void TCalcProvisao13::pCalculaSaldoInicial() {
    // Only an employee without stored provisions in the year (every employee in January) opens with an
    // initial balance: the balance taken back by the month's movements.
    const int ano = FAnoCalc > 0 ? FAnoCalc : FReferencia / 100;
    if (FDAO13Soma && ucalcprovisao13somas::TemLinhas(*FDAO13Soma, FCodEmp, FCodCol, ano))
        return;
    if (!FDadosProvisao13)
        throw EInternalError("TCalcProvisao13.pCalculaSaldoInicial: sem os dados da provisão do colaborador");
    FL13SaldoInicial = FDadosProvisao13->Add(TTipoProvisao13::tp13SaldoInicial);
    for (const char *p : wArrayProperty)
        ValorProvisao13(*FL13SaldoInicial, p) = fValorSaldoInicial(p);
}

} // namespace folha
