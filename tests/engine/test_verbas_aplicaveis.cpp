// Which pay items apply to the demo employees in 01/2026 and why: the level each item came from,
// the exclusion that cancelled one, the proportion of the partial months, and what a level row that
// names no registered item leaves for the clerk.
#include "CalculoTeste.h"
#include "engine/uDiasMesDB.h"
#include "engine/uProporcionalidadeVerba.h"
#include "support/TestHelpers.h"

#include <map>
#include <set>

namespace folha::test {
namespace {

using Itens = std::set<std::pair<int, TOrVerba>>;

//! The demo company's own items of 2026 for a monthly and for an hourly employee (the salary of the
//! pay type, the weekly rest on overtime and the FGTS), and the other pay types' salaries that its
//! exclusions with a condition cancel, with the discount of the salary advance (125), cancelled in a
//! month no advance was paid.
const Itens mensalista{{1, TOrVerba::tovEmp}, {9, TOrVerba::tovEmp}, {19, TOrVerba::tovEmp}};
const Itens horista{{2, TOrVerba::tovEmp}, {9, TOrVerba::tovEmp}, {19, TOrVerba::tovEmp}};
const Itens naoMensalista{{2, TOrVerba::tovnEmp}, {3, TOrVerba::tovnEmp}, {125, TOrVerba::tovnEmp}};
const Itens naoHorista{{1, TOrVerba::tovnEmp}, {3, TOrVerba::tovnEmp}, {125, TOrVerba::tovnEmp}};

//! The items the termination kind 11 (dismissal without just cause) includes (QRHF_BASE_TVSPRES): notice,
//! proportional 13th salary and vacation with its third, FGTS fine and the termination's FGTS, INSS and
//! informative items.
const Itens dispensaSemJustaCausa{
    {312, TOrVerba::tovPRes}, {313, TOrVerba::tovPRes}, {500, TOrVerba::tovPRes}, {501, TOrVerba::tovPRes},
    {502, TOrVerba::tovPRes}, {503, TOrVerba::tovPRes}, {504, TOrVerba::tovPRes}, {505, TOrVerba::tovPRes},
    {506, TOrVerba::tovPRes}, {507, TOrVerba::tovPRes}, {508, TOrVerba::tovPRes}, {510, TOrVerba::tovPRes},
    {512, TOrVerba::tovPRes}, {513, TOrVerba::tovPRes}, {514, TOrVerba::tovPRes}, {515, TOrVerba::tovPRes},
    {516, TOrVerba::tovPRes}, {517, TOrVerba::tovPRes}, {518, TOrVerba::tovPRes}};

//! The union of item sets.
Itens Mais(Itens a, const Itens &b) {
    a.insert(b.begin(), b.end());
    return a;
}

//! The employee's items after the levels were gathered and the exclusions applied, and the items the
//! exclusions cancelled (with the origin of the cancelling level).
std::pair<Itens, Itens> Aplicaveis(TCalculoTeste &c, int prCol) {
    EXPECT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(prCol)})) << prCol;
    c.FVerbasNaoCons->Clear();
    c.MontaVerbas();
    c.VerificaVerbasNao(c.FVerbas, false);
    std::pair<Itens, Itens> r;
    for (const auto &v : *c.FVerbas)
        r.first.insert({v->wVerba, v->wOrVerba});
    for (const auto &v : *c.FVerbasNaoCons)
        r.second.insert({v->wVerba, v->wOrVerba});
    return r;
}

TEST_F(CalculoTest, DemoItemsOfJanuary2026ByLevelAndOrigin) {
    auto &c = Seleciona("BDCODCOL in (1, 3, 10, 27, 28, 29, 30)", 202601);
    struct Caso {
        int col;
        const char *porque;
        Itens itens, excluidas;
    };
    const Itens ambos = Mais(mensalista, {{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}});
    const Caso casos[] = {
        {1, "another union and function: only the company's items", mensalista, naoMensalista},
        {3, "hourly, another union and function: only the company's items", horista, naoHorista},
        {10,
         "intermittent: paid the hours of his convocations, not the monthly hourly salary",
         {{9, TOrVerba::tovEmp}, {19, TOrVerba::tovEmp}},
         Mais(naoHorista, {{2, TOrVerba::tovnCol}})},
        {27, "admitted in the month, personnel analyst of the new union: both bonuses", ambos, naoMensalista},
        {28, "dismissed without just cause in the month, personnel analyst: both bonuses and the kind's items",
         Mais(ambos, dispensaSemJustaCausa), naoMensalista},
        {29, "on sick leave, storekeeper: the function cancels the union's bonus", mensalista,
         Mais(naoMensalista, {{24, TOrVerba::tovnFuc}})},
        {30, "paying alimony, personnel analyst: the alimony item comes from the dependants' alimony rows",
         Mais(mensalista, {{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}, {26, TOrVerba::tovDepPensao}}),
         naoMensalista},
    };
    for (const Caso &caso : casos) {
        const auto [itens, excluidas] = Aplicaveis(c, caso.col);
        EXPECT_EQ(itens, caso.itens) << caso.col << ": " << caso.porque;
        EXPECT_EQ(excluidas, caso.excluidas) << caso.col << ": " << caso.porque;
    }
    EXPECT_TRUE(lista.Itens().empty());
}

