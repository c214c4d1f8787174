// The termination month in the normal payroll on the demo company, with the demo's termination kinds
// and their items: what each kind pays and the taxes each item carries, read back from the stored
// payslip; and the termination preview, which runs the same payroll for a requested termination and
// stores it only in the preview tables.
#include "JaneiroDemoTeste.h"
#include "payroll/normal/uCalculo_FolhaNormal_Prev_Resc.h"
#include "payroll/normal/uRegistroRescisao.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace folha::test {
namespace {

//! The stored items of an employee's payroll (or preview) as code → "reference|value".
std::map<int, std::string> Itens(const std::string &prSql) {
    std::map<int, std::string> itens;
    for (const auto &r : ConexaoAtual()->Query(prSql).rows)
        itens[r.at(0).AsInteger()] = r.at(1).AsCurrency().ToString(2) + "|" + r.at(2).AsCurrency().ToString(2);
    return itens;
}

std::map<int, std::string> ItensFolha(int prCol) {
    return Itens("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDREFFN = "
                 "202601 and BDCODCOL = " +
                 std::to_string(prCol));
}

std::map<int, std::string> ItensPrevia(int prCol) {
    return Itens("select BDCODVER, BDREFVFNPR, BDVALVFNPR from QRHF_EMP_TVERBAFN_PREV_RESC where BDCODEMP = 1 and "
                 "BDCODCOL = " +
                 std::to_string(prCol));
}

//! The stored payslip items of an employee's 01/2026 payroll, as the termination command reads them.
std::vector<ItemHolerite> ItensHolerite(int prCol) {
    std::vector<ItemHolerite> itens;
    for (const auto &r : ConexaoAtual()
                             ->Query("select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 "
                                     "and BDREFFN = 202601 and BDCODCOL = " +
                                     std::to_string(prCol))
                             .rows)
        itens.push_back({r.at(0).AsInteger(), "", "", r.at(1).AsCurrency(), r.at(2).AsCurrency()});
    return itens;
}

std::string Texto(const std::map<int, std::string> &prItens) {
    std::string t;
    for (const auto &[codigo, valores] : prItens)
        t += std::to_string(codigo) + ":" + valores + " ";
    return t;
}

class RescisaoMesTest : public DemoDatabaseTest {
protected:
    RescisaoMesTest() { IncluiImpostosNaEmpresaDemo(); }

