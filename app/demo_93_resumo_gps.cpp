// Demo section: the GPS of January 2026 as the payroll office checks it before paying the guide: the
// company's guide (employees' INSS, employer 20 %, RAT x FAP, third parties of its FPAS, family allowance
// and maternity pay deducted), the guides of its service takers, which add up to it, and the tax summary.
#include "Command.h"

#include "platform/ReferenciaTexto.h"
#include "reports/uResumoGps.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_resumo_gps {

std::string V(Currency c) { return c.ToString(2); }

void Guia(const GuiaGps &g) {
    const std::string quem = g.grupo == "tomador"      ? "tomador " + std::to_string(g.tomador.value_or(0))
                             : g.grupo == "codigo_150" ? "tomadores (código 150)"
                                                       : "empresa " + std::to_string(g.empresa);
    std::printf("  %-24s segurados %10s  empresa %10s  RAT %9s  terceiros %9s  (-) SF %7s  total %11s\n", quem.c_str(),
                V(g.segurados).c_str(), V(g.empresa_valor).c_str(), V(g.rat).c_str(), V(g.terceiros).c_str(),
                V(g.salario_familia).c_str(), V(g.total).c_str());
}

void ShowResumoGps() {
    PedidoResumoGps p;
    p.competencia = 202601;
    p.empresa = 1;
    const ResultadoResumoGps empresa = LeResumoGps(p);
    if (empresa.guias.empty()) {
        std::cout << "  (nenhuma folha normal gravada em 01/2026)\n";
        return;
    }
    const GuiaGps &g = empresa.guias.front();
    std::cout << "  GPS " << MesAnoTexto(g.competencia) << ", código " << g.codigo_pagamento << ", inscrição "
              << g.inscricao << ": base " << V(g.base) << "; empresa " << g.percentual_empresa.ToString(2) << "%, RAT "
              << g.percentual_rat_cnae.ToString(4) << "% x FAP " << g.fap.ToString(4) << ", terceiros "
              << g.percentual_terceiros.ToString(2) << "%\n";
    Guia(g);
    p.emissao = 1;
    std::cout << "  Por tomador de serviço:\n";
    Currency soma;
    for (const GuiaGps &t : LeResumoGps(p).guias)
        if (t.grupo == "tomador") {
            Guia(t);
            soma += t.total;
        }
    std::cout << "  soma dos tomadores " << V(soma) << " = total da empresa " << V(g.total) << "\n";
    for (const ResumoImpostos &r : empresa.impostos)
        std::cout << "  Resumo dos impostos: GPS " << V(r.gps) << "  IRRF " << V(r.irrf) << "  FGTS " << V(r.fgts)
                  << "  PIS " << V(r.pis) << "  sindical " << V(r.sindical) << "  doméstico " << V(r.domestico) << "\n";
    std::cout << "  (folha resumo --competencia 202601 --gps --emissao tomador --json mostra as guias)\n";
}

RegisterDemoSection section{93, "GPS do resumo da folha de 01/2026 (empresa, tomadores e resumo dos impostos)",
                            ShowResumoGps};

} // namespace demo_resumo_gps
} // namespace folha::app