// The month salary (integral 3000.00, 3100.00) and the attendance bonus (5 %) of the partial months,
// the demo company counting the admission and the termination by the calendar (31 days in January) and
// a month partly away as the commercial month of the monthly salary (CLT art. 64; Lei 605/1949 art. 7º
// §2º: 30 days less the days away):
//   27 admitted on the 12th: 20 days, 3000 / 31 × 20 = 1935.48, bonus 150 / 31 × 20 = 96.77;
//   28 dismissed on the 20th: 20 days, 3100 / 31 × 20 = 2000.00;
//   29 on the sickness benefit from the 17th (15 days away, 17 to 31): 30 - 15 = 15 days,
//      3000 / 30 × 15 = 1500.00, bonus 150 / 30 × 15 = 75.00.
TEST_F(DemoDatabaseTest, ProportionalAmountsOfTheDemoPartialMonths) {
    TComponent owner;
    struct Caso {
        int col;
        const char *integral, *esperado;
        int dias;
    };
    const Caso casos[] = {{27, "3000", "1935.48", 20}, {27, "150", "96.77", 20}, {28, "3100", "2000.00", 20},
                          {29, "3000", "1500.00", 15}, {29, "150", "75.00", 15}, {30, "6000", "6000.00", 30}};
    for (const Caso &caso : casos) {
        const proporcionalidade::TDadosMes dados = proporcionalidade::LeDadosMes(&owner, 1, caso.col, 202601);
        const proporcionalidade::TDiasMes dias = proporcionalidade::ContaDiasMes(dados);
        proporcionalidade::TContagens contagens;
        proporcionalidade::PreencheContagens(dados, dias, contagens);
        proporcionalidade::TItem item;
        item.Classificacao = "0.001.0.0";
        item.ValorInt = item.Valor = Brl(caso.integral);
        const auto r = proporcionalidade::ProporcionalidadeVerba(item, contagens, false);
        EXPECT_EQ(r.Valor, Brl(caso.esperado)) << caso.col;
        EXPECT_EQ(dias.DiasTrab, Currency::FromUnits(caso.dias)) << caso.col;
    }
    // The leave of 29 is of the sickness-benefit group, 15 days of January.
    const auto dias = proporcionalidade::ContaDiasMes(proporcionalidade::LeDadosMes(&owner, 1, 29, 202601));
    EXPECT_EQ(dias.DiasSitGrupo[size_t(TGruPSit::gpsDoenca)], Currency::FromUnits(15));
}

TEST_F(CalculoTest, ALevelRowNamingNoRegisteredItemIsReportedForThatEmployeeOnly) {
    db.Con().ExecuteImmediate("insert into QRHF_BASE_TVSSIND (BDCODSINTRAB, BDCODVER, BDANOINIVSSIND, BDMESINIVSSIND, "
                              "BDDIAINIVSSIND, BDANOFIMVSSIND, BDMESFIMVSSIND, BDDIAFIMVSSIND) "
                              "values (3, 999, 2026, 1, 0, 0, 0, 0)");
    auto &c = Seleciona("BDCODCOL in (1, 27)", 202601);
    EXPECT_EQ(Aplicaveis(c, 1).first, mensalista); // another union: no entry
    EXPECT_EQ(Aplicaveis(c, 27).first, Mais(mensalista, {{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}}));
    EXPECT_EQ(Textos(TTipoInconsistencia::tiErro),
              (std::vector<std::string>{"Colaborador 1/27: a verba 999 configurada no nível sindicato não existe no "
                                        "cadastro de verbas; a verba não foi calculada."}));
}

// The situation rules of the items (salary 1: rule 1, attendance bonus 24: rule 2, function bonus 25:
// rule 3) for 27, without situations, and 29, on sick leave from 17/01 to 20/02, the demo company
// counting situations by the calendar: 15 days of January take away only the item of rule 2 and
// record the one of rule 3; an open leave covers the whole February (28 days) and takes all three.
TEST_F(CalculoTest, TheItemsSituationRulesFollowTheLeaveDaysOfTheMonth) {
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDSITVER = 1 where BDCODVER = 1");
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDSITVER = 2 where BDCODVER = 24");
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDSITVER = 3 where BDCODVER = 25");
    const TOrVerba sit = TOrVerba::tovnSituacao;
    struct Caso {
        const char *como;
        int col, ref;
        const char *sql;
        std::set<int> ficam;
        Itens registradas;
    } casos[] = {
        {"no situation", 27, 202601, nullptr, {1, 24, 25}, {}},
        {"15 days of leave in January", 29, 202601, nullptr, {1, 25}, {{24, sit}, {25, sit}}},
        {"20 days of leave in February", 29, 202602, nullptr, {1, 25}, {{24, sit}, {25, sit}}},
        {"an open leave: the whole February",
         29,
         202602,
         "update QRH_EMP_TSITCOL set BDDATAFIMSIT = null where BDCODCOL = 29",
         {},
         {{1, sit}, {24, sit}, {25, sit}}},
    };
    for (const Caso &caso : casos) {
        if (caso.sql)
            db.Con().ExecuteImmediate(caso.sql);
        auto &c = Seleciona("BDCODCOL = " + std::to_string(caso.col), caso.ref);
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(caso.col)})) << caso.como;
        TIntCalc *p = c.GetIntCalc();
        p->Instruction_01_InicializaVariaveis();
        c.FVerbas->Clear();
        c.FVerbasNaoCons->Clear();
        for (int codigo : {1, 24, 25})
            c.FVerbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp,
                                "");
        p->EliminaVerbasSituacao(c.FVerbas);
        std::set<int> ficam;
        for (const auto &v : *c.FVerbas)
            ficam.insert(v->wVerba);
        Itens registradas;
        for (const auto &v : *c.FVerbasNaoCons)
            registradas.insert({v->wVerba, v->wOrVerba});
        EXPECT_EQ(ficam, caso.ficam) << caso.como;
        EXPECT_EQ(registradas, caso.registradas) << caso.como;
    }
}

