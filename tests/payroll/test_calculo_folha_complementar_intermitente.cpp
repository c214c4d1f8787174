// The complementary intermittent payroll calculated on the demo company: the intermittent workers'
// convocations of January 2026 are paid, their hourly rate is raised 5 % afterwards, and each
// convocation's complementary payroll pays the difference between the convocation calculated again and
// what its earlier payrolls paid; a second one on a later date finds nothing left to pay. Deletion
// refuses while a later payroll of the same convocation deducted what the one named paid.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "payroll/complementary/uDiferencaComplementar.h"
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha::test {
namespace {

constexpr int kPagamento = 20260330, kPagamentoDepois = 20260415;

TDateTime DataDaChave(int c) { return TDateTime::EncodeDate(c / 10000, c / 100 % 100, c % 100); }

//! Per convocation and item: the value.
using ValoresPorItem = std::map<std::pair<int, int>, double>;

//! The complementary intermittent payroll of a test: it keeps each convocation's alimony shares instead of
//! storing the payroll.
class ComplementarIntermitenteSemGravar : public TCalculo_FolhaComplementarIntermitente {
public:
    explicit ComplementarIntermitenteSemGravar(TComponent *prOwner) : TCalculo_FolhaComplementarIntermitente(prOwner) {}
    std::map<std::pair<int, int>, Currency> pensoes; //!< by convocation and beneficiary
    void PostCalculo() override {
        for (int i = 0; FListaDepPensao && i < FListaDepPensao->Count(); ++i)
            for (int j = 0; j < FListaDepPensao->GetItem(i)->Count(); ++j) {
                const TDependentesPensao &d = *FListaDepPensao->GetItem(i)->GetItem(j);
                pensoes[{Convocacao().Codigo, d.FCodDpn}] += d.FValor;
            }
    }
};

//! Per convocation and beneficiary: the alimony paid.
using PensoesPorBeneficiario = std::map<std::pair<int, int>, Currency>;

class CalculoComplementarIntermitenteTest : public DemoDatabaseTest {
protected:
    CalculoComplementarIntermitenteTest() { IncluiImpostosNaEmpresaDemo(); }

    void CalculaIntermitente(const std::string &prColaboradores) {
        std::unique_ptr<TCalculo_Intermitente> c(TCalculo::Create<TCalculo_Intermitente>(&owner));
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prColaboradores, nullptr, filtro, TDateTime(), TDateTime());
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
    }
    template <class C = TCalculo_FolhaComplementarIntermitente>
    std::unique_ptr<C> CalculaComplementar(const std::string &prColaboradores, int prPagamento,
                                           bool prSemDiferenca = false) {
        std::unique_ptr<C> c(TCalculo::Create<C>(&owner));
        c->FSemDiferenca = prSemDiferenca;
        c->SetInconsistencia(&lista);
        c->pGravaCalculo(true);
        c->FRefFolhaNormal = 202601;
        c->FDataPagFolhaComp = DataDaChave(prPagamento);
        c->FRefFolhaComp = prPagamento;
        c->FCodigoAcConv = 1;
        TParCalculo filtro;
        filtro.wRecalcula = true;
        c->Select_Calc(&owner, 202601, "BDCODEMP = 1", prColaboradores, nullptr, filtro, TDateTime(), TDateTime());
        selecionadas = c->RecordCount();
        ExecutaCalculoGeral(*c, 50);
        c->FreeCalc();
        return c;
    }
    //! The alimony rows of a stored payroll table, summed per convocation and beneficiary.
    PensoesPorBeneficiario Pensoes(const std::string &prTabela, const std::string &prCondicao) {
        PensoesPorBeneficiario r;
        for (const auto &l : db.Con()
                                 .Query("select BDCODCONTTI, BDCODBENEF, BDVALPEND from " + prTabela +
                                        " where BDCODEMP = 1 and BDCODCOL = 10 and BDREFFN = 202601 and " + prCondicao)
                                 .rows)
            r[{int(l[0].AsInteger()), int(l[1].AsInteger())}] += l[2].AsCurrency();
        return r;
    }
    //! The raise of the agreement on the hourly rate in force in January.
    void Aumenta(int prCol) {
        Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and "
             "BDCODCOL = " +
             std::to_string(prCol) + " and BDDATAEFEITOHAUM = '2026-01-01'");
    }
    ValoresPorItem Valores(const std::string &prSql) {
        ValoresPorItem r;
        for (const auto &l : db.Con().Query(prSql).rows)
            r[{int(l[0].AsInteger()), int(l[1].AsInteger())}] = l[2].AsCurrency().ToDouble();
        return r;
    }
    //! The earnings (class 0, not the returns of 0.601) of the convocations' intermittent payrolls.
    ValoresPorItem Intermitente(int prCol) {
        return Valores("select V.BDCODCONTTI, V.BDCODVER, V.BDVALVFN from QRHF_EMP_TVERBAINT V join QRH_BASE_TVERBAS "
                       "B on (B.BDCODVER = V.BDCODVER) where V.BDCODEMP = 1 and V.BDCODCOL = " +
                       std::to_string(prCol) +
                       " and V.BDREFFN = 202601 and B.BDCLAVER starting with '0.' and B.BDCLAVER not starting with "
                       "'0.601'");
    }
    ValoresPorItem Complementar(int prCol, int prPagamento) {
        return Valores("select BDCODCONTTI, BDCODVER, BDVALVFC from QRHF_EMP_TVERBAFCINT where BDCODEMP = 1 and "
                       "BDCODCOL = " +
                       std::to_string(prCol) + " and BDREFFN = 202601 and BDREFFC = " + std::to_string(prPagamento));
    }
    int Cabecalhos(int prPagamento) {
        return std::stoi(
            LinhasDe("select count(*) from QRHF_EMP_TFOLHACOMPINT where BDREFFC = " + std::to_string(prPagamento))
                .at(0));
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    int selecionadas = 0;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(CalculoComplementarIntermitenteTest, EachConvocationPaysItsRecalculationLessWhatItsPayrollPaid) {
    // Employee 10 has three convocations in the month, employee 17 his own.
    for (const int col : {10, 17}) {
        SCOPED_TRACE("colaborador " + std::to_string(col));
        const std::string cond = "BDCODCOL = " + std::to_string(col);
        CalculaIntermitente(cond);
        const ValoresPorItem antes = Intermitente(col);
        ASSERT_FALSE(antes.empty());
        Aumenta(col);
        CalculaComplementar(cond, kPagamento);
        EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        const ValoresPorItem diferenca = Complementar(col, kPagamento);
        // The convocations calculated again with the raise, as their intermittent payroll would be now.
        CalculaIntermitente(cond);
        const ValoresPorItem depois = Intermitente(col);
        std::set<int> convocacoes;
        for (const auto &[chave, valor] : depois) {
            convocacoes.insert(chave.first);
            const double anterior = antes.count(chave) ? antes.at(chave) : 0;
            const double pago = diferenca.count(chave) ? diferenca.at(chave) : 0;
            EXPECT_NEAR(pago, valor - anterior, 0.011)
                << "convocação " << chave.first << ", verba " << chave.second << ": " << anterior << " -> " << valor;
        }
        // One payroll per convocation, each paying something.
        EXPECT_EQ(
            std::stoi(LinhasDe("select count(*) from QRHF_EMP_TFOLHACOMPINT where BDCODCOL = " + std::to_string(col) +
                               " and BDREFFC = " + std::to_string(kPagamento) + " and BDLIQUIDO > 0")
                          .at(0)),
            int(convocacoes.size()));
    }
    // The payrolls and their write-off rows (type 8, with the convocation) are written with their entries.
    EXPECT_EQ(LinhasDe("select count(*) from (select T.BDCODCONTTI from TOL_QRHF_EMP_TCALC_FN_FC_INT T join "
                       "QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = T.BDCHAVE) where T.BDREFFC = 20260330 group by "
                       "T.BDCODCOL, T.BDCODCONTTI having sum(L.BDDEBITO) = sum(L.BDCREDITO))"),
              std::vector<std::string>{std::to_string(Cabecalhos(kPagamento))});
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDTIPOCALC = 8 and BDCODCONTTI > 0"),
              std::vector<std::string>{std::to_string(Cabecalhos(kPagamento))});
}

TEST_F(CalculoComplementarIntermitenteTest, ALaterPayrollFindsTheDifferencePaidAndDeletionGoesLatestFirst) {
    CalculaIntermitente("BDCODCOL = 10");
    Aumenta(10);
    CalculaComplementar("BDCODCOL = 10", kPagamento);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const int pagas = Cabecalhos(kPagamento);
    ASSERT_GT(pagas, 0);
    // Nothing changed since: the earlier complementary payroll paid it all.
    CalculaComplementar("BDCODCOL = 10", kPagamentoDepois);
    EXPECT_EQ(Cabecalhos(kPagamentoDepois), 0);
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    // A second raise is paid by the later payroll: only what the first one did not.
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM + 1 where BDCODEMP = 1 and BDCODCOL = 10 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    CalculaComplementar("BDCODCOL = 10", kPagamentoDepois);
    ASSERT_EQ(Cabecalhos(kPagamentoDepois), pagas);
    // The hours item: one more real per hour.
    const ValoresPorItem depois = Complementar(10, kPagamentoDepois);
    ASSERT_TRUE(depois.count({1, 4}));
    EXPECT_NEAR(depois.at({1, 4}), 40.0, 0.011);

    // Deletion: the earlier date is refused while the later one deducted what it paid.
    const std::vector<std::pair<int, std::string>> casos = {
        {20260331, "Não há folha complementar intermitente de 01/2026 paga em 31/03/2026"},
        {kPagamento, "paga depois, em 15/04/2026"},
        {kPagamentoDepois, ""},
    };
    for (const auto &[data, motivo] : casos) {
        const std::string r = VerificaExclusaoComplementarIntermitente(1, {10}, 202601, data);
        if (motivo.empty())
            EXPECT_EQ(r, "") << data;
        else
            EXPECT_NE(r.find(motivo), std::string::npos) << data << ": " << r;
    }
    const std::vector<std::string> intermitente = LinhasDe(
        "select BDCODCONTTI, BDLIQUIDO from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDREFFN = 202601 order by 1");
    ExcluiComplementaresIntermitentes(1, {10}, 202601, kPagamentoDepois);
    EXPECT_EQ(Cabecalhos(kPagamentoDepois), 0);
    EXPECT_EQ(VerificaExclusaoComplementarIntermitente(1, {10}, 202601, kPagamento), "");
    ExcluiComplementaresIntermitentes(1, {10}, 202601, kPagamento);
    EXPECT_EQ(Cabecalhos(kPagamento), 0);
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TVERBAFCINT where BDCODCOL = 10"), std::vector<std::string>{"0"});
    // The convocations' own payrolls stay.
    EXPECT_EQ(LinhasDe("select BDCODCONTTI, BDLIQUIDO from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDREFFN = "
                       "202601 order by 1"),
              intermitente);
}

TEST_F(CalculoComplementarIntermitenteTest, OnlyEmployeesWithAnIntermittentPayrollOfTheMonthAreSelected) {
    CalculaComplementar("BDCODCOL in (10, 17)", kPagamento);
    EXPECT_EQ(selecionadas, 0);
    CalculaIntermitente("BDCODCOL = 17");
    CalculaComplementar("BDCODCOL in (10, 17)", kPagamento);
    EXPECT_GT(selecionadas, 0);
    // Without a raise there is nothing to pay: no payroll is stored.
    EXPECT_EQ(Cabecalhos(kPagamento), 0);
}

TEST_F(CalculoComplementarIntermitenteTest, EachAlimonyBeneficiaryIsPaidWhatTheConvocationDidNotPayThem) {
    // Employee 10 pays his two children 20 % and 10 % of ten hours' pay out of each convocation.
    for (const int dpn : {1, 2}) {
        Exec("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, "
             "BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) values (1, 10, " +
             std::to_string(dpn) + ", 'Filho " + std::to_string(dpn) +
             "', '2015-05-10', 3, 'FALSE', 'FALSE', 202601, 202601)");
        Exec("insert into QRH_EMP_TDEP_PENSAO (BDCODEMP, BDCODCOL, BDCODDPN, BDCODVER, BDCODCTP, BDPERCDEPP, "
             "BDFORMVALDEPP, BDDEDVALDEPP, BDREFINIDEPP) values (1, 10, " +
             std::to_string(dpn) + ", 26, 1, " + (dpn == 1 ? "20" : "10") +
             ", 'salhora * 10 * rf(26) / 100', 'TRUE', 202601)");
    }
    CalculaIntermitente("BDCODCOL = 10");
    const PensoesPorBeneficiario pago = Pensoes("QRHF_EMP_TINTPENSAO_DEP", "BDCODVER = 26");
    std::set<int> convocacoes;
    for (const auto &[chave, valor] : pago)
        convocacoes.insert(chave.first);
    ASSERT_GE(convocacoes.size(), 2u) << TextosDaLista(lista);
    ASSERT_EQ(pago.size(), 2 * convocacoes.size());

    // Each share as the convocation would pay it now, and the complementary payroll paying its difference.
    const auto inteira = [&] {
        return CalculaComplementar<ComplementarIntermitenteSemGravar>("BDCODCOL = 10", kPagamento, true)->pensoes;
    };
    const auto confere = [&](const PensoesPorBeneficiario &prDevida, const PensoesPorBeneficiario &prPaga,
                             int prPagamento) {
        PensoesPorBeneficiario diferenca =
            Pensoes("QRHF_EMP_TFCINTPENSAO_DEP", "BDREFFC = " + std::to_string(prPagamento));
        for (const auto &[chave, devida] : prDevida) {
            const Currency antes = prPaga.count(chave) ? prPaga.at(chave) : Currency();
            EXPECT_GT(devida, antes) << "the raise reaches the alimony";
            if (!diferenca.count(chave)) {
                ADD_FAILURE() << "no share stored: convocation " << chave.first << ", child " << chave.second;
                continue;
            }
            EXPECT_EQ(diferenca.at(chave).ToString(2), (devida - antes).ToString(2))
                << "convocation " << chave.first << ", child " << chave.second << ": due " << devida.ToString(2)
                << ", paid " << antes.ToString(2);
        }
        // The item of each convocation pays its children's shares.
        for (const int conv : convocacoes) {
            const auto item = db.Con()
                                  .Query("select BDVALVFC from QRHF_EMP_TVERBAFCINT where BDCODCOL = 10 and BDCODVER = "
                                         "26 and BDCODCONTTI = " +
                                         std::to_string(conv) + " and BDREFFC = " + std::to_string(prPagamento))
                                  .rows;
            if (item.size() != 1u) {
                ADD_FAILURE() << "convocation " << conv << " has " << item.size() << " alimony items";
                continue;
            }
            EXPECT_EQ(item[0][0].AsCurrency().ToString(2), (diferenca[{conv, 1}] + diferenca[{conv, 2}]).ToString(2))
                << "convocation " << conv;
        }
        return diferenca;
    };
    Aumenta(10);
    const PensoesPorBeneficiario devida = inteira();
    ASSERT_EQ(devida.size(), pago.size()) << TextosDaLista(lista);
    CalculaComplementar("BDCODCOL = 10", kPagamento);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const PensoesPorBeneficiario primeira = confere(devida, pago, kPagamento);

    // A later raise: the later payroll takes off what the convocation and the earlier complementary paid.
    Exec("update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM + 1 where BDCODEMP = 1 and BDCODCOL = 10 and "
         "BDDATAEFEITOHAUM = '2026-01-01'");
    const PensoesPorBeneficiario devida2 = inteira();
    PensoesPorBeneficiario pagas = pago;
    for (const auto &[chave, valor] : primeira)
        pagas[chave] += valor;
    CalculaComplementar("BDCODCOL = 10", kPagamentoDepois);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    confere(devida2, pagas, kPagamentoDepois);
}

TEST_F(CalculoComplementarIntermitenteTest, ACourtOrderOfTheEmployeeOrOfTheCompanyKeepsTheNoticeOutOfTheINSSBase) {
    CalculaIntermitente("BDCODCOL = 10");
    // An indemnified notice of 100.00 given to employee 10 after his convocations were paid: each
    // complementary payroll pays it whole (the item deducts nothing).
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
         "values (970, 'Aviso prévio indenizado', 'Aviso ind.', '7.001.3.0', 40, '100')");
    Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
         "BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values (970, 202601, 0, 0, 1, 0, 0, 'FALSE', 'FALSE', 0)");
    Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 10, 970, "
         "2026, 1)");
    struct Caso {
        int liminarColaborador;
        const char *liminarEmpresa;
        int pagamento;
        const char *baseINSS; //!< of each convocation's payroll
    };
    const Caso casos[] = {
        {1, "FALSE", 20260330, "100"}, // the employee defers to a company without an order
        {1, "3", 20260331, "0"},       // ... to a company whose order takes it off
        {1, "2", 20260401, "100"},     // ... to a company whose order does not
        {2, "FALSE", 20260402, "0"},   // the employee's own order
        {5, "3", 20260403, "100"},     // an employee order that does not defer
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::to_string(caso.liminarColaborador) + "/" + caso.liminarEmpresa);
        Exec("update QRH_EMP_TCOLCON set BDLIMINARAVPREVIOIND = " + std::to_string(caso.liminarColaborador) +
             " where BDCODEMP = 1 and BDCODCOL = 10");
        Exec(std::string("update QRHF_BASE_TEMPCALC set BDLIMINARAVPREVEMP = '") + caso.liminarEmpresa +
             "' where BDCODEMP = 1");
        CalculaComplementar("BDCODCOL = 10", caso.pagamento);
        ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
        const std::vector<std::string> bases = LinhasDe(
            "select distinct cast(BDBINSSFC as numeric(18,2)) from QRHF_EMP_TFOLHACOMPINT where BDCODCOL = 10 and "
            "BDREFFC = " +
            std::to_string(caso.pagamento));
        EXPECT_EQ(bases, std::vector<std::string>{caso.baseINSS});
        EXPECT_EQ(Cabecalhos(caso.pagamento), 3) << "one payroll per convocation";
    }
}

