#pragma once
// The pay items configured for a report (QRH_BASE_TPREPVERBAS_REL): per report and field, the items it
// reads and the kind each stands for (BDTIPOCODVERREL).
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TQRH_BASE_TPREPVERBAS_RELMGR : public tabela::TMgr<TQRH_BASE_TPREPVERBAS_RELMGR> {
    FOLHA_MGR(TQRH_BASE_TPREPVERBAS_RELMGR, "QRH_BASE_TPREPVERBAS_REL", "tbPrepVerbasRel", tabela::Folha)

public:
    //! The items of report prCodRel and field prCampoRel, by item code.
    void Select_Cadastro(int prCodRel, int prCampoRel) {
        CommandText("select BDCODREL, BDCAMPOREL, BDCODVER, BDTIPOCODVERREL from QRH_BASE_TPREPVERBAS_REL where "
                    "BDCODREL = ? and BDCAMPOREL = ? order by BDCODVER",
                    {Variant(prCodRel), Variant(prCampoRel)});
    }
};

} // namespace folha
