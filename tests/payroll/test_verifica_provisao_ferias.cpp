// The consistency checks of the stored vacation provision on the demo company: last month's closing
// balance of each acquisition period against this month's opening, this month's closing against the
// opening and the month's lines, the terminated employees, the employee's own check after his
// calculation, and the debit and credit the month posts.
#include "ProvisaoFeriasFixture.h"
#include "payroll/vacation/uVerificaProvisaoFerias.h"
#include "platform/TComponent.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace verifica_provisao_ferias {

class VerificaProvisaoFeriasTest : public DemoDatabaseTest {
protected:
    VerificaProvisaoFeriasTest() { anterior = SetDialogs(&dialogos); }
    ~VerificaProvisaoFeriasTest() override { SetDialogs(anterior); }

    //! A stored line of employee prCol: vacation, one third and FGTS (the other amounts 0 unless given).
    static void Linha(int prCol, const char *prIni, int prRef, int prTipo, const char *prFerias,
                      const char *prUmTerco = "0", const char *prFGTS = "0", const char *prPIS = "0") {
        Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, "
             "BDFERIASPFER, BDUMTERCOPFER, BDFGTSPFER, BDPISPFER) values (1, " +
             std::to_string(prCol) + ", " + std::to_string(prTipo) + ", '" + prIni + "', " + std::to_string(prRef) +
             ", " + prFerias + ", " + prUmTerco + ", " + prFGTS + ", " + prPIS + ")");
    }
    //! A termination of the month without a stored payroll for it.
    static void Demitido(int prCol, const char *prData, int prRef) {
        Exec("insert into QRH_EMP_TRESCISAO (BDCODEMP, BDCODCOL, BDDATARESCISAO, BDREFRESCISAO) values (1, " +
             std::to_string(prCol) + ", '" + prData + "', " + std::to_string(prRef) + ")");
    }
    //! The entries: kind, text, then the detail lines or the second text.
    std::string Texto() const {
        std::string t;
        for (const TInconsistencia &i : lista.Itens()) {
            t += std::string(TInconsistencias_JOV::NomeTipo(i.Tipo)) + ": " + i.Texto;
            for (const std::string &c : i.Categoria)
                t += " | " + c;
            if (!i.Texto2.empty())
                t += " | " + i.Texto2;
            t += "\n";
        }
        return t;
    }
    std::unique_ptr<TVerificaProvisaoFerias> Verificador(bool prNoCalculo = true) {
        auto v = std::make_unique<TVerificaProvisaoFerias>(&owner, &lista);
        v->FColaboradorNoCalculo = [prNoCalculo](int, int) { return prNoCalculo; };
        return v;
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogos;
    IDialogs *anterior = nullptr;
};

const char *const P1 = "2025-02-04";

TEST_F(VerificaProvisaoFeriasTest, NothingStoredFindsNothingAndTellsTheUser) {
    lista.Add_Erro("de uma verificação anterior");
    auto v = Verificador();
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("", Texto());
    ASSERT_EQ(1u, dialogos.Mensagens.size());
    EXPECT_EQ("Nenhuma inconsistência encontrada!", dialogos.Mensagens[0].Texto);
}

