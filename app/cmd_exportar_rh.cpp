// `folha exportar rh`: the export to another vendor's HR system (Senior): the companies renumbered in four
// digits, the registrations, the histories and the payrolls (dependants, vacations, terminations, every
// stored calculation's pay items, alimony) as Senior's semicolon-separated files in an existing folder,
// each written under a temporary name and renamed when whole. Exit codes: 0 done, 1 a step failed (the
// files of the earlier steps stay), 2 bad input (nothing written).
#include "Command.h"
#include "ValidaFolha.h"

#include "interchange/senior/uModeloExpOutSisSenior.h"
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEditColCon.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace folha::app {
namespace cmd_exportar_rh {

using Json = nlohmann::ordered_json;

// Turns the command line into one run of TModeloExpOutSisSenior and reports what came out of it.
// Define binds the options to a shared Args and returns a callback that hands them to Run. Run
// works in a fixed order: the arguments are checked, the database is opened and the chosen codes
// looked up, the controls the exporter reads its choices from are built in memory, the start
// confirmation is settled, and then Exportar runs. The failed checks along the way raise
// EDadosInvalidos before Exportar is reached, while an Exception from Exportar itself is held back
// so that the finished steps are still reported, as text or JSON.
struct Args {
    std::string saida, empresa, colaborador, competencia;
    bool cabecalho = false, sim = false, json = false, manter_codigos = false, bairro_ibge = false,
         dias_tres_digitos = false;
    std::unique_ptr<OpcaoBanco> banco;
};

// Splits at commas and trims each piece, so "10, 20" gives 10 and 20 in the order typed, with
// repeats kept. A trailing comma adds no empty piece, but "1,,2" does hand an empty text to
// NumeroDoTexto.
std::vector<int> Codigos(const std::string &prTexto, const std::string &prNome) {
    std::vector<int> r;
    std::stringstream lista(prTexto);
    for (std::string item; std::getline(lista, item, ',');)
        r.push_back(NumeroDoTexto(Trim(item), prNome, 1, 999999999));
    return r;
}

//! Asks on the terminal; anything but "s"/"sim" is no.
bool PerguntaNoTerminal(const std::string &prTexto) {
    // A bare carriage return would move the cursor back and let the next words overwrite the line,
    // so it becomes a line feed.
    return RespostaSim(StringReplace(RenderMessageText(prTexto), "\r", "\n"), true);
}

//! The dialogs of the run: a question goes to the person on the terminal; without one it is a no. The
//! start confirmation is answered by --sim.
class TDialogosExportacao : public TStderrDialogs {
public:
    explicit TDialogosExportacao(bool prTerminal) : TStderrDialogs(false), FTerminal(prTerminal) {}
    // The && keeps the prompt from being shown or read when there is no terminal.
    bool Confirm(const std::string &text) override { return FTerminal && PerguntaNoTerminal(text); }

private:
    bool FTerminal;
};

// Returns 1 only when Exportar raised an Exception; a confirmation answered with no also returns
// 0.
int Run(const Args &a) {
    if (a.saida.empty())
        throw EDadosInvalidos("Informe --saida PASTA, a pasta onde os arquivos da exportação serão gravados");
    namespace fs = std::filesystem;
    // With the error_code overload a path that cannot be examined gives false instead of throwing,
    // and so ends in the same message as a missing folder.
    std::error_code erro;
    if (!fs::is_directory(a.saida, erro))
        throw EDadosInvalidos("--saida: a pasta \"" + a.saida + "\" não existe");
    // Creating and renaming entries in a folder needs both write and search permission on it,
    // hence the two flags.
    if (access(a.saida.c_str(), W_OK | X_OK) != 0)
        throw EDadosInvalidos("--saida: não é possível gravar na pasta \"" + a.saida + "\"");
    // An empty vector means no restriction, here and in the checks and the JSON filter below.
    const std::vector<int> empresas = a.empresa.empty() ? std::vector<int>{} : Codigos(a.empresa, "--empresa");
    const std::vector<int> colaboradores =
        a.colaborador.empty() ? std::vector<int>{} : Codigos(a.colaborador, "--colaborador");
    // 0 stands for no month given; the exporter's own WP_REFERENCIA is then left as it is.
    const int competencia = a.competencia.empty() ? 0 : CompetenciaDoTexto(a.competencia);
    a.banco->Valida();
    // Standard output is not tested, so sending the report to a file does not switch the questions
    // off.
    const bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDERR_FILENO) != 0;

    // Opened before ConexaoAtual is asked for the connection, and declared ahead of the exporter
    // and its controls so that it is destroyed after them.
    const BancoAberto aberto(a.banco->Caminho());
    TConexao &con = *ConexaoAtual();
    for (const int e : empresas)
        if (con.Query("select BDCODEMP from TEMPRESAS where BDCODEMP = ?", {Variant(e)}).rows.empty())
            throw EDadosInvalidos("A empresa " + std::to_string(e) + " não está cadastrada");
    // With companies chosen, an employee passes when found in at least one of them: for --empresa
    // 1,2 and --colaborador 7, a row for 7 in company 2 is enough.
    for (const int c : colaboradores) {
        std::string sql = "select first 1 BDCODCOL from QRH_EMP_TCOLCON where BDCODCOL = ?";
        std::vector<Variant> p{Variant(c)};
        if (!empresas.empty()) {
            TEdit_Codigo_Search_JOV sel;
            sel.SetSelecao(empresas);
            sql += " and " + sel.GetSQLMultiSelectString("BDCODEMP");
        }
        if (con.Query(sql, p).rows.empty())
            throw EDadosInvalidos("O colaborador " + std::to_string(c) + " não está cadastrado" +
                                  (empresas.empty() ? std::string() : " nas empresas escolhidas"));
    }

    // Passed as owner to the controls and the exporter created below, which is why no delete
    // follows them.
    TComponent dono;
    TInconsistencias_JOV lista;
    auto *edEmp = new TEdit_Codigo_Search_JOV(&dono);
    edEmp->SetSelecao(empresas);
    auto *edCol = new TEdit_ColCon(&dono);
    edCol->SetSelecao(colaboradores);
    auto *edAut = new TEdit_ColCon(&dono);
    edAut->SetNenhum(true); // the self-employed workers are not exported by this command
    auto *pasta = new TEdit_Diretorio_Padrao_JOV(&dono);
    pasta->Text = a.saida;
    // The exporter takes its yes/no choices from checkboxes, so each flag is wrapped in one.
    auto check = [&dono](bool prMarcado) {
        auto *c = new TCheckBox_Padrao_JOV(&dono);
        c->Checked = prMarcado;
        return c;
    };
    TfrStatusProcesso status;
    auto *exp = new TModeloExpOutSisSenior(&dono);
    exp->FedCodEmp = edEmp;
    exp->FedCodCol = edCol;
    exp->FedCodAut = edAut;
    exp->FedPastaExportacao = pasta;
    // The exporter keeps the addresses of lista and status, both locals of Run, so they must stay
    // in scope through Exportar; lista is read again for the report.
    exp->FInconsistencia = &lista;
    exp->FfrStatus = &status;
    exp->FCkGerarCabec = check(a.cabecalho);
    exp->FCkManterCodEmp = check(a.manter_codigos);
    exp->FCkCodBaiIBGE = check(a.bairro_ibge);
    exp->FCkGerarDIAJUS3 = check(a.dias_tres_digitos);
    if (competencia)
        exp->WP_REFERENCIA = competencia;
    // Progress needs only standard error to be a terminal, unlike the questions, which also need
    // standard input.
    const bool progresso = !a.json && isatty(STDERR_FILENO) != 0;
    if (progresso)
        status.AoAlterar = [](const TfrStatusProcesso &s) {
            // Goes back to the start of the line and erases it, so each label replaces the one
            // before, even a longer one.
            std::cerr << "\r\033[K" << s.LabelPrincipal() << std::flush;
        };

    TDialogosExportacao dialogos(terminal);
    const DialogsGuard guarda(dialogos);
    {
        // The start confirmation: --sim answers it; otherwise someone on the terminal must.
        TRecordingDialogs sondagem;
        // A trial call finds out whether PodeIniciarProcesso has something to ask: the recorder
        // answers yes, the result is ignored, and any recorded message sets precisa. The inner
        // guard is confined to its block so that the real dialogs are back for the second call.
        sondagem.RespostaPadrao = true;
        bool precisa = false;
        {
            const DialogsGuard g(sondagem);
            exp->PodeIniciarProcesso();
            precisa = !sondagem.Mensagens.empty();
        }
        // With nothing to ask, or with --sim, the run goes straight on. Otherwise a missing
        // terminal is bad input, and on a terminal PodeIniciarProcesso is called again, this time
        // putting the question to the person.
        if (precisa && !a.sim) {
            if (!terminal)
                throw EDadosInvalidos("Sem terminal para confirmar a numeração das empresas de mais de 4 dígitos: use "
                                      "--sim para exportar sem pergunta");
            if (!exp->PodeIniciarProcesso()) {
                std::cerr << "Exportação cancelada.\n";
                return 0;
            }
        }
    }
    int codigo = 0;
    std::string falha;
    // The message is kept rather than rethrown, because the files of the earlier steps remain and
    // must still be listed.
    try {
        exp->Exportar();
    } catch (const Exception &e) {
        codigo = 1;
        falha = e.what();
    }
    // Wipes the last progress label so that the report does not start on top of it.
    if (progresso)
        std::cerr << "\r\033[K" << std::flush;

    if (a.json) {
        Json jEmpresas = Json::array(), arquivos = Json::array(), inconsistencias = Json::array();
        // Copied and sorted so that the companies come out in ascending code order, whatever order
        // TrocaEmpresa yields.
        std::vector<std::pair<int, int>> troca(exp->TrocaEmpresa().begin(), exp->TrocaEmpresa().end());
        std::sort(troca.begin(), troca.end());
        // A company 12345 mapped to 7 is reported with codigo_exportado 7, or with 12345 under
        // --manter-codigos. Companies outside a given --empresa list are left out.
        for (const auto &[emp, sen] : troca)
            if (empresas.empty() || std::find(empresas.begin(), empresas.end(), emp) != empresas.end())
                jEmpresas.push_back({{"empresa", emp}, {"codigo_exportado", a.manter_codigos ? emp : sen}});
        // Steps that produced no file are skipped here, whereas the text report lists them as "sem
        // arquivo".
        for (const auto &g : exp->ArquivosGerados())
            if (!g.Arquivo.empty())
                arquivos.push_back(
                    {{"passo", g.Passo}, {"descricao", g.Descricao}, {"arquivo", g.Arquivo}, {"linhas", g.Linhas}});
        for (const TInconsistencia &i : lista.Itens())
            inconsistencias.push_back(
                {{"tipo", TInconsistencias_JOV::NomeTipo(i.Tipo)}, {"texto", i.Texto}, {"passo", i.Texto2}});
        Json j{
            {"pasta", a.saida}, {"empresas", jEmpresas}, {"arquivos", arquivos}, {"inconsistencias", inconsistencias}};
        // The key exists only after a failure, so a reader can test for its presence.
        if (codigo)
            j["erro"] = falha;
        // Written on a single line; bytes that are not valid UTF-8 are replaced, since the default
        // handler would throw and lose the whole report.
        std::cout << j.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
    } else {
        for (const auto &g : exp->ArquivosGerados())
            std::cout << "  " << g.Passo << ". " << g.Descricao
                      << (g.Arquivo.empty() ? std::string(": sem arquivo")
                                            : ": " + g.Arquivo + " (" + std::to_string(g.Linhas) + " linha(s))")
                      << "\n";
        for (const TInconsistencia &i : lista.Itens())
            std::cout << "  " << TInconsistencias_JOV::NomeTipo(i.Tipo) << ": " << i.Texto << " (" << i.Texto2 << ")\n";
        if (codigo)
            std::cerr << "folha exportar rh: " << falha << "\n";
    }
    return codigo;
}

// CLI11 fills the bound fields after Define has returned, so Args is shared and the returned
// callback keeps it alive. The values stay text until Run checks them.
CommandRun Define(CLI::App &rh) {
    auto a = std::make_shared<Args>();
    rh.add_option("--saida", a->saida, "a pasta (existente) dos arquivos")->type_name("PASTA");
    rh.add_option("--empresa", a->empresa, "só estas empresas (sem ela, todas)")->type_name("N[,M]");
    rh.add_option("--colaborador", a->colaborador, "só estes colaboradores")->type_name("N[,M]");
    rh.add_option("--competencia", a->competencia, "o mês corrente da exportação (sem ela, o mês de hoje)")
        ->type_name("AAAAMM");
    rh.add_flag("--cabecalho", a->cabecalho, "cada arquivo começa pela linha dos nomes das colunas");
    rh.add_flag("--manter-codigos", a->manter_codigos, "os arquivos levam os códigos de empresa do sistema");
    rh.add_flag("--bairro-ibge", a->bairro_ibge, "o bairro do cadastro complementar leva o código IBGE da cidade");
    rh.add_flag("--dias-3-digitos", a->dias_tres_digitos, "os dias justificados dos afastamentos em 3 dígitos");
    rh.add_flag("--sim", a->sim, "confirma a numeração das empresas de mais de 4 dígitos sem pergunta");
    rh.add_flag("--json", a->json, "a resposta em JSON");
    a->banco = std::make_unique<OpcaoBanco>(rh);
    return [a] { return Run(*a); };
}

// A namespace-scope object: its constructor registers the subcommand under "exportar" during
// static initialisation.
RegisterSubcommand reg{"exportar", "rh",
                       "--saida PASTA [--empresa N[,M]] [--colaborador N[,M]] [--cabecalho] [--sim] [--json]   "
                       "exporta cadastros, históricos e folhas para o sistema de RH Senior",
                       Define};

} // namespace cmd_exportar_rh
} // namespace folha::app
