// Further pay-item configuration: the special and per-situation tables, the company's health-plan
// reimbursement items and the lines of the MTE termination form with their pay items.
#include "foundation/uConfigRescisaoMTEDBMGR.h"
#include "foundation/uQRHF_EMP_CONFVERBAS_REEMBOLSODBMGR.h"
#include "foundation/uVEspColDBMGR.h"
#include "foundation/uVNPSitDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace folha;

namespace {

using test::DatabaseTest;
using test::Exec;

TEST_F(DatabaseTest, SpecialAndSituationManagersOpenTheirTables) {
    std::unique_ptr<TVEspColMGR> col(TVEspColMGR::CreateMgr(nullptr, true));
    EXPECT_EQ(col->DataModule(), "dmRHEmpresaCadastro");
    EXPECT_EQ(col->DataSetName(), "tbTVSCol_Esp");
    Exec(
        "insert into QRHF_EMP_TVSCOL_ESP (BDCODEMP, BDCODCOL, BDCODVER, BDCODCTP, BDCODCIT, BDCODVERESP) values (1, 2, "
        "100, 1, 7, 150)");
    col->CommandText("select * from QRHF_EMP_TVSCOL_ESP");
    EXPECT_EQ(col->GetCODVERESP(), 150);
    EXPECT_EQ(col->GetCODCIT(), 7);

    std::unique_ptr<TVNPSitMGR> sit(TVNPSitMGR::CreateMgr(nullptr));
    EXPECT_EQ(sit->DataModule(), "dmFolhaConsulta");
    Exec("insert into QRHF_EMP_TVNPSIT (BDCODSIT, BDCODVER, BD13VNPSIT) values (3, 100, 'TRUE')");
    sit->CommandText("select * from QRHF_EMP_TVNPSIT");
    EXPECT_TRUE(sit->Get13VNPSIT_Bool());
    EXPECT_FALSE(sit->GetFERIASVNPSIT_Bool());
}

TEST_F(DatabaseTest, ReimbursementItemsOfACompanyOrOfCompanyZero) {
    Exec("insert into QRHF_EMP_TCONFVERBAS_REEMBOLSO (BDCODEMP, BDVERBAREEMBOLSOTITULAR, BDVERBAREEMBOLSOTITULARRRA, "
         "BDVERBAREEMBOLSODEPENDENTE, BDVERBAREEMBOLSODEPENDENTERRA) values (0, 500, 0, 502, -1)");
    Exec("insert into QRHF_EMP_TCONFVERBAS_REEMBOLSO (BDCODEMP, BDVERBAREEMBOLSOTITULAR, BDVERBAREEMBOLSOTITULARRRA, "
         "BDVERBAREEMBOLSODEPENDENTE, BDVERBAREEMBOLSODEPENDENTERRA) values (2, 600, 601, 602, 603)");
    std::unique_ptr<TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR> m(TQRHF_EMP_CONFVERBAS_REEMBOLSOMGR::CreateMgrFirst0(nullptr));
    EXPECT_EQ(m->DataModule(), "dmFolhaEmpresaConsulta");
    EXPECT_EQ(m->PostType(), TPostType::tpFirst0);
    m->SelectConsulta();
    ASSERT_EQ(m->RecordCount(), 2);
    EXPECT_EQ(m->FieldByName("BDCODEMP").AsInteger(), 0) << "ordered by company";
    EXPECT_EQ(m->VerbasDaEmpresa(2), (std::vector<int>{600, 601, 602, 603}));
    EXPECT_EQ(m->VerbasDaEmpresa(7), (std::vector<int>{500, 502})) << "company 0's row; 0 and -1 are no item";
    Exec("delete from QRHF_EMP_TCONFVERBAS_REEMBOLSO where BDCODEMP = 0");
    m->SelectConsulta();
    EXPECT_TRUE(m->VerbasDaEmpresa(7).empty());
}

class RescisaoMTETest : public DatabaseTest {
protected:
    void SetUp() override {
        for (auto [chave, classif] : {std::pair{5, "10"}, {6, "9.5"}, {7, "50.1"}})
            Exec("insert into QRH_BASE_MTE_TCONFRESC (BDCHAVECONF, BDDESCRICAO, BDCLASSIFICACAO, BDPADRAO) values (" +
                 std::to_string(chave) + ", 'Linha', '" + classif + "', 'TRUE')");
        for (auto [chave, verba] : {std::pair{5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 9}, {6, 1}, {7, 3}, {7, 8}})
            Exec("insert into QRH_BASE_MTE_TVERBASCONF (BDCHAVECONF, BDCODVER) values (" + std::to_string(chave) +
                 ", " + std::to_string(verba) + ")");
    }
    //! Pay items per line as stored.
    std::map<int, std::set<int>> Configuracao() {
        std::unique_ptr<TVerbasConfigRescisaoMTEMGR> m(TVerbasConfigRescisaoMTEMGR::CreateMgr(nullptr));
        m->CommandText("select * from QRH_BASE_MTE_TVERBASCONF");
        std::map<int, std::set<int>> r;
        for (m->First(); !m->Eof(); m->Next())
            r[m->GetCHAVECONF()].insert(m->GetCODVER());
        return r;
    }
};

TEST_F(RescisaoMTETest, LinesInTheOrderOfTheirNumberAndFoundByClassificationText) {
    std::unique_ptr<TConfigRescisaoMTEMGR> m(TConfigRescisaoMTEMGR::CreateMgr(nullptr, true));
    ASSERT_NE(m->DaoVerbasConfig(), nullptr);
    EXPECT_EQ(m->DaoVerbasConfig()->PostType(), TPostType::tpMemory);
    EXPECT_EQ(m->DaoVerbasConfig()->Owner(), m.get());
    EXPECT_EQ(m->DaoVerbasConfig()->DataModule(), "dmFolhaCadastro");
    m->SelectConsulta();
    std::vector<std::string> ordem;
    for (m->First(); !m->Eof(); m->Next())
        ordem.push_back(m->GetCLASSIFICACAO());
    EXPECT_EQ(ordem, (std::vector<std::string>{"9.5", "10", "50.1"}));
    m->SelectClassificacao("50.1");
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetCHAVECONF(), 7);
    EXPECT_TRUE(m->GetPADRAO_Bool());
    m->SelectClassificacao("50.10");
    EXPECT_TRUE(m->IsEmpty()) << "compared as text";
}