    //! Employee 4 (admitted on 05/11/2018, 2,980.00 a month) leaves on 20/01/2026 for the kind given,
    //! with the notice's kind and days as the termination command writes them.
    static void Rescinde(int prMotivo, int prTipoAviso, int prDiasInd, const std::string &prProjecao, double prSaldo,
                         int prPercMulta) {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, "
             "BDDATANOTIF, BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDPROJECAOAVISO, BDREFPROJECAOAVISO, BDSALDOFGTS, "
             "BDPERFGTSRESC) values (1, 4, '2026-01-20', 202601, " +
             std::to_string(prMotivo) + ", '2026-01-20', '2026-01-30', 202601, '" + prProjecao + "', " +
             prProjecao.substr(0, 4) + prProjecao.substr(5, 2) + ", " + std::to_string(prSaldo) + ", " +
             std::to_string(prPercMulta) + ")");
        Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, "
             "BDINICIATIVA, BDJUSTACAUSA) select 1, 4, " +
             std::to_string(prTipoAviso) + ", " + std::to_string(prDiasInd) +
             ", BDINICIATIVA, BDJUSTACAUSA from QRH_BASE_TPREPRESC where BDCODPRES = " + std::to_string(prMotivo));
    }

    void Calcula() {
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 4", true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

// Employee 4 earns 3,143.90 a month in 2026; 7 full years of service give 51 days of notice, projected to
// 12/03/2026. What each kind pays of the termination items (value, "" when the item is not paid):
// the notice (500), the 13th for January and February (501), the fine (506) and the 13th's own INSS (312).
TEST_F(RescisaoMesTest, EachKindPaysItsItemsWithTheirTaxes) {
    struct Caso {
        int motivo, tipoAviso, dias;
        const char *projecao;
        int multa;
        const char *aviso, *decimo, *inss13;
    };
    for (const Caso c : {Caso{11, 0, 51, "2026-03-12", 40, "51.00|5344.63", "2.00|523.98", "7.50|39.30"},
                         Caso{12, 3, 0, "2026-01-20", 0, "", "", ""},
                         Caso{13, 2, 0, "2026-01-20", 0, "", "1.00|261.99", "7.50|19.65"},
                         Caso{14, 0, 51, "2026-03-12", 20, "51.00|2672.32", "2.00|523.98", "7.50|39.30"},
                         Caso{15, 3, 0, "2026-01-20", 0, "", "1.00|261.99", "7.50|19.65"}}) {
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL = 4");
        Exec("delete from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 4");
        Rescinde(c.motivo, c.tipoAviso, c.dias, c.projecao, 0, c.multa);
        Calcula();
        auto itens = ItensFolha(4);
        SCOPED_TRACE("motivo " + std::to_string(c.motivo) + ": " + Texto(itens));
        EXPECT_EQ(itens[500], c.aviso);
        EXPECT_EQ(itens[501], c.decimo);
        EXPECT_EQ(itens[312], c.inss13);
        // The indemnified vested vacation and its third are paid by every kind, without INSS: the month's
        // INSS base is the salary of the days worked less the absence.
        EXPECT_NE(itens[502], "");
        EXPECT_NE(itens[512], "");
        const auto base = ConexaoAtual()->Query("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and "
                                                "BDCODCOL = 4 and BDREFFN = 202601");
        ASSERT_EQ(base.rows.size(), 1u);
        EXPECT_EQ(base.rows[0][0].AsCurrency().ToString(2), "1923.52");
    }
}

TEST_F(RescisaoMesTest, ThePreviewIsStoredApartAndLeavesThePayrollAsItWas) {
    Exec("insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDDATARESCISAOPREV, BDCODPRES, BDREFRESCISAOPREV, "
         "BDDATANOTIFPREV, BDTIPOAVPREVPREV, BDDIASAVISOINDPREV, BDPROJECAOAVISOPREV, BDREFPROJECAOAVISOPREV, "
         "BDPERFGTSRESCPREV) values (1, 4, '2026-01-20', 11, 202601, '2026-01-20', 0, 51, '2026-03-12', 202603, 40)");
    const auto estado = [] {
        return LinhasDe("select (select count(*) from QSUC_EMPRESAS_TLAN), (select count(*) from "
                        "QRHF_EMP_TFOLHANORMAL), (select count(*) from QRH_EMP_TRESCISAO), (select count(*) from "
                        "QRHF_EMP_TSEGURODESEMPREGO) from RDB$DATABASE");
    };
    const auto antes = estado();
    std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> previa(TCalculo::Create<TCalculo_FolhaNormal_Prev_Resc>(&owner));
    previa->SetInconsistencia(&lista);
    previa->pGravaCalculo(true);
    previa->Select_Calc(&owner, 202601, "BDCODEMP = 1", "", nullptr, TParCalculo(), TDateTime(), TDateTime());
    // Only the employee with a request is selected, with the request as the termination.
    ASSERT_EQ(previa->RecordCount(), 1);
    EXPECT_EQ(previa->GetCODCOL(), 4);
    EXPECT_EQ(previa->GetDataRescisao().YYYYMMDD(), 20260120);
    ExecutaCalculoGeral(*previa, 10);
    previa->FreeCalc();
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto itens = ItensPrevia(4);
    EXPECT_EQ(itens.at(500), "51.00|5344.63") << Texto(itens);
    EXPECT_EQ(itens.at(501), "2.00|523.98") << Texto(itens);
    EXPECT_EQ(estado(), antes);
    // The same termination registered and calculated pays the same items.
    Rescinde(11, 0, 51, "2026-03-12", 0, 40);
    Calcula();
    EXPECT_EQ(ItensFolha(4), itens);
}

TEST_F(RescisaoMesTest, ThePreviewOfAnEmployeeWithTakersIsStoredPerTakerAndItsSharesAddUpToTheWhole) {
    Exec("insert into QRH_EMP_TRESCISAO_PREVIA (BDCODEMP, BDCODCOL, BDDATARESCISAOPREV, BDCODPRES, BDREFRESCISAOPREV, "
         "BDDATANOTIFPREV, BDTIPOAVPREVPREV, BDDIASAVISOINDPREV, BDPROJECAOAVISOPREV, BDREFPROJECAOAVISOPREV, "
         "BDPERFGTSRESCPREV) values (1, 4, '2026-01-20', 11, 202601, '2026-01-20', 0, 51, '2026-03-12', 202603, 40)");
    const auto preve = [&] {
        std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> previa(
            TCalculo::Create<TCalculo_FolhaNormal_Prev_Resc>(&owner));
        previa->SetInconsistencia(&lista);
        previa->pGravaCalculo(true);
        previa->Select_Calc(&owner, 202601, "BDCODEMP = 1", "", nullptr, TParCalculo(), TDateTime(), TDateTime());
        ExecutaCalculoGeral(*previa, 10);
        previa->FreeCalc();
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    };
    preve();
    const auto inteira = ItensPrevia(4);
    ASSERT_EQ(inteira.at(500), "51.00|5344.63") << Texto(inteira);
    // Employee 4 worked for two takers in January, from the 1st and from the 11th.
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 4, 202601, 1, '2026-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
         "(1, 4, 202601, 2, '2026-01-11')");
    preve();
    // The preview per employee gives way to one per taker, whose items add up to the whole preview's.
    EXPECT_TRUE(ItensPrevia(4).empty());
    EXPECT_EQ(LinhasDe("select BDORDEM from QRHF_EMP_TFOLTOM_PREV_RESC where BDCODEMP = 1 and BDCODCOL = 4 "
                       "order by BDORDEM"),
              (std::vector<std::string>{"1", "2"}));
    std::map<int, std::string> somas;
    for (const auto &r : ConexaoAtual()
                             ->Query("select BDCODVER, sum(BDVALVFTPR) from QRHF_EMP_TVERBAFT_PREV_RESC where "
                                     "BDCODEMP = 1 and BDCODCOL = 4 group by BDCODVER")
                             .rows)
        somas[r.at(0).AsInteger()] = r.at(1).AsCurrency().ToString(2);
    std::map<int, std::string> valores;
    for (const auto &[codigo, refValor] : inteira)
        valores[codigo] = refValor.substr(refValor.find('|') + 1);
    EXPECT_EQ(somas, valores);
}

//! The preview's split with its shares in reach of the test.
class TRateioPRTeste : public TRateioFolhaTomadorPR {
public:
    TRateioPRTeste() { FDAOFolha.reset(TFolhaTomado_Prev_RescMGR::CreateGravacaoMgr(nullptr)); }
    using TRateioFolhaTomadorPR::FParcelas;
};

TEST_F(RescisaoMesTest, APreviewWhoseSharesDoNotAddUpKeepsThePreviewStoredBefore) {
    // Employee 4's preview split in two shares that hold 60.00 of an item of 100.00: nothing may replace
    // the preview stored before, and the split says so.
    std::unique_ptr<TCalculo_FolhaNormal> calculo(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
    calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 4", nullptr, TParCalculo(), TDateTime(),
                         TDateTime());
    ASSERT_EQ(calculo->GetCODCOL(), 4);
    calculo->FVerbas->AddVerba(1, Currency(), Currency::FromUnits(100), Currency(), Currency::FromUnits(100),
                               Currency(), TOrVerba(0), "");
    TRateioPRTeste rateio;
    rateio.PrepareGravacao();
    rateio.FInconsistencias = &lista;
    rateio.FCalculoAgrupado = calculo.get();
    for (int ordem = 1; ordem <= 2; ++ordem) {
        TParcelaTomador p;
        p.Ordem = ordem;
        p.Verbas = std::make_unique<TVerbasCalc>(nullptr, calculo->GetDAOVerbaEmp());
        p.Verbas->AddVerba(1, Currency(), Currency::FromUnits(30), Currency(), Currency::FromUnits(30), Currency(),
                           TOrVerba(0), "");
        rateio.FParcelas.push_back(std::move(p));
    }
    rateio.FPodeGravarCalculo = false;
    EXPECT_FALSE(rateio.PostCalculo());
    EXPECT_EQ(rateio.FDAOFolha->FListaExclusao.Count(), 0);
    ASSERT_EQ(lista.CountErros(), 1);
    EXPECT_NE(TextosDaLista(lista).find("o rateio entre tomadores não fecha com a folha (verba 1: as partes somam "
                                        "60.00, a folha 100.00); nada foi gravado."),
              std::string::npos)
        << TextosDaLista(lista);
    calculo->FreeCalc();
}

