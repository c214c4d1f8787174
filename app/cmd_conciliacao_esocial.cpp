// `folha conciliacao-esocial`: the payroll against the eSocial totalizer events (S-5011, S-5002, S-5012) of a
// month or of the annual closing, per establishment and per CPF: the consultation as indented text (or
// JSON), the totalizer CSV with --saida. Exit codes: 0 done, 2 bad usage or nothing to reconcile.
#include "Command.h"
#include "ConciliacaoESocial.h"
#include "ValidaFolha.h"

#include "foundation/uCadastros.h"
#include "platform/Exceptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace folha::app {
namespace cmd_conciliacao_esocial {

struct Args {
    std::string competencia, ano, empresa = "1", modelo = "ambos", saida;
    bool consulta = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês do fechamento")->type_name("AAAAMM");
    command.add_option("--ano", a->ano, "o fechamento anual (13º salário) do ano")->type_name("AAAA");
    command.add_option("--empresa", a->empresa, "a empresa (matriz)")->type_name("N");
    command.add_option("--modelo", a->modelo, "ambos, contribuicoes (S-5011) ou irrf (S-5002/S-5012)");
    command.add_option("--saida", a->saida, "grava o CSV dos totalizadores nesta pasta")->type_name("PASTA");
    command.add_flag("--consulta", a->consulta, "mostra a árvore da consulta");
    command.add_flag("--json", a->json, "uma linha JSON por linha da consulta, por CPF e por inconsistência");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        PedidoConciliacao p;
        if (a->competencia.empty() == a->ano.empty())
            throw EDadosInvalidos("Informe --competencia AAAAMM ou --ano AAAA");
        if (!a->competencia.empty())
            p.referencia = CompetenciaDoTexto(a->competencia);
        else {
            // The annual closing is kept under the year's thirteenth month.
            p.referencia = NumeroDoTexto(a->ano, "--ano", 1900, 2999) * 100 + 13;
            p.mensal = false;
        }
        p.empresa = NumeroDoTexto(a->empresa, "--empresa", 1, 999999999);
        if (a->modelo == "ambos")
            p.modelo = 0;
        else if (a->modelo == "contribuicoes")
            p.modelo = 1;
        else if (a->modelo == "irrf")
            p.modelo = 2;
        else
            throw EDadosInvalidos("--modelo deve ser ambos, contribuicoes ou irrf");
        if (!a->saida.empty() && a->consulta)
            throw EDadosInvalidos("Use --saida ou --consulta, não os dois");
        p.saida = a->saida;
        p.consulta = a->consulta;
        p.json = a->json;
        a->banco->Valida();
        const BancoAberto aberto(a->banco->Caminho());
        if (!EmpresaExiste(p.empresa))
            throw EDadosInvalidos("A empresa " + std::to_string(p.empresa) + " não existe");
        ExecutaConciliacao(p, std::cout);
        return 0;
    };
}

RegisterCommand reg{"conciliacao-esocial",
                    "(--competencia AAAAMM | --ano AAAA) [--empresa N] [--modelo ambos|contribuicoes|irrf] "
                    "[--saida PASTA | --consulta] [--json]   confere a folha com os totalizadores do eSocial",
                    Define};

} // namespace cmd_conciliacao_esocial
} // namespace folha::app
