// The individual calculation screens driven as a clerk drives them: company, employee and month typed,
// the month edit left, the grid's keys, PageDown to store, Ctrl+Delete to delete; the questions and
// authorisations answered from the test's queue. A fake leaf shows the base's flow (hooks, states,
// rights, locks and the eSocial closure); the normal-payroll leaf stores and deletes real rows.
#include "engine/uCalculo.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/other/selfemployed/uCalculo_Autonomo.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uUsuarioMGR.h"
#include "platform/jovcomp2/uEventosESocial.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uUtil_RH.h"
#include "screens/calculo/uCalculoIndividualFolhaNormal.h"
#include "support/TelaTeste.h"

#include <algorithm>

namespace folha::test {
namespace {

using namespace teclas;

//! A leaf with no calculation kind: it reads the stored month of the normal payroll and "calculates"
//! a salary and a deduction of its own, telling which hooks ran.
class TTelaFalsa : public TfrPadraoCalculo_Individual {
public:
    explicit TTelaFalsa(TComponent *o) : TfrPadraoCalculo_Individual(o), FDAO(TVerbaFNMGR::CreateMgr(nullptr)) {}
    std::string ClassName() const override { return "TTelaFalsa"; }
    std::vector<std::string> Hooks;
    double Salario = 3000, Desconto = 450;
    void SaiDoCalculo() override { Hooks.push_back("SaiDoCalculo"); }
    void MontaInterfaceCalculo() override { Caption = "Cálculo de teste"; }
    bool ExisteFolha() override {
        Hooks.push_back("ExisteFolha");
        FDAO->Select_Verbas_CalcInd(edCODEMP.AsInteger(), edCODCOL.AsInteger(), fReferenciaCalculo());
        return !FDAO->Eof();
    }
    void CarregaFolha() override {
        Hooks.push_back("CarregaFolha");
        FDAO->First();
        TfrPadraoCalculo_Individual::CarregaFolha();
    }
    void Preenche(TListaVerbasGrid &l) {
        l.Clear();
        TVerbaGrid &s = *l.Add();
        s.FCodVerba = 1;
        s.FDescVerba = "Salário";
        s.FValorVerba = Salario;
        s.FIncidINSS = TVerbaIncidencia::viFolha_Normal;
        TVerbaGrid &d = *l.Add();
        d.FCodVerba = 2000;
        d.FDescVerba = "Desconto";
        d.FTipoCodVerba = TVerbaProvDesc::vpdDesconto;
        d.FValorVerba = Desconto;
    }
    void CalculaFolha(TListaVerbasGrid &l) override {
        Hooks.push_back("CalculaFolha");
        TfrPadraoCalculo_Individual::CalculaFolha(l);
        Preenche(l);
    }
    void RecalculaFolha(TListaVerbasGrid &l) override {
        Hooks.push_back("RecalculaFolha");
        TfrPadraoCalculo_Individual::RecalculaFolha(l);
        Preenche(l);
    }
    void GravaFolha(TListaVerbasGrid &) override { Hooks.push_back("GravaFolha"); }
    void RollbackCalculo() override { Hooks.push_back("RollbackCalculo"); }
    void ExcluiFolha() override { Hooks.push_back("ExcluiFolha"); }
    TDAOFactory *GetDAOVerbas() override { return FDAO.get(); }
    bool ExisteFolhaAutomatica() override { return false; }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    bool Chamou(const std::string &h) const { return std::count(Hooks.begin(), Hooks.end(), h) > 0; }

private:
    std::unique_ptr<TVerbaFNMGR> FDAO;
};

class CalculoIndividualTeste : public TTelaTeste {
protected:
    CalculoIndividualTeste() { contexto.Referencia = 202601; }

    template <class T = TTelaFalsa> std::unique_ptr<T> Tela() { return TfrPadraoCalc_Individual::Create<T>(nullptr); }
    //! Types company, employee and month and leaves the month edit, as a clerk does.
    void Abre(TfrPadraoCalculo_Individual &t, int prCol, const std::string &prRef, int prEmp = 1) {
        t.Executa("edCODEMP", "entrar");
        t.Executa("edCODEMP", "alterar", {{"texto", Variant(std::to_string(prEmp))}});
        t.Executa("edCODEMP", "sair");
        t.Executa("edCODCOL", "entrar");
        t.Executa("edCODCOL", "alterar", {{"texto", Variant(std::to_string(prCol))}});
        t.Executa("edCODCOL", "sair");
        t.Executa("edREFFN", "entrar");
        t.Executa("edREFFN", "alterar", {{"texto", Variant(prRef)}});
        t.Executa("edREFFN", "sair");
    }
    static std::string Botoes(TfrPadraoCalc_Individual &t) {
        return std::string(t.spOK.Enabled ? "OK " : "-- ") + (t.spExcluir.Enabled ? "Excluir " : "-- ") +
               (t.spRecalcularFolha.Enabled ? "Recalcular" : "--");
    }
    static int Conta(const std::string &sql) { return ConexaoAtual()->Query(sql).rows.at(0).at(0).AsInteger(); }
    bool Mostrou(const std::string &texto) const {
        for (const auto &t : Textos())
            if (t == texto)
                return true;
        return false;
    }
    //! The lines of the audit entries written, oldest first.
    static std::vector<std::string> Auditoria(int prTipo) {
        std::vector<std::string> l;
        for (const auto &r :
             ConexaoAtual()
                 ->Query("select BDACAO, BDCHAVES from QRH_LOG_EVENTOS where BDTIPOACAO = ? order by BDCODLOG",
                         {Variant(prTipo)})
                 .rows)
            l.push_back(r[1].AsString() + "|" + r[0].AsString());
        return l;
    }
};

const std::string PerguntaFechadoCarga =
    "Este período encontra-se fechado no eSocial, para retificar/excluir o cálculo é necessário realizar o processo "
    "de reabertura do eSocial.\r\n\r\nSe deseja recalcular/alterar/excluir o cálculo da folha selecione “Sim” \rSe "
    "deseja consultar o cálculo da folha selecione “Não” ";
const std::string PerguntaFechadoGrava =
    "Este período encontra-se fechado no eSocial, ao gravar este cálculo será gerado automaticamente o evento\rS-1298 "
    "de reabertura e após deverá ser realizado o processo de fechamento dos eventos periódicos do eSocial.\r\n\r\n"
    "Deseja continuar?";

// --- the transition table of loading, calculating and storing ----------------------------------------

TEST_F(CalculoIndividualTeste, TransicoesDeCargaPorGravadoBloqueioFechamentoEDireitos) {
    struct Caso {
        const char *nome;
        const char *ref;    // 12/2025 is stored for employee 4, 01/2026 is not
        bool bloqueio;      // an entry lock on the month
        bool fechado;       // the month closed in eSocial
        int resposta;       // to the closure question
        bool autoriza;      // the authorisation asked after Yes
        int direitos;       // the user's rights
        const char *status; // after leaving the month edit
        const char *botoes;
        bool calculou; // CalculaFolha ran
        bool alterou;  // the grid's AlterouCalculo
    };
    const int todos = tpInsert | tpDelete | tpUpdate | tpSearch;
    const Caso casos[] = {
        {"novo", "01/2026", false, false, 0, false, todos, "Novo registro", "OK -- Recalcular", true, true},
        {"gravado", "12/2025", false, false, 0, false, todos, "Gravado", "OK Excluir Recalcular", false, false},
        {"gravado sem excluir", "12/2025", false, false, 0, false, tpInsert | tpUpdate | tpSearch, "Gravado",
         "OK -- Recalcular", false, false},
        {"só consulta", "12/2025", false, false, 0, false, tpSearch, "Gravado", "-- -- --", false, false},
        {"sem consultar", "01/2026", false, false, 0, false, tpInsert | tpUpdate, "", "-- -- --", false, false},
        {"bloqueado e novo", "01/2026", true, false, 0, false, todos, "", "-- -- --", false, false},
        {"bloqueado e gravado", "12/2025", true, false, 0, false, todos, "Gravado", "-- -- --", false, false},
        {"fechado, Sim, autorizado", "12/2025", false, true, mrYes, true, todos, "Gravado", "OK Excluir Recalcular",
         false, false},
        {"fechado, Não", "12/2025", false, true, mrNo, false, todos, "Gravado", "-- -- --", false, false},
        {"fechado, Esc", "12/2025", false, true, mrCancel, false, todos, "Gravado", "-- -- --", false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from QRH_BLOQUEIOS_LANCAMENTOS");
        Exec("delete from QRH_ESOCIAL_FECHAMENTO");
        const int ref = std::string(c.ref) == "12/2025" ? 202512 : 202601;
        if (c.bloqueio)
            Exec("insert into QRH_BLOQUEIOS_LANCAMENTOS (BDCODBLOQ, BDCODEMP, BDDATAINI, BDDATAFIM) values (1, 1, '" +
                 std::string(ref == 202512 ? "2025-12-01', '2025-12-31'" : "2026-01-01', '2026-01-31'") + ")");
        if (c.fechado)
            Exec("insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF) values (1, " + std::to_string(ref) + ")");
        if (c.resposta)
            dialogos.ResponderBotao(c.resposta);
        if (c.resposta == mrYes)
            dialogos.Autorizar(c.autoriza);
        permissoes.Permissoes = c.direitos;
        dialogos.Mensagens.clear();
        auto t = Tela();
        Abre(*t, 4, c.ref);
        EXPECT_EQ(t->lbStatusLabel.Caption, c.status);
        EXPECT_EQ(Botoes(*t), c.botoes);
        EXPECT_EQ(t->Chamou("CalculaFolha"), c.calculou);
        EXPECT_EQ(t->sgVerbas->AlterouCalculo(), c.alterou);
        EXPECT_EQ(Mostrou(PerguntaFechadoCarga), c.fechado);
        // While a calculation is on screen the navigation stays off.
        EXPECT_EQ(t->spProximoRegistro.Enabled, !(c.direitos & tpSearch));
    }
}

TEST_F(CalculoIndividualTeste, DireitosQueFaltamVaoAoBalaoNaOrdemExcluirAlterarIncluir) {
    permissoes.Permissoes = tpSearch | tpUpdate;
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    EXPECT_TRUE(t->Balao.Visivel);
    EXPECT_EQ(t->Balao.Titulo, "Permissões do usuário");
    EXPECT_EQ(t->Balao.Linhas,
              (std::vector<std::string>{"Administrador, você não tem permissão para as seguintes ações:", " - excluir ",
                                        " - incluir "}));
}

TEST_F(CalculoIndividualTeste, ArmazenarChamaGravaFolhaEscreveAuditoriaEEsvaziaATela) {
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    ASSERT_EQ(t->lbStatusLabel.Caption, "Novo registro");
    EXPECT_EQ(t->pnLiquido.Caption, "R$ 2.550,00"); // 3000 - 450
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    EXPECT_TRUE(t->Chamou("GravaFolha"));
    EXPECT_EQ(t->lbStatusLabel.Caption, "");
    EXPECT_EQ(t->pnLiquido.Caption, "R$ 0,00");
    EXPECT_EQ(t->Foco, "edCODCOL");
    EXPECT_EQ(Auditoria(logProcesso),
              (std::vector<std::string>{"BDCODEMP=1;BDCODCOL=4|Cálculo individual Folha normal(Novo)"}));
    // Nothing changed since: PageDown stores nothing but empties the screen.
    t->Hooks.clear();
    Abre(*t, 4, "12/2025");
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    EXPECT_FALSE(t->Chamou("GravaFolha"));
    EXPECT_EQ(t->sgVerbas->RowCount(), 2);
}

TEST_F(CalculoIndividualTeste, PageDownSemOkChegaAGradeEEscNaGradeAbandonaComPergunta) {
    permissoes.Permissoes = tpSearch; // no store
    auto t = Tela();
    Abre(*t, 4, "12/2025");
    ASSERT_FALSE(t->spOK.Enabled);
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    EXPECT_FALSE(t->Chamou("GravaFolha"));
    // Esc on a changed calculation asks; No keeps it.
    permissoes.Permissoes = tpInsert | tpDelete | tpUpdate | tpSearch;
    Abre(*t, 4, "01/2026");
    dialogos.ResponderBotao(mrNo);
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_ESCAPE)}});
    EXPECT_EQ(t->lbStatusLabel.Caption, "Novo registro");
    EXPECT_TRUE(Mostrou("Deseja abandonar as alterações feitas no cálculo?"));
    dialogos.ResponderBotao(mrYes);
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_ESCAPE)}});
    EXPECT_EQ(t->lbStatusLabel.Caption, "");
    EXPECT_TRUE(t->Chamou("SaiDoCalculo"));
    EXPECT_TRUE(t->spProximoRegistro.Enabled);
}

