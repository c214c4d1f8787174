#pragma once
// The individual calculation screen of the normal payroll: the kind "normal" of the payroll layer run
// for one employee and month on the grid's list, its stored month loaded into the grid, stored and
// deleted through the kind.
#include "screens/calculo/uPadraoCalculo_Individual.h"

#include <memory>

namespace folha {

class TCalculo;
class TVerbaFNMGR;

class TfrCalculoIndividualFolhaNormal : public TfrPadraoCalculo_Individual {
public:
    explicit TfrCalculoIndividualFolhaNormal(TComponent *prOwner);
    ~TfrCalculoIndividualFolhaNormal() override;
    std::string ClassName() const override { return "TfrCalculoIndividualFolhaNormal"; }

    void SaiDoCalculo() override;
    void MontaInterfaceCalculo() override;
    bool ExisteFolha() override;
    void CarregaFolha() override;
    void CalculaFolha(TListaVerbasGrid &prLista) override;
    void RecalculaFolha(TListaVerbasGrid &prLista) override;
    //! Stores the calculation in the caller's transaction, after reading the stored month again: when
    //! another screen or host stored or deleted it since this one loaded it, ECalculoAlteradoPorOutro.
    void GravaFolha(TListaVerbasGrid &prLista) override;
    void GravacaoDesfeita() override { FAssinatura = FAssinaturaAntes; }
    void RollbackCalculo() override;
    void ExcluiFolha() override;
    TDAOFactory *GetDAOVerbas() override;
    bool ExisteFolhaAutomatica() override { return false; }
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaNormal; }
    void GetDataDePagamento(TDateTime &prData) override;
    void pFimContabilizacao() override;

    //! The calculation of the screen (nullptr before the first); for the accounting check and the tests.
    TCalculo *Calculo() const { return FCalculo.get(); }

private:
    //! Runs the kind for the employee and month on the list (nullptr: from the configuration alone).
    void Calcula(TListaVerbasGrid &prLista, bool prDaLista);
    //! What is stored of the month: item codes and values and the header's net pay, as one text.
    std::string AssinaturaGravada();
    std::unique_ptr<TVerbaFNMGR> FDAOVerbasFN;
    std::unique_ptr<TComponent> FDonoCalculo;
    std::unique_ptr<TCalculo> FCalculo;
    std::string FAssinatura; //!< what was stored when the screen looked (ExisteFolha)
    std::string FAssinaturaAntes; //!< FAssinatura before the store under way, for its undoing
    bool FAssinaturaLida = false;
};

} // namespace folha
