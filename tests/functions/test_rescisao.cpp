// Termination data and 13th-salary months read by pay-item formulas, on the demo database: the
// termination preparation as flags and day counts, the rest days by the weekday of the termination,
// the days left of an experience term, the months of 13th salary around admission, termination and
// leave, and the months added by the projection of an indemnified notice.
#include "engine/CalculoTeste.h"
#include "engine/uIntCalc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

class RescisaoTest : public CalculoTest {
protected:
    //! Selects one employee of the demo company in the month and answers the interpreter on its row.
    TIntCalc &Interpretador(int prCol, int prRef, TTipoCalculoRH prTipo = TTipoCalculoRH::tcalcFolhaNormal) {
        configura = [prTipo](TCalculoTeste &c) { c.Tipo = prTipo; };
        TCalculoTeste &c = Seleciona("BDCODCOL = " + std::to_string(prCol), prRef);
        c.First();
        EXPECT_FALSE(c.Eof()) << "employee " << prCol << " not selected in " << prRef;
        auto *p = static_cast<TIntCalc *>(c.FParser);
        p->SetContrato(&c);
        p->SetReferencia(prRef);
        p->IniciaVariaveis();
        if (situacoes.FieldCount() > 0)
            p->SetDaoSit(&situacoes);
        if (ferias.FieldCount() > 0)
            p->SetDaoFer(&ferias);
        return *p;
    }
    static Variant Nome(TIntCalc &p, const std::string &prNome, TArgs prArgs = {}) {
        Variant v;
        EXPECT_TRUE(p.GetValue(prNome, v, prArgs)) << prNome;
        return v;
    }
    static void Rescisao(int prCol, const std::string &prData, const std::string &prProjecao = "null") {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDPROJECAOAVISO) "
             "values (1, " +
             std::to_string(prCol) + ", '" + prData + "', " + prData.substr(0, 4) + prData.substr(5, 2) + ", " +
             (prProjecao == "null" ? prProjecao : "'" + prProjecao + "'") + ")");
    }
    static void Admissao(int prCol, const std::string &prData) {
        Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '" + prData +
             "' where BDCODEMP = 1 and BDCODCOL = " + std::to_string(prCol));
    }
    //! A leave of the employee in the situation reader (an empty end is an open leave).
    void Situacao(int prCol, int prCodigo, int prGrupo, TDateTime prIni, TDateTime prFim, TDateTime prParto = {}) {
        if (situacoes.FieldCount() == 0) {
            for (const char *c : {"BDCODEMP", "BDCODCOL", "BDCODSIT", "BDGRUPOSIT"})
                situacoes.AddFieldDef(c, VarType::Integer);
            for (const char *c : {"BDDATAINISIT", "BDDATAFIMSIT", "BDDATAPARTOSIT"})
                situacoes.AddFieldDef(c, VarType::Date);
        }
        situacoes.Append();
        situacoes.FN("BDCODEMP") = Variant(1);
        situacoes.FN("BDCODCOL") = Variant(prCol);
        situacoes.FN("BDCODSIT") = Variant(prCodigo);
        situacoes.FN("BDGRUPOSIT") = Variant(prGrupo);
        situacoes.FN("BDDATAINISIT") = Variant(prIni);
        situacoes.FN("BDDATAFIMSIT") = prFim.IsNull() ? Variant() : Variant(prFim);
        situacoes.FN("BDDATAPARTOSIT") = prParto.IsNull() ? Variant() : Variant(prParto);
        situacoes.Post();
    }

    //! A vacation enjoyed by the employee.
    void Ferias(int prCol, TDateTime prIni, TDateTime prFim) {
        if (ferias.FieldCount() == 0) {
            for (const char *c : {"BDCODEMP", "BDCODCOL"})
                ferias.AddFieldDef(c, VarType::Integer);
            for (const char *c : {"BDINIPERGOZOFE", "BDFIMPERGOZOFE"})
                ferias.AddFieldDef(c, VarType::Date);
        }
        ferias.Append();
        ferias.FN("BDCODEMP") = Variant(1);
        ferias.FN("BDCODCOL") = Variant(prCol);
        ferias.FN("BDINIPERGOZOFE") = Variant(prIni);
        ferias.FN("BDFIMPERGOZOFE") = Variant(prFim);
        ferias.Post();
    }

    TDAOFactory situacoes{nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory};
    TDAOFactory ferias{nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory};
};

