// Demo section: the 13th salary of 2025 of the demo company, its advance calculated, stored and posted
// in 11/2025 and the 13th salary in 12/2025 over the year's history, with the summary and two payslips
// of each.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"

#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>
#include <vector>

namespace folha::app {
namespace demo_decimo_terceiro {

void Mostra(const char *nome, int competencia) {
    const TTipoDeFolha &tipo = *TipoDeFolha(nome);
    PedidoCalculo pedido;
    pedido.tipo = &tipo;
    pedido.competencia = competencia;
    pedido.empresa = 1;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::string titulo = tipo.Descricao();
    titulo[0] = char(std::toupper(static_cast<unsigned char>(titulo[0])));
    char linha[200];
    std::snprintf(linha, sizeof linha,
                  "  %s %02d/%04d: %zu colaborador(es) calculado(s) e gravado(s), %zu inconsistência(s)\n",
                  titulo.c_str(), competencia % 100, competencia / 100, r.calculados.size(), r.inconsistencias.size());
    std::cout << linha << ResumoTexto(r.totais);
    // Two payslips: the first employee and the last one stored.
    std::vector<Holerite> holerites;
    tipo.LeHolerites(SelecaoFolha{competencia, 1, true, {}}, [&](const Holerite &h) { holerites.push_back(h); });
    if (!holerites.empty())
        std::cout << "\n" << HoleriteTexto(holerites.front(), competencia);
    if (holerites.size() > 1)
        std::cout << "\n" << HoleriteTexto(holerites.back(), competencia);
    std::cout << "\n";
}

void ShowDecimoTerceiro() {
    Mostra("adiantamento-13", 202511);
    Mostra("13", 202512);
    std::cout << "  (folha holerite --competencia 202512 --folha 13 mostra todos os holerites)\n";
}

RegisterDemoSection section{65, "13º salário de 2025: adiantamento em 11/2025 e 13º em 12/2025", ShowDecimoTerceiro};

} // namespace demo_decimo_terceiro
} // namespace folha::app
