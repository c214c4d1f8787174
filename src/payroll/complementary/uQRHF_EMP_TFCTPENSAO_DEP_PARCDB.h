/*
 * Maps the instalment alimony table through a single column list handed to the table macro. The
 * class derives directly from TDAOFactory, so it shares no behaviour with the plain alimony rows,
 * unlike the class for whole shares.
 */
#pragma once
// The alimony paid to each beneficiary by one instalment of one taker share of a parcelled per-taker
// complementary payroll. Only its class and manager reach the table: no process here fills it.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Compared with the alimony of a whole share, this list adds BDCODACCONV and BDPARCELA and has no
// BDCODIGOPK, so code written for one table does not fit the other unchanged. BDREFPAGPEND is an
// integer although it follows three money columns.
#define TQRHF_EMP_TFCTPENSAO_DEP_PARC_COLUNAS(C)                                                                       \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, PARCELA, "BDPARCELA")                                                                                       \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

// Columns are changed in the list above, not here: the macro receives the whole list, and the
// class body holds nothing else.
class TQRHF_EMP_TFCTPENSAO_DEP_PARC : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFCTPENSAO_DEP_PARC, TQRHF_EMP_TFCTPENSAO_DEP_PARC_COLUNAS)
};

} // namespace folha
