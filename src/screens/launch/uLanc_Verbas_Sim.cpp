/*
 * Wires the events, checks the dates and binds the columns of two kinds of pay-item launch frames,
 * Sim and Nao. Their constructors call LigaEventosDeData first and then assign their own handlers
 * over some of the shared ones, so that order matters. The date checks go through ValidaDataDe,
 * which shows the reason for a refusal and sets spOK; the calling frame then puts the focus back.
 * The company-level classes add the table and its bindings, from which SetChaves derives the key
 * lists of the Sim frame.
 */
#include "screens/launch/uLanc_Verbas_Sim.h"

#include "platform/jovcomp/uDialogs.h"

namespace folha {

namespace {

//! The date edits' events of a frame: entering the pay item or a first-date edit disables spOK, leaving
//! a date edit checks its date.
template <class F> void LigaEventosDeData(F &f) {
    // The cast gives the braced list a single pointer type, without which the loop would not
    // compile, edCodVer being of a derived type.
    for (TCampoTela *e : {static_cast<TCampoTela *>(&f.edCodVer), &f.edDiaInicial, &f.edMesInicial, &f.edAnoInicial})
        e->OnEnter = [&f] { f.spOK.Enabled = false; };
    f.edCodVer.OnExit = [&f] { f.BuscaVerba(); };
    for (TCampoTela *e : {&f.edDiaInicial, &f.edMesInicial, &f.edAnoInicial})
        e->OnExit = [&f, e] { f.ValidaDataInicial(*e); };
    for (TCampoTela *e : {&f.edDiaFinal, &f.edMesFinal, &f.edAnoFinal})
        e->OnEnter = [&f] { f.VerificaStateDAO(); };
}

//! A date frame's check: the message shown, spOK enabled when accepted outside the first-date edits.
template <class F> bool ValidaDataDe(F &f, int d, int m, int a, TTextoFevereiro t) {
    const std::string motivo = MotivoDataInvalida(d, m, a, t);
    if (!motivo.empty()) {
        DlgInfOk(motivo);
        // A day, month or year refused before February's rules leaves spOK as it was.
        if (motivo == "Dia Inválido." || motivo == "Mês inválido." || motivo == "Ano inválido.")
            return false;
    }
    // A valid date enables spOK when the focus is on edDiaFinal, say, but disables it when the
    // focus is on edMesInicial; a refusal under February's rules disables it too.
    f.spOK.Enabled = motivo.empty() && !f.EhDataInicial(f.Foco);
    return motivo.empty();
}

void Foca(TTela &t, TCampoTela &c) {
    if (c.CanFocus())
        t.Foco = c.Name;
}

} // namespace

void LigaDatas(TfrCadastro_Padrao_JOV &f, TEditsLancamentoVerba &e, const std::string &s, bool prFimNaChave) {
    // The suffix completes the column names: "VSEMP" gives BDANOINIVSEMP. prFimNaChave reaches the
    // three parts of the last date alone, the pay item and the first date being of the key at any
    // level.
    f.Container.Liga(e.edCodVer, "BDCODVER", true, true);
    f.Container.Liga(e.edAnoInicial, "BDANOINI" + s, true, true);
    f.Container.Liga(e.edMesInicial, "BDMESINI" + s, true, true);
    f.Container.Liga(e.edDiaInicial, "BDDIAINI" + s, true, true);
    f.Container.Liga(e.edAnoFinal, "BDANOFIM" + s, true, prFimNaChave);
    f.Container.Liga(e.edMesFinal, "BDMESFIM" + s, true, prFimNaChave);
    f.Container.Liga(e.edDiaFinal, "BDDIAFIM" + s, true, prFimNaChave);
}

// --- included -----------------------------------------------------------------------------------------

TfrLanc_Verbas_Sim::TfrLanc_Verbas_Sim(TComponent *prOwner) : TfrCadastro_Padrao_JOV(prOwner) {
    Caption = "frLanc_Verbas_Sim";
    edCODEMP.Name = "edCODEMP";
    lbFormulaReferencia.Caption = "Referência:";
    lbFormulaValor.Caption = "Valor:";
    lbFORMULAREFAUXCOL.Caption = "Referência auxiliar:";
    edFormulaReferencia.Name = "edFormulaReferencia";
    edFormulaValor.Name = "edFormulaValor";
    edFORMULAREFAUXCOL.Name = "edFORMULAREFAUXCOL";
    spSep52.Name = "spSep52";
    spCopiar.Name = "spCopiar";
    spCopiar.Hint = "Faz a cópia das verbas sim";
    spCopiar.Enabled = false;
    // Sets the shared handlers before the assignments below, which replace some of them; called
    // later, it would overwrite the frame's own.
    LigaEventosDeData(*this);
    edCodVer.OnEnter = [this] { edCodVerEnter(); };
    for (TCampoTela *e : {&edDiaInicial, &edMesInicial, &edAnoInicial}) {
        e->OnEnter = [this] { edDiaInicialEnter(); };
        e->OnExit = [this, e] { edDiaInicialExit(*e); };
    }
    for (TCampoTela *e : {&edDiaFinal, &edMesFinal, &edAnoFinal})
        e->OnEnter = [this, e] { EntraFinal(*e); };
    OnValidar = [this] { edAnoFinalValidar(); };
    // Goes through OnValidar at the time of the exit, so a handler assigned to it later takes
    // effect here. The two dates are compared on leaving the year, the last part of the last date.
    edAnoFinal.OnExit = [this] {
        ValidaDataFinal(edAnoFinal);
        OnValidar();
    };
    for (TCampoTela *e : {&edDiaFinal, &edMesFinal})
        e->OnExit = [this, e] { ValidaDataInicial(*e); };
    edFormulaReferencia.OnEnter = [this] { edFormulaReferenciaEnter(); };
    edFormulaValor.OnEnter = [this] { edFormulaValorEnter(); };
    edFORMULAREFAUXCOL.OnEnter = [this] { edFORMULAREFAUXCOLEnter(); };
    // Comes after the names are set, because GetEdit finds the edits by Name.
    CarregaEdits(Owner());
}

void TfrLanc_Verbas_Sim::VerificaStatus(TCampoTela &prControl) {
    if (!FDAOCadastro || !FDAOCadastro->HasPendingChanges())
        return;
    // The row being inserted takes its key from the first edits before the others are typed.
    if (edAnoInicial.OnExit)
        edAnoInicial.OnExit();
    // Set after the exit handler has run, so the control being entered has the last word on the
    // focus.
    if (prControl.CanFocus())
        Foco = prControl.Name;
}

// Compares without regard to case; a name outside this list gives nullptr, which CarregaEdits
// skips.
TCampoTela *TfrLanc_Verbas_Sim::GetEdit(const std::string &prNameEdit) {
    const std::string nome = UpperCase(prNameEdit);
    for (TCampoTela *e : std::initializer_list<TCampoTela *>{
             &edCODEMP, &edCodVer, &edDiaInicial, &edMesInicial, &edAnoInicial, &edDiaFinal, &edMesFinal, &edAnoFinal,
             &edFormulaReferencia, &edFormulaValor, &edFORMULAREFAUXCOL})
        if (UpperCase(e->Name) == nome)
            return e;
    return nullptr;
}

void TfrLanc_Verbas_Sim::CarregaEdits(TComponent *prComponente) {
    // The owner screen's company edit, when it has one, gives the level's key.
    auto *dono = dynamic_cast<TfrCadastro_Padrao_JOV *>(prComponente);
    if (!dono)
        return;
    // Takes the key fields alone and matches them by control name: the owner's edCODEMP fills the
    // edCODEMP here, and a key this frame has no edit for is passed over.
    for (const TFieldListItem &i : dono->Container.Itens)
        if (i.FKey && i.Campo)
            if (TCampoTela *e = GetEdit(i.FName))
                e->Text = i.Campo->Text;
}

bool TfrLanc_Verbas_Sim::ValidaData(int d, int m, int a) { return ValidaDataDe(*this, d, m, a, TextoFevereiro()); }

void TfrLanc_Verbas_Sim::ValidaDataInicial(TCampoTela &c) {
    // The whole date is checked whichever part was left, and a refusal sends the focus to that
    // part. The zero is emptied after the check, which has by then read the three numbers.
    const TDataLancamento i = DataInicial();
    if (!ValidaData(i.Dia, i.Mes, i.Ano))
        Foca(*this, c);
    // A part typed as 0 is a part not given.
    if (c.HasValue() && c.AsInteger() == 0)
        c.Text.clear();
}

void TfrLanc_Verbas_Sim::ValidaDataFinal(TCampoTela &c) {
    const TDataLancamento f = DataFinal();
    if (!ValidaData(f.Dia, f.Mes, f.Ano))
        Foca(*this, c);
}

void TfrLanc_Verbas_Sim::edAnoFinalValidar() {
    // Shows the message and moves the focus to the first day, leaving spOK as the date check set
    // it.
    if (GetDataInicialMaiorFinal()) {
        DlgInfOk("Referência final não pode ser menor que a inicial!");
        Foco = edDiaInicial.Name;
    }
}

void TfrLanc_Verbas_Sim::SetChaves() {
    // Both lists are rebuilt from empty, so a repeated call does not double them; a binding made
    // after the call is not in them.
    FIndexFieldNames.clear();
    Container.FLFirstEditMaster.clear();
    for (const TFieldListItem &i : Container.Itens)
        if (i.FKey) {
            Container.FLFirstEditMaster.push_back(i.FName);
            // An item without a field name takes it from its control: "edCODEMP" loses its
            // two-letter prefix and becomes "BDCODEMP". The names are joined with semicolons, as
            // in "BDCODEMP;BDCODVER".
            const std::string campo = !i.FFieldName.empty() ? i.FFieldName : "BD" + i.FName.substr(2);
            FIndexFieldNames += (FIndexFieldNames.empty() ? "" : ";") + campo;
        }
}

bool TfrLanc_Verbas_Sim::PodeGravar() {
    // The first date is tried before the last, and the first reason found ends the check, so the
    // clerk sees one message at a time.
    for (const TDataLancamento &d : {DataInicial(), DataFinal()})
        if (const std::string m = MotivoDiaForaDoMes(d); !m.empty()) {
            DlgInfOk(m);
            return false;
        }
    if (edCodVer.AsInteger() == 0) {
        Foco = edCodVer.Name;
        DlgInfOk("Verba não informada!");
        return false;
    }
    // A pay item outside the register passes: the level may name one the register gets later.
    const TConferenciaVerba c = ConfereVerbaLancamento(edCodVer.AsInteger());
    // The notices are shown whether or not the item is blocked; Bloqueia alone decides the result.
    for (const std::string &a : c.Avisos)
        if (!a.empty())
            DlgInfOk(a);
    return !c.Bloqueia;
}

// --- excluded -----------------------------------------------------------------------------------------

TfrLanc_Verbas_Nao::TfrLanc_Verbas_Nao(TComponent *prOwner) : TfrCadastro_Padrao_JOV(prOwner) {
    Caption = "frLanc_Verbas_Nao";
    edCODEMP.Name = "edCODEMP";
    ckFerias.Name = "ckFerias";
    ckFerias.Caption = "Não considerar a verba para férias";
    ck13.Name = "ck13";
    ck13.Caption = "Não considerar a verba para 13º (Adto., salário, complemento)";
    lbCondicao.Caption = "Condição:";
    edCondicao.Name = "edCondicao";
    // The first date keeps the exit handler set here and the last date its enter handler; the
    // lines below replace or add the others.
    LigaEventosDeData(*this);
    edCodVer.OnEnter = [this] { edCodVerEnter(); };
    for (TCampoTela *e : {&edDiaInicial, &edMesInicial, &edAnoInicial})
        e->OnEnter = [this] { edDiaInicialEnter(); };
    for (TCampoTela *e : {&edDiaFinal, &edMesFinal, &edAnoFinal})
        e->OnExit = [this, e] { ValidaDataFinal(*e); };
    edCondicao.OnEnter = [this] { edCondicaoEnter(); };
    ckFerias.OnEnter = [this] { ckFeriasEnter(); };
    ck13.OnEnter = [this] { ck13Enter(); };
}

bool TfrLanc_Verbas_Nao::ValidaData(int d, int m, int a) {
    return ValidaDataDe(*this, d, m, a, TTextoFevereiro::Infordados);
}

// Unlike the Sim frame's, this check leaves a part typed as 0 in its edit.
void TfrLanc_Verbas_Nao::ValidaDataInicial(TCampoTela &c) {
    const TDataLancamento i = DataInicial();
    if (!ValidaData(i.Dia, i.Mes, i.Ano))
        Foca(*this, c);
}

void TfrLanc_Verbas_Nao::ValidaDataFinal(TCampoTela &c) {
    const TDataLancamento f = DataFinal();
    if (!ValidaData(f.Dia, f.Mes, f.Ano))
        Foca(*this, c);
}

// --- company level ---------------------------------------------------------------------------------------

TfrLanc_Verbas_Sim_Empresa::TfrLanc_Verbas_Sim_Empresa(TComponent *prOwner) : TfrLanc_Verbas_Sim(prOwner) {
    FTabela = "QRHF_EMP_TVSEMP";
    Container.Liga(edCODEMP, "BDCODEMP", true, true);
    // The last date stays out of the key here, so two rows cannot differ by it alone.
    LigaDatas(*this, *this, "VSEMP", false);
    Container.Liga(edFormulaReferencia, "BDFORMULAREFEMP", false);
    Container.Liga(edFormulaValor, "BDFORMULAVALEMP", false);
    Container.Liga(edFORMULAREFAUXCOL, "BDFORMULAREFAUXEMP", false);
    // Comes after the bindings, which it reads to build the keys.
    SetChaves();
}

TfrLanc_Verbas_Nao_Empresa::TfrLanc_Verbas_Nao_Empresa(TComponent *prOwner) : TfrLanc_Verbas_Nao(prOwner) {
    FTabela = "QRHF_EMP_TVNEMP";
    Container.Liga(edCODEMP, "BDCODEMP", true, true);
    // Here the last date is part of the key, so rows with the same item and first date may differ
    // by their last date.
    LigaDatas(*this, *this, "VNEMP", true);
    Container.Liga(ckFerias, "BDFERIASVNEMP");
    Container.Liga(ck13, "BD13VNEMP");
    Container.Liga(edCondicao, "BDDESCCONDEMP", false);
}

} // namespace folha
