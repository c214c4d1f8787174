#pragma once
// The invoice tables of the HR modules (the components package's bases): the columns every invoice row
// carries (company, key, month, number, cost centre, date of issue, value), and the contributor invoice
// with the contributor, its kind and its launch type.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TLANCAMENTOPADRAONFRH_COLUNAS(C)                                                                               \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, REFNF, "BDREFNF")                                                                                           \
    C(STR, NOTAFISCAL, "BDNOTAFISCAL", 20)                                                                             \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(DATE, DATAEMINF, "BDDATAEMINF")                                                                                  \
    C(MONEY, VALNF, "BDVALNF")

//! The base of the invoice tables of the HR modules.
class TLancamentoPadraoNFRHMGR : public TDAOFactory {
    FOLHA_TABELA(TLancamentoPadraoNFRHMGR, TLANCAMENTOPADRAONFRH_COLUNAS)
};

#define TLANCAMENTONFCONT_COLUNAS(C)                                                                                   \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, REFNF, "BDREFNF")                                                                                           \
    C(STR, NOTAFISCAL, "BDNOTAFISCAL", 20)                                                                             \
    C(INT, TIPONF, "BDTIPONF")                                                                                         \
    C(INT, CODTER, "BDCODTER")                                                                                         \
    C(INT, CODCENTRO, "BDCODCENTRO")                                                                                   \
    C(INT, CODTPCC, "BDCODTPCC")                                                                                       \
    C(DATE, DATAEMINF, "BDDATAEMINF")                                                                                  \
    C(MONEY, VALNF, "BDVALNF")                                                                                         \
    C(INT, TIPOLAN, "BDTIPOLAN")

//! The invoice of an individual contributor (table QRHF_EMP_TNFCONT).
class TLancamentoNFCont : public TDAOFactory {
    FOLHA_TABELA(TLancamentoNFCont, TLANCAMENTONFCONT_COLUNAS)
};

} // namespace folha
