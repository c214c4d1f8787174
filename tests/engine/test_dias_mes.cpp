// Day counts of one employee in a month, worked out by hand for 01/2026 (31 days) and 02/2026 (28).
#include "engine/uDiasMes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace folha;
using namespace folha::proporcionalidade;

namespace {

Currency N(int n) { return Currency::FromUnits(n); }

TSituacaoMes Sit(TGruPSit g, int ini, int fim, bool salFam = false, int desconto = 0) {
    return TSituacaoMes{g, ini, fim, salFam, desconto};
}

TEST(DiasMes, DivisorAndDaysWorkedByWhatHappenedInTheMonth) {
    struct Caso {
        const char *nome;
        std::function<void(TDadosMes &)> ajusta;
        int mesCalc, mesTrab, trab;
    };
    const Caso casos[] = {
        {"whole month", [](TDadosMes &) {}, 30, 30, 30},
        {"admitted on the 12th, thirty days", [](TDadosMes &p) { p.DataAdmissao = 20260112, p.Empresa.PropAdmEmp = 1; },
         30, 19, 20},
        {"admitted on the 12th, calendar days", [](TDadosMes &p) { p.DataAdmissao = 20260112; }, 31, 20, 20},
        {"admitted on the 1st, thirty days", [](TDadosMes &p) { p.DataAdmissao = 20260101, p.Empresa.PropAdmEmp = 1; },
         30, 30, 30},
        {"dismissed on the 20th, thirty days",
         [](TDadosMes &p) { p.DataRescisao = 20260120, p.Empresa.PropResEmp = true; }, 30, 20, 20},
        {"dismissed on the 20th, calendar days", [](TDadosMes &p) { p.DataRescisao = 20260120; }, 31, 20, 20},
        {"dismissed on the last day, thirty days",
         [](TDadosMes &p) { p.DataRescisao = 20260131, p.Empresa.PropResEmp = true; }, 30, 30, 30},
        {"sick leave from the 17th, thirty days",
         [](TDadosMes &p) {
             p.Situacoes = {Sit(TGruPSit::gpsDoenca, 20260117, 20260220)};
             p.Empresa.PropSitEmp = true;
         },
         30, 30, 15},
        {"sick leave from the 17th, calendar days",
         [](TDadosMes &p) { p.Situacoes = {Sit(TGruPSit::gpsDoenca, 20260117, 20260220)}; }, 31, 31, 16},
        {"sick leave from the 17th in an integral calculation",
         [](TDadosMes &p) {
             p.Situacoes = {Sit(TGruPSit::gpsDoenca, 20260117, 20260220)};
             p.Integral = true;
         },
         30, 30, 30},
        {"whole month on an open leave",
         [](TDadosMes &p) {
             p.Situacoes = {Sit(TGruPSit::gpsDoenca, 20251210, 0)};
             p.Empresa.PropSitEmp = true;
         },
         31, 31, 0},
        {"ten vacation days, thirty days",
         [](TDadosMes &p) {
             p.DiasFerMes = N(10);
             p.Empresa.PropFerEmp = true;
         },
         30, 30, 20},
        {"hourly", [](TDadosMes &p) { p.Horista = true; }, 31, 31, 31},
        {"February, admitted on the 10th, February rule",
         [](TDadosMes &p) {
             p.Referencia = 202602;
             p.DataAdmissao = 20260210;
             p.Empresa.PropAdmEmp = 2;
         },
         30, 21, 21},
        {"no company settings", [](TDadosMes &p) { p.DataAdmissao = 20260112, p.Empresa.Presente = false; }, 30, 19,
         20},
        // a month reached only by the notice projection has no termination day: none of it is worked
        {"February reached by the notice projection",
         [](TDadosMes &p) {
             p.Referencia = 202602;
             p.DataRescisao = 20260120;
             p.DataProjecao = 20260219;
         },
         28, 0, 0},
        {"projection in the month of the termination",
         [](TDadosMes &p) { p.DataRescisao = 20260105, p.DataProjecao = 20260125; }, 31, 5, 5},
        {"reduction agreement, calendar days", [](TDadosMes &p) { p.Reducao = true; }, 31, 31, 31},
        {"reduction agreement, thirty days",
         [](TDadosMes &p) {
             p.Reducao = true;
             p.Empresa.PropAdmEmp = 1;
             p.Empresa.PropResEmp = true;
         },
         30, 30, 30},
    };
    for (const Caso &c : casos) {
        TDadosMes p;
        p.Referencia = 202601;
        c.ajusta(p);
        const TDiasMes d = ContaDiasMes(p);
        EXPECT_EQ(d.DiasMesCalc, N(c.mesCalc)) << c.nome;
        EXPECT_EQ(d.DiasMesTrab, N(c.mesTrab)) << c.nome;
        EXPECT_EQ(d.DiasTrab, N(c.trab)) << c.nome;
    }
}

TEST(DiasMes, SituationDaysByGroupClippedToTheMonth) {
    TDadosMes p;
    p.Referencia = 202601;
    p.Situacoes = {Sit(TGruPSit::gpsDoenca15, 20251225, 20260108), Sit(TGruPSit::gpsDoenca, 20260109, 20260131, true),
                   Sit(TGruPSit::gpsMaternidade, 20250101, 20250501, true)};
    const TDiasMes d = ContaDiasMes(p);
    EXPECT_EQ(d.DiasSitGrupo[size_t(TGruPSit::gpsDoenca15)], N(8));
    EXPECT_EQ(d.DiasSitGrupo[size_t(TGruPSit::gpsDoenca)], N(23));
    EXPECT_EQ(d.DiasSitGrupo[size_t(TGruPSit::gpsMaternidade)], N(0)); // ended before the month
    EXPECT_EQ(d.DiasSitMes, N(31));
    EXPECT_EQ(d.DiasSitSalFam, N(23));
    EXPECT_EQ(d.DiasSitSemDesconto, N(31));
    TContagens c;
    PreencheContagens(p, d, c);
    EXPECT_EQ(c.DiasSitAuxDoe15, N(8));
    EXPECT_EQ(c.DiasSitAuxDoe, N(23));
    EXPECT_EQ(c.DiasMesCalc, N(31)); // the whole month in situations: calendar days
}

// The options of the interpreter's day names leave events out of a count: the averages ask for the
// days worked without situations and vacation (17 days of leave and 5 of vacation in a month of 31, the
// company counting every event by the calendar).
TEST(DiasMes, TheOptionsLeaveTheEventsTheyNameOutOfTheCounts) {
    TDadosMes p;
    p.Referencia = 202601;
    p.Situacoes = {Sit(TGruPSit::gpsDoenca, 20260115, 20260131)};
    p.DiasFerMes = N(5);
    struct Caso {
        const char *nome;
        bool sit, fer;
        int mesCalc, mesTrab, trab;
    } casos[] = {
        {"everything counts", true, true, 31, 9, 9},
        {"without situations: the vacation sets the calendar", false, true, 31, 26, 26},
        // the divisor no longer sees the vacation; the days worked stay on the calendar of a vacation month
        {"without situations or vacation (the averages)", false, false, 30, 30, 31},
    };
    for (const Caso &c : casos) {
        TOpcoesDias o;
        o.Sit = c.sit;
        o.Fer = c.fer;
        const Currency divisor = DiasMesCalc(p, o);
        EXPECT_EQ(divisor, N(c.mesCalc)) << c.nome;
        EXPECT_EQ(DiasMesTrab(p, divisor, o), N(c.mesTrab)) << c.nome;
        EXPECT_EQ(DiasTrab(p, divisor, o), N(c.trab)) << c.nome;
    }
    TOpcoesDias meses13;
    meses13.Meses13 = true;
    EXPECT_EQ(DiasMesCalc(p, meses13), N(31)); // the 13th-salary months: calendar days
}

// A transfer into the company on the 16th of January: the fifteen days before it were worked at the
// other contract. The vacation days already counted before the transfer are not left out twice from the
// days worked; an admission in the month counts the gap from the admission day; in a 13th-salary
// calculation an admission in the month leaves the transfer aside.
TEST(DiasMes, ATransferIntoTheCompanyLeavesOutTheDaysBeforeIt) {
    struct Caso {
        const char *nome;
        std::function<void(TDadosMes &)> ajusta;
        int mesCalc, mesTrab, trab;
    };
    const Caso casos[] = {
        {"transfer on the 16th", [](TDadosMes &) {}, 30, 15, 15},
        {"transfer on the 1st", [](TDadosMes &p) { p.DataTransEnt = 20260101; }, 30, 30, 30},
        {"transfer in another month", [](TDadosMes &p) { p.DataTransEnt = 20251216; }, 30, 30, 30},
        {"three vacation days before the transfer",
         [](TDadosMes &p) {
             p.DiasFerMes = N(3);
             p.DiasFerMesAntTrans = N(3);
         },
         31, 13, 16},
        {"admitted on the 5th, transferred on the 16th", [](TDadosMes &p) { p.DataAdmissao = 20260105; }, 31, 16, 16},
        {"admitted on the 5th, transferred on the 16th, 13th salary",
         [](TDadosMes &p) {
             p.DataAdmissao = 20260105;
             p.Calculo13 = true;
         },
         31, 27, 16},
        {"transferred on the 16th, 13th salary", [](TDadosMes &p) { p.Calculo13 = true; }, 30, 15, 15},
    };
    for (const Caso &c : casos) {
        TDadosMes p;
        p.Referencia = 202601;
        p.DataTransEnt = 20260116;
        c.ajusta(p);
        const TDiasMes d = ContaDiasMes(p);
        EXPECT_EQ(d.DiasMesCalc, N(c.mesCalc)) << c.nome;
        const TOpcoesDias todas;
        EXPECT_EQ(DiasMesTrab(p, d.DiasMesCalc, todas), N(c.mesTrab)) << c.nome;
        EXPECT_EQ(d.DiasTrab, N(c.trab)) << c.nome;
    }
    // The options that leave the transfer aside: the count itself, and the 13th-salary months.
    TDadosMes p;
    p.Referencia = 202601;
    p.DataTransEnt = 20260116;
    TOpcoesDias semTransf;
    semTransf.Tran = false;
    EXPECT_EQ(DiasTrab(p, N(30), semTransf), N(30));
    EXPECT_EQ(DiasMesTrab(p, N(30), semTransf), N(30));
    TOpcoesDias meses13;
    meses13.Meses13 = true;
    EXPECT_EQ(DiasMesTrab(p, N(31), meses13), N(31));
}

// Unjustified absences are days not worked only when the count asks for them, rounded to whole days
// with a half going to the even day; the period's count replaces the month's when asked.
TEST(DiasMes, UnjustifiedAbsencesAreLeftOutWhenAsked) {
    struct Caso {
        const char *nome;
        Currency faltas;
        bool fal, falPer;
        int trab;
    } casos[] = {
        {"not asked", N(2), false, false, 30},
        {"two days", N(2), true, false, 28},
        {"two and a half: to the even two", Currency::FromRaw(25000), true, false, 28},
        {"three and a half: to the even four", Currency::FromRaw(35000), true, false, 26},
        {"the period's five days", N(2), true, true, 25},
        {"more absences than days", N(40), true, false, 0},
    };
    for (const Caso &c : casos) {
        TDadosMes p;
        p.Referencia = 202601;
        p.DiasFalNaoJust = c.faltas;
        p.DiasFaltasNJPeriodo = N(5);
        TOpcoesDias o;
        o.Fal = c.fal;
        o.FalPer = c.falPer;
        EXPECT_EQ(DiasTrab(p, N(30), o), N(c.trab)) << c.nome;
        if (!c.falPer) {
            EXPECT_EQ(DiasMesTrab(p, N(30), o), N(c.trab)) << c.nome;
        }
    }
}

// Two situations over the same days count the days once.
TEST(DiasMes, OverlappingSituationsCountEachDayOnce) {
    TDadosMes p;
    p.Referencia = 202601;
    p.Situacoes = {Sit(TGruPSit::gpsDoenca15, 20260105, 20260114), Sit(TGruPSit::gpsDoenca, 20260110, 20260119)};
    EXPECT_EQ(DiasSitNoMes(p), 15);
    EXPECT_EQ(ContaDiasMes(p).DiasSitMes, N(15));
}

} // namespace
