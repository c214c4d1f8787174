#pragma once
// Small helpers of the shared components that the payroll reports use: the wording of a company's GPS
// option of the Simples Nacional and the membership of a name in a list of names.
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

} // namespace folha