// A month with a health-plan reimbursement gives the normal and the complementary payroll the items of
// the reimbursement configuration (company 0 stands for every company): employee 1 reimbursed for his
// own expenses, employee 3 not at all; the vacation calculation adds none.
TEST_F(CalculoTest, TheReimbursementItemsComeWithAReimbursementOfTheMonth) {
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TCONFVERBAS_REEMBOLSO (BDCODEMP, BDVERBAREEMBOLSOTITULAR, "
                              "BDVERBAREEMBOLSODEPENDENTE) values (0, 14, 15)");
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TREEMBOLSO_SAUDE (BDCODEMP, BDCODCOL, BDREF, BDCODDEP, "
                              "BDREEMBOLSO) values (1, 1, 202601, 0, 120)");
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TREEMBOLSO_SAUDE (BDCODEMP, BDCODCOL, BDREF, BDCODDEP, "
                              "BDREEMBOLSO) values (1, 3, 202601, 0, 0)");
    const TOrVerba r = TOrVerba::tovReembolsoPlanoSaude;
    struct Caso {
        TTipoCalculoRH tipo;
        int col;
        Itens itens;
    } casos[] = {{TTipoCalculoRH::tcalcFolhaNormal, 1, Mais(mensalista, {{14, r}, {15, r}})},
                 {TTipoCalculoRH::tcalcFolhaNormal, 3, horista},
                 // the salary advance's discount is cancelled by its condition only in the month's payroll
                 {TTipoCalculoRH::tcalcFerias, 1, Mais(mensalista, {{125, TOrVerba::tovEmp}})}};
    for (const Caso &caso : casos) {
        configura = [&](TCalculoTeste &c) { c.Tipo = caso.tipo; };
        auto &c = Seleciona("BDCODCOL in (1, 3)", 202601);
        EXPECT_EQ(Aplicaveis(c, caso.col).first, caso.itens) << caso.col << " " << int(caso.tipo);
    }
}

// Employee 28, dismissed on 20/01, has stability days of a 50 % reduction and of a suspension: without
// indemnity items of those kinds the clerk is told; an item of the 50 % reduction (7.001.1.4, its
// description in lower case) is then added as a company item, and only the suspension is missing.
TEST_F(CalculoTest, TheStabilityItemsOfTheAgreementsOrAnAttentionNamingTheMissingKinds) {
    configura = [](TCalculoTeste &c) { c.DiasEstab = {{{50, false}, 12}, {{100, true}, 30}}; };
    auto &c = Seleciona("BDCODCOL = 28", 202601);
    EXPECT_EQ(Aplicaveis(c, 28).first,
              Mais(Mais(mensalista, {{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}}), dispensaSemJustaCausa));
    EXPECT_EQ(Textos(TTipoInconsistencia::tiAtencao),
              (std::vector<std::string>{
                  "Empresa: 1, Colaborador: 28 - Camila Duarte Prado Colaborador possui estabilidade de Redução 50% ou "
                  "Suspensão 100% devido ao acordo da MP 936/2020 mas não existe nenhuma verba configurada na "
                  "classificação 7.001.1.4  e contendo na descrição da verba 'Redução 50% ou Suspensão 100%'."}));

    db.Con().ExecuteImmediate("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) "
                              "values (140, 'Indenização 50% - BEm redução', 'Estab. 50%', '7.001.1.4', 400)");
    db.Con().ExecuteImmediate("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER) values (140, 201901)");
    lista.Clear();
    auto &d = Seleciona("BDCODCOL = 28", 202601);
    EXPECT_EQ(Aplicaveis(d, 28).first,
              Mais(Mais(mensalista, {{24, TOrVerba::tovSind}, {25, TOrVerba::tovFuc}, {140, TOrVerba::tovVerbEmp}}),
                   dispensaSemJustaCausa));
    const auto atencao = Textos(TTipoInconsistencia::tiAtencao);
    ASSERT_EQ(atencao.size(), 1u);
    EXPECT_NE(atencao[0].find("estabilidade de Suspensão 100% devido"), std::string::npos) << atencao[0];
}

} // namespace
} // namespace folha::test
