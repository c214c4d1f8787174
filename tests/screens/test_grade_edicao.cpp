// Editing the calculation grid of demo employee 4's payroll of 01/2026: the freeze rule with its
// questions and rights, the editor, freezing a whole item at zero, the keys and the popup menu, and
// what a frozen value does to the recalculated month.
#include "support/TelaTeste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {

namespace teclas_teste {
using namespace folha::teclas;
}

TEST_F(TTelaTeste, TheFreezeRuleAsksByFieldAndRightBeforeOpeningTheEditor) {
    const std::string semCongelar = "Administrador, você não tem permissão para congelar verbas do cálculo";
    struct Caso {
        const char *nome;
        int verba, coluna;
        bool manual, podeCongelar;
        std::vector<int> respostas;      // answers to the questions, in order
        std::vector<std::string> textos; // what the clerk is shown
        std::string editor;              // the editor opened ("" none)
        std::string textoEditor;
    };
    const std::vector<Caso> casos{
        // The absence (row 4) has a value formula: freezing it asks first.
        {"formula, yes",
         12,
         6,
         false,
         true,
         {mrYes},
         {"Deseja congelar o valor da verba, ignorando a fórmula?"},
         "edDesc46",
         "5"},
        {"formula, no", 12, 6, false, true, {mrNo}, {"Deseja congelar o valor da verba, ignorando a fórmula?"}, "", ""},
        {"formula, no right", 12, 6, false, false, {}, {semCongelar}, "", ""},
        // INSS (row 5): its reference has the rate formula.
        {"reference formula",
         17,
         4,
         false,
         true,
         {mrYes},
         {"Deseja congelar a referência da verba, ignorando a fórmula?"},
         "edRef54",
         "5"},
        {"aux. reference formula",
         17,
         3,
         false,
         true,
         {mrYes},
         {"Deseja congelar a referência auxiliar da verba, ignorando a fórmula?"},
         "edRAux53",
         "5"},
        // The rounding (row 7) is automatic and has no formula.
        {"automatic",
         21,
         6,
         false,
         true,
         {mrYes},
         {"Essa é uma verba automática. \rDeseja congelar o valor da verba?"},
         "edDesc76",
         "5"},
        {"automatic, no right", 21, 6, false, false, {}, {semCongelar}, "", ""},
        // In manual-launch mode the grid only records values: no question, nothing frozen by a question.
        {"manual", 1, 5, true, true, {}, {}, "edProv15", "5"},
        // Cells that hold no field: number, code, description, the value of an other earning.
        {"code column", 1, 1, false, true, {}, {}, "", ""},
        {"other earning's value", 19, 5, false, true, {}, {}, "", ""},
        {"earning in the deductions column", 1, 6, false, true, {}, {}, "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AbreCalculo(4);
        dialogos.Mensagens.clear();
        grade->LancamentoManual = c.manual;
        permissoes.Direitos["Congelar verbas"] = c.podeCongelar;
        for (int r : c.respostas)
            dialogos.ResponderBotao(r);
        const std::string antes = Celulas(c.verba);
        grade->SetCelulaAtual(Linha(c.verba), c.coluna);
        grade->KeyDown('5');
        EXPECT_EQ(Textos(), c.textos);
        EXPECT_EQ(grade->EstaEditando(), !c.editor.empty());
        if (grade->Editor()) {
            EXPECT_EQ(grade->Editor()->nome, c.editor);
            EXPECT_EQ(grade->Editor()->texto, c.textoEditor);
        }
        EXPECT_EQ(calculos, 0);
        grade->NewEditKeyDown(teclas::VK_ESCAPE);
        EXPECT_FALSE(grade->EstaEditando());
        EXPECT_EQ(Celulas(c.verba), antes); // Esc keeps nothing
        EXPECT_FALSE(grade->TemVerbasCongeladasNoCalculo());
    }
}

TEST_F(TTelaTeste, InManualModeAValueIsStoredFrozenWithoutACalculation) {
    AbreCalculo(4);
    grade->LancamentoManual = true;
    grade->SetCelulaAtual(Linha(1), 5);
    grade->KeyDown('5');
    ASSERT_TRUE(grade->Editor());
    EXPECT_EQ(grade->Editor()->caret, 1);
    grade->NewEditKeyDown(teclas::VK_RETURN);
    EXPECT_EQ(calculos, 0);
    EXPECT_FALSE(grade->EstaEditando());
    EXPECT_TRUE(grade->fGetIgnValor(Linha(1)));
    EXPECT_EQ(grade->fGetProvVerba(Linha(1)), 5);
    EXPECT_EQ(grade->Cells(5, Linha(1)), "        5,00");
    EXPECT_TRUE(grade->AlterouCalculo());
    EXPECT_TRUE(Textos().empty());
}

TEST_F(TTelaTeste, AFrozenSalaryIsKeptByTheRecalculationAndUnfreezingGivesItBackToTheFormula) {
    AbreCalculo(4);
    const int salario = Linha(1);
    grade->SetCelulaAtual(salario, 5);
    dialogos.ResponderBotao(mrYes);
    grade->KeyDown(teclas::VK_RETURN);
    ASSERT_TRUE(grade->Editor());
    EXPECT_EQ(grade->Editor()->texto, "3.143,90"); // the cell's value, all selected
    EXPECT_EQ(grade->Editor()->caret, -1);
    grade->SetTextoEditor("4.000,00");
    grade->NewEditKeyDown(teclas::VK_DOWN);
    EXPECT_EQ(calculos, 1);
    // Recalculated with the salary frozen at 4,000.00. The absence is a day of the contractual salary:
    // 3,143.90 / 30 x 1 = 104.80. INSS base 4,000.00 - 104.80 = 3,895.20, third band:
    // 3,895.20 x 12 % - 111.40 = 356.024 -> 356.02. IRRF base 3,895.20 - 607.20 (simplified, more than the
    // INSS) = 3,288.00, 15 % band: 3,288.00 x 15 % - 394.16 = 99.04, wiped out by the 2026 reduction
    // (income up to 5,000.00). Net 4,000.00 - 104.80 - 356.02 = 3,539.18, less December's rounding earning
    // of 0.81 discounted now (rounding type 0): 3,538.37, rounded up to 3,539.00 by an earning of 0.63.
    EXPECT_EQ(Celulas(1), "1|Salário mensal||30,00|4.000,00|");
    EXPECT_EQ(Celulas(12), "12|Faltas||1,00||104,80");
    EXPECT_EQ(Celulas(17), "17|INSS|3.895,20|12,00%||356,02");
    EXPECT_EQ(Celulas(18), "18|IRRF|3.288,00|15,00%||");
    EXPECT_DOUBLE_EQ(Liquido(), 3539.00);
    EXPECT_EQ(Celulas(21), "21|Arredondamento (desconto)||||0,81");
    EXPECT_EQ(Celulas(20), "20|Arredondamento (provento)|||0,63|");
    const int r = Linha(1);
    EXPECT_TRUE(grade->fGetIgnValor(r));
    grade->SetCelulaAtual(Linha(12), 1); // the salary row is no longer the current one
    const TGradeVisao v = grade->Visao();
    EXPECT_EQ(v.linhas[size_t(r - 1)].celulas[5].estilo,
              (std::vector<std::string>{"direita", "provento", "campo-congelado"}));
    EXPECT_EQ(v.linhas[size_t(r - 1)].celulas[4].estilo,
              (std::vector<std::string>{"direita", "provento", "linha-congelada"}));
    EXPECT_TRUE(grade->TemVerbasCongeladasNoCalculo());

    // Enter on the frozen value asks to unfreeze; yes recalculates from the formula, with no editor.
    dialogos.Mensagens.clear();
    grade->SetCelulaAtual(r, 5);
    dialogos.ResponderBotao(mrYes);
    grade->KeyDown(teclas::VK_RETURN);
    EXPECT_EQ(Textos(),
              (std::vector<std::string>{
                  "Deseja descongelar o valor da verba para que o sistema realize o cálculo conforme a fórmula?"}));
    EXPECT_FALSE(grade->EstaEditando());
    EXPECT_EQ(calculos, 2);
    EXPECT_EQ(Celulas(1), "1|Salário mensal||30,00|3.143,90|");
    EXPECT_EQ(Celulas(17), "17|INSS|3.039,10|12,00%||253,29");
    // 3,143.90 - 104.80 - 253.29 = 2,785.81, less December's 0.81: 2,785.00, whole, so no rounding earning.
    EXPECT_DOUBLE_EQ(Liquido(), 2785.00);
    EXPECT_EQ(Linha(20), 0);
    EXPECT_FALSE(grade->TemVerbasCongeladasNoCalculo());
}

TEST_F(TTelaTeste, DeleteFreezesAWholeItemAtZeroWhenTheScreenLetsIt) {
    // Zeroing the absence gives the whole salary to INSS: 3,143.90 x 12 % - 111.40 = 265.868 -> 265.87;
    // net 3,143.90 - 265.87 = 2,878.03, less December's rounding of 0.81 discounted now: 2,877.22, rounded up
    // to 2,878.00 by an earning of 0.78. Unfreezing brings the launched day back.
    struct Caso {
        bool continua;
        int calculos;
        std::string faltas, inss;
        double liquido;
    };
    for (Caso c : {Caso{false, 0, "12|Faltas||1,00||104,80", "17|INSS|3.039,10|12,00%||253,29", 2785.00},
                   Caso{true, 1, "12|Faltas||||", "17|INSS|3.143,90|12,00%||265,87", 2878.00}}) {
        SCOPED_TRACE(c.continua);
        AbreCalculo(4);
        int perguntas = 0;
        grade->OnCongelaVerbaZerada = [&](TStringGrid_Calculo &, TVerbaGrid &v, bool &continua) {
            ++perguntas;
            EXPECT_EQ(v.FCodVerba, 12);
            continua = c.continua;
        };
        grade->SetCelulaAtual(Linha(12), 1);
        grade->KeyDown(teclas::VK_DELETE);
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(calculos, c.calculos);
        EXPECT_EQ(Celulas(12), c.faltas);
        EXPECT_EQ(Celulas(17), c.inss);
        EXPECT_DOUBLE_EQ(Liquido(), c.liquido);
        if (c.continua) {
            int desfeitos = 0;
            grade->OnDescongelaVerbaZerada = [&](TStringGrid_Calculo &, TVerbaGrid &, bool &) { ++desfeitos; };
            grade->SetCelulaAtual(Linha(12), 1);
            grade->KeyDown(teclas::VK_DELETE);
            EXPECT_EQ(desfeitos, 1);
            EXPECT_EQ(Celulas(12), "12|Faltas||1,00||104,80");
            EXPECT_EQ(Celulas(17), "17|INSS|3.039,10|12,00%||253,29");
        }
    }
    // Without the right to freeze nothing happens but the warning.
    AbreCalculo(4);
    permissoes.Direitos["Congelar verbas"] = false;
    grade->SetCelulaAtual(Linha(12), 1);
    grade->KeyDown(teclas::VK_DELETE);
    EXPECT_EQ(calculos, 0);
    EXPECT_EQ(Textos(),
              (std::vector<std::string>{"Administrador, você não tem permissão para congelar verbas do cálculo"}));
}

TEST_F(TTelaTeste, KeysAndMenuEntriesOpenScreensAndCalculate) {
    AbreCalculo(4);
    grade->SetCelulaAtual(Linha(12), 1);
    struct Caso {
        int tecla, shift;
        std::string abre; // screen opened ("" none)
        int calculos;     // calculations run so far
    };
    for (Caso c :
         {Caso{teclas::VK_F4, ssNenhum, "TfrCadVerbas", 0}, Caso{teclas::VK_F8, ssNenhum, "TfrCalculadoraVerbas", 0},
          Caso{teclas::VK_F5, ssShift, "TfrAjusteManualCalculo", 0}, Caso{teclas::VK_F5, ssNenhum, "", 1},
          Caso{teclas::VK_F5, ssCtrl, "", 2}, Caso{teclas::VK_F11, ssCtrl, "", 3}, Caso{teclas::VK_F5, ssAlt, "", 3}}) {
        SCOPED_TRACE(c.tecla * 10 + c.shift);
        carregador.Aberturas.clear();
        grade->SetCelulaAtual(Linha(12), 1);
        grade->KeyDown(c.tecla, c.shift);
        ASSERT_EQ(carregador.Aberturas.size(), c.abre.empty() ? 0u : 1u);
        if (!c.abre.empty()) {
            EXPECT_EQ(carregador.Aberturas[0].Classe, c.abre);
        }
        EXPECT_EQ(calculos, c.calculos);
    }
    EXPECT_TRUE(grade->ExecutarSemComplemento); // Ctrl+F11 was the last calculation
    // F4 hands the register the row's code.
    grade->KeyDown(teclas::VK_F4);
    EXPECT_EQ(std::any_cast<std::string>(carregador.Aberturas.back().Objetos.at(0)), "12");

    // The menu as it opens: on a normal payroll of 2026 everything but the detail (no detail rows).
    grade->MenuPopup().Popup();
    auto item = [&](const char *n) { return *grade->MenuPopup().Item(n); };
    EXPECT_FALSE(item("pmi_Detalhe").Enabled);
    EXPECT_TRUE(item("pmi_DetalheINSS").Visible);
    EXPECT_TRUE(item("pmi_Recalc").Enabled);
    EXPECT_TRUE(item("pmi_Arredo").Enabled);
    EXPECT_EQ(grade->MenuPopup().Item("pmi_DetalheComp"), nullptr);
    grade->LancamentoManual = true;
    grade->MenuPopup().Popup();
    EXPECT_FALSE(item("pmi_Recalc").Enabled);
    EXPECT_FALSE(item("pmi_OrVerbas").Enabled);
    EXPECT_FALSE(item("pmi_Arredo").Enabled);
    grade->LancamentoManual = false;
    grade->MenuPopup().Popup();
    carregador.Aberturas.clear();
    EXPECT_TRUE(grade->MenuPopup().Clica("pmi_OrVerbas"));
    ASSERT_EQ(carregador.Aberturas.size(), 1u);
    EXPECT_EQ(carregador.Aberturas[0].Classe, "TfrConsultaOrigemVerbas");
    auto origem = std::any_cast<std::shared_ptr<TListaVerbasGrid>>(carregador.Aberturas[0].Objetos.at(0));
    EXPECT_EQ(origem->Count(), 7);
    EXPECT_EQ(origem->GetVerba(12)->FOrVerba, TOrVerba::tovPlanLanc);
    grade->SetPodeCalcular(false);
    EXPECT_FALSE(item("pmi_Recalc").Enabled);
    grade->KeyDown(teclas::VK_F5);
    EXPECT_EQ(calculos, 3);
}

} // namespace folha::test

