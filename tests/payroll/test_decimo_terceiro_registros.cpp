// The stored 13th salary, its advance and its complement: what the record managers write, replace,
// refuse and delete, on the demo company with its real accounting configuration.
#include "DecimoTerceiroTeste.h"

#include "platform/Exceptions.h"

namespace folha::test {
namespace {

// Prepares 13th-salary results for employees 1 and 2, has them stored, and compares the rows left
// in the database with expected text. Each fixture fills the shared maps resultados and itens in
// its constructor. Calcula then posts them for a kind, a month and, optionally, a condition on
// employees, and Linhas and Conta read the tables back with plain SQL. The maps keep their values
// between runs, so a test that calculates twice changes just what should differ. Deletion,
// re-posting and the yearly selections are called on the managers themselves, after Calcula has
// stored something to work on.
class Adiantamento13Test : public DecimoTerceiroTest {
protected:
    Adiantamento13Test() {
        // The amounts agree with the items expected below: for employee 1, 1925.00 - 144.38 =
        // 1780.62, and the rounding item of 0.38 brings it to 1781.00. The FGTS is 8% of its base:
        // 1925.00 gives 154.00 and 2310.00 gives 184.80.
        for (int c : {1, 2}) {
            TResultado13Salario &r = resultados[c];
            r.LiquidoAd13 = c == 1 ? R(1781.00) : R(2136.75);
            r.ValFGTS13 = c == 1 ? R(154.00) : R(184.80);
            r.BaseFGTS13 = c == 1 ? R(1925.00) : R(2310.00);
            r.MesesTrab = 11;
        }
        calcAno = 2025;
    }
    int calcAno;
};

TEST_F(Adiantamento13Test, StoresHeaderItemsAndFGTSPostingOfEachEmployee) {
    Calcula(Kind13::Adiantamento, 202511);
    // Postados holds one flag per employee, in the order they were processed. The number of
    // inconsistencies is printed if the check fails.
    EXPECT_EQ(calc->Postados, (std::vector<bool>{true, true})) << lista.Count();
    // One row per employee. The 0.38 is the amount of item 20, so employee 2, whose net needs no
    // rounding, shows 0. The payment date and the 50 percent are not set by this fixture's
    // constructor.
    EXPECT_EQ(Linhas("select BDCODCOL, BDREFA13, BDANOA13, BDCALCFERA13, BDVALA13, BDLIQUIDO, BDFGTSA13, "
                     "BDMESESPROPA13, BDDATAPGTOA13, BDARREPROVA13, BDPERCA13 from QRHF_EMP_TA13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|202511|2025|FALSE|1781|1781|154|11|30/11/2025|0.38|50",
                                        "2|202511|2025|FALSE|2136.75|2136.75|184.8|11|30/11/2025|0|50"}));
    // The item of value 0 leaves no row.
    EXPECT_EQ(
        Linhas("select BDCODVER, BDVALVA13, BDIGNVALVA13, BDCALCFERA13 from QRHF_EMP_TVERBAA13 where BDCODCOL = 1 "
               "order by BDCODVER"),
        (std::vector<std::string>{"1|1925|FALSE|FALSE", "17|-144.38|FALSE|FALSE", "20|0.38|FALSE|FALSE"}));
    // The FGTS of each advance is posted, with its link.
    EXPECT_EQ(Linhas("select L.BDCODCOL, L.BDREFA13, T.BDVALOR from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T "
                     "on T.BDCHAVE = L.BDCHAVE order by L.BDCODCOL"),
              (std::vector<std::string>{"1|202511|154", "2|202511|184.8"}));
}

TEST_F(Adiantamento13Test, ANewAdvanceReplacesTheEarlierOneWithItsItemsAndEntries) {
    Calcula(Kind13::Adiantamento, 202511);
    // The new items add up to the new net, 2000.00 - 200.00 = 1800.00, and there is no rounding
    // item, so the stored rounding must fall from 0.38 to 0.
    resultados[1].LiquidoAd13 = R(1800.00);
    resultados[1].ValFGTS13 = R(160.00);
    itens[1] = {{1, R(2000.00)}, {17, R(-200.00)}};
    // Only employee 1 is calculated again, so the row of employee 2 has to come out exactly as the
    // first run left it.
    Calcula(Kind13::Adiantamento, 202511, "BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCODCOL, BDVALA13, BDFGTSA13, BDARREPROVA13 from QRHF_EMP_TA13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|1800|160|0", "2|2136.75|184.8|0"}));
    // Item 20 existed after the first run and is absent from the second. It would still be here if
    // the new items were merely written over the old ones instead of replacing the whole set.
    EXPECT_EQ(Linhas("select BDCODVER from QRHF_EMP_TVERBAA13 where BDCODCOL = 1 order by BDCODVER"),
              (std::vector<std::string>{"1", "17"}));
    // One FGTS entry per stored advance: the replaced one left the ledger.
    EXPECT_EQ(Linhas("select L.BDCODCOL, T.BDVALOR from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on "
                     "T.BDCHAVE = L.BDCHAVE order by L.BDCODCOL"),
              (std::vector<std::string>{"1|160", "2|184.8"}));
    // Counts the links without the join: a link whose ledger entry had been removed would vanish
    // from the joined query above but still be counted here.
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_A13"), 2);
}

