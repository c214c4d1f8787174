#pragma once
// Enumerations stored by ordinal: checked reading of a stored number and sets as bit flags.
#include "platform/Exceptions.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

namespace folha {

//! Count and name of an enumeration kept by ordinal; specialised with FOLHA_ENUM_ORDINALS.
template <class T> struct EnumTraits;

//! Declares the traits of `Type` whose last member is `Last`: the count follows from the last
//! member, so a member added at the end without updating the count cannot happen.
#define FOLHA_ENUM_ORDINALS(Type, Last)                                                                              \
    template <> struct EnumTraits<Type> {                                                                            \
        static constexpr int Count = static_cast<int>(Type::Last) + 1;                                               \
        static constexpr const char *Name = #Type;                                                                   \
    }

//! Ordinal of a member (its position, from 0).
template <class T> constexpr int Ord(T value) {
    static_assert(std::is_enum_v<T>);
    return static_cast<int>(value);
}

//! Number of members of an enumeration kept by ordinal.
template <class T> constexpr int EnumCount() { return EnumTraits<T>::Count; }

//! The member of a stored ordinal. A number outside the enumeration is bad data (a corrupted row,
//! a value written by a newer version): it raises instead of becoming a member that does not exist.
template <class T> T EnumFromOrdinal(long long ordinal) {
    if (ordinal < 0 || ordinal >= EnumTraits<T>::Count)
        throw EDadosInvalidos("Valor " + std::to_string(ordinal) + " inválido para " + EnumTraits<T>::Name +
                              ": esperado de 0 a " + std::to_string(EnumTraits<T>::Count - 1) + ".");
    return static_cast<T>(ordinal);
}

//! A set of members of an enumeration (up to 64 members), one bit per ordinal.
template <class T> class EnumSet {
    static_assert(EnumTraits<T>::Count <= 64, "EnumSet holds at most 64 members");

public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<T> members) {
        for (T m : members)
            bits_ |= Bit(m);
    }
    //! The set whose bits were stored as an integer; bits beyond the enumeration are bad data.
    static EnumSet FromBits(uint64_t bits) {
        if (EnumTraits<T>::Count < 64 && (bits >> EnumTraits<T>::Count) != 0)
            throw EDadosInvalidos("Conjunto " + std::to_string(bits) + " inválido para " + EnumTraits<T>::Name + ".");
        EnumSet s;
        s.bits_ = bits;
        return s;
    }

    constexpr uint64_t Bits() const { return bits_; }
    constexpr bool Contains(T m) const { return (bits_ & Bit(m)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr EnumSet &Include(T m) {
        bits_ |= Bit(m);
        return *this;
    }
    constexpr EnumSet &Exclude(T m) {
        bits_ &= ~Bit(m);
        return *this;
    }
    //! Union, difference and intersection, as Delphi's +, - and *.
    constexpr EnumSet operator+(EnumSet o) const { return Make(bits_ | o.bits_); }
    constexpr EnumSet operator-(EnumSet o) const { return Make(bits_ & ~o.bits_); }
    constexpr EnumSet operator*(EnumSet o) const { return Make(bits_ & o.bits_); }
    constexpr bool operator==(const EnumSet &) const = default;

private:
    static constexpr uint64_t Bit(T m) { return uint64_t(1) << static_cast<int>(m); }
    static constexpr EnumSet Make(uint64_t bits) {
        EnumSet s;
        s.bits_ = bits;
        return s;
    }
    uint64_t bits_ = 0;
};

} // namespace folha
