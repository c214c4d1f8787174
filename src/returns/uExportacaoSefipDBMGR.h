#pragma once
// The SEFIP export manager: for one reference month (or the 13th salary of a year) it selects the
// companies, shares the 13th salary's cost again, totals the stored payrolls per worker, loads the
// registration data into in-memory data sets, runs the GPS compensations, evaluates the FGTS-Digital
// gate and walks the worker rows deciding collection code, modality and skips. What each worker row
// becomes (the SEFIP records, or a conference line) is the virtual pTrabalhadorExportado's.
#include "platform/Currency.h"
#include "platform/jovcomp/uControlesPadraoJOV.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovcomp/uValidaDocs.h"
#include "platform/ombrel/uCalculoGPS.h"
#include "returns/uEditImpostoSefip.h"
#include "returns/uIntegracao_Empresa_Colaborador_Folha_DBMGR.h"
#include "returns/uObjBloqueioExpSefip.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

class TRHF_COLCON_MVINCMGR;
class TSociosMGR;
class TEXPORTACAOIMPOSTOSMGR;
class TControlRegistroGeral;
class TExpSefipMGR;
class TExpSefip_ColMGR;
class TExpSefip_MovMGR;

//! The person responsible for a SEFIP file (the company itself or the accountant's office).
struct TSefipResponsavel {
    std::string TipoInscricao, Inscricao, Nome, Contato, Endereco, Bairro, CEP, Cidade, UF, DDD, Telefone, Email;
    bool SemSocio = false; //!< the company answers for the file but has no responsible partner in force
};

//! A taker of the worker rows with the data its records carry (the company itself when plan or taker is 0).
struct TDadosTomador {
    int FCodCentro = 0, FCodTomador = 0;
    std::string Fcnpjtom, Fnometom, FLOGRTOM, Fendtom, Fnumctom, Fbaitom, Fceptom, Fnomcid, Fsiglauf;
    int Fcodgps = 0, FDadPerc = 0, FCodFPas = 0, FSimples = 0, FCNAETom = 0, FTipoTom = 0, FCodTerc = 0;
    Currency FPerTerc;
    bool FAnexoIV = false, FDesonTom = false, FTom13Emp = false;
};

//! A taker of the export's worker rows (key: plan and taker joined by ".").
struct TCodTom {
    int FCodTom = 0;    //!< taker code written into the worker rows; 0 the company itself
    int FCodCC = 0;     //!< taker code of the calculation row
    int FCodCentro = 0; //!< plan code of the calculation row
    std::string Inscricao;
    bool FMod_1 = true; //!< every row of the taker so far has a zero FGTS base or a termination movement
};

//! What the worker loop decided for one row of FClientSefip (the values the record writers read).
struct TLinhaTrabalhadorSefip {
    int Empresa = 0, CodCol = 0, CodAutonomo = 0;
    std::string InscricaoTomador;
    int CodRec = 0;
    std::string Modalidade; //!< one character, blank for "branco"
    int Categoria = 0, Ocorrencia = 0, RefFolha = 0;
    std::string Movimento;
    Currency BaseFGTS, ValorFGTS, BaseINSS, BaseINSS13, ValorINSS;
    int Contador = 0, GRRF = 0;
    bool Gerada = true; //!< false: the gate blocked it (the not-generated side)
};

//! The INSS bases of a terminated worker's stored calculations, split by the SEFIP-GPS mark.
struct TBasesInss {
    Currency wBaseInss0, wValorInss0, wBaseInss130, wValorInss130, wBaseInss1, wValorInss1, wBaseInss131, wValorInss131,
        wBAvPrev;
};

//! A company of the export and whether it went.
struct TEmpresaSefip {
    int Empresa = 0;
    std::string Nome;
    bool Exportada = false;
    std::string Motivo;
};

class TExportacaoSefipDBMGR : public TIntegracao_Empresa_Colaborador_Folha_DBMGR {
public:
    TExportacaoSefipDBMGR(TComponent *prOwner);
    ~TExportacaoSefipDBMGR() override;
    std::string ClassName() const override { return "TExportacaoSefipDBMGR"; }
    static TExportacaoSefipDBMGR *CreateMgr(TComponent *prOwner);
    bool Inicializa() override;
    //! The export runs only through getExportacao.
    void Execute() override {}

