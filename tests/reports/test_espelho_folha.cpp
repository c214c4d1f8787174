// The payroll mirror: the builder's filter pieces and row predicates, the placing of payroll rows in the
// two-column lines (order, free columns, other earnings and deductions, the effective INSS rate of the
// 2026 table), and the mirror of the demo's stored January 2026 against the stored payslips.
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/ombrel/uUtil_RH.h"
#include "reports/uEspelhoFolha.h"
#include "reports/uRelEspelhoResumoFolhaDBMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

namespace folha::test {
namespace {

using T = TTipoComboCalc;

std::unique_ptr<TRelEspelhoResumoFolhaMgr> Builder(T prTipo, int prEmissao = 0, const std::string &prRef = "202601",
                                                   const std::string &prRefFim = "0") {
    std::unique_ptr<TRelEspelhoResumoFolhaMgr> b(TRelEspelhoResumoFolhaMgr::CreateMgr(nullptr, false));
    b->pSetaCampos(nullptr, prEmissao, TTipoComboOrdenacao::coCodigo, "'COLCON.BDCODEMP = 1'", "1", " null ", "", "",
                   prTipo, prRef, "", "202601", "null", "", 0, "null", "", "", prRefFim);
    return b;
}

TEST(EspelhoParametros, SettingTheFieldsDerivesGroupingAndMonths) {
    struct Caso {
        T tipo;
        int emissao;
        std::string ref, refFim;
        int agrupador;
        std::string refEsperada, refFimEsperada;
    } casos[] = {
        {T::ccFolhaNormal, 0, "202601", "0", 1, "202601", "202601"},
        {T::ccFolhaNormal, 1, "202601", "0", 3, "202601", "202601"},
        {T::ccFolhaNormal, 2, "202601", "0", 2, "202601", "202601"},
        {T::ccFolhaNormal, 5, "202601", "0", 1, "202601", "202601"},
        {T::ccFolhaComplementar, 0, "0", "0", 1, "190001", "202601"},
        {T::ccFolhaNormal, 0, "0", "0", 1, "0", "202601"},
        {T::ccCompetenciaeSocial, 0, "202601", "0", 1, "202601", "0"},
    };
    for (const Caso &c : casos) {
        auto b = Builder(c.tipo, c.emissao, c.ref, c.refFim);
        EXPECT_EQ(b->fAgrupador, c.agrupador) << c.emissao;
        EXPECT_EQ(b->fRef, c.refEsperada);
        EXPECT_EQ(b->FRefFim, c.refFimEsperada);
    }
}

TEST(EspelhoFiltros, QuotedConditionsAndTheSituationProcedures) {
    EXPECT_EQ(TRelEspelhoResumoFolhaMgr::fRetiraAspas("'"), "");
    EXPECT_EQ(TRelEspelhoResumoFolhaMgr::fRetiraAspas(""), "");
    EXPECT_EQ(TRelEspelhoResumoFolhaMgr::fRetiraAspas("''"), "");
    EXPECT_EQ(TRelEspelhoResumoFolhaMgr::fRetiraAspas(" null "), "null");

    auto b = Builder(T::ccFolhaNormal);
    EXPECT_EQ(b->fWhereEmpCol(false), "COLCON.BDCODEMP = 1");
    b->fColaboradores = "'colcon.bdcodcol in (2,4)'";
    EXPECT_EQ(b->fWhereEmpCol(false), "COLCON.BDCODCOL IN (2,4) and COLCON.BDCODEMP = 1");
    b->FPuxaFiliais = true;
    EXPECT_EQ(b->fWhereEmpCol(true), "");
    b->FPuxaFiliais = false;
    b->fEmpresas = " null ";
    EXPECT_EQ(b->fWhereEmpCol(false), "") << "an employee filter alone is no condition";

    // The month's first and last day, as the database reads them in date literals.
    struct Caso {
        TSituacaoFuncionario sit;
        std::string chamada;
    } casos[] = {
        {TSituacaoFuncionario::tcSomenteAtivos, " sp_somente_ativos('01/01/2026','01/31/2026')"},
        {TSituacaoFuncionario::tcTodosFuncionarios, ""},
        {TSituacaoFuncionario::tcSomenteDemitidos, " sp_somente_demitidos('01/31/2026')"},
        {TSituacaoFuncionario::tcSomenteAdmMes, " sp_somente_admitidos_mes('01/01/2026','01/31/2026')"},
        {TSituacaoFuncionario::tcAfastadosMesInteiro, " sp_afastados_mes_inteiro('01/01/2026','01/31/2026')"},
    };
    for (const Caso &c : casos) {
        b->pSetFiltros(c.sit, "", "", "", "");
        EXPECT_EQ(b->fSP_FiltroSituacao(), c.chamada);
    }
    b->pSetFiltros(TSituacaoFuncionario::tcTodosFuncionarios, "", "", "", "");
    EXPECT_EQ(b->fFiltroSitFuncionario(), "");
    EXPECT_EQ(b->fFiltro(true), "");
    b->pSetFiltros(TSituacaoFuncionario::tcSomenteAtivos, "X = 1", "", "", "Y = 2");
    EXPECT_EQ(b->fFiltroSitFuncionario(),
              "((exists (select filtro.bdcodcol,filtro.bdcodemp from sp_somente_ativos('01/01/2026','01/31/2026') "
              "filtro where filtro.bdcodcol = colcon.bdcodcol and filtro.bdcodemp = colcon.bdcodemp)) or BDTIPO_COL "
              "<> 0)");
    EXPECT_EQ(b->fFiltro(false), "X = 1 and Y = 2");

    // A complementary payroll complementing a range of months ends its situation window with the last.
    auto c = Builder(T::ccFolhaComplementar, 0, "202601", "202603");
    c->pSetFiltros(TSituacaoFuncionario::tcSomenteAtivos, "X = 1", "", "", "");
    EXPECT_EQ(c->fSP_FiltroSituacao(), " sp_somente_ativos('01/01/2026','03/31/2026')");
    auto a = Builder(T::ccFolhaIntermitente);
    a->pSetFiltros(TSituacaoFuncionario::tcSomenteAtivos, "X = 1", "", "", "");
    EXPECT_EQ(a->fFiltro(false), "") << "the taker filter belongs to the normal and complementary payrolls";
}

TEST(EspelhoConsultas, TheNormalPayrollStatementOrdersByTheEmissionAndPassesTheSituationJoin) {
    struct Caso {
        TTipoComboOrdenacao ordem;
        int emissao;
        const char *fim;
    } casos[] = {
        {TTipoComboOrdenacao::coCodigo, 0,
         " order by colcon.bdcodemp, BDTIPO_COL, colcon.bdcodcol, colcon.bddataadmcol, "
         "bdCODSERV, bdordemtipocodver, bdordemver, BDCODVER"},
        {TTipoComboOrdenacao::coCPF, 0,
         " order by colcon.bdcodemp, BDTIPO_COL, CPF_COLABORADOR, colcon.bddataadmcol, "
         "bdCODSERV, bdordemtipocodver, bdordemver, BDCODVER"},
        {TTipoComboOrdenacao::coCPF, 1,
         " order by colcon.bdcodemp, BDTIPO_COL, COD_TOMADOR, CPF_COLABORADOR, "
         "colcon.bddataadmcol, bdCODSERV, bdordemtipocodver, bdordemver, BDCODVER"},
        {TTipoComboOrdenacao::coCPF, 2,
         " order by colcon.bdcodemp, BDTIPO_COL, COLCON.BDCODCENTRO, CPF_COLABORADOR, "
         "colcon.bddataadmcol, bdCODSERV, bdordemtipocodver, bdordemver, BDCODVER"},
    };
    for (const Caso &c : casos) {
        auto b = Builder(T::ccFolhaNormal, c.emissao);
        b->fOrdemImpressao = c.ordem;
        const std::string sql = b->getSQLResumoNovo(false, false);
        ASSERT_GE(sql.size(), std::string(c.fim).size());
        EXPECT_EQ(sql.substr(sql.size() - std::string(c.fim).size()), c.fim) << c.emissao;
        // Grouped by taker (3) or cost centre (2), the procedure gives one block per taker share.
        EXPECT_NE(sql.find(std::string(",202601,202601,") +
                           (c.emissao == 1   ? "3"
                            : c.emissao == 2 ? "2"
                                             : "1") +
                           ","),
                  std::string::npos);
    }
    // The situation filter goes into the procedure as a join over its header alias t, quoted.
    auto b = Builder(T::ccFolhaNormal);
    b->pSetFiltros(TSituacaoFuncionario::tcSomenteDemitidos, "", "", "", "");
    EXPECT_NE(b->getSQLResumoNovo().find("JOIN  sp_somente_demitidos(''01/31/2026'') filtro on (filtro.bdcodemp = "
                                         "t.bdcodemp and filtro.bdcodcol = t.bdcodcol)'"),
              std::string::npos);
    EXPECT_EQ(b->getSQLResumoNovo(true).find(" order by"), std::string::npos) << "contracts only: no order";
    // The complementary payroll reads the rows of its own procedure in the same columns, with its payment
    // date and the key of each payroll; the self-employed alone their services; a kind without a statement
    // of its own is refused.
    auto c = Builder(T::ccFolhaComplementar);
    const std::string comp = c->getSQLResumoNovo();
    EXPECT_NE(comp.find(" FROM SP_QRHF_RESUMO_FOLHACOMP("), std::string::npos);
    EXPECT_NE(comp.find("COLCON.BDDATAPGTO Data_Pagamento_Folha"), std::string::npos);
    EXPECT_NE(comp.find("lpad(COLCON.BDREFFC, 8, '0') end ReferenciaAux"), std::string::npos);
    EXPECT_EQ(comp.find("QRHF_SP_VERBAS_FOL_NORMAL_AUT"), std::string::npos);
    auto aut = Builder(T::ccFolhaNormal);
    aut->SetSemColaborador(true);
    EXPECT_NE(aut->getSQLResumoNovo().find(" FROM SP_QRHF_RESUMO_OUTRAS_FOLHAS(1,"), std::string::npos);
    EXPECT_THROW(Builder(T::ccFeriasProvisao)->getSQLResumoNovo(), EDadosInvalidos);
    EXPECT_THROW(Builder(T::ccRescisao)->getSQLResumoNovo(), EDadosInvalidos);
}

//! A payroll row source in memory with the columns the predicates and the walk read.
struct Linhas {
    TClientDataSet d{nullptr};
    Linhas() {
        for (const char *c :
             {"Codigo_Empresa", "Codigo_Filial", "Colaborador", "Codigo_Colaborador", "REFERENCIA_FOLHA", "BDCODCONTTI",
              "Cod_Tomador", "Codigo_CC", "Codigo_Verba", "BDTIPOCODVER", "BDTIPOREFVER", "bdordemver", "BDCODTIPOFC",
              "BDTIPOEVT", "BDGRRFPRES", "BDCODMOTESRESC"})
            d.AddField(c, VarType::Integer);
        for (const char *c :
             {"ReferenciaAux", "Descricao_Verba", "Descricao_Red_Verba", "CLASSIFICA_VERBA", "BDREFHOREMP"})
            d.AddField(c, VarType::Text, 80);
        for (const char *c : {"Referencia_Verba", "REFERENCIA_AUXILIAR_VERBA", "Proventos_Folha", "Descontos_Folha"})
            d.AddField(c, VarType::Real);
        d.AddField("BDDATAFGTSDIGITAL", VarType::Date);
        d.CreateDataSet();
    }
    void Add(int col, int verba, int tipo, double valor, const std::string &classificacao = "0.001.0", double ref = 0,
             double aux = 0, const std::string &refAux = "000000000000000000") {
        d.Append();
        d.FieldByName("Codigo_Empresa") = Variant(1);
        d.FieldByName("Codigo_Filial") = Variant(1);
        d.FieldByName("Colaborador") = Variant(0);
        d.FieldByName("Codigo_Colaborador") = Variant(col);
        d.FieldByName("REFERENCIA_FOLHA") = Variant(202601);
        d.FieldByName("ReferenciaAux") = Variant(refAux);
        d.FieldByName("Codigo_Verba") = Variant(verba);
        d.FieldByName("Descricao_Verba") = Variant("Verba " + std::to_string(verba));
        d.FieldByName("Descricao_Red_Verba") = Variant("V" + std::to_string(verba));
        d.FieldByName("CLASSIFICA_VERBA") = Variant(classificacao);
        d.FieldByName("BDTIPOCODVER") = Variant(tipo);
        d.FieldByName("BDTIPOREFVER") = Variant(0);
        d.FieldByName("BDREFHOREMP") = Variant("FALSE");
        d.FieldByName("bdordemver") = Variant(verba);
        d.FieldByName("Referencia_Verba") = Variant(ref);
        d.FieldByName("REFERENCIA_AUXILIAR_VERBA") = Variant(aux);
        d.FieldByName(tipo == 0 || tipo == 2 ? "Proventos_Folha" : "Descontos_Folha") = Variant(valor);
        d.Post();
    }
};

TEST(EspelhoPredicados, ComplementaryTerminationReasonsAndFgtsDigitalCases) {
    Linhas l;
    auto b = Builder(T::ccFolhaComplementar);
    auto n = Builder(T::ccFolhaNormal);
    b->FDadosFolha->FDaoVerbas = &l.d;
    n->FDadosFolha->FDaoVerbas = &l.d;
    l.Add(1, 1, 0, 100);
    for (const auto &[motivo, direito] :
         std::map<int, bool>{{1, false}, {2, true}, {4, false}, {27, true}, {48, true}, {56, false}, {60, false}}) {
        l.d.Edit();
        l.d.FieldByName("BDCODMOTESRESC") = Variant(motivo);
        l.d.Post();
        EXPECT_EQ(b->fComplMotRescGRRF(), direito) << motivo;
        EXPECT_FALSE(n->fComplMotRescGRRF()) << "the normal payroll has no complementary GRRF: " << motivo;
    }
    // An adjustment (kind 3) of FGTS Digital: the date in the payment month counts, the next month does not.
    l.d.Edit();
    l.d.FieldByName("BDCODTIPOFC") = Variant(3);
    l.d.FieldByName("BDTIPOEVT") = Variant(34);
    l.d.FieldByName("BDGRRFPRES") = Variant(0);
    l.d.FieldByName("BDDATAFGTSDIGITAL") = Variant(TDateTime::EncodeDate(2026, 1, 20));
    l.d.Post();
    EXPECT_TRUE(b->fComplADCDataFgtsDig());
    bool s2299 = true, s1200 = true;
    b->pComplADC(s2299, s1200);
    EXPECT_FALSE(s2299) << "an event 34 without a GRRF presence";
    EXPECT_FALSE(s1200);
    l.d.Edit();
    l.d.FieldByName("BDTIPOEVT") = Variant(11);
    l.d.Post();
    EXPECT_TRUE(b->fComplADCGeradoS1200());
    l.d.Edit();
    l.d.FieldByName("BDDATAFGTSDIGITAL") = Variant(TDateTime::EncodeDate(2026, 2, 1));
    l.d.Post();
    EXPECT_FALSE(b->fComplADCDataFgtsDig());
    EXPECT_TRUE(TRelEspelhoResumoFolhaMgr::fVerbaCreditoTrabalhador("0.070.1.1"));
    EXPECT_FALSE(TRelEspelhoResumoFolhaMgr::fVerbaCreditoTrabalhador("0.070.1"));
}

//! The mirror lines of in-memory payroll rows, on a database (the INSS brackets are read from it).
struct Espelho {
    std::unique_ptr<TRelEspelhoResumoFolhaMgr> b;
    TComponent dono{nullptr};
    TClientDataSet *sets[14];
    //! With prResumoImposto the loading adds to that tax summary too.
    explicit Espelho(Linhas &l, int emissao = 0, TClientDataSet *prResumoImposto = nullptr)
        : b(Builder(T::ccFolhaNormal, emissao)) {
        for (auto &s : sets)
            s = new TClientDataSet(&dono);
        if (prResumoImposto)
            b->pDadosResumoImposto(prResumoImposto, nullptr);
        b->FDadosFolha->FDaoVerbas = &l.d;
        b->FDados = sets[0];
        b->FTotalVerba = sets[1];
        b->FTotalVerbaTomador = sets[2];
        b->FTotalVerba150 = sets[3];
        b->FTotalVerbaEmpresa = sets[4];
        b->FTotalVerbasContab = sets[5];
        b->FSituacao = sets[6];
        b->FFerias = sets[7];
        b->FDetalSalHorEsp = sets[8];
        b->pAddCamposSituacao();
        b->pAddCamposFerias();
        b->pAddCamposSalarioHoristaEspecial();
        b->pCarregaClientDataSet();
    }
    std::vector<std::string> Linhas_() {
        return LinhasDe(*sets[0], {"Codigo_Colaborador", "bdOrdem", "Codigo_Verba", "Codigo_Verba_Desc", "bdOrdemVerba",
                                   "Valor_Verba_SUM", "Valor_Verba_SUM_Desc", "OutrosProvDesc"});
    }
};

class EspelhoLinhasTest : public DatabaseTest {};

TEST_F(EspelhoLinhasTest, EarningsLeftDeductionsRightInOrderOfArrival) {
    Linhas l;
    // Employee 1: earnings 10, 20, 30 then deductions 50, 60 (the statement's order); employee 2: a
    // deduction first, then an earning that fills the same line, then an other-earning (kind 2) and an
    // other-deduction (kind 3) on a line of their own without sums.
    l.Add(1, 10, 0, 1000);
    l.Add(1, 20, 0, 200);
    l.Add(1, 30, 0, 30);
    l.Add(1, 50, 1, 88);
    l.Add(1, 60, 1, 12);
    l.Add(2, 50, 1, 75);
    l.Add(2, 10, 0, 1500);
    l.Add(2, 70, 2, 400);
    l.Add(2, 80, 3, 40);
    Espelho e(l);
    EXPECT_EQ(e.Linhas_(), (std::vector<std::string>{
                               "1|1|10|50|00010.00050|1000|88|False",
                               "1|2|20|60|00020.00060|200|12|False",
                               "1|3|30||00030.99999|30||False",
                               "2|1|10|50|00010.00050|1500|75|False",
                               "2|2|70|80|00070.00080|0|0|True",
                           }));
    const auto blocos = BlocosDoEspelho(*e.sets[0]);
    ASSERT_EQ(blocos.size(), 2u);
    // Earnings and deductions proper only: 1000 + 200 + 30 - (88 + 12); 1500 - 75.
    EXPECT_EQ(blocos[0].liquido, Currency::FromDouble(1000 + 200 + 30 - (88 + 12)));
    EXPECT_EQ(blocos[1].liquido, Currency::FromDouble(1500 - 75));
    EXPECT_TRUE(blocos[0].linhas[2].provento && !blocos[0].linhas[2].desconto);
}

TEST_F(EspelhoLinhasTest, TheMembersUnionDuesGoToTheUnionDuesGuideOfTheTaxSummary) {
    for (const auto &[classificacao, mensalidade] : std::map<std::string, bool>{{"0.070.0.0", true},
                                                                                {"0.070.0", true},
                                                                                {"0.070", false},
                                                                                {"0.070.1.1", false},
                                                                                {"0.0700.0", false},
                                                                                {"", false}})
        EXPECT_EQ(IsMensalidadeSindical(classificacao), mensalidade) << classificacao;
    // Each of the union's charges to its own column of the guide; the loan and the plain 0.070 to none.
    using K = TTipoDadoResumoImp;
    for (const auto &[classificacao, tipo] :
         std::vector<std::pair<std::string, std::optional<K>>>{{"0.070.0.0", K::ttdriBDGRCSMENSALIDADE},
                                                               {"0.070.2.0", K::ttdriBDGRCSSINDICAL},
                                                               {"0.070.3", K::ttdriBDGRCSTAXAASSISTENCIAL},
                                                               {"0.070.4.1", K::ttdriBDGRCSCONFEDERATIVA},
                                                               {"0.070.5.0", K::ttdriBDGRCSREVESAO},
                                                               {"0.070.1.1", std::nullopt},
                                                               {"0.070", std::nullopt},
                                                               {"0.0702.0", std::nullopt}})
        EXPECT_EQ(TipoResumoSindical(classificacao), tipo) << classificacao;
    Linhas l;
    l.Add(1, 10, 0, 3000);
    l.Add(1, 15, 1, 45.67, "0.070.0.0"); // a member's monthly dues
    l.Add(1, 410, 1, 100, "0.070.1.1");  // a payroll loan: no union's
    l.Add(2, 10, 0, 2000);
    l.Add(2, 15, 1, 30, "0.070.0.0");
    l.Add(2, 16, 1, 12.34, "0.070.4.0"); // a confederative contribution
    TComponent dono(nullptr);
    TClientDataSet *resumo = new TClientDataSet(&dono);
    Espelho e(l, 0, resumo);
    ASSERT_TRUE(resumo->FindKey({Variant(1)}));
    // The dues withheld from both members: 45.67 + 30.00.
    EXPECT_EQ(resumo->FieldByName("BDGRCSMENSALIDADE").AsCurrency(), Currency::FromDouble(45.67 + 30.00));
    EXPECT_EQ(resumo->FieldByName("BDGRCSCONFEDERATIVA").AsCurrency(), Currency::FromDouble(12.34));
    EXPECT_TRUE(resumo->FieldByName("BDGRCSSINDICAL").AsCurrency().IsZero());
}

TEST_F(EspelhoLinhasTest, TwoCalculationsOfOneEmployeeAreTwoBlocksAndTakersSplitBlocks) {
    Linhas l;
    l.Add(1, 10, 0, 1000, "0.001.0", 0, 0, "000000000000000001");
    l.Add(1, 10, 0, 500, "0.001.0", 0, 0, "000000000000000002");
    Espelho e(l);
    EXPECT_EQ(e.Linhas_(),
              (std::vector<std::string>{"1|1|10||00010.99999|1000||False", "1|1|10||00010.99999|500||False"}));
}

TEST_F(EspelhoLinhasTest, TheEffectiveInssRateOfThe2026Table) {
    // The 2026 INSS table (Portaria Interministerial MPS/MF 13/2026): 7.5 % up to 1,621.00, 9 % up to
    // 2,902.84, 12 % up to 4,354.27, 14 % up to the ceiling 8,475.55.
    Exec("insert into QRHF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS) values "
         "(1, 202601, 1, 1621.00, 7.5)");
    Exec("insert into QRHF_TABELAS_TINSSFAIXAS (BDCODINSS, BDREFINSS, BDORDEM, BDFAIXAINSS, BDALIQINSS) values "
         "(1, 202601, 4, 8475.55, 14)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    Exec("insert into QRHF_BASE_TEMPVINC (BDCODEMP, BDREFEMP, BDCODINSS) values (1, 202001, 1)");
    // On 3,000.00: 1,621.00 x 7.5 % + (2,902.84 - 1,621.00) x 9 % + (3,000.00 - 2,902.84) x 12 %
    // = 121.575 + 115.3656 + 11.6592 = 248.60.
    const double inss3000 = 248.60;
    // On 9,000.00, above the ceiling, the contribution of the ceiling: 121.575 + 115.3656 + (4,354.27 -
    // 2,902.84) x 12 % + (8,475.55 - 4,354.27) x 14 % = 988.09.
    const double inssTeto = 988.09;
    // A base of 1,000.00 pays 7.5 % (75.00); the rate is never below the first bracket's.
    struct Caso {
        double base, inss, referencia;
        double esperada;
    } casos[] = {
        {3000, inss3000, 8.29, inss3000 / 3000 * 100},
        {9000, inssTeto, 11.66, inssTeto / 8475.55 * 100},
        {1000, 75.00, 7.5, 7.5},
        {0, 75.00, 7.5, 7.5}, // no base: the item's reference
    };
    for (const Caso &c : casos) {
        Linhas l;
        l.Add(1, 10, 0, 3000);
        l.Add(1, 17, 1, c.inss, "9.010.0.1", c.referencia, c.base);
        Espelho e(l);
        e.sets[0]->First();
        EXPECT_NEAR(e.sets[0]->FieldByName("Aliquota_Efetiva_INSS").AsFloat(), c.esperada, 1e-9) << c.base;
    }
    // Another company without brackets: no rate.
    Linhas l;
    l.Add(1, 17, 1, inss3000, "9.010.0.1", 8.29, 3000);
    l.d.First();
    l.d.Edit();
    l.d.FieldByName("Codigo_Empresa") = Variant(2);
    l.d.Post();
    Espelho e(l);
    e.sets[0]->First();
    EXPECT_EQ(e.sets[0]->FieldByName("Aliquota_Efetiva_INSS").AsFloat(), 0.0);
}

// --- the demo's stored January ---------------------------------------------------------------------------

class EspelhoDemoTest : public JaneiroDemoGravadoTest {
protected:
    static std::map<int, Holerite> Holerites() {
        std::map<int, Holerite> h;
        SelecaoFolha s{202601, 1, true, {}};
        TipoDeFolha("normal")->LeHolerites(s, [&](const Holerite &x) { h[x.codcol] = x; });
        return h;
    }
};

TEST_F(EspelhoDemoTest, EachEmployeesNetIsThePayslipsToTheCent) {
    const auto holerites = Holerites();
    ASSERT_GT(holerites.size(), 10u);
    PedidoEspelho p;
    p.competencia = 202601;
    p.empresa = 1;
    std::map<int, int> blocos;
    const TotaisEspelho t = LeEspelho(p, [&](const BlocoEspelho &b) {
        ++blocos[b.codcol];
        const Holerite &h = holerites.at(b.codcol);
        EXPECT_EQ(b.proventos, h.proventos) << b.codcol;
        EXPECT_EQ(b.descontos, h.descontos) << b.codcol;
        EXPECT_EQ(b.liquido, h.liquido) << b.codcol;
        EXPECT_EQ(b.inss, h.inss) << b.codcol;
        EXPECT_EQ(b.base_inss, h.base_inss) << b.codcol;
        EXPECT_EQ(b.irrf, h.irrf) << b.codcol;
        EXPECT_EQ(b.fgts, h.fgts) << b.codcol;
    });
    EXPECT_EQ(t.colaboradores, int(holerites.size()));
    for (const auto &[c, n] : blocos)
        EXPECT_EQ(n, 1) << "one block per employee when the emission is by company: " << c;
}

TEST_F(EspelhoDemoTest, ByTakerAnEmployeeSplitAmongTakersHasOneBlockPerShare) {
    const auto holerites = Holerites();
    for (const int emissao : {1, 2}) {
        PedidoEspelho p;
        p.competencia = 202601;
        p.empresa = 1;
        p.emissao = emissao;
        std::map<int, std::vector<BlocoEspelho>> porColaborador;
        LeEspelho(p, [&](const BlocoEspelho &b) { porColaborador[b.codcol].push_back(b); });
        for (const auto &[codcol, h] : holerites) {
            const auto &blocos = porColaborador.at(codcol);
            Currency liquido;
            for (const BlocoEspelho &b : blocos)
                liquido += b.liquido;
            EXPECT_EQ(liquido, h.liquido) << codcol;
            if (h.tomadores.empty())
                EXPECT_EQ(blocos.size(), 1u) << codcol;
            else {
                ASSERT_EQ(blocos.size(), h.tomadores.size()) << codcol;
                std::vector<Currency> partes, esperadas;
                for (const BlocoEspelho &b : blocos)
                    partes.push_back(b.liquido);
                for (const ParcelaTomadorHolerite &t : h.tomadores)
                    esperadas.push_back(t.liquido);
                std::sort(partes.begin(), partes.end());
                std::sort(esperadas.begin(), esperadas.end());
                EXPECT_EQ(partes, esperadas) << codcol;
            }
        }
    }
}

TEST_F(EspelhoDemoTest, AnInstalmentShowsItsNumberAndTheFilterKeepsTheChosen) {
    // The last deduction of employee 1 stands for her third instalment of ten, begun in November 2025
    // (the register writes the instalments of the months from the first).
    const auto h = Holerites().at(1);
    int verba = 0;
    for (const ItemHolerite &i : h.itens)
        if (i.natureza == "desconto")
            verba = i.verba;
    ASSERT_NE(verba, 0);
    Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDQTDMESESPAR) "
         "values (1, 1, 900, " +
         std::to_string(verba) + ", 202511, 10)");
    PedidoEspelho p;
    p.competencia = 202601;
    p.empresa = 1;
    p.colaboradores = {1};
    std::vector<BlocoEspelho> blocos;
    LeEspelho(p, [&](const BlocoEspelho &b) { blocos.push_back(b); });
    Exec("delete from QRH_EMP_TPARCELAMENTOS where BDCODPARC = 900");
    ASSERT_EQ(blocos.size(), 1u);
    bool achou = false;
    for (const LinhaEspelho &l : blocos[0].linhas)
        if (l.desconto && l.desconto->verba == verba) {
            achou = true;
            EXPECT_EQ(l.desconto->descricao.substr(l.desconto->descricao.size() - 5), " 3/10");
        }
    EXPECT_TRUE(achou);
}

} // namespace
} // namespace folha::test
