#pragma once
// The record manager of the payroll split among service takers: each share of an employee's month
// (one calculation per taker row, made by the split) becomes a header, its items, item details,
// alimony and instalment details, kept in write sets until the batch commits as one list of
// statements (deletions first). Before a share is appended its net pay, items and FGTS are posted
// to the ledger in a batch of its own, and the share is stored only when that batch balances. Also:
// the queries and deletions of stored shares, their re-posting, and the FGTS corrections of SEFIP.
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/taker/uFolhaTomadorDB.h"
#include "platform/jovcomp/uContabilizacao.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TContabilizacaoMGR;
class TQEF_EMP_TCADEMPREENDIMENTOMGR;

//! What identifies a share besides the employee's calculation: its taker row.
struct TTomadorDaParcela {
    int Ordem = 0;            //!< BDORDEM of the taker row (QRHF_EMP_TPREPFN)
    TDateTime DataEntrada;    //!< entry date of the taker row
    TDateTime HoraEntrada;    //!< entry time of the taker row
    int CodCC = 0;            //!< cost centre of the taker (BDCODTPCC; 0: none)
    int PlanoCC = 0;          //!< cost-centre plan (BDCODCENTRO)
    std::string ClassificacaoCC; //!< the cost centre's accounting classification
    bool Primeiro = false;    //!< the employee's first share of the month
    //! At a termination: the FGTS all the employee's shares deposit, on which the fines are due (posted
    //! with the first share).
    Currency FGTSMulta;
};

class TFolhaTomadorMGR : public tabela::TMgr<TFolhaTomadorMGR, TFolhaTomador> {
    FOLHA_MGR(TFolhaTomadorMGR, "QRHF_EMP_TFOLHATOMADOR", "tbFolhaTomador", tabela::FolhaEmpresa)

public:
    ~TFolhaTomadorMGR() override;

