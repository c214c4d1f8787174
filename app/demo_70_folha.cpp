// Demo section: the normal monthly payroll of the demo company calculated, stored and posted for
// 12/2025 (for the carries into January) and 01/2026, with the summary and three payslips of January.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"

#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

namespace folha::app {
namespace demo_folha {

void CalculaMes(int competencia) {
    PedidoCalculo pedido;
    pedido.competencia = competencia;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    char linha[160];
    std::snprintf(linha, sizeof linha, "  %02d/%04d: %zu colaborador(es) calculado(s) e gravado(s)", competencia % 100,
                  competencia / 100, r.calculados.size());
    std::cout << linha;
    if (!r.mantidos.empty())
        std::cout << ", " << r.mantidos.size() << " já gravado(s) mantido(s)";
    std::cout << ", " << r.inconsistencias.size() << " inconsistência(s)\n";
}

void ShowFolha() {
    CalculaMes(202512);
    CalculaMes(202601);
    // The demo company is small: its payslips are kept to choose three.
    std::vector<Holerite> holerites;
    const TotaisFolha totais =
        LeFolhaGravada(SelecaoFolha{202601, 1, true, {}}, [&](const Holerite &h) { holerites.push_back(h); });
    std::cout << "\n  Resumo da folha de 01/2026\n" << ResumoTexto(totais);
    // Three payslips, of different kinds of contract where the month has them.
    std::vector<const Holerite *> escolhidos;
    for (const Holerite &h : holerites)
        if (escolhidos.size() < 3 &&
            std::none_of(escolhidos.begin(), escolhidos.end(), [&](const Holerite *e) { return e->tipo == h.tipo; }))
            escolhidos.push_back(&h);
    for (const Holerite &h : holerites)
        if (escolhidos.size() < 3 && std::find(escolhidos.begin(), escolhidos.end(), &h) == escolhidos.end())
            escolhidos.push_back(&h);
    std::sort(escolhidos.begin(), escolhidos.end(),
              [](const Holerite *a, const Holerite *b) { return a->codcol < b->codcol; });
    for (const Holerite *h : escolhidos)
        std::cout << "\n" << HoleriteTexto(*h, 202601);
    std::cout << "  (folha holerite --competencia 202601 mostra todos os holerites)\n";
}

RegisterDemoSection section{70, "Folha normal de 01/2026, calculada e gravada", ShowFolha};

} // namespace demo_folha
} // namespace folha::app
