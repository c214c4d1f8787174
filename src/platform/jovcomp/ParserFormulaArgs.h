#pragma once
// The arguments of one name in a formula (`TArgs`): a count and the argument values in order.
// The parser fills them left to right and hands them to `GetValue`; a resolver may read them by
// position, convert them where it uses them and even replace one in place.
#include "platform/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folha {

//! Where one argument's expression stands in its formula text (offset and length in bytes).
struct ArgSpan {
    uint32_t offset = 0;
    uint32_t length = 0;
};

class TArgs {
public:
    TArgs() = default;
    TArgs(std::initializer_list<Variant> values) : values_(values) {}

    int Count() const { return static_cast<int>(values_.size()); }
    //! Argument i (0-based); a position the call did not fill reads as an empty (null) value.
    const Variant &operator[](int i) const;
    //! Writable argument i; a position beyond Count() gives a scratch null that the list does not keep.
    Variant &operator[](int i);
    void Add(Variant value) { values_.push_back(std::move(value)); }
    void Reserve(int n) { values_.reserve(static_cast<size_t>(n)); }
    void Clear();
    const std::vector<Variant> &Values() const { return values_; }

    //! The exact text of argument i's expression in the formula ("0.100" stays "0.100"); empty when
    //! the arguments were not built by the parser or the position is empty.
    std::string_view SourceText(int i) const;
    //! Links the arguments to the source text of their expressions (used by the parser).
    void SetSource(const std::string *text, const ArgSpan *spans) {
        text_ = text;
        spans_ = spans;
    }

    //! Same count and, position by position, the same type and value.
    bool operator==(const TArgs &o) const { return values_ == o.values_; }

private:
    std::vector<Variant> values_;
    Variant scratch_;
    const std::string *text_ = nullptr;
    const ArgSpan *spans_ = nullptr;
};

//! The arguments as pay-item codes: integers, or texts that read whole as an integer once trimmed
//! (EConvertError naming the text otherwise), so that the codes are safe to write into SQL.
std::vector<int> ArgsToCodes(const TArgs &args);

//! The arguments as one text of SQL literals, "(1,'abc',2.5,TRUE,'12/31/2024')"; no arguments give "".
//! Equal argument lists give equal texts, so the text serves as a cache key.
std::string ArgsToStringSql(const TArgs &args);
//! One value as an SQL literal: integers and amounts with a point, texts quoted, Booleans TRUE/FALSE,
//! dates 'MM/DD/YYYY', null NULL.
std::string VariantToSqlLiteral(const Variant &v);

} // namespace folha
