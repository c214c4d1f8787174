// The complementary payroll on the demo company, what each item and base carries from the complemented
// month: the notice projection, court orders, the INSS base of an item out of turn, other employments, the
// private pension, a reinstatement, frozen and hour items, and the kinds of payroll of the month before.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/FolhaComplementarTeste.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

TEST_F(CalculoFolhaComplementarTest, AProjectionMonthPaysTheNoticeForTheDaysAfterTheRaise) {
    // Employee 24 left on 15/03/2019 with 39 days of indemnified notice projected to 23/04/2019; a raise
    // in force from 01/04/2019 reaches the notice days of April.
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '7.001.3.0', BDINDENIZADAVER = 'TRUE' where BDCODVER = 500");
    Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFERENCIA, BDREFVPFN, BDORDEM) values "
         "(1, 24, 500, 201904, 39, 1)");
    auto &inteira = Complementar<ComplementarSemGravar>(24, 201904, TDateTime::EncodeDate(2019, 6, 28), 5);
    inteira.SetSemDiferenca(true);
    ExecutaCalculoGeral(inteira, 50);
    const auto mes = inteira.itens;
    inteira.FreeCalc();
    ASSERT_TRUE(mes.count(500)) << TextosDaLista(lista);

    ASSERT_EQ(mes.at(500).valor.ToString(2), "3614.00") << "39 days of a salary of 2 780.00";
    struct Caso {
        TDateTime aumento;
        int dias; //!< notice days after the raise (0: the whole notice)
        const char *porque;
    };
    const Caso casos[] = {
        {TDateTime::EncodeDate(2019, 4, 1), 23, "a raise in April counts from the 1st to the 23rd"},
        {TDateTime::EncodeDate(2019, 4, 15), 23, "a raise later in April still counts from the month's start"},
        {TDateTime::EncodeDate(2019, 3, 20), 35, "a raise in the termination month counts from its own day"},
        {TDateTime(), 0, "without a raise date the whole difference is paid"},
    };
    for (const Caso &caso : casos) {
        auto &c = Complementar<ComplementarSemGravar>(24, 201904, TDateTime::EncodeDate(2019, 6, 28), 5);
        c.FDataAumProjecao = caso.aumento;
        ExecutaCalculoGeral(c, 50);
        ASSERT_TRUE(c.itens.count(500)) << TextosDaLista(lista);
        const Currency esperado = caso.dias ? Arredonda(mes.at(500).valor / 39 * caso.dias, 2) : mes.at(500).valor;
        EXPECT_EQ(c.itens[500].valor.ToString(2), esperado.ToString(2)) << caso.porque;
        const std::string detalhe =
            "Proporcionalidade projeção: dividido por 39 multiplicado por " + std::to_string(caso.dias);
        EXPECT_EQ(c.detalhes[500].find(detalhe) != std::string::npos, caso.dias > 0) << c.detalhes[500];
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, ACourtOrderTakesTheIndemnifiedNoticeOutOfTheINSSBase) {
    // The notice of employee 24 (projected into 04/2019) counted for INSS; the notice's own base never has it.
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '7.001.3.0', BDINDENIZADAVER = 'TRUE' where BDCODVER = 500");
    Exec("update QRH_BASE_TVERBAS_REF set BDINSSVER = 1 where BDCODVER = 500");
    Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFERENCIA, BDREFVPFN, BDORDEM) values "
         "(1, 24, 500, 201904, 39, 1)");
    struct Caso {
        int liminar;
        bool semAviso;
    };
    for (const Caso caso : {Caso{0, false}, Caso{2, true}, Caso{1, false}}) {
        Exec("update QRH_EMP_TCOLCON set BDLIMINARAVPREVIOIND = " + std::to_string(caso.liminar) +
             " where BDCODCOL = 24");
        auto &c = Complementar<ComplementarSemGravar>(24, 201904, TDateTime::EncodeDate(2019, 6, 28), 5);
        ExecutaCalculoGeral(c, 50);
        ASSERT_TRUE(c.itens.count(500)) << TextosDaLista(lista);
        EXPECT_EQ(c.somaINSSN, caso.semAviso ? Currency() : c.itens[500].valor) << "court order " << caso.liminar;
        EXPECT_EQ(c.somaINSSNAP, Currency()) << "court order " << caso.liminar;
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, AnItemCalculatedOutOfTurnLeavesTheEarlierINSSBase) {
    // The overtime (item 7) is paid as a difference and comes after its rest-day pay (item 9), whose
    // formula asks for it: it is calculated out of turn and still holds the month's whole figure when
    // the INSS is computed, so its earlier value leaves the earlier base.
    // The absences too pay only their difference.
    Exec("update QRH_BASE_TVERBAS set BDDEDFORMVALVER = 'TRUE' where BDCODVER in (7, 12)");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency base = Valor("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    const Currency horasExtras =
        Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = 7");
    ASSERT_GT(horasExtras, Currency()) << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    for (const bool foraDeOrdem : {false, true}) {
        Exec(std::string("update QRH_BASE_TVERBAS set BDORDEMVER = ") + (foraDeOrdem ? "40" : "30") +
             " where BDCODVER = 7");
        auto &c = Complementar<ComplementarSemGravar>();
        ExecutaCalculoGeral(c, 50);
        ASSERT_EQ(c.VerbaCalculadaFora(7), foraDeOrdem) << TextosDaLista(lista);
        c.First(); // back on the employee the run has left
        TArrayCurrency a;
        c.InssMesAnt(a, -1);
        EXPECT_EQ(a[0], foraDeOrdem ? base - horasExtras : base);
        EXPECT_EQ(c.ValorIRForaLista(), foraDeOrdem ? horasExtras : Currency());
        c.InssMesAnt(a, 3);
        EXPECT_EQ(a[0], Currency()) << "no payroll of taker order 3";
        // The FGTS falls on the differences the items pay, the overtime's reduced before rounding too.
        ASSERT_GT(c.baseFGTS, Currency());
        ASSERT_GT(c.percFGTS, Currency());
        EXPECT_EQ(c.fgts.ToString(2), Arredonda(c.baseFGTS * c.percFGTS / 100, 2).ToString(2))
            << "out of turn: " << foraDeOrdem;
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, TheOtherEmploymentsAreThoseOfTheComplementedMonth) {
    // Employee 1 works for two other employers in 01/2026 (month and 13th salary rows), and for one of
    // them in the payment month too; employee 2 has another employment of his own.
    IncluiImpostosNaEmpresaDemo();
    for (const char *linha :
         {"1, 1, 202601, 0, '11.111.111/0001-11', 1500, 120", "1, 1, 202601, 0, '22.222.222/0001-22', 1000, 80",
          "1, 1, 202601, 1, '11.111.111/0001-11', 1500, 120", "1, 1, 202603, 0, '11.111.111/0001-11', 9000, 900",
          "1, 2, 202601, 0, '11.111.111/0001-11', 3000, 300"})
        Exec(std::string("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                         "BDBASEINSS, BDVALORINSS) values (") +
             linha + ")");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency inssPago =
        Valor("select BDINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    ASSERT_GT(inssPago, Currency()) << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");

    TCalculo_FolhaComplementar &c = Complementar();
    EXPECT_EQ(c.GetValorInssNMultVinc(), std::optional<Currency>(Currency::FromUnits(200)))
        << "the month's INSS of both employers, not the 13th salary's nor the payment month's";
    EXPECT_EQ(c.GetBaseInssNMultVinc(), std::optional<Currency>(Currency()))
        << "their base is among the earlier payrolls' figures";
    c.FreeCalc();

    // The month calculated again whole, then the complementary payroll stored: its INSS is the month's
    // INSS with the other employments less what January withheld, and it keeps no other-employment base.
    auto inteira = CalculaComplementar<ComplementarSemGravar>("BDCODCOL = 1", TDateTime::EncodeDate(2026, 3, 30), true);
    ASSERT_TRUE(inteira->itens.count(inteira->verbaINSS)) << TextosDaLista(lista);
    const Currency inssMes = inteira->itens[inteira->verbaINSS].valor;
    CalculaComplementar("BDCODCOL = 1");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::string chave =
        " from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFN = 202601 and BDREFFC = 20260330";
    EXPECT_EQ(Valor("select BDINSSFC" + chave).ToString(2), (inssMes - inssPago).ToString(2))
        << "recalculated " << inssMes.ToString(2) << ", withheld " << inssPago.ToString(2);
    EXPECT_EQ(Valor("select BDBINSSMVFC" + chave), Currency());
}

TEST_F(CalculoFolhaComplementarTest, ThePrivatePensionIsThatOfThePayment) {
    // The complementary payroll of 01/2026 paid on 30/03/2026 is taxed in 03/2026, where a payroll with a
    // base of 20 000.00 (and 800.00 of INSS) came before it: the top bracket of 27.5 %.
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, "
         "BDDATAFIR, BDBASEIRFIR, BDVALIRFIR, BDVALINSSFIR, BDDESCBASEIRFIR) values (1, 1, 950, 202602, 202603, 1, "
         "'2026-03-05', 20000, 0, 800, 0)");
    struct Caso {
        const char *previdencia; //!< the employee's private pension, launches or the amount on the contract
        Currency deduzida;       //!< what the payment deducts of it
    };
    const Caso casos[] = {
        {"none", Currency()},
        {"a launch of 1 000.00 from 03/2026 on", Currency::FromUnits(1000)},
        {"a launch of 1 000.00 in 01/2026 alone: January deducted it", Currency()},
        {"launches of 600.00 and 400.00 in force in both months", Currency::FromUnits(1000)},
        {"1 000.00 on the contract, no launch", Currency::FromUnits(1000)},
    };
    const auto prepara = [](size_t prCaso) {
        Exec("delete from QRH_EMP_TLANCPREVCOMP");
        Exec("update QRH_EMP_TCOLCON set BDVALORPREVPRIV = 0 where BDCODEMP = 1 and BDCODCOL = 1");
        const auto lanca = [](int prSeq, int prIni, const char *prFim, int prValor) {
            Exec("insert into QRH_EMP_TLANCPREVCOMP (BDCODEMP, BDCODCOL, BDSEQLANCPREV, BDCODCADPREV, BDNATPREV, "
                 "BDREFINI, BDREFFIN, BDVALMENSAL) values (1, 1, " +
                 std::to_string(prSeq) + ", 1, " + std::to_string(prSeq % 2) + ", " + std::to_string(prIni) + ", " +
                 prFim + ", " + std::to_string(prValor) + ")");
        };
        switch (prCaso) {
        case 1:
            lanca(1, 202603, "null", 1000);
            break;
        case 2:
            lanca(1, 202601, "202601", 1000);
            break;
        case 3:
            lanca(1, 202512, "0", 600);
            lanca(2, 202601, "202612", 400);
            break;
        case 4:
            Exec("update QRH_EMP_TCOLCON set BDVALORPREVPRIV = 1000 where BDCODEMP = 1 and BDCODCOL = 1");
            break;
        }
    };
    const std::string chave =
        " from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFN = 202601 and BDREFFC = 20260330";
    // Each case's stored IR; the pension of the payment lowers it (27.5 % of what it adds to the legal
    // deductions, which may replace the simplified discount), a pension of January alone leaves it.
    std::vector<Currency> ir;
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].previdencia);
        prepara(i);
        CalculaComplementar("BDCODCOL = 1");
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        ir.push_back(Valor("select BDIRRFFC" + chave));
    }
    ASSERT_GT(ir[0], Currency()) << "the payment month's bracket taxes the difference";
    for (size_t i = 1; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].previdencia);
        if (casos[i].deduzida.IsZero())
            EXPECT_EQ(ir[i], ir[0]);
        else {
            EXPECT_LT(ir[i], ir[0]);
            EXPECT_EQ(ir[i], ir[1]) << "1 000.00 of pension, however recorded";
        }
    }
}

