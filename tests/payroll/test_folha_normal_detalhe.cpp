// The item detail lines the normal payroll builds after the interpreter, on the demo database: the
// vacation paid in the month, the vacation at termination shared among acquisition periods, the
// instalments and payroll loans, the complementary payrolls paid with the payroll, the health-plan
// fees and the alimony per dependant.
#include "engine/uCalculo.h"
#include "foundation/uCalcPeriodos.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

Currency Brl(const char *texto) { return Currency::FromDouble(std::stod(texto)); }

//! The normal payroll with what the test sets: a notice projection ending in the month and the loan
//! items the instalments are discounted from.
class TCalculoFNDetalhe : public TCalculo_FolhaNormal {
public:
    explicit TCalculoFNDetalhe(TComponent *AOwner) : TCalculo_FolhaNormal(AOwner) {}
    using TCalculo::PosicionaTabelas;
    bool Projecao = false;
    TConsignadoDisponivel Consignado;
    bool ProjecaoAvisoNoMes() override { return Projecao; }
    TConsignadoDisponivel ConsignadoDisponivel() override { return Consignado; }
};

class FolhaNormalDetalheTest : public DemoDatabaseTest {
protected:
    FolhaNormalDetalheTest() {
        struct Nova {
            int codigo;
            const char *classe, *formRefAux, *formRef;
            int tipo;
        };
        const Nova novas[] = {
            {171, "0.100.0.1", "", "", 0},                // vacation paid in the payroll
            {172, "0.100.4.1", "", "", 1},                // loan discounted in the vacation
            {173, "7.010.1.0", "diasferrescprop", "", 0}, // proportional vacation at termination
            {174, "7.030.1.0", "", "DiasFerRescVenc", 0}, // due vacation at termination
            {175, "7.050.0.0", "", "", 0},                // 13th at termination: no period of its own
            {176, "0.070.1.1", "", "", 1},                // payroll loan
            {177, "0.080.0.0", "", "", 1},                // instalment
            {178, "0.009.1.1", "", "", 1},                // salary advance
            {179, "0.400.6.0", "", "", 0},                // complementary payrolls paid with this one
            {180, "0.030.1.0", "", "", 1},                // health plan
            {181, "9.001.1.6", "", "", 1},                // vacation rounding discount
        };
        for (const Nova &n : novas) {
            Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, "
                 "BDFORMREFAUXVER, BDFORMREFVER, BDFORMVALVER) values (" +
                 std::to_string(n.codigo) + ", 'Verba " + std::to_string(n.codigo) + "', 'V" +
                 std::to_string(n.codigo) + "', '" + n.classe + "', 200, '" + n.formRefAux + "', '" + n.formRef +
                 "', 'valor')");
            Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
                 std::to_string(n.codigo) + ", 201901, " + std::to_string(n.tipo) + ", 0)");
        }
        Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) "
             "values (1, '9.001.1.6', 181, -1)");
    }
    ~FolhaNormalDetalheTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Employee 1 in 01/2026 with the items given (code, value), ready for the detail.
    TCalculoFNDetalhe &Prepara(std::initializer_list<std::pair<int, const char *>> itens) {
        if (calc)
            calc->FreeCalc();
        calc.reset(TCalculo::Create<TCalculoFNDetalhe>(&owner));
        calc->SetInconsistencia(&lista);
        calc->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(),
                          TDateTime());
        EXPECT_TRUE(calc->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(1)}));
        calc->PosicionaTabelas();
        calc->FVerbas->Clear();
        for (auto [codigo, valor] : itens)
            calc->FVerbas->AddVerba(codigo, {}, Brl(valor), {}, Brl(valor), {}, TOrVerba::tovEmp, "");
        return *calc;
    }
    //! The detail lines of a kind: item|code|level|order|reference|aux. reference|value|text|aux. info.
    std::vector<std::string> Linhas(int tipo) {
        std::vector<std::string> r;
        TDAOFactory &d = *calc->FDAODetalhe;
        for (d.First(); !d.Eof(); d.Next()) {
            if (d.FN("BDTIPODET").AsInteger() != tipo)
                continue;
            auto n = [&](const char *c) { return Currency::FromDouble(d.FN(c).AsFloat()).ToString(2); };
            auto t = [&](const char *c) { return d.FN(c).IsNull() ? std::string() : d.FN(c).AsString(); };
            r.push_back(t("BDITEM") + "|" + t("BDCODVER") + "|" + t("BDNIVELDET") + "|" + t("BDORDEMDETALHE") + "|" +
                        n("BDREFV") + "|" + n("BDREFAUXV") + "|" + n("BDVALV") + "|" + t("BDDETALHE") + "|" +
                        t("BDINFAUX"));
        }
        return r;
    }
    //! The month's instalments: a payroll loan (176) and an instalment (177) due in 01/2026, and a
    //! loan instalment of February.
    void Parcelas() {
        Exec("delete from QRH_EMP_TPARCELAMENTOS");
        Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDVALORPI, "
             "BDECONSIGNADO, BDCONTRATOPAR) values (1, 1, 4, 176, 202601, 300, 'TRUE', 'CT-4')");
        Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDVALORPI, "
             "BDECONSIGNADO, BDCONTRATOPAR) values (1, 1, 5, 177, 202601, 120, 'FALSE', 'CT-5')");
        Exec("insert into QRH_EMP_TPARCELAMENTOS (BDCODEMP, BDCODCOL, BDCODPARC, BDCODVER, BDREFPI, BDVALORPI, "
             "BDECONSIGNADO, BDCONTRATOPAR) values (1, 1, 6, 176, 202602, 300, 'TRUE', 'CT-6')");
        // The instalment number comes with the month's instalment rows.
        calc->FDAOParc->CommandText("select P.*, 3 as BDPARCELAPI from QRH_EMP_TPARCELAMENTOS P order by BDCODEMP, "
                                    "BDCODCOL, BDCODPARC");
    }
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculoFNDetalhe> calc;
};

