// The selects of the stored normal payroll's managers over rows of a real database.
#include "engine/uMedias.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uHist_FolhaCompDBMGR.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/ombrel/uEditColCon.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! Demo items 1 salary (0.001.0.0), 6 commissions (0.001.3.0, a CAGED salary class), 7 overtime; 91 health plan
//! (0.030.1.0), 92 indemnity (7.001.1.4) added here. Employees 1 and 2 in January, employee 1 in February.
class SelectsTest : public DemoDatabaseTest {
protected:
    // gtest builds the fixture anew for each test, so these rows are written before every test
    // body and the expected counts and lists below are totals over them.
    SelectsTest() {
        // Items already stored would be counted too: the tests expect exact totals, such as 7 rows
        // with no month given.
        Exec("delete from QRHF_EMP_TVERBAFN");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
             "(91, 'Plano de saúde', 'Plano saúde', '0.030.1.0', 910)");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values "
             "(92, 'Indenização adicional', 'Indeniz.', '7.001.1.4', 920)");
        // Employee 1 has three January items and one of February, employee 2 has three of January:
        // 3 + 1 + 3 = 7. The values are text because they are pasted unquoted into the SQL, sign
        // included.
        const struct {
            int col, ref, verba;
            const char *valor;
        } itens[] = {{1, 202501, 1, "3850"}, {1, 202501, 6, "500"}, {1, 202501, 91, "-120"}, {2, 202501, 1, "4620"},
                     {2, 202501, 6, "250"},  {2, 202501, 7, "150"}, {1, 202502, 1, "3850"}};
        for (int col : {1, 2})
            Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, " + std::to_string(col) +
                 ", 202501)");
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 1, 202502)");
        // No row of itens belongs to employee 3, so this header stays empty; the failed
        // SearchCalculo below depends on it.
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 3, 202502)");
        for (const auto &i : itens)
            Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, " +
                 std::to_string(i.col) + ", " + std::to_string(i.ref) + ", " + std::to_string(i.verba) + ", " +
                 i.valor + ")");
    }
    // Created before the constructor body runs, hence before the rows exist. The tests find them
    // because they select afterwards.
    std::unique_ptr<TVerbaFNMGR> mgr{TVerbaFNMGR::CreateMgr(nullptr)};
};

TEST_F(SelectsTest, ItemsByConditionsAndReference) {
    // A reference of 0 leaves the month open: employee 1 then gives 3 January rows and 1 of
    // February, 4 in all. With 202501 company 1 gives 3 + 3 = 6.
    const struct {
        const char *emp, *col;
        int ref;
        size_t linhas;
    } casos[] = {{"", "", 0, 7},
                 {"BDCODEMP = 1", "", 202501, 6},
                 {"BDCODEMP = 1", "BDCODCOL = 1", 0, 4},
                 {"", "BDCODCOL = 2", 202501, 3},
                 {"", "", 202502, 1}};
    for (const auto &c : casos) {
        mgr->Select_Calc(c.emp, c.col, c.ref);
        // The message names the conditions and the month, since a failure inside the loop would
        // not tell which case it was.
        EXPECT_EQ(size_t(mgr->RecordCount()), c.linhas) << c.emp << "/" << c.col << "/" << c.ref;
    }
    // The search also leaves the rows it found in the manager, which the count of 3 on the next
    // line reads.
    EXPECT_TRUE(mgr->SearchCalculo(1, 1, 202501));
    EXPECT_EQ(mgr->RecordCount(), 3);
    // A header that stored no item has no items to find.
    EXPECT_FALSE(mgr->SearchCalculo(1, 3, 202502));
}

TEST_F(SelectsTest, DeleteOfOnePayrollsItems) {
    // Company, employee and month together limit the deletion: employee 1's February item and
    // employee 2's January items must survive. The list read back is also compared in order,
    // January before February.
    mgr->Delete_ProcessoCalculo(1, 1, 202501);
    mgr->Select_Calc("", "", 0);
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDREFFN", "BDCODVER"}),
              (std::vector<std::string>{"2|202501|1", "2|202501|6", "2|202501|7", "1|202502|1"}));
}

TEST_F(SelectsTest, CagedSumsSalaryClassesPerEmployee) {
    mgr->Select_Caged("BDCODEMP = 1", "", 202501);
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDCLAVER", "BDVALVFN"}),
              (std::vector<std::string>{"1|0.001.3|500", "2|0.001.3|250"}));
    // The column name in lower case must filter just as well, leaving employee 2's 250.
    mgr->Select_Caged("", "bdcodcol = 2", 202501);
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODCOL", "BDVALVFN"}), (std::vector<std::string>{"2|250"}));
}

