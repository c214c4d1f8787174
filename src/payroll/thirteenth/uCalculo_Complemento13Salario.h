#pragma once
// The complement of the 13th salary (calculation type 5): the 13th salary of the year recalculated with
// the pay items configured over the whole year and the year's averages, less what the stored 13th
// salary of the year already paid (its INSS and income tax, its rounding and overflow amounts, the
// alimony paid with it and with its advance). The stored result is the difference and may be negative.
//
// It runs alone, driven by the host like any kind, or nested in the December normal payroll, which
// drives it employee by employee, posts its accounting in the payroll's own batch and writes its
// statements with the payroll's script. Nested in a complementary payroll it only yields the
// difference that payroll pays, and stores nothing.
#include "engine/uCalculo.h"
#include "payroll/thirteenth/uComp13SalDBMGR.h"
#include "payroll/thirteenth/uVerbasDoAno13.h"
#include "payroll/uTotaisLote.h"
#include "platform/jovcomp/uProcessoConciliado.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace folha {

class TCalcVEspMGR;
class TContabilizacaoMGR;
class TFeriadosMGR;
class TFichaRaisMGR;
class THistAumentoMGR;
class TListaScript;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;
class T13SalarioMGR;
class TVerba13SalMGR;

class TCalculo_Complemento13Salario : public TCalculo {
public:
    ~TCalculo_Complemento13Salario() override;
    std::string ClassName() const override { return "TCalculo_Complemento13Salario"; }

    bool Inicializa() override;
    //! Notes what the selection asked for (the normal payroll's December rules decide it), then selects.
    void Select_Calc(TComponent *prOwner, int prRef, const std::string &prCondEmpresa,
                     const std::string &prCondColaborador, TTabelasCalculo *prTabelas, const TParCalculo &prFiltro,
                     TDateTime prDataIni, TDateTime prDataFim) override;
    void AfterCreate(TComponent *prOwner) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    void FreeCalc() override;

    // --- what the kind is -------------------------------------------------------------------------------
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcComplemento13; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override { return TTiposCalculoRH{TTipoCalculoRH::tcalcComplemento13}; }
    std::string GetCampoBaixaAutomatica() override { return "bdchavecomp13"; }
    //! The salary the interpreter starts from when no raise is in force (see NaoTemCalcC13Anterior).
    Currency SalMes_Calc() override;
    //! Averages from the first day of the run's month two years earlier to 31 December of the run's year.
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    //! The month's income-tax records, replaced by those of the year's 13th salaries.
    void SelectDaoBasesIrMes(const std::string &prCodEmp, const std::string &prCodCol) override;
    //! The 13th salary writes no IRRF record: the month's IR look is read once per selection.
    bool LinhasIRDoMesNaSelecao() const override { return true; }
    bool TemVerbasCongeladas() override;
    //! For an employee terminated in the month the termination's payment date; otherwise the company's
    //! payment rule from the first day of the run's month.
    TDateTime GetDataPagamento() override;
    //! The payment date by the company's rule alone.
    TDateTime GetDataPrevisaoCalculo();

    // --- the system pay items ----------------------------------------------------------------------------
    int GetVerbaInss13() override { return VerbaDaClassificacao("9.010.0.4"); }
    int GetVerbaIr13() override { return VerbaDaClassificacao("9.010.1.4"); }
    int GetVerbaArredProv() override { return GetArredondaC13() ? VerbaDaClassificacao("9.001.0.5") : 0; }
    int GetVerbaArredDesc() override { return GetArredondaC13() ? VerbaDaClassificacao("9.001.1.5") : 0; }
    int GetVerbaEstouroProvento() override;

    // --- storage ------------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    void PostCalculo() override;
    //! Alone: writes the batch with its accounting, or warns and drops it when it does not balance.
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! What the employees posted into the open batch add up to (read before committing it).
    TTotaisLote TotaisDoLote() const;
    //! Nested: the batch's statements for the outer payroll's script (a new list). Empty for a
    //! complementary-payroll difference, for an unbalanced batch and for a batch that holds nothing but
    //! the deletion of earlier complements.
    std::unique_ptr<TListaScript> CommitCalculoScript();

    // --- hooks ----------------------------------------------------------------------------------------------
    void BeforeCalcula(bool &prContinua) override;
    void AfterCalcula(bool prContinua) override;
    void AfterIniciaVariaveis() override;
    //! Nested, an employee with nothing to complement is the outer payroll's to report, not the complement's.
    void BeforePostCalculo(bool &prContinua) override;
    void BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    void BeforeCalculaArredondamento() override;
    void AfterCalculaEstouro() override;

