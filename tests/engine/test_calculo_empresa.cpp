// The calculation's routines about the employer: the INSS rate under the payroll-tax relief, the
// re-burden percentages, the company of an entry, the cost centre for online accounting, the
// automatic write-off and whether a result needs accounting.
#include "CalculoTeste.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace {

//! Restores the host's customisation code.
struct PersonalizacaoGuard {
    explicit PersonalizacaoGuard(int codigo) : anterior(WP_PERSONALIZACAO_CODIGO) { WP_PERSONALIZACAO_CODIGO = codigo; }
    ~PersonalizacaoGuard() { WP_PERSONALIZACAO_CODIGO = anterior; }
    int anterior;
};

using test::Brl;

struct Pbm {
    Currency taxa, pbm, reoneracao, sem_desoneracao;
};

Pbm CalcPbm(TCalculo &c, bool calc13, bool prov_fer, bool ate_anterior = false) {
    Pbm r;
    r.taxa =
        c.CalcPercInssPBM(1, Brl("20"), calc13, ate_anterior, prov_fer, false, r.pbm, r.reoneracao, r.sem_desoneracao);
    return r;
}

class CalculoEmpresaTest : public CalculoTest {
protected:
    void ComBasesPBM(TCalculo &c) {
        // The kinds that use the relief bases select them; here they are given directly.
        c.FDAOPBM->CommandText("select 1 as BDCODEMP, cast(200000 as numeric(18,4)) as bdbase, "
                               "cast(800000 as numeric(18,4)) as bdbasefat from RDB$DATABASE");
    }
    void Executa(const std::string &sql) { db.Con().ExecuteImmediate(sql); }
};

TEST_F(CalculoEmpresaTest, ACompanyWithoutTheRevenueContributionKeepsItsRegisteredRate) {
    auto &c = Seleciona("BDCODCOL = 1");
    ComBasesPBM(c);
    auto r = CalcPbm(c, false, false);
    EXPECT_EQ(r.taxa, Brl("20"));
    EXPECT_EQ(r.pbm, Currency());
    EXPECT_EQ(r.sem_desoneracao, Brl("20"));
}

TEST_F(CalculoEmpresaTest, ReliefBasesReduceTheRateByTheRelievedShare) {
    Executa("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202001, 1)");
    Executa("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO, BDPERCDESONERACAO13) values (202501, 25, 50)");
    auto &c = Seleciona("BDCODCOL = 1");
    ComBasesPBM(c); // revenue 800,000 of which 200,000 relieved: share 0.25

    auto r = CalcPbm(c, false, false);
    EXPECT_EQ(r.taxa, Brl("15")); // 20 × (1 − 0.25)
    EXPECT_EQ(r.pbm, Brl("25"));
    EXPECT_EQ(r.reoneracao, Currency());

    r = CalcPbm(c, true, false); // the 13th salary's own relief percentage
    EXPECT_EQ(r.taxa, Brl("10"));
    EXPECT_EQ(r.pbm, Brl("50"));

    r = CalcPbm(c, false, true);   // provisions add the re-burden of the relieved share
    EXPECT_EQ(r.taxa, Brl("21.25")); // 20 × 0.75 + 0.25 × 25
    EXPECT_EQ(r.reoneracao, Brl("25"));

    Executa("update QRH_BASE_TREONERACAO set BDPERCDESONERACAO13 = 0");
    auto &c2 = Seleciona("BDCODCOL = 1");
    ComBasesPBM(c2);
    r = CalcPbm(c2, true, false);
    EXPECT_EQ(r.taxa, Brl("20"));
    EXPECT_EQ(r.pbm, Currency());
}

