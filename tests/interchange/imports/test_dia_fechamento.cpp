// The company's closing day of the month in one column: the days kept by the old columns of each reader
// carried into it by the schema's migration, and every reader following the one column.
#include "support/TestDatabase.h"

#include "platform/jovconn/BancoDeDados.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uEmpCalc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace folha::test {
namespace {

namespace fs = std::filesystem;

std::string Texto(const fs::path &prArquivo) {
    std::ifstream f(prArquivo);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(DiaFechamentoMes, OsDiasDasColunasAntigasPassamParaAUnica) {
    // A database as it stood before the one column: the schema files before the migration.
    const fs::path schema = PastaDoProjeto("db/schema"), pasta = TestDatabase::ScratchPath("schema_antes_fechamento");
    const std::string migracao = "999_2300_dia_fechamento_mes.sql";
    fs::create_directories(pasta);
    for (const auto &e : fs::directory_iterator(schema))
        if (e.path().extension() == ".sql" && e.path().filename().string() < migracao)
            fs::create_symlink(e.path(), pasta / e.path().filename());
    const std::string banco = TestDatabase::ScratchPath("antes_fechamento.fdb");
    CriarBancoDeDados(banco, {pasta.string()});
    std::unique_ptr<TConexao> con = AbrirBancoDeDados(banco);
    // Company: the flag column, the time clock's, the spreadsheets', the calculation screen's and
    // HomologNet's day, and the day the row must keep.
    struct Caso {
        const char *flag;
        int ponto, planilha, tela, homolognet, esperado;
    };
    const Caso casos[] = {
        {"20", 30, 0, 0, 30, 20},    // a day the web-HR formulas already read from the text
        {"FALSE", 30, 0, 0, 30, 30}, // the defaults: the month's end
        {"TRUE", 30, 25, 0, 30, 25}, // the flag gives no day: the spreadsheets' own day
        {"FALSE", 30, 0, 15, 30, 15}, {"FALSE", 30, 0, 0, 10, 10},
        {"FALSE", 20, 0, 0, 30, 20}, // the time clock's day beside the spreadsheets' 0 (the calendar month)
        {"FALSE", 0, 0, 0, 30, 0},   // not informed: the time clock goes on asking for it
        {"FALSE", 31, 0, 0, 30, 31},
    };
    int empresa = 0;
    for (const Caso &c : casos)
        con->Execute("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDFECHAMESEMP, BDDIAFECHAMESEMP, "
                     "BDDIAFECHAMENTO, FECHAMESEMP, BDDIAFECHAHEEMP) values (?, 202601, ?, ?, ?, ?, ?)",
                     {Variant(++empresa), Variant(std::string(c.flag)), Variant(c.ponto), Variant(c.planilha),
                      Variant(c.tela), Variant(c.homolognet)});
    con->ExecuteScript(Texto(schema / migracao), migracao);

    const TQueryResult r = con->Query("select BDCODEMP, BDFECHAMESEMP from VW_QRHF_BASE_TEMPCALC order by 1");
    ASSERT_EQ(r.rows.size(), std::size(casos));
    for (size_t i = 0; i < r.rows.size(); ++i)
        EXPECT_EQ(r.rows[i][1].AsInteger(), casos[i].esperado) << "empresa " << r.rows[i][0].AsInteger();
    // One column left, a whole number; a new company closes at the month's end.
    EXPECT_EQ(con->Query("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'QRHF_BASE_TEMPCALC' and "
                         "RDB$FIELD_NAME in ('BDDIAFECHAMESEMP', 'BDDIAFECHAMENTO', 'FECHAMESEMP', 'BDDIAFECHAHEEMP', "
                         "'BDDIAFECHAMES_UNICO')")
                  .rows[0][0]
                  .AsInteger(),
              0);
    con->Execute("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP) values (99, 202601)");
    EXPECT_EQ(con->Query("select BDFECHAMESEMP from QRHF_BASE_TEMPCALC where BDCODEMP = 99").rows[0][0].AsInteger(),
              30);
}

// The version of the parameters in force in the month gives the day: a company that moves its closing day
// from the 30th to the 20th in March closes February on the 30th.
TEST_F(DatabaseTest, SelectFechaMesEmpLeOsParametrosDoMes) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP) values (1, 202401)");
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDFECHAMESEMP) values (1, 202603, 20)");
    std::unique_ptr<TEmpCalc> e(TEmpCalc::CreateMgr(nullptr, false));
    for (const auto &[ref, dia] : std::vector<std::pair<int, int>>{{202602, 30}, {202603, 20}, {202612, 20}}) {
        e->Select_FechaMesEmp(1, ref);
        ASSERT_FALSE(e->Eof()) << ref;
        EXPECT_EQ(e->GetFechaMesEmp(), dia) << ref;
    }
    e->Select_FechaMesEmp(1, 202312);
    EXPECT_TRUE(e->Eof());
}

} // namespace
} // namespace folha::test
