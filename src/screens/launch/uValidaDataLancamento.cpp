/*
 * Rules shared by the launch screens for dates of optional parts and for the pay item's register.
 * The date functions work on plain numbers, with 0 for a part not given, and answer with a message
 * text or a yes or no; showing it is left to the caller. ConfereVerbaLancamento reads the item's
 * classification and returns the reminders and the block for the caller to apply.
 */
#include "screens/launch/uValidaDataLancamento.h"

#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uUtil_RH.h"

namespace folha {

std::string MotivoDataInvalida(int prDia, int prMes, int prAno, TTextoFevereiro prTexto) {
    if (prDia >= 32)
        return "Dia Inválido.";
    if (prMes >= 13)
        return "Mês inválido.";
    // A year typed with two digits, such as 24, is refused; 0 passes as not given.
    if (prAno != 0 && prAno < 1900)
        return "Ano inválido.";
    if (prMes == 2) {
        // 29/02/2023 is refused because 2023 % 4 is 3. Without a year, or in a multiple of 4, the
        // 29th is accepted and the refusal starts at 30.
        if (prAno != 0 && prAno % 4 != 0) {
            if (prDia >= 29)
                return prTexto == TTextoFevereiro::Informados ? "Dia inválido para o mês informado e ano informados."
                                                              : "Dia inválido para o mês informado e ano infordados.";
        } else if (prDia >= 30)
            return "Dia inválido para o mês informado.";
    }
    if ((prMes == 4 || prMes == 6 || prMes == 9 || prMes == 11) && prDia > 30)
        return "Dia inválido para o mês informado.";
    return "";
}

bool DataFinalAntesDaInicial(const TDataLancamento &i, const TDataLancamento &f) {
    auto numero = [](const TDataLancamento &d, bool dia, bool mes) {
        // Year, month and day weigh so that number order is date order: 31/12/2023 gives 20231231,
        // below 20240101 for 01/01/2024.
        return d.Ano * 10000 + (mes ? d.Mes : 0) * 100 + (dia ? d.Dia : 0);
    };
    if (i.Dia && i.Mes && i.Ano && f.Dia && f.Mes && f.Ano)
        return numero(f, true, true) < numero(i, true, true);
    if (!i.Dia && !f.Dia && i.Mes && i.Ano && f.Mes && f.Ano)
        return numero(f, false, true) < numero(i, false, true);
    if (!i.Dia && !f.Dia && !i.Mes && !f.Mes && i.Ano && f.Ano)
        return f.Ano < i.Ano;
    // Reached when the dates have different parts, such as a day in one only. Equal dates also
    // answer false, so a validity of one day is accepted.
    return false;
}

std::string MotivoDiaForaDoMes(const TDataLancamento &d) {
    // A month above 12 is left to MotivoDataInvalida, and DaysInMonth is not asked about it.
    if (!d.Dia || !d.Mes || d.Mes > 12)
        return "";
    const int ano = d.Ano ? d.Ano : TDateTime::Today().Year();
    return d.Dia > DaysInMonth(ano, d.Mes) ? "Dia inválido para o mês informado." : "";
}

TConferenciaVerba ConfereVerbaLancamento(int prCodVer) {
    TConferenciaVerba c;
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDCLAVER from QRH_BASE_TVERBAS where BDCODVER = " + std::to_string(prCodVer));
    // An unknown item returns with no reminder and no block, so callers must test Cadastrada
    // first.
    if (q->Eof())
        return c;
    c.Cadastrada = true;
    const std::string classe = q->FN("BDCLAVER").AsString();
    if (ComparaClassificacoes(classe, "0.007"))
        c.Avisos[0] = "Não se esqueça de informar as faltas em ^Lançamentos/^Faltas.\r^As faltas informadas apenas na "
                      "verba não serão consideradas na apuração de dias de férias.";
    // Alimony and health plan share the second reminder, and alimony comes first; the absence
    // reminder has its own place and can appear beside either.
    if (ComparaClassificacoes(classe, "0.030.0.1") || ComparaClassificacoes(classe, "1.040.0.1")) {
        c.Avisos[1] = "^Para que os dados de pensão alimentícia sejam enviadas corretamente para a DIRF/eSocial, os "
                      "valores e as informações do beneficiários devem ser lançados no menu:\r^Lançamento da pensão: "
                      "^Lançamentos/diversos/pensão alimentícia;\r^Cadastro beneficiário: ^Cadastros/beneficiários de "
                      "pensão alimentícia;";
        c.Bloqueia = true;
    } else if (ComparaClassificacoes(classe, "0.030.1.0"))
        c.Avisos[1] = "Não se esqueça de informar as despesas com planos de saúde em ^Lançamentos/^Valores para planos "
                      "de saúde.\r^Caso contrário as informações de planos de saúde não serão exportadas para ^Dirf e "
                      "^eSocial.";
    return c;
}

} // namespace folha
