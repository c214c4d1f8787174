// `folha fgts-individualizar`: the FGTS individualisation of a month. Each company's stored FGTS is
// corrected so that, per rate, it adds up to the sum of the bases at the rate cut to two decimals: each
// employee's values agree with his own bases, the cents left are spread over the employees, and the
// payrolls, their FGTS postings and an audit entry are written in one transaction per company. It
// rewrites stored payrolls: without a terminal to confirm, --sim is required. Exit codes: 0 done, 1 not
// confirmed or failed (a company not written is left as it was), 2 bad usage or bad input (nothing changed).
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "foundation/uCadastros.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "returns/fgts/uIndividualizacaoFGTS.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_fgts_individualizar {

// Corrects the stored FGTS of a month after settling everything that could stop it. The closure
// made by Define first has Valida turn the option texts into a Pedido, then hands it to
// Individualiza, which opens the database, fixes the list of companies, asks for confirmation,
// runs TIndividualizacaoFGTS::Executa and gives its result to Imprime. The refusals thrown here
// come before Executa. An empty company list in the Pedido means that none was named;
// EmpresasDaCompetencia replaces it with the companies found.
struct Args {
    std::string competencia, empresas;
    bool sim = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Args after checking. The month is the number AAAAMM, and an empty `empresas` stands for no
// filter.
struct Pedido {
    int competencia = 0;
    std::vector<int> empresas;
};

// Turns "3,7,3" into 3 and 7: the order of first appearance is kept and a repeat is dropped, so a
// company reaches the correction once.
std::vector<int> ListaDeEmpresas(const std::string &texto) {
    std::vector<int> r;
    // Needed because the loop below runs at least once and would hand an empty piece to
    // NumeroDoTexto.
    if (texto.empty())
        return r;
    size_t inicio = 0;
    // The test is <= so that a trailing comma is not swallowed: in "3," the second pass starts at
    // 2, the size, and its empty piece still goes through NumeroDoTexto.
    while (inicio <= texto.size()) {
        // Without a further comma, find gives npos; min brings it down to the size, so that fim +
        // 1 passes the end and stops the loop instead of wrapping to 0. For "12,5" the pieces are
        // 0 to 2 and 3 to 4, and inicio ends at 5.
        const size_t fim = std::min(texto.find(',', inicio), texto.size());
        const int e = NumeroDoTexto(texto.substr(inicio, fim - inicio), "--empresa", 1, 999999999);
        if (std::find(r.begin(), r.end(), e) == r.end())
            r.push_back(e);
        inicio = fim + 1;
    }
    return r;
}

Pedido Valida(const Args &a) {
    Pedido p;
    if (a.competencia.empty())
        throw EDadosInvalidos("Informe a competência: --competencia AAAAMM");
    p.competencia = CompetenciaDoTexto(a.competencia);
    p.empresas = ListaDeEmpresas(a.empresas);
    a.banco->Valida();
    // The test is on standard input, where the answer is typed, so a run with just its output
    // redirected may still ask. Past this point, a run without --sim has a terminal.
    if (!a.sim && !isatty(STDIN_FILENO))
        throw EDadosInvalidos("Sem terminal para confirmar a individualização do FGTS, que regrava as folhas e a "
                              "contabilização: use --sim para individualizar sem pergunta");
    return p;
}

std::string Dinheiro(Currency v) { return v.ToString(2); }

//! The companies of the run, all of which must exist and have stored payrolls in the month.
std::vector<int> EmpresasDaCompetencia(const Pedido &p) {
    // Checked before the payrolls, so that a mistyped company is reported as unknown and not as
    // lacking a payroll.
    for (int e : p.empresas)
        if (!EmpresaExiste(e))
            throw EDadosInvalidos("A empresa " + std::to_string(e) + " não existe");
    const std::vector<int> comFolha = TIndividualizacaoFGTS::EmpresasComFolha(p.competencia, p.empresas);
    // One named company without a payroll refuses the whole run: with 3,7 asked for and 3 found, 7
    // is reported and 3 is not corrected either.
    for (int e : p.empresas)
        if (std::find(comFolha.begin(), comFolha.end(), e) == comFolha.end())
            throw EDadosInvalidos("Não há folha gravada de " + MesAnoTexto(p.competencia) + " na empresa " +
                                  std::to_string(e));
    // Reached with an empty list when no company was named, since a named one would have failed in
    // the loop above.
    if (comFolha.empty())
        throw EDadosInvalidos("Não há folha gravada de " + MesAnoTexto(p.competencia));
    return comFolha;
}

void Imprime(const TResultadoIndividualizacaoFGTS &r, bool json) {
    if (json) {
        nlohmann::ordered_json j;
        j["fgts_individualizacao"] = r.Competencia;
        // This reference points into j, and an ordered_json object keeps its members in a vector:
        // a new key in j could move them and leave it dangling. That is why "inconsistencias" is
        // added after the loop.
        auto &empresas = j["empresas"] = nlohmann::ordered_json::array();
        for (const TEmpresaIndividualizada &e : r.Empresas) {
            nlohmann::ordered_json je;
            je["empresa"] = e.Empresa;
            je["codigo_recolhimento"] = e.CodigoRecolhimento;
            // Same care as above: `percs` is finished before the "colaboradores" key is added to
            // je.
            auto &percs = je["percentuais"] = nlohmann::ordered_json::array();
            for (const TTotalPercentualFGTS &t : e.Percentuais)
                percs.push_back({{"percentual", t.Percentual.ToDouble()},
                                 {"base", t.Base.ToDouble()},
                                 {"fgts_calculado", t.FGTSCalculado.ToDouble()},
                                 {"fgts_antes", t.FGTSAntes.ToDouble()},
                                 {"fgts_depois", t.FGTSDepois.ToDouble()}});
            auto &cols = je["colaboradores"] = nlohmann::ordered_json::array();
            for (const TFGTSColaborador &c : e.Colaboradores)
                cols.push_back({{"codcol", c.CodCol},
                                {"tomador", c.CodTPCC},
                                {"fn", c.FN.ToDouble()},
                                {"fe", c.FE.ToDouble()},
                                {"13fn", c.FGTS13FN.ToDouble()},
                                {"a13", c.A13.ToDouble()},
                                {"s13", c.S13.ToDouble()}});
            empresas.push_back(std::move(je));
        }
        j["inconsistencias"] = nlohmann::ordered_json::array();
        std::cout << j.dump() << "\n";
        return;
    }
    std::cout << "Individualização do FGTS de " << MesAnoTexto(r.Competencia) << "\n";
    for (const TEmpresaIndividualizada &e : r.Empresas) {
        std::cout << "Empresa " << e.Empresa << " (código de recolhimento " << e.CodigoRecolhimento << ")\n";
        for (const TTotalPercentualFGTS &t : e.Percentuais)
            std::cout << "  " << Dinheiro(t.Percentual) << " %: base " << Dinheiro(t.Base) << ", FGTS calculado "
                      << Dinheiro(t.FGTSCalculado) << ", gravado antes " << Dinheiro(t.FGTSAntes) << ", depois "
                      << Dinheiro(t.FGTSDepois) << "\n";
        // The rates are already printed, so a company with no change still shows its totals.
        if (e.Colaboradores.empty()) {
            std::cout << "  nenhum colaborador alterado\n";
            continue;
        }
        std::cout << "  " << e.Colaboradores.size() << " colaborador(es) alterado(s):\n";
        // A negative CodTPCC means no service taker and is left out of the text; the JSON carries
        // the number as it is.
        for (const TFGTSColaborador &c : e.Colaboradores)
            std::cout << "    " << c.CodCol << (c.CodTPCC >= 0 ? " (tomador " + std::to_string(c.CodTPCC) + ")" : "")
                      << ": FGTS " << Dinheiro(c.FN) << ", férias " << Dinheiro(c.FE) << ", 13º rescisão "
                      << Dinheiro(c.FGTS13FN) << ", adto 13º " << Dinheiro(c.A13) << ", 13º " << Dinheiro(c.S13)
                      << "\n";
    }
}

int Individualiza(const Pedido &p, const std::string &banco, bool sim, bool json) {
    const BancoAberto aberto(banco);
    // Comes before the question, so that nobody confirms a change that the database cannot take.
    RecusaBancoSomenteLeitura(banco, "nada foi alterado");
    const std::vector<int> empresas = EmpresasDaCompetencia(p);
    // With --sim the question is not evaluated at all. The companies were settled first so that it
    // can state how many will be rewritten.
    if (!sim &&
        !RespostaSim("Individualizar o FGTS de " + MesAnoTexto(p.competencia) + " (" + std::to_string(empresas.size()) +
                     " empresa(s)) e regravar as folhas e a contabilização?")) {
        std::cout << "Individualização cancelada: nada foi alterado.\n";
        return 1;
    }
    // The progress line, row by row of the selection, only on a terminal.
    TfrStatusProcesso status;
    bool mostrou = false;
    // Progress goes to the error output, leaving the standard output to the result. The callback
    // keeps a reference to `mostrou`, a local that is still alive while Executa runs.
    if (!json && isatty(STDERR_FILENO))
        status.AoAlterar = [&mostrou](const TfrStatusProcesso &s) {
            if (s.PosicaoPrincipal() <= 0)
                return;
            // The carriage return rewrites the same line, and the trailing spaces cover what a
            // slightly longer one left behind.
            std::cerr << "\r" << s.LabelPrincipal() << " " << s.PosicaoPrincipal() << "/" << s.MaximoPrincipal()
                      << "   " << std::flush;
            mostrou = true;
        };
    const TResultadoIndividualizacaoFGTS r = TIndividualizacaoFGTS::Executa(p.competencia, empresas, &status);
    // Ends the progress line, which has no line break of its own, if one was drawn.
    if (mostrou)
        std::cerr << "\n";
    Imprime(r, json);
    return 0;
}

CommandRun Define(CLI::App &command) {
    // CLI11 writes into these fields when it parses, after Define has returned; the closure's
    // share of the pointer keeps them alive until the command runs.
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês das folhas gravadas")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresas, "as empresas (sem ela, todas as que têm folha no mês)")
        ->type_name("N[,M]");
    command.add_flag("--sim", a->sim, "individualiza sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        const Pedido p = Valida(*a);
        return Individualiza(p, a->banco->Caminho(), a->sim, a->json);
    };
}

// Define is not called by name: this object hands it over, with the command's name and usage, when
// it is constructed at static initialisation.
RegisterCommand reg{"fgts-individualizar",
                    "--competencia AAAAMM [--empresa N[,M]] [--sim] [--json]   acerta o FGTS gravado de cada "
                    "colaborador, por empresa, tomador e percentual, ao centavo do total da guia",
                    Define};

} // namespace cmd_fgts_individualizar
} // namespace folha::app
