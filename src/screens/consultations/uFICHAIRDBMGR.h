/*
 * Binds the income-tax card's table to C++ through a single column list. TFICHAIR_COLUNAS gives
 * each column once, FOLHA_TABELA receives that list for the record class TFICHAIR, and TFICHAIRMGR
 * joins the record class to the table name QRHF_EMP_TFICHAIR. A change of columns is therefore
 * made in the list alone.
 */
#pragma once
// The income-tax record card: per employee, month and calculation type the IR figures. It has no query
// of its own: the screens read and write it through the table class.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// C is a macro that the expanding side supplies; each entry passes it a kind, a member name and
// the quoted column name. The quoted name is the member name with BD in front, as in REFFIR and
// "BDREFFIR". The list ends at the first line without a backslash, so a column added at the end
// needs one put on the line before it.
#define TFICHAIR_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFIR, "BDREFFIR")                                                                                         \
    C(INT, TIPOCALCFIR, "BDTIPOCALCFIR")                                                                               \
    C(REAL, BASEIRFIR, "BDBASEIRFIR")                                                                                  \
    C(REAL, VALINSSFIR, "BDVALINSSFIR")                                                                                \
    C(REAL, VALDEPFIR, "BDVALDEPFIR")                                                                                  \
    C(REAL, DESPMEDFIR, "BDDESPMEDFIR")                                                                                \
    C(REAL, VALIRFIR, "BDVALIRFIR")                                                                                    \
    C(REAL, VALINDFIR, "BDVALINDFIR")                                                                                  \
    C(REAL, AJUDACUSTOFIR, "BDAJUDACUSTOFIR")                                                                          \
    C(REAL, DESPJUDFIR, "BDDESPJUDFIR")                                                                                \
    C(REAL, DISTRLUCROFIR, "BDDISTRLUCROFIR")                                                                          \
    C(REAL, REDUTORFIR, "BDREDUTORFIR")                                                                                \
    C(REAL, PREVPRIVFIR, "BDPREVPRIVFIR")                                                                              \
    C(REAL, PENALIMFIR, "BDPENALIMFIR")

class TFICHAIR : public TDAOFactory {
    FOLHA_TABELA(TFICHAIR, TFICHAIR_COLUNAS)
};

class TFICHAIRMGR : public tabela::TMgr<TFICHAIRMGR, TFICHAIR> {
    FOLHA_MGR(TFICHAIRMGR, "QRHF_EMP_TFICHAIR", "tbFichaIR", tabela::FolhaEmpresa)

public:
    // The base call's result is passed on as this method's own, so a false from it reaches the
    // caller.
    bool Inicializa() override { return TDAOFactory::Inicializa(); }
};

} // namespace folha
