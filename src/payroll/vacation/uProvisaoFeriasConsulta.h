#pragma once
// The stored vacation provision of a company's month read back for the clerk: per employee and open
// acquisition period the lines by kind with the vacation pay, its third and the charges, and the month's
// movement of each amount (the balance the month starts from, the month's twelfth, what was paid in the
// month, the adjustments and the balance), with the company's totals and the month's postings.
#include "foundation/uFolhaTypes.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace folha {

//! The eight amounts of a line: vacation pay, its third and the six charges.
struct ValoresProvisaoFerias {
    Currency ferias, um_terco, fgts, inss, terc_fpas, cnae_rat, ratapo, pis;

    //! What the employee is owed: the vacation pay with its third.
    Currency Ferias() const { return ferias + um_terco; }
    //! Third parties, RAT, RAT for special retirement and PIS together.
    Currency OutrosEncargos() const { return terc_fpas + cnae_rat + ratapo + pis; }
    Currency Total() const { return Ferias() + fgts + inss + OutrosEncargos(); }
    ValoresProvisaoFerias &operator+=(const ValoresProvisaoFerias &o);
    ValoresProvisaoFerias &operator-=(const ValoresProvisaoFerias &o);
    bool operator==(const ValoresProvisaoFerias &o) const = default;
};

struct LinhaConsultaProvisaoFerias {
    TTipoProvisaoFerias tipo{};
    ValoresProvisaoFerias valores;
};

//! The month's movement, amount by amount: saldo = saldo_anterior + provisao - pago + ajuste.
struct MovimentoProvisaoFerias {
    ValoresProvisaoFerias saldo_anterior, provisao, pago, ajuste, saldo;
    MovimentoProvisaoFerias &operator+=(const MovimentoProvisaoFerias &o);
};

struct PeriodoProvisaoFerias : MovimentoProvisaoFerias {
    TDateTime inicio, fim; //!< the acquisition period
    int avos = 0;          //!< twelfths of the period elapsed by the end of the month (a month of 15 days counts)
    std::vector<LinhaConsultaProvisaoFerias> linhas; //!< in the order of the kinds
};

struct ColaboradorProvisaoFerias : MovimentoProvisaoFerias {
    int codcol = 0;
    std::string nome;
    std::vector<PeriodoProvisaoFerias> periodos; //!< oldest first
    Currency debito, credito;                    //!< the employee's postings of the month
};

struct ConsultaProvisaoFerias : MovimentoProvisaoFerias {
    int empresa = 0, competencia = 0;
    std::vector<ColaboradorProvisaoFerias> colaboradores; //!< in code order
    Currency debito, credito;
};

//! The kind's name as the calculation names it ("tpFerPrincipal", "tpFer_1_12Avos" ...).
std::string NomeTipoProvisaoFerias(TTipoProvisaoFerias prTipo);

//! Twelfths of an acquisition period begun on prInicio elapsed by the end of the month prRef: whole
//! months, and a last fraction of 15 days or more; 0 to 12.
int AvosPeriodoAquisitivo(TDateTime prInicio, int prRef);

//! The month's provision of the company's employees as stored (of those listed, in code order; all
//! when the list is empty). An employee without rows of the month is left out; the zeroed row of a
//! month with nothing to provision is not a period.
//! The movement of a period: the balance the month starts from is its opening-balance line when it has
//! one, else the last balance line stored for the period before the month; the month's provision is its
//! twelfth; paid is what was paid in the month; the adjustments are those of the accrual, of transfers
//! and of rates less those of the payments; the balance is the month's balance line.
ConsultaProvisaoFerias LeProvisaoFerias(int prEmp, int prRef, const std::vector<int> &prCols);
//! The same read a page of at most prPagina employees at a time: each employee goes to prColaborador as
//! his page is read, in code order, and prTotais gets the month's totals with an empty list. Answers how
//! many employees have lines (of those listed).
size_t LeProvisaoFeriasPorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                                  const std::function<void(const ColaboradorProvisaoFerias &)> &prColaborador,
                                  ConsultaProvisaoFerias &prTotais, int prPagina = 500);

} // namespace folha
