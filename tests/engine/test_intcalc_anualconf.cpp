// The configurable annual consultation on the demo database: a formula evaluated for each employee
// and month of a year, from what is stored for that month (salary history, admission, termination).
#include "engine/uIntCalc_AnualConf.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/ParserFormulaJOV.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace {

// Runs one formula per employee and month of 2025 against the demo database and checks the twelve
// results, their total and the error texts of each row. A test first changes stored rows with Exec
// when it needs another history, then calls Executa, picks an employee with Linha and flattens the
// months with Meses. Formulas refused as a whole surface as exceptions from Executa, while a
// failure in a single month is read from the row's Erros. The consultation object belongs to the
// fixture, so its interpreter can still be inspected after a run.
class ConsultaAnualTest : public DemoDatabaseTest {
protected:
    std::vector<TLinhaConsultaAnual> Executa(const std::string &formula, int emp = 0, int col = 0) {
        return consulta.Executa(2025, formula, emp, col);
    }
    // Returns a reference into the caller's vector, so the result of Executa must be kept in a
    // variable first; a temporary would leave it dangling. Only the employee code is compared and
    // the first match wins.
    static const TLinhaConsultaAnual &Linha(const std::vector<TLinhaConsultaAnual> &linhas, int col) {
        for (const TLinhaConsultaAnual &l : linhas)
            if (l.CodCol == col)
                return l;
        throw std::runtime_error("colaborador " + std::to_string(col) + " fora da consulta");
    }
    // An empty month becomes "-", which keeps it distinct from a month whose value is 0.
    static std::vector<std::string> Meses(const TLinhaConsultaAnual &l) {
        std::vector<std::string> m;
        for (const auto &v : l.Meses)
            m.push_back(v ? v->AsString() : "-");
        return m;
    }
    TConsultaAnualConfiguravel consulta;
};

TEST_F(ConsultaAnualTest, TheSalaryOfEachMonthFollowsTheStoredHistoryAndTheDaysOfTheMonth) {
    // Ana Paula (monthly, 3850.00) has a raise to 4100.00 from July 2025.
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 1, '2025-06-20', '2025-07-01', 4100.00, 2)");
    const auto linhas = Executa("salmes");
    const TLinhaConsultaAnual &ana = Linha(linhas, 1);
    EXPECT_EQ(ana.Nome, "Ana Paula Ferreira");
    // June still shows 3850 although the raise is dated 20 June: the effective date, 1 July,
    // decides. The total is 6 x 3850 + 6 x 4100 = 47700.
    EXPECT_EQ(Meses(ana), (std::vector<std::string>{"3850", "3850", "3850", "3850", "3850", "3850", "4100", "4100",
                                                    "4100", "4100", "4100", "4100"}));
    ASSERT_TRUE(ana.Total());
    EXPECT_EQ(ana.Total()->ToString(2), "47700.00");
    // Marcos is paid by the hour (18.40 x 220 hours): his month follows its calendar days.
    const TLinhaConsultaAnual &marcos = Linha(linhas, 3);
    // 18.40 x 220 = 4048.00 for 30 days; January gives 4048 / 30 x 31 = 4182.93 and February 4048
    // / 30 x 28 = 3778.13.
    EXPECT_EQ(marcos.Meses[0]->AsString(), "4182.93");
    EXPECT_EQ(marcos.Meses[1]->AsString(), "3778.13");
    EXPECT_TRUE(ana.Erros.empty() && marcos.Erros.empty());
}

