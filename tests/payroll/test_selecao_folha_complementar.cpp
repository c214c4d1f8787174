// The complementary payroll's employee selection on the demo company: which contracts of the
// complemented month it takes under each filter, and what it reads of each (experience terms extended
// by leaves, salary, work schedule); and a stored complementary payroll only for the selected.
#include "engine/uCalculo.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace folha::test {
namespace {

// Runs the complementary payroll's selection against rows changed for each case. Seleciona applies
// the settings and opens the selection; Colaboradores then reads the whole of it as a set, while
// Posiciona stops on one employee so that its fields can be read. The last test goes further and
// carries out the calculation, checking what is stored.
class SelecaoFolhaComplementarTest : public DemoDatabaseTest {
protected:
    //! The complementary payroll of prRef with its selection made (prAjusta sets the filter and the
    //! object's own settings first); the object is owned by the fixture's owner.
    TCalculo_FolhaComplementar &
    Seleciona(int prRef, const std::string &prCondColaborador = "",
              const std::function<void(TParCalculo &, TCalculo_FolhaComplementar &)> &prAjusta = {},
              const std::string &prCondEmpresa = "BDCODEMP = 1") {
        // The owner keeps the object, so the reference returned stays valid through the test, even
        // after later calls have made other selections.
        auto *c = TCalculo::Create<TCalculo_FolhaComplementar>(&owner);
        c->SetRefFolhaNormal(prRef);
        TParCalculo filtro;
        // An empty function means no adjustment, and calling one would throw, hence the check. The
        // adjustment has to run before the selection below, which is made from the filter and the
        // object's settings.
        if (prAjusta)
            prAjusta(filtro, *c);
        // The period runs from the first to the last day of the month, so 202602 selects over
        // 01/02/2026 to 28/02/2026.
        c->Select_Sp_ColCon(prCondEmpresa, prCondColaborador, filtro, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
        return *c;
    }
    // Reads the selection from the first row to the end and leaves it there, so a caller that
    // wants an employee's fields has to position it again. The set is keyed by the employee code
    // alone: a row that came twice, or the same code in two companies, would make it smaller than
    // the count and fail the check inside.
    std::set<int> Colaboradores(TCalculo_FolhaComplementar &c) {
        std::set<int> cols;
        for (c.First(); !c.Eof(); c.Next())
            cols.insert(c.GetCODCOL());
        // The progress count counts the same rows.
        EXPECT_EQ(db.Con().Query(c.FSelectCount).rows.at(0).at(0).AsInteger(), int(cols.size()));
        return cols;
    }
    //! Positions the selection on the employee; false when it is not selected.
    static bool Posiciona(TCalculo_FolhaComplementar &c, int prCol) {
        // Returning from within the loop leaves the selection on the row found, which is what the
        // later FN reads depend on. After a false result it stands at the end.
        for (c.First(); !c.Eof(); c.Next())
            if (c.GetCODCOL() == prCol)
                return true;
        return false;
    }
    TComponent owner;
};

using Ajuste = std::function<void(TParCalculo &, TCalculo_FolhaComplementar &)>;

// All rows are inserted once, before the cases, and therefore apply to each of them. A row added
// for a new case must not change the outcome for an employee that another case already uses.
TEST_F(SelecaoFolhaComplementarTest, TakesTheEmployeesEachFilterAdmits) {
    // Employee 29 is on leave from 17/01/2026; 1 has vacation in 01/2026; 2 left by a transfer on
    // 10/01/2026; 3 enjoys its 13th salary of 2026; 4 and 5 have cost-centre entries of type 1, 5 a later
    // one of type 2; 6 arrived by transfer on 20/02/2026.
    Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE) values "
         "(1, 1, '2025-04-02', 1, 202601)");
    // The same kind serves both directions: it is the termination kind of employee 2, who leaves,
    // and the transfer kind of employee 6, who arrives.
    Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (90, 'Transferência', 1)");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values "
         "(1, 2, '2026-01-10', 202601, 90)");
    // The 13th salary is of 202611 and the case selects 202601, so the match has to be on the year
    // and not on the month.
    Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13) values (1, 3, 202611)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 4, 202501, 0, 1, 1, '2025-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 5, 202501, 0, 1, 1, '2025-01-01')");
    // Employee 5 now has type 1 from 202501 and type 2 from 202512. For 202601 the later entry
    // counts, so a filter on type 1 takes employee 4 and leaves 5 out.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 5, 202512, 0, 2, 1, '2025-12-01')");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDCODPTRAN, BDDATATRF) values (1, 2, 77, 1, 6, 90, '2026-02-20')");
    // The admission date is moved to the day of the transfer, so that in 01/2026 the employee has
    // not arrived yet and in 02/2026 is new.
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-02-20' where BDCODEMP = 1 and BDCODCOL = 6");

    // An empty function, which Seleciona skips: these cases run with the filter and the object as
    // they are created.
    const Ajuste nada;
    // The value is captured by copy because the function is stored in the table and called long
    // after this helper has returned.
    const auto rescisoes = [](uint8_t v) { return Ajuste([v](TParCalculo &f, auto &) { f.wFiltraRescisoes = v; }); };
    // This sets the field of the calculation object, which takes numbered choices. The filter has
    // a flag of its own for transfers, wFiltraTransferencias, tested by a separate case.
    const auto transf = [](uint8_t v) {
        return Ajuste([v](TParCalculo &, TCalculo_FolhaComplementar &c) { c.FFiltraTransferencias = v; });
    };
    const auto situacao = [](TSituacaoFuncionario s) {
        return Ajuste([s](TParCalculo &, TCalculo_FolhaComplementar &c) { c.FSituacaoSelecao = s; });
    };
    // One case checks one employee: col is expected in the selection of ref, or absent from it, as
    // selecionado says. The text in porque only explains a failure.
    struct Caso {
        int ref;
        std::string colaboradores;
        Ajuste ajuste;
        int col;
        bool selecionado;
        const char *porque;
    };
    // Most settings come in pairs, one employee admitted and one refused, or one employee under
    // two settings or months. Employee 26, for example, is out under the plain filter and in under
    // 99, so the difference can only come from the setting.
    const Caso casos[] = {
        {202601, "BDCODCOL in (1,27)", nada, 1, true, "on the employee list"},
        {202601, "BDCODCOL in (1,27)", nada, 2, false, "not on the employee list"},
        {202601, "", nada, 26, false, "terminated in 2018, before the month"},
        {202601, "", rescisoes(99), 26, true, "99 keeps every termination"},
        {202512, "", nada, 27, false, "admitted on 12/01/2026, after the month"},
        {202601, "", nada, 27, true, "admitted in the month"},
        {202601, "", nada, 28, true, "terminated on 20/01/2026, in the month"},
        {202601, "", rescisoes(3), 28, false, "3 leaves out those terminated by the month's end"},
        {201904, "", rescisoes(5), 24, true, "terminated in 03/2019, its notice projected into 04/2019"},
        {201904, "", nada, 24, false, "the plain filter does not look at the projection"},
        {202601, "", nada, 2, true, "transferred out within the month"},
        {202602, "", nada, 2, false, "transferred out before the month"},
        {202602, "", transf(99), 2, true, "99 keeps those transferred out"},
        {202601, "", transf(3), 2, false, "3 leaves out those transferred out by the month's end"},
        {202601, "", transf(2), 2, true, "2 keeps those transferred out within the month"},
        {202602, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltraTransferencias = true; }), 2, true,
         "the filter's flag keeps those transferred out"},
        {202601, "", nada, 6, false, "arrived by transfer after the month"},
        {202602, "", nada, 6, true, "arrived by transfer in the month"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltraFerias = true; }), 1, false, "vacation in the month"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltraFerias = true; }), 4, true, "no vacation"},
        {202602, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltraSituacoes = true; }), 29, false,
         "on leave on the first day"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltraSituacoes = true; }), 29, true,
         "the leave begins after the first day"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltra13Salario = true; }), 3, true,
         "a 13th salary in the year"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wFiltra13Salario = true; }), 4, false,
         "no 13th salary in the year"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wCentrodeCusto = "bdcodtpcc = 1"; }), 4, true,
         "its latest cost-centre entry has the type"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wCentrodeCusto = "bdcodtpcc = 1"; }), 5, false,
         "an earlier entry had the type, the latest has another"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wIntermitentes = true; }), 10, true,
         "an intermittent worker"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wIntermitentes = true; }), 1, false,
         "not an intermittent worker"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wSindicato = "BDCODSINTRAB = 3"; }), 27, true,
         "of the union"},
        {202601, "", Ajuste([](TParCalculo &f, auto &) { f.wSindicato = "BDCODSINTRAB = 3"; }), 1, false,
         "of another union"},
        {202601, "", Ajuste([](TParCalculo &, TCalculo_FolhaComplementar &c) { c.FSomenteEmpregados = true; }), 11,
         false, "a director is no employee"},
        {202601, "", nada, 11, true, "a director"},
        {202601, "", situacao(TSituacaoFuncionario::tcSomenteAdmMes), 27, true, "admitted in the month"},
        {202601, "", situacao(TSituacaoFuncionario::tcSomenteAdmMes), 1, false, "admitted before the month"},
        {202601, "", situacao(TSituacaoFuncionario::tcSomenteDemMes), 28, true, "dismissed in the month"},
        {201904, "", Ajuste([](TParCalculo &f, TCalculo_FolhaComplementar &c) {
             // Filter 5 alone takes employee 24 in 201904, as an earlier case shows. Both settings
             // are made together here to prove that the choice of active employees wins.
             f.wFiltraRescisoes = 5;
             c.FSituacaoSelecao = TSituacaoFuncionario::tcSomenteAtivos;
         }),
         24, false, "the active employees of the month leave the projection out whatever the filter"},
    };
    // Every case makes its own calculation object and filter, so no setting carries over to the
    // next one.
    for (const Caso &c : casos) {
        TCalculo_FolhaComplementar &sel = Seleciona(c.ref, c.colaboradores, c.ajuste);
        EXPECT_EQ(Colaboradores(sel).count(c.col) == 1, c.selecionado)
            << c.ref << " employee " << c.col << " [" << c.colaboradores << "]: " << c.porque;
    }
}

