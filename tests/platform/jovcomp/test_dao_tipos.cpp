// Every column type the payroll uses goes to the database and comes back equal, by each road a
// row can take: the data set's own commit, its insert script run with bound values, and the same
// script printed as text (what the text saver keeps) run as plain SQL.
#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace folha;
using namespace folha::currency_literals;

namespace {

// The order of these names is a contract: Casos lists its values in it, and the code below pairs
// column c with casos[r][c]. A column added here needs a value in each row of Casos and a column
// in the table made by SetUp. ID stays out because the tests number the rows themselves, from 1.
constexpr const char *Colunas[] = {"C_SMALL", "C_INT",   "C_BIG", "C_N184", "C_N152", "C_DBL",
                                   "C_VC",    "C_CH",    "C_DT",  "C_TS",   "C_BLOB", "C_BOOL"};

// Adds the seconds of the day to the day count as a fraction: 12:00:01 is 43201 / 86400.0. The
// divisor must stay a double, since an integer division would give 0 for each time of day.
TDateTime Momento(int y, int m, int d, int hh, int nn, int ss) {
    return TDateTime(TDateTime::EncodeDate(y, m, d).Days() + (hh * 3600 + nn * 60 + ss) / 86400.0);
}

std::string Repete(const std::string &s, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += s;
    return out;
}

//! Rows of values, one per case, in the order of Colunas.
std::vector<std::vector<Variant>> Casos(bool blob_longo) {
    // Both texts hold what printing SQL can get wrong: quotes, a question mark that is not a
    // parameter, line breaks and letters of more than one byte. The long one is past the size of a
    // literal, so it serves just the roads that bind values.
    std::string blob = blob_longo ? Repete("Remuneração açúcar ñ 'x' ?\r\n", 4000) // ~100 KB
                                  : std::string("Histórico:\r\nlinha 2 'citação' ?");
    // The rows cover the limits of the integer columns, the smallest negative amounts, zeros with
    // outer spaces in the text, and a last row of nulls. "AB" must compare equal although Firebird
    // pads a char(10) with blanks, and the ten accented letters fill that column with 20 bytes.
    // The empty text of the second row is there beside the null of the last.
    return {
        {Variant(int64_t(-32768)), Variant(int64_t(2147483647)), Variant(int64_t(9223372036854775807LL)),
         Variant(123456789012.3456_brl), Variant(1234567890123.45_brl), Variant(0.1),
         Variant("Ação São Paulo — ç"), Variant("AB"), Variant(TDateTime::EncodeDate(2024, 2, 29)),
         Variant(Momento(2025, 1, 31, 23, 59, 59)), Variant(blob), Variant(true)},
        {Variant(int64_t(32767)), Variant(int64_t(-2147483647 - 1)), Variant(int64_t(-9223372036854775807LL)),
         Variant(-0.0001_brl), Variant(-0.01_brl), Variant(0.1 + 0.2), Variant("d'água ? -- /* não */"),
         Variant("ÁÉÍÓÚáéíóú"), Variant(TDateTime::EncodeDate(1850, 1, 1)), Variant(Momento(1850, 6, 15, 12, 0, 1)),
         Variant(""), Variant(false)},
        {Variant(int64_t(0)), Variant(int64_t(0)), Variant(int64_t(0)), Variant(0.0000_brl), Variant(0.00_brl),
         Variant(1.0 / 3.0 * 1e-7), Variant(" espaço à direita "), Variant("x"),
         Variant(TDateTime::EncodeDate(1899, 12, 30)), Variant(Momento(2000, 1, 1, 0, 0, 0)),
         Variant("é"), Variant(true)},
        {Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant(),
         Variant(), Variant()},
    };
}

class DAOTiposTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        // Only ID refuses null, which lets the row of nulls in and lets other tests insert just
        // the columns they need. The statement fails if the table exists, so each test must start
        // from a database without it.
        db.Con().ExecuteImmediate(
            "create table T_TIPOS (ID integer not null primary key, C_SMALL smallint, C_INT integer, C_BIG bigint, "
            "C_N184 numeric(18,4), C_N152 numeric(15,2), C_DBL double precision, C_VC varchar(60), C_CH char(10), "
            "C_DT date, C_TS timestamp, C_BLOB blob sub_type text, C_BOOL boolean)");
    }

    //! Appends the cases to an empty data set of T_TIPOS.
    void Preenche(TDAOFactory &dao, const std::vector<std::vector<Variant>> &casos) {
        // Asking for zero rows still brings the columns and their types, so the data set knows its
        // fields and starts empty.
        dao.CommandText("select first 0 * from T_TIPOS");
        for (size_t r = 0; r < casos.size(); ++r) {
            dao.Append();
            // Numbering from 1 in the order of the cases is what lets ConfereLidos sort by ID and
            // meet case r at row r.
            dao.FN("ID") = int(r + 1);
            for (size_t c = 0; c < std::size(Colunas); ++c)
                dao.FN(Colunas[c]) = casos[r][c];
            // Post closes the row inside the data set; the write to the table is left to the road
            // under test. Were the row inserted here, the insert script would then collide with
            // its primary key.
            dao.Post();
        }
    }

    //! Reads the table back and compares every value, type included. Firebird's own reading of a
    //! decimal literal of a double may land one unit in the last place away, so a double written as
    //! text is compared within that; every other value, money above all, must be exact.
    void ConfereLidos(const std::vector<std::vector<Variant>> &casos, const char *caminho, bool texto = false) {
        // A second data set does the reading, so the values compared come from the database and
        // not from the memory of the one that wrote them.
        TDAOFactory lido(nullptr, "dmFolhaConsulta", "tbLido", "T_TIPOS");
        lido.CommandText("select * from T_TIPOS order by ID");
        // Stops before the loop, which needs one row for each case. A fatal failure leaves this
        // function only: the caller goes on to its next road.
        ASSERT_EQ(lido.RecordCount(), int(casos.size())) << caminho;
        EXPECT_EQ(lido.FN("C_N184").DataType(), VarType::Money);
        EXPECT_EQ(lido.FN("C_N152").DataType(), VarType::Money);
        EXPECT_EQ(lido.FN("C_BIG").DataType(), VarType::Integer);
        EXPECT_EQ(lido.FN("C_BOOL").DataType(), VarType::Boolean);
        EXPECT_EQ(lido.FN("C_VC").FieldName(), "C_VC");
        // The data set advances in the loop header, once per case and after all its columns were
        // compared.
        for (size_t r = 0; r < casos.size(); ++r, lido.Next())
            for (size_t c = 0; c < std::size(Colunas); ++c) {
                const Variant &esperado = casos[r][c];
                const Variant &obtido = lido.FN(Colunas[c]).Value();
                bool igual = obtido == esperado;
                // The allowance is relative: for 0.1 + 0.2 it is about 6e-17, just above the
                // 5.6e-17 between neighbouring doubles there, so one step passes and two do not.
                // Both sides must be Real, so a null or a value of another type still fails.
                if (texto && !igual && esperado.Type() == VarType::Real && obtido.Type() == VarType::Real)
                    igual = std::fabs(obtido.AsFloat() - esperado.AsFloat()) <= 2e-16 * std::fabs(esperado.AsFloat());
                // Cutting the values to 80 bytes keeps a failed long blob from flooding the
                // report.
                EXPECT_TRUE(igual) << caminho << ", case " << r + 1 << ", " << Colunas[c] << ": expected "
                                                << esperado.AsString().substr(0, 80) << " ("
                                                << Variant::TypeName(esperado.Type()) << "), got "
                                                << obtido.AsString().substr(0, 80) << " ("
                                                << Variant::TypeName(obtido.Type()) << ")";
            }
    }
};

