// Alimony items evaluated after the taxes, by the three methods, against amounts worked out by hand.
// Employee 1 earns 6,000.00 (item 61, no INSS) and pays alimony item 60 (income-tax deduction of the
// month) to two children of 20 % and 10 %; each child's formula grosses 60.00 per percentage point up
// for the assumed income-tax rate: correction(v, p) = v / (1 - p/100 × rate). The month's table of
// 2025/2026 taxes a base above 4,664.68 at 27.5 %, from 3,751.06 at 22.5 %: 6,000.00 alone is at
// 27.5 %, less 1,800.00 of alimony at 22.5 %.
#include "engine/CalculoTeste.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "support/TestHelpers.h"

namespace folha::test {
namespace {

const char *const Corrigida = "correcaoaliqpensaon(60 * rf(60), rf(60))";

class PensaoMetodosTest : public CalculoTest {
protected:
    PensaoMetodosTest() {
        SemVerbasDaEmpresa(); // employee 1 earns only the 6,000.00 the tests type
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDESPECIALVER) "
             "values (60, 'Pensão alimentícia s/ líquido', 'Pensão', '0.030.0.1', 70, 'TRUE')");
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (61, 'Honorários', 'Honorários', '0.003.0.0', 15, '6000')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (60, 202601, 1, 0, 0, 1, 0, 'FALSE', 'FALSE', 0)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (61, 202601, 0, 0, 0, 1, 0, 'FALSE', 'FALSE', 0)");
    }

    //! A child's alimony row of the calculation type prTipo (1: the month's payroll).
    void Filho(int prDependente, const std::string &prPercentual, const std::string &prFormula, int prTipo = 1) {
        Exec("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODVER, BDCODCTP, BDCODDPN, BDPERCDEPP, "
             "BDFORMVALDEPP) values (1, 1, 60, " +
             std::to_string(prTipo) + ", " + std::to_string(prDependente) + ", " + prPercentual + ", '" + prFormula +
             "')");
    }

    //! Evaluates the special items of employee 1 (contract alimony kind prTipo) with the 6,000.00 of
    //! item 61 frozen and item 60 set apart (its value typed when prDigitado is not empty).
    TCalculoTeste &Calcula(int prTipo, const std::string &prDigitado = "") {
        Exec("update QRH_EMP_TCOLCON set BDPENSAONOVA = " + std::to_string(prTipo) + " where BDCODCOL = 1");
        auto &c = Seleciona("BDCODCOL = 1", 202601);
        EXPECT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(1)}));
        TIntCalc *p = c.GetIntCalc();
        p->Instruction_01_InicializaVariaveis();
        c.FVerbas->Clear();
        c.FVerbasEspeciais->Clear();
        c.FListaDepPensao->Clear();
        TVerbaCalc *provento =
            c.FVerbas->AddVerba(61, Currency(), Brl("6000"), Currency(), Brl("6000"), Currency(), TOrVerba::tovEmp, "");
        provento->wIgFormVal = provento->wValorCalculado = true;
        TVerbaCalc *pensao = c.FVerbasEspeciais->AddVerba(60, Currency(), Currency(), Currency(), Currency(),
                                                          Currency(), TOrVerba::tovEmp, "");
        if (tipoFolha != TTipoCalculoRH::tcalcTodos)
            p->FTipoFolha = tipoFolha;
        if (!prDigitado.empty()) {
            pensao->wIgFormVal = true;
            pensao->wValor = pensao->wValorInt = Brl(prDigitado.c_str());
        }
        p->CalculaSomenteVerbasEspeciais();
        return c;
    }

    TTipoCalculoRH tipoFolha = TTipoCalculoRH::tcalcTodos; //!< the interpreter's kind, when set

    //! Each child's (reference, share) in the alimony list.
    static std::vector<std::pair<std::string, std::string>> Partes(TCalculoTeste &c) {
        std::vector<std::pair<std::string, std::string>> partes;
        int pos = -1;
        if (TListaVerbasDependentesPensao *g = c.FListaDepPensao->GetItemPeloCodigo(60, pos))
            for (int i = 0; i < g->Count(); ++i)
                partes.emplace_back(g->GetItem(i)->FRefer.ToString(2), g->GetItem(i)->FValor.ToString(2));
        return partes;
    }
};

