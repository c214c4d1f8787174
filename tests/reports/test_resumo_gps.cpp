// The GPS of the payroll summary: the routing of GPS source rows into the guide data sets (record kind,
// emission and rules), the summing of rows with the control of shared percentages, the special-retirement
// RAT percentage, the tax summary and the domestic guide; and the guides of the demo's January 2026 as
// the engine stored it, against the rates of the law (employer 20 %, RAT x FAP, third parties by FPAS).
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Rounding.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"
#include "reports/uResumoGps.h"
#include "returns/uConferenciaSefip.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace folha::test {
namespace {

using T = TTipoComboCalc;
using Valores = std::map<std::string, Variant>;

Currency Centavos(Currency c) { return RoundTo(c, 2, RoundingMode::HalfAwayFromZero); }

//! A builder with a GPS source of the procedure's columns, rows added by hand, and its nine data sets.
struct Gps {
    explicit Gps(int prEmissao, bool prAntiga, T prTipo = T::ccFolhaNormal) {
        b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, false);
        b->pSetaCampos(nullptr, prEmissao, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "",
                       "", prTipo, "202601", "", "202601", "null", "", 0, "null", "", "", "0");
        b->FCacheGPSAntiga = prAntiga ? 0 : 1;
        for (auto **c : {&fonte, &tom, &agr, &c150, &pbm, &pbmTom, &pbm150, &contab, &cc, &estab, &resumo})
            *c = new TClientDataSet(&dono);
        fonte->CommandText("select * from QRHF_SP_TODAS_GPS(null, null, null, 0, 190001, 190001, 1, 0, 0)");
    }
    void Linha(const Valores &v) {
        fonte->Append();
        for (const auto &[n, x] : Valores{{"BDTIPOREG", Variant(0)},
                                          {"BDCODEMP", Variant(1)},
                                          {"BDREFPAGTC", Variant(202601)},
                                          {"BDCNPJEMP", Variant("12.345.678/0001-95")}})
            fonte->FieldByName(n) = x;
        for (const auto &[n, x] : v)
            fonte->FieldByName(n) = x;
        fonte->Post();
    }
    void Carrega(bool prEstabelecimento = false) {
        b->pDadosResumoImposto(resumo, nullptr);
        b->pDadosGPS(fonte);
        b->CarregaGPS(tom, agr, c150, pbm, pbmTom, pbm150, contab, cc, prEstabelecimento ? estab : nullptr);
    }
    static Currency C(TClientDataSet *c, const char *n) { return c->FieldByName(n).AsCurrency(); }
    TComponent dono{nullptr};
    TRelEspelhoResumoFolhaMgr *b;
    TClientDataSet *fonte, *tom, *agr, *c150, *pbm, *pbmTom, *pbm150, *contab, *cc, *estab, *resumo;
};

class ResumoGpsTest : public DatabaseTest {};

TEST_F(ResumoGpsTest, TheLayoutsHaveTheirFieldsAndIndexes) {
    Gps g(1, true);
    g.Carrega(true);
    EXPECT_EQ(g.agr->FieldCount(), 220);
    EXPECT_EQ(g.estab->FieldCount(), 223);
    EXPECT_EQ(g.contab->FieldCount(), 23 + 5 * 107 + 5);
    EXPECT_EQ(g.agr->IndexFields("iGPS"), g.c150->IndexFields("iGPS"));
    EXPECT_EQ(g.tom->IndexFields("iGPS"), g.cc->IndexFields("iGPS"));
    EXPECT_EQ(g.pbmTom->RecordCount(), 0);
    // A kind without GPS leaves the sets defined and empty and the tax summary untouched.
    Gps f(0, true, T::ccFerias);
    f.Linha({{"bdtotseg", Variant(Brl("100"))}});
    f.Carrega();
    EXPECT_EQ(f.agr->FieldCount(), 220);
    EXPECT_EQ(f.agr->RecordCount(), 0);
    EXPECT_EQ(f.resumo->RecordCount(), 0);
}

// Record kind x emission x rules -> the data sets that receive the row, and the taker key of the taker set.
TEST_F(ResumoGpsTest, SourceRowsAreRoutedByKindEmissionAndRules) {
    struct Caso {
        const char *nome;
        bool antiga;
        int emissao;
        Valores linha;
        int agrupada, tomador, c150, cc, pbm, pbm150;
        int chaveTomador;
    } casos[] = {
        {"company emission: the grouped row only", true, 0, {{"BDCODTPCC", Variant(5)}}, 1, 0, 0, 0, 0, 0, -1},
        {"taker of a contracting company", true, 1, {{"BDCODTPCC", Variant(5)}}, 1, 1, 0, 0, 0, 0, 5},
        {"construction work: also code 150",
         true,
         1,
         {{"BDCODTPCC", Variant(5)}, {"BDTIPOTOM", Variant(1)}},
         1,
         1,
         1,
         0,
         0,
         0,
         5},
        {"no taker: code 150", true, 1, {{"BDCODTPCC", Variant(0)}}, 1, 1, 1, 0, 0, 0, 0},
        {"cost-centre row by cost centre: the cost-centre set and the taker total",
         true,
         2,
         {{"BDTIPOREG", Variant(9)}, {"BDCODCC", Variant(7)}, {"bdtotseg", Variant(Brl("10"))}},
         0,
         1,
         0,
         1,
         0,
         0,
         7},
        {"current rules: a construction work reaches code 150, no taker row",
         false,
         1,
         {{"BDCODTPCC", Variant(5)}, {"BDTIPOTOM", Variant(1)}},
         1,
         0,
         1,
         0,
         0,
         0,
         -1},
        {"current rules: a contracting company is no code 150",
         false,
         1,
         {{"BDCODTPCC", Variant(5)}},
         1,
         0,
         0,
         0,
         0,
         0,
         -1},
        {"PBM row without taker",
         true,
         1,
         {{"BDTIPOREG", Variant(10)}, {"BDCODRECPBM", Variant(2985)}},
         0,
         0,
         0,
         0,
         1,
         1,
         -1},
        {"PBM row of a taker",
         true,
         1,
         {{"BDTIPOREG", Variant(10)}, {"BDCODRECPBM", Variant(2985)}, {"BDCODTPCC", Variant(5)}},
         0,
         0,
         0,
         0,
         1,
         0,
         -1},
        {"a kind 8 row is no grouped row", false, 0, {{"BDTIPOREG", Variant(8)}}, 0, 0, 0, 0, 0, 0, -1},
    };
    for (const Caso &c : casos) {
        Gps g(c.emissao, c.antiga);
        g.Linha(c.linha);
        g.Carrega();
        EXPECT_EQ(g.agr->RecordCount(), c.agrupada) << c.nome;
        EXPECT_EQ(g.tom->RecordCount(), c.tomador) << c.nome;
        EXPECT_EQ(g.c150->RecordCount(), c.c150) << c.nome;
        EXPECT_EQ(g.cc->RecordCount(), c.cc) << c.nome;
        EXPECT_EQ(g.pbm->RecordCount(), c.pbm) << c.nome;
        EXPECT_EQ(g.pbm150->RecordCount(), c.pbm150) << c.nome;
        if (c.chaveTomador >= 0) {
            g.tom->First();
            EXPECT_EQ(g.tom->FieldByName("Cod_Tomador").AsInteger(), c.chaveTomador) << c.nome;
        }
    }
}

