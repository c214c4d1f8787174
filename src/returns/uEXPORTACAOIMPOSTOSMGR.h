#pragma once
// The tax-export registry of the returns: the guides exported per company, tax and month, with their
// payment write-off. The registry's rows come with the SEFIP files; until then no guide of a month has
// a write-off, and the export goes on for every company.
#include "platform/TComponent.h"

#include <string>

namespace folha {

class TEXPORTACAOIMPOSTOSMGR : public TComponent {
public:
    explicit TEXPORTACAOIMPOSTOSMGR(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TEXPORTACAOIMPOSTOSMGR"; }
    //! Whether the guide of the tax, company and month (payment month, kind of payroll) already has its
    //! payment written off.
    bool ImpostoJaPossuiBaixa(int prCodImp, int prCodEmp, int prRef, int prRefPagamento, int prTipo) const {
        (void)prCodImp, (void)prCodEmp, (void)prRef, (void)prRefPagamento, (void)prTipo;
        return false;
    }
};

} // namespace folha