TEST_F(CalculoFolhaComplementarTest, AReinstatementPaysTheItemsNeverPaidAgainstTheirMonthMirror) {
    // Item 500 mirrors the salary (item 1) among the month's items; employee 1 was paid his salary in
    // 01/2026 and never item 500.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency salario =
        Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = 1");
    ASSERT_GT(salario, Currency()) << TextosDaLista(lista);
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT) values "
         "(8, 500, 1, 0, '7.001')");
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT) values "
         "(8, 501, 1, 0, '7.060')");
    struct Caso {
        const char *reintegracao, *rescisaoAnulada; //!< the contract's reinstatement; the termination it annulled
        int verba;
        bool doEspelho;
        const char *porque;
    };
    const Caso casos[] = {
        {"'2026-01-20'", "'2026-01-05'", 500, true, "reinstated in the month of the annulled termination"},
        {"'2026-01-20'", "'2026-01-05'", 1, false, "an item the month paid keeps its own values"},
        {"'2026-01-20'", "'2026-01-05'", 501, false, "a mirror of another class gives nothing"},
        {"'2026-01-20'", "'2025-12-22'", 500, false, "the termination annulled was of another month"},
        {"null", "'2026-01-05'", 500, false, "no reinstatement"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.porque);
        Exec(std::string("update QRH_EMP_TCOLCON set BDDATAREINTEGRACAO = ") + caso.reintegracao +
             " where BDCODEMP = 1 and BDCODCOL = 1");
        Exec("delete from QRH_EMP_TRESCISAO_REINT");
        Exec(std::string("insert into QRH_EMP_TRESCISAO_REINT (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) "
                         "values (1, 1, ") +
             caso.rescisaoAnulada + ", extract(year from cast(" + caso.rescisaoAnulada +
             " as date)) * 100 + extract(month from cast(" + caso.rescisaoAnulada + " as date)))");
        TCalculo_FolhaComplementar &c = Complementar();
        ASSERT_NE(c.DAOCalcVEsp(), nullptr);
        const TArrayCurrency e = c.GetValorVerbaFN(caso.verba);
        const bool reintegrado = std::string(caso.reintegracao) != "null" && caso.verba != 1 &&
                                 std::string(caso.rescisaoAnulada) == "'2026-01-05'";
        EXPECT_EQ(e[4], reintegrado ? Currency::FromUnits(1) : Currency()) << "taken from the mirror";
        EXPECT_EQ(e[2], caso.doEspelho || caso.verba == 1 ? salario : Currency());
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, AnItemTheEarlierPayrollsFrozeStaysFrozen) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const auto itens = db.Con().Query("select first 2 BDCODVER from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                                      "BDCODCOL = 1 and BDREFFN = 202601 order by BDCODVER");
    ASSERT_EQ(itens.rows.size(), 2u) << TextosDaLista(lista);
    const int congelada = itens.rows[0][0].AsInteger(), livre = itens.rows[1][0].AsInteger();
    Exec("update QRHF_EMP_TVERBAFN set BDIGNVALVFN = 'TRUE' where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = " +
         std::to_string(congelada));
    TCalculo_FolhaComplementar &c = Complementar();
    EXPECT_TRUE(c.VerbaEstaCongelada(congelada));
    EXPECT_FALSE(c.VerbaEstaCongelada(livre));
    EXPECT_FALSE(c.VerbaEstaCongelada(99999));
}

