// The pay items of an employee's month shared among takers by the days of their taker rows: the remainder
// correction's cents, the item classes and rest days and the bases on small fixtures, and on the real
// January 2026 payroll of demo employees given taker rows: leave, family allowance and automatic items.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/RateioFolhaTomadorTeste.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uRateioFolhaTomador.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uDadosVerba.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

TEST(RateioFolhaTomadorRestos, TheCentsLeftGoToTheSharesInListOrder) {
    struct Caso {
        const char *nome, *ref, *valor;
        std::vector<std::pair<const char *, const char *>> pedacos;
        const char *esperado;
    } casos[] = {
        {"one cent to the first",
         "30",
         "100.00",
         {{"10", "33.33"}, {"10", "33.33"}, {"10", "33.33"}},
         "10.00/33.34 10.00/33.33 10.00/33.33"},
        {"two cents taken back",
         "30",
         "99.98",
         {{"10", "33.33"}, {"10", "33.33"}, {"10", "33.34"}},
         "10.00/33.32 10.00/33.32 10.00/33.34"},
        {"five cents in cycles", "20", "20.05", {{"10", "10.00"}, {"10", "10.00"}}, "10.00/10.03 10.00/10.02"},
        {"reference cents too",
         "30.02",
         "30.00",
         {{"10", "10.00"}, {"10", "10.00"}, {"10", "10.00"}},
         "10.01/10.00 10.01/10.00 10.00/10.00"},
        {"a share without the item is passed over",
         "20",
         "20.02",
         {{"10", "10.00"}, {"0", "-"}, {"10", "10.00"}},
         "10.00/10.01 - 10.00/10.01"},
        {"a piece of no value takes no cent", "20", "20.01", {{"0", "0"}, {"20", "20.00"}}, "0.00/0.00 20.00/20.01"},
        {"nothing left, nothing moved", "20", "20.00", {{"10", "10.00"}, {"10", "10.00"}}, "10.00/10.00 10.00/10.00"},
    };
    for (const Caso &c : casos) {
        TRateioTeste r;
        r.Parcelas(c.pedacos);
        TVerbaCalc item(1, nullptr);
        item.wRef = C(c.ref);
        item.wValor = C(c.valor);
        r.pVerificaDiferecaVerbas(item);
        EXPECT_EQ(r.Pedacos(), c.esperado) << c.nome;
    }
}

TEST(RateioFolhaTomadorRestos, ACentMovedOnAShareINSSMovesItsIncomeTaxBaseTheOtherWay) {
    // Two shares holding pieces of an INSS item, each with an income-tax base its interpreter evaluated.
    struct Caso {
        const char *classe, *todo, *pedaco1, *pedaco2, *base1, *base2;
        const char *nome, *esperado1, *esperado2;
    } casos[] = {
        {"9.010.0.0", "100.02", "50.00", "50.00", "1000.00", "1000.00", "baseir", "999.99", "999.99"},
        {"9.010.0.0", "99.99", "50.00", "50.00", "1000.00", "1000.00", "baseir", "1000.01", "1000.00"},
        {"9.010.0.0", "100.01", "50.00", "50.00", "0.00", "5.00", "baseir", "0.00", "5.00"},
        {"9.010.0.7", "100.01", "50.00", "50.00", "700.00", "700.00", "baseir13", "699.99", "700.00"},
        {"9.010.0.1", "100.01", "50.00", "50.00", "700.00", "700.00", "baseir", "700.00", "700.00"},
    };
    for (const Caso &c : casos) {
        TRateioTeste r;
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        const char *pedacos[2] = {c.pedaco1, c.pedaco2}, *bases[2] = {c.base1, c.base2};
        for (int k = 0; k < 2; ++k) {
            TParcelaTomador p;
            p.Ordem = k + 1;
            p.Verbas = std::make_unique<TVerbasCalc>(nullptr, nullptr);
            auto v = std::make_unique<TVerbaCalc>(17, dados);
            v->wValor = C(pedacos[k]);
            p.Verbas->Add(v.release());
            p.IntCalc = std::make_shared<TIntCalc>(nullptr);
            p.IntCalc->SetReferencia(202601);
            p.IntCalc->FListaForm.Add(202601, c.nome, Variant(C(bases[k])));
            r.FParcelas.push_back(std::move(p));
        }
        TVerbaCalc todo(17, dados);
        todo.wValor = C(c.todo);
        r.pVerificaDiferecaVerbas(todo);
        const char *esperados[2] = {c.esperado1, c.esperado2};
        for (int k = 0; k < 2; ++k) {
            TIntCalc &ic = *r.FParcelas[size_t(k)].IntCalc;
            int indice = 0;
            ASSERT_TRUE(ic.FListaForm.FormulaCalculada(202601, c.nome, indice)) << c.classe;
            EXPECT_EQ(ic.FListaForm.GetFormulaCalc(indice).Value().AsCurrency(), C(esperados[k]))
                << c.classe << " " << c.todo << " share " << k;
        }
    }
}

