// A screen's command runs on a thread of its own: the context bound there (dialogs, rights, loader,
// user) is that thread's alone, over the process's.
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace folha;

namespace contexto_host_teste {

// Gives the same answer to whatever right is asked for, so the result shows which source was
// consulted.
class TPermissoesFixas : public IPermissoes {
public:
    explicit TPermissoesFixas(bool prValor) : valor(prValor) {}
    bool getParamBool(const std::string &, const std::string &, bool) override { return valor; }
    bool valor;
};

} // namespace contexto_host_teste

TEST(ContextoHost, EachThreadReachesItsOwnDialogsRightsAndUser) {
    using contexto_host_teste::TPermissoesFixas;
    TRecordingDialogs processo;
    DialogsGuard guard(processo);
    TRecordingDialogs d1, d2;
    TPermissoesFixas p1(true), p2(false);
    // Both start as the opposite of what is expected, so a thread that wrote no result would fail
    // the test.
    bool direito1 = false, direito2 = true;
    std::string usuario1, usuario2;
    auto tela = [](TRecordingDialogs &d, TPermissoesFixas &p, const char *nome, bool &direito, std::string &usuario) {
        TContextoHost c;
        c.Dialogos = &d;
        c.Permissoes = &p;
        c.NomeUsuario = nome;
        // Bound until the lambda returns. The context is declared before the guard and so outlives
        // it.
        ContextoHostGuard g(c);
        DlgWarOk(std::string("aviso de ") + nome);
        // The default is the opposite of what the source answers: with p1 the default is false, so
        // a true can only have come from p1.
        direito = TPermissaoUtil::getParamBool("TfrTela", "Congelar verbas", !p.valor);
        usuario = WP_NOMEUSUARIO();
    };
    std::thread t1(tela, std::ref(d1), std::ref(p1), "Ana", std::ref(direito1), std::ref(usuario1));
    std::thread t2(tela, std::ref(d2), std::ref(p2), "Bruno", std::ref(direito2), std::ref(usuario2));
    // Both threads write to this function's locals by reference, so they must have ended before
    // the results are read or the locals go away.
    t1.join();
    t2.join();
    ASSERT_EQ(d1.Mensagens.size(), 1u);
    EXPECT_EQ(d1.Mensagens[0].Texto, "aviso de Ana");
    ASSERT_EQ(d2.Mensagens.size(), 1u);
    EXPECT_EQ(d2.Mensagens[0].Texto, "aviso de Bruno");
    EXPECT_TRUE(direito1);
    EXPECT_FALSE(direito2);
    EXPECT_EQ(usuario1, "Ana");
    EXPECT_EQ(usuario2, "Bruno");
    // The process's dialogs saw nothing, and this thread is back on them; without a source every right passes.
    EXPECT_TRUE(processo.Mensagens.empty());
    DlgInfOk("do processo");
    EXPECT_EQ(processo.Mensagens.size(), 1u);
    EXPECT_TRUE(TPermissaoUtil::getParamBool("TfrTela", "Congelar verbas", true));
}

TEST(ContextoHost, QuestionsWithTheirOwnButtonsAndAuthorisations) {
    TRecordingDialogs d;
    const std::vector<TBotaoDialogo> botoes{
        {"Valores de planos de saúde", mrOk}, {"Congelar", mrYes}, {"Cancelar", mrCancel}};
    // One button answer and one authorisation are prepared. The first question of each kind uses
    // its answer up, so the second gets mrCancel or false.
    d.ResponderBotao(mrOk);
    d.Autorizar(true);
    {
        DialogsGuard g(d);
        EXPECT_EQ(MessageDlgJOV("O que fazer?", TTipoMensagem::tmConfirmacao, botoes), mrOk);
        EXPECT_EQ(MessageDlgJOV("De novo?", TTipoMensagem::tmConfirmacao, botoes), mrCancel); // nobody answered
        EXPECT_TRUE(Dialogs().Autoriza("Autorização do administrador", "Excluir cálculo"));
        EXPECT_FALSE(Dialogs().Autoriza("Outra vez", "Excluir cálculo"));
    }
    // Both questions are recorded, the unanswered one included, and the authorisations likewise.
    ASSERT_EQ(d.Botoes.size(), 2u);
    EXPECT_EQ(d.Botoes[0][1].Caption, "Congelar");
    EXPECT_EQ(d.Autorizacoes, (std::vector<std::string>{"Excluir cálculo", "Excluir cálculo"}));
    // Without a person: a yes/no question goes to the plain confirmation, any other is cancelled.
    TStderrDialogs sem(true);
    // Built with true, the plain confirmation answers yes, yet the question with three buttons is
    // still cancelled and the authorisation refused.
    EXPECT_EQ(sem.Pergunta("Sim?", TTipoMensagem::tmConfirmacao, BotoesSimNao()), mrYes);
    EXPECT_EQ(sem.Pergunta("O que fazer?", TTipoMensagem::tmConfirmacao, botoes), mrCancel);
    EXPECT_FALSE(sem.Autoriza("Autorização", "Excluir cálculo"));
}
