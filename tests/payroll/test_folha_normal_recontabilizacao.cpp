// Re-posting of the stored normal payroll on the demo company: with the configuration unchanged it
// writes the calculation's own entries (once, however often it runs), a changed account moves the
// item's entries and keeps debits equal to credits, and a re-posting that fails or does not balance
// leaves the old entries and links as they were.
#include "JaneiroDemoTeste.h"
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uErroContabilizacao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace folha::test {
namespace {

class FolhaNormalRecontabilizacaoTest : public DemoDatabaseTest {
protected:
    // As in the posting's tests: the INSS and IRRF included at the company level besides the demo
    // company's salary items and FGTS.
    FolhaNormalRecontabilizacaoTest() { IncluiImpostosNaEmpresaDemo(); }
    void Calcula(const std::string &condColaborador) {
        CalculaJaneiroDemo(owner, lista, condColaborador);
        ASSERT_EQ(lista.CountErros(), 0);
    }
    //! Re-posts 01/2026 (or from the start month on, when the end is null) with a new manager.
    int Recontabiliza(TDateTime fim = UltimoDiaMes(202601), TDateTime inicio = PrimeiroDiaMes(202601),
                      int colaborador = 0) {
        std::unique_ptr<TFolhaNormalMGR> m(TFolhaNormalMGR::CreateMgr(nullptr));
        m->FContabIndCol = colaborador != 0;
        m->FCodColInd = colaborador;
        return m->ReContabiliza(inicio, fim, 1, 0, &lista);
    }
    //! Every entry of the payroll with what it is linked to, without its key, in a stable order.
    std::vector<std::string> Lancamentos(bool comChave = false) {
        const std::string colunas =
            std::string(comChave ? "T.BDCHAVE, " : "") +
            "T.BDCODEMP, T.BDDATA, T.BDTIPO, T.BDORIGEM, T.BDCODPLANO, T.BDCHAVECONFIG, "
            "T.BDCONTADEBITO, T.BDCONTACREDITO, T.BDDEBITO, T.BDCREDITO, T.BDVALOR, T.BDCODHIS, "
            "T.BDCOMPLEMENTO, T.BDAGRUPAMENTO";
        const std::string sql = "select 'C', V.BDCODCOL, V.BDREFFN, cast('' as varchar(100)), " + colunas +
                                " from TOL_QRHF_EMP_TCALC_FN V join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE "
                                "union all select 'V', V.BDCODCOL, V.BDREFFN, cast(V.BDCODVER as varchar(100)), " +
                                colunas +
                                " from TOL_QRHF_EMP_TVERBA_FN V join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE "
                                "union all select 'F', V.BDCODCOL, V.BDREFFN, cast(V.BDFORMULA as varchar(100)), " +
                                colunas +
                                " from TOL_QRHF_EMP_TFGTS_FN V join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE";
        std::vector<std::string> r = LinhasDe(sql);
        std::sort(r.begin(), r.end());
        return r;
    }
    int Conta(const std::string &sql) { return db.Con().Query(sql).rows.at(0).at(0).AsInteger(); }
    int LancamentosSemVinculo() {
        return Conta("select count(*) from QSUC_EMPRESAS_TLAN L where not exists (select 1 from "
                     "TOL_QRHF_EMP_TVERBA_FN V where V.BDCHAVE = L.BDCHAVE) and not exists (select 1 from "
                     "TOL_QRHF_EMP_TCALC_FN C where C.BDCHAVE = L.BDCHAVE) and not exists (select 1 from "
                     "TOL_QRHF_EMP_TFGTS_FN F where F.BDCHAVE = L.BDCHAVE)");
    }

    TComponent owner;
    TInconsistencias_JOV lista;
    TRecordingDialogs dialogs;
    DialogsGuard guard{dialogs};
};

TEST_F(FolhaNormalRecontabilizacaoTest, WithTheSameConfigurationItWritesTheCalculationsEntriesOnce) {
    Calcula("");
    const auto calculados = Lancamentos();
    const int folhas = Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601");
    ASSERT_GT(calculados.size(), 50u);
    EXPECT_EQ(Recontabiliza(), folhas);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(), calculados);
    // Twice is once: the first re-posting's entries and links are replaced, not kept beside.
    EXPECT_EQ(Recontabiliza(), folhas);
    EXPECT_EQ(Lancamentos(), calculados);
    EXPECT_EQ(LancamentosSemVinculo(), 0);
}

TEST_F(FolhaNormalRecontabilizacaoTest, AChangedAccountMovesTheItemsEntriesAndKeepsTheBalance) {
    Calcula("BDCODCOL in (1, 2, 3)");
    const auto antes = Lancamentos();
    // The salary (classification 0.001.0.0: the monthly salary of 1 and 2, the hourly salary of 3) is now
    // debited to gratifications.
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 31105 where BDCHAVECONFIG = "
         "'02.004.000000001.0.001.0.0'");
    EXPECT_EQ(Recontabiliza(), 3);
    const auto depois = Lancamentos();
    ASSERT_EQ(depois.size(), antes.size());
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FN V join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = "
                    "V.BDCHAVE where V.BDCODVER in (1, 2) and T.BDCONTADEBITO <> '31105'"),
              0);
    EXPECT_EQ(Conta("select count(*) from TOL_QRHF_EMP_TVERBA_FN V join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = "
                    "V.BDCHAVE where V.BDCODVER in (1, 2)"),
              3);
    // Only the salary's entries changed.
    int diferentes = 0;
    for (size_t i = 0; i < antes.size(); ++i)
        diferentes += antes[i] != depois[i];
    EXPECT_EQ(diferentes, 3);
    const auto totais = db.Con().Query("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN");
    EXPECT_EQ(totais.rows.at(0).at(0).AsCurrency(), totais.rows.at(0).at(1).AsCurrency());
    EXPECT_EQ(LancamentosSemVinculo(), 0);
}

