#pragma once
// Managers of the calculation's context that read tables of their own: the mirror-item
// configuration, the instalments and payroll loans, the automatic write-off configuration and the
// participation-account companies.
#include "engine/uCalculoContexto.h"

#include <string>

namespace folha {

//! Mirror-item configuration (QRH_BASE_TCALCVESP).
class TCalcVEspMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TCalcVEspMGR"; }
    static TCalcVEspMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    FOLHA_COL_INT(CODCTP, "BDCODCTP")
    FOLHA_COL_INT(CODVER, "BDCODVER")
    FOLHA_COL_INT(CODVERCVE, "BDCODVERCVE")
    //! The mirrors configured for the calculation types of the set, by type and item.
    void SelectCalc(TTiposCalculoRH prTipos);
};

//! Instalments and payroll loans (QRH_EMP_TPARCELAMENTOS), loaded with the SQL the kind gives.
class TQRH_EMP_TPARCELAMENTOSMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TQRH_EMP_TPARCELAMENTOSMGR"; }
    static TQRH_EMP_TPARCELAMENTOSMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    FOLHA_COL_INT(CODEMP, "BDCODEMP")
    FOLHA_COL_INT(CODCOL, "BDCODCOL")
    FOLHA_COL_INT(CODVER, "BDCODVER")
    FOLHA_COL_BOOL(ECONSIGNADO, "BDECONSIGNADO")
};

//! Automatic write-off of the net pay (TBAIXACALCAUTO), by company and online plan.
class TBAIXACALCAUTOMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TBAIXACALCAUTOMGR"; }
    static TBAIXACALCAUTOMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The configuration of the companies of the condition ("BDCODEMP = 1"); the reference is
    //! kept for the kinds' write-off rows.
    void Select_Calculo(const std::string &prCondEmpresa, int prReferencia);
};

//! Participation-account companies (TEMPRESAS_SCP) of the companies of a condition.
class TTEMPRESAS_SCPMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TTEMPRESAS_SCPMGR"; }
    static TTEMPRESAS_SCPMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    void SelectCalc(const std::string &prCondEmpresa, int prReferencia);
};

} // namespace folha
