#pragma once
// The dependants a self-employed third party declares (QRH_BASE_TTERC_DEP): those marked for IR reduce the
// IR base of his services by the table's deduction per dependant (Lei 9.250/1995 art. 4 III).
#include <map>
#include <string>

namespace folha {

class TDependenteRPAMGR {
public:
    //! The dependants of the self-employed workers of the companies and workers the two conditions select
    //! (on BDCODEMP and BDCODTER; empty: every one), one row per company the worker served, with the columns
    //! BDCODEMP, BDCODTER, BDCODDPNTERC, BDLIVDPNTERC, BDREGDPNTERC, BDFOLDPNTERC, BDMATRICULADPNTERC,
    //! BDCARTDPNTERC, BDNOMEDPNTERC, BDPARENESCODPNTERC, BDDATANASCDPNTERC, BDCPFDPNTERC and BDCODESOCIAL.
    static std::string getSQLConsultaDependentesRPA(const std::string &prCondEmpresa,
                                                    const std::string &prCondTerceiro);
    //! Loads the dependants of the third party.
    void Select_Calc(int prCodTer);
    //! How many of the loaded dependants of the third party count for IR.
    int QtdDependentesIR(int prCodTer) const;

private:
    std::map<int, int> FDependentesIR; //!< by third party
};

} // namespace folha
