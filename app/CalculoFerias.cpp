#include "CalculoFerias.h"

#include "platform/Exceptions.h"

namespace folha::app {

ResultadoFerias CalculaFerias(const PedidoFerias &) {
    throw Exception("O cálculo de férias ainda não está disponível: as férias foram programadas e nada foi gravado.");
}

ResultadoFerias ProgramaECalculaFerias(const TPedidoFerias &ferias, bool adiantamento13) {
    PedidoFerias calculo;
    calculo.empresa = ferias.Empresa;
    calculo.colaborador = ferias.Colaborador;
    calculo.periodo = ProgramaFerias(ferias);
    calculo.pagamento = UltimoDiaUtilPagtoFerias(ferias.Empresa, ferias.Colaborador, ferias.Inicio, "");
    calculo.adiantamento13 = adiantamento13;
    calculo.recalcular = ferias.Recalcula;
    return CalculaFerias(calculo);
}

} // namespace folha::app
