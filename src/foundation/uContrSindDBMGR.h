#pragma once
// Union-dues tables and their brackets by reference month (consulted only).
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TCONTRSIND_COLUNAS(C)                                                                                          \
    C(INT, CODCONTRSIND, "BDCODCONTRSIND")                                                                             \
    C(STR, DESCCONTRSIND, "BDDESCCONTRSIND", 100)

class TContrSind : public TDAOFactory {
    FOLHA_TABELA(TContrSind, TCONTRSIND_COLUNAS)
};

class TContrSindMGR : public tabela::TMgr<TContrSindMGR, TContrSind> {
    FOLHA_MGR(TContrSindMGR, "QRHF_TABELAS_TCONTRSIND", "tbContrSind", tabela::Folha)

public:
    void getConsultaTabContrSind();
    //! The versions of a table (every table for 0) with the number of their brackets in BDCLAINISIND.
    void getConsultaTabContrSindFaixas(int codcontrsind);
};

#define TCONTRSINDFAIXAS_COLUNAS(C)                                                                                    \
    C(INT, CODCONTRSIND, "BDCODCONTRSIND")                                                                             \
    C(INT, REFCONTRSIND, "BDREFCONTRSIND")                                                                             \
    C(MONEY, CLAINISIND, "BDCLAINISIND")                                                                               \
    C(MONEY, CLAFIMSIND, "BDCLAFIMSIND")                                                                               \
    C(MONEY, ALIQSIND, "BDALIQSIND")                                                                                   \
    C(MONEY, PARCADICSIND, "BDPARCADICSIND")

class TContrSindFaixas : public TDAOFactory {
    FOLHA_TABELA(TContrSindFaixas, TCONTRSINDFAIXAS_COLUNAS)
};

class TContrSindFaixasMGR : public tabela::TMgr<TContrSindFaixasMGR, TContrSindFaixas> {
    FOLHA_MGR(TContrSindFaixasMGR, "QRHF_TABELAS_TCONTRSINDFAIX", "tbContrSindFaixas", tabela::Folha)

public:
    //! Always on the editing module, whatever prCad says.
    static TContrSindFaixasMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    void getConsultaTabContrSindFaixas(int CODCONTRSIND);
    void getConsultaTabContrSindFaixasGridAux(int CODCONTRSIND, int REFCONTRSIND);
    void SelectFaixasContrSind(int prCodContrSind, int prRefContrSind);
};

namespace contrsind {
//! The versions of the union-dues tables with their number of brackets.
std::string SqlConsultaFaixas(int codigo);
} // namespace contrsind

} // namespace folha
