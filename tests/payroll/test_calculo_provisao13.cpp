// The monthly 13th-salary provision calculated on the demo company: the whole 13th salary simulated per
// employee and turned into its stored lines (the principal scaled to the months of right, the twelfth,
// the balance), the header with its bases and observation, the zero provision, the refusal of a month
// whose previous month was not provisioned, the bases brought to a year, the cost-centre sharing and the
// postings of each employee balancing.
#include "engine/uIntCalc.h"
#include "payroll/vacation/uCalculo_Provisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class CalculoProvisao13Test : public DemoDatabaseTest {
protected:
    ~CalculoProvisao13Test() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Calculates and stores the provision of the month for the demo employees of the condition.
    TCalculo_Provisao13 &Provisiona(int prRef, const std::string &prCol, int prAnoMesAtual = 0) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculo_Provisao13>(&owner));
        calc->SetInconsistencia(&lista);
        calc->SetAnoMesAtual(prAnoMesAtual);
        TParCalculo filtro;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*calc, 50);
        return *calc;
    }
    //! The stored lines of an employee's month, "type|13th|FGTS|INSS|third parties|CNAE/RAT|RAT apo|PIS".
    static std::vector<std::string> Linhas(int prCol, int prRef) {
        return LinhasDe("select BDLINHAP13, cast(BDVLR13SALP13 as numeric(18,2)), cast(BDFGTSP13 as numeric(18,2)), "
                        "cast(BDINSSP13 as numeric(18,2)), cast(BDTERCFPASP13 as numeric(18,2)), "
                        "cast(BDCNAERATP13 as numeric(18,2)), cast(BDRATAPOP13 as numeric(18,2)), "
                        "cast(BDPISP13 as numeric(18,2)) from QRHF_EMP_TPROVISAO13 where BDCODEMP = 1 and BDCODCOL = " +
                        std::to_string(prCol) + " and BDREFP13 = " + std::to_string(prRef) + " order by BDLINHAP13");
    }
    //! The header of the employee's month as its principal row keeps it: "months|salary|averages|INSS base|
    //! FGTS base|PIS base|dismissed|observation".
    static std::string Cabecalho(int prCol, int prRef) {
        const auto l = LinhasDe("select BDPROPP13, BDSALBASEP13, BDMEDIASP13, BDBASEINSSP13, BDBASEFGTSP13, "
                                "BDBASEPISP13, BDRESCISAOP13, coalesce(BDOBSERVACAO, '') from QRHF_EMP_TPROVISAO13 "
                                "where BDCODEMP = 1 and BDCODCOL = " +
                                std::to_string(prCol) + " and BDREFP13 = " + std::to_string(prRef) +
                                " and BDLINHAP13 = 0");
        return l.empty() ? "" : l.front();
    }
    std::string Texto() const {
        std::string t;
        for (const TInconsistencia &i : lista.Itens())
            t += i.Texto + "\n";
        return t;
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo_Provisao13> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

// The balance check reads a group of employees named by their codes through those employees' own rows, not
// through the months of every employee of the company (which made a company's check grow with the square of
// its size), and gets them in the order it compares them: employee, month, line.
TEST_F(CalculoProvisao13Test, TheBalancesOfNamedEmployeesAreReadFromTheirOwnRowsInOrder) {
    for (int mes = 1; mes <= 3; ++mes)
        Provisiona(202500 + mes, "BDCODCOL between 1 and 8");
    const auto conta = [](const std::string &prOnde) {
        return std::stoll(LinhasDe("select count(*) from QRHF_EMP_TPROVISAO13 where BDCODEMP = 1" + prOnde).front());
    };
    const long long deles = conta(" and BDCODCOL between 1 and 2"), oito = conta(" and BDCODCOL between 1 and 8");
    ASSERT_GT(oito, 3 * deles) << Texto();
    // A large company: the eight employees' lines copied to 300 more codes (1001 to 300008).
    std::string colunas;
    for (const std::string &c : LinhasDe("select trim(rdb$field_name) from rdb$relation_fields where "
                                         "rdb$relation_name = 'QRHF_EMP_TPROVISAO13' order by rdb$field_position"))
        colunas += (colunas.empty() ? "" : ", ") + c;
    std::string copia = colunas;
    copia.replace(copia.find("BDCODCOL"), 8, "P.BDCODCOL + 1000 * K.N");
    Exec("insert into QRHF_EMP_TPROVISAO13 (" + colunas + ") select " + copia +
         " from QRHF_EMP_TPROVISAO13 P cross join (select first 300 row_number() over () N from rdb$types) K");
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(nullptr));
    // Last month's balance lines (of the months before), this month's balance lines, this month's lines.
    const std::pair<int, bool> leituras[] = {{5, false}, {5, true}, {-1, true}};
    for (const auto &[linha, mensal] : leituras) {
        const long long lidas = db.RegistrosLidosPor([&] {
            m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL between 1 and 2", 202503, linha, false, mensal);
        });
        EXPECT_FALSE(m->IsEmpty()) << "line " << linha << ", month " << mensal;
        EXPECT_LT(lidas, 2 * deles) << "line " << linha << ", month " << mensal << ": " << deles << " rows of the two, "
                                    << lidas << " records read";
    }
    m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL between 1 and 8", 202504, -1, false, false);
    std::vector<std::array<int, 3>> chaves;
    for (m->First(); !m->Eof(); m->Next())
        chaves.push_back({m->GetCODCOL(), m->GetREFP13(), m->GetLINHAP13()});
    EXPECT_EQ(size_t(oito), chaves.size());
    EXPECT_TRUE(std::is_sorted(chaves.begin(), chaves.end()));
}

