// Self-employed services (RPA) of January 2026 on the demo company, calculated and stored on a real
// database, their records, control rows and tax-book rows read back. The figures follow the law:
//  * INSS: 11 % of the pay (Lei 8.212/1991 art. 21 §2 I, art. 30 §4; Lei 10.666/2003 art. 4) up to the
//    ceiling of 8,475.55 (Portaria Interministerial MPS/MF 13/2026), summed with the person's other links
//    and earlier services of the month (IN RFB 2.110/2022 art. 64-66); a road carrier's base is 20 % of the
//    freight, his IR base 10 % (Lei 7.713/1988 art. 9);
//  * SEST 1.5 % and SENAT 1.0 % of a road carrier's base (Lei 8.706/1993 art. 7; IN RFB 2.110/2022 art. 55);
//  * IRRF: the monthly table from 05/2025 (Lei 15.191/2025) on what the company paid in the payment month,
//    less the INSS and the dependants' 189.59 each, or less the simplified discount of 607.20 (25 % of the
//    zero band's 2,428.80) when larger (Lei 9.250/1995 art. 4 §2, Lei 14.663/2023; IN RFB 2.141/2023), less
//    the IR already withheld, with the 2026 reduction (Lei 9.250/1995 art. 3-A):
//      27.5 % bracket: base × 27.5 % − 908.73; income up to 5,000.00 pays no tax; none above 7,350.00.
#include "payroll/other/selfemployed/uCalculoServicoAutonomo.h"
#include "payroll/other/selfemployed/uCalculo_Autonomo.h"
#include "payroll/other/selfemployed/uServicosAutonomos.h"
#include "payroll/other/selfemployed/uTipoFolhaAutonomo.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace folha::test {
namespace {

using namespace folha::currency_literals;

Currency Coluna(const std::string &prColuna, int prTer, int prServ,
                const std::string &prTabela = "QRHF_BASE_CALC_TERC") {
    const std::string chave = prTabela == "QRHF_EMP_MV_AUT_CALC" ? "BDCODCONTRATO" : "BDCODSERV";
    const TQueryResult r = ConexaoAtual()->Query("select " + prColuna + " from " + prTabela +
                                                     " where BDCODEMP = 1 and BDCODTER = ? and " + chave + " = ?",
                                                 {Variant(prTer), Variant(prServ)});
    if (r.rows.empty())
        throw std::runtime_error("sem linha de " + prTabela);
    return r.rows[0][0].AsCurrency();
}

struct Esperado {
    int ter, serv;
    Currency baseInssServico, baseInss, inss, baseIr, irrf, sest, senat, iss, liquido;
};

void ConfereGravado(const Esperado &e) {
    SCOPED_TRACE("autônomo " + std::to_string(e.ter) + ", serviço " + std::to_string(e.serv));
    EXPECT_EQ(Coluna("BDBINSSCALC", e.ter, e.serv), e.baseInssServico);
    EXPECT_EQ(Coluna("BDBASEINSS", e.ter, e.serv), e.baseInss);
    EXPECT_EQ(Coluna("BDVALORINSS", e.ter, e.serv), e.inss);
    EXPECT_EQ(Coluna("BDBASEIR", e.ter, e.serv), e.baseIr);
    EXPECT_EQ(Coluna("BDVALORIR", e.ter, e.serv), e.irrf);
    EXPECT_EQ(Coluna("BDVALOUTENTIDADES", e.ter, e.serv), e.sest + e.senat);
    EXPECT_EQ(Coluna("BDLIQUIDO", e.ter, e.serv), e.liquido);
    // The month's control row of the person.
    EXPECT_EQ(Coluna("BDBASEINSS", e.ter, e.serv, "QRHF_EMP_MV_AUT_CALC"), e.baseInssServico);
    EXPECT_EQ(Coluna("BDVALORINSS", e.ter, e.serv, "QRHF_EMP_MV_AUT_CALC"), e.inss);
    EXPECT_EQ(Coluna("BDVALORIR", e.ter, e.serv, "QRHF_EMP_MV_AUT_CALC"), e.irrf);
    EXPECT_EQ(Coluna("BDVALSEST", e.ter, e.serv, "QRHF_EMP_MV_AUT_CALC"), e.sest);
    EXPECT_EQ(Coluna("BDVALSENAT", e.ter, e.serv, "QRHF_EMP_MV_AUT_CALC"), e.senat);
    // The withholdings in the tax books.
    const TQueryResult ret = ConexaoAtual()->Query(
        "select r.BDVLRINSS, r.BDVLRIR, r.BDISSRET from TOL_QEF_EMP_TSERAUTOFOLHA t join QEF_EMP_TMOVSERRET r on "
        "r.BDCODEMP = t.BDCODEMP and r.BDCHAVE = t.BDCHAVEEF where t.BDCODEMP = 1 and t.BDCODTERRH = ? and "
        "t.BDCHAVERH = ?",
        {Variant(e.ter), Variant(e.serv)});
    ASSERT_EQ(ret.rows.size(), 1u);
    EXPECT_EQ(ret.rows[0][0].AsCurrency(), e.inss);
    EXPECT_EQ(ret.rows[0][1].AsCurrency(), e.irrf);
    EXPECT_EQ(ret.rows[0][2].AsCurrency(), e.iss);
}

// Marcos Antônio Ribeiro declares another link with an INSS base of 6,000.00 in January 2026.
// Service 1, 4,000.00 on 15/01 paid 20/01, ISS 2 %:
//   ceiling left 8,475.55 − 6,000.00 = 2,475.55; INSS 2,475.55 × 11 % = 272.3105 → 272.31;
//   IR on 4,000.00 − 272.31: income up to 5,000.00 → 0 (2026 reduction);
//   ISS 4,000.00 × 2 % = 80.00; net 4,000.00 − 272.31 − 80.00 = 3,647.69.
// Service 2, 3,500.00 on 28/01 paid 30/01:
//   ceiling left 8,475.55 − 6,000.00 − 4,000.00 < 0 → INSS 0;
//   IR of the month on 4,000.00 + 3,500.00 = 7,500.00: the simplified 607.20 beats the INSS 272.31 (no
//   dependants): 7,500.00 − 607.20 = 6,892.80 × 27.5 % − 908.73 = 986.79, no reduction above 7,350.00,
//   less the 0.00 already withheld = 986.79; net 3,500.00 − 986.79 = 2,513.21.
const Esperado kMarcos1{1180,     1,        4000.00_brl, 2475.55_brl, 272.31_brl, 4000.00_brl,
                        0.00_brl, 0.00_brl, 0.00_brl,    80.00_brl,   3647.69_brl};
const Esperado kMarcos2{1180,       2,        3500.00_brl, 0.00_brl, 0.00_brl,   3500.00_brl,
                        986.79_brl, 0.00_brl, 0.00_brl,    0.00_brl, 2513.21_brl};

class CalculoAutonomoTest : public DemoDatabaseTest {};

TEST_F(CalculoAutonomoTest, OTetoDoMesESomadoAosOutrosVinculosEAosServicosAnterioresEmQualquerOrdem) {
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    ASSERT_EQ(run.Calculados.size(), 2u);
    ConfereGravado(kMarcos1);
    ConfereGravado(kMarcos2);
    EXPECT_EQ(run.Calculados[1].InssOutros, 641.51_brl + 272.31_brl); // the link's and the first service's

    // Stored the other way round, the later service first: storing the earlier one calculates the later
    // one again, and the month is the same.
    ConexaoAtual()->StartTransaction();
    TCalculoServicoAutonomo::Exclui(1, 1180, 1);
    TCalculoServicoAutonomo::Exclui(1, 1180, 2);
    ConexaoAtual()->Commit();
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 2);
    calc.CalculaEGrava(1, 1180, 1);
    ConfereGravado(kMarcos1);
    ConfereGravado(kMarcos2);

    // Run again, nothing is recalculated; with recalculation the figures stay.
    EXPECT_EQ(CalculaServicosDoMes(1, 202601, {1180}, false).JaGravados, 2);
    CalculaServicosDoMes(1, 202601, {1180}, true);
    ConfereGravado(kMarcos1);
    ConfereGravado(kMarcos2);
}

// The month's IR of Marcos's second service (7,500.00 of the month, INSS 272.31) takes the better of the
// legal deductions and the simplified discount of 607.20, unless his register sets him apart:
//   no dependants: 607.20 > 272.31: (7,500.00 − 607.20) × 27.5 % − 908.73 = 6,892.80 × 27.5 % − 908.73 = 986.79;
//   two dependants: 272.31 + 2 × 189.59 = 651.49 > 607.20: (7,500.00 − 651.49) × 27.5 % − 908.73 =
//     1,883.34025 − 908.73 = 974.61025 → 974.61;
//   set apart ("FALSE"), no dependants: (7,500.00 − 272.31) × 27.5 % − 908.73 = 1,078.88475 → 1,078.88.
TEST_F(CalculoAutonomoTest, OIrrfDoMesTomaODescontoSimplificadoQuandoMaiorQueAsDeducoesLegais) {
    const struct {
        const char *opcao;
        int dependentes;
        Currency irrf;
    } casos[] = {{nullptr, 0, 986.79_brl}, {"TRUE", 2, 974.61_brl}, {"FALSE", 0, 1078.88_brl}};
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 1);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.opcao ? c.opcao : "padrão") + ", " + std::to_string(c.dependentes) + " dependentes");
        if (c.opcao)
            Exec(std::string("update QRH_BASE_TTERC_RPA set BDUTILIZADESCSIMPLIFICADO = '") + c.opcao +
                 "' where BDCODTER = 1180");
        Exec("delete from QRH_BASE_TTERC_DEP where BDCODTER = 1180");
        for (int d = 1; d <= c.dependentes; ++d)
            Exec("insert into QRH_BASE_TTERC_DEP (BDCODTER, BDCODDEP, BDNOMDEP) values (1180, " + std::to_string(d) +
                 ", 'Dependente " + std::to_string(d) + "')");
        calc.CalculaEGrava(1, 1180, 2);
        EXPECT_EQ(Coluna("BDVALORIR", 1180, 2), c.irrf);
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 2), 3500.00_brl - c.irrf);
    }
}

// José Rodrigues, road carrier (category 15), freights in Rio de Janeiro:
// Freight 1, 8,003.30: INSS base 20 % = 1,600.66; INSS 1,600.66 × 11 % = 176.0726 → 176.07;
//   SEST 1,600.66 × 1.5 % = 24.0099 → 24.00; SENAT 1,600.66 × 1 % = 16.0066 → 16.00;
//   IR base 10 % = 800.33, less 176.07: exempt; net 8,003.30 − 176.07 − 24.00 − 16.00 = 7,787.23.
// Freight 2, 5,003.30: base 1,000.66; INSS 110.0726 → 110.07;
//   SEST of the month (1,600.66 + 1,000.66) × 1.5 % = 39.0198 → 39.01, less the earlier 24.00 = 15.01
//   (1,000.66 × 1.5 % alone would be 15.00); SENAT 2,601.32 × 1 % = 26.0132 → 26.01 − 16.00 = 10.01;
//   IR base 500.33, the month's 1,300.66 less INSS: exempt; net 5,003.30 − 110.07 − 15.01 − 10.01 = 4,868.21.
// John Smith, non-resident foreigner under an INSS agreement, 10,000.00, ISS 5 %:
//   no INSS; IR at his own 25 % = 2,500.00; ISS 500.00; net 7,000.00.
TEST_F(CalculoAutonomoTest, TransportadorPagaSestSenatCorrigidosNoMesEEstrangeiroComAcordoNaoPagaInss) {
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1181, 1182}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    ConfereGravado({1181, 1, 1600.66_brl, 1600.66_brl, 176.07_brl, 800.33_brl, 0.00_brl, 24.00_brl, 16.00_brl, 0.00_brl,
                    7787.23_brl});
    ConfereGravado({1181, 2, 1000.66_brl, 1000.66_brl, 110.07_brl, 500.33_brl, 0.00_brl, 15.01_brl, 10.01_brl, 0.00_brl,
                    4868.21_brl});
    ConfereGravado({1182, 1, 0.00_brl, 0.00_brl, 0.00_brl, 10000.00_brl, 2500.00_brl, 0.00_brl, 0.00_brl, 500.00_brl,
                    7000.00_brl});
    // The foreigner's items hold no INSS item.
    EXPECT_TRUE(
        LinhasDe("select BDCODVER from QRHF_BASE_ITEMS_CALCTERC where BDCODTER = 1182 and BDCODVER = 17").empty());
    // Tax books: a service in the company's state (São Paulo) is of nature 1933000, one in Rio de Janeiro
    // 2933000; the item carries the ISS: base 10,000.00 × 5 % = 500.00.
    EXPECT_EQ(LinhasDe("select i.BDCODNAT, cast(i.BDBCISSSER as numeric(18,2)), cast(i.BDALIQREDISSSER as "
                       "numeric(18,2)), cast(i.BDVLRISSSER as numeric(18,2)), cast(m.BDVALORNOTA as numeric(18,2)), "
                       "m.BDCODSTATUSLAN from TOL_QEF_EMP_TSERAUTOFOLHA t join QEF_EMP_TMOVSERITENS i on i.BDCODEMP "
                       "= t.BDCODEMP and i.BDCHAVE = t.BDCHAVEEF and i.BDORDEM = t.BDORDEMEF join QEF_EMP_TMOVSER m "
                       "on m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = t.BDCHAVEEF where t.BDCODTERRH = 1182"),
              std::vector<std::string>{"1933000|10000|5|500|10000|3"});
    EXPECT_EQ(LinhasDe("select distinct i.BDCODNAT from TOL_QEF_EMP_TSERAUTOFOLHA t join QEF_EMP_TMOVSERITENS i on "
                       "i.BDCODEMP = t.BDCODEMP and i.BDCHAVE = t.BDCHAVEEF where t.BDCODTERRH = 1181"),
              std::vector<std::string>{"2933000"});
    // Recalculating keeps the one movement of each service.
    CalculaServicosDoMes(1, 202601, {1181, 1182}, true);
    EXPECT_EQ(LinhasDe("select count(*) from QEF_EMP_TMOVSER"), std::vector<std::string>{"3"});
}

