// Averages of variable pay of an employee: the months of the stored payrolls in the union plan's
// windows, the range rule, the correction index, the DSR months, the highest period and the getters,
// and the launch sheet of the calculation month laid over the employee's pay items.
#include "CalculoTeste.h"
#include "engine/uMedias.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folha::currency_literals;

namespace folha::test {
namespace {

using T = TTipoCalculoPeriodo;

//! A proportional acquisition period with its vacation code.
TPerAqui PerAqui(TDateTime prIni, TDateTime prFim, int prCodigo) {
    TPerAqui p;
    p.FPerAquiIni = prIni, p.FPerAquiFim = prFim, p.FCodFerias = prCodigo;
    p.FTipoFerias = TTipoFerias::tfProporcionais;
    return p;
}

// Demo pay items: 6 commissions (0.001.3.0), 7 overtime 50 % (0.006.0.0), 9 DSR on overtime (0.005.0.2).
class MediasTest : public CalculoTest {
protected:
    void SetUp() override {
        auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
        // The demo's own plan and history make way for the cases' own.
        for (const char *t : {"QRH_BASE_ITEMS_MEDIASSIND", "QRH_BASE_TMS_CLASS", "QRH_BASE_TTIPOMEDIASIND",
                              "QRH_BASE_TPLANOMEDIASSIND", "QRHF_EMP_TVERBAFN"})
            exec(std::string("delete from ") + t);
        exec("update QRH_BASE_TSINDTRAB set BDCODPMS = 1");
        exec("insert into QRH_BASE_TPLANOMEDIASSIND values (1, 'Plano dos metalúrgicos')");
        // Overtime (its DSR is type 2), DSR on overtime, commissions: all averaged on the value.
        exec("insert into QRH_BASE_TTIPOMEDIASIND values (1, 'Horas extras', 2, 2)");
        exec("insert into QRH_BASE_TTIPOMEDIASIND values (2, 'DSR', 2, 0)");
        exec("insert into QRH_BASE_TTIPOMEDIASIND values (3, 'Comissões', 2, 0)");
        exec("insert into QRH_BASE_TMS_CLASS values (1, '0.006')");
        exec("insert into QRH_BASE_TMS_CLASS values (2, '0.005')");
        exec("insert into QRH_BASE_TMS_CLASS values (3, '0.001.3')");
        // 13th salary over 12 months: overtime over the months with averages, DSR with no range,
        // commissions over the 3 highest months.
        exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS, "
             "BDRANGEIMS, BDTIPORANGEIMS) values (1, 1, 1, 1, 12, 12, 1)");
        exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS, "
             "BDRANGEIMS, BDTIPORANGEIMS) values (1, 2, 1, 2, 12, 0, 0)");
        exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS, "
             "BDRANGEIMS, BDTIPORANGEIMS) values (1, 3, 1, 3, 12, 3, 2)");
        // The overtime months are corrected by a monthly percentage: 10 % in March, none in July.
        exec("insert into TINDICES values (1, 'Reajuste da convenção', 1, 0)");
        for (int mes = 1; mes <= 11; ++mes)
            if (mes != 7)
                exec("insert into TINDICES_VALORES values (1, " + std::to_string(202500 + mes) + ", " +
                     (mes == 3 ? "10" : "0") + ")");
        exec("insert into QRH_BASE_TINDICES_MEDIASSIND values (1, 1, 1, 1)");
        // Carlos (employee 2): overtime in January, March, June and November; DSR in those months and
        // in August; commissions from January to April.
        const struct {
            int ref, verba;
            const char *valor;
        } pagos[] = {{202501, 7, "100"}, {202503, 7, "200"}, {202506, 7, "120"}, {202511, 7, "80"}, {202501, 9, "20"},
                     {202503, 9, "40"},  {202506, 9, "24"},  {202511, 9, "16"},  {202508, 9, "10"}, {202501, 6, "500"},
                     {202502, 6, "600"}, {202503, 6, "700"}, {202504, 6, "400"}, {202412, 7, "999"}};
        for (const auto &p : pagos)
            exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, 2, " +
                 std::to_string(p.ref) + ", " + std::to_string(p.verba) + ", " + p.valor + ")");
    }
    TCalculoTeste &Carlos() {
        auto &c = Seleciona("BDCODCOL = 2", 202512);
        EXPECT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(2)}));
        return c;
    }
};

