// The intermittent payroll's store on the demo company: the real calculation of employee 10 (an
// intermittent worker) in January 2026 is stored as two convocations of the month, each posted in a
// batch of its own with its items; they are read back, replaced, deleted one by one and by filter.
#include "engine/uCalculo.h"
#include "engine/uFolhaIntDBMGR.h"
#include "payroll/intermittent/uConvocacaoIntermitenteDB.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! The month's calculation stored as the given convocations, each with the calculation's own figures.
class TCalculoConvocacoesTeste : public TCalculo_FolhaNormal {
public:
    explicit TCalculoConvocacoesTeste(TComponent *owner) : TCalculo_FolhaNormal(owner) {}
    // Filled by Calcula before the calculation runs. PostCalculo walks it in order, so its order
    // decides which convocation is posted first.
    std::vector<TConvocacao> Convocacoes;
    // What PostFolhaIntermitente returned, one flag per convocation in the order of Convocacoes.
    // Nothing clears it, but Calcula builds a new calculator on every call, so it starts empty for
    // each run.
    std::vector<bool> Gravadas;

    // Takes the place of the normal payroll's posting: one result is built and handed to the
    // intermittent manager once per convocation, between a single PrepareGravacao and a single
    // CommitFolha.
    void PostCalculo() override {
        std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr, true));
        // The manager only borrows the posting object. The calculator keeps ownership, and the
        // manager is gone when this method returns.
        m->SetContabiliza(FContabilizacao.get());
        m->FInconsistencias = FInconsistencias;
        m->PrepareGravacao();
        // Built once, outside the loop, so that every convocation is stored with identical
        // figures. Tests rely on this when they expect the same number of items under convocations
        // 1 and 2, or twice 1500 hours for the month.
        const TResultadoFolhaNormal r = MontaResultado();
        for (const TConvocacao &c : Convocacoes)
            Gravadas.push_back(m->PostFolhaIntermitente(this, r, c));
        m->CommitFolha();
        // Set whatever the posts returned, so this flag says nothing about a refused convocation.
        // A refusal shows in Gravadas and in the list of inconsistencies.
        FColaboradorGravado = true;
    }
};

// The arguments are the code and then days of January 2026 for start of service, end of service
// and payment: Convocacao(1, 5, 9, 12) is convocation 1, worked from the 5th to the 9th and paid
// on the 12th.
TConvocacao Convocacao(int codigo, int diaIni, int diaFim, int diaPag) {
    return {codigo, TDateTime::EncodeDate(2026, 1, diaIni), TDateTime::EncodeDate(2026, 1, diaFim),
            TDateTime::EncodeDate(2026, 1, diaPag)};
}

