#include "platform/jovconn/BancoDeDados.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace folha {

namespace banco_detail {

namespace fs = std::filesystem;

struct Script {
    std::string name, text;
};

//! The `.sql` files of the folders, each folder in file-name order.
std::vector<Script> ReadScripts(const std::vector<std::string> &folders) {
    std::vector<Script> scripts;
    for (const auto &folder : folders) {
        std::vector<fs::path> files;
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".sql")
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto &file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            scripts.push_back({file.filename().string(), text.str()});
        }
    }
    return scripts;
}

//! FNV-1a of the scripts' names and text, in hexadecimal: stable from one build to the next.
std::string Fingerprint(const std::vector<Script> &scripts) {
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](const std::string &s) {
        for (unsigned char c : s)
            h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xFF) * 1099511628211ull; // separator, so that names and texts cannot run into each other
    };
    for (const auto &s : scripts) {
        add(s.name);
        add(s.text);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

//! Applies the scripts, then writes the mark: the last thing a creation does.
void Build(TConexao &con, const std::vector<Script> &scripts, const std::string &version,
           const std::vector<std::string> &folders) {
    for (const auto &s : scripts)
        con.ExecuteScript(s.text, s.name);
    std::string content;
    for (const auto &folder : folders)
        content += (content.empty() ? "" : " ") + fs::path(folder).filename().string();
    con.Execute("insert into FOLHA_BANCO (VERSAO, CONTEUDO, CRIADO_EM) values (?, ?, current_timestamp)",
                {Variant(version), Variant(content)});
}

//! A name in the database's own folder that no other creation uses, kept short enough for any name.
fs::path TemporaryPath(const fs::path &target) {
    static std::atomic<int> seq{0};
    std::string base = target.filename().string().substr(0, 100);
    return target.parent_path() / ("." + base + ".criando-" + std::to_string(::getpid()) + "-" + std::to_string(++seq));
}

//! Flushes a file or folder to the disk, so that a rename never points at data still in memory.
void Sync(const fs::path &path, int flags) {
    int fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

[[noreturn]] void RaiseExists(const std::string &database) {
    throw EDadosInvalidos("O arquivo " + database + " já existe; o banco de dados não foi criado.");
}

//! Moves the finished file into place; without `replace`, a file that appeared meanwhile is kept.
void MoveIntoPlace(const fs::path &from, const fs::path &to, bool replace) {
    int rc = replace ? std::rename(from.c_str(), to.c_str())
                     : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a hard link fails the same way on an existing name.
        rc = ::link(from.c_str(), to.c_str());
        if (rc == 0)
            ::unlink(from.c_str());
    }
    if (rc != 0 && errno == EEXIST)
        RaiseExists(to.string());
    if (rc != 0)
        throw EDatabaseError("Não foi possível criar o banco de dados " + to.string() + ": " + std::strerror(errno));
}

//! The operating system's reason in the clerk's words, for the errors a path commonly meets.
std::string MotivoDoSistema(const std::error_code &ec) {
    switch (ec.value()) {
    case ELOOP:
        return "os links simbólicos do caminho formam um laço";
    case EACCES:
        return "sem permissão de acesso a uma pasta do caminho";
    case ENOTDIR:
        return "uma parte do caminho não é uma pasta";
    default:
        return ec.message();
    }
}

//! The version in the mark, empty without one. A login that may not read the mark is told why: the
//! database was made by another user (typically built here and copied to a server as a file).
std::string MarcaDoBanco(TConexao &con) {
    try {
        return VersaoDoBanco(con);
    } catch (const ESemPermissao &) {
        const char *user = std::getenv("FOLHA_DB_USER");
        throw EDadosInvalidos("O usuário " + std::string(user && *user ? user : "SYSDBA") +
                              " não tem acesso às tabelas do banco de dados " + con.Database() +
                              ": ele foi criado por outro usuário (um arquivo criado em outro lugar e copiado para "
                              "o servidor, por exemplo). Restaure no servidor uma cópia feita com o gbak, entrando "
                              "com o usuário do folha (veja \"Moving a database to the server\" no README).");
    }
}

//! Whether the database has any table of its own: one that is not a folha database and has them is
//! somebody's data, never taken for an interrupted creation.
bool TemTabelasProprias(TConexao &con) {
    return con.Query("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0").rows[0][0].AsInt64() >
           0;
}

std::string Shortened(const std::string &text) {
    return text.size() <= 80 ? text : text.substr(0, 40) + "..." + text.substr(text.size() - 30);
}

} // namespace banco_detail

using namespace banco_detail;

void ValidaNomeDoBanco(const std::string &database) {
    if (database.empty())
        throw EDadosInvalidos("Informe o arquivo do banco de dados.");
    if (!ValidUtf8(database))
        throw EDadosInvalidos("O nome do arquivo do banco de dados tem bytes que não são texto UTF-8; renomeie o "
                              "arquivo ou a pasta.");
    std::string path = database;
    if (BancoRemoto(database))
        path = database.substr(database.find(':') + 1);
    else if (database.find(':') != std::string::npos)
        // Firebird reads whatever comes before a colon as the name of a server, even in a local path.
        throw EDadosInvalidos("O Firebird não abre um arquivo local com \":\" no caminho (" + Shortened(database) +
                              "); renomeie o arquivo ou a pasta. Um banco num servidor se escreve servidor:/caminho.");
    bool too_long = path.size() >= PATH_MAX;
    for (size_t start = 0; start <= path.size() && !too_long;) {
        size_t end = std::min(path.find('/', start), path.size());
        too_long = end - start > NAME_MAX;
        start = end + 1;
    }
    if (too_long)
        throw EDadosInvalidos("Nome de arquivo longo demais: " + Shortened(database) +
                              " (cada nome de pasta ou arquivo " + "pode ter até " + std::to_string(NAME_MAX) +
                              " caracteres, e o caminho todo até " + std::to_string(PATH_MAX - 1) + ").");
}

