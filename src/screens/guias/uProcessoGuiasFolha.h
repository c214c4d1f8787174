#pragma once
// The payroll's guide screens: the DARF frame adds an employee selection and a payroll-type filter and
// splits its printed output per company (each file with the company's e-mail and recipient); the
// union-dues (GRCS) frame checks the payment date against the holiday calendar and fills the guide's
// fields; both give the report the function "TipoCalculoZVK". The contractors' GPS manager tells when a
// company is already under the DCTFWeb regime.
#include "engine/uTipoComboCalc.h"
#include "platform/jovcomp/uApuracaoGRCS.h"
#include "platform/jovcomp/uProcessoImpostoPadrao.h"
#include "platform/ombrel/uEditColCon.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! The payroll-type combo of the guide screens.
class TComboBox_TipoCalculos_RH : public TComboBox_Padrao_JOV {
public:
    explicit TComboBox_TipoCalculos_RH(TComponent *prOwner = nullptr);
    std::string ClassName() const override { return "TComboBox_TipoCalculos_RH"; }
    //! The payroll kind of the item chosen (every kind for none).
    TTipoComboCalc GetTipoComboCalc() const;
};

//! The index the HR package gives a payroll kind in its reports: its ordinal.
int GetIndexComboTipoFolhaZVK(TTipoComboCalc prTipo);

class TfrProcesso_Darf_Padrao_Folha : public TfrProcessoDarfPadraoJOV {
public:
    explicit TfrProcesso_Darf_Padrao_Folha(TComponent *prOwner);
    ~TfrProcesso_Darf_Padrao_Folha() override;
    std::string ClassName() const override { return "TfrProcesso_Darf_Padrao_Folha"; }

    // The form's additions.
    std::string lbORGAOEMP = "Tipo de folha:", lbCODCOL = "Colaborador:", lbBCIPISAI = "Base imposto:";
    TComboBox_TipoCalculos_RH *cbTIPOFOLHA;
    TEdit_ColCon *edCODCOL;
    TEdit_Codigo_Search_JOV *edCODEMP;
    std::string pnCODCOL, spConsColaborador = "Consultar";
    std::string edCODCOLHint = "|F11 - Selecionar, Ctrl + F11 - Tira seleção";
    std::function<void()> OnCreate, OnDestroy, OnShow;

    void FormCreate();
    void FormDestroy();
    void FormShow() {}
    void edReferenciaExit() {}
    void dtPgtoEnter();

    std::string UserFunction(const std::string &prMetodo, const std::vector<std::string> &prParams) override;
    std::string fNameFormRel() const override { return "frProcessoDarfPadraoJOV"; }
    void setReportFunctions(std::vector<std::vector<std::string>> *prReport) override;
    std::string GetQuebraFormula() const override;
    std::string GetEmailListaArquivo(const std::string &prItemQuebra) override;
    std::string GetNomeDestinatarioListaArquivo(const std::string &prItemQuebra) override;
    void setComponentesShow() override;
    void SetFiltroImposto() override;
    void SetCamposDAOFactory() override {}

private:
    std::unique_ptr<TSQLMGR> FDAOAux;
    //! A column of the company's latest registration row, for the company of a break item.
    std::string DaEmpresaDaQuebra(const std::string &prItemQuebra, const std::string &prColuna);
};

class TfrProcesso_GRCS_Padrao : public TfrProcesso_Imp_Padrao {
public:
    explicit TfrProcesso_GRCS_Padrao(TComponent *prOwner);
    std::string ClassName() const override { return "TfrProcesso_GRCS_Padrao"; }

    std::unique_ptr<TImpostoMGR> FImpostoDAO;
    //! The payment date was confirmed and the guide computed.
    bool FPgtoAlterado = false;
    TEdit_Valor_JOV edjuros, edMulta, edValor, edTotal;
    TEdit_Date_Padrao_JOV dtDataPagamento, edREFERENCIA, dtVencimento;
    TEdit_Codigo_Search_JOV edCODEMP, edCODIMP;
    std::string pnNomeEmpresa;
    bool dtDataPagamentoEnabled = false, dtVencimentoEnabled = false;
    //! The print data set of the guides (the guide manager's).
    TSQLMGR *frxDBDados = nullptr;
    TBotao_JOV spPrimeiro_Digitacao, spAnterior_Digitacao, spProximo_Digitacao, spUltimo_Digitacao;
    TInconsistencias_JOV InconsistenciasGRCS;
    //! The message of the last check of the payment date ("" when the date was accepted).
    std::string FMensagem;
    bool FFocoPagamento = false;

    void FormCreate();
    void FormClose();
    void edCODEMPExit() { dtDataPagamentoEnabled = true; }
    void edCODIMPExit() { FPgtoAlterado = false; }
    void edREFERENCIAExit() {}
    void dtDataPagamentoEnter();
    void dtDataPagamentoExit();

    std::string fNameFormRel() const override { return "frRelatorioGRCS"; }
    std::string UserFunction(const std::string &prMetodo, const std::vector<std::string> &prParams) override;
    void setReportFunctions(std::vector<std::vector<std::string>> *prReport) override;
    void SetCamposDAOFactory() override;
    void setComponentesShow() override;
    void SetTipoDataReferenciaImposto(int prCodImp) override;
    void SetCriaDaoFactory() override = 0;
    void SetDestroyDaoFactory() override = 0;
    virtual void SetFocusFinalProcesso() { FFocoPagamento = false; }
    virtual std::string GetTipoCalculoGRCS() const { return "00"; }
    void SetTitulo();

    //! Saturday, Sunday or a holiday of the company's calendar.
    static bool GetSabadoDomingoFeriado(TDateTime prData, TTipoFeriado prTipo, int prCodEmp, bool prEmpresa);
    static TDateTime GetUltimoDiaUtil(TDateTime prData, int prCodEmp);
    static TDateTime GetProximoDiaUtil(TDateTime prData, int prCodEmp);

private:
    int CodigoEmpresa() const;
};

//! The GRCS frame as a host shows it (the data access is the host's; none is kept here).
class TfrProcesso_GRCS : public TfrProcesso_GRCS_Padrao {
public:
    using TfrProcesso_GRCS_Padrao::TfrProcesso_GRCS_Padrao;
    void SetCriaDaoFactory() override {}
    void SetDestroyDaoFactory() override {}
};

class TGPSContratanteEmitidosMGR : public TGPSContratanteEmitidosJOVMGR {
public:
    using TGPSContratanteEmitidosJOVMGR::TGPSContratanteEmitidosJOVMGR;
    std::string ClassName() const override { return "TGPSContratanteEmitidosMGR"; }
    static TGPSContratanteEmitidosMGR *CreateMGR(TComponent *prOwner);
    bool Inicializa() override;
    //! The current company is under DCTFWeb for the tax reference.
    bool fRegistroAtualEhReinf() override;
};

//! The GRCS payment date of a company's competence after the frame's check: the date moved to a business
//! day and the message when it fell on a weekend or holiday; once the date is accepted, the guide computed.
struct TPagamentoGRCS {
    TDateTime pagamento;
    bool alterada = false;
    std::string mensagem;
    //! With the date accepted and a company given: the company's guides computed for the competence.
    std::vector<TGuiaGRCSApurada> guias;
    Currency total;
};
TPagamentoGRCS ConfereDataPagamentoGRCS(TDateTime prPagamento, int prCompetencia, int prCodEmp, int prCodImp);

} // namespace folha
