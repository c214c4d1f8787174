/*
 * Converts a variant to whichever type the caller asks for. Each conversion switches on the held
 * type and reads the value through the matching Get, so the pointer it dereferences belongs to
 * that type. Null becomes the zero, empty or null value of the target, while text goes through the
 * parsers of StringUtils and Currency, and unreadable text ends in Fail. AsInteger narrows
 * AsInt64, and AsCurrency and AsDateTime fall back on AsFloat for the types they do not treat
 * themselves.
 */
#include "platform/Variant.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace folha {

namespace variant_detail {

// Being noreturn, it can end a case of the switches below without falling into the next one.
[[noreturn]] void Fail(VarType from, const char *to) {
    throw EConvertError(std::string("Could not convert variant of type (") + Variant::TypeName(from) +
                        ") into type (" + to + ")");
}

// The trim is needed because TextToDouble refuses surrounding blanks.
bool ParseDouble(const std::string &text, double &out) { return TextToDouble(Trim(text), out); }

std::string FormatDouble(double v) {
    // Whole values are written as integers, because std::to_chars may pick an exponent: 100000
    // would come out as "1e+05". The 1e15 bound keeps the cast well within int64.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return std::to_string(static_cast<int64_t>(v));
    char buf[64];
    // Without a precision this gives the shortest text that reads back as the same double, which
    // fits easily in the buffer.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string FormatCurrency(Currency c) {
    // Shortest text: trailing zeros of the four decimals dropped ("170.5", "12").
    std::string s = c.ToString(4);
    // "170.5000" becomes "170.5" and "12.0000" becomes "12." and then "12". The point stops the
    // loop, so "100.0000" keeps the zeros of 100.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace variant_detail

using namespace variant_detail;

const char *Variant::TypeName(VarType t) {
    switch (t) {
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Integer: return "Int64";
    case VarType::Real: return "Double";
    case VarType::Money: return "Currency";
    case VarType::Text: return "String";
    case VarType::Date: return "Date";
    }
    return "Unknown";
}

bool Variant::IsNumeric() const {
    auto t = Type();
    return t == VarType::Integer || t == VarType::Real || t == VarType::Money;
}

bool Variant::AsBoolean() const {
    switch (Type()) {
    case VarType::Null: return false;
    case VarType::Boolean: return *Get<bool>();
    case VarType::Integer: return *Get<int64_t>() != 0;
    case VarType::Real: return *Get<double>() != 0;
    case VarType::Money: return !Get<Currency>()->IsZero();
    case VarType::Date: return !Get<TDateTime>()->IsNull();
    case VarType::Text: {
        // The two words are accepted in any case; other text must be a number, so "0" is false and
        // "2.5" is true.
        std::string u = UpperCase(Trim(*Get<std::string>()));
        if (u == "TRUE")
            return true;
        if (u == "FALSE")
            return false;
        double d;
        if (ParseDouble(u, d))
            return d != 0;
        Fail(Type(), "Boolean");
    }
    }
    return false;
}

int64_t Variant::AsInt64() const {
    switch (Type()) {
    case VarType::Null: return 0;
    case VarType::Boolean: return *Get<bool>() ? -1 : 0; // Delphi's True as an integer
    case VarType::Integer: return *Get<int64_t>();
    case VarType::Real: {
        double d = std::nearbyint(*Get<double>()); // banker's rounding, as a variant converts
        // The limit lies just under the int64 maximum of about 9.22e18, so larger values are
        // refused before the cast.
        if (std::fabs(d) > 9.2e18)
            Fail(Type(), "Int64");
        return static_cast<int64_t>(d);
    }
    case VarType::Money: {
        auto raw = Get<Currency>()->Raw();
        // Raw counts ten-thousandths: 25000 is 2.5 and gives 2, a half going to the even neighbour
        // as for reals.
        return static_cast<int64_t>(std::nearbyint(static_cast<double>(raw) / Currency::Scale));
    }
    case VarType::Date: return Get<TDateTime>()->DateNumber();
    case VarType::Text: {
        std::string t = Trim(*Get<std::string>());
        int64_t v = 0;
        // Whole numbers are read directly first, since a double would lose digits beyond 2^53.
        // Text such as "2.5" then takes the real route and gives 2.
        if (TextToInt64(t, v))
            return v;
        double d;
        if (ParseDouble(t, d))
            return Variant(d).AsInt64();
        Fail(Type(), "Int64");
    }
    }
    return 0;
}

int Variant::AsInteger() const {
    int64_t v = AsInt64();
    // Checked before the cast, which would otherwise change the value: 3000000000 fails here.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        Fail(Type(), "Integer");
    return static_cast<int>(v);
}

double Variant::AsFloat() const {
    switch (Type()) {
    case VarType::Null: return 0;
    // True is -1, in step with AsInt64.
    case VarType::Boolean: return *Get<bool>() ? -1 : 0;
    case VarType::Integer: return static_cast<double>(*Get<int64_t>());
    case VarType::Real: return *Get<double>();
    case VarType::Money: return Get<Currency>()->ToDouble();
    case VarType::Date: return Get<TDateTime>()->Days();
    case VarType::Text: {
        double d;
        if (ParseDouble(*Get<std::string>(), d))
            return d;
        Fail(Type(), "Double");
    }
    }
    return 0;
}

Currency Variant::AsCurrency() const {
    switch (Type()) {
    case VarType::Null: return Currency();
    case VarType::Money: return *Get<Currency>();
    // Goes straight from the integer, without the precision loss of a double.
    case VarType::Integer: return Currency::FromUnits(*Get<int64_t>());
    case VarType::Text: {
        // The money parser comes first; the detour through a double is left for text it refuses.
        if (auto c = Currency::Parse(Trim(*Get<std::string>())))
            return *c;
        double d;
        if (ParseDouble(*Get<std::string>(), d))
            return Currency::FromDouble(d);
        Fail(Type(), "Currency");
    }
    // Boolean, Real and Date arrive here, so True becomes -1.
    default: return Currency::FromDouble(AsFloat());
    }
}

std::string Variant::AsString() const {
    switch (Type()) {
    case VarType::Null: return "";
    case VarType::Boolean: return *Get<bool>() ? "True" : "False";
    case VarType::Integer: return std::to_string(*Get<int64_t>());
    case VarType::Real: return FormatDouble(*Get<double>());
    case VarType::Money: return FormatCurrency(*Get<Currency>());
    case VarType::Text: return *Get<std::string>();
    // The time of day is not written, so a date that goes through text comes back at midnight.
    case VarType::Date: return FormatDateTime("dd/mm/yyyy", *Get<TDateTime>());
    }
    return "";
}

TDateTime Variant::AsDateTime() const {
    switch (Type()) {
    case VarType::Null: return TDateTime();
    case VarType::Date: return *Get<TDateTime>();
    case VarType::Text: {
        // With slashes the day comes first: "01/02/2025" is 1 February.
        if (auto d = ParseDate(*Get<std::string>()))
            return *d;
        Fail(Type(), "Date");
    }
    // Numbers count as days, so 45688 is 31/01/2025; the constructor throws when the day is
    // outside the calendar.
    default: return TDateTime(AsFloat());
    }
}

} // namespace folha
