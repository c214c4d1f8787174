// Ownership and lifetime of a calculation and its run context: runs one after the other on the same
// owner, FreeCalc twice, a calculation freed without FreeCalc, an owner freed before its calculation,
// a run without an owner. Meant to be run under the address sanitizer as well.
#include "CalculoTeste.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace folha::test {
namespace {

//! The class names of what an owner holds, interpreters left out.
std::vector<std::string> SemInterpretadores(const TComponent &owner) {
    std::vector<std::string> nomes;
    for (const TComponent *c : owner.Components())
        if (!dynamic_cast<const TIntCalc *>(c))
            nomes.push_back(c->ClassName());
    return nomes;
}

TCalculoTeste *SelecionaEm(TComponent *owner, TComponent *prOwnerContexto, TInconsistencias_JOV &lista) {
    auto *c = TCalculo::Create<TCalculoTeste>(owner);
    c->Select_Calc(prOwnerContexto, 202501, "BDCODEMP = 1", "BDCODCOL in (1, 2, 10)", nullptr, TParCalculo{}, {}, {});
    c->SetInconsistencia(&lista);
    c->Itens = {{1, Currency::FromUnits(1000)}};
    return c;
}

TEST_F(CalculoTest, RunsOneAfterTheOtherLeaveNothingOfTheirContextBehind) {
    TComponent dono;
    for (int run = 0; run < 3; ++run) {
        std::unique_ptr<TCalculoTeste> c(SelecionaEm(&dono, &dono, lista));
        ExecutaCalculoGeral(*c, 2);
        c->FreeCalc();
        c->FreeCalc(); // a second release finds nothing left
        EXPECT_EQ(c->FDAOTVSCOL, nullptr);
        EXPECT_EQ(c->FDAOVerbasInd, nullptr);
        EXPECT_EQ(c->FDAOVerbaEmp, nullptr);
        EXPECT_EQ(SemInterpretadores(dono), std::vector<std::string>{"TCalculoTeste"}) << run;
    }
    EXPECT_TRUE(SemInterpretadores(dono).empty());
    EXPECT_EQ(LinhasGravadas(), 9);
}

TEST_F(CalculoTest, TheSameCalculationRunsAgainAfterFreeCalc) {
    TComponent dono;
    std::unique_ptr<TCalculoTeste> c(TCalculo::Create<TCalculoTeste>(&dono));
    c->Itens = {{1, Currency::FromUnits(1000)}};
    for (int run = 0; run < 3; ++run) {
        c->Select_Calc(&dono, 202501, "BDCODEMP = 1", "BDCODCOL in (1, 2)", nullptr, TParCalculo{}, {}, {});
        ExecutaCalculoGeral(*c, 0);
        EXPECT_TRUE(c->FExecutoCalculo);
        c->FreeCalc();
        EXPECT_EQ(SemInterpretadores(dono), std::vector<std::string>{"TCalculoTeste"}) << run;
    }
    EXPECT_EQ(LinhasGravadas(), 6);
}

TEST_F(CalculoTest, ACalculationFreedWithoutFreeCalcLeavesItsContextToTheOwner) {
    auto dono = std::make_unique<TComponent>();
    TCalculoTeste *c = SelecionaEm(dono.get(), dono.get(), lista);
    ExecutaCalculoGeral(*c, 0);
    const size_t com_contexto = dono->Components().size();
    delete c;
    EXPECT_EQ(dono->Components().size(), com_contexto - 1); // only the calculation went
    dono.reset();                                            // the owner frees the context
}

TEST_F(CalculoTest, AnOwnerFreedFirstTakesTheCalculationAndItsContext) {
    auto dono = std::make_unique<TComponent>();
    TCalculoTeste *c = SelecionaEm(dono.get(), dono.get(), lista);
    ExecutaCalculoGeral(*c, 0);
    dono.reset(); // the context and the interpreter (newer) go before the calculation
}

TEST_F(CalculoTest, ARunWithoutOwnersIsReleasedByFreeCalcAndTheCalculation) {
    std::unique_ptr<TCalculoTeste> c(SelecionaEm(nullptr, nullptr, lista));
    ExecutaCalculoGeral(*c, 0);
    ASSERT_NE(c->GetIntCalc(), nullptr);
    EXPECT_EQ(c->GetIntCalc()->Owner(), c.get()); // without an owner the calculation keeps its interpreter
    EXPECT_EQ(c->TCalculo::GetParser()->Owner(), c.get()); // the base does the same
    c->FreeCalc();
    EXPECT_EQ(LinhasGravadas(), 3);
}

} // namespace
} // namespace folha::test
