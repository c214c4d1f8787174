// The advance of the 13th salary calculated on the demo company: the items the company configures for
// the year, the months each employee earns, the payment date, what is stored and posted, and who is
// passed over.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

TDateTime D(int ano, int mes, int dia) { return TDateTime::EncodeDate(ano, mes, dia); }

//! The advance with one more posting of its own after each employee: a debit without credit, so that
//! the batch does not balance.
class TAd13Desequilibrado : public TCalculo_Ad13Salario {
public:
    std::string ClassName() const override { return "TAd13Desequilibrado"; }
    bool Desequilibra = true;
    void PostCalculo() override {
        TCalculo_Ad13Salario::PostCalculo();
        if (!Desequilibra)
            return;
        FContabilizacao->CriaLoteVerificacao();
        TLancamentoContabil l;
        l.CodEmp = GetCODEMP();
        l.ContaDebito = Variant("31101");
        l.Valor = Currency::FromUnits(10);
        FContabilizacao->AddLancamento(l);
        FContabilizacao->ContabilizaLoteVerificacao();
    }

protected:
    explicit TAd13Desequilibrado(TComponent *AOwner) : TCalculo_Ad13Salario(AOwner) {}
    friend class TCalculo;
};

class Adiantamento13CalculoTest : public DemoDatabaseTest {
protected:
    ~Adiantamento13CalculoTest() override { Libera(); }