// January: the whole 13th salary of the year (3,850.00 + 132.00 of averages) with its charges, scaled to one
// month of twelve; nothing paid or adjusted yet, no rate adjustment; the header keeps the year's bases.
TEST_F(CalculoProvisao13Test, JanuaryStoresThePrincipalScaledToTheMonthsOfRight) {
    Provisiona(202501, "BDCODCOL = 1");
    const std::vector<std::string> linhas = Linhas(1, 202501);
    ASSERT_FALSE(linhas.empty()) << Texto();
    // 3,982.00 / 12; FGTS 8 % = 318.56 / 12 rounded; INSS 20 % = 796.40 / 12 cut; third parties 5.8 %
    // = 230.95 / 12 rounded; RAT 3 % × FAP 1 = 119.46 / 12 rounded; no special-retirement RAT, no PIS.
    EXPECT_EQ("0|331.83|26.55|66.36|19.25|9.96|0|0", linhas.front());
    EXPECT_EQ("1|3850|132|3982|3982|0|FALSE|", Cabecalho(1, 202501));
    // No rate adjustment in January; the other lines are there, empty until something is paid or adjusted.
    EXPECT_EQ("19|0|0|0|0|0|0|0", linhas.back());
}

// The month's twelfth is posted per amount from the provision expense to the provision liability, and
// the employee's entries balance; a month provisioned again is posted once.
TEST_F(CalculoProvisao13Test, TheTwelfthIsPostedAndThePostingsBalance) {
    Provisiona(202501, "BDCODCOL = 1");
    const auto lancamentos = [] {
        return LinhasDe("select L.BDCHAVECONFIG, L.BDCONTADEBITO, L.BDCONTACREDITO, L.BDVALOR from "
                        "QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TPROV13_DET K on (K.BDCHAVE = L.BDCHAVE) "
                        "where K.BDCODCOL = 1 order by L.BDCHAVE");
    };
    // January's twelfth is the whole principal of one month; the zero amounts are not posted.
    const std::vector<std::string> esperado{"PROV13|31201|21201|331.83", "PROV13FGTS|31202|21202|26.55",
                                            "PROV13INSS|31203|21203|66.36", "PROV13TERC|31204|21204|19.25",
                                            "PROV13RAT|31205|21205|9.96"};
    EXPECT_EQ(esperado, lancamentos());
    EXPECT_EQ((std::vector<std::string>{"453.95|453.95"}),
              LinhasDe("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN"));
    Provisiona(202501, "BDCODCOL = 1");
    EXPECT_EQ(esperado, lancamentos());
}

// The third parties' rate goes down in February (5.8 % to 4.5 %): the month's rate-adjustment line
// corrects what was provisioned at January's rate, only for the rate that changed; the principal is at the
// new rate (3,916.00 × 2 / 12 = 652.67; third parties 176.22 × 2 / 12 = 29.37).
TEST_F(CalculoProvisao13Test, ARateChangedSinceLastMonthGivesTheRateAdjustment) {
    Provisiona(202501, "BDCODCOL = 1");
    Exec("update QRHF_BASE_TEMPCALC set BDREFEMP = 202502, BDPERCTERCEIROS = 4.5 where BDCODEMP = 1 and "
         "BDREFEMP = 202512");
    Provisiona(202502, "BDCODCOL = 1");
    const std::vector<std::string> linhas = Linhas(1, 202502);
    ASSERT_FALSE(linhas.empty()) << Texto();
    // Only the third parties change: what was provisioned at January's 5.8 % is brought to the new rate.
    EXPECT_EQ("19|0|0|0|-4.24|0|0|0", linhas.back());
    EXPECT_EQ("0|652.67|52.21|130.53|29.37|19.58|0|0", linhas.front());
}