TEST(RateioFolhaTomadorRestos, AnItemNoShareHoldsGoesWholeToALoneShareOnly) {
    TVerbaCalc item(1, nullptr);
    item.wRef = C("30");
    item.wValor = C("1500.00");
    TRateioTeste uma;
    uma.Parcelas({{"0", "-"}});
    uma.pVerificaDiferecaVerbas(item);
    EXPECT_EQ(uma.Pedacos(), "30.00/1500.00");
    TRateioTeste duas;
    duas.Parcelas({{"0", "-"}, {"0", "-"}});
    duas.pVerificaDiferecaVerbas(item);
    EXPECT_EQ(duas.Pedacos(), "- -");
}

TEST(RateioFolhaTomadorRestos, SharesThatDoNotAddUpToTheItemsAreFound) {
    TVerbasCalc todo(nullptr, nullptr);
    todo.AddVerba(1, C("1"), C("5.00"), C("1"), C("5.00"), Currency(), TOrVerba(0), "");
    // Pieces that add up, and an item that no share holds (the correction leaves it unshared).
    TRateioTeste fecha;
    fecha.Parcelas({{"0.5", "2.50"}, {"0.5", "2.50"}});
    EXPECT_EQ(TRateioFolhaTomador::DiferencaDasParcelas(todo, fecha.FParcelas), "");
    TRateioTeste aberta;
    aberta.Parcelas({{"0", "-"}, {"0", "-"}});
    aberta.pVerificaDiferecaVerbas(*todo.GetVerba(1));
    EXPECT_EQ(TRateioFolhaTomador::DiferencaDasParcelas(todo, aberta.FParcelas),
              "verba 1: as partes somam 0.00, a folha 5.00");
}

TEST(RateioFolhaTomadorProporcoes, VacationAndLeaveItemsAreKnownByTheirClass) {
    struct Caso {
        const char *classe;
        bool ferias, situacao;
    } casos[] = {
        {"0.100.0.0", true, false},  {"0.150.2.0", true, false}, {"0.210.3.0", true, false},
        {"0.210.4.0", false, false}, {"9.010.0.2", true, false}, {"9.001.1.6", true, false},
        {"9.010.0.1", false, false}, {"8.001.0.0", false, true}, {"0.001.0.0", false, false},
    };
    for (const Caso &c : casos) {
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        const TVerbaCalc item(1, dados);
        EXPECT_EQ(TRateioFolhaTomador::fDeveCalcProporcFerias(item), c.ferias) << c.classe;
        EXPECT_EQ(TRateioFolhaTomador::fDeveCalcProprocSituacao(item), c.situacao) << c.classe;
    }
}

TEST(RateioFolhaTomadorAutomaticas, TaxesAreKnownByTheirClass) {
    struct Caso {
        const char *classe, *descricao;
        TVerbaIncidencia ir;
        bool automatica;
    } casos[] = {
        {"9.010.0.0", "INSS", TVerbaIncidencia::viNao_Incide, true},
        {"9.010.1.0", "IRRF", TVerbaIncidencia::viNao_Incide, true},
        {"9.020.0.0", "FGTS", TVerbaIncidencia::viNao_Incide, true},
        {"9.001.0.0", "Arredondamento", TVerbaIncidencia::viNao_Incide, false},
        {"9.002.0.0", "Estouro", TVerbaIncidencia::viNao_Incide, false},
        {"9.010.0.2", "INSS sobre férias pagas no mês", TVerbaIncidencia::viNao_Incide, false},
        {"9.010.0.2", "IR Férias (COVID-19)", TVerbaIncidencia::viNao_Incide, true},
        {"9.010.1.8", "IR", TVerbaIncidencia::viFolha_Normal, false},
        {"9.010.1.8", "IR", TVerbaIncidencia::viNao_Incide, true},
        {"9.050.0.0", "Salário-família", TVerbaIncidencia::viNao_Incide, false},
        {"9.050.1.0", "Salário-família", TVerbaIncidencia::viNao_Incide, false},
        {"9.060.0.0", "", TVerbaIncidencia::viNao_Incide, false},
        {"0.006.0.0", "Horas extras", TVerbaIncidencia::viFolha_Normal, false},
    };
    for (const Caso &c : casos) {
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        dados->DescVer = c.descricao;
        dados->IRVer = int(c.ir);
        EXPECT_EQ(TRateioFolhaTomador::fDeveCalcProporcAutomatica(TVerbaCalc(1, dados)), c.automatica)
            << c.classe << " " << c.descricao;
    }
}

TEST(RateioFolhaTomadorDSR, TheRestDayOfAnItemIsKnownByItsClass) {
    struct Caso {
        const char *classe, *dsr;
        bool ehDSR;
    } casos[] = {
        {"0.006.0.0", "0.005.0.2", false}, {"0.006.0.1", "0.005.0.2", false}, {"0.001.3.0", "0.005.0.1", false},
        {"0.001.0.0", "0.005.0.0", false}, {"0.001.1.0", "0.005.0.4", false}, {"0.001.2.0", "0.005.0.3", false},
        {"0.800.0.0", "0.800.1.0", false}, {"7.001.0.0", "0.005.0.0", false}, {"0.005.0.2", "", true},
        {"0.800.1.0", "", true},           {"0.005.1.0", "", false},          {"9.010.0.0", "", false},
    };
    TRateioTeste r;
    for (const Caso &c : casos) {
        const auto v = Verba(1, c.classe, "0", "0");
        EXPECT_EQ(r.GetClassificaoDSR(*v), c.dsr) << c.classe;
        EXPECT_EQ(TRateioFolhaTomador::IsVerbaDSR(*v), c.ehDSR) << c.classe;
    }
}

