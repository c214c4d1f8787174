#pragma once
// The one-off launch plan (QRHF_EMP_TPLANLANC_FA): the pay items a one-off payroll of a type pays on a
// launch date, one row per company, employee, pay item, type and date, with a reference and a value. The
// clerk's launches and the imports write it after the row validation; the one-off payroll reads the rows
// whose launch date is its payment date.
#include "platform/jovcomp/uTabela.h"

#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

#define TQRHF_EMP_TPLANLANC_FA_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODTCA, "BDCODTCA")                                                                                         \
    C(DATE, DATALANCFA, "BDDATALANCFA")                                                                                \
    C(INT, CODTIPO, "BDCODTIPO")                                                                                       \
    C(MONEY, REFVFA, "BDREFVFA")                                                                                       \
    C(MONEY, VALVFA, "BDVALVFA")                                                                                       \
    C(INT, COMPFA, "BDCOMPFA")

class TQRHF_EMP_TPLANLANC_FA : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TPLANLANC_FA, TQRHF_EMP_TPLANLANC_FA_COLUNAS)
};

//! One launch of the plan, as the validation and the immediate statements take it.
struct TLancamentoFolhaAvulsa {
    int CodEmp = 0, CodCol = 0, CodVer = 0, CodTCA = 0;
    TDateTime Data; //!< the launch date (null: not given)
    Currency Referencia, Valor;
};

class TQRHF_EMP_TPLANLANC_FAMGR : public tabela::TMgr<TQRHF_EMP_TPLANLANC_FAMGR, TQRHF_EMP_TPLANLANC_FA> {
    FOLHA_MGR(TQRHF_EMP_TPLANLANC_FAMGR, "QRHF_EMP_TPLANLANC_FA", "tbQRHF_EMP_TPLANLANC_FA", tabela::FolhaEmpresa)

public:
    //! The rows of the company and employee conditions (unchanged; empty: none) launched from prDataIni
    //! to prDataFim (both null: any date), indexed by company, employee and type.
    void Select_Calculo(const std::string &prEmp, const std::string &prCol, TDateTime prDataIni, TDateTime prDataFim);
    //! Writes a launch at once (launch kind 1).
    void InsertProcessoPla(const TLancamentoFolhaAvulsa &prLanc);
    //! Changes the reference, value and launch kind of a stored launch at once (kind 22 is stored as 1000,
    //! kind 0 as null).
    void UpdateProcessoPla(const TLancamentoFolhaAvulsa &prLanc, int prCodTipo);
    //! Deletes the launch of the key at once.
    void DeleteLanc(int prEmp, int prCol, int prVerba, int prCodTCA, TDateTime prData);
    //! Whether the launch of the key is stored.
    bool Existe(const TLancamentoFolhaAvulsa &prLanc);
    //! An imported row with the key of a stored one replaces it instead of being refused.
    bool SubstituirImportacao = false;

    //! The validation of one launch: each failed check is an attention entry of the list (several may be
    //! added for one row), in the order date, item, employee, type, termination, duplicate, admission.
    //! A duplicate replaced (SubstituirImportacao) is deleted at once. Answers whether the row passed.
    bool ValidaLancamento(const TLancamentoFolhaAvulsa &prLanc, TInconsistencias_JOV &prLista);

    //! One stored launch with the names the host shows.
    struct TLinhaPlanoAvulsa {
        int CodEmp = 0, CodCol = 0, CodVer = 0, CodTCA = 0;
        std::string NomeCol, DescVer, DescTCA;
        TDateTime Data;
        Currency Referencia, Valor;
    };
    //! The launches of the process screen: the company's of the employee, launch date, item and type
    //! given (0 or a null date: any), in employee, type, date (latest first) and item order.
    static std::vector<TLinhaPlanoAvulsa> SelectProcessoPla(int prEmpresa, int prColaborador, TDateTime prDataLanc,
                                                            int prVerba, int prCodFA);
};
using TLinhaPlanoAvulsa = TQRHF_EMP_TPLANLANC_FAMGR::TLinhaPlanoAvulsa;

} // namespace folha
