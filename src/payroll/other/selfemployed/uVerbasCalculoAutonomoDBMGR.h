#pragma once
// The items of a stored self-employed service (QRHF_BASE_ITEMS_CALCTERC, one row per item of the service
// with a value): TVerbasCalculoAutonomo reads the row, TVerbasCalculoAutonomoMGR is the write set the
// service's record manager fills while a run stores its services, reads a stored service's items back and
// deletes them.
#include "platform/Currency.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <memory>
#include <string>

namespace folha {

struct TServicoCalculado;

//! A row of QRHF_BASE_ITEMS_CALCTERC (the data set's current row).
class TVerbasCalculoAutonomo : public TDAOFactory {
public:
    TVerbasCalculoAutonomo(TComponent *prOwner, const std::string &prDataModule)
        : TDAOFactory(prOwner, prDataModule, "tbItemCalcServTerc", "QRHF_BASE_ITEMS_CALCTERC") {}
    std::string ClassName() const override { return "TVerbasCalculoAutonomo"; }

    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    int GetCODTER() { return FN("BDCODTER").AsInteger(); }
    int GetCODSERV() { return FN("BDCODSERV").AsInteger(); }
    int GetCODVER() { return FN("BDCODVER").AsInteger(); }
    Currency GetREFERENCIA() { return Dinheiro("BDREFERENCIA"); }
    Currency GetREFAUXILIAR() { return Dinheiro("BDREFAUXILIAR"); }
    Currency GetVALOR() { return Dinheiro("BDVALOR"); }
    int GetORVERBATERC() { return FN("BDORVERBATERC").IsNull() ? 0 : FN("BDORVERBATERC").AsInteger(); }
    //! The frozen flags, stored as "TRUE"/"FALSE".
    bool GetIGNFORREFA_Bool() { return Verdade("BDIGNFORREFA"); }
    bool GetIGNFORREF_Bool() { return Verdade("BDIGNFORREF"); }
    bool GetIGNFORVAL_Bool() { return Verdade("BDIGNFORVAL"); }

private:
    Currency Dinheiro(const char *prColuna) { return FN(prColuna).IsNull() ? Currency() : FN(prColuna).AsCurrency(); }
    bool Verdade(const char *prColuna);
};

class TVerbasCalculoAutonomoMGR : public TVerbasCalculoAutonomo {
public:
    //! A reader (on the register's data module when prCad) or, for the record manager, the write set.
    static std::unique_ptr<TVerbasCalculoAutonomoMGR> CreateMgr(TComponent *prOwner, bool prCad);
    std::string ClassName() const override { return "TVerbasCalculoAutonomoMGR"; }
    bool Inicializa() override;

    //! Opens the write set empty.
    void PrepareGravacao();
    //! Queues the rows of the service's items with a value: reference, value, origin and the frozen flags of
    //! a launched item.
    void PostVerbas(const TServicoCalculado &s);
    //! The queued inserts, handed over and forgotten.
    TListaScript CommitVerbasAutonomo();
    void RollbackVerbasAutonomo() { FInsert.Clear(); }
    void SetCalculoLancamento(bool prValor) { FCalculoLancamento = prValor; }
    bool CalculoLancamento() const { return FCalculoLancamento; }

    //! Deletes the stored service's items at once, in the caller's transaction.
    static void Delete_ProcessoCalculo(int prEmp, int prAut, int prServico);
    //! Loads the stored service's items with their descriptions and classifications, in the order of the
    //! register (SPRH_CALC_AUTONOMO of the service's reference month).
    void Select_Verbas_CalcInd(int prEmp, int prAut, int prServico);

private:
    using TVerbasCalculoAutonomo::TVerbasCalculoAutonomo;
    bool FCalculoLancamento = false;
    TListaScript FInsert;
};

} // namespace folha
