// `folha vales --competencia AAAAMM [--empresa N] [--colaborador N,...] [--json]`: counts and stores the
// month's transport and meal vouchers of a company's employees (what the payroll's voucher items read),
// then lists per employee each route and agreement with its days, quantity, unit value and total, and
// the employee's and the company's parts. With --consulta it only reads the stored month.
// Exit codes: 0 counted, 1 some company or batch reported (a locked company, no closing day, a batch not
// stored), 2 bad usage.
#include "Command.h"
#include "FalhaDoLote.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "payroll/normal/uValesMes.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_vales {

using Json = nlohmann::ordered_json;
using folha_gravada::Dinheiro;
using folha_gravada::SemMarca;

struct Args {
    // Empty text means the option was not given; Valida then leaves the default in Pedido.
    std::string competencia, empresa, colaborador;
    bool json = false, consulta = false;
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    // Company 0 means none was asked for. It cannot be typed, since the accepted range starts at
    // 1, and EmpresaDoPedido replaces it once the database is open.
    int competencia = 0, empresa = 0;
    // Empty when --colaborador was not given, that is, no restriction to certain employees.
    std::vector<int> colaboradores;
    bool json = false, consulta = false;
};

// Checks what can be checked without the database; whether the company and the employees fit it is
// left to RunVales.
Pedido Valida(const Args &a) {
    Pedido p;
    p.competencia = CompetenciaDoTexto(a.competencia);
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    p.json = a.json;
    p.consulta = a.consulta;
    a.banco->Valida();
    return p;
}

// Serves both kinds of voucher. The flag chooses the key of the code and adds the period and the
// two shares, which meal rows carry one by one; for transport the shares exist per employee and
// are written by EscreveJson.
Json Vales(const std::vector<TValeDoMes> &prVales, bool prRefeicao) {
    Json lista = Json::array();
    for (const TValeDoMes &v : prVales) {
        Json o;
        o[prRefeicao ? "convenio" : "itinerario"] = v.codigo;
        // Texts pass through SemMarca and amounts through Dinheiro, because EscreveJson later runs
        // NumerosDeDinheiro over the whole dumped text. A new field should follow the same
        // pairing.
        o["descricao"] = SemMarca(v.descricao);
        if (prRefeicao)
            o["periodo"] = v.periodo;
        o["dias"] = v.dias;
        o["quantidade"] = v.quantidade;
        o["manual"] = v.manual;
        o["valor_unitario"] = Dinheiro(v.valor_unitario);
        o["total"] = Dinheiro(v.total);
        if (prRefeicao) {
            o["parte_colaborador"] = Dinheiro(v.parte_colaborador);
            o["parte_empresa"] = Dinheiro(v.parte_empresa);
        }
        lista.push_back(o);
    }
    return lista;
}

