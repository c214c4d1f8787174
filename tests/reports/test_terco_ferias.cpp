// The one-third vacation report: each vacation calculated again with its stored items held, its third
// worked again by the item's formula, the third paid with it, later payroll payments of the items
// configured for report 17 allocated to the oldest open acquisition period first, settled periods pruned
// from the data set, and the March 2020 start of the vacations it looks at.
#include "engine/uProgramacaoFerias.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "reports/uCalcRel1_3Ferias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace {

void Ferias(int col, const std::string &ini, const std::string &fim, const std::string &gozo,
            const std::string &pagamento) {
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE, BDDATAPAGFE) values (1, " +
         std::to_string(col) + ", '" + ini + "', 1, '" + fim + "', '" + gozo + "', dateadd(29 day to date '" + gozo +
         "'), 30, '" + pagamento + "')");
}

void Item(int col, const std::string &ini, int verba, const std::string &valor) {
    Exec(
        "insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDVALVFE) values (1, " +
        std::to_string(col) + ", '" + ini + "', 1, " + std::to_string(verba) + ", " + valor + ")");
}

std::string Periodo(const TPeriodo1_3Ferias &p) {
    return std::to_string(p.codcol) + "|" + FormatDateTime("yyyy-mm-dd", p.ini) + "|" + p.devido.ToString(2) + "|" +
           p.pago.ToString(2);
}

class TercoFeriasTest : public DemoDatabaseTest {
protected:
    ~TercoFeriasTest() override {
        if (ferias)
            ferias->FreeCalc();
    }
    std::vector<std::string> Executa(int ref, const std::string &cols = "BDCODCOL = 1") {
        rel.reset(TCalculo::Create<TCalcRel1_3Ferias>(&owner));
        rel->SetCompetenciaRelatorio(ref);
        rel->Select_Calc(ref, "BDCODEMP = 1", cols);
        rel->Calcula1_3Ferias();
        EXPECT_EQ(rel->Avisos(), std::vector<std::string>{});
        std::vector<std::string> r;
        for (const TPeriodo1_3Ferias &p : rel->Periodos())
            r.push_back(Periodo(p));
        return r;
    }
    //! Calculates and stores 30 days of vacation from prInicio for employee prCol, as the command does.
    void GravaFerias(int prCol, TDateTime prInicio) {
        TPedidoFerias p;
        p.Empresa = 1, p.Colaborador = prCol, p.Inicio = prInicio, p.Dias = 30;
        const TPerAqui per = ProgramaFerias(p);
        ferias.reset(TCalculo::Create<TCalculo_Ferias>(&owner));
        ferias->SetInconsistencia(&lista);
        ferias->pGravaCalculo(true);
        ferias->Select_Calc(&owner, per.GetRefFerias(0).FRefFerias, "BDCODEMP = 1",
                            "BDCODCOL = " + std::to_string(prCol), nullptr, TParCalculo{}, {}, {});
        ferias->First();
        ferias->SetPerAquis(per);
        ferias->SetDataPagtoFerias(UltimoDiaUtilPagtoFerias(1, prCol, p.Inicio, ""));
        ExecutaColaboradorCalculo(*ferias);
        GravaLoteCalculo(*ferias);
        ASSERT_EQ(lista.CountErros(), 0);
    }
    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
    std::unique_ptr<TCalculo_Ferias> ferias;
    std::unique_ptr<TCalcRel1_3Ferias> rel;
};

