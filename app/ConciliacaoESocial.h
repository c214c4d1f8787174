#pragma once
// The eSocial reconciliation as the host prints it: one run of a company and a month (or a year) with its
// consultation lines, the per-CPF IRRF comparison and the inconsistency list; the CSV when asked.
#include "esocial/uRelatorioTotalizador.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <memory>
#include <ostream>
#include <string>

namespace folha::app {

struct PedidoConciliacao {
    int empresa = 0;
    int referencia = 0; //!< YYYYMM, or the year for the annual closing
    bool mensal = true;
    int modelo = 0;    //!< 0 contributions and IRRF, 1 S-5011 only, 2 IRRF only
    std::string saida; //!< the CSV's folder ("" for no CSV)
    bool consulta = false, json = false;
};

//! Runs the reconciliation on the open database and prints it; returns the CSV written ("" when none).
//! EDadosInvalidos "Não existem informações para gerar o arquivo!" when neither side has anything.
std::string ExecutaConciliacao(const PedidoConciliacao &prPedido, std::ostream &prSaida);

} // namespace folha::app
