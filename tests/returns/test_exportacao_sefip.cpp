// The SEFIP conference on a copy of the demo database with a small stored month written in: which
// companies go, each worker's totals over his stored payrolls (FGTS 8 % and 2 %, INSS by the 2025
// table), the several-bonds occurrence, the modality rules, the 13th-salary categories and the
// FGTS-Digital gate.
#include "platform/Exceptions.h"
#include "returns/uConferenciaSefip.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace folha::test {
namespace {

// The INSS of an employee in 2025 (Portaria Interministerial MPS/MF 6/2025): 7.5 % up to 1,518.00,
// 9 % up to 2,793.88, 12 % up to 4,190.83 and 14 % up to 8,157.41, each on its band, summed.
Currency Inss2025(double base) {
    const double faixas[][2] = {{1518.00, 0.075}, {2793.88, 0.09}, {4190.83, 0.12}, {8157.41, 0.14}};
    double inss = 0, de = 0;
    for (const auto &f : faixas) {
        if (base > de)
            inss += (std::min(base, f[0]) - de) * f[1];
        de = f[0];
    }
    return Currency::FromDouble(std::round(inss * 100) / 100);
}

Currency M(double v) { return Currency::FromDouble(v); }

class SefipTest : public DemoDatabaseTest {
protected:
    // The demo company entered FGTS Digital on 01/03/2024.
    SefipTest() {
        Exec("update or insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, '2024-03-01') "
             "matching (BDCODEMP)");
    }
    //! A stored normal payroll of the month: salary base for FGTS and INSS, the FGTS at the contract's rate
    //! and the INSS of the 2025 table.
    void Folha(int col, int ref, double base, double percFgts, double base13 = 0) {
        // A contract without FGTS (a director not employed) has no FGTS base either.
        const double baseFgts = percFgts > 0 ? base : 0;
        const Currency fgts = M(std::round(base * percFgts) / 100);
        const Currency fgts13 = M(std::round(base13 * percFgts) / 100);
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN, BDBFGTS13FN, "
             "BDFGTS13FN, BDBINSSFN, BDINSSFN) values (1, " +
             std::to_string(col) + ", " + std::to_string(ref) + ", " + M(baseFgts).ToString(2) + ", " +
             fgts.ToString(2) + ", " + M(base13).ToString(2) + ", " + fgts13.ToString(2) + ", " + M(base).ToString(2) +
             ", " + Inss2025(base).ToString(2) + ")");
    }
    TResultadoConferenciaSefip Confere(TPedidoConferenciaSefip p) {
        if (p.data_fgts.IsNull())
            p.data_fgts = TDateTime::EncodeDate(2024, 1, 7); // before FGTS Digital: SEFIP still collects
        return ConfereSefip(p);
    }
    static const TLinhaTrabalhadorSefip *Trabalhador(const TResultadoConferenciaSefip &r, int col) {
        for (const auto &l : r.trabalhadores)
            if (l.CodCol == col)
                return &l;
        return nullptr;
    }
    static bool TemEntrada(const TResultadoConferenciaSefip &r, const std::string &tipo, const std::string &texto) {
        return std::any_of(r.inconsistencias.begin(), r.inconsistencias.end(),
                           [&](const auto &i) { return i.first == tipo && i.second == texto; });
    }
};

