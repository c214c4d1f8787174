/*
 * Describes a row type: one macro lists the columns, and the table class is built from that list,
 * adding two shorter-named reads for two of its flags.
 */
#pragma once
// One row of the salary-advance consultation: a stored advance item with the header of its advance.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives a value type, the name the accessors are built on, and the database column.
// TSPAdiataSalarioMGR::SelectCalc selects these same columns by name, so a column added or renamed
// here must change there too. The list is one logical line: each line but the last ends in a
// backslash, and a // comment inside it would swallow the entries after it.
#define TSPADIANTASALARIO_COLUNAS(C)                                                                                   \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFAD, "BDREFAD")                                                                                           \
    C(DATE, DATAAD, "BDDATAAD")                                                                                        \
    C(INT, BASEAD, "BDBASEAD")                                                                                         \
    C(INT, TIPOAD, "BDTIPOAD")                                                                                         \
    C(MONEY, VALPERCAD, "BDVALPERCAD")                                                                                 \
    C(MONEY, BASEIRAD, "BDBASEIRAD")                                                                                   \
    C(DATE, DATABAIXAAD, "BDDATABAIXAAD")                                                                              \
    C(INT, REFBAIXAAD, "BDREFBAIXAAD")                                                                                 \
    C(MONEY, VALORIRAD, "BDVALORIRAD")                                                                                 \
    C(MONEY, PERCIRAD, "BDPERCIRAD")                                                                                   \
    C(MONEY, REFVAD, "BDREFVAD")                                                                                       \
    C(MONEY, REFAUXVAD, "BDREFAUXVAD")                                                                                 \
    C(MONEY, VALVAD, "BDVALVAD")                                                                                       \
    C(BOOL, IGNREFAVAD, "BDIGNREFAVAD")                                                                                \
    C(BOOL, IGNREFVAD, "BDIGNREFVAD")                                                                                  \
    C(BOOL, IGNVALVAD, "BDIGNVALVAD")

// FOLHA_TABELA takes the column macro as an argument and applies it, so the class body names no
// column itself.
class TSPAdiantaSalario : public TDAOFactory {
    FOLHA_TABELA(TSPAdiantaSalario, TSPADIANTASALARIO_COLUNAS)

public:
    // Reads the IGNREFVAD flag as a bool. IGNREFAVAD is another column, one letter apart, and has
    // no such shortcut here.
    bool GetIGNREFVADBOOL() { return GetIGNREFVAD_Bool(); }
    bool GetIGNVALVADBOOL() { return GetIGNVALVAD_Bool(); }
};

} // namespace folha
