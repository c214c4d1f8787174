#pragma once
// The base of the file imports: the file to read (`FArquivo`, empty when none was chosen), the run's
// inconsistency list, and the layout the host shows the user before he exports his file (a description,
// an observation, the record kinds and the fields of each, kept in `FClientLayout`).
#include "platform/TComponent.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"

#include <memory>
#include <string>

namespace folha {

//! Kind of an automatic import; a client's file handed to the office is tiaIntegracaoArquivosCliente.
enum class TTipoImportacaoAutomatica { tiaNenhuma, tiaPlanilha, tiaPonto, tiaIntegracaoArquivosCliente };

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

    std::string FArquivo;
    TInconsistencias_JOV FInconsistencias_JOV;
    TTipoImportacaoAutomatica FTipoImportacaoAutomatica = TTipoImportacaoAutomatica::tiaNenhuma;

protected:
    //! A new, empty layout data set (kept as FClientLayout) and its record-kinds data set.
    TDAOFactory *NovoLayout();
    TDAOFactory *NovoRegistrosLayout();
    //! Appends field prChave (numbered from 1 in the order they are added) of record prRegistro.
    void AddCampoLayout(int prRegistro, const std::string &prCampo, const std::string &prSignificado,
                        const std::string &prObservacao);

    std::unique_ptr<TDAOFactory> FClientLayout;
    std::unique_ptr<TDAOFactory> FClientRegistros;
};

} // namespace folha
