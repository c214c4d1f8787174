// The notice average of an intermittent worker ("avpreviointermitente"): the stored intermittent
// remuneration of the twelve months before, and this month's convocation when the union counts it.
#include "engine/CalculoTeste.h"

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

} // namespace
} // namespace folha::test
