// The payroll summary: the totals tree (a worker calculation's bases once, its pay items on every row, the
// classes, takers and the code-150 group), the accounting summary's guide fines on the running sums, the
// accounting groups of the classifications, the getters of the layouts, and the summary of the demo's
// stored January 2026 against its stored payslips.
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/uTiposDeFolha.h"
#include "reports/uCalcTotGeralResumo.h"
#include "reports/uQRHF_BASE_DIR_RELDBMGR.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"
#include "reports/uResumoFolha.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace folha::test {
namespace {


//! One payroll row of worker `col` of company 1 into the root, then pAdd.
void Linha(TTotGeralEmp &t, int col, int grupoClasse, Currency proventos, Currency descontos, Currency baseInss,
           int tomador = 0, int tipoTomador = 0, const std::string &servico = "1.202601", int categoria = 101) {
    // Fields not assigned here, such as the payment date, the guide amounts, the PIS base and rate
    // and the IRRF, keep what the test put in t beforehand. A test that needs one of them on a row
    // must set it before calling Linha, because pAdd takes the row as it stands in t.
    t.wEmpresa = 1;
    t.wFilial = 1;
    t.wColaborador = col;
    t.wClasseCol = grupoClasse;
    t.wCategoriaeSocial = categoria;
    t.wTomador = tomador;
    t.wTipoTomador = tipoTomador;
    t.wCodServico = servico;
    t.wCompetenciaCalculo = 202601;
    t.wReferencia = 202601;
    t.wProventos = proventos;
    t.wDescontos = descontos;
    t.wBaseINSS = baseInss;
    t.wAtivos = 1;
    t.wTipoCalc = TTipoComboCalc::ccFolhaNormal;
    t.pAdd();
}

TEST(ResumoArvore, BasesOncePerCalculationItemsOnEveryRow) {
    TTotGeralEmp t;
    // Worker 7: three pay items of one calculation; the base and the head come again on every row.
    Linha(t, 7, 1, Brl("3000"), Currency(), Brl("3500"));
    Linha(t, 7, 1, Brl("500"), Currency(), Brl("3500"));
    Linha(t, 7, 1, Currency(), Brl("280"), Brl("3500"));
    // Worker 8, a second calculation of the month (another service reference): counted once as a head,
    // its bases taken again.
    Linha(t, 8, 1, Brl("1000"), Currency(), Brl("1000"), 0, 0, "1.202601");
    // The changed service reference is what makes this row a second calculation. With "1.202601"
    // again, its base of 200.00 would count as a repeat of the first and be left out, as happens
    // to the second and third rows of worker 7.
    Linha(t, 8, 1, Brl("200"), Currency(), Brl("200"), 0, 0, "1.202601b");
    // The arguments are the company and the class index. Group 1 with category 101 falls in class
    // 0, so both workers are in this record.
    const TTotalDados e = t.getTotalEmpresa(1, 0);
    EXPECT_EQ(e.wProventos, Brl("4700")); // 3000 + 500 + 1000 + 200
    EXPECT_EQ(e.wDescontos, Brl("280"));
    EXPECT_EQ(e.wLiquido, Brl("4420"));  // 4700 - 280
    // The base equals the earnings total by the choice of figures, not by a rule. Adding the base
    // of every row would give 3 x 3500 + 1000 + 200 = 11700.
    EXPECT_EQ(e.wBaseINSS, Brl("4700")); // 3500 once + 1000 + 200
    EXPECT_EQ(e.wQuantidade, 2);
    EXPECT_EQ(e.wAtivos, 2) << "a worker is one head whatever his rows";
}

// Each pair is checked twice: by asking ClasseDoGrupo directly, and by adding a row and looking at
// which class total received it. The two must agree, since the tree files its rows by the same
// choice.
TEST(ResumoArvore, ClassesByGroupAndCategory) {
    // Group 11 has no class of its own: the category decides, so 723 gives 1, 901 gives 4, 750
    // gives 2 and 101 gives 0. The pair 0/0, a row with neither group nor category, falls in class
    // 0.
    struct Caso {
        int grupo, categoria, classe;
    } casos[] = {{1, 101, 0},  {2, 721, 1},  {3, 701, 2},  {6, 701, 2},  {5, 901, 4},
                 {11, 723, 1}, {11, 901, 4}, {11, 750, 2}, {11, 101, 0}, {0, 0, 0}};
    for (const Caso &c : casos) {
        EXPECT_EQ(TTotGeralEmp::ClasseDoGrupo(c.grupo, c.categoria), c.classe) << c.grupo << "/" << c.categoria;
        // A new tree for each case, so that the 100.00 of an earlier case cannot show up in the
        // class totals checked below.
        TTotGeralEmp t;
        Linha(t, 1, c.grupo, Brl("100"), Currency(), Brl("100"), 0, 0, "1.202601", c.categoria);
        // All the classes are read, not just the expected one, so a row added to two classes at
        // once fails here.
        for (int k = 0; k < ClassesTotais; ++k)
            EXPECT_EQ(t.getTotalEmpresa(1, k).wProventos, k == c.classe ? Brl("100") : Currency()) << k;
    }
    TTotGeralEmp t;
    EXPECT_EQ(t.getTotalEmpresa(9, 0).wQuantidade, 0) << "a company not in the tree is an empty record";
}

TEST(ResumoArvore, TakersSplitTheirTotalsAndTheCode150GroupCountsItsWorkers) {
    TTotGeralEmp t;
    // Takers 5 and 6 share worker 7, while worker 9 is only in taker 5. The rows of worker 7 also
    // differ in their service, so they are two calculations of one person: the money is split
    // between the takers, but the company still counts one head for him.
    Linha(t, 7, 1, Brl("1000"), Currency(), Brl("1000"), 5, -1);
    Linha(t, 7, 1, Brl("600"), Currency(), Brl("600"), 6, 1, "1.202601t");
    Linha(t, 9, 1, Brl("400"), Currency(), Brl("400"), 5, -1);
    EXPECT_EQ(t.getTotalTomador(1, 5, 0).wProventos, Brl("1400")); // 1000 + 400
    EXPECT_EQ(t.getTotalTomador(1, 5, 0).wQuantidade, 2);
    EXPECT_EQ(t.getTotalTomador(1, 6, 0).wProventos, Brl("600"));
    EXPECT_EQ(t.getTotalEmpresa(1, 0).wProventos, Brl("2000"));
    EXPECT_EQ(t.getTotalEmpresa(1, 0).wQuantidade, 2) << "worker 7 of two takers is one head of the company";
    // The three rows belong to two workers, so the group has 2 active heads although worker 7
    // comes with two takers.
    EXPECT_EQ(t.getTotalTomador150(1).wAtivos, 2);
    EXPECT_EQ(t.getTotalCentroCusto(1, 5, 0, 0, 3).wProventos, Brl("1400"));
    // Linha adds its rows with branch 1, yet branch 3 is asked for here and the same 1400.00 is
    // found. The last argument therefore does not take part in the search; it is only written into
    // the record that comes back.
    EXPECT_EQ(t.getTotalCentroCusto(1, 5, 0, 0, 3).wFilial, 3);
}

TEST(ResumoArvore, TheGuideOfACalculationIsTakenOnceAndThePisIsItsBaseAtTheRate) {
    TTotGeralEmp t;
    for (int i = 0; i < 3; ++i) {
        // A termination at 8 %: balance 5000, 40 % fine 2000 (5000 x 0.4), total of the guide 2240 with
        // the month's 240.
        t.wBaseGRRF8Saldo = Brl("5000");
        t.wValorGRRF840 = Brl("2000");
        t.wValorGRRF8Total = Brl("2240");
        t.wPercPis = Brl("1");
        // The base comes on the first row and the other two bring zero, so the expected PIS is
        // 1000.00 x 1 / 100 = 10.00 and not three times that.
        t.wBasePIS = i == 0 ? Brl("1000") : Currency();
        Linha(t, 7, 1, Brl("100"), Currency(), Brl("100"));
    }
    const TTotalDados e = t.getTotalEmpresa(1, 0);
    EXPECT_EQ(e.wValorGRRF8Total, Brl("2240")) << "three rows of one calculation, one guide";
    EXPECT_EQ(e.wValorGRRF840, Brl("2000"));
    EXPECT_EQ(e.wValorPis, Brl("10")) << "1 % of 1000.00";
    // The rows are all of class 0, yet class 4 shows the guide too. The guide of a company must
    // therefore be read from one class: summing it over the classes would multiply the 2240.00.
    EXPECT_EQ(t.getTotalEmpresa(1, 4).wValorGRRF8Total, Brl("2240")) << "every class carries the company's guide";
}

TEST(ResumoArvore, TwoPaymentDatesOfOneCalculationTakeTheGuideTwiceAtTheCompanyOnly) {
    TTotGeralEmp t;
    // The service and the worker stay the same on both passes and only the payment date changes,
    // which isolates the date as the part of the key being tested.
    for (int dia : {5, 20}) {
        t.wPagamento = TDateTime::EncodeDate(2026, 2, dia);
        t.wValorGRRF8Total = Brl("1000");
        Linha(t, 7, 1, Brl("100"), Currency(), Brl("100"));
    }
    // The company's calculation key holds the payment date: both guides there (2 x 1000); the cost centre's
    // does not, so its class total took the guide of the first row only, and the head is one.
    EXPECT_EQ(t.getTotalEmpresa(1, 0).wValorGRRF8Total, Brl("2000"));
    EXPECT_EQ(t.getTotalCentroCusto(1, 0, 0, 0, 1).wValorGRRF8Total, Brl("1000"));
    // The head count does not depend on the payment date: worker 7 is known to the company from
    // the first row, so the second date adds money but no head.
    EXPECT_EQ(t.getTotalEmpresa(1, 0).wQuantidade, 1);
    EXPECT_EQ(t.getTotalEmpresa(1, 0).wProventos, Brl("200")) << "each row its own pay item";
    // The same calculation and date seen again: its guide is zero for the levels below.
    TTotGeralEmp u;
    for (int i = 0; i < 2; ++i) {
        u.wPagamento = TDateTime::EncodeDate(2026, 2, 5);
        u.wValorGRRF8Total = Brl("1000");
        // Here the date stays and the service changes. A new service reference is enough to take
        // the bases again, as with worker 8 in the first test, but not to take the guide again:
        // the second 1000.00 is dropped at the company, and the cost centre then receives zero for
        // it.
        Linha(u, 7, 1, Brl("100"), Currency(), Brl("100"), 0, 0, i == 0 ? "1.a" : "1.b");
    }
    EXPECT_EQ(u.getTotalEmpresa(1, 0).wValorGRRF8Total, Brl("1000"));
    EXPECT_EQ(u.getTotalCentroCusto(1, 0, 0, 0, 1).wValorGRRF8Total, Brl("1000"))
        << "the second service took no guide although its cost-centre key is new";
}

TEST(ResumoArvore, TheIrrfOfLaterRowsSplitsByTheMonthItIsPaidIn) {
    TTotGeralEmp t;
    t.wPagamento = TDateTime::EncodeDate(2026, 2, 5); // paid on the fifth working day of February
    // The first row opens the calculation without any tax. The tax comes with the second row, so
    // the test follows the path of a row whose calculation is already known to the tree.
    Linha(t, 7, 1, Brl("3000"), Currency(), Brl("3000"));
    t.wValorIRRF = Brl("150");
    Linha(t, 7, 1, Currency(), Brl("150"), Brl("3000"));
    const TTotalDados e = t.getTotalEmpresa(1, 0);
    EXPECT_EQ(e.wValorIRRF, Brl("150"));
    // The row is of January 2026 and is paid on 05/02/2026, in a later month, so the whole 150.00
    // goes to the amount of the following month and nothing to that of the month itself.
    EXPECT_EQ(e.wValorIrMesPos, Brl("150"));
    EXPECT_EQ(e.wValorIrMes, Currency());
}

TEST(ResumoContabil, ClassificationsFallInTheirAccountingGroups) {
    struct Caso {
        const char *classificacao;
        int grupo;
        const char *descricao;
    } casos[] = {{"0.150.0.0", 3, "FÉRIAS FOLHA"},
                 {"0.001.0.0", 1, "FOLHA"},
                 {"8.010.0.0", 1, "FOLHA"},
                 {"7.020.0.0", 2, "RESCISÃO"},
                 {"7.033.0.0", 4, "FÉRIAS RESCISÃO"},
                 {"7.080.0.0", 5, "DÉCIMO TERCEIRO RESCISÃO"},
                 {"7.040.0.0", 0, ""},
                 {"9.010.1.7", 5, "DÉCIMO TERCEIRO RESCISÃO"},
                 {"9.001.0.6", 3, "FÉRIAS FOLHA"},
                 {"9.010.0.0", 1, "FOLHA"},
                 {"5.001.0.0", 0, ""}};
    for (const Caso &c : casos) {
        // The description comes back through this argument. It is created anew for each case, so
        // the empty text expected with group 0 cannot be hidden by, or mistaken for, the text of
        // the case before.
        std::string d;
        EXPECT_EQ(TRelEspelhoResumoFolhaMgr::GrupoContabil(c.classificacao, d), c.grupo) << c.classificacao;
        EXPECT_EQ(d, c.descricao) << c.classificacao;
    }
}

//! The builder over payroll rows of our own: the accounting FGTS of a grouping.
class ResumoFgtsContabilTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.reset(TRelEspelhoResumoFolhaMgr::CreateMgr(nullptr, false));
        // The month given here is December 2019, the last one with the 10 % fine. Tests for later
        // rules overwrite fRef after this call and before their first worker, because the fines
        // are worked as the workers are added.
        b->pSetaCampos(nullptr, 0, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "", "",
                       TTipoComboCalc::ccFolhaNormal, "201912", "", "201912", "null", "", 0, "null", "", "", "0");
        b->SetResumoContabil(true);
        linhas = std::make_unique<TClientDataSet>(nullptr);
        for (const char *c : {"Codigo_Empresa", "Codigo_Colaborador", "Cod_Tomador", "Codigo_CC", "Grupo_Classe",
                              "BDTEMGRRF", "BDCATEGORIAESOCIAL"})
            linhas->AddField(c, VarType::Integer);
        for (const char *c :
             {"FGTS_Folha", "Valor_Fgts_Ferias", "SaldoMultaResc", "VFGTS13", "BFGTS_13", "Base_Fgts",
              "Base_Fgts_Ferias", "BFGTS_MesAnt", "FGTS_MesAnt", "BDCREDTRABCONTAB", "BDCREDTRABFERIAS", "PercMulta40"})
            linhas->AddField(c, VarType::Money);
        linhas->CreateDataSet();
        // The builder reads its payroll rows from this dataset instead of a query, so the field
        // names and types above must match what pFGTSContab looks up.
        b->FDadosFolha->FDaoVerbas = linhas.get();
        contab = std::make_unique<TClientDataSet>(nullptr);
        b->FTotalGeralContab = contab.get();
        // This declares the fields in the dataset that FTotalGeralContab points to, so the pointer
        // has to be set first.
        b->pCriaCampoTotalGeralContab();
    }
    void Trabalhador(int col, int grupo, const char *fgts, const char *saldo, const char *fgts13 = "0",
                     const char *multa = "40") {
        // The taker and the cost centre are left unset, which puts the workers of a test in one
        // and the same grouping. The posted row stays the current one, and that is the row
        // pFGTSContab works on.
        linhas->Append();
        linhas->FieldByName("Codigo_Empresa") = Variant(1);
        linhas->FieldByName("Codigo_Colaborador") = Variant(col);
        linhas->FieldByName("Grupo_Classe") = Variant(grupo);
        linhas->FieldByName("BDTEMGRRF") = Variant(1);
        linhas->FieldByName("FGTS_Folha") = Variant(Brl(fgts));
        linhas->FieldByName("SaldoMultaResc") = Variant(Brl(saldo));
        linhas->FieldByName("VFGTS13") = Variant(Brl(fgts13));
        linhas->FieldByName("PercMulta40") = Variant(Brl(multa));
        linhas->Post();
        b->pFGTSContab();
        b->pFGTSContab(); // a further row of the same worker is not taken again
    }
    // Reads the current record of the accounting totals, so tests call First on them before using
    // it.
    Currency C(const char *n) { return contab->FieldByName(n).AsCurrency(); }
    std::unique_ptr<TRelEspelhoResumoFolhaMgr> b;
    std::unique_ptr<TClientDataSet> linhas, contab;
};

