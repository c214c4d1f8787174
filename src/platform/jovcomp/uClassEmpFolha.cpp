/*
 * Tests a text against a list of names, stopping at the first match; an empty list gives false.
 */
#include "platform/jovcomp/uClassEmpFolha.h"

#include "platform/StringUtils.h"

namespace folha {

bool InString(std::string_view prTexto, std::initializer_list<const char *> prLista, bool prCaseSensitive,
              bool prTrim) {
    const std::string t = prTrim ? Trim(prTexto) : std::string(prTexto);
    for (const char *n : prLista)
        if (prCaseSensitive ? t == n : SameText(t, n))
            return true;
    return false;
}

} // namespace folha
