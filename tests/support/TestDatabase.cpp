#include "support/TestDatabase.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace folha::test {

namespace {
// The leak check runs at exit and stops every thread of the process; the embedded engine's threads
// are stopped first, when the tests are over, rather than left running under it.
class EncerraFirebirdNoFim : public ::testing::Environment {
public:
    void TearDown() override {
        EncerraFirebird();
        // The engine's threads end on their own after the shutdown: wait until their number holds still,
        // so that the check does not meet one ending (one thread of the client library stays).
        int antes = -1, iguais = 0;
        for (int i = 0; i < 500 && iguais < 5; ++i) {
            const int agora = ThreadsDoProcesso();
            iguais = agora == antes ? iguais + 1 : 0;
            antes = agora;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    static int ThreadsDoProcesso() {
        std::error_code ec;
        int n = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
            ++n;
        return n;
    }
};
[[maybe_unused]] ::testing::Environment *const g_encerra =
    ::testing::AddGlobalTestEnvironment(new EncerraFirebirdNoFim);
} // namespace

namespace {

std::string ScratchDir() {
    static std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("folha-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                            ("folha-tests-" + std::to_string(::getpid())),
                                        ec);
        });
        return d.string();
    }();
    return dir;
}

std::string Template(Conteudo conteudo) {
    static std::mutex mutex;
    static std::string schema, demo;
    std::lock_guard lock(mutex);
    std::string &path = conteudo == Conteudo::Demo ? demo : schema;
    if (path.empty()) {
        std::string file = ScratchDir() + (conteudo == Conteudo::Demo ? "/template-demo.fdb" : "/template.fdb");
        std::vector<std::string> folders{PastaDoProjeto("db/schema")};
        if (conteudo == Conteudo::Demo)
            folders.push_back(PastaDoProjeto("db/demo"));
        CriarBancoDeDados(file, folders);
        path = file;
    }
    return path;
}

} // namespace

long long TestDatabase::RegistrosLidosPor(const std::function<void()> &f) const {
    // Read from an attachment of its own each time: the monitoring tables are a snapshot per
    // transaction, and the connection's reading transaction would keep its first one.
    const auto lidos = [&] {
        return TConexao::Abrir(path_)
            ->Query("select R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS from MON$DATABASE D join "
                    "MON$RECORD_STATS R on (R.MON$STAT_ID = D.MON$STAT_ID)")
            .rows.at(0)
            .at(0)
            .AsInt64();
    };
    const long long zero = lidos();
    const long long olhar = lidos() - zero; // what opening an attachment to look reads
    const long long antes = lidos();
    f();
    return lidos() - antes - olhar;
}

std::string TestDatabase::ScratchPath(const std::string &name) {
    static std::atomic<int> seq{0};
    return ScratchDir() + "/" + std::to_string(++seq) + "-" + name;
}

TestDatabase::TestDatabase(Conteudo conteudo) {
    path_ = ScratchPath("test.fdb");
    std::filesystem::copy_file(Template(conteudo), path_);
    con_ = TConexao::Abrir(path_);
    previous_ = SetConexaoAtual(con_.get());
}

TestDatabase::~TestDatabase() {
    SetConexaoAtual(previous_);
    con_.reset();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

std::vector<std::string> LinhasDe(const std::string &sql) {
    std::vector<std::string> linhas;
    for (const auto &row : ConexaoAtual()->Query(sql).rows) {
        std::string l;
        for (const auto &v : row)
            l += (l.empty() ? "" : "|") + v.AsString();
        linhas.push_back(l);
    }
    return linhas;
}

std::string LinhaDe(TDAOFactory &prDados, const std::vector<std::string> &prColunas) {
    std::string l;
    for (const auto &c : prColunas)
        l += (l.empty() ? "" : "|") + prDados.FN(c).AsString();
    return l;
}

std::vector<std::string> LinhasDe(TDAOFactory &prDados, const std::vector<std::string> &prColunas) {
    std::vector<std::string> linhas;
    for (prDados.First(); !prDados.Eof(); prDados.Next())
        linhas.push_back(LinhaDe(prDados, prColunas));
    return linhas;
}

void IncluiImpostosNaEmpresaDemo() {
    for (int verba : {17, 18})
        Exec("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) values (1, " +
             std::to_string(verba) + ", 2026, 1)");
}

} // namespace folha::test
