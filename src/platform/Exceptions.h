#pragma once
// The exception base of folha and its few kinds, by who must act.
#include <stdexcept>
#include <string>

namespace folha {

//! Base of every exception the engine raises; what() is the system's message, verbatim.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string &message) : std::runtime_error(message) {}
};

//! Bad input or bad data: the user or the clerk must correct something.
class EDadosInvalidos : public Exception {
public:
    using Exception::Exception;
};

//! A database statement failed; the message names the statement.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

//! A conversion between value types failed (a text that is not a number, an overflow).
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

//! A fault of the program itself (broken invariant).
class EInternalError : public Exception {
public:
    using Exception::Exception;
};

} // namespace folha
