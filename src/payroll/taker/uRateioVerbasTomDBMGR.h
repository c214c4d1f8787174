#pragma once
// Fixed percentages of pay items per service taker (QRHF_EMP_TRATEIO_VERBAS): for an employee, month and
// pay item, the percentage of the item that each taker bears, the taker named by the order of the
// employee's taker row (the share that receives it), instead of the time proportion.
#include "platform/Currency.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TRATEIOVERBASTOM_COLUNAS(C)                                                                                     \
    C(INT, CODRTV, "BDCODRTV")                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                          \
    C(INT, CODCOL, "BDCODCOL")                                                                                          \
    C(INT, ORDEM, "BDORDEM")                                                                                            \
    C(INT, CODVER, "BDCODVER")                                                                                          \
    C(INT, REFRTV, "BDREFRTV")                                                                                          \
    C(REAL, PERCRTV, "BDPERCRTV")

class TRateioVerbasTom : public TDAOFactory {
    FOLHA_TABELA(TRateioVerbasTom, TRATEIOVERBASTOM_COLUNAS)
};

class TRateioVerbasTomMGR : public tabela::TMgr<TRateioVerbasTomMGR, TRateioVerbasTom> {
    FOLHA_MGR(TRateioVerbasTomMGR, "QRHF_EMP_TRATEIO_VERBAS", "tbRateioVerbas", tabela::FolhaEmpresa)

public:
    bool Inicializa() override { return TDAOFactory::Inicializa(); }
    //! Loads the rows of exactly the reference month for a run. The conditions are company and employee
    //! conditions of the host ("BDCODEMP = 1", "BDCODCOL in (2, 3)"), checked to name only codes; empty
    //! for none.
    void Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! The row of a code (the registration screen's).
    void Select_Edit(int prCodRTV);
    //! Every row up to the reference (0: any), of the company and employee (0: any), with the names of
    //! the company, the employee, the pay item and the taker's cost centre.
    void Select_Consulta(int prCodEmp, int prCodCol, int prRef);
    //! The sum of the percentages of the employee's item in the month; 0 without rows.
    Currency GetPercentualAgrupado(int prCodEmp, int prCodCol, int prRef, int prCodVer);
    //! The rows of the loaded run that fix the employee's item (empty: the item is shared by time).
    struct TPercentual {
        int Ordem = 0;
        double Percentual = 0;
    };
    std::vector<TPercentual> Percentuais(int prCodEmp, int prCodCol, int prCodVer);
};

} // namespace folha
