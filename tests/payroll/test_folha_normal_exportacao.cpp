// The payslip export over a real database: the demo's stored January with the employees' names, banks
// and items, every payroll kind and the self-employed services of a month, the switches that leave
// parts out, and the condition texts it refuses.
#include "JaneiroDemoTeste.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

using T = TTipoCheckListBoxCalc;

//! The export's arguments, with the defaults of a plain export of the company's employees.
struct TPedido {
    // The three texts are SQL conditions for company, employees and workers; an empty one sets no
    // condition. NCol and NAut switch the employees and the self-employed services on. Ref and
    // RefPag are months written as year * 100 + month, so 202601 is January 2026. A zero in CodTCA
    // or CodFuc means no restriction: with CodTCA 0 the one-off payrolls of kinds 3 and 4 both
    // come out. Tests change just the fields they are about.
    std::string Emp = "BDCODEMP = 1", Col, Aut;
    bool NCol = true, NAut = false;
    int Ref = 202601, RefPag = 202601;
    TTiposCheckListBoxCalc Filtro{T::clbFolhaNormal};
    int CodTCA = 0, CodFuc = 0;
    TSituacaoFuncionario SitCol = TSituacaoFuncionario::tcTodosFuncionarios;
    bool ConfigVerbasFinan = false, DeParaColTer = false;
    int TipoExpSis = 0;
    bool ListarDataPgto = false;
};

