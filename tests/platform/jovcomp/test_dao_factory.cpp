#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

class DAOFactoryTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        db.Con().ExecuteImmediate("create table T_ITEM (BDCOD integer not null primary key, BDNOME varchar(40), "
                                  "BDVALOR numeric(18,4), BDTAXA double precision, BDDATA date)");
        db.Con().Execute("insert into T_ITEM values (2, 'dois', 2.5, 0.5, '2025-01-31')");
        db.Con().Execute("insert into T_ITEM values (1, 'um', 1.0001, 0.25, null)");
        db.Con().Execute("insert into T_ITEM values (3, 'três', -3, 1, null)");
    }
    TDAOFactory dao{nullptr, "dmFolhaConsulta", "tbItem", "T_ITEM"};
};

TEST_F(DAOFactoryTest, LoadsTypedRowsAndWalksThem) {
    dao.CommandText("select * from T_ITEM order by BDCOD");
    ASSERT_EQ(dao.RecordCount(), 3);
    EXPECT_EQ(dao.FN("BDVALOR").DataType(), VarType::Money);
    EXPECT_EQ(dao.FN("bdvalor").AsCurrency(), 1.0001_brl) << "names are case-insensitive, money exact";
    std::vector<std::string> names;
    for (dao.First(); !dao.Eof(); dao.Next())
        names.push_back(dao.FN("BDNOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"um", "dois", "três"}));
    dao.Last();
    dao.Prior();
    EXPECT_EQ(dao.GetRecNo(), 2);
    EXPECT_EQ(dao.FN("BDDATA").AsDateTime().YYYYMMDD(), 20250131);
    EXPECT_THROW(dao.FN("NAO_EXISTE"), EDadosInvalidos);
}

TEST_F(DAOFactoryTest, EmptyResultReadsNothing) {
    dao.CommandText("select first 0 * from T_ITEM");
    EXPECT_TRUE(dao.IsEmpty());
    EXPECT_TRUE(dao.Eof());
    EXPECT_TRUE(dao.FN("BDCOD").IsNull());
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 0);
}

TEST_F(DAOFactoryTest, SearchKeyAndNearestOnAnIndex) {
    dao.CommandText("select * from T_ITEM");
    dao.SetIndexFieldNames("BDCOD");
    ASSERT_TRUE(dao.SearchKey("BDCOD", {2}));
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "dois");
    EXPECT_FALSE(dao.SearchKey("BDCOD", {9}));
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "dois") << "a miss leaves the cursor";
    ASSERT_TRUE(dao.SearchNearest("BDCOD", {Variant(int64_t(2))}));
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 2);
    EXPECT_TRUE(dao.SearchKey("BDNOME", {"três"})) << "unindexed columns are scanned";
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 3);
}

TEST_F(DAOFactoryTest, EditsAreWrittenOnlyByCommitRetanning) {
    dao.CommandText("select * from T_ITEM");
    dao.Append();
    dao.FN("BDCOD") = 10;
    dao.FN("BDNOME") = "O'Brien";
    dao.FN("BDVALOR") = 10.5_brl;
    dao.Post();
    ASSERT_TRUE(dao.SearchKey("BDCOD", {1}));
    dao.Edit();
    dao.FN("BDNOME") = "um editado";
    dao.Post();
    ASSERT_TRUE(dao.SearchKey("BDCOD", {3}));
    dao.Delete();
    EXPECT_TRUE(dao.HasPendingChanges());

    TDAOFactory check(nullptr, "dmFolhaConsulta", "tbCheck", "T_ITEM");
    check.CommandText("select count(*) N from T_ITEM");
    EXPECT_EQ(check.FN("N").AsInteger(), 3) << "nothing written before the commit";

    dao.CommitRetanning();
    EXPECT_FALSE(dao.HasPendingChanges());
    check.CommandText("select BDCOD, BDNOME from T_ITEM order by BDCOD");
    std::vector<std::string> rows;
    for (check.First(); !check.Eof(); check.Next())
        rows.push_back(check.FN("BDCOD").AsString() + ":" + check.FN("BDNOME").AsString());
    EXPECT_EQ(rows, (std::vector<std::string>{"1:um editado", "2:dois", "10:O'Brien"}));
}

