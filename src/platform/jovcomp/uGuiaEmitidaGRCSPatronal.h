#pragma once
// The employer union-dues guide (GRCS) of the tax centre as the payroll summary drives it in its
// compute-only mode: for one tax and a selection of companies, the guide of each company computed from the
// union-dues table of the tax (the company's capital times the rate of its bracket plus the bracket's
// fixed part, CLT art. 580, III), one row per guide in FDadosImpostos (BDCODEMP, BDTOTAL).
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"

#include <string>
#include <vector>

namespace folha {

class TInconsistencias_JOV;

// The tax centre's guide screens (platform/jovcomp/uProcessoImpostoPadrao.h) have classes of the same names
// for their own use; these live in a namespace of their own so that each keeps its own layout and virtual
// table in the program (the two headers are never included together).
inline namespace guia_grcs {

//! Whose union contribution a guide collects.
enum class TTipoContribuicaoSindical { tcsEmpresa, tcsEmpregado, tcsAutonomo };
//! The period a guide covers.
enum class TTipoPeriodoImposto { taMensal, taAnual };
constexpr TTipoPeriodoImposto taAnual = TTipoPeriodoImposto::taAnual;
constexpr TTipoContribuicaoSindical tcsEmpresa = TTipoContribuicaoSindical::tcsEmpresa;

//! The filter of the tax screens: the tax, the companies, the reference and the dates of the guide.
class TFiltrosTelaImposto {
public:
    void SetFwImposto(int prCodImp) { FCodImp = prCodImp; }
    void SetWhereEmpresa(const std::string &prWhere) { FWhereEmpresa = prWhere; }
    int FCodImp = 0;
    std::string FWhereEmpresa;
    std::string FReferenciaTela; //!< YYYYMM
    TTipoPeriodoImposto FTipoPeriodo = TTipoPeriodoImposto::taMensal;
    int FQtdQuotas = 1;
    std::string FValueEditEmpresa;
    std::vector<std::string> FListaEmpresa;
    std::string FDataVencimento, FDataPGTO; //!< DD/MM/YYYY
};

//! The base of the guide managers of the tax centre.
class TImpostosEmitidosPadraoMGR : public TComponent {
public:
    explicit TImpostosEmitidosPadraoMGR(TComponent *prOwner) : TComponent(prOwner) {}
    std::string ClassName() const override { return "TImpostosEmitidosPadraoMGR"; }
    void SetInconsistencias(TInconsistencias_JOV *prLista) { FInconsistencias = prLista; }
    void SetDaoSelect(TDAOFactory *prEmpresas) { FDaoSelect = prEmpresas; }
    void SetPerAtu(int prPeriodo) { FPerAtu = prPeriodo; }
    //! Prepares the guide of the filter's tax and reference.
    virtual void setDadosGuiaAtual() {}
    //! The due date of the guide, DD/MM/YYYY: the last day of the month after the reference.
    virtual std::string GetVencimento(bool prAntecipa, bool prProrroga);
    //! Computes the guides into FDadosImpostos.
    virtual void pExecutaProcesso() = 0;

    TTipoContribuicaoSindical FTipoContribuicao = TTipoContribuicaoSindical::tcsEmpresa;
    bool FApenasApurar = false, FExecutandoPelaCentraldeImpostos = false, FEmissaoPeloResumo = false;
    TFiltrosTelaImposto FFiltro;
    TDAOFactory *FDaoSelectImposto = nullptr; //!< the tax's row
    TSQLMGR *FDadosImpostos = nullptr;        //!< one row per computed guide: BDCODEMP, BDTOTAL

protected:
    TInconsistencias_JOV *FInconsistencias = nullptr;
    TDAOFactory *FDaoSelect = nullptr; //!< the companies
    int FPerAtu = 0;
};

//! The employer union-dues guide.
class TGuiaEmitidaGRCSPatronalMGR : public TImpostosEmitidosPadraoMGR {
public:
    using TImpostosEmitidosPadraoMGR::TImpostosEmitidosPadraoMGR;
    std::string ClassName() const override { return "TGuiaEmitidaGRCSPatronalMGR"; }
    static TGuiaEmitidaGRCSPatronalMGR *CreateMgr(TComponent *prOwner, bool prCad);
    void pExecutaProcesso() override;
};

//! The taxes (TIMPOSTO) of a selection.
class TImpostoMGR : public TSQLMGR {
public:
    using TSQLMGR::TSQLMGR;
    std::string ClassName() const override { return "TImpostoMGR"; }
    static TImpostoMGR *CreateMgr(TComponent *prOwner, bool prCad);
    //! The taxes of the condition over the alias imp.
    void Select_LoadDaoSelect(const std::string &prCondicao);
};

} // namespace guia_grcs
} // namespace folha
