#pragma once
// The base of every individual calculation screen: the clerk enters company and employee (and, in the
// frame, the month); the screen loads the stored calculation or runs a new one, shows its pay items in
// the grid and its bases and totals in the tabs, lets the clerk change, freeze and recalculate, and
// stores or deletes it under the entry locks, the rights of the user and the eSocial closure of the
// month. The screen knows no calculation kind: a leaf fills the hooks with one.
//
// A host drives it by commands (Executa: control id, event name, arguments) and draws its Visao; the
// questions and messages go through the dialogs of the thread's context.
#include "foundation/uClasses_Folha.h"
#include "foundation/uUtil_Folha_Bases.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Exceptions.h"
#include "platform/TDateTime.h"
#include "platform/Variant.h"
#include "platform/jovcomp/uBloqueioLancamento.h"
#include "platform/jovcomp/uContextoHost.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/ombrel/uRHTypes.h"
#include "screens/controls/StringGrid_Calculo.h"
#include "screens/controls/uPageControl_Folha.h"
#include "screens/kit/uArrendamentoTela.h"
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uEdit_Search.h"
#include "screens/kit/uTela.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TDAOFactory;
class TSQLMGR;
class TCalculo;

//! Keys of the form (virtual-key codes) beside those of the grid.
namespace teclas {
constexpr int VK_TAB = 9, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_RIGHT = 39;
} // namespace teclas

//! The stored rows of the month are no longer those the screen loaded (another host stored or deleted
//! them): the storing is refused and undone.
class ECalculoAlteradoPorOutro : public EDadosInvalidos {
public:
    using EDadosInvalidos::EDadosInvalidos;
};

//! The arguments of a command, by name.
using TArgsComando = std::map<std::string, Variant>;

//! A screen as a page draws it.
struct TTelaVisao {
    std::string classe, titulo;
    bool habilitada = true;
    std::string foco;
    std::string status, statusImagem;
    std::vector<TControleVisao> controles;
    TGradeVisao grade;
    std::map<std::string, TGradeVisao> listas; //!< the display grids of the tabs, by id
    std::vector<std::string> inconsistencias; //!< "Erro: ...", "Atenção: ...", "Informativo: ..."
};

class TfrPadraoCalc_Individual : public TTela {
public:
    explicit TfrPadraoCalc_Individual(TComponent *prOwner);
    ~TfrPadraoCalc_Individual() override;
    std::string ClassName() const override { return "TfrPadraoCalc_Individual"; }

    //! Makes a screen of a leaf class and runs its creation, which calls the leaf's hooks.
    template <class T, class... A> static std::unique_ptr<T> Create(A &&...prArgs) {
        auto t = std::make_unique<T>(std::forward<A>(prArgs)...);
        t->FormCreate();
        return t;
    }

    // --- controls of the form -------------------------------------------------------------------------
    TEdit_Codigo_Search edCODEMP, edCODCOL; //!< the company and the employee (lookups: F4, F9, type-ahead)
    TBotaoTela spOK, spExcluir, spPrimeiroRegistro, spRegistroAnterior, spProximoRegistro, spUltimoRegistro, spConsulta,
        spRecalcularFolha;
    bool tlbCadastro_Padrao_Pai = true; //!< the toolbar enabled
    TPainelTexto lbStatusLabel;
    std::string imStatus; //!< the status picture ("inserindo", "editando", "gravado"), empty when hidden
    struct TBalao {
        std::string Titulo;
        std::vector<std::string> Linhas;
        int Duracao = 0;
        bool Visivel = false;
    } Balao;
    TStringGrid_Calculo *sgVerbas; //!< owned by the form
    TPageControl_Folha pgcBase;
    TPainelTela pnFormulas;
    std::string imFormula;                                         //!< the formula panel's picture
    const std::vector<std::string> imAtencao{"atencao", "neutro"}; //!< the tabs' pictures, by image index
    TInconsistencias_JOV InconsistenciasCalc;
    TBloqueioLancamento_JOV BloqueioCalculo{nullptr};
    std::string imContabilizacao; //!< "mtAviso" when the list holds entries; empty when cleared
    bool imContabilizacaoClicavel = false;
    // "Bases e totais"
    TPainelTexto pnDescINSS, pnBaseINSS, pnValorINSS, pnDescIR, pnBaseIR, pnValorIR, pnValorDebito, pnValorCredito,
        pnDescDiferenca, pnValorDiferenca, lbProvDesc, pnProventos, pnDescontos, lbLiquido, pnLiquido;
    // "Cálculo"
    TPainelTexto pnTabINSS, pnTabINSS_Ref, pnLimiteINSS, pnTabIR, pnTabIR_Ref, pnBasesTipoCalc, pnTabSalMin,
        pnTabSalMin_Ref, pnDiasUteis, pnDomFeri, pnDiaFecha;
    // "Cadastrais"
    TPainelTexto pnCodClasse, pnDescClasse, pnSexo, pnEmail, pnDataNasc, pnIdade;

