// Months of the 13th salary read from the employee's stored situations and absences of the whole year,
// as a calculation of December sees them (the calculation itself selects the situations of its month
// only), and the extension of a maternity leave paid by the employer.
#include "functions/FuncoesTeste.h"

#include <array>
#include <string>

namespace folha::test {
namespace {

class Meses13SituacoesTest : public FuncoesTest {
protected:
    TIntCalc &Dezembro(int prCol) {
        return Prepara("BDCODCOL = " + std::to_string(prCol), 202512, TTipoCalculoRH::tcalc13Salario);
    }
    int Nome(const std::string &prNome) {
        Variant v;
        TArgs sem;
        EXPECT_TRUE(p->GetValue(prNome, v, sem)) << prNome;
        return prNome.rfind("faltas", 0) == 0 ? int(v.AsCurrency().Raw() / Currency::Scale) : v.AsInteger();
    }
    //! prDias absence entries of kind prTipo from the first day of April 2025.
    static void Faltas(int prCol, int prDias, int prTipo) {
        for (int d = 1; d <= prDias; ++d)
            Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) values (1, " +
                 std::to_string(prCol) + ", '2025-04-" + (d < 10 ? "0" : "") + std::to_string(d) + "', " +
                 std::to_string(prTipo) + ", 202504)");
    }
};

TEST_F(Meses13SituacoesTest, TheWorkAccidentLeaveOfAugustToDecemberIsCountedApart) {
    // Employee 20 of the demo was away after a work accident from 04/08 to 19/12/2025: August has 3 days
    // worked, December 12; both go with September to November to the work-accident months.
    Dezembro(20);
    EXPECT_EQ(Nome("meses13"), 7);
    EXPECT_EQ(Nome("mesesactra13"), 5);
    EXPECT_TRUE(p->GetDireito13PBM(7));
    EXPECT_FALSE(p->GetDireito13PBM(8));
    EXPECT_FALSE(p->GetDireito13PBM(12));
}

TEST_F(Meses13SituacoesTest, ALeaveEndedBeforeTheMonthOfTheCalculationStillCounts) {
    // A sickness benefit from 10/04 to 31/05/2025 (kind 2 of the demo, group 1) is not a situation of
    // December: the walk reads the year's. April keeps 9 days worked and May none.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
         "values (1, 2, 2, '2025-04-10', '2025-05-31')");
    Dezembro(2);
    EXPECT_EQ(Nome("meses13"), 10);
    EXPECT_EQ(Nome("mesesdoe13"), 2);
    EXPECT_FALSE(p->GetDireito13PBM(5));
}

TEST_F(Meses13SituacoesTest, WholeDayAbsencesTakeDaysOffTheirMonth) {
    struct Caso {
        int Dias, Tipo, Meses, FaltasAbr;
    };
    const Caso casos[] = {
        {15, 1, 12, 15}, // April keeps 15 days worked
        {16, 1, 11, 16}, // 14 days: April does not count
        {16, 2, 11, 16}, // absences of the company's own kind are whole days too
        {16, 0, 12, 0},  // late arrivals are hours, not days
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TFALTAS_ITENS where BDCODEMP = 1 and BDCODCOL = 1");
        Faltas(1, c.Dias, c.Tipo);
        Dezembro(1);
        EXPECT_EQ(Nome("meses13"), c.Meses) << c.Dias << " of kind " << c.Tipo;
        EXPECT_EQ(Nome("faltasabr"), c.FaltasAbr) << c.Dias << " of kind " << c.Tipo;
        EXPECT_EQ(Nome("faltasmai"), 0);
    }
}

TEST_F(Meses13SituacoesTest, TheAbsenceDaysOfEveryMonthOfTheYearComeInOneList) {
    Faltas(1, 15, 1);
    Dezembro(1);
    const std::array<Currency, 12> faltas = p->GetListaFaltasDiasAno();
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(faltas[mes - 1], Currency::FromUnits(mes == 4 ? 15 : 0)) << "month " << mes;
}

TEST_F(Meses13SituacoesTest, TheMaternityExtensionHasItsOwnDays) {
    // 120 days of maternity paid by the employer from 01/03/2025 (to 28/06) and the 60 days of the
    // extension from 29/06 to 27/08: March to August are employer-paid maternity months.
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (50, 'Licença-maternidade', 4)");
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDPRORROGMATSIT) "
         "values (51, 'Prorrogação da licença-maternidade', 4, 'TRUE')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
         "values (1, 1, 50, '2025-03-01', '2025-06-28')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
         "values (1, 1, 51, '2025-06-29', '2025-08-27')");
    Dezembro(1);
    EXPECT_EQ(Nome("diasmatemp13"), 120);
    EXPECT_EQ(Nome("diasprogmat13"), 60); // 2 days of June, 31 of July, 27 of August
    EXPECT_EQ(Nome("mesesmatemp13"), 6);
    EXPECT_EQ(Nome("meses13"), 6);
    EXPECT_TRUE(p->GetDireito13PBM(7));
}

} // namespace
} // namespace folha::test
