// `folha lancamento`: the launch plans of the payrolls paid on a date of their own. One command serves
// both plans; its --folha says whose plan the launch is written to.
#pragma once

#include "Command.h"

#include <memory>
#include <string>

namespace folha::app {

//! The options of `folha lancamento`, those of every plan; each plan reads the ones it has.
struct ArgsLancamento {
    std::string folha, tipo, empresa, colaborador, verba, data, referencia, valor;
    bool congelaReferencia = false, congelaValor = false, zerar = false, consulta = false, excluir = false, sim = false,
         json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! The one-off payroll's plan (`--folha avulsa`).
int LancamentoAvulsa(const ArgsLancamento &a);
//! The salary advance's plan (`--folha adiantamento-salarial`).
int LancamentoAdiantamento(const ArgsLancamento &a);

} // namespace folha::app
