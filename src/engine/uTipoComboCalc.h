#pragma once
// The calculation kinds of the selection combo of the calculation screens, and the code of the kind
// list that the income-tax computation of the same competence filters by.
#include <cstdint>

namespace folha {

//! Calculation kinds of the selection combo, in its order.
enum class TTipoComboCalc : uint8_t {
    ccTodos,
    ccFolhaNormal,
    ccFerias,
    ccAd13Salario,
    cc13Salario,
    ccComp13Salario,
    ccAdSalario,
    ccFolhaComplementar,
    ccPLR,
    ccRescisao,
    ccSituacao,
    ccFeriasProvisao,
    cc13Provisao,
    ccProvisoes13Ferias,
    ccRescisaoComplementar,
    ccFolhaIntermitente,
    ccFolhaIntermitenteComplementar,
    ccFolhaComplementarAgrupada,
    ccCompetenciaeSocial,
};

//! The kind-list code of a combo kind: 11 every kind (also for a value past the last kind), 3 vacation,
//! 6 13th salary, 4 salary advance, 1 complementary payrolls, 8 profit sharing, 0 the month's payrolls.
constexpr int GetTipoCalculoComboToTipoCalculoCheckListBox(TTipoComboCalc prTipoCalculoCombo) {
    using enum TTipoComboCalc;
    switch (prTipoCalculoCombo) {
    case ccFerias:
    case ccFeriasProvisao:
        return 3;
    case ccAd13Salario:
    case cc13Salario:
    case ccComp13Salario:
    case cc13Provisao:
    case ccProvisoes13Ferias:
        return 6;
    case ccAdSalario:
        return 4;
    case ccFolhaComplementar:
    case ccRescisaoComplementar:
    case ccFolhaIntermitenteComplementar:
    case ccFolhaComplementarAgrupada:
        return 1;
    case ccPLR:
        return 8;
    case ccFolhaNormal:
    case ccRescisao:
    case ccSituacao:
    case ccFolhaIntermitente:
    case ccCompetenciaeSocial:
        return 0;
    default:
        return 11;
    }
}

} // namespace folha