// Tests store their rows with Exec, fill a TPedido and read the result through Exporta, Linhas or
// Tipos. Every one of these three runs a new export, so a change to the request or the database
// shows up only after the next call.
class ExportacaoHoleriteTest : public DemoDatabaseTest {
protected:
    // The returned reference is the open result, positioned and read by the caller. It dies at the
    // next Exporta, Linhas or Tipos call, because each of them replaces the manager; finish
    // reading it before exporting again.
    TFolhaNormalMGR &Exporta(const TPedido &p) {
        // The new manager is created before reset destroys the previous one, so for a moment both
        // exist under the same owner.
        mgr.reset(TFolhaNormalMGR::CreateMgr(&owner));
        // The arguments are positional and several neighbours share a type, so a swap would still
        // compile. The literal false and the three zeros are held constant for all tests here. An
        // exception from this call passes straight to the test, which the refusal test relies on.
        mgr->Select_ExportacaoHolerite(p.Emp, p.Col, p.Aut, p.NCol, p.NAut, p.Ref, p.RefPag, p.Filtro, p.CodTCA, false,
                                       p.SitCol, 0, 0, 0, p.CodFuc, p.ConfigVerbasFinan, p.DeParaColTer, p.TipoExpSis,
                                       p.ListarDataPgto);
        return *mgr;
    }
    // Each row becomes one text with the columns joined by "|", an empty column leaving nothing
    // between the bars and dates written as dd/mm/yyyy. The rows keep the export's order, so
    // comparing the vectors checks the sorting too.
    std::vector<std::string> Linhas(const TPedido &p, const std::vector<std::string> &colunas) {
        return LinhasDe(Exporta(p), colunas);
    }
    //! Worker 1 of the demo paid for a service of 02/2026 (IR month 03/2026) into his own account, his
    //! occupation described by a synonym.
    void ServicoAutonomo() {
        // The amounts differ (bases 1000 and 500, item 5000) so that a mixed-up column is noticed.
        // The months differ as well: the service is paid on 15/02/2026 but its IR month is 202603,
        // and the export must give 202603 as BDREFPGTO. The occupation and its synonym are stored
        // before the update that points worker 1 to them; that update relies on the demo already
        // holding the worker.
        for (const char *sql :
             {"insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, "
              "BDREFIRSERV, BDREFINSSSERV, BDBASEINSS, BDBASEIR, BDFAIXAIR) values (1, 1, 10, '2026-02-10', "
              "'2026-02-15', 202603, 202602, 1000, 500, 7.5)",
              "insert into QRHF_BASE_ITEMS_CALCTERC (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, "
              "BDVALOR) values (1, 1, 10, 1, 1, 5000)",
              "insert into QRH_BASE_TTERC_BANCO (BDCODTER, BDCODBAN, BDCODAG, BDCTADEPCOL, BDDIGCTADEPCOL) values "
              "(1, 3, 1, '778899', '4')",
              "insert into QRH_BASE_TCBO (BDCODCBO, BDDESCCBO) values (782510, 'Motorista de caminhão')",
              "insert into QRH_BASE_CBO_TSIN (BDCODCBO, BDCODCBOTSIN, BDDESCCBOTSIN) values (782510, 2, "
              "'Caminhoneiro autônomo')",
              "update TTERCEIRO_RH set BDCODCBO = 782510, BDCODCBOTSIN = 2 where BDCODTER = 1",
              "update TTERCEIRO set BDDATACADTER = '2024-05-06' where BDCODTER = 1"})
            Exec(sql);
    }
    //! One stored row of every payroll kind for employee 2 in 02/2026: item 1 worth 100 in the normal
    //! payroll per convocation, 110 per taker, 120 per taker and convocation, 130 to 160 in the four
    //! complementary forms (paid in 03/2026), 170 vacation, 180 salary advance, 190 advance of the
    //! 13th salary, 200 13th salary, 210 its complement, 220 and 230 in one-off payrolls of kinds 3 and 4.
    void TodasAsFolhas() {
        // Every amount is used once, so BDVALVFN alone tells which table a row came from. Each
        // payroll header goes in before its item and both repeat the same key columns; changing a
        // key in one means changing it in the other, or the item loses its payroll. Some months
        // differ on purpose: the vacation of 202602 is paid in January, and the complement of
        // 202602 refers to the 13th salary of 202512.
        for (const char *sql :
             {"insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, "
              "BDDATAFIMSERVTI, BDDESCCONTRATOTI) values (1, 2, 7, '2026-02-02', '2026-02-06', 'Inventário')",
              "insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDDATAPGTOFN) values "
              "(1, 2, 202602, 7, '2026-03-05')",
              "insert into QRHF_EMP_TVERBAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDVALVFN) values "
              "(1, 2, 202602, 7, 1, 100)",
              "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDDATAPGTOFT) values "
              "(1, 2, 202602, 1, '2026-03-05')",
              "insert into QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDVALVFT) "
              "values (1, 2, 202602, 1, 1, 110)",
              "insert into QRHF_EMP_TFOLHATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
              "BDDATAPGTOFT) values (1, 2, 202602, 7, 1, '2026-03-05')",
              "insert into QRHF_EMP_TVERBATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, BDCODVER, "
              "BDVALVFT) values (1, 2, 202602, 7, 1, 1, 120)",
              "insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFCOMP, BDDATAPAGFC) values "
              "(1, 2, 202602, 20260310, 202603, '2026-03-10')",
              "insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) values "
              "(1, 2, 202602, 20260310, 1, 130)",
              "insert into QRHF_EMP_TFOLHACOMPINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC, BDREFCOMP, "
              "BDDATAPAGFC) values (1, 2, 202602, 7, 20260310, 202603, '2026-03-10')",
              "insert into QRHF_EMP_TVERBAFCINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDREFFC, BDCODVER, "
              "BDVALVFC) values (1, 2, 202602, 7, 20260310, 1, 140)",
              "insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFCOMP, "
              "BDDATAPAGFC) values (1, 2, 202602, 20260310, 1, 202603, '2026-03-10')",
              "insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
              "BDVALVFC) values (1, 2, 202602, 20260310, 1, 1, 150)",
              "insert into QRHF_EMP_TFOLTOMCOMPINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDREFFC, BDCODCONTTI, "
              "BDREFCOMP, BDDATAPAGFC) values (1, 2, 202602, 1, 20260310, 7, 202603, '2026-03-10')",
              "insert into QRHF_EMP_TVERBAFCTOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDREFFC, "
              "BDCODCONTTI, BDCODVER, BDVALVFC) values (1, 2, 202602, 1, 20260310, 7, 1, 160)",
              "insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFINIFE, BDDATAPAGFE, "
              "BDORDEM) values (1, 2, '2025-01-01', 1, 202602, '2026-01-29', 1)",
              "insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDVALVFE) "
              "values (1, 2, '2025-01-01', 1, 1, 170)",
              "insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDORDEM) values (1, 2, "
              "'2026-02-20', 202602, 1)",
              "insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) values "
              "(1, 2, '2026-02-20', 1, 202602, 180)",
              "insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDDATAPGTOA13, BDORDEM) values (1, 2, "
              "202602, '2026-02-27', 1)",
              "insert into QRHF_EMP_TVERBAA13 (BDCODEMP, BDCODCOL, BDREFA13, BDCODVER, BDVALVA13) values (1, 2, "
              "202602, 1, 190)",
              "insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDDATAPGTO13, BDORDEM) values (1, 2, "
              "202602, '2026-02-27', 1)",
              "insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDVALV13) values (1, 2, 202602, "
              "1, 200)",
              "insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDREF13, BDDATAPGTOC13, BDORDEM) values "
              "(1, 2, 202602, 202512, '2026-02-27', 1)",
              "insert into QRHF_EMP_TVERBAC13 (BDCODEMP, BDCODCOL, BDREFC13, BDREF13, BDCODVER, BDVALVC13) values "
              "(1, 2, 202602, 202512, 1, 210)",
              "insert into QRHF_EMP_TFOLHAAVULSA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDREF, BDORDEM) values "
              "(1, 2, 3, '2026-02-25', 202602, 1)",
              "insert into QRHF_EMP_TVERBAFA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDCODVER, BDVALVFA) values "
              "(1, 2, 3, '2026-02-25', 1, 220)",
              "insert into QRHF_EMP_TFOLHAAVULSA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDREF, BDORDEM) values "
              "(1, 2, 4, '2026-02-26', 202602, 1)",
              "insert into QRHF_EMP_TVERBAFA (BDCODEMP, BDCODCOL, BDCODTCA, BDDATAFA, BDCODVER, BDVALVFA) values "
              "(1, 2, 4, '2026-02-26', 1, 230)"})
            Exec(sql);
    }
    //! The kinds (BDTIPOFN) of the rows, once each.
    std::set<std::string> Tipos(const TPedido &p) {
        // Order, repetitions and amounts are lost in the set, so this suits tests that ask only
        // which kinds came out.
        const auto linhas = Linhas(p, {"BDTIPOFN"});
        return {linhas.begin(), linhas.end()};
    }

