// The balance checks of the stored 13th-salary provision: last month's balance carried into the month,
// the month's balance against its movements, the terminated employees, January and the confirmation.
#include "payroll/vacation/uVerificaProvisao13.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/TComponent.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class VerificaProvisao13Test : public DemoDatabaseTest {
protected:
    VerificaProvisao13Test() { anterior = SetDialogs(&dialogos); }
    ~VerificaProvisao13Test() override { SetDialogs(anterior); }

    //! A stored line with its 13th amount and FGTS.
    static void Linha(int prCol, int prRef, int prTipo, const char *prValor, const char *prFGTS = "0") {
        Exec("insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, "
             "BDFGTSP13) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prRef) + ", " + std::to_string(prTipo) + ", " + prValor +
             ", " + prFGTS + ")");
    }
    std::string Texto() const {
        std::string t;
        for (const TInconsistencia &i : lista.Itens())
            t += std::string(TInconsistencias_JOV::NomeTipo(i.Tipo)) + ": " + i.Texto + "\n";
        return t;
    }

    //! The entries, one per line, in order of text.
    std::vector<std::string> Linhas() const {
        std::vector<std::string> r;
        for (const TInconsistencia &i : lista.Itens())
            r.push_back(std::string(TInconsistencias_JOV::NomeTipo(i.Tipo)) + ": " + i.Texto);
        std::sort(r.begin(), r.end());
        return r;
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogos;
    IDialogs *anterior = nullptr;
};

TEST_F(VerificaProvisao13Test, BalancesThatCarryOverFindNothingAndTheHostIsTold) {
    // February 300 + March's twelfth 100 - paid 40 = March's balance 360 (after a month the principal
    // line stands for the balance).
    Linha(1, 202602, 5, "300", "24");
    Linha(1, 202603, 0, "1200", "96");
    Linha(1, 202603, 6, "100", "8");
    Linha(1, 202603, 10, "40", "3.2");
    Linha(1, 202603, 5, "360", "28.8");
    TVerificaProvisao13 v(&owner, &lista);
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("", Texto());
    ASSERT_EQ(1u, dialogos.Mensagens.size());
    EXPECT_EQ("Nenhuma inconsistência encontrada!", dialogos.Mensagens[0].Texto);
    EXPECT_EQ(Currency::FromUnits(360), v.FSaldoInicialEsperado[0]);
    EXPECT_EQ(Currency::FromUnits(360), v.FSaldoInicialGravado[0]);
}

TEST_F(VerificaProvisao13Test, AnOpeningThatDoesNotCarryOverNamesItsAccounts) {
    Linha(1, 202602, 5, "300", "24");
    Linha(1, 202603, 0, "1200", "96");
    Linha(1, 202603, 6, "100", "8");
    Linha(1, 202603, 5, "390", "30");
    Linha(2, 202602, 5, "50");
    TVerificaProvisao13 v(&owner, &lista);
    v.FDemitidosSemCalculo = [](int, const std::string &, const std::string &) {
        return TVerificaProvisao13::TColaboradores{};
    };
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("Erro: Colaborador 1 Diferença em: 13;FGTS no saldo inicial!\n"
              "Erro: Colaborador 2 não encontrado para saldo!\n",
              Texto());
    EXPECT_TRUE(dialogos.Mensagens.empty());
}

TEST_F(VerificaProvisao13Test, ATerminatedEmployeeIsToldAndItsBalanceMustBeZero) {
    Linha(2, 202602, 5, "50");
    Linha(3, 202602, 5, "80");
    Linha(3, 202603, 0, "80");
    Linha(3, 202603, 5, "80", "6.4");
    TVerificaProvisao13 v(&owner, &lista);
    v.FDemitidosSemCalculo = [](int prRef, const std::string &, const std::string &) {
        return prRef == 202602 ? TVerificaProvisao13::TColaboradores{{1, 2}}
                               : TVerificaProvisao13::TColaboradores{{1, 3}};
    };
    v.FColaboradorNoCalculo = [](int, int) { return true; };
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("Informativo: Colaborador 2 Demitido no mês!\n"
              "Erro: Colaborador 3 Diferença em: FGTS no saldo inicial!\n"
              "Erro: Colaborador 3 Saldo mês atual deve ser zerado pois é demitido! Colunas : 13;FGTS\n",
              Texto());
}

TEST_F(VerificaProvisao13Test, JanuaryToldOfDecembersBalanceAndTheEmployeeOutOfTheCalculation) {
    // The employee's own check opens the month from last month's balance plus the month's movements, as
    // the month's check does: December's 1,200.00 and January's twelfth of 100.00 open at 1,300.00.
    Linha(1, 202512, 5, "1200");
    Linha(1, 202601, 6, "100");
    Linha(1, 202601, 5, "1300");
    TVerificaProvisao13 v(&owner, &lista);
    v.FColaboradorNoCalculo = [](int, int) { return false; };
    v.VerificaDiferencas2(1, 1, 202601);
    EXPECT_EQ("Informativo: Colaborador 1 Provisão do mês anterior ficou com saldo!\n"
              "Erro: Colaborador 1 não encontrado na referencia atual!\n"
              "Erro: Colaborador 1 Diferença em: 13 no saldo do mês atual!\n",
              Texto());
    EXPECT_TRUE(dialogos.Mensagens.empty());
}

