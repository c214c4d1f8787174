// The road of one employee through the calculation base, proved with a test kind that records the
// hooks it sees, on a copy of the demo database (company 1, employees 1 to 26).
#include "CalculoTeste.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "foundation/uSalFamDBMGR.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// The hooks of an employee who is calculated and posted. The figure after the colon is the
// continue flag the hook received. The interpreter's own hooks are absent because Interpretar is
// false by default, which makes the test interpreter record "Calcula" and return.
const std::vector<std::string> RoadCompleta{"BeforeCalcula",       "PosicionaTabelas", "SetProporc",
                                            "MontaVerbas",         "Calcula",          "AfterCalcula:1",
                                            "BeforePostCalculo:1", "PostCalculo",      "AfterPostCalculo:1"};

TEST_F(CalculoTest, SelectCalcSelectsTheEmployeesAndTheRoadRunsEveryHookInOrder) {
    auto &c = Seleciona("");
    EXPECT_EQ(c.RecordCount(), 24); // the demo company's contracts: 26, two terminated before 2025
    // Execute works on the current row, so the employee is located first.
    ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(1)}));
    // An item with a value is needed for PostCalculo to appear among the hooks.
    c.Itens = {{1, Currency::FromUnits(3850)}};
    c.Execute();
    EXPECT_EQ(c.Hooks, RoadCompleta);
    EXPECT_TRUE(c.FExecutoCalculo);
    ASSERT_NE(c.GetIntCalc(), nullptr);
    EXPECT_EQ(c.GetIntCalc()->FColCon, &c);
}

// Parar makes BeforeCalcula clear the continue flag. Tables, proportion, items, interpreter and
// posting are skipped, while the three closing hooks run and receive 0, which is how a kind learns
// that the employee was stopped.
TEST_F(CalculoTest, BeforeCalculaStopsTheEmployeeButTheClosingHooksStillRun) {
    auto &c = Seleciona("BDCODCOL = 1");
    c.Parar = true;
    c.Itens = {{1, Currency::FromUnits(3850)}};
    c.Execute();
    EXPECT_EQ(c.Hooks, (std::vector<std::string>{"BeforeCalcula", "AfterCalcula:0", "BeforePostCalculo:0",
                                                 "AfterPostCalculo:0"}));
    EXPECT_FALSE(c.FExecutoCalculo);
}

// Having items is not enough: both are zero, so PostCalculo alone drops out of the road. The hooks
// around it still receive 1, since the calculation itself was not stopped.
TEST_F(CalculoTest, AnEmployeeWhoseItemsAreAllZeroIsNotPosted) {
    auto &c = Seleciona("BDCODCOL = 1");
    c.Itens = {{1, Currency()}, {7, Currency()}};
    c.Execute();
    auto esperado = RoadCompleta;
    std::erase(esperado, "PostCalculo");
    EXPECT_EQ(c.Hooks, esperado);
}

// BeforeCalcula writes its mark row inside the script transaction, then the interpreter raises.
// The exception must reach the caller, but the transaction may not stay open behind it.
TEST_F(CalculoTest, TheScriptTransactionCommitsEvenWhenExecuteRaises) {
    auto &c = Seleciona("BDCODCOL = 1");
    c.GravarAoIniciar = true;
    c.FalharNoInterpretador = true;
    EXPECT_THROW(ExecutaColaboradorCalculo(c), std::runtime_error);
    EXPECT_FALSE(TDAOFactory::ExecutaScriptTrans_Ativa());
    EXPECT_EQ(LinhasGravadas(), 1); // what BeforeCalcula wrote stays
    // The road ends at the failing interpreter: unlike an employee stopped by BeforeCalcula, one
    // that raises gets no closing hooks.
    EXPECT_EQ(c.Hooks,
              (std::vector<std::string>{"BeforeCalcula", "PosicionaTabelas", "SetProporc", "MontaVerbas", "Calcula"}));
}

