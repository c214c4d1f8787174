// Demo section: the complement of the 13th salary of 2025. The 13th salary was paid in December on the
// salaries then in force and the averages of January to November; the collective agreement of
// 10/02/2026 (the section before) raised the salaries 3 % from 11/2025. The complement recalculates the
// 13th salary of the year on the raised salary and the whole year's averages and pays the difference to
// the 13th already paid, with the difference of its INSS and the FGTS of the difference.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"

#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>
#include <vector>

namespace folha::app {
namespace demo_complemento_13 {

void ShowComplemento13() {
    AplicaPassoDaDemo("89_verbas_do_complemento_13.sql");
    const TTipoDeFolha &tipo = *TipoDeFolha("complemento-13");
    PedidoCalculo pedido;
    pedido.tipo = &tipo;
    pedido.competencia = 202512;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::printf("  Complemento de 13º salário 12/2025: %zu colaborador(es) calculado(s) e gravado(s), %zu já "
                "gravado(s), %zu inconsistência(s)\n",
                r.calculados.size(), r.mantidos.size(), r.inconsistencias.size());
    // The summary of what is stored, also when an earlier run stored it.
    TotaisFolha totais = tipo.LeHolerites(SelecaoFolha{202512, 1, true, {}}, [](const Holerite &) {});
    std::cout << ResumoTexto(totais);
    // Two payslips: an employee with variable pay (her averages recalculated with December's) and one
    // without (the raise alone).
    tipo.LeHolerites(SelecaoFolha{202512, 1, false, {1, 8}}, [&](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202512);
    });
    std::cout << "\n  (folha holerite --competencia 202512 --folha complemento-13 mostra todos os holerites)\n";
}

RegisterDemoSection section{89, "Complemento do 13º salário de 2025 pelo aumento do acordo coletivo de 02/2026",
                            ShowComplemento13};

} // namespace demo_complemento_13
} // namespace folha::app
