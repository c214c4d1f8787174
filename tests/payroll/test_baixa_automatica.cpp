// The automatic write-off of the net pay on the demo company: a company whose write-off configuration
// gives a kind a setting for the online plan of its accounting (plan 1 in the demo) has each stored
// employee's net pay written off from the configured account, and those write-offs reach the host's
// financial module once the batch is written; nothing reaches it without a setting or for a batch that
// is not written.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/thirteenth/uCalculo_Ad13Salario.h"
#include "payroll/thirteenth/uCalculo_Complemento13Salario.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uProcessoConciliado.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace folha::test {
namespace {

TDateTime Dia(int ano, int mes, int dia) { return TDateTime::EncodeDate(ano, mes, dia); }

//! The advance with a debit of its own after each employee while Desequilibra holds: the batch does not
//! balance and is not written.
class TAd13LoteRecusado : public TCalculo_Ad13Salario {
public:
    std::string ClassName() const override { return "TAd13LoteRecusado"; }
    bool Desequilibra = true;
    void PostCalculo() override {
        TCalculo_Ad13Salario::PostCalculo();
        if (!Desequilibra)
            return;
        FContabilizacao->CriaLoteVerificacao();
        TLancamentoContabil l;
        l.CodEmp = GetCODEMP();
        l.ContaDebito = Variant("31101");
        l.Valor = Currency::FromUnits(10);
        FContabilizacao->AddLancamento(l);
        FContabilizacao->ContabilizaLoteVerificacao();
    }

protected:
    explicit TAd13LoteRecusado(TComponent *AOwner) : TCalculo_Ad13Salario(AOwner) {}
    friend class TCalculo;
};

class BaixaAutomaticaTest : public DemoDatabaseTest {
protected:
    ~BaixaAutomaticaTest() override { Libera(); }

    void Libera() {
        if (calc) {
            calc->FreeCalc();
            calc.reset();
        }
    }
    //! The company's write-off configuration for an online plan: the columns and their values.
    static void Configura(const std::string &prColunas, const std::string &prValores, int prPlano = 1) {
        Exec("insert into TBAIXACALCAUTO (BDCODEMP, BDCODPLANOONLINE, " + prColunas + ") values (1, " +
             std::to_string(prPlano) + ", " + prValores + ")");
    }
    //! Selects the employees of the condition for kind K in the reference.
    template <class K> K &Seleciona(int prRef, const std::string &prCol) {
        Libera();
        K *k = TCalculo::Create<K>(&owner);
        calc.reset(k);
        calc->SetInconsistencia(&lista);
        calc->pGravaCalculo(true);
        TParCalculo filtro;
        calc->Select_Calc(&owner, prRef, "BDCODEMP = 1", prCol, nullptr, filtro, TDateTime(), TDateTime());
        return *k;
    }
    //! Calculates and stores kind K for the employees of the condition, in one batch.
    template <class K> void Calcula(int prRef, const std::string &prCol) {
        K &k = Seleciona<K>(prRef, prCol);
        for (k.First(); !k.Eof(); k.Next())
            ExecutaColaboradorCalculo(k);
        GravaLoteCalculo(k);
    }
    //! The stored write-off rows, "employee|kind|net pay".
    static std::vector<std::string> Linhas() {
        return LinhasDe("select BDCODCOL, BDTIPOCALC, BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA order by BDCODCOL, "
                        "BDTIPOCALC");
    }
    //! The write-offs handed over, "employee|kind|net pay|account|setting|plan|reference|row's reference".
    std::vector<std::string> Entregues() const {
        std::vector<std::string> r;
        for (const TDadosBaixaAutomatica &b : baixas)
            r.push_back(std::to_string(b.CodCol) + "|" + std::to_string(b.TipoCalc) + "|" + b.Liquido.ToString(2) +
                        "|" + std::to_string(b.ContaCredito) + "|" + std::to_string(b.Chave) + "|" +
                        std::to_string(b.CodPlanoOnline) + "|" + std::to_string(b.Referencia) + "|" +
                        std::to_string(b.RefCalculo));
        return r;
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculo> calc;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
    std::vector<TDadosBaixaAutomatica> baixas;
    int entregas = 0;
    ReceptorBaixasGuard receptor{[this](TComponent *, const TListaDadosBaixaAutomatica &l) {
        ++entregas;
        baixas.insert(baixas.end(), l.begin(), l.end());
    }};
};

// The advance of November 2025 (see the advance's own tests): 1,925.00, 905.00 and 1,250.00, paid on
// Friday 28/11/2025.
TEST_F(BaixaAutomaticaTest, TheAdvanceOfACompanyWithASettingIsWrittenOffFromItsAccountAfterTheBatchIsWritten) {
    Configura("BDCHAVEAD13, BDCREDAD13, BDCHAVE13, BDCRED13", "4, 1101, 2, 1201");
    Calcula<TCalculo_Ad13Salario>(202511, "BDCODCOL in (1, 28, 29)");
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"1|3|1925", "28|3|905", "29|3|1250"}));
    // One hand-over for the batch, one write-off per stored employee, with the advance's own account
    // and setting (not the 13th salary's).
    EXPECT_EQ(entregas, 1);
    EXPECT_EQ(Entregues(), (std::vector<std::string>{"1|3|1925.00|1101|4|1|202511|202511",
                                                     "28|3|905.00|1101|4|1|202511|202511",
                                                     "29|3|1250.00|1101|4|1|202511|202511"}));
    for (const TDadosBaixaAutomatica &b : baixas) {
        EXPECT_EQ(b.CodEmp, 1);
        EXPECT_EQ(b.DataPagamento, Dia(2025, 11, 28)) << b.CodCol;
        // Employee 28 leaves the company on 20/01/2026.
        EXPECT_EQ(b.DataRescisao, b.CodCol == 28 ? Dia(2026, 1, 20) : TDateTime()) << b.CodCol;
        EXPECT_FALSE(b.NomCol.empty()) << b.CodCol;
        EXPECT_FALSE(b.Transferido);
        // The whole net pay, in one share of the employee's cost centre: Administração (1.02) for employee
        // 1, Produção (1.01) for the others, both of cost-centre plan 1.
        ASSERT_EQ(b.Baixas.size(), 1u) << b.CodCol;
        EXPECT_EQ(b.Baixas[0].Valor, b.Liquido) << b.CodCol;
        EXPECT_EQ(b.Baixas[0].Classificacao, b.CodCol == 1 ? "1.02" : "1.01") << b.CodCol;
        EXPECT_EQ(b.Baixas[0].CodPlanoOnline, 1) << b.CodCol;
    }
}

