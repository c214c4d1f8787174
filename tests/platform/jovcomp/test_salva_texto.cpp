// The text saver writes only into the folder it is given, and only plain file names.
#include "platform/jovcomp/uSalvaTexto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace folha;
namespace fs = std::filesystem;

namespace {

// Exercises the text saver against a real scratch directory and checks return values and the bytes
// left on disk. The fixture gives each test its own empty directory and a cleared folder variable,
// so neither an earlier run nor the developer's environment decides a result. A test then picks
// the target folder through a guard object or the variable, calls the saver and reads back what
// was written. The guard has to be alive while the saver runs, since the folder is looked up
// rather than passed in the call.
std::string Ler(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SalvaTexto : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests of one process
        // apart.
        raiz_ = fs::temp_directory_path() / ("folha_salvatexto_" + std::to_string(getpid()) + "_" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(raiz_);
        fs::create_directories(raiz_);
        // The value is copied into a string before unsetenv, because the pointer from getenv may
        // not outlive a change to the environment.
        if (const char *env = std::getenv(FolhaSqlDirEnv))
            env_antigo_ = env;
        unsetenv(FolhaSqlDirEnv);
    }
    void TearDown() override {
        if (env_antigo_)
            setenv(FolhaSqlDirEnv, env_antigo_->c_str(), 1);
        fs::remove_all(raiz_);
    }
    fs::path raiz_;
    std::optional<std::string> env_antigo_;
};

TEST_F(SalvaTexto, WithoutAFolderNothingIsWritten) {
    PastaSalvaTextoGuard guard(std::nullopt);
    EXPECT_FALSE(GetPastaSalvaTexto().has_value());
    EXPECT_FALSE(SalvaTextoArquivoProjeto("ContabGeralFolha.sql", "select 1 from rdb$database"));
}

TEST_F(SalvaTexto, HostFolderReceivesTheFileAndReplacesIt) {
    fs::path pasta = raiz_ / "sql" / "novo"; // created when missing
    PastaSalvaTextoGuard guard(pasta.string());
    ASSERT_TRUE(SalvaTextoArquivoProjeto("ContabGeralFolha.sql", "primeiro"));
    // The second save must replace "primeiro", not append to it, and keep the accented letter and
    // the CR LF byte for byte.
    ASSERT_TRUE(SalvaTextoArquivoProjeto("ContabGeralFolha.sql", "insert into X values ('Ç');\r\n"));
    EXPECT_EQ(Ler(pasta / "ContabGeralFolha.sql"), "insert into X values ('Ç');\r\n");
    ASSERT_TRUE(SalvaTextoArquivoProjeto("Resumo - GetSqlFolhaComplementar.sql", "x"));
    EXPECT_TRUE(fs::exists(pasta / "Resumo - GetSqlFolhaComplementar.sql"));
}

TEST_F(SalvaTexto, EnvironmentFolderWhenTheHostSetsNone) {
    PastaSalvaTextoGuard guard(std::nullopt);
    setenv(FolhaSqlDirEnv, raiz_.c_str(), 1);
    EXPECT_EQ(GetPastaSalvaTexto(), raiz_.string());
    ASSERT_TRUE(SalvaTextoArquivoProjeto("SEFIP01.sql", "s"));
    EXPECT_EQ(Ler(raiz_ / "SEFIP01.sql"), "s");
    {
        PastaSalvaTextoGuard off{std::string()}; // the host's "" turns saving off despite the variable
        EXPECT_FALSE(SalvaTextoArquivoProjeto("SEFIP02.sql", "s"));
    }
    EXPECT_FALSE(fs::exists(raiz_ / "SEFIP02.sql"));
}

TEST_F(SalvaTexto, NamesThatLeaveTheFolderAreRefused) {
    fs::path pasta = raiz_ / "sql";
    PastaSalvaTextoGuard guard(pasta.string());
    // Backslash and drive-colon names are refused even where the file system takes them as
    // ordinary characters. "x..sql" is refused too, though it names no parent folder.
    for (const char *nome : {"../fora.sql", "..", ".", "", "a/b.sql", "/tmp/abs.sql", "a\\b.sql", "c:x.sql",
                             "x..sql"}) {
        EXPECT_FALSE(NomeArquivoSeguro(nome)) << nome;
        EXPECT_FALSE(SalvaTextoArquivoProjeto(nome, "x")) << nome;
    }
    // From raiz_/sql, "../fora.sql" resolves to this path, so an escaped write would show here.
    EXPECT_FALSE(fs::exists(raiz_ / "fora.sql"));
    // The explicit length 7 keeps the embedded NUL; without it the string would end at "a", a
    // different name.
    EXPECT_FALSE(SalvaTextoArquivoProjeto(std::string("a\0b.sql", 7), "x"));
    EXPECT_TRUE(NomeArquivoSeguro("Outros Sistemas R036DEP.sql"));
}

TEST_F(SalvaTexto, UnwritableFolderIsNotAnError) {
    fs::path arquivo = raiz_ / "um_arquivo";
    std::ofstream(arquivo) << "x";
    // No file can be created beneath a regular file, so the save must report false; an exception
    // would fail the test.
    PastaSalvaTextoGuard guard(arquivo.string()); // a file, not a folder
    EXPECT_FALSE(SalvaTextoArquivoProjeto("a.sql", "x"));
}

} // namespace