// The same freights for a company without SEST and SENAT items: the carrier still pays them (Lei 8.706/1993
// art. 7), corrected to the month as above, without a line of their own: net 7,787.23 and 4,868.21.
TEST_F(CalculoAutonomoTest, TransportadorPagaSestSenatSemVerbasDaEmpresa) {
    Exec("delete from QRHF_BASE_TVERBASEMP where BDCODEMP = 1 and BDCLASSIFVEREMP in ('9.010.0.9', '9.010.0.A')");
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1181}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    ConfereGravado({1181, 1, 1600.66_brl, 1600.66_brl, 176.07_brl, 800.33_brl, 0.00_brl, 24.00_brl, 16.00_brl, 0.00_brl,
                    7787.23_brl});
    ConfereGravado({1181, 2, 1000.66_brl, 1000.66_brl, 110.07_brl, 500.33_brl, 0.00_brl, 15.01_brl, 10.01_brl, 0.00_brl,
                    4868.21_brl});
}

// SEST and SENAT are corrected to the month's base within the service's allocation: José's two freights of
// January in allocations 1 and 2 are each taxed on their own base. The second, 5,003.30 of freight: base 20 % =
// 1,000.66, SEST 1,000.66 × 1.5 % = 15.0099 → 15.00 and SENAT × 1.0 % = 10.0066 → 10.00, none of the cent the
// month's base of both freights gives (15.01 and 10.01 above); the INSS ceiling is still the person's:
// 110.07; net 5,003.30 − 110.07 − 15.00 − 10.00 = 4,868.23.
TEST_F(CalculoAutonomoTest, SestSenatCorrigidosNaLotacaoDoServico) {
    Exec("update QRH_BASE_TSERVTERC set BDCODLOTACAO = BDCODSERV where BDCODTER = 1181");
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1181}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    ConfereGravado({1181, 1, 1600.66_brl, 1600.66_brl, 176.07_brl, 800.33_brl, 0.00_brl, 24.00_brl, 16.00_brl, 0.00_brl,
                    7787.23_brl});
    ConfereGravado({1181, 2, 1000.66_brl, 1000.66_brl, 110.07_brl, 500.33_brl, 0.00_brl, 15.00_brl, 10.00_brl, 0.00_brl,
                    4868.23_brl});
}

// The posting of a service: the net pay on the entry of the worker's class (LIQFN(3), the self-employed:
// debit 21101, credit 11101) and each item on the entry of its classification: Marcos's first service,
// 4,000.00 of service (31101/21101), 272.31 of INSS (21101/21102), 80.00 of ISS (21101/21108) and the net
// 3,647.69; debits 4,000.00 + 272.31 + 80.00 + 3,647.69 = 8,000.00 = credits. Recalculated, the entries
// are replaced, not added to; a net pay whose entry has no account is not posted and the service not stored.
TEST_F(CalculoAutonomoTest, OServicoEContabilizadoComSeuLiquidoESuasVerbas) {
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 1);
    const std::string lancamentos =
        "select l.BDCONTADEBITO, l.BDCONTACREDITO, cast(l.BDVALOR as numeric(18,2)) from QSUC_EMPRESAS_TLAN l where "
        "l.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_AUT where BDCODTER = 1180 and BDCODSERV = 1) or "
        "l.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TVERBA_AUT where BDCODTER = 1180 and BDCODSERV = 1) order by "
        "l.BDVALOR";
    const std::vector<std::string> esperado{"21101|21108|80", "21101|21102|272.31", "21101|11101|3647.69",
                                            "31101|21101|4000"};
    EXPECT_EQ(LinhasDe(lancamentos), esperado);
    calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(LinhasDe(lancamentos), esperado);
    EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN where BDCHAVE not in (select BDCHAVE from "
                       "TOL_QRHF_EMP_TCALC_AUT) and BDCHAVE not in (select BDCHAVE from TOL_QRHF_EMP_TVERBA_AUT) and "
                       "BDCOMPLEMENTO containing 'autonomo'"),
              std::vector<std::string>{"0"});
    // The entries are dated on the service's date (15/01/2026), or on the accounting date the service is
    // given (02/02/2026).
    const std::string datas = "select distinct l.BDDATA from QSUC_EMPRESAS_TLAN l join TOL_QRHF_EMP_TCALC_AUT t on "
                              "t.BDCHAVE = l.BDCHAVE where t.BDCODTER = 1180 and t.BDCODSERV = 1";
    EXPECT_EQ(LinhasDe(datas), std::vector<std::string>{"15/01/2026"});
    Exec("update QRH_BASE_TSERVTERC set BDDATACONTABILIZACAO = '2026-02-02' where BDCODEMP = 1 and BDCODTER = 1180 "
         "and BDCODSERV = 1");
    calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(LinhasDe(datas), std::vector<std::string>{"02/02/2026"});

    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 0, BDCONTACREDITO = 0 where BDCHAVECONFIG = "
         "'LIQFN(3)'");
    // A run reads the configuration once: the next run sees the change.
    TCalculoServicoAutonomo outra;
    try {
        outra.CalculaEGrava(1, 1180, 2);
        ADD_FAILURE() << "gravado sem contas para o líquido";
    } catch (const EDadosInvalidos &e) {
        EXPECT_NE(std::string(e.what()).find("não contabilizado"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(TCalculoServicoAutonomo::Gravado(1, 1180, 2));
}

// Items of the other kinds (2 other earning, 3 other deduction) are informative: a service stores them with
// its items but counts them neither in its net pay nor in its posting, as the payroll's net pay counts only
// earnings and deductions. Marcos's first service with 500.00 of an informative earning and 120.00 of an
// informative deduction launched on it (no incidence): INSS 272.31 and ISS 80.00 as without them, net
// 4,000.00 − 272.31 − 80.00 = 3,647.69 (not 3,647.69 + 500.00 − 120.00 = 4,027.69), and the same four
// entries: service 4,000.00, INSS 272.31, ISS 80.00, net 3,647.69.
TEST_F(CalculoAutonomoTest, AsVerbasInformativasFicamForaDoLiquidoEDaContabilizacao) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (9901, "
         "'Outros proventos informativos', 'Outros prov.', '0.900.0.0', 901)");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (9902, "
         "'Outros descontos informativos', 'Outros desc.', '0.900.1.0', 902)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (9901, 201901, 2)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (9902, 201901, 3)");
    ConexaoAtual()->StartTransaction();
    GravaVerbaServico(1, 1180, 1, 9901, Currency(), 500.00_brl);
    GravaVerbaServico(1, 1180, 1, 9902, Currency(), 120.00_brl);
    ConexaoAtual()->Commit();
    TCalculoServicoAutonomo calc;
    const TServicoCalculado s = calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(s.Liquido, 3647.69_brl);
    ConfereGravado(kMarcos1);
    EXPECT_EQ(LinhasDe("select BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from QRHF_BASE_ITEMS_CALCTERC where "
                       "BDCODTER = 1180 and BDCODSERV = 1 order by BDCODVER"),
              (std::vector<std::string>{"17:272.31", "1180:4000.00", "1184:80.00", "9901:500.00", "9902:120.00"}));
    EXPECT_EQ(LinhasDe("select cast(BDLIQUIDO as numeric(18,2)) || '' from QRHF_EMP_TDADOSCALC_BAIXA where "
                       "BDTIPOCALC = 1 and BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1"),
              std::vector<std::string>{"3647.69"});
    EXPECT_EQ(
        LinhasDe("select l.BDCONTADEBITO, l.BDCONTACREDITO, cast(l.BDVALOR as numeric(18,2)) from "
                 "QSUC_EMPRESAS_TLAN l where l.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_AUT where "
                 "BDCODTER = 1180 and BDCODSERV = 1) or l.BDCHAVE in (select BDCHAVE from "
                 "TOL_QRHF_EMP_TVERBA_AUT where BDCODTER = 1180 and BDCODSERV = 1) order by l.BDVALOR"),
        (std::vector<std::string>{"21101|21108|80", "21101|21102|272.31", "21101|11101|3647.69", "31101|21101|4000"}));
}

// A stored service leaves the write-off row of its net pay (kind 1, the service's month and date) and,
// once written, the financial expense of a positive net pay due on its payment date: Marcos's first
// service, net 3,647.69, paid 20/01/2026. Stored again, one row; deleted, none.
TEST_F(CalculoAutonomoTest, OServicoDeixaABaixaDoLiquidoEADespesaNoFinanceiro) {
    std::vector<TDadosProcessoConciliado> despesas;
    ReceptorDespesasGuard receptor(
        [&](TComponent *, const TListaProcessoConciliado &l) { despesas.insert(despesas.end(), l.begin(), l.end()); });
    const std::string baixa = "select BDCODCOL || '|' || BDREFERENCIA || '|' || extract(day from BDDATA) || '|' || "
                              "cast(BDLIQUIDO as numeric(18,2)) from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 1 "
                              "and BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1";
    TCalculoServicoAutonomo calc;
    for (int vez = 1; vez <= 2; ++vez) {
        calc.CalculaEGrava(1, 1180, 1);
        EXPECT_EQ(LinhasDe(baixa), std::vector<std::string>{"1180|202601|15|3647.69"}) << vez;
        ASSERT_EQ(despesas.size(), static_cast<size_t>(vez));
        const TDadosProcessoConciliado &d = despesas.back();
        EXPECT_EQ(d.TipoProcesso, 5);
        EXPECT_EQ(d.CodEmp, 1);
        EXPECT_EQ(d.CodCol, 1180);
        EXPECT_EQ(d.CodContrato, 1);
        EXPECT_EQ(d.Valor, 3647.69_brl);
        EXPECT_EQ(d.DataVencimento, TDateTime::EncodeDate(2026, 1, 20));
        EXPECT_EQ(d.RefInicial, 202601);
    }
    ConexaoAtual()->StartTransaction();
    TCalculoServicoAutonomo::Exclui(1, 1180, 1);
    ConexaoAtual()->Commit();
    EXPECT_TRUE(LinhasDe(baixa).empty());
    // A service stored in the caller's transaction waits for its commit; rolled back, nothing is handed over.
    ConexaoAtual()->StartTransaction();
    calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(despesas.size(), 2u);
    ConexaoAtual()->Rollback();
    calc.DescartaDespesas();
    calc.EntregaDespesas();
    EXPECT_EQ(despesas.size(), 2u);
    EXPECT_TRUE(LinhasDe(baixa).empty());
}

// With the company's write-off configuration of its online chart (plan 1) giving the services setting 7,
// paid from account 1301, the net pay of Marcos's first service (4,000.00 − 272.31 INSS − 80.00 ISS =
// 3,647.69) is written off automatically after the commit, on the payment date 20/01/2026, in one share of
// the service's cost centre; a service rolled back hands nothing over, nor does a company without the
// setting.
TEST_F(CalculoAutonomoTest, OLiquidoDoServicoTemBaixaAutomaticaQuandoAEmpresaConfigura) {
    Exec("insert into TBAIXACALCAUTO (BDCODEMP, BDCODPLANOONLINE, BDCHAVESERV, BDCREDSERV) values (1, 1, 7, 1301)");
    std::vector<TDadosBaixaAutomatica> baixas;
    ReceptorBaixasGuard receptor(
        [&](TComponent *, const TListaDadosBaixaAutomatica &l) { baixas.insert(baixas.end(), l.begin(), l.end()); });
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 1);
    ASSERT_EQ(baixas.size(), 1u);
    const TDadosBaixaAutomatica &b = baixas[0];
    EXPECT_EQ(b.CodEmp, 1);
    EXPECT_EQ(b.CodCol, 1180);
    EXPECT_EQ(b.TipoCalc, 1);
    EXPECT_EQ(b.RefCalculo, 202601);
    EXPECT_EQ(b.Liquido, 4000.00_brl - 272.31_brl - 80.00_brl);
    EXPECT_EQ(b.CodPlanoOnline, 1);
    EXPECT_EQ(b.Chave, 7);
    EXPECT_EQ(b.ContaCredito, 1301);
    EXPECT_EQ(b.DataPagamento, TDateTime::EncodeDate(2026, 1, 20));
    EXPECT_EQ(b.CodigoAux, 1); // the service
    ASSERT_EQ(b.Baixas.size(), 1u);
    EXPECT_EQ(b.Baixas[0].Valor, 3647.69_brl);

    ConexaoAtual()->StartTransaction();
    calc.CalculaEGrava(1, 1180, 2);
    ConexaoAtual()->Rollback();
    calc.DescartaDespesas();
    calc.EntregaDespesas();
    EXPECT_EQ(baixas.size(), 1u);

    Exec("update TBAIXACALCAUTO set BDCHAVESERV = 0 where BDCODEMP = 1");
    calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(baixas.size(), 1u);
}