// A month recalculated replaces the employee's month: the same rows, not twice, and the run says nothing.
TEST_F(CalculoProvisao13Test, AMonthCalculatedAgainGivesTheSameRows) {
    Provisiona(202501, "BDCODCOL in (1, 2)");
    const std::vector<std::string> antes = Linhas(1, 202501), antes2 = Linhas(2, 202501);
    Provisiona(202501, "BDCODCOL in (1, 2)");
    EXPECT_EQ(antes, Linhas(1, 202501));
    EXPECT_EQ(antes2, Linhas(2, 202501));
    EXPECT_EQ("", Texto());
}

// The month before was not provisioned though an earlier month of the year was: the employee is refused
// and stores nothing; an employee without any earlier provision of the year is calculated.
TEST_F(CalculoProvisao13Test, AnEmployeeWhoseLastMonthWasNotProvisionedIsRefused) {
    Provisiona(202501, "BDCODCOL = 1");
    Provisiona(202503, "BDCODCOL in (1, 2)");
    EXPECT_NE(std::string::npos, Texto().find("A apuração da provisão de 13º salário da competência anterior não foi "
                                              "realizada. Empresa: 1. Colaborador: 1"))
        << Texto();
    EXPECT_EQ(std::string::npos, Texto().find("Colaborador: 2")) << Texto();
    EXPECT_TRUE(Linhas(1, 202503).empty());
    ASSERT_FALSE(Linhas(2, 202503).empty());
    // March: three months of twelve of 4,620.00 + its averages.
    EXPECT_EQ("3", Cabecalho(2, 202503).substr(0, 1));
}

// Months of maternity paid by the company and of work-accident leave are named in the observation.
TEST_F(CalculoProvisao13Test, TheObservationNamesTheMaternityAndAccidentMonths) {
    Exec("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT) values (40, 'Licença-maternidade "
         "(empresa)', 4)");
    for (int col : {2, 4})
        Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, " +
             std::to_string(col) + ", 3, '2025-01-01', '2025-02-28')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 4, 40, "
         "'2025-03-01', '2025-03-31')");
    Provisiona(202503, "BDCODCOL in (1, 2, 4)");
    const auto observacao = [](int col) {
        const std::string c = Cabecalho(col, 202503);
        return c.substr(c.rfind('|') + 1);
    };
    EXPECT_EQ("", observacao(1));
    EXPECT_EQ("Provisionado impostos sobre 2 meses de acidente de trabalho", observacao(2));
    EXPECT_EQ("Provisionado impostos sobre 1 mês de maternidade empresa e 2 meses de acidente de trabalho",
              observacao(4));
}

// The company's first provision month simulates last month's 13th salary once for the page: a raise in
// force from the month makes the principal grow over February's, and the adjustment carries the growth of
// the months already accrued; an employee admitted in the month is not simulated. Each employee of the page
// gets the rows he gets calculated alone.
TEST_F(CalculoProvisao13Test, TheFirstMonthSimulatesLastMonthOnceForThePage) {
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "select BDCODEMP, BDCODCOL, date '2025-03-01', date '2025-03-01', BDSALCOL * 1.1, 2 from QRH_EMP_TCOLCON "
         "where BDCODEMP = 1 and BDCODCOL = 2");
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-03-03' where BDCODEMP = 1 and BDCODCOL = 29");
    const std::vector<int> cols{1, 2, 3, 4, 29};
    Provisiona(202503, "BDCODCOL in (1, 2, 3, 4, 29)");
    std::vector<std::vector<std::string>> naPagina;
    for (int col : cols) {
        naPagina.push_back(Linhas(col, 202503));
        ASSERT_FALSE(naPagina.back().empty()) << col << "\n" << Texto();
    }
    const auto acerto = [](const std::vector<std::string> &linhas) {
        for (const std::string &l : linhas)
            if (l.rfind("7|", 0) == 0)
                return l;
        return std::string();
    };
    // The raise's growth over the simulated February weighs on the adjustment; employee 1, without a raise,
    // keeps what his own simulation gives.
    EXPECT_EQ("7|105.78|8.46|21.15|6.14|3.17|0|0", acerto(naPagina[1]));
    EXPECT_EQ("7|-14.67|-1.17|-2.93|-0.85|-0.44|0|0", acerto(naPagina[0]));
    for (size_t i = 0; i < cols.size(); ++i) {
        Provisiona(202503, "BDCODCOL = " + std::to_string(cols[i]));
        EXPECT_EQ(naPagina[i], Linhas(cols[i], 202503)) << cols[i];
    }
}

