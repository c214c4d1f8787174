// A vacation calculated and stored on the demo company: the header with its bases, taxes and net pay,
// one row per payroll month with its share of the taxes, the items of the whole vacation and of each
// month with the normal-payroll item that reads them back, the postings with their links and the
// write-off row; a vacation that does not balance stores nothing.
#include "FeriasTeste.h"

#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha::test {
namespace {

class FeriasGravacaoTest : public FeriasTest {
protected:
    FeriasGravacaoTest() {
        // The normal payroll reads the vacation's INSS and IRRF back as its own items of 9.010.0.2 and 9.010.1.2.
        Exec("INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) VALUES (1, "
             "'9.010.0.2', 17, -1)");
        Exec("INSERT INTO QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) VALUES (1, "
             "'9.010.1.2', 18, -1)");
    }
};

TEST_F(FeriasGravacaoTest, StoresTheVacationItsMonthsItemsAndBalancedPostings) {
    std::vector<TDadosProcessoConciliado> despesas;
    ReceptorDespesasGuard receptor(
        [&](TComponent *, const TListaProcessoConciliado &l) { despesas.insert(despesas.end(), l.begin(), l.end()); });
    TCalculo_Ferias &c = Calcula(8, PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}),
                                 DF(2026, 1, 20));
    ASSERT_EQ(lista.CountErros(), 0) << lista.Count();
    EXPECT_TRUE(dialogs.Mensagens.empty());
    const TPerAqui &per = c.PeriodoAquisitivo();
    const Currency inss = per.GetRefFerias(0).FValorINSS + per.GetRefFerias(1).FValorINSS;
    const Currency ir = per.GetRefFerias(0).FValorIR + per.GetRefFerias(1).FValorIR;
    const Currency liquido = Currency::FromDouble(7596.00) - inss - ir;

    // The header: the period, the enjoyment, the first month, the payment, the bases, taxes and net pay.
    EXPECT_EQ(LinhasDe("select BDINIPERAQUISFE, BDCODFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDREFINIFE, BDDATAPAGFE, "
                       "BDQTDGOZOFE, BDQTDABONOFE, BDBASEINSSFE, BDVALORINSSFE, BDVALORIRFE, BDBASEFGTSFE, "
                       "BDVALORFGTSFE, BDLIQUIDO, BDSALDOFIMFE, BDCALCA13FE from QRH_EMP_TFERIAS where BDCODCOL = 8"),
              (std::vector<std::string>{"02/04/2025|1|22/01/2026|20/02/2026|202601|20/01/2026|30|0|7596|" +
                                        inss.ToString(2) + "|" + ir.ToString(2) + "|7596|607.68|" +
                                        liquido.ToString(2) + "|0|FALSE"}));
    // One row per month: its days and its share of the taxes; the income tax in the payment month.
    EXPECT_EQ(LinhasDe("select BDREFFE, BDDIASFERFE, BDBASEINSSRFE, BDVALORINSSRFE, BDVALORIRRFE, BDBASEFGTSRFE, "
                       "BDVALORFGTSRFE from QRH_EMP_TFERIASREF where BDCODCOL = 8 order by BDREFFE"),
              (std::vector<std::string>{"202601|10|2532|" + per.GetRefFerias(0).FValorINSS.ToString(2) + "|" +
                                            ir.ToString(2) + "|2532|202.56",
                                        "202602|20|5064|" + per.GetRefFerias(1).FValorINSS.ToString(2) +
                                            "|0|5064|405.12"}));
    EXPECT_EQ(LinhasDe("select sum(BDVALORINSSRFE) from QRH_EMP_TFERIASREF where BDCODCOL = 8"),
              (std::vector<std::string>{inss.ToString(2)}));
    // The items of the whole vacation, and of each month with the normal-payroll item of its taxes.
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFE from QRHF_EMP_TVERBAFE where BDCODCOL = 8 order by BDCODVER"),
              (std::vector<std::string>{"900|5697", "901|1899", "910|" + inss.ToString(2), "911|" + ir.ToString(2)}));
    EXPECT_EQ(LinhasDe("select BDREFFE, BDCODVER, coalesce(BDCODVERFN, 0), BDVALVRFE from QRHF_EMP_TVERBARFE where "
                       "BDCODCOL = 8 order by BDREFFE, BDCODVER"),
              (std::vector<std::string>{"202601|900|0|1899", "202601|901|0|633",
                                        "202601|910|17|" + per.GetRefFerias(0).FValorINSS.ToString(2),
                                        "202601|911|18|" + ir.ToString(2), "202602|900|0|3798", "202602|901|0|1266",
                                        "202602|910|17|" + per.GetRefFerias(1).FValorINSS.ToString(2)}));
    // The postings balance; the net pay is posted with its link on the payment date, earlier than the
    // enjoyment start.
    EXPECT_EQ(LinhasDe("select sum(BDDEBITO) - sum(BDCREDITO) from QSUC_EMPRESAS_TLAN where BDCHAVE in "
                       "(select BDCHAVE from TOL_QRHF_EMP_TCALC_FER union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FER)"),
              (std::vector<std::string>{"0"}));
    EXPECT_EQ(LinhasDe("select L.BDCODCOL, L.BDINIPERAQUISFE, L.BDCODFE, T.BDVALOR, T.BDDATA, T.BDCHAVECONFIG from "
                       "TOL_QRHF_EMP_TCALC_FER L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE"),
              (std::vector<std::string>{"8|02/04/2025|1|" + liquido.ToString(2) + "|20/01/2026|LIQFER(0)"}));
    EXPECT_EQ(LinhasDe("select L.BDCODVER, T.BDVALOR from TOL_QRHF_EMP_TVERBA_FER L join QSUC_EMPRESAS_TLAN T on "
                       "T.BDCHAVE = L.BDCHAVE order by L.BDCODVER"),
              (std::vector<std::string>{"900|5697", "901|1899", "910|" + inss.ToString(2), "911|" + ir.ToString(2)}));
    // The write-off row of the vacation (kind 10) in the month of the enjoyment start, and its expense.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFERENCIA, BDTIPOCALC, BDLIQUIDO, BDINIPERAQUI, BDCODFER, BDINIGOZO "
                       "from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 10"),
              (std::vector<std::string>{"8|202601|10|" + liquido.ToString(2) + "|02/04/2025|1|22/01/2026"}));
    ASSERT_EQ(despesas.size(), 1u);
    EXPECT_EQ(despesas[0].TipoProcesso, 7);
    EXPECT_EQ(despesas[0].Valor, liquido);
    EXPECT_EQ(despesas[0].CodFe, 1);
    EXPECT_EQ(despesas[0].DataVencimento, DF(2026, 1, 20));
}

