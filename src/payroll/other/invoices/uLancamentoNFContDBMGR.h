#pragma once
// The invoices of individual contributors (QRHF_EMP_TNFCONT): the services of a contributor to the company
// in a month, by invoice, on which the company's contribution falls.
#include "platform/Variant.h"
#include "platform/jovcomp/uLancamentoPadraoNFRH.h"

namespace folha {

class TLancamentoNFContMGR : public tabela::TMgr<TLancamentoNFContMGR, TLancamentoNFCont> {
    FOLHA_MGR(TLancamentoNFContMGR, "QRHF_EMP_TNFCONT", "tbNFCont", tabela::JOV)
    FOLHA_GRAVACAO(NFCont)

public:
    bool Inicializa() override { return TLancamentoNFCont::Inicializa(); }

    //! True when another invoice of the company and month has the same number, kind, contributor and cost
    //! centre (a contributor or cost centre null or 0 matches the rows without one). The centre plan
    //! (prCODCENTRO) does not take part: the cost centre names the invoice's place. prCHAVE, when not
    //! null, is the key of the invoice being edited, which does not count.
    bool ExisteUnique(int prCODEMP, int prREFNF, const Variant &prNOTAFISCAL, const Variant &prTIPONF,
                      const Variant &prCODTER, const Variant &prCODCENTRO, const Variant &prCODTPCC,
                      const Variant &prCHAVE);
    //! Loads the company's invoices with the contributor's name of the invoice's month and the cost
    //! centre's taker.
    void getConsultaNFCont(int prCODEMP);
};

} // namespace folha
