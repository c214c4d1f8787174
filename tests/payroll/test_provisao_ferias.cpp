// The stored vacation provision on the demo company: an employee's acquisition period of a month stored
// with its split lines and postings only when every posting found its accounts and they balance (else
// the month's zeroed row); what has nothing to provision; zeroed months; a month provisioned again
// replaces its rows and entries; the period posted again from the split rows; the deletion of a month;
// the selects the provision calculation and its checks ask.
#include "payroll/uTiposDeFolha.h"
#include "payroll/vacation/uProvisaoFeriasDBMGR.h"
#include "payroll/vacation/uProvisaoFeriasGravadas.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uParametrosRelatorio_RH.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha::test {
namespace provisao_ferias {

Currency Valor(const char *v) { return *Currency::Parse(v); }

std::string TextoDaLista(const TInconsistencias_JOV &l) {
    std::string t;
    for (const TInconsistencia &i : l.Itens())
        t += i.Texto + "\n";
    return t;
}

using T = TTipoProvisaoFerias;

class ProvisaoFeriasTest : public DemoDatabaseTest {
protected:
    std::unique_ptr<TProvisaoFeriasMGR> Grava() {
        std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&owner, true));
        m->FInconsistencias = &lista;
        m->PrepareGravacao();
        return m;
    }

    //! A line with its eight amounts (vacation, third, FGTS, INSS, other entities, RAT, RAT for special
    //! retirement, PIS).
    static void Valores(TLinhaProvisaoFerias &l, const std::vector<const char *> &v) {
        l.FFerias = Valor(v[0]);
        l.FUmTerco = Valor(v[1]);
        l.FFGTS = Valor(v[2]);
        l.FINSS = Valor(v[3]);
        l.FTERC_FPAS = Valor(v[4]);
        l.FCNAE_RAT = Valor(v[5]);
        l.FRATAPO = Valor(v[6]);
        l.FPIS = Valor(v[7]);
    }

    //! The header of employee prCol's provision of the month for the period 04/02/2025-03/02/2026.
    static void Cabecalho(TDadosProvisaoFerias &d, int prCol, int prRef) {
        d.FEmpresa = 1;
        d.FColaborador = prCol;
        d.FReferencia = prRef;
        d.FNomeCol = "Colaborador " + std::to_string(prCol);
        d.SetIniPerAquis(TDateTime::EncodeDate(2025, 2, 4));
        d.SetFimPerAquis(TDateTime::EncodeDate(2026, 2, 3));
        d.FSalBase = Valor("3000.00");
        d.FAdicionaisInt = Valor("120.50");
        d.FMedias = Valor("33.3333");
        d.FFaltas = Valor("2");
        d.FBaseFGTS = Valor("4000.00");
        d.FBaseINSS = Valor("4000.00");
        d.FBasePIS = Valor("4000.00");
        d.FProporc = Valor("27.5");
        d.FSaldo = Valor("30");
    }

    //! Principal, the twelfth and the balance; the principal and the twelfth split in two cost centres
    //! (allocation orders 3 and none), the balance in one share.
    void Provisao(TDadosProvisaoFerias &d, int prCol, int prRef) {
        Cabecalho(d, prCol, prRef);
        const std::vector<const char *> principal{"3000.00", "1000.00", "320.00", "800.00",
                                                  "232.00",  "80.00",   "0",      "40.00"};
        Valores(*d.Add(T::tpFerPrincipal), principal);
        Valores(*d.Add(T::tpFer_1_12Avos), {"250.00", "83.33", "26.66", "66.66", "19.33", "6.66", "0", "3.33"});
        Valores(*d.Add(T::tpFerSaldo), principal);
        TLinhaProvisaoFerias *r = d.AddRateio(T::tpFerPrincipal);
        Valores(*r, {"1500.00", "500.00", "160.00", "400.00", "116.00", "40.00", "0", "20.00"});
        r->FOrdemHistorico = 3;
        Valores(*d.AddRateio(T::tpFerPrincipal),
                {"1500.00", "500.00", "160.00", "400.00", "116.00", "40.00", "0", "20.00"});
        r = d.AddRateio(T::tpFer_1_12Avos);
        Valores(*r, {"125.00", "41.67", "13.33", "33.33", "9.67", "3.33", "0", "1.67"});
        r->FOrdemHistorico = 3;
        Valores(*d.AddRateio(T::tpFer_1_12Avos), {"125.00", "41.66", "13.33", "33.33", "9.66", "3.33", "0", "1.66"});
        Valores(*d.AddRateio(T::tpFerSaldo), principal);
    }

    //! A provision of one line (and one share) of the type, with days to provision.
    static void Linha(TDadosProvisaoFerias &d, int prCol, int prRef, T prTipo, const char *ferias,
                      const char *fgts = "0") {
        Cabecalho(d, prCol, prRef);
        const std::vector<const char *> v{ferias, "0", fgts, "0", "0", "0", "0", "0"};
        Valores(*d.Add(prTipo), v);
        Valores(*d.AddRateio(prTipo), v);
    }

    static int Conta(const std::string &sql) { return std::stoi(LinhasDe(sql).at(0)); }

    //! The ledger entries of the provision: key, debit and credit accounts, value, history complement.
    static std::vector<std::string> Lancamentos() {
        return LinhasDe("select L.BDCHAVECONFIG, L.BDCONTADEBITO, L.BDCONTACREDITO, L.BDVALOR, L.BDCOMPLEMENTO "
                        "from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TPROVFER_DET K on (K.BDCHAVE = L.BDCHAVE) "
                        "order by K.BDCODCOL, K.BDREFPFER, K.BDORDEM, L.BDCHAVE");
    }

    TComponent owner{nullptr};
    TInconsistencias_JOV lista;
};

