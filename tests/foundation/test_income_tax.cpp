// Income tax withheld at source: every published version at its bracket limits, the 2026 reduction
// at its limits, the choice of the simplified discount, the minimum withholding, and the search of
// the version to use with several table codes and specific tables.
#include "foundation/uIrFaixasDBMGR.h"
#include "platform/Rounding.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace folha;
using namespace folha::currency_literals;

namespace {

using test::Brl;

using IrDemo = test::DemoDatabaseTest;
using IrRegras = test::DatabaseTest;

//! A calculation of one employee on the demo tables of a payment month.
struct Calculo {
    std::unique_ptr<TIrFaixasMGR> mgr{TIrFaixasMGR::CreateMgr(nullptr, false, true)};
    TControlaDesSimplificadoIR controle;
    TParamIr p;

    explicit Calculo(int ref) {
        mgr->SelectCalc(1, 0, ref);
        p.prObjSimplificado = &controle;
    }
    //! Gross income less its deductions (social security and the like), with the reduction measured on the gross.
    TResultIr Bruto(Currency bruto, Currency deducoes, int dependentes, bool simplificado) {
        controle.InicializaDados();
        controle.FParametroColaborador = simplificado;
        controle.FBaseIRBruta = bruto;
        controle.FValorPrevidencia = deducoes;
        p.prNroDep = dependentes;
        p.prBase = bruto - deducoes;
        p.prBaseSemDescontos = bruto;
        return mgr->ValorIr(p);
    }
};

} // namespace

// The rate of a bracket applies from the first cent above the previous limit; each month is the first
// or the last of its version, so a version taken a month early or late shows.
TEST_F(IrDemo, BracketLimitsOfEachVersion) {
    const struct {
        int ref;
        const char *base, *aliq, *ir;
    } casos[] = {
        // Lei 13.149/2015, until April 2023
        {201901, "1903.98", "0", "0.00"},
        {202304, "1903.99", "7.5", "0.00"},
        {201901, "2826.65", "7.5", "69.20"},
        {202304, "2826.66", "15", "69.20"},
        {201901, "3751.05", "15", "207.86"},
        {202304, "3751.06", "22.5", "207.86"},
        {201901, "4664.68", "22.5", "413.42"},
        {202304, "4664.69", "27.5", "413.43"},
        // Lei 14.663/2023, May 2023 to January 2024
        {202305, "2112.00", "0", "0.00"},
        {202401, "2112.01", "7.5", "0.00"},
        {202305, "2826.65", "7.5", "53.60"},
        {202401, "2826.66", "15", "53.60"},
        {202305, "3751.05", "15", "192.26"},
        {202401, "3751.06", "22.5", "192.26"},
        {202305, "4664.68", "22.5", "397.82"},
        {202401, "4664.69", "27.5", "397.83"},
        // Lei 14.848/2024, February 2024 to April 2025
        {202402, "2259.20", "0", "0.00"},
        {202504, "2259.21", "7.5", "0.00"},
        {202402, "2826.65", "7.5", "42.56"},
        {202504, "2826.66", "15", "42.56"},
        {202402, "3751.05", "15", "181.22"},
        {202504, "3751.06", "22.5", "181.22"},
        {202402, "4664.68", "22.5", "386.78"},
        {202504, "4664.69", "27.5", "386.79"},
        // Lei 15.191/2025, from May 2025 (2026: the same table, here without the reduction)
        {202505, "2428.80", "0", "0.00"},
        {202601, "2428.81", "7.5", "0.00"},
        {202505, "2826.65", "7.5", "29.84"},
        {202601, "2826.66", "15", "29.84"},
        {202505, "3751.05", "15", "168.50"},
        {202601, "3751.06", "22.5", "168.50"},
        {202505, "4664.68", "22.5", "374.06"},
        {202601, "4664.69", "27.5", "374.06"},
    };
    for (const auto &c : casos) {
        Calculo calc(c.ref);
        calc.p.prObjSimplificado = nullptr;
        calc.p.prBase = Brl(c.base);
        TResultIr r = calc.mgr->ValorIr(calc.p);
        EXPECT_EQ(r.AliqIR, Brl(c.aliq)) << c.ref << " base " << c.base;
        EXPECT_EQ(Arredonda(r.ValIR, 2), Brl(c.ir)) << c.ref << " base " << c.base;
    }
}

