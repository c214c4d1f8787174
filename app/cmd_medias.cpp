// `folha medias`: the averages report: for each employee, the averages of variable pay that a 13th
// salary, a vacation or a termination of the month would take into account, per pay item of the union's
// averages plan, with the months that count. It runs the averages calculation kind and stores nothing.
#include "Command.h"
#include "FolhaGravada.h"
#include "OpcoesRelatorioColaborador.h"
#include "ValidaFolha.h"

#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/BancoDeDados.h"
#include "reports/uCalcRelMedias.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_medias {

// The options as typed. tipo has no default, so Valida can tell a missing --tipo from a wrong one.
// The enclosing namespace keeps this Args apart from the types of the same name in the other
// commands.
struct Args {
    std::string competencia, tipo;
    std::unique_ptr<OpcoesRelatorioColaborador> comuns;
};

struct Pedido {
    int competencia = 0;
    std::string tipo; //!< "13", "ferias", "rescisao"
    FiltroColaborador filtro;
};

// Checks the options without touching the database. tipo goes on as text, since the calculation
// takes it in that form, so only these three spellings may pass.
Pedido Valida(const Args &a) {
    Pedido p;
    p.competencia = CompetenciaDoTexto(a.competencia);
    if (a.tipo != "13" && a.tipo != "ferias" && a.tipo != "rescisao")
        throw EDadosInvalidos(a.tipo.empty() ? "Informe o tipo das médias: --tipo 13|ferias|rescisao"
                                             : "--tipo " + a.tipo + " não existe: use 13, ferias ou rescisao");
    p.tipo = a.tipo;
    p.filtro = a.comuns->Valida();
    return p;
}

int RunMedias(const Args &a) {
    Pedido p = Valida(a);
    const BancoAberto aberto(a.comuns->Caminho());
    p.filtro.ConfereNoBanco();
    // Declared before calculo because calculo receives its address: locals are destroyed in
    // reverse order, so the owner is still there when the calculation goes.
    TComponent owner;
    std::unique_ptr<TCalcRelMedias> calculo(TCalculo::Create<TCalcRelMedias>(&owner));
    // Progress is shown only when stderr is a terminal. A redirected stderr gets no control
    // characters, and stdout carries nothing but the report.
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // The whole report is in memory before a line of it is printed. The callback captures by
    // reference, which holds because the locals it uses outlive the call to Relatorio.
    const std::vector<TMediasColaborador> relatorio = calculo->Relatorio(
        p.competencia, p.tipo, p.filtro.CondEmpresa(), p.filtro.CondColaboradores(), [&](int feitos, int total) {
            // The carriage return and the erase sequence rewrite the same line each time, and
            // flush makes it appear without a line end.
            if (terminal)
                std::cerr << "\r\033[Kmedias: colaborador " << feitos << " de " << total << std::flush;
        });
    // Wipes the last progress line, so the report or the error message starts on a clean one.
    if (terminal)
        std::cerr << "\r\033[K";
    // An employee without averages is still listed further down, so an empty report means that no
    // employee was found at all.
    if (relatorio.empty())
        throw EDadosInvalidos("Não há colaborador ativo em " + MesAnoTexto(p.competencia) + " na empresa " +
                              std::to_string(p.filtro.empresa) +
                              (p.filtro.colaboradores.empty() ? "" : " entre os pedidos"));
    // The descriptions of the pay items.
    std::map<int, std::string> descricoes;
    {
        // One query reads all the descriptions up front, instead of one per average. The inner
        // block ends the life of q before the printing starts.
        TSQLMGR::Emprestimo q;
        q->CommandText("select BDCODVER, BDDESCVER from QRH_BASE_TVERBAS");
        for (q->First(); !q->Eof(); q->Next())
            descricoes[q->Fields(0).AsInteger()] = q->Fields(1).AsString();
    }
    for (const TMediasColaborador &c : relatorio) {
        if (p.filtro.json) {
            // Made an array explicitly: an employee without averages then gives [], where a
            // default Json value would give null.
            nlohmann::ordered_json lista = nlohmann::ordered_json::array();
            for (const TMediaVerba &m : c.medias)
                lista.push_back({{"verba", m.verba},
                                 {"descricao", descricoes[m.verba]},
                                 {"meses", m.meses},
                                 {"referencia", folha_gravada::Dinheiro(m.referencia)},
                                 {"valor", folha_gravada::Dinheiro(m.valor)}});
            // One object per employee and per line. A period bound of 0 means there is none and
            // comes out as null.
            nlohmann::ordered_json j{
                {"codcol", c.codcol},
                {"nome", c.nome},
                {"tipo", p.tipo},
                {"periodo_inicio", c.inicio == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(c.inicio)},
                {"periodo_fim", c.fim == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(c.fim)},
                {"medias", lista}};
            std::cout << folha_gravada::NumerosDeDinheiro(j.dump()) << "\n";
            continue;
        }
        // The period is shown only when it has a start: 202401 and 202412 come out through
        // MesAnoTexto, and a start of 0 leaves just the kind.
        std::cout << "Colaborador " << c.codcol << " - " << c.nome << " (médias de " << p.tipo
                  << (c.inicio ? ", " + MesAnoTexto(c.inicio) + " a " + MesAnoTexto(c.fim) : "") << ")\n";
        // Says so in words, so that a heading with nothing under it is not taken for a cut
        // listing.
        if (c.medias.empty())
            std::cout << "  (sem médias de variáveis)\n";
        for (const TMediaVerba &m : c.medias)
            std::cout << "  " << Coluna(std::to_string(m.verba) + " " + descricoes[m.verba], 40)
                      << Coluna(std::to_string(m.meses) + " meses", 10) << Coluna(m.referencia.ToString(2), 12)
                      << m.valor.ToString(2) << "\n";
        for (const std::string &aviso : c.avisos)
            std::cout << "  Atenção: " << aviso << "\n";
    }
    return 0;
}

CommandRun DefineMedias(CLI::App &command) {
    // Shared with the returned lambda, because the options write into these fields after this
    // function has ended.
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês do cálculo")->type_name("AAAAMM");
    command.add_option("--tipo", a->tipo, "as médias de qual cálculo")->type_name("13|ferias|rescisao");
    a->comuns = std::make_unique<OpcoesRelatorioColaborador>(command);
    return [a] { return RunMedias(*a); };
}

RegisterCommand reg{"medias",
                    "--competencia AAAAMM --tipo 13|ferias|rescisao [--empresa N] [--colaborador N[,M]] [--json]   "
                    "as médias de variáveis que o 13º salário, as férias ou a rescisão do mês tomariam",
                    DefineMedias};

} // namespace cmd_medias
} // namespace folha::app
