// The income tax and the alimony of a grouped complementary payment apportioned back to the months'
// payrolls: the months' write sets and snapshots stand as the grouped run leaves them before its tax
// step, and the grouped interpreter holds the kind's IR items and results.
#include "engine/uIntCalc.h"
#include "engine/uQRHF_CALC_IR_DETALHAMENTODBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/JaneiroDemoTeste.h"
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
// Named apart: the test files of a folder are compiled together.
namespace agrupado_ir_teste {

// RateioIRCDS has to find the total that IRTotal adds, so kIR is both the code of that item and
// the answer of GetVerbaIrNormal. In the same way kPensao links the month's stored alimony row,
// the grouped alimony item and the beneficiaries' FCodVer. Change either code in one place only
// and the shares no longer meet their item.
constexpr int kIR = 900, kPensao = 950;
// Serves both as the payment date, read as yyyymmdd, and as the BDREFFC part of the keys. Its year
// matters: with a 2026 payment, 202511 can be accumulated income while 202601 is income of the
// year.
constexpr int kPagamentoAgrupadoIR = 20260330;

//! The grouped run with fixed IR items, so that its company's configuration is not needed.
class AgrupadoTeste : public TCalculo_FolhaComplementarAgrupado {
public:
    using TCalculo_FolhaComplementarAgrupado::TCalculo_FolhaComplementarAgrupado;
    // The accumulated-income test also looks for its rows under this code, so one item serves both
    // kinds of tax here. The zeros below leave the 13th salary, the vacation and the INSS without
    // an item of their own.
    int GetVerbaIrNormal() override { return kIR; }
    int GetVerbaIr13() override { return 0; }
    int GetVerbaIrFerias() override { return 0; }
    int GetVerbaInssNormal() override { return 0; }
};

// Amounts are given as text so that the cents are exact. The result of Parse is dereferenced
// unchecked, so the text must be a well-formed number.
Currency C(const char *prTexto) { return *Currency::Parse(prTexto); }

// prIR decides how the item counts for income tax: the IR item itself is viNao_Incide, the alimony
// item viFolha_Normal. IRVer holds the plain integer, hence the cast.
std::shared_ptr<TDadosVerba> Dados(int prCodigo, const char *prClasse, int prTipo, TVerbaIncidencia prIR) {
    auto d = std::make_shared<TDadosVerba>();
    d->CodVer = prCodigo;
    d->ClaVer = prClasse;
    d->TipoCodVer = prTipo;
    d->IRVer = int(prIR);
    return d;
}

class ComplementarAgrupadoIRTest : public DemoDatabaseTest {
protected:
    // Builds by hand the state that a full run would have reached before the tax step, so that a
    // test can call the apportioning methods directly.
    void SetUp() override {
        g = TCalculo::Create<AgrupadoTeste>(&owner);
        g->SetDataPagFolhaComp(TDateTime::FromYYYYMMDD(kPagamentoAgrupadoIR));
        g->FReferencia = 202603;
        g->FREFATU = 202601;
        g->FParser = g->GetParser();
        // Mes appends to this list through the pointer, so it must exist before the first month is
        // added.
        g->FListaCalculosSomados = std::make_unique<std::vector<std::string>>();
        // The inner calculation is created from g and prepared for writing here, before Mes posts
        // its first header. Detalhe later reads the IR detail rows from this object, not from g.
        g->FCalculoAgrupado = TCalculo::Create<TCalculo_FolhaComplementar>(g);
        g->FCalculoAgrupado->PrepareGravacao();
        ic = g->GetIntCalc();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use ic without checking it.
        ASSERT_NE(ic, nullptr);
    }
    // The body of a destructor runs before the members are destroyed, so g is deleted while owner,
    // which it was created with, still exists. If SetUp failed before g was set, this deletes a
    // null pointer, which does nothing.
    ~ComplementarAgrupadoIRTest() override { delete g; }

