// GPS compensation entries on a copy of the demo database: recorded and posted in one transaction on the
// last day of the posting month (December for a 13th-salary month), refused for a month that has one or
// without accounts, the amount still available after guides and reimbursements, the use per month, the
// partnership company a posting goes under, and the deletion with its postings.
#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "returns/uLancamentoCompensacaoGPS.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace folha::test {
namespace compensacao_gps_teste {

Currency Reais(double v) { return Currency::FromDouble(v); }

//! The accounts of the entries' configuration key "COMPGPS" in the demo company's online plan.
void ContasDaCompensacao() {
    Exec("insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, "
         "BDCONTADEBITO, BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO) values (1, 900, 0, 'COMPGPS', 21401, "
         "11301, 150, '', 'Compensação GPS')");
}

//! The refusal's message, or "aceito".
std::string Recusa(const std::function<void()> &f) {
    try {
        f();
    } catch (const EDadosInvalidos &e) {
        return e.what();
    }
    return "aceito";
}

TNovaCompensacaoGPS Nova(int competencia, double valor) {
    TNovaCompensacaoGPS n;
    n.empresa = 1;
    n.competencia = competencia;
    n.de = 202301;
    n.ate = 202306;
    n.valor = Reais(valor);
    return n;
}

class CompensacaoGpsTest : public DemoDatabaseTest {};

TEST_F(CompensacaoGpsTest, TheEntrysTableClassIsRegisteredOnItsTable) {
    const tabela::TClasseTabela *c = tabela::ClasseTabela("TLancamentoCompensacaoGPSMGR");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->Tabela, "QRHF_EMP_TCOMPGPS");
    std::string colunas;
    for (size_t i = 0; i < c->NColunas; ++i)
        colunas += std::string(i ? ", " : "") + c->Colunas[i].Campo;
    // Every column of the class is one of the table's (the select fails otherwise).
    EXPECT_NO_THROW(LinhasDe("select " + colunas + " from QRHF_EMP_TCOMPGPS"));
    EXPECT_EQ(c->NColunas, 10u);
}

TEST_F(CompensacaoGpsTest, WithoutAccountsNothingIsRecorded) {
    EXPECT_EQ(Recusa([] { IncluiCompensacaoGPS(Nova(202313, 250.00)); }),
              "Verifique as contas para contabilização do lançamento de compensação!");
    EXPECT_EQ(LinhasDe("select count(*) from QRHF_EMP_TCOMPGPS"), std::vector<std::string>{"0"});
}

TEST_F(CompensacaoGpsTest, AnEntryOfA13thMonthPostsOnThe31stOfDecember) {
    ContasDaCompensacao();
    const TResultadoCompensacaoGPS r = IncluiCompensacaoGPS(Nova(202313, 250.00));
    EXPECT_EQ(r.entrada.competencia, 202313);
    EXPECT_EQ(r.entrada.disponivel, Reais(250.00));
    EXPECT_EQ(r.debito, Reais(250.00));
    EXPECT_EQ(r.credito, Reais(250.00));
    // Month 13 posts in December of the year, on its last day, the history naming 12/2023.
    EXPECT_EQ(LinhasDe("select l.BDCODEMP, l.BDDATA, l.BDCONTADEBITO, l.BDCONTACREDITO, l.BDCCDEBITO, l.BDVALOR, "
                       "l.BDCOMPLEMENTO, t.BDCODEMPSUC from QSUC_EMPRESAS_TLAN l join TOL_QRHF_EMP_TCOMPGP t on "
                       "(t.BDCHAVELAN = l.BDCHAVE) where t.BDCHAVECOMP = " +
                       std::to_string(r.entrada.chave)),
              std::vector<std::string>{"1|31/12/2023|21401|11301|0|250|Compensação GPS 12/2023|1"});
    // A second entry of the month is refused; another month is not.
    EXPECT_EQ(Recusa([] { IncluiCompensacaoGPS(Nova(202313, 10.00)); }),
              "Já existe lançamento de compensação da empresa 1 na competência 202313.");
    EXPECT_NO_THROW(IncluiCompensacaoGPS(Nova(202401, 10.00)));
}

TEST_F(CompensacaoGpsTest, ExisteUniqueIgnoresTheEntryBeingEdited) {
    ContasDaCompensacao();
    const int chave = IncluiCompensacaoGPS(Nova(202512, 100.00)).entrada.chave;
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    EXPECT_TRUE(m->ExisteUnique(1, 202512, Variant()));
    EXPECT_FALSE(m->ExisteUnique(1, 202512, Variant(chave)));
    EXPECT_FALSE(m->ExisteUnique(1, 202511, Variant()));
}