TEST_F(CalculoComplementarIntermitenteTest, TheSelectionGivesTheDateOfTheLastSalaryChangeByTheMonthsEnd) {
    CalculaIntermitente("BDCODCOL = 10");
    // A change after the month does not count; the latest of those up to its end does.
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) select "
         "BDCODEMP, BDCODCOL, '2026-01-20', '2026-01-20', BDSALBASEHAUM + 1 from QRH_EMP_THIST_AUM where BDCODEMP = "
         "1 and BDCODCOL = 10 and BDDATAEFEITOHAUM = '2026-01-01'");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM) values "
         "(1, 10, '2026-02-10', '2026-02-10', 99)");
    std::unique_ptr<TCalculo_FolhaComplementarIntermitente> c(
        TCalculo::Create<TCalculo_FolhaComplementarIntermitente>(&owner));
    c->SetInconsistencia(&lista);
    c->FRefFolhaNormal = 202601;
    c->FDataPagFolhaComp = DataDaChave(kPagamento);
    TParCalculo filtro;
    c->Select_Calc(&owner, 202601, "BDCODEMP = 1", "BDCODCOL = 10", nullptr, filtro, TDateTime(), TDateTime());
    ASSERT_GT(c->RecordCount(), 0);
    for (c->First(); !c->Eof(); c->Next())
        EXPECT_EQ(c->FN("BDDATAALTSAL").AsDateTime(), TDateTime::EncodeDate(2026, 1, 20));
    c->FreeCalc();
}