namespace folha::test {

TEST_F(TTelaTeste, AFormulaOfTheLevelTheItemCameFromCountsWhenTheItemHasNone) {
    // The rounding item (21) has no formula of its own: as an item of the company or of the employee,
    // a formula configured there for the month makes freezing it a question about that formula.
    const std::string formula = "Deseja congelar o valor da verba, ignorando a fórmula?";
    const std::string automatica = "Essa é uma verba automática. \rDeseja congelar o valor da verba?";
    struct Caso {
        const char *nome;
        TOrVerba origem;
        std::vector<std::string> insercoes; // the level's rows
        std::string pergunta;
    };
    const std::vector<Caso> casos{
        {"company, in force",
         TOrVerba::tovEmp,
         {"insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP, "
          "BDFORMULAVALEMP) values (1, 21, 2025, 1, 1, '0.5')"},
         formula},
        {"company, ended in 2025",
         TOrVerba::tovEmp,
         {"insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDDIAINIVSEMP, "
          "BDANOFIMVSEMP, "
          "BDMESFIMVSEMP, BDDIAFIMVSEMP, BDFORMULAVALEMP) values (1, 21, 2025, 1, 1, 2025, 12, 31, '0.5')"},
         automatica},
        {"employee",
         TOrVerba::tovCol,
         {"insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDDIAINIVSCOL, "
          "BDFORMULAVALCOL) values (1, 4, 21, 2026, 1, 1, '0.5')"},
         formula},
        {"another employee's",
         TOrVerba::tovCol,
         {"insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDDIAINIVSCOL, "
          "BDFORMULAVALCOL) values (1, 5, 21, 2026, 1, 1, '0.5')"},
         automatica},
        // Employee 4's job function is 1/5; her allocation, inserted below, cost centre 10 of kind 1.
        {"job function",
         TOrVerba::tovFuc,
         {"insert into QRHF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDANOINIVSFUC, BDMESINIVSFUC, "
          "BDDIAINIVSFUC, BDFORMULAVALFUC) values (1, 5, 21, 2026, 1, 1, '0.5')"},
         formula},
        {"another job function's",
         TOrVerba::tovFuc,
         {"insert into QRHF_FUNCOES_TVSFUC (BDCODPLAFUC, BDCODTFUC, BDCODVER, BDANOINIVSFUC, BDMESINIVSFUC, "
          "BDDIAINIVSFUC, BDFORMULAVALFUC) values (1, 6, 21, 2026, 1, 1, '0.5')"},
         automatica},
        {"cost centre",
         TOrVerba::tovCC,
         {"insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO) values "
          "(1, 4, 201811, 0, 1, 10)",
          "insert into QRHF_CUSTOS_TVSCUSTO (BDCODCENTRO, BDCODTPCC, BDCODVER, BDANOINIVSCUSTO, BDMESINIVSCUSTO, "
          "BDDIAINIVSCUSTO, BDFORMULAVALCUSTO) values (10, 1, 21, 2026, 1, 1, '0.5')"},
         formula},
        {"the register's own", TOrVerba::tovVerbEmp, {}, automatica},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        AbreCalculo(4);
        dialogos.Mensagens.clear();
        Exec("delete from QRHF_EMP_TVSEMP where BDCODVER = 21");
        Exec("delete from QRHF_EMP_TVSCOL where BDCODVER = 21");
        Exec("delete from QRHF_FUNCOES_TVSFUC where BDCODVER = 21");
        Exec("delete from QRHF_CUSTOS_TVSCUSTO where BDCODVER = 21");
        Exec("delete from QRHF_EMP_TPREPFN where BDCODEMP = 1 and BDCODCOL = 4");
        for (const std::string &i : c.insercoes)
            Exec(i);
        grade->fGetObjVerba(Linha(21))->FOrVerba = c.origem;
        grade->SetCelulaAtual(Linha(21), 6);
        grade->KeyDown('5');
        EXPECT_EQ(Textos(), (std::vector<std::string>{c.pergunta}));
    }
}

} // namespace folha::test
