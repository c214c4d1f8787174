// Payroll utilities: option texts for combo boxes, the January discount of a negative 13th-salary
// complement, the employment held in another company of the group and the automation state.
#include "foundation/uUtil_Folha.h"

#include "platform/jovcomp/uDAOFactory.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace folha;

TEST(PayrollUtils, Descriptions) {
    using P = TPreencheCombos;
    EXPECT_EQ(P::GetDescTipoCalculoPeriodo(TTipoCalculoPeriodo::tcpTodos), "Todos os tipos de cálculo");
    EXPECT_EQ(P::GetDescTipoCalculoPeriodo(TTipoCalculoPeriodo::tcpProvisaoFerias_Venc), "provisão de férias vencidas");
    // A number without a text of its own raises no error, but the fallback differs by method: 40
    // gives the text of tcpTodos here, while TTipoPrevisao13(12) below gives an empty text.
    EXPECT_EQ(P::GetDescTipoCalculoPeriodo(TTipoCalculoPeriodo(40)), "Todos os tipos de cálculo");
    EXPECT_EQ(P::GetDescRecalcula13Salario(TRecalculo13Salario(3)), "Não informado");
    EXPECT_EQ(P::GetDescTipoDadosProvisao13(TTipoProvisao13::tp13PagoMes), "Baixa de pagto");
    EXPECT_EQ(P::GetDescTipoDadosProvisao13(TTipoProvisao13::tp13Zerado), "13º zerado");
    EXPECT_EQ(P::GetDescTipoDadosProvisaoFer(TTipoProvisaoFerias::tpFerPagoMesRescisao),
              "Férias pagas no mês da rescisão");
    EXPECT_EQ(P::GetDescTipoFolhaGPS(TTipoFolhaGPS::tf13SalComplemento), "Complemento 13°");
    EXPECT_EQ(P::GetDescTipoEmiNFGPSFunRural(TTipoEmiNFGPSFunRural::teSomenteJuridico), "Somente pessoa jurídica");
    EXPECT_EQ(P::GetDescTipoNFGPSContratante(TTipoNFGPSContratante::tnfgcCentroCusto), "Centro de custo");
    EXPECT_EQ(P::GetDescTipoPrevisao13(TTipoPrevisao13::tpr13Sindical), "Mand. dindical");
    EXPECT_EQ(P::GetDescTipoPrevisao13(TTipoPrevisao13(12)), "");
}

TEST(PayrollUtils, ComboFillsThePayrollEnumerations) {
    TComboItens c;
    TPreencheCombos::combo(c, typeid(TTipoProvisaoFerias));
    // The size is asserted rather than expected because the next lines index up to 16, the last of
    // the 17 items, and would read past the end of a shorter list.
    ASSERT_EQ(c.Items.size(), 17u);
    EXPECT_EQ(c.Items[0], "Provisão férias");
    EXPECT_EQ(c.Items[16], "Férias pagas no mês da rescisão");
    EXPECT_EQ(c.ItemIndex, 0);

    TComboItens desconhecido;
    TPreencheCombos::combo(desconhecido, typeid(int)); // a type without texts adds nothing
    EXPECT_TRUE(desconhecido.Items.empty());
    EXPECT_EQ(desconhecido.ItemIndex, -1); // and selects nothing: there is no first item

    TComboItens preenchido;
    preenchido.Items = {"antigo"};
    TPreencheCombos::combo(preenchido, typeid(TTipoFolhaGPS)); // a filled combo stays as it is
    EXPECT_EQ(preenchido.Items, std::vector<std::string>{"antigo"});
    EXPECT_EQ(preenchido.ItemIndex, -1);
}

TEST(PayrollUtils, ComboFilledByTheHRListsIsKept) {
    TComboItens c;
    TPreencheCombos::combo(c, typeid(TOrVerba));
    ASSERT_EQ(c.Items.size(), 33u);
    EXPECT_EQ(c.Items[0], "Nenhuma");
    // For the payroll enumerations above, combo selects the first item; here the list is filled
    // and ItemIndex stays at -1. Code that needs a selection for such a type has to set it itself.
    EXPECT_EQ(c.ItemIndex, -1); // the HR filler's selection is not touched
}

