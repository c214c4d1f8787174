#pragma once
// National minimum wage by reference month.
#include "foundation/uTabelaFolha.h"

namespace folha {

class TSalMin : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TSalMin"; }
    FOLHA_COL_INT(REFSM, "BDREFSM")
    FOLHA_COL_MONEY(SALMIM, "BDSALMIN") // the field keeps its historical spelling
};

class TSalMinMGR : public TSalMin {
public:
    using TSalMin::TSalMin;
    std::string ClassName() const override { return "TSalMinMGR"; }

    static TSalMinMGR *CreateMgr(TComponent *prOwner, bool prCad);
    static TSalMinMGR *CreateMgrFirst0(TComponent *prOwner, bool prCad);
    static TSalMinMGR *CreateMgr_Memory(TComponent *prOwner, bool prCad);
    bool Inicializa() override;

    //! Every version up to the reference, newest first.
    void Select_Calc(int prRef);
    //! The minimum wage valid at the reference among the loaded rows; 0 when none.
    Currency GetSalarioMinimo(int prRef);
    //! Only the version valid at the reference.
    void SelectSalMinRef(int prRef);
    //! The newest version not after the reference (for the individual calculation screen).
    void Select_Calculo_Individual(int prRef);
    //! All versions, oldest first.
    void GetConsultaSalMin();

    void PrepareGravacao() { tabela::PrepareGravacao(*this); }
    void CommitSalMin() { tabela::Commit(*this); }
    void RollbackSalMin() { tabela::Rollback(*this); }
    std::unique_ptr<TListaScript> CommitSalMinScript() { return tabela::CommitScript(*this); }
};

} // namespace folha
