/*
 * Builds the consultation tree by walking the rows once and descending one group level at a time,
 * adding a node wherever the path of values is new. Each node's key is its whole path, and
 * FCaminhos keeps the values behind that key. GroupDoNo later turns a selected key back into a
 * group, so Groups must keep the same levels between the build and the selection.
 */
#include "screens/kit/uConsultaGrupoDAO.h"

#include "platform/StringUtils.h"

#include <algorithm>

namespace folha {

Variant TGroups::Valor(const std::string &prCampo) const {
    // Valores is shorter than Items for a node above the last level; the second bound makes the
    // deeper fields come out null.
    for (size_t i = 0; i < Items.size() && i < Valores.size(); ++i)
        if (SameText(Items[i].Campo, prCampo))
            return Valores[i];
    return Variant();
}

void TConsultaGrupoDAO::SetGroupsInTreeView(TDAOFactory &o, std::vector<TNoVisao> &prNos) {
    prNos.clear();
    FCaminhos.clear();
    if (Groups.Items.empty())
        return;
    for (o.First(); !o.Eof(); o.Next()) {
        std::vector<TNoVisao> *nivel = &prNos;
        std::string chave;
        std::vector<Variant> caminho;
        for (const TGroupItem &g : Groups.Items) {
            const TField campo = o.FN(g.Campo);
            const std::string valor = campo.AsString();
            caminho.push_back(campo.Value());
            // With prefixes "e" and "c", company 1 and employee 5 give "e1" and then "e1/c5", so
            // employee 5 of another company gets a different key.
            chave += (chave.empty() ? "" : "/") + g.Prefixo + valor;
            auto no = std::find_if(nivel->begin(), nivel->end(), [&](const TNoVisao &n) { return n.chave == chave; });
            if (no == nivel->end()) {
                TNoVisao novo{chave, valor, {}, {}};
                if (!g.CampoTexto.empty() && o.FindField(g.CampoTexto) >= 0)
                    novo.texto = valor + " - " + Trim(o.FN(g.CampoTexto).AsString());
                if (OnFieldDisplay) {
                    TGroups grupo = Groups;
                    grupo.Valores = caminho;
                    OnFieldDisplay(grupo, g, novo.texto, o);
                }
                bool aceita = true;
                if (VerificaNodeParent)
                    VerificaNodeParent(novo, o, aceita);
                // A refused node ends the descent for this row; parents already added stay, and a
                // later row with the same path asks again.
                if (!aceita)
                    break;
                nivel->push_back(std::move(novo));
                // push_back may move the vector's elements, so the iterator is taken again before
                // its children are used.
                no = nivel->end() - 1;
                FCaminhos[chave] = caminho;
            }
            nivel = &no->filhos;
        }
    }
}

bool TConsultaGrupoDAO::GroupDoNo(const std::string &prChave, TGroups &prGroup) const {
    const auto it = FCaminhos.find(prChave);
    if (it == FCaminhos.end())
        return false;
    prGroup.Items = Groups.Items;
    prGroup.Valores = it->second;
    return true;
}

void TConsultaGrupoDAO::AbreGrupo(const std::string &prSql) {
    if (BeforeOnGroupSQL)
        BeforeOnGroupSQL();
    CommandText(prSql);
    if (AfterOnGroupSQL)
        AfterOnGroupSQL();
}

} // namespace folha