TEST_F(SelecaoFolhaComplementarTest, AnEmployeeListNeedsNoCompanyCondition) {
    // The daily-contract part of the statement takes either condition alone.
    EXPECT_EQ(Colaboradores(Seleciona(202601, "BDCODCOL in (1,2)", {}, "")), (std::set<int>{1, 2}));
    EXPECT_EQ(Colaboradores(Seleciona(202601, "", {}, "")).count(27), 1u);
}

// The ends are worked out by adding the leave days that fall within each term. The first goes from
// 10/02 to 15/02 with the 5 days; the second goes from 11/04 to 26/04 with 5 + 10, since a leave
// in the first term pushes the second one too.
TEST_F(SelecaoFolhaComplementarTest, ExtendsTheExperienceTermsByTheLeavesWithinThem) {
    // Employee 27, admitted on 12/01/2026: 30 days to 10/02/2026 extended by 60 to 11/04/2026; a leave of
    // 5 days (02/02 to 06/02) falls in both terms, one of 10 days (01/03 to 10/03) only in the second.
    Exec("insert into QRH_EMP_TCOL_ADM (BDCODEMP, BDCODCOL, BDDIASPRAZO1COL, BDDATAFIMPRAZO1COL, BDDIASPRAZO2COL, "
         "BDDATAFIMPRAZO2COL) values (1, 27, 30, '2026-02-10', 60, '2026-04-11')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values "
         "(1, 27, 2, '2026-02-02', '2026-02-06')");
    // This leave begins after the selected month, 02/2026, and still counts: the term bounds the
    // leaves, not the month.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values "
         "(1, 27, 2, '2026-03-01', '2026-03-10')");
    struct Caso {
        bool adiantamentoGeral;
        TDateTime fim1, fim2;
        const char *porque;
    };
    const Caso casos[] = {
        {false, TDateTime::EncodeDate(2026, 2, 15), TDateTime::EncodeDate(2026, 4, 26), "extended by the leaves"},
        {true, TDateTime::EncodeDate(2026, 2, 10), TDateTime::EncodeDate(2026, 4, 11),
         "a general salary advance reads the registered terms"},
    };
    for (const Caso &c : casos) {
        TCalculo_FolhaComplementar &sel =
            Seleciona(202602, "BDCODCOL = 27", [&](TParCalculo &, TCalculo_FolhaComplementar &s) {
                // Set through the adjustment because the selection itself works out the ends; a
                // change made after Seleciona returns would come too late for the values read
                // below.
                s.FAdiantamentoSalarialGeral = c.adiantamentoGeral;
            });
        ASSERT_TRUE(Posiciona(sel, 27)) << c.porque;
        EXPECT_EQ(sel.FN("BDDATAFIMPRAZO1COL").AsDateTime(), c.fim1) << c.porque;
        EXPECT_EQ(sel.FN("BDDATAFIMPRAZO2COL").AsDateTime(), c.fim2) << c.porque;
        // Only the end dates move. The number of days stays as registered, 30, even when the term
        // now ends five days later.
        EXPECT_EQ(sel.FN("BDDIASPRAZO1COL").AsInteger(), 30);
    }
    // Without an experience contract the ends are empty.
    TCalculo_FolhaComplementar &outro = Seleciona(202602, "BDCODCOL = 1");
    ASSERT_TRUE(Posiciona(outro, 1));
    // Employee 1 has no such terms, and the field must then read as a null date, not as some day
    // worked out from the leaves.
    EXPECT_TRUE(outro.FN("BDDATAFIMPRAZO1COL").AsDateTime().IsNull());
}

