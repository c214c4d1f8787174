// Demo section: the collective agreement signed on 10/02/2026 raises the salaries 3 % from 11/2025; its
// differences of 11/2025, 12/2025 and 01/2026 are paid on 15/04/2026 in one grouped complementary run.
// Each month is stored as a complementary payroll of its own; the income tax of the whole payment is
// computed once and apportioned over the months, the 2025 months taxed apart as income of earlier years
// (RRA, December counting twice with its 13th salary).
#include "CalculoComplementarAgrupado.h"
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"

#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_complementar_agrupada {

constexpr int Acordo = 2;
const TDateTime Pagamento = TDateTime::EncodeDate(2026, 4, 15);

//! The month's normal payroll as it was paid (those already stored are kept).
void FolhaNormal(int prCompetencia) {
    PedidoCalculo pedido;
    pedido.competencia = prCompetencia;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::printf("  folha normal %02d/%04d: %zu colaborador(es) calculado(s), %zu já gravado(s)\n", prCompetencia % 100,
                prCompetencia / 100, r.calculados.size(), r.mantidos.size());
}

void ShowComplementarAgrupada() {
    FolhaNormal(202511);
    FolhaNormal(202512);
    AplicaPassoDaDemo("88_acordo_agrupado.sql");
    std::cout << "  Acordo coletivo 2 de 10/02/2026: aumento de 3 % a partir de 11/2025, pago em 15/04/2026\n";
    PedidoComplementarAgrupado pedido;
    pedido.empresa = 1;
    pedido.de = 202511;
    pedido.ate = 202601;
    pedido.pagamento = Pagamento;
    pedido.acordo = Acordo;
    const ResultadoComplementarAgrupado r = CalculaComplementarAgrupada(pedido);
    std::cout << "\n" << ResumoComplementarAgrupada(pedido, r);
    std::cout << "  " << r.inconsistencias.size() << " inconsistência(s)\n";
    std::cout << "  (folha calcular --folha complementar --de 202511 --ate 202601 --pagamento 2026-04-15 --adc 2 "
                 "--json calcula de novo e mostra cada mês)\n";
}

RegisterDemoSection section{88,
                            "Folha complementar agrupada de 11/2025 a 01/2026 do acordo coletivo de 02/2026 (RRA)",
                            ShowComplementarAgrupada};

} // namespace demo_complementar_agrupada
} // namespace folha::app