TEST_F(IrDemo, DependantDeductionAndSimplifiedDiscountOfEachVersion) {
    const struct {
        int ref;
        const char *simplificado;
    } casos[] = {
        {201901, "0"},      {202304, "0"},      {202305, "528.00"}, {202401, "528.00"}, {202402, "564.80"},
        {202504, "564.80"}, {202505, "607.20"}, {202601, "607.20"}, {202612, "607.20"},
    };
    for (const auto &c : casos) {
        Calculo calc(c.ref);
        TResultIr r = calc.Bruto(5000.00_brl, Currency(), 2, false);
        EXPECT_EQ(r.ValDSimpl, Brl(c.simplificado)) << c.ref;
        EXPECT_EQ(r.ValPorDep, 189.59_brl) << c.ref;
        EXPECT_EQ(r.ValDepIR, 379.18_brl) << c.ref;
        EXPECT_EQ(r.BaseIR, 4620.82_brl) << c.ref;
    }
}

// Lei 9.250/1995 art. 3º-A: up to 5,000.00 the reduction is 312.89; from 5,000.01 to 7,350.00 it is
// 978.62 - 0.133145 x gross; none above. The social security is that of the 2026 table.
TEST_F(IrDemo, Reduction2026AtItsLimits) {
    const struct {
        const char *bruto, *inss;
        bool simplificado;
        const char *ir, *reducao, *antes, *faixa;
        int tipo_ded;
    } casos[] = {
        {"5000.00", "501.51", false, "23.78", "312.89", "336.67", "5000.00", 0},
        {"5000.00", "501.51", true, "0.00", "312.89", "312.89", "5000.00", 1},
        {"5000.01", "501.52", false, "23.78", "312.89", "336.67", "7350.00", 0}, // 978.62 - 665.73
        {"5000.01", "501.52", true, "0.00", "312.89", "312.89", "7350.00", 1},
        {"7350.00", "830.51", false, "884.13", "0.00", "884.13", "7350.00", 0},   // 978.62 - 978.62
        {"7350.00", "830.51", true, "884.13", "0.00", "884.13", "7350.00", 0},    // the discount is smaller
        {"7350.01", "830.52", false, "884.13", "0.00", "0.00", "0.00", 0},        // no row: no reduction
        {"6000.00", "641.51", false, "385.10", "179.75", "564.85", "7350.00", 0}, // 978.62 - 798.87
    };
    Calculo calc(202601);
    for (const auto &c : casos) {
        TResultIr r = calc.Bruto(Brl(c.bruto), Brl(c.inss), 0, c.simplificado);
        const std::string caso = std::string("gross ") + c.bruto + (c.simplificado ? " simplified" : "");
        EXPECT_EQ(r.ValIR, Brl(c.ir)) << caso;
        EXPECT_EQ(r.DescontoRedutor, Brl(c.reducao)) << caso;
        EXPECT_EQ(r.ValorIrAntesRedutor, Brl(c.antes)) << caso;
        EXPECT_EQ(r.FaixaRedutor, Brl(c.faixa)) << caso;
        EXPECT_EQ(r.BaseBrutaRedutor, Brl(c.bruto)) << caso;
        EXPECT_EQ(r.TipoDed, c.tipo_ded) << caso;
    }
    // Paid in December 2025, before the reduction's first month.
    Calculo dezembro(202512);
    TResultIr r = dezembro.Bruto(5000.00_brl, 501.51_brl, 0, false);
    EXPECT_EQ(r.ValIR, 336.67_brl);
    EXPECT_EQ(r.DescontoRedutor, Currency());
}

// A month's calculation paid in the following month takes the reduction of each employee's month of
// payment, which changes from one employee to the next within one set of versions.
TEST_F(IrDemo, TheReductionOfEachEmployeesPaymentMonth) {
    Calculo calc(202512);
    calc.p.prPagMesPost = true;
    for (const int pagamento : {202601, 202512, 202601, 202512}) {
        calc.mgr->FCompCalcSeg = pagamento;
        const TResultIr r = calc.Bruto(5000.00_brl, 501.51_brl, 0, false);
        EXPECT_EQ(r.DescontoRedutor, pagamento == 202601 ? 312.89_brl : Currency()) << pagamento;
        EXPECT_EQ(r.ValIR, pagamento == 202601 ? 23.78_brl : 336.67_brl) << pagamento;
    }
}

