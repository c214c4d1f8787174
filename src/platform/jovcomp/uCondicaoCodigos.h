#pragma once
// Condition texts on one code column written by the host ("BDCODEMP = 1", "BDCODCOL in (1, 2)",
// "BDCODCOL between 3 and 9", joined by and/or/not with parentheses): checked and written again, so
// that no outside text reaches a statement.
#include <string>

namespace folha {

//! The condition prCondicao checked to name only prColuna and integer codes (comparisons, in, between,
//! is null, joined by and/or/not with parentheses) and written again with the column as prAlias + "."
//! + column (prAlias "" keeps the bare column); "" for an empty text. Anything else is refused with
//! EDadosInvalidos.
std::string CondicaoCodigos(const std::string &prCondicao, const std::string &prColuna, const std::string &prAlias = "");

} // namespace folha