    void Libera() {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }
    //! Selects the employees of the condition for the advance of the month, ready to run.
    template <class K = TCalculo_Ad13Salario>
    TCalculo_Ad13Salario &Seleciona(const std::string &prCol, int prRef = 202511, bool prRecalcula = false,
                                    TProporcAd13 prTipo = TProporcAd13::pa13_AteDezembro) {
        Libera();
        calc.reset(TCalculo::Create<K>(&owner));
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        calc->SetTipoProporcionalidadeAd13(prTipo);
        TParCalculo filtro;
        filtro.wRecalcula = prRecalcula;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, {}, {});
        return *calc;
    }
    //! Calculates and stores the advance of the month for the employees of the condition, in one batch.
    template <class K = TCalculo_Ad13Salario>
    void Calcula(const std::string &prCol, int prRef = 202511, bool prRecalcula = false,
                 TProporcAd13 prTipo = TProporcAd13::pa13_AteDezembro) {
        TCalculo_Ad13Salario &c = Seleciona<K>(prCol, prRef, prRecalcula, prTipo);
        for (c.First(); !c.Eof(); c.Next())
            ExecutaColaboradorCalculo(c);
        GravaLoteCalculo(c);
    }
    //! The employee's items of the last run, "code|value", as they stand after the calculation.
    std::vector<std::string> ItensCalculados() {
        std::vector<std::string> r;
        for (const auto &v : *calc->FVerbas)
            r.push_back(std::to_string(v->wVerba) + "|" + v->wValor.ToString(2));
        return r;
    }
    //! Calculates and stores the 13th salary of December 2025 for the employees of the condition.
    void Calcula13(const std::string &prCol) {
        Libera();
        std::unique_ptr<TCalculo_13Salario> c(TCalculo::Create<TCalculo_13Salario>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->Select_Calc(&owner, 202512, "BDCODEMP = 1", prCol, nullptr, TParCalculo(), TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    //! A maternity leave of the employee from 05/05 to 01/09/2025 (May keeps 4 days worked, September 29),
    //! of a situation of the group given: 0 paid by the social security, 4 paid by the employer.
    static void LicencaMaternidade(int prCol, int prGrupo) {
        Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (50, 'Licença-maternidade', " +
             std::to_string(prGrupo) + ")");
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, " +
             std::to_string(prCol) + ", 50, '2025-05-05', '2025-09-01')");
    }
    static void Admissao(int prCol, const std::string &prData) {
        Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '" + prData + "', BDREFADMCOL = " + prData.substr(0, 4) +
             prData.substr(5, 2) + " where BDCODEMP = 1 and BDCODCOL = " + std::to_string(prCol));
        Exec("update QRH_EMP_THIST_AUM set BDDATAHAUM = '" + prData + "', BDDATAEFEITOHAUM = '" + prData +
             "' where BDCODEMP = 1 and BDCODCOL = " + std::to_string(prCol) + " and BDDATAEFEITOHAUM < '2026-01-01'");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Ad13Salario> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(Adiantamento13CalculoTest, StoresHalfTheSalaryInTwelfthsOfTheMonthsWithFGTSAndNoTaxes) {
    // 1: 3,850.00 since 2012, 12 months: 1,925.00. 29: 3,000.00 from 10/03/2025, 10 months: 1,250.00.
    // 28: 3,100.00 from 02/06/2025, 7 months: 904.17, rounded up to 905.00 by the advance's item 301.
    std::vector<TDadosProcessoConciliado> despesas;
    ReceptorDespesasGuard receptor(
        [&](TComponent *, const TListaProcessoConciliado &l) { despesas.insert(despesas.end(), l.begin(), l.end()); });
    Calcula("BDCODCOL in (1, 28, 29)");
    EXPECT_EQ(lista.CountErros(), 0) << lista.Count();
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCALCFERA13, BDVALA13, BDLIQUIDO, BDBASEFGTSA13, BDFGTSA13, BDMESESPROPA13, "
                       "BDARREPROVA13, BDPERCA13, BDTIPOPROPA13, BDBASEIRA13, BDVALORIRA13, BDDATAPGTOA13 from "
                       "QRHF_EMP_TA13SAL where BDREFA13 = 202511 order by BDCODCOL"),
              (std::vector<std::string>{"1|FALSE|1925|1925|1925|154|12|0|50|1|0|0|30/11/2025",
                                        "28|FALSE|905|905|904.17|72.33|7|0.83|50|1|0|0|30/11/2025",
                                        "29|FALSE|1250|1250|1250|100|10|0|50|1|0|0|30/11/2025"}));
    // Only the advance's own items: no INSS, no income tax.
    EXPECT_EQ(
        LinhasDe("select BDCODCOL, BDCODVER, BDREFVA13, BDVALVA13 from QRHF_EMP_TVERBAA13 where BDREFA13 = 202511 "
                 "order by BDCODCOL, BDCODVER"),
        (std::vector<std::string>{"1|300|12|1925", "28|300|7|904.17", "28|301|0|0.83", "29|300|10|1250"}));
    // The FGTS of each advance is posted with its link, and so are the net pay and the items.
    EXPECT_EQ(LinhasDe("select L.BDCODCOL, T.BDVALOR from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on "
                       "T.BDCHAVE = L.BDCHAVE order by L.BDCODCOL"),
              (std::vector<std::string>{"1|154", "28|72.33", "29|100"}));
    EXPECT_EQ(LinhasDe("select L.BDCODCOL, T.BDVALOR from TOL_QRHF_EMP_TCALC_A13 L join QSUC_EMPRESAS_TLAN T on "
                       "T.BDCHAVE = L.BDCHAVE order by L.BDCODCOL"),
              (std::vector<std::string>{"1|1925", "28|905", "29|1250"}));
    // The write-off rows of the net pay (calculation type 3) and the expenses, due on the last working
    // day of November 2025 (the 30th is a Sunday).
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFERENCIA, BDTIPOCALC, BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA order by "
                       "BDCODCOL"),
              (std::vector<std::string>{"1|202511|3|1925", "28|202511|3|905", "29|202511|3|1250"}));
    ASSERT_EQ(despesas.size(), 3u);
    for (const TDadosProcessoConciliado &d : despesas) {
        EXPECT_EQ(d.TipoProcesso, 12);
        EXPECT_EQ(d.DataVencimento, D(2025, 11, 28));
        EXPECT_EQ(d.RefInicial, 202511);
        EXPECT_EQ(d.GetRefAd13(), 202511);
    }
    EXPECT_EQ(despesas[1].CodCol, 28);
    EXPECT_EQ(despesas[1].Valor, Currency::FromUnits(905));
}