// The relieved share is the exact fraction base / revenue, and the rate is formed from it with one
// rounding: 20 x (1 - 2,598,224.02 / 10,393,000.01) is 15.0000499999999993..., 15.0000 (through a
// real it was 15.00005, 15.0001).
TEST_F(CalculoEmpresaTest, TheRateUnderReliefIsFormedExactly) {
    Executa("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202001, 1)");
    Executa("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO, BDPERCDESONERACAO13) values (202501, 25, 50)");
    auto &c = Seleciona("BDCODCOL = 1");
    c.FDAOPBM->CommandText("select 1 as BDCODEMP, cast(2598224.02 as numeric(18,4)) as bdbase, "
                           "cast(10393000.01 as numeric(18,4)) as bdbasefat from RDB$DATABASE");
    auto r = CalcPbm(c, false, false);
    EXPECT_EQ(r.taxa, Brl("15.0000"));
    EXPECT_EQ(r.pbm, Brl("24.9998")); // 24.99975000000024...
    r = CalcPbm(c, false, true);      // 20 x (1 - W) + W x 25 = 21.2499875...
    EXPECT_EQ(r.taxa, Brl("21.2500"));
    c.FDAOPBM->CommandText("select 1 as BDCODEMP, cast(1 as numeric(18,4)) as bdbase, "
                           "cast(3 as numeric(18,4)) as bdbasefat from RDB$DATABASE");
    r = CalcPbm(c, false, false); // 20 x 2/3
    EXPECT_EQ(r.taxa, Brl("13.3333"));
    EXPECT_EQ(r.pbm, Brl("33.3333"));
    c.FDAOPBM->CommandText("select 1 as BDCODEMP, cast(1 as numeric(18,4)) as bdbase, "
                           "cast(0 as numeric(18,4)) as bdbasefat from RDB$DATABASE");
    r = CalcPbm(c, false, false); // no revenue: no relieved share
    EXPECT_EQ(r.taxa, Brl("20"));
    EXPECT_EQ(r.pbm, Currency());
}

TEST_F(CalculoEmpresaTest, WithoutReliefBasesTheWholePayrollIsRelieved) {
    Executa("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202001, 1)");
    auto &c = Seleciona("BDCODCOL = 1");
    auto r = CalcPbm(c, false, false);
    EXPECT_EQ(r.taxa, Currency());
    EXPECT_EQ(r.pbm, Brl("100"));

    r = CalcPbm(c, false, true); // no re-burden row: -1 is passed on
    EXPECT_EQ(r.taxa, Currency());
    EXPECT_EQ(r.reoneracao, Brl("-1"));

    Executa("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO, BDPERCDESONERACAO13) values (202501, 25, 40)");
    auto &c2 = Seleciona("BDCODCOL = 1");
    r = CalcPbm(c2, false, true);
    EXPECT_EQ(r.taxa, Brl("25"));
    r = CalcPbm(c2, true, false);
    EXPECT_EQ(r.taxa, Brl("12")); // 20 × (1 − 0.40)
    EXPECT_EQ(r.pbm, Brl("40"));
}

TEST_F(CalculoEmpresaTest, TheReliefShareUpToThePreviousMonthDiscountsThatMonthsBases) {
    Executa("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202001, 1)");
    Executa("insert into QRH_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT) values (1, 202412, 300000)");
    Executa("insert into QRH_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDBASE) values (1, 202412, 1, 100000)");
    auto &c = Seleciona("BDCODCOL = 1");
    ComBasesPBM(c);
    auto r = CalcPbm(c, false, false, true);
    EXPECT_EQ(r.pbm, Brl("20"));  // (200,000 − 100,000) / (800,000 − 300,000)
    EXPECT_EQ(r.taxa, Brl("16")); // 20 × 0.8
}

TEST_F(CalculoEmpresaTest, TheReBurdenAppliesFrom2025OrFromApril2024ForItsCustomisations) {
    Executa("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO, BDPERCDESONERACAO13) values (202401, 80, 20)");
    struct Caso {
        int codigo, ref;
        const char *reoneracao, *desoneracao13;
    };
    const Caso casos[] = {{85000, 202404, "80", "20"},
                          {85000, 202403, "-1", "-1"},
                          {10000, 202404, "-1", "-1"},
                          {10000, 202501, "80", "20"},
                          {90000, 202412, "-1", "-1"}};
    auto &c = Seleciona("BDCODCOL = 1");
    for (const auto &caso : casos) {
        PersonalizacaoGuard guarda(caso.codigo);
        EXPECT_EQ(c.GetPercentualReoneracao(caso.ref), Brl(caso.reoneracao)) << caso.codigo << " " << caso.ref;
        EXPECT_EQ(c.GetPercentualDesoneracao13(caso.ref), Brl(caso.desoneracao13)) << caso.codigo << " " << caso.ref;
    }
    Executa("delete from QRH_BASE_TREONERACAO");
    auto &c2 = Seleciona("BDCODCOL = 1");
    EXPECT_EQ(c2.GetPercentualReoneracao(202501), Brl("-1")); // no row
}

