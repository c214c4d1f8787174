#pragma once
// The complementary parameters of the benefit exports (QRH_BASE_TEXPBENEFICIO_PAR): per provider key, the
// fields of its parameter screen and their values as text.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRH_BASE_TEXPBENEFICIO_PAR_COLUNAS(C)                                                                         \
    C(STR, ITEMCHAVE, "ITEMCHAVE", 100)                                                                                \
    C(STR, CAMPOTELA, "CAMPOTELA", 100)                                                                                \
    C(STR, VALUECAMPO, "VALUECAMPO", 1000)

class TQRH_BASE_TEXPBENEFICIO_PAR : public TDAOFactory {
    FOLHA_TABELA(TQRH_BASE_TEXPBENEFICIO_PAR, TQRH_BASE_TEXPBENEFICIO_PAR_COLUNAS)
};

class TQRH_BASE_TEXPBENEFICIO_PARMGR
    : public tabela::TMgr<TQRH_BASE_TEXPBENEFICIO_PARMGR, TQRH_BASE_TEXPBENEFICIO_PAR> {
    FOLHA_MGR(TQRH_BASE_TEXPBENEFICIO_PARMGR, "QRH_BASE_TEXPBENEFICIO_PAR", "tbQRH_BASE_TEXPBENEFICIO_PAR", tabela::RH)
    FOLHA_GRAVACAO(ExpBeneficioPar)

public:
    //! The parameters stored under a provider's key, in the order of their fields.
    void Select_Exportacao(const std::string &prItemChave) {
        CommandText("select * from QRH_BASE_TEXPBENEFICIO_PAR where ITEMCHAVE = ? order by CAMPOTELA",
                    {Variant(prItemChave)});
    }
};

} // namespace folha