// Each employee posts a debit and a credit of 1000, so CommitCalculo finds them equal and writes
// the rows. It then empties the write set and the postings, so a later commit cannot write the
// same rows twice.
TEST_F(CalculoTest, ARunWritesEveryBatchWhenDebitsEqualCredits) {
    auto &c = Seleciona("BDCODCOL in (1, 2, 4)");
    c.Itens = {{1, Currency::FromUnits(1000)}};
    struct Progresso : IStatusProcesso {
        std::vector<std::string> passos;
        void Inicia(const std::string &titulo, int total) override {
            passos.push_back(titulo + " " + std::to_string(total));
        }
        void Avanca(int atual, const std::string &texto) override {
            passos.push_back(std::to_string(atual) + " " + texto);
        }
        void Termina() override { passos.push_back("fim"); }
    } progresso;
    // Declared after progresso, so the guard is gone before the object it points to.
    StatusProcessoGuard guard(&progresso);
    ExecutaCalculoGeral(c, 2);
    EXPECT_EQ(LinhasGravadas(), 3);
    EXPECT_TRUE(dialogs.Mensagens.empty());
    // Five steps: the title with the total of 3, one for each of the three employees, and the end.
    ASSERT_EQ(progresso.passos.size(), 5u) << "the run reports each employee";
    EXPECT_EQ(progresso.passos.front(), "Cálculo 3");
    // Finding the text at position 0 is a test for the beginning only; the employee's name that
    // follows is left open.
    EXPECT_EQ(progresso.passos[1].rfind("1 Empresa: 1 Colaborador: 1 - ", 0), 0u) << progresso.passos[1];
    EXPECT_EQ(progresso.passos.back(), "fim");
}

// Two employees give debits of 2 x 1000.00 = 2000.00 and credits of 2 x 999.99 = 1999.98. The
// single message carries the sums of both, so the comparison covers the whole run and a difference
// holds back every row.
TEST_F(CalculoTest, NothingIsWrittenWhenDebitsAndCreditsDiffer) {
    auto &c = Seleciona("BDCODCOL in (1, 2)");
    c.Itens = {{1, Currency::FromUnits(1000)}};
    c.DiferencaCredito = Currency::FromRaw(100); // one cent short on every credit
    ExecutaCalculoGeral(c, 0);
    EXPECT_EQ(LinhasGravadas(), 0);
    ASSERT_EQ(dialogs.Mensagens.size(), 1u);
    EXPECT_EQ(dialogs.Mensagens[0].Tipo, TTipoMensagem::tmAtencao);
    EXPECT_EQ(dialogs.Mensagens[0].Texto,
              "O valor para contabilização não confere.\rDébito: 2000.00\rCrédito: 1999.98");
    EXPECT_EQ(c.Gravacao.Count(), 0); // RollbackCalculo emptied the write set
}

TEST_F(CalculoTest, IntermittentSalaryAdvanceNeedsAConvocationAndTheSalaryMirror) {
    // Seleciona applies configura before Select_Calc, so the three selections below are all made
    // as salary advances.
    configura = [](TCalculoTeste &c) { c.Tipo = TTipoCalculoRH::tcalcAdiantaSalario; };
    // The convocations here are the test's own, not the demo's.
    for (const char *t : {"QRH_BASE_TPLA_TCONTRATO", "QRH_EMP_TINTERMITENTE_ACEI", "QRH_EMP_TINTERMITENTE"})
        Exec(std::string("delete from ") + t);
    // Employee 10 is intermittent; without a convocation in the month nothing runs.
    auto &c = Seleciona("BDCODCOL = 10");
    // Set beforehand so that the check below can tell a guard that returns early, leaving the
    // value alone, from a run that resets it.
    c.FExecutoCalculo = true;
    c.Execute();
    EXPECT_TRUE(c.Hooks.empty());
    EXPECT_TRUE(c.FExecutoCalculo); // untouched
    EXPECT_EQ(Textos(TTipoInconsistencia::tiAtencao),
              (std::vector<std::string>{"Empresa: 1, Colaborador: 10 - Rafael Oliveira Santos não possui convocação no "
                                        "mês para ter direito ao cálculo do adiantamento salarial!"}));

    // With a convocation but no mirror of the salary for the advance: the error, nothing runs.
    db.Con().ExecuteImmediate("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, "
                              "BDDATAFIMSERVTI) values (1, 10, 1, '2025-01-06', '2025-01-10')");
    // The list belongs to the fixture and outlives each selection, so the earlier message would
    // otherwise be counted again.
    lista.Clear();
    // Selecting again destroys the previous calculation, so c may not be used from here on. The
    // same holds for c2 once c3 is selected.
    auto &c2 = Seleciona("BDCODCOL = 10");
    c2.Execute();
    EXPECT_TRUE(c2.Hooks.empty());
    EXPECT_EQ(Textos(TTipoInconsistencia::tiErro),
              (std::vector<std::string>{"Empresa: 1. Colaborador: 10 - Cálculo não realizado. Para colaborador "
                                        "intermitente é necessário configurar espelho da verba de salário para o tipo "
                                        "de cálculo de adiantamento."}));

    // With the mirror the road runs.
    db.Con().ExecuteImmediate("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE) values (2, 120005, 4)");
    lista.Clear();
    auto &c3 = Seleciona("BDCODCOL = 10");
    c3.Execute();
    EXPECT_EQ(c3.Hooks.front(), "BeforeCalcula");
    // No item of value: the employee is only named as having nothing to store.
    ASSERT_EQ(lista.Count(), 1);
    // Itens is empty, so the road runs but there is nothing to post; that is reported as
    // information, not as an error or a warning.
    EXPECT_EQ(lista.Itens()[0].Tipo, TTipoInconsistencia::tiInformativo);
    EXPECT_NE(lista.Itens()[0].Texto.find("nada foi gravado"), std::string::npos);
}

