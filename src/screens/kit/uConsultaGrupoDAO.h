#pragma once
// The data set of a tree consultation: the levels of its tree (groups), the tree built from the rows of
// a select in their order, and the selected node's group (the values of its path) for the query of the
// rows shown beside the tree.
#include "platform/Variant.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "screens/kit/uTela.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace folha {

//! A level of the tree: the field whose values make its nodes, the field of their texts and the letter
//! its keys start with ("e" for companies, "c" for employees, "" for months).
struct TGroupItem {
    std::string Campo, CampoTexto, Prefixo;
    VarType Tipo = VarType::Integer;
};

//! The levels of a tree and, for a selected node, the value of each level down to it.
class TGroups {
public:
    void Clear() {
        Items.clear();
        Valores.clear();
    }
    TGroupItem &Add(std::string prCampo, VarType prTipo, std::string prCampoTexto, std::string prPrefixo = "") {
        Items.push_back({std::move(prCampo), std::move(prCampoTexto), std::move(prPrefixo), prTipo});
        return Items.back();
    }
    int Count() const { return int(Items.size()); }
    //! The selected node's value of the level of that field; null when the node is above that level.
    Variant Valor(const std::string &prCampo) const;
    std::vector<TGroupItem> Items;
    std::vector<Variant> Valores;
};

class TConsultaGrupoDAO : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TConsultaGrupoDAO"; }

    TGroups Groups;
    bool FLoadGroups = false;
    //! A node's text as built (the level's text field, or its value): the screen may change it.
    std::function<void(TGroups &prGroups, const TGroupItem &prGroupItem, std::string &prDisplay, TDAOFactory &prDAO)>
        OnFieldDisplay;
    //! Whether a row makes a node under its parent (prResult starts true).
    std::function<void(const TNoVisao &prNode, TDAOFactory &prDAO, bool &prResult)> VerificaNodeParent;
    std::function<void()> BeforeOnGroupSQL, AfterOnGroupSQL;

    //! Builds the nodes from the rows of prOrigem, in their order: a node per distinct path of values.
    void SetGroupsInTreeView(TDAOFactory &prOrigem, std::vector<TNoVisao> &prNos);
    //! The group of a node built by the last SetGroupsInTreeView; false for an unknown key.
    bool GroupDoNo(const std::string &prChave, TGroups &prGroup) const;
    //! Runs the rows' select of a group between the two group events.
    void AbreGrupo(const std::string &prSql);

private:
    std::map<std::string, std::vector<Variant>> FCaminhos;
};

} // namespace folha
