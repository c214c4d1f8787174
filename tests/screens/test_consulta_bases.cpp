// "Consulta de bases" opened from the individual calculation screen on a real calculation of the demo
// month 01/2026: the INSS slices per bracket checked against the 2026 table, the simplified discount
// used only when strictly better, the 2026 reduction and its zero floor; the model's rules in memory;
// the overflow and rounding consultations' statements and procedures.
#include "foundation/uString_JOV.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovconn/uConexao.h"
#include "platform/jovconn/uUtilGlobal.h"
#include "platform/ombrel/uUtil_RH.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"
#include "screens/consultations/uArredondamentoDBMGR.h"
#include "screens/consultations/uCalculadoraVerbas.h"
#include "screens/consultations/uConsultaBasesFolhaComp.h"
#include "screens/consultations/uConsultaBasesPadrao.h"
#include "screens/consultations/uEstouroDBMGR.h"
#include "support/TelaTeste.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace folha::test {
namespace {

Currency R(const char *t) { return *Currency::Parse(t); }

//! The message of what the call throws; empty when it throws nothing.
template <class F> std::string Falha(F &&prChamada) {
    try {
        prChamada();
    } catch (const std::exception &e) {
        return e.what();
    }
    return "";
}

//! amount x rate / 100 cut to the cent, as each bracket's slice is.
Currency Fatia(Currency prParte, Currency prAliquota) {
    return Corta(prParte * prAliquota / Currency::FromUnits(100), 2);
}

class ConsultaBasesTeste : public TTelaTeste {
protected:
    ConsultaBasesTeste() { contexto.Referencia = 202601; }
    ~ConsultaBasesTeste() override { WP_PERSONALIZACAO_CODIGO = 0; }

