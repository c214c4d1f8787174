// Vacation at termination: the days still due of each acquisition period (expired, in double,
// proportional), the days already given, and the days the projection of an indemnified notice adds.
// Employee 16 of the demo is admitted and dismissed here on the dates of each case.
#include "functions/FuncoesTeste.h"

#include <string>
#include <vector>

namespace folha::test {
namespace {

class FeriasRescisaoTest : public FuncoesTest {
protected:
    static void Contrato(const std::string &prAdmissao, const std::string &prRescisao,
                         const std::string &prProjecao = "") {
        Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '" + prAdmissao + "' where BDCODEMP = 1 and BDCODCOL = 16");
        Exec("delete from QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 16");
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDPROJECAOAVISO) "
             "values (1, 16, '" +
             prRescisao + "', " + prRescisao.substr(0, 4) + prRescisao.substr(5, 2) + ", " +
             (prProjecao.empty() ? "null" : "'" + prProjecao + "'") + ")");
    }
    static void Gozo(const std::string &prIniPeriodo, int prDias, int prAbono) {
        Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDQTDGOZOFE, BDQTDABONOFE) "
             "values (1, 16, '" +
             prIniPeriodo + "', 1, " + std::to_string(prDias) + ", " + std::to_string(prAbono) + ")");
    }
    Currency Nome(const std::string &prNome) {
        Variant v;
        TArgs sem;
        EXPECT_TRUE(p->GetValue(prNome, v, sem)) << prNome;
        return v.Type() == VarType::Boolean ? Currency::FromUnits(v.AsBoolean() ? 1 : 0) : v.AsCurrency();
    }
};

TEST_F(FeriasRescisaoTest, DaysDueByKindOfPeriod) {
    struct Caso {
        const char *Descricao, *Admissao;
        std::vector<std::string> Dados; //!< SQL run before the calculation
        const char *Venc, *Dob, *Prop, *PagPerAnt;
    };
    // Dismissed on 20/06/2024; the period that started on 10/03/2024 has 3 months (and 11 days).
    const Caso casos[] = {
        {"one expired period", "2023-03-10", {}, "30", "0", "7.5", "0"},
        {"the expired period enjoyed and sold",
         "2023-03-10",
         {"insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDQTDGOZOFE, BDQTDABONOFE) "
          "values (1, 16, '2023-03-10', 1, 20, 10)"},
         "0",
         "0",
         "7.5",
         "30"},
        {"a period whose concession year passed is due in double",
         "2021-03-10",
         {"insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDQTDGOZOFE, BDQTDABONOFE) "
          "values (1, 16, '2021-03-10', 1, 30, 0)"},
         "30",
         "30",
         "7.5",
         "30"},
        {"10 absences leave 24 days a year", "2023-03-10", {"faltas 2024-04 10"}, "30", "0", "6", "0"},
        {"seven months of sickness benefit lose the period",
         "2023-03-10",
         {"insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (70, 'Auxílio-doença', 1)",
          "insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) "
          "values (1, 16, 70, '2023-04-01', '2023-10-31')"},
         "0",
         "0",
         "7.5",
         "0"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TFERIAS");
        Exec("delete from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 16");
        Exec("delete from QRH_EMP_TSITCOL where BDCODCOL = 16");
        Exec("delete from QRH_BASE_TPREPSIT where BDCODSIT = 70");
        Contrato(c.Admissao, "2024-06-20");
        for (const std::string &sql : c.Dados) {
            if (sql.rfind("faltas ", 0) == 0) { // absences on the first days of a month
                for (int d = 1; d <= std::stoi(sql.substr(15)); ++d)
                    Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL) values (1, 16, "
                         "'" +
                         sql.substr(7, 7) + "-" + (d < 10 ? "0" : "") + std::to_string(d) + "', 1)");
                continue;
            }
            Exec(sql);
        }
        Prepara("BDCODCOL = 16", 202406);
        EXPECT_EQ(Nome("diasferrescvenc"), Brl(c.Venc)) << c.Descricao;
        EXPECT_EQ(Nome("diasferrescdob"), Brl(c.Dob)) << c.Descricao;
        EXPECT_EQ(Nome("diasferrescprop"), Brl(c.Prop)) << c.Descricao;
        EXPECT_EQ(Nome("diasferrescpagperant"), Brl(c.PagPerAnt)) << c.Descricao;
    }
}