TEST_F(SelecaoFolhaComplementarTest, ReadsTheSalaryAndTheWorkScheduleOfTheMonth) {
    // Raises of employee 1 effective 01/12/2025 and 01/02/2026; her schedule 7 of the company's plan 3 has
    // alternating days off on Sundays.
    Exec("delete from QRH_EMP_THIST_AUM where BDCODEMP = 1 and BDCODCOL = 1");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) values "
         "(1, 1, '2025-12-01', '2025-12-01', 4000)");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) values "
         "(1, 1, '2026-02-01', '2026-02-01', 4200)");
    // Only the Sunday column is given a value. The Monday one is left out of the insert and is
    // expected to read FALSE further down.
    Exec("insert into QRH_BASE_TQH (BDCODPQUA, BDCODQH, BDDESCQH, BDFOLGASALTERNADAS, BDDOMINGOFA) values "
         "(3, 7, '12x36', 'TRUE', 'TRUE')");
    // The schedule is found through two keys, the company's plan and the employee's schedule code.
    // This makes sure the company has at least one entry with plan 3.
    Exec("update or insert into QRHF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODPQUA) values (1, 201901, 3) "
         "matching (BDCODEMP, BDREFEMP)");
    // Entries of other months may exist for the company, so all of them are moved to plan 3.
    // Whichever is in force in the selected month then leads to schedule 7.
    Exec("update QRHF_BASE_TEMPVINC set BDCODPQUA = 3 where BDCODEMP = 1");
    Exec(
        "update QRH_EMP_TCOLCON set BDCODQH = 7, BDDTAINICIALFOLGA = '2026-01-04' where BDCODEMP = 1 and BDCODCOL = 1");

    struct Caso {
        int ref;
        double salario;
    };
    // The raise of 01/02/2026 must not show in January: 202601 reads 4000 and 202602 reads 4200,
    // effective from that month's first day. The schedule fields are the same in both.
    for (const Caso c : {Caso{202601, 4000}, Caso{202602, 4200}}) {
        TCalculo_FolhaComplementar &sel = Seleciona(c.ref, "BDCODCOL = 1");
        ASSERT_TRUE(Posiciona(sel, 1));
        EXPECT_EQ(sel.FN("BDSALBASECOL").AsCurrency(), Currency::FromDouble(c.salario)) << c.ref;
        EXPECT_EQ(sel.FN("BDFOLGASALTERNADAS").AsString(), "TRUE");
        EXPECT_EQ(sel.FN("BDDOMINGOFA").AsString(), "TRUE");
        EXPECT_EQ(sel.FN("BDSEGUNDAFA").AsString(), "FALSE");
        EXPECT_EQ(sel.FN("BDDTAINICIALFOLGA").AsDateTime(), TDateTime::EncodeDate(2026, 1, 4));
        // The field is text in day/month/year form and holds the last day of the selected month,
        // the end of the period Seleciona passes.
        EXPECT_EQ(sel.FN("BDDATACALC").AsString(), c.ref == 202601 ? "31/01/2026" : "28/02/2026");
    }
}