    //! The individual screen on the employee's January, and the consultation its IRRF heading opens.
    std::unique_ptr<TfrConsultaBasesPadrao> Consulta(int prCol, const char *prPainel = "pnDescIR") {
        tela_ = TfrPadraoCalc_Individual::Create<TfrCalculoIndividualFolhaNormal>(nullptr);
        auto &t = *tela_;
        for (auto [c, v] : {std::pair{"edCODEMP", std::string("1")}, std::pair{"edCODCOL", std::to_string(prCol)},
                            std::pair{"edREFFN", std::string("01/2026")}}) {
            t.Executa(c, "entrar");
            t.Executa(c, "alterar", {{"texto", Variant(v)}});
            t.Executa(c, "sair");
        }
        carregador.Aberturas.clear();
        t.Executa(prPainel, "clicar");
        EXPECT_EQ(carregador.Aberturas.size(), 1u);
        auto c = std::make_unique<TfrConsultaBasesPadrao>(tela_.get());
        const auto inicio = std::chrono::steady_clock::now();
        c->SetListaObj(carregador.Aberturas.at(0).Objetos);
        carga_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
        return c;
    }
    //! The rows of a list view, cells joined by "|".
    static std::vector<std::string> Linhas(const TfrConsultaBasesPadrao &c, const std::string &prLista) {
        std::vector<std::string> r;
        for (const auto &it : c.ListViews.at(prLista).Items) {
            std::string l;
            for (size_t i = 1; i < it.SubItems.size(); ++i)
                l += (i > 1 ? "|" : "") + it.SubItems[i];
            r.push_back(l);
        }
        return r;
    }
    //! The grid's item of the calculation on screen.
    const TVerbaGrid *Item(int prCod) { return tela_->sgVerbas->GetListaVerbasGrid().GetVerba(prCod); }
    Currency Valor(int prCod) {
        const TVerbaGrid *v = Item(prCod);
        return v ? Currency::FromDouble(v->FValorVerba) : Currency();
    }
    std::unique_ptr<TfrCalculoIndividualFolhaNormal> tela_;
    double carga_ms = 0; //!< how long the last consultation took to load
};

// --- the model in memory ------------------------------------------------------------------------------

TEST_F(ConsultaBasesTeste, TotaisDaBasePorRegra) {
    // Codes of the demo register by classification.
    auto codigo = [&](const std::string &cla) {
        const auto r = ConexaoAtual()->Query("select first 1 BDCODVER from QRH_BASE_TVERBAS where BDCLAVER like ? "
                                             "order by BDCODVER",
                                             {Variant(cla + "%")});
        return r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
    };
    // An indemnified notice of the register (the demo pays none): code 9701, class 7.001.3.0.
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (9701, "
         "'Aviso prévio indenizado', 'Aviso ind.', '7.001.3.0', 900)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (9701, 202601, 0, 0, 0, 0, 1, 'FALSE', 'FALSE', 0)");
    std::unique_ptr<TVerbasMGR> reg(TVerbasMGR::CreateMgr(nullptr));
    reg->SelectAllVerbas(202601);
    const int aviso = codigo("7.001.3"), inss = codigo("9.010.0.0"), salario = codigo("0.001");
    ASSERT_GT(aviso, 0);
    ASSERT_GT(inss, 0);
    auto linha = [](TBaseConsultaBase &b, int cod, const char *v, TVerbaProvDesc k) {
        TVerbaConsultaBase *l = cod ? b.Add(cod) : b.Add();
        l->FValorVer += R(v);
        l->FProvDescVer = k;
        return l;
    };
    using enum TVerbaProvDesc;
    {
        // The FGTS base keeps the indemnified notice: 1.000,00 earning and 1.500,00 deductions give 1.000,00.
        TBaseConsultaBase b(reg.get());
        b.FId = 10000;
        linha(b, aviso, "1000", vpdProvento);
        linha(b, 9999, "1500", vpdDesconto);
        EXPECT_EQ(b.GetTotal(), R("1000"));
        b.FId = 1; // any other base goes negative
        EXPECT_EQ(b.GetTotal(), R("-500"));
        b.FDeveZerarTot = true;
        EXPECT_EQ(b.GetTotal(), Currency());
    }
    {
        // Repeated codes accumulate on one line; injunction lines and kinds 2 and 3 never count.
        TBaseConsultaBase b(reg.get());
        linha(b, salario, "1000", vpdProvento);
        linha(b, salario, "250.50", vpdProvento);
        linha(b, 77, "300", vpdOutrosDescontos);
        linha(b, aviso, "400", vpdProvento)->FLiminar = true;
        EXPECT_EQ(b.Count(), 3);
        EXPECT_EQ(b.GetTotal(), R("1250.50"));
        EXPECT_TRUE(b.TemLiminar());
        // 20 % of the earnings, to the cent, less the deductions: 1.250,50 x 20 % = 250,10.
        b.FPercBase = R("20");
        linha(b, 9999, "50", vpdDesconto);
        EXPECT_EQ(b.GetTotal(), R("200.10"));
    }
    {
        // A base of deductions the simplified discount replaces: they are shown and do not lower it.
        TBaseConsultaBase b(reg.get());
        b.FId = 220000;
        linha(b, inss, "557.50", vpdDesconto);
        linha(b, 0, "189.59", vpdDesconto)->FDescVer = " Dependente(s)";
        EXPECT_EQ(b.GetTotal(), R("-747.09"));
        b.FUsaDescontoSimplificado = true;
        EXPECT_EQ(b.GetTotal(), Currency());
        linha(b, 0, "607.20", vpdDesconto)->FDescVer = "Desconto simplificado";
        EXPECT_EQ(b.GetTotal(), R("-607.20"));
    }
    {
        TBaseConsultaBase b(reg.get());
        TListaBasesConsultaBase l(reg.get());
        EXPECT_EQ(Falha([&] { b.GetItem(0); }), "ItemIndex is out of bound. TBaseConsultaBase.GetItem");
        EXPECT_EQ(Falha([&] { b.SetItem(-1, nullptr); }), "ItemIndex is out of bound. TBaseConsultaBase.SetItem");
        EXPECT_EQ(Falha([&] { l.GetItem(0); }), "ItemIndex is out of bound. TListaBasesConsultaBase.GetItem");
        EXPECT_EQ(Falha([&] { l.SetItem(1, nullptr); }), "ItemIndex is out of bound. TListaBasesConsultaBase.SetItem");
        // Insert out of range appends; sorting orders by identifier.
        l.Add()->FId = 30;
        l.Insert(9)->FId = 1;
        l.Insert(0)->FId = 20;
        l.Sort();
        EXPECT_EQ(l.Items(0)->FId, 1);
        EXPECT_EQ(l.Items(2)->FId, 30);
        EXPECT_EQ(l.GetItem_ID(20), l.Items(1));
    }
}

TEST_F(ConsultaBasesTeste, ListaSemGradeOuSemCompetenciaFalha) {
    TfrConsultaBasesPadrao c(nullptr);
    TListaVerbasGrid g;
    for (const TListaObj &l : {TListaObj{}, TListaObj{&g}, TListaObj{std::string("202601")}, TListaObj{&g, 202601}})
        EXPECT_EQ(Falha([&] { c.SetListaObj(l); }), "Programador, faltou um parâmetro no setlistobj!");
}

// --- through a real calculation -----------------------------------------------------------------------

TEST_F(ConsultaBasesTeste, INSSDetalhadoFatiasCortadasSomamOINSSDoColaborador) {
    // Employee 8, 5.400,00 a month in 01/2026; the 2026 table: 1.621,00 7,5 %; 2.902,84 9 %; 4.354,27 12 %;
    // 8.475,55 14 %.
    auto c = Consulta(8, "pnDescINSS");
    EXPECT_FALSE(tela_->Habilitado) << "the owner waits for the consultation";
    const Currency base = c->FBaseTotal + c->FBaseTotalFe;
    ASSERT_GT(base, R("4354.27"));
    ASSERT_LT(base, R("8475.55"));
    const Currency f1 = Fatia(R("1621.00"), R("7.5")), f2 = Fatia(R("2902.84") - R("1621.00"), R("9")),
                   f3 = Fatia(R("4354.27") - R("2902.84"), R("12")), f4 = Fatia(base - R("4354.27"), R("14"));
    EXPECT_EQ(f1, R("121.57")); // 121,575 cut
    EXPECT_EQ(f2, R("115.36")); // 1.281,84 x 9 % = 115,3656
    EXPECT_EQ(f3, R("174.17")); // 1.451,43 x 12 % = 174,1716
    const auto l = Linhas(*c, "lvINSSDetNormal");
    ASSERT_EQ(l.size(), 5u);
    auto m = [](Currency v) { return TfrPadraoCalc_Individual::Mascara(v, 15); };
    EXPECT_EQ(l[0], "Faixa 1|1.621,00|7,50%|121,57");
    EXPECT_EQ(l[1], "Faixa 2|1.281,84|9,00%|115,36");
    EXPECT_EQ(l[2], "Faixa 3|1.451,43|12,00%|174,17");
    EXPECT_EQ(l[3], "Faixa 4|" + m(base - R("4354.27")) + "|14,00%|" + m(f4));
    EXPECT_EQ(l[4], "Total INSS|" + m(base) + "||" + m(f1 + f2 + f3 + f4));
    // The employee's INSS is the published table's: base x 14 % - 198,49 to the cent. The slices, each
    // cut to the cent as the breakdown shows them, may sum up to a few cents less.
    EXPECT_EQ(Valor(17), Arredonda(base * R("14") / Currency::FromUnits(100) - R("198.49"), 2));
    EXPECT_LE(Valor(17) - (f1 + f2 + f3 + f4), R("0.03"));
    EXPECT_GE(Valor(17) - (f1 + f2 + f3 + f4), Currency());
    EXPECT_EQ(c->pnRodapeINSSDetNormal.at(0), "Faixa 1: 1.621,00 (Faixa 1)");
    EXPECT_EQ(c->pnRodapeINSSDetNormal.at(1), "Faixa 2: 2.902,84 (Faixa 2) - 1.621,00 (Faixa 1) = 1.281,84");
    EXPECT_TRUE(c->lbInfoINSSDetNormal.empty());
    c->FormClose();
    EXPECT_TRUE(tela_->Habilitado);
}

TEST_F(ConsultaBasesTeste, OutroVinculoOcupaAsPrimeirasFaixas) {
    // Another employer paid 3.000,00 this month: the first two brackets (2.902,84) and 97,16 of the third are
    // his; this payroll's slices start in the third bracket.
    Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, BDBASEINSS, "
         "BDVALORINSS) values (1, 8, 202601, 0, '98.765.432/0001-10', 3000.00, 255.64)");
    auto c = Consulta(8, "pnDescINSS");
    EXPECT_EQ(c->FBaseMVINSSN, R("3000"));
    const auto l = Linhas(*c, "lvINSSDetNormal");
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "Faixa 1|1.621,00|7,50%|(MV)");
    EXPECT_EQ(l[1], "Faixa 2|1.281,84|9,00%|(MV)");
    EXPECT_EQ(l[2], "Faixa 3|97,16|12,00%|(MV)");
    // The rest of the third bracket is this payroll's: cut(1.354,27 x 12 %) = cut(162,5124) = 162,51 (the other
    // employer, of another registration root, pays his 97,16 himself).
    EXPECT_EQ(Fatia(R("1354.27"), R("12")), R("162.51"));
    EXPECT_EQ(l[3], "Faixa 3|1.354,27|12,00%|162,51");
    EXPECT_EQ(c->lbInfoINSSDetNormal, "MV = Múltiplos vínculos");
    // The current base above what the ceiling leaves is placed nowhere: 8.475,55 - 3.000,00 at most.
    const Currency base = c->FBaseTotal + c->FBaseTotalFe;
    const Currency placed = std::min(base, R("8475.55") - R("3000"));
    EXPECT_EQ(l.back().substr(0, 11), "Total INSS|");
    EXPECT_NE(l.back().find(TfrPadraoCalc_Individual::Mascara(placed + R("3000"), 15)), std::string::npos) << l.back();
}

