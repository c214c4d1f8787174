// Whether a table is there: a table found is remembered by the attachment (a batch asks it for every
// vacation), and forgotten when the attachment drops or recreates a table.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace folha;

namespace {

class TabelaExisteTest : public test::DatabaseTest {};

TEST_F(TabelaExisteTest, ATableDroppedOrRecreatedIsAskedAgain) {
    TConexao &con = db.Con();
    EXPECT_FALSE(con.TableExists("T_RESERVA"));
    con.ExecuteImmediate("create table T_RESERVA (BDCOD integer)");
    EXPECT_TRUE(con.TableExists("T_RESERVA")) << "not found before: asked again";
    EXPECT_TRUE(con.TableExists("t_reserva")) << "names in any case";
    con.ExecuteImmediate("  DROP table T_RESERVA");
    EXPECT_FALSE(con.TableExists("T_RESERVA"));
    con.ExecuteImmediate("create table T_RESERVA (BDCOD integer)");
    EXPECT_TRUE(con.TableExists("T_RESERVA"));
    con.Execute("drop table T_RESERVA");
    EXPECT_FALSE(con.TableExists("T_RESERVA")) << "dropped through a prepared statement";
    con.ExecuteImmediate("recreate table T_OUTRA (BDCOD integer)");
    EXPECT_TRUE(con.TableExists("T_OUTRA"));
}

} // namespace
