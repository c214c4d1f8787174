// The normal payroll's own steps around the interpreter, on the demo database: who is calculated,
// the items the launch sheet brings (reference, value, formulas, origin), the absence warning, the
// removal of zero items after the interpreter and the December selection of the 13th-salary
// complement.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace folha::test {
namespace {

//! The normal payroll with the positioning of the company parameters at hand, as the road does it.
class TCalculoFNMontagem : public TCalculo_FolhaNormal {
public:
    explicit TCalculoFNMontagem(TComponent *AOwner) : TCalculo_FolhaNormal(AOwner) {}
    using TCalculo::PosicionaTabelas;
};

class FolhaNormalMontagemTest : public DemoDatabaseTest {
protected:
    ~FolhaNormalMontagemTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! Selects the employees of the condition in the month.
    TCalculoFNMontagem &Seleciona(int ref, const std::string &cond_col, bool recalcula = false,
                                  bool carrega_todos = false) {
        calc.reset(TCalculo::Create<TCalculoFNMontagem>(&owner));
        calc->SetInconsistencia(&lista);
        calc->FCarregaTodos = carrega_todos;
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        calc->Select_Calc(&owner, ref, "BDCODEMP = 1", cond_col, nullptr, filtro, TDateTime(), TDateTime());
        return *calc;
    }
    //! Assembles the items of one selected employee as the road does before the interpreter.
    TVerbasCalc &Monta(int col) {
        EXPECT_TRUE(calc->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(col)}));
        calc->PosicionaTabelas();
        calc->SetProporc();
        calc->MontaVerbas();
        return *calc->FVerbas;
    }
    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculoFNMontagem> calc;
};

// --- who is calculated ----------------------------------------------------------------------------------------

TEST_F(FolhaNormalMontagemTest, StoredPayrollStopsTheEmployeeUnlessTheRunRecalculates) {
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 1, 202601)");
    struct Caso {
        int col;
        bool recalcula;
        bool calcula;
    };
    for (const Caso &c : {Caso{1, false, false}, Caso{1, true, true}, Caso{2, false, true}, Caso{2, true, true}}) {
        Seleciona(202601, "BDCODCOL in (1, 2)", c.recalcula);
        ASSERT_TRUE(calc->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(c.col)}));
        bool continua = true;
        calc->BeforeCalcula(continua);
        EXPECT_EQ(c.calcula, continua) << "employee " << c.col << " recalcula " << c.recalcula;
        calc->FreeCalc();
    }
    // Stopping an employee is no inconsistency.
    EXPECT_EQ(0, lista.Count());
}

TEST_F(FolhaNormalMontagemTest, ARunLeavesAStoredPayrollAloneAndReplacesItWhenRecalculating) {
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 1, 202601)");
    Exec("insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) values (1, 1, 202601, 6, "
         "123.45)");
    const std::string itens = "select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601";
    const std::string antigo = itens + " and BDCODVER = 6";

    Seleciona(202601, "BDCODCOL = 1");
    calc->pGravaCalculo(true);
    ExecutaCalculoGeral(*calc, 10);
    EXPECT_EQ(1, ConexaoAtual()->Query(itens).rows.at(0).at(0).AsInteger());
    EXPECT_FALSE(calc->FExecutoCalculo);
    calc->FreeCalc();

    Seleciona(202601, "BDCODCOL = 1", true);
    calc->pGravaCalculo(true);
    ExecutaCalculoGeral(*calc, 10);
    EXPECT_TRUE(calc->FExecutoCalculo);
    EXPECT_EQ(0, ConexaoAtual()->Query(antigo).rows.at(0).at(0).AsInteger());
}

// --- the launch sheet -----------------------------------------------------------------------------------------

