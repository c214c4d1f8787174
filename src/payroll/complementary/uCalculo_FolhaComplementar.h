#pragma once
// The complementary payroll (calculation type 8): the normal payroll of an earlier month calculated
// again and paid on a payment date of its own, less what the month's earlier payrolls already paid.
// The income tax and the union dues belong to the month of the payment date; the employees are those
// of the complemented month.
#include "payroll/normal/uCalculo_FolhaNormal.h"

#include "payroll/complementary/uDiferencaComplementar.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace folha {

class TFichaIRRFMGR;
class TFolhaComplementarMGR;
class TRHF_COLCON_CALCMGR;
class TRHF_COLCON_MVINCMGR;
class TQRHF_EMP_TFCPENSAO_DEPMGR;
class TSalFamMGR;
class TVerbaFNMGR;
struct TResultadoFolhaComplementar;

class TCalculo_FolhaComplementar : public TCalculo_FolhaNormal {
    // The grouped run drives a nested calculation per month and reads and rewrites its write sets.
    friend class TCalculo_FolhaComplementarAgrupado;

public:
    explicit TCalculo_FolhaComplementar(TComponent *prOwner);
    ~TCalculo_FolhaComplementar() override;
    std::string ClassName() const override { return "TCalculo_FolhaComplementar"; }

    // --- the payroll to compute, set by the host (or the grouped run) before Select_Calc --------------------
    // A property: Nome() reads and SetNome(v) writes its field.
#define FOLHA_PROP_FC(Tipo, Nome, Campo)                                                                               \
    Tipo Nome() const { return Campo; }                                                                                \
    void Set##Nome(Tipo prValor) { Campo = prValor; }
    FOLHA_PROP_FC(int, TipoFolhaComp, FTipoFolhaComp)
    FOLHA_PROP_FC(TDateTime, DataGRRFFC, FDataGRRFFC)
    FOLHA_PROP_FC(int, RefFolhaNormal, FRefFolhaNormal)
    FOLHA_PROP_FC(bool, SemDiferenca, FSemDiferenca)
    FOLHA_PROP_FC(bool, AdicVerbasFN, FAdicVerbasFN)
    FOLHA_PROP_FC(TDateTime, DataPagFolhaComp, FDataPagFolhaComp)
    FOLHA_PROP_FC(int, RefFolhaComplementar, FRefFolhaComp)
    FOLHA_PROP_FC(Currency, ValorIRForaLista, FValorIRListaFora)
    FOLHA_PROP_FC(Currency, ValorIRForaLista13, FValorIRListaFora13)
    FOLHA_PROP_FC(int, CodigoAcConv, FCodigoAcConv)
    FOLHA_PROP_FC(int, RefApurImpostoADC, FRefApurImpostoADC)
    FOLHA_PROP_FC(TDateTime, DataPagFolhaCompIni, FDataPagFolhaCompIni)
    FOLHA_PROP_FC(int, RefVincFN, FRefVincFN)
    FOLHA_PROP_FC(bool, FazPostCalculo, FFazPostCalculo)
    FOLHA_PROP_FC(bool, FazBaixaCalculo, FFazBaixaCalculo)
    FOLHA_PROP_FC(bool, GravouCalculo, FGravouCalculo)
    FOLHA_PROP_FC(int, SequencialPGTO, FSequencialPGTO)
    FOLHA_PROP_FC(int, CompApurImp, FCompApurImp)
    FOLHA_PROP_FC(bool, ExecutaPrepareGravacao, FExecutaPrepareGravacao)
    FOLHA_PROP_FC(bool, CalculandoRRA, FCalculandoRRA)
    FOLHA_PROP_FC(int, TipoProcesso, FTipoProcesso)
    FOLHA_PROP_FC(std::string, NumeroProcesso, FNumeroProcesso)
    FOLHA_PROP_FC(std::string, DescricaoRRA, FDescricaoRRA)
    FOLHA_PROP_FC(Currency, TotalDespJud, FTotalDespJud)
#undef FOLHA_PROP_FC
    bool EstaCalculandoBaseHE() const { return FEstaCalculandoBaseHE; }
    void SetEstaCalculandoBaseHE(bool prValor) override { FEstaCalculandoBaseHE = prValor; }
    //! The earlier payment date under which the payroll being recalculated is stored, else the payment date:
    //! the stored payroll is looked up and replaced under it.
    TDateTime GetDataPagFolhaCompIni() const {
        return FDataPagFolhaCompIni.IsNull() ? FDataPagFolhaComp : FDataPagFolhaCompIni;
    }
    void AfterCreate(TComponent *prOwner) override;
    //! The earlier payrolls of the month item by item (TVerbaFNMGR::Select_Calc_Folha_Norma_Comp), handed
    //! over by the host; the calculation keeps and frees it.
    void SetDAOVerbasFN(TVerbaFNMGR *prDAO);
    TVerbaFNMGR *DAOVerbasFN() const { return FDAOVerbaFN.get(); }
    //! The write-off rows of the stored payrolls (write set of the run).
    TQRHF_EMP_TDADOSCALC_BAIXAMGR *DAOBaixaAux() const { return FDAOBaixaAux.get(); }
    //! The stored complementary payrolls of the selection under the initial payment date (read).
    TFolhaComplementarMGR *DAOFolhaComp() const { return FDAOFolhaComplementar.get(); }
    //! The family-allowance base items of the month's payrolls (normal and complementary) of the selection.
    TSalFamMGR *DAOSalFam() const { return FDAOSalFam.get(); }
    //! The other employments of the complemented month of the selection (CreateDaoFactories; until FreeCalc).
    TRHF_COLCON_MVINCMGR *DAOMVincAnt() const { return FDAOMVincAnt.get(); }
    //! The private pension of the payment of the selection's contracts (CreateDaoFactories; until FreeCalc).
    TRHF_COLCON_CALCMGR *DAOColConCalc() const { return FDAOColConCalc.get(); }
    //! The mirror items of the calculation kinds (QRH_BASE_TCALCVESP).
    TCalcVEspMGR *DAOCalcVEsp() const { return FDAOCalcVEsp.get(); }