// The notice item of a projection month pays its difference only for the projection days since the salary
// changed: earlier + (value - earlier) / notice days x days, in cents.
TEST(ProjecaoAvisoProporcional, TheDifferenceCoversTheProjectionDaysSinceTheChange) {
    struct Caso {
        const char *valor, *anterior;
        int diasAviso;
        TDateTime inicio;
        const char *esperado, *detalhe;
    };
    const TDateTime projecao = TDateTime::EncodeDate(2026, 1, 20);
    const Caso casos[] = {
        // 300 more over 30 notice days, 10 of them (11/01 to 20/01) after the change.
        {"3300", "3000", 30, TDateTime::EncodeDate(2026, 1, 11), "3100.00",
         "Proporcionalidade projeção: dividido por 30 multiplicado por 10"},
        // The change on the projection day itself: one day; 100 / 33 rounds to cents.
        {"3100", "3000", 33, projecao, "3003.03", "Proporcionalidade projeção: dividido por 33 multiplicado por 1"},
        // Nothing more than was paid, or no notice days: the value stands.
        {"3000", "3000", 30, TDateTime::EncodeDate(2026, 1, 11), "3000.00", ""},
        {"2900", "3000", 30, TDateTime::EncodeDate(2026, 1, 11), "2900.00", ""},
        {"3300", "3000", 0, TDateTime::EncodeDate(2026, 1, 11), "3300.00", ""},
        // No salary change known: the value stands.
        {"3300", "3000", 30, TDateTime(), "3300.00", ""},
    };
    for (const Caso &caso : casos) {
        TVerbaCalc v(970, nullptr);
        v.wValor = *Currency::Parse(caso.valor);
        v.FDetalheVerba = "Aviso";
        ProporcionalizaProjecaoAviso(v, *Currency::Parse(caso.anterior), caso.diasAviso, caso.inicio, projecao);
        EXPECT_EQ(v.wValor.ToString(2), caso.esperado) << caso.valor << " / " << caso.diasAviso;
        EXPECT_EQ(v.FDetalheVerba, *caso.detalhe ? std::string("Aviso\r") + caso.detalhe : "Aviso") << caso.valor;
    }
}

} // namespace
} // namespace folha::test
