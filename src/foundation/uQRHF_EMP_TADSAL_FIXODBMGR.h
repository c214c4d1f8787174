#pragma once
// The fixed salary advance of an employee (QRHF_EMP_TADSAL_FIXO): from the month BDREFADSAL on, the
// employee is advanced BDVALORADSAL instead of the run's percentage; a row of value 0 ends it. The
// calculations read the row in force in their month; the office writes and lists the rows.
#include "platform/jovcomp/uTabela.h"

#include <string>
#include <vector>

namespace folha {

#define TQRHF_EMP_TADSAL_FIXO_COLUNAS(C)                                                                               \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFADSAL, "BDREFADSAL")                                                                                     \
    C(MONEY, VALORADSAL, "BDVALORADSAL")

class TQRHF_EMP_TADSAL_FIXO : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TADSAL_FIXO, TQRHF_EMP_TADSAL_FIXO_COLUNAS)
};

//! One row of an employee's fixed advance.
struct TAdiantamentoFixo {
    int referencia = 0;
    Currency valor;
};

class TQRHF_EMP_TADSAL_FIXOMGR : public tabela::TMgr<TQRHF_EMP_TADSAL_FIXOMGR, TQRHF_EMP_TADSAL_FIXO> {
    FOLHA_MGR(TQRHF_EMP_TADSAL_FIXOMGR, "QRHF_EMP_TADSAL_FIXO", "tbAdSalFixo", tabela::FolhaEmpresa)

public:
    //! The fixed advances in force in the month for the company and employee conditions, by company and
    //! employee: each employee's latest row up to the month, when its value is not 0 (a 0 row at the
    //! latest month hides the older ones).
    void Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! Writes the employee's fixed advance from the month on (0 ends it), replacing a row of that month.
    static void Grava(int prEmp, int prCol, int prRef, Currency prValor);
    //! The employee's rows, oldest first.
    static std::vector<TAdiantamentoFixo> Consulta(int prEmp, int prCol);
};

} // namespace folha
