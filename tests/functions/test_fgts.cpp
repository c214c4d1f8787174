// The FGTS deposit of a calculation on the demo database: the classic method with the cent carried to
// the 13th salary, the digital-FGTS method from the company's start, an apprentice's rate and the
// indemnified parts of a termination.
#include "functions/ImpostosTeste.h"

namespace folha::test {
namespace {

TEST_F(ImpostosTest, TheFGTSFollowsTheClassicOrTheDigitalMethod) {
    struct Caso {
        const char *nome;
        int col;
        const char *inicioDigital; // company's digital-FGTS start (nullptr: none)
        std::vector<std::pair<int, Currency>> itens;
        std::vector<std::pair<const char *, const char *>> esperado;
    };
    const std::vector<std::pair<int, Currency>> centavo{{1, Brl("1000.10")}, {101, Brl("1000.10")}};
    // Salary 2,000.00, indemnified vacation 1,000.00 and indemnified 13th 500.00 at 8 %.
    const std::vector<std::pair<int, Currency>> rescisao{{1, Brl("2000")}, {103, Brl("1000")}, {104, Brl("500")}};
    const std::vector<std::pair<const char *, const char *>> rescisaoEsperado{
        {"basefgts", "2000"},      {"valorfgts", "160"},     {"basefgtsFe", "1000"}, {"valorfgtsFe", "80"},
        {"basefgtsFeInd", "1000"}, {"valorfgtsFeInd", "80"}, {"basefgts13", "500"},  {"valorfgts13", "40"},
        {"basefgts13Ind", "500"},  {"valorfgts13Ind", "40"}, {"valorfgtscs", "0"},   {"valorfgtscs13", "0"}};
    const Caso casos[] = {
        // 8 % of 1,000.10 is 80.008, cut to 80.00 for each kind; 8 % of the 2,000.20 together is 160.01:
        // the classic method carries the cent to the 13th salary.
        {"classic, the cent goes to the 13th",
         1,
         nullptr,
         centavo,
         {{"basefgts", "1000.10"},
          {"valorfgts", "80.00"},
          {"basefgts13", "1000.10"},
          {"valorfgts13", "80.01"},
          {"cbasefgtsmensal_esocial", "0"},
          {"cvalorfgts13_esocial", "0"}}},
        {"digital start after the reference keeps the classic method",
         1,
         "2025-02-01",
         centavo,
         {{"valorfgts13", "80.01"}, {"cvalorfgtsmensal_esocial", "0"}}},
        // The eSocial figures are computed on their own bases: no cent moves.
        {"digital, each figure on its base",
         1,
         "2024-03-01",
         centavo,
         {{"basefgts", "1000.10"},
          {"valorfgts", "80.00"},
          {"basefgts13", "1000.10"},
          {"valorfgts13", "80.00"},
          {"cbasefgtsmensal_esocial", "1000.10"},
          {"cvalorfgtsmensal_esocial", "80.00"},
          {"cbasefgts13_esocial", "1000.10"},
          {"cvalorfgts13_esocial", "80.00"},
          {"cbasefgtsind_esocial", "0"}}},
        // The apprentice's rate is 2 %: 1,518.00 gives 30.36.
        {"apprentice", 9, nullptr, {{1, Brl("1518")}}, {{"basefgts", "1518"}, {"valorfgts", "30.36"}}},
        {"indemnified termination, classic", 2, nullptr, rescisao, rescisaoEsperado},
        // The indemnified figure is 8 % of 1,500.00 (120.00), shared 1,000 : 500 between vacation and 13th.
        {"indemnified termination, digital",
         2,
         "2024-03-01",
         rescisao,
         {{"basefgts", "2000"},
          {"valorfgts", "160"},
          {"basefgtsFeInd", "1000"},
          {"valorfgtsFeInd", "80"},
          {"basefgts13Ind", "500"},
          {"valorfgts13Ind", "40"},
          {"cbasefgtsind_esocial", "1500"},
          {"cvalorfgtsind_esocial", "120"},
          {"cbasefgtsmensal_esocial", "2000"}}},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_ESOCIAL_TFASEAMENTO");
        if (c.inicioDigital)
            Exec(std::string("insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDDATAFGTSDIGITAL) values (1, '") +
                 c.inicioDigital + "')");
        auto &k = Calcula(c.col, 202501, c.itens, {19});
        SCOPED_TRACE(c.nome);
        for (const auto &[nome, valor] : c.esperado)
            EXPECT_EQ(k.Resultado(nome), Brl(valor)) << nome;
        // The demo's FGTS item: reference "basefgts", value "valorfgts".
        EXPECT_EQ(k.ValorDaVerba(19), k.Resultado("valorfgts"));
        EXPECT_EQ(k.FVerbas->GetVerba(19)->wRef, k.Resultado("basefgts"));
        EXPECT_EQ(k.Interpretador().GetValFGTS13(), k.Resultado("valorfgts13"));
    }
}

} // namespace
} // namespace folha::test