    // --- other employments and private pension ----------------------------------------------------------------
    //! The other employments' INSS base is already among the month's earlier payrolls' figures: none here.
    std::optional<Currency> GetBaseInssNMultVinc() override { return Currency(); }
    //! The INSS the other employments withheld in the complemented month (0 without a row).
    std::optional<Currency> GetValorInssNMultVinc() override;
    //! The private pension of the payment, whose month the income tax belongs to (0 without a row).
    std::optional<Currency> GetValorPrevidenciaPrivada() override;
    std::optional<Currency> GetValorPrevidenciaPrivada13() override;

    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaComplementar; }
    bool GetIsFolhaComplementar() override { return true; }
    //! Mirror items of the normal payroll, of the complementary payroll and of the termination apply.
    TTiposCalculoRH GetTiposCalculos_Espelhos() override;
    TDateTime GetDataPagamento() override { return FDataPagFolhaComp; }
    //! The income tax belongs to the month of the payment.
    int GetRefIRRF() override { return FDataPagFolhaComp.IsNull() ? FReferencia : FDataPagFolhaComp.Referencia(); }
    //! The union dues belong to the month of the payment.
    int GetRefContSind() { return GetRefIRRF(); }
    int GetRefFolhaNormal() override { return FRefFolhaNormal ? FRefFolhaNormal : FReferencia; }
    int RetornaReferencia(int prRefCalc) override { return FRefFolhaNormal ? FRefFolhaNormal : prRefCalc; }
    std::string GetCampoBaixaAutomatica() override { return "bdchavefc"; }
    //! The notice projection of the employee's termination ends in the complemented month.
    bool ProjecaoAvisoNoMes() override;
    //! The employee has no stored normal payroll of the complemented month and no termination whose notice
    //! projection falls in it: the split among takers shares the taxes by the items' sums.
    bool ComplementarSemFN();
    //! Loads the terminations that the reinstatements of the employees of the conditions annulled.
    void CarregaDadosRescReintegracao(const std::string &prCodEmp, const std::string &prCodCol);
    //! The terminations the reinstatements annulled, as loaded (nullptr before the first load).
    TDAOFactory *DAORescReintegracao() const { return FDAORescReintegracao.get(); }
    //! A complementary payroll always pays a raise of the month.
    bool TemAumentoFolhaComp(TDateTime) { return true; }

    //! Besides the normal payroll's context: the stored complementary payrolls under the initial payment
    //! date and the family-allowance base items of the month's payrolls.
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;
    //! The family-allowance base of the month's payrolls: what they counted as its base items.
    void OutrosValoresSF(Currency &prBase, Currency &prValor) override;

    //! Stores the employee's complementary payroll in its own records, keyed by the month and the payment
    //! date, with its postings: the month's normal payroll rows are never touched (save the marker of
    //! its header), and an employee whose postings do not balance stores nothing. A stored payroll gets
    //! its write-off row (kind 8) unless it is linked to a normal payroll.
    void PostCalculo() override;
    //! The calculation kind of a complementary payroll's write-off row.
    static constexpr int kTipoCalcBaixa = 8;

    //! The contracts of the complemented month (its first to last day whatever period is asked), one row
    //! per employee of the situation below with the contract, termination, admission, salary, schedule,
    //! pension and company data the calculation reads. The filter's values: terminations (movement 0)
    //! 5 keeps those terminated before the month whose notice projection reaches it, 3 leaves out those
    //! terminated by the month's end, 100 those terminated before the 20th, 99 keeps them all, any other
    //! value leaves out those terminated before the month; transfers out as FFiltraTransferencias says;
    //! wFiltraSituacoes
    //! leaves out those on leave on the first day, wFiltra13Salario keeps those with a 13th salary in the
    //! year, wFiltraFerias leaves out those with vacation in the month, wIntermitentes keeps only the
    //! intermittent workers. The statement's count is left in FSelectCount.
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    //! The employees the selection starts from (tcTodosFuncionarios: the whole register).
    TSituacaoFuncionario FSituacaoSelecao = TSituacaoFuncionario::tcTodosFuncionarios;
    //! Only employees: contributors (directors, pro-labore) are left out.
    bool FSomenteEmpregados = false;
    //! A general salary advance: the experience terms are the registered ones, not extended by leaves.
    bool FAdiantamentoSalarialGeral = false;
    //! The selection's transfers out: 2 leaves out those before the month, 3 those by the month's end, 99
    //! keeps them; 0 reads the filter (wFiltraTransferencias keeps them, else as 2).
    uint8_t FFiltraTransferencias = 0;
    //! A condition that the kinds provisioning for dismissed employees append inside the exclusion of the
    //! terminated ones, to keep some of them (beginning with its connective); this payroll keeps none.
    virtual std::string GetDeveGerarFuncionariosDemitidosProvisao(const std::string &prCondEmpresa,
                                                                  const std::string &prCondColaborador, int prRef) {
        (void)prCondEmpresa;
        (void)prCondColaborador;
        (void)prRef;
        return "";
    }
    //! The statement of Select_Sp_ColCon for the complemented month prRef, without its order clause.
    std::string SqlSelecaoComplementar(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                                       const TParCalculo &prFiltro, int prRef, TDateTime prInicio);

    // --- the month's earlier payrolls ----------------------------------------------------------------------
    void InssMesAnt(TArrayCurrency &prArray, int prOrdem) override;
    void SFMesAnt(TArrayCurrency &prArray) override;
    TArrayCurrency GetValorVerbaFN(int prCodVer) override;
    //! The IR records already computed in the payment month (the calculation keeps and frees them).
    void SetDAOBasesIRCompetencia(TFichaIRRFMGR *prDAO);
    //! The month's (element 0) and the 13th salary's (element 3) IR bases less the bases the payment
    //! month's earlier calculations already taxed, with their deductions (or INSS) given back.
    TArrayCurrency DescontaBasesIRCalculosAnteriores(const TArrayCurrency &prBases) override;
    //! An item the month's earlier payrolls froze (value, reference or auxiliary reference) stays frozen.
    bool VerbaEstaCongelada(int prVerba) override;
    //! The stored complementary payroll of the month and payment date has an item the clerk froze.
    bool TemVerbasCongeladas() override;
    //! Items of value zero stay in the list: a difference of nothing is still the month's item.
    void LimpaVerbasZeradas() override {}
    //! A mirror item the termination pays is dropped only when no earlier payroll of the month paid it.
    bool DeveExcluirVerbaPorCausaDoEspelho(int prVerba) override;
    //! The month's salary: the latest raise in force in the complemented month that was granted by the
    //! payment date (by the tax competence's end for a termination month whose tax is apportioned), else
    //! the contract's salary of the month.
    Currency SalMes_Calc() override;
    //! The previous month's items of every payroll kind (normal, per taker, complementary and complementary
    //! per taker); none in an accumulated-income run.
    void Select_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol, int prRef) override;
    //! The alimony the month's payrolls already paid per beneficiary (BDCODBENEF, BDCODVER, BDVALPEND),
    //! handed over by the host or a test; without it the calculation opens it for each employee.
    void SetDaoPensaJaPaga(TQRHF_EMP_TFCPENSAO_DEPMGR *prDAO);
    TQRHF_EMP_TFCPENSAO_DEPMGR *DaoPensaJaPaga() const { return FDaoPensaJaPaga.get(); }
    TFichaIRRFMGR *DAOBasesIRCompetencia() const { return FDAOBasesIRCompetencia.get(); }
    //! Date of the salary increase that falls inside the notice projection (set by the host; null: none).
    TDateTime FDataAumProjecao;
    int GetDataAumProjecao_AAAAMM() const { return FDataAumProjecao.IsNull() ? 0 : FDataAumProjecao.Referencia(); }

    // --- the income-tax sums the record managers store ------------------------------------------------------
    //! The signed values of the current items with the month's IR incidence; with the simplified discount
    //! the legal deductions of the IR base are left out.
    virtual Currency SomaVerbasIRN(bool prUsaDescontoSimplificado);
    //! The same for the 13th salary's IR incidence, by the interpreter's deduction of the 13th salary.
    virtual Currency SomaVerbasIR13();
    //! Forgets the items calculated while another was (and their IR values).
    virtual void ClearVerbasAntes();
    //! The INSS bases of the items (month, 13th salary); the indemnified notice leaves them when a court
    //! order takes the INSS off it.
    Currency SomaVerbasINSSN();
    Currency SomaVerbasINSS13();
    //! The same with the indemnified notice left out whatever the court order (the notice's own bases).
    Currency SomaVerbasINSSNAP();
    Currency SomaVerbasINSS13AP();

    // --- the items paid as differences ---------------------------------------------------------------------
    //! Forgets that the item was reduced in this run: its next calculation is reduced again.
    void ApagaVerbaListaCalc(int prCodVer);
    //! The item was already reduced in the current employee's run.
    bool VerbaJaDescontada(int prCodVer) const { return FListaVerbasOk.count(prCodVer) > 0; }
    //! The item was calculated while another item's formulas were under way.
    bool VerbaCalculadaFora(int prCodVer) const { return FListaVerbasFora.count(prCodVer) > 0; }

    // --- the totals of the month's earlier payrolls (cleared together, in this order) -------------------------
    Currency FBaseFGTSN, FValorFGTSN, FBaseINSSN, FValorINSSN, FBaseIRN, FValorIRN, FBaseFGTS13, FValorFGTS13,
        FBaseINSS13, FValorINSS13, FBaseIR13, FValorIR13, FBaseFGTSFe, FValorFGTSFe, FBaseINSSFe, FValorINSSFe,
        FBaseIRFe, FValorIRFe, FBaseSF, FValorSF, FBaseRais, FBaseINSSAP, FBaseINSS13AP, FValorINSSAP, FValorINSS13AP;
    Currency FDeducaoIRN; //!< the month's IR deduction of the earlier payrolls
    Currency DeducaoIRN() const { return FDeducaoIRN; }
    // What the earlier payrolls paid, as the record managers and the grouped run read it.
    Currency ValorFGTSFe() const { return FValorFGTSFe; }
    Currency ValorINSSFe() const { return FValorINSSFe; }
    Currency ValorIRFe() const { return FValorIRFe; }
    Currency ValorSF() const { return FValorSF; }
    Currency valorINSS13AP() const { return FValorINSS13AP; }
    Currency GetFGTSN() const { return FValorFGTSN; }
    Currency GetFGTS13() const { return FValorFGTS13; }
    //! Vacation paid inside the payroll: its FGTS is the month's vacation FGTS.
    Currency GetFGTSFe() const { return FValorFGTSFe; }
    Currency GetFGTSFeFol() const { return FValorFGTSFe; }
    Currency GetSomaFGTS() const { return GetFGTSN() + GetFGTSFe() + GetFGTS13(); }
    Currency GetBaseRais() const { return FBaseRais; }
    //! Sums the totals of each earlier payroll of the month (nothing with SemDiferenca).
    void DiferencaEntreFolhas();
    void ZeraTotaisAnteriores();

    // --- storage ----------------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    //! Writes the batch's complementary payrolls and their postings at once (all or nothing).
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! The split among service takers stores the complementary payroll per taker.
    void pCriaObjRateio() override;
    //! Splits again among the service takers the stored complementary payrolls of prLinhas (their items,
    //! one payroll per payment date, as TFolhaComplementarMGR::Select_CalcSomenteRateio gives them) without
    //! calculating them again, and stores each per taker in place of what was stored; false when a
    //! payroll could not be stored (the others still are).
    bool ExecuteApenasRateio(TComponent *prOwner, TDAOFactory &prLinhas);
    //! What the write and the posting take of the current employee's calculation.
    TResultadoFolhaComplementar MontaResultadoComplementar();