TEST_F(ResumoFgtsContabilTest, TheGuideFinesAreWorkedOnTheRunningSums) {
    // Before 2020: guide 1000.00 (class group 2) and 200.00 (class group 5) with a balance of 300.00:
    // 10 % of 1500.00 = 150.00, 40 % = 600.00, total 150 + 600 + 1000 + 200 = 1950.00.
    Trabalhador(7, 2, "1000", "300");
    Trabalhador(8, 5, "200", "0");
    // Workers of class groups 2 and 5 share one record: the class group chooses a column, not a
    // row. The 1000.00 and the 200.00 are therefore found side by side below, while the fines are
    // worked on both together.
    ASSERT_EQ(contab->RecordCount(), 1);
    contab->First();
    EXPECT_EQ(C("VALORGRRF812"), Brl("1000"));
    EXPECT_EQ(C("VALORGRRF832"), Brl("200"));
    EXPECT_EQ(C("ValorGRRF8102"), Brl("150"));
    EXPECT_EQ(C("ValorGRRF8402"), Brl("600"));
    EXPECT_EQ(C("ValorGRRF8Total2"), Brl("1950"));
    // Only 13th-salary FGTS of 500.00: its 40 % fine is 200.00, without the balance.
    Trabalhador(9, 1, "0", "0", "500");
    contab->First();
    EXPECT_EQ(C("ValorGRRF8405"), Brl("200"));
    EXPECT_EQ(C("ValorGRRF8105"), Brl("50")) << "10 % of 500.00 before 2020";
}

