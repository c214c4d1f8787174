#pragma once
// The sharing of an employee's 13th-salary provision among the cost centres where the employee worked in
// the month, in proportion to the time of each allocation row of the payroll preparation: the split lines
// the provision's manager posts and stores as its detail rows. The shares of every amount add up exactly
// to the line's amount (the last share takes what is left).
#include "foundation/uClasses_Folha_Provisao.h"

namespace folha {

class TComponent;
class TDAOFactory;

class TRateioProvisao13 {
public:
    //! Splits every line of prDados among the employee's rows of prPrepFN (columns BDCODEMP, BDCODCOL,
    //! BDTEMPO, BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDORDEM); the provision's cost centre becomes
    //! the last row's. Without rows, one share of everything with no cost centre.
    static void CalulaRateioProvisao(TDAOFactory *prPrepFN, int prEmp, int prCol, TDadosProvisao13 &prDados);
    //! The provision of an employee's month rebuilt from its stored rows (header data from the first, one
    //! line per row, no split lines); false when the month has none.
    static bool CarregaProvisaoGravada(TComponent *prOwner, int prEmp, int prCol, int prRef,
                                       TDadosProvisao13 &prDados);
};

} // namespace folha