TEST(RateioFolhaTomadorDSR, ARestDayGoesToTheSharesAsTheItemsThatGenerateItWent) {
    // Overtime pieces placed per share (reference/value; "-" none), and how the rest day of 100.00 goes.
    struct Caso {
        const char *nome;
        std::vector<const char *> horasExtras;
        const char *dsr;
    } casos[] = {
        {"three to one", {"300.00", "100.00"}, "0.00/75.00 0.00/25.00"},
        {"a share without overtime takes none", {"100.00", "-", "200.00"}, "0.00/33.33 - 0.00/66.67"},
        {"thirds: the last share served takes the rest",
         {"10.00", "10.00", "10.00"},
         "0.00/33.33 0.00/33.33 0.00/33.34"},
        {"no overtime anywhere: by days", {"-", "-"}, "0.00/50.00 0.00/50.00"},
    };
    for (const Caso &c : casos) {
        TRateioTeste r;
        r.Parcelas(std::vector<std::pair<const char *, const char *>>(c.horasExtras.size(), {"0", "-"}));
        r.FTempoTotalFN = Currency::FromUnits(10 * int(c.horasExtras.size()));
        for (size_t k = 0; k < c.horasExtras.size(); ++k)
            if (std::string(c.horasExtras[k]) != "-")
                r.AddVerbaRateioDSR(*Verba(2, "0.006.0.0", "0", c.horasExtras[k]), r.FParcelas[k].Ordem, Currency(),
                                    Currency());
        auto dsr = Verba(1, "0.005.0.2", "0", "100.00");
        r.pCalculaRateioVerbasDSR(*dsr);
        EXPECT_EQ(r.Pedacos(), c.dsr) << c.nome;
        // A rest-day piece generates no rest day of its own.
        EXPECT_EQ(r.RateioDSR().size(), size_t(std::count_if(c.horasExtras.begin(), c.horasExtras.end(),
                                                             [](const char *h) { return std::string(h) != "-"; })))
            << c.nome;
    }
}

//! The sharing of the figures that are not items, on a whole given by the test.
class TRateioBasesTeste : public TRateioTeste {
public:
    TResultadoFolhaNormal Todo;
    TResultadoFolhaNormal ResultadoAgrupado() override { return Todo; }
};

TEST(RateioFolhaTomadorBases, EachFigureIsSharedByDaysAndTheLastShareWithDaysTakesTheRest) {
    // Days of the shares, a figure of the employee, and what each share gets of it.
    struct Caso {
        std::vector<int> dias;
        const char *todo;
        std::string partes;
    };
    const std::vector<Caso> casos = {
        {{10, 10, 11}, "1000.01", "322.58 322.58 354.85"}, // the cents the rounding leaves go to the last share
        {{15, 16}, "0.01", "0.00 0.01"},                   // a single cent
        {{10, 0, 21}, "-310.00", "-100.00 0.00 -210.00"},  // a share without days takes nothing
        {{10, 21, 0}, "100.00", "32.26 67.74 0.00"},       // nor does a last share without days
        {{0, 0}, "50.00", "0.00 50.00"},                   // a month without days: the last share
        {{31}, "4137.6789", "4137.6789"},                  // one share takes the whole, fractions too
        // Weights as large as base items give: 0.01 x 109 / 220 is 0.0049545, which rounds once to 0.00
        // (not to 0.0050 first and then up to 0.01).
        {{109, 111}, "0.01", "0.00 0.01"},
        {{109, 111}, "101.21", "50.14 51.07"}, // 50.1449545...
    };
    for (const Caso &c : casos) {
        TRateioBasesTeste r;
        std::vector<std::pair<const char *, const char *>> pedacos(c.dias.size(), {"0", "-"});
        r.Parcelas(pedacos);
        r.FTempoTotalFN = Currency();
        for (size_t k = 0; k < c.dias.size(); ++k) {
            r.FParcelas[k].Tempo = Currency::FromUnits(c.dias[k]);
            r.FTempoTotalFN += r.FParcelas[k].Tempo;
        }
        r.Todo.BaseFGTS = C(c.todo);
        r.Todo.AliqINSS = C("14"); // a rate is the same on every share
        r.pCalculaRateioBases();
        std::string partes;
        for (const TParcelaTomador &p : r.FParcelas) {
            partes += (partes.empty() ? "" : " ") + p.Resultado.BaseFGTS.ToString(c.dias.size() == 1 ? 4 : 2);
            EXPECT_EQ(p.Resultado.AliqINSS, C("14"));
        }
        EXPECT_EQ(partes, c.partes) << c.todo;
    }
}

