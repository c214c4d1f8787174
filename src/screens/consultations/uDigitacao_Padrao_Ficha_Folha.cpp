/*
 * Loads one employee's card for a year, changes single amounts in it and saves it, with the
 * overtime or variable-pay variant fixed at construction. Carrega must succeed once before
 * AlteraValor or spOKClick does anything; FCarregada records that. Each check that fails shows its
 * message and returns false through the comma operator.
 */
#include "screens/consultations/uDigitacao_Padrao_Ficha_Folha.h"

#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uDialogs.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

TfrDigitacao_Padrao_Ficha_Folha::TfrDigitacao_Padrao_Ficha_Folha(TComponent *prOwner)
    : TTela(prOwner), cdsFichaFolha(new TDAOFactory(this, "dmFolhaEmpresaCadastro", "cdsFichaFolha", "")) {}

TfrDigitacao_Padrao_Ficha_Folha::~TfrDigitacao_Padrao_Ficha_Folha() = default;

TfrDigitacaoFichaVerba::TfrDigitacaoFichaVerba(TComponent *prOwner, bool prHorasExtras)
    : TfrDigitacao_Padrao_Ficha_Folha(prOwner), FHorasExtras(prHorasExtras) {
    Caption = prHorasExtras ? "Ficha de horas extras" : "Ficha de rendimentos variáveis";
    edCODEMP.Name = "edCODEMP";
    edCODCOL.Name = "edCODCOL";
    edAno.Name = "edAno";
    spOK.Name = "spOK";
    spOK.OnClick = [this] { spOKClick(); };
    // The list view and data set belong to the base class, so they exist before the card takes
    // their pointers and outlive it on destruction.
    if (prHorasExtras)
        FFicha = std::make_unique<ficha::TFichaHE>(&lvItensFicha, cdsFichaFolha);
    else
        FFicha = std::make_unique<ficha::TFichaRV>(&lvItensFicha, cdsFichaFolha);
}

// A refused load returns before touching FFicha, so a card loaded earlier stays current.
bool TfrDigitacaoFichaVerba::Carrega() {
    const int emp = edCODEMP.AsInteger(), col = edCODCOL.AsInteger(), ano = edAno.AsInteger();
    if (emp <= 0)
        return DlgInfOk("A empresa deve ser informada."), false;
    if (col <= 0)
        return DlgInfOk("O colaborador deve ser informado."), false;
    if (ano < 1900 || ano > 9999)
        return DlgInfOk("O ano deve ser informado"), false;
    if (ConexaoAtual()
            ->Query("select 1 from QRH_EMP_TCOLCON where BDCODEMP = ? and BDCODCOL = ?", {Variant(emp), Variant(col)})
            .rows.empty())
        return DlgInfOk("Colaborador " + std::to_string(col) + " não cadastrado na empresa " + std::to_string(emp) +
                        "."),
               false;
    // The year becomes a YYYYMM range, 2024 giving 202401 to 202412, and must be set before
    // CarregaBD reads the card.
    FFicha->SetEmpCol(emp, col, ano * 100 + 1, ano * 100 + 12);
    FFicha->CarregaBD();
    FFicha->AtualizaLV();
    FCarregada = true;
    return true;
}

bool TfrDigitacaoFichaVerba::AlteraValor(int prVerba, int prRef, const std::string &prTexto) {
    if (!FCarregada)
        return DlgInfOk("Carregue a ficha do colaborador antes de alterá-la."), false;
    const auto valor = ValorDigitado(prTexto);
    if (!valor)
        return DlgWarOk("O valor \"" + prTexto + "\" não é um número válido."), false;
    // Checked against the card's own period, not edAno, which may have been retyped since the
    // load.
    if (prRef < FFicha->PerIni() || prRef > FFicha->PerFim())
        return DlgWarOk("A referência " + std::to_string(prRef) + " não pertence ao ano da ficha."), false;
    if (ConexaoAtual()->Query("select 1 from QRH_BASE_TVERBAS where BDCODVER = ?", {Variant(prVerba)}).rows.empty())
        return DlgWarOk("Verba " + std::to_string(prVerba) + " não cadastrada."), false;
    // All checks are passed by now; GravaBD is left to spOKClick.
    FFicha->AddLista(prVerba, prRef, *valor);
    FFicha->AtualizaLV();
    return true;
}

bool TfrDigitacaoFichaVerba::spOKClick() {
    if (!FCarregada)
        return DlgInfOk("Carregue a ficha do colaborador antes de gravá-la."), false;
    // An exception from GravaBD reaches the caller, so true means it returned normally.
    FFicha->GravaBD();
    return true;
}

} // namespace folha