// The simplified discount replaces all legal deductions when the employee opted and it is strictly
// larger; the tax without it is the tax on the base with the legal deductions.
TEST_F(IrDemo, SimplifiedDiscountOrLegalDeductionsWhicheverIsBetter) {
    const struct {
        const char *deducoes;
        int dependentes;
        bool opcao;
        const char *ir, *comparadas, *ir_sem;
        int tipo_ded;
    } casos[] = {
        {"313.41", 0, true, "39.76", "313.41", "83.83", 1},
        {"313.41", 0, false, "83.83", "313.41", "83.83", 0}, // no option: legal deductions whatever they are
        {"313.41", 1, true, "39.76", "503.00", "55.39", 1},
        {"313.41", 2, true, "28.40", "692.59", "28.40", 0}, // the legal deductions are larger
        {"607.20", 0, true, "39.76", "607.20", "39.76", 0}, // equal: the legal deductions stay
        {"607.19", 0, true, "39.76", "607.19", "39.76", 1}, // a cent less: the discount
    };
    Calculo calc(202512);
    for (const auto &c : casos) {
        TResultIr r = calc.Bruto(3500.00_brl, Brl(c.deducoes), c.dependentes, c.opcao);
        const std::string caso = std::string("deductions ") + c.deducoes + " dependants " +
                                 std::to_string(c.dependentes) + (c.opcao ? " opted" : "");
        EXPECT_EQ(Arredonda(r.ValIR, 2), Brl(c.ir)) << caso;
        EXPECT_EQ(r.TipoDed, c.tipo_ded) << caso;
        EXPECT_EQ(calc.controle.FUTILIZOUSIMPLIFICADO, c.tipo_ded == 1) << caso;
        EXPECT_EQ(calc.controle.FDeducoesUtilizadasNaComparacao, Brl(c.comparadas)) << caso;
        EXPECT_EQ(Arredonda(calc.controle.FIRSEMSIMPLIFICADO, 2), Brl(c.ir_sem)) << caso;
        if (c.tipo_ded == 1) {
            EXPECT_EQ(Arredonda(calc.controle.FIRCOMSIMPLIFICADO, 2), Arredonda(r.ValIR, 2)) << caso;
        }
    }
    // Before May 2023 there is no discount to choose.
    Calculo antigo(202304);
    EXPECT_EQ(antigo.Bruto(3500.00_brl, 313.41_brl, 0, true).TipoDed, 0);
}

// Lei 9.430/1996 art. 67: a tax of 10.00 or less is not withheld, compared in cents as it would be
// withheld; a 13th salary is withheld whatever the amount.
TEST_F(IrDemo, MinimumWithholding) {
    const struct {
        int ref;
        const char *bruto, *deducoes, *aliq;
        bool decimo;
        const char *ir;
    } casos[] = {
        // 7.5% bracket of 2025: 0.075 x base - 182.16
        {202512, "2562.00", "0", "-1", false, "0.00"},  // 9.99
        {202512, "2562.14", "0", "-1", false, "0.00"},  // 10.0005, withheld it would be 10.00
        {202512, "2562.27", "0", "-1", false, "10.01"}, // 10.0103
        {202512, "2562.00", "0", "-1", true, "9.99"},
        {202512, "2562.14", "0", "-1", true, "10.00"},
        {202512, "2562.27", "0", "-1", true, "10.01"},
        // forced rate of 15%: 0.15 x base - 394.16, exactly 10.00
        {202512, "2694.40", "0", "15", false, "0.00"},
        {202512, "2694.40", "0", "15", true, "10.00"},
        // 2026: the tax left after the reduction (189.74 / 189.75 / 189.76 less 179.75)
        {202601, "6000.00", "2154.53", "-1", false, "0.00"},
        {202601, "6000.00", "2154.49", "-1", false, "0.00"},
        {202601, "6000.00", "2154.44", "-1", false, "10.01"},
        {202601, "6000.00", "2154.53", "-1", true, "9.99"},
        {202601, "6000.00", "2154.49", "-1", true, "10.00"},
    };
    for (const auto &c : casos) {
        Calculo calc(c.ref);
        calc.p.prAliqIR = Brl(c.aliq);
        calc.p.prDecimo = c.decimo;
        TResultIr r = calc.Bruto(Brl(c.bruto), Brl(c.deducoes), 0, false);
        EXPECT_EQ(Arredonda(r.ValIR, 2), Brl(c.ir))
            << c.ref << " gross " << c.bruto << " deductions " << c.deducoes << (c.decimo ? " 13th" : "");
    }
}

