// The 13th-salary complement of the demo company, calculated on the database: the 13th salary of 2025
// recalculated with the salary in force in December less the stored 13th salary (its value, INSS and
// IRRF), alone and nested in the December normal payroll.
//
// INSS of the 13th salary with the table of 12/2025, slice by slice (7.5 % up to 1,518.00, 9 % up to
// 2,793.88, 12 % up to 4,190.83, 14 % up to 8,157.41), rounded once: 3,850.00 gives 355.41, 4,000.00
// gives 373.41, 4,620.00 gives 456.40.
#include "JaneiroDemoTeste.h"
#include "engine/uIntCalc.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace folha::test {
namespace {

class Complemento13CalculoTest : public DemoDatabaseTest {
protected:
    // The company includes the complement's two items for the whole of 2025.
    Complemento13CalculoTest() {
        for (int codigo : {330, 331})
            Exec("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
                 "BDMESFIMVSEMP) values (1, " +
                 std::to_string(codigo) + ", 2025, 1, 2025, 12)");
    }
    ~Complemento13CalculoTest() override {
        if (calc)
            calc->FreeCalc();
    }

    //! A stored 13th salary of the employee (reference 12/2025 unless said) with its value item.
    static void Grava13(int col, Currency valor, Currency inss, Currency ir, int ref = 202512) {
        Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13, BDVAL13, BDBASEINSS13, BDVALORINSS13, "
             "BDBASEIR13, BDVALORIR13, BDBASEFGTS13, BDFGTS13, BDLIQUIDO) values (1, " +
             std::to_string(col) + ", " + std::to_string(ref) + ", 2025, " + valor.ToString(2) + ", " +
             valor.ToString(2) + ", " + inss.ToString(2) + ", " + (valor - inss).ToString(2) + ", " + ir.ToString(2) +
             ", " + valor.ToString(2) + ", " + (valor * int64_t(8) / int64_t(100)).ToString(2) + ", " +
             (valor - inss - ir).ToString(2) + ")");
        Exec("insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDVALV13) values (1, " +
             std::to_string(col) + ", " + std::to_string(ref) + ", 1, " + valor.ToString(2) + ")");
    }
    //! A raise of the employee in force from 1 December 2025.
    static void AumentoEmDezembro(int col, const char *salario) {
        Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, "
             "BDCODMAS) values (1, " +
             std::to_string(col) + ", '2025-11-20', '2025-12-01', " + salario + ", 2)");
    }

    //! Calculates the complement of the reference for one employee (nothing is written until Grava).
    TCalculo_Complemento13Salario &Calcula(int col, int ref = 202512, bool recalcula = false) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_Complemento13Salario>(&owner));
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        calc->Select_Calc(&owner, ref, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(col), nullptr, filtro,
                          TDateTime(), TDateTime());
        EXPECT_FALSE(calc->Eof()) << col;
        ExecutaColaboradorCalculo(*calc);
        return *calc;
    }
    void Grava() { GravaLoteCalculo(*calc); }

    //! The calculated items as "code:value" in code order.
    std::string Itens() const {
        std::map<int, std::string> porCodigo;
        for (const auto &v : *calc->FVerbas)
            porCodigo[v->wVerba] = std::to_string(v->wVerba) + ":" + v->wValor.ToString(2);
        std::string r;
        for (const auto &[codigo, texto] : porCodigo)
            r += (r.empty() ? "" : " ") + texto;
        return r;
    }
    Currency Valor(int codigo) const {
        const TVerbaCalc *v = calc->FVerbas->GetVerba(codigo);
        return v ? v->wValor : Currency::FromUnits(-999999);
    }
    static int Conta(const std::string &sql) { return std::stoi(LinhasDe(sql).at(0)); }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Complemento13Salario> calc;
};

Currency Reais(double v) { return Currency::FromDouble(v); }

