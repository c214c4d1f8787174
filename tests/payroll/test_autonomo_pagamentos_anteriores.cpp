// The self-employed worker's earlier payments of the month as the stored records tell them
// (TCalculoAutonomoMGR), beside the month's control rows (TQRHF_EMP_MV_AUT_CALCMGR), and the stored
// items (TVerbasCalculoAutonomoMGR). The INSS of a month is the person's, summed by the month of the service
// date (IN RFB 2.110/2022 art. 64-66); the IR of a month is that of what the source paid in the payment month
// (Lei 7.713/1988 art. 7 II, RIR/2018 art. 685), less what it already withheld.
#include "payroll/other/selfemployed/uCalculoAutonomoDBMGR.h"
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "payroll/other/selfemployed/uVerbasCalculoAutonomoDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace folha::test {
namespace {

using namespace folha::currency_literals;

TDateTime Dia(int d, int m = 1) { return TDateTime::EncodeDate(2026, m, d); }

// Records of company 1, third party 7 (and one of third party 8), loaded as a selection would load them:
// service, service date, hour (seconds), payment date, whole INSS base, INSS, IR base, IR.
struct TLinha {
    int ter, serv;
    TDateTime data;
    int hora;
    TDateTime pagamento;
    Currency baseInss, inss, baseIr, ir;
};

std::unique_ptr<TCalculoAutonomoMGR> Registros(const std::vector<TLinha> &prLinhas) {
    auto m = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    std::vector<TColumnInfo> colunas;
    for (const char *c : {"BDCODEMP", "BDCODTER", "BDCODSERV", "BDHORASEG"})
        colunas.push_back({c, VarType::Integer});
    for (const char *c : {"BDDATASERV", "BDDATAPAGSERV"})
        colunas.push_back({c, VarType::Date});
    for (const char *c : {"BDBINSSCALC", "BDVALORINSS", "BDBASEIR", "BDVALORIR"})
        colunas.push_back({c, VarType::Money, 0, 4});
    std::vector<std::vector<Variant>> linhas;
    for (const TLinha &l : prLinhas)
        linhas.push_back({Variant(1), Variant(l.ter), Variant(l.serv), Variant(l.hora), Variant(l.data),
                          Variant(l.pagamento), Variant(l.baseInss), Variant(l.inss), Variant(l.baseIr),
                          Variant(l.ir)});
    m->CarregaLinhas(colunas, linhas);
    return m;
}

// Which stored services count as earlier ones, by the record manager's own rules:
//   INSS: an earlier service date; the same date and an earlier hour; the same date and hour and a lower
//   code, or every one for a service not yet stored (code 0);
//   IR base: an earlier payment date of the same month; the same payment date and a lower code (every one for
//   code 0);
//   IR withheld: the same, with the hour deciding between payments of one date before the code.
TEST(AutonomoPagamentosAnteriores, DataHoraECodigoDosServicosDoMes) {
    // Service 1: 05/01 08:00, paid 10/01, 1,000.00 → 110.00 of INSS, 1,000.00 of IR base, 15.00 of IR.
    // Service 2: 05/01 10:00, paid 10/01, 2,000.00 → 220.00, IR 40.00.
    // Service 4: 20/01 00:00, paid 31/01, 4,000.00 → 440.00, IR 80.00.
    // Service 3 of third party 8 must never count for 7.
    const auto m = Registros({
        {7, 4, Dia(20), 0, Dia(31), 4000.00_brl, 440.00_brl, 4000.00_brl, 80.00_brl},
        {7, 2, Dia(5), 36000, Dia(10), 2000.00_brl, 220.00_brl, 2000.00_brl, 40.00_brl},
        {7, 1, Dia(5), 28800, Dia(10), 1000.00_brl, 110.00_brl, 1000.00_brl, 15.00_brl},
        {8, 3, Dia(1), 0, Dia(2), 9999.00_brl, 999.00_brl, 9999.00_brl, 999.00_brl},
    });
    const struct {
        const char *caso;
        TDateTime data;
        int hora, serv;
        TDateTime pagamento;
        Currency baseInss, inss, baseIr, inssIr, ir;
    } casos[] = {
        // the month's first service: nothing before it
        {"primeiro", Dia(5), 28800, 1, Dia(10), 0.00_brl, 0.00_brl, 0.00_brl, 0.00_brl, 0.00_brl},
        // same date, a later hour: service 1 (1,000.00, 110.00); paid the same day with a higher code:
        // service 1 too
        {"mesma data", Dia(5), 36000, 2, Dia(10), 1000.00_brl, 110.00_brl, 1000.00_brl, 110.00_brl, 15.00_brl},
        // a service not stored yet (code 0) on 05/01 at 10:00, paid 10/01: both of 05/01 for the INSS (1 at
        // 08:00, 2 at the same hour); every payment of 10/01 for the IR base; for the IR withheld, the one
        // paid earlier in the day (08:00) and the one of the same hour: 15.00 + 40.00
        {"ainda sem código", Dia(5), 36000, 0, Dia(10), 3000.00_brl, 330.00_brl, 3000.00_brl, 330.00_brl, 55.00_brl},
        // 25/01 paid 31/01 with code 5: all three services, 1,000 + 2,000 + 4,000 = 7,000.00; INSS 770.00;
        // IR 15.00 + 40.00 + 80.00 = 135.00
        {"depois de todos", Dia(25), 0, 5, Dia(31), 7000.00_brl, 770.00_brl, 7000.00_brl, 770.00_brl, 135.00_brl},
        // paid on 01/02: the January payments are of another month (its INSS month is still January); another
        // code, as the sums are kept per third party and service
        {"pago no mês seguinte", Dia(25), 0, 6, Dia(1, 2), 7000.00_brl, 770.00_brl, 0.00_brl, 0.00_brl, 0.00_brl},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(m->GetBaseINSSAnterior(1, 7, c.data, c.hora, c.serv), c.baseInss);
        EXPECT_EQ(m->GetValorINSSAnterior(1, 7, c.data, c.hora, c.serv), c.inss);
        EXPECT_EQ(m->GetBaseIRAnterior(1, 7, c.pagamento, c.data, c.hora, c.serv, true, Currency(), Currency(), false),
                  c.baseIr);
        EXPECT_EQ(m->GetBaseIRAnterior(1, 7, c.pagamento, c.data, c.hora, c.serv, true, Currency(), Currency(), true),
                  c.inssIr);
        EXPECT_EQ(m->GetValorIRAnterior(1, 7, c.pagamento, c.data, c.hora, c.serv), c.ir);
    }
    // Another third party asked next, and the first one again: the sums are his own, not the last answer.
    EXPECT_EQ(m->GetBaseINSSAnterior(1, 8, Dia(31), 0, 9), 9999.00_brl);
    EXPECT_EQ(m->GetBaseINSSAnterior(1, 7, Dia(5), 36000, 2), 1000.00_brl);
    EXPECT_EQ(m->GetValorIRAnterior(1, 7, Dia(31), Dia(20), 0, 5), 135.00_brl);
}

// The simplified discount's difference over the deductions (Lei 9.250/1995 art. 4 §2; 607.20 in 2026): with
// 272.31 of INSS already deducted and 100.00 now, the discount exceeds them and the difference is
// 607.20 − 100.00 = 507.20; with 600.00 before it does not (607.20 < 700.00); not used, nothing.
TEST(AutonomoPagamentosAnteriores, DiferencaDoDescontoSimplificado) {
    const auto m = Registros({});
    m->GetBaseIRAnterior(1, 7, Dia(10), Dia(5), 0, 1, true, 607.20_brl, Currency(), false);
    EXPECT_EQ(m->fSomaDiferencaDescontoSimplificao(272.31_brl, 100.00_brl, true), 507.20_brl);
    EXPECT_EQ(m->fSomaDiferencaDescontoSimplificao(600.00_brl, 100.00_brl, true), 0.00_brl);
    EXPECT_EQ(m->fSomaDiferencaDescontoSimplificao(0.00_brl, 0.00_brl, false), 0.00_brl);
}

class AutonomoRegistrosGravadosTest : public DemoDatabaseTest {};

// Marcos (1180) with another link of 6,000.00 of INSS base in January 2026: service 1 of 4,000.00 on 15/01
// paid 20/01 (INSS on the 2,475.55 left of the 8,475.55 ceiling: 272.31; IR 0; ISS 2 % = 80.00), service 2
// of 3,500.00 on 28/01 paid 30/01 (no INSS left; IR 986.79). The stored records, read back by the
// record manager, give the second service the same month the control rows give it.
TEST_F(AutonomoRegistrosGravadosTest, OsRegistrosDoMesDaoOsMesmosAnterioresQueAsLinhasDeControle) {
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    ASSERT_EQ(run.Calculados.size(), 2u);
    const TServicoCalculado &s2 = run.Calculados[1];

    auto inss = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    inss->Select_Calc_MVINSS(1, 1180, 202601, 202601, 0);
    auto ir = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    ir->Select_Calc_MVIRRF(1, 1180, 202601, 202601, 0);
    // Before service 2: service 1's whole base 4,000.00 and its 272.31.
    EXPECT_EQ(inss->GetBaseINSSAnterior(1, 1180, s2.DataServ, s2.Hora, 2), 4000.00_brl);
    EXPECT_EQ(inss->GetValorINSSAnterior(1, 1180, s2.DataServ, s2.Hora, 2), 272.31_brl);
    EXPECT_EQ(ir->GetBaseIRAnterior(1, 1180, s2.DataPag, s2.DataServ, s2.Hora, 2, true, Currency(), Currency(), false),
              4000.00_brl);
    EXPECT_EQ(ir->GetBaseIRAnterior(1, 1180, s2.DataPag, s2.DataServ, s2.Hora, 2, true, Currency(), Currency(), true),
              272.31_brl);
    EXPECT_EQ(ir->GetValorIRAnterior(1, 1180, s2.DataPag, s2.DataServ, s2.Hora, 2), 0.00_brl);
    // A third service paid on 31/01: 4,000.00 + 3,500.00 = 7,500.00 of IR base, 986.79 withheld.
    EXPECT_EQ(ir->GetBaseIRAnterior(1, 1180, Dia(31), Dia(30), 0, 3, true, Currency(), Currency(), false), 7500.00_brl);
    EXPECT_EQ(ir->GetValorIRAnterior(1, 1180, Dia(31), Dia(30), 0, 3), 986.79_brl);

    TQRHF_EMP_MV_AUT_CALCMGR controle;
    const TPosicaoServico p2inss{1, 1180, 2, s2.DataServ, s2.Hora}, p2ir{1, 1180, 2, s2.DataPag, s2.Hora};
    controle.CarregaApuracaoINSS(s2.Cpf, 202601, 1180);
    ASSERT_TRUE(controle.fExisteCalculoINSS(p2inss));
    EXPECT_EQ(controle.getBaseMultiplosVinculosINSS(p2inss, true), 4000.00_brl);
    EXPECT_EQ(controle.getValorMultiplosVinculosINSS(p2inss, true), 272.31_brl);
    EXPECT_EQ(controle.getBaseMultiplosVinculosINSS(p2inss, false), 0.00_brl); // the links are the register's
    controle.CarregaApuracaoIRRF(s2.Cpf, 202601, 1180);
    ASSERT_TRUE(controle.fExisteCalculoIRRF(p2ir));
    EXPECT_EQ(controle.getBaseIRRFAnterior_SemDesconto(p2ir), 4000.00_brl);
    EXPECT_EQ(controle.getBaseIRRFAnterior(p2ir), 4000.00_brl - 272.31_brl);
    EXPECT_EQ(controle.getValorIRRFAnterior(p2ir), 0.00_brl);

    // The deductions of the IR month by service: service 1's own 272.31, and those before service 2.
    EXPECT_EQ(TCalculoAutonomoMGR::fGetSomaDeducoesContratoAtual(1, 1180, 1, Dia(20)), 272.31_brl);
    EXPECT_EQ(TCalculoAutonomoMGR::fGetSomaDeducoesContratosAnteriores(1, 1180, 2, Dia(30)), 272.31_brl);
    EXPECT_EQ(TCalculoAutonomoMGR::fGetSomaDeducoesContratosAnteriores(1, 1180, 1, Dia(20)), 0.00_brl);

    // The stored service is found, among the rows loaded or read.
    auto leitor = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    leitor->Select_Calc("BDCODEMP = 1", "BDCODCOL = 1180", "BDREFINSSSERV = 202601");
    EXPECT_EQ(leitor->RecordCount(), 2);
    ASSERT_TRUE(leitor->SearchCalculo(1, 1180, 2));
    EXPECT_EQ(leitor->GetVALORIR(), 986.79_brl);
    EXPECT_FALSE(leitor->SearchCalculo(1, 1180, 99));
    EXPECT_TRUE(leitor->TemCalculo(1, 1180, 1));
}

// A third party who also served another company in the month shares the ceiling with it: the record
// manager then sums over both companies, those of the other company when strictly earlier by date and hour.
// Company 2 paid him 1,000.00 on 10/01 (INSS 1,000.00 × 11 % = 110.00) and 500.00 on 15/01 (55.00), the date
// of his service 1 with company 1.
TEST_F(AutonomoRegistrosGravadosTest, OutraEmpresaDoMesContaQuandoAnteriorPorDataEHora) {
    ASSERT_TRUE(CalculaServicosDoMes(1, 202601, {1180}, false).Falhas.empty());
    Exec("insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDREFINSSSERV, "
         "BDREFIRSERV, BDBINSSCALC, BDBASEINSS, BDVALORINSS, BDBASEIR, BDVALORIR) values (2, 1180, 1, '2026-01-10', "
         "'2026-01-10', 202601, 202601, 1000, 1000, 110, 1000, 0)");
    Exec("insert into QRHF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV, BDDATAPAGSERV, BDREFINSSSERV, "
         "BDREFIRSERV, BDBINSSCALC, BDBASEINSS, BDVALORINSS, BDBASEIR, BDVALORIR) values (2, 1180, 2, '2026-01-15', "
         "'2026-01-15', 202601, 202601, 500, 500, 55, 500, 0)");
    auto inss = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    inss->Select_Calc_MVINSS(1, 1180, 202601, 202601, 0);
    // Service 1 (15/01): company 2's 10/01 only (the 15/01 one is not earlier by date and hour).
    EXPECT_EQ(inss->GetBaseINSSAnterior(1, 1180, Dia(15), 0, 1), 1000.00_brl);
    EXPECT_EQ(inss->GetValorINSSAnterior(1, 1180, Dia(15), 0, 1), 110.00_brl);
    // Service 2 (28/01): service 1's 4,000.00 and company 2's 1,000.00 + 500.00 = 5,500.00; INSS 272.31 +
    // 110.00 + 55.00 = 437.31.
    EXPECT_EQ(inss->GetBaseINSSAnterior(1, 1180, Dia(28), 0, 2), 5500.00_brl);
    EXPECT_EQ(inss->GetValorINSSAnterior(1, 1180, Dia(28), 0, 2), 437.31_brl);
    // The IR is the paying source's: company 2's payments are not company 1's.
    auto ir = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    ir->Select_Calc_MVIRRF(1, 1180, 202601, 202601, 0);
    EXPECT_EQ(ir->GetBaseIRAnterior(1, 1180, Dia(30), Dia(28), 0, 2, true, Currency(), Currency(), false), 4000.00_brl);
}

// The stored items of a service read back with the register's descriptions, and the frozen flag of a
// launched value: service 1 with a launch of 50.00 on item 15 (a deduction): 4,000.00 of service, INSS
// 272.31, ISS 4,000.00 × 2 % = 80.00, 50.00 launched; net 4,000.00 − 272.31 − 80.00 − 50.00 = 3,597.69.
TEST_F(AutonomoRegistrosGravadosTest, OsItensGravadosEAVerbaCongeladaDoLancamento) {
    ConexaoAtual()->StartTransaction();
    GravaVerbaServico(1, 1180, 1, 15, Currency(), 50.00_brl);
    ConexaoAtual()->Commit();
    TCalculoServicoAutonomo calc;
    EXPECT_EQ(calc.CalculaEGrava(1, 1180, 1).Liquido, 3597.69_brl);
    auto verbas = TVerbasCalculoAutonomoMGR::CreateMgr(nullptr, false);
    verbas->Select_Verbas_CalcInd(1, 1180, 1);
    std::vector<std::string> lidas;
    for (verbas->First(); !verbas->Eof(); verbas->Next())
        lidas.push_back(std::to_string(verbas->GetCODVER()) + ":" + verbas->GetVALOR().ToString(2) +
                        (verbas->GetIGNFORVAL_Bool() ? ":congelada" : ""));
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, (std::vector<std::string>{"1180:4000.00", "1184:80.00", "15:50.00:congelada", "17:272.31"}));
    EXPECT_TRUE(TCalculoAutonomoMGR::TemVerbaCongelada(1, 1180, 1));
    // The items of the launched service come back as the consultation shows them.
    const std::vector<TServicoCalculado> lidos = LeServicosGravados(1, 202601, {1180});
    ASSERT_FALSE(lidos.empty());
    EXPECT_EQ(lidos[0].Iss, 80.00_brl);
    EXPECT_EQ(lidos[0].Itens.size(), 4u);
}