TEST_F(ResumoFgtsContabilTest, From2020TheTenPercentFineIsNoLongerWorked) {
    // Set before any worker is added: a worker taken under December 2019 would already have put a
    // 10 % fine in the totals.
    b->fRef = "202001";
    Trabalhador(7, 2, "1000", "300");
    Trabalhador(8, 5, "200", "0");
    contab->First();
    EXPECT_EQ(C("ValorGRRF8102"), Currency());
    EXPECT_EQ(C("ValorGRRF8402"), Brl("600")); // 40 % of 1000 + 200 + 300
    // 600.00 + 1000.00 + 200.00. The same workers come to 1950.00 in December 2019, the difference
    // being the 150.00 of the 10 % fine.
    EXPECT_EQ(C("ValorGRRF8Total2"), Brl("1800"));
}

TEST_F(ResumoFgtsContabilTest, EachWorkersFineIsAtTheRateOfHisTermination) {
    // From 2020: a dismissal without cause (40 %) and a termination by agreement (20 %, CLT art. 484-A).
    // Guide: 40 % of 1000.00 + 300.00 = 520.00, 20 % of 333.33 + 0 = 66.666, cut to 66.66; 13th salary:
    // 40 % of 100.00 = 40.00 and 20 % of 55.55 = 11.11. Totals 586.66 + 1333.33 and 51.11 + 155.55.
    b->fRef = "202601";
    Trabalhador(7, 2, "1000", "300", "100");
    Trabalhador(8, 2, "333.33", "0", "55.55", "20");
    contab->First();
    // 520.00 + 66.66. One rate over the summed amounts would give 40 % of 1633.33 = 653.33, so the
    // fine of each worker must be worked at his own rate and then added. The cent also matters:
    // rounding 66.666 instead of cutting it would give 586.67.
    EXPECT_EQ(C("ValorGRRF8402"), Brl("586.66"));
    EXPECT_EQ(C("ValorGRRF8Total2"), Brl("1919.99")); // 586.66 + 1000.00 + 333.33
    EXPECT_EQ(C("ValorGRRF8405"), Brl("51.11"));
    EXPECT_EQ(C("ValorGRRF8Total5"), Brl("206.66")); // 51.11 + 100.00 + 55.55
    // A resignation with the guide issued owes no fine.
    Trabalhador(9, 2, "500", "0", "0", "0");
    contab->First();
    // A rate of 0 is a rate like the others and not an empty value replaced by 40: at 40 % this
    // worker would add 200.00 and the fine would be 786.66.
    EXPECT_EQ(C("ValorGRRF8402"), Brl("586.66"));
}

