// Demo section: what the web HR sends about the employees of February 2026 reaches the month's payroll.
// Helena (18) did 10 hours of overtime at 50 % and 4 at 100 % and missed Wednesday 11/02; Bruna (14) is
// ill from 01/02 and the sickness benefit takes her from the 16th day of the leave (16/02). The rows are
// recorded as the download leaves them, the import shows and writes them, and February is calculated
// again for both. The company counts an absence item's days from the absence entries (the reference of
// its "Faltas" item reads `diasfalnaojust` from here on).
#include "CalculoFolha.h"
#include "Command.h"
#include "FolhaGravada.h"
#include "ImportacaoRhWebDemo.h"

#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_eventos_rhweb {

constexpr int kArquivo = 11300;

void Registra(TConexao &con) {
    if (con.Query("select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = ?", {Variant(kArquivo)})
            .rows[0][0]
            .AsInteger() > 0)
        return; // the section ran before on this database
    con.StartTransaction();
    const auto registro = [&](int reg, int codigo, bool json, const std::string &texto) {
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDJSON, "
                    "BDJSONVALUE, BDLINHA) values (1, ?, ?, ?, ?, ?, ?, ?)",
                    {Variant(kArquivo), Variant(reg), Variant(codigo),
                     Variant("1-" + std::to_string(kArquivo) + "-" + std::to_string(reg)),
                     Variant(json ? "TRUE" : "FALSE"), json ? Variant(texto) : Variant(),
                     json ? Variant() : Variant(texto)});
    };
    // two overtime launches (a record line and the web HR's JSON form)
    registro(1, 108, false, ";1;;18;;20/02/2026;7;10,00;0");
    registro(2, 108, true, R"({"empresa": 1, "colaborador": 18, "data": "2026-02-21", "verba": 8, "referencia": 4})");
    // an absence of a day, its discount in days and the week's paid rest discounted
    registro(3, 110, false, ";1;;18;;11/02/2026;2;8;1;0");
    // the leave: the benefit's situation from 16/02 to 17/03, the certificate from 01/02
    registro(4, 54, false,
             ";1;;14;;2;16/02/2026;;;;;J06;45;01/02/2026;45;17/03/2026;0;01/02/2026;45;17/03/2026;1;;;;;;"
             "Licença médica;;");
    con.Execute("update QRH_BASE_TVERBAS set BDFORMREFVER = 'diasfalnaojust' where BDCODVER = 12");
    con.Execute("update or insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values "
                "(1, '0.007.0.0', 12, -1) matching (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL)");
    con.Commit();
}

void ShowEventos() {
    TConexao &con = *ConexaoAtual();
    Registra(con);
    ImportacaoRhWebDemo importacao([](const std::string &r) { // the section's own rows
        return r.rfind("1." + std::to_string(kArquivo) + ".", 0) == 0;
    });
    TImportacaoZUBRAMgr &mgr = importacao.mgr;
    for (const auto &[nome, classe] : mgr.FListaClasses) {
        const nlohmann::ordered_json linhas = classe->GetLinhasRevisao();
        if (!linhas.is_array() || linhas.empty() || linhas[0].contains("novo"))
            continue;
        std::cout << "  " << classe->GetDescricaoTreeView() << ":\n";
        for (const auto &r : linhas) {
            std::cout << "    " << r["empresa"].dump() << "." << r["colaborador"].dump();
            for (const auto &[k, v] : r.items())
                if (k != "empresa" && k != "colaborador" && !v.is_null())
                    std::cout << " " << k << " "
                              << (v.is_string() ? dinheiro_json::TextoDeDinheiro(v.get<std::string>()) : v.dump());
            std::cout << "\n";
        }
    }
    if (!importacao.Grava())
        return;
    std::cout << "  Importação gravada (folha rhweb importar --sem-baixar --sim --json faz o mesmo).\n";
    PedidoCalculo pedido;
    pedido.competencia = 202602;
    pedido.empresa = 1;
    pedido.colaboradores = {14, 18};
    pedido.recalcular = true;
    ProgressoCalculo progresso;
    CalculaFolha(pedido, con.Database(), progresso);
    const TTipoDeFolha &tipo = *TipoDeFolha("normal");
    tipo.LeHolerites(SelecaoFolha{202602, 1, false, {14, 18}}, [](const Holerite &h) {
        std::cout << "\n" << HoleriteTexto(h, 202602);
    });
    std::cout << "  (Helena: as horas extras pela hora de horas extras do mês com 50 % e 100 %, a falta um dia do\n"
                 "   salário, salário / 30; Bruna: o benefício de 16/02 a 28/02 tira 13 dos 30 dias, ficam 17 dias de\n"
                 "   salário; folha holerite --competencia 202602 --colaborador 18 mostra o mesmo)\n";
}

RegisterDemoSection section{113, "Importação do RH web: horas extras, falta e afastamento de 02/2026 na folha",
                            ShowEventos};

} // namespace demo_eventos_rhweb
} // namespace folha::app
