// Income tax withheld at source in a calculation on the demo database: the month, 13th-salary and
// vacation passes, earlier payments of the same month (IRRF record rows written by the test), other
// employments, dependants, alimony, the simplified discount and the 2026 reduction. Each amount is
// worked out from the demo's IR table of May 2025 (7.5 % from 2,428.81 less 182.16; 15 % from
// 2,826.66 less 394.16; 22.5 % from 3,751.06 less 675.49; 27.5 % from 4,664.69 less 908.73;
// 189.59 per dependant; simplified discount 607.20) and the reduction of January 2026
// (up to 5,000.00: 312.89; up to 7,350.00: 978.62 - 0.133145 x gross income).
#include "engine/CalculoTeste.h"
#include "foundation/uFichaIRRFMGR.h"

#include <functional>
#include <memory>
#include <utility>

namespace folha::test {
namespace {

//! The test kind with the company's IR items: month (18, the demo's), 13th salary and vacation.
class TCalculoIRTeste : public TCalculoTeste {
public:
    using TCalculoTeste::TCalculoTeste;
    int GetVerbaIrNormal() override { return 18; }
    int GetVerbaIr13() override { return 907; }
    int GetVerbaIrFerias() override { return 908; }
    int GetVerbaIrAdSalFolha() override { return 910; }
    int GetVerbaIrFeriasFolha() override { return 911; }
    //! A vacation calculation reads the vacations paid earlier in the same month.
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override {
        if (Tipo != TTipoCalculoRH::tcalcFerias)
            return TCalculoTeste::SelectDaoBasesIrMes(prCodEmp, prCodCol);
        FDAOBasesIRMes->Select_Calculo_Ferias(std::stoi(prCodEmp), std::stoi(prCodCol), FReferencia, FReferencia,
                                              TDateTime::EncodeDate(2025, 1, 1), 9);
    }
};

class IRFolhaTest : public CalculoTest {
protected:
    IRFolhaTest() {
        // Items of the test: earnings of each incidence, INSS of each kind (deductions with IR incidence),
        // alimony, and the 13th and vacation IR items.
        struct Verba {
            int codigo;
            const char *classe, *formula;
            int tipo, ir;
        };
        const Verba verbas[] = {
            {901, "0.001.0.0", "", 0, 1},
            {902, "0.100.0.0", "", 0, 2},
            {903, "0.200.0.0", "", 0, 3},
            {904, "9.010.0.0", "", 1, 1},
            {905, "9.010.0.3", "", 1, 3},
            {906, "0.030.0.1", "", 1, 1},
            {909, "9.010.0.1", "", 1, 2},
            {907, "9.010.1.1", "valorir13", 1, 0},
            {908, "9.010.1.2", "valorirfe", 1, 0},
            {910, "9.010.1.5", "valirrfadsalariofolha", 1, 0},
            {911, "9.010.1.6", "valirferfol", 1, 0},
        };
        // The demo's IRRF records (its 2025 payments) would be earlier payments of the same month: each case
        // writes the ones it means.
        Exec("delete from QRHF_EMP_TFICHAIRRF");
        // The demo company's salary items of 2026 and its 13th-salary items of 2025 would add to the pay
        // typed: each case types all it means.
        Exec("delete from QRHF_EMP_TVSEMP where BDCODEMP = 1 and BDANOINIVSEMP in (2025, 2026)");
        for (const Verba &v : verbas) {
            Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) values (" +
                 std::to_string(v.codigo) + ", 'Verba " + std::to_string(v.codigo) + "', '" + v.classe + "', " +
                 std::to_string(v.codigo) + ", " + (*v.formula ? "'" + std::string(v.formula) + "'" : "null") + ")");
            Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDIRVER) values (" +
                 std::to_string(v.codigo) + ", 201901, " + std::to_string(v.tipo) + ", " + std::to_string(v.ir) + ")");
        }
    }

