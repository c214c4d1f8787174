#pragma once
// Union-dues tables and their brackets by reference month (consulted only).
#include "foundation/uTabelaFolha.h"

namespace folha {

class TContrSind : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TContrSind"; }
    FOLHA_COL_INT(CODCONTRSIND, "BDCODCONTRSIND")
    FOLHA_COL_STR(DESCCONTRSIND, "BDDESCCONTRSIND")
};

class TContrSindMGR : public TContrSind {
public:
    using TContrSind::TContrSind;
    std::string ClassName() const override { return "TContrSindMGR"; }
    static TContrSindMGR *CreateMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override;
    void getConsultaTabContrSind();
    //! The versions of a table (every table for 0) with the number of their brackets in BDCLAINISIND.
    void getConsultaTabContrSindFaixas(int codcontrsind);
};

class TContrSindFaixas : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TContrSindFaixas"; }
    FOLHA_COL_INT(CODCONTRSIND, "BDCODCONTRSIND")
    FOLHA_COL_INT(REFCONTRSIND, "BDREFCONTRSIND")
    FOLHA_COL_MONEY(CLAINISIND, "BDCLAINISIND")
    FOLHA_COL_MONEY(CLAFIMSIND, "BDCLAFIMSIND")
    FOLHA_COL_MONEY(ALIQSIND, "BDALIQSIND")
    FOLHA_COL_MONEY(PARCADICSIND, "BDPARCADICSIND")
};

class TContrSindFaixasMGR : public TContrSindFaixas {
public:
    using TContrSindFaixas::TContrSindFaixas;
    std::string ClassName() const override { return "TContrSindFaixasMGR"; }
    //! Always on the editing module, whatever prCad says.
    static TContrSindFaixasMGR *CreateMgr(TComponent *prOwner, bool prCad);
    bool Inicializa() override;
    void getConsultaTabContrSindFaixas(int CODCONTRSIND);
    void getConsultaTabContrSindFaixasGridAux(int CODCONTRSIND, int REFCONTRSIND);
    void SelectFaixasContrSind(int prCodContrSind, int prRefContrSind);
};

namespace contrsind {
//! The versions of the union-dues tables with their number of brackets.
std::string SqlConsultaFaixas(int codigo);
} // namespace contrsind

} // namespace folha
