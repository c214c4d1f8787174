#pragma once
// The record manager of the normal payroll: the only writer of its stored results. The
// calculation hands it one employee at a time (PostFolhaNormal): after the employee's accounting
// batch is checked, it queues the deletion of the previous result with the same key and appends
// the new rows (header, items, item details, alimony per dependant, history) to its write sets;
// the batch commit takes them as one list of statements (CommitFolhaNormalScript), deletions
// first, run in one transaction with the accounting entries.
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uDepPensaoFNDBMGR.h"
#include "payroll/normal/uFolhaNormalDB.h"
#include "payroll/normal/uHist_FolhaCompDBMGR.h"
#include "payroll/normal/uVerbaFNDetalheDBMGR.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TIntCalc;
class TVerbasCalc;

//! What the normal payroll's calculation hands to the post besides its current row, reference,
//! payment date, items and alimony lists: the interpreter's results (each rounded to 4 decimals)
//! and the calculation's own answers, named after the getters that give them.
struct TResultadoFolhaNormal {
    TDateTime DataPrevisaoCalculo; //!< GetDataPrevisaoCalculo
    bool DemitidoNoMes = false;
    bool FolhaAutomatica = false; //!< calculated by the background service
    Currency SalBaseDiaFolha;     //!< GetSalBaseDiaFolha_HoristaEsp with the reduction check
    // INSS
    Currency BaseINSS, AliqINSS, ValINSS, BaseINSSAP, ValorINSSAP, BaseINSS13AP, ValorINSS13AP;
    Currency BaseINSS13, BINSS13Pago, AliqINSS13, ValINSS13, BaseINSSFeFol, ValINSSFeFol, AliqINSSFeFol;
    Currency BaseINSSCalcMV;   //!< cached "baseinsscalcMV" at the reference (0 when not evaluated)
    Currency BaseINSSCalcMV13; //!< cached "baseinsscalcMV13"
    Currency BINSSNMVNovo, BINSS13MVNovo, BaseMV, ValMaiorRem;
    // IRRF
    Currency BaseIR, AliqIR, ValIR, BaseIRFe, ValIRFe, BaseIR13, BIR13Pago, AliqIR13, ValIR13, DepIrCalc;
    Currency ValorDescontoSimplificado, DiferencaDeducoes, DiferencaDeducoesDecimo;
    int TipoDeducaoUtilizada = 0, TipoDeducaoUtilizadaDecimo = 0;
    Currency BaseIRBruta, BaseIR13Bruta, ValorIRBruto, ValorIR13Bruto, ValorRedutor, Valor13Redutor;
    // FGTS
    Currency BaseFGTS, ValFGTS, ValFGTSCS, BaseFGTSFeFol, ValFGTSFeFol, ValFGTSFeInd, BaseFGTS13, ValFGTS13,
        ValFGTSCS13, ValFGTS13Ind;
    Currency BaseFGTSMensal_eSocial, ValorFGTSMensal_eSocial, BASEFGTS13_eSocial, ValorFGTS13_eSocial,
        BaseFGTSIndenizado_eSocial, ValorFGTSIndenizado_eSocial;
    // PIS, family allowance, maternity, other bases
    Currency BaseFNPIS, BaseFEPIS, Base13PIS, BaseSF, ValorSFVerba, BaseMaternidade, BaseMaternidadeFN,
        BaseMaternidade13FN, ValRais, BaseHE, Liquido, ValorCovid19Verba;
    std::array<bool, 12> Direito13PBM{}; //!< GetDireito13PBM of each month of the reference's year
    //! The detail rows built after the calculation (BDCODEMP, BDCODCOL, BDCODVER, BDREFFN, BDITEM,
    //! BDTIPODET, BDNIVELDET, BDORDEMDETALHE, BDREFV, BDREFAUXV, BDVALV, BDIGNREFAV, BDIGNREFV,
    //! BDIGNVALV, BDDETALHE, BDINFAUX); none when null.
    TDAOFactory *Detalhe = nullptr;
    bool CalcFolCompFN = false; //!< the payroll pays complementary items of earlier months
};

class TFolhaNormalMGR : public tabela::TMgr<TFolhaNormalMGR, TFolhaNormal> {
    FOLHA_MGR(TFolhaNormalMGR, "QRHF_EMP_TFOLHANORMAL", "tbFolhaNormal", tabela::FolhaEmpresa)

public:
    ~TFolhaNormalMGR() override;

    //! Reading (prCad false) or writing manager of the headers.
    static TFolhaNormalMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    //! The write manager of a calculation run, with its companions.
    static TFolhaNormalMGR *CreateMgrGravacao(TComponent *prOwner);
    //! Makes this manager the write manager: its index and its companions, owned by it.
    void CriaGravacao();
    bool Inicializa() override;

    //! Opens empty write sets and clears the deletion queue.
    void PrepareGravacao();
    //! Posts one employee (the calculation's current row); false, with nothing written, when the
    //! posting added errors to the run's list or the employee's accounting batch does not balance.
    bool PostFolhaNormal(TCalculo *prCalculo, const TResultadoFolhaNormal &prResultado);
    //! Collects the employee's accounting postings in a new verification batch of FContabiliza.
    virtual void AddOnLine(TCalculo *prCalculo, TIntCalc *prIntCalc);
    //! The batch as one list of statements: queued deletions, then the inserts of every write set.
    std::unique_ptr<TListaScript> CommitFolhaNormalScript();
    //! Writes the write sets directly, without the accounting manager.
    void CommitFolhaNormal();
    //! Empties the write sets (not the deletion queue).
    void RollbackFolhaNormal();

    //! A normal payroll of the employee's month is stored.
    bool SearchCalculo(int prCodEmp, int prCodCol, int prRef);
    //! The stored normal payroll of the employee's month has an item with a frozen part.
    bool TemVerbaCongelada(int prCodEmp, int prCodCol, int prRef);
    //! The statements that remove the stored result of an employee's month before it is written again.
    static TListaScript ExclusaoCalculo(int prCodEmp, int prCodCol, int prRef);
    //! Writes the bases, rates and amounts of the header's current row by the storage rules.
    void GravaBases(const TResultadoFolhaNormal &r, Currency prINSSMes, Currency prINSSFeriasFolha, int prCategoria,
                    Currency prPercRAT);

    TVerbaFNMGR *FVerbasGravacao = nullptr;         //!< write set of the items
    TListaScript FListaExclusao;                    //!< statements run before the inserts
    THist_FolhaCompMGR *FDAOHist_Detalhe = nullptr; //!< write set of the history
    TVerbaFNDetalheMGR *FDAODetVerba = nullptr;     //!< write set of the item details
    TDepPensaoFNMGR *FDAODepPensao = nullptr;       //!< write set of the alimony per dependant
    bool FProcessoRecontabiliza = false;            //!< inside the re-posting process
    bool FApresentouMensagemESocial = false;

private:
    //! Refuses a text longer than its column, naming the column.
    static void VerificaTexto(const TDAOFactory &prDao, const char *prCampo, const std::string &prTexto);
    void VerificaTextosVerbas(const TVerbasCalc &prVerbas);
    void GravaDetalhes(int prCodEmp, int prCodCol, int prRef, TDAOFactory &prDetalhe, const TVerbasCalc &prVerbas);
    void GravaPensoes(TCalculo &prCalculo, int prCodEmp, int prCodCol, int prRef, TDateTime prDataPagamento);
};

} // namespace folha
