#pragma once
// The base of the registration screens: one row of a table edited through edits bound to its columns
// (the fields container), saved by spOK in one transaction after the leaf's PodeGravar, loaded back by
// its key. Values reach the database as bound parameters, whatever the clerk typed.
#include "platform/Variant.h"
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uTela.h"

#include <functional>
#include <string>
#include <vector>

namespace folha {

//! A check box.
struct TMarcaTela : TControleTela {
    std::string Caption;
    bool Checked = false;
    std::function<void()> OnEnter;
};

//! An edit bound to a column: a whole number (0 when empty), a text, or a check box ("TRUE"/"FALSE").
struct TFieldListItem {
    std::string FName;      //!< the control's name
    std::string FFieldName; //!< the column
    bool FKey = false;
    TCampoTela *Campo = nullptr;
    TMarcaTela *Marca = nullptr;
    bool Inteiro = false;
};

struct TFieldsContainer {
    std::vector<TFieldListItem> Itens;
    std::vector<std::string> FLFirstEditMaster; //!< the key edits, in order
    void Liga(TCampoTela &prCampo, const std::string &prColuna, bool prInteiro, bool prChave = false) {
        Itens.push_back({prCampo.Name, prColuna, prChave, &prCampo, nullptr, prInteiro});
    }
    void Liga(TMarcaTela &prMarca, const std::string &prColuna) {
        Itens.push_back({prMarca.Name, prColuna, false, nullptr, &prMarca, false});
    }
};

class TfrCadastro_Padrao_JOV : public TTela {
public:
    explicit TfrCadastro_Padrao_JOV(TComponent *prOwner);
    std::string ClassName() const override { return "TfrCadastro_Padrao_JOV"; }

    TBotaoTela spOK, spNovoCodigo, spLimpaCampos;
    TFieldsContainer Container;
    std::string FTabela;          //!< the table edited
    std::string FIndexFieldNames; //!< its key columns, ";" between them

    //! The check before saving; false keeps the row unsaved.
    virtual bool PodeGravar() { return true; }
    virtual void DepoisCarregaCamposContainer() {}
    //! Saves the row (inserted, or updated over the row of its key) in one transaction; true when saved.
    virtual bool spOKClick();
    //! Loads the row of the key edits' values into the edits; false when there is none.
    bool CarregaRegistro();
    //! Whether a row of the key edits' values is stored.
    bool ExisteRegistro();

protected:
    std::string CondicaoChave(std::vector<Variant> &prValores) const;
};

//! The data-entry base: a registration screen that the host opens for one record.
class TfrDigitacao_Padrao_JOV : public TfrCadastro_Padrao_JOV {
public:
    using TfrCadastro_Padrao_JOV::TfrCadastro_Padrao_JOV;
    std::string ClassName() const override { return "TfrDigitacao_Padrao_JOV"; }
};

} // namespace folha
