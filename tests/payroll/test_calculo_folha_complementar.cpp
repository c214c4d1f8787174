// The complementary payroll's calculation on the demo company: the employees of the complemented month,
// what the month's earlier payrolls paid, its storage under the payment date and write-off, the
// difference of each case, and the income tax and alimony of the payment.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFichaIRRFMGR.h"
#include "payroll/FolhaComplementarTeste.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

// A row passes when Selecionados(month, filter) holds the employee exactly as the row expects.
// Rows that repeat a month and employee with another filter value isolate the filter: employee 28
// in 01/2026 is in with 0, out with 3 and back in with 100.
TEST_F(CalculoFolhaComplementarTest, SelectsTheEmployeesOfTheComplementedMonth) {
    struct Caso {
        int ref;
        // The termination filter handed to the selection. It is an 8-bit type, which a stream
        // prints as a character, so the failure message converts it to int first.
        uint8_t rescisoes;
        int col;
        bool selecionado;
        const char *porque;
    };
    const Caso casos[] = {
        {201904, 0, 24, false, "terminated in 03/2019: the plain filter leaves the notice projection out"},
        {201904, 5, 24, true, "terminated in 03/2019 with the notice projected to 23/04/2019"},
        {201905, 5, 24, false, "the projection ended before 05/2019"},
        {202601, 0, 27, true, "admitted on 12/01/2026, in the month"},
        {202512, 0, 27, false, "admitted after the month"},
        {202601, 0, 28, true, "terminated on 20/01/2026, in the month"},
        {202601, 3, 28, false, "3 leaves out those terminated by the month's end"},
        {202601, 100, 28, true, "100 keeps those terminated from the 20th"},
        {202601, 0, 26, false, "terminated in 2018"},
        {202601, 99, 26, true, "99 keeps every termination"},
        {202601, 0, 1, true, "an active employee"},
    };
    // EXPECT and not ASSERT, so one failing row does not hide the rows after it.
    for (const Caso &c : casos)
        EXPECT_EQ(Selecionados(c.ref, c.rescisoes).count(c.col) == 1, c.selecionado)
            << c.ref << " filter " << int(c.rescisoes) << " employee " << c.col << ": " << c.porque;
}

// January is calculated and stored first, its figures are read straight from the tables, and the
// complementary calculation must then report the same figures as already paid. The expected values
// come from the database and not from literals, so a change of the demo salary does not break the
// test.
TEST_F(CalculoFolhaComplementarTest, ReadsWhatTheMonthsEarlierPayrollsPaid) {
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency base = Valor("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    const Currency inss = Valor("select BDINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    // Both amounts must be positive before they are compared: a zero here would also equal an
    // empty slot, and the checks of a[0] and a[1] would prove nothing.
    ASSERT_GT(base, Currency()) << TextosDaLista(lista);
    ASSERT_GT(inss, Currency());
    // The item with the highest value is taken so that the amount is certainly not zero and cannot
    // be confused with the zero returned for an unpaid item. The columns are read by position: 0
    // is the code, 1 the value and 2 the reference.
    const auto item = db.Con().Query("select first 1 BDCODVER, BDVALVFN, BDREFVFN from QRHF_EMP_TVERBAFN where "
                                     "BDCODCOL = 1 and BDREFFN = 202601 and BDVALVFN > 0 order by BDVALVFN desc");
    ASSERT_EQ(item.rows.size(), 1u);
    const int codVer = item.rows[0][0].AsInteger();

    TCalculo_FolhaComplementar &c = Complementar();
    // The selection must stand on an employee, since the amounts read below belong to the current
    // one.
    ASSERT_FALSE(c.Eof());
    EXPECT_EQ(c.GetTipoCalculo(), TTipoCalculoRH::tcalcFolhaComplementar);
    // The two tax months follow the payment, made in 03/2026, while GetRefFolhaNormal stays on the
    // complemented month, 01/2026. Mixing them up would tax the difference in a month that is
    // already closed.
    EXPECT_EQ(c.GetRefIRRF(), 202603) << "the income tax belongs to the payment month";
    EXPECT_EQ(c.GetRefContSind(), 202603);
    EXPECT_EQ(c.GetRefFolhaNormal(), 202601);

    // The payroll's totals count once, however many items it has.
    TArrayCurrency a;
    // The array comes back with ten slots, of which 0 is the INSS base and 1 the INSS withheld.
    // Summing the header once per item would inflate them: a base of 5,000 on a payroll of three
    // items would come out as 15,000.
    c.InssMesAnt(a, -1);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0], base);
    EXPECT_EQ(a[1], inss);
    // The same array is passed again on purpose: slot 0 still holds the base of the previous call,
    // so the zero expected next shows that the call resets what it was given.
    c.InssMesAnt(a, 3);
    EXPECT_EQ(a[0], Currency()) << "no payroll of taker order 3";
    // Slot 2 is the value paid and slot 1 the reference paid, the reverse of the column order in
    // the query above.
    const TArrayCurrency e = c.GetValorVerbaFN(codVer);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[2], item.rows[0][1].AsCurrency());
    EXPECT_EQ(e[1], item.rows[0][2].AsCurrency());
    EXPECT_EQ(c.GetValorVerbaFN(99999)[2], Currency()) << "an item not paid before";
    // The array arrives with ten slots from the previous reads and must leave with two, so the
    // method sets the size itself.
    c.SFMesAnt(a);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], Currency()) << "the base slot is always 0";

    // Without the difference nothing was paid before.
    c.SetSemDiferenca(true);
    c.InssMesAnt(a, -1);
    EXPECT_EQ(a[0], Currency());
    EXPECT_EQ(c.GetValorVerbaFN(codVer)[2], Currency());
}

