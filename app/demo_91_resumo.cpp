// Demo section: the payroll summary of January 2026 by service taker as the accountant posts it: the
// warnings of the checks before emission, each taker's general totals of the employees, and the
// accounting summary's FGTS of the month.
#include "Command.h"

#include "reports/uResumoFolha.h"

#include <iostream>

namespace folha::app {
namespace demo_resumo {

void ShowResumo() {
    PedidoResumo p;
    p.espelho.competencia = 202601;
    p.espelho.empresa = 1;
    p.espelho.emissao = 1;
    const Resumo r = LeResumo(p);
    for (size_t i = 0; i < r.avisos.size() && i < 3; ++i)
        std::cout << "  Aviso: " << r.avisos[i] << "\n";
    if (r.avisos.size() > 3)
        std::cout << "  (" << r.avisos.size() - 3 << " aviso(s) mais)\n";
    Currency liquido;
    for (const TotalResumo &t : r.totais) {
        if (t.classe >= 0)
            continue;
        liquido += t.liquido;
        std::cout << "  empresa " << t.grupo.empresa << " tomador " << t.grupo.tomador << ": " << t.quantidade
                  << " colaborador(es)  proventos " << t.proventos.ToString(2) << "  descontos "
                  << t.descontos.ToString(2) << "  líquido " << t.liquido.ToString(2) << "  INSS " << t.inss.ToString(2)
                  << "  FGTS " << t.fgts.ToString(2) << "\n";
    }
    std::cout << "  líquido da folha: " << liquido.ToString(2) << " (a soma dos holerites)\n";
    p.espelho.emissao = 0;
    p.contabil = true;
    for (const ContabilResumo &c : LeResumo(p).contabil)
        std::cout << "  resumo contábil " << c.descricao << ": proventos " << c.proventos.ToString(2) << "  descontos "
                  << c.descontos.ToString(2) << "  FGTS SEFIP " << c.fgts_sefip.ToString(2) << "  FGTS da GRRF "
                  << c.fgts_guia.ToString(2) << "  multa 40% " << c.multa40.ToString(2) << "\n";
    std::cout << "  (folha resumo --competencia 202601 --emissao tomador --json mostra o resumo inteiro)\n";
}

RegisterDemoSection section{91, "Resumo da folha de 01/2026 por tomador, com o resumo contábil e os avisos",
                            ShowResumo};

} // namespace demo_resumo
} // namespace folha::app