TEST_F(ConsultaBasesTeste, DescontoSimplificadoEReducao2026) {
    // Employee 8: INSS 557,50 and no dependant are less than the simplified discount of 607,20 (Lei
    // 15.191/2025), so the discount replaces them; the 2026 reduction (Lei 15.270/2025) on the gross income.
    auto c = Consulta(8);
    EXPECT_EQ(c->AbaAtiva, "tsIRRF");
    ASSERT_TRUE(c->FUsaDescontoSimplificado);
    EXPECT_EQ(c->FValorDescSimplificado, R("607.20"));
    const TBaseConsultaBase *n = c->FBaseIRRF->GetItem_ID(20000), *ds = c->FBaseIRRF->GetItem_ID(220000);
    ASSERT_TRUE(n && ds);
    const TVerbaConsultaBase *d = n->GetVerba(0);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->FDescVer, "Desconto simplificado");
    EXPECT_EQ(d->FValorVer, R("607.20"));
    ASSERT_TRUE(ds->GetVerba(17)) << "the INSS is shown among the deductions the discount replaces";
    EXPECT_FALSE(n->GetVerba(17));
    // The IR base is the taxable income less 607,20.
    Currency rendimentos;
    for (const auto &v : tela_->sgVerbas->GetListaVerbasGrid())
        if (v->FIncidIR == TVerbaIncidencia::viFolha_Normal && v->Provento())
            rendimentos += Currency::FromDouble(v->FValorVerba);
    EXPECT_EQ(n->GetTotal(), rendimentos - R("607.20"));
    // The reduction table: 978,62 - 0,133145 x gross income, for incomes from 5.000,01 to 7.350,00.
    ASSERT_TRUE(c->FBaseIRRFDet);
    const TBaseConsultaBase *tab = c->FBaseIRRFDet->GetItem_ID(24010), *red = c->FBaseIRRFDet->GetItem_ID(24011),
                            *tot = c->FBaseIRRFDet->GetItem_ID(24019);
    ASSERT_TRUE(tab && red && tot);
    EXPECT_EQ(tab->FListaVerbas.at(0)->FValorVer, R("7350"));
    EXPECT_EQ(tab->FListaVerbas.at(1)->FValorMask, "0,133145");
    EXPECT_EQ(tab->FListaVerbas.at(2)->FValorVer, R("978.62"));
    const Currency bruto = c->FBasesFolha->FBaseIRBruta;
    ASSERT_GT(bruto, R("5000"));
    ASSERT_LE(bruto, R("7350"));
    EXPECT_EQ(c->FBasesFolha->FReducaoIR,
              Currency::FromDouble(std::round((978.62 - 0.133145 * bruto.ToDouble()) * 100) / 100));
    EXPECT_EQ(red->FListaVerbas.at(0)->FValorVer, c->FBasesFolha->FReducaoIR);
    EXPECT_EQ(tot->FValor,
              TfrPadraoCalc_Individual::Mascara(c->FBasesFolha->FValorIRBruto - c->FBasesFolha->FReducaoIR, 15));
    // The IRRF list: headings, lines and the total, as the clerk reads them.
    const auto l = Linhas(*c, "lvIRRF");
    EXPECT_EQ(l.front().substr(0, 18), "IRRF|FOLHA NORMAL|");
}

