// The complementary payroll's calculation on the demo company: the employees of the complemented month
// and what the month's earlier payrolls paid, as the interpreter's INSS and family-allowance passes and
// the item reduction read it.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFichaIRRFMGR.h"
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

//! The complementary payroll of a test: it keeps each employee's items instead of storing them.
class ComplementarSemGravar : public TCalculo_FolhaComplementar {
public:
    using TCalculo_FolhaComplementar::TCalculo_FolhaComplementar;
    struct Item {
        Currency ref, valor;
    };
    std::map<int, Item> itens; //!< by item code, of the last employee calculated
    Currency baseINSSAnterior, valorINSSAnterior;
    std::map<int, Currency> pensoes; //!< each beneficiary's share of the alimony items
    Currency somaINSSN, somaINSSNAP, baseIRAnterior, baseIR13Anterior, deducaoIR;
    std::map<int, std::string> detalhes; //!< detail text by item code
    void PostCalculo() override {
        itens.clear();
        detalhes.clear();
        for (const auto &v : *FVerbas) {
            itens[v->wVerba] = {v->wRef, v->wValor};
            detalhes[v->wVerba] = v->FDetalheVerba;
        }
        baseINSSAnterior = FBaseINSSN;
        valorINSSAnterior = FValorINSSN;
        pensoes.clear();
        for (int i = 0; FListaDepPensao && i < FListaDepPensao->Count(); ++i)
            for (int j = 0; j < FListaDepPensao->GetItem(i)->Count(); ++j) {
                const TDependentesPensao &d = *FListaDepPensao->GetItem(i)->GetItem(j);
                pensoes[d.FCodDpn] += d.FValor;
            }
        somaINSSN = SomaVerbasINSSN();
        somaINSSNAP = SomaVerbasINSSNAP();
        baseIRAnterior = FBaseIRN;
        baseIR13Anterior = FBaseIR13;
        deducaoIR = DeducaoIRN();
        verbaIR = GetVerbaIrNormal();
        verbaINSS = GetVerbaInssNormal();
        baseFGTS = Currency();
        for (const auto &v : *FVerbas)
            if (v->GetFGTSVer() == 1)
                baseFGTS += v->GetSomaValor();
        percFGTS = GetPercFGTS();
        somaFGTSAnterior = GetSomaFGTS();
        fgtsAnterior = GetFGTSN();
        baseRaisAnterior = GetBaseRais();
        Currency valorSF;
        OutrosValoresSF(baseSFOutras, valorSF);
        if (TIntCalc *ic = GetIntCalc())
            fgts = ic->GetValFGTS();
        if (const TIntCalc *ic = GetIntCalc()) {
            simplificado = ic->FTipoDeducaoUtilizada == 1;
            descontoSimplificado = ic->FValorDescontoSimplificado;
            dependentesIR = const_cast<TIntCalc *>(ic)->GetDepIrCalcN();
        }
    }
    Currency fgts, baseFGTS, percFGTS;
    Currency somaFGTSAnterior, fgtsAnterior, baseRaisAnterior, baseSFOutras; //!< the earlier payrolls' totals
    int verbaIR = 0, verbaINSS = 0;
    bool simplificado = false;
    Currency descontoSimplificado, dependentesIR;
};

