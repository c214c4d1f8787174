#pragma once
// The dependants a self-employed third party declares (QRH_BASE_TTERC_DEP): those marked for IR reduce the
// IR base of his services by the table's deduction per dependant (Lei 9.250/1995 art. 4 III).
#include <map>

namespace folha {

class TDependenteRPAMGR {
public:
    //! Loads the dependants of the third party.
    void Select_Calc(int prCodTer);
    //! How many of the loaded dependants of the third party count for IR.
    int QtdDependentesIR(int prCodTer) const;

private:
    std::map<int, int> FDependentesIR; //!< by third party
};

} // namespace folha
