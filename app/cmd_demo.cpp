// folha demo [--banco FILE]: creates the demo database when missing and shows what the engine does.
#include "Command.h"

#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace folha::app {

namespace {

struct DemoSection {
    std::string title;
    DemoFn fn;
};
std::multimap<int, DemoSection> &Sections() {
    static std::multimap<int, DemoSection> sections;
    return sections;
}

std::vector<std::string> DemoFolders() { return {PastaDoProjeto("db/schema"), PastaDoProjeto("db/demo")}; }

//! A fingerprint of the schema and demo files: the default demo database is rebuilt when they change.
std::string Fingerprint() {
    std::vector<std::filesystem::path> files;
    for (const auto &folder : DemoFolders())
        for (const auto &e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".sql")
                files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto &f : files) {
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        all += f.filename().string() + "\n" + s.str();
    }
    return std::to_string(std::hash<std::string>{}(all));
}

std::string DefaultDemoPath() {
    if (const char *env = std::getenv("FOLHA_DEMO_DB"); env && *env)
        return env;
    const char *home = std::getenv("HOME");
    std::filesystem::path dir = std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/folha";
    std::filesystem::create_directories(dir);
    return (dir / "demo.fdb").string();
}

} // namespace

RegisterDemoSection::RegisterDemoSection(int order, std::string title, DemoFn fn) {
    Sections().emplace(order, DemoSection{std::move(title), std::move(fn)});
}

std::string DemoDatabasePath(const std::vector<std::string> &args) {
    std::string banco = Option(args, "--banco");
    if (!banco.empty()) {
        // A database the user names is created when missing and never replaced.
        if (!std::filesystem::exists(banco))
            CriarBancoDeDados(banco, DemoFolders());
        return banco;
    }
    std::string path = DefaultDemoPath();
    std::string stamp_file = path + ".versao";
    std::string stamp = Fingerprint();
    std::string current;
    if (std::ifstream in(stamp_file); in)
        std::getline(in, current);
    if (!std::filesystem::exists(path) || current != stamp) {
        std::filesystem::remove(path);
        std::cerr << "Criando o banco de demonstração em " << path << "...\n";
        CriarBancoDeDados(path, DemoFolders());
        std::ofstream(stamp_file) << stamp << "\n";
    }
    return path;
}

namespace {

int RunDemo(const std::vector<std::string> &args) {
    std::string path = DemoDatabasePath(args);
    auto con = TConexao::Abrir(path);
    TConexao *previous = SetConexaoAtual(con.get());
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
    SetConexaoAtual(previous);
    return failures ? 1 : 0;
}

RegisterCommand reg{"demo", "[--banco ARQUIVO]   cria o banco de demonstração e mostra o que o motor calcula", RunDemo};

} // namespace
} // namespace folha::app
