/*
 * Tests a data set held in memory over a Firebird table. CommandText loads rows, a cursor walks
 * and searches them, and posted edits or deletions touch only the loaded copy until
 * CommitRetanning writes them or RollBack drops them. Appended rows can also leave as an insert
 * script, which Executa_Script runs as a unit, answering an empty text on success and an error
 * otherwise. Tests built on the fixture start from the three T_ITEM rows of SetUp, so their counts
 * and sums depend on those. Others cover script transactions, the prepared statement cache and the
 * pool of query objects.
 */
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
        // The rows go in as 2, 1, 3, so a sorted result cannot be an accident of insertion order.
        // Their values add up to 2.5 + 1.0001 - 3 = 0.5001, a sum used further down to show that
        // no row changed.
        db.Con().Execute("insert into T_ITEM values (2, 'dois', 2.5, 0.5, '2025-01-31')");
        db.Con().Execute("insert into T_ITEM values (1, 'um', 1.0001, 0.25, null)");
        db.Con().Execute("insert into T_ITEM values (3, 'três', -3, 1, null)");
    }
    // The last argument names the table that commits and insert scripts write to.
    TDAOFactory dao{nullptr, "dmFolhaConsulta", "tbItem", "T_ITEM"};
};

TEST_F(DAOFactoryTest, LoadsTypedRowsAndWalksThem) {
    dao.CommandText("select * from T_ITEM order by BDCOD");
    ASSERT_EQ(dao.RecordCount(), 3);
    EXPECT_EQ(dao.FN("BDVALOR").DataType(), VarType::Money);
    // 1.0001 uses all four decimals of numeric(18,4), so any rounding on the way would show.
    EXPECT_EQ(dao.FN("bdvalor").AsCurrency(), 1.0001_brl) << "names are case-insensitive, money exact";
    std::vector<std::string> names;
    for (dao.First(); !dao.Eof(); dao.Next())
        names.push_back(dao.FN("BDNOME").AsString());
    EXPECT_EQ(names, (std::vector<std::string>{"um", "dois", "três"}));
    dao.Last();
    dao.Prior();
    // Record numbers count from 1: Last stands on 3 and Prior steps back to 2.
    EXPECT_EQ(dao.GetRecNo(), 2);
    EXPECT_EQ(dao.FN("BDDATA").AsDateTime().YYYYMMDD(), 20250131);
    // An unknown column throws when read through FN, whereas FindField answers -1 for it.
    EXPECT_THROW(dao.FN("NAO_EXISTE"), EDadosInvalidos);
}

TEST_F(DAOFactoryTest, CloneCursorIsACopyOfItsOwn) {
    dao.CommandText("select * from T_ITEM order by BDCOD");
    dao.Last();
    // The copy has no table name and is of the memory type, so its rows come from the clone alone.
    TDAOFactory copia{nullptr, "dmFolhaConsulta", "cdsItem", "", TDataBaseType::dtFireBird, TPostType::tpMemory};
    copia.CloneCursor(dao);
    EXPECT_EQ(test::LinhasDe(copia, {"BDCOD", "BDNOME", "BDVALOR"}),
              (std::vector<std::string>{"1|um|1.0001", "2|dois|2.5", "3|três|-3"}));
    copia.First();
    copia.Edit();
    copia.FN("BDNOME") = Variant(std::string("outro"));
    copia.Post();
    dao.First();
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "um") << "the source keeps its values";
    // An edit posted in the copy must not mark the source as changed, or a later commit of the
    // source would have something to write.
    EXPECT_FALSE(dao.HasPendingChanges());
    // Cloned again, the copy takes the source's rows afresh.
    copia.CloneCursor(dao);
    // The second clone replaces the copy's posted 'outro', so local edits do not survive cloning
    // again.
    EXPECT_EQ(copia.FN("BDNOME").AsString(), "um");
    EXPECT_EQ(copia.GetRecNo(), 1);
}

TEST_F(DAOFactoryTest, EmptyResultReadsNothing) {
    dao.CommandText("select first 0 * from T_ITEM");
    EXPECT_TRUE(dao.IsEmpty());
    EXPECT_TRUE(dao.Eof());
    // With no current row an existing column can still be read: it is null, and as an integer it
    // gives 0. A caller that has to tell "no row" from a stored zero must check IsEmpty or IsNull.
    EXPECT_TRUE(dao.FN("BDCOD").IsNull());
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 0);
}