TEST_F(RateioFolhaTomadorTest, TheItemsOfAPayrollAreSharedByDaysAndAddUpToTheCent) {
    // Employee 1's payroll as a whole; then he works for three takers in January: from the 1st, the 11th
    // and the 21st (10, 10, 11 days), and the steps of the split run on the calculation one by one.
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    calculo->pGravaCalculo(true);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    const auto armazenados = LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and "
                                      "BDREFFN = 202601 and BDVALVFN <> 0 order by BDCODVER");
    ASSERT_GT(armazenados.size(), 3u);
    const char *entradas[3] = {"2026-01-01", "2026-01-11", "2026-01-21"};
    for (int o = 1; o <= 3; ++o)
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
             "(1, 1, 202601, " +
             std::to_string(o) + ", '" + entradas[o - 1] + "')");

    TRateioTeste r;
    r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    // The sharing runs while the calculation stands on the employee.
    calculo->First();
    r.FCalculoAgrupado = calculo;
    r.pCarregaProporc();
    ASSERT_EQ(r.FParcelas.size(), 3u);
    EXPECT_EQ(r.FTempoTotalFN, Currency::FromUnits(31));
    EXPECT_EQ(r.FParcelas[2].Tempo, Currency::FromUnits(11));
    r.pCalculaRateioVerbas();

    // Item by item, the pieces add up exactly to the stored payroll; each share holds its days' part
    // within the cents of the correction.
    std::map<int, Currency> somas, esperadas;
    for (const std::string &l : armazenados)
        esperadas[std::stoi(l.substr(0, l.find('|')))] = C(l.substr(l.find('|') + 1));
    for (const auto &v : *calculo->FVerbas) {
        if (v->wValor.IsZero())
            continue;
        Currency valor, ref;
        for (size_t k = 0; k < 3; ++k) {
            const TVerbaCalc *p = r.FParcelas[k].Verbas->GetVerba(v->wVerba);
            ASSERT_NE(p, nullptr) << v->wVerba;
            EXPECT_EQ(p->wValor, RoundTo(p->wValor, 2, RoundingMode::HalfAwayFromZero)) << v->wVerba;
            // The taxes are recalculated per share: the whole's cents settle them, not the days.
            const Currency proporcional = v->wValor * r.FParcelas[k].Tempo / 31;
            const Currency diferenca = p->wValor - proporcional;
            if (!TRateioFolhaTomador::fDeveCalcProporcAutomatica(*v)) {
                EXPECT_LE(diferenca < Currency() ? -diferenca : diferenca, C("0.02")) << v->wVerba << " share " << k;
            }
            valor += p->wValor;
            ref += p->wRef;
        }
        EXPECT_EQ(valor, v->wValor) << v->wVerba;
        if (v->GetTipoRefVer() != TVerbaTipoRef::vtfPercentual && v->GetTipoRefVer() != TVerbaTipoRef::vtfHora) {
            EXPECT_EQ(ref, v->wRef) << v->wVerba;
        }
        somas[v->wVerba] = valor;
    }
    EXPECT_EQ(somas, esperadas);

    // Each share's pieces become allocation rows of the employee's details, under the share's order;
    // the rows of one item are numbered 0, 1, 2 across the shares.
    TDAOFactory &d = *calculo->FDAODetalhe;
    const int antes = d.RecordCount();
    r.pGravaDetalhesAlocacao();
    std::map<int, Currency> porParcela;
    std::map<int, std::string> itens;
    std::string detalhe2;
    int linhas = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDTIPODET").AsInteger() != 2)
            continue;
        ++linhas;
        const int ordem = d.FN("BDORDEM").AsInteger();
        porParcela[ordem] += d.FN("BDVALV").AsCurrency();
        itens[d.FN("BDCODVER").AsInteger()] += std::to_string(ordem) + ":" + d.FN("BDITEM").AsString() + " ";
        if (ordem == 2 && detalhe2.empty())
            detalhe2 = d.FN("BDDETALHE").AsString() + "|" + d.FN("BDORDEMDETALHE").AsString();
    }
    EXPECT_EQ(linhas, 3 * int(somas.size()));
    EXPECT_EQ(d.RecordCount(), antes + linhas);
    for (size_t k = 0; k < 3; ++k) {
        Currency soma;
        for (const auto &v : *r.FParcelas[k].Verbas)
            soma += v->wValor;
        EXPECT_EQ(porParcela[r.FParcelas[k].Ordem], soma) << "share " << k;
    }
    for (const auto &[codigo, numeros] : itens)
        EXPECT_EQ(numeros, "1:0 2:1 3:2 ") << codigo;
    EXPECT_EQ(detalhe2, " Alocação iniciada em 11/01/2026 no Centro/tomador: |2026011100");
}

