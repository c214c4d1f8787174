// A table class declared by its column list: the accessors follow each load's columns wherever they
// stand, a column left out of the select fails as FieldByName does, and the manager base creates,
// registers and writes.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace folha;

namespace {

// Runs a table class and its manager, both generated by macros, against a real database table. The
// column list is the single source: each C(...) entry gives the value kind, the accessor name and
// the database column, and the record class is expanded from it. The manager adds the table, data
// set and module names on top of that record. One test loads constant rows through CommandText and
// reads them with the getters; the other writes a row through the setters and reads it back with a
// second manager.
#define TTABELA_TESTE_COLUNAS(C)                                                                                       \
    C(INT, COD, "BDCOD")                                                                                               \
    C(STR, NOME, "BDNOME", 40)                                                                                         \
    C(BOOL, ATIVO, "BDATIVO")

class TTabelaTeste : public TDAOFactory {
    FOLHA_TABELA(TTabelaTeste, TTABELA_TESTE_COLUNAS)
};

// The class passes itself as the first template argument, so the base can work with the concrete
// manager type.
class TTabelaTesteMGR : public tabela::TMgr<TTabelaTesteMGR, TTabelaTeste> {
    FOLHA_MGR(TTabelaTesteMGR, "T_TABELA_TESTE", "tbTabelaTeste", tabela::RH)
    FOLHA_GRAVACAO(TabelaTeste)
};

class TabelaTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        // The columns must match the names in the list above. BDATIVO holds a boolean as text, and
        // five characters are just enough for "FALSE".
        db.Con().ExecuteImmediate(
            "create table T_TABELA_TESTE (BDCOD integer not null primary key, BDNOME varchar(40), BDATIVO varchar(5))");
    }
};

TEST_F(TabelaTest, AccessorsFollowTheColumnsOfEachLoad) {
    std::unique_ptr<TTabelaTesteMGR> m(TTabelaTesteMGR::CreateMgr(nullptr, false));
    m->CommandText("select 7 BDCOD, 'um' BDNOME, 'true' BDATIVO from rdb$database");
    EXPECT_EQ(m->GetCOD(), 7);
    EXPECT_EQ(m->FCOD, 7) << "the getter keeps what it read";
    EXPECT_EQ(m->GetNOME(), "um");
    EXPECT_TRUE(m->GetATIVO_Bool());
    // COD moves from first to second place, so a position remembered from the first load would
    // read 'dois' here.
    m->CommandText("select 'dois' BDNOME, 8 BDCOD from rdb$database");
    EXPECT_EQ(m->GetCOD(), 8);
    EXPECT_EQ(m->GetNOME(), "dois");
    try {
        m->GetATIVO();
        // Without this line the test would pass silently when no exception is raised.
        ADD_FAILURE() << "a column the select left out was read";
    } catch (const EDadosInvalidos &e) {
        EXPECT_EQ(std::string(e.what()), "tbTabelaTeste: Field 'BDATIVO' not found");
    }
}

TEST_F(TabelaTest, ManagerBaseCreatesAndWritesTheTable) {
    std::unique_ptr<TTabelaTesteMGR> w(TTabelaTesteMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(w->DataModule(), "dmRHCadastro");
    EXPECT_EQ(w->DataSetName(), "tbTabelaTeste");
    w->PrepareGravacao();
    w->Append();
    w->SetCOD(1);
    w->SetNOME("um");
    w->SetATIVO_Bool(false);
    w->Post();
    // The row is committed before the second manager reads the table.
    w->CommitTabelaTeste();
    std::unique_ptr<TTabelaTesteMGR> r(TTabelaTesteMGR::CreateMgr_Memory(nullptr, false));
    EXPECT_EQ(r->PostType(), TPostType::tpMemory);
    r->CommandText("select * from T_TABELA_TESTE");
    ASSERT_EQ(r->RecordCount(), 1);
    // The boolean setter stored the text "FALSE", which the plain getter returns as it stands.
    EXPECT_EQ(r->GetATIVO(), "FALSE");
    // ASSERT stops the test here on null, since the next line dereferences the same result.
    ASSERT_NE(tabela::ClasseTabela("TTabelaTesteMGR"), nullptr);
    EXPECT_EQ(tabela::ClasseTabela("TTabelaTesteMGR")->NColunas, 3u);
}

} // namespace