TEST_F(DAOFactoryTest, SearchKeyAndNearestOnAnIndex) {
    dao.CommandText("select * from T_ITEM");
    dao.SetIndexFieldNames("BDCOD");
    ASSERT_TRUE(dao.SearchKey("BDCOD", {2}));
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "dois");
    // A failed SearchKey answers false and stays on the row it was on, so code that ignores the
    // answer goes on reading the earlier row.
    EXPECT_FALSE(dao.SearchKey("BDCOD", {9}));
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "dois") << "a miss leaves the cursor";
    ASSERT_TRUE(dao.SearchNearest("BDCOD", {Variant(int64_t(2))}));
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 2);
    EXPECT_TRUE(dao.SearchKey("BDNOME", {"três"})) << "unindexed columns are scanned";
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 3);
}

TEST_F(DAOFactoryTest, EditsAreWrittenOnlyByCommitRetanning) {
    dao.CommandText("select * from T_ITEM");
    // One change of each kind is made: row 10 appended, row 1 edited, row 3 deleted. All three
    // have to arrive with the commit.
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

    // A second data set is needed to see the table, since dao shows its own rows with the edits
    // already in them.
    TDAOFactory check(nullptr, "dmFolhaConsulta", "tbCheck", "T_ITEM");
    check.CommandText("select count(*) N from T_ITEM");
    EXPECT_EQ(check.FN("N").AsInteger(), 3) << "nothing written before the commit";

    dao.CommitRetanning();
    EXPECT_FALSE(dao.HasPendingChanges());
    check.CommandText("select BDCOD, BDNOME from T_ITEM order by BDCOD");
    std::vector<std::string> rows;
    for (check.First(); !check.Eof(); check.Next())
        rows.push_back(check.FN("BDCOD").AsString() + ":" + check.FN("BDNOME").AsString());
    // Three rows again, but not the same three. The apostrophe in O'Brien passes through the
    // commit unchanged.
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
    // All pending work goes at once: the set is back to three rows, 'um' replaces 'mudado', and
    // the appended 11 can no longer be found.
    dao.RollBack();
    EXPECT_EQ(dao.RecordCount(), 3);
    ASSERT_TRUE(dao.SearchKey("BDCOD", {1}));
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "um");
    EXPECT_TRUE(dao.SearchKey("BDCOD", {3}));
    EXPECT_FALSE(dao.SearchKey("BDCOD", {11}));
}

TEST_F(DAOFactoryTest, InsertScriptRunsAndPrintsAsText) {
    // Fetching zero rows still brings the columns, which gives an empty set ready for appending.
    dao.CommandText("select first 0 * from T_ITEM");
    dao.Append();
    dao.FN("BDCOD") = 20;
    dao.FN("BDNOME") = "d'água";
    dao.FN("BDVALOR") = 1234.5_brl;
    dao.Post();
    auto script = dao.GetInsertListaScript();
    ASSERT_EQ(script->Count(), 1);
    // The printed form doubles the apostrophe, writes money with four decimals and gives NULL for
    // the columns left unset.
    EXPECT_EQ(
        (*script)[0].Text(),
        "insert into T_ITEM (BDCOD, BDNOME, BDVALOR, BDTAXA, BDDATA) values (20, 'd''água', 1234.5000, NULL, NULL)");
    EXPECT_EQ(TDAOFactory::Executa_Script(*script), "");
    // Binding the code as a parameter reads the row back from the table, so the values compared
    // are the stored ones.
    dao.CommandText("select * from T_ITEM where BDCOD = ?", {Variant(20)});
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "d'água");
    EXPECT_EQ(dao.FN("BDVALOR").AsCurrency(), 1234.5_brl);
}

TEST_F(DAOFactoryTest, FailingScriptLeavesNothingAndNamesTheStatement) {
    TListaScript script;
    script.Add("insert into T_ITEM (BDCOD, BDNOME) values (30, 'trinta')");
    // Row 1 exists already, so the primary key refuses this insert after row 30 has gone in.
    script.Add("insert into T_ITEM (BDCOD, BDNOME) values (?, ?)", {Variant(1), Variant("duplicado")});
    std::string error = TDAOFactory::Executa_Script(script);
    // The error holds the failing statement with its parameters filled in, so it can be read
    // without knowing the values bound.
    EXPECT_NE(error.find("values (1, 'duplicado')"), std::string::npos) << error;
    dao.CommandText("select * from T_ITEM where BDCOD = 30");
    EXPECT_TRUE(dao.IsEmpty()) << "the first statement was rolled back with the failing one";
}

TEST_F(DAOFactoryTest, ScriptInsideAScriptTransactionRollsBackOnlyItself) {
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    EXPECT_EQ(TDAOFactory::Executa_Script(std::vector<std::string>{"insert into T_ITEM (BDCOD) values (40)"}), "");
    // The insert of 41 succeeds and the next statement fails. Going back to the start of this
    // script removes 41 but must leave 40, written by the earlier script of the same transaction.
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
    // Quoting doubles the apostrophe, so the delete stays part of the name being searched for. The
    // bound parameter in the next query reaches the same result without quoting, and the count of
    // 3 at the end shows that nothing was deleted.
    dao.CommandText("select * from T_ITEM where BDNOME = " + QuotedStr(hostile));
    EXPECT_TRUE(dao.IsEmpty());
    dao.CommandText("select * from T_ITEM where BDNOME = ?", {Variant(hostile)});
    EXPECT_TRUE(dao.IsEmpty());
    dao.CommandText("select count(*) N from T_ITEM");
    EXPECT_EQ(dao.FN("N").AsInteger(), 3);
}

