#pragma once
// Family allowance (salario-familia): the versions by reference month and the brackets of each
// version, with the quota per dependant of the employee's family-allowance base.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TSALFAM_COLUNAS(C) C(INT, REFSF, "BDREFSF")

class TSalFam : public TDAOFactory {
    FOLHA_TABELA(TSalFam, TSALFAM_COLUNAS)
};

class TSalFamMGR : public tabela::TMgr<TSalFamMGR, TSalFam> {
    FOLHA_MGR(TSalFamMGR, "QRHF_TABELAS_TSALFAM", "tbSalFam", tabela::Folha)

public:
    //! The family-allowance amounts already paid per company, employee, month, kind (0 payroll,
    //! 1 complementary) and payment date, for the complementary payroll paid on prDataPafFC.
    void Select_CalculoFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRefFnI, int prRefFnF,
                                         TDateTime prDataPafFC);
    //! The statement of Select_CalculoFolhaComplementar.
    static std::string SqlCalculoFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRefFnI,
                                                   int prRefFnF, TDateTime prDataPafFC);
};

#define TSALFAMFAIXAS_COLUNAS(C)                                                                                       \
    C(INT, REFSF, "BDREFSF")                                                                                           \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(MONEY, BASESF, "BDBASESF")                                                                                       \
    C(MONEY, VALSF, "BDVALSF")

class TSalFamFaixas : public TDAOFactory {
    FOLHA_TABELA(TSalFamFaixas, TSALFAMFAIXAS_COLUNAS)
};

class TSalFamFaixasMGR : public tabela::TMgr<TSalFamFaixasMGR, TSalFamFaixas> {
    FOLHA_MGR(TSalFamFaixasMGR, "QRHF_TABELAS_TSALFAMFAIXAS", "tbSalFamFaixas", tabela::Folha)

public:
    //! The brackets of the version valid at the reference, by ascending limit.
    void SelectCalc(int prRef);
    //! The allowance for a base and a number of dependants (unrounded); 0 when no bracket reaches the base.
    Currency ValSf(Currency prBase, int prNroDep);
    //! The brackets of one version by order.
    void SelectSalFamFaixas(int prAnoMes);
    void GetConsultaSalFamFaixas(int prRefSF);
    //! The list of versions.
    void GetConsultaSalFamFaixasPrincipal();
};

} // namespace folha
