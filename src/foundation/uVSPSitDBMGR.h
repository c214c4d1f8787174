/*
 * Joins one table to a typed record and a manager through a single column list, whose rows hold
 * three formula texts beside the situation and pay-item codes.
 */
#pragma once
// Pay items paid while an employee is in a situation, with formulas of their own (QRHF_EMP_TVSPSIT).
// The manager only opens the table.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The three formulas are separate columns for the reference, the value and the auxiliary
// reference, each declared with 2000 as its fourth argument, so C must accept both three and four
// arguments. Here each DIA column follows its own ANO and MES, an order that differs from the
// special-item tables.
#define TVSPSIT_COLUNAS(C)                                                                                             \
    C(INT, CODSIT, "BDCODSIT")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ANOINIVSPSIT, "BDANOINIVSPSIT")                                                                             \
    C(INT, MESINIVSPSIT, "BDMESINIVSPSIT")                                                                             \
    C(INT, DIAINIVSPSIT, "BDDIAINIVSPSIT")                                                                             \
    C(INT, ANOFIMVSPSIT, "BDANOFIMVSPSIT")                                                                             \
    C(INT, MESFIMVSPSIT, "BDMESFIMVSPSIT")                                                                             \
    C(INT, DIAFIMVSPSIT, "BDDIAFIMVSPSIT")                                                                             \
    C(STR, FORMULAREFPSIT, "BDFORMULAREFPSIT", 2000)                                                                   \
    C(STR, FORMULAVALPSIT, "BDFORMULAVALPSIT", 2000)                                                                   \
    C(STR, FORMULAREFAUXPSIT, "BDFORMULAREFAUXPSIT", 2000)

class TVSPSit : public TDAOFactory {
    FOLHA_TABELA(TVSPSit, TVSPSIT_COLUNAS)
};

// Only the table is opened here; the formulas come out as plain text, and evaluating them is left
// to the code that reads the rows.
class TVSPSitMGR : public tabela::TMgr<TVSPSitMGR, TVSPSit> {
    FOLHA_MGR(TVSPSitMGR, "QRHF_EMP_TVSPSIT", "tbTVSPSit", tabela::Folha)
};

} // namespace folha
