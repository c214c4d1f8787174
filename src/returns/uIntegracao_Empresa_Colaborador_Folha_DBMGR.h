#pragma once
// The payroll flavour of the HR package's company-and-employee integration manager: the common base of
// the government-return exporters (SEFIP, CAGED), with the company, employee and self-employed
// selections, the output folder and the run's inconsistency list the export screen binds. Beside it,
// the three screen models that give the export screens their payroll flavour (no window here: the
// host draws them from these settings).
#include "platform/ombrel/uIntegracao_Empresa_Colaborador_RH_DBMGR.h"

#include <string>

namespace folha {

class TIntegracao_Empresa_Colaborador_Folha_DBMGR : public TIntegracao_Empresa_Colaborador_RH_DBMGR {
public:
    using TIntegracao_Empresa_Colaborador_RH_DBMGR::TIntegracao_Empresa_Colaborador_RH_DBMGR;
    std::string ClassName() const override { return "TIntegracao_Empresa_Colaborador_Folha_DBMGR"; }
    //! The inherited initialisation; a subclass calls this first and then resets its own references.
    bool Inicializa() override;
};

//! The settings of an export screen's model: its caption, the handlers it keeps and where its inner panel sits.
struct TfrIntegracao_Padrao_Folha {
    std::string Caption = "frIntegracao_Padrao_Folha";
};
struct TfrIntegracao_Empresa_Padrao_Folha : TfrIntegracao_Padrao_Folha {
    TfrIntegracao_Empresa_Padrao_Folha() { Caption = "frIntegracao_Empresa_Padrao_Folha"; }
    //! The inherited click of the company search button and change of the company edit are removed.
    bool spConsulta_EmpresaClick = false;
    bool edCodEmpChange = false;
};
struct TfrIntegracao_Empresa_Colaborador_Folha : TfrIntegracao_Empresa_Padrao_Folha {
    TfrIntegracao_Empresa_Colaborador_Folha() { Caption = "frIntegracao_Empresa_Colaborador_Folha"; }
    //! The inner panel pnCadastro_Padrao_Filho at the top left of its parent.
    int pnCadastro_Padrao_Filho_Left = 0;
    int pnCadastro_Padrao_Filho_Top = 6;
};

} // namespace folha
