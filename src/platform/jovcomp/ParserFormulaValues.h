#pragma once
// The operators of the formula language on Variant values: arithmetic with integers, exact amounts
// (Currency) and reals, dates, texts and Booleans, comparisons and the Boolean reading of a value.
// Failures are thrown as OpFailure; the evaluator turns them into EParserError with the position.
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaJOV.h"
#include "platform/jovcomp/ParserFormulaTree.h"

#include <optional>
#include <string>
#include <string_view>

namespace folha::parser_formula_values {

struct OpFailure {
    EParserError::Kind kind;
    std::string detail;
};

//! a op b for + - * / div mod ^.
Variant Arithmetic(parser_formula_tree::OpCode op, const Variant &a, const Variant &b);
//! The comparison operators; the result is a Boolean.
Variant Comparison(parser_formula_tree::OpCode op, const Variant &a, const Variant &b);
//! Unary minus and plus.
Variant Sign(parser_formula_tree::OpCode op, const Variant &a);
//! A value read as a condition: Booleans, numbers (non-zero is true), the texts "true"/"false" or numbers.
bool Truth(const Variant &v);
//! A decimal text ("1.10", "2.500000") as an exact amount: up to four decimals, or more when the
//! digits past the fourth are zeros; nullopt when it is not such a number or does not fit.
std::optional<Currency> ExactAmount(std::string_view text);
//! The operator as written, for messages.
const char *OpText(parser_formula_tree::OpCode op);

} // namespace folha::parser_formula_values
