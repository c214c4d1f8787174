// The pay-item launch screens: the date rules of every launch screen in one table, the checks before a
// save or a launch, and a launch saved through its screen read by the next calculation of its
// employees, or not when the month is outside its dates.
#include "platform/jovconn/uConexao.h"
#include "screens/calculo/uCalculoGeralFolhaNormal.h"
#include "screens/launch/uLanc_Verbas_Sim.h"
#include "screens/launch/uPadrao_Lanc_Verbas_Sim_Nao.h"
#include "screens/launch/uProcessoLancaVerbasSim.h"
#include "support/TelaTeste.h"

#include <cmath>

namespace folha::test {
namespace {

class LancamentoVerbasTeste : public TTelaTeste {
protected:
    LancamentoVerbasTeste() { contexto.Referencia = 202601; }
    static void Exec(const std::string &sql) { ConexaoAtual()->Execute(sql); }
    static int Conta(const std::string &sql) { return ConexaoAtual()->Query(sql).rows.at(0).at(0).AsInteger(); }
    static double Valor(const std::string &sql) {
        const auto r = ConexaoAtual()->Query(sql);
        return r.rows.empty() || r.rows[0][0].IsNull() ? -1 : r.rows[0][0].AsFloat();
    }
    //! Types into an edit and leaves it, as the page does.
    template <class T> static void Digita(T &t, TCampoTela &e, const std::string &texto) {
        if (e.OnEnter)
            e.OnEnter();
        t.Foco = e.Name;
        e.SetText(texto);
        t.Foco.clear();
        if (e.OnExit)
            e.OnExit();
    }
    //! The month 01/2026 of company 1 calculated by the general screen.
    void CalculaJaneiro(const std::string &colaborador) {
        TfrCalculoGeralFolhaNormal g(nullptr);
        g.edCODEMP.SetText("1");
        g.edCODEMPExit();
        g.edCODCOL.SetText(colaborador);
        g.edREFERENCIA.SetText("01/2026");
        g.spExecutar.Click();
        ASSERT_EQ(g.FResultado.calculados.size(), 1u);
    }
    std::string UltimaMensagem() const { return dialogos.Mensagens.empty() ? "" : dialogos.Mensagens.back().Texto; }
};

// Every launch screen checks a date's parts by one table; only February's text in a year not a
// multiple of 4 differs ("ano informados" in the included-item registration, "infordados" elsewhere).
TEST_F(LancamentoVerbasTeste, RegrasDeDataDeTodasAsTelasDeLancamento) {
    struct Caso {
        int dia, mes, ano;
        const char *motivo; // "" accepted; "FEV" February's own text
    } casos[] = {
        {29, 2, 2024, ""},
        {29, 2, 0, ""},
        {29, 2, 2023, "FEV"},
        {28, 2, 2023, ""},
        {30, 2, 0, "Dia inválido para o mês informado."},
        {30, 2, 2024, "Dia inválido para o mês informado."},
        {31, 4, 2026, "Dia inválido para o mês informado."},
        {31, 11, 0, "Dia inválido para o mês informado."},
        {31, 5, 2026, ""},
        {31, 0, 0, ""},
        {32, 13, 1800, "Dia Inválido."},
        {1, 13, 2026, "Mês inválido."},
        {1, 1, 1899, "Ano inválido."},
        {0, 0, 0, ""},
    };
    TfrLanc_Verbas_Sim_Empresa sim(nullptr);
    TfrLanc_Verbas_Nao_Empresa nao(nullptr);
    TfrLanc_Verbas_Sim_Colaborador lancSim(nullptr);
    TfrProcessoLancaVerbasSimColaboradores processo(nullptr);
    const std::string informados = "Dia inválido para o mês informado e ano informados.",
                      infordados = "Dia inválido para o mês informado e ano infordados.";
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.dia) + "/" + std::to_string(c.mes) + "/" + std::to_string(c.ano));
        const std::string m = c.motivo;
        struct Tela {
            const char *nome;
            std::function<bool()> valida;
            std::string fevereiro;
        } telas[] = {
            {"TfrLanc_Verbas_Sim", [&] { return sim.ValidaData(c.dia, c.mes, c.ano); }, informados},
            {"TfrLanc_Verbas_Nao", [&] { return nao.ValidaData(c.dia, c.mes, c.ano); }, infordados},
            {"TfrPadrao_Lanc_Verbas_Sim", [&] { return lancSim.ValidaData(c.dia, c.mes, c.ano); }, infordados},
            {"TfrProcessoLancaVerbasSim", [&] { return processo.ValidaData(c.dia, c.mes, c.ano); }, infordados},
        };
        for (const Tela &t : telas) {
            SCOPED_TRACE(t.nome);
            dialogos.Mensagens.clear();
            EXPECT_EQ(t.valida(), m.empty());
            EXPECT_EQ(UltimaMensagem(), m == "FEV" ? t.fevereiro : m);
        }
    }
}

