#pragma once
// A value of a data-set column or of a formula: null, Boolean, integer, real, money, text or date.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <cstdint>
#include <string>
#include <variant>

namespace folha {

enum class VarType { Null, Boolean, Integer, Real, Money, Text, Date };

class Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : value_(v) {}
    Variant(int v) : value_(int64_t(v)) {}
    Variant(int64_t v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(Currency v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char *v) : value_(std::string(v)) {}
    Variant(TDateTime v) : value_(v) {}

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsNumeric() const;

    // Conversions as the data sets and formulas need them. A null converts to 0, "" or False;
    // a text converts when it holds a number (with a decimal point) or a Boolean word;
    // anything else throws EConvertError with the variant conversion message.
    bool AsBoolean() const;
    int64_t AsInt64() const;
    int AsInteger() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    std::string AsString() const;
    TDateTime AsDateTime() const;

    //! Name of the type for messages ("String", "Double", ...).
    static const char *TypeName(VarType t);

    //! Same type and same value (a null equals only a null).
    bool operator==(const Variant &o) const { return value_ == o.value_; }

    template <class T> const T *Get() const { return std::get_if<T>(&value_); }

private:
    std::variant<std::monostate, bool, int64_t, double, Currency, std::string, TDateTime> value_;
};

} // namespace folha
