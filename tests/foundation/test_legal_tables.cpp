// The legal tables as published (demo database) and the edge cases of their computations.
#include "foundation/uContrSindDBMGR.h"
#include "foundation/uInssDadosDBMGR.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uIrFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace folha;
using namespace folha::currency_literals;

namespace {

Currency Inss(int ref, Currency base) {
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, ref);
    TParamInss p;
    p.prBase = base;
    p.prRefCalc = ref;
    return mgr->ValorInss(p).ValINSS;
}

struct CasoIr {
    int ref;
    const char *bruto, *inss;
    int dependentes;
    bool simplificado;
    const char *ir;
    int tipo_ded;
};

TResultIr Ir(int ref, Currency bruto, Currency inss, int dependentes, bool simplificado) {
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, ref);
    TControlaDesSimplificadoIR controle;
    controle.FParametroColaborador = simplificado;
    controle.FValorPrevidencia = inss;
    TParamIr p;
    p.prObjSimplificado = &controle;
    p.prNroDep = dependentes;
    p.prBase = bruto - inss;
    p.prBaseSemDescontos = bruto;
    return mgr->ValorIr(p);
}

using LegalTables = test::DemoDatabaseTest;
using LegalRules = test::DatabaseTest;

} // namespace

// The slices are summed exactly and rounded once, so 1,621.00 x 7.5% = 121.575 gives 121.58 as published.
TEST_F(LegalTables, InssBracketLimitsAndCeilingsOfEachVersion) {
    struct Caso {
        int ref;
        const char *base, *inss;
    } casos[] = {
        // single rate on the whole base, with the jumps at the limits; every amount matches the published
        // maximum contributions (rounded once to the cent, not cut slice by slice)
        {201901, "1751.81", "140.14"},
        {201901, "1751.82", "157.66"},
        {201901, "2919.72", "262.77"},
        {201901, "2919.73", "321.17"},
        {201901, "5839.45", "642.34"},
        {201901, "9000.00", "642.34"},
        {202002, "1830.29", "146.42"},
        {202002, "1830.30", "164.73"},
        {202002, "6101.06", "671.12"},
        // progressive from 202003
        {202003, "1045.00", "78.38"},
        {202003, "2089.60", "172.39"},
        {202003, "6101.06", "713.10"},
        {202112, "1100.00", "82.50"},
        {202112, "6433.57", "751.99"},
        {202201, "7087.22", "828.39"},
        {202304, "7507.49", "877.24"},
        {202305, "1320.00", "99.00"},
        {202305, "7507.49", "876.97"},
        {202401, "7786.02", "908.86"},
        {202501, "1518.00", "113.85"},
        {202501, "1518.01", "113.85"},
        {202501, "2793.88", "228.68"},
        {202501, "3500.00", "313.41"},
        {202501, "8157.41", "951.63"},
        {202501, "20000.00", "951.63"},
        {202601, "1621.00", "121.58"},
        {202601, "4354.27", "411.11"},
        {202601, "8475.55", "988.09"},
        {202612, "9000.00", "988.09"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Inss(c.ref, Currency::Parse(c.base).value()), Currency::Parse(c.inss).value())
            << c.ref << " base " << c.base;
}

TEST_F(LegalTables, InssCeilingLookups) {
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, 202601);
    EXPECT_EQ(mgr->BaseTetoInss(1), 8475.55_brl);
    EXPECT_EQ(mgr->TetoInss(1), 1186.57_brl);
    EXPECT_EQ(mgr->ValorINSSPropFer(1, 8475.55_brl), 988.09_brl);
    EXPECT_EQ(mgr->BaseTetoInss(2), Currency());
    mgr->SelectCalcTab(1, 201812);
    EXPECT_TRUE(mgr->IsEmpty());
    EXPECT_EQ(Inss(201812, 1000.00_brl), Currency());
}

