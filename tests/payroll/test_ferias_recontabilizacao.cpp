// The stored vacations posted again with the accounting configuration in force (the same entries
// when nothing changed, the new accounts when it did, only the vacations paid in the period), and
// what the recording writes besides the header: the collective-vacation row, the alimony per
// beneficiary, the instalment items of the month and the calculation-base rows.
#include "FeriasTeste.h"

#include "payroll/uTiposDeFolha.h"
#include "payroll/vacation/uFeriasGravacaoMGR.h"
#include "platform/Referencia.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha::test {
namespace {

class FeriasRecontabilizacaoTest : public FeriasTest {
protected:
    //! Employee 8's vacation of 30 days from 22/01/2026 (over January and February) paid on 20/01/2026.
    void GravaFeriasDoCarlos() {
        Calcula(8, PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}),
                DF(2026, 1, 20));
        ASSERT_EQ(lista.CountErros(), 0);
        Libera();
    }
    //! Re-posts the vacations paid in the months as the command does; answers how many.
    int Recontabiliza(int prDe, int prAte) {
        std::unique_ptr<TCalculoPadraoMGR> m = TipoDeFolha("ferias")->CriaMgrRecontabilizacao();
        return m->ReContabiliza(PrimeiroDiaMes(prDe), UltimoDiaMes(prAte), 1, 0, &lista);
    }
    //! The vacation entries in the ledger, through their links: the link, the key, the accounts, the
    //! amount, the date and the history.
    std::vector<std::string> Razao() {
        return LinhasDe("select 'C', L.BDCODCOL, L.BDINIPERAQUISFE, L.BDCODFE, 0, T.BDCHAVECONFIG, T.BDCONTADEBITO, "
                        "T.BDCONTACREDITO, T.BDVALOR, T.BDDATA, T.BDCOMPLEMENTO from TOL_QRHF_EMP_TCALC_FER L join "
                        "QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE union all select 'V', L.BDCODCOL, "
                        "L.BDINIPERAQUISFE, L.BDCODFE, L.BDCODVER, T.BDCHAVECONFIG, T.BDCONTADEBITO, "
                        "T.BDCONTACREDITO, T.BDVALOR, T.BDDATA, T.BDCOMPLEMENTO from TOL_QRHF_EMP_TVERBA_FER L join "
                        "QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE order by 1, 2, 3, 4, 5");
    }
    std::vector<std::string> Saldo() {
        return LinhasDe("select count(*), sum(BDDEBITO) - sum(BDCREDITO) from QSUC_EMPRESAS_TLAN");
    }
};

TEST_F(FeriasRecontabilizacaoTest, DeletedEntriesComeBackAsTheCalculationPostedThem) {
    GravaFeriasDoCarlos();
    const std::vector<std::string> antes = Razao();
    ASSERT_EQ(antes.size(), 5u); // the net pay and four items
    const std::vector<std::string> saldo = Saldo();

    // The ledger loses the vacation's entries (the links stay, pointing at nothing).
    Exec("DELETE FROM QSUC_EMPRESAS_TLAN WHERE BDCHAVE IN (SELECT BDCHAVE FROM TOL_QRHF_EMP_TCALC_FER UNION SELECT "
         "BDCHAVE FROM TOL_QRHF_EMP_TVERBA_FER)");
    EXPECT_TRUE(Razao().empty());

    EXPECT_EQ(Recontabiliza(202601, 202601), 1);
    EXPECT_EQ(lista.CountErros(), 0) << (lista.Count() ? lista.Itens()[0].Texto : "");
    EXPECT_EQ(Razao(), antes);
    EXPECT_EQ(Saldo(), saldo);
    // No link is left without its entry.
    EXPECT_EQ(LinhasDe("select count(*) from (select BDCHAVE from TOL_QRHF_EMP_TCALC_FER union all select BDCHAVE "
                       "from TOL_QRHF_EMP_TVERBA_FER) K where not exists (select 1 from QSUC_EMPRESAS_TLAN T where "
                       "T.BDCHAVE = K.BDCHAVE)"),
              (std::vector<std::string>{"0"}));
}