TEST_F(FolhaNormalMontagemTest, LaunchSheetItemsCarryTheirAmountsFormulasAndOrigin) {
    Seleciona(202601, "BDCODCOL in (1, 2, 3, 6)");
    struct Caso {
        int col, verba;
        const char *ref, *valor;
        const char *formRef, *formVal; // formVal nullptr: the register's value formula stays
        TOrVerba origem;
        const char *descricao;
        int prop;
    };
    const Caso casos[] = {
        // Overtime in hours (hh.mm) and days of absence: references for the item's own value formula.
        {1, 7, "10.3000", "0.0000", "10.3", nullptr, TOrVerba::tovPlanLanc, "", 30},
        {1, 12, "2.0000", "0.0000", "2", nullptr, TOrVerba::tovPlanLanc, "", 30},
        {2, 8, "4.0000", "0.0000", "4", nullptr, TOrVerba::tovPlanLanc, "", 30},
        // The night hours imported from the time clock say so.
        {2, 10, "20.0000", "0.0000", "20", nullptr, TOrVerba::tovPlanLanc, " / Apuração do Ponto", 30},
        // An hourly employee's items cover the month's calendar days.
        {3, 13, "1.3000", "0.0000", "1.3", nullptr, TOrVerba::tovPlanLanc, "", 31},
        // Two commission rows: typed values summed, the value formula shows both.
        {6, 6, "0.0000", "2830.5000", "", "2450 + 380.5", TOrVerba::tovPlanLancValor, "", 30},
    };
    for (const Caso &c : casos) {
        TVerbaCalc *v = Monta(c.col).GetVerba(c.verba);
        ASSERT_NE(nullptr, v) << c.col << "/" << c.verba;
        const std::string caso = std::to_string(c.col) + "/" + std::to_string(c.verba);
        EXPECT_EQ(c.ref, v->wRef.ToString(4)) << caso;
        EXPECT_EQ(c.valor, v->wValor.ToString(4)) << caso;
        EXPECT_EQ(c.formRef, v->wFormRef) << caso;
        EXPECT_EQ(c.formVal ? std::string(c.formVal) : v->GetFormValVer(), v->wFormVal()) << caso;
        EXPECT_EQ(c.origem, v->wOrVerba) << caso;
        EXPECT_EQ(c.descricao, v->wDescCompOrigemVerba) << caso;
        EXPECT_EQ(c.prop, v->wProp) << caso;
    }
}

TEST_F(FolhaNormalMontagemTest, HourReferencesAddAsTimesAndValuesReplaceTheItemsOwn) {
    // A second overtime row for Ana (2h45min), a value row after a reference row of the night item, and
    // a frozen reference.
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC, BDREFCONGLANC) values (1, 1, 103, 7, 202601, '2026-01-31', 2.45, 0, 'TRUE')");
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 1, 104, 10, 202601, '2026-01-31', 5, 0)");
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 1, 105, 10, 202601, '2026-01-31', 0, 10)");
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 1, 106, 10, 202601, '2026-01-31', 0, 20)");
    Seleciona(202601, "BDCODCOL = 1");
    TVerbasCalc &verbas = Monta(1);

    TVerbaCalc *he = verbas.GetVerba(7);
    ASSERT_NE(nullptr, he);
    EXPECT_EQ("13.1500", he->wRef.ToString(4)); // 10h30 + 2h45
    EXPECT_EQ("10.3 + 2.45", he->wFormRef);
    EXPECT_TRUE(he->wIgFormRef);
    EXPECT_EQ(TOrVerba::tovPlanLanc, he->wOrVerba);

    TVerbaCalc *noturno = verbas.GetVerba(10);
    ASSERT_NE(nullptr, noturno);
    EXPECT_EQ(TOrVerba::tovPlanLancValor, noturno->wOrVerba);
    EXPECT_EQ("30.0000", noturno->wValor.ToString(4));
    EXPECT_EQ("10 + 20", noturno->wFormVal());
    EXPECT_EQ("0.0000", noturno->wRef.ToString(4));
}

TEST_F(FolhaNormalMontagemTest, PreparedItemsReplaceTheReferenceFormula) {
    Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFERENCIA, BDREFVPFN, BDORDEM) "
         "values (1, 2, 7, 202601, 1.30, 1)");
    Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFERENCIA, BDVALVPFN, BDORDEM) "
         "values (1, 2, 6, 202601, 99.90, 1)");
    Seleciona(202601, "BDCODCOL = 2");
    TVerbasCalc &verbas = Monta(2);
    TVerbaCalc *he = verbas.GetVerba(7);
    ASSERT_NE(nullptr, he);
    // The sheet's 6h00 and the prepared 1h30 as times; the formula is the accumulated reference.
    EXPECT_EQ("7.3000", he->wRef.ToString(4));
    EXPECT_EQ("7.3", he->wFormRef);
    EXPECT_EQ(TOrVerba::tovPlanLancRateio, he->wOrVerba);
    TVerbaCalc *comissao = verbas.GetVerba(6);
    ASSERT_NE(nullptr, comissao);
    EXPECT_EQ(TOrVerba::tovPlanLancRateioValor, comissao->wOrVerba);
    EXPECT_EQ("99.9000", comissao->wValor.ToString(4));
}