TEST_F(Adiantamento13Test, TheAdvanceOfAVacationStandsBesideTheRegularOneAndKeepsOnlyItsItems) {
    Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) VALUES (450, "
         "'Adiantamento 13º nas férias', 'Ad. 13º férias', '4.001.0.0', 450)");
    Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) VALUES (450, 201901, 0)");
    Exec("INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) VALUES (1, '4.001.0.0', "
         "450, -1)");
    Calcula(Kind13::Adiantamento, 202511);
    // Item 1 with 3000.00 is there to be left out: the vacation advance must store item 450 alone,
    // and its value stays at the 900.00 of the net.
    itens[1] = {{450, R(900.00)}, {1, R(3000.00)}};
    resultados[1].LiquidoAd13 = R(900.00);
    resultados[1].ValFGTS13 = R(72.00);
    Calcula(Kind13::AdiantamentoFerias, 202511, "BDCODCOL = 1");
    // Both advances belong to the same employee and month, and BDCALCFERA13 is what separates
    // them. They also differ in payment date, the 20th for the vacation and the 30th for the
    // regular one.
    EXPECT_EQ(Linhas("select BDCALCFERA13, BDVALA13, BDDATAPGTOA13 from QRHF_EMP_TA13SAL where BDCODCOL = 1 order by "
                     "BDCALCFERA13"),
              (std::vector<std::string>{"FALSE|1781|30/11/2025", "TRUE|900|20/11/2025"}));
    EXPECT_EQ(Linhas("select BDCALCFERA13, BDCODVER from QRHF_EMP_TVERBAA13 where BDCODCOL = 1 order by BDCALCFERA13, "
                     "BDCODVER"),
              (std::vector<std::string>{"FALSE|1", "FALSE|17", "FALSE|20", "TRUE|450"}));
    // Replacing the regular advance leaves the vacation's rows and entries alone.
    itens[1] = {{1, R(1925.00)}};
    resultados[1].LiquidoAd13 = R(1925.00);
    resultados[1].ValFGTS13 = R(154.00);
    Calcula(Kind13::Adiantamento, 202511, "BDCODCOL = 1");
    // Items 17 and 20 of the regular advance are gone because the new run has item 1 only. A
    // replacement that ignored BDCALCFERA13 would have taken item 450 as well.
    EXPECT_EQ(Linhas("select BDCALCFERA13, BDCODVER from QRHF_EMP_TVERBAA13 where BDCODCOL = 1 order by BDCALCFERA13, "
                     "BDCODVER"),
              (std::vector<std::string>{"FALSE|1", "TRUE|450"}));
    EXPECT_EQ(Linhas("select L.BDCALCFERA13, T.BDVALOR from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on "
                     "T.BDCHAVE = L.BDCHAVE where L.BDCODCOL = 1 order by L.BDCALCFERA13"),
              (std::vector<std::string>{"FALSE|154", "TRUE|72"}));
}

TEST_F(Adiantamento13Test, AnEmployeeWhoseEntriesDoNotBalanceKeepsHisEarlierAdvanceAndTheOthersAreStored) {
    Calcula(Kind13::Adiantamento, 202511);
    // The second run uses 1.00 and 2.00, far from the first amounts, so the stored value shows
    // which run each row came from.
    resultados[1].LiquidoAd13 = R(1.00);
    resultados[2].LiquidoAd13 = R(2.00);
    // Holds the code of the employee whose accounting entries are made not to balance, here the
    // second one processed.
    desequilibrado = 2;
    Calcula(Kind13::Adiantamento, 202511);
    EXPECT_EQ(calc->Postados, (std::vector<bool>{true, false}));
    // Employee 1 has the new value and employee 2 the old one. The failure undoes the work of one
    // employee, including the removal of his earlier advance, and leaves the others' results
    // stored.
    EXPECT_EQ(Linhas("select BDCODCOL, BDVALA13 from QRHF_EMP_TA13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|1", "2|2136.75"}));
    // Two links again: the new one of employee 1 and the earlier one of employee 2, which must
    // survive with the advance it belongs to.
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_A13"), 2);
    EXPECT_GT(lista.CountErros(), 0);
}

