// folha demo [--banco FILE]: creates the demo database when missing and shows what the engine does.
#include "Command.h"

#include "foundation/uTabelasLegaisCarregadas.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace folha::app {

namespace cmd_demo {

struct DemoSection {
    std::string title;
    DemoFn fn;
};
std::multimap<int, DemoSection> &Sections() {
    static std::multimap<int, DemoSection> sections;
    return sections;
}

std::vector<std::string> DemoFolders() { return {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")}; }

std::string DefaultDemoPath() {
    if (const char *env = std::getenv("FOLHA_DEMO_DB"); env && *env)
        return env;
    const char *home = std::getenv("HOME");
    std::filesystem::path dir = std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/folha";
    std::filesystem::create_directories(dir);
    return (dir / "demo.fdb").string();
}

//! The default demo database, built when missing and rebuilt when the schema or demo files changed
//! (the version in its mark is the fingerprint of the files it was built from).
std::string DefaultDemoDatabase() {
    const std::string path = DefaultDemoPath();
    ValidaNomeDoBanco(path);
    const std::vector<std::string> folders = DemoFolders();
    std::error_code ec;
    const bool remote = BancoRemoto(path);
    if (remote ? TConexao::Existe(path) : std::filesystem::exists(path, ec)) {
        std::string version, conteudo;
        try {
            auto con = AbrirBancoDeDados(path);
            version = VersaoDoBanco(*con);
            conteudo = ConteudoDoBanco(*con);
        } catch (const EDadosInvalidos &) {
            // Not a complete demo database: replaced below.
        }
        if (version == VersaoDosArquivos(folders))
            return path;
        // Only an older demo is rebuilt: FOLHA_DEMO_DB naming a company's database must not erase it.
        if (!conteudo.empty() && conteudo != "schema demo")
            throw EDadosInvalidos("O banco de demonstração " + path + " (FOLHA_DEMO_DB) não é um banco de " +
                                  "demonstração (foi criado com: " + conteudo + ") e não será substituído; aponte " +
                                  "FOLHA_DEMO_DB para outro arquivo.");
        // A server's file cannot be replaced from here.
        if (remote)
            throw EDadosInvalidos("O banco de demonstração " + path + " foi criado de outros arquivos do " +
                                  "esquema; apague-o no servidor (ou aponte FOLHA_DEMO_DB para outro) e rode de novo.");
    }
    std::cerr << "Criando o banco de demonstração em " << path << "...\n";
    CriarBancoDeDados(path, folders, true);
    return path;
}

//! The demo reads the published legal tables: a database made by `folha init` has none.
void RequireLegalTables(const std::string &path) {
    std::string missing;
    for (const std::string &name : TabelasLegaisFaltantes())
        missing += (missing.empty() ? "" : ", ") + name;
    if (!missing.empty())
        throw EDadosInvalidos("O banco de dados " + path + " não tem as tabelas legais de que a demonstração precisa " +
                              "(faltam: " + missing + "); um banco criado por folha init vem vazio. Para a " +
                              "demonstração, use folha demo sem --banco ou com um arquivo novo.");
}

//! The demo writes its payrolls into the database: one that another content built (a company's own, made
//! by folha init and filled since) is refused unless the user confirms it.
void RequireDemoDatabase(TConexao &con, const std::string &path, bool confirmado) {
    const std::string conteudo = ConteudoDoBanco(con);
    if (conteudo == "schema demo" || confirmado)
        return;
    throw EDadosInvalidos("O banco de dados " + path + " não é um banco de demonstração (foi criado com: " + conteudo +
                          "); a demonstração gravaria nele as suas folhas e lançamentos. Use um arquivo " +
                          "novo, ou --sim para gravar mesmo assim.");
}

int RunDemo(const OpcaoBanco &banco, bool confirmado) {
    banco.Valida();
    const std::string path = banco.Caminho();
    // On a server the demo database is made when it is not there yet; an existing one is only opened.
    if (BancoRemoto(path) && !TConexao::Existe(path)) {
        std::cerr << "Criando o banco de demonstração em " << path << "...\n";
        CriarBancoDeDados(path, DemoFolders());
    }
    auto con = AbrirBancoDeDados(path);
    // The demo's checks and sections read through the current connection; the caller's comes back after.
    struct Restaura {
        TConexao *anterior;
        ~Restaura() { SetConexaoAtual(anterior); }
    } restaura{SetConexaoAtual(con.get())};
    RequireDemoDatabase(*con, path, confirmado);
    RequireLegalTables(path);
    std::cout << "folha — demonstração sobre " << path << "\n";
    int failures = 0;
    for (const auto &[order, section] : Sections()) {
        std::cout << "\n== " << section.title << " ==\n";
        try {
            section.fn();
        } catch (const std::exception &e) {
            ++failures;
            std::cout << "ERRO: " << e.what() << "\n";
        }
    }
    return failures ? 1 : 0;
}

CommandRun DefineDemo(CLI::App &command) {
    auto banco = std::make_shared<OpcaoBanco>(command, true);
    auto sim = std::make_shared<bool>(false);
    command.add_flag("--sim", *sim, "grava a demonstração mesmo num banco que não é de demonstração");
    return [banco, sim] { return RunDemo(*banco, *sim); };
}

RegisterCommand reg{"demo", "[--banco ARQUIVO] [--sim]   cria o banco de demonstração e mostra o que o motor calcula",
                    DefineDemo};

} // namespace cmd_demo

RegisterDemoSection::RegisterDemoSection(int order, std::string title, DemoFn fn) {
    cmd_demo::Sections().emplace(order, cmd_demo::DemoSection{std::move(title), std::move(fn)});
}

OpcaoBanco::OpcaoBanco(CLI::App &command, bool criaDemo) : criaDemo_(criaDemo) {
    opcao_ = command.add_option("--banco", valor_, "o arquivo do banco de dados (sem ele, o de demonstração)")
                 ->type_name("ARQUIVO");
}

void OpcaoBanco::Valida() const {
    if (opcao_->count() > 0)
        ValidaNomeDoBanco(valor_);
}

std::string OpcaoBanco::Caminho() const {
    if (opcao_->count() == 0)
        return cmd_demo::DefaultDemoDatabase();
    // A database the user names is never replaced; only the demo creates one that is missing (a mistyped
    // name must not become a new company). A server's is only opened.
    std::error_code ec;
    if (!BancoRemoto(valor_) && !std::filesystem::exists(valor_, ec) && !ec) {
        if (!criaDemo_)
            throw EDadosInvalidos("O banco de dados " + valor_ + " não existe. Confira o nome; para criar um, use " +
                                  "folha init --demo " + valor_ + " (com a empresa de demonstração) ou folha init " +
                                  valor_ + " (vazio).");
        CriarBancoDeDados(valor_, cmd_demo::DemoFolders());
    }
    return valor_;
}

bool OpcaoBanco::Informado() const { return opcao_->count() > 0; }

BancoAberto::BancoAberto(const std::string &caminho) : con_(AbrirBancoDeDados(caminho)) {
    anterior_ = SetConexaoAtual(con_.get());
}

BancoAberto::~BancoAberto() { SetConexaoAtual(anterior_); }

int NumeroOpcao(const std::string &texto, const std::string &nome, int minimo, int maximo) {
    try {
        size_t usados = 0;
        const int n = std::stoi(texto, &usados);
        if (usados == texto.size() && n >= minimo && n <= maximo)
            return n;
    } catch (const std::exception &) {
    }
    throw EDadosInvalidos("Valor inválido em " + nome + ": \"" + texto + "\"");
}

Currency ValorOpcao(const std::string &texto, const std::string &nome) {
    const std::optional<Currency> v = Currency::Parse(texto);
    if (!v)
        throw EDadosInvalidos("Valor inválido em " + nome + ": \"" + texto +
                              "\" (use ponto decimal, por exemplo 1500.00)");
    if (*v < Currency())
        throw EDadosInvalidos("Valor negativo em " + nome + ": \"" + texto + "\"");
    return *v;
}

} // namespace folha::app
