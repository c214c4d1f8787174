// The complementary payroll's storage on the demo company: the real calculation of January 2026 is
// stored as a complementary payroll of 01/2026 paid on 10/02/2026 (as the complementary calculation
// will hand it over), read back, posted, posted again, queried and deleted.
#include "engine/uCalculo.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uFolhasComplementaresGravadas.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/uHoleritesGravados.h"
#include "payroll/uTiposDeFolha.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! The month's calculation stored as a complementary payroll: each employee goes through the
//! complementary manager instead of the normal payroll's.
class TCalculoComplementarTeste : public TCalculo_FolhaNormal {
public:
    explicit TCalculoComplementarTeste(TComponent *owner) : TCalculo_FolhaNormal(owner) {}
    // Borrowed, not owned: the fixture's unique_ptr holds the manager. PostCalculo dereferences it
    // without a check, so it must be set before the calculation is executed; Complementar does
    // that right after selecting.
    TFolhaComplementarMGR *Mgr = nullptr;
    // The payment date also forms the stored key BDREFFC as year, month and day in one number:
    // 10/02/2026 becomes 20260210. PagamentoInicial stays empty unless a test recalculates a
    // payroll stored earlier under another payment date.
    TDateTime Pagamento = TDateTime::EncodeDate(2026, 2, 10), PagamentoInicial;
    int RefVincFN = 0; //!< the normal-payroll month employee 1's payroll is reported with
    bool Zera = false; //!< nothing to pay
    // Off by default, so that a run only writes the payroll and a test can check that the ledger
    // stays empty.
    bool Contabiliza = false;
    //! Changes the figures handed over (the calculation's own are left as they are).
    std::function<void(TResultadoFolhaComplementar &)> Ajusta;
    // What PostFolhaComplementar answered, one value per employee in the order the calculation
    // reached them; false means that the payroll was refused.
    std::vector<bool> Gravados;

    // Combines the figures of MontaResultado with what only a complementary payroll has: its
    // payment dates, its kind and its link to a normal payroll. It is built anew for each
    // employee, so Ajusta can change it without touching the next one.
    TResultadoFolhaComplementar Resultado() {
        TResultadoFolhaComplementar r;
        r.Calculo = MontaResultado();
        r.RefFolhaNormal = FReferencia;
        r.DataPagFolhaComp = Pagamento;
        r.DataPagFolhaCompIni = PagamentoInicial;
        // Only employee 1 gets the link. A run over employees 1 and 2 therefore stores a linked
        // and an unlinked payroll side by side, which the tests on deletion notices and
        // inconformities rely on.
        r.RefVincFN = GetCODCOL() == 1 ? RefVincFN : 0;
        r.TipoFolhaComp = 1;
        // The month's sums start as this calculation's own bases, as if no other payroll had been
        // paid in the month. Tests that need earlier payrolls replace them through Ajusta.
        r.SomaVerbasINSSN = r.Calculo.BaseINSS;
        r.SomaVerbasIRN = r.Calculo.BaseIR;
        r.Classe = GetClasse();
        return r;
    }
    // Stands where the calculation stores each finished employee. The order matters: the manager
    // gets this calculation's list and accounting, the result is built and adjusted, the payroll
    // is written, and only a written one is posted. Amounts zeroed for the test are put back at
    // the end.
    void PostCalculo() override {
        // One manager serves several calculations, each with its own accounting object, so both
        // pointers are set again for each employee instead of once in the fixture.
        Mgr->FInconsistencias = FInconsistencias;
        Mgr->SetContabiliza(FContabilizacao.get());
        TResultadoFolhaComplementar r = Resultado();
        if (Ajusta)
            Ajusta(r);
        // Unlike the net pay, which is zeroed in the local result, the items are zeroed in the
        // calculation's own FVerbas. Their amounts are kept here so that they can be restored
        // after the write.
        std::vector<Currency> originais;
        if (Zera) {
            r.Calculo.Liquido = Currency();
            for (const auto &v : *FVerbas) {
                originais.push_back(v->wValor);
                v->wValor = Currency();
            }
        }
        Gravados.push_back(Mgr->PostFolhaComplementar(this, r));
        // The host posts what was written and accepts the employee's batch when it balances.
        if (Contabiliza && Gravados.back()) {
            Mgr->AddOnLine(this, r);
            if (FContabilizacao->Debito_Credito_Lote_OK(false))
                FContabilizacao->ContabilizaLoteVerificacao();
        }
        // Amounts go back by position, so this depends on FVerbas having the same items in the
        // same order as when they were saved.
        size_t i = 0;
        for (const auto &v : *FVerbas)
            if (Zera)
                v->wValor = originais[i++];
        // Set whether or not the manager wrote the payroll; the manager's real answer is in
        // Gravados.
        FColaboradorGravado = true;
    }
};