// An employee whose simulated 13th salary is nothing gets the zero row of the month and a warning.
TEST_F(CalculoProvisao13Test, NothingToProvideForStoresTheZeroRow) {
    Exec("delete from QRHF_EMP_TVSEMP where BDCODVER in (310, 311)");
    Provisiona(202502, "BDCODCOL = 1");
    EXPECT_EQ((std::vector<std::string>{"20|0|0|0|0|0|0|0"}), Linhas(1, 202502));
    EXPECT_NE(std::string::npos,
              Texto().find("Colaborador 1-Ana Paula Ferreira da empresa 1-Metalúrgica Boa Vista Ltda com os valores de "
                           "provisão zerados."))
        << Texto();
}

// Eleven months of right in the year: the header's bases are brought to a whole year (÷ 11 × 12) plus a
// cent, while the principal keeps the months counted so far.
TEST_F(CalculoProvisao13Test, ElevenMonthsBringTheBasesToAYearPlusACent) {
    Exec("update QRH_EMP_TCOLCON set BDDATAADMCOL = '2025-02-03' where BDCODEMP = 1 and BDCODCOL = 29");
    Provisiona(202503, "BDCODCOL = 29");
    const std::vector<std::string> linhas = Linhas(29, 202503);
    ASSERT_FALSE(linhas.empty()) << Texto();
    // 3,000.00 × 11 / 12 = 2,750.00 simulated; two months of eleven: 500.00.
    EXPECT_EQ("0|500|40|100|29|15|0|0", linhas.front());
    // 2,750.00 ÷ 11 × 12 + 0.01.
    EXPECT_EQ("2|3000|0|3000.01|3000.01|0|FALSE|", Cabecalho(29, 202503));
}

// An employee dismissed before the month is still provisioned while last month left a balance, and adds
// no twelfth; one dismissed long ago without a balance is not selected.
TEST_F(CalculoProvisao13Test, AnEmployeeDismissedBeforeTheMonthAddsNoTwelfth) {
    Provisiona(202501, "BDCODCOL = 2");
    Provisiona(202502, "BDCODCOL = 2");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, "
         "BDDATAPAGRESCISAO, BDREFPAGRESCISAO) values (1, 2, '2025-02-14', 202502, 1, '2025-02-24', 202502)");
    Exec("update QRHF_EMP_TPROVISAO13 set BDVLR13SALP13 = 100 where BDCODCOL = 2 and BDREFP13 = 202502 and "
         "BDLINHAP13 = 5");
    Provisiona(202503, "BDCODCOL in (2, 24)");
    const std::vector<std::string> linhas = Linhas(2, 202503);
    ASSERT_FALSE(linhas.empty()) << Texto();
    for (const std::string &l : linhas)
        if (l.substr(0, 2) == "6|") {
            EXPECT_EQ("6|0|0|0|0|0|0|0", l);
        }
    EXPECT_TRUE(Linhas(24, 202503).empty());
}