// The guard depends on the calculation type as well as on the worker: the same employee 10 enters
// the road under the default normal payroll type.
TEST_F(CalculoTest, AnIntermittentWorkerOutsideTheAdvanceIsNotGuarded) {
    auto &c = Seleciona("BDCODCOL = 10");
    c.Execute();
    EXPECT_EQ(c.Hooks.front(), "BeforeCalcula");
}

// A monthly employee gets 30 days for a full month, whether it has 31 days or 29, while both
// hourly types get the calendar days. A part of a month counts its own days, as the 15 in the
// fourth case.
TEST_F(CalculoTest, ProportionOfThePeriod) {
    struct Caso {
        int col; //!< 1 monthly, 3 hourly (type 2), 19 special hourly (type 4)
        TDateTime ini, fim;
        int dias;
        int ref = 0; //!< reference of the run; 0: the month of the first day
    };
    // Two cases cross a month boundary. 29/01 to 25/02 is 3 + 25 = 28 days, the length of
    // February, so it is a full month: 30 for the monthly employee and 28 for the hourly one.
    // 26/01 to 25/02 is 6 + 25 = 31 days, which does not match February, so the monthly employee
    // gets 31 and not 30.
    const Caso casos[] = {
        {1, TDateTime::EncodeDate(2025, 1, 1), TDateTime::EncodeDate(2025, 1, 31), 30},
        {3, TDateTime::EncodeDate(2025, 1, 1), TDateTime::EncodeDate(2025, 1, 31), 31},
        {19, TDateTime::EncodeDate(2025, 1, 1), TDateTime::EncodeDate(2025, 1, 31), 31},
        {1, TDateTime::EncodeDate(2025, 1, 1), TDateTime::EncodeDate(2025, 1, 15), 15},
        {1, TDateTime::EncodeDate(2024, 2, 1), TDateTime::EncodeDate(2024, 2, 29), 30},
        {3, TDateTime::EncodeDate(2024, 2, 1), TDateTime::EncodeDate(2024, 2, 29), 29},
        // A period starting in the month before, as long as the reference month (February: 28 days).
        {1, TDateTime::EncodeDate(2025, 1, 29), TDateTime::EncodeDate(2025, 2, 25), 30, 202502},
        {3, TDateTime::EncodeDate(2025, 1, 29), TDateTime::EncodeDate(2025, 2, 25), 28, 202502},
        // As long as the month the period starts in (31 days), not as the reference month.
        {1, TDateTime::EncodeDate(2025, 1, 26), TDateTime::EncodeDate(2025, 2, 25), 31, 202502},
    };
    for (const auto &caso : casos) {
        // The reference must be given when the period starts in the month before; the first day
        // alone would select January.
        const int ref = caso.ref ? caso.ref : caso.ini.Referencia();
        auto &c = Seleciona("BDCODCOL = " + std::to_string(caso.col), ref, caso.ini, caso.fim);
        // Called directly, without Execute: the selection holds one employee, and only the
        // proportion is of interest.
        c.SetProporc();
        EXPECT_EQ(c.FPropCalc, caso.dias) << caso.col << " " << caso.ini.YYYYMMDD() << "-" << caso.fim.YYYYMMDD();
    }
}