TEST_F(FeriasRecontabilizacaoTest, ANewAccountOfTheNetPayReplacesTheOldEntries) {
    GravaFeriasDoCarlos();
    const std::vector<std::string> saldo = Saldo();
    Exec("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTADEBITO = 21199 WHERE BDCHAVECONFIG = 'LIQFER(0)'");

    EXPECT_EQ(Recontabiliza(202601, 202602), 1);
    EXPECT_EQ(lista.CountErros(), 0);
    // One entry of the net pay, now on the new account, and the ledger as large and balanced as before.
    EXPECT_EQ(LinhasDe("select T.BDCONTADEBITO, T.BDCONTACREDITO, T.BDDATA from TOL_QRHF_EMP_TCALC_FER L join "
                       "QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE"),
              (std::vector<std::string>{"21199|11101|20/01/2026"}));
    EXPECT_EQ(Saldo(), saldo);
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TVERBA_FER"), (std::vector<std::string>{"4"}));
}

TEST_F(FeriasRecontabilizacaoTest, OnlyTheVacationsPaidInThePeriodArePostedAgain) {
    GravaFeriasDoCarlos();
    const std::vector<std::string> antes = Razao();
    Exec("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTADEBITO = 21199 WHERE BDCHAVECONFIG = 'LIQFER(0)'");
    // Paid in January: a re-posting of February leaves it as it was, and finds nothing to post.
    EXPECT_EQ(Recontabiliza(202602, 202602), 0);
    EXPECT_EQ(Razao(), antes);
    EXPECT_EQ(TipoDeFolha("ferias")->ContaPeriodo(1, 202602, 202602), 0);
    EXPECT_EQ(TipoDeFolha("ferias")->ContaPeriodo(1, 202601, 202601), 1);
    const TLancamentosGravados l = TipoDeFolha("ferias")->Lancamentos(1, 202601, 202601);
    EXPECT_EQ(l.lancamentos, 5);
    EXPECT_EQ(l.debito, l.credito);
    EXPECT_GT(l.debito, Currency());
}

TEST_F(FeriasRecontabilizacaoTest, AnEntryThatNoLongerBalancesKeepsTheOldLedger) {
    GravaFeriasDoCarlos();
    const std::vector<std::string> antes = Razao();
    // The INSS of vacation loses its credit account: the vacation's postings no longer balance.
    Exec("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTACREDITO = 0 WHERE BDCHAVECONFIG = "
         "'02.004.000000001.9.010.0.1'");
    EXPECT_EQ(Recontabiliza(202601, 202601), -1);
    EXPECT_GT(lista.CountErros(), 0);
    EXPECT_EQ(Razao(), antes);
}

TEST_F(FeriasRecontabilizacaoTest, TheReceiptsProceduresAnswerTheStoredVacationsOfThePeriod) {
    GravaFeriasDoCarlos();
    // One receipt, paid in January; its month is the payment's; a period after it has none.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDDATAPAGFE, BDREFFERIAS, case when BDLIQUIDO > 0 "
                       "then 1 else 0 end from "
                       "QRH_SP_SOMA_FERIAS_RECIBO('BDCODEMP = 1', '', null, null, '2026-01-01', '2026-01-31')"),
              (std::vector<std::string>{"8|02/04/2025|1|20/01/2026|202601|1"}));
    EXPECT_TRUE(LinhasDe("select * from QRH_SP_SOMA_FERIAS_RECIBO('BDCODEMP = 1', '', null, null, '2026-02-01', "
                         "null)")
                    .empty());
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFE from QRH_SP_SOMA_VERBA_FERIAS_RECIBO('BDCODEMP = 1', 'BDCODCOL = "
                       "8', null, null, 0, '2026-01-01', null, null, 'TRUE')"),
              (std::vector<std::string>{"900|5697", "901|1899", "910|864.95", "911|942.31"}));
    EXPECT_EQ(LinhasDe("select BDCODVER from QRH_SP_SOMA_VERBA_FERIAS_RECIBO('BDCODEMP = 1', '', null, null, 0, "
                       "'2026-01-01', null, '9.010', 'TRUE')"),
              (std::vector<std::string>{"910", "911"}));
    EXPECT_EQ(LinhasDe("select BDAAAAMM from AAAAMM('2026-02-28')"), (std::vector<std::string>{"202602"}));
}

// --- what the recording writes besides the header ------------------------------------------------------