// Writes the whole month as one JSON object, adding up the company's totals while it goes through
// the employees.
void EscreveJson(const TValesDoMes &r, const TInconsistencias_JOV &lista, bool consulta) {
    Json j;
    j["vales"] = consulta ? "consulta" : "apuracao";
    j["competencia"] = r.competencia;
    j["empresa"] = r.empresa;
    // A consultation counts nothing, so the key is left out instead of showing zeros.
    if (!consulta)
        j["apurados"] = Json{{"transporte", r.apurados_transporte}, {"refeicao", r.apurados_refeicao}};
    Json inconsistencias = Json::array();
    // Whatever is not tiErro is labelled "atencao". The array is written even when empty.
    for (const TInconsistencia &i : lista.Itens())
        inconsistencias.push_back(Json{{"tipo", i.Tipo == TTipoInconsistencia::tiErro ? "erro" : "atencao"},
                                       {"mensagem", SemMarca(i.Texto)}});
    j["inconsistencias"] = inconsistencias;
    Json colaboradores = Json::array();
    // Positions 0 to 2 are transport (total, employee, company) and 3 to 5 meals in the same
    // order. The list of values in the loop and the "totais" object below both rely on this order,
    // so change the three together.
    Currency totais[6];
    for (const TValesColaborador &c : r.colaboradores) {
        Json o{{"codcol", c.codcol}, {"nome", SemMarca(c.nome)}};
        o["transporte"] = Json{{"itinerarios", Vales(c.transporte, false)},
                               {"salario_base", Dinheiro(c.salario_base)},
                               {"total", Dinheiro(c.total_transporte)},
                               {"parte_colaborador", Dinheiro(c.transporte_colaborador)},
                               {"parte_empresa", Dinheiro(c.transporte_empresa)}};
        o["refeicao"] = Json{{"convenios", Vales(c.refeicao, true)},
                             {"total", Dinheiro(c.total_refeicao)},
                             {"parte_colaborador", Dinheiro(c.refeicao_colaborador)},
                             {"parte_empresa", Dinheiro(c.refeicao_empresa)}};
        const Currency valores[6] = {c.total_transporte, c.transporte_colaborador, c.transporte_empresa,
                                     c.total_refeicao,   c.refeicao_colaborador,   c.refeicao_empresa};
        // Two employees with transport totals of 200.00 and 150.00 leave 350.00 in position 0.
        for (int i = 0; i < 6; ++i)
            totais[i] += valores[i];
        colaboradores.push_back(o);
    }
    j["colaboradores"] = colaboradores;
    j["totais"] = Json{{"transporte", Json{{"total", Dinheiro(totais[0])},
                                           {"parte_colaborador", Dinheiro(totais[1])},
                                           {"parte_empresa", Dinheiro(totais[2])}}},
                       {"refeicao", Json{{"total", Dinheiro(totais[3])},
                                         {"parte_colaborador", Dinheiro(totais[4])},
                                         {"parte_empresa", Dinheiro(totais[5])}}}};
    // Invalid UTF-8 in a stored name or description is replaced instead of making dump throw, so
    // one bad text does not lose the whole answer.
    std::cout << folha_gravada::NumerosDeDinheiro(j.dump(-1, ' ', false, Json::error_handler_t::replace)) << "\n";
}

// Prints the same month for people: the rows of each employee, the transport split, and the
// inconsistencies at the end. Unlike the JSON, it has no company totals.
void EscreveTexto(const TValesDoMes &r, const TInconsistencias_JOV &lista, bool consulta) {
    // Reused for each formatted line; snprintf cuts what does not fit instead of writing past the
    // end.
    char linha[240];
    // The month is split by arithmetic: 202503 % 100 is 3 and 202503 / 100 is 2025, printed as
    // 03/2025.
    std::snprintf(linha, sizeof linha, "Vales de %02d/%04d da empresa %d", r.competencia % 100, r.competencia / 100,
                  r.empresa);
    std::cout << linha;
    if (!consulta)
        std::cout << ": " << r.apurados_transporte << " linha(s) de vale-transporte e " << r.apurados_refeicao
                  << " de vale-refeição apurada(s) e gravada(s)";
    std::cout << "\n";
    for (const TValesColaborador &c : r.colaboradores) {
        std::snprintf(linha, sizeof linha, "  %6d ", c.codcol);
        // The name goes straight to the stream, so its length does not count against the buffer.
        std::cout << linha << c.nome << "\n";
        for (const TValeDoMes &v : c.transporte) {
            // The c_str() pointers belong to temporaries that live until the end of this
            // statement, long enough for the call; they must not be stored.
            std::snprintf(linha, sizeof linha, "         transporte %4d %s %3d dia(s) %4d vale(s) x %8s = %10s%s\n",
                          v.codigo, Coluna(v.descricao, 28).c_str(), v.dias, v.quantidade,
                          v.valor_unitario.ToString(2).c_str(), v.total.ToString(2).c_str(),
                          v.manual ? " (manual)" : "");
            std::cout << linha;
        }
        // The split between employee and company is made on the employee's whole transport, so it
        // gets one line after the routes, and none when there are no routes.
        if (!c.transporte.empty()) {
            std::snprintf(linha, sizeof linha, "         vale-transporte %s: colaborador %s, empresa %s\n",
                          c.total_transporte.ToString(2).c_str(), c.transporte_colaborador.ToString(2).c_str(),
                          c.transporte_empresa.ToString(2).c_str());
            std::cout << linha;
        }
        for (const TValeDoMes &v : c.refeicao) {
            // Each meal row shows the employee's part itself; the company's part appears in the
            // JSON output alone.
            std::snprintf(linha, sizeof linha,
                          "         refeição   %4d %s %3d dia(s) %4d vale(s) x %8s = %10s (colaborador %s)%s\n",
                          v.codigo, Coluna(v.descricao, 28).c_str(), v.dias, v.quantidade,
                          v.valor_unitario.ToString(2).c_str(), v.total.ToString(2).c_str(),
                          v.parte_colaborador.ToString(2).c_str(), v.manual ? " (manual)" : "");
            std::cout << linha;
        }
    }
    if (!lista.Itens().empty()) {
        std::cout << "Inconsistências (" << lista.Itens().size() << "):\n";
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << i.Texto << "\n";
    }
}