// Prepares employee 10 with two convocations and one earning, and gives the tests a way to run the
// calculation and to read back rows and ledger totals. Calculators made during a test live until
// the fixture is destroyed, so the pointers Calcula returns can be used to the end of the test.
class FolhaIntermitenteTest : public DemoDatabaseTest {
protected:
    FolhaIntermitenteTest() {
        IncluiImpostosNaEmpresaDemo();
        // The convocations here are the test's own, not the demo's.
        for (const char *t : {"QRH_BASE_TPLA_TCONTRATO", "QRH_EMP_TINTERMITENTE_ACEI", "QRH_EMP_TINTERMITENTE"})
            Exec(std::string("delete from ") + t);
        // These dates are the ones the tests pass as Convocacao(1, 5, 9, 12) and, below,
        // Convocacao(2, 19, 23, 26). The status 1 in this table does not make a convocation
        // answered: that takes a row in QRH_EMP_TINTERMITENTE_ACEI, which the tests that need it
        // insert themselves.
        Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
             "BDDATAPAGTI, BDSTATUSACEITETI) values (1, 10, 1, '2026-01-05', '2026-01-09', '2026-01-12', 1)");
        Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
             "BDDATAPAGTI, BDSTATUSACEITETI) values (1, 10, 2, '2026-01-19', '2026-01-23', '2026-01-26', 1)");
        // The hours of the convocations, an earning with the taxes' incidences.
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (94, 'Horas intermitentes', 'Horas', '0.002.0.0', 5, '1500')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER) "
             "values (94, 201901, 0, 1, 1, 1)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values "
             "(1, 10, 94, 2026, 1)");
    }
    // The body runs before the members are destroyed, so the owner and the list that the
    // calculators were given are still alive while FreeCalc runs.
    ~FolhaIntermitenteTest() override {
        for (auto *c : calculos)
            c->FreeCalc();
    }
    // Runs the whole calculation of employee 10 for 202601 against the current database and
    // returns the calculator for inspection. A second call in the same test uses a new calculator
    // but meets the rows stored by the first, which is how recalculation is exercised.
    TCalculoConvocacoesTeste *Calcula(std::vector<TConvocacao> convocacoes) {
        auto *c = TCalculo::Create<TCalculoConvocacoesTeste>(&owner);
        // Registered before anything is run, so the destructor frees the calculator even when the
        // calculation throws.
        calculos.push_back(c);
        c->Convocacoes = std::move(convocacoes);
        // One list serves all the runs of a test and is not cleared between them, so a CountErros
        // of 0 after several runs covers them all.
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 10", nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        return c;
    }
    // Reads the first column of the first row. The at() calls throw when there is no row, which a
    // plain count(*) never causes, since it returns one row even over an empty table.
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    //! What the ledger holds for the convocation through its links: debit|credit|entries.
    std::string Lancamentos(int conv) {
        // The three link tables carry the same key columns, so a single condition selects the
        // convocation in each of them.
        const std::string k =
            " where BDCODEMP = 1 and BDCODCOL = 10 and BDREFFN = 202601 and BDCODCONTTI = " + std::to_string(conv);
        // The keys are gathered with union inside an "in", so an entry linked from more than one
        // table is summed once. Without the coalesce, a convocation with no entries would give
        // null sums; with it the result is "0.00|0.00|0".
        const auto r = db.Con().Query(
            "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0), count(*) from QSUC_EMPRESAS_TLAN L "
            "where L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_INT" +
            k + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_INT" + k +
            " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_INT" + k + ")");
        return r.rows.at(0).at(0).AsCurrency().ToString(2) + "|" + r.rows.at(0).at(1).AsCurrency().ToString(2) + "|" +
               std::to_string(r.rows.at(0).at(2).AsInteger());
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::vector<TCalculo *> calculos;
    // Declared before guard, which is built from it. Members are constructed in declaration order
    // and destroyed in reverse, so the guard never outlives the dialogs it refers to.
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

// The expected number of items comes from the calculator's own list in memory and the expected
// totals from the stored headers, so the checks hold without fixed amounts when the demo data's
// rates change the figures.
TEST_F(FolhaIntermitenteTest, EachConvocationIsStoredWithItsItemsAndBalancedEntries) {
    auto *c = Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    ASSERT_EQ(c->Gravadas, (std::vector<bool>{true, true}));
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDDATAPGTOFN from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and "
                       "BDREFFN = 202601 order by BDCODCONTTI"),
              (std::vector<std::string>{"1|12/01/2026", "2|26/01/2026"}));
    // The items are the calculation's items with a value (or information items), per convocation.
    int comValor = 0;
    // An item counts once if it has a value or if ClaVer accepts class 0.855, even when that one
    // is zero. The boolean adds 0 or 1.
    for (const auto &v : *c->FVerbas)
        comValor += !v->wValor.IsZero() || v->ClaVer("0.855");
    // With no such items the comparisons below would pass as 0 = 0 and prove nothing.
    ASSERT_GT(comValor, 0);
    // Each convocation must hold the full number of items: the month's items are repeated under
    // both, not shared out between them.
    for (int conv : {1, 2})
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAINT where BDCODCOL = 10 and BDREFFN = 202601 and "
                        "BDCODCONTTI = " +
                        std::to_string(conv)),
                  comValor);
    // Net pay stored, the items' flags written as text, the months of the 13th written.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDLIQUIDO > 0 and "
                    "BDJAN in ('TRUE', 'FALSE') and BDFOLHAAUTOMATICA = 'FALSE'"),
              2);
    // Null needs its own condition: in SQL "null not in (...)" is unknown rather than true, so a
    // flag left unwritten would otherwise escape the count.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAINT where BDCODCOL = 10 and (BDIGNVALVFN is null or "
                    "BDIGNVALVFN not in ('TRUE', 'FALSE'))"),
              0);
    // Each convocation's entries balance and are the header's own debit and credit.
    for (int conv : {1, 2}) {
        const auto cab = db.Con().Query("select BDDEBITOFN, BDCREDITOFN from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 "
                                        "and BDCODCONTTI = " +
                                        std::to_string(conv));
        // Stops here if the header is missing or doubled, since the lines below index rows[0].
        ASSERT_EQ(cab.rows.size(), 1u);
        const std::string l = Lancamentos(conv);
        // Lancamentos ends with the number of entries, which the header does not store. Cutting at
        // the last bar leaves debit|credit, the same shape as the text built from the header.
        EXPECT_EQ(l.substr(0, l.rfind('|')),
                  cab.rows[0][0].AsCurrency().ToString(2) + "|" + cab.rows[0][1].AsCurrency().ToString(2))
            << "convocation " << conv;
        // A positive debit rules out a header and a ledger that agree because both are zero.
        EXPECT_GT(cab.rows[0][0].AsCurrency(), Currency());
    }
    // Stricter than the totals above: every single entry must have equal debit and credit, so two
    // lopsided entries cannot cancel each other out.
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDDEBITO <> L.BDCREDITO"), 0);
    // The entries are dated at the end of each convocation's service.
    EXPECT_EQ(LinhasDe("select distinct L.BDDATA from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TCALC_INT T on "
                       "T.BDCHAVE = L.BDCHAVE order by 1"),
              (std::vector<std::string>{"09/01/2026", "23/01/2026"}));
}