// Three calculations are compared: January as paid, the month after the raise without deduction,
// and the complementary payroll proper. For an item that deducts, the third must equal the second
// less the first; for one that does not, it must equal the second.
TEST_F(CalculoFolhaComplementarTest, EachItemPaysTheDifferenceItsRegisterAsksFor) {
    // Overtime registered to be paid whole again (the demo deducts every earning and discount).
    Exec("update QRH_BASE_TVERBAS set BDDEDFORMREFVER = 'FALSE', BDDEDFORMVALVER = 'FALSE' where BDCODVER = 7");
    // January has to be calculated before the raise is recorded. In the other order the payroll
    // would already contain the 5 % and no difference would be left to pay.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const auto pagos = db.Con().Query("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                                      "BDCODCOL = 1 and BDREFFN = 202601 and BDVALVFN > 0");
    std::map<int, Currency> pago;
    for (const auto &r : pagos.rows)
        pago[r[0].AsInteger()] = r[1].AsCurrency();
    ASSERT_TRUE(pago.count(1)) << "the salary item was paid in 01/2026" << TextosDaLista(lista);
    // A raise of 5 % granted later, in force from 01/2026.
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");

    // The same month calculated again without the deduction: what the month comes to now.
    auto &inteira = Complementar<ComplementarSemGravar>();
    // The flag must be set before the calculation runs, as the items are reduced during the run.
    inteira.SetSemDiferenca(true);
    ExecutaCalculoGeral(inteira, 50);
    // The items are copied out before FreeCalc and before the second calculation is created. The
    // calculation object itself is still read further down, so it has to outlive both.
    const std::map<int, ComplementarSemGravar::Item> mes = inteira.itens;
    inteira.FreeCalc();
    ASSERT_TRUE(mes.count(1)) << TextosDaLista(lista);
    EXPECT_EQ(inteira.baseINSSAnterior, Currency()) << "without the deduction nothing was paid before";

    auto &c = Complementar<ComplementarSemGravar>();
    ExecutaCalculoGeral(c, 50);
    ASSERT_TRUE(c.itens.count(1)) << TextosDaLista(lista);
    // With 2,000.00 paid, the month now comes to 2,100.00 and the item pays 100.00, which is
    // 2,000.00 * 0.05. The comparison is made on the text with two decimals, since the product is
    // rounded to cents.
    EXPECT_EQ(c.itens[1].valor.ToString(2), Arredonda(pago[1] * Currency::Parse("0.05").value(), 2).ToString(2))
        << "the salary pays 5 % of what the normal payroll paid";
    // The same difference reached the other way, from the whole month less the amount paid, and
    // compared without going through text.
    EXPECT_EQ(c.itens[1].valor, mes.at(1).valor - pago[1]);
    EXPECT_EQ(c.itens[1].ref, Currency()) << "the days were paid already";
    // The mark keeps an item that is calculated twice in a run from losing the paid amount twice:
    // 2,100 - 2,000 gives 100, and a second reduction would give 100 - 2,000. ApagaVerbaListaCalc
    // removes the mark, so the next calculation starts from the whole value and has to be reduced
    // again.
    EXPECT_TRUE(c.VerbaJaDescontada(1)) << "reduced once in the employee's run";
    c.ApagaVerbaListaCalc(1);
    EXPECT_FALSE(c.VerbaJaDescontada(1)) << "forgotten, its next calculation is reduced again";
    // The items whose register does not ask for the deduction are paid whole again (overtime at the new
    // hourly salary); the taxes and FGTS (class 9) are computed on the month less what was withheld.
    int inteiras = 0;
    for (const auto &[codigo, item] : c.itens) {
        // The salary was checked above, and an item missing from January or from the whole
        // calculation has no counterpart to compare with.
        if (codigo == 1 || !pago.count(codigo) || !mes.count(codigo))
            continue;
        const auto r = db.Con().Query("select BDDEDFORMVALVER, BDCLAVER from QRH_BASE_TVERBAS where BDCODVER = " +
                                      std::to_string(codigo));
        // Keeps the items that do not deduct and whose class does not begin with 9; rfind with
        // position 0 is a test of the first character.
        if (r.rows.at(0).at(0).AsString() != "FALSE" || r.rows[0][1].AsString().rfind("9", 0) == 0)
            continue;
        // Counted so that the loop cannot pass without having compared anything.
        ++inteiras;
        EXPECT_EQ(item.valor, mes.at(codigo).valor) << "item " << codigo << " is paid whole again";
    }
    EXPECT_GT(inteiras, 0) << "an item without the deduction paid in the month";
    // Both maps must hold the item before they are indexed: operator[] would create a zero for a
    // missing one, and zero is less than the amount paid, so the check would pass for an INSS that
    // was never calculated.
    ASSERT_TRUE(c.itens.count(17) && pago.count(17));
    EXPECT_LT(c.itens[17].valor, pago[17]) << "the INSS falls on the difference";
    // The earlier payroll's totals were read for the record.
    const std::string cabecalho = " from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601";
    EXPECT_EQ(c.baseINSSAnterior, Valor("select BDBINSSFN" + cabecalho));
    // A positive FGTS is required first, or the two comparisons that follow could be satisfied by
    // zeros.
    ASSERT_GT(Valor("select BDFGTSFN" + cabecalho), Currency());
    EXPECT_EQ(c.fgtsAnterior, Valor("select BDFGTSFN" + cabecalho));
    // This total adds three columns of the header, while fgtsAnterior above takes the first of
    // them alone.
    EXPECT_EQ(c.somaFGTSAnterior, Valor("select BDFGTSFN + BDFGTSFEFN + BDFGTS13FN" + cabecalho));
    EXPECT_EQ(c.baseRaisAnterior, Valor("select BDBRAISFN" + cabecalho));
    EXPECT_EQ(inteira.somaFGTSAnterior, Currency()) << "without the deduction nothing was paid before";
    // The family-allowance base the month's payrolls counted: their items of base kind 2.
    EXPECT_EQ(c.baseSFOutras,
              Valor("select coalesce(sum(F.BDVALVFN), 0) from QRHF_EMP_TVERBAFN F join VW_QRH_BASE_TVERBAS_REF "
                    "V on V.BDCODVER = F.BDCODVER where F.BDCODCOL = 1 and F.BDREFFN = 202601 and "
                    "V.BDBASESFVER = 2"));
}

