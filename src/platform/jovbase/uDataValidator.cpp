#include "platform/jovbase/uDataValidator.h"

#include "platform/StringUtils.h"

namespace folha {

using V = TDataValidator::TValidadorJSON;

void V::Falha(const std::string &prMensagem) {
    FResultado.OK = false;
    FResultado.Mensagens.push_back(prMensagem);
}

std::string V::Texto(const std::string &prChave) const {
    const auto it = FObjeto.find(prChave);
    if (it == FObjeto.end() || it->is_null())
        return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

V &V::Existe(const std::string &prChave, const std::string &prMensagem) {
    if (!FObjeto.is_object() || FObjeto.find(prChave) == FObjeto.end())
        Falha(prMensagem);
    return *this;
}

V &V::NaoVazio(const std::string &prChave, const std::string &prMensagem, bool prSeExistir) {
    if (prSeExistir && (!FObjeto.is_object() || FObjeto.find(prChave) == FObjeto.end()))
        return *this;
    if (Trim(Texto(prChave)).empty())
        Falha(prMensagem);
    return *this;
}

V &V::Valor(const std::string &prChave, const std::function<bool(const std::string &)> &prTeste,
            const std::string &prMensagem) {
    const std::string t = Trim(Texto(prChave));
    if (!t.empty() && !prTeste(t))
        Falha(prMensagem);
    return *this;
}

} // namespace folha
