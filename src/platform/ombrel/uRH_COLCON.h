#pragma once
// Employees' contracts (QRH_EMP_TCOLCON): the table class and its manager.
#include "foundation/uTabelaFolha.h"

namespace folha {

class TRH_COLCON : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TRH_COLCON"; }
    FOLHA_COL_INT(CODEMP, "BDCODEMP")
    FOLHA_COL_INT(CODCOL, "BDCODCOL")
    FOLHA_COL_STR(NOMCOL, "BDNOMCOL")
    FOLHA_COL_STR(CPFCOL, "BDCPFCOL")
    FOLHA_COL_STR(MATRICULA, "BDMATRICULA")
    FOLHA_COL_DATE(DATANASCCOL, "BDDATANASCCOL")
    FOLHA_COL_DATE(DATAADMCOL, "BDDATAADMCOL")
    FOLHA_COL_INT(TIPOCOL, "BDTIPOCOL")
    FOLHA_COL_INT(CLASSECOL, "BDCLASSECOL")
    FOLHA_COL_INT(CONTRCOL, "BDCONTRCOL")
    FOLHA_COL_INT(CATEGORIACOL, "BDCATEGORIACOL")
    FOLHA_COL_MONEY(SALCOL, "BDSALCOL")
    FOLHA_COL_MONEY(HORASMESCOL, "BDHORASMESCOL")
    FOLHA_COL_MONEY(HORASSEMCOL, "BDHORASSEMCOL")
    FOLHA_COL_BOOL(INTERMITENTE, "BDINTERMITENTE")
    FOLHA_COL_BOOL(AULISTA, "BDAULISTA")
    FOLHA_COL_INT(CODCONTRATO, "BDCODCONTRATO")
    FOLHA_COL_INT(CODSINTRAB, "BDCODSINTRAB")
    FOLHA_COL_INT(CODPLAFUC, "BDCODPLAFUC")
    FOLHA_COL_INT(CODTFUC, "BDCODTFUC")
    FOLHA_COL_MONEY(PERCFGTSCOL, "BDPERCFGTSCOL")
    FOLHA_COL_INT(PENSAONOVA, "BDPENSAONOVA")
};

class TRH_COLCONMGR : public TRH_COLCON {
public:
    using TRH_COLCON::TRH_COLCON;
    std::string ClassName() const override { return "TRH_COLCONMGR"; }

    static TRH_COLCONMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! The contracts of the company and employee conditions (SQL texts on BDCODEMP and BDCODCOL;
    //! empty for all), ordered by company and employee.
    void Select_Cadastro(const std::string &prCondEmpresa, const std::string &prCondColaborador);
    //! Positions on a contract; false when absent.
    bool SearchCol(int prCodEmp, int prCodCol);
};

} // namespace folha
