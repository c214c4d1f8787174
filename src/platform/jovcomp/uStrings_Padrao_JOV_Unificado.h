#pragma once
// Texts of values as statements written out carry them.
#include "platform/Currency.h"

#include <string>

namespace folha {

class TStrings_Padrao_JOV_Unificado {
public:
    //! An amount as SQL number text: a point for decimals, no grouping, its four decimals less the trailing
    //! zeros ("80", "272.31", "-0.5"); exact, as the amount never passes through a double.
    static std::string GetFloatToStrBD(Currency prValor) {
        std::string s = prValor.ToString(4);
        if (s.find('.') == std::string::npos)
            return s;
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        return s;
    }
};

} // namespace folha