// The accounting rows of the GPS: one per company, or with the accounting summary by taker one per taker,
// whatever its cost centres.
TEST_F(ResumoGpsTest, AccountingRowsFollowTheAccountingSummaryAndTheEmission) {
    struct Caso {
        bool resumoContabil;
        int emissao, linhas;
    } casos[] = {{false, 1, 1}, {true, 1, 2}, {true, 2, 3}};
    for (const Caso &c : casos) {
        Gps g(c.emissao, false);
        g.b->FResumoContabil = c.resumoContabil;
        g.Linha({{"BDCODTPCC", Variant(5)}, {"BDCODCC", Variant(1)}});
        g.Linha({{"BDCODTPCC", Variant(5)}, {"BDCODCC", Variant(2)}});
        g.Linha({{"BDCODTPCC", Variant(6)}, {"BDCODCC", Variant(3)}});
        g.Carrega();
        EXPECT_EQ(g.contab->RecordCount(), c.linhas) << c.resumoContabil << " " << c.emissao;
    }
}

TEST_F(ResumoGpsTest, SharedPercentagesStayAndMixedOnesBecomeMinusOne) {
    struct Caso {
        const char *a, *b, *esperado;
    } casos[] = {{"20", "20", "20"}, {"20", "0", "20"}, {"20", "22", "-1"}, {"0", "22", "22"}};
    for (const Caso &c : casos) {
        Gps g(0, true);
        // Two takers of one company: two GPS keys summed into one grouped row.
        g.Linha({{"BDCODTPCC", Variant(5)},
                 {"bdpercfun", Variant(Brl(c.a))},
                 {"bdtotseg", Variant(Brl("100.10"))},
                 {"bdbasefun", Variant(Brl("1000"))}});
        g.Linha({{"BDCODTPCC", Variant(6)},
                 {"bdpercfun", Variant(Brl(c.b))},
                 {"bdtotseg", Variant(Brl("50.05"))},
                 {"bdbasefun", Variant(Brl("500"))}});
        g.Carrega();
        ASSERT_EQ(g.agr->RecordCount(), 1);
        g.agr->First();
        EXPECT_EQ(Gps::C(g.agr, "bdpercfun"), Brl(c.esperado)) << c.a << " and " << c.b;
        EXPECT_EQ(Gps::C(g.agr, "bdtotseg"), Brl("150.15"));
        EXPECT_EQ(Gps::C(g.agr, "bdbasefun"), Brl("1500"));
    }
}

TEST_F(ResumoGpsTest, OldRulesSumAKeyOnceCurrentRulesSumEveryRow) {
    for (const bool antiga : {true, false}) {
        Gps g(0, antiga);
        for (int i = 0; i < 2; ++i)
            g.Linha({{"BDCODTPCC", Variant(5)},
                     {"bdtotseg", Variant(Brl("100"))},
                     {"bdvalorliquido", Variant(Brl("100"))},
                     {"BDVALOUTENTIDADE", Variant(Brl("7.25"))}});
        g.Carrega();
        g.agr->First();
        const Currency esperado = antiga ? Brl("100") : Brl("200");
        EXPECT_EQ(Gps::C(g.agr, "bdtotseg"), esperado) << antiga;
        // The tax summary takes the grouped GPS: net + other entities.
        g.resumo->First();
        EXPECT_EQ(Gps::C(g.resumo, "BDGPS"), antiga ? Brl("107.25") : Brl("214.50")) << antiga;
    }
}

TEST_F(ResumoGpsTest, TheSpecialRetirementRateIsTheOneTheCostCentresShare) {
    struct Caso {
        const char *a, *b, *esperado;
    } casos[] = {{"6", "6", "6"}, {"6", "3", "0"}, {"6", "0", "6"}};
    for (const Caso &c : casos) {
        Gps g(0, true);
        g.Linha({{"bdtotseg", Variant(Brl("1"))}});
        g.Linha({{"BDTIPOREG", Variant(9)}, {"BDCODCC", Variant(1)}, {"bdpercratapo", Variant(Brl(c.a))}});
        g.Linha({{"BDTIPOREG", Variant(9)}, {"BDCODCC", Variant(2)}, {"bdpercratapo", Variant(Brl(c.b))}});
        g.Carrega();
        g.agr->First();
        EXPECT_EQ(Gps::C(g.agr, "BDPERCRATAPO"), Brl(c.esperado)) << c.a << " and " << c.b;
    }
}

