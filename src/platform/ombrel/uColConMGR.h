#pragma once
// The reader of the employees' contracts (QRH_EMP_TCOLCON) as the averages use it: free statements over
// the register, outside any calculation's own contract data set.
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

class TColConMGR {
public:
    //! A reader for the averages' questions on the contracts (the earliest admission of a person). Owned
    //! by the caller when prOwner is nil.
    static TSQLMGR *CreateMgrMedias(TComponent *prOwner) { return TSQLMGR::CreateMgr(prOwner); }
};

} // namespace folha
