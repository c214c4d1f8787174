// The notice average of an intermittent worker ("avpreviointermitente"): the stored intermittent
// remuneration of the twelve months before, and this month's convocation when the union counts it.
#include "engine/CalculoTeste.h"
#include "engine/uFolhaIntDBMGR.h"
#include "platform/Exceptions.h"

namespace folha::test {
namespace {

class AvisoIntermitenteTest : public CalculoTest {
protected:
    // Employee 10 (intermittent, union 1, convocation code 10): item 4 (intermittent hours) stored for
    // each month of 2025 at 100 x the month; June also split to a service taker (item 4 60.00 less
    // item 13 10.00, a deduction marked as intermittent remuneration); item 1 is no intermittent
    // remuneration; December 2024 lies outside the window; convocation 10 itself is left out.
    // 2025: 7,800.00 + 50.00 = 7,850.00 over 12 months.
    AvisoIntermitenteTest() {
        // The convocations here are the test's own, not the demo's.
        for (const char *t : {"QRH_BASE_TPLA_TCONTRATO", "QRH_EMP_TINTERMITENTE_ACEI", "QRH_EMP_TINTERMITENTE"})
            Exec(std::string("delete from ") + t);
        Exec("update QRH_BASE_TVERBAS set BDREMINTERMVER = 'TRUE' where BDCODVER = 13");
        for (int mes = 1; mes <= 12; ++mes)
            Verba(202500 + mes, 1, 4, 100 * mes);
        Verba(202512, 1, 1, 999);
        Verba(202412, 1, 4, 5000);
        Verba(202511, 10, 4, 7000);
        for (auto [verba, valor] : {std::pair{4, 60}, std::pair{13, 10}})
            Exec("insert into QRHF_EMP_TVERBATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, BDCODVER, "
                 "BDVALVFT) values (1, 10, 202506, 1, 1, " +
                 std::to_string(verba) + ", " + std::to_string(valor) + ")");
    }

    static void Verba(int prRef, int prConvocacao, int prVerba, int prValor) {
        Exec("insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) values "
             "(1, 10, " +
             std::to_string(prRef) + ", " + std::to_string(prConvocacao) + ", " + std::to_string(prVerba) + ", " +
             std::to_string(prValor) + ")");
    }
};

TEST_F(AvisoIntermitenteTest, TheAverageOfTheLastTwelveMonthsWithOrWithoutTheMonthOfTheConvocation) {
    struct Caso {
        const char *como;
        int contaMes, regra; //!< the union's BDMESRESCMEDIASST and BDTIPOMESRESCMEDIASST
        bool convocado;      //!< a convocation of 10 days in January 2026
        bool calculado;      //!< this month's item 4 (1,300.00) already evaluated
        const char *media;
    } casos[] = {
        {"no convocation in the month", 1, 0, false, true, "654.17"}, // 7,850.00 / 12
        {"ten days, one day is enough", 1, 0, true, true, "754.17"},  // (1,300.00 + 7,750.00) / 12
        {"ten days, fifteen required", 1, 1, true, true, "654.17"},
        {"the month counts always", 1, 2, true, true, "754.17"},
        {"the union never counts the month", 0, 0, true, true, "654.17"},
        {"this month's item evaluated first", 1, 0, true, false, "754.17"},
    };
    for (const Caso &caso : casos) {
        Exec("update QRH_BASE_TSINDTRAB set BDMESRESCMEDIASST = " + std::to_string(caso.contaMes) +
             ", BDTIPOMESRESCMEDIASST = " + std::to_string(caso.regra) + " where BDCODSINTRAB = 1");
        Exec("delete from QRH_EMP_TINTERMITENTE where BDCODCOL = 10");
        if (caso.convocado)
            Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, "
                 "BDDATAFIMSERVTI) values (1, 10, 11, '2026-01-05', '2026-01-14')");
        auto &c = Seleciona("BDCODCOL = 10", 202601);
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(10)})) << caso.como;
        TIntCalc *p = c.GetIntCalc();
        p->Instruction_01_InicializaVariaveis();
        c.FVerbas->Clear();
        c.FVerbas->AddVerba(1, Currency(), Currency::FromUnits(500), Currency(), Currency(), Currency(),
                            TOrVerba::tovEmp, "");
        TVerbaCalc *horas =
            c.FVerbas->AddVerba(4, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "");
        horas->SetwFormVal("1300");
        if (caso.calculado)
            horas->wValor = Currency::FromUnits(1300), horas->wValorCalculado = true;
        p->Run(nullptr, "avpreviointermitente");
        EXPECT_EQ(p->FVResult.AsCurrency().ToString(2), caso.media) << caso.como;
        EXPECT_EQ(horas->wValor.ToString(2), "1300.00") << caso.como;
    }
}