TEST_F(ResumoGpsTest, AccumulatedGpsIsDescribedOnTheGroupedRow) {
    Gps g(0, true);
    g.Linha({{"bdtotseg", Variant(Brl("1"))}});
    g.Linha({{"BDTIPOREG", Variant(7)},
             {"bdreferenciaant", Variant(202512)},
             {"bdtotvaloracumulado", Variant(Brl("8.5"))},
             {"bdtotvaloracumuladoTerc", Variant(Brl("1.2"))}});
    g.Carrega();
    g.agr->First();
    EXPECT_EQ(g.agr->FieldByName("bddescacu").AsString(), "GPS Acumulada -> 12/2025 R$ 8,50(INSS) R$ 1,20(Terc.)");
    EXPECT_EQ(g.b->GetDadoGps(0, "bddescacu"), "GPS Acumulada -> 12/2025 R$ 8,50(INSS) R$ 1,20(Terc.)");
}

// The code-150 total of the takers takes the compensation entries of the takers summed into it, never below
// zero: current rules sum the construction works (taker kind 1), old rules also the company's own rows.
TEST_F(ResumoGpsTest, TheCode150TotalTakesTheEntriesOfItsTakers) {
    struct Caso {
        const char *nome;
        bool antiga;
        const char *entradaTomador5;
        Currency compensada, total, aCompensar;
    } casos[] = {
        // 500.00 + 300.00 of the two works; taker 5's 120.00; taker 7 (no work) and the company's 30.00 stay out.
        {"current rules", false, "120", Brl("120"), Brl("800") - Brl("120"), Currency()},
        // The company's own row (100.00) and its 30.00 join the total under the old rules.
        {"old rules", true, "120", Brl("150"), Brl("900") - Brl("150"), Currency()},
        // 900.00 for taker 5 against 800.00 due: 800.00 taken, 100.00 left.
        {"more than due", false, "900", Brl("800"), Currency(), Brl("100")},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TCOMPGPS");
        Exec(std::string("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODTPCC, BDREFCGPS, BDVALDESCCGPS) "
                         "values (1, 1, 5, 202601, ") +
             c.entradaTomador5 + ")");
        Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODTPCC, BDREFCGPS, BDVALDESCCGPS) values "
             "(1, 2, 7, 202601, 50)");
        Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODTPCC, BDREFCGPS, BDVALDESCCGPS) values "
             "(1, 3, 0, 202601, 30)");
        Gps g(1, c.antiga);
        g.Linha({{"BDCODTPCC", Variant(5)}, {"BDTIPOTOM", Variant(1)}, {"bdvalorliquido", Variant(Brl("500"))}});
        g.Linha({{"BDCODTPCC", Variant(6)}, {"BDTIPOTOM", Variant(1)}, {"bdvalorliquido", Variant(Brl("300"))}});
        g.Linha({{"BDCODTPCC", Variant(7)}, {"bdvalorliquido", Variant(Brl("200"))}});
        if (c.antiga)
            g.Linha({{"BDCODTPCC", Variant(0)}, {"bdvalorliquido", Variant(Brl("100"))}});
        g.Carrega();
        ASSERT_EQ(g.c150->RecordCount(), 1) << c.nome;
        g.c150->First();
        EXPECT_EQ(Gps::C(g.c150, "bdtotdesccomp"), c.compensada) << c.nome;
        EXPECT_EQ(Gps::C(g.c150, "bdvalorliquido"), c.total) << c.nome;
        EXPECT_EQ(Gps::C(g.c150, "BDVALACOMPENSARCOMP"), c.aCompensar) << c.nome;
    }
    Exec("delete from QRHF_EMP_TCOMPGPS");
}

// With the branches pulled under their head office, a branch's guide takes the head office's code and keeps
// its own as BDCODFILIAL; the head office's own row is named so.
TEST_F(ResumoGpsTest, BranchesGoUnderTheirHeadOffice) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ) values (1, 'Matriz', '1', 1)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ) values (2, 'Filial', '2', 1)");
    Gps g(0, true);
    g.b->FPuxaFiliais = true;
    g.Linha({{"BDCODEMP", Variant(2)}, {"BDCODMATRIZ", Variant(1)}, {"bdtotseg", Variant(Brl("10"))}});
    g.Linha({{"BDCODEMP", Variant(1)}, {"BDCODMATRIZ", Variant(1)}, {"bdtotseg", Variant(Brl("5"))}});
    g.Carrega();
    EXPECT_EQ(LinhasDe(*g.agr, {"Codigo_Empresa", "BDCODFILIAL", "BDDESCEMPRESA", "bdtotseg"}),
              (std::vector<std::string>{"1|0|Matriz|5", "1|2|Filial: 2|10"}));
}