TEST_F(DAOFactoryTest, ReferenceMonthReachesTheConnection) {
    dao.SetCompentencia(202501);
    // Reads the month back through SQL from the session variable W_ANOMES, where it is kept as
    // text: 202501 comes back as "202501".
    dao.CommandText("select rdb$get_context('USER_SESSION', 'W_ANOMES') R from rdb$database");
    EXPECT_EQ(dao.FN("R").AsString(), "202501");
}

TEST_F(DAOFactoryTest, PoolAlwaysGetsItsObjectsBack) {
    // Compared with a starting count and not with zero, because the pool is shared by the whole
    // process.
    int before = TSQLMGR::PoolEmprestados();
    try {
        // The loan is a local object, so its destructor gives the query object back while the
        // exception leaves the block.
        TSQLMGR::Emprestimo q;
        q->CommandText("select * from NAO_EXISTE");
    } catch (const EDatabaseError &) {
    }
    EXPECT_EQ(TSQLMGR::PoolEmprestados(), before);
}

TEST_F(DAOFactoryTest, CursorMovesLikeADataSet) {
    // One table row is a list of moves and the state expected after them. Eof becomes true only by
    // stepping past the last row: Last alone leaves it false. In F N N N the record number goes 1,
    // 2, 3 and stays at 3 while Eof turns true, and the last row can still be read. In L N P the
    // step back lands on 2 and clears Eof. An empty set has record number 0 and both ends true.
    struct Caso {
        const char *sql;
        std::vector<std::string> passos; // F=First N=Next P=Prior L=Last
        int recno;
        bool eof, bof;
        const char *nome; // "" = null (no row)
    };
    const Caso casos[] = {
        {"select * from T_ITEM order by BDCOD", {"F"}, 1, false, true, "um"},
        {"select * from T_ITEM order by BDCOD", {"F", "N", "N", "N"}, 3, true, false, "três"},
        {"select * from T_ITEM order by BDCOD", {"L"}, 3, false, false, "três"},
        {"select * from T_ITEM order by BDCOD", {"L", "N", "P"}, 2, false, false, "dois"},
        {"select * from T_ITEM order by BDCOD", {"F", "P"}, 1, false, true, "um"},
        {"select * from T_ITEM where BDCOD = 2", {"F", "N"}, 1, true, false, "dois"},
        {"select * from T_ITEM where BDCOD = 0", {"F"}, 0, true, true, ""},
        {"select * from T_ITEM where BDCOD = 0", {"L", "P", "N"}, 0, true, true, ""},
    };
    for (const auto &c : casos) {
        dao.CommandText(c.sql);
        std::string trilha;
        for (const auto &p : c.passos) {
            trilha += p;
            if (p == "F") dao.First();
            if (p == "N") dao.Next();
            if (p == "P") dao.Prior();
            if (p == "L") dao.Last();
        }
        // Adds the query and the moves made, such as "FNNN", to any failure message, since all
        // cases share the same assertions.
        SCOPED_TRACE(std::string(c.sql) + " " + trilha);
        EXPECT_EQ(dao.GetRecNo(), c.recno);
        EXPECT_EQ(dao.Eof(), c.eof);
        EXPECT_EQ(dao.Bof(), c.bof);
        EXPECT_EQ(dao.FN("BDNOME").AsString(), c.nome);
        // An empty expected name means there is no row, where the field must be null and not
        // merely an empty text.
        EXPECT_EQ(dao.FN("BDNOME").IsNull(), *c.nome == 0);
    }
}

