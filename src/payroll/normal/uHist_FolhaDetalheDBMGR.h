#pragma once
// The calculation detail of a stored normal payroll, as the calculation screens list it: the
// complementary history, the vacation items paid in the month and the detail lines of the normal and
// taker items, in one common layout. A reader only; each select names its own tables.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

class THist_FolhaDetalheMGR : public tabela::TMgr<THist_FolhaDetalheMGR> {
    FOLHA_MGR(THist_FolhaDetalheMGR, "QRHF_EMP_TVERBAFE", "tbHistFolhaDetalhe", tabela::FolhaEmpresa)

public:
    //! The detail of the normal payroll of a month (company and employee 0: every one), in the columns
    //! BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDREFV, BDREFAUXV, BDVALV, BDIGNREFAV, BDIGNREFV, BDIGNVALV,
    //! BDREFCOMP, BDDETALHE, BDTIPODET, BDORDEMDETALHE, BDCOMPESP, BDFORMREFAUX, BDFORMREF, BDFORMVAL, BDNIVELDET.
    void Select_ProcessoCalculo(int prCodEmp, int prCodCol, int prRef);
    //! The periods of the stored item details per employee; the last day takes no part in the text.
    //! The stored cost sharing of a 13th salary in the same layout (BDREF13 in place of BDREFFN): one
    //! allocation line (kind 2, level 1) per item and allocation, with the allocation's order, entry date
    //! and cost centre or service taker, frozen flags 'FALSE'.
    void Select_ProcessoCalculo13(int prCodEmp, int prCodCol, int prRef);
    void Select_RegistroAuxiliar(const std::string &prCodEmp, const std::string &prCodCol, TDateTime prUltimoDia);
};

} // namespace folha