TEST_F(ResumoGpsTest, TheCompanyDescriptionNamesItsRegimeAndAnnexes) {
    struct Caso {
        Valores anexos;
        const char *lista;
    } casos[] = {
        {{{"BDCOMERCIO", Variant("TRUE")}, {"BDANEXOIII", Variant("TRUE")}, {"BDANEXOVI", Variant("TRUE")}},
         " - Atividades dos anexos I, III e VI"},
        {{{"BDANEXOIV", Variant("TRUE")}}, " - Atividades do anexo IV"},
        {{}, ""},
    };
    for (const Caso &c : casos) {
        Gps g(0, true);
        Valores v = c.anexos;
        v["BDDESCENQFED"] = Variant("Normal");
        g.Linha(v);
        g.Carrega();
        g.agr->First();
        EXPECT_EQ(g.agr->FieldByName("BDTIPOEMPRESA").AsString(),
                  std::string("- Empresa NORMAL - Simples Nacional - não optante") + c.lista);
    }
    // Current rules: rows of different regimes summed into one grouped row show the total's caption.
    Gps g(0, false);
    g.Linha({{"BDDESCENQFED", Variant("Normal")}, {"BDCODTPCC", Variant(5)}});
    g.Linha({{"BDDESCENQFED", Variant("Simples Nacional")}, {"BDSIMPLESGPS", Variant(1)}, {"BDCODTPCC", Variant(6)}});
    g.Carrega();
    g.agr->First();
    EXPECT_EQ(g.agr->FieldByName("BDTIPOEMPRESA").AsString(), "- Total geral");
}

TEST_F(ResumoGpsTest, TheReportTextsOfAGuide) {
    Gps g(0, true);
    g.Linha({{"bdtotseg", Variant(Brl("300"))},
             {"bdvalorbruto", Variant(Brl("1000"))},
             {"BDVALOUTENTIDADE", Variant(Brl("58"))},
             {"bddescsalfam", Variant(Brl("65"))},
             {"bdpercrat", Variant(Brl("3.7035"))},
             {"bdpercratcad", Variant(Brl("3"))},
             {"bdpercfapcad", Variant(Brl("1.2345"))},
             {"bdvalorratapo", Variant(Brl("10.129"))},
             {"bdvalorrat", Variant(Brl("10.129"))},
             {"bdpercfun", Variant(Brl("20"))}});
    g.Carrega();
    g.agr->First();
    struct Caso {
        const char *campo, *texto;
    } casos[] = {
        {"bdpercratapli", "3,0000% (CNAE) * 1,2345% (FAP) = 3,7035% (RAT)"},
        {"bddescliquidogps", "1.000,00 (Bruto) - 65,00 (Salário família)"},
        {"bdvalorliqgpspatronal", "642,00"},
        {"bdvalorratapo", "10,12"},
        {"bdvalorrat", "10,13"},
        {"bdpercfun", "20,00%"},
        {"bdvalorfpas", ""},
        {"bdsaledu", "0,00%"},
        {"dctfweb", "NÃO"},
        {"descrição_compensação", "Valor a compensar para mês seguinte - >"},
        {"bdGPSSEFIP", "0"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(g.b->GetDadoGps(0, c.campo), c.texto) << c.campo;
    EXPECT_EQ(g.b->GetDadoGps(7, "bdtotseg"), "");
}

TEST_F(ResumoGpsTest, TheDomesticGuideGroupsByEmissionAndReachesTheTaxSummary) {
    TComponent dono(nullptr);
    auto *b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, false);
    b->pSetaCampos(nullptr, 0, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "", "",
                   T::ccFolhaNormal, "202601", "", "202601", "null", "", 0, "null", "", "", "0");
    auto *fonte = new TClientDataSet(&dono);
    fonte->CommandText("select * from QRHF_SP_SIMPLES_DOMESTICO(null, 190001, 1)");
    for (const char *perc : {"8", "7.5"}) {
        fonte->Append();
        fonte->FieldByName("CODIGO_EMPRESA") = Variant(1);
        fonte->FieldByName("BDPERCINSSIP") = Variant(Brl(perc));
        fonte->FieldByName("BDINSSSEG") = Variant(Brl("112.50"));
        fonte->FieldByName("BDIRRF") = Variant(Brl("0"));
        fonte->FieldByName("BDVALINSSIP") = Variant(Brl("120"));
        fonte->FieldByName("BDSFDEDUZIR") = Variant(Brl("10"));
        fonte->FieldByName("BDTOTALDOM") = Variant(Brl("222.50"));
        fonte->Post();
    }
    auto *resumo = new TClientDataSet(&dono);
    b->pDadosResumoImposto(resumo, nullptr);
    b->pDadosSNDomestica(fonte);
    std::vector<TClientDataSet *> sets;
    for (int i = 0; i < 4; ++i)
        sets.push_back(new TClientDataSet(&dono));
    b->CarregaSimplesDomestica(sets[0], sets[1], sets[2], sets[3]);
    ASSERT_EQ(sets[0]->RecordCount(), 1);
    sets[0]->First();
    EXPECT_EQ(sets[0]->FieldByName("bdPERCINSSIP").AsCurrency(), Brl("7.5")) << "the later row's rate";
    EXPECT_EQ(sets[0]->FieldByName("bdINSSSEG").AsCurrency(), Brl("225"));
    EXPECT_EQ(b->GetDadoSimplesDomestica(0, "bdDESCTOTALDOM"), "225,00 (Seg) + 240,00 (CPP) - 20,00 (SF)");
    EXPECT_EQ(b->GetDadoSimplesDomestica(0, "bdPERCINSSIP"), "7,50%");
    EXPECT_EQ(b->GetDadoSimplesDomestica(0, "bdBASEFGTS"), "");
    EXPECT_EQ(b->GetDadoSimplesDomestica(5, "bdTOTALDOM"), "");
    resumo->First();
    EXPECT_DOUBLE_EQ(resumo->FieldByName("BDTOTALDOM").AsFloat(), 445.0);
}

// Employer union dues: capital x the bracket's rate plus its fixed part, in the first month of activity and
// then every January.
TEST_F(ResumoGpsTest, EmployerUnionDuesInTheFirstMonthOfActivity) {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDDATAINIATIVEMP, BDCAPITALSOCIAL) values (1, 'Nova', "
         "'1', '2026-05-10', 100000)");
    Exec(
        "insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDDATAINIATIVEMP, BDCAPITALSOCIAL) values (2, 'Antiga', "
        "'2', '2019-03-01', 100000)");
    Exec("insert into QRHF_TABELAS_TCONTRSIND (BDCODCONTRSIND, BDDESCCONTRSIND) values (1, 'Patronal')");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX (BDCODCONTRSIND, BDREFCONTRSIND, BDCLAINISIND, BDCLAFIMSIND, "
         "BDALIQSIND, BDPARCADICSIND) values (1, 202601, 0, 1000000, 0.2, 80)");
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDCODCONTRSIND) values (900, 'GRCS', 13, 1)");
    Exec("insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP, BDREFFIMIMP) values (1, 900, 202601, 0)");
    Exec("insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP, BDREFFIMIMP) values (2, 900, 202601, 0)");
    TComponent dono(nullptr);
    auto *b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, false);
    b->pSetaCampos(nullptr, 0, TTipoComboOrdenacao::coCodigo, " null ", "", " null ", "", "", T::ccFolhaNormal,
                   "202605", "", "202605", "null", "", 0, "null", "", "", "0");
    auto *resumo = new TClientDataSet(&dono);
    b->pDadosResumoImposto(resumo, nullptr);
    // 100,000.00 x 0.2 % + 80.00 = 280.00 for the company that began in May; none for the older one.
    ASSERT_EQ(resumo->RecordCount(), 1);
    resumo->First();
    EXPECT_EQ(resumo->FieldByName("Codigo_Empresa").AsInteger(), 1);
    EXPECT_EQ(resumo->FieldByName("BDGRCSPATRONAL").AsCurrency(), Brl("280"));
}

