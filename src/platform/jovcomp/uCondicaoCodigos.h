#pragma once
// Condition texts on one code column written by the host ("BDCODEMP = 1", "BDCODCOL in (1, 2)",
// "BDCODCOL between 3 and 9", joined by and/or/not with parentheses): checked and written again, so
// that no outside text reaches a statement; and the host's own text naming a group of codes.
#include <string>
#include <vector>

namespace folha {

//! The condition prCondicao checked to name only prColuna and integer codes (comparisons, in, between,
//! is null, joined by and/or/not with parentheses; the column may stand as "column + 0") and written
//! again with the column as prAlias + "." + column (prAlias "" keeps the bare column); "" for an empty
//! text. Anything else is refused with EDadosInvalidos.
std::string CondicaoCodigos(const std::string &prCondicao, const std::string &prColuna, const std::string &prAlias = "");

//! The codes (any order, repeats ignored) as a condition on prColuna (a column, alias included if
//! wanted); "" for none. Consecutive codes go as their range, "C between A and B", which the connection
//! binds as values, so that every group of the same shape runs the statements prepared for the first.
//! Scattered ones go inside the range of the first and last code: "(C between A and B and (C between a
//! and b or C + 0 in (...)))", runs of three or more as ranges, the others in lists of at most 1,000
//! (Firebird takes 1,500). The index takes the outer range; "+ 0" keeps the list a test on the range's
//! rows, where a bare list is compiled into one index lookup per code in every statement that names
//! it, costly to prepare and to free in each data set of a page.
std::string CondicaoDosCodigos(const std::vector<int> &prCodigos, const std::string &prColuna = "BDCODCOL");

} // namespace folha
