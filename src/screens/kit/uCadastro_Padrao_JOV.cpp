/*
 * Saves and loads one table row through the edits listed in Container.Itens. The order of that
 * list sets the order of the column names, the placeholders and the bound values, so the three
 * stay aligned. Items marked FKey also form the matching list of the save and the where clause of
 * the load, so at least one must be bound before either runs. PodeGravar is asked before a
 * transaction opens, and DepoisCarregaCamposContainer runs after a row has filled the edits.
 */
#include "screens/kit/uCadastro_Padrao_JOV.h"

#include "platform/Variant.h"
#include "platform/jovconn/uConexao.h"

namespace folha {

namespace {
// Marca is tested first because a check box item has a null Campo.
Variant ValorDoItem(const TFieldListItem &i) {
    if (i.Marca)
        return Variant(std::string(i.Marca->Checked ? "TRUE" : "FALSE"));
    if (i.Inteiro)
        return Variant(int64_t(i.Campo->AsInteger()));
    return Variant(Trim(i.Campo->Text));
}
} // namespace

TfrCadastro_Padrao_JOV::TfrCadastro_Padrao_JOV(TComponent *prOwner) : TTela(prOwner) {
    spOK.Name = "spOK";
    spOK.Caption = "Gravar";
    spOK.Hint = "Gravar";
    // The call is virtual, so a leaf's override of spOKClick runs on the click.
    spOK.OnClick = [this] { spOKClick(); };
    spNovoCodigo.Name = "spNovoCodigo";
    spLimpaCampos.Name = "spLimpaCampos";
}

std::string TfrCadastro_Padrao_JOV::CondicaoChave(std::vector<Variant> &prValores) const {
    std::string w;
    for (const TFieldListItem &i : Container.Itens)
        if (i.FKey) {
            // Keys on BDCODEMP and BDCODCOL give "BDCODEMP = ? and BDCODCOL = ?", with two values
            // pushed in that same order.
            w += (w.empty() ? "" : " and ") + i.FFieldName + " = ?";
            prValores.push_back(ValorDoItem(i));
        }
    return w;
}

bool TfrCadastro_Padrao_JOV::spOKClick() {
    if (!PodeGravar())
        return false;
    std::string colunas, marcas, chaves;
    std::vector<Variant> valores;
    for (const TFieldListItem &i : Container.Itens) {
        colunas += (colunas.empty() ? "" : ", ") + i.FFieldName;
        marcas += marcas.empty() ? "?" : ", ?";
        if (i.FKey)
            chaves += (chaves.empty() ? "" : ", ") + i.FFieldName;
        valores.push_back(ValorDoItem(i));
    }
    TConexao &c = *ConexaoAtual();
    c.StartTransaction();
    try {
        c.Execute("update or insert into " + FTabela + " (" + colunas + ") values (" + marcas + ") matching (" +
                      chaves + ")",
                  valores);
        c.Commit();
    } catch (...) {
        c.Rollback();
        // Rethrown after the rollback so the caller sees the failure instead of a false result.
        throw;
    }
    return true;
}

bool TfrCadastro_Padrao_JOV::ExisteRegistro() {
    std::vector<Variant> valores;
    const std::string w = CondicaoChave(valores);
    return !ConexaoAtual()->Query("select 1 from " + FTabela + " where " + w, valores).rows.empty();
}

bool TfrCadastro_Padrao_JOV::CarregaRegistro() {
    std::vector<Variant> valores;
    const std::string w = CondicaoChave(valores);
    std::string colunas;
    for (const TFieldListItem &i : Container.Itens)
        colunas += (colunas.empty() ? "" : ", ") + i.FFieldName;
    const TQueryResult r = ConexaoAtual()->Query("select " + colunas + " from " + FTabela + " where " + w, valores);
    if (r.rows.empty())
        return false;
    for (size_t k = 0; k < Container.Itens.size(); ++k) {
        const TFieldListItem &i = Container.Itens[k];
        // Column k of the row belongs to item k, because the select list was built from the same
        // loop order.
        const Variant &v = r.rows[0][k];
        if (i.Marca)
            i.Marca->Checked = v.AsString() == "TRUE";
        else
            i.Campo->Text = v.IsNull() ? "" : v.AsString();
    }
    DepoisCarregaCamposContainer();
    return true;
}

} // namespace folha
