#pragma once
// The base of the imports: the file to read (`FArquivo`, empty when none was chosen) and its lines, the
// run's inconsistency list, the progress frame, the layout the host shows the user before he exports
// his file (a description, an observation, the record kinds and the fields of each, kept in
// `FClientLayout`), and the write sets of the review: in-memory table managers that the host's review
// form shows as nodes of a tree (each with its caption) and writes, all in one transaction, when the
// user confirms. Nothing is written before that.
#include "platform/TComponent.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

//! Kind of an automatic import; a client's file handed to the office is tiaIntegracaoArquivosCliente.
enum class TTipoImportacaoAutomatica { tiaNenhuma, tiaPlanilha, tiaPonto, tiaIntegracaoArquivosCliente };

//! How the review shows and writes one write set: a node of the tree with its caption, per company
//! (the company column), replacing the stored rows of the same key or adding beside them, and the sets
//! whose rows follow each row of this one (its aggregates).
class TNodoImportacao {
public:
    void SetCriarNodoTreeView(bool v) { FCriarNodoTreeView = v; }
    void SetImportacaoPorEmpresa(bool v) { FImportacaoPorEmpresa = v; }
    void SetCampoCodigoEmpresa(const std::string &v) { FCampoCodigoEmpresa = v; }
    void SetDescricaoTreeViewImportacao(const std::string &v) { FDescricaoTreeViewImportacao = v; }
    void AddAggregateDAO(TDAOFactory *prDetalhe) { FAgregados.push_back(prDetalhe); }
    //! The write set itself, whose rows the review form shows.
    TDAOFactory *GetInstanceFactory() const { return FDAO; }

    TDAOFactory *FDAO = nullptr;

    bool FCriarNodoTreeView = false;
    bool FImportacaoPorEmpresa = false;
    std::string FCampoCodigoEmpresa = "BDCODEMP";
    std::string FDescricaoTreeViewImportacao;
    //! Stored rows of the same key are replaced ("update or insert ... matching" the key columns).
    bool FSubstituirImportacao = false;
    std::vector<std::string> FChave; //!< the key columns of a replacing set
    std::vector<TDAOFactory *> FAgregados;
    int FTipoAgregacao = 0; //!< 1: one row per line; 2: several items per line
};

//! A text handed to a form among its objects.
struct TString_Padrao_JOV {
    std::string Texto;
};

//! Opens the host's forms by class name with the review's write sets and objects.
namespace TPackages_Padrao_JOV {
//! Opens prForm with the write sets and the objects (through the host's form loader); prPrimeiro is the
//! write set whose rows the form shows first. Without a loader nothing opens.
void CarregaFormParamsObjListaDAO(const std::string &prForm, TComponent *prOwner,
                                  const std::vector<TDAOFactory *> &prListaDAO, const TListaObj &prListaObj,
                                  TDAOFactory *prPrimeiro);
} // namespace TPackages_Padrao_JOV

class TImportacao_Padrao_MGR : public TComponent {
public:
    explicit TImportacao_Padrao_MGR(TComponent *prOwner = nullptr) : TComponent(prOwner) {}
    ~TImportacao_Padrao_MGR() override;

    virtual void Inicializa();
    //! The import; the base only empties the inconsistency list of an earlier run.
    virtual void Execute();

    virtual std::string GetDescLayout() { return ""; }
    virtual std::string GetObservacaoLayout() { return ""; }
    //! The record kinds of the layout: `bdregistro`, `Descricao`.
    virtual TDAOFactory *GetRegistrosLayout();
    //! The fields of the layout: `bdregistro`, `bdChave`, `bdCampo`, `bdSignificado`, `bdObservacao`.
    virtual TDAOFactory *GetLayout();

    // --- host settings ------------------------------------------------------------------------------
    void SetOwner(TComponent *prOwner) { FOwner = prOwner; }
    //! The host's list: the run's entries go there instead of the manager's own.
    void SetInconsistencias_JOV(TInconsistencias_JOV *prLista) { FListaHost = prLista; }
    //! The run's inconsistency list (the host's when given).
    TInconsistencias_JOV &Inconsistencias() { return FListaHost ? *FListaHost : FInconsistencias_JOV; }
    void SetArquivo(const std::string &prArquivo) { FArquivo = prArquivo; }
    //! The host's progress frame (none: a frame of the manager's own, which nobody shows).
    void SetStatusHost(TfrStatusProcesso *prStatus) { FStatusHost = prStatus; }

