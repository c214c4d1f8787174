// The INSS breakdown of the calculation grid: which part of this calculation's base falls in each band
// of the progressive table once the other employments have taken the lower bands, each band's INSS cut
// to the cent; and the band rows under the INSS item of a real calculation.
#include "platform/StringUtils.h"
#include "screens/controls/StringGrid_Calculo.h"
#include "support/TelaTeste.h"

#include <cmath>
#include <cstdio>

namespace folha::test {
namespace {

Currency C(double v) { return Currency::FromDouble(v); }

//! The INSS table of 2021 (Portaria SEPRT/ME 477/2021): 7.5 % up to 1,100.00, 9 % up to 2,203.48, 12 % up
//! to 3,305.22, 14 % up to 6,433.57.
const std::vector<TFaixaINSSTabela> Tabela2021 = {
    {C(1100.00), 1, C(7.5)}, {C(2203.48), 2, C(9)}, {C(3305.22), 3, C(12)}, {C(6433.57), 4, C(14)}};

std::string Linhas(const std::vector<TFaixaINSSDetalhada> &l) {
    std::string s;
    for (const auto &f : l)
        s += f.Rotulo + " " + f.Base.ToString(2) + " " + f.Aliquota.ToString(2) + " " + f.Valor.ToString(2) + "\n";
    return s;
}

TEST(FaixasINSSDetalhado, OutrosVinculosTomamAsFaixasDeBaixoEAMesmaRaizEntraNoAnterior) {
    struct Caso {
        const char *nome;
        double mv, raiz, propria;
        const char *linhas;
    } casos[] = {
        // 3,000.00 elsewhere (another root) fills band 1 (1,100.00), band 2 (1,103.48) and 796.52 of band 3; the
        // own 1,000.00 then takes the 305.22 left in band 3 (x 12 % = 36.6264, cut 36.62) and 694.78 of band 4
        // (x 14 % = 97.2692, cut 97.26). No row for bands 1 and 2.
        {"outra raiz", 3000, 0, 1000, "Faixa 3 305.22 12.00 36.62\nFaixa 4 694.78 14.00 97.26\n"},
        // 500.00 of the same root before the own 300.00 in band 1: (800 x 7.5 % = 60.00) - (500 x 7.5 % = 37.50).
        {"mesma raiz", 500, 500, 300, "Faixa 1 300.00 7.50 22.50\n"},
        // Alone: 1,100.00 x 7.5 % = 82.50; 400.00 x 9 % = 36.00.
        {"sem outros vínculos", 0, 0, 1500, "Faixa 1 1100.00 7.50 82.50\nFaixa 2 400.00 9.00 36.00\n"},
        // Beyond the ceiling the own base has no band left.
        {"acima do teto", 7000, 0, 500, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Linhas(FaixasINSSDetalhado(C(c.mv), Currency(), C(c.propria), Currency(), C(c.raiz), Tabela2021)),
                  c.linhas)
            << c.nome;
}

class GradeINSSTeste : public TTelaTeste {};

// Employee 4's 01/2026 with the INSS view on: under the INSS item, one row per band of the 2026 table
// (Portaria Interministerial MPS/MF 13/2026: 7.5 % up to 1,621.00, 9 % up to 2,902.84, 12 % up to
// 4,354.27) with its base and its INSS cut to the cent: 1,621.00 x 7.5 % = 121.575 -> 121.57; 1,281.84 x
// 9 % = 115.3656 -> 115.36; the rest of the base x 12 %.
TEST_F(GradeINSSTeste, AsFaixasFicamSobAVerbaDeINSSESomamOINSSDoCalculo) {
    AbreCalculo(4);
    const TVerbaGrid *inss = grade->GetListaVerbasGrid().GetVerba(17);
    ASSERT_NE(inss, nullptr);
    // Read before the view changes: switching it rebuilds the grid's list of items.
    const double base = inss->FReferenciaAuxVerba, valorInss = inss->FValorVerba;
    ASSERT_GT(base, 2902.84);
    ASSERT_LT(base, 4354.27);
    grade->AlternaDetalheINSS();
    ASSERT_TRUE(grade->StatusDetalheINSS());
    ASSERT_EQ(grade->DetalheINSS().count("17"), 1u);
    const TGradeVisao v = grade->Visao();
    size_t i = 0;
    while (i < v.linhas.size() && v.linhas[i].chave != "v17")
        ++i;
    ASSERT_LT(i + 3, v.linhas.size());
    const double faixa3 = std::trunc((base - 2902.84) * 12 + 1e-6) / 100;
    const double esperado[3][2] = {{1621.00, 121.57}, {2902.84 - 1621.00, 115.36}, {base - 2902.84, faixa3}};
    double soma = 0;
    for (int f = 0; f < 3; ++f) {
        const TLinhaVisao &l = v.linhas[i + 1 + size_t(f)];
        SCOPED_TRACE(l.celulas[2].texto);
        EXPECT_EQ(Trim(l.celulas[2].texto), "Faixa " + std::to_string(f + 1));
        EXPECT_EQ(l.celulas[1].texto, "");
        soma += esperado[f][1];
        // Below 1,000.00 the mask has no thousands point: "121,57".
        char texto[32];
        std::snprintf(texto, sizeof texto, "%.2f", esperado[f][1]);
        std::string t = texto;
        t[t.find('.')] = ',';
        bool achou = false;
        for (const auto &c : l.celulas)
            achou |= Trim(c.texto) == t;
        EXPECT_TRUE(achou) << "band INSS " << t;
    }
    // The item's INSS is the whole base's contribution rounded once; each band's is cut to the cent, so
    // the bands add up to it less under a cent per band.
    EXPECT_LE(soma, valorInss + 0.005);
    EXPECT_GT(soma, valorInss - 0.03);
    // The view off: no band rows.
    grade->AlternaDetalheINSS();
    const TGradeVisao sem = grade->Visao();
    EXPECT_EQ(sem.linhas.size() + 3, v.linhas.size());
}

} // namespace
} // namespace folha::test
