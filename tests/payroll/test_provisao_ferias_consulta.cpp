// The stored vacation provision of a month read back as `folha provisao --tipo ferias --consulta` shows
// it, over months stored by the provision's manager on the demo company: per employee and acquisition
// period the lines by kind, the twelfths elapsed, the month's movement of each amount (the balance it
// starts from, the twelfth, paid, adjustments, balance), the postings and the company's totals.
#include "ProvisaoFeriasFixture.h"
#include "payroll/vacation/uProvisaoFeriasConsulta.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folha::test {
namespace provisao_ferias_consulta {

using T = TTipoProvisaoFerias;

std::string TextoPFer(const ValoresProvisaoFerias &v) {
    return v.ferias.ToString(2) + "|" + v.um_terco.ToString(2) + "|" + v.fgts.ToString(2) + "|" + v.inss.ToString(2) +
           "|" + v.OutrosEncargos().ToString(2);
}

class ProvisaoFeriasConsultaTest : public DemoDatabaseTest {
protected:
    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

TEST_F(ProvisaoFeriasConsultaTest, TheMonthPerEmployeeAndPeriodWithItsMovement) {
    const TDateTime ini1 = TDateTime::EncodeDate(2024, 7, 1), fim1 = TDateTime::EncodeDate(2025, 6, 30);
    const TDateTime ini2 = TDateTime::EncodeDate(2025, 7, 1), fim2 = TDateTime::EncodeDate(2026, 6, 30);
    // February: the older period's balance; March: it is paid in part and revalued, and the newer period
    // opens from an opening-balance line.
    GravaProvisaoFerias(owner, lista, 1, ini1, fim1, 202602,
                        {{T::tpFerPrincipal, {"3000", "1000", "320"}}, {T::tpFerSaldo, {"3000", "1000", "320"}}});
    GravaProvisaoFerias(owner, lista, 1, ini1, fim1, 202603,
                        {{T::tpFerPrincipal, {"3000", "1000", "320"}},
                         {T::tpFerAcerto, {"30", "10", "3.2", "8", "2.32"}},
                         {T::tpFerAcertoPagto, {"-15", "-5"}},
                         {T::tpFerPagoMes, {"1500", "500", "160"}},
                         {T::tpFerSaldo, {"1545", "515", "163.2", "8", "2.32"}}});
    GravaProvisaoFerias(owner, lista, 1, ini2, fim2, 202603,
                        {{T::tpFerPrincipal, {"2000", "666.67"}},
                         {T::tpFerSaldoInicial, {"1750", "583.33"}},
                         {T::tpFer_1_12Avos, {"250", "83.34", "26.67"}},
                         {T::tpFerSaldo, {"2000", "666.67", "26.67"}}});
    GravaProvisaoFerias(owner, lista, 2, ini2, fim2, 202603, {{T::tpFer_1_12Avos, {"100"}}, {T::tpFerSaldo, {"100"}}});
    ASSERT_EQ(0, lista.Count()) << lista.Itens().front().Texto;

    const ConsultaProvisaoFerias c = LeProvisaoFerias(1, 202603, {});
    ASSERT_EQ(2u, c.colaboradores.size());
    const ColaboradorProvisaoFerias &um = c.colaboradores[0];
    ASSERT_EQ(2u, um.periodos.size());
    const PeriodoProvisaoFerias &p1 = um.periodos[0], &p2 = um.periodos[1];
    EXPECT_EQ(ini1, p1.inicio);
    EXPECT_EQ(fim1, p1.fim);
    EXPECT_EQ(12, p1.avos);
    EXPECT_EQ(9, p2.avos); // July to March
    EXPECT_EQ((std::vector<T>{T::tpFerPrincipal, T::tpFerSaldo, T::tpFerAcerto, T::tpFerAcertoPagto, T::tpFerPagoMes}),
              [&] {
                  std::vector<T> t;
                  for (const LinhaConsultaProvisaoFerias &l : p1.linhas)
                      t.push_back(l.tipo);
                  return t;
              }());
    // Older period: February's balance, paid 1,500 + 500, adjusted by +30 on the accrual and +15 on the
    // payment (a payment adjustment of -15 is a provision returned).
    EXPECT_EQ("3000.00|1000.00|320.00|0.00|0.00", TextoPFer(p1.saldo_anterior));
    EXPECT_EQ("0.00|0.00|0.00|0.00|0.00", TextoPFer(p1.provisao));
    EXPECT_EQ("1500.00|500.00|160.00|0.00|0.00", TextoPFer(p1.pago));
    EXPECT_EQ("45.00|15.00|3.20|8.00|2.32", TextoPFer(p1.ajuste));
    EXPECT_EQ("1545.00|515.00|163.20|8.00|2.32", TextoPFer(p1.saldo));
    // Newer period: its opening-balance line.
    EXPECT_EQ("1750.00|583.33|0.00|0.00|0.00", TextoPFer(p2.saldo_anterior));
    EXPECT_EQ("250.00|83.34|26.67|0.00|0.00", TextoPFer(p2.provisao));
    // Every period, employee and the company: saldo = saldo_anterior + provisao - pago + ajuste.
    const auto confere = [](const MovimentoProvisaoFerias &m) {
        ValoresProvisaoFerias s = m.saldo_anterior;
        s += m.provisao;
        s -= m.pago;
        s += m.ajuste;
        EXPECT_EQ(TextoPFer(m.saldo), TextoPFer(s));
    };
    confere(p1);
    confere(p2);
    confere(um);
    confere(c);
    EXPECT_EQ("3545.00|1181.67|189.87|8.00|2.32", TextoPFer(um.saldo));
    EXPECT_EQ("3645.00|1181.67|189.87|8.00|2.32", TextoPFer(c.saldo));
    // Postings: the adjustments and the twelfths, balanced per employee and summed for the company.
    EXPECT_FALSE(um.debito.IsZero());
    EXPECT_EQ(um.debito, um.credito);
    EXPECT_EQ(um.debito + c.colaboradores[1].debito, c.debito);
    EXPECT_EQ(*Currency::Parse("100"), c.colaboradores[1].debito);

    // Only the employees asked; a month with nothing stored has nobody.
    EXPECT_EQ(1u, LeProvisaoFerias(1, 202603, {2}).colaboradores.size());
    EXPECT_TRUE(LeProvisaoFerias(1, 202604, {}).colaboradores.empty());

    // Read a page of one employee at a time: the same employees in code order, each period starting from
    // his own balance of February (employee 1's older period: 3,000.00 + 1,000.00), the same totals.
    ConsultaProvisaoFerias totais;
    std::vector<ColaboradorProvisaoFerias> lidos;
    ASSERT_EQ(2u, LeProvisaoFeriasPorPaginas(
                      1, 202603, {}, [&](const ColaboradorProvisaoFerias &col) { lidos.push_back(col); }, totais, 1));
    ASSERT_EQ(2u, lidos.size());
    EXPECT_TRUE(totais.colaboradores.empty());
    for (size_t i = 0; i < lidos.size(); ++i) {
        EXPECT_EQ(c.colaboradores[i].codcol, lidos[i].codcol);
        ASSERT_EQ(c.colaboradores[i].periodos.size(), lidos[i].periodos.size());
        for (size_t k = 0; k < lidos[i].periodos.size(); ++k) {
            EXPECT_EQ(TextoPFer(c.colaboradores[i].periodos[k].saldo_anterior),
                      TextoPFer(lidos[i].periodos[k].saldo_anterior));
            EXPECT_EQ(TextoPFer(c.colaboradores[i].periodos[k].saldo), TextoPFer(lidos[i].periodos[k].saldo));
        }
        EXPECT_EQ(c.colaboradores[i].debito, lidos[i].debito);
    }
    EXPECT_EQ("3000.00|1000.00", TextoPFer(lidos[0].periodos[0].saldo_anterior).substr(0, 15));
    EXPECT_EQ(TextoPFer(c.saldo_anterior), TextoPFer(totais.saldo_anterior));
    EXPECT_EQ(TextoPFer(c.saldo), TextoPFer(totais.saldo));
    EXPECT_EQ(c.debito, totais.debito);
}

TEST_F(ProvisaoFeriasConsultaTest, TwelfthsOfAnAcquisitionPeriodByTheEndOfTheMonth) {
    struct Caso {
        int ano, mes, dia, ref, avos;
    } casos[] = {
        {2025, 2, 4, 202502, 1},   // 25 days of February
        {2025, 2, 4, 202503, 2},   // a whole twelfth and 28 days
        {2025, 2, 20, 202502, 0},  // 9 days
        {2025, 2, 14, 202502, 1},  // 15 days
        {2025, 1, 31, 202502, 1},  // 31/01 to 27/02, then one day
        {2025, 2, 4, 202601, 12},  // the whole period
        {2025, 2, 4, 202605, 12},  // never more than 12
        {2025, 4, 1, 202503, 0},   // not begun
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.avos, AvosPeriodoAquisitivo(TDateTime::EncodeDate(c.ano, c.mes, c.dia), c.ref))
            << c.ano << "-" << c.mes << "-" << c.dia << " " << c.ref;
}

} // namespace provisao_ferias_consulta
} // namespace folha::test