TEST_F(CalculoFolhaComplementarTest, FindsTheTerminationWhoseNoticeReachesTheMonth) {
    // Employee 24 was dismissed in 03/2019, the notice projected to 23/04/2019; no payroll of 03/2019 is stored.
    struct Caso {
        int ref;
        // comCalculo also demands a stored payroll of the termination month; achou is the expected
        // answer.
        bool comCalculo, achou;
        const char *porque;
    } casos[] = {
        {201904, false, true, "the projection ends in 04/2019"},
        {201903, false, false, "dismissed in the month itself"},
        {201905, false, false, "the projection ended before 05/2019"},
        {201904, true, false, "the termination month has no stored payroll"},
    };
    // No owner is passed to CreateMgr, so the unique_ptr frees the manager at the end of the test.
    std::unique_ptr<TRescisaoMGR> r(TRescisaoMGR::CreateMgr(nullptr, false));
    for (const Caso &c : casos) {
        // A successful search leaves the manager on the termination it found, which is why the
        // date can be read right after it. The date must be that of the dismissal, 03/2019, and
        // not of the month searched.
        EXPECT_EQ(r->Search_Calc_ProjecaoAviso(1, 24, c.ref, c.comCalculo), c.achou) << c.ref << ": " << c.porque;
        if (c.achou) {
            EXPECT_EQ(r->GetDATARESCISAO().Referencia(), 201903);
        }
    }
    // A header with nothing but its key is enough to turn the last case round. It is inserted
    // after the loop because the loop expects that same search to fail.
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 24, 201903)");
    EXPECT_TRUE(r->Search_Calc_ProjecaoAviso(1, 24, 201904, true)) << "the termination month's payroll is stored";
    // The month's terminations with the projection: those of the month and those whose notice reaches it.
    const auto colaboradores = [&](int prRef) {
        // Both employees are offered in each call, so the result depends on the month alone: 24
        // belongs to 04/2019 through the notice and 28 to 01/2026 through the dismissal.
        r->Select_CalculoComProjecao("BDCODEMP = 1", "BDCODCOL in (24, 28)", prRef, true);
        // A set, so the order of the rows and a repeated employee do not affect the comparison.
        std::set<int> cols;
        for (r->First(); !r->Eof(); r->Next())
            cols.insert(r->GetCODCOL());
        return cols;
    };
    EXPECT_EQ(colaboradores(201904), std::set<int>{24});
    EXPECT_EQ(colaboradores(201905), std::set<int>{});
    EXPECT_EQ(colaboradores(202601), std::set<int>{28}) << "dismissed on 20/01/2026";
}

//! The month's stored normal payroll of the employees, header and items, a line per row: what must not move.
std::vector<std::string> FolhaNormalGravada(int prRef) {
    const std::string ref = std::to_string(prRef);
    // All columns are taken, so a change in any of them shows, and the fixed order lets two
    // snapshots be compared as plain vectors. The items are appended after the headers.
    std::vector<std::string> linhas =
        LinhasDe("select * from QRHF_EMP_TFOLHANORMAL where BDREFFN = " + ref + " order by BDCODEMP, BDCODCOL");
    for (const std::string &l :
         LinhasDe("select * from QRHF_EMP_TVERBAFN where BDREFFN = " + ref + " order by BDCODEMP, BDCODCOL, BDCODVER"))
        linhas.push_back(l);
    return linhas;
}