TEST_F(ConsultaBasesTeste, DeducoesIguaisAoSimplificadoFicamComAsLegais) {
    // The test is strict (Lei 15.191/2025: the discount replaces the deductions when larger): legal
    // deductions of exactly 607,20 keep them.
    struct T : TfrConsultaBasesPadrao {
        using TfrConsultaBasesPadrao::DecisaoDescontoSimplificado;
        using TfrConsultaBasesPadrao::TfrConsultaBasesPadrao;
    };
    std::unique_ptr<TVerbasMGR> reg(TVerbasMGR::CreateMgr(nullptr));
    // 607,20 equal: legal; 607,19: the discount; none: the discount too (0 < 607,20).
    for (auto [deducoes, usa] : {std::pair{"607.20", false}, std::pair{"607.19", true}, std::pair{"0", true}}) {
        T c(nullptr);
        c.FCodEmp = 1;
        c.FCodCol = 8;
        c.FCompetencia = 202601;
        c.FDataPagamento = TDateTime::EncodeDate(2026, 2, 5);
        c.FDAOVerbas.reset(TVerbasMGR::CreateMgr(nullptr));
        c.FDAOVerbas->SelectAllVerbas(202601);
        c.FBaseIRRF = std::make_unique<TListaBasesConsultaBase>(c.FDAOVerbas.get());
        TListaVerbasGrid g;
        TVerbaGrid &s = *g.Add();
        s.FCodVerba = 1;
        s.FValorVerba = 5400;
        s.FIncidIR = TVerbaIncidencia::viFolha_Normal;
        if (R(deducoes) > Currency()) {
            TVerbaGrid &i = *g.Add();
            i.FCodVerba = 17;
            i.FClassificacaoVerba = "9.010.0.0";
            i.FTipoCodVerba = TVerbaProvDesc::vpdDesconto;
            i.FValorVerba = R(deducoes).ToDouble();
            i.FIncidIR = TVerbaIncidencia::viFolha_Normal;
        }
        c.DecisaoDescontoSimplificado(g);
        EXPECT_EQ(c.FUsaDescontoSimplificado, usa) << deducoes;
    }
}

