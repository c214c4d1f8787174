/*
 * Stateless text primitives: trimming, ASCII case folding, splitting and replacing, and conversion
 * of numbers and dates to and from text. The comparisons that ignore case rest on one chain, from
 * the letter folding through SameText to StartsText, which also recognises the marks of a date
 * pattern. The number readers strip a plus sign, demand that the whole text be consumed and write
 * their output argument only on success. Dates are written by FormatDateTime, with the fixed
 * formats and the SQL literal built on top of it.
 */
#include "platform/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace folha {

std::string Trim(std::string_view s) {
    // The two ends close in on each other, so a text of blanks only stops at b == e and gives an
    // empty string. The casts matter because std::isspace is undefined for a negative char, as
    // UTF-8 bytes can be.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

namespace {
// Letter case is changed and compared on ASCII letters only, as the C locale the program runs in does:
// the bytes of a UTF-8 accented letter stay as they are. Inline, this costs far less than a call to
// std::tolower per character, and names are folded on every lookup of the formula cache.
char Maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (auto &c : r)
        c = Maiuscula(c);
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (auto &c : r)
        c = Minuscula(c);
    return r;
}

bool SameText(std::string_view a, std::string_view b) {
    // Folding keeps the byte count, so texts of different length cannot match; the test also keeps
    // b[i] in range below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i]))
            return false;
    return true;
}

bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

bool ValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the last continuation byte. A three-byte lead with one byte after
        // it gives 0 + 2 >= 2 and is refused before anything is read past the end.
        if (i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 x 64 + 0x29 = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Indexed by the number of continuation bytes, the smallest code point that needs that
        // many. C0 AF decodes to 0x2F, below 0x80, and so is refused as overlong. ASCII never gets
        // here, so n is 1 to 3.
        static const uint32_t menor[] = {0, 0x80, 0x800, 0x10000};
        if (cp < menor[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool ignore_case) {
    // An empty mark would be found at the same position for ever, and the loop below would not
    // advance.
    if (from.empty())
        return std::string(s);
    std::string out;
    if (!ignore_case) {
        // Whole stretches between matches at once: the ledger's history texts replace a dozen marks
        // in every entry of every employee.
        out.reserve(s.size());
        size_t i = 0;
        // The search resumes after the match in the source text, so inserted text is not searched
        // again and matches do not overlap: "aa" to "b" turns "aaa" into "ba".
        for (size_t m = s.find(from); m != std::string_view::npos; m = s.find(from, i)) {
            out.append(s.substr(i, m - i)).append(to);
            i = m + from.size();
        }
        return out.append(s.substr(i));
    }
    size_t i = 0;
    while (i < s.size()) {
        if (i + from.size() <= s.size() && SameText(s.substr(i, from.size()), from)) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

std::vector<std::string> SplitString(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop runs one step past the last character to emit the final part, so "a;b;" gives "a",
    // "b" and "", and an empty text gives one empty part.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string_view WithoutPlusSign(std::string_view number) {
    // A lone "+" stays and fails in the parser. The result is a view into the caller's characters
    // and must not outlive them.
    if (number.size() >= 2 && number[0] == '+' && number[1] != '+' && number[1] != '-')
        number.remove_prefix(1);
    return number;
}

bool TextToInt64(std::string_view text, int64_t &out) {
    std::string_view t = WithoutPlusSign(text);
    int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // std::from_chars stops quietly at the first character it cannot use, so "12a" is caught only
    // by comparing the end pointer.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        return false;
    out = v;
    return true;
}

bool TextToDouble(std::string_view text, double &out) {
    std::string_view t = WithoutPlusSign(text);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // std::from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

std::string QuotedStr(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

std::string StrZero(long long n, int width) {
    // The sign is not counted in the width: -5 at width 3 gives "-005".
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string pad = digits.size() < size_t(width) ? std::string(width - digits.size(), '0') : "";
    return (n < 0 ? "-" : "") + pad + digits;
}

std::string FormatDateTime(std::string_view pattern, TDateTime d) {
    int y, m, day;
    d.DecodeDate(y, m, day);
    // DateNumber floors with a tiny tolerance, so this can fall a hair below 0, which still rounds
    // to 0 ms. A fraction of 0.75 gives 64800 seconds, shown as 18:00:00.
    double frac = d.Days() - d.DateNumber();
    // Milliseconds rounded, then whole seconds cut, so 23:59:59.6 shows as 23:59:59 and never as 24:00:00.
    int secs = static_cast<int>(std::min<long long>(std::llround(frac * 86400000.0) / 1000, 86399));
    std::string out;
    size_t i = 0;
    auto two = [](int v) { return StrZero(v, 2); };
    while (i < pattern.size()) {
        auto rest = pattern.substr(i);
        // The longer mark is tried first, or "yyyy" would be written as two short years. Minutes
        // are "nn", since "mm" is the month.
        if (StartsText("yyyy", rest)) { out += StrZero(y, 4); i += 4; }
        else if (StartsText("yy", rest)) { out += two(y % 100); i += 2; }
        else if (StartsText("mm", rest)) { out += two(m); i += 2; }
        else if (StartsText("dd", rest)) { out += two(day); i += 2; }
        else if (StartsText("hh", rest)) { out += two(secs / 3600); i += 2; }
        else if (StartsText("nn", rest)) { out += two(secs / 60 % 60); i += 2; }
        else if (StartsText("ss", rest)) { out += two(secs % 60); i += 2; }
        else out += pattern[i++];
    }
    return out;
}

std::optional<TDateTime> ParseDate(std::string_view text, bool month_first) {
    std::string t = Trim(text);
    int a = 0, b = 0, c = 0;
    char s1 = 0, s2 = 0;
    int consumed = 0;
    // %n is not counted among the five conversions; it stores how far the scan got, so
    // "01/02/2025x" fails on length.
    if (std::sscanf(t.c_str(), "%d%c%d%c%d%n", &a, &s1, &b, &s2, &c, &consumed) != 5 || size_t(consumed) != t.size())
        return std::nullopt;
    int y, m, d;
    // The separators choose the field order, and mixed ones are refused. month_first matters for
    // slashes only.
    if (s1 == '-' && s2 == '-') { y = a; m = b; d = c; }
    else if (s1 == '/' && s2 == '/') {
        y = c;
        if (month_first) { m = a; d = b; } else { d = a; m = b; }
    } else
        return std::nullopt;
    // Checked here so that an impossible date gives nullopt; EncodeDate would throw.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return std::nullopt;
    return TDateTime::EncodeDate(y, m, d);
}

std::string GetParseToStr(TDateTime d, TTypeFormatoData format) {
    using F = TTypeFormatoData;
    switch (format) {
    case F::DDMMYYYY: return FormatDateTime("ddmmyyyy", d);
    case F::YYYYMMDD: return FormatDateTime("yyyymmdd", d);
    case F::MMYYYY: return FormatDateTime("mmyyyy", d);
    case F::YYYYMM: return FormatDateTime("yyyymm", d);
    case F::DDMMYYYY_SEP: return FormatDateTime("dd/mm/yyyy", d);
    case F::YYYYMMDD_SEP: return FormatDateTime("yyyy/mm/dd", d);
    case F::MMYYYY_SEP: return FormatDateTime("mm/yyyy", d);
    case F::YYYYMM_SEP: return FormatDateTime("yyyy/mm", d);
    case F::YYYY: return FormatDateTime("yyyy", d);
    case F::MM: return FormatDateTime("mm", d);
    case F::DD: return FormatDateTime("dd", d);
    case F::MMDDYYYY: return FormatDateTime("mmddyyyy", d);
    case F::MMDDYYYY_SEP: return FormatDateTime("mm/dd/yyyy", d);
    case F::DDMM: return FormatDateTime("ddmm", d);
    case F::DDMM_SEP: return FormatDateTime("dd/mm", d);
    case F::MMDD: return FormatDateTime("mmdd", d);
    case F::MMDD_SEP: return FormatDateTime("mm/dd", d);
    case F::YYMM: return FormatDateTime("yymm", d);
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// The text holds only digits and slashes, so there is no quote to double.
std::string SqlDate(TDateTime d) { return "'" + GetParseToStr(d, TTypeFormatoData::MMDDYYYY_SEP) + "'"; }

} // namespace folha