    // --- fields ---------------------------------------------------------------------------------------
    TListBases FListaBases, FListaBasesComp, FListaBasesMV, FListaOutInf;
    TBaseIROutros FBaseIrOut;
    TBasesResc *FBaseRescisao = nullptr;         //!< termination FGTS values, when a descendant fills them
    TBasesAutonomos *FBaseAutonomo = nullptr;    //!< earlier self-employed payments, likewise
    TValoresDep FValDep;                         //!< dependants' deductions shown by the consultation
    std::unique_ptr<TSQLMGR> FDAORural, FDAOAux; //!< the rural producer check, the accounting caches
    std::string AreaDeTransferencia;             //!< what "Copiar" put on the clipboard (the page copies it)
    TLogEvent FLogEvent;
    std::vector<std::string> FTextoLog;
    TDAOFactory *FDAOVerbas = nullptr; //!< from GetDAOVerbas, owned by the leaf
    bool FSenhaErradaOuCancelou = false, FBloqueiaEntradaGridQuandoErraSenha = false;
    int FRefImpostoADC = 0, FMotivoResceSocial = 0;
    bool FSairComClick = false, FSairComESC = false;
    bool FInseriuAlterouCalcRel = false;
    bool FPrevia = false;
    TBasesFolha FBasesFolha;
    std::string FPerguntaExcluir = "Deseja excluir o cálculo desse colaborador/contribuinte?";
    bool FClickTbInss = false, FClickTbIr = false;
    int FUltAltCont = -9, FPlanoAtu = 0, FUltAltVerbas = -9, FUltRefVerbas = 0;
    bool FBuscaContab = true, FBuscaVerbas = true;
    bool FPodeConfirmar = true;
    bool FPodeCarregar = true;
    bool FEstaInserindo = false;
    bool FEhAutonomo = false;
    TTipoBase FTipoBase = TTipoBase::baseNenhum;
    bool FTeclouEsc = false;
    std::string FSistema = "Folha";
    TCampoTela *FEditReferencia = nullptr; //!< the reference edit of a descendant
    bool FFechou = false;                  //!< the form closed itself (a host closes its session)

