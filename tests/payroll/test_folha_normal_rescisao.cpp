// Terminations calculated by the normal payroll on the demo company and read back from the stored
// payslip: the stability days of a leave that ended before the month, the 13th-salary FGTS of a
// termination that issues the GRRF, the termination month of the averages under the union's
// days-worked rule, the vacation of the acquisition periods the termination settles, and the 13th
// salary already paid in the year. Also items of an ordinary month that other records bring: a
// leave's waiting-period item and the loans of the salary advance against the loan limit.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "foundation/uCalcPeriodos.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace folha::test {
namespace {

class FolhaNormalRescisaoTest : public DemoDatabaseTest {
protected:
    //! Calculates and stores 01/2026 of the demo company for the employees of the condition, replacing
    //! what is stored.
    void Calcula(const std::string &prCondColaborador) {
        CalculaMesDemo(owner, lista, 202601, prCondColaborador, true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }
    //! A pay item of the demo's register from 01/2026, included for one employee; incidences as given
    //! (INSS, IR, FGTS).
    static void IncluiVerba(int prCodigo, int prColaborador, const std::string &prClasse, const std::string &prRef,
                            const std::string &prValor, int prFGTS = 0) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, "
             "BDFORMVALVER) values (" +
             std::to_string(prCodigo) + ", 'Verba " + std::to_string(prCodigo) + "', 'Verba', '" + prClasse +
             "', 45, " + (prRef.empty() ? "null" : "'" + prRef + "'") + ", '" + prValor + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             std::to_string(prCodigo) + ", 202601, 0, 0, 0, 0, " + std::to_string(prFGTS) + ", 'FALSE', 'FALSE', 0)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, " + std::to_string(prColaborador) +
             ", " + std::to_string(prCodigo) + ")");
    }
    //! A pay item of the register from 01/2026 that no employee row includes; with prDaEmpresa, the
    //! company's item of its classification.
    static void NovaVerba(int prCodigo, const std::string &prClasse, int prTipo, const std::string &prRef,
                          const std::string &prValor, bool prDaEmpresa) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFVER, "
             "BDFORMVALVER) values (" +
             std::to_string(prCodigo) + ", 'Verba " + std::to_string(prCodigo) + "', 'Verba', '" + prClasse +
             "', 46, " + (prRef.empty() ? "null" : "'" + prRef + "'") + ", '" + prValor + "')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(prCodigo) + ", 202601, " + std::to_string(prTipo) + ", 0)");
        if (prDaEmpresa)
            Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '" +
                 prClasse + "', " + std::to_string(prCodigo) + ", -1)");
    }
    //! A column of the stored item of an employee in 01/2026 (0 when the item is not stored).
    static Currency Item(int prColaborador, int prVerba, const char *prColuna = "BDVALVFN") {
        const auto r =
            ConexaoAtual()->Query(std::string("select ") + prColuna +
                                  " from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDREFFN = 202601 and "
                                  "BDCODCOL = " +
                                  std::to_string(prColaborador) + " and BDCODVER = " + std::to_string(prVerba));
        return r.rows.empty() ? Currency() : r.rows.at(0).at(0).AsCurrency();
    }
    //! A column of the stored header of an employee in 01/2026.
    static Currency Cabecalho(int prColaborador, const char *prColuna) {
        const auto r = ConexaoAtual()->Query(std::string("select ") + prColuna +
                                             " from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 "
                                             "and BDCODCOL = " +
                                             std::to_string(prColaborador));
        EXPECT_EQ(r.rows.size(), 1u) << "employee " << prColaborador << " stored";
        return r.rows.empty() ? Currency() : r.rows.at(0).at(0).AsCurrency();
    }
    //! The FGTS of a base at 8 %, cut to the cent.
    static Currency FGTS(Currency prBase) { return Currency::FromRaw(prBase.Raw() * 8 / (100 * 100) * 100); }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