// --- vacation paid in the month ---------------------------------------------------------------------------------

TEST_F(FolhaNormalDetalheTest, VacationRowsOfTheMonthAreShownUnderTheirPayrollMirrors) {
    Prepara({{1, "3000"}, {171, "2000"}, {172, "300"}, {176, "300"}});
    Parcelas();
    calc->Consignado = {Brl("100"), {}, Brl("300")};
    // Vacation items 191 (vacation) and 192 (loan) are mirrored by payroll items 171 and 172.
    for (auto [base, espelho] : {std::pair{191, 171}, std::pair{192, 172}}) {
        calc->FDAOCalcVEsp->Append();
        calc->FDAOCalcVEsp->FN("BDCODVER") = Variant(base);
        calc->FDAOCalcVEsp->FN("BDCODVERCVE") = Variant(espelho);
        calc->FDAOCalcVEsp->Post();
    }
    TDAOFactory &ferias = *calc->FDAOVerbaRFe;
    for (const char *c : {"BDCODEMP", "BDCODCOL", "BDREFFE", "BDCODFE", "BDCODVER"})
        ferias.AddFieldDef(c, VarType::Integer);
    ferias.AddFieldDef("BDINIPERAQUISFE", VarType::Date);
    for (const char *c : {"BDREFVRFE", "BDREFAUXVRFE", "BDVALVRFE"})
        ferias.AddFieldDef(c, VarType::Money);
    for (const char *c : {"BDCLAVER", "BDIGNREFVRFE", "BDIGNVALVRFE"})
        ferias.AddFieldDef(c, VarType::Text);
    struct Linha {
        int ref, codfe, verba;
        const char *classe, *valor, *ignVal;
    };
    // Vacation 3 paid in January: its pay, its loan, a rounding, an item without a mirror, and the
    // row of another month.
    for (const Linha &l :
         {Linha{202601, 3, 191, "0.100.0.0", "1950.55", "TRUE"}, Linha{202601, 3, 192, "0.070.1.1", "100", "FALSE"},
          Linha{202601, 3, 193, "9.001.0.2", "0.45", "FALSE"}, Linha{202601, 3, 194, "0.007.0.0", "10", "FALSE"},
          Linha{202602, 3, 191, "0.100.0.0", "700", "FALSE"}}) {
        ferias.Append();
        ferias.FN("BDCODEMP") = Variant(1);
        ferias.FN("BDCODCOL") = Variant(1);
        ferias.FN("BDREFFE") = Variant(l.ref);
        ferias.FN("BDCODFE") = Variant(l.codfe);
        ferias.FN("BDCODVER") = Variant(l.verba);
        ferias.FN("BDINIPERAQUISFE") = Variant(TDateTime::EncodeDate(2024, 11, 4));
        ferias.FN("BDREFVRFE") = Variant(Brl("30"));
        ferias.FN("BDVALVRFE") = Variant(Brl(l.valor));
        ferias.FN("BDCLAVER") = Variant(l.classe);
        ferias.FN("BDIGNVALVRFE") = Variant(l.ignVal);
        ferias.Post();
    }
    calc->AfterCalcula(true);
    EXPECT_EQ(Linhas(1), (std::vector<std::string>{
                             "0|171|1|20241104|30.00|0.00|1950.55|Cód. férias: 3. Per. aquisitivo: 04/11/2024|",
                             "0|172|1|20241104|30.00|0.00|100.00|Cód. férias: 3. Per. aquisitivo: 04/11/2024|",
                             "0|181|1|20241104|30.00|0.00|0.45|Cód. férias: 3. Per. aquisitivo: 04/11/2024|",
                         }));
    // The loan's vacation part under the vacation's loan line, its normal-payroll part on a line of its
    // own; the instalment of item 177, not among the employee's items, has none.
    EXPECT_EQ(Linhas(10), (std::vector<std::string>{
                              "1|172|2|202411044|0.00|0.00|100.00|Contrato N° CT-4|4.3",
                              "1|176|1|4|0.00|0.00|200.00|Contrato N° CT-4|4.3",
                          }));
}

