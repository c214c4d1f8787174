// The demo's sample events of January 2026 (db/demo/esocial), written by the generator from the payroll
// side of the demo database as `folha demo` leaves it, with one deliberate difference in the head office
// (eSocial assessed 10.00 less RAT) and one CPF (a withholding of 25.00 the payroll does not hold).
// Run with FOLHA_GERA_EVENTOS_DEMO=<demo database> to write them again; skipped otherwise.
#include "GeradorEventos.h"

#include "esocial/uRelatorioTotalizador.h"
#include "platform/jovconn/uConexao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace folha::test {
namespace {

void Grava(const std::string &prNome, const std::string &prXml) {
    const std::string pasta = std::string(FOLHA_SOURCE_DIR) + "/db/demo/esocial/";
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta + prNome, std::ios::binary) << prXml;
}

TEST(EventosDemo, WritesTheSampleEventsFromTheDemoPayroll) {
    const char *banco = std::getenv("FOLHA_GERA_EVENTOS_DEMO");
    if (!banco || !*banco)
        GTEST_SKIP() << "FOLHA_GERA_EVENTOS_DEMO não informado";
    auto con = TConexao::Abrir(banco);
    TConexao *anterior = SetConexaoAtual(con.get());
    TComponent dono(nullptr);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.SetModeloTotalizador(1);
    r.pIniciarProcesso();
    r.pProcesso();
    ASSERT_FALSE(r.EstabelecimentosTolvo().empty());
    EventoS5011 e;
    e.nrInscEmpregador = r.EstabelecimentosTolvo().begin()->second->FNrInscricao.substr(0, 8);
    e.classTrib = 99;
    const Currency planted = *Currency::Parse("10.00");
    Currency segurados, contribuintes, patronal, rat, ratApo, outras;
    for (const auto &[k, p] : r.EstabelecimentosTolvo()) {
        EstabS5011 s;
        s.nrInsc = p->FNrInscricao;
        s.aliqRat = p->FCNAE.ToString(2);
        s.fap = p->FFAP.ToString(4);
        s.aliqRatAjust = p->FPatronal.FRAT.FPercentual.ToString(4);
        s.fpas = p->FFPAS;
        BaseRemun b;
        b.codCateg = 101;
        b.vrBcCp00 = p->FPatronal.FColaboradores.FBase;
        b.vrSalFam = p->FSalarioFamilia;
        b.vrSalMat = p->FMaternidade;
        s.bases.push_back(b);
        if (!p->FPatronal.FEmpregadores.FBase.IsZero()) {
            BaseRemun c;
            c.codCateg = 701;
            c.vrBcCp00 = p->FPatronal.FEmpregadores.FBase;
            s.bases.push_back(c);
        }
        const bool matriz = p->IsMatriz();
        const Currency ratEstab = p->FPatronal.FRAT.FValorComPercentual - (matriz ? planted : Currency());
        for (const auto &[cr, v] : std::initializer_list<std::pair<int, Currency>>{
                 {113801, p->FPatronal.FColaboradores.FValorComPercentual},
                 {113804, p->FPatronal.FEmpregadores.FValorComPercentual},
                 {164601, ratEstab},
                 {114101, p->FPatronal.FRATAposentadoria.FValorComPercentual},
                 {121802, p->FOutrasEntidades}})
            if (!v.IsZero())
                s.infoCREstab.push_back({cr, v});
        // The GPS of the payroll gives the FPAS third parties as one amount of other entities, not entity by
        // entity: the sample events carry it under the same heading (121802).
        e.estabs.push_back(s);
        segurados += p->FColaboradoresSegurados;
        contribuintes += p->FEmpregadoresSegurados + p->FAutonomos;
        patronal += p->FPatronal.FColaboradores.FValorComPercentual + p->FPatronal.FEmpregadores.FValorComPercentual;
        rat += ratEstab;
        ratApo += p->FPatronal.FRATAposentadoria.FValorComPercentual;
        outras += p->FOutrasEntidades;
    }
    for (const auto &[cr, v] : std::initializer_list<std::pair<int, Currency>>{{108201, segurados},
                                                                               {109901, contribuintes},
                                                                               {113801, patronal},
                                                                               {164601, rat},
                                                                               {114101, ratApo},
                                                                               {121802, outras}})
        if (!v.IsZero())
            e.infoCRContrib.push_back({cr, v});
    Grava("S-5011_202601.xml", XmlS5011(e));
    // The IRRF of the payments of January: the payroll's per CPF, and the planted one.
    const auto cpf = ConexaoAtual()->Query("select first 1 BDCPFCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and "
                                           "BDCODCOL = 1");
    ASSERT_FALSE(cpf.rows.empty());
    std::string digitos;
    for (char c : cpf.rows[0][0].AsString())
        if (c >= '0' && c <= '9')
            digitos += c;
    EventoS5002 s2;
    s2.nrInscEmpregador = e.nrInscEmpregador;
    s2.cpfBenef = digitos;
    DmDev d;
    d.dtPgto = "2026-01-06";
    d.infoIR = {{11, *Currency::Parse("3000.00")}, {31, *Currency::Parse("25.00")}};
    s2.dmDev = {d};
    Grava("S-5002_202601_" + digitos + ".xml", XmlS5002(s2));
    EventoS5012 s12;
    s12.nrInscEmpregador = e.nrInscEmpregador;
    s12.infoCRMen = {{"056107", *Currency::Parse("25.00")}};
    Grava("S-5012_202601.xml", XmlS5012(s12));
    SetConexaoAtual(anterior);
}

} // namespace
} // namespace folha::test