    // Declared before mgr because members are destroyed in reverse order: the manager has to go
    // before the owner it was created with.
    TComponent owner;
    std::unique_ptr<TFolhaNormalMGR> mgr;
};

// The calculated payroll serves as its own reference: the export is compared with the items read
// directly from the table, so the test needs no list of January's amounts.
TEST_F(ExportacaoHoleriteTest, StoredJanuaryGivesEveryItemWithTheEmployeeBankAndItemRegister) {
    TInconsistencias_JOV lista;
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1, 3)");
    // The order by has to match the order in which the export delivers its rows, since the two
    // lists are compared position by position.
    const auto guardados = LinhasDe("select BDCODCOL, BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDREFFN = "
                                    "202601 order by BDCODCOL, BDCODVER");
    // Without this check two empty lists would be equal, and a January that stored nothing would
    // pass.
    ASSERT_FALSE(guardados.empty());
    TPedido p;
    EXPECT_EQ(Linhas(p, {"BDCODCOL", "BDCODVER", "BDVALVFN"}), guardados);

    // Employee 1 is paid into an account of Itaú; employee 3, paid by cheque, has none.
    const auto colunas = std::vector<std::string>{
        "BDTIPOFN",       "BDNOMCOL",   "BDCODFEBRABAN", "BDNOMBAN",   "BDCODAGBAN", "BDCODAGBANDV", "BDCTADEPCOL",
        "BDDIGCTADEPCOL", "BDCOLATUAL", "BDTIPODEPARA",  "BDDESCTFUC", "bdnomemp",   "BDCODIGOBS"};
    // This reference is valid only until the colaboradores lambda below runs its first export.
    auto &m = Exporta(p);
    // SearchKey moves the cursor to the row that the following reads use. It is an ASSERT because
    // on failure those reads would describe some other row.
    ASSERT_TRUE(m.SearchKey("BDCODCOL;BDCODVER", {Variant(1), Variant(1)}));
    // Company and job function names are taken from the demo database, so renaming them there does
    // not break the test. The at(0) throws when the query finds nothing, which fails the test
    // instead of comparing with an empty name.
    const auto empresa = LinhasDe("select BDNOMEMP from TEMPRESAS where BDCODEMP = 1").at(0);
    const auto funcao = LinhasDe("select F.BDDESCTFUC from QRH_EMP_TCOLCON C join QRH_FUNCOES_TFUC F on "
                                 "F.BDCODPLAFUC = C.BDCODPLAFUC and F.BDCODTFUC = C.BDCODTFUC where C.BDCODEMP = 1 "
                                 "and C.BDCODCOL = 1")
                            .at(0);
    // Read in the order of colunas: kind 0, the name, bank 341, branch 321 with digit 0, account
    // 10007 with digit 1, then 1 for BDCOLATUAL and 1 for BDTIPODEPARA, the two names read above
    // and BDCODIGOBS 1.
    EXPECT_EQ(LinhaDe(m, colunas),
              "0|Ana Paula Ferreira|341|ITAU UNIBANCO S.A.|321|0|10007|1|1|1|" + funcao + "|" + empresa + "|1");
    EXPECT_EQ(m.FN("BDDATAADMCAD").AsDateTime(), TDateTime::EncodeDate(2012, 4, 2));
    EXPECT_EQ(m.FN("BDDESCVER").AsString(), LinhasDe("select BDDESCVER from QRH_BASE_TVERBAS where BDCODVER = 1")[0]);
    // Any item row of employee 3 will do, as the register columns are the same on all of them. The
    // point is that a missing account empties the bank columns but does not drop the employee.
    ASSERT_TRUE(m.SearchKey("BDCODCOL", {Variant(3)}));
    EXPECT_EQ(LinhaDe(m, {"BDNOMCOL", "BDCODFEBRABAN", "BDCTADEPCOL"}), "Marcos Vinícius Lima||");

    // The employee-situation filter of the month: employee 3 dismissed on 20 January, then in December.
    Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (901, 'Demissão', 0)");
    // The date lies inside the exported month, which is what makes him both dismissed in the month
    // and still active in it.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
         "(1, 3, '2026-01-20', 202601, 901)");
    // Captures p by reference, so each call leaves its SitCol behind in the request. The set
    // reduces an employee's many item rows to one code.
    auto colaboradores = [&](TSituacaoFuncionario s) {
        p.SitCol = s;
        const auto linhas = Linhas(p, {"BDCODCOL"});
        return std::set<std::string>(linhas.begin(), linhas.end());
    };
    EXPECT_EQ(colaboradores(TSituacaoFuncionario::tcTodosFuncionarios), (std::set<std::string>{"1", "3"}));
    EXPECT_EQ(colaboradores(TSituacaoFuncionario::tcSomenteDemMes), std::set<std::string>{"3"});
    // A dismissal on 20 January still counts as active for January, so employee 3 belongs to both
    // filters.
    EXPECT_EQ(colaboradores(TSituacaoFuncionario::tcSomenteAtivos), (std::set<std::string>{"1", "3"}));
    // With the dismissal moved to December he is neither dismissed in January nor active in it, so
    // both filters leave him out although his January items are still stored.
    Exec("update QRH_EMP_TRESCISAO set BDDATARESCISAO = '2025-12-15', BDREFRESCISAO = 202512 where BDCODCOL = 3");
    EXPECT_EQ(colaboradores(TSituacaoFuncionario::tcSomenteDemMes), std::set<std::string>{});
    EXPECT_EQ(colaboradores(TSituacaoFuncionario::tcSomenteAtivos), std::set<std::string>{"1"});
}

