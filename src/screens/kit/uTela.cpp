/*
 * Looks up and clicks menu entries by name, and climbs from a component through its owners to the
 * nearest screen.
 */
#include "screens/kit/uTela.h"

#include "platform/StringUtils.h"

namespace folha {

// The pointer goes into Itens, so an Add that grows the vector invalidates it.
TItemMenu *TMenuTela::Item(const std::string &prNome) {
    for (auto &i : Itens)
        if (UpperCase(i.Name) == UpperCase(prNome))
            return &i;
    return nullptr;
}

bool TMenuTela::Clica(const std::string &prNome) {
    TItemMenu *i = Item(prNome);
    if (!i || !i->Enabled || !i->Visible || !i->OnClick)
        return false;
    i->OnClick();
    return true;
}

TTela *TelaDe(TComponent *prComponente) {
    for (TComponent *c = prComponente; c; c = c->Owner())
        if (auto *t = dynamic_cast<TTela *>(c))
            return t;
    return nullptr;
}

} // namespace folha