TEST_F(ConsultaBasesTeste, ReducaoNuncaDeixaOIRNegativo) {
    // A preliminary IR of -10,00 with no reduction table: total 0, the final line marked, the warning line.
    struct T : TfrConsultaBasesPadrao {
        using TfrConsultaBasesPadrao::TfrConsultaBasesPadrao;
    };
    T c(nullptr);
    c.FDAOVerbas.reset(TVerbasMGR::CreateMgr(nullptr));
    c.FDAOAux.reset(TSQLMGR::CreateMgr(nullptr));
    TBasesFolha b;
    b.FValorIRN = R("-10");
    c.FBasesFolha = &b;
    c.FDataPagamento = TDateTime::EncodeDate(2025, 12, 5); // no reduction before 2026
    c.FBaseIRRFDet = std::make_unique<TListaBasesConsultaBase>(c.FDAOVerbas.get());
    c.CalculaReducaoIR(c.FBaseIRRFDet.get());
    const TBaseConsultaBase *t = c.FBaseIRRFDet->GetItem_ID(24019);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->FValor, "0");
    ASSERT_EQ(t->Count(), 2);
    EXPECT_EQ(t->Items(0)->FDescVer, "* -10,00 - 0,00");
    EXPECT_EQ(t->Items(0)->FValorVer, Currency());
    EXPECT_EQ(t->Items(1)->FDescVer, "* Não são permitidos valores negativos");
    // With a base above every bracket of the table (7.350,00) no table is shown and nothing is reduced.
    T d(nullptr);
    d.FDAOVerbas.reset(TVerbasMGR::CreateMgr(nullptr));
    d.FDAOAux.reset(TSQLMGR::CreateMgr(nullptr));
    TBasesFolha e;
    e.FBaseIRBruta = R("9000");
    e.FValorIRBruto = R("1566.27"); // 9.000,00 x 27,5 % - 908,73
    e.FValorIRN = R("1566.27");
    d.FBasesFolha = &e;
    d.FDataPagamento = TDateTime::EncodeDate(2026, 2, 5);
    d.FBaseIRRFDet = std::make_unique<TListaBasesConsultaBase>(d.FDAOVerbas.get());
    d.CalculaReducaoIR(d.FBaseIRRFDet.get());
    EXPECT_FALSE(d.FBaseIRRFDet->GetItem_ID(24010));
    ASSERT_TRUE(d.FBaseIRRFDet->GetItem_ID(24019));
    EXPECT_EQ(d.FBaseIRRFDet->GetItem_ID(24019)->FValor, "1.566,27");
}

TEST_F(ConsultaBasesTeste, AbasEExportacaoComPersonalizacao50) {
    WP_PERSONALIZACAO_CODIGO = 50;
    auto c = Consulta(8);
    // Opened from the normal payroll: no RRA tab; the INSS detail shown; the 13th tab has no base.
    EXPECT_FALSE(c->Aba("tsIRRFRRA")->TabVisible);
    EXPECT_EQ(c->pgcBases.back().Name, "tsIRRFRRA");
    EXPECT_TRUE(c->Aba("tsINSSDet")->TabVisible);
    EXPECT_FALSE(c->pgcINSSDetVisible);
    EXPECT_TRUE(c->FArquivoExportado.empty());
    c->FormKeyDown('G', 1 | 4);
    const auto &a = c->FArquivoExportado;
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a[0], "INSS");
    for (const auto &l : a)
        EXPECT_TRUE(l.empty() || l.back() == ';' || l == "INSS" || l == "INSS detalhado" || l == "FGTS" ||
                    l == "IRRF" || l == "Rais" || l == "Salário família" || l == "PIS" || l == "IRRF RRA")
            << l;
    EXPECT_NE(std::find(a.begin(), a.end(), "INSS detalhado"), a.end());
    // Without the customisation the keys do nothing.
    WP_PERSONALIZACAO_CODIGO = 0;
    auto d = Consulta(8);
    d->FormKeyDown('G', 1 | 4);
    EXPECT_TRUE(d->FArquivoExportado.empty());
}

TEST_F(ConsultaBasesTeste, AConsultaNaoGravaNada) {
    auto conta = [] {
        return ConexaoAtual()
            ->Query("select (select count(*) from QRHF_EMP_TFOLHANORMAL) + (select count(*) from QRHF_EMP_TVERBAFN) + "
                    "(select count(*) from QRH_LOG_EVENTOS) + (select count(*) from QRHF_EMP_TCOLCON_MVINC) from "
                    "RDB$DATABASE")
            .rows.at(0)
            .at(0)
            .AsInteger();
    };
    auto c = Consulta(8); // the screen's calculation is new, not stored
    const int antes = conta();
    const bool transacao = ConexaoAtual()->InTransaction();
    TfrConsultaBasesPadrao outra(tela_.get());
    outra.SetListaObj(carregador.Aberturas.at(0).Objetos);
    EXPECT_EQ(ConexaoAtual()->InTransaction(), transacao) << "its reads run in the shared read-only transaction";
    EXPECT_EQ(conta(), antes);
}