TEST_F(SefipTest, EachWorkersBasesAreTheStoredPayrollsWithFgtsAtTheContractsRate) {
    Folha(1, 202512, 3850.00, 8);         // Ana Paula: a monthly employee, 8 %
    Folha(9, 202512, 1518.00, 2);         // Pedro: an apprentice, 2 %
    Folha(2, 202512, 4620.00, 8, 385.00); // Carlos: with a 13th salary paid in the month's payroll
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.colaboradores = {1, 2, 9}; // the demo's own December rows (4 and 20) aside
    const auto r = Confere(p);
    ASSERT_EQ(r.trabalhadores.size(), 3u);
    const auto *ana = Trabalhador(r, 1), *pedro = Trabalhador(r, 9), *carlos = Trabalhador(r, 2);
    ASSERT_TRUE(ana && pedro && carlos);
    // 3,850.00 x 8 % = 308.00; INSS 1,518.00 x 7.5 % + 1,275.88 x 9 % + 1,056.12 x 12 % = 355.41.
    EXPECT_EQ(ana->BaseFGTS, M(3850.00));
    EXPECT_EQ(ana->ValorFGTS, M(308.00));
    EXPECT_EQ(ana->ValorINSS, M(113.85 + 114.83 + 126.73));
    EXPECT_EQ(ana->CodRec, 115);
    EXPECT_EQ(ana->Modalidade, " ");
    EXPECT_EQ(ana->Categoria, 1);
    // The apprentice: 1,518.00 x 2 % = 30.36, category 7; INSS 1,518.00 x 7.5 % = 113.85.
    EXPECT_EQ(pedro->ValorFGTS, M(30.36));
    EXPECT_EQ(pedro->ValorINSS, M(113.85));
    EXPECT_EQ(pedro->Categoria, 7);
    // The month and the 13th salary paid in it: (4,620.00 + 385.00) x 8 % = 369.60 + 30.80 = 400.40.
    EXPECT_EQ(carlos->BaseFGTS, M(5005.00));
    EXPECT_EQ(carlos->ValorFGTS, M(369.60 + 30.80));
    ASSERT_EQ(r.empresas.size(), 2u);
    EXPECT_TRUE(r.empresas[0].Exportada);
}

TEST_F(SefipTest, InactiveAndMeiCompaniesAreLeftOutUnlessTyped) {
    Folha(1, 202512, 3850.00, 8);
    struct Caso {
        std::vector<int> empresas;
        bool mei;
        std::string esperado;
        bool exportada1;
    };
    const std::string inativa = "Empresa 90 - Boa Vista Comércio de Peças Ltda";
    const std::string mei = "Empresa 1 - Metalúrgica Boa Vista Ltda não foi exportada. A partir da competência "
                            "JANEIRO/2022, o recolhimento do FGTS Mensal do MEI ocorrerá juntamente com o "
                            "recolhimento do INSS (Contribuição Previdenciária) pela guia DAE, sendo essa gerada "
                            "após o fechamento da folha no eSocial.";
    const Caso casos[] = {{{}, false, inativa + " não foi exportada por estar inativa", true},
                          {{1, 90}, false, inativa + " está inativa", true},
                          {{}, true, mei, false},
                          {{1}, true, "", true}};
    for (const Caso &c : casos) {
        Exec(c.mei ? "update TENQFED set BDCODENQFED = 4 where BDCODEMP = 1"
                   : "update TENQFED set BDCODENQFED = 1 where BDCODEMP = 1");
        TPedidoConferenciaSefip p;
        p.competencia = 202512;
        p.empresas = c.empresas;
        p.colaboradores = {1};
        if (!c.exportada1) {
            // Nothing goes: the run has no company left.
            const auto r = Confere(p);
            EXPECT_TRUE(TemEntrada(r, "informativo", c.esperado));
            EXPECT_TRUE(r.trabalhadores.empty());
            continue;
        }
        const auto r = Confere(p);
        if (!c.esperado.empty()) {
            EXPECT_TRUE(TemEntrada(r, "informativo", c.esperado)) << c.esperado;
        }
        EXPECT_EQ(r.trabalhadores.size(), 1u);
    }
}

