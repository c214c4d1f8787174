#pragma once
// The base of the managers of stored calculation headers: it carries the accounting manager, the
// inconsistency list and the calculation that hand over to the header's manager, and the virtual
// points where a kind says whether and how its rows are posted. It also drives the re-posting of
// stored calculations (ReContabiliza): the kind answers which links to delete, which rows to read
// and how to post them.
#include "platform/TDateTime.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uLinhasContabilizacaoOnline.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TRHCOLAB_CONTR;

//! The kind of stored calculation that a manager re-posts.
//! The normal payroll and its taker shares re-post as kind 8; the complementary payroll per taker as 9.
enum class TTipoCalculoRecontabiliza {
    tcrNenhum,
    tcrAdianta13,
    tcrDecimoTerc,
    tcrComplemento13,
    tcrFerias,
    tcrFolhaNormal = 8,
    tcrFolhaNormalTomador = 9
};
using TTipoCalcRecontabilizacao = TTipoCalculoRecontabiliza;

class TCalculoPadraoMGR : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    ~TCalculoPadraoMGR() override;
    std::string ClassName() const override { return "TCalculoPadraoMGR"; }

    //! Hands the accounting manager of the run over (not owned).
    virtual void SetContabiliza(TContabilizacaoMGR *prContabiliza) { FContabiliza = prContabiliza; }
    TContabilizacaoMGR *GetContabiliza() const { return FContabiliza; }
    //! Whether the kind posts its rows to the ledger; the base says yes when it has a manager.
    virtual bool DeveContabilizar() { return FContabiliza != nullptr; }
    virtual std::string GetOrdemCalc_Online() { return ""; }
    //! Whether an item row is posted (the base posts every row).
    virtual bool ContabilizaVerba() { return true; }
    virtual bool GetExibeInfColLan() { return true; }

    // --- Re-posting ------------------------------------------------------------------------------
    //! Posts again the stored calculations of the company between the dates (an end of 0 leaves the
    //! period open; with FContabIndCol, only employee FCodColInd in the month of the start) with the
    //! current accounting configuration: the old entries and their links are deleted and the new
    //! ones written in one transaction, only when every employee's postings balance and no error was
    //! added to the list. Answers the number of calculations posted; nothing is written when it
    //! raises or adds an error (then it answers -1).
    int ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                      TInconsistencias_JOV *prInconsistencias);

    //! Deletions of the link rows of the period (the caller deletes their entries first).
    virtual std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime, TDateTime, int, int,
                                                                   TInconsistencias_JOV *) {
        return {};
    }
    virtual bool FoiCriadoProcessoRecontabiliza() { return false; }
    virtual std::string GetDescricaoClasseRecontabiliza() { return ""; }
    //! Opens the previous month's values and the FGTS reversal values of the current row.
    virtual void AntesRecontabilizaCalcAtual(TDAOFactory *, TDAOFactory *) {}
    //! Selects (alias calc, no where clause) of the stored calculations and of their items.
    virtual std::string GetSqlCalc_Online(TDateTime, TDateTime, int) { return ""; }
    virtual std::string GetSqlVerbas_Online(TDateTime, TDateTime, int, int) { return ""; }
    virtual std::string GetWhereCalc_Online(TDateTime, TDateTime, int, int, TInconsistencias_JOV *) { return ""; }
    //! The current row's employee and month, to append to a where text.
    virtual std::string GetWhereColab_Online() { return ""; }
    //! The order of the current calculation's item rows (appended to their select).
    virtual std::string GetOrdemVerbas_Online() { return " order by calc.BDCODVER"; }
    virtual std::string GetWhereCalc_Online_Col(TDateTime, TDateTime, int, int, int, TInconsistencias_JOV *) {
        return "";
    }
    //! Fills the kind's accounting rows from the current rows (RC, RCV, RCA, RCE).
    virtual void CarregaLinhasOnline() {}
    //! Builds the postings of the kind's accounting rows in a new verification batch.
    virtual void ContabilizaClient() {}

    //! The current calculation row: the re-posting's stored row once it has one, else the online row.
    int RC_GetCodEmp();
    int RC_GetCodCol();
    int RC_GetRef();

    // --- The online accounting rows: the calculation row being built (RC) and its pay-item rows (RCV,
    // FClientVerbas), posted by the kind's ContabilizaClient. -----------------------------------------
    //! Empties the rows of the posting before a new one.
    void CriaEstruturaClientDataSetOnline();
    //! Starts a new calculation row; RC_PostContabilizacao ends it, deriving whether the employee was
    //! dismissed in the row's month (and a transfer's flag only then).
    void RC_AppendContabilizacao() { FLinhaRC = TLinhaCalculoOnline(); }
    void RC_PostContabilizacao();
    void RC_SetCodEmp(int prValor) { FLinhaRC.CodEmp = prValor; }
    void RC_SetCodCol(int prValor) { FLinhaRC.CodCol = prValor; }
    void RC_SetRef(int prValor) { FLinhaRC.Referencia = prValor; }
    void RC_SetNomeCol(const std::string &prValor) { FLinhaRC.NomeCol = prValor; }
    void RC_SetCodCC(int prValor) { FLinhaRC.CodCC = prValor; }
    void RC_SetData_Pagamento(TDateTime prValor) { FLinhaRC.DataPagamento = prValor; }
    void RC_SetClasse(int prValor) { FLinhaRC.Classe = prValor; }
    void RC_SetPlanoCC(int prValor) { FLinhaRC.PlanoCC = prValor; }
    void RC_SetClassificaCC(const std::string &prValor) { FLinhaRC.ClassificacaoCC = prValor; }
    void RC_SetLiquido(Currency prValor) { FLinhaRC.Liquido = prValor; }
    void RC_SetDATARESCISAO(TDateTime prValor) { FLinhaRC.DataRescisao = prValor; }
    void RC_SetTRANSFERENCIA(bool prValor) { FLinhaRC.Transferido = prValor; }
    void RC_SetOrdem(int prValor) { FLinhaRC.Ordem = prValor; }
    void Set_RC_CONTRATOINTERMITENTE(int prValor) { FLinhaRC.ContratoIntermitente = prValor; }
    void RC_SetPercMulta40(Currency prValor) { FLinhaRC.PercMulta40 = prValor; }
    void RC_SetPercMulta10(Currency prValor) { FLinhaRC.PercMulta10 = prValor; }
    void RC_SetCodEmpSuc(int prValor) { FLinhaRC.CodEmpSuc = prValor; }
    void RC_SetCodEmpreendimento(int prValor) { FLinhaRC.CodEmpreendimento = prValor; }
    void RC_SetTipoGRRF(int prValor) { FLinhaRC.TipoGRRF = prValor; }
    void RC_SetPrimeiro(bool prValor) { FLinhaRC.Primeiro = prValor; }
    void RC_SetValorFGTS(Currency prValor) { FLinhaRC.FGTSMes = prValor; }
    void RC_SetValorFGTSFE(Currency prValor) { FLinhaRC.FGTSFerias = prValor; }
    void RC_SetValorFGTS13(Currency prValor) { FLinhaRC.FGTS13 = prValor; }
    void RC_SetValorFGTSAgrupado(Currency prValor) { FLinhaRC.FGTSAgrupado = prValor; }
    void RC_SetValorFGTSFEAgrupado(Currency prValor) { FLinhaRC.FGTSFeriasAgrupado = prValor; }
    void RC_SetValorFGTS13Agrupado(Currency prValor) { FLinhaRC.FGTS13Agrupado = prValor; }
    bool RC_GetPrimeiro() const { return FLinhaRC.Primeiro; }
    bool RC_GetDemitidoMes() const { return FLinhaRC.DemitidoNoMes; }
    bool RC_GetTRANSFERENCIA() const { return FLinhaRC.Transferido; }
    const TLinhaCalculoOnline &RC_Linha() const { return FLinhaRC; }

    //! Starts a new pay-item row; RCV_PostVerbaContabilizacao adds it to FClientVerbas.
    void RCV_AppendVerbaContabilizacao() { FLinhaRCV = TLinhaVerbaCalculoOnline(); }
    void RCV_PostVerbaContabilizacao() { FClientVerbas.push_back(FLinhaRCV); }
    void RCV_SetRef(int prValor) { FLinhaRCV.Referencia = prValor; }
    void RCV_SetOrdem(int prValor) { FLinhaRCV.Ordem = prValor; }
    void Set_RCV_CONTRATOINTERMITENTE(int prValor) { FLinhaRCV.ContratoIntermitente = prValor; }
    void RCV_SETDATA(TDateTime prValor) { FLinhaRCV.Data = prValor; }
    void RCV_SetCodEmp(int prValor) { FLinhaRCV.CodEmp = prValor; }
    void RCV_SetCodCol(int prValor) { FLinhaRCV.CodCol = prValor; }
    void RCV_SetCodVer(int prValor) { FLinhaRCV.Verba.CodVer = prValor; }
    void RCV_SetDescVer(const std::string &prValor) { FLinhaRCV.Verba.Descricao = prValor; }
    void RCV_SetClassVer(const std::string &prValor) { FLinhaRCV.Verba.Classificacao = prValor; }
    void RCV_SetTipVer(int prValor) { FLinhaRCV.Verba.TipoVer = prValor; }
    void RCV_SetValor(Currency prValor) { FLinhaRCV.Verba.Valor = prValor; }
    void RCV_SetCodEmpSuc(int prValor) { FLinhaRCV.CodEmpSuc = prValor; }
    //! The pay-item rows posted, in the order they were added.
    std::vector<TLinhaVerbaCalculoOnline> FClientVerbas;

    TContabilizacaoMGR *FContabiliza = nullptr;       //!< accounting manager of the run (not owned)
    TInconsistencias_JOV *FInconsistencias = nullptr; //!< inconsistency list of the run (not owned)
    TRHCOLAB_CONTR *FCalculo = nullptr;               //!< the calculation whose rows are stored (not owned)
    bool FContabIndCol = false;                       //!< the re-posting concerns one employee
    int FCodColInd = 0;                               //!< that employee
    bool FEmRecontabilizacao = false;                 //!< inside ReContabiliza
    //! The kind of the stored calculations this manager re-posts (set by the kind's Inicializa).
    TTipoCalculoRecontabiliza FTipoCalculoRecontabiliza = TTipoCalculoRecontabiliza::tcrNenhum;
    //! The re-posting's rows: calculations (RC), items of the current one (RCV), previous month
    //! (RCA) and FGTS reversals (RCE).
    std::unique_ptr<TSQLMGR> FRC, FRCV, FRCA, FRCE;

protected:
    TLinhaCalculoOnline FLinhaRC;       //!< the online calculation row
    TLinhaVerbaCalculoOnline FLinhaRCV; //!< the pay-item row being added
};

} // namespace folha
