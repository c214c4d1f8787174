// The calculation grid loaded from the normal payroll of 01/2026 of demo employee 4 (monthly salary
// 3,143.90, one day of absence launched): rows, masks, colours, totals, hidden zero items, the current
// cell and the formula panel.
#include "payroll/JaneiroDemoTeste.h"
#include "support/TelaTeste.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <string>
#include <vector>

namespace folha::test {

TEST_F(TTelaTeste, ShowsTheCalculatedItemsWithTheirMasksColoursAndTotals) {
    AbreCalculo(4);
    // Salary 3,143.90 for 30 of 30 days. Absence: 3,143.90 / 30 x 1 = 104.7966 -> 104.80.
    // INSS base 3,143.90 - 104.80 = 3,039.10, third band of 2026 (2,902.85 to 4,354.27, 12 %):
    // 3,039.10 x 12 % - 111.40 = 253.292 -> 253.29 (slice by slice: 121.575 + 115.3656 + 16.3512).
    // IRRF base 3,039.10 - simplified discount 607.20 = 2,431.90, 7.5 % band: 2,431.90 x 7.5 % - 182.16 =
    // 0.2325, wiped out by the 2026 reduction (income up to 5,000.00): no tax, the row shows no value.
    // Net 3,143.90 - 104.80 - 253.29 = 2,785.81. The company rounds up to the real with an earning the next
    // month discounts: December's 0.81 is deducted (row 21), leaving 2,785.00, whole, with no rounding.
    struct Caso {
        int verba;
        std::string texto;                    // number|code|description|aux. reference|reference|earning|deduction
        std::vector<std::string> estiloValor; // of the reference cell
    };
    const std::vector<Caso> casos{
        {1, "1|1|Salário mensal||30,00|3.143,90|", {"direita", "provento", "linha-selecionada"}},
        {16, "2|16|Salário-família||||", {"direita", "provento"}},
        // An "other earning": one blank after every text, before the description, in italics, in no total.
        // Its value (8 % of 3,039.10 = 243.128) is the FGTS deposit's, whose cent the law check follows
        // apart: only its blank is checked here.
        {19, "3|19 | FGTS do mês||3.039,10 |", {"direita", "italico"}},
        {12, "4|12|Faltas||1,00||104,80", {"direita", "desconto"}},
        {17, "5|17|INSS|3.039,10|12,00%||253,29", {"direita", "desconto"}},
        {18, "6|18|IRRF|2.431,90|7,50%||", {"direita", "desconto"}},
        {21, "7|21|Arredondamento (desconto)||||0,81", {"direita", "desconto"}},
    };
    const TGradeVisao v = grade->Visao();
    ASSERT_EQ(v.linhas.size(), casos.size());
    for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].verba);
        EXPECT_EQ(v.linhas[i].chave, "v" + std::to_string(casos[i].verba));
        const std::string linha = TextoLinha(casos[i].verba);
        if (casos[i].verba == 19)
            EXPECT_TRUE(linha.starts_with(casos[i].texto) && linha.ends_with(" |")) << linha;
        else
            EXPECT_EQ(linha, casos[i].texto);
        EXPECT_EQ(v.linhas[i].celulas[4].estilo, casos[i].estiloValor);
    }
    EXPECT_EQ(v.linhas[0].celulas[1].estilo, (std::vector<std::string>{"celula-selecionada", "negrito", "direita"}));
    EXPECT_EQ(v.colunas[3].texto, "Referências auxiliares");
    EXPECT_EQ(v.linhas[0].celulas[2].estilo, (std::vector<std::string>{"provento", "linha-selecionada"}));
    // Earnings: only the salary (the FGTS row is an other earning). Deductions: 104.80 + 253.29 + 0.81.
    EXPECT_DOUBLE_EQ(grade->GetTotalProventos(), 3143.90);
    EXPECT_NEAR(grade->GetTotalDescontos(), 358.90, 1e-9);
    EXPECT_EQ(v.rodape[5].texto, "3.143,90");
    EXPECT_EQ(v.rodape[6].texto, "358,90");
    EXPECT_TRUE(Textos().empty());
}

