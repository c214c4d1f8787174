// The interpreter inside a calculation on the demo database: the eight steps with the calculation's
// hooks in order, and formula errors that leave the other employees calculated.
#include "engine/CalculoTeste.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace folha::test {
namespace {

TEST_F(CalculoTest, TheEightStepsRunTheCalculationsHooksInOrder) {
    SemVerbasDaEmpresa();
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = true;
    c.Itens = {{20, Currency()}, {1, Currency()}}; // rounding (class 9, step 5) and salary (step 3)
    c.Execute();
    const std::vector<std::string> esperado{"BeforeCalcula",
                                            "PosicionaTabelas",
                                            "SetProporc",
                                            "MontaVerbas",
                                            "Calcula",
                                            "BeforeIniciaVariaveis",
                                            "AfterIniciaVariaveis",
                                            "BeforeAddVerbasEspelho",
                                            "AfterAddVerbasEspelho",
                                            "CalculaMedias",
                                            "AfterCalculaMedias",
                                            "BeforeInstruction_03",
                                            "BeforeCalculaVerba:1",
                                            "AfterCalculaVerba:1",
                                            "BeforeCalculaImpostos",
                                            "AfterCalculaImpostos",
                                            "BeforeCalculaVerba:20",
                                            "AfterCalculaVerba:20",
                                            "BeforeCalculaArredondamento",
                                            "AfterCalculaArredondamento",
                                            "BeforeCalculaEstouro",
                                            "AfterCalculaEstouro",
                                            "AfterCalcula:1",
                                            "BeforePostCalculo:1",
                                            "PostCalculo", // the salary has a value: it is stored
                                            "AfterPostCalculo:1"};
    EXPECT_EQ(c.Hooks, esperado);
}

TEST_F(CalculoTest, AFormulaErrorOfOneEmployeeLeavesTheOthersCalculated) {
    SemVerbasDaEmpresa();
    // The salary item's formulas name a function that no family answers: each employee gets the error
    // of both parts, the item is worth 0, and both are calculated (and named as having nothing to store).
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDFORMREFVER = 'diasdesconhecidos', BDFORMVALVER = "
                              "'salmes / 30 * diasdesconhecidos', BDFORMINTVER = null where BDCODVER = 1");
    auto &c = Seleciona("BDCODCOL in (1, 2)", 202601);
    c.Interpretar = true;
    c.Itens = {{1, Currency()}};
    ExecutaCalculoGeral(c, 10);
    std::vector<std::string> colaboradores;
    for (const auto &i : lista.Itens()) {
        ASSERT_EQ(i.Categoria.size(), 2u);
        colaboradores.push_back(i.Categoria[1]);
    }
    EXPECT_EQ(colaboradores, (std::vector<std::string>{"Colaborador: 1", "Colaborador: 1", "Colaborador: 1",
                                                       "Colaborador: 2", "Colaborador: 2", "Colaborador: 2"}));
    EXPECT_EQ(lista.Itens()[0].Texto,
              "Erro na fórmula referência da verba. Verba: 1-Salário mensal. Fórmula referência: diasdesconhecidos. "
              "Erro: Verba 1: Nome desconhecido: diasdesconhecidos (coluna 1). Fórmula: diasdesconhecidos");
    EXPECT_EQ(LinhasGravadas(), 0); // nothing of value to store
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

// Employee 1 left on 20/12/2025 with the notice projected to 19/01/2026: January's complementary payroll
// pays only what the termination indemnifies (item 14 here) and the automatic items (20, class 9).
TEST_F(CalculoTest, AComplementaryPayrollOfANoticeProjectedIntoTheMonthKeepsIndemnifiedAndAutomaticItems) {
    SemVerbasDaEmpresa();
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDINDENIZADAVER = 'TRUE' where BDCODVER = 14");
    db.Con().ExecuteImmediate("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, "
                              "BDPROJECAOAVISO, BDREFPROJECAOAVISO) values (1, 1, '2025-12-20', 202512, "
                              "'2026-01-19', 202601)");
    struct Caso {
        TTipoCalculoRH tipo;
        std::vector<int> ficam;
        const char *total;
    };
    const Caso casos[] = {{TTipoCalculoRH::tcalcFolhaComplementar, {14, 20}, "50.45"},
                          {TTipoCalculoRH::tcalcFolhaNormal, {1, 14, 20}, "3050.45"}};
    for (const Caso &caso : casos) {
        configura = [&](TCalculoTeste &c) {
            c.FCarregaTodos = true; // the termination lies before the month
            c.Tipo = caso.tipo;
        };
        auto &c = Seleciona("BDCODCOL = 1", 202601);
        c.Interpretar = c.Congelar = true;
        c.Itens = {{1, Currency::FromUnits(3000)}, {14, Currency::FromUnits(50)}, {20, *Currency::Parse("0.45")}};
        c.Execute();
        std::vector<int> ficam;
        Currency total;
        for (const auto &v : *c.FVerbas) {
            ficam.push_back(v->wVerba);
            total += v->wValor;
        }
        std::sort(ficam.begin(), ficam.end());
        EXPECT_EQ(ficam, caso.ficam) << int(caso.tipo);
        EXPECT_EQ(total, *Currency::Parse(caso.total)) << int(caso.tipo);
    }
}

TEST_F(CalculoTest, TheNetPayIsRoundedWithTheCompanysRoundingItem) {
    SemVerbasDaEmpresa();
    struct Caso {
        int arredonda, tipo;
        int64_t liquido;   // raw amount of the only (earning) item
        int verba;         // rounding item expected (0: none)
        const char *valor; // its value
    };
    const Caso casos[] = {
        {3, 1, 12345600, 20, "5.44"}, // up to 10 with an earning item
        {1, 2, 12345600, 21, "0.56"}, // down to 1 with a discount item
        {2, 1, 12350000, 0, ""},      // up to 5, already a multiple: no rounding
    };
    for (const Caso &c : casos) {
        db.Con().ExecuteImmediate("update QRHF_BASE_TEMPCALC set BDARREMP = " + std::to_string(c.arredonda) +
                                  ", BDTIPOARREMP = " + std::to_string(c.tipo) + " where BDCODEMP = 1");
        if (calc)
            calc->FreeCalc();
        auto &calculo = Seleciona("BDCODCOL = 1", 202601);
        calculo.Interpretar = calculo.Congelar = true;
        calculo.VerbaArredProv = 20;
        calculo.VerbaArredDesc = 21;
        calculo.Itens = {{1, Currency::FromRaw(c.liquido)}};
        calculo.Execute();
        const TVerbaCalc *arred = calculo.FVerbas->GetVerba(c.verba ? c.verba : 20);
        if (c.verba == 0) {
            EXPECT_EQ(calculo.FVerbas->GetVerba(20), nullptr);
            EXPECT_EQ(calculo.FVerbas->GetVerba(21), nullptr);
            continue;
        }
        ASSERT_NE(arred, nullptr) << c.arredonda << "/" << c.tipo;
        EXPECT_EQ(arred->wValor.ToString(2), c.valor);
        EXPECT_TRUE(arred->wValorCalculado);
    }
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST_F(CalculoTest, AConfiguredMirrorJoinsItsBaseItem) {
    SemVerbasDaEmpresa();
    // Item 1 mirrored to item 22 for every calculation type; item 2 has no mirror.
    db.Con().ExecuteImmediate("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (0, 1, 22)");
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = c.Congelar = true;
    c.Itens = {{1, Currency::FromUnits(100)}, {2, Currency::FromUnits(50)}};
    c.Execute();
    const TVerbaCalc *espelho = c.FVerbas->GetVerba(22);
    ASSERT_NE(espelho, nullptr);
    EXPECT_EQ(espelho->wOrVerba, TOrVerba::tovEspelho);
    EXPECT_EQ(espelho->GetListaVerbaBase(), (std::vector<int>{1}));
    EXPECT_EQ(espelho->wDescCompOrigemVerba.rfind("da verba 1", 0), 0u);
    EXPECT_EQ(c.FVerbas->Count(), 3);
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST_F(CalculoTest, AnInterpreterAndItsCalculationNeverPointAtEachOtherOnceOneIsGone) {
    // The calculation goes first: its owner's interpreter no longer points at it and still runs.
    TComponent dono;
    auto *c = TCalculo::Create<TCalculoTeste>(&dono);
    c->Select_Calc(&dono, 202601, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, {}, {});
    TIntCalc *interpretador = c->GetIntCalc();
    ASSERT_NE(interpretador, nullptr);
    EXPECT_EQ(interpretador->Owner(), &dono);
    EXPECT_EQ(interpretador->FColCon, c);
    delete c;
    EXPECT_EQ(interpretador->FColCon, nullptr);
    EXPECT_EQ(interpretador->FVerbasCalc, nullptr);
    interpretador->TIntCalc::Calcula(); // nothing of the calculation is reached (the address sanitizer watches)

    // The interpreter goes first: the calculation forgets it and is freed without touching it.
    auto &calculo = Seleciona("BDCODCOL = 1", 202601);
    delete calculo.GetIntCalc();
    EXPECT_EQ(calculo.FParser, nullptr);
    calc.reset();
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST_F(CalculoTest, AnEmployeeUnder18LosesTheItemsFlaggedForMinorsAtStep2) {
    SemVerbasDaEmpresa();
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDMENORESVER = 'TRUE' where BDCODVER = 2");
    struct Caso {
        const char *nascimento;
        bool mantem;
    };
    const Caso casos[] = {{"2008-06-15", false}, // 17 at the end of January 2026
                          {"2008-01-31", true},  // 18 on the last day of the month
                          {"1990-03-01", true}};
    for (const Caso &k : casos) {
        db.Con().ExecuteImmediate(std::string("update QRH_EMP_TCOLCON set BDDATANASCCOL = '") + k.nascimento +
                                  "' where BDCODEMP = 1 and BDCODCOL = 1");
        if (calc)
            calc->FreeCalc();
        auto &c = Seleciona("BDCODCOL = 1", 202601);
        c.Interpretar = c.Congelar = true;
        c.Itens = {{1, Currency::FromUnits(100)}, {2, Currency::FromUnits(50)}};
        c.Execute();
        EXPECT_NE(c.FVerbas->GetVerba(1), nullptr) << k.nascimento;
        EXPECT_EQ(c.FVerbas->GetVerba(2) != nullptr, k.mantem) << k.nascimento;
    }
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST_F(CalculoTest, TheCompanysExclusionRulesTakeItemsAwayAndAreRecorded) {
    // Item 2 is never paid by company 1; item 1 only is not paid to employee 2 (a condition).
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER) values (1, 2)");
    db.Con().ExecuteImmediate("insert into QRHF_EMP_TVNEMP (BDCODEMP, BDCODVER, BDDESCCONDEMP) "
                              "values (1, 1, 'codcol = 2')");
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = c.Congelar = true;
    c.Itens = {{1, Currency::FromUnits(100)}, {2, Currency::FromUnits(50)}};
    c.Execute();
    EXPECT_NE(c.FVerbas->GetVerba(1), nullptr);
    EXPECT_EQ(c.FVerbas->GetVerba(2), nullptr);
    const TVerbaCalc *registro = c.FVerbasNaoCons->GetVerba(2);
    ASSERT_NE(registro, nullptr);
    EXPECT_EQ(registro->wOrVerba, TOrVerba::tovnEmp);
    EXPECT_EQ(c.FVerbasNaoCons->GetVerba(1), nullptr);
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

TEST_F(CalculoTest, AlimonyItemsOfTheKindJoinTheEmployeesItems) {
    SemVerbasDaEmpresa();
    // A share paid by the normal payroll (kind 1) and one paid only by the termination (kind 9).
    for (const char *linha : {"1, 1, 1, 2, 1, 20", "1, 1, 2, 21, 9, 20", "1, 2, 1, 22, 1, 20"})
        db.Con().ExecuteImmediate(std::string("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, "
                                              "BDCODVER, BDCODCTP, BDPERCDEPP) values (") +
                                  linha + ")");
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Itens = {{1, Currency::FromUnits(100)}};
    c.Execute();
    const TVerbaCalc *pensao = c.FVerbas->GetVerba(2);
    ASSERT_NE(pensao, nullptr);
    EXPECT_EQ(pensao->wOrVerba, TOrVerba::tovDepPensao);
    EXPECT_EQ(c.FVerbas->GetVerba(21), nullptr); // no termination in the month
    EXPECT_EQ(c.FVerbas->GetVerba(22), nullptr); // another employee's
}

} // namespace
} // namespace folha::test

namespace folha::test {
namespace {

// The demo company sends eSocial (start 07/2018, FPAS 507): a paid item without its eSocial nature is
// told to the clerk and stored as an inconformity of the pay-item table, once; an item of value 0 or a
// company of FPAS 868 is not checked.
TEST_F(CalculoTest, APaidItemWithoutItsESocialNatureIsAnInconformityOfThePayItemTable) {
    SemVerbasDaEmpresa();
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDNATRUBRICA = 0 where BDCODVER in (1, 2)");
    struct Caso {
        const char *como;
        int fpas;
        std::vector<std::string> textos;
    } casos[] = {
        {"FPAS 507",
         507,
         {"Não está configurada a natureza da rubrica do eSocial da verba 1 - Salário mensal. Para envio da tabela "
          "S-1010 do eSocial é obrigatório realizar a configuração no cadastro de verbas no campo “Rubrica eSocial”."}},
        {"FPAS 868", 868, {}},
    };
    for (const Caso &k : casos) {
        db.Con().ExecuteImmediate("update TEMPRESAS set BDCODFPAS = " + std::to_string(k.fpas) + " where BDCODEMP = 1");
        db.Con().ExecuteImmediate("delete from QRH_ESOCIAL_INCONFORMIDADES");
        lista.Clear();
        if (calc)
            calc->FreeCalc();
        auto &c = Seleciona("BDCODCOL = 1", 202601);
        c.Interpretar = c.Congelar = true;
        c.Itens = {{1, Currency::FromUnits(100)}, {2, Currency()}};
        c.Execute();
        EXPECT_EQ(Textos(TTipoInconsistencia::tiInformativo), k.textos) << k.como;
        const auto linhas = db.Con()
                                .Query("select BDCHAVE, BDEVENTOCURTO, BDINCONFORMIDADE, BDCAMPO from "
                                       "QRH_ESOCIAL_INCONFORMIDADES")
                                .rows;
        ASSERT_EQ(linhas.size(), k.textos.size()) << k.como;
        if (!linhas.empty()) {
            EXPECT_EQ(linhas[0].at(0).AsString(), "1.1");
            EXPECT_EQ(linhas[0].at(1).AsString(), "S-1010");
            EXPECT_EQ(linhas[0].at(2).AsString(), "Verba sem configuração da rubrica do eSocial");
            EXPECT_EQ(linhas[0].at(3).AsString(), "edCODRES");
        }
    }
}

// Two workers calculating different employees note the same item of the company at once: the one whose
// insert meets the other's row, committed meanwhile, gives way; its employee is calculated and the row
// stays one.
TEST_F(CalculoTest, AnInconformityNotedAtOnceByAnotherConnectionDoesNotFailTheEmployee) {
    SemVerbasDaEmpresa();
    db.Con().ExecuteImmediate("update QRH_BASE_TVERBAS set BDNATRUBRICA = 0 where BDCODVER = 1");
    db.Con().ExecuteImmediate("update TEMPRESAS set BDCODFPAS = 507 where BDCODEMP = 1");
    db.Con().ExecuteImmediate("delete from QRH_ESOCIAL_INCONFORMIDADES");
    auto outra = TConexao::Abrir(db.Path());
    outra->StartTransaction();
    outra->Execute("insert into QRH_ESOCIAL_INCONFORMIDADES (BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCODCOL, BDCODEMP, "
                   "BDCADASTRO, BDTIPOTITULO, BDTIPO, BDINICIAL, BDDESCRICAO, BDINCONFORMIDADE, BDCODINCONF, "
                   "BDTITULO, BDCAMPO, BDDATAHORA) values ('taesS1010TabRubrica', 'S-1010', '1.1', 0, 1, 1011, 2, 1, "
                   "'TRUE', 'outro', 'Verba sem configuração da rubrica do eSocial', 1, 'Cadastro incompleto', "
                   "'edCODRES', current_timestamp)");
    std::thread confirma([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        outra->Commit();
    });
    auto &c = Seleciona("BDCODCOL = 1", 202601);
    c.Interpretar = c.Congelar = true;
    c.Itens = {{1, Currency::FromUnits(100)}};
    EXPECT_NO_THROW(c.Execute());
    confirma.join();
    EXPECT_TRUE(Textos(TTipoInconsistencia::tiErro).empty());
    EXPECT_EQ(Textos(TTipoInconsistencia::tiInformativo).size(), 1u);
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ESOCIAL_INCONFORMIDADES where BDCHAVE = '1.1'"),
              std::vector<std::string>{"1"});
}

} // namespace
} // namespace folha::test