TEST_F(FolhaNormalMontagemTest, ItemsOfOtherClassificationLevelsNeverReachTheInterpreter) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (60, "
         "'Férias', 'Férias', '3.002.0.0', 200)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (60, 201901, 0, "
         "0)");
    Exec("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, "
         "BDREFLANC, BDVALLANC) values (1, 1, 3, 60, 202601, '2026-01-31', 0, 500)");
    Seleciona(202601, "BDCODCOL = 1");
    TVerbasCalc &verbas = Monta(1);
    EXPECT_EQ(nullptr, verbas.GetVerba(60));
    EXPECT_NE(nullptr, verbas.GetVerba(7));
}

TEST_F(FolhaNormalMontagemTest, AbsencesTypedOnlyOnTheSheetAreReported) {
    Seleciona(202601, "BDCODCOL in (1, 4)");
    Monta(1); // her absence has its entry
    EXPECT_EQ(0, lista.Count());
    Monta(4);
    ASSERT_EQ(1, lista.Count());
    EXPECT_EQ("Empresa: 1 Colaborador: 4 Verba: 12 | Verbas de FALTAS lançadas na planilha NÃO serão consideradas "
              "para perda de período aquisitivo e/ou avos de 13º. Para isso as faltas devem ser lançadas no "
              "Lançamento de Faltas.",
              lista.GetItem(0).Texto);
}

// --- after the interpreter ------------------------------------------------------------------------------------

TEST_F(FolhaNormalMontagemTest, ZeroItemsOfTheListedClassesAreRemoved) {
    // Register items of the classes the clean-up knows, beside the demo's.
    struct Nova {
        int codigo;
        const char *classe;
    };
    for (const Nova &n : {Nova{61, "8.010.2.0"}, Nova{62, "0.855.0.0"}, Nova{63, "0.855.0.1"}, Nova{64, "7.061.1.0"},
                          Nova{65, "0.715.0.0"}}) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" +
             std::to_string(n.codigo) + ", 'Verba', 'Verba', '" + n.classe + "', 200)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(n.codigo) + ", 201901, 0, 0)");
    }
    Seleciona(202601, "BDCODCOL = 1");
    ASSERT_TRUE(calc->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(1)}));
    struct Item {
        int codigo;
        Currency ref, valor;
        bool congelado;
        bool fica;
    };
    const Currency um = Currency::FromUnits(1);
    const Item itens[] = {
        {61, {}, {}, false, false}, // situation item "8.010.2", zero
        {9, {}, {}, false, false},  // overtime rest day "0.005.0.2", zero
        {12, {}, {}, false, false}, // absence "0.007"
        {65, {}, {}, false, false}, // undue absence "0.715"
        {64, {}, {}, false, false}, // 13th already paid difference "7.061.1.0"
        {62, um, {}, false, true},  // time bank credit with hours: stays
        {63, {}, {}, false, false}, // time bank debit without hours
        {7, {}, {}, false, true},   // overtime: a class not listed
        {13, {}, {}, true, true},   // frozen
        {1, {}, um, false, true},   // with a value
    };
    calc->FVerbas->Clear();
    calc->FVerbasNaoCons->Clear();
    for (const Item &i : itens) {
        TVerbaCalc *v =
            calc->FVerbas->AddVerba(i.codigo, i.ref, i.valor, i.ref, i.valor, Currency(), TOrVerba::tovEmp, "");
        v->wIgFormVal = i.congelado;
    }
    calc->LimpaVerbasZeradas();
    for (const Item &i : itens)
        EXPECT_EQ(i.fica, calc->FVerbas->GetVerba(i.codigo) != nullptr) << "item " << i.codigo;
    // The zero rest day of overtime is shown among the items not considered.
    TVerbaCalc *dsr = calc->FVerbasNaoCons->GetVerba(9);
    ASSERT_NE(nullptr, dsr);
    EXPECT_EQ("Verba zerada", dsr->wDescCompOrigemVerba);
}