    // --- the controls of the SEFIP screen (the host's) ---------------------------------------------
    void SetReferencia(TEdit_Date_Padrao_JOV *p) { FReferencia = p; }
    void SetModalidade(TComboBox_Padrao_JOV *p) { FModalidade = p; }
    void SetTipo(TComboBox_Padrao_JOV *p) { FTipo = p; }
    void SetCodigoRecolhimento(TEdit_Codigo_Padrao *p) { FCodigoRecolhimento = p; }
    void SetDeposito(TComboBox_Padrao_JOV *p) { FDeposito = p; }
    void SetIndRecINSSS(TComboBox_Padrao_JOV *p) { FIndRecINSS = p; }
    void SetPagFGTS(TEdit_Date_Padrao_JOV *p) { FPagFGTS = p; }
    void SetPagINSS(TEdit_Date_Padrao_JOV *p) { FPagINSS = p; }
    void SetRefPagamento(TEdit_Date_Padrao_JOV *p) { FRefPagamento = p; }
    void Set13Sal(TCheckBox_Padrao_JOV *p) { F13Sal = p; }
    void SetRespEmpresa(TCheckBox_Padrao_JOV *p) { FRespEmpresa = p; }
    void SetRefIni(TEdit_Date_Padrao_JOV *p) { FRefIni = p; }
    void SetRefFim(TEdit_Date_Padrao_JOV *p) { FRefFim = p; }
    TEdit_Imposto_Sefip *FCodImp = nullptr;          //!< CODImp
    TEdit_Codigo_Search_JOV *FContador = nullptr;    //!< Contador (first code; empty or 0: the company's)
    TComboBox_Loockup_Padrao_JOV *FTipoFC = nullptr; //!< TipoFC
    TCheckBox_Padrao_JOV *FArqPorEmpresas = nullptr; //!< ArqPorEmpresas
    TfrStatusProcesso *FStatus = nullptr;            //!< Status
    std::string FCodColaborador, FCodEmpresa;        //!< CodColaborador, CodEmpresa
    //! The gate, created with the manager as owner on first call.
    TObjBloqueioExpSefip *GetObjBloqueioExpSefip();
    // The properties as the host reads them back.
    TEdit_Date_Padrao_JOV *Referencia() const { return FReferencia; }
    TComboBox_Padrao_JOV *Modalidade() const { return FModalidade; }
    TComboBox_Padrao_JOV *Tipo() const { return FTipo; }
    TEdit_Codigo_Padrao *CodRec() const { return FCodigoRecolhimento; }
    TComboBox_Padrao_JOV *Deposito() const { return FDeposito; }
    TComboBox_Padrao_JOV *IndRecINSSS() const { return FIndRecINSS; }
    TEdit_Date_Padrao_JOV *PagFGTS() const { return FPagFGTS; }
    TEdit_Date_Padrao_JOV *PagINSS() const { return FPagINSS; }
    TEdit_Date_Padrao_JOV *RefPagamento() const { return FRefPagamento; }
    TCheckBox_Padrao_JOV *DecimoSal() const { return F13Sal; }
    TCheckBox_Padrao_JOV *RespEmpresa() const { return FRespEmpresa; }
    TEdit_Date_Padrao_JOV *RefIni() const { return FRefIni; }
    TEdit_Date_Padrao_JOV *RefFim() const { return FRefFim; }
    //! The SEFIP lines of the files (filled by the record writers).
    TSQLMGR *ExportacaoSefip() const { return FClientExportacao; }
    TSQLMGR *ClientEmpresas() const { return FClientEmpresas; }
    TObjBloqueioExpSefip *ObjBloqueioExpSefip() { return GetObjBloqueioExpSefip(); }