TDateTime D(int a, int m, int d) { return TDateTime::EncodeDate(a, m, d); }

TEST_F(RescisaoTest, ThePreparationAnswersAsFlagsAndDays) {
    Rescisao(2, "2026-01-20");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, "
         "BDDIASAVISOTRAB, BDINICIATIVA, BDJUSTACAUSA, BDGRRF, BDESTABILIDADE, BDDESCANSOIND) "
         "values (1, 2, 0, 0, 0, 1, 'FALSE', 1, 'TRUE', 'TRUE')");
    TIntCalc &p = Interpretador(2, 202601);
    struct Caso {
        const char *nome;
        bool esperado;
    };
    const Caso casos[] = {
        {"avisoprevioindenizado", true}, // kind 0 even without indemnified days
        {"avisopreviotrabalhado", false},
        {"avisopreviodescontado", false},
        {"avisopreviodispensado", false},
        {"avisopreviosemdata", false},
        {"iniciativacolaborador", false},
        {"iniciativaempresa", true},
        {"justacausa", false},
        {"indenizacaocontratoexp", false},
        {"grrfexpsefip", false},
        {"grrfemitirgrrf", true},
        {"grrfexpsefipemigrrf", false},
        {"estabilidade", true},
        {"pagadescansoind", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Nome(p, c.nome).AsBoolean(), c.esperado) << c.nome;
    EXPECT_EQ(Nome(p, "diasavisoprevioind").AsInteger(), 0);
}

TEST_F(RescisaoTest, TheDemoDismissalWithIndemnifiedNotice) {
    // Employee 24, dismissed by the company on Friday 15/03/2019 with 39 days of indemnified notice.
    TIntCalc &p = Interpretador(24, 201903);
    EXPECT_TRUE(Nome(p, "avisoprevioindenizado").AsBoolean());
    EXPECT_TRUE(Nome(p, "iniciativaempresa").AsBoolean());
    EXPECT_FALSE(Nome(p, "justacausa").AsBoolean());
    EXPECT_TRUE(Nome(p, "grrfemitirgrrf").AsBoolean());
    EXPECT_EQ(Nome(p, "diasavisoprevioind").AsInteger(), 39);
    EXPECT_EQ(Nome(p, "diasdescansoind").AsInteger(), 2);
    // Of kind 11, dismissal without just cause.
    EXPECT_EQ(Nome(p, "motivorescisao").AsCurrency(), Currency::FromUnits(11));
    // Employee 26 resigned and worked her notice.
    TIntCalc &q = Interpretador(26, 201812);
    EXPECT_TRUE(Nome(q, "avisopreviotrabalhado").AsBoolean());
    EXPECT_TRUE(Nome(q, "iniciativacolaborador").AsBoolean());
    EXPECT_EQ(Nome(q, "diasavisopreviotrab").AsInteger(), 30);
}

TEST_F(RescisaoTest, NoticeKindsAndTheirDays) {
    struct Caso {
        int tipo, diasInd, diasTrab;
        bool indenizado, trabalhado, descontado, dispensado, semData;
    };
    const Caso casos[] = {
        {0, 0, 0, true, false, false, false, false}, {1, 0, 0, false, true, false, false, false},
        {2, 10, 0, true, false, true, false, false}, {3, 0, 0, false, false, false, true, false},
        {4, 0, 12, false, true, false, false, true},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO_PREP");
        Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, "
             "BDDIASAVISOTRAB) values (1, 4, " +
             std::to_string(c.tipo) + ", " + std::to_string(c.diasInd) + ", " + std::to_string(c.diasTrab) + ")");
        TIntCalc &p = Interpretador(4, 202601);
        const std::string k = "kind " + std::to_string(c.tipo);
        EXPECT_EQ(Nome(p, "avisoprevioindenizado").AsBoolean(), c.indenizado) << k;
        EXPECT_EQ(Nome(p, "avisopreviotrabalhado").AsBoolean(), c.trabalhado) << k;
        EXPECT_EQ(Nome(p, "avisopreviodescontado").AsBoolean(), c.descontado) << k;
        EXPECT_EQ(Nome(p, "avisopreviodispensado").AsBoolean(), c.dispensado) << k;
        EXPECT_EQ(Nome(p, "avisopreviosemdata").AsBoolean(), c.semData) << k;
        EXPECT_EQ(Nome(p, "diasavisoprevioind").AsInteger(), c.diasInd) << k;
        EXPECT_EQ(Nome(p, "diasavisopreviotrab").AsInteger(), c.diasTrab) << k;
    }
}

