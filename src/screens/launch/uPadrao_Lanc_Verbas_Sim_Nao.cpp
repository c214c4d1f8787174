/*
 * Data-entry frames that take a key, a pay item and its first and last dates, and decide whether
 * the row may be saved. The base frame wires the exits of the edits to the item lookup, the date
 * rules and the duplicate warning; its two children add the formulas or the condition, and the
 * employee leaves bind the edits to table columns. A refused date gives a message and brings the
 * focus back, and PodeGravar repeats the date checks before a save. The duplicate warning goes
 * through the virtual ExisteRegistroNaBase, which a leaf answers from the table it named in
 * FTabela.
 */
#include "screens/launch/uPadrao_Lanc_Verbas_Sim_Nao.h"

#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

TfrPadrao_Lanc_Verbas_Sim_Nao::TfrPadrao_Lanc_Verbas_Sim_Nao(TComponent *prOwner) : TfrDigitacao_Padrao_JOV(prOwner) {
    lbChave.Caption = "Chave:";
    edChave.Name = "edChave";
    spConsChave.Name = "spConsChave";
    edCODEMP.Name = "edCODEMP";
    edCodVer.OnExit = [this] { BuscaVerba(); };
    // The pointer is captured by value because the loop variable is gone when the exit runs. The
    // whole first date is checked from each part, with parts not yet typed counting as 0: day 31
    // alone passes, and month 4 typed after it is refused on leaving the month, which gets the
    // focus back.
    for (TCampoTela *e : {&edDiaInicial, &edMesInicial})
        e->OnExit = [this, e] { ValidaDataInicial(*e); };
    // The year is the last part of the start to be typed, so the stored launch is looked up here,
    // when the start can be complete.
    edAnoInicial.OnExit = [this] {
        ValidaDataInicial(edAnoInicial);
        if (VerificaSeExisteRegistro() && edAnoInicial.CanFocus())
            Foco = edAnoInicial.Name;
    };
    for (TCampoTela *e : {&edDiaFinal, &edMesFinal, &edAnoFinal})
        e->OnExit = [this, e] { ValidaDataFinal(*e); };
}

bool TfrPadrao_Lanc_Verbas_Sim_Nao::ValidaData(int d, int m, int a) {
    const std::string motivo = MotivoDataInvalida(d, m, a, TTextoFevereiro::Infordados);
    if (motivo.empty())
        return true;
    DlgInfOk(motivo);
    return false;
}

void TfrPadrao_Lanc_Verbas_Sim_Nao::ValidaDataInicial(TCampoTela &c) {
    const TDataLancamento i = DataInicial();
    if (!ValidaData(i.Dia, i.Mes, i.Ano) && c.CanFocus())
        Foco = c.Name;
}

void TfrPadrao_Lanc_Verbas_Sim_Nao::ValidaDataFinal(TCampoTela &c) {
    const TDataLancamento f = DataFinal();
    if (!ValidaData(f.Dia, f.Mes, f.Ano) && c.CanFocus())
        Foco = c.Name;
}

// Warns but does not refuse: the exit of the first year calls it, PodeGravar does not. The base
// ExisteRegistroNaBase answers 0, so a frame that does not override it gives no warning.
bool TfrPadrao_Lanc_Verbas_Sim_Nao::VerificaSeExisteRegistro() {
    const int chave = ExisteRegistroNaBase();
    if (chave < 1)
        return false;
    DlgWarOk("Registro já lançado na chave " + std::to_string(chave) + ".");
    return true;
}

// Stops at the first failure, so the clerk sees one message at a time: dates, then key, then pay
// item. The register is queried last, once the item edit is known to hold a value to convert.
bool TfrPadrao_Lanc_Verbas_Sim_Nao::PodeGravar() {
    // The dates are checked again: a page may save without leaving the edits.
    for (const TDataLancamento &d : {DataInicial(), DataFinal()})
        if (!ValidaData(d.Dia, d.Mes, d.Ano))
            return false;
    if (!edChave.HasValue()) {
        Foco = edChave.Name;
        DlgInfOk("Chave não informada!");
        return false;
    }
    if (!edCodVer.HasValue()) {
        Foco = edCodVer.Name;
        DlgInfOk("Verba não informada!");
        return false;
    }
    if (!ConfereVerbaLancamento(edCodVer.AsInteger()).Cadastrada) {
        Foco = edCodVer.Name;
        DlgInfOk("Verba não cadastrada!");
        return false;
    }
    return true;
}

