/*
 * Gives an item row of a taker's share its typed columns on top of the plain item class. The
 * column list is a macro that FOLHA_TABELA_DE receives together with the class and its base; the
 * write set of the shares' items is in turn built on this class.
 */
#pragma once
// The pay items of a share of a complementary payroll split among service takers: the plain payroll's
// item row with the share's identity (BDORDEM, BDREFTOMADOR) and its own name of the item's origin
// (BDORVERBAVFC). BDVALIFC keeps the plain item row's accessor.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

namespace folha {

// An entry holds the kind of value, the short name and the table column, and the STR entries add a
// fourth argument, 500, so whatever is passed as C must accept three or four. Each line but the
// last ends in a backslash: a column added at the end needs one on the line above it, or the list
// stops short.
#define TVERBASFOLHACOMPTOMADOR_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, ORVERBAVFC, "BDORVERBAVFC")                                                                                 \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                  \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                            \
    C(STR, FORMVAL, "BDFORMVAL", 500)                                                                                  \
    C(MONEY, REFVFC, "BDREFVFC")                                                                                       \
    C(MONEY, REFAUXVFC, "BDREFAUXVFC")                                                                                 \
    C(MONEY, VALVFC, "BDVALVFC")                                                                                       \
    C(BOOL, IGNREFAVFC, "BDIGNREFAVFC")                                                                                \
    C(BOOL, IGNREFVFC, "BDIGNREFVFC")                                                                                  \
    C(BOOL, IGNVALVFC, "BDIGNVALVFC")

// Deriving from TVerbaFCompMGR lets a share's item be used where the plain item class is expected
// and brings its selects along. Those selects keep reading the views and the table written in
// their own text.
class TVerbasFolhaCompTomador : public TVerbaFCompMGR {
    FOLHA_TABELA_DE(TVerbasFolhaCompTomador, TVerbaFCompMGR, TVERBASFOLHACOMPTOMADOR_COLUNAS)
};

} // namespace folha