TEST_F(RescisaoTest, AContractWithoutPreparationHasNoFlag) {
    TIntCalc &p = Interpretador(1, 202601);
    for (const char *nome : {"avisoprevioindenizado", "iniciativaempresa", "justacausa", "estabilidade"})
        EXPECT_FALSE(Nome(p, nome).AsBoolean()) << nome;
    EXPECT_EQ(Nome(p, "diasdescansoind").AsInteger(), 0);
    EXPECT_EQ(Nome(p, "prazoexp").AsInteger(), 0);
}

TEST_F(RescisaoTest, RestDaysFollowTheWeekdayOfTheTermination) {
    // January 2026: the 16th is a Friday, the 17th a Saturday, the 18th a Sunday.
    struct Caso {
        const char *data;
        const char *trabalhaSabado;
        int dias;
    };
    const Caso casos[] = {{"2026-01-16", "FALSE", 2},
                          {"2026-01-16", "TRUE", 0},
                          {"2026-01-17", "FALSE", 1},
                          {"2026-01-18", "FALSE", 0},
                          {"2026-01-14", "FALSE", 0}};
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO");
        Exec("delete from QRH_EMP_TRESCISAO_PREP");
        Rescisao(4, c.data);
        Exec(std::string("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTRABALHASABADO) values "
                         "(1, 4, '") +
             c.trabalhaSabado + "')");
        EXPECT_EQ(Nome(Interpretador(4, 202601), "diasdescansoind").AsInteger(), c.dias)
            << c.data << " Saturday work " << c.trabalhaSabado;
    }
    // Outside the termination month there are none.
    EXPECT_EQ(Nome(Interpretador(4, 202512), "diasdescansoind").AsInteger(), 0);
}

TEST_F(RescisaoTest, DaysLeftOfTheExperienceTerm) {
    struct Caso {
        const char *prazo1, *prazo2;
        int dias;
    };
    // Termination on 16/01/2026.
    const Caso casos[] = {
        {"'2026-01-30'", "null", 14},         // the first term is running
        {"'2026-01-16'", "null", 0},          // it ends on the termination date
        {"'2026-01-05'", "'2026-02-20'", 35}, // the extended term is running
        {"'2026-01-05'", "'2026-01-10'", 0},  // both ended
        {"null", "null", 0},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO");
        Exec("delete from QRH_EMP_TRESCISAO_PREP");
        Rescisao(4, "2026-01-16");
        Exec(std::string("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDDATAFIMPRAZO01, "
                         "BDDATAFIMPRAZO02) values (1, 4, ") +
             c.prazo1 + ", " + c.prazo2 + ")");
        EXPECT_EQ(Nome(Interpretador(4, 202601), "prazoexp").AsInteger(), c.dias) << c.prazo1 << " " << c.prazo2;
    }
}

TEST_F(RescisaoTest, MonthsOfThe13thAroundTheAdmission) {
    struct Caso {
        const char *admissao;
        int meses;
    };
    const Caso casos[] = {
        {"2025-03-10", 10}, // 22 days in March
        {"2025-03-17", 10}, // 15 days
        {"2025-03-18", 9},  // 14 days: March does not count
        {"2025-03-20", 9},  // 12 days
        {"2024-07-01", 12},
    };
    for (const Caso &c : casos) {
        Admissao(1, c.admissao);
        TIntCalc &p = Interpretador(1, 202512, TTipoCalculoRH::tcalc13Salario);
        EXPECT_EQ(Nome(p, "meses13").AsInteger(), c.meses) << c.admissao;
        EXPECT_EQ(p.GetMeses13(), Currency::FromUnits(c.meses)) << c.admissao;
    }
    Admissao(1, "2025-03-20");
    TIntCalc &p = Interpretador(1, 202512, TTipoCalculoRH::tcalc13Salario);
    EXPECT_FALSE(p.GetDireito13PBM(3));
    EXPECT_TRUE(p.GetDireito13PBM(4));
    EXPECT_FALSE(p.GetDireito13PBM(2));
}

