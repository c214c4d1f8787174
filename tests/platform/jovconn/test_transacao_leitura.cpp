// A consultation's reads in one read-only transaction: one snapshot of the database for all its
// statements (a store committed meanwhile is not half seen), any write refused with nothing changed, and
// inside a transaction already open the reads of that transaction.
#include "platform/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace folha;

namespace {

class TransacaoLeituraTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        TConexao &con = db.Con();
        con.ExecuteImmediate("create table T_LEITURA (BDCOD integer not null primary key, BDVAL integer)");
        con.ExecuteImmediate("create procedure SP_T_GRAVA returns (BDCOD integer) as begin "
                             "insert into T_LEITURA values (99, 0); BDCOD = 99; suspend; end");
        con.Execute("insert into T_LEITURA values (1, 10)");
    }
    static int64_t Soma(TConexao &con) {
        return con.Query("select coalesce(sum(BDVAL), 0) from T_LEITURA").rows.at(0).at(0).AsInt64();
    }
    //! The read-only flag and isolation of the connection's current transaction, as the server tells it.
    static std::string Modo(TConexao &con) {
        const auto r = con.Query("select MON$READ_ONLY, MON$ISOLATION_MODE from MON$TRANSACTIONS "
                                 "where MON$TRANSACTION_ID = current_transaction");
        return r.rows.at(0).at(0).AsString() + "|" + r.rows.at(0).at(1).AsString();
    }
};

TEST_F(TransacaoLeituraTest, AllItsReadsSeeOneSnapshotAndTheServerKnowsItReadOnly) {
    TConexao &con = db.Con();
    auto outra = TConexao::Abrir(db.Path());
    con.StartReadOnlyTransaction();
    EXPECT_TRUE(con.InReadOnlyTransaction());
    // Read-only (1) and a snapshot (isolation 1, concurrency).
    EXPECT_EQ(Modo(con), "1|1");
    EXPECT_EQ(Soma(con), 10);
    outra->Execute("insert into T_LEITURA values (2, 5)");
    EXPECT_EQ(Soma(con), 10) << "a row stored meanwhile stays out of the consultation";
    con.Commit();
    EXPECT_FALSE(con.InReadOnlyTransaction());
    EXPECT_EQ(Soma(con), 15);
}

TEST_F(TransacaoLeituraTest, EveryWriteInItIsRefusedAndChangesNothing) {
    TConexao &con = db.Con();
    con.StartReadOnlyTransaction();
    for (const char *sql : {"insert into T_LEITURA values (3, 1)", "update T_LEITURA set BDVAL = 0",
                            "delete from T_LEITURA", "select BDCOD from SP_T_GRAVA"}) {
        SCOPED_TRACE(sql);
        try {
            if (std::string(sql).rfind("select", 0) == 0)
                con.Query(sql);
            else
                con.Execute(sql);
            ADD_FAILURE() << "the write ran";
        } catch (const EDatabaseError &e) {
            EXPECT_NE(std::string(e.what()).find("Uma consulta não grava no banco de dados"), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(con.InReadOnlyTransaction());
    }
    EXPECT_THROW(con.StartReadOnlyTransaction(), EInternalError);
    con.Commit();
    EXPECT_EQ(test::LinhasDe("select BDCOD, BDVAL from T_LEITURA"), (std::vector<std::string>{"1|10"}));
}

TEST_F(TransacaoLeituraTest, TheConsultationScopeBeginsOneOnlyWhenNoneIsOpen) {
    TConexao &con = db.Con();
    {
        TLeituraConsulta leitura(&con);
        EXPECT_TRUE(con.InReadOnlyTransaction());
        EXPECT_EQ(Modo(con), "1|1");
    }
    EXPECT_FALSE(con.InTransaction());
    // Over a calculation not stored yet it reads that calculation's rows, and leaves its transaction open.
    con.StartTransaction();
    con.Execute("insert into T_LEITURA values (4, 7)");
    {
        TLeituraConsulta leitura(&con);
        EXPECT_FALSE(con.InReadOnlyTransaction());
        EXPECT_EQ(Soma(con), 17);
    }
    EXPECT_TRUE(con.InTransaction());
    con.Rollback();
    EXPECT_EQ(Soma(con), 10);
    TLeituraConsulta semConexao(nullptr); // a screen without a database reads nothing
}

} // namespace