TEST_F(CalculoIndividualTeste, F5RecalculaEMudaParaAlterandoNumGravado) {
    auto t = Tela();
    Abre(*t, 4, "12/2025");
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_F5)}});
    EXPECT_TRUE(t->Chamou("RecalculaFolha"));
    EXPECT_EQ(t->lbStatusLabel.Caption, "Alterando");
    EXPECT_EQ(t->imStatus, "editando");
    EXPECT_TRUE(t->sgVerbas->AlterouCalculo());
    // The hooks before a calculation run in their order.
    const auto &h = t->Hooks;
    const auto rb = std::find(h.begin(), h.end(), "RollbackCalculo"),
               rc = std::find(h.begin(), h.end(), "RecalculaFolha");
    EXPECT_LT(rb, rc);
}

TEST_F(CalculoIndividualTeste, NavegacaoSoMostraOGravadoSemCalcularNemGravar) {
    auto t = Tela();
    t->Executa("edCODEMP", "alterar", {{"texto", Variant("1")}});
    t->edREFFN.Text = "12/2025";
    t->Executa("spPrimeiroRegistro", "clicar");
    EXPECT_EQ(t->edCODCOL.Text, "1");
    t->Executa("spProximoRegistro", "clicar");
    t->Executa("spProximoRegistro", "clicar");
    t->Executa("spProximoRegistro", "clicar");
    EXPECT_EQ(t->edCODCOL.Text, "4");
    EXPECT_EQ(t->lbStatusLabel.Caption, "Gravado");
    EXPECT_FALSE(t->Chamou("CalculaFolha"));
    EXPECT_EQ(Botoes(*t), "-- -- --");
    EXPECT_TRUE(t->spPrimeiroRegistro.Enabled);
}

// --- the employee and the month ----------------------------------------------------------------------

TEST_F(CalculoIndividualTeste, QuemPodeSerCalculadoNoMes) {
    // Employee 5 transferred out on 01/01/2026: his last day is 31/12/2025.
    Exec(
        "insert into QRH_EMP_TTRANSCOL (BDCODTRANS, BDCODEMPORIG, BDCODCOLORIG, BDCODEMPDEST, BDCODCOLDEST, BDDATATRF) "
        "values (1, 1, 5, 2, 5, '2026-01-01')");
    struct Caso {
        int col;
        const char *ref;
        bool permiteDemitidos;
        const char *mensagem; // empty: calculated
        const char *nota;     // the red note beside the totals
    };
    const Caso casos[] = {
        {5, "01/2026", false, "Esse colaborador/contribuinte foi transferido da empresa (31/12/2025)", ""},
        {5, "12/2025", false, "", ""},
        {5, "01/2026", true, "", "Transferido em: 31/12/2025"},
        {24, "01/2026", false, "Esse colaborador/contribuinte já foi desligado da empresa (15/03/2019)", ""},
        {24, "01/2026", true, "", "Demitido em: 15/03/2019"},
        {4, "10/2018", false, "A data de admissão é posterior a competência do cálculo (05/11/2018)", ""},
        {4, "11/2018", false, "", ""},
        {999, "01/2026", false, "Colaborador/contribuinte não existe!", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.col) + " " + c.ref);
        dialogos.Mensagens.clear();
        auto t = Tela();
        t->FPermiteDemitidos = c.permiteDemitidos;
        Abre(*t, c.col, c.ref);
        EXPECT_EQ(t->Chamou("CalculaFolha") || t->Chamou("CarregaFolha"), std::string(c.mensagem).empty());
        if (*c.mensagem) {
            EXPECT_TRUE(Mostrou(c.mensagem)) << (Textos().empty() ? "" : Textos().back());
            EXPECT_EQ(t->Foco, "edCODCOL");
        }
        EXPECT_EQ(t->lbEstaDemitido.Caption, c.nota);
        if (*c.nota) {
            EXPECT_EQ(t->lbEstaDemitido.Cor, "red");
        }
    }
}

