// Provision lines: arithmetic of the 13th-salary and vacation lines, the line sets, and the
// company under which a vacation provision is posted.
#include "foundation/uClasses_Folha_Provisao.h"

#include "platform/Exceptions.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::currency_literals;

namespace {

// Gives the seven amounts of a 13th-salary line the same value, so the total must be seven times
// v, and an amount left out of a calculation stands out.
void Preenche(TLinhaProvisao13 &l, Currency v) {
    l.FDTSalario = l.FFGTS = l.FINSS = l.FTERC_FPAS = l.FCNAE_RAT = l.FRATAPO = l.FPIS = v;
}
// A vacation line has eight amounts, pay and the one-third bonus in place of the single salary
// amount, so its total is eight times v.
void Preenche(TLinhaProvisaoFerias &l, Currency v) {
    l.FFerias = l.FUmTerco = l.FFGTS = l.FINSS = l.FTERC_FPAS = l.FCNAE_RAT = l.FRATAPO = l.FPIS = v;
}

using test::Erro;

} // namespace

TEST(ProvisionLines, AssignCopiesIntoTheArgument) {
    TLinhaProvisao13 a(TTipoProvisao13::tp13Saldo), b(TTipoProvisao13::tp13Pago);
    Preenche(a, 10_brl);
    a.FCodCC = 4;
    a.FNomeCC = "Obra";
    a.FTransferido = 1;
    a.FAcertoTributacaoINSS = true;
    b.FTransferido = 7;
    // The direction is the reverse of the usual one: the object on the left is the source and the
    // argument is overwritten. The line type travels along with amounts and cost centre, while
    // FTransferido and FAcertoTributacaoINSS keep what the target had.
    a.Assign(b);
    EXPECT_EQ(b.FDTSalario, 10_brl);
    EXPECT_EQ(b.FPIS, 10_brl);
    EXPECT_EQ(b.FCodCC, 4);
    EXPECT_EQ(b.FNomeCC, "Obra");
    EXPECT_EQ(b.TipoProvisao13(), TTipoProvisao13::tp13Saldo);
    EXPECT_EQ(b.FTransferido, 7);
    EXPECT_FALSE(b.FAcertoTributacaoINSS);
    EXPECT_EQ(a.Total(), 70_brl); // the source is untouched

    TLinhaProvisaoFerias f(TTipoProvisaoFerias::tpFerPago), g(TTipoProvisaoFerias::tpFerSaldo);
    Preenche(g, 3_brl);
    // The empty line f is the source, so its zeros replace the amounts of 3,00 in g, and g also
    // takes over the type tpFerPago.
    f.Assign(g);
    EXPECT_EQ(g.Total(), Currency());
    EXPECT_EQ(g.TipoProvisaoFerias(), TTipoProvisaoFerias::tpFerPago);
}

TEST(ProvisionLines, TotalAndSub) {
    TLinhaProvisaoFerias a(TTipoProvisaoFerias::tpFerPrincipal), b(TTipoProvisaoFerias::tpFerPago);
    Preenche(a, 10_brl);
    Preenche(b, 2.5_brl);
    EXPECT_EQ(a.GetTotal(), 80_brl);
    // Each of the eight amounts drops from 10,00 to 7,50, which brings the total from 80,00 to
    // 60,00.
    a.Sub(b);
    EXPECT_EQ(a.FUmTerco, 7.5_brl);
    EXPECT_EQ(a.Total(), 60_brl);
}