    // --- entries ---------------------------------------------------------------------------------
    //! The host's entry: one whole export.
    void getExportacao();
    //! The reference of the calculation look-ups: Referencia as YYYYMM; YYYY12 for a 13th-salary export.
    int GetReferencia() const;
    //! A complementary payroll's export: DecimoSal not ticked and Tipo index not 0.
    bool fFolhaComplementar() const;
    bool DecimoTerceiro() const { return F13Sal && F13Sal->Checked; }
    // The indexes of the worker data set (the worker key, and without movement and category, and without
    // the taker), of the taker totals and of the accounting data set.
    static constexpr const char *iCadSefip =
        "bdCODEMP;bdCNPJCEI;bdPISCOL;bdPISTERC;BDDATAADMCOL;BDMOVRESCSEFIP;bdCATEGORIA";
    static constexpr const char *iCadSefip2 = "bdCODEMP;bdCNPJCEI;bdPISCOL;bdPISTERC;BDDATAADMCOL";
    static constexpr const char *iCadSefip3 = "bdCODEMP;bdPISCOL;bdPISTERC;BDDATAADMCOL";
    static constexpr const char *iCODTPCC = "bdCODEMP;bdCEICNPJ";
    static constexpr const char *iEMPCC = "bdCODEMP;bdCODCENTRO;bdCODTPCC";
    //! The lines of the files in SEFIP order: file number, then sort key.
    static constexpr const char *iExportacao = "bdarq;bdordem";
    bool TemClientAutonomos() const { return FClientAutonomos != nullptr; }
    bool TemClientColaboradores() const { return FClientColaboradores && !FClientColaboradores->IsEmpty(); }
    //! The employee is flagged as a contributor and has a maternity-leave situation ("Q1").
    bool ContribuinteComMaternidade(int prCodEmp, int prCodCol);
    //! False for annex IV or the MEI classification (4).
    static bool getExportPermissionMEIAnexoIV(bool prAnexoIV, int prEnquadramentoFederal) {
        return !(prAnexoIV || prEnquadramentoFederal == 4);
    }
    //! The company condition of the export: "(campo in (1,5))", "(1,5)" without a column, "null" when
    //! there is none and prNullSeVazio, else empty.
    std::string GetListaEmpresasNovo(const std::string &prNomeCampo, bool prNullSeVazio = false) const;
    //! The employees' registration statement for a filter on col_cad and a reference.
    std::string GetSQLClientColaborador(const std::string &prFiltro, int prAnoMes) const;

    // --- the steps (protected by nature; public for the record writers and the tests) -------------
    void pExportaSefip();
    void pTotaliza();
    void pTotalizaSefip();
    void pTotalizaContab() {}
    void pCriaClientDataSet();
    std::string getSQLCalcNormal();
    std::string getSQLCalcFolhaComp();
    std::string getSQLDecimoTerceiro() { return getSQLCalcNormal(); }
    void pCarregaDados();

    //! What a worker row becomes once the loop decided it: prExporta false sends it to the
    //! not-generated side (the gate blocked it). The conference keeps the line; the file writer adds
    //! the SEFIP records.
    virtual void pTrabalhadorExportado(const TLinhaTrabalhadorSefip &prLinha, bool prExporta);

    // --- the SEFIP file: field formatting and the record writers --------------------------------
    //! Numeric field: zero-filled to prQtd digits, or prQtd blanks for 0 when prBrancoQuandoZero.
    static std::string fFormataInt(long long prInt, int prQtd, bool prBrancoQuandoZero);
    //! Alphanumeric field: "&" as "E", signs and accents removed, double blanks halved, left-aligned,
    //! blank-filled and cut to prQtd characters.
    static std::string fFormataStr(const std::string &prStr, int prQtd);
    //! The RAT rate in two characters ("30" for 3, "15" for 1.5, "05" for 0.5).
    static std::string fFormataRAT(Currency prCurr);
    //! Inscription type of a punctuated number: "3" (14 characters, CPF), "2" (15, CEI), "1" (more, CNPJ), "0".
    static std::string ftipoInscricao(const std::string &prInsc);
    //! The work-card series, a zero series taking the last non-zero digit of the work card in front.
    static std::string ConfiguraSerieCT(const std::string &prCTPS, const std::string &prSerieCT);
    //! Hands one finished line to the line data set and to the current file of the registry.
    void pAddRegistro(const std::string &prRegistro, const std::string &prOrdem, int prCodEmp);
    //! The reference written by the header: YYYYMM, or the year followed by "13" for the 13th salary.
    std::string GetRefArquivo();
    void pRegistro00();
    void pRegistro10();
    //! Company complement record (12): the 13th-salary maternity deduction, rural production, the judicial
    //! process of codes 650/660, the compensation with its period, earlier competences and cooperatives.
    void pRegistro12();
    //! The statement of the company's workers' INSS bases (the individual entrepreneur's adjustment).
    std::string fRetornaStoreProcedure(int prCodEmp) const;
    //! Worker address record (14): an employee admitted in the competence or whose address changed.
    void pRegistro14();
    //! Service-taker record (20) of the current taker, followed by its complement (21).
    void pRegistro20();
    void pRegistro21();
    //! The tax-export registry of one file registry: the FGTS guide of every company block of a file of
    //! the blank modality with FGTS to collect; its key goes to the company's BDCHAVEDARF.
    void pGravaExportacaoImp(TControlRegistroGeral *pArquivos);
    //! The SEFIP report tables: company and taker rows (RDE), employees and movements (RDT).
    void GravaInfRDE();
    void GravaInfRDT();
    //! Writes the guides and report rows of the export under its number, in one transaction.
    void GravaRelatorios();
    void pRegistro30();
    void pRegistro32(int prEmp, int prCol, TSQLMGR *prClient, bool prDataMov);
    void pRegistro90();
    void pCarregaTomador(int prCodEmp, int prCodCentro, int prCodTPCC);
    //! For a 13th-salary export, whether the company keeps the takers' 13th-salary cost (its GPS data
    //! of December, BDRATEIO13SAL below 2).
    bool Tomador13DaEmpresa(int prCodEmp);
    //! The concomitant-activities (AC) and Plano Brasil Maior (PBM) compensations of the GPS run for a company
    //! and a taker (prCC: the taker, 0 the company without taker, -1 the whole company), added to
    //! prCompensacao, widening the period prInicio..prFim.
    void GetCompensacaoAC(Currency &prCompensacao, int &prInicio, int &prFim, int prEmpresa, int prCC);
    void GetCompensacaoPBM(Currency &prCompensacao, int &prInicio, int &prFim, int prEmpresa, int prCC);
    TDadosTomador FDadosTomador;
    //! True: the worker rows become SEFIP records and the files are stored (false: the conference).
    bool FGeraArquivo = false;
    //! The supplier inscription of the header (a setting of the installation; blanks when unset).
    std::string FInscricaoFornecedor;
    TControlRegistroGeral *FArqGerados = nullptr, *FArqNaoGerados = nullptr;
    bool FModNoveComFGTSCompl = false;
    //! The export number given to the files stored by the run (0 before storing).
    int FOrdemExportacao = 0;
    //! Texts of the files that could not be stored (the run goes on with the others).
    std::vector<std::string> FFalhasGravacao;

