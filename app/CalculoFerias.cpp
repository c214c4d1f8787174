#include "CalculoFerias.h"

#include "platform/Exceptions.h"

namespace folha::app {

ResultadoFerias CalculaFerias(const PedidoFerias &) {
    throw Exception("O cálculo de férias ainda não está disponível: as férias foram programadas e nada foi gravado.");
}

} // namespace folha::app