TEST_F(FolhaNormalMontagemTest, EveryPayrollCarriesTheCompanysFixedItemsAfterTheMirrorStep) {
    // February: the company includes the weekly rest on overtime only in January.
    Seleciona(202602, "BDCODCOL = 1");
    TVerbasCalc *verbas = &Monta(1);
    ASSERT_EQ(nullptr, verbas->GetVerba(9));
    calc->AfterAddVerbasEspelho(verbas);
    TVerbaCalc *dsr = verbas->GetVerba(9); // the company's "0.005.0.2"
    ASSERT_NE(nullptr, dsr);
    EXPECT_EQ(TOrVerba::tovVerbEmp, dsr->wOrVerba);
}

TEST_F(FolhaNormalMontagemTest, ADismissedEmployeesOwnItemsBecomeMirrorsOfTheProportional13th) {
    // Camila (28) leaves on 20/01/2026. Her function bonus is her own item from January on; its
    // termination mirror is the proportional 13th salary's bonus.
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (66, "
         "'Gratificação no 13º proporcional', 'Grat. 13º prop.', '7.050.1.0', 200)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (66, 201901, 0, "
         "0)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 28, 25, "
         "2026, 1)");
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (9, 25, 66)");
    Seleciona(202601, "BDCODCOL in (1, 28)");
    struct Caso {
        int col;
        bool espelho;
    };
    for (const Caso &c : {Caso{28, true}, Caso{1, false}}) {
        ASSERT_TRUE(calc->SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(c.col)}));
        bool continua = true;
        calc->BeforeCalcula(continua);
        ASSERT_TRUE(continua);
        TVerbaCalc *m = calc->FVerbasPropResc->GetVerba(66);
        ASSERT_EQ(c.espelho, m != nullptr) << "employee " << c.col;
        if (m) {
            EXPECT_EQ(TOrVerba::tovEspelho, m->wOrVerba);
            EXPECT_EQ("1.0000", m->wPropAno.ToString(4)); // January only
        }
    }
}

TEST_F(FolhaNormalMontagemTest, ANoticeTheEmployeeWorksOutPaysNoNoticeVacationOr13thOnIt) {
    // Camila (28) leaves on 20/01/2026. Items of the indemnified vacation (7.020), of its third (7.021),
    // of the indemnified 13th salary (7.060) and of the balance of salary (7.001) are being calculated.
    const std::pair<int, const char *> itens[] = {
        {70, "7.020.0.0"}, {71, "7.021.0.0"}, {72, "7.060.0.0"}, {73, "7.001.0.0"}};
    for (const auto &[codigo, classe] : itens) {
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" +
             std::to_string(codigo) + ", 'Rescisão " + classe + "', 'Resc.', '" + classe + "', 200)");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
             std::to_string(codigo) + ", 201901, 0, 0)");
    }
    struct Caso {
        int iniciativa, aviso;
        const char *indenizados; //!< the preparation pays vacation and 13th salary as indemnified
        bool ficam;
        const char *porque;
    };
    const Caso casos[] = {
        {0, 2, "FALSE", false, "she gave notice and works it out"},
        {0, 2, "TRUE", true, "she works out her notice, but her vacation and 13th salary are indemnified"},
        {1, 2, "FALSE", true, "the employer's initiative"},
        {0, 0, "FALSE", true, "an indemnified notice"},
    };
    for (const Caso &c : casos) {
        Exec("update or insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDINICIATIVA, BDTIPOAVISOPREVIO, "
             "BDFERIAS13INDENIZADO) values (1, 28, " +
             std::to_string(c.iniciativa) + ", " + std::to_string(c.aviso) + ", '" + c.indenizados + "')");
        Seleciona(202601, "BDCODCOL = 28");
        Monta(28);
        // The list the interpreter is calculating, apart from the employee's own.
        TVerbasCalc calculadas(nullptr, calc->FDAOVerbaEmp);
        TVerbasCalc *verbas = &calculadas;
        for (const auto &[codigo, classe] : itens)
            verbas->AddVerba(codigo, Currency(), Currency(), Currency(), Currency(), Currency(), TOrVerba::tovEmp, "");
        calc->AfterAddVerbasEspelho(verbas);
        for (const auto &[codigo, classe] : itens)
            EXPECT_EQ(c.ficam || codigo == 73, verbas->GetVerba(codigo) != nullptr) << classe << ": " << c.porque;
        calc->FreeCalc();
        calc.reset();
    }
}

