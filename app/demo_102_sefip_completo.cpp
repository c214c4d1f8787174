// Demo section: the SEFIP of 12/2025 complete. Bruna, admitted on 15/12/2025 with a digital work card, is
// calculated and stored; a GPS compensation entry of 12/2025 (INSS paid in excess in 10 and 11/2025) is
// recorded and posted; the export then carries her address record (14) and the company complement with
// the compensation and its period (12), and the reports show the company's row with its FGTS guide. The
// file of company 2 (code 150, section 100) carries a taker record (20) per client and Alfa's complement (21).
#include "CalculoFolha.h"
#include "Command.h"
#include "DemoPassos.h"

#include "platform/jovconn/uConexao.h"
#include "returns/uConferenciaSefip.h"
#include "returns/uLancamentoCompensacaoGPS.h"
#include "returns/uRelatorioSefip.h"

#include <iostream>

namespace folha::app {
namespace demo_sefip_completo {

void MostraRegistro(const std::string &prTitulo, const std::vector<std::string> &prLinhas, const char *prTipo) {
    for (const std::string &l : prLinhas)
        if (l.compare(0, 2, prTipo) == 0) {
            std::cout << "  " << prTitulo << ":\n    " << l.substr(0, 120) << "\n    " << l.substr(120, 120) << "\n    "
                      << l.substr(240) << "\n";
            return;
        }
    std::cout << "  (sem registro " << prTipo << ")\n";
}

void ShowSefipCompleto() {
    AplicaPassoDaDemo("102_sefip_completo.sql");
    PedidoCalculo pedido;
    pedido.competencia = 202512;
    pedido.empresa = 1;
    pedido.colaboradores = {60};
    ProgressoCalculo progresso;
    CalculaFolha(pedido, ConexaoAtual()->Database(), progresso);
    std::cout << "  Bruna Teixeira Campos (60), admitida em 15/12/2025, calculada e gravada em 12/2025\n";
    bool temEntrada = false;
    for (const TCompensacaoGPS &c : ConsultaCompensacoesGPS(1))
        temEntrada = temEntrada || c.competencia == 202512;
    if (!temEntrada) {
        TNovaCompensacaoGPS n;
        n.empresa = 1;
        n.competencia = 202512;
        n.de = 202510;
        n.ate = 202511;
        n.valor = Currency::FromUnits(150);
        n.obs = "INSS pago a maior em 10 e 11/2025";
        const TResultadoCompensacaoGPS r = IncluiCompensacaoGPS(n);
        std::cout << "  Compensação da GPS de 12/2025 (lançamento " << r.entrada.chave << "): 150.00 de 10/2025 a "
                  << "11/2025, contabilizada em 31/12/2025 (débito " << r.debito.ToString(2) << ", crédito "
                  << r.credito.ToString(2) << ")\n";
    }
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.data_fgts = TDateTime::EncodeDate(2026, 1, 7);
    const TResultadoConferenciaSefip r = ExportaSefip(p);
    std::cout << "\nArquivo SEFIP de 12/2025 (exportação " << r.exportacao << "):\n";
    if (!r.arquivos.empty()) {
        const std::vector<std::string> linhas = LinhasArquivoSefip(r.arquivos[0].chave);
        MostraRegistro("complemento da empresa (12): compensação na 147, período na 162 e 168", linhas, "12");
        MostraRegistro("endereço do trabalhador (14): admitida no mês, carteira digital do CPF na 145", linhas, "14");
    }
    // Company 2 (demo section 100) collects under code 150: a taker record (20) per client, the taker
    // complement (21) with Alfa's compensation, each client's workers under it.
    TPedidoConferenciaSefip p150 = p;
    p150.empresas = {2};
    p150.recolhimento = 150;
    if (ConexaoAtual()
            ->Query("select first 1 1 from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = 2 and BDREFTOMADOR = 202512")
            .rows.empty())
        std::cout << "  (a empresa 2 não tem folha de 12/2025: a seção 100 da demonstração a calcula)\n";
    else {
        const TResultadoConferenciaSefip r150 = ExportaSefip(p150);
        std::cout << "\nArquivo SEFIP de 12/2025 da empresa 2, código 150 (exportação " << r150.exportacao << "):\n";
        if (!r150.arquivos.empty()) {
            const std::vector<std::string> linhas = LinhasArquivoSefip(r150.arquivos[0].chave);
            std::string tipos;
            for (const std::string &l : linhas)
                tipos += l.substr(0, 2) + " ";
            std::cout << "  registros: " << tipos << "\n";
            MostraRegistro("tomador (20): inscrição do tomador na 18, nome e endereço", linhas, "20");
            MostraRegistro("complemento do tomador (21): compensação na 54, período na 69 e 75", linhas, "21");
            std::cout << "  (tests/cli/golden/sefip_tomadores_202512_001.RE é este arquivo conferido campo a campo)\n";
        }
    }
    const TRelatorioSefip rel = RelatorioSefip(r.exportacao);
    for (const auto &e : rel.empresas) {
        std::cout << "  Relatório, empresa " << e.empresa << " - " << e.nome << ": FPAS " << e.fpas << ", base 8% "
                  << e.base8.ToString(2) << ", base 2% " << e.base2.ToString(2) << ", FGTS " << e.fgts.ToString(2);
        if (e.tem_guia)
            std::cout << "; guia do FGTS " << e.guia.chave << " de " << e.guia.valor.ToString(2) << " para "
                      << e.guia.trabalhadores << " trabalhador(es)";
        std::cout << "\n";
    }
    std::cout << "  (folha compensacao-gps --consulta --json e folha sefip --relatorio --exportacao " << r.exportacao
              << " --json dão o mesmo em JSON)\n";
}

RegisterDemoSection section{102, "SEFIP completa de 12/2025: endereço da admitida, compensação da GPS e relatórios",
                            ShowSefipCompleto};

} // namespace demo_sefip_completo
} // namespace folha::app