TEST_F(DAOFactoryTest, RollBackRestoresTheLoadedRows) {
    dao.CommandText("select * from T_ITEM order by BDCOD");
    dao.Append();
    dao.FN("BDCOD") = 11;
    dao.Post();
    dao.First();
    dao.Edit();
    dao.FN("BDNOME") = "mudado";
    dao.Post();
    dao.Last();
    dao.Delete();
    dao.RollBack();
    EXPECT_EQ(dao.RecordCount(), 3);
    ASSERT_TRUE(dao.SearchKey("BDCOD", {1}));
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "um");
    EXPECT_TRUE(dao.SearchKey("BDCOD", {3}));
    EXPECT_FALSE(dao.SearchKey("BDCOD", {11}));
}

TEST_F(DAOFactoryTest, InsertScriptRunsAndPrintsAsText) {
    dao.CommandText("select first 0 * from T_ITEM");
    dao.Append();
    dao.FN("BDCOD") = 20;
    dao.FN("BDNOME") = "d'água";
    dao.FN("BDVALOR") = 1234.5_brl;
    dao.Post();
    auto script = dao.GetInsertListaScript();
    ASSERT_EQ(script->Count(), 1);
    EXPECT_EQ((*script)[0].Text(),
              "insert into T_ITEM (BDCOD, BDNOME, BDVALOR, BDTAXA, BDDATA) values (20, 'd''água', 1234.5000, NULL, NULL)");
    EXPECT_EQ(TDAOFactory::Executa_Script(*script), "");
    dao.CommandText("select * from T_ITEM where BDCOD = ?", {Variant(20)});
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "d'água");
    EXPECT_EQ(dao.FN("BDVALOR").AsCurrency(), 1234.5_brl);
}

TEST_F(DAOFactoryTest, FailingScriptLeavesNothingAndNamesTheStatement) {
    TListaScript script;
    script.Add("insert into T_ITEM (BDCOD, BDNOME) values (30, 'trinta')");
    script.Add("insert into T_ITEM (BDCOD, BDNOME) values (?, ?)", {Variant(1), Variant("duplicado")});
    std::string error = TDAOFactory::Executa_Script(script);
    EXPECT_NE(error.find("values (1, 'duplicado')"), std::string::npos) << error;
    dao.CommandText("select * from T_ITEM where BDCOD = 30");
    EXPECT_TRUE(dao.IsEmpty()) << "the first statement was rolled back with the failing one";
}

TEST_F(DAOFactoryTest, ScriptInsideAScriptTransactionRollsBackOnlyItself) {
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    EXPECT_EQ(TDAOFactory::Executa_Script(std::vector<std::string>{"insert into T_ITEM (BDCOD) values (40)"}), "");
    EXPECT_NE(TDAOFactory::Executa_Script(std::vector<std::string>{"insert into T_ITEM (BDCOD) values (41)",
                                                                   "insert into NAO_EXISTE values (1)"}),
              "");
    TDAOFactory::ExecutaScriptTrans_Commit();
    dao.CommandText("select BDCOD from T_ITEM where BDCOD >= 40");
    ASSERT_EQ(dao.RecordCount(), 1);
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 40);
}

TEST_F(DAOFactoryTest, QuotedTextCannotChangeTheStatement) {
    std::string hostile = "x'; delete from T_ITEM; --";
    dao.CommandText("select * from T_ITEM where BDNOME = " + QuotedStr(hostile));
    EXPECT_TRUE(dao.IsEmpty());
    dao.CommandText("select * from T_ITEM where BDNOME = ?", {Variant(hostile)});
    EXPECT_TRUE(dao.IsEmpty());
    dao.CommandText("select count(*) N from T_ITEM");
    EXPECT_EQ(dao.FN("N").AsInteger(), 3);
}

TEST_F(DAOFactoryTest, ReferenceMonthReachesTheConnection) {
    dao.SetCompentencia(202501);
    dao.CommandText("select rdb$get_context('USER_SESSION', 'W_ANOMES') R from rdb$database");
    EXPECT_EQ(dao.FN("R").AsString(), "202501");
}

TEST_F(DAOFactoryTest, PoolAlwaysGetsItsObjectsBack) {
    int before = TSQLMGR::PoolEmprestados();
    try {
        TSQLMGR::Emprestimo q;
        q->CommandText("select * from NAO_EXISTE");
    } catch (const EDatabaseError &) {
    }
    EXPECT_EQ(TSQLMGR::PoolEmprestados(), before);
}

} // namespace