// Runs each test on the demo company with one writing manager and a shared inconsistency list.
// Calcula creates and selects a calculation, FolhaNormal and Complementar execute it, and the
// tests then read the tables directly or through managers. A test usually stores the normal
// payroll first, because the complementary write behaves differently for an employee who has none
// in the month.
class FolhaComplementarTest : public DemoDatabaseTest {
protected:
    // The tax setup comes before any calculation of the test. PrepareGravacao must have run before
    // the first write; afterwards Complementar renews it after each commit.
    FolhaComplementarTest() {
        IncluiImpostosNaEmpresaDemo();
        mgr.reset(TFolhaComplementarMGR::CreateMgrGravacao(nullptr));
        mgr->PrepareGravacao();
    }
    // A destructor's body runs before the members are destroyed, so the calculations are released
    // while the owner, list and manager they point to still exist.
    ~FolhaComplementarTest() override {
        for (auto *c : calculos)
            c->FreeCalc();
    }
    // Only creates and selects for January 2026 and company 1; the caller still has to execute it.
    // The pointer stays valid until the fixture ends, so tests can read results such as Gravados
    // after the run.
    template <class T> T *Calcula(const std::string &condColaborador, bool recalcula = false) {
        T *c = TCalculo::Create<T>(&owner);
        calculos.push_back(c);
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = recalcula;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", condColaborador, nullptr, filtro, TDateTime(), TDateTime());
        return c;
    }
    //! The normal payroll of the month, stored.
    void FolhaNormal(const std::string &cond) { ExecutaCalculoGeral(*Calcula<TCalculo_FolhaNormal>(cond), 50); }
    //! The complementary payroll of the employees, stored through the manager.
    TCalculoComplementarTeste *Complementar(const std::string &cond,
                                            const std::function<void(TCalculoComplementarTeste &)> &ajusta = {}) {
        // Asks for recalculation because the employee may already have the month's normal payroll
        // stored, as employee 1 does in many tests.
        auto *c = Calcula<TCalculoComplementarTeste>(cond, true);
        c->Mgr = mgr.get();
        // Runs after the manager is set and before execution, so a test can change dates, flags or
        // the Ajusta hook in time for the first employee.
        if (ajusta)
            ajusta(*c);
        ExecutaCalculoGeral(*c, 50);
        // The commit closes this run's writing and the new preparation opens the next one, which
        // lets a test call this helper several times and query the tables in between.
        mgr->CommitFolhaComplementar();
        mgr->PrepareGravacao();
        return c;
    }
    // Meant for queries that return a row, such as counts and sums. With no row, at(0) throws and
    // the test fails instead of comparing against a made-up zero; Valor behaves the same way.
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    Currency Valor(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsCurrency(); }
    //! What the ledger holds for the complementary payrolls: debit, credit and entries, through the links.
    std::string Lancamentos() {
        // The coalesce turns an empty sum into 0, so a ledger without complementary entries reads
        // "0.00|0.00|0". The union drops repeated keys, and the entries are counted in the ledger
        // and not in the links, so a link without its entry adds nothing.
        const auto r = db.Con().Query(
            "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), count(*) from QSUC_EMPRESAS_TLAN L "
            "where L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FN_FC union select BDCHAVE from "
            "TOL_QRHF_EMP_TVERBA_FN_FC union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FC)");
        return r.rows.at(0).at(0).AsCurrency().ToString(2) + "|" + r.rows.at(0).at(1).AsCurrency().ToString(2) + "|" +
               std::to_string(r.rows.at(0).at(2).AsInteger());
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    // Raw pointers released through FreeCalc in the destructor; a calculation must be added here
    // as soon as it is created.
    std::vector<TCalculo *> calculos;
    std::unique_ptr<TFolhaComplementarMGR> mgr;
    TRecordingDialogs dialogs;
    // Declared after dialogs so that it is destroyed first, while the recorder it refers to still
    // exists.
    DialogsGuard guard{dialogs};
};

// Employee 1 has a normal payroll and employee 2 has none, which shows both ways the write treats
// the month's header. The same calculation feeds the normal and the complementary payroll, so
// employee 1's items and net pay must match exactly.
TEST_F(FolhaComplementarTest, StoresThePayrollItsItemsAndTheMonthsMarker) {
    FolhaNormal("BDCODCOL = 1");
    // Zero amounts are filtered out here but not in the complementary query below, so the
    // comparison also checks that no zero item is stored in the complementary payroll.
    const auto normais = LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and "
                                  "BDREFFN = 202601 and BDVALVFN <> 0 order by BDCODVER");
    // Keeps the later comparison from passing on two empty or nearly empty lists.
    ASSERT_GT(normais.size(), 2u);
    const Currency liquido = Valor("select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = "
                                   "202601");
    auto *c = Complementar("BDCODCOL in (1, 2)");
    EXPECT_EQ(c->Gravados, (std::vector<bool>{true, true}));
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDCODTIPOFC from QRHF_EMP_TFOLHACOMP order "
                       "by BDCODCOL"),
              (std::vector<std::string>{"1|202601|20260210|10/02/2026|1", "2|202601|20260210|10/02/2026|1"}));
    // Read back: the items and net pay are the calculation's.
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC where BDCODCOL = 1 order by BDCODVER"),
              normais);
    EXPECT_EQ(Valor("select BDLIQUIDO from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1"), liquido);
    // Reads through a second manager, so the values come from the stored row and not from what the
    // writing manager still holds.
    std::unique_ptr<TFolhaComplementarMGR> m(TFolhaComplementarMGR::CreateMgr(nullptr));
    EXPECT_TRUE(m->SearchCalculo(1, 1, 20260210));
    EXPECT_EQ(m->GetLiquido(), liquido);
    EXPECT_EQ(m->GetREFFN(), 202601);
    // The payment key must match exactly: one day later finds nothing.
    EXPECT_FALSE(m->SearchCalculo(1, 1, 20260211));
    // Without an agreement the agreement stays empty, not 0.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODACCONV is null"), 2);
    // Employee 2 had no normal payroll of the month: a header marked with the payment date stands for it;
    // employee 1's own header is left as it was.
    EXPECT_EQ(LinhasDe("select BDCODCOL, coalesce(BDTAGFN, 0) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 "
                       "and BDCODCOL in (1, 2) order by BDCODCOL"),
              (std::vector<std::string>{"1|0", "2|20260210"}));
    // The write posts nothing by itself.
    EXPECT_EQ(Lancamentos(), "0.00|0.00|0");
}