TEST_F(LegalTables, IrrfFollowsThePaymentMonthWithSimplifiedDiscountAndReduction) {
    const CasoIr casos[] = {
        {201901, "3000.00", "0", 0, true, "95.20", 0}, // no simplified discount before May 2023
        {202304, "2500.00", "0", 0, false, "44.70", 0},
        {202305, "2640.00", "0", 0, true, "0.00", 1}, // 2,112.00 + 528.00: exempt with the discount
        {202305, "2640.00", "0", 0, false, "39.60", 0},
        {202504, "3000.00", "0", 0, true, "13.20", 1},
        {202505, "3036.00", "0", 0, true, "0.00", 1}, // 2,428.80 + 607.20
        {202512, "6000.00", "641.51", 1, false, "512.72", 0},
        {202601, "6000.00", "641.51", 1, false, "332.97", 0},
        {202601, "5000.00", "0", 0, true, "0.00", 1},     // the reduction takes the whole tax
        {202601, "5000.01", "0", 0, true, "0.00", 1},     // 312.89 - (978.62 - 665.73)
        {202601, "7350.00", "0", 0, true, "945.54", 1},   // the reduction is 0.00 (978.62 - 978.62)
        {202601, "7350.01", "0", 0, false, "1112.52", 0}, // no reduction above 7,350.00
    };
    for (const auto &c : casos) {
        TResultIr r =
            Ir(c.ref, Currency::Parse(c.bruto).value(), Currency::Parse(c.inss).value(), c.dependentes, c.simplificado);
        EXPECT_EQ(Arredonda(r.ValIR, 2), Currency::Parse(c.ir).value()) << c.ref << " gross " << c.bruto;
        EXPECT_EQ(r.TipoDed, c.tipo_ded) << c.ref << " gross " << c.bruto;
    }
    TResultIr r = Ir(202601, 5000.01_brl, Currency(), 0, true);
    EXPECT_EQ(r.DescontoRedutor, 312.89_brl);
    EXPECT_EQ(Ir(202601, 7350.00_brl, Currency(), 0, true).DescontoRedutor, Currency());
    EXPECT_EQ(Ir(202601, 6500.00_brl, Currency(), 0, false).DescontoRedutor, 113.18_brl);
}

