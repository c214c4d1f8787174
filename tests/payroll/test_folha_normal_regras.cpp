// The normal payroll's rules around the interpreter, on the demo company: the payment date, the company
// items of the statutory roles, the rounding and overflow settled from December 2025, the payroll-loan
// limit, the previous month's values, the averages' selection and the check of the month's legal tables.
#include "engine/uIntCalc.h"
#include "engine/uMedias.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

namespace folha::test {
namespace {

// Amounts are written as decimal text with a point, so an expected value such as 269.29 is an
// exact number of cents and not a rounded binary literal.
Currency C(const char *texto) { return Currency::Parse(texto).value(); }

// Each test selects a calculation through Seleciona, or creates calc itself when it needs several
// employees or a filter, and then calls single steps of it. There is one live calculation at a
// time, held in calc. Tests write their rows with Exec before selecting, so that the selection
// finds them.
class RegrasFolhaNormalTest : public DemoDatabaseTest {
protected:
    // The destructor body runs before any member is destroyed, so FreeCalc still finds the owner,
    // the list of inconsistencies and the dialogs in place.
    ~RegrasFolhaNormalTest() override { Libera(); }

    //! The normal payroll of the month selected for one employee of the demo company, on that employee.
    TCalculo_FolhaNormal &Seleciona(int ref, int col, const TParCalculo &filtro = {}) {
        // The previous calculation is freed here, so a reference returned by an earlier Seleciona
        // dangles after this call. Tests that select twice must finish with the first reference
        // before they select again.
        Libera();
        calc.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        calc->SetInconsistencia(&lista);
        // Both conditions are SQL text. The month goes in as YYYYMM, and the two trailing dates
        // are passed null, so the month alone sets the period.
        calc->Select_Calc(&owner, ref, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(col), nullptr, filtro,
                          TDateTime(), TDateTime());
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference. An empty selection is therefore reported, but the test goes
        // on.
        EXPECT_FALSE(calc->Eof());
        return *calc;
    }
    // FreeCalc must come before the object is destroyed. The null check lets this be called before
    // the first selection and again from the destructor.
    void Libera() {
        if (calc)
            calc->FreeCalc();
        calc.reset();
    }
    //! The items of the list as "code=value" in list order.
    static std::string Itens(const TVerbasCalc &verbas) {
        // The result keeps list order, so a comparison with it also checks the order and number of
        // the items, as in "21=0.81 604=0.37 606=12.34". An empty list gives an empty string.
        std::string r;
        for (const auto &v : verbas)
            r += (r.empty() ? "" : " ") + std::to_string(v->wVerba) + "=" + v->wValor.ToString(2);
        return r;
    }
    static std::string Data(TDateTime d) { return d.IsNull() ? "" : std::to_string(d.YYYYMMDD()); }
    //! Lists for the interpreter a pay of 3,000.00 with INSS 250.00, IR 100.00, a compulsory transport
    //! voucher of 50.00 (2,600.00 left, a margin of 910.00) and a loan of the value given.
    static void PagamentoComEmprestimo(TCalculo_FolhaNormal &fn, const char *prEmprestimo) {
        fn.FVerbas->Clear();
        // The first element fixes the pair type, and the braced ones after it convert to it. The
        // loan, item 410, comes last with the caller's amount.
        for (auto [codigo, valor] :
             {std::pair{1, "3000.00"}, {17, "250.00"}, {18, "100.00"}, {14, "50.00"}, {410, prEmprestimo}}) {
            TVerbaCalc *v = fn.FVerbas->AddVerba(codigo, Currency(), C(valor), Currency(), C(valor), Currency(),
                                                 TOrVerba::tovCol, "");
            // No formula runs here for these items, so their reference, auxiliary reference and
            // value are marked as calculated by hand and the amounts given count as results.
            v->wRefAuxiliarCalculada = v->wReferenciaCalculada = v->wValorCalculado = true;
        }
        // The interpreter now works on the calculation's own list, so what a later step changes is
        // visible through fn.FVerbas. Callers hand it nullptr when they finish, before the
        // calculation is released.
        fn.GetIntCalc()->SetVerbasCalc(fn.FVerbas);
    }

