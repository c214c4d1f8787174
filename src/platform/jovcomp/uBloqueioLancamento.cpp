/*
 * Finds whether a company has an entry lock in a period and words the message for it. One query
 * does all the work in MensagemBloqueioLancamentos, whose empty text means no lock. Execute turns
 * that text into a dialog or a list entry, and the two TSQLMGR checks only ask whether it is
 * empty.
 */
#include "platform/jovcomp/uBloqueioLancamento.h"

#include "platform/Variant.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
std::string Data(TDateTime d) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d/%02d/%04d", d.Day(), d.Month(), d.Year());
    return s;
}
} // namespace

std::string MensagemBloqueioLancamentos(int prCodEmp, TDateTime prInicio, TDateTime prFim,
                                        const std::string &prFormulario) {
    // Two periods meet when each starts no later than the other ends, so the period's end is bound
    // before its start. A lock from 10 to 20 March meets a period from 15 to 31 March: 10 <= 31
    // and 20 >= 15. A null or empty BDFORMULARIO locks every screen.
    const TQueryResult r = ConexaoAtual()->Query(
        "select first 1 BDDATAINI, BDDATAFIM, BDMOTIVO from QRH_BLOQUEIOS_LANCAMENTOS where BDCODEMP = ? and "
        "BDDATAINI <= ? and BDDATAFIM >= ? and (BDFORMULARIO is null or BDFORMULARIO = '' or BDFORMULARIO = ?) "
        "order by BDDATAINI",
        {Variant(prCodEmp), Variant(prFim), Variant(prInicio), Variant(prFormulario)});
    if (r.rows.empty())
        return "";
    const auto &l = r.rows[0];
    std::string m = "Os lançamentos da empresa " + std::to_string(prCodEmp) + " estão bloqueados de " +
                    Data(l[0].AsDateTime()) + " a " + Data(l[1].AsDateTime());
    if (!l[2].IsNull() && !l[2].AsString().empty())
        m += " (" + l[2].AsString() + ")";
    return m + ".";
}

bool TBloqueioLancamento_JOV::Execute(int prCodEmp, TDateTime prInicio, TDateTime prFim) {
    // Cleared before the null-date exit, so an unlocked or undated call leaves no entry from an
    // earlier one.
    Inconsistencias.Clear();
    if (prInicio.IsNull() || prFim.IsNull())
        return false;
    const std::string m = MensagemBloqueioLancamentos(prCodEmp, prInicio, prFim, Formulario);
    if (m.empty())
        return false;
    if (TipoMessages == TTypeMessageBloq::tmbMessageDlg)
        DlgInfOk(m);
    else
        Inconsistencias.Add_Erro(m);
    return true;
}

void TBloqueioLancamento_JOV::ShowInconsistencias() {
    if (Inconsistencias.Count() > 0)
        Dialogs().ShowInconsistencias(Inconsistencias, "Bloqueio de lançamentos");
}

bool TSQLMGR::TemBloqueioContabil_E_Lancamentos(int prCodEmp, TDateTime prData, const std::string &prFormulario, int,
                                                int) {
    return !MensagemBloqueioLancamentos(prCodEmp, prData, prData, prFormulario).empty();
}

bool TSQLMGR::TemBloqueioContabil_E_Lancamentos(int prCodEmp, int prReferencia, const std::string &prFormulario, int,
                                                int) {
    // The reference is year times 100 plus month: 202402 gives 2024 and 2, hence 1 to 29 February.
    const TDateTime inicio = TDateTime::EncodeDate(prReferencia / 100, prReferencia % 100, 1);
    const TDateTime fim = TDateTime::EncodeDate(prReferencia / 100, prReferencia % 100,
                                                DaysInMonth(prReferencia / 100, prReferencia % 100));
    return !MensagemBloqueioLancamentos(prCodEmp, inicio, fim, prFormulario).empty();
}

} // namespace folha