// A service the tax books account for themselves is not posted by the payroll, and needs no account: a
// service of type 100 whose municipal activity is accounted there for a micro-entrepreneur (MEI), by a
// third party whose latest reference row is enrolled as one (3). Marcos's second service, activity 7:
TEST_F(CalculoAutonomoTest, OServicoQueOLivroFiscalContabilizaNaoELancadoPelaFolha) {
    Exec("insert into TATVMUNICIPAL (BDCODATVM, BDDESCATVM) values (7, 'Consultoria')");
    Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDENQSIMPLESFEDTER) values (1180, 202501, 3)");
    Exec("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP) values (1180, 202601)");
    Exec("update QRH_BASE_TSERVTERC set BDCODTIPO = 100, BDCODATVM = 7 where BDCODTER = 1180 and BDCODSERV = 2");
    const struct {
        const char *atividadeMei;
        int enquadramentoAtual;
        bool lancado;
    } casos[] = {
        {"TRUE", 3, false}, // the tax books post it
        {"TRUE", 1, true},  // the third party's latest row is no longer a MEI (the older one was)
        {"FALSE", 3, true}, // the activity is not accounted by the tax books
    };
    const std::string lancamentos = "select count(*) from TOL_QRHF_EMP_TCALC_AUT where BDCODTER = 1180 and "
                                    "BDCODSERV = 2";
    TCalculoServicoAutonomo calc;
    calc.CalculaEGrava(1, 1180, 1);
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.atividadeMei) + "/" + std::to_string(c.enquadramentoAtual));
        Exec(std::string("update TATVMUNICIPAL set BDCONTABILIZAEFPJMEI = '") + c.atividadeMei + "'");
        Exec("update TTERCEIRO_REF set BDENQSIMPLESFEDTER = " + std::to_string(c.enquadramentoAtual) +
             " where BDCODTER = 1180 and BDREFEMP = 202601");
        const TServicoCalculado s = calc.CalculaEGrava(1, 1180, 2);
        EXPECT_EQ(s.ContabilizaNoFiscal, !c.lancado);
        EXPECT_EQ(LinhasDe(lancamentos), std::vector<std::string>{c.lancado ? "1" : "0"});
        // The tax books get the service either way.
        EXPECT_EQ(LinhasDe("select count(*) from TOL_QEF_EMP_TSERAUTOFOLHA where BDCODTERRH = 1180 and BDCHAVERH = 2"),
                  std::vector<std::string>{"1"});
        // Posted again, the month's services the payroll posts: the first, and the second when it does.
        TInconsistencias_JOV lista;
        EXPECT_EQ(TipoDeFolhaAutonomo().Recontabiliza(1, 202601, 202601, lista), c.lancado ? 2 : 1);
        EXPECT_EQ(LinhasDe(lancamentos), std::vector<std::string>{c.lancado ? "1" : "0"});
    }
    // The tax books' service is stored with no account for the net pay.
    Exec("update TATVMUNICIPAL set BDCONTABILIZAEFPJMEI = 'TRUE'");
    Exec("update TTERCEIRO_REF set BDENQSIMPLESFEDTER = 3 where BDCODTER = 1180");
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 0, BDCONTACREDITO = 0 where BDCHAVECONFIG = "
         "'LIQFN(3)'");
    EXPECT_NO_THROW(calc.CalculaEGrava(1, 1180, 2));
}

// The worker's include and exclude lists and the items launched for a service: Marcos's first service
// (4,000.00, ISS 2 %) with the ISS item (1184) excluded from 01/01/2026, commissions (6, an earning with INSS
// and IR) of 500.00 included for January and 999.00 of overtime (7) from February, and 50.00 of union fee
// (15, a deduction without incidence) launched on the service:
//   INSS base 4,000.00 + 500.00 = 4,500.00, within the 2,475.55 left of the ceiling → 2,475.55 × 11 % = 272.31;
//   IR on 4,500.00 − 272.31, income up to 5,000.00 → 0; no ISS;
//   net 4,000.00 + 500.00 − 272.31 − 50.00 = 4,177.69.
TEST_F(CalculoAutonomoTest, VerbasIncluidasExcluidasELancadasNoServico) {
    const TDateTime jan = TDateTime::EncodeDate(2026, 1, 1), fimJan = TDateTime::EncodeDate(2026, 1, 31);
    ConexaoAtual()->StartTransaction();
    GravaVerbaTerceiro(1180, 1184, false, jan, TDateTime(), "");
    GravaVerbaTerceiro(1180, 6, true, jan, fimJan, "500.00");
    GravaVerbaTerceiro(1180, 7, true, TDateTime::EncodeDate(2026, 2, 1), TDateTime(), "999.00");
    GravaVerbaServico(1, 1180, 1, 15, Currency(), 50.00_brl);
    // The same worker, item and start edits the row, keeping its key.
    GravaVerbaTerceiro(1180, 6, true, jan, fimJan, "500.00");
    ConexaoAtual()->Commit();
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_BASE_TVSTER where BDCODTER = 1180 and BDCODVER = 6"),
              std::vector<std::string>{"1"});
    TCalculoServicoAutonomo calc;
    const TServicoCalculado r = calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(r.Inss, 272.31_brl);
    EXPECT_EQ(r.Irrf, 0.00_brl);
    EXPECT_EQ(r.Iss, 0.00_brl);
    EXPECT_EQ(r.Liquido, 4177.69_brl);
    EXPECT_EQ(LinhasDe("select BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from QRHF_BASE_ITEMS_CALCTERC where "
                       "BDCODTER = 1180 and BDCODSERV = 1 order by BDCODVER"),
              (std::vector<std::string>{"6:500.00", "15:50.00", "17:272.31", "1180:4000.00"}));
    // Included items are evaluated by the payroll's interpreter on the service: commissions of 10 % of the
    // service's value, 4,000.00 × 10 / 100 = 400.00, and a bonus (8) of half the commissions plus 0.005,
    // 400.00 / 2 + 0.005 = 200.005 → 200.01 (rounded to the cent):
    //   INSS base 4,000.00 + 400.00 + 200.01 = 4,600.01, still over the 2,475.55 left → 272.31;
    //   IR on 4,600.01 − 272.31 = 4,327.70, income up to 5,000.00 → 0;
    //   net 4,000.00 + 400.00 + 200.01 − 272.31 − 50.00 = 4,277.70.
    Exec("update QRHF_BASE_TVSTER set BDFORMULAVALOR = 'totalservico * 10 / 100' where BDCODTER = 1180 and "
         "BDCODVER = 6");
    ConexaoAtual()->StartTransaction();
    GravaVerbaTerceiro(1180, 8, true, jan, fimJan, "so(6) / 2 + 0.005");
    ConexaoAtual()->Commit();
    const TServicoCalculado f = calc.CalculaEGrava(1, 1180, 1);
    EXPECT_EQ(f.Inss, 272.31_brl);
    EXPECT_EQ(f.Irrf, 0.00_brl);
    EXPECT_EQ(f.Liquido, 4277.70_brl);
    EXPECT_EQ(LinhasDe("select BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from QRHF_BASE_ITEMS_CALCTERC where "
                       "BDCODTER = 1180 and BDCODSERV = 1 order by BDCODVER"),
              (std::vector<std::string>{"6:400.00", "8:200.01", "15:50.00", "17:272.31", "1180:4000.00"}));
    // The ISS exclusion under a condition the interpreter evaluates on the service (4,000.00):
    //   "totalservico > 5000" is false: the ISS is withheld, 4,000.00 × 2 % = 80.00, net 4,277.70 − 80.00 =
    //   4,197.70; "totalservico > 3000" is true: no ISS, net 4,277.70.
    const struct {
        const char *condicao;
        Currency iss, liquido;
    } condicoes[] = {{"totalservico > 5000", 80.00_brl, 4197.70_brl}, {"totalservico > 3000", 0.00_brl, 4277.70_brl}};
    for (const auto &c : condicoes) {
        Exec(std::string("update QRHF_BASE_TVNTER set BDDESCCONDTER = '") + c.condicao +
             "' where BDCODTER = 1180 and BDCODVER = 1184");
        const TServicoCalculado x = calc.CalculaEGrava(1, 1180, 1);
        EXPECT_EQ(x.Iss, c.iss) << c.condicao;
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), c.liquido) << c.condicao;
    }
    // A value launched on the service for an included item is its value in place of the formula: 300.00 of
    // commissions rather than 10 % (and not 400.00 + 300.00); the bonus follows it, 300.00 / 2 + 0.005 =
    // 150.005 → 150.01; the ISS stays excluded ("totalservico > 3000"):
    //   INSS base 4,000.00 + 300.00 + 150.01 = 4,450.01, over the 2,475.55 left → 272.31; IR on 4,177.70 → 0;
    //   net 4,000.00 + 300.00 + 150.01 − 272.31 − 50.00 = 4,127.70.
    ConexaoAtual()->StartTransaction();
    GravaVerbaServico(1, 1180, 1, 6, Currency(), 300.00_brl);
    ConexaoAtual()->Commit();
    EXPECT_EQ(calc.CalculaEGrava(1, 1180, 1).Liquido, 4127.70_brl);
    EXPECT_EQ(LinhasDe("select BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from QRHF_BASE_ITEMS_CALCTERC where "
                       "BDCODTER = 1180 and BDCODSERV = 1 and BDCODVER in (6, 8) order by BDCODVER"),
              (std::vector<std::string>{"6:300.00", "8:150.01"}));
    Exec("delete from QRH_BASE_TPLA_TSERV where BDCODTER = 1180 and BDCODSERV = 1 and BDCODVER = 6");
    // A formula the interpreter cannot evaluate refuses the service with its message; nothing is stored anew.
    Exec("update QRHF_BASE_TVSTER set BDFORMULAVALOR = 'totalservico * ' where BDCODTER = 1180 and BDCODVER = 6");
    try {
        calc.CalculaEGrava(1, 1180, 1);
        ADD_FAILURE() << "fórmula aceita";
    } catch (const EDadosInvalidos &e) {
        EXPECT_NE(std::string(e.what()).find("Erro na fórmula valor da verba. Verba: 6"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), 4127.70_brl);
}

// The worker's exclusion of the company's INSS item (17) takes the INSS out of his services: none is withheld
// and none lessens his IR base. Marcos, set apart from the simplified discount ("FALSE"):
//   service 1, 4,000.00: no INSS; IR on 4,000.00, income up to 5,000.00 → 0; net 4,000.00 − 80.00 of ISS =
//   3,920.00;
//   service 2, 3,500.00: IR of the month on 4,000.00 + 3,500.00 = 7,500.00 with no INSS to deduct: 7,500.00 ×
//   27.5 % − 908.73 = 1,153.77 (with service 1's 272.31 deducted it would be 1,078.88); net 3,500.00 −
//   1,153.77 = 2,346.23.
TEST_F(CalculoAutonomoTest, AExclusaoDaVerbaDeInssTiraOInssDoServicoEDaBaseDoIr) {
    Exec("update QRH_BASE_TTERC_RPA set BDUTILIZADESCSIMPLIFICADO = 'FALSE' where BDCODTER = 1180");
    ConexaoAtual()->StartTransaction();
    GravaVerbaTerceiro(1180, 17, false, TDateTime::EncodeDate(2026, 1, 1), TDateTime(), "");
    ConexaoAtual()->Commit();
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    for (const int serv : {1, 2})
        EXPECT_EQ(Coluna("BDVALORINSS", 1180, serv), 0.00_brl) << serv;
    EXPECT_EQ(Coluna("BDVALORIR", 1180, 1), 0.00_brl);
    EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), 3920.00_brl);
    EXPECT_EQ(Coluna("BDVALORIR", 1180, 2), 1153.77_brl);
    EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 2), 2346.23_brl);
    EXPECT_TRUE(
        LinhasDe("select BDCODVER from QRHF_BASE_ITEMS_CALCTERC where BDCODTER = 1180 and BDCODVER = 17").empty());
}