// --- the demo's January 2026 as the engine stored it ------------------------------------------------------

class ResumoGpsDemoTest : public JaneiroDemoGravadoTest {
protected:
    static ResultadoResumoGps Le(int emissao, int competencia = 202601) {
        PedidoResumoGps p;
        p.competencia = competencia;
        p.empresa = 1;
        p.emissao = emissao;
        return LeResumoGps(p);
    }
};

//! The guide's amounts by the law: employer 20 %, RAT 3 % x FAP, third parties 5.8 % (FPAS 507), each on the
//! INSS base and rounded to the cent; total = employees + employer shares - family allowance - maternity
//! pay - compensation.
void ConfereGuia(const GuiaGps &g, Currency prRat, Currency prFap) {
    EXPECT_EQ(g.empresa_valor, Centavos(g.base * Brl("20") / 100)) << g.grupo << " " << g.tomador.value_or(0);
    EXPECT_EQ(g.rat, Centavos(g.base * prRat / 100 * prFap)) << g.tomador.value_or(0);
    EXPECT_EQ(g.terceiros, Centavos(g.base * Brl("5.8") / 100)) << g.tomador.value_or(0);
    EXPECT_EQ(g.total, g.segurados + g.empresa_valor + g.rat + g.rat_aposentadoria + g.terceiros - g.salario_familia -
                           g.salario_maternidade - g.compensacao - g.desoneracao);
}

TEST_F(ResumoGpsDemoTest, TheCompanyGuideHasTheStoredInssAndTheTakersAddUpToIt) {
    Currency inss, base;
    SelecaoFolha s{202601, 1, true, {}};
    TipoDeFolha("normal")->LeHolerites(s, [&](const Holerite &h) {
        inss += h.inss;
        base += h.base_inss;
    });
    // The 13th salary paid by a termination in the month (employee 28) is collected by the month's GPS too.
    const auto inss13 = LinhasDe("select coalesce(sum(BDINSS13FN), 0), coalesce(sum(BDBINSS13FN), 0) from "
                                 "QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 and BDTAGFN is null")
                            .at(0);
    const ResultadoResumoGps empresa = Le(0);
    ASSERT_EQ(empresa.guias.size(), 1u);
    const GuiaGps &g = empresa.guias[0];
    EXPECT_EQ(g.segurados, inss + Brl(inss13.substr(0, inss13.find('|'))));
    EXPECT_EQ(g.base, base + Brl(inss13.substr(inss13.find('|') + 1)));
    EXPECT_EQ(g.inscricao, "12.345.678/0001-95");
    EXPECT_EQ(g.total, g.segurados + g.empresa_valor + g.rat + g.rat_aposentadoria + g.terceiros - g.salario_familia -
                           g.salario_maternidade - g.compensacao);
    const ResultadoResumoGps tomadores = Le(1);
    Currency seg, emp, rat, terc, total;
    for (const GuiaGps &t : tomadores.guias)
        if (t.grupo == "tomador") {
            ConfereGuia(t, Brl("3"), Brl("1"));
            seg += t.segurados;
            emp += t.empresa_valor;
            rat += t.rat;
            terc += t.terceiros;
            total += t.total;
        }
    EXPECT_EQ(seg, g.segurados);
    EXPECT_EQ(emp, g.empresa_valor);
    EXPECT_EQ(rat, g.rat);
    EXPECT_EQ(terc, g.terceiros);
    EXPECT_EQ(total, g.total);
    ASSERT_EQ(empresa.impostos.size(), 1u);
    EXPECT_EQ(empresa.impostos[0].gps, g.total);
}

TEST_F(ResumoGpsDemoTest, RatTimesFapAndSimplesNacional) {
    Exec("update QRHF_BASE_TEMPCALC set BDPERCRAT = 2, BDPERCFAP = 1.2345 where BDCODEMP = 1");
    for (const GuiaGps &t : Le(1).guias)
        if (t.grupo == "tomador") {
            ConfereGuia(t, Brl("2"), Brl("1.2345"));
            EXPECT_EQ(t.percentual_rat, Brl("2.469")) << "2 % x 1.2345";
        }
    // A Simples Nacional company pays the employees' share only on the GPS.
    Exec("update QRHF_BASE_TEMPGPS set BDSIMPLESGPS = 'TRUE' where BDCODEMP = 1");
    const GuiaGps g = Le(0).guias.at(0);
    EXPECT_TRUE(g.empresa_valor.IsZero());
    EXPECT_TRUE(g.rat.IsZero());
    EXPECT_TRUE(g.terceiros.IsZero());
    EXPECT_EQ(g.total, g.segurados - g.salario_familia - g.salario_maternidade);
    Exec("update QRHF_BASE_TEMPGPS set BDSIMPLESGPS = 'FALSE' where BDCODEMP = 1");
    Exec("update QRHF_BASE_TEMPCALC set BDPERCRAT = 3, BDPERCFAP = 1 where BDCODEMP = 1");
}

