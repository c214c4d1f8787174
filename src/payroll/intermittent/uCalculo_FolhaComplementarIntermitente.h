#pragma once
// The complementary payroll of intermittent convocations (calculation type 8): each accepted convocation
// of the complemented month calculated again and paid on a payment date of its own, less what the
// convocation's earlier payrolls (its intermittent payroll and the complementary ones paid before) paid.
// The taxes are those of the month with every convocation's earlier payrolls; the income tax belongs to
// the month of the payment date.
#include "payroll/intermittent/uCalculo_Intermitente.h"

#include "payroll/complementary/uDiferencaComplementar.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace folha {

class TQRHF_EMP_TFCINTPENSAO_DEPMGR;
class TQRHF_EMP_TFOLHACOMPINTMGR;
class TQRHF_EMP_TVERBAINTMGR;
struct TResultadoFolhaComplementar;

class TCalculo_FolhaComplementarIntermitente : public TCalculo_Intermitente {
public:
    ~TCalculo_FolhaComplementarIntermitente() override;
    std::string ClassName() const override { return "TCalculo_FolhaComplementarIntermitente"; }

    // --- the payroll to compute, set by the host before Select_Calc --------------------------------------
    int FRefFolhaNormal = 0;     //!< the complemented month (YYYYMM; 0: the run's reference)
    TDateTime FDataPagFolhaComp; //!< payment date of this payroll
    //! The payment date the stored payroll of the key is looked up and replaced under (null: none stored).
    TDateTime FDataPagFolhaCompIni;
    int FRefFolhaComp = 0;      //!< key of this payroll (YYYYMMDD of the payment date)
    int FTipoFolhaComp = 0;     //!< kind of complementary payroll
    int FCodigoAcConv = 0;      //!< collective agreement whose differences are paid (0: none)
    TDateTime FDataGRRFFC;      //!< date of the termination FGTS guide of this payroll (null: none)
    bool FSemDiferenca = false; //!< compute without deducting the earlier payrolls

    //! The earlier payrolls of the month item by item, every convocation of the selection
    //! (TQRHF_EMP_TVERBAINTMGR::Select_Calc_Folha_Norma_Comp); handed over by the host or opened by the
    //! selection. The calculation keeps and frees it.
    void SetDAOVerbasFN(TQRHF_EMP_TVERBAINTMGR *prDAO);
    TQRHF_EMP_TVERBAINTMGR *DAOVerbasFN() const { return FDAOVerbaFN.get(); }
    //! The same earlier payrolls for the INSS (every convocation of the employee's month).
    void SetDAOVerbaFNFC_Anteriores(TQRHF_EMP_TVERBAINTMGR *prDAO);
    //! The alimony the month's earlier payrolls paid per beneficiary and convocation
    //! (TQRHF_EMP_TFCINTPENSAO_DEPMGR::Select_Calculo_Competencia), handed over by the host or a test;
    //! without it the calculation opens it for each employee.
    void SetDaoPensaJaPaga(TQRHF_EMP_TFCINTPENSAO_DEPMGR *prDAO);
    TQRHF_EMP_TFCINTPENSAO_DEPMGR *DaoPensaJaPaga() const { return FDaoPensaJaPaga.get(); }