// An included item's formula reads the person's IR month as the taxes do ("baseirmv": the IR base of his
// other links and of the company's earlier services of the payment month, less their deductions). Marcos's
// other link declares no IR base; item 6 (with INSS and IR incidence) is worth 1 % of it:
//   service 1 (paid 20/01) has nothing before it: 0.00, no item;
//   service 2 (paid 30/01) has service 1 before it: 4,000.00 − its INSS 272.31 = 3,727.69 × 1 % = 37.2769 →
//   37.28; the ceiling is spent (INSS 0); IR of the month on 4,000.00 + 3,500.00 + 37.28 = 7,537.28 less the
//   simplified 607.20 (more than the INSS 272.31): 6,930.08 × 27.5 % − 908.73 = 1,905.772 − 908.73 = 997.042 →
//   997.04, no reduction above 7,350.00; net 3,500.00 + 37.28 − 997.04 = 2,540.24.
// Stored in either order the figures are the same (storing service 1 after 2 calculates 2 again).
TEST_F(CalculoAutonomoTest, AFormulaDaVerbaLeOMesDeIrDaPessoa) {
    ConexaoAtual()->StartTransaction();
    GravaVerbaTerceiro(1180, 6, true, TDateTime::EncodeDate(2026, 1, 1), TDateTime(), "baseirmv * 1 / 100");
    ConexaoAtual()->Commit();
    const std::string itens = "select BDCODSERV || ':' || BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from "
                              "QRHF_BASE_ITEMS_CALCTERC where BDCODTER = 1180 and BDCODVER = 6 order by BDCODSERV";
    for (const bool invertida : {false, true}) {
        SCOPED_TRACE(invertida ? "serviço 2 primeiro" : "em ordem");
        TCalculoServicoAutonomo calc;
        if (invertida) {
            ConexaoAtual()->StartTransaction();
            TCalculoServicoAutonomo::Exclui(1, 1180, 1);
            TCalculoServicoAutonomo::Exclui(1, 1180, 2);
            ConexaoAtual()->Commit();
        }
        calc.CalculaEGrava(1, 1180, invertida ? 2 : 1);
        calc.CalculaEGrava(1, 1180, invertida ? 1 : 2);
        EXPECT_EQ(LinhasDe(itens), std::vector<std::string>{"2:6:37.28"});
        EXPECT_EQ(Coluna("BDVALORINSS", 1180, 2), 0.00_brl);
        EXPECT_EQ(Coluna("BDBASEIR", 1180, 2), 3537.28_brl);
        EXPECT_EQ(Coluna("BDVALORIR", 1180, 2), 997.04_brl);
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 2), 2540.24_brl);
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), 3647.69_brl);
    }
}

// The interpreter's INSS and IR of a service, as an included item's formula reads them ("valorinssn",
// "baseinss", "valorirn", "baseir"), are the law's and those the service stores. INSS: the worker's rate on the
// service's base, within what the month's ceiling of 8,475.55 leaves after his other links and earlier
// services; IR: the table on the payment month's sum, less the simplified 607.20 where larger than the INSS,
// less the IR already withheld.
//   Marcos (category 13), service 1: 8,475.55 − 6,000.00 of his link = 2,475.55 × 11 % = 272.3105 → 272.31;
//     IR base 4,000.00 − 607.20 = 3,392.80, income up to 5,000.00 pays no IR (2026 reduction);
//   Marcos, service 2 (after service 1): 6,000.00 + 4,000.00 spend the ceiling → no INSS; IR base of the month
//     7,500.00 − 607.20 = 6,892.80 × 27.5 % − 908.73 = 986.79, nothing withheld before;
//   Marcos as category 24 (paid by a contributor: the whole 20 % is his), service 1: 2,475.55 × 20 % = 495.11;
//     IR base 4,000.00 − 607.20 (more than 495.11) = 3,392.80, no IR;
//   José, carrier, freight 1: 20 % of 8,003.30 = 1,600.66 × 11 % = 176.0726 → 176.07; his IR base is 10 % of the
//     freight (Lei 7.713/1988 art. 9, RIR/2018 art. 39), 800.33, less the simplified 607.20 (more than his INSS
//     176.07) = 193.13, in the zero band: no IR;
//   John, non-resident foreigner under an INSS agreement: no INSS; his link's own rate of 25 % on the whole
//     10,000.00 (Lei 9.779/1999 art. 7), no deduction: 2,500.00.
TEST_F(CalculoAutonomoTest, OInssEOIrDoInterpretadorNoServicoSaoOsDaLei) {
    ConexaoAtual()->StartTransaction();
    // Informative deductions without incidences, each worth one of the interpreter's figures.
    const struct {
        int verba;
        const char *formula;
    } informativas[] = {{1190, "valorinssn"}, {1191, "baseinss"}, {1192, "valorirn"}, {1193, "baseir"}};
    for (const auto &v : informativas) {
        const std::string cod = std::to_string(v.verba);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" + cod +
             ", '" + v.formula + "', '" + v.formula + "', '0.900.0." + cod.substr(3) + "', " + cod + ")");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             cod + ", 201901, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
        for (int ter : {1180, 1181, 1182})
            GravaVerbaTerceiro(ter, v.verba, true, TDateTime::EncodeDate(2026, 1, 1), TDateTime(), v.formula);
    }
    ConexaoAtual()->Commit();
    const struct {
        int ter, serv, categoria;
        Currency baseInss, inss, baseIr, ir;
    } casos[] = {{1180, 1, 13, 2475.55_brl, 272.31_brl, 3392.80_brl, 0.00_brl},
                 {1180, 2, 13, 0.00_brl, 0.00_brl, 6892.80_brl, 986.79_brl},
                 {1180, 1, 24, 2475.55_brl, 495.11_brl, 3392.80_brl, 0.00_brl},
                 {1181, 1, 15, 1600.66_brl, 176.07_brl, 193.13_brl, 0.00_brl},
                 {1182, 1, 13, 0.00_brl, 0.00_brl, 10000.00_brl, 2500.00_brl}};
    for (const auto &c : casos) {
        SCOPED_TRACE("autônomo " + std::to_string(c.ter) + ", serviço " + std::to_string(c.serv) + ", categoria " +
                     std::to_string(c.categoria));
        Exec("update QRH_BASE_TTERC_RPA set BDCATEGORIACOL = " + std::to_string(c.categoria) +
             " where BDCODTER = " + std::to_string(c.ter));
        TCalculoServicoAutonomo calc;
        calc.CalculaEGrava(1, c.ter, c.serv);
        EXPECT_EQ(Coluna("BDVALORINSS", c.ter, c.serv), c.inss);
        EXPECT_EQ(Coluna("BDBASEINSS", c.ter, c.serv), c.baseInss);
        EXPECT_EQ(Coluna("BDVALORIR", c.ter, c.serv), c.ir);
        // The items worth 0 are not stored.
        std::vector<std::string> esperados;
        for (const auto &[verba, valor] :
             {std::pair{1190, c.inss}, std::pair{1191, c.baseInss}, std::pair{1192, c.ir}, std::pair{1193, c.baseIr}})
            if (!valor.IsZero())
                esperados.push_back(std::to_string(verba) + ":" + valor.ToString(2));
        EXPECT_EQ(LinhasDe("select BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from QRHF_BASE_ITEMS_CALCTERC "
                           "where BDCODTER = " +
                           std::to_string(c.ter) + " and BDCODSERV = " + std::to_string(c.serv) +
                           " and BDCODVER between 1190 and 1193 order by BDCODVER"),
                  esperados);
    }
}

// The SEST/SENAT of a service after earlier services of the month: the rate of the month's base less the
// rate of the earlier base, each cut to the cent.
TEST(CorrecaoSestSenat, OTotalDoMesEATaxaDaBaseAcumulada) {
    struct Caso {
        Currency anterior, atual, perc, esperado;
    } casos[] = {
        // no earlier base: 1,600.66 × 1.5 % = 24.0099 → 24.00
        {0.00_brl, 1600.66_brl, 1.5_brl, 24.00_brl},
        // earlier 1,000.00 (15.00), month 1,500.00 × 1.5 % = 22.50 → 7.50
        {1000.00_brl, 500.00_brl, 1.5_brl, 7.50_brl},
        // earlier 1,000.00 (15.00), month 1,499.99 × 1.5 % = 22.49985 → 22.49 → 7.49
        {1000.00_brl, 499.99_brl, 1.5_brl, 7.49_brl},
        // earlier 1,600.66 (24.00), month 2,601.32 × 1.5 % = 39.0198 → 39.01 → 15.01 (alone 15.00)
        {1600.66_brl, 1000.66_brl, 1.5_brl, 15.01_brl},
        // SENAT: earlier 1,600.66 (16.00), month 2,601.32 × 1 % = 26.0132 → 26.01 → 10.01 (alone 10.00)
        {1600.66_brl, 1000.66_brl, 1.0_brl, 10.01_brl},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TCalculoServicoAutonomo::CorrigeSESTSENAT(c.anterior, c.atual, c.perc), c.esperado)
            << c.anterior << " + " << c.atual << " a " << c.perc << " %";
}

// The correction made on the service's items: each of the SEST ("9.010.0.9") and SENAT ("9.010.0.A") items,
// at the rate of its reference, is raised to the month's total less the earlier base's share.
TEST(CorrecaoSestSenat, NasVerbasDoServico) {
    auto itens = [](Currency sest, Currency senat) {
        return std::vector<TItemServicoAutonomo>{{1, "Serviço", "0.001.0.0", 0, Currency(), 1000.00_brl, 10},
                                                 {60, "SEST", "9.010.0.9", 1, 1.5_brl, sest, 10},
                                                 {61, "SENAT", "9.010.0.A", 1, 1.0_brl, senat, 10}};
    };
    struct Caso {
        const char *nome;
        Currency anterior, atual, sest, senat, sestEsperado, senatEsperado;
    } casos[] = {
        // earlier 1,000.00: SEST 15.00, month 1,500.00 × 1.5 % = 22.50, so 7.49 becomes 7.50; SENAT 10.00, month
        // 15.00, the 5.00 stays
        {"7,49 vira 7,50", 1000.00_brl, 500.00_brl, 7.49_brl, 5.00_brl, 7.50_brl, 5.00_brl},
        // no earlier base: the items stay as calculated
        {"sem base anterior", 0.00_brl, 500.00_brl, 7.49_brl, 4.99_brl, 7.49_brl, 4.99_brl},
        // earlier 1,600.66 (24.00 and 16.00), month 2,601.32: 39.01 and 26.01, so 15.00 → 15.01 and 10.00 → 10.01
        {"um centavo em cada", 1600.66_brl, 1000.66_brl, 15.00_brl, 10.00_brl, 15.01_brl, 10.01_brl},
        // earlier 1,000.66 (15.00 and 10.00), month 1,000.76: 15.01 and 10.00, so an item of 0 gets the cent
        {"verba zerada recebe o centavo", 1000.66_brl, 0.10_brl, 0.00_brl, 0.00_brl, 0.01_brl, 0.00_brl},
    };
    for (const Caso &c : casos) {
        std::vector<TItemServicoAutonomo> v = itens(c.sest, c.senat);
        TCalculoServicoAutonomo::CorrigeSESTSENAT(v, c.anterior, c.atual);
        EXPECT_EQ(v[0].Valor, 1000.00_brl) << c.nome;
        EXPECT_EQ(v[1].Valor, c.sestEsperado) << c.nome;
        EXPECT_EQ(v[2].Valor, c.senatEsperado) << c.nome;
    }
    // Without a SENAT item only the SEST is corrected.
    std::vector<TItemServicoAutonomo> soSest = itens(7.49_brl, 5.00_brl);
    soSest.pop_back();
    TCalculoServicoAutonomo::CorrigeSESTSENAT(soSest, 1000.00_brl, 500.00_brl);
    ASSERT_EQ(soSest.size(), 2u);
    EXPECT_EQ(soSest[1].Valor, 7.50_brl);
}

// Which services of the month count as earlier: by date, then hour, then service code; a service not yet
// stored (code 0) comes after every service of its date and hour.
TEST(ServicosAnteriores, DataHoraECodigoDoServico) {
    const TDateTime d20 = TDateTime::EncodeDate(2026, 1, 20), d21 = TDateTime::EncodeDate(2026, 1, 21);
    struct Caso {
        TDateTime data;
        int hora, serv;
        TPosicaoServico atual;
        bool anterior;
    } casos[] = {
        {d20, 0, 5, {1, 1, 7, d21, 0}, true},     // an earlier date
        {d21, 0, 5, {1, 1, 7, d20, 0}, false},    // a later date
        {d20, 0, 5, {1, 1, 7, d20, 0}, true},     // same date, lower code
        {d20, 0, 9, {1, 1, 7, d20, 0}, false},    // same date, higher code
        {d20, 0, 9, {1, 1, 0, d20, 0}, true},     // a service not yet stored: every one of its date
        {d20, 3600, 5, {1, 1, 7, d20, 0}, false}, // same date, a later hour
        {d20, 0, 9, {1, 1, 7, d20, 3600}, true},  // same date, an earlier hour
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TQRHF_EMP_MV_AUT_CALCMGR::Anterior(c.data, c.hora, c.serv, c.atual), c.anterior)
            << c.serv << " antes de " << c.atual.CodServ;
}

