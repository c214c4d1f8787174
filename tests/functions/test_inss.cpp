// The INSS of a calculation on the demo database: bases by incidence, the progressive brackets of the
// reference, other employments up to the ceiling, the statutory item's formulas and bad incidences.
#include "functions/ImpostosTeste.h"

namespace folha::test {
namespace {

// 2025 brackets: 1,518.00 at 7.5 %, 2,793.88 at 9 %, 4,190.83 at 12 %, 8,157.41 at 14 %.
TEST_F(ImpostosTest, TheMonthThe13thAndVacationAreEachTaxedOnTheirOwnItems) {
    struct Caso {
        const char *nome;
        std::vector<std::pair<int, Currency>> itens;
        const char *base, *valor, *aliq, *base13, *valor13, *baseFe, *valorFe;
    };
    const Caso casos[] = {
        // 3,000.00 less 100.00 of absences: 113.85 + 1,275.88 x 9 % + 106.12 x 12 % = 241.4136.
        // The 13th 1,500.00 at 7.5 % = 112.50; vacation 2,000.00: 113.85 + 482.00 x 9 % = 157.23.
        {"salary, absences, 13th and vacation",
         {{6, Brl("3000")}, {12, Brl("100")}, {101, Brl("1500")}, {102, Brl("2000")}},
         "2900",
         "241.41",
         "12",
         "1500",
         "112.50",
         "2000",
         "157.23"},
        // Above the ceiling the base stays whole and the contribution stops at 8,157.41:
        // 113.85 + 114.8292 + 1,396.95 x 12 % (167.634) + 3,966.58 x 14 % (555.3212) = 951.6344.
        {"salary above the ceiling", {{6, Brl("9000")}}, "9000", "951.63", "14", "0", "0", "0", "0"},
        // Only a 13th salary: the month has no base.
        {"13th only", {{101, Brl("1518")}}, "0", "0", "7.5", "1518", "113.85", "0", "0"},
    };
    for (const Caso &c : casos) {
        auto &k = Calcula(1, 202501, c.itens, {17});
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(k.Resultado("baseinss"), Brl(c.base));
        EXPECT_EQ(k.Resultado("valorinssn"), Brl(c.valor));
        EXPECT_EQ(k.Resultado("aliqinssn"), Brl(c.aliq));
        EXPECT_EQ(k.Resultado("baseinss13"), Brl(c.base13));
        EXPECT_EQ(k.Resultado("valorinss13"), Brl(c.valor13));
        EXPECT_EQ(k.Resultado("baseinssfe"), Brl(c.baseFe));
        EXPECT_EQ(k.Resultado("valorinssfe"), Brl(c.valorFe));
        // Without a notice period the figures without it are the month's.
        EXPECT_EQ(k.Resultado("baseinssap"), Brl(c.base));
        EXPECT_EQ(k.Resultado("valorinssap"), Brl(c.valor));
        // The company's INSS item: its reference formula is the rate, its value formula the INSS.
        const TVerbaCalc *inss = k.FVerbas->GetVerba(17);
        ASSERT_NE(inss, nullptr);
        EXPECT_EQ(inss->wValor, Brl(c.valor));
        EXPECT_EQ(inss->wRef, Brl(c.aliq));
        EXPECT_EQ(k.Interpretador().GetValINSS(), Brl(c.valor));
        EXPECT_EQ(k.Interpretador().GetAliqINSS(), Brl(c.aliq));
        EXPECT_EQ(Erros(), std::vector<std::string>{});
    }
}

TEST_F(ImpostosTest, OtherEmploymentsCoverTheLowerSlicesUpToTheCeiling) {
    struct Caso {
        const char *nome;
        const char *baseOutro, *inssOutro;
        int indicador;
        const char *valor;
    };
    const Caso casos[] = {
        // 1,000.00 elsewhere and 2,900.00 here: the slices from 1,000.00 to 3,900.00 are this employer's:
        // 518.00 x 7.5 % + 1,275.88 x 9 % + 1,106.12 x 12 % = 38.85 + 114.8292 + 132.7344 = 286.4136.
        {"another employment below the ceiling", "1000", "75", 1, "286.41"},
        // 7,000.00 elsewhere: only 1,157.41 is left under the ceiling, at 14 %: 162.0374.
        {"another employment near the ceiling", "7000", "810", 2, "162.04"},
        // The other employer already withholds at the ceiling.
        {"the other employer withholds at the ceiling", "8157.41", "951.63", 3, "0"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TCOLCON_MVINC");
        Exec(std::string("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                         "BDBASEINSS, BDVALORINSS, BDINDICADORMV) values (1, 1, 202501, 0, '98.765.432/0001-10', ") +
             c.baseOutro + ", " + c.inssOutro + ", " + std::to_string(c.indicador) + ")");
        auto &k = Calcula(1, 202501, {{1, Brl("2900")}}, {17});
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(k.Resultado("valorinssn"), Brl(c.valor));
        EXPECT_EQ(k.ValorDaVerba(17), Brl(c.valor));
        EXPECT_EQ(k.Resultado("baseinsscalcMV"), Brl(c.baseOutro));
        EXPECT_EQ(k.Resultado("valorinsscalcMV"), Brl(c.inssOutro));
        EXPECT_EQ(k.Interpretador().GetBaseMV(), Brl(c.baseOutro));
        // The 13th salary of the month has no other employment declared.
        EXPECT_EQ(k.Resultado("baseinsscalcMV13"), Brl("0"));
    }
}

TEST_F(ImpostosTest, TheIndemnifiedNoticeIsTaxedApartForTheCourtOrder) {
    // Month 2,000.00 + notice 1,000.00 = 3,000.00: 113.85 + 114.8292 + 206.12 x 12 % (24.7344) = 253.41;
    // without the notice 2,000.00: 113.85 + 482.00 x 9 % (43.38) = 157.23.
    struct Caso {
        int liminar;
        const char *base, *valor;
    };
    for (const Caso &c : {Caso{0, "3000", "253.41"}, Caso{2, "2000", "157.23"}}) {
        Exec("update QRH_EMP_TCOLCON set BDLIMINARAVPREVIOIND = " + std::to_string(c.liminar) + " where BDCODCOL = 1");
        auto &k = Calcula(1, 202501, {{1, Brl("2000")}, {105, Brl("1000")}}, {17});
        SCOPED_TRACE(c.liminar);
        EXPECT_EQ(k.Resultado("baseinssap"), Brl("2000"));
        EXPECT_EQ(k.Resultado("valorinssap"), Brl("157.23"));
        EXPECT_EQ(k.Resultado("baseinss"), Brl(c.base));
        EXPECT_EQ(k.Resultado("valorinssn"), Brl(c.valor));
    }
}

TEST_F(ImpostosTest, AnIncidenceOutsideTheRegistersCodesIsReportedAndLeftOut) {
    Exec("update QRH_BASE_TVERBAS_REF set BDINSSVER = 7 where BDCODVER = 9");
    auto &k = Calcula(1, 202501, {{6, Brl("1518")}, {9, Brl("500")}}, {17});
    EXPECT_EQ(k.Resultado("baseinss"), Brl("1518"));
    EXPECT_EQ(k.Resultado("valorinssn"), Brl("113.85"));
    EXPECT_EQ(Erros(),
              std::vector<std::string>{
                  "Incidência de INSS inválida (7) na verba 9-DSR sobre horas extras; a verba não entra na base."});
}

TEST_F(ImpostosTest, TheGettersReadTheStatutoryItemsThatNameTheResult) {
    Item(106, "INSS 13º complemento", "9.010.0.6", 1, 0, 0);
    // The 13th complement item decides the 13th figures; the INSS item's typed value is what its
    // value formula (which names "valorinssn") left, not the computed 113.85.
    auto &k = Calcula(1, 202501, {{6, Brl("1518")}, {101, Brl("1000")}, {106, Brl("10")}}, {}, [](TVerbasCalc &verbas) {
        TVerbaCalc *inss =
            verbas.AddVerba(17, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "");
        inss->wValor = Brl("100");
        inss->wIgFormVal = true;
        verbas.GetVerba(106)->wRefAux = Brl("200");
    });
    TIntCalc &p = k.Interpretador();
    EXPECT_EQ(p.GetValINSS(), Brl("100"));
    EXPECT_EQ(k.Resultado("valorinssn"), Brl("113.85"));
    EXPECT_EQ(p.GetValINSS13(), Brl("10"));
    EXPECT_EQ(p.GetBaseINSS13(), Brl("200"));
    // Without a vacation INSS item the computed figures answer.
    EXPECT_EQ(p.GetValINSSFe(), Brl("0"));
    EXPECT_EQ(p.GetAliqINSS13(), Brl("7.5"));
}

TEST_F(ImpostosTest, TheCeilingNamesAnswerTheTableOfTheReference) {
    auto &k = Calcula(1, 202501, {{1, Brl("1000")}});
    EXPECT_EQ(k.Interpretador().GetBaseTetoINSS(), Brl("8157.41"));
    // 8,157.41 x 14 % = 1,142.0374, cut to the cent.
    EXPECT_EQ(k.Interpretador().TetoInss(), Brl("1142.03"));
}

} // namespace
} // namespace folha::test