// Ref and RefPag are different months here, so that the month a payroll belongs to and the month
// it is paid in cannot be confused.
TEST_F(ExportacaoHoleriteTest, EveryPayrollKindAndTheSelfEmployedServicesOfTheMonth) {
    TodasAsFolhas();
    ServicoAutonomo();
    TPedido p;
    p.Ref = 202602;
    p.RefPag = 202603;
    p.NAut = true;
    p.ListarDataPgto = true;
    p.Filtro = {T::clbFolhaNormal, T::clbFolhaComplementar, T::clbServicos,      T::clbFerias, T::clbAdSalario,
                T::clbAd13Salario, T::clb13Salario,         T::clbComp13Salario, T::clbPLR};
    const std::vector<std::string> colunas = {"BDTIPOFN",  "BDCODCOL",   "BDCODTER",  "BDREFFN",
                                              "BDREFPGTO", "BDVALVFN",   "BDORDEM",   "BDCODCONTTI",
                                              "BDCODTCA",  "BDDATAPGTO", "BDDATAFOL", "BDTIPODEPARA"};
    const auto linhas = Linhas(p, colunas);
    // BDTIPOFN runs from 0 to 7 for the payrolls and is 99 for services, and BDTIPODEPARA numbers
    // the same kinds differently: kind 3 is 2 there, kind 99 is 8. In the row worth 210, BDREFFN
    // is 202512, the 13th salary being complemented, while BDREFPGTO is 202602. BDORDEM is empty
    // where the header has no order, and BDDATAFOL is filled only for one-off payrolls and
    // services.
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "0|2||202602|202602|100||7||05/03/2026||1",
                          "0|2||202602|202602|110|1|||05/03/2026||1",
                          "0|2||202602|202602|120|1|7||05/03/2026||1",
                          "1|2||202602|202603|130||||10/03/2026||9",
                          "1|2||202602|202603|140||7||10/03/2026||9",
                          "1|2||202602|202603|150|1|||10/03/2026||9",
                          "1|2||202602|202603|160|1|7||10/03/2026||9",
                          "2|2||202602|202601|170|1|||29/01/2026||6",
                          "3|2||202602|202602|180|1|||20/02/2026||2",
                          "4|2||202602|202602|190|1|||27/02/2026||3",
                          "5|2||202602|202602|200|1|||27/02/2026||4",
                          "6|2||202512|202602|210|1|||27/02/2026||5",
                          "7|2||202602|202602|220|1||3|25/02/2026|25/02/2026|7",
                          "7|2||202602|202602|230|1||4|26/02/2026|26/02/2026|7",
                          "99||1|202602|202603|5000||||15/02/2026|10/02/2026|8",
                      }));

    // The convocation's columns, and the worker's register, account and occupation.
    auto &m = Exporta(p);
    // Two rows match, worth 100 and 120. Either will do, since both belong to convocation 7 and
    // carry its description and dates.
    ASSERT_TRUE(m.SearchKey("BDTIPOFN;BDCODCONTTI", {Variant(0), Variant(7)}));
    EXPECT_EQ(LinhaDe(m, {"BDDESCCONTRATOTI", "BDDATAINISERVTI", "BDDATAFIMSERVTI"}),
              "Inventário|02/02/2026|06/02/2026");
    ASSERT_TRUE(m.SearchKey("BDTIPOFN", {Variant(99)}));
    // The synonym "Caminhoneiro autônomo" is expected, not the occupation's main name.
    // BDDATAADMCAD, the hiring date for employees, holds the worker's registration date here, and
    // 1000, 500 and 7.5 come from the service's own bases and rate.
    EXPECT_EQ(LinhaDe(m, {"BDNOMCOL", "BDCOLATUAL", "BDCODFEBRABAN", "BDCODAGBAN", "BDCODAGBANDV", "BDCTADEPCOL",
                          "BDDIGCTADEPCOL", "BDDESCTFUC", "BDFORMAPAGTOCOL", "BDCGCTER", "BDDATAADMCAD", "BDBINSSFN",
                          "BDBIRRFFN", "BDALIQIRRFFN", "BDCODSERV"}),
              "Osvaldo Pereira Lima|1|104|4021|9|778899|4|Caminhoneiro autônomo|0|321.654.987-00|06/05/2024|"
              "1000|500|7.5|10");

    // One kind of one-off payroll only.
    p.Filtro = {T::clbPLR};
    // Both one-off payrolls fall under clbPLR; CodTCA 4 keeps the one worth 230 and drops the one
    // of kind 3 worth 220.
    p.CodTCA = 4;
    EXPECT_EQ(Linhas(p, {"BDTIPOFN", "BDVALVFN"}), std::vector<std::string>{"7|230"});
}

