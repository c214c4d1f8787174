// A folha database: built under a temporary name and renamed into place when complete, marked last,
// and opened only when the mark is there.
#include "platform/Exceptions.h"
#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

namespace folha {
namespace {

namespace fs = std::filesystem;
using test::TestDatabase;

//! A folder of its own, so that what a creation leaves beside its file can be seen.
fs::path NewFolder(const std::string &name) {
    fs::path folder = TestDatabase::ScratchPath(name);
    fs::create_directories(folder);
    return folder;
}

std::vector<std::string> FilesIn(const fs::path &folder) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // The order of directory_iterator is unspecified; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

//! The message of the EDadosInvalidos that `fn` raises, or "" when it raises none.
template <class Fn> std::string Refusal(Fn &&fn) {
    // Only EDadosInvalidos is turned into text; another exception type leaves this function and
    // fails the test. When nothing is raised, the "" returned makes a search for a message
    // fragment give npos, so a missing refusal fails as well.
    try {
        fn();
    } catch (const EDadosInvalidos &e) {
        return e.what();
    }
    return "";
}

TEST(BancoDeDados, CreationLeavesOnlyTheMarkedFile) {
    const fs::path folder = NewFolder("criacao");
    const std::string path = (folder / "empresa.fdb").string();
    const std::vector<std::string> folders{PastaDoProjeto("db/schema")};
    CriarBancoDeDados(path, folders);
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"empresa.fdb"});
    auto con = AbrirBancoDeDados(path);
    // The version stored in the database must equal the one computed from the script folder it was
    // built from.
    EXPECT_EQ(VersaoDoBanco(*con), VersaoDosArquivos(folders));
    EXPECT_EQ(con->Query("select CONTEUDO from FOLHA_BANCO").rows.at(0).at(0).AsString(), "schema");
}

TEST(BancoDeDados, VersionFollowsTheFiles) {
    const fs::path a = NewFolder("versao-a"), b = NewFolder("versao-b");
    // Both folders use the same file name and differ only in the column type, so the versions can
    // differ only through the content. The temporary stream closes at the end of the statement, so
    // the text is on disk before it is read.
    std::ofstream(a / "001_t.sql") << "create table T (X integer);\n";
    std::ofstream(b / "001_t.sql") << "create table T (X bigint);\n";
    EXPECT_EQ(VersaoDosArquivos({a.string()}), VersaoDosArquivos({a.string()}));
    EXPECT_NE(VersaoDosArquivos({a.string()}), VersaoDosArquivos({b.string()}));
    EXPECT_EQ(VersaoDosArquivos({a.string()}).size(), 16u);
}

TEST(BancoDeDados, FailedCreationLeavesNothing) {
    const fs::path folder = NewFolder("falha");
    const fs::path scripts = NewFolder("scripts-com-erro");
    // The scripts sit in a folder of their own, so the listing of the target folder shows only
    // what the creation left behind.
    fs::copy(PastaDoProjeto("db/schema"), scripts);
    // The copied schema already creates this table, so creating it a second time raises a database
    // error partway through the build.
    std::ofstream(scripts / "999_erro.sql") << "create table QRHF_TABELAS_TSALMIN (X integer);\n";
    const std::string path = (folder / "empresa.fdb").string();
    EXPECT_THROW(CriarBancoDeDados(path, {scripts.string()}), EDatabaseError);
    // Neither the final file nor a temporary one may remain.
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(BancoDeDados, ExistingFileIsKeptUnlessReplaced) {
    const fs::path folder = NewFolder("existente");
    const std::string path = (folder / "empresa.fdb").string();
    std::ofstream(path) << "dados do usuário";
    // Without the third argument an existing file is refused, whatever it holds.
    EXPECT_NE(Refusal([&] { CriarBancoDeDados(path, {PastaDoProjeto("db/schema")}); }).find("já existe"),
              std::string::npos);
    // Both sides count bytes, so the accented letter does not upset the comparison.
    EXPECT_EQ(fs::file_size(path), std::string("dados do usuário").size());
    // Passing true allows the replacement, even though the old file is plain text and not a
    // database.
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema")}, true);
    EXPECT_NO_THROW(AbrirBancoDeDados(path));
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"empresa.fdb"});
}

//! Databases that are refused, each made from a complete copy by one change.
TEST(BancoDeDados, IncompleteOrForeignDatabasesAreRefused) {
    struct Case {
        const char *change;
        const char *message;
    } cases[] = {
        {"delete from FOLHA_BANCO", "está incompleto"},
        {"drop table FOLHA_BANCO", "não é um banco de dados do folha"},
    };
    const std::string complete = TestDatabase::ScratchPath("completo.fdb");
    // The scripts run once; each case alters its own copy, so one change cannot affect the next
    // case.
    CriarBancoDeDados(complete, {PastaDoProjeto("db/schema")});
    for (const auto &c : cases) {
        const std::string path = TestDatabase::ScratchPath("alterado.fdb");
        // copy_file throws when the target exists, so each round relies on ScratchPath giving a
        // path that is free.
        fs::copy_file(complete, path);
        // The connection is a temporary that is released at the end of this statement, before the
        // file is opened again below.
        TConexao::Abrir(path)->ExecuteImmediate(c.change);
        EXPECT_NE(Refusal([&] { AbrirBancoDeDados(path); }).find(c.message), std::string::npos) << c.change;
    }
}

