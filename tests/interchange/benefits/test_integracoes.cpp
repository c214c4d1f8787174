// The employees' integration flags on a copy of the demo database: the listing of a selection with each
// employee's flag, and the one statement that stores a flag, inserting or updating its row.
#include "interchange/benefits/uQRHF_EMP_TCOLCON_INTEGRACOESDBMGR.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace integracoes_teste {

using Mgr = TQRHF_EMP_TCOLCON_INTEGRACOESDBMGR;

TEST(Integracoes, ComandoQueGravaUmaMarca) {
    EXPECT_EQ(Mgr::GetInsertUpdateQMX("1", "25", "1"),
              "update or insert into QRHF_EMP_TCOLCON_INTEGRACOES(BDCODEMP, BDCODCOL, BDFINANCEIROQMX) values (1, 25, "
              "1) matching (BDCODEMP, BDCODCOL);");
}

class IntegracoesDemo : public DemoDatabaseTest {};

TEST_F(IntegracoesDemo, ListaComAMarcaGravada) {
    TComponent dono;
    Mgr *m = Mgr::CreateMgr(&dono, false);
    EXPECT_EQ(m->DataSetName(), "tbQRHF_EMP_TCOLCON_INTEGRACOES");
    EXPECT_EQ(m->DataModule(), "dmFolhaEmpresaConsulta");
    EXPECT_EQ(Mgr::CreateMgrFirst0(&dono, true)->DataModule(), "dmFolhaEmpresaCadastro");

    // Every employee of the company, none with a row yet: the flag is null.
    m->GetDadosComplementaresQMX("COLCON.BDCODEMP = 1", "");
    const int todos = m->RecordCount();
    EXPECT_EQ(todos, int(LinhasDe("select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1").size()));
    m->First();
    EXPECT_EQ(m->GetCODCOL(), 1);
    EXPECT_TRUE(m->FN("BDFINANCEIROQMX").IsNull());

    // Stored once (insert), then changed (update): one row, the last flag.
    TDAOFactory::Executa_Script(std::vector<std::string>{Mgr::GetInsertUpdateQMX("1", "2", "1")});
    TDAOFactory::Executa_Script(
        std::vector<std::string>{Mgr::GetInsertUpdateQMX("1", "2", "0"), Mgr::GetInsertUpdateQMX("1", "3", "1")});
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODCOL, BDFINANCEIROQMX from QRHF_EMP_TCOLCON_INTEGRACOES order by 2"),
              (std::vector<std::string>{"1|2|0", "1|3|1"}));
    m->GetDadosComplementaresQMX("COLCON.BDCODEMP = 1", "COLCON.BDCODCOL in (2, 3, 4)");
    std::vector<std::string> linhas;
    for (m->First(); !m->Eof(); m->Next())
        linhas.push_back(std::to_string(m->GetCODCOL()) + "|" + m->FN("BDNOMCOL").AsString() + "|" +
                         (m->FN("BDFINANCEIROQMX").IsNull() ? "null" : std::to_string(m->GetFinanceiroQMX())));
    EXPECT_EQ(linhas, (std::vector<std::string>{"2|Carlos Eduardo Souza|0", "3|Marcos Vinícius Lima|1",
                                                "4|Juliana Costa Almeida|null"}));
    // The table class writes its three columns into a row of its own.
    Mgr *novo = Mgr::CreateMgr_Memory(&dono, true);
    novo->PrepareGravacao();
    novo->Append();
    novo->SetCODEMP(1);
    novo->SetCODCOL(9);
    novo->SetFinanceiroQMX(1);
    novo->Post();
    EXPECT_EQ(novo->GetFinanceiroQMX(), 1);
    EXPECT_EQ(novo->GetCODEMP(), 1);
}

} // namespace integracoes_teste
} // namespace folha::test