TEST_F(RateioFolhaTomadorTest, ALeaveItemGoesToTheSharesByTheirDaysOnLeave) {
    // Employee 20 is off sick from the 5th (the first 15 days, then the sickness benefit, open-ended); his
    // three taker rows cover the 1st to the 10th, the 11th to the 20th and the 21st to the 31st.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDDATAINISIT, BDDATAFIMSIT, BDCODSIT) values "
         "(1, 20, '2026-01-05', '2026-01-19', 1)");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDDATAINISIT, BDCODSIT) values (1, 20, '2026-01-20', 2)");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 20", nullptr, filtro, TDateTime(), TDateTime());
    ASSERT_EQ(calculo->GetCODCOL(), 20);
    // A sickness item, and a work-accident item: no share has such days, nor days of paid leave.
    struct Caso {
        const char *classe;
        TGruPSit grupo;
        bool rateia;
        const char *pedacos;
    } casos[] = {
        {"8.001.0.0", TGruPSit::gpsDoenca, true, "6.00/60.00 10.00/100.00 11.00/110.00"},
        {"8.001.0.0", TGruPSit::gpsAciTrab, false, "- - -"},
    };
    const char *entradas[3] = {"2026-01-01", "2026-01-11", "2026-01-21"};
    for (int o = 1; o <= 3; ++o)
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
             "(1, 20, 202601, " +
             std::to_string(o) + ", '" + entradas[o - 1] + "')");
    for (const Caso &c : casos) {
        TRateioTeste r;
        r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 20", 202601);
        r.FCalculoAgrupado = calculo;
        r.pCarregaProporc();
        ASSERT_EQ(r.FParcelas.size(), 3u);
        // The leave's time rows: 6, 9 + 1 and 11 days of the three taker rows, all of the sickness's first
        // 15 days' group.
        ASSERT_NE(r.ProporcSituacao(), nullptr);
        EXPECT_EQ(r.ProporcSituacao()->RecordCount(), 4);
        EXPECT_EQ(r.fCalcPropSituacao(int(TGruPSit::gpsDoenca15), 2).FTotSitPer, Currency::FromUnits(10));
        EXPECT_EQ(r.fCalcPropSituacao(int(TGruPSit::gpsDoenca15), 2).FTotSitMes, Currency::FromUnits(27));
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        dados->TipoSituacaoVer = int(c.grupo);
        TVerbaCalc item(1, dados);
        item.wRef = C("27");
        item.wValor = C("270.00");
        EXPECT_TRUE(TRateioFolhaTomador::fDeveCalcProprocSituacao(item));
        EXPECT_EQ(r.pCalculaRateioVerbasSituacao(item), c.rateia) << c.classe << " " << int(c.grupo);
        EXPECT_EQ(r.Pedacos(), c.pedacos) << c.classe << " " << int(c.grupo);
    }
}

TEST_F(RateioFolhaTomadorTest, TheCompanyChoosesTheTimeThatDividesTheMonthOfAnEmployeeOnLeave) {
    // Employee 20 is off sick from the 20th to the 24th; his taker rows begin on the 8th and the 16th (8 and 16
    // days, the leave inside the second). A company that shares by the taker rows divides his items by the 19
    // days worked at the takers; one that shares by the whole month by the 26 days of the month out of the
    // leave, the days before his first row too. With hours launched per taker, the hours divide the items,
    // whatever the leave, and the rest day follows the launched rest-day hours.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDDATAINISIT, BDDATAFIMSIT, BDCODSIT) values "
         "(1, 20, '2026-01-20', '2026-01-24', 1)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 20, 202601, 1, '2026-01-08')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 20, 202601, 2, '2026-01-16')");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 20", nullptr, filtro, TDateTime(), TDateTime());
    ASSERT_EQ(calculo->GetCODCOL(), 20);
    struct Caso {
        const char *nome;
        int mesInteiro;
        const char *horas1, *horas2, *dsr1, *dsr2;
        int divisor;
        const char *pedacos;
    } casos[] = {
        {"by the taker rows", 0, "0", "0", "0", "0", 19, "8.42/42.11 11.58/57.89"},
        {"by the whole month", 1, "0", "0", "0", "0", 26, "6.15/30.77 13.85/69.23"},
        {"by launched hours", 0, "120", "60", "20", "10", 19, "13.33/66.67 6.67/33.33"},
        {"launched hours rule over the whole month", 1, "120", "60", "20", "10", 26, "13.33/66.67 6.67/33.33"},
    };
    for (const Caso &c : casos) {
        Exec("update QRHF_BASE_TEMPCALC set BDPROPTOMEMP = " + std::to_string(c.mesInteiro) + " where BDCODEMP = 1");
        Exec(std::string("update QRHF_EMP_TPREPFN set BDLANCHORAS = iif(BDORDEM = 1, ") + c.horas1 + ", " + c.horas2 +
             "), BDLANCDSR = iif(BDORDEM = 1, " + c.dsr1 + ", " + c.dsr2 + ") where BDCODEMP = 1 and BDCODCOL = 20");
        TRateioTeste r;
        r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 20", 202601);
        r.FCalculoAgrupado = calculo;
        r.pCarregaProporc();
        ASSERT_EQ(r.FParcelas.size(), 2u) << c.nome;
        EXPECT_EQ(r.FParcelas[0].Tempo, Currency::FromUnits(8)) << c.nome;
        EXPECT_EQ(r.FParcelas[1].TempoSituacao, Currency::FromUnits(5)) << c.nome;
        EXPECT_EQ(r.FTempoTotalFN, Currency::FromUnits(c.divisor)) << c.nome;
        EXPECT_EQ(r.FParcelas[1].LancDSR, C(c.dsr2)) << c.nome;
        // A salary item of the month (it generates the rest day of class 0.005.0.0).
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = "0.001.0.0";
        TVerbaCalc item(1, dados);
        item.wRef = C("20");
        item.wValor = C("100.00");
        r.pCalculaRateioVerbasCalculo(item);
        EXPECT_EQ(r.Pedacos(), c.pedacos) << c.nome;
        // The rest-day records of the pieces carry the launched rest-day hours: the whole's and the share's.
        ASSERT_EQ(r.RateioDSR().size(), 2u) << c.nome;
        EXPECT_EQ(r.RateioDSR()[0].wClassificao, "0.005.0.0");
        EXPECT_EQ(r.RateioDSR()[0].wHorasTot, C(c.dsr1) + C(c.dsr2)) << c.nome;
        EXPECT_EQ(r.RateioDSR()[0].wHorasProp, C(c.dsr1)) << c.nome;
        EXPECT_EQ(r.RateioDSR()[1].wHorasProp, C(c.dsr2)) << c.nome;
    }
}