TEST_F(FolhaNormalRecontabilizacaoTest, ARePostingThatFailsOrDoesNotBalanceKeepsTheOldEntries) {
    Calcula("BDCODCOL in (1, 2)");
    const auto antes = Lancamentos(true);
    // A statement of the transaction fails after the old entries were deleted.
    Exec("create exception E_TESTE 'lançamento recusado'");
    db.Con().ExecuteImmediate("create trigger TR_TESTE for TOL_QRHF_EMP_TVERBA_FN before insert as begin "
                              "if (new.BDCODCOL = 2) then exception E_TESTE; end");
    EXPECT_THROW(Recontabiliza(), TErroContabilizacao);
    EXPECT_EQ(Lancamentos(true), antes);
    db.Con().ExecuteImmediate("drop trigger TR_TESTE");
    // The salary's entry loses its credit account: employee 1's postings do not balance.
    Exec("update TCONF_CONTAS_ONLINE_CHAVES set BDCONTACREDITO = null where BDCHAVECONFIG = "
         "'02.004.000000001.0.001.0.0'");
    EXPECT_EQ(Recontabiliza(), -1);
    EXPECT_GT(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(true), antes);
}

TEST_F(FolhaNormalRecontabilizacaoTest, OneEmployeeOrAnOpenPeriod) {
    Calcula("BDCODCOL in (1, 2)");
    const auto chaves = [&](int col) {
        std::vector<std::string> r;
        for (const auto &row :
             db.Con().Query("select BDCHAVE from TOL_QRHF_EMP_TCALC_FN where BDCODCOL = " + std::to_string(col)).rows)
            r.push_back(row.at(0).AsString());
        return r;
    };
    const auto chaves1 = chaves(1), chaves2 = chaves(2);
    // Only employee 2 of the start month: employee 1's entries keep their keys.
    EXPECT_EQ(Recontabiliza(UltimoDiaMes(202612), PrimeiroDiaMes(202601), 2), 1);
    EXPECT_EQ(chaves(1), chaves1);
    EXPECT_NE(chaves(2), chaves2);
    // Without an end, every stored month from the start on (the demo's December too).
    EXPECT_EQ(Recontabiliza(TDateTime(), PrimeiroDiaMes(202512)),
              Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN >= 202512"));
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(LancamentosSemVinculo(), 0);
    const auto totais = db.Con().Query("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN");
    EXPECT_EQ(totais.rows.at(0).at(0).AsCurrency(), totais.rows.at(0).at(1).AsCurrency());
}

TEST_F(FolhaNormalRecontabilizacaoTest, ATerminationTakesThe13thSalaryFGTSIntoItsGuide) {
    // Employee 28 leaves on 20 January 2026 with a GRRF; the FGTS of the 13th-salary advance and of
    // the complement paid in January, and of the 13th salary paid in December, was deposited monthly.
    // Employee 1 stays: his advance's FGTS stays where it is.
    for (const char *sql : {
             "insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13, BDFGTSA13) "
             "values (1, 28, 202601, 2026, 120.5)",
             "insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDREF13, BDFGTSC13) "
             "values (1, 28, 202601, 202512, 30)",
             "insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDFGTS13) values (1, 28, 202512, 80)",
             "insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDANOA13, BDFGTSA13) "
             "values (1, 1, 202601, 2026, 55)",
         })
        Exec(sql);
    Calcula("BDCODCOL in (1, 28)");
    const auto estornos = [&] {
        return LinhasDe("select V.BDCODCOL, V.BDFORMULA, T.BDVALOR, T.BDCOMPLEMENTO from TOL_QRHF_EMP_TFGTS_FN V "
                        "join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = V.BDCHAVE where V.BDFORMULA in "
                        "('FGTSAD13SEFIP', 'FGTS13SSEFIP', 'FGTSC13SEFIP') or (V.BDFORMULA = 'FGTS13RESCGRRF' and "
                        "T.BDCOMPLEMENTO containing '13') order by V.BDCODCOL, V.BDFORMULA, T.BDVALOR");
    };
    const std::string quem = " - 28 Camila Duarte Prado";
    // Dismissed without just cause, she is paid the termination's proportional 13th salary: 2/12 of her
    // 3,270.50 = 545.08 (January's 20 days and the 19 of February her indemnified notice reaches, projected
    // to 19/02/2026, CLT art. 487 §1), whose FGTS of 8 % (43.6064 → 43.60) goes to the guide as well.
    const std::vector<std::string> doMes{
        "28|FGTS13RESCGRRF|30|FGTS Complemento 13º salário (GRRF) 01/2026" + quem,
        "28|FGTS13RESCGRRF|43.6|FGTS 13º salário rescisão (GRRF) 01/2026" + quem,
        "28|FGTS13RESCGRRF|120.5|FGTS Adiantamento 13º salário (GRRF) 01/2026" + quem,
        "28|FGTSAD13SEFIP|-120.5|(Estorno mês) FGTS Adiantamento 13º salário 01/2026" + quem,
        "28|FGTSC13SEFIP|-30|(Estorno mês) FGTS Complemento 13º salário 01/2026" + quem};
    const auto calculados = Lancamentos();
    EXPECT_EQ(estornos(), doMes);
    // Re-posting gives the calculation's entries, reversals included.
    EXPECT_EQ(Recontabiliza(), 2);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(), calculados);
    const auto totais = db.Con().Query("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN");
    EXPECT_EQ(totais.rows.at(0).at(0).AsCurrency(), totais.rows.at(0).at(1).AsCurrency());
    // The December 13th salary goes to the guide too when the termination pays the previous month's FGTS.
    Exec("update QRH_EMP_TRESCISAO set BDCALCFGTSMESANT = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 28");
    EXPECT_EQ(Recontabiliza(), 2);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(
        estornos(),
        (std::vector<std::string>{
            doMes[0], doMes[1], "28|FGTS13RESCGRRF|80|FGTS 13º salário mês anterior (GRRF) 12/2025" + quem, doMes[2],
            "28|FGTS13SSEFIP|-80|(Estorno mês anterior) FGTS 13º salário 12/2025" + quem, doMes[3], doMes[4]}));
}