TEST_F(CalculoTest, PisOnThePayrollChecksTheIncidencesFrom2024On) {
    // The tax is valid from 01/2023 with no end. The 12/2023 case therefore finds it in force and
    // still expects no PIS, which shows that the reference decides and not the registration.
    db.Con().ExecuteImmediate(
        "insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP, BDREFFIMIMP) values (1, 22, 202301, null)");
    const std::string aviso = "A verba 1 - Salário mensal, apresenta incidências diferentes entre o PIS e a Base GPS. "
                              "Verifique o cadastro da verba.";
    struct Caso {
        int ref;
        std::string col;
        bool pis;
        int avisos;
    };
    // Item 1 pays PIS and is outside the GPS base; apprentices (class 2, employee 9) are not checked.
    const Caso casos[] = {
        {202312, "BDCODCOL = 1", false, 0}, {202401, "BDCODCOL = 1", true, 1}, {202401, "BDCODCOL = 9", true, 0}};
    for (const auto &caso : casos) {
        lista.Clear();
        auto &c = Seleciona(caso.col, caso.ref);
        // Two items but a single notice expected: only item 1 has differing incidences, item 17
        // raises nothing.
        c.Itens = {{1, Currency::FromUnits(1000)}, {17, Currency::FromUnits(80)}};
        c.Execute();
        EXPECT_EQ(c.FPisEmp, caso.pis) << caso.ref;
        auto avisos = Textos(TTipoInconsistencia::tiAtencao);
        EXPECT_EQ(int(avisos.size()), caso.avisos) << caso.ref << " " << caso.col;
        if (!avisos.empty()) {
            EXPECT_EQ(avisos[0], aviso);
        }
    }
    // A tax that ended before the reference does not count.
    db.Con().ExecuteImmediate("update TEMPRESAIMPOSTO set BDREFFIMIMP = 202412");
    // The tax now ends in 12/2024, one month before this reference.
    auto &c = Seleciona("BDCODCOL = 1", 202501);
    c.Execute();
    EXPECT_FALSE(c.FPisEmp);
}

TEST_F(CalculoTest, IrTableKindOfEachCalculationType) {
    // Indexed by the numeric value of the calculation type, one entry for each. The loop runs to
    // the enumeration's count, so a new type needs a new entry here.
    const int esperado[] = {0, 1, 6, 3, 4, 5, 2, 8, 7, 1, 1};
    auto &c = Seleciona("BDCODCOL = 1");
    for (int tipo = 0; tipo < EnumCount<TTipoCalculoRH>(); ++tipo) {
        c.Tipo = TTipoCalculoRH(tipo);
        EXPECT_EQ(c.GetTipoCalcIR(), esperado[tipo]) << tipo;
    }
    c.Tipo = TTipoCalculoRH(11); // a type this base does not know
    EXPECT_EQ(c.GetTipoCalcIR(), 0);
}

TEST_F(CalculoTest, FrozenItemsAndPayTypesOfTheCurrentRow) {
    auto &c = Seleciona("BDCODCOL in (1, 3, 6, 7, 19)");
    c.Itens = {{1, Currency()}, {7, Currency()}, {8, Currency()}};
    // Called directly to fill the item list without running the road; Itens must be set before it.
    c.MontaVerbas();
    // Either flag alone freezes an item: item 7 has only the reference flag, item 8 only the value
    // flag.
    c.FVerbas->GetVerba(7)->wIgFormRef = true;
    c.FVerbas->GetVerba(8)->wIgFormVal = true;
    EXPECT_FALSE(c.VerbaEstaCongelada(1));
    EXPECT_TRUE(c.VerbaEstaCongelada(7));
    EXPECT_TRUE(c.VerbaEstaCongelada(8));
    EXPECT_FALSE(c.VerbaEstaCongelada(99)); // not in the list

    struct Caso {
        int col;
        bool horista, mensalista;
    };
    // The two answers are not opposites: employee 7 is neither hourly nor monthly. The special
    // hourly type of employee 19 counts as hourly.
    const Caso casos[] = {{1, false, true}, {3, true, false}, {6, false, true}, {7, false, false}, {19, true, false}};
    for (const auto &caso : casos) {
        ASSERT_TRUE(c.SearchKey("BDCODEMP;BDCODCOL", {Variant(1), Variant(caso.col)}));
        EXPECT_EQ(c.Horista(), caso.horista) << caso.col;
        EXPECT_EQ(c.Mensalista(), caso.mensalista) << caso.col;
    }
}