TEST_F(DAOFactoryTest, SearchKeyFindsTheFirstOfEqualKeysAndNearestWalksThem) {
    db.Con().Execute("insert into T_ITEM values (4, 'dois', 4, 0, null)");
    db.Con().Execute("insert into T_ITEM values (5, 'dois', 5, 0, null)");
    db.Con().Execute("insert into T_ITEM values (6, null, 6, 0, null)");
    // Loaded in descending order the codes are 6, 5, 4, 3, 2, 1, and 'dois' belongs to 5, 4 and 2.
    // Code 5 is therefore first both by scan and by index, provided that equal keys keep their
    // load order.
    dao.CommandText("select * from T_ITEM order by BDCOD desc");
    // Unindexed: the first in load order; indexed: the first in index order (equal keys kept as loaded).
    ASSERT_TRUE(dao.SearchKey("BDNOME", {"dois"}));
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 5);
    dao.SetIndexFieldNames("BDNOME");
    ASSERT_TRUE(dao.SearchKey("BDNOME", {"dois"}));
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 5);
    EXPECT_TRUE(dao.SearchKey("BDNOME", {Variant()})) << "a null key finds the null row";
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 6);

    // "do" matches no name exactly, so the cursor lands on the first name not below it, the 'dois'
    // of code 5. Stepping on while the name is equal is how a group of rows is read.
    ASSERT_TRUE(dao.SearchNearest("BDNOME", {"do"}));
    std::vector<int> walked;
    while (!dao.Eof() && dao.FN("BDNOME").AsString() == "dois") {
        walked.push_back(dao.FN("BDCOD").AsInteger());
        dao.Next();
    }
    EXPECT_EQ(walked, (std::vector<int>{5, 4, 2}));
    // 'zzz' lies past every name. Unlike a failed SearchKey, a failed SearchNearest moves the
    // cursor, to the end.
    EXPECT_FALSE(dao.SearchNearest("BDNOME", {"zzz"}));
    EXPECT_TRUE(dao.Eof());
}

TEST_F(DAOFactoryTest, PostedRowsKeepTheIndexOrder) {
    dao.CommandText("select * from T_ITEM");
    dao.SetIndexFieldNames("BDVALOR;BDCOD");
    // Values chosen for their places: -5 goes to the front, 100 to the end, and the two 2s are
    // told apart by BDCOD, the second index column.
    const int novos[][2] = {{10, 2}, {11, -5}, {12, 100}, {13, 2}};
    for (auto [cod, valor] : novos) {
        dao.Append();
        dao.FN("BDCOD") = cod;
        dao.FN("BDVALOR") = valor;
        dao.Post();
        EXPECT_EQ(dao.FN("BDCOD").AsInteger(), cod) << "the cursor follows the posted row";
    }
    ASSERT_TRUE(dao.SearchKey("BDVALOR;BDCOD", {100, 12}));
    dao.Edit();
    // Changing an indexed value moves the row when it is posted: 12 leaves the end, where its 100
    // had put it, for the place between -3 and 1.0001.
    dao.FN("BDVALOR") = 0;
    dao.Post();
    std::vector<int> order;
    for (dao.First(); !dao.Eof(); dao.Next())
        order.push_back(dao.FN("BDCOD").AsInteger());
    // By value the codes are 11 (-5), 3 (-3), 12 (0), 1 (1.0001), 10 and 13 (both 2), and 2 (2.5).
    EXPECT_EQ(order, (std::vector<int>{11, 3, 12, 1, 10, 13, 2}));
    // The search names just the first of the two index columns, and with equal values it must
    // still stop at the first row in index order.
    ASSERT_TRUE(dao.SearchKey("BDVALOR", {2}));
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 10) << "first of two equal values";
}

TEST_F(DAOFactoryTest, ASearchSharingTheIndexsLeadingColumnsFindsWhatAScanWould) {
    db.Con().Execute("insert into T_ITEM values (4, 'dois', 4, 0.5, null)");
    db.Con().Execute("insert into T_ITEM values (5, 'dois', 5, 0.25, null)");
    db.Con().Execute("insert into T_ITEM values (6, 'dois', 6, 0.5, null)");
    db.Con().Execute("insert into T_ITEM values (7, 'zero', 7, 0.5, null)");
    dao.CommandText("select * from T_ITEM order by BDCOD desc");
    // BDNOME leads the index but BDTAXA is not in it, so the searches below agree with the index
    // in part only. The remaining columns still have to be compared row by row within the equal
    // names.
    dao.SetIndexFieldNames("BDNOME;BDVALOR");
    // Rows by name and value: dois/2.5 (2), dois/4 (4), dois/5 (5), dois/6 (6), três (3), um (1), zero (7).
    const struct {
        const char *colunas;
        std::vector<Variant> chave;
        int cod; // 0: none
    } casos[] = {
        {"BDNOME;BDTAXA", {"dois", 0.5}, 2},         {"BDNOME;BDTAXA", {"dois", 0.25}, 5},
        {"BDNOME;BDTAXA", {"zero", 0.5}, 7},         {"BDNOME;BDTAXA", {"zero", 0.25}, 0},
        {"BDNOME;BDTAXA", {"nada", 0.5}, 0},         {"BDNOME;BDCOD", {"dois", 6}, 6},
        {"BDNOME;BDVALOR;BDCOD", {"dois", 5, 5}, 5}, {"BDNOME;BDVALOR;BDCOD", {"dois", 5, 4}, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.colunas) + " " + c.chave[0].AsString());
        // Asserted before the row is read, because after a miss the cursor would still show the
        // row of an earlier case.
        ASSERT_EQ(dao.SearchKey(c.colunas, c.chave), c.cod != 0);
        if (c.cod) {
            EXPECT_EQ(dao.FN("BDCOD").AsInteger(), c.cod);
        }
    }
    // Rows posted go to their place, where the next search looks.
    dao.Append();
    dao.FN("BDCOD") = 8;
    dao.FN("BDNOME") = "dois";
    // With the value 3 the new row belongs between dois/2.5 and dois/4. Its rate of 0.75 occurs
    // nowhere else, so finding it proves that the search sees the posted row.
    dao.FN("BDVALOR") = 3;
    dao.FN("BDTAXA") = 0.75;
    dao.Post();
    ASSERT_TRUE(dao.SearchKey("BDNOME;BDTAXA", {"dois", 0.75}));
    EXPECT_EQ(dao.FN("BDCOD").AsInteger(), 8);
}

