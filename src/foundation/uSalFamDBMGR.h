#pragma once
// Family allowance (salario-familia): the versions by reference month and the brackets of each
// version, with the quota per dependant of the employee's family-allowance base.
#include "foundation/uTabelaFolha.h"
#include "platform/TDateTime.h"

namespace folha {

class TSalFam : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TSalFam"; }
    FOLHA_COL_INT(REFSF, "BDREFSF")
};

class TSalFamMGR : public TSalFam {
public:
    using TSalFam::TSalFam;
    std::string ClassName() const override { return "TSalFamMGR"; }

    static TSalFamMGR *CreateMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override;

    //! The family-allowance amounts already paid per company, employee, month, kind (0 payroll,
    //! 1 complementary) and payment date, for the complementary payroll paid on prDataPafFC.
    void Select_CalculoFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRefFnI, int prRefFnF,
                                         TDateTime prDataPafFC);
    //! The statement of Select_CalculoFolhaComplementar.
    static std::string SqlCalculoFolhaComplementar(const std::string &prEmp, const std::string &prCol, int prRefFnI,
                                                   int prRefFnF, TDateTime prDataPafFC);
};

class TSalFamFaixas : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TSalFamFaixas"; }
    FOLHA_COL_INT(REFSF, "BDREFSF")
    FOLHA_COL_INT(ORDEM, "BDORDEM")
    FOLHA_COL_MONEY(BASESF, "BDBASESF")
    FOLHA_COL_MONEY(VALSF, "BDVALSF")
};

class TSalFamFaixasMGR : public TSalFamFaixas {
public:
    using TSalFamFaixas::TSalFamFaixas;
    std::string ClassName() const override { return "TSalFamFaixasMGR"; }

    static TSalFamFaixasMGR *CreateMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override;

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
