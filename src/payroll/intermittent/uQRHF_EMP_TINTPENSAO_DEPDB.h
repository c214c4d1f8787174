/*
 * Declares the table class from a single column list, so that fields and database names are kept
 * in one place.
 */
#pragma once
// The alimony a stored intermittent payroll paid per beneficiary (QRHF_EMP_TINTPENSAO_DEP).
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives the type, the member name and the database column. C is a macro supplied by
// whoever expands the list, so a column is added here and nowhere else in the class. The amounts
// and references are MONEY, while REFPAGPEND is an INT.
#define TQRHF_EMP_TINTPENSAO_DEP_COLUNAS(C)                                                                            \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

// Has no code of its own: the macro builds the class body from the list above.
class TQRHF_EMP_TINTPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TINTPENSAO_DEP, TQRHF_EMP_TINTPENSAO_DEP_COLUNAS)
};

} // namespace folha
