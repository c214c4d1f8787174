// The IRRF record and the income tax already computed in a month of payment, on a real database:
// record rows written by the tests stand for the calculations of other kinds.
#include "foundation/uFichaIRRFFolhasDoMes.h"
#include "foundation/uFichaIRRFMGR.h"
#include "platform/StringUtils.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

using namespace folha;
using namespace folha::currency_literals;

namespace {

struct Linha {
    int emp, col, ref, refPag, tipo;
    double base, inss, ir;
    const char *data; // payment date yyyy-mm-dd
    int contti = 0, codFer = 0;
    const char *iniPerAquis = nullptr;
    double penAlim = 0, penJud = 0;
    int perRRA = 0;
};

void Grava(const Linha &l) {
    test::Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, "
               "BDBASEIRFIR, BDVALINSSFIR, BDVALIRFIR, BDDATAFIR, BDCODCONTTI, BDCODFERFIR, BDINIPERAQUISFIR, "
               "BDPENALIMFIR, BDDESPJUDFIR, BDCODPERRRA, BDVALDEPFIR) values (" +
               std::to_string(l.emp) + ", " + std::to_string(l.col) + ", " + std::to_string(l.ref) + ", " +
               std::to_string(l.refPag) + ", " + std::to_string(l.tipo) + ", " + std::to_string(l.base) + ", " +
               std::to_string(l.inss) + ", " + std::to_string(l.ir) + ", '" + l.data + "', " +
               std::to_string(l.contti) + ", " + std::to_string(l.codFer) + ", " +
               (l.iniPerAquis ? "'" + std::string(l.iniPerAquis) + "'" : std::string("null")) + ", " +
               std::to_string(l.penAlim) + ", " + std::to_string(l.penJud) + ", " + std::to_string(l.perRRA) +
               ", 189.59)");
}

//! (employee, calculation type, reference) of every row loaded in the manager.
std::set<std::tuple<int, int, int>> Linhas(TFichaIRRFMGR &m) {
    std::set<std::tuple<int, int, int>> s;
    for (m.First(); !m.Eof(); m.Next())
        s.insert({m.GetCODCOL(), m.GetTIPOCALCFIR(), m.GetREFFIR()});
    return s;
}

class FichaIRRFTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        test::Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (1, 'Matriz', 1)");
        test::Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (2, 'Filial', 1)");
        // Employee 1, March 2025: a salary advance, a 13th-salary advance and a vacation, all paid in
        // March; the February payroll paid on 5 March belongs to March too.
        Grava({1, 1, 202503, 202503, 2, 1200.00, 0, 0, "2025-03-15"});
        Grava({1, 1, 202503, 202503, 3, 1500.00, 0, 0, "2025-03-10"});
        Grava({1, 1, 202503, 202503, 6, 4000.00, 440.00, 210.35, "2025-03-03", 0, 1, "2024-01-10"});
        Grava({1, 1, 202502, 202503, 1, 3000.00, 250.00, 80.10, "2025-03-05", 0, 0, nullptr, 300.00, 100.00});
        Grava({1, 1, 202502, 202502, 1, 3000.00, 250.00, 80.10, "2025-02-05"}); // another month of payment
        // Employee 2 is terminated on 28 March 2025 and paid on the 31st.
        Grava({1, 2, 202503, 202503, 3, 900.00, 0, 0, "2025-03-10"});
        Grava({1, 2, 202503, 202503, 9, 5000.00, 500.00, 300.00, "2025-03-31"});
        Grava({1, 2, 202503, 202503, 2, 800.00, 0, 0, "2025-03-31"});
        test::Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
                   "BDREFPAGRESCISAO) values (1, 2, '2025-03-28', 202503, 202503)");
        // Employee 3 is an intermittent worker with three convocations in March.
        for (int c : {1, 2, 3})
            Grava({1, 3, 202503, 202503, 1, 100.0 * c, 0, 0, "2025-03-20", c});
        // Employee 4 is on the branch of the same group.
        Grava({2, 4, 202503, 202503, 1, 700.00, 0, 0, "2025-03-05"});
        m.reset(TFichaIRRFMGR::CreateMgr(nullptr, false));
    }
    std::unique_ptr<TFichaIRRFMGR> m;
};