TEST_F(LegalTables, MinimumWageAndFamilyAllowance) {
    std::unique_ptr<TSalMinMGR> sm(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    sm->Select_Calc(202612);
    EXPECT_EQ(sm->GetSalarioMinimo(202001), 1039.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(202002), 1045.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(202304), 1302.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(202305), 1320.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(202612), 1621.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(201812), Currency());

    std::unique_ptr<TSalFamFaixasMGR> sf(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    sf->SelectCalc(201906);
    EXPECT_EQ(sf->ValSf(907.77_brl, 1), 46.54_brl);
    EXPECT_EQ(sf->ValSf(907.78_brl, 2), 65.60_brl);
    EXPECT_EQ(sf->ValSf(1364.44_brl, 1), Currency());
    sf->SelectCalc(202601);
    EXPECT_EQ(sf->ValSf(1980.38_brl, 3), 202.62_brl);
    EXPECT_EQ(sf->ValSf(1980.39_brl, 3), Currency());
}

// --- the rules on small tables ------------------------------------------------------------------
namespace {
using test::Exec;

//! Tables of other modules that a rule reads: created here only when the schema lacks them.
void CriaSeFalta(const std::string &tabela, const std::string &colunas) {
    auto r = ConexaoAtual()->Query("select count(*) from rdb$relations where rdb$relation_name = '" + tabela + "'");
    if (r.rows.at(0).at(0).AsInteger() == 0)
        Exec("create table " + tabela + " (" + colunas + ")");
}

void TabelaInssExemplo(int ref) {
    Exec("insert into QRHF_TABELAS_TINSSDADOS values (1, " + std::to_string(ref) + ", 10)");
    const char *faixas[] = {"1, 1000, 7.5", "2, 2000, 9", "3, 3000, 12", "4, 7000, 14"};
    for (auto f : faixas)
        Exec("insert into QRHF_TABELAS_TINSSFAIXAS values (1, " + std::to_string(ref) + ", " + f + ", 0)");
}
} // namespace

TEST_F(LegalRules, InssBracketsAndTheEarlierRule) {
    TabelaInssExemplo(201901);
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, 202003);
    TParamInss p;
    p.prBase = 2500.00_brl;
    p.prRefCalc = 202003;
    TResultInss r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 225.00_brl);
    EXPECT_EQ(r.AliqINSS, 12.00_brl);
    EXPECT_EQ(r.BaseINSS, 2500.00_brl);
    EXPECT_EQ(r.BaseINSSMV, 2500.00_brl);
    EXPECT_EQ(mgr->ValorINSSPropFer(1, 2500.00_brl), 225.00_brl);
    EXPECT_EQ(mgr->TetoInss(1), 980.00_brl);
    EXPECT_EQ(mgr->ValorTetoInss(1), 98000.00_brl);

    p.prBase = 8000.00_brl; // above the ceiling: the slices stop at the last limit
    r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 75.00_brl + 90.00_brl + 120.00_brl + 560.00_brl);
    EXPECT_EQ(r.BaseINSS, 8000.00_brl);

    p.prBase = 1000.00_brl;
    p.prTipoCalculoInss = TTypeCalcINSS::tciPercFixo;
    r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 200.00_brl);
    EXPECT_EQ(r.AliqINSS, 20.00_brl);

    // Before March 2020: one rate on the whole base.
    p = TParamInss{};
    p.prRefCalc = 202002;
    p.prBase = 2500.00_brl;
    r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 300.00_brl);
    EXPECT_EQ(r.AliqINSS, 12.00_brl);
    p.prBase = 8000.00_brl;
    r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 980.00_brl);
    EXPECT_EQ(r.AliqINSS, 14.00_brl);
    EXPECT_EQ(r.BaseINSS, 8000.00_brl);
    p.prFaixaInss = 11.00_brl;
    EXPECT_EQ(mgr->ValorInss(p).ValINSS, 770.00_brl);
}

TEST_F(LegalRules, InssOtherEmployments) {
    TabelaInssExemplo(201901);
    CriaSeFalta("TEMPRESAS", "BDCODEMP integer, BDNOMEMP varchar(100), BDCNPJEMP varchar(20)");
    CriaSeFalta("QRHF_EMP_TCOLCON_FGTSGPS",
                "BDCODEMP integer, BDCODCOL integer, BDREFCOL integer, BDCATEGORIAESOCIAL integer");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (1, 'Empresa', '11.111.111/0001-11')");
    Exec("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL) "
         "values (1, 7, 201901, 101)");
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, 202003);
    auto outros = [](const char *base, int categoria, const char *cnpj) {
        auto dao = std::make_unique<TDAOFactory>(nullptr, "", "tbMV", "");
        dao->CommandText("select 1 BDCODEMP, 7 BDCODCOL, 1 BDTIPOCALC, cast(" + std::string(base) +
                         " as numeric(18,4)) BDBASEINSS, cast(0 as numeric(18,4)) BDVALORINSS, 'FALSE' BDCALCMVNOVO, " +
                         std::to_string(categoria) + " BDCATEGORIAESOCIAL, '" + cnpj +
                         "' BDCNPJRESP from rdb$database");
        return dao;
    };
    TParamInss p;
    p.prEmp = 1;
    p.prCol = 7;
    p.prTipoCalc = 1;
    p.prBase = 2500.00_brl;
    p.prRefCalc = 202003;
    auto dao = outros("1500", 101, "22.222.222/0001-22");
    p.prDAOBaseMV = dao.get();
    // The receipt rule asks about the employer; without its tables the check finds nothing.
    CriaSeFalta("QRHF_BASE_TEMPESOCIAL", "BDCODEMP integer, BDCODCLATRI integer, BDREFEMP integer");
    TResultInss r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 305.00_brl);
    EXPECT_EQ(r.AliqINSS, 14.00_brl);
    EXPECT_EQ(r.BaseINSS, 2500.00_brl);
    EXPECT_EQ(r.BaseINSSMV, 4000.00_brl);

    // Earlier rule, older recording: the amount on the ceiling less the other employments.
    p.prRefCalc = 202002;
    p.prBase = 1000.00_brl;
    auto similar = outros("6500", 101, "");
    p.prDAOBaseMV = similar.get();
    r = mgr->ValorInss(p);
    EXPECT_EQ(r.ValINSS, 70.00_brl);
    EXPECT_EQ(r.BaseINSS, 1000.00_brl);
    EXPECT_EQ(r.BaseINSSMV, 7500.00_brl);
    auto outra_categoria = outros("6500", 701, "");
    p.prDAOBaseMV = outra_categoria.get();
    EXPECT_EQ(mgr->ValorInss(p).ValINSS, 37.50_brl);
}