//! Employee 4 leaving on 20/01/2026 for the kind given, with the notice given.
TPedidoRescisao Pedido(int prMotivo, TAvisoRescisao prAviso) {
    TPedidoRescisao p;
    p.empresa = 1;
    p.colaborador = 4;
    p.motivo = prMotivo;
    p.data = TDateTime::EncodeDate(2026, 1, 20);
    p.aviso = prAviso;
    return p;
}

// The proportional vacation paid counts the indemnified notice's projection as service, as the 13th does:
// 51 days to 12/03/2026 give 4 twelfths (10 days) of the period from 05/11/2025, not the 3 (7.5 days) up
// to the termination; without a projection, 3.
TEST_F(RescisaoMesTest, TheProportionalVacationCountsTheNoticeProjection) {
    struct Caso {
        int motivo, tipoAviso, dias;
        TDateTime fim;
        int avos;
        const char *ferias;
    };
    for (const Caso c : {Caso{11, 0, 51, TDateTime::EncodeDate(2026, 3, 12), 4, "10.00|1047.97"},
                         Caso{13, 2, 0, TDateTime::EncodeDate(2026, 1, 20), 3, "7.50|785.98"}}) {
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL = 4");
        Exec("delete from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 4");
        Rescinde(c.motivo, c.tipoAviso, c.dias, FormatDateTime("yyyy-mm-dd", c.fim), 0, 0);
        Calcula();
        auto itens = ItensFolha(4);
        SCOPED_TRACE("motivo " + std::to_string(c.motivo) + ": " + Texto(itens));
        EXPECT_EQ(itens[503], c.ferias);
        // The twelfths the termination reports are those paid, 2.5 days each.
        TPedidoRescisao p = Pedido(c.motivo, TAvisoRescisao::Indenizado);
        TDadosRescisao d;
        if (c.dias > 0)
            d.projecao = c.fim;
        EXPECT_EQ(AvosPagosNaRescisao(p, d, ItensHolerite(4)).ferias, c.avos);
        EXPECT_EQ(itens[503].substr(0, itens[503].find('|')),
                  (Currency::FromUnits(c.avos) * int64_t{5} / int64_t{2}).ToString(2));
    }
}

//! An employee leaving on 20/01/2026, dismissed without cause (reason 11) with the notice indemnified,
//! registered as the termination command registers it: the notice of the Lei 12.506/2011 and its
//! projection.
TDadosRescisao Dispensa(int prColaborador) {
    TPedidoRescisao p;
    p.empresa = 1;
    p.colaborador = prColaborador;
    p.motivo = 11;
    p.data = TDateTime::EncodeDate(2026, 1, 20);
    p.aviso = TAvisoRescisao::Indenizado;
    const TMotivoRescisao m = LeMotivoRescisao(11);
    const TDadosRescisao d = PreparaRescisao(p, m, false);
    RegistraRescisao(p, m, d);
    return d;
}

// A period whose concession year has passed is paid in double (CLT art. 137), with its third (CF art. 7
// XVII, on the doubled pay). Employee 16, admitted on 11/01/2016, earns 3,200.00 + 5.5 % = 3,376.00 in
// 2026; dismissed on 20/01/2026 with 30 + 3 x 10 = 60 days of notice, projected to 21/03/2026:
//   11/01/2024-10/01/2025, granted by 10/01/2026 and not: 30 days x 3,376.00 / 30 x 2 = 6,752.00;
//   11/01/2025-10/01/2026, in its concession year: 30 days = 3,376.00;
//   from 11/01/2026 to the projection: 2 months (11/03-21/03 is 11 days, under 15): 2/12 x 30 = 5 days
//   = 3,376.00 / 30 x 5 = 562.67;
//   the third of each, on its own item: 6,752.00 / 3 = 2,250.67, 3,376.00 / 3 = 1,125.33, 562.67 / 3 = 187.56.
TEST_F(RescisaoMesTest, APeriodPastItsConcessionYearIsPaidInDouble) {
    const TDadosRescisao d = Dispensa(16);
    ASSERT_EQ(d.avisoDias, 60);
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 16", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    auto itens = ItensFolha(16);
    SCOPED_TRACE(Texto(itens));
    EXPECT_EQ(itens[510], "30.00|6752.00");
    EXPECT_EQ(itens[502], "30.00|3376.00");
    EXPECT_EQ(itens[503], "5.00|562.67");
    EXPECT_EQ(itens[516], "0.00|2250.67");
    EXPECT_EQ(itens[512], "0.00|1125.33");
    EXPECT_EQ(itens[504], "0.00|187.56");
    // Each period's line is on the item of its kind, its third's too (the vacation provision reads what was
    // paid for each period from these lines), also the running period's, whose twelfths only the projected
    // notice gives.
    EXPECT_EQ(LinhasDe("select D.BDCODVER || ' ' || D.BDDETALHEFND || ' ' || cast(D.BDVALVFND as numeric(18, 2)) from "
                       "QRHF_EMP_TVERBAFN_DET D where D.BDCODEMP = 1 and D.BDCODCOL = 16 and D.BDREFFN = 202601 and "
                       "D.BDTIPODETFND = 3 and D.BDCODVER in (502, 503, 504, 510, 512, 516) order by D.BDCODVER"),
              (std::vector<std::string>{"502 Per. aquisitivo: 11/01/2025 até 10/01/2026 3376.00",
                                        "503 Per. aquisitivo: 11/01/2026 até 10/01/2027 562.67",
                                        "504 Per. aquisitivo: 11/01/2026 até 10/01/2027 187.56",
                                        "510 Per. aquisitivo: 11/01/2024 até 10/01/2025 6752.00",
                                        "512 Per. aquisitivo: 11/01/2025 até 10/01/2026 1125.33",
                                        "516 Per. aquisitivo: 11/01/2024 até 10/01/2025 2250.67"}));
}

