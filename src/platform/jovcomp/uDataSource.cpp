#include "platform/jovcomp/uDataSource.h"

#include "platform/StringUtils.h"

#include <vector>

namespace folha {

void TDataSource::SetDetalhe(TDAOFactory *prDetalhe, const std::string &prMasterFields) {
    FDetalhe = prDetalhe;
    FMasterFields = prMasterFields;
    if (!FMaster)
        return;
    if (FDetalhe && !FMasterFields.empty())
        FMaster->AoMoverCursor = [this] { Sincroniza(); };
    else
        FMaster->AoMoverCursor = nullptr;
}

void TDataSource::Sincroniza() {
    if (FMaster->Eof() || FDetalhe->IsEmpty())
        return;
    std::vector<Variant> chave;
    for (const std::string &campo : SplitString(FMasterFields, ';'))
        chave.push_back(FMaster->FN(campo).Value());
    FDetalhe->SearchNearest(FMasterFields, chave);
}

} // namespace folha
