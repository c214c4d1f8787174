#pragma once
// The pay items of a stored one-off payroll (QRHF_EMP_TVERBAFA), keyed by company, employee, one-off type,
// payment date and item: only the items with a value are stored. The header's manager writes them.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TQRHF_EMP_TVERBAFA_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODTCA, "BDCODTCA")                                                                                         \
    C(DATE, DATAFA, "BDDATAFA")                                                                                        \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFA, "BDREFVFA")                                                                                       \
    C(MONEY, REFAUXVFA, "BDREFAUXVFA")                                                                                 \
    C(MONEY, VALVFA, "BDVALVFA")                                                                                       \
    C(MONEY, VALIFA, "BDVALIFA")                                                                                       \
    C(BOOL, IGNREFAVFA, "BDIGNREFAVFA")                                                                                \
    C(BOOL, IGNREFVFA, "BDIGNREFVFA")                                                                                  \
    C(BOOL, IGNVALVFA, "BDIGNVALVFA")                                                                                  \
    C(INT, ORVERBAFA, "BDORVERBAFA")                                                                                   \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(BOOL, ALTINT, "BDALTINT")

//! Pay items of a stored one-off payroll.
class TQRHF_EMP_TVERBAFA : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFA, TQRHF_EMP_TVERBAFA_COLUNAS)
};

class TQRHF_EMP_TVERBAFAMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFAMGR, TQRHF_EMP_TVERBAFA> {
    FOLHA_MGR(TQRHF_EMP_TVERBAFAMGR, "QRHF_EMP_TVERBAFA", "tbQRHF_EMP_TVERBAFA", tabela::FolhaEmpresa)

public:
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFA"); }
    void CommitVerbaFA() { tabela::Commit(*this); }
    void RollbackVerbaFA() { tabela::Rollback(*this); }
    //! The stored items of the one-off payrolls of the key (0 or an empty date: any), each with its header:
    //! the income tax of both kinds shown together.
    void Select_CalculoIndividual(int prEmp, int prCol, int prCodTCA, TDateTime prData);
};

} // namespace folha
