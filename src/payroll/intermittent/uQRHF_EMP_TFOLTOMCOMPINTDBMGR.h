#pragma once
// The record manager of the complementary payroll of an intermittent convocation split among service
// takers: each share (the convocation's complementary payroll cut for one taker row) becomes a header, its
// items, item details and alimony, kept in write sets until the batch commits as one list of statements
// (the split's deletions first). Each share keeps a bare row of the month's per-taker intermittent payroll
// tagged with its payment date. Its accounting posting is the share's own: net pay, items and FGTS dated
// on the payment date, on the taker's cost centre; only the employee's first share carries the fines of a
// termination, on the employee's whole FGTS.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDB.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/ombrel/uLinhasContabilizacaoOnline.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;

//! The share being stored besides its calculation: its taker row and the employee's whole payroll.
struct TParcelaCompIntTomador {
    bool Primeiro = false;       //!< the employee's first share of the convocation
    int Ordem = 0;               //!< BDORDEM of the taker row
    int CodTPCC = 0;             //!< the taker's cost centre (BDCODTPCC)
    int PlanoCC = 0;             //!< its cost-centre register (BDCODCENTRO)
    std::string ClassificacaoCC; //!< the cost centre's accounting classification
    int Contrato = 0;            //!< the convocation (BDCODCONTTI)
    //! The convocation's whole complementary payroll, of which the share is a part.
    const TResultadoFolhaComplementar *Colaborador = nullptr;
    //! The debit and credit the share's own postings added to the employee's batch (without them the
    //! header takes the batch's totals).
    bool TotaisDaParcela = false;
    Currency Debito, Credito;
};

//! The accounting rows (RC, RCV) are the platform's online rows, beside the table class.
class TQRHF_EMP_TFOLTOMCOMPINTMGR : public tabela::TMgr<TQRHF_EMP_TFOLTOMCOMPINTMGR, TQRHF_EMP_TFOLTOMCOMPINT>,
                                    public TLinhasContabilizacaoOnline {
    FOLHA_MGR(TQRHF_EMP_TFOLTOMCOMPINTMGR, "QRHF_EMP_TFOLTOMCOMPINT", "tbQRHF_EMP_TFOLTOMCOMPINT", tabela::FolhaEmpresa)

public:
    ~TQRHF_EMP_TFOLTOMCOMPINTMGR() override;

    //! The writing manager of a run: items, alimony and details of the shares, the query of the bare
    //! intermittent rows and the register of real-estate developments.
    static TQRHF_EMP_TFOLTOMCOMPINTMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens the empty write sets of header, items, alimony and details (the statement lists stay).
    void PrepareGravacao();
    //! Appends one share: header, items, alimony and details, and queues the bare row of the month's
    //! per-taker intermittent payroll the share relies on. prCalculo holds the share's items and alimony,
    //! prResultado the share's figures with the employee's earlier payrolls. Nothing is appended (false)
    //! when the share has nothing to pay (an error names it), when the run's errors grew while it was
    //! posted or when the employee's accounting batch does not balance.
    bool PostFolhaComplementar(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado,
                               const TParcelaCompIntTomador &prParcela);
    //! Runs the queued deletions, then writes the write sets at once (the bare rows of FListaFN are left
    //! to the script commit).
    void CommitFolhaComplementar();
    //! The batch as statements: deletions, bare rows, then the inserts of headers, items, details and
    //! alimony (a new list, the caller's); both statement lists are emptied.
    std::unique_ptr<TListaScript> CommitFolhaComplementarScript();
    //! Empties the write sets: items, alimony, details, then headers (not the statement lists).
    void RollbackFolhaComplementar();
    //! Runs the queued deletions at once and empties the list.
    void ExcluiDadosLista();

    // --- accounting (uQRHF_EMP_TFOLTOMCOMPINTContabilizacao.cpp) ---------------------------------
    //! Fills the share's accounting rows: the calculation row (RC) on the taker's cost centre and one
    //! pay-item row (RCV) per item the register posts.
    void AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &prResultado,
                   const TParcelaCompIntTomador &prParcela);
    //! The FGTS of the share and of the whole employee on the calculation row (the flag changes nothing:
    //! the fines go with the first share, which the row says).
    void ContabilizaFGTS(bool prFGTSMesAnterior, const TResultadoFolhaComplementar &prResultado,
                         const TParcelaCompIntTomador &prParcela);
    //! Adds the postings of the current share to the employee's open batch.
    void ContabilizaClient() override;
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha complementar intermitente"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prCodEmpSuc) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetOrdemVerbas_Online() override { return " order by VERCALC.BDCODVER"; }
    //! The re-posting of one employee: the period's shares of the employee.
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    void CarregaLinhasOnline() override;

    TListaScript FListaFN;                                   //!< bare rows of the per-taker intermittent payroll
    TQRHF_EMP_TVERBAFCTINT_DETMGR *FDAODetVerba = nullptr;   //!< write set of the item details
    std::unique_ptr<TSQLMGR> FDAOAux;                        //!< the query of the bare rows
    TQRHF_EMP_TVERBAFCTOMINTMGR *FDAOVerbaFC = nullptr;      //!< write set of the items
    TQRHF_EMP_TFCTINTPENSAO_DEPMGR *FDAODepPensao = nullptr; //!< write set of the alimony
    std::unique_ptr<TQEF_EMP_TCADEMPREENDIMENTOMGR> FDAOIncorporadora; //!< developments per cost centre
    TListaScript FListaExclusao;                                       //!< deletions, run first
    TArrayComplemento FArrayComp;                                      //!< history tokens of the share's postings
    std::string FFiltroMudaAlocacao; //!< set by the re-posting when the allocations changed
    //! The online accounting configuration the postings read (the run's, loaded by the employee's first
    //! share).
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfContas;

private:
    //! The configuration the postings read: the accounting manager's.
    TCONF_CONTAS_ONLINEMGR &Configuracao();
    void GravaCabecalho(const TResultadoFolhaComplementar &prResultado, const TResultadoFolhaComplementar &prTodo);
    void GravaVerbas(TCalculo &prCalculo, int prEmp, int prCol, int prCont, int prRef, int prChave, int prOrdem);
    void GravaPensoes(TCalculo &prCalculo, int prEmp, int prCol, int prCont, int prRef, int prChave, int prOrdem,
                      int prMesPagamento);
    void GravaDetalhes(TDAOFactory &prDetalhe, int prEmp, int prCol, int prCont, int prRef, int prChave, int prOrdem);
    void SetToken(const std::string &prNome, const std::string &prValor);
    void pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, const std::string &prVinculo,
                std::vector<Variant> prParamsVinculo, int prTipoAgrupamento, Currency prValor);
    void pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto, Currency prValor);
};

} // namespace folha
