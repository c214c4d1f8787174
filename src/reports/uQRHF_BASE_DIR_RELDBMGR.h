#pragma once
// The folders the reports write their files into (QRHF_BASE_DIR_REL), by code; code 1 is the folder of
// the payroll summary and mirror.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TQRHF_BASE_DIR_REL_COLUNAS(C)                                                                                  \
    C(INT, CODIGO, "BDCODIGO")                                                                                         \
    C(STR, DIRETORIO, "BDDIRETORIO", 500)

class TQRHF_BASE_DIR_REL : public TDAOFactory {
    FOLHA_TABELA(TQRHF_BASE_DIR_REL, TQRHF_BASE_DIR_REL_COLUNAS)
};

class TQRHF_BASE_DIR_RELMGR : public tabela::TMgr<TQRHF_BASE_DIR_RELMGR, TQRHF_BASE_DIR_REL> {
    FOLHA_MGR(TQRHF_BASE_DIR_RELMGR, "QRHF_BASE_DIR_REL", "tbQRHF_BASE_DIR_REL", tabela::Folha)

public:
    //! Code of the folder of the payroll summary and mirror.
    static constexpr int EspelhoResumo = 1;
    //! Selects the folder of the payroll summary and mirror: GetDIRETORIO gives it, the set is empty when
    //! none is registered.
    void pSelectDiretorioEspelhoResumo() {
        CommandText("Select FIRST 1 BDCODIGO, BDDIRETORIO from QRHF_BASE_DIR_REL WHERE BDCODIGO = " +
                    std::to_string(EspelhoResumo));
    }
};

} // namespace folha
