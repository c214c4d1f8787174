#pragma once
// The employees' flags of integration with other systems (QRHF_EMP_TCOLCON_INTEGRACOES): today the flag of
// the financial integration QMX.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRHF_EMP_TCOLCON_INTEGRACOESDB_COLUNAS(C)                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, FinanceiroQMX, "BDFINANCEIROQMX")

class TQRHF_EMP_TCOLCON_INTEGRACOESDB : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TCOLCON_INTEGRACOESDB, TQRHF_EMP_TCOLCON_INTEGRACOESDB_COLUNAS)
};

} // namespace folha