TEST_F(MediasTest, ThirteenthSalaryAveragesWorkedOutMonthByMonth) {
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    EXPECT_EQ(m.GetMedia13Salario(1), Currency()) << "nothing before Calcula";
    m.Calcula({T::tcpDecimoTerc});
    ASSERT_EQ(m.CalcPeriodos()->Count(), 3);
    // Overtime: the months with overtime are January 100, March 200 + 10 % = 220, June 120 and
    // November 80; the seven months without it leave the divisor: 520 / 4. December 2024 is before
    // the window (January to November).
    EXPECT_EQ(m.GetMedia13Salario(1), Brl("130.00"));
    // DSR: August is dropped, the overtime had no items then; 11 months count: 100 / 11.
    EXPECT_EQ(m.GetMedia13Salario(2), Brl("9.09"));
    // Commissions: the three highest months (700, 600, 500); April's 400 is left out: 1800 / 3.
    EXPECT_EQ(m.GetMedia13Salario(3), Brl("600.00"));

    TPeriodo &he = *m.CalcPeriodos()->GetItem(0);
    EXPECT_EQ(he.GetDataInicio(), TDateTime::EncodeDate(2025, 1, 1));
    EXPECT_EQ(he.GetDataFinal(), TDateTime::EncodeDate(2025, 11, 30));
    EXPECT_EQ(he.GetVerbasMedia()->GetVerba(7)->wValor, 130.00_brl);
    const TVerbaCalc *marco = he.GetAnoMes(202503)->VerbasPer()->GetVerba(7);
    EXPECT_EQ(marco->wValorOriginal, 200.00_brl);
    EXPECT_EQ(marco->wValor, 220.00_brl);
    EXPECT_TRUE(he.FMaiorPeriodo);
    EXPECT_EQ(m.CalcPeriodos()->GetItem(1)->GetAnoMes(202508)->VerbasPer()->Count(), 0);
    EXPECT_FALSE(m.CalcPeriodos()->GetItem(2)->GetAnoMes(202504)->FInclMes);

    // The month without an index value is reported, naming the plan and the employee.
    ASSERT_EQ(m.Avisos().size(), 1u);
    EXPECT_NE(m.Avisos()[0].find("Plano de médias 1, item 1"), std::string::npos) << m.Avisos()[0];
    EXPECT_NE(m.Avisos()[0].find("colaborador 2"), std::string::npos) << m.Avisos()[0];
    EXPECT_NE(m.Avisos()[0].find("202507"), std::string::npos) << m.Avisos()[0];

    m.Clear();
    EXPECT_EQ(m.GetMedia13Salario(1), Currency()) << "nothing after Clear";
    EXPECT_EQ(m.CalcPeriodos()->Count(), 0);
}

TEST_F(MediasTest, APlanItemWithoutMonthsIsReported) {
    db.Con().ExecuteImmediate("update QRH_BASE_ITEMS_MEDIASSIND set BDMESESIMS = 0 where BDCODIMS = 3");
    auto &c = Carlos();
    c.FMedias->Calcula({T::tcpDecimoTerc});
    EXPECT_EQ(c.FMedias->GetMedia13Salario(3), Currency());
    bool achou = false;
    for (const auto &a : c.FMedias->Avisos())
        achou = achou ||
                a.find("item 3 (empresa 1, colaborador 2): o item não tem quantidade de meses") != std::string::npos;
    EXPECT_TRUE(achou);
}

TEST_F(MediasTest, TheHighestPeriodOfAGroupAnswers) {
    // A second overtime item on the same window without DSR: 130 + 9.09 of the first beats its own sum.
    db.Con().ExecuteImmediate("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, "
                              "BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS) values (1, 4, 1, 1, 12, 0, 0)");
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    m.Calcula({T::tcpDecimoTerc});
    ASSERT_EQ(m.CalcPeriodos()->Count(), 4);
    TPeriodo &segundo = *m.CalcPeriodos()->GetItem(3);
    // Without range the second divides 600 (March corrected? no: its item has no index) by 11.
    EXPECT_EQ(segundo.GetVerbasMedia()->GetVerba(7)->wValor, 45.45_brl) << "500 / 11";
    EXPECT_EQ(m.GetMedia13Salario(1), Brl("130.00"));
    EXPECT_TRUE(m.CalcPeriodos()->GetItem(0)->FMaiorPeriodo);
    EXPECT_FALSE(segundo.FMaiorPeriodo);
    EXPECT_EQ(m.GetSomaAgregado(*m.CalcPeriodos()->GetItem(0), false), 9.09_brl);
    EXPECT_EQ(m.GetSomaAgregado(*m.CalcPeriodos()->GetItem(1), false), 130.00_brl) << "the DSR weighs its average";
}

TEST_F(MediasTest, VacationAddsTheBestOfEachAcquisitionPeriod) {
    // Commissions over the months of each acquisition period, 12 months, no range.
    db.Con().ExecuteImmediate("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, "
                              "BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS, BDMEDFERIMS) values (1, 5, 0, 3, 12, 0, 0, 1)");
    auto &c = Carlos();
    TListPerAqui aquisicoes;
    const TDateTime ini1 = TDateTime::EncodeDate(2025, 1, 1), fim1 = TDateTime::EncodeDate(2025, 12, 31);
    const TDateTime ini2 = TDateTime::EncodeDate(2025, 3, 1), fim2 = TDateTime::EncodeDate(2026, 2, 28);
    aquisicoes.Add(PerAqui(ini1, fim1, 7));
    aquisicoes.Add(PerAqui(ini2, fim2, 8));
    TMedias &m = *c.FMedias;
    m.SetListaPeriodosAquisitivos(&aquisicoes);
    m.Calcula({T::tcpFeriasProp});
    ASSERT_EQ(m.CalcPeriodos()->Count(), 2);
    // January to November: (500 + 600 + 700 + 400) / 11 = 200.00; March to November: (700 + 400) / 9 = 122.22.
    EXPECT_EQ(m.GetMediaFeriasProporcionais(3, ini1, fim1, 7), Brl("200.00"));
    EXPECT_EQ(m.GetMediaFeriasProporcionais(3, ini2, fim2, 8), Brl("122.22"));
    EXPECT_EQ(m.GetMediaFeriasProporcionais(3), Brl("322.22"));
    EXPECT_EQ(m.GetMediaFeriasDobro(3), Brl("0"));
    EXPECT_TRUE(m.CalcPeriodos()->GetItem(0)->FMaiorPeriodo);
    EXPECT_TRUE(m.CalcPeriodos()->GetItem(1)->FMaiorPeriodo);
    m.Clear();
}

