// The dialog routines go to the dialogs of the process; tests swap them with a guard.
#include "platform/jovcomp/uDialogs.h"

#include <gtest/gtest.h>

using namespace folha;

TEST(Dialogs, RoutinesReachTheProcessDialogs) {
    TRecordingDialogs dialogs;
    // Answers are used up in the order given, and by confirmations alone: the three notices before
    // them take none. True becomes mrYes and false mrNo.
    dialogs.Responder(true);
    dialogs.Responder(false);
    {
        // The inner block matters: the guard must end before the checks on the default dialogs
        // further down.
        DialogsGuard guard(dialogs);
        DlgInfOk("Cálculo concluído!");
        DlgWarOk("^Verba 10 sem conta", 0);
        DlgErrOk("Falha");
        EXPECT_EQ(DlgConfSimNao("Deseja continuar?", 0), mrYes);
        EXPECT_EQ(DlgConfSimNao("De novo?"), mrNo);
        EXPECT_EQ(DlgConfSimNao("Fila vazia?"), mrNo); // the default answer
    }
    struct Row {
        TTipoMensagem tipo;
        const char *texto;
    } rows[] = {
        {TTipoMensagem::tmInformacao, "Cálculo concluído!"}, {TTipoMensagem::tmAtencao, "^Verba 10 sem conta"},
        {TTipoMensagem::tmErro, "Falha"},                    {TTipoMensagem::tmConfirmacao, "Deseja continuar?"},
        {TTipoMensagem::tmConfirmacao, "De novo?"},          {TTipoMensagem::tmConfirmacao, "Fila vazia?"},
    };
    // Fatal, since the loop indexes both lists by the same i.
    ASSERT_EQ(dialogs.Mensagens.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(dialogs.Mensagens[i].Tipo, rows[i].tipo) << i;
        EXPECT_EQ(dialogs.Mensagens[i].Texto, rows[i].texto) << i; // carets kept as given
    }
    // After the guard the default dialogs are back and nothing more is recorded.
    EXPECT_NE(&Dialogs(), static_cast<IDialogs *>(&dialogs));
    // The default dialogs write to stderr, so the capture must begin before the call.
    testing::internal::CaptureStderr();
    DlgInfOk("fora do guard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "fora do guard\n");
    EXPECT_EQ(dialogs.Mensagens.size(), std::size(rows));
}

TEST(Dialogs, GuardsNestAndRestoreInOrder) {
    TRecordingDialogs outer, inner;
    DialogsGuard g1(outer);
    {
        // Leaving the block must bring back outer, the dialogs in force before this guard, and not
        // the default ones; "b" shows it.
        DialogsGuard g2(inner);
        DlgInfOk("a");
    }
    DlgInfOk("b");
    ASSERT_EQ(inner.Mensagens.size(), 1u);
    ASSERT_EQ(outer.Mensagens.size(), 1u);
    EXPECT_EQ(outer.Mensagens[0].Texto, "b");
}

TEST(Dialogs, StderrDialogsNeverWaitAndRenderCarets) {
    // The constructor argument sets the fixed answer to each confirmation; without it the answer
    // is no.
    TStderrDialogs sim(true), nao;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(sim.Confirm("Confirma ^Exclusão?"));
    EXPECT_FALSE(nao.Confirm("Confirma?"));
    // The caret is dropped and #SISTEMA# becomes Folha when written, unlike the recording dialogs,
    // which keep the text as given.
    nao.ShowWarning("#SISTEMA#: ^Verba sem fórmula");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Confirma Exclusão? [Sim]\nConfirma? [Não]\nAtenção: Folha: Verba sem fórmula\n");
}
