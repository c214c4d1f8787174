#pragma once
// Alimony due to each beneficiary of an alimony item of a stored normal payroll
// (QRHF_EMP_TFNPENSAO_DEP), written with the payroll.
#include "platform/jovcomp/uTabela.h"

#include <array>

namespace folha {

#define TDEPPENSAOFN_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODDPN, "BDCODDPN")                                                                                         \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")

class TDepPensaoFN : public TDAOFactory {
    FOLHA_TABELA(TDepPensaoFN, TDEPPENSAOFN_COLUNAS)
};

class TDepPensaoFNMGR : public tabela::TMgr<TDepPensaoFNMGR, TDepPensaoFN> {
    FOLHA_MGR(TDepPensaoFNMGR, "QRHF_EMP_TFNPENSAO_DEP", "tbFNPensaoDep", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    void PreparaGravacao() { CommandText("select * from QRHF_EMP_TFNPENSAO_DEP where BDCODEMP is null"); }
    //! The alimony payment report of the months between the references; the nine flags say which
    //! kinds of payroll it takes; ordering 1 is alphabetical.
    void Select_RelatorioPagPensoes(int prRefIni, int prRefFim, const std::array<bool, 9> &prFlags, int prOrdem);
};

} // namespace folha