class CalculoFolhaComplementarTest : public DemoDatabaseTest {
protected:
    ~CalculoFolhaComplementarTest() override {
        if (calc)
            calc->FreeCalc();
    }
    //! The employees the complementary payroll of the month selects with the termination filter.
    std::set<int> Selecionados(int prRef, uint8_t prRescisoes) {
        std::unique_ptr<TCalculo_FolhaComplementar> c(TCalculo::Create<TCalculo_FolhaComplementar>(&owner));
        c->SetRefFolhaNormal(prRef);
        TParCalculo filtro;
        filtro.wFiltraRescisoes = prRescisoes;
        // Any period asked: the selection is the complemented month's.
        c->Select_Sp_ColCon("BDCODEMP = 1", "", filtro, PrimeiroDiaMes(202001), UltimoDiaMes(202001));
        std::set<int> cols;
        for (c->First(); !c->Eof(); c->Next())
            cols.insert(c->GetCODCOL());
        // The count statement of the progress counts the same contracts.
        EXPECT_EQ(db.Con().Query(c->FSelectCount).rows.at(0).at(0).AsInteger(), int(cols.size()));
        return cols;
    }
    //! The complementary payroll of 01/2026 paid on 30/03/2026 for employee 1, positioned on the employee,
    //! with the month's earlier payrolls handed over.
    //! (Another employee, month or payment date when given.)
    template <class C = TCalculo_FolhaComplementar>
    C &Complementar(int prCol = 1, int prRef = 202601, TDateTime prPagamento = TDateTime::EncodeDate(2026, 3, 30),
                    uint8_t prRescisoes = 0) {
        C *c = TCalculo::Create<C>(&owner);
        calc = c;
        calc->SetInconsistencia(&lista);
        calc->SetRefFolhaNormal(prRef);
        calc->SetDataPagFolhaComp(prPagamento);
        calc->SetRefFolhaComplementar(prPagamento.Year() * 10000 + prPagamento.Month() * 100 + prPagamento.Day());
        TParCalculo filtro;
        filtro.wFiltraRescisoes = prRescisoes;
        const std::string colaborador = "BDCODCOL = " + std::to_string(prCol);
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", colaborador, nullptr, filtro, TDateTime(), TDateTime());
        auto *anteriores = TVerbaFNMGR::CreateMgr(nullptr, false);
        anteriores->Select_Calc_Folha_Norma_Comp("BDCODEMP = 1", colaborador, prRef, calc->RefFolhaComplementar(), 0, 0,
                                                 0, 0);
        calc->SetDAOVerbasFN(anteriores);
        calc->First();
        return *c;
    }
    //! The complementary payroll of 01/2026 paid on the date run for the employees of the condition as the
    //! commands run it (the selection reads the earlier payrolls), stored unless C keeps the items; freed.
    template <class C = TCalculo_FolhaComplementar>
    std::unique_ptr<C> CalculaComplementar(const std::string &prCondColaborador,
                                           TDateTime prPagamento = TDateTime::EncodeDate(2026, 3, 30),
                                           bool prSemDiferenca = false,
                                           const std::function<void(C &)> &prPrepara = {}) {
        std::unique_ptr<C> c(TCalculo::Create<C>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->SetRefFolhaNormal(202601);
        c->SetDataPagFolhaComp(prPagamento);
        c->SetRefFolhaComplementar(prPagamento.Year() * 10000 + prPagamento.Month() * 100 + prPagamento.Day());
        c->SetSemDiferenca(prSemDiferenca);
        if (prPrepara)
            prPrepara(*c);
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prCondColaborador, nullptr, TParCalculo{}, TDateTime(),
                       TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
        return c;
    }
    Currency Valor(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsCurrency(); }

    TComponent owner;
    TInconsistencias_JOV lista;
    TCalculo_FolhaComplementar *calc = nullptr; // owned by owner
};

TEST_F(CalculoFolhaComplementarTest, SelectsTheEmployeesOfTheComplementedMonth) {
    struct Caso {
        int ref;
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
    for (const Caso &c : casos)
        EXPECT_EQ(Selecionados(c.ref, c.rescisoes).count(c.col) == 1, c.selecionado)
            << c.ref << " filter " << int(c.rescisoes) << " employee " << c.col << ": " << c.porque;
}

TEST_F(CalculoFolhaComplementarTest, ReadsWhatTheMonthsEarlierPayrollsPaid) {
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency base = Valor("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    const Currency inss = Valor("select BDINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    ASSERT_GT(base, Currency()) << TextosDaLista(lista);
    ASSERT_GT(inss, Currency());
    const auto item = db.Con().Query("select first 1 BDCODVER, BDVALVFN, BDREFVFN from QRHF_EMP_TVERBAFN where "
                                     "BDCODCOL = 1 and BDREFFN = 202601 and BDVALVFN > 0 order by BDVALVFN desc");
    ASSERT_EQ(item.rows.size(), 1u);
    const int codVer = item.rows[0][0].AsInteger();

    TCalculo_FolhaComplementar &c = Complementar();
    ASSERT_FALSE(c.Eof());
    EXPECT_EQ(c.GetTipoCalculo(), TTipoCalculoRH::tcalcFolhaComplementar);
    EXPECT_EQ(c.GetRefIRRF(), 202603) << "the income tax belongs to the payment month";
    EXPECT_EQ(c.GetRefContSind(), 202603);
    EXPECT_EQ(c.GetRefFolhaNormal(), 202601);

    // The payroll's totals count once, however many items it has.
    TArrayCurrency a;
    c.InssMesAnt(a, -1);
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0], base);
    EXPECT_EQ(a[1], inss);
    c.InssMesAnt(a, 3);
    EXPECT_EQ(a[0], Currency()) << "no payroll of taker order 3";
    const TArrayCurrency e = c.GetValorVerbaFN(codVer);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[2], item.rows[0][1].AsCurrency());
    EXPECT_EQ(e[1], item.rows[0][2].AsCurrency());
    EXPECT_EQ(c.GetValorVerbaFN(99999)[2], Currency()) << "an item not paid before";
    c.SFMesAnt(a);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], Currency()) << "the base slot is always 0";

    // Without the difference nothing was paid before.
    c.SetSemDiferenca(true);
    c.InssMesAnt(a, -1);
    EXPECT_EQ(a[0], Currency());
    EXPECT_EQ(c.GetValorVerbaFN(codVer)[2], Currency());
}

