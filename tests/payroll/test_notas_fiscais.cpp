// The uniqueness of the invoices of rural producers and contributors, the keys of the rural entries from
// the application server's local methods, and the rural-production report for every company, on the demo
// database.
#include "payroll/other/invoices/uLancamentoNFContDBMGR.h"
#include "payroll/other/invoices/uLancamentoNFProdRuralDBMGR.h"
#include "payroll/other/invoices/uNotasFiscais.h"
#include "platform/jovconn/uConexao.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace folha::test {
namespace {

class NotasFiscaisTest : public DemoDatabaseTest {};

int GravaRural(int prRef, const char *prNumero) {
    TNovaNotaFiscal n;
    n.CodEmp = 1;
    n.Referencia = prRef;
    n.Numero = prNumero;
    n.CodTer = 1200;
    n.Valor = *Currency::Parse("1000.00");
    return GravaNotaFiscal(n);
}

TEST_F(NotasFiscaisTest, ARuralEntryIsOnePerCompanyAndMonthWhateverItsNumber) {
    const int chave = GravaRural(202602, "10");
    std::unique_ptr<TLancamentoNFProdRuralMGR> mgr(TLancamentoNFProdRuralMGR::CreateMgr(nullptr, false));
    const struct {
        int ref;
        Variant chave;
        bool existe;
    } casos[] = {
        {202602, Variant(), true},       // a second entry of February, any number
        {202602, Variant(chave), false}, // the February entry itself, edited
        {202603, Variant(), false},      // another month
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::to_string(c.ref) + (c.chave.IsNull() ? " nova" : " editada"));
        EXPECT_EQ(mgr->ExisteUnique(Variant(1), Variant(c.ref), c.chave), c.existe);
    }
}

TEST_F(NotasFiscaisTest, AContributorInvoiceWithoutContributorMatchesTheRowsWithoutOne) {
    Exec("insert into QRHF_EMP_TNFCONT (BDCHAVE, BDCODEMP, BDREFNF, BDNOTAFISCAL, BDTIPONF, BDCODTER, BDCODCENTRO, "
         "BDCODTPCC, BDVALNF) values (901, 1, 202602, '5', 0, null, null, null, 100)");
    Exec("insert into QRHF_EMP_TNFCONT (BDCHAVE, BDCODEMP, BDREFNF, BDNOTAFISCAL, BDTIPONF, BDCODTER, BDCODCENTRO, "
         "BDCODTPCC, BDVALNF) values (902, 1, 202602, '6', 0, 1180, 1, 2, 100)");
    std::unique_ptr<TLancamentoNFContMGR> mgr(TLancamentoNFContMGR::CreateMgr(nullptr, false));
    const struct {
        const char *numero;
        Variant ter, tpcc, chave;
        bool existe;
    } casos[] = {
        {"5", Variant(), Variant(), Variant(), true},      // no contributor, no cost centre
        {"5", Variant(0), Variant(0), Variant(), true},    // 0 counts as none
        {"5", Variant(1180), Variant(), Variant(), false}, // a contributor is another invoice
        {"5", Variant(), Variant(), Variant(901), false},  // the invoice itself, edited
        {"6", Variant(1180), Variant(2), Variant(), true},
        {"6", Variant(1180), Variant(3), Variant(), false}, // another cost centre
        {"6", Variant(1181), Variant(2), Variant(), false}, // another contributor
        {"7", Variant(1180), Variant(2), Variant(), false}, // another number
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.numero) + "/" + c.ter.AsString() + "/" + c.tpcc.AsString());
        EXPECT_EQ(mgr->ExisteUnique(1, 202602, Variant(c.numero), Variant(0), c.ter, Variant(1), c.tpcc, c.chave),
                  c.existe);
    }
}

TEST_F(NotasFiscaisTest, TheServerKeysABlockAndTheReportWithoutCompanyReadsEveryCompany) {
    std::unique_ptr<TLancamentoNFProdRuralMGR> mgr(TLancamentoNFProdRuralMGR::CreateMgr(nullptr, false));
    const int primeira = mgr->GetCHAVE_Servidor(1, 3);
    EXPECT_EQ(mgr->GetCHAVE_Servidor(1, 1), primeira + 3); // the block of three is the caller's
    const int chave = GravaRural(202604, "11");
    EXPECT_EQ(chave, primeira + 4);
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) values (7, 'Outra', 7)");
    Exec("insert into QRHF_EMP_TNFPRODRURAL (BDCHAVE, BDCODEMP, BDREFNF, BDNOTAFISCAL, BDVALNF, BDPERCFPASNF) "
         "values (990, 7, 202604, '1', 200, 1.2)");
    mgr->Select_Relatorio_FUNRURAL("", 202604, 202604, -1, false);
    std::string linhas;
    for (mgr->First(); !mgr->Eof(); mgr->Next())
        linhas += mgr->FieldByName("BDCODEMP").AsString() + ":" +
                  mgr->FieldByName("BDVALFPAS").AsCurrency().ToString(2) + " ";
    // 1,000.00 × 1.2 % = 12.00 (the law's rate for the individual producer); 200.00 × 1.2 % = 2.40.
    EXPECT_EQ(linhas, "1:12.00 7:2.40 ");
    // Company 7's entry has no producer: it is the company's own sale (kind 1), no purchase (kind 0).
    mgr->Select_Relatorio_FUNRURAL("7", 202604, 202604, 0, false);
    EXPECT_TRUE(mgr->IsEmpty());
    mgr->Select_Relatorio_FUNRURAL("7", 202604, 202604, 1, false);
    EXPECT_EQ(mgr->RecordCount(), 1);
}

} // namespace
} // namespace folha::test
