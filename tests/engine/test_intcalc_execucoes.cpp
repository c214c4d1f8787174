// The interpreter's evaluation runs over its lists besides steps 3 and 5: the items of the averages and
// the list of other items.
#include "engine/uIntCalc.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha {
namespace {

// Builds a pay item whose value comes only from its formula text, so a test can tell whether the
// interpreter ran over it. The returned pointer lets the caller preset its flags.
TVerbaCalc *Item(TVerbasCalc &prLista, int prCodigo, const char *prClasse, bool prBaseHE, const char *prValor) {
    auto dados = std::make_shared<TDadosVerba>();
    dados->ClaVer = prClasse;
    dados->BaseHEVer = prBaseHE;
    TVerbaCalc *v = prLista.Add(new TVerbaCalc(prCodigo, dados));
    v->SetwFormVal(prValor);
    return v;
}

// Item 1 alone passes the first run: item 2 lacks the base flag and item 3 has it but is of class
// 9. Item 2's unevaluated state must be checked before the second run, which gives it 20.
TEST(IntCalcExecucoes, TheAveragesEvaluateTheItemsOfTheOvertimeBaseAskedOutsideClass9) {
    TVerbasCalc verbas(nullptr, nullptr);
    TIntCalc p(nullptr);
    p.FVerbasCalc = &verbas;
    p.SetReferencia(202601);
    Item(verbas, 1, "0.001.0.0", true, "10");
    Item(verbas, 2, "0.002.0.0", false, "20");
    Item(verbas, 3, "9.010.0.0", true, "30");
    p.CalculaSomenteVerbasMedias(true, false);
    EXPECT_EQ(verbas.GetVerba(1)->wValor, Currency::FromUnits(10));
    EXPECT_FALSE(verbas.GetVerba(2)->wValorCalculado);
    EXPECT_FALSE(verbas.GetVerba(3)->wValorCalculado);
    p.CalculaSomenteVerbasMedias(false, false);
    EXPECT_EQ(verbas.GetVerba(2)->wValor, Currency::FromUnits(20));
}

// Both flags are set beforehand, so the final flag proves nothing by itself; the 5 from "2 + 3"
// shows the formula ran.
TEST(IntCalcExecucoes, TheOtherItemsAreEvaluatedAfreshEvenWhenMarkedCalculated) {
    TVerbasCalc outras(nullptr, nullptr);
    TIntCalc p(nullptr);
    p.FVerbasOutras = &outras;
    p.SetReferencia(202601);
    TVerbaCalc *v = Item(outras, 5, "0.001.0.0", false, "2 + 3");
    v->wValorCalculado = v->wReferenciaCalculada = true;
    p.CalculaVerbasOutras();
    EXPECT_EQ(v->wValor, Currency::FromUnits(5));
    EXPECT_TRUE(v->wValorCalculado);
}

} // namespace
} // namespace folha