//! Adds a register item of a classification, the company's item of that classification when asked.
void NovaVerba(int prCodigo, const char *prClasse, int prTipo, bool prDaEmpresa) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) values (" +
         std::to_string(prCodigo) + ", 'Verba " + prClasse + "', 'Verba', '" + prClasse + "', 200)");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER) values (" +
         std::to_string(prCodigo) + ", 201901, " + std::to_string(prTipo) + ", 0)");
    if (prDaEmpresa)
        Exec("insert into QRHF_BASE_TVERBASEMP (BDCODEMP, BDCLASSIFVEREMP, BDCODVER, BDTIPOCOL) values (1, '" +
             std::string(prClasse) + "', " + std::to_string(prCodigo) + ", -1)");
}

TEST_F(FolhaNormalMontagemTest, TheComplementaryPayrollsPaidWithTheMonthAreOneItem) {
    NovaVerba(80, "0.400.6.0", 0, true);
    // Two complementary payrolls paid with January's payroll, one paid with February's.
    for (const char *linha :
         {"202510, 20260115, 202601, 150.25", "202511, 20260120, 202601, 49.75", "202512, 20260210, 202602, 300"})
        Exec(std::string("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFVINCFN, "
                         "BDLIQUIDO) values (1, 1, ") +
             linha + ")");
    Seleciona(202601, "BDCODCOL in (1, 2)");
    TVerbaCalc *v = Monta(1).GetVerba(80);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ("200.0000", v->wRef.ToString(4));
    EXPECT_EQ(TOrVerba::tovVerbEmp, v->wOrVerba);
    EXPECT_EQ(nullptr, Monta(2).GetVerba(80)); // none paid to him
}

TEST_F(FolhaNormalMontagemTest, TheSalaryAdvanceOfTheMonthIsMirroredButNotItsTaxes) {
    // The advance paid item 81, mirrored in the payroll as the discount 82; its IR item 18 would be
    // mirrored as 83.
    NovaVerba(81, "0.040.0.0", 0, false);
    NovaVerba(82, "0.040.1.0", 1, false);
    NovaVerba(83, "0.040.2.0", 1, false);
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 81, 82)");
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (1, 18, 83)");
    Exec("insert into QRHF_EMP_TADSAL (BDCODEMP, BDCODCOL, BDDATAAD, BDREFAD, BDBASEIRAD) values (1, 1, "
         "'2026-01-20', 202601, 1540)");
    for (int verba : {81, 18})
        Exec("insert into QRHF_EMP_TVERBAAD (BDCODEMP, BDCODCOL, BDDATAAD, BDCODVER, BDREFAD, BDVALVAD) values (1, 1, "
             "'2026-01-20', " +
             std::to_string(verba) + ", 202601, 1540)");
    struct Caso {
        int ref;
        bool espelho;
    };
    for (const Caso &c : {Caso{202601, true}, Caso{202602, false}}) {
        Seleciona(c.ref, "BDCODCOL = 1");
        TVerbasCalc *verbas = &Monta(1);
        calc->AfterAddVerbasEspelho(verbas);
        EXPECT_EQ(c.espelho, verbas->GetVerba(82) != nullptr) << c.ref;
        EXPECT_EQ(nullptr, verbas->GetVerba(83)) << c.ref;
        calc->FreeCalc();
        calc.reset();
    }
}

