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

//! The argument at i as text (an empty text for a position the call did not fill).
inline std::string T(TArgs &a, int i) { return a[i].IsNull() ? std::string() : a[i].AsString(); }

//! The look-ups of codes, keys and descriptions in the registers (uParserZubraBuscas.cpp).
const std::vector<TNomeZubra> &NomesDeBusca();
//! The acquisition period of a scheduled vacation and the codes of the schedule changes
//! (uParserZubraAgendamentos.cpp).
const std::vector<TNomeZubra> &NomesDeAgendamento();

} // namespace folha::vocabulario_zubra
