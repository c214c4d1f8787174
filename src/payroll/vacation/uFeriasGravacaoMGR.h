#pragma once
// The storage of one employee's vacation and its accounting: the header in the HR vacation table
// (QRH_EMP_TFERIAS) with its bases, taxes and net pay, the collective-vacation row, the vacation's pay
// items and alimony, one row per payroll month with its days, bases and taxes and the pay items of each
// month with the normal-payroll item that mirrors it, the calculation-base rows, the instalment items of
// the month and the 13th-salary advance paid with the vacation. The employee's postings are collected
// first; only an employee without new errors whose postings balance is stored, and the whole batch is
// one list of statements run with the postings in one transaction.
#include "engine/uFeriasVerbasDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "payroll/vacation/uVerbaFeDBMGR.h"
#include "platform/jovcomp/uTabela.h"

#include <memory>
#include <string>

namespace folha {

class TCalculo_Ferias;

#define TFERIAS_COLUNAS(C)                                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(DATE, FIMPERAQUISFE, "BDFIMPERAQUISFE")                                                                          \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(DATE, INIPERGOZOFE, "BDINIPERGOZOFE")                                                                            \
    C(DATE, FIMPERGOZOFE, "BDFIMPERGOZOFE")                                                                            \
    C(INT, REFPAGABOFE, "BDREFPAGABOFE")                                                                               \
    C(INT, REFINIFE, "BDREFINIFE")                                                                                     \
    C(MONEY, SALDOINIFE, "BDSALDOINIFE")                                                                               \
    C(MONEY, SALDOFIMFE, "BDSALDOFIMFE")                                                                               \
    C(INT, QTDGOZOFE, "BDQTDGOZOFE")                                                                                   \
    C(INT, QTDABONOFE, "BDQTDABONOFE")                                                                                 \
    C(DATE, DATAPAGFE, "BDDATAPAGFE")                                                                                  \
    C(MONEY, SALBASEFE, "BDSALBASEFE")                                                                                 \
    C(MONEY, SALBASEHEFE, "BDSALBASEHEFE")                                                                             \
    C(BOOL, COLETIVASFE, "BDCOLETIVASFE")                                                                              \
    C(MONEY, BASEFGTSFE, "BDBASEFGTSFE")                                                                               \
    C(MONEY, VALORFGTSFE, "BDVALORFGTSFE")                                                                             \
    C(MONEY, VALORFGTSCSFE, "BDVALORFGTSCSFE")                                                                         \
    C(MONEY, BFGTS13, "BDBFGTS13")                                                                                     \
    C(MONEY, FGTS13, "BDFGTS13")                                                                                       \
    C(MONEY, MAIORREMFE, "BDMAIORREMFE")                                                                               \
    C(MONEY, BASEINSSFE, "BDBASEINSSFE")                                                                               \
    C(MONEY, ALIQINSSFE, "BDALIQINSSFE")                                                                               \
    C(MONEY, VALORINSSFE, "BDVALORINSSFE")                                                                             \
    C(MONEY, BASEIRFE, "BDBASEIRFE")                                                                                   \
    C(MONEY, ALIQIRFE, "BDALIQIRFE")                                                                                   \
    C(MONEY, VALORIRFE, "BDVALORIRFE")                                                                                 \
    C(MONEY, BSALFAMFE, "BDBSALFAMFE")                                                                                 \
    C(MONEY, SALFAMFE, "BDSALFAMFE")                                                                                   \
    C(MONEY, DEPFE, "BDDEPFE")                                                                                         \
    C(INT, FALTASFE, "BDFALTASFE")                                                                                     \
    C(MONEY, FERIADOSFE, "BDFERIADOSFE")                                                                               \
    C(STR, COMPETENCIAFE, "BDCOMPETENCIAFE", 7)                                                                        \
    C(MONEY, BASEIROUTFE, "BDBASEIROUTFE")                                                                             \
    C(MONEY, VALORIROUTFE, "BDVALORIROUTFE")                                                                           \
    C(MONEY, ESTPROVFE, "BDESTPROVFE")                                                                                 \
    C(MONEY, BASEPISFE, "BDBASEPISFE")                                                                                 \
    C(MONEY, Liquido, "BDLIQUIDO")                                                                                     \
    C(MONEY, LiquidoA13, "BDLIQUIDOA13")                                                                               \
    C(BOOL, CALCA13FE, "BDCALCA13FE")                                                                                  \
    C(INT, TIPOA13FE, "BDTIPOA13FE")                                                                                   \
    C(MONEY, PERCA13FE, "BDPERCA13FE")                                                                                 \
    C(MONEY, VALSALMINVIGENTE, "BDVALSALMINVIGENTE")                                                                   \
    C(MONEY, CREDITOFE, "BDCREDITOFE")                                                                                 \
    C(MONEY, DEBITOFE, "BDDEBITOFE")                                                                                   \
    C(MONEY, BASEIRBRUTARED, "BDBASEIRBRUTARED")                                                                       \
    C(MONEY, BASEIR13BRUTARED, "BDBASEIR13BRUTARED")                                                                   \
    C(MONEY, VALORIRBRUTARED, "BDVALORIRBRUTARED")                                                                     \
    C(MONEY, VALORIR13BRUTARED, "BDVALORIR13BRUTARED")                                                                 \
    C(MONEY, VALORRED, "BDVALORRED")                                                                                   \
    C(MONEY, VALOR13RED, "BDVALOR13RED")                                                                               \
    C(MONEY, DIASLICFE, "BDDIASLICFE")                                                                                 \
    C(MONEY, BRATAPOFE, "BDBRATAPOFE")                                                                                 \
    C(MONEY, DEPIROUTFE, "BDDEPIROUTFE")                                                                               \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(DATE, DATAAVISO, "BDDATAAVISO")                                                                                  \
    C(INT, TEMPOSERVFE, "BDTEMPOSERVFE")

#define TFERIASBASECALC_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, INIPERAQUISFE, "BDINIPERAQUISFE")                                                                          \
    C(INT, CODFE, "BDCODFE")                                                                                           \
    C(INT, CODFEBC, "BDCODFEBC")                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, VALOR, "BDVALOR")                                                                                         \
    C(STR, DESCFEBC, "BDDESCFEBC", 300)

