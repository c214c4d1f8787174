#pragma once
// The HR package's integration (export) managers: a data-access object that an export screen binds to
// its company and employee selections, its output folder and its inconsistency list before it runs
// the export (Execute). The exporters of the returns derive from the company-and-employee flavour.
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uEditColCon.h"

namespace folha {

class TIntegracao_Padrao_MGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TIntegracao_Padrao_MGR"; }
    //! The file an export writes to, when it has one of its own.
    virtual void CriaExternalFile() {}
    //! Runs the export with the controls bound.
    virtual void Execute() {}
    //! Managers an export reads beside its own.
    virtual void CriaDAOAuxiliares() {}

    //! The run's inconsistency list (the host's; shown by it after the run).
    TInconsistencias_JOV *FInconsistencias_JOV = nullptr;
    //! The output folder chosen on the screen.
    TEdit_Diretorio_Padrao_JOV *FArquivo = nullptr;
};

class TIntegracao_Padrao_RH_MGR : public TIntegracao_Padrao_MGR {
public:
    using TIntegracao_Padrao_MGR::TIntegracao_Padrao_MGR;
    std::string ClassName() const override { return "TIntegracao_Padrao_RH_MGR"; }
};

class TIntegracao_Empresa_Padrao_RH_MGR : public TIntegracao_Padrao_RH_MGR {
public:
    using TIntegracao_Padrao_RH_MGR::TIntegracao_Padrao_RH_MGR;
    std::string ClassName() const override { return "TIntegracao_Empresa_Padrao_RH_MGR"; }
    //! The company selection (a multi-select search edit).
    TEdit_Codigo_Search_JOV *FCodEmp = nullptr;
};

class TIntegracao_Empresa_Colaborador_RH_DBMGR : public TIntegracao_Empresa_Padrao_RH_MGR {
public:
    using TIntegracao_Empresa_Padrao_RH_MGR::TIntegracao_Empresa_Padrao_RH_MGR;
    std::string ClassName() const override { return "TIntegracao_Empresa_Colaborador_RH_DBMGR"; }
    //! The employee and self-employed selections.
    TEdit_ColCon *FCodCol = nullptr;
    TEdit_ColCon *FCodAut = nullptr;
};

//! Whether the user filled a selection edit (a missing edit is an empty one).
inline bool ValorInformado(const TEdit_Codigo_Search_JOV *prEdit) { return prEdit && !prEdit->Selecao().empty(); }

} // namespace folha
