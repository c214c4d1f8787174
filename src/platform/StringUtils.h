#pragma once
// Text helpers shared by the whole engine (UTF-8 strings; case rules are ASCII).
#include "platform/TDateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folha {

std::string Trim(std::string_view s);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
//! ASCII case-insensitive equality (names of formulas, columns, data sets).
bool SameText(std::string_view a, std::string_view b);
//! Every occurrence of `from` replaced by `to` (case-sensitive, or ASCII case-insensitive).
std::string StringReplace(std::string_view s, std::string_view from, std::string_view to, bool ignore_case = false);
std::vector<std::string> SplitString(std::string_view s, char sep);
bool StartsText(std::string_view prefix, std::string_view s);
//! Whether the bytes are well-formed UTF-8 (no stray continuation byte, overlong form, surrogate or
//! code point past U+10FFFF).
bool ValidUtf8(std::string_view s);

//! A whole number: digits after at most one sign ("-5", "+5"); false for anything else ("+-5", "--5",
//! "+", " 5") and for a number past int64.
bool TextToInt64(std::string_view text, int64_t &out);
//! A real in decimal notation, with at most one sign and an optional exponent ("-1.5", "+2e3"); false
//! for anything else (also "inf" and "nan") and for a number past the range of a real.
bool TextToDouble(std::string_view text, double &out);
//! The text of a number without its leading "+", which std::from_chars does not read; a "+" followed by
//! another sign stays, so that the text is still refused ("+-5" is no number).
std::string_view WithoutPlusSign(std::string_view number);

//! The one quoting routine for text that enters SQL: 'O''Brien'. Use bound parameters where possible.
std::string QuotedStr(std::string_view s);
//! Integer padded with zeros on the left to `width` (never cut).
std::string StrZero(long long n, int width);

//! Date text by a pattern of dd, mm, yyyy, yy, hh, nn, ss and literal characters ("dd/mm/yyyy").
std::string FormatDateTime(std::string_view pattern, TDateTime d);
//! dd/mm/yyyy, yyyy-mm-dd or MM/DD/YYYY (when `month_first`); nullopt when not a date.
std::optional<TDateTime> ParseDate(std::string_view text, bool month_first = false);

//! Date text formats of the date object, stored by ordinal.
enum class TTypeFormatoData {
    DDMMYYYY, YYYYMMDD, MMYYYY, YYYYMM, DDMMYYYY_SEP, YYYYMMDD_SEP, MMYYYY_SEP, YYYYMM_SEP, YYYY, MM, DD,
    MMDDYYYY, MMDDYYYY_SEP, DDMM, DDMM_SEP, MMDD, MMDD_SEP, YYMM
};
//! The date in one of the formats (MMDDYYYY_SEP is the form written into SQL text).
std::string GetParseToStr(TDateTime d, TTypeFormatoData format);
//! A date as the quoted SQL literal 'MM/DD/YYYY'.
std::string SqlDate(TDateTime d);

} // namespace folha