TEST_F(FolhaNormalMontagemTest, LicenceDaysAndAGreenAndYellowContractBringTheCompanysItems) {
    NovaVerba(84, "0.001.4.0", 0, true);
    // Ana's union pays the days of its holiday agreement with item 90.
    NovaVerba(90, "0.001.5.0", 0, false);
    Exec("update QRH_BASE_TSINDTRAB set BDVERBAACORDOFERIADO = 90 where BDCODSINTRAB = 2");
    const int verdeAmarelo[] = {85, 86, 87, 88};
    const char *classes[] = {"0.900.0.0", "0.900.1.0", "0.900.2.0", "0.900.3.0"};
    for (int i = 0; i < 4; ++i)
        NovaVerba(verdeAmarelo[i], classes[i], 0, true);
    // Ana's vacation gives two licence days in January; Carlos has a green-and-yellow contract, and so
    // has Juliana, of category 107.
    Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASLICFE, "
         "BDDIASSINDFE) values (1, 1, '2025-01-01', 1, 202601, 2, 1)");
    Exec("update QRH_EMP_TCOLCON set BDCONTRATOVERDEAMARELO = 'TRUE' where BDCODEMP = 1 and BDCODCOL in (2, 4)");
    Exec("update QRH_EMP_TCOLCON set BDCATEGORIACOL = 107 where BDCODEMP = 1 and BDCODCOL = 4");
    struct Caso {
        int col;
        bool licenca;
        int verdeAmarelo; //!< how many of the four green-and-yellow items
    };
    Seleciona(202601, "BDCODCOL in (1, 2, 4)");
    for (const Caso &c : {Caso{1, true, 0}, Caso{2, false, 4}, Caso{4, false, 3}}) {
        TVerbasCalc *verbas = &Monta(c.col);
        calc->AfterAddVerbasEspelho(verbas);
        EXPECT_EQ(c.licenca, verbas->GetVerba(84) != nullptr) << c.col;
        const TVerbaCalc *acordo = verbas->GetVerba(90);
        EXPECT_EQ(c.licenca, acordo && acordo->wOrVerba == TOrVerba::tovSind) << c.col;
        int n = 0;
        for (int codigo : verdeAmarelo)
            n += verbas->GetVerba(codigo) != nullptr;
        EXPECT_EQ(c.verdeAmarelo, n) << c.col;
        EXPECT_EQ(c.verdeAmarelo == 4, verbas->GetVerba(88) != nullptr) << c.col;
    }
}

TEST_F(FolhaNormalMontagemTest, VacationEnjoyedBeyondThePeriodBeforeTheTerminationIsDiscounted) {
    // Camila (28) leaves on 20/01/2026 for reason 103 after enjoying, in December, the 30 days of a
    // period that gave her 20: her vacation paid 3,000.00 with no item of its one third.
    NovaVerba(89, "7.011.0.0", 1, true);
    FeriasAntecipadasDaDemitida();
    TPerAqui periodo;
    periodo.FPerAquiIni = TDateTime::EncodeDate(2025, 6, 2);
    periodo.FPerAquiFim = TDateTime::EncodeDate(2026, 6, 1);
    periodo.FCodFerias = 1;
    periodo.FDiasDireitoFerPeriodoSP = Currency::FromUnits(20);
    periodo.FDiasFerias_Dado = Currency::FromUnits(30);
    Seleciona(202601, "BDCODCOL = 28");
    TVerbasCalc &verbas = Monta(28);
    ASSERT_TRUE(calc->FeriasPagasAntesDaRescisao(1, 28, periodo));
    calc->AdicionaVerbaDescontoFeriasPagasAnt(1, 28, periodo, &verbas);
    TVerbaCalc *v = verbas.GetVerba(89);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ("10.0000", v->wRef.ToString(4));      // 30 days enjoyed, 20 due
    EXPECT_EQ("4000.0000", v->wRefAux.ToString(4)); // 3,000.00 and its third
    EXPECT_EQ(TOrVerba::tovVerbEmp, v->wOrVerba);
    EXPECT_TRUE(v->wReferenciaCalculada);
    // Another reason of termination, or the days the period gives, leave nothing to discount.
    Exec("update QRH_EMP_TRESCISAO set BDCODPRES = 1 where BDCODEMP = 1 and BDCODCOL = 28");
    EXPECT_FALSE(calc->FeriasPagasAntesDaRescisao(1, 28, periodo));
    periodo.FDiasDireitoFerPeriodoSP = Currency::FromUnits(30);
    TVerbasCalc outra(nullptr, calc->FDAOVerbaEmp);
    calc->AdicionaVerbaDescontoFeriasPagasAnt(1, 28, periodo, &outra);
    EXPECT_EQ(nullptr, outra.GetVerba(89));
}

TEST_F(FolhaNormalMontagemTest, TheAveragesOfAVacationTakeTheAcquisitionPeriodOfThatVacationOnly) {
    // Ana (admitted on 02/04/2012) enjoys in January the vacation of her period begun on 02/04/2025;
    // the vacation of her period of 2024 was enjoyed earlier.
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE) values (1, 1, '2024-04-02', 1, '2025-04-01', '2025-06-02', '2025-07-01', 30)");
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE) values (1, 1, '2025-04-02', 2, '2026-04-01', '2026-01-05', '2026-01-24', 20)");
    Exec("insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE) values "
         "(1, 1, '2025-04-02', 2, 202601, 20)");
    Seleciona(202601, "BDCODCOL = 1");
    Monta(1);
    calc->CarregaPeriodosFerias();
    ASSERT_NE(nullptr, calc->FLstPerAquisFer);
    ASSERT_EQ(1, calc->FLstPerAquisFer->Count());
    const TPerAqui &p = calc->FLstPerAquisFer->GetPerAquis(0);
    EXPECT_EQ(20250402, p.FPerAquiIni.YYYYMMDD());
    EXPECT_EQ(20260401, p.FPerAquiFim.YYYYMMDD());
    EXPECT_EQ(2, p.FCodFerias);
    EXPECT_EQ(20260105, p.FDataIniGozo.YYYYMMDD());
    EXPECT_EQ(Currency::FromUnits(20), p.FDiasFerias_Dado);
}

