// The demo's sample events of January 2026 (db/demo/esocial), written by the generator from the payroll
// side of the demo database as `folha demo` leaves it, with one deliberate difference in the head office
// (eSocial assessed 10.00 less RAT) and one CPF (a withholding of 25.00 the payroll does not hold).
// Run with FOLHA_GERA_EVENTOS_DEMO=<demo database> to write them again; skipped otherwise.
#include "GeradorEventos.h"

#include "esocial/uRelatorioTotalizador.h"
#include "foundation/uFichaIRRFMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace folha::test {
namespace {

// Creates the folder when it is absent and opens the file truncating, so a rerun replaces an event
// of the same name. Binary mode keeps the bytes of the XML as generated, without newline
// translation.
void Grava(const std::string &prNome, const std::string &prXml) {
    const std::string pasta = std::string(FOLHA_SOURCE_DIR) + "/db/demo/esocial/";
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta + prNome, std::ios::binary) << prXml;
}

// The payroll totals are calculated first and become the S-5011; its employer number is then
// reused by the S-5002 of each CPF and by the S-5012, whose amounts are summed while the payments
// are read.
TEST(EventosDemo, WritesTheSampleEventsFromTheDemoPayroll) {
    const char *banco = std::getenv("FOLHA_GERA_EVENTOS_DEMO");
    // An unset and an empty variable both skip, before a database is opened or a file written.
    if (!banco || !*banco)
        GTEST_SKIP() << "FOLHA_GERA_EVENTOS_DEMO não informado";
    auto con = TConexao::Abrir(banco);
    // The queries further down go through ConexaoAtual(), so the demo database must be the current
    // connection first; the previous one is kept to be put back at the end.
    TConexao *anterior = SetConexaoAtual(con.get());
    TComponent dono(nullptr);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.SetModeloTotalizador(1);
    r.pIniciarProcesso();
    r.pProcesso();
    // The next lines dereference begin(), which is undefined on an empty map, so the test has to
    // stop here when the run gave no establishment.
    ASSERT_FALSE(r.EstabelecimentosTolvo().empty());
    EventoS5011 e;
    // The first eight digits are the CNPJ root shared by a company's establishments, so whichever
    // comes first will do: 12345678000195 gives 12345678.
    e.nrInscEmpregador = r.EstabelecimentosTolvo().begin()->second->FNrInscricao.substr(0, 8);
    e.classTrib = 99;
    const Currency planted = *Currency::Parse("10.00");
    // Company totals, accumulated in the same loop that writes the establishments' lines, so that
    // both levels of the event come from the same amounts.
    Currency segurados, contribuintes, patronal, rat, ratApo, outras;
    std::map<int, Currency> entidades;
    for (const auto &[k, p] : r.EstabelecimentosTolvo()) {
        EstabS5011 s;
        s.nrInsc = p->FNrInscricao;
        s.aliqRat = p->FCNAE.ToString(2);
        s.fap = p->FFAP.ToString(4);
        s.aliqRatAjust = p->FPatronal.FRAT.FPercentual.ToString(4);
        s.fpas = p->FFPAS;
        // The category 101 line is written even with a zero base and alone carries family
        // allowance and maternity, so they count once; the 701 line exists only when there is a
        // contributors' base.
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
        // Only the head office loses the planted amount: a RAT of 285.00 would be written as
        // 275.00. The company's RAT adds up this same variable, so the difference shows at both
        // levels.
        const Currency ratEstab = p->FPatronal.FRAT.FValorComPercentual - (matriz ? planted : Currency());
        for (const auto &[cr, v] : std::initializer_list<std::pair<int, Currency>>{
                 {113801, p->FPatronal.FColaboradores.FValorComPercentual},
                 {113804, p->FPatronal.FEmpregadores.FValorComPercentual},
                 {164601, ratEstab},
                 {114101, p->FPatronal.FRATAposentadoria.FValorComPercentual},
                 {121802, p->FOutrasEntidades}})
            if (!v.IsZero())
                s.infoCREstab.push_back({cr, v});
        // The third parties entity by entity, under each entity's own revenue code.
        const TItemPatronalTerceiros &t = p->FPatronal.FTerceiros;
        // Nonzero amounts go to the establishment and, by code, to the company: 250.00 and 100.00
        // under 117001 in two establishments give one company line of 350.00.
        for (const auto &[cr, v] : std::initializer_list<std::pair<int, Currency>>{{117001, t.FSalEdu},
                                                                                   {117601, t.FIncra},
                                                                                   {118101, t.FSenai},
                                                                                   {118401, t.FSesi},
                                                                                   {119101, t.FSenac},
                                                                                   {119601, t.FSesc},
                                                                                   {120001, t.FSebrae},
                                                                                   {120501, t.FDpc},
                                                                                   {120901, t.FFundoAeroviario},
                                                                                   {121303, t.FSenar},
                                                                                   {121801, t.FSest},
                                                                                   {122101, t.FSenat},
                                                                                   {122501, t.FSescoop}})
            if (!v.IsZero()) {
                s.infoCREstab.push_back({cr, v});
                entidades[cr] += v;
            }
        e.estabs.push_back(s);
        segurados += p->FColaboradoresSegurados;
        contribuintes += p->FEmpregadoresSegurados + p->FAutonomos;
        // The establishment splits the employer's share between 113801 and 113804, while the
        // company total joins the two and is written under 113801 alone.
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
    // No zero test is needed before adding these lines, since a code enters the map only with a
    // nonzero amount.
    for (const auto &[cr, v] : entidades)
        e.infoCRContrib.push_back({cr, v});
    Grava("S-5011_202601.xml", XmlS5011(e));
    // The IRRF of the payments of January, per CPF, as the payroll's consultation gives it (one demonstrative
    // per payment), with the planted withholding of 25.00 on employee 1's vacation; the S-5012 is their sum.
    const auto cpf1 = ConexaoAtual()->Query("select first 1 BDCPFCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and "
                                            "BDCODCOL = 1");
    ASSERT_FALSE(cpf1.rows.empty());
    // Kept as stored, punctuation included, because it is compared with the query's own field and
    // not with the stripped digits.
    const std::string plantado = cpf1.rows[0][0].AsString();
    std::unique_ptr<TFichaIRRFMGR> ir(TFichaIRRFMGR::CreateMgr(nullptr, false));
    ir->Select_Consulta5012(1, 0, 202601, true);
    // Keyed by the digits of the CPF, so several payments to one person become demonstratives of a
    // single event, and one file.
    std::map<std::string, EventoS5002> porCPF;
    Currency irEmpregados, irAutonomos;
    bool plantou = false;
    for (ir->First(); !ir->Eof(); ir->Next()) {
        const std::string cpf = ir->FieldByName("BDCPFCOL").AsString();
        std::string digitos;
        // Drops the punctuation for the event and the file name: 111.444.777-35 becomes
        // 11144477735.
        for (char c : cpf)
            if (c >= '0' && c <= '9')
                digitos += c;
        EventoS5002 &s2 = porCPF[digitos];
        s2.nrInscEmpregador = e.nrInscEmpregador;
        s2.cpfBenef = digitos;
        const int grupo = ir->FieldByName("BDCODGRUPOCLA").AsInteger();
        DmDev d;
        // Numbered before the demonstrative is added, so a CPF's first payment is PGTO1 and its
        // second PGTO2.
        d.ideDmDev = "PGTO" + std::to_string(s2.dmDev.size() + 1);
        // A payment without a date gets a fixed day of the month, so that dtPgto is always filled.
        d.dtPgto = ir->FieldByName("BDDATAPGTO").IsNull()
                       ? "2026-01-20"
                       : FormatDateTime("yyyy-mm-dd", ir->FieldByName("BDDATAPGTO").Value().AsDateTime());
        // Group 11 becomes category 701 and group 2 becomes 721; every other group is written as
        // 101.
        d.codCateg = grupo == 11 ? 701 : grupo == 2 ? 721 : 101;
        Currency retido = ir->FieldByName("BDVALIRFIR").AsCurrency();
        if (cpf == plantado && ir->FieldByName("BDTIPO").AsInteger() == 6) {
            retido += *Currency::Parse("25.00");
            plantou = true;
        }
        // The withheld amount already includes the planted 25.00 while the base stays as the
        // payroll has it: 300.00 becomes 325.00 here and in the S-5012 sum. Only group 11 goes to
        // the contributors' sum; group 2, though written as 721, is added to the employees'.
        d.infoIR = {{11, ir->FieldByName("BDBASEIRFIR").AsCurrency()}, {31, retido}};
        (grupo == 11 ? irAutonomos : irEmpregados) += retido;
        s2.dmDev.push_back(d);
    }
    // If the demo payroll no longer has that payment, the test fails here instead of writing IRRF
    // events without their deliberate difference. The S-5011 is already on disk by then.
    ASSERT_TRUE(plantou);
    for (const auto &[digitos, s2] : porCPF)
        Grava("S-5002_202601_" + digitos + ".xml", XmlS5002(s2));
    EventoS5012 s12;
    s12.nrInscEmpregador = e.nrInscEmpregador;
    // Both revenue codes are written even when their sum is zero, unlike the lines of the S-5011.
    s12.infoCRMen = {{"056107", irEmpregados}, {"058806", irAutonomos}};
    Grava("S-5012_202601.xml", XmlS5012(s12));
    // Must come before the end of the scope, where con closes over the demo database and the
    // current connection would otherwise point to a destroyed object.
    SetConexaoAtual(anterior);
}

} // namespace
} // namespace folha::test