TEST_F(DAOFactoryTest, AnEditUndoneBeforeTheCommitWritesNothing) {
    dao.CommandText("select * from T_ITEM order by BDCOD");
    dao.Edit();
    dao.FN("BDNOME") = "outro";
    dao.Post();
    // The row is posted twice but ends with the value it was loaded with, so no column is left to
    // write and the commit has to accept that without an error.
    dao.Edit();
    dao.FN("BDNOME") = "um";
    dao.Post();
    EXPECT_NO_THROW(dao.CommitRetanning());
    dao.CommandText("select BDNOME from T_ITEM where BDCOD = 1");
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "um");
}

TEST_F(DAOFactoryTest, RowsWithoutTheirKeyAreNotWrittenByAGuess) {
    // A set loaded without the table's key cannot name its rows: writing must refuse,
    // not delete or update every row of the table.
    dao.CommandText("select BDNOME from T_ITEM where BDCOD = 2");
    dao.Delete();
    EXPECT_THROW(dao.CommitRetanning(), EDadosInvalidos);
    // The update is refused even though BDNOME happens to be unique here: for a table with a
    // primary key, other columns do not stand in for it.
    dao.CommandText("select BDNOME, BDVALOR from T_ITEM where BDCOD = 1");
    dao.Edit();
    dao.FN("BDVALOR") = 7.77_brl;
    dao.Post();
    EXPECT_THROW(dao.CommitRetanning(), EDadosInvalidos);
    dao.CommandText("select count(*) N, sum(BDVALOR) S from T_ITEM");
    EXPECT_EQ(dao.FN("N").AsInteger(), 3);
    // The sum is still that of the three starting rows, so neither the deletion nor the 7.77
    // reached the table.
    EXPECT_EQ(dao.FN("S").AsCurrency(), 0.5001_brl);
}

TEST_F(DAOFactoryTest, TablesWithoutAKeyAreNamedByEveryLoadedValueNullsIncluded) {
    // No primary key is declared, which is what allows rows to be identified by their loaded
    // values.
    db.Con().ExecuteImmediate("create table T_SEMCHAVE (BDA integer, BDB varchar(10), BDC blob sub_type text)");
    // Both rows have 1 in BDA, so that column alone cannot separate them. Each also holds a null,
    // and in SQL an equality test against null does not match, so nulls need a comparison of their
    // own.
    db.Con().Execute("insert into T_SEMCHAVE values (1, null, 'texto')");
    db.Con().Execute("insert into T_SEMCHAVE values (1, 'b', null)");
    TDAOFactory semchave(nullptr, "dmFolhaConsulta", "tbSemChave", "T_SEMCHAVE");
    semchave.CommandText("select * from T_SEMCHAVE order by BDB");
    // Makes sure that the null row comes first, because the edit below is meant for it and the
    // deletion for 'b'.
    ASSERT_TRUE(semchave.FN("BDB").IsNull());
    semchave.Edit();
    semchave.FN("BDA") = 2;
    semchave.Post();
    semchave.Last();
    semchave.Delete();
    semchave.CommitRetanning();
    semchave.CommandText("select * from T_SEMCHAVE");
    ASSERT_EQ(semchave.RecordCount(), 1);
    EXPECT_EQ(semchave.FN("BDA").AsInteger(), 2);
    // The text blob of the edited row is still whole after the update.
    EXPECT_EQ(semchave.FN("BDC").AsString(), "texto");
}

