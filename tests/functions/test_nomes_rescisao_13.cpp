// Names of the formula vocabulary read on the demo database: the Simples revenue of the company, the
// instalments of the item and at termination, the 13th salary paid in the year and the December
// complement, the injunctions on the indemnified notice, the stability days of the agreements, the
// vacation days of the calculation and the additionals of the termination's parts.
// Employee 1 works all of 2025 and January 2026; employee 28 is dismissed on 20/01/2026 with 30 days of
// indemnified notice (preparation notice kind 0).
#include "functions/FuncoesTeste.h"

#include "engine/uCalculoContextoDB.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class NomesTest : public FuncoesTest {
protected:
    //! A reader over rows written as a select (the readers a calculation kind gives).
    TDAOFactory *Leitor(const std::string &prSelect) {
        leitores.emplace_back(TSQLMGR::CreateMgr(nullptr));
        leitores.back()->CommandText(prSelect);
        return leitores.back().get();
    }
    bool Logico(const std::string &prFormula) {
        p->Run(p->FVerbaAtu, prFormula);
        return p->FVResult.AsBoolean();
    }
    std::vector<std::unique_ptr<TSQLMGR>> leitores;
};

TEST_F(NomesTest, TheSimplesRevenueOfTheCompanyInTheReference) {
    const std::pair<int, const char *> casos[] = {
        {202601, "100000.50"}, // two establishments of tax code 54; another tax code is not revenue
        {202512, "0"},         // no revenue declared
    };
    for (auto [referencia, valor] : casos) {
        Prepara("BDCODCOL = 1", referencia);
        EXPECT_EQ(Avalia("valfatursimples"), Brl(valor)) << referencia;
        EXPECT_EQ(Avalia("valfatursimples"), Brl(valor)) << referencia; // the cached figure
    }
}

TEST_F(NomesTest, RescmesFollowsTheTerminationOfTheMonth) {
    const std::pair<const char *, bool> casos[] = {{"BDCODCOL = 28", true}, {"BDCODCOL = 1", false}};
    for (auto [colaborador, esperado] : casos) {
        Prepara(colaborador, 202601);
        EXPECT_EQ(Logico("rescmes"), esperado) << colaborador;
        EXPECT_EQ(Avalia("iif(rescmes, 1, 0)"), Currency::FromUnits(esperado ? 1 : 0)) << colaborador;
    }
}

TEST_F(NomesTest, TheInstalmentsOfTheMonthForTheItemOrTheItemItMirrors) {
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 16, 15)");
    struct Caso {
        std::vector<std::string> Linhas; // instalments of employee 1: code, item, reference, value
        const char *Esperado;
    };
    const Caso casos[] = {
        {{"1, 15, 202601, 100", "2, 15, 202602, 100"}, "100"}, // this month's only
        {{"1, 16, 202601, 70"}, "70"},                         // item 15 mirrors item 16
        {{"1, 17, 202601, 70"}, "0"},                          // another item
        {{"1, 15, 202601, 100", "2, 16, 202601, 70.25"}, "170.25"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TPARCELAMENTOS");
        for (const std::string &linha : c.Linhas)
            Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDVALORPI) "
                 "values (1, 1, " +
                 linha + ")");
        Prepara("BDCODCOL = 1", 202601);
        p->FColCon->FDAOParc->CommandText("select * from QRH_EMP_TPARCELAMENTOS");
        p->FColCon->FDAOCalcVEsp->CommandText("select * from QRH_BASE_TCALCVESP");
        p->FVerbaAtu = Item(15);
        EXPECT_EQ(Avalia("valorparcela"), Brl(c.Esperado)) << c.Linhas.back();
    }
}

TEST_F(NomesTest, TheOpenInstalmentsAtTerminationLeaveThePayrollLoansOutOfTheDiscounts) {
    // An earning of 30, a discount of 100 and a payroll-loan discount of 50 of employee 28.
    Exec("delete from QRH_EMP_TPARCELAMENTOS");
    for (const char *linha :
         {"1, 41, 202602, 30, 0, 'FALSE'", "2, 42, 202603, 100, 1, 'FALSE'", "3, 40, 202602, 50, 1, 'TRUE'"})
        Exec(std::string("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, "
                         "BDVALORPI, BDPROVDESCPAR, BDECONSIGNADO) values (1, 28, ") +
             linha + ")");
    struct Caso {
        const char *Colaborador;
        std::vector<std::pair<const char *, const char *>> Perguntas; // name, value, in the order asked
    };
    const Caso casos[] = {
        {"BDCODCOL = 28", {{"valortotalparceladesc", "100"}, {"valortotalparcelaprov", "30"}}},
        // asked the other way round the discounts are the same
        {"BDCODCOL = 28", {{"valortotalparcelaprov", "30"}, {"valortotalparceladesc", "100"}}},
        {"BDCODCOL = 1", {{"valortotalparcelaprov", "0"}, {"valortotalparceladesc", "0"}}},
    };
    for (const Caso &c : casos) {
        Prepara(c.Colaborador, 202601);
        p->FColCon->FDAOParc->CommandText("select * from QRH_EMP_TPARCELAMENTOS");
        for (auto [nome, valor] : c.Perguntas)
            EXPECT_EQ(Avalia(nome), Brl(valor)) << c.Colaborador << " " << nome;
    }
    // Outside a termination month nothing is kept.
    int indice = 0;
    EXPECT_FALSE(p->FListaForm.FormulaCalculada(p->FReferencia, "valortotalparcelaprov", indice));
}

