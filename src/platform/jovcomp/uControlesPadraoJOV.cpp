#include "platform/jovcomp/uControlesPadraoJOV.h"

#include "platform/StringUtils.h"

namespace folha {

void TEdit_Date_Padrao_JOV::SetData(const std::string &prTexto) {
    const std::string t = Trim(prTexto);
    const std::optional<TDateTime> d = t.size() >= 8 && t.size() <= 10 ? ParseDate(t) : std::nullopt;
    FVazio = !d;
    FData = d ? *d : TDateTime();
}

} // namespace folha
