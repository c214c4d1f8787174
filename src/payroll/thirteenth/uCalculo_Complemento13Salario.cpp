#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"

#include "platform/Referencia.h"

namespace folha {

void TCalculo_Complemento13Salario::Select_Calc(TComponent *, int prRef, const std::string &, const std::string &,
                                                TTabelasCalculo *, const TParCalculo &prFiltro, TDateTime prDataIni,
                                                TDateTime prDataFim) {
    FSelecionado = true;
    FRefSelecao = prRef;
    FFiltroSelecao = prFiltro;
    FDataIniSelecao = prDataIni;
    FDataFimSelecao = prDataFim;
}

bool TCalculo_Complemento13Salario::TemColaborador(int prCodEmp, int prCodCol) {
    // Until the kind selects its employees there is no row to find.
    return FieldCount() > 0 && SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)});
}

} // namespace folha
