// The employees of a situation over a period, and the IR detail report that filters by them, by
// class, union and job function and by the companies and employees picked in the search edits.
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uEditColCon.h"
#include "platform/ombrel/uUtil_RH.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! January 2026 of the demo company, employees 1 to 5: 1 on leave since December with no end, 2
//! dismissed on 20/01, 3 transferred on 10/01, 4 admitted on 05/01, 5 dismissed in December.
class SituacoesTest : public DemoDatabaseTest {
protected:
    SituacoesTest() {
        Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (901, 'Demissão', 0)");
        Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (902, 'Transferência', 1)");
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
             "(1, 2, '2026-01-20', 202601, 901)");
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
             "(1, 3, '2026-01-10', 202601, 902)");
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
             "(1, 5, '2025-12-10', 202512, 901)");
        Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-05', BDREFADMCOL = 202601 where BDCODEMP = 1 and "
             "BDCODCOL = 4");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 1, 2, '2025-12-01')");
    }
    static std::vector<std::string> Colaboradores(TSituacaoFuncionario prSituacao) {
        const std::string filtro = GetFiltroMesColaboradores(prSituacao, 202601);
        return LinhasDe("select C.BDCODCOL from QRH_EMP_TCOLCON C" +
                        GetJoinFiltroMesColaboradores(prSituacao, 202601, "F", "C") +
                        " where C.BDCODEMP = 1 and C.BDCODCOL <= 5 order by C.BDCODCOL");
    }
};