    //! A reading manager (prCad chooses the registration data module); no companions.
    static TFolhaTomadorMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The writing manager of a run, with its companions.
    static TFolhaTomadorMGR *CreateMgrGravacao(TComponent *prOwner);
    //! A further reading manager for the FGTS corrections.
    static TFolhaTomadorMGR *CreateMgr_Ind(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    // --- storage ---------------------------------------------------------------------------------
    //! Opens empty write sets and empties the statement queue.
    void PrepareGravacao();
    //! Queues the deletion of every stored share of the employee's month (with their postings), to run
    //! before the inserts of the commit.
    void ExcluiParcelasNoCommit(int prCodEmp, int prCodCol, int prRef);
    //! Posts the share to the ledger in a batch of its own and appends its rows: the share's items and
    //! alimony come from prParcela, its bases and taxes from prResultado (the share's own figures),
    //! its item details from prResultado.Detalhe. Appends nothing (false) when the share has no item,
    //! when posting added errors, or when its batch does not balance.
    bool PostCalculo(TCalculo *prParcela, const TResultadoFolhaNormal &prResultado, const TTomadorDaParcela &prTomador);
    //! Opens the shares of one employee: from here to ConcluiColaborador they are stored all or none
    //! (an employee still open, whose posting an exception stopped, is taken back first).
    void IniciaColaborador();
    //! Closes the employee's shares. When every share posted was accepted their postings join the run's
    //! and their rows stay (true); when one was refused (its postings add errors or do not balance),
    //! every row, queued statement and posting of the employee since IniciaColaborador is taken back and
    //! the shares after the refused one are not posted (false).
    bool ConcluiColaborador();
    //! Writes one share at once, outside the write sets: its header with the bases and taxes of the
    //! share's interpreter and its items with a value. No posting.
    void GravaCalculo(TCalculo *prCalculo, int prOrdem);
    //! The batch as statements: the queue, then the inserts of header, items, details, alimony and
    //! instalment details (a new list, the caller's).
    std::unique_ptr<TListaScript> CommitCalculoScript();
    //! Writes the batch at once (all or nothing) and empties the write sets.
    void CommitCalculo();
    //! Empties the write sets (the queue too).
    void RollbackCalculo();

    // --- queries and deletions -------------------------------------------------------------------
    //! Opens the stored shares of the conditions (company and employee conditions checked to name only
    //! codes; reference and order 0: any).
    void Select_Calc(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int prOrdem);
    //! The share is stored (from the loaded rows when open, else from the database).
    bool SearchCalculo(int prCodEmp, int prCodCol, int prRef, int prOrdem);
    //! The share is stored; leaves the manager closed.
    bool SearchProcessoCalculo(int prCodEmp, int prCodCol, int prRef, int prOrdem);
    //! The employee's normal payroll of the month is stored per taker (a share of his own, not the mere
    //! marker a complementary payroll leaves).
    static bool TemFolhaPorTomador(int prCodEmp, int prCodCol, int prRef);
    //! The pay item is stored in the share.
    static bool SearchVerbaCalculo(TComponent *prOwner, int prCodEmp, int prCodCol, int prRef, int prOrdem,
                                   int prCodVer);
    //! Deletes one share at once (its items, details, alimony and postings leave with it).
    void ExcluiCalc(int prCodEmp, int prCodCol, int prRef, int prOrdem);

    // --- accounting ------------------------------------------------------------------------------
    //! Fills the accounting rows of the share (calculation row and items with a value).
    void AddOnLine(TCalculo *prParcela, const TResultadoFolhaNormal &prResultado, const TTomadorDaParcela &prTomador);
    //! The share's FGTS amounts on its calculation row; at a termination whose FGTS goes to the guide
    //! (GRRF 1 or 2), the first share (prTomador.Primeiro) also carries the employee's balance, fines'
    //! rates, 13th-salary reversals and previous month, read from the employee calculation prCalculo.
    void ContabilizaFGTS(const TResultadoFolhaNormal &prResultado, TCalculo *prCalculo = nullptr,
                         const TTomadorDaParcela *prTomador = nullptr);
    //! What a share deposits at a termination: its month's FGTS with the indemnified vacation and 13th
    //! salary, its vacation's and its 13th salary's net of those (never below 0).
    static Currency DepositosFGTSRescisao(const TResultadoFolhaNormal &prResultado);
    //! Builds the share's postings in a new verification batch.
    void ContabilizaClient() override;
    //! Whether a pay item's row is posted (items the register marks as not posted are not).
    bool ContabilizaVerba(const TLinhaVerbaOnline &prLinha);

    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha normal (tomador)"; }
    void AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) override;
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                        int prCodCol, TInconsistencias_JOV *prInconsistencias) override;
    std::string GetOrdemCalc_Online() override;
    void CarregaLinhasOnline() override;

    // --- FGTS corrections of SEFIP -----------------------------------------------------------------
    //! Append to prScript the correction of the month's FGTS (vacation's, 13th salary's) of the
    //! employee's shares: the difference between prValor and what the shares of the taker prCodCC (0: the
    //! shares without cost centre) store goes to the first of them, and its FGTS posting, found through
    //! the link rows prVinculos (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDFORMULA, BDCHAVE), takes the
    //! new amount (sides swapped when the sign changes; the link row deleted when the new value is 0).
    static void UpdateFGTS_Script(TListaScript &prScript, int prCodEmp, int prCodCol, int prCodCC, int prRef,
                                  double prValor, Currency prAnterior, TDAOFactory &prVinculos);
    static void UpdateFGTSFE_Script(TListaScript &prScript, int prCodEmp, int prCodCol, int prCodCC, int prRef,
                                    double prValor, Currency prAnterior, TDAOFactory &prVinculos);
    static void UpdateFGTS13_Script(TListaScript &prScript, int prCodEmp, int prCodCol, int prCodCC, int prRef,
                                    double prValor, Currency prAnterior, TDAOFactory &prVinculos);
    //! Write the whole new value on the first share of the month at once (no posting touched).
    void UpdateFGTS(int prCodEmp, int prCodCol, int prCodCC, int prRef, double prValor);
    void UpdateFGTS13(int prCodEmp, int prCodCol, int prCodCC, int prRef, double prValor);

    TVerbasFolhaTomadorMGR *FDAOVerbasGrav = nullptr;      //!< write set of the items
    TQRHF_EMP_TVERBAFT_DETMGR *FDAODetVerba = nullptr;     //!< write set of the item details
    TDepPensaoFTMGR *FDAODepPensao = nullptr;              //!< write set of the alimony
    TQRHF_EMP_TPARCDETCALCMGR *FDAOParcDet = nullptr;      //!< write set of the instalment details
    TListaScript FListaExclusao;                           //!< statements run before the inserts
    bool FProcessoRecontabiliza = false;                   //!< inside the re-posting process
    //! The run's online accounting configuration.
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao;
    int FEmpConfiguracao = 0, FRefConfiguracao = 0;
    TArrayComplemento FArrayComp; //!< history tokens of the postings
    //! The accounting rows of the share being posted.
    TLinhaCalculoOnline FLinhaCalculo;
    int FOrdem = 0, FCodCC = 0, FPlanoCC = 0;
    std::vector<TLinhaVerbaOnline> FLinhasVerbas;
    //! Runs inside the background service: gaps become process occurrences, not errors.
    bool FServicoAutomatico = false;
    //! A termination's share being posted: the employee's first (carries the fines), the fines' base and
    //! what the guide takes over.
    bool FPrimeiro = false;
    Currency FFGTSMulta;
    std::vector<TLinhaEstornoFGTSOnline> FLinhasEstorno;
    std::vector<TLinhaMesAnteriorOnline> FLinhasMesAnterior;

private:
    //! The employee whose shares are being posted (IniciaColaborador): the queue as it stood before
    //! them and the postings of the shares accepted so far, held back until every share is accepted.
    struct TColaboradorAberto {
        bool Aberto = false, Recusado = false;
        int CodEmp = 0, CodCol = 0, Ref = 0;
        TListaScript ListaAntes;
        std::vector<TLancamentoContabil> Lancamentos;
    } FColaborador;
    void DescartaColaborador();
    void SetToken(const std::string &prNome, const std::string &prValor);
    void GravaCabecalho(const TResultadoFolhaNormal &r, Currency prINSSMes, Currency prINSSFeriasFolha,
                        int prCategoria, Currency prPercRAT);
    void GravaDetalhes(int prCodEmp, int prCodCol, int prRef, int prOrdem, TDAOFactory &prDetalhe,
                       const TVerbasCalc &prVerbas, int prTipoCalculo);
    void GravaPensoes(TCalculo &prCalculo, int prCodEmp, int prCodCol, int prRef, int prOrdem,
                      TDateTime prDataPagamento);
    void pContabilizaSalario(const TConf_Online_Lista *prConf, TDateTime prData);
    void pContabilizaVerba(const TLinhaVerbaOnline &prLinha, const TConf_Online_Lista *prConf, TDateTime prData);
    void pContabilizaFGTS(const std::string &prFormula, const TConf_Online_Lista *prConf, Currency prValor,
                          TDateTime prData, const std::string &prPrefixo = "");
    void pLancaContabilidade(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                             const std::string &prVinculo, std::vector<Variant> prParamsVinculo, int prTipoAgrupamento,
                             Currency prValor, TDateTime prData);
};

} // namespace folha