TEST_F(RescisaoTest, MonthsOfThe13thAtTheTermination) {
    struct Caso {
        const char *rescisao;
        int ref, meses;
        bool direito;
    };
    const Caso casos[] = {
        {"2025-06-14", 202506, 5, false}, // 14 days in June
        {"2025-06-15", 202506, 6, false}, // 15 days
        {"2025-06-30", 202506, 6, false},
        {"2025-01-10", 202501, 0, false},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO");
        Rescisao(2, c.rescisao);
        TIntCalc &p = Interpretador(2, c.ref);
        EXPECT_EQ(Nome(p, "meses13").AsInteger(), c.meses) << c.rescisao;
        EXPECT_EQ(Nome(p, "temdireito13rescisao").AsBoolean(), c.meses > 0) << c.rescisao;
    }
    // A month without termination gives no right at termination.
    Exec("delete from QRH_EMP_TRESCISAO");
    EXPECT_FALSE(Nome(Interpretador(2, 202506), "temdireito13rescisao").AsBoolean());
}

TEST_F(RescisaoTest, LeaveMonthsAreCountedApart) {
    const auto ano13 = TTipoCalculoRH::tcalc13Salario;
    // Sickness from 10 April to the end of May: April has 9 days worked, May none.
    Situacao(1, 10, 1, D(2025, 4, 10), D(2025, 5, 31));
    // The first fifteen days of a sickness in July are paid: July still counts.
    Situacao(1, 11, 8, D(2025, 7, 1), D(2025, 7, 15));
    // Two leaves of 15 days or more in February: the first classifies the month.
    Situacao(1, 12, 7, D(2025, 2, 1), D(2025, 2, 15));
    Situacao(1, 13, 9, D(2025, 2, 16), D(2025, 2, 28));
    // Other leaves with their own codes in August and September.
    Situacao(1, 40, 11, D(2025, 8, 1), D(2025, 8, 31));
    Situacao(1, 41, 11, D(2025, 9, 1), D(2025, 9, 30));
    TIntCalc &p = Interpretador(1, 202512, ano13);
    struct Caso {
        const char *nome;
        int meses;
    };
    const Caso casos[] = {{"meses13", 7},       {"mesesdoe13", 2},     {"meseslicen13", 1},
                          {"mesessind13", 0},   {"mesesmat13", 0},     {"mesesdoe1513", 0},
                          {"mesesoutras13", 2}, {"diasanomat13", 360}, {"faltasmar", 0}};
    for (const Caso &c : casos)
        EXPECT_EQ(Nome(p, c.nome).AsInteger(), c.meses) << c.nome;
    EXPECT_EQ(Nome(p, "mesesoutras13", TArgs{Variant(40)}).AsInteger(), 1);
    EXPECT_EQ(Nome(p, "mesesoutras13", TArgs{Variant(40), Variant(41)}).AsInteger(), 2);
    EXPECT_EQ(Nome(p, "mesesoutras13", TArgs{Variant(99)}).AsInteger(), 0);
    EXPECT_FALSE(p.GetDireito13PBM(5));
    EXPECT_TRUE(p.GetDireito13PBM(7));
    // Worked months and the leaves the 13th salary pays: 7 + 2 sickness + 1 unpaid + 2 other.
    EXPECT_EQ(p.GetMeses13ComAfastamento(), Currency::FromUnits(12));
}

