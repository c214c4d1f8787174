#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "platform/Referencia.h"

namespace folha {

TDateTime TCalculo_FolhaNormal::GetDataPagamento() {
    FDataPgto = UltimoDiaMes(FReferencia);
    return FDataPgto;
}

TDateTime TCalculo_FolhaNormal::GetDataPrevisaoCalculo() {
    FDataPrevCalculo = UltimoDiaMes(FReferencia);
    return FDataPrevCalculo;
}

int TCalculo_FolhaNormal::GetRefIRRF() {
    const TDateTime d = GetDataPagamento();
    return d.Year() * 100 + d.Month();
}

int TCalculo_FolhaNormal::GetVerbaEstouroDesconto() { return 0; }
int TCalculo_FolhaNormal::GetVerbaInssNormal() { return 0; }
int TCalculo_FolhaNormal::GetVerbaIrNormal() { return 0; }
int TCalculo_FolhaNormal::GetVerbaSalarioFamilia() { return 0; }
int TCalculo_FolhaNormal::GetVerbaArredProv() { return 0; }
int TCalculo_FolhaNormal::GetVerbaArredDesc() { return 0; }
int TCalculo_FolhaNormal::GetVerbaEstouroProvento() { return 0; }

std::string TCalculo_FolhaNormal::GetCampoBaixaAutomatica() { return "BDFOLHANORMAL"; }

void TCalculo_FolhaNormal::GetSelectParcelamentos(const std::string &prEmp, const std::string &prCol,
                                                  std::string &prSQL, int prRef) {
    TCalculo::GetSelectParcelamentos(prEmp, prCol, prSQL, prRef);
}

} // namespace folha
