// The stored 13th-salary provision on the demo company: an employee's month stored with its split lines
// and postings only when every posting found its accounts and they balance; zeroed months; a month
// provisioned again replaces its rows and entries; the period posted again from the split rows; the
// deletion of a month; the selects the provision calculation and the vacation ask.
#include "payroll/uTiposDeFolha.h"
#include "payroll/vacation/uProvisao13DBMGR.h"
#include "payroll/vacation/uProvisao13Gravadas.h"
#include "payroll/vacation/uRateioProvisao13.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uParametrosRelatorio_RH.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// The parse result is dereferenced without a check, so the text passed must be a valid amount.
// Text literals keep the cents exact, which the comparisons below rely on.
Currency C(const char *v) { return *Currency::Parse(v); }

// Each message is followed by a line break, so an empty list gives an empty text. Comparing the
// whole text therefore checks the number, the order and the wording of the messages at once.
std::string Texto(const TInconsistencias_JOV &l) {
    std::string t;
    for (const TInconsistencia &i : l.Itens())
        t += i.Texto + "\n";
    return t;
}

// Fixture of the provision tests on the demo database. A test fills a TDadosProvisao13 with the
// static helpers, stores it through the manager that Grava prepares and reads the tables back with
// plain SQL, so the checks do not depend on the manager's own selects.
class Provisao13Test : public DemoDatabaseTest {
protected:
    // The manager receives a pointer to the fixture's list, so the list must outlive it; the tests
    // keep the manager in a local variable, which is gone before the fixture's members are. The
    // list is attached before PrepareGravacao, so preparation already has it.
    std::unique_ptr<TProvisao13MGR> Grava() {
        std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner, true));
        m->FInconsistencias = &lista;
        m->PrepareGravacao();
        return m;
    }

    //! A line with its seven amounts.
    static void Valores(TLinhaProvisao13 &l, const char *dt, const char *fgts, const char *inss, const char *terc,
                        const char *rat, const char *ratapo, const char *pis) {
        // The order of the arguments is the order of the columns in the tests' selects: salary,
        // FGTS, INSS, third parties, RAT, special-retirement RAT, PIS. Swapping two of them would
        // still compile, since they have the same type.
        l.FDTSalario = C(dt);
        l.FFGTS = C(fgts);
        l.FINSS = C(inss);
        l.FTERC_FPAS = C(terc);
        l.FCNAE_RAT = C(rat);
        l.FRATAPO = C(ratapo);
        l.FPIS = C(pis);
    }

    //! Employee prCol's provision of the month: principal, the twelfth and the balance, each split in two
    //! cost centres (allocation orders 3 and 0) but the balance, which has one share.
    static void Provisao(TDadosProvisao13 &d, int prCol, int prRef) {
        // The figures are chosen so that they can be checked by hand: the principal line's amounts
        // add up to 1440.73 and the twelfth's to 480.24, the totals expected in the stored rows.
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        d.FReferencia = prRef;
        d.FNomeCol = "Colaborador " + std::to_string(prCol);
        d.FSalBase = C("4061.75");
        d.FAdicionaisInt = C("120.50");
        d.FMedias = C("33.3333");
        d.FOutrasBases = C("0");
        d.FBaseFGTS = C("4215.58");
        d.FBaseINSS = C("4215.58");
        d.FBasePIS = C("4215.58");
        d.FProporc = 3;
        d.FObservacao = "3/12 avos";
        // The principal and the balance have equal amounts, and the twelfth is a third of the
        // principal's salary (351.30 x 3 = 1053.90), in keeping with the three twelfths in
        // FProporc.
        Valores(*d.Add(TTipoProvisao13::tp13Principal), "1053.90", "84.31", "210.78", "60.12", "21.08", "0", "10.54");
        Valores(*d.Add(TTipoProvisao13::tp13_1_12Avos), "351.30", "28.10", "70.26", "20.04", "7.03", "0", "3.51");
        Valores(*d.Add(TTipoProvisao13::tp13Saldo), "1053.90", "84.31", "210.78", "60.12", "21.08", "0", "10.54");
        // The shares of a line must add up to it to the cent. Where an amount is odd in cents the
        // first share takes the extra one: FGTS 84.31 is 42.16 + 42.15.
        TLinhaProvisao13 *r = d.AddRateio(TTipoProvisao13::tp13Principal);
        Valores(*r, "526.95", "42.16", "105.39", "30.06", "10.54", "0", "5.27");
        // Set on the first share of the pair; the second keeps the initial value, so that the
        // tests see both an allocation order that is stored and one that is stored as null.
        r->FOrdemHistorico = 3;
        r = d.AddRateio(TTipoProvisao13::tp13Principal);
        Valores(*r, "526.95", "42.15", "105.39", "30.06", "10.54", "0", "5.27");
        r = d.AddRateio(TTipoProvisao13::tp13_1_12Avos);
        // The twelfth has two odd amounts, RAT 7.03 = 3.52 + 3.51 and PIS 3.51 = 1.76 + 1.75. The
        // two shares thus post different PIS values, which tells their entries apart.
        Valores(*r, "175.65", "14.05", "35.13", "10.02", "3.52", "0", "1.76");
        r->FOrdemHistorico = 3;
        r = d.AddRateio(TTipoProvisao13::tp13_1_12Avos);
        Valores(*r, "175.65", "14.05", "35.13", "10.02", "3.51", "0", "1.75");
        Valores(*d.AddRateio(TTipoProvisao13::tp13Saldo), "1053.90", "84.31", "210.78", "60.12", "21.08", "0", "10.54");
    }

    //! A provision of one line (and one share) of the type.
    static void Linha(TDadosProvisao13 &d, int prCol, int prRef, TTipoProvisao13 prTipo, const char *dt,
                      const char *fgts = "0") {
        // The share repeats the line, so nothing is lost in the split. FNomeCol is not filled in,
        // which is why the entry texts expected for these provisions end in the employee code and
        // a blank.
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        d.FReferencia = prRef;
        Valores(*d.Add(prTipo), dt, fgts, "0", "0", "0", "0", "0");
        Valores(*d.AddRateio(prTipo), dt, fgts, "0", "0", "0", "0", "0");
    }

    // Meant for selects that give a number in their first row, as count(*) does even over an empty
    // table. A select without rows would make at(0) throw and fail the test.
    static int Conta(const std::string &sql) { return std::stoi(LinhasDe(sql).at(0)); }

    //! The ledger entries of the provision: key, debit and credit accounts, value.
    static std::vector<std::string> Lancamentos() {
        // The inner join brings just the entries that have a link to a split line; the tests count
        // QSUC_EMPRESAS_TLAN by itself when they need the total. Sorting by employee, month, split
        // order and then entry key keeps the entries of one share together, in key order.
        return LinhasDe("select L.BDCHAVECONFIG, L.BDCONTADEBITO, L.BDCONTACREDITO, L.BDVALOR, L.BDCOMPLEMENTO "
                        "from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TPROV13_DET K on (K.BDCHAVE = L.BDCHAVE) "
                        "order by K.BDCODCOL, K.BDREFP13, K.BDORDEM, L.BDCHAVE");
    }

    // Owner handed to the managers the tests create. As a fixture member it is still alive when
    // the managers held by local variables are destroyed.
    TComponent owner{nullptr};
    // Shared by every manager that Grava makes in the same test, so messages accumulate: an empty
    // text at the end of a test with two runs means that neither run complained.
    TInconsistencias_JOV lista;
};