TEST(ResumoPastas, OnlyTheFolderOfCode1IsTheSummarys) {
    TestDatabase db;
    // Declared after the database and so destroyed before it, which means the manager it owns goes
    // away while the connection still exists.
    TComponent dono(nullptr);
    TQRHF_BASE_DIR_RELMGR *pastas = TQRHF_BASE_DIR_RELMGR::CreateMgr(&dono);
    pastas->pSelectDiretorioEspelhoResumo();
    EXPECT_TRUE(pastas->IsEmpty()) << "no folder registered";
    // Code 2 is registered first on purpose of the check: a query that took the first folder
    // found, without looking at the code, would return this one.
    Exec("insert into QRHF_BASE_DIR_REL (BDCODIGO, BDDIRETORIO) values (2, '/relatorios/outros')");
    Exec("insert into QRHF_BASE_DIR_REL (BDCODIGO, BDDIRETORIO) values (1, '/relatorios/resumo')");
    pastas->pSelectDiretorioEspelhoResumo();
    ASSERT_EQ(pastas->RecordCount(), 1);
    EXPECT_EQ(pastas->GetCODIGO(), 1);
    EXPECT_EQ(pastas->GetDIRETORIO(), "/relatorios/resumo");
}

//! The builder over one payroll row of our own: the totals record the row adds to the tree.
class ResumoLinhaTest : public ::testing::Test {
protected:
    void SetUp() override {
        b.reset(TRelEspelhoResumoFolhaMgr::CreateMgr(nullptr, false));
        // January 2025 is the month against which the tests below register the minimum wage and
        // judge whether a payment falls within the month, so their dates have to move together
        // with it.
        b->pSetaCampos(nullptr, 0, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "", "",
                       TTipoComboCalc::ccFolhaNormal, "202501", "", "202501", " null ", "", 0, "null", "", "", "0");
        linhas = std::make_unique<TClientDataSet>(nullptr);
        for (const char *c : {"Codigo_Empresa", "Codigo_Filial", "Codigo_Colaborador", "Colaborador", "Grupo_Classe",
                              "BDCATEGORIAESOCIAL", "BDTIPOCODVER", "REFERENCIA_FOLHA"})
            linhas->AddField(c, VarType::Integer);
        linhas->AddField("ReferenciaAux", VarType::Text, 20);
        linhas->AddField("CLASSIFICA_VERBA", VarType::Text, 20);
        linhas->AddField("Data_Pag_IR", VarType::Date);
        for (const char *c : {"Proventos_Folha", "Descontos_Folha", "Inss_Folha", "BINSS_13", "IRRF_Folha", "BIRRF_13",
                              "Base_Ir13_MultVinc"})
            linhas->AddField(c, VarType::Money);
        linhas->CreateDataSet();
        b->FDadosFolha->FDaoVerbas = linhas.get();
    }
    struct Linha {
        int categoria = 101, tipoCod = 0;
        const char *classificacao = "0.001.0.0";
        const char *valor = "0", *inss = "0", *irrf = "0", *irrf13 = "0", *multVinc13 = "0";
    };
    //! The totals of the company after the one row.
    TTotalDados Total(const Linha &l) {
        // Empties the previous row, and pIniciaTotais further down restarts the tree. Both are
        // needed for a test to call Total several times and get the figures of the last row alone.
        linhas->EsvaziaLinhas();
        linhas->Append();
        linhas->FieldByName("Codigo_Empresa") = Variant(1);
        linhas->FieldByName("Codigo_Filial") = Variant(1);
        linhas->FieldByName("Codigo_Colaborador") = Variant(7);
        linhas->FieldByName("Colaborador") = Variant(0);
        linhas->FieldByName("Grupo_Classe") = Variant(1);
        linhas->FieldByName("BDCATEGORIAESOCIAL") = Variant(l.categoria);
        linhas->FieldByName("BDTIPOCODVER") = Variant(l.tipoCod);
        linhas->FieldByName("REFERENCIA_FOLHA") = Variant(202501);
        linhas->FieldByName("ReferenciaAux") = Variant(std::string(18, '0'));
        linhas->FieldByName("CLASSIFICA_VERBA") = Variant(std::string(l.classificacao));
        linhas->FieldByName("Data_Pag_IR") = Variant(TDateTime::EncodeDate(2025, 2, 5));
        // A type of 0 puts the value in the earnings column and any other type in the deductions
        // column, so one row never fills both.
        linhas->FieldByName(l.tipoCod == 0 ? "Proventos_Folha" : "Descontos_Folha") = Variant(Brl(l.valor));
        linhas->FieldByName("Inss_Folha") = Variant(Brl(l.inss));
        linhas->FieldByName("IRRF_Folha") = Variant(Brl(l.irrf));
        linhas->FieldByName("BIRRF_13") = Variant(Brl(l.irrf13));
        linhas->FieldByName("Base_Ir13_MultVinc") = Variant(Brl(l.multVinc13));
        linhas->Post();
        b->pIniciaTotais();
        b->pTotalLinha();
        return b->wTotResumo->getTotalEmpresa(1, 0);
    }
    std::unique_ptr<TRelEspelhoResumoFolhaMgr> b;
    std::unique_ptr<TClientDataSet> linhas;
};

