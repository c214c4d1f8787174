#pragma once
// The amount of the employer union-dues guide (GRCS) of a company and competence, as the tax centre's guide
// manager computes it in its compute-only mode: for each union-dues tax of the company (or the one asked for),
// the company's capital times the rate of its bracket plus the bracket's fixed part (CLT art. 580, III).
#include "platform/Currency.h"

#include <vector>

namespace folha {

struct TGuiaGRCSApurada {
    int empresa = 0, imposto = 0;
    Currency valor;
};

//! The GRCS guides of the company for the competence YYYYMM; prCodImp 0: every union-dues tax the company
//! has in force (collection document 13). None when the company has no such tax or no bracket holds it.
std::vector<TGuiaGRCSApurada> ApuraGRCSPatronal(int prCodEmp, int prCodImp, int prCompetencia);

} // namespace folha
