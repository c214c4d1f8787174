// The payroll's guide screens on a copy of the demo database: the report function "TipoCalculoZVK" of both
// frames (any case), the DARF frame's output split per company with the company's e-mail and recipient,
// the GRCS payment date moved off a weekend or holiday (back for a tax paid in advance), and the
// contractors' GPS manager telling a company under DCTFWeb.
#include "platform/jovcomp/uDialogs.h"
#include "screens/guias/uProcessoGuiasFolha.h"
#include "support/TestDatabase.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace folha::test {
namespace guias_folha_teste {

class GuiasFolhaTest : public DemoDatabaseTest {};

TEST_F(GuiasFolhaTest, TheReportFunctionAnswersThePayrollKindInAnyCase) {
    TfrProcesso_Darf_Padrao_Folha darf(nullptr);
    std::vector<std::vector<std::string>> funcoes;
    darf.setReportFunctions(&funcoes);
    ASSERT_EQ(funcoes.size(), 1u);
    EXPECT_EQ(funcoes[0], (std::vector<std::string>{"function TipoCalculoZVK:String", "JOV Report",
                                                     "Retorna o tipo de calculo do relatório."}));
    struct Caso {
        int item;
        std::string nome, esperado;
    };
    // "13º salário" is the combo's fourth item, the payroll kind cc13Salario (4); "Rescisão" ccRescisao (9).
    for (const Caso &c : {Caso{0, "TipoCalculoZVK", "00"}, Caso{3, "tipocalculozvk", "04"}, Caso{7, "TIPOCALCULOZVK", "09"},
                          Caso{1, "OutraFuncao", ""}}) {
        darf.cbTIPOFOLHA->ItemIndex = c.item;
        EXPECT_EQ(darf.UserFunction(c.nome, {}), c.esperado) << c.nome;
    }
    TfrProcesso_GRCS grcs(nullptr);
    EXPECT_EQ(grcs.UserFunction("tipoCalculoZvk", {}), "00");
    EXPECT_EQ(grcs.fNameFormRel(), "frRelatorioGRCS");
}

TEST_F(GuiasFolhaTest, TheDarfOutputSplitsPerCompanyWithItsEmailAndRecipient) {
    Exec("update TEMPRESAS_REF set BDEMAILEMP = 'rh@boavista.com.br' where BDCODEMP = 1");
    TfrProcesso_Darf_Padrao_Folha darf(nullptr);
    EXPECT_TRUE(darf.FAtivaPDFDivideArquivos);
    // Without the user's split: no break and no e-mail.
    EXPECT_EQ(darf.GetQuebraFormula(), "");
    EXPECT_EQ(darf.GetEmailListaArquivo("1_122025_BOA VISTA"), "");
    darf.FDivideArquivoClick = true;
    EXPECT_NE(darf.GetQuebraFormula().find("<Dados.\"bdCODEMP\">"), std::string::npos);
    EXPECT_EQ(darf.GetEmailListaArquivo("1_122025_BOA VISTA"), "rh@boavista.com.br");
    EXPECT_EQ(darf.GetNomeDestinatarioListaArquivo("1_122025_BOA VISTA"),
              LinhasDe("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = 1 order by BDREFEMP desc").at(0));
    EXPECT_EQ(darf.GetEmailListaArquivo("123_012024_EMPRESA X"), ""); // no company 123
    // The employee selection and the payroll kind reach the filter.
    darf.edCODCOL->SetSelecao({2, 5});
    darf.cbTIPOFOLHA->ItemIndex = 2;
    darf.SetFiltroImposto();
    EXPECT_EQ(darf.FGuias.FFiltro.FWhereCol, "BDCODCOL in (2,5)");
    EXPECT_EQ(darf.FGuias.FFiltro.FTipoCalculo, int(TTipoComboCalc::ccFerias));
}

TEST_F(GuiasFolhaTest, AGrcsPaymentDateOnAWeekendOrHolidayMovesByTheCalendar) {
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDANTECIPA) values (901, 'GRCS patronal', 0, "
         "'TRUE')");
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDANTECIPA) values (902, 'GRCS sem antecipação', "
         "0, 'FALSE')");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    struct Caso {
        TDateTime pagamento;
        int imposto;
        TDateTime esperado;
        bool alterada;
    };
    // Saturday 10/01/2026: back to Friday 09/01 when the tax pays in advance, else on to Monday 12/01; a
    // Monday stays.
    const Caso casos[] = {{TDateTime::EncodeDate(2026, 1, 10), 901, TDateTime::EncodeDate(2026, 1, 9), true},
                          {TDateTime::EncodeDate(2026, 1, 10), 902, TDateTime::EncodeDate(2026, 1, 12), true},
                          {TDateTime::EncodeDate(2026, 1, 11), 0, TDateTime::EncodeDate(2026, 1, 12), true},
                          {TDateTime::EncodeDate(2026, 1, 12), 901, TDateTime::EncodeDate(2026, 1, 12), false}};
    for (const Caso &c : casos) {
        const TPagamentoGRCS r = ConfereDataPagamentoGRCS(c.pagamento, 202512, 1, c.imposto);
        EXPECT_EQ(r.pagamento.Days(), c.esperado.Days()) << c.imposto;
        EXPECT_EQ(r.alterada, c.alterada);
        EXPECT_EQ(r.mensagem, c.alterada ? "A data de pagamento não pode ser sábado, domingo ou feriado!" : "");
    }
    // The frame computes nothing until the corrected date is left again, and keeps the user's date after.
    TfrProcesso_GRCS frame(nullptr);
    frame.edCODEMP.SetSelecao({1});
    frame.edCODIMP.SetSelecao({902});
    frame.edREFERENCIA.SetDate(TDateTime::EncodeDate(2025, 12, 1));
    frame.dtDataPagamento.SetDate(TDateTime::EncodeDate(2026, 1, 10));
    frame.dtDataPagamentoExit();
    EXPECT_FALSE(frame.FPgtoAlterado);
    frame.dtDataPagamentoExit();
    EXPECT_TRUE(frame.FPgtoAlterado);
    frame.dtDataPagamentoEnter();
    EXPECT_EQ(frame.dtDataPagamento.Date().Days(), TDateTime::EncodeDate(2026, 1, 12).Days());
    // Leaving the tax code resets the confirmation: the next entry shows the tax's default date again.
    frame.edCODIMPExit();
    frame.FGuias.SetImpAtu(902);
    frame.dtDataPagamentoEnter();
    EXPECT_EQ(frame.dtDataPagamento.Date().Days(), TDateTime::EncodeDate(2026, 1, 20).Days());
    frame.edCODEMP.SetSelecao({1});
    frame.pnNomeEmpresa = "Boa Vista";
    frame.SetTitulo();
    EXPECT_EQ(frame.Caption, "GRCS da empresa 1 - Boa Vista");
}

