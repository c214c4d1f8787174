// Mirror items at step 2: the condition of each configured mirror, the rows a calculation skips, the
// classification asked for and the formulas a mirror derives from its base item.
#include "engine/CalculoTeste.h"

#include <set>

namespace folha::test {
namespace {

class EspelhoTest : public CalculoTest {
protected:
    //! One mirror row: base item 1 mirrored to item 22 unless told otherwise.
    void Espelho(int prTipo, const std::string &prCondicao, const std::string &prClasse = "", bool prDeriva = false,
                 int prBase = 1, int prEspelho = 22) {
        Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCLASSCIT, BDFORMCIT, "
             "BDFORMULABASECVE) values (" +
             std::to_string(prTipo) + ", " + std::to_string(prBase) + ", " + std::to_string(prEspelho) + ", '" +
             prClasse + "', '" + prCondicao + "', '" + (prDeriva ? "TRUE" : "FALSE") + "')");
    }

    //! The interpreter of the employee, at step 1, with an empty item list.
    TIntCalc &Interpretador(int prCol) {
        auto &c = Seleciona("BDCODCOL = " + std::to_string(prCol), 202601);
        EXPECT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(prCol)}));
        TIntCalc *p = c.GetIntCalc();
        p->Instruction_01_InicializaVariaveis();
        c.FVerbas->Clear();
        return *p;
    }

    TVerbaCalc *Adiciona(int prCodigo, TOrVerba prOrigem = TOrVerba::tovEmp) {
        return calc->FVerbas->AddVerba(prCodigo, Currency(), Currency(), Currency(), Currency(), Currency(), prOrigem,
                                       "");
    }

    std::set<int> Codigos() const {
        std::set<int> c;
        for (const auto &v : *calc->FVerbas)
            c.insert(v->wVerba);
        return c;
    }
};

TEST_F(EspelhoTest, TheConditionAddsTheMirrorOrTakesAwayOneThatIsNotTyped) {
    struct Caso {
        const char *como;
        const char *condicao;
        bool jaNaLista; //!< the mirror item is already in the list
        TOrVerba origem;
        bool fica;
    } casos[] = {
        {"no condition", "", false, TOrVerba::tovEmp, true},
        {"a true condition", "1 = 1", false, TOrVerba::tovEmp, true},
        {"a condition on the employee's month", "diastrab = 30", false, TOrVerba::tovEmp, true},
        {"a false condition", "1 = 2", false, TOrVerba::tovEmp, false},
        {"a false condition removes the configured item", "1 = 2", true, TOrVerba::tovEmp, false},
        {"but not the one typed on a launch sheet", "1 = 2", true, TOrVerba::tovPlanLanc, true},
        {"nor the one of a split launch sheet", "1 = 2", true, TOrVerba::tovPlanLancRateioValor, true},
    };
    for (const Caso &caso : casos) {
        Exec("delete from QRH_BASE_TCALCVESP");
        Espelho(0, caso.condicao);
        TIntCalc &p = Interpretador(1);
        Adiciona(1);
        if (caso.jaNaLista)
            Adiciona(22, caso.origem);
        p.AdicionaVerbasEspelho(calc->FVerbas);
        EXPECT_EQ(Codigos().count(22) == 1, caso.fica) << caso.como;
        if (caso.fica && !caso.jaNaLista) {
            const TVerbaCalc *m = calc->FVerbas->GetVerba(22);
            EXPECT_EQ(m->wOrVerba, TOrVerba::tovEspelho) << caso.como;
            EXPECT_EQ(m->GetListaVerbaBase(), std::vector<int>{1}) << caso.como;
            EXPECT_EQ(m->wDescCompOrigemVerba, "da verba 1 " + TPreencheCombosRH::GetDescOrigemVerbas(TOrVerba::tovEmp))
                << caso.como;
        }
        EXPECT_TRUE(Textos(TTipoInconsistencia::tiErro).empty()) << caso.como;
    }
}