    // Members are destroyed in reverse order of declaration. The owner and the list stand before
    // calc because the calculation receives pointers to both, and guard stands after dialogs
    // because it is built from it.
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

// --- payment date ------------------------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, PaymentDateIsTheFifthWorkingDayOrTheLastWorkingDayOfTheMonth) {
    struct Caso {
        // The month is YYYYMM and the expected date YYYYMMDD.
        int ref, col;
        int esperada;
        const char *porque;
    };
    // Employee 1 is paid on the fifth working day of the next month (Saturdays count, Sundays and
    // holidays do not); employee 11, a director, on the last working day of the month itself.
    const Caso casos[] = {
        {202512, 1, 20260107, "1 January is a holiday; Saturday 3 counts"},
        {202601, 1, 20260206, "February starts on a Sunday"},
        {202603, 1, 20260407, "Good Friday, 3 April, does not count"},
        {202604, 1, 20260507, "1 May does not count, Saturday 2 does"},
        {202506, 1, 20250704, "the fifth working day is Saturday 5 July: the Friday before"},
        {202512, 11, 20251231, "31 December is a Wednesday"},
        {202601, 11, 20260130, "31 January is a Saturday"},
        {202605, 11, 20260529, "31 May is a Sunday, 30 a Saturday"},
    };
    // For December 2025 the working days of January are Friday 2, Saturday 3, Monday 5, Tuesday 6
    // and Wednesday 7, hence 20260107. For June 2025 the fifth is Saturday 5 July, and since
    // payment does not fall on a Saturday it goes back to Friday 4. A Saturday thus counts as a
    // working day but is never the expected payment date.
    for (const Caso &c : casos) {
        TCalculo_FolhaNormal &fn = Seleciona(c.ref, c.col);
        EXPECT_EQ(c.esperada, fn.GetDataPagamento().YYYYMMDD()) << c.ref << " " << c.col << ": " << c.porque;
        // Dividing by 100 drops the day: 20260107 gives 202601. The income tax month follows the
        // payment and not the payroll month, so December's payroll belongs to January for employee
        // 1 and to December for the director, paid on 20251231.
        EXPECT_EQ(c.esperada / 100, fn.GetRefIRRF()) << c.ref << " " << c.col;
        EXPECT_EQ(c.esperada, fn.GetDataPrevisaoCalculo().YYYYMMDD()) << c.ref << " " << c.col;
    }
}

// The three holidays are all in the table before the first selection, so each case also proves
// that the holidays of others are left out.
TEST_F(RegrasFolhaNormalTest, LocalAndUnionHolidaysMoveThePaymentDateOfTheirEmployeesOnly) {
    // Friday 5 September 2025 is a holiday of union 2 (employee 1) and 30 January 2026 a holiday of Campinas.
    Exec("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDCODSINTRAB) values (100, '2025-09-05', "
         "'Dia do comerciário', 2)");
    // 31 January 2026 is a Saturday, so the director's last working day would be Friday 30. This
    // row takes that day away and leaves Thursday 29.
    Exec("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF, BDCODMUN) values (101, '2026-01-30', "
         "'Feriado municipal', 'SP', 3509502)");
    // This row is the counter-check: if a holiday of another municipality counted too, the 29th
    // would also be lost and the director would be paid on the 28th.
    Exec("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDUF, BDCODMUN) values (102, '2026-01-29', "
         "'Feriado de outra cidade', 'SP', 3550308)");
    const struct {
        int ref, col, esperada;
    } casos[] = {
        {202508, 1, 20250904},  // Monday 1 to Thursday 4, then Saturday 6: back to the holiday, then to Thursday
        {202508, 2, 20250905},  // union 1 works on Friday 5, the fifth working day
        {202601, 11, 20260129}, // the city's holiday; São Paulo's of the 29th does not apply
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.esperada, Seleciona(c.ref, c.col).GetDataPagamento().YYYYMMDD()) << c.ref << " " << c.col;
}

TEST_F(RegrasFolhaNormalTest, AnEmployeeDismissedInTheMonthIsPaidOnTheTerminationPaymentDate) {
    // The termination must be stored before the selection below. It falls in the month calculated,
    // which is what switches the payment date and the write-off field.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATAPAGRESCISAO) "
         "values (1, 1, '2026-01-20', 202601, '2026-01-30')");
    TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
    EXPECT_EQ(20260130, fn.GetDataPagamento().YYYYMMDD());
    // The tax month comes from the termination payment, 20260130, and so is 202601. Under the
    // ordinary rule it would be 202602, as the forecast date below shows.
    EXPECT_EQ(202601, fn.GetRefIRRF());
    // The forecast keeps the ordinary rule.
    EXPECT_EQ(20260206, fn.GetDataPrevisaoCalculo().YYYYMMDD());
    // The comparison is case-sensitive: the termination's field is expected in lower case and the
    // payroll's in upper case. The next selection frees fn, so nothing may use it afterwards.
    EXPECT_EQ("bdchaveresc", fn.GetCampoBaixaAutomatica());
    EXPECT_EQ("BDCHAVEFN", Seleciona(202601, 2).GetCampoBaixaAutomatica());
}

// --- system pay items -------------------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, StatutoryRolesAreTheCompanyItemsOfTheirClassifications) {
    // The classification of the 13th-salary INSS is given the same item as the normal INSS, 17.
    // With it configured, the zero expected for employee 1 comes from the rule about leavers and
    // not from a missing company item.
    Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values "
         "(1, '9.010.0.7', 17, -1)");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATAPAGRESCISAO) "
         "values (1, 2, '2026-01-20', 202601, '2026-01-30')");
    TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
    EXPECT_EQ(17, fn.GetVerbaInssNormal());
    EXPECT_EQ(18, fn.GetVerbaIrNormal());
    EXPECT_EQ(16, fn.GetVerbaSalarioFamilia());
    EXPECT_EQ(22, fn.GetVerbaEstouroProvento());
    EXPECT_EQ(23, fn.GetVerbaEstouroDesconto());
    // The 13th-salary INSS and IR items are for those who leave in the month.
    EXPECT_EQ(0, fn.GetVerbaInss13());
    EXPECT_EQ(0, fn.GetVerbaIr13());
    EXPECT_EQ(0, fn.GetVerbaEstouroDesc13());
    // Employee 2 has the termination in January, so the same configuration that gave 0 for
    // employee 1 now gives item 17.
    EXPECT_EQ(17, Seleciona(202601, 2).GetVerbaInss13());
}