// Validates, opens the database, settles company and employees, then counts or reads the month and
// prints it. The exit code comes from the inconsistencies, after the output, so the result is
// shown even when the code is 1.
int RunVales(const Args &a) {
    Pedido p = Valida(a);
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    // Counting stores its rows, so a read-only database is refused before any work starts; a
    // consultation accepts one.
    if (!p.consulta)
        RecusaBancoSomenteLeitura(banco);
    // The company must be settled first, as the employees are checked against it and not against
    // the number typed.
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    // Filled by the counting alone. LeValesDoMes does not receive it, so a consultation that finds
    // vouchers ends with 0.
    TInconsistencias_JOV lista;
    const TValesDoMes r = p.consulta ? LeValesDoMes(p.empresa, p.competencia, p.colaboradores)
                                     : ApuraValesDoMes(p.empresa, p.competencia, p.colaboradores, lista);
    // An empty month is an error just for a consultation; a count that yields no employees is
    // still printed, along with its inconsistencies.
    if (p.consulta && r.colaboradores.empty())
        throw EDadosInvalidos("Não há vales gravados em " + MesAnoTexto(p.competencia) + " na empresa " +
                              std::to_string(p.empresa) +
                              (p.colaboradores.empty() ? "" : " para o(s) colaborador(es) pedido(s)") +
                              " (apure-os com folha vales --competencia " + std::to_string(p.competencia) + ")");
    if (p.json)
        EscreveJson(r, lista, p.consulta);
    else
        EscreveTexto(r, lista, p.consulta);
    // Errors and warnings both give 1; an inconsistency of another type is printed and leaves the
    // code at 0.
    for (const TInconsistencia &i : lista.Itens())
        if (i.Tipo == TTipoInconsistencia::tiErro || i.Tipo == TTipoInconsistencia::tiAtencao)
            return 1;
    return 0;
}

// Args is shared with the returned lambda because CLI11 fills its fields by reference, after this
// function has returned.
CommandRun DefineVales(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês dos vales")->type_name("AAAAMM");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_flag("--consulta", a->consulta, "só mostra os vales gravados do mês, sem apurar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunVales(*a); };
}

// Registers the command when the program's static objects are built; DefineVales is passed as a
// function to be called later.
RegisterCommand reg{"vales",
                    "--competencia AAAAMM [--empresa N] [--colaborador N,...] [--consulta] [--json]   apura e grava "
                    "o vale-transporte e o vale-refeição do mês (com --consulta, só os mostra)",
                    DefineVales};

} // namespace cmd_vales
} // namespace folha::app