TEST_F(FolhaComplementarTest, TheHeadersTaxColumnsFollowTheDifferencesRules) {
    struct Caso {
        const char *nome;
        Currency somaIR, baseIRAnterior;
        const char *esperado; //!< BDBIRRFFC|BDBIRCOMOUTRASBASES, and rate and amount kept or zeroed
        bool zera;
    };
    // In the first case a month's sum of 100 and an earlier base of 50 give 100 and 100 + 50 =
    // 150, and the rate and amount stay. In the second, -100 + 50 is still below zero, so both
    // base columns, the rate and the amount are stored as 0.
    const Caso casos[] = {
        {"the month's sum with the earlier payrolls' base", Currency::FromUnits(100), Currency::FromUnits(50),
         "100|150", false},
        {"a sum below zero with the earlier base", Currency::FromUnits(-100), Currency::FromUnits(50), "0|0", true},
    };
    for (const Caso &k : casos) {
        // The employee and payment date are the same in both cases, so the second run replaces the
        // first one's row and the queries can expect a single line. The reference captures are
        // valid because the hook runs before Complementar returns.
        Complementar("BDCODCOL = 1", [&](TCalculoComplementarTeste &c) {
            c.Ajusta = [&](TResultadoFolhaComplementar &r) {
                r.SomaVerbasIRN = k.somaIR;
                r.BaseIRN = k.baseIRAnterior;
                // Rate and amount are fixed at non-zero values so that a stored 0 can only come
                // from the rule and not from a calculation that withheld nothing.
                r.Calculo.AliqIR = Currency::FromUnits(15);
                r.Calculo.ValIR = Currency::FromUnits(10);
            };
        });
        EXPECT_EQ(LinhasDe("select BDBIRRFFC, BDBIRCOMOUTRASBASES from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1"),
                  (std::vector<std::string>{k.esperado}))
            << k.nome;
        EXPECT_EQ(LinhasDe("select BDALIQIRRFFC, BDIRRFFC from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1"),
                  (std::vector<std::string>{k.zera ? "0|0" : "15|10"}))
            << k.nome;
    }
    // A zero net pay with an ordinary item to pay is stored.
    auto *c = Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) {
        // Only the net pay is cleared and the items keep their amounts. That is the difference
        // from Zera, which clears both and makes the manager refuse the payroll.
        c.Ajusta = [](TResultadoFolhaComplementar &r) { r.Calculo.Liquido = Currency(); };
    });
    EXPECT_EQ(c->Gravados, (std::vector<bool>{true}));
    EXPECT_EQ(lista.CountErros(), 0);
    // An item flag that is not a true text reads false.
    std::unique_ptr<TVerbaFCompMGR> v(TVerbaFCompMGR::CreateMgr(nullptr));
    Exec("update QRHF_EMP_TVERBAFC set BDALTINT = 'X'");
    v->CommandText("select * from QRHF_EMP_TVERBAFC");
    EXPECT_FALSE(v->GetALTINT_Bool());
}

TEST_F(FolhaComplementarTest, TheNoticeProjectedIntoTheMonthTakesThePlaceOfTheMonthsNormalPayroll) {
    FolhaNormal("BDCODCOL = 1");
    // Proves that there are normal items to remove; without it the count of 0 after the run would
    // say nothing.
    ASSERT_GT(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601"), 0);
    Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) {
        // Set on the result alone, since the calculation itself is the ordinary one of the month.
        // This flag is what makes the write remove employee 1's normal items and mark the header
        // with the payment date, where otherwise that header is left as it was.
        c.Ajusta = [](TResultadoFolhaComplementar &r) { r.ProjecaoAvisoNoMes = true; };
    });
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601"), 0);
    EXPECT_EQ(LinhasDe("select coalesce(BDTAGFN, 0) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = "
                       "202601"),
              (std::vector<std::string>{"20260210"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1"), 1);
}

// Three runs for one employee: the first stores key 20260210, the second moves it to 20260220, and
// the third adds 20260305 beside it.
TEST_F(FolhaComplementarTest, ARecalculationAfterThePaymentDateChangedReplacesTheStoredPayroll) {
    Complementar("BDCODCOL = 1");
    Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) {
        // Names the date the payroll was stored under, so the write can find and remove the old
        // key 20260210. The third run gives no initial date and therefore leaves the existing
        // payroll in place.
        c.PagamentoInicial = TDateTime::EncodeDate(2026, 2, 10);
        c.Pagamento = TDateTime::EncodeDate(2026, 2, 20);
    });
    EXPECT_EQ(LinhasDe("select BDREFFC, BDDATAPAGFC from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1"),
              (std::vector<std::string>{"20260220|20/02/2026"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFC where BDCODCOL = 1 and BDREFFC = 20260210"), 0);
    EXPECT_GT(Conta("select count(*) from QRHF_EMP_TVERBAFC where BDCODCOL = 1 and BDREFFC = 20260220"), 2);
    // Another payment date of the same month is a payroll of its own.
    Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) { c.Pagamento = TDateTime::EncodeDate(2026, 3, 5); });
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1"), 2);
}

TEST_F(FolhaComplementarTest, APayrollWithNothingToPayIsNotStored) {
    // Stores a valid payroll first, so that the empty tables at the end show a deletion and not
    // merely a write that never happened.
    Complementar("BDCODCOL = 1");
    auto *c = Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) { c.Zera = true; });
    EXPECT_EQ(c->Gravados, (std::vector<bool>{false}));
    ASSERT_EQ(lista.CountErros(), 1);
    const std::string erro = lista.Itens().back().Texto;
    // rfind with position 0 equals 0 only when the message begins with this text. What follows the
    // dash is left out of the comparison.
    EXPECT_EQ(erro.rfind("Valor da folha complementar está zerado! Empresa: 00001. Colaborador: 000001 - ", 0), 0u)
        << erro;
    // The payroll stored before under that date is deleted, nothing new written.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFC"), 0);
}