TEST_F(SituacoesTest, EachSituationOfTheMonthTakesItsEmployees) {
    using S = TSituacaoFuncionario;
    const struct {
        S situacao;
        std::vector<std::string> colaboradores;
    } casos[] = {
        {S::tcSomenteAtivos, {"1", "2", "3", "4"}},
        {S::tcTodosFuncionarios, {"1", "2", "3", "4", "5"}},
        {S::tcSomenteDemitidos, {"2", "3", "5"}},
        {S::tcSomenteAdmMes, {"4"}},
        {S::tcSomenteDemMes, {"2", "3"}},
        {S::tcAtivosSemDemitidosMes, {"1", "4"}},
        {S::tcAtivosSemDemComTransf, {"1", "3", "4"}},
        {S::tcAtivosSemAfastMesInteiro, {"2", "3", "4"}},
        {S::tcAfastadosMesInteiro, {"1"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Colaboradores(c.situacao), c.colaboradores) << static_cast<int>(c.situacao);
    // A leave that ends within the month is not one of the whole month.
    Exec("update QRH_EMP_TSITCOL set BDDATAFIMSIT = '2026-01-30' where BDCODEMP = 1 and BDCODCOL = 1");
    EXPECT_EQ(Colaboradores(S::tcAfastadosMesInteiro), std::vector<std::string>{});
    // The stored ordinals are those the screens and the stored report filters use.
    EXPECT_EQ(static_cast<int>(S::tcTodosFuncionarios), 1);
    EXPECT_EQ(static_cast<int>(S::tcAfastadosMesInteiro), 8);
    EXPECT_EQ(GetFiltroMesColaboradores(S::tcSomenteDemitidos, 202602), " sp_somente_demitidos('02/28/2026')");
    EXPECT_EQ(GetFiltroMesColaboradores(static_cast<S>(9), 202602), "");
}

//! IR detail rows of the payment reference 202601 (calculation type 1) for employees 1, 2 and 4, one of
//! accumulated income for employee 1, and one of employee 4 paid with a complementary payroll of
//! agreement 3 (payment key 20260215).
class RelatorioIRTest : public SituacoesTest {
protected:
    RelatorioIRTest() {
        const struct {
            int col, acd, referencia, tipoIR;
            const char *irrf;
        } linhas[] = {{1, 0, 202601, 1, "120.50"},
                      {1, 0, 202601, 2, "80.00"},
                      {2, 0, 202601, 0, "45.10"},
                      {4, 0, 202601, 1, "12.00"},
                      {4, 3, 20260215, 1, "33.00"}};
        for (const auto &l : linhas)
            Exec("insert into QRHF_CALC_IR_DETALHAMENTO (BDCODEMP, BDCODCOL, BDTIPOCALC, BDREFINICIAL, BDREFFIM, "
                 "BDCODACD, BDREFERENCIA, BDORDEM, BDTIPOCALCIR, BDVALORIRRF) values (1, " +
                 std::to_string(l.col) + ", 1, 202512, 202601, " + std::to_string(l.acd) + ", " +
                 std::to_string(l.referencia) + ", 0, " + std::to_string(l.tipoIR) + ", " + l.irrf + ")");
        Exec("insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTEFACCONV, BDDTEFACCONVFIM) values (1, 3, "
             "'2025-01-01', '2025-12-31')");
        // Employee 1: class 7 in force at the first reference taxed, class 8 only later; a newer
        // version of the register renames her.
        Exec("insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 1, 202501, 7)");
        Exec("insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 1, 202602, 8)");
        Exec("insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 2, 202301, 5)");
        Exec("insert into QRH_EMP_TCOLCON_CAD (BDCODEMP, BDCODCOL, BDREFCOL, BDNOMCOL) values (1, 1, 202601, "
             "'Ana Paula Ferreira Lima')");
        empresas.SetSelecao({1});
    }
    std::vector<std::string> Relatorio(int prRef = 202601, const TEdit_ColCon *prColaboradores = nullptr) {
        ir->pFiltraDadosRelatorio(&empresas, prColaboradores, 1, prRef);
        return LinhasDe(*ir, {"BDCODCOL", "BDTIPOCALCIR", "BDVALORIRRF", "BDCODCLA", "BDCODSINTRAB"});
    }
    std::unique_ptr<TQRHF_CALC_IR_DETALHAMENTOMGR> ir{TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(nullptr)};
    TEdit_Codigo_Search_JOV empresas;
};

TEST_F(RelatorioIRTest, RowsOfThePaymentReferenceWithoutAccumulatedIncome) {
    EXPECT_EQ(Relatorio(), (std::vector<std::string>{"1|1|120.5|7|", "2|0|45.1||5", "4|1|12||"}));
    ir->First();
    EXPECT_EQ(LinhaDe(*ir, {"BDNOMCOL", "BDCPFCOL"}), "Ana Paula Ferreira Lima|100.007.919-89");
    ir->Last();
    EXPECT_EQ(LinhaDe(*ir, {"BDNOMCOL"}), "Juliana Costa Almeida");
    // The employees picked, and no company picked: every company.
    TEdit_ColCon colaboradores;
    colaboradores.SetSelecao({2, 4});
    EXPECT_EQ(Relatorio(202601, &colaboradores), (std::vector<std::string>{"2|0|45.1||5", "4|1|12||"}));
    empresas.SetSelecao({});
    EXPECT_EQ(Relatorio().size(), 3u);
    empresas.SetSelecao({2});
    EXPECT_EQ(Relatorio(), std::vector<std::string>{});
}

TEST_F(RelatorioIRTest, SituationClassUnionAndJobFunctionFilters) {
    using S = TSituacaoFuncionario;
    const struct {
        S situacao;
        const char *classe, *sindicato, *funcao;
        std::vector<std::string> colaboradores;
    } casos[] = {
        {S::tcTodosFuncionarios, "", "", "", {"1", "2", "4"}},
        {S::tcSomenteDemMes, "", "", "", {"2"}},
        {S::tcSomenteAdmMes, "", "", "", {"4"}},
        {S::tcAfastadosMesInteiro, "", "", "", {"1"}},
        {S::tcTodosFuncionarios, "BDCODCLA = 7", "", "", {"1"}},
        {S::tcTodosFuncionarios, "BDCODCLA = 8", "", "", {}},
        {S::tcTodosFuncionarios, "", "BDCODSINTRAB in (5, 6)", "", {"2"}},
        {S::tcTodosFuncionarios, "", "", "BDCODTFUC = 5", {"1", "4"}},
    };
    for (const auto &c : casos) {
        ir->pSetFiltros(c.situacao, "BDCODTPCC = 1", c.classe, c.sindicato, c.funcao);
        std::vector<std::string> colaboradores;
        for (const std::string &l : Relatorio())
            colaboradores.push_back(l.substr(0, l.find('|')));
        EXPECT_EQ(colaboradores, c.colaboradores)
            << static_cast<int>(c.situacao) << " " << c.classe << c.sindicato << c.funcao;
    }
    // A condition that is not one on its own column never reaches the statement.
    ir->pSetFiltros(S::tcTodosFuncionarios, "", "BDCODCLA = 1 or 1 = 1", "", "");
    EXPECT_THROW(Relatorio(), EDadosInvalidos);
}

TEST_F(RelatorioIRTest, TheSituationPeriodIsTheAgreementsEffectPeriod) {
    ir->pSetFiltros(TSituacaoFuncionario::tcSomenteAdmMes, "", "", "", "");
    // Agreement 3 took effect over 2025: employee 4, admitted in January 2026, was not admitted then.
    EXPECT_EQ(ir->fBuscaFiltros("IRD.BDCODEMP in (1)", "", 20260215),
              " sp_somente_admitidos_mes('01/01/2025','12/31/2025')");
    EXPECT_EQ(Relatorio(20260215), std::vector<std::string>{});
    ir->pSetFiltros(TSituacaoFuncionario::tcSomenteAtivos, "", "", "", "");
    EXPECT_EQ(Relatorio(20260215), std::vector<std::string>{});
    ir->pSetFiltros(TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", "");
    EXPECT_EQ(Relatorio(20260215), std::vector<std::string>{"4|1|33||"});
    EXPECT_EQ(ir->fBuscaFiltros("", "", 202601), "");
    // Without an agreement the month of the payment reference is the period.
    ir->pSetFiltros(TSituacaoFuncionario::tcSomenteAtivos, "", "", "", "");
    EXPECT_EQ(ir->fBuscaFiltros("", "BDCODCOL = 2", 202601), " sp_somente_ativos('01/01/2026','01/31/2026')");
}

} // namespace
} // namespace folha::test
