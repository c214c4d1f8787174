/*
 * Two history tables follow one pattern here: a column list, a row class built from that list and
 * a manager bound to the table. Beside the usual manager, CreateMgr_Gravacao makes a second one
 * meant for writing, with its own component name. PrepareGravacao then gives it a select that is
 * meant to bring no stored history.
 */
#pragma once
// History lines of the normal payroll (QRHF_EMP_THIST_FN) and of the payroll split among service
// takers (QRHF_EMP_THIST_FT), whose write sets the normal payroll opens, commits and rolls back with its own.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives the type, the member name, the column and, for a text, its size. The whole list
// goes to FOLHA_TABELA as a macro, so a column is declared in this one place.
#define THISTFN_COLUNAS(C)                                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, ITEMHFN, "BDITEMHFN")                                                                                       \
    C(INT, TIPOHFN, "BDTIPOHFN")                                                                                       \
    C(STR, HISTHFN, "BDHISTHFN", 1000)

class THistFN : public TDAOFactory {
    FOLHA_TABELA(THistFN, THISTFN_COLUNAS)
};

class THistFNMGR : public tabela::TMgr<THistFNMGR, THistFN> {
    FOLHA_MGR(THistFNMGR, "QRHF_EMP_THIST_FN", "tbHistFN", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(HistFN)

public:
    static THistFNMGR *CreateMgr_Gravacao(TComponent *prOwner) {
        return Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tbHistFN_Gravacao");
    }
    // A stored line carries its company, so this condition matches none: the set has the table's
    // columns without loading its history.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_THIST_FN where  BDCODEMP is null"); }
};

// ORDEM and REFTOMADOR stand where the normal history has REFFN, so lines of one employee and
// month can be kept apart by order.
#define THISTFT_COLUNAS(C)                                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, ITEMHFT, "BDITEMHFT")                                                                                       \
    C(INT, TIPOHFT, "BDTIPOHFT")                                                                                       \
    C(STR, HISTHFT, "BDHISTHFT", 1000)

class THistFT : public TDAOFactory {
    FOLHA_TABELA(THistFT, THISTFT_COLUNAS)
};

class THistFTMGR : public tabela::TMgr<THistFTMGR, THistFT> {
    FOLHA_MGR(THistFTMGR, "QRHF_EMP_THIST_FT", "tbHistFT", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(HistFT)

public:
    static THistFTMGR *CreateMgr_Gravacao(TComponent *prOwner) {
        return Criar(prOwner, consts::dmFolhaEmpresaConsulta, TPostType::tpTable, "tbHistFT_Gravacao");
    }
    // Same empty opening as in THistFNMGR, on the takers' table.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_THIST_FT where  BDCODEMP is null"); }
};

} // namespace folha