TEST_F(SefipTest, CompanySettingsThatWarnOrStopTheWorkerRows) {
    struct Caso {
        const char *ajuste;
        int contador;
        const char *tipo, *mensagem;
        size_t linhas;
    };
    const Caso casos[] = {
        // A centralising company without centralised branches goes alone, with the warning.
        {"update QRHF_BASE_TEMPSEFIP set BDCETRTALIZAEMP = 1 where BDCODEMP = 1", 0, "atencao",
         "Empresa: 1. Empresa centralizadora sem empresas centralizadas configuradas", 1},
        // A domestic employer (FPAS 868) pays by the eSocial's single guide from 10/2015.
        {"update QRHF_BASE_TEMPGPS set BDCODFPAS = 868 where BDCODEMP = 1", 0, "atencao",
         "Para empregadores domésticos deve ser emitida a guia de arrecadação única do site do eSocial. Empresa: 1 - "
         "Boa Vista",
         0},
        // Without the company's accountant nothing goes; the accountant typed takes its place.
        {"update TEMPRESAS_REF set BDCODCONT = null where BDCODEMP = 1", 0, "erro",
         "Contador responsável não encontrado!", 0},
        {"update TEMPRESAS_REF set BDCODCONT = null where BDCODEMP = 1", 1, "", "", 1},
    };
    for (const Caso &c : casos) {
        TestDatabase copia(Conteudo::Demo); // each case on a fresh copy

        Exec("update or insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, '2024-03-01') "
             "matching (BDCODEMP)");
        Folha(1, 202512, 3850.00, 8);
        Exec(c.ajuste);
        TPedidoConferenciaSefip p;
        p.competencia = 202512;
        p.colaboradores = {1};
        p.contador = c.contador;
        const auto r = Confere(p);
        if (*c.tipo) {
            EXPECT_TRUE(TemEntrada(r, c.tipo, c.mensagem)) << c.mensagem;
        }
        EXPECT_EQ(r.trabalhadores.size(), c.linhas) << c.ajuste;
    }
}

TEST_F(SefipTest, TwoBondsOfOnePersonGetTheSeveralBondsOccurrenceOnlyWhenTheLaterIsTotalledFirst) {
    // Two contracts of one person (same PIS): the second is the one of the lower code in each order.
    Exec("update QRH_EMP_TCOLCON set BDPISCOL = '123.45678.90-1' where BDCODEMP = 1 and BDCODCOL in (1, 2)");
    Folha(1, 202512, 3000.00, 8);
    Folha(2, 202512, 2000.00, 8);
    struct Caso {
        const char *admissao1, *admissao2;
        const char *ocorrencia1;
        int esperada1, esperada2;
    };
    // Codes are totalled in order (1 before 2). Contract 1 admitted later: totalled first, the earlier one
    // found after it turns both into several bonds (0 gives 5, 2 gives 6). Contract 1 admitted earlier:
    // each keeps its own.
    const Caso casos[] = {{"2020-01-01", "2010-01-01", "0", 5, 5},
                          {"2020-01-01", "2010-01-01", "2", 6, 6},
                          {"2010-01-01", "2020-01-01", "0", 0, 0}};
    for (const Caso &c : casos) {
        Exec(std::string("update QRH_EMP_TCOLCON set BDDATAADMCOL = '") + c.admissao1 +
             "', BDOCORRENCIACOL = " + c.ocorrencia1 + " where BDCODEMP = 1 and BDCODCOL = 1");
        Exec(std::string("update QRH_EMP_TCOLCON set BDDATAADMCOL = '") + c.admissao2 +
             "', BDOCORRENCIACOL = " + c.ocorrencia1 + " where BDCODEMP = 1 and BDCODCOL = 2");
        TPedidoConferenciaSefip p;
        p.competencia = 202512;
        p.colaboradores = {1, 2};
        const auto r = Confere(p);
        ASSERT_EQ(r.trabalhadores.size(), 2u);
        EXPECT_EQ(Trabalhador(r, 1)->Ocorrencia, c.esperada1) << c.admissao1;
        EXPECT_EQ(Trabalhador(r, 2)->Ocorrencia, c.esperada2) << c.admissao1;
    }
}