// A convocation is picked by its service period and by having an answer. Number 3 runs from 29
// December to 2 January and so touches January, while number 4 begins on 2 February and stays out
// although it was answered.
TEST_F(FolhaIntermitenteTest, TheMonthPaysTheAnsweredConvocationsThatOverlapIt) {
    // The first is answered; the second is not; the third, answered, starts in December and ends in
    // January; the fourth, answered, is of February.
    Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
         "BDDATAPAGTI) values (1, 10, 3, '2025-12-29', '2026-01-02', '2026-01-05')");
    Exec("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAINISERVTI, BDDATAFIMSERVTI, "
         "BDDATAPAGTI) values (1, 10, 4, '2026-02-02', '2026-02-06', '2026-02-09')");
    // Convocation 2 gets no answer and must be left out despite the status 1 the fixture gave it.
    // The answer codes are the convocation's plus 100, so 101 and 103 below show that each row was
    // joined to its own answer.
    for (int conv : {1, 3, 4})
        Exec("insert into QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, "
             "BDSTATUSACEITETI) values (1, 10, " +
             std::to_string(conv) + ", " + std::to_string(conv + 100) + ", 1)");
    std::unique_ptr<TQRH_EMP_TINTERMITENTEMGR> m(TQRH_EMP_TINTERMITENTEMGR::CreateMgr(nullptr));
    m->Select_ConvocacoesDoMes(1, 10, 202601);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCONTTI", "BDCODACEITETI", "BDSTATUSACEITETI", "BDDATAPAGTI"}),
              (std::vector<std::string>{"1|101|1|12/01/2026", "3|103|1|05/01/2026"}));
    // The optional fourth argument narrows the same selection to a single convocation.
    m->Select_ConvocacoesDoMes(1, 10, 202601, 3);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCONTTI"}), std::vector<std::string>{"3"});
    EXPECT_EQ(m->GetDATAFIMSERVTI(), TDateTime::EncodeDate(2026, 1, 2));
    // One answer per convocation: a second would pay it twice.
    EXPECT_ANY_THROW(Exec("insert into QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI) "
                          "values (1, 10, 1, 999)"));
}

// Columns left null must read as zero, false or an empty string, so that callers need no null
// checks of their own. On the writing side, false has to become the text FALSE and not stay null.
TEST_F(FolhaIntermitenteTest, AKeyOnlyRowReadsAsZerosAndAFalseFlagIsWrittenAsText) {
    // The row a complementary payroll leaves in the table: the key and its tag only.
    Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDTAGFN) values "
         "(1, 10, 202601, 1, 20260215)");
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    // The empty employee condition and the convocation 0 put no restriction on the selection, so
    // the one row inserted above is found by company and month.
    m->Select_CalculoAnterior("BDCODEMP = 1", "", 0, 202601);
    ASSERT_EQ(m->RecordCount(), 1);
    EXPECT_EQ(m->GetTAGFN(), 20260215);
    EXPECT_EQ(m->GetLIQUIDO(), Currency());
    EXPECT_EQ(m->GetBINSSFN(), Currency());
    EXPECT_FALSE(m->GetJAN_Bool());
    EXPECT_EQ(m->GetIDDEMONSTRATIVO(), "");
    // Opens the writing before a row is appended. The RollbackFolha at the end discards that row,
    // which exists only to see how the flag is written.
    m->PrepareGravacao();
    m->Append();
    m->SetJAN_Bool(false);
    EXPECT_EQ(m->GetJAN(), "FALSE");
    EXPECT_FALSE(m->GetJAN_Bool());
    m->RollbackFolha();
}

// The debit and the credit of a convocation must agree before anything of it is stored. A refusal
// leaves no header, item, link or entry behind, and it does not stop the next convocation from
// being tried.
TEST_F(FolhaIntermitenteTest, AConvocationWhoseEntriesDoNotBalanceIsNotStored) {
    // The hours posted to a debit account alone.
    Exec("insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
         "BDCONTADEBITO, BDCONTACREDITO, BDCOMPHIST) select first 1 BDCODPLANOONLINE, 904, 2, "
         "'02.004.000000001.0.002.0.1', 31101, 0, '*DESCVERBA *REF' from TCONF_CONTAS_ONLINE_CHAVES");
    // Moves the hours to the class that ends the key of the rule inserted above, 0.002.0.1. That
    // rule has debit account 31101 and credit account 0, so the hours are debited with nothing on
    // the other side.
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '0.002.0.1' where BDCODVER = 94");
    auto *c = Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    EXPECT_EQ(c->Gravadas, (std::vector<bool>{false, false}));
    // The counts cannot be negative, so a sum of 0 means that each of the four tables is empty.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT") + Conta("select count(*) from QRHF_EMP_TVERBAINT") +
                  Conta("select count(*) from TOL_QRHF_EMP_TCALC_INT") +
                  Conta("select count(*) from QSUC_EMPRESAS_TLAN"),
              0);
    bool nomeado = false;
    // Both texts must be in the same message, so that it names the worker as well as the
    // convocation. Looking for convocation 2 also shows that the refusal of the first did not end
    // the loop in PostCalculo.
    for (const auto &i : lista.Itens())
        nomeado = nomeado || (i.Texto.find("Colaborador: 10") != std::string::npos &&
                              i.Texto.find("convocação 2: os lançamentos contábeis não conferem") != std::string::npos);
    EXPECT_TRUE(nomeado);
}