protected:
    // --- the payroll to compute (see the properties) -------------------------------------------------------
    int FTipoFolhaComp = 0;             //!< kind of complementary payroll (BDCODTIPOFC)
    TDateTime FDataGRRFFC;              //!< date of the FGTS termination guide of this payroll (null: none)
    int FRefFolhaNormal = 0;            //!< the complemented month (YYYYMM); the selection's reference
    bool FSemDiferenca = false;         //!< compute without deducting the earlier payrolls
    bool FAdicVerbasFN = false;         //!< set by the grouped run
    TDateTime FDataPagFolhaComp;        //!< payment date of this payroll
    int FRefFolhaComp = 0;              //!< key of this payroll (YYYYMMDD of the payment date)
    bool FEstaCalculandoBaseHE = false; //!< the overtime base is being computed: no item is reduced meanwhile
    Currency FValorIRListaFora, FValorIRListaFora13; //!< IR values of the items calculated out of turn
    int FCodigoAcConv = 0;                           //!< collective agreement whose differences are paid (0: none)
    int FRefApurImpostoADC = 0;                      //!< tax competence of an agreement payment
    TDateTime FDataPagFolhaCompIni;      //!< earlier payment date the recalculated payroll is stored under (null: none)
    int FRefVincFN = 0;                  //!< normal-payroll month the payment is linked to (0: none)
    bool FFazPostCalculo = true;         //!< post the employee at all
    bool FFazBaixaCalculo = true;        //!< append the write-off row of a stored employee
    bool FGravouCalculo = false;         //!< the last post stored the employee
    int FSequencialPGTO = 0;             //!< payment sequence
    int FCompApurImp = 0;                //!< competence of the tax apportionment (YYYYMM; 0: none)
    bool FExecutaPrepareGravacao = true; //!< PrepareGravacao reopens the write sets
    bool FCalculandoRRA = false;         //!< an accumulated-income (RRA) run
    int FTipoProcesso = 0;               //!< judicial process of an RRA payment, stored in the header
    std::string FNumeroProcesso, FDescricaoRRA;
    Currency FTotalDespJud;
    //! The stored complementary payrolls of the selection (CreateDaoFactories; until FreeCalc).
    std::unique_ptr<TFolhaComplementarMGR> FDAOFolhaComplementar;
    //! The family-allowance base items of the month's payrolls (CreateDaoFactories; until FreeCalc).
    //! Warning: hides the base's FDAOSalFam (the legal brackets) inside this class.
    std::unique_ptr<TSalFamMGR> FDAOSalFam;
    std::unique_ptr<TRHF_COLCON_MVINCMGR> FDAOMVincAnt;  //!< other employments of the complemented month
    std::unique_ptr<TRHF_COLCON_CALCMGR> FDAOColConCalc; //!< private pension of the payment
    //! The terminations the reinstatements of the selection annulled (CarregaDadosRescReintegracao; until
    //! FreeCalc).
    std::unique_ptr<TDAOFactory> FDAORescReintegracao;
    //! The employee was reinstated in the month his annulled termination fell in.
    bool ReintegradoNoMesDaRescisao();

    //! A complementary payroll calculates the month again even though it is stored; both lists start empty.
    void BeforeCalcula(bool &prContinuaCalculo) override;
    //! Takes off what the earlier payrolls paid for the item, in the parts its register marks.
    void AfterCalculaVerba(TVerbaCalc *&prVerba) override;
    //! The items the run did not calculate pay their difference before rounding.
    void BeforeCalculaArredondamento() override;
    void BeforeCalculaEstouro() override;
    void AfterCalculaEstouro() override;
    //! In the month of a notice projection an item that is no indemnity keeps what the termination paid.
    void BeforeCalculaVerba(TVerbaCalc *&prVerba) override;

    //! A payment linked to a stored normal payroll: the clerk is told that payroll must be recalculated.
    void AfterCalcula(bool prContinuaCalculo) override;

