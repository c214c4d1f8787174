#pragma once
// The register of one-off payroll types (QRH_BASE_TTIPOCALCAVUL): each type's code, description, the
// calculation type it behaves as (7: profit sharing) and the classification prefix of the pay items it
// may carry. The table class and its manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRH_BASE_TTIPOCALCAVUL_COLUNAS(C)                                                                             \
    C(INT, CODTCA, "BDCODTCA")                                                                                         \
    C(STR, DESCTCA, "BDDESCTCA", 100)                                                                                  \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(STR, CLAVER, "BDCLAVER", 20)

class TQRH_BASE_TTIPOCALCAVUL : public TDAOFactory {
    FOLHA_TABELA(TQRH_BASE_TTIPOCALCAVUL, TQRH_BASE_TTIPOCALCAVUL_COLUNAS)
};

class TQRH_BASE_TTIPOCALCAVULMGR : public tabela::TMgr<TQRH_BASE_TTIPOCALCAVULMGR, TQRH_BASE_TTIPOCALCAVUL> {
    FOLHA_MGR(TQRH_BASE_TTIPOCALCAVULMGR, "QRH_BASE_TTIPOCALCAVUL", "tbTipoCalcAvul", tabela::RH)

public:
    //! Every type, in code order, indexed by the code.
    void Select_Calculo();
    //! Positions on the type; false when the register has none of that code.
    bool SearchTipo(int prCodTCA);
};

} // namespace folha