TEST_F(CalculoFolhaComplementarTest, EachItemPaysTheDifferenceItsRegisterAsksFor) {
    // Overtime registered to be paid whole again (the demo deducts every earning and discount).
    Exec("update QRH_BASE_TVERBAS set BDDEDFORMREFVER = 'FALSE', BDDEDFORMVALVER = 'FALSE' where BDCODVER = 7");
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
    inteira.SetSemDiferenca(true);
    ExecutaCalculoGeral(inteira, 50);
    const std::map<int, ComplementarSemGravar::Item> mes = inteira.itens;
    inteira.FreeCalc();
    ASSERT_TRUE(mes.count(1)) << TextosDaLista(lista);
    EXPECT_EQ(inteira.baseINSSAnterior, Currency()) << "without the deduction nothing was paid before";

    auto &c = Complementar<ComplementarSemGravar>();
    ExecutaCalculoGeral(c, 50);
    ASSERT_TRUE(c.itens.count(1)) << TextosDaLista(lista);
    EXPECT_EQ(c.itens[1].valor.ToString(2), Arredonda(pago[1] * Currency::Parse("0.05").value(), 2).ToString(2))
        << "the salary pays 5 % of what the normal payroll paid";
    EXPECT_EQ(c.itens[1].valor, mes.at(1).valor - pago[1]);
    EXPECT_EQ(c.itens[1].ref, Currency()) << "the days were paid already";
    EXPECT_TRUE(c.VerbaJaDescontada(1)) << "reduced once in the employee's run";
    c.ApagaVerbaListaCalc(1);
    EXPECT_FALSE(c.VerbaJaDescontada(1)) << "forgotten, its next calculation is reduced again";
    // The items whose register does not ask for the deduction are paid whole again (overtime at the new
    // hourly salary); the taxes and FGTS (class 9) are computed on the month less what was withheld.
    int inteiras = 0;
    for (const auto &[codigo, item] : c.itens) {
        if (codigo == 1 || !pago.count(codigo) || !mes.count(codigo))
            continue;
        const auto r = db.Con().Query("select BDDEDFORMVALVER, BDCLAVER from QRH_BASE_TVERBAS where BDCODVER = " +
                                      std::to_string(codigo));
        if (r.rows.at(0).at(0).AsString() != "FALSE" || r.rows[0][1].AsString().rfind("9", 0) == 0)
            continue;
        ++inteiras;
        EXPECT_EQ(item.valor, mes.at(codigo).valor) << "item " << codigo << " is paid whole again";
    }
    EXPECT_GT(inteiras, 0) << "an item without the deduction paid in the month";
    ASSERT_TRUE(c.itens.count(17) && pago.count(17));
    EXPECT_LT(c.itens[17].valor, pago[17]) << "the INSS falls on the difference";
    // The earlier payroll's totals were read for the record.
    const std::string cabecalho = " from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601";
    EXPECT_EQ(c.baseINSSAnterior, Valor("select BDBINSSFN" + cabecalho));
    ASSERT_GT(Valor("select BDFGTSFN" + cabecalho), Currency());
    EXPECT_EQ(c.fgtsAnterior, Valor("select BDFGTSFN" + cabecalho));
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
        bool comCalculo, achou;
        const char *porque;
    } casos[] = {
        {201904, false, true, "the projection ends in 04/2019"},
        {201903, false, false, "dismissed in the month itself"},
        {201905, false, false, "the projection ended before 05/2019"},
        {201904, true, false, "the termination month has no stored payroll"},
    };
    std::unique_ptr<TRescisaoMGR> r(TRescisaoMGR::CreateMgr(nullptr, false));
    for (const Caso &c : casos) {
        EXPECT_EQ(r->Search_Calc_ProjecaoAviso(1, 24, c.ref, c.comCalculo), c.achou) << c.ref << ": " << c.porque;
        if (c.achou) {
            EXPECT_EQ(r->GetDATARESCISAO().Referencia(), 201903);
        }
    }
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 24, 201903)");
    EXPECT_TRUE(r->Search_Calc_ProjecaoAviso(1, 24, 201904, true)) << "the termination month's payroll is stored";
    // The month's terminations with the projection: those of the month and those whose notice reaches it.
    const auto colaboradores = [&](int prRef) {
        r->Select_CalculoComProjecao("BDCODEMP = 1", "BDCODCOL in (24, 28)", prRef, true);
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
    const std::vector<std::string> normal = FolhaNormalGravada(202601);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");

    // Calculated and stored by the run as the commands do it: the earlier payrolls are read by the selection.
    const auto calcula = [&](TDateTime prPagamento) { CalculaComplementar("BDCODCOL = 1", prPagamento); };
    const TDateTime marco = TDateTime::EncodeDate(2026, 3, 30);
    calcula(marco);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);

    EXPECT_EQ(FolhaNormalGravada(202601), normal) << "the month's normal payroll is left as it was";
    const std::string chave = " where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202601 and BDREFFC = 20260330";
    EXPECT_EQ(Valor("select count(*) from QRHF_EMP_TFOLHACOMP" + chave), Currency::FromUnits(1));
    const Currency diferenca = Valor("select BDVALVFC from QRHF_EMP_TVERBAFC" + chave + " and BDCODVER = 1");
    EXPECT_EQ(diferenca.ToString(2), Arredonda(pago * Currency::Parse("0.05").value(), 2).ToString(2))
        << "the stored salary item is the difference";
    EXPECT_EQ(LinhasDe("select extract(year from BDDATAPAGFC) * 10000 + extract(month from BDDATAPAGFC) * 100 + "
                       "extract(day from BDDATAPAGFC) from QRHF_EMP_TFOLHACOMP" +
                       chave),
              std::vector<std::string>{"20260330"});
    const auto [debito, credito] = LancamentosDoPagamento(20260330);
    EXPECT_GT(debito, Currency()) << "the payroll was posted";
    EXPECT_EQ(debito, credito);

    // The same month and date calculated again replaces that payroll alone.
    const std::vector<std::string> primeira =
        LinhasDe("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC" + chave + " order by BDCODVER");
    calcula(marco);
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC" + chave + " order by BDCODVER"), primeira);
    EXPECT_EQ(Valor("select count(*) from QRHF_EMP_TFOLHACOMP" + chave), Currency::FromUnits(1));
    EXPECT_EQ(LancamentosDoPagamento(20260330), std::make_pair(debito, credito)) << "its entries are replaced too";
    EXPECT_EQ(FolhaNormalGravada(202601), normal);

    // A later complementary payroll of the month finds the raise paid by the first one.
    calcula(TDateTime::EncodeDate(2026, 4, 15));
    EXPECT_EQ(Valor("select coalesce(sum(BDVALVFC), 0) from QRHF_EMP_TVERBAFC where BDCODCOL = 1 and BDREFFN = "
                    "202601 and BDREFFC = 20260415 and BDCODVER = 1"),
              Currency())
        << "the salary difference was paid on 30/03/2026";
}