// The indemnified notice projects the contract (CLT art. 487 §1): a period it completes is due vacation, on
// the due vacation's line, and only the twelfths of the period it opens are proportional. Employee 30,
// taken as admitted on 05/02/2025, earns 6,000.00 + 5.5 % = 6,330.00 in 2026; dismissed on 20/01/2026
// with 30 days of notice (no full year), projected to 19/02/2026:
//   05/02/2025-04/02/2026, completed by the projection: 30 days = 6,330.00 (due, not proportional);
//   from 05/02/2026 to 19/02/2026, 15 days: 1/12 x 30 = 2.5 days = 6,330.00 / 30 x 2.5 = 527.50.
// The twelfths reported are those paid: 1 of vacation, and of the 13th January (20 days) and February
// (19 days of the projection), 2.
TEST_F(RescisaoMesTest, APeriodCompletedByTheProjectedNoticeIsDueVacation) {
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-02-05' where BDCODEMP = 1 and BDCODCOL = 30");
    const TDadosRescisao d = Dispensa(30);
    ASSERT_EQ(d.projecao.YYYYMMDD(), 20260219);
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 30", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    auto itens = ItensFolha(30);
    SCOPED_TRACE(Texto(itens));
    EXPECT_EQ(itens[502], "30.00|6330.00");
    EXPECT_EQ(itens[503], "2.50|527.50");
    EXPECT_EQ(itens[510], "");
    EXPECT_EQ(LinhasDe("select D.BDDETALHEFND from QRHF_EMP_TVERBAFN_DET D where D.BDCODEMP = 1 and D.BDCODCOL = 30 "
                       "and D.BDREFFN = 202601 and D.BDTIPODETFND = 3 and D.BDCODVER = 502"),
              (std::vector<std::string>{"Per. aquisitivo: 05/02/2025 até 04/02/2026"}));
    TPedidoRescisao p;
    p.empresa = 1;
    p.colaborador = 30;
    p.data = TDateTime::EncodeDate(2026, 1, 20);
    const TAvosRescisao avos = AvosPagosNaRescisao(p, d, ItensHolerite(30));
    EXPECT_EQ(avos.ferias, 1);
    EXPECT_EQ(avos.decimo, 2);
}

// The twelfths a termination reports are those its payslip pays. Employee 1, admitted on 02/04/2012, has
// 30 + 3 x 13 = 69 days of notice, projected to 30/03/2026: her period from 02/04/2025 runs 11 months to
// 01/03/2026 and 29 days more, a twelfth (15 days or more), so 12/12 proportional, 30 days, though the
// period ends on 01/04/2026. Employee 4 resigns on 20/01/2026 (no projection): 3/12 of vacation
// (05/11/2025-20/01/2026: 2 months and 16 days) and the 13th of January, 20 days, 1/12; six unjustified
// absences in January leave 14 days worked there, under 15, and no 13th (Lei 4.090/1962 art. 1 §2), and
// 24 days a year of vacation (CLT art. 130 II): still 3 twelfths, 3/12 x 24 = 6 days.
// The months of a maternity leave count for the 13th salary, which the employer pays whole whoever pays
// the leave. Employee 4 (3,143.90 a month in 2026), on maternity leave from 01/10/2025 to 27/02/2026,
// resigns on 20/01/2026 with the notice worked: January, all of it in the leave, is 1/12 of the 13th,
// 3,143.90 / 12 x 1 = 261.99, with its own INSS 7.5 % of 261.99 = 19.65; without the leave's month the
// termination would pay no 13th at all.
TEST_F(RescisaoMesTest, TheMonthsOfAMaternityLeaveCountInTheTerminations13th) {
    for (int grupo : {0, 4}) {
        Exec("delete from QRH_EMP_TSITCOL where BDCODCOL = 4 and BDCODSIT = 50");
        Exec("delete from QRH_BASE_TPREPSIT where BDCODSIT = 50");
        Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (50, 'Licença-maternidade', " +
             std::to_string(grupo) + ")");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 4, "
             "50, '2025-10-01', '2026-02-27')");
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL = 4");
        Exec("delete from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 4");
        Rescinde(13, 2, 0, "2026-01-20", 0, 0);
        Calcula();
        auto itens = ItensFolha(4);
        SCOPED_TRACE("grupo " + std::to_string(grupo) + ": " + Texto(itens));
        EXPECT_EQ(itens[501], "1.00|261.99");
        EXPECT_EQ(itens[312], "7.50|19.65");
        EXPECT_EQ(
            AvosPagosNaRescisao(Pedido(13, TAvisoRescisao::Trabalhado), TDadosRescisao(), ItensHolerite(4)).decimo, 1);
    }
}

TEST_F(RescisaoMesTest, TheTerminationReportsTheTwelfthsItsPayslipPays) {
    Dispensa(1);
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 1", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    TPedidoRescisao p;
    p.empresa = 1;
    p.colaborador = 1;
    p.data = TDateTime::EncodeDate(2026, 1, 20);
    TDadosRescisao d;
    d.projecao = TDateTime::EncodeDate(2026, 3, 30);
    EXPECT_EQ(ItensFolha(1)[503].substr(0, 5), "30.00");
    TAvosRescisao avos = AvosPagosNaRescisao(p, d, ItensHolerite(1));
    EXPECT_EQ(avos.ferias, 12);
    EXPECT_EQ(avos.decimo, 3); // January, February, March (30 days)

    struct Caso {
        int faltas, avos13, avosFerias;
        const char *ferias;
    };
    for (const Caso c : {Caso{0, 1, 3, "7.50"}, Caso{6, 0, 3, "6.00"}}) {
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL = 4");
        Exec("delete from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 4");
        Exec("delete from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 4");
        for (int dia = 5; dia < 5 + c.faltas; ++dia)
            Exec("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL, BDREFFAL, BDHORASFAL) "
                 "values (1, 4, '2026-01-" +
                 std::string(dia < 10 ? "0" : "") + std::to_string(dia) + "', 1, 202601, 1)");
        Rescinde(13, 2, 0, "2026-01-20", 0, 0);
        Calcula();
        auto itens = ItensFolha(4);
        SCOPED_TRACE(std::to_string(c.faltas) + " faltas: " + Texto(itens));
        EXPECT_EQ(itens[503].substr(0, itens[503].find('|')), c.ferias);
        avos = AvosPagosNaRescisao(Pedido(13, TAvisoRescisao::Indenizado), TDadosRescisao(), ItensHolerite(4));
        EXPECT_EQ(avos.decimo, c.avos13);
        EXPECT_EQ(avos.ferias, c.avosFerias);
    }
}

