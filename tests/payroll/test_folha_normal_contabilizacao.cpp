// The normal payroll stored with its accounting on the demo company: every employee's postings
// balance, a configuration gap refuses only its employee, and a batch is written whole (rows, entries
// and links in one transaction) or not at all.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace {

//! The normal payroll with a hook after each employee's post (to disturb the run's accounting).
class TCalculoContabilTeste : public TCalculo_FolhaNormal {
public:
    explicit TCalculoContabilTeste(TComponent *owner) : TCalculo_FolhaNormal(owner) {}
    std::function<void(TCalculoContabilTeste &)> AposPost;
    void PostCalculo() override {
        TCalculo_FolhaNormal::PostCalculo();
        if (AposPost)
            AposPost(*this);
    }
};

class FolhaNormalContabilizacaoTest : public DemoDatabaseTest {
protected:
    // Every employee is paid the demo company's salary items of his pay type and the FGTS; the INSS and
    // IRRF are included at the company level too, so that the run does not depend on how the statutory
    // items are assembled.
    FolhaNormalContabilizacaoTest() { IncluiImpostosNaEmpresaDemo(); }
    ~FolhaNormalContabilizacaoTest() override {
        if (calculo)
            calculo->FreeCalc();
    }
    //! Runs 01/2026 of the demo company for the employees of the condition, in batches of the size given.
    void Calcula(const std::string &condColaborador, int tamanhoLote = 50) {
        calculo.reset(TCalculo::Create<TCalculoContabilTeste>(&owner));
        calculo->AposPost = aposPost;
        calculo->SetInconsistencia(&lista);
        calculo->pGravaCalculo(true);
        calculo->Select_Calc(&owner, 202601, "BDCODEMP = 1", condColaborador, nullptr, TParCalculo{}, TDateTime(),
                             TDateTime());
        ExecutaCalculoGeral(*calculo, tamanhoLote);
    }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    std::set<int> Colaboradores(const std::string &sql) {
        std::set<int> r;
        for (const auto &row : db.Con().Query(sql).rows)
            r.insert(row.at(0).AsInteger());
        return r;
    }
    bool TemMensagem(const std::string &texto, TTipoInconsistencia tipo) {
        for (const auto &i : lista.Itens())
            if (i.Tipo == tipo && i.Texto.find(texto) != std::string::npos)
                return true;
        return false;
    }
    //! A register item of other earnings (kind 2) of the class given, worth 100, paid to employee 1.
    void VerbaDoColaborador1(int codigo, const std::string &classificacao) {
        const std::string c = std::to_string(codigo);
        Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) "
             "values (" +
             c + ", 'Verba de teste', 'Teste', '" + classificacao + "', 85, '100')");
        Exec("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER) values (" + c + ", 201901, 2)");
        Exec("insert into QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL) values (1, 1, " +
             c + ", 2026, 1)");
    }
    //! A configuration entry of a pay item's classification with the accounts given.
    void EntradaVerba(int chave, const std::string &classificacao, int debito, int credito) {
        Exec("insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
             "BDCONTADEBITO, BDCONTACREDITO, BDCOMPHIST) values (1, " +
             std::to_string(chave) + ", 2, '02.004.000000001." + classificacao + "', " + std::to_string(debito) + ", " +
             std::to_string(credito) + ", '*DESCVERBA *REF')");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    std::unique_ptr<TCalculoContabilTeste> calculo;
    std::function<void(TCalculoContabilTeste &)> aposPost;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaNormalContabilizacaoTest, AWholeRunStoresEveryEmployeeOnceWithBalancedEntries) {
    // Batches of 10: every employee with an item of value is stored once, whatever batch he fell in.
    std::set<int> postados;
    aposPost = [&postados](TCalculoContabilTeste &c) { postados.insert(c.GetCODCOL()); };
    Calcula("", 10);
    ASSERT_GT(postados.size(), 20u);
    EXPECT_EQ(Colaboradores("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"), postados);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"), int(postados.size()));
    EXPECT_EQ(lista.CountErros(), 0);
    // Each employee's entries balance, and the stored totals are the entries' own.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 and "
                    "(BDDEBITOFN <> BDCREDITOFN or BDDEBITOFN = 0)"),
              0);
    const auto totais = db.Con().Query("select sum(BDDEBITO), sum(BDCREDITO), count(*) from QSUC_EMPRESAS_TLAN");
    EXPECT_EQ(totais.rows.at(0).at(0).AsCurrency(), totais.rows.at(0).at(1).AsCurrency());
    EXPECT_EQ(totais.rows.at(0).at(0).AsCurrency(),
              db.Con()
                  .Query("select sum(BDDEBITOFN) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601")
                  .rows.at(0)
                  .at(0)
                  .AsCurrency());
    // Every entry is linked to the stored payroll: net pay, items and FGTS.
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TCALC_FN") +
                  Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FN") +
                  Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FN"),
              totais.rows.at(0).at(2).AsInteger());
    EXPECT_EQ(Colaboradores("select BDCODCOL from TOL_QRHF_EMP_TCALC_FN"), postados);
    EXPECT_GT(Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FN where BDFORMULA = 'FGTSFNSEFIP'"), 0);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN L where not exists (select 1 from "
                    "TOL_QRHF_EMP_TVERBA_FN V where V.BDCHAVE = L.BDCHAVE) and not exists (select 1 from "
                    "TOL_QRHF_EMP_TCALC_FN C where C.BDCHAVE = L.BDCHAVE) and not exists (select 1 from "
                    "TOL_QRHF_EMP_TFGTS_FN F where F.BDCHAVE = L.BDCHAVE)"),
              0);
}

