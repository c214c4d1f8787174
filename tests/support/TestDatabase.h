#pragma once
// A database file of its own for each test, copied from a template built once per test program
// from db/schema (and db/demo for the demo content). The copy is the process's current connection
// while the object lives.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {

enum class Conteudo { Schema, Demo };

class TestDatabase {
public:
    explicit TestDatabase(Conteudo conteudo = Conteudo::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    TConexao &Con() { return *con_; }
    const std::string &Path() const { return path_; }

    //! A fresh file name in the test program's scratch folder (not created).
    static std::string ScratchPath(const std::string &name);

    //! The records the database reads (sequentially and through indexes) while `f` runs, as its
    //! monitoring tables count them: what a statement's plan costs, whatever the machine's speed.
    long long RegistrosLidosPor(const std::function<void()> &f) const;

private:
    std::string path_;
    std::unique_ptr<TConexao> con_;
    TConexao *previous_ = nullptr;
};

//! Runs one statement on the current connection.
inline void Exec(const std::string &sql) { ConexaoAtual()->Execute(sql); }

//! The rows of a select on the current connection as "a|b|c" lines.
std::vector<std::string> LinhasDe(const std::string &sql);

//! The current row of a data set as "a|b|c" of the given columns.
std::string LinhaDe(TDAOFactory &prDados, const std::vector<std::string> &prColunas);

//! Every row of a data set (from the first) as "a|b|c" lines of the given columns.
std::vector<std::string> LinhasDe(TDAOFactory &prDados, const std::vector<std::string> &prColunas);

//! Includes the INSS (17) and IRRF (18) items for the demo company from 01/2026 at the company level,
//! beside the demo's own salary and FGTS rows: the storing and posting tests then do not depend on how
//! the statutory items are assembled.
void IncluiImpostosNaEmpresaDemo();

//! Fixture: a schema-only database for each test.
class DatabaseTest : public ::testing::Test {
protected:
    TestDatabase db;
};

//! Fixture: a copy of the demo database for each test.
class DemoDatabaseTest : public ::testing::Test {
protected:
    DemoDatabaseTest() : db(Conteudo::Demo) {}
    TestDatabase db;
};

} // namespace folha::test