// The FGTS balance of the termination takes the 13th-salary payrolls (advance, 13th, complement) up to its
// month, not those after; the registered balance is the one the fine item reads.
TEST_F(RescisaoMesTest, TheFgtsBalanceTakesThe13thSalaryPayrolls) {
    const TMotivoRescisao m = LeMotivoRescisao(11);
    const TPedidoRescisao p = Pedido(11, TAvisoRescisao::Indenizado);
    const Currency antes = PreparaRescisao(p, m, false).saldoFGTS;
    Exec("update or insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDFGTSA13) values (1, 4, "
         "202511, 'FALSE', 120.50) matching (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13)");
    Exec("update or insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDFGTS13) values (1, 4, 202512, 130.25) "
         "matching (BDCODEMP, BDCODCOL, BDREF13)");
    Exec("update or insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDFGTSC13) values (1, 4, 202601, "
         "10.00) matching (BDCODEMP, BDCODCOL, BDREFC13)");
    Exec("update or insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDFGTS13) values (1, 4, 202602, 99.00) "
         "matching (BDCODEMP, BDCODCOL, BDREF13)");
    const TDadosRescisao d = PreparaRescisao(p, m, false);
    EXPECT_EQ((d.saldoFGTS - antes).ToString(2), "260.75");

    RegistraRescisao(p, m, d);
    Calcula();
    const auto folha = ConexaoAtual()->Query("select BDFGTSFN, BDFGTS13FN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = "
                                             "1 and BDCODCOL = 4 and BDREFFN = 202601");
    ASSERT_EQ(folha.rows.size(), 1u);
    const Currency saldo = d.saldoFGTS + folha.rows[0][0].AsCurrency() + folha.rows[0][1].AsCurrency();
    const auto multa = ItensFolha(4)[506];
    EXPECT_EQ(multa, "40.00|" + Arredonda(saldo * int64_t{40} / int64_t{100}, 2).ToString(2)) << saldo.ToString(2);
}

// Employee 3 (admitted on 01/02/2016) is dismissed on 20/01/2026, the notice of 30 + 9 x 3 = 57 days
// indemnified and projected to 17/03/2026: the projection completes the period begun on 01/02/2025
// (vested) and opens the next, whose twelfths are the projection's only: 01/02 to 28/02 and 01/03 to
// 17/03 (17 days) make 2, 5 days. His variable pay of the 12 months worked to the termination (02/2025 to
// 01/2026): commissions of 500.00 + 700.00 + 400.00 + 600.00 = 2,200.00 / 12 = 183.33, and June 2025's
// overtime, 92.00, by the 6 highest months 92.00 / 6 = 15.33: 198.66 a month. The notice pays it for its
// days, 198.66 x 57 / 30 = 377.454, 377.45, and so do the projected vacation days, 198.66 x 5 / 30 =
// 33.11 (CLT art. 487 par. 1 and 5, art. 142 par. 5): the period had no month of its own worked.
TEST_F(RescisaoMesTest, TheVacationTwelfthsOfTheProjectionTakeTheNoticesAverages) {
    TPedidoRescisao p;
    p.empresa = 1;
    p.colaborador = 3;
    p.motivo = 11;
    p.data = TDateTime::EncodeDate(2026, 1, 20);
    p.aviso = TAvisoRescisao::Indenizado;
    const TMotivoRescisao m = LeMotivoRescisao(11);
    RegistraRescisao(p, m, PreparaRescisao(p, m, false));
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 3", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    auto itens = ItensFolha(3);
    SCOPED_TRACE(Texto(itens));
    EXPECT_EQ(itens[517], "57.00|377.45");
    EXPECT_EQ(itens[503].substr(0, itens[503].find('|')), "5.00");
    EXPECT_EQ(itens[515], "5.00|33.11");
}

// "dispensado" is the employer waiving the employee's own notice: refused for a dismissal or an agreement,
// whose notice is worked or paid; a kind without notice takes any.
TEST_F(RescisaoMesTest, OnlyTheEmployeesNoticeIsWaived) {
    struct Caso {
        int motivo;
        TAvisoRescisao aviso;
        int tipoAviso, dias; // -1: refused
    };
    for (const Caso c : {Caso{11, TAvisoRescisao::Dispensado, -1, 0}, Caso{14, TAvisoRescisao::Dispensado, -1, 0},
                         Caso{13, TAvisoRescisao::Dispensado, 3, 0}, Caso{12, TAvisoRescisao::Dispensado, 3, 0},
                         Caso{15, TAvisoRescisao::Dispensado, 3, 0}, Caso{11, TAvisoRescisao::Indenizado, 0, 51},
                         Caso{13, TAvisoRescisao::Indenizado, 2, 30}}) {
        SCOPED_TRACE("motivo " + std::to_string(c.motivo));
        const TMotivoRescisao m = LeMotivoRescisao(c.motivo);
        if (c.tipoAviso < 0) {
            try {
                PreparaRescisao(Pedido(c.motivo, c.aviso), m, false);
                ADD_FAILURE() << "aceito";
            } catch (const EDadosInvalidos &e) {
                EXPECT_EQ(std::string(e.what()), "O aviso dispensado só se aplica ao pedido de demissão: no motivo " +
                                                     std::to_string(c.motivo) + " (" + m.descricao +
                                                     ") o aviso prévio é trabalhado ou indenizado");
            }
            continue;
        }
        const TDadosRescisao d = PreparaRescisao(Pedido(c.motivo, c.aviso), m, false);
        EXPECT_EQ(d.tipoAviso, c.tipoAviso);
        EXPECT_EQ(d.avisoDias, c.dias);
    }
}

