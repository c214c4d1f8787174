#pragma once
// The stored complementary payrolls as the normal payroll reads them: those paid with a normal
// payroll of a month (per employee and per service taker), with their net pay.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class TFolhaComplementarMGR : public tabela::TMgr<TFolhaComplementarMGR> {
    FOLHA_MGR(TFolhaComplementarMGR, "QRHF_EMP_TFOLHACOMP", "tbFolhaComplementar", tabela::FolhaEmpresa)

public:
    //! The complementary payrolls of the conditions ("BDCODEMP = 1", "BDCODCOL = 2") paid with the
    //! normal payroll of the reference and with a net pay: BDCODEMP, BDCODCOL, BDREFFN (the taker
    //! month for a payroll per service taker), BDCODACCONV, BDLIQUIDO.
    void Select_RefVincFN(const std::string &prCondEmpresa, const std::string &prCondColaborador, int prReferencia);
};

} // namespace folha