TEST_F(RegrasFolhaNormalTest, RoundingItemsFollowTheRoundingTypesOfThisAndOfThePreviousMonth) {
    // Zero means that the item is not used. From type 1 to type 1, the month rounds up with item
    // 20 and there is no earnings rounding to return, so the discount is 0. From type 0 to type 3,
    // nothing rounds up, while item 21 both rounds down and returns December's rounding.
    struct Caso {
        int tipoAnterior, tipo, provento, desconto;
    };
    // The earnings item rounds up this month (types 0 and 1) or returns last month's discount (type 2
    // after a month with rounding); the discount item rounds down (types 2 and 3) or returns last
    // month's earnings rounding (previous type 0).
    const Caso casos[] = {{0, 0, 20, 21}, {1, 1, 20, 0}, {1, 2, 20, 21}, {2, 2, 20, 21},
                          {0, 3, 0, 21},  {3, 3, 0, 21}, {1, 3, 0, 21}};
    // January needs a row of its own, because an update that matches no row changes nothing and
    // the cases below would silently keep one type. Rounding is switched on in it, as the flags
    // checked in the loop confirm.
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDREFHOREMP, BDTIPOARREMP, BDARREMP, BDPAGEMP, "
         "BDPAGEMPCONTR) values (1, 202601, 'TRUE', 0, 1, 2, 1)");
    for (const Caso &c : casos) {
        Exec("update QRHF_BASE_TEMPCALC set BDTIPOARREMP = " + std::to_string(c.tipoAnterior) +
             " where BDREFEMP = 202512");
        Exec("update QRHF_BASE_TEMPCALC set BDTIPOARREMP = " + std::to_string(c.tipo) + " where BDREFEMP = 202601");
        // The types are read for the new selection, so each case updates both months first and
        // selects afterwards.
        TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
        EXPECT_EQ(c.provento, fn.GetVerbaArredProv()) << c.tipoAnterior << " -> " << c.tipo;
        EXPECT_EQ(c.desconto, fn.GetVerbaArredDesc()) << c.tipoAnterior << " -> " << c.tipo;
        EXPECT_TRUE(fn.FArredondaFN && fn.FArredondaFNAnt);
    }
    // Without rounding in either month neither item is used.
    Exec("update QRHF_BASE_TEMPCALC set BDARREMP = 0");
    // The update above has no month condition, so it switches rounding off in December and January
    // alike, whatever types the last case left.
    TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
    EXPECT_EQ(0, fn.GetVerbaArredProv());
    EXPECT_EQ(0, fn.GetVerbaArredDesc());
}

TEST_F(RegrasFolhaNormalTest, WriteOffWithoutCostSharingIsOneEntryWithTheNetPay) {
    // The list is filled by hand, so the net pay is known without running the payroll: 3,000.00 of
    // earnings less 250.00 of INSS gives the 2,750.00 expected in the single entry. Its empty
    // classification and plan 0 show that no cost centre was assigned.
    TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
    fn.FVerbas->Clear();
    fn.FVerbas->AddVerba(1, Currency(), C("3000.00"), Currency(), C("3000.00"), Currency(), TOrVerba::tovCol, "");
    fn.FVerbas->AddVerba(17, Currency(), C("250.00"), Currency(), C("250.00"), Currency(), TOrVerba::tovCol, "");
    fn.GetIntCalc()->SetVerbasCalc(fn.FVerbas);
    const TArrayBaixasCC baixas = fn.GetArrayListaBaixa();
    ASSERT_EQ(1u, baixas.size());
    EXPECT_EQ("", baixas[0].Classificacao);
    EXPECT_EQ(0, baixas[0].CodPlanoOnline);
    EXPECT_EQ(C("2750.00"), baixas[0].Valor);
    // The interpreter lets go of the list before the fixture releases the calculation that holds
    // it.
    fn.GetIntCalc()->SetVerbasCalc(nullptr);
}

