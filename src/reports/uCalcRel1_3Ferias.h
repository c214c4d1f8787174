#pragma once
// The one-third vacation report: for every vacation whose enjoyment started between 1 March 2020 and the
// last day of the report month, whether its one-third bonus has been paid in full. The report is a kind
// of the vacation calculation whose contract rows are the stored vacations, one row each: every vacation
// is calculated again on the vacation road (its months, the interpreter, its hooks), its stored items held
// at their stored value and only its one-third items (vacation, bonus, doubled vacation, doubled bonus)
// worked again by their formulas; the one-third items stored with the vacation count as paid with it. The one-third
// amounts paid afterwards in the normal, service-taker and complementary payrolls, under the pay items configured for
// report 17, are allocated to the vacations still open, oldest acquisition period first. The result is two in-memory
// data sets, one row per acquisition period (master) and one row per vacation payment (detail). The report writes
// nothing.
#include "payroll/vacation/uCalculo_Ferias.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TDAOFactory;
class TFolhaNormalMGR;
class TQRH_BASE_TPREPVERBAS_RELMGR;
class TVerbaFeMGR;

enum class TTipoOrdemImpressao { toiCodigo, toiAlfabetica };

//! One employee's pool of one-third amounts paid in payrolls.
class TValores1_3Ferias {
public:
    TValores1_3Ferias() { Clear(); }
    void Clear();
    bool TemValores() const { return FVal1_3Fer + FVal1_3Abo + FVal1_3FerDob + FVal1_3AboDob > Currency(); }
    int FCodEmp = 0, FCodCol = 0;
    TDateTime FDataPagto;   //!< payment date of the first payroll row
    std::string FTipoPagto; //!< payroll kind text of the first payroll row
    Currency FVal1_3Fer, FVal1_3Abo, FVal1_3FerDob, FVal1_3AboDob;
};

//! The pools, at most one per company and employee.
class TListaValores1_3Ferias {
public:
    void Add(int prCodEmp, int prCodCol, TDateTime prDataPagto, const std::string &prTipoPagto, Currency prFer,
             Currency prAbo, Currency prFerDob, Currency prAboDob);
    TValores1_3Ferias *GetItem(int prCodEmp, int prCodCol);
    //! The pool of the pair while it still has amounts, else null.
    TValores1_3Ferias *GetItemAtual(int prCodEmp, int prCodCol);

private:
    std::vector<std::unique_ptr<TValores1_3Ferias>> FLista;
};

//! An amount of a later payroll allocated to an acquisition period (for the host's detail).
struct TAlocacao1_3Ferias {
    int codemp = 0, codcol = 0;
    TDateTime iniPerAquis;
    std::string folha;
    int competencia = 0;
    Currency valor;
};

//! One acquisition period of the report, before the settled ones are pruned.
struct TPeriodo1_3Ferias {
    int codemp = 0, codcol = 0;
    std::string nome;
    TDateTime ini, fim;
    Currency devido, pago;
};

class TCalcRel1_3Ferias : public TCalculo_Ferias {
public:
    ~TCalcRel1_3Ferias() override;
    std::string ClassName() const override { return "TCalcRel1_3Ferias"; }

    TDAOFactory *DataSet() const { return FCDS; }
    TDAOFactory *DataSetDetalhe() const { return FCDSDet; }
    bool TemVerbasConfiguradas() const { return FTemVerbasConf; }
    int OrdemImpressao() const { return FOrdemImpressao; }
    void SetOrdemImpressao(int v) { FOrdemImpressao = v; }
    int CompetenciaRelatorio() const { return FRefAtual; }
    void SetCompetenciaRelatorio(int v) { FRefAtual = v; }

    using TCalculo_Ferias::Select_Calc;
    //! The run's selection for the report month prRef and the company and employee conditions (on
    //! BDCODEMP and BDCODCOL, "" for every one): one contract row per stored vacation whose enjoyment
    //! started from 1 March 2020 to the last day of prRef (of the contracts in the company by then: admitted,
    //! and transferred in unless prFiltro.wCompSomenteAdmissao).
    void Select_Calc(int prRef, const std::string &prCondEmpresa, const std::string &prCondColaborador,
                     const TParCalculo &prFiltro = {});
    //! The run: each vacation calculated again, payments allocated oldest period first, settled rows pruned.
    void Calcula1_3Ferias();
    //! Clears and defines both data sets.
    void MontaCDS();

    // --- the calculation's hooks ---------------------------------------------------------------------
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcFerias; }
    //! The contract rows of the stored vacations (the vacation's columns beside the contract's).
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    void AfterCreate(TComponent *prOwner) override;
    //! No exclusion rule drops a one-third item.
    void VerificaVerbasNao(TVerbasCalc *&prVerbas, bool prSomenteRescisao) override;
    //! The stored items held at their value, the one-third items worked again, the items the vacation did
    //! not store left out.
    void AfterCalculaMedias(TVerbasCalc *&prVerbas) override;
    //! The report stores nothing.
    void PrepareGravacao() override {}
    void PostCalculo() override {}
    void CommitCalculo() override {}
    void RollbackCalculo() override {}

    //! Called after each vacation row of the run (done, total).
    std::function<void(int, int)> FProgresso;
    //! Every acquisition period of the last run with its due and paid totals (settled ones too).
    const std::vector<TPeriodo1_3Ferias> &Periodos() const { return FPeriodos; }
    //! The later payroll amounts allocated in the last run.
    const std::vector<TAlocacao1_3Ferias> &Alocacoes() const { return FAlocacoes; }
    //! The vacations the last run could not calculate again, with the reason.
    const std::vector<std::string> &Avisos() const { return FAvisos; }

protected:
    explicit TCalcRel1_3Ferias(TComponent *AOwner);
    friend class TCalculo;

private:
    //! The vacation of the current row calculated again (false when it stored no item).
    bool RecalculaFerias();
    //! The payroll months of the vacation with their days, as it stored them.
    void MesesDasFerias(TPerAqui &prPA, bool prDobro, bool prAbonoDobro);
    void GravaItem(const std::string &prClasse, Currency prDevido, bool prTemPago, Currency prPago);
    void CarregaPagamentos(int prEmp, int prCol, TListaValores1_3Ferias &prPools);
    void Aloca(TListaValores1_3Ferias &prPools);
    void Poda();

    TQRH_BASE_TPREPVERBAS_RELMGR *FDAOVerbasFiltro = nullptr; //!< the items configured for report 17
    TVerbaFeMGR *FDAOVerbasFer = nullptr;
    TDAOFactory *FCDS = nullptr, *FCDSDet = nullptr;
    TFolhaNormalMGR *FDAOFolhas = nullptr;
    bool FTemVerbasConf = false;
    //! The stored items of the vacation being calculated again; only during a run.
    std::unique_ptr<TVerbasCalc> FVCalc;
    int FOrdemImpressao = 0;
    int FRefAtual = 0;
    std::vector<TPeriodo1_3Ferias> FPeriodos;
    std::vector<TAlocacao1_3Ferias> FAlocacoes;
    std::vector<std::string> FAvisos;
};

} // namespace folha
