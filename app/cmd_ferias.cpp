// `folha ferias`: schedules the vacation of an employee on his oldest acquisition period that covers
// it (refused, with the reason, when the law or the stored vacations do not allow it), calculates,
// stores and posts it, and prints the vacation receipt, in text or in the JSON object of the payroll
// commands ("folha": "ferias", each employee with its "ferias" object). A list of employees schedules
// the same vacation for each of them as one batch: each vacation is stored whole or not at all, a
// refused or failed one is reported with its reason and the others go on.
// Exit codes: 0 stored (every one of the list), 1 the calculation reported errors or failed (for a list:
// some vacation was refused or not stored; the others are stored), 2 bad usage, or the one employee's
// schedule refused.
#include "CalculoFerias.h"
#include "Command.h"
#include "FalhaDoLote.h"
#include "ValidaFolha.h"

#include "payroll/vacation/uFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_ferias {

struct Args {
    std::string colaborador, inicio, dias, abono = "0", empresa, trabalhadores = "1";
    bool adiantamento13 = false, recalcular = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    int empresa = 0;
    TPedidoFerias ferias;            //!< the vacation asked (of the first employee of the list)
    std::vector<int> colaboradores;  //!< every employee asked, in code order
    bool adiantamento13 = false, json = false;
    int trabalhadores = 1; //!< threads a list is shared among
};

Pedido Valida(const Args &a) {
    if (a.colaborador.empty() || a.inicio.empty() || a.dias.empty())
        throw EDadosInvalidos("Informe --colaborador, --inicio e --dias");
    Pedido p;
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    p.colaboradores = ListaDeColaboradores(a.colaborador);
    p.ferias.Colaborador = p.colaboradores.front();
    p.ferias.Inicio = DataDoTexto(a.inicio, "--inicio");
    // The law's limits on the days are the schedule's to state; here only what is not a count.
    p.ferias.Dias = NumeroDoTexto(a.dias, "--dias", 0, 366);
    p.ferias.Abono = NumeroDoTexto(a.abono, "--abono", 0, 366);
    p.ferias.Recalcula = a.recalcular;
    p.adiantamento13 = a.adiantamento13;
    p.json = a.json;
    p.trabalhadores = NumeroDoTexto(a.trabalhadores, "--trabalhadores", 1, 64);
    a.banco->Valida();
    return p;
}

//! The inconsistency list of the run, in text.
void EscreveInconsistencias(const std::vector<InconsistenciaHost> &lista) {
    if (lista.empty())
        return;
    std::cout << "\nInconsistências (" << lista.size() << "):\n";
    for (const InconsistenciaHost &i : lista)
        std::cout << "  " << i.mensagem << "\n";
}

//! One employee: a refused schedule or a failure is raised (exit code 2 or 1, nothing changed).
int UmColaborador(const Pedido &p) {
    const ResultadoFerias r = ProgramaECalculaFerias(p.ferias, p.adiantamento13);
    const int competencia = p.ferias.Inicio.Referencia();
    if (p.json) {
        const SelecaoFolha selecao{competencia, p.empresa, false, {p.ferias.Colaborador}};
        EscreveFolhaJson(std::cout, TipoDeFolhaFerias(), selecao, r.gravadas ? 1 : 0, r.inconsistencias);
    } else {
        if (r.gravadas)
            if (const std::optional<Holerite> h = LeFeriasGravada(p.empresa, p.ferias.Colaborador, p.ferias.Inicio))
                std::cout << HoleriteTexto(*h, competencia);
        EscreveInconsistencias(r.inconsistencias);
        if (!r.gravadas)
            std::cout << "As férias não foram gravadas.\n";
    }
    return r.gravadas && r.erros == 0 ? 0 : 1;
}

//! A list of employees, the same vacation for each, as one batch: each refused or failed vacation is
//! reported and the others are stored.
int VariosColaboradores(const Pedido &p) {
    std::vector<TPedidoFerias> pedidos;
    for (int c : p.colaboradores) {
        TPedidoFerias f = p.ferias;
        f.Colaborador = c;
        pedidos.push_back(f);
    }
    const std::vector<ResultadoFerias> resultados =
        ProgramaECalculaFeriasLote(pedidos, p.adiantamento13, p.trabalhadores);
    std::vector<int> gravadas, nao_gravadas;
    std::vector<InconsistenciaHost> lista;
    int erros = 0;
    for (const ResultadoFerias &r : resultados) {
        (r.gravadas ? gravadas : nao_gravadas).push_back(r.colaborador);
        lista.insert(lista.end(), r.inconsistencias.begin(), r.inconsistencias.end());
        erros += r.erros;
    }
    const int competencia = p.ferias.Inicio.Referencia();
    if (p.json) {
        const SelecaoFolha selecao{competencia, p.empresa, false, gravadas};
        EscreveFolhaJson(std::cout, TipoDeFolhaFerias(), selecao, static_cast<int>(gravadas.size()), lista);
    } else {
        // The receipts of the batch read back a page at a time, those that start on the day asked.
        LeFeriasGravadas(
            SelecaoFolha{competencia, p.empresa, false, gravadas},
            [&](const Holerite &h) { std::cout << HoleriteTexto(h, competencia) << "\n"; }, p.ferias.Inicio);
        EscreveInconsistencias(lista);
        std::cout << "\nFérias gravadas de " << gravadas.size() << " de " << resultados.size() << " colaboradores";
        if (!nao_gravadas.empty())
            std::cout << "; não gravadas: " << NomeiaColaboradores(nao_gravadas) << " (veja as inconsistências)";
        std::cout << ".\n";
    }
    return nao_gravadas.empty() && erros == 0 ? 0 : 1;
}

int Ferias(Pedido p, const std::string &banco) {
    const BancoAberto aberto(banco);
    RecusaBancoSomenteLeitura(banco);
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    p.ferias.Empresa = p.empresa;
    return p.colaboradores.size() == 1 ? UmColaborador(p) : VariosColaboradores(p);
}

CommandRun DefineFerias(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--colaborador", a->colaborador,
                       "o colaborador, ou uma lista: as mesmas férias para cada um, num lote")
        ->type_name("N[,N...]");
    command.add_option("--inicio", a->inicio, "o primeiro dia de gozo")->type_name("AAAA-MM-DD");
    command.add_option("--dias", a->dias, "os dias de gozo (5 a 30)")->type_name("D");
    command.add_option("--abono", a->abono, "os dias vendidos (abono pecuniário, até um terço do período)")
        ->type_name("D");
    command.add_flag("--adiantamento-13", a->adiantamento13, "paga o adiantamento do 13º salário com as férias");
    command
        .add_option("--empresa", a->empresa,
                    "a empresa (sem ela, a única aberta do banco ou a empresa padrão do banco, QRH_EMPRESA_PADRAO)")
        ->type_name("N");
    command.add_flag("--recalcular", a->recalcular, "calcula de novo as férias gravadas que começam em --inicio");
    command.add_option("--trabalhadores", a->trabalhadores, "divide a lista de colaboradores entre N threads (1)")
        ->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        // Every argument is checked before the database is looked for.
        const Pedido p = Valida(*a);
        return Ferias(p, a->banco->Caminho());
    };
}

RegisterCommand reg{"ferias",
                    "--colaborador N[,N...] --inicio AAAA-MM-DD --dias D [--abono D] [--adiantamento-13] [--empresa N] "
                    "[--recalcular] [--trabalhadores N] [--json]   programa, calcula, grava e contabiliza as férias "
                    "do(s) colaborador(es)",
                    DefineFerias};

} // namespace cmd_ferias
} // namespace folha::app
