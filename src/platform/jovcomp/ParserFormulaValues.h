#pragma once
// The operators of the formula language on Variant values: arithmetic with integers, exact amounts
// (Currency) and reals, dates, texts and Booleans, comparisons and the Boolean reading of a value.
// Failures are thrown as OpFailure; the evaluator turns them into EParserError with the position.
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaJOV.h"
#include "platform/jovcomp/ParserFormulaTree.h"

#include <string>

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
//! The operator as written, for messages.
const char *OpText(parser_formula_tree::OpCode op);

} // namespace folha::parser_formula_values
