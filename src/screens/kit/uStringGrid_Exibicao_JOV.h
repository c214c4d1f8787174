#pragma once
// A grid that only shows texts: titles in row 0, a width per column, and a hook that may change a cell's
// text and alignment as it is shown (the information tabs' lists).
#include "screens/kit/uTela.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

class TStringGrid_Exibicao_JOV {
public:
    std::string Name;
    //! Sets the columns' titles and widths and the number of rows (the titles' row counted), all emptied.
    void Configura(const std::vector<std::pair<std::string, int>> &prColunas, int prLinhas);
    int ColCount() const { return int(ColWidths.size()); }
    int RowCount() const { return int(FCelulas.size()); }
    void SetRowCount(int prLinhas);
    const std::string &Cells(int prColuna, int prLinha) const {
        return FCelulas.at(size_t(prLinha)).at(size_t(prColuna));
    }
    void SetCells(int prColuna, int prLinha, const std::string &prTexto) {
        FCelulas.at(size_t(prLinha)).at(size_t(prColuna)) = prTexto;
    }
    //! Empties every row below the titles' one.
    void LimpaLinhas();
    std::vector<int> ColWidths;
    //! As a cell is shown: its column, row, text and alignment ("esquerda", "direita"), which it may change.
    std::function<void(int, int, std::string &, std::string &)> OnMostraDados;
    //! Row 0 as the titles, the others as rows keyed "l1", "l2", ...; alignment as a style token.
    TGradeVisao Visao() const;

private:
    std::vector<std::vector<std::string>> FCelulas;
};

//! Takes off the grid's last row when all its cells are empty (and it is not the titles' row).
void pRemoveUltimaLinhaVaziaStrGrid(TStringGrid_Exibicao_JOV &prGrid);

} // namespace folha
