// `folha serve`: serves the screens to the browser of this machine (pages and JSON API, app/serve) until
// SIGTERM, Ctrl-C or, with --vigiar-stdin, the end of its standard input. Prints the address with the
// token once (with --json, the ready line {"url", "porta", "token", "pid"}). On stopping, the running
// commands are cancelled and the open screens closed without storing.
// Exit codes: 0 stopped, 2 bad usage, a missing database or a port that cannot be had.
#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "serve/Servidor.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <thread>

namespace folha::app {
namespace cmd_serve {

struct Args {
    std::string porta = "0", endereco = "127.0.0.1", personalizacao = "0";
    bool json = false, vigiarStdin = false;
    std::unique_ptr<OpcaoBanco> banco;
};

//! The pages: FOLHA_WEB, else web/ beside the program (an installed tree), else the sources' app/web.
std::string PastaWeb() {
    if (const char *env = std::getenv("FOLHA_WEB"); env && *env)
        return env;
    std::error_code erro;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (!erro && std::filesystem::is_regular_file(exe.parent_path() / "web" / "index.html"))
        return (exe.parent_path() / "web").string();
    return PastaDoProjeto("app/web");
}

int RunServe(const Args &a) {
    const int porta = NumeroOpcao(a.porta, "--porta", 0, 65535);
    // The customer's customisation code the screens read (50: the bases consultation exports its lists).
    WP_PERSONALIZACAO_CODIGO = NumeroOpcao(a.personalizacao, "--personalizacao", 0, 999999);
    if (a.endereco.empty() || a.endereco.find_first_of(" /") != std::string::npos)
        throw EDadosInvalidos("--endereco deve ser um endereço IP desta máquina");
    // The signals wait for the thread that asks for them, in every thread started from here on (the
    // database library's and the server's): stopping is then an orderly close, not the library's handler.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    signal(SIGPIPE, SIG_IGN);

    serve::OpcoesServidor op;
    op.banco = a.banco->Caminho();
    AbrirBancoDeDados(op.banco).reset(); // a database that is not a folha one is refused here, with code 2
    op.endereco = a.endereco;
    op.porta = porta;
    op.pastaWeb = PastaWeb();
    op.registraAcessos = !a.json;
    serve::Servidor servidor(op);
    servidor.Inicia();
    const std::string url = servidor.Origem() + "/?token=" + servidor.Token();
    if (a.json)
        std::cout << nlohmann::ordered_json{{"url", url},
                                            {"porta", servidor.Porta()},
                                            {"token", servidor.Token()},
                                            {"pid", int(getpid())}}
                         .dump()
                  << std::endl;
    else {
        if (a.endereco != "127.0.0.1" && a.endereco != "localhost")
            std::cerr << "folha serve: atenção: escutando em " << a.endereco
                      << ", sem criptografia: qualquer um na rede que tenha o token acessa os cálculos\n";
        std::cout << "folha serve: abra " << url << "\n(Ctrl-C encerra)" << std::endl;
    }
    if (a.vigiarStdin)
        std::thread([] {
            // The harness that started us died or closed our input: stop as on SIGTERM.
            char c;
            while (read(0, &c, 1) > 0) {
            }
            kill(getpid(), SIGTERM);
        }).detach();
    int sinal = 0;
    sigwait(&sinais, &sinal);
    servidor.Para();
    if (!a.json)
        std::cerr << "folha serve: encerrado\n";
    return 0;
}

CommandRun DefineServe(CLI::App &command) {
    auto a = std::make_shared<Args>();
    command.add_option("--porta", a->porta, "a porta (0, o padrão: uma livre)")->type_name("N");
    command.add_option("--endereco", a->endereco, "o endereço em que escuta (padrão 127.0.0.1)")->type_name("IP");
    command.add_option("--personalizacao", a->personalizacao, "o código de personalização do cliente (padrão 0)")
        ->type_name("N");
    command.add_flag("--json", a->json, "a linha de pronto em JSON: {url, porta, token, pid}");
    command.add_flag("--vigiar-stdin", a->vigiarStdin, "encerra quando a entrada padrão se fecha");
    a->banco = std::make_unique<OpcaoBanco>(command);
    return [a] { return RunServe(*a); };
}

RegisterCommand reg{
    "serve",
    "[--banco ARQUIVO] [--porta N] [--endereco IP] [--personalizacao N] [--json] [--vigiar-stdin]   serve as telas de "
    "cálculo ao navegador desta máquina",
    DefineServe};

} // namespace cmd_serve
} // namespace folha::app
