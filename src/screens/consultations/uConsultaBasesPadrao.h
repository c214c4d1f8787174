#pragma once
// "Consulta de bases": how each statutory base of the calculation on an individual screen's grid is
// formed (INSS, FGTS, IRRF with the simplified discount and the reduction table, RAIS, family allowance,
// PIS), and how the INSS fills the brackets after the other employments. It reads the employee's data
// of the month and writes nothing; the owner screen stays disabled while it is open.
#include "foundation/uClasses_Folha.h"
#include "foundation/uUtil_Folha_Bases.h"
#include "foundation/uVerbaGrid.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uContextoHost.h"
#include "screens/consultations/uBaseConsultaBase.h"
#include "screens/kit/uTela.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TSQLMGR;
class TFichaIRRFMGR;
class TRHF_COLCON_CALCMGR;

//! A row of a list view: its texts (caption first) and how it is drawn (none: plain).
struct TItemListView {
    std::vector<std::string> SubItems; //!< caption, then one text per column
    const TBaseListView *Data = nullptr;
};

//! A report-style list view: its columns and rows.
struct TListViewBases {
    std::string Name;
    std::vector<std::string> Colunas;
    std::vector<TItemListView> Items;
    std::vector<std::unique_ptr<TBaseListView>> Dados; //!< the rows' drawing data, owned
    TItemListView &Add() { return Items.emplace_back(); }
    void Clear() {
        Items.clear();
        Dados.clear();
    }
};

//! A tab of the form's page controls.
struct TAbaBases {
    std::string Name, Caption;
    bool TabVisible = true;
    std::vector<std::string> ListViews; //!< the list views placed on it, in order
};

class TfrConsultaBasesPadrao : public TTela {
public:
    explicit TfrConsultaBasesPadrao(TComponent *prOwner);
    ~TfrConsultaBasesPadrao() override;
    std::string ClassName() const override { return "TfrConsultaBasesPadrao"; }

    // --- controls -------------------------------------------------------------------------------------
    std::vector<TAbaBases> pgcBases;   //!< tabs in their order
    std::vector<TAbaBases> pgcINSSDet; //!< "Normal", "13º salário"
    bool pgcINSSDetVisible = true;
    std::string pgcINSSDetAtiva = "tsINSSDetNormal";
    std::vector<TAbaBases> pgcIRRFDetalhado;
    std::string AbaAtiva = "tsINSS";
    std::map<std::string, TListViewBases> ListViews; //!< by name
    std::string lbInfoINSSDetNormal, lbInfoINSSDet13;
    std::vector<std::string> pnRodapeINSSDetNormal, pnRodapeINSSDet13; //!< formula lines of the footers
    std::vector<bool> pnRodapeINSSDetNormalCinza, pnRodapeINSSDet13Cinza;
    std::string LBAbreIRRFFaixa = "Tabela IRRF RRA utilizada para cálculo.    ";