TEST_F(FeriasGravacaoTest, ARecalculatedVacationReplacesTheStoredOneWhole) {
    const TPerAqui per = PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}});
    Calcula(8, per, DF(2026, 1, 20));
    Calcula(8, per, DF(2026, 1, 19), true, true);
    ASSERT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select count(*), max(BDDATAPAGFE) from QRH_EMP_TFERIAS where BDCODCOL = 8"),
              (std::vector<std::string>{"1|19/01/2026"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRH_EMP_TFERIASREF where BDCODCOL = 8"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAFE where BDCODCOL = 8"), (std::vector<std::string>{"4"}));
    // The first calculation's entries and links left with it.
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_FER"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(LinhasDe("select sum(BDDEBITO) - sum(BDCREDITO), count(distinct BDDATA) from QSUC_EMPRESAS_TLAN where BDCHAVE in "
                       "(select BDCHAVE from TOL_QRHF_EMP_TCALC_FER union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FER)"),
              (std::vector<std::string>{"0|1"}));
}

TEST_F(FeriasGravacaoTest, AVacationWhosePostingsDoNotBalanceIsNotStored) {
    // The INSS of vacation posted to a debit without its credit: the employee's postings do not balance,
    // and nothing of the vacation is written.
    Exec("UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTACREDITO = 0 WHERE BDCHAVECONFIG = "
         "'02.004.000000001.9.010.0.1'");
    Calcula(8, PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}), DF(2026, 1, 20));
    EXPECT_GT(lista.CountErros(), 0);
    for (const char *tabela : {"QRH_EMP_TFERIAS", "QRH_EMP_TFERIASREF", "QRHF_EMP_TVERBAFE", "QRHF_EMP_TVERBARFE",
                               "TOL_QRHF_EMP_TCALC_FER", "QRHF_EMP_TDADOSCALC_BAIXA"})
        EXPECT_EQ(LinhasDe(std::string("select count(*) from ") + tabela + " where BDCODCOL = 8"),
                  (std::vector<std::string>{"0"}))
            << tabela;
}