TfrPadrao_Lanc_Verbas_Sim::TfrPadrao_Lanc_Verbas_Sim(TComponent *prOwner) : TfrPadrao_Lanc_Verbas_Sim_Nao(prOwner) {
    lbFormulaReferencia.Caption = "Fórmula referência:";
    lbFormulaValor.Caption = "Fórmula valor:";
    lbFORMULAREFAUXILIAR.Caption = "Fórmula ref. auxiliar:";
    edFormulaReferencia.Name = "edFormulaReferencia";
    edFormulaValor.Name = "edFormulaValor";
    edFORMULAREFAUXILIAR.Name = "edFORMULAREFAUXILIAR";
    // Formulas are upper case.
    for (TCampoTela *e : {&edFormulaReferencia, &edFormulaValor, &edFORMULAREFAUXILIAR})
        e->OnExit = [e] { e->Text = UpperCase(e->Text); };
}

TfrPadrao_Lanc_Verbas_Nao::TfrPadrao_Lanc_Verbas_Nao(TComponent *prOwner) : TfrPadrao_Lanc_Verbas_Sim_Nao(prOwner) {
    lbCondicao.Caption = "Condição:";
    edCondicao.Name = "edCondicao";
    edCondicao.OnExit = [this] { edCondicao.Text = UpperCase(edCondicao.Text); };
    ckFerias.Name = "ckFerias";
    ckFerias.Caption = "Não considerar a verba para férias";
    ck13.Name = "ck13";
    ck13.Caption = "Não considerar a verba para 13º (Adto., salário, complemento)";
}

namespace {
//! The employee of a stored launch of the same company, employee, item and start; 0 when none.
int LancamentoDoColaborador(const std::string &prTabela, const std::string &prSufixo, const TCampoTela &prEmp,
                            const TCampoTela &prCol, const TEditsLancamentoVerba &e) {
    // The suffix completes the column names, so "VSCOL" gives BDANOINIVSCOL, BDMESINIVSCOL and
    // BDDIAINIVSCOL. A start with parts left out matches a row stored with 0 in the same parts.
    const TDataLancamento i = e.DataInicial();
    const TQueryResult r =
        ConexaoAtual()->Query("select first 1 BDCODCOL from " + prTabela +
                                  " where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = ? and BDANOINI" + prSufixo +
                                  " = ? and BDMESINI" + prSufixo + " = ? and BDDIAINI" + prSufixo + " = ?",
                              {Variant(prEmp.AsInteger()), Variant(prCol.AsInteger()), Variant(e.edCodVer.AsInteger()),
                               Variant(i.Ano), Variant(i.Mes), Variant(i.Dia)});
    // The employee's code serves as the answer because it is the key shown in the warning; callers
    // take a value below 1 as no launch found.
    return r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
}
} // namespace

TfrLanc_Verbas_Sim_Colaborador::TfrLanc_Verbas_Sim_Colaborador(TComponent *prOwner)
    : TfrPadrao_Lanc_Verbas_Sim(prOwner) {
    FTabela = "QRHF_EMP_TVSCOL";
    Container.Liga(edCODEMP, "BDCODEMP", true, true);
    Container.Liga(edChave, "BDCODCOL", true, true);
    // The suffix must stay the one given in ExisteRegistroNaBase, or the lookup would read other
    // columns than the edits are bound to.
    LigaDatas(*this, *this, "VSCOL", false);
    Container.Liga(edFormulaReferencia, "BDFORMULAREFCOL", false);
    Container.Liga(edFormulaValor, "BDFORMULAVALCOL", false);
    Container.Liga(edFORMULAREFAUXILIAR, "BDFORMULAREFAUXCOL", false);
}

int TfrLanc_Verbas_Sim_Colaborador::ExisteRegistroNaBase() {
    return LancamentoDoColaborador(FTabela, "VSCOL", edCODEMP, edChave, *this);
}

TfrLanc_Verbas_Nao_Colaborador::TfrLanc_Verbas_Nao_Colaborador(TComponent *prOwner)
    : TfrPadrao_Lanc_Verbas_Nao(prOwner) {
    FTabela = "QRHF_EMP_TVNCOL";
    Container.Liga(edCODEMP, "BDCODEMP", true, true);
    Container.Liga(edChave, "BDCODCOL", true, true);
    LigaDatas(*this, *this, "VNCOL", true);
    Container.Liga(ckFerias, "BDFERIASVNCOL");
    Container.Liga(ck13, "BD13VNCOL");
    Container.Liga(edCondicao, "BDDESCCONDCOL", false);
}

// Looks in the excluded items alone: the same item and start among the employee's included items
// gives no warning here.
int TfrLanc_Verbas_Nao_Colaborador::ExisteRegistroNaBase() {
    return LancamentoDoColaborador(FTabela, "VNCOL", edCODEMP, edChave, *this);
}

} // namespace folha