// The demo's plan and 2025 history: the 13th-salary averages of December 2025 of three employees,
// January to November (11 months) with no range, overtime also over its 6 highest months.
class MediasDemoTest : public CalculoTest {};

TEST_F(MediasDemoTest, ThirteenthSalaryAveragesOfThreeEmployees) {
    struct Caso {
        int col;
        const char *horas_extras, *dsr, *noturno, *comissoes;
    } casos[] = {
        // Ana: overtime 110 + 220 + 165 + 55 = 550: 550 / 11 = 50.00 against the 6 highest months
        // 550 / 6 = 91.67 (+ DSR 110 / 11 = 10.00 on both sides): 91.67 answers.
        {1, "91.67", "10.00", "0", "0"},
        // Carlos: overtime 390 + 150 + 60 = 600: 54.55 against 600 / 6 = 100.00; DSR 120 / 11 = 10.91;
        // night additional 9 x 50 = 450 / 11 = 40.91.
        {2, "100.00", "10.91", "40.91", "0"},
        // Marcos: commissions 300 + 500 + 700 + 400 + 600 = 2500 / 11 = 227.27; overtime 92 / 6 = 15.33.
        {3, "15.33", "0", "0", "227.27"},
    };
    auto &c = Seleciona("", 202512);
    for (const auto &caso : casos) {
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(caso.col)}));
        TMedias &m = *c.FMedias;
        m.Calcula({T::tcpDecimoTerc});
        EXPECT_EQ(m.GetMedia13Salario(1), Brl(caso.horas_extras)) << caso.col;
        EXPECT_EQ(m.GetMedia13Salario(2), Brl(caso.dsr)) << caso.col;
        EXPECT_EQ(m.GetMedia13Salario(3), Brl(caso.noturno)) << caso.col;
        EXPECT_EQ(m.GetMedia13Salario(4), Brl(caso.comissoes)) << caso.col;
        m.Clear();
    }
}

// Each union's rule for the termination month (whether it counts in the averages, and how) is the
// employee's own union's, whichever union the run read before him.
TEST_F(MediasDemoTest, EachEmployeeTakesHisOwnUnionsTerminationMonthRule) {
    db.Con().ExecuteImmediate("insert into QRH_BASE_TSINDTRAB (BDCODSINTRAB, BDDESCSINTRAB, BDMESRESCMEDIASST, "
                              "BDTIPOMESRESCMEDIASST) values (902, 'Sindicato das regras de rescisão', 1, 2)");
    db.Con().ExecuteImmediate("update QRH_BASE_TSINDTRAB set BDMESRESCMEDIASST = 0, BDTIPOMESRESCMEDIASST = 0 "
                              "where BDCODSINTRAB = (select BDCODSINTRAB from QRH_EMP_TCOLCON where BDCODEMP = 1 and "
                              "BDCODCOL = 1)");
    db.Con().ExecuteImmediate("update QRH_EMP_TCOLCON set BDCODSINTRAB = 902 where BDCODEMP = 1 and BDCODCOL = 2");
    auto &c = Seleciona("", 202512);
    struct Caso {
        int col;
        bool conta;
        int tipo;
    } casos[] = {{1, false, 0}, {2, true, 2}, {1, false, 0}};
    for (const auto &caso : casos) {
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(caso.col)}));
        TMedias &m = *c.FMedias;
        m.Calcula({T::tcpDecimoTerc});
        EXPECT_EQ(m.Contrato().MesRescisaoMedias, caso.conta) << caso.col;
        EXPECT_EQ(m.Contrato().TipoMesRescisaoMedias, caso.tipo) << caso.col;
        m.Clear();
    }
}

