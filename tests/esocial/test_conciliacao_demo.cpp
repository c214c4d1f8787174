// The reconciliation on the demo's January 2026 as the normal payroll stored it: the payroll side of the
// head office against the law and against the month's GPS of that establishment; a month whose S-5011 was
// generated from the payroll shows no difference; the stored S-5002 differences with their messages.
#include "GeradorEventos.h"

#include "esocial/uArquivoESocial.h"
#include "esocial/uDiferenca5002.h"
#include "esocial/uRelatorioTotalizador.h"
#include "payroll/JaneiroDemoTeste.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uCheckTreeView.h"
#include "reports/uClientDataSet.h"
#include "reports/uResumoGps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include <fstream>

namespace folha::test {
namespace {

Currency Cents(Currency c) { return RoundTo(c, 2, RoundingMode::HalfAwayFromZero); }

class ConciliacaoDemoTest : public JaneiroDemoGravadoTest {};

TEST_F(ConciliacaoDemoTest, PayrollSideIsTheGpsOfTheEstablishmentAtTheRatesOfTheLaw) {
    TComponent dono(nullptr);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.SetModeloTotalizador(1);
    r.pIniciarProcesso();
    r.pProcesso();
    ASSERT_EQ(r.EstabelecimentosTolvo().count("0.12345678000195"), 1u);
    const TEstabelecimentoTolvo &e = *r.EstabelecimentosTolvo().at("0.12345678000195");
    const Currency base = e.FPatronal.FColaboradores.FBase;
    ASSERT_GT(base, Currency());
    // Lei 8.212/91 art. 22 I: 20 % of the employees' pay; II: RAT 3 % x FAP 1.0000 of the same base.
    EXPECT_EQ(e.FPatronal.FColaboradores.FValorComPercentual, Cents(base * 20 / 100));
    EXPECT_EQ(e.FPatronal.FRAT.FBase, base);
    EXPECT_EQ(e.FPatronal.FRAT.FValorComPercentual, Cents(base * e.FCNAE * e.FFAP / 100));
    // The same month's GPS of the establishment, as `folha resumo --gps` gives it.
    PedidoResumoGps p;
    p.competencia = 202601;
    p.empresa = 1;
    p.emissao = 3;
    const ResultadoResumoGps gps = LeResumoGps(p);
    ASSERT_FALSE(gps.guias.empty());
    const GuiaGps &g = gps.guias.front();
    EXPECT_EQ(g.inscricao, "12.345.678/0001-95");
    EXPECT_EQ(base, g.base);
    EXPECT_EQ(e.GetTotalSegurados(), g.segurados);
    EXPECT_EQ(e.FPatronal.FRAT.FValorComPercentual, g.rat);
    EXPECT_EQ(e.FPatronal.FColaboradores.FValorComPercentual, g.empresa_valor);
    // FPAS 507 with third-party code 0079: each entity at its own rate on the FPAS base, the GPS's "outras
    // entidades" their sum (salário-educação 2.5 %, INCRA 0.2 %, SENAI 1.0 %, SESI 1.5 %, SEBRAE 0.6 %).
    const TItemPatronalTerceiros &t = e.FPatronal.FTerceiros;
    EXPECT_EQ(t.FBase, base);
    for (const auto &[valor, taxa, lei] :
         std::initializer_list<std::tuple<Currency, const char *, Currency>>{{t.FSalEdu, "2.5", t.FPercSalEdu},
                                                                             {t.FIncra, "0.2", t.FPercIncra},
                                                                             {t.FSenai, "1.0", t.FPercSenai},
                                                                             {t.FSesi, "1.5", t.FPercSesi},
                                                                             {t.FSebrae, "0.6", t.FPercSebrae}}) {
        EXPECT_EQ(lei, *Currency::Parse(taxa));
        // The GPS rows of the establishment are rounded apiece: their sum stays within cents of the whole.
        const Currency dif = valor - Cents(base * *Currency::Parse(taxa) / 100);
        EXPECT_LE(dif < Currency() ? -dif : dif, *Currency::Parse("0.05")) << taxa;
    }
    EXPECT_TRUE(t.FSenac.IsZero() && t.FSesc.IsZero() && t.FSest.IsZero());
    EXPECT_EQ(t.GetTotal() + t.FValorFPAS + e.FOutrasEntidades, g.terceiros);
    // The month's DIRBI row is there, with no relief in the demo.
    EXPECT_EQ(LinhasDe("select BDVALPBM, BDVALAC from QRH_EMP_TPBMDIRB where BDCODEMP = 1 and BDREF = 202601"),
              std::vector<std::string>{"0|0"});
}

TEST_F(ConciliacaoDemoTest, AnS5011GeneratedFromThePayrollShowsNoDifference) {
    TComponent dono(nullptr);
    std::string xml;
    {
        TRelatorio r(&dono, 1, 202601, nullptr, true);
        r.SetModeloTotalizador(1);
        r.pIniciarProcesso();
        r.pProcesso();
        const TEstabelecimentoTolvo &e = *r.EstabelecimentosTolvo().begin()->second;
        EventoS5011 ev;
        ev.nrInscEmpregador = "12345678";
        EstabS5011 s;
        s.nrInsc = e.FNrInscricao;
        s.aliqRat = e.FCNAE.ToString(2);
        s.fap = e.FFAP.ToString(4);
        s.aliqRatAjust = e.FPatronal.FRAT.FPercentual.ToString(4);
        BaseRemun b;
        b.vrBcCp00 = e.FPatronal.FColaboradores.FBase;
        b.vrSalFam = e.FSalarioFamilia;
        s.bases = {b};
        s.infoCREstab = {{113801, e.FPatronal.FColaboradores.FValorComPercentual},
                         {164601, e.FPatronal.FRAT.FValorComPercentual},
                         {121802, e.FOutrasEntidades}};
        const TItemPatronalTerceiros &t = e.FPatronal.FTerceiros;
        const std::vector<std::pair<int, Currency>> entidades{
            {117001, t.FSalEdu}, {117601, t.FIncra}, {118101, t.FSenai}, {118401, t.FSesi}, {120001, t.FSebrae}};
        s.infoCREstab.insert(s.infoCREstab.end(), entidades.begin(), entidades.end());
        ev.estabs = {s};
        ev.infoCRContrib = {{108201, e.FColaboradoresSegurados},
                            {113801, e.FPatronal.FColaboradores.FValorComPercentual},
                            {164601, e.FPatronal.FRAT.FValorComPercentual},
                            {121802, e.FOutrasEntidades}};
        ev.infoCRContrib.insert(ev.infoCRContrib.end(), entidades.begin(), entidades.end());
        xml = XmlS5011(ev);
    }
    const std::string arquivo = TestDatabase::ScratchPath("s5011-demo.xml");
    std::ofstream(arquivo, std::ios::binary) << xml;
    ImportaEventos({arquivo}, 1);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.SetModeloTotalizador(1);
    r.CarregaConsulta();
    checktree::TCheckTreeView arvore;
    TClientDataSet *d = TRelatorio::CriaConjuntoConsulta(&dono);
    r.MostraConsulta(arvore, *d);
    EXPECT_EQ(arvore.Nos().size(), 2u);
    int linhas = 0;
    for (d->First(); !d->Eof(); d->Next()) {
        ++linhas;
        const std::string t = d->FN("BDTITULO").AsString();
        // The closing note lines carry the difference style as their look, not as a difference.
        if (d->FN("BDDIFFERENCE").AsBoolean() && t.find("IN RFB") == std::string::npos &&
            t.find("maternidade não") == std::string::npos && t.find("reembolso") == std::string::npos &&
            t.find("eCAC") == std::string::npos && t.find("Per/Dcomp") == std::string::npos)
            ADD_FAILURE() << "diferença em " << t << " " << d->FN("BDCAMPO02").AsString() << " / "
                          << d->FN("BDCAMPO04").AsString();
    }
    EXPECT_GT(linhas, 20);
}

// The thirteen entities of the other-entities block by their code in the third-party code's sum.
struct Entidade {
    int codigo;
    Currency TItemPatronalTerceiros::*valor, TItemPatronalTerceiros::*taxa;
    const char *rotulo;
};
using T = TItemPatronalTerceiros;
const Entidade Entidades[] = {
    {1, &T::FSalEdu, &T::FPercSalEdu, " Salário-Educação"},
    {2, &T::FIncra, &T::FPercIncra, " Incra"},
    {4, &T::FSenai, &T::FPercSenai, " Senai"},
    {8, &T::FSesi, &T::FPercSesi, " Sesi"},
    {16, &T::FSenac, &T::FPercSenac, " Senac"},
    {32, &T::FSesc, &T::FPercSesc, " Sesc"},
    {64, &T::FSebrae, &T::FPercSebrae, " Sebrae"},
    {128, &T::FDpc, &T::FPercDpc, " DPC"},
    {256, &T::FFundoAeroviario, &T::FPercFundoAeroviario, " Fundo Aeroviário"},
    {512, &T::FSenar, &T::FPercSenar, " Senar"},
    {1024, &T::FSest, &T::FPercSest, " Sest"},
    {2048, &T::FSenat, &T::FPercSenat, " Senat"},
    {4096, &T::FSescoop, &T::FPercSescoop, " Sescoop"},
};

//! The demo company under another FPAS and third-party code for one test; the demo's own on leaving.
struct OutroFpas {
    OutroFpas(int prFpas, const std::string &prTerceiros, const std::string &prTotal) {
        Muda(std::to_string(prFpas), prTerceiros, prTotal);
    }
    ~OutroFpas() { Muda("507", "0079", "5.8"); }
    static void Muda(const std::string &fpas, const std::string &terc, const std::string &total) {
        Exec("update TEMPRESAS set BDCODFPAS = " + fpas + " where BDCODEMP = 1");
        Exec("update QRHF_BASE_TEMPGPS set BDCODFPAS = " + fpas + ", BDCODTERC = '" + terc + "' where BDCODEMP = 1");
        Exec("update QRHF_BASE_TEMPCALC set BDPERCTERCEIROS = " + total + " where BDCODEMP = 1");
    }
};

// Each FPAS code owes its own entities at the rates of the table of rates by FPAS code (IN RFB 2.110/2022,
// Anexo II), those its third-party code names; each amount is the entity's rate on the FPAS base, the
// "outras entidades" of the GPS their sum, nothing left to "Terceiros outros" or the FPAS value.
TEST_F(ConciliacaoDemoTest, EachFpasCodeOwesItsEntitiesAtTheRatesOfTheLaw) {
    const struct {
        int fpas;
        const char *terceiros, *total;
        std::map<int, const char *> taxas; // entity code -> rate of the law
    } casos[] = {
        // Education (566, 0099): salário-educação 2.5 + INCRA 0.2 + SESC 1.5 + SEBRAE 0.3 = 4.5.
        {566, "0099", "4.5", {{1, "2.5"}, {2, "0.2"}, {32, "1.5"}, {64, "0.3"}}},
        // Water transport (540, 0131): 2.5 + 0.2 + DPC 2.5 = 5.2.
        {540, "0131", "5.2", {{1, "2.5"}, {2, "0.2"}, {128, "2.5"}}},
        // Air transport (558, 0259): 2.5 + 0.2 + Fundo Aeroviário 2.5 = 5.2.
        {558, "0259", "5.2", {{1, "2.5"}, {2, "0.2"}, {256, "2.5"}}},
        // Rural industries of Decreto-Lei 1.146/1970 (531, 0003): 2.5 + INCRA 2.7 = 5.2.
        {531, "0003", "5.2", {{1, "2.5"}, {2, "2.7"}}},
        // 787 (0515): 2.5 + 0.2 + SENAR 2.5 = 5.2.
        {787, "0515", "5.2", {{1, "2.5"}, {2, "0.2"}, {512, "2.5"}}},
        // Self-employed road carriers (620, 3072): SEST 1.5 + SENAT 1.0 = 2.5.
        {620, "3072", "2.5", {{1024, "1.5"}, {2048, "1.0"}}},
        // An industrial cooperative (507, 4163): 2.5 + 0.2 + SEBRAE 0.6 + SESCOOP 2.5 = 5.8, no SENAI/SESI.
        {507, "4163", "5.8", {{1, "2.5"}, {2, "0.2"}, {64, "0.6"}, {4096, "2.5"}}},
        // Industry paying SENAI directly by agreement (507, 0075 = 0079 - 4): 2.5 + 0.2 + 1.5 + 0.6 = 4.8.
        {507, "0075", "4.8", {{1, "2.5"}, {2, "0.2"}, {8, "1.5"}, {64, "0.6"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE("FPAS " + std::to_string(c.fpas) + " código " + c.terceiros);
        OutroFpas fpas(c.fpas, c.terceiros, c.total);
        TComponent dono(nullptr);
        TRelatorio r(&dono, 1, 202601, nullptr, true);
        r.SetModeloTotalizador(1);
        r.CarregaConsulta();
        ASSERT_EQ(r.EstabelecimentosTolvo().count("0.12345678000195"), 1u);
        const TEstabelecimentoTolvo &e = *r.EstabelecimentosTolvo().at("0.12345678000195");
        const TItemPatronalTerceiros &t = e.FPatronal.FTerceiros;
        const Currency base = t.FBase;
        ASSERT_GT(base, Currency());
        EXPECT_EQ(e.FFPAS, c.fpas);
        Currency soma;
        for (const Entidade &x : Entidades) {
            const auto lei = c.taxas.find(x.codigo);
            const Currency taxa = lei == c.taxas.end() ? Currency() : *Currency::Parse(lei->second);
            EXPECT_EQ(t.*x.taxa, taxa) << x.rotulo;
            // The GPS rows of the establishment are rounded apiece: within cents of the whole.
            const Currency dif = t.*x.valor - Cents(base * taxa / 100);
            EXPECT_LE(dif < Currency() ? -dif : dif, *Currency::Parse("0.05")) << x.rotulo;
            soma += t.*x.valor;
        }
        EXPECT_EQ(t.GetTotal(), soma);
        const Currency resto = t.FValorFPAS + e.FOutrasEntidades;
        EXPECT_LE(resto < Currency() ? -resto : resto, *Currency::Parse("0.05"));
        // The consultation prints each entity with the rate of the law.
        checktree::TCheckTreeView arvore;
        TClientDataSet *d = TRelatorio::CriaConjuntoConsulta(&dono);
        r.MostraConsulta(arvore, *d);
        std::set<std::string> titulos;
        for (d->First(); !d->Eof(); d->Next())
            titulos.insert(d->FN("BDTITULO").AsString());
        for (const auto &[codigo, taxa] : c.taxas) {
            const Entidade &x = *std::find_if(std::begin(Entidades), std::end(Entidades),
                                              [&](const Entidade &y) { return y.codigo == codigo; });
            std::string texto = Currency::Parse(taxa)->ToString(2);
            std::replace(texto.begin(), texto.end(), '.', ',');
            const std::string rotulo = std::string(x.rotulo) + " (" + texto + "%)";
            EXPECT_TRUE(std::any_of(titulos.begin(), titulos.end(), [&](const std::string &s) {
                return s.find(rotulo) != std::string::npos;
            })) << rotulo;
        }
    }
}

// The stored differences: the templates filled with the field and the kind of income, a year or a month,
// errors and informative entries, the manual notes in key order.
TEST(Diferencas5002, MessagesFilledAndSelected) {
    TestDatabase db;
    Exec("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (1, 202501, 'Empresa Um')");
    const struct {
        const char *cpf;
        int ref, tipo, seq, campo, tipoMsg;
        const char *mensagem;
    } linhas[] = {
        {"111.444.777-35", 202601, 1, 1, 5, 2, "Diferença em /*CAMPO*//*TIPO*/"},
        {"111.444.777-35", 202602, 2, 1, 28, 1, "Conferir /*CAMPO*//*TIPO*/"},
        {"222.333.444-05", 202601, 9, 1, 7, 2, "Campo /*CAMPO*/ sem rótulo/*TIPO*/"},
        {"222.333.444-05", 202512, 1, 1, 1, 2, "Fora do ano"},
    };
    for (const auto &l : linhas)
        ConexaoAtual()->Execute(
            "insert into QRH_EMP_TDIFERENCA5002 (BDCODMATRIZ, BDCODEMP, BDCPFCOL, BDNOMECOL, BDREF, "
            "BDTIPCODREC, BDSEQUENCIAL, BDMENSAGEM, BDCODCAMPO, BDTIPOMSG) values (1, 1, ?, 'Nome', ?, "
            "?, ?, ?, ?, ?)",
            {Variant(l.cpf), Variant(l.ref), Variant(l.tipo), Variant(l.seq), Variant(l.mensagem), Variant(l.campo),
             Variant(l.tipoMsg)});
    TComponent dono(nullptr);
    TDiferenca5002 d(&dono);
    TSelecaoDiferenca5002 ano;
    ano.FAno = 2026;
    TInconsistencias_JOV lista;
    const std::map<std::string, TIndexFieldsKey> manuais{{"RT_9", {"a", "b", "c"}}, {"CPF_1", {"d", "e", "f"}}};
    d.pMontaInconsistencias5002(&lista, ano, &manuais, 0);
    ASSERT_EQ(lista.Count(), 5);
    EXPECT_EQ(lista.GetItem(0).Texto, "Diferença em IRRF Retido (Mensal)");
    EXPECT_EQ(lista.GetItem(0).Tipo, TTipoInconsistencia::tiErro);
    EXPECT_EQ(lista.GetItem(0).Categoria.at(0),
              "Empresa: 1 - Empresa Um (Duplo clique nas inconsistências para visualizar)");
    EXPECT_EQ(lista.GetItem(0).Categoria.at(2), "Competência: Janeiro/2026");
    EXPECT_EQ(std::any_cast<TObjTotalizador5002 *>(lista.GetItem(0).Objeto)->CPF, "111.444.777-35");
    // Code 28 repeats the label of 21; an informative entry.
    EXPECT_EQ(lista.GetItem(1).Texto, "Conferir CPF dependente (13º Salário)");
    EXPECT_EQ(lista.GetItem(1).Tipo, TTipoInconsistencia::tiInformativo);
    // A code without a label keeps its placeholder; an unknown kind of income removes its own.
    EXPECT_EQ(lista.GetItem(2).Texto, "Campo /*CAMPO*/ sem rótulo");
    // The manual notes, in key order.
    EXPECT_EQ(lista.GetItem(3).Texto.rfind("Foram identificados valores lançados manualmente", 0), 0u);
    EXPECT_EQ(lista.GetItem(4).Texto.rfind("Foi identificado lançamento de Reclamatória", 0), 0u);
    // A month selects that month only.
    TSelecaoDiferenca5002 mes;
    mes.FReferencia = 202512;
    TInconsistencias_JOV l2;
    d.pMontaInconsistencias5002(&l2, mes, nullptr, 0);
    ASSERT_EQ(l2.Count(), 1);
    EXPECT_EQ(l2.GetItem(0).Texto, "Fora do ano");
    // Neither employees nor contributors: no statement, only the notes.
    TSelecaoDiferenca5002 nenhum = ano;
    nenhum.FPorColaborador = nenhum.FColaboradoresNenhum = nenhum.FAutonomosNenhum = true;
    EXPECT_EQ(TDiferenca5002::MontaSql(nenhum, 0), "");
}

} // namespace
} // namespace folha::test
