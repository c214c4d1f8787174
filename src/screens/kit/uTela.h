#pragma once
// The base of every screen, with no window: its caption, its owner and the views the pages draw. A
// screen decides every text, mask and colour itself; a page only shows the view.
#include "platform/TComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

//! A cell of a grid view: its text as shown and its style tokens ("provento", "campo-congelado", ...).
struct TCelulaVisao {
    std::string texto;
    std::vector<std::string> estilo;
    bool operator==(const TCelulaVisao &) const = default;
};

//! A row of a grid view, under a key that stays while the rows are rebuilt ("v1010").
struct TLinhaVisao {
    std::string chave;
    std::vector<TCelulaVisao> celulas;
};

//! The cell editor of a grid view.
struct TEditorVisao {
    std::string nome; //!< "edProv35": what it edits, row and column
    int linha = 0, coluna = 0;
    std::string texto;
    int caret = -1; //!< caret position, -1 with the whole text selected
};

//! An entry of a menu: name, caption, shortcut text, tick, enabled, visible, action.
struct TItemMenu {
    std::string Name;
    std::string Caption;
    std::string Atalho;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    std::function<void()> OnClick;
};

//! A popup menu, entries in their order.
class TMenuTela {
public:
    TItemMenu &Add(TItemMenu prItem) {
        Itens.push_back(std::move(prItem));
        return Itens.back();
    }
    //! The entry of that name (case-insensitive); nullptr when none.
    TItemMenu *Item(const std::string &prNome);
    //! Clicks the entry when it is enabled and visible; false otherwise.
    bool Clica(const std::string &prNome);
    std::function<void()> OnPopup;
    //! Opens the menu: runs OnPopup.
    void Popup() {
        if (OnPopup)
            OnPopup();
    }
    std::vector<TItemMenu> Itens;
};

//! The view of a grid or a list: titles, rows, current cell, editor, footer and menu.
struct TGradeVisao {
    std::vector<TCelulaVisao> colunas;
    std::vector<TLinhaVisao> linhas;
    int linhaAtual = 0, colunaAtual = 0;
    bool editando = false;
    TEditorVisao editor;
    std::vector<TCelulaVisao> rodape;
    std::vector<TItemMenu> menu;
};

//! A node of a tree view: a key that names its path ("e1/c3/202601"), its text, its tick (a check tree),
//! whether it starts open, its style tokens and its children.
struct TNoVisao {
    std::string chave, texto;
    bool marcado = false, expandido = false;
    std::vector<std::string> estilo;
    std::vector<TNoVisao> filhos;
};

//! The view of a tree: its nodes and the key of the selected one ("" for none).
struct TArvoreVisao {
    std::vector<TNoVisao> nos;
    std::string selecionado;
    bool habilitada = true;
};

//! A panel with a text and a hint (the formula panel of a grid).
struct TPainelTela {
    std::string Caption;
    std::string Hint;
    bool ShowHint = false;
    bool AlinhadoEsquerda = false;
};

//! The base of every screen.
class TTela : public TComponent {
public:
    explicit TTela(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TTela"; }
    std::string Caption;
    bool Habilitado = true;
    std::string Foco; //!< the control that has the focus
};

//! The nearest screen among the component and its owners; nullptr when none is a screen.
TTela *TelaDe(TComponent *prComponente);

} // namespace folha