TEST_F(VerificaProvisaoFeriasTest, TwoMonthsStoredByTheProvisionManagerCarryOver) {
    // February opens the company's provision (100.00 + one third 33.33), adds its twelfth and pays
    // 50.00; March adds its twelfth and a payment adjustment of -20.00 (a payment revalued down).
    const auto grava = [&](int prRef, const std::vector<std::pair<TTipoProvisaoFerias, ValoresFixturePFer>> &ls) {
        GravaProvisaoFerias(owner, lista, 1, TDateTime::EncodeDate(2025, 2, 4), TDateTime::EncodeDate(2026, 2, 3),
                            prRef, ls);
    };
    using T = TTipoProvisaoFerias;
    grava(202602, {{T::tpFerPrincipal, {"1200", "400", "128"}},
                   {T::tpFerSaldoInicial, {"100", "33.33", "10.67"}},
                   {T::tpFer_1_12Avos, {"250", "83.33", "26.67"}},
                   {T::tpFerPagoMes, {"50", "0", "4"}},
                   {T::tpFerSaldo, {"300", "116.66", "33.34"}}});
    grava(202603, {{T::tpFerPrincipal, {"1500", "500", "160"}},
                   {T::tpFer_1_12Avos, {"250", "83.34", "26.66"}},
                   {T::tpFerAcertoPagto, {"-20", "0", "-1.6"}},
                   {T::tpFerSaldo, {"570", "200", "61.60"}}});
    ASSERT_EQ("", Texto());
    EXPECT_EQ((std::vector<std::string>{"202602|5", "202603|4"}),
              LinhasDe("select BDREFPFER, count(*) from QRHF_EMP_TPROVISAOFERIAS group by BDREFPFER"));
    auto v = Verificador();
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ("", Texto());
    EXPECT_EQ(1u, dialogos.Mensagens.size());
    EXPECT_EQ(*Currency::Parse("300"), v->FSaldoInicialAnterior[0]);
    EXPECT_EQ(*Currency::Parse("300"), v->FSaldoInicialAtual[0]);
    EXPECT_EQ(*Currency::Parse("33.34"), v->FSaldoInicialAtual[2]);
    // The company's first month: the opening line stands for the opening balance.
    v->VerificaDiferencas(202602, "BDCODEMP = 1", "");
    EXPECT_EQ("", Texto());

    // The accounting of March: the twelfth is a debit, the payment adjustment of -20.00 too.
    v->VerificaContabilizacao(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("Atenção: Debito ->270,00 | Férias\n"
              "Atenção: Credito ->0,00 | Férias\n"
              "Atenção: Debito ->83,34 | 1/3 Férias\n"
              "Atenção: Credito ->0,00 | 1/3 Férias\n"
              "Atenção: Debito ->28,26 | FGTS\n"
              "Atenção: Credito ->0,00 | FGTS\n"
              "Atenção: Debito ->381,60 | Total Contabilização\n"
              "Atenção: Credito ->0,00 | Total Contabilização\n",
              Texto());
}

TEST_F(VerificaProvisaoFeriasTest, OpeningBalancesThatDoNotCarryOver) {
    // Employee 1: February's closing FGTS is 0.0001 above what the months before carried.
    Linha(1, P1, 202602, 12, "300", "100", "32");
    Linha(1, P1, 202602, 3, "300", "100", "32.0001");
    Linha(1, P1, 202603, 0, "1500", "500", "160");
    Linha(1, P1, 202603, 3, "300", "100", "32");
    // 2: a balance last month, nothing carried to this month.
    Linha(2, P1, 202602, 3, "50");
    // 3: terminated last month with a zero balance; 4: the same, not terminated.
    Linha(3, P1, 202602, 3, "0");
    Demitido(3, "2026-02-20", 202602);
    Linha(4, P1, 202602, 3, "0");
    // 5: carried over, but not among the contracts of the month; 6: carried over, nothing stored this month.
    for (int col : {5, 6}) {
        Linha(col, P1, 202602, 12, "80");
        Linha(col, P1, 202602, 3, "80");
    }
    Linha(5, P1, 202603, 0, "80");
    Linha(5, P1, 202603, 3, "80");
    // Older months are not compared: January's balance was carried by February.
    Linha(1, P1, 202601, 3, "999");

    auto v = Verificador();
    v->FColaboradorNoCalculo = [](int, int prCol) { return prCol != 5; };
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("Erro: FGTS | Empresa 1 | Colaborador 1 | Período aquisitivo 04/02/2025 | Existe diferença no saldo "
              "inicial\n"
              "Erro: Colaborador 2Período aquisitivo 04/02/2025 não encontrado na referencia atual!\n"
              "Informativo: Colaborador 3 Demitido no mês! | Aviso\n"
              "Erro: Colaborador 4 não encontrado para saldo!\n"
              "Erro: Colaborador 5 não encontrado na referência atual!\n"
              "Erro: Colaborador 6 Período aquisitivo 04/02/2025 não encontrado na referência atual!\n",
              Texto());
    EXPECT_TRUE(dialogos.Mensagens.empty());
}

TEST_F(VerificaProvisaoFeriasTest, TheEmployeesOwnCheckNamesTheDifferingAmountsInOneEntry) {
    Linha(1, P1, 202602, 12, "300", "100", "32");
    Linha(1, P1, 202602, 3, "290", "100", "32.0001");
    Linha(1, P1, 202603, 0, "1500", "500", "160");
    Linha(1, P1, 202603, 3, "300", "100", "32");
    lista.Add_Informativo("de outro colaborador");
    auto v = Verificador();
    v->VerificaDiferencas2(1, 1, 202603);
    EXPECT_EQ("Informativo: de outro colaborador\n"
              "Erro: Colaborador 1 Per.  04/02/2025 Diferença em: Férias;FGTS no saldo inicial!\n"
              "Erro: Saldo Inicial290 = 300\n",
              Texto());
    EXPECT_TRUE(dialogos.Mensagens.empty());

    // FGTS alone: no opening-total entry.
    lista.Clear();
    Exec("update QRHF_EMP_TPROVISAOFERIAS set BDFERIASPFER = 300 where BDREFPFER = 202602");
    v->VerificaDiferencas2(1, 1, 202603);
    EXPECT_EQ("Erro: Colaborador 1 Per.  04/02/2025 Diferença em: FGTS no saldo inicial!\n", Texto());
}

TEST_F(VerificaProvisaoFeriasTest, TheEmployeesOwnCheckComparesOnlyLastMonth) {
    // Three months whose balance grows each month: only February is March's opening.
    Linha(1, P1, 202601, 12, "100");
    Linha(1, P1, 202601, 4, "100");
    Linha(1, P1, 202601, 3, "200");
    Linha(1, P1, 202602, 0, "0");
    Linha(1, P1, 202602, 4, "100");
    Linha(1, P1, 202602, 3, "300");
    Linha(1, P1, 202603, 0, "0");
    Linha(1, P1, 202603, 4, "100");
    Linha(1, P1, 202603, 3, "400");
    auto v = Verificador();
    v->VerificaDiferencas2(1, 1, 202603);
    EXPECT_EQ("", Texto());
}

// The check of a stored batch reads its employees' rows together, and still tells each employee's findings
// as his own check does, in the batch's order: a differing opening (1), a closing that does not follow from
// the month's lines (2), a period with a balance not stored this month (3), a balance left by a termination
// of the month (4); employee 5 carries over.
TEST_F(VerificaProvisaoFeriasTest, ABatchTellsEachEmployeesFindingsInItsOrder) {
    Linha(1, P1, 202602, 12, "300", "100", "32");
    Linha(1, P1, 202602, 3, "290", "100", "32.0001");
    Linha(1, P1, 202603, 0, "1500", "500", "160");
    Linha(1, P1, 202603, 3, "300", "100", "32");
    for (int col : {2, 5}) {
        Linha(col, P1, 202602, 12, "100");
        Linha(col, P1, 202602, 3, "100");
        Linha(col, P1, 202603, 0, "0");
        Linha(col, P1, 202603, 4, "10");
    }
    Linha(2, P1, 202603, 3, "120");
    Linha(5, P1, 202603, 3, "110");
    Linha(3, P1, 202602, 12, "80");
    Linha(3, P1, 202602, 3, "80");
    Linha(4, P1, 202603, 12, "100", "33.33");
    Linha(4, P1, 202603, 3, "100", "33.33");
    Demitido(4, "2026-03-10", 202603);
    // Whether an employee is in the calculation is read, not answered by the test.
    TVerificaProvisaoFerias v(&owner, &lista);
    const auto sozinhos = [&](const std::vector<int> &prCols) {
        std::string t;
        for (int col : prCols) {
            lista.Clear();
            v.VerificaDiferencas2(1, col, 202603);
            t += Texto();
        }
        return t;
    };
    const auto lote = [&](const std::vector<int> &prCols) {
        std::vector<std::array<int, 3>> gravados;
        for (int col : prCols)
            gravados.push_back({1, col, 202603});
        lista.Clear();
        v.VerificaLote(gravados);
        return Texto();
    };
    const std::string esperado =
        "Erro: Férias | Empresa 1 | Colaborador 4 | Período aquisitivo 04/02/2025 | Saldo mês atual deve ser "
        "zerado pois o colaborador está demitido\n"
        "Erro: 1/3 Férias | Empresa 1 | Colaborador 4 | Período aquisitivo 04/02/2025 | Saldo mês atual deve ser "
        "zerado pois o colaborador está demitido\n"
        "Erro: Férias | Empresa 1 | Colaborador 2 | Período aquisitivo 04/02/2025 | Existe diferença no saldo final "
        "do mês atual\n"
        "Erro: Colaborador 3 Período aquisitivo 04/02/2025 não encontrado na referência atual!\n"
        "Erro: Colaborador 1 Per.  04/02/2025 Diferença em: Férias;FGTS no saldo inicial!\n"
        "Erro: Saldo Inicial290 = 300\n";
    EXPECT_EQ(esperado, sozinhos({4, 2, 5, 3, 1}));
    // Consecutive codes (a range) and scattered ones (a list).
    for (const std::vector<int> &cols : {std::vector<int>{4, 2, 5, 3, 1}, std::vector<int>{5, 1, 3}})
        EXPECT_EQ(sozinhos(cols), lote(cols));
}

// The command's check reads the month a page of employees at a time and tells what the check of the whole
// month tells, in its order: the first step's findings of every page (openings: 1, 3), then the second step's
// (closings: 2, 4), with the same opening totals and the same accounting totals.
TEST_F(VerificaProvisaoFeriasTest, TheMonthReadByPagesTellsWhatTheWholeMonthTells) {
    Linha(1, P1, 202602, 12, "300", "100", "32");
    Linha(1, P1, 202602, 3, "290", "100", "32.0001");
    Linha(1, P1, 202603, 0, "1500", "500", "160");
    Linha(1, P1, 202603, 3, "300", "100", "32");
    for (int col : {2, 5}) {
        Linha(col, P1, 202602, 12, "100");
        Linha(col, P1, 202602, 3, "100");
        Linha(col, P1, 202603, 0, "0");
        Linha(col, P1, 202603, 4, "10");
    }
    Linha(2, P1, 202603, 3, "120");
    Linha(5, P1, 202603, 3, "110");
    Linha(3, P1, 202602, 12, "80");
    Linha(3, P1, 202602, 3, "80");
    Linha(4, P1, 202603, 12, "100", "33.33");
    Linha(4, P1, 202603, 3, "100", "33.33");
    Linha(4, P1, 202603, 9, "-5");
    Demitido(4, "2026-03-10", 202603);
    TVerificaProvisaoFerias v(&owner, &lista);
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "");
    const std::string inteiro = Texto();
    const auto totais = v.FSaldoInicialAnterior;
    ASSERT_NE(std::string::npos, inteiro.find("Colaborador 3 Período")) << inteiro;
    ASSERT_LT(inteiro.find("Colaborador 1 "), inteiro.find("Colaborador 2 ")) << inteiro;
    v.VerificaContabilizacao(202603, "BDCODEMP = 1", "");
    const std::string contabil = Texto();
    v.VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL in (1, 4)");
    const std::string lista14 = Texto();
    for (int pagina : {1, 2, 500}) {
        SCOPED_TRACE(pagina);
        v.VerificaDiferencasPorPaginas(1, 202603, {}, pagina);
        EXPECT_EQ(inteiro, Texto());
        EXPECT_EQ(totais, v.FSaldoInicialAnterior);
        v.VerificaContabilizacaoPorPaginas(1, 202603, {}, pagina);
        EXPECT_EQ(contabil, Texto());
        v.VerificaDiferencasPorPaginas(1, 202603, {4, 1}, pagina);
        EXPECT_EQ(lista14, Texto());
    }
    EXPECT_TRUE(dialogos.Mensagens.empty());
}

