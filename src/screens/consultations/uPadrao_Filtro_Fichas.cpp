/*
 * Runs the filter form that feeds a record-card consultation. While it is open the owning
 * consultation is disabled. Leaving a code field looks up its name; confirming checks the year,
 * copies codes, names and year into the owner and has it build its tree; closing by either button
 * enables the owner again. The owner pointer may be null, and then the form simply closes.
 */
#include "screens/consultations/uPadrao_Filtro_Fichas.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"
#include "screens/consultations/uConsulta_Padrao_Fichas_Treeview.h"
#include "screens/controls/StringGrid_Calculo.h"

#include <cctype>

namespace folha {

namespace {
bool SoDigitos(const std::string &t) {
    // An empty text passes as all digits, so callers test for emptiness themselves before
    // converting.
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

TfrPadrao_Filtro_Fichas::TfrPadrao_Filtro_Fichas(TfrConsulta_Padrao_Fichas_Treeview *prOwner)
    : TTela(prOwner), FConsulta(prOwner) {
    Caption = "Filtro de ficha de horas extras";
    edCODEMP.Name = "edCODEMP";
    edCODEMP.Hint = "Consulta Empresa";
    edCODCOLCON.Name = "edCODCOLCON";
    edCODCOLCON.Hint = "Consulta colaborador";
    edAno.Name = "edAno";
    pnNOMEMP.Name = "pnNOMEMP";
    pnCODCOLCON.Name = "pnCODCOLCON";
    lbCODCOLCON.Name = "lbCODCOLCON";
    lbCODCOLCON.Caption = "Colaborador:";
    spConfirmar.Name = "spConfirmar";
    spCancelar.Name = "spCancelar";
    edCODEMP.OnExit = [this] { edCODEMPExit(); };
    edCODCOLCON.OnExit = [this] { edCODCOLCONExit(); };
    spConfirmar.OnClick = [this] { spConfirmarClick(); };
    spCancelar.OnClick = [this] { spCancelarClick(); };
    FListaTabOrder = {edCODEMP.Name, edCODCOLCON.Name, edAno.Name};
    if (FConsulta)
        FConsulta->Habilitado = false;
}

TfrPadrao_Filtro_Fichas::~TfrPadrao_Filtro_Fichas() = default;

void TfrPadrao_Filtro_Fichas::TornaTerceiros() {
    Terceiros = true;
    lbCODCOLCON.Caption = "Autônomo:";
}

void TfrPadrao_Filtro_Fichas::edCODEMPExit() {
    pnNOMEMP.Caption.clear();
    const std::string t = Trim(edCODEMP.Text);
    // The name was cleared first, so an unusable code leaves none on show. Six digits also keep
    // stoi within range.
    if (t.empty() || !SoDigitos(t) || t.size() > 6)
        return;
    // Sorting by BDREFEMP downwards and taking one row gives the name from the company's latest
    // reference.
    const auto r = ConexaoAtual()->Query("select first 1 BDNOMEMP from TEMPRESAS_REF where BDCODEMP = ? order by "
                                         "BDREFEMP desc",
                                         {Variant(std::stoi(t))});
    if (!r.rows.empty())
        pnNOMEMP.Caption = r.rows[0][0].AsString();
}

void TfrPadrao_Filtro_Fichas::edCODCOLCONExit() {
    pnCODCOLCON.Caption.clear();
    const std::string t = Trim(edCODCOLCON.Text), e = Trim(edCODEMP.Text);
    if (t.empty() || !SoDigitos(t) || t.size() > size_t(Terceiros ? 9 : 6))
        return;
    // Three ways to find the name: a third party by its code alone; an employee by code alone when
    // the company field is unusable, taking whichever match comes first; otherwise by company and
    // code. Nine digits, the longest accepted, still fit a 32-bit int.
    const auto r =
        Terceiros ? ConexaoAtual()->Query("select BDNOMTER from TTERCEIRO where BDCODTER = ?", {Variant(std::stoi(t))})
        : e.empty() || !SoDigitos(e) || e.size() > 6
            ? ConexaoAtual()->Query("select first 1 BDNOMCOL from QRH_EMP_TCOLCON where BDCODCOL = ?",
                                    {Variant(std::stoi(t))})
            : ConexaoAtual()->Query("select BDNOMCOL from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?",
                                    {Variant(std::stoi(e)), Variant(std::stoi(t))});
    if (!r.rows.empty())
        pnCODCOLCON.Caption = r.rows[0][0].AsString();
}

bool TfrPadrao_Filtro_Fichas::ValidaAno() {
    const std::string t = Trim(edAno.Text);
    // "24" and "20a4" are marked inconsistent, but a blank year passes; spConfirmarClick goes on
    // to PodeFecharForm before it reads the year.
    edAno.Inconsistencia = !t.empty() && (t.size() != 4 || !SoDigitos(t));
    return !edAno.Inconsistencia;
}

void TfrPadrao_Filtro_Fichas::spConfirmarClick() {
    if (!ValidaAno())
        return;
    if (!PodeFecharForm()) {
        DlgInfOk("O ano deve ser informado");
        Foco = edAno.Name;
        return;
    }
    TfrConsulta_Padrao_Fichas_Treeview *c = FConsulta;
    if (c) {
        // The previous codes and year are reset before the new ones go in.
        c->FCodEmp = c->FCodCol = 0;
        c->wPodeMontarTreewiew = true;
        c->Habilitado = true;
        c->SetRefs(0);
        const std::string emp = Trim(edCODEMP.Text), col = Trim(edCODCOLCON.Text);
        // The order of the tests matters: stoi is reached only for one to six digits, as it throws
        // on empty text. A code that fails or is zero is passed on as 0 with an empty name.
        const bool temEmp = !emp.empty() && SoDigitos(emp) && emp.size() <= 6 && std::stoi(emp) > 0;
        const bool temCol = !col.empty() && SoDigitos(col) && col.size() <= 9 && std::stoi(col) > 0;
        c->FCodEmp = temEmp ? std::stoi(emp) : 0;
        c->FNomeEmp = temEmp ? pnNOMEMP.Caption : "";
        c->FCodCol = temCol ? std::stoi(col) : 0;
        c->FNomeCol = temCol ? pnCODCOLCON.Caption : "";
        c->SetRefs(std::stoi(Trim(edAno.Text)));
        // The flag is on only around the building of the tree, which starts once codes, names and
        // year are in place.
        c->SetLoadGroups(true);
        c->SetFiltro_ON();
        c->pSetGroupsInTreeview();
        c->SetLoadGroups(false);
    }
    FormCloseQuery();
}

void TfrPadrao_Filtro_Fichas::spCancelarClick() {
    FormCloseQuery();
    // Confirming turns this permission on; cancelling turns it off, even if an earlier
    // confirmation had set it.
    if (FConsulta)
        FConsulta->wPodeMontarTreewiew = false;
}

bool TfrPadrao_Filtro_Fichas::FormKeyDown(int prTecla) {
    // Enter or Down confirms only on the last field of the tab order, the year. Other keys and
    // fields return false, meaning the key was not used here.
    if ((prTecla == teclas::VK_RETURN || prTecla == teclas::VK_DOWN) && !FListaTabOrder.empty() &&
        Foco == FListaTabOrder.back()) {
        spConfirmarClick();
        return true;
    }
    return false;
}

void TfrPadrao_Filtro_Fichas::FormCloseQuery() {
    Fechado = true;
    if (FConsulta)
        FConsulta->Habilitado = true;
}

} // namespace folha