// With allocations to two cost centres in the month (15 and 16 days), every line is split in proportion,
// the last share taking what is left; the header keeps the last allocation's cost centre.
TEST_F(CalculoProvisao13Test, TheLinesAreSharedByTheDaysOfEachAllocation) {
    Exec("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA) values (1, 10, '1.01', "
         "'Administração')");
    Exec("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA) values (1, 20, '1.02', 'Produção')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202412, 0, 10, 1, '2024-12-02')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202501, 1, 20, 1, '2025-01-16')");
    Provisiona(202501, "BDCODCOL = 1");
    // 331.83 × 15 / 31 = 160.56 in the first; 171.27 left to the second.
    EXPECT_EQ((std::vector<std::string>{"0|1|20|0||160.56|12.85|32.11|9.31|4.82",
                                        "0|1|20|1|1|171.27|13.7|34.25|9.94|5.14"}),
              LinhasDe("select BDLINHAP13, BDPLANOCC, BDORDEMCCP13, BDORDEM, BDCODHIST, "
                       "cast(BD13SAL as numeric(18,2)), cast(BDFGTS as numeric(18,2)), cast(BDINSS as numeric(18,2)), "
                       "cast(BDFPAS as numeric(18,2)), cast(BDCNAE as numeric(18,2)) from QRHF_EMP_TPROVISAO13_DET "
                       "where BDCODCOL = 1 and BDREFP13 = 202501 and BDLINHAP13 = 0 order by BDORDEM"));
    // Every line is split in two.
    EXPECT_EQ(2 * int(Linhas(1, 202501).size()),
              ConexaoAtual()->Query("select count(*) from QRHF_EMP_TPROVISAO13_DET where BDCODCOL = 1").rows.at(0).at(0)
                  .AsInteger());
}

// The sharing of a month already stored is rebuilt from its rows after the allocations change: the lines
// stay, their split rows follow the new allocations.
TEST_F(CalculoProvisao13Test, TheSharingOfAStoredMonthIsRebuilt) {
    Provisiona(202501, "BDCODCOL = 1");
    const std::vector<std::string> antes = Linhas(1, 202501);
    EXPECT_EQ((std::vector<std::string>{"0||331.83"}),
              LinhasDe("select BDORDEM, BDCODHIST, cast(BD13SAL as numeric(18,2)) from QRHF_EMP_TPROVISAO13_DET where "
                       "BDCODCOL = 1 and BDREFP13 = 202501 and BDLINHAP13 = 0"));
    Exec("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA) values (1, 10, '1.01', "
         "'Administração')");
    Exec("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA) values (1, 20, '1.02', 'Produção')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202501, 3, 10, 1, '2025-01-01')");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA) values (1, 1, 202501, 4, 20, 1, '2025-01-01')");
    calc->FreeCalc();
    calc.reset(TCalculo::Create<TCalculo_Provisao13>(&owner));
    calc->SetInconsistencia(&lista);
    EXPECT_TRUE(calc->CalculaApenasRateio(&owner, 1, 1, 202501)) << Texto();
    EXPECT_FALSE(calc->CalculaApenasRateio(&owner, 1, 1, 202502));
    EXPECT_EQ(antes, Linhas(1, 202501));
    // Two allocations of the same days: halves.
    EXPECT_EQ((std::vector<std::string>{"0|3|165.92", "1|4|165.91"}),
              LinhasDe("select BDORDEM, BDCODHIST, cast(BD13SAL as numeric(18,2)) from QRHF_EMP_TPROVISAO13_DET where "
                       "BDCODCOL = 1 and BDREFP13 = 202501 and BDLINHAP13 = 0 order by BDORDEM"));
    EXPECT_EQ("", Texto());
}

// Under DCTFWeb the INSS base is not split by the months of payroll-tax relief: the whole base goes to
// the INSS at the relieved rate; outside it the months before the relief keep the full rate.
TEST_F(CalculoProvisao13Test, UnderDCTFWebTheINSSBaseIsNotSplitByReliefMonths) {
    Exec("insert into QEF_BASE_TEMPPARGER (BDCODEMP, BDREFEMP, BDCODCONFBLOCOP) values (1, 202502, 1)");
    Provisiona(202503, "BDCODCOL = 1");
    const std::string semDCTF = Linhas(1, 202503).front();
    Exec("delete from QRH_ESOCIAL_TFASEAMENTO where BDCODEMP = 1");
    Exec("insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDREFINIDCTFWEB) values (1, 202501)");
    Provisiona(202503, "BDCODCOL = 1");
    const std::string comDCTF = Linhas(1, 202503).front();
    // 3,894.00 simulated in March, three months of which two relieved (without relief bases the whole
    // payroll is relieved, rate 0): outside DCTFWeb the month before the relief keeps 20 % on a third of
    // the base, 259.60 for the year, 64.90 for the three months counted; under DCTFWeb the whole base is
    // at the relieved rate. The other charges do not change.
    EXPECT_EQ("0|973.5|77.88|64.9|56.46|29.21|0|0", semDCTF);
    EXPECT_EQ("0|973.5|77.88|0|56.46|29.21|0|0", comDCTF);
}

} // namespace
} // namespace folha::test