// A service paid on the last day of a month and another on the first day of the next: neither counts for
// the other's IR. Each is taxed alone: the first's 6,000.00 − 660.00 of INSS (6,000.00 × 11 %, more than the
// simplified 607.20) = 5,340.00 × 27.5 % − 908.73 = 559.77; the 2026 reduction of 978.62 − 0.133145 ×
// 6,000.00 = 179.75 → 380.02.
// Their INSS shares the ceiling of January (both dated in January): the second has 8,475.55 − 6,000.00 =
// 2,475.55 left → 272.31.
TEST_F(CalculoAutonomoTest, OIrDoMesDePagamentoEOInssDoMesDoServico) {
    ConexaoAtual()->StartTransaction();
    TNovoServico a{1, 1180, TDateTime::EncodeDate(2026, 1, 5), TDateTime::EncodeDate(2026, 1, 31), 6000.00_brl};
    TNovoServico b{1, 1180, TDateTime::EncodeDate(2026, 1, 6), TDateTime::EncodeDate(2026, 2, 1), 6000.00_brl};
    Exec("delete from QRH_BASE_TSERVTERC where BDCODTER = 1180");
    Exec("delete from QRHF_BASE_TTERC_MVINC where BDCODCOL = 1180");
    const int sa = RegistraServico(a), sb = RegistraServico(b);
    ConexaoAtual()->Commit();
    TCalculoServicoAutonomo calc;
    const TServicoCalculado ra = calc.CalculaEGrava(1, 1180, sa), rb = calc.CalculaEGrava(1, 1180, sb);
    EXPECT_EQ(ra.Inss, 660.00_brl);
    EXPECT_EQ(rb.Inss, 272.31_brl);
    EXPECT_EQ(ra.Irrf, 380.02_brl);
    EXPECT_EQ(rb.IrrfAnterior, 0.00_brl);
    // the simplified 607.20 beats the 272.31 of INSS: 6,000.00 − 607.20 = 5,392.80 × 27.5 % − 908.73 = 574.29;
    // reduction 179.75 → 394.54
    EXPECT_EQ(rb.Irrf, 394.54_brl);
}

// The third party's dependants marked for IR reduce his IR base by 189.59 each (Lei 9.250/1995 art. 4 III,
// table from 05/2025); one not marked does not. Marcos with one of each, set apart from the simplified
// discount (his register's "FALSE": 272.31 + 189.59 = 461.90 would lose to its 607.20), his second service
// of January:
//   (7,500.00 − 272.31 − 189.59) = 7,038.10 × 27.5 % − 908.73 = 1,026.7475 → 1,026.75 (none above 7,350.00);
//   net 3,500.00 − 1,026.75 = 2,473.25.
TEST_F(CalculoAutonomoTest, OsDependentesDeIrDoAutonomoReduzemABase) {
    Exec("insert into QRH_BASE_TTERC_DEP (BDCODTER, BDCODDEP, BDNOMDEP, BDDEPIR) values (1180, 1, 'Ana', 'TRUE')");
    Exec("insert into QRH_BASE_TTERC_DEP (BDCODTER, BDCODDEP, BDNOMDEP, BDDEPIR) values (1180, 2, 'Rui', 'FALSE')");
    Exec("update QRH_BASE_TTERC_RPA set BDUTILIZADESCSIMPLIFICADO = 'FALSE' where BDCODTER = 1180");
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    EXPECT_EQ(Coluna("BDVALORDEP", 1180, 2), 189.59_brl);
    EXPECT_EQ(Coluna("BDVALORIR", 1180, 2), 1026.75_brl);
    EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 2), 2473.25_brl);
}

// A withholding of R$ 10,00 or less is not made (Lei 9.430/1996 art. 67). Marcos's two services of January
// withheld 986.79 of IRRF on the month's 7,500.00 less the simplified 607.20 (more than his 272.31 of
// INSS); a third one of x on 29/01, paid 30/01, has no ceiling left (no INSS) and is taxed on the month's
// sum less what was withheld:
//   x = 36.36: (7,536.36 − 607.20) × 27.5 % − 908.73 = 996.789 → 996.79 − 986.79 = 10.00 → not withheld,
//              net 36.36;
//   x = 36.40: (7,536.40 − 607.20) × 27.5 % − 908.73 = 996.80 − 986.79 = 10.01 → withheld, net 36.40 −
//              10.01 = 26.39.
// Then a fourth of 100.00 on 30/01 takes up what the third left:
//   after the waived third:   (7,636.36 − 607.20) × 27.5 % − 908.73 = 1,024.289 → 1,024.29 − 986.79 = 37.50;
//   after the withheld third: (7,636.40 − 607.20) × 27.5 % − 908.73 = 1,024.30 − 986.79 − 10.01 = 27.50.
TEST_F(CalculoAutonomoTest, IrrfDeAteDezReaisNaoERetido) {
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    const struct {
        Currency valor, irrf, liquido, irrfSeguinte;
    } casos[] = {{36.36_brl, 0.00_brl, 36.36_brl, 37.50_brl}, {36.40_brl, 10.01_brl, 26.39_brl, 27.50_brl}};
    for (const auto &c : casos) {
        SCOPED_TRACE("terceiro serviço de " + c.valor.ToString(2));
        ConexaoAtual()->StartTransaction();
        const int terceiro =
            RegistraServico({1, 1180, TDateTime::EncodeDate(2026, 1, 29), TDateTime::EncodeDate(2026, 1, 30), c.valor});
        ConexaoAtual()->Commit();
        TCalculoServicoAutonomo calc;
        const TServicoCalculado r = calc.CalculaEGrava(1, 1180, terceiro);
        EXPECT_EQ(r.Inss, 0.00_brl);
        EXPECT_EQ(r.Irrf, c.irrf);
        EXPECT_EQ(Coluna("BDVALORIR", 1180, terceiro), c.irrf);
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, terceiro), c.liquido);
        ConexaoAtual()->StartTransaction();
        const int quarto = RegistraServico(
            {1, 1180, TDateTime::EncodeDate(2026, 1, 30), TDateTime::EncodeDate(2026, 1, 30), 100.00_brl});
        ConexaoAtual()->Commit();
        EXPECT_EQ(calc.CalculaEGrava(1, 1180, quarto).Irrf, c.irrfSeguinte);
        ConexaoAtual()->StartTransaction();
        for (const int serv : {quarto, terceiro}) {
            TCalculoServicoAutonomo::Exclui(1, 1180, serv);
            Exec("delete from QRH_BASE_TSERVTERC where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = " +
                 std::to_string(serv));
        }
        ConexaoAtual()->Commit();
    }
}

// Bad input is refused with the reason, and a service is stored whole or not at all.
TEST_F(CalculoAutonomoTest, EntradaRecusadaEGravacaoInteiraOuNada) {
    const TDateTime d = TDateTime::EncodeDate(2026, 1, 10);
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMTER) values (1189, 'Sem CPF')");
    struct Caso {
        TNovoServico s;
        const char *trecho;
    } casos[] = {
        {{1, 9999, d, d, 100.00_brl}, "não está cadastrado"},
        {{1, 1189, d, d, 100.00_brl}, "falta o CPF"},
        {{1, 1180, d, d - 1, 100.00_brl}, "anterior à data do serviço"},
        {{1, 1180, d, d, 0.00_brl}, "maior que zero"},
        {{7, 1180, d, d, 100.00_brl}, "A empresa 7 não existe"},
    };
    for (const Caso &c : casos) {
        try {
            ConfereNovoServico(c.s);
            ADD_FAILURE() << "aceito: " << c.trecho;
        } catch (const EDadosInvalidos &e) {
            EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
        }
    }
    // The tax books cannot be written: nothing of the service is stored.
    Exec("drop table QEF_EMP_TMOVSERRET");
    TCalculoServicoAutonomo calc;
    EXPECT_THROW(calc.CalculaEGrava(1, 1180, 1), EDatabaseError);
    EXPECT_TRUE(LinhasDe("select 1 from QRHF_BASE_CALC_TERC where BDCODTER = 1180").empty());
    EXPECT_TRUE(LinhasDe("select 1 from QRHF_EMP_MV_AUT_CALC where BDCODTER = 1180").empty());
    EXPECT_TRUE(LinhasDe("select 1 from QEF_EMP_TMOVSER").empty());
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

// Items 1194 (13th-salary incidence) and 1195 (vacation incidence) for INSS, and for IR when asked; 500.00 of
// the first launched for Marcos's service 1, 300.00 of the second included for him; his other link left out.
void VerbasDeIncidencia13EFerias(bool prIncideIr) {
    Exec("delete from QRHF_BASE_TTERC_MVINC where BDCODCOL = 1180");
    for (const auto &[verba, incidencia] : {std::pair{1194, 3}, std::pair{1195, 2}}) {
        const std::string cod = std::to_string(verba), inc = std::to_string(incidencia);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" + cod +
             ", 'Adicional " + cod + "', 'Adicional', '0.900.1." + cod.substr(3) + "', " + cod + ")");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
             "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (" +
             cod + ", 201901, 0, 0, " + inc + ", " + (prIncideIr ? inc : "0") + ", 0, 'FALSE', 'FALSE', 0)");
    }
    ConexaoAtual()->StartTransaction();
    GravaVerbaServico(1, 1180, 1, 1194, Currency(), 500.00_brl);
    GravaVerbaTerceiro(1180, 1195, true, TDateTime::EncodeDate(2026, 1, 1), TDateTime(), "300.00");
    ConexaoAtual()->Commit();
}

// A service pays no 13th salary and no vacation: an item with either INSS incidence is pay for the service and
// joins its INSS base. Marcos without his other link (the whole ceiling of 8,475.55 is his), service 1 of
// 4,000.00 with an earning of 13th-salary INSS incidence launched for it (500.00) and one of vacation INSS
// incidence included for him (300.00), neither with IR incidence:
//   INSS base 4,000.00 + 500.00 + 300.00 = 4,800.00 × 11 % = 528.00 (the month incidence alone would give
//   4,000.00 × 11 % = 440.00);
//   IR on the gross 4,000.00: income up to 5,000.00 pays no tax (Lei 9.250/1995 art. 3-A);
//   ISS 4,000.00 × 2 % = 80.00; net 4,000.00 + 500.00 + 300.00 − 528.00 − 80.00 = 4,192.00.
TEST_F(CalculoAutonomoTest, VerbasDeIncidenciaDe13OuFeriasEntramNaBaseDoInssDoServico) {
    VerbasDeIncidencia13EFerias(false);
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    EXPECT_EQ(Coluna("BDBINSSCALC", 1180, 1), 4800.00_brl);
    EXPECT_EQ(Coluna("BDVALORINSS", 1180, 1), 528.00_brl);
    EXPECT_EQ(Coluna("BDBASEINSS", 1180, 1, "QRHF_EMP_MV_AUT_CALC"), 4800.00_brl);
    EXPECT_EQ(Coluna("BDVALORIR", 1180, 1), 0.00_brl);
    EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), 4192.00_brl);
}

// The same for IR: the items of 13th-salary or vacation IR incidence join the service's month base (a service
// has no 13th-salary or vacation pass). Service 1 of 7,000.00 with the same 500.00 and 300.00:
//   INSS (7,000.00 + 500.00 + 300.00) × 11 % = 7,800.00 × 11 % = 858.00 (below the ceiling's 932.31);
//   IR base 7,800.00 − 858.00 (more than the simplified 607.20) = 6,942.00; 6,942.00 × 27.5 % − 908.73 = 1,000.32,
//   no 2026 reduction (income above 7,350.00); ISS 7,000.00 × 2 % = 140.00;
//   net 7,800.00 − 858.00 − 1,000.32 − 140.00 = 5,801.68.
TEST_F(CalculoAutonomoTest, VerbasDeIncidenciaDe13OuFeriasEntramNaBaseDoIrDoServico) {
    VerbasDeIncidencia13EFerias(true);
    Exec("update QRH_BASE_TSERVTERC set BDVALORSERV = 7000 where BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1");
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    EXPECT_EQ(Coluna("BDVALORINSS", 1180, 1), 858.00_brl);
    EXPECT_EQ(Coluna("BDBASEIR", 1180, 1), 7800.00_brl);
    EXPECT_EQ(Coluna("BDVALORIR", 1180, 1), 1000.32_brl);
    EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), 5801.68_brl);
}

