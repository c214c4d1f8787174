#pragma once
// The data-aware calculation grid: shows the pay items a data set holds (a stored calculation, a record
// card) and, on F5 or Ctrl+F5, turns the data set's rows into a list of pay items for the screen's
// calculation handlers, which column holds what being named per screen.
#include "foundation/uVerbaGrid.h"
#include "platform/TComponent.h"
#include "screens/kit/uTela.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

class TDAOFactory;

//! The data set's columns that hold a pay item's parts; an empty name is a part not used.
class TCalcProperty {
public:
    std::string FieldCodVerba, FieldRefVerba, FieldRefAuxVerba, FieldValorVerba;
    std::string FieldIgnRefVerba, FieldIgnValVerba, FieldProvento, FieldDesconto;
};

//! A column of a data grid: the data set's field, its title, its width (0 hides it), right alignment and
//! the tag a screen marks columns with.
struct TColunaDBGrid {
    std::string FieldName, Title;
    int Width = 64;
    bool Direita = false;
    int Tag = 0;
    bool Visible() const { return Width > 0; }
};

class TDBGridCalculo : public TComponent {
public:
    using TOnExecuteCalc = std::function<void(TDBGridCalculo &Sender, TListaVerbasGrid &ListaVerbas)>;
    //! Decides a cell's text and styles: the row (data set positioned on it), the column and the cell as
    //! the grid wrote it (the field's display text).
    using TOnMostraDado =
        std::function<void(TDAOFactory &prDados, const TColunaDBGrid &prColuna, TCelulaVisao &prCelula)>;

    explicit TDBGridCalculo(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TDBGridCalculo"; }

    TOnExecuteCalc OnCtrlF5, OnF5;
    TOnMostraDado OnMostraDado;
    TPainelTela *Panel = nullptr; //!< the panel kept under the rows (not owned)
    TCalcProperty &CalcProperty() { return FCalcProperty; }
    void SetCalcProperty(const TCalcProperty &prValor) { FCalcProperty = prValor; }
    //! The data set shown (not owned); nullptr: none.
    TDAOFactory *DataSet = nullptr;
    std::vector<TColunaDBGrid> Columns;
    //! The column of a field (case-insensitive); nullptr when none.
    TColunaDBGrid *Coluna(const std::string &prField);

    void ExecuteF5();
    void ExecuteCtrlF5();
    //! F5 without modifier runs ExecuteF5, Ctrl+F5 ExecuteCtrlF5; anything else does nothing.
    void KeyDown(int prTecla, int prShift);
    //! The grid's own list, refilled from the data set (the frozen items of the last call stay).
    TListaVerbasGrid &GetListaVerbasGrid();
    //! The panel follows the rows: below them, as wide as the cells (rows of RowHeight, a title row).
    void UpdateHeightGrid();
    int RowHeight = 20;
    bool Ctl3D = true;
    int PanelLeft = 0, PanelTop = 0, PanelWidth = 0;
    //! Read-only options: titles, indicator and tabs, no editing.
    void CreateWnd() { FSomenteLeitura = true; }

    //! The rows as the page draws them (visible columns only), keyed by the row's position.
    TGradeVisao Visao();

private:
    TCalcProperty FCalcProperty;
    TListaVerbasGrid FListaVerbasGrid;
    bool FSomenteLeitura = true;
};

//! The display text of a field of the current row: money and reals with two decimals and grouping, the
//! rest as they are; empty for null.
std::string TextoCampoGrade(TDAOFactory &prDados, const std::string &prField);

} // namespace folha
