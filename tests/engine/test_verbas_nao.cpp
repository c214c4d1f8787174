// Exclusion rules of the levels applied to an employee's items, and the checks of the configuration
// rows that cannot be used, on small lists of 01/2026 and 02/2026.
#include "engine/uConsisteVerbas.h"
#include "engine/uVerbasNao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace folha;
using folha::test::Brl;

namespace {

struct Listas {
    TComponent owner;
    std::unique_ptr<TVerbasCalc> verbas{TVerbasCalc::Create(&owner, nullptr)};
    std::unique_ptr<TVerbasCalc> nao{TVerbasCalc::Create(&owner, nullptr)};
    std::unique_ptr<TVerbasCalc> cons{TVerbasCalc::Create(&owner, nullptr)};

    TVerbaCalc *Item(int codigo, int ini, int fim, int prop, TOrVerba origem = TOrVerba::tovSind) {
        TVerbaCalc *v = verbas->AddVerba(codigo, {}, {}, {}, {}, {}, origem, "");
        v->wDataIniInt = ini, v->wDataFimInt = fim, v->wProp = prop;
        return v;
    }
    TVerbaCalc *Regra(int codigo, int ini, int fim, TOrVerba origem, const std::string &condicao = "") {
        TVerbaCalc *v = nao->AddVerba(codigo, {}, {}, {}, {}, {}, origem, "");
        v->wDataIniInt = ini, v->wDataFimInt = fim, v->wFormRef = condicao;
        return v;
    }
};

TEST(VerbasNao, RulesTakeTheirDaysAwayOrCancelTheItem) {
    struct Caso {
        const char *nome;
        int ref, itemIni, itemFim, itemProp, regraIni, regraFim, tipo;
        bool ferias;
        int restam; //!< days left, -1: the item was cancelled
    };
    const Caso casos[] = {
        {"whole month item, any overlap", 202601, 20260101, 20260131, 30, 20260110, 20260131, 1, false, -1},
        {"item of days 1-20, rule from the 10th", 202601, 20260101, 20260120, 20, 20260110, 20260131, 1, false, 9},
        {"rule after the item", 202601, 20260101, 20260110, 10, 20260115, 20260131, 1, false, 10},
        {"February wholly covered", 202602, 20260201, 20260228, 30, 20260201, 20260228, 1, false, -1},
        {"vacation without the rule's flag", 202601, 20260101, 20260131, 30, 20260101, 20260131, 6, false, 30},
        {"vacation with the flag", 202601, 20260101, 20260131, 30, 20260101, 20260131, 6, true, -1},
        {"13th salary without the flag", 202601, 20260101, 20260131, 30, 20260101, 20260131, 4, false, 30},
    };
    for (const Caso &c : casos) {
        Listas l;
        l.Item(24, c.itemIni, c.itemFim, c.itemProp);
        l.Regra(24, c.regraIni, c.regraFim, TOrVerba::tovFuc)->wFeriasVNao = c.ferias;
        EXPECT_EQ(verbasnao::AplicaVerbasNao(*l.verbas, *l.nao, l.cons.get(), c.tipo, c.ref, false, nullptr), "")
            << c.nome;
        TVerbaCalc *v = l.verbas->GetVerba(24);
        EXPECT_EQ(v ? v->wProp : -1, c.restam) << c.nome;
        EXPECT_EQ(l.cons->Count(), c.restam < 0 ? 1 : 0) << c.nome;
        if (c.restam < 0) {
            EXPECT_EQ(l.cons->GetItem(0)->wOrVerba, TOrVerba::tovnFuc) << c.nome;
        }
    }
}

TEST(VerbasNao, ConditionsDecideAndAnErrorStopsTheRemainingRules) {
    Listas l;
    l.Item(24, 20260101, 20260131, 30);
    l.Item(25, 20260101, 20260131, 30);
    l.Item(26, 20260101, 20260131, 30);
    l.Regra(24, 20260101, 20260131, TOrVerba::tovEmp, "falso");
    l.Regra(25, 20260101, 20260131, TOrVerba::tovEmp, "verdadeiro");
    l.Regra(26, 20260101, 20260131, TOrVerba::tovEmp, "quebra");
    const verbasnao::TCondicao condicao = [](TVerbaCalc &r, TVerbaCalc &) {
        if (r.wFormRef == "quebra")
            throw std::runtime_error("nome desconhecido");
        return r.wFormRef == "verdadeiro";
    };
    EXPECT_EQ(verbasnao::AplicaVerbasNao(*l.verbas, *l.nao, l.cons.get(), 1, 202601, false, condicao),
              "Erro na condição da verba não.\r^Verba: 26.\r^Condição: quebra\r\r^Erro: nome desconhecido");
    EXPECT_NE(l.verbas->GetVerba(24), nullptr);
    EXPECT_EQ(l.verbas->GetVerba(25), nullptr);
    EXPECT_NE(l.verbas->GetVerba(26), nullptr);
    // Only termination items are touched when asked so.
    Listas r;
    r.Item(24, 20260101, 20260131, 30);
    r.Regra(24, 20260101, 20260131, TOrVerba::tovEmp);
    verbasnao::AplicaVerbasNao(*r.verbas, *r.nao, nullptr, 1, 202601, true, nullptr);
    EXPECT_NE(r.verbas->GetVerba(24), nullptr);
}

TEST(ConsisteVerbas, AlimonyRowsOutsideTheirLimitsAreReportedAndLeftOut) {
    TInconsistencias_JOV lista;
    std::vector<pensao::TLinhaPensao> linhas(3);
    linhas[0].CodDep = 1, linhas[0].Perc = Brl("20"), linhas[0].PercTotal = Brl("30");
    linhas[1].CodDep = 2, linhas[1].Perc = Brl("110"), linhas[1].PercTotal = Brl("30");
    linhas[2].CodDep = 3, linhas[2].Perc = Brl("-5"), linhas[2].PercTotal = Brl("30");
    const auto validas = consistencia::LinhasPensaoValidas(linhas, 26, &lista, 1, 30);
    ASSERT_EQ(validas.size(), 1u);
    EXPECT_EQ(validas[0].CodDep, 1);
    ASSERT_EQ(lista.Itens().size(), 2u);
    EXPECT_EQ(lista.Itens()[0].Texto, "Colaborador 1/30: o percentual 110.00 da pensão da verba 26 ao dependente 2 "
                                      "está fora de 0 a 100; o dependente não recebeu a pensão.");
    // A dependant's share above the base it is taken from is limited to the base.
    EXPECT_EQ(consistencia::LimitaParcela(Brl("900"), Brl("1000"), 26, 1, &lista, 1, 30), Brl("900"));
    EXPECT_EQ(consistencia::LimitaParcela(Brl("1200"), Brl("1000"), 26, 1, &lista, 1, 30), Brl("1000"));
    EXPECT_EQ(lista.Itens().back().Texto, "Colaborador 1/30: a parcela 1200.00 da pensão da verba 26 ao dependente 1 "
                                          "é maior que a base 1000.00; foi limitada à base.");
}

} // namespace
