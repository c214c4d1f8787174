#pragma once
// The write set of the pay items of the shares of a complementary payroll split among service takers.
#include "payroll/complementary/uVerbasFolhaCompTomadorDB.h"

namespace folha {

class TVerbasFolhaCompTomadorMGR : public tabela::TMgr<TVerbasFolhaCompTomadorMGR, TVerbasFolhaCompTomador> {
    FOLHA_MGR(TVerbasFolhaCompTomadorMGR, "QRHF_EMP_TVERBAFCTOMADOR", "tbVerbaFCTOM", tabela::FolhaEmpresa)

public:
    bool Inicializa() override {
        TVerbasFolhaCompTomador::Inicializa();
        return true;
    }
    //! Opens an empty write set (commit and rollback are the plain item rows').
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAFCTOMADOR where  BDCODEMP is null"); }
};

} // namespace folha