TEST_F(ResumoLinhaTest, BasesByCategoryAndTheVerdeAmareloCeiling) {
    TestDatabase db; // the minimum wage of the Verde Amarelo ceiling
    Exec("insert into QRHF_TABELAS_TSALMIN (BDREFSM, BDSALMIN) values (202501, 1518)");
    EXPECT_EQ(Total({101, 0, "0.001.0.0", "3000", "3000"}).wBaseINSS, Brl("3000"));
    EXPECT_EQ(Total({731, 0, "0.001.0.0", "3000", "3000"}).wBaseINSS, Currency()) << "cooperative workers";
    // Verde Amarelo (category 107): 1.5 minimum wages of 1518.00 = 2277.00 apart, the rest 3000 - 2277 = 723.
    const TTotalDados va = Total({107, 0, "0.001.0.0", "3000", "3000"});
    EXPECT_EQ(va.wBaseVerdeAmarelo, Brl("2277"));
    EXPECT_EQ(va.wBaseINSS, Brl("723"));
    // The smaller of the base and the ceiling goes to this field: 2000.00 is under 2277.00 and
    // goes whole. Category 108 follows the same rule as 107.
    EXPECT_EQ(Total({108, 0, "0.001.0.0", "2000", "2000"}).wBaseVerdeAmarelo, Brl("2000")) << "below the ceiling";
}

TEST_F(ResumoLinhaTest, PaidInTheMonthByTheCompanysFormAndTheTerminationsPaymentDate) {
    TestDatabase db;
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Um')");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (2, 'Dois')");
    // Company 1 pays its employees within the month and its directors on the fifth working day; company 2
    // the other way round.
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDPAGEMP, BDPAGEMPCONTR) values (1, 202401, 1, 2)");
    // These settings are of January 2024 while the builder works on January 2025: a company's form
    // of payment stays in force until a later reference replaces it.
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDPAGEMP, BDPAGEMPCONTR) values (2, 202401, 2, 1)");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDDATAPAGRESCISAO) values (2, 8, "
         "'2025-01-20', '2025-01-30')");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDDATAPAGRESCISAO) values (2, 9, "
         "'2025-01-28', '2025-02-06')");
    // A normal payroll follows the form of the company, with class group 2 reading the directors'
    // one. A termination follows its own payment date instead: worker 8 was paid on 30/01/2025 and
    // counts as paid in the month although company 2 pays its employees later, and worker 9 was
    // paid in February and does not. Without a termination record (worker 10) or company settings
    // (company 3) the answer is false.
    struct Caso {
        int empresa, colaborador, grupoClasse;
        bool rescisao, pago;
    } casos[] = {{1, 7, 1, false, true}, {1, 7, 2, false, false}, {2, 7, 1, false, false}, {2, 7, 2, false, true},
                 {2, 8, 1, true, true},  {2, 9, 1, true, false},  {2, 10, 1, true, false}, {3, 7, 1, false, false}};
    for (const Caso &c : casos) {
        // GetPagoMesAtual looks at the record being filled, so the totals are restarted and the
        // fields are set directly, with no row involved.
        b->pIniciaTotais();
        b->wTotResumo->wEmpresa = c.empresa;
        b->wTotResumo->wColaborador = c.colaborador;
        b->wTotResumo->wClasseCol = c.grupoClasse;
        b->wTotResumo->wRescisao = c.rescisao;
        EXPECT_EQ(b->GetPagoMesAtual(), c.pago) << c.empresa << "/" << c.colaborador << "/" << c.grupoClasse;
    }
}