TEST_F(Adiantamento13Test, TheDeletionProcessRemovesRegularAdvancesWithTheirEntriesAndKeepsThoseOfVacations) {
    Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) VALUES (450, "
         "'Adiantamento 13º nas férias', 'Ad. 13º férias', '4.001.0.0', 450)");
    Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) VALUES (450, 201901, 0)");
    Exec("INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) VALUES (1, '4.001.0.0', "
         "450, -1)");
    Calcula(Kind13::Adiantamento, 202511);
    itens[1] = {{450, R(900.00)}};
    Calcula(Kind13::AdiantamentoFerias, 202511, "BDCODCOL = 1");
    std::unique_ptr<TAd13SalarioMGR> m(TAd13SalarioMGR::CreateMgr(nullptr));
    TParCalculo filtro;
    // With 2 the filter takes terminated and ordinary employees alike. The next test shows the
    // default leaving the terminated ones out.
    filtro.wFiltraRescisoes = 2;
    // Three advances are stored at this point, and the result counts the two regular ones that
    // were deleted.
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "", 202511, filtro), 2);
    EXPECT_EQ(Linhas("select BDCODCOL, BDCALCFERA13 from QRHF_EMP_TA13SAL"), (std::vector<std::string>{"1|TRUE"}));
    EXPECT_EQ(Linhas("select BDCODVER from QRHF_EMP_TVERBAA13"), (std::vector<std::string>{"450"}));
    EXPECT_EQ(Linhas("select BDCALCFERA13 from TOL_QRHF_EMP_TFGTS_A13"), (std::vector<std::string>{"TRUE"}));
    // A condition that is not one of codes never reaches a statement; no scope at all deletes nothing.
    EXPECT_THROW(m->ProcessoExclusao("BDCODEMP = 1 or 1=1", "", 202511, filtro), EDadosInvalidos);
    EXPECT_THROW(m->ProcessoExclusao("", "", 0, TParCalculo()), EDadosInvalidos);
}

TEST_F(Adiantamento13Test, TheDeletionProcessTakesTerminatedEmployeesOnlyWhenTheFilterAsks) {
    Calcula(Kind13::Adiantamento, 202511);
    // The termination falls in the month of the advance and is recorded after the calculation, so
    // both employees already have a stored advance when the deletion runs.
    Exec("INSERT INTO QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) VALUES (1, 2, "
         "'2025-11-10', 202511)");
    std::unique_ptr<TAd13SalarioMGR> m(TAd13SalarioMGR::CreateMgr(nullptr));
    // Terminations filtered out: only the ordinary employee's advance goes.
    TParCalculo semRescisoes;
    semRescisoes.wFiltraTransferencias = true;
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "", 202511, semRescisoes), 1);
    EXPECT_EQ(Linhas("select BDCODCOL from QRHF_EMP_TA13SAL"), (std::vector<std::string>{"2"}));
    TParCalculo comRescisoes;
    comRescisoes.wFiltraRescisoes = 2;
    // Returns 1 and not 2 because the previous call already removed the advance of employee 1.
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "", 202511, comRescisoes), 1);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TA13SAL"), 0);
}