    // --- what one export leaves behind ----------------------------------------------------------
    std::vector<TLinhaTrabalhadorSefip> FLinhasGeradas, FLinhasNaoGeradas;
    std::vector<TEmpresaSefip> FEmpresasSefip;
    //! Worker rows totalled and loaded (for the progress and the measures).
    int FLinhasTotalizadas = 0;

    TSQLMGR *FClientSefip = nullptr;
    TSQLMGR *FClientTomador = nullptr;
    TSQLMGR *FClientContabilidade = nullptr;
    TSQLMGR *FClientExportacao = nullptr;
    TSQLMGR *FClientEmpresasContador = nullptr;
    TSQLMGR *FClientValEmpresas = nullptr;
    TSQLMGR *FClientEmpresas = nullptr;
    TSQLMGR *FClientSituacao = nullptr;
    TSQLMGR *FClientRescMesPosterior = nullptr;
    TSQLMGR *FClientVerdeAmarelo = nullptr;
    TSQLMGR *FClientColaboradores = nullptr;
    TSQLMGR *FClientRegistro14 = nullptr;
    TSQLMGR *FClientAutonomos = nullptr;
    TSQLMGR *FClientGPS = nullptr;
    TSQLMGR *FClientGPSC13 = nullptr;
    TSQLMGR *FClientGPSComp = nullptr;
    TSQLMGR *FDAOSefipMovimentacaoCol = nullptr;
    TSociosMGR *FSocioDAO = nullptr; //!< the company's responsible partner (header of a company's own file)
    TSQLMGR *FTerc_MVincDAO = nullptr;
    TRHF_COLCON_MVINCMGR *FDAOMVinc = nullptr;
    // The report tables (written with the export, under its number).
    TExpSefipMGR *FDAOExpSefip = nullptr;
    TExpSefip_ColMGR *FDAOExpSefipCol = nullptr;
    TExpSefip_MovMGR *FDAOExpSefipMov = nullptr;
    TCNPJ_CPF_CEI_CAEPF_JOV FValidaDocs;
    //! Employees already considered by record 14 ("company.employee"), and the code-150 compensation keys
    //! already declared by a record 21; one export's.
    std::set<std::string> FListaReg14, FListaEmpCompAC150, FListaEmpCompPBM150;
    //! The injunction rows the writers keep for one export (their texts; no writer here keeps one yet).
    std::vector<std::string> FListaSalvaLiminar;
    //! The query of the INSS bases of a dismissed worker's record 30: one for the export's workers.
    std::unique_ptr<TSQLMGR> wDaoLiminar;
    //! Invoice retentions by company and taker inscription, rural production and cooperative invoices,
    //! loaded on their first use in an export.
    TSQLMGR *FClientNotasRetencao = nullptr;
    TSQLMGR *FClientNotasFunRural = nullptr;
    TSQLMGR *FClientNotasCoop = nullptr;

