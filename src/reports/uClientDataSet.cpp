/*
 * Holds a table in memory whose columns and named indexes are set at run time, over the row
 * storage of TDAOFactory. A named index is just a stored column list until SetIndexName passes it
 * to the base class as the active order, which FindKey then searches by.
 */
#include "reports/uClientDataSet.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

TClientDataSet::TClientDataSet(TComponent *prOwner, std::string prNome)
    : TDAOFactory(prOwner, "", std::move(prNome), "", TDataBaseType::dtFireBird, TPostType::tpMemory) {}

void TClientDataSet::ClearFields() {
    EsvaziaLinhas();
    columns_.clear();
    indice_colunas_.clear();
    buscas_recentes_ = {};
    colunas_busca_.clear();
    index_columns_.clear();
    index_names_.clear();
    FIndices.clear();
    ++geracao_colunas_;
}

void TClientDataSet::AddField(const std::string &prNome, VarType prTipo, int prTamanho) {
    if (FindField(prNome) >= 0)
        throw EDadosInvalidos(ErrorPrefix() + ": Duplicate field name '" + prNome + "'");
    AddFieldDef(prNome, prTipo, prTamanho);
}

void TClientDataSet::AddIndex(const std::string &prNome, const std::string &prCampos) {
    for (auto &i : FIndices)
        if (SameText(i.nome, prNome)) {
            // Redefining a name, in whatever case, replaces its columns in place; an order already
            // active needs SetIndexName again.
            i.campos = prCampos;
            return;
        }
    FIndices.push_back({prNome, prCampos});
}

std::string TClientDataSet::IndexFields(const std::string &prNome) const {
    for (const auto &i : FIndices)
        if (SameText(i.nome, prNome))
            return i.campos;
    return "";
}

void TClientDataSet::SetIndexName(const std::string &prNome) {
    for (const auto &i : FIndices)
        if (SameText(i.nome, prNome)) {
            SetIndexFieldNames(i.campos);
            return;
        }
    throw EDadosInvalidos(ErrorPrefix() + ": Index '" + prNome + "' not found");
}

bool TClientDataSet::FindKey(const std::vector<Variant> &prValores) {
    // The values pair with the columns of the active order, so one must be set first.
    if (IndexFieldNames().empty())
        throw EDadosInvalidos(ErrorPrefix() + ": No index currently active");
    return SearchKey(IndexFieldNames(), prValores);
}

void TClientDataSet::CreateDataSet() {
    // Only rows go; columns and indexes defined before stay.
    EsvaziaLinhas();
    First();
}

Variant TClientDataSet::ValorOuNulo(std::string_view prNome) const {
    const int i = FindField(prNome);
    // An absent column and a stored null look the same to the caller.
    return i < 0 ? Variant() : ReadValue(i);
}

} // namespace folha
