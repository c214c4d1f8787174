// PLACEHOLDER until the worker's balances land: bodies do nothing.
#include "payroll/vacation/uCalcProvisao13.h"

#include <stdexcept>

namespace folha {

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

Currency CalculaINSS(Currency, Currency, Currency) { return Currency(); }
void TCalcProvisao13::AjustaPagoNaComplementar(bool) {}
void TCalcProvisao13::pCalculo112Avos(int, int, int, int) {}
void TCalcProvisao13::pCalculaSaldo() {}
void TCalcProvisao13::pCalculaSaldoInicial() {}
Currency TCalcProvisao13::fValorSaldo(const std::string &) { return Currency(); }
Currency TCalcProvisao13::fValorSaldoInicial(const std::string &) { return Currency(); }

} // namespace folha