// A non-resident foreigner (class group 11) without an INSS agreement pays the 11 % within the ceiling, and his
// IR is on the gross: neither his INSS nor his dependants nor the simplified discount lessen it. John, one IR
// dependant, 10,000.00 on 20/01 paid 22/01, ISS 5 % = 500.00; INSS 8,475.55 × 11 % = 932.3105 → 932.31:
//   at his link's own rate (a treaty's, 15 % here): 10,000.00 × 15 % = 1,500.00;
//   net 10,000.00 − 932.31 − 1,500.00 − 500.00 = 7,067.69;
//   without a rate of his own, the law's 25 % on work income paid to a non-resident, final at source (Lei
//   9.779/1999 art. 7): 10,000.00 × 25 % = 2,500.00, not the monthly table (27.5 % − 908.73 = 1,841.27);
//   net 10,000.00 − 932.31 − 2,500.00 − 500.00 = 6,067.69.
TEST_F(CalculoAutonomoTest, EstrangeiroNaoResidenteTemOIrSobreOBrutoSemDeducoes) {
    Exec("insert into QRH_BASE_TTERC_DEP (BDCODTER, BDCODDEP, BDNOMDEP, BDDEPIR) values (1182, 1, 'Mary', 'TRUE')");
    const struct {
        const char *taxaPropria;
        Currency irrf, liquido;
    } casos[] = {{"TRUE", 1500.00_brl, 7067.69_brl}, {"FALSE", 2500.00_brl, 6067.69_brl}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("taxa própria ") + c.taxaPropria);
        Exec(std::string("update QRH_BASE_TTERC_RPA set BDACORDOINSSTERC = 'FALSE', BDPERCIRTERC = 15, BDPIRTERC = '") +
             c.taxaPropria + "' where BDCODTER = 1182");
        const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1182}, true);
        ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
        EXPECT_EQ(Coluna("BDVALORINSS", 1182, 1), 932.31_brl);
        EXPECT_EQ(Coluna("BDBASEIR", 1182, 1), 10000.00_brl);
        EXPECT_EQ(Coluna("BDVALORIR", 1182, 1), c.irrf);
        EXPECT_EQ(Coluna("BDVALORDEP", 1182, 1), 0.00_brl);
        EXPECT_EQ(Coluna("BDLIQUIDO", 1182, 1), c.liquido);
    }
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST(BasesServicos, ItensPorEmpresaETerceiroEIndicesForaDaLista) {
    TBasesServicos bases;
    TItemsBaseServicos *a = bases.Add();
    EXPECT_EQ(a->FBase, Currency());
    EXPECT_EQ(a->FDataServ.Days(), 0);
    EXPECT_FALSE(a->FUtilizaDescontoSimplificado);
    a->FCodEmp = 1;
    a->FCodAut = 1180;
    a->FCodServ = 2;
    a->FDataServ = TDateTime::EncodeDate(2026, 1, 15);
    TItemsBaseServicos *b = bases.Add();
    b->FCodEmp = 1;
    b->FCodAut = 1181;
    b->FDataServ = TDateTime::EncodeDate(2026, 1, 10);
    EXPECT_EQ(bases.GetItemBase(1, 1180), a);
    EXPECT_EQ(bases.GetItemBase(1, 1181), b);
    EXPECT_EQ(bases.GetItemBase(2, 1180), nullptr);
    // Before a service: an earlier date, or the same date and a lower service code.
    struct Caso {
        int dia, serv;
        bool antes;
    } casos[] = {{16, 1, true}, {15, 3, true}, {15, 2, false}, {15, 1, false}, {14, 9, false}};
    for (const Caso &c : casos)
        EXPECT_EQ(bases.GetItemBase(1, 1180, TDateTime::EncodeDate(2026, 1, c.dia), c.serv) == a, c.antes)
            << c.dia << "/" << c.serv;
    auto outra = std::make_unique<TItemsBaseServicos>();
    TItemsBaseServicos *c = outra.get();
    bases.SetItem(1, std::move(outra));
    EXPECT_EQ(bases.GetItem(1), c);
    for (int i : {-1, 2}) {
        try {
            bases.GetItem(i);
            ADD_FAILURE() << i;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.what(), "List index is out of bound (TBasesServicos.GetItem)");
        }
        try {
            bases.SetItem(i, std::make_unique<TItemsBaseServicos>());
            ADD_FAILURE() << i;
        } catch (const Exception &e) {
            EXPECT_STREQ(e.what(), "List index is out of bound (TBasesServicos.SetItem)");
        }
    }
}

// A third service of Marcos, 4,000.00 on 29/01 paid 30/01, without ISS, after the demo's two (4,000.00 on 15/01
// and 3,500.00 on 28/01, his other link with 6,000.00 of INSS base):
//   INSS: the ceiling of 8,475.55 was taken by the link (6,000.00) and service 1 (2,475.55) → 0;
//   IR of the month on 4,000.00 + 3,500.00 + 4,000.00 = 11,500.00 less the simplified 607.20 (more than the
//   INSS of 272.31) = 10,892.80 × 27.5 % − 908.73 = 2,995.52 − 908.73 = 2,086.79, less the 986.79 withheld
//   by service 2 = 1,100.00; net 4,000.00 − 1,100.00 = 2,900.00.
// Without service 2: the month is 4,000.00 + 4,000.00 = 8,000.00 − 607.20 = 7,392.80 × 27.5 % − 908.73 =
//   2,033.02 − 908.73 = 1,124.29, nothing withheld before; net 4,000.00 − 1,124.29 = 2,875.71.
const Esperado kMarcos3{1180,        3,        4000.00_brl, 0.00_brl, 0.00_brl,   4000.00_brl,
                        1100.00_brl, 0.00_brl, 0.00_brl,    0.00_brl, 2900.00_brl};
const Esperado kMarcos3SemO2{1180,        3,        4000.00_brl, 0.00_brl, 0.00_brl,   4000.00_brl,
                             1124.29_brl, 0.00_brl, 0.00_brl,    0.00_brl, 2875.71_brl};

void TerceiroServicoDeMarcos() {
    Exec("insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDREFSERV, BDDATASERV, BDDATAPAGSERV, "
         "BDVALORSERV, BDPERCISS, BDNRDOC, BDCODCID) values (1, 1180, 3, 202601, '2026-01-29', '2026-01-30', 4000.00, "
         "0, '103', 3550308)");
}

void ExcluiMarcos() {
    ConexaoAtual()->StartTransaction();
    for (int serv : {1, 2, 3})
        TCalculoServicoAutonomo::Exclui(1, 1180, serv);
    ConexaoAtual()->Commit();
}

// The run's services of one person, stored in batches of one, two (the third service in a batch after the
// others') or all: each sees the earlier ones of the run, and the stored rows are those of the law.
TEST_F(CalculoAutonomoTest, OSegundoEOTerceiroServicoDaPessoaNaExecucaoVeemOsAnteriores) {
    TerceiroServicoDeMarcos();
    for (int porTransacao : {1, 2, kServicosPorTransacao}) {
        SCOPED_TRACE("serviços por transação: " + std::to_string(porTransacao));
        ExcluiMarcos();
        std::vector<int> progresso;
        const TRunAutonomos run = CalculaServicosDoMes(
            1, 202601, {1180}, false, [&](int f, int) { progresso.push_back(f); }, porTransacao);
        ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
        ASSERT_EQ(run.Calculados.size(), 3u);
        EXPECT_EQ(progresso, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(ConexaoAtual()->InTransaction());
        ConfereGravado(kMarcos1);
        ConfereGravado(kMarcos2);
        ConfereGravado(kMarcos3);
        // The shared ceiling: the third service's other sources are the link's 641.51 and service 1's 272.31.
        EXPECT_EQ(run.Calculados[2].InssOutros, 641.51_brl + 272.31_brl);
        EXPECT_EQ(run.Calculados[2].IrrfAnterior, 986.79_brl);
    }
}

// The running bases of the run: INSS of January by the service dates, 4,000.00 + 3,500.00 + 4,000.00 =
// 11,500.00 of base before the ceiling and 272.31 withheld; IR of January by the payment dates, 11,500.00 of
// gross base, 986.79 + 1,100.00 = 2,086.79 withheld (the month's table on the month's sum), 272.31 of INSS
// deducted, the simplified discount taken by the last service. A new run starts them again.
TEST_F(CalculoAutonomoTest, AsBasesCorrentesDaExecucaoSomamOsServicosGravados) {
    TerceiroServicoDeMarcos();
    TCalculoServicoAutonomo calc;
    calc.IniciaSelecao();
    for (int serv : {1, 2, 3}) {
        ConexaoAtual()->StartTransaction();
        calc.AtualizaBases(calc.CalculaEGrava(1, 1180, serv));
        ConexaoAtual()->Commit();
    }
    calc.EncerraSelecao();
    ASSERT_EQ(calc.BasesINSS().Count(), 1);
    const TItemsBaseServicos &inss = *calc.BasesINSS().GetItemBase(1, 1180);
    EXPECT_EQ(inss.FBase, 11500.00_brl);
    EXPECT_EQ(inss.FValor, 272.31_brl);
    EXPECT_EQ(inss.FCodServ, 3);
    EXPECT_EQ(inss.FDataServ, TDateTime::EncodeDate(2026, 1, 29));
    const TItemsBaseServicos &ir = *calc.BasesIR().GetItemBase(1, 1180);
    EXPECT_EQ(ir.FBase, 11500.00_brl);
    EXPECT_EQ(ir.FValor, 2086.79_brl);
    EXPECT_EQ(ir.FVALORINSSDESCIR, 272.31_brl);
    EXPECT_TRUE(ir.FUtilizaDescontoSimplificado);
    EXPECT_EQ(ir.FDataServ, TDateTime::EncodeDate(2026, 1, 30));
    // What was stored agrees with the running sums.
    EXPECT_EQ(LinhasDe("select cast(sum(BDVALORIR) as numeric(18,2)) from QRHF_BASE_CALC_TERC where BDCODTER = 1180"),
              std::vector<std::string>{"2086.79"});
    calc.IniciaSelecao();
    EXPECT_EQ(calc.BasesINSS().Count(), 0);
    EXPECT_EQ(calc.BasesIR().Count(), 0);
}

// Service 2's store fails (its tax-book link refused) in the middle of a batch of three: it alone is undone,
// with nothing of it left in any table; services 1 and 3 are stored in the batch, service 3 taxed without
// service 2, and only their expenses go to the financial module, after the commit.
std::vector<std::string> Chaves(const std::vector<TCalculo_Autonomo::TServicoSelecionado> &prServicos) {
    std::vector<std::string> r;
    for (const auto &s : prServicos)
        r.push_back(std::to_string(s.CodTer) + "/" + std::to_string(s.CodServ));
    return r;
}

// The selection of January's services: by company and dates in the order the month taxes them (10/01, 15/01,
// 20/01, 25/01, 28/01), by third parties, by class, by the import batch alone, with the stored calculations
// read once; a service held in memory is its one row with its value.
TEST_F(CalculoAutonomoTest, ASelecaoDosServicosPorCondicoesLoteEGravados) {
    const TDateTime ini = TDateTime::EncodeDate(2026, 1, 1), fim = TDateTime::EncodeDate(2026, 1, 31);
    TCalculoServicoAutonomo calc;
    TCondicoesAutonomo empresa;
    empresa.CodEmp = 1;
    EXPECT_EQ(Chaves(calc.SelecionaServicos(empresa, ini, fim, false)),
              (std::vector<std::string>{"1181/1", "1180/1", "1182/1", "1181/2", "1180/2"}));
    TCondicoesAutonomo terceiros = empresa;
    terceiros.Terceiros = {1180, 1182};
    EXPECT_EQ(Chaves(calc.SelecionaServicos(terceiros, ini, fim, false)),
              (std::vector<std::string>{"1180/1", "1182/1", "1180/2"}));
    TCondicoesAutonomo classe = empresa;
    classe.Classes = {1181};
    EXPECT_EQ(Chaves(calc.SelecionaServicos(classe, ini, fim, false)), std::vector<std::string>{"1182/1"});
    // February has no service.
    EXPECT_TRUE(
        calc.SelecionaServicos(empresa, TDateTime::EncodeDate(2026, 2, 1), TDateTime::EncodeDate(2026, 2, 28), false)
            .empty());

    // The import's batch: its services whatever their company and date; -1 takes every batch.
    Exec("update QRH_BASE_TSERVTERC set BDLOTEIMPORTACAO = 7 where BDCODTER = 1181");
    Exec("update QRH_BASE_TSERVTERC set BDLOTEIMPORTACAO = 8 where BDCODTER = 1182");
    calc.Calculo().FFiltroLoteImportacao = 7;
    EXPECT_EQ(Chaves(calc.SelecionaServicos({}, TDateTime(), TDateTime(), true)),
              (std::vector<std::string>{"1181/1", "1181/2"}));
    calc.Calculo().FFiltroLoteImportacao = 8;
    EXPECT_EQ(Chaves(calc.SelecionaServicos(empresa, ini, fim, true)), std::vector<std::string>{"1182/1"});
    calc.Calculo().FFiltroLoteImportacao = -1;
    EXPECT_EQ(calc.SelecionaServicos(empresa, ini, fim, true).size(), 5u);

    // Stored services are not calculated again unless recalculation is asked.
    calc.CalculaEGrava(1, 1180, 1);
    calc.SelecionaServicos(empresa, ini, fim, false);
    EXPECT_FALSE(calc.Calculo().ServicoACalcular(1, 1180, 1));
    EXPECT_TRUE(calc.Calculo().ServicoACalcular(1, 1180, 2));
    calc.SelecionaServicos(empresa, ini, fim, true);
    EXPECT_TRUE(calc.Calculo().ServicoACalcular(1, 1180, 1));

    // A service in memory: the third party's register with the object's figures; its value is the
    // calculation's service value, and a value of 0 leaves the row's.
    TObjCalcAutonomoMemory memoria;
    memoria.CodEmp = 1;
    memoria.CodTer = 1180;
    memoria.DataServ = TDateTime::EncodeDate(2026, 1, 29);
    memoria.DataPag = TDateTime::EncodeDate(2026, 1, 30);
    memoria.Valor = 1234.56_brl;
    TTabelasCalculo tabelas;
    TParCalculo filtro;
    calc.Calculo().Select_Calc(nullptr, {}, &tabelas, filtro, TDateTime(), TDateTime(), &memoria);
    EXPECT_TRUE(tabelas.wColcon_doc);
    ASSERT_EQ(calc.Calculo().ServicosSelecionados().size(), 1u);
    const auto &m = calc.Calculo().ServicosSelecionados()[0];
    EXPECT_EQ(m.Nome, "Marcos Antônio Ribeiro");
    EXPECT_EQ(m.Valor, 1234.56_brl);
    EXPECT_EQ(m.DataPag, TDateTime::EncodeDate(2026, 1, 30));
    EXPECT_EQ(calc.Calculo().FValorServico, 1234.56_brl);
    calc.SelecionaServicos(empresa, ini, fim, false);
    EXPECT_EQ(calc.Calculo().FValorServico, Currency());
}

// What a month run stores, every table of it, each row as text without the keys the generators give
// (entries, tax-book movements) and the hour a status was written, sorted.
std::vector<std::string> LinhasDoMesGravadas() {
    std::vector<std::string> todas;
    for (const char *tabela :
         {"QRHF_BASE_CALC_TERC", "QRHF_BASE_ITEMS_CALCTERC", "QRHF_EMP_MV_AUT_CALC", "QRHF_EMP_TDADOSCALC_BAIXA",
          "QSUC_EMPRESAS_TLAN", "TOL_QRHF_EMP_TCALC_AUT", "TOL_QRHF_EMP_TVERBA_AUT", "QEF_EMP_TMOVSER",
          "QEF_EMP_TMOVSERSTATUS", "QEF_EMP_TMOVSERITENS", "QEF_EMP_TMOVSERRET", "TOL_QEF_EMP_TSERAUTOFOLHA"}) {
        std::string colunas;
        for (const std::string &c :
             LinhasDe(std::string("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '") +
                      tabela + "' order by RDB$FIELD_POSITION"))
            if (c != "BDCHAVE" && c != "BDCHAVEEF" && c != "BDHORA")
                colunas += (colunas.empty() ? "" : " || '|' || ") + ("coalesce(cast(" + c + " as varchar(500)), '~')");
        for (std::string &l : LinhasDe("select '" + std::string(tabela) + "|' || " + colunas + " from " + tabela))
            todas.push_back(std::move(l));
    }
    std::sort(todas.begin(), todas.end());
    return todas;
}

// The month's services stored in batches are the rows of the run that stored each in a transaction of its
// own, as the run did before: January of the demo with Marcos's third service, every table, keys aside.
TEST_F(CalculoAutonomoTest, OMesGravadoEmLotesTemAsLinhasDoMesGravadoServicoAServico) {
    TerceiroServicoDeMarcos();
    TCalculoServicoAutonomo calc;
    for (const TChaveServico &k : ServicosDoMes(1, 202601, {}))
        calc.CalculaEGrava(k.CodEmp, k.CodTer, k.CodServ);
    const std::vector<std::string> servicoAServico = LinhasDoMesGravadas();
    ASSERT_GT(servicoAServico.size(), 50u);
    ConexaoAtual()->StartTransaction();
    for (const TChaveServico &k : ServicosDoMes(1, 202601, {}))
        TCalculoServicoAutonomo::Exclui(k.CodEmp, k.CodTer, k.CodServ);
    ConexaoAtual()->Commit();
    for (int porTransacao : {2, kServicosPorTransacao}) {
        const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {}, false, {}, porTransacao);
        EXPECT_TRUE(run.Falhas.empty());
        EXPECT_EQ(run.Calculados.size(), 6u);
        EXPECT_EQ(LinhasDoMesGravadas(), servicoAServico) << porTransacao;
        ConexaoAtual()->StartTransaction();
        for (const TChaveServico &k : ServicosDoMes(1, 202601, {}))
            TCalculoServicoAutonomo::Exclui(k.CodEmp, k.CodTer, k.CodServ);
        ConexaoAtual()->Commit();
    }
}