private:
    //! Appends the employee's write-off row (month, payment key and date, net pay) and, when the company
    //! writes the net pay off automatically, records that write-off.
    void GravaBaixaComplementar(TFolhaComplementarMGR &prGravacao);
    std::unique_ptr<TVerbaFNMGR> FDAOVerbaFN;
    std::unique_ptr<TFichaIRRFMGR> FDAOBasesIRCompetencia;
    std::set<int> FListaVerbasFora; //!< items the interpreter calculated while another was under way
    std::set<int> FListaVerbasOk;   //!< items already reduced in the current employee's run
    //! The register's deduct flags (auxiliary reference, reference, value) of each item code read so far.
    TDeducaoDasVerbas FDeduzVerba;
    std::array<bool, 3> DeduzVerba(const TVerbaCalc &prVerba) { return FDeduzVerba(prVerba); }
    //! The item's reference is in hours (its register's reference type of the complemented month).
    bool ReferenciaEmHoras(int prCodVer);
    std::map<int, bool> FTipoRefHoras; //!< reference type in hours of each item code read so far
    //! Calls prSoma once per earlier payroll of the current employee (its first row), with prOrdem picking
    //! one service taker's payrolls (-1: all).
    template <class F> void PorFolhaAnterior(int prOrdem, F prSoma);
    std::unique_ptr<TFolhaComplementarMGR> FDAOFolhaComplementarGravacao; //!< write sets of the run
    TFolhaComplementarMGR &DAOFolhaCompGravacao();

    std::unique_ptr<TQRHF_EMP_TFCPENSAO_DEPMGR> FDaoPensaJaPaga;
    int FPensaoEmp = 0, FPensaoCol = 0; //!< the employee whose alimony paid FDaoPensaJaPaga holds (0: handed over)
    //! What the month's payrolls paid to the beneficiary the alimony item is being calculated for; false
    //! when the item is not calculated for one beneficiary.
    bool PensaoJaPagaAoBeneficiario(const TVerbaCalc &prVerba, Currency &prValor);
    //! The court order on INSS over the indemnified notice holds for the employee.
    bool LiminarAvisoIndenizado();
    //! The notice projection's month: only indemnities and system items are paid, the notice in
    //! proportion to the days after the salary increase.
    void ReduzProjecaoAviso(TVerbaCalc &prVerba);
    //! The month's and the 13th salary's IR bases of the payment month's earlier calculations.
    void BasesIRMesmaCompetencia();
    Currency SomaINSS(bool prDecimo, bool prSemAviso);
    //! The items calculated out of turn still hold the month's whole figure when the INSS is computed:
    //! what the earlier payrolls paid for them leaves the earlier bases (their IR amounts are kept apart).
    void DescontaVerbasForaDaBaseINSS(TArrayCurrency &prArray, int prOrdem);
    //! The FGTS again once the items reduced before rounding pay their difference.
    void RecalculaFGTS();
};

} // namespace folha
