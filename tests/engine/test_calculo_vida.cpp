// Ownership and lifetime of a calculation and its run context: runs one after the other on the same
// owner, FreeCalc twice, a calculation freed without FreeCalc, an owner freed before its calculation,
// a run without an owner, creation and selection that fail half way. The calculation owns its
// context; the owner component holds only the calculation and its interpreters. Meant to be run
// under the address sanitizer (with leak checking) as well.
#include "CalculoTeste.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

TEST_F(CalculoTest, ACalculationFreedWithoutFreeCalcFreesItsContext) {
    auto dono = std::make_unique<TComponent>();
    TCalculoTeste *c = SelecionaEm(dono.get(), dono.get(), lista);
    ExecutaCalculoGeral(*c, 0);
    EXPECT_EQ(SemInterpretadores(*dono), std::vector<std::string>{"TCalculoTeste"});
    delete c;
    EXPECT_TRUE(SemInterpretadores(*dono).empty());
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

TEST_F(CalculoTest, ARunWithoutOwnersFreedWithoutFreeCalcLeavesNothing) {
    std::unique_ptr<TCalculoTeste> c(SelecionaEm(nullptr, nullptr, lista));
    ExecutaCalculoGeral(*c, 0);
    c.reset(); // the context and the interpreter go with the calculation (the leak checker watches)
    EXPECT_EQ(LinhasGravadas(), 3);
}

//! A kind whose own creation step fails after the base's.
class TCalculoQueFalhaAoCriar : public TCalculoTeste {
public:
    using TCalculoTeste::TCalculoTeste;
    void AfterCreate(TComponent *prOwner) override {
        TCalculoTeste::AfterCreate(prOwner);
        throw std::runtime_error("falha ao criar");
    }
};

TEST_F(CalculoTest, ACreationThatFailsLeavesNothingWithTheOwner) {
    TComponent dono;
    EXPECT_THROW(TCalculo::Create<TCalculoQueFalhaAoCriar>(&dono), std::runtime_error);
    EXPECT_TRUE(dono.Components().empty());
    EXPECT_THROW(TCalculo::Create<TCalculoQueFalhaAoCriar>(nullptr), std::runtime_error);
}

TEST_F(CalculoTest, ASelectionThatFailsHalfWayIsReleasedWithTheCalculation) {
    TComponent dono;
    auto *c = TCalculo::Create<TCalculoTeste>(&dono);
    c->FalharNasMedias = true; // raises after the levels, the alimony and the legal tables were loaded
    EXPECT_THROW(c->Select_Calc(&dono, 202501, "BDCODEMP = 1", "", nullptr, TParCalculo{}, {}, {}), std::runtime_error);
    EXPECT_NE(c->FDAOTVSCOL, nullptr);
    delete c;
    EXPECT_TRUE(dono.Components().empty());
}

} // namespace
} // namespace folha::test