TEST_F(CalculoFolhaComplementarTest, AStoredPayrollIsWrittenOffOnItsPaymentDate) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    // The company writes the complementary payroll's net pay off automatically from account 11101.
    const int plano =
        db.Con().Query("select first 1 BDCODPLANOONLINE from TCONF_CONTAS_ONLINE_CHAVES").rows.at(0).at(0).AsInteger();
    Exec("insert into TBAIXACALCAUTO (BDCODEMP, BDCODPLANOONLINE, BDCHAVEFC, BDCREDFC) values (1, " +
         std::to_string(plano) + ", 5, 11101)");
    TListaDadosBaixaAutomatica entregues;
    ReceptorBaixasGuard receptor([&](TComponent *, const TListaDadosBaixaAutomatica &prLista) {
        entregues.insert(entregues.end(), prLista.begin(), prLista.end());
    });
    // The write-off rows of the payment key: kind, month, key and date YYYYMMDD.
    const auto baixas = [&](int prChave) {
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
    EXPECT_EQ(baixas(20260330), linha);

    struct Caso {
        const char *caso;
        int chave;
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
             Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = null where BDCHAVECONFIG = "
                  "'02.004.000000001.0.001.0.0'");
         },
         false},
    };
    // The March payroll deleted takes its write-off row along.
    Exec("delete from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1");
    EXPECT_EQ(baixas(20260330), std::vector<std::string>{});
    for (const Caso &c : casos) {
        if (c.antes)
            c.antes();
        // Each payment on its own day of April pays the whole raise: none sees the others.
        Exec("delete from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1");
        entregues.clear();
        CalculaComplementar("BDCODCOL = 1", TDateTime::EncodeDate(2026, 4, c.chave % 100), false, c.prepara);
        EXPECT_EQ(Valor("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFC = " +
                        std::to_string(c.chave)),
                  Currency::FromUnits(c.gravada ? 1 : 0))
            << c.caso << TextosDaLista(lista);
        EXPECT_EQ(baixas(c.chave), std::vector<std::string>{}) << c.caso;
        EXPECT_TRUE(entregues.empty()) << c.caso;
    }
}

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
        Exec("update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = " +
             col);

        // The month calculated again, whole, and the complementary payroll stored.
        const std::map<int, ComplementarSemGravar::Item> mes =
            CalculaComplementar<ComplementarSemGravar>("BDCODCOL = " + col, TDateTime::EncodeDate(2026, 3, 30), true)
                ->itens;
        ASSERT_TRUE(mes.count(1)) << TextosDaLista(lista);
        CalculaComplementar("BDCODCOL = " + col);
        EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        std::map<int, Currency> diferenca;
        for (const auto &r : db.Con()
                                 .Query("select BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFC where BDCODEMP = 1 and "
                                        "BDCODCOL = " +
                                        col + " and BDREFFN = 202601 and BDREFFC = 20260330")
                                 .rows)
            diferenca[r[0].AsInteger()] = r[1].AsCurrency();
        EXPECT_GT(diferenca[1], Currency()) << "the raise is paid";
        // Recalculated - earlier = the difference, for each item whose register deducts what was paid.
        for (const auto &r :
             db.Con().Query("select BDCODVER from QRH_BASE_TVERBAS where BDDEDFORMVALVER = 'TRUE'").rows) {
            const int codigo = r[0].AsInteger();
            if (!mes.count(codigo) && !pago.count(codigo))
                continue;
            const Currency esperado = (mes.count(codigo) ? mes.at(codigo).valor : Currency()) - pago[codigo];
            EXPECT_EQ(diferenca[codigo].ToString(2), (esperado < Currency() ? Currency() : esperado).ToString(2))
                << "item " << codigo;
        }
        // The paid rest (not deducted) rests on items already reduced: its value is their difference.
        if (mes.count(9) && pago.count(9)) {
            const Currency erro = diferenca[9] - (mes.at(9).valor - pago[9]);
            const Currency centavo = Currency::Parse("0.01").value();
            EXPECT_TRUE(erro <= centavo && Currency() - erro <= centavo)
                << "DSR " << diferenca[9].ToString(2) << " against " << (mes.at(9).valor - pago[9]).ToString(2);
        }
        lista.Clear();
    }
}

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
    fichas->CommandText("select * from QRHF_EMP_TFICHAIRRF where BDCODFIR >= 901");
    c.SetDAOBasesIRCompetencia(fichas);
    TArrayCurrency bases(9, Currency());
    bases[0] = Currency::FromUnits(5000);
    bases[3] = Currency::FromUnits(2000);
    bases[6] = Currency::FromUnits(700);
    const TArrayCurrency r = c.DescontaBasesIRCalculosAnteriores(bases);
    EXPECT_EQ(r[0].ToString(2), "2400.00") << "5 000 - 3 000 + the deduction of 400";
    EXPECT_EQ(r[3].ToString(2), "1080.00") << "2 000 - 1 000 + the INSS of 80 without a deduction";
    EXPECT_EQ(r[6], bases[6]) << "the vacation base is left as it is";
}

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
    ASSERT_GT(pago[1], pago[2]);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.1 where BDCODEMP = 1 and BDCODCOL = 30 and "
         "BDDATAEFEITOHAUM <= '2026-01-01'");
    Exec("update QRH_EMP_TCOLCON set BDSALCOL = BDSALCOL * 1.1 where BDCODEMP = 1 and BDCODCOL = 30");

    auto &inteira = Complementar<ComplementarSemGravar>(30);
    inteira.SetSemDiferenca(true);
    ExecutaCalculoGeral(inteira, 50);
    const std::map<int, Currency> mes = inteira.pensoes;
    inteira.FreeCalc();
    ASSERT_EQ(mes.size(), 2u) << TextosDaLista(lista);
    ASSERT_GT(mes.at(1), pago[1]) << "the raise reaches the alimony";

    auto &c = Complementar<ComplementarSemGravar>(30);
    ExecutaCalculoGeral(c, 50);
    ASSERT_EQ(c.pensoes.size(), 2u) << TextosDaLista(lista);
    for (int filho : {1, 2})
        EXPECT_EQ(c.pensoes[filho].ToString(2), (mes.at(filho) - pago[filho]).ToString(2))
            << "child " << filho << " is paid the difference of their own share: whole " << mes.at(filho).ToString(2)
            << ", paid " << pago[filho].ToString(2);
    ASSERT_TRUE(c.itens.count(26));
    EXPECT_EQ(c.itens[26].valor, c.pensoes[1] + c.pensoes[2]) << "the item pays the shares";
}

TEST_F(CalculoFolhaComplementarTest, TheIncomeTaxIsThePaymentMonthsTaxLessWhatItAlreadyWithheld) {
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    struct Resultado {
        Currency ir, baseAnterior, deducao;
        bool simplificado;
        Currency desconto, dependentes;
    };
    // The complementary payroll of 01/2026 paid on 30/03/2026; with a payroll of 02/2026 paid on 05/03/2026
    // that had a base of 8 000.00, 800.00 of INSS and the IR given withheld.
    auto calcula = [&](const char *prIRRetido) {
        if (prIRRetido)
            Exec(std::string("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDREFFIR, BDREFIRFIR, "
                             "BDTIPOCALCFIR, BDDATAFIR, BDBASEIRFIR, BDVALIRFIR, BDVALINSSFIR, BDDESCBASEIRFIR) values "
                             "(1, 1, 950, 202602, 202603, 1, '2026-03-05', 8000, ") +
                 prIRRetido + ", 800, 0)");
        auto &c = Complementar<ComplementarSemGravar>();
        ExecutaCalculoGeral(c, 50);
        EXPECT_TRUE(c.itens.count(c.verbaIR)) << TextosDaLista(lista);
        const Resultado r{c.itens[c.verbaIR].valor, c.baseIRAnterior,       c.deducaoIR,
                          c.simplificado,           c.descontoSimplificado, c.dependentesIR};
        c.FreeCalc();
        Exec("delete from QRHF_EMP_TFICHAIRRF where BDCODFIR = 950");
        return r;
    };
    const Resultado sozinha = calcula(nullptr), semRetencao = calcula("0"), comRetencao = calcula("300");
    EXPECT_EQ(sozinha.baseAnterior, Currency()) << "no earlier calculation in the payment month";
    EXPECT_GT(semRetencao.ir, sozinha.ir) << "the payment month's earlier base raises the bracket";
    EXPECT_EQ((semRetencao.ir - comRetencao.ir).ToString(2), "300.00") << "what the month withheld is taken off";
    // The earlier base kept for the record: less the simplified discount, or the INSS and the dependants.
    const Currency esperada = comRetencao.simplificado ? Currency::FromUnits(8000) - comRetencao.desconto
                                                       : Currency::FromUnits(8000 - 800) - comRetencao.dependentes;
    EXPECT_EQ(comRetencao.baseAnterior.ToString(2), esperada.ToString(2));
    EXPECT_EQ(comRetencao.deducao.ToString(2), (Currency::FromUnits(800) - comRetencao.dependentes).ToString(2));
}

