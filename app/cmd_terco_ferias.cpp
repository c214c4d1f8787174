// `folha terco-ferias`: the one-third vacation report: for each acquisition period whose vacation began
// from March 2020 to the end of the month, the one-third due, what was paid (with the vacation and in
// later payrolls, allocated oldest period first) and the difference. It only reads the database.
#include "Command.h"
#include "FolhaGravada.h"
#include "OpcoesRelatorioColaborador.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "reports/uCalcRel1_3Ferias.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_terco_ferias {

// comuns is a pointer because it is built from the CLI command, in DefineTerco.
struct Args {
    std::string competencia;
    std::unique_ptr<OpcoesRelatorioColaborador> comuns;
};

// ISO dates for the JSON output; the text output writes dd/mm/yyyy.
std::string Data(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

// Checks the arguments, opens the database, checks the filter against it, runs the calculation and
// prints one entry per acquisition period. An empty result is an error, not an empty report.
int RunTerco(const Args &a) {
    const int competencia = CompetenciaDoTexto(a.competencia);
    FiltroColaborador f = a.comuns->Valida();
    const BancoAberto aberto(a.comuns->Caminho());
    // Needs the open database, and comes before the filter's conditions are handed to Select_Calc.
    f.ConfereNoBanco();
    // Declared before the calculation so that it is destroyed after it: locals go in reverse
    // order, and the calculation was created with this owner.
    TComponent owner;
    std::unique_ptr<TCalcRel1_3Ferias> calculo(TCalculo::Create<TCalcRel1_3Ferias>(&owner));
    TCalcRel1_3Ferias &rel = *calculo;
    rel.SetCompetenciaRelatorio(competencia);
    rel.Select_Calc(competencia, f.CondEmpresa(), f.CondColaboradores());
    // Progress rewrites a single line with control codes, which would litter a redirected error
    // output, so it is shown on a terminal alone.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    if (terminal)
        rel.FProgresso = [](int feitas, int total) {
            std::cerr << "\r\033[Kterco-ferias: férias " << feitas << " de " << total << std::flush;
        };
    // The month, the selection and the progress callback must be set by now; the warnings, periods
    // and allocations are read after it.
    rel.Calcula1_3Ferias();
    // Wipes the last progress line so that the warnings start on an empty one.
    if (terminal)
        std::cerr << "\r\033[K";
    for (const std::string &aviso : rel.Avisos())
        std::cerr << "Atenção: " << aviso << "\n";
    // Tested after the warnings are printed, so they are seen even when there is nothing to
    // report.
    if (rel.Periodos().empty())
        throw EDadosInvalidos("Não há férias gravadas com gozo de 03/2020 a " + MesAnoTexto(competencia) +
                              " na empresa " + std::to_string(f.empresa) +
                              (f.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)"));
    // Goes to standard output, hence left out with --json, where each line must be a JSON object.
    if (!rel.TemVerbasConfiguradas() && !f.json)
        std::cout << "Atenção: o relatório 17 não tem verbas configuradas; só o terço pago com as férias conta\n";
    for (const TPeriodo1_3Ferias &p : rel.Periodos()) {
        // Starts as an array so that a period without payments gives [] and not null.
        nlohmann::ordered_json pagamentos = nlohmann::ordered_json::array();
        // The allocations come in one list for all periods; company, employee and start of the
        // period together pick those of this one. An employee with periods starting 10/05/2019 and
        // 10/05/2020 gets two entries, each with its own payments.
        for (const TAlocacao1_3Ferias &al : rel.Alocacoes())
            if (al.codemp == p.codemp && al.codcol == p.codcol && al.iniPerAquis == p.ini)
                pagamentos.push_back({{"folha", al.folha},
                                      {"competencia", al.competencia},
                                      {"valor", folha_gravada::Dinheiro(al.valor)}});
        if (f.json) {
            // The difference is due less paid: 1000.00 due and 800.00 paid gives 200.00, and it
            // turns negative when more was paid than due.
            nlohmann::ordered_json j{{"codcol", p.codcol},
                                     {"aquisitivo_inicio", Data(p.ini)},
                                     {"aquisitivo_fim", Data(p.fim)},
                                     {"devido", folha_gravada::Dinheiro(p.devido)},
                                     {"pago", folha_gravada::Dinheiro(p.pago)},
                                     {"diferenca", folha_gravada::Dinheiro(p.devido - p.pago)},
                                     {"pagamentos", pagamentos}};
            std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
        } else {
            std::cout << StrZero(p.codcol, 6) << "  " << Coluna(p.nome, 30) << " "
                      << FormatDateTime("dd/mm/yyyy", p.ini) << " a " << FormatDateTime("dd/mm/yyyy", p.fim)
                      << "  devido " << p.devido.ToString(2) << "  pago " << p.pago.ToString(2) << "  diferença "
                      << (p.devido - p.pago).ToString(2) << "\n";
            for (const TAlocacao1_3Ferias &al : rel.Alocacoes())
                if (al.codemp == p.codemp && al.codcol == p.codcol && al.iniPerAquis == p.ini)
                    std::cout << "        " << al.folha << " " << MesAnoTexto(al.competencia) << "  "
                              << al.valor.ToString(2) << "\n";
        }
    }
    return 0;
}

// The options write into Args after this function has returned, so the returned lambda shares its
// ownership.
CommandRun DefineTerco(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês do relatório")->type_name("AAAAMM");
    a->comuns = std::make_unique<OpcoesRelatorioColaborador>(command);
    return [a] { return RunTerco(*a); };
}

RegisterCommand reg{
    "terco-ferias",
    "--competencia AAAAMM [--empresa N] [--colaborador N[,M]] [--json]   o terço de férias devido e pago "
    "de cada período aquisitivo desde 03/2020",
    DefineTerco};

} // namespace cmd_terco_ferias
} // namespace folha::app
