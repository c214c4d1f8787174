// Demo section: an intermittent worker's convocation split among service takers. Worker 17 served both
// works of the client company in January 2026 (the first from the 1st, the second from the 15th): his
// time at each site is recorded, his convocations are calculated again and each is stored per taker, the
// shares adding up to the convocation; the split payslip of his second convocation is shown.
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"

#include "payroll/intermittent/uFolhasIntermitentesGravadas.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_intermitente_tomadores {

void ShowIntermitenteTomadores() {
    TConexao &con = *ConexaoAtual();
    con.Execute("delete from QRHF_EMP_TPREPFN where BDCODEMP = 1 and BDCODCOL = 17 and BDREFENTRADA = 202601");
    con.Execute("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
                "BDCODTPCC) values (1, 17, 202601, 1, '2026-01-01', 1, 41)");
    con.Execute("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
                "BDCODTPCC) values (1, 17, 202601, 2, '2026-01-15', 1, 42)");
    con.Commit();
    PedidoCalculo pedido;
    pedido.tipo = &TipoDeFolhaIntermitente();
    pedido.competencia = 202601;
    pedido.empresa = 1;
    pedido.colaboradores = {17};
    pedido.recalcular = true;
    ProgressoCalculo progresso;
    const ResultadoCalculo r = CalculaFolha(pedido, con.Database(), progresso);
    std::cout << "  01/2026: " << r.calculados.size() << " intermitente(s) com tempo em tomadores calculado(s) de "
              << "novo, " << r.inconsistencias.size() << " inconsistência(s)\n";
    int convocacoes = 0;
    const TotaisFolha totais =
        pedido.tipo->LeHolerites(SelecaoFolha{202601, 1, false, {17}, true}, [&](const Holerite &h) {
            ++convocacoes;
            if (h.convocacao && h.convocacao->codigo == 2)
                std::cout << "\n" << HoleriteTexto(h, 202601, true);
        });
    std::cout << "  " << convocacoes << " convocação(ões) rateada(s) entre tomadores\n" << ResumoTexto(totais);
    std::cout << "  (folha holerite --competencia 202601 --folha intermitente --por-tomador mostra cada tomador)\n";
}

RegisterDemoSection section{74, "Convocações intermitentes de 01/2026 rateadas entre tomadores de serviço",
                            ShowIntermitenteTomadores};

} // namespace demo_intermitente_tomadores
} // namespace folha::app