// Follows one payroll through the ledger: posted with the calculation, posted again from the
// stored rows, then deleted. The normal payroll's entries are present throughout and must come out
// untouched.
TEST_F(FolhaComplementarTest, PostingRepostingAndDeletionKeepTheLedgerWithThePayroll) {
    FolhaNormal("BDCODCOL = 1");
    // Counted before any complementary entry exists; the last ledger check expects the same number
    // after the deletion.
    const std::string normal = LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN").at(0);
    Complementar("BDCODCOL in (1, 2)", [](TCalculoComplementarTeste &c) {
        c.Contabiliza = true;
        // Reaches only employee 1, through Resultado, so the deletion below names one employee for
        // recalculation although it removes two payrolls.
        c.RefVincFN = 202601;
    });
    EXPECT_EQ(lista.CountErros(), 0);
    const std::string lancados = Lancamentos();
    // The later comparisons with this text would also hold for a ledger that received nothing, so
    // that possibility is ruled out here.
    EXPECT_NE(lancados, "0.00|0.00|0");
    // Net pay on its own entry, dated on the payment date, linked by month and payment date.
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TCALC_FN_FC where BDREFFN = 202601 and BDREFFC = 20260210"), 2);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FC where BDFORMULA = 'FGTSFNSEFIP'"), 2);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TCALC_FN_FC K on K.BDCHAVE = "
                    "L.BDCHAVE where L.BDDATA <> '2026-02-10'"),
              0);
    const auto d = LinhasDe("select sum(BDDEBITO) - sum(BDCREDITO) from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in "
                            "(select BDCHAVE from TOL_QRHF_EMP_TCALC_FN_FC)");
    // Posted again twice from the stored rows: the same entries, the old ones replaced.
    const TTipoDeFolha *tipo = TipoDeFolha("complementar");
    ASSERT_NE(tipo, nullptr);
    // The period is matched against the month of payment, not the payroll's own month: a payroll
    // of 01/2026 paid on 10/02/2026 is found under 202602.
    EXPECT_EQ(tipo->ContaPeriodo(1, 202602, 202602), 2);
    TInconsistencias_JOV l;
    EXPECT_EQ(tipo->Recontabiliza(1, 202602, 202602, l), 2);
    // A second pass catches entries that pile up: if the first had left old entries behind or
    // broken the links, the debit, credit or count would differ afterwards.
    EXPECT_EQ(tipo->Recontabiliza(1, 202602, 202602, l), 2);
    EXPECT_EQ(l.CountErros(), 0);
    EXPECT_EQ(Lancamentos(), lancados);
    const TLancamentosGravados g = tipo->Lancamentos(1, 202602, 202602);
    // Lancamentos() ends with the number of entries, so the text after the last bar is the count
    // to match.
    EXPECT_EQ(std::to_string(g.lancamentos), lancados.substr(lancados.rfind('|') + 1));

    // Deleted with its entries, items and marker; the linked normal payroll is named for recalculation.
    EXPECT_EQ(VerificaExclusaoComplementar(1, {}, 202601, 20260211),
              "Não há folha complementar de 01/2026 paga em 11/02/2026 na empresa 1.");
    // An empty text means that the deletion may go ahead; otherwise the answer is the message for
    // the user. The empty employee set stands for the whole company.
    EXPECT_EQ(VerificaExclusaoComplementar(1, {}, 202601, 20260210), "");
    const auto avisos = ExcluiComplementares(1, {}, 202601, 20260210);
    EXPECT_EQ(avisos, (std::vector<std::string>{"Empresa: 1, colaborador: 1, a folha normal de 01/2026 precisará "
                                                "ser recalculada para atualizar os valores pagos pela folha "
                                                "complementar."}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFC"), 0);
    EXPECT_EQ(Lancamentos(), "0.00|0.00|0");
    // Compares the whole ledger and not just the linked entries, so a complementary entry that had
    // lost its link would still show up.
    EXPECT_EQ(LinhasDe("select count(*) from QSUC_EMPRESAS_TLAN").at(0), normal);
    // The marker of employee 2 is gone, employee 1's own normal payroll stays.
    EXPECT_EQ(LinhasDe("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 and BDCODCOL in (1, 2)"),
              (std::vector<std::string>{"1"}));
}

// The marker is a row of the normal payroll's own table, so each reader of that table has to tell
// it from a real payroll. The test asks them one by one, then checks that a normal deletion spares
// the marker, that a real payroll replaces it, and that deleting the complementary payroll
// afterwards spares that real payroll.
TEST_F(FolhaComplementarTest, TheMarkerOfAMonthWithoutNormalPayrollIsNoNormalPayroll) {
    FolhaNormal("BDCODCOL = 1");
    Complementar("BDCODCOL in (1, 2)");
    ASSERT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 2 and BDTAGFN = 20260210"), 1);
    // Employee 2's month is neither calculated nor paid to the normal payroll's readers.
    const TTipoDeFolha *normal = TipoDeFolha("normal");
    ASSERT_NE(normal, nullptr);
    // Both employees are asked for and only employee 1 comes back, although employee 2 also has a
    // header row in the month.
    EXPECT_EQ(normal->Gravados(1, 202601, 1, 2), (std::set<int>{1}));
    EXPECT_EQ(normal->ContaPeriodo(1, 202601, 202601), 1);
    SelecaoFolha selecao;
    selecao.empresa = 1;
    selecao.competencia = 202601;
    selecao.todos = false;
    selecao.colaboradores = {1, 2};
    std::vector<int> holerites;
    normal->LeHolerites(selecao, [&](const Holerite &h) { holerites.push_back(h.codcol); });
    EXPECT_EQ(holerites, (std::vector<int>{1}));
    EXPECT_EQ(normal->ContaHolerites(selecao), 1);
    // The marker alone gives nothing to delete, so the check answers with its message instead of
    // an empty text.
    EXPECT_EQ(normal->VerificaExclusao(1, {2}, 202601), "Não há folha normal gravada em 01/2026 para excluir.");
    std::unique_ptr<TFolhaNormalMGR> fn(TFolhaNormalMGR::CreateMgr(nullptr));
    EXPECT_FALSE(fn->SearchCalculo(1, 2, 202601));
    EXPECT_FALSE(fn->TemFolhaNoMes(1, 2, 202601));
    EXPECT_TRUE(fn->TemFolhaNoMes(1, 1, 202601));
    EXPECT_EQ(LinhasDe("select BDCODCOL from VWRH_UNION_FN_FT_MES_BASES where BDREFFN = 202601 and BDCODCOL in (1, 2)"),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_SP_TFOLHA_NORMAL('COLCON.BDCODEMP = 1', 'COLCON.BDCODCOL = 2', 202601, "
                    "202601, 0)"),
              0);

    // Deleting the month's normal payroll leaves the marker to its complementary payroll.
    normal->Exclui(1, {}, 202601);
    EXPECT_EQ(LinhasDe("select BDCODCOL, coalesce(BDTAGFN, 0) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 "
                       "and BDCODCOL in (1, 2)"),
              (std::vector<std::string>{"2|20260210"}));
    // The normal payroll is calculated for employee 2 without being asked to recalculate, and takes the
    // marker's place; deleting the complementary payroll leaves it whole.
    FolhaNormal("BDCODCOL = 2");
    EXPECT_EQ(LinhasDe("select coalesce(BDTAGFN, 0) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 and "
                       "BDCODCOL = 2"),
              (std::vector<std::string>{"0"}));
    const int itens = Conta("select count(*) from QRHF_EMP_TVERBAFN where BDREFFN = 202601 and BDCODCOL = 2");
    EXPECT_GT(itens, 0);
    // Employee 2's header now has BDTAGFN at 0 and so is no longer a marker; the deletion must
    // leave the header and its items alone.
    ExcluiComplementares(1, {}, 202601, 20260210);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDREFFN = 202601 and BDCODCOL = 2"), itens);
    EXPECT_TRUE(fn->SearchCalculo(1, 2, 202601));
}

TEST_F(FolhaComplementarTest, PaidAfterTheLinkedNormalPayrollAndTheTakerSharesOfTheMonthsViews) {
    FolhaNormal("BDCODCOL = 1");
    Complementar("BDCODCOL in (1, 2)");
    // Paid after the linked month's normal payroll: employee 2's month has only the marker, no payment.
    struct Caso {
        const char *pagamentoNormal, *esperado;
    };
    for (const Caso &k :
         {Caso{"2026-02-05", "- ^Competência: 01/2026 - ^Pagamento: 10/02/2026"}, Caso{"2026-02-15", ""}}) {
        // The payment date is set on employee 1's payroll and on employee 2's marker alike. The
        // complementary payroll paid on 10/02 is listed when the normal one was paid on 05/02, and
        // not when it was paid on 15/02.
        Exec(std::string("update QRHF_EMP_TFOLHANORMAL set BDDATAPGTOFN = '") + k.pagamentoNormal +
             "' where BDCODCOL in (1, 2) and BDREFFN = 202601");
        EXPECT_EQ(mgr->TemFolhaComplementar_Comp("BDCODEMP = 1", "BDCODCOL in (1, 2)", 202602, "", 202601), k.esperado)
            << k.pagamentoNormal;
    }
    // A payroll split among two service takers reads as one payroll: its items and bases summed.
    Exec("insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFCOMP, "
         "BDDATAPAGFC, BDBINSSFC, BDINSSFC) values (1, 3, 202601, 20260210, 1, 202602, '2026-02-10', 100, 7.5)");
    Exec("insert into QRHF_EMP_TFOLTOMCOMP (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDREFCOMP, "
         "BDDATAPAGFC, BDBINSSFC, BDINSSFC) values (1, 3, 202601, 20260210, 2, 202602, '2026-02-10', 50, 3.75)");
    for (int ordem : {1, 2})
        Exec("insert into QRHF_EMP_TVERBAFCTOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDREFFC, BDORDEM, BDCODVER, "
             "BDREFVFC, BDVALVFC) values (1, 3, 202601, 20260210, " +
             std::to_string(ordem) + ", 1, 10, " + std::to_string(ordem * 100) + ")");
    std::unique_ptr<TVerbaFCompMGR> v(TVerbaFCompMGR::CreateMgr(nullptr));
    v->Select_CalculoIndividual(1, 3, 202601, 0, 20260210);
    // The two takers collapse into one row: amounts 100 + 200 = 300, references 10 + 10 = 20 with
    // a maximum of 10, INSS base 100 + 50 = 150 and INSS 7.5 + 3.75 = 11.25.
    EXPECT_EQ(LinhasDe(*v, {"BDCODVER", "BDVALV", "BDREFV_SUM", "BDREFV_MAX", "BDBINSS", "BDINSS"}),
              (std::vector<std::string>{"1|300|20|10|150|11.25"}));
    // The plain payroll of employee 1 reads as before, next to it.
    v->Select_CalculoIndividual(1, 0, 202601, 0, 20260210);
    EXPECT_EQ(v->RecordCount(), Conta("select count(*) from QRHF_EMP_TVERBAFC where BDREFFC = 20260210") + 1);
}

TEST_F(FolhaComplementarTest, TheStoredPayrollsARecalculationFindsKeepTheirStatementsIdentity) {
    Complementar("BDCODCOL in (1, 2)");
    Exec("update QRHF_EMP_TFOLHACOMP set BDIDDEMONSTRATIVO = 'FC202601-1', BDTIPOEVT = 2 where BDCODCOL = 1");
    TFolhaComplementarMGR &m = *mgr;
    m.Select_Calc("BDCODEMP = 1", "BDCODCOL = 1", 202601, 20260210, 0);
    // BDREFCOMP holds the month of payment, 202602, while the payroll's own month is 202601. The
    // statement identity and event type were written straight to the table, so they can only come
    // from the stored row.
    EXPECT_EQ(LinhasDe(m, {"BDCODCOL", "BDREFFC", "BDIDDEMONSTRATIVO", "BDTIPOEVT", "BDREFCOMP"}),
              (std::vector<std::string>{"1|20260210|FC202601-1|2|202602"}));
    // With a month, only the keys from the one given; without, every month; the payment date narrows.
    m.Select_Calc("BDCODEMP = 1", "", 202601, 20260211, 0);
    EXPECT_EQ(m.RecordCount(), 0);
    m.Select_Calc("BDCODEMP = 1", "", 0, 0, 20260210);
    EXPECT_EQ(m.RecordCount(), 2);
    // An empty company condition is accepted; the employee condition and the dates are then enough
    // to narrow the result.
    m.Select_Calc("", "BDCODCOL in (2)", 202601, 20260210, 20260210);
    EXPECT_EQ(LinhasDe(m, {"BDCODCOL"}), (std::vector<std::string>{"2"}));
    // The conditions arrive as text, and one that goes beyond a comparison of codes is rejected
    // with an exception instead of widening the selection to other companies.
    EXPECT_THROW(m.Select_Calc("BDCODEMP = 1 or 1 = 1", "", 202601, 0, 0), EDadosInvalidos);
}

// Needs three things together: a stored normal payroll, a complementary payroll linked to it, and
// the configured inconformity 31 with its event, screen and field rows. Employee 2 is stored in
// the same run without a link and must raise nothing.
TEST_F(FolhaComplementarTest, APayrollLinkedToAStoredNormalPayrollRaisesTheInconformityWithItsPath) {
    FolhaNormal("BDCODCOL = 1");
    Exec("insert into QRH_ESOCIAL_TTIPO_ARQ (BDCODTIPO, BDDESCRICAO) values (12, 'S-1200 Remuneração')");
    // The numbered marks are slots for the key values in the path. The expected text fills 00 with
    // company 1, 02 with employee 1 and 03 with 01/2026, and shows 01 with its label but no value.
    Exec("insert into QAUD_ESOCIAL_TTELAS (BDTELA, BDCAMINHOTELA, BDDESCCAMPOSCHAVES) values (77, 'Folha > "
         "Cálculo', '[00]Empresa[/00];[01]Tipo[/01];[02]Colaborador[/02];[03]Competência[/03];')");
    Exec("insert into QAUD_ESOCIAL_TCAMPOS (BDTELA, BDCODCAMPO, BDDESCCAMINHO, BDCAMPO) values (77, 3, 'Aba "
         "Valores', 'BDLIQUIDO')");
    Exec("insert into QAUD_INTRANET_INCONFORMIDADE (BDCODINCONF, BDCODINCONFINTER, BDEVENTO, BDTIPO, BDSISGOV, "
         "BDTITULO, BDCAMPO, BDDESCRICAO, BDCODTELA, BDCODCAMPO) values (5, 31, 12, 2, 1, 'Folha já enviada', "
         "'Valores pagos', 'Recalcule a folha normal.', 77, 3)");
    Complementar("BDCODCOL in (1, 2)", [](TCalculoComplementarTeste &c) { c.RefVincFN = 202601; });
    // The key joins company, employee and month as 1.1.202601. The short event is the part of the
    // type's description before the space, and the path joins the screen, the filled key slots and
    // the field's tab with slashes.
    EXPECT_EQ(LinhasDe("select BDEVENTO, BDEVENTOCURTO, BDCHAVE, BDCADASTRO, BDCAMPO, BDINCONFORMIDADE, BDTITULO, "
                       "BDCAMINHO from QRH_ESOCIAL_INCONFORMIDADES where BDCODINCONF = 31"),
              (std::vector<std::string>{"12|S-1200|1.1.202601|77|BDLIQUIDO|Valores pagos|Folha já enviada|Folha > "
                                        "Cálculo / Empresa: 1 - Tipo:  - Colaborador: 1 - Competência: 01/2026 / "
                                        "Aba Valores"}));
}

TEST_F(FolhaComplementarTest, DeletionsByPeriodAndByTheProcessKeepToTheirScope) {
    FolhaNormal("BDCODCOL = 1");
    Complementar("BDCODCOL in (1, 2)");
    TFolhaComplementarMGR &m = *mgr;
    // A last month of 0 selects nothing.
    TInconsistencias_JOV avisos;
    // The first month is given and the last is 0, which makes an empty range and not an open one;
    // the answer is the number of payrolls deleted.
    EXPECT_EQ(m.ProcessoExclusao(&avisos, "BDCODEMP = 1", "", 202601, 0, 20260210, 0, TParCalculo(), 0, 0), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP"), 2);
    // A condition that says more than codes never reaches the statement.
    EXPECT_THROW(
        m.ProcessoExclusao(&avisos, "BDCODEMP = 1 or 1 = 1", "", 202601, 202601, 20260210, 0, TParCalculo(), 0, 0),
        EDadosInvalidos);
    // The period deletion leaves the normal-payroll headers alone.
    m.ExcluiCalc_Periodo(1, 2, 20260210, 202512, 202602, 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 2"), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 2 and BDTAGFN = 20260210"), 1);
    // The process deletes what its filters name.
    EXPECT_EQ(
        m.ProcessoExclusao(&avisos, "BDCODEMP = 1", "BDCODCOL = 1", 202601, 202601, 20260210, 0, TParCalculo(), 0, 0),
        1);
    // Employee 1's payroll was the last one left, since the period deletion had already removed
    // employee 2's; this is why the process answered 1.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHACOMP"), 0);
}

TEST_F(FolhaComplementarTest, KindDatesAndFrozenItemsOfAStoredPayroll) {
    Complementar("BDCODCOL = 1");
    TFolhaComplementarMGR &m = *mgr;
    EXPECT_FALSE(TFolhaComplementarMGR::TemVerbaCongelada(1, 1, 202601, 20260210));
    // Freezes just the item with the lowest code: one frozen item is enough for the whole payroll
    // to count as having frozen items.
    Exec("update QRHF_EMP_TVERBAFC set BDIGNVALVFC = 'TRUE' where BDCODCOL = 1 and BDCODVER = (select min(BDCODVER) "
         "from QRHF_EMP_TVERBAFC)");
    EXPECT_TRUE(TFolhaComplementarMGR::TemVerbaCongelada(1, 1, 202601, 20260210));
    // Updates the stored row in place. The payment date becomes 25/02/2026 while the key BDREFFC
    // stays 20260210, so later searches must still use the old key.
    m.UpdateTipoFolha(1, 1, 202601, 20260210, 3, "2026-02-15", 7, 202602, TDateTime::EncodeDate(2026, 2, 25));
    EXPECT_EQ(LinhasDe("select BDCODTIPOFC, BDDATAGRRFFC, BDCODACCONV, BDREFVINCFN, BDDATAPAGFC, BDREFFC from "
                       "QRHF_EMP_TFOLHACOMP"),
              (std::vector<std::string>{"3|15/02/2026|7|202602|25/02/2026|20260210"}));
    // Zeros and empty dates clear the columns to null, which the coalesce values in the query make
    // visible. The kind is the exception: it is stored as 0.
    m.UpdateTipoFolha(1, 1, 202601, 20260210, 0, "", 0, 0, TDateTime());
    EXPECT_EQ(LinhasDe("select BDCODTIPOFC, coalesce(BDDATAGRRFFC, '1900-01-01'), coalesce(BDCODACCONV, -1), "
                       "coalesce(BDREFVINCFN, -1), coalesce(BDDATAPAGFC, '1900-01-01') from QRHF_EMP_TFOLHACOMP"),
              (std::vector<std::string>{"0|1900-01-01|-1|-1|1900-01-01"}));
    // The date arrives as text; one in day-first form with a stray quote is refused before
    // anything is written.
    EXPECT_THROW(m.UpdateTipoFolha(1, 1, 202601, 20260210, 0, "15/02/2026'", 0, 0, TDateTime()), EDadosInvalidos);
    // Found for the individual calculation, with its process data.
    EXPECT_TRUE(m.TemFolha_CalculoIndividual(1, 1, 202601, 20260210, 0, 0));
    EXPECT_EQ(m.FTipoCalc, 0);
    EXPECT_FALSE(m.TemFolha_CalculoIndividual(1, 1, 202602, 20260210, 0, 0));
    // A search that finds nothing resets the value to -1, so the 0 left by the earlier hit is not
    // mistaken for this answer.
    EXPECT_EQ(m.FTipoCalc, -1);
}

TEST_F(FolhaComplementarTest, TheListOfStoredPayrollsAndTheAlimonyAlreadyPaid) {
    Complementar("BDCODCOL = 1");
    Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) { c.Pagamento = TDateTime::EncodeDate(2026, 3, 5); });
    TFolhaComplementarMGR &m = *mgr;
    // The list is searched by the payroll's own month, 202601, with one line per payment date in
    // date order, separated by a carriage return. Searching 202602, the month of the first
    // payment, finds nothing.
    EXPECT_EQ(m.TemFolhaComplementar("BDCODEMP = 1", "BDCODCOL = 1", 202601),
              "- ^Competência: 01/2026 - ^Pagamento: 10/02/2026\r- ^Competência: 01/2026 - ^Pagamento: 05/03/2026");
    EXPECT_EQ(m.TemFolhaComplementar("BDCODEMP = 1", "BDCODCOL = 1", 202602), "");
    // Alimony of the month: what the normal payroll and the complementary payrolls paid before.
    Exec("insert into QRHF_EMP_TFNPENSAO_DEP (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDCODDPN, BDVALPEND) values "
         "(1, 1, 202601, 30, 1, 500)");
    Exec("insert into QRHF_EMP_TFCPENSAO_DEP (BDCODIGOPK, BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, "
         "BDCODBENEF, BDVALPEND) values (0, 1, 1, 202601, 20260210, 30, 1, 40)");
    Exec("insert into QRHF_EMP_TFCPENSAO_DEP (BDCODIGOPK, BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, "
         "BDCODBENEF, BDVALPEND) values (0, 1, 1, 202601, 20260305, 30, 1, 7)");
    // Both rows were inserted with key 0; the positive keys found here are assigned on insertion.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFCPENSAO_DEP where BDCODIGOPK > 0"), 2);
    std::unique_ptr<TQRHF_EMP_TFCPENSAO_DEPMGR> p(TQRHF_EMP_TFCPENSAO_DEPMGR::CreateMgr(nullptr));
    // The payroll being calculated (paid on 05/03) never counts itself.
    p->Select_Calculo_Competencia("BDCODEMP = 1", "BDCODCOL = 1", 202601, TDateTime::EncodeDate(2026, 3, 5));
    // For a payment on 05/03 the 500 of the normal payroll and the 40 paid on 10/02 count, and the
    // 7 stored under 05/03 itself does not.
    EXPECT_EQ(LinhasDe(*p, {"BDCODBENEF", "BDVALPEND"}), (std::vector<std::string>{"1|500", "1|40"}));
    // The form with a first and a last month. Calculating the payment of 10/02 leaves out both its
    // own 40 and the 7 paid later, so only the normal payroll's 500 remains.
    p->Select_Calculo_Competencia("BDCODEMP = 1", "", 202512, 202602, TDateTime::EncodeDate(2026, 2, 10));
    EXPECT_EQ(LinhasDe(*p, {"BDVALPEND"}), (std::vector<std::string>{"500"}));
    EXPECT_THROW(p->Select_Calculo_Competencia("BDCODEMP = 1 or 1 = 1", "", 202601, TDateTime::EncodeDate(2026, 3, 5)),
                 EDadosInvalidos);
}

