#pragma once
// What a complementary payroll posts for one employee, the same for the plain complementary payroll and
// for an intermittent convocation's: its calculation and item rows, the net pay's configuration and the
// FGTS amounts with their keys, kinds and history texts.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "platform/jovcomp/uConfContasOnline.h"

#include <string>
#include <vector>

namespace folha {

class TCalculo;

//! The employee's calculation row: month complemented, net pay, termination and FGTS to deposit (the
//! 13th salary's not indemnified, never below 0).
TLinhaCalculoOnline LinhaCalculoComplementar(TCalculo &prCalculo, const TResultadoFolhaComplementar &prResultado);
//! The calculation's items with a value, in list order.
std::vector<TLinhaVerbaOnline> VerbasComValor(TCalculo &prCalculo);

//! One FGTS amount to post: its configuration key and kind and the text of its history.
struct TFGTSComplementar {
    std::string Formula;
    int Tipo = 0;
    std::string Texto;
    Currency Valor;
};

//! The net pay's configuration: a dismissed employee's goes to the termination's entry (a transfer's
//! when it has one), the others' to the complementary payroll's; null when there is none.
const TConf_Online_Lista *ConfLiquidoComplementar(TCONF_CONTAS_ONLINEMGR &prConfiguracao,
                                                  const TLinhaCalculoOnline &prLinha, TDateTime prData);

//! The FGTS amounts of the employee, in the order they are posted (the data is the payment date).
std::vector<TFGTSComplementar> FGTSComplementar(const TLinhaCalculoOnline &prLinha, TDateTime prData);

//! The re-posting's current employee: the calculation row with its fine rates and FGTS to deposit (the
//! 13th salary's never below 0), and the items with a value.
void LeLinhasComplementarOnline(TDAOFactory &prRC, TDAOFactory &prRCV, TLinhaCalculoOnline &prLinha,
                                std::vector<TLinhaVerbaOnline> &prVerbas);

} // namespace folha