// The vacation of December 2025 over the 12 months worked before it (December 2024 to November 2025):
// every month counts, so the plan's items without range divide by 12.
TEST_F(MediasDemoTest, VacationAveragesOfThreeEmployees) {
    struct Caso {
        int col;
        const char *horas_extras, *dsr, *noturno, *comissoes;
    } casos[] = {
        // Ana: overtime 550 / 12 = 45.83 against the 6 highest months 550 / 6 = 91.67; DSR 110 / 12.
        {1, "91.67", "9.17", "0", "0"},
        // Carlos: overtime 600 / 12 = 50.00 against 600 / 6 = 100.00; DSR 120 / 12; night 450 / 12.
        {2, "100.00", "10.00", "37.50", "0"},
        // Marcos: overtime 92 / 6 = 15.33; commissions 2500 / 12 = 208.33.
        {3, "15.33", "0", "0", "208.33"},
    };
    auto &c = Seleciona("", 202512);
    for (const auto &caso : casos) {
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(caso.col)}));
        TListPerAqui aquisicoes;
        aquisicoes.Add(PerAqui(TDateTime::EncodeDate(2025, 4, 2), TDateTime::EncodeDate(2026, 4, 1), 1));
        TMedias &m = *c.FMedias;
        m.SetListaPeriodosAquisitivos(&aquisicoes);
        m.Calcula({T::tcpFeriasProp});
        EXPECT_EQ(m.CalcPeriodos()->GetItem(0)->GetDataInicio(), TDateTime::EncodeDate(2024, 12, 1)) << caso.col;
        EXPECT_EQ(m.GetMediaFeriasProporcionais(1), Brl(caso.horas_extras)) << caso.col;
        EXPECT_EQ(m.GetMediaFeriasProporcionais(2), Brl(caso.dsr)) << caso.col;
        EXPECT_EQ(m.GetMediaFeriasProporcionais(3), Brl(caso.noturno)) << caso.col;
        EXPECT_EQ(m.GetMediaFeriasProporcionais(4), Brl(caso.comissoes)) << caso.col;
        m.Clear();
    }
}

TEST_F(MediasTest, LaunchSheetAndPreparedEntriesOfTheMonth) {
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDVALLANC) "
         "values (1, 2, 1, 6, 202512, '2025-12-05', 150)");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDVALLANC, "
         "BDVALCONGLANC) values (1, 2, 2, 6, 202512, '2025-12-06', 20.5, 'TRUE')");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDZERAR) "
         "values (1, 2, 3, 10, 202512, '2025-12-07', 'TRUE')");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDVALLANC) "
         "values (1, 2, 4, 13, 202512, '2025-12-07', 99)");
    exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDREFERENCIA, BDCODVER, BDVALVPFN) "
         "values (1, 2, 202512, 8, 30)");
    auto &c = Carlos();
    TVerbasCalc lista(nullptr, c.GetDAOVerbaEmp());
    lista.AddVerba(6, {}, 10.00_brl, {}, {}, {}, TOrVerba::tovEmp, "");
    lista.AddVerba(10, 5.00_brl, 40.00_brl, {}, {}, {}, TOrVerba::tovSind, "");
    lista.AddVerba(13, {}, 7.00_brl, {}, {}, {}, TOrVerba::tovnSind, "");
    c.FMedias->AdicionaVerbasPlanilha(1, 2, &lista, 202512);
    c.FMedias->AdicionaVerbasPlanilhaTomador(1, 2, &lista, 202512);

    const TVerbaCalc *comissao = lista.GetVerba(6);
    EXPECT_EQ(comissao->wValor, 170.50_brl);
    EXPECT_EQ(comissao->wRef, Currency());
    EXPECT_EQ(comissao->wOrVerba, TOrVerba::tovPlanLancValor);
    EXPECT_EQ(comissao->wFormVal(), "150 + 20.5");
    EXPECT_TRUE(comissao->wIgFormVal) << "the last row froze the value";
    EXPECT_EQ(comissao->GetDataLanc(), TDateTime::EncodeDate(2025, 12, 6));
    const TVerbaCalc *zerada = lista.GetVerba(10);
    EXPECT_EQ(zerada->wValor, Currency());
    EXPECT_EQ(zerada->wRef, Currency());
    EXPECT_EQ(zerada->wOrVerba, TOrVerba::tovPlanLancValor);
    EXPECT_EQ(lista.GetVerba(13)->wValor, 7.00_brl) << "an exclusion-list item is left alone";
    const TVerbaCalc *rateio = lista.GetVerba(8);
    ASSERT_NE(rateio, nullptr);
    EXPECT_EQ(rateio->wValor, 30.00_brl);
    EXPECT_EQ(rateio->wOrVerba, TOrVerba::tovPlanLancRateioValor);
    EXPECT_EQ(rateio->GetDataLanc(), TDateTime::EncodeDate(2025, 12, 1));
}

// The normal payroll's own assembly already brings the month's launch sheet (origin tovPlanLanc): the
// averages' projection must not lay the same rows over it again, or the month's overtime counts twice.
// A configured item still takes the rows, each of them once.
TEST_F(MediasTest, TheSheetIsNotLaidTwiceOverItemsTheAssemblyBroughtFromIt) {
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC) "
         "values (1, 2, 1, 7, 202512, '2025-12-05', 10)");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC) "
         "values (1, 2, 2, 8, 202512, '2025-12-05', 4)");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC) "
         "values (1, 2, 3, 8, 202512, '2025-12-06', 2)");
    auto &c = Carlos();
    TVerbasCalc lista(nullptr, c.GetDAOVerbaEmp());
    TVerbaCalc *he = lista.AddVerba(7, 10.00_brl, {}, {}, {}, {}, TOrVerba::tovPlanLanc, "");
    he->wFormRef = "10";
    lista.AddVerba(8, {}, {}, {}, {}, {}, TOrVerba::tovEmp, "");
    c.FMedias->AdicionaVerbasPlanilha(1, 2, &lista, 202512);
    EXPECT_EQ(lista.GetVerba(7)->wRef, 10.00_brl);
    EXPECT_EQ(lista.GetVerba(7)->wFormRef, "10");
    EXPECT_EQ(lista.GetVerba(8)->wRef, 6.00_brl) << "a configured item takes both rows";
    EXPECT_EQ(lista.GetVerba(8)->wFormRef, "4 + 2");
}

