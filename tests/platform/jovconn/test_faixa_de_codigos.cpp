// A page of employees selected by its range of codes ("BDCODCOL between 101001 and 102000") reuses the
// statement prepared for the pages before it: the range goes as two bound values, every other value
// and mark where it stood. So does a statement naming one employee ("BDCODCOL = 101001").
#include "platform/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace folha;

namespace {

class FaixaDeCodigosTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        TConexao &con = db.Con();
        con.ExecuteImmediate("create table T_COL (BDCODEMP integer not null, BDCODCOL integer not null, "
                             "BDVAL integer, BDNOME varchar(60), primary key (BDCODEMP, BDCODCOL))");
        for (int i = 1; i <= 20; ++i)
            con.Execute(
                "insert into T_COL values (?, ?, ?, ?)",
                {Variant(1), Variant(i), Variant(i * 10), Variant("BDCODCOL between 1 and " + std::to_string(i))});
    }
    int64_t Conta(const std::string &sql, const std::vector<Variant> &params = {}) {
        return db.Con().Query(sql, params).rows.at(0).at(0).AsInt64();
    }
};

TEST_F(FaixaDeCodigosTest, EveryPageRunsTheStatementPreparedForTheFirst) {
    TConexao &con = db.Con();
    EXPECT_EQ(Conta("select count(*) from T_COL where BDCODEMP = 1 and BDCODCOL BETWEEN 1 AND 5"), 5);
    const size_t preparados = con.PreparedCount();
    struct Pagina {
        int de, ate;
        int64_t linhas;
    };
    for (const Pagina &p : {Pagina{6, 10, 5}, Pagina{11, 11, 1}, Pagina{15, 30, 6}, Pagina{21, 40, 0}, Pagina{5, 4, 0}})
        EXPECT_EQ(Conta("select count(*) from T_COL where BDCODEMP = 1 and BDCODCOL BETWEEN " + std::to_string(p.de) +
                        " AND " + std::to_string(p.ate)),
                  p.linhas)
            << p.de << "-" << p.ate;
    EXPECT_EQ(con.PreparedCount(), preparados) << "one prepared statement serves every page";

    EXPECT_EQ(Conta("select sum(BDVAL) from T_COL where BDCODEMP = 1 and BDCODCOL = 1"), 10);
    const size_t deUm = con.PreparedCount();
    for (int col : {2, 7, 20, 21})
        EXPECT_EQ(Conta("select sum(BDVAL) from T_COL where BDCODEMP = 1 and BDCODCOL = " + std::to_string(col)),
                  col <= 20 ? col * 10 : 0)
            << col;
    EXPECT_EQ(con.PreparedCount(), deUm) << "one prepared statement serves every employee";
}

TEST_F(FaixaDeCodigosTest, TheRangeTakesItsPlaceAmongTheOtherValues) {
    struct Caso {
        std::string sql;
        std::vector<Variant> params;
        int64_t soma;
    };
    const std::vector<Caso> casos = {
        // marks before, after and around the range
        {"select sum(BDVAL) from T_COL where BDVAL > ? and BDCODCOL between 2 and 8 and BDVAL < ?",
         {Variant(30), Variant(70)},
         40 + 50 + 60},
        {"select sum(C.BDVAL) from T_COL C where C.BDCODEMP = ? and C.BDCODCOL between 3 and 4", {Variant(1)}, 70},
        {"select sum(BDVAL) from T_COL where BDCODCOL between 18 and 20 and BDCODEMP = ?", {Variant(1)}, 570},
        // two ranges, and one in a derived table
        {"select sum(BDVAL) from (select * from T_COL where BDCODCOL between 1 and 2 or bdcodcol  between\n 19 and 19)"
         " X where BDVAL <> ?",
         {Variant(0)},
         10 + 20 + 190},
        // one code, with or without spaces, beside marks and ranges
        {"select sum(C.BDVAL) from T_COL C where C.BDVAL > ? and (BDCODCOL = 4 or C.BDCODCOL=5)", {Variant(0)}, 90},
        {"select sum(C.BDVAL) from T_COL C where C.BDCODCOL =6 and C.BDCODEMP = ? or C.BDCODCOL between 9 and 10",
         {Variant(1)},
         60 + 90 + 100},
        // not one code: another comparison, an expression, a decimal, a name that only starts like it
        {"select sum(BDVAL) from T_COL where BDCODCOL <= 2 or BDCODCOL >= 20 or BDCODCOL != BDCODCOL", {}, 230},
        {"select sum(BDVAL) from T_COL where BDCODCOL = 2 + 1", {}, 30},
        {"select sum(BDVAL) from T_COL where BDCODCOL = 4.0", {}, 40},
        {"select sum(BDVAL) from T_COL where BDNOME <> 'BDCODCOL = 3' and BDCODCOL = BDVAL / 10 and BDCODCOL <= 2",
         {},
         30},
        // not a range of codes: another column, a name that only ends like it, a text in quotes
        {"select sum(BDVAL) from T_COL where BDVAL between 10 and 30", {}, 60},
        {"select sum(BDVAL) from T_COL where BDCODCOL + 0 between 1 and 3", {}, 60},
        {"select sum(BDVAL) from T_COL where BDNOME = 'BDCODCOL between 1 and 2'", {}, 20},
        {"select sum(BDVAL) from T_COL where BDNOME in ('x''', 'BDCODCOL between 1 and 3') and BDCODCOL between 1 "
         "and 9",
         {},
         30},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Conta(c.sql, c.params), c.soma) << c.sql;
    // Writes too: the range of a delete or an update.
    db.Con().Execute("update T_COL set BDVAL = ? where BDCODCOL between 1 and 3 and BDCODEMP = ?",
                     {Variant(0), Variant(1)});
    db.Con().Execute("delete from T_COL where BDCODCOL between 19 and 20");
    EXPECT_EQ(Conta("select count(*) from T_COL where BDVAL = 0"), 3);
    EXPECT_EQ(Conta("select count(*) from T_COL"), 18);
    EXPECT_EQ(db.Con().Query("select BDNOME from T_COL where BDCODCOL between 7 and 7").rows.at(0).at(0).AsString(),
              "BDCODCOL between 1 and 7")
        << "what a row holds comes back as stored";
}

TEST_F(FaixaDeCodigosTest, AFailingStatementIsToldAsItWasGiven) {
    try {
        db.Con().Query("select * from T_NENHUMA where BDCODCOL between 101001 and 102000");
        FAIL() << "a missing table is refused";
    } catch (const EDatabaseError &e) {
        EXPECT_NE(std::string(e.what()).find("between 101001 and 102000"), std::string::npos) << e.what();
    }
    EXPECT_THROW(db.Con().Query("select * from T_COL where BDCODCOL between 1 and 2 and BDVAL = ?"), EDatabaseError)
        << "a value missing is still refused";
}

} // namespace