TEST_F(RescisaoTest, MonthsAddedByTheNoticeProjection) {
    struct Caso {
        const char *rescisao, *projecao;
        int meses;
    };
    const Caso casos[] = {
        {"2026-06-20", "2026-08-25", 2}, // July and August; June had 20 days worked
        {"2026-06-10", "2026-06-25", 1}, // 10 days worked plus 15 projected
        {"2026-06-03", "2026-06-12", 0}, // 3 days worked plus 9 projected
        {"2026-06-20", "2026-08-14", 1}, // August ends before the 15th
        {"2026-06-20", "null", 0},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO");
        Rescisao(2, c.rescisao, c.projecao);
        EXPECT_EQ(Nome(Interpretador(2, 202606), "meses13indenizado").AsCurrency(), Currency::FromUnits(c.meses))
            << c.rescisao << " projected to " << c.projecao;
    }
}

// Five days worked up to a termination on 5 June and ten days projected reach the fifteen that count
// June; an unjustified absence among those five days leaves fourteen. An absence after the termination
// day takes nothing.
TEST_F(RescisaoTest, AbsencesBeforeTheTerminationLessenTheDaysTheProjectionCompletes) {
    Rescisao(2, "2026-06-05", "2026-06-15");
    EXPECT_EQ(Nome(Interpretador(2, 202606), "meses13indenizado").AsCurrency(), Currency::FromUnits(1));
    Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) values (1, 2, "
         "'2026-06-08', 1, 202606)");
    EXPECT_EQ(Nome(Interpretador(2, 202606), "meses13indenizado").AsCurrency(), Currency::FromUnits(1));
    Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) values (1, 2, "
         "'2026-06-02', 1, 202606)");
    EXPECT_EQ(Nome(Interpretador(2, 202606), "meses13indenizado").AsCurrency(), Currency()) << "4 + 10 days";
}

TEST_F(RescisaoTest, StabilityDaysLeftAtTheNotification) {
    // Employee 2 (union 1) is notified on 1 August 2026 and dismissed on 31 August.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATANOTIF) "
         "values (1, 2, '2026-08-31', 202608, '2026-08-01')");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDESTABILIDADE) values (1, 2, 'FALSE')");
    // 150 days after a maternity leave, counted from the birth.
    Exec("insert into QRH_BASE_TPREPESTAB (BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB, BDGRUPOSITETB) "
         "values (1, 1, 0, 150, 0)");
    Situacao(2, 1, 0, D(2026, 3, 1), D(2026, 6, 27), D(2026, 3, 10));

    EXPECT_EQ(Nome(Interpretador(2, 202608), "diasestabilidade").AsInteger(), 0) << "no stability asked";
    Exec("update QRH_EMP_TRESCISAO_PREP set BDESTABILIDADE = 'TRUE'");
    // Birth on 10 March: the guarantee ends on 6 August, 6 days after the notification.
    EXPECT_EQ(Nome(Interpretador(2, 202608), "diasestabilidade").AsInteger(), 6);

    // After vacation, as many days as the vacation taken: the later vacation sets the end.
    Exec("insert into QRH_BASE_TPREPESTAB (BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB, BDDIASFERETB) "
         "values (1, 2, 2, 0, 'TRUE')");
    Ferias(2, D(2026, 7, 1), D(2026, 7, 10));  // ends on 20 July, before the notification
    Ferias(2, D(2026, 7, 11), D(2026, 7, 30)); // 20 days: until 19 August
    EXPECT_EQ(Nome(Interpretador(2, 202608), "diasestabilidade").AsInteger(), 19);

    // Another union has no rule.
    Exec("update QRH_EMP_TCOLCON set BDCODSINTRAB = 2 where BDCODEMP = 1 and BDCODCOL = 2");
    EXPECT_EQ(Nome(Interpretador(2, 202608), "diasestabilidade").AsInteger(), 0);
}