// --- rounding and overflow carried ---------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, DecemberRoundingAndOverflowAreSettledInJanuary) {
    // The expected text is what the two loading steps add to an empty list. December's item 20
    // comes back as item 21 and December's item 22 as item 23, with the amounts unchanged.
    struct Caso {
        int col;
        const char *preparo; //!< statement run before the month is selected (empty: none)
        const char *esperado;
        const char *porque;
    };
    const Caso casos[] = {
        {4, "", "21=0.81", "December's earnings rounding (type 0) comes back as a discount"},
        {20, "", "23=269.29", "December's overflow is discounted"},
        {4, "update QRHF_BASE_TEMPCALC set BDTIPOARREMP = 1 where BDREFEMP = 202512", "", "type 1 returns no rounding"},
        {20, "update QRHF_BASE_TEMPCALC set BDTIPOARREMP = 3 where BDREFEMP = 202512", "23=269.29",
         "the overflow is carried whatever the rounding type"},
        {4, "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-05' where BDCODCOL = 4", "",
         "admitted in January: December is not hers"},
        {20, "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2026-01-05' where BDCODCOL = 20", "",
         "admitted in January: December is not hers"},
        {1, "", "", "employee 1 had no December payroll"},
    };
    // The cases share one database, so a preparation would leak into the next case if it were not
    // undone at the end of the loop.
    for (const Caso &c : casos) {
        if (*c.preparo)
            Exec(c.preparo);
        TCalculo_FolhaNormal &fn = Seleciona(202601, c.col);
        // The list is emptied so that it holds just what CarregaArred and CarregaEstouro add. Both
        // are called in each case, so an employee with rounding alone also proves that no overflow
        // appears, and the reverse.
        fn.FVerbas->Clear();
        fn.CarregaArred();
        fn.CarregaEstouro();
        EXPECT_EQ(c.esperado, Itens(*fn.FVerbas)) << c.col << ": " << c.porque;
        // What is carried must be marked as a company item with its value already calculated. For
        // the cases that expect nothing, this loop checks nothing and the comparison above does
        // the work.
        for (const auto &v : *fn.FVerbas)
            EXPECT_TRUE(v->wOrVerba == TOrVerba::tovVerbEmp && v->wValorCalculado) << c.porque;
        // The table named in the preparation tells which undo applies: the rounding type goes back
        // to 0, or the admission goes back to a date well before December 2025. A preparation on a
        // third table would need its own branch here.
        if (*c.preparo)
            Exec(std::string(c.preparo).find("TEMPCALC") != std::string::npos
                     ? "update QRHF_BASE_TEMPCALC set BDTIPOARREMP = 0 where BDREFEMP = 202512"
                     : "update QRH_EMP_TCOLCON set BDDATAADMCOL = '2015-01-05' where BDCODCOL = " +
                           std::to_string(c.col));
    }
}

// A page's previous month is read once and each employee's rows are looked up in it: in a page, each
// employee carries his own December, in whatever order the employees are calculated.
TEST_F(RegrasFolhaNormalTest, EachEmployeeOfAPageCarriesHisOwnDecember) {
    Libera();
    calc.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
    calc->SetInconsistencia(&lista);
    calc->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL between 1 and 20", nullptr, {}, TDateTime(),
                      TDateTime());
    // Employee 1, who had no December payroll, comes right after employee 4 and must not inherit
    // his 0.81. Employee 20 comes twice, first and last, so a lookup that used up its rows or
    // depended on moving forward would fail on the second visit.
    for (const auto &[col, esperado] : {std::pair{20, "23=269.29"}, {4, "21=0.81"}, {1, ""}, {20, "23=269.29"}}) {
        ASSERT_TRUE(calc->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(col)})) << col;
        // The list belongs to the calculation and not to the employee, so it is cleared at each
        // move. Otherwise the items of the previous one would still be in it.
        calc->FVerbas->Clear();
        calc->CarregaArred();
        calc->CarregaEstouro();
        EXPECT_EQ(esperado, Itens(*calc->FVerbas)) << col;
    }
}

TEST_F(RegrasFolhaNormalTest, ARoundingItemAlreadyListedKeepsItsFrozenValue) {
    TCalculo_FolhaNormal &fn = Seleciona(202601, 4);
    fn.FVerbas->Clear();
    TVerbaCalc *v =
        fn.FVerbas->AddVerba(21, Currency(), C("5.00"), Currency(), C("5.00"), Currency(), TOrVerba::tovCol, "");
    // With this flag set, the listed 5.00 stays although December's rounding is 0.81. With it
    // cleared, the same item takes the value 0.81: the amounts are not added together and no
    // second item 21 appears.
    v->wIgFormVal = true;
    fn.CarregaArred();
    EXPECT_EQ("21=5.00", Itens(*fn.FVerbas));
    v->wIgFormVal = false;
    fn.CarregaArred();
    EXPECT_EQ("21=0.81", Itens(*fn.FVerbas));
}

