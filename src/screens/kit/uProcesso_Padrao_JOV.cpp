/*
 * Runs a batch over the rows of a select: a click on spExecutar calls ExecutaProcesso, which
 * clears the inconsistency list, asks the checks, hands the SQL to FDados and calls Processo row
 * by row. InicioProcesso and FimProcesso bracket the loop, disabling and enabling the screen. The
 * filter functions turn the edits into SQL conditions and a month.
 */
#include "screens/kit/uProcesso_Padrao_JOV.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"

namespace folha {

TfrProcesso_Padrao_JOV::TfrProcesso_Padrao_JOV(TComponent *prOwner)
    : TTela(prOwner), FDados(std::make_unique<TSQLMGR>(nullptr)) {
    edCODEMP.Name = "edCODEMP";
    edCODEMP.Owner = edCODCOL.Owner = this;
    edCODEMP.TipoCodigoJOV = TTypeCodeJOV::tcEmpresas;
    edCODCOL.Name = "edCODCOL";
    edCODCOL.TipoColCon = TTipoColCon::tcColaborador;
    edCODCOL.EditMaster = &edCODEMP;
    edCODSINTRAB.Name = "edCODSINTRAB";
    edCODCLA.Name = "edCODCLA";
    edREFERENCIA.Name = "edREFERENCIA";
    spExecutar.Name = "spExecutar";
    spExecutar.Caption = "Executar";
    spExecutar.Hint = "Executar";
    spExecutar.OnClick = [this] { ExecutaProcesso(); };
}

TfrProcesso_Padrao_JOV::~TfrProcesso_Padrao_JOV() = default;

int TfrProcesso_Padrao_JOV::Referencia() const {
    // "MM/AAAA" or "AAAAMM"
    const std::string t = Trim(edREFERENCIA.Text);
    // "03/2024" becomes 2024 * 100 + 3 = 202403, the same as typing "202403"; "13/2024" gives
    // 202413, whose remainder 13 is no month, so the result is 0.
    int64_t mes = 0, ano = 0, ref = 0;
    if (t.size() == 7 && t[2] == '/' && TextToInt64(t.substr(0, 2), mes) && TextToInt64(t.substr(3), ano))
        ref = ano * 100 + mes;
    else if (!TextToInt64(t, ref))
        return 0;
    return ref % 100 >= 1 && ref % 100 <= 12 && ref / 100 >= 1900 ? static_cast<int>(ref) : 0;
}

std::string TfrProcesso_Padrao_JOV::SelecaoColaborador(const std::string &prColuna) const {
    return edCODCOL.HasValue() ? prColuna + " = " + std::to_string(edCODCOL.AsInteger()) : "";
}

// prAlias goes straight before the column, so it carries its own dot: "C." with company 1 and
// employee 25 gives "C.BDCODEMP = 1 and C.BDCODCOL = 25". With no edit filled the result is empty.
std::string TfrProcesso_Padrao_JOV::CondicaoFiltros(const std::string &prAlias) const {
    std::string w;
    auto e = [&](const TCampoTela &campo, const char *coluna) {
        if (campo.HasValue())
            w += std::string(w.empty() ? "" : " and ") + prAlias + coluna + " = " + std::to_string(campo.AsInteger());
    };
    e(edCODEMP, "BDCODEMP");
    e(edCODCOL, "BDCODCOL");
    e(edCODSINTRAB, "BDCODSINTRAB");
    e(edCODCLA, "BDCLASSECOL");
    return w;
}

void TfrProcesso_Padrao_JOV::InicioProcesso() {
    FLinhasProcessadas = 0;
    Habilitado = false;
}

void TfrProcesso_Padrao_JOV::FimProcesso() { Habilitado = true; }

void TfrProcesso_Padrao_JOV::PosicionaFocus() { Foco = edCODCOL.CanFocus() ? edCODCOL.Name : edCODEMP.Name; }

void TfrProcesso_Padrao_JOV::ExecutaProcesso() {
    Inconsistencia.Clear();
    bool roda = PodeIniciarProcesso();
    if (roda)
        OnBeforeProcesso(roda);
    if (!roda) {
        // What stopped the run, and what the checks found, is listed.
        if (Inconsistencia.Count() > 0)
            Dialogs().ShowInconsistencias(Inconsistencia, Caption);
        return;
    }
    FDados->CommandText(GetSqlProcesso());
    FFalhou = false;
    InicioProcesso();
    try {
        for (FDados->First(); !FDados->Eof(); FDados->Next()) {
            if (fCancelaProcesso())
                break;
            Processo();
            // Counted after the step returns, so a row whose step throws is left out.
            ++FLinhasProcessadas;
            Atualiza_Progressao();
        }
    } catch (...) {
        // Set before FimProcesso so that an override can tell a failed run; the rethrow then skips
        // the list shown below.
        FFalhou = true;
        FimProcesso();
        throw;
    }
    FimProcesso();
    if (Inconsistencia.Count() > 0)
        Dialogs().ShowInconsistencias(Inconsistencia, Caption);
}

} // namespace folha