TEST_F(TercoFeriasTest, AVacationCalculatedByTheSystemIsSettledAndAShortThirdIsShownWithItsDifference) {
    // Carlos (2) enjoys his period 17/08/2024-16/08/2025 from 12/01/2026 (two payroll months, 20 + 10
    // days): salary 4,874.10 and averages 147.50 for the 30 days; the third of both (CF art. 7, XVII)
    // (4,874.10 + 147.50) / 3 = 1,673.866... -> 1,673.87, what the vacation stored.
    GravaFerias(2, TDateTime::EncodeDate(2026, 1, 12));
    ASSERT_EQ(LinhasDe("select BDVALVFE from QRHF_EMP_TVERBAFE where BDCODEMP = 1 and BDCODCOL = 2 and BDCODVER = 352 "
                       "and BDINIPERAQUISFE = '2024-08-17'"),
              std::vector<std::string>{"1673.87"});
    EXPECT_EQ(Executa(202602, "BDCODCOL = 2"), (std::vector<std::string>{"2|2024-08-17|1673.87|1673.87"}));
    EXPECT_EQ(rel->DataSet()->RecordCount(), 0);
    // A third stored short (1,500.00) is worked again on the items held: 1,673.87 due, 173.87 missing.
    Exec("update QRHF_EMP_TVERBAFE set BDVALVFE = 1500 where BDCODEMP = 1 and BDCODCOL = 2 and BDCODVER = 352 and "
         "BDINIPERAQUISFE = '2024-08-17'");
    EXPECT_EQ(Executa(202602, "BDCODCOL = 2"), (std::vector<std::string>{"2|2024-08-17|1673.87|1500.00"}));
    ASSERT_EQ(rel->DataSet()->RecordCount(), 1);
    EXPECT_EQ(rel->DataSetDetalhe()->RecordCount(), 1);
    // An exclusion rule of the employee does not drop the third from the recalculation.
    Exec("insert into QRHF_EMP_TVNCOL (BDCODEMP, BDCODCOL, BDCODVER, BDFERIASVNCOL) values (1, 2, 352, 'TRUE')");
    EXPECT_EQ(Executa(202602, "BDCODCOL = 2"), (std::vector<std::string>{"2|2024-08-17|1673.87|1500.00"}));
}

TEST_F(TercoFeriasTest, LaterPaymentsGoToTheOldestOpenPeriodFirst) {
    // Period A: 3,000.00 of vacation and 150.00 of its averages, a third of (3,000.00 + 150.00) = 1,050.00
    // due, 600.00 paid with it; its bonus of 1,000.00 has its third 333.33 paid in full.
    Ferias(1, "2024-04-02", "2025-04-01", "2025-05-05", "2025-05-02");
    Item(1, "2024-04-02", 350, "3000");
    Item(1, "2024-04-02", 351, "150");
    Item(1, "2024-04-02", 352, "600");
    Item(1, "2024-04-02", 353, "1000");
    Item(1, "2024-04-02", 355, "333.33");
    // Period B: 3,300.00 of vacation, its third 1,100.00 due and nothing paid with it.
    Ferias(1, "2025-04-02", "2026-04-01", "2026-01-05", "2026-01-02");
    Item(1, "2025-04-02", 350, "3300");
    // February's payroll pays 700.00 of item 352, configured for report 17 as a third of vacation.
    Exec("insert into QRH_BASE_TPREPVERBAS_REL (BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL) values (17, 0, 352, "
         "0)");
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDDATAPGTOFN) values (1, 1, 202602, "
         "'2026-02-27')");
    Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, 1, 202602, 352, "
         "700)");

    // Before February nothing is allocated.
    EXPECT_EQ(Executa(202601), (std::vector<std::string>{"1|2024-04-02|1383.33|933.33", "1|2025-04-02|1100.00|0.00"}));
    // With February: A takes the 1,050.00 - 600.00 = 450.00 it lacks, B the 700.00 - 450.00 = 250.00 left.
    EXPECT_TRUE(rel->TemVerbasConfiguradas());
    EXPECT_EQ(Executa(202602),
              (std::vector<std::string>{"1|2024-04-02|1383.33|1383.33", "1|2025-04-02|1100.00|250.00"}));
    // A is settled and leaves the data set; B stays with its vacation payment.
    TDAOFactory &m = *rel->DataSet();
    ASSERT_EQ(m.RecordCount(), 1);
    m.First();
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd", m.FN("BDINIPERAQUISFE").AsDateTime()), "2025-04-02");
    EXPECT_EQ(m.FN("BDVAL1_3FERPAGO").AsCurrency().ToString(2), "250.00");
    EXPECT_EQ(rel->DataSetDetalhe()->RecordCount(), 1);
    // The allocations name the payroll and its month.
    int normal = 0;
    for (const TAlocacao1_3Ferias &a : rel->Alocacoes())
        if (a.folha == "Folha normal") {
            EXPECT_EQ(a.competencia, 202602);
            ++normal;
        }
    EXPECT_EQ(normal, 2);
}

