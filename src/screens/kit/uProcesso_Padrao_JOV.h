#pragma once
// The base of the batch screens: the company, employee, union and class filters, the rows of the run
// selected from them, the loop that runs a step for each row with its progress and its cancellation, the
// inconsistency list the steps fill and the audit log of the run. A leaf names the rows (GetSqlProcesso)
// and the step (Processo); the checks before the run and its start and end are hooks in that order.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uEdit_Search.h"
#include "screens/kit/uTela.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! A toolbar button that stays down once pressed.
struct TMarcaProcesso : TControleTela {
    bool Down = false;
};

class TfrProcesso_Padrao_JOV : public TTela {
public:
    explicit TfrProcesso_Padrao_JOV(TComponent *prOwner);
    ~TfrProcesso_Padrao_JOV() override;
    std::string ClassName() const override { return "TfrProcesso_Padrao_JOV"; }

    // --- controls ---------------------------------------------------------------------------------------
    //! The company and employee lookup edits (the employee's narrowed by the company), the union and class.
    TEdit_Codigo_Search edCODEMP, edCODCOL;
    TCampoTela edCODSINTRAB, edCODCLA;
    //! The reference month of the run ("MM/AAAA").
    TCampoTela edREFERENCIA;
    TBotaoTela spExecutar;
    TInconsistencias_JOV Inconsistencia;
    //! Opening an entry of the list (its index).
    std::function<void(int)> OnExecuteItem;
    TLogEvent FLogEvent;

    // --- the run ----------------------------------------------------------------------------------------
    //! The rows of the run, selected by GetSqlProcesso; walked by the loop.
    std::unique_ptr<TSQLMGR> FDados;
    //! The run's status frame, while it runs; the host watches it through AoAlterarStatus.
    TfrStatusProcesso *StatusAtual() const { return FStatusAtual; }
    std::function<void(const TfrStatusProcesso &)> AoAlterarStatus;
    //! The host's cancel button: asked between the steps (and within a long one) whether to stop.
    std::function<bool()> PedidoCancelamento;
    //! Rows whose step ran in the last run.
    int FLinhasProcessadas = 0;
    //! The run under way stopped on an error (FimProcesso runs all the same).
    bool FFalhou = false;
    bool FGravarLog = true;

    //! Runs the process: the checks, the rows, a step per row until the end or a cancel, the end.
    void ExecutaProcesso();

    // --- hooks, in slot order -----------------------------------------------------------------------------
    //! The select of the rows (columns BDCODEMP and, as the leaf needs, BDCODCOL, BDDATACALC).
    virtual std::string GetSqlProcesso() = 0;
    virtual bool PodeIniciarProcesso() { return true; }
    virtual void OnBeforeProcesso(bool &prDeveRodar) { prDeveRodar = true; }
    virtual void InicioProcesso();
    virtual void Processo() {}
    virtual void FimProcesso();
    virtual bool fCancelaProcesso() { return false; }
    virtual void Atualiza_Progressao() {}
    virtual void PosicionaFocus();
    void GravarLog(bool prGravar) { FGravarLog = prGravar; }

    //! The filters of the edits as SQL conditions on the contracts' columns (integers only).
    std::string CondicaoFiltros(const std::string &prAlias) const;
    //! The reference of the edit (YYYYMM); 0 when it holds none.
    int Referencia() const;
    //! The employee edit's selection for a column: "COL = n", or empty without one.
    std::string SelecaoColaborador(const std::string &prColuna) const;

protected:
    //! The status frame the run shows; owned by the leaf's frame (nullptr: none).
    TfrStatusProcesso *FStatusAtual = nullptr;
};

//! The chain the employee batch screens stand on: the company frame, the employee frame with the
//! inconsistency list, and the one with the union and class filters. The edits and the loop live in the
//! base, so that every screen of the chain reads them alike.
class TfrProcesso_Empresa_Padrao_JOV : public TfrProcesso_Padrao_JOV {
public:
    using TfrProcesso_Padrao_JOV::TfrProcesso_Padrao_JOV;
    std::string ClassName() const override { return "TfrProcesso_Empresa_Padrao_JOV"; }
    //! The standard-configuration button: marked, the filters stay as the configuration set them.
    TMarcaProcesso spConfigPadraoRel;
};
class TfrProcesso_Colaborador_Padrao_RH : public TfrProcesso_Empresa_Padrao_JOV {
public:
    using TfrProcesso_Empresa_Padrao_JOV::TfrProcesso_Empresa_Padrao_JOV;
    std::string ClassName() const override { return "TfrProcesso_Colaborador_Padrao_RH"; }
};
class TfrProcesso_Colaborador_Padrao_Filtro_RH : public TfrProcesso_Colaborador_Padrao_RH {
public:
    using TfrProcesso_Colaborador_Padrao_RH::TfrProcesso_Colaborador_Padrao_RH;
    std::string ClassName() const override { return "TfrProcesso_Colaborador_Padrao_Filtro_RH"; }
};

} // namespace folha
