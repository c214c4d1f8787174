// The run's inconsistency list and its hand-over to the dialogs.
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovcomp/uInconsistencias.h"

#include "platform/Exceptions.h"

#include <gtest/gtest.h>

using namespace folha;

namespace {
// Stands for the data a caller attaches to an item. The list carries it in Objeto, a std::any, so
// it comes back only when asked for by this exact type.
struct DadosInconsMV {
    int CodEmp;
    int CodCol;
};
} // namespace

TEST(Inconsistencias, FullFormKeepsEveryPart) {
    TInconsistencias_JOV lista;
    lista.Add_Erro("Colaborador 25 não encontrado!", true, DadosInconsMV{1, 25}, {"Empresa: 1", "Colaborador: 25"},
                   R"({"BDCODEMP":1})", "detalhe");
    ASSERT_EQ(lista.Count(), 1);
    const auto &e = lista.GetItem(0);
    EXPECT_EQ(e.Tipo, TTipoInconsistencia::tiErro);
    EXPECT_EQ(e.Texto, "Colaborador 25 não encontrado!");
    EXPECT_TRUE(e.Flag);
    // The outer parentheses are needed: without them the preprocessor would take the comma between
    // the braces as one more macro argument.
    EXPECT_EQ(e.Categoria, (TCategoriaInconsistencia{"Empresa: 1", "Colaborador: 25"}));
    EXPECT_EQ(e.Json, R"({"BDCODEMP":1})");
    EXPECT_EQ(e.Texto2, "detalhe");
    // Given a pointer, any_cast answers null on a type mismatch instead of throwing, and the
    // ASSERT then stops the test before obj is used.
    auto *obj = std::any_cast<DadosInconsMV>(&e.Objeto);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->CodCol, 25);
}

TEST(Inconsistencias, ShortForms) {
    TInconsistencias_JOV lista;
    lista.Add_Erro("só texto");
    // A braced list after the text fills Categoria, one entry per level, while Texto2 stays empty.
    lista.Add_Informativo("Colaborador 7 Demitido no mês!", {"Aviso"});
    lista.Add_Erro("Saldo", {"Empresa 1", "Colaborador 7", "Período aquisitivo 01/01/2025", "Existe diferença"});
    // A plain string in second place goes to Texto2 and not to Categoria. Literal and std::string
    // are both tried because they could select different overloads.
    lista.Add_Atencao("Debito ->100,00", "Total Contabilização");
    lista.Add_Atencao("Credito ->100,00", std::string("Total Contabilização"));
    // A leading number is a line number and is put into the text itself: 12 gives "Linha 12: CPF
    // inválido".
    lista.Add_Erro(12, "CPF inválido");
    struct Row {
        TTipoInconsistencia tipo;
        const char *texto;
        size_t categorias;
        const char *texto2;
    } rows[] = {
        {TTipoInconsistencia::tiErro, "só texto", 0, ""},
        {TTipoInconsistencia::tiInformativo, "Colaborador 7 Demitido no mês!", 1, ""},
        {TTipoInconsistencia::tiErro, "Saldo", 4, ""},
        {TTipoInconsistencia::tiAtencao, "Debito ->100,00", 0, "Total Contabilização"},
        {TTipoInconsistencia::tiAtencao, "Credito ->100,00", 0, "Total Contabilização"},
        {TTipoInconsistencia::tiErro, "Linha 12: CPF inválido", 0, ""},
    };
    // Fatal, because the loop below runs to Count() and would read past rows if the list were
    // longer.
    ASSERT_EQ(lista.Count(), int(std::size(rows)));
    for (int i = 0; i < lista.Count(); ++i) {
        const auto &e = lista.GetItem(i);
        EXPECT_EQ(e.Tipo, rows[i].tipo) << i;
        EXPECT_EQ(e.Texto, rows[i].texto) << i;
        EXPECT_EQ(e.Categoria.size(), rows[i].categorias) << i;
        EXPECT_EQ(e.Texto2, rows[i].texto2) << i;
        EXPECT_TRUE(e.Json.empty()) << i;
    }
}