// Nothing is selected here, so these values come from creation alone.
TEST_F(CalculoTest, CreationSetsTheDefaultsOfTheBase) {
    std::unique_ptr<TCalculoTeste> c(TCalculo::Create<TCalculoTeste>(&owner));
    EXPECT_EQ(c->GetOrigemCalculo(), 201);
    EXPECT_EQ(c->FPercAd13Sal, Currency::FromUnits(50));
    EXPECT_EQ(c->FTipoProporcAd13, TProporcAd13::pa13_AteDezembro);
    EXPECT_TRUE(c->FGravaCalculo && c->FBuscaConfiguracao && c->FBuscaValorFixo);
    ASSERT_NE(c->FContabilizacao, nullptr);
    EXPECT_TRUE(c->FContabilizacao->FApenasClientDataSet);
    EXPECT_NE(c->FControlaParcelaCT, nullptr);
    EXPECT_NE(c->FDAOPBM, nullptr);
    // The base's interpreter: owned by the calculation's owner, linked back, of the kind's type.
    auto *interpretador = dynamic_cast<TIntCalc *>(c->TCalculo::GetParser());
    ASSERT_NE(interpretador, nullptr);
    EXPECT_EQ(interpretador->Owner(), &owner);
    EXPECT_EQ(interpretador->FColCon, c.get());
    EXPECT_EQ(interpretador->FTipoFolha, TTipoCalculoRH::tcalcFolhaNormal);
    EXPECT_FALSE(interpretador->FNaoCalculaIRMesmaCompetencia);
}

// --- the context of the run -------------------------------------------------------------------------------------

TEST_F(CalculoTest, TheContextIsLoadedOnceBySelectCalcAndReleasedByFreeCalc) {
    // One alimony share paid in the run's month only, one of another company.
    db.Con().ExecuteImmediate("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, "
                              "BDPERCDEPP, BDREFINIDEPP, BDREFFIMDEPP) values (1, 2, 1, 40001, 1, 20, 202501, 202501)");
    db.Con().ExecuteImmediate("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, "
                              "BDPERCDEPP) values (2, 2, 1, 40001, 1, 20)");
    auto &c = Seleciona("");
    // A known column shows that the query was opened even if it returned no rows, so these checks
    // do not depend on the demo data.
    EXPECT_NE(c.FDAOTVSEMP->FindField("BDDATAINI"), -1);
    EXPECT_NE(c.FDAOTVNCOL->FindField("BDFORMULAREF"), -1);
    EXPECT_FALSE(c.FDAOSalMin->IsEmpty());
    EXPECT_EQ(c.FDAOSalMin->GetSalarioMinimo(202501), Currency::FromUnits(1518));
    EXPECT_FALSE(c.FDAOSalFam->IsEmpty());
    EXPECT_FALSE(c.FDAOInss->IsEmpty());
    ASSERT_EQ(c.FDAODepPensao->RecordCount(), 1); // the run's month and company
    EXPECT_EQ(c.FDAODepPensao->GetCODCOL(), 2);
    EXPECT_NE(c.FDAOTVSCOL->FindField("BDDATAINI"), -1);
    EXPECT_NE(c.FDAOSindPerc->FindField("BDVALSIN_P"), -1);
    EXPECT_TRUE(c.FMedias->Carregadas());
    // The kind chooses the averages period once for the whole selection of employees, not once for
    // each.
    EXPECT_EQ(c.PerguntasMedias, 1);
    EXPECT_NE(c.FDAOParc->FindField("BDCODVER"), -1); // the base's instalments: the table, no rows
    EXPECT_TRUE(c.FDAOParc->IsEmpty());
    EXPECT_NE(c.FDaoDelhamentoIR, nullptr);

    // The fixture's destructor calls FreeCalc again on this same object, so a second call must
    // find the released pointers null and do no harm.
    c.FreeCalc();
    EXPECT_EQ(c.FDAOTVSEMP, nullptr);
    EXPECT_EQ(c.FDAOSalMin, nullptr);
    EXPECT_EQ(c.FMedias, nullptr);
    EXPECT_EQ(c.FDAOParc, nullptr);
    EXPECT_EQ(c.FDaoDelhamentoIR, nullptr);
    EXPECT_EQ(c.FDAOEmpresasSCP, nullptr);
    // The owner keeps the calculation and its interpreter, and nothing of the context.
    EXPECT_EQ(owner.Components().size(), 2u);
}