// The deletion of stored records: a call without company is refused, nothing deleted; the services of a
// date range go with their items; one service by its code.
TEST_F(AutonomoRegistrosGravadosTest, ExclusaoDosRegistros) {
    ASSERT_TRUE(CalculaServicosDoMes(1, 202601, {1180}, false).Falhas.empty());
    auto m = TCalculoAutonomoMGR::CreateMgr(nullptr, false);
    ConexaoAtual()->StartTransaction();
    EXPECT_THROW(m->ProcessoExclusao(0, 0, 0, TDateTime(), TDateTime()), EDadosInvalidos);
    // Service 1 is of 15/01, service 2 of 28/01.
    EXPECT_EQ(m->ProcessoExclusao(1, 1180, 0, Dia(1), Dia(20)), 1);
    ConexaoAtual()->Commit();
    EXPECT_TRUE(LinhasDe("select 1 from QRHF_BASE_ITEMS_CALCTERC where BDCODTER = 1180 and BDCODSERV = 1").empty());
    EXPECT_FALSE(m->TemCalculo(1, 1180, 1));
    EXPECT_TRUE(m->TemCalculo(1, 1180, 2));
    ConexaoAtual()->StartTransaction();
    m->ExcluiCalc(1, 1180, 2);
    ConexaoAtual()->Commit();
    EXPECT_FALSE(m->TemCalculo(1, 1180, 2));
}

} // namespace
} // namespace folha::test