TEST_F(Complemento13CalculoTest, ARaiseAfterTheStored13thIsPaidAsTheDifferenceWithTheDifferenceOfItsINSS) {
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(120.00));
    AumentoEmDezembro(1, "4000.00");
    Calcula(1);
    // The 13th recalculated on 4,000.00 less the 3,850.00 paid; INSS on the whole, less the 355.41 withheld.
    EXPECT_EQ(Valor(330), Reais(4000.00)) << Itens();
    EXPECT_EQ(Valor(331), Reais(3850.00)) << Itens();
    EXPECT_EQ(Valor(332), Reais(18.00)) << Itens();
    // The income tax of the whole 13th is below what the stored one withheld: nothing more to withhold.
    EXPECT_EQ(Valor(333), Currency()) << Itens();
    Grava();
    EXPECT_EQ(LinhasDe("select BDREF13, BDREFC13, BDVALC13, BDBASEINSSC13, BDBINSS13C13, BDINSS13C13, BDBASEFGTSC13, "
                       "BDFGTSC13, BDPAGOFNC13 from QRHF_EMP_TC13SAL where BDCODCOL = 1"),
              (std::vector<std::string>{"202512|202512|4000|150|3850|355.41|150|12|FALSE"}))
        << TextosDaLista(lista);
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_TC13SAL where BDCODCOL = 1"), (std::vector<std::string>{"132"}));
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVC13 from QRHF_EMP_TVERBAC13 where BDCODCOL = 1 and BDCODVER in (330, "
                       "331, 332) order by BDCODVER"),
              (std::vector<std::string>{"330|4000", "331|3850", "332|18"}));
    // Its FGTS is posted with its link, and the write-off row names the 13th it completes.
    EXPECT_EQ(
        LinhasDe("select L.BDREF13, L.BDREFC13, T.BDVALOR from TOL_QRHF_EMP_TFGTS_C13 L join QSUC_EMPRESAS_TLAN T "
                 "on T.BDCHAVE = L.BDCHAVE where L.BDCODCOL = 1"),
        (std::vector<std::string>{"202512|202512|12"}));
    EXPECT_EQ(LinhasDe("select BDREFERENCIA, BDREFCOMP, BDTIPOCALC from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 1"),
              (std::vector<std::string>{"202512|202512|5"}));
}

TEST_F(Complemento13CalculoTest, TheStoredIncomeTaxIsTakenOffTheIncomeTaxOfTheWhole13th) {
    // Without a stored 13th the IRRF item carries the tax of the whole 13th; with one, that tax less
    // what the stored one withheld (a 13th above the 2026 reduction's ceiling, so that tax is due).
    AumentoEmDezembro(1, "9000.00");
    Calcula(1);
    const Currency irInteiro = Valor(333);
    ASSERT_GT(irInteiro, Reais(50.00)) << Itens();
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(40.00));
    Calcula(1);
    EXPECT_EQ(Valor(333), irInteiro - Reais(40.00)) << Itens();
}

TEST_F(Complemento13CalculoTest, AStoredINSSAboveTheRecalculatedOneLeavesTheINSSItemAtZero) {
    Grava13(1, Reais(3850.00), Reais(600.00), Reais(0));
    Calcula(1);
    EXPECT_EQ(Valor(332), Currency()) << Itens();
    EXPECT_EQ(Valor(330), Reais(3850.00)) << Itens();
}

TEST_F(Complemento13CalculoTest, AStored13thDatedAfterTheReferenceTakesNothingOff) {
    // The 13th stored in December is not yet paid for a complement calculated in November.
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(120.00), 202512);
    Calcula(1, 202511);
    EXPECT_EQ(Valor(332), Reais(355.41)) << Itens();
    EXPECT_EQ(calc->Ref13Salario(), 202512);
    EXPECT_EQ(calc->FBaseINSS13, Currency());
    EXPECT_EQ(calc->FValINSS13, Currency());
}

TEST_F(Complemento13CalculoTest, AnEmployeeWithoutAStored13thGetsTheWhole13thWithFullTaxesAndNoZeroPaidItem) {
    Calcula(2);
    EXPECT_EQ(calc->Ref13Salario(), 0);
    EXPECT_EQ(Valor(330), Reais(4620.00)) << Itens();
    EXPECT_EQ(Valor(332), Reais(456.40)) << Itens();
    // Paid on 07/01/2026, the complement is taxed with January 2026's table: the reduction of 2026
    // exempts a 13th salary of 4,620.00 (December 2025's table would withhold tax on it).
    EXPECT_EQ(Valor(333), Currency()) << Itens();
    // The 13th already paid is 0: its item of class 6.001.2 leaves the payslip.
    EXPECT_EQ(calc->FVerbas->GetVerba(331), nullptr) << Itens();
    Grava();
    EXPECT_EQ(LinhasDe("select BDREF13, BDVALC13, BDBINSS13C13 from QRHF_EMP_TC13SAL where BDCODCOL = 2"),
              (std::vector<std::string>{"0|4620|0"}));
}

