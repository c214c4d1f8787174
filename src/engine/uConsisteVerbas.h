#pragma once
// Checks of the pay-item configuration an employee is calculated with. A row that cannot be used
// (an item that is not in the register, a percentage outside 0-100, a dependant's share above the
// base it is taken from) becomes an inconsistency entry of the employee; the employee is calculated
// without that row, and the other employees are not affected.
#include "engine/uPensaoDependentes.h"
#include "platform/Currency.h"
#include "platform/ombrel/uRHTypes.h"

#include <string>
#include <vector>

namespace folha {

class TVerbasCalc;
class TInconsistencias_JOV;

namespace consistencia {

//! The level a configured item came from, as the inconsistency texts name it.
std::string NomeNivel(TOrVerba prOrigem);

//! Removes from the list every item whose code the register does not hold (a level row pointing to
//! a deleted or mistyped item), each with an error entry naming the employee, the item and the level.
//! Answers how many were removed. A list without a register is left alone.
int RetiraVerbasSemCadastro(TVerbasCalc &prVerbas, TInconsistencias_JOV *prInc, int prCodEmp, int prCodCol);

//! A percentage within 0 and 100.
bool PercentualValido(Currency prPerc);

//! The alimony rows of an item that can be used: a row whose percentage (or the item's total) is
//! outside 0-100 is left out with an error entry.
std::vector<pensao::TLinhaPensao> LinhasPensaoValidas(const std::vector<pensao::TLinhaPensao> &prLinhas, int prCodVer,
                                                      TInconsistencias_JOV *prInc, int prCodEmp, int prCodCol);

//! A dependant's share limited to the base it is a part of, with an error entry when it was above.
Currency LimitaParcela(Currency prParcela, Currency prBase, int prCodVer, int prCodDep, TInconsistencias_JOV *prInc,
                       int prCodEmp, int prCodCol);

} // namespace consistencia
} // namespace folha
