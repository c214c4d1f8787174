// What a stored vacation leaves besides its own rows, and what it reads of the employee's HR data: the
// calculation memory (one detail row per item of each payroll month, its text kept with the stored month
// items), the notice date, the web HR vacation row and the eSocial leave event written with the batch,
// the absences of the acquisition period (the days they leave, one rule with the schedule), and the
// payroll-loan instalment left by the 35 % cap.
#include "FeriasTeste.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "engine/uPeriodoAquisitivo.h"
#include "engine/uProgramacaoFerias.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uClasses_Folha.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha::test {
namespace {

//! Employee 8's vacation over two months: 10 days in January, 20 in February, paid on 20/01/2026.
TPerAqui FeriasDoisMeses() {
    return PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}});
}

//! "YYYY-MM-DD" of a date.
std::string Iso(TDateTime d) {
    const int n = d.YYYYMMDD();
    char t[11];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", n / 10000, n / 100 % 100, n % 100);
    return t;
}

class FeriasGanchosTest : public FeriasTest {
protected:
    //! Every text of the run's list, one a line.
    std::string Textos() const {
        std::string r;
        for (int i = 0; i < lista.Count(); ++i)
            r += lista.GetItem(i).Texto + "\n";
        return r;
    }
    //! The detail rows of the calculation: "month|item|text|kind|order|value".
    static std::vector<std::string> Detalhe(TDAOFactory &d) {
        std::vector<std::string> r;
        for (d.First(); !d.Eof(); d.Next())
            r.push_back(std::to_string(d.FN("BDREFFN").AsInteger()) + "|" + std::to_string(d.FN("BDCODVER").AsInteger()) +
                        "|" + d.FN("BDDETALHE").AsString() + "|" + std::to_string(d.FN("BDTIPODET").AsInteger()) + "|" +
                        std::to_string(d.FN("BDORDEMDETALHE").AsInteger()) + "|" +
                        Currency::FromDouble(d.FN("BDVALV").AsFloat()).ToString(2));
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(FeriasGanchosTest, TheDetailRowsOfEachMonthAreTheStoredMonthItemsAndTheirText) {
    TCalculo_Ferias &c = Calcula(8, FeriasDoisMeses(), DF(2026, 1, 20));
    ASSERT_EQ(lista.CountErros(), 0);
    const TPerAqui &per = c.PeriodoAquisitivo();
    const std::string inss1 = per.GetRefFerias(0).FValorINSS.ToString(2), inss2 = per.GetRefFerias(1).FValorINSS.ToString(2);
    const std::string ir = per.GetRefFerias(0).FValorIR.ToString(2);
    ASSERT_TRUE(c.FDAODetalhe);
    const std::string jan = ".  Demonstrativo folha: 01/2026", fev = ".  Demonstrativo folha: 02/2026";
    // One row per item of each month's list (kind 5), the month as its order, the items of no value (no
    // sold days) included; the income tax only in the payment month.
    EXPECT_EQ(Detalhe(*c.FDAODetalhe),
              (std::vector<std::string>{
                  "202601|900|" + jan + "|5|202601|1899.00", "202601|901|" + jan + "|5|202601|633.00",
                  "202601|902|" + jan + "|5|202601|0.00", "202601|903|" + jan + "|5|202601|0.00",
                  "202601|910|" + jan + "|5|202601|" + inss1, "202601|911|" + jan + "|5|202601|" + ir,
                  "202602|900|" + fev + "|5|202602|3798.00", "202602|901|" + fev + "|5|202602|1266.00",
                  "202602|902|" + fev + "|5|202602|0.00", "202602|903|" + fev + "|5|202602|0.00",
                  "202602|910|" + fev + "|5|202602|" + inss2}));
    c.FDAODetalhe->First();
    EXPECT_EQ(c.FDAODetalhe->FN("BDINIPERAQUISFE").AsDateTime(), DF(2025, 4, 2));
    EXPECT_EQ(c.FDAODetalhe->FN("BDCODFE").AsInteger(), 1);
    // The stored month items keep the text of their row: the month's payroll reads it with them.
    EXPECT_EQ(LinhasDe("select BDREFFE, BDCODVER, BDDETALHERFE from QRHF_EMP_TVERBARFE where BDCODCOL = 8 order by "
                       "BDREFFE, BDCODVER"),
              (std::vector<std::string>{"202601|900|" + jan, "202601|901|" + jan, "202601|910|" + jan,
                                        "202601|911|" + jan, "202602|900|" + fev, "202602|901|" + fev,
                                        "202602|910|" + fev}));
    // Read back from the stored vacation, the lines carry the same texts and amounts as the detail.
    Libera();
    std::unique_ptr<TVerbaRFEMGR> m(TVerbaRFEMGR::CreateMgr(nullptr));
    m->Select_CalcFerias(1, 8, "04/02/2025", 1);
    std::vector<std::string> lidas;
    for (m->First(); !m->Eof(); m->Next())
        lidas.push_back(std::to_string(m->FN("BDCODVER").AsInteger()) + "|" + m->FN("BDDETALHE").AsString() + "|" +
                        Currency::FromDouble(m->FN("BDVALV").AsFloat()).ToString(2));
    std::sort(lidas.begin(), lidas.end());
    EXPECT_EQ(lidas, (std::vector<std::string>{"900|" + jan + "|1899.00", "900|" + fev + "|3798.00",
                                               "901|" + jan + "|633.00", "901|" + fev + "|1266.00",
                                               "910|" + jan + "|" + inss1, "910|" + fev + "|" + inss2,
                                               "911|" + jan + "|" + ir}));
}

TEST_F(FeriasGanchosTest, EachAlimonyBeneficiaryHasARowWithHisOwnAmountsAfterTheMonths) {
    TCalculo_Ferias &c = Calcula(8, FeriasDoisMeses(), DF(2026, 1, 20), false);
    ASSERT_TRUE(c.FDAODetalhe && c.FListaDepPensao);
    // Alimony of item 15 shared by two beneficiaries.
    TListaVerbasDependentesPensao &pensao = *c.FListaDepPensao->Items(c.FListaDepPensao->Add(15));
    pensao.Add(1, 8, 1, 15, {}, Currency::FromUnits(20), Currency::FromUnits(500), "Helena", c.GetTipoCalculo(), "", "",
               "500", false, false, false, nullptr);
    pensao.Add(1, 8, 2, 15, {}, Currency::FromUnits(10), Currency::FromUnits(250), "Otávio", c.GetTipoCalculo(), "",
               "", "500", false, false, false, nullptr);
    c.MontaStruDetalhe();
    c.AfterCalcula(true);
    std::vector<std::string> pensoes;
    TDAOFactory &d = *c.FDAODetalhe;
    for (d.First(); !d.Eof(); d.Next())
        if (d.FN("BDTIPODET").AsInteger() == 6)
            pensoes.push_back(std::to_string(d.FN("BDITEM").AsInteger()) + "|" +
                              std::to_string(d.FN("BDORDEM").AsInteger()) + "|" +
                              std::to_string(d.FN("BDCODVER").AsInteger()) + "|" + d.FN("BDDETALHE").AsString() + "|" +
                              std::to_string(d.FN("BDORDEMDETALHE").AsInteger()) + "|" +
                              Currency::FromDouble(d.FN("BDREFV").AsFloat()).ToString(2) + "|" +
                              Currency::FromDouble(d.FN("BDVALV").AsFloat()).ToString(2));
    std::sort(pensoes.begin(), pensoes.end());
    // Numbered after the month rows (all 0 here); each shows what the beneficiary is paid, not the item's
    // value formula "500" twice.
    EXPECT_EQ(pensoes, (std::vector<std::string>{"1|1|15|Dependente: Helena|1|20.00|500.00",
                                                 "2|2|15|Dependente: Otávio|2|10.00|250.00"}));
}

TEST_F(FeriasGanchosTest, WithoutTheDetailNoRowsAreBuiltAndTheMonthItemsCarryNoText) {
    TCalculo_Ferias &c = Seleciona(8, 202601);
    c.GravaDetalhe = false;
    c.First();
    c.SetPerAquis(FeriasDoisMeses());
    c.SetDataPagtoFerias(DF(2026, 1, 20));
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    ASSERT_EQ(lista.CountErros(), 0);
    EXPECT_TRUE(!c.FDAODetalhe || c.FDAODetalhe->IsEmpty());
    EXPECT_EQ(LinhasDe("select count(*), count(BDDETALHERFE) from QRHF_EMP_TVERBARFE where BDCODCOL = 8"),
              (std::vector<std::string>{"7|0"}));
}

TEST_F(FeriasGanchosTest, TheNoticeDateIsStoredWithTheVacationUnlessTurnedOff) {
    Exec("INSERT INTO QRH_EMP_TDET_AVISOFERIAS (BDCODEMP, BDCODCOL, BDPERAQUI, BDCODFE, BDDATAAVISO) VALUES (1, 8, "
         "'2025-04-02', 1, '2025-12-15')");
    // A notice of another vacation code of the same period is not this one's.
    Exec("INSERT INTO QRH_EMP_TDET_AVISOFERIAS (BDCODEMP, BDCODCOL, BDPERAQUI, BDCODFE, BDDATAAVISO) VALUES (1, 8, "
         "'2025-04-02', 2, '2026-06-01')");
    Calcula(8, FeriasDoisMeses(), DF(2026, 1, 20));
    ASSERT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select BDDATAAVISO from QRH_EMP_TFERIAS where BDCODCOL = 8"),
              (std::vector<std::string>{"15/12/2025"}));

    TCalculo_Ferias &c = Seleciona(8, 202601, true);
    c.GravarDataDeAviso = false;
    c.First();
    c.SetPerAquis(FeriasDoisMeses());
    c.SetDataPagtoFerias(DF(2026, 1, 20));
    EXPECT_TRUE(c.GetDataAviso().IsNull());
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    EXPECT_EQ(LinhasDe("select count(*), count(BDDATAAVISO) from QRH_EMP_TFERIAS where BDCODCOL = 8"),
              (std::vector<std::string>{"1|0"}));
}

TEST_F(FeriasGanchosTest, AStoredVacationWritesItsWebHRRowAndItsLeaveEventOnceEach) {
    Calcula(8, FeriasDoisMeses(), DF(2026, 1, 20));
    ASSERT_EQ(lista.CountErros(), 0);
    const std::vector<std::string> liquido = LinhasDe("select BDLIQUIDO from QRH_EMP_TFERIAS where BDCODCOL = 8");
    ASSERT_EQ(liquido.size(), 1u);
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, "
                       "BDQTDGOZOFE, BDDATAPAGFE, BDLIQUIDO, BDORIGEM, BDENVIADO from QRH_ZUBRA_SOCIAL_FERIAS"),
              (std::vector<std::string>{"1|8|02/04/2025|1|22/01/2026|20/02/2026|30|20/01/2026|" + liquido[0] +
                                        "|Cálculo de férias|FALSE"}));
    EXPECT_EQ(LinhasDe("select BDCODEMP, BDCODCOL, BDDATAEVENTO, BDEVENTO, BDMOTIVO, BDTERCEIRO from "
                       "QRH_ESOCIAL_AFASTAMENTOS"),
              (std::vector<std::string>{"1|8|22/01/2026|S-2230|15|FALSE"}));
    // Calculated again with another payment date: the row shows it again as not taken, the event is not
    // doubled.
    Exec("UPDATE QRH_ZUBRA_SOCIAL_FERIAS SET BDENVIADO = 'TRUE'");
    Calcula(8, FeriasDoisMeses(), DF(2026, 1, 19), true, true);
    ASSERT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select count(*), max(BDDATAPAGFE), max(BDENVIADO) from QRH_ZUBRA_SOCIAL_FERIAS"),
              (std::vector<std::string>{"1|19/01/2026|FALSE"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ESOCIAL_AFASTAMENTOS"), (std::vector<std::string>{"1"}));
}

TEST_F(FeriasGanchosTest, NoLeaveEventWhenTurnedOffAndNothingOutsideForAVacationNotStored) {
    TCalculo_Ferias &c = Seleciona(8, 202601);
    c.GeraEventosESocial = false;
    c.First();
    c.SetPerAquis(FeriasDoisMeses());
    c.SetDataPagtoFerias(DF(2026, 1, 20));
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    ASSERT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ESOCIAL_AFASTAMENTOS"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ZUBRA_SOCIAL_FERIAS"), (std::vector<std::string>{"1"}));

    // Postings that do not balance: the vacation is not stored, and neither is told outside.
    Exec("DELETE FROM QRH_EMP_TFERIAS");
    Exec("DELETE FROM QRH_ZUBRA_SOCIAL_FERIAS");
    Exec("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTACREDITO = 0 WHERE BDCHAVECONFIG = "
         "'02.004.000000001.9.010.0.1'");
    Calcula(8, FeriasDoisMeses(), DF(2026, 1, 20));
    EXPECT_GT(lista.CountErros(), 0);
    for (const char *tabela : {"QRH_EMP_TFERIAS", "QRH_ZUBRA_SOCIAL_FERIAS", "QRH_ESOCIAL_AFASTAMENTOS"})
        EXPECT_EQ(LinhasDe(std::string("select count(*) from ") + tabela), (std::vector<std::string>{"0"})) << tabela;
}