TEST_F(FolhaIntermitenteTest, StoredConvocationsAreReadBackByTheLaterOnes) {
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    // The earlier convocations of the month paid up to the second's payment: the first only.
    m->Select_BasesCalculoIndividual(1, 10, 2, 202601, TDateTime::EncodeDate(2026, 1, 26));
    EXPECT_EQ(LinhasDe(*m, {"BDCODCONTTI"}), std::vector<std::string>{"1"});
    // The first convocation was paid on the 12th, so with 11 January as the limit there is nothing
    // earlier to take into account.
    m->Select_BasesCalculoIndividual(1, 10, 2, 202601, TDateTime::EncodeDate(2026, 1, 11));
    EXPECT_EQ(m->RecordCount(), 0);
    // With convocation 0 none is left out and both come back. With 2, as in the next call,
    // convocation 2 itself is missing from the result.
    m->Select_CalculoAnterior("BDCODEMP = 1", "BDCODCOL = 10", 0, 202601);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCONTTI", "BDDATAPAGTI"}), (std::vector<std::string>{"1|12/01/2026", "2|26/01/2026"}));
    m->Select_CalculoAnterior("BDCODEMP = 1", "", 2, 202601);
    EXPECT_EQ(LinhasDe(*m, {"BDCODCONTTI"}), std::vector<std::string>{"1"});
    EXPECT_TRUE(m->TemFolhaNoMes(1, 10, 2, 202601));
    // TemFolhaNoMes leaves the row it found loaded in the manager, so this read has to come right
    // after the call for convocation 2 and before the next query replaces it.
    EXPECT_EQ(m->FN("BDDATAPAGTI").AsDateTime(), TDateTime::EncodeDate(2026, 1, 26));
    EXPECT_FALSE(m->TemFolhaNoMes(1, 10, 3, 202601));
    EXPECT_FALSE(m->TemVerbaCongelada(1, 10, 1, 202601));
    // Marks a single item, the one with the lowest code, of convocation 1. One flagged item is
    // enough for the convocation to count as having a frozen one, and convocation 2 must stay
    // unaffected.
    Exec("update QRHF_EMP_TVERBAINT set BDIGNVALVFN = 'TRUE' where BDCODCOL = 10 and BDCODCONTTI = 1 and "
         "BDCODVER = (select min(BDCODVER) from QRHF_EMP_TVERBAINT where BDCODCOL = 10 and BDCODCONTTI = 1)");
    EXPECT_TRUE(m->TemVerbaCongelada(1, 10, 1, 202601));
    EXPECT_FALSE(m->TemVerbaCongelada(1, 10, 2, 202601));
    // A condition that says more than codes of its column does not reach the statement.
    EXPECT_THROW(m->Select_CalculoAnterior("BDCODEMP = 1 or 1 = 1", "", 0, 202601), EDadosInvalidos);
}

TEST_F(FolhaIntermitenteTest, TheNoticeAverageReadsTheStoredConvocations) {
    // Sets the item's flag before the calculation. The total of 3000 expected below is exactly the
    // two times 1500 of item 94, so no other item of the convocations enters the sum.
    Exec("update QRH_BASE_TVERBAS set BDREMINTERMVER = 'TRUE' where BDCODVER = 94");
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    // February's notice averages January: both convocations' hours; leaving one out halves it.
    std::unique_ptr<TQRHF_EMP_TFOLHAINTMGR> aviso(TQRHF_EMP_TFOLHAINTMGR::CreateMgr(nullptr));
    aviso->Select_CalculoAvisoPrevio(1, 10, 202602, 0, false);
    EXPECT_EQ(LinhasDe(*aviso, {"BDREFFN", "BDTOTMES"}), std::vector<std::string>{"202601|3000"});
    // Here the month asked for is January itself. Convocation 2 is left out, and what remains is
    // the 1500 of the first.
    aviso->Select_CalculoAvisoPrevio(1, 10, 202601, 2, true);
    EXPECT_EQ(LinhasDe(*aviso, {"BDREFFN", "BDTOTMES"}), std::vector<std::string>{"202601|1500"});
}

// The selection is returned as SQL text, which is why the checks wrap it as a derived table. It
// must bring the items of one convocation only: the latest one already paid at the date.
TEST_F(FolhaIntermitenteTest, TheItemsOfTheLastConvocationPaidBeforeADate) {
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    // Counted for convocation 1 but valid for both, since PostCalculo stores the same result under
    // each.
    const int itens = Conta("select count(*) from QRHF_EMP_TVERBAINT where BDCODCONTTI = 1");
    ASSERT_GT(itens, 0);
    // The payments fall on the 12th and the 26th. On the 20th only convocation 1 has been paid; on
    // the 27th both have, and the later one wins.
    for (auto [dia, convocacao] : {std::pair{20, "1"}, std::pair{27, "2"}}) {
        const std::string sql = TQRHF_EMP_TVERBAINTMGR::GetSelect_Verbas_Mes_Anterior(
            "BDCODEMP = 1", "BDCODCOL = 10", 202512, TDateTime::EncodeDate(2026, 1, dia));
        EXPECT_EQ(LinhasDe("select distinct BDTIPO, BDCODCONTTI from (" + sql + ")"),
                  std::vector<std::string>{std::string("0|") + convocacao});
        EXPECT_EQ(Conta("select count(*) from (" + sql + ")"), itens);
    }
    // 12 January is the first payment day itself. No items come back, so the payment must be
    // strictly before the date given.
    EXPECT_EQ(
        Conta("select count(*) from (" +
              TQRHF_EMP_TVERBAINTMGR::GetSelect_Verbas_Mes_Anterior("", "", 0, TDateTime::EncodeDate(2026, 1, 12)) +
              ")"),
        0);
    // The two dashes would comment out whatever follows the condition in the finished statement,
    // so the text is refused before any SQL is returned.
    EXPECT_THROW(TQRHF_EMP_TVERBAINTMGR::GetSelect_Verbas_Mes_Anterior("BDCODEMP = 1 --", "", 0, TDateTime()),
                 EDadosInvalidos);
}