// The second argument of CreateMgr picks the data module: true binds the manager to the one for
// registration, false to the one for consultation. The summing manager is a consultation one and
// has no FDAOIncorporadora. The detail writer is asserted before its names are read, since a null
// there would end the run.
TEST_F(Provisao13Test, TheManagersAreBoundToTheirTablesDataSetsAndModules) {
    std::unique_ptr<TProvisao13MGR> cad(TProvisao13MGR::CreateMgr(&owner, true));
    std::unique_ptr<TProvisao13MGR> con(TProvisao13MGR::CreateMgr(&owner, false));
    std::unique_ptr<TProvisao13MGR> soma(TProvisao13MGR::CreateMgrSoma(&owner));
    EXPECT_EQ("QRHF_EMP_TPROVISAO13", cad->TableName());
    EXPECT_EQ("tbProvisao13", cad->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaCadastro", cad->DataModule());
    EXPECT_EQ("dmFolhaEmpresaConsulta", con->DataModule());
    EXPECT_EQ("tbProvisao13Soma", soma->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaConsulta", soma->DataModule());
    EXPECT_NE(nullptr, cad->FDAOIncorporadora);
    EXPECT_EQ(nullptr, soma->FDAOIncorporadora);
    ASSERT_NE(nullptr, cad->FDAOGravaDet);
    EXPECT_EQ("QRHF_EMP_TPROVISAO13_DET", cad->FDAOGravaDet->TableName());
    EXPECT_EQ("tbQRHF_EMP_TPROVISAO13_DET", cad->FDAOGravaDet->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaCadastro", cad->FDAOGravaDet->DataModule());
    EXPECT_EQ("Provisão de 13º salário", cad->GetDescricaoClasseRecontabiliza());
}

// Follows one provision through header rows, split lines and ledger entries. Three lines go in
// with five shares, but the entries come from the two shares of the twelfth alone.
TEST_F(Provisao13Test, AMonthIsStoredWithItsSplitLinesAndOnlyTheTwelfthIsPosted) {
    auto m = Grava();
    TDadosProvisao13 d;
    Provisao(d, 1, 202603);
    // The deletion precedes the post, as in a real run, and has to be harmless when the month has
    // no rows yet.
    m->DeleteProvisao(1, 1, 202603);
    m->PostProvisao(d);
    m->CommitProvisao();
    EXPECT_EQ("", Texto(lista));

    // One header row per line, the bases repeated; no cost centre: 0 in the keys, null in the copies.
    EXPECT_EQ((std::vector<std::string>{
                  "0|0|0|||4061.75|120.5|33.3333|1053.9|84.31|210.78|60.12|21.08|0|10.54|1440.73|4215.58|3|3/12 "
                  "avos|FALSE|FALSE",
                  "5|0|0|||4061.75|120.5|33.3333|1053.9|84.31|210.78|60.12|21.08|0|10.54|1440.73|4215.58|3|3/12 "
                  "avos|FALSE|FALSE",
                  "6|0|0|||4061.75|120.5|33.3333|351.3|28.1|70.26|20.04|7.03|0|3.51|480.24|4215.58|3|3/12 "
                  "avos|FALSE|FALSE"}),
              LinhasDe("select BDLINHAP13, BDPLANOCC, BDORDEMCCP13, BDCODCENTRO, BDCODTPCC, BDSALBASEP13, "
                       "BDADICIONAISP13, BDMEDIASP13, BDVLR13SALP13, BDFGTSP13, BDINSSP13, BDTERCFPASP13, "
                       "BDCNAERATP13, BDRATAPOP13, BDPISP13, BDTOTP13, BDBASEINSSP13, BDPROPP13, BDOBSERVACAO, "
                       "BDRESCISAOP13, BDPORTOMADORP13 from QRHF_EMP_TPROVISAO13 where BDCODCOL = 1 and BDREFP13 = "
                       "202603 order by BDLINHAP13"));
    // The total is the sum of the seven amounts on every row.
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAO13 where abs(BDTOTP13 - (BDVLR13SALP13 + BDFGTSP13 + "
                       "BDINSSP13 + BDTERCFPASP13 + BDCNAERATP13 + BDRATAPOP13 + BDPISP13)) > 0.00001"));
    // The split lines in list order, the allocation order null when it has none.
    EXPECT_EQ((std::vector<std::string>{"0|0|3|526.95|42.16", "1|0||526.95|42.15", "2|6|3|175.65|14.05",
                                        "3|6||175.65|14.05", "4|5||1053.9|84.31"}),
              LinhasDe("select BDORDEM, BDLINHAP13, BDCODHIST, BD13SAL, BDFGTS from QRHF_EMP_TPROVISAO13_DET where "
                       "BDCODCOL = 1 and BDREFP13 = 202603 order by BDORDEM"));
    // Only the two shares of the twelfth are posted, each non-zero amount from expense to liability,
    // on the last day of the month; the zero RAT of special retirement is not posted.
    const std::vector<std::string> lan = Lancamentos();
    // Two shares with six non-zero amounts each: 2 x 6 = 12. A zero amount that was posted would
    // raise the count to 14.
    ASSERT_EQ(12u, lan.size());
    // Entries 0 to 5 belong to the first share of the twelfth and 6 to 11 to the second. Within a
    // share the salary comes first, then FGTS, and PIS is last, at index 5.
    EXPECT_EQ("PROV13|31201|21201|175.65|1/12 avos 13º salário 03/2026 - 1 Colaborador 1", lan[0]);
    EXPECT_EQ("PROV13FGTS|31202|21202|14.05|1/12 avos FGTS 13º salário 03/2026 - 1 Colaborador 1", lan[1]);
    EXPECT_EQ("PROV13PIS|31207|21207|1.76|1/12 avos PIS 13º salário 03/2026 - 1 Colaborador 1", lan[5]);
    // One distinct row for the twelve entries proves that they have the same date, line type 6,
    // cost centre 0 and company.
    EXPECT_EQ((std::vector<std::string>{"31/03/2026|6|0|1"}),
              LinhasDe("select distinct L.BDDATA, K.BDLINHAP13, K.BDORDEMCCP13, K.BDCODEMPSUC from "
                       "QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TPROV13_DET K on (K.BDCHAVE = L.BDCHAVE)"));
    // 480.24 is the total of the twelfth line, so the split into shares neither lost nor added a
    // cent on either side.
    EXPECT_EQ((std::vector<std::string>{"480.24|480.24"}),
              LinhasDe("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN"));
}

// The payment adjustment is given as 100.00 and 8.00 but posted as -100 and -8, with the debit and
// credit accounts left where they are. The transfer keeps its sign and the same accounts, and
// differs by its configuration key.
TEST_F(Provisao13Test, APaymentAdjustmentIsPostedWithItsSignAndATransferUnderItsOwnKeys) {
    auto m = Grava();
    TDadosProvisao13 pagto, transf;
    Linha(pagto, 1, 202604, TTipoProvisao13::tp13AcertoPagto, "100.00", "8.00");
    Linha(transf, 2, 202604, TTipoProvisao13::tp13AcertoTransf, "50.00");
    m->PostProvisao(pagto);
    m->PostProvisao(transf);
    m->CommitProvisao();
    EXPECT_EQ("", Texto(lista));
    EXPECT_EQ((std::vector<std::string>{"PROV13|31201|21201|-100|Acerto pagamento 13º salário 04/2026 - 1 ",
                                        "PROV13FGTS|31202|21202|-8|Acerto pagamento FGTS 13º salário 04/2026 - 1 ",
                                        "PROV13TRAN|31201|21201|50|Acerto transferência 13º salário 04/2026 - 2 "}),
              Lancamentos());
}

TEST_F(Provisao13Test, APostingWithoutItsAccountsStoresNothingOfTheMonth) {
    // Transfers between companies lose their FGTS entry; tax adjustments their credit account.
    Exec("delete from TCONF_CONTAS_ONLINE_CHAVES where BDCHAVECONFIG = 'PROV13FGTSTRANEMP'");
    // A zero account is treated as a missing one: the configuration row exists, so the message is
    // not the one for an absent key. The two cases thus produce two different messages.
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = 0 where BDCHAVECONFIG = 'PROV13TRIB'");
    auto m = Grava();
    TDadosProvisao13 a, b, c;
    // The salary amount of this employee gives no message of its own; the missing FGTS key alone
    // is enough to keep the whole month out, header rows included.
    Linha(a, 1, 202604, TTipoProvisao13::tp13AcertoTransfEmp, "10.00", "0.80");
    Linha(b, 2, 202604, TTipoProvisao13::tp13AcertoTributacao, "5.00");
    Linha(c, 3, 202604, TTipoProvisao13::tp13_1_12Avos, "7.00");
    m->PostProvisao(a);
    m->PostProvisao(b);
    m->PostProvisao(c);
    m->CommitProvisao();
    // One message for each refused employee, in the order they were posted. The third employee of
    // the same batch is not affected, as the checks below show.
    EXPECT_EQ("Não existe configuração para contabilização da provisão do FGTS 13º salário\n"
              "Na configuração para contabilização da provisão do 13º salário deve existir conta para débito e "
              "crédito!\n",
              Texto(lista));
    // Only employee 3 was stored and posted.
    EXPECT_EQ((std::vector<std::string>{"3|6"}),
              LinhasDe("select BDCODCOL, BDLINHAP13 from QRHF_EMP_TPROVISAO13 order by BDCODCOL"));
    EXPECT_EQ(1, Conta("select count(*) from QRHF_EMP_TPROVISAO13_DET"));
    EXPECT_EQ((std::vector<std::string>{"PROV13|31201|21201|7|1/12 avos 13º salário 04/2026 - 3 "}), Lancamentos());
}

// Performs by hand what a post does, AddOnline and then GravaProvisaoContabilizada, because a
// stray entry has to be slipped in between the two. FPodeGravar is set first, as there is no
// PostProvisao call here to do it.
TEST_F(Provisao13Test, PostingsThatDoNotBalanceStoreNothingOfTheMonth) {
    auto m = Grava();
    TDadosProvisao13 d;
    Linha(d, 1, 202604, TTipoProvisao13::tp13_1_12Avos, "10.00");
    m->FPodeGravar = true;
    m->AddOnline(d);
    // A posting on the debit side only leaves the employee's batch out of balance.
    TLancamentoContabil so;
    // With no credit account and no credit value, the debit side becomes 10.00 + 1.00 = 11.00
    // against a credit of 10.00.
    so.CodEmp = 1;
    so.ContaDebito = Variant("31201");
    so.Valor = C("1.00");
    m->FContabilizacao->AddLancamento(so);
    m->GravaProvisaoContabilizada(d);
    m->CommitProvisao();
    EXPECT_EQ("Existe diferença entre débito e crédito nos valores contabilizados.\n", Texto(lista));
    // The balance is checked before anything is kept, so header rows, split lines and entries are
    // absent together; a month stored without its entries would be out of step with the ledger.
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAO13"));
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAO13_DET"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

// A type that makes no postings leaves debit and credit both at zero, which counts as balanced.
// Refusing an empty batch would lose months that have nothing to post.
TEST_F(Provisao13Test, AMonthWithoutPostedLinesIsStoredWhenItsEmptyBatchBalances) {
    auto m = Grava();
    TDadosProvisao13 d;
    Linha(d, 1, 202604, TTipoProvisao13::tp13PagoMes, "10.00");
    m->PostProvisao(d);
    m->CommitProvisao();
    EXPECT_EQ("", Texto(lista));
    EXPECT_EQ(1, Conta("select count(*) from QRHF_EMP_TPROVISAO13_DET where BDLINHAP13 = 13"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

TEST_F(Provisao13Test, AMonthProvisionedAgainReplacesItsRowsAndEntries) {
    // A new manager on each turn makes the second one a separate run, with no lists or sums left
    // over from the first.
    for (int vez = 0; vez < 2; ++vez) {
        auto m = Grava();
        TDadosProvisao13 d;
        Provisao(d, 1, 202603);
        // This form of DeleteProvisao takes the company and the employee as condition texts; the
        // other tests pass their codes as numbers.
        m->DeleteProvisao("BDCODEMP = 1", "BDCODCOL = 1", 202603);
        m->PostProvisao(d);
        m->CommitProvisao();
    }
    EXPECT_EQ("", Texto(lista));
    // The counts are those of a single run: 3 lines, 5 shares and 12 links with 12 entries. Had
    // the second run added instead of replacing, the entries would be 24.
    EXPECT_EQ(3, Conta("select count(*) from QRHF_EMP_TPROVISAO13"));
    EXPECT_EQ(5, Conta("select count(*) from QRHF_EMP_TPROVISAO13_DET"));
    EXPECT_EQ(12, Conta("select count(*) from TOL_QRHF_EMP_TPROV13_DET"));
    EXPECT_EQ(12, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

// The run's own road: the deletion of the employee's month and the links of its entries, bound; a
// second run gives the very links of the first, each on its split line and on an entry of its own.
TEST_F(Provisao13Test, AMonthProvisionedAgainByTheRunGetsTheSameLinks) {
    // Links of the first run, kept to be compared with those of the second.
    std::vector<std::string> primeira;
    for (int vez = 0; vez < 2; ++vez) {
        auto m = Grava();
        TDadosProvisao13 d;
        Provisao(d, 1, 202603);
        m->DeleteProvisao(1, 1, 202603);
        m->PostProvisao(d);
        m->CommitProvisao();
        // The entry key itself is not selected, so the comparison does not depend on the numbers
        // the entries receive. The value takes part in the sort because the six links of one share
        // are equal in the other columns, and without it their order could change between runs.
        const std::vector<std::string> vinculos =
            LinhasDe("select K.BDCODEMP, K.BDCODCOL, K.BDLINHAP13, K.BDREFP13, K.BDORDEMCCP13, K.BDPLANOCC, K.BDORDEM, "
                     "K.BDCODEMPSUC, L.BDVALOR from TOL_QRHF_EMP_TPROV13_DET K join QSUC_EMPRESAS_TLAN L on L.BDCHAVE "
                     "= K.BDCHAVE order by 1, 2, 3, 4, 5, 6, 7, 9");
        if (vez == 0)
            primeira = vinculos;
        else
            EXPECT_EQ(primeira, vinculos);
    }
    EXPECT_EQ("", Texto(lista));
    EXPECT_EQ(12u, primeira.size());
    // Twelve links with twelve distinct keys, and twelve entries in the ledger below: no two links
    // share an entry and no entry is left over from the first run.
    EXPECT_EQ(12, Conta("select count(distinct BDCHAVE) from TOL_QRHF_EMP_TPROV13_DET"));
    EXPECT_EQ(12, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    // A link must match a split line in all seven key columns. Zero here means that none points to
    // a split line that no longer exists.
    EXPECT_EQ(0, Conta("select count(*) from TOL_QRHF_EMP_TPROV13_DET K where not exists (select 1 from "
                       "QRHF_EMP_TPROVISAO13_DET D where D.BDCODEMP = K.BDCODEMP and D.BDCODCOL = K.BDCODCOL and "
                       "D.BDREFP13 = K.BDREFP13 and D.BDLINHAP13 = K.BDLINHAP13 and D.BDPLANOCC = K.BDPLANOCC and "
                       "D.BDORDEMCCP13 = K.BDORDEMCCP13 and D.BDORDEM = K.BDORDEM)"));
}

// Zeroing replaces whatever the month holds with one row of type 20. The key is remembered in
// FListaExclusao until the batch is committed, so that asking twice for the same month does not
// write two rows.
TEST_F(Provisao13Test, AMonthIsZeroedOncePerBatch) {
    auto m = Grava();
    TDadosProvisao13 d;
    Provisao(d, 1, 202603);
    m->PostProvisao(d);
    m->CommitProvisao();
    m->PostProvisaoZerada(1, 1, 202603);
    m->PostProvisaoZerada(1, 1, 202603);
    // Two requests for the same company, employee and month leave one entry in the list.
    EXPECT_EQ(1, m->FListaExclusao.Count());
    m->CommitProvisao();
    // The month's rows, split lines and entries gave way to one zeroed row.
    EXPECT_EQ((std::vector<std::string>{"20|0|0|0|||0|0|0|0|FALSE|FALSE"}),
              LinhasDe("select BDLINHAP13, BDPLANOCC, BDORDEMCCP13, BDPROPP13, BDCODCENTRO, BDOBSERVACAO, "
                       "BDVLR13SALP13, BDTOTP13, BDSALBASEP13, BDBASEPISP13, BDRESCISAOP13, BDPORTOMADORP13 from "
                       "QRHF_EMP_TPROVISAO13"));
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAO13_DET"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    // A new batch zeroes it again (one row still).
    m->PostProvisaoZerada(1, 1, 202603);
    // The month can be zeroed again after the commit, and the row stored before is removed first;
    // otherwise there would be two.
    m->CommitProvisao();
    EXPECT_EQ(1, Conta("select count(*) from QRHF_EMP_TPROVISAO13"));

    // The zeroing statement of the host, once per key.
    m->CommandText("select * from QRHF_EMP_TPROVISAO13");
    // The manager is opened on the zeroed row first, and the statement comes out with that row's
    // company, employee and month. The second call, for the same key, gives an empty text.
    const std::string sql = m->GetPostProvisaoZerada();
    EXPECT_EQ("", m->GetPostProvisaoZerada());
    // The table is emptied so that the row checked next can come from nothing but the returned
    // statement.
    Exec("delete from QRHF_EMP_TPROVISAO13");
    // The text is run without its last character, which ends the statement in a script and is not
    // part of the command.
    Exec(sql.substr(0, sql.size() - 1));
    EXPECT_EQ((std::vector<std::string>{"1|1|202603|20|0|FALSE"}),
              LinhasDe("select BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDTOTP13, BDRESCISAOP13 from "
                       "QRHF_EMP_TPROVISAO13"));
}

TEST_F(Provisao13Test, ThePeriodIsPostedAgainFromTheSplitLines) {
    {
        // The inner block ends the manager that stored the month before the reposting starts,
        // which then works from the tables alone.
        auto m = Grava();
        TDadosProvisao13 d;
        Provisao(d, 1, 202603);
        m->PostProvisao(d);
        m->CommitProvisao();
    }
    // A line stored without split rows (type 7, an adjustment) and the twelfth's accounts changed.
    Exec("insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDPLANOCC, BDORDEMCCP13, "
         "BDVLR13SALP13, BDFGTSP13) values (1, 2, 202604, 7, 0, 0, 20.5, 1.64)");
    // Changed after the first posting, so entries that still carried the old debit account would
    // show that the period had not really been posted again.
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 31299 where BDCHAVECONFIG = 'PROV13'");
    TInconsistencias_JOV l;
    // Employee 1 has five split rows and employee 2 gets one made from the header line: 5 + 1 = 6.
    // The rows of types that are not posted count too.
    EXPECT_EQ(6, RecontabilizaProvisao13(1, 202601, 202612, l)); // every split row of the period, posted or not
    EXPECT_EQ("", Texto(l));
    // The missing split row was made (order 0, no allocation) and posted with the others, once.
    EXPECT_EQ((std::vector<std::string>{"0||20.5|1.64"}),
              LinhasDe("select BDORDEM, BDCODHIST, BD13SAL, BDFGTS from QRHF_EMP_TPROVISAO13_DET where BDCODCOL = 2"));
    // The 12 entries of the twelfth plus two of the adjustment, 20.5 of salary and 1.64 of FGTS.
    EXPECT_EQ(14, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    EXPECT_EQ(14, Conta("select count(*) from TOL_QRHF_EMP_TPROV13_DET"));
    // The salary entries of the two shares of the twelfth and of the adjustment; the FGTS and the
    // other charges have keys of their own and keep their accounts.
    EXPECT_EQ(3, Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDCONTADEBITO = '31299'"));
    // Once more: the same entries, not twice as many.
    EXPECT_EQ(6, RecontabilizaProvisao13(1, 202601, 202612, l));
    EXPECT_EQ(14, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    const TTipoDeFolha *tipo = TipoDeFolha("provisao-13");
    // The type is looked up by its code and comes back as a pointer, so it is asserted before use.
    ASSERT_NE(nullptr, tipo);
    const TLancamentosGravados t = tipo->Lancamentos(1, 202601, 202612);
    EXPECT_EQ(14, t.lancamentos);
    EXPECT_EQ(t.debito, t.credito);
    // 480.24 of the twelfth + 20.50 + 1.64 = 502.38.
    EXPECT_EQ(C("502.38"), t.debito);
    // Employee 1 in March and employee 2 in April. The four header rows are not what is counted.
    EXPECT_EQ(2, tipo->ContaPeriodo(1, 202601, 202612));
}

// The statements are compared as text and not run. The dates are cut down to year and month, and
// the detail links come before the links of the header.
TEST_F(Provisao13Test, TheRepostingStatementsOfTheLinks) {
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner));
    EXPECT_EQ((std::vector<std::string>{
                  " delete from TOL_QRHF_EMP_TPROV13_DET where bdcodemp = 1 and bdrefp13 between 202602 and 202604",
                  " delete from TOL_QRHF_EMP_TPROV13 where bdcodemp = 1 and bdrefp13 between 202602 and 202604"}),
              m->GetScriptDeleteIntermediarios(TDateTime::EncodeDate(2026, 2, 1), TDateTime::EncodeDate(2026, 4, 30),
                                               0, 1, nullptr));
    // An empty end date leaves the period open: the condition becomes "from this month on" instead
    // of a range.
    EXPECT_EQ((std::vector<std::string>{" delete from TOL_QRHF_EMP_TPROV13_DET where bdcodemp = 1 and bdrefp13 >= 202602",
                                        " delete from TOL_QRHF_EMP_TPROV13 where bdcodemp = 1 and bdrefp13 >= 202602"}),
              m->GetScriptDeleteIntermediarios(TDateTime::EncodeDate(2026, 2, 1), TDateTime(), 0, 1, nullptr));
}

// Two employees with two months each. The check returns an empty text when the deletion may go
// ahead, or else the reason it may not, and the deletion itself is a separate call.
TEST_F(Provisao13Test, AMonthIsDeletedOnlyWhenNoLaterMonthIsStored) {
    auto m = Grava();
    for (int ref : {202602, 202603}) {
        TDadosProvisao13 d;
        Provisao(d, 1, ref);
        m->PostProvisao(d);
        TDadosProvisao13 e;
        Provisao(e, 2, ref);
        m->PostProvisao(e);
    }
    m->CommitProvisao();
    // The reason for a month with nothing stored is different from that of a month followed by a
    // later one. An empty list of employees stands for the whole company.
    EXPECT_EQ("Não há provisão de 13º salário gravada de 01/2026 na empresa 1.", VerificaExclusaoProvisao13(1, {}, 202601));
    EXPECT_EQ("A provisão de 13º salário de 03/2026 do colaborador 1 já foi gravada: exclua antes os meses seguintes.",
              VerificaExclusaoProvisao13(1, {}, 202602));
    // March is the last month stored for employee 2, so nothing stands in the way.
    EXPECT_EQ("", VerificaExclusaoProvisao13(1, {2}, 202603));
    // The caller opens and commits the transaction around ExcluiProvisao13, so the rows, split
    // lines and entries go together.
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    ExcluiProvisao13(1, {2}, 202603);
    TDAOFactory::ExecutaScriptTrans_Commit();
    EXPECT_EQ((std::vector<std::string>{"1|202602|3", "1|202603|3", "2|202602|3"}),
              LinhasDe("select BDCODCOL, BDREFP13, count(*) from QRHF_EMP_TPROVISAO13 group by 1, 2 order by 1, 2"));
    // Its split lines and entries went with it.
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAO13_DET where BDCODCOL = 2 and BDREFP13 = 202603"));
    // Four provisions made 4 x 12 = 48 entries; taking out one leaves 36.
    EXPECT_EQ(36, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    const TTipoDeFolha &tipo = *TipoDeFolha("provisao-13");
    // March is left with employee 1 alone, while February still has both employees, as the next
    // check shows.
    EXPECT_EQ(1, tipo.ContaHolerites({202603, 1, true, {}}));
    EXPECT_EQ(std::set<int>({1, 2}), tipo.Gravados(1, 202602, 1, 99));
    // Removes the last provision of March, so the count for the month falls to zero.
    m->DeleteApuracao(1, 1, 202603);
    EXPECT_EQ(0, tipo.ContaHolerites({202603, 1, true, {}}));
}

// GetTemProvisao13Anterior answers 1 when the year has an earlier month stored but not the one
// just before, 2 when a complementary payroll falls in the month, and 0 otherwise.
TEST_F(Provisao13Test, ThePreviousMonthOfTheYear) {
    const auto linha = [](int col, int ref) {
        Exec("insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13) values (1, " +
             std::to_string(col) + ", " + std::to_string(ref) + ", 0)");
    };
    // One bare header row per month is enough, since the answer depends on which months exist and
    // not on their amounts.
    linha(1, 202512);
    linha(1, 202601);
    linha(2, 202601);
    linha(3, 202602);
    struct Caso {
        int col, ref, esperado;
    } casos[] = {
        {1, 202601, 0}, // January: December is last year's
        {1, 202602, 0}, // the previous month is stored
        {2, 202603, 1}, // a gap in the year
        {3, 202603, 0}, {4, 202603, 0}, // nothing earlier in the year
    };
    // Employee 2 has January but not February, so March gives 1. Employee 3 has February, the
    // month just before, so March gives 0.
    for (const Caso &c : casos)
        EXPECT_EQ(c.esperado, TProvisao13MGR::GetTemProvisao13Anterior(&owner, 1, c.col, c.ref))
            << c.col << " " << c.ref;
    // A complementary payroll paid in the month.
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFCOMP) values (1, 2, 202512, "
         "20260310, 202603)");
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFCOMP) values (1, 4, 202512, "
         "20260110, 202601)");
    // The same employee and month gave 1 above: the complementary payroll takes precedence over
    // the gap. It also counts in January and for an employee with no provision, as the next line
    // shows.
    EXPECT_EQ(2, TProvisao13MGR::GetTemProvisao13Anterior(&owner, 1, 2, 202603));
    EXPECT_EQ(2, TProvisao13MGR::GetTemProvisao13Anterior(&owner, 1, 4, 202601));
}

// One small set of rows serves all the selects. It has a December of the year before, a negative
// adjustment, a zero balance and an opening balance (type 14), so that each filter has something
// to leave out.
TEST_F(Provisao13Test, TheSelectsOfStoredLines) {
    const auto linha = [](int col, int ref, int tipo, const char *valor) {
        Exec("insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13) "
             "values (1, " +
             std::to_string(col) + ", " + std::to_string(ref) + ", " + std::to_string(tipo) + ", " + valor + ", 0)");
    };
    linha(1, 202512, 13, "999");
    linha(1, 202602, 13, "100");
    linha(1, 202602, 10, "-20");
    linha(1, 202603, 13, "50");
    linha(1, 202603, 5, "300");
    linha(1, 202603, 14, "10");
    linha(2, 202602, 5, "0");
    linha(2, 202603, 5, "70");
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner));
    // Paid in the year before the month; with the month equal to the reference only the first part.
    m->SelectTotalPago("BDCODEMP = 1", "", 202603, 202603, true);
    // February gives 100 - 20 = 80. The 999 of December belongs to another year, and the 50 of
    // March is outside while the two months given are equal.
    EXPECT_EQ((std::vector<std::string>{"1|80|2026"}), LinhasDe(*m, {"BDCODCOL", "BDVLR13SALP13", "BDANO"}));
    m->SelectTotalPago("BDCODEMP = 1", "BDCODCOL = 1", 202603, 202604, true);
    // With the second month moved to April, March comes in as well: 100 - 20 + 50 = 130.
    EXPECT_EQ((std::vector<std::string>{"1|130|2026"}), LinhasDe(*m, {"BDCODCOL", "BDVLR13SALP13", "BDANO"}));
    // Last month's balance lines with an amount.
    m->SelectPeriodosComSaldo("BDCODEMP = 1", "", 202604);
    // Asked for April, it looks at the type 5 lines of March.
    EXPECT_EQ((std::vector<std::string>{"1|300", "2|70"}), LinhasDe(*m, {"BDCODCOL", "BDVLR13SALP13"}));
    m->SelectPeriodosComSaldo("BDCODEMP = 1", "", 202603);
    // The balance line of February is employee 2's zero, and a zero balance is left out.
    EXPECT_TRUE(m->IsEmpty());
    // The balance procedure: the month's balance lines, and every earlier line.
    m->Select_SaldoProvisoes("BDCODEMP = 1", "", 202603, 5, false, true);
    EXPECT_EQ((std::vector<std::string>{"1|300", "2|70"}), LinhasDe(*m, {"BDCODCOL", "BDVLR13SALP13"}));
    // A type of -1 puts no restriction on the line type, unlike the 5 of the call before.
    m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202603, -1, false, false);
    EXPECT_EQ(3, m->RecordCount());
    m->Select_SomaProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202603);
    EXPECT_EQ(3, m->RecordCount());
    m->Select_SaldoProvisoesInicial("BDCODEMP = 1", "", 202603, false);
    EXPECT_EQ((std::vector<std::string>{"1|202603|14|10"}),
              LinhasDe(*m, {"BDCODCOL", "BDREFP13", "BDLINHAP13", "BDVLR13SALP13"}));
    // The consultation leaves the opening balance out, and an employee condition needs a company one.
    m->SelectConsulta("", "BDCODCOL = 1", 202603);
    // Employee 2 appears although the condition names employee 1: without a company condition the
    // employee one is ignored, since an employee code means little without its company. Type 14 is
    // missing from employee 1's lines.
    EXPECT_EQ((std::vector<std::string>{"1|5", "1|13", "2|5"}), LinhasDe(*m, {"BDCODCOL", "BDLINHAP13"}));
    // A month of zero asks for all months, and they come with the latest first. The zero balance
    // of February is listed here, unlike in the select of balances.
    m->SelectConsulta("BDCODEMP = 1", "BDCODCOL = 2", 0);
    EXPECT_EQ((std::vector<std::string>{"2|202603|5", "2|202602|5"}),
              LinhasDe(*m, {"BDCODCOL", "BDREFP13", "BDLINHAP13"}));
    // The report: the month's lines in report order (the opening balance is not a report line).
    TParametrosRelatorio_RH par;
    m->Select_Relatorio_Provisao("BDCODEMP = 1", "", 202603, par, false, false, "");
    // The order is a text of two digits, so that 05 sorts before 13.
    EXPECT_EQ((std::vector<std::string>{"1|05|300", "1|13|50", "2|05|70"}),
              LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDVLR13SALP13"}));
    m->Select_Relatorio_Provisao("BDCODEMP = 1", "", 202603, par, true, false, "");
    EXPECT_EQ((std::vector<std::string>{"1|05|300", "1|13|50", "2|05|70"}),
              LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDVLR13SALP13"}));
    // Each line carries how the company issues its guides, from its parameters in force in the month,
    // and the parameters' versions add no line.
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDTIPOEMIGUIAS) values (1, 202604, 1)");
    // The versions in force up to March get 2 and the one from April has 1. A report of March must
    // show 2; taking the newest version would show 1, and joining them without choosing would
    // repeat the lines.
    Exec("update QRHF_BASE_TEMPCALC set BDTIPOEMIGUIAS = 2 where BDCODEMP = 1 and BDREFEMP < 202604");
    for (bool semAdiantamento : {false, true}) {
        m->Select_Relatorio_Provisao("BDCODEMP = 1", "", 202603, par, semAdiantamento, false, "");
        EXPECT_EQ((std::vector<std::string>{"1|05|2", "1|13|2", "2|05|2"}),
                  LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDTIPOEMIGUIAS"}))
            << semAdiantamento;
    }
}

// The condition text has to receive a table alias before it can enter this select. An equality can
// be rewritten so, but ">=" is dropped, and the statement must remain valid without it.
TEST_F(Provisao13Test, TheComplementaryPayrollsOfTerminationsLeaveOutACompanyConditionTheyCannotQualify) {
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner));
    const std::string maior = m->GetSelect_Provisao13RescFC("BDCODEMP >= 1", "", 202603);
    EXPECT_EQ(std::string::npos, maior.find("BDCODEMP >="));
    const std::string igual = m->GetSelect_Provisao13RescFC("BDCODEMP = 1", "BDCODCOL = 2", 202603);
    // The company condition goes to the alias FCV and the employee condition to FC.
    EXPECT_NE(std::string::npos, igual.find("FCV.BDCODEMP = 1"));
    EXPECT_NE(std::string::npos, igual.find("FC.BDCODCOL = 2"));
    // Both texts are also run, which proves that they are valid SQL; the demo data has no rows for
    // them.
    for (const std::string &sql : {maior, igual}) {
        m->CommandText(sql);
        EXPECT_TRUE(m->IsEmpty());
    }
}

TEST_F(Provisao13Test, TheEmployeesWithoutLastMonthsProvision) {
    Exec("insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13) values (1, 1, 202602, 0)");
    std::unique_ptr<TProvisao13MGR> m(TProvisao13MGR::CreateMgr(&owner));
    // Asked for March, it looks for February: employee 1 has it and is left out, and employee 2
    // comes back with 202602, the month that is missing and not the month asked for.
    m->Select_Provisao13ParaZeramento("BDCODEMP = 1", "BDCODCOL in (1, 2)", 202603);
    EXPECT_EQ((std::vector<std::string>{"2|202602"}), LinhasDe(*m, {"BDCODCOL", "BDREFP13"}));
}

//! Allocation rows of the payroll preparation: employee, time, cost-centre plan and centre, order.
std::unique_ptr<TSQLMGR> Alocacoes(const std::vector<std::array<int, 5>> &prLinhas) {
    // A data set built in memory, with fields defined by hand and no table behind it, so the
    // allocation can be tested without preparing a payroll.
    std::unique_ptr<TSQLMGR> d(TSQLMGR::CreateMgr(nullptr));
    for (const char *c : {"BDCODEMP", "BDCODCOL", "BDTEMPO", "BDCODCENTRO", "BDCODTPCC", "BDORDEM"})
        d->AddFieldDef(c, VarType::Integer);
    d->AddFieldDef("BDCTALON", VarType::Text, 40);
    d->AddFieldDef("BDNOMCTA", VarType::Text, 100);
    for (const auto &l : prLinhas) {
        d->Append();
        d->FN("BDCODEMP").SetValue(Variant(1));
        d->FN("BDCODCOL").SetValue(Variant(l[0]));
        d->FN("BDTEMPO").SetValue(Variant(l[1]));
        // BDCODCENTRO holds the cost-centre plan and BDCODTPCC the centre itself, which is why the
        // third and fourth numbers of a row go in this order.
        d->FN("BDCODCENTRO").SetValue(Variant(l[2]));
        d->FN("BDCODTPCC").SetValue(Variant(l[3]));
        d->FN("BDORDEM").SetValue(Variant(l[4]));
        // Classification and name are built from the centre's code, so a share that mixed the data
        // of two centres would be noticed.
        d->FN("BDCTALON").SetValue(Variant("1.1." + std::to_string(l[3])));
        d->FN("BDNOMCTA").SetValue(Variant("Centro " + std::to_string(l[3])));
        d->Post();
    }
    return d;
}

// One text per share: line type, salary, INSS, allocation order, centre, classification and name.
// The two decimals are fixed, so a zero reads 0.00.
std::vector<std::string> Partes(const TDadosProvisao13 &d) {
    std::vector<std::string> r;
    for (int i = 0; i < d.CountRateio(); ++i) {
        const TLinhaProvisao13 &l = *d.ItemsRateio(i);
        r.push_back(std::to_string(Ord(l.TipoProvisao13())) + "|" + l.FDTSalario.ToString(2) + "|" +
                    l.FINSS.ToString(2) + "|" + std::to_string(l.FOrdemHistorico) + "|" + std::to_string(l.FCodCC) +
                    "|" + l.FClassificacaoCC + "|" + l.FNomeCC);
    }
    return r;
}

TEST_F(Provisao13Test, TheLinesAreSharedAmongTheCostCentresByTime) {
    // The first row is employee 2's and must not take part. The three of employee 1 have equal
    // times, the case in which the division leaves cents over.
    auto prep = Alocacoes({{2, 5, 9, 1, 1}, {1, 10, 7, 11, 4}, {1, 10, 7, 12, 5}, {1, 10, 7, 13, 6}});
    TDadosProvisao13 d;
    d.FEmpresa = 1;
    d.FColaborador = 1;
    d.FReferencia = 202603;
    // The last share takes what is left. For the salary, 100.00 / 3 gives 33.33 twice and 100.00 -
    // 66.66 = 33.34. For INSS, 0.05 / 3 rounds to 0.02 twice and leaves 0.01.
    Valores(*d.Add(TTipoProvisao13::tp13_1_12Avos), "100.00", "8.00", "0.05", "0", "0", "0", "0");
    // A line of zeros is shared like the others, into three shares of zero, so the lines keep the
    // same set of centres.
    Valores(*d.Add(TTipoProvisao13::tp13Saldo), "0", "0", "0", "0", "0", "0", "0");
    TRateioProvisao13::CalulaRateioProvisao(prep.get(), 1, 1, d);
    EXPECT_EQ((std::vector<std::string>{"6|33.33|0.02|4|11|1.1.11|Centro 11", "6|33.33|0.02|5|12|1.1.12|Centro 12",
                                        "6|33.34|0.01|6|13|1.1.13|Centro 13", "5|0.00|0.00|4|11|1.1.11|Centro 11",
                                        "5|0.00|0.00|5|12|1.1.12|Centro 12", "5|0.00|0.00|6|13|1.1.13|Centro 13"}),
              Partes(d));
    EXPECT_EQ(7, d.FPlanoCC);
    // The header keeps a single centre, that of the last allocation row.
    EXPECT_EQ(13, d.FCodTPCC);

    // Without allocation rows: one share, equal to the line, with no cost centre.
    TDadosProvisao13 s;
    // Employee 3 has no rows in the data set, so the centre codes stay at zero and the single
    // share carries the full amounts.
    Valores(*s.Add(TTipoProvisao13::tp13Principal), "1053.90", "0", "210.78", "0", "0", "0", "0");
    TRateioProvisao13::CalulaRateioProvisao(prep.get(), 1, 3, s);
    EXPECT_EQ((std::vector<std::string>{"0|1053.90|210.78|0|0||"}), Partes(s));
    EXPECT_EQ(0, s.FCodTPCC);
}

TEST_F(Provisao13Test, ASharedMonthIsStoredAndReadBack) {
    // Times of 3 and 1 give three quarters and one quarter: 75 and 25 of the salary, 6 and 2 of
    // the FGTS.
    auto prep = Alocacoes({{1, 3, 7, 11, 4}, {1, 1, 7, 12, 5}});
    TDadosProvisao13 d;
    Linha(d, 1, 202603, TTipoProvisao13::tp13_1_12Avos, "100.00", "8.00");
    // Linha has already added a share equal to the line. It is cleared before the allocation; left
    // in, the shares would add up to twice the line.
    d.FListaRateio.Clear();
    d.FNomeCol = "Ana";
    TRateioProvisao13::CalulaRateioProvisao(prep.get(), 1, 1, d);
    auto m = Grava();
    m->PostProvisao(d);
    m->CommitProvisao();
    EXPECT_EQ("", Texto(lista));
    EXPECT_EQ((std::vector<std::string>{"0|4|75|6", "1|5|25|2"}),
              LinhasDe("select BDORDEM, BDCODHIST, BD13SAL, BDFGTS from QRHF_EMP_TPROVISAO13_DET order by BDORDEM"));
    // With a cost centre, plan 7 and centre 12 fill both the key columns and the copies, where a
    // month without one has 0 and null. The centre is that of the last share, even though it has
    // the smaller time.
    EXPECT_EQ((std::vector<std::string>{"6|7|12|7|12"}),
              LinhasDe("select BDLINHAP13, BDPLANOCC, BDORDEMCCP13, BDCODCENTRO, BDCODTPCC from QRHF_EMP_TPROVISAO13"));
    // Each share posted under its own cost centre.
    EXPECT_EQ((std::vector<std::string>{"11|75", "11|6", "12|25", "12|2"}),
              LinhasDe("select BDCCDEBITO, BDVALOR from QSUC_EMPRESAS_TLAN order by BDCHAVE"));
    TDadosProvisao13 lida;
    // Reads the month back into an empty object: one line, with the unsplit amount of 100 and the
    // centre of the header.
    ASSERT_TRUE(TRateioProvisao13::CarregaProvisaoGravada(&owner, 1, 1, 202603, lida));
    ASSERT_EQ(1, lida.Count());
    EXPECT_EQ(C("100"), lida.Items(0)->FDTSalario);
    EXPECT_EQ(12, lida.FCodTPCC);
    // A month without stored rows gives false, which lets the caller tell it from a month stored
    // with zeros.
    EXPECT_FALSE(TRateioProvisao13::CarregaProvisaoGravada(&owner, 1, 1, 202604, lida));
}

} // namespace
} // namespace folha::test
