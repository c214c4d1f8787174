// Demo section: the 5 % raise of the collective agreement of 02/03/2026 reaches the intermittent
// workers too: each of their convocations of 01/2026 gets its difference in a complementary payroll of
// its own paid on 30/03/2026, each item paying what the convocation's intermittent payroll did not, and
// one payslip is shown; the convocations stored per service taker (demo 74) have theirs split among the
// same takers, and one such payslip is shown with its shares.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <optional>

namespace folha::app {
namespace demo_complementar_intermitente {

constexpr int Acordo = 1;           //!< the agreement of db/demo 956
constexpr int Pagamento = 20260330; //!< the payment date of the complementary payrolls

void ShowComplementarIntermitente() {
    AplicaPassoDaDemo("86_aumento_intermitentes.sql");
    std::cout << "  Acordo coletivo de 02/03/2026: aumento de 5 % a partir de 01/2026 também às convocações\n";
    PedidoCalculo pedido;
    pedido.tipo = &TipoDeFolhaComplementarIntermitente(Pagamento);
    pedido.competencia = 202601;
    pedido.empresa = 1;
    pedido.prepara = [](TCalculo &prCalculo) {
        if (auto *c = dynamic_cast<TCalculo_FolhaComplementarIntermitente *>(&prCalculo)) {
            c->FRefFolhaNormal = 202601;
            c->FCodigoAcConv = Acordo;
        }
    };
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::cout << "  complementar intermitente 01/2026 paga em 30/03/2026: " << r.calculados.size()
              << " intermitente(s) calculado(s) e gravado(s), " << r.inconsistencias.size() << " inconsistência(s)\n";
    std::optional<Holerite> mostrado;
    int convocacoes = 0;
    const TotaisFolha totais = pedido.tipo->LeHolerites(SelecaoFolha{202601, 1, true, {}}, [&](const Holerite &h) {
        ++convocacoes;
        if (!mostrado && h.liquido > Currency())
            mostrado = h;
    });
    std::cout << "  " << convocacoes << " convocação(ões) com diferença paga\n" << ResumoTexto(totais);
    if (mostrado)
        std::cout << "\n" << HoleriteTexto(*mostrado, 202601);
    // A worker whose convocations were stored per service taker has their complementary payrolls split
    // among the same takers.
    std::optional<Holerite> rateado;
    int rateadas = 0;
    pedido.tipo->LeHolerites(SelecaoFolha{202601, 1, true, {}, true}, [&](const Holerite &h) {
        ++rateadas;
        if (!rateado && h.liquido > Currency())
            rateado = h;
    });
    std::cout << "  " << rateadas << " convocação(ões) com a diferença rateada entre tomadores de serviço\n";
    if (rateado)
        std::cout << "\n" << HoleriteTexto(*rateado, 202601, true);
    std::cout << "  (folha holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 "
                 "mostra todas; com --por-tomador, cada tomador)\n";
}

RegisterDemoSection section{86, "Folha complementar intermitente de 01/2026 do acordo coletivo, paga em 30/03/2026",
                            ShowComplementarIntermitente};

} // namespace demo_complementar_intermitente
} // namespace folha::app