// Storing a convocation again must first take away what it had. The comparison text includes the
// number of entries, so leftovers from the first run would show even where the amounts looked
// plausible.
TEST_F(FolhaIntermitenteTest, ACalculatedAgainConvocationReplacesItsRowsAndEntries) {
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    const std::string antes = Lancamentos(1), outra = Lancamentos(2);
    const int itens = Conta("select count(*) from QRHF_EMP_TVERBAINT");
    // Only the first convocation is calculated this time. The second must keep its rows and
    // entries, which is why the table totals below still count both.
    auto *c = Calcula({Convocacao(1, 5, 9, 12)});
    EXPECT_EQ(c->Gravadas, std::vector<bool>{true});
    EXPECT_EQ(Lancamentos(1), antes);
    EXPECT_EQ(Lancamentos(2), outra);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAINT"), itens);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT"), 2);
}

// Here the entries are rebuilt from the stored rows by a manager that has no calculator behind it,
// and they must come out equal to those posted during the calculation.
TEST_F(FolhaIntermitenteTest, RepostingGivesTheSameEntriesPerConvocation) {
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    const std::string antes1 = Lancamentos(1), antes2 = Lancamentos(2);
    // Counts the whole ledger and not just what the links reach, so entries left behind without a
    // link would be noticed after reposting.
    const int entradas = Conta("select count(*) from QSUC_EMPRESAS_TLAN");
    const std::string datas = "select distinct L.BDDATA from QSUC_EMPRESAS_TLAN L order by 1";
    const auto antesDatas = LinhasDe(datas);
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    // Twice: the second replaces the first's entries.
    EXPECT_EQ(m->ReContabiliza(PrimeiroDiaMes(202601), UltimoDiaMes(202601), 1, 0, &lista), 2);
    // The return value is the number of convocations posted. It is 2 again on the second pass, as
    // entries that already exist do not cause a convocation to be skipped.
    EXPECT_EQ(m->ReContabiliza(PrimeiroDiaMes(202601), UltimoDiaMes(202601), 1, 0, &lista), 2);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(1), antes1);
    EXPECT_EQ(Lancamentos(2), antes2);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"), entradas);
    EXPECT_EQ(LinhasDe(datas), antesDatas);
}

