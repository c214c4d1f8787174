#pragma once
// The stored 13th-salary provision of a company's month read back for the clerk: per employee the
// lines by kind with the 13th salary and its charges, and the month's movement of each amount (the
// balance left by the previous month, the month's twelfth, what was paid in the month, the
// adjustments and the balance), with the company's totals and the month's postings.
#include "foundation/uFolhaTypes.h"
#include "platform/Currency.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace folha {

//! The seven amounts of a line: the 13th salary and its six charges.
struct ValoresProvisao13 {
    Currency valor, fgts, inss, terc_fpas, cnae_rat, ratapo, pis;

    //! Third parties, RAT, RAT for special retirement and PIS together.
    Currency OutrosEncargos() const { return terc_fpas + cnae_rat + ratapo + pis; }
    ValoresProvisao13 &operator+=(const ValoresProvisao13 &o);
    ValoresProvisao13 &operator-=(const ValoresProvisao13 &o);
    bool operator==(const ValoresProvisao13 &o) const;
};

struct LinhaConsultaProvisao13 {
    TTipoProvisao13 tipo{};
    ValoresProvisao13 valores;
};

struct ColaboradorProvisao13 {
    int codcol = 0;
    std::string nome;
    int avos = 0; //!< months of the year counted for the 13th salary
    std::vector<LinhaConsultaProvisao13> linhas; //!< in the order of the kinds
    //! The month's movement, amount by amount: saldo = saldo_anterior + provisao - pago + ajuste.
    ValoresProvisao13 saldo_anterior, provisao, pago, ajuste, saldo;
    Currency debito, credito; //!< the employee's postings of the month
};

struct ConsultaProvisao13 {
    int empresa = 0, competencia = 0;
    std::vector<ColaboradorProvisao13> colaboradores; //!< in code order
    //! The sums of the employees' movements.
    ValoresProvisao13 saldo_anterior, provisao, pago, ajuste, saldo;
    Currency debito, credito;
};

//! The kind's name as the calculation names it ("tp13Principal", "tp13_1_12Avos" ...).
std::string NomeTipoProvisao13(TTipoProvisao13 prTipo);

//! The month's provision of the company's employees as stored (of those listed, in code order; all
//! when the list is empty). An employee without rows of the month is left out.
//! The movement: the balance the month starts from is its initial-balance line when it has one, else
//! the balance line of the previous month; the month's provision is its twelfth; paid is what was paid
//! in the month; the adjustments are those of the accrual, of transfers and of rates less those of the
//! payments; the balance is the month's balance line.
ConsultaProvisao13 LeProvisao13(int prEmp, int prRef, const std::vector<int> &prCols);
//! The same read a page of at most prPagina employees at a time: each employee goes to prColaborador as
//! his page is read, in code order, and prTotais gets the month's totals with an empty list. Answers how
//! many employees have lines (of those listed).
size_t LeProvisao13PorPaginas(int prEmp, int prRef, const std::vector<int> &prCols,
                              const std::function<void(const ColaboradorProvisao13 &)> &prColaborador,
                              ConsultaProvisao13 &prTotais, int prPagina = 500);

} // namespace folha