TEST_F(LancamentoVerbasTeste, OkSoForaDaDataInicialEDataFinalAntesDaInicial) {
    TfrLanc_Verbas_Sim_Empresa t(nullptr);
    // Entering the item or a first-date edit disables spOK; a valid date left re-enables it.
    t.edCodVer.OnEnter();
    EXPECT_FALSE(t.spOK.Enabled);
    Digita(t, t.edDiaInicial, "31");
    Digita(t, t.edMesInicial, "04");
    EXPECT_FALSE(t.spOK.Enabled);
    EXPECT_EQ(t.Foco, "edMesInicial") << "the refused date keeps the clerk in its edit";
    Digita(t, t.edDiaInicial, "30");
    EXPECT_TRUE(t.spOK.Enabled);
    // A part typed as 0 is emptied.
    Digita(t, t.edAnoInicial, "0");
    EXPECT_EQ(t.edAnoInicial.Text, "");
    struct Caso {
        TDataLancamento ini, fim;
        bool antes;
    } casos[] = {
        {{10, 3, 2026}, {9, 3, 2026}, true}, {{10, 3, 2026}, {10, 3, 2026}, false}, {{0, 3, 2026}, {0, 2, 2026}, true},
        {{0, 0, 2026}, {0, 0, 2025}, true},  {{10, 3, 2026}, {0, 2, 2026}, false},  {{0, 3, 0}, {0, 2, 0}, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DataFinalAntesDaInicial(c.ini, c.fim), c.antes)
            << c.ini.Dia << "/" << c.ini.Mes << "/" << c.ini.Ano << " - " << c.fim.Dia << "/" << c.fim.Mes << "/"
            << c.fim.Ano;
    t.edDiaInicial.Text = "10", t.edMesInicial.Text = "3", t.edAnoInicial.Text = "2026";
    t.edDiaFinal.Text = "9", t.edMesFinal.Text = "3";
    Digita(t, t.edAnoFinal, "2026");
    EXPECT_EQ(UltimaMensagem(), "Referência final não pode ser menor que a inicial!");
    EXPECT_EQ(t.Foco, "edDiaInicial");
    EXPECT_FALSE(t.spCopiar.Enabled);
    EXPECT_EQ(t.FIndexFieldNames, "BDCODEMP;BDCODVER;BDANOINIVSEMP;BDMESINIVSEMP;BDDIAINIVSEMP");
}

TEST_F(LancamentoVerbasTeste, AntesDeGravarVerbaNaoCadastradaPassaNoCadastroEPensaoBloqueia) {
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (901, 'Pensão alimentícia', "
         "'0.030.0.1')");
    Exec("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDCLAVER) values (902, 'Plano de saúde', "
         "'0.030.1.0')");
    struct Caso {
        const char *verba, *dia, *mes, *ano;
        bool grava;      // company level (1.124)
        bool lanca;      // the launch process (11.133)
        const char *msg; // the last message
    } casos[] = {
        {"", "", "", "", false, false, "Verba não informada!"},
        {"999", "", "", "", true, false, ""},
        {"901", "", "", "", false, false, "pensão alimentícia"},
        {"902", "", "", "", true, true, "planos de saúde"},
        {"12", "", "", "", true, true, "Lançamentos/^Faltas"},
        {"6", "29", "2", "2027", false, false, "Dia inválido para o mês informado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.verba);
        TfrLanc_Verbas_Sim_Empresa t(nullptr);
        TfrProcessoLancaVerbasSimColaboradores p(nullptr);
        for (TEditsLancamentoVerba *e : std::initializer_list<TEditsLancamentoVerba *>{&t, &p}) {
            e->edCodVer.Text = c.verba;
            e->edDiaInicial.Text = c.dia, e->edMesInicial.Text = c.mes, e->edAnoInicial.Text = c.ano;
        }
        dialogos.Mensagens.clear();
        EXPECT_EQ(t.PodeGravar(), c.grava);
        EXPECT_NE(UltimaMensagem().find(c.msg), std::string::npos) << UltimaMensagem();
        dialogos.Mensagens.clear();
        EXPECT_EQ(p.PodeIniciarProcesso(), c.lanca);
        if (std::string(c.verba) == "999") {
            EXPECT_EQ(UltimaMensagem(), "Verba não cadastrada!");
        }
    }
}

// A commission of 200,00 a month included for company 1 reaches the next calculation of its employees:
// the item is paid with its weekly rest (Lei 605/49, TST Súmula 27: 200,00 / 26 working days of 01/2026
// x 5 Sundays and holidays (4, 11, 18, 25 and 1 January) = 38,46), and both, earnings subject to INSS
// (Lei 8.212/91 art. 28 I), raise the INSS base by 238,46. Launched from 03/2026 on, January's
// calculation does not see it.
TEST_F(LancamentoVerbasTeste, LancamentoDaEmpresaGravadoEntraNoCalculoSeguinteSoEmSuasDatas) {
    CalculaJaneiro("4");
    const double base = Valor("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 4 and BDREFFN = 202601");
    ASSERT_GT(base, 0);
    ASSERT_LT(base + 200, 8475.55) << "below the INSS ceiling";
    struct Caso {
        const char *nome, *mes;
        double comissao, dsr; // -1: absent
    } casos[] = {{"de 01/2026", "1", 200.00, std::round(200.00 / 26 * 5 * 100) / 100}, {"de 03/2026", "3", -1, -1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from QRHF_EMP_TVSEMP where BDCODVER = 6");
        TfrLanc_Verbas_Sim_Empresa t(nullptr);
        t.edCODEMP.Text = "1";
        Digita(t, t.edCodVer, "6");
        EXPECT_EQ(t.pnDescVer.Caption, "Comissões");
        Digita(t, t.edDiaInicial, "1");
        Digita(t, t.edMesInicial, c.mes);
        Digita(t, t.edAnoInicial, "2026");
        Digita(t, t.edFormulaValor, "200");
        ASSERT_TRUE(t.spOK.Enabled);
        EXPECT_TRUE(t.spOKClick());
        EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVSEMP where BDCODEMP = 1 and BDCODVER = 6"), 1);
        CalculaJaneiro("4");
        EXPECT_NEAR(Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 4 and BDREFFN = 202601 and "
                          "BDCODVER = 6"),
                    c.comissao, 0.005);
        EXPECT_NEAR(Valor("select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 4 and BDREFFN = 202601 and "
                          "BDCODVER = 28"),
                    c.dsr, 0.005);
        EXPECT_NEAR(Valor("select BDBINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 4 and BDREFFN = 202601"),
                    base + (c.comissao > 0 ? c.comissao + c.dsr : 0), 0.005);
    }
    // The saved row loads back with its empty parts empty.
    TfrLanc_Verbas_Sim_Empresa t(nullptr);
    t.edCODEMP.Text = "1", t.edCodVer.Text = "6", t.edDiaInicial.Text = "1", t.edMesInicial.Text = "3",
    t.edAnoInicial.Text = "2026";
    ASSERT_TRUE(t.CarregaRegistro());
    EXPECT_EQ(t.edFormulaValor.Text, "200");
    EXPECT_EQ(t.edAnoFinal.Text, "");
}

TEST_F(LancamentoVerbasTeste, LancamentoDoColaboradorAvisaRegistroJaLancadoENaoGravaDataRecusada) {
    TfrLanc_Verbas_Sim_Colaborador t(nullptr);
    t.edCODEMP.Text = "1";
    Digita(t, t.edChave, "4");
    Digita(t, t.edCodVer, "6");
    Digita(t, t.edDiaInicial, "1");
    Digita(t, t.edMesInicial, "1");
    Digita(t, t.edAnoInicial, "2026");
    EXPECT_TRUE(t.spOKClick());
    TfrLanc_Verbas_Sim_Colaborador outro(nullptr);
    outro.edCODEMP.Text = "1";
    Digita(outro, outro.edChave, "4");
    Digita(outro, outro.edCodVer, "6");
    Digita(outro, outro.edDiaInicial, "1");
    Digita(outro, outro.edMesInicial, "1");
    dialogos.Mensagens.clear();
    Digita(outro, outro.edAnoInicial, "2026");
    EXPECT_EQ(UltimaMensagem(), "Registro já lançado na chave 4.");
    EXPECT_EQ(outro.Foco, "edAnoInicial");
    // A date refused is not saved.
    Digita(outro, outro.edDiaInicial, "31");
    Digita(outro, outro.edMesInicial, "4");
    EXPECT_FALSE(outro.spOKClick());
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVSCOL where BDCODEMP = 1 and BDCODCOL = 4 and BDCODVER = 6"), 1);
}

} // namespace
} // namespace folha::test
