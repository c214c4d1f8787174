// The value classes of the reconciliation, the revenue-code and category groups, the PIS start month and
// the totalizer CSV, byte for byte against a file written by hand.
#include "esocial/uRelatorioTotalizador.h"
#include "esocial/uTotalizadorESocial.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "reports/uClientDataSet.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace folha::test {
namespace {

Currency R(const char *s) { return *Currency::Parse(s); }

TEST(Totalizadores, OtherEntitiesKeepTheFirstCodeThatBroughtAnAmountAndTheLastRates) {
    TItemPatronalTerceiros total, a, b;
    a.FSalEdu = R("250.00");
    a.FSalEduCodReceita = 117001;
    a.FPercSalEdu = R("2.5");
    b.FSalEdu = R("100.00");
    b.FSalEduCodReceita = 117021; // another code for the same entity: the first stays
    b.FIncra = R("0");
    b.FIncraCodReceita = 117601; // brought nothing: sets no code
    b.FPercSalEdu = R("2.6");
    b.FPercBase = R("9");
    total.Soma(a);
    total.Soma(b);
    EXPECT_EQ(total.FSalEdu, R("350.00"));
    EXPECT_EQ(total.FSalEduCodReceita, 117001);
    EXPECT_EQ(total.FIncraCodReceita, 0);
    EXPECT_EQ(total.FPercSalEdu, R("2.6"));
    EXPECT_EQ(total.FPercBase, Currency()); // the base rate is not taken
    EXPECT_EQ(total.GetTotal(), R("350.00"));
}

// A service taker served by three GPS rows (two companies, and one of them again under a code that pays
// SENAI directly, 0075): its amounts add up, each entity's rate stays the law's for the FPAS (a sum of the
// rows' rates would show salário-educação at 7.5 %), and the row that does not owe SENAI keeps its rate.
TEST(Totalizadores, AnEstablishmentOfSeveralGpsRowsShowsTheRatesOfTheLaw) {
    TestDatabase db(Conteudo::Demo);
    TComponent dono(nullptr);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.SetModeloTotalizador(1);
    auto *gps = new TClientDataSet(&dono);
    for (const char *n : {"Codigo_Empresa", "BDCODFILIAL", "Cod_Tomador", "Codigo_SCP", "BDCODFPAS"})
        gps->AddField(n, VarType::Integer);
    for (const char *n : {"Inscricao_Estabelecimento", "BDNOMEMP", "BDNOMETOM"})
        gps->AddField(n, VarType::Text, 100);
    for (const char *n : {"BDBASEFPAS", "BDVALOUTENTIDADES", "bdliqsaledu", "bdliqincra", "bdliqsenai", "bdsaledu",
                          "bdincra", "bdsenai"})
        gps->AddField(n, VarType::Money);
    gps->CreateDataSet();
    // FPAS 507: salário-educação 2.5 %, INCRA 0.2 %, SENAI 1.0 % of each row's base.
    const struct {
        int empresa;
        const char *base, *saledu, *incra, *senai, *taxaSenai;
    } linhas[] = {{1, "1000.00", "25.00", "2.00", "10.00", "1.0"},
                  {90, "2000.00", "50.00", "4.00", "20.00", "1.0"},
                  {1, "4000.00", "100.00", "8.00", "0", "0"}};
    for (const auto &l : linhas) {
        gps->Append();
        gps->FieldByName("Codigo_Empresa") = Variant(l.empresa);
        gps->FieldByName("BDCODFILIAL") = Variant(0);
        gps->FieldByName("Cod_Tomador") = Variant(5);
        gps->FieldByName("Codigo_SCP") = Variant(0);
        gps->FieldByName("BDCODFPAS") = Variant(507);
        gps->FieldByName("Inscricao_Estabelecimento") = Variant(std::string("11.222.333/0001-81"));
        gps->FieldByName("BDNOMEMP") = Variant(std::string("Metalúrgica Boa Vista Ltda"));
        gps->FieldByName("BDNOMETOM") = Variant(std::string("Tomadora"));
        gps->FieldByName("BDBASEFPAS") = Variant(R(l.base));
        gps->FieldByName("BDVALOUTENTIDADES") = Variant(R(l.saledu) + R(l.incra) + R(l.senai));
        gps->FieldByName("bdliqsaledu") = Variant(R(l.saledu));
        gps->FieldByName("bdliqincra") = Variant(R(l.incra));
        gps->FieldByName("bdliqsenai") = Variant(R(l.senai));
        gps->FieldByName("bdsaledu") = Variant(R("2.5"));
        gps->FieldByName("bdincra") = Variant(R("0.2"));
        gps->FieldByName("bdsenai") = Variant(R(l.taxaSenai));
        gps->Post();
    }
    r.FClientEstabelecimento = gps;
    r.pMontaEstabelecimentosTolvo(1);
    ASSERT_EQ(r.EstabelecimentosTolvo().size(), 1u);
    const TEstabelecimentoTolvo &e = *r.EstabelecimentosTolvo().at("2.11222333000181");
    const TItemPatronalTerceiros &t = e.FPatronal.FTerceiros;
    // 7,000.00 x 2.5 % = 175.00; x 0.2 % = 14.00; SENAI 1.0 % of the 3,000.00 that owe it = 30.00.
    EXPECT_EQ(t.FBase, R("7000.00"));
    EXPECT_EQ(t.FSalEdu, R("175.00"));
    EXPECT_EQ(t.FIncra, R("14.00"));
    EXPECT_EQ(t.FSenai, R("30.00"));
    EXPECT_EQ(t.FPercSalEdu, R("2.5"));
    EXPECT_EQ(t.FPercIncra, R("0.2"));
    EXPECT_EQ(t.FPercSenai, R("1.0"));
    EXPECT_TRUE(e.FOutrasEntidades.IsZero());
    // The variables both outputs print.
    r.pSetaVariaveisEstabTolvo(e, *r.FEstabelecimentoPadrao);
    EXPECT_EQ(r.FPercSalEducacaoTolvo, R("2.5"));
    EXPECT_EQ(r.FPercSenaiTolvo, R("1.0"));
    EXPECT_EQ(r.FValorSalEducacaoTolvo, R("175.00"));
}

TEST(Totalizadores, EstablishmentSumFollowsTheModel) {
    TEstabelecimento o;
    o.FColaboradoresSegurados = R("10");
    o.FComercializacaoRural = R("7");
    o.FValoresColabIRRF = R("30");
    o.FBaseTolvoColabIRRF = R("300");
    o.FValorTotalPis.FValorPisTolvo = R("1");
    o.FValorTotalPis.FValorPisESocial = R("99");
    struct Caso {
        int modelo;
        bool esocial;
        const char *segurados, *rural, *irrf;
    } casos[] = {{0, false, "20", "14", "30"},
                 {1, false, "20", "14", "0"},
                 {2, false, "10", "7", "30"},
                 {1, true, "20", "7", "0"}};
    for (const Caso &c : casos) {
        TEstabelecimento t;
        t.FColaboradoresSegurados = R("10");
        t.FComercializacaoRural = R("7");
        t.Soma(c.modelo, o, c.esocial);
        EXPECT_EQ(t.FColaboradoresSegurados, R(c.segurados)) << c.modelo;
        EXPECT_EQ(t.FComercializacaoRural, R(c.rural)) << c.modelo << c.esocial;
        // IRRF is taken over, not added.
        EXPECT_EQ(t.FValoresColabIRRF, R(c.irrf)) << c.modelo;
        // The eSocial PIS of a total is set apart, never summed.
        EXPECT_EQ(t.FValorTotalPis.FValorPisESocial, Currency());
    }
}

TEST(Totalizadores, CompanyTypeGivesRegimeSimplifiedFlagAndAnnexes) {
    struct Caso {
        const char *texto, *regime, *anexos;
        bool simples;
    } casos[] = {
        {"NORMAL - Lucro real", "Normal", "", false},
        // "- Empresa " is removed first, taking the separator with it.
        {"NORMAL - Empresa normal", "", "", false},
        {"Simples - Simples optante com anexos III e IV - desde 2020", "Simples", "III e IV", true},
        {"SIMPLES - Simples optante anexo V", "SIMPLES", "V", true},
        {"", "", "", false},
    };
    for (const Caso &c : casos) {
        TEstabelecimentoTolvo e;
        e.SetTipoEmpresa("x - anexo I");
        e.SetTipoEmpresa(c.texto);
        EXPECT_EQ(e.DescEnqFed(), c.regime) << c.texto;
        EXPECT_EQ(e.Anexos(), c.anexos) << c.texto;
        EXPECT_EQ(e.SimplesGPS(), c.simples) << c.texto;
    }
}

TEST(Totalizadores, GroupsClassifyCodesAndCategories) {
    EXPECT_TRUE(NoGrupo(COD_RECEITAS_PATRONAL_EMPREGADOS, 113801));
    EXPECT_FALSE(NoGrupo(COD_RECEITAS_PATRONAL_EMPREGADOS, 113804));
    EXPECT_TRUE(NoGrupo(COD_RECEITAS_PATRONAL_CONTR_INDIVIDUAL, 113804));
    EXPECT_TRUE(NoGrupo(COD_RECEITAS_PIS, 830122));
    // 721 is an individual contributor for the employer base and a contributor for IRRF.
    EXPECT_TRUE(NoGrupo(CATEGORIA_EMPREGADORES, 721));
    EXPECT_TRUE(NoGrupo(CATEGORIA_CONTRIBUINTE, 721));
    EXPECT_FALSE(NoGrupo(CATEGORIA_AUTONOMO, 721));
    for (int c = 301; c <= 314; ++c)
        EXPECT_TRUE(NoGrupo(CATEGORIA_CONTRIBUINTE, c)) << c;
    EXPECT_FALSE(NoGrupo(CATEGORIA_COLABORADOR, 999));
}

TEST(Totalizadores, PisStartMonthDependsOnCustomisationAndMarker) {
    const std::string marcador = TestDatabase::ScratchPath("pis_2023.jov");
    setenv("FOLHA_MARCADOR_PIS_2023", marcador.c_str(), 1);
    const int anterior = WP_PERSONALIZACAO_CODIGO;
    struct Caso {
        int codigo;
        bool arquivo;
        int ref;
    } casos[] = {{79999, true, 202401},
                 {80000, true, 202301},
                 {90000, true, 202301},
                 {90001, true, 202401},
                 {85000, false, 202401}};
    for (const Caso &c : casos) {
        std::filesystem::remove(marcador);
        if (c.arquivo)
            std::ofstream(marcador) << "x";
        WP_PERSONALIZACAO_CODIGO = c.codigo;
        EXPECT_EQ(cRefINICIOPIS(), c.ref) << c.codigo << " " << c.arquivo;
    }
    WP_PERSONALIZACAO_CODIGO = anterior;
    std::filesystem::remove(marcador);
    unsetenv("FOLHA_MARCADOR_PIS_2023");
}

TEST(Totalizadores, FormatsOfReferenceRevenueCodeAndMoney) {
    EXPECT_EQ(TRelatorio::fFormataReferencia(202601), "01/2026");
    EXPECT_EQ(TRelatorio::fFormataCodigoReceita(113801), "1138-01");
    EXPECT_EQ(TRelatorio::fFormataCodigoReceita(0), "");
    EXPECT_EQ(FormataValor(R("1234567.891")), "1.234.567,89");
    EXPECT_EQ(FormataValor(R("-10")), "-10,00");
    EXPECT_EQ(TRelatorio::fFormatNumber("1234.56"), "1234,56");
    EXPECT_EQ(TextoCooperativa("2"), "De produção");
    EXPECT_EQ(TextoCooperativa("FALSE"), "Não");
    EXPECT_EQ(TextoCooperativa("7"), "Não informado");
}

std::string Arquivo(const std::string &p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A company and one establishment on both sides; eSocial assessed 10.00 less RAT (2.75 % of 10,000.00 =
// 275.00 against the payroll's 2.85 % = 285.00).
TEST(Totalizadores, TheCsvIsTheFileWrittenByHand) {
    TComponent dono(nullptr);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.SetModeloTotalizador(1);
    r.FClassTribTolvo = r.FClassTribESocial = "99";
    r.FTotalSeguradosTolvo = r.FTotalSeguradosESocial = R("1000");
    r.FTotalPatronalTolvo = R("2285");
    r.FTotalPatronalESocial = R("2275");
    r.FTotalOutrasEntidadesEFundosTolvo = r.FTotalOutrasEntidadesEFundosESocial = R("580");
    r.FTotalSalarioFamiliaTolvo = r.FTotalSalarioFamiliaESocial = R("50");
    // 1,000.00 + 2,285.00 + 580.00 - 50.00 = 3,815.00; eSocial 10.00 less.
    r.FTotalGeralTolvo = R("3815");
    r.FTotalGeralESocial = R("3805");
    auto folha = std::make_unique<TEstabelecimentoTolvo>();
    auto es = std::make_unique<TEstabelecimento>();
    for (TEstabelecimento *e : {static_cast<TEstabelecimento *>(folha.get()), es.get()}) {
        e->FNrInscricao = "12345678000195";
        e->FCNAE = R("3");
        e->FFAP = R("0.95");
        e->FPatronal.FRAT.FPercentual = R("2.85");
        e->FColaboradoresSegurados = R("1000");
        e->FPatronal.FColaboradores.FBase = R("10000");
        e->FPatronal.FColaboradores.FValorComPercentual = R("2000"); // 20 %
        e->FPatronal.FRAT.FBase = R("10000");
        TItemPatronalTerceiros &t = e->FPatronal.FTerceiros;
        t.FBase = R("10000");
        // FPAS 507: 2.5 % education salary, 0.2 % INCRA, 1.0 % SENAI, 1.5 % SESI, 0.6 % SEBRAE.
        t.FSalEdu = R("250");
        t.FIncra = R("20");
        t.FSenai = R("100");
        t.FSesi = R("150");
        t.FSebrae = R("60");
        e->FSalarioFamilia = R("50");
    }
    folha->FNome = "Matriz Teste";
    folha->FPatronal.FRAT.FValorComPercentual = R("285");
    folha->FTotalAPagar = R("3815");
    es->FPatronal.FRAT.FValorComPercentual = R("275");
    es->FTotalAPagar = R("3805");
    TItemPatronalTerceiros &t = es->FPatronal.FTerceiros;
    t.FSalEduCodReceita = 117001;
    t.FIncraCodReceita = 117601;
    t.FSenaiCodReceita = 118101;
    t.FSesiCodReceita = 118401;
    t.FSebraeCodReceita = 120001;
    r.FEstabelecimentosTolvo.emplace("0.12345678000195", std::move(folha));
    r.FEstabelecimentosESocial.emplace("4.12345678000195", std::move(es));
    const std::string pasta = TestDatabase::ScratchPath("csv") + "/";
    const std::string gravado = r.pMontaRelatorio(pasta);
    EXPECT_EQ(gravado, pasta + "S5011_1_202601.csv");
    EXPECT_EQ(Arquivo(gravado), Arquivo(std::string(FOLHA_SOURCE_DIR) + "/tests/esocial/dados/S5011_1_202601.csv"));
    // No temporary file is left beside it.
    int arquivos = 0;
    for ([[maybe_unused]] const auto &f : std::filesystem::directory_iterator(pasta))
        ++arquivos;
    EXPECT_EQ(arquivos, 1);
}

TEST(Totalizadores, AnAnnualRunNamesTheFileByTheYear) {
    TComponent dono(nullptr);
    TRelatorio r(&dono, 7, 202513, nullptr, false);
    EXPECT_EQ(r.NomeArquivo(), "S5011_7_2025.csv");
    const std::string pasta = TestDatabase::ScratchPath("anual");
    r.pMontaRelatorio(pasta);
    EXPECT_EQ(r.Linhas().front(), "Anual - 2025;;;;;;;");
}

} // namespace
} // namespace folha::test