    // --- the file's lines ---------------------------------------------------------------------------
    void SetSLArquivo(std::vector<std::string> prLinhas) { FSLArquivo = std::move(prLinhas); }
    void FreeAndNilSLArquivo() { FSLArquivo.clear(); }

    // --- progress -----------------------------------------------------------------------------------
    //! Starts the progress frame of the run (kind 3 for file imports, 4 for the web-HR import).
    void SetCriaBarra(TComponent *prOwner, int prTipo);
    //! Closes the progress frame.
    void SetFinalizaBarra();

    // --- the review ---------------------------------------------------------------------------------
    //! Makes the write sets and their review nodes; the base has none.
    virtual void CriaDAONodos() {}
    //! Ties the aggregates of the write sets; the base has none.
    virtual void SetAggregates() {}
    //! Opens the review; the base clears what an earlier review was given.
    virtual void ChamaProcessoTreeView();
    //! The review settings of a write set (made on first use).
    TNodoImportacao &Nodo(TDAOFactory *prDAO) {
        TNodoImportacao &n = FNodos[prDAO];
        n.FDAO = prDAO;
        return n;
    }
    //! The statements that write every write set of the review and their aggregates (deletions first when
    //! replacing), followed by prExtras.
    TListaScript ScriptGravacao(const TListaScript &prExtras = {});
    //! Writes the review in one transaction: every write set or none. Answers "" or the error's text.
    std::string Grava(const TListaScript &prExtras = {});

    std::string FArquivo;
    std::vector<std::string> FSLArquivo;
    TInconsistencias_JOV FInconsistencias_JOV;
    TTipoImportacaoAutomatica FTipoImportacaoAutomatica = TTipoImportacaoAutomatica::tiaNenhuma;
    TComponent *FOwner = nullptr;
    TfrStatusProcesso *FStatusProgresso = nullptr; //!< the run's frame while a run shows progress
    std::vector<TDAOFactory *> FListaDAO;          //!< the write sets handed to the review form
    TListaObj FListaObj;                           //!< the objects handed to the review form

protected:
    //! A new, empty layout data set (kept as FClientLayout) and its record-kinds data set.
    TDAOFactory *NovoLayout();
    TDAOFactory *NovoRegistrosLayout();
    //! The record-kinds data set of a layout of one kind of record, "Registros" (record 0).
    TDAOFactory *RegistrosLayoutUnico();
    //! Appends field prChave (numbered from 1 in the order they are added) of record prRegistro.
    void AddCampoLayout(int prRegistro, const std::string &prCampo, const std::string &prSignificado,
                        const std::string &prObservacao);

    std::unique_ptr<TDAOFactory> FClientLayout;
    std::unique_ptr<TDAOFactory> FClientRegistros;

private:
    void ScriptDe(TDAOFactory *prDAO, TListaScript &prScript);
    TInconsistencias_JOV *FListaHost = nullptr;
    TfrStatusProcesso *FStatusHost = nullptr;
    std::unique_ptr<TfrStatusProcesso> FStatusProprio;
    std::map<TDAOFactory *, TNodoImportacao> FNodos;
};

//! The import managers the hosts create by class name ("TImportacaoZUBRAMgr"), registered by their units.
using TCriaImportacao = std::function<TImportacao_Padrao_MGR *(TComponent *prOwner)>;
bool RegisterClassImportacao(const std::string &prClasse, TCriaImportacao prCria);
void UnRegisterClassImportacao(const std::string &prClasse);
//! A new manager of the class, owned by prOwner; nullptr when no class of that name is registered.
TImportacao_Padrao_MGR *CriaImportacaoPorNome(const std::string &prClasse, TComponent *prOwner);

//! The per-company import base: the company search edit of the import screen.
class TImportacao_Empresa_Padrao_JOV_MGR : public TImportacao_Padrao_MGR {
public:
    using TImportacao_Padrao_MGR::TImportacao_Padrao_MGR;
    void SetCodEmp(TEdit_Codigo_Search_JOV *prCodEmp) { FCodEmp = prCodEmp; }
    TEdit_Codigo_Search_JOV *FCodEmp = nullptr;
};

} // namespace folha
