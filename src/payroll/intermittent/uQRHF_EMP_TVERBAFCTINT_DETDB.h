/*
 * Defines the detail table from one column list and, on top of it, the manager that collects new
 * lines. TQRHF_EMP_TFOLTOMCOMPINTMGR creates that manager, opens it empty with PrepareGravacao and
 * appends to it in GravaDetalhes. PrepareGravacao has to come before the first line is appended,
 * since it sets up the columns the setters fill.
 */
#pragma once
// The detail lines of the items of a share of a complementary intermittent payroll split among service
// takers (every line numbered 0), and their write manager.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The second argument names the accessors, such as SetITEMFCTD used by GravaDetalhes, so renaming
// it breaks callers, while the string is the database name. Text columns pass a fourth argument
// with their length, 1000 or 100, so C must accept a variable number of arguments.
#define TQRHF_EMP_TVERBAFCTINT_DET_COLUNAS(C)                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFCTD, "BDITEMFCTD")                                                                                     \
    C(MONEY, REFVFCTD, "BDREFVFCTD")                                                                                   \
    C(MONEY, REFAUXVFCTD, "BDREFAUXVFCTD")                                                                             \
    C(MONEY, VALVFCTD, "BDVALVFCTD")                                                                                   \
    C(BOOL, IGNREFVFCTD, "BDIGNREFVFCTD")                                                                              \
    C(BOOL, IGNVALVFCTD, "BDIGNVALVFCTD")                                                                              \
    C(INT, TIPODETFCTD, "BDTIPODETFCTD")                                                                               \
    C(STR, DETALHEFCTD, "BDDETALHEFCTD", 1000)                                                                         \
    C(MONEY, VALIFCTD, "BDVALIFCTD")                                                                                   \
    C(BOOL, IGNREFAVFCTD, "BDIGNREFAVFCTD")                                                                            \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(MONEY, FALTASFCTD, "BDFALTASFCTD")                                                                               \
    C(STR, INFAUXFCTD, "BDINFAUXFCTD", 100)

// Only describes the row; opening and filling the set belong to the manager below.
class TQRHF_EMP_TVERBAFCTINT_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFCTINT_DET, TQRHF_EMP_TVERBAFCTINT_DET_COLUNAS)
};

// Here the write set is the manager itself: the lines are its own records, held until the share
// manager commits or rolls back.
class TQRHF_EMP_TVERBAFCTINT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFCTINT_DETMGR, TQRHF_EMP_TVERBAFCTINT_DET> {
    FOLHA_MGR(TQRHF_EMP_TVERBAFCTINT_DETMGR, "QRHF_EMP_TVERBAFCTINT_DET", "tbQRHF_EMP_TVERBAFCTINT_DET",
              tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalhe)

public:
    // Selecting no rows keeps lines already stored out of the set, so they cannot be written a
    // second time with the new ones.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFCTINT_DET"); }
};

} // namespace folha