TEST_F(FichaIRRFTest, CreationBindsModuleDataSetAndTable) {
    std::unique_ptr<TFichaIRRFMGR> cad(TFichaIRRFMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(cad->DataModule(), "dmFolhaEmpresaCadastro");
    EXPECT_EQ(m->DataModule(), "dmFolhaEmpresaConsulta");
    EXPECT_EQ(m->DataSetName(), "tbFichaIRRF");
    EXPECT_EQ(m->TableName(), "QRHF_EMP_TFICHAIRRF");
}

TEST_F(FichaIRRFTest, TaxAlreadyComputedInTheMonthOfPaymentOneRowPerCalculation) {
    m->Select_Calculo(1, 1, 202503, 202503);
    // The vacation is taxed apart; the payroll of February paid in March belongs to March.
    EXPECT_EQ(Linhas(*m), (std::set<std::tuple<int, int, int>>{{1, 1, 202502}, {1, 2, 202503}, {1, 3, 202503}}));
    ASSERT_TRUE(m->SearchKey("BDTIPOCALCFIR", {Variant(1)}));
    EXPECT_EQ(m->GetBASEIRFIR(), 2600_brl) << "taxable income less court-ordered and ordinary alimony";
    EXPECT_EQ(m->GetVALINSSFIR(), 250_brl);
    EXPECT_EQ(m->GetVALIRFIR(), 80.1_brl);
    EXPECT_DOUBLE_EQ(m->FieldByName("BDPENALIM").AsFloat(), 300.00);
    EXPECT_EQ(GetParseToStr(m->GetDATAFIR(), TTypeFormatoData::YYYYMMDD_SEP), "2025/03/05");
    EXPECT_GT(m->GetDATAPROC().Days(), 0.0) << "the processing date of the month rows";
    // The calculation's form, with codes as text, reads the same rows.
    m->Select_Calculo(std::string("1"), std::string("1"), 202503, 202503);
    EXPECT_EQ(m->RecordCount(), 3);
}

TEST_F(FichaIRRFTest, TerminationMonthRowsCountOnlyInTheMonthTheTerminationIsPaid) {
    // March as its own IR reference: the rows of the termination month are left out, but for the
    // salary advance, which is not filtered then.
    m->Select_Calculo(1, 2, 202503, 202503);
    EXPECT_EQ(Linhas(*m), (std::set<std::tuple<int, int, int>>{{2, 2, 202503}}));
    // Calculation of March with the IR of April: the termination paid in March brings its rows in;
    // the advance too, as no transfer left from him after the termination.
    m->Select_Calculo(1, 2, 202504, 202503);
    EXPECT_EQ(Linhas(*m), (std::set<std::tuple<int, int, int>>{{2, 3, 202503}, {2, 9, 202503}, {2, 2, 202503}}));
    test::Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
               "BDDATATRF) values (1, 1, 2, 2, 9, '2025-03-29')");
    m->Select_Calculo(1, 2, 202504, 202503);
    EXPECT_EQ(Linhas(*m), (std::set<std::tuple<int, int, int>>{{2, 3, 202503}, {2, 9, 202503}}));
}

TEST_F(FichaIRRFTest, IntermittentConvocationsBeforeTheOneUnderCalculation) {
    struct Caso {
        int contrato, linhas;
    };
    for (auto c : {Caso{0, 3}, Caso{3, 2}, Caso{1, 0}}) {
        m->Select_CalculoIntermitente(1, 3, c.contrato, 202503, 202503);
        EXPECT_EQ(m->RecordCount(), c.linhas) << c.contrato;
    }
    // Intermittent rows are not rows of the normal payroll.
    m->Select_Calculo(1, 3, 202503, 202503);
    EXPECT_TRUE(m->IsEmpty());
}

