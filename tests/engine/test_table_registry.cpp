// Every registered table class against the database built from db/schema: its table exists and each
// column it declares is there with the declared type and size. The engine program links every layer
// below it, so the registry holds the classes of the platform, the foundation and the engine.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace folha::test {
namespace {

using tabela::TTipoColuna;

//! The declared type as the database would show it.
std::string TipoDeclarado(const tabela::TColuna &c) {
    switch (c.Tipo) {
    case TTipoColuna::INT:
        return "INTEGER";
    case TTipoColuna::LARGEINT:
        return "BIGINT";
    case TTipoColuna::MONEY:
        return "NUMERIC(18,4)";
    case TTipoColuna::REAL:
        return "DOUBLE PRECISION";
    case TTipoColuna::STR:
    case TTipoColuna::BOOL:
        return "VARCHAR(" + std::to_string(c.Tamanho) + ")";
    case TTipoColuna::MEMO:
        return "BLOB SUB_TYPE TEXT";
    case TTipoColuna::DATE:
        return "DATE";
    case TTipoColuna::TIMESTAMP:
        return "TIMESTAMP";
    }
    return "?";
}

//! The columns of a table or view and their types, from the system tables.
std::map<std::string, std::string> ColunasNoBanco(TConexao &con, const std::string &tabela) {
    auto r = con.Query("select trim(rf.rdb$field_name), f.rdb$field_type, f.rdb$field_scale, f.rdb$field_precision, "
                       "f.rdb$character_length, f.rdb$field_sub_type from rdb$relation_fields rf join rdb$fields f on "
                       "f.rdb$field_name = "
                       "rf.rdb$field_source where rf.rdb$relation_name = ?",
                       {Variant(tabela)});
    std::map<std::string, std::string> colunas;
    for (const auto &row : r.rows) {
        const int tipo = row[1].AsInteger(), escala = row[2].AsInteger(), precisao = row[3].AsInteger();
        std::string t;
        switch (tipo) {
        case 7:
            t = escala ? "NUMERIC(4," + std::to_string(-escala) + ")" : "SMALLINT";
            break;
        case 8:
            t = escala ? "NUMERIC(9," + std::to_string(-escala) + ")" : "INTEGER";
            break;
        case 16:
            t = escala ? "NUMERIC(" + std::to_string(precisao) + "," + std::to_string(-escala) + ")" : "BIGINT";
            break;
        case 27:
            t = "DOUBLE PRECISION";
            break;
        case 12:
            t = "DATE";
            break;
        case 35:
            t = "TIMESTAMP";
            break;
        case 14: // a CHAR(n) holds what a VARCHAR(n) does for the class
        case 37:
            t = "VARCHAR(" + std::to_string(row[4].AsInteger()) + ")";
            break;
        case 261:
            t = row[5].AsInteger() == 1 ? "BLOB SUB_TYPE TEXT" : "BLOB";
            break;
        default:
            t = "type " + std::to_string(tipo);
        }
        colunas[row[0].AsString()] = t;
    }
    return colunas;
}

TEST_F(DatabaseTest, EveryRegisteredTableClassMatchesTheSchema) {
    const auto classes = tabela::ClassesTabela();
    // Classes of each layer are there (linked whole, so a class nobody calls is registered too).
    for (const char *nome : {"TRH_COLCONMGR", "TSalMinMGR", "TContrSindFaixasMGR", "TCalcVEspMGR"})
        EXPECT_NE(tabela::ClasseTabela(nome), nullptr) << nome;
    int colunas_vistas = 0;
    for (const auto *c : classes) {
        SCOPED_TRACE(c->Classe + " on " + c->Tabela);
        const auto no_banco = ColunasNoBanco(db.Con(), c->Tabela);
        ASSERT_FALSE(no_banco.empty()) << "no such table or view";
        for (size_t i = 0; i < c->NColunas; ++i) {
            const tabela::TColuna &col = c->Colunas[i];
            auto it = no_banco.find(col.Campo);
            if (it == no_banco.end()) {
                ADD_FAILURE() << col.Campo << " is not a column of the table";
                continue;
            }
            EXPECT_EQ(TipoDeclarado(col), it->second) << col.Campo;
            ++colunas_vistas;
        }
    }
    EXPECT_GT(colunas_vistas, 50);
}

TEST_F(DatabaseTest, HostsCreateTableClassesByName) {
    TComponent owner;
    TDAOFactory *m = tabela::CriaTabela("tsalminmgr", &owner);
    EXPECT_EQ(m->ClassName(), "TSalMinMGR");
    EXPECT_EQ(m->TableName(), "QRHF_TABELAS_TSALMIN");
    EXPECT_EQ(m->DataSetName(), "tbSalMin");
    EXPECT_EQ(m->DataModule(), "dmFolhaConsulta");
    EXPECT_EQ(m->Owner(), &owner);
    EXPECT_THROW(tabela::CriaTabela("TNaoExisteMGR", &owner), EDadosInvalidos);
}

} // namespace
} // namespace folha::test
