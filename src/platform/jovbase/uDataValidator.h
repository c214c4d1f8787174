#pragma once
// A fluent validator of JSON objects: a chain of rules on the object's keys, each with the message it
// leaves when it fails; the result tells whether all passed and lists the failed messages in order.
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace folha {

struct TResultadoValidacao {
    bool OK = true;
    std::vector<std::string> Mensagens;
};

class TDataValidator {
public:
    class TValidadorJSON {
    public:
        explicit TValidadorJSON(const nlohmann::json &prObjeto) : FObjeto(prObjeto) {}
        //! The key must be in the object.
        TValidadorJSON &Existe(const std::string &prChave, const std::string &prMensagem);
        //! The key's text, trimmed, must not be empty (an absent key is empty); with prSeExistir, only
        //! when the key is in the object.
        TValidadorJSON &NaoVazio(const std::string &prChave, const std::string &prMensagem, bool prSeExistir = false);
        //! The key's text, when present and not empty, must pass the check.
        TValidadorJSON &Valor(const std::string &prChave, const std::function<bool(const std::string &)> &prTeste,
                              const std::string &prMensagem);
        const TResultadoValidacao &Resultado() const { return FResultado; }

    private:
        void Falha(const std::string &prMensagem);
        std::string Texto(const std::string &prChave) const;
        const nlohmann::json &FObjeto;
        TResultadoValidacao FResultado;
    };
    static TValidadorJSON JSON(const nlohmann::json &prObjeto) { return TValidadorJSON(prObjeto); }
};

} // namespace folha
