#pragma once
// The other employment links a self-employed third party declares for a month (QRHF_BASE_TTERC_MVINC):
// per link the INSS base and the INSS withheld there, and the IR base and IR there, for one company or,
// without company, for every one (IN RFB 2.110/2022 art. 64-66: the contributor tells each paying source
// what the others already based and withheld). A link of another third party's register (BDCODTERVINC)
// counts for the IR only.
#include "platform/Currency.h"

#include <vector>

namespace folha {

class TTerc_MVincMGR {
public:
    //! Loads the third party's links declared for the company or for every company (calculation kind 0) in
    //! the months given.
    void Select_Calculo_Separado(int prCodEmp, int prCodTer, const std::vector<int> &prReferencias);
    //! The third party declared links among those loaded.
    bool TemVinculos(int prCodTer) const;
    //! The INSS base and INSS of the links of a month (the third party's own register only).
    Currency GetBaseInss(int prCodTer, int prRef) const;
    Currency GetValorInss(int prCodTer, int prRef) const;
    //! The IR base and IR of the links of a month.
    Currency GetBaseIrrf(int prCodTer, int prRef) const;
    Currency GetValorIrrf(int prCodTer, int prRef) const;

private:
    struct TLinha {
        int CodTer = 0, Ref = 0, CodTerVinc = 0;
        Currency BaseInss, ValorInss, BaseIrrf, ValorIrrf;
    };
    std::vector<TLinha> FLinhas;
};

} // namespace folha
