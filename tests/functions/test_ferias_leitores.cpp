// The vacation and voucher names read what the calculation loads from the database: the vacation
// records and their months, the vacation pay items of the month and the vouchers counted for the
// competence. Employee 1 of the demo (monthly, 3,850.00 before the raise of 01/2026) goes on vacation
// from 05/01/2026 to 24/01/2026 and sells 10 days.
#include "functions/FuncoesTeste.h"

#include <string>

namespace folha::test {
namespace {

class FeriasLeitoresTest : public FuncoesTest {
protected:
    Currency Nome(const std::string &prNome, TArgs prArgs = {}) {
        Variant v;
        EXPECT_TRUE(p->GetValue(prNome, v, prArgs)) << prNome;
        if (v.Type() == VarType::Boolean)
            return Currency::FromUnits(v.AsBoolean() ? 1 : 0);
        return v.Type() == VarType::Integer ? Currency::FromUnits(v.AsInteger()) : v.AsCurrency();
    }
    static void Ferias(const char *prSalBase) {
        Exec(std::string("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, "
                         "BDFIMPERAQUISFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDSALBASEFE) "
                         "values (1, 1, '2024-04-02', 1, '2025-04-01', '2026-01-05', '2026-01-24', 20, 10, ") +
             prSalBase + ")");
        Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE, "
             "BDDIASABOFE) values (1, 1, '2024-04-02', 1, 202601, 20, 10)");
        // The vacation item (900) and the allowance item (901) of January, and one of another month.
        for (const char *verba : {"900, 'Férias', '3.001.0.0'", "901, 'Abono pecuniário', '3.003.0.0'"})
            Exec(std::string("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (") + verba + ")");
        for (const char *linha : {"900, 202601, 20, 2566.67", "901, 202601, 10, 1283.33", "900, 202602, 0, 99"})
            Exec(std::string("insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, "
                             "BDREFFE, BDREFAUXVRFE, BDVALVRFE) values (1, 1, '2024-04-02', 1, ") +
                 linha + ")");
    }
};

TEST_F(FeriasLeitoresTest, TheVacationOfTheMonthIsReadFromItsTables) {
    Ferias("3000");
    Prepara("BDCODCOL = 1", 202601);
    Variant dias;
    TArgs sem;
    ASSERT_TRUE(p->GetValue("diasfermes", dias, sem));
    EXPECT_EQ(dias.AsInteger(), 20);
    EXPECT_EQ(Nome("valferiasfolha", TArgs{Variant(900), Variant(901)}), Brl("3850"));
    EXPECT_EQ(Nome("refauxferiasfolha", TArgs{Variant(900)}), Brl("20"));
    // Calculated on 3,000.00, below the salary of now: the vacation is complemented, with its days.
    EXPECT_EQ(Nome("complferias"), Currency::FromUnits(1));
    EXPECT_EQ(Nome("diasfermescompl"), Brl("20"));
    EXPECT_EQ(Nome("diasabmescompl"), Brl("10"));
    EXPECT_EQ(Nome("valferiasfolhacompl", TArgs{Variant(900)}), Brl("2566.67"));
}

TEST_F(FeriasLeitoresTest, AVacationNotScheduledHasNoDaysInTheMonth) {
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE) values (1, 1, '2025-04-02', 1)");
    Prepara("BDCODCOL = 1", 202601);
    Variant dias;
    TArgs sem;
    ASSERT_TRUE(p->GetValue("diasfermes", dias, sem));
    EXPECT_EQ(dias.AsInteger(), 0);
}

TEST_F(FeriasLeitoresTest, TheVouchersOfTheCompetence) {
    for (const char *linha : {"202601, 1, 'A', 22", "202601, 2, 'A', 10", "202601, 1, 'B', 3", "202512, 1, 'A', 21"})
        Exec(std::string("insert into QRHF_EMP_TAPVALREF (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODCONVREF, BDPERIODO, "
                         "BDQUANTIDADE) values (1, 1, ") +
             linha + ")");
    for (const char *linha : {"202601, 5, 44", "202601, 6, 20", "202512, 5, 42"})
        Exec(std::string("insert into QRHF_EMP_TAPVALTRANS (BDCODEMP, BDCODCOL, BDCOMPETENCIA, BDCODITI, BDQUANTIDADE) "
                         "values (1, 1, ") +
             linha + ")");
    Prepara("BDCODCOL = 1", 202601);
    struct Caso {
        const char *Nome;
        TArgs Args;
        int Quantidade;
    };
    const Caso casos[] = {
        {"qtdvalref", {}, 35},
        {"qtdvalref", TArgs{Variant(1)}, 25},
        {"qtdvalref", TArgs{Variant(1), Variant(1)}, 50}, // each argument naming the row counts it
        {"qtdvaltrans", {}, 64},
        {"qtdvaltrans", TArgs{Variant(6)}, 20},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Nome(c.Nome, c.Args), Currency::FromUnits(c.Quantidade)) << c.Nome << " " << c.Args.Count();
}

} // namespace
} // namespace folha::test