TEST_F(FeriasRescisaoTest, TheAdditionalsFlagsNeedDaysAndAPercentage) {
    Contrato("2023-03-10", "2024-06-20");
    for (const auto &[percentual, esperado] : std::vector<std::pair<const char *, int>>{{"20", 1}, {"0", 0}}) {
        Exec(std::string("update QRH_EMP_TCOLCON set BDPERCADICINSALUB = ") + percentual +
             " where BDCODEMP = 1 and BDCODCOL = 16");
        Prepara("BDCODCOL = 16", 202406);
        EXPECT_EQ(Nome("feriasvencrescadicins"), Currency::FromUnits(esperado)) << percentual;
        EXPECT_EQ(Nome("feriasdobrescadicins"), Currency()) << percentual; // no days in double
    }
}

TEST_F(FeriasRescisaoTest, DaysGainedDuringTheProjectedNotice) {
    struct Caso {
        const char *Admissao, *Projecao, *Dias, *Meses;
    };
    const Caso casos[] = {
        {"2023-03-10", "2024-07-20", "2.5", "1"}, // 3 twelfths at the termination, 4 at the projection
        {"2023-03-10", "2024-08-05", "5", "2"},   // the last 27 days make a fifth
        {"2023-06-25", "2024-07-25", "2.5", "1"}, // the notice completes the period and opens the next
        {"2023-03-10", "", "0", "0"},             // no projection
    };
    for (const Caso &c : casos) {
        Contrato(c.Admissao, "2024-06-20", c.Projecao);
        Prepara("BDCODCOL = 16", 202406);
        EXPECT_EQ(Nome("diasFeriasIndenizado"), Brl(c.Dias)) << c.Admissao << " " << c.Projecao;
        EXPECT_EQ(Nome("mesesFeriasIndenizado"), Brl(c.Meses)) << c.Admissao << " " << c.Projecao;
    }
}

// The indemnified notice projects the contract (CLT art. 487 §1): a period that the projection completes is
// due whole, not proportional, and a concession year that the projection passes makes its period due in
// double. Dismissed on 20/06/2024, with the notice projected or not.
TEST_F(FeriasRescisaoTest, TheProjectedNoticeCompletesThePeriodsAndRunsTheirConcessionYears) {
    struct Caso {
        const char *Admissao, *Projecao, *Venc, *Dob, *Prop, *Indenizado;
    };
    const Caso casos[] = {
        // 10/07/2023-09/07/2024: 11 twelfths at the termination (10/06-20/06 is 11 days), 27.5 days;
        // completed on 09/07 by the projection to 23/07, 30 days due; the 14 days of the next period are
        // no twelfth.
        {"2023-07-10", "", "0", "0", "27.5", "0"},
        {"2023-07-10", "2024-07-23", "30", "0", "0", "0"},
        // 10/07/2022-09/07/2023 was to be granted by 09/07/2024: the termination is inside its concession
        // year, the projection past it.
        {"2022-07-10", "", "30", "0", "27.5", "0"},
        {"2022-07-10", "2024-07-23", "30", "30", "0", "0"},
        // 25/06/2023-24/06/2024 completed by the projection to 25/07 and the next period's month (25/06-24/07).
        {"2023-06-25", "2024-07-25", "30", "0", "0", "2.5"},
        // The concession year of 21/06/2022-20/06/2023 ends on 20/06/2024, the termination's day: not yet
        // in double; that of 20/06/2022-19/06/2023 ended the day before.
        {"2022-06-21", "", "60", "0", "0", "0"},
        {"2022-06-20", "", "30", "30", "0", "0"},
    };
    Exec("delete from QRH_EMP_TFERIAS");
    for (const Caso &c : casos) {
        Contrato(c.Admissao, "2024-06-20", c.Projecao);
        Prepara("BDCODCOL = 16", 202406);
        const std::string caso = std::string(c.Admissao) + " " + c.Projecao;
        EXPECT_EQ(Nome("diasferrescvenc"), Brl(c.Venc)) << caso;
        EXPECT_EQ(Nome("diasferrescdob"), Brl(c.Dob)) << caso;
        EXPECT_EQ(Nome("diasferrescprop"), Brl(c.Prop)) << caso;
        EXPECT_EQ(Nome("diasFeriasIndenizado"), Brl(c.Indenizado)) << caso;
    }
}

} // namespace
} // namespace folha::test
