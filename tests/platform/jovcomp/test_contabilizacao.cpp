/*
 * Tests the posting of accounting entries against a test database. Entries are added to a
 * verification batch, which can be checked for equal debit and credit before
 * ContabilizaLoteVerificacao takes it into the run. The run is then either written by Contabilizar
 * or handed back by GetListaInsertContabilizacao as a script for the caller to execute. The
 * fixture's link statement carries a <GetChave> mark that becomes the posting's key, so joining
 * the link table to QSUC_EMPRESAS_TLAN shows which posting a link belongs to.
 */
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

class ContabilizacaoTest : public test::DatabaseTest {
protected:
    void SetUp() override {
        db.Con().ExecuteImmediate("create table TOL_TESTE (BDCHAVE integer not null, BDCODCOL integer not null)");
        // Plays the caller's own result table: its rows come only from statements handed over with
        // the postings, so its count tells whether they shared the postings' fate.
        db.Con().ExecuteImmediate("create table T_CALC (BDCODCOL integer not null primary key, BDVALOR numeric(18,4))");
    }
    // An empty account leaves that side out, so ("3.1.01", "") gives a lone debit. col ends up in
    // the link row and lets a test tell postings apart.
    static TLancamentoContabil Lanc(Currency valor, const char *debito, const char *credito, int col) {
        TLancamentoContabil l;
        l.CodEmp = 1;
        l.Data = TDateTime::EncodeDate(2025, 1, 31);
        l.ContaDebito = debito;
        l.ContaCredito = credito;
        l.Valor = valor;
        l.ChaveConfig = "LIQFN(";
        // The mark stays as plain text until the posting has a key; with col 7 the statement ends
        // in "values (<GetChave>, 7)".
        l.SqlVinculo = "insert into TOL_TESTE (BDCHAVE, BDCODCOL) values (<GetChave>, " + std::to_string(col) + ")";
        return l;
    }
    // The name is joined straight into the SQL, so it must be a plain table name.
    int Count(const std::string &table) {
        TSQLMGR q(nullptr);
        q.CommandText("select count(*) N from " + table);
        return q.FN("N").AsInteger();
    }
    TDAOFactory owner{nullptr, "dmJOV", "tbOwner", ""};
};

TEST_F(ContabilizacaoTest, BatchesAreCheckedAndAcceptedIntoTheRun) {
    TContabilizacaoMGR *mgr = owner.Criar_Contabilizacao(200);
    mgr->CriaLoteVerificacao();
    mgr->AddLancamento(Lanc(100.10_brl, "3.1.01", "", 1));
    // A debit of 100.10 stands against no credit yet; the matching credit added next brings both
    // sides to 100.10.
    EXPECT_FALSE(mgr->Debito_Credito_Lote_OK(false));
    mgr->AddLancamento(Lanc(100.10_brl, "", "2.1.05", 1));
    EXPECT_TRUE(mgr->Debito_Credito_Lote_OK(false));
    mgr->ContabilizaLoteVerificacao();

    mgr->CriaLoteVerificacao();
    mgr->AddLancamento(Lanc(5.00_brl, "3.1.01", "", 2));
    mgr->ClearContabilizacaoLote(); // an unbalanced employee is dropped
    // The dropped 5.00 must not reach the run's totals, which would otherwise show a debit of
    // 105.10 against 100.10.
    EXPECT_EQ(mgr->FValor_Debito, 100.10_brl);
    EXPECT_EQ(mgr->FValor_Credito, 100.10_brl);
    EXPECT_TRUE(mgr->Debito_Credito_OK(false));
    // The debit and the credit were added as separate entries, and they stay separate.
    EXPECT_EQ(mgr->Lancamentos().size(), 2u);
}

TEST_F(ContabilizacaoTest, ContabilizarWritesStatementsEntriesAndLinksTogether) {
    TContabilizacaoMGR *mgr = owner.Criar_Contabilizacao();
    mgr->CriaLoteVerificacao();
    // With both accounts filled, one entry balances by itself.
    mgr->AddLancamento(Lanc(50.00_brl, "3.1.01", "2.1.05", 7));
    mgr->ContabilizaLoteVerificacao();
    TListaScript statements;
    statements.Add("insert into T_CALC values (7, 50)");
    mgr->Contabilizar(statements);
    EXPECT_EQ(Count("T_CALC"), 1);
    EXPECT_EQ(Count("QSUC_EMPRESAS_TLAN"), 1);
    ASSERT_EQ(mgr->ChavesGeradas().size(), 1u);
    TSQLMGR q(nullptr);
    // The join yields a row only if the mark was replaced by the key stored with the posting.
    q.CommandText("select l.BDVALOR, t.BDCODCOL from QSUC_EMPRESAS_TLAN l join TOL_TESTE t on t.BDCHAVE = l.BDCHAVE");
    ASSERT_EQ(q.RecordCount(), 1) << "the link row carries the posting key";
    EXPECT_EQ(q.FN("BDVALOR").AsCurrency(), 50.00_brl);
    EXPECT_EQ(q.FN("BDCODCOL").AsInteger(), 7);
}

