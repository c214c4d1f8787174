// The FGTS Digital worker table: a row written through the table class reads back column by column, and
// its manager lists a competence's rows beside the FGTS the stored payrolls hold.
#include "returns/fgts/uQRHF_EMP_FGTSDIG_TRABDB.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace {

using namespace currency_literals;

class FGTSDigitalTest : public DatabaseTest {
protected:
    FGTSDigitalTest() {
        Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (1, 'Metalúrgica Exemplo', "
             "'11.111.111/0001-11')");
        Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDPERCFGTSCOL, BDCPFCOL, "
             "BDMATRICULA, BDCATEGORIACOL) values (1, 9, 'Pedro Aprendiz', '2018-08-01', 2, '100.071.271-03', "
             "'000009', 103)");
        // The apprentice's January: 1,518.00 x 2 % = 30.36 (Lei 8.036, art. 15, § 7), with vacation of
        // 506.00 x 2 % = 10.12 and an advance of the 13th of 759.00 x 2 % = 15.18.
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDBFGTSFN, BDFGTSFN, BDBFGTSFEFN, "
             "BDFGTSFEFN) values (1, 9, 202601, 1518.00, 30.36, 506.00, 10.12)");
        Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDBASEFGTSA13, BDFGTSA13) values (1, 9, "
             "202601, 759.00, 15.18)");
    }
};

TEST_F(FGTSDigitalTest, ARowWrittenThroughTheClassReadsBackWhole) {
    std::unique_ptr<TQRHF_EMP_FGTSDIG_TRABMGR> m(TQRHF_EMP_FGTSDIG_TRABMGR::CreateMgr(nullptr, true));
    m->PrepareGravacao();
    ASSERT_TRUE(m->AppendTrabalhador(1, 9, 202602, 202601));
    m->SetTIPODEP("Mensal");
    m->SetVCTODEB(TDateTime::EncodeDate(2026, 2, 20));
    m->SetBASEREMUNTOTAL(1518.00_brl);
    m->SetBASEREMUNTOTAL_RES(100.00_brl);
    m->SetBASEREMUNTOTAL_13(759.00_brl);
    m->SetBASEFGTS_IND(50.00_brl);
    m->SetVALORFGTS(30.36_brl);
    m->SetVALORFGTS_RES(2.00_brl);
    m->SetVALORFGTS_13(15.18_brl);
    m->SetVALORFGTS_IND(1.00_brl);
    m->SetJUROS(0.11_brl);
    m->SetATUALMONET(0.22_brl);
    m->SetMULTA(0.33_brl);
    m->SetMULTA40(0.44_brl);
    m->SetBMULTA40(0.55_brl);
    // 30.36 + 2.00 + 15.18 + 1.00 + 0.11 + 0.22 + 0.33 + 0.44 = 49.64
    m->SetTOTAL(49.64_brl);
    m->SetORIGEM("Portal");
    m->Post();
    m->CommitFGTSDigTrab();
    EXPECT_FALSE(m->AppendTrabalhador(1, 99, 202602, 202601));

    std::unique_ptr<TQRHF_EMP_FGTSDIG_TRABMGR> l(TQRHF_EMP_FGTSDIG_TRABMGR::CreateMgr(nullptr));
    l->SelectCompetencia("BDCODEMP = 1", 202601);
    ASSERT_EQ(l->RecordCount(), 1);
    l->First();
    EXPECT_EQ(l->GetCODEMP(), 1);
    EXPECT_EQ(l->GetCNPJEMP(), "11.111.111/0001-11");
    EXPECT_EQ(l->GetNOMEMP(), "Metalúrgica Exemplo");
    EXPECT_EQ(l->GetCODCOL(), 9);
    EXPECT_EQ(l->GetNOMECOL(), "Pedro Aprendiz");
    EXPECT_EQ(l->GetCPFCOL(), "100.071.271-03");
    EXPECT_EQ(l->GetMATCOL(), "000009");
    EXPECT_EQ(l->GetCATEGORIA(), 103);
    EXPECT_EQ(l->GetDATAADM(), TDateTime::EncodeDate(2018, 8, 1));
    EXPECT_FALSE(l->GetTOMADOR_Bool());
    EXPECT_EQ(l->GetCOMPAPU(), 202602);
    EXPECT_EQ(l->GetCOMPREF(), 202601);
    EXPECT_EQ(l->GetVCTODEB(), TDateTime::EncodeDate(2026, 2, 20));
    EXPECT_EQ(l->GetTIPODEP(), "Mensal");
    EXPECT_EQ(l->GetBASEREMUNTOTAL(), 1518.00_brl);
    EXPECT_EQ(l->GetBASEREMUNTOTAL_RES(), 100.00_brl);
    EXPECT_EQ(l->GetBASEREMUNTOTAL_13(), 759.00_brl);
    EXPECT_EQ(l->GetBASEFGTS_IND(), 50.00_brl);
    EXPECT_EQ(l->GetVALORFGTS(), 30.36_brl);
    EXPECT_EQ(l->GetVALORFGTS_RES(), 2.00_brl);
    EXPECT_EQ(l->GetVALORFGTS_13(), 15.18_brl);
    EXPECT_EQ(l->GetVALORFGTS_IND(), 1.00_brl);
    EXPECT_EQ(l->GetJUROS(), 0.11_brl);
    EXPECT_EQ(l->GetATUALMONET(), 0.22_brl);
    EXPECT_EQ(l->GetMULTA(), 0.33_brl);
    EXPECT_EQ(l->GetMULTA40(), 0.44_brl);
    EXPECT_EQ(l->GetBMULTA40(), 0.55_brl);
    EXPECT_EQ(l->GetTOTAL(), 49.64_brl);
    EXPECT_EQ(l->GetORIGEM(), "Portal");

    // Beside it, what the payrolls of the worker and month hold: 30.36 + 10.12 + 15.18 = 55.66.
    l->SelectComparacaoFolha("", 202601);
    l->First();
    EXPECT_EQ(l->FN("BDFGTSFOLHA").AsCurrency(), 55.66_brl);
    const TFGTSFolhaTrabalhador f = TQRHF_EMP_FGTSDIG_TRABMGR::FGTSFolha(1, 9, 202601);
    // 1,518.00 + 506.00 + 759.00 = 2,783.00 at 2 %.
    EXPECT_EQ(f.Base, 2783.00_brl);
    EXPECT_EQ(f.FGTS, 55.66_brl);
    EXPECT_EQ(f.Percentual, 2.00_brl);
}

TEST_F(FGTSDigitalTest, TheTableClassIsRegisteredByName) {
    const tabela::TClasseTabela *c = tabela::ClasseTabela("TQRHF_EMP_FGTSDIG_TRABMGR");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->Tabela, "QRHF_EMP_FGTSDIG_TRAB");
    EXPECT_EQ(c->NColunas, 29u);
    std::unique_ptr<TDAOFactory> o(tabela::CriaTabela("TQRHF_EMP_FGTSDIG_TRABMGR", nullptr));
    EXPECT_EQ(o->ClassName(), "TQRHF_EMP_FGTSDIG_TRABMGR");
}

} // namespace
} // namespace folha::test
