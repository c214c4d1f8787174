#pragma once
// The invoices of work cooperatives (QRHF_EMP_TNFCOOP): the services a cooperative rendered to the
// company in a month, by invoice and cost centre, with the percentage withheld and the net value paid.
#include "platform/Variant.h"
#include "platform/jovcomp/uLancamentoPadraoNFRH.h"

namespace folha {

#define TLANCAMENTONFCOOP_COLUNAS(C)                                                                                   \
    TLANCAMENTOPADRAONFRH_COLUNAS(C)                                                                                   \
    C(MONEY, PERCRETNF, "BDPERCRETNF")                                                                                 \
    C(MONEY, VALLIQNF, "BDVALLIQNF")

class TLancamentoNFCoop : public TLancamentoPadraoNFRHMGR {
    FOLHA_TABELA_DE(TLancamentoNFCoop, TLancamentoPadraoNFRHMGR, TLANCAMENTONFCOOP_COLUNAS)
};

class TLancamentoNFCoopMGR : public tabela::TMgr<TLancamentoNFCoopMGR, TLancamentoNFCoop> {
    FOLHA_MGR(TLancamentoNFCoopMGR, "QRHF_EMP_TNFCOOP", "tbNFCoop", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(NFCoop)

public:
    bool Inicializa() override { return TLancamentoNFCoop::Inicializa(); }

    //! True when another invoice of the company and month has the same number and cost centre (null or 0
    //! matches the rows without one): the same invoice entered twice. prCHAVE, when not null, is the key
    //! of the invoice being edited, which does not count.
    bool ExisteUnique(int prCODEMP, int prREFNF, const Variant &prNOTAFISCAL, const Variant &prCODTPCC,
                      const Variant &prCHAVE);
    //! Loads the company's invoices with the cost centre's taker.
    void getConsultaNFCoop(int prCODEMP);
};

} // namespace folha