TEST_F(NomesTest, TheThirteenthSalaryPaidInTheYear) {
    Prepara("BDCODCOL = 1", 202512);
    // The 13th salary of November and December 2025, one of 2024 and one of another employee.
    p->FColCon->FDAO13Salario =
        Leitor("select 1 BDCODEMP, 1 BDCODCOL, 2025 BDANO13, 202511 BDREF13, 2000.00 BDVAL13, 1.25 BDARREPROV13, "
               "0.50 BDARREDESC13, 2000.00 BDBASEINSS13, 150.00 BDVALORINSS13, 12.00 BDVALORIR13, 0.00 BDSALMATEMP13 "
               "from RDB$DATABASE union all "
               "select 1, 1, 2025, 202512, 2100.00, 0, 0, 2100.00, 160.00, 20.00, 300.00 from RDB$DATABASE union all "
               "select 1, 1, 2024, 202412, 1900.00, 0, 0, 1900.00, 140.00, 0, 0 from RDB$DATABASE union all "
               "select 1, 2, 2025, 202512, 5000.00, 0, 0, 5000.00, 500.00, 0, 0 from RDB$DATABASE");
    // RAIS records: the 13th-salary base of each month of 2025 (10.00), and one of 2024.
    std::string rais = "select 1 BDCODEMP, 1 BDCODCOL, 202412 BDREF, 99.00 BDB13 from RDB$DATABASE";
    for (int mes = 1; mes <= 12; ++mes)
        rais += " union all select 1, 1, " + std::to_string(202500 + mes) + ", 10.00 from RDB$DATABASE";
    p->FColCon->FDAO13FichaRais = Leitor(rais);
    const std::pair<const char *, const char *> casos[] = {
        {"val13s", "4200"}, // 2,000 + 2,100 + 10.00 for each of January to October
        {"valarreprov13s", "1.25"}, {"valarredesc13s", "0.50"}, {"baseinss13spago", "4100"},
        {"valinss13spago", "310"},  {"valir13spago", "32"},     {"val13smatemp", "300"},
    };
    for (auto [nome, valor] : casos)
        EXPECT_EQ(Avalia(nome), Brl(valor)) << nome;
    // Answered from the cache: the records are not read again.
    p->FColCon->FDAO13Salario = p->FColCon->FDAO13FichaRais = nullptr;
    EXPECT_EQ(Avalia("valinss13spago"), Brl("310"));
}

TEST_F(NomesTest, TheThirteenthSalaryPaidIsZeroWithoutRecords) {
    Prepara("BDCODCOL = 1", 202512);
    EXPECT_EQ(Avalia("val13s + valinss13spago"), Currency());
}

TEST_F(NomesTest, TheDecemberPayrollPaysTheComplementOfTheThirteenthSalary) {
    struct Caso {
        int Referencia;
        const char *ParametroEmpresa;
        bool Esperado;
    };
    const Caso casos[] = {
        {202512, "TRUE", true},
        {202511, "TRUE", false}, // November
        {202512, "FALSE", false},
    };
    for (const Caso &c : casos) {
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = '") + c.ParametroEmpresa +
             "' where BDCODEMP = 1");
        Prepara("BDCODCOL = 1", c.Referencia);
        EXPECT_EQ(Logico("complemento13folha"), c.Esperado) << c.Referencia << " " << c.ParametroEmpresa;
        EXPECT_EQ(Avalia("valorcomplemento13folha"), Currency());
    }
    // Not for an employee who leaves in the month.
    Exec("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = 'TRUE' where BDCODEMP = 1");
    Prepara("BDCODCOL = 28", 202601);
    p->FMesCalc = 12;
    EXPECT_FALSE(Logico("complemento13folha"));
}