TEST_F(CalculoFolhaComplementarTest, OtherKindsCarryNothingFromEarlierPayrolls) {
    std::unique_ptr<TCalculo_FolhaNormal> normal(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
    TArrayCurrency a{Currency::FromUnits(1)};
    normal->InssMesAnt(a, -1);
    EXPECT_EQ(a, TArrayCurrency(10, Currency()));
    normal->SFMesAnt(a);
    EXPECT_EQ(a, TArrayCurrency(2, Currency()));
    EXPECT_EQ(normal->GetValorVerbaFN(1), TArrayCurrency(5, Currency()));
}

//! The complementary payroll of a test that keeps its items as the calculation leaves them, before the
//! record manager's own choice of what to store.
class ComplementarItensCalculados : public TCalculo_FolhaComplementar {
public:
    using TCalculo_FolhaComplementar::TCalculo_FolhaComplementar;
    std::map<int, Currency> itens;
    void AfterCalcula(bool prContinuaCalculo) override {
        TCalculo_FolhaComplementar::AfterCalcula(prContinuaCalculo);
        itens.clear();
        for (const auto &v : *FVerbas)
            itens[v->wVerba] = v->wValor;
    }
};

TEST_F(CalculoFolhaComplementarTest, AnHourItemPaysOnlyTheHoursNotPaidAndKeepsItsZeroItems) {
    // Employee 1 worked 10:30 of overtime in 01/2026 (stored as hh.mm, the company keeping references in
    // hours); the raise doubles the salary and changes no hours.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const auto he = db.Con().Query("select BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and "
                                   "BDREFFN = 202601 and BDCODVER = 7");
    ASSERT_EQ(he.rows.size(), 1u) << TextosDaLista(lista);
    ASSERT_EQ(he.rows[0][0].AsCurrency().ToString(2), "10.30") << "ten hours and thirty minutes";
    const Currency pagoHE = he.rows[0][1].AsCurrency();
    const Currency salario = Valor("select BDSALBASEHAUM from QRH_EMP_THIST_AUM where BDCODEMP = 1 and BDCODCOL = 1 "
                                   "and BDDATAEFEITOHAUM = '2026-01-01'");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 2 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    auto &c = Complementar<ComplementarSemGravar>();
    ExecutaCalculoGeral(c, 50);
    ASSERT_TRUE(c.itens.count(7)) << TextosDaLista(lista);
    EXPECT_EQ(c.itens[7].ref, Currency()) << "10:30 worked, 10:30 paid: no hour is paid again";
    // The overtime at the new rate: 2 x salary / 220 monthly hours x 1.5 x 10.5 hours, less what was paid.
    const Currency novaHE =
        Arredonda(salario * 2 / 220 * Currency::Parse("1.5").value() * Currency::Parse("10.5").value(), 2);
    EXPECT_EQ(c.itens[7].valor.ToString(2), (novaHE - pagoHE).ToString(2));
    c.FreeCalc();

    // No raise at all: every item's difference is zero, and the items stay in the payroll (the normal
    // payroll drops a zero absence item, class 0.007).
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = " + salario.ToString(4) +
         " where BDCODEMP = 1 and BDCODCOL = 1 and BDDATAEFEITOHAUM = '2026-01-01'");
    ASSERT_GT(Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = 12"),
              Currency())
        << "absences were discounted in 01/2026";
    auto &z = Complementar<ComplementarItensCalculados>();
    ExecutaCalculoGeral(z, 50);
    ASSERT_TRUE(z.itens.count(12)) << "the absence item of no difference stays" << TextosDaLista(lista);
    EXPECT_EQ(z.itens[12], Currency());
    ASSERT_TRUE(z.itens.count(1));
    EXPECT_EQ(z.itens[1], Currency());
}