// --- vacation at termination ------------------------------------------------------------------------------------

TEST_F(FolhaNormalDetalheTest, VacationAtTerminationIsSharedAmongThePeriodsByTheirDays) {
    Prepara({{1, "3000"}, {173, "500"}, {174, "1000"}, {175, "250"}});
    calc->Projecao = true;
    TListPerAqui periodos;
    auto periodo = [&](int ano, TTipoFerias tipo, const char *dias, TSituacaoFerias situacao) {
        TPerAqui p;
        p.FPerAquiIni = TDateTime::EncodeDate(ano, 3, 1);
        p.FPerAquiFim = TDateTime::EncodeDate(ano + 1, 2, 28);
        p.FTipoFerias = tipo;
        p.FDiasLiquido = Brl(dias);
        p.FSituacaoFerias = situacao;
        periodos.Add(p);
    };
    periodo(2022, TTipoFerias::tfVencidas, "30", TSituacaoFerias::tsfNormal);
    periodo(2023, TTipoFerias::tfVencidas, "0", TSituacaoFerias::tsfPerdaPeriodo);
    periodo(2024, TTipoFerias::tfVencidas, "7", TSituacaoFerias::tsfProlongaPeriodo);
    periodo(2025, TTipoFerias::tfProporcionais, "15", TSituacaoFerias::tsfNormal);
    calc->FLstPerAquisResc = &periodos;
    calc->AfterCalcula(true);
    // 1000.00 over 37 due days: 27.0270 a day; the first period 30 days, the last the rest. The lost
    // period has no line; 13th item 175 belongs to no period.
    EXPECT_EQ(Linhas(3), (std::vector<std::string>{
                             "1|174|1|20220301|30.00|0.00|810.81|Per. aquisitivo: 01/03/2022 até 28/02/2023|",
                             "2|174|1|20240301|7.00|0.00|189.19|Per. aquisitivo: 01/03/2024 até 28/02/2025|",
                             "3|173|1|20250301|0.00|15.00|500.00|Per. aquisitivo: 01/03/2025 até 28/02/2026|",
                         }));
    calc->FLstPerAquisResc = nullptr;
}