//! What a stored vacation was calculated on: the base salary (item 0) and each overtime item of the
//! averages, described as "<code>_<description>_<value>" (BDCODFEBC is numbered by the database).
class TFeriasBaseCalc : public TDAOFactory {
    FOLHA_TABELA(TFeriasBaseCalc, TFERIASBASECALC_COLUNAS)
};

class TFeriasBaseCalcMGR : public tabela::TMgr<TFeriasBaseCalcMGR, TFeriasBaseCalc> {
    FOLHA_MGR(TFeriasBaseCalcMGR, "QRH_EMP_TFERIASBASECALC", "tbFeriasBaseCalc", tabela::RHEmpresa)
    FOLHA_GRAVACAO(FeriasBaseCalc)
};

//! The header of a stored vacation, with the columns its calculation writes.
class TFerias : public TCalculo13PadraoMGR {
    FOLHA_TABELA_DE(TFerias, TCalculo13PadraoMGR, TFERIAS_COLUNAS)
};

class TFeriasGravacaoMGR : public tabela::TMgr<TFeriasGravacaoMGR, TFerias> {
    FOLHA_MGR(TFeriasGravacaoMGR, "QRH_EMP_TFERIAS", "tbFeriasGravacao", tabela::RHEmpresa)

public:
    ~TFeriasGravacaoMGR() override;
    bool Inicializa() override;
    //! Opens empty write sets and empties the queued statements.
    void PrepareGravacao();
    //! Stores one employee's vacation (the calculation's current row); false, with nothing written,
    //! when its postings added errors or do not balance, or it has nothing to store (intermittent and
    //! Verde Amarelo contracts are stored regardless).
    bool PostFerias(TCalculo_Ferias *prCalculo);
    //! The batch as one list of statements: the queued deletions and updates, then the inserts of the
    //! header, collective, item, month and month-item rows, the advance, alimony and base rows.
    std::unique_ptr<TListaScript> CommitFeriasScript();
    //! Writes the batch at once, in one transaction.
    void CommitFerias();
    void RollbackFerias();
    //! The date of the vacation's postings: the enjoyment start when it is earlier than the payment,
    //! the allowance month's first day for a vacation of sold days only paid later, else the payment.
    TDateTime GetDataContabilizacao(TDateTime prPagamento) const;
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    // --- re-posting -------------------------------------------------------------------------------------
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de férias"; }
    //! The stored vacations paid in the period, one line per receipt (alias calc).
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    //! The items of those vacations (alias vcalc; calc is the vacation record).
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    //! The company's vacations paid in the period that the calculation stored (they have items).
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    //! The current line's vacation: employee, acquisition start and vacation code.
    std::string GetWhereColab_Online() override;
    std::string GetOrdemVerbas_Online() override { return " order by vcalc.BDCODVER"; }
    //! The accounting rows of the current stored vacation, dated as its calculation dated them.
    void CarregaLinhasOnline() override;