TEST_F(CalculoIndividualTeste, PeriodoDoBloqueioPeloTipoDoCampoDeCompetencia) {
    contexto.Referencia = 202603; // the workstation's month
    struct Caso {
        TTipoData tipo;
        const char *texto;
        int inicio, fim; // YYYYMMDD
    };
    const Caso casos[] = {
        {TTipoData::tdReferencia, "02/2024", 20240201, 20240229},
        {TTipoData::tdAno, "2025", 20250301, 20250331},
        {TTipoData::tdMes, "2", 20260201, 20260228},
        {TTipoData::tdDia, "15", 20260315, 20260315},
        {TTipoData::tdDiaMes, "10/07", 20260710, 20260710},
        {TTipoData::tdDataBrasil, "05/08/2025", 20250805, 20250805},
    };
    for (const Caso &c : casos) {
        auto t = Tela();
        t->edREFFNTipo = c.tipo;
        t->edREFFN.Text = c.texto;
        EXPECT_EQ(t->GetDataInicioBloqCalc().YYYYMMDD(), c.inicio) << c.texto;
        EXPECT_EQ(t->GetDataFimBloqCalc().YYYYMMDD(), c.fim) << c.texto;
    }
    // A year edit's month is the year's December.
    auto t = Tela();
    t->edREFFNTipo = TTipoData::tdAno;
    t->edREFFN.Text = "2025";
    EXPECT_EQ(t->fReferenciaCalculo(), 202512);
}

TEST_F(CalculoIndividualTeste, BloqueioPorDataEMensagemDoBloqueio) {
    Exec("insert into QRH_BLOQUEIOS_LANCAMENTOS (BDCODBLOQ, BDCODEMP, BDDATAINI, BDDATAFIM, BDMOTIVO) values "
         "(1, 1, '2025-11-01', '2025-11-30', 'Folha de 11/2025 encerrada')");
    auto t = Tela();
    Abre(*t, 4, "11/2025");
    EXPECT_EQ(Botoes(*t), "-- -- --");
    EXPECT_FALSE(t->Chamou("CalculaFolha"));
    ASSERT_FALSE(dialogos.Listas.empty());
    EXPECT_EQ(dialogos.Listas[0].at(0),
              "Erro: Os lançamentos da empresa 1 estão bloqueados de 01/11/2025 a 30/11/2025 (Folha de 11/2025 "
              "encerrada).");
    // The accounting lock of the month at store: the message names the user and the screen.
    EXPECT_EQ(t->GetMsgBloqueioCalculo(), "Administrador, você não tem permissão para fazer Cálculo de teste para esta "
                                          "data.  Verifique o bloqueio de Cálculo de teste; ou encerramentos de "
                                          "exercício (zeramentos).");
    contexto.Referencia = 202511;
    EXPECT_EQ(t->VerificaBloqueioReferencia(1), t->GetMsgBloqueioCalculo());
    contexto.Referencia = 202512;
    EXPECT_EQ(t->VerificaBloqueioReferencia(1), "");
}

// --- the eSocial closure -----------------------------------------------------------------------------

TEST_F(CalculoIndividualTeste, AutorizacaoRecusadaRecusaAEntradaNaGradeEAProximaCargaPerguntaDeNovo) {
    Exec("insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF) values (1, 202512)");
    auto t = Tela();
    dialogos.ResponderBotao(mrYes);
    dialogos.Autorizar(false);
    Abre(*t, 4, "12/2025");
    EXPECT_EQ(dialogos.Autorizacoes, std::vector<std::string>{DireitoReaberturaESocial});
    // The refusal turns into the grid's refusal of this very entry: nothing is shown, nothing can be done.
    EXPECT_FALSE(t->Chamou("ExisteFolha"));
    EXPECT_EQ(Botoes(*t), "-- -- --");
    EXPECT_EQ(t->lbStatusLabel.Caption, "");
    EXPECT_FALSE(t->FBloqueiaEntradaGridQuandoErraSenha);
    EXPECT_TRUE(t->spProximoRegistro.Enabled);
    // The next load asks again; "Não" shows the stored month for consultation.
    dialogos.Mensagens.clear();
    dialogos.ResponderBotao(mrNo);
    Abre(*t, 4, "12/2025");
    EXPECT_TRUE(Mostrou(PerguntaFechadoCarga));
    EXPECT_TRUE(t->Chamou("ExisteFolha"));
    EXPECT_EQ(t->lbStatusLabel.Caption, "Gravado");
}

TEST_F(CalculoIndividualTeste, PreviaNaoPerguntaNemNaCargaNemAoGravar) {
    Exec("insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF) values (1, 202512)");
    auto t = Tela();
    t->FPrevia = true;
    Abre(*t, 4, "12/2025");
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_F5)}});
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    EXPECT_FALSE(Mostrou(PerguntaFechadoCarga));
    EXPECT_FALSE(Mostrou(PerguntaFechadoGrava));
    EXPECT_TRUE(t->Chamou("GravaFolha"));
    EXPECT_EQ(Conta("select count(*) from QRH_ESOCIAL_REABERTURAS"), 0);
}

TEST_F(CalculoIndividualTeste, ReaberturaDoMesFechadoAoGravarComAuditoria) {
    struct Caso {
        const char *nome;
        bool scp;     // company 1 is the partnership of company 3
        int resposta; // to the question at store
        bool gravou;
        const char *linha4;
    };
    const Caso casos[] = {
        {"própria", false, mrYes, true, "S-1298 Reabertura dos eventos periódicos"},
        {"SCP", true, mrYes, true, "S-1298 Reabertura dos eventos periódicos(Matriz)"},
        {"Não", false, mrNo, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from QRH_LOG_EVENTOS");
        Exec("delete from QRH_ESOCIAL_REABERTURAS");
        Exec("delete from QRH_ESOCIAL_FECHAMENTO");
        Exec("insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF) values (1, 202512)");
        Exec("update TEMPRESAS set BDCODMATRIZ = " + std::string(c.scp ? "0" : "1") + " where BDCODEMP = 1");
        Exec("delete from TEMPRESAS_SCP");
        if (c.scp)
            Exec("insert into TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP) values (3, 1, '1')");
        auto t = Tela();
        dialogos.ResponderBotao(mrYes);
        dialogos.Autorizar(true);
        Abre(*t, 4, "12/2025");
        ASSERT_EQ(t->lbStatusLabel.Caption, "Gravado");
        t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_F5)}}); // the fake's items differ from the stored ones
        dialogos.ResponderBotao(c.resposta);
        t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
        EXPECT_TRUE(Mostrou(PerguntaFechadoGrava));
        EXPECT_EQ(t->Chamou("GravaFolha"), c.gravou);
        EXPECT_EQ(Conta("select count(*) from QRH_ESOCIAL_REABERTURAS where BDEVENTO = 'S-1298' and BDREF = 202512 "
                        "and BDSITUACAO = 'PENDENTE' and BDCODEMP = " +
                        std::string(c.scp ? "3" : "1")),
                  c.gravou ? 1 : 0);
        if (!c.gravou) {
            EXPECT_EQ(t->lbStatusLabel.Caption, "Alterando"); // kept on screen
            continue;
        }
        EXPECT_EQ(Auditoria(logProcesso),
                  (std::vector<std::string>{
                      "BDCODEMP=1;BDCODCOL=4|Evento gerado pela alteração da folha na referência fechada.(Cálculo "
                      "individual - Folha normal)\nApuração: Mensal\nReferência: 12/2025\n" +
                          std::string(c.linha4),
                      "BDCODEMP=1;BDCODCOL=4|Cálculo individual Folha normal(Alteração)"}));
        // Reopened: the month asks no more.
        EXPECT_FALSE(TevtFechaEvPerTolvo::EstaFechado(nullptr, 1, 202512, false));
    }
}

TEST_F(CalculoIndividualTeste, ReaberturaDeUmCalculoDeAutonomo) {
    auto t = Tela();
    t->FEhAutonomo = true;
    t->edCODEMP.Text = "1";
    t->edCODCOL.Text = "4";
    t->edREFFN.Text = "12/2025";
    t->GeraEvtReabertura();
    EXPECT_EQ(Auditoria(logProcesso),
              (std::vector<std::string>{"BDCODEMP=1;BDCODTER=4|Evento gerado pela alteração da folha na referência "
                                        "fechada.(Cálculo individual - Autônomo)\nApuração: Mensal\nReferência: "
                                        "12/2025\nS-1298 Reabertura dos eventos periódicos"}));
    const auto r = ConexaoAtual()->Query("select BDDATAEVENTO, BDFORCARINCLUSAO, BDANUAL from QRH_ESOCIAL_REABERTURAS");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].AsDateTime().YYYYMMDD(), 20251201); // the first day of the month
    EXPECT_EQ(r.rows[0][1].AsString() + r.rows[0][2].AsString(), "TRUEFALSE");
}

