#pragma once
// The registers a command names by code: the companies (TEMPRESAS) and their employment contracts
// (QRH_EMP_TCOLCON). The commands check what they are given against these before calculating.
#include <string>
#include <vector>

namespace folha {

struct TEmpresaCadastrada {
    int codigo = 0;
    std::string nome;
};

//! Every company of the database, in code order.
std::vector<TEmpresaCadastrada> EmpresasCadastradas();
bool EmpresaExiste(int prEmp);
//! The company is closed (BDSITEMP "TRUE" in its newest data).
bool EmpresaInativa(int prEmp);
//! The company the database names as the one to take when none is asked (QRH_EMPRESA_PADRAO); 0 for none.
int EmpresaPadrao();
//! The contracts of the company, in code order.
std::vector<int> ContratosDaEmpresa(int prEmp);
//! Whether the contract exists in the company, or in any company when prEmp is 0.
bool ContratoExiste(int prCol, int prEmp);

} // namespace folha