//! Debit and credit of the entries posted for the complementary payrolls paid on the day (YYYYMMDD).
std::pair<Currency, Currency> LancamentosDoPagamento(int prChave) {
    const std::string k = " where BDREFFC = " + std::to_string(prChave);
    // The entries are reached through three link tables: payroll, items and FGTS. The keys are
    // used as a condition and not as a join, so an entry linked from more than one table is still
    // summed once. With nothing posted the result is a pair of zeros.
    const auto q = ConexaoAtual()->Query(
        "select coalesce(sum(L.BDDEBITO), 0), coalesce(sum(L.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN L where "
        "L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FN_FC" +
        k + " union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FN_FC" + k +
        " union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FC" + k + ")");
    return {q.rows.at(0).at(0).AsCurrency(), q.rows.at(0).at(1).AsCurrency()};
}

TEST_F(CalculoFolhaComplementarTest, IsStoredUnderItsPaymentDateBesideTheMonthsNormalPayroll) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency pago = Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and "
                                "BDREFFN = 202601 and BDCODVER = 1");
    ASSERT_GT(pago, Currency()) << TextosDaLista(lista);
    // The snapshot is taken after January is stored and before the complementary payroll exists;
    // the later comparisons are made against it.
    const std::vector<std::string> normal = FolhaNormalGravada(202601);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");

    // Calculated and stored by the run as the commands do it: the earlier payrolls are read by the selection.
    const auto calcula = [&](TDateTime prPagamento) { CalculaComplementar("BDCODCOL = 1", prPagamento); };
    const TDateTime marco = TDateTime::EncodeDate(2026, 3, 30);
    calcula(marco);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    EXPECT_EQ(FolhaNormalGravada(202601), normal) << "the month's normal payroll is left as it was";
    // A complementary payroll is identified by the month it complements and by its payment date as
    // a number, here 01/2026 paid on 30/03/2026. The month alone would not tell two payments
    // apart.
    const std::string chave = " where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601 and BDREFFC = 20260330";
    EXPECT_EQ(Valor("select count(*) from QRHF_EMP_TFOLHACOMP" + chave), Currency::FromUnits(1));
    const Currency diferenca = Valor("select BDVALVFC from QRHF_EMP_TVERBAFC" + chave + " and BDCODVER = 1");
    EXPECT_EQ(diferenca.ToString(2), Arredonda(pago * Currency::Parse("0.05").value(), 2).ToString(2))
        << "the stored salary item is the difference";
    // The stored date is rebuilt as 2026 * 10000 + 3 * 100 + 30 = 20260330, so that it can be
    // compared with the key.
    EXPECT_EQ(LinhasDe("select extract(year from BDDATAPAGFC) * 10000 + extract(month from BDDATAPAGFC) * 100 + "
                       "extract(day from BDDATAPAGFC) from QRHF_EMP_TFOLHACOMP" +
                       chave),
              std::vector<std::string>{"20260330"});
    const auto [debito, credito] = LancamentosDoPagamento(20260330);
    // Checked apart from the balance below, because two zeros would balance as well.
    EXPECT_GT(debito, Currency()) << "the payroll was posted";
    EXPECT_EQ(debito, credito);

    // The same month and date calculated again replaces that payroll alone.
    const std::vector<std::string> primeira =
        LinhasDe("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC" + chave + " order by BDCODVER");
    // The run must not count its own earlier result as paid. With 2,000 paid in January and 100 in
    // the first run, that would give 2,100 - 2,000 - 100 = 0 in place of the same 100. Old entries
    // left behind would show as a doubled debit and credit.
    calcula(marco);
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC" + chave + " order by BDCODVER"), primeira);
    EXPECT_EQ(Valor("select count(*) from QRHF_EMP_TFOLHACOMP" + chave), Currency::FromUnits(1));
    EXPECT_EQ(LancamentosDoPagamento(20260330), std::make_pair(debito, credito)) << "its entries are replaced too";
    EXPECT_EQ(FolhaNormalGravada(202601), normal);

    // A later complementary payroll of the month finds the raise paid by the first one.
    calcula(TDateTime::EncodeDate(2026, 4, 15));
    // Here the first complementary payroll does count, as it has another payment date: 2,100 -
    // 2,000 - 100 = 0. The coalesce accepts both a salary item stored with zero and none stored.
    EXPECT_EQ(Valor("select coalesce(sum(BDVALVFC), 0) from QRHF_EMP_TVERBAFC where BDCODCOL = 1 and BDREFFN = "
                    "202601 and BDREFFC = 20260415 and BDCODVER = 1"),
              Currency())
        << "the salary difference was paid on 30/03/2026";
}