TEST_F(CalculoIndividualTeste, SemDireitoDeGravarNaoReabreOMes) {
    Exec("insert into QRH_ESOCIAL_FECHAMENTO (BDCODEMP, BDREF) values (1, 202512)");
    auto t = Tela();
    dialogos.ResponderBotao(mrYes);
    dialogos.Autorizar(true);
    Abre(*t, 4, "12/2025");
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_F5)}});
    permissoes.Permissoes = tpSearch; // taken away before storing
    dialogos.ResponderBotao(mrYes);
    t->spOKClick();
    EXPECT_FALSE(t->Chamou("GravaFolha"));
    EXPECT_EQ(Conta("select count(*) from QRH_ESOCIAL_REABERTURAS"), 0);
    EXPECT_EQ(Conta("select count(*) from QRH_LOG_EVENTOS"), 0);
}

TEST_F(CalculoIndividualTeste, ExclusaoPerguntaEscreveAuditoriaEDepoisDoNaoMantemOsItens) {
    auto t = Tela();
    Abre(*t, 4, "12/2025");
    dialogos.ResponderBotao(mrNo);
    t->Executa("form", "tecla", {{"tecla", Variant(VK_DELETE)}, {"shift", Variant(int(ssCtrl))}});
    EXPECT_TRUE(Mostrou("Deseja excluir o cálculo desse colaborador/contribuinte?"));
    EXPECT_FALSE(t->Chamou("ExcluiFolha"));
    EXPECT_EQ(t->lbStatusLabel.Caption, "");
    EXPECT_GT(t->sgVerbas->RowCount(), 2);
    Abre(*t, 4, "12/2025");
    dialogos.ResponderBotao(mrYes);
    t->Executa("spExcluir", "clicar");
    EXPECT_TRUE(t->Chamou("ExcluiFolha"));
    EXPECT_EQ(Auditoria(logDelete),
              (std::vector<std::string>{"BDCODEMP=1;BDCODCOL=4|Cálculo individual Folha normal (Exclusão)"}));
}

TEST_F(CalculoIndividualTeste, AvisoDeMultiplosVinculosSoDepoisDe202002) {
    for (int ref : {202601, 202002}) {
        Exec("insert into QRHF_EMP_TCOLCON_MVINC (BDCODEMP, BDCODCOL, BDREFMV, BDTIPOCALC, BDCNPJRESP, BDCODMV, "
             "BDIGNORAINSS) values (1, 4, " +
             std::to_string(ref) + ", 0, '11.111.111/0001-11', 7, 'TRUE')");
        auto t = Tela();
        Abre(*t, 4, TDateTime_JOV::GetRefComBarras(ref));
        const bool aviso = t->InconsistenciasCalc.CountAtencao() > 0;
        EXPECT_EQ(aviso, ref > 202002) << ref;
        if (aviso) {
            t->Executa("InconsistenciasCalc", "executar", {{"indice", Variant(0)}});
            ASSERT_EQ(carregador.Aberturas.size(), 1u);
            EXPECT_EQ(carregador.Aberturas[0].Classe, "TfrLancamentoMultiplosVinculos");
            EXPECT_EQ(std::any_cast<TDadosInconsMV>(carregador.Aberturas[0].Objetos.at(0)).CodMV, 7);
        }
    }
}

// --- accounting ----------------------------------------------------------------------------------------

TEST_F(CalculoIndividualTeste, DebitoDiferenteDoCreditoDesligaOkSalvoNoLivroFiscalDoAutonomo) {
    struct Caso {
        bool autonomo, noFiscal;
        int debito, credito;
        bool erro;
    };
    const Caso casos[] = {{false, false, 100, 90, true},
                          {false, false, 100, 100, false},
                          {true, true, 100, 90, false},
                          {true, false, 100, 90, true}};
    for (const Caso &c : casos) {
        auto t = Tela();
        TComponent dono(nullptr);
        std::unique_ptr<TCalculo> calc(c.autonomo ? static_cast<TCalculo *>(TCalculo::Create<TCalculo_Autonomo>(&dono))
                                                  : TCalculo::Create<TCalculo_FolhaNormal>(&dono));
        if (c.autonomo)
            static_cast<TCalculo_Autonomo &>(*calc).FContabilizaNoFiscal = c.noFiscal;
        calc->FContabilizacao->FValor_Debito_Lote = Currency::FromUnits(c.debito);
        calc->FContabilizacao->FValor_Credito_Lote = Currency::FromUnits(c.credito);
        t->pVerificaContabilizacao(*calc, true);
        EXPECT_EQ(t->InconsistenciasCalc.CountErros() > 0, c.erro);
        EXPECT_EQ(t->FPodeConfirmar, !c.erro);
        EXPECT_EQ(t->imContabilizacao, c.erro ? "mtAviso" : "");
        calc.reset();
    }
}

// --- bases, totals and the "Cálculo" tab -----------------------------------------------------------------

TEST_F(CalculoIndividualTeste, BasesDoGravadoComERodapeEDiferencaEmVermelho) {
    // Stored 12/2025 of employee 4: INSS base 2980.00 and value 251.01, debit 429.81 and credit 2980.81.
    auto t = Tela();
    Abre(*t, 4, "12/2025");
    EXPECT_EQ(t->pnBaseINSS.Caption, "2.980,00");
    EXPECT_EQ(t->pnValorINSS.Caption, "251,01");
    EXPECT_EQ(t->pnValorDiferenca.Caption, "2.551,00"); // |429.81 - 2980.81|
    EXPECT_EQ(t->pnValorDiferenca.Cor, "red");
    EXPECT_EQ(t->pnDescDiferenca.Cor, "red");
    EXPECT_EQ(t->pnBaseFGTS.Caption, "2.980,00");
    // The footer's figures win when the stored calculation has them.
    Exec("update QRHF_EMP_TFOLHANORMAL set BDBASEINSSRODAPE = 1000, BDVALORINSSRODAPE = 75 where BDCODEMP = 1 and "
         "BDCODCOL = 4 and BDREFFN = 202512");
    Abre(*t, 4, "12/2025");
    EXPECT_EQ(t->pnBaseINSS.Caption, "1.000,00");
    EXPECT_EQ(t->pnValorINSS.Caption, "75,00");
    // Debit equal to credit: black.
    Exec("update QRHF_EMP_TFOLHANORMAL set BDDEBITOFN = BDCREDITOFN where BDCODEMP = 1 and BDCODCOL = 4 and "
         "BDREFFN = 202512");
    Abre(*t, 4, "12/2025");
    EXPECT_EQ(t->pnValorDiferenca.Caption, "0,00");
    EXPECT_EQ(t->pnValorDiferenca.Cor, "black");
}

TEST_F(CalculoIndividualTeste, LiquidoNegativoNaCorDoDescontoDepoisDeRS) {
    auto t = Tela();
    t->Salario = 100;
    t->Desconto = 1234.56;
    Abre(*t, 4, "01/2026");
    EXPECT_EQ(t->pnLiquido.Caption, "R$ -1.134,56"); // 100 - 1234.56
    EXPECT_EQ(t->pnLiquido.Cor, t->sgVerbas->ColorScheme.Desconto);
    t->Salario = 2000;
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_F5)}});
    EXPECT_EQ(t->pnLiquido.Caption, "R$ 765,44");
    EXPECT_EQ(t->pnLiquido.Cor, "blue");
}

