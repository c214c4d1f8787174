// Alimony as percentages of the net pay, by the three methods, worked out by hand on a base before tax
// of 5400.00 (6000.00 of pay less 600.00 of INSS) and a table of three brackets: up to 2000.00 free,
// up to 4000.00 15 % less 300.00, above 27.5 % less 800.00. Two children receive 20 % and 10 %.
#include "engine/uPensaoLiquido.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::pensao;
using folha::test::Brl;

namespace {

TTabelaIR Tabela() {
    return {
        {{Brl("2000"), Brl("0"), Brl("0")}, {Brl("4000"), Brl("15"), Brl("300")}, {Brl("0"), Brl("27.5"), Brl("800")}}};
}

std::vector<TLinhaPensao> Filhos() {
    std::vector<TLinhaPensao> l(2);
    l[0].CodDep = 1, l[0].Nome = "Helena Pinto", l[0].Perc = Brl("20");
    l[1].CodDep = 2, l[1].Nome = "Otávio Pinto", l[1].Perc = Brl("10");
    return l;
}

TEST(PensaoLiquido, ThreeMethodsAgainstAmountsWorkedOutByHand) {
    struct Caso {
        TMetodoPensao metodo;
        const char *p1, *p2, *total, *ir, *aliquota;
        int passagens;
    };
    // A: 30 % on 27.5 %: 30 × (5400 × 72.5 + 80000) / (10000 − 825) = 1541.69, base 3858.31 falls to 15 %;
    //    on 15 %: 30 × (5400 × 85 + 30000) / 9550 = 1536.13, base 3863.87 stays; split 20/30 = 1024.09,
    //    10/30 = 512.04; tax 3863.87 × 15 % − 300 = 279.58.
    // B: each child alone on 27.5 %: 20 × 471500 / 9450 = 997.88 (base 4402.12 stays at 27.5 %),
    //    10 × 471500 / 9725 = 484.83; together they leave a base of 3917.29, taxed 15 % − 300 = 287.59.
    // Common rate: both on 27.5 % sharing 30 %: 1027.79 + 513.90, base 3858.31 falls to 15 %; on 15 %:
    //    20 × 489000 / 9550 = 1024.08 and 10 × 489000 / 9550 = 512.04, base 3863.88 stays; tax 279.58.
    const Caso casos[] = {
        {TMetodoPensao::mpTotal, "1024.09", "512.04", "1536.13", "279.58", "15", 2},
        {TMetodoPensao::mpPorDep, "997.88", "484.83", "1482.71", "287.59", "27.5", 2},
        {TMetodoPensao::mpTaxaComum, "1024.08", "512.04", "1536.12", "279.58", "15", 2},
    };
    for (const Caso &c : casos) {
        const TPensaoLiquido r = PensaoSobreLiquido(Brl("5400"), Tabela(), Filhos(), c.metodo, 26);
        ASSERT_EQ(r.Parcelas.size(), 2u);
        EXPECT_EQ(r.Parcelas[0].Valor, Brl(c.p1)) << int(c.metodo);
        EXPECT_EQ(r.Parcelas[1].Valor, Brl(c.p2)) << int(c.metodo);
        EXPECT_EQ(r.Parcelas[0].Nome, "Helena Pinto");
        EXPECT_EQ(r.Total, Brl(c.total)) << int(c.metodo);
        EXPECT_EQ(r.BaseIR, Brl("5400") - Brl(c.total)) << int(c.metodo);
        EXPECT_EQ(r.IR, Brl(c.ir)) << int(c.metodo);
        EXPECT_EQ(r.Aliquota, Brl(c.aliquota)) << int(c.metodo);
        EXPECT_EQ(r.Passagens, c.passagens) << int(c.metodo);
    }
}

TEST(PensaoLiquido, BadRowsAreReportedAndTheOthersPaid) {
    TInconsistencias_JOV lista;
    auto linhas = Filhos();
    linhas[1].Perc = Brl("120");
    const TPensaoLiquido r =
        PensaoSobreLiquido(Brl("5400"), Tabela(), linhas, TMetodoPensao::mpPorDep, 26, &lista, 1, 30);
    ASSERT_EQ(r.Parcelas.size(), 1u);
    EXPECT_EQ(r.Parcelas[0].Valor, Brl("997.88"));
    ASSERT_EQ(lista.Itens().size(), 1u);
    EXPECT_EQ(lista.Itens()[0].Tipo, TTipoInconsistencia::tiErro);

    // All of the net pay under a flat 10 % less 100.00: 100 × (5400 × 90 + 10000) / 9000 = 5511.11, more
    // than the base it comes from: limited to 5400.00 and reported.
    TInconsistencias_JOV outra;
    std::vector<TLinhaPensao> tudo(1);
    tudo[0].CodDep = 1, tudo[0].Perc = Brl("100");
    const TPensaoLiquido t = PensaoSobreLiquido(Brl("5400"), TTabelaIR{{{Brl("0"), Brl("10"), Brl("100")}}}, tudo,
                                                TMetodoPensao::mpPorDep, 26, &outra, 1, 30);
    EXPECT_EQ(t.Total, Brl("5400"));
    EXPECT_EQ(t.IR, Brl("0"));
    ASSERT_EQ(outra.Itens().size(), 1u);
    EXPECT_EQ(outra.Itens()[0].Texto, "Colaborador 1/30: a parcela 5511.11 da pensão da verba 26 ao dependente 1 é "
                                      "maior que a base 5400.00; foi limitada à base.");
}

} // namespace