    // --- fields -------------------------------------------------------------------------------------------
    std::unique_ptr<TDAOFactory> FDaoFeriasColetivas;               //!< collective-vacation rows
    std::unique_ptr<TVerbaFeMGR> FDAOVerbasGravacao;                //!< the vacation's pay items
    std::unique_ptr<TFeriasRefMGR> FDAOFeriasRefGravacao;           //!< one row per payroll month
    std::unique_ptr<TVerbaRFEMGR> FDAOVerbasFeriasRefGravacao;      //!< the pay items of each month
    std::unique_ptr<TAd13SalarioMGR> FDAOA13Sal;                    //!< the advance paid with the vacation
    std::unique_ptr<TQRHF_EMP_TFEPENSAO_DEPMGR> FDAODepPensao;      //!< alimony rows
    std::unique_ptr<TFeriasBaseCalcMGR> FDAOFeriasBaseCalc;         //!< calculation-base rows
    TCalculo_Ferias *FCalculoFerias = nullptr;                      //!< the calculation being stored
    TDateTime FIniGozo;   //!< the enjoyment start of the period being posted (null: none)
    Currency FDiasAbono;  //!< sold days of that period
    int FRefAbono = 0;    //!< month the sold days are paid (YYYYMM)
    int FRefPagto = 0;    //!< month of the payment date (the reference month without one)
    TDateTime FIniPerAquis; //!< acquisition start of the vacation being posted (its link rows' key)
    int FCodFerias = 0;     //!< its vacation code
    // What the calculation-base row being written describes.
    Currency FValSalBase;   //!< the monthly salary
    int FCodVerba = 0;      //!< an overtime item of the averages
    std::string FDescVerba; //!< its description
    Currency FValVerba;     //!< its value

protected:
    const TContabil13 &Contabil() const override;
    std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const override;
    const TRecontabil13 &Recontabil() const override;
    TDateTime DataLancamento(int prRef, TDateTime prPagamento) const override;
    bool ContabilizaLinhaVerba(const TLinhaVerba13Online &prLinha) const override;

private:
    void GravaCabecalho(TCalculo_Ferias &prCalc);
    void GravaMeses(TCalculo_Ferias &prCalc);
    void GravaBasesCalculo(TCalculo_Ferias &prCalc);
    //! The normal-payroll item a month's vacation item is read back as (0: none).
    int VerbaFolhaNormal(TCalculo_Ferias &prCalc, const TVerbaCalc &prVerba);
};

} // namespace folha