TEST_F(FolhaNormalContabilizacaoTest, AlimonyIsDetailedPerDependantWithTheItemsValue) {
    Calcula("BDCODCOL = 30");
    const auto linhas =
        db.Con().Query("select BDORDEMDETALHE, BDDETALHEFND, BDTIPODETFND, BDVALVFND from QRHF_EMP_TVERBAFN_DET "
                       "where BDCODCOL = 30 and BDCODVER = 26 order by BDITEMFND");
    ASSERT_EQ(linhas.rows.size(), 2u);
    EXPECT_EQ(linhas.rows[0][1].AsString(), "Dependente: Helena Pinto");
    EXPECT_EQ(linhas.rows[1][1].AsString(), "Dependente: Otávio Pinto");
    EXPECT_EQ(linhas.rows[0][2].AsInteger(), 6);
    // The dependants' lines add up to the alimony item, 20 % and 10 % of the net pay.
    const Currency item = db.Con()
                              .Query("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 30 and BDCODVER = 26")
                              .rows.at(0)
                              .at(0)
                              .AsCurrency();
    EXPECT_GT(item, Currency());
    EXPECT_EQ(linhas.rows[0][3].AsCurrency() + linhas.rows[1][3].AsCurrency(), item);
}

TEST_F(FolhaNormalContabilizacaoTest, AnItemWithoutAccountsRefusesOnlyItsEmployee) {
    VerbaDoColaborador1(90, "9.050.1.0");
    EntradaVerba(900, "9.050.1.0", 0, 0);
    Calcula("BDCODCOL in (1, 2)");
    EXPECT_TRUE(TemMensagem("O valor para contabilização não confere.", TTipoInconsistencia::tiErro));
    EXPECT_TRUE(
        TemMensagem("Valor da verba Verba de teste 01/2026 não contabilizado!", TTipoInconsistencia::tiInformativo));
    EXPECT_EQ(Colaboradores("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"), std::set<int>{2});
    EXPECT_EQ(Colaboradores("select distinct BDCODCOL from TOL_QRHF_EMP_TCALC_FN"), std::set<int>{2});
}

