// `folha esocial importar` stores returned totalizer events (S-5011, S-5002, S-5012) of a company's
// establishments as processed events, or loads the stored S-5002 differences from a file; `folha esocial
// diferencas-5002` lists those differences with their messages filled in. Exit codes: 0 done, 2 bad usage
// or a file refused (nothing stored).
#include "Command.h"
#include "ValidaFolha.h"

#include "esocial/uArquivoESocial.h"
#include "esocial/uDiferenca5002.h"
#include "foundation/uCadastros.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

namespace folha::app {
namespace cmd_esocial {

// Define binds the options of both subcommands to one shared Args, and the callback it returns
// runs Importa or Diferencas depending on which subcommand was parsed. Both functions check the
// text options first, then the database name, and only then open the database. The open connection
// is the shared state here: the import and query calls take no connection argument, so they depend
// on the BancoAberto held by the function that calls them.
struct Args {
    std::string arquivo, empresa, diferencas, ano, competencia, colaborador;
    bool json = false;
    std::unique_ptr<OpcaoBanco> bancoImp, bancoDif;
};

int Importa(const Args &a) {
    // 0 stands for no --empresa; the accepted range starts at 1, so a typed number cannot be
    // mistaken for it.
    const int empresa = a.empresa.empty() ? 0 : NumeroDoTexto(a.empresa, "--empresa", 1, 999999999);
    // The two empty() results are equal both when neither option is given and when both are, so
    // this one test demands exactly one of them.
    if (a.arquivo.empty() == a.diferencas.empty())
        throw EDadosInvalidos("Informe --arquivo EVENTO.xml[,...] ou --diferencas-5002 ARQUIVO.csv");
    a.bancoImp->Valida();
    // The variable is never read but must stay named and in scope: its constructor makes this
    // connection the current one and its destructor puts the previous one back.
    const BancoAberto aberto(a.bancoImp->Caminho());
    if (empresa && !EmpresaExiste(empresa))
        throw EDadosInvalidos("A empresa " + std::to_string(empresa) + " não existe");
    // On this path --empresa is only checked for existence; it does not restrict what is loaded
    // from the file.
    if (!a.diferencas.empty()) {
        const int n = ImportaDiferencas5002(a.diferencas);
        if (a.json)
            std::cout << nlohmann::ordered_json{{"arquivo", a.diferencas}, {"diferencas", n}}.dump() << "\n";
        else
            std::cout << n << " diferença(s) do S-5002 gravada(s) de " << a.diferencas << "\n";
        return 0;
    }
    std::vector<std::string> arquivos;
    // Blank pieces are dropped and the rest trimmed, so "a.xml, ,b.xml" gives a.xml and b.xml.
    for (const std::string &f : SplitString(a.arquivo, ','))
        if (!Trim(f).empty())
            arquivos.push_back(Trim(f));
    // The call returns before the first line is printed, so if it throws, no event is reported as
    // stored.
    for (const TArquivoImportado &i : ImportaEventos(arquivos, empresa)) {
        if (a.json)
            std::cout << nlohmann::ordered_json{{"arquivo", i.FArquivo},
                                                {"evento", i.FEvento.FEvento},
                                                {"competencia", i.FEvento.FReferencia},
                                                {"inscricao", i.FEvento.FInscricao},
                                                {"codigo", i.FCodigo}}
                             .dump()
                      << "\n";
        else
            std::cout << i.FEvento.FEvento << " de " << i.FEvento.FReferencia << " do estabelecimento "
                      << i.FEvento.FInscricao << " gravado (empresa " << i.FCodEmp << ", código " << i.FCodigo
                      << "): " << i.FArquivo << "\n";
    }
    return 0;
}

int Diferencas(const Args &a) {
    if (a.ano.empty() == a.competencia.empty())
        throw EDadosInvalidos("Informe --ano AAAA ou --competencia AAAAMM");
    TSelecaoDiferenca5002 s;
    // Only one of the two periods is filled, as the test above guarantees; the other field keeps
    // its default.
    if (!a.ano.empty())
        s.FAno = NumeroDoTexto(a.ano, "--ano", 1900, 2999);
    else
        s.FReferencia = CompetenciaDoTexto(a.competencia);
    if (!a.empresa.empty())
        s.FEmpresas.push_back(NumeroDoTexto(a.empresa, "--empresa", 1, 999999999));
    // The three fields go together: the per-employee switch, the list holding the one employee,
    // and the flag for autônomos.
    if (!a.colaborador.empty()) {
        s.FPorColaborador = true;
        s.FColaboradores.push_back(NumeroDoTexto(a.colaborador, "--colaborador", 1, 999999999));
        s.FAutonomosNenhum = true;
    }
    a.bancoDif->Valida();
    const BancoAberto aberto(a.bancoDif->Caminho());
    // Declared before d, which receives its address: locals are destroyed in reverse order, so the
    // owner outlives the component.
    TComponent dono(nullptr);
    TDiferenca5002 d(&dono);
    TInconsistencias_JOV lista;
    d.pMontaInconsistencias5002(&lista, s, nullptr, 0);
    for (const TInconsistencia &i : lista.Itens()) {
        if (a.json) {
            nlohmann::ordered_json j{{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"mensagem", i.Texto}};
            j["chaves"] = i.Categoria;
            std::cout << j.dump() << "\n";
        } else {
            std::cout << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << "\n";
            for (const std::string &c : i.Categoria)
                std::cout << "    " << c << "\n";
        }
    }
    // Only the text output says that nothing was found. With --json an empty selection prints no
    // line at all, and both forms exit with 0.
    if (!a.json && lista.Count() == 0)
        std::cout << "Nenhuma diferença do S-5002 gravada para a seleção.\n";
    return 0;
}

CommandRun Define(CLI::App &command) {
    // The options keep references to these fields and parsing fills them after Define has
    // returned, so the callback's copy of the pointer keeps Args alive.
    auto a = std::make_shared<Args>();
    // Exactly one subcommand is required, which lets the callback take "not importar" to mean
    // diferencas-5002.
    command.require_subcommand(1);
    CLI::App *imp = command.add_subcommand("importar", "grava eventos S-5011, S-5002 ou S-5012 recebidos");
    imp->add_option("--arquivo", a->arquivo, "os arquivos XML dos eventos")->type_name("EVENTO.xml[,...]");
    imp->add_option("--diferencas-5002", a->diferencas, "carrega as diferenças do S-5002")->type_name("ARQUIVO.csv");
    imp->add_option("--empresa", a->empresa, "a empresa (sem ela, a do estabelecimento)")->type_name("N");
    imp->add_flag("--json", a->json, "a resposta em JSON");
    // Each subcommand needs its own OpcaoBanco, because the object registers --banco on one
    // command and later asks that same option whether it was given.
    a->bancoImp = std::make_unique<OpcaoBanco>(*imp);
    CLI::App *dif = command.add_subcommand("diferencas-5002", "lista as diferenças do S-5002 gravadas");
    dif->add_option("--ano", a->ano, "as competências do ano")->type_name("AAAA");
    dif->add_option("--competencia", a->competencia, "uma competência")->type_name("AAAAMM");
    dif->add_option("--empresa", a->empresa, "a empresa")->type_name("N");
    dif->add_option("--colaborador", a->colaborador, "o colaborador")->type_name("N");
    dif->add_flag("--json", a->json, "a resposta em JSON");
    a->bancoDif = std::make_unique<OpcaoBanco>(*dif);
    return [a, imp] { return imp->parsed() ? Importa(*a) : Diferencas(*a); };
}

RegisterCommand reg{"esocial",
                    "importar --arquivo EVENTO.xml[,...] [--empresa N] [--json] | importar --diferencas-5002 ARQ.csv | "
                    "diferencas-5002 (--ano AAAA | --competencia AAAAMM) [--empresa N] [--colaborador N] [--json]   "
                    "eventos totalizadores do eSocial",
                    Define};

} // namespace cmd_esocial
} // namespace folha::app