TEST_F(SelecaoFolhaComplementarTest, StoresPayslipsOnlyForTheSelectedEmployees) {
    // The complementary payroll of 01/2026 paid on 30/03/2026 for employees 1, 26 (terminated in 2018) and 27
    // (admitted in the month), after the month's normal payroll.
    TInconsistencias_JOV lista;
    IncluiImpostosNaEmpresaDemo();
    // January's normal payroll is calculated with the old salaries. It has to come before the
    // raise below, or there would be no difference left to complement.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL in (1,27)");
    // The 5% goes to the current salary and, in the next statement, to the history entries
    // effective by 31/01/2026, so that both agree for the month. Employee 26 gets the raise as
    // well, which leaves the selection as the reason for the missing payslip.
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = BDSALCOL * 1.05 where BDCODEMP = 1 and BDCODCOL in (1, 26, 27)");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL in "
         "(1, 26, 27) and BDDATAEFEITOHAUM <= '2026-01-31'");
    // Declared after the list, so it is destroyed first and the pointer handed over below does not
    // outlive what it points to.
    std::unique_ptr<TCalculo_FolhaComplementar> c(TCalculo::Create<TCalculo_FolhaComplementar>(&owner));
    c->SetInconsistencia(&lista);
    c->pGravaCalculo(true);
    // The month complemented, the payment date and the payroll's own reference are all given
    // before Select_Calc. The reference 20260330 is the payment day written as year, month and
    // day, and the query at the end looks for the same number.
    c->SetRefFolhaNormal(202601);
    c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, 3, 30));
    c->SetRefFolhaComplementar(20260330);
    // Employee 26 is asked for by the list, but the default filter refuses a termination before
    // the month. The list narrows the selection and cannot widen it.
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL in (1,26,27)", nullptr, TParCalculo{}, TDateTime(),
                   TDateTime());
    ExecutaCalculoGeral(*c, 50);
    c->FreeCalc();
    std::set<int> gravados;
    for (const auto &r : db.Con()
                             .Query("select BDCODCOL from QRHF_EMP_TFOLHACOMP where BDREFFN = 202601 and BDREFFC = "
                                    "20260330 order by BDCODCOL")
                             .rows)
        gravados.insert(int(r[0].AsInteger()));
    // Comparing the full set catches both a missing payslip and an extra one. On failure the texts
    // of the inconsistency list are printed to help find the cause.
    EXPECT_EQ(gravados, (std::set<int>{1, 27})) << TextosDaLista(lista);
}

} // namespace
} // namespace folha::test