TEST_F(RateioFolhaTomadorTest, TheStoredSharesOfAnEmployeeOnLeaveFollowTheCompanysProportionBasis) {
    // Employee 20, off sick from the 20th to the 24th, with taker rows from the 8th and the 16th: his salary
    // item is stored per taker by the 19 days worked at the takers, or by the 26 days of the whole month out
    // of the leave; launched hours (120 and 60) share it by the hours.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDDATAINISIT, BDDATAFIMSIT, BDCODSIT) values "
         "(1, 20, '2026-01-20', '2026-01-24', 1)");
    const auto calcula = [&](bool recalcula) {
        if (calculo)
            calculo->FreeCalc();
        calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
        calculo->SetInconsistencia(&lista);
        calculo->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 20", nullptr, filtro, TDateTime(),
                             TDateTime());
        ExecutaCalculoGeral(*calculo, 50);
    };
    calcula(false);
    const auto todo = LinhasDe("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 20 and "
                               "BDREFFN = 202601 and BDCODVER = 1");
    ASSERT_EQ(todo.size(), 1u) << TextosDaLista(lista);
    const Currency salario = C(todo[0]);
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 20, 202601, 1, '2026-01-08')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 20, 202601, 2, '2026-01-16')");
    struct Caso {
        int mesInteiro, horas1, horas2, parte, todo;
    } casos[] = {{0, 0, 0, 8, 19}, {1, 0, 0, 8, 26}, {1, 120, 60, 120, 180}};
    for (const Caso &c : casos) {
        Exec("update QRHF_BASE_TEMPCALC set BDPROPTOMEMP = " + std::to_string(c.mesInteiro) + " where BDCODEMP = 1");
        Exec("update QRHF_EMP_TPREPFN set BDLANCHORAS = iif(BDORDEM = 1, " + std::to_string(c.horas1) + ", " +
             std::to_string(c.horas2) + ") where BDCODEMP = 1 and BDCODCOL = 20");
        calcula(true);
        EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        const Currency primeira = Arredonda(salario * c.parte / c.todo, 2);
        std::vector<std::string> partes;
        for (const std::string &l :
             LinhasDe("select BDORDEM, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODEMP = 1 and BDCODCOL = 20 "
                      "and BDREFTOMADOR = 202601 and BDCODVER = 1 order by BDORDEM"))
            partes.push_back(l.substr(0, l.find('|') + 1) + C(l.substr(l.find('|') + 1)).ToString(2));
        EXPECT_EQ(partes,
                  (std::vector<std::string>{"1|" + primeira.ToString(2), "2|" + (salario - primeira).ToString(2)}))
            << c.mesInteiro << " " << c.horas1;
    }
}

TEST_F(RateioFolhaTomadorTest, AFamilyAllowancePieceGivesItsShareTheAllowancesBaseAndValue) {
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 1, 202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 1, 202601, 2, '2026-01-22')");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
    TRateioTeste r;
    r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    r.FCalculoAgrupado = calculo;
    r.pCarregaProporc();
    ASSERT_EQ(r.FParcelas.size(), 2u);
    struct Caso {
        const char *classe;
        bool sf;
    } casos[] = {{"9.050.0.0", true}, {"9.050.1.0", false}, {"0.001.0.0", false}};
    for (const Caso &c : casos) {
        for (TParcelaTomador &p : r.FParcelas)
            p.ListaForm.clear();
        auto dados = std::make_shared<TDadosVerba>();
        dados->ClaVer = c.classe;
        TVerbaCalc item(50, dados);
        item.wRef = C("2");
        item.wValor = C("124.00");
        r.pCalculaRateioVerbasCalculo(item);
        // 21 and 10 days of 31: 84.00 and the rest, 40.00.
        EXPECT_EQ(r.Pedacos(50), "1.35/84.00 0.65/40.00") << c.classe;
        for (const TParcelaTomador &p : r.FParcelas) {
            EXPECT_EQ(p.ListaForm.count("basesf"), c.sf ? 1u : 0u) << c.classe;
            if (c.sf) {
                EXPECT_EQ(p.ListaForm.at("valorsf"), p.Verbas->GetVerba(50)->wValor) << c.classe;
            }
        }
        for (TParcelaTomador &p : r.FParcelas)
            p.Verbas->Clear();
    }
}

