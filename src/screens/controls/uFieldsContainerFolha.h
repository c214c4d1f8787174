#pragma once
// The field definitions of generated screens and data grids with the payroll's own controls: which
// payroll lookup a field uses (one link kind at most among the three families), its value read from and
// written to that control, the control generated for it on a form, the cell editor a data grid gets for
// it, and the descriptions of a data set's fields (their kinds of value).
#include "foundation/uFolhaTypes.h"
#include "platform/Variant.h"
#include "screens/kit/uControlesTela.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TComponent;

//! The kind of value of a described field.
enum class TTipoFieldFolha { tfString, tfInteger, tfFloat, tfPercentual, tfPercentualLongo, tfData, tfBoolean };
//! The general link kinds of a generated field and those of the HR screens (none first).
enum class TLinkType { ltNenhum, ltIntegerSearch, ltStringSearch, ltDateSearch };
enum class TLinkTypeRH { ltNenhumRH, ltIntegerSearchRH, ltStringSearchRH };

//! How a field shows in a data grid.
struct TGridProperty {
    bool FVisible = true;
    int FTamanho = 0, FCasas = 6;
    bool FAceitaVazio = true;
};

//! A generated payroll control: an edit of a link kind, with its lookup kind, date type (0 a full date, 4 a
//! reference YYYYMM), digits and acceptance of empty and unregistered values.
struct TControleCampoFolha : TCampoTela {
    TLinkTypeFolha TipoLink = TLinkTypeFolha::ltNenhumFolha;
    TTypeCodeFolha TipoCodigo = TTypeCodeFolha::tcNenhumFolha;
    int DateType = 0, Digitos = 6, MaxLength = 0;
    bool AceitaVazio = true, AceitaNaoCadastrado = false, MultiSelecao = false;
    int Top = 0, Left = 0;
};

//! A field definition of a generated screen.
class TFieldListItemsFolha {
public:
    std::string FieldName, DisplayLabel;
    TTipoFieldFolha TipoField = TTipoFieldFolha::tfString;
    bool FReadOnly = false;
    TGridProperty FGridProperty;
    TControleCampoFolha *FLink = nullptr; //!< the linked control (not owned)

    TLinkType TipoLink() const { return FTipoLink; }
    TLinkTypeRH TipoLinkRH() const { return FTipoLinkRH; }
    TLinkTypeFolha TipoLinkFolha() const { return FTipoLinkFolha; }
    TTypeCodeFolha TypeCodeFolha() const { return FTypeCodeFolha; }
    //! At most one of the three link kinds is in force: setting one that is not none clears the others.
    void SetTipoLink(TLinkType prValor);
    void SetTipoLinkRH(TLinkTypeRH prValor);
    void SetTipoLinkFolha(TLinkTypeFolha prValor);
    void SetTypeCodeFolha(TTypeCodeFolha prValor) { FTypeCodeFolha = prValor; }

    //! The linked control's value by the payroll link kind (null when it gives none).
    Variant GetValueMod() const;
    void SetValueMod(const Variant &prValor);
    //! Clears the linked control of the payroll's code, text, mask, withdrawal, date and reference kinds.
    void ClearFieldsMod();

private:
    TLinkType FTipoLink = TLinkType::ltNenhum;
    TLinkTypeRH FTipoLinkRH = TLinkTypeRH::ltNenhumRH;
    TLinkTypeFolha FTipoLinkFolha = TLinkTypeFolha::ltNenhumFolha;
    TTypeCodeFolha FTypeCodeFolha = TTypeCodeFolha::tcNenhumFolha;
};

//! One described field of a data set: its name, label and kind of value.
struct TFieldListItemFolha {
    std::string FieldName, DisplayLabel;
    TTipoFieldFolha TipoField = TTipoFieldFolha::tfString;
};

class TFieldsContainerFolha {
public:
    TFieldListItemFolha &Add(std::string prField, TTipoFieldFolha prTipo, std::string prLabel = "") {
        FItens.push_back({std::move(prField), std::move(prLabel), prTipo});
        return FItens.back();
    }
    //! The field of that name (case-insensitive); nullptr when not described.
    const TFieldListItemFolha *FieldByName(const std::string &prField) const;
    const std::vector<TFieldListItemFolha> &Itens() const { return FItens; }

    //! The generated screen's field definitions.
    std::vector<std::unique_ptr<TFieldListItemsFolha>> FieldList;
    TFieldListItemsFolha &FieldListCreate(std::string prField) {
        FieldList.push_back(std::make_unique<TFieldListItemsFolha>());
        FieldList.back()->FieldName = std::move(prField);
        return *FieldList.back();
    }
    //! The edit a data grid uses to change a cell of the field (its current value given), or nullptr when
    //! the field gets none (unknown, read-only, hidden, or of a kind with no editor); prAlterando tells.
    std::unique_ptr<TControleCampoFolha> CreateAlterSearchDescendentRH(const std::string &prField,
                                                                       const Variant &prValor, bool &prAlterando);
    virtual ~TFieldsContainerFolha() = default;

protected:
    virtual std::unique_ptr<TControleCampoFolha> CreateAlterSearchDescendentFolha(const TFieldListItemsFolha &) {
        return nullptr;
    }

private:
    std::vector<TFieldListItemFolha> FItens;
};

//! The control of a generated form for the field (named "ed" or "dt" followed by the field's name from its
//! third character, placed 14 below the top); nullptr, with the error message "TipoLinkFolha não
//! selecionado.", for a kind no generator knows.
std::unique_ptr<TControleCampoFolha> fGetComponentTipoLinkMod(const TFieldListItemsFolha &prItem, int prTop,
                                                              int prLeft);
//! The combo's items become the entries of the list that start with "QRHF_", in order.
void SetItemsComboTable(std::vector<std::string> &prCombo, const std::vector<std::string> &prLista);

} // namespace folha