TEST_F(Adiantamento13CalculoTest, TheWholeDemoCompanyIsPaidItsAdvanceExceptTheDirectorAndTheIntermittentWorkers) {
    Calcula("");
    EXPECT_EQ(lista.CountErros(), 0) << lista.Count();
    int semValor = 0;
    for (const TInconsistencia &i : lista.Itens())
        semValor += i.Texto.find("nenhuma verba com valor") != std::string::npos;
    EXPECT_EQ(semValor, 6);
    // Half the salary of November in twelfths of the months, rounded up to the real: hourly employees by
    // their monthly hours (3: 18.40 x 220; 19, special hourly, 180 h at his special rate 22.00: 3,960.00 x
    // 50 % = 1,980.00), daily ones by 30 days (7: 95.00 x 30), apprentices with FGTS at 2 % (9, 14), 20
    // without the months of her work-accident leave (August to December: 2,450.00 x 7/12 x 50 % = 714.58,
    // FGTS 8 % of what is paid, 57.16; the leave's FGTS comes with the 13th salary in December), those
    // admitted in 2025 from their admission, the commissioned 6 half the average of her commissions of
    // January to October (19,330.00 / 10 x 50 % = 966.50). Nothing is stored for the commissioned without
    // commissions in 2025 (12, 22), the director (11, excluded) and the intermittent workers (10, 17, 25,
    // without monthly hours), and the run names each of the six.
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDMESESPROPA13, BDVALA13, BDFGTSA13 from QRHF_EMP_TA13SAL order by BDCODCOL"),
              (std::vector<std::string>{"1|12|1925|154",   "2|12|2310|184.8",  "3|12|2024|161.92", "4|12|1490|119.2",
                                        "5|12|2393|191.4", "6|12|967|77.32",   "7|12|1425|114",    "8|12|2700|216",
                                        "9|12|759|15.18",  "13|12|1320|105.6", "14|12|759|15.18",  "15|12|2189|175.12",
                                        "16|12|1600|128",  "18|12|2050|164",   "19|12|1980|158.4", "20|7|715|57.16",
                                        "21|12|2575|206",  "23|12|1380|110.4", "28|7|905|72.33",   "29|10|1250|100",
                                        "30|5|1250|100"}));
}

// Employees without a monthly salary to advance. Igor (19), special hourly: half his 180 hours at the welding
// rate of 2025, 22.00: 3,960.00 x 12/12 x 50 % = 1,980.00. Fernanda (6), paid only by commission: half the
// average of the commissions due in the months worked before the advance's month (Decreto 57.155/1965,
// art. 3, par. 1): January to October 2025, 2,100.00 + 2,350.00 + 1,980.00 + 2,600.00 + 2,450.00 + 2,200.00 +
// 2,750.00 + 2,900.00 (none before March) = 19,330.00 over 10 months = 1,933.00, x 12/12 x 50 % = 966.50,
// rounded up to 967.00. FGTS 8 %: 158.40 and 77.32. Ana (1), with a monthly salary and overtime, keeps half
// her salary, no averages. December's 13th salary then deducts each advance: 19 nets 3,960.00 - 368.61 INSS
// - 108.76 IRRF - 1,980.00 = 1,502.63; 6 nets her average of January to November, 22,430.00 / 11 =
// 2,039.09, - 160.75 INSS - 966.50 - 0.50 (the advance's rounding taken back) = 911.34.
TEST_F(Adiantamento13CalculoTest, SpecialHourlyAndCommissionedEmployeesAreAdvancedAndDeductedInDecember) {
    Calcula("BDCODCOL in (1, 6, 19)");
    EXPECT_EQ(lista.CountErros(), 0) << lista.Count();
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDVALA13, BDBASEFGTSA13, BDFGTSA13 from QRHF_EMP_TA13SAL order by 1"),
              (std::vector<std::string>{"1|1925|1925|154", "6|967|966.5|77.32", "19|1980|1980|158.4"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDCODVER, BDREFVA13, BDVALVA13 from QRHF_EMP_TVERBAA13 order by 1, 2"),
              (std::vector<std::string>{"1|300|12|1925", "6|301|0|0.5", "6|307|12|966.5", "19|300|12|1980"}));
    Calcula13("BDCODCOL in (6, 19)");
    EXPECT_EQ(
        LinhasDe("select BDCODCOL, BDVAL13, BDVALORINSS13, BDVALORIR13, BDLIQUIDO from QRHF_EMP_T13SAL order by 1"),
        (std::vector<std::string>{"6|2039.09|160.75|0|911.34", "19|3960|368.61|108.76|1502.63"}));
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDVALV13 from QRHF_EMP_TVERBA13 where BDCODVER = 314 order by 1"),
              (std::vector<std::string>{"6|966.5", "19|1980"}));
}