// Names for these tests only: an amount of 4,000.00 of the whole employee in the taker proportion in force,
// and the order of the share being recalculated (-1 outside a recalculation).
const bool familia_tomador_teste = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "teste tomador",
    {
        {"partetomadorteste",
         [](TIntCalc &p, TArgs &) { return Variant(p.CalcProporcTomador(Currency::FromUnits(4000))); }},
        {"ordemtomadorteste", [](TIntCalc &p, TArgs &) { return Variant(Currency::FromUnits(p.FOrdemCC)); }},
    });

//! An item of the register for employee 1's month: classification, auxiliary-reference and value formulas.
void VerbaDoColaborador1(int prCodigo, const std::string &prClasse, const std::string &prRefAux,
                         const std::string &prValor) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMREFAUXVER, "
         "BDFORMVALVER) values (" +
         std::to_string(prCodigo) + ", 'Teste " + std::to_string(prCodigo) + "', 'Teste', '" + prClasse + "', " +
         std::to_string(prCodigo) + ", " + (prRefAux.empty() ? "null" : "'" + prRefAux + "'") + ", '" + prValor + "')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
         std::to_string(prCodigo) + ", 202601, 0, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 1, " +
         std::to_string(prCodigo) + ", 2026, 1)");
}

TEST_F(RateioFolhaTomadorTest, AutomaticItemsAreRecalculatedOnEachSharesItemsAndPartOfTheMonth) {
    VerbaDoColaborador1(971, "9.030.0.0", "", "partetomadorteste");
    VerbaDoColaborador1(972, "9.030.0.1", "", "ordemtomadorteste * 100");
    VerbaDoColaborador1(973, "9.030.0.2", "", "baseinss");
    VerbaDoColaborador1(974, "9.010.0.0", "7", "0");
    VerbaDoColaborador1(975, "9.030.0.3", "7", "0");
    VerbaDoColaborador1(976, "0.190.0.0", "", "50");
    VerbaDoColaborador1(977, "9.030.0.4", "", "partetomadorteste");
    VerbaDoColaborador1(978, "0.190.0.1", "", "20");
    // Item 977 has fixed percentages per taker: half each.
    for (const char *r : {"1, 1, 1, 1, 977, 202601, 50", "2, 1, 1, 2, 977, 202601, 50"})
        Exec(std::string("insert into QRHF_EMP_TRATEIO_VERBAS (BDCODRTV, BDCODEMP, BDCODCOL, BDORDEM, BDCODVER, "
                         "BDREFRTV, BDPERCRTV) values (") +
             r + ")");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    calculo->SetInconsistencia(&lista);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
    ExecutaCalculoGeral(*calculo, 50);
    const auto todo = [&](int prCodigo) {
        const TVerbaCalc *v = calculo->FVerbas->GetVerba(prCodigo);
        return v ? v->wValor.ToString(2) : std::string("-");
    };
    // The employee's own calculation: the whole amount, outside any share.
    ASSERT_EQ(todo(971), "4000.00") << TextosDaLista(lista);
    ASSERT_EQ(todo(972), "-100.00");
    ASSERT_NE(calculo->FVerbas->GetVerba(17), nullptr);
    const Currency baseTodo = calculo->FVerbas->GetVerba(973)->wValor;
    ASSERT_GT(baseTodo, Currency());

    // Two takers, 10 and 30 hours launched in the month.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDLANCHORAS) "
         "values (1, 1, 202601, 1, '2026-01-01', 10)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDLANCHORAS) "
         "values (1, 1, 202601, 2, '2026-01-11', 30)");
    TRateioTeste r;
    r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    calculo->First(); // the sharing runs while the calculation stands on the employee
    r.FCalculoAgrupado = calculo;
    r.pCarregaProporc();
    ASSERT_EQ(r.FParcelas.size(), 2u);
    // The ordinary items first, by the launched hours, as the sharing places them before the taxes.
    for (const auto &v : *calculo->FVerbas)
        if (!TRateioFolhaTomador::fDeveCalcProporcAutomatica(*v) && !v->ClaVer("0.190")) {
            TVerbaCalc copia;
            copia.Assign(*v);
            r.pCalculaRateioVerbasCalculo(copia);
        }
    const auto recalcula = [&](int prCodigo) {
        TVerbaCalc copia;
        copia.Assign(*calculo->FVerbas->GetVerba(prCodigo));
        r.pCalculaRateioVerbasAutonaticas(copia);
    };
    const auto valores = [&](int prCodigo) {
        std::string s;
        for (const TParcelaTomador &p : r.FParcelas) {
            const TVerbaCalc *v = p.Verbas->GetVerba(prCodigo);
            s += (s.empty() ? "" : " ") + (v ? v->wValor.ToString(2) : std::string("-"));
        }
        return s;
    };
    for (int codigo : {971, 972, 973, 974, 975, 977, 978, 17})
        recalcula(codigo);
    // The month's time is all the launched hours; each share evaluates with its hours over them.
    EXPECT_EQ(r.FTempoTotal, Currency::FromUnits(40));
    EXPECT_EQ(valores(971), "1000.00 3000.00");
    // Each share evaluates with its own order; a piece that comes out positive of a negative item turns negative.
    EXPECT_EQ(valores(972), "-100.00 -200.00");
    // Each share's INSS base is that of its own pieces, not the employee's.
    Currency somaBases;
    for (const TParcelaTomador &p : r.FParcelas) {
        Currency base;
        for (const auto &v : *p.Verbas)
            if (v->GetINSSVer() == 1)
                base += v->GetSomaValor();
        ASSERT_NE(p.Verbas->GetVerba(973), nullptr);
        EXPECT_EQ(p.Verbas->GetVerba(973)->wValor, base) << "share " << p.Ordem;
        EXPECT_LT(base, baseTodo);
        somaBases += base;
    }
    EXPECT_EQ(somaBases, baseTodo);
    // An INSS item worth nothing on a share is kept for its auxiliary reference; another item is not.
    for (const TParcelaTomador &p : r.FParcelas) {
        const TVerbaCalc *inssZero = p.Verbas->GetVerba(974);
        ASSERT_NE(inssZero, nullptr) << "share " << p.Ordem;
        EXPECT_EQ(inssZero->wRefAux, C("7"));
        EXPECT_TRUE(inssZero->wValor.IsZero());
    }
    EXPECT_EQ(valores(975), "- -");
    // No share has vacation items: no share evaluates the vacation's closing item, which goes by the hours
    // instead of being left out of the shares (and the employee's payroll then stored without it).
    EXPECT_EQ(valores(978), "5.00 15.00");
    // Fixed percentages: the item is scaled by them, not evaluated again.
    EXPECT_EQ(valores(977), "2000.00 2000.00");
    // The INSS of each share is evaluated on its own base, at a real rate of the table.
    for (const TParcelaTomador &p : r.FParcelas) {
        const TVerbaCalc *inss = p.Verbas->GetVerba(17);
        ASSERT_NE(inss, nullptr) << "share " << p.Ordem;
        EXPECT_GT(inss->wValor, Currency());
        EXPECT_GE(inss->wRef, C("7.5"));
        EXPECT_LE(inss->wRef, C("14"));
    }
    // The shares' interpreters are back to the whole month after each recalculation.
    for (const TParcelaTomador &p : r.FParcelas) {
        ASSERT_TRUE(p.IntCalc);
        EXPECT_EQ(p.IntCalc->CalcProporcTomador(C("40")), C("40"));
        EXPECT_EQ(p.IntCalc->FOrdemCC, -1);
    }
    // A share with a vacation item takes its piece of the vacation's closing item; a share without, none.
    auto dados = std::make_shared<TDadosVerba>();
    dados->ClaVer = "0.100.0.0";
    auto ferias = std::make_unique<TVerbaCalc>(990, dados);
    ferias->wValor = C("10.00");
    r.FParcelas[1].Verbas->Add(ferias.release());
    recalcula(976);
    EXPECT_EQ(valores(976), "- 50.00");
}