class PayrollUtilsDb : public test::DatabaseTest {
protected:
    void Run(const std::string &sql) { db.Con().ExecuteImmediate(sql); }
    // Creates the company together with one reference row dated 202001, earlier than the reference
    // months used in the tests below. The arguments are pasted into the SQL text: pagto_dec goes
    // in unquoted, so that "null" is a real null and "2025" a number, and nome must not contain an
    // apostrophe.
    void Empresa(int cod, const char *nome, int matriz, const char *pagto_dec = "null") {
        Run("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ, BDPAGTOESTDEC) values (" + std::to_string(cod) +
            ", '" + nome + "', " + std::to_string(matriz) + ", " + pagto_dec + ")");
        Run("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDNOMEMP) values (" + std::to_string(cod) + ", 202001, '" +
            nome + "')");
    }
};

TEST_F(PayrollUtilsDb, JanuaryDiscountOfNegativeComplement) {
    Empresa(1, "Alfa", 1);
    Empresa(2, "Beta", 1);
    Empresa(3, "Gama", 1, "2025");
    // Companies 1 and 2 differ in the fourth value alone. FALSE there leaves the discount in
    // January, TRUE takes company 2 out of it. Company 3 has the same parameters as company 1 and
    // is excluded through the year given to Empresa.
    Run("insert into QRHF_BASE_TEMPPAR values (1, 202301, 'TRUE', 'FALSE', 'FALSE')");
    Run("insert into QRHF_BASE_TEMPPAR values (1, 202601, 'FALSE', 'FALSE', 'FALSE')"); // after the reference
    Run("insert into QRHF_BASE_TEMPPAR values (2, 202301, 'TRUE', 'TRUE', 'FALSE')");
    Run("insert into QRHF_BASE_TEMPPAR values (3, 202301, 'TRUE', 'FALSE', 'FALSE')");

    TComponent owner;
    // The pointer has to start out null: the first call then creates the manager, gives it to
    // owner and runs the query. Later calls that receive the same pointer answer from the rows
    // already loaded. The old text in msg shows that the function replaces it.
    TSQLMGR *q = nullptr;
    std::string msg = "velha";
    EXPECT_TRUE(ValidaPagtoEstouro13Emp(&owner, q, "BREFEMP.BDCODEMP in (1,2,3)", 1, 202501, false, msg));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Owner(), &owner);
    // With the flag false the message is a question to the user about the current company. With it
    // true, as in the calls below, it is a notice that names the company and explains where to
    // change the setting.
    EXPECT_EQ(msg, "Essa empresa está configurada para efetuar DESCONTO \r"
                   "de complemento de 13º salário quando negativo em JANEIRO.\r\r"
                   "Deseja realmente lançar esse desconto em JANEIRO?");
    EXPECT_EQ(q->RecordCount(), 2); // company 3 pays in December from 2025 on

    // The rows of the first call answer for the other companies; a new parameter is not seen.
    Run("update QRHF_BASE_TEMPPAR set BDCALCC13FNNEGEMP = 'FALSE' where BDCODEMP = 2");
    // The loaded row of company 2 still holds TRUE although the table now says FALSE, so the
    // answer is false and msg is emptied. The fresh manager at the end of the test gives true for
    // the same company and month.
    EXPECT_FALSE(ValidaPagtoEstouro13Emp(&owner, q, "BREFEMP.BDCODEMP in (1,2,3)", 2, 202501, true, msg));
    EXPECT_EQ(msg, "");
    // Company 3 is not among the two loaded rows, which gives false; company 1 is, which gives
    // true.
    EXPECT_FALSE(ValidaPagtoEstouro13Emp(&owner, q, "", 3, 202501, true, msg));
    EXPECT_TRUE(ValidaPagtoEstouro13Emp(&owner, q, "", 1, 202501, true, msg));
    EXPECT_EQ(msg, "A empresa 1 está configurada para efetuar DESCONTO de complemento de 13º salário quando "
                   "negativo em JANEIRO. Caso deseje efetuar na folha de dezembro acesse o cadastro da empresa na aba "
                   "Parâmetros de cálculos e marque campo \"Desconta o líquido do complemento de 13º negativo na "
                   "folha de dezembro\".");

    TSQLMGR *nova = nullptr;
    EXPECT_TRUE(ValidaPagtoEstouro13Emp(&owner, nova, "2", 2, 202501, true, msg)); // a fresh manager sees the change
}