TEST_F(FolhaNormalRescisaoTest, StabilityDaysCountALeaveThatEndedBeforeTheMonth) {
    // Employee 20 came back on 20/12/2025 from a work-accident leave; her union guarantees her job for
    // 365 days after it, until 19/12/2026. Dismissed by the company and notified on 20/01/2026 with the
    // stability asked: 334 days. The leave does not touch January.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATANOTIF) "
         "values (1, 20, '2026-01-20', 202601, '2026-01-20')");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDESTABILIDADE, BDINICIATIVA) "
         "values (1, 20, 'TRUE', 1)");
    IncluiVerba(91, 20, "0.012.0.0", "diasestabilidade", "rf(91) * 10");
    Calcula("BDCODCOL = 20");
    EXPECT_EQ(Item(20, 91, "BDREFVFN"), Currency::FromUnits(334));
    EXPECT_EQ(Item(20, 91), Currency::FromUnits(3340));
}

TEST_F(FolhaNormalRescisaoTest, TheGRRFKeepsEachFGTSAsComputed) {
    // Employee 28 leaves on 20/01/2026, dismissed without just cause: beside the termination's
    // proportional 13th salary (2/12 of her 3,270.50 = 545.08: January's 20 days, and the 19 days of
    // February her 30 days of indemnified notice reach, projected to 19/02/2026, CLT art. 487 §1), she is
    // paid a 13th-salary item of 1,000.16, and 0.06 more in the month. The 13th salary's FGTS is 8 % of
    // 1,545.24 = 123.6192, the month's 8 % of 5,697.06 = 455.7648: cut apart 123.61 + 455.76 = 579.37,
    // together 579.38. Exported by SEFIP, the cent lost goes to the 13th salary (123.62); the GRRF collects
    // each as computed (123.61).
    IncluiVerba(92, 28, "0.013.0.0", "", "1000.16", 3);
    IncluiVerba(94, 28, "0.015.0.0", "", "0.06", 1);
    struct Caso {
        int GRRF;
        bool Ajusta;
    };
    for (const Caso c : {Caso{0, true}, Caso{1, false}, Caso{2, false}}) {
        Exec("update QRH_EMP_TRESCISAO_PREP set BDGRRF = " + std::to_string(c.GRRF) +
             " where BDCODEMP = 1 and BDCODCOL = 28");
        Calcula("BDCODCOL = 28");
        const Currency base = Cabecalho(28, "BDBFGTSFN"), base13 = Cabecalho(28, "BDBFGTS13FN");
        const Currency fgts = Cabecalho(28, "BDFGTSFN"), fgts13 = Cabecalho(28, "BDFGTS13FN");
        ASSERT_EQ(base13, Currency::FromRaw(10001600) + Currency::FromRaw(5450800)) << "GRRF mode " << c.GRRF;
        ASSERT_NE(FGTS(base) + FGTS(base13), FGTS(base + base13))
            << "the month's base lets a cent be lost " << base.ToString(4);
        EXPECT_EQ(fgts, FGTS(base)) << "GRRF mode " << c.GRRF;
        EXPECT_EQ(fgts13, c.Ajusta ? FGTS(base + base13) - FGTS(base) : Currency::FromRaw(1236100))
            << "GRRF mode " << c.GRRF;
    }
}

TEST_F(FolhaNormalRescisaoTest, UnjustifiedAbsencesTakeTheTerminationMonthOutOfTheAverages) {
    // Employee 28 leaves on 20/01/2026 with 10 overtime hours in January, the only overtime of her
    // contract; her union counts the termination month in the averages when 15 days or more were
    // worked in it. The notice's overtime average holds January while she worked 20 days; six days of
    // unjustified absence leave 14 and the month out, and nothing to average.
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 28, 101, 7, 202601, '2026-01-20', 10, 0)");
    Exec("insert into QRH_BASE_ITEMS_MEDIASSIND (BDCODPMS, BDCODIMS, BDTIPOIMS, BDTIPOCOLIMS, BDCODSIT, BDCODTMS, "
         "BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS, BDMEDFERIMS) values (1, 11, 3, -1, 0, 1, 12, 0, 0, 0)");
    IncluiVerba(93, 28, "0.014.0.0", "", "mediaavisoprevio(1)");
    Calcula("BDCODCOL = 28");
    ASSERT_GT(Item(28, 7), Currency()) << "January's overtime";
    EXPECT_GT(Item(28, 93), Currency()) << "20 days worked";

    for (int dia = 5; dia <= 10; ++dia)
        Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDHORASFAL) "
             "values (1, 28, '2026-01-" +
             std::string(dia < 10 ? "0" : "") + std::to_string(dia) + "', 1, 202601, 1)");
    Calcula("BDCODCOL = 28");
    EXPECT_EQ(Item(28, 93), Currency()) << "14 days worked";
}