TEST_F(DAOTiposTest, EveryTypeRoundTripsByEachWriteRoad) {
    struct Caminho {
        const char *nome;
        // Used twice: it picks the short blob in Casos and turns on the allowance for doubles in
        // ConfereLidos.
        bool texto; // printed as SQL text (short blob: a literal is limited to 32 KB)
        std::function<void(TDAOFactory &)> grava;
    };
    // An ASSERT inside one of these lambdas returns from the lambda alone, so the table is still
    // read and compared afterwards. Executa_Script reports failure through its text, and an empty
    // one means success.
    const Caminho caminhos[] = {
        {"CommitRetanning", false, [](TDAOFactory &dao) { dao.CommitRetanning(); }},
        {"GetInsertListaScript with bound values", false,
         [](TDAOFactory &dao) { ASSERT_EQ(TDAOFactory::Executa_Script(*dao.GetInsertListaScript()), ""); }},
        {"GetInsertListaScript with key columns", false,
         [](TDAOFactory &dao) { ASSERT_EQ(TDAOFactory::Executa_Script(*dao.GetInsertListaScript({"ID"})), ""); }},
        {"GetInsertListaScript printed as text", true,
         [](TDAOFactory &dao) {
             std::vector<std::string> texto;
             auto script = dao.GetInsertListaScript();
             // Each item is turned into a statement with its values written in, so the script run
             // below has nothing left to bind.
             for (const auto &item : *script)
                 texto.push_back(item.Text());
             ASSERT_EQ(TDAOFactory::Executa_Script(texto), "");
         }},
    };
    for (const auto &caminho : caminhos) {
        // Each road writes the same IDs, 1 to 4; without this the second would break the primary
        // key.
        db.Con().Execute("delete from T_TIPOS");
        auto casos = Casos(!caminho.texto);
        TDAOFactory dao(nullptr, "dmFolhaCadastro", "tbTipos", "T_TIPOS");
        Preenche(dao, casos);
        caminho.grava(dao);
        ConfereLidos(casos, caminho.nome, caminho.texto);
    }
}

