// The complementary intermittent payroll calculated on the demo company: the intermittent workers'
// convocations of January 2026 are paid, their hourly rate is raised 5 % afterwards, and each
// convocation's complementary payroll pays the difference between the convocation calculated again and
// what its earlier payrolls paid; a second one on a later date finds nothing left to pay. Deletion
// refuses while a later payroll of the same convocation deducted what the one named paid.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/intermittent/uFolhasComplementaresIntermitentesGravadas.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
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
    void CalculaComplementar(const std::string &prColaboradores, int prPagamento) {
        std::unique_ptr<TCalculo_FolhaComplementarIntermitente> c(
            TCalculo::Create<TCalculo_FolhaComplementarIntermitente>(&owner));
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

} // namespace
} // namespace folha::test
