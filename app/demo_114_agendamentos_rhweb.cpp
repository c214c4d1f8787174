// Demo section: schedules the web HR sends. A vacation of Ana Paula Ferreira for July 2026 (20 days and 10
// sold), the advance of her 13th salary with it and a raise of 5 % with a motive this system does not
// know yet; the import checks and stages them (the motive is registered on the way) and the staging
// tables are listed as the host's calculation screens read them.
#include "Command.h"
#include "ImportacaoRhWebDemo.h"

#include "import/webhr/records/uAgendadosZubra.h"
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/DinheiroJson.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

#include <iostream>

namespace folha::app {
namespace demo_agendamentos_rhweb {

void Registra(TConexao &con) {
    if (con.Query("select count(*) from QRH_ZUBRA_TREGISTRO where BDCODARQ = 11400").rows[0][0].AsInteger() > 0)
        return; // the section ran before on this database
    con.StartTransaction();
    int reg = 0;
    const auto registro = [&](int tipo, const std::string &linha) {
        ++reg;
        con.Execute("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, "
                    "BDLINHA) values (1, 11400, ?, ?, ?, ?)",
                    {Variant(reg), Variant(tipo), Variant("1-11400-" + std::to_string(reg)), Variant(linha)});
    };
    registro(55, ";1;;1;;2026-07-01;2026-07-20;10;1");                     // vacation, 10 days sold, with the advance
    registro(56, ";1;;1;;;07/2026;1;50");                                  // the 13th salary's advance, 50 %
    registro(51, ";1;;1;;2026-03-01;5;0;0;Reajuste por mérito (RH web);"); // a raise of 5 %, a new motive
    con.Commit();
}

void ShowAgendamentos() {
    TConexao &con = *ConexaoAtual();
    Registra(con);
    // the rows of other sections are theirs to show
    ImportacaoRhWebDemo importacao([](const std::string &r) { return r.find(".11400.") != std::string::npos; });
    if (!importacao.Grava())
        return;
    std::cout << "  Importação gravada (folha rhweb importar --sem-baixar --sim --json faz o mesmo).\n";
    const auto mostra = [](const char *tipo, const char *titulo) {
        const auto r = AgendadosZubra(tipo, 1);
        std::cout << "\n  " << titulo << " (folha rhweb agendados --tipo " << tipo << "):\n";
        for (const auto &l : r["linhas"]) {
            std::cout << "   ";
            for (const auto &[k, v] : l.items())
                std::cout << " " << k << "="
                          << (v.is_string() ? dinheiro_json::TextoDeDinheiro(v.get<std::string>()) : v.dump());
            std::cout << "\n";
        }
    };
    mostra("ferias", "Agendamento de férias");
    mostra("adiantamento-13", "Agendamento de adiantamento 13º salário");
    mostra("aumento", "Aumentos salariais");
    const TQueryResult m = con.Query("select BDCODMAS, BDDESCMAS from QRH_BASE_TMOTAUMSAL where BDDESCMAS = ?",
                                     {Variant("Reajuste por mérito (RH web)")});
    if (!m.rows.empty())
        std::cout << "  Motivo registrado na leitura da linha: " << m.rows[0][0].AsInteger() << " - "
                  << m.rows[0][1].AsString() << "\n";
}

RegisterDemoSection section{114, "Importação do RH web: agendamentos de férias, 13º salário e aumento",
                            ShowAgendamentos};

} // namespace demo_agendamentos_rhweb
} // namespace folha::app