TEST_F(RescisaoMTETest, DeletingRegistersKeepsWhatTheScreenHoldsForEachLinePresent) {
    std::unique_ptr<TVerbasConfigRescisaoMTEMGR> tela(TVerbasConfigRescisaoMTEMGR::CreateMgr_Memory(nullptr));
    tela->CarregaEstruturaTabela();
    tela->DeleteRegistro(*tela);
    EXPECT_EQ(Configuracao()[5].size(), 5u) << "an empty screen deletes nothing";
    // Line 5's rows are not consecutive: every item kept on the screen for it stays.
    for (auto [chave, verba] : {std::pair{5, 1}, {5, 2}, {7, 3}, {5, 4}}) {
        tela->Append();
        tela->SetCHAVECONF(chave);
        tela->SetCODVER(verba);
        tela->Post();
    }
    tela->DeleteRegistro(*tela);
    using C = std::map<int, std::set<int>>;
    EXPECT_EQ(Configuracao(), (C{{5, {1, 2, 4}}, {6, {1}}, {7, {3}}}));
}

TEST_F(RescisaoMTETest, LineItemsInsertedDeletedAndListedWithDescriptions) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (3, 'Saldo de salário', '1.001.1.1')");
    std::unique_ptr<TVerbasConfigRescisaoMTEMGR> m(TVerbasConfigRescisaoMTEMGR::CreateMgr(nullptr, true));
    m->DeleteConfigVerbas(7);
    m->InsertConfigVerbas(7, 3);
    m->SelectVerbas(7);
    EXPECT_EQ(m->RecordCount(), 1);
    m->SelectConfigVerbas(7);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->FieldByName("Código").AsInteger(), 3);
    EXPECT_EQ(m->FieldByName("Descrição da verba").AsString(), "Saldo de salário");
}

} // namespace