TEST_F(CalculoIndividualTeste, AbaCalculoTetoDoINSSEDiasPeloDiaDeFechamentoEAbrangenciaDoFeriado) {
    // 01/2026: Thursday the 1st is a national holiday; Sundays 4, 11, 18, 25; Saturdays 3, 10, 17, 24, 31.
    // Closing day 20: from 21/12/2025 (a Sunday) to 20/01/2026, Christmas and the 1st weekday holidays,
    // Sundays 21, 28, 4, 11, 18 and Saturdays 27, 3, 10, 17.
    struct Caso {
        const char *nome;
        int fecha;
        const char *feriado; // an extra holiday: date, state, city
        const char *uteis, *domFeri;
    };
    const Caso casos[] = {
        {"mês civil", 0, "", "26", "5"},                                    // 21 weekdays + 5 Sat; 1 + 4
        {"dia 29 conta o mês civil", 29, "", "26", "5"},                    // as above
        {"dia 20", 20, "", "24", "7"},                                      // 22 - 2 weekdays + 4 Sat; 2 + 5
        {"feriado da cidade", 0, "'2026-01-20', 'SP', 3509502", "25", "6"}, // a Tuesday of the company's city
        {"feriado de outra cidade", 0, "'2026-01-20', 'SP', 3550308", "26", "5"},
        {"feriado num sábado", 0, "'2026-01-10', null, null", "25", "6"},
        {"feriado num domingo", 0, "'2026-01-18', null, null", "26", "5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("delete from QRH_BASE_TFERIADOS where BDCODFER = 900");
        if (*c.feriado)
            Exec("insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDUF, BDCODMUN) values (900, " +
                 std::string(c.feriado) + ")");
        Exec("update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = " + std::to_string(c.fecha) + " where BDCODEMP = 1");
        auto t = Tela();
        Abre(*t, 4, "01/2026");
        t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsCalculo")}});
        EXPECT_EQ(t->pnDiasUteis.Caption, c.uteis);
        EXPECT_EQ(t->pnDomFeri.Caption, c.domFeri);
        EXPECT_EQ(t->pnDiaFecha.Caption, std::to_string(c.fecha));
        // INSS table of 01/2026: top band 8475.55 at 14 %, 1186.577 cut to the cent.
        EXPECT_EQ(t->pnLimiteINSS.Caption, "1.186,57");
        EXPECT_EQ(t->pnTabINSS_Ref.Caption, "01/2026");
        EXPECT_TRUE(t->FClickTbInss);
    }
}

TEST_F(CalculoIndividualTeste, SemTabelaDeINSSOsPaineisFicamVaziosEOCliqueNaoAbre) {
    Exec("delete from QRHF_TABELAS_TINSSFAIXAS");
    Exec("delete from QRHF_TABELAS_TINSSDADOS");
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsCalculo")}});
    EXPECT_EQ(t->pnTabINSS.Caption, "");
    EXPECT_EQ(t->pnLimiteINSS.Caption, "");
    t->Executa("pnTabINSS", "clicar");
    EXPECT_TRUE(carregador.Aberturas.empty());
}

TEST_F(CalculoIndividualTeste, HistoricoMostraOCentroDeCustoValidoNoFimDoMes) {
    // Employee 4 is in "Administração" since 2018 (order 1, no entry row); a move to the first building site
    // on 02/02/2026 at 07:00 (order 2) counts from February's last day on, not in January.
    Exec("insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) "
         "values (1, 4, 2, '2026-02-02', 1, 41)");
    Exec("insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDCODTPCC, BDCODCENTRO, "
         "BDDATAENTRADA, BDHORAENTRADA) values (1, 4, 202602, 2, 41, 1, '2026-02-02', '07:00')");
    const auto linhas = [](const TStringGrid_Exibicao_JOV &g) {
        std::vector<std::string> l;
        for (int r = 0; r < g.RowCount(); ++r) {
            std::string s;
            for (int c = 0; c < g.ColCount(); ++c)
                s += (c ? "|" : "") + g.Cells(c, r);
            l.push_back(s);
        }
        return l;
    };
    const std::string titulos = "Ordem|Data entrada|Hora entrada|Centro de custo|Classificação|Descrição";
    struct Caso {
        const char *mes, *linha;
    };
    for (const Caso &c : {Caso{"01/2026", "1|||3|1.02|Administração"},
                          Caso{"02/2026", "2|02/02/2026|07:00|41|2.01|Obra Residencial Jardim das Flores"}}) {
        SCOPED_TRACE(c.mes);
        auto t = Tela();
        Abre(*t, 4, c.mes);
        EXPECT_EQ(linhas(t->sgHistoricoCol), (std::vector<std::string>{titulos, "|||||"})); // loaded with its tab
        t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsHistorico")}});
        EXPECT_EQ(linhas(t->sgHistoricoCol), (std::vector<std::string>{titulos, c.linha, "|||||"}));
        EXPECT_EQ(t->sgHistoricoCol.ColWidths, (std::vector<int>{55, 75, 70, 100, 74, 200}));
        pRemoveUltimaLinhaVaziaStrGrid(t->sgHistoricoCol);
        EXPECT_EQ(t->sgHistoricoCol.RowCount(), 2);
        pRemoveUltimaLinhaVaziaStrGrid(t->sgHistoricoCol); // a filled row stays
        EXPECT_EQ(t->sgHistoricoCol.RowCount(), 2);
    }
    // The absence hours a leaf reads: type 1 not yet discounted, by month of the reference year. January
    // 8 + 4 = 12; March's 8 were discounted and December 2025 is another year.
    Exec("delete from QRH_EMP_TFALTAS_ITENS where BDCODEMP = 1 and BDCODCOL = 4");
    for (const char *f : {"'2026-01-05', 202601, 8, 0", "'2026-01-06', 202601, 4, 0", "'2026-03-02', 202603, 8, 1",
                          "'2025-12-10', 202512, 8, 0"})
        Exec(std::string("insert into QRH_EMP_TFALTAS_ITENS (BDCODEMP, BDCODCOL, BDDATAFAL, BDREFFAL, BDHORASFAL, "
                         "BDTIPODESCFAL) values (1, 4, ") +
             f + ")");
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    EXPECT_EQ(LinhasDe(t->GetSqlFaltasCol()), std::vector<std::string>{"202601|12"});
}

TEST_F(CalculoIndividualTeste, TipoDeCalculoDoIRPorTipoDaTela) {
    struct Tipo : TTelaFalsa {
        using TTelaFalsa::TTelaFalsa;
        TTipoCalculoRH t = TTipoCalculoRH::tcalcTodos;
        TTipoCalculoRH GetTipoCalculo() override { return t; }
    };
    const int esperado[] = {0, 1, 6, 3, 4, 5, 2, 8, 7, 1, 1};
    auto t = Tela<Tipo>();
    for (int i = 0; i <= 10; ++i) {
        t->t = static_cast<TTipoCalculoRH>(i);
        EXPECT_EQ(t->GetTipoCalculoIRCombo(), esperado[i]) << i;
    }
}

TEST_F(CalculoIndividualTeste, ConsultaDeBasesRecebeAListaPosicional) {
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    t->Executa("pnDescINSS", "clicar");
    ASSERT_EQ(carregador.Aberturas.size(), 1u);
    const auto &a = carregador.Aberturas[0];
    EXPECT_EQ(a.Classe, "TfrConsultaBasesPadrao");
    ASSERT_EQ(a.Objetos.size(), 12u);
    EXPECT_EQ(std::any_cast<std::string>(a.Objetos[1]), "202601");
    EXPECT_EQ(std::any_cast<int>(a.Objetos[2]), int(TTipoBase::baseINSS));
    EXPECT_EQ(std::any_cast<std::string>(a.Objetos[7]), "1");
    EXPECT_EQ(std::any_cast<std::string>(a.Objetos[8]), "4");
    EXPECT_EQ(std::any_cast<TBasesFolha *>(a.Objetos.back()), &t->FBasesFolha);
    // The salary item enters the INSS base.
    EXPECT_EQ(t->FListaBases.fValorBase(TTipoBase::baseINSS), Currency::FromUnits(3000));
}

// --- the host's additions: the lease and the check at store --------------------------------------------

TEST_F(CalculoIndividualTeste, SegundaTelaNoMesmoCalculoSoConsultaEnquantoAPrimeiraAltera) {
    auto a = Tela();
    contexto.Sessao = "sessao-a";
    Abre(*a, 4, "01/2026");
    ASSERT_EQ(a->lbStatusLabel.Caption, "Novo registro");
    contexto.Sessao = "sessao-b";
    auto b = Tela();
    Abre(*b, 4, "01/2026");
    EXPECT_TRUE(Mostrou("O cálculo deste colaborador nesta competência está sendo alterado por Administrador em outra "
                        "tela: aqui ele é mostrado apenas para consulta."));
    EXPECT_EQ(Botoes(*b), "-- -- --");
    EXPECT_FALSE(b->Chamou("CalculaFolha"));
    // Stored by the first, the lease is free again.
    contexto.Sessao = "sessao-a";
    a->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    contexto.Sessao = "sessao-b";
    b->Hooks.clear();
    Abre(*b, 4, "01/2026");
    EXPECT_TRUE(b->Chamou("CalculaFolha"));
}

// --- the normal payroll's leaf on the demo database --------------------------------------------------

TEST_F(CalculoIndividualTeste, FolhaNormalCalculaCongelaRecalculaGravaRecarregaEExclui) {
    auto t = Tela<TfrCalculoIndividualFolhaNormal>();
    Abre(*t, 4, "01/2026");
    ASSERT_EQ(t->lbStatusLabel.Caption, "Novo registro");
    ASSERT_GT(t->sgVerbas->RowCount(), 2);
    const double liquido =
        std::round((t->sgVerbas->GetTotalProventos() - t->sgVerbas->GetTotalDescontos()) * 100) / 100;
    EXPECT_EQ(t->pnLiquido.Caption, "R$ " + TfrPadraoCalc_Individual::Mascara(Currency::FromDouble(liquido)));
    EXPECT_TRUE(t->spOK.Enabled) << (t->InconsistenciasCalc.Count() ? t->InconsistenciasCalc.Itens()[0].Texto : "");
    // The grid's net is what the stored header keeps, and the audit line goes with it.
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    const auto r =
        ConexaoAtual()->Query("select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = "
                              "4 and BDREFFN = 202601");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].AsCurrency(), Currency::FromDouble(liquido));
    EXPECT_EQ(Conta("select count(*) from QRH_LOG_EVENTOS where BDTIPOACAO = 4 and BDFORMULARIO = "
                    "'TfrCalculoIndividualFolhaNormal'"),
              1);
    // Reloaded: stored.
    Abre(*t, 4, "01/2026");
    EXPECT_EQ(t->lbStatusLabel.Caption, "Gravado");
    EXPECT_EQ(t->pnLiquido.Caption, "R$ " + TfrPadraoCalc_Individual::Mascara(Currency::FromDouble(liquido)));
    // Deleted: the rows go, with their audit line.
    dialogos.ResponderBotao(mrYes);
    t->Executa("spExcluir", "clicar");
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = "
                    "202601"),
              0);
    EXPECT_EQ(Auditoria(logDelete).size(), 1u);
}

