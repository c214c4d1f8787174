#pragma once
// Small helpers of the shared components that the payroll reports use: the wording of a company's GPS
// option of the Simples Nacional, the membership of a name or number in a list and hours as a text.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace folha {

class TClassEmpFolha {
public:
    //! The company register's wording of its Simples Nacional GPS option (1 opted in, else not).
    static std::string GetDescGpsSimples(int prOpcao) {
        return prOpcao == 1 ? "Nacional - optante" : "Nacional - não optante";
    }
};

//! Whether prTexto is one of the names; prCaseSensitive compares letters exactly, prTrim ignores blanks
//! around prTexto.
bool InString(std::string_view prTexto, std::initializer_list<const char *> prLista, bool prCaseSensitive = false,
              bool prTrim = true);
//! Hours with a fraction as "HH:MM" (8.5 is "08:30"), the minutes to the nearest whole one.
inline std::string GetMascaraHora(double prHoras) {
    int horas = int(prHoras), minutos = int(std::lround((prHoras - horas) * 60));
    if (minutos == 60) {
        ++horas;
        minutos = 0;
    }
    char t[32];
    std::snprintf(t, sizeof t, "%02d:%02d", horas, minutos);
    return t;
}

//! Whether prValor is one of the numbers.
inline bool InInteger(int prValor, std::initializer_list<int> prLista) {
    for (int v : prLista)
        if (v == prValor)
            return true;
    return false;
}

} // namespace folha
