#include "platform/jovconn/uCopiaDataSet.h"

#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

void CopiaEstrututaDataSet(const TDAOFactory &prOrigem, TDAOFactory &prDestino) { prDestino.CloneCursor(prOrigem); }

std::vector<TColumnInfo> ColunasDe(const TDAOFactory &prOrigem) {
    std::vector<TColumnInfo> colunas;
    colunas.reserve(size_t(prOrigem.FieldCount()));
    for (int i = 0; i < prOrigem.FieldCount(); ++i)
        colunas.push_back(prOrigem.FieldDef(i));
    return colunas;
}

std::vector<Variant> ValoresDaLinha(TDAOFactory &prOrigem) {
    std::vector<Variant> valores;
    valores.reserve(size_t(prOrigem.FieldCount()));
    for (int i = 0; i < prOrigem.FieldCount(); ++i)
        valores.push_back(prOrigem.Fields(i).Value());
    return valores;
}

} // namespace folha