TEST_F(ResumoLinhaTest, IncomeTaxItemsByTheirClassificationAndTheBasesOfOtherEmployments) {
    struct Caso {
        const char *classificacao;
        // A pointer to the member that should receive the value, so that one loop can check a
        // different field for each classification.
        Currency TTotalDados::*campo;
    } casos[] = {{"9.010.1.8", &TTotalDados::wValorIRAd},
                 {"9.010.1.1", &TTotalDados::wValorIRFer},
                 {"9.010.1.2", &TTotalDados::wValorIRFer},
                 {"9.010.1.0", &TTotalDados::wValorIRRF},
                 {"9.010.2.0", &TTotalDados::wValorISS}};
    for (const Caso &c : casos) {
        const TTotalDados t = Total({101, 1, c.classificacao, "100"});
        EXPECT_EQ(t.*c.campo, Brl("100")) << c.classificacao;
        // If the value also went to a second of these fields, the sum would be 200.00, even though
        // the check above passed.
        Currency soma = t.wValorIRAd + t.wValorIRFer + t.wValorIRRF + t.wValorISS;
        EXPECT_EQ(soma, Brl("100")) << c.classificacao << " goes to one field only";
    }
    // Only the 13th salary's base of other employments leaves the IR base when the month's is 0: 500 - 200.
    EXPECT_EQ(Total({101, 0, "0.001.0.0", "0", "0", "0", "500", "200"}).wBaseIRRF, Brl("300"));
}