TEST_F(Adiantamento13Test, AlimonyOfTheAdvanceIsStoredPerBeneficiaryAndSummedBeforeDecember) {
    Exec("INSERT INTO QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) VALUES (1, 1, 3, 'Ana')");
    pensoes[1] = {{3, R(356.20)}};
    Calcula(Kind13::Adiantamento, 202511, "BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDCODDPN, BDCODVER, BDREFA13, BDVALPEND, BDREFPEND from QRHF_EMP_TA13PENSAO_DEP"),
              (std::vector<std::string>{"3|26|202511|356.2|0"}));
    // A December advance of the same year with alimony of 100.00. If December were included in the
    // sum below, the result would be 456.20 instead of 356.20.
    Exec("INSERT INTO QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13) VALUES (1, 1, 202512, "
         "'FALSE', 2025)");
    Exec("INSERT INTO QRHF_EMP_TA13PENSAO_DEP (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDCODDPN, "
         "BDVALPEND) VALUES (1, 1, 202512, 'FALSE', 26, 3, 100)");
    TDepPensaoA13MGR *p = TDepPensaoA13MGR::CreateMgr(&owner);
    p->Select_CalculoIndividual13(1, 1, 2025);
    EXPECT_EQ(LinhasDe(*p, {"BDVALPEND", "BDREFA13"}), (std::vector<std::string>{"356.2|202511"}));
    // Employee 2 has no alimony, yet the selection still gives one row with zeros, so a caller
    // cannot detect the absence by an empty result.
    p->Select_CalculoIndividual13(1, 2, 2025);
    EXPECT_EQ(LinhasDe(*p, {"BDVALPEND", "BDREFA13"}), (std::vector<std::string>{"0|0"}));
    // Without a company condition the employee condition is left out: the whole year of every company.
    p->Select_Calculo13Salario("", "BDCODCOL = 2", 2025);
    // The two rows are the November and December alimony of employee 1, although the condition
    // passed names employee 2. With the company condition given, the same employee condition
    // applies and nothing is found.
    EXPECT_EQ(p->RecordCount(), 2);
    p->Select_Calculo13Salario("BDCODEMP = 1", "BDCODCOL = 2", 2025);
    EXPECT_EQ(p->RecordCount(), 0);
}

TEST_F(Adiantamento13Test, RePostingGivesTheStoredAdvancesTheSameEntriesOnce) {
    Calcula(Kind13::Adiantamento, 202511);
    // Used before and after the re-posting. It leaves out the entry key, so entries written again
    // count as the same if employee, amount, date and accounts agree.
    const std::string lancamentos = "select L.BDCODCOL, L.BDCALCFERA13, T.BDVALOR, T.BDDATA, T.BDCONTADEBITO, "
                                    "T.BDCONTACREDITO from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on "
                                    "T.BDCHAVE = L.BDCHAVE order by L.BDCODCOL";
    const std::vector<std::string> antes = Linhas(lancamentos);
    // Stops the test if nothing was posted, since two empty lists would compare as equal later on.
    ASSERT_EQ(antes.size(), 2u);
    // Counts the whole ledger and not just linked entries, so an old entry that lost its link but
    // stayed behind would be noticed.
    const int noLivro = Conta("select count(*) from QSUC_EMPRESAS_TLAN");
    std::unique_ptr<TAd13SalarioMGR> m(TAd13SalarioMGR::CreateMgr(nullptr));
    TInconsistencias_JOV inconsistencias;
    EXPECT_EQ(m->ReContabiliza(PrimeiroDiaMes(202511), UltimoDiaMes(202511), 1, 0, &inconsistencias), 2);
    EXPECT_EQ(Linhas(lancamentos), antes);
    // The old entries left with their links: the ledger holds as many as before.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), noLivro);
}

// Prepares a full 13th whose items add up to the net: 3850.00 - 288.75 + 0.75 - 0.20 + 12.00 =
// 3573.80 for employee 1, and 4620.00 - 346.50 = 4273.50 for employee 2. Items 20 and 21 are the
// roundings, and item 22 is an extra earning that separates the 13th total from the base.
class Salario13Test : public DecimoTerceiroTest {
protected:
    Salario13Test() {
        itens = {{1, {{1, R(3850.00)}, {17, R(-288.75)}, {20, R(0.75)}, {21, R(-0.20)}, {22, R(12.00)}}},
                 {2, {{1, R(4620.00)}, {17, R(-346.50)}}}};
        for (int c : {1, 2}) {
            TResultado13Salario &r = resultados[c];
            r.Liquido = c == 1 ? R(3573.80) : R(4273.50);
            r.ValFGTS13 = c == 1 ? R(308.00) : R(369.60);
            r.BaseINSS13 = c == 1 ? R(3850.00) : R(4620.00);
            r.MesesTrab = 12;
            // The array starts at 0 for January, so 0 and 11 are stored as BDJAN and BDDEZ.
            // February stays false to show that the months are copied one by one.
            r.Direito13PBM[0] = r.Direito13PBM[11] = true;
        }
    }
};

