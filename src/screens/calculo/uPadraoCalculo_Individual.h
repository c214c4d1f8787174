#pragma once
// What every individual calculation screen shares above its base: the month edit "Competência:", the
// checks that the employee may be calculated in that month (contract, transfers, termination,
// admission, intermittent contract), browsing the company's employees read-only, the period the entry
// locks test, the multiple-employment warning, the launch spreadsheet, zeroing a launched pay item and
// the salary, FGTS, family-allowance and RAIS columns of the bases.
#include "screens/calculo/uPadraoCalc_Individual.h"
#include "screens/kit/uStringGrid_Exibicao_JOV.h"

#include <memory>

namespace folha {

class TRH_COLCONMGR;
class TRescisaoMGR;
class TTransColMGR;

//! What a multiple-employment warning carries: the launch to open.
struct TDadosInconsMV {
    int CodEmp = 0, CodCol = 0, CodMV = 0;
};
//! What an entry about organising the multiple employments carries.
struct TDadosInconsOrgMV {
    int CodEmp = 0, CodCol = 0;
};

//! Kinds of the reference edit.
enum class TTipoData { tdDataBrasil, tdDia, tdMes, tdAno, tdReferencia, tdDiaMes, tdDataInteiro };

class TfrPadraoCalculo_Individual : public TfrPadraoCalc_Individual {
public:
    explicit TfrPadraoCalculo_Individual(TComponent *prOwner);
    ~TfrPadraoCalculo_Individual() override;
    std::string ClassName() const override { return "TfrPadraoCalculo_Individual"; }

    // --- controls ---------------------------------------------------------------------------------------
    TPainelTexto lbReferencia;
    TCampoTela edREFFN;
    TTipoData edREFFNTipo = TTipoData::tdReferencia;
    TBotaoTela spPlanilhaLancamento;
    TPainelTexto lbEstaDemitido;
    TPainelTexto pnSalarioBase, pnDescFGTS, pnBaseFGTS, pnValorFGTS, pnDescSalFam, pnBaseSalFam, pnValorSalFam,
        pnDescRais, pnBaseRais, pnValorRais;
    //! "Admissionais".
    TPainelTexto pnDataAdm, pnAnosAdm, pnIniAdicTempServ, pnAnosTempServ, pnFimPrazo1, pnFimPrazo2, pnDataTransferencia,
        pnMensais, pnSemanais, pnDiarias, pnFuncao, pnDescFuncao, pnDepSF, pnDepIR, pnDepSaude;
    //! "Cadastrais", beside the base's class, sex, birth, e-mail and age.
    TPainelTexto pnFormaPagto, pnTipoCol;
    //! "Cálculo": the additionals of the contract.
    TPainelTexto pnPercAdicIns, pnIncidAdicIns, pnPercAdicPer, pnIncidAdicPer, pnPercAdicNot, pnIncidAdicNot;
    //! "Sindicato" and its averages plan.
    TPainelTexto pnCodSind, pnDescSind, pnMesContrib, pnDataBase, pnEstab, pnINIHORANOTST, pnFIMHORANOTST;
    TStringGrid_Exibicao_JOV sgDadosMedias;
    //! "Férias", "Afastamentos".
    TStringGrid_Exibicao_JOV sgHistFerias, sgHistAfastamentos;
    //! "Histórico": the cost centres of the employee valid at the end of the month.
    TStringGrid_Exibicao_JOV sgHistoricoCol;

    // --- fields -----------------------------------------------------------------------------------------
    std::unique_ptr<TRH_COLCONMGR> FDAOColab;
    std::unique_ptr<TRescisaoMGR> FDAORescisao;
    std::unique_ptr<TTransColMGR> FDAOTransCol;
    bool FPermiteDemitidos = false;
    bool FVerificaIntermitente = true;
    bool FClickSindicato = false;

    // --- new hooks, in slot order ------------------------------------------------------------------------
    //! The cost-centre history of the employee on the last day of the month, with entry date and hour.
    virtual std::string GetSqlHistorico();
    //! The last day of the month, quoted, as the database reads a date.
    virtual std::string GetDataHistorico();
    virtual void AfterCarregaOutrasInformacoes() {}
    virtual void AfterLimpaOutrasInformacoes() {}
    virtual std::string GetFormPlanilha() { return "TfrProcessoPlanilhaLancamentos"; }
    virtual TCampoTela &GetEdReferenciaOutrasInformacoes() { return edREFFN; }
    virtual TCampoTela &GetEdReferenciaOutrasInformacoesTrans() { return GetEdReferenciaOutrasInformacoes(); }
    virtual bool ColaboradorJaFoiDemitido();