    // --- hooks, in their slot order ------------------------------------------------------------------
    virtual void pInicioContabilizacao();
    virtual void pFimContabilizacao() {}
    virtual std::string GetConsultaBasesFormName() { return "TfrConsultaBasesPadrao"; }
    virtual void SetListaObjBases(TListaObj & /*prLista*/) {}
    virtual int fReferenciaCalculo() { return 0; }
    virtual bool GetInconsistenciaRefCalc() { return false; }
    virtual void pFocoAposColaborador() { SetFocus("edCODCOL"); }
    virtual void CarregaGrids() {}
    virtual void CarregaOutrasInformacoes();
    virtual bool AbreCalculoGeral(TComponent * /*prOwner*/) { return false; }
    virtual bool DeveSomarBaseInssFe() { return true; }
    virtual void CarregaBases();
    virtual void ZeraBases();
    virtual void LimpaOutrasInformacoes();
    virtual void Habilita();
    virtual void Desabilita();
    virtual void CarregaPlanilhaLancamentos() {}
    virtual void BeforeGridVerbasEnter(bool &prPodeEntrarGridVerbas);
    virtual void AfterGridVerbasEnter() {}
    virtual void MontaBasesTotais_Complementares(TListBases &, TBaseIROutros &, TListBases &, TListBases &) {}
    virtual void MontaBasesRescisao() {}
    virtual void MontaBasesAutonomos() {}
    virtual void GeraEvtReabertura();
    virtual int GetCodEmpBloqueioCalc() { return edCODEMP.AsInteger(); }
    virtual TDateTime GetDataInicioBloqCalc() { return TDateTime(); }
    virtual TDateTime GetDataFimBloqCalc() { return TDateTime(); }
    virtual TDateTime GetDataFechamento() { return GetDataInicioBloqCalc(); }
    virtual void OnLoadOrExecuteCalculo();
    virtual void Select_Processo_Calc() = 0;
    virtual void CarregaFolhaBotoes() = 0;
    virtual void UltimoRegistro() = 0;
    virtual void RegistroAnterior() = 0;
    virtual void ProximoRegistro() = 0;
    virtual void PrimeiroRegistro() = 0;
    virtual void PesquisaAtual() = 0;
    virtual void SaiDoCalculo() = 0;
    virtual void MontaInterfaceCalculo() = 0;
    virtual bool ExisteFolha() = 0;
    //! The leaf opens its stored calculation into FDAOVerbas and calls this body.
    virtual void CarregaFolha();
    //! The leaf calls this body, then calculates into the list.
    virtual void CalculaFolha(TListaVerbasGrid &prLista);
    virtual void RecalculaFolha(TListaVerbasGrid &prLista);
    virtual void GravaFolha(TListaVerbasGrid &prLista) = 0;
    //! The store's transaction was undone after GravaFolha: what the leaf took as stored is not.
    virtual void GravacaoDesfeita() {}
    virtual void RollbackCalculo() = 0;
    virtual void ExcluiFolha() = 0;
    virtual TDAOFactory *GetDAOVerbas() = 0;
    virtual bool PodeEntrarGrid() = 0;
    virtual void GetDatasRescisao(TDateTime &, TDateTime &) {}
    virtual void GetDataDePagamento(TDateTime &) {}
    virtual void CarregaAbaBases(const std::string &prAba);
    virtual TTipoCalculoRH GetTipoCalculo() { return TTipoCalculoRH::tcalcTodos; }
    virtual std::string GetComplementoLogGrava() { return ""; }
    virtual std::string GetComplementoLogExclui() { return ""; }
    virtual void SetDadosLogGrava(std::vector<std::string> &) {}
    virtual void SetDadosLogExclui(std::vector<std::string> &) {}
    virtual std::string GetDescricaoTipoFolha();
    virtual void AfterExcluiFolha() {}
    virtual bool ExisteFolhaAutomatica() = 0;
    virtual bool GetVerificaPorReferencia() { return true; }
    virtual std::string GetFormularioBloqueio() { return ""; }
    virtual int GetReferenciaBloqueio() { return RefMicroTela(); }
    virtual TDateTime GetDataBloqueio() { return TDateTime::Today(); }
    virtual TDateTime GetDataBloqueioAux() { return TDateTime(); }
    virtual std::string GetMsgBloqueioCalculo();
    virtual std::string VerificaBloqueioReferencia(int prCodEmp);
    virtual std::string VerificaBloqueioData(int prCodEmp);
    virtual void BeforeOnLoadCalculo(bool & /*prPodeCarregar*/) {}
    virtual void AfterOnLoadCalculo() { spRecalcularFolha.Enabled = true; }
    virtual void BeforeOnLoadOrExecuteCalculo(bool &prPodeCarregar);
    virtual void AfterOnLoadOrExecuteCalculo() {}

    // --- static operations ----------------------------------------------------------------------------
    virtual void FormCreate();
    void OnLoadCalculo();
    void NovoCalculo();
    void Recalcula();
    bool ExitCalculo();
    void ExitCalculoComClick();
    void ExitCalculoComESC();
    void StatusGravado();
    void StatusInserindo();
    void StatusAlterando();
    void StatusZerado();
    void ExecuteBalloonPermissions(int prPermissoes);
    bool ExecuteBloqueioCalculo(TTypeMessageBloq prTipoMensage, bool prExecuteInconsistencia, bool prPrevia);
    bool VerificaBloqueios();
    bool AlterouVerbas();
    void spOKClick();
    void spExcluirClick();
    void pVerificaContabilizacao(TCalculo &prCalculo, bool prPodeConfirmar);
    void imContabilizacaoClick();
    void pCarregaAbaCalculo();
    void pMontaBasesTotais();
    void pChamaBaseImpostos(TTipoBase prTipo);
    uint8_t GetTipoCalculoIRCombo();
    void Ativa_Atencao(const std::string &prAba);
    void Desativa_Atencao(const std::string &prAba);
    void FormKeyDown(int prTecla, int prShift);
    //! The formula panel's picture.
    void FormShow() { imFormula = "imfx"; }
    void FormDestroy();
    void SetListaObj(const TListaObj &prLista);
    void FormClose();
    // handlers of the form resource
    void edCODEMPEnter();
    void edCODEMPExit();
    void edCODCOLEnter();
    virtual void edCODCOLExit(int prTeclaSaida = 0, int prShift = ssNenhum);
    void sgVerbasF5(TStringGrid_Calculo &prGrid, TListaVerbasGrid &prLista);
    void sgVerbasCtrlF5(TStringGrid_Calculo &prGrid, TListaVerbasGrid &prLista);
    void sgVerbasExit();
    void spRecalcularFolhaClick();
    void pgcBaseChange();
    void edCODCOLChange() { PesquisaAtual(); }
    void sgVerbasInsert() { CarregaPlanilhaLancamentos(); }
    void pnDescINSSClick();
    void pnDescIRClick();
    void pnTabINSSClick();
    void pnTabIRClick();
    //! "Copiar" of the formula panel: the whole formula of the current cell.
    void pmiCopiarClick() { AreaDeTransferencia = pnFormulas.Hint; }
    //! The screen's reference month (YYYYMM).
    int getReferenciaTela() { return fReferenciaCalculo(); }

