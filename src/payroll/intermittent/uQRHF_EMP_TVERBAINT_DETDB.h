/*
 * Gives the lines that break a pay item down a record class of their own, generated from a column
 * list in the same way as the item's class. The lines carry their own reference, auxiliary
 * reference, value and ignore flags, so a line can be read without its item, and the item's key
 * columns lead back to it.
 */
#pragma once
// The detail lines of the pay items of a stored intermittent payroll (QRHF_EMP_TVERBAINT_DET), keyed by
// the item's key and the line number.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The first five columns repeat the item's key in the order TQRHF_EMP_TVERBAINT lists it, and
// BDITEMFND comes after them. The lengths passed for the two STR columns differ, 1000 for
// BDDETALHEFND and 100 for BDINFAUXFND, so a text that fits the first may not fit the second.
#define TQRHF_EMP_TVERBAINT_DET_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFND, "BDITEMFND")                                                                                       \
    C(MONEY, REFVFND, "BDREFVFND")                                                                                     \
    C(MONEY, REFAUXVFND, "BDREFAUXVFND")                                                                               \
    C(MONEY, VALVFND, "BDVALVFND")                                                                                     \
    C(BOOL, IGNREFVFND, "BDIGNREFVFND")                                                                                \
    C(BOOL, IGNVALVFND, "BDIGNVALVFND")                                                                                \
    C(INT, TIPODETFND, "BDTIPODETFND")                                                                                 \
    C(STR, DETALHEFND, "BDDETALHEFND", 1000)                                                                           \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(MONEY, VALIFND, "BDVALIFND")                                                                                     \
    C(BOOL, IGNREFAVFND, "BDIGNREFAVFND")                                                                              \
    C(MONEY, FALTASFND, "BDFALTASFND")                                                                                 \
    C(STR, INFAUXFND, "BDINFAUXFND", 100)

// Joining lines to items needs all five shared key columns. If an employee has two convocations in
// a month, each with the same pay item in 3 lines, leaving out BDCODCONTTI pairs both items with
// all 6 lines and returns 12 rows instead of 6, which doubles any sum.
class TQRHF_EMP_TVERBAINT_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAINT_DET, TQRHF_EMP_TVERBAINT_DET_COLUNAS)
};

} // namespace folha