namespace {
void TabelaIrExemplo() {
    Exec("insert into QRHF_TABELAS_TIRDADOS values (1, 1, 202001, 0, 0, 100, 10, 0, 'FALSE')");
    const char *faixas[] = {"1, 0, 0, 0", "2, 2000, 7.5, 150", "3, 3000, 15, 375"};
    for (auto f : faixas)
        Exec("insert into QRHF_TABELAS_TIRFAIXAS values (1, 1, 202001, 0, 0, " + std::string(f) + ")");
}
TResultIr IrExemplo(Currency base, bool decimo = false, int meses = 1) {
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    TParamIr p;
    p.prBase = base;
    p.prDecimo = decimo;
    p.prMesesRRA = meses;
    return mgr->ValorIr(p);
}
} // namespace

TEST_F(LegalRules, IrBracketsMinimumWithholdingAndRRA) {
    TabelaIrExemplo();
    TResultIr r = IrExemplo(2800.00_brl);
    EXPECT_EQ(r.AliqIR, 7.50_brl);
    EXPECT_EQ(r.ValDed, 150.00_brl);
    EXPECT_EQ(r.ValIR, 60.00_brl);
    EXPECT_EQ(IrExemplo(3000.00_brl).ValIR, 75.00_brl); // the threshold belongs to its bracket
    // 9.99 and exactly the minimum of 10.00 are not withheld ("igual ou inferior"); a 13th salary is.
    EXPECT_EQ(IrExemplo(2133.20_brl).ValIR, Currency());
    EXPECT_EQ(IrExemplo(2133.3334_brl).ValIR, Currency());
    EXPECT_EQ(Arredonda(IrExemplo(2133.3334_brl, true).ValIR, 2), 10.00_brl);
    EXPECT_EQ(IrExemplo(2133.20_brl, true).ValIR, 9.99_brl);
    // Compared in cents as withheld: 10.0005 would be withheld as 10.00.
    EXPECT_EQ(IrExemplo(2133.34_brl).ValIR, Currency());
    EXPECT_EQ(IrExemplo(2133.41_brl).ValIR, 10.0058_brl);
    // Accumulated income of three months: thresholds and amounts to deduct times 3.
    r = IrExemplo(8400.00_brl, false, 3);
    EXPECT_EQ(r.AliqIR, 7.50_brl);
    EXPECT_EQ(r.ValDed, 450.00_brl);
    EXPECT_EQ(r.ParcelaDeduzir, 150.00_brl);
}