TEST_F(FeriasGravacaoTest, AnAdvancePaidWithTheVacationWarnsOfAProvisionAlreadyComputedInThePaymentMonth) {
    Exec("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) VALUES (1, 300, 2026, 1, 2026, 12)");
    const std::string aviso = "Empresa: 1, Colaborador: 8. Já possui provisão de 13º salário apurado na competência "
                              "01/2026. Não esqueça de fazer a apuração novamente.";
    // Provisions of another month or of another employee say nothing; the employee's own in the payment
    // month does.
    const struct {
        int colaborador, mes;
        bool avisa;
    } casos[] = {{8, 202512, false}, {1, 202601, false}, {8, 202601, true}};
    for (const auto &caso : casos) {
        Exec("DELETE FROM QRHF_EMP_TPROVISAO13");
        Exec("INSERT INTO QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13) VALUES (1, " +
             std::to_string(caso.colaborador) + ", " + std::to_string(caso.mes) + ", 0)");
        lista.Clear();
        TCalculo_Ferias &c = Seleciona(8, 202601, true);
        c.First();
        c.SetPerAquis(PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}));
        c.SetDataPagtoFerias(DF(2026, 1, 20));
        c.CalculaAd13 = true;
        c.FPercAd13Sal = Currency::FromUnits(50);
        ExecutaColaboradorCalculo(c);
        int avisos = 0;
        for (const TInconsistencia &i : lista.Itens())
            avisos += i.Texto == aviso;
        EXPECT_EQ(avisos, caso.avisa ? 1 : 0) << caso.colaborador << " " << caso.mes;
    }
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