    //! Calculates employee 1 in the month with the items given (amounts typed, formulas not run).
    TCalculoIRTeste &Calcula(int ref, std::vector<std::pair<int, Currency>> itens,
                             TTipoCalculoRH tipo = TTipoCalculoRH::tcalcFolhaNormal,
                             const std::function<void(TIntCalc &)> &prepara = {}) {
        if (calc)
            calc->FreeCalc();
        auto *c = TCalculo::Create<TCalculoIRTeste>(&owner);
        calc.reset(c);
        c->Tipo = tipo;
        c->Select_Calc(&owner, ref, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, {}, {});
        c->SetInconsistencia(&lista);
        c->Interpretar = c->Congelar = true;
        c->Itens = std::move(itens);
        if (prepara)
            prepara(*c->GetIntCalc());
        c->Execute();
        return *c;
    }
    TIntCalc &Int() { return *calc->GetIntCalc(); }
    std::string IR(const char *nome) { return Int().fValorIRFormula(nome).ToString(2); }
    static Currency R(const char *s) { return Currency::FromDouble(std::stod(s)); }

    //! An IRRF record row of an earlier calculation of employee 1.
    static void Ficha(int tipo, const char *pagamento, const char *base, const char *inss, const char *ir,
                      const char *iniPerAquis = "null", int codFer = 0) {
        Exec(std::string("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, "
                         "BDDATAFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALIRFIR, BDINIPERAQUISFIR, BDCODFERFIR) values (1, "
                         "1, 202601, 202601, ") +
             std::to_string(tipo) + ", '" + pagamento + "', " + base + ", " + inss + ", " + ir + ", " + iniPerAquis +
             ", " + std::to_string(codFer) + ")");
    }
};

TEST_F(IRFolhaTest, MonthThirteenthAndReductionPasses) {
    struct Caso {
        const char *nome;
        int ref;
        const char *salario, *inss, *decimo, *inss13;
        int dependentes;
        const char *valorirn, *baseir, *aliqirn, *valorir13;
    };
    const Caso casos[] = {
        // 8,000 - 900 = 7,100 x 27.5 % - 908.73 = 1,043.77; income above 7,350: no reduction.
        {"top bracket", 202601, "8000", "900", "0", "0", 0, "1043.77", "7100.00", "27.50", "0.00"},
        // 7,100 - 2 x 189.59 = 6,720.82 x 27.5 % - 908.73 = 939.50.
        {"two dependants", 202601, "8000", "900", "0", "0", 2, "939.50", "6720.82", "27.50", "0.00"},
        // The simplified discount of 607.20 beats an INSS of 600: 6,000 - 607.20 = 5,392.80 x 27.5 % - 908.73
        // = 574.29 in 2025.
        {"before the reduction", 202512, "6000", "600", "0", "0", 0, "574.29", "5392.80", "27.50", "0.00"},
        // 2026: 574.29 - (978.62 - 0.133145 x 6,000 = 179.75) = 394.54.
        {"reduction of 2026", 202601, "6000", "600", "0", "0", 0, "394.54", "5392.80", "27.50", "0.00"},
        // up to 5,000.00 the reduction takes the whole tax: 3,392.80 x 15 % - 394.16 = 114.76 - 312.89 < 0.
        {"reduction to zero", 202601, "4000", "400", "0", "0", 0, "0.00", "3392.80", "15.00", "0.00"},
        // The 13th salary is taxed apart: 4,000 - 607.20 = 3,392.80 x 15 % - 394.16 = 114.76 (2025, no
        // reduction).
        {"13th apart", 202512, "8000", "900", "4000", "400", 0, "1043.77", "7100.00", "27.50", "114.76"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_EMP_TDEP");
        for (int d = 1; d <= c.dependentes; ++d)
            Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDEPIRDPN) values (1, 1, " +
                 std::to_string(d) + ", 'Dependente', 'TRUE')");
        std::vector<std::pair<int, Currency>> itens{{901, R(c.salario)}, {904, R(c.inss)}};
        if (R(c.decimo) > Currency())
            itens.insert(itens.end(), {{903, R(c.decimo)}, {905, R(c.inss13)}});
        auto &calculo = Calcula(c.ref, itens);
        EXPECT_EQ(IR("valorirn"), c.valorirn) << c.nome;
        EXPECT_EQ(IR("baseir"), c.baseir) << c.nome;
        EXPECT_EQ(IR("aliqirn"), c.aliqirn) << c.nome;
        EXPECT_EQ(IR("valorir13"), c.valorir13) << c.nome;
        // The company's IR item takes the published results through its formulas.
        const TVerbaCalc *item = calculo.FVerbas->GetVerba(18);
        ASSERT_NE(item, nullptr) << c.nome;
        EXPECT_EQ(item->wValor.ToString(2), c.valorirn) << c.nome;
        EXPECT_EQ(item->wRefAux.ToString(2), c.baseir) << c.nome;
        EXPECT_EQ(Int().GetValIR().ToString(2), c.valorirn) << c.nome;
        EXPECT_EQ(Int().GetDepIR(), c.dependentes) << c.nome;
    }
}

