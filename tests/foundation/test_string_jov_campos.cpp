// The text routines of the fixed-width return lines: amounts in cents zero-filled, texts without
// accents or signs, digits only, fills cut to width, replacements; and the reference-month steps.
#include "foundation/uString_JOV.h"
#include "platform/jovcomp/uReferencia_JOV.h"

#include <gtest/gtest.h>

namespace folha {
namespace {

TEST(StringJovCampos, FieldsOfTheFixedWidthLines) {
    struct Caso {
        std::string obtido, esperado;
    };
    const Caso casos[] = {
        // 1,234.56 in cents in 15 digits; half a cent rounds away from zero.
        {TString_JOV::GetStrZero(Currency::FromDouble(1234.56), 15, 2), "000000000123456"},
        {TString_JOV::GetStrZero(Currency::FromDouble(0.005), 4, 2), "0001"},
        {TString_JOV::GetStrZero(Currency::FromDouble(3.0), 5, 0), "00003"},
        {TString_JOV::GetTiraAcentos("São João, Conceição e Ângela"), "Sao Joao, Conceicao e Angela"},
        {TString_JOV::GetTiraTodosSinais("12.345.678/0001-95 (matriz)"), "12345678000195 matriz"},
        {TString_JOV::GetRetornaSoNumeros("123.456.789-09"), "12345678909"},
        {TString_JOV::GetPreencheEsquerdaCortando("42", 5, '0'), "00042"},
        {TString_JOV::GetPreencheEsquerdaCortando("1234567", 5, '0'), "12345"},
        {TString_JOV::GetStrTran("a-b-c", "-", "--"), "a--b--c"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(StringJovCampos, ReferenceMonthSteps) {
    TReferencia_JOV r;
    r.SetReferencia(202601);
    r.DecMes();
    EXPECT_EQ(r.GetReferencia(), 202512);
    r.IncMes();
    r.IncMes();
    EXPECT_EQ(r.GetReferencia(), 202602);
    EXPECT_EQ(TReferencia_JOV::GetAddMesRef(202511, 3), 202602);
    EXPECT_EQ(TReferencia_JOV::GetAddMesRef(202601, -13), 202412);
}

} // namespace
} // namespace folha