//! A new hourly employee, code 40: 15.00 an hour for 220 hours a month (44 a week), admitted on prAdmissao,
//! with his salary history (15.00 from each anniversary of the admission) and every acquisition period
//! whose concession year ended before the termination of 20/01/2026 enjoyed in it (none is paid in double).
void HoristaAdmitidoEm(TDateTime prAdmissao) {
    const std::string adm = FormatDateTime("yyyy-mm-dd", prAdmissao);
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL, "
         "BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL, "
         "BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, "
         "BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP) values (1, 40, 'Horista', "
         "'100.400.000-40', '000040', 'M', '1970-01-10', '" +
         adm + "', " + std::to_string(prAdmissao.Referencia()) +
         ", 2, 0, 0, 101, 15.00, 220, 44, 'FALSE', 'FALSE', 0, 1, 1, 1, 8.0000, 'FALSE', 0, 'FALSE')");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 40, '" +
         adm + "', '" + adm + "', 15.00, 1)");
    for (TDateTime ini = prAdmissao; ini < TDateTime::EncodeDate(2026, 1, 1); ini = IncMonth(ini, 12)) {
        const auto data = [](TDateTime d) { return "'" + FormatDateTime("yyyy-mm-dd", d) + "'"; };
        Exec("insert into QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) values (1, 40, " +
             data(ini) + ", 15.00)");
        const TDateTime fim = IncMonth(ini, 12) - 1;
        if (IncMonth(fim, 12) < TDateTime::EncodeDate(2026, 1, 20))
            Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, "
                 "BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDDATAPAGFE) values (1, "
                 "40, " +
                 data(ini) + ", 1, " + data(fim) + ", " + data(fim + 30) + ", " + data(fim + 59) + ", 30, 0, 0, " +
                 data(fim + 28) + ")");
    }
}

// An hourly worker's month is his contract's hours (CLT art. 64: 220 hours, the 44 of the week with their
// rest days): 220 x 15.00 = 3,300.00. A payroll month pays its calendar days (January: 31 x 44 / 6 =
// 227.33 hours, 227h20, 3,410.00); the month of a termination on the 20th pays the 20 days worked as the
// balance of salary (20 x 44 / 6 = 146.67 hours, 146h40, 2,200.00, the 20/30 of 3,300.00), and the notice, the 13th and
// the vacation take his month: 3,300.00 / 30 = 110.00 a day, 3,300.00 / 12 = 275.00 a twelfth. The employee of 22 years
// of service averages over 265 months of salary history.
TEST_F(RescisaoMesTest, AnHourlyWorkersTerminationPaysTheDaysWorkedAndTakesHisMonthForTheRest) {
    const Currency mes = Currency::FromUnits(220 * 15), dia = mes / int64_t{30}, avo = mes / int64_t{12};
    struct Caso {
        TDateTime admissao;
        bool rescinde;
        const char *salario;                        //!< item 2: hours (h.mm, as the company keeps references) and value
        int aviso, avos13, vencidas, proporcionais; //!< days and twelfths paid
    };
    // Admitted on 02/09/2024: 1 full year, 33 days of notice to 22/02/2026; 13th for January (20 days) and
    // February (22 days); the period of 02/09/2024 vested (30 days), that of 02/09/2025 with 6 twelfths to
    // 22/02/2026 (15 days). Admitted on 05/01/2004: 22 full years, 30 + 66 days capped at 90, to
    // 20/04/2026; 13th for January to April (20 days of April); the period of 05/01/2025 vested, that of
    // 05/01/2026 with 4 twelfths (10 days).
    for (const Caso c : {Caso{TDateTime::EncodeDate(2024, 9, 2), false, "227.20|3410.00", 0, 0, 0, 0},
                         Caso{TDateTime::EncodeDate(2024, 9, 2), true, "146.40|2200.00", 33, 2, 30, 15},
                         Caso{TDateTime::EncodeDate(2004, 1, 5), true, "146.40|2200.00", 90, 4, 30, 10}}) {
        SCOPED_TRACE("admitido em " + FormatDateTime("dd/mm/yyyy", c.admissao) + (c.rescinde ? ", rescisão" : ""));
        for (const char *tabela : {"QRH_EMP_TRESCISAO", "QRH_EMP_TRESCISAO_PREP", "QRH_EMP_TFERIAS",
                                   "QRH_EMP_TCOLCON_CALCDIA", "QRH_EMP_THIST_AUM", "QRH_EMP_TCOLCON"})
            Exec(std::string("delete from ") + tabela + " where BDCODEMP = 1 and BDCODCOL = 40");
        HoristaAdmitidoEm(c.admissao);
        if (c.rescinde) {
            TPedidoRescisao p = Pedido(11, TAvisoRescisao::Indenizado);
            p.colaborador = 40;
            const TMotivoRescisao m = LeMotivoRescisao(11);
            const TDadosRescisao d = PreparaRescisao(p, m, false);
            ASSERT_EQ(d.avisoDias, c.aviso);
            RegistraRescisao(p, m, d);
        }
        CalculaMesDemo(owner, lista, 202601, "BDCODCOL = 40", true);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        auto itens = ItensFolha(40);
        SCOPED_TRACE(Texto(itens));
        EXPECT_EQ(itens[2], c.salario);
        if (!c.rescinde) {
            EXPECT_EQ(itens.count(500), 0u);
            continue;
        }
        const auto pago = [](int prDias, Currency prPor) {
            return Currency::FromUnits(prDias).ToString(2) + "|" + Arredonda(prPor * int64_t{prDias}, 2).ToString(2);
        };
        EXPECT_EQ(itens[500], pago(c.aviso, dia));
        EXPECT_EQ(itens[501], pago(c.avos13, avo));
        EXPECT_EQ(itens[502], pago(c.vencidas, dia));
        EXPECT_EQ(itens[503], pago(c.proporcionais, dia));
        // The third of each kind of vacation paid, on the pay of its days.
        const auto terco = [&](int prDias) { return Arredonda(Arredonda(dia * int64_t{prDias}, 2) / int64_t{3}, 2); };
        EXPECT_EQ(itens[512].substr(itens[512].find('|') + 1), terco(c.vencidas).ToString(2));
        EXPECT_EQ(itens[504].substr(itens[504].find('|') + 1), terco(c.proporcionais).ToString(2));
    }
}