TEST_F(FichaIRRFTest, EarlierVacationsOfTheSamePaymentMonthInTextOrder) {
    Grava({1, 1, 202503, 202503, 6, 1000.00, 0, 0, "2025-03-25", 0, 9, "2024-01-10"});
    Grava({1, 1, 202503, 202503, 6, 1000.00, 0, 0, "2025-03-26", 0, 10, "2024-01-10"});
    const TDateTime ini = *ParseDate("2024-01-10");
    struct Caso {
        int codFE;
        std::set<int> antes;
    };
    // "2024-01-10.10" sorts before "2024-01-10.9": vacation 10 does not see vacation 9.
    for (const auto &c : {Caso{1, {}}, Caso{10, {1}}, Caso{9, {1, 10}}}) {
        m->Select_Calculo_Ferias(1, 1, 202503, 202503, ini, c.codFE);
        std::set<int> vistos;
        for (m->First(); !m->Eof(); m->Next())
            vistos.insert(m->FieldByName("BDDATAFIR").AsDateTime() == *ParseDate("2025-03-03")   ? 1
                          : m->FieldByName("BDDATAFIR").AsDateTime() == *ParseDate("2025-03-25") ? 9
                                                                                                 : 10);
        EXPECT_EQ(vistos, c.antes) << c.codFE;
    }
}

TEST_F(FichaIRRFTest, SalaryAdvanceSeesTheOtherCompaniesOfTheGroup) {
    m->Select_Calculo_AdiantamentoSalarial(1, 0, 202503);
    std::set<int> colaboradores;
    for (m->First(); !m->Eof(); m->Next())
        colaboradores.insert(m->GetCODCOL());
    EXPECT_EQ(colaboradores, (std::set<int>{1, 2, 4})) << "normal payroll and advance of both companies";
    EXPECT_EQ(m->RecordCount(), 5) << "FN and AD of employee 1, termination and AD of 2, FN of the branch";
}

TEST_F(FichaIRRFTest, ComplementaryAndHostForms) {
    m->Select_Calculo_Complementar(1, 1, 202503, "03/10/2025", false, 0);
    EXPECT_EQ(Linhas(*m), (std::set<std::tuple<int, int, int>>{{1, 1, 202502}, {1, 3, 202503}}));
    m->Select_Calculo_Complementar(1, 1, 202503, "03/10/2025", true, 0);
    EXPECT_TRUE(m->IsEmpty());
    EXPECT_GE(m->FindField("BDVERCALCRRA"), 0) << "empty, but with its columns";
    m->Select_Calculo_Complementar("bdcodemp = 1", "bdcodcol = 1", 202502, 202503, "03/31/2025", false, 0);
    EXPECT_EQ(m->RecordCount(), 3);
    // Host's form: payments before the date, salary advances of their own month left out.
    m->Select_Calculo("bdcodemp = 1", "bdcodcol in (1, 2)", 202503, "03/31/2025", "", false, false);
    EXPECT_EQ(Linhas(*m), (std::set<std::tuple<int, int, int>>{{1, 1, 202502}, {1, 3, 202503}, {2, 3, 202503}}));
    m->Select_Calculo_Previa("bdcodemp = 1", "bdcodcol = 1", 202503);
    EXPECT_EQ(m->RecordCount(), 3);
}

TEST_F(FichaIRRFTest, CompetenceSumsPerCalculation) {
    m->Select_Calculo_Competencia("bdcodemp = 1", "bdcodcol = 1", 202503, *ParseDate("2025-03-31"));
    ASSERT_TRUE(m->SearchKey("BDTIPOCALCFIR", {Variant(1)}));
    EXPECT_EQ(m->GetBASEIRFIR(), 3000_brl) << "the gross taxable income";
    EXPECT_EQ(m->GetPENALIMFIR(), 300_brl);
    EXPECT_EQ(m->RecordCount(), 3);
}