TEST_F(VerificaProvisao13Test, JanuarysBalanceIsItsMovements) {
    // January: the twelfth less what was paid is the balance; December's balance does not carry over.
    Linha(1, 202512, 5, "0");
    Linha(1, 202601, 6, "100");
    Linha(1, 202601, 13, "10");
    Linha(1, 202601, 5, "90");
    Linha(2, 202512, 5, "0");
    Linha(2, 202601, 6, "100");
    Linha(2, 202601, 5, "95");
    Linha(3, 202601, 6, "100");
    Linha(3, 202601, 5, "95");
    TVerificaProvisao13 v(&owner, &lista);
    v.VerificaDiferencas(202601, "BDCODEMP = 1", "BDCODCOL in (1, 2, 3)");
    // Employee 3 has no earlier month to compare with.
    EXPECT_EQ("Erro: Colaborador 2 Diferença em: 13 no saldo inicial!\n"
              "Erro: Colaborador 2 Diferença em: 13 no saldo do mês atual!\n",
              Texto());
}

TEST_F(VerificaProvisao13Test, ABatchCheckedAtOnceTellsWhatItsEmployeesCheckedOneByOneTell) {
    // Employees 1 and 3 carry their balances over; 2 and 4 do not; 5 is not in the batch.
    for (int col : {1, 2, 3, 4, 5}) {
        Linha(col, 202602, 5, "300");
        Linha(col, 202603, 0, "1200");
        Linha(col, 202603, 6, "100");
        Linha(col, 202603, 5, col % 2 ? "400" : "390");
    }
    TVerificaProvisao13 v(&owner, &lista);
    v.FDemitidosSemCalculo = [](int, const std::string &, const std::string &) {
        return TVerificaProvisao13::TColaboradores{};
    };
    v.FColaboradorNoCalculo = [](int, int) { return true; };
    for (int col : {1, 2, 3, 4})
        v.VerificaDiferencas2(1, col, 202603);
    const std::vector<std::string> umAUm = Linhas();
    ASSERT_FALSE(umAUm.empty());
    for (const std::string &l : umAUm)
        EXPECT_TRUE(l.find("Colaborador 2 ") != std::string::npos || l.find("Colaborador 4 ") != std::string::npos)
            << l;
    lista.Clear();
    v.VerificaColaboradores(1, {1, 2, 3, 4}, 202603);
    // The same entries (the batch tells each kind of check for all its employees in turn).
    EXPECT_EQ(umAUm, Linhas());
}

// The command's check reads the month a page of employees at a time and tells what the check of the whole
// month tells, in its order: the first pass's findings of every page (openings: 1, 2 and 5), then the
// second's (closings: 1, 3), with the same opening totals.
TEST_F(VerificaProvisao13Test, TheMonthReadByPagesTellsWhatTheWholeMonthTells) {
    Linha(1, 202602, 5, "300", "24");
    Linha(1, 202603, 0, "1200", "96");
    Linha(1, 202603, 6, "100", "8");
    Linha(1, 202603, 5, "390", "30");
    Linha(2, 202602, 5, "50");
    Linha(3, 202602, 5, "80");
    Linha(3, 202603, 0, "80");
    Linha(3, 202603, 5, "80", "6.4");
    Linha(5, 202602, 5, "10");
    Linha(5, 202603, 5, "20");
    TVerificaProvisao13 v(&owner, &lista);
    v.FDemitidosSemCalculo = [](int prRef, const std::string &, const std::string &) {
        return prRef == 202602 ? TVerificaProvisao13::TColaboradores{{1, 2}}
                               : TVerificaProvisao13::TColaboradores{{1, 3}};
    };
    v.FColaboradorNoCalculo = [](int, int prCol) { return prCol != 5; };
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "");
    const std::string inteiro = Texto();
    const auto esperado = v.FSaldoInicialEsperado, gravado = v.FSaldoInicialGravado;
    ASSERT_LT(inteiro.find("Colaborador 5 "), inteiro.find("Colaborador 3 Saldo")) << inteiro;
    lista.Clear();
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL in (3, 5)");
    const std::string lista35 = Texto();
    for (int pagina : {1, 2, 500}) {
        SCOPED_TRACE(pagina);
        lista.Clear();
        v.VerificaDiferencasPorPaginas(1, 202603, {}, pagina);
        EXPECT_EQ(inteiro, Texto());
        EXPECT_EQ(esperado, v.FSaldoInicialEsperado);
        EXPECT_EQ(gravado, v.FSaldoInicialGravado);
        lista.Clear();
        v.VerificaDiferencasPorPaginas(1, 202603, {5, 3}, pagina);
        EXPECT_EQ(lista35, Texto());
    }
    EXPECT_TRUE(dialogos.Mensagens.empty());
}

} // namespace
} // namespace folha::test