// Unlike the tests that call the two loading steps alone, this one runs the employee's whole
// calculation, and so proves that the steps are reached and that nothing later overwrites what
// they carried. The list of inconsistencies is shared by both employees, so an error of the first
// also shows in the second check.
TEST_F(RegrasFolhaNormalTest, TheWholeRoadOfJanuaryCarriesDecember) {
    for (const auto &[col, item, valor] : {std::tuple{4, 21, "0.81"}, std::tuple{20, 23, "269.29"}}) {
        TCalculo_FolhaNormal &fn = Seleciona(202601, col);
        ExecutaColaboradorCalculo(fn);
        const TVerbaCalc *v = fn.FVerbas->GetVerba(item);
        ASSERT_NE(nullptr, v) << col << ": " << Itens(*fn.FVerbas);
        EXPECT_EQ(C(valor), v->wValor) << col;
        EXPECT_EQ(0, lista.CountErros()) << col;
    }
}

TEST_F(RegrasFolhaNormalTest, TheMonthsSalaryAdvanceAndVacationStatementReturnTheirRoundingAndOverflow) {
    // Company items: the advance's earnings rounding (9.001.0.1) returned as the payroll's discount
    // (9.001.1.A) under December's type 0; the vacation statement's overflow (9.002.0.1) discounted
    // (9.002.1.1).
    const std::pair<int, const char *> itens[] = {
        {603, "9.001.0.1"}, {604, "9.001.1.A"}, {605, "9.002.0.1"}, {606, "9.002.1.1"}};
    // Each item needs three rows: the item itself, its reference from 201901, before the month
    // calculated, and the company's link from the classification to the item's code.
    for (const auto &[codigo, classe] : itens) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" +
             std::to_string(codigo) + ", 'Verba " + classe + "', 'Verba', '" + classe + "', 200)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(codigo) + ", 201901, 0, 0)");
        Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '" +
             std::string(classe) + "', " + std::to_string(codigo) + ", -1)");
    }
    // The advance is stored before its item, and the vacation before its statement item. Both
    // belong to January, the month calculated, while the rounding of item 21 comes from December.
    Exec("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD) values (1, 4, '2026-01-15', 202601)");
    Exec("insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) values (1, 4, "
         "'2026-01-15', 603, 202601, 0.37)");
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE) values (1, 4, '2025-11-05', 1, '2026-11-04', '2026-01-05', '2026-01-14', 10)");
    Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDVALVRFE) "
         "values (1, 4, '2025-11-05', 1, 202601, 605, 12.34)");
    TCalculo_FolhaNormal &fn = Seleciona(202601, 4);
    fn.FVerbas->Clear();
    fn.CarregaArred();
    fn.CarregaEstouro();
    // Item 603's 0.37 returns as 604 and item 605's 12.34 as 606, next to December's 0.81. The
    // amounts stay in separate items and are not summed into one.
    EXPECT_EQ("21=0.81 604=0.37 606=12.34", Itens(*fn.FVerbas));
    // A month without them carries December only.
    Exec("delete from QRHF_EMP_TADSAL where BDCODCOL = 4");
    Exec("delete from QRH_EMP_TFERIAS where BDCODCOL = 4");
    // A new selection is needed after the deletions, and it also frees fn, so the rest of the test
    // uses only the new reference.
    TCalculo_FolhaNormal &outro = Seleciona(202601, 4);
    outro.FVerbas->Clear();
    outro.CarregaArred();
    outro.CarregaEstouro();
    EXPECT_EQ("21=0.81", Itens(*outro.FVerbas));
}

// --- payroll-loan limit -----------------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, LoanInstalmentsAreLimitedTo35PercentOfWhatIsLeftOfThePay) {
    struct Caso {
        const char *emprestimo, *esperado;
        bool alterado;
    };
    // Pay 3,000.00 with INSS 250.00, IR 100.00 and a compulsory transport voucher of 50.00: 2,600.00 left,
    // a margin of 910.00.
    const Caso casos[] = {{"1000.00", "910.00", true}, {"600.00", "600.00", false}, {"910.00", "910.00", false}};
    // The third case is the boundary: a loan equal to the margin is neither cut nor marked as
    // altered.
    for (const Caso &c : casos) {
        TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
        PagamentoComEmprestimo(fn, c.emprestimo);
        fn.BeforeCalculaEstouro();
        EXPECT_EQ(C("910.00"), fn.FValorParcelaMaximo) << c.emprestimo;
        // The explanation is compared as a whole, so the order of the deductions, the carriage
        // returns between its parts and the Brazilian number format are all fixed. Alimony is
        // absent from the list and still appears, as 0,00.
        EXPECT_EQ("[Base INSS - Valor INSS - Valor IR - Valor Pensões - Desconto Compulsório = Base de Cálculo * "
                  "35%]\r[3.000,00 - 250,00 - 100,00 - 0,00 - 50,00 = 2.600,00]\r[2.600,00 * 35% = 910,00]",
                  fn.FDescCalculoParc);
        const TVerbaCalc *emprestimo = fn.FVerbas->GetVerba(410);
        EXPECT_EQ(C(c.esperado), emprestimo->wValor) << c.emprestimo;
        EXPECT_EQ(C(c.esperado), fn.FValorParcela) << c.emprestimo;
        EXPECT_EQ(c.alterado, emprestimo->FAlteracaoInterna) << c.emprestimo;
        // The sentence can carry fixed amounts because the 1,000.00 case is the only one that is
        // cut. The others must leave the item's description empty.
        const std::string frase = "\r\r* O valor da verba foi alterado de 1.000,00 para 910,00, por causa do valor "
                                  "limite de desconto de 35%";
        EXPECT_EQ(c.alterado ? frase : "", emprestimo->wDescFormVal) << c.emprestimo;
        // This is done inside the loop because the next case's Seleciona frees the calculation
        // whose list the interpreter holds.
        fn.GetIntCalc()->SetVerbasCalc(nullptr);
    }
}

