#pragma once
// The GPS calculator of the HR package as the SEFIP export drives it for the compensations of
// concomitant activities (AC) and of the Plano Brasil Maior (PBM): one row per company of the
// condition with the compensation columns. The GPS amounts themselves belong to the payroll reports;
// until they come this calculator answers each company's row with zero compensations.
#include "platform/TComponent.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEditColCon.h"

#include <string>

namespace folha {

class TCalculoGPS : public TComponent {
public:
    //! prSefip: driven by the SEFIP export (its rows carry the compensation columns).
    TCalculoGPS(TComponent *prOwner, bool prSefip) : TComponent(prOwner), FSefip(prSefip) {}
    std::string ClassName() const override { return "TCalculoGPS"; }

    bool Previa = false;
    std::string CondicaoEmpresa;                     //!< "colcon.bdcodemp in (1,5)" or empty
    TEdit_ColCon *EditColaborador = nullptr;         //!< the employee selection
    TEdit_Date_Padrao_JOV *EditReferencia = nullptr; //!< the competence
    int ReferenciaPagamento = 0;                     //!< YYYYMM, 0 none
    int TipoGPS = 0;            //!< 0 normal, 1 complementary, 2 13th salary, 3 13th-salary complement
    int FiltroTipoCalculo = 0;  //!< 0 every kind
    int FiltroRefPagamento = 0; //!< YYYYMM, 0 none
    bool ZeraPBM = false;

    //! A complementary payroll's PBM compensation is not taken again from the month's payroll.
    void ZeraPBMSefipFolhaComplementar() { ZeraPBM = true; }
    //! The GPS rows of the companies of the condition: BDCODEMP, BDTIPOREG (0 the company's own row),
    //! BDVALCOMPAC and BDVALCOMPPBM (the compensations), with the SEFIP's columns (BDCODTPCC, BDGPSSEFIP,
    //! BDCOMPAC, BDCOMPAC13R, BDCOMPPBM, BDCOMPPBM13R), owned by prOwner.
    TSQLMGR *ExecutaCalcGps(TComponent *prOwner, bool prAgrupa, bool prDetalha) const {
        (void)prAgrupa;
        (void)prDetalha;
        auto *r = TSQLMGR::CreateMgr(prOwner);
        r->CommandText("select EMP.BDCODEMP, 0 BDTIPOREG, cast(0 as numeric(18,4)) BDVALCOMPAC, "
                       "cast(0 as numeric(18,4)) BDVALCOMPPBM, cast(null as integer) BDCODTPCC, 1 BDGPSSEFIP, "
                       "cast(0 as numeric(18,4)) BDCOMPAC, cast(0 as numeric(18,4)) BDCOMPAC13R, "
                       "cast(0 as numeric(18,4)) BDCOMPPBM, cast(0 as numeric(18,4)) BDCOMPPBM13R from TEMPRESAS EMP" +
                       (CondicaoEmpresa.empty() ? std::string(" where 1 = 0")
                                                : " where " + Substitui(CondicaoEmpresa, "colcon.", "EMP.")));
        return r;
    }
    bool Sefip() const { return FSefip; }

private:
    static std::string Substitui(std::string prTexto, const std::string &prDe, const std::string &prPara) {
        for (size_t p = prTexto.find(prDe); p != std::string::npos; p = prTexto.find(prDe, p + prPara.size()))
            prTexto.replace(p, prDe.size(), prPara);
        return prTexto;
    }
    bool FSefip;
};

} // namespace folha
