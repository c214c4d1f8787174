#pragma once
// History of the complementary items paid in a normal payroll (QRHF_EMP_THIST_FOLHACOMP): the
// values of each earlier month that make up those items, written with the payroll.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define THIST_FOLHACOMP_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(MONEY, REFVHFC, "BDREFVHFC")                                                                                     \
    C(MONEY, REFAUXVHFC, "BDREFAUXVHFC")                                                                               \
    C(MONEY, VALVHFC, "BDVALVHFC")                                                                                     \
    C(BOOL, IGNREFAVHFC, "BDIGNREFAVHFC")                                                                              \
    C(BOOL, IGNREFVHFC, "BDIGNREFVHFC")                                                                                \
    C(BOOL, IGNVALVHFC, "BDIGNVALVHFC")                                                                                \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")

class THist_FolhaComp : public TDAOFactory {
    FOLHA_TABELA(THist_FolhaComp, THIST_FOLHACOMP_COLUNAS)
};

class THist_FolhaCompMGR : public tabela::TMgr<THist_FolhaCompMGR, THist_FolhaComp> {
    FOLHA_MGR(THist_FolhaCompMGR, "QRHF_EMP_THIST_FOLHACOMP", "tbHistFolhaComp", tabela::FolhaEmpresa)

public:
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_THIST_FOLHACOMP where  BDCODEMP is null"); }
    //! Appends the employee's history rows: the detail rows of kind 0 of the calculation's detail
    //! data set (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFV, BDREFAUXV, BDVALV, BDIGNREFAV,
    //! BDIGNREFV, BDIGNVALV, BDORDEMDETALHE, BDTIPODET), only when the payroll pays complementary items.
    void PostHistorico(int prCodEmp, int prCodCol, int prRef, bool prCalcFolCompFN, TDAOFactory *prDetalhe);
    void CommitHistoricoFolha() { tabela::Commit(*this); }
    void RollbackHistorico() { tabela::Rollback(*this); }
    //! The rows with the company and employee conditions and the carrying reference (0: any).
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
};

} // namespace folha
