#pragma once
// What the line builders of the Senior files share: reading a column of the row (null integers as 0,
// null texts as empty), the fills and cuts of the columns, and the ";" line itself.
#include "foundation/uString_JOV.h"
#include "platform/Currency.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace folha::senior {

//! The amount of a column (money, days, hours): null read as 0.
inline Currency Valor(TDAOFactory &prDados, std::string_view prCampo) {
    const TField &f = prDados.FN(prCampo);
    return f.IsNull() ? Currency() : f.AsCurrency();
}

//! The integer of a column: null, empty or not a number read as 0.
inline int Int(TDAOFactory &prDados, std::string_view prCampo) {
    const Variant &v = prDados.FN(prCampo).Value();
    if (v.IsNull())
        return 0;
    if (v.Type() == VarType::Text) {
        int64_t n = 0;
        return TextToInt64(Trim(v.AsString()), n) ? int(n) : 0;
    }
    return v.AsInteger();
}

//! The text of a column: null read as empty.
inline std::string Txt(TDAOFactory &prDados, std::string_view prCampo) {
    const Variant &v = prDados.FN(prCampo).Value();
    return v.IsNull() ? std::string() : v.AsString();
}

//! A Boolean column as the HR tables keep it ("TRUE"/"FALSE", or a number).
inline bool Verdade(TDAOFactory &prDados, std::string_view prCampo) {
    const Variant &v = prDados.FN(prCampo).Value();
    if (v.IsNull())
        return false;
    if (v.Type() == VarType::Text)
        return UpperCase(Trim(v.AsString())) == "TRUE";
    return v.AsInteger() != 0;
}

inline std::string SimNao(bool prValor) { return prValor ? "S" : "N"; }

//! Filled on the left with "0" up to N characters and cut to N. A number longer than N is written whole:
//! cutting it (138 days as "13") would hand the other system a wrong value.
inline std::string Zeros(std::string_view prTexto, int prTamanho) {
    if (TString_JOV::Tamanho(prTexto) > prTamanho && !prTexto.empty() &&
        prTexto.find_first_not_of("0123456789") == std::string_view::npos)
        return std::string(prTexto);
    return TString_JOV::GetPreencheEsquerdaCortando(prTexto, prTamanho, '0');
}
inline std::string Zeros(int prValor, int prTamanho) { return Zeros(std::to_string(prValor), prTamanho); }

//! The first N characters.
inline std::string Primeiros(std::string_view prTexto, int prTamanho) { return TString_JOV::Copia(prTexto, prTamanho); }

//! The values joined by ";" (no quoting, no separator at the end).
inline std::string Linha(std::initializer_list<std::string> prValores) {
    std::string r;
    size_t n = 0;
    for (const std::string &v : prValores)
        n += v.size() + 1;
    r.reserve(n);
    bool primeiro = true;
    for (const std::string &v : prValores) {
        if (!primeiro)
            r += ';';
        r += v;
        primeiro = false;
    }
    return r;
}

} // namespace folha::senior