TEST_F(CalculoEmpresaTest, EntriesGoToTheParticipationAccountCompanyOfTheTaker) {
    // Cost centre 6 is synthetic; its parent account "1.02" is cost centre 3, whose taker is an SCP.
    Executa("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) "
            "values (1, 6, '1.02.001', 'Administração - apoio', 0)");
    Executa("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) "
            "values (1, 3, '11.222.333/0001-81', 'Tomador SCP')");
    Executa("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL, BDDATAFINAL) "
            "values (1, 5, '11.222.333/0001-81', '2024-01-01', null)");
    auto &c = Seleciona("BDCODCOL = 1");
    EXPECT_EQ(c.GetCodEmpSuc(1, 202501, 6, 0), 1); // the company does not post by SCP

    // A selection reads the company's settings once: each change is seen by the next selection.
    Executa("update TEMPRESAS_REF set BDCONTABILIZASCP = 'TRUE'");
    auto &c2 = Seleciona("BDCODCOL = 1");
    struct Caso {
        int centro, plano, ref, esperado;
    };
    const Caso casos[] = {
        {6, 0, 202501, 5}, // plan of the company, climbs to the parent
        {3, 1, 202501, 5}, // the analytic centre itself
        {6, 1, 202312, 1}, // before the SCP's validity
        {2, 0, 202501, 1}, // a taker without SCP
        {1, 0, 202501, 1}, // a synthetic root: the climb ends without a centre
    };
    for (const auto &caso : casos)
        EXPECT_EQ(c2.GetCodEmpSuc(1, caso.ref, caso.centro, caso.plano), caso.esperado) << caso.centro;

    Executa("update TEMPRESAS_SCP set BDDATAFINAL = '2024-12-31'");
    EXPECT_EQ(Seleciona("BDCODCOL = 1").GetCodEmpSuc(1, 202501, 6, 0), 1); // validity ended before the reference
}

TEST_F(CalculoEmpresaTest, CostCentreOfTheEmployeeOnADate) {
    auto &c = Seleciona("");
    c.CarregaCCData("bdcodemp = 1", "bdcodcol in (1, 2)", TDateTime::EncodeDate(2025, 1, 31));
    ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(1)}));
    EXPECT_EQ(c.GetCodPlanoCCOnline(), 1);
    EXPECT_EQ(c.GetCodCCOnline(), 3);
    EXPECT_EQ(c.GetClassificacaoCC(), "1.02");
    EXPECT_EQ(c.GetOrdemCCData().AsInteger(), 1);
    ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(3)})); // outside the condition
    EXPECT_EQ(c.GetCodCCOnline(), 0);
    EXPECT_EQ(c.GetClassificacaoCC(), "");
    EXPECT_TRUE(c.GetOrdemCCData().IsNull());
    auto baixa = c.GetArrayListaBaixa();
    ASSERT_EQ(baixa.size(), 1u);
    EXPECT_EQ(baixa[0].CodPlanoOnline, 0);
}

TEST_F(CalculoEmpresaTest, AutomaticWriteOffReadsTheKindsColumn) {
    Executa("insert into TBAIXACALCAUTO (BDCODEMP, BDCODPLANOONLINE, BDCHAVEFN, BDCHAVERESC) values (1, 1, 7, 9)");
    auto &c = Seleciona("BDCODCOL = 1");
    EXPECT_EQ(c.BaixaAutomatica(1), 0); // the base names no column
    c.CampoBaixa = "BDCHAVEFN";
    EXPECT_EQ(c.BaixaAutomatica(1), 7);
    EXPECT_EQ(c.BaixaAutomatica(2), 0);
    c.CampoBaixa = "BDCHAVERESC";
    EXPECT_EQ(c.BaixaAutomatica(1), 9);
}

TEST_F(CalculoEmpresaTest, OnlyItemsOutsideTheInformativeClassesNeedAccounting) {
    Executa("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) "
            "values (90, 'Provisão informativa', 'Prov.', '8.010.0.0', 90)");
    Executa("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (90, 201901, 2)");
    Executa("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) "
            "values (91, 'Base informativa', 'Base', '5.080.0.1', 91)");
    Executa("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (91, 201901, 2)");
    auto &c = Seleciona("BDCODCOL = 1");
    auto monta = [&](std::vector<std::pair<int, Currency>> itens) {
        c.Itens = std::move(itens);
        c.MontaVerbas();
        return c.PrecisaContabilizar();
    };
    EXPECT_FALSE(monta({}));
    EXPECT_FALSE(monta({{90, Brl("100")}, {91, Brl("50")}}));
    EXPECT_FALSE(monta({{1, Currency()}, {90, Brl("100")}}));
    EXPECT_TRUE(monta({{1, Brl("1000")}, {90, Brl("100")}}));
}

} // namespace
} // namespace folha::test
