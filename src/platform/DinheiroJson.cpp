#include "platform/DinheiroJson.h"

#include "platform/Rounding.h"

namespace folha::dinheiro_json {

namespace {
const char MarcaDinheiro[] = "\x01$";
}

std::string Dinheiro(Currency c) { return MarcaDinheiro + Arredonda(c, 2).ToString(2); }

std::string SemMarca(std::string texto) {
    for (char &ch : texto)
        if (ch == '\x01')
            ch = ' ';
    return texto;
}

std::string TextoDeDinheiro(const std::string &texto) {
    return texto.rfind(MarcaDinheiro, 0) == 0 ? texto.substr(sizeof MarcaDinheiro - 1) : texto;
}

std::string NumerosDeDinheiro(const std::string &json) {
    static const std::string marca = "\"\\u0001$";
    std::string saida;
    saida.reserve(json.size());
    size_t de = 0;
    for (size_t p = json.find(marca); p != std::string::npos; p = json.find(marca, de)) {
        const size_t ini = p + marca.size(), fim = json.find('"', ini);
        saida.append(json, de, p - de);
        if (fim == std::string::npos) {
            de = p;
            break;
        }
        saida.append(json, ini, fim - ini);
        de = fim + 1;
    }
    saida.append(json, de, std::string::npos);
    return saida;
}

} // namespace folha::dinheiro_json
