#include "platform/jovcomp/ParserFormulaArgs.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

namespace folha {

namespace parser_formula_args {
const Variant &EmptyVariant() {
    static const Variant empty;
    return empty;
}
} // namespace parser_formula_args

const Variant &TArgs::operator[](int i) const {
    if (i < 0 || i >= Count())
        return parser_formula_args::EmptyVariant();
    return values_[static_cast<size_t>(i)];
}

Variant &TArgs::operator[](int i) {
    if (i < 0 || i >= Count()) {
        scratch_ = Variant();
        return scratch_;
    }
    return values_[static_cast<size_t>(i)];
}

void TArgs::Clear() {
    values_.clear();
    text_ = nullptr;
    spans_ = nullptr;
}

std::string_view TArgs::SourceText(int i) const {
    if (!text_ || !spans_ || i < 0 || i >= Count())
        return {};
    const ArgSpan &s = spans_[i];
    return std::string_view(*text_).substr(s.offset, s.length);
}

std::string VariantToSqlLiteral(const Variant &v) {
    switch (v.Type()) {
    case VarType::Null: return "NULL";
    case VarType::Boolean: return *v.Get<bool>() ? "TRUE" : "FALSE";
    case VarType::Text: return QuotedStr(*v.Get<std::string>());
    case VarType::Date: return SqlDate(*v.Get<TDateTime>());
    default: return v.AsString(); // integers, amounts and reals: shortest text with a point
    }
}

std::string ArgsToStringSql(const TArgs &args) {
    if (args.Count() == 0)
        return "";
    std::string out = "(";
    for (int i = 0; i < args.Count(); ++i) {
        if (i > 0)
            out += ',';
        out += VariantToSqlLiteral(args[i]);
    }
    out += ')';
    return out;
}

std::vector<int> ArgsToCodes(const TArgs &args) {
    std::vector<int> codigos;
    for (int i = 0; i < args.Count(); ++i) {
        if (args[i].Type() != VarType::Text) {
            codigos.push_back(args[i].AsInteger());
            continue;
        }
        const std::string texto = Trim(args[i].AsString());
        size_t fim = 0;
        int codigo = 0;
        try {
            codigo = std::stoi(texto, &fim);
        } catch (const std::exception &) {
            fim = std::string::npos;
        }
        if (fim != texto.size())
            throw EConvertError("'" + texto + "' não é um código de verba válido");
        codigos.push_back(codigo);
    }
    return codigos;
}

} // namespace folha
