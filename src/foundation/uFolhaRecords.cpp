/*
 * Copies and resets the gross IR record.
 */
#include "foundation/uFolhaRecords.h"

namespace folha {

// Clear also runs through here, so a field missing from this list would keep its old value.
void TRDadosIRConsulta::Copiar(const TRDadosIRConsulta &source) {
    BaseIRBruta = source.BaseIRBruta;
    ValorIRBruto = source.ValorIRBruto;
    BaseIR13Bruta = source.BaseIR13Bruta;
    ValorIR13Bruto = source.ValorIR13Bruto;
    ValorRedutor = source.ValorRedutor;
    Valor13Redutor = source.Valor13Redutor;
}

void TRDadosIRConsulta::Clear() { Copiar(TRDadosIRConsulta{}); }

} // namespace folha