TEST_F(Complemento13CalculoTest, AStoredComplementIsKeptUnlessTheRunRecalculates) {
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(0));
    AumentoEmDezembro(1, "4000.00");
    Calcula(1);
    Grava();
    ASSERT_EQ(Conta("select count(*) from QRHF_EMP_TC13SAL"), 1) << TextosDaLista(lista);
    Exec("update QRHF_EMP_TC13SAL set BDLIQUIDO = 1");
    Calcula(1);
    EXPECT_FALSE(calc->FExecutoCalculo);
    Grava();
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_TC13SAL"), (std::vector<std::string>{"1"}));
    Calcula(1, 202512, true);
    Grava();
    EXPECT_NE(LinhasDe("select BDLIQUIDO from QRHF_EMP_TC13SAL"), (std::vector<std::string>{"1"}));
}

TEST_F(Complemento13CalculoTest, ABatchHoldingOnlyTheDeletionOfTheEarlierComplementExecutesNothing) {
    // The 13th was paid in full: nothing to complement, and the company keeps no empty complement.
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(0));
    Exec(
        "insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREF13, BDREFC13, BDLIQUIDO) values (1, 1, 202512, 202512, "
        "77)");
    Calcula(1, 202512, true);
    EXPECT_EQ(calc->GetLiquido(), Currency()) << Itens();
    std::unique_ptr<TListaScript> script = calc->FDAOComp13SalGravacao->CommitComp13SalarioScript();
    EXPECT_EQ(script->Count(), 1);
    Calcula(1, 202512, true);
    Grava();
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_TC13SAL"), (std::vector<std::string>{"77"}));
}

TEST_F(Complemento13CalculoTest, ForAComplementaryPayrollTheDifferenceIsCalculatedAndNothingStored) {
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(0));
    AumentoEmDezembro(1, "4000.00");
    if (calc)
        calc->FreeCalc();
    calc.reset(TCalculo::Create<TCalculo_Complemento13Salario>(&owner));
    calc->SetInconsistencia(&lista);
    calc->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    calc->FDiferencaFC = true;
    calc->FRecalcula = true;
    ExecutaColaboradorCalculo(*calc);
    EXPECT_EQ(Valor(330), Reais(4000.00)) << Itens();
    EXPECT_EQ(calc->CommitCalculoScript()->Count(), 0);
    Grava();
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TC13SAL"), 0);
}

TEST_F(Complemento13CalculoTest, NestedAnItemWhoseMirrorThePayrollExcludesPaysWhatTheStored13thPaidOfIt) {
    // The 13th's salary item mirrors into the complement's item; the December payroll excludes the salary.
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(0));
    AumentoEmDezembro(1, "4000.00");
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (5, 1, 330)");
    calc.reset(TCalculo::Create<TCalculo_Complemento13Salario>(&owner));
    calc->SetInconsistencia(&lista);
    calc->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    TVerbasCalc naoDaFolha(nullptr, calc->FDAOVerbaEmp);
    naoDaFolha.AddVerba(1, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovnEmp, "");
    TDAOFactory especiaisDaFolha(nullptr, "", "tbEspeciaisFolha", "");
    especiaisDaFolha.AddFieldDef("BDCODVER", VarType::Integer);
    especiaisDaFolha.AddFieldDef("BDCODVERCVE", VarType::Integer);
    especiaisDaFolha.AddFieldDef("BDCLASSCIT", VarType::Text, 20);
    especiaisDaFolha.Append();
    especiaisDaFolha.FN("BDCODVER").SetValue(Variant(330));
    especiaisDaFolha.FN("BDCODVERCVE").SetValue(Variant(1));
    especiaisDaFolha.FN("BDCLASSCIT").SetValue(Variant(std::string("0.601.0.0")));
    especiaisDaFolha.Post();
    calc->VerificaVerbasNaoFolhaNormal(&naoDaFolha, &especiaisDaFolha);
    ExecutaColaboradorCalculo(*calc);
    const TVerbaCalc *v = calc->FVerbas->GetVerba(330);
    ASSERT_NE(v, nullptr) << Itens();
    EXPECT_TRUE(v->wIgFormVal);
    EXPECT_EQ(v->wValor, Reais(3850.00)) << Itens();
    // Not nested, the same item keeps its own formula.
    calc->FreeCalc();
    Calcula(1);
    EXPECT_EQ(Valor(330), Reais(4000.00)) << Itens();
}

