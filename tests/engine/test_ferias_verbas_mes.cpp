// The vacation pay items of each payroll month (QRHF_EMP_TVERBARFE) as the calculations read them: the
// month's rows of the vacations that touch it, the monthly breakdown of one vacation, the items paid
// for the vacation provision, and the vacation item rows that lack the emergency-benefit third.
#include "engine/uFeriasVerbasDBMGR.h"
#include "platform/jovcomp/uTabela.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class FeriasVerbasMesTest : public DemoDatabaseTest {
protected:
    // The demo's past vacations stay out of the rows these tests store and read back.
    FeriasVerbasMesTest() { Exec("DELETE FROM QRH_EMP_TFERIAS"); }

    //! A stored vacation of the demo company: acquisition start, code, enjoyment, allowance month.
    static void Ferias(int prCol, const std::string &prIniPer, int prCodFe, const std::string &prIniGozo,
                       const std::string &prFimGozo, int prRefAbono = 0, bool prAd13 = false, int prTempoServ = -1,
                       int prDiasAbono = 0) {
        Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, "
             "BDFIMPERGOZOFE, BDREFPAGABOFE, BDCALCA13FE, BDTEMPOSERVFE, BDQTDABONOFE, BDDATAPAGFE) values (1, " +
             std::to_string(prCol) + ", '" + prIniPer + "', " + std::to_string(prCodFe) + ", " +
             (prIniGozo.empty() ? "null" : "'" + prIniGozo + "'") + ", " +
             (prFimGozo.empty() ? "null" : "'" + prFimGozo + "'") + ", " + std::to_string(prRefAbono) + ", '" +
             (prAd13 ? "TRUE" : "FALSE") + "', " + std::to_string(prTempoServ) + ", " + std::to_string(prDiasAbono) +
             ", '" + (prIniGozo.empty() ? "2026-01-05" : prIniGozo) + "')");
    }
    //! A month item of that vacation.
    static void Item(int prCol, const std::string &prIniPer, int prCodFe, int prRef, int prVerba, const char *prValor) {
        Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, "
             "BDVALVRFE) values (1, " +
             std::to_string(prCol) + ", '" + prIniPer + "', " + std::to_string(prCodFe) + ", " + std::to_string(prRef) +
             ", " + std::to_string(prVerba) + ", " + prValor + ")");
    }
    //! An item of the whole vacation (QRHF_EMP_TVERBAFE).
    static void ItemFerias(int prCol, const std::string &prIniPer, int prCodFe, int prVerba, const char *prValor) {
        Exec("insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDVALVFE) "
             "values (1, " +
             std::to_string(prCol) + ", '" + prIniPer + "', " + std::to_string(prCodFe) + ", " +
             std::to_string(prVerba) + ", " + prValor + ")");
    }
    //! A pay item of the register with its classification, from 01/2019.
    static void Verba(int prCodigo, const std::string &prClasse, int prTipo = 0) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" +
             std::to_string(prCodigo) + ", 'Verba " + prClasse + "', 'Verba', '" + prClasse + "', 300)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (" + std::to_string(prCodigo) +
             ", 201901, " + std::to_string(prTipo) + ")");
    }
    std::unique_ptr<TVerbaRFEMGR> Leitor() { return std::unique_ptr<TVerbaRFEMGR>(TVerbaRFEMGR::CreateMgr(&owner)); }
    static std::vector<std::string> Linhas(TDAOFactory &prDados, const std::vector<std::string> &prColunas) {
        return LinhasDe(prDados, prColunas);
    }

    TComponent owner{nullptr};
};

