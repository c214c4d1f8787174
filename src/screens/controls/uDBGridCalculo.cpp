/*
 * Moves pay items between a data set and the calculation grid in two directions: into a list for
 * the F5 and Ctrl+F5 handlers, and into the view the page draws. Both walk the same data set from
 * its first row and so move its cursor; the view puts it back on the first row, while the list
 * leaves it at the end. The column names in FCalcProperty decide what the list reads, and Columns
 * decides what the view shows. Without a data set the view has titles only.
 */
#include "screens/controls/uDBGridCalculo.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"
#include "screens/controls/StringGrid_Calculo.h"

namespace folha {

std::string TextoCampoGrade(TDAOFactory &d, const std::string &prField) {
    const TField f = d.FieldByName(prField);
    // Tested before the type, so a null amount shows as an empty cell and not as a zero.
    if (f.IsNull())
        return "";
    switch (f.DataType()) {
    case VarType::Money:
    case VarType::Real:
        return Trim(TString_JOV::GetMascara(f.AsCurrency(), 15, 2));
    default:
        return f.AsString();
    }
}

// The first match wins. The pointer goes into Columns, so it must not be kept across a change to
// that vector.
TColunaDBGrid *TDBGridCalculo::Coluna(const std::string &prField) {
    for (TColunaDBGrid &c : Columns)
        if (SameText(c.FieldName, prField))
            return &c;
    return nullptr;
}

void TDBGridCalculo::ExecuteF5() {
    // The list is built only when a handler is set, so otherwise the data set's cursor does not
    // move. The handler gets the grid's own list, which the next call refills.
    if (OnF5)
        OnF5(*this, GetListaVerbasGrid());
}

void TDBGridCalculo::ExecuteCtrlF5() {
    if (OnCtrlF5)
        OnCtrlF5(*this, GetListaVerbasGrid());
}

void TDBGridCalculo::KeyDown(int prTecla, int prShift) {
    if (prTecla != teclas::VK_F5)
        return;
    if (prShift == ssNenhum)
        ExecuteF5();
    else if (prShift == ssCtrl)
        ExecuteCtrlF5();
}

TListaVerbasGrid &TDBGridCalculo::GetListaVerbasGrid() {
    FListaVerbasGrid.Clear();
    if (!DataSet)
        return FListaVerbasGrid;
    const TCalcProperty &p = FCalcProperty;
    TDAOFactory &d = *DataSet;
    for (d.First(); !d.Eof(); d.Next()) {
        // Without a code column no row can become an item, so all are passed over.
        if (p.FieldCodVerba.empty())
            continue;
        TVerbaGrid *v = FListaVerbasGrid.Add();
        v->FCodVerba = d.FN(p.FieldCodVerba).AsInteger();
        v->FReferenciaVerba = p.FieldRefVerba.empty() ? 0 : d.FN(p.FieldRefVerba).AsCurrency().ToDouble();
        v->FReferenciaAuxVerba = p.FieldRefAuxVerba.empty() ? 0 : d.FN(p.FieldRefAuxVerba).AsCurrency().ToDouble();
        // The first of value, earnings and deductions that holds an amount.
        Currency valor;
        // A zero counts as no amount and lets the next column try: value null, earnings 0.00 and
        // deductions 150.00 give 150.00.
        for (const std::string *campo : {&p.FieldValorVerba, &p.FieldProvento, &p.FieldDesconto})
            if (!campo->empty() && valor == Currency() && !d.FN(*campo).IsNull())
                valor = d.FN(*campo).AsCurrency();
        v->FValorVerba = valor.ToDouble();
        v->FIgnReferenciaVerba =
            !p.FieldIgnRefVerba.empty() && tabela::TextoParaBool(d.FN(p.FieldIgnRefVerba).AsString());
        v->FIgnValorVerba = !p.FieldIgnValVerba.empty() && tabela::TextoParaBool(d.FN(p.FieldIgnValVerba).AsString());
    }
    return FListaVerbasGrid;
}

// Only works out the position fields; Panel itself is just tested for presence.
void TDBGridCalculo::UpdateHeightGrid() {
    if (!Panel)
        return;
    int largura = 0;
    for (const TColunaDBGrid &c : Columns)
        if (c.Visible())
            largura += c.Width + 1;
    const int linhas = DataSet ? DataSet->RecordCount() : 0;
    PanelLeft = 1 + (Ctl3D ? 1 : 0);
    PanelWidth = largura;
    // The extra row is the title: 3 rows of height 20 give (3 + 1) x 20 + 20 = 100.
    PanelTop = (linhas + 1) * RowHeight + 20;
}

TGradeVisao TDBGridCalculo::Visao() {
    TGradeVisao g;
    for (const TColunaDBGrid &c : Columns)
        if (c.Visible()) {
            TCelulaVisao t{c.Title, {"cabecalho"}};
            if (c.Direita)
                t.estilo.push_back("direita");
            g.colunas.push_back(std::move(t));
        }
    if (!DataSet)
        return g;
    TDAOFactory &d = *DataSet;
    int n = 0;
    for (d.First(); !d.Eof(); d.Next(), ++n) {
        TLinhaVisao linha{"r" + std::to_string(n), {}};
        for (const TColunaDBGrid &c : Columns) {
            // Hidden columns are skipped here just as in the titles, which keeps cells and titles
            // aligned.
            if (!c.Visible())
                continue;
            TCelulaVisao cel{TextoCampoGrade(d, c.FieldName), {}};
            if (c.Direita)
                cel.estilo.push_back("direita");
            // Runs after the default text and alignment, so the handler can replace both. It must
            // leave the cursor on this row, since the loop advances from there.
            if (OnMostraDado)
                OnMostraDado(d, c, cel);
            linha.celulas.push_back(std::move(cel));
        }
        g.linhas.push_back(std::move(linha));
    }
    d.First();
    return g;
}

} // namespace folha