    // --- pay-item assembly ------------------------------------------------------------------------------
    void MontaVerbas() override;
    void AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                        TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool prVerbasSim) override;

    // --- own operations -----------------------------------------------------------------------------------
    //! The reference month of the employee's stored 13th salary of the year; 0 when he has none.
    int Ref13Salario();
    //! The complement posts into the given accounting batch (nullptr: into its own).
    void SetContabilizacaoPelaFN(TContabilizacaoMGR *prContabilizacao) { FContabilizacaoPelaFN = prContabilizacao; }
    //! The outer payroll's exclusion list and special-items map, for the nested run.
    void VerificaVerbasNaoFolhaNormal(TVerbasCalc *prVerbasNao, TDAOFactory *prEspeciais) {
        FVNFolhaNormal = prVerbasNao;
        FVEFolhaNormal = prEspeciais;
    }
    //! The list that receives the financial expenses after the commit (not owned once handed over).
    void SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> prLista) {
        FListaProcessoConciliado = std::move(prLista);
    }
    void InicializaProcessoConciliado() { FListaProcessoConciliado.reset(); }
    //! An update of the year's stored complements of the employee with the months that keep the right
    //! to the 13th salary under the working-hours reduction programme.
    std::string GetUpdateProporcPBM();
    //! Rebuilds the detail data set (closed and empty).
    void MontaStruDetalhe();
    //! The employee is on the complement's selection.
    bool TemColaborador(int prCodEmp, int prCodCol);
    //! Net pay of the last employee calculated (0 before the first or when stopped).
    Currency GetLiquido() const;

    TComp13SalMGR *DAOComp13Sal() const { return FDAOComp13Sal.get(); }
    Currency BaseIRRF13() const { return FBaseIRRF13; }
    Currency BaseSalFam13() const { return FBaseSalFam13; }
    Currency BaseRais13() const { return FBaseRais13; }
    bool CalcFolhaNormal() const { return FCalcFolhaNormal; }
    bool DiferencaFC() const { return FDiferencaFC; }
    bool NaoTemCalcC13Anterior() const { return FNaoTemCalcC13Anterior; }
    void SetNaoTemCalcC13Anterior(bool prValor) { FNaoTemCalcC13Anterior = prValor; }

    // --- fields -----------------------------------------------------------------------------------------
    std::unique_ptr<TComp13SalMGR> FDAOComp13Sal;                //!< stored complements of the run (read)
    std::unique_ptr<TComp13SalMGR> FDAOComp13SalGravacao;        //!< write sets of the batch
    std::unique_ptr<TVerbaC13SalMGR> FDAOVerbasC13;              //!< stored complement items (difference)
    std::unique_ptr<T13SalarioMGR> FDAO13SalarioAno;             //!< stored 13th salaries of the year
    std::unique_ptr<TVerba13SalMGR> FDAOVerbas13SalAno;          //!< their items
    std::unique_ptr<TFichaRaisMGR> FDAO13FichaRaisAno;           //!< the year's 13th-salary RAIS amounts
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux; //!< write-off rows of the batch
    std::unique_ptr<TDAOFactory> FDAODetalhe;                    //!< alimony detail lines of the employee
    std::unique_ptr<THistAumentoMGR> FDAOHistAum;                //!< the raises in force in the run's month
    //! Sums over the employee's stored 13th-salary rows of the year up to the run's reference.
    Currency FBaseFGTS13, FValorFGTS13, FBaseINSS13, FValINSS13, FBaseIRRF13, FValIR13, FBaseSalFam13, FBaseRais13;
    bool FCalcFolhaNormal = false;       //!< runs inside a normal payroll
    bool FDiferencaFC = false;           //!< runs for a complementary-payroll difference: stores nothing
    bool FNaoTemCalcC13Anterior = false; //!< salary base from the contract history (see SalMes_Calc)
    TContabilizacaoMGR *FContabilizacaoPelaFN = nullptr;                //!< the outer payroll's (not owned), or nullptr
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado; //!< expenses after the commit
    TVerbasCalc *FVNFolhaNormal = nullptr; //!< the outer payroll's exclusion list (not owned)
    TDAOFactory *FVEFolhaNormal = nullptr; //!< the outer payroll's special-items map (not owned)
    // What the last selection asked for.
    bool FSelecionado = false;
    int FRefSelecao = 0;
    TParCalculo FFiltroSelecao;
    TDateTime FDataIniSelecao, FDataFimSelecao;
    //! The configured items of the employee, company, union and job function over the whole year.
    TCamadasDoAno13 FCamadas{false};

protected:
    explicit TCalculo_Complemento13Salario(TComponent *AOwner);
    friend class TCalculo;

private:
    //! The company's pay item of a classification for the current contract (0: none).
    int VerbaDaClassificacao(const std::string &prClassificacao);
    //! The company rounds the complement.
    bool GetArredondaC13();
    //! The accounting manager the employee posts into: the outer payroll's when set, else its own.
    TContabilizacaoMGR *Contabilizacao() const;
    TResultado13Salario MontaResultado();
    //! The employee's rows of the year's stored 13th salaries up to the run's reference, in turn.
    template <class F> void Linhas13DoColaborador(F prFaz);
    //! Takes an amount off an item's value unless its value is frozen; a negative result becomes 0.
    static void Abate(TVerbaCalc *prVerba, Currency prValor);
    //! Adds an amount to a company item of a classification (added when absent) unless frozen.
    void SomaVerbaEmpresa(const std::string &prClassificacao, Currency prValor);
    void SubtraiPensoesPagas();
    //! While the averages run, the configured items that ended before the run's month leave the list.
    void RetiraEncerradasNasMedias(TVerbasCalc *prVerbas);
    void SubtraiComplementoGravado(TVerbaCalc &prVerba, Currency prRefAux, Currency prRef, Currency prValor);
    void DetalhaPensoes();
    void RegistraBaixaEDespesa();
    //! The warning of an unbalanced batch, with the run's totals.
    void AvisaDesequilibrio(TContabilizacaoMGR &prContabilizacao);
    std::unique_ptr<TListaScript> ScriptDoLote();
    std::unique_ptr<TFeriadosMGR> FDAOFeriados; //!< holidays, read at the first payment date
    //! The selection's employees with 13th-salary IRRF records of the run's year, read on first use.
    std::optional<std::set<std::pair<int, int>>> FCom13IRNaSelecao;
    TDateTime DataPelaRegra();
};

} // namespace folha