TEST_F(FolhaComplementarTest, TheIndividualCalculationReloadsTheStoredItemsWithTheirBases) {
    Complementar("BDCODCOL = 1");
    Complementar("BDCODCOL = 1", [](TCalculoComplementarTeste &c) { c.Pagamento = TDateTime::EncodeDate(2026, 3, 5); });
    // Sets the competence from each payment date, 10/02/2026 giving 202602 and 05/03/2026 giving
    // 202603, so the competence queries below have two distinct months to tell apart.
    Exec("update QRHF_EMP_TFOLHACOMP set BDREFCOMP = extract(year from BDDATAPAGFC) * 100 + extract(month from "
         "BDDATAPAGFC)");
    const int itens = Conta("select count(*) from QRHF_EMP_TVERBAFC where BDREFFC = 20260210");
    std::unique_ptr<TVerbaFCompMGR> v(TVerbaFCompMGR::CreateMgr(nullptr));
    v->Select_CalculoIndividual(1, 1, 202601, 0, 20260210);
    EXPECT_EQ(v->RecordCount(), itens);
    // The base belongs to the payroll's header but comes with the item rows, so it is read from
    // the current row and compared with the header, not summed over the items.
    EXPECT_EQ(Currency(v->FN("BDBINSS").AsCurrency()),
              Valor("select BDBINSSFC from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260210"));
    // No month given, or only a last one: no month condition; both payment dates are read.
    v->Select_CalculoIndividual(1, 1, 0, 202601, 0);
    // Both payrolls come from the same calculation and have the same items, so reading both dates
    // gives exactly twice the rows.
    EXPECT_EQ(v->RecordCount(), 2 * itens);
    // Grouped per item over the months and payment dates.
    v->Select_CalculoIndividual_Agrupado(1, 1, 202512, 202602, 0, 0);
    // Grouping folds the two payment dates together, which brings the row count back to that of a
    // single payroll.
    EXPECT_EQ(v->RecordCount(), itens);
    const Currency soma = Valor("select sum(BDVALVFC) from QRHF_EMP_TVERBAFC where BDCODVER = (select min(BDCODVER) "
                                "from QRHF_EMP_TVERBAFC)");
    // The first grouped row is expected to be the item with the lowest code, with its amounts from
    // both payment dates added.
    EXPECT_EQ(Currency(v->FN("BDVALV").AsCurrency()), soma);
    // Totals per competence: with a first month, every competence up to the one given.
    v->Select_CalculoIndividual_Comp(1, 1, 202603, "", 202601, 0, 0);
    EXPECT_EQ(LinhasDe(*v, {"BDREFCOMP"}), (std::vector<std::string>{"202602", "202603"}));
    // A first month of 0 turns the range into the single competence 202603; with 202601 above,
    // 202602 came back as well.
    v->Select_CalculoIndividual_Comp(1, 1, 202603, "", 0, 0, 0);
    EXPECT_EQ(LinhasDe(*v, {"BDREFCOMP"}), (std::vector<std::string>{"202603"}));
    // The date sets an upper limit on payment: the payroll of 10/02 is before 01/03 and stays, the
    // one of 05/03 drops out, so only competence 202602 and its own base remain.
    v->Select_CalculoIndividual_Comp(1, 1, 202603, "2026-03-01", 202601, 0, 0);
    EXPECT_EQ(LinhasDe(*v, {"BDREFCOMP"}), (std::vector<std::string>{"202602"}));
    EXPECT_EQ(Currency(v->FN("BDBINSS").AsCurrency()),
              Valor("select BDBINSSFC from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260210"));
    // Paid after a date, per competence.
    EXPECT_EQ(mgr->TemFolhaComplementar_Comp("BDCODEMP = 1", "", 202603, "2026-03-01", 0),
              "- ^Competência: 01/2026 - ^Pagamento: 05/03/2026");
    // Takes a range of competences where the call above takes one. Both payments are after
    // 31/01/2026 and their competences lie within 202602 to 202603, so both are listed.
    EXPECT_EQ(mgr->TemFolhaComplementar_CompRRA("BDCODEMP = 1", "", 202602, 202603, "2026-01-31", 0),
              "- ^Competência: 01/2026 - ^Pagamento: 10/02/2026\r- ^Competência: 01/2026 - ^Pagamento: 05/03/2026");
    // The per-item sums of the month.
    mgr->Select_CalcSomenteRateio(1, 1, 202601);
    // The two payment dates are kept apart here: each item appears once per payroll, unlike the
    // grouped reading above.
    EXPECT_EQ(mgr->RecordCount(), 2 * itens);
}

} // namespace
} // namespace folha::test