TEST_F(SefipTest, TwoPayrollsOfOneWorkerInTheMonthAreOneRowWithTheSums) {
    // The normal payroll and an intermittent convocation of the same contract in the month.
    Folha(1, 202512, 3000.00, 8);
    Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDBINSSFN, BDBFGTSFN, BDFGTSFN) "
         "values (1, 1, 202512, 1, 500.00, 500.00, 40.00)");
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.colaboradores = {1};
    const auto r = Confere(p);
    ASSERT_EQ(r.trabalhadores.size(), 1u);
    // (3,000.00 + 500.00) x 8 % = 240.00 + 40.00.
    EXPECT_EQ(r.trabalhadores[0].BaseFGTS, M(3500.00));
    EXPECT_EQ(r.trabalhadores[0].ValorFGTS, M(280.00));
    EXPECT_EQ(r.trabalhadores[0].BaseINSS, M(3500.00));
}

TEST_F(SefipTest, TheModalityFollowsTheFgtsBaseTheTerminationAndTheScreen) {
    // Sérgio (11), a director without FGTS: a zero base gives modality 1.
    Folha(11, 202512, 18000.00, 0);
    // Ana (1) dismissed in the month with the FGTS paid by GRRF: no FGTS in SEFIP, modality 1, movement I1.
    Folha(1, 202512, 3850.00, 8);
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) "
         "values (1, 1, '2025-12-19', 202512, 11)");
    Exec("update or insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDGRRF) values (1, 1, 2) matching "
         "(BDCODEMP, BDCODCOL)");
    // His 13th salary stored with an FGTS base all the same: a contract without FGTS declares none.
    Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBASEFGTS13, BDFGTS13) values (1, 11, 202512, "
         "18000.00, 0)");
    // Luciana (8): an ordinary month takes the screen's modality.
    Folha(8, 202512, 5400.00, 8);
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.colaboradores = {1, 8, 11};
    p.modalidade = 2; // "9"
    auto r = Confere(p);
    ASSERT_EQ(r.trabalhadores.size(), 3u);
    EXPECT_EQ(Trabalhador(r, 11)->Modalidade, "9");
    EXPECT_EQ(Trabalhador(r, 8)->Modalidade, "9");
    p.modalidade = 0;
    r = Confere(p);
    EXPECT_EQ(Trabalhador(r, 11)->Modalidade, "1");
    EXPECT_EQ(Trabalhador(r, 11)->Categoria, 11);
    EXPECT_EQ(Trabalhador(r, 11)->BaseFGTS, Currency());
    const auto *ana = Trabalhador(r, 1);
    EXPECT_EQ(ana->Movimento, "I1");
    EXPECT_EQ(ana->BaseFGTS, Currency());
    EXPECT_EQ(ana->ValorFGTS, Currency());
    EXPECT_EQ(ana->Modalidade, "1");
    EXPECT_EQ(ana->BaseINSS, M(3850.00));
    EXPECT_EQ(Trabalhador(r, 8)->Modalidade, " ");
}

TEST_F(SefipTest, TheThirteenthExportsItsCategoriesWithTheInssBasesOfTheYear) {
    // The 13th salary of 2025 of Ana (category 1) and of the director Sérgio (11, not a 13th-salary
    // category of SEFIP): INSS on 3,850.00 by the 2025 table.
    for (int col : {1, 11})
        Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBASEINSS13, BDVALORINSS13) values (1, " +
             std::to_string(col) + ", 202512, 3850.00, " + Inss2025(3850.00).ToString(2) + ")");
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.folha = TPedidoConferenciaSefip::DecimoTerceiro;
    const auto r = Confere(p);
    ASSERT_EQ(r.trabalhadores.size(), 1u);
    EXPECT_EQ(r.trabalhadores[0].CodCol, 1);
    EXPECT_EQ(r.trabalhadores[0].BaseINSS13, M(3850.00));
    EXPECT_EQ(r.trabalhadores[0].ValorINSS, M(355.41));
    EXPECT_EQ(r.trabalhadores[0].BaseFGTS, Currency());
    EXPECT_EQ(r.trabalhadores[0].BaseINSS, Currency());
    EXPECT_EQ(r.trabalhadores[0].Modalidade, "1");
}