TEST_F(FolhaNormalDetalheTest, NoVacationAtTerminationWithoutTerminationOrPeriods) {
    TListPerAqui periodos;
    TPerAqui p;
    p.FTipoFerias = TTipoFerias::tfVencidas;
    p.FDiasLiquido = Brl("30");
    periodos.Add(p);
    for (bool projecao : {false, true}) {
        Prepara({{174, "1000"}});
        calc->Projecao = projecao;
        calc->FLstPerAquisResc = projecao ? nullptr : &periodos;
        calc->AfterCalcula(true);
        EXPECT_TRUE(Linhas(3).empty()) << projecao;
        calc->FLstPerAquisResc = nullptr;
    }
}

// --- instalments and payroll loans --------------------------------------------------------------------------------

TEST_F(FolhaNormalDetalheTest, LoanInstalmentsAreSplitAmongVacationAdvanceAndPayroll) {
    struct Caso {
        const char *ferias, *adiantamento, *normal;
        std::vector<std::string> linhas;
    };
    const Caso casos[] = {
        // All in the payroll; the plain instalment shows its own value.
        {"0",
         "0",
         "300",
         {"1|176|1|4|0.00|0.00|300.00|Contrato N° CT-4|4.3", "2|177|1|5|0.00|0.00|120.00|Contrato N° CT-5|5.3"}},
        // 100.00 of the vacation first, then the payroll.
        {"100",
         "0",
         "300",
         {"1|176|1|4|0.00|0.00|200.00|Contrato N° CT-4|4.3", "2|177|1|5|0.00|0.00|120.00|Contrato N° CT-5|5.3"}},
        // The advance takes 120.00 after the vacation's 100.00; its line uses the advance item.
        {"100",
         "120",
         "300",
         {"1|176|1|4|0.00|0.00|80.00|Contrato N° CT-4|4.3", "2|177|1|5|0.00|0.00|120.00|Contrato N° CT-5|5.3",
          "3|178|1|4|0.00|0.00|120.00|Contrato N° CT-4|4.3"}},
        // Wholly discounted in the vacation: no line of its own in the payroll.
        {"300", "0", "300", {"1|177|1|5|0.00|0.00|120.00|Contrato N° CT-5|5.3"}},
    };
    for (const Caso &c : casos) {
        Prepara({{1, "3000"}, {176, "300"}, {177, "120"}, {178, "500"}});
        Parcelas();
        calc->Consignado = {Brl(c.ferias), Brl(c.adiantamento), Brl(c.normal)};
        calc->AfterCalcula(true);
        EXPECT_EQ(Linhas(10), c.linhas) << c.ferias << " " << c.adiantamento;
        calc->FreeCalc();
    }
}

TEST_F(FolhaNormalDetalheTest, TheSplitOfAnInstalmentConsumesTheLoanItemsInOrder) {
    Prepara({{176, "300"}});
    Parcelas();
    calc->Consignado = {Brl("100"), {}, Brl("400")};
    // Instalment 3 of loan 4 (300.00): 100.00 of the vacation, 200.00 of the payroll.
    const TRetornoDetalheCreditoTrab r = calc->GetValorParcelaCredTrab(3, 4);
    EXPECT_EQ("100.00|0.00|200.00|300.00|300.00", r.wValorFerias.ToString(2) + "|" + r.wValorAdiantamento.ToString(2) +
                                                      "|" + r.wValorFolhaNormal.ToString(2) + "|" +
                                                      r.wValorTotal.ToString(2) + "|" +
                                                      r.wValorTotalParcela.ToString(2));
    // An instalment that is not due in the month takes nothing.
    EXPECT_EQ(Currency(), calc->GetValorParcelaCredTrab(3, 6).wValorTotal);
}