    // --- fields ---------------------------------------------------------------------------------------
    int FCodEmp = 0, FCodCol = 0;
    std::unique_ptr<TListaBasesConsultaBase> FBaseINSS, FBaseFGTS, FBaseIRRF, FBaseIRRFDet, FBaseIRRFDet13,
        FBaseIRRFDetFer, FBaseIRRFRRA, FBaseRais, FBaseSalFam, FBasePIS, FBaseDescSimplificao;
    std::unique_ptr<TVerbasMGR> FDAOVerbas;
    TValoresDep *FValDep = nullptr;
    TDateTime FDataRescisao, FDataPgtoRescisao, FDataPagamento;
    int FCompetencia = 0;
    int FLiminarSind = 0, FLiminarEmp = 0;
    Currency FSalBase;
    std::string FDescCalcSB;
    struct TSituacaoContribuinte {
        TDateTime Inicio, Fim;
        int Grupo = 0;
    };
    std::vector<TSituacaoContribuinte> FSitCol; //!< the contributor situations of the month
    Currency FBaseTotal, FBaseCalculo, FAliquota, FValorPago, FBaseTotalFe, FBaseTotal13, FBaseCalculo13, FAliquota13,
        FValorPago13, FBaseCalculo13An, FAliquota13An, FValorPago13An, FBaseCalculoAut, FAliquotaAut, FValorPagoAut,
        FBaseCalculoCont, FAliquotaCont, FValorPagoCont, FBaseAntFolComp, FBaseAntFolCompFe, FBaseAntFolComp13,
        FBaseINSSTransf, FValorInssTransf, FBaseMVINSSN, FBaseMVINSS13, FBaseMVINSSNMesmaRaiz, FBaseMVINSS13MesmaRaiz;
    const TVerbaGrid *FVerbaINSSFol = nullptr, *FVerbaINSSFeFol = nullptr;
    TBaseListView FFontePadraoDisabled, FFontePadraoTotal, FFontePadraoSubtotal;
    bool FControla = false;
    Currency FBaseIRRFOutrosCalculos;
    int FCodPersonalizacao = 0;
    int FRefApurImpostoADC = 0, FMotivoResceSocial = 0;
    bool FFolhaComplementar = false;
    TBasesFolha *FBasesFolha = nullptr;
    std::unique_ptr<TSQLMGR> FDAOAux;
    bool FDemitidoNoMes = false, FProjecaoNoMes = false;
    const TListaVerbasGrid *FListaVerbasGrid = nullptr;
    int FControlaPesquisa = -1;
    // the IR side
    bool FUsaDescontoSimplificado = false, FUsaDescontoSimplificadoDecimo = false, FParametroDSColaborador = false;
    Currency FValorDescSimplificado, FDeducaoFolha, FDeducaoDecimo, FDeducaoFolhaAnterior, FDeducaoDecimoAnterior,
        FValorPrevidenciaFolha, FValorPrevidenciaDecimo;
    bool FCalculoRRA = false;
    const TListaVerbasGrid *FVerbasCalcIRN = nullptr, *FVerbasCalcRRA = nullptr;
    int FMesesRRA = 0;
    bool FFazerAfterCarregaIR = true;
    int FRefFaseamento = 0;
    bool FGrupoClassificacaoEstrangeiro = false;
    TListaObj FListaObj;
    //! What the export saved (the host offers it as the download "BASES.txt"); empty before.
    std::vector<std::string> FArquivoExportado;

    // --- what host forms read ----------------------------------------------------------------------------
    TDateTime DataPgtoRescisao() const { return FDataPgtoRescisao; }
    bool ProjecaoNoMes() const { return FProjecaoNoMes; }
    const std::string &DescCalcSB() const { return FDescCalcSB; }
    Currency BaseCalculo() const { return FBaseCalculo; }
    Currency AliquotaINSS() const { return FAliquota; }
    Currency ValorPagoINSS() const { return FValorPago; }
    Currency BaseCalculo13() const { return FBaseCalculo13; }
    Currency BaseTotal13() const { return FBaseTotal13; }
    Currency AliquotaINSS13() const { return FAliquota13; }
    Currency ValorPagoINSS13() const { return FValorPago13; }
    Currency BaseCalculo13An() const { return FBaseCalculo13An; }
    Currency AliquotaINSS13An() const { return FAliquota13An; }
    Currency ValorPagoINSS13An() const { return FValorPago13An; }
    Currency BaseCalculoAut() const { return FBaseCalculoAut; }
    Currency AliquotaINSSAut() const { return FAliquotaAut; }
    Currency ValorPagoINSSAut() const { return FValorPagoAut; }
    Currency BaseCalculoCont() const { return FBaseCalculoCont; }
    Currency AliquotaINSSCont() const { return FAliquotaCont; }
    Currency ValorPagoINSSCont() const { return FValorPagoCont; }
    Currency BaseFolCompAnt() const { return FBaseAntFolComp; }
    Currency BaseFolCompAntFe() const { return FBaseAntFolCompFe; }
    Currency BaseFolCompAnt13() const { return FBaseAntFolComp13; }
    bool UsaDescontoSimplificadoDecimo() const { return FUsaDescontoSimplificadoDecimo; }
    bool CalculoRRA() const { return FCalculoRRA; }
    bool FolhaComplementar() const { return FFolhaComplementar; }
    bool GrupoClassificacaoEstrangeiro() const { return FGrupoClassificacaoEstrangeiro; }

