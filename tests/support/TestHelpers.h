#pragma once
// Small helpers that tests of every layer share.
#include "platform/Currency.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace folha::test {

//! Money from its decimal text ("1234.56"); text that is not money fails the test and gives zero.
inline Currency Brl(const char *text) {
    auto c = Currency::Parse(text);
    if (!c)
        ADD_FAILURE() << "not money: " << text;
    return c.value_or(Currency());
}
inline Currency Brl(const std::string &text) { return Brl(text.c_str()); }

//! The message of the internal error that f raises, or "no exception".
inline std::string Erro(const std::function<void()> &f) {
    try {
        f();
    } catch (const EInternalError &e) {
        return e.what();
    }
    return "no exception";
}

} // namespace folha::test