TEST_F(VerificaProvisaoFeriasTest, ATerminatedEmployeesClosingBalanceMustBeZero) {
    Linha(7, P1, 202603, 12, "100", "33.33");
    Linha(7, P1, 202603, 3, "100", "33.33");
    Demitido(7, "2026-03-10", 202603);
    auto v = Verificador();
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL = 7");
    EXPECT_EQ("Erro: Férias | Empresa 1 | Colaborador 7 | Período aquisitivo 04/02/2025 | Saldo mês atual deve ser "
              "zerado pois o colaborador está demitido\n"
              "Erro: 1/3 Férias | Empresa 1 | Colaborador 7 | Período aquisitivo 04/02/2025 | Saldo mês atual deve "
              "ser zerado pois o colaborador está demitido\n",
              Texto());
}

TEST_F(VerificaProvisaoFeriasTest, TheClosingBalanceIsTheOpeningPlusProvisionLessPayments) {
    // One period per line type, each opened at 100.00 in February and moved by 10.00 in March by a line
    // of that type; the stored closing is what the type should give.
    struct Caso {
        int tipo;
        const char *saldo;
    } casos[] = {{4, "110"}, {5, "110"}, {6, "110"}, {7, "110"}, {14, "110"}, {8, "90"}, {9, "90"},
                 {10, "90"}, {11, "90"}, {13, "100"}, {16, "100"}, {1, "100"}, {2, "100"}};
    int ano = 2010;
    std::vector<std::string> datas;
    for (const Caso &c : casos) {
        const std::string ini = std::to_string(ano++) + "-03-01";
        datas.push_back(ini);
        Linha(1, ini.c_str(), 202602, 12, "100");
        Linha(1, ini.c_str(), 202602, 3, "100");
        Linha(1, ini.c_str(), 202603, 0, "5000");
        Linha(1, ini.c_str(), 202603, c.tipo, "10");
        Linha(1, ini.c_str(), 202603, 3, c.saldo);
    }
    auto v = Verificador();
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ("", Texto());

    // A twelfth of 10.00 with a closing of 100.00, and PIS closing without its movement.
    Exec("update QRHF_EMP_TPROVISAOFERIAS set BDPISPFER = 0.01 where BDREFPFER = 202603 and BDLINHAPFER = 3 and "
         "BDINIPERAQUISPFER = '2010-03-01'");
    Exec("update QRHF_EMP_TPROVISAOFERIAS set BDFERIASPFER = 100 where BDREFPFER = 202603 and BDLINHAPFER = 3 and "
         "BDINIPERAQUISPFER = '2011-03-01'");
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ("Erro: PIS | Empresa 1 | Colaborador 1 | Período aquisitivo 01/03/2010 | Existe diferença no saldo final "
              "do mês atual\n"
              "Erro: Férias | Empresa 1 | Colaborador 1 | Período aquisitivo 01/03/2011 | Existe diferença no saldo "
              "final do mês atual\n",
              Texto());
}

