#pragma once
// The employer charge rates of the monthly vacation provision: employer INSS after and without the
// payroll-tax relief, the relieved share of revenue and the re-levy rate on it, CNAE/RAT with the FAP and
// other entities, for the provision calculation's company in any month, read once per run and kept
// until ZeraDados; and the statements of the GPS and PIS values declared per month, which the paid
// amounts read.
#include "platform/Currency.h"
#include "platform/ombrel/uObjPercProv.h"

#include <map>
#include <string>

namespace folha {

class TCalculo;

class TEncargosProvisaoFerias {
public:
    //! prCalculo: the provision calculation whose current employee the rates are asked for (not owned).
    explicit TEncargosProvisaoFerias(TCalculo *prCalculo) : FCalculo(prCalculo) {}

    //! The rates of the calculation's company in month prRef: employer INSS after relief (R × (1 − P) +
    //! P × L for a relieved share P and a re-levy rate L), CNAE/RAT, other entities, employer INSS without
    //! relief, relieved share (percentage) and re-levy rate. A month without company parameters gives 0
    //! everywhere (and is kept so). A company under relief without the month's revenue counts as fully
    //! relieved.
    void CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                                 Currency &prPercINSSSemDesoneracao, Currency &prPBM, Currency &prReoneracao);
    //! Forgets the rates read.
    void ZeraDados() { FListaPercentuais.clear(); }
    //! The company pays neither other entities nor CNAE/RAT (Simples codes 1, 2, 5; federal
    //! classification 4; a philanthropic company with full exemption).
    static bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);
    //! The employer charges declared on vacation per company, employee and month (database procedure).
    static std::string getSQLGPSIND(const std::string &prCodEmp, const std::string &prCodCol, int prRef);
    //! The PIS declared per company, employee, cost centre and month.
    static std::string getSQLPISIND(const std::string &prCodEmp, const std::string &prCodCol, int prRef);

    //! The rates read, by "company.month.kind" (the kind of employer INSS rate of the contract).
    std::map<std::string, TObjPercProv> FListaPercentuais;

private:
    TCalculo *FCalculo;
};

} // namespace folha
