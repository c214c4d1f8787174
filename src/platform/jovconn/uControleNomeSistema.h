#pragma once
// The system's display name in the texts that carry "#SISTEMA#" (headers of the reconciliation): a setting,
// FOLHA_NOME_SISTEMA, else "Tolvo".
#include "platform/StringUtils.h"

#include <cstdlib>
#include <string>

namespace folha {

class TControleNomeSistema {
public:
    static std::string NomeSistema() {
        const char *e = std::getenv("FOLHA_NOME_SISTEMA");
        return e && *e ? e : "Tolvo";
    }
    static std::string getTextoSubstituindoSistema(const std::string &prTexto) {
        return StringReplace(prTexto, "#SISTEMA#", NomeSistema());
    }
};

} // namespace folha