TEST_F(IRFolhaTest, SimplifiedDiscountOnlyWhenTheEmployeeOptedAndItIsLarger) {
    struct Caso {
        const char *opcao, *inss, *valorirn;
        int tipoDeducao;
    };
    const Caso casos[] = {
        // legal deductions 300 < 607.20: 3,500 - 607.20 = 2,892.80 x 15 % - 394.16 = 39.76
        {"TRUE", "300", "39.76", 1},
        // not opted: 3,500 - 300 = 3,200 x 15 % - 394.16 = 85.84
        {"FALSE", "300", "85.84", 0},
        // opted but the INSS of 700 is larger: 2,800 x 7.5 % - 182.16 = 27.84
        {"TRUE", "700", "27.84", 0},
    };
    for (const Caso &c : casos) {
        Exec(std::string("update QRH_EMP_TCOLCON set BDUTILIZADESCSIMPLIFICADO = '") + c.opcao +
             "' where BDCODEMP = 1 and BDCODCOL = 1");
        Calcula(202512, {{901, R("3500")}, {904, R(c.inss)}});
        EXPECT_EQ(IR("valorirn"), c.valorirn) << c.opcao << " " << c.inss;
        EXPECT_EQ(Int().FTipoDeducaoUtilizada, c.tipoDeducao) << c.opcao << " " << c.inss;
    }
}

TEST_F(IRFolhaTest, EarlierPaymentsOfTheMonthOtherEmploymentsAndFixedAlimony) {
    struct Caso {
        const char *nome;
        bool adiantamento, ferias;
        const char *baseMV, *irMV, *pensao;
        const char *valorirn;
    };
    const Caso casos[] = {
        // alone: 1,043.77
        {"alone", false, false, "0", "0", "0", "1043.77"},
        // after an advance of base 3,000 that withheld 50: 10,100 x 27.5 % - 908.73 - 50 = 1,818.77
        {"after the advance", true, false, "0", "0", "0", "1818.77"},
        // a vacation paid in the month is taxed apart: it changes nothing
        {"vacation apart", true, true, "0", "0", "0", "1818.77"},
        // another employment with base 2,000 and IR 100: 9,100 x 27.5 % - 908.73 - 100 = 1,493.77
        {"other employment", false, false, "2000", "100", "0", "1493.77"},
        // alimony of 1,000: 6,100 x 27.5 % - 908.73 = 768.77
        {"fixed alimony", false, false, "0", "0", "1000", "768.77"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TFICHAIRRF");
        if (c.adiantamento)
            Ficha(2, "2026-01-20", "3000", "0", "50");
        if (c.ferias)
            Ficha(6, "2026-01-05", "4000", "400", "100", "'2024-01-01'", 1);
        Exec(std::string("update QRH_EMP_TCOLCON set BDBASEIRRFMV = ") + c.baseMV + ", BDVALORIRRFMV = " + c.irMV +
             " where BDCODEMP = 1 and BDCODCOL = 1");
        std::vector<std::pair<int, Currency>> itens{{901, R("8000")}, {904, R("900")}};
        if (R(c.pensao) > Currency())
            itens.push_back({906, R(c.pensao)});
        Calcula(202601, itens);
        EXPECT_EQ(IR("valorirn"), c.valorirn) << c.nome;
        EXPECT_EQ(Int().FValoreIRCalculadosFN.OutrasBasesValIR.ToString(2), c.adiantamento ? "50.00" : "0.00")
            << c.nome;
    }
}

TEST_F(IRFolhaTest, AVacationTakesTheVacationsPaidEarlierInTheMonth) {
    // 5,000 - 500 = 4,500 + 4,000 - 400 = 8,100 x 27.5 % - 908.73 - 100 = 1,218.77; alone the simplified
    // discount beats the INSS: 4,392.80 x 22.5 % - 675.49 = 312.89, all taken by the reduction (income 5,000).
    for (bool anterior : {true, false}) {
        Exec("delete from QRHF_EMP_TFICHAIRRF");
        if (anterior)
            Ficha(6, "2026-01-05", "4000", "400", "100", "'2024-01-01'", 1);
        auto &c = Calcula(202601, {{902, R("5000")}, {909, R("500")}}, TTipoCalculoRH::tcalcFerias);
        EXPECT_EQ(IR("valorirfe"), anterior ? "1218.77" : "0.00");
        const TVerbaCalc *item = c.FVerbas->GetVerba(908);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->wValor.ToString(2), anterior ? "1218.77" : "0.00");
        EXPECT_EQ(IR("valorirn"), "0.00");
    }
}