TEST_F(DAOFactoryTest, InsertScriptKeyColumnsAsTextOrList) {
    // The same keys are given in different spellings: one name, two names in one text parted by a
    // comma or by a semicolon, and two list items. The last three must give the same "matching"
    // clause.
    for (const std::vector<std::string> &chaves :
         {std::vector<std::string>{"BDCOD"}, std::vector<std::string>{"BDCOD, BDNOME"},
          std::vector<std::string>{"BDCOD;BDNOME"}, std::vector<std::string>{"BDCOD", "BDNOME"}}) {
        dao.CommandText("select first 0 * from T_ITEM");
        dao.Append();
        dao.FN("BDCOD") = 2;
        dao.FN("BDNOME") = "dois";
        dao.FN("BDVALOR") = 22.22_brl;
        dao.Post();
        // With key columns given, the statement ends in a "matching" clause, so a row whose key
        // exists is updated. Code 2 exists in all four rounds, which a plain insert would refuse
        // as a duplicate.
        auto script = dao.GetInsertListaScript(chaves);
        ASSERT_EQ(script->Count(), 1);
        EXPECT_TRUE((*script)[0].sql.ends_with(chaves.size() == 1 && chaves[0] == "BDCOD" ? "matching (BDCOD)"
                                                                                        : "matching (BDCOD, BDNOME)"))
            << (*script)[0].sql;
        EXPECT_EQ(TDAOFactory::Executa_Script(*script), "");
    }
    dao.CommandText("select count(*) N, sum(BDVALOR) S from T_ITEM");
    EXPECT_EQ(dao.FN("N").AsInteger(), 3) << "the row with the same key was updated, not inserted again";
    // Only row 2 changed, from 2.5 to 22.22, so the sum is 22.22 + 1.0001 - 3.
    EXPECT_EQ(dao.FN("S").AsCurrency(), 22.22_brl + 1.0001_brl - 3.0000_brl);
    // A key column missing from the set is refused while the script is being built, before any
    // statement runs.
    EXPECT_THROW(dao.GetInsertListaScript({"NAO_EXISTE"}), EDadosInvalidos);
}

TEST_F(DAOFactoryTest, InsertScriptHoldsOnlyRowsAppendedSinceTheSetWasReopened) {
    dao.CommandText("select first 0 * from T_ITEM");
    for (int cod : {50, 51, 52}) {
        dao.Append();
        dao.FN("BDCOD") = cod;
        dao.Post();
    }
    // Deleting 51 takes it out of the list. What remains is 50, 52 and the unposted 53, hence
    // three statements.
    dao.SearchKey("BDCOD", {51});
    dao.Delete();
    dao.Append();
    dao.FN("BDCOD") = 53; // left pending: taken by the script
    auto script = dao.GetInsertListaScript();
    ASSERT_EQ(script->Count(), 3);
    // The parameters follow the column order of the set, so the first one is BDCOD.
    EXPECT_EQ((*script)[2].params[0].AsInteger(), 53);
    dao.RollBack();
    EXPECT_EQ(dao.GetInsertListaScript()->Count(), 0) << "RollBack empties the set";
    dao.Append();
    dao.FN("BDCOD") = 54;
    dao.Post();
    dao.CommandText("select first 0 * from T_ITEM");
    EXPECT_EQ(dao.GetInsertListaScript()->Count(), 0) << "reopening starts a new list";
}

TEST(ScriptItemText, ParametersAreWrittenOnlyOutsideQuotes) {
    struct Caso {
        const char *sql;
        std::vector<Variant> params;
        const char *texto;
    };
    // Marks are filled from left to right, skipping those inside single or double quotes. The
    // doubled apostrophe in 'it''s ?' does not end the literal, so its mark stays and NULL goes to
    // the one after it. When values run out, the marks left over are printed as they are.
    const Caso casos[] = {
        {"insert into T values (?, '?', ?)", {1, "a"}, "insert into T values (1, '?', 'a')"},
        {"update T set A = 'it''s ?' where B = ?", {Variant()}, "update T set A = 'it''s ?' where B = NULL"},
        {"select \"?\" from T where A = ?", {2.5_brl}, "select \"?\" from T where A = 2.5000"},
        {"select ? from T", {}, "select ? from T"},
        {"select ?, ? from T", {true}, "select TRUE, ? from T"},
    };
    for (const auto &c : casos)
        EXPECT_EQ((TScriptItem{c.sql, c.params}.Text()), c.texto);
}

TEST_F(DAOFactoryTest, ParametersMustMatchTheStatement) {
    // Two marks but one value: the statement is refused rather than run with the second one
    // missing.
    EXPECT_THROW(db.Con().Execute("insert into T_ITEM (BDCOD, BDNOME) values (?, ?)", {Variant(9)}), EDatabaseError);
    TListaScript script;
    // The opposite case, one mark and two values, must also fail. The printed statement shows the
    // 9 alone, as there is no mark for the 10.
    script.Add("insert into T_ITEM (BDCOD) values (?)", {Variant(9), Variant(10)});
    EXPECT_NE(TDAOFactory::Executa_Script(script).find("insert into T_ITEM (BDCOD) values (9)"), std::string::npos);
    dao.CommandText("select count(*) N from T_ITEM");
    EXPECT_EQ(dao.FN("N").AsInteger(), 3);
}

