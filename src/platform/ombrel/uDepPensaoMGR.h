#pragma once
// Alimony per dependant (QRH_EMP_TDEP_PENSAO): the share of each beneficiary in an employee's
// alimony pay item, by calculation type. The table class and its manager; the calculation's
// select adds the beneficiary's name and the total of the item's percentages to every row.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uRHTypes.h"

namespace folha {

#define TDEPPENSAO_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODDPN, "BDCODDPN")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(MONEY, PERCDEPP, "BDPERCDEPP")                                                                                   \
    C(STR, FORMREFAUXDEPP, "BDFORMREFAUXDEPP", 2000)                                                                   \
    C(STR, FORMREFDEPP, "BDFORMREFDEPP", 2000)                                                                         \
    C(STR, FORMVALDEPP, "BDFORMVALDEPP", 2000)                                                                         \
    C(BOOL, DEDREFAUXDEPP, "BDDEDREFAUXDEPP")                                                                          \
    C(BOOL, DEDREFDEPP, "BDDEDREFDEPP")                                                                                \
    C(BOOL, DEDVALDEPP, "BDDEDVALDEPP")                                                                                \
    C(INT, REFINIDEPP, "BDREFINIDEPP")                                                                                 \
    C(INT, REFFIMDEPP, "BDREFFIMDEPP")

class TDepPensao : public TDAOFactory {
    FOLHA_TABELA(TDepPensao, TDEPPENSAO_COLUNAS)
};

class TDepPensaoMGR : public tabela::TMgr<TDepPensaoMGR, TDepPensao> {
    FOLHA_MGR(TDepPensaoMGR, "QRH_EMP_TDEP_PENSAO", "tbDepPensao", tabela::RHEmpresa)

public:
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