TEST_F(CalculoIndividualTeste, FolhaNormalGravaOSalarioCongeladoERecalculado) {
    auto t = Tela<TfrCalculoIndividualFolhaNormal>();
    Abre(*t, 4, "01/2026");
    int salario = 0;
    for (int r = 1; r < t->sgVerbas->RowCount(); ++r)
        if (t->sgVerbas->fGetCodVerba(r) == 1)
            salario = r;
    ASSERT_GT(salario, 0);
    dialogos.ResponderBotao(mrYes); // freeze the value, ignoring the formula
    t->Executa("sgVerbas", "tecla",
               {{"tecla", Variant(VK_RETURN)}, {"linha", Variant(salario)}, {"coluna", Variant(5)}});
    ASSERT_TRUE(t->sgVerbas->EstaEditando());
    t->Executa("sgVerbas", "editor", {{"texto", Variant("4.000,00")}});
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_DOWN)}}); // leaves the editor: F5
    EXPECT_EQ(t->lbStatusLabel.Caption, "Novo registro");
    // With the salary frozen at 4,000.00, one day of absence of the contractual salary 3,143.90 / 30 =
    // 104.80; INSS base 4,000.00 - 104.80 = 3,895.20 in the third band: 3,895.20 x 12 % - 111.40 = 356.02;
    // IRRF wiped out by the 2026 reduction; net 4,000.00 - 104.80 - 356.02 = 3,539.18.
    EXPECT_EQ(t->pnBaseINSS.Caption, "3.895,20");
    EXPECT_EQ(t->pnValorINSS.Caption, "356,02");
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    const auto r = ConexaoAtual()->Query(
        "select F.BDLIQUIDO, F.BDBINSSFN, F.BDINSSFN, I.BDVALVFN, I.BDIGNVALVFN from QRHF_EMP_TFOLHANORMAL F join "
        "QRHF_EMP_TVERBAFN I on (I.BDCODEMP = F.BDCODEMP and I.BDCODCOL = F.BDCODCOL and I.BDREFFN = F.BDREFFN and "
        "I.BDCODVER = 1) where F.BDCODEMP = 1 and F.BDCODCOL = 4 and F.BDREFFN = 202601");
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].AsCurrency(), Currency::FromRaw(35390000));
    EXPECT_EQ(r.rows[0][1].AsCurrency(), Currency::FromRaw(38952000));
    EXPECT_EQ(r.rows[0][2].AsCurrency(), Currency::FromRaw(3560200));
    EXPECT_EQ(r.rows[0][3].AsCurrency(), Currency::FromUnits(4000));
    EXPECT_EQ(r.rows[0][4].AsString(), "TRUE");
    // The company rounds the net up to the real with an earning that the next month discounts (rounding
    // type 0). December's 0.81 (its net 2,550.19 rounded up to 2,551.00) comes back as the deduction 21:
    // 3,539.18 - 0.81 = 3,538.37 before this month's rounding, rounded up to 3,539.00 with the earning 20
    // of 3,539.00 - 3,538.37 = 0.63. One row each: the earlier calculation's rounding does not stay beside.
    EXPECT_EQ(LinhasDe("select BDCODVER, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and "
                       "BDREFFN = 202601 and BDCODVER in (20, 21) order by BDCODVER"),
              (std::vector<std::string>{"20|0.63", "21|0.81"}));
}

TEST_F(CalculoIndividualTeste, FolhaNormalSemArredondamentoQuandoORecalculadoJaEInteiro) {
    // The company rounds the net down to the real and returns nothing later (rounding type 3).
    Exec("update QRHF_BASE_TEMPCALC set BDTIPOARREMP = 3 where BDCODEMP = 1");
    auto t = Tela<TfrCalculoIndividualFolhaNormal>();
    Abre(*t, 4, "01/2026");
    const auto linha = [&](int verba) {
        for (int r = 1; r < t->sgVerbas->RowCount(); ++r)
            if (t->sgVerbas->fGetCodVerba(r) == verba)
                return r;
        return 0;
    };
    // Salary 3,143.90, a day of absence 3,143.90 / 30 = 104.80, INSS 3,039.10 x 12 % - 111.40 = 253.29: net
    // 3,143.90 - 104.80 - 253.29 = 2,785.81, rounded down to 2,785.00 by the deduction 21 of 0.81.
    ASSERT_GT(linha(21), 0);
    EXPECT_EQ(t->sgVerbas->fGetDescVerba(linha(21)), 0.81);
    EXPECT_EQ(linha(20), 0);
    // The absence frozen at 148.90: INSS base 3,143.90 - 148.90 = 2,995.00 in the third band,
    // 2,995.00 x 12 % - 111.40 = 248.00; net 2,995.00 - 248.00 = 2,747.00, already whole: no rounding.
    dialogos.ResponderBotao(mrYes); // freeze the value, ignoring the formula
    t->Executa("sgVerbas", "tecla",
               {{"tecla", Variant(VK_RETURN)}, {"linha", Variant(linha(12))}, {"coluna", Variant(6)}});
    ASSERT_TRUE(t->sgVerbas->EstaEditando());
    t->Executa("sgVerbas", "editor", {{"texto", Variant("148,90")}});
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_DOWN)}}); // leaves the editor: F5
    EXPECT_EQ(t->pnValorINSS.Caption, "248,00");
    EXPECT_EQ(linha(21), 0);
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    EXPECT_EQ(LinhasDe("select BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 4 and "
                       "BDREFFN = 202601"),
              (std::vector<std::string>{"2747"}));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = "
                    "202601 and BDCODVER in (20, 21)"),
              0);
}

TEST_F(CalculoIndividualTeste, FolhaNormalRecusaGravarQuandoOutroGravouDepoisDaCarga) {
    auto t = Tela<TfrCalculoIndividualFolhaNormal>();
    Abre(*t, 4, "01/2026");
    ASSERT_EQ(t->lbStatusLabel.Caption, "Novo registro");
    // Another host stores the month meanwhile.
    Exec("insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDLIQUIDO) values (1, 4, 202601, 1)");
    t->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_NEXT)}});
    EXPECT_TRUE(Mostrou("O cálculo do colaborador 4 em 01/2026 foi gravado ou excluído em outra tela depois que esta o "
                        "abriu: nada foi gravado. Carregue-o de novo."));
    EXPECT_EQ(Conta("select count(*) from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 4 and BDREFFN = 202601"),
              0);
    EXPECT_EQ(Conta("select count(*) from QRH_LOG_EVENTOS"), 0);
}

// --- the platform: users, passwords and rights ----------------------------------------------------------

