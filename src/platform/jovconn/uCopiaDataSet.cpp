#include "platform/jovconn/uCopiaDataSet.h"

#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

void CopiaEstrututaDataSet(const TDAOFactory &prOrigem, TDAOFactory &prDestino) { prDestino.CloneCursor(prOrigem); }

} // namespace folha
