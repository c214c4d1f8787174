// The worker-credit margin: 35 % of what is left of the pay after INSS, IR, alimony and compulsory
// discounts, with its explanation lines; and whether a worker-credit instalment falls in the month.
// Employee 1 of the demo earns 4,061.75 a month in January 2026.
#include "functions/FuncoesTeste.h"

#include "engine/uCalculoContextoDB.h"

#include <string>
#include <utility>
#include <vector>

namespace folha::test {
namespace {

struct CasoMargem {
    const char *Base, *INSS, *IR, *Pensao, *Compulsorio;
    const char *Margem;
    const char *Texto;
};

TEST(MargemCreditoTrabalhador, TableOfCases) {
    const CasoMargem casos[] = {
        // 3,000 - 250 - 100 - 0 - 50 = 2,600; x 35 % = 910.
        {"3000", "250", "100", "0", "-50", "910",
         "[Base INSS - Valor INSS - Valor IR - Valor Pensões - Desconto Compulsório = Base de Cálculo * 35%]\r"
         "[3.000,00 - 250,00 - 100,00 - 0,00 - 50,00 = 2.600,00]\r"
         "[2.600,00 * 35% = 910,00]"},
        // A positive compulsory amount is added: 2,000 - 160 - 0 - 300 + 20 = 1,560; x 35 % = 546.
        {"2000", "160", "0", "300", "20", "546",
         "[Base INSS - Valor INSS - Valor IR - Valor Pensões + Desconto Compulsório = Base de Cálculo * 35%]\r"
         "[2.000,00 - 160,00 - 0,00 - 300,00 + 20,00 = 1.560,00]\r"
         "[1.560,00 * 35% = 546,00]"},
        // Deductions above the base: 1,000 - 800 - 300 = -100, the margin is 0.
        {"1000", "800", "300", "0", "0", "0",
         "[Base INSS - Valor INSS - Valor IR - Valor Pensões - Desconto Compulsório = Base de Cálculo * 35%]\r"
         "[1.000,00 - 800,00 - 300,00 - 0,00 - 0,00 = -100,00]\r"
         "[Resultado alterado para 0 (zero)]"},
        // Rounded to the cent: 1,000.03 x 35 % = 350.0105.
        {"1000.03", "0", "0", "0", "0", "350.01",
         "[Base INSS - Valor INSS - Valor IR - Valor Pensões - Desconto Compulsório = Base de Cálculo * 35%]\r"
         "[1.000,03 - 0,00 - 0,00 - 0,00 - 0,00 = 1.000,03]\r"
         "[1.000,03 * 35% = 350,01]"},
    };
    for (const auto &c : casos) {
        std::string texto;
        const Currency margem = TIntCalc::MargemCreditoTrabalhador(
            {Brl(c.Base), Brl(c.INSS), Brl(c.IR), Brl(c.Pensao), Brl(c.Compulsorio)}, texto);
        EXPECT_EQ(margem, Brl(c.Margem)) << c.Base;
        EXPECT_EQ(texto, c.Texto) << c.Base;
    }
}

TEST(MargemCreditoTrabalhador, OfTheSalaryAdvance) {
    std::string texto;
    // 1,500 - 0 - 150 = 1,350; x 35 % = 472.50.
    EXPECT_EQ(TIntCalc::MargemCreditoTrabalhadorAdSal({Brl("1500"), {}, {}, Brl("150"), {}}, texto), Brl("472.50"));
    EXPECT_EQ(texto, "[Valor do Adiantamento - Valor IR - Valor Pensões = Base de Cálculo * 35%]\r"
                     "[1.500,00 - 0,00 - 150,00 = 1.350,00]\r"
                     "[1.350,00 * 35% = 472,50]");
    EXPECT_EQ(TIntCalc::MargemCreditoTrabalhadorAdSal({Brl("100"), {}, Brl("60"), Brl("50"), {}}, texto), Currency());
    EXPECT_EQ(texto.substr(texto.rfind('[')), "[Resultado alterado para 0 (zero)]");
}

class CreditoTest : public FuncoesTest {
protected:
    //! The employee's items: the salary (INSS incidence), the transport voucher at 20 % (a compulsory
    //! discount without INSS, capped at 320.00) and a system item of class 9 with INSS incidence.
    void Monta(TTipoCalculoRH prTipo) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) "
             "values (901, 'Sistema com INSS', 'Sistema', '9.001.0.5', 99)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER) "
             "values (901, 201901, 0, 0, 1)");
        Prepara("BDCODCOL = 1", 202601, prTipo);
        Item(1);
        Item(14, "20")->wIgFormRef = true; // the typed 20 % stands
        TVerbaCalc *sistema = Item(901);
        sistema->wValor = Brl("1000");
        sistema->wValorCalculado = true;
        // The tax results of the month as the tax step would have published them.
        for (auto [nome, valor] : {std::pair{"valorinssn", "350"},
                                   {"valorinss13", "0"},
                                   {"valorinssfe", "0"},
                                   {"valinssferfol", "0"},
                                   {"valorirn", "120"},
                                   {"valorir13", "0"},
                                   {"valorirfe", "0"},
                                   {"valirferfol", "40"}})
            p->FListaForm.Add(p->FReferencia, nome, Variant(Brl(valor)));
    }
};