// The summary's auxiliary statements run as written on the database, with and without the branches.
TEST_F(ResumoGpsDemoTest, TheAuxiliaryStatementsRunOnTheDatabase) {
    for (const bool filiais : {false, true}) {
        TComponent dono(nullptr);
        auto *b = TRelEspelhoResumoFolhaMgr::CreateMgr(&dono, false);
        b->pSetaCampos(nullptr, 0, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "", "",
                       T::ccFolhaNormal, "202601", "", "202601", "null", "", 0, "null", "", "", "0");
        b->FPuxaFiliais = filiais;
        b->FFiliais = filiais ? "1" : "";
        for (const std::string &sql : {b->getSQLGPS(), b->getSQLGPSFunRural(false), b->getSQLGPSFunRural(true),
                                       b->GetSqlListaFiliais(), b->getSQLSituacao(), b->getSQlFerias()}) {
            auto *q = new TSQLMGR(&dono);
            EXPECT_NO_THROW(q->CommandText(sql)) << sql;
        }
    }
}

// An employee exposed to agents that give special retirement after 25 years (SEFIP exposure 04) adds 6 % of
// his INSS base to the guide (Lei 8.213/1991, art. 57, par. 6).
TEST_F(ResumoGpsDemoTest, SpecialRetirementAddsItsRateOnTheExposedEmployeesBase) {
    Currency base1;
    SelecaoFolha s{202601, 1, false, {1}};
    TipoDeFolha("normal")->LeHolerites(s, [&](const Holerite &h) { base1 += h.base_inss; });
    ASSERT_GT(base1, Currency());
    const Currency antes = Le(0).guias.at(0).total;
    Exec("update QRH_EMP_TCOLCON set BDOCORRENCIACOL = 4 where BDCODEMP = 1 and BDCODCOL = 1");
    const GuiaGps g = Le(0).guias.at(0);
    Exec("update QRH_EMP_TCOLCON set BDOCORRENCIACOL = 0 where BDCODEMP = 1 and BDCODCOL = 1");
    EXPECT_EQ(g.rat_aposentadoria, Centavos(base1 * Brl("6") / 100));
    EXPECT_EQ(g.total, antes + g.rat_aposentadoria);
}

// Payroll-tax relief (Lei 12.546/2011, re-burdened by Lei 14.973/2024): of the employer's 20 %, the share of the
// revenue that keeps the relief (600,000.00 of 1,000,000.00: 60 %) is not due on the GPS, less the year's
// re-burden (50 % of the relief in 2026); RAT and third parties stay on the whole payroll.
TEST_F(ResumoGpsDemoTest, PayrollTaxReliefTakesTheRelievedShareOffTheEmployerShare) {
    Exec("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202601, 1)");
    Exec("insert into QRH_EMP_TPBM (BDCODEMP, BDREF, BDBASEFAT) values (1, 202601, 1000000)");
    Exec("insert into QRH_EMP_TPBM_REC (BDCODEMP, BDREF, BDCHAVE, BDBASE) values (1, 202601, 1, 600000)");
    Exec("insert into QRH_BASE_TREONERACAO (BDREF, BDPERCREONERACAO) values (202601, 50)");
    const ResultadoResumoGps r = Le(1);
    Exec("delete from QRH_BASE_TREONERACAO where BDREF = 202601");
    Exec("delete from QRH_EMP_TPBM_REC where BDCODEMP = 1 and BDREF = 202601");
    Exec("delete from QRH_EMP_TPBM where BDCODEMP = 1 and BDREF = 202601");
    Exec("delete from QEF_BASE_TEMPPARGER where BDCODEMP = 1 and BDREFEMP = 202601");
    int tomadores = 0;
    for (const GuiaGps &t : r.guias) {
        if (t.grupo != "tomador")
            continue;
        ++tomadores;
        ConfereGuia(t, Brl("3"), Brl("1"));
        const Currency alivio = Centavos(t.empresa_valor * Brl("60") / 100);
        const Currency reoneracao = Centavos(alivio * Brl("50") / 100);
        EXPECT_EQ(t.desoneracao, alivio - reoneracao) << t.tomador.value_or(0);
        EXPECT_EQ(t.texto_desoneracao, "60,00% (600.000,00 / 1.000.000,00)");
    }
    EXPECT_GT(tomadores, 1);
}

//! A compensation entry of the demo company for January 2026 (taker 0: none named), as `folha
//! compensacao-gps` records it.
void LancaCompensacao(int prChave, int prTomador, const char *prValor) {
    Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODTPCC, BDREFCGPS, BDREFINICGPS, BDREFFIMCGPS, "
         "BDVALDESCCGPS) values (1, " +
         std::to_string(prChave) + ", " + std::to_string(prTomador) + ", 202601, 202510, 202512, " + prValor + ")");
}

void ApagaCompensacoes() { Exec("delete from QRHF_EMP_TCOMPGPS where BDCODEMP = 1"); }

