#pragma once
// The company-level questions the charges of the 13th-salary provision depend on, asked once per
// company and month and kept for the whole run: whether the company takes part in the payroll-tax
// relief regime (a block-P configuration in its tax-books parameters) or is under Simples in a month,
// how many of the year's months are relief months, how many of an employee's months of 13th right fall
// in them, whether the company is exempt from the third parties' and CNAE/RAT charges, whether it
// reports through DCTFWeb, what the charge rates of a month were; and the statements of the individual
// GPS and PIS values the provision reads.
//
// The provision calculation holds one object for its run, made with itself: the rates and the employee's
// months are then read from the employee on which the calculation stands (company, class, admission,
// interpreter). Made with a month only, it answers the company-level questions alone.
#include "foundation/uFolhaRecords.h"
#include "platform/Currency.h"
#include "platform/ombrel/uObjPercProv.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace folha {

class TCalculo;
class TEmpCalc;
class TSQLMGR;

//! Whether a company takes part in the relief regime (or in Simples) in a month.
struct TObjPBMEmp {
    int FEmpresa = 0;
    int FRef = 0;
    bool FParticipa = false;
};
struct TObjSimplesEmp {
    int FEmpresa = 0;
    int FRef = 0;
    bool FParticipa = false;
};
//! A count of months of a company.
struct TObjIntMeses {
    int FMeses = 0;
};

class TEncargosProvisao13 {
public:
    //! prReferencia: the month of the provision (YYYYMM); prCalculo: the provision calculation whose
    //! current employee the rates and months are asked for (not owned).
    explicit TEncargosProvisao13(int prReferencia, TCalculo *prCalculo = nullptr);
    ~TEncargosProvisao13();
    TEncargosProvisao13(const TEncargosProvisao13 &) = delete;
    TEncargosProvisao13 &operator=(const TEncargosProvisao13 &) = delete;

    bool ParticipaPBM(int prEmpresa, int prReferencia);
    bool ParticipaSimples(int prEmpresa, int prReferencia);
    //! Relief months of the year up to the provision's month, Simples months left out.
    int GetQtdMesesPBM(int prEmpresa);
    //! Simples months of the year up to the provision's month.
    int GetQtdMesesSimples(int prEmpresa);
    //! The divisor months and the months of 13th right in relief months of an employee: prMesesTrab is the
    //! months worked in the year (with those of maternity leave), prDireito13PBM(m) whether month m is a
    //! month of 13th right, prRefAdmissao the admission month.
    TPropMesesPBMCol GetQtdMesesPBMColaborador(int prEmp, int prMesesTrab, const std::function<bool(int)> &prDireito13PBM,
                                               int prRefAdmissao);
    //! The same for the employee in progress of the calculation, from its interpreter's months worked and
    //! months of 13th right and the contract's admission (0/0 without a calculation).
    TPropMesesPBMCol GetQtdMesesPBMColaborador(int prEmp, int prCol);
    //! Exempt from third parties and CNAE/RAT: Simples codes 1, 2 and 5 at once; otherwise a federal
    //! framework of code 4 or a philanthropic SEFIP category with full exemption. A failing read: not exempt.
    static bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);
    //! The company reports through DCTFWeb in the provision's month.
    bool EhDCTF(int prEmpresa);
    std::string getSQLGPSIND(const std::string &prCodEmp, const std::string &prCodCol);
    std::string getSQLPISIND(const std::string &prCodEmp, const std::string &prCodCol);

    //! Employer INSS rate of an employee class: directors' pro-labore (class 2) GetEmpEmp, self-employed
    //! (classes 3 and 11) GetAutEmp, everyone else GetFunEmp.
    static Currency GetPercINSSClasse(TEmpCalc &prEmp, int prClasse);
    //! The charge rates of the company's parameters on which prEmp stands, for an employee class: employer
    //! INSS (before any relief), CNAE/RAT with the FAP and third parties, the last two 0 for a company
    //! exempt from them (GetIsIsentoFap with its Simples option).
    static void CarregaPercentuais(TEmpCalc &prEmp, int prClasse, Currency &prPercINSS, Currency &prPercCNAE,
                                   Currency &prPercTerc);
    //! The charge rates of the calculation's employee's company in month prRef, read once per run for the
    //! company, month and kind of employer INSS rate: employer INSS after the 13th salary's relief and
    //! before it, CNAE/RAT, third parties and the relieved share as a percentage. All 0 for a month
    //! without parameters (or without a calculation).
    void CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                                 Currency &prPercINSSSemDesoneracao, Currency &prPBM);
    //! Forgets the rates read: the next question reads the database again.
    void ZeraDados();
    //! A new selection of the calculation for month prReferencia: the relief and Simples answers and the
    //! month counts are asked again; the rates read are kept (until ZeraDados).
    void Reinicia(int prReferencia);
    //! Opens wSqlMesesPBM on the month flags of 13th right (BDJAN ... BDDEZ) stored with the normal payroll
    //! and the service-taker payrolls of the calculation's employee and month.
    void CarregaMesesPBM13();

    //! The relief (and Simples) flags of the months of the company counted last, index month - 1.
    std::array<bool, 12> FArrayMesPBMEmp{}, FArrayMesSimplesEmp{};
    //! The rates read, by company, month and kind of employer INSS rate.
    std::map<std::string, TObjPercProv> FListaPercentuais;
    //! Query of CarregaMesesPBM13 (made on its first use).
    std::unique_ptr<TSQLMGR> wSqlMesesPBM;

private:
    int FReferencia;
    TCalculo *FCalculo;
    std::map<std::string, TObjPBMEmp> FListaPBM;
    std::map<std::string, TObjSimplesEmp> FListaSimples;
    std::map<std::string, TObjIntMeses> FMesesPBM, FMesesSimples;
};

} // namespace folha