TEST_F(CalculoFolhaComplementarTest, TheStoredPaymentsFrozenItemsMirrorsSalaryAndLastMonthAreTheComplements) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency salario = Valor("select BDSALBASEHAUM from QRH_EMP_THIST_AUM where BDCODEMP = 1 and BDCODCOL = 1 "
                                   "and BDDATAEFEITOHAUM = '2026-01-01'");
    // A raise of 10 % in force from 15/01/2026, granted on 10/04/2026: the payment of 30/03 does not know it.
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 1, '2026-04-10', '2026-01-15', " +
         Arredonda(salario * Currency::Parse("1.1").value(), 2).ToString(2) + ", 2)");
    // A raise in force only from 02/2026 is never January's.
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 1, '2026-03-01', '2026-02-01', " +
         (salario * 3).ToString(2) + ", 2)");
    struct Caso {
        TDateTime pagamento;
        Currency salMes;
        const char *porque;
    };
    const Caso casos[] = {
        {TDateTime::EncodeDate(2026, 3, 30), salario, "the raise granted on 10/04 is unknown on 30/03"},
        {TDateTime::EncodeDate(2026, 4, 20), Arredonda(salario * Currency::Parse("1.1").value(), 2),
         "granted by 20/04 and in force in January"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.porque);
        TCalculo_FolhaComplementar &c = Complementar(1, 202601, caso.pagamento);
        EXPECT_EQ(c.SalMes_Calc(), caso.salMes);
        // Paid in the month's normal payroll: a termination mirror of it is not dropped; never paid: dropped.
        EXPECT_FALSE(c.DeveExcluirVerbaPorCausaDoEspelho(1));
        EXPECT_TRUE(c.DeveExcluirVerbaPorCausaDoEspelho(99999));
        // The previous month's items of every kind were read for the run (the normal payroll of 12/2025
        // is not stored: none), and none in an accumulated-income run.
        ASSERT_NE(c.VerbasMesAnterior(), nullptr);
        c.FreeCalc();
    }

    // The payment of 30/03 stored, one of its items frozen by the clerk: that payment has frozen items,
    // another payment date of the month has none.
    std::unique_ptr<TCalculo_FolhaComplementar> gravada(CalculaComplementar("BDCODCOL = 1"));
    ASSERT_GT(Valor("select count(*) from QRHF_EMP_TVERBAFC where BDCODCOL = 1 and BDREFFC = 20260330"), Currency())
        << TextosDaLista(lista);
    EXPECT_FALSE(Complementar().TemVerbasCongeladas());
    calc->FreeCalc();
    Exec(
        "update QRHF_EMP_TVERBAFC set BDIGNVALVFC = 'TRUE' where BDCODCOL = 1 and BDREFFC = 20260330 and BDCODVER = 1");
    EXPECT_TRUE(Complementar().TemVerbasCongeladas());
    calc->FreeCalc();
    EXPECT_FALSE(Complementar(1, 202601, TDateTime::EncodeDate(2026, 3, 31)).TemVerbasCongeladas());
}