// The month's compensation comes off the guide's social-security amount: smaller than it, the total drops
// by the entry; larger, the social-security amount goes to zero and the rest waits for the next guides. The
// third parties' share is the other entities' and is not offset (Lei 8.212/1991, art. 89).
TEST_F(ResumoGpsDemoTest, TheMonthsCompensationComesOffTheGuideNeverBelowZero) {
    const GuiaGps antes = Le(0).guias.at(0);
    ASSERT_TRUE(antes.compensacao.IsZero());
    const Currency previdencia = antes.total - antes.terceiros; // what the compensation may take
    ASSERT_GT(previdencia, Brl("1000"));

    // Two entries of the month, 600.00 + 400.50 = 1,000.50, below the amount due.
    LancaCompensacao(901, 0, "600");
    LancaCompensacao(902, 0, "400.50");
    const ResultadoResumoGps menor = Le(0);
    ApagaCompensacoes();
    const GuiaGps &g = menor.guias.at(0);
    EXPECT_EQ(g.compensacao, Brl("1000.50"));
    EXPECT_TRUE(g.a_compensar.IsZero());
    EXPECT_EQ(g.total, antes.total - Brl("1000.50"));
    EXPECT_EQ(g.total, g.segurados + g.empresa_valor + g.rat + g.rat_aposentadoria + g.terceiros - g.salario_familia -
                           g.salario_maternidade - g.compensacao - g.desoneracao);
    EXPECT_EQ(menor.impostos.at(0).gps, g.total) << "the tax summary pays the compensated guide";

    // 500.00 more than the social-security amount: that amount is compensated, 500.00 is left.
    LancaCompensacao(903, 0, (previdencia + Brl("500")).ToString(2).c_str());
    const GuiaGps maior = Le(0).guias.at(0);
    // Without third parties (a FPAS with none) the same entry leaves a guide of 0.00.
    Exec("update QRHF_BASE_TEMPCALC set BDPERCTERCEIROS = 0 where BDCODEMP = 1");
    const GuiaGps semTerceiros = Le(0).guias.at(0);
    Exec("update QRHF_BASE_TEMPCALC set BDPERCTERCEIROS = 5.8 where BDCODEMP = 1");
    ApagaCompensacoes();
    EXPECT_EQ(maior.compensacao, previdencia);
    EXPECT_EQ(maior.a_compensar, Brl("500"));
    EXPECT_EQ(maior.total, antes.terceiros) << "the social-security amount is 0.00, the third parties stay";
    EXPECT_TRUE(semTerceiros.terceiros.IsZero());
    EXPECT_TRUE(semTerceiros.total.IsZero());
    EXPECT_EQ(semTerceiros.compensacao, previdencia);
    EXPECT_EQ(semTerceiros.a_compensar, Brl("500"));
}

// A GPS below R$ 10,00 is not paid; its amount goes into the next competence's guide (IN RFB 971/2009, art.
// 398). December's guide is brought down to r by a compensation entry of its social-security amount - r
// (the company without third parties, so nothing else stays on it): below 10.00 it is carried into January,
// 10.00 itself is paid.
TEST_F(ResumoGpsDemoTest, AGuideBelowTenReaisGoesIntoTheNextMonthsGuide) {
    Exec("update QRHF_BASE_TEMPCALC set BDPERCTERCEIROS = 0 where BDCODEMP = 1");
    const GuiaGps dezembro = Le(0, 202512).guias.at(0);
    const GuiaGps janeiro = Le(0).guias.at(0);
    ASSERT_TRUE(dezembro.terceiros.IsZero());
    ASSERT_GT(dezembro.total, Brl("100"));
    ASSERT_TRUE(janeiro.acumulado.IsZero());
    for (const char *resto : {"7.00", "9.99", "10.00"}) {
        const Currency r = Brl(resto);
        const bool abaixo = r < Brl("10");
        Exec("insert into QRHF_EMP_TCOMPGPS (BDCODEMP, BDCHAVE, BDCODTPCC, BDREFCGPS, BDREFINICGPS, BDREFFIMCGPS, "
             "BDVALDESCCGPS) values (1, 921, 0, 202512, 202510, 202511, " +
             (dezembro.total - r).ToString(2) + ")");
        const ResultadoResumoGps dez = Le(0, 202512);
        const ResultadoResumoGps jan = Le(0);
        // January's SEFIP declares the INSS of earlier competences in the company complement (record 12,
        // position 174, in cents).
        TPedidoConferenciaSefip sefip;
        sefip.competencia = 202601;
        sefip.empresas = {1};
        sefip.data_fgts = TDateTime::EncodeDate(2026, 2, 6);
        sefip.gera_arquivo = true;
        std::string r12;
        const auto exportada = ExportaSefip(sefip);
        for (const auto &a : exportada.arquivos)
            for (const std::string &l : a.linhas)
                if (l.compare(0, 2, "12") == 0)
                    r12 = l;
        ApagaCompensacoes();
        EXPECT_EQ(r12.empty() ? "" : r12.substr(173, 15),
                  abaixo ? std::string(15 - std::to_string(r.Raw() / 100).size(), '0') + std::to_string(r.Raw() / 100)
                         : "")
            << resto;
        const GuiaGps &d = dez.guias.at(0), &j = jan.guias.at(0);
        EXPECT_EQ(d.total, r) << resto;
        EXPECT_EQ(d.abaixo_do_minimo, abaixo) << resto;
        EXPECT_EQ(dez.impostos.at(0).gps, abaixo ? Currency() : r) << "the tax summary pays what is paid: " << resto;
        EXPECT_EQ(j.acumulado, abaixo ? r : Currency()) << resto;
        EXPECT_EQ(j.acumulado_de, abaixo ? "12/2025" : "") << resto;
        EXPECT_EQ(j.total, janeiro.total + (abaixo ? r : Currency())) << resto;
        EXPECT_FALSE(j.abaixo_do_minimo) << resto;
        EXPECT_EQ(jan.impostos.at(0).gps, j.total) << resto;
    }
    Exec("update QRHF_BASE_TEMPCALC set BDPERCTERCEIROS = 5.8 where BDCODEMP = 1");
}

