#pragma once
// The salary advance as the commands see it: the kind of the registry ("adiantamento-salarial"), read
// and deleted for a month (every advance date of it, or one), calculated for one advance date.
#include "payroll/uTiposDeFolha.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <string>
#include <vector>

namespace folha {

//! The salary advances of a month: every date (read, deleted, posted again; calculates nothing).
const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial();
//! The advances paid on the date (YYYYMMDD): calculated, stored, read and deleted.
const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial(int prPagamento);

//! Groups of employees whose advances a deletion also takes; without them it takes only the advances of
//! those neither terminated by the advance date, nor away the whole month, nor on vacation in it.
enum TGrupoExclusaoAdSal : int {
    geaDemitidos = 1, //!< terminated (dismissed or transferred) by the month's last day
    geaAfastados = 2, //!< away on the month's last day
    geaFerias = 4,    //!< with a vacation in the month
};
//! The advances of the date (YYYYMMDD; 0: every date of the month) deleted with these groups (a sum of
//! TGrupoExclusaoAdSal).
const TTipoDeFolha &TipoDeFolhaAdiantamentoSalarial(int prPagamento, int prGrupos);

//! One worker-credit instalment an advance of the month discounted.
struct TCreditoTrabalhadorAdto {
    TDateTime data;
    int colaborador = 0, verba = 0;
    std::string nome, cpf, descricao;
    Currency valor;
};
//! The worker-credit instalments the month's advances discounted (of these employees; all when empty), by
//! employee and date.
std::vector<TCreditoTrabalhadorAdto> CreditoTrabalhadorDosAdiantamentos(int prEmp, const std::vector<int> &prCols,
                                                                        int prRef);

} // namespace folha