TEST(ResumoContabil, AnItemPaidPartlyInATerminationIsSplitBetweenItsGroups) {
    std::unique_ptr<TRelEspelhoResumoFolhaMgr> b(TRelEspelhoResumoFolhaMgr::CreateMgr(nullptr, false));
    b->pSetaCampos(nullptr, 0, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "", "",
                   TTipoComboCalc::ccFolhaNormal, "202601", "", "202601", " null ", "", 0, "null", "", "", "0");
    b->SetResumoContabil(true);
    TClientDataSet aux(nullptr), contab(nullptr);
    for (const char *c : {"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "Codigo_Verba", "Grupo_Classe"})
        aux.AddField(c, VarType::Integer);
    aux.AddField("Provento", VarType::Boolean);
    aux.AddField("Classificacao_Verba", VarType::Text, 20);
    for (const char *c : {"Referencia_Verba", "Referencia_Verba_Resc"})
        aux.AddField(c, VarType::Real);
    for (const char *c : {"Valor_Verba", "Valor_Verba_Resc"})
        aux.AddField(c, VarType::Money);
    aux.CreateDataSet();
    for (const char *c : {"Codigo_Empresa", "Cod_Tomador", "Codigo_CC", "bdOrdem", "Tipo_Folha", "xbdpro", "xbddes",
                          "Codigo_Verba", "Codigo_Verba_Desc"})
        contab.AddField(c, VarType::Integer);
    contab.AddField("Desc_Tipo_Folha", VarType::Text, 30);
    for (const char *c : {"Referencia_Verba", "Referencia_Verba_Desc"})
        contab.AddField(c, VarType::Real);
    for (const char *c :
         {"Valor_Verba", "Valor_Verba_Desc", "Valor_Verba_Col", "Valor_Verba_Emp", "Valor_Verba_Aut", "Valor_Verba_Est",
          "Valor_Verba_Desc_Col", "Valor_Verba_Desc_Emp", "Valor_Verba_Desc_Aut", "Valor_Verba_Desc_Est"})
        contab.AddField(c, VarType::Money);
    contab.CreateDataSet();
    // The builder takes the item from the current row of aux and writes the split rows into
    // contab, which starts empty.
    b->wClientAuxTotVerbas = &aux;
    b->FTotalVerbasContab = &contab;
    // Item 1 of an employee: 1000.00 of which 300.00 in the termination, references 30 and 9.
    auto item = [&](int verba, const char *cls, const char *valor, const char *resc, double ref, double refResc) {
        aux.Append();
        aux.FieldByName("Codigo_Empresa") = Variant(1);
        aux.FieldByName("Codigo_Verba") = Variant(verba);
        aux.FieldByName("Grupo_Classe") = Variant(1);
        aux.FieldByName("Provento") = Variant(true);
        aux.FieldByName("Classificacao_Verba") = Variant(std::string(cls));
        aux.FieldByName("Referencia_Verba") = Variant(ref);
        aux.FieldByName("Referencia_Verba_Resc") = Variant(refResc);
        aux.FieldByName("Valor_Verba") = Variant(Brl(valor));
        aux.FieldByName("Valor_Verba_Resc") = Variant(Brl(resc));
        aux.Post();
        // Called right after the row is posted, while it is still the current one. Earlier items
        // stay in aux but are not worked again.
        b->pResumoContabilVerba();
    };
    item(1, "0.001.0.0", "1000", "300", 30, 9);
    // The same with references 0 and 0: the payroll pass is skipped, only the termination's 300.00 is written.
    item(2, "0.001.0.0", "1000", "300", 0, 0);
    std::map<std::pair<int, int>, std::pair<Currency, double>> linhas;
    // The key is the accounting group and the item, so item 1 is expected under {1, 1} for the
    // payroll part and under {2, 1} for the termination part.
    for (contab.First(); !contab.Eof(); contab.Next()) {
        // The items are of class group 1, so the full value must also be in the employees' column.
        EXPECT_EQ(contab.FieldByName("Valor_Verba").AsCurrency(), contab.FieldByName("Valor_Verba_Col").AsCurrency());
        linhas[{contab.FieldByName("Tipo_Folha").AsInteger(), contab.FieldByName("Codigo_Verba").AsInteger()}] = {
            contab.FieldByName("Valor_Verba").AsCurrency(), contab.FieldByName("Referencia_Verba").AsFloat()};
    }
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas.at({1, 1}).first, Brl("700"));   // 1000 - 300
    EXPECT_DOUBLE_EQ(linhas.at({1, 1}).second, 21); // 30 - 9
    EXPECT_EQ(linhas.at({2, 1}).first, Brl("300"));
    EXPECT_DOUBLE_EQ(linhas.at({2, 1}).second, 9);
    EXPECT_EQ(linhas.at({2, 2}).first, Brl("300"));
    EXPECT_FALSE(linhas.count({1, 2}));
    // aux and contab are declared after b and destroyed before it, so the builder must let go of
    // them while they still exist.
    b->wClientAuxTotVerbas = nullptr;
    b->FTotalVerbasContab = nullptr;
}

TEST(ResumoTextos, TheLayoutsReadTotalsAndPayItemsAsText) {
    std::unique_ptr<TRelEspelhoResumoFolhaMgr> b(TRelEspelhoResumoFolhaMgr::CreateMgr(nullptr, false));
    TClientDataSet geral(nullptr), verbas(nullptr);
    b->FTotalGeral = &geral;
    b->pCriaCampoTotalGeral();
    geral.Append();
    geral.FieldByName("Codigo_Empresa") = Variant(1);
    geral.FieldByName("QUANTIDADE0") = Variant(3);
    geral.FieldByName("QUANTIDADE2") = Variant(2);
    geral.FieldByName("PROVENTOS0") = Variant(Brl("1234.5"));
    geral.FieldByName("PROVENTOS2") = Variant(Brl("1000"));
    geral.Post();
    // A name without a class number adds up the classes: 3 + 2 = 5, with the classes left unset
    // counting as zero. A name with the number at its end reads that class alone, and an unknown
    // name gives an empty text.
    EXPECT_EQ(b->GetDadoTotalGeral(0, "QUANTIDADE"), "5");
    EXPECT_EQ(b->GetDadoTotalGeral(0, "QUANTIDADE2"), "2");
    EXPECT_EQ(b->GetDadoTotalGeral(0, "PROVENTOS"), "2.234,50");
    EXPECT_EQ(b->GetDadoTotalGeral(0, "PROVENTOS0"), "1.234,50");
    EXPECT_EQ(b->GetDadoTotalGeral(0, "NAOEXISTE"), "");
    EXPECT_EQ(b->GetDadoTotalGeral(2, "Cod_Tomador"), "") << "no code-150 set";
    for (const char *c : {"Tipo_Referencia_Verba", "Tipo_Codigo_Verba", "Codigo_Verba"})
        verbas.AddField(c, VarType::Integer);
    verbas.AddField("Tipo_Ref_Horas", VarType::Boolean);
    verbas.AddField("Referencia_Verba", VarType::Real);
    verbas.AddField("Valor_Verba", VarType::Money);
    verbas.AddField("Classificacao_Verba", VarType::Text, 20);
    verbas.CreateDataSet();
    b->FTotalVerba = &verbas;
    // With type 1 and hours, the fraction becomes minutes: 7.25 is 7 hours and 0.25 x 60 = 15
    // minutes. Hours do not wrap at 24, so 100.5 gives "100:30". Without hours the number is
    // written with a decimal comma. Type 2 and a reference of 0 print nothing, and 7.9999 has
    // 59.994 minutes, which round up to the next hour.
    struct Caso {
        int tipoRef;
        bool horas;
        double referencia;
        const char *esperada;
    } casos[] = {{1, true, 7.25, "07:15"}, {1, true, 100.5, "100:30"}, {1, false, 7.25, "7,25"},  {2, true, 7.25, ""},
                 {3, false, 12, "12,00"},  {1, true, 0, ""},           {1, true, 7.9999, "08:00"}};
    for (const Caso &c : casos) {
        verbas.EsvaziaLinhas();
        verbas.Append();
        verbas.FieldByName("Tipo_Referencia_Verba") = Variant(c.tipoRef);
        verbas.FieldByName("Tipo_Ref_Horas") = Variant(c.horas);
        verbas.FieldByName("Referencia_Verba") = Variant(c.referencia);
        verbas.FieldByName("Codigo_Verba") = Variant(0);
        verbas.FieldByName("Valor_Verba") = Variant(Brl("8.5"));
        verbas.FieldByName("Tipo_Codigo_Verba") = Variant(2);
        // This classification, with the type 2 set above, makes the value a count of hours, so 8.5
        // reads as "08:30" and not as an amount of money.
        verbas.FieldByName("Classificacao_Verba") = Variant(std::string("0.855.0.1"));
        verbas.Post();
        EXPECT_EQ(b->GetDadoTotalVerbas(0, "Referencia_Verba"), c.esperada) << c.referencia;
        EXPECT_EQ(b->GetDadoTotalVerbas(0, "Codigo_Verba"), "") << "a code of 0 is no pay item";
        EXPECT_EQ(b->GetDadoTotalVerbas(0, "Valor_Verba"), "08:30") << "an hours bank item shows hours";
    }
    // 1.9999 hours are 1 hour and 59.994 minutes: the minutes round to a whole hour.
    verbas.Edit();
    verbas.FieldByName("Valor_Verba") = Variant(Brl("1.9999"));
    verbas.Post();
    EXPECT_EQ(b->GetDadoTotalVerbas(0, "Valor_Verba"), "02:00");
    b->FTotalGeral = nullptr;
    b->FTotalVerba = nullptr;
}

// --- the summary of the demo's stored month ------------------------------------------------------------

class ResumoDemoTest : public JaneiroDemoGravadoTest {
protected:
    static std::map<int, Holerite> Holerites(const std::string &prFolha = "normal", int prRef = 202601) {
        std::map<int, Holerite> h;
        SelecaoFolha s{prRef, 1, true, {}};
        // The payslips are kept by worker code, so a second one of the same worker would replace
        // the first. The counts compared below are therefore counts of workers.
        TipoDeFolha(prFolha)->LeHolerites(s, [&](const Holerite &x) { h[x.codcol] = x; });
        return h;
    }
    static PedidoResumo Pedido(int emissao) {
        PedidoResumo p;
        p.espelho.competencia = 202601;
        p.espelho.empresa = 1;
        p.espelho.emissao = emissao;
        return p;
    }
};

TEST_F(ResumoDemoTest, TheGeneralTotalsAreTheSumsOfTheStoredPayslips) {
    const auto holerites = Holerites();
    // Guards the comparisons: with no stored payslips, the sums on both sides would be zero and
    // the test would pass without checking anything.
    ASSERT_GT(holerites.size(), 10u);
    Currency proventos, descontos, liquido, inss, irrf;
    for (const auto &[c, h] : holerites) {
        proventos += h.proventos;
        descontos += h.descontos;
        liquido += h.liquido;
        inss += h.inss;
        irrf += h.irrf;
    }
    for (const int emissao : {0, 1, 2}) {
        const Resumo r = LeResumo(Pedido(emissao));
        Currency p, d, l, i;
        int ativos = 0;
        // Rows of class 0 and above break down the same money that the rows with a negative class
        // hold in total, so adding both kinds would count it twice.
        for (const TotalResumo &t : r.totais)
            if (t.classe < 0) {
                p += t.proventos;
                d += t.descontos;
                l += t.liquido;
                i += t.inss;
                ativos += t.ativos;
            }
        EXPECT_EQ(p, proventos) << emissao;
        EXPECT_EQ(d, descontos) << emissao;
        EXPECT_EQ(l, liquido) << emissao;
        EXPECT_EQ(i, inss) << emissao;
        if (emissao == 0) {
            EXPECT_EQ(ativos, int(holerites.size()));
        }
        // The pay items of the two columns sum to the same earnings and deductions.
        Currency vp, vd;
        // Types above 1 are left out because they are not part of the earnings and deductions of a
        // payslip. The accounting comparison in a later test adds them as well.
        for (const VerbaResumo &v : r.verbas)
            if (v.tipo_codigo <= 1)
                (v.provento ? vp : vd) += v.valor;
        EXPECT_EQ(vp, proventos) << emissao;
        EXPECT_EQ(vd, descontos) << emissao;
    }
}

TEST_F(ResumoDemoTest, TheChecksTellOnlyTheEmployeesWithoutAPayroll) {
    const auto holerites = Holerites();
    const Resumo r = LeResumo(Pedido(1));
    int sem = 0;
    for (const std::string &a : r.avisos) {
        // This must match the start of the warning letter by letter. If the wording changes, no
        // warning is recognised and the last check of the test fails.
        const std::string marca = "Colaborador sem cálculo. Empresa: 1 Colaborador: ";
        if (a.compare(0, marca.size(), marca) != 0)
            continue;
        ++sem;
        // The worker's code follows directly after the marker; stoi stops at the first character
        // that is not a digit, so text after the code does no harm.
        const int col = std::stoi(a.substr(marca.size()));
        EXPECT_FALSE(holerites.count(col)) << a;
    }
    EXPECT_GT(sem, 0) << "the demo has active employees without January's payroll";
}

TEST_F(ResumoDemoTest, EachPayItemIsOneRowPerGroupWithItsSum) {
    const Resumo r = LeResumo(Pedido(0));
    std::map<std::pair<int, bool>, int> vezes;
    // The column is part of the key, so an item that appears once as an earning and once as a
    // deduction is not taken for a repeated row.
    for (const VerbaResumo &v : r.verbas)
        ++vezes[{v.verba, v.provento}];
    for (const auto &[k, n] : vezes)
        EXPECT_EQ(n, 1) << "item " << k.first << " once in the company's totals";
    // The accounting summary splits the same items among its groups: the termination of employee 28 in
    // January goes to "RESCISÃO", and the groups add up to both columns of the pay items, the other
    // earnings and deductions (FGTS, its fine) included; the SEFIP FGTS is the month's FGTS but the
    // termination guide's: employee 28's 455.76 (8 % of 5697.00) and 43.60 of the 13th salary (8 % of 545.08).
    Currency esquerda, direita, fgts;
    for (const VerbaResumo &v : r.verbas)
        (v.provento ? esquerda : direita) += v.valor;
    for (const TotalResumo &t : r.totais)
        if (t.classe < 0)
            fgts += t.fgts;
    PedidoResumo p = Pedido(0);
    p.contabil = true;
    const Resumo c = LeResumo(p);
    Currency proventos, descontos, sefip, guia;
    std::set<std::string> grupos;
    for (const ContabilResumo &k : c.contabil) {
        proventos += k.proventos;
        descontos += k.descontos;
        sefip += k.fgts_sefip;
        guia += k.fgts_guia + k.fgts_guia13;
        grupos.insert(k.descricao);
    }
    EXPECT_EQ(proventos, esquerda);
    EXPECT_EQ(descontos, direita);
    EXPECT_EQ(guia, Brl("499.36")); // 455.76 + 43.60
    EXPECT_EQ(sefip + guia, fgts);
    EXPECT_TRUE(grupos.count("FOLHA") && grupos.count("RESCISÃO")) << grupos.size();
}

TEST_F(ResumoDemoTest, TheThirteenthSalarysSummaryIsTheSumOfItsPayslips) {
    TComponent owner(nullptr);
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_13Salario> calculo(TCalculo::Create<TCalculo_13Salario>(&owner));
    calculo->SetInconsistencia(&lista);
    // The run has to store its results, because both the payslips and the summary compared below
    // are read from what is stored.
    calculo->pGravaCalculo(true);
    calculo->Select_Calc(&owner, 202512, "BDCODEMP = 1", "", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    calculo->FreeCalc();
    const auto holerites = Holerites("13", 202512);
    ASSERT_GT(holerites.size(), 10u) << TextosDaLista(lista);
    Currency proventos, descontos, liquido, inss;
    for (const auto &[c, h] : holerites) {
        proventos += h.proventos;
        descontos += h.descontos;
        liquido += h.liquido;
        inss += h.inss;
    }
    PedidoResumo p = Pedido(0);
    p.espelho.tipo = TTipoComboCalc::cc13Salario;
    p.espelho.competencia = 202512;
    const Resumo r = LeResumo(p);
    ASSERT_FALSE(r.totais.empty());
    // The grand total is the last row, which the class of -1 confirms. The check for an empty list
    // has to come first, since back() on an empty vector is undefined.
    const TotalResumo &t = r.totais.back();
    EXPECT_EQ(t.classe, -1);
    EXPECT_EQ(t.proventos, proventos);
    EXPECT_EQ(t.descontos, descontos);
    EXPECT_EQ(t.liquido, liquido);
    EXPECT_EQ(t.inss, inss);
    EXPECT_EQ(t.ativos, int(holerites.size()));
}

} // namespace
} // namespace folha::test
