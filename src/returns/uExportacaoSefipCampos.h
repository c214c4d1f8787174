#pragma once
// The small field helpers the SEFIP record writers share: numbers zero-filled, texts cleaned, amounts in
// cents, inscriptions without punctuation and the line closed by "*".
#include "foundation/uString_JOV.h"
#include "platform/Currency.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace folha::sefip {

inline std::string S(long long n) { return std::to_string(n); }

inline bool Em(const std::string &prValor, std::initializer_list<const char *> prLista) {
    return std::any_of(prLista.begin(), prLista.end(), [&](const char *c) { return prValor == c; });
}

inline bool EmInt(int prValor, std::initializer_list<int> prLista) {
    return std::find(prLista.begin(), prLista.end(), prValor) != prLista.end();
}

//! The integer of a text, 0 when it is not one.
inline int Inteiro(const std::string &prTexto) {
    int64_t n = 0;
    return TextToInt64(Trim(prTexto), n) ? int(n) : 0;
}

//! Filled on the left with prCar to prTam (never cut).
inline std::string Esq(const std::string &t, int prTam, char prCar = '0') {
    return TString_JOV::GetPreencheEsquerda(t, prTam, prCar);
}

//! Filled on the left and cut, keeping the rightmost characters of the width.
inline std::string EsqCortando(const std::string &t, int prTam, char prCar) {
    const std::string p = Esq(t, prTam, prCar);
    return p.substr(p.size() - size_t(prTam));
}

//! Filled on the right with prCar and cut to prTam.
inline std::string DirCortando(const std::string &t, int prTam, char prCar = ' ') {
    return TString_JOV::GetPreencheDireitaCortando(t, prTam, prCar);
}

inline std::string Branco(int n) { return std::string(size_t(n), ' '); }
inline std::string Sinais(const std::string &t) { return Trim(TString_JOV::GetTiraTodosSinais(t)); }
inline std::string Digitos(const std::string &t) { return TString_JOV::GetRetornaSoNumeros(t); }
inline std::string SemAcentos(const std::string &t) { return TString_JOV::GetTiraAcentos(t); }

//! Amount in cents, 15 digits: the whole part of amount x 100.
inline std::string Centavos(Currency c) { return TString_JOV::GetStrZero(c.Raw() / 100, 15); }
inline const std::string kZeros15(15, '0');

//! The inscription without punctuation, zero-filled to 14.
inline std::string Inscricao(const std::string &t) { return Esq(Digitos(t), 14); }

//! The line ended by "*" and cut to 360 characters.
inline std::string Fecha(std::string prLinha) {
    prLinha += "*";
    if (prLinha.size() > 360)
        prLinha = prLinha.substr(0, 359) + "*";
    return prLinha;
}

inline bool Verdade(const TField &f) { return !f.IsNull() && UpperCase(Trim(f.AsString())) == "TRUE"; }

//! A collection code whose workers are declared under a service taker.
inline bool CodigoTomador(int prCodRec) { return EmInt(prCodRec, {130, 135, 150, 155, 211, 317, 337, 608}); }

} // namespace folha::sefip