TEST_F(IRFolhaTest, SalaryAdvancesAndVacationPaidInThePayroll) {
    // Two item rows of the advance of 10/01 repeat its tax; the advance of 20/01 has one row.
    std::unique_ptr<TSQLMGR> adiantamentos(TSQLMGR::CreateMgr(nullptr)), ferias(TSQLMGR::CreateMgr(nullptr));
    const std::string ad = "select 1 BDCODEMP, 1 BDCODCOL, cast('%s' as date) BDDATAAD, cast(%s as numeric(18,4)) "
                           "BDBASEIRAD, cast(%s as numeric(18,4)) BDPERCIRAD, cast(%s as numeric(18,4)) BDVALORIRAD "
                           "from rdb$database";
    auto linha = [](std::string sql, std::initializer_list<const char *> valores) {
        for (const char *v : valores)
            sql.replace(sql.find("%s"), 2, v);
        return sql;
    };
    adiantamentos->CommandText(linha(ad, {"2026-01-10", "3000", "7.5", "42.84"}) + " union all " +
                               linha(ad, {"2026-01-10", "3000", "7.5", "42.84"}) + " union all " +
                               linha(ad, {"2026-01-20", "2500", "15", "30"}) + " union all " +
                               linha(ad, {"2026-01-20", "9000", "27.5", "999"}).replace(7, 1, "2"));
    const std::string fe = "select 1 BDCODEMP, 1 BDCODCOL, %s BDREFFE, cast(%s as numeric(18,4)) BDBASEIRRFE, "
                           "cast(%s as numeric(18,4)) BDALIQIRRFE, cast(%s as numeric(18,4)) BDVALORIRRFE "
                           "from rdb$database";
    ferias->CommandText(linha(fe, {"202601", "4000", "22.5", "224.51"}) + " union all " +
                        linha(fe, {"202601", "1000", "7.5", "10"}) + " union all " +
                        linha(fe, {"202512", "8000", "27.5", "500"}));
    auto &c = Calcula(202601, {{901, R("8000")}, {904, R("900")}}, TTipoCalculoRH::tcalcFolhaNormal, [&](TIntCalc &p) {
        p.FDAOVerbaAdSal = adiantamentos.get();
        p.FDAOFerRef = ferias.get();
    });
    TIntCalc &p = Int();
    EXPECT_EQ(p.GetBaseIrAdiantamentoFolha().ToString(2), "3000.00");
    EXPECT_EQ(p.GetPercIrAdiantamentoFolha().ToString(2), "15.00");
    EXPECT_EQ(p.GetValorIrAdiantamentoFolha().ToString(2), "72.84"); // 42.84 once + 30.00
    EXPECT_EQ(p.GetBaseIRFeFol().ToString(2), "5000.00");
    EXPECT_EQ(p.GetAliqIRFeFol().ToString(2), "22.50");
    EXPECT_EQ(p.GetValIRFeFol().ToString(2), "234.51");
    // Both tax items join the payroll with the amounts the formulas read.
    ASSERT_NE(c.FVerbas->GetVerba(910), nullptr);
    EXPECT_EQ(c.FVerbas->GetVerba(910)->wValor.ToString(2), "72.84");
    ASSERT_NE(c.FVerbas->GetVerba(911), nullptr);
    EXPECT_EQ(c.FVerbas->GetVerba(911)->wValor.ToString(2), "234.51");

    // Without advances nor vacation of the month the two items stay out, and the getters answer 0.
    auto &sem = Calcula(202602, {{901, R("8000")}, {904, R("900")}});
    EXPECT_EQ(sem.FVerbas->GetVerba(910), nullptr);
    EXPECT_EQ(sem.FVerbas->GetVerba(911), nullptr);
    EXPECT_EQ(Int().GetAliqIRFeFol().ToString(2), "0.00");
    EXPECT_EQ(Int().GetValorIrAdiantamentoFolha().ToString(2), "0.00");
}