TEST_F(ConsultaBasesTeste, ListasDosDoisColaboradoresDaDemoComoEsperado) {
    // Luciana (8) on the simplified discount with the 2026 reduction, and Carlos (2) with another employment
    // of 3.000,00: their INSS, IRRF, IRRF detail and INSS brackets of 01/2026, as the clerk reads them.
    // The amounts the other tests check against the law; FOLHA_GRAVA_ESPERADO=1 writes the files anew.
    Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, BDBASEINSS, "
         "BDVALORINSS) values (1, 2, 202601, 0, '98.765.432/0001-10', 3000.00, 255.64)");
    for (int col : {8, 2}) {
        auto c = Consulta(col);
        std::string texto;
        for (const char *lista : {"lvINSS", "lvIRRF", "lvIrrfDetalhado", "lvINSSDetNormal"}) {
            texto += std::string("[") + lista + "]\n";
            for (const auto &l : Linhas(*c, lista))
                texto += l + "\n";
        }
        for (const auto &f : c->pnRodapeINSSDetNormal)
            texto += f + "\n";
        RecordProperty("carga_ms_" + std::to_string(col), std::to_string(carga_ms));
        std::cout << "  consultation of employee " << col << " loaded in " << carga_ms << " ms\n";
        const std::string caminho =
            std::string(FOLHA_SOURCE_DIR) + "/tests/screens/esperado/consulta_bases_" + std::to_string(col) + ".txt";
        if (const char *g = std::getenv("FOLHA_GRAVA_ESPERADO"); g && std::string(g) == "1") {
            std::ofstream(caminho, std::ios::binary) << texto;
            continue;
        }
        std::ifstream arquivo(caminho, std::ios::binary);
        ASSERT_TRUE(arquivo) << caminho;
        std::stringstream esperado;
        esperado << arquivo.rdbuf();
        EXPECT_EQ(texto, esperado.str()) << col;
    }
}

// --- the pay-item calculator -----------------------------------------------------------------------------

TEST_F(ConsultaBasesTeste, CalculadoraMarcaPorClassificacaoNosDoisSentidos) {
    auto c = Consulta(8);
    c->FormClose();
    TListaVerbasGrid &g = tela_->sgVerbas->GetListaVerbasGrid();
    TfrCalculadoraVerbas calc(tela_.get());
    calc.SetListaObj({static_cast<TComponent *>(tela_.get()), &g});
    EXPECT_FALSE(tela_->Habilitado);
    Currency prov, desc;
    size_t itens = 0;
    for (const auto &v : g)
        if (v->FTipoCodVerba == TVerbaProvDesc::vpdProvento || v->FTipoCodVerba == TVerbaProvDesc::vpdDesconto) {
            ++itens;
            (v->Provento() ? prov : desc) += Currency::FromDouble(v->FValorVerba);
        }
    ASSERT_EQ(calc.lvVerbas.size(), itens) << "other kinds are not listed";
    auto m = [](Currency v) { return TfrPadraoCalc_Individual::Mascara(v, 16); };
    EXPECT_EQ(calc.pnProventos, m(prov));
    EXPECT_EQ(calc.pnDescontos, m(desc));
    // The INSS row (class 9.010.0.0): unticking it unticks only its own node; the nodes above keep theirs.
    int linhaINSS = -1;
    for (size_t i = 0; i < calc.lvVerbas.size(); ++i)
        if (calc.lvVerbas[i].Caption == "17")
            linhaINSS = int(i);
    ASSERT_GE(linhaINSS, 0);
    const Currency inss = calc.lvVerbas[size_t(linhaINSS)].Valor;
    TNoArvore<TNodeVerba> *no9 = calc.GetNodo1("9", false), *noINSS = calc.GetNodo4("9.010.0.0", false);
    ASSERT_TRUE(no9 && noINSS);
    EXPECT_TRUE(noINSS->Checked);
    calc.MarcaLinha(linhaINSS, false);
    EXPECT_FALSE(noINSS->Checked);
    EXPECT_EQ(calc.pnDescontos, m(desc - inss));
    EXPECT_EQ(calc.lvVerbasMostraDados(calc.lvVerbas[size_t(linhaINSS)]), std::vector<std::string>{"desabilitado"});
    calc.MarcaLinha(linhaINSS, true);
    // A class and every node below it unticked: every discount under class 9 leaves the sum; ticked again, back.
    Currency sob9;
    for (const auto &it : calc.lvVerbas)
        if (!it.Provento && ComparaClassificacoes(it.Classificacao, "9"))
            sob9 += it.Valor;
    no9->ParaCada([](TNoArvore<TNodeVerba> &n) { n.Checked = false; });
    calc.ctvDescontosCheckClick(*no9);
    EXPECT_EQ(calc.pnDescontos, m(desc - sob9));
    EXPECT_EQ(calc.pnProventos, m(prov)) << "the earnings tree is another kind";
    calc.MarcaNo(false, no9->Chave, true);
    EXPECT_EQ(calc.pnDescontos, m(desc));
    calc.FormClose();
    EXPECT_TRUE(tela_->Habilitado);
    // Without earnings: no earnings tree and a zero sum; without the list: nothing at all.
    TListaVerbasGrid so;
    TVerbaGrid &d = *so.Add();
    d.FCodVerba = 17;
    d.FClassificacaoVerba = "9.010.0.0";
    d.FTipoCodVerba = TVerbaProvDesc::vpdDesconto;
    d.FValorVerba = 100;
    TVerbaGrid &o = *so.Add();
    o.FCodVerba = 90000;
    o.FTipoCodVerba = TVerbaProvDesc::vpdOutrosProventos;
    TfrCalculadoraVerbas c2(nullptr);
    c2.SetListaObj({std::any(), &so});
    EXPECT_TRUE(c2.ctvProventos.Items.empty());
    EXPECT_EQ(c2.pnProventos, "0,00");
    EXPECT_EQ(c2.pnDescontos, "100,00");
    EXPECT_EQ(c2.lvVerbas.size(), 1u);
    TfrCalculadoraVerbas c3(nullptr);
    c3.SetListaObj({&so});
    EXPECT_TRUE(c3.lvVerbas.empty());
}