// --- complementary payrolls paid with this one ---------------------------------------------------------------------

TEST_F(FolhaNormalDetalheTest, ComplementaryPayrollsPaidWithThePayrollAreListedWithTheirNetPay) {
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN, BDLIQUIDO) "
         "values (1, 1, 202512, 20260110, 202601, 350.25)");
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN, BDLIQUIDO) "
         "values (1, 1, 202511, 20260110, 202601, 0)");
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN, BDLIQUIDO) "
         "values (1, 1, 202510, 20251110, 202511, 90)");
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN, BDLIQUIDO) "
         "values (1, 2, 202512, 20260110, 202601, 40)");
    Exec("insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFVINCFN, "
         "BDLIQUIDO) values (1, 1, 202509, 20260110, 2, 202601, 80)");
    // Without the item the payrolls are not read; with it each one paid with January is a line.
    Prepara({{1, "3000"}});
    calc->AfterCalcula(true);
    EXPECT_TRUE(Linhas(9).empty());
    Prepara({{1, "3000"}, {179, "430.25"}});
    calc->AfterCalcula(true);
    EXPECT_EQ(Linhas(9), (std::vector<std::string>{"1|179|1|202509|0.00|0.00|80.00|Competência 09/2025|",
                                                   "2|179|1|202512|0.00|0.00|350.25|Competência 12/2025|"}));
}

// --- health plan and alimony -----------------------------------------------------------------------------------------

class FolhaNormalDetalheSaudeTest : public FolhaNormalDetalheTest {
protected:
    //! The health-plan agreements of the employees (the company's plan is set to 7 before the selection).
    void Convenios() {
        auto conv = std::make_unique<TDAOFactory>(nullptr, "", "tbConvSaude", "");
        for (const char *c : {"BDCODEMP", "BDCODCOL", "BDCODPLACONVSAU", "BDCODDPN", "BDCODOPERADORA", "BDCODCONVENIO",
                              "BDCODVERTITMENS", "BDCODVERDEPMENS"})
            conv->AddFieldDef(c, VarType::Integer);
        for (const char *c : {"BDMENSFORMULA", "BDRAZAOSOCIAL"})
            conv->AddFieldDef(c, VarType::Text);
        struct Linha {
            int col, plano, dependente;
            const char *formula;
        };
        // The holder, two dependants (one whose fee is typed, not a formula), another plan and
        // another employee.
        for (const Linha &l : {Linha{1, 7, 0, "TRUE"}, Linha{1, 7, 2, "TRUE"}, Linha{1, 7, 3, "FALSE"},
                               Linha{1, 8, 0, "TRUE"}, Linha{2, 7, 0, "TRUE"}}) {
            conv->Append();
            conv->FN("BDCODEMP") = Variant(1);
            conv->FN("BDCODCOL") = Variant(l.col);
            conv->FN("BDCODPLACONVSAU") = Variant(l.plano);
            conv->FN("BDCODDPN") = Variant(l.dependente);
            conv->FN("BDCODOPERADORA") = Variant(11);
            conv->FN("BDCODCONVENIO") = Variant(5);
            conv->FN("BDCODVERTITMENS") = Variant(180);
            conv->FN("BDCODVERDEPMENS") = Variant(180);
            conv->FN("BDMENSFORMULA") = Variant(l.formula);
            conv->FN("BDRAZAOSOCIAL") = Variant("Saúde Vida S.A.");
            conv->Post();
        }
        calc->FDAOConvSaude = std::move(conv);
    }
};

