// Values of a generator reserved ahead by an attachment: each ask gets consecutive values no one else
// gets, and one step of the generator serves many asks.
#include "support/TestDatabase.h"

#include "platform/jovconn/BancoDeDados.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace folha;

namespace {

class ReservaValoresTest : public test::DatabaseTest {};

int64_t Atual(TConexao &con) { return con.GenId("GEN_T_RESERVA", 0); }

TEST_F(ReservaValoresTest, AsksGetConsecutiveValuesNoOtherAttachmentGets) {
    TConexao &con = db.Con();
    con.ExecuteImmediate("create generator GEN_T_RESERVA");
    const std::unique_ptr<TConexao> outra = AbrirBancoDeDados(db.Path());
    std::set<int64_t> dados;
    const auto pede = [&](TConexao &c, int64_t n) {
        const int64_t primeiro = c.ReservaValores("GEN_T_RESERVA", n);
        for (int64_t v = primeiro; v < primeiro + n; ++v)
            EXPECT_TRUE(dados.insert(v).second) << "value " << v << " given twice";
        return primeiro;
    };
    // The first ask steps the generator by a block; the asks after it take the block's next values.
    EXPECT_EQ(pede(con, 3), 1);
    const int64_t bloco = Atual(con);
    EXPECT_GT(bloco, 3);
    EXPECT_EQ(pede(con, 7), 4);
    EXPECT_EQ(pede(con, 0), 11) << "an ask of none takes one value";
    // Another attachment's asks come from a block of its own.
    EXPECT_EQ(pede(*outra, 5), bloco + 1);
    EXPECT_EQ(Atual(con), 2 * bloco);
    // What is left of the block serves until an ask does not fit: then a new block, the rest unused.
    while (Atual(con) == 2 * bloco)
        pede(con, 40);
    EXPECT_EQ(*dados.rbegin(), Atual(con) - bloco + 40) << "the new block's first values";
    // An ask larger than a block is a step of its own, of the ask's size.
    const int64_t antes = Atual(con);
    EXPECT_EQ(pede(*outra, 3 * bloco), antes + 1);
    EXPECT_EQ(Atual(con), antes + 3 * bloco);
}

} // namespace
