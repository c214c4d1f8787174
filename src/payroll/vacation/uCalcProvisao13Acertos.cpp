// PLACEHOLDER until the adjustments land: bodies do nothing.
#include "payroll/vacation/uCalcProvisao13.h"

namespace folha {

void TCalcProvisao13::pCalculoAcerto(bool, bool, TLinhaProvisao13 *, TLinhaProvisao13 *) {}
void TCalcProvisao13::pCalculoAcertoPagamento(bool, bool) {}
bool TCalcProvisao13::fPesquisaAcerto(bool) { return false; }
bool TCalcProvisao13::fPesquisaAcertoPagamento(bool) { return false; }
Currency TCalcProvisao13::fValorAcertoPagamento(const std::string &, Currency, bool) { return Currency(); }
bool TCalcProvisao13::GetIsIsentoFap(int, int) { return false; }

} // namespace folha