TEST_F(CalculoAutonomoTest, UmServicoQueFalhaNoMeioDoLoteEDesfeitoSozinho) {
    TerceiroServicoDeMarcos();
    Exec("create exception E_TESTE_SERVICO 'servico recusado pelo teste'");
    Exec("create trigger T_TESTE_SERVICO for TOL_QEF_EMP_TSERAUTOFOLHA before insert as begin if (new.BDCHAVERH = 2) "
         "then exception E_TESTE_SERVICO; end");
    std::vector<TDadosProcessoConciliado> despesas;
    bool emTransacao = false;
    ReceptorDespesasGuard receptor([&](TComponent *, const TListaProcessoConciliado &l) {
        emTransacao = emTransacao || ConexaoAtual()->InTransaction();
        despesas.insert(despesas.end(), l.begin(), l.end());
    });
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {1180}, false);
    ASSERT_EQ(run.Falhas.size(), 1u);
    EXPECT_EQ(run.Falhas[0].Chave.CodServ, 2);
    EXPECT_NE(run.Falhas[0].Motivo.find("Serviço não gravado"), std::string::npos) << run.Falhas[0].Motivo;
    ASSERT_EQ(run.Calculados.size(), 2u);
    ConfereGravado(kMarcos1);
    ConfereGravado(kMarcos3SemO2);
    for (const char *sql : {"select 1 from QRHF_BASE_CALC_TERC where BDCODTER = 1180 and BDCODSERV = 2",
                            "select 1 from QRHF_BASE_ITEMS_CALCTERC where BDCODTER = 1180 and BDCODSERV = 2",
                            "select 1 from QRHF_EMP_MV_AUT_CALC where BDCODTER = 1180 and BDCODCONTRATO = 2",
                            "select 1 from QRHF_EMP_TDADOSCALC_BAIXA where BDCODTER = 1180 and BDCODSERV = 2",
                            "select 1 from TOL_QRHF_EMP_TCALC_AUT where BDCODTER = 1180 and BDCODSERV = 2",
                            "select 1 from TOL_QEF_EMP_TSERAUTOFOLHA where BDCODTERRH = 1180 and BDCHAVERH = 2"})
        EXPECT_TRUE(LinhasDe(sql).empty()) << sql;
    // One tax-book movement each for services 1 and 3.
    EXPECT_EQ(LinhasDe("select count(*) from QEF_EMP_TMOVSER"), std::vector<std::string>{"2"});
    ASSERT_EQ(despesas.size(), 2u);
    EXPECT_EQ(despesas[0].CodContrato, 1);
    EXPECT_EQ(despesas[1].CodContrato, 3);
    EXPECT_EQ(despesas[1].Valor, 2875.71_brl);
    EXPECT_FALSE(emTransacao);
}

// The company's rounding option for its services' net pay, and its rounding of the payrolls: the unit
// (BDARREMP 1: R$ 1,00, 2: R$ 5,00) and the direction (BDTIPOARREMP 1 or less: up with its earning item,
// above 1: down with its deduction item).
void ArredondamentoDosServicos(bool prArredonda, int prUnidade = 1, int prTipo = 0) {
    Exec(std::string("update QRHF_BASE_TEMPCALC set BDARREDONDAAU = '") + (prArredonda ? "TRUE" : "FALSE") +
         "', BDARREMP = " + std::to_string(prUnidade) + ", BDTIPOARREMP = " + std::to_string(prTipo) +
         " where BDCODEMP = 1");
}

// A company that rounds its services' net pay rounds it as it rounds its payrolls, with its items 20
// ("9.001.0.0", an earning) and 21 ("9.001.1.0", a deduction). Marcos's first service: 4,000.00 − 272.31 of
// INSS − 80.00 of ISS = 3,647.69:
//   option off: no rounding, net 3,647.69;
//   R$ 1,00 up: 3,648.00 − 3,647.69 = 0.31 (item 20), net 3,648.00;
//   R$ 1,00 down: 3,647.69 − 3,647.00 = 0.69 (item 21), net 3,647.00;
//   R$ 5,00 up: 3,650.00 − 3,647.69 = 2.31 (item 20), net 3,650.00.
// The record, its items, the write-off of its net pay and its posting take the rounded net; read back, the
// earning is an earning.
TEST_F(CalculoAutonomoTest, OLiquidoDoServicoEArredondadoQuandoAEmpresaArredonda) {
    const struct {
        const char *nome;
        bool arredonda;
        int unidade, tipo, verba;
        Currency arredondamento, liquido;
    } casos[] = {
        {"sem arredondamento", false, 1, 0, 0, 0.00_brl, 3647.69_brl},
        {"R$ 1,00 para cima", true, 1, 0, 20, 0.31_brl, 3648.00_brl},
        {"R$ 1,00 para baixo", true, 1, 2, 21, 0.69_brl, 3647.00_brl},
        {"R$ 5,00 para cima", true, 2, 0, 20, 2.31_brl, 3650.00_brl},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ArredondamentoDosServicos(c.arredonda, c.unidade, c.tipo);
        // A run reads the company's parameters once: each case is a run of its own.
        TCalculoServicoAutonomo calc;
        const TServicoCalculado s = calc.CalculaEGrava(1, 1180, 1);
        EXPECT_EQ(s.Liquido, c.liquido);
        const auto item = std::find_if(s.Itens.begin(), s.Itens.end(),
                                       [](const TItemServicoAutonomo &i) { return i.Verba == 20 || i.Verba == 21; });
        if (c.verba == 0) {
            EXPECT_EQ(item, s.Itens.end());
        } else {
            ASSERT_NE(item, s.Itens.end());
            EXPECT_EQ(item->Verba, c.verba);
            EXPECT_EQ(item->Valor, c.arredondamento);
            EXPECT_EQ(item->Tipo, c.verba == 20 ? 0 : 1); // the JSON's "provento" or "desconto"
        }
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), c.liquido);
        EXPECT_EQ(LinhasDe("select BDCODVER || ':' || cast(BDVALOR as numeric(18,2)) from QRHF_BASE_ITEMS_CALCTERC "
                           "where BDCODTER = 1180 and BDCODSERV = 1 and BDCODVER in (20, 21)"),
                  c.verba == 0
                      ? std::vector<std::string>{}
                      : std::vector<std::string>{std::to_string(c.verba) + ":" + c.arredondamento.ToString(2)});
        EXPECT_EQ(
            LinhasDe("select cast(BDLIQUIDO as numeric(18,2)) || '' from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = "
                     "1 and BDCODEMP = 1 and BDCODTER = 1180 and BDCODSERV = 1"),
            std::vector<std::string>{c.liquido.ToString(2)});
        // The net pay posted on the worker's class is the rounded one, and the rounding on its own entry.
        EXPECT_EQ(
            LinhasDe("select cast(l.BDVALOR as numeric(18,2)) || '' from QSUC_EMPRESAS_TLAN l join "
                     "TOL_QRHF_EMP_TCALC_AUT t on t.BDCHAVE = l.BDCHAVE where t.BDCODTER = 1180 and t.BDCODSERV = 1"),
            std::vector<std::string>{c.liquido.ToString(2)});
        const std::vector<TServicoCalculado> lidos = LeServicosGravados(1, 202601, {1180});
        ASSERT_FALSE(lidos.empty());
        for (const TItemServicoAutonomo &i : lidos[0].Itens)
            if (i.Verba == 20 || i.Verba == 21)
                EXPECT_EQ(i.Tipo, i.Verba == 20 ? 0 : 1);
    }
}

// The company's exclusions (QRHF_EMP_TVNEMP) reach its services: its ISS item (1184) excluded on Marcos's first
// service of 15/01/2026 (4,000.00, ISS 2 % = 80.00, INSS 272.31) is not withheld, net 4,000.00 − 272.31 =
// 3,727.69; outside the row's dates, or under a condition the interpreter finds false on the service, it is,
// net 3,647.69. A part 0 of the row's dates is the service date's.
TEST_F(CalculoAutonomoTest, AsVerbasExcluidasPelaEmpresaNaoSaoPagasNoServico) {
    const struct {
        const char *nome;
        int diaIni, mesIni, anoIni, diaFim, mesFim, anoFim;
        const char *condicao;
        bool excluida;
    } casos[] = {
        {"janeiro de 2026", 1, 1, 2026, 31, 1, 2026, "", true},
        {"de 16/01/2026", 16, 1, 2026, 31, 12, 2026, "", false},
        {"até 14/01/2026", 1, 1, 2026, 14, 1, 2026, "", false},
        {"de fevereiro", 1, 2, 2026, 0, 0, 0, "", false},
        {"partes 0: qualquer data", 0, 0, 0, 0, 0, 0, "", true},
        {"até o dia do serviço", 0, 0, 0, 15, 1, 2026, "", true},
        {"condição falsa", 1, 1, 2026, 31, 1, 2026, "totalservico > 5000", false},
        {"condição verdadeira", 1, 1, 2026, 31, 1, 2026, "totalservico > 3000", true},
    };
    TCalculoServicoAutonomo calc;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from QRHF_EMP_TVNEMP where BDCODEMP = 1 and BDCODVER = 1184");
        auto n = [](int v) { return std::to_string(v); };
        Exec("insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER, BDDIAINIVNEMP, BDMESINIVNEMP, BDANOINIVNEMP, "
             "BDDIAFIMVNEMP, BDMESFIMVNEMP, BDANOFIMVNEMP, BDDESCCONDEMP) values (1, 1184, " +
             n(c.diaIni) + ", " + n(c.mesIni) + ", " + n(c.anoIni) + ", " + n(c.diaFim) + ", " + n(c.mesFim) + ", " +
             n(c.anoFim) + ", '" + c.condicao + "')");
        const TServicoCalculado s = calc.CalculaEGrava(1, 1180, 1);
        EXPECT_EQ(s.Iss, c.excluida ? 0.00_brl : 80.00_brl);
        EXPECT_EQ(Coluna("BDLIQUIDO", 1180, 1), c.excluida ? 3727.69_brl : 3647.69_brl);
        EXPECT_EQ(LinhasDe("select count(*) from QRHF_BASE_ITEMS_CALCTERC where BDCODTER = 1180 and BDCODSERV = 1 and "
                           "BDCODVER = 1184"),
                  std::vector<std::string>{c.excluida ? "0" : "1"});
    }
}

