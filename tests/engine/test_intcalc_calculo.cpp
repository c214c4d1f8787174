// The interpreter inside a calculation on the demo database: the eight steps with the calculation's
// hooks in order, and formula errors that leave the other employees calculated.
#include "engine/CalculoTeste.h"

namespace folha::test {
namespace {

TEST_F(CalculoTest, TheEightStepsRunTheCalculationsHooksInOrder) {
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = true;
    c.Itens = {{20, Currency()}, {1, Currency()}}; // rounding (class 9, step 5) and salary (step 3)
    c.Execute();
    const std::vector<std::string> esperado{"BeforeCalcula",
                                            "PosicionaTabelas",
                                            "SetProporc",
                                            "MontaVerbas",
                                            "Calcula",
                                            "BeforeIniciaVariaveis",
                                            "AfterIniciaVariaveis",
                                            "BeforeAddVerbasEspelho",
                                            "AfterAddVerbasEspelho",
                                            "CalculaMedias",
                                            "AfterCalculaMedias",
                                            "BeforeInstruction_03",
                                            "BeforeCalculaVerba:1",
                                            "AfterCalculaVerba:1",
                                            "BeforeCalculaImpostos",
                                            "AfterCalculaImpostos",
                                            "BeforeCalculaVerba:20",
                                            "AfterCalculaVerba:20",
                                            "BeforeCalculaArredondamento",
                                            "AfterCalculaArredondamento",
                                            "BeforeCalculaEstouro",
                                            "AfterCalculaEstouro",
                                            "AfterCalcula:1",
                                            "BeforePostCalculo:1",
                                            "AfterPostCalculo:1"};
    EXPECT_EQ(c.Hooks, esperado);
}

TEST_F(CalculoTest, AFormulaErrorOfOneEmployeeLeavesTheOthersCalculated) {
    auto &c = Seleciona("BDCODCOL in (1, 2)", 202601);
    c.Interpretar = true;
    // The salary item's formulas name functions of the payroll that this interpreter does not answer on
    // its own: each employee gets the error of both parts, the item is worth 0, and both are calculated.
    c.Itens = {{1, Currency()}};
    ExecutaCalculoGeral(c, 10);
    std::vector<std::string> colaboradores;
    for (const auto &i : lista.Itens()) {
        ASSERT_EQ(i.Categoria.size(), 2u);
        colaboradores.push_back(i.Categoria[1]);
    }
    EXPECT_EQ(colaboradores,
              (std::vector<std::string>{"Colaborador: 1", "Colaborador: 1", "Colaborador: 2", "Colaborador: 2"}));
    EXPECT_EQ(lista.Itens()[0].Texto,
              "Erro na fórmula referência da verba. Verba: 1-Salário mensal. Fórmula referência: diastrab. Erro: "
              "Verba 1: Nome desconhecido: diastrab (coluna 1). Fórmula: diastrab");
    EXPECT_EQ(LinhasGravadas(), 0); // nothing of value to store
}

} // namespace
} // namespace folha::test
