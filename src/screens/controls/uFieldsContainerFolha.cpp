/*
 * Binds payroll field descriptions to edit controls: it moves values between a field's Variant and
 * the text of its linked control, and creates controls for forms and for editing in a grid. The
 * link type of an item decides how text is read, written and cleared, so the get, set and clear
 * methods have to treat a type alike. An item has either a payroll link type or one of the shared
 * ones, which the three setters enforce.
 */
#include "screens/controls/uFieldsContainerFolha.h"

#include "platform/StringUtils.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDialogs.h"

namespace folha {

using L = TLinkTypeFolha;

// Compares names without regard to case and returns the first match, or null. The pointer refers
// to the element inside FItens, so it should not be kept across changes to that list.
const TFieldListItemFolha *TFieldsContainerFolha::FieldByName(const std::string &prField) const {
    for (const TFieldListItemFolha &f : FItens)
        if (SameText(f.FieldName, prField))
            return &f;
    return nullptr;
}

// Choosing a payroll link resets both shared link types. Setting ltNenhumFolha leaves them alone;
// otherwise clearing this one would also wipe a shared link in use.
void TFieldListItemsFolha::SetTipoLinkFolha(TLinkTypeFolha v) {
    FTipoLinkFolha = v;
    if (v != L::ltNenhumFolha) {
        FTipoLink = TLinkType::ltNenhum;
        FTipoLinkRH = TLinkTypeRH::ltNenhumRH;
    }
}

// Resets only the payroll link; FTipoLinkRH is not touched here.
void TFieldListItemsFolha::SetTipoLink(TLinkType v) {
    FTipoLink = v;
    if (v != TLinkType::ltNenhum)
        FTipoLinkFolha = L::ltNenhumFolha;
}

void TFieldListItemsFolha::SetTipoLinkRH(TLinkTypeRH v) {
    FTipoLinkRH = v;
    if (v != TLinkTypeRH::ltNenhumRH)
        FTipoLinkFolha = L::ltNenhumFolha;
}

namespace {
//! "YYYYMM" of a reference edit's "MM/YYYY"; 0 when it holds none.
int ReferenciaDoTexto(const std::string &t) {
    // Keeps only the digits, so the separator does not matter: "03/2024" becomes "032024".
    const std::string d = [&] {
        std::string s;
        for (char c : t)
            if (c >= '0' && c <= '9')
                s += c;
        return s;
    }();
    // Exactly six digits are required. "032024" gives 2024 * 100 + 3 = 202403, while "3/2024" has
    // five digits and gives 0.
    return d.size() == 6 ? std::stoi(d.substr(2)) * 100 + std::stoi(d.substr(0, 2)) : 0;
}
} // namespace

// Reads the linked control as a Variant according to the link type. No control, or an empty one,
// gives Null, except that a string link returns its text even when empty.
Variant TFieldListItemsFolha::GetValueMod() const {
    if (!FLink)
        return Variant();
    const TControleCampoFolha &c = *FLink;
    switch (FTipoLinkFolha) {
    case L::ltIntegerSearchFolha:
    case L::ltSaque:
        return c.HasValue() ? Variant(c.AsInteger()) : Variant();
    case L::ltStringSearchFolha:
        return Variant(c.Text);
    case L::ltDateSearchFolha: {
        // Only a control of DateType 0 holds a full date. Text that does not parse gives Null and
        // raises no error.
        if (c.DateType != 0 || !c.HasValue())
            return Variant();
        const auto d = ParseDate(Trim(c.Text));
        return d ? Variant(d->Days()) : Variant();
    }
    case L::ltReferenciaSearchFolha: {
        const int r = ReferenciaDoTexto(c.Text);
        return r ? Variant(r) : Variant();
    }
    default:
        return c.HasValue() ? Variant(c.Text) : Variant();
    }
}

// Writes a value into the linked control, and a Null empties it. Without a control nothing
// happens.
void TFieldListItemsFolha::SetValueMod(const Variant &v) {
    if (!FLink)
        return;
    TControleCampoFolha &c = *FLink;
    switch (FTipoLinkFolha) {
    case L::ltIntegerSearchFolha:
    case L::ltSaque:
        c.Text = v.IsNull() ? "" : std::to_string(v.AsInteger());
        // The description belonged to the previous code, so it is cleared along with the change.
        c.Descricao.clear();
        break;
    case L::ltStringSearchFolha:
        c.Text = Trim(v.AsString());
        break;
    case L::ltDateSearchFolha:
        if (c.DateType == 0) {
            // A value that is no date clears the edit.
            const auto d = v.IsNull() ? std::nullopt : ParseDate(Trim(v.AsString()));
            c.Text = d ? FormatDateTime("dd/mm/yyyy", *d) : "";
        }
        break;
    case L::ltReferenciaSearchFolha: {
        if (v.IsNull()) {
            c.Text.clear();
            break;
        }
        // Undoes the packing of ReferenciaDoTexto: 202403 % 100 is 3 and 202403 / 100 is 2024,
        // written as "03/2024".
        const int r = v.AsInteger();
        char s[16];
        std::snprintf(s, sizeof s, "%02d/%04d", r % 100, r / 100);
        c.Text = s;
        break;
    }
    default:
        c.Text = v.IsNull() ? "" : v.AsString();
        break;
    }
}

// Clears text and description for the listed link types. An item without a payroll link leaves its
// control as it is.
void TFieldListItemsFolha::ClearFieldsMod() {
    if (!FLink)
        return;
    switch (FTipoLinkFolha) {
    case L::ltIntegerSearchFolha:
    case L::ltStringSearchFolha:
    case L::ltMaskSearchFolha:
    case L::ltSaque:
    case L::ltDateSearchFolha:
    case L::ltReferenciaSearchFolha:
        FLink->Text.clear();
        FLink->Descricao.clear();
        break;
    default:
        break;
    }
}

// Creates the control that edits one grid field, loaded with the current value. Returns null for
// an unknown, read-only or hidden field. prAlterando turns true only when the control was built
// here.
std::unique_ptr<TControleCampoFolha> TFieldsContainerFolha::CreateAlterSearchDescendentRH(const std::string &prField,
                                                                                          const Variant &prValor,
                                                                                          bool &prAlterando) {
    prAlterando = false;
    const TFieldListItemsFolha *item = nullptr;
    // The loop does not stop at a match, so with duplicate names the last item is used, whereas
    // FieldByName takes the first.
    for (const auto &i : FieldList)
        if (SameText(i->FieldName, prField))
            item = i.get();
    if (!item || item->FReadOnly || !item->FGridProperty.FVisible)
        return nullptr;
    auto edit = std::make_unique<TControleCampoFolha>();
    edit->AceitaVazio = item->FGridProperty.FAceitaVazio;
    edit->TipoCodigo = item->TypeCodeFolha();
    // Kept as a number for the range test below. That test depends on the table kinds being
    // declared together, from tcTabSalFam to tcTabContrSindFaixas, so reordering the enum changes
    // which kinds get a code editor.
    const int tc = int(item->TypeCodeFolha());
    const auto codigo = [&] {
        edit->TipoLink = L::ltIntegerSearchFolha;
        edit->Digitos = item->FGridProperty.FCasas;
        edit->Text = prValor.IsNull() ? "" : std::to_string(prValor.AsInteger());
    };
    // Without a type code the link type chooses the editor. With one, only the table kinds in the
    // range get an editor, and it is a code edit whatever the link type.
    if (item->TypeCodeFolha() == TTypeCodeFolha::tcNenhumFolha) {
        switch (item->TipoLinkFolha()) {
        case L::ltIntegerSearchFolha:
            codigo();
            break;
        case L::ltStringSearchFolha:
            edit->TipoLink = L::ltStringSearchFolha;
            edit->MaxLength = item->FGridProperty.FTamanho;
            edit->Text = prValor.AsString();
            break;
        case L::ltMaskSearchFolha:
            edit->TipoLink = L::ltMaskSearchFolha;
            edit->Text = prValor.AsString();
            break;
        case L::ltNenhumFolha:
            // Leaves the creation to the payroll hook and returns its result with prAlterando
            // still false.
            return CreateAlterSearchDescendentFolha(*item);
        case L::ltDateSearchFolha:
            edit->TipoLink = L::ltDateSearchFolha;
            edit->DateType = 0;
            edit->Text = prValor.IsNull() ? "" : FormatDateTime("dd/mm/yyyy", prValor.AsDateTime());
            break;
        case L::ltReferenciaSearchFolha: {
            edit->TipoLink = L::ltReferenciaSearchFolha;
            edit->DateType = 4;
            // Null and 0 both mean no reference and leave the text empty, so "00/0000" is not
            // shown.
            const int r = prValor.IsNull() ? 0 : prValor.AsInteger();
            char s[16];
            std::snprintf(s, sizeof s, "%02d/%04d", r % 100, r / 100);
            edit->Text = r ? s : "";
            break;
        }
        default:
            return nullptr;
        }
    } else if (tc >= int(TTypeCodeFolha::tcTabSalFam) && tc <= int(TTypeCodeFolha::tcTabContrSindFaixas))
        codigo();
    else
        return nullptr;
    prAlterando = true;
    return edit;
}

// Builds the form control for an item at the given position, 14 units below prTop. An item without
// a supported link type brings an error dialog and a null result, which the caller has to handle.
std::unique_ptr<TControleCampoFolha> fGetComponentTipoLinkMod(const TFieldListItemsFolha &prItem, int prTop,
                                                              int prLeft) {
    // Drops the first two characters of the field name: BDCODEMP gives edCODEMP, or dtCODEMP for a
    // date. A name of two characters or fewer leaves only the prefix.
    const std::string sufixo = prItem.FieldName.size() > 2 ? prItem.FieldName.substr(2) : "";
    auto c = std::make_unique<TControleCampoFolha>();
    c->Top = prTop + 14;
    c->Left = prLeft;
    c->TipoLink = prItem.TipoLinkFolha();
    c->Name = "ed" + sufixo;
    switch (prItem.TipoLinkFolha()) {
    case L::ltIntegerSearchFolha:
        c->Digitos = 6;
        break;
    case L::ltStringSearchFolha:
    case L::ltMaskSearchFolha:
    case L::ltSaque:
        c->Text.clear();
        break;
    case L::ltDateSearchFolha:
        c->Name = "dt" + sufixo;
        c->DateType = 0;
        break;
    case L::ltReferenciaSearchFolha:
        c->DateType = 4;
        break;
    default:
        DlgErrOk("TipoLinkFolha não selecionado.");
        return nullptr;
    }
    return c;
}

// Fills the combo with the table names that start with QRHF_, matching case and keeping their
// order. The combo is emptied first, so the two arguments must be different vectors.
void SetItemsComboTable(std::vector<std::string> &prCombo, const std::vector<std::string> &prLista) {
    prCombo.clear();
    for (const std::string &s : prLista)
        if (s.compare(0, 5, "QRHF_") == 0)
            prCombo.push_back(s);
}

} // namespace folha