TEST_F(FeriasGanchosTest, ACollectiveVacationSendsTheLeaveOfEveryoneOfItsMonthAndNoWebHRRow) {
    // Employees 1 and 3 are already stored in the company's collective vacation of January 2026 (3 from the
    // 26th); employee 5's collective vacation is of March.
    const struct {
        int col;
        const char *inicio;
    } outros[] = {{1, "2026-01-22"}, {3, "2026-01-26"}, {5, "2026-03-02"}};
    for (const auto &o : outros) {
        Exec("INSERT INTO QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE) VALUES (1, " +
             std::to_string(o.col) + ", '2025-01-01', 1, '" + o.inicio + "')");
        Exec("INSERT INTO QRH_EMP_TFERIAS_COLETIVAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDINIFER) VALUES "
             "(1, " +
             std::to_string(o.col) + ", '2025-01-01', 1, '" + o.inicio + "')");
    }
    const auto coletivas = [&](const std::string &prLista) {
        Exec("DELETE FROM QRH_ESOCIAL_AFASTAMENTOS");
        TPerAqui per = FeriasDoisMeses();
        per.FColetivas = true;
        TCalculo_Ferias &c = Seleciona(8, 202601, true);
        c.First();
        c.SetPerAquis(per);
        c.SetDataPagtoFerias(DF(2026, 1, 20));
        c.ListaColabs = prLista;
        ExecutaColaboradorCalculo(c);
        GravaLoteCalculo(c);
        EXPECT_EQ(lista.CountErros(), 0) << Textos();
        return LinhasDe("select BDCODCOL, BDDATAEVENTO from QRH_ESOCIAL_AFASTAMENTOS order by BDCODCOL");
    };
    EXPECT_EQ(coletivas(""), (std::vector<std::string>{"1|22/01/2026", "3|26/01/2026", "8|22/01/2026"}));
    // The host's condition on the employees narrows the events.
    EXPECT_EQ(coletivas("bdcodcol in (3, 8)"), (std::vector<std::string>{"3|26/01/2026", "8|22/01/2026"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ZUBRA_SOCIAL_FERIAS"), (std::vector<std::string>{"0"}));
}

TEST_F(FeriasGanchosTest, TheAbsencesOfThePeriodLimitTheDaysAsTheScheduleCountsThem) {
    // Whole-day absences inside the period 02/04/2025 - 01/04/2026 of employee 8; one before it and late
    // arrivals (kind 0) do not count.
    const struct {
        int faltas;
        int dias; //!< days of the vacation asked
        bool calcula;
    } casos[] = {{5, 30, true}, {6, 30, false}, {6, 24, true}, {14, 24, true}, {15, 24, false},
                 {23, 18, true}, {32, 12, true}, {33, 12, false}};
    for (const auto &caso : casos) {
        Exec("DELETE FROM QRH_EMP_TFALTAS_ITENS WHERE BDCODCOL = 8");
        Exec("INSERT INTO QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL) VALUES (1, 8, "
             "'2025-04-01', 1)");
        Exec("INSERT INTO QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL) VALUES (1, 8, "
             "'2025-05-02', 0)");
        for (int i = 0; i < caso.faltas; ++i)
            Exec("INSERT INTO QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL) VALUES (1, 8, '" +
                 Iso(DF(2025, 6, 1) + i) + "', 1)");
        lista.Clear();
        const int fev = caso.dias - 10;
        TCalculo_Ferias &c =
            Calcula(8, PeriodoFerias(DF(2026, 1, 22), DF(2026, 1, 21) + caso.dias, 0, {{202601, 10, 0}, {202602, fev, 0}}),
                    DF(2026, 1, 20), false);
        EXPECT_EQ(c.FExecutoCalculo, caso.calcula) << caso.faltas << " faltas, " << caso.dias << " dias";
        EXPECT_EQ(lista.CountErros() > 0, !caso.calcula) << caso.faltas;
        // The schedule gives the same days for those absences.
        const auto periodos = PeriodosAquisitivosDoColaborador(1, 8, DF(2025, 4, 2), DF(2026, 4, 1));
        ASSERT_FALSE(periodos.empty());
        EXPECT_EQ(periodos[0].Direito, Dias(uPeriodoAquisitivo::DiasPorFaltas(caso.faltas))) << caso.faltas;
        EXPECT_EQ(caso.calcula, Dias(caso.dias) <= periodos[0].Direito) << caso.faltas;
    }
    EXPECT_NE(Textos().find("33 faltas no período aquisitivo dão direito a 0 dias de férias; foram pedidos 12 "
                                 "dias."),
              std::string::npos)
        << Textos();
}

TEST_F(FeriasGanchosTest, TheCappedLoanLeavesOnTheMonthsInstalmentWhatItDidNotDiscount) {
    // Employee 1's vacation of 20 days and 10 sold in February: the loan margin is 1,151.01 (as in the
    // calculation's own test). The month's instalment of the loan plan 7 is the item's value.
    Exec("INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "VALUES (905, 'Empréstimo consignado', 'Consignado', '3.001.4.0', 905, '0')");
    Exec("INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (905, 202501, 1, 0, 0, 0, 0, 'FALSE', 'FALSE', 0)");
    Exec("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) VALUES (1, 905, 2025, 1, 2030, 12)");
    const struct {
        const char *parcela;
        const char *descontado; //!< the loan item of the vacation and of its month
        const char *resta;      //!< what the instalment control keeps of the month's instalment
        const char *gravado;    //!< the stored item
        bool limitado;
    } casos[] = {{"1500", "1151.01", "348.99", "1151.01", true}, {"1000", "1000.00", "0.00", "1000", false}};
    for (const auto &caso : casos) {
        Exec("DELETE FROM QRH_EMP_TFERIAS");
        Exec("DELETE FROM QRH_EMP_TPARCELAMENTOS");
        Exec(std::string("UPDATE QRH_BASE_TVERBAS SET BDFORMVALVER = '") + caso.parcela + "' WHERE BDCODVER = 905");
        // The third instalment (of 10) of plan 7 falls in February 2026.
        Exec(std::string("INSERT INTO QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, "
                         "BDQTDMESESPAR, BDVALORPI, BDPROVDESCPAR, BDECONSIGNADO) VALUES (1, 1, 7, 905, 202512, 10, ") +
             caso.parcela + ", 1, 'TRUE')");
        TCalculo_Ferias &c = Calcula(1, PeriodoFerias(DF(2026, 2, 2), DF(2026, 2, 21), 10, {{202602, 20, 10}}),
                                     DF(2026, 1, 30));
        ASSERT_EQ(lista.CountErros(), 0) << Textos();
        ASSERT_NE(c.FVerbas->GetVerba(905), nullptr) << caso.parcela;
        EXPECT_EQ(c.FVerbas->GetVerba(905)->wValor.ToString(2), caso.descontado) << caso.parcela;
        TContratoParcelaCT *ct = c.FControlaParcelaCT->GetContratoPacela(7, 3);
        EXPECT_EQ(ct->FValorParc.ToString(2), caso.resta) << caso.parcela;
        // Stored: the item of the vacation and of its month, and the sentence that tells the clerk why.
        EXPECT_EQ(LinhasDe("select BDVALVFE from QRHF_EMP_TVERBAFE where BDCODCOL = 1 and BDCODVER = 905"),
                  (std::vector<std::string>{caso.gravado}));
        EXPECT_EQ(LinhasDe("select BDVALVRFE from QRHF_EMP_TVERBARFE where BDCODCOL = 1 and BDCODVER = 905"),
                  LinhasDe("select BDVALVFE from QRHF_EMP_TVERBAFE where BDCODCOL = 1 and BDCODVER = 905"));
        const std::vector<std::string> texto =
            LinhasDe("select BDFORMVAL from QRHF_EMP_TVERBAFE where BDCODCOL = 1 and BDCODVER = 905");
        ASSERT_EQ(texto.size(), 1u);
        EXPECT_EQ(texto[0].find("* O valor da verba foi alterado de ") != std::string::npos, caso.limitado)
            << texto[0];
    }
}

TEST_F(FeriasGanchosTest, AnEmployeeOnLeaveTheWholeMonthIsToldApart) {
    // Employee 20 is on leave from 04/08 to 19/12/2025; employee 1 works every month.
    const struct {
        int colaborador, mes;
        bool afastado;
    } casos[] = {{20, 202509, true}, {20, 202508, false}, {20, 202601, false}, {1, 202509, false}};
    for (const auto &caso : casos) {
        TCalculo_Ferias &c = Seleciona(caso.colaborador, caso.mes);
        c.First();
        ASSERT_FALSE(c.Eof()) << caso.colaborador << " " << caso.mes;
        EXPECT_EQ(c.AfastadoOMesInteiro(), caso.afastado) << caso.colaborador << " " << caso.mes;
    }
}

} // namespace
} // namespace folha::test