TEST_F(MediasTest, AnAverageOfHoursIsValuedByItsFormula) {
    // Tips paid per hour (class 0.001.3, averaged with the commissions on the reference): the value
    // of the average comes from the pay item's own formula over the averaged hours.
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "values (60, 'Gorjeta por hora', 'Gorjeta', '0.001.3.1', 25, 'rf(60) * 12.5')");
    exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (60, 202001, 0)");
    exec("update QRH_BASE_TTIPOMEDIASIND set BDTIPOTMS = 1 where BDCODTMS = 3");
    exec("delete from QRHF_EMP_TVERBAFN where BDCODVER = 6");
    const struct {
        int ref;
        const char *horas;
    } gorjetas[] = {{202501, "10"}, {202502, "20"}, {202503, "30"}, {202504, "40"}};
    for (const auto &g : gorjetas)
        exec(
            "insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) values (1, 2, " +
            std::to_string(g.ref) + ", 60, " + g.horas + ", 0)");
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    m.Calcula({T::tcpDecimoTerc});
    // The three highest months by hours: 40 + 30 + 20 = 90 hours / 3 = 30.00 hours, valued by the
    // formula at 12.50 an hour: 375.00.
    const TVerbaCalc *media = m.CalcPeriodos()->GetItem(2)->GetVerbasMedia()->GetVerba(60);
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->wRef, 30.00_brl);
    EXPECT_TRUE(media->wIgFormRef);
    EXPECT_EQ(media->wValor, 375.00_brl);
    EXPECT_EQ(m.GetMedia13Salario(3), Brl("375.00"));
    // The value-averaged overtime keeps its averaged amount: the formula does not run over it.
    EXPECT_EQ(m.GetMedia13Salario(1), Brl("130.00"));
}

TEST_F(MediasTest, TheCurrentMonthIsProjectedWithTheOvertimeAverage) {
    // December's launch sheet: overtime 50 % typed at 999.00 and overtime 100 % at 45.00.
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    // Both overtime items taken here as part of the overtime base, as an additional would be.
    exec("update QRH_BASE_TVERBAS set BDBASEHEVER = 'TRUE' where BDCODVER in (7, 8)");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDVALLANC) "
         "values (1, 2, 1, 7, 202512, '2025-12-05', 999)");
    exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDVALLANC) "
         "values (1, 2, 2, 8, 202512, '2025-12-05', 45)");
    auto &c = Carlos();
    TIntCalc &ic = *c.GetIntCalc();
    ic.FListaForm.Add(202512, "marca", Variant(7.00_brl));
    TVerbasCalc *lista_antes = ic.GetVerbasCalc();
    const int ref_antes = ic.FReferencia;
    TMedias &m = *c.FMedias;
    m.Calcula({T::tcpDecimoTerc});

    // The projected December earns the overtime average (130.00) in place of its own 999.00; the
    // overtime at 100 % has no average and keeps its 45.00.
    ASSERT_NE(m.Projecao()->GetVerba(7), nullptr);
    EXPECT_EQ(m.Projecao()->GetVerba(7)->wValor, 130.00_brl);
    ASSERT_NE(m.Projecao()->GetVerba(8), nullptr);
    EXPECT_EQ(m.Projecao()->GetVerba(8)->wValor, 45.00_brl);
    // The month's own overtime base is the 45.00 that no average replaced; the base the formulas
    // read is the 13th salary's 130.00 plus it.
    EXPECT_EQ(m.BaseMediasHE(), 45.00_brl);
    EXPECT_EQ(m.CalcPeriodos()->GetItem(0)->FBaseMediasHE, 130.00_brl);
    EXPECT_EQ(ic.FBaseHEParaMedias, 175.00_brl);
    ASSERT_EQ(m.VerbasBaseHE()->Count(), 2);
    EXPECT_EQ(m.VerbasBaseHE()->GetItem(0)->wVerba, 7);
    EXPECT_EQ(m.VerbasBaseHE()->GetItem(0)->wValor, 130.00_brl);
    EXPECT_EQ(m.VerbasBaseHE()->GetItem(1)->wVerba, 8);
    EXPECT_EQ(m.BaseMediasHESit(), Currency()) << "no situation averages asked for";

    // The interpreter has its cache, pay-item list, payroll type and month back.
    int indice = -1;
    EXPECT_TRUE(ic.FListaForm.FormulaCalculada(202512, "marca", indice));
    EXPECT_EQ(ic.GetVerbasCalc(), lista_antes);
    EXPECT_EQ(ic.FTipoFolha, c.GetTipoCalculo());
    EXPECT_EQ(ic.FReferencia, ref_antes);
    EXPECT_FALSE(c.FEstaCalculandoMedias);
}