TEST_F(FolhaNormalRescisaoTest, TheTerminationPaysTheVacationOfTheOpenPeriodWithItsDetail) {
    // Employee 28, admitted on 02/06/2025, leaves on 20/01/2026: her open acquisition period gave 8
    // twelfths, 20 days. Her function bonus (25) is her own item; its termination mirror (67) pays
    // the proportional vacation's days.
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 28, 25, "
         "2026, 1)");
    NovaVerba(67, "7.010.1.0", 0, "diasferrescprop", "rf(67) * 10", false);
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (9, 25, 67)");
    Calcula("BDCODCOL = 28");
    EXPECT_EQ(Item(28, 67, "BDREFVFN"), Currency::FromUnits(20));
    EXPECT_EQ(Item(28, 67), Currency::FromUnits(200));
    // The detail of the item names the period it pays.
    const auto r = ConexaoAtual()->Query("select BDDETALHEFND, BDVALVFND from QRHF_EMP_TVERBAFN_DET where BDCODEMP = 1 "
                                         "and BDCODCOL = 28 and BDREFFN = 202601 and BDCODVER = 67 and "
                                         "BDTIPODETFND = 3");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows.at(0).at(0).AsString(), "Per. aquisitivo: 02/06/2025 até 01/06/2026");
    EXPECT_EQ(r.rows.at(0).at(1).AsCurrency(), Currency::FromUnits(200));
}

TEST_F(FolhaNormalRescisaoTest, ASplitRunAgainFromTheStoredTerminationHandsItsAcquisitionPeriodsOn) {
    // Nothing was calculated in the re-run, so nothing took employee 28's periods: the re-run reads
    // them for the per-taker calculations, with its interpreter and month.
    Calcula("BDCODCOL = 28");
    std::unique_ptr<TCalculo_FolhaNormal> rerun(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
    rerun->SetInconsistencia(&lista);
    ASSERT_TRUE(rerun->ExecuteApenasRateio(&owner, 1, 202601, 28)) << TextosDaLista(lista);
    const TRateioFolhaTomador &rateio = *rerun->FRateio;
    ASSERT_NE(rateio.FListPerAquisResc, nullptr);
    ASSERT_EQ(rateio.FListPerAquisResc->Count(), 1);
    const TPerAqui &periodo = rateio.FListPerAquisResc->GetPerAquis(0);
    EXPECT_EQ(periodo.FPerAquiIni.YYYYMMDD(), 20250602);
    EXPECT_EQ(periodo.FPerAquiFim.YYYYMMDD(), 20260601);
    EXPECT_EQ(rateio.FReferenciaResc, 202601);
    // The stored month is as it was: the re-run stored it again with its own items.
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
}

TEST_F(FolhaNormalRescisaoTest, TheTerminationPaysEachPeriodWithTheAdditionalsOfItsLastMonth) {
    // Employee 28 had item 96 from June to December 2025 only: its termination mirror (67) comes from
    // her open acquisition period, which ends in June 2026. She worked under an unhealthy-work
    // additional of 10 % from January 2025 and of 20 % from December 2025, with a night additional of
    // 30 % from December 2025: the period is paid with December's additionals, for the 7 months the
    // item covered; a row after the period's last month does not count.
    NovaVerba(96, "0.005.9.0", 0, "", "100", false);
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDANOFIMVSCOL, "
         "BDMESFIMVSCOL) values (1, 28, 96, 2025, 6, 2025, 12)");
    NovaVerba(67, "7.010.1.0", 0, "", "peradicins * 1200 + peradicnot * 12000", false);
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (9, 96, 67)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDINCIDINSALUBCOL, BDPERCINSALUBCOL) values "
         "(1, 28, 202501, 2, 10)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDINCIDINSALUBCOL, BDPERCINSALUBCOL, "
         "BDINCIDNOTURNOCOL, BDPERCNOTURNOCOL) values (1, 28, 202512, 2, 20, 1, 30)");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDINCIDINSALUBCOL, BDPERCINSALUBCOL) values "
         "(1, 28, 202607, 2, 40)");
    Calcula("BDCODCOL = 28");
    // (20 % of 1,200.00 + 30 % of 12,000.00) * 7 / 12.
    EXPECT_EQ(Item(28, 67), Currency::FromUnits(140 + 2100));
    EXPECT_EQ(Item(28, 96), Currency());
}

