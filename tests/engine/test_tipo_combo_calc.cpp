// The kind-list code of each calculation kind of the selection combo.
#include "engine/uTipoComboCalc.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace {

// Runs a table of kind and expected code through the function. Several kinds share a code, such as
// 6 for the 13th salary kinds and for the provisions, so a code cannot be turned back into one
// kind.
TEST(TipoComboCalcTest, EveryComboKindHasTheCodeOfItsKindList) {
    using enum TTipoComboCalc;
    // The rows are listed by hand, so a new kind goes unchecked until it gets one.
    const std::pair<TTipoComboCalc, int> casos[] = {
        {ccTodos, 11},
        {ccFolhaNormal, 0},
        {ccFerias, 3},
        {ccAd13Salario, 6},
        {cc13Salario, 6},
        {ccComp13Salario, 6},
        {ccAdSalario, 4},
        {ccFolhaComplementar, 1},
        {ccPLR, 8},
        {ccRescisao, 0},
        {ccSituacao, 0},
        {ccFeriasProvisao, 3},
        {cc13Provisao, 6},
        {ccProvisoes13Ferias, 6},
        {ccRescisaoComplementar, 1},
        {ccFolhaIntermitente, 0},
        {ccFolhaIntermitenteComplementar, 1},
        {ccFolhaComplementarAgrupada, 1},
        {ccCompetenciaeSocial, 0},
        {static_cast<TTipoComboCalc>(19), 11}, // past the last kind
    };
    for (const auto &[tipo, codigo] : casos)
        EXPECT_EQ(GetTipoCalculoComboToTipoCalculoCheckListBox(tipo), codigo) << int(tipo);
}

} // namespace
} // namespace folha::test