TEST_F(MediasTest, TheEmployeesOwnListsSurviveTheAverages) {
    // The month projected by the averages is assembled in lists of its own: a kind that runs the
    // averages after assembling the employee keeps its items, exclusion rules, exclusions applied,
    // special items and alimony beneficiaries as they were. The company's own salary item is left out so
    // that item 1 can only come from the employee's list.
    SemVerbasDaEmpresa();
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 2, 7)");
    auto &c = Carlos();
    c.FVerbas->AddVerba(1, {}, 4200.00_brl, {}, {}, {}, TOrVerba::tovEmp, "");
    c.FVerbasNao->AddVerba(13, {}, {}, {}, {}, {}, TOrVerba::tovnCol, "");
    c.FVerbasNaoCons->AddVerba(14, {}, {}, {}, {}, {}, TOrVerba::tovnCol, "");
    c.FVerbasEspeciais->AddVerba(15, {}, 12.00_brl, {}, {}, {}, TOrVerba::tovEmp, "");
    c.FListaDepPensao->Add(30);
    TVerbasCalc *verbas = c.FVerbas, *nao = c.FVerbasNao, *especiais = c.FVerbasEspeciais;
    c.FMedias->Calcula({T::tcpDecimoTerc});
    ASSERT_NE(c.FMedias->Projecao()->GetVerba(7), nullptr) << "the month was assembled";
    EXPECT_EQ(c.FMedias->Projecao()->GetVerba(1), nullptr) << "from the configuration, not from the employee's list";
    EXPECT_EQ(c.FVerbas, verbas);
    EXPECT_EQ(c.FVerbasNao, nao);
    EXPECT_EQ(c.FVerbasEspeciais, especiais);
    const struct {
        const char *lista;
        TVerbasCalc *verbas;
        int codigo;
    } listas[] = {{"pay items", c.FVerbas, 1},
                  {"exclusion rules", c.FVerbasNao, 13},
                  {"exclusions applied", c.FVerbasNaoCons, 14},
                  {"special items", c.FVerbasEspeciais, 15}};
    for (const auto &l : listas) {
        EXPECT_EQ(l.verbas->Count(), 1) << l.lista;
        EXPECT_NE(l.verbas->GetVerba(l.codigo), nullptr) << l.lista;
    }
    EXPECT_EQ(c.FVerbas->GetVerba(1)->wValor, 4200.00_brl);
    EXPECT_EQ(c.FListaDepPensao->Count(), 1);
    int pos = -1;
    EXPECT_NE(c.FListaDepPensao->GetItemPeloCodigo(30, pos), nullptr);
    c.FMedias->Clear();
}

TEST_F(MediasTest, TheTerminationMonthIsValuedByTheIncludedItemsFormula) {
    // Carlos leaves on 20 December; the union counts the termination month always. December's stored
    // overtime entry has 10 hours and no value: the employee's included-item row gives the overtime
    // the formula "rf(7) * 20", by which the entry is valued at 200.00 and placed in December.
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("update QRH_BASE_TSINDTRAB set BDMESRESCMEDIASST = 1, BDTIPOMESRESCMEDIASST = 2");
    exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 2, "
         "'2025-12-20', 202512)");
    exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) values "
         "(1, 2, 202512, 7, 10, 0)");
    exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDFORMULAVALCOL) values (1, 2, 7, "
         "'rf(7) * 20')");
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    m.FRefRescisao = 202512;
    m.Calcula({T::tcpDecimoTerc_Resc});
    ASSERT_EQ(m.CalcPeriodos()->Count(), 3);
    TPeriodo &he = *m.CalcPeriodos()->GetItem(0);
    EXPECT_EQ(he.GetDataInicio(), TDateTime::EncodeDate(2025, 1, 1));
    EXPECT_EQ(he.GetDataFinal(), TDateTime::EncodeDate(2025, 12, 20));
    ASSERT_NE(he.GetAnoMes(202512), nullptr);
    const TVerbaCalc *dezembro = he.GetAnoMes(202512)->VerbasPer()->GetVerba(7);
    ASSERT_NE(dezembro, nullptr);
    EXPECT_EQ(dezembro->wRef, 10.00_brl);
    EXPECT_EQ(dezembro->wValor, 200.00_brl);
    // The months with overtime: January 100, March 200 + 10 % = 220, June 120, November 80 and
    // December 200: 720 / 5.
    EXPECT_EQ(m.GetMedia13Salario_Resc(1, false), Brl("144.00"));
    m.Clear();
}

TEST_F(MediasTest, TheComplementsDecemberEntriesOfAPageStayWithTheirEmployee) {
    // Employee 1 had 300.00 of overtime in December 2025, Carlos none. The complement of the 13th
    // salary reads December's entries once for the employees selected together: Carlos still averages
    // his own months (January 100, March 220, June 120, November 80: 520 / 4), employee 1 his December.
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) "
                              "values (1, 1, 202512, 7, 300)");
    auto &c = Seleciona("BDCODCOL in (1, 2)", 202512);
    TMedias &m = *c.FMedias;
    m.FAnoComp13 = 2025;
    struct Caso {
        int col;
        Currency horas_extras;
    } casos[] = {{1, 300.00_brl}, {2, 130.00_brl}, {1, 300.00_brl}};
    for (const auto &caso : casos) {
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(caso.col)}));
        m.Calcula({T::tcpCompDecimoTerc});
        EXPECT_EQ(m.GetMedia13Salario(1), caso.horas_extras) << "employee " << caso.col;
        m.Clear();
    }
}

