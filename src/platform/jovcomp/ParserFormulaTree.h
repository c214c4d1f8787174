#pragma once
// The compiled form of a formula: a flat array of nodes, immutable after compilation and shared by
// every interpreter that runs the same text. Used by the compiler and the evaluator only.
#include "platform/Variant.h"
#include "platform/jovcomp/ParserFormulaArgs.h"
#include "platform/jovcomp/ParserFormulaJOV.h"

#include <cstdint>
#include <string>
#include <vector>

namespace folha {

namespace parser_formula_tree {

constexpr uint32_t NoNode = 0xFFFFFFFFu;

enum class NodeKind : uint8_t {
    Literal, //!< a = index in literals
    Name,    //!< a = index in names
    Unary,   //!< op, a = operand
    Binary,  //!< op (comparison or power), a and b = operands
    Chain,   //!< a = first operand, then items [b, b + c) applied left to right
    Iif,     //!< a = condition, b = value when true, c = value when false
};

enum class OpCode : uint8_t {
    None,
    Neg,
    Pos,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Pow,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    Xor
};

struct Node {
    NodeKind kind;
    OpCode op = OpCode::None;
    uint32_t pos = 0; //!< byte offset of the operator or name in the text, for messages
    uint32_t a = 0, b = 0, c = 0;
};

//! One "operator operand" step of a chain such as a + b - c.
struct ChainItem {
    OpCode op;
    uint32_t pos;
    uint32_t node;
};

//! A name as the formula writes it, with its arguments (contiguous in arg_nodes / arg_spans).
struct NameRef {
    std::string written;
    uint32_t id = 0; //!< the name's process-wide number (FormulaNameId), fixed at compilation
    uint32_t pos = 0;
    uint32_t first_arg = 0;
    uint32_t arg_count = 0;
};

} // namespace parser_formula_tree

class CompiledFormula {
public:
    std::string text;
    std::vector<parser_formula_tree::Node> nodes;
    std::vector<Variant> literals;
    std::vector<parser_formula_tree::NameRef> names;
    std::vector<uint32_t> arg_nodes; //!< NoNode for an empty position: f(1,,2)
    std::vector<ArgSpan> arg_spans;
    std::vector<parser_formula_tree::ChainItem> chain;
    uint32_t root = parser_formula_tree::NoNode; //!< NoNode for a blank formula

    //! Set when the text is not a valid formula; running it raises this error.
    bool failed = false;
    EParserError::Kind error_kind = EParserError::Kind::Syntax;
    std::string error_detail;
    uint32_t error_pos = 0;
};

namespace parser_formula_tree {
//! 1-based line and column (counted in characters) of a byte offset.
void PositionToLineColumn(const std::string &text, uint32_t pos, int &line, int &column);
//! Compiles without the shared cache; never throws for a bad text (the result is marked failed).
CompiledFormulaPtr CompileUncached(std::string_view text);
//! The tree of a text from the process-wide cache (compiled on the first meeting); never throws for a
//! bad text (the result is marked failed and stays cached as such).
CompiledFormulaPtr CompileCached(std::string_view text);
} // namespace parser_formula_tree

} // namespace folha
