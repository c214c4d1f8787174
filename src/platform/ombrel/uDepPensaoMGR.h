#pragma once
// Alimony per dependant (QRH_EMP_TDEP_PENSAO): the share of each beneficiary in an employee's
// alimony pay item, by calculation type. The table class and its manager; the calculation's
// select adds the beneficiary's name and the total of the item's percentages to every row.
#include "foundation/uTabelaFolha.h"
#include "platform/ombrel/uRHTypes.h"

namespace folha {

class TDepPensao : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TDepPensao"; }
    FOLHA_COL_INT(CODEMP, "BDCODEMP")
    FOLHA_COL_INT(CODCOL, "BDCODCOL")
    FOLHA_COL_INT(CODDPN, "BDCODDPN")
    FOLHA_COL_INT(CODVER, "BDCODVER")
    FOLHA_COL_INT(CODCTP, "BDCODCTP")
    FOLHA_COL_MONEY(PERCDEPP, "BDPERCDEPP")
    FOLHA_COL_STR(FORMREFAUXDEPP, "BDFORMREFAUXDEPP")
    FOLHA_COL_STR(FORMREFDEPP, "BDFORMREFDEPP")
    FOLHA_COL_STR(FORMVALDEPP, "BDFORMVALDEPP")
    FOLHA_COL_BOOL(DEDREFAUXDEPP, "BDDEDREFAUXDEPP")
    FOLHA_COL_BOOL(DEDREFDEPP, "BDDEDREFDEPP")
    FOLHA_COL_BOOL(DEDVALDEPP, "BDDEDVALDEPP")
    FOLHA_COL_INT(REFINIDEPP, "BDREFINIDEPP")
    FOLHA_COL_INT(REFFIMDEPP, "BDREFFIMDEPP")
};

class TDepPensaoMGR : public TDepPensao {
public:
    using TDepPensao::TDepPensao;
    std::string ClassName() const override { return "TDepPensaoMGR"; }

    static TDepPensaoMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! The alimony rows paid in month prMes (YYYYMM) of the company and employee conditions (SQL texts
    //! on BDCODEMP and BDCODCOL, empty for all) for the calculation types of the set: rows of type 0
    //! serve every type, and a set holding tcalcTodos (or none) takes every row. Ordered by company,
    //! employee, pay item, type and dependant, one row per beneficiary of an item.
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, TTiposCalculoRH prTiposCalculo,
                     int prMes);

    //! The beneficiary's name (QRH_EMP_TCOLCON_BENEF; empty when not registered).
    std::string GetNOMBENEF() { return FieldByName("BDNOMBENEF").AsString(); }
    //! The sum of the percentages of the row's item and calculation type among the rows of the month.
    Currency GetPERCDEPPTOT() { return FieldByName("BDPERCDEPPTOT").AsCurrency(); }
};

} // namespace folha
