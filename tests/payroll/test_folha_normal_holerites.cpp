// Whole payslips of the demo company's normal payroll of January 2026, each worked out from the rules:
// the salaries of 2026 (the 2025 salary raised by 5.5 %, rounded to the cent); INSS of the reference
// 01/2026 slice by slice (7.5 % up to 1,621.00, 9 % up to 2,902.84, 12 % up to 4,354.27, 14 % up to
// 8,475.55), rounded once; IRRF of the payment month (02/2026: 7.5 % from 2,428.81 less 182.16, 15 % from
// 2,826.66 less 394.16, 22.5 % from 3,751.06 less 675.49, 27.5 % from 4,664.69 less 908.73) on the pay less
// the INSS and 189.59 a dependant (none of the demo's employees opted for the simplified discount), less
// the 2026 reduction on the gross taxable pay (up to 5,000.00 the whole tax; up to 7,350.00, 978.62 -
// 0.133145 x pay); FGTS 8 % (2 % for an apprentice) cut to the cent. The company rounds the net pay up to
// the real with an earnings item.
#include "engine/uIntCalc.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace folha::test {
namespace {

// The demo company includes the salary item of each pay type at the company level (kept to its pay
// type by the company's exclusions with a condition), the director's pro-labore by his function, the
// FGTS of the month on every payslip and the weekly rest on overtime of January (26 working days,
// Monday to Saturday but 1 January, and 5 days of rest, four Sundays and 1 January).
class HoleritesFolhaNormalTest : public DemoDatabaseTest {
protected:
    ~HoleritesFolhaNormalTest() override {
        if (calc)
            calc->FreeCalc();
    }

