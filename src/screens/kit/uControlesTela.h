#pragma once
// The controls of a screen model under the ids of its form: edits, buttons, panels and labels. Each
// keeps what a page shows (text, enabled, visible, colour and font as style tokens) and the handlers
// the screen binds in its constructor, so that a host can run a command by control id and event name.
#include "platform/StringUtils.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

//! What every control has.
struct TControleTela {
    std::string Name;
    bool Enabled = true;
    bool Visible = true;
    std::string Hint;
    bool CanFocus() const { return Enabled && Visible; }
};

//! A toolbar button.
struct TBotaoTela : TControleTela {
    std::string Caption;
    std::function<void()> OnClick;
    //! Clicks it when it is enabled and visible; false otherwise.
    bool Click() {
        if (!Enabled || !Visible || !OnClick)
            return false;
        OnClick();
        return true;
    }
};

//! An edit of any kind (code, date, reference): its text, its description panel and its handlers.
struct TCampoTela : TControleTela {
    std::string Text;
    std::string Descricao; //!< the description panel beside a code edit
    bool ReadOnly = false;
    bool Inconsistencia = false; //!< the edit holds an invalid value
    std::function<void()> OnEnter, OnExit, OnChange;
    bool HasValue() const { return !Trim(Text).empty(); }
    //! The text as a whole number; 0 when it holds none.
    int AsInteger() const {
        int64_t v = 0;
        return TextToInt64(Trim(Text), v) ? static_cast<int>(v) : 0;
    }
    void SetText(const std::string &prTexto) {
        if (Text == prTexto)
            return;
        Text = prTexto;
        if (OnChange)
            OnChange();
    }
};

//! A panel or a label: a caption with its font colour, weight and alignment.
struct TPainelTexto : TControleTela {
    std::string Caption;
    std::string Cor; //!< font colour as a style token or "#rrggbb"; empty: the default
    bool Negrito = false;
    std::string Alinhamento = "esquerda"; //!< "esquerda", "direita", "centro"
    bool Clicavel = false;                //!< a hand cursor: a click does something
    std::function<void()> OnClick;
};

//! A control as a page draws it.
struct TControleVisao {
    std::string id;
    std::string tipo; //!< "campo", "botao", "painel", "abas", "grade", "imagem", "balao"
    std::string texto;
    std::string descricao;
    bool habilitado = true, visivel = true, somenteLeitura = false, inconsistencia = false;
    std::vector<std::string> estilo;
    std::string dica;
    std::vector<std::string> itens; //!< tabs, balloon lines
    std::vector<std::string> nomes; //!< the tabs' names, in the order of itens (what selecting one sends)
    int atual = -1;                 //!< active tab
};

} // namespace folha
