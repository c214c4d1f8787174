// Unemployment-insurance data of a dismissed employee: the last three salaries before the termination
// month with their months and sum, and the months worked (15 days or more) in the 36 months before
// the termination. Employee 16 of the demo (monthly, admitted 11/01/2016) is dismissed here.
#include "functions/FuncoesTeste.h"

#include <string>
#include <vector>

namespace folha::test {
namespace {

class SeguroDesempregoTest : public FuncoesTest {
protected:
    static void Rescisao(const std::string &prData) {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 16, '" +
             prData + "', " + prData.substr(0, 4) + prData.substr(5, 2) + ")");
    }
    static void Admissao(const std::string &prData) {
        Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '" + prData + "' where BDCODEMP = 1 and BDCODCOL = 16");
    }
    //! The highest remuneration of a month, as the stored normal payroll keeps it.
    static void Remuneracao(int prRef, const char *prValor) {
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDMAIORREMFN) values (1, 16, " +
             std::to_string(prRef) + ", " + prValor + ")");
    }
    TIntCalc &Interpretador(int prRef) { return Prepara("BDCODCOL = 16", prRef); }
};

TEST_F(SeguroDesempregoTest, TheLastThreeSalariesBeforeTheTerminationMonth) {
    Rescisao("2024-06-20");
    for (auto [ref, valor] : std::vector<std::pair<int, const char *>>{
             {202406, "9999"}, {202405, "3300"}, {202404, "3200"}, {202403, "3100"}, {202402, "3000"}})
        Remuneracao(ref, valor);
    TIntCalc &p = Interpretador(202406);
    EXPECT_EQ(p.GetSgd_Mes_Ult(), Currency::FromUnits(5));
    EXPECT_EQ(p.GetSgd_Sal_Ult(), Brl("3300"));
    EXPECT_EQ(p.GetSgd_Mes_Penul(), Currency::FromUnits(4));
    EXPECT_EQ(p.GetSgd_Sal_Penul(), Brl("3200"));
    EXPECT_EQ(p.GetSgd_Mes_AntPenul(), Currency::FromUnits(3));
    EXPECT_EQ(p.GetSgd_Sal_AntPenul(), Brl("3100"));
    EXPECT_EQ(p.GetSgd_Soma_3_Ult(), Brl("9600"));
    // From 20/06/2021: June 2021 has 11 days in the window, July 2021 to May 2024 are 35 whole months,
    // June 2024 has 20 days.
    EXPECT_EQ(p.GetSgd_Qtd_Meses_Trab(), Currency::FromUnits(36));
}

TEST_F(SeguroDesempregoTest, AMonthWithoutRemunerationLeavesItsSlotToTheMonthBefore) {
    Rescisao("2024-06-20");
    Remuneracao(202405, "3300");
    Remuneracao(202404, "0");
    Remuneracao(202402, "3000");
    TIntCalc &p = Interpretador(202406);
    EXPECT_EQ(p.GetSgd_Mes_Ult(), Currency::FromUnits(5));
    EXPECT_EQ(p.GetSgd_Mes_Penul(), Currency::FromUnits(2));
    EXPECT_EQ(p.GetSgd_Mes_AntPenul(), Currency());
    EXPECT_EQ(p.GetSgd_Sal_AntPenul(), Currency());
    EXPECT_EQ(p.GetSgd_Soma_3_Ult(), Brl("6300"));
}

TEST_F(SeguroDesempregoTest, MonthsWorkedFromAnAdmissionInTheWindow) {
    struct Caso {
        const char *Admissao, *Rescisao;
        int Meses;
    };
    const Caso casos[] = {
        // January (30 days) to May, and June with 15 days worked.
        {"2024-01-02", "2024-06-15", 6},
        // June with 14 days does not count.
        {"2024-01-02", "2024-06-14", 5},
        // Admitted on 20/03/2023: March has 11 days; April 2023 to May 2024 and June's 20 days count.
        {"2023-03-20", "2024-06-20", 15},
        // Termination on the 10th: 21 days of June 2021 in the window count, June 2024's 10 do not.
        {"2016-01-11", "2024-06-10", 36},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 16");
        Admissao(c.Admissao);
        Rescisao(c.Rescisao);
        TIntCalc &p = Interpretador(202406);
        EXPECT_EQ(p.GetSgd_Qtd_Meses_Trab(), Currency::FromUnits(c.Meses)) << c.Admissao << " " << c.Rescisao;
    }
}

TEST_F(SeguroDesempregoTest, AbsencesTakeDaysOffButLeavesDoNot) {
    // Termination on 20/06/2024: every month of the window counts (36) until February 2024 keeps fewer
    // than 15 days worked (the demo company counts every month as 30 days).
    struct Caso {
        int Faltas;
        bool Licenca; //!< a sickness leave over the whole of February
        int Meses;
    };
    const Caso casos[] = {{15, false, 36}, {16, false, 35}, {0, true, 36}, {15, true, 36}};
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (60, 'Auxílio-doença', 1)");
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 16");
        Exec("delete from QRH_EMP_TFALTAS_ITENS where BDCODEMP = 1 and BDCODCOL = 16");
        Exec("delete from QRH_EMP_TSITCOL where BDCODEMP = 1 and BDCODCOL = 16");
        Rescisao("2024-06-20");
        for (int d = 1; d <= c.Faltas; ++d)
            Exec(
                "insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL) values (1, 16, "
                "'2024-02-" +
                std::string(d < 10 ? "0" : "") + std::to_string(d) + "', 1, 202402)");
        if (c.Licenca)
            Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
                 "values (1, 16, 60, '2024-02-01', '2024-02-29')");
        TIntCalc &p = Interpretador(202406);
        EXPECT_EQ(p.GetSgd_Qtd_Meses_Trab(), Currency::FromUnits(c.Meses)) << c.Faltas << " " << c.Licenca;
    }
}

TEST_F(SeguroDesempregoTest, ASecondGetterReadsWhatTheFirstComputed) {
    Rescisao("2024-06-20");
    Remuneracao(202405, "3300");
    TIntCalc &p = Interpretador(202406);
    EXPECT_EQ(p.GetSgd_Sal_Ult(), Brl("3300"));
    Exec("delete from QRHF_EMP_TFOLHANORMAL");
    TDAOFactory vazio{nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory};
    vazio.AddFieldDef("BDREFFN", VarType::Integer);
    vazio.AddFieldDef("BDMAIORREMUNERACAO", VarType::Money);
    p.FDAOMaiorRemuneracao = &vazio;
    EXPECT_EQ(p.GetSgd_Soma_3_Ult(), Brl("3300"));
    EXPECT_EQ(p.GetSgd_Sal_Ult(), Brl("3300"));
    p.FDAOMaiorRemuneracao = nullptr;
}

TEST_F(SeguroDesempregoTest, AnEmployeeNotDismissedHasNoData) {
    Remuneracao(202405, "3300");
    TIntCalc &p = Interpretador(202406);
    EXPECT_EQ(p.GetSgd_Sal_Ult(), Currency());
    EXPECT_EQ(p.GetSgd_Qtd_Meses_Trab(), Currency());
}

} // namespace
} // namespace folha::test
