#pragma once
// Periods of income received cumulatively (RRA: arrears paid at once, taxed over the months they
// refer to) and the lawyers' fees paid per period.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TPERIODORRA_COLUNAS(C)                                                                                         \
    C(INT, CODPERRRA, "BDCODPERRRA")                                                                                   \
    C(INT, REFINI, "BDREFINI")                                                                                         \
    C(INT, REFFIM, "BDREFFIM")                                                                                         \
    C(INT, QTDMESESRRA, "BDQTDMESESRRA")

class TQRHF_BASE_TPERIODORRA : public TDAOFactory {
    FOLHA_TABELA(TQRHF_BASE_TPERIODORRA, TPERIODORRA_COLUNAS)
};

class TQRHF_BASE_TPERIODORRAMGR : public tabela::TMgr<TQRHF_BASE_TPERIODORRAMGR, TQRHF_BASE_TPERIODORRA> {
    FOLHA_MGR(TQRHF_BASE_TPERIODORRAMGR, "QRHF_BASE_TPERIODORRA", "tbQRHF_BASE_TPERIODORRA", tabela::Folha)

public:
    //! Every period with its agreement, process and fees, by code.
    void Select_Consulta();
    //! One period by its code (the code search edit shows its first and last month).
    void Select_Edit(int prCodigo);
};

#define TPERIODORRA_ADV_COLUNAS(C)                                                                                     \
    C(INT, CODADV, "BDCODADV")                                                                                         \
    C(INT, CODPERRRA, "BDCODPERRRA")                                                                                   \
    C(INT, RESPONSAVEL, "BDRESPONSAVEL")                                                                               \
    C(STR, CPFCNPJ, "BDCPFCNPJ", 18)                                                                                   \
    C(STR, NOMEADV, "BDNOMEADV", 100)                                                                                  \
    C(MONEY, VALORPAGO, "BDVALORPAGO")

class TQRHF_BASE_TPERIODORRA_ADV : public TDAOFactory {
    FOLHA_TABELA(TQRHF_BASE_TPERIODORRA_ADV, TPERIODORRA_ADV_COLUNAS)
};

class TQRHF_BASE_TPERIODORRA_ADVMGR : public tabela::TMgr<TQRHF_BASE_TPERIODORRA_ADVMGR, TQRHF_BASE_TPERIODORRA_ADV> {
    FOLHA_MGR(TQRHF_BASE_TPERIODORRA_ADVMGR, "QRHF_BASE_TPERIODORRA_ADV", "tbQRHF_BASE_TPERIODORRA_ADV", tabela::Folha)

public:
    //! The fees of a period (of every period when prCODPERRRA is not above 0), by period and fee.
    void Select_Consulta(int prCODPERRRA);
};

} // namespace folha