// The notice of a resignation not worked is discounted (CLT art. 487 par. 2): 30 days, only in the
// employee's own resignation. Employee 4 resigns on 20/01/2026: the discount is one month's salary,
// 3,143.90 x 30 / 30 = 3,143.90, outside the tax bases (the month's INSS base stays the days worked less
// the absence, 1,923.52).
TEST_F(RescisaoMesTest, AResignationsUnworkedNoticeIsDiscounted) {
    for (const int motivo : {11, 12, 14, 15}) {
        const TMotivoRescisao m = LeMotivoRescisao(motivo);
        try {
            PreparaRescisao(Pedido(motivo, TAvisoRescisao::Descontado), m, false);
            ADD_FAILURE() << "motivo " << motivo << " aceito";
        } catch (const EDadosInvalidos &e) {
            EXPECT_EQ(std::string(e.what()),
                      "O aviso descontado só se aplica ao pedido de demissão: no motivo " + std::to_string(motivo) +
                          " (" + m.descricao + ")" +
                          (m.avisoPrevio ? " o aviso prévio é trabalhado ou indenizado" : " não há aviso prévio"));
        }
    }
    const TMotivoRescisao m = LeMotivoRescisao(13);
    const TPedidoRescisao p = Pedido(13, TAvisoRescisao::Descontado);
    const TDadosRescisao d = PreparaRescisao(p, m, false);
    EXPECT_EQ(d.tipoAviso, 2);
    EXPECT_EQ(d.avisoDias, 30);
    EXPECT_EQ(d.diasIndenizados + d.diasTrabalhados, 0);
    RegistraRescisao(p, m, d);
    Calcula();
    EXPECT_EQ(ItensFolha(4)[520], "30.00|3143.90") << Texto(ItensFolha(4));
    EXPECT_EQ(LinhasDe("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 4 and "
                       "BDREFFN = 202601"),
              (std::vector<std::string>{"1923.52"}));
}

// The balance of the FGTS statement given with the request replaces the deposits stored here: registered
// with the termination, it is the fine's base with the month's deposits, 40 % of 15,230.47 + the month's
// FGTS and its 13th salary's (Lei 8.036/1990 art. 18 par. 1).
TEST_F(RescisaoMesTest, AnInformedFgtsBalanceIsTheFinesBase) {
    const TMotivoRescisao m = LeMotivoRescisao(11);
    TPedidoRescisao p = Pedido(11, TAvisoRescisao::Indenizado);
    p.saldoFGTS = Currency::FromRaw(152304700);
    const TDadosRescisao d = PreparaRescisao(p, m, false);
    EXPECT_TRUE(d.saldoInformado);
    EXPECT_EQ(d.saldoFGTS.ToString(2), "15230.47");
    RegistraRescisao(p, m, d);
    Calcula();
    const Currency mes = FGTSDoMesDaRescisao(1, 4, 202601, false);
    const auto folha = ConexaoAtual()->Query("select BDFGTSFN + BDFGTS13FN from QRHF_EMP_TFOLHANORMAL where BDCODEMP "
                                             "= 1 and BDCODCOL = 4 and BDREFFN = 202601");
    ASSERT_EQ(folha.rows.size(), 1u);
    EXPECT_EQ(mes, folha.rows[0][0].AsCurrency());
    const Currency saldo = Currency::FromRaw(152304700) + mes;
    EXPECT_EQ(ItensFolha(4)[506], "40.00|" + Arredonda(saldo * int64_t{40} / int64_t{100}, 2).ToString(2))
        << saldo.ToString(2);
}

// A preview is paid as the real termination is, 10 days after the contract's end, and withholds the income
// tax of that month: requested through the command or by the HR module without a payment date.
TEST_F(RescisaoMesTest, APreviewIsPaidOnTheTerminationsPaymentDate) {
    const TMotivoRescisao m = LeMotivoRescisao(11);
    TPedidoRescisao p = Pedido(11, TAvisoRescisao::Indenizado);
    p.data = TDateTime::EncodeDate(2026, 1, 25);
    RegistraPreviaRescisao(p, m, PreparaRescisao(p, m, true));
    EXPECT_EQ(LinhasDe("select BDDATAPAGRESCISAOPREV || '|' || BDREFPAGRESCISAOPREV from QRH_EMP_TRESCISAO_PREVIA "
                       "where BDCODEMP = 1 and BDCODCOL = 4"),
              (std::vector<std::string>{"2026-02-04|202602"}));
    for (const bool semData : {false, true}) {
        if (semData)
            Exec("update QRH_EMP_TRESCISAO_PREVIA set BDDATAPAGRESCISAOPREV = null where BDCODCOL = 4");
        std::unique_ptr<TCalculo_FolhaNormal_Prev_Resc> previa(
            TCalculo::Create<TCalculo_FolhaNormal_Prev_Resc>(&owner));
        previa->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 4", nullptr, TParCalculo(), TDateTime(),
                            TDateTime());
        ASSERT_EQ(previa->GetCODCOL(), 4);
        EXPECT_EQ(previa->GetDataPagamento().YYYYMMDD(), 20260204) << "sem data: " << semData;
        EXPECT_EQ(previa->GetRefIRRF(), 202602) << "sem data: " << semData;
        previa->FreeCalc();
    }
}

