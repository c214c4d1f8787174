#pragma once
// Money in the JSON the system prints: the JSON library writes a double in its shortest form ("3850.0") and a
// double rounds 1.005 down, so an amount travels through the object as a marked text, rounded from the exact
// `Currency`, that `NumerosDeDinheiro` turns into a number with two decimals in the dumped text.
#include "platform/Currency.h"

#include <string>

namespace folha::dinheiro_json {

//! The marked text of an amount, rounded to two decimals (half away from zero).
std::string Dinheiro(Currency c);
//! The marked money of a dumped JSON text as numbers: "\u0001$-12.34" becomes -12.34.
std::string NumerosDeDinheiro(const std::string &json);
//! The text without the money mark (a name holding it would be taken for money).
std::string SemMarca(std::string texto);
//! A text of the object as a line of text shows it: a marked amount as its number, any other text unchanged.
std::string TextoDeDinheiro(const std::string &texto);

} // namespace folha::dinheiro_json