using P = std::vector<std::pair<std::string, std::string>>;

TEST_F(PensaoMetodosTest, EachMethodAgainstAmountsWorkedOutByHand) {
    const std::string condicional = std::string("iif(1 = 1, ") + Corrigida + ", 0)";
    struct Caso {
        const char *como;
        int tipo;
        std::string formula1, formula2;
        P partes;
        const char *valor;
    } casos[] = {
        // A: once on 30 %: 1,800.00 grossed up at the 22.5 % that 6,000.00 less the alimony settles on:
        // 1,800 / (1 - 0.3 × 0.225) = 1,930.29; shared 20/30 = 1,286.86 and 10/30 = 643.43.
        {"the same rate correction for both (A)",
         0,
         Corrigida,
         Corrigida,
         {{"20.00", "1286.86"}, {"10.00", "643.43"}},
         "1930.29"},
        // B: each child alone, 6,000.00 less its own alimony stays at 27.5 %: 1,200 / 0.945 = 1,269.84
        // and 600 / 0.9725 = 616.97.
        {"a condition in the formula (B)",
         0,
         condicional,
         condicional,
         {{"20.00", "1269.84"}, {"10.00", "616.97"}},
         "1886.81"},
        // Common rate: both at no rate (1,200 + 600) leave 4,200.00, at 22.5 %; a second pass at 22.5 %:
        // 1,200 / 0.955 = 1,256.54 and 600 / 0.9775 = 613.81, which leaves 4,129.65, still at 22.5 %.
        {"the contract of the RFB kind (common rate)",
         1,
         Corrigida,
         Corrigida,
         {{"20.00", "1256.54"}, {"10.00", "613.81"}},
         "1870.35"},
        {"formulas that differ (common rate)",
         0,
         Corrigida,
         "correcaoaliqpensaon(rf(60) * 60, rf(60))",
         {{"20.00", "1256.54"}, {"10.00", "613.81"}},
         "1870.35"},
        {"formulas that differ, other kind (A)",
         3,
         Corrigida,
         "correcaoaliqpensaon(rf(60) * 60, rf(60))",
         {{"20.00", "1286.86"}, {"10.00", "643.43"}},
         "1930.29"},
    };
    for (const Caso &caso : casos) {
        Exec("delete from QRH_EMP_TDEP_PENSAO");
        Filho(1, "20", caso.formula1);
        Filho(2, "10", caso.formula2);
        auto &c = Calcula(caso.tipo);
        EXPECT_EQ(Partes(c), caso.partes) << caso.como;
        const TVerbaCalc *v = c.FVerbas->GetVerba(60);
        ASSERT_NE(v, nullptr) << caso.como;
        EXPECT_EQ(v->wValor.ToString(2), caso.valor) << caso.como;
        EXPECT_EQ(v->wRef.ToString(2), "30.00") << caso.como;
        EXPECT_EQ(c.FVerbasEspeciais->Count(), 0) << caso.como;
        EXPECT_TRUE(lista.Itens().empty()) << caso.como;
    }
}

TEST_F(PensaoMetodosTest, AThirteenthSalaryPaysEachChildTheShareLessWhatItsAdvancesPaid) {
    // Child 1 received 100.00 with the year's advances (one regular, one paid with a vacation); the
    // 13th salary pays the rest of its share, child 2 its whole share, and the item the sum.
    const int decimo = static_cast<int>(TTipoCalculoRH::tcalc13Salario);
    Filho(1, "20", Corrigida, decimo);
    Filho(2, "10", Corrigida, decimo);
    tipoFolha = TTipoCalculoRH::tcalc13Salario;
    const P inteiras = Partes(Calcula(0));
    const std::string valorInteiro = calc->FVerbas->GetVerba(60)->wValor.ToString(2);
    ASSERT_EQ(inteiras.size(), 2u);
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13) values (1, 1, 202601, "
         "'FALSE', 2026)");
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13) values (1, 1, 202601, "
         "'TRUE', 2026)");
    Exec("insert into QRHF_EMP_TA13PENSAO_DEP (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDCODDPN, "
         "BDVALPEND) values (1, 1, 202601, 'FALSE', 60, 1, 60)");
    Exec("insert into QRHF_EMP_TA13PENSAO_DEP (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDCODDPN, "
         "BDVALPEND) values (1, 1, 202601, 'TRUE', 60, 1, 40)");
    const P reduzidas = Partes(Calcula(0));
    ASSERT_EQ(reduzidas.size(), 2u);
    EXPECT_EQ(Brl(reduzidas[0].second.c_str()), Brl(inteiras[0].second.c_str()) - Brl("100"));
    EXPECT_EQ(reduzidas[1], inteiras[1]);
    EXPECT_EQ(Brl(calc->FVerbas->GetVerba(60)->wValor.ToString(2).c_str()), Brl(valorInteiro.c_str()) - Brl("100"));
}

