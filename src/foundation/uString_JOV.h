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
    //! The amount in units of its last decimal, zero-filled on the left to `width` digits, no sign nor
    //! separator (GetStrZero(1234.56, 15, 2) gives "000000000123456", the SEFIP form in cents); rounded half
    //! away from zero to `decimals`; a longer number is not cut.
    static std::string GetStrZero(Currency prValor, int prTamanho, int prDecimais);
    //! The text filled on the left up to `width` characters and cut to its first `width`.
    static std::string GetPreencheEsquerdaCortando(std::string_view prTexto, int prTamanho, char prCaracter = ' ');
    //! Only the digits of the text.
    static std::string GetRetornaSoNumeros(std::string_view prTexto);
    //! The text without its punctuation and signs: letters (accented ones too), digits and blanks stay.
    static std::string GetTiraTodosSinais(std::string_view prTexto);
    //! The text with its accented Latin letters as their plain letters ("São João" gives "Sao Joao", "ç" "c").
    static std::string GetTiraAcentos(std::string_view prTexto);
    //! The first address of an e-mail text that may list several (separated by ";", "," or blanks).
    static std::string GetPrimeiroEmail(std::string_view prTexto);
    //! Every occurrence of `old` replaced by `new`.
    static std::string GetStrTran(std::string_view prTexto, std::string_view prDe, std::string_view prPara);
    //! The text trimmed, its runs of blanks made one, and (with prPrimeiraMaiuscula) its first letter upper-cased.
    static std::string GetFormataTextoPadraoJOV(std::string_view prTexto, bool prPrimeiraMaiuscula);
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