// A part comes out only if its switch is on and its kind is ticked, and the services also need
// CodFuc to be zero. Employee 2's advance stands for the employees (kind 3) and worker 1's service
// for the self-employed (kind 99).
TEST_F(ExportacaoHoleriteTest, SwitchesThatLeaveTheEmployeesOrTheServicesOut) {
    TodasAsFolhas();
    ServicoAutonomo();
    const struct {
        const char *caso;
        bool nCol, nAut;
        TTiposCheckListBoxCalc filtro;
        int codFuc;
        std::set<std::string> tipos;
    } casos[] = {
        {"both", true, true, {T::clbAdSalario, T::clbServicos}, 0, {"3", "99"}},
        {"services only", false, true, {T::clbAdSalario, T::clbServicos}, 0, {"99"}},
        {"services not ticked", true, true, {T::clbAdSalario}, 0, {"3"}},
        {"a job function leaves the services out", true, true, {T::clbAdSalario, T::clbServicos}, 1, {"3"}},
        {"job function and no employees", false, true, {T::clbAdSalario, T::clbServicos}, 1, {}},
        {"neither", false, false, {T::clbAdSalario, T::clbServicos}, 0, {}},
    };
    // The data is stored once before the loop, while each case gets a new request so that no
    // switch carries over to the next. The trace names the failing case.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        TPedido p;
        p.Ref = 202602;
        p.RefPag = 202603;
        p.NCol = c.nCol;
        p.NAut = c.nAut;
        p.Filtro = c.filtro;
        p.CodFuc = c.codFuc;
        EXPECT_EQ(Tipos(p), c.tipos);
    }
}

