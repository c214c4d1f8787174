#pragma once
// Stored vacations read back as receipts, in the terms of every payroll kind (payslip items, totals,
// bases and taxes), with the vacation's own schedule and months; the vacation kind of the commands'
// registry; the deletion of one stored vacation. A stored vacation is a vacation record (QRH_EMP_TFERIAS)
// that the vacation calculation wrote items for (QRHF_EMP_TVERBAFE); the records of vacations taken
// before the payroll kept them (no items) are the employee's history, not receipts.
#include "payroll/uHoleritesGravados.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <optional>
#include <vector>

namespace folha {

//! The vacations a reading holds in memory at a time (an employee with more vacations of the month than
//! that is read whole).
constexpr int PaginaDeFerias = 500;

//! The stored vacations of the selection whose enjoyment starts in its month (`competencia`), or on
//! prInicio when it is given, in employee order (and by start for one employee), read prPagina vacations
//! at a time; their totals.
TotaisFolha LeFeriasGravadas(const SelecaoFolha &prSelecao, const VisitaHolerite &prVisita,
                             TDateTime prInicio = TDateTime(), int prPagina = PaginaDeFerias);
int ContaFeriasGravadas(const SelecaoFolha &prSelecao);

//! The stored vacation of the employee that starts on the day; none when there is none.
std::optional<Holerite> LeFeriasGravada(int prEmp, int prCol, TDateTime prInicio);

//! Why the employee's vacation that starts on the day may not be deleted; empty when it may.
std::string VerificaExclusaoFerias(int prEmp, int prCol, TDateTime prInicio);
//! Deletes it with its items, months, months' items and alimony, in the caller's transaction; the
//! number of vacations deleted (0 or 1).
int ExcluiFerias(int prEmp, int prCol, TDateTime prInicio);

//! The vacation kind of the registry ("ferias").
const TTipoDeFolha &TipoDeFolhaFerias();

//! One vacation of an acquisition period (its start and the vacation's code in it) as stored: whether its
//! record is, and how many pay items it has.
struct TFeriasNoBanco {
    bool cabecalho = false;
    int itens = 0;
};
TFeriasNoBanco FeriasNoBanco(int prEmp, int prCol, TDateTime prInicioPeriodo, int prCodFe);
//! A vacation of the company by its employee, the start of its acquisition period and its code there.
struct TFeriasDoColaborador {
    int col = 0;
    TDateTime inicioPeriodo;
    int codFe = 0;
};
//! FeriasNoBanco of each of the company's vacations, in their order, read in one statement.
std::vector<TFeriasNoBanco> FeriasNoBancoDoLote(int prEmp, const std::vector<TFeriasDoColaborador> &prFerias);
//! The stored vacation has an item of the 13th-salary advance (first level "4").
bool FeriasPagaramAdiantamento13(int prEmp, int prCol, TDateTime prInicioPeriodo, int prCodFe);
//! The stored items of the vacation, every column (with what the clerk froze on them).
std::unique_ptr<TSQLMGR> ItensDasFeriasGravadas(int prEmp, int prCol, TDateTime prInicioPeriodo, int prCodFe);

} // namespace folha