TEST_F(MediasTest, ASpecialHourlyEmployeeAdmittedInTheMonthAveragesItsContractHours) {
    // Carlos as a special-hourly employee admitted on 1 December with 220 hours a month; his hours
    // worked (class 0.001.1, averaged on the reference) are valued at 10.00 an hour. With no past
    // month, December is projected with the contract's hours: 220.00 hours, valued 2,200.00.
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("update QRH_EMP_TCOLCON set BDTIPOCOL = 4, BDDATAADMCOL = '2025-12-01', BDHORASMESCOL = 220 where "
         "BDCODEMP = 1 and BDCODCOL = 2");
    exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "values (61, 'Horas trabalhadas', 'Horas trab.', '0.001.1.0', 9, 'rf(61) * 10')");
    exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (61, 202001, 0)");
    exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 2, 61)");
    exec("insert into QRH_BASE_TTIPOMEDIASIND values (5, 'Horas trabalhadas', 1, 0)");
    exec("insert into QRH_BASE_TMS_CLASS values (5, '0.001.1')");
    exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDCODTMS, BDMESESIMS, "
         "BDRANGEIMS, BDTIPORANGEIMS) values (1, 8, 1, 5, 12, 0, 0)");
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    m.Calcula({T::tcpDecimoTerc});
    TPeriodo *horas = nullptr;
    for (int i = 0; i < m.CalcPeriodos()->Count(); ++i)
        if (m.CalcPeriodos()->GetItem(i)->FCodItemSind == 8)
            horas = m.CalcPeriodos()->GetItem(i);
    ASSERT_NE(horas, nullptr);
    EXPECT_EQ(horas->GetDataInicio(), TDateTime::EncodeDate(2025, 12, 1));
    EXPECT_EQ(horas->GetDataFinal(), TDateTime::EncodeDate(2025, 12, 31));
    ASSERT_NE(horas->GetAnoMes(202512), nullptr);
    const TVerbaCalc *dezembro = horas->GetAnoMes(202512)->VerbasPer()->GetVerba(61);
    ASSERT_NE(dezembro, nullptr);
    EXPECT_EQ(dezembro->wRef, 220.00_brl);
    EXPECT_EQ(dezembro->wValor, 2200.00_brl) << "valued again over the contract's hours";
    EXPECT_EQ(m.GetMedia13Salario(5), Brl("2200.00"));
    m.Clear();
}

TEST_F(MediasTest, ARangeOfNoMonthsIsReportedAndAveragesZero) {
    // Over the months with averages, a range of 0 leaves no month in the divisor.
    db.Con().ExecuteImmediate("update QRH_BASE_ITEMS_MEDIASSIND set BDRANGEIMS = 0, BDTIPORANGEIMS = 1 "
                              "where BDCODIMS = 3");
    auto &c = Carlos();
    c.FMedias->Calcula({T::tcpDecimoTerc});
    EXPECT_EQ(c.FMedias->CalcPeriodos()->GetItem(2)->GetDivisao(), 0);
    EXPECT_EQ(c.FMedias->GetMedia13Salario(3), Currency());
    bool achou = false;
    for (const auto &a : c.FMedias->Avisos())
        achou = achou || a.find("Plano de médias 1, item 3 (empresa 1, colaborador 2): nenhum mês do período entra "
                                "na divisão") != std::string::npos;
    EXPECT_TRUE(achou);
}

TEST_F(MediasTest, DaysInSituationTakeAMonthOutOfTheDivisor) {
    // October: 20 days of sickness. Under the company's rule (fewer than 15 days in situation) the
    // month leaves the DSR's divisor: 100 / 10; when its first 15 days are the company's, 5 days
    // remain and the month counts: 100 / 11.
    struct Caso {
        const char *nome;
        std::vector<std::string> situacoes;
        Currency dsr;
        bool outubro;
    } casos[] = {
        {"20 days of sickness", {"(1, 2, 5, '2025-10-01', '2025-10-20')"}, 10.00_brl, false},
        {"15 days paid by the company, then 5 of sickness",
         {"(1, 2, 6, '2025-10-01', '2025-10-15')", "(1, 2, 5, '2025-10-16', '2025-10-20')"},
         9.09_brl,
         true},
        // Days 1 to 12 and 5 to 20: the 8 days both cover count once, 20 days in situation.
        {"two overlapping sicknesses",
         {"(1, 2, 5, '2025-10-01', '2025-10-12')", "(1, 2, 5, '2025-10-05', '2025-10-20')"},
         10.00_brl,
         false},
    };
    db.Con().ExecuteImmediate("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (5, "
                              "'Auxílio-doença', 1)");
    db.Con().ExecuteImmediate("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (6, "
                              "'Doença, 15 primeiros dias', 8)");
    for (const auto &caso : casos) {
        db.Con().ExecuteImmediate("delete from QRH_EMP_TSITCOL");
        for (const auto &s : caso.situacoes)
            db.Con().ExecuteImmediate("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, "
                                      "BDDATAFIMSIT) values " +
                                      s);
        auto &c = Carlos();
        c.FMedias->Calcula({T::tcpDecimoTerc});
        EXPECT_EQ(c.FMedias->GetMedia13Salario(2), caso.dsr) << caso.nome;
        EXPECT_EQ(c.FMedias->CalcPeriodos()->GetItem(1)->GetAnoMes(202510)->FInclMes, caso.outubro) << caso.nome;
        c.FMedias->Clear();
    }
}

