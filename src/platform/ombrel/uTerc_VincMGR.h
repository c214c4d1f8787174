#pragma once
// The link data of a self-employed third party (QRH_BASE_TTERC_RPA): whether a non-resident foreigner is
// under a social security agreement (then no INSS is due here), and the IR rate of his own his link sets.
#include "platform/Currency.h"

namespace folha {

class TTerc_VincMGR {
public:
    //! Reads the third party's link data (a calculation reads them anew for each of his services).
    void Select_Calc(int prCodTer);
    //! Positions on the third party's link data, reading them when another third party's are current; false
    //! when he has none (every figure then false or 0).
    bool Locate(int prCodTer);
    //! The third party the data are of (-1 before the first Locate).
    int GetCODCOL() const { return FCodTer; }
    bool GetACORDOINSSTERC() const { return FAcordoInss; }
    bool GetPIRTERC() const { return FPIRTerc; }
    Currency GetPERCIRTERC() const { return FPercIrTerc; }

private:
    int FCodTer = -1;
    bool FEncontrado = false, FAcordoInss = false, FPIRTerc = false;
    Currency FPercIrTerc;
};

} // namespace folha