TEST_F(RateioFolhaTomadorTest, AShareOfTheFamilyAllowanceBaseIsRoundedOnceToTheCent) {
    // Two takers by launched hours, 109 and 111 of 220; the employee's family-allowance base 101.21 gives
    // 50.1449545... and 51.0650454...: 50.14 and 51.07 (rounding the first to four places before the cents
    // would give 50.15).
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 1, 202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 1, 202601, 2, '2026-01-16')");
    calculo = TCalculo::Create<TCalculo_FolhaNormal>(&owner);
    TParCalculo filtro;
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
    TRateioTeste r;
    r.Select_Calculo("BDCODEMP = 1", "BDCODCOL = 1", 202601);
    r.FCalculoAgrupado = calculo;
    r.pCarregaProporc();
    ASSERT_EQ(r.FParcelas.size(), 2u);
    r.FParcelas[0].LancHoras = C("109");
    r.FParcelas[1].LancHoras = C("111");
    TIntCalc *ic = calculo->GetIntCalc();
    ASSERT_NE(ic, nullptr);
    ic->FixaValorNoCache(202601, "basesf", C("101.21"));
    ASSERT_EQ(ic->GetBaseSF(), C("101.21"));
    auto dados = std::make_shared<TDadosVerba>();
    dados->ClaVer = "9.050.0.0";
    TVerbaCalc item(50, dados);
    item.wRef = C("2");
    item.wValor = C("124.00");
    r.pCalculaRateioVerbasCalculo(item);
    EXPECT_EQ(r.FParcelas[0].ListaForm.at("basesf"), C("50.14"));
    EXPECT_EQ(r.FParcelas[1].ListaForm.at("basesf"), C("51.07"));
}

} // namespace
} // namespace folha::test