TEST_F(SelectsTest, HealthPlanAndIndemnityItems) {
    // The discount keeps the negative sign it was stored with.
    mgr->Select_ProcessoPlanoSaudeFN(1, 1, 202501);
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODVER", "BDCLAVER", "BDVALVFN"}), (std::vector<std::string>{"91|0.030.1.0|-120"}));
    // Employee 2 has January items but no item 91, so the result must be empty.
    mgr->Select_ProcessoPlanoSaudeFN(1, 2, 202501);
    EXPECT_TRUE(mgr->IsEmpty());
    // Item 92 is in no payroll, yet it is found: this select reads the register of pay items, not
    // the stored ones.
    mgr->Select_VerbasIndenizacao();
    EXPECT_EQ(LinhasDe(*mgr, {"BDCODVER", "BDDESCVER"}), (std::vector<std::string>{"92|Indenização adicional"}));
}

TEST_F(SelectsTest, ComplementaryHistoryByCarryingReference) {
    Exec("insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC, BDVALVHFC) "
         "values (1, 1, 7, 202411, 202501, 35)");
    Exec("insert into QRHF_EMP_THIST_FOLHACOMP (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFFC, BDVALVHFC) "
         "values (1, 2, 7, 202412, 202502, 20)");
    std::unique_ptr<THist_FolhaCompMGR> h(THist_FolhaCompMGR::CreateMgr(nullptr));
    // The month is compared with BDREFFC, the reference that carries the difference, not with
    // BDREFFN: the row found belongs to 202411 and is carried in 202501.
    h->Select_Calc("BDCODEMP = 1", "", 202501);
    EXPECT_EQ(LinhasDe(*h, {"BDCODCOL", "BDREFFN", "BDVALVHFC"}), (std::vector<std::string>{"1|202411|35"}));
    h->Select_Calc("", "", 0);
    EXPECT_EQ(h->RecordCount(), 2);
}

TEST_F(SelectsTest, PreparedItemsOfTheMonthAndTheirDeletion) {
    // Order 2 is inserted before order 1, so the expected list shows that the select sorts. The
    // February row must stay out of the January results.
    for (const char *v : {"(1, 0, 1, 2, 7, 202501, 3.5, 70)", "(1, 0, 1, 1, 7, 202501, 2, 40)",
                          "(1, 0, 2, 0, 8, 202501, 1, 30)", "(1, 0, 1, 0, 7, 202502, 1, 20)"})
        Exec(std::string("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODTIPO, BDCODCOL, BDORDEM, BDCODVER, "
                         "BDREFERENCIA, BDREFVPFN, BDVALVPFN) values ") +
             v);
    std::unique_ptr<TVerbasPrepFNMGR> p(TVerbasPrepFNMGR::CreateMgr(nullptr));
    p->SelectCalc("", "", 202501);
    EXPECT_EQ(LinhasDe(*p, {"BDCODCOL", "BDORDEM", "BDCODVER", "BDVALVPFN"}),
              (std::vector<std::string>{"1|1|7|40", "1|2|7|70", "2|0|8|30"}));
    // The order is not among the arguments, so both of employee 1's January rows of item 7 go,
    // orders 1 and 2.
    p->DeleteLanc(1, 1, 7, 202501);
    p->SelectCalc("", "", 202501);
    EXPECT_EQ(LinhasDe(*p, {"BDCODCOL", "BDCODVER"}), (std::vector<std::string>{"2|8"}));
}