TEST_F(NomesTest, TheInjunctionsOnTheIndemnifiedNotice) {
    struct Caso {
        int Contrato;
        const char *Empresa;
        bool TipoIndenizado; //!< the preparation's notice is indemnified (else worked without indemnified days)
        bool Seg, Pat, Ambos, Seg13;
    };
    const Caso casos[] = {
        {1, "1", true, true, false, false, false}, // the contract follows the company
        {1, "2", true, false, true, false, false},      {1, "4", true, false, false, false, true},
        {1, "FALSE", true, false, false, false, false}, {2, "FALSE", true, true, false, false, false},
        {3, "1", true, false, true, false, false},      {4, "FALSE", true, false, false, true, false},
        {2, "1", false, false, false, false, false}, // the notice is not indemnified
    };
    for (const Caso &c : casos) {
        Exec("update QRH_EMP_TCOLCON set BDLIMINARAVPREVIOIND = " + std::to_string(c.Contrato) +
             " where BDCODEMP = 1 and BDCODCOL = 28");
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDLIMINARAVPREVEMP = '") + c.Empresa + "' where BDCODEMP = 1");
        Exec(std::string("update QRH_EMP_TRESCISAO_PREP set BDTIPOAVISOPREVIO = ") + (c.TipoIndenizado ? "0" : "1") +
             ", BDDIASAVISOIND = " + (c.TipoIndenizado ? "30" : "0") + " where BDCODEMP = 1 and BDCODCOL = 28");
        Prepara("BDCODCOL = 28", 202601);
        const std::string caso = std::to_string(c.Contrato) + "/" + c.Empresa;
        EXPECT_EQ(Logico("liminaravprevindseg"), c.Seg) << caso;
        EXPECT_EQ(Logico("liminaravprevindpat"), c.Pat) << caso;
        EXPECT_EQ(Logico("liminaravprevindambos"), c.Ambos) << caso;
        EXPECT_EQ(Logico("liminaravprevindseg13"), c.Seg13) << caso;
    }
}

TEST_F(NomesTest, TheStabilityDaysOfTheAgreementsByRateAndKind) {
    Prepara("BDCODCOL = 28", 202601);
    calc->DiasEstab[{50, false}] = 13;
    calc->DiasEstab[{75, true}] = 20;
    const std::pair<const char *, int> casos[] = {
        {"diasestabilidadeRedSusp(50)", 13},       {"diasestabilidadeRedSusp(50, false)", 13},
        {"diasestabilidadeRedSusp(75, true)", 20}, {"diasestabilidadeRedSusp(75)", 0},
        {"diasestabilidadeRedSusp(100)", 0},
    };
    for (auto [formula, dias] : casos)
        EXPECT_EQ(Avalia(formula), Currency::FromUnits(dias)) << formula;
}

TEST_F(NomesTest, TheTerminationPartsWithAnAdditional) {
    Exec("update QRH_EMP_TCOLCON set BDPERCADICINSALUB = 20, BDPERCADICPERICUL = 0 where BDCODEMP = 1 and "
         "BDCODCOL = 28");
    Prepara("BDCODCOL = 28", 202601);
    ASSERT_GT(Avalia("meses13"), Currency()); // January counts for the 13th salary
    const std::pair<const char *, bool> casos[] = {
        {"meses13rescadicins", true},
        {"meses13rescadicper", false}, // no danger percentage
        {"meses13rescadicnot", false}, // no night percentage
        // dismissed on 20/01/2026 with proportional vacation due, none vested nor double
        {"feriasproprescadicins", true},
        {"feriasvencrescadicins", false},
        {"feriasdobrescadicins", false},
    };
    for (auto [nome, esperado] : casos)
        EXPECT_EQ(Logico(nome), esperado) << nome;
}

TEST_F(NomesTest, TheVacationOfTheCalculation) {
    Prepara("BDCODCOL = 1", 202601);
    EXPECT_EQ(Avalia("diascalcferias"), Currency()); // outside a vacation calculation
    p->FDiasFerias = Brl("12.5");
    p->FDiasAbono = Brl("10");
    EXPECT_EQ(Avalia("diascalcferias + diascalcabono"), Brl("22.5"));
    EXPECT_EQ(Avalia("mediaferiasproporc2(1, 2) + avpreviointermitente"), Currency()); // no vacation periods given

    // The 13th-salary advance paid by the vacation: the current row of the vacation items decides.
    struct Caso {
        int Colaborador, Referencia;
        const char *Flag;
        bool Esperado;
    };
    const Caso casos[] = {
        {1, 202601, "TRUE", true},
        {1, 202601, "FALSE", false},
        {2, 202601, "TRUE", false}, // another employee's row
        {1, 202512, "TRUE", false}, // another reference
    };
    for (const Caso &c : casos) {
        p->FDAOVerbaRFeProprio =
            Leitor("select 1 BDCODEMP, " + std::to_string(c.Colaborador) + " BDCODCOL, " +
                   std::to_string(c.Referencia) + " BDREFFE, '" + c.Flag + "' BDCALCA13FE from RDB$DATABASE");
        EXPECT_EQ(Logico("adto13nasferias"), c.Esperado) << c.Colaborador << " " << c.Referencia << " " << c.Flag;
    }
    p->FDAOVerbaRFeProprio = nullptr;
}

} // namespace
} // namespace folha::test