    // --- current worker row (read by the record writers) ---------------------------------------
    int FCodRec = 0;
    std::string FCodCnae;
    Currency FPercRat;
    std::string FSimples;
    int FCodFpas = 0;
    std::string FCodTerc;
    int FCodGps = 0;
    std::string FAnexoIV;
    std::string FModalidadeS;

    bool FAC = false, FPBM = false;
    std::vector<int> FListaAC, FListaPBM;
    TCalculoGPS *FCalcGPS = nullptr;

    // Judicial-process fields (no property sets them).
    std::string FProcesso;
    int FAnoProcesso = 0, FVara = 0, FInicioProcesso = 0, FFimProcesso = 0;

protected:
    TEdit_Date_Padrao_JOV *FReferencia = nullptr, *FPagFGTS = nullptr, *FPagINSS = nullptr, *FRefPagamento = nullptr,
                          *FRefIni = nullptr, *FRefFim = nullptr;
    TComboBox_Padrao_JOV *FModalidade = nullptr, *FTipo = nullptr, *FDeposito = nullptr, *FIndRecINSS = nullptr;
    TEdit_Codigo_Padrao *FCodigoRecolhimento = nullptr;
    TCheckBox_Padrao_JOV *F13Sal = nullptr, *FRespEmpresa = nullptr;

    //! The sorted list of the codes (as text) of the companies taking part.
    std::set<std::string> FListaEmpresasNovo;

    //! Status line and progress (0 to 100) on the status frame, when the host gave one.
    void Status(const std::string &prTexto, int prProgresso);
    //! The multi-selection condition of an edit on a column ("" when none).
    static std::string Condicao(const TEdit_Codigo_Search_JOV *prEdit, const std::string &prCampo);
    //! The selected accountant (0 when empty).
    int ContadorInformado() const;

private:
    //! The run's list when the host gave none.
    TInconsistencias_JOV FInconsistenciasProprias;
    TObjBloqueioExpSefip *FObjBloqueioExpSefip = nullptr;
    TEXPORTACAOIMPOSTOSMGR *FExpImpostos = nullptr;
    //! Taker list of the totals (live during pTotaliza) and the companies' inscriptions it read.
    std::map<std::string, TCodTom> FListaCCSefip;
    std::map<int, std::string> FInscricaoEmpresa;
    //! Transfer dates by company and employee of destination, read once per export.
    std::map<std::pair<int, int>, TDateTime> FTransferencias;
    TSQLMGR *FClientCalculos = nullptr;

    void pSelecionaEmpresas();
    void pCentralizacao(TSQLMGR &prEmpresas);
    void pRateio13();
    void pCalculoGPS(const std::vector<int> &prEmpresas, bool prDezembroPBM);
    void pLoopTrabalhadores();
    void pModalidade();
    //! The taker's own framework over the company's for collection codes 150 and 155 (cached per plan
    //! and taker).
    void pTomadorDaLinha(int prCodEmp, int prCodCentro, int prCodTpcc);
    struct TDadosTomadorFPAS {
        bool Encontrado = false;
        int FDadPerc = 0, Tipo = 0, FCodFPas = 0;
        std::string Nome, FCNAETom, FSimples, FCodTerc, Fcodgps, FAnexoIV;
        Currency FPerTerc;
    };
    std::map<std::pair<int, int>, TDadosTomadorFPAS> FListaTomador;
    std::map<std::pair<int, int>, TDadosTomador> FListaTomadorDados;
    std::map<int, TDadosTomador> FListaTomadorEmpresa;
    TSefipResponsavel Responsavel();
    std::string fEnderecoCompletoSocio();
    void pArquivoDaLinha(const TLinhaTrabalhadorSefip &prLinha, bool prExporta);
    TBasesInss BasesInssRescindido(int prEmp, int prCol, int prCodTPCC);
    void Compensacao(TSQLMGR *prGPS, const char *prColuna, const char *prColuna13, Currency &prCompensacao,
                     int &prInicio, int &prFim, int prEmpresa, int prCC);
    std::unique_ptr<TControlRegistroGeral> FArqGeradosDono, FArqNaoGeradosDono;
    void pIntermitentes();
    void LiberaDataSets();
    std::string InscricaoDaEmpresa(int prCodEmp);
    TSQLMGR *Carrega(const std::string &prSql, const std::string &prIndice = "");
    std::string CondicaoEmpresaColaborador(const std::string &prEmp, const std::string &prCol) const;
    void Empresa(int prCodEmp, const std::string &prNome, bool prExportada, const std::string &prMotivo);
};

} // namespace folha
