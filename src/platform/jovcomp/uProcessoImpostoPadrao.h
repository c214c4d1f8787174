#pragma once
// The tax-guide framework the payroll's guide screens build on: the guide manager with the filter of the
// screen and the bundle of controls it shows the guide in, the frames of a tax process (their report
// functions, the output split per break) and the manager of the GPS guides issued for contractors. The
// framework computes, prints and stores the guides; the payroll's frames add their filters and checks.
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uEditCodigoSearch.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

//! A money edit of the screen (its text is the amount with a decimal comma, "0,00").
struct TEdit_Valor_JOV {
    Currency Valor;
    std::string Hint;
    bool Enabled = true;
};

//! A button of the screen.
struct TBotao_JOV {
    bool Enabled = true;
    std::function<void()> OnClick;
    void Click() {
        if (OnClick)
            OnClick();
    }
};

//! The kinds of day the holiday calendar answers for.
enum TTipoFeriado { tiTodos };

//! Whose union contribution a guide collects.
enum class TTipoContribuicaoSindical { tcsEmpresa, tcsEmpregado, tcsAutonomo };
//! The period a guide covers.
enum class TTipoPeriodoImposto { taMensal, taAnual };
constexpr TTipoPeriodoImposto taAnual = TTipoPeriodoImposto::taAnual;
constexpr TTipoContribuicaoSindical tcsEmpresa = TTipoContribuicaoSindical::tcsEmpresa;

//! The filter of the guide screens: what the guide manager selects the guides by (the tax, the companies,
//! the employees, the payroll kind, the reference and the dates of the guide).
struct TFiltrosTelaImposto {
    int FCodImp = 0;
    std::string FWhereEmpresa, FValueEditEmpresa;
    std::vector<std::string> FListaEmpresa;
    int FTipoFolhaComp = 0;
    std::string FWhereCol, FValueEditCol;
    int FTipoCalculo = 0; //!< ordinal of the payroll kind of the combo (TTipoComboCalc)
    int FReferenciaTela = 0; //!< YYYYMM
    TTipoPeriodoImposto FTipoPeriodo = TTipoPeriodoImposto::taMensal;
    int FQtdQuotas = 1;
    TDateTime FDataVencimento, FDataPGTO;
    void SetFwImposto(int prCodImp) { FCodImp = prCodImp; }
    void SetWhereEmpresa(const std::string &prWhere) { FWhereEmpresa = prWhere; }
    void SetWhereCol(const std::string &prWhere) { FWhereCol = prWhere; }
};

//! The controls the guide manager shows the current guide in.
struct TShowGuia {
    TEdit_Codigo_Search_JOV *FEditCol = nullptr;
    TComboBox_Padrao_JOV *FComboTipoFolha = nullptr;
    TEdit_Valor_JOV *FTotalTela = nullptr, *FValorTela = nullptr, *FJurosTela = nullptr;
    TEdit_Date_Padrao_JOV *FDataPgtoTela = nullptr, *FDataVctoTela = nullptr, *FReferenciaTela = nullptr;
};

//! A tax of the register (TIMPOSTO): its assessment period and whether its payment moves back to the day
//! before a weekend or holiday.
class TImpostoMGR : public TSQLMGR {
public:
    using TSQLMGR::TSQLMGR;
    std::string ClassName() const override { return "TImpostoMGR"; }
    static TImpostoMGR *CreateMgr(TComponent *prOwner, bool prCad) {
        (void)prCad;
        return new TImpostoMGR(prOwner);
    }
    //! The taxes of the condition over the alias imp.
    void Select_LoadDaoSelect(const std::string &prCondicao);
};

