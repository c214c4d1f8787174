// Demo section: two more employers. Company 2 supplies labour to two clients (its taker plan: Alfa Alimentos
// and Beta Logística) and pays one GPS per client; its GPS compensation entry of 12/2025 names Alfa and comes
// off Alfa's guide alone. Company 3 is a domestic employer with one housekeeper: she pays the single domestic
// guide (employee INSS, CPP 8 %, RAT 0.8 %, FGTS 8 %, compensatory indemnity 3.2 %) instead of the GPS. The
// commands without --empresa keep taking the demo company: the database names it its default company.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"

#include "platform/ReferenciaTexto.h"
#include "platform/jovconn/uConexao.h"
#include "reports/uResumoGps.h"
#include "returns/uLancamentoCompensacaoGPS.h"

#include <cstdio>
#include <iostream>

namespace folha::app {
namespace demo_empresas_tomadores_domestica {

std::string V(Currency c) { return c.ToString(2); }

void Calcula(int prEmpresa) {
    PedidoCalculo pedido;
    pedido.competencia = 202512;
    pedido.empresa = prEmpresa;
    ProgressoCalculo progresso;
    CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
}

void ShowEmpresas() {
    AplicaPassoDaDemo("100_empresas_tomadores_domestica.sql");
    Calcula(2);
    Calcula(3);
    std::cout << "  Empresa 2, Boa Vista Serviços Industriais Ltda (FGTS e SEFIP no código 150): Rodrigo e Simone na\n"
                 "  Alfa Alimentos (tomador 43), Wagner na Beta Logística (tomador 44); folha de 12/2025 gravada.\n"
                 "  Empresa 3, Helena Duarte Rocha, empregadora doméstica: Maria das Graças, 1.800,00; folha de "
                 "12/2025 gravada.\n";
    bool temEntrada = false;
    for (const TCompensacaoGPS &c : ConsultaCompensacoesGPS(2))
        temEntrada = temEntrada || c.competencia == 202512;
    if (!temEntrada) {
        TNovaCompensacaoGPS n;
        n.empresa = 2;
        n.competencia = 202512;
        n.de = 202511;
        n.ate = 202511;
        n.tomador = 43;
        n.centro = 1;
        n.valor = Currency::FromUnits(80);
        n.obs = "INSS pago a maior na GPS de 11/2025 da Alfa";
        IncluiCompensacaoGPS(n);
        std::cout
            << "  Compensação de 80.00 na GPS de 12/2025 da empresa 2, tomador 43 (INSS pago a maior em 11/2025)\n";
    }
    PedidoResumoGps p;
    p.competencia = 202512;
    p.empresa = 2;
    p.emissao = 1;
    std::cout << "  GPS de 12/2025 da empresa 2 por tomador (cada guia com a inscrição do tomador):\n";
    Currency soma, empresa;
    for (const GuiaGps &g : LeResumoGps(p).guias) {
        if (g.grupo == "empresa") {
            empresa = g.total;
            continue;
        }
        if (g.grupo != "tomador")
            continue;
        std::printf("    tomador %-3d %-20s base %9s  segurados %8s  empresa %8s  RAT %7s  terceiros %7s  (-) comp. %6s"
                    "  total %9s\n",
                    g.tomador.value_or(0), g.inscricao.c_str(), V(g.base).c_str(), V(g.segurados).c_str(),
                    V(g.empresa_valor).c_str(), V(g.rat).c_str(), V(g.terceiros).c_str(), V(g.compensacao).c_str(),
                    V(g.total).c_str());
        soma += g.total;
    }
    std::cout << "    soma dos tomadores " << V(soma) << " = GPS da empresa " << V(empresa) << "\n";
    p.empresa = 3;
    p.emissao = 0;
    const ResultadoResumoGps d = LeResumoGps(p);
    for (const GuiaDomestica &g : d.domesticas)
        std::cout << "  Simples Doméstico de 12/2025 da empresa 3: INSS " << V(g.inss_segurados) << " + CPP "
                  << V(g.cpp) << " + RAT " << V(g.rat) << " + FGTS " << V(g.fgts) << " + indenização compensatória "
                  << V(g.indenizacao_compensatoria) << " = " << V(g.total) << "\n";
    if (d.domesticas.empty())
        std::cout << "  (sem guia do Simples Doméstico em 12/2025)\n";
    std::cout << "  (folha resumo --competencia 202512 --gps --empresa 3 --json mostra a guia doméstica)\n";
}

RegisterDemoSection section{
    100, "Mais duas empresas: a de cessão de mão de obra a dois tomadores e a empregadora doméstica", ShowEmpresas};

} // namespace demo_empresas_tomadores_domestica
} // namespace folha::app
