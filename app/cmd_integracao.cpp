// `folha integracao`: the employees' flags of integration with other systems (today the financial
// integration QMX). `--empresa N [--colaborador N[,M]]` lists the employees with their flag (null: none
// stored); `--colaborador N --financeiro 0|1 [--sim]` stores one employee's flag in one statement and one
// transaction. Exit codes: 0 done, 1 the store failed (the flag stays as it was), 2 bad input (nothing
// stored).
#include "Command.h"
#include "FalhaDoLote.h"
#include "FolhaGravada.h"
#include "ValidaFolha.h"

#include "interchange/benefits/uQRHF_EMP_TCOLCON_INTEGRACOESDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <unistd.h>

namespace folha::app {
namespace cmd_integracao {

using Json = nlohmann::ordered_json;
using Mgr = TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR;

struct Args {
    // Text because the first may hold a list such as "12,15" and because an empty financeiro means
    // "list only", which a number could not tell from the flag 0.
    std::string colaborador, financeiro;
    // Zero means that no company was given; EmpresaDoPedido then settles which one is used.
    int empresa = 0;
    bool sim = false, json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Prints the employees of the company with their stored flags, as text lines or as one JSON
// object. Run uses it both for a plain listing and to show the result after a store.
void Lista(int prEmpresa, const std::vector<int> &prColaboradores, bool prJson) {
    // The manager is handed this component as its owner, which is why it is a plain pointer with
    // no delete here.
    TComponent dono;
    Mgr *m = Mgr::CreateMgr(&dono, false);
    // The search edits serve without a screen, only to turn the chosen codes into SQL conditions
    // on the two columns. An empty list of employees means the whole company.
    TEdit_Codigo_Search_JOV emp, col;
    emp.SetSelecao({prEmpresa});
    col.SetSelecao(prColaboradores);
    m->GetDadosComplementaresQMX(emp.GetSQLMultiSelectString("COLCON.BDCODEMP"),
                                 col.GetSQLMultiSelectString("COLCON.BDCODCOL"));
    Json lista = Json::array();
    for (m->First(); !m->Eof(); m->Next()) {
        // Asked before the flag is read as a number, so that "none stored" comes out as null or
        // "-" and is not mistaken for a stored 0.
        const bool vazio = m->FN("BDFINANCEIROQMX").IsNull();
        if (prJson)
            lista.push_back({{"empresa", m->GetCODEMP()},
                             {"codcol", m->GetCODCOL()},
                             {"nome", folha_gravada::SemMarca(m->FN("BDNOMCOL").AsString())},
                             {"financeiro", vazio ? Json() : Json(m->GetFinanceiroQMX())}});
        else
            std::cout << "  " << Coluna(std::to_string(m->GetCODCOL()), 7) << Coluna(m->FN("BDNOMCOL").AsString(), 40)
                      << "financeiro QMX: " << (vazio ? std::string("-") : std::to_string(m->GetFinanceiroQMX()))
                      << "\n";
    }
    // The replace handler swaps bytes that are not valid UTF-8 for a replacement character; the
    // default one would throw and lose the whole answer over a single name.
    if (prJson)
        std::cout << Json{{"colaboradores", lista}}.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

// Checks the arguments, opens the database, stores the flag if one was given, and lists. What can
// be checked without the database comes before it is opened.
int Run(const Args &a) {
    const std::vector<int> colaboradores =
        a.colaborador.empty() ? std::vector<int>{} : ListaDeColaboradores(a.colaborador);
    const bool grava = !a.financeiro.empty();
    if (grava) {
        // An exact comparison of text: "01" or " 1" is refused. The value goes on as text into the
        // statement, so nothing but these two characters may pass.
        if (a.financeiro != "0" && a.financeiro != "1")
            throw EDadosInvalidos("--financeiro: \"" + a.financeiro + "\" não é uma marca (0 ou 1)");
        // An empty list is refused as well as "12,15", so the store below can take element 0
        // without another check.
        if (colaboradores.size() != 1)
            throw EDadosInvalidos("--financeiro grava a marca de um colaborador: informe --colaborador N");
    }
    a.banco->Valida();
    const std::string banco = a.banco->Caminho();
    const BancoAberto aberto(banco);
    const int empresa = EmpresaDoPedido(a.empresa);
    // The employees are checked against the company finally chosen, before any question is asked
    // or anything is stored.
    ConfereColaboradores(empresa, colaboradores);
    if (grava) {
        // Comes before the question, so that nobody is asked to confirm a store that the database
        // cannot take.
        RecusaBancoSomenteLeitura(banco, "nada foi gravado");
        if (!a.sim) {
            // Without --sim the question needs a person at the terminal. If either stream is
            // redirected, as in a script, the command ends with an error instead of waiting for an
            // answer.
            if (isatty(STDIN_FILENO) == 0 || isatty(STDERR_FILENO) == 0)
                throw EDadosInvalidos("Sem terminal para confirmar a marca: use --sim para gravar sem pergunta");
            if (!RespostaSim("Gravar a marca de integração financeira " + a.financeiro + " do colaborador " +
                                 std::to_string(colaboradores[0]) + " da empresa " + std::to_string(empresa) + "?",
                             true)) {
                // A refusal by the user is not an error: the code is 0, and the list is not
                // printed.
                std::cerr << "Nada foi gravado.\n";
                return 0;
            }
        }
        // One statement in one transaction: the flag is as it was or as asked, never half stored.
        TDAOFactory::Executa_Script(std::vector<std::string>{
            Mgr::GetInsertUpdateQMX(std::to_string(empresa), std::to_string(colaboradores[0]), a.financeiro)});
    }
    // Read again from the database, so after a store the output shows the flag as it is now stored
    // and not as it was typed.
    Lista(empresa, colaboradores, a.json);
    return 0;
}

// The shared arguments outlive this function because the returned function holds them; the parser
// writes into them later.
CommandRun Define(CLI::App &cmd) {
    auto a = std::make_shared<Args>();
    cmd.add_option("--empresa", a->empresa, "a empresa (sem ela, a única aberta do banco ou a empresa padrão)")
        ->type_name("N");
    cmd.add_option("--colaborador", a->colaborador, "só estes colaboradores (um só para gravar)")->type_name("N[,M]");
    cmd.add_option("--financeiro", a->financeiro, "grava a marca de integração financeira do colaborador")
        ->type_name("0|1");
    cmd.add_flag("--sim", a->sim, "grava sem pergunta");
    cmd.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(cmd);
    return [a] { return Run(*a); };
}

RegisterCommand reg{"integracao",
                    "[--empresa N] [--colaborador N[,M]] [--financeiro 0|1 [--sim]] [--json]   as marcas de integração "
                    "dos colaboradores com outros sistemas",
                    Define};

} // namespace cmd_integracao
} // namespace folha::app