TEST(Inconsistencias, CountErrosCountsErrorsOnlyAccountingIncluded) {
    TInconsistencias_JOV lista;
    EXPECT_EQ(lista.CountErros(), 0);
    lista.Add_Atencao("a");
    lista.Add_Informativo("i");
    lista.Add_Informativo_Contabil("Valor da verba 0010 não contabilizado!", 3, "02.004");
    // Two notices and a warning are in the list by now, one of the notices from accounting, and
    // none may count as an error.
    EXPECT_EQ(lista.CountErros(), 0);
    lista.Add_Erro("e");
    lista.Add_Erro_Contabil("O valor para contabilização não confere.", 3, "02.004");
    // Accounting items count under their plain kind: "e" and the accounting error make 2, as "i"
    // and the accounting notice make 2 below.
    EXPECT_EQ(lista.CountErros(), 2);
    EXPECT_EQ(lista.CountAtencao(), 1);
    EXPECT_EQ(lista.CountInformativo(), 2);
    EXPECT_EQ(lista.Count(), 5);
    // Index 4 is the fifth item added, the accounting error; the list keeps the order of the
    // calls.
    const auto &contabil = lista.GetItem(4);
    EXPECT_TRUE(contabil.Contabil);
    EXPECT_EQ(contabil.PlanoOnline, 3);
    EXPECT_EQ(contabil.Classificacao, "02.004");

    // Removes the single warning and leaves the other four items.
    lista.ClearAtencao();
    EXPECT_EQ(lista.Count(), 4);
    EXPECT_EQ(lista.CountAtencao(), 0);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_EQ(lista.CountErros(), 0);
}

TEST(Inconsistencias, IndexOutsideTheListRaises) {
    TInconsistencias_JOV lista;
    lista.Add_Erro("x");
    // With one item the only valid index is 0, so 1 tests the first position past the end.
    EXPECT_THROW(lista.GetItem(1), EInternalError);
    EXPECT_THROW(lista.GetItem(-1), EInternalError);
}

TEST(Inconsistencias, ExecuteHandsTheListToTheDialogs) {
    TRecordingDialogs dialogs;
    // Declared after dialogs so that it is destroyed first, while the object it installed still
    // exists.
    DialogsGuard guard(dialogs);
    TInconsistencias_JOV lista;
    lista.Add_Erro("Empresa sem PIS", {"Empresa: 1"});
    lista.Add_Atencao("Debito ->10,00", "Total Contabilização");
    lista.Add_Informativo("ok");
    // Each item becomes one line: the kind, the text, then the categories in brackets or Texto2
    // after a dash. The title is recorded apart, as a message of its own.
    lista.Execute("Cálculo da folha");
    ASSERT_EQ(dialogs.Listas.size(), 1u);
    EXPECT_EQ(dialogs.Listas[0], (std::vector<std::string>{"Erro: Empresa sem PIS [Empresa: 1]",
                                                           "Atenção: Debito ->10,00 - Total Contabilização",
                                                           "Informativo: ok"}));
    ASSERT_EQ(dialogs.Mensagens.size(), 1u);
    EXPECT_EQ(dialogs.Mensagens[0].Tipo, TTipoMensagem::tmInconsistencias);
    EXPECT_EQ(dialogs.Mensagens[0].Texto, "Cálculo da folha");

    // The four flags choose the kinds to show, and the second one alone lets just the errors
    // through. The call adds a second list to the recording and leaves the first in place.
    lista.Execute(false, true, false, false, "Só erros");
    ASSERT_EQ(dialogs.Listas.size(), 2u);
    EXPECT_EQ(dialogs.Listas[1], std::vector<std::string>{"Erro: Empresa sem PIS [Empresa: 1]"});
    EXPECT_EQ(lista.Count(), 3); // showing does not empty the list
}