TEST_F(LegalRules, IrReductionRowsAndSimplifiedDiscountShares) {
    TabelaIrExemplo();
    Exec("insert into QRHF_TABELAS_TIRREDUCAO values (1, 1, 202001, 0, 'teste')");
    Exec("insert into QRHF_TABELAS_TIRREDFAIXAS values (1, 1, 1, 5000, 0.1, 600)");
    std::unique_ptr<TIrFaixasMGR> mgr(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    mgr->SelectCalc(1, 0, 202006);
    TParamIr p;
    p.prBase = 4000.00_brl;
    p.prBaseSemDescontos = 4000.00_brl;
    TResultIr r = mgr->ValorIr(p);
    EXPECT_EQ(r.DescontoRedutor, 200.00_brl);
    EXPECT_EQ(r.ValorIrAntesRedutor, 225.00_brl);
    EXPECT_EQ(r.ValIR, 25.00_brl);
    p.prBaseSemDescontos = 5000.01_brl;
    EXPECT_EQ(mgr->ValorIr(p).ValIR, 225.00_brl);
    // A reduction limited to some calculation types does not reach the others.
    Exec("insert into QRHF_TABELAS_TIRREDITENS values (1, 1, 4, null)");
    std::unique_ptr<TIrFaixasMGR> outro(TIrFaixasMGR::CreateMgr(nullptr, false, true));
    outro->SelectCalc(1, 0, 202006);
    p.prBaseSemDescontos = 4000.00_brl;
    EXPECT_EQ(outro->ValorIr(p).ValIR, 225.00_brl);
    p.prTipoCalcReducao = 4;
    EXPECT_EQ(outro->ValorIr(p).ValIR, 25.00_brl);

    // Shares of a split: the last share takes what the others left.
    TControlaDesSimplificadoIR c;
    c.FBaseIRBruta = 3000.00_brl;
    c.FBaseIRBrutaAnterior = 1000.00_brl;
    c.FValorPrevidenciaAnteriores = 100.00_brl;
    c.FValorSimplificado = 100.00_brl;
    Currency soma;
    for (int ordem = 1; ordem <= 3; ++ordem) {
        c.getObjRateio(ordem)->FBaseIRBruta = 1000.00_brl;
        c.FORDEMCALCATU = ordem;
        soma += c.getObjCalcAtu()->FValorSimplificadoRateio;
    }
    EXPECT_EQ(c.getObjRateio(1)->FValorSimplificadoRateio, 33.33_brl);
    EXPECT_EQ(soma, 100.00_brl);
    c.InicializaDados();
    EXPECT_EQ(c.QtdRateios(), 0);
    EXPECT_EQ(c.FValorSimplificadoRateio, Currency::FromUnits(-1));
}

TEST_F(LegalRules, FamilyAllowanceAndMinimumWageEdges) {
    Exec("insert into QRHF_TABELAS_TSALFAMFAIXAS values (202201, 1, 1500, 50)");
    std::unique_ptr<TSalFamFaixasMGR> sf(TSalFamFaixasMGR::CreateMgr(nullptr, false));
    sf->SelectCalc(202201);
    EXPECT_EQ(sf->ValSf(1500.00_brl, 2), 100.00_brl);
    EXPECT_EQ(sf->ValSf(1500.01_brl, 2), Currency());
    EXPECT_EQ(sf->ValSf(Currency(), 2), Currency());
    EXPECT_EQ(sf->ValSf(1000.00_brl, 0), Currency());
    EXPECT_EQ(sf->ValSf(-5.00_brl, 1), 50.00_brl);

    Exec("insert into QRHF_TABELAS_TSALMIN values (202201, 1000)");
    Exec("insert into QRHF_TABELAS_TSALMIN values (202301, 1100)");
    std::unique_ptr<TSalMinMGR> sm(TSalMinMGR::CreateMgrFirst0(nullptr, false));
    sm->Select_Calc(202312);
    EXPECT_EQ(sm->GetSalarioMinimo(202212), 1000.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(202412), 1100.00_brl);
    EXPECT_EQ(sm->GetSalarioMinimo(202112), Currency());
}

TEST_F(LegalRules, TableWritesAndConsultations) {
    std::unique_ptr<TInssDadosMGR> dados(TInssDadosMGR::CreateMgr(nullptr, true));
    dados->InsertDado(1, 202501, "10.50");
    dados->InsertDado(2, 202501, "10,50");
    EXPECT_THROW(dados->InsertDado(3, 202501, "1); delete from QRHF_TABELAS_TSALMIN; --"), EDadosInvalidos);
    dados->getConsultaINSS(0);
    EXPECT_EQ(dados->RecordCount(), 2);
    std::unique_ptr<TInssFaixasMGR> faixas(TInssFaixasMGR::CreateMgr(nullptr, false));
    faixas->InsertFaixa(1, 202501, 1, "1518.00", "7.5", "0");
    faixas->InsertFaixa(1, 202501, 2, "2793.88", "9", "22.77");
    EXPECT_TRUE(TInssFaixasMGR::ExisteFaixa(nullptr, 1, 202501, Variant(), 1518.00));
    EXPECT_FALSE(TInssFaixasMGR::ExisteFaixa(nullptr, 1, 202501, 1, 1518.00));
    EXPECT_TRUE(TInssFaixasMGR::ExisteFaixa(nullptr, 1, 202501, 1, 2793.88));
    dados->DeleteAll(0);
    dados->getConsultaINSS(0);
    EXPECT_TRUE(dados->IsEmpty());

    Exec("insert into QRHF_TABELAS_TCONTRSIND values (1, 'Comércio')");
    Exec("insert into QRHF_TABELAS_TCONTRSIND values (2, 'Indústria')");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (1, 202501, 1000, 1999.99, 0.8, 0)");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (1, 202501, 0, 999.99, 0.5, 0)");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX values (2, 202501, 0, 5000, 1, 3)");
    std::unique_ptr<TContrSindFaixasMGR> cs(TContrSindFaixasMGR::CreateMgr(nullptr, false));
    EXPECT_EQ(cs->DataModule(), "dmFolhaCadastro");
    cs->getConsultaTabContrSindFaixas(0);
    EXPECT_EQ(cs->RecordCount(), 2);
    cs->SelectFaixasContrSind(1, 202501);
    EXPECT_EQ(cs->GetCLAINISIND(), Currency());
    cs->Next();
    EXPECT_EQ(cs->GetCLAINISIND(), 1000.00_brl);

    EXPECT_EQ(
        TSalFamMGR::SqlCalculoFolhaComplementar("", "bdcodcol = 5", 202501, 202501, TDateTime::EncodeDate(2025, 2, 10))
            .find("= 5"),
        std::string::npos);
}