// --- the search of the version on small tables ----------------------------------------------------
namespace {
using test::Exec;

//! A version of a table: thresholds 0, 2,000.00 and 3,000.00 with the rates and amounts given.
void Versao(int codir, int coddir, int ref, int tipo, const char *dep, const char *simpl, const char *aliq2,
            const char *parc2, const char *aliq3, const char *parc3) {
    const std::string chave = std::to_string(codir) + ", " + std::to_string(coddir) + ", " + std::to_string(ref) +
                              ", " + std::to_string(tipo) + ", 0, ";
    Exec("insert into QRHF_TABELAS_TIRDADOS values (" + chave + dep + ", 10, " + simpl + ", 'FALSE')");
    Exec("insert into QRHF_TABELAS_TIRFAIXAS values (" + chave + "1, 0, 0, 0)");
    Exec("insert into QRHF_TABELAS_TIRFAIXAS values (" + chave + "2, 2000, " + aliq2 + ", " + parc2 + ")");
    Exec("insert into QRHF_TABELAS_TIRFAIXAS values (" + chave + "3, 3000, " + aliq3 + ", " + parc3 + ")");
}

// The two tables of Versao(1, ...) and Versao(2, ...) with the same brackets shape: a base of 2,800.00
// with one dependant is taxed by each code's own brackets and deduction, paid in the month or after.
void EsperaDoisCodigos(TIrFaixasMGR &mgr) {
    for (bool seguinte : {false, true}) {
        TParamIr p;
        p.prPagMesPost = seguinte;
        p.prBase = 2800.00_brl;
        p.prNroDep = 1;
        p.prCodIr = 1;
        TResultIr r = mgr.ValorIr(p);
        EXPECT_EQ(r.ValPorDep, 100.00_brl) << "following month " << seguinte;
        EXPECT_EQ(r.ValIR, 52.50_brl) << "following month " << seguinte; // 2,700.00 x 7.5% - 150.00
        EXPECT_EQ(mgr.GetDescontoMinimo(), 10.00_brl) << "following month " << seguinte;
        p.prCodIr = 2;
        r = mgr.ValorIr(p);
        EXPECT_EQ(r.ValPorDep, 150.00_brl) << "following month " << seguinte;
        EXPECT_EQ(r.ValIR, 65.00_brl) << "following month " << seguinte; // 2,650.00 x 10% - 200.00
    }
}
} // namespace

// A payment in the following month with specific tables of two codes: each code, the one that sorts
// first included, finds its own brackets and dependant deduction.
TEST_F(IrRegras, FollowingMonthSpecificTableOfTheFirstOfTwoCodes) {
    Versao(1, 1, 202001, 1, "100", "0", "7.5", "150", "15", "375");
    Versao(2, 1, 202001, 1, "150", "0", "10", "200", "20", "500");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    EsperaDoisCodigos(*mgr);
}

// A new version starts in the following month: a payment in the month takes the month's simplified
// discount, one in the following month that month's.
TEST_F(IrRegras, SimplifiedDiscountOfThePaymentMonth) {
    Versao(1, 1, 202001, 1, "100", "100", "7.5", "150", "15", "375");
    Versao(1, 2, 202007, 1, "100", "200", "7.5", "150", "15", "375");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    TControlaDesSimplificadoIR controle;
    for (bool seguinte : {false, true}) {
        controle.InicializaDados();
        controle.FParametroColaborador = true;
        TParamIr p;
        p.prObjSimplificado = &controle;
        p.prPagMesPost = seguinte;
        p.prBase = 2800.00_brl;
        TResultIr r = mgr->ValorIr(p);
        EXPECT_EQ(r.ValDSimpl, seguinte ? 200.00_brl : 100.00_brl) << "following month " << seguinte;
        EXPECT_EQ(r.TipoDed, 1);
        EXPECT_EQ(r.ValIR, seguinte ? 45.00_brl : 52.50_brl) << "following month " << seguinte;
    }
}