TEST_F(MediasTest, SituationAveragesOverTheMonthsBeforeTheLeave) {
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (5, 'Auxílio-doença', 1)");
    // Sickness from 10 November, still open in December.
    exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 2, 5, '2025-11-10')");
    // Overtime of situations: 6 months for any situation, 3 months for this one (which wins).
    exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDTIPOCOLIMS, BDCODSIT, BDCODTMS, "
         "BDMESESIMS) values (1, 6, 2, -1, 0, 1, 6)");
    exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDTIPOCOLIMS, BDCODSIT, BDCODTMS, "
         "BDMESESIMS) values (1, 7, 2, -1, 5, 1, 3)");
    {
        auto &c = Carlos();
        TMedias &m = *c.FMedias;
        m.Calcula({T::tcpSituacao});
        ASSERT_EQ(m.CalcPeriodos()->Count(), 1);
        TPeriodo &p = *m.CalcPeriodos()->GetItem(0);
        EXPECT_EQ(p.FCodItemSind, 7);
        EXPECT_EQ(p.FCodSit, 5);
        EXPECT_EQ(p.FGrupoSituacao, TGruPSit::gpsDoenca);
        // August to October, before the leave's month: no overtime then.
        EXPECT_EQ(p.GetDataInicio(), TDateTime::EncodeDate(2025, 8, 1));
        EXPECT_EQ(p.GetDataFinal(), TDateTime::EncodeDate(2025, 10, 31));
        EXPECT_EQ(m.GetMediaSitAuxilioDoenca(1), Currency());
        m.Clear();
    }
    // A situation pay item on the overtime record card moves the window to the months before the
    // calculation month, whatever the days in situation: September to November, 80 / 3.
    exec("insert into QRH_BASE_TMS_CLASS values (1, '8.001.0.1')");
    exec("insert into QRH_BASE_TCONF_FICHA_HE (BDCODVER, BDCLAVER) values (50, '8.001')");
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    m.Calcula({T::tcpSituacao});
    TPeriodo &p = *m.CalcPeriodos()->GetItem(0);
    EXPECT_EQ(p.GetDataInicio(), TDateTime::EncodeDate(2025, 9, 1));
    EXPECT_EQ(p.GetDataFinal(), TDateTime::EncodeDate(2025, 11, 30));
    EXPECT_TRUE(p.FIgnoraDiasSit);
    EXPECT_TRUE(p.GetAnoMes(202511)->FInclMes) << "20 days in situation, counted all the same";
    EXPECT_EQ(m.GetMediaSitAuxilioDoenca(1), 26.67_brl);
    EXPECT_EQ(m.GetMediaSitMaternidade(1), Currency()) << "another group";
    m.Clear();
}

TEST_F(MediasTest, DSROnOvertimeBroughtToTheCurrentSalary) {
    // Carlos earned 4,200.00 until June and earns 4,620.00 from July (10 % more). The paid rest of
    // January, March and June rises by 10 %: 22.00 + 44.00 + 26.40, November's 16.00 stays; August's
    // 10.00 has left with the overtime: 108.40 / 11 = 9.85.
    auto exec = [this](const std::string &sql) { db.Con().ExecuteImmediate(sql); };
    exec("update QRHF_BASE_TEMPCALC set BDDSRMEDATUSAL = 'TRUE' where BDCODEMP = 1");
    exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 2, "
         "'2020-01-01', 4200)");
    exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 2, "
         "'2025-07-01', 4620)");
    auto &c = Carlos();
    TMedias &m = *c.FMedias;
    m.Calcula({T::tcpDecimoTerc});
    EXPECT_EQ(m.GetMedia13Salario(2), 9.85_brl);
    TPeriodo &dsr = *m.CalcPeriodos()->GetItem(1);
    EXPECT_TRUE(dsr.FAtuDSRHE);
    EXPECT_EQ(dsr.GetAnoMes(202506)->VerbasPer()->GetVerba(9)->wValor, 26.40_brl);
    EXPECT_EQ(dsr.GetAnoMes(202511)->VerbasPer()->GetVerba(9)->wValor, 16.00_brl);
    EXPECT_FALSE(m.CalcPeriodos()->GetItem(0)->FAtuDSRHE) << "overtime itself is not the paid rest";
    m.Clear();
}

} // namespace
} // namespace folha::test
