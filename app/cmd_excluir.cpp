// `folha excluir`: deletes the stored normal payroll of a month, of some employees (each with its
// history and per-taker payroll) or of the whole company (with the eSocial exclusions of the reported
// pay statements and terminations), in one transaction. Refuses a month closed in eSocial, a month
// without a stored payroll and a month with later months stored. Exit codes: 0 deleted, 1 refused,
// not confirmed or failed, 2 bad usage.
#include "Command.h"
#include "ValidaFolha.h"

#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_excluir {

struct Args {
    std::string competencia, empresa, colaborador;
    bool sim = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

struct Pedido {
    int competencia = 0, empresa = 0;
    std::vector<int> colaboradores;
};

Pedido Valida(const Args &a) {
    Pedido p;
    p.competencia = CompetenciaDoTexto(a.competencia);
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

int Conta(const std::string &sql, const std::vector<Variant> &params) {
    return ConexaoAtual()->Query(sql, params).rows.at(0).at(0).AsInteger();
}

//! Yes or no on the terminal; anything but "s"/"sim" is no.
bool Confirma(const std::string &pergunta) {
    std::cout << pergunta << " [s/N] " << std::flush;
    std::string resposta;
    if (!std::getline(std::cin, resposta))
        return false;
    return resposta == "s" || resposta == "S" || resposta == "sim" || resposta == "Sim";
}

int Exclui(Pedido p, const std::string &banco, bool sim, bool json) {
    const BancoAberto aberto(banco);
    p.empresa = EmpresaDoPedido(p.empresa);
    ConfereColaboradores(p.empresa, p.colaboradores);
    const std::string recusa = TFolhaNormalMGR::VerificaExclusao(p.empresa, p.colaboradores, p.competencia);
    if (!recusa.empty()) {
        std::cerr << "folha excluir: " << recusa << "\n";
        return 1;
    }
    std::string condCol;
    for (int c : p.colaboradores)
        condCol += (condCol.empty() ? "" : ",") + std::to_string(c);
    if (!condCol.empty())
        condCol = " and BDCODCOL in (" + condCol + ")";
    const std::string contaFolhas = "select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?";
    const std::vector<Variant> chave{Variant(p.empresa), Variant(p.competencia)};
    const int antes = Conta(contaFolhas + condCol, chave);
    if (!sim && !Confirma("Excluir a folha normal de " + MesAno(p.competencia) + " da empresa " +
                          std::to_string(p.empresa) + " (" + std::to_string(antes) + " colaborador(es))?")) {
        std::cout << "Exclusão cancelada: nada foi excluído.\n";
        return 1;
    }
    const std::string contaEventos = "select count(*) from QRH_ESOCIAL_EXCLUSOES";
    const int eventosAntes = Conta(contaEventos, {});

    std::unique_ptr<TFolhaNormalMGR> mgr(TFolhaNormalMGR::CreateMgr(nullptr));
    // Everything or nothing: a failure half-way leaves the stored month as it was.
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    try {
        if (p.colaboradores.empty()) {
            // The whole month: terminated employees too, with the exclusion of their termination events.
            TParCalculo filtro;
            filtro.wFiltraRescisoes = 2;
            mgr->ProcessoExclusao("BDCODEMP = " + std::to_string(p.empresa), "", p.competencia, filtro, "", "", "", "",
                                  false);
        } else
            for (int c : p.colaboradores)
                mgr->ExcluiCalc(p.empresa, c, p.competencia, true);
        TDAOFactory::ExecutaScriptTrans_Commit();
    } catch (...) {
        TDAOFactory::ExecutaScriptTrans_Rollback();
        throw;
    }
    const int excluidos = antes - Conta(contaFolhas + condCol, chave);
    const int eventos = Conta(contaEventos, {}) - eventosAntes;
    if (json) {
        nlohmann::ordered_json j;
        j["competencia"] = p.competencia;
        j["empresa"] = p.empresa;
        j["excluidos"] = excluidos;
        j["exclusoes_esocial"] = eventos;
        std::cout << j.dump() << "\n";
    } else {
        std::cout << "Folha normal " << MesAno(p.competencia) << " da empresa " << p.empresa << ": " << excluidos
                  << " colaborador(es) excluído(s)";
        if (eventos > 0)
            std::cout << "; " << eventos << " exclusão(ões) de evento registrada(s) para o eSocial";
        std::cout << "\n";
    }
    return 0;
}

CommandRun DefineExcluir(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "o mês da folha")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, a única do banco)")->type_name("N");
    command.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N,...");
    command.add_flag("--sim", a->sim, "exclui sem perguntar");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        const Pedido p = Valida(*a);
        return Exclui(p, a->banco->Caminho(), a->sim, a->json);
    };
}

RegisterCommand reg{"excluir",
                    "--competencia AAAAMM [--empresa N] [--colaborador N,...] [--sim] [--json]   exclui a folha "
                    "normal gravada do mês",
                    DefineExcluir};

} // namespace cmd_excluir
} // namespace folha::app