    //! Calculates January 2026 (or the month prRef) of one employee of the demo company (nothing is stored).
    TCalculo_FolhaNormal &Calcula(int col, int prRef = 202601) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
        calc->SetInconsistencia(&lista);
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", "BDCODCOL = " + std::to_string(col), nullptr, TParCalculo{},
                          TDateTime(), TDateTime());
        EXPECT_FALSE(calc->Eof()) << col;
        ExecutaColaboradorCalculo(*calc);
        return *calc;
    }

    //! The payslip's items as "code:reference:value" in code order.
    static std::string Itens(const TVerbasCalc &verbas) {
        std::map<int, std::string> porCodigo;
        for (const auto &v : verbas)
            porCodigo[v->wVerba] = std::to_string(v->wVerba) + ":" + v->wRef.ToString(2) + ":" + v->wValor.ToString(2);
        std::string r;
        for (const auto &[codigo, texto] : porCodigo)
            r += (r.empty() ? "" : " ") + texto;
        return r;
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_FolhaNormal> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

struct Holerite {
    int col;
    const char *quem;
    const char *itens; //!< code:reference:value of every item
    const char *proventos, *descontos, *liquido;
    const char *baseInss, *baseIrrf, *baseFgts;
};

// Items: 1 monthly, 2 hourly, 3 daily salary, 5 pro-labore, 6 commissions, 7 overtime 50 %, 9 weekly
// rest on overtime, 12 absences, 16 family allowance, 17 INSS, 18 IRRF, 19 FGTS, 20/21
// rounding (earnings/discount), 23 overflow of the month before, 40 worker-credit loan.
const Holerite holerites[] = {
    // 5,400.00 + 5.5 % = 5,697.00. INSS 121.575 + 115.3656 + 174.1716 + 1,342.73 x 14 % = 599.0944. IRRF: the
    // simplified discount of 607.20 is above the INSS, 5,697.00 - 607.20 = 5,089.80 x 27.5 % - 908.73 =
    // 490.97, less 978.62 - 0.133145 x 5,697.00 = 220.09: 270.88. FGTS 455.76. The worker-credit loan's
    // instalment of the month (item 40, 24 x 450.00 from 01/2026). Net 5,697.00 - 599.09 - 270.88 - 450.00 =
    // 4,377.03, rounded up by 0.97.
    {8, "monthly",
     "1:30.00:5697.00 16:0.00:0.00 17:14.00:599.09 18:27.50:270.88 19:5697.00:455.76 20:0.00:0.97 40:0.00:450.00",
     "5697.97", "1319.97", "4378.00", "5697.00", "5089.80", "5697.00"},
    // 19.90 + 5.5 % = 20.99 an hour, 44 h a week over 6 days for the 31 days of the month (227h20, the
    // hours kept whole): 4,771.73. INSS 121.575 + 115.3656 + 174.1716 + 417.46 x 14 % = 469.5566. IRRF with the
    // simplified discount 4,164.53 x 22.5 % - 675.49 = 261.53, all of it reduced (pay up to 5,000.00). FGTS
    // 381.73. Net 4,302.17, rounded up by 0.83.
    {15, "hourly", "2:227.20:4771.73 16:0.00:0.00 17:14.00:469.56 18:22.50:0.00 19:4771.73:381.73 20:0.00:0.83",
     "4772.56", "469.56", "4303.00", "4771.73", "4164.53", "4771.73"},
    // 95.00 + 5.5 % = 100.23 a day x 30 = 3,006.90. INSS 121.575 + 115.3656 + 104.06 x 12 % = 249.4278. IRRF:
    // the simplified discount of 607.20 beats the INSS and one dependant (439.02), 2,399.70 is below the
    // table. Family allowance: 3,006.90 is above 1,980.38. FGTS 240.55. Net 2,757.47, rounded up by 0.53.
    {7, "daily", "3:30.00:3006.90 16:1.00:0.00 17:12.00:249.43 18:0.00:0.00 19:3006.90:240.55 20:0.00:0.53", "3007.43",
     "249.43", "2758.00", "3006.90", "2399.70", "3006.90"},
    // Commissions typed 2,450.00 + 380.50 = 2,830.50, and the paid weekly rest and holidays on them (Súmula 27
    // TST; Lei 605/1949 art. 7º): 4 Sundays and 1 January over 26 working days, 2,830.50 x 5 / 26 = 544.3269,
    // 544.33. INSS base 3,374.83: 121.575 + 115.3656 + 471.99 x 12 % = 293.5794. IRRF base with the
    // simplified discount 2,767.63 x 7.5 % - 182.16 = 25.41, taken away by the 2026 reduction. FGTS 8 % =
    // 269.9864, cut to 269.98 as every deposit. Net 3,081.25, rounded up by 0.75.
    {6, "commissioned",
     "6:0.00:2830.50 16:0.00:0.00 17:12.00:293.58 18:7.50:0.00 19:3374.83:269.98 20:0.00:0.75 28:0.00:544.33",
     "3375.58", "293.58", "3082.00", "3374.83", "2767.63", "3374.83"},
    // Apprentice, 1,518.00 + 5.5 % = 1,601.49. INSS 7.5 % = 120.11. IRRF base with the simplified discount
    // 994.29, below the table. FGTS 2 % = 32.02. Net 1,481.38, rounded up by 0.62.
    {14, "apprentice", "1:30.00:1601.49 16:0.00:0.00 17:7.50:120.11 18:0.00:0.00 19:1601.49:32.02 20:0.00:0.62",
     "1602.11", "120.11", "1482.00", "1601.49", "994.29", "1601.49"},
    // Director, pro-labore 18,000.00 + 5.5 % = 18,990.00, all of it the INSS base: INSS 11 % of the ceiling
    // 8,475.55 = 932.31. IRRF 18,990.00 - 932.31 - one dependant 189.59 = 17,868.10 x 27.5 % - 908.73 =
    // 4,005.00, no reduction above 7,350.00. No FGTS. Net 14,052.69, rounded up by 0.31.
    {11, "director", "5:0.00:18990.00 16:0.00:0.00 17:11.00:932.31 18:27.50:4005.00 19:0.00:0.00 20:0.00:0.31",
     "18990.31", "4937.31", "14053.00", "18990.00", "17868.10", "0.00"},
    // 3,850.00 + 5.5 % = 4,061.75, hour 18.4625. Overtime 50 % 18.4625 x 1.5 x 10h30 = 290.78; weekly rest
    // 290.78 / 26 x 5 = 55.92; two days of absence 4,061.75 / 30 x 2 = 270.78. INSS base 4,137.67: 121.575 +
    // 115.3656 + 1,234.83 x 12 % = 385.1202. IRRF with the simplified discount 3,530.47 x 15 % - 394.16 =
    // 135.41, reduced. FGTS 331.01. Net 4,408.45 - 270.78 - 385.12 = 3,752.55, rounded up by 0.45.
    {1, "overtime, weekly rest and absences",
     "1:30.00:4061.75 7:10.30:290.78 9:0.00:55.92 12:2.00:270.78 16:0.00:0.00 17:12.00:385.12 18:15.00:0.00 "
     "19:4137.67:331.01 20:0.00:0.45",
     "4408.90", "655.90", "3753.00", "4137.67", "3530.47", "4137.67"},
    // 2,980.00 + 5.5 % = 3,143.90 and a day of absence typed on the sheet, 104.80; December's 0.81 rounding
    // discounted. INSS base 3,039.10: 121.575 + 115.3656 + 136.26 x 12 % = 253.2918. IRRF with the simplified
    // discount 2,431.90 x 7.5 % - 182.16 = 0.23, below the minimum withheld. FGTS 243.12. Net 3,143.90 -
    // 104.80 - 253.29 - 0.81 = 2,785.00: nothing to round.
    {4, "rounding carried",
     "1:30.00:3143.90 12:1.00:104.80 16:0.00:0.00 17:12.00:253.29 18:7.50:0.00 19:3039.10:243.12 21:0.00:0.81",
     "3143.90", "358.90", "2785.00", "3039.10", "2431.90", "3039.10"},
    // 2,450.00 + 5.5 % = 2,584.75 and December's overflow of 269.29 discounted. INSS 121.575 + 963.75 x 9 % =
    // 208.3125. IRRF with the simplified discount (above the INSS and one dependant) 1,977.55, below the
    // table. Family allowance: 2,584.75 is above 1,980.38. FGTS 206.78. Net 2,584.75 - 208.31 - 269.29 =
    // 2,107.15, rounded up by 0.85.
    {20, "overflow carried",
     "1:30.00:2584.75 16:1.00:0.00 17:9.00:208.31 18:0.00:0.00 19:2584.75:206.78 20:0.00:0.85 23:0.00:269.29",
     "2585.60", "477.60", "2108.00", "2584.75", "1977.55", "2584.75"},
};

TEST_F(HoleritesFolhaNormalTest, PayslipsOfJanuaryFollowTheLegalTablesOfTheMonth) {
    for (const Holerite &h : holerites) {
        TCalculo_FolhaNormal &fn = Calcula(h.col);
        TIntCalc *ic = fn.GetIntCalc();
        ASSERT_NE(nullptr, ic) << h.quem;
        EXPECT_EQ(h.itens, Itens(*fn.FVerbas)) << h.col << " " << h.quem;
        EXPECT_EQ(h.proventos, ic->GetProventos().ToString(2)) << h.quem;
        EXPECT_EQ(h.descontos, ic->GetDescontos().ToString(2)) << h.quem;
        EXPECT_EQ(h.liquido, ic->GetLiquido().ToString(2)) << h.quem;
        EXPECT_EQ(h.baseInss, ic->GetBaseINSS().ToString(2)) << h.quem;
        EXPECT_EQ(h.baseIrrf, ic->GetBaseIR().ToString(2)) << h.quem;
        EXPECT_EQ(h.baseFgts, ic->GetBaseFGTS().ToString(2)) << h.quem;
        EXPECT_EQ(0, lista.CountErros()) << h.quem;
    }
}

TEST_F(HoleritesFolhaNormalTest, TheDirectorsProLaboreIsTaxedByTheTableOfTheMonthItIsPaidIn) {
    // The company pays its directors within the month (BDPAGEMPCONTR 1: the last working day) and its
    // employees in the next (BDPAGEMP 2): the pro-labore of 04/2025 is paid on 30/04/2025 and taxed by the
    // table then in force (Lei 7.713/1988 art. 7º §1º), item XI of Lei 11.482/2007 art. 1º (Lei 14.848/2024),
    // not by May's (MP 1.294/2025, 908.73 of deduction). Pro-labore 18,000.00; INSS 11 % of the 2025 ceiling
    // 8,157.41 = 897.3151, 897.32. IRRF 18,000.00 - 897.32 - one dependant 189.59 = 16,913.09 x 27.5 % -
    // 896.00 = 3,755.09975, 3,755.10 (May's table would give 3,742.37).
    TCalculo_FolhaNormal &fn = Calcula(11, 202504);
    std::map<int, std::string> valores;
    for (const auto &v : *fn.FVerbas)
        valores[v->wVerba] = v->wValor.ToString(2);
    EXPECT_EQ(valores[5], "18000.00");
    EXPECT_EQ(valores[17], "897.32");
    EXPECT_EQ(valores[18], "3755.10");
    EXPECT_EQ(0, lista.CountErros());
}

} // namespace
} // namespace folha::test