// Callers can read columns by name without first asking whether anything was selected. NAut is
// already false by default, so turning NCol off leaves neither part.
TEST_F(ExportacaoHoleriteTest, NothingSelectedGivesNoRowsInTheFullColumnShape) {
    TPedido p;
    p.NCol = false;
    p.ConfigVerbasFinan = true;
    p.DeParaColTer = true;
    // The financial code and target system switches are on so that the columns they add are
    // checked in the empty result too.
    auto &m = Exporta(p);
    EXPECT_TRUE(m.IsEmpty());
    // The contract's own columns, the placeholders of the parts and every column of the outer statement.
    for (const char *c : {"BDMATRICULA", "BDCODVER", "BDCODTER", "BDCODSERV", "BDNOMCOL", "BDCODFEBRABAN",
                          "BDCTADEPCOL", "BDCOLATUAL", "BDDESCTFUC", "bdnomemp", "BDCODVER_DEPARA", "BDCODTIPOFOLDEST"})
        EXPECT_GE(m.FindField(c), 0) << c;
}

// Without a company condition the employee and worker texts are ignored, not applied to all
// companies.
TEST_F(ExportacaoHoleriteTest, TheEmployeeAndWorkerConditionsApplyOnlyWithACompanyCondition) {
    TodasAsFolhas();
    ServicoAutonomo();
    // A second employee with an advance is needed: with employee 2 alone, an ignored BDCODCOL
    // condition could not be told from one that was applied.
    Exec("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD) values (1, 4, '2026-02-20', 202602)");
    Exec("insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) values (1, 4, "
         "'2026-02-20', 1, 202602, 90)");
    // In the first case the texts ask for employee 4 and worker 2, yet employees 2 and 4 and
    // worker 1 all come out. Adding the company makes them count: only employee 4 remains, as
    // worker 2 has no service. Company 2 has no payrolls, so its list is empty.
    const struct {
        const char *emp, *col, *aut;
        std::vector<std::string> linhas;
    } casos[] = {
        {"", "BDCODCOL = 4", "BDCODTER = 2", {"3|2|", "3|4|", "99||1"}},
        {"BDCODEMP = 1", "BDCODCOL = 4", "BDCODTER = 2", {"3|4|"}},
        {"BDCODEMP = 1", "", "BDCODTER = 1", {"3|2|", "3|4|", "99||1"}},
        {"BDCODEMP = 2", "", "", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.emp) + " / " + c.col + " / " + c.aut);
        TPedido p;
        p.Emp = c.emp;
        p.Col = c.col;
        p.Aut = c.aut;
        p.Ref = 202602;
        p.RefPag = 202603;
        p.NAut = true;
        p.Filtro = {T::clbAdSalario, T::clbServicos};
        EXPECT_EQ(Linhas(p, {"BDTIPOFN", "BDCODCOL", "BDCODTER"}), c.linhas);
    }
}