TEST_F(CreditoTest, TheMarginOfTheMonthFromTheItemsAndTaxes) {
    Monta(TTipoCalculoRH::tcalcFolhaNormal);
    std::string texto;
    // 4,061.75 - 350 - (120 + 40) - 0 - 320 = 3,231.75; x 35 % = 1,131.1125.
    EXPECT_EQ(p->GetValorPossivelCreditoTrabalhador(texto), Brl("1131.11"));
    EXPECT_EQ(texto,
              "[Base INSS - Valor INSS - Valor IR - Valor Pensões - Desconto Compulsório = Base de Cálculo * 35%]\r"
              "[4.061,75 - 350,00 - 160,00 - 0,00 - 320,00 = 3.231,75]\r"
              "[3.231,75 * 35% = 1.131,11]");
    EXPECT_TRUE(p->FVerbasCalc->GetVerba(14)->wValorCalculado); // evaluated on demand
    EXPECT_EQ(Avalia("valorestimadoeconsignado"), Brl("1131.11"));
}

TEST_F(CreditoTest, AVacationCalculationDoesNotDeductTheVacationIRPaidInThePayroll) {
    Monta(TTipoCalculoRH::tcalcFerias);
    // The salary as the month's payroll left it (a vacation calculation counts its own days).
    TVerbaCalc *salario = p->FVerbasCalc->GetVerba(1);
    salario->wValor = Brl("4061.75");
    salario->wValorCalculado = true;
    std::string texto;
    // 4,061.75 - 350 - 120 - 320 = 3,271.75; x 35 % = 1,145.1125.
    EXPECT_EQ(p->GetValorPossivelCreditoTrabalhador(texto), Brl("1145.11"));
}

TEST_F(CreditoTest, AWorkerCreditInstalmentOfTheMonth) {
    struct Caso {
        std::vector<std::string> Linhas; // instalments of employee 1: code, reference, worker credit
        bool Esperado;
    };
    const Caso casos[] = {
        {{"1, 202601, 'TRUE'"}, true},
        {{"1, 202602, 'TRUE'"}, false},  // the next month only
        {{"1, 202601, 'FALSE'"}, false}, // an ordinary instalment
        {{"1, 202512, 'FALSE'", "2, 202601, 'TRUE'"}, true},
    };
    Prepara("BDCODCOL = 1", 202601);
    for (const auto &c : casos) {
        Exec("delete from QRH_EMP_TPARCELAMENTOS");
        for (const std::string &linha : c.Linhas)
            Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODVER, BDCODPARC, BDREFPI, "
                 "BDECONSIGNADO) values (1, 1, 15, " +
                 linha + ")");
        p->FColCon->FDAOParc->CommandText("select * from QRH_EMP_TPARCELAMENTOS");
        EXPECT_EQ(p->GetCreditoTrabalhadorMes(), c.Esperado) << c.Linhas.back();
    }
}

TEST_F(CreditoTest, TheInstalmentOfTheMonthOfARunningLoan) {
    // Employee 8 of the demo repays 24 instalments of 450.00 from 01/2026 on item 40, whose value is the
    // instalment of the month.
    struct Caso {
        int Ref;
        bool Consignado;
        int Parcela;
        const char *Valor;
    };
    const Caso casos[] = {
        {202512, false, 0, "0"}, {202601, true, 1, "450"}, {202712, true, 24, "450"}, {202801, false, 0, "0"}};
    for (const Caso &c : casos) {
        Prepara("BDCODCOL = 8", c.Ref);
        TDAOFactory &parc = *p->FColCon->FDAOParc;
        parc.CommandText(TQRH_EMP_TPARCELAMENTOSMGR::GetSelectCalculo("BDCODEMP = 1", "BDCODCOL = 8", c.Ref));
        EXPECT_EQ(p->GetCreditoTrabalhadorMes(), c.Consignado) << c.Ref;
        parc.First();
        EXPECT_EQ(parc.Eof() ? 0 : parc.FN("BDPARCELAPI").AsInteger(), c.Parcela) << c.Ref;
        if (c.Ref < 202601) // the item exists from 01/2026 on
            continue;
        Item(40);
        EXPECT_EQ(Calcula(40), Brl(c.Valor)) << c.Ref;
    }
}

} // namespace
} // namespace folha::test