// --- December: the 13th-salary complement ---------------------------------------------------------------------

TEST_F(FolhaNormalMontagemTest, DecemberSelectsTheComplementOnlyWithTheCompanySettingAndNoTermination) {
    // Ana leaves on 10/12/2025 in one of the cases.
    struct Caso {
        int ref;
        bool configurada, demitida, seleciona;
    };
    for (const Caso &c : {Caso{202512, true, false, true}, Caso{202512, false, false, false},
                          Caso{202511, true, false, false}, Caso{202512, true, true, false}}) {
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = '") + (c.configurada ? "TRUE" : "FALSE") +
             "' where BDCODEMP = 1");
        Exec("delete from QRH_EMP_TRESCISAO where BDCODCOL = 1");
        if (c.demitida)
            Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) "
                 "values (1, 1, '2025-12-10', 202512, 1)");
        TParCalculo filtro;
        filtro.wFiltraFolhaNormal = true;
        filtro.wFiltraEmpComp1312 = true;
        calc.reset(TCalculo::Create<TCalculoFNMontagem>(&owner));
        calc->FCarregaTodos = true;
        calc->Select_Calc(&owner, c.ref, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, filtro, TDateTime(), TDateTime());
        ASSERT_NE(nullptr, calc->FCalculoComp13);
        const TCalculo_Complemento13Salario &comp = *calc->FCalculoComp13;
        EXPECT_TRUE(comp.FCalcFolhaNormal);
        EXPECT_EQ(c.seleciona, comp.FSelecionado)
            << c.ref << " configurada " << c.configurada << " demitida " << c.demitida;
        if (comp.FSelecionado) {
            EXPECT_EQ(202512, comp.FRefSelecao);
            EXPECT_TRUE(comp.FFiltroSelecao.wFiltra13Salario);
            EXPECT_FALSE(comp.FFiltroSelecao.wFiltraFolhaNormal);
            EXPECT_TRUE(comp.FFiltroSelecao.wFiltraEmpComp1312);
            EXPECT_TRUE(comp.FBuscaConfiguracao);
        }
        calc->FreeCalc();
    }
}

TEST_F(FolhaNormalMontagemTest, APageWhoseFirstEmployeeLeavesInDecemberStillSelectsTheComplement) {
    // A run's page: the employee leaving is passed over, the others keep their complement.
    Exec("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = 'TRUE' where BDCODEMP = 1");
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES) "
         "values (1, 1, '2025-12-10', 202512, 1)");
    for (const char *cols : {"BDCODCOL = 1", "BDCODCOL in (1, 2)"}) {
        TCalculoFNMontagem &c = Seleciona(202512, cols);
        EXPECT_EQ(std::string(cols) != "BDCODCOL = 1", c.FCalculoComp13->FSelecionado) << cols;
        c.FreeCalc();
        calc.reset();
    }
}

TEST_F(FolhaNormalMontagemTest, ADecemberPayrollWithoutAComplementedEmployeeAddsNoComplementItem) {
    Exec("update QRHF_BASE_TEMPCALC set BDCALCC13NAFNEMP = 'TRUE' where BDCODEMP = 1");
    calc.reset(TCalculo::Create<TCalculoFNMontagem>(&owner));
    calc->SetInconsistencia(&lista);
    calc->FCarregaTodos = true;
    calc->Select_Calc(&owner, 202512, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    TVerbasCalc *verbas = &Monta(1);
    const int antes = verbas->Count();
    calc->AfterAddVerbasEspelho(verbas);
    // Only the fixed company items join (the paid weekly rest on overtime and on commissions); no error
    // about a missing complement item.
    EXPECT_EQ(antes + 2, verbas->Count());
    EXPECT_EQ(0, lista.Count());
}

} // namespace
} // namespace folha::test