// An employee leaving in the month has the advance of the month (base 3,000.00, private pension
// 200.00) added to the month's base. Paid with IR (company setting 0) its pension was deducted there and
// leaves the base; paid without IR (setting 1) nothing was deducted and the whole base counts.
TEST_F(IRFolhaTest, ALeaversAdvanceKeepsItsPensionInTheBaseWhenItWasPaidWithoutIR) {
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) values (1, 1, "
         "'2026-01-31', 202601, 1)");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER, BDORDEMVER) values (920, 'Adiantamento', "
         "'2.001.0.0', 920)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (920, 201901, 0)");
    std::unique_ptr<TSQLMGR> adiantamento(TSQLMGR::CreateMgr(nullptr));
    adiantamento->CommandText("select 1 BDCODEMP, 1 BDCODCOL, 920 BDCODVER, cast('2026-01-20' as date) BDDATAAD, "
                              "cast(3000 as numeric(18,4)) BDVALVAD, cast(3000 as numeric(18,4)) BDBASEIRAD, "
                              "cast(0 as numeric(18,4)) BDPERCIRAD, cast(0 as numeric(18,4)) BDVALORIRAD "
                              "from rdb$database");
    Ficha(2, "2026-01-20", "3000", "0", "0");
    Exec("update QRHF_EMP_TFICHAIRRF set BDPREVPRIVFIR = 200");
    for (auto [pagEmp, outrasBases] : {std::pair{0, "2800.00"}, {1, "3000.00"}}) {
        Exec("update QRHF_BASE_TEMPCALC set BDPAGEMP = " + std::to_string(pagEmp));
        Calcula(202601, {{901, R("8000")}, {904, R("900")}}, TTipoCalculoRH::tcalcFolhaNormal,
                [&](TIntCalc &p) { p.FDAOVerbaAdSal = adiantamento.get(); });
        EXPECT_EQ(Int().FValoreIRCalculadosFN.OutrasBases.ToString(2), outrasBases) << pagEmp;
    }
}

TEST_F(IRFolhaTest, AMissingIRTableIsAnErrorNamingTheMonthAndTheEmployee) {
    Exec("delete from QRHF_TABELAS_TIRFAIXAS");
    Exec("delete from QRHF_TABELAS_TIRDADOS");
    Calcula(202601, {{901, R("8000")}, {904, R("900")}});
    EXPECT_EQ(IR("valorirn"), "0.00");
    bool achou = false;
    for (const auto &i : lista.Itens())
        if (i.Texto.find("Tabela de IRRF 1 não encontrada para o mês 01/2026") != std::string::npos) {
            achou = true;
            ASSERT_EQ(i.Categoria.size(), 2u);
            EXPECT_EQ(i.Categoria[1], "Colaborador: 1");
        }
    EXPECT_TRUE(achou);
}

TEST_F(IRFolhaTest, AlimonyGrossedUpByTheRate) {
    Calcula(202512, {{901, R("8000")}, {904, R("900")}});
    TIntCalc &p = Int();
    struct Caso {
        const char *taxa, *valor, *percentual, *esperado;
    };
    const Caso casos[] = {
        {"27.5", "1000", "30", "1089.92"},   // 1,000 / (1 - 0.30 x 0.275 = 0.9175)
        {"27.5", "1000", "0.30", "1089.92"}, // 0.30 means 30 %
        {"-1", "1000", "30", "1000.00"},     // rate not yet found: factor 1
        {"15", "500", "50", "540.54"},       // 500 / (1 - 0.075)
    };
    for (const Caso &c : casos) {
        p.FAliqIRN = R(c.taxa);
        EXPECT_EQ(p.CorrecaoAliquotaPensaoFN(R(c.valor), R(c.percentual)).ToString(2), c.esperado) << c.percentual;
    }
    // Without a percentage the amount stays and the next pass looks the rate up again.
    p.FCalcPensaoAlimenticia = true;
    EXPECT_EQ(p.CorrecaoAliquotaPensaoFN(R("800"), Currency()).ToString(2), "800.00");
    EXPECT_EQ(p.FAliqIRPN, Currency::FromUnits(-1));
    // The formula needs both arguments.
    TArgs um;
    um.Add(Variant(R("800")));
    const TEntradaVocabulario *e = TVocabulario::Instancia().Procura("correcaoaliqpensaon");
    ASSERT_NE(e, nullptr);
    try {
        p.ResolveNome(*e, um);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &ex) {
        EXPECT_STREQ(ex.what(), "Falta de parâmetros");
    }
}

} // namespace
} // namespace folha::test