TEST_F(BaixaAutomaticaTest, WithoutASettingOfTheKindForThePlanNothingIsWrittenOffAutomatically) {
    const struct {
        const char *caso, *colunas, *valores;
        int plano;
    } casos[] = {
        {"no configuration", nullptr, nullptr, 1},
        {"another plan's", "BDCHAVEAD13, BDCREDAD13", "4, 1101", 2},
        {"only the 13th salary's", "BDCHAVE13, BDCRED13", "2, 1201", 1},
        {"a setting of 0", "BDCHAVEAD13, BDCREDAD13", "0, 1101", 1},
    };
    for (const auto &c : casos) {
        Exec("delete from TBAIXACALCAUTO");
        Exec("delete from QRHF_EMP_TA13SAL");
        Exec("delete from QRHF_EMP_TDADOSCALC_BAIXA");
        if (c.colunas)
            Configura(c.colunas, c.valores, c.plano);
        baixas.clear();
        Calcula<TCalculo_Ad13Salario>(202511, "BDCODCOL in (1, 29)");
        // The write-off rows are written all the same; nothing is handed over.
        EXPECT_EQ(Linhas(), (std::vector<std::string>{"1|3|1925", "29|3|1250"})) << c.caso;
        EXPECT_TRUE(baixas.empty()) << c.caso;
    }
}

TEST_F(BaixaAutomaticaTest, ASettingWithoutACreditAccountWarnsTheClerkAndWritesOffNothing) {
    Configura("BDCHAVEAD13", "4");
    Calcula<TCalculo_Ad13Salario>(202511, "BDCODCOL = 29");
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"29|3|1250"}));
    EXPECT_TRUE(baixas.empty());
    EXPECT_EQ(lista.CountErros(), 0);
    bool avisou = false;
    for (const TInconsistencia &i : lista.Itens())
        avisou = avisou || (i.Tipo == TTipoInconsistencia::tiAtencao &&
                            i.Texto.find("não tem conta de crédito. Empresa: 1. Colaborador: 29 - ") != std::string::npos);
    EXPECT_TRUE(avisou) << TextosDaLista(lista);
}

