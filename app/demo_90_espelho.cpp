// Demo section: the payroll mirror of January 2026 as the payroll office checks it before paying: a
// monthly employee, an hourly one and one whose month was split among service takers (one block per
// taker), each with the header, the earnings beside the deductions, and the sums that equal the payslip;
// then the mirror of their complementary payroll of January.
#include "Command.h"
#include "EspelhoTexto.h"

#include "reports/uEspelhoFolha.h"

#include <iostream>

namespace folha::app {
namespace demo_espelho {

void ShowEspelho() {
    PedidoEspelho p;
    p.competencia = 202601;
    p.empresa = 1;
    p.colaboradores = {1, 2, 3}; // monthly, split among takers, hourly
    p.emissao = 1;
    const TotaisEspelho t = LeEspelho(p, [](const BlocoEspelho &b) { std::cout << "\n" << BlocoTexto(b, 202601); });
    if (t.blocos == 0)
        std::cout << "  (nenhuma folha normal gravada em 01/2026)\n";
    std::cout << "\n  " << t.colaboradores << " colaborador(es) em " << t.blocos << " bloco(s); líquido "
              << t.liquido.ToString(2) << "\n";
    std::cout << "  (folha espelho --competencia 202601 --emissao tomador --json mostra o mês inteiro)\n";
    // The complementary payroll of January the collective agreement's raise paid on 30/03/2026.
    PedidoEspelho c = p;
    c.tipo = TTipoComboCalc::ccFolhaComplementar;
    c.pagamento = 20260330;
    c.emissao = 0;
    std::cout << "\nFolha complementar de 01/2026 paga em 30/03/2026:\n";
    const TotaisEspelho tc = LeEspelho(c, [](const BlocoEspelho &b) { std::cout << "\n" << BlocoTexto(b, 202601); });
    if (tc.blocos == 0)
        std::cout << "  (nenhuma folha complementar de 01/2026 paga em 30/03/2026 gravada)\n";
    std::cout << "\n  " << tc.colaboradores << " colaborador(es); líquido " << tc.liquido.ToString(2) << "\n";
    std::cout << "  (folha espelho --competencia 202601 --folha complementar --pagamento 2026-03-30 --json)\n";
}

RegisterDemoSection section{90,
                            "Espelho da folha de 01/2026 (mensalista, horista e rateado entre tomadores) e da "
                            "sua folha complementar",
                            ShowEspelho};

} // namespace demo_espelho
} // namespace folha::app