TEST_F(CalculoFolhaComplementarTest, AProjectionMonthPaysTheNoticeForTheDaysAfterTheRaise) {
    // Employee 24 left on 15/03/2019 with 39 days of indemnified notice projected to 23/04/2019; a raise
    // in force from 01/04/2019 reaches the notice days of April.
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '7.001.3.0', BDINDENIZADAVER = 'TRUE' where BDCODVER = 500");
    Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFERENCIA, BDREFVPFN, BDORDEM) values "
         "(1, 24, 500, 201904, 39, 1)");
    auto &inteira = Complementar<ComplementarSemGravar>(24, 201904, TDateTime::EncodeDate(2019, 6, 28), 5);
    inteira.SetSemDiferenca(true);
    ExecutaCalculoGeral(inteira, 50);
    const auto mes = inteira.itens;
    inteira.FreeCalc();
    ASSERT_TRUE(mes.count(500)) << TextosDaLista(lista);

    ASSERT_EQ(mes.at(500).valor.ToString(2), "3614.00") << "39 days of a salary of 2 780.00";
    struct Caso {
        TDateTime aumento;
        int dias; //!< notice days after the raise (0: the whole notice)
        const char *porque;
    };
    const Caso casos[] = {
        {TDateTime::EncodeDate(2019, 4, 1), 23, "a raise in April counts from the 1st to the 23rd"},
        {TDateTime::EncodeDate(2019, 4, 15), 23, "a raise later in April still counts from the month's start"},
        {TDateTime::EncodeDate(2019, 3, 20), 35, "a raise in the termination month counts from its own day"},
        {TDateTime(), 0, "without a raise date the whole difference is paid"},
    };
    for (const Caso &caso : casos) {
        auto &c = Complementar<ComplementarSemGravar>(24, 201904, TDateTime::EncodeDate(2019, 6, 28), 5);
        c.FDataAumProjecao = caso.aumento;
        ExecutaCalculoGeral(c, 50);
        ASSERT_TRUE(c.itens.count(500)) << TextosDaLista(lista);
        const Currency esperado = caso.dias ? Arredonda(mes.at(500).valor / 39 * caso.dias, 2) : mes.at(500).valor;
        EXPECT_EQ(c.itens[500].valor.ToString(2), esperado.ToString(2)) << caso.porque;
        const std::string detalhe =
            "Proporcionalidade projeção: dividido por 39 multiplicado por " + std::to_string(caso.dias);
        EXPECT_EQ(c.detalhes[500].find(detalhe) != std::string::npos, caso.dias > 0) << c.detalhes[500];
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, ACourtOrderTakesTheIndemnifiedNoticeOutOfTheINSSBase) {
    // The notice of employee 24 (projected into 04/2019) counted for INSS; the notice's own base never has it.
    Exec("update QRH_BASE_TVERBAS set BDCLAVER = '7.001.3.0', BDINDENIZADAVER = 'TRUE' where BDCODVER = 500");
    Exec("update QRH_BASE_TVERBAS_REF set BDINSSVER = 1 where BDCODVER = 500");
    Exec("insert into QRHF_EMP_TVERBAPREPFN (BDCODEMP, BDCODCOL, BDCODVER, BDREFERENCIA, BDREFVPFN, BDORDEM) values "
         "(1, 24, 500, 201904, 39, 1)");
    struct Caso {
        int liminar;
        bool semAviso;
    };
    for (const Caso caso : {Caso{0, false}, Caso{2, true}, Caso{1, false}}) {
        Exec("update QRH_EMP_TCOLCON set BDLIMINARAVPREVIOIND = " + std::to_string(caso.liminar) +
             " where BDCODCOL = 24");
        auto &c = Complementar<ComplementarSemGravar>(24, 201904, TDateTime::EncodeDate(2019, 6, 28), 5);
        ExecutaCalculoGeral(c, 50);
        ASSERT_TRUE(c.itens.count(500)) << TextosDaLista(lista);
        EXPECT_EQ(c.somaINSSN, caso.semAviso ? Currency() : c.itens[500].valor) << "court order " << caso.liminar;
        EXPECT_EQ(c.somaINSSNAP, Currency()) << "court order " << caso.liminar;
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, AnItemCalculatedOutOfTurnLeavesTheEarlierINSSBase) {
    // The overtime (item 7) is paid as a difference and comes after its rest-day pay (item 9), whose
    // formula asks for it: it is calculated out of turn and still holds the month's whole figure when
    // the INSS is computed, so its earlier value leaves the earlier base.
    // The absences too pay only their difference.
    Exec("update QRH_BASE_TVERBAS set BDDEDFORMVALVER = 'TRUE' where BDCODVER in (7, 12)");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency base = Valor("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    const Currency horasExtras =
        Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = 7");
    ASSERT_GT(horasExtras, Currency()) << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    for (const bool foraDeOrdem : {false, true}) {
        Exec(std::string("update QRH_BASE_TVERBAS set BDORDEMVER = ") + (foraDeOrdem ? "40" : "30") +
             " where BDCODVER = 7");
        auto &c = Complementar<ComplementarSemGravar>();
        ExecutaCalculoGeral(c, 50);
        ASSERT_EQ(c.VerbaCalculadaFora(7), foraDeOrdem) << TextosDaLista(lista);
        c.First(); // back on the employee the run has left
        TArrayCurrency a;
        c.InssMesAnt(a, -1);
        EXPECT_EQ(a[0], foraDeOrdem ? base - horasExtras : base);
        EXPECT_EQ(c.ValorIRForaLista(), foraDeOrdem ? horasExtras : Currency());
        c.InssMesAnt(a, 3);
        EXPECT_EQ(a[0], Currency()) << "no payroll of taker order 3";
        // The FGTS falls on the differences the items pay, the overtime's reduced before rounding too.
        ASSERT_GT(c.baseFGTS, Currency());
        ASSERT_GT(c.percFGTS, Currency());
        EXPECT_EQ(c.fgts.ToString(2), Arredonda(c.baseFGTS * c.percFGTS / 100, 2).ToString(2))
            << "out of turn: " << foraDeOrdem;
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, TheOtherEmploymentsAreThoseOfTheComplementedMonth) {
    // Employee 1 works for two other employers in 01/2026 (month and 13th salary rows), and for one of
    // them in the payment month too; employee 2 has another employment of his own.
    IncluiImpostosNaEmpresaDemo();
    for (const char *linha :
         {"1, 1, 202601, 0, '11.111.111/0001-11', 1500, 120", "1, 1, 202601, 0, '22.222.222/0001-22', 1000, 80",
          "1, 1, 202601, 1, '11.111.111/0001-11', 1500, 120", "1, 1, 202603, 0, '11.111.111/0001-11', 9000, 900",
          "1, 2, 202601, 0, '11.111.111/0001-11', 3000, 300"})
        Exec(std::string("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, "
                         "BDBASEINSS, BDVALORINSS) values (") +
             linha + ")");
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency inssPago =
        Valor("select BDINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601");
    ASSERT_GT(inssPago, Currency()) << TextosDaLista(lista);
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");

    TCalculo_FolhaComplementar &c = Complementar();
    EXPECT_EQ(c.GetValorInssNMultVinc(), std::optional<Currency>(Currency::FromUnits(200)))
        << "the month's INSS of both employers, not the 13th salary's nor the payment month's";
    EXPECT_EQ(c.GetBaseInssNMultVinc(), std::optional<Currency>(Currency()))
        << "their base is among the earlier payrolls' figures";
    c.FreeCalc();

    // The month calculated again whole, then the complementary payroll stored: its INSS is the month's
    // INSS with the other employments less what January withheld, and it keeps no other-employment base.
    auto inteira = CalculaComplementar<ComplementarSemGravar>("BDCODCOL = 1", TDateTime::EncodeDate(2026, 3, 30), true);
    ASSERT_TRUE(inteira->itens.count(inteira->verbaINSS)) << TextosDaLista(lista);
    const Currency inssMes = inteira->itens[inteira->verbaINSS].valor;
    CalculaComplementar("BDCODCOL = 1");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::string chave =
        " from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFN = 202601 and BDREFFC = 20260330";
    EXPECT_EQ(Valor("select BDINSSFC" + chave).ToString(2), (inssMes - inssPago).ToString(2))
        << "recalculated " << inssMes.ToString(2) << ", withheld " << inssPago.ToString(2);
    EXPECT_EQ(Valor("select BDBINSSMVFC" + chave), Currency());
}

TEST_F(CalculoFolhaComplementarTest, ThePrivatePensionIsThatOfThePayment) {
    // The complementary payroll of 01/2026 paid on 30/03/2026 is taxed in 03/2026, where a payroll with a
    // base of 20 000.00 (and 800.00 of INSS) came before it: the top bracket of 27.5 %.
    IncluiImpostosNaEmpresaDemo();
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 1.05 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    Exec("insert into QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDCODFIR, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, "
         "BDDATAFIR, BDBASEIRFIR, BDVALIRFIR, BDVALINSSFIR, BDDESCBASEIRFIR) values (1, 1, 950, 202602, 202603, 1, "
         "'2026-03-05', 20000, 0, 800, 0)");
    struct Caso {
        const char *previdencia; //!< the employee's private pension, launches or the amount on the contract
        Currency deduzida;       //!< what the payment deducts of it
    };
    const Caso casos[] = {
        {"none", Currency()},
        {"a launch of 1 000.00 from 03/2026 on", Currency::FromUnits(1000)},
        {"a launch of 1 000.00 in 01/2026 alone: January deducted it", Currency()},
        {"launches of 600.00 and 400.00 in force in both months", Currency::FromUnits(1000)},
        {"1 000.00 on the contract, no launch", Currency::FromUnits(1000)},
    };
    const auto prepara = [](size_t prCaso) {
        Exec("delete from QRH_EMP_TLANCPREVCOMP");
        Exec("update QRH_EMP_TCOLCON set BDVALORPREVPRIV = 0 where BDCODEMP = 1 and BDCODCOL = 1");
        const auto lanca = [](int prSeq, int prIni, const char *prFim, int prValor) {
            Exec("insert into QRH_EMP_TLANCPREVCOMP (BDCODEMP, BDCODCOL, BDSEQLANCPREV, BDCODCADPREV, BDNATPREV, "
                 "BDREFINI, BDREFFIN, BDVALMENSAL) values (1, 1, " +
                 std::to_string(prSeq) + ", 1, " + std::to_string(prSeq % 2) + ", " + std::to_string(prIni) + ", " +
                 prFim + ", " + std::to_string(prValor) + ")");
        };
        switch (prCaso) {
        case 1:
            lanca(1, 202603, "null", 1000);
            break;
        case 2:
            lanca(1, 202601, "202601", 1000);
            break;
        case 3:
            lanca(1, 202512, "0", 600);
            lanca(2, 202601, "202612", 400);
            break;
        case 4:
            Exec("update QRH_EMP_TCOLCON set BDVALORPREVPRIV = 1000 where BDCODEMP = 1 and BDCODCOL = 1");
            break;
        }
    };
    const std::string chave =
        " from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFN = 202601 and BDREFFC = 20260330";
    // Each case's stored IR; the pension of the payment lowers it (27.5 % of what it adds to the legal
    // deductions, which may replace the simplified discount), a pension of January alone leaves it.
    std::vector<Currency> ir;
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].previdencia);
        prepara(i);
        CalculaComplementar("BDCODCOL = 1");
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        ir.push_back(Valor("select BDIRRFFC" + chave));
    }
    ASSERT_GT(ir[0], Currency()) << "the payment month's bracket taxes the difference";
    for (size_t i = 1; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].previdencia);
        if (casos[i].deduzida.IsZero())
            EXPECT_EQ(ir[i], ir[0]);
        else {
            EXPECT_LT(ir[i], ir[0]);
            EXPECT_EQ(ir[i], ir[1]) << "1 000.00 of pension, however recorded";
        }
    }
}

