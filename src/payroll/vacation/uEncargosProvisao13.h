#pragma once
// The company-level questions the charges of the 13th-salary provision depend on, asked once per
// company and month and kept for the whole run: whether the company takes part in the payroll-tax
// relief regime (a block-P configuration in its tax-books parameters) or is under Simples in a month,
// how many of the year's months are relief months, how many of an employee's months of 13th right fall
// in them, whether the company is exempt from the third parties' and CNAE/RAT charges, whether it
// reports through DCTFWeb; and the statements of the individual GPS and PIS values the provision reads.
#include "foundation/uFolhaRecords.h"

#include <array>
#include <functional>
#include <map>
#include <string>

namespace folha {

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
    //! prReferencia: the month of the provision (YYYYMM).
    explicit TEncargosProvisao13(int prReferencia) : FReferencia(prReferencia) {}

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
    //! Exempt from third parties and CNAE/RAT: Simples codes 1, 2 and 5 at once; otherwise a federal
    //! framework of code 4 or a philanthropic SEFIP category with full exemption. A failing read: not exempt.
    static bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);
    //! The company reports through DCTFWeb in the provision's month.
    bool EhDCTF(int prEmpresa);
    std::string getSQLGPSIND(const std::string &prCodEmp, const std::string &prCodCol);
    std::string getSQLPISIND(const std::string &prCodEmp, const std::string &prCodCol);

    //! The relief (and Simples) flags of the months of the company counted last, index month - 1.
    std::array<bool, 12> FArrayMesPBMEmp{}, FArrayMesSimplesEmp{};

private:
    int FReferencia;
    std::map<std::string, TObjPBMEmp> FListaPBM;
    std::map<std::string, TObjSimplesEmp> FListaSimples;
    std::map<std::string, TObjIntMeses> FMesesPBM, FMesesSimples;
};

} // namespace folha
