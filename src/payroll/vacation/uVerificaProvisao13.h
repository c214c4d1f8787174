#pragma once
// The balance checks of the 13th-salary provision: the stored balances of consecutive months must carry
// over (last month's balance, plus the month's twelfth and adjustments, less what was paid, is this
// month's balance). Both checks only read and report: their findings join the run's inconsistency list.
// `VerificaDiferencas2` runs for the employee the provision calculation has just stored;
// `VerificaDiferencas` is the host's, for a month and a selection of employees, and ends with a
// confirmation when nothing was found.
#include "platform/Currency.h"

#include <array>
#include <functional>
#include <vector>
#include <set>
#include <string>
#include <utility>

namespace folha {

class TComponent;
class TInconsistencias_JOV;
class TProvisao13MGR;

class TVerificaProvisao13 {
public:
    //! The accounts checked, in this order (CNAE/RAT is not): the texts the messages carry.
    static constexpr std::array<const char *, 6> Contas{"13", "FGTS", "INSS", "RAT APO", "TERC", "PIS"};
    using TSaldos = std::array<Currency, 6>;
    using TColaboradores = std::set<std::pair<int, int>>;

    //! prInconsistencias receives the findings (not owned).
    TVerificaProvisao13(TComponent *prOwner, TInconsistencias_JOV *prInconsistencias)
        : FOwner(prOwner), FInconsistencias(prInconsistencias) {}

    //! The host's check of the month prRef for the employees of the conditions (SQL over BDCODEMP and
    //! BDCODCOL; empty: all).
    void VerificaDiferencas(int prRef, const std::string &prEmpresa, const std::string &prColaborador);
    //! The check of one employee once its provision of the month prRef is stored: the same arithmetic as
    //! the month's check (last month's balance plus the month's movements), for the employee alone. Last
    //! month's balance alone would differ from every balance the month moved.
    void VerificaDiferencas2(int prEmp, int prCol, int prRef);
    //! The same check for a batch's employees of one company at once (a few reads per group of them
    //! instead of per employee); the same entries, each kind of check told for all of them in turn.
    void VerificaColaboradores(int prEmp, const std::vector<int> &prCols, int prRef);
    //! VerificaDiferencas of the company's month for the employees listed (all when none), read a page of
    //! at most prPagina employees at a time: the same entries in the same order, the rows held a page's
    //! however many employees the month has.
    void VerificaDiferencasPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols, int prPagina = 500);

    //! The terminated employees of the month without a termination calculation (company, employee);
    //! by default those with a termination of the month and no normal payroll stored for it.
    std::function<TColaboradores(int prRef, const std::string &prEmpresa, const std::string &prColaborador)>
        FDemitidosSemCalculo;
    //! Whether the calculation's own employees hold the company and employee (by default every employee
    //! with a stored provision row of the month does).
    std::function<bool(int prEmp, int prCol)> FColaboradorNoCalculo;

    //! The opening sums over all employees of the last check: expected and recorded.
    TSaldos FSaldoInicialEsperado{}, FSaldoInicialGravado{};

private:
    void Verifica(int prRef, const std::string &prEmpresa, const std::string &prColaborador, bool prHost);
    TColaboradores DemitidosSemCalculo(int prRef, const std::string &prEmpresa, const std::string &prColaborador);

    //! The entries of the list when the last Verifica ended its first pass.
    int FFimDoPrimeiroPasso = 0;
    TComponent *FOwner;
    TInconsistencias_JOV *FInconsistencias;
};

} // namespace folha