// A taker's entry reaches that taker's guide and the company's grouped guide, not the other takers' nor the
// company's own employees'; by establishment, the company's establishment takes it when the taker has no
// registration of its own (the demo's takers have none).
TEST_F(ResumoGpsDemoTest, ATakersCompensationReachesOnlyThatTakersGuide) {
    const GuiaGps estabAntes = Le(3).guias.at(0);
    std::map<int, Currency> antes;
    Currency empresaAntes;
    for (const GuiaGps &t : Le(1).guias) {
        if (t.grupo == "tomador")
            antes[t.tomador.value_or(0)] = t.total;
        if (t.grupo == "empresa")
            empresaAntes = t.total;
    }
    ASSERT_GT(antes.size(), 1u);
    const int tomador = std::prev(antes.end())->first;
    ASSERT_GT(tomador, 0);
    ASSERT_GT(antes[tomador], Brl("250"));
    LancaCompensacao(911, tomador, "250");
    const ResultadoResumoGps r = Le(1);
    const ResultadoResumoGps estab = Le(3);
    ApagaCompensacoes();
    ASSERT_EQ(estab.guias.size(), 1u);
    EXPECT_EQ(estab.guias[0].inscricao, estabAntes.inscricao);
    EXPECT_EQ(estab.guias[0].compensacao, Brl("250"));
    EXPECT_EQ(estab.guias[0].total, estabAntes.total - Brl("250"));
    int vistos = 0;
    for (const GuiaGps &t : r.guias) {
        if (t.grupo == "tomador") {
            ++vistos;
            const int k = t.tomador.value_or(0);
            EXPECT_EQ(t.compensacao, k == tomador ? Brl("250") : Currency()) << k;
            EXPECT_EQ(t.total, antes[k] - (k == tomador ? Brl("250") : Currency())) << k;
        } else if (t.grupo == "empresa") {
            EXPECT_EQ(t.compensacao, Brl("250"));
            EXPECT_EQ(t.total, empresaAntes - Brl("250"));
        } else {
            EXPECT_TRUE(t.compensacao.IsZero()) << t.grupo;
        }
    }
    EXPECT_EQ(vistos, int(antes.size()));
}

// A domestic employer pays the single domestic guide instead of the GPS: employees' INSS and IRRF, CPP 8 %,
// FGTS 8 %, RAT 0.8 % and the compensatory indemnity 3.2 % (on the FGTS base), less the family allowance.
TEST_F(ResumoGpsDemoTest, ADomesticEmployerPaysTheSingleDomesticGuide) {
    Currency inss, irrf, base, baseFgts;
    SelecaoFolha s{202601, 1, true, {}};
    TipoDeFolha("normal")->LeHolerites(s, [&](const Holerite &h) {
        inss += h.inss;
        irrf += h.irrf;
        base += h.base_inss;
        baseFgts += h.base_fgts;
    });
    // The family allowance the payroll stored, deducted from the guide.
    const Currency sf =
        Brl(LinhasDe("select coalesce(sum(SF), 0) from (select F.BDSALFAMFN SF from QRHF_EMP_TFOLHANORMAL F where "
                   "F.BDCODEMP = 1 and F.BDREFFN = 202601 and F.BDTAGFN is null and not exists (select 1 from "
                   "QRHF_EMP_TFOLHATOMADOR S where S.BDCODEMP = 1 and S.BDCODCOL = F.BDCODCOL and S.BDREFTOMADOR = "
                   "202601 and S.BDTAGFT is null) union all select S.BDSALFAMFT from QRHF_EMP_TFOLHATOMADOR S where "
                   "S.BDCODEMP = 1 and S.BDREFTOMADOR = 202601 and S.BDTAGFT is null)")
              .at(0));
    // With the 13th salary paid by a termination in the month.
    const auto l13 = LinhasDe("select coalesce(sum(BDINSS13FN), 0), coalesce(sum(BDBINSS13FN), 0) from "
                              "QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 and BDTAGFN is null")
                         .at(0);
    inss += Brl(l13.substr(0, l13.find('|')));
    base += Brl(l13.substr(l13.find('|') + 1));
    Exec("insert into QRHF_BASE_TEMPESOCIAL (BDCODEMP, BDREFEMP, BDCODCLATRI) values (1, 202601, 22)");
    const ResultadoResumoGps r = Le(0);
    Exec("delete from QRHF_BASE_TEMPESOCIAL where BDCODEMP = 1 and BDREFEMP = 202601");
    EXPECT_TRUE(r.guias.empty()) << "no GPS for a domestic employer";
    ASSERT_EQ(r.domesticas.size(), 1u);
    const GuiaDomestica &d = r.domesticas[0];
    EXPECT_EQ(d.inss_segurados, inss);
    EXPECT_EQ(d.irrf, irrf);
    EXPECT_EQ(d.cpp, Centavos(base * Brl("8") / 100));
    EXPECT_EQ(d.fgts, Centavos(baseFgts * Brl("8") / 100));
    EXPECT_EQ(d.rat, Centavos(base * Brl("0.8") / 100));
    EXPECT_EQ(d.indenizacao_compensatoria, Centavos(baseFgts * Brl("3.2") / 100));
    EXPECT_EQ(d.salario_familia, sf);
    EXPECT_EQ(d.total, inss + irrf + d.cpp + d.fgts + d.rat + d.indenizacao_compensatoria - sf);
    ASSERT_EQ(r.impostos.size(), 1u);
    EXPECT_EQ(r.impostos[0].domestico, d.total);
}

} // namespace
} // namespace folha::test