TEST_F(FolhaNormalContabilizacaoTest, AnItemWithoutAccountsOfAnotherClassIsOnlyInformed) {
    VerbaDoColaborador1(91, "9.050.2.0");
    EntradaVerba(901, "9.050.2.0", 0, 0);
    Calcula("BDCODCOL in (1, 2)");
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_TRUE(
        TemMensagem("Valor da verba Verba de teste 01/2026 não contabilizado!", TTipoInconsistencia::tiInformativo));
    EXPECT_EQ(Colaboradores("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"),
              (std::set<int>{1, 2}));
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FN where BDCODVER = 91"), 0);
}

TEST_F(FolhaNormalContabilizacaoTest, AnEmployeeWhosePostingsDoNotBalanceIsNotStored) {
    // Only a debit account: the item's posting leaves employee 1's entries unbalanced.
    VerbaDoColaborador1(92, "9.050.3.0");
    EntradaVerba(902, "9.050.3.0", 31101, 0);
    Calcula("BDCODCOL in (1, 2)");
    EXPECT_EQ(Colaboradores("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"), std::set<int>{2});
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDDEBITO <> BDCREDITO"), 0);
}

TEST_F(FolhaNormalContabilizacaoTest, ABatchWhoseAccountingDoesNotBalanceIsNotWritten) {
    // A posting without its counterpart joins the run after employee 2: the batch of 1 and 2 does not
    // balance, the later batch of 3 does.
    aposPost = [](TCalculoContabilTeste &c) {
        if (c.GetCODCOL() != 2)
            return;
        TLancamentoContabil l;
        l.CodEmp = 1;
        l.ContaDebito = Variant(std::string("31101"));
        l.Valor = Currency::FromUnits(10);
        c.FContabilizacao->AddLancamento(l);
        c.FContabilizacao->ContabilizaLoteVerificacao();
    };
    Calcula("BDCODCOL in (1, 2, 3)", 2);
    EXPECT_EQ(Colaboradores("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"), std::set<int>{3});
    EXPECT_EQ(Colaboradores("select distinct BDCODCOL from TOL_QRHF_EMP_TCALC_FN"), std::set<int>{3});
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDCODEMP = 1 and BDDEBITO <> BDCREDITO"), 0);
    ASSERT_FALSE(dialogs.Mensagens.empty());
    EXPECT_EQ(dialogs.Mensagens.front().Texto.rfind("O valor para contabilização não confere.\rDébito: ", 0), 0u);
}

TEST_F(FolhaNormalContabilizacaoTest, AFailureInTheMiddleOfACommitLeavesNothingOfThatBatch) {
    // The database refuses the FGTS link of employee 2, after the batch's rows and entries ran.
    Exec("create exception E_TESTE 'vinculo recusado'");
    db.Con().ExecuteImmediate("create trigger TR_TESTE for TOL_QRHF_EMP_TFGTS_FN before insert as begin "
                              "if (new.BDCODCOL = 2) then exception E_TESTE; end");
    EXPECT_THROW(Calcula("BDCODCOL in (1, 2)", 1), TErroContabilizacao);
    EXPECT_EQ(Colaboradores("select BDCODCOL from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601"), std::set<int>{1});
    EXPECT_EQ(Colaboradores("select distinct BDCODCOL from TOL_QRHF_EMP_TCALC_FN"), std::set<int>{1});
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDREFFN = 202601 and BDCODCOL = 2"), 0);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN"),
              Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FN") +
                  Conta("select count(*) from TOL_QRHF_EMP_TCALC_FN") +
                  Conta("select count(*) from TOL_QRHF_EMP_TFGTS_FN"));
}