    //! A stored month of the payment: its header (net pay before IR and alimony) and its snapshot.
    TCacheInfoCalculo &Mes(int prRef, const char *prSomaIRN, const char *prLiquido = "1000") {
        // A month has to be entered in three places that agree: the header row, the snapshot in
        // the cache list and the key in FListaCalculosSomados. The net pay is held twice, in
        // BDLIQUIDO and in FIntCalc_Liquido, and both start from prLiquido.
        TFolhaComplementarMGR &cab = g->GravacaoFolhaCompCriada();
        cab.Append();
        cab.FN("BDCODEMP") = 1;
        cab.FN("BDCODCOL") = 1;
        cab.FN("BDREFFN") = prRef;
        cab.FN("BDREFFC") = kPagamentoAgrupadoIR;
        cab.FN("BDDATAPAGFC") = g->DataPagFolhaComp();
        cab.FN("BDLIQUIDO") = C(prLiquido);
        cab.Post();
        auto *e = new TCacheInfoCalculo(g->FListaCacheInfoCalc.get());
        // The key is company, employee, month, payment and a final 0. Lookups through Get must
        // pass the same five values.
        g->FListaCacheInfoCalc->FLista.emplace_back(TListaCacheInfoCalculo::Chave(1, 1, prRef, kPagamentoAgrupadoIR, 0), e);
        e->FCodEmp = e->FCodCol = 1;
        e->FRefFN = prRef;
        e->FRefFC = kPagamentoAgrupadoIR;
        e->FSomaVerbasIRN = C(prSomaIRN);
        e->FIntCalc_Liquido = C(prLiquido);
        // The same key as text with dots, for example 1.1.202511.20260330.0. Its parts must follow
        // the order used for the cache key above.
        g->FListaCalculosSomados->push_back("1.1." + std::to_string(prRef) + "." + std::to_string(kPagamentoAgrupadoIR) + ".0");
        // The snapshot is allocated on its own, so the reference stays good when later months are
        // added. A test can use it to change the month before apportioning, as the
        // accumulated-income test does.
        return *e;
    }
    //! The grouped IR item over the sum: value and rate.
    void IRTotal(const char *prValor, const char *prAliquota) {
        // Must be called before RateioIRCDS, which splits wValor among the months and copies the
        // rate unchanged to each: 100 at 7.5 over three equal months gives three rows at 7.5.
        auto *v = new TVerbaCalc(kIR, Dados(kIR, "9.010.1.0", 1, TVerbaIncidencia::viNao_Incide));
        v->wValor = C(prValor);
        v->wRef = C(prAliquota);
        g->FVerbas->Add(v);
    }
    //! A header's column as it stands in the write set.
    Currency Cabecalho(int prRef, const char *prColuna) {
        TFolhaComplementarMGR &cab = g->GravacaoFolhaCompCriada();
        // Fatal assertions need a void function, so a missing header is reported as a non-fatal
        // failure, and the value returned after it means nothing.
        EXPECT_TRUE(cab.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC", {1, 1, prRef, kPagamentoAgrupadoIR}));
        return cab.FN(prColuna).AsCurrency();
    }
    std::string CabecalhoTexto(int prRef, const char *prColuna) {
        TFolhaComplementarMGR &cab = g->GravacaoFolhaCompCriada();
        EXPECT_TRUE(cab.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC", {1, 1, prRef, kPagamentoAgrupadoIR}));
        return cab.FN(prColuna).AsString();
    }
    //! The IR item row of a month (0 when the month has none).
    Currency IRDoMes(int prRef, const char *prColuna = "BDVALVFC") {
        TDAOFactory &v = *g->GravacaoFolhaCompCriada().FDAOVerbaFC;
        // A missing row is a valid outcome here, unlike in Cabecalho and Detalhe, so it gives zero
        // without failing the test. A zero therefore stands for no row or for a row holding zero.
        if (!v.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC;BDCODVER", {1, 1, prRef, kPagamentoAgrupadoIR, kIR}))
            return Currency();
        return v.FN(prColuna).AsCurrency();
    }
    //! The IR detail row of a month and IR kind.
    Currency Detalhe(int prRef, int prTipoIR, const char *prColuna) {
        // The IR kind is part of the key: 0 is the normal tax and 1 is accumulated income, so a
        // month could have a row for each.
        TDAOFactory &d = *g->FCalculoAgrupado->GetDaoDetalhamentoIR();
        EXPECT_TRUE(d.SearchKey("BDCODEMP;BDCODCOL;BDREFINICIAL;BDTIPOCALCIR", {1, 1, prRef, prTipoIR}))
            << prRef << " " << prTipoIR;
        return d.FN(prColuna).AsCurrency();
    }

    TComponent owner;
    AgrupadoTeste *g = nullptr;
    // Obtained from g, so it must not be used after g is deleted, and the fixture does not delete
    // it.
    TIntCalc *ic = nullptr;
};

TEST_F(ComplementarAgrupadoIRTest, NormalIRAddsUpToTheCentWithTheDependantsDeductionSharedEvenly) {
    const int meses[] = {202511, 202512, 202601};
    for (int m : meses)
        Mes(m, "1000");
    IRTotal("100", "7.5");
    // Zero selects the itemised deductions, so ValDepIR counts; the simplified discount is
    // selected with 1.
    ic->FValoreIRCalculadosFN.TipoDed = 0;
    ic->FValoreIRCalculadosFN.ValDepIR = C("189.59");
    g->FTipoFolhaSalva = 0; // the months are income of the year
    g->RateioIRCDS(TTipoCalculoIR::tcirNormal);

    // Deduction 189.59 = 63.20 + 63.20 + 63.19; IR 100.00 = 33.33 + 33.33 + 33.34 (the last takes the rest).
    const char *bases[] = {"936.80", "936.80", "936.81"};
    const char *irs[] = {"33.33", "33.33", "33.34"};
    Currency soma;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(meses[i]);
        EXPECT_EQ(IRDoMes(meses[i]), C(irs[i]));
        EXPECT_EQ(IRDoMes(meses[i], "BDREFAUXVFC"), C(bases[i]));
        EXPECT_EQ(IRDoMes(meses[i], "BDREFVFC"), C("7.5"));
        EXPECT_EQ(Cabecalho(meses[i], "BDIRRFFC"), C(irs[i]));
        EXPECT_EQ(Cabecalho(meses[i], "BDBIRRFFC"), C(bases[i]));
        // The header was posted with net pay before tax, so the apportioning must also take the
        // month's share out: 1000 - 33.33 = 966.67 for the first month.
        EXPECT_EQ(Cabecalho(meses[i], "BDLIQUIDO"), C("1000") - C(irs[i]));
        EXPECT_EQ(CabecalhoTexto(meses[i], "BDBASETOTAL"), "FALSE");
        EXPECT_EQ(Cabecalho(meses[i], "BDVERCALCRRA"), Currency());
        EXPECT_EQ(Detalhe(meses[i], 0, "BDBASELIQUIDA"), C(bases[i]));
        EXPECT_EQ(Detalhe(meses[i], 0, "BDVALORIRRF"), C(irs[i]));
        EXPECT_EQ(Detalhe(meses[i], 0, "BDMESESRRA"), Currency());
        // The snapshot must follow the rows, as later steps of the run may read the month from
        // there.
        const TCacheInfoCalculo *c = g->FListaCacheInfoCalc->Get(1, 1, meses[i], kPagamentoAgrupadoIR, 0);
        EXPECT_EQ(c->FIntCalc_ValIR, C(irs[i]));
        soma += IRDoMes(meses[i]);
    }
    // Rounding each third of 100.00 gives 99.99, so the total holds only because the last month
    // takes the remaining cent.
    EXPECT_EQ(soma, C("100"));
}

TEST_F(ComplementarAgrupadoIRTest, AccumulatedIncomeIsTaxedApartWithItsMonthCount) {
    // Paid in 2026 with nothing stored before: 2025 months are accumulated income.
    EXPECT_EQ(g->TipoCalculoIRCDS(202511, g->DataPagFolhaComp()), TTipoCalculoIR::tcirRRA);
    EXPECT_EQ(g->TipoCalculoIRCDS(202601, g->DataPagFolhaComp()), TTipoCalculoIR::tcirNormal);
    Mes(202511, "1000");
    TCacheInfoCalculo &dez = Mes(202512, "1500");
    // December's base becomes 1500 + 500 = 2000 against November's 1000. The tax follows the
    // bases: 50.01 * 1000 / 3000 = 16.67, and December takes the remaining 33.34.
    dez.FSomaVerbasIR13 = C("500"); // the 13th salary's income joins the month's in accumulated income
    IRTotal("50.01", "15");
    ic->FMesesRRA = 3; // November, and December twice (month and 13th salary)
    g->RateioIRCDS(TTipoCalculoIR::tcirRRA);

    EXPECT_EQ(IRDoMes(202511), C("16.67"));
    EXPECT_EQ(IRDoMes(202512), C("33.34"));
    EXPECT_EQ(IRDoMes(202512, "BDREFAUXVFC"), C("2000"));
    for (int m : {202511, 202512}) {
        SCOPED_TRACE(m);
        EXPECT_EQ(CabecalhoTexto(m, "BDBASETOTAL"), "TRUE");
        EXPECT_EQ(Cabecalho(m, "BDVERCALCRRA"), Currency::FromUnits(1));
        // The 13th salary's income has been merged into the accumulated base, so its own base
        // column must stay zero or it would appear twice.
        EXPECT_EQ(Cabecalho(m, "BDBIRRF13FC"), Currency());
        // Both rows carry the count for the whole accumulated group, not a share of it: 3 in
        // November and 3 in December.
        EXPECT_EQ(Detalhe(m, 1, "BDMESESRRA"), Currency::FromUnits(3));
    }
    EXPECT_TRUE(g->FBaseTotal);
}

TEST_F(ComplementarAgrupadoIRTest, StoredPayrollOfTheYearKeepsAnEarlierMonthNormal) {
    // With 0 saved here, 202511 is taxed as normal although the payment falls in 2026. With 1 the
    // earlier year decides again and the month becomes accumulated income.
    g->FTipoFolhaSalva = 0;
    EXPECT_EQ(g->TipoCalculoIRCDS(202511, g->DataPagFolhaComp()), TTipoCalculoIR::tcirNormal);
    g->FTipoFolhaSalva = 1;
    EXPECT_EQ(g->TipoCalculoIRCDS(202511, g->DataPagFolhaComp()), TTipoCalculoIR::tcirRRA);
}

TEST_F(ComplementarAgrupadoIRTest, SimplifiedDiscountReachesOnlyTheDetailRows) {
    const int meses[] = {202601, 202602, 202603};
    for (int m : meses)
        Mes(m, "2000");
    IRTotal("90", "7.5");
    ic->FValoreIRCalculadosFN.TipoDed = 1;
    ic->FValoreIRCalculadosFN.ValDSimpl = C("564.80");
    g->FTipoFolhaSalva = 0;
    g->RateioIRCDS(TTipoCalculoIR::tcirNormal);

    // A third of 564.80 rounds to 188.27. Two such shares make 376.54, which leaves 188.26 for the
    // last month.
    const char *descontos[] = {"188.27", "188.27", "188.26"};
    Currency soma;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(meses[i]);
        EXPECT_EQ(IRDoMes(meses[i]), C("30"));
        EXPECT_EQ(IRDoMes(meses[i], "BDREFAUXVFC"), C("2000")); // the base is not lowered by the discount
        EXPECT_EQ(Detalhe(meses[i], 0, "BDSIMPLIFICADO"), C(descontos[i]));
        // The detail's net base does lose the discount, 2000 - 188.27 = 1811.73, while the item
        // row above keeps 2000. The two bases differ on purpose under this kind of deduction.
        EXPECT_EQ(Detalhe(meses[i], 0, "BDBASELIQUIDA"), C("2000") - C(descontos[i]));
        soma += Detalhe(meses[i], 0, "BDSIMPLIFICADO");
    }
    EXPECT_EQ(soma, C("564.80"));
}

TEST_F(ComplementarAgrupadoIRTest, ZeroIRLeavesTheMonthsWithoutIRRowsButWithDetail) {
    Mes(202601, "500");
    Mes(202602, "500");
    IRTotal("0", "0");
    g->FTipoFolhaSalva = 0;
    g->RateioIRCDS(TTipoCalculoIR::tcirNormal);
    for (int m : {202601, 202602}) {
        EXPECT_EQ(IRDoMes(m), Currency());
        EXPECT_EQ(Cabecalho(m, "BDIRRFFC"), Currency());
        EXPECT_EQ(Detalhe(m, 0, "BDVALORIRRF"), Currency());
        // Even with no tax to share, the month's snapshot must gain an entry for the IR item,
        // because that entry keeps the base of 500.
        const TCacheInfoVerba *ci =
            g->FListaCacheInfoCalc->Get(1, 1, m, kPagamentoAgrupadoIR, 0)->FListaCacheInfoVerba->GetPorVerba(kIR);
        // Fatal, because the next line dereferences the entry.
        ASSERT_NE(ci, nullptr);
        EXPECT_EQ(ci->FRefAux, C("500"));
    }
}

TEST_F(ComplementarAgrupadoIRTest, AlimonyToTwoBeneficiariesAddsUpAndLowersTheIRBase) {
    const int meses[] = {202601, 202602, 202603};
    for (int m : meses) {
        Mes(m, "1000");
        // The month's alimony item as the month stored it.
        TDAOFactory &v = *g->GravacaoFolhaCompCriada().FDAOVerbaFC;
        v.Append();
        v.FN("BDCODEMP") = 1;
        v.FN("BDCODCOL") = 1;
        v.FN("BDREFFN") = m;
        v.FN("BDREFFC") = kPagamentoAgrupadoIR;
        v.FN("BDCODVER") = kPensao;
        // A value unlike any expected share, so the later comparison passes only if the stored
        // amount was replaced and not added to.
        v.FN("BDVALVFC") = C("999");
        v.Post();
    }
    // Alimony classified among the IR deductions.
    auto *pensao = new TVerbaCalc(kPensao, Dados(kPensao, "2.001.1.0", 1, TVerbaIncidencia::viFolha_Normal));
    // The grouped total equals the two beneficiaries together, 100 + 50.
    pensao->wValor = C("150");
    g->FVerbas->Add(pensao);
    ic->FValoreIRCalculadosFN.TipoDed = 0;

    TDependentesPensao a, b;
    a.FCodDpn = 1, b.FCodDpn = 2;
    a.FCodVer = b.FCodVer = kPensao;
    a.FValor = C("100");
    b.FValor = C("50");
    int tipo = 0;
    // The order matters: each beneficiary is first split over the months, and then
    // SomaDependentesNasVerbasPensao sums those rows into the month's alimony item. Summing first
    // would find no beneficiary rows.
    g->RateioPensao2(TTipoCalculoIR::tcirNormal, a, tipo);
    g->RateioPensao2(TTipoCalculoIR::tcirNormal, b, tipo);
    g->SomaDependentesNasVerbasPensao({kPensao});

    TDAOFactory &rows = *g->GravacaoFolhaCompCriada().FDAODepPensao;
    // Reading a pair that was not stored gives a zero amount, so a missing row shows up as a wrong
    // share or sum below.
    std::map<std::pair<int, int>, Currency> por_mes; // (month, beneficiary)
    for (rows.First(); !rows.Eof(); rows.Next())
        por_mes[{rows.FN("BDREFFN").AsInteger(), rows.FN("BDCODBENEF").AsInteger()}] = rows.FN("BDVALPEND").AsCurrency();
    const char *de_a[] = {"33.33", "33.33", "33.34"};
    Currency soma_a, soma_b;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(meses[i]);
        soma_a += por_mes[{meses[i], 1}];
        soma_b += por_mes[{meses[i], 2}];
        const Currency parte_a = por_mes[{meses[i], 1}];
        EXPECT_EQ(parte_a, C(de_a[i]));
        // The month's alimony item is the sum of its beneficiaries; the net pay and IR base lose it.
        const Currency item = por_mes[{meses[i], 1}] + por_mes[{meses[i], 2}];
        TDAOFactory &v = *g->GravacaoFolhaCompCriada().FDAOVerbaFC;
        ASSERT_TRUE(v.SearchKey("BDCODEMP;BDCODCOL;BDREFFN;BDREFFC;BDCODVER", {1, 1, meses[i], kPagamentoAgrupadoIR, kPensao}));
        EXPECT_EQ(v.FN("BDVALVFC").AsCurrency(), item);
        const TCacheInfoCalculo *c = g->FListaCacheInfoCalc->Get(1, 1, meses[i], kPagamentoAgrupadoIR, 0);
        EXPECT_EQ(c->FSomaVerbasIRN, C("1000") - item);
        EXPECT_EQ(Cabecalho(meses[i], "BDLIQUIDO"), C("1000") - item);
        EXPECT_EQ(Detalhe(meses[i], 0, "BDPENSAO"), item);
    }
    EXPECT_EQ(soma_a, C("100"));
    // For the second beneficiary just the total is fixed; how the cents fall in each month is left
    // open, and the month's item is compared with whatever was stored.
    EXPECT_EQ(soma_b, C("50"));