// The first half follows one payment from the stored net pay to its write-off row and to the entry
// handed to the receiver. The second half runs three payments that must leave neither, two of them
// stored all the same.
TEST_F(CalculoFolhaComplementarTest, AStoredPayrollIsWrittenOffOnItsPaymentDate) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    // The company writes the complementary payroll's net pay off automatically from account 11101.
    const int plano =
        db.Con().Query("select first 1 BDCODPLANOONLINE from TCONF_CONTAS_ONLINE_CHAVES").rows.at(0).at(0).AsInteger();
    // The key 5 and the account 11101 given here are what the delivered entry must carry below.
    // The setting has to exist before the payroll is calculated.
    Exec("insert into TBAIXACALCAUTO (BDCODEMP, BDCODPLANOONLINE, BDCHAVEFC, BDCREDFC) values (1, " +
         std::to_string(plano) + ", 5, 11101)");
    // Declared before the receiver, which keeps a reference to it. Deliveries are appended, so the
    // list grows until it is cleared.
    TListaDadosBaixaAutomatica entregues;
    ReceptorBaixasGuard receptor([&](TComponent *, const TListaDadosBaixaAutomatica &prLista) {
        entregues.insert(entregues.end(), prLista.begin(), prLista.end());
    });
    // The write-off rows of the payment key: kind, month, key and date YYYYMMDD.
    const auto baixas = [&](int prChave) {
        // The four columns come back as one text joined by bars, in the order of the select. The
        // key of the payment and the date of the write-off are separate columns, and both must say
        // 30/03/2026.
        return LinhasDe("select BDTIPOCALC, BDREFERENCIA, BDREFCOMP, cast(extract(year from BDDATA) * 10000 + "
                        "extract(month from BDDATA) * 100 + extract(day from BDDATA) as integer) from "
                        "QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 1 and BDREFCOMP = " +
                        std::to_string(prChave));
    };
    const auto liquido = [&](int prChave) {
        return Valor("select BDLIQUIDO from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFN = 202601 and "
                     "BDREFFC = " +
                     std::to_string(prChave));
    };

    CalculaComplementar("BDCODCOL = 1");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const Currency pago = liquido(20260330);
    ASSERT_GT(pago, Currency());
    const std::vector<std::string> linha{"8|202601|20260330|20260330"};
    EXPECT_EQ(baixas(20260330), linha);
    EXPECT_EQ(Valor("select BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDREFCOMP = 20260330"), pago)
        << "the net pay is written off";
    ASSERT_EQ(entregues.size(), 1u) << "the automatic write-off reached the financial module";
    EXPECT_EQ(entregues[0].TipoCalc, 8);
    EXPECT_EQ(entregues[0].RefCalculo, 202601);
    EXPECT_EQ(entregues[0].Liquido, pago);
    EXPECT_EQ(entregues[0].Chave, 5);
    EXPECT_EQ(entregues[0].ContaCredito, 11101);
    EXPECT_EQ(entregues[0].DataPagamento, TDateTime::EncodeDate(2026, 3, 30));

    // Calculated again: the payroll keeps one write-off row.
    CalculaComplementar("BDCODCOL = 1");
    // Comparing the whole list also checks the count: a second row for the same payment would make
    // it differ.
    EXPECT_EQ(baixas(20260330), linha);

    struct Caso {
        const char *caso;
        int chave;
        // prepara changes the calculation object and antes changes the database before the run.
        // Either may be empty: antes is tested before it is called, while prepara is handed on as
        // it is.
        std::function<void(TCalculo_FolhaComplementar &)> prepara;
        std::function<void()> antes;
        bool gravada;
    };
    const Caso casos[] = {
        {"linked to the normal payroll of 04/2026: written off with it",
         20260415,
         [](TCalculo_FolhaComplementar &c) { c.SetRefVincFN(202604); },
         {},
         true},
        {"told not to write off",
         20260416,
         [](TCalculo_FolhaComplementar &c) { c.SetFazBaixaCalculo(false); },
         {},
         true},
        {"the salary's entry has no credit account: nothing is stored",
         20260417,
         {},
         [] {
             // Nothing in the test puts the account back, so this case has to stay last: a payroll
             // calculated after it would not be stored either.
             Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = null where BDCHAVECONFIG = "
                  "'02.004.000000001.0.001.0.0'");
         },
         false},
    };
    // The March payroll deleted takes its write-off row along.
    Exec("delete from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1");
    // The payroll was removed by a plain SQL delete, so its write-off row has to go without any
    // help from the calculation.
    EXPECT_EQ(baixas(20260330), std::vector<std::string>{});
    for (const Caso &c : casos) {
        if (c.antes)
            c.antes();
        // Each payment on its own day of April pays the whole raise: none sees the others.
        Exec("delete from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1");
        // Emptied for each case, since it still holds what the earlier runs delivered.
        entregues.clear();
        // The last two digits of the key are the day: 20260415 % 100 = 15, so the payment falls on
        // 15/04/2026 and is stored under that same key.
        CalculaComplementar("BDCODCOL = 1", TDateTime::EncodeDate(2026, 4, c.chave % 100), false, c.prepara);
        EXPECT_EQ(Valor("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFC = " +
                        std::to_string(c.chave)),
                  Currency::FromUnits(c.gravada ? 1 : 0))
            << c.caso << TextosDaLista(lista);
        // Expected empty in the three cases, for different reasons: in the first two the payroll
        // exists without a write-off, in the third there is no payroll to write off.
        EXPECT_EQ(baixas(c.chave), std::vector<std::string>{}) << c.caso;
        EXPECT_TRUE(entregues.empty()) << c.caso;
    }
}