// A dismissal without just cause of an employee on a work-accident leave, or back from one for less than
// twelve months (Lei 8.213/1991 art. 118), is warned of; a resignation or a dismissal for just cause is not.
// Employee 20 came back on 20/12/2025 from a leave ended on 19/12/2025: her job is guaranteed to 19/12/2026.
TEST_F(RescisaoMesTest, ADismissalInTheAccidentStabilityIsWarnedOf) {
    const std::string estavel = "Atenção: o colaborador 20 tem estabilidade no emprego até 19/12/2026, 12 meses "
                                "após o fim do afastamento (Auxílio-doença por acidente do trabalho) em 19/12/2025 "
                                "(Lei 8.213/1991, art. 118): a dispensa sem justa causa dá direito à reintegração "
                                "ou à indenização do período";
    struct Caso {
        int colaborador, motivo;
        TDateTime data;
        std::string aviso; // empty: none
    };
    for (const Caso &c :
         {Caso{20, 11, TDateTime::EncodeDate(2026, 2, 10), estavel},
          Caso{20, 15, TDateTime::EncodeDate(2026, 12, 19), estavel},
          Caso{20, 11, TDateTime::EncodeDate(2026, 12, 20), ""}, Caso{20, 13, TDateTime::EncodeDate(2026, 2, 10), ""},
          Caso{20, 12, TDateTime::EncodeDate(2026, 2, 10), ""}}) {
        SCOPED_TRACE("motivo " + std::to_string(c.motivo) + " em " + FormatDateTime("dd/mm/yyyy", c.data));
        TPedidoRescisao p = Pedido(c.motivo, c.motivo == 13 ? TAvisoRescisao::Trabalhado : TAvisoRescisao::Indenizado);
        p.colaborador = c.colaborador;
        p.data = c.data;
        const TDadosRescisao d = PreparaRescisao(p, LeMotivoRescisao(c.motivo), true);
        EXPECT_EQ(d.avisos, c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
    }
    // On the leave itself (a work-related illness open since 05/01/2026).
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (93, 'Doença do trabalho', 6)");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 4, 93, '2026-01-05')");
    EXPECT_EQ(PreparaRescisao(Pedido(11, TAvisoRescisao::Indenizado), LeMotivoRescisao(11), true).avisos,
              (std::vector<std::string>{"Atenção: o colaborador 4 está afastado (Doença do trabalho) desde 05/01/2026 "
                                        "e tem o emprego garantido por 12 meses após o fim do afastamento (Lei "
                                        "8.213/1991, art. 118): a dispensa sem justa causa dá direito à reintegração "
                                        "ou à indenização do período"}));
}

// Employee 4 is dismissed without cause on 20/01/2026 (balance 5,000.00, fine 40 %, the FGTS to the guide,
// GRRF 1 and 2) after working for two takers in January, from the 1st and from the 11th: each share deposits
// its own FGTS to the guide; the fine, due once, goes with the first share, on the balance and on what all
// the shares deposit; posted again from the stored shares, the same entries.
TEST_F(RescisaoMesTest, ADismissalSplitAmongTakersPostsTheFineOnceWithTheFirstShare) {
    for (int grrf : {1, 2}) {
        SCOPED_TRACE("GRRF " + std::to_string(grrf));
        for (const char *t : {"QRH_EMP_TRESCISAO", "QRH_EMP_TRESCISAO_PREP", "QRHF_EMP_TPREPFN"})
            Exec(std::string("delete from ") + t + " where BDCODCOL = 4");
        Rescinde(11, 0, 51, "2026-03-12", 5000, 40);
        Exec("update QRH_EMP_TRESCISAO_PREP set BDGRRF = " + std::to_string(grrf) + " where BDCODCOL = 4");
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
             "(1, 4, 202601, 1, '2026-01-01')");
        Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) values "
             "(1, 4, 202601, 2, '2026-01-11')");
        Calcula();
        const auto fgts = [](const std::string &prFormula) {
            return LinhasDe("select K.BDORDEM, L.BDVALOR from TOL_QRHF_EMP_TFGTS_FT K join QSUC_EMPRESAS_TLAN L on "
                            "(L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 4 and K.BDREFTOMADOR = 202601 and "
                            "K.BDFORMULA = '" +
                            prFormula + "' order by K.BDORDEM");
        };
        const auto valor = [](const std::string &prLinha) {
            return *Currency::Parse(prLinha.substr(prLinha.find('|') + 1));
        };
        // Each share's deposits to the guide.
        const auto depositos = fgts("FGTSFNGRRF");
        ASSERT_EQ(depositos.size(), 2u);
        EXPECT_EQ(depositos[0].substr(0, 2), "1|");
        EXPECT_EQ(depositos[1].substr(0, 2), "2|");
        Currency total;
        for (const char *f : {"FGTSFNGRRF", "FGTSFERGRRF", "FGTS13RESCGRRF"})
            for (const std::string &l : fgts(f))
                total += valor(l);
        // What the shares deposit is the employee's FGTS of the month stored with them.
        const auto guardado = LinhasDe("select sum(BDFGTSFT + BDFGTSFEFT + BDFGTS13FT) from QRHF_EMP_TFOLHATOMADOR "
                                       "where BDCODCOL = 4 and BDREFTOMADOR = 202601");
        ASSERT_EQ(guardado.size(), 1u);
        EXPECT_EQ(total, *Currency::Parse(guardado[0]));
        // The fine, once, with the first share: 40 % of 5,000.00 and the month's deposits, to the cent.
        const auto multa = fgts("MULTA40");
        ASSERT_EQ(multa.size(), 1u);
        EXPECT_EQ(multa[0].substr(0, 2), "1|");
        EXPECT_EQ(valor(multa[0]), Arredonda((Currency::FromUnits(5000) + total) * 40 / 100, 2))
            << multa[0] << ", deposits " << total.ToString(2);
        EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDDEBITO <> L.BDCREDITO"),
                  std::vector<std::string>{"0"});
        // Posted again: the same fine and deposits.
        const auto todos = [] {
            return LinhasDe("select K.BDORDEM, K.BDFORMULA, L.BDVALOR, L.BDCOMPLEMENTO from TOL_QRHF_EMP_TFGTS_FT K "
                            "join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 4 order by 1, 2, "
                            "3");
        };
        const auto antes = todos();
        TInconsistencias_JOV recontabilizacao;
        TipoDeFolha("normal")->Recontabiliza(1, 202601, 202601, recontabilizacao);
        EXPECT_EQ(recontabilizacao.CountErros(), 0) << TextosDaLista(recontabilizacao);
        EXPECT_EQ(todos(), antes);
    }
}

} // namespace
} // namespace folha::test