TEST_F(ProvisaoFeriasTest, TheManagersAreBoundToTheirTablesDataSetsAndModules) {
    std::unique_ptr<TProvisaoFeriasMGR> cad(TProvisaoFeriasMGR::CreateMgr(&owner, true));
    std::unique_ptr<TProvisaoFeriasMGR> con(TProvisaoFeriasMGR::CreateMgr(&owner, false));
    std::unique_ptr<TProvisaoFeriasMGR> soma(TProvisaoFeriasMGR::CreateMgrSoma(&owner));
    EXPECT_EQ("QRHF_EMP_TPROVISAOFERIAS", cad->TableName());
    EXPECT_EQ("tbProvisaoFerias", cad->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaCadastro", cad->DataModule());
    EXPECT_EQ("dmFolhaEmpresaConsulta", con->DataModule());
    EXPECT_EQ("tbProvisaoFeriasSoma", soma->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaConsulta", soma->DataModule());
    EXPECT_NE(nullptr, cad->FDAOIncorporadora);
    EXPECT_EQ(nullptr, soma->FDAOIncorporadora);
    ASSERT_NE(nullptr, cad->FDaoGravaDet);
    EXPECT_EQ("QRHF_EMP_TPROVISAOFERIAS_DET", cad->FDaoGravaDet->TableName());
    EXPECT_EQ("tbQRHF_EMP_TPROVISAOFERIAS_DET", cad->FDaoGravaDet->DataSetName());
    EXPECT_EQ("dmFolhaEmpresaCadastro", cad->FDaoGravaDet->DataModule());
    EXPECT_EQ("Provisão de férias", cad->GetDescricaoClasseRecontabiliza());
    EXPECT_TRUE(cad->FoiCriadoProcessoRecontabiliza());
}

TEST_F(ProvisaoFeriasTest, APeriodIsStoredWithItsSplitLinesAndOnlyTheTwelfthIsPosted) {
    auto m = Grava();
    TDadosProvisaoFerias d(&owner);
    Provisao(d, 1, 202603);
    m->DeleteProvisao(1, 1, 202603);
    m->PostProvisao(d, Currency(), 202603, false);
    m->FAnoMesAtual = 202603;
    m->CommitProvisao();
    EXPECT_EQ("", TextoDaLista(lista));

    // One header row per line, the bases and days repeated; no cost centre: 0 in the keys, null in the
    // copies; the columns nothing fills stay null.
    EXPECT_EQ((std::vector<std::string>{
                  "0|04/02/2025|03/02/2026|0|0|||3000|30|120.5|33.3333|2|3000|1000|320|800|232|80|0|40|5472||27.5|"
                  "4000|FALSE|FALSE|",
                  "3|04/02/2025|03/02/2026|0|0|||3000|30|120.5|33.3333|2|3000|1000|320|800|232|80|0|40|5472||27.5|"
                  "4000|FALSE|FALSE|",
                  "4|04/02/2025|03/02/2026|0|0|||3000|30|120.5|33.3333|2|250|83.33|26.66|66.66|19.33|6.66|0|3.33|"
                  "455.97||27.5|4000|FALSE|FALSE|"}),
              LinhasDe("select BDLINHAPFER, BDINIPERAQUISPFER, BDDATAVENCPFER, BDPLANOCC, BDORDEMCCPFER, BDCODCENTRO, "
                       "BDCODTPCC, BDSALBASEPFER, BDSDPFER, BDADICIONAISPFER, BDMEDIASPFER, BDFALTASPFER, "
                       "BDFERIASPFER, BDUMTERCOPFER, BDFGTSPFER, BDINSSPFER, BDTERCFPASPFER, BDCNAERATPFER, "
                       "BDRATAPOPFER, BDPISPFER, BDTOTPFER, BDPROPPFER, BDPRPFER, BDBASEINSSPFER, BDRESCISAOPFER, "
                       "BDPORTOMADORPFER, BDMVPFER from QRHF_EMP_TPROVISAOFERIAS where BDCODCOL = 1 and BDREFPFER = "
                       "202603 order by BDLINHAPFER"));
    // The total is the sum of the eight amounts on every row.
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS where abs(BDTOTPFER - (BDFERIASPFER + "
                       "BDUMTERCOPFER + BDFGTSPFER + BDINSSPFER + BDTERCFPASPFER + BDCNAERATPFER + BDRATAPOPFER + "
                       "BDPISPFER)) > 0.00001"));
    // The split lines in list order, the allocation order null when it has none.
    EXPECT_EQ(
        (std::vector<std::string>{"0|0|3|1500|500|04/02/2025", "1|0||1500|500|04/02/2025", "2|4|3|125|41.67|04/02/2025",
                                  "3|4||125|41.66|04/02/2025", "4|3||3000|1000|04/02/2025"}),
        LinhasDe("select BDORDEM, BDLINHAPFER, BDCODHIST, BDFERIAS, BDUMTERCO, BDINIPERAQUISPFER from "
                 "QRHF_EMP_TPROVISAOFERIAS_DET where BDCODCOL = 1 and BDREFPFER = 202603 order by BDORDEM"));
    // Only the two shares of the twelfth are posted, each non-zero amount from expense to liability,
    // on the last day of the month; the zero RAT of special retirement is not posted.
    const std::vector<std::string> lan = Lancamentos();
    ASSERT_EQ(14u, lan.size());
    EXPECT_EQ("PROVFER|31301|21301|125|1/12 avos Férias 03/2026 - 1 Colaborador 1", lan[0]);
    EXPECT_EQ("PROVFERUMT|31302|21302|41.67|1/12 avos Abono 03/2026 - 1 Colaborador 1", lan[1]);
    EXPECT_EQ("PROVFERFGTS|31303|21303|13.33|1/12 avos FGTS Férias 03/2026 - 1 Colaborador 1", lan[2]);
    EXPECT_EQ("PROVFERPIS|31308|21308|1.67|1/12 avos PIS Férias 03/2026 - 1 Colaborador 1", lan[6]);
    EXPECT_EQ((std::vector<std::string>{"31/03/2026|4|04/02/2025|0|0|1"}),
              LinhasDe("select distinct L.BDDATA, K.BDLINHAPFER, K.BDINIPERAQUISPFER, K.BDORDEMCCPFER, "
                       "K.BDPLANOCC, K.BDCODEMPSUC from QSUC_EMPRESAS_TLAN L join TOL_QRHF_EMP_TPROVFER_DET K on "
                       "(K.BDCHAVE = L.BDCHAVE)"));
    EXPECT_EQ((std::vector<std::string>{"455.97|455.97"}),
              LinhasDe("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN"));
}

TEST_F(ProvisaoFeriasTest, TheCostCentreIsCopiedOnlyWhenBothItsRegisterAndCentreAreKnown) {
    struct Caso {
        int plano, centro;
        const char *gravado; // BDPLANOCC|BDORDEMCCPFER|BDCODCENTRO|BDCODTPCC
    } casos[] = {{0, 0, "0|0||"}, {7, 0, "7|0||"}, {0, 12, "0|12||"}, {7, 12, "7|12|7|12"}};
    int col = 1;
    for (const Caso &c : casos) {
        auto m = Grava();
        TDadosProvisaoFerias d(&owner);
        Linha(d, col, 202603, T::tpFerPrincipal, "10.00");
        d.FPlanoCC = c.plano;
        d.FCodTPCC = c.centro;
        m->PostProvisao(d, Currency(), 202603, false);
        m->CommitProvisao();
        EXPECT_EQ(std::vector<std::string>{c.gravado},
                  LinhasDe("select BDPLANOCC, BDORDEMCCPFER, BDCODCENTRO, BDCODTPCC from QRHF_EMP_TPROVISAOFERIAS "
                           "where BDCODCOL = " +
                           std::to_string(col)))
            << col;
        // The split row carries the header's keys.
        EXPECT_EQ(std::vector<std::string>{std::to_string(c.plano) + "|" + std::to_string(c.centro)},
                  LinhasDe("select BDPLANOCC, BDORDEMCCPFER from QRHF_EMP_TPROVISAOFERIAS_DET where BDCODCOL = " +
                           std::to_string(col)));
        ++col;
    }
    EXPECT_EQ("", TextoDaLista(lista));
}

TEST_F(ProvisaoFeriasTest, EachPostedLineTypeHasItsKeysSignAndHistory) {
    struct Caso {
        T tipo;
        const char *lancamento;
    } casos[] = {
        {T::tpFerAcerto, "PROVFER|31301|21301|10|Acerto Férias 03/2026 - 1 "},
        {T::tpFerAcertoTransf, "PROVFERTRAN|31301|21301|10|Acerto transferência Férias 03/2026 - 1 "},
        {T::tpFerAcertoTransfEmp, "PROVFERTRANEMP|31301|21301|10|Acerto tranferência empresas Férias 03/2026 - 1 "},
        {T::tpFerAcertoPagto, "PROVFER|31301|21301|-10|Acerto pagamento Férias 03/2026 - 1 "},
        {T::tpFerAcertoPagtoTransf, "PROVFERTRAN|31301|21301|-10|Acerto pagamento tranferência Férias 03/2026 - 1 "},
        {T::tpFerAcertoPagtoTransfEmp,
         "PROVFERTRANEMP|31301|21301|-10|Acerto pagamento tranferência empresas Férias 03/2026 - 1 "},
        {T::tpFerAcertoTributacao, "PROVFERTRIB|31301|21301|10|Acerto tributação Férias 03/2026 - 1 "},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRHF_EMP_TPROVISAOFERIAS");
        auto m = Grava();
        TDadosProvisaoFerias d(&owner);
        Linha(d, 1, 202603, c.tipo, "10.00");
        d.FNomeCol.clear();
        m->PostProvisao(d, Currency(), 202603, false);
        m->CommitProvisao();
        EXPECT_EQ("", TextoDaLista(lista)) << Ord(c.tipo);
        EXPECT_EQ(std::vector<std::string>{c.lancamento}, Lancamentos()) << Ord(c.tipo);
    }
}

TEST_F(ProvisaoFeriasTest, LinesThatAreNotPostedNeedNoAccountingConfiguration) {
    Exec("delete from TCONF_CONTAS_ONLINE_CHAVES where BDCHAVECONFIG starting with 'PROVFER'");
    auto m = Grava();
    int col = 1;
    for (T tipo : {T::tpFerPrincipal, T::tpFerPago, T::tpFerPagoRescisao, T::tpFerSaldo, T::tpFerPagoMes,
                   T::tpFerSaldoInicial, T::tpFerPagoMesesAnteriores, T::tpFerPagoMesRescisao}) {
        TDadosProvisaoFerias d(&owner);
        Linha(d, col++, 202603, tipo, "10.00", "0.80");
        m->PostProvisao(d, Currency(), 202603, false);
    }
    m->CommitProvisao();
    EXPECT_EQ("", TextoDaLista(lista));
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3", "11", "12", "13", "16"}),
              LinhasDe("select BDLINHAPFER from QRHF_EMP_TPROVISAOFERIAS_DET order by BDCODCOL"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

TEST_F(ProvisaoFeriasTest, APostingWithoutItsAccountsLeavesTheMonthZeroed) {
    // Transfers between companies lose their FGTS entry; tax adjustments their credit account.
    Exec("delete from TCONF_CONTAS_ONLINE_CHAVES where BDCHAVECONFIG = 'PROVFERFGTSTRANEMP'");
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = 0 where BDCHAVECONFIG = 'PROVFERTRIB'");
    auto m = Grava();
    TDadosProvisaoFerias a(&owner), b(&owner), c(&owner);
    Linha(a, 1, 202604, T::tpFerAcertoTransfEmp, "10.00", "0.80");
    Linha(b, 2, 202604, T::tpFerAcertoTributacao, "5.00");
    Linha(c, 3, 202604, T::tpFer_1_12Avos, "7.00");
    m->PostProvisao(a, Currency(), 202604, false);
    m->PostProvisao(b, Currency(), 202604, false);
    m->PostProvisao(c, Currency(), 202604, false);
    m->CommitProvisao();
    EXPECT_EQ("Não existe configuração para contabilização da provisão do FGTS Férias\n"
              "Na configuração para contabilização da provisão do Férias deve existir conta para débito e crédito!\n",
              TextoDaLista(lista));
    // Employees 1 and 2 hold the zeroed row of the month, with none of their postings (the vacation
    // entry of employee 1 was made before its FGTS failed: it left with the batch).
    EXPECT_EQ((std::vector<std::string>{"1|15|01/04/2026", "2|15|01/04/2026", "3|4|04/02/2025"}),
              LinhasDe("select BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER from QRHF_EMP_TPROVISAOFERIAS order by "
                       "BDCODCOL"));
    EXPECT_EQ(1, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET"));
    EXPECT_EQ((std::vector<std::string>{"PROVFER|31301|21301|7|1/12 avos Férias 04/2026 - 3 Colaborador 3"}),
              Lancamentos());
}

TEST_F(ProvisaoFeriasTest, PostingsThatDoNotBalanceAreSaidAndLeaveTheMonthZeroed) {
    auto m = Grava();
    TDadosProvisaoFerias d(&owner);
    Linha(d, 1, 202604, T::tpFer_1_12Avos, "10.00");
    m->FPodeGravar = true;
    m->AddOnline(d);
    // A posting on the debit side only leaves the employee's batch out of balance.
    TLancamentoContabil so;
    so.CodEmp = 1;
    so.ContaDebito = Variant("31301");
    so.Valor = Valor("1.00");
    m->FContabilizacao->AddLancamento(so);
    m->GravaProvisaoContabilizada(d);
    m->CommitProvisao();
    EXPECT_EQ("Existe diferença entre débito e crédito nos valores contabilizados.\n", TextoDaLista(lista));
    EXPECT_EQ((std::vector<std::string>{"15"}), LinhasDe("select BDLINHAPFER from QRHF_EMP_TPROVISAOFERIAS"));
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

TEST_F(ProvisaoFeriasTest, WhatHasNothingToProvisionIsZeroed) {
    struct Caso {
        const char *proporc, *saldo;
        bool saldoAnterior;
        const char *diasPagos;
        int anoInicio, mesInicio, diaInicio;
        int linhaGravada;
    } casos[] = {
        {"0", "0", false, "0", 2025, 2, 4, 15},   // nothing at all, the period started before the month's end
        {"12.5", "0", false, "0", 2025, 2, 4, 4}, // days to provision
        {"0", "30", false, "0", 2025, 2, 4, 4},   // a balance
        {"0", "0", true, "0", 2025, 2, 4, 4},     // a balance last month
        {"0", "0", false, "5", 2025, 2, 4, 4},    // days paid
        {"0", "0", false, "0", 2026, 4, 1, 4},    // an early period: starts after the end of the month
        {"0", "0", false, "0", 2026, 3, 31, 15},  // starts on the month's last day: not early
    };
    int col = 1;
    for (const Caso &c : casos) {
        auto m = Grava();
        TDadosProvisaoFerias d(&owner);
        Linha(d, col, 202603, T::tpFer_1_12Avos, "10.00");
        d.SetIniPerAquis(TDateTime::EncodeDate(c.anoInicio, c.mesInicio, c.diaInicio));
        d.FProporc = Valor(c.proporc);
        d.FSaldo = Valor(c.saldo);
        m->PostProvisao(d, Valor(c.diasPagos), 202603, c.saldoAnterior);
        m->CommitProvisao();
        EXPECT_EQ(std::vector<std::string>{std::to_string(c.linhaGravada)},
                  LinhasDe("select BDLINHAPFER from QRHF_EMP_TPROVISAOFERIAS where BDCODCOL = " + std::to_string(col)))
            << col;
        EXPECT_EQ(c.linhaGravada == 15 ? 0 : 1,
                  Conta("select count(*) from TOL_QRHF_EMP_TPROVFER_DET where BDCODCOL = " + std::to_string(col)))
            << col;
        ++col;
    }
    EXPECT_EQ("", TextoDaLista(lista));
}

TEST_F(ProvisaoFeriasTest, ThePeriodFollowedByAnEqualOnePostsNothing) {
    auto m = Grava();
    TDadosProvisaoFerias d(&owner);
    Linha(d, 1, 202603, T::tpFer_1_12Avos, "10.00");
    d.FProximoPeriodoMesmoAtual = true;
    m->PostProvisao(d, Currency(), 202603, false);
    m->CommitProvisao();
    EXPECT_EQ("", TextoDaLista(lista));
    EXPECT_EQ(1, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDLINHAPFER = 4"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

TEST_F(ProvisaoFeriasTest, AMonthProvisionedAgainReplacesItsRowsAndEntries) {
    for (int vez = 0; vez < 2; ++vez) {
        auto m = Grava();
        TDadosProvisaoFerias d(&owner);
        Provisao(d, 1, 202603);
        m->DeleteProvisao("BDCODEMP = 1", "BDCODCOL = 1", 202603);
        m->PostProvisao(d, Currency(), 202603, false);
        m->CommitProvisao();
    }
    EXPECT_EQ("", TextoDaLista(lista));
    EXPECT_EQ(3, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS"));
    EXPECT_EQ(5, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET"));
    EXPECT_EQ(14, Conta("select count(*) from TOL_QRHF_EMP_TPROVFER_DET"));
    EXPECT_EQ(14, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

// The run's own road: the deletion of the employee's month and the links of its entries, bound (the
// acquisition period's date among them); a second run gives the very links of the first, each on its
// split line and on an entry of its own.
TEST_F(ProvisaoFeriasTest, AMonthProvisionedAgainByTheRunGetsTheSameLinks) {
    std::vector<std::string> primeira;
    for (int vez = 0; vez < 2; ++vez) {
        auto m = Grava();
        TDadosProvisaoFerias d(&owner);
        Provisao(d, 1, 202603);
        m->DeleteProvisao(1, 1, 202603);
        m->PostProvisao(d, Currency(), 202603, false);
        m->CommitProvisao();
        const std::vector<std::string> vinculos =
            LinhasDe("select K.BDCODEMP, K.BDCODCOL, K.BDLINHAPFER, K.BDINIPERAQUISPFER, K.BDREFPFER, K.BDORDEMCCPFER, "
                     "K.BDPLANOCC, K.BDORDEM, K.BDCODEMPSUC, L.BDVALOR from TOL_QRHF_EMP_TPROVFER_DET K join "
                     "QSUC_EMPRESAS_TLAN L on L.BDCHAVE = K.BDCHAVE order by 1, 2, 3, 4, 5, 6, 7, 8, 10");
        if (vez == 0)
            primeira = vinculos;
        else
            EXPECT_EQ(primeira, vinculos);
    }
    EXPECT_EQ("", TextoDaLista(lista));
    EXPECT_EQ(14u, primeira.size());
    EXPECT_EQ(14, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    EXPECT_EQ(0, Conta("select count(*) from TOL_QRHF_EMP_TPROVFER_DET K where not exists (select 1 from "
                       "QRHF_EMP_TPROVISAOFERIAS_DET D where D.BDCODEMP = K.BDCODEMP and D.BDCODCOL = K.BDCODCOL and "
                       "D.BDREFPFER = K.BDREFPFER and D.BDINIPERAQUISPFER = K.BDINIPERAQUISPFER and D.BDLINHAPFER = "
                       "K.BDLINHAPFER and D.BDPLANOCC = K.BDPLANOCC and D.BDORDEMCCPFER = K.BDORDEMCCPFER and "
                       "D.BDORDEM = K.BDORDEM)"));
}

TEST_F(ProvisaoFeriasTest, AMonthIsZeroedOncePerBatch) {
    auto m = Grava();
    TDadosProvisaoFerias d(&owner);
    Provisao(d, 1, 202603);
    m->PostProvisao(d, Currency(), 202603, false);
    m->CommitProvisao();
    m->PostProvisaoZerada(1, 1, 202603);
    m->PostProvisaoZerada(1, 1, 202603);
    EXPECT_EQ(1, m->FListaExclusao.Count());
    m->CommitProvisao();
    // The month's rows, split lines and entries gave way to one zeroed row.
    EXPECT_EQ((std::vector<std::string>{"15|01/03/2026|0|0|||0|0|0|0|0|0|||FALSE|FALSE"}),
              LinhasDe("select BDLINHAPFER, BDINIPERAQUISPFER, BDPLANOCC, BDORDEMCCPFER, BDCODCENTRO, BDCODTPCC, "
                       "BDPRPFER, BDSDPFER, BDFERIASPFER, BDTOTPFER, BDSALBASEPFER, BDFALTASPFER, BDDATAVENCPFER, "
                       "BDPROPPFER, BDRESCISAOPFER, BDPORTOMADORPFER from QRHF_EMP_TPROVISAOFERIAS"));
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET"));
    EXPECT_EQ(0, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    // A new batch zeroes it again (one row still).
    m->PostProvisaoZerada(1, 1, 202603);
    m->CommitProvisao();
    EXPECT_EQ(1, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS"));

    // The zeroing statement of the host, once per key.
    m->CommandText("select * from QRHF_EMP_TPROVISAOFERIAS");
    const std::string sql = m->GetPostProvisaoZerada();
    EXPECT_EQ("", m->GetPostProvisaoZerada());
    Exec("delete from QRHF_EMP_TPROVISAOFERIAS");
    Exec(sql.substr(0, sql.size() - 1));
    EXPECT_EQ((std::vector<std::string>{"1|1|202603|15|01/03/2026|0|FALSE|FALSE"}),
              LinhasDe("select BDCODEMP, BDCODCOL, BDREFPFER, BDLINHAPFER, BDINIPERAQUISPFER, BDTOTPFER, "
                       "BDRESCISAOPFER, BDPORTOMADORPFER from QRHF_EMP_TPROVISAOFERIAS"));
}

TEST_F(ProvisaoFeriasTest, ThePeriodIsPostedAgainFromTheSplitLines) {
    {
        auto m = Grava();
        TDadosProvisaoFerias d(&owner);
        Provisao(d, 1, 202603);
        m->PostProvisao(d, Currency(), 202603, false);
        m->CommitProvisao();
    }
    // A line stored without split rows (type 5, an adjustment) and the twelfth's accounts changed.
    Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, "
         "BDFERIASPFER, BDFGTSPFER) values (1, 2, 5, '2025-06-01', 202604, 20.5, 1.64)");
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 31399 where BDCHAVECONFIG = 'PROVFER'");
    TInconsistencias_JOV l;
    EXPECT_EQ(6, RecontabilizaProvisaoFerias(1, 202601, 202612, l)); // every split row of the period
    EXPECT_EQ("", TextoDaLista(l));
    // The missing split row was made (order 0, no allocation) and posted with the others, once.
    EXPECT_EQ((std::vector<std::string>{"0||20.5|1.64|01/06/2025"}),
              LinhasDe("select BDORDEM, BDCODHIST, BDFERIAS, BDFGTS, BDINIPERAQUISPFER from "
                       "QRHF_EMP_TPROVISAOFERIAS_DET where BDCODCOL = 2"));
    EXPECT_EQ(16, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    EXPECT_EQ(16, Conta("select count(*) from TOL_QRHF_EMP_TPROVFER_DET"));
    EXPECT_EQ(3, Conta("select count(*) from QSUC_EMPRESAS_TLAN where BDCONTADEBITO = '31399'"));
    // Once more: the same entries, not twice as many.
    EXPECT_EQ(6, RecontabilizaProvisaoFerias(1, 202601, 202612, l));
    EXPECT_EQ(16, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    const TTipoDeFolha *tipo = TipoDeFolha("provisao-ferias");
    ASSERT_NE(nullptr, tipo);
    const TLancamentosGravados t = tipo->Lancamentos(1, 202601, 202612);
    EXPECT_EQ(16, t.lancamentos);
    EXPECT_EQ(t.debito, t.credito);
    EXPECT_EQ(Valor("478.11"), t.debito);
    EXPECT_EQ(2, tipo->ContaPeriodo(1, 202601, 202612));
    // A configuration that no longer balances the period changes nothing.
    Exec("delete from TCONF_CONTAS_ONLINE_CHAVES where BDCHAVECONFIG = 'PROVFERFGTS'");
    EXPECT_EQ(-1, RecontabilizaProvisaoFerias(1, 202601, 202612, l));
    EXPECT_EQ(16, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
}

TEST_F(ProvisaoFeriasTest, TheRepostingStatementsOfTheLinks) {
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&owner));
    EXPECT_EQ((std::vector<std::string>{
                  " delete from TOL_QRHF_EMP_TPROVFER_DET where bdcodemp = 1 and bdrefpfer between 202602 and 202604",
                  " delete from TOL_QRHF_EMP_TPROVFER where bdcodemp = 1 and bdrefpfer between 202602 and 202604"}),
              m->GetScriptDeleteIntermediarios(TDateTime::EncodeDate(2026, 2, 1), TDateTime::EncodeDate(2026, 4, 30), 0,
                                               1, nullptr));
    EXPECT_EQ(
        (std::vector<std::string>{" delete from TOL_QRHF_EMP_TPROVFER_DET where bdcodemp = 1 and bdrefpfer >= 202602",
                                  " delete from TOL_QRHF_EMP_TPROVFER where bdcodemp = 1 and bdrefpfer >= 202602"}),
        m->GetScriptDeleteIntermediarios(TDateTime::EncodeDate(2026, 2, 1), TDateTime(), 0, 1, nullptr));
    // Without an end date every later month is posted again.
    {
        auto g = Grava();
        for (int ref : {202602, 202605}) {
            TDadosProvisaoFerias d(&owner);
            Linha(d, 1, ref, T::tpFer_1_12Avos, "10.00");
            g->PostProvisao(d, Currency(), ref, false);
        }
        g->CommitProvisao();
    }
    TInconsistencias_JOV l;
    m->FContabilizacao = m->Criar_Contabilizacao(200);
    EXPECT_EQ(1, m->ReContabiliza(TDateTime::EncodeDate(2026, 3, 1), TDateTime(), 0, 1, &l));
    EXPECT_EQ(2, m->ReContabiliza(TDateTime::EncodeDate(2026, 2, 1), TDateTime(), 0, 1, &l));
}

TEST_F(ProvisaoFeriasTest, AMonthIsDeletedOnlyWhenNoLaterMonthIsStored) {
    auto m = Grava();
    for (int ref : {202602, 202603}) {
        for (int col : {1, 2}) {
            TDadosProvisaoFerias d(&owner);
            Provisao(d, col, ref);
            m->PostProvisao(d, Currency(), ref, false);
        }
    }
    m->CommitProvisao();
    EXPECT_EQ("Não há provisão de férias gravada de 01/2026 na empresa 1.",
              VerificaExclusaoProvisaoFerias(1, {}, 202601));
    EXPECT_EQ("A provisão de férias de 03/2026 do colaborador 1 já foi gravada: exclua antes os meses seguintes.",
              VerificaExclusaoProvisaoFerias(1, {}, 202602));
    EXPECT_EQ("", VerificaExclusaoProvisaoFerias(1, {2}, 202603));
    TDAOFactory::ExecutaScriptTrans_StartTransaction();
    ExcluiProvisaoFerias(1, {2}, 202603);
    TDAOFactory::ExecutaScriptTrans_Commit();
    EXPECT_EQ(
        (std::vector<std::string>{"1|202602|3", "1|202603|3", "2|202602|3"}),
        LinhasDe("select BDCODCOL, BDREFPFER, count(*) from QRHF_EMP_TPROVISAOFERIAS group by 1, 2 order by 1, 2"));
    // Its split lines and entries went with it.
    EXPECT_EQ(0, Conta("select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET where BDCODCOL = 2 and BDREFPFER = 202603"));
    EXPECT_EQ(42, Conta("select count(*) from QSUC_EMPRESAS_TLAN"));
    EXPECT_EQ(42, Conta("select count(*) from TOL_QRHF_EMP_TPROVFER_DET"));
    const TTipoDeFolha &tipo = *TipoDeFolha("provisao-ferias");
    EXPECT_EQ(1, tipo.ContaHolerites({202603, 1, true, {}}));
    EXPECT_EQ(std::set<int>({1, 2}), tipo.Gravados(1, 202602, 1, 99));
    m->DeleteApuracao(1, 1, 202603);
    EXPECT_EQ(0, tipo.ContaHolerites({202603, 1, true, {}}));
}

TEST_F(ProvisaoFeriasTest, WhetherLastMonthWasProvisioned) {
    const auto linha = [](int col, int ref) {
        Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER) "
             "values (1, " +
             std::to_string(col) + ", 0, '2025-02-04', " + std::to_string(ref) + ")");
    };
    linha(1, 202512);
    linha(1, 202601);
    linha(2, 202512);
    linha(3, 202512);
    linha(4, 202512);
    // Employee 3 is away from 10/01/2026 on; employee 4 was away in December only.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 3, 15, "
         "'2026-01-10', null)");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 4, 15, "
         "'2025-12-01', '2025-12-31')");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, 5, 15, "
         "'2026-01-15', '2026-01-20')");
    linha(5, 202512);
    struct Caso {
        int col, ref, esperado;
    } casos[] = {
        {1, 202602, 0}, // last month stored
        {1, 202512, 0}, // the first provision
        {6, 202602, 0}, // nothing stored at all
        {2, 202602, 1}, // January is missing
        {3, 202602, 0}, // missing, but a situation is open
        {4, 202602, 1}, // missing, the situation ended before January
        {5, 202602, 1}, // missing, the situation does not cover January's first day
        {4, 202601, 0}, // December is stored
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.esperado, TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(&owner, 1, c.col, c.ref))
            << c.col << " " << c.ref;
    // A complementary payroll paid in the month.
    Exec("insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDREFCOMP) values (1, 2, 202512, "
         "20260210, 202602)");
    EXPECT_EQ(2, TProvisaoFeriasMGR::GetTemProvisaoFeriasAnterior(&owner, 1, 2, 202602));
}

TEST_F(ProvisaoFeriasTest, TheSelectsOfStoredLines) {
    const auto linha = [](int col, const char *ini, int ref, int tipo, const char *ferias, const char *umterco = "0") {
        Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, "
             "BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, " +
             std::to_string(col) + ", " + std::to_string(tipo) + ", '" + ini + "', " + std::to_string(ref) + ", " +
             ferias + ", " + umterco + ", " + ferias + " + " + umterco + ")");
    };
    const char *p1 = "2025-02-04", *p2 = "2026-02-04";
    linha(1, p1, 202601, 0, "1000", "333.33");
    linha(1, p1, 202601, 4, "250");
    linha(1, p1, 202601, 3, "1000", "333.33");
    linha(1, p1, 202601, 11, "100");
    linha(1, p1, 202602, 0, "1250", "416.67");
    linha(1, p1, 202602, 4, "250");
    linha(1, p1, 202602, 3, "1150", "383.33");
    linha(1, p1, 202602, 8, "-20");
    linha(1, p1, 202602, 11, "30");
    linha(1, p1, 202602, 12, "5");
    linha(1, p2, 202602, 3, "0");
    linha(1, p1, 202603, 14, "7");
    linha(1, p1, 202603, 2, "9");
    linha(1, p1, 202603, 16, "9");
    linha(1, p1, 202603, 13, "9");
    linha(1, p1, 202603, 15, "0");
    linha(2, p1, 202602, 3, "70");
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&owner));

    // Paid before the month: line 11 only, or with an override month also the payment adjustments.
    m->SelectTotalPagoProvisoes("pf.BDCODEMP = 1", "pf.BDCODCOL = 1", "pf.bdiniperaquispfer in ('02/04/2025')", 202603,
                                0);
    EXPECT_EQ((std::vector<std::string>{"1|04/02/2025|11|130|0"}),
              LinhasDe(*m, {"BDCODCOL", "BDINIPERAQUISPFER", "BDLINHAPFER", "BDFERIASPFER", "BDPISPFER"}));
    m->SelectTotalPagoProvisoes("pf.BDCODEMP = 1", "pf.BDCODCOL = 1", "", 202603, 202603);
    EXPECT_EQ((std::vector<std::string>{"8|-20", "11|130"}), LinhasDe(*m, {"BDLINHAPFER", "BDFERIASPFER"}));
    m->SelectTotalPagoProvisoes("pf.BDCODEMP = 1", "pf.BDCODCOL = 1", "", 202602, 0);
    EXPECT_EQ((std::vector<std::string>{"11|100"}), LinhasDe(*m, {"BDLINHAPFER", "BDFERIASPFER"}));
    m->SelectTotalPagoProvisoesSemPA();
    EXPECT_TRUE(m->IsEmpty());
    EXPECT_NO_THROW(m->FN("BDPISPFER"));

    // Last month's balance lines with an amount (the second period's is all zero).
    m->SelectPeriodosComSaldo("BDCODEMP = 1", "", 202603);
    EXPECT_EQ((std::vector<std::string>{"1|04/02/2025|1150", "2|04/02/2025|70"}),
              LinhasDe(*m, {"BDCODCOL", "BDINIPERAQUISPFER", "BDFERIASPFER"}));
    m->SelectPeriodosComSaldo("BDCODEMP = 1", "BDCODCOL = 2", 202602);
    EXPECT_TRUE(m->IsEmpty());

    // The balance procedure: the month's opening balance per period (what the months before carried:
    // opening lines and provision lines less payment lines, as a balance line of the month); every line
    // of the months before.
    m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202602, 3, true);
    EXPECT_EQ((std::vector<std::string>{"04/02/2025|3|202602|150|0"}),
              LinhasDe(*m, {"BDINIPERAQUISPFER", "BDLINHAPFER", "BDREFPFER", "BDFERIASPFER", "BDUMTERCOPFER"}));
    m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202603, 3, true);
    EXPECT_EQ((std::vector<std::string>{"04/02/2025|395"}), LinhasDe(*m, {"BDINIPERAQUISPFER", "BDFERIASPFER"}));
    m->Select_SaldoProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202602, -1, false);
    EXPECT_EQ(4, m->RecordCount());
    m->Select_SaldoProvisoes("BDCODEMP = 1", "", 202602, -1, true);
    EXPECT_EQ(8, m->RecordCount());
    m->Select_SaldoInicialProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202602);
    EXPECT_EQ((std::vector<std::string>{"1|202602|12|5"}),
              LinhasDe(*m, {"BDCODCOL", "BDREFPFER", "BDLINHAPFER", "BDFERIASPFER"}));
    // Accumulated until last month per period and line type: the position lines of the last month
    // stored (principal, balance), the movements summed (twelfth, paid in the month).
    m->Select_SomaProvisoes("BDCODEMP = 1", "BDCODCOL = 1", 202603);
    EXPECT_EQ(
        (std::vector<std::string>{"04/02/2025|0|202602|1250|416.67", "04/02/2025|3|202602|1150|383.33",
                                  "04/02/2025|4|202602|500|0", "04/02/2025|8|202602|-20|0",
                                  "04/02/2025|11|202602|130|0", "04/02/2025|12|202602|5|0", "04/02/2026|3|202602|0|0"}),
        LinhasDe(*m, {"BDINIPERAQUISPFER", "BDLINHAPFER", "BDREFPFER", "BDFERIASPFER", "BDUMTERCOPFER"}));
    m->Select_SomaProvisoes("BDCODEMP = 1", "BDCODCOL in (select BDCODCOL from TEMP_FILTRO_COLCON_REL)", 202602);
    EXPECT_TRUE(m->IsEmpty());

    // A row of the month and period other than the zeroed one.
    m->Select_ProvisaoFeriasNaoZeradaNoMes(1, 1, 202603, "02/04/2025");
    EXPECT_FALSE(m->IsEmpty());
    m->Select_ProvisaoFeriasNaoZeradaNoMes(1, 1, 202603, "03/01/2026");
    EXPECT_TRUE(m->IsEmpty());

    // The consultation: the month's lines, or every month newest first.
    m->SelectConsulta("BDCODEMP = 1", "BDCODCOL = 2", 0);
    EXPECT_EQ((std::vector<std::string>{"2|202602|3"}), LinhasDe(*m, {"BDCODCOL", "BDREFPFER", "BDLINHAPFER"}));
    m->SelectConsulta("", "", 202603);
    EXPECT_EQ(5, m->RecordCount());

    // The report: no paid at termination, opening balance, paid in earlier months, zeroed or paid in
    // the month at termination; the tax adjustment right after line 7.
    TParametrosRelatorio_RH par;
    m->Select_Relatorio_Provisao("BDCODEMP = 1", "", 202603, par, false);
    EXPECT_EQ((std::vector<std::string>{"1|07.1|7"}), LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDFERIASPFER"}));
    m->Select_Relatorio_Provisao("BDCODEMP = 1", "", 202602, par, false);
    // In the order of the report: employee, month, period, line.
    EXPECT_EQ(
        (std::vector<std::string>{"1|00|1250", "1|03|1150", "1|04|250", "1|08|-20", "1|11|30", "1|03|0", "2|03|70"}),
        LinhasDe(*m, {"BDCODCOL", "BDORDEM", "BDFERIASPFER"}));
    EXPECT_EQ("202502", LinhaDe(*m, {"BDREFPERAQUI"}));
    // How the company issues its guides, from its parameters in force in the month, on every line.
    Exec("insert into QRHF_BASE_TEMPCALC (BDCODEMP, BDREFEMP, BDTIPOEMIGUIAS) values (1, 202603, 1)");
    Exec("update QRHF_BASE_TEMPCALC set BDTIPOEMIGUIAS = 2 where BDCODEMP = 1 and BDREFEMP < 202603");
    m->Select_Relatorio_Provisao("BDCODEMP = 1", "", 202602, par, false);
    EXPECT_EQ((std::vector<std::string>{"1|2", "1|2", "1|2", "1|2", "1|2", "1|2", "2|2"}),
              LinhasDe(*m, {"BDCODCOL", "BDTIPOEMIGUIAS"}));
}

TEST_F(ProvisaoFeriasTest, ThePaymentAdjustmentsSinceTheTermination) {
    // Employee 28 was terminated on 20/01/2026.
    for (int ref : {202512, 202601, 202602, 202603})
        Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER) "
             "values (1, 28, 8, '2025-02-04', " +
             std::to_string(ref) + ")");
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&owner));
    m->Select_AcertoPagtoAntesRescisao(1, 28, 202603);
    EXPECT_EQ((std::vector<std::string>{"202601", "202602"}), LinhasDe(*m, {"BDREFPFER"}));
}

