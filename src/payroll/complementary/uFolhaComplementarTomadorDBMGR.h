#pragma once
// The record manager of a complementary payroll split among service takers: each share (the employee's
// complementary payroll cut for one taker row) becomes a header, its items, item details and alimony,
// kept in write sets until the batch commits as one list of statements (the split's deletions first).
// Each share also keeps a key row in the month's service-taker payroll. Its accounting posting is the
// share's own: net pay, items and FGTS dated on the payment date, with the taker's cost centre.
#include "payroll/complementary/uFolhaComplementarTomadorDB.h"
#include "payroll/complementary/uQRHF_EMP_TFCTPENSAO_DEPDBMGR.h"
#include "payroll/complementary/uQRHF_EMP_TVERBAFCT_DETDBMGR.h"
#include "payroll/complementary/uVerbasFolhaCompTomadorDBMGR.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

//! The posting type of a history complement, under the accounting package's name.
using TipoLanOnline = TTipoLancamentoOnline;

class TCacheInfoCalculo;
class TCalculo;
class TVerbasCalc;

//! The share being posted besides its calculation: its taker row and the employee's whole figures.
struct TParcelaComplementarTomador {
    bool Primeiro = false;       //!< the employee's first share of the month
    int Ordem = 0;               //!< BDORDEM of the taker row
    int CodTPCC = 0;             //!< cost centre of the taker (BDCODTPCC)
    int PlanoCC = 0;             //!< cost-centre register (BDCODCENTRO)
    std::string ClassificacaoCC; //!< the cost centre's accounting classification
    //! The employee's complementary payroll, of which the share is a part: its items and figures.
    const TVerbasCalc *VerbasColaborador = nullptr;
    const TResultadoFolhaComplementar *Colaborador = nullptr;
};

class TFolhaComplementarTomadorMGR : public tabela::TMgr<TFolhaComplementarTomadorMGR, TFolhaComplementarTomador> {
    FOLHA_MGR(TFolhaComplementarTomadorMGR, "QRHF_EMP_TFOLTOMCOMP", "tbFolhaCompTom", tabela::FolhaEmpresa)

public:
    ~TFolhaComplementarTomadorMGR() override;

    //! The writing manager of a run: items, alimony and details of the shares, and the enterprise register.
    static TFolhaComplementarTomadorMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens the empty write sets of header, items, alimony and details and empties the statement lists.
    void PrepareGravacao();
    //! Appends one share: header, items, alimony and details, and the key row of the month's taker
    //! payroll. A share without net pay and without a positive earning other than rounding and overflow
    //! is not stored (an informative entry names it), nor is one whose accounting batch does not
    //! balance. prCalculo holds the share's items and alimony; prResultado its figures. True when stored.
    bool PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado,
                               const TParcelaComplementarTomador &prParcela);
    //! Runs the queued deletions and writes the write sets (the key rows of FListaFN are left to the
    //! script commit).
    void CommitFolhaComplementar();
    //! Empties the write sets: alimony, details, items, then headers (not the statement lists).
    void RollbackFolhaComplementar();

    // --- accounting ------------------------------------------------------------------------------
    //! Fills the share's accounting rows (RC and one RCV per item the register posts, whatever its value).
    void AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado,
                   const TParcelaComplementarTomador &prParcela);
    //! The FGTS amounts of the share and of the whole employee on the RC row.
    void ContabilizaFGTS(bool prFGTSMesAnterior, const TResultadoFolhaComplementar &prResultado,
                         const TParcelaComplementarTomador &prParcela);
    //! The same rows from the grouped run's snapshot of one share (after the payment's income tax was
    //! apportioned to it): its net pay, its items with the register's posting flag, its taker row.
    void AddOnLineAgrupado(TCacheInfoCalculo *prCacheCalculo);
    //! The FGTS amounts of the share and of the whole employee from the snapshot (the FIntCalc_ and
    //! FIntCalcAgrupado_ fields). prFGTSMesAnterior is not used.
    void ContabilizaFGTSAgrupado(bool prFGTSMesAnterior, TCacheInfoCalculo *prCacheCalculo);
    //! Makes the postings of the current share in a new verification batch.
    void ContabilizaClient() override;

    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha complementar (tomador)"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetOrdemVerbas_Online() override { return " order by vercalc.BDCODVER"; }
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    void CarregaLinhasOnline() override;

    TVerbasFolhaCompTomadorMGR *FDAOVerbaFCTom = nullptr;              //!< FDAOVerbaFC as its own class
    TQRHF_EMP_TFCTPENSAO_DEPMGR *FDAODepPensaoTom = nullptr;           //!< FDAODepPensao as its own class
    TQRHF_EMP_TVERBAFCT_DETMGR *FDAODetVerbaTom = nullptr;             //!< FDAODetVerba as its own class
    TArrayComplemento FArrayComp;                                      //!< history pairs of the share's postings
    int wIndRef = 0;                                                   //!< index of "*REF" in FArrayComp
    std::unique_ptr<TQEF_EMP_TCADEMPREENDIMENTOMGR> FDAOIncorporadora; //!< enterprises per cost centre
    std::string FFiltroMudaAlocacao; //!< set by the re-posting when the allocations changed

    //! The accounting row of the share being posted (RC) besides the fields common to the kinds.
    struct TLinhaParcelaOnline {
        int Ordem = 0, CodTPCC = 0, PlanoCC = 0, CodEmpSuc = 0, Empreendimento = 0;
        std::string ClassificacaoCC;
        TDateTime DataPagamento;
        bool Primeiro = false;
        bool DemitidoMes = false; //!< the employee left in the month: the termination's keys
        //! The share's FGTS: of the month (with the indemnified 13th salary's), of vacation (none here) and
        //! of the 13th salary (less the indemnified one's, never below 0).
        Currency ValorFGTS, ValorFGTSFE, ValorFGTS13;
        //! The FGTS of the whole employee (the fines of a termination are on it).
        Currency ValorFGTSAgrupado, ValorFGTSFEAgrupado, ValorFGTS13Agrupado;
    } FParcelaOnline;

private:
    void GravaCabecalho(TCalculo &prCalculo, const TResultadoFolhaComplementar &prResultado, int prOrdem, int prChave);
    void GravaVerbas(TCalculo &prCalculo, int prEmp, int prCol, int prRef, int prChave, int prOrdem);
    void GravaPensoes(TCalculo &prCalculo, int prEmp, int prCol, int prRef, int prChave, int prOrdem,
                      int prMesPagamento);
    void GravaDetalhes(TCalculo &prCalculo, TDAOFactory &prDetalhe, const TVerbasCalc *prVerbasColaborador, int prEmp,
                       int prCol, int prRef, int prChave, int prOrdem);
    void SetToken(const std::string &prNome, const std::string &prValor);
    void pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, const std::string &prVinculo,
                std::vector<Variant> prParamsVinculo, int prTipoAgrupamento, Currency prValor);
    void pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto, Currency prValor);
    //! Posts one FGTS amount of the share on the entry found (none, or a value of 0: nothing), its history
    //! complement after prPrefixo.
    void pLancaFGTS(const std::string &prFormula, const TConf_Online_Lista *prConf, Currency prValor,
                    const std::string &prPrefixo);
    //! The history complement of a posting of the type, with the share's tokens.
    std::string Complemento(const TConf_Online_Lista &prConf, TipoLanOnline prTipo);
};

} // namespace folha
