#pragma once
// What a complementary payroll posts for one employee besides its items, the same for the plain
// complementary payroll and for an intermittent convocation's: the net pay's configuration and the
// FGTS amounts with their keys, kinds and history texts.
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/jovcomp/uConfContasOnline.h"

#include <string>
#include <vector>

namespace folha {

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

} // namespace folha