//! Only a database whose creation stopped is made again; a complete one and another program's stay as they are.
TEST(BancoDeDados, OnlyAnIncompleteDatabaseIsCreatedAgain) {
    const std::string complete = TestDatabase::ScratchPath("refazer-completo.fdb");
    CriarBancoDeDados(complete, {PastaDoProjeto("db/schema")});
    const std::string incomplete = TestDatabase::ScratchPath("refazer-incompleto.fdb");
    fs::copy_file(complete, incomplete);
    // Emptying the mark table, while keeping it, gives the state of a creation that stopped early.
    TConexao::Abrir(incomplete)->ExecuteImmediate("delete from FOLHA_BANCO");
    RecriarBancoIncompleto(incomplete, {PastaDoProjeto("db/schema")});
    EXPECT_NO_THROW(AbrirBancoDeDados(incomplete));

    EXPECT_NE(Refusal([&] { RecriarBancoIncompleto(complete, {PastaDoProjeto("db/schema")}); }).find("está completo"),
              std::string::npos);
    const std::string foreign = TestDatabase::ScratchPath("refazer-alheio.fdb");
    fs::copy_file(complete, foreign);
    // With the mark table gone the file counts as another program's, so it must be refused and not
    // rebuilt.
    TConexao::Abrir(foreign)->ExecuteImmediate("drop table FOLHA_BANCO");
    EXPECT_NE(Refusal([&] { RecriarBancoIncompleto(foreign, {PastaDoProjeto("db/schema")}); }).find("não foi apagado"),
              std::string::npos);
    // Opened through TConexao because AbrirBancoDeDados would refuse a database without the mark
    // table. Finding a schema table shows that the file was not deleted.
    EXPECT_TRUE(TConexao::Abrir(foreign)->TableExists("QRHF_TABELAS_TSALMIN"));
}

TEST(BancoDeDados, FilesThatAreNotDatabasesAreRefused) {
    const fs::path folder = NewFolder("nao-bancos");
    std::ofstream(folder / "texto.fdb") << "um texto qualquer";
    // Opening the stream and writing nothing leaves a file of zero bytes.
    std::ofstream(folder / "vazio.fdb");
    // Large enough not to fail for being short, but without any database header.
    std::ofstream(folder / "zeros.fdb") << std::string(65536, '\0');
    fs::create_directories(folder / "pasta.fdb");
    for (const char *name : {"texto.fdb", "vazio.fdb", "zeros.fdb", "pasta.fdb"})
        EXPECT_NE(
            Refusal([&] { AbrirBancoDeDados((folder / name).string()); }).find("não é um banco de dados do folha"),
            std::string::npos)
            << name;
}

TEST(BancoDeDados, NamesThatCannotBeFilesAreRefusedBeforeAnything) {
    const fs::path folder = NewFolder("nomes");
    // NAME_MAX is the longest single path component, so one more character makes it invalid.
    const std::string longest(NAME_MAX, 'n');
    std::string deep;
    // Each pass adds 201 characters. With a PATH_MAX of 4096, 20 passes give 4020 and the 21st
    // ends the loop at 4221. Each component stays below NAME_MAX, so only the total length can be
    // at fault.
    while (deep.size() < PATH_MAX)
        deep += "/" + std::string(200, 'p');
    // The third case is accepted although its folder does not exist: the name check looks at
    // lengths, not at the disk. The fourth shows that the limit also holds for a path behind a
    // server prefix.
    struct Case {
        std::string name;
        const char *message; //!< "" when accepted
    } cases[] = {
        {"", "Informe o arquivo"},
        {(folder / (longest + "x")).string(), "longo demais"},
        {(folder / longest / "a.fdb").string(), ""},
        {"servidor:/" + longest + "x", "longo demais"},
        {deep, "longo demais"},
    };
    for (const auto &c : cases) {
        std::string refusal = Refusal([&] { ValidaNomeDoBanco(c.name); });
        // An empty message marks a name that must be accepted, so the refusal has to be empty too.
        if (*c.message)
            EXPECT_NE(refusal.find(c.message), std::string::npos) << c.name.substr(0, 40);
        else
            EXPECT_EQ(refusal, "") << c.name.substr(0, 40);
    }
    EXPECT_NE(Refusal([&] {
                  CriarBancoDeDados((folder / (longest + "x")).string(), {PastaDoProjeto("db/schema")});
              }).find("longo demais"),
              std::string::npos);
    // The name itself is valid here; creation refuses it because the parent folder is missing, and
    // does not create that folder.
    EXPECT_NE(Refusal([&] {
                  CriarBancoDeDados((folder / "sem-pasta" / "a.fdb").string(), {PastaDoProjeto("db/schema")});
              }).find("não existe"),
              std::string::npos);
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(BancoDeDados, LongestNameGetsItsDatabase) {
    // The temporary name beside it must fit too.
    const fs::path folder = NewFolder("nome-longo");
    // The name already fills NAME_MAX, so a temporary name made by adding a suffix to it would be
    // too long and the creation would fail.
    const std::string path = (folder / std::string(NAME_MAX, 'b')).string();
    CriarBancoDeDados(path, {PastaDoProjeto("db/schema")});
    EXPECT_NO_THROW(AbrirBancoDeDados(path));
}

} // namespace
} // namespace folha