// --- overflow and rounding ------------------------------------------------------------------------------

TEST_F(ConsultaBasesTeste, EstourosEArredondamentosArgumentosESQL) {
    struct Caso {
        const char *emp, *col;
        const char *argumentos;
    };
    for (const Caso &k : {Caso{"", "", "null, null"}, Caso{"BDCODEMP = 1", "", "'FOL.BDCODEMP = 1', null"},
                          Caso{"BDCODEMP = 1", "BDCODCOL in (3, 4)", "'FOL.BDCODEMP = 1', 'FOL.BDCODCOL in (3,4)'"}}) {
        EXPECT_EQ(TEstouroMGR::GetSqlConsulta(k.emp, k.col, 202601, TTipoCalculoRH::tcalcFolhaNormal),
                  std::string("select BDCODEMP, BDCODCOL, BDREFEST, BDVALEST, BDTIPO from QRHF_SP_ESTOUROS(") +
                      k.argumentos + ", 202601, 1)");
        EXPECT_EQ(TArredondamentoMGR::GetSqlConsulta(k.emp, k.col, 202602, TTipoCalculoRH::tcalcTodos),
                  std::string("select BDCODEMP, BDCODCOL, BDREFARRE, BDVALARRE from QRHF_SP_ARREDONDAMENTOS(") +
                      k.argumentos + ", 202602, 0)");
    }
    // Conditions are built only from integer codes: a text reaches no statement.
    EXPECT_THROW(TEstouroMGR::GetSqlConsulta("BDCODEMP = 1; delete from TEMPRESAS", "", 202601,
                                             TTipoCalculoRH::tcalcFolhaNormal),
                 EDadosInvalidos);
    EXPECT_THROW(TArredondamentoMGR::GetSqlConsulta("", "BDCODCOL = '1' or 1=1", 202601, TTipoCalculoRH::tcalcTodos),
                 EDadosInvalidos);
    // The procedure refuses a condition with anything but codes even when called directly.
    EXPECT_THROW(
        ConexaoAtual()->Query("select * from QRHF_SP_ESTOUROS('FOL.BDCODEMP = 1 or ''a'' = ''a''', null, 0, 0)"),
        std::exception);
}

TEST_F(ConsultaBasesTeste, ProcedimentosLeemOsItensDaFolhaNormal) {
    // A stored January whose deductions passed the earnings carries 12,34 to February; its rounding 0,66.
    auto codigo = [](const char *cla) {
        return ConexaoAtual()
            ->Query("select first 1 BDCODVER from QRH_BASE_TVERBAS where BDCLAVER starting with ?",
                    {Variant(std::string(cla))})
            .rows.at(0)
            .at(0)
            .AsInteger();
    };
    const int estouro = codigo("9.002.0"), arred = codigo("9.001.0"), arredDesc = codigo("9.001.1");
    Exec("delete from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN in (202601, 202602)");
    Exec("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN in (202601, 202602)");
    for (int ref : {202601, 202602})
        Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 4, " + std::to_string(ref) +
             ")");
    auto item = [](int ref, int cod, const char *v) {
        Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, 4, " +
             std::to_string(ref) + ", " + std::to_string(cod) + ", " + v + ")");
    };
    item(202601, estouro, "12.34");
    item(202601, arred, "0.66");
    item(202602, arredDesc, "0.66");
    std::unique_ptr<TEstouroMGR> e(TEstouroMGR::CreateMgr(nullptr));
    e->Selec_Consulta("BDCODEMP = 1", "BDCODCOL = 4", 202601, TTipoCalculoRH::tcalcFolhaNormal);
    ASSERT_FALSE(e->Eof());
    EXPECT_EQ(e->FN("BDREFEST").AsInteger(), 202601);
    EXPECT_EQ(e->FN("BDVALEST").AsCurrency(), R("12.34"));
    EXPECT_EQ(e->FN("BDTIPO").AsInteger(), 0);
    e->Selec_Consulta("BDCODEMP = 1", "BDCODCOL = 4", 202601, TTipoCalculoRH::tcalc13Salario);
    EXPECT_TRUE(e->Eof()) << "only the normal payroll stores these items";
    std::unique_ptr<TArredondamentoMGR> a(TArredondamentoMGR::CreateMgr(nullptr));
    a->Selec_Consulta("", "BDCODCOL = 4", 0, TTipoCalculoRH::tcalcTodos);
    std::vector<std::string> r;
    for (; !a->Eof(); a->Next())
        if (a->FN("BDREFARRE").AsInteger() >= 202601)
            r.push_back(std::to_string(a->FN("BDREFARRE").AsInteger()) + " " +
                        a->FN("BDVALARRE").AsCurrency().ToString(2));
    EXPECT_EQ(r, (std::vector<std::string>{"202601 0.66", "202602 -0.66"}));
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