TEST_F(ContabilizacaoTest, TheInsertListCarriesTheStatementsThePostingsAndTheirLinksForTheCallersScript) {
    TContabilizacaoMGR *mgr = owner.Criar_Contabilizacao();
    mgr->CriaLoteVerificacao();
    mgr->AddLancamento(Lanc(50.00_brl, "3.1.01", "2.1.05", 7));
    mgr->AddLancamento(Lanc(20.00_brl, "3.1.02", "2.1.05", 8));
    mgr->ContabilizaLoteVerificacao();
    TListaScript statements;
    statements.Add("insert into T_CALC values (7, 70)");
    // The caller owns the list and decides when it runs.
    const std::unique_ptr<TListaScript> lista = mgr->GetListaInsertContabilizacao(statements);
    // The caller's statement, then each posting followed by its link row; nothing is written yet.
    EXPECT_EQ(lista->Count(), 5);
    EXPECT_EQ(Count("QSUC_EMPRESAS_TLAN"), 0);
    // An empty text is the success answer of Executa_Script; Contabilizar reports failure by
    // throwing instead.
    EXPECT_EQ(TDAOFactory::Executa_Script(*lista), "");
    EXPECT_EQ(Count("T_CALC"), 1);
    TSQLMGR q(nullptr);
    q.CommandText("select l.BDVALOR, t.BDCODCOL from QSUC_EMPRESAS_TLAN l join TOL_TESTE t on t.BDCHAVE = l.BDCHAVE "
                  "order by t.BDCODCOL");
    ASSERT_EQ(q.RecordCount(), 2) << "each link row carries its own posting's key";
    EXPECT_EQ(q.FN("BDVALOR").AsCurrency(), 50.00_brl);
    q.Next();
    EXPECT_EQ(q.FN("BDVALOR").AsCurrency(), 20.00_brl);
    EXPECT_EQ(q.FN("BDCODCOL").AsInteger(), 8);
}

TEST_F(ContabilizacaoTest, AFailureWritesNothing) {
    TContabilizacaoMGR *mgr = owner.Criar_Contabilizacao();
    auto bad = Lanc(50.00_brl, "3.1.01", "2.1.05", 7);
    // The fixture creates no such table, so the link statement fails and must take the posting and
    // the T_CALC row with it.
    bad.SqlVinculo = "insert into TOL_NAO_EXISTE values (<GetChave>)";
    mgr->AddLancamento(bad);
    mgr->ContabilizaLoteVerificacao();
    TListaScript statements;
    statements.Add("insert into T_CALC values (8, 1)");
    EXPECT_THROW(mgr->Contabilizar(statements), TErroContabilizacao);
    EXPECT_EQ(Count("T_CALC"), 0);
    EXPECT_EQ(Count("QSUC_EMPRESAS_TLAN"), 0);
}

TEST_F(ContabilizacaoTest, InsideAScriptTransactionAFailureUndoesOnlyItsOwnPostings) {
    TContabilizacaoMGR *mgr = owner.Criar_Contabilizacao();
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    auto ok = Lanc(10.00_brl, "3.1.01", "2.1.05", 1);
    // Two marks and a trailing "; " check that both marks get the same key and that the ending
    // does not stop the statement from running.
    ok.SqlVinculo = "insert into TOL_TESTE (BDCHAVE, BDCODCOL) values (<GetChave>, <GetChave>); ";
    mgr->AddLancamento(ok);
    mgr->ContabilizaLoteVerificacao();
    TListaScript first;
    first.Add("insert into T_CALC values (1, 10)");
    mgr->Contabilizar(first);
    ASSERT_EQ(mgr->ChavesGeradas().size(), 1u);
    // Copied before the run is cleared, because the link row is compared with it at the end.
    int64_t key = mgr->ChavesGeradas()[0];
    mgr->ClearContabilizacao();

    auto bad = Lanc(20.00_brl, "3.1.01", "2.1.05", 2);
    bad.SqlVinculo = "insert into TOL_NAO_EXISTE values (<GetChave>)";
    mgr->AddLancamento(bad);
    mgr->ContabilizaLoteVerificacao();
    TListaScript second;
    second.Add("insert into T_CALC values (2, 20)");
    EXPECT_THROW(mgr->Contabilizar(second), TErroContabilizacao);
    // Commits the outer transaction, which the failed second call left open: the row for 10 stays,
    // the one for 20 is gone.
    TDAOFactory::ExecutaScriptTrans_Commit();

    EXPECT_EQ(Count("T_CALC"), 1);
    EXPECT_EQ(Count("QSUC_EMPRESAS_TLAN"), 1);
    TSQLMGR q(nullptr);
    q.CommandText("select BDCHAVE, BDCODCOL from TOL_TESTE");
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FN("BDCHAVE").AsLargeInt(), key) << "every <GetChave> of the link row is the posting key";
    EXPECT_EQ(q.FN("BDCODCOL").AsLargeInt(), key);
}

} // namespace