TEST_F(RescisaoTest, StabilityAfterACommitteeMandateBeforeTheBaseDateAndFromTheOriginContract) {
    // Employee 2 (union 1) is notified on 1 August 2026, the notice projected to 20 August.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATANOTIF, "
         "BDPROJECAOAVISO) values (1, 2, '2026-08-01', 202608, '2026-08-01', '2026-08-20')");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDESTABILIDADE, BDINICIATIVA) "
         "values (1, 2, 'TRUE', 1)");
    struct Caso {
        const char *Nome;
        std::vector<std::string> Sql;
        int Dias;
    };
    const Caso casos[] = {
        // A mandate ended on 31/03/2026 and a year of stability after it: until 31/03/2027.
        {"committee mandate",
         {"insert into QRH_BASE_TPREPESTAB (BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB) values (1, 1, 1, 365)",
          "insert into QRH_EMP_TMANDCIPA (BDCODEMP, BDCODCOL, BDCODCIPA, BDINICIPA, BDFIMCIPA) "
          "values (1, 2, 1, '2025-04-01', '2026-03-31')"},
         243},
        // A mandate whose stability ended before the notification, and one still running, give nothing.
        {"mandates that do not reach the notification",
         {"insert into QRH_BASE_TPREPESTAB (BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB) values (1, 1, 1, 30)",
          "insert into QRH_EMP_TMANDCIPA (BDCODEMP, BDCODCOL, BDCODCIPA, BDFIMCIPA) values (1, 2, 1, '2026-03-31')",
          "insert into QRH_EMP_TMANDCIPA (BDCODEMP, BDCODCOL, BDCODCIPA, BDINICIPA) values (1, 2, 2, '2026-04-01')"},
         0},
        // Base date on 1 September with 30 days of stability before it: 2 to 31 August holds the
        // projection; stable until 31 August.
        {"union base date",
         {"insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDDATBASEST, BDESTABST) values (1, 202601, 109, 30)"},
         31},
        // The same when the employee asks to leave: nothing.
        {"union base date, employee's initiative",
         {"insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDDATBASEST, BDESTABST) values (1, 202601, 109, 30)",
          "update QRH_EMP_TRESCISAO_PREP set BDINICIATIVA = 0"},
         0},
        // Transferred in from employee 5 with no leave of his own: the origin's work-accident leave ended
        // on 15/07/2026, 60 days after it: until 13/09/2026.
        {"leave of the origin contract",
         {"insert into QRH_BASE_TPREPESTAB (BDCODSINTRAB, BDCODETB, BDTIPOETB, BDDIASETB, BDGRUPOSITETB) "
          "values (1, 1, 0, 60, 2)",
          "insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST) "
          "values (1, 1, 5, 1, 2)",
          "insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
          "values (1, 5, 3, '2026-05-04', '2026-07-15')"},
         44},
    };
    for (const Caso &c : casos) {
        for (const char *limpa :
             {"delete from QRH_BASE_TPREPESTAB", "delete from QRH_EMP_TMANDCIPA", "delete from QRH_BASE_TSINDTREF",
              "delete from QRH_EMP_TTRANSCOL", "delete from QRH_EMP_TSITCOL where BDCODCOL = 5",
              "update QRH_EMP_TRESCISAO_PREP set BDINICIATIVA = 1"})
            Exec(limpa);
        for (const std::string &sql : c.Sql)
            Exec(sql);
        EXPECT_EQ(Nome(Interpretador(2, 202608), "diasestabilidade").AsInteger(), c.Dias) << c.Nome;
    }
}

TEST_F(RescisaoTest, TheDemoEmployeeBackFromAWorkAccidentHoldsStability) {
    // Employee 20 came back on 20/12/2025 from a work-accident leave; her union guarantees 365 days after
    // it, until 19/12/2026. Notified and dismissed on 02/02/2026, her leave read from the register.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATANOTIF) "
         "values (1, 20, '2026-02-02', 202602, '2026-02-02')");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDESTABILIDADE, BDINICIATIVA) "
         "values (1, 20, 'TRUE', 1)");
    EXPECT_EQ(Nome(Interpretador(20, 202602), "diasestabilidade").AsInteger(), 321);
}

TEST_F(RescisaoTest, TheDemoDismissalOfJanuary2026WithIndemnifiedNotice) {
    // Employee 28, dismissed by the company on 20/01/2026 without just cause, 30 days of notice paid.
    TIntCalc &p = Interpretador(28, 202601);
    EXPECT_TRUE(Nome(p, "avisoprevioindenizado").AsBoolean());
    EXPECT_TRUE(Nome(p, "iniciativaempresa").AsBoolean());
    EXPECT_FALSE(Nome(p, "justacausa").AsBoolean());
    EXPECT_EQ(Nome(p, "diasavisoprevioind").AsInteger(), 30);
}

} // namespace
} // namespace folha::test