TEST_F(PayrollUtilsDb, EmploymentInAnotherCompanyOfTheGroup) {
    // Companies 1 and 2 share head office 1, and company 9 is its own. The second argument of
    // ValidaCPFVinculo limits the search to one such group.
    Empresa(1, "Matriz", 1);
    Empresa(2, "filial são joão", 1);
    Empresa(9, "Outro grupo", 9);
    auto contrato = [&](int emp, int col, const char *cpf) {
        Run("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDDATAADMCOL) values (" +
            std::to_string(emp) + ", " + std::to_string(col) + ", 'Ana', '" + cpf + "', '2020-01-01')");
    };
    contrato(1, 10, "123.456.789-09");
    contrato(2, 20, "123.456.789-09");
    contrato(9, 90, "987.654.321-00");

    std::string msg;
    // True means that the CPF has a contract in a company other than the one asked about. Company
    // 1 holds contract 10 for the same CPF, yet the message lists company 2 alone. Its name was
    // stored in lower case and comes out in capitals, accented letters included.
    EXPECT_TRUE(ValidaCPFVinculo(1, 1, "123.456.789-09", "A carta de referência", msg));
    EXPECT_EQ(msg, "A carta de referência deste vínculo deve ser emitida na empresa: \r2 – FILIAL SÃO JOÃO.");
    EXPECT_FALSE(ValidaCPFVinculo(2, 0, "111.111.111-11", "X", msg)); // head office 0 passes null
    EXPECT_EQ(msg, "");
    EXPECT_TRUE(ValidaCPFVinculo(1, 0, "987.654.321-00", "X", msg)); // null: every company
    // Company 9 is the sole holder of this CPF, and a contract in the company asked about does not
    // count, so the answer is false.
    EXPECT_FALSE(ValidaCPFVinculo(9, 9, "987.654.321-00", "X", msg));
    EXPECT_FALSE(ValidaCPFVinculo(1, 1, "x') or 1=1 --", "X", msg)); // the CPF travels quoted
}

TEST_F(PayrollUtilsDb, ProcessAutomationConference) {
    // The functions tested here take no company, employee, month or thread as arguments; they read
    // these process-wide variables. They must be set before the first call, and the last line of
    // the test returns them to zero so that later tests do not inherit them.
    WP_EMPRESA_PROCESSO = 1;
    WP_COL_KAVRO = 25;
    WP_REF_KAVRO = 202405;
    WP_CODTHREAD_KAVRO = 7;
    WP_CODPROCESSO_KAVRO = 3;
    TComponent owner;
    EXPECT_FALSE(EmailJaEviadoPeloKavro(&owner));
    Run("insert into QSH_EMP_TCONFERENCIA_FOLHA (BDCODEMP, BDCODCOL, BDREFPROC, BDCODAUTOTHREAD, BDCONFERIDO, "
        "BDEMAIL, BDJOVREPORT) values (1, 25, 202405, 7, 'TRUE', 3, 0)");
    Run("insert into QSH_EMP_TCONFERENCIA_FOLHA (BDCODEMP, BDCODCOL, BDREFPROC, BDCODAUTOTHREAD, BDCONFERIDO, "
        "BDEMAIL, BDJOVREPORT) values (1, 25, 202405, 8, 'TRUE', 0, 1)");
    // The e-mail check looks at the row of the current thread: thread 7 has 3 in BDEMAIL and
    // counts as sent, thread 8 has 0 and does not. The report check also succeeds under thread 7,
    // whose own row has 0, because the row of thread 8 has 1.
    EXPECT_TRUE(EmailJaEviadoPeloKavro(&owner));
    EXPECT_TRUE(JOVReportJaEviadoPeloKavro(&owner)); // any thread
    WP_CODTHREAD_KAVRO = 8;
    EXPECT_FALSE(EmailJaEviadoPeloKavro(&owner));

    // For thread 8 a row exists, so it is changed to FALSE and receives the process code 3. For
    // thread 9 there is none, so one is inserted, which brings the table to three rows. The row of
    // thread 7 keeps its TRUE.
    DesmarcaConferenciaKavro(&owner);
    WP_CODTHREAD_KAVRO = 9;
    DesmarcaConferenciaKavro(&owner);
    auto r = db.Con().Query("select BDCODAUTOTHREAD, BDCONFERIDO, BDCODPROCESSO from QSH_EMP_TCONFERENCIA_FOLHA "
                            "order by BDCODAUTOTHREAD");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0][1].AsString(), "TRUE");
    EXPECT_EQ(r.rows[1][1].AsString(), "FALSE");
    EXPECT_EQ(r.rows[1][2].AsInteger(), 3);
    EXPECT_EQ(r.rows[2][0].AsInteger(), 9);
    EXPECT_EQ(owner.Components().size(), 0u); // the query managers are freed
    WP_EMPRESA_PROCESSO = WP_COL_KAVRO = WP_REF_KAVRO = WP_CODTHREAD_KAVRO = WP_CODPROCESSO_KAVRO = 0;
}
