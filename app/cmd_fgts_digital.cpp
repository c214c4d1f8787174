// `folha fgts-digital`: the FGTS Digital amounts recorded for the workers of a competence, beside the FGTS
// the stored payrolls now hold for each worker and month. Exit codes: 0 listed (also none), 2 bad usage
// or bad input.
#include "Command.h"
#include "ValidaFolha.h"

#include "foundation/uCadastros.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "returns/fgts/uQRHF_EMP_FGTSDIG_TRABDB.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace folha::app {
namespace cmd_fgts_digital {

// Checks the arguments, runs one comparison query and prints its rows. Define turns the texts into
// numbers, with company 0 meaning all of them, before Lista opens the database. Lista then has the
// manager load the rows and walks them with First, Eof and Next, into a JSON array or into text
// lines; only the text form works out the difference between the two FGTS amounts.
struct Args {
    std::string competencia, empresa;
    bool json = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// An unknown company raises EDadosInvalidos, while a known one without rows is a normal result and
// returns 0.
int Lista(int competencia, int empresa, const std::string &banco, bool json) {
    const BancoAberto aberto(banco);
    if (empresa && !EmpresaExiste(empresa))
        throw EDadosInvalidos("A empresa " + std::to_string(empresa) + " não existe");
    // Created without an owner, so the unique_ptr frees it; being declared after aberto, it goes
    // before the database is released.
    std::unique_ptr<TQRHF_EMP_FGTSDIG_TRABMGR> m(TQRHF_EMP_FGTSDIG_TRABMGR::CreateMgr(nullptr));
    // Company 5 gives the filter "BDCODEMP = 5"; 0 gives an empty one.
    m->SelectComparacaoFolha(empresa ? "BDCODEMP = " + std::to_string(empresa) : "", competencia);
    if (json) {
        nlohmann::ordered_json j;
        j["competencia"] = competencia;
        // Set to an array up front so that no rows print as [] and not null. linhas refers into j,
        // and adding another key to j could move its elements, so new keys belong before this
        // line.
        auto &linhas = j["trabalhadores"] = nlohmann::ordered_json::array();
        for (m->First(); !m->Eof(); m->Next())
            linhas.push_back({{"empresa", m->GetCODEMP()},
                              {"codcol", m->GetCODCOL()},
                              {"cpf", m->GetCPFCOL()},
                              {"base_remuneracao", m->GetBASEREMUNTOTAL().ToDouble()},
                              {"fgts", m->GetVALORFGTS().ToDouble()},
                              {"fgts_folha", m->FN("BDFGTSFOLHA").AsCurrency().ToDouble()},
                              {"total", m->GetTOTAL().ToDouble()}});
        std::cout << j.dump() << "\n";
        return 0;
    }
    std::cout << "FGTS Digital de " << MesAnoTexto(competencia) << "\n";
    if (m->IsEmpty())
        std::cout << "  nenhum trabalhador registrado\n";
    for (m->First(); !m->Eof(); m->Next()) {
        // Compared as Currency, before any conversion to double: 250 recorded against 240 in the
        // payroll shows a difference of 10, and the reverse shows -10.
        const Currency folha = m->FN("BDFGTSFOLHA").AsCurrency(), fgts = m->GetVALORFGTS();
        std::cout << "  " << m->GetCODEMP() << "/" << m->GetCODCOL() << " " << Coluna(m->GetNOMECOL(), 30) << " CPF "
                  << m->GetCPFCOL() << ": base " << m->GetBASEREMUNTOTAL().ToString(2) << ", FGTS Digital "
                  << fgts.ToString(2) << ", na folha " << folha.ToString(2) << ", total " << m->GetTOTAL().ToString(2)
                  << (fgts == folha ? "" : "  (diferença " + (fgts - folha).ToString(2) + ")") << "\n";
    }
    return 0;
}

// The callback shares ownership of Args, because the options write into it after this function has
// returned.
CommandRun Define(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--competencia", a->competencia, "a competência dos valores")->type_name("AAAAMM");
    command.add_option("--empresa", a->empresa, "a empresa (sem ela, todas)")->type_name("N");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] {
        if (a->competencia.empty())
            throw EDadosInvalidos("Informe a competência: --competencia AAAAMM");
        const int competencia = CompetenciaDoTexto(a->competencia);
        // The lower bound of 1 keeps a typed 0 apart from the 0 that means every company.
        const int empresa = a->empresa.empty() ? 0 : NumeroDoTexto(a->empresa, "--empresa", 1, 999999999);
        a->banco->Valida();
        return Lista(competencia, empresa, a->banco->Caminho(), a->json);
    };
}

RegisterCommand reg{"fgts-digital",
                    "--competencia AAAAMM [--empresa N] [--json]   os valores do FGTS Digital por trabalhador ao lado "
                    "do FGTS das folhas gravadas",
                    Define};

} // namespace cmd_fgts_digital
} // namespace folha::app