TEST_F(VerificaProvisaoFeriasTest, AnEmployeeConditionChecksThatEmployeeOnly) {
    // Employee 2's March does not follow from February; a check of employee 1 does not report it.
    for (int col : {1, 2}) {
        Linha(col, P1, 202602, 12, "100");
        Linha(col, P1, 202602, 3, "100");
        Linha(col, P1, 202603, 0, "0");
        Linha(col, P1, 202603, 4, "10");
    }
    Linha(1, P1, 202603, 3, "110");
    Linha(2, P1, 202603, 3, "120");
    auto v = Verificador();
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ("", Texto());
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("Erro: Férias | Empresa 1 | Colaborador 2 | Período aquisitivo 04/02/2025 | Existe diferença no saldo "
              "final do mês atual\n",
              Texto());
}

TEST_F(VerificaProvisaoFeriasTest, TheAccountingOfTheMonthPerAmountAndInTotal) {
    Linha(1, P1, 202603, 4, "100");
    Linha(1, P1, 202603, 8, "40");
    Linha(1, P1, 202603, 5, "0", "0", "-30");
    Linha(1, P1, 202603, 9, "0", "0", "0", "-2.5");
    // Neither what was paid in the month nor the tax adjustment is posted; nor another month.
    Linha(1, P1, 202603, 11, "70");
    Linha(1, P1, 202603, 14, "70");
    Linha(1, P1, 202602, 4, "70");
    auto v = Verificador();
    v->VerificaContabilizacao(202603, "BDCODEMP = 1", "");
    EXPECT_EQ("Atenção: Debito ->100,00 | Férias\n"
              "Atenção: Credito ->40,00 | Férias\n"
              "Atenção: Debito ->0,00 | FGTS\n"
              "Atenção: Credito ->30,00 | FGTS\n"
              "Atenção: Debito ->2,50 | Pis\n"
              "Atenção: Credito ->0,00 | Pis\n"
              "Atenção: Debito ->102,50 | Total Contabilização\n"
              "Atenção: Credito ->70,00 | Total Contabilização\n",
              Texto());

    // Nothing posted: the two totals, at zero.
    lista.Clear();
    v->VerificaContabilizacao(202604, "BDCODEMP = 1", "BDCODCOL = 1");
    EXPECT_EQ("Atenção: Debito ->0,00 | Total Contabilização\n"
              "Atenção: Credito ->0,00 | Total Contabilização\n",
              Texto());
}

TEST_F(VerificaProvisaoFeriasTest, TheStatusFrameFollowsBothSteps) {
    Linha(1, P1, 202602, 12, "100");
    Linha(1, P1, 202602, 3, "100");
    Linha(1, P1, 202603, 0, "0");
    Linha(1, P1, 202603, 3, "100");
    TfrStatusProcesso status;
    auto v = Verificador();
    v->FbarraStatus = &status;
    v->VerificaDiferencas(202603, "BDCODEMP = 1", "");
    EXPECT_EQ(2, status.PosicaoPrincipal());
    EXPECT_EQ(2, status.MaximoSecundario());
    EXPECT_EQ(2, status.PosicaoSecundario());
}

} // namespace verifica_provisao_ferias
} // namespace folha::test
