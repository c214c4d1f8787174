#pragma once
// The codes that stored launches carry for where they came from, by launch kind: the time-clock import
// (kind 59) and the spreadsheet imports (kind 60) mark every row they write, and the payroll shows the
// time-clock origin beside the items it brings.
#include <string>

namespace folha {

namespace TTiposLancamentos {
//! The code of the launch kind; a kind without its own code answers the kind itself.
inline int getCodigoTipoLancamento(int prTipo) {
    switch (prTipo) {
    case 59:
        return 203; // time-clock results
    case 60:
        return 204; // launch spreadsheets
    default:
        return prTipo;
    }
}
//! The name of a launch code, as the reviews and logs show it.
inline std::string getNomeTipoLancamento(int prCodigo) {
    switch (prCodigo) {
    case 203:
        return "Importação de cartão ponto";
    case 204:
        return "Importação de planilha";
    default:
        return "Lançamento manual";
    }
}
} // namespace TTiposLancamentos

} // namespace folha