TEST_F(FolhaNormalRescisaoTest, VacationEnjoyedBeyondItsPeriodIsDiscountedAtTheTermination) {
    // Employee 28 leaves on 20/01/2026 for reason 103 after enjoying, in December, 30 days of the period
    // that has given her 20: the 10 days beyond are discounted with the vacation's 3,000.00 and its third.
    NovaVerba(89, "7.011.0.0", 1, "", "rfa(89)", true);
    FeriasAntecipadasDaDemitida();
    Calcula("BDCODCOL = 28");
    EXPECT_EQ(Item(28, 89, "BDREFVFN"), Currency::FromUnits(10));
    EXPECT_EQ(Item(28, 89), Currency::FromUnits(4000));
}

TEST_F(FolhaNormalRescisaoTest, The13thSalaryAlreadyPaidInTheYearDecidesItsDiscount) {
    // Employee 28 leaves on 20/01/2026. Her items include both discounts of the 13th salary already paid;
    // the record found first keeps one of them and brings the difference item.
    NovaVerba(95, "7.061.0.1", 1, "", "11", true);
    NovaVerba(96, "7.061.0.2", 1, "", "22", true);
    NovaVerba(97, "7.061.1.0", 0, "", "33", true);
    for (const int verba : {95, 96})
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 28, " + std::to_string(verba) +
             ")");
    struct Caso {
        const char *registro; //!< the record of the year (empty: none)
        int adiantamento, decimo, diferenca;
    };
    const Caso casos[] = {
        {"", 0, 0, 0},
        {"insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13) values (1, 28, 202601, 2026)", 11, 0,
         33},
        {"insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BDA13FRAIS) values (1, 28, 202601, 500)", 11,
         0, 33},
        {"insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13) values (1, 28, 202601)", 0, 22, 33},
        {"insert into QRHF_EMP_TFICHARAIS (BDCODEMP, BDCODCOL, BDREFFRAIS, BD13FRAIS) values (1, 28, 202601, 500)", 0,
         22, 33},
    };
    for (const Caso &c : casos) {
        for (const char *tabela : {"QRHF_EMP_TA13SAL", "QRHF_EMP_T13SAL", "QRHF_EMP_TFICHARAIS"})
            Exec(std::string("delete from ") + tabela + " where BDCODEMP = 1 and BDCODCOL = 28");
        if (*c.registro)
            Exec(c.registro);
        Calcula("BDCODCOL = 28");
        EXPECT_EQ(Item(28, 95), Currency::FromUnits(c.adiantamento)) << c.registro;
        EXPECT_EQ(Item(28, 96), Currency::FromUnits(c.decimo)) << c.registro;
        EXPECT_EQ(Item(28, 97), Currency::FromUnits(c.diferenca)) << c.registro;
    }
}

TEST_F(FolhaNormalRescisaoTest, ALeaveBringsItsWaitingPeriodItem) {
    // Employee 1 is on a leave from 10/01 to 12/01/2026 whose situation names a waiting-period item.
    NovaVerba(98, "0.030.0.0", 0, "", "50", false);
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDVERBACARENCIA) values (40, 'Licença "
         "com carência', 11, 98)");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, BDDIASSIT) values "
         "(1, 1, 40, '2026-01-10', '2026-01-12', 3)");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ(Item(1, 98), Currency::FromUnits(50));
}

TEST_F(FolhaNormalRescisaoTest, LoansOfTheSalaryAdvanceTakeTheirShareOfTheLoanLimit) {
    // Employee 1's loan (410) asks for more than her margin: she is discounted the margin, less the
    // loan already discounted in the month's salary advance.
    Exec("update QRH_BASE_TVERBAS set BDFORMVALVER = '5000' where BDCODVER = 410");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER) values (1, 1, 410)");
    Calcula("BDCODCOL = 1");
    const Currency margem = Item(1, 410);
    ASSERT_GT(margem, Currency());
    ASSERT_LT(margem, Currency::FromUnits(5000));
    Exec("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD) values (1, 1, '2026-01-15', 202601)");
    Exec("insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) values (1, 1, "
         "'2026-01-15', 410, 202601, 100)");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ(Item(1, 410), margem - Currency::FromUnits(100));
}

} // namespace
} // namespace folha::test
