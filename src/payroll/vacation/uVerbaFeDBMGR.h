#pragma once
// What a stored vacation keeps besides its header: the pay items of the whole vacation
// (QRHF_EMP_TVERBAFE) and the alimony paid with it per beneficiary (QRHF_EMP_TFEPENSAO_DEP). The
// recording appends the rows of one employee; the normal payroll reads the values of a vacation paid
// earlier and the one-third report the items of one vacation.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBAFE_COLUNAS(C)                                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVFE, "BDREFVFE")                                                                                        \
    C(REAL, REFAUXVFE, "BDREFAUXVFE")                                                                                  \
    C(REAL, VALVFE, "BDVALVFE")                                                                                        \
    C(BOOL, IGNREFAVFE, "BDIGNREFAVFE")                                                                                \
    C(BOOL, IGNREFVFE, "BDIGNREFVFE")                                                                                  \
    C(BOOL, IGNVALVFE, "BDIGNVALVFE")                                                                                  \
    C(INT, ORVERBAFE, "BDORVERBAFE")                                                                                   \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(BOOL, ALTINT, "BDALTINT")

//! One pay item of a stored vacation.
class TVerbaFe : public TDAOFactory {
    FOLHA_TABELA(TVerbaFe, TVERBAFE_COLUNAS)
};

class TVerbaFeMGR : public tabela::TMgr<TVerbaFeMGR, TVerbaFe> {
    FOLHA_MGR(TVerbaFeMGR, "QRHF_EMP_TVERBAFE", "tbVerbaFE", tabela::FolhaEmpresa)

public:
    //! Opens the empty write set.
    void PrepareGravacao() { PreparaVazia("select * from QRHF_EMP_TVERBAFE where  BDCODEMP is null"); }
    void CommitVerbasFerias() { tabela::Commit(*this); }
    void RollbackVerbasFerias() { tabela::Rollback(*this); }
    //! The values of one vacation's items (BDCODVER, BDVALV), as the normal payroll of prRef reads them
    //! when it discounts a vacation paid earlier; prIniPerAquis is the period's start as a date text.
    void Select_CalculoIndividual(int prEmp, int prCol, int prCodFe, const std::string &prIniPerAquis, int prRef);
    //! The stored items of one vacation.
    void Select_Relatorio_1_3Ferias(int prEmp, int prCol, int prCodFe, TDateTime prIniPerAquis);
};

#define TFEPENSAO_DEP_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")

//! The alimony of one beneficiary paid with a stored vacation.
class TQRHF_EMP_TFEPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFEPENSAO_DEP, TFEPENSAO_DEP_COLUNAS)
};

class TQRHF_EMP_TFEPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TFEPENSAO_DEPMGR, TQRHF_EMP_TFEPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFEPENSAO_DEPMGR, "QRHF_EMP_TFEPENSAO_DEP", "tbQRHF_EMP_TFEPENSAO_DEP",
              tabela::FolhaEmpresa)

public:
    void PreparaGravacao() { PreparaVazia("select first 0 * from QRHF_EMP_TFEPENSAO_DEP"); }
    void CommitDepPensao() { tabela::Commit(*this); }
    void RollbackDepPensao() { tabela::Rollback(*this); }
};

} // namespace folha