// The rule is checked item by item on three kinds of contract. For each employee January is
// stored, the salary raised, the month calculated whole for reference and the complementary
// payroll stored, and the three sets of values are then set against each other.
TEST_F(CalculoFolhaComplementarTest, EachCasePaysTheMonthCalculatedAgainLessWhatWasPaid) {
    struct Caso {
        int col;
        const char *porque;
    };
    const Caso casos[] = {
        {1, "a monthly employee after a raise"},
        {27, "admitted on 12/01/2026: the difference of the days worked"},
        {28, "terminated on 20/01/2026, in the month"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.col) + ": " + caso.porque);
        const std::string col = std::to_string(caso.col);
        CalculaJaneiroDemo(owner, lista, "BDCODCOL = " + col);
        std::map<int, Currency> pago;
        for (const auto &r : db.Con()
                                 .Query("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                                        "BDCODCOL = " +
                                        col + " and BDREFFN = 202601")
                                 .rows)
            pago[r[0].AsInteger()] = r[1].AsCurrency();
        ASSERT_TRUE(pago.count(1)) << "the salary item was paid in 01/2026" << TextosDaLista(lista);
        // The raise of 5 %, on the history and on the registered salary (a contract of 2026 has no history).
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
             "BDCODCOL = " +
             col + " and BDDATAEFEITOHAUM <= '2026-01-31'");
        // Rounded to cents like the history above: 1,234.57 * 1.05 = 1,296.2985 becomes 1,296.30.
        Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = " +
             col);

        // The month calculated again, whole, and the complementary payroll stored.
        const std::map<int, ComplementarSemGravar::Item> mes =
            CalculaComplementar<ComplementarSemGravar>("BDCODCOL = " + col, TDateTime::EncodeDate(2026, 3, 30), true)
                ->itens;
        ASSERT_TRUE(mes.count(1)) << TextosDaLista(lista);
        // Without a date the payment falls on 30/03/2026, the same day as the whole calculation
        // above, so both work with the same payment month.
        CalculaComplementar("BDCODCOL = " + col);
        EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        std::map<int, Currency> diferenca;
        for (const auto &r : db.Con()
                                 .Query("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC where BDCODEMP = 1 and "
                                        "BDCODCOL = " +
                                        col + " and BDREFFN = 202601 and BDREFFC = 20260330")
                                 .rows)
            diferenca[r[0].AsInteger()] = r[1].AsCurrency();
        // A salary item that was not stored reads as zero from the map and fails here.
        EXPECT_GT(diferenca[1], Currency()) << "the raise is paid";
        // Recalculated - earlier = the difference, for each item whose register deducts what was paid.
        for (const auto &r :
             db.Con().Query("select BDCODVER from QRH_BASE_TVERBAS where BDDEDFORMVALVER = 'TRUE'").rows) {
            const int codigo = r[0].AsInteger();
            // An item in neither calculation has nothing to compare. This must be tested before
            // the maps are indexed below, as indexing adds a zero for a missing code.
            if (!mes.count(codigo) && !pago.count(codigo))
                continue;
            // An item missing on one side counts as zero there. A negative result is expected as
            // zero: 80 now against 100 paid gives -20, and the payroll pays 0.00 and takes nothing
            // back through the item.
            const Currency esperado = (mes.count(codigo) ? mes.at(codigo).valor : Currency()) - pago[codigo];
            EXPECT_EQ(diferenca[codigo].ToString(2), (esperado < Currency() ? Currency() : esperado).ToString(2))
                << "item " << codigo;
        }
        // The paid rest (not deducted) rests on items already reduced: its value is their difference.
        if (mes.count(9) && pago.count(9)) {
            // One cent of rounding is allowed in both directions: for an expected 10.00, anything
            // from 9.99 to 10.01 passes. The second half of the condition is the same test on the
            // negated error.
            const Currency erro = diferenca[9] - (mes.at(9).valor - pago[9]);
            const Currency centavo = Currency::Parse("0.01").value();
            EXPECT_TRUE(erro <= centavo && Currency() - erro <= centavo)
                << "DSR " << diferenca[9].ToString(2) << " against " << (mes.at(9).valor - pago[9]).ToString(2);
        }
        // Messages of one employee must not count as errors of the next.
        lista.Clear();
    }
}