TEST_F(TercoFeriasTest, AThirdPaidInFullShowsNoDifferenceAndVacationsStartInMarch2020) {
    // Employee 2: a vacation begun on 29/02/2020 is not looked at; the one begun on 01/03/2020 is, its
    // third 2,400.00 / 3 = 800.00 paid with it.
    Ferias(2, "2018-03-01", "2019-02-28", "2020-02-29", "2020-02-27");
    Item(2, "2018-03-01", 350, "2400");
    Ferias(2, "2019-03-01", "2020-02-29", "2020-03-01", "2020-02-28");
    Item(2, "2019-03-01", 350, "2400");
    Item(2, "2019-03-01", 352, "800");
    EXPECT_EQ(Executa(202602, "BDCODCOL = 2"), (std::vector<std::string>{"2|2019-03-01|800.00|800.00"}));
    EXPECT_EQ(rel->DataSet()->RecordCount(), 0);
}

TEST_F(TercoFeriasTest, AContractTransferredInAfterTheMonthCountsOnlyWhenAdmissionAloneIsAsked) {
    // Employee 1's vacation of 2025 (its third 3,000.00 / 3 = 1,000.00 paid with it), his contract
    // transferred in on 10/03/2026, after the report month.
    Ferias(1, "2024-04-02", "2025-04-01", "2025-05-05", "2025-05-02");
    Item(1, "2024-04-02", 350, "3000");
    Item(1, "2024-04-02", 352, "1000");
    Exec("insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, "
         "BDDATATRF) values (1, 2, 77, 1, 1, '2026-03-10')");
    EXPECT_EQ(Executa(202602), std::vector<std::string>{});
    rel.reset(TCalculo::Create<TCalcRel1_3Ferias>(&owner));
    TParCalculo soAdmissao;
    soAdmissao.wCompSomenteAdmissao = true;
    rel->SetCompetenciaRelatorio(202602);
    rel->Select_Calc(202602, "BDCODEMP = 1", "BDCODCOL = 1", soAdmissao);
    rel->Calcula1_3Ferias();
    ASSERT_EQ(rel->Periodos().size(), 1u);
    EXPECT_EQ(Periodo(rel->Periodos()[0]), "1|2024-04-02|1000.00|1000.00");
}

TEST(ListaValores1_3Ferias, OnePoolPerEmployeeKeepsTheFirstRowsDateAndKind) {
    TListaValores1_3Ferias l;
    l.Add(1, 1, TDateTime::EncodeDate(2026, 1, 30), "Folha normal", Currency::FromUnits(100), Currency(), Currency(),
          Currency());
    l.Add(1, 1, TDateTime::EncodeDate(2026, 2, 27), "Folha complementar", Currency::FromUnits(50),
          Currency::FromUnits(10), Currency(), Currency());
    TValores1_3Ferias *v = l.GetItem(1, 1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->FTipoPagto, "Folha normal");
    EXPECT_EQ(v->FVal1_3Fer, Currency::FromUnits(150));
    EXPECT_EQ(v->FVal1_3Abo, Currency::FromUnits(10));
    EXPECT_EQ(l.GetItem(1, 2), nullptr);
    v->Clear();
    EXPECT_EQ(l.GetItemAtual(1, 1), nullptr);
}

} // namespace
} // namespace folha::test