    // --- the host's side ------------------------------------------------------------------------------
    //! Runs a command on a control ("spOK", "clicar"); false when the screen has no such control or event.
    //! Arguments: "texto" (alterar), "tecla" and "shift" (tecla), "linha" and "coluna" (selecionar, and the
    //! current cell travelling with every grid command), "aba" (selecionar on pgcBase), "item" (menu).
    bool Executa(const std::string &prControle, const std::string &prEvento, const TArgsComando &prArgs = {});
    //! Whether the screen has commands on the control, and the event among them.
    bool TemControle(const std::string &prControle) const { return FComandos.count(prControle) > 0; }
    bool TemEvento(const std::string &prControle, const std::string &prEvento) const {
        auto c = FComandos.find(prControle);
        return c != FComandos.end() && c->second.count(prEvento) > 0;
    }
    //! Called inside the store's transaction, after the rows and the audit entry and before the commit;
    //! what it throws undoes the store (a host reports progress and lets the clerk cancel here).
    std::function<void()> AntesDeConfirmarGravacao;
    //! The controls and the grid as a page draws them.
    virtual TTelaVisao Visao();
    //! The lease of the calculation on screen (company, employee, month, class).
    TChaveArrendamento ChaveArrendamento();
    //! Takes the lease when the calculation becomes new or changed; false (with the holder told) when
    //! another screen has it.
    bool TomaArrendamento();
    void LiberaArrendamento();
    //! The holder's name of the lease when another screen changes this calculation; empty otherwise.
    std::string ArrendadoPor();
    //! Moves the focus to the control when it can take it; false otherwise.
    bool SetFocus(const std::string &prControle);
    bool CanFocus(const std::string &prControle);
    bool GridFocado() const { return Foco == "sgVerbas"; }
    //! The grid's money mask (12 digits, 2 decimals), trimmed.
    static std::string Mascara(Currency prValor, int prTamanho = 12);

protected:
    using TComando = std::function<void(const TArgsComando &)>;
    //! Binds a command of the host to a handler (leaves add their own controls).
    void RegistraComando(const std::string &prControle, const std::string &prEvento, TComando prComando);
    //! The controls a descendant adds to the view.
    virtual void VisaoControles(std::vector<TControleVisao> &prControles);
    //! The display grids of the tabs, by id.
    virtual void VisaoListas(std::map<std::string, TGradeVisao> &) {}
    static TControleVisao VisaoPainel(const TPainelTexto &prPainel);
    static TControleVisao VisaoCampo(const TCampoTela &prCampo);
    static TControleVisao VisaoBotao(const TBotaoTela &prBotao);
    //! Focus after leaving a calculation: the employee edit, else the company edit.
    void FocoColaboradorOuEmpresa();
    //! The audit entry's key data: the company, then the employee or the contributor.
    void DadosPrincipaisLog();
    //! Writes the audit entry as it stands (in the transaction open on the attachment).
    void GravaLog();
    //! Day counts of the "Cálculo" tab for the period (the frame passes its company's city, state and union).
    void ContaDias(TDateTime prInicio, TDateTime prFim, int prSindicato);

private:
    //! Calculates anew (true) or from the grid's rows, with the screen disabled meanwhile.
    void CalculaNaTela(bool prNovo);
    std::map<std::string, std::map<std::string, TComando>> FComandos;
    std::string FTitular; //!< this screen as the holder of its leases
    //! Stores inside one transaction of the attachment: the reopening event, the rows with their
    //! accounting and the audit entry go in together or not at all.
    void GravaNaTransacao(bool prReabre);
    void RegistraComandosBase();
    std::vector<TPainelTexto *> PaineisBases();
    std::vector<TPainelTexto *> PaineisCalculo();
};

} // namespace folha