// Each earlier record lowers the slot of its own kind by its base less its deduction: kind 0 acts
// on slot 0 and kind 9012 on slot 3. When the record has no deduction, its INSS takes that place.
TEST_F(CalculoFolhaComplementarTest, TheIRBasesLeaveOutWhatThePaymentMonthAlreadyTaxed) {
    // The payment month's records of employee 1: a normal payroll with legal deductions, a 13th salary
    // with INSS only, a vacation (not counted here) and another employee's payroll.
    Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDBASEIRFIR, BDDESCBASEIRFIR, "
         "BDVALINSSFIR) values (1, 1, 901, 0, 3000, 400, 250)");
    Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDBASEIRFIR, BDDESCBASEIRFIR, "
         "BDVALINSSFIR) values (1, 1, 902, 9012, 1000, 0, 80)");
    Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDBASEIRFIR, BDDESCBASEIRFIR, "
         "BDVALINSSFIR) values (1, 1, 903, 2, 700, 0, 0)");
    Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDTIPOCALCFIR, BDBASEIRFIR, BDDESCBASEIRFIR, "
         "BDVALINSSFIR) values (1, 2, 904, 0, 5000, 0, 0)");
    TCalculo_FolhaComplementar &c = Complementar();
    auto *fichas = TFichaIRRFMGR::CreateMgr(nullptr, false);
    // Limits the records to those inserted above but leaves employee 2's among them, so leaving
    // that one out is up to the calculation. Counted by mistake, its 5,000 would push slot 0 down
    // to -2,600.
    fichas->CommandText("select * from QRHF_EMP_TFICHAIRRF where BDCODFIR >= 901");
    // The records must be handed over before the bases are reduced, as they are the source of what
    // the month already taxed.
    c.SetDAOBasesIRCompetencia(fichas);
    TArrayCurrency bases(9, Currency());
    bases[0] = Currency::FromUnits(5000);
    bases[3] = Currency::FromUnits(2000);
    bases[6] = Currency::FromUnits(700);
    const TArrayCurrency r = c.DescontaBasesIRCalculosAnteriores(bases);
    // The INSS of 250 on this record must be ignored because a deduction is present; adding both
    // would give 2,650.
    EXPECT_EQ(r[0].ToString(2), "2400.00") << "5 000 - 3 000 + the deduction of 400";
    EXPECT_EQ(r[3].ToString(2), "1080.00") << "2 000 - 1 000 + the INSS of 80 without a deduction";
    // The vacation record has a base of 700 as well, so counting it would bring this slot to zero.
    EXPECT_EQ(r[6], bases[6]) << "the vacation base is left as it is";
}

// On a salary of 3,000 the children are paid 600 and 300. After a raise of 10 % the shares come to
// 660 and 330, so the complementary payroll owes 60 and 30, and the alimony item 90.
TEST_F(CalculoFolhaComplementarTest, EachAlimonyBeneficiaryIsPaidWhatTheMonthDidNotPayThem) {
    // Employee 30 pays 20 % and 10 % of his salary to his two children; a complementary payroll pays each
    // share as the difference to what the month's payroll paid that child.
    Exec("update QRH_EMP_TDEP_PENSAO set BDFORMVALDEPP = 'salmes * rf(26) / 100', BDDEDVALDEPP = 'TRUE' where "
         "BDCODEMP = 1 and BDCODCOL = 30");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 30");
    std::map<int, Currency> pago;
    for (const auto &r : db.Con()
                             .Query("select BDCODDPN, BDVALPEND from QRHF_EMP_TFNPENSAO_DEP where BDCODEMP = 1 and "
                                    "BDCODCOL = 30 and BDREFFN = 202601 and BDCODVER = 26")
                             .rows)
        pago[r[0].AsInteger()] += r[1].AsCurrency();
    ASSERT_EQ(pago.size(), 2u) << TextosDaLista(lista);
    // The shares must differ, or a payment credited to the wrong child would go unnoticed.
    ASSERT_GT(pago[1], pago[2]);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.1 where BDCODEMP = 1 and BDCODCOL = 30 and "
         "BDDATAEFEITOHAUM <= '2026-01-01'");
    // The raise goes to the contract's salary as well as to the history, so both sources agree.
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = BDSALCOL * 1.1 where BDCODEMP = 1 and BDCODCOL = 30");

    auto &inteira = Complementar<ComplementarSemGravar>(30);
    inteira.SetSemDiferenca(true);
    ExecutaCalculoGeral(inteira, 50);
    // Copied before FreeCalc; it is the whole share of each child after the raise, from which the
    // paid part is taken below.
    const std::map<int, Currency> mes = inteira.pensoes;
    inteira.FreeCalc();
    ASSERT_EQ(mes.size(), 2u) << TextosDaLista(lista);
    ASSERT_GT(mes.at(1), pago[1]) << "the raise reaches the alimony";

    auto &c = Complementar<ComplementarSemGravar>(30);
    ExecutaCalculoGeral(c, 50);
    ASSERT_EQ(c.pensoes.size(), 2u) << TextosDaLista(lista);
    // Taking the item's total off each child would not pass: in the example above, 660 - 900 is
    // far from the 60 owed to the first.
    for (int filho : {1, 2})
        EXPECT_EQ(c.pensoes[filho].ToString(2), (mes.at(filho) - pago[filho]).ToString(2))
            << "child " << filho << " is paid the difference of their own share: whole " << mes.at(filho).ToString(2)
            << ", paid " << pago[filho].ToString(2);
    ASSERT_TRUE(c.itens.count(26));
    // The item is the sum of the shares already reduced, so the paid amount must not be taken off
    // it a second time.
    EXPECT_EQ(c.itens[26].valor, c.pensoes[1] + c.pensoes[2]) << "the item pays the shares";
}