TEST_F(Complemento13CalculoTest, TheAlimonyPaidWithThe13thAndItsAdvanceIsNotPaidAgain) {
    // Ricardo (admitted 04/08/2025) pays his daughter 20 % of the complement's net; his salary rose to
    // 7,200.00 after his 13th salary of five months on 6,000.00 was paid.
    Grava13(30, Reais(2500.00), Reais(200.00), Reais(0));
    AumentoEmDezembro(30, "7200.00");
    Exec("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, BDPERCDEPP, "
         "BDFORMVALDEPP, BDREFINIDEPP) values (1, 30, 1, 338, 5, 20, '(totpro - totdes) * rf(338) / 100', 202501)");
    Calcula(30);
    const Currency inteira = Valor(338);
    ASSERT_GT(inteira, Reais(15.00)) << Itens();
    // She was paid 10.00 with the 13th salary and 5.00 with its advance.
    Exec("insert into QRHF_EMP_T13PENSAO_DEP (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDCODDPN, BDVALPEND) values (1, "
         "30, 202512, 338, 1, 10)");
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13) values (1, 30, 202511, "
         "'FALSE', 2025)");
    Exec("insert into QRHF_EMP_TA13PENSAO_DEP (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDCODDPN, "
         "BDVALPEND) values (1, 30, 202511, 'FALSE', 338, 1, 5)");
    Calcula(30);
    EXPECT_EQ(Valor(338), inteira - Reais(15.00)) << Itens();
    // The detail line names her with what is left to pay.
    TDAOFactory &d = *calc->FDAODetalhe;
    ASSERT_EQ(d.RecordCount(), 1);
    d.First();
    EXPECT_EQ(LinhaDe(d, {"BDITEM", "BDORDEM", "BDCODVER", "BDTIPODET", "BDDETALHE", "BDREFFN"}),
              "1|1|338|6|Dependente: Helena Pinto|202512");
    EXPECT_EQ(Currency::FromDouble(d.FN("BDVALV").AsFloat()), inteira - Reais(15.00));
}

TEST_F(Complemento13CalculoTest, TheDecemberPayrollOfACompanyPayingTheComplementStoresAndPostsItInItsBatch) {
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(0));
    AumentoEmDezembro(1, "4000.00");
    Exec("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = 'TRUE' where BDCODEMP = 1");
    std::unique_ptr<TCalculo_FolhaNormal> folha(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
    folha->SetInconsistencia(&lista);
    folha->pGravaCalculo(true);
    folha->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(),
                       TDateTime());
    ExecutaCalculoGeral(*folha, 50);
    folha->FreeCalc();
    const std::vector<std::string> complemento =
        LinhasDe("select BDREFC13, BDVALC13, BDPAGOFNC13, BDLIQUIDO from QRHF_EMP_TC13SAL where BDCODCOL = 1");
    ASSERT_EQ(complemento.size(), 1u) << TextosDaLista(lista);
    EXPECT_EQ(complemento[0].substr(0, 17), "202512|4000|TRUE|") << complemento[0];
    const std::string liquido = complemento[0].substr(17);
    // The payroll pays the complement's net with its own item, and its FGTS entry went with the batch.
    EXPECT_EQ(LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202512 and BDCODVER "
                       "= 339"),
              (std::vector<std::string>{liquido}));
    EXPECT_EQ(LinhasDe("select T.BDVALOR from TOL_QRHF_EMP_TFGTS_C13 L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = "
                       "L.BDCHAVE where L.BDCODCOL = 1"),
              (std::vector<std::string>{"12"}));
    // Nested, the payroll's batch carries the complement: no write-off row of its own.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 5"), 0);
}

