// `folha homolognet`: the HomologNet termination document of terminated employees, one XML file each under
// --saida (DIR/E000001/202602/HN000016.xml), from the stored termination and payrolls, with the parameters
// sent recorded; with --salarios, also the salaries and rubrics of up to 85 months before. `--lista` shows
// the employees and termination months with recorded parameters. Exit codes: 0 done, 1 some employee's
// export failed (the others are exported), 2 bad input (nothing written).
#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "returns/homolognet/uExportaHomologNet.h"
#include "returns/homolognet/uQRHF_EMP_THOMOLOGNETDBMGR.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace folha::app {
namespace cmd_homolognet {

using Json = nlohmann::ordered_json;

// Exports termination documents or lists the recorded ones, two separate paths that Run chooses
// between once Valida has passed and the database is open. Exporta checks the folder and every
// employee before the first export, then takes the employees one by one with a single exporter,
// catching each failure so that the next still gets its turn. Lista walks companies, months and
// employees with nested queries. Both print text as they advance but gather the JSON and write it
// once, at the end.
struct Args {
    std::string colaborador, empresa, saida;
    bool salarios = false, json = false, lista = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Args after checking. `empresa` is 1 when not given, so it cannot tell whether the user named a
// company; Run passes that to Lista separately. With --lista, `colaboradores` and `saida` stay
// empty even if typed.
struct Pedido {
    int empresa = 1;
    std::vector<int> colaboradores;
    std::string saida;
    bool salarios = false, json = false, lista = false;
};

std::string S(int n) { return std::to_string(n); }

Pedido Valida(const Args &a) {
    Pedido p;
    p.json = a.json;
    p.lista = a.lista;
    p.salarios = a.salarios;
    if (!a.empresa.empty())
        p.empresa = NumeroOpcao(a.empresa, "--empresa", 1, 999999999);
    // The two options are required here and not in Define because --lista works without them.
    if (!a.lista) {
        if (a.colaborador.empty() || a.saida.empty())
            throw EDadosInvalidos("Informe --colaborador N[,M] e --saida PASTA (ou --lista para os exportados)");
        // Order and repeats are kept. A comma at the end adds no piece, so "16,17," gives 16 and
        // 17, while the gap in "16,,17" is handed to NumeroOpcao as an empty text.
        std::stringstream lista(a.colaborador);
        for (std::string item; std::getline(lista, item, ',');)
            p.colaboradores.push_back(NumeroOpcao(item, "--colaborador", 1, 999999999));
        p.saida = a.saida;
    }
    a.banco->Valida();
    return p;
}

//! The folder must be one the export can write in: an existing folder, or a new one under a folder
//! that can be written. Nothing is created here.
void ConfereSaida(const std::string &prSaida) {
    namespace fs = std::filesystem;
    // With an error code these calls do not throw: a path that cannot be examined counts as not
    // existing, and the search goes on to its parent.
    std::error_code erro;
    // Made absolute so that the climb below can reach real folders: the relative "xml" has an
    // empty parent and would end there.
    fs::path p = fs::absolute(prSaida, erro);
    if (fs::exists(p, erro) && !fs::is_directory(p, erro))
        throw EDadosInvalidos("--saida: \"" + prSaida + "\" não é uma pasta");
    // Climbs to the nearest ancestor that exists: for /dados/xml/2026 with just /dados present, p
    // ends as /dados, the folder where the new ones would be created.
    while (!p.empty() && !fs::exists(p, erro))
        p = p.parent_path();
    // Creating an entry in a folder takes both write and search permission, hence the two flags.
    if (p.empty() || access(p.c_str(), W_OK | X_OK) != 0)
        throw EDadosInvalidos("--saida: não é possível gravar na pasta \"" + prSaida + "\"");
}

//! Refuses an unknown company and an employee without a registered termination.
void ConfereColaboradores(const Pedido &p) {
    // The connection that Run opened; this function has to be called while its BancoAberto is
    // alive.
    TConexao &con = *ConexaoAtual();
    if (con.Query("select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {Variant(p.empresa)}).rows.empty())
        throw EDadosInvalidos("A empresa " + S(p.empresa) + " não está cadastrada");
    // Existence and termination are asked separately so that each has its own message. The first
    // employee that fails stops the run, whatever the state of the others.
    for (const int c : p.colaboradores) {
        if (con.Query("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                      {Variant(p.empresa), Variant(c)})
                .rows.empty())
            throw EDadosInvalidos("O colaborador " + S(c) + " não está cadastrado na empresa " + S(p.empresa));
        // The export's own statement: a termination whose kind is not registered cannot be exported either.
        if (con.Query(TExportaHomologNet::GetSqlRescisao(p.empresa, c)).rows.empty())
            throw EDadosInvalidos("O colaborador " + S(c) + " da empresa " + S(p.empresa) +
                                  " não tem rescisão registrada: o HomologNet só exporta colaboradores demitidos");
    }
}

int Exporta(const Pedido &p) {
    // Both checks throw, and they come before the exporter exists: from here on a failure belongs
    // to one employee and no longer cancels the run.
    ConfereSaida(p.saida);
    ConfereColaboradores(p);
    // The owner and the list are declared before the exporter, which receives their addresses;
    // locals are destroyed in reverse order, so both outlive it.
    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    std::unique_ptr<TExportaHomologNet> hn(TCalculo::Create<TExportaHomologNet>(&owner));
    hn->SetInconsistencia(&lista);
    hn->SetExportaTodosSalarios(p.salarios);
    hn->FDiretorio = p.saida;
    const bool terminal = isatty(STDERR_FILENO) != 0;
    // Successes and failures are kept apart, and `codigo` turns to 1 at the first failure and
    // stays there.
    Json documentos = Json::array(), falhas = Json::array();
    int codigo = 0, n = 0;
    for (const int c : p.colaboradores) {
        ++n;
        // Set again on each pass because it refers to `c`, which ends with the pass; the exporter
        // must not report progress outside the call made in the same pass.
        hn->FAoProgredir = [&](const std::string &prEtapa, int prPerc) {
            if (terminal)
                std::cerr << "\rHomologNet: colaborador " << c << " (" << n << "/" << p.colaboradores.size() << ") "
                          << prPerc << "% " << Coluna(prEtapa, 30) << std::flush;
        };
        // The try covers one employee, so an exception skips the rest of his pass and the loop
        // continues.
        try {
            hn->ExportarColaborador(p.empresa, c);
            // The exporter is reused, so its fields describe the employee just exported: read them
            // after ExportarColaborador and before the next pass.
            const TDadoGravar &g = hn->FDadosGravar;
            const std::string arquivo = hn->GetArquivoAtual();
            Json d{{"empresa", p.empresa},
                   {"codcol", c},
                   {"rescisao", FormatDateTime("yyyy-mm-dd", hn->FDaoRescisao->GetDATARESCISAO())},
                   {"arquivo", arquivo},
                   {"salarios", hn->FQtdSalarios},
                   {"rubricas", hn->FQtdRubricas},
                   {"parametros",
                    {{"aviso_dias", g.FAviso},
                     {"medias_ferias", g.FCltFer},
                     {"medias_13", g.FClt13},
                     {"medias_aviso", g.FCltAv}}}};
            documentos.push_back(d);
            // The carriage return goes back over the progress line that a terminal is showing.
            if (!p.json)
                std::cout << (terminal ? "\r" : "") << "Colaborador " << c << ": " << arquivo << " ("
                          << hn->FQtdSalarios << " salário(s), " << hn->FQtdRubricas << " rubrica(s))\n";
        } catch (const std::exception &e) {
            codigo = 1;
            std::string texto = "Colaborador " + S(c) + ": " + e.what();
            // The exporter's own note on the failure is added when it left one.
            if (!hn->FDestinoFalha.empty())
                texto += " (" + hn->FDestinoFalha + ")";
            falhas.push_back(texto);
            std::cerr << (terminal ? "\r" : "") << "folha homolognet: " << texto << "\n";
        }
    }
    // The JSON joins two sources: what the exporter noted in the list, then the failures caught
    // above.
    Json inconsistencias = Json::array();
    for (const TInconsistencia &i : lista.Itens())
        inconsistencias.push_back(i.Texto);
    for (const auto &f : falhas)
        inconsistencias.push_back(f);
    // In text mode just the exporter's list is left to show, since each failure already went to
    // the error output when it happened.
    if (p.json)
        std::cout << Json{{"homolognet", documentos}, {"inconsistencias", inconsistencias}}.dump() << "\n";
    else
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << i.Texto << "\n";
    return codigo;
}

// The flag is needed because p.empresa is 1 both for --empresa 1 and for no option; without the
// option, the companies come from the database.
int Lista(const Pedido &p, bool prEmpresaInformada) {
    TConexao &con = *ConexaoAtual();
    std::vector<int> empresas;
    if (prEmpresaInformada)
        empresas.push_back(p.empresa);
    else
        for (const auto &r : con.Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaEmpresas("", 0, "")).rows)
            empresas.push_back(r[0].AsInteger());
    Json itens = Json::array();
    // One query per level: the months of a company, then the employees of each month.
    for (const int e : empresas)
        for (const auto &m : con.Query(TQRHF_EMP_THOMOLOGNETMGR::GetSQlCarregaReferencia(e, 0, "")).rows) {
            // Columns are read by position, here and for the code and name below, so these lines
            // depend on the column order of the queries.
            const int ref = m[1].AsInteger();
            for (const auto &c : con.Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlCarregaColaboradores(e, ref, "")).rows) {
                const int col = c[1].AsInteger();
                const auto g = con.Query(TQRHF_EMP_THOMOLOGNETMGR::GetSqlDadosColaborador(e, col));
                Json j{{"empresa", e}, {"codcol", col}, {"nome", c[2].AsString()}, {"competencia", ref}};
                // Without a stored row the "parametros" key is left out, which differs from
                // parameters that are all zero.
                if (!g.rows.empty()) {
                    // Looks the column up by name in the first row, unlike the reads by position
                    // above; a name that is not among the columns gives 0.
                    auto v = [&](const char *prColuna) {
                        for (size_t i = 0; i < g.columns.size(); ++i)
                            if (g.columns[i].name == prColuna)
                                return g.rows[0][i].AsInteger();
                        return 0;
                    };
                    j["parametros"] = {{"aviso_dias", v("BDAVISO")},
                                       {"medias_ferias", v("BDCLTFER")},
                                       {"medias_13", v("BDCLT13")},
                                       {"medias_aviso", v("BDCLTAV")}};
                }
                itens.push_back(j);
                // The month is padded by hand: 202602 gives 2026 and 2, printed as 2026/02, while
                // 202611 needs no zero.
                if (!p.json)
                    std::cout << "Empresa " << e << "  " << ref / 100 << "/" << (ref % 100 < 10 ? "0" : "") << ref % 100
                              << "  colaborador " << col << "  " << c[2].AsString() << "\n";
            }
        }
    // The JSON is written even with nothing found, as an empty list; the sentence below is for the
    // text output.
    if (p.json)
        std::cout << Json{{"homolognet", itens}}.dump() << "\n";
    else if (itens.empty())
        std::cout << "Nenhum colaborador exportado para o HomologNet.\n";
    return 0;
}

int Run(const Args &a) {
    const Pedido p = Valida(a);
    // Opened after the options are checked and held until the chosen path returns, since both use
    // the current connection.
    const BancoAberto aberto(a.banco->Caminho());
    return p.lista ? Lista(p, !a.empresa.empty()) : Exporta(p);
}

CommandRun Define(CLI::App &command) {
    // Shared with the closure returned below: the options are bound to these fields and filled at
    // parsing, when this function has already ended.
    auto a = std::make_shared<Args>();
    command.add_option("--colaborador", a->colaborador, "os colaboradores demitidos, separados por vírgula")
        ->type_name("N[,M]");
    command.add_option("--empresa", a->empresa, "a empresa (1 quando não informada)")->type_name("N");
    command.add_flag("--salarios", a->salarios, "também os salários e rubricas dos meses anteriores (até 85)");
    command.add_option("--saida", a->saida, "a pasta dos arquivos")->type_name("PASTA");
    command.add_flag("--lista", a->lista, "lista os colaboradores e meses de rescisão já exportados");
    command.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return Run(*a); };
}

// Constructed at static initialisation, it gives the command its name, its usage line and Define.
RegisterCommand reg{"homolognet",
                    "--colaborador N[,M] [--empresa N] [--salarios] --saida PASTA   documento de rescisão do "
                    "HomologNet em XML (ou --lista)",
                    Define};

} // namespace cmd_homolognet
} // namespace folha::app
