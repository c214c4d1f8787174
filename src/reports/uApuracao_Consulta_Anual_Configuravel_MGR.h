#pragma once
// The configurable annual consultation of a plan: the plan's lines (TCONFCONSFORM) evaluated for each
// chosen company and month, per employee or as the company's total, for one payroll kind, and stored in
// QRHF_REL_CONS_ANUAL_CONF for the annual report.
//
// A line is a formula of the payroll vocabulary (evaluated by TIntCalc_AnualConf for the employee's month)
// or a keyword: PROVENTOS, DESCONTOS, PROVENTOS_INF, DESCONTOS_INF (a header, one line per item of that
// kind in description order, a total), LIQUIDO (earnings less deductions) and BASESCALCULO (the month's
// calculation bases). The stored rows of the plan, companies, months, payroll kind and totalizer (and the
// employee, when one is asked) are replaced in one transaction at the end of the run: a run that fails or
// is stopped leaves the earlier rows as they were.
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uApuracao_Consulta_Configuravel_Padrao_MGR.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uTabela.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class T13SalarioMGR;
class TAd13SalarioMGR;
class TFichaRaisMGR;
class TInconsistencias_JOV;
class TIntCalc_AnualConf;
class TVerbasCalc;
class TSQLMGR;

//! The sub-line numbers of one employee, line and class: the next number for each new description.
class TOrdemAux {
public:
    //! The number given to the (upper-cased) description, or the next one.
    int getOrdem(const std::string &prDescricao);
    std::map<std::string, int> wListaOrdem;
    int wMaxOrdem = 0;
};

//! The consultation: a data set of result rows (the table class below) that runs the plan.
class TApuracao_Consulta_Anual_Configuravel_MGR : public TApuracao_Consulta_Configuravel_Padrao_MGR {
public:
    using TApuracao_Consulta_Configuravel_Padrao_MGR::TApuracao_Consulta_Configuravel_Padrao_MGR;
    ~TApuracao_Consulta_Anual_Configuravel_MGR() override;
    bool Inicializa() override;

    // --- what the host sets before Execute (besides the base's companies, plan and panel) -----------
    int FRefInicial = 0;                             //!< first month YYYYMM
    int FRefFinal = 0;                               //!< last month YYYYMM
    int FTipoFolha = 0;                              //!< payroll-kind index: 0 normal, 1 vacation, ... 7 one-off
    int FTotalizador = 1;                            //!< 0 company total, 1 per employee
    std::string FCodCla;                             //!< class condition on BDCODCLA ("" every class)
    int FColaborador = 0;                            //!< only this employee (0: every employee)
    TInconsistencias_JOV *FInconsistencia = nullptr; //!< the run's inconsistency list (nothing is added to it)
    int RefInicial() const { return FRefInicial; }
    int RefFinal() const { return FRefFinal; }
    int TipoFolha() const { return FTipoFolha; }
    int Totalizador() const { return FTotalizador; }
    const std::string &CodCla() const { return FCodCla; }
    TInconsistencias_JOV *Inconsistencia() const { return FInconsistencia; }
    void SetRefInicial(int prRef) { FRefInicial = prRef; }
    void SetRefFinal(int prRef) { FRefFinal = prRef; }
    void SetInconsistencia(TInconsistencias_JOV *prLista) { FInconsistencia = prLista; }

    //! The month's interpreter that evaluates the lines: a TIntCalc_AnualConf that takes over each month's
    //! contracts (FParserRHCol's).
    void SetCriaParser() override;
    TIntCalc_AnualConf &Parser();
    void SetNomeCampoTabela() override;
    //! The base's fields, then the months, the payroll kind, the totalizer and the consultation itself.
    std::vector<TCampoConsulta> GetObjCarregaForm() override;
    //! Loads the configured lines of the plan (and panel) into FDAOFormulas; FQtdColunas their number.
    void SetCarregaFormulas() override;
    //! Hands the interpreter the formula table's names.
    void SetCarregaFormulasCompletaCalculo() override;
    //! Refuses (EDadosInvalidos) a plan without lines and a line whose formula does not parse or names
    //! what the vocabulary does not know, naming the line. Needs the lines loaded.
    void ConfereFormulas();
    //! Runs the consultation and stores its rows (one transaction).
    void Execute(TComponent *prOwner) override;
    //! The statement that deletes the earlier results of the run's selection.
    std::string LimpaTabela() const;

    //! Sub-line number of an item line (step K).
    int getOrdemAux(int prEmp, int prCol, int prOrdem, int prCla, const std::string &prDescricao);

    //! The year's 13th salaries, their advances and the record's amounts of the company up to the month,
    //! handed to the month's contracts, which the 13th-salary names of the formulas read.
    void CriaDAOs();
    //! Frees them (the month's interpreter goes with its contracts).
    void DestroiDAOs();
    //! Evaluates the plan for the company's employees (prColCon) or self-employed workers of the month, each
    //! member's rows stored under his kind.
    void AvaliaMembros(int emp, int ref, const std::string &classe, bool prColCon);

    //! Evaluates every configured line for the current company, month and member.
    void Calcular() override;
    //! The member's rows join the run's writing (CompletaGravacao), done with the deletion in one
    //! transaction at the end of the run.
    void CompletaCalculo() override { CompletaGravacao(); }
    //! Appends one result row of the current values.
    void GravaResult() override;

