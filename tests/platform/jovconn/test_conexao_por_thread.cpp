// The current connection of a worker thread: the main thread's until the worker sets its own, which
// then serves that thread alone, with its own script transaction.
#include "platform/jovcomp/uDAOFactory.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <thread>

using namespace folha;

namespace {

class ConexaoPorThreadTest : public test::DatabaseTest {};

TEST_F(ConexaoPorThreadTest, WorkerSeesTheMainConnectionUntilItSetsItsOwn) {
    db.Con().ExecuteImmediate("create table T_LINHA (BDCOD integer not null primary key)");
    TConexao *principal = ConexaoAtual();
    TConexao *vista_antes = nullptr, *vista_depois = nullptr, *anterior = nullptr;
    bool ativa_no_principal = true;
    std::thread worker([&] {
        vista_antes = ConexaoAtual();
        auto propria = TConexao::Abrir(db.Path());
        anterior = SetConexaoAtual(propria.get());
        vista_depois = ConexaoAtual();
        // The worker's script transaction is on its own attachment and in its own bracket.
        TDAOFactory::ExecutaScriptTrans_StartTransaction();
        ConexaoAtual()->Execute("insert into T_LINHA values (1)");
        std::thread outra([&] { ativa_no_principal = TDAOFactory::ExecutaScriptTrans_Ativa(); });
        outra.join();
        TDAOFactory::ExecutaScriptTrans_Commit();
        SetConexaoAtual(nullptr);
    });
    worker.join();
    EXPECT_EQ(vista_antes, principal);
    EXPECT_EQ(anterior, principal);
    EXPECT_NE(vista_depois, principal);
    EXPECT_EQ(ConexaoAtual(), principal) << "the worker's own connection never becomes the main thread's";
    EXPECT_FALSE(ativa_no_principal) << "another thread does not see the worker's open bracket";
    EXPECT_EQ(db.Con().Query("select count(*) from T_LINHA").rows.at(0).at(0).AsInteger(), 1)
        << "the worker's bracket committed its row";
}

} // namespace