TEST_F(SefipTest, TheThirteenthsCostSharingIsStoredAgainWholeForEachExport) {
    // Ana worked at production from January and at administration from July of 2025; her 13th salary of
    // 3,850.00 with FGTS 3,850.00 x 8 % = 308.00.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202501, 1, 2, 1, '2025-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202507, 2, 3, 1, '2025-07-01')");
    Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDBASEINSS13, BDVALORINSS13, BDBASEFGTS13, "
         "BDFGTS13) "
         "values (1, 1, 202512, 3850.00, 355.41, 3850.00, 308.00)");
    Exec("insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDREFV13, BDVALV13) values (1, 1, "
         "202512, 1, 12, 3850.00)");
    TPedidoConferenciaSefip p;
    p.competencia = 202512;
    p.folha = TPedidoConferenciaSefip::DecimoTerceiro;
    for (int vez = 0; vez < 2; ++vez) {
        Confere(p);
        // The shares of the allocations add up to the 13th salary's FGTS and item, once, however often it runs.
        EXPECT_EQ(LinhasDe("select count(*), sum(BDFGTS13) from QRHF_EMP_T13SAL_RAT where BDCODEMP = 1 and "
                           "BDCODCOL = 1 and BDREF13 = 202512"),
                  std::vector<std::string>{"2|308"});
        const auto itens = LinhasDe("select count(*), cast(sum(BDVALV13) as numeric(18,2)) from QRHF_EMP_TVERBA_13_RAT "
                                    "where BDCODEMP = 1 and BDCODCOL = 1 and BDREF13 = 202512 and BDCODVER = 1");
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_EQ(itens[0].substr(0, 2), "2|");
    }
}

TEST_F(SefipTest, TheFgtsDigitalGateStopsTheMonthsFgtsFromItsStart) {
    Folha(1, 202512, 3850.00, 8);
    struct Caso {
        TDateTime pagamento;
        bool deve;
    };
    // FGTS Digital began on 01/03/2024 for the demo company.
    const Caso casos[] = {{TDateTime::EncodeDate(2024, 2, 29), true},
                          {TDateTime::EncodeDate(2024, 3, 1), false},
                          {TDateTime::EncodeDate(2026, 1, 7), false}};
    for (const Caso &c : casos) {
        TPedidoConferenciaSefip p;
        p.competencia = 202512;
        p.colaboradores = {1};
        p.data_fgts = c.pagamento;
        const auto r = Confere(p);
        EXPECT_EQ(r.deve_exportar, c.deve);
        EXPECT_EQ(r.mensagem.rfind("Informação! \rNão foi exportado nenhum dado.", 0) == 0, !c.deve);
        // The rows are walked and totalled all the same.
        EXPECT_EQ(r.trabalhadores.size(), 1u);
    }
}

TEST_F(SefipTest, AComplementaryPayrollOfAMonthOfFgtsDigitalIsBlocked) {
    Exec("update TIMPOSTO set BDCODREC = 650, BDCODRECOF = 650 where BDCODIMP = 115");
    // Differences of 02/2024 and 03/2024 paid in 04/2024: from 03/2024 FGTS Digital collects them.
    for (int ref : {202402, 202403})
        Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDBFGTSFC, BDFGTSFC, "
             "BDBINSSFC) values (1, 1, " +
             std::to_string(ref) + ", 20240415, '2024-04-15', 100.00, 8.00, 100.00)");
    TPedidoConferenciaSefip p;
    p.competencia = 202404;
    p.folha = TPedidoConferenciaSefip::Complementar;
    p.pagamento = TDateTime::EncodeDate(2024, 4, 15);
    p.de = 202402;
    p.ate = 202403;
    p.recolhimento = 650;
    p.data_fgts = TDateTime::EncodeDate(2024, 5, 7);
    const auto r = Confere(p);
    EXPECT_FALSE(r.deve_exportar);
    ASSERT_EQ(r.bloqueados.size(), 1u);
    EXPECT_EQ(r.bloqueados[0].referencia, 202403);
    EXPECT_NE(r.mensagem.find("As complementares de período igual ou posterior a 03/2024, devem ser recolhidas pelo "
                              "FGTS Digital."),
              std::string::npos);
}