    // The IR then finds each month's alimony row: its gross base holds the alimony.
    IRTotal("30", "7.5");
    g->FTipoFolhaSalva = 0;
    g->RateioIRCDS(TTipoCalculoIR::tcirNormal);
    // The snapshot's base has already lost the alimony, so the gross base is that reduced base
    // plus the month's alimony row, which comes back to the original 1000.
    EXPECT_EQ(Detalhe(202601, 0, "BDBASEBRUTA"), C("1000"));
    // The bases now differ by the alimony cents, so the test fixes the total of the tax and not
    // each month's part.
    EXPECT_EQ(IRDoMes(202601) + IRDoMes(202602) + IRDoMes(202603), C("30"));
}

// --- the grouped run on the demo company ------------------------------------------------------------------------

//! An agreement of 02/2026 that triples employee 2's salary from 11/2025, paid on 15/04/2026 once over
//! 11/2025 to 01/2026: the 2025 months are accumulated income (three months: December counts its 13th).
class ComplementarAgrupadoDemoTest : public DemoDatabaseTest {
protected:
    void Paga() {
        // The months are first calculated on the old salary. The agreement and the raise come
        // afterwards, so the grouped run finds a difference to pay; raising the salary first would
        // leave none.
        for (int m : {202511, 202512, 202601})
            CalculaMesDemo(owner, lista, m, "BDCODCOL = 2");
        Exec("insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV, BDDTEFACCONV, BDDTEFACCONVFIM, "
             "BDPAGAMENTO, BDCODTPACCONV, BDDTPGTOBRICONV) values (1, 7, '2026-02-10', '2025-11-01', '2026-01-31', "
             "1, 1, '2026-02-10')");
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 3 where BDCODEMP = 1 and BDCODCOL = 2");
        std::unique_ptr<TCalculo_FolhaComplementarAgrupado> c(
            TCalculo::Create<TCalculo_FolhaComplementarAgrupado>(&owner));
        c->SetInconsistencia(&lista);
        c->FCalculoGeral = true;
        // The screen range repeats the months passed to ExecuteCalculoTodasCompentencias, and the
        // stored headers are expected to carry it in BDREFFNINI and BDREFFNFIM.
        c->FRefFNIniTela = 202511;
        c->FRefFNFimTela = 202601;
        c->SetDataPagFolhaComp(TDateTime::EncodeDate(2026, 4, 15));
        // This number is the BDREFFC by which the test finds the stored rows, and it must name the
        // same day as the payment date above.
        c->SetRefFolhaComplementar(20260415);
        // Must match the BDCODACCONV inserted above; the detail rows are later looked up by it in
        // BDCODACD.
        c->SetCodigoAcConv(7);
        c->SetTipoFolhaComp(3);
        c->CreateParser();
        c->ExecuteCalculoTodasCompentencias(1, 2, 202511, 202601, false, nullptr);
        // Runs before the unique pointer deletes the calculation. The test then reads the results
        // from the database, not from this object.
        c->FreeCalc();
    }
    TQueryResult Q(const std::string &sql) { return db.Con().Query(sql); }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    // Members are destroyed in reverse order, so the guard goes first, while the dialogs object it
    // was built on still exists.
    DialogsGuard guard{dialogs};
};

TEST_F(ComplementarAgrupadoDemoTest, StoredMonthsCarryTheirShareOfTheGroupedIR) {
    Paga();
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const auto cab =
        Q("select BDREFFN, BDVERCALCRRA, BDBASETOTAL, BDIRRFFC, BDBIRRFFC, BDREFFNINI, BDREFFNFIM from "
          "QRHF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDCODCOL = 2 and BDREFFC = 20260415 order by BDREFFN");
    // Fatal, because with no rows the loop below would check nothing and pass.
    ASSERT_EQ(cab.rows.size(), 3u) << TextosDaLista(lista);
    Currency ir_rra;
    for (const auto &r : cab.rows) {
        const int mes = r[0].AsInteger();
        SCOPED_TRACE(mes);
        const bool rra = mes < 202601;
        EXPECT_EQ(r[1].AsInteger(), rra ? 1 : 0);
        EXPECT_EQ(r[2].AsString(), rra ? "TRUE" : "FALSE");
        EXPECT_EQ(r[5].AsInteger(), 202511);
        EXPECT_EQ(r[6].AsInteger(), 202601);
        // The month's IR item is the header's IR.
        const auto item = Q("select coalesce(sum(V.BDVALVFC), 0) from QRHF_EMP_TVERBAFC V join QRH_BASE_TVERBAS B "
                            "on B.BDCODVER = V.BDCODVER where V.BDCODEMP = 1 and V.BDCODCOL = 2 and V.BDREFFC = "
                            "20260415 and V.BDREFFN = " +
                            std::to_string(mes) + " and B.BDCLAVER starting with '9.010.1.0'");
        // The coalesce turns a month without an IR item into zero, so such a month must also have
        // zero in its header.
        EXPECT_EQ(item.rows.at(0).at(0).AsCurrency(), r[3].AsCurrency());
        // Its IR detail row: the month's IR, and the months of accumulated income for the 2025 months.
        const auto det = Q("select BDVALORIRRF, BDMESESRRA, BDBASELIQUIDA from QRHF_CALC_IR_DETALHAMENTO where "
                           "BDCODEMP = 1 and BDCODCOL = 2 and BDTIPOCALC = 1 and BDREFERENCIA = 20260415 and "
                           "BDCODACD = 7 and BDREFINICIAL = " +
                           std::to_string(mes) + " and BDTIPOCALCIR = " + (rra ? "1" : "0"));
        ASSERT_EQ(det.rows.size(), 1u);
        EXPECT_EQ(det.rows[0][0].AsCurrency(), r[3].AsCurrency());
        EXPECT_EQ(det.rows[0][1].AsCurrency(), rra ? Currency::FromUnits(3) : Currency());
        // The equality is checked for accumulated income alone. In a normal month a simplified
        // discount lowers the detail's net base but not the header's base, so the two may rightly
        // differ.
        if (rra) {
            EXPECT_EQ(det.rows[0][2].AsCurrency(), r[4].AsCurrency());
            ir_rra += r[3].AsCurrency();
        }
    }
    // Three months of a tripled salary withhold IR even as accumulated income.
    std::string linhas;
    // Gathers the detail rows into text that is printed just when the last check fails.
    for (const auto &r : Q("select BDREFINICIAL, BDTIPOCALCIR, BDBASEBRUTA, BDINSS, BDBASELIQUIDA, BDPERCIRRF, "
                           "BDVALORIRRF, BDMESESRRA from QRHF_CALC_IR_DETALHAMENTO order by 1, 2")
                             .rows) {
        for (const auto &v : r)
            linhas += v.AsString() + " ";
        linhas += "\n";
    }
    EXPECT_GT(ir_rra, Currency()) << linhas;
}

// --- the caches ------------------------------------------------------------------------------------------------

TEST(CacheComplementarAgrupado, ClassificationLevels) {
    // An entry with no class gives empty text instead of failing. Otherwise the level is the
    // number of dotted parts kept, so level 2 of 9.010.1.0.001 is 9.010.
    TCacheInfoVerba v(nullptr);
    EXPECT_EQ(v.ClaVerNivel(3), "");
    v.FClaVer = "9.010.1.0.001";
    // Levels 0 and 5 both give the whole class, so 0 acts as no cut and not as an empty result.
    const std::pair<int, const char *> casos[] = {{1, "9"},       {2, "9.010"}, {3, "9.010.1"},
                                                  {4, "9.010.1.0"}, {0, "9.010.1.0.001"}, {5, "9.010.1.0.001"}};
    for (auto [nivel, esperado] : casos)
        EXPECT_EQ(v.ClaVerNivel(nivel), esperado) << nivel;
}

TEST(CacheComplementarAgrupado, LogListsEmployeesByCompanyAndMonth) {
    TListaCacheInfoLog log(nullptr);
    EXPECT_EQ(log.FTipoProcesso_Descricao, "Tipo do processo: ");
    log.Add(1, 10, 202511);
    log.Add(1, 11, 202512);
    log.Add(1, 10, 202511); // the same key once
    log.Add(2, 20, 202511);
    // Four calls leave three entries, since company, employee and month together form the key.
    // Employee 10 would count again in another month.
    EXPECT_EQ(log.Count(), 3);
    // Month 0 means no filter by month; a real month keeps just its own employees, as the next
    // check shows.
    EXPECT_EQ(log.GetListaCol(1, 0), "10,11");
    EXPECT_EQ(log.GetListaCol(1, 202512), "11");
    EXPECT_EQ(log.GetListaCol(3, 0), "");
    log.DeleteEmpresa(1);
    // Company 1 had two of the three entries, and removing it must leave company 2 untouched.
    EXPECT_EQ(log.Count(), 1);
    EXPECT_EQ(log.GetListaCol(2, 0), "20");
}

TEST_F(ComplementarAgrupadoIRTest, CacheSumsEarlierINSSAndZeroesKeepingTheLength) {
    TCacheInfoCalculo c(nullptr);
    // Fatal, because the checks below index the vector directly.
    ASSERT_EQ(c.FInssMesAnt.size(), 10u);
    // The list may be shorter than the ten slots. It is added position by position from the first:
    // 1.5 + 1 = 2.5 and 2 + 0.25 = 2.25.
    c.SomaInssMesAnt({C("1.5"), C("2")});
    c.SomaInssMesAnt({C("1"), C("0.25")});
    EXPECT_EQ(c.FInssMesAnt[0], C("2.5"));
    EXPECT_EQ(c.FInssMesAnt[1], C("2.25"));
    c.FSomaVerbasIRN = C("10");
    c.FEhTomador = true;
    c.FNomeCol = "X";
    // Clears the sums, flag and name but keeps the ten slots, so code that indexes the vector
    // still works after a reset.
    c.ZeraVariaveis();
    EXPECT_EQ(c.FInssMesAnt.size(), 10u);
    EXPECT_EQ(c.FInssMesAnt[0], Currency());
    EXPECT_EQ(c.FSomaVerbasIRN, Currency());
    EXPECT_FALSE(c.FEhTomador);
    EXPECT_EQ(c.FNomeCol, "");
    // The first entry is found by key like any other; an absent key finds nothing.
    TListaCacheInfoCalculo lista(nullptr);
    // On an empty list, access by position also returns null, so callers must check the result in
    // both forms of Get.
    EXPECT_EQ(lista.Get(0), nullptr);
    EXPECT_EQ(lista.Get(1, 1, 202601, kPagamentoAgrupadoIR, 0), nullptr);
}

} // namespace agrupado_ir_teste
} // namespace folha::test