// A company's own employee: the employer checks read the eSocial tables and leave the contribution as is,
// while a person-employer (tax class 21) paying a contributor of category 22 withholds nothing.
TEST_F(LegalTables, InssOfACompanyEmployeeReadsTheEmployerTables) {
    std::unique_ptr<TInssFaixasMGR> mgr(TInssFaixasMGR::CreateMgr(nullptr, false));
    mgr->SelectCalcTab(1, 202501);
    TParamInss p;
    p.prBase = 3500.00_brl;
    p.prRefCalc = 202501;
    p.prEmp = 1;
    p.prCol = 1;
    EXPECT_EQ(mgr->ValorInss(p).ValINSS, 313.41_brl);

    db.Con().Execute("insert into QRHF_BASE_TEMPESOCIAL (BDCODEMP, BDREFEMP, BDCODCLATRI) values (1, 202401, 21)");
    db.Con().Execute("insert into QRHF_EMP_TCOLCON_FGTSGPS (BDCODEMP, BDCODCOL, BDREFCOL, BDCATEGORIAESOCIAL, "
                     "BDCATEGORIACOL) values (1, 2, 202401, 701, 22)");
    std::unique_ptr<TInssFaixasMGR> pf(TInssFaixasMGR::CreateMgr(nullptr, false));
    pf->SelectCalcTab(1, 202501);
    p.prCol = 2;
    auto r = pf->ValorInss(p);
    EXPECT_EQ(r.ValINSS, Currency()) << "category 701/22 under a person-employer";
}