TEST_F(SelectsTest, ConsultationOfTheMonthsPreparedItemsWithTheirAllocation) {
    for (const char *v : {"(1, 0, 1, 2, 7, 202501, 3.5, 70)", "(1, 0, 1, 1, 7, 202501, 2, 40)",
                          "(1, 0, 2, 0, 8, 202501, 1, 30)", "(1, 0, 1, 0, 7, 202502, 1, 20)"})
        Exec(std::string("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODTIPO, BDCODCOL, BDORDEM, BDCODVER, "
                         "BDREFERENCIA, BDREFVPFN, BDVALVPFN) values ") +
             v);
    // Employee 1's share 1 moved from cost centre 10 to the taker of centre 20 in January; share 2 was
    // entered in February, after the month.
    for (const char *sql : {
             "insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (10, 1, 'Produção')",
             "insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (20, 2, 'Obra Centro')",
             "insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDNOMETOM) values (20, 2, 'Construtora Alfa')",
             "insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
             "BDDATAENTRADA, BDHORAENTRADA) values (1, 1, 202406, 1, 1, 10, '2024-06-03', '08:15:00')",
             "insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
             "BDDATAENTRADA, BDHORAENTRADA) values (1, 1, 202501, 1, 2, 20, '2025-01-06', '09:30:00')",
             "insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO) "
             "values (1, 1, 202502, 2, 1, 10)",
         })
        Exec(sql);
    std::unique_ptr<TVerbasPrepFNMGR> p(TVerbasPrepFNMGR::CreateMgr(nullptr));
    // Read from the demo register so that the expected lines follow its descriptions; at(0) throws
    // if the item is missing.
    const std::string d7 = LinhasDe("select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = 7").at(0);
    const std::string d8 = LinhasDe("select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = 8").at(0);
    // The latest entry up to the month gives the allocation: for share 1, 202501 wins over 202406.
    // The name shown is the taker's, not the centre's 'Obra Centro'. Share 2 enters in 202502 and
    // employee 2 has no entry, yet their items are still listed, with blank allocation fields.
    p->getConsultaVerbasReferencia(202501);
    EXPECT_EQ(LinhasDe(*p, {"BDCODCOL", "BDORDEM", "BDCODVER", "BDVALVPFN", "BDCODTPCC", "BDNOMCTA", "BDDESCVER"}),
              (std::vector<std::string>{"1|1|7|40|2|Construtora Alfa|" + d7, "1|2|7|70|||" + d7, "2|0|8|30|||" + d8}));
    // Back on the first row, share 1 of employee 1, whose entry date must be January's and not
    // that of June 2024.
    p->First();
    EXPECT_EQ(p->FN("BDDATAENTRADA").AsDateTime(), TDateTime::EncodeDate(2025, 1, 6));
    // The employees picked in the edits; no company picked takes every company.
    TEdit_Codigo_Search_JOV empresas;
    TEdit_ColCon colaboradores;
    colaboradores.SetSelecao({2});
    p->setEditEmpresa(&empresas);
    p->setEditColaborador(&colaboradores);
    p->getConsultaVerbasReferencia(202501);
    EXPECT_EQ(LinhasDe(*p, {"BDCODCOL", "BDCODVER"}), std::vector<std::string>{"2|8"});
    // The manager holds the edit's address, so a company picked after setEditEmpresa already
    // counts in the next query. The prepared items all belong to company 1, so picking 2 leaves
    // none.
    empresas.SetSelecao({2});
    p->getConsultaVerbasReferencia(202501);
    EXPECT_TRUE(p->IsEmpty());
    // After this the picks no longer restrict the query, and the three January rows return.
    EXPECT_TRUE(p->Inicializa());
    p->getConsultaVerbasReferencia(202501);
    EXPECT_EQ(p->RecordCount(), 3);
}

TEST_F(SelectsTest, AveragesPaidWithThePlanItems) {
    std::unique_ptr<TQRHF_EMP_TMEDIASPAGASMGR> m(TQRHF_EMP_TMEDIASPAGASMGR::CreateMgr(nullptr, true));
    m->PrepareGravacao();
    // Recording the same plan item twice keeps one row.
    for (int item : {1, 5, 1})
        m->RegistraPaga(1, 2, 1, item);
    // Running the script stores the registered items. ASSERT ends the test on an error, as the
    // select after it would have nothing to show.
    ASSERT_EQ(TDAOFactory::Executa_Script(*m->CommitMediasPagasScript()), "");
    // Months and range were not given to RegistraPaga; the select brings them from the plan's
    // items.
    m->select_HomologNet(1, 2);
    EXPECT_EQ(LinhasDe(*m, {"BDCODPMS", "BDCODIMS", "BDMESESIMS", "BDRANGEIMS"}),
              (std::vector<std::string>{"1|1|12|0", "1|5|12|6"}));
}

TEST_F(SelectsTest, IncomeTaxDetailWriteSet) {
    std::unique_ptr<TQRHF_CALC_IR_DETALHAMENTOMGR> ir(TQRHF_CALC_IR_DETALHAMENTOMGR::CreateMgr(nullptr, true));
    ir->PrepareGravacao();
    ir->Append();
    ir->SetCODEMP(1);
    ir->SetCODCOL(2);
    ir->SetTIPOCALC(6);
    ir->SetREFINICIAL(202501);
    ir->SetREFFIM(202501);
    ir->SetCODACD(0);
    ir->SetREFERENCIA(202501);
    ir->SetORDEM(0);
    ir->SetTIPOCALCIR(1);
    ir->SetBDREFINIPEREFEITO(202401);
    ir->SetBASEBRUTA(Currency::FromUnits(5000));
    // Raw units are ten-thousandths, so 3217500 is 321.75.
    ir->SetVALORIRRF(Currency::FromRaw(3217500));
    ir->Post();
    ir->CommitIRDetalhamento();
    // Queried directly from the table, so the check does not see values merely held by the
    // manager. Column 1 is BDVALORIRRF, the second one selected.
    EXPECT_EQ(db.Con()
                  .Query("select BDBASEBRUTA, BDVALORIRRF, BDREFINIPEREFEITO from QRHF_CALC_IR_DETALHAMENTO")
                  .rows.at(0)
                  .at(1)
                  .AsCurrency(),
              Currency::FromRaw(3217500));
}

} // namespace
} // namespace folha::test
