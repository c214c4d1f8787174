#pragma once
// The common options of the employee reports (net-pay listing, averages, one-third vacation): the
// company, the employees and the JSON switch of the report screens' standard top part, one parser for
// every report command.
#include "Command.h"

#include <memory>
#include <string>
#include <vector>

namespace folha::app {

//! The company and employees asked for, checked.
struct FiltroColaborador {
    int empresa = 0;                //!< 0: the only company of the database
    std::vector<int> colaboradores; //!< empty: every employee
    bool json = false;

    //! "BDCODEMP = N" of the company (after ConfereNoBanco), for the reports' conditions.
    std::string CondEmpresa() const;
    //! "BDCODCOL ..." of the employees, "" for every employee.
    std::string CondColaboradores() const;
    //! Resolves the company (0: the only one) and refuses a company or employee that is not on record
    //! (EDadosInvalidos); the database must be open.
    void ConfereNoBanco();
};

//! Declares --empresa, --colaborador N[,M], --json and --banco on a report command.
class OpcoesRelatorioColaborador {
public:
    explicit OpcoesRelatorioColaborador(CLI::App &command);
    //! The options checked (before any database is opened).
    FiltroColaborador Valida() const;
    //! The database to open.
    std::string Caminho() const;

private:
    std::string empresa_, colaborador_;
    bool json_ = false;
    std::unique_ptr<OpcaoBanco> banco_;
};

} // namespace folha::app
