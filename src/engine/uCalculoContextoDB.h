#pragma once
#include <map>
#include <string>
#include <utility>
// Managers of the calculation's context that read tables of their own: the mirror-item
// configuration, the instalments and payroll loans, the automatic write-off configuration and the
// participation-account companies.
#include "engine/uCalculoContexto.h"

#include <string>

namespace folha {

#define TCALCVESP_COLUNAS(C)                                                                                           \
    C(INT, CODCTP, "BDCODCTP")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODVERCVE, "BDCODVERCVE")                                                                                   \
    C(INT, CODCIT, "BDCODCIT")                                                                                         \
    C(STR, CLASSCIT, "BDCLASSCIT", 20)                                                                                 \
    C(STR, FORMCIT, "BDFORMCIT", 2000)                                                                                 \
    C(BOOL, FORMULABASECVE, "BDFORMULABASECVE")

//! Mirror-item configuration (QRH_BASE_TCALCVESP): the mirror of a base item per calculation type, with
//! the condition that adds it (empty: always) and whether it derives its formulas from the base item's.
class TCalcVEsp : public TDAOFactory {
    FOLHA_TABELA(TCalcVEsp, TCALCVESP_COLUNAS)
};

class TCalcVEspMGR : public tabela::TMgr<TCalcVEspMGR, TCalcVEsp> {
    FOLHA_MGR(TCalcVEspMGR, "QRH_BASE_TCALCVESP", "tbCalcVEsp", tabela::RH)

public:
    //! The mirrors configured for the calculation types of the set, by type and item.
    void SelectCalc(TTiposCalculoRH prTipos);
    //! The mirrors of the one-off payroll: those configured for the calculation types the one-off types of
    //! the register behave as (prTipos, the register's set), by type and item. A one-off type of the
    //! normal payroll's kind takes its mirrors; a type the register does not name takes none.
    void SelectCalc_FA(TTiposCalculoRH prTipos);
    //! The first mirror item configured for the calculation type whose classification begins with
    //! prClassificacao ("2.002"), in the order of base and mirror item; 0 when none. Asked once per type
    //! and classification in the manager's life.
    int GetVerbaPorClassificacao(int prTipoCalculo, const std::string &prClassificacao);

private:
    std::map<std::pair<int, std::string>, int> FVerbaPorClassificacao;
};

#define TQRH_EMP_TPARCELAMENTOS_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFPI, "BDREFPI")                                                                                           \
    C(BOOL, ECONSIGNADO, "BDECONSIGNADO")

//! Instalments and payroll loans (QRH_EMP_TPARCELAMENTOS), loaded with the SQL the kind gives.
class TQRH_EMP_TPARCELAMENTOS : public TDAOFactory {
    FOLHA_TABELA(TQRH_EMP_TPARCELAMENTOS, TQRH_EMP_TPARCELAMENTOS_COLUNAS)
};

class TQRH_EMP_TPARCELAMENTOSMGR : public tabela::TMgr<TQRH_EMP_TPARCELAMENTOSMGR, TQRH_EMP_TPARCELAMENTOS> {
    FOLHA_MGR(TQRH_EMP_TPARCELAMENTOSMGR, "QRH_EMP_TPARCELAMENTOS", "tbParcelamentos", tabela::RHEmpresa)

public:
    //! The instalments that fall in the month prRef for the employees of the conditions: one row per
    //! running instalment plan, BDREFPI the month, BDPARCELAPI the instalment's number (1 in the plan's
    //! first month) and BDVALORPI its value; by company, employee, loan flag and plan.
    static std::string GetSelectCalculo(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
    //! The instalments a vacation discounts: those of its first payroll month, as the month's payroll.
    static std::string GetSelect_Calculo_Ferias(const std::string &prCondEmp, const std::string &prCondCol, int prRef) {
        return GetSelectCalculo(prCondEmp, prCondCol, prRef);
    }
};

//! Automatic write-off of the net pay (TBAIXACALCAUTO), by company and online plan.
class TBAIXACALCAUTOMGR : public tabela::TMgr<TBAIXACALCAUTOMGR> {
    FOLHA_MGR(TBAIXACALCAUTOMGR, "TBAIXACALCAUTO", "tbBaixaCalcAuto", tabela::JOV)

public:
    //! The configuration of the companies of the condition ("BDCODEMP = 1"); the reference is
    //! kept for the kinds' write-off rows.
    void Select_Calculo(const std::string &prCondEmpresa, int prReferencia);
};

//! Participation-account companies (TEMPRESAS_SCP) of the companies of a condition.
class TTEMPRESAS_SCPMGR : public tabela::TMgr<TTEMPRESAS_SCPMGR> {
    FOLHA_MGR(TTEMPRESAS_SCPMGR, "TEMPRESAS_SCP", "tbEmpresasSCP", tabela::JOV)

public:
    void SelectCalc(const std::string &prCondEmpresa, int prReferencia);
};

} // namespace folha
