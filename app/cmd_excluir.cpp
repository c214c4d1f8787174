// `folha excluir`: deletes the stored normal payroll of a month, of some employees (each with its
// history and per-taker payroll) or of the whole company (with the eSocial exclusions of the reported
// pay statements and terminations), in one transaction. Refuses a month closed in eSocial, a month
// without a stored payroll and a month with later months stored. With --folha it deletes the stored
// payroll of that kind instead (the advance of the 13th salary, the 13th salary or its complement),
// with its own refusals.
// Exit codes: 0 deleted, 1 refused, not confirmed or failed, 2 bad usage.
#include "Command.h"
#include "ValidaFolha.h"

#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_excluir {

struct Args {
    std::string competencia, empresa, colaborador, folha = "normal";
    bool sim = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    int competencia = 0, empresa = 0;
    std::vector<int> colaboradores;
    const TTipoDeFolha *tipo = nullptr;
};

Pedido Valida(const Args &a) {
    Pedido p;
    p.competencia = CompetenciaDoTexto(a.competencia);
    p.tipo = TipoDeFolhaDoTexto(a.folha, "que se exclua aqui");
    if (!a.empresa.empty())
        p.empresa = NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    if (!a.colaborador.empty())
        p.colaboradores = ListaDeColaboradores(a.colaborador);
    a.banco->Valida();
    // A question needs someone to answer it.
    if (!a.sim && !isatty(STDIN_FILENO))
        throw EDadosInvalidos("Sem terminal para confirmar a exclusão: use --sim para excluir sem pergunta");
    return p;
}

std::string MesAno(int competencia) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%02d/%04d", competencia % 100, competencia / 100);
    return texto;
}

int ContaEventosExcluidos() {
    return ConexaoAtual()->Query("select count(*) from QRH_ESOCIAL_EXCLUSOES").rows.at(0).at(0).AsInteger();
}

//! Yes or no on the terminal; anything but "s"/"sim" is no.
bool Confirma(const std::string &pergunta) {
    std::cout << pergunta << " [s/N] " << std::flush;
    std::string resposta;
    if (!std::getline(std::cin, resposta))
        return false;
    return resposta == "s" || resposta == "S" || resposta == "sim" || resposta == "Sim";
}

//! What was deleted, in JSON or text.
void Responde(bool json, const Pedido &p, int excluidos, int eventos) {
    if (json) {
        nlohmann::ordered_json j;
        j["folha"] = p.tipo->Nome();
        j["competencia"] = p.competencia;
        j["empresa"] = p.empresa;
        j["excluidos"] = excluidos;
        j["exclusoes_esocial"] = eventos;
        std::cout << j.dump() << "\n";
        return;
    }
    std::string titulo = p.tipo->Descricao();
    titulo[0] = char(std::toupper(static_cast<unsigned char>(titulo[0])));
    std::cout << titulo << " " << MesAno(p.competencia) << " da empresa " << p.empresa << ": " << excluidos
              << " colaborador(es) excluído(s)";
    if (eventos > 0)
        std::cout << "; " << eventos << " exclusão(ões) de evento registrada(s) para o eSocial";
    std::cout << "\n";
}

int Exclui(Pedido p, const std::string &banco, bool sim, bool json) {
    const BancoAberto aberto(banco);
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    const TTipoDeFolha &tipo = *p.tipo;
    const std::string recusa = tipo.VerificaExclusao(p.empresa, p.colaboradores, p.competencia);
    if (!recusa.empty()) {
        std::cerr << "folha excluir: " << recusa << "\n";
        return 1;
    }
    const SelecaoFolha selecao{p.competencia, p.empresa, p.colaboradores.empty(), p.colaboradores};
    const int antes = tipo.ContaHolerites(selecao);
    if (!sim && !Confirma("Excluir " + std::string(tipo.Feminino() ? "a " : "o ") + tipo.Descricao() + " de " +
                          MesAno(p.competencia) + " da empresa " + std::to_string(p.empresa) + " (" +
                          std::to_string(antes) + " colaborador(es))?")) {
        std::cout << "Exclusão cancelada: nada foi excluído.\n";
        return 1;
    }
    const int eventosAntes = ContaEventosExcluidos();
    // Everything or nothing: a failure half-way leaves the stored month as it was.
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        tipo.Exclui(p.empresa, p.colaboradores, p.competencia);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    Responde(json, p, antes - tipo.ContaHolerites(selecao), ContaEventosExcluidos() - eventosAntes);
    return 0;
}

CommandRun DefineExcluir(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, a única do banco)")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_option("--folha", a->folha, "a folha: normal (sem ela), adiantamento-13, 13, complemento-13")
        ->type_name("NOME");
    command.add_flag("--sim", a->sim, "exclui sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        const Pedido p = Valida(*a);
        return Exclui(p, a->banco->Caminho(), a->sim, a->json);
    };
}

RegisterCommand reg{"excluir",
                    "--competencia AAAAMM [--folha normal|adiantamento-13|13|complemento-13] [--empresa N] "
                    "[--colaborador N,...] [--sim] [--json]   exclui a folha gravada do mês",
                    DefineExcluir};

} // namespace cmd_excluir
} // namespace folha::app