TEST_F(RegrasFolhaNormalTest, LoansOfTheVacationStatementAndOfTheAdvanceTakeTheirShareOfTheMargin) {
    // The margin of 910.00 (as above) less 100.00 of loans in January's vacation statement and 50.00 in
    // January's salary advance.
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE) values (1, 1, '2025-04-02', 1, '2026-04-01', '2026-01-05', '2026-01-24', 20)");
    Exec("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDVALVRFE) "
         "values (1, 1, '2025-04-02', 1, 202601, 410, 100)");
    Exec("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD) values (1, 1, '2026-01-15', 202601)");
    Exec("insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) values (1, 1, "
         "'2026-01-15', 410, 202601, 50)");
    TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
    PagamentoComEmprestimo(fn, "1000.00");
    // The two sums are checked on their own before the limit uses them, so a failure shows whether
    // the reading or the subtraction is wrong.
    EXPECT_EQ(C("100.00"), fn.SomaVerbasConsignadoDemonstrativoFerias());
    EXPECT_EQ(C("50.00"), fn.SomaVerbasConsignadoAsSalFolha());
    // The payroll's own instalment gets what the others leave: 910.00 - 100.00 - 50.00 = 760.00.
    // The total reported then adds them back, 760.00 + 100.00 + 50.00 = 910.00, whereas without
    // other loans it equals the instalment.
    fn.BeforeCalculaEstouro();
    EXPECT_EQ(C("760.00"), fn.FVerbas->GetVerba(410)->wValor);
    // What the month discounts against the margin, the vacation's and the advance's loans with it.
    EXPECT_EQ(C("910.00"), fn.FValorParcela);
    fn.GetIntCalc()->SetVerbasCalc(nullptr);
}

TEST_F(RegrasFolhaNormalTest, TheLoanLimitRoundsAgainWithoutCarryingDecemberTwice) {
    // Jéssica's December overflow is discounted once, also when her loan is cut and the rounding runs again.
    TCalculo_FolhaNormal &fn = Seleciona(202601, 20);
    PagamentoComEmprestimo(fn, "1000.00");
    // This first rounding brings December's overflow into the list as item 23. The step after it
    // cuts the loan and rounds again, and that second pass must find the item already there and
    // not add another.
    fn.GetIntCalc()->Instruction_06_CalculaArredondamentos();
    fn.BeforeCalculaEstouro();
    // The margin is still 910.00 with 269.29 of overflow in the list, so the overflow item does
    // not count among the deductions that reduce it.
    EXPECT_EQ(C("910.00"), fn.FVerbas->GetVerba(410)->wValor);
    int estouros = 0;
    // The comparison adds 1 for each item 23. Counting is needed because GetVerba returns one item
    // and would not reveal a duplicate.
    for (const auto &v : *fn.FVerbas)
        estouros += v->wVerba == 23;
    EXPECT_EQ(1, estouros) << Itens(*fn.FVerbas);
    EXPECT_EQ(C("269.29"), fn.FVerbas->GetVerba(23)->wValor);
    fn.GetIntCalc()->SetVerbasCalc(nullptr);
}

TEST_F(RegrasFolhaNormalTest, DeductionsAboveThePayLeaveNoMargin) {
    TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
    fn.FVerbas->Clear();
    // What is left is 300.00 - 250.00 - 100.00 = -50.00. The limit is then set to zero, and the
    // text must show both the negative result and the change. No loan is listed, because the limit
    // is asked for directly.
    for (auto [codigo, valor] : {std::pair{1, "300.00"}, {17, "250.00"}, {18, "100.00"}})
        fn.FVerbas->AddVerba(codigo, Currency(), C(valor), Currency(), C(valor), Currency(), TOrVerba::tovCol, "");
    fn.GetIntCalc()->SetVerbasCalc(fn.FVerbas);
    std::string texto;
    EXPECT_EQ(Currency(), fn.GetValorPossivelCreditoTrabalhador(texto));
    EXPECT_NE(std::string::npos, texto.find("= -50,00]\r[Resultado alterado para 0 (zero)]")) << texto;
    fn.GetIntCalc()->SetVerbasCalc(nullptr);
}