// The salaries are set as fixed amounts and not as a percentage, so the expected difference can be
// written out as a literal.
TEST_F(CalculoFolhaComplementarTest, TheFamilyAllowanceOfTheMonthIsNotPaidAgain) {
    // Employee 20 earns 1,800.00 in 01/2026 and has a child under 14: his remuneration is under the limit of
    // 1,980.38, so January's payroll pays one quota of 67.54 (Portaria Interministerial MPS/MF 13/2026). The
    // agreement raises it 5 % to 1,890.00, still under the limit: the quota stays due once a child a month
    // (Lei 8.213/1991 art. 66), and the complementary payroll pays the 90.00 of salary and no quota again.
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 1800 where BDCODEMP = 1 and BDCODCOL = 20 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 20");
    // January must really have paid the quota. Had it paid none, the zero expected from the
    // complementary payroll would say nothing about paying twice.
    ASSERT_EQ(Valor("select sum(BDVALVFN) from QRHF_EMP_TVERBAFN where BDCODCOL = 20 and BDREFFN = 202601 and "
                    "BDCODVER = 16")
                  .ToString(2),
              "67.54")
        << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 1890 where BDCODEMP = 1 and BDCODCOL = 20 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    auto &c = Complementar<ComplementarSemGravar>(20);
    ExecutaCalculoGeral(c, 50);
    ASSERT_TRUE(c.itens.count(1)) << TextosDaLista(lista);
    EXPECT_EQ(c.itens[1].valor.ToString(2), "90.00") << "1,890.00 - 1,800.00";
    // The item may be absent or present with zero; both mean that no quota is paid.
    EXPECT_EQ((c.itens.count(16) ? c.itens[16].valor : Currency()).ToString(2), "0.00")
        << "the month's quota was paid by its payroll";
}

// Three runs that differ in a single record of the payment month: none, one with nothing withheld,
// and the same one with 300 withheld. The first pair shows the effect of the earlier base, the
// second that of the tax already withheld.
TEST_F(CalculoFolhaComplementarTest, TheIncomeTaxIsThePaymentMonthsTaxLessWhatItAlreadyWithheld) {
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    // Filled by position in the calculation helper below, so the order of the fields must match
    // the order of the values there.
    struct Resultado {
        Currency ir, baseAnterior, deducao;
        bool simplificado;
        Currency desconto, dependentes;
    };
    // The complementary payroll of 01/2026 paid on 30/03/2026; with a payroll of 02/2026 paid on 05/03/2026
    // that had a base of 8 000.00, 800.00 of INSS and the IR given withheld.
    auto calcula = [&](const char *prIRRetido) {
        // A null pointer means no earlier record, while "0" means a record with a base and no tax
        // withheld. The text goes into the statement as it is, so it must be a number.
        if (prIRRetido)
            Exec(std::string("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDREFFIR, BDREFIRFIR, "
                             "BDTIPOCALCFIR, BDDATAFIR, BDBASEIRFIR, BDVALIRFIR, BDVALINSSFIR, BDDESCBASEIRFIR) values "
                             "(1, 1, 950, 202602, 202603, 1, '2026-03-05', 8000, ") +
                 prIRRetido + ", 800, 0)");
        auto &c = Complementar<ComplementarSemGravar>();
        ExecutaCalculoGeral(c, 50);
        EXPECT_TRUE(c.itens.count(c.verbaIR)) << TextosDaLista(lista);
        // The values are copied before FreeCalc, so the results of the three runs can be compared
        // afterwards.
        const Resultado r{c.itens[c.verbaIR].valor, c.baseIRAnterior,       c.deducaoIR,
                          c.simplificado,           c.descontoSimplificado, c.dependentesIR};
        c.FreeCalc();
        // The record goes away again, so the next run neither finds it nor meets its code when
        // inserting its own.
        Exec("delete from QRHF_EMP_TFICHAIRRF where BDCODFIR = 950");
        return r;
    };
    const Resultado sozinha = calcula(nullptr), semRetencao = calcula("0"), comRetencao = calcula("300");
    EXPECT_EQ(sozinha.baseAnterior, Currency()) << "no earlier calculation in the payment month";
    // The tax is progressive: added on top of 8,000 already received in the month, the same
    // difference falls into a higher bracket than it would alone.
    EXPECT_GT(semRetencao.ir, sozinha.ir) << "the payment month's earlier base raises the bracket";
    // The two runs have the same bases and bracket, so the tax withheld comes off in full, one for
    // one.
    EXPECT_EQ((semRetencao.ir - comRetencao.ir).ToString(2), "300.00") << "what the month withheld is taken off";
    // The earlier base kept for the record: less the simplified discount, or the INSS and the dependants.
    const Currency esperada = comRetencao.simplificado ? Currency::FromUnits(8000) - comRetencao.desconto
                                                       : Currency::FromUnits(8000 - 800) - comRetencao.dependentes;
    // With a simplified discount of 600, say, the base kept is 8,000 - 600 = 7,400. With the legal
    // deductions and 200 for dependants it is 8,000 - 800 - 200 = 7,000. The calculation's own
    // choice decides which of the two is expected.
    EXPECT_EQ(comRetencao.baseAnterior.ToString(2), esperada.ToString(2));
    EXPECT_EQ(comRetencao.deducao.ToString(2), (Currency::FromUnits(800) - comRetencao.dependentes).ToString(2));
}

} // namespace
} // namespace folha::test
