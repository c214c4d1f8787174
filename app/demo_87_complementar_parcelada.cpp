// Demo section: the agreement of 02/03/2026 lets the company pay the differences of 02/2026 in two
// instalments, half on 30/04/2026 and half on 29/05/2026; the complementary payroll of 02/2026 paid on
// 30/03/2026 is parcelled by that plan and one payslip shows its instalments, which add up to it.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "payroll/complementary/uFolhaComplementarParcelamento.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>
#include <optional>

namespace folha::app {
namespace demo_complementar_parcelada {

constexpr int Acordo = 1;           //!< the agreement of db/demo 956, whose differences demo 85 paid
constexpr int Pagamento = 20260330; //!< the key of the complementary payrolls of demo 85
constexpr int Mes = 202602;

void ShowComplementarParcelada() {
    AplicaPassoDaDemo("87_plano_de_parcelas.sql");
    std::cout << "  Plano do acordo 1: 50 % em 30/04/2026 e 50 % em 29/05/2026\n";
    const int parcelados = ParcelaComplementares(1, {}, Mes, Pagamento, Acordo);
    std::cout << "  complementar 02/2026 paga em 30/03/2026: " << parcelados
              << " colaborador(es) com a folha parcelada em 2 parcela(s)\n";
    std::optional<Holerite> mostrado;
    TipoDeFolhaComplementar(Pagamento).LeHolerites(SelecaoFolha{Mes, 1, true, {}}, [&](const Holerite &h) {
        // The first with a net to receive: its instalments split it.
        if (!mostrado && h.liquido > Currency() && h.complementar && !h.complementar->parcelas.empty())
            mostrado = h;
    });
    if (mostrado)
        std::cout << "\n" << HoleriteTexto(*mostrado, Mes);
    std::cout << "  (folha holerite --competencia 202602 --folha complementar --pagamento 2026-03-30 --json mostra "
                 "as parcelas de todos)\n";
}

RegisterDemoSection section{87, "Folha complementar de 02/2026 paga em duas parcelas pelo plano do acordo coletivo",
                            ShowComplementarParcelada};

} // namespace demo_complementar_parcelada
} // namespace folha::app