// --- previous month -----------------------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, PreviousMonthItemsAndFGTSOfTheEmployee) {
    TCalculo_FolhaNormal &fn = Seleciona(202601, 4);
    struct Caso {
        int verba, tipo, codigo;
        const char *ref, *valor;
    };
    // The type takes part in the search: item 20 is found with type 0 and also with 9999, but not
    // with type 1. The last case asks for an item that employee 4 did not have in December.
    const Caso casos[] = {
        {1, 0, 1, "30.00", "2980.00"}, {20, 0, 20, "0.00", "0.81"}, {20, 9999, 20, "0.00", "0.81"},
        {20, 1, 0, "0.00", "0.00"},    {22, 0, 0, "0.00", "0.00"},
    };
    for (const Caso &c : casos) {
        // The caller owns the object returned, hence the unique_ptr. An item that is not found
        // still gives an object, with code 0 and zero amounts, and not a null pointer.
        std::unique_ptr<TVerbaCalc> v(fn.GetVerbaMesAnt(c.verba, c.tipo));
        EXPECT_EQ(c.codigo, v->wVerba) << c.verba << "/" << c.tipo;
        EXPECT_EQ(C(c.ref), v->wRef) << c.verba << "/" << c.tipo;
        EXPECT_EQ(C(c.valor), v->wValor) << c.verba << "/" << c.tipo;
    }
    // The deposit is 8 % of the base: 2,980.00 * 0.08 = 238.40. All of it comes from the normal
    // payroll, so the part of FN equals the total and the other two are zero.
    EXPECT_EQ(C("2980.00"), fn.GetBaseFGTSMesAnterior());
    EXPECT_EQ(C("238.40"), fn.GetValorFGTSMesAnterior());
    EXPECT_EQ(C("238.40"), fn.GetValorFGTSMesAnteriorFN());
    EXPECT_EQ(Currency(), fn.GetValorFGTSMesAnteriorFE());
    EXPECT_EQ(Currency(), fn.GetValorFGTSMesAnterior13());
    // Another employee of the same run reads his own December.
    TCalculo_FolhaNormal &outro = Seleciona(202601, 20);
    std::unique_ptr<TVerbaCalc> estouro(outro.GetVerbaMesAnt(22, 0));
    EXPECT_EQ(C("269.29"), estouro->wValor);
    EXPECT_EQ(C("408.33"), outro.GetBaseFGTSMesAnterior());
}

TEST_F(RegrasFolhaNormalTest, PaymentDateOfTheNormalPayrollOfAMonth) {
    // January is selected, but the month asked for is the last argument. Month 0 and a month
    // without a stored payroll both give a null date, so callers must test for it before using the
    // result.
    TCalculo_FolhaNormal &fn = Seleciona(202601, 4);
    EXPECT_EQ(20260107, fn.RetornaDataVincFN(1, 4, 0, 202512).YYYYMMDD());
    EXPECT_EQ(20260107, fn.RetornaDataVincFN(1, 4, 3, 202512).YYYYMMDD());
    EXPECT_TRUE(fn.RetornaDataVincFN(1, 4, 0, 0).IsNull());
    EXPECT_TRUE(fn.RetornaDataVincFN(1, 4, 0, 202511).IsNull());
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDDATAPAGRESCISAO) "
         "values (1, 4, '2025-12-20', 202512, '2025-12-29')");
    // The same call on the same selection now answers with the termination's payment date, so the
    // termination is looked up at the time of the call and not kept from the selection.
    EXPECT_EQ(20251229, fn.RetornaDataVincFN(1, 4, 0, 202512).YYYYMMDD());
}

TEST_F(RegrasFolhaNormalTest, ASalaryReductionInForceReducesTheDailyBase) {
    struct Caso {
        const char *fim;
        const char *esperado;
    };
    // Employee 1 earns 3,850.00 a month; a 25 % reduction in force to the end of the month leaves 2,887.50.
    const Caso casos[] = {{"'2026-01-31'", "2887.50"}, {"null", "2887.50"}, {"'2026-01-30'", "3850.00"}};
    for (const Caso &c : casos) {
        // Each case must have a single reduction in the table, or one left by an earlier case
        // would still be in force.
        Exec("delete from QRH_EMP_TREDUCAOCOL");
        Exec(std::string("insert into QRH_EMP_TREDUCAOCOL (BDCODEMP, BDCODCOL, BDDATAINIREDSAL, BDDATAFIMREDSAL, "
                         "BDPERCREDSAL) values (1, 1, '2025-11-01', ") +
             c.fim + ", 25)");
        TCalculo_FolhaNormal &fn = Seleciona(202601, 1);
        // The argument decides whether the reduction applies: 3,850.00 * 0.75 = 2,887.50 with
        // true, and the full salary with false. An open end counts as in force, while an end on
        // the 30th, one day before the month closes, leaves the salary whole.
        EXPECT_EQ(C(c.esperado), fn.GetSalBaseDiaFolha_HoristaEsp(true)) << c.fim;
        EXPECT_EQ(C("3850.00"), fn.GetSalBaseDiaFolha_HoristaEsp(false)) << c.fim;
    }
}