TEST_F(CalculoFolhaComplementarTest, AReinstatementPaysTheItemsNeverPaidAgainstTheirMonthMirror) {
    // Item 500 mirrors the salary (item 1) among the month's items; employee 1 was paid his salary in
    // 01/2026 and never item 500.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency salario =
        Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = 1");
    ASSERT_GT(salario, Currency()) << TextosDaLista(lista);
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT) values "
         "(8, 500, 1, 0, '7.001')");
    Exec("insert into QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT, BDCLASSCIT) values "
         "(8, 501, 1, 0, '7.060')");
    struct Caso {
        const char *reintegracao, *rescisaoAnulada; //!< the contract's reinstatement; the termination it annulled
        int verba;
        bool doEspelho;
        const char *porque;
    };
    const Caso casos[] = {
        {"'2026-01-20'", "'2026-01-05'", 500, true, "reinstated in the month of the annulled termination"},
        {"'2026-01-20'", "'2026-01-05'", 1, false, "an item the month paid keeps its own values"},
        {"'2026-01-20'", "'2026-01-05'", 501, false, "a mirror of another class gives nothing"},
        {"'2026-01-20'", "'2025-12-22'", 500, false, "the termination annulled was of another month"},
        {"null", "'2026-01-05'", 500, false, "no reinstatement"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.porque);
        Exec(std::string("update QRH_EMP_TCOLCON set BDDATAREINTEGRACAO = ") + caso.reintegracao +
             " where BDCODEMP = 1 and BDCODCOL = 1");
        Exec("delete from QRH_EMP_TRESCISAO_REINT");
        Exec(std::string("insert into QRH_EMP_TRESCISAO_REINT (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) "
                         "values (1, 1, ") +
             caso.rescisaoAnulada + ", extract(year from cast(" + caso.rescisaoAnulada +
             " as date)) * 100 + extract(month from cast(" + caso.rescisaoAnulada + " as date)))");
        TCalculo_FolhaComplementar &c = Complementar();
        ASSERT_NE(c.DAOCalcVEsp(), nullptr);
        const TArrayCurrency e = c.GetValorVerbaFN(caso.verba);
        const bool reintegrado = std::string(caso.reintegracao) != "null" && caso.verba != 1 &&
                                 std::string(caso.rescisaoAnulada) == "'2026-01-05'";
        EXPECT_EQ(e[4], reintegrado ? Currency::FromUnits(1) : Currency()) << "taken from the mirror";
        EXPECT_EQ(e[2], caso.doEspelho || caso.verba == 1 ? salario : Currency());
        c.FreeCalc();
    }
}