TEST_F(FolhaNormalDetalheSaudeTest, HolderAndDependantFeesGiveOneLineEachNumberedFromOne) {
    Exec("update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 7 where BDCODEMP = 1");
    Prepara({{1, "3000"}, {180, "412.90"}});
    Convenios();
    calc->AfterCalcula(true);
    const std::string plano = "Plano: 7; Operadora: 11; Convênio: 5 - Saúde Vida S.A.";
    // One fee item pays for the holder and dependant 2: each line is a part of it, and they add up to it.
    EXPECT_EQ(Linhas(8), (std::vector<std::string>{
                             "1|180|1|1|0.00|0.00|206.45|Titular; Mensalidade; " + plano + "|0.7.11.5.",
                             "2|180|1|2|0.00|0.00|206.45|Dependente: 2; Mensalidade; " + plano + "|2.7.11.5."}));
}

TEST_F(FolhaNormalDetalheSaudeTest, TheFeeLinesOfAnItemAddUpToTheItem) {
    // Dependant 3's fee comes from the formula too now: the holder and two dependants share the item, the
    // last taking the cent the equal parts leave; a dependants' own fee item goes to them alone.
    Exec("update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 7 where BDCODEMP = 1");
    struct Caso {
        int titular, dependentes;
        std::vector<std::string> valores;
    } casos[] = {{180, 180, {"137.63", "137.63", "137.64"}}, {181, 180, {"206.45", "206.45"}}};
    for (const Caso &c : casos) {
        Prepara({{1, "3000"}, {180, "412.90"}});
        Convenios();
        TDAOFactory &conv = *calc->FDAOConvSaude;
        for (conv.First(); !conv.Eof(); conv.Next()) {
            conv.Edit();
            conv.FN("BDMENSFORMULA") = Variant("TRUE");
            conv.FN("BDCODVERTITMENS") = Variant(c.titular);
            conv.FN("BDCODVERDEPMENS") = Variant(c.dependentes);
            conv.Post();
        }
        calc->AfterCalcula(true);
        std::vector<std::string> valores;
        Currency soma;
        for (const std::string &l : Linhas(8)) {
            std::vector<std::string> campos;
            for (size_t i = 0, j; (j = l.find('|', i)) != std::string::npos; i = j + 1)
                campos.push_back(l.substr(i, j - i));
            ASSERT_GT(campos.size(), 6u) << l;
            EXPECT_EQ(campos[1], "180") << l;
            valores.push_back(campos[6]);
            soma += Currency::Parse(campos[6]).value();
        }
        EXPECT_EQ(valores, c.valores) << c.titular;
        EXPECT_EQ(soma, Currency::Parse("412.90").value()) << c.titular;
    }
}

TEST_F(FolhaNormalDetalheSaudeTest, AnEmployeeStoppedBeforeTheInterpreterGetsOnlyHealthPlanAndAlimonyLines) {
    Exec("update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 7 where BDCODEMP = 1");
    Prepara({{1, "3000"}, {180, "412.90"}, {176, "300"}, {15, "600"}});
    Convenios();
    Parcelas();
    calc->Consignado = {{}, {}, Brl("300")};
    const int pos = calc->FListaDepPensao->Add(15);
    calc->FListaDepPensao->Items(pos)->Add(1, 1, 9, 15, Brl("20"), {}, Brl("600"), "Ana", calc->GetTipoCalculo(), "",
                                           "", "", false, false, false, nullptr);
    struct Caso {
        bool continua;
        size_t parcelas;
    };
    for (const Caso &c : {Caso{true, 1}, Caso{false, 0}}) {
        calc->MontaStruDetalhe();
        calc->AfterCalcula(c.continua);
        EXPECT_EQ(c.parcelas, Linhas(10).size()) << c.continua;
        EXPECT_EQ(2u, Linhas(8).size()) << c.continua;
        // The alimony line follows the health-plan lines.
        EXPECT_EQ(Linhas(6), (std::vector<std::string>{"4|15|1|9|0.00|20.00|600.00|Dependente: Ana|"})) << c.continua;
    }
}

} // namespace
} // namespace folha::test