// Runs the same termination through three ways of paying the FGTS, changing only two columns
// between them. The first way is checked in amounts and texts and then reposted; the other two are
// checked by the keys under which the FGTS is posted.
TEST_F(FolhaIntermitenteTest, ATerminationInTheMonthPostsItsFGTSByHowTheGuideIsIssued) {
    // The worker leaves on 23 January 2026 with an FGTS balance of 5,000.00 and a 40 % fine; the FGTS of
    // the 13th-salary advance paid in January (120.50) was deposited monthly. The termination kind's
    // 10 % rate is set, but that fine is due only before 2020.
    Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO, BDCODPRES, BDDATANOTIF, "
         "BDDATAPAGRESCISAO, BDREFPAGRESCISAO, BDSALDOFGTS, BDPERFGTSRESC) values (1, 10, '2026-01-23', 202601, 1, "
         "'2026-01-23', '2026-01-30', 202601, 5000, 40)");
    Exec("insert into QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDTIPOAVISOPREVIO, BDDIASAVISOIND, "
         "BDDIASAVISOTRAB, BDINICIATIVA, BDJUSTACAUSA, BDGRRF) values (1, 10, 0, 0, 0, 1, 'FALSE', 1)");
    Exec("update QRH_BASE_TPREPRESC set BDPERCMULTAFGTSCS = 10 where BDCODPRES = 1");
    // Kind 90 is used by the transfer case at the end; the termination starts out with kind 1.
    Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (90, 'Transferência', 1)");
    Exec("insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13, BDFGTSA13) "
         "values (1, 10, 202601, 2026, 120.5)");
    // Returns "value|complement" for the entries of convocation 1 under one key. It queries the
    // database on each call, so the same lambda gives the state before and after a reposting or a
    // recalculation.
    const auto fgts = [&](const std::string &formula) {
        return LinhasDe("select T.BDVALOR, T.BDCOMPLEMENTO from TOL_QRHF_EMP_TFGTS_INT V join QSUC_EMPRESAS_TLAN T on "
                        "T.BDCHAVE = V.BDCHAVE where V.BDCODCONTTI = 1 and V.BDFORMULA = '" +
                        formula + "' order by T.BDVALOR");
    };
    const auto chaves = [&] {
        return LinhasDe("select distinct BDFORMULA from TOL_QRHF_EMP_TFGTS_INT where BDCODCONTTI = 1 order by 1");
    };
    const std::string quem = " 01/2026 - 10 Rafael Oliveira Santos (Contrato intermitente)";
    // Both convocations of the month were answered.
    for (int conv : {1, 2})
        Exec("insert into QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, "
             "BDSTATUSACEITETI) values (1, 10, " +
             std::to_string(conv) + ", 1, 1)");

    // The guide issued (GRRF 1): the month's deposit and the advance's FGTS go to the guide, with the
    // 40 % fine on the balance and both; the advance's monthly entry is reversed. What is due once
    // goes with the first convocation: the second posts the fine on its own deposit only.
    auto *c = Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    ASSERT_EQ(c->Gravadas, (std::vector<bool>{true, true}));
    ASSERT_EQ(lista.CountErros(), 0);
    // The second convocation has no key for the 13th-salary advance, as that amount went with the
    // first and would otherwise be posted twice.
    EXPECT_EQ(LinhasDe("select distinct BDFORMULA from TOL_QRHF_EMP_TFGTS_INT where BDCODCONTTI = 2 order by 1"),
              (std::vector<std::string>{"FGTSFNGRRF", "MULTA40"}));
    // The order by BDFORMULA fixes the positions: segunda[0] is the deposit (FGTSFNGRRF) and
    // segunda[1] the fine (MULTA40).
    const auto segunda = LinhasDe("select T.BDVALOR from TOL_QRHF_EMP_TFGTS_INT V join QSUC_EMPRESAS_TLAN T on "
                                  "T.BDCHAVE = V.BDCHAVE where V.BDCODCONTTI = 2 order by V.BDFORMULA");
    ASSERT_EQ(segunda.size(), 2u);
    // Raw() counts ten-thousandths, so dividing by 100 gives cents. The operations run left to
    // right in integers and drop fractions of a cent: a deposit of 120.03 is 12003 cents, times 40
    // / 100 gives 4801, and times 100 gives 480100, which is 48.01.
    EXPECT_EQ(Currency::Parse(segunda[1])->Raw(), Currency::Parse(segunda[0])->Raw() / 100 * 40 / 100 * 100);
    EXPECT_EQ(chaves(), (std::vector<std::string>{"FGTS13RESCGRRF", "FGTSAD13SEFIP", "FGTSFNGRRF", "MULTA40"}));
    // The monthly entry of the advance is cancelled by a negative amount. Together with the
    // positive 120.5 under FGTS13RESCGRRF below, the FGTS moves from the monthly deposit to the
    // guide and the total is unchanged.
    EXPECT_EQ(fgts("FGTSAD13SEFIP"),
              std::vector<std::string>{"-120.5|(Estorno mês) FGTS Adiantamento 13º salário" + quem});
    EXPECT_EQ(fgts("FGTS13RESCGRRF"), std::vector<std::string>{"120.5|FGTS Adiantamento 13º salário (GRRF)" + quem});
    const auto deposito = fgts("FGTSFNGRRF");
    ASSERT_EQ(deposito.size(), 1u);
    // Takes the amount from a row of fgts(), that is, the text before the first bar.
    const auto valorDe = [](const std::string &linha) { return *Currency::Parse(linha.substr(0, linha.find('|'))); };
    const Currency valor = valorDe(deposito[0]);
    EXPECT_GT(valor, Currency());
    EXPECT_EQ(deposito[0].substr(deposito[0].find('|') + 1), "FGTS folha normal (GRRF)" + quem);
    // 40 % of the balance and the month's deposits, cut to the cent.
    const int64_t centavos = (500000 + 12050 + valor.Raw() / 100) * 40 / 100;
    const auto multa = fgts("MULTA40");
    ASSERT_EQ(multa.size(), 1u);
    // With a deposit of 120.00, for example, the base is 500000 + 12050 + 12000 = 524050 cents and
    // the fine 209620 cents, or 2,096.20. Multiplying by 100 brings the cents back to the scale of
    // Raw().
    EXPECT_EQ(valorDe(multa[0]).Raw(), centavos * 100) << multa[0];
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where L.BDDEBITO <> L.BDCREDITO"), 0);

    // Posting again gives the same entries.
    const std::string antes = Lancamentos(1);
    const auto antesMulta = fgts("MULTA40"), antesEstorno = fgts("FGTSAD13SEFIP");
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    const std::string antes2 = Lancamentos(2);
    EXPECT_EQ(m->ReContabiliza(PrimeiroDiaMes(202601), UltimoDiaMes(202601), 1, 0, &lista), 2);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(1), antes);
    EXPECT_EQ(Lancamentos(2), antes2);
    EXPECT_EQ(fgts("MULTA40"), antesMulta);
    EXPECT_EQ(fgts("FGTSAD13SEFIP"), antesEstorno);

    // The other ways: the SEFIP export keeps the termination's own keys, a transfer the month's keys.
    struct Caso {
        const char *como;
        // The values written to BDGRRF and BDCODPRES for the case. In the transfer case BDGRRF
        // stays 1, so the kind of termination must prevail over the guide flag.
        int grrf, prep;
        std::vector<std::string> chaves;
    } casos[] = {
        {"SEFIP export", 0, 1, {"FGTSFNRESCSEFIP"}},
        {"transfer", 1, 90, {"FGTSFNSEFIP"}},
    };
    // The rows of the previous way are still stored when a case begins. Expecting exactly one key
    // therefore also shows that recalculating removed the older ones, including the fine and the
    // reversal of the advance.
    for (const Caso &caso : casos) {
        Exec("update QRH_EMP_TRESCISAO_PREP set BDGRRF = " + std::to_string(caso.grrf) + " where BDCODCOL = 10");
        Exec("update QRH_EMP_TRESCISAO set BDCODPRES = " + std::to_string(caso.prep) + " where BDCODCOL = 10");
        // Only convocation 1 is calculated again, which is enough because chaves and fgts look at
        // no other.
        EXPECT_EQ(Calcula({Convocacao(1, 5, 9, 12)})->Gravadas, std::vector<bool>{true}) << caso.como;
        EXPECT_EQ(chaves(), caso.chaves) << caso.como;
        EXPECT_EQ(fgts(caso.chaves[0]).size(), 1u) << caso.como;
    }
}