TEST_F(FichaIRRFTest, BasesOfTheAdvanceAndOfTheNormalPayrollPaidUpToADate) {
    struct Caso {
        bool adiantamento;
        const char *data;
        int linhas;
    };
    for (auto c : {Caso{true, "2025-03-14", 0}, Caso{true, "2025-03-15", 1}, Caso{false, "2025-03-04", 0},
                   Caso{false, "2025-03-31", 1}}) {
        const TDateTime d = *ParseDate(c.data);
        c.adiantamento ? m->Select_Calculo_AdSal(1, 1, 202503, d) : m->Select_Calculo_FolhaNormal(1, 1, 202503, d);
        EXPECT_EQ(m->RecordCount(), c.linhas) << c.data;
    }
    EXPECT_EQ(m->GetTIPOCALCFIR(), 1);
    EXPECT_EQ(m->GetBASEIRFIR(), 3000_brl);
    m->Select_Calculo_FolhaNormal(0, 0, 202503, *ParseDate("2025-03-31"));
    EXPECT_EQ(m->RecordCount(), 3) << "every employee: two of company 1 and the branch's";
}

TEST_F(FichaIRRFTest, NullAmountsOfARecordRowCountAsZero) {
    test::Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, BDBASEIRFIR, "
               "BDVALINSSFIR, BDVALIRFIR, BDPENALIMFIR, BDDESPJUDFIR, BDDATAFIR) values (1, 5, 202503, 202503, 1, "
               "2000, null, null, null, null, '2025-03-05')");
    m->Select_Calculo(1, 5, 202503, 202503);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetBASEIRFIR(), 2000_brl);
    EXPECT_FALSE(m->FieldByName("BDVALIRFIR").IsNull());
    EXPECT_EQ(m->GetVALIRFIR(), 0_brl);
    EXPECT_EQ(m->GetVALINSSFIR(), 0_brl);
}

TEST_F(FichaIRRFTest, SelectionLookFindsWhomTheEmployeeLookFinds) {
    // The month's IR look of a whole selection (one statement) answers for each employee what his own look
    // answers: records of the payment month or of the calculation month, and the headers of the payrolls
    // asked for paid in the payment month; only the selection's employees.
    // Employee 5 has no record: a complementary payroll paid on 10 April, a normal one paid on 5 May and a
    // tagged normal payroll (not read) paid on 5 June.
    test::Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC) values "
               "(1, 5, 202503, 1, '2025-04-10')");
    test::Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values "
               "(1, 5, 202504, '2025-05-05')");
    test::Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN, BDTAGFN) values "
               "(1, 5, 202505, '2025-06-05', 1)");
    const std::string selecao = " where BDCODEMP = 1 and BDCODCOL between 1 and 5";
    using F = TFolhasDoMesIR;
    const struct {
        int refPag, refCalc;
        F folhas;
        std::set<std::pair<int, int>> esperados;
    } casos[] = {
        {202503, 202503, F::Nenhuma, {{1, 1}, {1, 2}, {1, 3}}}, // employee 4 is of company 2, outside
        {202502, 202502, F::Nenhuma, {{1, 1}}},
        {202502, 202504, F::Nenhuma, {{1, 1}}},
        {202504, 202503, F::Nenhuma, {{1, 1}, {1, 2}, {1, 3}}},
        {202504, 202504, F::Nenhuma, {}},
        {202504, 202504, F::Complementares, {{1, 5}}},
        {202505, 202505, F::Complementares, {}},
        {202505, 202505, F::NormaisEComplementares, {{1, 5}}},
        {202506, 202506, F::NormaisEComplementares, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.refPag) + "/" + std::to_string(c.refCalc) + " " + std::to_string(int(c.folhas)));
        const auto com = ColaboradoresComLinhasIRDoMes(selecao, c.refPag, c.refCalc, c.folhas);
        EXPECT_EQ(com, c.esperados);
        for (int col = 1; col <= 5; ++col)
            EXPECT_EQ(com.count({1, col}) > 0, TemLinhasIRDoMes(1, col, c.refPag, c.refCalc, c.folhas))
                << "employee " << col;
    }
}