TEST_F(FolhaNormalRecontabilizacaoTest, ATransferIsPostedAsTheMonthsPayrollAndPostedAgainTheSame) {
    // Employee 28 leaves on 20 January 2026 by a transfer to another company of the group (a kind of
    // termination that moves the employee): her FGTS stays the month's, with no GRRF and no fine,
    // though her preparation asks for the GRRF.
    Exec("insert into QRH_BASE_TPREPRESC (BDCODPRES, BDDESCPRES, BDTIPOMOV) values (90, 'Transferência', 1)");
    Exec("update QRH_EMP_TRESCISAO set BDCODPRES = 90 where BDCODEMP = 1 and BDCODCOL = 28");
    Calcula("BDCODCOL = 28");
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 28 and BDREFFN = 202601"), 1);
    const auto fgts = [&] {
        return LinhasDe("select distinct V.BDFORMULA from TOL_QRHF_EMP_TFGTS_FN V where V.BDCODCOL = 28 "
                        "order by V.BDFORMULA");
    };
    EXPECT_EQ(fgts(), std::vector<std::string>{"FGTSFNSEFIP"});
    const auto calculados = Lancamentos();
    const auto total = [&] {
        return db.Con().Query("select sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN").rows.at(0);
    };
    const auto totalCalculado = total();
    EXPECT_EQ(totalCalculado.at(0).AsCurrency(), totalCalculado.at(1).AsCurrency());
    // Posting again gives the calculation's entries.
    EXPECT_EQ(Recontabiliza(), 1);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(Lancamentos(), calculados);
    EXPECT_EQ(total().at(0).AsCurrency(), totalCalculado.at(0).AsCurrency());
}

TEST_F(FolhaNormalRecontabilizacaoTest, ABalanceNotTypedIsTheFineBaseLessTheMonthsDeposits) {
    // Employee 28 leaves in January 2026 with a GRRF and no FGTS balance typed; the HR module keeps the
    // fine base of 10,000.00 with the month's deposits. The termination kind's 10 % rate is set, but
    // that fine is due only before 2020.
    Exec("update QRH_EMP_TRESCISAO set BDBASEMULTAFGTS = 10000 where BDCODEMP = 1 and BDCODCOL = 28");
    Exec("update QRH_BASE_TPREPRESC set BDPERCMULTAFGTSCS = 10 where BDCODPRES = (select BDCODPRES from "
         "QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 28)");
    Calcula("BDCODCOL = 28");
    const auto multas = [&] {
        return LinhasDe("select V.BDFORMULA, T.BDVALOR from TOL_QRHF_EMP_TFGTS_FN V join QSUC_EMPRESAS_TLAN T on "
                        "T.BDCHAVE = V.BDCHAVE where V.BDCODCOL = 28 and V.BDFORMULA starting with 'MULTA'");
    };
    EXPECT_EQ(multas(), std::vector<std::string>{"MULTA40|4000"});
    // Posting again reads the same balance from the stored payroll.
    EXPECT_EQ(Recontabiliza(), 1);
    EXPECT_EQ(lista.CountErros(), 0);
    EXPECT_EQ(multas(), std::vector<std::string>{"MULTA40|4000"});
}

} // namespace
} // namespace folha::test