TEST_F(FolhaNormalContabilizacaoTest, TheSplitReRunStoresTheStoredPayrollAgainFromItsItems) {
    Calcula("BDCODCOL = 1");
    const int itens = Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601");
    ASSERT_GT(itens, 0);
    std::unique_ptr<TCalculo_FolhaNormal> rerun(TCalculo::Create<TCalculoContabilTeste>(&owner));
    rerun->SetInconsistencia(&lista);
    EXPECT_TRUE(rerun->ExecuteApenasRateio(&owner, 1, 202601, 1));
    // Without takers the employee stays stored as one normal payroll, with the same items.
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202601"), 1);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 1 and BDREFFN = 202601"), itens);
    EXPECT_EQ(Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDDEBITO <> BDCREDITO"), 0);
    // A month the employee never had stored has nothing to split again (the demo stores 12/2025 of others).
    const int dezembro = Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202512");
    EXPECT_TRUE(rerun->ExecuteApenasRateio(&owner, 1, 202512, 1));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202512"), dezembro);
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 1 and BDREFFN = 202512"), 0);
}

//! Employee's stored month: the header's every column, the items, and the postings with their totals.
std::vector<std::string> FolhaArmazenada(int col) {
    const std::string chave = "BDCODEMP = 1 and BDCODCOL = " + std::to_string(col) + " and BDREFFN = 202601";
    std::vector<std::string> linhas = LinhasDe("select * from QRHF_EMP_TFOLHANORMAL where " + chave);
    for (const std::string &l : LinhasDe("select BDCODVER, BDREFVFN, BDREFAUXVFN, BDVALVFN from QRHF_EMP_TVERBAFN "
                                         "where " +
                                         chave + " order by BDCODVER"))
        linhas.push_back(l);
    for (const char *vinculo : {"TOL_QRHF_EMP_TCALC_FN", "TOL_QRHF_EMP_TVERBA_FN", "TOL_QRHF_EMP_TFGTS_FN"})
        for (const std::string &l :
             LinhasDe(std::string("select count(*), sum(L.BDDEBITO), sum(L.BDCREDITO) from ") + vinculo +
                      " K join QSUC_EMPRESAS_TLAN L on L.BDCHAVE = K.BDCHAVE where K." + chave))
            linhas.push_back(std::string(vinculo) + ": " + l);
    return linhas;
}

TEST_F(FolhaNormalContabilizacaoTest, TheSplitReRunKeepsTheStoredHeaderAndItsPostings) {
    // Monthly, hourly, dismissed in the month and paying alimony.
    const int colaboradores[] = {1, 3, 28, 30};
    Calcula("BDCODCOL in (1, 3, 28, 30)");
    for (int col : colaboradores) {
        const std::vector<std::string> antes = FolhaArmazenada(col);
        ASSERT_GT(antes.size(), 4u) << col;
        std::unique_ptr<TCalculo_FolhaNormal> rerun(TCalculo::Create<TCalculoContabilTeste>(&owner));
        rerun->SetInconsistencia(&lista);
        EXPECT_TRUE(rerun->ExecuteApenasRateio(&owner, 1, 202601, col)) << col;
        EXPECT_EQ(FolhaArmazenada(col), antes) << "colaborador " << col;
    }
    EXPECT_EQ(lista.CountErros(), 0);
}

TEST_F(FolhaNormalContabilizacaoTest, ASplitReRunThatCannotPostSaysSoAndKeepsTheStoredPayroll) {
    // Employee 1's test item is posted to both accounts at the calculation, to a debit account only at
    // the re-run.
    VerbaDoColaborador1(92, "9.050.3.0");
    EntradaVerba(902, "9.050.3.0", 31101, 31101);
    Calcula("BDCODCOL = 1");
    const std::vector<std::string> antes = FolhaArmazenada(1);
    ASSERT_GT(antes.size(), 4u);
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = 0 where BDCHAVE = 902");
    std::unique_ptr<TCalculo_FolhaNormal> rerun(TCalculo::Create<TCalculoContabilTeste>(&owner));
    rerun->SetInconsistencia(&lista);
    EXPECT_FALSE(rerun->ExecuteApenasRateio(&owner, 1, 202601, 1));
    EXPECT_EQ(FolhaArmazenada(1), antes);
}

} // namespace
} // namespace folha::test