// The months of a maternity leave count for the 13th salary and are advanced with it, by an item of their
// own: Luciana (8), 5,400.00, on leave from 05/05 to 01/09/2025 (May to August): 5,400.00 x 8/12 x 50 % =
// 1,800.00 for the months worked and 5,400.00 x 4/12 x 50 % = 900.00 for the leave, half of 12/12 in all
// (2,700.00, FGTS 8 % = 216.00), whichever pays the leave. December's 13th salary deducts the whole
// advance: 5,400.00 - 565.60 INSS - 409.29 IRRF - 2,700.00 = 1,725.11.
TEST_F(Adiantamento13CalculoTest, TheMonthsOfAMaternityLeaveAreAdvancedAndDeductedInDecember) {
    for (int grupo : {0, 4}) {
        for (const char *tabela : {"QRHF_EMP_TA13SAL", "QRHF_EMP_T13SAL", "QRH_EMP_TSITCOL"})
            Exec(std::string("delete from ") + tabela + " where BDCODCOL = 8");
        Exec("delete from QRH_BASE_TPREPSIT where BDCODSIT = 50");
        LicencaMaternidade(8, grupo);
        Calcula("BDCODCOL = 8");
        EXPECT_EQ(LinhasDe("select BDVALA13, BDBASEFGTSA13, BDFGTSA13 from QRHF_EMP_TA13SAL where BDCODCOL = 8"),
                  (std::vector<std::string>{"2700|2700|216"}))
            << "group " << grupo;
        EXPECT_EQ(
            LinhasDe("select BDCODVER, BDREFVA13, BDVALVA13 from QRHF_EMP_TVERBAA13 where BDCODCOL = 8 order by 1"),
            (std::vector<std::string>{"300|8|1800", "309|4|900"}))
            << "group " << grupo;
        Calcula13("BDCODCOL = 8");
        EXPECT_EQ(LinhasDe("select BDVAL13, BDSALMATEMP13, BDLIQUIDO from QRHF_EMP_T13SAL where BDCODCOL = 8"),
                  (std::vector<std::string>{"5400|1800|1725.11"}))
            << "group " << grupo;
    }
}

TEST_F(Adiantamento13CalculoTest, TheCompanysTaxItemsDoNotReachTheAdvance) {
    // INSS and income tax included for every calculation of the company from January 2025.
    for (int verba : {17, 18})
        Exec("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) values (1, " +
             std::to_string(verba) + ", 2025, 1)");
    Calcula("BDCODCOL = 2");
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVA13 from QRHF_EMP_TVERBAA13 where BDCODCOL = 2"),
              std::vector<std::string>{"300|2310"});
    EXPECT_EQ(LinhasDe("select BDVALA13, BDFGTSA13, BDVALORIRA13 from QRHF_EMP_TA13SAL where BDCODCOL = 2"),
              std::vector<std::string>{"2310|184.8|0"});
}

