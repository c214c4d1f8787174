#pragma once
// The items of the salary advances as the normal payroll reads them: the advance of the month is
// mirrored into the payroll and its IR is taken into account by the payroll's.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBAADSALARIO_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATAAD, "BDDATAAD")                                                                                        \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFAD, "BDREFAD")                                                                                           \
    C(MONEY, REFVAD, "BDREFVAD")                                                                                       \
    C(MONEY, REFAUXVAD, "BDREFAUXVAD")                                                                                 \
    C(MONEY, VALVAD, "BDVALVAD")                                                                                       \
    C(BOOL, IGNREFAVAD, "BDIGNREFAVAD")                                                                                \
    C(BOOL, IGNREFVAD, "BDIGNREFVAD")                                                                                  \
    C(BOOL, IGNVALVAD, "BDIGNVALVAD")                                                                                  \
    C(INT, ORVERBAAD, "BDORVERBAAD")                                                                                   \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(BOOL, ALTINT, "BDALTINT")

//! One pay item of a stored salary advance.
class TVerbaAdSalario : public TDAOFactory {
    FOLHA_TABELA(TVerbaAdSalario, TVERBAADSALARIO_COLUNAS)
};

//! The items of the stored advances: what the normal payroll reads of them, and the write set the
//! advance's record manager fills.
class TVerbaAdSalarioMGR : public tabela::TMgr<TVerbaAdSalarioMGR, TVerbaAdSalario> {
    FOLHA_MGR(TVerbaAdSalarioMGR, "QRHF_EMP_TVERBAAD", "tbVerbaAdSalario", tabela::FolhaEmpresa)

public:
    //! Opens the empty write set.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAAD where  BDCODEMP is null"); }
    void CommitVerbasAdSal() { tabela::Commit(*this); }
    void RollbackVerbasAdSal() { tabela::Rollback(*this); }
    //! The items of the employee's advance of the date ("MM/DD/YYYY"), with their description, as the
    //! individual consultation shows them.
    void Select_CalculoIndividual(int prEmpresa, int prColaborador, const std::string &prData);
    //! The advance items of the reference (BDREFAD) of the conditions ("BDCODEMP = 1", "BDCODCOL = 2"),
    //! by company and employee, with the IR of their advance.
    void Select_Calculo(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prReferencia);
};

} // namespace folha