TEST_F(BaixaAutomaticaTest, ABatchThatIsNotWrittenHandsOverNoWriteOffAndTheNextOneOnlyItsOwn) {
    Configura("BDCHAVEAD13, BDCREDAD13", "4, 1101");
    auto &c = Seleciona<TAd13LoteRecusado>(202511, "BDCODCOL in (1, 29)");
    c.First();
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    ASSERT_EQ(dialogs.Mensagens.size(), 1u);
    EXPECT_TRUE(Linhas().empty());
    EXPECT_EQ(entregas, 0);
    c.Desequilibra = false;
    c.Next();
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"29|3|1250"}));
    EXPECT_EQ(Entregues(), (std::vector<std::string>{"29|3|1250.00|1101|4|1|202511|202511"}));
}

TEST_F(BaixaAutomaticaTest, AFinancialModuleThatFailsLeavesTheBatchWrittenOnceAndTheNextBatchWholeAndAlone) {
    Configura("BDCHAVEAD13, BDCREDAD13", "4, 1101");
    bool falha = true;
    ReceptorDespesasGuard despesas([&](TComponent *, const TListaProcessoConciliado &) {
        if (std::exchange(falha, false))
            throw std::runtime_error("financeiro fora do ar");
    });
    auto &c = Seleciona<TCalculo_Ad13Salario>(202511, "BDCODCOL in (1, 29)");
    c.First();
    ExecutaColaboradorCalculo(c);
    EXPECT_THROW(GravaLoteCalculo(c), std::runtime_error);
    // The batch is in the database; its write-off went with the failed hand-over.
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"1|3|1925"}));
    EXPECT_TRUE(baixas.empty());
    c.PrepareGravacao();
    c.Next();
    ExecutaColaboradorCalculo(c);
    GravaLoteCalculo(c);
    // The next batch writes its own row only (employee 1's is not written twice) and hands its own write-off.
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"1|3|1925", "29|3|1250"}));
    EXPECT_EQ(Entregues(), (std::vector<std::string>{"29|3|1250.00|1101|4|1|202511|202511"}));
}

// The 13th salary of December 2025 (see its own tests): employee 8 nets 4,425.11, employee 29
// 2,297.77, paid on Friday 19/12/2025.
TEST_F(BaixaAutomaticaTest, TheThirteenthSalaryIsWrittenOffFromItsOwnAccount) {
    Configura("BDCHAVEAD13, BDCREDAD13, BDCHAVE13, BDCRED13", "4, 1101, 2, 1201");
    Calcula<TCalculo_13Salario>(202512, "BDCODCOL in (8, 29)");
    EXPECT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    EXPECT_EQ(Entregues(), (std::vector<std::string>{"8|2|4425.11|1201|2|1|202512|202512",
                                                     "29|2|2297.77|1201|2|1|202512|202512"}));
    for (const TDadosBaixaAutomatica &b : baixas) {
        EXPECT_EQ(b.DataPagamento, Dia(2025, 12, 19)) << b.CodCol;
        ASSERT_EQ(b.Baixas.size(), 1u);
        EXPECT_EQ(b.Baixas[0].Valor, b.Liquido);
    }
}

// The complement of employee 1 (see its own tests): her stored 13th salary of 3,850.00 and a raise to
// 4,000.00 in December leave a complement of 132.00 net, paid apart from the December payroll.
TEST_F(BaixaAutomaticaTest, TheComplementCalculatedAloneIsWrittenOffFromItsOwnAccount) {
    for (int codigo : {330, 331})
        Exec("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, "
             "BDMESFIMVSEMP) values (1, " +
             std::to_string(codigo) + ", 2025, 1, 2025, 12)");
    Exec("insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13, BDVAL13, BDBASEINSS13, BDVALORINSS13, "
         "BDBASEIR13, BDVALORIR13, BDBASEFGTS13, BDFGTS13, BDLIQUIDO) values (1, 1, 202512, 2025, 3850, 3850, "
         "355.41, 3494.59, 120, 3850, 308, 3374.59)");
    Exec("insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDVALV13) values (1, 1, 202512, 1, "
         "3850)");
    Exec("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
         "values (1, 1, '2025-11-20', '2025-12-01', 4000.00, 2)");
    Configura("BDCHAVE13, BDCRED13, BDCHAVECOMP13, BDCREDCOMP13", "2, 1201, 5, 1301");
    // The demo company does not pay the complement with the December payroll: it is an expense of its own.
    std::vector<std::string> despesas;
    ReceptorDespesasGuard financeiro([&](TComponent *, const TListaProcessoConciliado &l) {
        for (const auto &d : l)
            despesas.push_back(std::to_string(d.TipoProcesso) + "|" + std::to_string(d.CodCol) + "|" +
                               d.Valor.ToString(2));
    });
    Calcula<TCalculo_Complemento13Salario>(202512, "BDCODCOL = 1");
    EXPECT_EQ(Entregues(), (std::vector<std::string>{"1|5|132.00|1301|5|1|202512|202512"})) << TextosDaLista(lista);
    EXPECT_EQ(despesas, (std::vector<std::string>{"13|1|132.00"}));
    ASSERT_EQ(baixas.size(), 1u);
    // The company pays on the fifth working day of the next month, Saturdays counted: 07/01/2026.
    EXPECT_EQ(baixas[0].DataPagamento, Dia(2026, 1, 7));
}

