// Demo section: the one-off payrolls of 2026. Profit sharing (type 1) of 10.000,00 is paid to every
// employee on 20/03/2026 and again on 20/08/2026, taxed apart with the exclusive table of Lei
// 10.101/2000: the first at 15 % less 1.360,25 (139,75), the second on the year's 20.000,00 at 27,5 % less
// 3.166,80 and less the 139,75 already withheld (2.193,45); a bonus (type 2) of 1.500,00 is paid to two
// employees on 15/06/2026 on the monthly table, on its own, with the INSS and FGTS its item bears (profit
// sharing bears neither). No family allowance on any.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"

#include "foundation/uFichaIRRFMGR.h"
#include "payroll/other/oneoff/uFolhasAvulsasGravadas.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace demo_folha_avulsa {

void Calcula(int prTipo, int prData, const std::string &prNome) {
    const TTipoDeFolha &tipo = TipoDeFolhaAvulsa(prTipo, prData);
    const TDateTime data = DataDaChave(prData);
    int n = 0;
    for (const TGrupoFolhaAvulsa &g : GruposDaSelecaoGeral(1, data, data, prTipo)) {
        PedidoCalculo pedido;
        pedido.tipo = &tipo;
        pedido.competencia = data.Referencia();
        pedido.empresa = 1;
        pedido.colaboradores = g.colaboradores;
        pedido.gravaEmSegundoPlano = false;
        ProgressoCalculo progresso;
        n += static_cast<int>(CalculaFolha(pedido, ConexaoAtual()->Database(), progresso).calculados.size());
    }
    const TotaisFolha totais = tipo.LeHolerites(SelecaoFolha{data.Referencia(), 1, true, {}}, [](const Holerite &) {});
    std::printf("  %s paga em %s: %d colaborador(es) calculado(s) nesta execução, %d gravado(s); IRRF %s\n",
                prNome.c_str(), FormatDateTime("dd/mm/yyyy", data).c_str(), n, totais.colaboradores,
                totais.irrf.ToString(2).c_str());
}

void ShowFolhaAvulsa() {
    Calcula(1, 20260320, "PLR (tipo 1)");
    Calcula(2, 20260615, "Gratificação (tipo 2)");
    Calcula(1, 20260820, "Segunda PLR (tipo 1)");
    // The second payment of one employee: the year's sum taxed, less the tax withheld in March.
    TipoDeFolhaAvulsa(1, 20260820).LeHolerites(SelecaoFolha{202608, 1, false, {1}}, [](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202608);
    });
    // Box 5 of her income statement of 2026: both payments, taxed apart.
    std::unique_ptr<TFichaIRRFMGR> mgr(TFichaIRRFMGR::CreateMgr(nullptr, false));
    mgr->Select_DeclaracaoRendimentos(true, false, "BDCODEMP = 1", "BDCODCOL = 1", "", 2026, false, Currency(),
                                      Currency(), Currency(), Currency(), 1, 0, "", "", "", "", false);
    for (mgr->First(); !mgr->Eof(); mgr->Next())
        std::cout << "\n  Comprovante de rendimentos de 2026, " << mgr->FieldByName("BDNOMCOL").AsString()
                  << ", quadro 5: participação nos lucros (líquida) "
                  << Arredonda(mgr->FieldByName("BDLIQUIDOPLR").AsCurrency(), 2).ToString(2) << ", IRRF "
                  << Arredonda(mgr->FieldByName("BDVALIRPLR").AsCurrency(), 2).ToString(2) << "\n";
    std::cout << "  (folha holerite --folha avulsa --tipo 1 --pagamento 2026-08-20 mostra todos os holerites; folha "
                 "informe --ano 2026 o comprovante)\n";
}

RegisterDemoSection section{94, "Folhas avulsas de 2026: PLR em março e agosto, gratificação em junho",
                            ShowFolhaAvulsa};

} // namespace demo_folha_avulsa
} // namespace folha::app
