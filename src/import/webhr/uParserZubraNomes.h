#pragma once
// The entries of the import vocabulary (internal to the interpreter's units): a name, how the cache
// keeps its result, and the method it calls.
#include "import/webhr/uParserZubra.h"

#include <string>
#include <vector>

namespace folha::vocabulario_zubra {

//! How the cache keys a name's result.
enum class TChave : uint8_t {
    Nenhuma,   //!< not cached: the method runs on every evaluation
    Valores,   //!< the name, with the call's argument values beside it
    Lista,     //!< the name followed by the text of all the arguments (GetArgsToStringSql)
    Texto,     //!< "Name(a,b,c)" of the argument texts
    TextoInt1, //!< "Name(n)" of argument 1 read as an integer
};

using TMetodo = Variant (*)(TParserZUBRA &, TArgs &);

struct TNomeZubra {
    const char *Nome;
    TChave Chave;
    VarType Entrada; //!< the kind the cache keeps (Null when not cached)
    TMetodo Metodo;
};

//! Capitals of the text, accented Portuguese letters too ("demissão" gives "DEMISSÃO"): the letters
//! of Latin-1 are two bytes in UTF-8, 0xC3 and a second byte that loses 0x20 (÷ excepted).
inline std::string AnsiUpperCase(const std::string &s) {
    std::string r = s;
    for (size_t i = 0; i < r.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(r[i]);
        if (c >= 'a' && c <= 'z')
            r[i] = static_cast<char>(c - 32);
        else if (c == 0xC3 && i + 1 < r.size()) {
            const unsigned char d = static_cast<unsigned char>(r[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7)
                r[i + 1] = static_cast<char>(d - 0x20);
            ++i;
        }
    }
    return r;
}

//! The argument at i as text (an empty text for a position the call did not fill).
inline std::string T(TArgs &a, int i) { return a[i].IsNull() ? std::string() : a[i].AsString(); }

//! The look-ups of codes, keys and descriptions in the registers (uParserZubraBuscas.cpp).
const std::vector<TNomeZubra> &NomesDeBusca();
//! The option texts, fixed descriptions, acquisition periods and stored values (uParserZubraOpcoes.cpp).
const std::vector<TNomeZubra> &NomesDeOpcoes();

} // namespace folha::vocabulario_zubra
