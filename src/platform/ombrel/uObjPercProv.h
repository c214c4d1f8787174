#pragma once
// The charge rates of a company in a month as the provisions keep them for a run: employer INSS after
// the payroll-tax relief and without it, CNAE/RAT adjusted by the FAP, third parties, and the relieved
// share of revenue (percentages: 20.0000 is 20 %).
#include "platform/Currency.h"

namespace folha {

struct TObjPercProv {
    int wEmpresa = 0;
    int wReferencia = 0;
    Currency wInss;               //!< employer INSS rate after the relief
    Currency wRAT;                //!< CNAE/RAT rate with the FAP
    Currency wTerc;               //!< third parties (FPAS)
    Currency wInssSemDesoneracao; //!< employer INSS rate without the relief
    Currency wPBM;                //!< relieved share, as a percentage
    Currency wReoneracao;         //!< re-burden rate of the relieved payroll (vacation provision)
};

} // namespace folha