// The normal payroll of January 2026: employee 28 leaves on the 20th, so her net pay is written off
// with the termination's setting and account.
TEST_F(BaixaAutomaticaTest, TheNormalPayrollIsWrittenOffWithTheTerminationsAccountForAnEmployeeLeavingInTheMonth) {
    Configura("BDCHAVEFN, BDCREDFN, BDCHAVERESC, BDCREDRESC", "7, 1001, 9, 1002");
    CalculaMesDemo(owner, lista, 202601, "BDCODCOL in (1, 28)", true);
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    const std::vector<std::string> liquidos = LinhasDe(
        "select BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDREFERENCIA = 202601 order by BDCODCOL");
    ASSERT_EQ(liquidos.size(), 2u);
    EXPECT_EQ(Entregues(), (std::vector<std::string>{
                               "1|6|" + Currency::FromDouble(std::stod(liquidos[0])).ToString(2) +
                                   "|1001|7|1|202601|202601",
                               "28|6|" + Currency::FromDouble(std::stod(liquidos[1])).ToString(2) +
                                   "|1002|9|1|202601|202601"}));
    ASSERT_EQ(baixas.size(), 2u);
    EXPECT_TRUE(baixas[0].DataRescisao.IsNull());
    EXPECT_EQ(baixas[1].DataRescisao, Dia(2026, 1, 20));
}

// Each stored convocation of an intermittent worker is written off on its own payment date, with its code,
// and its expense reaches the financial module with the convocation.
TEST_F(BaixaAutomaticaTest, EachConvocationOfTheIntermittentPayrollIsWrittenOffOnItsPaymentDate) {
    Configura("BDCHAVEFN, BDCREDFN", "7, 1001");
    std::vector<TDadosProcessoConciliado> despesas;
    ReceptorDespesasGuard financeiro(
        [&](TComponent *, const TListaProcessoConciliado &l) { despesas.insert(despesas.end(), l.begin(), l.end()); });
    Calcula<TCalculo_Intermitente>(202601, "BDCODCOL = 10");
    ASSERT_EQ(lista.CountErros(), 0) << TextosDaLista(lista);
    std::vector<std::string> esperadas;
    for (const std::string &l : LinhasDe("select BDLIQUIDO from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 order by "
                                         "BDCODCONTTI"))
        esperadas.push_back("10|6|" + Currency::FromDouble(std::stod(l)).ToString(2) + "|1001|7|1|202601|202601");
    ASSERT_EQ(esperadas.size(), 3u);
    EXPECT_EQ(Entregues(), esperadas);
    EXPECT_EQ(LinhasDe("select BDCODCONTTI from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 10 order by BDCODCONTTI"),
              (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(baixas.size(), 3u);
    const TDateTime pagamentos[] = {Dia(2026, 1, 12), Dia(2026, 1, 26), Dia(2026, 2, 5)};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(baixas[i].CodigoAux, int(i) + 1);
        EXPECT_EQ(baixas[i].DataPagamento, pagamentos[i]) << i;
    }
    // Each convocation's expense for the financial module names the convocation and its intermittent
    // payroll, due on its payment date.
    ASSERT_EQ(despesas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(despesas[i].TipoProcesso, 14);
        EXPECT_EQ(despesas[i].CodContrato, int(i) + 1);
        EXPECT_EQ(despesas[i].GetRefFNInt(), 202601);
        EXPECT_EQ(despesas[i].GetRefFN(), 0);
        EXPECT_EQ(despesas[i].DataVencimento, pagamentos[i]) << i;
        EXPECT_EQ(despesas[i].Valor, baixas[i].Liquido) << i;
    }
}

} // namespace
} // namespace folha::test