TEST_F(TTelaTeste, HiddenZeroItemsKeepTheirNumbersAndFrozenOnesStayInTheList) {
    AbreCalculo(4);
    // IRRF (18) has no value this month; freeze its value, then hide the zero items.
    grade->SetIgnValor(Linha(18), true);
    grade->MenuPopup().Clica("pmi_VerbasZeradas");
    EXPECT_FALSE(grade->MenuPopup().Item("pmi_VerbasZeradas")->Checked);
    std::vector<std::string> numeros, chaves;
    for (const auto &l : grade->Visao().linhas) {
        numeros.push_back(l.celulas[0].texto);
        chaves.push_back(l.chave);
    }
    EXPECT_EQ(numeros, (std::vector<std::string>{"1", "3", "4", "5", "7"}));
    EXPECT_EQ(chaves, (std::vector<std::string>{"v1", "v19", "v12", "v17", "v21"}));
    // A kind that calculates on the whole list keeps the hidden frozen item; the kinds that start anew
    // (13th advance, 13th, its complement, vacation, termination) get only the visible rows.
    struct Caso {
        TTipoCalculoRH tipo;
        bool mantem;
    };
    for (Caso c : {Caso{TTipoCalculoRH::tcalcFolhaNormal, true}, Caso{TTipoCalculoRH::tcalcFolhaComplementar, true},
                   Caso{TTipoCalculoRH::tcalcAdianta13, false}, Caso{TTipoCalculoRH::tcalc13Salario, false},
                   Caso{TTipoCalculoRH::tcalcComplemento13, false}, Caso{TTipoCalculoRH::tcalcFerias, false},
                   Caso{TTipoCalculoRH::tcalcRescisao, false}}) {
        SCOPED_TRACE(int(c.tipo));
        grade->TipoCalculo = c.tipo;
        TListaVerbasGrid &lista = grade->GetListaVerbasGrid();
        EXPECT_EQ(lista.GetVerba(18) != nullptr, c.mantem);
        EXPECT_EQ(lista.Count(), c.mantem ? 6 : 5);
        if (!c.mantem) { // the frozen item is gone from the list: reload it for the next case
            grade->TipoCalculo = TTipoCalculoRH::tcalcFolhaNormal;
            grade->MenuPopup().Clica("pmi_VerbasZeradas");
            grade->SetIgnValor(Linha(18), true);
            grade->MenuPopup().Clica("pmi_VerbasZeradas");
        }
    }
}

TEST_F(TTelaTeste, DeletingAnItemPastTheEndOfTheDetailListsStillTakesItOut) {
    AbreCalculo(4);
    // The detail and competence lists are empty: the item at index 1 (16, family allowance) must
    // still leave the main list, without an out-of-range failure.
    ASSERT_EQ(grade->GetVerba(1)->FCodVerba, 16);
    grade->Delete(1);
    EXPECT_EQ(Linha(16), 0);
    EXPECT_EQ(grade->Visao().linhas.size(), 6u);
    EXPECT_TRUE(TextoLinha(19).starts_with("2|19 | FGTS do mês||3.039,10 |")) << TextoLinha(19);
}

TEST_F(TTelaTeste, ReferenceKindsDescriptionsAndTheHiddenAuxiliaryColumn) {
    TListaVerbasGrid lista;
    auto item = [&](int cod, TVerbaProvDesc tipo, TVerbaTipoRef ref, const std::string &cla, double r, double aux,
                    double valor, const std::string &desc) {
        TVerbaGrid *v = lista.Add();
        v->FCodVerba = cod;
        v->FTipoCodVerba = tipo;
        v->FTipoRefVerba = ref;
        v->FClassificacaoVerba = cla;
        v->FReferenciaVerba = r;
        v->FReferenciaAuxVerba = aux;
        v->FValorVerba = valor;
        v->FDescVerba = desc;
        v->FOrdemVerba = cod;
        return v;
    };
    using P = TVerbaProvDesc;
    using R = TVerbaTipoRef;
    item(901, P::vpdProvento, R::vtfPercentual, "0.010.0.0", 12.5, 0, 1234.56, "Adicional");
    item(902, P::vpdProvento, R::vtfHora, "0.020.0.0", 8.30, 0, 50, "Horas");
    item(903, P::vpdProvento, R::vtfValor, "3.002.0.0", 0, 50, 600, "1/3 de férias");
    item(904, P::vpdProvento, R::vtfValor, "3.002.0.0", 0, 33.33, 400, "1/3 de férias");
    item(905, P::vpdDesconto, R::vtfValor, "0.601.0.0", 0, 0, 0, "Saldo negativo")->FValorIntegralVerba = -10;
    grade->SetListaVerbasGrid(lista);
    EXPECT_EQ(TextoLinha(901), "1|901|Adicional||12,50%|1.234,56|");
    EXPECT_EQ(TextoLinha(902), "2|902|Horas||8:30|50,00|");
    // A third at 50 % says so in place of "1/3"; at a third it is left alone.
    EXPECT_EQ(TextoLinha(903), "3|903|50,00% de férias|50,00||600,00|");
    EXPECT_EQ(TextoLinha(904), "4|904|1/3 de férias|33,33||400,00|");
    // A negative balance carried by the integral value shows and stays in the list.
    EXPECT_EQ(TextoLinha(905), "5|905|Saldo negativo||||-10,00");
    EXPECT_EQ(grade->GetListaVerbasGrid().GetVerba(905)->FValorVerba, -10);

    grade->KeyDown('R', ssCtrl);
    EXPECT_EQ(grade->ColCount(), 6);
    EXPECT_EQ(grade->ColunaProvento(), 4);
    EXPECT_EQ(grade->ColunaDesconto(), 5);
    EXPECT_EQ(grade->Cells(3, 0), "Referências");
    EXPECT_EQ(TextoLinha(901), "1|901|Adicional|12,50%|1.234,56|");
    EXPECT_FALSE(grade->MenuPopup().Item("pmi_RefAux")->Checked);
}