// The allocation may have been prepared in an earlier month than the payroll's; it stays in force
// until a later one, but one prepared after the month does not count.
TEST_F(ExportacaoHoleriteTest, TheCostCentrePreparedForTheMonthByTakerNameElseAccountName) {
    TodasAsFolhas();
    // For 202602 the allocation of 202512 applies and the one of 202604 does not, so "Obra Futura"
    // must never appear. The taker name of two blanks counts as missing, which brings in the
    // account name "Obra Beta".
    for (const char *sql :
         {"insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODCENTRO, BDCODTPCC) values "
          "(1, 2, 202512, 1, 1, 20)",
          // Prepared after the month: not the month's.
          "insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODCENTRO, BDCODTPCC) values "
          "(1, 2, 202604, 1, 1, 30)",
          "insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (1, 20, 'Obra Beta')",
          "insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDNOMCTA) values (1, 30, 'Obra Futura')",
          "insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDNOMETOM) values (1, 20, '  ')"})
        Exec(sql);
    TPedido p;
    p.Ref = 202602;
    p.Filtro = {T::clbFolhaNormal, T::clbAdSalario};
    // The convocation's row has no allocation order of its own: the first one prepared is taken.
    const std::vector<std::string> colunas = {"BDTIPOFN", "BDORDEM", "BDNOMETOM", "BDCODTPCC"};
    // Four rows are expected: the three normal payrolls worth 100, 110 and 120, then the advance.
    // The first has no BDORDEM of its own and still gets account 20.
    EXPECT_EQ(Linhas(p, colunas), (std::vector<std::string>{"0||Obra Beta|20", "0|1|Obra Beta|20", "0|1|Obra Beta|20",
                                                            "3|1|Obra Beta|20"}));
    // Once the taker has a real name, it takes precedence over the account's, while the account
    // code stays 20.
    Exec("update QRH_BASE_TCUSTOM set BDNOMETOM = 'Tomador Alfa' where BDCODTPCC = 20");
    p.Filtro = {T::clbAdSalario};
    EXPECT_EQ(Linhas(p, colunas), std::vector<std::string>{"3|1|Tomador Alfa|20"});
}