// What a stored service leaves, its keys apart: record, items, control row, write-off row, tax-book rows and
// entries with their link rows.
std::vector<std::string> GravadoDoServico(int prTer, int prServ) {
    const std::string k = " = " + std::to_string(prTer) + " and ", s = " = " + std::to_string(prServ);
    std::vector<std::string> r;
    for (const std::string &q :
         {"select BDDATASERV, BDDATAPAGSERV, BDREFIRSERV, BDREFINSSSERV, BDCREDITOSERV, BDDEBITOSERV, BDBINSSCALC, "
          "BDBASEINSS, BDVALORINSS, BDFAIXAINSS, BDBASEIR, BDBASEIRCALC, BDVALORDEP, BDVALORIR, BDVALORRED, "
          "BDVALOUTENTIDADES, BDLIQUIDO, BDHORASERV from QRHF_BASE_CALC_TERC where BDCODEMP = 1 and BDCODTER" +
              k + "BDCODSERV" + s,
          "select BDCODVER, BDREFERENCIA, BDVALOR, BDORVERBATERC, BDIGNFORREF, BDIGNFORVAL from "
          "QRHF_BASE_ITEMS_CALCTERC where BDCODEMP = 1 and BDCODTER" +
              k + "BDCODSERV" + s + " order by BDCODVER",
          "select BDCPF, BDSEQUENCIAL, BDDATAPAGAMENTO, BDREFAPUINSS, BDBASEINSS, BDVALORINSS, BDREFAPUIRRF, "
          "BDBASEBRUTAIR, BDVALORIR, BDDEPENDENTES, BDVALSEST, BDVALSENAT from QRHF_EMP_MV_AUT_CALC where "
          "BDTIPOCALC = 4 and BDCODEMP = 1 and BDCODTER" +
              k + "BDCODCONTRATO" + s,
          "select BDCODCOL, BDREFERENCIA, BDDATA, BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 1 "
          "and BDCODEMP = 1 and BDCODTER" +
              k + "BDCODSERV" + s,
          "select t.BDORIGEM, t.BDORDEMEF, m.BDCODTER, m.BDNUMDOCINI, m.BDVALORNOTA, m.BDCODSTATUSLAN, i.BDCODNAT, "
          "i.BDVLRCONTAB, i.BDBCISSSER, i.BDVLRISSSER, r.BDVLRINSS, r.BDVLRIR, r.BDISSRET, (select count(*) from "
          "QEF_EMP_TMOVSERSTATUS st where st.BDCODEMP = m.BDCODEMP and st.BDCHAVE = m.BDCHAVE) from "
          "TOL_QEF_EMP_TSERAUTOFOLHA t join QEF_EMP_TMOVSER m on m.BDCODEMP = t.BDCODEMP and m.BDCHAVE = "
          "t.BDCHAVEEF join QEF_EMP_TMOVSERITENS i on i.BDCODEMP = t.BDCODEMP and i.BDCHAVE = t.BDCHAVEEF and "
          "i.BDORDEM = t.BDORDEMEF join QEF_EMP_TMOVSERRET r on r.BDCODEMP = t.BDCODEMP and r.BDCHAVE = "
          "t.BDCHAVEEF where t.BDCODEMP = 1 and t.BDCODTERRH" +
              k + "t.BDCHAVERH" + s,
          "select l.BDDATA, l.BDCONTADEBITO, l.BDCONTACREDITO, l.BDVALOR, l.BDCODHIS, l.BDCOMPLEMENTO, "
          "l.BDAGRUPAMENTO, 0, t.BDCODEMPSUC from QSUC_EMPRESAS_TLAN l join TOL_QRHF_EMP_TCALC_AUT t on t.BDCHAVE = "
          "l.BDCHAVE where t.BDCODEMP = 1 and t.BDCODTER" +
              k + "t.BDCODSERV" + s +
              " union all select l.BDDATA, l.BDCONTADEBITO, l.BDCONTACREDITO, l.BDVALOR, l.BDCODHIS, "
              "l.BDCOMPLEMENTO, l.BDAGRUPAMENTO, t.BDCODVER, t.BDCODEMPSUC from QSUC_EMPRESAS_TLAN l join "
              "TOL_QRHF_EMP_TVERBA_AUT t on t.BDCHAVE = l.BDCHAVE where t.BDCODEMP = 1 and t.BDCODTER" +
              k + "t.BDCODSERV" + s + " order by 8, 4"}) {
        const std::vector<std::string> linhas = LinhasDe(q);
        if (linhas.empty())
            ADD_FAILURE() << "nada gravado: " << q;
        r.insert(r.end(), linhas.begin(), linhas.end());
        r.push_back("--");
    }
    return r;
}

// The commit script of a service, for a caller that runs it itself: built, nothing is written; run in one
// transaction, it stores what CalculaEGrava stores (with the company's rounding: Marcos's first service,
// 3,647.69 rounded up by 0.31 to 3,648.00), opening with the calculation's origin and closing with 201; run
// over the stored service, it replaces it (one record, entries not doubled).
TEST_F(CalculoAutonomoTest, OScriptDeGravacaoDoServicoGravaOMesmoQueOCalculo) {
    ArredondamentoDosServicos(true);
    TCalculoServicoAutonomo calc;
    EXPECT_EQ(calc.CalculaEGrava(1, 1180, 1).Liquido, 3648.00_brl);
    const std::vector<std::string> gravado = GravadoDoServico(1180, 1);
    ConexaoAtual()->StartTransaction();
    TCalculoServicoAutonomo::Exclui(1, 1180, 1);
    ConexaoAtual()->Commit();
    TServicoCalculado s;
    const TListaScript script = calc.GetScriptCommit(1, 1180, 1, &s);
    EXPECT_EQ(s.Liquido, 3648.00_brl);
    ASSERT_GT(script.Count(), 2);
    EXPECT_EQ(script[0].Text(), "execute procedure SP_QRH_SETA_ORIGEM_CALC(201)");
    EXPECT_EQ(script[script.Count() - 1].Text(), "execute procedure SP_QRH_SETA_ORIGEM_CALC(201)");
    EXPECT_TRUE(LinhasDe("select 1 from QRHF_BASE_CALC_TERC where BDCODTER = 1180 and BDCODSERV = 1").empty());
    EXPECT_TRUE(LinhasDe("select 1 from QSUC_EMPRESAS_TLAN l join TOL_QRHF_EMP_TCALC_AUT t on t.BDCHAVE = l.BDCHAVE "
                         "where t.BDCODTER = 1180 and t.BDCODSERV = 1")
                    .empty());
    EXPECT_EQ(TDAOFactory::Executa_Script(script), "");
    EXPECT_EQ(GravadoDoServico(1180, 1), gravado);
    EXPECT_EQ(TDAOFactory::Executa_Script(calc.GetScriptCommit(1, 1180, 1)), "");
    EXPECT_EQ(GravadoDoServico(1180, 1), gravado);
    EXPECT_EQ(LinhasDe("select count(*) from QEF_EMP_TMOVSER"), std::vector<std::string>{"1"});
    // A service whose posting does not balance gives no script: its net pay has no account.
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 0, BDCONTACREDITO = 0 where BDCHAVECONFIG = "
         "'LIQFN(3)'");
    TCalculoServicoAutonomo outra;
    EXPECT_THROW(outra.GetScriptCommit(1, 1180, 2), EDadosInvalidos);
}

// The month's stored services read back a page at a time come in the order the month taxes them (date, hour
// with none first, service, worker) whatever the page's size, each once, with what a single reading gives:
// January's six services put on two days, with hours that tie, differ by half a second or are missing.
TEST_F(CalculoAutonomoTest, OsServicosGravadosLidosEmPaginasVemNaOrdemDoMes) {
    TerceiroServicoDeMarcos();
    const TRunAutonomos run = CalculaServicosDoMes(1, 202601, {}, false);
    ASSERT_TRUE(run.Falhas.empty()) << run.Falhas[0].Motivo;
    ASSERT_EQ(run.Calculados.size(), 6u);
    TConexao &con = *ConexaoAtual();
    con.StartTransaction();
    const std::vector<std::pair<std::string, std::string>> horas = {
        {"NULL", "2026-01-10"},       {"'08:00:00'", "2026-01-10"}, {"'08:00:00.5'", "2026-01-10"},
        {"'08:00:00'", "2026-01-10"}, {"NULL", "2026-01-10"},       {"'07:59:59'", "2026-01-20"}};
    size_t i = 0;
    for (const TServicoCalculado &s : run.Calculados) {
        const auto &[hora, dia] = horas.at(i++);
        con.Execute("update QRH_BASE_TSERVTERC set BDHORASERV = " + hora +
                        " where BDCODEMP = 1 and BDCODTER = ? and BDCODSERV = ?",
                    {Variant(s.CodTer), Variant(s.CodServ)});
        con.Execute("update QRHF_BASE_CALC_TERC set BDDATASERV = '" + dia +
                        "' where BDCODEMP = 1 and BDCODTER = ? and BDCODSERV = ?",
                    {Variant(s.CodTer), Variant(s.CodServ)});
    }
    con.Commit();
    const std::vector<std::string> ordem = LinhasDe(
        "select c.BDCODTER || '/' || c.BDCODSERV from QRHF_BASE_CALC_TERC c join QRH_BASE_TSERVTERC s on "
        "s.BDCODEMP = c.BDCODEMP and s.BDCODTER = c.BDCODTER and s.BDCODSERV = c.BDCODSERV where c.BDCODEMP = 1 "
        "and c.BDDATASERV between '2026-01-01' and '2026-01-31' order by c.BDDATASERV, s.BDHORASERV nulls first, "
        "c.BDCODSERV, c.BDCODTER");
    ASSERT_EQ(ordem.size(), 6u);
    // Each service as the reading gives it: key, net pay, items.
    const auto linha = [](const TServicoCalculado &s) {
        std::string l = std::to_string(s.CodTer) + "/" + std::to_string(s.CodServ) + " " + s.Liquido.ToString(2);
        for (const TItemServicoAutonomo &it : s.Itens)
            l += " " + std::to_string(it.Verba) + "=" + it.Valor.ToString(2);
        return l;
    };
    std::vector<std::string> inteira;
    for (const TServicoCalculado &s : LeServicosGravados(1, 202601, {}))
        inteira.push_back(linha(s));
    ASSERT_EQ(inteira.size(), 6u);
    for (size_t k = 0; k < ordem.size(); ++k)
        EXPECT_EQ(inteira[k].substr(0, inteira[k].find(' ')), ordem[k]);
    for (int pagina : {1, 2, 3, 5, 6, 7}) {
        SCOPED_TRACE("página de " + std::to_string(pagina));
        std::vector<std::string> lidas;
        PercorreServicosGravados(
            1, 202601, {}, [&](const TServicoCalculado &s) { lidas.push_back(linha(s)); }, pagina);
        EXPECT_EQ(lidas, inteira);
    }
    // Of some workers, and the keys and the count the kind's summary reads.
    std::vector<std::string> deMarcos;
    PercorreServicosGravados(
        1, 202601, {1180}, [&](const TServicoCalculado &s) { deMarcos.push_back(linha(s)); }, 1);
    std::vector<std::string> esperado;
    std::copy_if(inteira.begin(), inteira.end(), std::back_inserter(esperado),
                 [](const std::string &l) { return l.rfind("1180/", 0) == 0; });
    EXPECT_EQ(deMarcos, esperado);
    EXPECT_EQ(deMarcos.size(), 3u);
    std::vector<std::string> chaves;
    for (const TChaveServico &k : ChavesServicosGravados(1, 202601, {}))
        chaves.push_back(std::to_string(k.CodTer) + "/" + std::to_string(k.CodServ));
    EXPECT_EQ(chaves, ordem);
    EXPECT_EQ(ContaServicosGravados(1, 202601, {}), 6);
    EXPECT_EQ(ContaServicosGravados(1, 202601, {1180}), 3);
    EXPECT_EQ(ContaServicosGravados(1, 202602, {}), 0);
}

} // namespace
} // namespace folha::test