TEST_F(AvisoIntermitenteTest, AWorkerWithoutStoredMonthsAveragesNothingAndTheFigureIsKeptForTheMonth) {
    auto &c = Seleciona("BDCODCOL = 17", 202601);
    ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(17)}));
    TIntCalc *p = c.GetIntCalc();
    p->Instruction_01_InicializaVariaveis();
    c.FVerbas->Clear();
    p->Run(nullptr, "avpreviointermitente");
    EXPECT_EQ(p->FVResult.AsCurrency().ToString(2), "0.00");
    // Asked again after a month was stored, the month's figure stays: it is computed once per employee.
    Exec("insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) values "
         "(1, 17, 202512, 1, 4, 1200)");
    p->Run(nullptr, "avpreviointermitente * 1");
    EXPECT_EQ(p->FVResult.AsCurrency().ToString(2), "0.00");
    p->IniciaVariaveis();
    p->Run(nullptr, "avpreviointermitente");
    EXPECT_EQ(p->FVResult.AsCurrency().ToString(2), "1200.00");
}

TEST_F(AvisoIntermitenteTest, TheReportListsTheItemsOfTheTwelveMonthsBeforeAndTheMonthsThatCount) {
    std::unique_ptr<TQRHF_EMP_TFOLHAINTMGR> m(TQRHF_EMP_TFOLHAINTMGR::CreateMgr(nullptr));
    const std::vector<std::string> colunas{"BDCODCOL",     "BDREFFN",  "BDCODVER",
                                           "BDTIPOCODVER", "BDVALVFN", "BDINTERMITENTE"};
    const auto t = TSituacaoFuncionario::tcTodosFuncionarios;
    // Per month and item, newest first: the taker's share of June summed with the employee's own, the
    // deduction kept apart with its kind; January 2026 itself, December 2024 and item 1 left out.
    m->Select_RelatorioAvisoPrevio("BDCODEMP = 1", "", 202601, t, "", "", "", "");
    auto linhas = LinhasDe(*m, colunas);
    ASSERT_EQ(linhas.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(linhas.begin(), linhas.begin() + 2),
              (std::vector<std::string>{"10|202512|4|0|1200|TRUE", "10|202511|4|0|8100|TRUE"}));
    EXPECT_EQ(std::vector<std::string>(linhas.begin() + 6, linhas.begin() + 8),
              (std::vector<std::string>{"10|202506|4|0|660|TRUE", "10|202506|13|1|10|TRUE"}));
    EXPECT_EQ(linhas.back(), "10|202501|4|0|100|TRUE");
    EXPECT_FALSE(m->FN("BDDESCVER").AsString().empty());
    // The filters: the situation of the month, the union, class and job function of the contract.
    struct Caso {
        const char *como;
        TSituacaoFuncionario situacao;
        const char *sindicato, *classe;
        size_t linhas;
    } casos[] = {
        {"active employees", TSituacaoFuncionario::tcSomenteAtivos, "", "", 13},
        {"dismissed ones", TSituacaoFuncionario::tcSomenteDemitidos, "", "", 0},
        {"his union", t, "BDCODSINTRAB = 1", "", 13},
        {"another union", t, "BDCODSINTRAB = 99", "", 0},
        {"another class", t, "", "BDCODCLA in (98, 99)", 0},
    };
    for (const Caso &caso : casos) {
        m->Select_RelatorioAvisoPrevio("BDCODEMP = 1", "BDCODCOL = 10", 202601, caso.situacao, "", caso.sindicato,
                                       caso.classe, "");
        EXPECT_EQ(LinhasDe(*m, colunas).size(), caso.linhas) << caso.como;
    }
    EXPECT_THROW(m->Select_RelatorioAvisoPrevio("BDCODEMP = 1 or 1 = 1) --", "", 202601, t, "", "", "", ""),
                 EDadosInvalidos);

    // The month: a convocation from 25 December to 5 January counts its whole 12 days.
    Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI) "
         "values (1, 10, 11, '2025-12-25', '2026-01-05')");
    for (auto [regra, esperado] :
         {std::pair{0, std::vector<std::string>{"10|12|TRUE"}}, std::pair{1, std::vector<std::string>{}},
          std::pair{2, std::vector<std::string>{"10|12|TRUE"}}}) {
        Exec("update QRH_BASE_TSINDTRAB set BDMESRESCMEDIASST = 1, BDTIPOMESRESCMEDIASST = " + std::to_string(regra) +
             " where BDCODSINTRAB = 1");
        m->Select_RelatorioAvisoPrevioMes("BDCODEMP = 1", "", 202601, t, "", "", "", "");
        EXPECT_EQ(LinhasDe(*m, {"BDCODCOL", "BDTOTDIAS", "BDINTERMITENTE"}), esperado) << "rule " << regra;
    }
    m->Select_RelatorioAvisoPrevioMes("BDCODEMP = 1", "BDCODCOL = 10", 202601, t, "", "", "", "BDCODTFUC = 999");
    EXPECT_TRUE(LinhasDe(*m, {"BDCODCOL"}).empty());
}

} // namespace
} // namespace folha::test
