#pragma once
// Stored complementary payrolls paid in instalments, as the commands ask for them: the agreement's plan,
// the parcelling of a month's payrolls of one payment date, and the instalments of a payslip.
#include "payroll/uHoleritesGravados.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <vector>

namespace folha {

//! One row of an agreement's instalment plan.
struct ParcelaDoPlano {
    int parcela = 0;
    Currency percentual; //!< 50 is half
    TDateTime pagamento;
};

//! Whether the company has the collective agreement (QRH_EMP_TACCONV).
bool AcordoExiste(int prEmp, int prAcConv);

//! The agreement's instalment plan in the order the parcelling takes it (the last one takes the rounding
//! left); empty when the agreement has none by percentage.
std::vector<ParcelaDoPlano> PlanoDeParcelas(int prEmp, int prAcConv);

//! Parcels the stored complementary payrolls (plain and per service taker) of the month prRefFN paid on
//! the key prRefFC (YYYYMMDD) of these employees (all when empty) by the plan of agreement prAcConv,
//! replacing the instalments they had, all or nothing. Answers how many employees were parcelled (0 when
//! the agreement has no plan by percentage).
int ParcelaComplementares(int prEmp, const std::vector<int> &prCols, int prRefFN, int prRefFC, int prAcConv);

//! The instalments of the plain complementary payroll of the employee, month and key, in payment order,
//! with their earnings and discounts told by the natures of the payslip's items (`prItens`); each figure in
//! cents, rounded on the running sum so that the instalments add up to the whole to the cent, and each
//! instalment's net its earnings less its discounts (the last one's what is left of the whole net).
std::vector<ParcelaComplementarHolerite> ParcelasDoHolerite(int prEmp, int prCol, int prRefFN, int prRefFC,
                                                            const std::vector<ItemHolerite> &prItens);
//! Some instalment of the month and key is stored (so that a payslip reading asks per employee only then).
bool TemParcelas(int prEmp, int prRefFN, int prRefFC);

} // namespace folha
