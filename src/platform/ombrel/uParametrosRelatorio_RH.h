#pragma once
// The parameters a clerk gives an HR report: which employees by situation in the month, the
// conditions over cost centres, classes, unions and jobs (SQL over BDCODTPCC, BDCODCLA, BDCODSINTRAB
// and BDCODTFUC; empty: all) and the print order.
#include <string>

namespace folha {

struct TParametrosRelatorio_RH {
    //! 0 active, 1 all, 2 terminated, 3 admitted in the month, 4 terminated in the month, 5 active
    //! without the terminated of the month, 6 the same with the transferred, 7 active without those away
    //! the whole month, 8 away the whole month.
    int FSitColaborador = 1;
    std::string FCentrosTomadores, FClasses, FSindicatos, FFuncoes;
    //! 1: by name; otherwise by code.
    int FOrdemImpressao = 0;
};

} // namespace folha