TEST_F(CalculoIndividualTeste, SenhasPbkdf2EDireitosDoUsuario) {
    const std::string h = GeraHashSenha("segredo", 1000);
    EXPECT_EQ(h.rfind("pbkdf2-sha256$1000$", 0), 0u);
    EXPECT_TRUE(ConfereHashSenha("segredo", h));
    EXPECT_FALSE(ConfereHashSenha("Segredo", h));
    EXPECT_FALSE(ConfereHashSenha("segredo", "pbkdf2-sha256$1000$zz$00"));
    EXPECT_NE(GeraHashSenha("segredo", 1000), h); // a fresh salt each time
    // The demo administrator: the default password of the setting, every right.
    ASSERT_TRUE(TUsuarioMGR::Autentica("admin", SenhaDemonstracao()));
    EXPECT_FALSE(TUsuarioMGR::Autentica("admin", "errada"));
    EXPECT_FALSE(TUsuarioMGR::Autentica("ninguem", SenhaDemonstracao()));
    EXPECT_EQ(TUsuarioMGR::Permissoes(1, "QualquerTela"), tpInsert | tpDelete | tpUpdate | tpSearch);
    EXPECT_TRUE(TUsuarioMGR::ConfereAutorizacao("admin", SenhaDemonstracao(), "TfrCalculoIndividualFolhaNormal",
                                                DireitoReaberturaESocial));
    // A clerk: only the rights and parameters of his rows.
    Exec("insert into QRH_USUARIOS (BDCODUSU, BDLOGIN, BDNOMEUSU) values (2, 'maria', 'Maria')");
    TUsuarioMGR::DefineSenha(2, "m-123", 1000);
    Exec("insert into QRH_USUARIOS_DIREITOS (BDCODUSU, BDCLASSE, BDCONSULTAR, BDALTERAR) values (2, 'T', 'TRUE', "
         "'TRUE')");
    Exec("insert into QRH_USUARIOS_PARAMETROS (BDCODUSU, BDCLASSE, BDNOME, BDVALOR) values (2, 'T', 'Congelar verbas', "
         "'FALSE')");
    TPermissoesBanco maria(2);
    EXPECT_EQ(maria.getPermissoes("T"), tpSearch | tpUpdate);
    EXPECT_EQ(maria.getPermissoes("Outra"), 0);
    EXPECT_FALSE(maria.getParamBool("T", "Congelar verbas", true));
    EXPECT_TRUE(maria.getParamBool("T", "Descongelar verbas", true));
    EXPECT_FALSE(TUsuarioMGR::ConfereAutorizacao("maria", "m-123", "T", DireitoReaberturaESocial));
    EXPECT_TRUE(TUsuarioMGR::Autentica("maria", "m-123"));
}

TEST_F(CalculoIndividualTeste, TeclasDoFormularioParametrosEItensCongeladosSemDireito) {
    // Esc in the company edit closes the form; in the employee edit it goes back to the company.
    auto t = Tela();
    t->Executa("edCODCOL", "entrar");
    t->Executa("form", "tecla", {{"tecla", Variant(VK_ESCAPE)}});
    EXPECT_EQ(t->Foco, "edCODEMP");
    t->Executa("form", "tecla", {{"tecla", Variant(VK_ESCAPE)}});
    EXPECT_TRUE(t->FFechou);
    // Opened with company and employee codes, unless the eSocial summary report opened it.
    auto p = Tela();
    p->SetListaObj({1, 4});
    EXPECT_EQ(p->edCODEMP.Text + "/" + p->edCODCOL.Text, "1/4");
    TComponent relatorio(nullptr);
    relatorio.Name = "frRelatorioResumoESocialMensal";
    auto r = TfrPadraoCalc_Individual::Create<TTelaFalsa>(&relatorio);
    r->SetListaObj({1, 4});
    EXPECT_EQ(r->edCODEMP.Text + r->edCODCOL.Text, "");
    r.reset();
    // Ctrl+F5 with a frozen item the user may not unfreeze does nothing at all.
    permissoes.Direitos["Descongelar verbas"] = false;
    auto c = Tela();
    Abre(*c, 4, "01/2026");
    c->sgVerbas->SetIgnValor(1, true);
    c->Hooks.clear();
    c->Executa("sgVerbas", "tecla", {{"tecla", Variant(VK_F5)}, {"shift", Variant(int(ssCtrl))}});
    EXPECT_TRUE(c->Hooks.empty());
}

TEST_F(CalculoIndividualTeste, ComandoDesconhecidoNaoMudaNada) {
    auto t = Tela();
    EXPECT_FALSE(t->Executa("naoexiste", "clicar"));
    EXPECT_FALSE(t->Executa("spOK", "voar"));
    EXPECT_THROW(t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsNada")}}), EDadosInvalidos);
    const TTelaVisao v = t->Visao();
    EXPECT_EQ(v.classe, "TTelaFalsa");
    EXPECT_TRUE(
        std::any_of(v.controles.begin(), v.controles.end(), [](const TControleVisao &c) { return c.id == "edREFFN"; }));
}

// --- the information tabs ---------------------------------------------------------------------------------

std::vector<std::string> LinhasDaGrade(const TStringGrid_Exibicao_JOV &g) {
    std::vector<std::string> l;
    const TGradeVisao v = g.Visao(); // as shown: the drawing hook's texts
    for (const TLinhaVisao &r : v.linhas) {
        std::string s;
        for (size_t c = 0; c < r.celulas.size(); ++c)
            s += (c ? "|" : "") + r.celulas[c].texto;
        l.push_back(s);
    }
    return l;
}
std::string Aba(TfrPadraoCalc_Individual &t, const char *prAba) {
    const auto *p = t.pgcBase.Page(prAba);
    return p ? (p->ImageIndex == 0 ? "atencao" : "neutro") : "?";
}

TEST_F(CalculoIndividualTeste, AbasAdmissionaisECalculoMostramContratoHorasFuncaoEDependentes) {
    // Employee 4, admitted 05/11/2018: 7 whole years at 31/01/2026; time of service from 01/02/2016: 9 years
    // (the tenth completes on 01/02/2026). Hours from the contract: 220 a month, 44 a week, 220 / 30 =
    // 7.3333 a day. Unhealthy work 20 % on the minimum wage from the calculation data of 12/2025.
    Exec("insert into QRH_EMP_TCOL_ADM (BDCODEMP, BDCODCOL, BDDATAFIMPRAZO1COL, BDDATAFIMPRAZO2COL, BDDATAADICCOL) "
         "values (1, 4, '2018-12-04', '2019-02-02', '2016-02-01')");
    Exec("insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDINCIDINSALUBCOL, BDPERCINSALUBCOL) "
         "values (1, 4, 202512, 2, 20)");
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    EXPECT_EQ(t->pnDataAdm.Caption, ""); // loaded with its tab
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsAdmissionais")}});
    EXPECT_EQ(t->pnDataAdm.Caption, "05/11/2018");
    EXPECT_EQ(t->pnAnosAdm.Caption, "7");
    EXPECT_EQ(t->pnIniAdicTempServ.Caption, "01/02/2016");
    EXPECT_EQ(t->pnAnosTempServ.Caption, "9");
    EXPECT_EQ(t->pnFimPrazo1.Caption, "04/12/2018");
    EXPECT_EQ(t->pnFimPrazo2.Caption, "02/02/2019");
    EXPECT_EQ(t->pnDataTransferencia.Caption, "");
    EXPECT_EQ(t->pnMensais.Caption, "220,00");
    EXPECT_EQ(t->pnSemanais.Caption, "44,00");
    EXPECT_EQ(t->pnDiarias.Caption, "7,3333");
    EXPECT_EQ(t->pnFuncao.Caption, "5");
    // No dependant registered: the number comes from the employee's record, the hint names both places.
    EXPECT_EQ(t->pnDepIR.Caption, "0");
    EXPECT_EQ(t->pnDepIR.Hint, "Dependentes para IR | Cadastro de colaboradores/contribuintes, na aba folha/cálculo, "
                               "no campo dependentes ou no cadastro de dependentes");
    EXPECT_EQ(t->pnDepSaude.Hint, "Dependentes para Plano de saúde | Cadastro de dependentes");
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsCalculo")}});
    EXPECT_EQ(t->pnPercAdicIns.Caption, "20,00");
    EXPECT_EQ(t->pnIncidAdicIns.Caption, "Salário mínimo");
    EXPECT_EQ(t->pnPercAdicPer.Caption, "0,00");
    EXPECT_EQ(t->pnIncidAdicPer.Caption, "Nenhuma");
    // Employee 2 has two dependants for IR and one for the family allowance, from their registration.
    auto d = Tela();
    Abre(*d, 2, "01/2026");
    d->Executa("pgcBase", "selecionar", {{"aba", Variant("tsAdmissionais")}});
    EXPECT_EQ(d->pnDepIR.Caption + " " + d->pnDepSF.Caption, "2 1");
    EXPECT_EQ(d->pnDepSF.Hint, "Dependentes para Salário família | Cadastro de dependentes");
    EXPECT_EQ(d->pnDepIR.Alinhamento, "direita");
}

TEST_F(CalculoIndividualTeste, AnosCompletosContamOAniversarioNoProprioDia) {
    struct Caso {
        const char *inicio, *fim;
        int anos;
    };
    for (const Caso &c : {Caso{"31/01/2000", "31/01/2026", 26}, Caso{"01/02/2000", "31/01/2026", 25},
                          Caso{"29/02/2000", "28/02/2026", 25}, Caso{"01/03/2026", "31/01/2026", 0}}) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fim);
        EXPECT_EQ(fQtdAnos(*ParseDate(c.inicio), *ParseDate(c.fim)), c.anos);
    }
}

