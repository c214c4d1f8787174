#pragma once
// The grouped complementary payroll for the host: one retroactive payment over a range of months,
// each month stored as a complementary payroll of its own and the income tax of the whole payment
// apportioned over them (accumulated income of earlier years taxed apart).
#include "FolhaGravada.h"

#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <ostream>
#include <string>
#include <vector>

namespace folha::app {

struct PedidoComplementarAgrupado {
    int empresa = 0;
    int de = 0, ate = 0;            //!< first and last normal-payroll month (YYYYMM)
    TDateTime pagamento;            //!< payment date of the whole payment
    int acordo = 0;                 //!< collective agreement whose differences are paid (0: none)
    int tipo = 0;                   //!< kind of complementary payroll (3 with an agreement)
    std::vector<int> colaboradores; //!< empty: every contract of the company
    bool recalcular = false;        //!< calculate again the months already stored under the payment date
};

//! One month's income tax in the payment: its share of the grouped IRRF.
struct MesIRRFAgrupado {
    int competencia = 0;
    int colaboradores = 0;
    bool rra = false; //!< taxed as accumulated income of earlier years
    Currency base, irrf;
};

struct ResultadoComplementarAgrupado {
    std::vector<int> calculados; //!< employees with a stored month, in code order
    std::vector<InconsistenciaHost> inconsistencias;
    std::vector<MesIRRFAgrupado> meses; //!< the months stored, in order
    Currency irrf;                      //!< the grouped IRRF of the payment (all months)
    int mesesRRA = 0;                   //!< months of accumulated income (a December counts twice)
    Currency baseRRA, irrfRRA;
    std::vector<std::string> log; //!< the audit-log entries of the run
    int erros = 0;
};

//! Runs the payment on the open database (ConexaoAtual).
ResultadoComplementarAgrupado CalculaComplementarAgrupada(const PedidoComplementarAgrupado &pedido);

//! The run's JSON: each month's complementary payroll under "meses" (the object of `folha calcular
//! --folha complementar`) with its share of the IRRF, the grouped "irrf" and, with earlier years,
//! "rra".
void EscreveComplementarAgrupadaJson(std::ostream &saida, const PedidoComplementarAgrupado &pedido,
                                     const ResultadoComplementarAgrupado &r);

//! The run's summary in text lines.
std::string ResumoComplementarAgrupada(const PedidoComplementarAgrupado &pedido,
                                       const ResultadoComplementarAgrupado &r);

} // namespace folha::app