TEST_F(EspelhoTest, TerminationRowsServeOnlyTheEmployeeWhoLeavesInTheMonth) {
    // Employee 28 is dismissed on 20/01/2026; employee 1 works the whole month.
    Espelho(9, "");
    for (auto [col, fica] : {std::pair{1, false}, std::pair{28, true}}) {
        TIntCalc &p = Interpretador(col);
        // The monthly payroll reads the termination rows with its own (the test kind reads type 0 only).
        calc->FDAOCalcVEsp->SelectCalc(TTiposCalculoRH{TTipoCalculoRH::tcalcTodos, TTipoCalculoRH::tcalcRescisao});
        Adiciona(1);
        p.AdicionaVerbasEspelho(calc->FVerbas);
        EXPECT_EQ(Codigos().count(22) == 1, fica) << "employee " << col;
    }
}

TEST_F(EspelhoTest, ACallerAsksForTheMirrorsOfOneClassification) {
    Espelho(0, "", "7.050.1.0", false, 1, 22);
    Espelho(0, "", "0.001.0.0", false, 1, 23);
    Espelho(0, "", "", false, 2, 21); // a row without classification serves every caller
    TIntCalc &p = Interpretador(1);
    TVerbaCalc *base = Adiciona(1);
    EXPECT_TRUE(p.DeveAdicionarEspelho(base, calc->FVerbas, "7.050", TOrVerba::tovEmp));
    EXPECT_EQ(Codigos(), (std::set<int>{1, 22}));
    EXPECT_FALSE(p.DeveAdicionarEspelho(base, calc->FVerbas, "7.070", TOrVerba::tovEmp));
    EXPECT_EQ(Codigos(), (std::set<int>{1, 22}));
    EXPECT_TRUE(p.DeveAdicionarEspelho(Adiciona(2), calc->FVerbas, "7.070", TOrVerba::tovEmp));
    EXPECT_EQ(Codigos(), (std::set<int>{1, 2, 21, 22}));
}

TEST_F(EspelhoTest, AMirrorDerivesItsFormulasFromTheBaseItemAndAgainAtARepeatedStep) {
    Espelho(0, "", "", true);
    TIntCalc &p = Interpretador(1);
    TVerbaCalc *base = Adiciona(1);
    base->SetwFormVal("so(1,200) * 1");
    base->wFormRef = "rf(1)";
    base->wFormRefAux.clear();
    for (int vez = 1; vez <= 2; ++vez) { // the step may run again: the derivation is not appended twice
        p.AdicionaVerbasEspelho(calc->FVerbas);
        const TVerbaCalc *m = calc->FVerbas->GetVerba(22);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->wFormVal(), "so(22,200) * 1 ") << vez; // the lone 1 is a number, not the base code
        EXPECT_EQ(m->wFormRef, "rf(22) ") << vez;
        EXPECT_EQ(m->wFormRefAux, "") << vez;
    }
}

TEST_F(EspelhoTest, AMirrorWithItsOwnFormulaAddsTheDerivedOne) {
    Espelho(0, "diastrab > 0", "", true);
    TIntCalc &p = Interpretador(1);
    Adiciona(1)->SetwFormVal("salmes * 2");
    TVerbaCalc *m = Adiciona(22);
    m->SetwFormVal("100");
    p.AdicionaVerbasEspelho(calc->FVerbas);
    EXPECT_EQ(m->wFormVal(), "(100) + salmes * 2 ");
    EXPECT_TRUE(m->FRecalcularRateio); // a conditional derivation redoes the service-taker split
}

TEST_F(EspelhoTest, AConditionThatFailsIsReportedAndAddsNothing) {
    Espelho(0, "nomequenaoexiste > 0");
    Espelho(0, "", "", false, 2, 23);
    TIntCalc &p = Interpretador(1);
    Adiciona(1);
    Adiciona(2);
    p.AdicionaVerbasEspelho(calc->FVerbas);
    EXPECT_EQ(Codigos(), (std::set<int>{1, 2, 23})); // the other base item still has its mirror
    const std::vector<std::string> erros = Textos(TTipoInconsistencia::tiErro);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].rfind("Erro na condição para inclusão de verba espelho. Verba espelho: 22. Condição: "
                             "nomequenaoexiste > 0. Erro: ",
                             0),
              0u)
        << erros[0];
}

} // namespace
} // namespace folha::test