TEST_F(FichaIRRFTest, SelectionLookOfTheYears13thHoldsWhomTheComplementReadsFindRowsFor) {
    // The 13th complement reads each employee's 13th-salary records of the year (kinds 3, 4, 111); the page's
    // look names every employee that reading finds rows for, so that the others can be skipped.
    // Employees 1 and 2 have a 13th advance of March 2025 (kind 3, SetUp); employee 3 an intermittent 13th of
    // December 2025 (kind 4, left out by the complement's reading, named by the look); employee 5 a
    // termination 13th of December 2024 (kind 111); employee 4 is of company 2.
    Grava({1, 3, 202512, 202512, 4, 600.00, 0, 0, "2025-12-20", 1});
    Grava({1, 5, 202412, 202412, 111, 2500.00, 200.00, 0, "2024-12-18"});
    Grava({2, 4, 202511, 202511, 4, 700.00, 0, 0, "2025-11-28"});
    const std::string selecao = " where BDCODEMP = 1 and BDCODCOL between 1 and 5";
    const struct {
        int ano;
        std::set<std::pair<int, int>> esperados;
    } casos[] = {{2025, {{1, 1}, {1, 2}, {1, 3}}}, {2024, {{1, 5}}}, {2026, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ano);
        const auto com = ColaboradoresComLinhasIR13DoAno(selecao, c.ano);
        EXPECT_EQ(com, c.esperados);
        for (int col = 1; col <= 5; ++col) {
            m->Select_Calculo_Comp13(1, col, c.ano);
            if (!m->IsEmpty())
                EXPECT_TRUE(com.count({1, col})) << "employee " << col;
        }
    }
    m->Select_Calculo_Comp13(1, 3, 2025);
    EXPECT_TRUE(m->IsEmpty()); // the intermittent 13th is not the complement's
}

TEST_F(FichaIRRFTest, ConditionArguments) {
    EXPECT_EQ(TFichaIRRFMGR::CondicaoCodigo(0, "BDCODEMP"), "null");
    EXPECT_EQ(TFichaIRRFMGR::CondicaoCodigo(12, "BDCODCOL"), "'FOL.BDCODCOL = 12'");
    EXPECT_EQ(TFichaIRRFMGR::CondicaoTexto(" ", "BDCODEMP"), "null");
    EXPECT_EQ(TFichaIRRFMGR::CondicaoTexto("bdcodemp in (1,2)", "BDCODEMP"), "'FOL.BDCODEMP IN (1,2)'");
}

TEST_F(FichaIRRFTest, WriteCycleAndConsultation) {
    std::unique_ptr<TFichaIRRFMGR> w(TFichaIRRFMGR::CreateMgr(nullptr, true));
    w->PrepareGravacao();
    w->Append();
    w->SetCODTCA(3);
    w->SetCODEMP(1);
    EXPECT_EQ(w->GetCODTCA(), 0) << "writing the company clears the one-off type";
    w->SetCODCOL(7);
    w->SetCODFIR(900);
    w->SetREFFIR(202412);
    w->SetREFIRFIR(202412);
    w->SetTIPOCALCFIR(4);
    w->SetRENDISENTOSFIR(Currency::Parse("12.3456").value());
    w->Post();
    w->FState = 2;
    w->CommitFicha();
    EXPECT_TRUE(w->HasPendingChanges()) << "nothing is written at state 2";
    w->FState = 0;
    w->CommitFicha();
    m->Select_Edit(1, 7, 900);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetREFFIR(), 202412);
    EXPECT_TRUE(m->GetDATAFIR_IsEmpty());
    EXPECT_EQ(m->GetHORAPROC().Days(), 0.0) << "this result has no processing time";
    m->Select_Consulta(1, 7);
    EXPECT_EQ(m->GetRENDISENTOSFIR(), Currency::Parse("12.3456").value());
    m->Select_Consulta(0, 0);
    EXPECT_EQ(m->RecordCount(), 13);
}

} // namespace
