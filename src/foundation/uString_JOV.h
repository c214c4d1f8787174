#pragma once
// Text routines of the components package that the payroll's dumps and messages use: Brazilian
// number masks, fills to a width and the Boolean words. Widths count characters (code points of
// the UTF-8 text), not bytes, so that accented descriptions keep their columns aligned.
#include "platform/Currency.h"

#include <string>
#include <string_view>

namespace folha {

class TString_JOV {
public:
    //! The number in Brazilian form ("-1.234,56"): rounded half away from zero to `decimals`,
    //! thousands with ".", decimals after ",", right-aligned in `width` (never cut; callers trim).
    static std::string GetMascara(double prValor, int prTamanho, int prDecimais);
    //! The same for money, rounded from the exact amount (no trip through double).
    static std::string GetMascara(Currency prValor, int prTamanho, int prDecimais);
    //! The text filled on the right with `fill` up to `width` characters (never cut).
    static std::string GetPreencheDireita(std::string_view prTexto, int prTamanho, char prCaracter = ' ');
    //! The text filled on the left with `fill` up to `width` characters (never cut).
    static std::string GetPreencheEsquerda(std::string_view prTexto, int prTamanho, char prCaracter = ' ');
    //! The text filled on the right up to `width` characters and cut to `width`.
    static std::string GetPreencheDireitaCortando(std::string_view prTexto, int prTamanho, char prCaracter = ' ');
    //! The integer with leading zeros up to `width` digits (never cut).
    static std::string GetStrZero(long long prValor, int prTamanho);
    //! Characters (code points) of a UTF-8 text.
    static int Tamanho(std::string_view prTexto);
    //! The first `count` characters of a UTF-8 text.
    static std::string Copia(std::string_view prTexto, int prQuantidade);
    //! Upper case of a UTF-8 text, accented Latin letters included ("josé" gives "JOSÉ").
    static std::string MaiusculasAcentuadas(std::string_view prTexto);
};

//! "TRUE" or "FALSE", the words Boolean columns and dumps use.
inline std::string BoolToStrJOV(bool prValor) { return prValor ? "TRUE" : "FALSE"; }

} // namespace folha
