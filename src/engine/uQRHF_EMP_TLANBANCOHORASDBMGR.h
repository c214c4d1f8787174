#pragma once
// The time bank's manager: the month's figures per employee through the database's balance procedure
// (credit, debit and the opening balance carried from the earlier months), which the payroll's formula
// names read; the consultation; and the check of each entry a spreadsheet import brings in.
#include "engine/uQRHF_EMP_TLANBANCOHORASDB.h"
#include "platform/Currency.h"
#include "platform/Variant.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <memory>
#include <string>

namespace folha {

class TSQLMGR;

class TQRHF_EMP_TLANBANCOHORASMGR : public tabela::TMgr<TQRHF_EMP_TLANBANCOHORASMGR, TQRHF_EMP_TLANBANCOHORAS> {
    FOLHA_MGR(TQRHF_EMP_TLANBANCOHORASMGR, "QRHF_EMP_TLANBANCOHORAS", "tbQRHF_EMP_TLANBANCOHORAS", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(LanBancoHoras)

public:
    ~TQRHF_EMP_TLANBANCOHORASMGR() override;
    //! With prIntegracao the manager of a spreadsheet import (post type tpIntegracao), with a second
    //! manager that deletes the entries replaced and a query object for its checks.
    static TQRHF_EMP_TLANBANCOHORASMGR *CreateMgr(TComponent *prOwner, bool prCad = false, bool prIntegracao = false);
    static TQRHF_EMP_TLANBANCOHORASMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! The month's figures per employee of the conditions (over BDCODEMP and BDCODCOL, "" for none):
    //! BDCODEMP, BDCODCOL, BDCREDITO, BDDEBITO, BDSALDOINICIAL (negative when the employee owes hours).
    void SelectSaldoCompetencia(const std::string &prEmpresa, const std::string &prColab, int prRef);
    //! The employee's opening balance of the month; 0 when the employee has no entry up to it.
    Currency GetSaldoInicial(int prEmpresa, int prColab, int prRef);
    //! BDREFHOREMP of the company in the month: whether it writes references in hours.
    void SelectReferenciaEmHoras(int prEmpresa, int prRef);
    //! The entries with the company's and the employee's names and the launch type's description.
    void SelectConsulta(const std::string &prEmpresa, const std::string &prColaborador);
    //! Deletes at once the employee's entry of the month.
    void DeleteLanc(int prEmp, int prCol, int prRef);

    //! The entries of a company (null: of every company) and an extra condition, by company, employee, month.
    static std::string GetSqlBancoHorasExistentes(const Variant &prCODEMP, const std::string &prWhere);
    //! Loads the entries that already exist (GetSqlBancoHorasExistentes) for the checks of an import.
    void SetDAOBancoHorasExistentes(const Variant &prCODEMP, const std::string &prWhere);
    TQRHF_EMP_TLANBANCOHORASMGR *DAOBancoHorasExistente() const { return FDAOBancoHorasExistente.get(); }

    //! An import replaces the entries that exist instead of reporting them.
    bool SubstituirImportacao() const { return FSubstituirImportacao; }
    void SubstituirImportacao(bool prValor) { FSubstituirImportacao = prValor; }

    //! "Empresa: N" and "Colaborador: N" of the current entry.
    TCategoriaInconsistencia GetArrayCategoryInconsistencia();
    //! Checks the current entry of an import; each finding is an attention entry of the list, and the
    //! checks go on after one. A replaced entry is deleted at once.
    void GetInconsistenciaRegistroDAO(TInconsistencias_JOV &prInconsistencia);

private:
    bool FSubstituirImportacao = false;
    std::unique_ptr<TQRHF_EMP_TLANBANCOHORASMGR> FDAOImp;
    std::unique_ptr<TSQLMGR> FDAOAux;
    std::unique_ptr<TQRHF_EMP_TLANBANCOHORASMGR> FDAOBancoHorasExistente;
};

} // namespace folha