    void AfterCreate(TComponent *prOwner) override;
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFolhaComplementar; }
    bool GetIsFolhaComplementar() override { return true; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override;
    TDateTime GetDataPagamento() override { return FDataPagFolhaComp; }
    //! The income tax belongs to the month of the payment.
    int GetRefIRRF() override { return FDataPagFolhaComp.IsNull() ? FReferencia : FDataPagFolhaComp.Referencia(); }
    int GetRefFolhaNormal() override { return FRefFolhaNormal ? FRefFolhaNormal : FReferencia; }
    int RetornaReferencia(int prRefCalc) override { return FRefFolhaNormal ? FRefFolhaNormal : prRefCalc; }
    std::string GetCampoBaixaAutomatica() override { return "bdchavefc"; }

    //! The intermittent selection of the complemented month, restricted to the employees with an
    //! intermittent payroll of it; the earlier payrolls of the selection are opened with it.
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    //! The IR records of the payment month paid before this payroll, the convocation's own kept apart.
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;

    // --- the earlier payrolls -------------------------------------------------------------------------------
    //! The four values (auxiliary reference, reference, value, integral value) the convocations of the month
    //! up to the current one paid of the item: the interpreter's functions and the rounding step see them.
    TArrayCurrency GetValorVerbaFN(int prCodVer) override;
    //! The same of the current convocation's earlier payrolls only: the per-item reduction.
    TArrayCurrency GetValorVerbaFN_Contrato(int prCodVer);
    //! The earlier payrolls' INSS (ten values) of every convocation of the employee's month, for the
    //! interpreter's INSS.
    void SomaBasesInssMesAnt(TArrayCurrency &prArray);
    //! The interpreter's INSS asks with every share (-1): SomaBasesInssMesAnt. With a share order (the
    //! host's): the current convocation's earlier payrolls' INSS paid no later than it.
    void InssMesAnt(TArrayCurrency &prArray, int prOrdem) override;
    //! The family allowance of the convocation's earlier payrolls: [0] base, [1] value.
    void SFMesAnt(TArrayCurrency &prArray) override;
    bool VerbaEstaCongelada(int prVerba) override;

    // --- the sums the record manager stores ------------------------------------------------------------------
    Currency SomaVerbasIRN();
    Currency SomaVerbasIR13();
    Currency SomaVerbasINSSN();
    Currency SomaVerbasINSS13();
    Currency SomaVerbasINSSNAP();
    Currency SomaVerbasINSS13AP();
    void ClearVerbasAntes();

    // --- the totals of the convocation's earlier payrolls ----------------------------------------------------
    Currency FBaseFGTSN, FValorFGTSN, FBaseINSSN, FValorINSSN, FBaseIRN, FValorIRN, FBaseFGTS13, FValorFGTS13,
        FBaseINSS13, FValorINSS13, FBaseIR13, FValorIR13, FBaseFGTSFe, FValorFGTSFe, FBaseINSSFe, FValorINSSFe,
        FBaseIRFe, FValorIRFe, FBaseSF, FValorSF, FBaseRais, FBaseINSSAP, FBaseINSS13AP, FValorINSSAP, FValorINSS13AP;
    void DiferencaEntreFolhas();
    void ZeraTotaisAnteriores();

    // --- storage ----------------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    //! The split among service takers of a convocation whose intermittent payroll was stored per taker.
    void pCriaObjRateio() override;
    //! Stores the convocation's complementary payroll with its postings and its write-off row (type 8;
    //! split among service takers, the shares with type 9).
    void PostCalculo() override;
    //! Writes the batch's payrolls and their postings at once (all or nothing).
    void CommitCalculo() override;
    void RollbackCalculo() override;
    TResultadoFolhaComplementar MontaResultadoComplementar();
    TQRHF_EMP_TFOLHACOMPINTMGR *DAOFolhaComplementarGravacao() const { return FDAOFolhaComplementarGravacao.get(); }

protected:
    explicit TCalculo_FolhaComplementarIntermitente(TComponent *AOwner);
    friend class TCalculo;

    //! Only an employee with an intermittent payroll of the month (plain or per taker) is selected.
    std::string CondicaoConvocacoes(std::vector<Variant> &prParams) override;
    std::string ArquivoSelecao() const override { return "SqlCalculoCompInt.sql"; }
    //! A stored convocation is always calculated again; the item lists start empty.
    void BeforeCalcula(bool &prContinuaCalculo) override;
    //! The month of a notice projection: what the convocation's earlier payrolls paid for an item that is
    //! not an indemnity stands, its formulas are not evaluated.
    void BeforeCalculaVerba(TVerbaCalc *&prVerba) override;
    //! Takes off what the convocation's earlier payrolls paid for the item, in the parts its register marks.
    void AfterCalculaVerba(TVerbaCalc *&prVerba) override;
    //! The items the run did not reduce pay their difference to the convocations up to this one.
    void BeforeCalculaArredondamento() override;
    void BeforeCalculaEstouro() override;
    void AfterCalculaEstouro() override;

private:
    std::unique_ptr<TQRHF_EMP_TVERBAINTMGR> FDAOVerbaFN;              //!< earlier payrolls of the selection
    std::unique_ptr<TQRHF_EMP_TVERBAINTMGR> FDAOVerbaFNFC_Anteriores; //!< the same, for the INSS
    //! The employee's earlier payrolls of the convocations up to the current one, opened per convocation.
    std::unique_ptr<TQRHF_EMP_TVERBAINTMGR> FDAOVerbaSalFam;
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> FDAOFolhaComplementar;         //!< stored payrolls, for reading
    std::unique_ptr<TQRHF_EMP_TFOLHACOMPINTMGR> FDAOFolhaComplementarGravacao; //!< write sets of the run
    std::set<int> FListaVerbasFora; //!< items the interpreter calculated while another was under way
    std::set<int> FListaVerbasOk;   //!< items already reduced in the current convocation's run
    TDeducaoDasVerbas FDeduzVerba;
    std::array<bool, 3> DeduzVerba(const TVerbaCalc &prVerba) { return FDeduzVerba(prVerba); }
    //! The four values of the item from the rows of the current employee and month whose convocation passes
    //! prConvocacao (the current one alone, or every one up to it).
    TArrayCurrency SomaVerba(TQRHF_EMP_TVERBAINTMGR *prDAO, int prCodVer, bool prSoConvocacao);
    //! The item's references are hours (hh.mm): the company keeps hours and the item is of the hours kind.
    bool ReferenciaEmHoras(int prCodVer);
    //! Calls prSoma once per earlier payroll (its first row) of the current employee and month: of the
    //! current convocation, or of every convocation.
    template <class F> void PorFolhaAnterior(TQRHF_EMP_TVERBAINTMGR *prDAO, bool prSoConvocacao, F prSoma);
    Currency SomaINSS(bool prDecimo, bool prSemAviso);
    int ChavePagamento() const;
    std::unique_ptr<TQRHF_EMP_TFCINTPENSAO_DEPMGR> FDaoPensaJaPaga; //!< alimony paid per beneficiary
    int FPensaoEmp = 0, FPensaoCol = 0; //!< the employee whose alimony paid FDaoPensaJaPaga holds (0: handed over)
    //! What the convocation's earlier payrolls paid to the beneficiary the alimony item is being calculated
    //! for; false when the item is not an alimony share or none of them paid the item.
    bool PensaoJaPagaAoBeneficiario(const TVerbaCalc &prVerba, Currency &prValor);
    //! A court order takes the INSS off the indemnified notice (the employee's order or the company's).
    bool LiminarAvisoIndenizado();
    //! The month of a notice projection: what is not indemnified is emptied, and the notice's difference
    //! covers only the projection days after the last salary change.
    void ReduzProjecaoAviso(TVerbaCalc &prVerba);
};

} // namespace folha