    // --- virtual operations, in their slot order ------------------------------------------------------
    virtual int GetCompetenciaFol() { return FCompetencia; }
    virtual int GetCompetenciaDem() { return FCompetencia; }
    virtual int GetRefRescisao() { return FDataRescisao.IsNull() ? 0 : FDataRescisao.Referencia(); }
    virtual bool PossuiINSSDet();
    virtual void pCarregaIRFolComp() {}
    virtual void CarregaBases(const TListaVerbasGrid &prLista);
    virtual void CarregaListView();
    virtual void CalculaTodasBases();
    virtual bool MesmoTipoDeCalculo() { return false; }
    virtual bool isMesmaCompetencia() { return false; }
    virtual Currency getBaseIRRFOutrosCalculos();
    virtual TFichaIRRFMGR *GetFichaIR();
    virtual Currency GetValorDescontoSimplificado();
    virtual int getCodFolhaAvulsa() { return 0; }
    virtual void SetTabSheetBase(TTipoBase) {}
    virtual void AfterCreateListaBasesConsultaBase(TVerbasMGR *) { FFolhaComplementar = false; }
    virtual void AfterCarregaBasesFGTS(TListaBasesConsultaBase &prLista);
    virtual void AfterCarregaBasesIRRF(TListaBasesConsultaBase &prLista, bool prUsaDescontoSimplificado);
    virtual void AfterCarregaBasesRais(TListaBasesConsultaBase &prLista);
    virtual void AfterCarregaBasesSalFam(TListaBasesConsultaBase &) {}
    virtual void AfterCarregaBasesPIS(TListaBasesConsultaBase &) {}
    virtual void AfterCarregaBasesINSS(TListaBasesConsultaBase &) {}
    virtual void AfterCarregaCalculoINSS(TListaBasesConsultaBase &) {}
    virtual void AfterCarregaCalculoINSS13(TListaBasesConsultaBase &) {}
    virtual void AfterCarregaCalculo13(TListaBasesConsultaBase &) {}
    virtual void AfterCarregaCalculoINSSAut(TListaBasesConsultaBase &) {}
    virtual void ClearBases() {}
    virtual void AfterCarregaVerba(const TVerbaGrid &, TColor_JOV &) {}
    virtual bool ConsiderarVerbasIntegraisSF() { return true; }
    virtual void CalculaReducaoIR(TListaBasesConsultaBase *prLista);
    virtual void AfterCarregaBasesIRRFDetalhado(TListaBasesConsultaBase *) {}
    virtual void AfterCarregaBasesIRRFDetalhado13(TListaBasesConsultaBase *) {}
    virtual void AfterCarregaBasesIRRFDetalhadoFer(TListaBasesConsultaBase *) {}
    virtual int GetTipoCalculo() { return 11; }