// A share of a split paid in the following month: the reduction's ceiling and product are the share's.
TEST_F(IrRegras, ReductionOfAShareInTheFollowingMonth) {
    Versao(1, 1, 202001, 0, "100", "0", "7.5", "150", "15", "375");
    Exec("insert into QRHF_TABELAS_TIRREDUCAO values (1, 1, 202001, 0, 'teste')");
    Exec("insert into QRHF_TABELAS_TIRREDFAIXAS values (1, 1, 1, 5000, 0.1, 600)");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    TParamIr p;
    p.prPagMesPost = true;
    p.prBase = 2000.00_brl;
    p.prBaseAgrupada = 4000.00_brl;
    p.prTotalProp = 2.00_brl;
    p.prProp = 1.00_brl;
    p.prBaseSemDescontos = 4000.00_brl;
    TResultIr r = mgr->ValorIr(p);
    EXPECT_EQ(r.AliqIR, 15.00_brl);  // the grouped base chooses the bracket
    EXPECT_EQ(r.ValDed, 187.50_brl); // 375.00 x 2,000.00 / 4,000.00
    EXPECT_EQ(r.ValorIrAntesRedutor, 112.50_brl);
    EXPECT_EQ(r.LimiteRedutor, 300.00_brl);   // 600.00 x 2,000.00 / 4,000.00
    EXPECT_EQ(r.DescontoRedutor, 100.00_brl); // 300.00 - 400.00 x 2,000.00 / 4,000.00
    EXPECT_EQ(r.ValIR, 12.50_brl);            // a share is not held to the minimum
}

// The dependants' deduction of a company's table, read without moving the session's reference month.
TEST_F(IrDemo, DependantsDeductionOfACompany) {
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    ConexaoAtual()->SetContext("W_ANOMES", Variant(202512));
    EXPECT_EQ(mgr->ValorDep(1, 202601, 3), 568.77_brl);
    EXPECT_EQ(mgr->ValorDep(1, 201901, 1), 189.59_brl);
    EXPECT_EQ(ConexaoAtual()->GetContext("W_ANOMES").AsInteger(), 202512);
}

// Only a share of the income taxed (prPercBaseIR): the base is that share rounded once to the cent
// (1,000.99 x 0.5% = 5.00495 is 5.00, not 5.01 through 5.0050; 1,000.01 x 49.95% = 499.504995 is
// 499.50), and the bracket is the taxed base's own (a tenth of 30,000.00 is taxed at 15%, not at the
// 0% of a tenth of that tenth).
TEST_F(IrRegras, TaxedShareOfTheIncomeIsRoundedOnceAndChoosesTheBracket) {
    Versao(1, 1, 202001, 1, "100", "0", "7.5", "150", "15", "375");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    const struct {
        const char *base, *perc, *base_ir, *aliq, *ir;
    } casos[] = {
        {"1000.99", "0.5", "5.00", "0", "0"},          // 5.00495
        {"1000.01", "49.95", "499.50", "0", "0"},      // 499.504995
        {"4000.00", "60", "2400.00", "7.5", "30.00"},  // 2,400.00 x 7.5% - 150.00
        {"30000.00", "10", "3000.00", "15", "75.00"},  // 3,000.00 x 15% - 375.00
        {"2800.00", "100", "2800.00", "7.5", "60.00"}, // the whole income
        {"2800.00", "0", "2800.00", "7.5", "60.00"},   // 0: the whole income as well
        {"5999.99", "50", "3000.00", "15", "75.00"},   // 2,999.995 is 3,000.00: the 15% threshold
    };
    for (const auto &c : casos) {
        TParamIr p;
        p.prBase = Brl(c.base);
        p.prPercBaseIR = Brl(c.perc);
        TResultIr r = mgr->ValorIr(p);
        const std::string caso = std::string(c.base) + " x " + c.perc + "%";
        EXPECT_EQ(r.BaseIR, Brl(c.base_ir)) << caso;
        EXPECT_EQ(r.AliqIR, Brl(c.aliq)) << caso;
        EXPECT_EQ(r.ValIR, Brl(c.ir)) << caso;
    }
}

// A table without a one-off kind may hold null instead of 0 in BDCODTCA: it is found like one with 0,
// in the month and in the following month, for both codes.
TEST_F(IrRegras, TableWithNullOneOffKindIsFound) {
    Versao(1, 1, 202001, 1, "100", "0", "7.5", "150", "15", "375");
    Versao(2, 1, 202001, 1, "150", "0", "10", "200", "20", "500");
    Exec("update QRHF_TABELAS_TIRDADOS set BDCODTCA = null");
    Exec("update QRHF_TABELAS_TIRFAIXAS set BDCODTCA = null");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    EsperaDoisCodigos(*mgr);
    // Asked for a one-off kind, the table without one is not taken for it.
    std::unique_ptr<TIrFaixasMGR> avulsa(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    avulsa->SelectCalc(1, 3, 202006);
    TParamIr p;
    p.prCodTCA = 3;
    p.prBase = 2800.00_brl;
    EXPECT_EQ(avulsa->ValorIr(p).ValIR, Currency());
}
