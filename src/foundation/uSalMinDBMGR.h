#pragma once
// National minimum wage by reference month.
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TSALMIN_COLUNAS(C)                                                                                             \
    C(INT, REFSM, "BDREFSM")                                                                                           \
    C(MONEY, SALMIM, "BDSALMIN") /* the member keeps its historical spelling */

class TSalMin : public TDAOFactory {
    FOLHA_TABELA(TSalMin, TSALMIN_COLUNAS)
};

class TSalMinMGR : public tabela::TMgr<TSalMinMGR, TSalMin> {
    FOLHA_MGR(TSalMinMGR, "QRHF_TABELAS_TSALMIN", "tbSalMin", tabela::Folha)
    FOLHA_GRAVACAO(SalMin)

public:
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
};

} // namespace folha
