/*
 * Describes the table of alimony per dependant through a single column list, from which the row
 * class gets its fields, and gives it a manager for writing. The writer calls PreparaGravacao
 * first, adds its rows, and ends with the commit or the rollback.
 */
#pragma once
// The alimony paid per dependant with a stored one-off payroll (QRHF_EMP_TFAPENSAO_DEP), keyed as the
// payroll plus the dependant and the alimony item. The header's manager writes them.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives the kind of value, the field name and the database column. A column is added or
// changed here alone, and its name must match the table's.
#define TQRHF_EMP_TFAPENSAO_DEP_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODTCA, "BDCODTCA")                                                                                         \
    C(DATE, DATAFA, "BDDATAFA")                                                                                        \
    C(INT, CODDPN, "BDCODDPN")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")

//! Alimony paid per dependant with a stored one-off payroll.
class TQRHF_EMP_TFAPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFAPENSAO_DEP, TQRHF_EMP_TFAPENSAO_DEP_COLUNAS)
};

// Adds to the generic table manager just the steps of a write.
class TQRHF_EMP_TFAPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TFAPENSAO_DEPMGR, TQRHF_EMP_TFAPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFAPENSAO_DEPMGR, "QRHF_EMP_TFAPENSAO_DEP", "tbQRHF_EMP_TFAPENSAO_DEP", tabela::FolhaEmpresa)

public:
    // The company is part of the key and so never null: the query returns the columns with no
    // rows, an empty set to add to.
    void PreparaGravacao() { CommandText("select * from QRHF_EMP_TFAPENSAO_DEP where BDCODEMP is null"); }
    void CommitDepPensao() { tabela::Commit(*this); }
    void RollbackDepPensao() { tabela::Rollback(*this); }
};

} // namespace folha