TEST_F(DAOFactoryTest, AFailedCommitLeavesNoTransactionBehind) {
    // A unique index over duplicate names is refused only when its transaction commits.
    TConexao &con = db.Con();
    // Gives the table a second 'um', the duplicate on which the unique index has to fail.
    con.Execute("insert into T_ITEM values (7, 'um', 7, 0, null)");
    con.StartTransaction();
    con.ExecuteImmediate("create unique index IX_T_ITEM_NOME on T_ITEM (BDNOME)");
    EXPECT_THROW(con.Commit(), EDatabaseError);
    // A failed commit must also end the transaction; were it left open, the work that follows
    // would join it.
    EXPECT_FALSE(con.InTransaction());
    // The insert of 60 is valid by itself but shares the transaction whose commit fails, so it has
    // to disappear as well.
    std::string error = TDAOFactory::Executa_Script(std::vector<std::string>{
        "insert into T_ITEM (BDCOD) values (60)", "create unique index IX_T_ITEM_NOME on T_ITEM (BDNOME)"});
    EXPECT_NE(error, "") << "a script whose commit fails answers the error";
    EXPECT_FALSE(con.InTransaction());
    dao.CommandText("select count(*) N from T_ITEM where BDCOD = 60");
    EXPECT_EQ(dao.FN("N").AsInteger(), 0);
    EXPECT_EQ(TDAOFactory::Executa_Script(std::vector<std::string>{"insert into T_ITEM (BDCOD) values (61)"}), "");
    dao.CommandText("select count(*) N from T_ITEM where BDCOD = 61");
    EXPECT_EQ(dao.FN("N").AsInteger(), 1) << "the next script runs and commits on its own";
}

TEST_F(DAOFactoryTest, ScriptTransactionsCommitOnlyAtTheirPairAndKeepNoStatementsBehind) {
    // Taken before the loop so that the check at the end measures only what the scripts add.
    size_t before = db.Con().PreparedCount();
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    TDAOFactory::ExecutaScriptTrans_StartTransaction(); // nested bracket: only the outer commit commits
    // Three hundred scripts inside one transaction run the same update text, which accounts for
    // the one extra prepared statement allowed below.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(TDAOFactory::Executa_Script(std::vector<std::string>{"update T_ITEM set BDTAXA = BDTAXA + 1"}), "");
    TDAOFactory::ExecutaScriptTrans_Commit();
    // The first commit closes the inner bracket only, so the transaction must still be open until
    // the second one.
    EXPECT_TRUE(db.Con().InTransaction());
    TDAOFactory::ExecutaScriptTrans_Commit();
    EXPECT_FALSE(db.Con().InTransaction());
    TDAOFactory::ExecutaScriptTrans_Commit(); // an unpaired commit does nothing
    EXPECT_LE(db.Con().PreparedCount(), before + 1) << "savepoints are not kept as prepared statements";
    dao.CommandText("select BDTAXA from T_ITEM where BDCOD = 1");
    // Row 1 starts at 0.25 and gains 1 in each of 300 scripts: 300.25, which a double holds
    // exactly.
    EXPECT_EQ(dao.FN("BDTAXA").AsFloat(), 300.25);
}

// Each number gives a statement text of its own, so 2000 texts pass through a cache that may hold
// at most 1000.
TEST_F(DAOFactoryTest, ManyDistinctStatementsDoNotGrowThePreparedCache) {
    for (int i = 0; i < 2000; ++i)
        dao.CommandText("select * from T_ITEM where BDCOD = " + std::to_string(i));
    EXPECT_LE(db.Con().PreparedCount(), 1000u);
    // This text was already used early in the loop. Whether or not it is still in the cache, it
    // has to give the right row.
    dao.CommandText("select * from T_ITEM where BDCOD = 2");
    EXPECT_EQ(dao.FN("BDNOME").AsString(), "dois");
}