TEST_F(CalculoIndividualTeste, AbaCadastraisMostraClasseSexoNascimentoEIdade) {
    // Born 13/05/1993: 32 at 31/01/2026.
    Exec("update QRH_EMP_TCOLCON set BDEMAILCOL = 'juliana@exemplo.com.br', BDFORMAPAGTOCOL = '0' where BDCODEMP = 1 "
         "and BDCODCOL = 4");
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsCadastrais")}});
    EXPECT_EQ(t->pnSexo.Caption, "Feminino");
    EXPECT_EQ(t->pnDataNasc.Caption, "13/05/1993");
    EXPECT_EQ(t->pnIdade.Caption, "32");
    EXPECT_EQ(t->pnTipoCol.Caption, "Mensalista");
    EXPECT_EQ(t->pnFormaPagto.Caption, "Mensal");
    EXPECT_EQ(t->pnEmail.Caption, "juliana@exemplo.com.br");
    EXPECT_EQ(t->pnCodClasse.Caption, "0");
}

TEST_F(CalculoIndividualTeste, AbaFeriasListaOsPeriodosEAvisaOAbonoPagoNoMes) {
    Exec("delete from QRH_EMP_TFERIAS where BDCODEMP = 1 and BDCODCOL = 4");
    // Enjoyed in 12/2025; the next period's sold days are paid in 01/2026 though it is enjoyed in 03/2026.
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDFALTASFE) values (1, 4, '2023-11-05', 1, "
         "'2024-11-04', '2025-12-01', '2025-12-30', 30, 0, 0, 0)");
    Exec("insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, "
         "BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDFALTASFE) values (1, 4, '2024-11-05', 1, "
         "'2025-11-04', '2026-03-02', '2026-03-21', 20, 10, 202601, 2)");
    struct Caso {
        const char *mes, *aba;
    };
    for (const Caso &c : {Caso{"12/2025", "atencao"}, Caso{"01/2026", "atencao"}, Caso{"02/2026", "neutro"}}) {
        SCOPED_TRACE(c.mes);
        auto t = Tela();
        Abre(*t, 4, c.mes);
        t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsFerias")}});
        EXPECT_EQ(Aba(*t, "tsFerias"), c.aba);
        EXPECT_EQ(LinhasDaGrade(t->sgHistFerias),
                  (std::vector<std::string>{"05/11/2023|04/11/2024|1|01/12/2025|30/12/2025|30||0|0",
                                            "05/11/2024|04/11/2025|1|02/03/2026|21/03/2026|20|01/2026|10|2"}));
        EXPECT_EQ(t->sgHistFerias.ColWidths, (std::vector<int>{85, 85, 58, 85, 85, 58, 85, 85, 85}));
        EXPECT_EQ(t->sgHistFerias.Visao().linhas[0].celulas[3].estilo, std::vector<std::string>{"direita"});
    }
}

TEST_F(CalculoIndividualTeste, AbaAfastamentosAvisaOAfastamentoSemFimEmCadaMesDesdeOInicio) {
    Exec("delete from QRH_EMP_TSITCOL where BDCODEMP = 1 and BDCODCOL = 4");
    // Open since 10/10/2025: at 31/01/2026 22 + 30 + 31 + 31 = 114 days; a closed one in 2024 of 15 days.
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT, BDDIASSIT) values "
         "(1, 4, 3, '2024-03-01', '2024-03-15', 15)");
    Exec("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAINISEFIP, BDDIASSIT) "
         "values (1, 4, 3, '2025-10-10', '2025-10-26', 15)");
    const std::string desc = LinhasDe("select BDDESCSIT from QRH_BASE_TPREPSIT where BDCODSIT = 3").at(0);
    struct Caso {
        const char *mes, *aba, *dias;
    };
    for (const Caso &c :
         {Caso{"09/2025", "neutro", "0"}, Caso{"10/2025", "atencao", "22"}, Caso{"01/2026", "atencao", "114"}}) {
        SCOPED_TRACE(c.mes);
        auto t = Tela();
        Abre(*t, 4, c.mes);
        t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsAfastamentos")}});
        EXPECT_EQ(Aba(*t, "tsAfastamentos"), c.aba);
        EXPECT_EQ(LinhasDaGrade(t->sgHistAfastamentos),
                  (std::vector<std::string>{"3|" + desc + "||01/03/2024|15/03/2024|15|15|",
                                            "3|" + desc + "|26/10/2025|10/10/2025||15|" + c.dias + "|"}));
    }
}

TEST_F(CalculoIndividualTeste, AbaSindicatoMostraDataBaseHoraNoturnaEPlanoDeMedias) {
    // Union 2 of employee 4: base date stored as 501 is shown as 05/01; night hours 22:00 to 05:00.
    Exec("insert into QRH_BASE_TSINDTREF (BDCODSINTRAB, BDREFST, BDDATBASEST, BDESTABST, BDMESCSST, BDINIHORANOTST, "
         "BDFIMHORANOTST) values (2, 202501, 501, 30, 3, '22:00', '05:00')");
    Exec("update QRH_BASE_TSINDTRAB set BDCODPMS = 0 where BDCODSINTRAB = 2");
    auto t = Tela();
    Abre(*t, 4, "01/2026");
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsSindicato")}});
    EXPECT_EQ(t->pnCodSind.Caption, "2");
    EXPECT_TRUE(t->pnCodSind.Clicavel);
    EXPECT_EQ(t->pnDescSind.Caption, "Sindicato dos Empregados no Comércio de Campinas");
    EXPECT_EQ(t->pnDataBase.Caption, "05/01");
    EXPECT_EQ(t->pnEstab.Caption + " " + t->pnMesContrib.Caption, "30 3");
    EXPECT_EQ(t->pnINIHORANOTST.Caption + "-" + t->pnFIMHORANOTST.Caption, "22:00-05:00");
    // Without an averages plan the items of no plan are listed: none.
    EXPECT_EQ(LinhasDaGrade(t->sgDadosMedias), std::vector<std::string>{"|||||||"});
    t->Executa("pnCodSind", "clicar");
    ASSERT_EQ(carregador.Aberturas.size(), 1u);
    EXPECT_EQ(carregador.Aberturas[0].Classe, "TfrCadSindTrab");
    // With plan 1 its items, the kind and the vacation months by name.
    Exec("update QRH_BASE_TSINDTRAB set BDCODPMS = 1 where BDCODSINTRAB = 2");
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsFerias")}});
    t->Executa("pgcBase", "selecionar", {{"aba", Variant("tsSindicato")}});
    const auto linhas = LinhasDaGrade(t->sgDadosMedias);
    const std::string tipo = LinhasDe("select BDDESCTMS from QRH_BASE_TTIPOMEDIASIND where BDCODTMS = 1").at(0);
    EXPECT_EQ(linhas.size(), size_t(std::stoi(LinhasDe("select count(*) from QRH_BASE_ITEMS_MEDIASSIND where "
                                                       "BDCODPMS = 1")
                                                  .at(0))));
    // Item 1 of plan 1 averages type 1 for the 13th salary (kind 1) over 12 months worked (0).
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), "1|1|" + tipo + "|13º salário|0||12|Meses trabalhados"),
              linhas.end());
    EXPECT_EQ(t->sgDadosMedias.Visao().linhas[0].celulas[0].estilo, std::vector<std::string>{"direita"});
    // Leaving the employee empties the tab.
    t->LimpaOutrasInformacoes();
    EXPECT_EQ(t->pnDataBase.Caption, "  /  ");
    EXPECT_EQ(t->pnCodSind.Caption, "");
    EXPECT_FALSE(t->pnCodSind.Clicavel);
    EXPECT_EQ(t->sgDadosMedias.RowCount(), 2);
}

} // namespace
} // namespace folha::test