//! An amount as the database reads it back ("2848.5", "7596").
std::string Lido(Currency c) {
    std::string s = c.ToString(2);
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

TEST_F(FeriasGravacaoTest, TheAdvanceOfThe13thSalaryIsPaidInTheFirstMonthAndStoredAsItsOwnRecord) {
    // The company's advance item (half the salary in twelfths of the months of 2026) paid with the vacation.
    Exec("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) VALUES (1, 300, 2026, 1, 2026, 12)");
    std::vector<TDadosProcessoConciliado> despesas;
    ReceptorDespesasGuard receptor(
        [&](TComponent *, const TListaProcessoConciliado &l) { despesas.insert(despesas.end(), l.begin(), l.end()); });
    TCalculo_Ferias &c = Seleciona(8, 202601);
    c.First();
    c.SetPerAquis(PeriodoFerias(DF(2026, 1, 22), DF(2026, 2, 20), 0, {{202601, 10, 0}, {202602, 20, 0}}));
    c.SetDataPagtoFerias(DF(2026, 1, 20));
    c.CalculaAd13 = true;
    c.FPercAd13Sal = Currency::FromUnits(50);
    ExecutaColaboradorCalculo(c);
    ASSERT_EQ(lista.CountErros(), 0) << lista.Count();
    const TPerAqui &per = c.PeriodoAquisitivo();
    const Currency adiantamento = Valor(*c.FVerbas, 300);
    ASSERT_GT(adiantamento, Currency());
    // Only in the first month.
    EXPECT_EQ(Valor(*per.GetRefFerias(0).FData, 300), adiantamento);
    EXPECT_EQ(per.GetRefFerias(1).FData->GetVerba(300), nullptr);
    GravaLoteCalculo(c);
    ASSERT_EQ(lista.CountErros(), 0) << lista.Count();
    // The vacation's net pay leaves the advance out; the net with it is kept beside it.
    EXPECT_EQ(LinhasDe("select BDLIQUIDOA13 - BDLIQUIDO, BDCALCA13FE from QRH_EMP_TFERIAS where BDCODCOL = 8"),
              (std::vector<std::string>{Lido(adiantamento) + "|TRUE"}));
    // The advance is its own record, paid with the vacation in the payment month.
    EXPECT_EQ(LinhasDe("select BDREFA13, BDCALCFERA13, BDLIQUIDO from QRHF_EMP_TA13SAL where BDCODCOL = 8"),
              (std::vector<std::string>{"202601|TRUE|" + Lido(adiantamento)}));
    // Two write-off rows: the vacation less the advance (kind 10) and the advance (kind 3).
    EXPECT_EQ(LinhasDe("select BDTIPOCALC, BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 8 order by "
                       "BDTIPOCALC"),
              (std::vector<std::string>{
                  "3|" + Lido(adiantamento),
                  "10|" + LinhasDe("select BDLIQUIDO from QRH_EMP_TFERIAS where BDCODCOL = 8").at(0)}));
    // The vacation's postings leave the advance's item to the advance's own postings; all balance.
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TVERBA_FER where BDCODVER = 300"),
              (std::vector<std::string>{"0"}));
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_A13 where BDCODCOL = 8 and BDCALCFERA13 = 'TRUE'"),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(LinhasDe("select sum(BDDEBITO) - sum(BDCREDITO) from QSUC_EMPRESAS_TLAN where BDDATA = '2026-01-20'"),
              (std::vector<std::string>{"0"}));
    ASSERT_EQ(despesas.size(), 2u);
    EXPECT_EQ(despesas[0].TipoProcesso, 12);
    EXPECT_EQ(despesas[0].Valor, adiantamento);
    EXPECT_EQ(despesas[1].TipoProcesso, 7);
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

// A special hourly employee's advance of the 13th salary paid with his vacation is half his month at his
// special rate, as the advance kind pays it (Lei 4.749/1965, art. 2): Igor (19), 180 hours a month at
// 23.50 in 2026, 180 x 23.50 = 4,230.00, advance 4,230.00 x 12/12 x 50 % = 2,115.00, in the vacation's
// first month.
TEST_F(FeriasGravacaoTest, ASpecialHourlyEmployeesAdvancePaidWithTheVacationIsHalfHisMonth) {
    Exec("INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
         "BDMESFIMVSEMP) VALUES (1, 300, 2026, 1, 2026, 12)");
    TCalculo_Ferias &c = Seleciona(19, 202603);
    c.First();
    c.SetPerAquis(PeriodoFerias(DF(2026, 3, 2), DF(2026, 3, 31), 0, {{202603, 30, 0}}));
    c.SetDataPagtoFerias(DF(2026, 2, 27));
    c.CalculaAd13 = true;
    c.FPercAd13Sal = Currency::FromUnits(50);
    ExecutaColaboradorCalculo(c);
    ASSERT_EQ(lista.CountErros(), 0) << lista.Count();
    EXPECT_EQ(Valor(*c.FVerbas, 300).ToString(2), "2115.00");
    EXPECT_EQ(Valor(*c.PeriodoAquisitivo().GetRefFerias(0).FData, 300).ToString(2), "2115.00");
}

} // namespace
} // namespace folha::test