TEST_F(CalculoFolhaComplementarTest, AnItemTheEarlierPayrollsFrozeStaysFrozen) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const auto itens = db.Con().Query("select first 2 BDCODVER from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and "
                                      "BDCODCOL = 1 and BDREFFN = 202601 order by BDCODVER");
    ASSERT_EQ(itens.rows.size(), 2u) << TextosDaLista(lista);
    const int congelada = itens.rows[0][0].AsInteger(), livre = itens.rows[1][0].AsInteger();
    Exec("update QRHF_EMP_TVERBAFN set BDIGNVALVFN = 'TRUE' where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = " +
         std::to_string(congelada));
    TCalculo_FolhaComplementar &c = Complementar();
    EXPECT_TRUE(c.VerbaEstaCongelada(congelada));
    EXPECT_FALSE(c.VerbaEstaCongelada(livre));
    EXPECT_FALSE(c.VerbaEstaCongelada(99999));
}

TEST_F(CalculoFolhaComplementarTest, OtherKindsCarryNothingFromEarlierPayrolls) {
    std::unique_ptr<TCalculo_FolhaNormal> normal(TCalculo::Create<TCalculo_FolhaNormal>(&owner));
    TArrayCurrency a{Currency::FromUnits(1)};
    normal->InssMesAnt(a, -1);
    EXPECT_EQ(a, TArrayCurrency(10, Currency()));
    normal->SFMesAnt(a);
    EXPECT_EQ(a, TArrayCurrency(2, Currency()));
    EXPECT_EQ(normal->GetValorVerbaFN(1), TArrayCurrency(5, Currency()));
}

//! The complementary payroll of a test that keeps its items as the calculation leaves them, before the
//! record manager's own choice of what to store.
class ComplementarItensCalculados : public TCalculo_FolhaComplementar {
public:
    using TCalculo_FolhaComplementar::TCalculo_FolhaComplementar;
    std::map<int, Currency> itens;
    void AfterCalcula(bool prContinuaCalculo) override {
        TCalculo_FolhaComplementar::AfterCalcula(prContinuaCalculo);
        itens.clear();
        for (const auto &v : *FVerbas)
            itens[v->wVerba] = v->wValor;
    }
};

TEST_F(CalculoFolhaComplementarTest, AnHourItemPaysOnlyTheHoursNotPaidAndKeepsItsZeroItems) {
    // Employee 1 worked 10:30 of overtime in 01/2026 (stored as hh.mm, the company keeping references in
    // hours); the raise doubles the salary and changes no hours.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const auto he = db.Con().Query("select BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and "
                                   "BDREFFN = 202601 and BDCODVER = 7");
    ASSERT_EQ(he.rows.size(), 1u) << TextosDaLista(lista);
    ASSERT_EQ(he.rows[0][0].AsCurrency().ToString(2), "10.30") << "ten hours and thirty minutes";
    const Currency pagoHE = he.rows[0][1].AsCurrency();
    const Currency salario = Valor("select BDSALBASEHAUM from QRH_EMP_THIST_AUM where BDCODEMP = 1 and BDCODCOL = 1 "
                                   "and BDDATAEFEITOHAUM = '2026-01-01'");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 2 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    auto &c = Complementar<ComplementarSemGravar>();
    ExecutaCalculoGeral(c, 50);
    ASSERT_TRUE(c.itens.count(7)) << TextosDaLista(lista);
    EXPECT_EQ(c.itens[7].ref, Currency()) << "10:30 worked, 10:30 paid: no hour is paid again";
    // The overtime at the new rate: 2 x salary / 220 monthly hours x 1.5 x 10.5 hours, less what was paid.
    const Currency novaHE =
        Arredonda(salario * 2 / 220 * Currency::Parse("1.5").value() * Currency::Parse("10.5").value(), 2);
    EXPECT_EQ(c.itens[7].valor.ToString(2), (novaHE - pagoHE).ToString(2));
    c.FreeCalc();

    // No raise at all: every item's difference is zero, and the items stay in the payroll (the normal
    // payroll drops a zero absence item, class 0.007).
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = " + salario.ToString(4) +
         " where BDCODEMP = 1 and BDCODCOL = 1 and BDDATAEFEITOHAUM = '2026-01-01'");
    ASSERT_GT(Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601 and BDCODVER = 12"),
              Currency())
        << "absences were discounted in 01/2026";
    auto &z = Complementar<ComplementarItensCalculados>();
    ExecutaCalculoGeral(z, 50);
    ASSERT_TRUE(z.itens.count(12)) << "the absence item of no difference stays" << TextosDaLista(lista);
    EXPECT_EQ(z.itens[12], Currency());
    ASSERT_TRUE(z.itens.count(1));
    EXPECT_EQ(z.itens[1], Currency());
}