    int FQtdColunas = 0;
    int FRefAtu = 0;
    TDateTime FDataIni, FDataFim;
    bool FColCon = true;                        //!< employees are evaluated (false: self-employed workers)
    bool FExecutouParser = false;               //!< the month's contracts were selected
    std::unique_ptr<TSQLMGR> FDaoColaboradores; //!< the members of the company and month
    TDAOFactory *FDAOFormulas = nullptr;        //!< the configured lines (the interpreter's)
    TSQLMGR *FDAOConsProvDesc = nullptr;        //!< the month's items by kind (owned)
    TSQLMGR *FDAOBasesCalc = nullptr;           //!< the month's calculation bases (owned)
    TSQLMGR *FDAOVerbasMes = nullptr;           //!< the month's stored items of the payroll kind (owned)
    TIntCalc_AnualConf *FParserRHCol = nullptr; //!< the month's interpreter with its contracts
    std::map<std::string, TOrdemAux> FListaOrdemAux;
    std::vector<std::pair<int, int>> FMembros; //!< company-total mode: the company's employees and classes
    std::unique_ptr<T13SalarioMGR> FDAO13Salario;                      //!< the year's 13th salaries (the month's)
    std::unique_ptr<TAd13SalarioMGR> FDAOAd13Salario;                  //!< the year's 13th-salary advances
    std::unique_ptr<TFichaRaisMGR> FDAOAd13FichaRais, FDAO13FichaRais; //!< the record's amounts of both

protected:
    //! The rows appended so far join the run's writing (FGravacao).
    virtual void CompletaGravacao() = 0;
    TListaScript FGravacao; //!< the rows of the run, written with the deletion at its end
    //! Writes a row with the columns of the table class.
    virtual void GravarReg(int prEmp, int prCol, int prRef, int prOrdem, int prOrdemAux, int prTipoFolha,
                           int prTotalizador, int prCla, TDAOFactory &prFormulas, Currency prValor,
                           const std::string &prDescricao) = 0;

private:
    void ProventosDescontos(int prTipo);
    void Liquido();
    void BasesCalculo();
    //! The formula's value for one member; false when the member has no contract in the month.
    bool ExecutaParser(int prCol, const std::string &prFormula, Currency &prValor);
    void pCarregaVerbasMes();
    //! The member's stored items of the month, held as the items the formula reads (so, rf, ...).
    void MontaVerbas(int prCol, TVerbasCalc &prVerbas);
    std::string FSqlVerbasMes;
    std::string FSqlProvDesc, FSqlBases;
};

#define TQRHF_REL_CONS_ANUAL_CONF_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODPLACONSCONF, "BDCODPLACONSCONF")                                                                         \
    C(INT, CODQPLACONSCONF, "BDCODQPLACONSCONF")                                                                       \
    C(INT, REF, "BDREF")                                                                                               \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, ORDEMAUX, "BDORDEMAUX")                                                                                     \
    C(STR, DESCRICAO, "BDDESCRICAO", 100)                                                                              \
    C(MONEY, VALOR, "BDVALOR")                                                                                         \
    C(INT, TIPOFOLHA, "BDTIPOFOLHA")                                                                                   \
    C(INT, TOTALIZADOR, "BDTOTALIZADOR")                                                                               \
    C(INT, CODCLA, "BDCODCLA")                                                                                         \
    C(INT, TIPOCOLAB, "BDTIPOCOLAB")

//! The table class of QRHF_REL_CONS_ANUAL_CONF.
class TQRHF_REL_CONS_ANUAL_CONF : public TApuracao_Consulta_Anual_Configuravel_MGR {
    FOLHA_TABELA_DE(TQRHF_REL_CONS_ANUAL_CONF, TApuracao_Consulta_Anual_Configuravel_MGR,
                    TQRHF_REL_CONS_ANUAL_CONF_COLUNAS)

public:
    void SetTipoFolha(int v) { SetTIPOFOLHA(v); }
    void SetTotalizador(int v) { SetTOTALIZADOR(v); }
    void SetCodCla(int v) { SetCODCLA(v); }
    //! No column: kept for the host.
    void SetRETORNOFORMULA(const std::string &) {}
    std::string GetRETORNOFORMULA() { return ""; }
};

class TQRHF_REL_CONS_ANUAL_CONFMGR : public tabela::TMgr<TQRHF_REL_CONS_ANUAL_CONFMGR, TQRHF_REL_CONS_ANUAL_CONF> {
    FOLHA_MGR(TQRHF_REL_CONS_ANUAL_CONFMGR, "QRHF_REL_CONS_ANUAL_CONF", "tbQRHF_REL_CONS_ANUAL_CONF", tabela::RH)

public:
    static TQRHF_REL_CONS_ANUAL_CONFMGR *CreateMgr(TComponent *prOwner, bool prCad = false);

    std::string FCodigoConfiguracao = "BDCODPLACONSCONF", FCodigoQuadro = "BDCODQPLACONSCONF";
    void SetCodigoConfiguracao(const std::string &v) { FCodigoConfiguracao = v; }
    void SetCodigoQuadro(const std::string &v) { FCodigoQuadro = v; }
    const std::string &CodigoConfiguracao() const { return FCodigoConfiguracao; }
    const std::string &CodigoQuadro() const { return FCodigoQuadro; }

    //! The sub-line number a description already has in the table for the employee, line and class, else
    //! the next one (for the host).
    int RetornaOrdemAux(int prEmp, int prCol, int prOrdem, int prCla, const std::string &prDescricao);

protected:
    void CompletaGravacao() override;
    void GravarReg(int prEmp, int prCol, int prRef, int prOrdem, int prOrdemAux, int prTipoFolha, int prTotalizador,
                   int prCla, TDAOFactory &prFormulas, Currency prValor, const std::string &prDescricao) override;
};

//! The configuration system's code of this payroll (BDCODSIS of the plans).
constexpr int kSistemaFolha = 1;

//! Keyword of a line (upper-cased, trimmed) or "" for a formula.
std::string PalavraChaveConsulta(const std::string &prFormula);

} // namespace folha