TEST_F(ProvisaoFeriasTest, TheEmployeesWithoutLastMonthsProvision) {
    Exec("insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER) "
         "values (1, 1, 0, '2025-02-04', 202602)");
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&owner));
    m->FListaProvZerada.insert("1.2.202602");
    m->Select_ProvisaoFeriasParaZeramento("BDCODEMP = 1", "BDCODCOL in (1, 2, 26)", 202603);
    // Employee 26 was terminated before; the zeroed keys of the batch were forgotten.
    EXPECT_EQ((std::vector<std::string>{"2|202602"}), LinhasDe(*m, {"BDCODCOL", "BDREFPFER"}));
    EXPECT_TRUE(m->FListaProvZerada.empty());
}

TEST_F(ProvisaoFeriasTest, TheComplementaryPayrollsOfTerminationsWithVacationItems) {
    std::unique_ptr<TProvisaoFeriasMGR> m(TProvisaoFeriasMGR::CreateMgr(&owner));
    const std::string sql = m->GetSelect_ProvisaoFeriasRescFC("BDCODEMP = 1", "BDCODCOL = 28", 202602);
    EXPECT_NE(std::string::npos, sql.find("FCV.BDCODEMP = 1"));
    EXPECT_NE(std::string::npos, sql.find("FC.BDCODCOL = 28"));
    EXPECT_NE(std::string::npos, sql.find("'7.033'"));
    for (const std::string &s : {sql, m->GetSelect_ProvisaoFeriasRescFC("", "", 202602)}) {
        m->CommandText(s);
        EXPECT_TRUE(m->IsEmpty());
    }
}

} // namespace provisao_ferias
} // namespace folha::test