TEST_F(FolhaIntermitenteTest, DeletingAConvocationTakesItsRowsAndEntriesOnly) {
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    const std::string outra = Lancamentos(2);
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    m->ExcluiCalc(1, 10, 1, 202601, true);
    // The text Lancamentos gives when the links lead to no entry: zero sums from the coalesce and
    // a count of 0.
    EXPECT_EQ(Lancamentos(1), "0.00|0.00|0");
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAINT where BDCODCONTTI = 1") +
                  Conta("select count(*) from TOL_QRHF_EMP_TFGTS_INT where BDCODCONTTI = 1"),
              0);
    // Equal debit, credit and count show that the deletion was confined to the convocation's own
    // key, although both share the worker and the month.
    EXPECT_EQ(Lancamentos(2), outra);
    EXPECT_GT(Conta("select count(*) from QRHF_EMP_TVERBAINT where BDCODCONTTI = 2"), 0);
}

TEST_F(FolhaIntermitenteTest, TheDeletionByFilterLeavesOutTheGroupsTheFilterExcludes) {
    Calcula({Convocacao(1, 5, 9, 12), Convocacao(2, 19, 23, 26)});
    // The worker is on leave over the whole month.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT) values (1, 10, 1, '2025-12-01')");
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    TParCalculo semAfastados;
    // Turns on the filter by situation without choosing any group, so a worker on leave falls
    // outside the deletion.
    semAfastados.wFiltraSituacoes = true;
    // The return value is the number of convocations deleted; here it is 0 and both headers stay.
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "", 0, 202601, semAfastados), 0);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT"), 2);
    // Without that filter the leave's group goes, one convocation at a time when asked.
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "BDCODCOL = 10", 2, 202601, TParCalculo()), 1);
    EXPECT_EQ(LinhasDe("select BDCODCONTTI from QRHF_EMP_TFOLHAINT"), std::vector<std::string>{"1"});
    // Without the leave the worker is no longer in an excluded group, so the same filter that
    // deleted nothing above now deletes the remaining convocation 1.
    Exec("delete from QRH_EMP_TSITCOL where BDCODCOL = 10");
    EXPECT_EQ(m->ProcessoExclusao("BDCODEMP = 1", "", 0, 202601, semAfastados), 1);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHAINT") + Conta("select count(*) from QRHF_EMP_TVERBAINT") +
                  Conta("select count(*) from TOL_QRHF_EMP_TCALC_INT"),
              0);
    // The semicolon would start a second statement. The text is refused as a whole and not run up
    // to that point.
    EXPECT_THROW(m->ProcessoExclusao("BDCODEMP = 1; delete from QRHF_EMP_TFOLHANORMAL", "", 0, 202601, TParCalculo()),
                 EDadosInvalidos);
}

