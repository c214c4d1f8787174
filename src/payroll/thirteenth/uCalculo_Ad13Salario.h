#pragma once
// The advance of the 13th salary (its first instalment, calculation type 3): for each employee of a
// reference month, the configured pay items of the year with the months each counts by the 15-day
// rule, the averages of the 13th salary, the payment date, the advance's rounding and overflow items,
// then the storage through the advance's record manager with the write-off row and the financial
// expense of the net pay. The amount itself is the items' formulas: an item of the 13th salary is
// paid in twelfths of the months counted, times the advance's percentage.
//
// The host sets the percentage (FPercAd13Sal, 50 unless told) and the proportion kind
// (SetTipoProporcionalidadeAd13) before Select_Calc, then drives the road of every calculation.
#include "engine/uCalculo.h"
#include "payroll/thirteenth/uVerbasDoAno13.h"
#include "payroll/uTotaisLote.h"
#include "platform/jovcomp/uProcessoConciliado.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TAd13SalarioMGR;
class TFeriadosMGR;
class TQRHF_EMP_TDADOSCALC_BAIXAMGR;
struct TResultado13Salario;

class TCalculo_Ad13Salario : public TCalculo {
public:
    ~TCalculo_Ad13Salario() override;
    std::string ClassName() const override { return "TCalculo_Ad13Salario"; }

    // --- creation and context of a run ------------------------------------------------------------
    bool Inicializa() override;
    void AfterCreate(TComponent *prOwner) override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    //! The 13th salary writes no IRRF record: the month's IR look is read once per selection.
    bool LinhasIRDoMesNaSelecao() const override { return true; }
    void FreeCalc() override;
    //! The share of the 13th salary the advance pays (50 unless the host sets another), in percent.
    void SetPercentualAd13(Currency prPercentual) { FPercAd13Sal = prPercentual; }

    // --- what the kind is -------------------------------------------------------------------------
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcAdianta13; }
    TTiposCalculoRH GetTiposCalculos_Espelhos() override { return TTiposCalculoRH{TTipoCalculoRH::tcalcAdianta13}; }
    std::string GetCampoBaixaAutomatica() override { return "bdchavead13"; }
    //! The averages of the 13th salary: from the first day of the month two years before the reference
    //! to the 31st of December of the run's year.
    bool SelectPeriodoMedias(const std::string &prCodEmp, const std::string &prCodCol, const TParCalculo &prFiltro,
                             TDateTime &prDataFim, TDateTime &prDataIni) override;
    //! The last working day of the reference month (Saturdays, Sundays and the holidays of the
    //! employee's company and union step it back).
    TDateTime GetDataPagamento() override;
    bool TemVerbasCongeladas() override;

    // --- the advance's own items of the statutory roles -------------------------------------------
    //! The rounding earning (9.001.0.3) and deduction (9.001.1.3) when the company rounds the advance.
    int GetVerbaArredProv() override;
    int GetVerbaArredDesc() override;
    //! The overflow earning of the advance (9.002.0.2), always.
    int GetVerbaEstouroProvento() override;

    // --- pay-item assembly -------------------------------------------------------------------------
    //! The configured items of one layer with the months of the year each counts.
    void AdicionaVerbas(TOrVerba prOrVerba, const std::string &prIndexFields, const std::vector<Variant> &prChave,
                        TDAOFactory *prDAO, TVerbasCalc *&prVerbas, bool merge) override;
    //! The month's assembly, then the five configured layers over the employee's year.
    void MontaVerbas() override;

    // --- hooks --------------------------------------------------------------------------------------
    //! An employee whose advance of the reference is stored (regular or paid with a vacation) is
    //! passed over unless the run recalculates; otherwise the 13th salary's averages are computed.
    void BeforeCalcula(bool &prContinua) override;
    //! Averages forgotten; the averages items of value 0 leave the list, every other item stays.
    void AfterCalcula(bool prContinua) override;
    void BeforeAddVerbasEspelho(TVerbasCalc *&prVerbas) override;
    //! An item outside the 13th salary's classes (first level other than 4) leaves the list, mirrors
    //! included, unless it was typed by hand.
    void AfterAddVerbasEspelho(TVerbasCalc *&prVerbas) override;

    // --- storage ------------------------------------------------------------------------------------
    void PrepareGravacao() override;
    //! Stores the employee's advance; a stored one gets its write-off row and, with a positive net
    //! pay, its financial expense.
    void PostCalculo() override;
    //! Writes the batch with its postings when they balance; otherwise warns and writes nothing.
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! What the employees posted into the open batch add up to (read before committing it).
    TTotaisLote TotaisDoLote() const;
    //! Hands over the list of reconciled processes that the batch's expenses join (owned from then on).
    void SetListaProcessoConciliado(std::unique_ptr<TListaProcessoConciliado> Value);
    //! Drops the list of reconciled processes.
    void InicializaProcessoConciliado();
    //! The interpreter's results of the employee as the record manager stores them.
    TResultado13Salario MontaResultado();

    // --- fields -------------------------------------------------------------------------------------
    std::unique_ptr<TAd13SalarioMGR> FDAOAd13Sal;                //!< the advances of the run's reference (reading)
    std::unique_ptr<TAd13SalarioMGR> FDAOAd13SalGravacao;        //!< write sets of the advance
    std::unique_ptr<TQRHF_EMP_TDADOSCALC_BAIXAMGR> FDAOBaixaAux; //!< write-off rows, write set
    //! The earlier month whose regular advance a new one replaces: always 0 in this kind.
    int FCompetenciaAnterior = 0;
    //! The five configured layers of the year (employee, company, union, job function, cost centre).
    TCamadasDoAno13 FCamadas;
    //! Reconciled processes handed over by the caller, with the expenses of the batch's stored advances
    //! joined at commit; handed to the financial module and dropped at each commit.
    std::unique_ptr<TListaProcessoConciliado> FListaProcessoConciliado;
    //! The expenses of the open batch's advances, until the batch is written (dropped when it is not).
    std::vector<TDadosProcessoConciliado> FDespesasLote;
    std::unique_ptr<TFeriadosMGR> FDAOFeriados; //!< the holidays of the payment date, read on first use
    //! The selection's advances of the year paid with a vacation: payment date by (company, employee).
    std::map<std::pair<int, int>, Variant> FPagosComFerias;

protected:
    explicit TCalculo_Ad13Salario(TComponent *AOwner);
    friend class TCalculo;

    //! Appends the write-off row of the stored advance and adds its financial expense.
    void GravaBaixaEDespesa();
};

} // namespace folha
