#include "payroll/normal/uCalculo_FolhaNormal.h"

namespace folha {

void TCalculo_FolhaNormal::MontaVerbas() { TCalculo::MontaVerbas(); }

void TCalculo_FolhaNormal::AdicionaVerbasPlanilha(int, int, TVerbasCalc *) {}

void TCalculo_FolhaNormal::SelectPlanilhas(const std::string &, const std::string &) {}

void TCalculo_FolhaNormal::AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) { TCalculo::AfterAddVerbasEspelho(prVerbas); }

void TCalculo_FolhaNormal::LimpaVerbasZeradas() {}

} // namespace folha
