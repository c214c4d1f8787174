#pragma once
// The contract selection of a monthly provision: the ordinary filter (not terminated before the period)
// widened by the employees dismissed earlier whose provision of last month left a balance, so that the
// balance is written off. Shared by the 13th-salary and the vacation provisions.
#include "platform/StringUtils.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {

//! Runs prSeleciona (the kind's inherited selection, with the company and employee conditions) once with
//! the employee condition widened by prComSaldo (" or exists(...)" over the contract rows "C"), with
//! prCarregaTodos set meanwhile so that the selection does not add its own termination filter.
template <class F>
void SelecionaContratosComSaldo(bool &prCarregaTodos, const std::string &prCondEmpresa,
                                const std::string &prCondColaborador, TDateTime prDataIni,
                                const std::string &prComSaldo, F &&prSeleciona) {
    const std::string rescisao =
        "(R.BDDATARESCISAO is null or R.BDDATARESCISAO >= " + SqlLiteral(Variant(prDataIni)) + prComSaldo + ")";
    const std::string colaborador =
        Trim(prCondColaborador).empty() ? rescisao : "(" + prCondColaborador + ") and " + rescisao;
    prCarregaTodos = true;
    try {
        prSeleciona(prCondEmpresa, colaborador);
    } catch (...) {
        prCarregaTodos = false;
        throw;
    }
    prCarregaTodos = false;
}

//! The employee condition of a simulation of one employee's earlier month, as a range of one code: the
//! connection binds a range's codes as values (as it does a page's), so every employee's simulation runs
//! the statements prepared for the first, where "BDCODCOL = n" would have each prepared anew.
inline std::string CondicaoDoColaborador(int prCodCol) {
    const std::string codigo = std::to_string(prCodCol);
    return "BDCODCOL between " + codigo + " and " + codigo;
}

} // namespace folha
