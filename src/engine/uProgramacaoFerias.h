#pragma once
// The schedule of one vacation: from the clerk's request (employee, first day, days enjoyed, days sold)
// to the acquisition period it is taken from, with its code, its enjoyment, the days paid in double and
// the payroll months it falls in, as the vacation calculation reads it (TPerAqui with one TRefFerias per
// month). A request the law or the stored vacations do not allow is refused with the reason.
//
// The period is the employee's oldest completed acquisition period, not lost, whose days still due
// cover the days enjoyed and sold. Days enjoyed after the period's concession year (the twelve months
// after it) are paid in double, and so is the allowance of a vacation that starts after it. The
// allowance (abono pecuniário) is paid with the vacation and counted in its first month.
#include "engine/uPeriodoAquisitivo.h"
#include "foundation/uCalcPeriodos.h"
#include "platform/TDateTime.h"
#include "platform/jovconn/uConexao.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

class TFeriadosMGR;

//! What the clerk asks for.
struct TPedidoFerias {
    int Empresa = 0, Colaborador = 0;
    TDateTime Inicio; //!< first day enjoyed
    int Dias = 0;     //!< days enjoyed
    int Abono = 0;    //!< days sold (abono pecuniário)
    //! Schedule again the stored vacation that starts on `Inicio`: same period and code, its own days
    //! given back to the period's balance, its dates no overlap.
    bool Recalcula = false;
    //! Only works out what a stored vacation paid, storing nothing: the months stored since are no
    //! obstacle.
    bool Simulacao = false;
};

//! A vacation already stored for the employee (QRH_EMP_TFERIAS).
struct TFeriasGravada {
    TDateTime IniPerAquis; //!< start of its acquisition period
    int Codigo = 0;
    TDateTime IniGozo, FimGozo; //!< null when it has no enjoyment (allowance only)
    int Dias = 0, Abono = 0;    //!< days enjoyed and sold
};

//! The employee as the schedule needs him.
struct TColaboradorFerias {
    bool Existe = false;
    std::string Nome;
    TDateTime Admissao;
    TDateTime Rescisao; //!< null when not terminated
    int Classe = 0;     //!< contract class (7: director who is not an employee)
    Currency PercFGTS;  //!< FGTS percentage of the contract (a director the company deposits FGTS for)
    //! The holidays of the employee: his company's (national, of its state and city) and his union's.
    //! Empty: none known, only the Sunday rest counts.
    std::function<bool(TDateTime)> Feriado;
    //! The company lets a vacation start in the two days before a holiday or the Sunday rest
    //! (BDINIFERVESPERAEMP of its calculation parameters in the month of the start).
    bool PermiteInicioVespera = false;
};

//! The schedule from data already read: the employee, his acquisition periods as of the last day
//! enjoyed and his stored vacations. Raises EDadosInvalidos with the reason of a refusal. A new
//! vacation does not start in the two days before a holiday or the weekly paid rest, Sunday (CLT art.
//! 134 §3), unless the company allows it; a stored one calculated again keeps its start.
TPerAqui ProgramaFerias(const TPedidoFerias &prPedido, const TColaboradorFerias &prColaborador,
                        const std::vector<TPeriodoAquisitivoData> &prPeriodos,
                        const std::vector<TFeriasGravada> &prGravadas);

//! The schedule read from the database of the current connection (employee, vacations, absences and
//! situations of the whole service).
TPerAqui ProgramaFerias(const TPedidoFerias &prPedido);

//! The schedules of a list of vacations read from the current connection a page of employees at a
//! time, as the calculation reads its pages: the holidays once for the whole list, the company's
//! parameters and the unions' days in advance once per month, and the contracts (with their union
//! links and terminations), the stored vacations and the situations and absences of a page's employees
//! in one query each, instead of each of them per vacation. Each schedule and payment day is the one
//! ProgramaFerias and UltimoDiaUtilPagtoFerias give the request alone.
class TProgramacaoFerias {
public:
    TProgramacaoFerias();
    ~TProgramacaoFerias();
    //! Reads what the requests' schedules need, in place of the page before (any companies and
    //! employees; a page's condition on its codes is the caller's to keep short, PaginasDeColaboradores).
    void LePagina(const std::vector<TPedidoFerias> &prPedidos);
    //! The schedule of a request of the page; a refusal raises EDadosInvalidos with its reason.
    TPerAqui Programa(const TPedidoFerias &prPedido);
    //! The latest day by which the vacation of a request of the page is paid.
    TDateTime UltimoDiaUtilPagto(const TPedidoFerias &prPedido);

private:
    //! What the page read of one employee.
    struct TDoColaborador {
        TColaboradorFerias Dados; //!< without his holidays and the company's setting (of the month asked)
        int SindicatoContrato = 0;
        //! Union links, by month of effect: the month and its union (none: the contract's).
        std::vector<std::pair<int, std::optional<int>>> Vinculos;
        std::vector<TFeriasGravada> Gravadas;
        std::vector<TRegistroFeriasPeriodo> Registros;
        std::vector<std::vector<Variant>> Situacoes, Faltas;
    };
    const TDoColaborador *DoColaborador(int prEmp, int prCol) const;
    //! The employee's union in the month (his latest link up to it, else his contract's; 0: none).
    static int Sindicato(const TDoColaborador &prCol, int prRef);
    bool PermiteInicioVespera(int prEmp, int prRef);
    bool FolhaNormalGravada(int prEmp, int prCol, int prRef);
    TFeriadosMGR &Feriados();

    std::map<std::pair<int, int>, TDoColaborador> FPagina;
    std::vector<TColumnInfo> FColunasSituacoes, FColunasFaltas;
    std::map<int, std::pair<int, int>> FFaixaDaPagina; //!< by company: its first and last employee of the page
    std::map<std::pair<int, int>, std::set<int>> FFolhasGravadas; //!< by company and month, of the page
    std::map<std::pair<int, int>, bool> FVespera;                 //!< by company and month
    std::map<std::pair<int, int>, int> FAntecedencia;             //!< by union and month
    std::shared_ptr<TFeriadosMGR> FFeriados;
};

//! The employee's acquisition periods as of prAte, read from the current connection.
std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosDoColaborador(int prEmp, int prCol, TDateTime prAdmissao,
                                                                     TDateTime prAte);

//! The latest day by which a vacation that starts on prInicio is paid: prDiasAntecedencia counted days
//! before it (2 when not positive), counting Saturdays and the weekdays the employee works
//! (prTrabalha, by day of the week 1 Sunday .. 7 Saturday; Monday to Friday when empty), never Sundays,
//! and never ending on a Saturday or a holiday (prFeriado).
TDateTime UltimoDiaUtilPagtoFerias(TDateTime prInicio, int prDiasAntecedencia,
                                   const std::function<bool(TDateTime)> &prFeriado,
                                   const std::function<bool(int)> &prTrabalha = {});

//! The same for an employee, from the current connection: the days in advance of the employee's union
//! in the month of the start (BDQTDDIASANTPAG), the holidays of the company and of the union. Without
//! an enjoyment start (an allowance paid alone) the count starts on the first day of prRefAbono
//! ("MM/AAAA").
TDateTime UltimoDiaUtilPagtoFerias(int prEmp, int prCol, TDateTime prInicio, const std::string &prRefAbono);

} // namespace folha