    // --- operations -----------------------------------------------------------------------------------
    //! The load: reads the employee's data of the month, files the grid's items, shows the lists.
    virtual void SetListaObj(const TListaObj &prLista);
    //! The first entry from the position on (-1: 9) that holds the type; nullptr when none.
    template <class T> T *FindListaObj(int prPosicao) const;
    void FormCreate();
    void FormShow();
    void FormClose();
    //! Ctrl+Shift+G with customisation 50 builds the export and offers "BASES.txt".
    void FormKeyDown(int prTecla, int prShift);
    //! The lines of the export, each list view of each tab; the host saves them as "BASES.txt".
    std::vector<std::string> GeraExportacao() const;
    void MontaListView(TListaBasesConsultaBase &prLista, TListViewBases &prListView);
    bool IsIRDetalhado(const TListaBasesConsultaBase *prLista) const;
    //! Fills one tab of the INSS brackets; whether the current base is not 0.
    bool AtualizaINSSDetalhado(TListViewBases &prListView, std::vector<std::string> &prRodape,
                               std::vector<bool> &prRodapeCinza, std::string &prInfo, Currency prBaseMV,
                               Currency prBaseFN, Currency prBaseAtual, const std::string &prTotal,
                               Currency prBaseTransf, Currency prBaseMesmaRaiz);
    TItemListView &AddLinhaGridDetalhado(TListViewBases &prListView, const std::string &prTexto,
                                         const TBaseListView *prFonte, const std::string &prValor, Currency prAliquota,
                                         Currency prBase);
    void AfterCarregaBasesINSSDet();
    void CarregaBaseINSSTransferencias();
    //! Lines of the difference the simplified discount leaves (host forms call it).
    void pMontaDiferencaSimplificado(TBaseConsultaBase &prBase, Currency prDeducoesAtuais,
                                     Currency prDeducoesAnteriores, Currency prValorSimplificado,
                                     Currency prDependentes);
    //! FGTS: an indemnified item (notice, vacation of the termination); the FGTS Digital month reached;
    //! a termination reason that keeps the indemnified notice apart.
    bool fEhVerbaIndenizada(const TVerbaGrid &prVerba) const;
    bool fRefCalcFGTS(int prReferencia) const;
    bool fSeparaAvIndenizado() const;
    bool fDesconsidereaIncidenciaAvIndenzado(const TVerbaGrid &prVerba, int prReferencia) const;
    //! The tab of that name in any page control; nullptr when none.
    TAbaBases *Aba(const std::string &prNome);
    //! The list views as the page draws them (list mode of the grid view), by name.
    std::map<std::string, TGradeVisao> VisaoListas() const;
    //! How a row is drawn: the style tokens of its drawing data (none: plain).
    static std::vector<std::string> MostraDadosPadrao(const TBaseListView *prDados);

    TColor_JOV FCor; //!< the highlight colour whose tints draw headings and totals
    //! The screen that opened it, disabled while it is open. Not its owner: the host closes the two apart
    //! (the opener's objects outlive the consultation).
    TComponent *FDono = nullptr;

protected:
    //! The base of a slot, created (appended to its list, styled as a heading) on first need.
    TBaseConsultaBase *Slot(const std::string &prSlot);
    //! Files one grid item into a base: its line by code, the value added, the kind taken.
    TVerbaConsultaBase *Lanca(TBaseConsultaBase &prBase, const TVerbaGrid &prVerba, bool prSomaValor = true);
    void DecisaoDescontoSimplificado(const TListaVerbasGrid &prLista);
    void pCarregaIR(const TVerbaGrid &prVerba, bool prRRA);
    void pCriaLinhaBaseDescSimplificado(TBaseConsultaBase *prBase, bool prFlag, int prId);
    void pCarregaMultVinc();
    void PreenchimentoPadrao(TListaBasesConsultaBase *prLista, TListViewBases &prListView, bool prMarcaLiminar);
    void EstiloCabecalho(TBaseConsultaBase &prBase);
    void EstiloTotal(TBaseConsultaBase &prBase);
    //! The list a slot belongs to (the IR detail lists made on first need).
    TListaBasesConsultaBase *ListaDoSlot(const std::string &prSlot);

private:
    std::map<std::string, TBaseConsultaBase *> FSlots; //!< the bases made in this CarregaBases call
    TRHF_COLCON_CALCMGR *FColConCalc = nullptr;        //!< the contract calculation data of the list
    void CarregaDadosColaborador();
    //! The contributor situations of the employee (FSitCol).
    void Select_ConsultaBasesContribuinte(int prEmp, int prCol, int prReferencia);
    //! The permission of the simplified discount and the non-resident group from the monthly data of an
    //! employee, or of a self-employed worker: {permission, group 11}.
    static std::pair<bool, bool> Select_UsaDescontoSimplificado(int prEmp, int prCol, int prReferencia);
    static std::pair<bool, bool> pGetUsoDescontoSimplificado(int prTerceiro);
    //! Moves the tab to the end and hides it.
    void EscondeNoFim(const std::string &prAba);
};

template <class T> T *TfrConsultaBasesPadrao::FindListaObj(int prPosicao) const {
    for (size_t i = size_t(prPosicao < 0 ? 9 : prPosicao); i < FListaObj.size(); ++i)
        if (auto p = std::any_cast<T *>(&FListaObj[i]))
            return *p;
    return nullptr;
}

} // namespace folha
