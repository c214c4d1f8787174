// Special items: which items step 3 sets apart and in which order, the alimony items that wait for the
// income tax, and their evaluation after the taxes back among the employee's items.
#include "engine/CalculoTeste.h"

#include <algorithm>

namespace folha::test {
namespace {

class EspeciaisTest : public CalculoTest {
protected:
    //! Flags of the register: 5 special, 6 special for alimony, 7 special and first.
    EspeciaisTest() {
        Exec("update QRH_BASE_TVERBAS set BDESPECIALVER = 'TRUE' where BDCODVER in (5, 7)");
        Exec("update QRH_BASE_TVERBAS set BDESPECIALPENSAOVER = 'TRUE' where BDCODVER = 6");
        Exec("update QRH_BASE_TVERBAS set BDESPECIALTOPOVER = 'TRUE' where BDCODVER = 7");
    }

    TIntCalc &Interpretador(std::initializer_list<int> prCodigos) {
        auto &c = Seleciona("BDCODCOL = 1", 202601);
        EXPECT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(1)}));
        TIntCalc *p = c.GetIntCalc();
        p->Instruction_01_InicializaVariaveis();
        c.FVerbas->Clear();
        c.FVerbasEspeciais->Clear();
        for (int codigo : prCodigos)
            c.FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp,
                                "");
        return *p;
    }

    static std::vector<int> Codigos(const TVerbasCalc &prLista) {
        std::vector<int> c;
        for (const auto &v : prLista)
            c.push_back(v->wVerba);
        return c;
    }
};

// The totals count the special items too, but an item found in both lists only once: earning 1 of
// 1,000.00, discount 12 of 100.00 among the items, discount 13 of 30.00 only among the special items and
// a copy of discount 12 there as well.
TEST_F(EspeciaisTest, TheTotalsCountASpecialItemAlsoAmongTheItemsOnce) {
    TIntCalc &p = Interpretador({1, 12});
    calc->FVerbas->GetVerba(1)->wValor = Currency::FromUnits(1000);
    calc->FVerbas->GetVerba(12)->wValor = Currency::FromUnits(100);
    for (const auto &[codigo, valor] : {std::pair{13, 30}, std::pair{12, 100}})
        calc->FVerbasEspeciais
            ->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "")
            ->wValor = Currency::FromUnits(valor);
    EXPECT_EQ(p.GetProventos(), Currency::FromUnits(1000));
    EXPECT_EQ(p.GetDescontos(), Currency::FromUnits(130));
    EXPECT_EQ(p.GetLiquido(), Currency::FromUnits(870));
}

TEST_F(EspeciaisTest, TheFlaggedItemsAreSetApartTheFirstOnesOnTop) {
    struct Caso {
        const char *como;
        bool somentePensoes;
        std::vector<int> ficam, especiais;
    } casos[] = {
        {"every special item", false, {1, 6}, {7, 5}},
        {"only the alimony ones (a vacation month)", true, {1, 5, 7}, {6}},
    };
    for (const Caso &caso : casos) {
        TIntCalc &p = Interpretador({1, 5, 6, 7});
        p.SeparaVerbasEspeciais(caso.somentePensoes);
        EXPECT_EQ(Codigos(*calc->FVerbas), caso.ficam) << caso.como;
        EXPECT_EQ(Codigos(*calc->FVerbasEspeciais), caso.especiais) << caso.como;
    }
}

TEST_F(EspeciaisTest, AnAlimonyItemWaitsForTheTaxOnlyWhenItsBeneficiariesCorrectTheRate) {
    struct Caso {
        const char *como;
        const char *formula;
        bool separada;
    } casos[] = {
        {"the rate corrected", "correcaoaliqpensaon(salmes * 0.3, 0)", true},
        {"in capitals", "CorrecaoAliqPensaoN(salmes * 0.3, 0)", true},
        {"a plain share of the salary", "salmes * 0.3", false},
    };
    for (const Caso &caso : casos) {
        Exec("delete from QRH_EMP_TDEP_PENSAO");
        Exec("update QRH_BASE_TVERBAS set BDESPECIALVER = 'TRUE' where BDCODVER = 2");
        Exec(std::string("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODVER, BDCODCTP, BDCODDPN, "
                         "BDPERCDEPP, BDFORMVALDEPP) values (1, 1, 2, 1, 1, 30, '") +
             caso.formula + "')");
        TIntCalc &p = Interpretador({1, 2});
        p.SeparaVerbasEspeciais(false);
        EXPECT_EQ(Codigos(*calc->FVerbasEspeciais), caso.separada ? std::vector<int>{2} : std::vector<int>{})
            << caso.como;
        EXPECT_EQ(calc->FVerbas->GetVerba(2) == nullptr, caso.separada) << caso.como;
    }
}

TEST_F(EspeciaisTest, ASpecialItemIsEvaluatedAfterTheTaxesAndPaidWithTheOthers) {
    // Item 5 (pró-labore, "salmes") is special: step 3 leaves it, step 5 evaluates it and gives it back.
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = true;
    c.Itens = {{1, Currency()}, {5, Currency()}};
    c.Execute();
    const TVerbaCalc *v = c.FVerbas->GetVerba(5);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->wValor.ToString(2), "4061.75"); // the salary of 3,850.00 with the 5.5 % raise of 01/2026
    EXPECT_EQ(c.FVerbasEspeciais->Count(), 0);
    EXPECT_EQ(std::count_if(c.FVerbas->begin(), c.FVerbas->end(), [](const auto &i) { return i->wVerba == 5; }), 1);
    const auto onde = [&](const std::string &h) {
        return std::find(c.Hooks.begin(), c.Hooks.end(), h) - c.Hooks.begin();
    };
    EXPECT_LT(onde("BeforeCalculaVerba:1"), onde("BeforeCalculaImpostos"));
    EXPECT_GT(onde("BeforeCalculaVerba:5"), onde("AfterCalculaImpostos"));
    EXPECT_LT(onde("BeforeCalculaVerba:5"), static_cast<long>(c.Hooks.size()));
}

} // namespace
} // namespace folha::test