TEST_F(ConsultaAnualTest, AMonthCountsOnlyWhenTheContractIsActiveAndAFlagIsNotSharedBetweenEmployees) {
    // A contract admitted in April and one terminated in September of the year.
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-04-14', BDREFADMCOL = 202504 where BDCODEMP = 1 and "
         "BDCODCOL = 4");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, 2, "
         "'2025-09-30', 202509)");
    const auto linhas = Executa("iif(admmes, 1, 0)");
    // The admission month counts although the contract starts on the 14th; the months before it
    // are empty, not 0.
    EXPECT_EQ(Meses(Linha(linhas, 4)),
              (std::vector<std::string>{"-", "-", "-", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Meses(Linha(linhas, 2)),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0", "0", "-", "-", "-"}));
    EXPECT_EQ(Meses(Linha(linhas, 8)), std::vector<std::string>(12, "0"));
    // Empty months are left out of the total: April's 1 plus eight zeros.
    EXPECT_EQ(Linha(linhas, 4).Total()->ToString(0), "1");
}

TEST_F(ConsultaAnualTest, TheEmployeeFilterSelectsOneContract) {
    const auto linhas = Executa("codcol * 100 + mescalculo", 1, 8);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].CodCol, 8);
    EXPECT_EQ(linhas[0].Meses[0]->AsString(), "801");
    EXPECT_EQ(linhas[0].Meses[11]->AsString(), "812");
    // The interpreter stays positioned on the employee of the last run.
    EXPECT_EQ(consulta.IntCalc().GetCodCol(), 8);
}

TEST_F(ConsultaAnualTest, ABadFormulaIsRefusedBeforeAnyMonthIsRead) {
    struct Caso {
        const char *formula;
        EParserError::Kind tipo;
        // Matched as a fragment of the exception text. Columns count from 1: in "salmes +
        // salariox" the unknown name starts at column 10.
        const char *mensagem;
    };
    const Caso casos[] = {
        {"salmes * (2", EParserError::Kind::Syntax, "Fórmula: salmes * (2"},
        {"salmes + salariox", EParserError::Kind::UnknownName, "Nome desconhecido: salariox (coluna 10)"},
        {"salmes(202501, 3)", EParserError::Kind::ArgumentCount, "A função salmes espera 0 a 1 argumentos; recebeu 2"},
    };
    for (const Caso &c : casos) {
        try {
            Executa(c.formula);
            ADD_FAILURE() << c.formula << " was accepted";
        } catch (const EParserError &e) {
            EXPECT_EQ(e.GetKind(), c.tipo) << c.formula;
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
    }
    // A formula of blanks only is refused with a different exception type from the parser's.
    EXPECT_THROW(Executa("  "), EDadosInvalidos);
}

TEST_F(ConsultaAnualTest, AFormulaThatFailsForOneMonthLeavesItEmptyAndSaysWhere) {
    // An error of the formula itself and one raised inside a name (a name that needs two arguments).
    struct Caso {
        const char *formula;
        // Counted from 1 while Meses is indexed from 0, so Meses[mes] is the following month. It
        // must stay below 12 for that check.
        int mes;
        const char *erro;
    };
    const Caso casos[] = {
        {"100 / (mescalculo - 3)", 3, "Colaborador 8, 03/2025: Divisão por zero"},
        {"iif(mescalculo = 5, correcaoaliqpensaon(100), 100)", 5, "Colaborador 8, 05/2025: Falta de parâmetros"},
    };
    for (const Caso &c : casos) {
        const auto linhas = Executa(c.formula, 1, 8);
        ASSERT_EQ(linhas.size(), 1u);
        EXPECT_FALSE(linhas[0].Meses[size_t(c.mes - 1)]) << c.formula;
        // The next month is calculated normally: in April 100 / (4 - 3) = 100, and in June iif
        // takes its other branch without raising the error of the first.
        EXPECT_EQ(linhas[0].Meses[size_t(c.mes)]->AsString(), "100") << c.formula;
        ASSERT_EQ(linhas[0].Erros.size(), 1u) << c.formula;
        // Position 0 means the text must begin with the employee and month; more may follow.
        EXPECT_EQ(linhas[0].Erros[0].find(c.erro), 0u) << linhas[0].Erros[0];
    }
}

TEST_F(ConsultaAnualTest, SelfEmployedWorkersWithoutServicesInTheMonthGiveNoRows) {
    // The self-employed rows come from the month's services (the reports' tests store one); none here.
    EXPECT_TRUE(consulta.IntCalc().Executar(false, 1, 202501, PrimeiroDiaMes(202501), UltimoDiaMes(202501), 0, "", ""));
    // Finding nobody is not a failure: the call returns true, and only the empty dataset tells
    // that there are no rows.
    EXPECT_TRUE(consulta.IntCalc().Contratos().IsEmpty());
}

} // namespace
} // namespace folha::test