TEST_F(CalculoTest, AHomologNetRunLoadsOnlyTheInstalments) {
    // The flag has to be set through configura: Select_Calc loads the context, so setting it on
    // the returned object would come too late.
    configura = [](TCalculoTeste &c) { c.FHomologaNet = true; };
    auto &c = Seleciona("");
    // The data objects exist even when their load is skipped; a field count of zero tells that no
    // query was opened on them.
    EXPECT_EQ(c.FDAOTVSEMP->FieldCount(), 0);
    EXPECT_EQ(c.FDAOVerbaRFe->FieldCount(), 0);
    EXPECT_EQ(c.FDAOBancoHoras->FieldCount(), 0);
    EXPECT_EQ(c.FDAOVerbasInd->FieldCount(), 0);
    EXPECT_EQ(c.FDAODepPensao->FieldCount(), 0);
    EXPECT_FALSE(c.FMedias->Carregadas());
    EXPECT_EQ(c.PerguntasMedias, 0);
    EXPECT_EQ(c.FDAOSalMin->FieldCount(), 0);
    EXPECT_EQ(c.FDAOInss->FieldCount(), 0);
    EXPECT_EQ(c.FDAOCalcVEsp->FieldCount(), 0);
    EXPECT_NE(c.FDAOParc->FindField("BDCODVER"), -1);
}

TEST_F(CalculoTest, ARedistributionRunKeepsWhatTheSplitNeeds) {
    configura = [](TCalculoTeste &c) {
        c.FApenasRateio = true;
        // Set to false on purpose: if this run asked the kind, the averages would stay unloaded.
        // Finding them loaded with no question counted proves that the answer is not consulted.
        c.MediasSeAplicam = false;
    };
    auto &c = Seleciona("");
    EXPECT_EQ(c.FDAOTVSCOL->FieldCount(), 0);
    EXPECT_EQ(c.FDAOTVNSIND->FieldCount(), 0);
    EXPECT_EQ(c.FDAOSalMin->FieldCount(), 0);
    EXPECT_EQ(c.FDAOSalFam->FieldCount(), 0);
    EXPECT_EQ(c.FDAOAdSalFixo->FieldCount(), 0);
    EXPECT_EQ(c.FDAOSindPerc->FieldCount(), 0);
    EXPECT_EQ(c.FDAOApValTrans->FieldCount(), 0);
    // From here on come the sets that are still loaded, in contrast to the skipped ones above.
    EXPECT_NE(c.FDAODepPensao->FieldCount(), 0);
    EXPECT_NE(c.FDAOCalcVEsp->FieldCount(), 0);
    EXPECT_NE(c.FDAOVerbaRFe->FieldCount(), 0);
    EXPECT_TRUE(c.FMedias->Carregadas()); // without asking the kind
    EXPECT_EQ(c.PerguntasMedias, 0);
    EXPECT_NE(c.FDAOBancoHoras->FindField("BDSALDOINICIAL"), -1);
    EXPECT_NE(c.FDAOVerbasFer->FieldCount(), 0);
    EXPECT_NE(c.FDAOVerbasInd->FieldCount(), 0);
    EXPECT_FALSE(c.FDAOInss->IsEmpty());
}

// The kind is asked and answers no. FMedias is still created, so code that reads it needs no null
// check, but it reports itself as not loaded.
TEST_F(CalculoTest, AKindWithoutAveragesGetsAnEmptyAveragesObject) {
    configura = [](TCalculoTeste &c) { c.MediasSeAplicam = false; };
    auto &c = Seleciona("");
    EXPECT_EQ(c.PerguntasMedias, 1);
    EXPECT_FALSE(c.FMedias->Carregadas());
}

} // namespace
} // namespace folha::test
