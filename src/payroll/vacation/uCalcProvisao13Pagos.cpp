// PLACEHOLDER until the paid amounts land: bodies do nothing.
#include "payroll/vacation/uCalcProvisao13.h"

namespace folha {

void TCalcProvisao13::pPagoRescisao(int &, TDateTime) {}
void TCalcProvisao13::pPagoMesAd13(bool, Currency, Currency &) {}
void TCalcProvisao13::pPagoMes13(bool, Currency, Currency &) {}
void TCalcProvisao13::pSomaInssPago(TLinhaProvisao13 *&, const std::string &, const std::string &) {}

} // namespace folha