TEST_F(SefipTest, AComplementaryPayrollOfMonthsBeforeFgtsDigitalGoesWithItsFileIn022024) {
    Exec("update TIMPOSTO set BDCODREC = 650, BDCODRECOF = 650 where BDCODIMP = 115");
    // Differences of 01/2024 and 02/2024 of an agreement of 01/2024, paid in 04/2024.
    Exec("insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV) values (1, 7, '2024-01-20')");
    for (int ref : {202401, 202402})
        Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDCODACCONV, "
             "BDBFGTSFC, BDFGTSFC, BDBINSSFC) values (1, 1, " +
             std::to_string(ref) + ", 20240415, '2024-04-15', 7, 100.00, 8.00, 100.00)");
    TPedidoConferenciaSefip p;
    p.competencia = 202404;
    p.folha = TPedidoConferenciaSefip::Complementar;
    p.pagamento = TDateTime::EncodeDate(2024, 4, 15);
    p.de = 202401;
    p.ate = 202402;
    p.recolhimento = 650;
    p.data_fgts = TDateTime::EncodeDate(2024, 5, 7);
    const auto r = Confere(p);
    EXPECT_TRUE(r.deve_exportar);
    EXPECT_TRUE(r.trocou_referencia);
    EXPECT_TRUE(r.bloqueados.empty());
    EXPECT_EQ(r.competencia_arquivo, 202402);
    // One worker row for both months: (100.00 + 100.00) x 8 % = 16.00, the several calculations' occurrence.
    ASSERT_EQ(r.trabalhadores.size(), 1u);
    EXPECT_EQ(r.trabalhadores[0].ValorFGTS, M(16.00));
    EXPECT_EQ(r.trabalhadores[0].Ocorrencia, 5);
    EXPECT_EQ(r.trabalhadores[0].CodRec, 650);
}

TEST_F(SefipTest, BadRequestsAreRefusedBeforeAnythingRuns) {
    Folha(1, 202512, 3850.00, 8);
    TPedidoConferenciaSefip semEmpresa;
    semEmpresa.competencia = 202512;
    semEmpresa.empresas = {77};
    EXPECT_THROW(Confere(semEmpresa), EDadosInvalidos);
    TPedidoConferenciaSefip semFolha;
    semFolha.competencia = 202511;
    EXPECT_THROW(Confere(semFolha), EDadosInvalidos);
    TPedidoConferenciaSefip semImposto;
    semImposto.competencia = 202512;
    semImposto.recolhimento = 150;
    EXPECT_THROW(Confere(semImposto), EDadosInvalidos);
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

//! The manager with its company list at hand.
class ExportacaoComEmpresas : public TExportacaoSefipDBMGR {
public:
    ExportacaoComEmpresas() : TExportacaoSefipDBMGR(nullptr) {}
    void Empresas(std::initializer_list<const char *> prCodigos) {
        FListaEmpresasNovo.insert(prCodigos.begin(), prCodigos.end());
    }
};

TEST(SefipCondicao, TheCompanyConditionFollowsTheSortedListOfCodesAsTexts) {
    ExportacaoComEmpresas m;
    EXPECT_EQ(m.GetListaEmpresasNovo("colcon.bdcodemp", true), "null");
    EXPECT_EQ(m.GetListaEmpresasNovo("colcon.bdcodemp", false), "");
    m.Empresas({"5", "12"});
    // As texts "12" sorts before "5".
    EXPECT_EQ(m.GetListaEmpresasNovo("colcon.bdcodemp"), "(colcon.bdcodemp in (12,5))");
    EXPECT_EQ(m.GetListaEmpresasNovo(""), "(12,5)");
}

} // namespace
} // namespace folha::test