// --- averages -------------------------------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, AveragesLoadTheHistoryOnlyOfTheEmployeesThatNeedIt) {
    // An expected employee condition of "BDCODCOL = 0" goes with averages that are not loaded.
    struct Caso {
        const char *preparo, *centros, *empresas, *colaboradores;
        int inicio;
        bool carregadas;
    };
    const Caso casos[] = {
        {"", "", "BDCODEMP = 0", "BDCODCOL = 0", 20241201, false},
        {"insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 2, "
         "'2026-01-20', 202601)",
         "", "", "(BDCODEMP = 1 and BDCODCOL = 2)", 20090817, true},
        {"insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 1, 1, '2025-12-10')", "",
         "", "(BDCODEMP = 1 and BDCODCOL = 1 or BDCODEMP = 1 and BDCODCOL = 2)", 20090817, true},
        // One company's employees are named as pairs of company and employee (the pairs name the company).
        // With a cost-centre filter, employee 2 (cost centre 2) stays out.
        {"", "BDCODTPCC = 3", "", "(BDCODEMP = 1 and BDCODCOL = 1)", 20090817, true},
        {"delete from QRH_EMP_TSITCOL", "BDCODTPCC = 3", "BDCODEMP in (1)", "BDCODCOL = 0", 20090817, false},
    };
    // These rows put employee 1 in a cost centre of type 3 and employee 2 in one of type 2, which
    // is what the filter of the last two cases tells apart.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO) values "
         "(1, 1, 201204, 1, 3, 1)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO) values "
         "(1, 2, 200908, 1, 2, 1)");
    // The preparations are not undone, so the order of the cases matters. The third still has
    // employee 2's termination from the second and adds employee 1's situation, hence both pairs.
    // The last removes the situations, and the termination that remains belongs to an employee
    // outside the filter, so nobody is left to load.
    for (const Caso &c : casos) {
        if (*c.preparo)
            Exec(c.preparo);
        TParCalculo filtro;
        filtro.wCentrodeCusto = c.centros;
        Libera();
        calc.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        calc->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL in (1, 2)", nullptr, filtro, TDateTime(),
                          TDateTime());
        EXPECT_EQ(c.empresas, calc->FCondEmpMedias) << c.preparo;
        EXPECT_EQ(c.colaboradores, calc->FCondColMedias) << c.preparo;
        EXPECT_EQ(c.carregadas, calc->FMedias->Carregadas()) << c.preparo;
        TDateTime fim, inicio;
        // The period comes back through the last two arguments, the end before the start. The end
        // is the last day of the month in each case, while the start changes with the case.
        calc->SelectPeriodoMedias("BDCODEMP = 1", "BDCODCOL in (1, 2)", filtro, fim, inicio);
        EXPECT_EQ(c.inicio, inicio.YYYYMMDD()) << c.preparo;
        EXPECT_EQ(20260131, fim.YYYYMMDD()) << c.preparo;
    }
}

// --- legal tables of the month
// ----------------------------------------------------------------------------------------

TEST_F(RegrasFolhaNormalTest, AMonthWithoutMinimumWageOrINSSTableStopsTheRunBeforeAnyEmployee) {
    const struct {
        const char *apaga, *mensagem;
    } casos[] = {
        {"delete from QRHF_TABELAS_TINSSFAIXAS", "Não existe tabela de INSS para a competência 01/2026."},
        {"delete from QRHF_TABELAS_TSALMIN", "Não existe tabela de salário mínimo para a competência 01/2026."},
    };
    // The deletions add up: in the second case both tables are empty and the message is about the
    // minimum wage, so that table is checked before the INSS one. Swapping the cases would make
    // both report the minimum wage.
    for (const auto &c : casos) {
        Exec(c.apaga);
        // After a selection that threw, calc still holds the object, so FreeCalc also has to cope
        // with a calculation whose selection did not finish.
        Libera();
        calc.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        try {
            calc->Select_Calc(&owner, 202601, "BDCODEMP = 1", "", nullptr, TParCalculo{}, TDateTime(), TDateTime());
            ADD_FAILURE() << "the run went on without the table: " << c.mensagem;
        } catch (const EDadosInvalidos &e) {
            // The text is compared whole, with the month shown as 01/2026 for 202601. An exception
            // of another type is not caught here and fails the test.
            EXPECT_STREQ(c.mensagem, e.what());
        }
    }
}

} // namespace
} // namespace folha::test