TEST_F(DAOTiposTest, ValuesBoundDirectlyComeBackEqual) {
    auto casos = Casos(true);
    std::string sql = "insert into T_TIPOS (ID";
    // Starts with the mark of ID, and the loop adds one per column: 13 marks for 13 names.
    std::string marcas = "?";
    for (const char *c : Colunas) {
        sql += std::string(", ") + c;
        marcas += ", ?";
    }
    sql += ") values (" + marcas + ")";
    for (size_t r = 0; r < casos.size(); ++r) {
        std::vector<Variant> params{Variant(int(r + 1))};
        // The values follow the ID in the order of Colunas, the same order in which the names
        // entered the statement.
        params.insert(params.end(), casos[r].begin(), casos[r].end());
        db.Con().Execute(sql, params);
    }
    ConfereLidos(casos, "Execute with parameters");
}

TEST_F(DAOTiposTest, MoneyOfTwoDecimalColumnsIsExactAtItsScale) {
    // Amounts that a double cannot hold exactly arrive as the scaled integer, bit for bit.
    const Currency valores[] = {0.01_brl, 0.07_brl, 0.10_brl, 0.29_brl, 1.15_brl, 8.95_brl, 1234567.89_brl,
                                -0.03_brl, 9999999999999.99_brl};
    TDAOFactory dao(nullptr, "dmFolhaCadastro", "tbTipos", "T_TIPOS");
    // The same amount goes to a column of two decimals and to one of four, so a mistake in either
    // scale shows.
    dao.CommandText("select first 0 ID, C_N152, C_N184 from T_TIPOS");
    int id = 0;
    for (Currency v : valores) {
        dao.Append();
        dao.FN("ID") = ++id;
        dao.FN("C_N152") = v;
        dao.FN("C_N184") = v;
        dao.Post();
    }
    dao.CommitRetanning();
    // The data set that wrote now reads, its new command replacing the earlier one. In Firebird a
    // sum of exact numerics keeps the larger scale, here four decimals, so SOMA can be compared
    // with v + v without any tolerance.
    dao.CommandText("select ID, C_N152, C_N184, C_N152 + C_N184 as SOMA from T_TIPOS order by ID");
    for (Currency v : valores) {
        EXPECT_EQ(dao.FN("C_N152").AsCurrency(), v);
        EXPECT_EQ(dao.FN("C_N184").AsCurrency(), v);
        EXPECT_EQ(dao.FN("SOMA").AsCurrency(), v + v) << "sums computed by the database stay exact";
        dao.Next();
    }
}

TEST_F(DAOTiposTest, TimeOfDayCloseToMidnightDoesNotOverflowTheDay) {
    // Less than a microsecond short of midnight. Firebird keeps time in units of 1/10000 of a
    // second, so rounding gives a full 24 hours, which is no valid time of day and must carry into
    // March 11.
    TDateTime quase = TDateTime(TDateTime::EncodeDate(2025, 3, 10).Days() + 0.99999999999);
    db.Con().Execute("insert into T_TIPOS (ID, C_TS) values (1, ?)", {Variant(quase)});
    auto r = db.Con().Query("select C_TS from T_TIPOS");
    EXPECT_EQ(r.rows.at(0).at(0).AsDateTime(), TDateTime::EncodeDate(2025, 3, 11));
    TScriptItem item{"insert into T_TIPOS (ID, C_TS) values (2, ?)", {Variant(quase)}};
    // The printed form must carry in the same way. It writes the month first and, at midnight,
    // leaves the time out.
    EXPECT_EQ(item.Text(), "insert into T_TIPOS (ID, C_TS) values (2, '03/11/2025')");
}