TEST_F(PensaoMetodosTest, ATypedValueIsSharedAndKept) {
    // 1,000.00 typed: 20/30 = 666.67 and 10/30 = 333.33; the item keeps what was typed.
    Filho(1, "20", Corrigida);
    Filho(2, "10", Corrigida);
    auto &c = Calcula(0, "1000");
    EXPECT_EQ(Partes(c), (P{{"20.00", "666.67"}, {"10.00", "333.33"}}));
    const TVerbaCalc *v = c.FVerbas->GetVerba(60);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->wValor.ToString(2), "1000.00");
    EXPECT_EQ(v->wRef.ToString(2), "30.00");
}

TEST_F(PensaoMetodosTest, BadRowsAreReportedForTheEmployeeAndTheOtherChildIsPaid) {
    // A percentage above 100 leaves its child out; a share above the earnings is limited to them.
    Filho(1, "120", Corrigida);
    Filho(2, "10", Corrigida);
    auto &c = Calcula(0);
    // The other child alone, on its own 10 %: 6,000.00 less 600.00 stays at 27.5 %, 600 / 0.9725 = 616.97.
    EXPECT_EQ(Partes(c), (P{{"10.00", "616.97"}}));
    EXPECT_EQ(Textos(TTipoInconsistencia::tiErro),
              (std::vector<std::string>{"Colaborador 1/1: o percentual 120.00 da pensão da verba 60 ao dependente 1 "
                                        "está fora de 0 a 100; o dependente não recebeu a pensão."}));

    Exec("delete from QRH_EMP_TDEP_PENSAO");
    lista.Clear();
    Filho(1, "20", "7000");
    Filho(2, "10", "600");
    auto &d = Calcula(3);
    EXPECT_EQ(Partes(d), (P{{"20.00", "6000.00"}, {"10.00", "600.00"}}));
    EXPECT_EQ(Textos(TTipoInconsistencia::tiErro),
              (std::vector<std::string>{"Colaborador 1/1: a parcela 7000.00 da pensão da verba 60 ao dependente 1 é "
                                        "maior que a base 6000.00; foi limitada à base."}));
}

TEST_F(PensaoMetodosTest, InTheWholeCalculationTheAlimonyIsGatheredSharedAndTakenFromTheTaxBase) {
    // The configuration brings item 60 itself; after the taxes it settles at 1,930.29 (method A above),
    // and the month's tax base is 6,000.00 less it.
    Filho(1, "20", Corrigida);
    Filho(2, "10", Corrigida);
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = true;
    c.Itens = {{61, Currency()}, {17, Currency()}, {18, Currency()}};
    c.Execute();
    const TVerbaCalc *pensao = c.FVerbas->GetVerba(60), *ir = c.FVerbas->GetVerba(18);
    ASSERT_NE(pensao, nullptr);
    ASSERT_NE(ir, nullptr);
    EXPECT_EQ(pensao->wValor.ToString(2), "1930.29");
    EXPECT_EQ(Partes(c), (P{{"20.00", "1286.86"}, {"10.00", "643.43"}}));
    EXPECT_EQ(ir->wRefAux.ToString(2), "4069.71"); // baseir
    EXPECT_EQ(c.FVerbasEspeciais->Count(), 0);
}

} // namespace
} // namespace folha::test