void CriarBancoDeDados(const std::string &database, const std::vector<std::string> &folders, bool substituir) {
    ValidaNomeDoBanco(database);
    const std::vector<Script> scripts = ReadScripts(folders);
    const std::string version = Fingerprint(scripts);
    if (BancoRemoto(database)) {
        // A server's file cannot be renamed from here: it is built in place, and the mark written last
        // still tells a finished database from an interrupted one.
        auto con = TConexao::Criar(database);
        Build(*con, scripts, version, folders);
        return;
    }
    const fs::path target = database;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw EDadosInvalidos("A pasta " + folder.string() + " não existe; o banco de dados não foi criado.");
    // The name itself, not where a link leads: a link that leads nowhere (or to itself) is not replaced.
    if (!substituir && fs::exists(fs::symlink_status(target, ec))) {
        if (fs::is_symlink(fs::symlink_status(target, ec)) && !fs::exists(fs::status(target, ec)))
            throw EDadosInvalidos("O caminho " + database + " é um link simbólico que não leva a arquivo algum (um " +
                                  "laço de links ou um destino que não existe); o banco de dados não foi criado.");
        RaiseExists(database);
    }
    const fs::path temporary = TemporaryPath(target);
    try {
        {
            // Nobody else sees the file under construction, so its writes need not wait for the disk.
            auto con = TConexao::Criar(temporary.string(), false);
            Build(*con, scripts, version, folders);
        }
        TConexao::LigarEscritaSincrona(temporary.string());
        Sync(temporary, 0);
        MoveIntoPlace(temporary, target, substituir);
        Sync(folder, O_DIRECTORY);
    } catch (...) {
        std::error_code ec;
        fs::remove(temporary, ec);
        throw;
    }
}

std::string VersaoDoBanco(TConexao &con) {
    if (!con.TableExists("FOLHA_BANCO"))
        return "";
    auto r = con.Query("select first 1 VERSAO from FOLHA_BANCO");
    return r.rows.empty() ? "" : r.rows[0][0].AsString();
}

std::string ConteudoDoBanco(TConexao &con) {
    if (!con.TableExists("FOLHA_BANCO"))
        return "";
    auto r = con.Query("select first 1 CONTEUDO from FOLHA_BANCO");
    return r.rows.empty() ? "" : r.rows[0][0].AsString();
}

std::unique_ptr<TConexao> AbrirBancoDeDados(const std::string &database) {
    ValidaNomeDoBanco(database);
    if (!BancoRemoto(database)) {
        // Firebird reports a folder, a device or a file shorter than its first page as a failed read
        // (a device even as a file that does not exist), and a path it cannot follow in its own words.
        std::error_code ec;
        const fs::file_status status = fs::status(database, ec);
        if (ec && status.type() != fs::file_type::not_found)
            throw EDadosInvalidos("O arquivo " + database + " não pode ser aberto: " + MotivoDoSistema(ec) + ".");
        if (!fs::exists(status))
            throw EDadosInvalidos("O banco de dados " + database + " não existe.");
        if (!fs::is_regular_file(status) || fs::file_size(database, ec) < 1024)
            throw EDadosInvalidos("O arquivo " + database + " não é um banco de dados do folha.");
    }
    auto con = TConexao::Abrir(database);
    if (!con->TableExists("FOLHA_BANCO")) {
        if (!TemTabelasProprias(*con))
            throw EDadosInvalidos("O banco de dados " + database + " está vazio: não é um banco de dados do folha, " +
                                  "ou a sua criação foi interrompida; crie-o de novo com folha init --refazer " +
                                  database + ".");
        throw EDadosInvalidos("O arquivo " + database + " não é um banco de dados do folha, ou foi criado por uma " +
                              "versão anterior; crie-o de novo com folha init ou folha demo.");
    }
    if (MarcaDoBanco(*con).empty())
        throw EDadosInvalidos("O banco de dados " + database +
                              " está incompleto (a sua criação foi interrompida); crie-o de novo com folha init "
                              "--refazer " +
                              database + " (com --demo, se era o da demonstração).");
    return con;
}

void RecriarBancoIncompleto(const std::string &database, const std::vector<std::string> &folders) {
    ValidaNomeDoBanco(database);
    std::unique_ptr<TConexao> con;
    try {
        con = TConexao::Abrir(database);
    } catch (const EBancoInexistente &) {
        CriarBancoDeDados(database, folders);
        return;
    }
    if (!MarcaDoBanco(*con).empty())
        throw EDadosInvalidos("O banco de dados " + database +
                              " está completo; --refazer só cria de novo um banco cuja criação foi interrompida.");
    if (!con->TableExists("FOLHA_BANCO") && TemTabelasProprias(*con))
        throw EDadosInvalidos("O banco de dados " + database +
                              " não é um banco de dados do folha; ele não foi apagado.");
    if (!BancoRemoto(database)) {
        con.reset();
        CriarBancoDeDados(database, folders, true);
        return;
    }
    // A server's database is built in place: the interrupted one goes first.
    con->ApagarBanco();
    con.reset();
    CriarBancoDeDados(database, folders);
}

std::string VersaoDosArquivos(const std::vector<std::string> &folders) { return Fingerprint(ReadScripts(folders)); }

std::string PastaDoProjeto(const std::string &relative) {
    const char *env = std::getenv("FOLHA_SOURCE_DIR");
    std::string root = env && *env ? env : FOLHA_SOURCE_DIR;
    return root + "/" + relative;
}

} // namespace folha
