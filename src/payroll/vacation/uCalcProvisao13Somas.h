#pragma once
// How the 13th-provision worker reads the stored provisions of earlier months: the rows of the stored
// sums (FDAO13Soma) and of the total paid (FDAO13Pago) of one employee.
//
// The sums data set holds the employee's stored lines of the earlier months (the principal and the balance
// are year-to-date figures, so each month's row already holds everything up to that month). The worker
// needs, per line kind, the figure as it stood at the last month provisioned in the provision's year: rows
// of other years are not part of the year's provision, and of the year's months the latest holds.
#include "platform/Currency.h"

#include <cstddef>

namespace folha {

class TDAOFactory;

namespace ucalcprovisao13somas {

//! A cost centre of the stored rows (BDPLANOCC, BDORDEMCCP13).
struct TCentroProvisao {
    int plano = 0;
    int ordem = 0;
};

//! The year whose stored rows count: the year of the provision's month (the month the sums were selected
//! for, which in January selects nothing), or the calculation's year while no month is set.
inline int AnoDasSomas(int prReferencia, int prAnoCalc) { return prReferencia > 0 ? prReferencia / 100 : prAnoCalc; }
//! Positions the data set on the employee's first row (company BDCODEMP, employee BDCODCOL), through an index
//! on those columns so that a run over many employees does not scan the whole set for each; false when the
//! set has no row of the employee.
bool PosicionaColaborador(TDAOFactory &prDados, int prEmp, int prCol);
//! Positions the sums on the employee's row of the line kind (of the cost centre when one is given) in the
//! latest month of the year that has one; false, cursor unchanged, when there is none.
bool PosicionaLinha(TDAOFactory &prSomas, int prEmp, int prCol, int prAno, int prLinha,
                    const TCentroProvisao *prCentro);
//! Whether the sums hold any row of the employee in the year.
bool TemLinhas(TDAOFactory &prSomas, int prEmp, int prCol, int prAno);
//! Amount number prIndice (the order of wCampoTabela) of the current row, as money; a null amount is 0.
Currency ValorGravado(TDAOFactory &prDados, size_t prIndice);

} // namespace ucalcprovisao13somas
} // namespace folha