// A complementary payroll's consultation: the IR of its own items, and its income received cumulatively
// (RRA) on the "IRRF RRA" tab with the number of months it covers; a grouped run that computes RRA, or
// whose stored payroll is RRA, marks the calculation as RRA.
TEST_F(ConsultaBasesTeste, AFolhaComplementarMostraOIRRFRRAComSeusMeses) {
    auto normal = Consulta(8);
    normal->FormClose();
    TListaObj objetos = carregador.Aberturas.at(0).Objetos;
    TListaVerbasGrid &grade = tela_->sgVerbas->GetListaVerbasGrid();
    // The differences of three earlier months paid now: 1.050,00 of taxable salary, 80,00 of their INSS
    // as a deduction.
    TListaVerbasGrid rra;
    const TVerbaGrid *salario = nullptr;
    for (const auto &v : grade)
        if (!salario && v->Provento() && v->FIncidIR == TVerbaIncidencia::viFolha_Normal && v->FValorVerba > 0)
            salario = v.get();
    ASSERT_NE(salario, nullptr);
    // From the same reading of the grid: reading it again rebuilds its list.
    const TVerbaGrid *inss = grade.GetVerba(17);
    ASSERT_NE(inss, nullptr);
    auto item = [&](const TVerbaGrid &modelo, int cod, double valor) {
        TVerbaGrid *v = rra.Add();
        v->Assign(modelo);
        v->FCodVerba = cod;
        v->FValorVerba = valor;
        v->FRRA = 1;
    };
    item(*salario, salario->FCodVerba, 1050.00);
    item(*inss, inss->FCodVerba, 80.00);
    TCalculo_FolhaComplementarAgrupado *semRRA = nullptr;
    objetos.resize(24);
    objetos[20] = semRRA;
    objetos[21] = &grade;
    objetos[22] = static_cast<TListaVerbasGrid *>(&rra);
    objetos[23] = 3;
    TfrConsultaBasesFolhaComp comp(tela_.get());
    comp.SetListaObj(objetos);
    EXPECT_TRUE(comp.FolhaComplementar());
    EXPECT_FALSE(comp.CalculoRRA());
    EXPECT_TRUE(comp.Aba("tsIRRFRRA")->TabVisible);
    const auto linhas = Linhas(comp, "lvlIRRFRRA");
    const auto tem = [&](const std::string &l) { return std::find(linhas.begin(), linhas.end(), l) != linhas.end(); };
    // 1.050,00 - 80,00 = 970,00; the months as a plain number.
    const auto valor = [](double v) { return TString_JOV::GetMascara(Currency::FromDouble(v), 12, 2); };
    EXPECT_TRUE(tem("IRRF RRA|FOLHA NORMAL|" + valor(970.00))) << ::testing::PrintToString(linhas);
    EXPECT_TRUE(tem("TOTAL|IRRF RRA|" + valor(970.00))) << ::testing::PrintToString(linhas);
    EXPECT_TRUE(tem("|RRA QUANTIDADE DE MESES|3")) << ::testing::PrintToString(linhas);
    EXPECT_TRUE(tem(std::to_string(salario->FCodVerba) + "|" + salario->FDescVerba + "|" + valor(1050.00)))
        << ::testing::PrintToString(linhas);
    EXPECT_TRUE(tem(std::to_string(inss->FCodVerba) + "|" + inss->FDescVerba + "|" + valor(-80.00)))
        << ::testing::PrintToString(linhas);
    // The month's IR is that of the items handed as the payroll's own: the normal consultation's total.
    const auto totalIR = [](const std::vector<std::string> &l) {
        for (const auto &s : l)
            if (s.rfind("IRRF|", 0) == 0 || s.rfind("TOTAL|", 0) == 0)
                return s;
        return std::string();
    };
    EXPECT_EQ(totalIR(Linhas(comp, "lvIRRF")), totalIR(Linhas(*normal, "lvIRRF")));
    EXPECT_EQ(comp.ListViews.at("lvlIRRFRRA").Items.size(), linhas.size());
    comp.FormClose();

    // A grouped run whose stored payroll is RRA marks the consultation's calculation as RRA.
    TComponent dono(nullptr);
    auto *agrupado = TCalculo::Create<TCalculo_FolhaComplementarAgrupado>(&dono);
    agrupado->FTipoFolhaSalva = 1;
    objetos[20] = agrupado;
    objetos[23] = 3;
    TfrConsultaBasesFolhaComp rraGravada(tela_.get());
    rraGravada.SetListaObj(objetos);
    EXPECT_TRUE(rraGravada.CalculoRRA());
    rraGravada.FormClose();
}

} // namespace
} // namespace folha::test