TEST_F(DAOFactoryTest, PoolTakesBackOnlyWhatItLent) {
    int before = TSQLMGR::PoolEmprestados();
    TSQLMGR *q = TSQLMGR::getSQLMgr_do_Pool();
    // Leaves a state and loaded rows on the object, to show further down that the pool lends it
    // out reset.
    q->FState = 2;
    q->CommandText("select * from T_ITEM");
    TSQLMGR::devolveSQLMgr_Pool(q);
    TSQLMGR::devolveSQLMgr_Pool(q); // a second return is ignored
    EXPECT_EQ(TSQLMGR::PoolEmprestados(), before);
    TSQLMGR own(nullptr);
    TSQLMGR::devolveSQLMgr_Pool(&own); // not the pool's: left to its owner
    TSQLMGR *a = TSQLMGR::getSQLMgr_do_Pool();
    TSQLMGR *b = TSQLMGR::getSQLMgr_do_Pool();
    // Had the double return put the object into the pool twice, two loans in a row could hand out
    // the same one to two users.
    EXPECT_NE(a, b);
    EXPECT_NE(a, &own);
    EXPECT_NE(b, &own);
    // What is lent must look new: the state is back to 0 and no rows remain from the earlier
    // query.
    EXPECT_EQ(a->FState, 0);
    EXPECT_TRUE(a->IsEmpty());
    TSQLMGR::devolveSQLMgr_Pool(a);
    TSQLMGR::devolveSQLMgr_Pool(b);
    EXPECT_EQ(TSQLMGR::PoolEmprestados(), before);
}

} // namespace

namespace {

// Texts of any length in a text blob: a short one goes in as a text the database makes a blob of, one
// longer than a text parameter holds as a blob of its own; both read back whole, and so does a null.
TEST_F(DAOFactoryTest, InsertScriptWritesTextBlobsOfAnyLength) {
    db.Con().ExecuteImmediate("create table T_MEMO (BDCOD integer not null primary key, BDTEXTO blob sub_type text)");
    TDAOFactory memo{nullptr, "dmFolhaConsulta", "tbMemo", "T_MEMO"};
    memo.CommandText("select first 0 * from T_MEMO");
    std::string longo;
    // Grows the text to at least 20000 bytes, well over the 8191 characters of the varchar cast.
    // The numbered lines would reveal a missing or repeated piece, and the accents and line breaks
    // must survive too.
    for (int i = 0; longo.size() < 20000; ++i)
        longo += "linha " + std::to_string(i) + " com acentuação\r\n";
    // Four cases: a short text, a long one, a null and an empty text. The last two must remain
    // different from each other.
    const std::vector<std::pair<int, Variant>> linhas = {
        {1, Variant("Referência\r\ndiastrab = 30")}, {2, Variant(longo)}, {3, Variant()}, {4, Variant("")}};
    for (const auto &[cod, texto] : linhas) {
        memo.Append();
        memo.FN("BDCOD") = cod;
        memo.FN("BDTEXTO").SetValue(texto);
        memo.Post();
    }
    auto script = memo.GetInsertListaScript();
    ASSERT_EQ(script->Count(), 4);
    // The form is chosen by the length of the value and not by the column: row 1 goes through the
    // cast, while row 2, for the same column, does not.
    EXPECT_NE((*script)[0].sql.find("cast(? as varchar(8191))"), std::string::npos) << (*script)[0].sql;
    EXPECT_EQ((*script)[1].sql.find("cast("), std::string::npos) << "a text too long for a parameter: a blob";
    ASSERT_EQ(TDAOFactory::Executa_Script(*script), "");
    // Null and empty blobs both read as an empty text, so the database is asked separately which
    // of them is null.
    memo.CommandText("select BDCOD, BDTEXTO, BDTEXTO is null NULO from T_MEMO order by BDCOD");
    std::vector<std::string> lidos;
    for (; !memo.Eof(); memo.Next())
        lidos.push_back(memo.FN("BDTEXTO").AsString() + (memo.FN("NULO").AsBoolean() ? "|null" : ""));
    EXPECT_EQ(lidos, (std::vector<std::string>{"Referência\r\ndiastrab = 30", longo, "|null", ""}));
}

// A column looked up again by the same text answers from the last lookups, and a new reading with other
// columns in other places answers from the new ones.
TEST_F(DAOFactoryTest, RepeatedLookupsFollowTheColumnsOfTheLastReading) {
    // Kept in one variable so that the repeated calls pass the very same string, the case in which
    // an earlier lookup may be reused.
    const std::string nome = "BDNOME";
    dao.CommandText("select BDCOD, BDNOME from T_ITEM order by BDCOD");
    EXPECT_EQ(dao.FindField(nome), 1);
    EXPECT_EQ(dao.FindField(nome), 1);
    EXPECT_EQ(dao.FindField("bdnome"), 1);
    dao.CommandText("select BDNOME, BDVALOR, BDCOD from T_ITEM order by BDCOD");
    // The name has moved from place 1 to place 0. An answer remembered from the first query would
    // now point at BDVALOR.
    EXPECT_EQ(dao.FindField(nome), 0);
    EXPECT_EQ(dao.FN(nome).AsString(), "um");
    dao.CommandText("select BDCOD from T_ITEM");
    // The column is gone from this reading, so the earlier places must be forgotten and not found
    // again.
    EXPECT_EQ(dao.FindField(nome), -1);
    EXPECT_TRUE(dao.SearchKey("BDCOD", {Variant(3)}));
}

} // namespace