TEST_F(FeriasRecontabilizacaoTest, ACollectiveVacationWritesItsCollectiveRow) {
    struct Caso {
        const char *nome;
        bool coletivas, individual;
        std::vector<std::string> linha;
    };
    const Caso casos[] = {
        // A collective vacation without dates of its own: the row takes the enjoyment's.
        {"coletiva", true, false, {"8|02/04/2025|1|22/01/2026|30|20/02/2026"}},
        {"individual", false, false, {}},
    };
    for (const Caso &k : casos) {
        Exec("DELETE FROM QRH_EMP_TFERIAS WHERE BDCODCOL = 8");
        Exec("DELETE FROM QRH_EMP_TFERIAS_COLETIVAS");
        TPerAqui per = PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}});
        per.FColetivas = k.coletivas;
        per.FColetivasIndividual = k.individual;
        per.FDiasFerColetivas = Dias(30);
        Calcula(8, per, DF(2026, 1, 20));
        ASSERT_EQ(lista.CountErros(), 0) << k.nome;
        EXPECT_EQ(LinhasDe("select BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIFER, BDQTDDIAS, BDFIMFER from "
                           "QRH_EMP_TFERIAS_COLETIVAS"),
                  k.linha)
            << k.nome;
        EXPECT_EQ(LinhasDe("select BDCOLETIVASFE from QRH_EMP_TFERIAS where BDCODCOL = 8"),
                  (std::vector<std::string>{k.coletivas ? "TRUE" : "FALSE"}))
            << k.nome;
        Libera();
    }
}

TEST_F(FeriasRecontabilizacaoTest, AnIndividualCollectiveVacationKeepsTheCollectiveDatesStoredBefore) {
    TPerAqui per = PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}});
    per.FColetivasIndividual = true;
    per.FInicioFerColetivas = DF(2026, 1, 19);
    per.FFimFerColetivas = DF(2026, 2, 17);
    per.FDiasFerColetivas = Dias(30);
    Calcula(8, per, DF(2026, 1, 20));
    ASSERT_EQ(lista.CountErros(), 0);
    // Recalculated without the collective dates in hand: the stored row gives them back.
    TPerAqui sem = per;
    sem.FInicioFerColetivas = TDateTime();
    sem.FFimFerColetivas = TDateTime();
    sem.FDiasFerColetivas = Currency();
    Calcula(8, sem, DF(2026, 1, 20), true, true);
    ASSERT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select BDINIFER, BDQTDDIAS, BDFIMFER from QRH_EMP_TFERIAS_COLETIVAS where BDCODCOL = 8"),
              (std::vector<std::string>{"19/01/2026|30|17/02/2026"}));
    EXPECT_EQ(LinhasDe("select count(*), max(BDCOLETIVASFE) from QRH_EMP_TFERIAS where BDCODCOL = 8"),
              (std::vector<std::string>{"1|TRUE"}));
}

TEST_F(FeriasRecontabilizacaoTest, TheInstalmentItemsOfTheMonthGetTheVacationsLoanLimit) {
    // An instalment plan of three months from December 2025: January is its second instalment.
    Exec("INSERT INTO QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDQTDMESESPAR, "
         "BDVALORPI, BDPROVDESCPAR, BDECONSIGNADO) VALUES (1, 8, 7, 0, 202512, 3, 300, 1, 'FALSE')");
    // The plan's items (one per month) hold what an earlier calculation left.
    Exec("UPDATE QRH_EMP_TPARCELAMENTOS_ITENS SET BDDESCCALCPAR_FER = 'antes', BDMAXIMOPAR_FER = 99 WHERE BDCODEMP = "
         "1 AND BDCODCOL = 8 AND BDCODPARC = 7");
    ASSERT_EQ(LinhasDe("select BDPARCELAPI, BDREFPI from QRH_EMP_TPARCELAMENTOS_ITENS where BDCODCOL = 8 and "
                       "BDCODPARC = 7 order by BDPARCELAPI"),
              (std::vector<std::string>{"1|202512", "2|202601", "3|202602"}));
    TCalculo_Ferias &c = Calcula(
        8, PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}), DF(2026, 1, 20));
    ASSERT_EQ(lista.CountErros(), 0);
    // Only the instalment of the vacation's month carries what the vacation's loan limit was.
    EXPECT_EQ(LinhasDe("select BDPARCELAPI, coalesce(BDDESCCALCPAR_FER, ''), BDMAXIMOPAR_FER from "
                       "QRH_EMP_TPARCELAMENTOS_ITENS where BDCODCOL = 8 and BDCODPARC = 7 order by BDPARCELAPI"),
              (std::vector<std::string>{
                  "1|antes|99", "2|" + c.FDescCalculoParc + "|" + c.FValorParcelaMaximo.ToString(0), "3|antes|99"}));
}

