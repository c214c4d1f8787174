#pragma once
// What the calculation reads of the employees' vacation and vouchers: the vacation pay items of each
// payroll month, the vacation records and their split by month, and the meal and transport vouchers
// counted for the competence.
#include "platform/jovcomp/uTabela.h"

#include <string>

namespace folha {

#define TVERBARFE_COLUNAS(C)                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(INT, REFFE, "BDREFFE")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVRFE, "BDREFVRFE")                                                                                      \
    C(REAL, REFAUXVRFE, "BDREFAUXVRFE")                                                                                \
    C(REAL, VALVRFE, "BDVALVRFE")                                                                                      \
    C(BOOL, IGNREFVRFE, "BDIGNREFVRFE")                                                                                \
    C(BOOL, IGNVALVRFE, "BDIGNVALVRFE")                                                                                \
    C(INT, TEMPOSERVFE, "BDTEMPOSERVFE")                                                                               \
    C(BOOL, CALCA13FE, "BDCALCA13FE")

//! The vacation pay items of a payroll month (QRHF_EMP_TVERBARFE): the part of each item of a vacation
//! that falls in the month BDREFFE.
class TVerbaRFE : public TDAOFactory {
    FOLHA_TABELA(TVerbaRFE, TVERBARFE_COLUNAS)
};

class TVerbaRFEMGR : public tabela::TMgr<TVerbaRFEMGR, TVerbaRFE> {
    FOLHA_MGR(TVerbaRFEMGR, "QRHF_EMP_TVERBARFE", "tbVerbaRFE", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaRFE)

public:
    //! The items of the month prRef of the employees of the conditions ("BDCODEMP = 1", "BDCODCOL = 2"),
    //! by company, employee and item.
    void Select_Calc(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
    //! The items of one kind of the vacations the emergency-benefit rule of 2020 concerns (enjoyed from
    //! 01/03/2020 on; the allowance kinds also when paid from 03/2020 on): one-third of the vacation
    //! (classes 3.002), of the allowance (3.004), of double vacation (3.005, 3.006) and of the double
    //! allowance (3.007, 3.008).
    void Select_VerbasFerias(const std::string &prCondEmp, const std::string &prCondCol);
    void Select_VerbasFeriasAbono(const std::string &prCondEmp, const std::string &prCondCol);
    void Select_VerbasFeriasDobro(const std::string &prCondEmp, const std::string &prCondCol);
    void Select_VerbasAbonoFeriasDobro(const std::string &prCondEmp, const std::string &prCondCol);

private:
    void SelectPorClasses(const std::string &prCondEmp, const std::string &prCondCol, const char *prClasses,
                          bool prAbono);
};

//! The vacation records of the employees (QRH_EMP_TFERIAS), read by column name: one row per
//! acquisition period and vacation code.
class TFeriasMGR : public tabela::TMgr<TFeriasMGR> {
    FOLHA_MGR(TFeriasMGR, "QRH_EMP_TFERIAS", "tbFerias", tabela::RHEmpresa)

public:
    //! The records of the employees of the conditions, by company, employee and period.
    void Select_Calc(const std::string &prCondEmp, const std::string &prCondCol);
};

//! The vacations split by payroll month (QRH_EMP_TFERIASREF), read by column name.
class TFeriasRefMGR : public tabela::TMgr<TFeriasRefMGR> {
    FOLHA_MGR(TFeriasRefMGR, "QRH_EMP_TFERIASREF", "tbFeriasRef", tabela::RHEmpresa)

public:
    //! Every month of the vacations of the employees of the conditions.
    void Select_Calc(const std::string &prCondEmp, const std::string &prCondCol);
};

#define TAPVALREF_COLUNAS(C)                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, COMPETENCIA, "BDCOMPETENCIA")                                                                               \
    C(INT, CODCONVREF, "BDCODCONVREF")                                                                                 \
    C(STR, PERIODO, "BDPERIODO", 20)                                                                                   \
    C(INT, QUANTIDADE, "BDQUANTIDADE")                                                                                 \
    C(INT, TPAPURACAO, "BDTPAPURACAO")                                                                                 \
    C(DATE, INICIOAPURACAO, "BDINICIOAPURACAO")                                                                        \
    C(DATE, FINALAPURACAO, "BDFINALAPURACAO")

//! Meal vouchers counted for an employee in a competence, by agreement (QRHF_EMP_TAPVALREF).
class TQRHF_EMP_TAPVALREF : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TAPVALREF, TAPVALREF_COLUNAS)
};

class TQRHF_EMP_TAPVALREFMGR : public tabela::TMgr<TQRHF_EMP_TAPVALREFMGR, TQRHF_EMP_TAPVALREF> {
    FOLHA_MGR(TQRHF_EMP_TAPVALREFMGR, "QRHF_EMP_TAPVALREF", "tbApValRef", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(ApValRef)

public:
    //! The launches of the competence prRef, by company, employee and agreement.
    void SelectApuracao(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
};

#define TAPVALTRANS_COLUNAS(C)                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, COMPETENCIA, "BDCOMPETENCIA")                                                                               \
    C(INT, CODITI, "BDCODITI")                                                                                         \
    C(INT, QUANTIDADE, "BDQUANTIDADE")                                                                                 \
    C(INT, TPAPURACAO, "BDTPAPURACAO")

//! Transport vouchers counted for an employee in a competence, by route (QRHF_EMP_TAPVALTRANS).
class TQRHF_EMP_TAPVALTRANS : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TAPVALTRANS, TAPVALTRANS_COLUNAS)
};

class TQRHF_EMP_TAPVALTRANSMGR : public tabela::TMgr<TQRHF_EMP_TAPVALTRANSMGR, TQRHF_EMP_TAPVALTRANS> {
    FOLHA_MGR(TQRHF_EMP_TAPVALTRANSMGR, "QRHF_EMP_TAPVALTRANS", "tbApValTrans", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(ApValTrans)

public:
    //! The launches of the competence prRef, by company, employee and route.
    void SelectApuracao(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
};

} // namespace folha