TEST_F(Salario13Test, StoresTheYearsThirteenthWithTotalsRoundingAndEntriesOfTheTwentieth) {
    Calcula(Kind13::Salario, 202512);
    EXPECT_EQ(calc->Postados, (std::vector<bool>{true, true}));
    // The 13th total takes the earnings outside the rounding class; deductions and the class stay out.
    EXPECT_EQ(
        Linhas("select BDCODCOL, BDANO13, BDLIQUIDO, BDVAL13, BDARREPROV13, BDARREDESC13, BDFGTS13, BDJAN, BDFEV, "
               "BDDEZ, BDFOLHAAUTOMATICA from QRHF_EMP_T13SAL order by BDCODCOL"),
        (std::vector<std::string>{"1|2025|3573.8|3862|0.75|-0.2|308|TRUE|FALSE|TRUE|FALSE",
                                  "2|2025|4273.5|4620|0|0|369.6|TRUE|FALSE|TRUE|FALSE"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBA13 where BDCODCOL = 1"), 5);
    EXPECT_EQ(Linhas("select distinct T.BDDATA from TOL_QRHF_EMP_TFGTS_13 L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = "
                     "L.BDCHAVE"),
              (std::vector<std::string>{"20/12/2025"}));
}

TEST_F(Salario13Test, ANewThirteenthReplacesThatOfAnyMonthOfTheYear) {
    Calcula(Kind13::Salario, 202511, "BDCODCOL = 1");
    // A 13th of the year before, which must survive: the replacement covers any month of 2025 but
    // does not cross into 2024.
    Exec("INSERT INTO QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13) VALUES (1, 1, 202412, 2024)");
    Calcula(Kind13::Salario, 202512, "BDCODCOL = 1");
    EXPECT_EQ(Linhas("select BDREF13 from QRHF_EMP_T13SAL where BDCODCOL = 1 order by BDREF13"),
              (std::vector<std::string>{"202412", "202512"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBA13 where BDREF13 = 202511"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_13 where BDREF13 = 202511"), 0);
    std::unique_ptr<T13SalarioMGR> m(T13SalarioMGR::CreateMgr(nullptr));
    m->SelectCalculo_Ano_Comp13("BDCODEMP = 1", "", 2025, 11);
    EXPECT_EQ(m->RecordCount(), 0);
    m->SelectCalculo_Ano_Comp13("BDCODEMP = 1", "", 2025, 12);
    EXPECT_EQ(m->RecordCount(), 1);
    // SearchCalculo stands the manager on the record of company, employee and month, and the
    // getter below then reads from it.
    EXPECT_TRUE(m->SearchCalculo(1, 1, 202512));
    EXPECT_EQ(m->GetLIQUIDO(), R(3573.80));
}

TEST_F(Salario13Test, AlimonyAndDeletionOfTheStoredThirteenth) {
    Exec("INSERT INTO QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) VALUES (1, 1, 3, 'Ana')");
    pensoes[1] = {{3, R(712.40)}};
    Calcula(Kind13::Salario, 202512);
    std::unique_ptr<TDepPensao13MGR> p(TDepPensao13MGR::CreateMgr(nullptr));
    p->Select_Calculo13(1, 1, 202512);
    // The detail text is built from the beneficiary's registered name, and the detail order is the
    // beneficiary's code, 3.
    EXPECT_EQ(LinhasDe(*p, {"BDCODVER", "BDVALV", "BDORDEMDETALHE", "BDDETALHE"}),
              (std::vector<std::string>{"26|712.4|3|Dependente: Ana"}));
    std::unique_ptr<T13SalarioMGR> m(T13SalarioMGR::CreateMgr(nullptr));
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "BDCODCOL = 1", 202512, TParCalculo()), 1);
    EXPECT_EQ(Linhas("select BDCODCOL from QRHF_EMP_T13SAL"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_T13PENSAO_DEP"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_13 where BDCODCOL = 1"), 0);
}

TEST_F(Salario13Test, TheFGTSCorrectionGivesTheCostSharingDifferenceToTheLastAllocation) {
    Calcula(Kind13::Salario, 202512, "BDCODCOL = 1");
    // The two allocations, 200 and 108, add up to the stored FGTS of 308.00. The correction to
    // 310.55 leaves 2.55 over, which goes to the row with the highest BDORDEM: 108 + 2.55 =
    // 110.55.
    Exec("INSERT INTO QRHF_EMP_T13SAL_RAT (BDCHAVE, BDCODEMP, BDCODCOL, BDREF13, BDORDEM, BDFGTS13) VALUES (7, 1, 1, "
         "202512, 1, 200)");
    Exec("INSERT INTO QRHF_EMP_T13SAL_RAT (BDCHAVE, BDCODEMP, BDCODCOL, BDREF13, BDORDEM, BDFGTS13) VALUES (9, 1, 1, "
         "202512, 2, 108)");
    TListaScript script;
    // This only adds statements to the script; the tables change when Executa_Script runs it.
    T13SalarioMGR::UpdateFGTS_Script(script, 1, 1, 202512, R(310.55));
    EXPECT_EQ(TDAOFactory::Executa_Script(script), "");
    EXPECT_EQ(Linhas("select BDFGTS13 from QRHF_EMP_T13SAL where BDCODCOL = 1"), (std::vector<std::string>{"310.55"}));
    EXPECT_EQ(Linhas("select BDCHAVE, BDFGTS13 from QRHF_EMP_T13SAL_RAT order by BDCHAVE"),
              (std::vector<std::string>{"7|200", "9|110.55"}));
    // An advance without cost-sharing rows: the header only.
    resultados[1].LiquidoAd13 = R(100);
    resultados[1].ValFGTS13 = R(8);
    Calcula(Kind13::Adiantamento, 202511, "BDCODCOL = 1");
    TListaScript ad;
    TAd13SalarioMGR::UpdateFGTS_Script(ad, 1, 1, 202511, R(8.40));
    EXPECT_EQ(TDAOFactory::Executa_Script(ad), "");
    EXPECT_EQ(Linhas("select BDFGTSA13 from QRHF_EMP_TA13SAL"), (std::vector<std::string>{"8.4"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TA13SAL_RAT"), 0);
}

// Prepares a positive complement for employee 1, 150.00 - 11.25 = 138.75, and a negative one for
// employee 2, -80.00 + 6.00 = -74.00. The sign of the net is what the test turns on.
class Complemento13Test : public DecimoTerceiroTest {
protected:
    Complemento13Test() {
        itens = {{1, {{1, R(150.00)}, {17, R(-11.25)}}}, {2, {{1, R(-80.00)}, {17, R(6.00)}}}};
        for (int c : {1, 2}) {
            TResultado13Salario &r = resultados[c];
            r.Liquido = r.LiquidoAd13 = c == 1 ? R(138.75) : R(-74.00);
            r.Proventos = c == 1 ? R(150.00) : Currency();
            r.ValFGTS13 = c == 1 ? R(12.00) : R(-6.40);
            r.Ref13Salario = 202512;
        }
    }
};

TEST_F(Complemento13Test, ANegativeComplementIsKeptOnlyWhenTheCompanyAcceptsIt) {
    Calcula(Kind13::Complemento, 202512);
    EXPECT_EQ(calc->Postados, (std::vector<bool>{true, false}));
    EXPECT_EQ(Linhas("select BDCODCOL, BDREF13, BDREFC13, BDLIQUIDO, BDVALC13 from QRHF_EMP_TC13SAL"),
              (std::vector<std::string>{"1|202512|202512|138.75|150"}));
    // The parameter is in force from January 2025, so it covers the December complement. Before
    // this row exists, the negative complement of employee 2 is refused.
    Exec("INSERT INTO QRHF_BASE_TEMPPAR (BDCODEMP, BDREFEMP, BDCALCC13FNNEGEMP) VALUES (1, 202501, 'TRUE')");
    Calcula(Kind13::Complemento, 202512);
    EXPECT_EQ(Linhas("select BDCODCOL, BDLIQUIDO from QRHF_EMP_TC13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|138.75", "2|-74"}));
    EXPECT_EQ(
        Linhas("select BDCODCOL, BDCODVER, BDVALVC13 from QRHF_EMP_TVERBAC13 where BDCODCOL = 2 order by BDCODVER"),
        (std::vector<std::string>{"2|1|-80", "2|17|6"}));
    // The company stops accepting it: the stored negative complement of the key goes.
    Exec("UPDATE QRHF_BASE_TEMPPAR SET BDCALCC13FNNEGEMP = 'FALSE'");
    // The run stores nothing for employee 2, but still removes the complement he had from the run
    // before.
    Calcula(Kind13::Complemento, 202512, "BDCODCOL = 2");
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TC13SAL where BDCODCOL = 2"), 0);
    std::unique_ptr<TComp13SalMGR> m(TComp13SalMGR::CreateMgr(nullptr));
    // This deletion takes the year instead of a month. It returns 1 because only the complement of
    // employee 1 is left.
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "", TParCalculo(), 2025), 1);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TC13SAL"), 0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_C13"), 0);
}

} // namespace
} // namespace folha::test