// Covers two stores with the same filters: whole convocations and the shares kept per taker. Each
// case starts from the same rows and lists what must remain, so a filter that deletes too much
// fails just like one that deletes too little.
TEST_F(FolhaIntermitenteTest, TheDeletionByFilterTakesOnlyTheCostCentreUnionClassAndFunctionFiltered) {
    for (const char *t : {"QRH_EMP_TCOL_VINC", "QRH_EMP_TCOLCON_VINC", "QRH_EMP_TCOL_VINCDIA", "QRHF_EMP_TPREPFN"})
        Exec(std::string("delete from ") + t + " where BDCODEMP = 1 and BDCODCOL in (10, 17)");
    // Union 5 for both until 17 moves to 7 in 01/2026 (10 only in 02/2026); class 3 and 4; job function 8 on
    // the month's first day for 10 only (17 takes it on the second day); taker rows at cost centres 41, 42.
    for (const char *l :
         {"insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 10, 202401, 5)",
          "insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 10, 202602, 7)",
          "insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 17, 202401, 5)",
          "insert into QRH_EMP_TCOL_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODSINTRAB) values (1, 17, 202601, 7)",
          "insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 10, 202401, 3)",
          "insert into QRH_EMP_TCOLCON_VINC (BDCODEMP, BDCODCOL, BDREFCOL, BDCODCLA) values (1, 17, 202401, 4)",
          "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 10, '2025-12-01', 8)",
          "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 17, '2025-12-01', 9)",
          "insert into QRH_EMP_TCOL_VINCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDCODTFUC) values (1, 17, '2026-01-02', "
          "8)"})
        Exec(l);
    // Worker 10 has one taker row, at centre 41. Worker 17 has two, order 1 at 41 and order 2 at
    // 42, and these orders match the shares inserted in the loop below.
    for (const char *l : {"(1, 10, 202601, 1, '2026-01-01', 1, 41)", "(1, 17, 202601, 1, '2026-01-01', 1, 41)",
                          "(1, 17, 202601, 2, '2026-01-15', 1, 42)"})
        Exec(std::string("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, "
                         "BDCODCENTRO, BDCODTPCC) values ") +
             l);
    const struct {
        // At most one of the four is set per case. For union 5 in January, worker 10 still has it
        // because his change starts in 202602, while 17 moved to 7 in 202601: 10 is deleted and 17
        // stays. For function 8, worker 17 stays because on 1 January he still has 9.
        const char *centro, *sindicato, *classe, *funcao;
        std::vector<std::string> ficam, partesFicam; // whole convocations (employee) and shares (employee|order)
    } casos[] = {
        // A whole convocation goes with any of the worker's taker rows at the centre, a share with its own.
        {"BDCODTPCC = 42", "", "", "", {"10"}, {"17|1"}},
        {"BDCODTPCC = 41", "", "", "", {}, {"17|2"}},
        {"", "BDCODSINTRAB = 5", "", "", {"17"}, {"17|1", "17|2"}},
        {"", "BDCODSINTRAB = 7", "", "", {"10"}, {}},
        {"", "", "BDCODCLA = 3", "", {"17"}, {"17|1", "17|2"}},
        {"", "", "", "BDCODTFUC = 8", {"17"}, {"17|1", "17|2"}},
        {"", "", "", "", {}, {}},
    };
    std::unique_ptr<TFolhaIntermitenteMGR> m(TFolhaIntermitenteMGR::CreateMgr(nullptr));
    std::unique_ptr<TQRHF_EMP_TFOLHATOMINTMGR> t(TQRHF_EMP_TFOLHATOMINTMGR::CreateMgr(nullptr));
    for (const auto &caso : casos) {
        // Worker 10's convocation stored whole, worker 17's and his shares at both takers.
        Exec("delete from QRHF_EMP_TFOLHAINT");
        // Both tables are emptied for each case, since the case before may have left rows that
        // would collide with the inserts or distort the result.
        Exec("delete from QRHF_EMP_TFOLHATOMINT");
        for (int col : {10, 17})
            Exec("insert into QRHF_EMP_TFOLHAINT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDDATAPGTOFN) values (1, " +
                 std::to_string(col) + ", 202601, 1, '2026-01-12')");
        for (int ordem : {1, 2})
            Exec("insert into QRHF_EMP_TFOLHATOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
                 "BDDATAPGTOFT) values (1, 17, 202601, 2, " +
                 std::to_string(ordem) + ", '2026-01-20')");
        // A new filter per case, so that no condition carries over from the one before.
        TParCalculo filtro;
        filtro.wCentrodeCusto = caso.centro;
        filtro.wSindicato = caso.sindicato;
        filtro.wClasse = caso.classe;
        filtro.wFuncao = caso.funcao;
        m->ProcessoExclusao("BDCODEMP = 1", "", 0, 202601, filtro);
        // The same filter goes to the shares. For centre 42 the results differ: the whole
        // convocation of worker 17 is deleted, but of his shares only order 2 is, and order 1
        // remains.
        t->ProcessoExclusao("BDCODEMP = 1", "", 0, 202601, 0, filtro);
        // Since at most one text is filled in, joining them gives the filter in use as the label
        // of a failure. It is empty for the last case, where no filter is set and everything goes.
        const std::string como = std::string(caso.centro) + caso.sindicato + caso.classe + caso.funcao;
        EXPECT_EQ(LinhasDe("select BDCODCOL from QRHF_EMP_TFOLHAINT order by 1"), caso.ficam) << como;
        EXPECT_EQ(LinhasDe("select BDCODCOL, BDORDEM from QRHF_EMP_TFOLHATOMINT order by 1, 2"), caso.partesFicam)
            << como;
    }
    // A filter text that says more than its codes deletes nothing.
    TParCalculo amplo;
    amplo.wSindicato = "BDCODSINTRAB = 5 or 1 = 1";
    // Both managers must check the filter's texts as they check the company condition: "or 1 = 1"
    // would otherwise widen the deletion to every union.
    EXPECT_THROW(m->ProcessoExclusao("BDCODEMP = 1", "", 0, 202601, amplo), EDadosInvalidos);
    EXPECT_THROW(t->ProcessoExclusao("BDCODEMP = 1", "", 0, 202601, 0, amplo), EDadosInvalidos);
}

} // namespace
} // namespace folha::test