    // --- overrides ----------------------------------------------------------------------------------------
    void pFimContabilizacao() override;
    int fReferenciaCalculo() override;
    bool GetInconsistenciaRefCalc() override { return edREFFN.Inconsistencia; }
    void pFocoAposColaborador() override { SetFocus(edREFFN.Name); }
    void CarregaOutrasInformacoes() override;
    void CarregaBases() override;
    void ZeraBases() override;
    void LimpaOutrasInformacoes() override;
    void CarregaPlanilhaLancamentos() override;
    void BeforeGridVerbasEnter(bool &prPodeEntrarGridVerbas) override;
    void AfterGridVerbasEnter() override;
    TDateTime GetDataInicioBloqCalc() override;
    TDateTime GetDataFimBloqCalc() override;
    void Select_Processo_Calc() override {}
    void CarregaFolhaBotoes() override;
    void UltimoRegistro() override;
    void RegistroAnterior() override;
    void ProximoRegistro() override;
    void PrimeiroRegistro() override;
    void PesquisaAtual() override {}
    bool PodeEntrarGrid() override;
    void CarregaAbaBases(const std::string &prAba) override;
    void BeforeOnLoadCalculo(bool &prPodeCarregar) override;
    void BeforeOnLoadOrExecuteCalculo(bool &prPodeCarregar) override;

    // --- handlers ----------------------------------------------------------------------------------------
    void FormCreate() override;
    void edCODCOLExit(int prTeclaSaida = 0, int prShift = ssNenhum) override;
    void edREFFNEnter();
    //! Leaving the month edit with company, employee and month given loads or calculates (the leaf's
    //! choice of event, made here for every leaf).
    void edREFFNExit();
    void spPlanilhaLancamentoClick() { CarregaPlanilhaLancamentos(); }
    //! The clerk opened an entry of the inconsistency list: the screen of what it carries.
    void InconsistenciasCalcExecuteItem(int prIndice);
    void sgVerbasCongelaVerbaZerada(TStringGrid_Calculo &prGrid, TVerbaGrid &prVerba, bool &prContinua);

    //! The tab loaders, run when their tab becomes active; with no company or employee they only set
    //! up their grids.
    //! "Admissionais" (contract, hours, function, dependants) or "Cálculo" (the additionals), by prAba.
    void pCarregaDadosAdmissionais(const std::string &prAba);
    void pCarregaDadosCadastrais();
    //! The vacations; attention when an enjoyment starts or ends in the month or its sold days are paid in it.
    void pCarregaDadosFerias();
    //! The leaves; attention when one covers the month (an open one covers every month from its start).
    void pCarregaDadosSituacoes();
    void pCarregaDadosSindicatos();
    //! Fills "Histórico" from GetSqlHistorico, one row a cost centre, one empty row left at the end.
    void pCarregaDadosHistoricoCol();
    //! Opens the union's registration when the union panel holds a union.
    void pnCodSindClick();
    //! Alignment and descriptions of the lists as they are shown.
    void sgHistFeriasMostraDados(int prColuna, int prLinha, std::string &prTexto, std::string &prAlinhamento);
    void sgDadosMediasMostraDados(int prColuna, int prLinha, std::string &prTexto, std::string &prAlinhamento);
    void sgHistQuadHorMostraDados(int prColuna, int prLinha, std::string &prTexto, std::string &prAlinhamento);
    //! For the leaves: the absence hours of type 1 not yet discounted, per month of the reference year.
    std::string GetSqlFaltasCol();

    //! The month (YYYYMM) the reference edit holds; 0 when it holds none.
    int ReferenciaDoEdit() const;
    //! The date of a date edit; null otherwise.
    TDateTime DataDoEdit() const;

protected:
    void VisaoControles(std::vector<TControleVisao> &prControles) override;
    void VisaoListas(std::map<std::string, TGradeVisao> &prListas) override {
        for (const TStringGrid_Exibicao_JOV *g : {&sgHistoricoCol, &sgHistFerias, &sgHistAfastamentos, &sgDadosMedias})
            prListas[g->Name] = g->Visao();
    }

private:
    void MostraNotaVermelha(const std::string &prTexto, TDateTime prData);
    std::vector<TPainelTexto *> PaineisAbas();
    //! The last day of the reference month (for a year edit, of January of that year); null without one.
    TDateTime UltimoDiaReferencia();
    void ConfiguraFerias();
    void ConfiguraSituacoes();
    void ConfiguraMedias();
};

//! Registers a screen class by name for the hosts (the loader creates it); the frame's leaves call it.
using TCriaTela = std::function<std::unique_ptr<TfrPadraoCalc_Individual>(TComponent *prOwner)>;
void RegisterClass(const std::string &prClasse, TCriaTela prCria);
void UnRegisterClass(const std::string &prClasse);
//! A new screen of the registered class; nullptr when no class of that name is registered.
std::unique_ptr<TfrPadraoCalc_Individual> CriaTelaCalculo(const std::string &prClasse, TComponent *prOwner);
//! The names of the registered classes.
std::vector<std::string> TelasCalculoRegistradas();

} // namespace folha