TEST(ProvisionLines, CalcProp) {
    struct Caso {
        Currency total, parte, esperado;
    } casos[] = {
        {12_brl, 12_brl, 1200_brl}, {0_brl, 5_brl, 1200_brl}, {-3_brl, 1_brl, 1200_brl},
        {12_brl, 5_brl, 500_brl},   {7_brl, 1_brl, 171.43_brl}, // 171.428571... rounded
    };
    for (const auto &c : casos) {
        TLinhaProvisao13 l(TTipoProvisao13::tp13Principal);
        Preenche(l, 1200_brl);
        l.CalcProp(c.total, c.parte);
        EXPECT_EQ(l.FDTSalario, c.esperado) << c.total << "/" << c.parte;
        EXPECT_EQ(l.FPIS, c.esperado);
        TLinhaProvisaoFerias f(TTipoProvisaoFerias::tpFerPrincipal);
        Preenche(f, 1200_brl);
        f.CalcProp(c.total, c.parte);
        EXPECT_EQ(f.FUmTerco, c.esperado);
    }
}

TEST(ProvisionLines, ThirteenthProportionRoundsAllButINSS) {
    TLinhaProvisao13 l(TTipoProvisao13::tp13Principal);
    Preenche(l, 100_brl);
    // 100 × 5 / 12 is 41,666..., which separates the two treatments: INSS is cut to 41,66 and the
    // other amounts checked here are rounded to 41,67.
    l.Proporcionalidade(12, 5, 5, 5, 5);
    EXPECT_EQ(l.FINSS, 41.66_brl);
    EXPECT_EQ(l.FFGTS, 41.67_brl);
    EXPECT_EQ(l.FDTSalario, 41.67_brl);
    EXPECT_EQ(l.FTERC_FPAS, 41.67_brl);
    EXPECT_EQ(l.FPIS, 41.67_brl);

    TLinhaProvisao13 m(TTipoProvisao13::tp13Principal);
    Preenche(m, 1_brl);
    // After the divisor come the multipliers for salary, INSS, FGTS and PIS, in that order.
    // FRATAPO follows the INSS one: 1,00 × 6 / 12 = 0,50. FGTS gives 2 / 12 = 0,1667, rounded to
    // 0,17.
    m.Proporcionalidade(12, 1, 6, 2, 3); // each amount with its own multiplier
    EXPECT_EQ(m.FDTSalario, 0.08_brl);
    EXPECT_EQ(m.FINSS, 0.50_brl); // exactly half: cutting keeps it
    EXPECT_EQ(m.FRATAPO, 0.50_brl);
    EXPECT_EQ(m.FFGTS, 0.17_brl);
    EXPECT_EQ(m.FPIS, 0.25_brl);

    // A zero divisor clears the line. CalcProp does the opposite and keeps the amounts when its
    // total is zero, so the two cannot be exchanged.
    m.Proporcionalidade(0, 1, 1, 1, 1);
    EXPECT_EQ(m.Total(), Currency());

    // A result beyond the money range is an error, never a wrapped amount.
    TLinhaProvisao13 grande(TTipoProvisao13::tp13Principal);
    grande.FDTSalario = 900000000000000_brl;
    // The starting amount still fits the money type; a hundred times it does not.
    EXPECT_THROW(grande.Proporcionalidade(1, 100, 1, 1, 1), EConvertError);
    TLinhaProvisaoFerias ferias(TTipoProvisaoFerias::tpFerPrincipal);
    ferias.FFerias = 900000000000000_brl;
    EXPECT_THROW(ferias.CalcProp(1_brl, 100_brl), EConvertError);
}

TEST(ProvisionLines, VacationProportionCutsAllButPayAndThird) {
    TLinhaProvisaoFerias l(TTipoProvisaoFerias::tpFerPrincipal);
    Preenche(l, 100_brl);
    // The FGTS amount is not prorated from its old value of 100,00. It is worked out anew from the
    // already reduced pay and one-third at the rate in the third argument, so those two must be
    // calculated first: with the full 200,00 the result would be 16,00.
    l.Proporcionalidade(12_brl, 5_brl, 8_brl);
    EXPECT_EQ(l.FFerias, 41.67_brl);
    EXPECT_EQ(l.FUmTerco, 41.67_brl);
    EXPECT_EQ(l.FFGTS, 6.66_brl); // 83.34 × 8% = 6.6672, cut
    EXPECT_EQ(l.FINSS, 41.66_brl);
    EXPECT_EQ(l.FPIS, 41.66_brl);

    Preenche(l, 100_brl);
    l.Proporcionalidade(0_brl, 5_brl, 8_brl);
    EXPECT_EQ(l.Total(), Currency());
}