// Codes for the target system are looked up by TipoExpSis, so the mapping of one system must not
// leak into the export for another.
TEST_F(ExportacaoHoleriteTest, TheFinancialCodeAndTheCodesOfTheTargetSystem) {
    TodasAsFolhas();
    ServicoAutonomo();
    // Employee 2 is mapped for systems 2 and 3; the "other system" row would show up, as a wrong
    // code or a doubled row, if the system were not part of the lookup. The payroll kinds are
    // mapped through BDTIPODEPARA, 2 for the advance and 8 for the services, not through BDTIPOFN.
    for (const char *sql :
         {"insert into QRH_EMP_CONF_VCON_VERBAS (BDCODEMP, BDCODVER, BDCODSER) values (1, 1, 5001)",
          "insert into QSUC_PREPARACAO_TCOLSIS (BDCODSISEXP, BDCODEMP, BDCODCOL, BDCOLABORADORDEST) values "
          "(2, 1, 2, 'C-002')",
          "insert into QSUC_PREPARACAO_TCOLSIS (BDCODSISEXP, BDCODEMP, BDCODCOL, BDCOLABORADORDEST) values "
          "(3, 1, 2, 'other system')",
          "insert into QSUC_PREPARACAO_TTERSIS (BDCODSISEXP, BDCODTER, BDTERCEIRODEST, BDNOMETER) values "
          "(2, 1, 'T-001', 'Osvaldo P. Lima')",
          "insert into QSUC_PREPARACAO_TVERBA (BDCODSISEXP, BDCODVER, BDCODVERDEST) values (2, 1, 'V-1')",
          "insert into QSUC_PREPARACAO_TTIPOFOL (BDCODSISEXP, BDTIPODEPARA, BDCODTIPOFOLDEST) values (2, 2, 'ADS')",
          "insert into QSUC_PREPARACAO_TTIPOFOL (BDCODSISEXP, BDTIPODEPARA, BDCODTIPOFOLDEST) values (2, 8, 'AUT')"})
        Exec(sql);
    TPedido p;
    p.Ref = 202602;
    p.RefPag = 202603;
    p.NAut = true;
    p.Filtro = {T::clbAdSalario, T::clbServicos};
    // With the switches off the columns do not exist at all, which is different from being empty;
    // FindField answers with a negative index.
    EXPECT_LT(Exporta(p).FindField("BDCODVER_DEPARA"), 0);
    EXPECT_LT(Exporta(p).FindField("BDCOLABORADORDEST"), 0);
    p.ConfigVerbasFinan = true;
    p.DeParaColTer = true;
    p.TipoExpSis = 2;
    // The advance finds BDTIPODEPARA 2 and gives ADS, the service finds 8 and gives AUT. Item 1 is
    // shared, so both rows carry 5001 and V-1, while each fills only its own person's code and
    // leaves the other's empty.
    EXPECT_EQ(Linhas(p, {"BDTIPOFN", "BDCODVER_DEPARA", "BDCOLABORADORDEST", "BDTERCEIRODEST", "BDNOMETER",
                         "BDCODVERDEST", "BDCODTIPOFOLDEST"}),
              (std::vector<std::string>{"3|5001|C-002|||V-1|ADS", "99|5001||T-001|Osvaldo P. Lima|V-1|AUT"}));
}

TEST_F(ExportacaoHoleriteTest, ThePaymentDateIsListedOnlyWhenAsked) {
    TodasAsFolhas();
    TPedido p;
    p.Ref = 202602;
    p.Filtro = {T::clbAdSalario};
    // Code reading BDDATAPGTO has to set ListarDataPgto first, because otherwise the column is
    // missing from the result.
    EXPECT_LT(Exporta(p).FindField("BDDATAPGTO"), 0);
    p.ListarDataPgto = true;
    EXPECT_EQ(Linhas(p, {"BDDATAPGTO"}), std::vector<std::string>{"20/02/2026"});
}

// Only plain comparisons of the expected code column are accepted as conditions; added logic, a
// second statement, a union, a subquery or another column ends in EDadosInvalidos.
TEST_F(ExportacaoHoleriteTest, ConditionTextsOtherThanCodeConditionsAreRefused) {
    // Each case spoils a single text, so the refusal can be traced to it. The fourth shows that
    // the texts are checked before the company rule decides whether they are used.
    const struct {
        const char *emp, *col, *aut;
    } casos[] = {
        {"BDCODEMP = 1 or 1 = 1", "", ""},
        {"BDCODEMP = 1; delete from TEMPRESAS", "", ""},
        {"BDCODEMP = 1", "BDCODCOL = 1) union select * from TEMPRESAS --", ""},
        // Refused even where the rule would leave it out (no company condition).
        {"", "BDNOMCOL = 'x'", ""},
        {"BDCODEMP = 1", "", "BDCODTER in (select BDCODTER from TTERCEIRO)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.emp) + " / " + c.col + " / " + c.aut);
        TPedido p;
        p.Emp = c.emp;
        p.Col = c.col;
        p.Aut = c.aut;
        // The services are switched on so that the worker text belongs to a part that was asked
        // for.
        p.NAut = true;
        // The manager was already created when the exception leaves Exporta, so mgr keeps it until
        // the next case replaces it.
        EXPECT_THROW(Exporta(p), EDadosInvalidos);
    }
}

} // namespace
} // namespace folha::test
