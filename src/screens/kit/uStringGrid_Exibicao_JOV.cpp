/*
 * Keeps a grid's texts row by row in FCelulas, with the titles in row 0, and builds the view a
 * page draws. The size of ColWidths is the column count, so Configura comes first and later row
 * changes take their width from it.
 */
#include "screens/kit/uStringGrid_Exibicao_JOV.h"

namespace folha {

void TStringGrid_Exibicao_JOV::Configura(const std::vector<std::pair<std::string, int>> &prColunas, int prLinhas) {
    ColWidths.clear();
    // The titles' row exists even when 0 rows are asked for, since the loop below writes into it.
    FCelulas.assign(size_t(prLinhas < 1 ? 1 : prLinhas), std::vector<std::string>(prColunas.size()));
    for (size_t c = 0; c < prColunas.size(); ++c) {
        FCelulas[0][c] = prColunas[c].first;
        ColWidths.push_back(prColunas[c].second);
    }
}

void TStringGrid_Exibicao_JOV::SetRowCount(int prLinhas) {
    // Rows that stay keep their texts; the added ones start empty.
    FCelulas.resize(size_t(prLinhas < 1 ? 1 : prLinhas), std::vector<std::string>(ColWidths.size()));
}

void TStringGrid_Exibicao_JOV::LimpaLinhas() {
    for (size_t r = 1; r < FCelulas.size(); ++r)
        for (std::string &c : FCelulas[r])
            c.clear();
}

TGradeVisao TStringGrid_Exibicao_JOV::Visao() const {
    TGradeVisao v;
    for (int r = 0; r < RowCount(); ++r) {
        TLinhaVisao linha{"l" + std::to_string(r), {}};
        for (int c = 0; c < ColCount(); ++c) {
            // A copy, so what OnMostraDados changes is shown but not stored.
            std::string texto = FCelulas[size_t(r)][size_t(c)], alinhamento = "esquerda";
            if (r > 0 && OnMostraDados)
                OnMostraDados(c, r, texto, alinhamento);
            std::vector<std::string> estilo;
            if (r == 0)
                estilo.push_back("cabecalho");
            else if (alinhamento != "esquerda")
                estilo.push_back(alinhamento);
            linha.celulas.push_back({texto, estilo});
        }
        if (r == 0)
            v.colunas = linha.celulas;
        else
            v.linhas.push_back(std::move(linha));
    }
    return v;
}

// Takes off one row per call: with 5 rows and the last two empty, 4 remain.
void pRemoveUltimaLinhaVaziaStrGrid(TStringGrid_Exibicao_JOV &prGrid) {
    const int ultima = prGrid.RowCount() - 1;
    if (ultima < 1)
        return;
    for (int c = 0; c < prGrid.ColCount(); ++c)
        if (!prGrid.Cells(c, ultima).empty())
            return;
    prGrid.SetRowCount(ultima);
}

} // namespace folha
