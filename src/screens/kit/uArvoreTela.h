#pragma once
// A check tree of a screen (nodes with a text, a tick and children) and the view a page draws of it:
// {"tipo": "arvore", "nos": [{"chave", "texto", "marcado", "filhos"}]}.
#include "screens/kit/uTela.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! A node of a check tree; T is the data the screen keeps on it (owned by the node).
template <class T> struct TNoArvore {
    std::string Chave, Text;
    bool Checked = false, Expanded = false;
    std::unique_ptr<T> Data;
    TNoArvore *Parent = nullptr;
    std::vector<std::unique_ptr<TNoArvore>> Filhos;

    TNoArvore *AddChild(std::string prTexto, std::unique_ptr<T> prDados) {
        auto n = std::make_unique<TNoArvore>();
        n->Text = std::move(prTexto);
        n->Data = std::move(prDados);
        n->Parent = this;
        Filhos.push_back(std::move(n));
        return Filhos.back().get();
    }
    bool HasChildren() const { return !Filhos.empty(); }
    //! The node or one below it is ticked.
    bool AlgumMarcado() const {
        if (Checked)
            return true;
        for (const auto &f : Filhos)
            if (f->AlgumMarcado())
                return true;
        return false;
    }
    //! Calls prFaz on the node and every node below it, in tree order.
    template <class F> void ParaCada(F &&prFaz) {
        prFaz(*this);
        for (auto &f : Filhos)
            f->ParaCada(prFaz);
    }
    TNoVisao Visao() const {
        TNoVisao v{Chave, Text, Checked, Expanded, {}, {}};
        for (const auto &f : Filhos)
            v.filhos.push_back(f->Visao());
        return v;
    }
};

//! A check tree: its root nodes in order.
template <class T> struct TArvoreTela {
    std::vector<std::unique_ptr<TNoArvore<T>>> Items;
    TNoArvore<T> *AddRoot(std::string prTexto, std::unique_ptr<T> prDados) {
        auto n = std::make_unique<TNoArvore<T>>();
        n->Text = std::move(prTexto);
        n->Data = std::move(prDados);
        Items.push_back(std::move(n));
        return Items.back().get();
    }
    void Clear() { Items.clear(); }
    template <class F> void ParaCada(F &&prFaz) {
        for (auto &n : Items)
            n->ParaCada(prFaz);
    }
    //! The node of the key; nullptr when none.
    TNoArvore<T> *Busca(const std::string &prChave) {
        TNoArvore<T> *achado = nullptr;
        ParaCada([&](TNoArvore<T> &n) {
            if (!achado && n.Chave == prChave)
                achado = &n;
        });
        return achado;
    }
    TArvoreVisao Visao() const {
        TArvoreVisao v;
        for (const auto &n : Items)
            v.nos.push_back(n->Visao());
        return v;
    }
};

} // namespace folha