TEST_F(TTelaTeste, AnInstalmentSaysWhichOfThePlanItIs) {
    // Employee 8's payroll loan (item 40, 24 instalments of 450.00 from 01/2026): its first instalment.
    AbreCalculo(8);
    EXPECT_EQ(Celulas(40), "40|Crédito do trabalhador (consignado) 1/24||||450,00");
    EXPECT_EQ(grade->GetListaVerbasGrid().GetVerba(40)->FDescVerba, "Crédito do trabalhador (consignado) 1/24");
    grade->CarregaGrid(); // the text is not added twice
    EXPECT_EQ(Celulas(40), "40|Crédito do trabalhador (consignado) 1/24||||450,00");
}

TEST_F(TTelaTeste, TheDescriptionNeverKeepsTheFocusAndThePanelShowsTheCellsFormula) {
    AbreCalculo(4);
    const int salario = Linha(1);
    struct Caso {
        int deColuna, coluna, vaiPara;
        std::string formula;
    };
    for (Caso c : {Caso{1, 2, 3, ""}, Caso{5, 2, 1, ""}, Caso{1, 5, 5, "salmes / diasmescalc * diastrab"},
                   Caso{1, 4, 4, "diastrab"}, Caso{1, 6, 6, ""}}) {
        SCOPED_TRACE(c.coluna);
        grade->SetCelulaAtual(salario, c.deColuna);
        grade->Click(salario, c.coluna);
        EXPECT_EQ(grade->ColunaAtual(), c.vaiPara);
        EXPECT_EQ(painel.Caption, c.formula);
    }
    grade->SetCelulaAtual(salario, 3);
    EXPECT_EQ(painel.Caption, "");
}

} // namespace folha::test

namespace folha::test {

TEST_F(TTelaTeste, TheStoredMonthLoadsIntoTheSameRowsAsTheCalculation) {
    // The month calculated and stored by the normal payroll, then read back as the screen reads it.
    CalculaJaneiroDemo(owner, inconsistencias, "BDCODCOL = 4");
    AbreCalculo(4);
    std::map<int, std::string> calculadas;
    for (int verba : {1, 19, 12, 17, 21})
        calculadas[verba] = Celulas(verba);
    grade->LimpaGrid();
    std::unique_ptr<TSQLMGR> linhas(TSQLMGR::CreateMgr(nullptr));
    linhas->CommandText(
        "select BDCODVER, BDFORMREFAUX, BDFORMREF, BDFORMVAL, BDCOMPESP, BDORVERBAFN BDORVERBA, BDREFVFN BDREFV_MAX, "
        "BDREFVFN BDREFV_SUM, BDREFAUXVFN BDREFAUXV_SUM, BDREFAUXVFN BDREFAUXV_MAX, BDVALVFN BDVALV, BDVALVIFN "
        "BDVALVI, "
        "BDIGNREFAVFN BDIGNREFAV, BDIGNREFVFN BDIGNREFV, BDIGNVALVFN BDIGNVALV, BDALTINT from QRHF_EMP_TVERBAFN "
        "where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = 202601");
    grade->SetListaVerbasGrid(*linhas);
    const TGradeVisao lida = grade->Visao();
    // The items without value (family allowance, IRRF) are not stored; the others read back as calculated.
    std::vector<std::string> chaves;
    for (const auto &l : lida.linhas)
        chaves.push_back(l.chave);
    EXPECT_EQ(chaves, (std::vector<std::string>{"v1", "v19", "v12", "v17", "v21"}));
    for (const auto &[verba, texto] : calculadas)
        EXPECT_EQ(Celulas(verba), texto) << verba;
    EXPECT_EQ(lida.linhas[1].celulas[2].estilo, (std::vector<std::string>{"italico"}));
    EXPECT_EQ(Celulas(17), "17|INSS|3.039,10|12,00%||253,29");
    EXPECT_EQ(lida.rodape[6].texto, "358,90");
    EXPECT_EQ(grade->GetListaVerbasGrid().GetVerba(1)->FFormValor, "salmes / diasmescalc * diastrab");
}

} // namespace folha::test