TEST_F(Complemento13CalculoTest, TheOverflowTheStored13thCarriedIsDiscountedByTheComplement) {
    Grava13(1, Reais(3850.00), Reais(355.41), Reais(200.00));
    Exec("update QRHF_EMP_T13SAL set BDESTPROV13 = 50 where BDCODCOL = 1");
    AumentoEmDezembro(1, "4000.00");
    Calcula(1);
    EXPECT_EQ(Valor(337), Reais(50.00)) << Itens();
    EXPECT_EQ(calc->GetLiquido(), Reais(4000.00 - 3850.00 - 18.00 - 50.00)) << Itens();
    // A larger overflow leaves the complement negative: the company keeps no negative complement, and
    // the overflow item pays the difference up to 0.
    Exec("update QRHF_EMP_T13SAL set BDESTPROV13 = 200 where BDCODCOL = 1");
    Calcula(1);
    EXPECT_EQ(Valor(336), Reais(68.00)) << Itens();
    EXPECT_EQ(calc->GetLiquido(), Currency()) << Itens();
}

TEST_F(Complemento13CalculoTest, ThePaymentDateFollowsTheCompanyRuleOrTheTermination) {
    // The fifth working day of January 2026, Saturdays counted and New Year's Day not: Wednesday the 7th.
    Calcula(2);
    EXPECT_EQ(calc->GetDataPagamento().YYYYMMDD(), 20260107);
    EXPECT_EQ(calc->GetDataPrevisaoCalculo().YYYYMMDD(), 20260107);
    // Carlos leaves on 10/12/2025 and is paid on the 19th; a payment date before the month gives the
    // termination date.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, "
         "BDDATAPAGRESCISAO) values (1, 2, '2025-12-10', 202512, 1, '2025-12-19')");
    Calcula(2);
    EXPECT_EQ(calc->GetDataPagamento().YYYYMMDD(), 20251219);
    EXPECT_EQ(calc->GetDataPrevisaoCalculo().YYYYMMDD(), 20260107);
    Exec("update QRH_EMP_TRESCISAO set BDDATAPAGRESCISAO = '2025-11-28' where BDCODCOL = 2");
    Calcula(2);
    EXPECT_EQ(calc->GetDataPagamento().YYYYMMDD(), 20251210);
}

TEST_F(Complemento13CalculoTest, TheUpdateOfTheReductionProgrammeMonthsNamesTheEmployeesComplementsOfTheYear) {
    Calcula(2);
    const std::string sql = calc->GetUpdateProporcPBM();
    EXPECT_EQ(sql.rfind("update QRHF_EMP_TC13SAL set BDJAN = 'TRUE',BDFEV = ", 0), 0u) << sql;
    EXPECT_NE(sql.find(" where BDCODEMP = 1 AND BDCODCOL = 2 and substring(cast(BDREFC13 as varchar(6)) from 1 for 4 ) "
                       "= '2025'"),
              std::string::npos)
        << sql;
    Exec(sql);
}

// Item 330 is the complement's mirror of item 1: the complementary payroll must map it in turn.
TEST_F(Complemento13CalculoTest, AMirrorItemWithoutTheComplementaryPayrollsMirrorIsReported) {
    auto avisos = [this] {
        std::vector<std::string> r;
        for (const TInconsistencia &i : lista.Itens())
            if (i.Texto.find("é verba espelho") != std::string::npos)
                r.push_back(i.Texto.substr(0, i.Texto.find(" - ")) + "|" +
                            i.Texto.substr(i.Texto.find("tipo de cálculo ")));
        return r;
    };
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (5, 1, 330)");
    Calcula(2);
    EXPECT_EQ(Valor(330), Reais(4620.00)) << Itens();
    EXPECT_EQ(avisos(), (std::vector<std::string>{"A verba 330|tipo de cálculo 8 - Folha Complementar: o cálculo "
                                                  "desse tipo não a levará."}));
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (8, 330, 7)");
    lista.Clear();
    Calcula(2);
    EXPECT_TRUE(avisos().empty());
}

} // namespace
} // namespace folha::test
