#pragma once
// The time-bank entries (QRHF_EMP_TLANBANCOHORAS): hours credited to and debited from an employee's bank
// of hours in a competence month, in the company's notation (hh.mm when it writes references in hours).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TLANBANCOHORAS_COLUNAS(C)                                                                                      \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFERENCIA, "BDREFERENCIA")                                                                                 \
    C(MONEY, DEBITO, "BDDEBITO")                                                                                       \
    C(MONEY, CREDITO, "BDCREDITO")                                                                                     \
    C(INT, CODTIPO, "BDCODTIPO")

//! One entry per employee and competence; BDCODTIPO is a standard launch type (TIPOS_LANCAMENTOS_PADRAO).
class TQRHF_EMP_TLANBANCOHORAS : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TLANBANCOHORAS, TLANBANCOHORAS_COLUNAS)
};

} // namespace folha