TEST_F(Adiantamento13CalculoTest, MonthsOfTheYearByAdmissionAndProportionKind) {
    // Employee 29, 3,000.00 a month; the advance is 3,000.00 / 12 x months x 50 / 100.
    struct Caso {
        const char *admissao;
        TProporcAd13 tipo;
        int referencia;
        const char *esperado; //!< months|value
        const char *porque;
    };
    const Caso casos[] = {
        {"2025-03-20", TProporcAd13::pa13_AteDezembro, 202511, "9|1125", "20/03: 12 days of March do not count"},
        {"2025-03-10", TProporcAd13::pa13_AteDezembro, 202511, "10|1250", "10/03: 22 days of March count"},
        {"2025-01-02", TProporcAd13::pa13_AteMesAtual, 202506, "6|750", "up to the reference month: June"},
        {"2025-01-18", TProporcAd13::pa13_Apos1701, 202506, "5|625", "admitted after 17/01: up to June, not January"},
        {"2025-01-17", TProporcAd13::pa13_Apos1701, 202506, "12|1500", "admitted on 17/01: up to December"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TA13SAL");
        Admissao(29, c.admissao);
        Calcula("BDCODCOL = 29", c.referencia, false, c.tipo);
        EXPECT_EQ(LinhasDe("select BDMESESPROPA13, BDVALA13 from QRHF_EMP_TA13SAL where BDCODCOL = 29"),
                  std::vector<std::string>{c.esperado})
            << c.porque;
    }
}

TEST_F(Adiantamento13CalculoTest, ThePaymentDateStepsBackOverTheWeekendAndAHoliday) {
    // 30/11/2025 is a Sunday; with Friday the 28th a holiday the advance is paid on Thursday the 27th.
    TCalculo_Ad13Salario &c = Seleciona("BDCODCOL = 1");
    c.First();
    EXPECT_EQ(c.GetDataPagamento(), D(2025, 11, 28));
    Exec("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER) values (9001, '2025-11-28', 'Feriado')");
    TCalculo_Ad13Salario &c2 = Seleciona("BDCODCOL = 1");
    c2.First();
    EXPECT_EQ(c2.GetDataPagamento(), D(2025, 11, 27));
}

TEST_F(Adiantamento13CalculoTest, AveragesItemsOfValueZeroLeaveTheListOtherZeroItemsStay) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
         "BDFORMINTVER, BDPROPVER) values (304, 'Média de adicionais no adiantamento', 'Média ad.', '4.010.2.0', 304, "
         "'0', '0', 'FALSE')");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
         "BDFORMINTVER, BDPROPVER) values (305, 'Outras médias no adiantamento', 'Outras méd.', '4.020.2.0', 305, "
         "'0', '0', 'FALSE')");
    for (int verba : {304, 305}) {
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(verba) + ", 202501, 0, 0)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 1, " +
             std::to_string(verba) + ", 2025, 1)");
    }
    TCalculo_Ad13Salario &c = Seleciona("BDCODCOL = 1");
    c.First();
    ExecutaColaboradorCalculo(c);
    // The maternity months' advance (309, class 4.010.0) is worth nothing outside a leave and stays too.
    EXPECT_EQ(ItensCalculados(), (std::vector<std::string>{"300|1925.00", "309|0.00", "305|0.00"}));
}

TEST_F(Adiantamento13CalculoTest, AnItemOutsideThe13thSalaryLeavesTheListUnlessTypedByHand) {
    TCalculo_Ad13Salario &c = Seleciona("BDCODCOL = 1");
    c.First();
    c.FVerbas->Clear();
    c.FVerbas->AddVerba(300, {}, {}, {}, {}, {}, TOrVerba::tovEmp, "");
    c.FVerbas->AddVerba(7, {}, {}, {}, {}, {}, TOrVerba::tovEspelho, "");
    TVerbaCalc *digitada = c.FVerbas->AddVerba(8, {}, {}, {}, {}, {}, TOrVerba::tovEspelho, "");
    digitada->wIgFormVal = true;
    c.FVerbas->AddVerba(1, {}, {}, {}, {}, {}, TOrVerba::tovEmp, "");
    c.AfterAddVerbasEspelho(c.FVerbas);
    std::vector<int> codigos;
    for (const auto &v : *c.FVerbas)
        codigos.push_back(v->wVerba);
    EXPECT_EQ(codigos, (std::vector<int>{300, 8}));
}