// Once the payment date is a business day, the company's employer union-dues guide of the competence: its
// capital times the rate of the bracket that holds it plus the bracket's fixed part (CLT art. 580, III), by
// the table in force at the competence; a company without the tax, or a date still to be corrected, none.
TEST_F(GuiasFolhaTest, AnAcceptedGrcsPaymentDateGivesTheCompanysGuide) {
    Exec("update TEMPRESAS set BDCAPITALSOCIAL = 250000 where BDCODEMP = 1");
    Exec("insert into QRHF_TABELAS_TCONTRSIND (BDCODCONTRSIND, BDDESCCONTRSIND) values (7, 'Patronal metalurgia')");
    // 2025: up to 100,000.00 at 0.8 % + 0; from 100,000.01 at 0.2 % + 600.00; 2026's fixed part 650.00.
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX (BDCODCONTRSIND, BDREFCONTRSIND, BDCLAINISIND, BDCLAFIMSIND, "
         "BDALIQSIND, BDPARCADICSIND) values (7, 202501, 0, 100000, 0.8, 0)");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX (BDCODCONTRSIND, BDREFCONTRSIND, BDCLAINISIND, BDCLAFIMSIND, "
         "BDALIQSIND, BDPARCADICSIND) values (7, 202501, 100000.01, null, 0.2, 600)");
    Exec("insert into QRHF_TABELAS_TCONTRSINDFAIX (BDCODCONTRSIND, BDREFCONTRSIND, BDCLAINISIND, BDCLAFIMSIND, "
         "BDALIQSIND, BDPARCADICSIND) values (7, 202601, 100000.01, null, 0.2, 650)");
    Exec("insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDDOCARRECADACAO, BDCODCONTRSIND, BDANTECIPA) values (903, "
         "'GRCS patronal', 13, 7, 'FALSE')");
    Exec("insert into TEMPRESAIMPOSTO (BDCODEMP, BDCODIMP, BDREFEMP, BDREFFIMIMP) values (1, 903, 202501, 0)");
    TRecordingDialogs dialogos;
    const DialogsGuard guarda(dialogos);
    struct Caso {
        TDateTime pagamento;
        int competencia, empresa;
        Currency total;
    } casos[] = {
        // 250,000.00 x 0.2 % + 600.00 = 1,100.00 in January 2025; 250,000.00 x 0.2 % + 650.00 = 1,150.00 in 2026.
        {TDateTime::EncodeDate(2025, 1, 31), 202501, 1, Brl("1100")},
        {TDateTime::EncodeDate(2026, 1, 30), 202601, 1, Brl("1150")},
        // Saturday: the date moves, nothing is computed yet.
        {TDateTime::EncodeDate(2026, 1, 31), 202601, 1, Currency()},
        // Company 90 has no union-dues tax.
        {TDateTime::EncodeDate(2026, 1, 30), 202601, 90, Currency()},
    };
    for (const Caso &c : casos) {
        const TPagamentoGRCS r = ConfereDataPagamentoGRCS(c.pagamento, c.competencia, c.empresa, 0);
        EXPECT_EQ(r.total, c.total) << c.competencia << " " << c.empresa;
        EXPECT_EQ(r.guias.size(), c.total.IsZero() ? 0u : 1u) << c.competencia << " " << c.empresa;
        if (!r.guias.empty()) {
            EXPECT_EQ(r.guias[0].imposto, 903);
        }
    }
}

TEST_F(GuiasFolhaTest, ACompanyIsUnderDctfWebFromItsStartOnly) {
    Exec("update or insert into QRH_ESOCIAL_TFASEAMENTO (BDCODEMP, BDREFINIDCTFWEB) values (1, 0) matching (BDCODEMP)");
    struct Caso {
        int inicio, referencia;
        bool esperado;
    };
    for (const Caso c : {Caso{0, 202512, false}, Caso{202404, 202512, true}, Caso{202404, 202404, true},
                         Caso{202404, 202403, false}}) {
        Exec("update QRH_ESOCIAL_TFASEAMENTO set BDREFINIDCTFWEB = " + std::to_string(c.inicio) + " where BDCODEMP = 1");
        std::unique_ptr<TGPSContratanteEmitidosMGR> m(TGPSContratanteEmitidosMGR::CreateMGR(nullptr));
        m->FEmpAtu = 1;
        m->FReferenciaImpostos = c.referencia;
        EXPECT_EQ(m->fRegistroAtualEhReinf(), c.esperado) << c.inicio << " " << c.referencia;
    }
}

} // namespace guias_folha_teste
} // namespace folha::test
