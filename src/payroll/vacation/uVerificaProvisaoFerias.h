#pragma once
// The consistency checks of the stored vacation provision, per employee and acquisition period: last
// month's closing balance must be this month's opening balance; this month's closing balance must be
// its opening balance plus the month's provision lines less its payment lines; a terminated employee's
// closing balance must be zero. A third check lists the debit and credit that the month's provision
// and payment-adjustment lines give to accounting. The checks only read and report: every finding is an
// entry of the run's inconsistency list, never an exception.
//
// `VerificaDiferencas` is the host's, for a month and a selection; `VerificaDiferencas2` runs for the
// employee the provision calculation has just stored, `VerificaLote` for each employee of a stored batch;
// `VerificaContabilizacao` is the host's.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace folha {

class TComponent;
class TInconsistencias_JOV;
class TfrStatusProcesso;
struct TLinhaVerificaPFer;
struct TLidosVerificaPFer;

class TVerificaProvisaoFerias {
public:
    //! The eight amounts of a provision line, in this order, as the balance checks name them.
    static constexpr std::array<const char *, 8> Valores{"Férias", "1/3 Férias", "FGTS", "INSS",
                                                         "RAT Aposentadoria", "Terceiros", "RAT", "PIS"};
    //! The same amounts as the accounting check names them.
    static constexpr std::array<const char *, 8> ValoresContabilizacao{"Férias", "1/3 Férias", "FGTS", "INSS",
                                                                       "Rat Apo", "Terc", "Rat", "Pis"};
    //! Amounts in that order, exact at four decimals.
    using TValores = std::array<Currency, 8>;

    //! prInconsistencias receives the findings (not owned; none: nothing is reported).
    TVerificaProvisaoFerias(TComponent *prOwner, TInconsistencias_JOV *prInconsistencias)
        : FOwner(prOwner), FInconsistencias(prInconsistencias) {}

    //! The balances of the month prRef (YYYYMM) of the employees of the conditions (SQL over BDCODEMP
    //! and BDCODCOL written by the calling code; empty: none). Empties the list first and tells the user
    //! when nothing was found.
    void VerificaDiferencas(int prRef, const std::string &prEmpresa, const std::string &prColaborador);
    //! The same checks for one employee once the calculation has stored the month prRef; adds to the
    //! list without emptying it, and a difference of the opening totals is an error of its own.
    void VerificaDiferencas2(int prEmp, int prCol, int prRef);
    //! VerificaDiferencas2 for each employee of a stored batch (company, employee, month), in the batch's
    //! order and with the same entries, reading the stored rows once per group of them.
    void VerificaLote(std::span<const std::array<int, 3>> prGravados);
    //! The debit and credit totals, per amount and overall, that the month's provision and
    //! payment-adjustment lines of the conditions post, as attention entries.
    void VerificaContabilizacao(int prRef, const std::string &prEmpresa, const std::string &prColaborador);
    //! VerificaDiferencas of the company's month for the employees listed (all when none), read a page of
    //! at most prPagina employees at a time: the same entries in the same order, the rows held a page's
    //! however many employees the month has (an employee has a dozen lines for each open period).
    void VerificaDiferencasPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols, int prPagina = 250);
    //! VerificaContabilizacao of the company's month for the employees listed (all when none), read a
    //! page of at most prPagina employees at a time.
    void VerificaContabilizacaoPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols, int prPagina = 250);

    //! Whether the calculation covers the employee this month (by default: he holds a contract not
    //! terminated before the month). The provision calculation answers from its own contracts.
    std::function<bool(int prEmp, int prCol)> FColaboradorNoCalculo;
    //! The host's status frame, or none.
    TfrStatusProcesso *FbarraStatus = nullptr;

    //! The opening totals of the last balance check: last month's closing amounts and this month's
    //! opening amounts of the periods compared.
    TValores FSaldoInicialAnterior{}, FSaldoInicialAtual{};

private:
    void Verifica(int prRef, const std::string &prEmpresa, const std::string &prColaborador, bool prEmpregado);
    //! The employees prCols of the company prEmp, one after the other, from one reading of their rows.
    void VerificaGrupo(int prEmp, const std::vector<int> &prCols, int prRef);
    //! Both steps over the rows read: prAnt last month's balance lines to compare, prMes the month's lines.
    void Confere(const TLidosVerificaPFer &prLidos, std::span<const TLinhaVerificaPFer> prAnt,
                 std::span<const TLinhaVerificaPFer> prMes, int prRef, bool prEmpregado,
                 const std::function<bool(int, int)> &prNoCalculo);

    //! The debit and credit, per amount, of the month's lines of the conditions, added to prDebito and
    //! prCredito.
    void SomaContabilizacao(int prRef, const std::string &prEmpresa, const std::string &prColaborador,
                            TValores &prDebito, TValores &prCredito);
    //! The attention entries of the debit and credit totals.
    void InformaContabilizacao(TValores prDebito, TValores prCredito);

    TComponent *FOwner;
    TInconsistencias_JOV *FInconsistencias;
    //! The entries of the list when the last Confere ended its first step.
    int FFimDoPrimeiroPasso = 0;
};

} // namespace folha
