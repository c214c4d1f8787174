#include "payroll/normal/uCalculo_FolhaNormal.h"

namespace folha {

bool TCalculo_FolhaNormal::SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &,
                                               TDateTime &, TDateTime &) {
    return false;
}

void TCalculo_FolhaNormal::CalculaMedias(TVerbasCalc *&prVerbas) { TCalculo::CalculaMedias(prVerbas); }

void TCalculo_FolhaNormal::Select_Verbas_Mes_Anterior(const std::string &, const std::string &, int) {}

Currency TCalculo_FolhaNormal::GetSalBaseDiaFolha_HoristaEsp(bool prVerificaReducao) {
    return TCalculo::GetSalBaseDiaFolha_HoristaEsp(prVerificaReducao);
}

} // namespace folha