TEST_F(DAOTiposTest, TheFirstAndLastMomentsOfTheCalendarRoundTrip) {
    // These are the ends of Firebird's date range. Rounding the last moment up would carry it into
    // year 10000, which the column cannot hold.
    const TDateTime primeiro = TDateTime::EncodeDate(1, 1, 1), ultimo = Momento(9999, 12, 31, 23, 59, 59);
    db.Con().Execute("insert into T_TIPOS (ID, C_DT, C_TS) values (1, ?, ?)", {Variant(primeiro), Variant(primeiro)});
    db.Con().Execute("insert into T_TIPOS (ID, C_DT, C_TS) values (2, ?, ?)", {Variant(ultimo), Variant(ultimo)});
    // The third row sends the same limits as printed text, the first in the date column and the
    // last in the timestamp.
    TScriptItem texto{"insert into T_TIPOS (ID, C_DT, C_TS) values (3, ?, ?)", {Variant(primeiro), Variant(ultimo)}};
    db.Con().Execute(texto.Text());
    auto r = db.Con().Query("select C_DT, C_TS from T_TIPOS order by ID");
    EXPECT_EQ(r.rows.at(0).at(0).AsDateTime(), primeiro);
    EXPECT_EQ(r.rows.at(0).at(1).AsDateTime(), primeiro);
    // The value bound to C_DT had a time of 23:59:59; a date column keeps the day alone.
    EXPECT_EQ(r.rows.at(1).at(0).AsDateTime(), TDateTime::EncodeDate(9999, 12, 31));
    // Compared as text to the second, because 86399 / 86400 has no exact double.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", r.rows.at(1).at(1).AsDateTime()), "31/12/9999 23:59:59");
    EXPECT_EQ(r.rows.at(2).at(0).AsDateTime(), primeiro);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", r.rows.at(2).at(1).AsDateTime()), "31/12/9999 23:59:59");
}

TEST_F(DAOTiposTest, AMoneyColumnTakesIntegersUpToTheLargestAmountOnly) {
    TDAOFactory dao(nullptr, "dmFolhaCadastro", "tbTipos", "T_TIPOS");
    dao.CommandText("select first 0 ID, C_N184 from T_TIPOS");
    dao.Append();
    dao.FN("ID") = 1;
    // An amount has four decimals in a 64-bit integer: 1e15 would need 1e19 units, past the limit
    // of about 9.22e18. The refusal comes at the assignment, before Post, and the row can still
    // take a valid value.
    EXPECT_THROW(dao.FN("C_N184") = Variant(int64_t(1e15)), EConvertError);
    dao.FN("C_N184") = Variant(Currency::MaxUnits);
    dao.Post();
    dao.CommitRetanning();
    dao.CommandText("select C_N184 from T_TIPOS");
    EXPECT_EQ(dao.FN("C_N184").AsCurrency(), 922337203685477_brl);
}

TEST_F(DAOTiposTest, TextLongerThanItsColumnIsRefusedNamingTheColumn) {
    TDAOFactory dao(nullptr, "dmFolhaCadastro", "tbTipos", "T_TIPOS");
    dao.CommandText("select first 0 ID, C_VC, C_CH from T_TIPOS");
    dao.Append();
    dao.FN("ID") = 1;
    dao.FN("C_VC") = Repete("ã", 60); // 60 characters, 120 bytes: fits a column of 60 characters
    try {
        // The limit counts characters, not bytes: these are 61 characters in 122 bytes.
        dao.FN("C_VC") = Repete("ã", 61);
        FAIL() << "a text past the column was accepted";
    } catch (const EDadosInvalidos &e) {
        // The whole message is compared, so a change of its wording must be made here too.
        EXPECT_STREQ(e.what(), "tbTipos: o texto de C_VC tem 61 caracteres; a coluna aceita 60.");
    }
    EXPECT_THROW(dao.FN("C_CH") = "0123456789X", EDadosInvalidos);
    dao.FN("C_CH") = "0123456789";
    dao.Post();
    dao.CommitRetanning();
    dao.CommandText("select C_VC, C_CH from T_TIPOS");
    // The refused assignment left the earlier 60 characters in the field.
    EXPECT_EQ(dao.FN("C_VC").AsString(), Repete("ã", 60)) << "the text that fits is kept whole";
    EXPECT_EQ(dao.FN("C_CH").AsString(), "0123456789");
}

} // namespace