TEST_F(FeriasRecontabilizacaoTest, TheAlimonyOfEachBeneficiaryIsStoredInTheMonthOfThePayment) {
    // Employee 30 pays alimony on his vacation to two beneficiaries (20 % and 10 % of the net), through the
    // vacation's alimony item, posted as a liability.
    Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) VALUES (920, "
         "'Pensão alimentícia sobre férias', 'Pensão férias', '3.001.8.1', 920)");
    Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (920, 202501, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    Exec("INSERT INTO TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
         "BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO) VALUES (1, 990, 2, "
         "'02.004.000000001.3.001.8.1', 21101, 21103, 102, '*DESCVERBA *TIPCALCULO *REF', 'Pensão')");
    for (const char *dep : {"1, 920, 6, 20", "2, 920, 6, 10"})
        Exec(std::string("INSERT INTO QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, "
                         "BDPERCDEPP, BDFORMVALDEPP, BDREFINIDEPP) VALUES (1, 30, ") +
             dep + ", '(totpro - totdes) * rf(920) / 100', 202601)");
    // A vacation of February paid on the last working day of January.
    Calcula(30, PeriodoFerias(DF(2026, 2, 2), DF(2026, 3, 3), 0, {{202602, 27, 0}, {202603, 3, 0}}), DF(2026, 1, 30));
    ASSERT_EQ(lista.CountErros(), 0) << (lista.Count() ? lista.Itens()[0].Texto : "");
    const std::vector<std::string> item =
        LinhasDe("select BDVALVFE from QRHF_EMP_TVERBAFE where BDCODCOL = 30 and BDCODVER = 920");
    ASSERT_EQ(item.size(), 1u);
    const std::vector<std::string> pensoes = LinhasDe(
        "select BDCODBENEF, BDCODVER, BDREFPEND, BDREFPAGPEND, BDVALPEND from QRHF_EMP_TFEPENSAO_DEP where BDCODCOL = "
        "30 order by BDCODBENEF");
    ASSERT_EQ(pensoes.size(), 2u);
    EXPECT_EQ(pensoes[0].substr(0, pensoes[0].rfind('|')), "1|920|20|202601");
    EXPECT_EQ(pensoes[1].substr(0, pensoes[1].rfind('|')), "2|920|10|202601");
    // The two shares add up to the item to the cent (not once per beneficiary), two to one.
    EXPECT_EQ(LinhasDe("select case when sum(BDVALPEND) = (select sum(BDVALVFE) from QRHF_EMP_TVERBAFE where "
                       "BDCODCOL = 30 and BDCODVER = 920) and abs(max(BDVALPEND) - 2 * min(BDVALPEND)) <= 0.01 "
                       "and min(BDVALPEND) > 0 then 1 else 0 end from QRHF_EMP_TFEPENSAO_DEP where BDCODCOL = 30"),
              (std::vector<std::string>{"1"}));
    // They go with the vacation when it is recalculated.
    Calcula(30, PeriodoFerias(DF(2026, 2, 2), DF(2026, 3, 3), 0, {{202602, 27, 0}, {202603, 3, 0}}), DF(2026, 1, 29),
            true, true);
    EXPECT_EQ(LinhasDe("select count(*), min(BDREFPAGPEND) from QRHF_EMP_TFEPENSAO_DEP where BDCODCOL = 30"),
              (std::vector<std::string>{"2|202601"}));
}

TEST_F(FeriasRecontabilizacaoTest, TheCalculationBaseRowsDescribeTheSalary) {
    GravaFeriasDoCarlos();
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALOR, BDDESCFEBC, case when BDCODFEBC > 0 then 1 else 0 end from "
                       "QRH_EMP_TFERIASBASECALC where "
                       "BDCODCOL = 8"),
              (std::vector<std::string>{"0|5697|30005_Férias Salário Base_5697.00|1"}));
}

} // namespace
} // namespace folha::test