TEST_F(FeriasVerbasMesTest, TheManagersAreBoundToTheirTableDataSetsAndModules) {
    std::unique_ptr<TVerbaRFEMGR> cadastro(TVerbaRFEMGR::CreateMgr(&owner, true));
    std::unique_ptr<TVerbaRFEMGR> consulta(TVerbaRFEMGR::CreateMgr(&owner, false));
    std::unique_ptr<TVerbaRFEMGR> provisao(TVerbaRFEMGR::CreateMgr_Provisao(&owner));
    EXPECT_EQ("QRHF_EMP_TVERBARFE", cadastro->TableName());
    EXPECT_EQ("tbVerbaRFe", cadastro->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaCadastro", cadastro->DataModule());
    EXPECT_EQ("dmFolhaEmpresaConsulta", consulta->DataModule());
    EXPECT_EQ("tbVerbaRFe_Provisao", provisao->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaConsulta", provisao->DataModule());
    EXPECT_EQ("QRHF_EMP_TVERBARFE", provisao->TableName());
}

TEST_F(FeriasVerbasMesTest, TheRecordingWritesTheMonthItemsAndTheyGoWithTheirVacation) {
    Verba(901, "3.001.0.0");
    Ferias(1, "2025-04-02", 1, "2026-01-20", "2026-02-08");
    std::unique_ptr<TVerbaRFEMGR> grava(TVerbaRFEMGR::CreateMgr(&owner, true));
    grava->PrepareGravacao();
    EXPECT_EQ(0, grava->RecordCount());
    for (auto [ref, valor] : {std::pair{202601, 1283.33}, {202602, 1283.34}}) {
        grava->Append();
        grava->SetCODEMP(1), grava->SetCODCOL(1), grava->SetINIPERAQUISFE(TDateTime::EncodeDate(2025, 4, 2));
        grava->SetCODFE(1), grava->SetREFFE(ref), grava->SetCODVER(901), grava->SetREFVRFE(12);
        grava->SetREFAUXVRFE(0), grava->SetVALVRFE(valor), grava->SetIGNREFAVRFE_Bool(false);
        grava->SetIGNREFVRFE_Bool(false), grava->SetIGNVALVRFE_Bool(true), grava->SetALTINT_Bool(false);
        grava->SetCODVERFN(7511);
        grava->Post();
    }
    TDAOFactory::Executa_Script(*grava->CommitVerbasRefFeriasScript());
    grava->RollbackVerbasRefFerias();
    EXPECT_EQ(LinhasDe("select BDREFFE, BDVALVRFE, BDIGNVALVRFE, BDCODVERFN from QRHF_EMP_TVERBARFE order by BDREFFE"),
              (std::vector<std::string>{"202601|1283.33|TRUE|7511", "202602|1283.34|TRUE|7511"}));
    // The vacation record deleted (as its recalculation does), its months go with it.
    Exec("delete from QRH_EMP_TFERIAS where BDCODCOL = 1");
    EXPECT_TRUE(LinhasDe("select * from QRHF_EMP_TVERBARFE").empty());
}

TEST_F(FeriasVerbasMesTest, TheMonthsRowsAreThoseOfTheVacationsThatTouchTheMonth) {
    Verba(901, "3.001.0.0");
    Verba(902, "3.002.0.0");
    // Employee 1: a vacation over January and February, another that covers the whole of February
    // (from 31/01 to 01/03) and an allowance paid in February of a vacation enjoyed in March. Employee 2:
    // a January vacation, which February's conditions leave out.
    Ferias(1, "2024-04-02", 1, "2026-01-20", "2026-02-08", 0, true, 12);
    Ferias(1, "2025-04-02", 1, "2026-01-31", "2026-03-01");
    Ferias(1, "2025-04-02", 2, "2026-03-10", "2026-03-19", 202602);
    Ferias(2, "2024-08-17", 1, "2026-01-05", "2026-01-24");
    Item(1, "2024-04-02", 1, 202601, 902, "400");
    Item(1, "2024-04-02", 1, 202601, 901, "1200");
    Item(1, "2024-04-02", 1, 202602, 901, "960");
    Item(1, "2025-04-02", 1, 202602, 901, "2800");
    Item(1, "2025-04-02", 2, 202602, 902, "500");
    Item(2, "2024-08-17", 1, 202601, 901, "3000");
    // A row of February of a vacation that is enjoyed in March only (no allowance in February): its
    // vacation does not touch February.
    Ferias(1, "2023-04-02", 1, "2026-03-20", "2026-03-29");
    Item(1, "2023-04-02", 1, 202602, 901, "77");

    auto m = Leitor();
    m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 1", 202602);
    // By company, employee, month and item: the two vacations of item 901 come together, for the
    // readers that add them up.
    const std::vector<std::string> colunas{"BDCODCOL", "BDINIPERAQUISFE", "BDREFFE",
                                           "BDCODVER", "BDVALVRFE",       "BDCLAVER"};
    std::vector<std::string> linhas = Linhas(*m, colunas);
    ASSERT_EQ(3u, linhas.size()) << ::testing::PrintToString(linhas);
    // The two vacations' rows of item 901 in either order, then item 902.
    std::sort(linhas.begin(), linhas.begin() + 2);
    EXPECT_EQ(linhas, (std::vector<std::string>{"1|02/04/2024|202602|901|960|3.001.0.0",
                                                "1|02/04/2025|202602|901|2800|3.001.0.0",
                                                "1|02/04/2025|202602|902|500|3.002.0.0"}));
    // The vacation's 13th-advance flag and service time come with its rows.
    for (m->First(); !m->Eof(); m->Next()) {
        const bool primeira = m->FN("BDINIPERAQUISFE").AsDateTime() == TDateTime::EncodeDate(2024, 4, 2);
        EXPECT_EQ(primeira, m->GetCALCA13FE());
        EXPECT_EQ(primeira ? 12 : -1, m->FN("BDTEMPOSERVFE").AsInteger());
    }

    // Without a month and without conditions: every row whose vacation and item exist.
    m->Select_Calc("", "", 0);
    EXPECT_EQ(7, m->RecordCount());
    m->First();
    EXPECT_EQ("1|202601|901", LinhaDe(*m, {"BDCODCOL", "BDREFFE", "BDCODVER"}));
    // The employee's condition alone.
    m->Select_Calc("", "BDCODCOL = 2", 202601);
    EXPECT_EQ(Linhas(*m, {"BDCODCOL", "BDREFFE", "BDCODVER", "BDVALVRFE"}),
              std::vector<std::string>{"2|202601|901|3000"});
}

TEST_F(FeriasVerbasMesTest, OnlyTheMonthsReadingCarriesTheVacationsThirteenthAdvanceFlag) {
    Verba(901, "3.001.0.0");
    Ferias(1, "2024-04-02", 1, "2026-01-20", "2026-02-08", 0, true);
    Item(1, "2024-04-02", 1, 202601, 901, "1200");
    ItemFerias(1, "2024-04-02", 1, 901, "1200");
    auto m = Leitor();
    m->Select_Calc("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    ASSERT_FALSE(m->Eof());
    EXPECT_TRUE(m->GetCALCA13FE());
    // The breakdown of the vacation and the provision's rows carry no such column.
    m->Select_CalcFerias(1, 1, "2024-04-02", 1);
    ASSERT_FALSE(m->Eof());
    EXPECT_FALSE(m->GetCALCA13FE());
    m->Select_Provisao("BDCODEMP = 1", "", 202601);
    ASSERT_FALSE(m->Eof());
    EXPECT_FALSE(m->GetCALCA13FE());
}

TEST_F(FeriasVerbasMesTest, TheBreakdownOfAVacationListsItsMonthsAndItsAlimony) {
    Verba(901, "3.001.0.0");
    Verba(960, "0.030.0.0", 1);
    Ferias(1, "2024-04-02", 1, "2026-01-20", "2026-02-08");
    Ferias(1, "2025-04-02", 1, "2026-06-01", "2026-06-10");
    Item(1, "2024-04-02", 1, 202601, 901, "1200");
    Item(1, "2024-04-02", 1, 202602, 901, "960");
    Item(1, "2025-04-02", 1, 202606, 901, "999");
    Exec("insert into QRH_EMP_TCOLCON_BENEF (BDCODEMP, BDCODCOL, BDCODBENEF, BDNOMBENEF) values (1, 1, 3, "
         "'Júlia Ferreira')");
    Exec("insert into QRHF_EMP_TFEPENSAO_DEP (BDCODEMP, BDCODCOL, BDCODBENEF, BDINIPERAQUISFE, BDCODFE, BDCODVER, "
         "BDREFPEND, BDREFAUXPEND, BDVALPEND) values (1, 1, 3, '2024-04-02', 1, 960, 30, 0, 648)");
    auto m = Leitor();
    m->Select_CalcFerias(1, 1, "2024-04-02", 1);
    EXPECT_EQ(Linhas(*m, {"BDCODVER", "BDVALV", "BDIGNVALV", "BDORDEMDETALHE", "BDDETALHE"}),
              (std::vector<std::string>{"901|1200|FALSE|202601|.  Demonstrativo folha: 01/2026",
                                        "901|960|FALSE|202602|.  Demonstrativo folha: 02/2026",
                                        "960|648|FALSE|3|Dependente: Júlia Ferreira"}));
    // A start that is not a date is refused by the database, not spliced into the statement.
    EXPECT_ANY_THROW(m->Select_CalcFerias(1, 1, "2024-04-02' or 1=1 --", 1));
}

TEST_F(FeriasVerbasMesTest, TheProvisionReadsThePaidItemsUpToItsMonth) {
    Verba(901, "3.001.0.0");
    Verba(904, "9.010.0.1", 1);
    // Employee 1: a vacation over January and February; employee 2: a vacation stored without its months,
    // paid in January.
    Ferias(1, "2024-04-02", 1, "2026-01-20", "2026-02-08");
    Item(1, "2024-04-02", 1, 202601, 901, "1200");
    Item(1, "2024-04-02", 1, 202601, 904, "96");
    Item(1, "2024-04-02", 1, 202602, 901, "960");
    Ferias(2, "2024-08-17", 1, "2026-01-05", "2026-01-24");
    ItemFerias(2, "2024-08-17", 1, 901, "3000");
    auto m = Leitor();
    struct Caso {
        std::string emp, col;
        int ref;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        {"BDCODEMP = 1",
         "",
         202601,
         {"1|02/04/2024|202601|901|1200|3.001.0.0|0", "1|02/04/2024|202601|904|96|9.010.0.1|1",
          "2|17/08/2024|sem mês|901|3000|3.001.0.0|0"}},
        {"BDCODEMP = 1",
         "BDCODCOL = 1",
         202602,
         {"1|02/04/2024|202601|901|1200|3.001.0.0|0", "1|02/04/2024|202601|904|96|9.010.0.1|1",
          "1|02/04/2024|202602|901|960|3.001.0.0|0"}},
        // Before the payment of either vacation nothing was paid.
        {"", "", 202512, {}},
    };
    for (const Caso &c : casos) {
        m->Select_Provisao(c.emp, c.col, c.ref);
        std::vector<std::string> linhas;
        for (m->First(); !m->Eof(); m->Next())
            linhas.push_back(LinhaDe(*m, {"BDCODCOL", "BDINIPERAQUISFE"}) + "|" +
                             (m->RefFeriasIsNull() ? "sem mês" : std::to_string(m->GetREFFE())) + "|" +
                             LinhaDe(*m, {"BDCODVER", "BDVALVRFE", "BDCLAVER", "BDTIPOCODVER"}));
        EXPECT_EQ(c.linhas, linhas) << c.emp << " / " << c.col << " / " << c.ref;
    }
}

TEST_F(FeriasVerbasMesTest, TheEmergencyBenefitSelectsListTheVacationsThatLackTheirThird) {
    Verba(901, "3.001.0.0");
    Verba(902, "3.002.0.0");
    Verba(903, "3.003.0.0");
    Verba(904, "3.004.0.0");
    Verba(905, "3.005.0.0");
    Verba(906, "3.006.0.0");
    // Employee 1, 2019 period: enjoyed in February 2020, before the rule; 2020 period: enjoyed in April
    // 2020 without its third (its allowance has its own); 2021 period: with its third and a doubled
    // vacation without the doubled third. Employee 2: an allowance paid in 03/2020 of a vacation enjoyed
    // before, without the allowance's third.
    Ferias(1, "2019-04-02", 1, "2020-02-10", "2020-02-29");
    ItemFerias(1, "2019-04-02", 1, 901, "1000");
    Ferias(1, "2020-04-02", 1, "2020-04-01", "2020-04-20", 0, false, -1, 10);
    ItemFerias(1, "2020-04-02", 1, 901, "1000");
    ItemFerias(1, "2020-04-02", 1, 903, "500");
    ItemFerias(1, "2020-04-02", 1, 904, "166.67");
    Ferias(1, "2021-04-02", 1, "2022-05-02", "2022-05-21");
    ItemFerias(1, "2021-04-02", 1, 901, "1000");
    ItemFerias(1, "2021-04-02", 1, 902, "333.33");
    ItemFerias(1, "2021-04-02", 1, 905, "1000");
    Ferias(2, "2018-08-17", 1, "2020-02-03", "2020-02-22", 202003, false, -1, 10);
    ItemFerias(2, "2018-08-17", 1, 903, "500");
    auto m = Leitor();
    struct Caso {
        void (TVerbaRFEMGR::*select)(const std::string &, const std::string &);
        std::vector<std::string> vacations; //!< employee|period start of the rows returned
    };
    const Caso casos[] = {
        {&TVerbaRFEMGR::Select_VerbasFerias, {"1|02/04/2020"}},
        {&TVerbaRFEMGR::Select_VerbasFeriasAbono, {"2|17/08/2018"}},
        {&TVerbaRFEMGR::Select_VerbasFeriasDobro, {"1|02/04/2021"}},
        {&TVerbaRFEMGR::Select_VerbasAbonoFeriasDobro, {}},
    };
    for (const Caso &c : casos) {
        (m.get()->*c.select)("BDCODEMP = 1", "");
        std::vector<std::string> ferias;
        for (m->First(); !m->Eof(); m->Next()) {
            const std::string f = LinhaDe(*m, {"BDCODCOL", "BDINIPERAQUISFE"});
            EXPECT_FALSE(m->FN("BDCLAVER").AsString().empty());
            EXPECT_GE(m->FindField("BDVALVFE"), 0);
            if (ferias.empty() || ferias.back() != f)
                ferias.push_back(f);
        }
        EXPECT_EQ(c.vacations, ferias);
    }
    // The employee's condition narrows them.
    m->Select_VerbasFerias("BDCODEMP = 1", "BDCODCOL = 2");
    EXPECT_TRUE(m->IsEmpty());
}

} // namespace
} // namespace folha::test