TEST(ProvisionLines, LineSets) {
    TDadosProvisao13 d;
    // A type may occur more than once: Add does not replace the earlier line, and the search by
    // type returns the first, with 1,00 rather than 2,00. Split lines live in a list of their own
    // with separate counts and indexes.
    d.Add(TTipoProvisao13::tp13Pago)->FDTSalario = 1_brl;
    d.Add(TTipoProvisao13::tp13Saldo);
    d.Add(TTipoProvisao13::tp13Pago)->FDTSalario = 2_brl;
    d.AddRateio(TTipoProvisao13::tp13Principal)->FCodCC = 3;
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.CountRateio(), 1);
    EXPECT_EQ(d.GetLinhaProvisao13(TTipoProvisao13::tp13Pago)->FDTSalario, 1_brl);
    EXPECT_EQ(d.GetLinhaProvisao13(TTipoProvisao13::tp13Principal), nullptr); // split lines not searched
    EXPECT_EQ(d.ItemsRateio(0)->FCodCC, 3);

    EXPECT_EQ(Erro([&] { d.GetItem(3); }), "List index is out of bound (TDadosProvisao13.GetItem)");
    // The methods for split lines raise the same text as those for main lines, so the message
    // alone does not tell which list was meant.
    EXPECT_EQ(Erro([&] { d.GetItemRateio(1); }), "List index is out of bound (TDadosProvisao13.GetItem)");
    EXPECT_EQ(Erro([&] { d.SetItem(-1, nullptr); }), "List index is out of bound (TDadosProvisao13.SetItem)");
    EXPECT_EQ(Erro([&] { d.SetItemRateio(1, nullptr); }), "List index is out of bound (TDadosProvisao13.SetItem)");

    d.FNomeCol = "Ana";
    d.FDemitido = true;
    d.FObservacao = "obs";
    d.F13Salario = d.FBasePIS = 5_brl;
    d.FEmpresa = d.FReferencia = d.FProporc = 9;
    d.FPorTomador = true;
    // Clear empties both lists and resets the bases, codes and FPorTomador, but leaves name,
    // dismissal flag and observation. Whoever reuses the object for another employee has to set
    // these three again.
    d.Clear();
    EXPECT_EQ(d.Count() + d.CountRateio(), 0);
    EXPECT_EQ(d.F13Salario + d.FBasePIS, Currency());
    EXPECT_EQ(d.FEmpresa + d.FReferencia + d.FProporc, 0);
    EXPECT_FALSE(d.FPorTomador);
    EXPECT_EQ(d.FNomeCol, "Ana");
    EXPECT_TRUE(d.FDemitido);
    EXPECT_EQ(d.FObservacao, "obs");

    TDadosProvisaoFerias f(nullptr);
    f.Add(TTipoProvisaoFerias::tpFerPagoMesRescisao);
    EXPECT_EQ(Erro([&] { f.GetItem(1); }), "List index is out of bound (TDadosProvisaoFerias.GetItem)");
    EXPECT_EQ(Erro([&] { f.SetItemRateio(0, nullptr); }), "List index is out of bound (TDadosProvisaoFerias.SetItem)");
    // The vacation set also clears selectively: FBaseFerias and FProporc return to zero, while the
    // other three keep 3,00 each and add up to 9,00. The start of the acquisition period survives
    // as well; the 0.75 added to it is 18:00.
    f.FUmTerco = f.FFaltas = f.FSaldo = f.FBaseFerias = f.FProporc = 3_brl;
    f.SetIniPerAquis(TDateTime::EncodeDate(2024, 3, 5) + 0.75);
    f.Clear();
    EXPECT_EQ(f.Count(), 0);
    EXPECT_EQ(f.FBaseFerias + f.FProporc, Currency());
    EXPECT_EQ(f.FUmTerco + f.FFaltas + f.FSaldo, 9_brl);
    EXPECT_EQ(f.GetIniPerAquis(), TDateTime::EncodeDate(2024, 3, 5)); // the day, without the time
}

