#pragma once
// The data sets the CAGED export reads beside the HR package's own: the accounting offices with the
// accountant responsible, the states, the employee's occupation (CBO) and working-time regime, the weekly
// and monthly hours, the drivers' toxicological exams, and the two export logs (one row per company and
// file, one row per movement line) the run writes in one transaction.
#include "platform/jovcomp/uTabela.h"
#include "platform/jovcomp/uUfMGR.h" // the states

#include <string>

namespace folha {

//! Accounting offices (TESCRITORIO) with their accountant: read by column name from the export's statement.
class TEscritorioMGR : public tabela::TMgr<TEscritorioMGR> {
    FOLHA_MGR(TEscritorioMGR, "TESCRITORIO", "tbEscritorio", tabela::JOV)
public:
    int GetCODESC() { return FN("BDCODESC").AsInteger(); }
};

//! The occupations (QRH_BASE_TCBO), read per employee with the function and the working-time regime.
class TCBOMGR : public tabela::TMgr<TCBOMGR> {
    FOLHA_MGR(TCBOMGR, "QRH_BASE_TCBO", "tbCBO", tabela::RH)
};

//! The payroll data of a contract (hours, salary type), read through VW_QRHF_EMP_TCOL_CALC.
class TRHF_COL_CALCMGR : public tabela::TMgr<TRHF_COL_CALCMGR> {
    FOLHA_MGR(TRHF_COL_CALCMGR, "QRH_EMP_TCOLCON", "tbCol_Calc", tabela::FolhaEmpresa)
};

//! The toxicological exams of professional drivers (QRH_EMP_TEXAMETOX).
class TExameToxMGR : public tabela::TMgr<TExameToxMGR> {
    FOLHA_MGR(TExameToxMGR, "QRH_EMP_TEXAMETOX", "tbExameTox", tabela::RHEmpresa)
public:
    //! The employee's exams for a movement kind (0 admission, 1 dismissal...), the latest first, with the
    //! state's abbreviation.
    void Select_ExpExames(int prCodEmp, int prCodCol, int prTipoMov);
    bool GetPENDENTEEXAME_Bool() { return tabela::TextoParaBool(FN("BDPENDENTEEXAME").AsString()); }
    bool GetRECUSAEXAME_Bool() { return tabela::TextoParaBool(FN("BDRECUSAEXAME").AsString()); }
    std::string GetCODEXAME() { return FN("BDCODEXAME").AsString(); }
    std::string GetCNPJ() { return FN("BDCNPJLAB").AsString(); }
    std::string GetCRM() { return FN("BDCRM").AsString(); }
};

#define TQRH_BASE_TEXPCAGED_COLUNAS(C)                                                                                 \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, TIPOEXPCAGED, "BDTIPOEXPCAGED")                                                                             \
    C(STR, COMPEXPCAGED, "BDCOMPEXPCAGED", 8)                                                                          \
    C(INT, TOTMOVEXPCAGED, "BDTOTMOVEXPCAGED")

class TQRH_BASE_TEXPCAGED : public TDAOFactory {
    FOLHA_TABELA(TQRH_BASE_TEXPCAGED, TQRH_BASE_TEXPCAGED_COLUNAS)
};

//! The log of the exported CAGED files: one row per company, file kind and competence.
class TQRH_BASE_TEXPCAGEDMGR : public tabela::TMgr<TQRH_BASE_TEXPCAGEDMGR, TQRH_BASE_TEXPCAGED> {
    FOLHA_MGR(TQRH_BASE_TEXPCAGEDMGR, "QRH_BASE_TEXPCAGED", "tbExpCaged", tabela::RH)
    FOLHA_GRAVACAO(Gravacao)
};

#define TQRH_EMP_TEXPCAGED_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, TIPOEXPCAGED, "BDTIPOEXPCAGED")                                                                             \
    C(STR, COMPEXPCAGED, "BDCOMPEXPCAGED", 8)                                                                          \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, TIPOMOVEXPCAGEDCOL, "BDTIPOMOVEXPCAGEDCOL")                                                                 \
    C(STR, PISEXPCAGEDCOL, "BDPISEXPCAGEDCOL", 14)                                                                     \
    C(STR, SEXOEXPCAGEDCOL, "BDSEXOEXPCAGEDCOL", 1)                                                                    \
    C(DATE, DATANASCEXPCAGEDCOL, "BDDATANASCEXPCAGEDCOL")                                                              \
    C(INT, GRAUINSTEXPCAGEDCOL, "BDGRAUINSTEXPCAGEDCOL")                                                               \
    C(MONEY, SALBASEEXPCAGEDCOL, "BDSALBASEEXPCAGEDCOL")                                                               \
    C(MONEY, HORASSEMEXPCAGEDCOL, "BDHORASSEMEXPCAGEDCOL")                                                             \
    C(INT, CODMOVEXPCAGEDCOL, "BDCODMOVEXPCAGEDCOL")                                                                   \
    C(DATE, DATAADMEXPCAGEDCOL, "BDDATAADMEXPCAGEDCOL")                                                                \
    C(INT, DIARESCEXPCAGEDCOL, "BDDIARESCEXPCAGEDCOL")                                                                 \
    C(STR, NOMEEXPCAGEDCOL, "BDNOMEEXPCAGEDCOL", 100)                                                                  \
    C(STR, CTPSEXPCAGEDCOL, "BDCTPSEXPCAGEDCOL", 20)                                                                   \
    C(STR, SERIEEXPCAGEDCOL, "BDSERIEEXPCAGEDCOL", 10)                                                                 \
    C(STR, RACAEXPCAGEDCOL, "BDRACAEXPCAGEDCOL", 2)                                                                    \
    C(INT, DEFEXPCAGEDCOL, "BDDEFEXPCAGEDCOL")                                                                         \
    C(INT, TIPODEFEXPCAGEDCOL, "BDTIPODEFEXPCAGEDCOL")                                                                 \
    C(INT, CBOEXPCAGEDCOL, "BDCBOEXPCAGEDCOL")                                                                         \
    C(INT, APRENDEXPCAGEDCOL, "BDAPRENDEXPCAGEDCOL")                                                                   \
    C(STR, UFCTPSEXPCAGEDCOL, "BDUFCTPSEXPCAGEDCOL", 2)                                                                \
    C(STR, CPFEXPCAGEDCOL, "BDCPFEXPCAGEDCOL", 14)                                                                     \
    C(STR, CEPEXPCAGEDCOL, "BDCEPEXPCAGEDCOL", 10)

class TQRH_EMP_TEXPCAGED : public TDAOFactory {
    FOLHA_TABELA(TQRH_EMP_TEXPCAGED, TQRH_EMP_TEXPCAGED_COLUNAS)
};

//! The log of the exported CAGED movement lines: one row per line.
class TQRH_EMP_TEXPCAGEDMGR : public tabela::TMgr<TQRH_EMP_TEXPCAGEDMGR, TQRH_EMP_TEXPCAGED> {
    FOLHA_MGR(TQRH_EMP_TEXPCAGEDMGR, "QRH_EMP_TEXPCAGED", "tbExpCagedCol", tabela::RHEmpresa)
    FOLHA_GRAVACAO(Gravacao)
};

} // namespace folha