TEST_F(Adiantamento13CalculoTest, AStoredAdvanceIsPassedOverUnlessTheRunRecalculates) {
    Calcula("BDCODCOL = 1");
    Exec("update QRHF_EMP_TA13SAL set BDVALA13 = 1 where BDCODCOL = 1");
    Calcula("BDCODCOL = 1");
    EXPECT_EQ(LinhasDe("select BDVALA13 from QRHF_EMP_TA13SAL where BDCODCOL = 1"), std::vector<std::string>{"1"});
    EXPECT_EQ(lista.CountErros(), 0);
    Calcula("BDCODCOL = 1", 202511, true);
    EXPECT_EQ(LinhasDe("select BDVALA13 from QRHF_EMP_TA13SAL where BDCODCOL = 1"), std::vector<std::string>{"1925"});
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TFGTS_A13 where BDCODCOL = 1"),
              std::vector<std::string>{"1"});
}

TEST_F(Adiantamento13CalculoTest, AnAdvancePaidWithAVacationIsNotPaidAgainEvenByARecalculation) {
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13, BDCALCFERA13, BDVALA13, BDLIQUIDO) "
         "values (1, 1, 202511, 2025, 'TRUE', 900, 900)");
    Exec("insert into QRHF_EMP_TVERBAA13 (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDVALVA13) values (1, "
         "1, 202511, 'TRUE', 300, 900)");
    // The advance paid with the vacation stops the employee ...
    Calcula("BDCODCOL = 1");
    EXPECT_EQ(LinhasDe("select BDCALCFERA13, BDVALA13 from QRHF_EMP_TA13SAL where BDCODCOL = 1"),
              std::vector<std::string>{"TRUE|900"});
    // ... and a recalculation too: the year's advance is paid once (Lei 4.749/65 art. 2 §2), so the
    // 900.00 paid with the vacation stays the only one, with no regular advance of 3,850.00 / 2 = 1,925.00
    // beside it.
    for (int vez = 0; vez < 2; ++vez)
        Calcula("BDCODCOL = 1", 202511, true);
    EXPECT_EQ(LinhasDe("select BDCALCFERA13, BDVALA13 from QRHF_EMP_TA13SAL where BDCODCOL = 1 order by BDCALCFERA13"),
              (std::vector<std::string>{"TRUE|900"}));
    EXPECT_EQ(LinhasDe("select BDCALCFERA13, BDVALVA13 from QRHF_EMP_TVERBAA13 where BDCODCOL = 1 order by "
                       "BDCALCFERA13"),
              (std::vector<std::string>{"TRUE|900"}));
}

TEST_F(Adiantamento13CalculoTest, ABatchWhosePostingsDoNotBalanceIsNotWrittenAndItsExpensesAreDropped) {
    std::vector<int> entregues;
    ReceptorDespesasGuard receptor([&](TComponent *, const TListaProcessoConciliado &l) {
        for (const TDadosProcessoConciliado &d : l)
            entregues.push_back(d.CodCol);
    });
    auto &c = static_cast<TAd13Desequilibrado &>(Seleciona<TAd13Desequilibrado>("BDCODCOL in (1, 2)"));
    c.First();
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    ASSERT_EQ(dialogs.Mensagens.size(), 1u);
    EXPECT_EQ(dialogs.Mensagens[0].Texto,
              "O valor para contabilização não confere.\rDébito: 4014.00\rCrédito: 4004.00");
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TA13SAL"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA"), std::vector<std::string>{"0"});
    EXPECT_EQ(LinhasDe("select count(*) from TOL_QRHF_EMP_TCALC_A13"), std::vector<std::string>{"0"});
    // The next batch of the same run, balanced, is written and hands over its own expense only.
    c.Desequilibra = false;
    c.Next();
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    EXPECT_EQ(LinhasDe("select BDCODCOL from QRHF_EMP_TA13SAL"), std::vector<std::string>{"2"});
    EXPECT_EQ(entregues, std::vector<int>{2});
}

} // namespace
} // namespace folha::test