TEST(ProvisionLines, MonthOfDateText) {
    // The result is year × 100 + month, with the day read first in the form with slashes:
    // 05/03/2024 gives 202403. Empty, zero and non-numeric texts give 0 instead of an error.
    struct Caso {
        const char *texto;
        int ref;
    } casos[] = {{"", 0}, {"00/00/0000", 0}, {"05/03/2024", 202403}, {"20240305", 202403}, {"xx/yy/zzzz", 0}};
    for (const auto &c : casos)
        EXPECT_EQ(ReferenciaDaDataTexto(c.texto), c.ref) << c.texto;
}

class ProvisionPosting : public test::DatabaseTest {
protected:
    void Run(const std::string &sql) { db.Con().ExecuteImmediate(sql); }
    // Asks for the posting company of company 1 in May 2024. The month matters as much as the
    // codes, because the rows inserted by the tests are valid from certain dates.
    int CodEmpSuc(int plano, int cc) {
        TDadosProvisaoFerias f(nullptr);
        f.FEmpresa = 1;
        f.FReferencia = 202405;
        f.FPlanoCC = plano;
        f.FCodTPCC = cc;
        return f.GetCodEmpSuc();
    }
};

TEST_F(ProvisionPosting, CompanyWithoutParticipationAccountsKeepsItsCode) {
    EXPECT_EQ(CodEmpSuc(0, 0), 1); // no row at all
    Run("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCONTABILIZASCP, BDCODCENTROS) "
        "values (1, 202401, 'FALSE', 7)");
    // The plan matches the 7 in the company row, but BDCONTABILIZASCP is FALSE, so the company's
    // own code is returned.
    EXPECT_EQ(CodEmpSuc(7, 10), 1);
}

TEST_F(ProvisionPosting, TakerOfTheSyntheticCentreGivesTheParticipationCompany) {
    // The row in force is the latest one not after the reference: for 202405 that is 202401 with
    // TRUE. The FALSE row from 202406 must not be picked, or the result would be 1.
    Run("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCONTABILIZASCP, BDCODCENTROS) values (1, 202401, 'TRUE', 7)");
    Run("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCONTABILIZASCP, BDCODCENTROS) "
        "values (1, 202406, 'FALSE', 7)");
    // Centre 11 (analytic, type 0) sits under 10 (synthetic) through its account 1.2.3 -> 1.2.
    Run("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDTIPO) values (7, 10, '1.2', 1)");
    Run("insert into CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDTIPO) values (7, 11, '1.2.3', 0)");
    Run("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM) values (7, 10, '12.345.678/0001-90')");
    // Both participation companies carry the taker's number, and the period decides between them:
    // 40 ended on 30 April 2024, while 41 starts on 1 May and has a null end date, which counts as
    // still open. May 2024 therefore gives 41.
    Run("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL, BDDATAFINAL) "
        "values (1, 40, '12.345.678/0001-90', '2023-01-01', '2024-04-30')");
    Run("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL, BDDATAFINAL) "
        "values (1, 41, '12.345.678/0001-90', '2024-05-01', null)");
    EXPECT_EQ(CodEmpSuc(0, 11), 41);  // plan from the company, centre walked up to 10
    EXPECT_EQ(CodEmpSuc(7, 10), 41);
    EXPECT_EQ(CodEmpSuc(7, 99), 1);   // unknown centre: no taker
    // A zero plan is replaced by the plan of the company, but a zero centre has no such
    // substitute, and the company keeps its own code.
    EXPECT_EQ(CodEmpSuc(7, 0), 1);
}
