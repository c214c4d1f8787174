#pragma once
// Which employees of a month a report or an export takes, by their situation in that month.

namespace folha {

//! Which employees of the month a report takes.
enum class TSituacaoFuncionario {
    sfTodos,    //!< every employee
    sfAtivos,   //!< not dismissed before the month
    sfDemitidos //!< dismissed within the month
};

} // namespace folha