TEST_F(CalculoFolhaComplementarTest, TheComplementOfAMonthReadsEveryKindOfPayrollOfTheMonthBefore) {
    // 02/2026 complemented: January's normal payroll and the complement of January paid in February are
    // its previous month; an accumulated-income run reads none.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 2 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    std::unique_ptr<TCalculo_FolhaComplementar> janeiro(
        CalculaComplementar("BDCODCOL = 1", TDateTime::EncodeDate(2026, 2, 20)));
    ASSERT_GT(Valor("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFC = 20260220 and "
                    "BDREFCOMP = 202602"),
              Currency())
        << TextosDaLista(lista);
    const auto tipos = [&](TCalculo_FolhaComplementar &c) {
        std::set<int> t;
        TVerbaFNMGR *d = c.VerbasMesAnterior();
        if (!d || d->IsEmpty())
            return t;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FN("BDCODCOL").AsInteger() == 1)
                t.insert(d->FN("BDTIPO").AsInteger());
        return t;
    };
    EXPECT_EQ(tipos(Complementar(1, 202602, TDateTime::EncodeDate(2026, 4, 15))), (std::set<int>{0, 1}))
        << "the normal payroll (0) and the complementary one (1)";
    calc->FreeCalc();
    auto *rra = TCalculo::Create<TCalculo_FolhaComplementar>(&owner);
    rra->SetCalculandoRRA(true);
    rra->SetRefFolhaNormal(202602);
    rra->SetDataPagFolhaComp(TDateTime::EncodeDate(2027, 4, 15));
    rra->SetRefFolhaComplementar(20270415);
    rra->Select_Calc(&owner, 202602, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    rra->First();
    EXPECT_EQ(tipos(*rra), std::set<int>{});
    rra->FreeCalc();
}

} // namespace
} // namespace folha::test