TEST_F(CalculoFolhaComplementarTest, TheStoredPaymentsFrozenItemsMirrorsSalaryAndLastMonthAreTheComplements) {
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    const Currency salario = Valor("select BDSALBASEHAUM from QRH_EMP_THIST_AUM where BDCODEMP = 1 and BDCODCOL = 1 "
                                   "and BDDATAEFEITOHAUM = '2026-01-01'");
    // A raise of 10 % in force from 15/01/2026, granted on 10/04/2026: the payment of 30/03 does not know it.
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 1, '2026-04-10', '2026-01-15', " +
         Arredonda(salario * Currency::Parse("1.1").value(), 2).ToString(2) + ", 2)");
    // A raise in force only from 02/2026 is never January's.
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 1, '2026-03-01', '2026-02-01', " +
         (salario * 3).ToString(2) + ", 2)");
    struct Caso {
        TDateTime pagamento;
        Currency salMes;
        const char *porque;
    };
    const Caso casos[] = {
        {TDateTime::EncodeDate(2026, 3, 30), salario, "the raise granted on 10/04 is unknown on 30/03"},
        {TDateTime::EncodeDate(2026, 4, 20), Arredonda(salario * Currency::Parse("1.1").value(), 2),
         "granted by 20/04 and in force in January"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.porque);
        TCalculo_FolhaComplementar &c = Complementar(1, 202601, caso.pagamento);
        EXPECT_EQ(c.SalMes_Calc(), caso.salMes);
        // Paid in the month's normal payroll: a termination mirror of it is not dropped; never paid: dropped.
        EXPECT_FALSE(c.DeveExcluirVerbaPorCausaDoEspelho(1));
        EXPECT_TRUE(c.DeveExcluirVerbaPorCausaDoEspelho(99999));
        // The previous month's items of every kind were read for the run (the normal payroll of 12/2025
        // is not stored: none), and none in an accumulated-income run.
        ASSERT_NE(c.VerbasMesAnterior(), nullptr);
        c.FreeCalc();
    }

    // The payment of 30/03 stored, one of its items frozen by the clerk: that payment has frozen items,
    // another payment date of the month has none.
    std::unique_ptr<TCalculo_FolhaComplementar> gravada(CalculaComplementar("BDCODCOL = 1"));
    ASSERT_GT(Valor("select count(*) from QRHF_EMP_TVERBAFC where BDCODCOL = 1 and BDREFFC = 20260330"), Currency())
        << TextosDaLista(lista);
    EXPECT_FALSE(Complementar().TemVerbasCongeladas());
    calc->FreeCalc();
    Exec(
        "update QRHF_EMP_TVERBAFC set BDIGNVALVFC = 'TRUE' where BDCODCOL = 1 and BDREFFC = 20260330 and BDCODVER = 1");
    EXPECT_TRUE(Complementar().TemVerbasCongeladas());
    calc->FreeCalc();
    EXPECT_FALSE(Complementar(1, 202601, TDateTime::EncodeDate(2026, 3, 31)).TemVerbasCongeladas());
}

TEST_F(CalculoFolhaComplementarTest, TheComplementOfAMonthReadsEveryKindOfPayrollOfTheMonthBefore) {
    // 02/2026 complemented: January's normal payroll and the complement of January paid in February are
    // its previous month; an accumulated-income run reads none.
    CalculaJaneiroDemo(owner, lista, "BDCODCOL = 1");
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 2 where BDCODEMP = 1 and BDCODCOL = 1 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    std::unique_ptr<TCalculo_FolhaComplementar> janeiro(
        CalculaComplementar("BDCODCOL = 1", TDateTime::EncodeDate(2026, 2, 20)));
    ASSERT_GT(Valor("select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 1 and BDREFFC = 20260220 and "
                    "BDREFCOMP = 202602"),
              Currency())
        << TextosDaLista(lista);
    const auto tipos = [&](TCalculo_FolhaComplementar &c) {
        std::set<int> t;
        TVerbaFNMGR *d = c.VerbasMesAnterior();
        if (!d || d->IsEmpty())
            return t;
        for (d->First(); !d->Eof(); d->Next())
            if (d->FN("BDCODCOL").AsInteger() == 1)
                t.insert(d->FN("BDTIPO").AsInteger());
        return t;
    };
    EXPECT_EQ(tipos(Complementar(1, 202602, TDateTime::EncodeDate(2026, 4, 15))), (std::set<int>{0, 1}))
        << "the normal payroll (0) and the complementary one (1)";
    calc->FreeCalc();
    auto *rra = TCalculo::Create<TCalculo_FolhaComplementar>(&owner);
    rra->SetCalculandoRRA(true);
    rra->SetRefFolhaNormal(202602);
    rra->SetDataPagFolhaComp(TDateTime::EncodeDate(2027, 4, 15));
    rra->SetRefFolhaComplementar(20270415);
    rra->Select_Calc(&owner, 202602, "BDCODEMP = 1", "BDCODCOL = 1", nullptr, TParCalculo{}, TDateTime(), TDateTime());
    rra->First();
    EXPECT_EQ(tipos(*rra), std::set<int>{});
    rra->FreeCalc();
}

} // namespace
} // namespace folha::test