TEST_F(CompensacaoGpsTest, TheAmountAvailableIsWhatGuidesAndReimbursementsHaveNotUsed) {
    ContasDaCompensacao();
    const int chave = IncluiCompensacaoGPS(Nova(202512, 1000.00)).entrada.chave;
    const std::string c = std::to_string(chave);
    // Guide of 01/2026 compensated 300.00 of it, 50.00 of which was reimbursed; guide of 02/2026 120.00; the
    // entry itself had 80.00 reimbursed.
    Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA) values (1, 71, 202601)");
    Exec("insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA) values (1, 72, 202602)");
    Exec("insert into QRHF_EMP_THISTCOMP (BDCODEMP, BDCHAVEDARF, BDCHAVEDARFHISTCOMP, BDCODEMPCOMPGPS, BDCHAVE, "
         "BDVALCOMPENSADO) values (1, 71, 1, 1, " +
         c + ", 300.00)");
    Exec("insert into QRHF_EMP_THISTCOMP (BDCODEMP, BDCHAVEDARF, BDCHAVEDARFHISTCOMP, BDCODEMPCOMPGPS, BDCHAVE, "
         "BDVALCOMPENSADO) values (1, 72, 2, 1, " +
         c + ", 120.00)");
    Exec("insert into QRH_EMP_HRCOMP (BDCODEMP, BDCHAVEDARFHISTCOMP, BDSEQ, BDVALOR) values (1, 1, 1, 50.00)");
    Exec("insert into QRH_EMP_RCOMP (BDCODEMP, BDCHAVE, BDSEQ, BDVALOR) values (1, " + c + ", 1, 80.00)");
    const auto lista = ConsultaCompensacoesGPS(1);
    ASSERT_EQ(lista.size(), 1u);
    // 1,000.00 - (300.00 + 120.00) - 50.00 - 80.00 = 450.00.
    EXPECT_EQ(lista[0].disponivel, Reais(450.00));
    const auto uso = HistoricoCompensacaoGPS(1, chave);
    ASSERT_EQ(uso.size(), 3u);
    // 12/2025: the entry's own reimbursement; 01/2026: 300.00 and 50.00; 02/2026: 120.00.
    EXPECT_EQ(uso[0].referencia, 202512);
    EXPECT_EQ(uso[0].reembolso, Reais(80.00));
    EXPECT_EQ(uso[1].referencia, 202601);
    EXPECT_EQ(uso[1].compensado, Reais(300.00));
    EXPECT_EQ(uso[1].reembolso, Reais(50.00));
    EXPECT_EQ(uso[1].total, Reais(350.00));
    EXPECT_EQ(uso[2].total, Reais(120.00));
    // Compensated in a guide, the entry can no longer be deleted.
    EXPECT_THROW(ExcluiCompensacaoGPS(1, chave), EDadosInvalidos);
}

TEST_F(CompensacaoGpsTest, DeletingAnEntryTakesItsPostingsAndLinks) {
    ContasDaCompensacao();
    const int chave = IncluiCompensacaoGPS(Nova(202512, 100.00)).entrada.chave;
    ExcluiCompensacaoGPS(1, chave);
    EXPECT_EQ(LinhasDe("select (select count(*) from QRHF_EMP_TCOMPGPS) || '|' || (select count(*) from "
                       "TOL_QRHF_EMP_TCOMPGP) || '|' || (select count(*) from QSUC_EMPRESAS_TLAN where BDCOMPLEMENTO = "
                       "'Compensação GPS 12/2025') from RDB$DATABASE"),
              std::vector<std::string>{"0|0|0"});
    EXPECT_THROW(ExcluiCompensacaoGPS(1, chave), EDadosInvalidos);
}

TEST_F(CompensacaoGpsTest, APartnershipCompanyTakesThePostingOnlyWhenAskedAndInItsPeriod) {
    Exec("insert into QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDNOMETOM, BDCNPJTOM) values (1, 77, 'Obra Norte', "
         "'98.765.432/0001-10')");
    Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL, BDDATAFINAL) values "
         "(1, 501, '98.765.432/0001-10', null, '2025-06-30')");
    Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL, BDDATAFINAL) values "
         "(1, 502, '98.765.432/0001-10', '2025-07-01', null)");
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    struct Caso {
        const char *scp;
        int ref, tpcc, esperado;
    };
    // The row ending in June 2025 answers for May; from July on the open row; without the registration's
    // flag, or without a taker, the company itself.
    for (const Caso c : {Caso{"TRUE", 202505, 77, 501}, Caso{"TRUE", 202512, 77, 502}, Caso{"FALSE", 202512, 77, 1},
                         Caso{"TRUE", 202512, 0, 1}}) {
        Exec(std::string("update TEMPRESAS_REF set BDCONTABILIZASCP = '") + c.scp + "' where BDCODEMP = 1");
        EXPECT_EQ(m->GetCodEmpSuc(1, c.ref, 1, c.tpcc), c.esperado) << c.scp << " " << c.ref << " " << c.tpcc;
    }
}

TEST_F(CompensacaoGpsTest, AValidationPassReportsMissingAccountsAndLeavesNoPosting) {
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    m->PrepareGravacao();
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(9);
    m->SetREFCGPS(202512);
    m->SetVALDESCCGPS(Reais(10));
    m->Post();
    TInconsistencias_JOV lista;
    m->FInconsistencias = &lista;
    m->FValidaOnline = true;
    m->OnLine();
    EXPECT_TRUE(m->FErroContabil);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista.Itens()[0].Texto, "Verifique as contas para contabilização do lançamento de compensação!");
    EXPECT_TRUE(m->FContabilizacao.Lancamentos().empty());
}

TEST_F(CompensacaoGpsTest, AValidationPassWithAccountsLeavesNoPostingEither) {
    ContasDaCompensacao();
    std::unique_ptr<TLancamentoCompensacaoGPSMGR> m(TLancamentoCompensacaoGPSMGR::CreateMgr(nullptr, false));
    m->PrepareGravacao();
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(9);
    m->SetREFCGPS(202512);
    m->SetVALDESCCGPS(Reais(10));
    m->Post();
    m->FValidaOnline = true;
    m->OnLine();
    EXPECT_FALSE(m->FErroContabil);
    EXPECT_TRUE(m->FContabilizacao.Lancamentos().empty());
    m->FValidaOnline = false;
    m->OnLine();
    EXPECT_EQ(m->FContabilizacao.Lancamentos().size(), 1u);
}

} // namespace compensacao_gps_teste
} // namespace folha::test