//! The guide manager: the guides of the companies, tax and reference of the filter. The guide screens
//! show the current guide in their controls; a tax's own manager (the union dues') computes the guides
//! into FDadosImpostos, also in a compute-only mode for the payroll summary.
class TImpostosEmitidosPadraoMGR : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TImpostosEmitidosPadraoMGR"; }
    TFiltrosTelaImposto FFiltro;
    TShowGuia FShowGuia;
    TInconsistencias_JOV *FInconsistencias = nullptr;
    TfrStatusProcesso *FStatus = nullptr;
    //! The guides computed: the print data set of the screens, one row per guide of a tax's manager.
    std::unique_ptr<TSQLMGR> FDadosImpostos;
    bool FResultado = false;
    int FEmpAtu = 0, FImpAtu = 0, FPerAtu = 0;
    TEdit_Valor_JOV *FVlrImpOriginalTela = nullptr, *FMultaTela = nullptr;
    TTipoContribuicaoSindical FTipoContribuicao = TTipoContribuicaoSindical::tcsEmpresa;
    bool FApenasApurar = false, FExecutandoPelaCentraldeImpostos = false, FEmissaoPeloResumo = false;
    TDAOFactory *FDaoSelectImposto = nullptr; //!< the tax's row
    int GetEMPAtu() const { return FEmpAtu; }
    void SetEMPAtu(int v) { FEmpAtu = v; }
    void SetImpAtu(int v) { FImpAtu = v; }
    int GetImpAtu() const { return FImpAtu; }
    void SetPerAtu(int v) { FPerAtu = v; }
    void SetVLRIMPORIGINALTELA(TEdit_Valor_JOV *e) { FVlrImpOriginalTela = e; }
    void SetMultaTela(TEdit_Valor_JOV *e) { FMultaTela = e; }
    void SetInconsistencias(TInconsistencias_JOV *prLista) { FInconsistencias = prLista; }
    //! The companies the guides are computed for.
    void SetDaoSelect(TDAOFactory *prEmpresas) { FDaoSelect = prEmpresas; }
    //! Positions the tax register on the tax (false when it does not exist).
    bool SetFDaoCadImp(int prCodImp);
    //! The tax's assessment period (1 monthly) of the register's current tax.
    int GetPERAPURACAO() const { return FPerApuracao; }
    bool GetAntecipa() const { return FAntecipa; }
    //! The current guide's data of the current company and tax.
    virtual void setDadosGuiaAtual() {}
    //! The default payment date of the current tax in the reference: its due day of the next month.
    TDateTime GetPagamento(int prReferencia) const;
    //! The due date of the filter's guide: the last day of the month after the reference.
    virtual TDateTime GetVencimento(bool prAntecipa, bool prProrroga);
    //! Computes the guides of the filter into FDadosImpostos (a tax's own manager does).
    virtual void pExecutaProcesso() {}
    void SetCriaDadosImpostosImpressao();

protected:
    TDAOFactory *FDaoSelect = nullptr; //!< the companies

private:
    int FPerApuracao = 1, FDiaVencimento = 0;
    bool FAntecipa = false;
};

//! The frame of a tax process: the guide manager, the report functions, the output split per break.
class TfrProcesso_Imp_Padrao : public TComponent {
public:
    using TComponent::TComponent;
    TImpostosEmitidosPadraoMGR FGuias{nullptr};
    //! The name of the report form the frame prints with.
    virtual std::string fNameFormRel() const = 0;
    //! Registers the frame's functions with the report (name, category, description).
    virtual void setReportFunctions(std::vector<std::vector<std::string>> *prReport) { (void)prReport; }
    //! Answers a function of the report by name; "" for one the frame does not know.
    virtual std::string UserFunction(const std::string &prMetodo, const std::vector<std::string> &prParams) {
        (void)prMetodo, (void)prParams;
        return "";
    }
    virtual void setComponentesShow() {}
    virtual void SetFiltroImposto() {}
    virtual void SetCamposDAOFactory() {}
    virtual void SetCriaDaoFactory() = 0;
    virtual void SetDestroyDaoFactory() = 0;
    virtual void SetTipoDataReferenciaImposto(int prCodImp) { (void)prCodImp; }
    //! Computes the guides of the filter into the print data set.
    virtual void pExecuteProcessoNovo() { FGuias.SetCriaDadosImpostosImpressao(); }
    void setReportDll(const std::string &prDll) { FReportDll = prDll; }
    void SetAtivaPDFDivideArquivos(bool prAtiva) { FAtivaPDFDivideArquivos = prAtiva; }
    bool FAtivaPDFDivideArquivos = false;
    //! The user asked for one file per break.
    bool FDivideArquivoClick = false;
    std::string FReportDll, Caption;
    int FStateButton = 0;
    void SetStateButton(int prEstado) { FStateButton = prEstado; }
};

//! The frame that issues DARF guides.
class TfrProcessoDarfPadraoJOV : public TfrProcesso_Imp_Padrao {
public:
    using TfrProcesso_Imp_Padrao::TfrProcesso_Imp_Padrao;
    //! The payment date and the reference of the screen.
    TEdit_Date_Padrao_JOV dtPgto, edReferencia;
    virtual std::string GetQuebraFormula() const { return ""; }
    virtual std::string GetEmailListaArquivo(const std::string &prItemQuebra) {
        (void)prItemQuebra;
        return "";
    }
    virtual std::string GetNomeDestinatarioListaArquivo(const std::string &prItemQuebra) {
        (void)prItemQuebra;
        return "";
    }
    void SetCriaDaoFactory() override {}
    void SetDestroyDaoFactory() override {}
};

//! The GPS guides issued for contractors (TDARFPADRAO): the companies of the selection.
class TGPSContratanteEmitidosJOVMGR : public TSQLMGR {
public:
    using TSQLMGR::TSQLMGR;
    //! The company data set (BDCODEMP, BDREFINIDCTFWEB) and the current company.
    std::unique_ptr<TSQLMGR> FDaoSelect;
    int FEmpAtu = 0;
    int GetEMPAtu() const { return FEmpAtu; }
    //! The tax reference (YYYYMM).
    int FReferenciaImpostos = 0;
    bool Inicializa() override;
    virtual bool fRegistroAtualEhReinf() { return false; }
};

} // namespace folha
