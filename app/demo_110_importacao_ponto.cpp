// Demo section: the time clock's results of 02/2026 imported into the month. A native file
// (db/demo/ponto_202602.txt: Ana's overtime of 8h00 and 4h30, a day of absence with its entry and the
// health plan's co-participation) and one in the clock's own layout 1 with the pay-item plan 1
// (db/demo/ponto_leiaute1_202602.csv: Juliana's overtime and absence), each reviewed and written as
// `folha importar ponto --sim` does; then the February payroll of both, whose payslips show the imported
// overtime with its weekly rest and the absence, and the stored co-participation.
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"
#include "FolhaGravada.h"
#include "ImportacaoPonto.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_importacao_ponto {

void ShowImportacao() {
    AplicaPassoDaDemo("110_importacao_ponto.sql");
    std::cout << "  Arquivo nativo do relógio de ponto:\n";
    MostraImportacaoPonto(PastaDoProjeto("db/demo/ponto_202602.txt"), 202602, 0, 0);
    std::cout << "\n  Arquivo no leiaute 1 do relógio (campos separados por \";\"), verbas pelo plano 1:\n";
    MostraImportacaoPonto(PastaDoProjeto("db/demo/ponto_leiaute1_202602.csv"), 202602, 1, 1);
    std::cout << "  (folha importar ponto --arquivo db/demo/ponto_202602.txt --competencia 202602 --previa --json dá "
                 "a revisão em JSON)\n";

    PedidoCalculo pedido;
    pedido.competencia = 202602;
    pedido.empresa = 1;
    pedido.colaboradores = {1, 4};
    pedido.recalcular = true;
    ProgressoCalculo progresso;
    CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    const TTipoDeFolha &normal = *TipoDeFolha("normal");
    normal.LeHolerites(SelecaoFolha{202602, 1, false, {1, 4}}, [](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202602);
    });
    std::cout << "\n  Co-participação gravada de 02/2026 (titulares):\n";
    for (const auto &r : ConexaoAtual()
                             ->Query("select C.BDCODCOL, C.BDCODPLACONVSAU, C.BDCODOPERADORA, C.BDCODCONVENIO, "
                                     "C.BDVALORCOPARCOL from QRHM_EMP_COPAR_COL C where C.BDCODEMP = 1 and C.BDREF = "
                                     "202602 order by C.BDCODCOL, C.BDCODPLACONVSAU")
                             .rows)
        std::cout << "    colaborador " << r[0].AsInteger() << "  plano " << r[1].AsInteger() << "  operadora "
                  << r[2].AsInteger() << "  convênio " << r[3].AsInteger() << "  " << r[4].AsCurrency().ToString(2)
                  << "\n";
}

RegisterDemoSection section{110, "Importação do ponto de 02/2026: horas extras, faltas e co-participação",
                            ShowImportacao};

} // namespace demo_importacao_ponto
} // namespace folha::app
