#pragma once
// The cost sharing of one employee's normal payroll among service takers. An employee with taker time
// rows in the month is calculated once, as a whole; the split then cuts the finished calculation into one
// share per taker row: the pay items by the days worked for each taker (items typed per taker as typed,
// vacation and leave items by their days, the paid rest day like the items that generate it, the taxes
// recalculated by each share's own interpreter on the share's items and time), with the remainder
// corrected a cent at a time; the bases, FGTS and net pay likewise, and the alimony per dependant, so that
// the shares add up to the employee's figures exactly. The shares are posted and stored as taker payrolls
// instead of the employee's own normal-payroll rows, all of them or none, through the taker payroll's
// write manager, opened, committed and emptied with the run's batches.
#include "foundation/uClasseDependentePensaoFolha.h"
#include "foundation/uFolhaRecords.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "payroll/taker/uRateioVerbasTomDBMGR.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uPrepFNMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace folha {

class TCalculo;
class TContabilizacaoMGR;
class TInconsistencias_JOV;
class TIntCalc;
class TListPerAqui;
class TVerbasCalc;

//! One share of the employee's month: its taker row and its pieces of the employee's pay items.
struct TParcelaTomador {
    //! The share's calculation object (in FListaCalc), whose item list is Verbas; null for a share made
    //! by hand.
    TCalculo *Calculo = nullptr;
    int Ordem = 0;                       //!< BDORDEM of the taker row
    Currency Tempo;                      //!< days of the month the taker row covers
    Currency TempoFerias;                //!< of those days, the ones inside the employee's vacations
    Currency TempoSituacao;              //!< of those days, the ones inside the employee's situations (leaves)
    int CodPlanoCCOnline = 0;            //!< BDCODCENTRO
    int CodTPCC = 0;                     //!< BDCODTPCC
    std::string ClassificacaoCC;         //!< BDCTALON of the cost centre
    std::string NomeCentro;              //!< BDNOMCTA: the taker's name, or the cost centre's
    TDateTime DataEntrada;               //!< entry date of the taker row
    Currency LancHoras;                  //!< hours worked launched for the taker in the month (BDLANCHORAS)
    Currency LancDSR;                    //!< paid-rest-day hours launched for the taker (BDLANCDSR)
    std::unique_ptr<TVerbasCalc> Verbas; //!< the share's pieces
    TResultadoFolhaNormal Resultado;     //!< the share's bases, taxes, FGTS and net pay
    //! The share's part of each alimony beneficiary (the employee's own list's shape).
    std::unique_ptr<TListaDependentesPensao> Pensoes;
    //! Figures of the share evaluated while its items were placed ("basesf", "valorsf"), which the bases
    //! take before their remainders are spread.
    std::map<std::string, Currency> ListaForm;
    //! The share's own interpreter: the employee's, evaluating over the share's items with a cache of its
    //! own; it recalculates the taxes and the other automatic items for the share. Null without an
    //! employee interpreter (a share made by hand).
    std::shared_ptr<TIntCalc> IntCalc;
};

//! What the pieces placed in one share generate of one kind of paid rest day (DSR).
struct TValoresRateioDSR {
    int wOrdem = 0;           //!< the share's order
    std::string wClassificao; //!< the DSR classification the pieces generate
    Currency wValor;          //!< sum of the pieces' values (earnings positive)
    Currency wHorasTot;       //!< launched DSR hours of the employee
    Currency wHorasProp;      //!< launched DSR hours of the share
};

//! The FGTS figures of one tax allocation (lotação) of the employee's month: the twenty-two FGTS names with
//! the allocation's values, as name=value lines.
class TValoresFGTSAlocacao {
public:
    explicit TValoresFGTSAlocacao(std::string prCodigo) : wCodigoAlocacao(std::move(prCodigo)) {}
    //! Writes the line of the name (replacing an earlier one).
    void AtuValor(const std::string &prNome, Currency prValor);
    //! The value of the name's line; 0 when there is none or it is not a number.
    Currency GetValor(const std::string &prNome) const;

    std::string wCodigoAlocacao; //!< "*": one allocation common to all shares
    std::vector<std::string> wListaFormulas;
};

//! The shares of the employee being split: one calculation per taker row, owned by the list.
class TListCalculos {
public:
    TListCalculos();
    ~TListCalculos();
    //! Appends the calculation (the list takes it) and returns its index.
    int Add(TCalculo *prCalculo);
    //! The calculation at the index; null when the index is negative or past the last one.
    TCalculo *GetItem(int prIndex) const;
    //! Replaces the calculation at the index (the one it held is freed).
    void SetItem(int prIndex, TCalculo *prCalculo);
    int Count() const { return int(FItens.size()); }
    void Clear();

private:
    std::vector<std::unique_ptr<TCalculo>> FItens;
};

class TRateioFolhaTomador {
public:
    TRateioFolhaTomador();
    virtual ~TRateioFolhaTomador();

    //! The taker payroll's write manager, the two statement lists, the month's taker rows (FDAOPrepRef)
    //! and proportion rows (FDAOProp), then the auxiliary managers.
    virtual void CreateTabelas();
    //! The managers the sharing reads besides the taker rows: the fixed percentages per taker.
    virtual void CriaTabelasAux();
    //! The taker rows of the month of the employees of the conditions: who is split.
    virtual void Select_Calculo_PrepFN(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
    //! A new share of the employee calculation: a calculation of its kind over the employee's pay-item register.
    virtual TCalculo *fCalculoAtu();
    //! The intermittent convocation of the calculation being shared, whose own proportion rows (the days
    //! of its service at each taker) give its shares; 0 for a calculation of the month.
    virtual int ContratoDoCalculo() const { return 0; }
    //! The sharing road: proportions and shares, pay items, FGTS per allocation, bases.
    void pRateio();
    //! Whether the share being posted must have postings (the accounting manager's per-batch question).
    bool DeveExistirContabilizacao();
    //! The proportion rows of the month: one per share.
    TPrepFNMGR *DAOProp() const { return FDAOProp.get(); }
    // Termination data handed over by the normal payroll when the employee leaves in the month.
    void SetListPerAquisResc(TListPerAqui *prLista) { FListPerAquisResc = prLista; }
    void SetParserResc(TIntCalc *prParser) { FParserResc = prParser; }
    void SetReferenciaResc(int prRef) { FReferenciaResc = prRef; }
    void SetVerbasAuxResc(TVerbasCalc *prVerbas) { FVerbasAuxResc = prVerbas; }
    TListPerAqui *ListPerAquisResc() const { return FListPerAquisResc; }
    TIntCalc *ParserResc() const { return FParserResc; }
    int ReferenciaResc() const { return FReferenciaResc; }
    TVerbasCalc *VerbasAuxResc() const { return FVerbasAuxResc; }
    //! The employee's time rows that fall in his vacation (FERIAS, PerAquisitivo, CODFER) and situation
    //! (BDGRUPOSIT, INICIOSIT, FINALSIT) periods of the month, loaded by pCarregaProporc.
    TPrepFNMGR *ProporcFerias() const { return FProporcFerias.get(); }
    TPrepFNMGR *ProporcSituacao() const { return FProporcSituacao.get(); }

    //! The employee has a taker time row in the month loaded by Select_Calculo (any row, even a single one,
    //! makes the payroll a per-taker payroll).
    virtual bool ExisteRateiro(int prCodEmp, int prCodCol, int prRef);
    //! The employee has more than prMinimo taker rows in the month (0: any row; 1: two or more).
    virtual bool EhFolhaPorTomador(int prCodEmp, int prCodCol, int prRef, int prMinimo);
    //! The employee has taker rows in the month; keeps their summed time in FTempoTotal.
    bool fExisteRateioMes(int prCodEmp, int prCodCol, int prRef);
    //! Keeps the calculation to share (nullptr: forgets the earlier one) and, with a calculation, splits
    //! it: shares, items, bases, alimony and the allocation detail rows.
    virtual void RateioFolhaTomador(TCalculo *prCalculo);
    void SetContabilizacao(TContabilizacaoMGR *prContabilizacao) { FContabilizacao = prContabilizacao; }
    //! Posts the per-taker calculations; true when their rows were appended.
    virtual bool PostCalculo();
    //! Opens the taker payroll's empty write sets (the write manager is made on first use).
    virtual void PrepareGravacao();
    virtual void RollbackCalculo();
    //! The statements of the taker payrolls of the batch (a new list, owned by the caller).
    virtual std::unique_ptr<TListaScript> CommitCalculoScript();
    //! The write manager of the shares (null before the first PrepareGravacao).
    TFolhaTomadorMGR *GetDAOFolhaTomador() const { return FFolhaTomadorGrava.get(); }
    //! The calculation is being shared among takers.
    bool TemRateio() const { return FCalculoAgrupado && !FParcelas.empty(); }

    // --- the sharing -----------------------------------------------------------------------------
    //! Loads the taker time rows of the month of the employees of the conditions (SQL on BDCODEMP and
    //! BDCODCOL written by the caller).
    void Select_Calculo(const std::string &prCondEmp, const std::string &prCondCol, int prRef);
    //! One share per taker row of the employee of FCalculoAgrupado (in order), and the month's time.
    void pCarregaProporc();
    //! Shares every pay item of the employee by time and corrects the remainders.
    void pCalculaRateioVerbas();
    //! A family-allowance piece placed by time gives the share its family-allowance base (the employee's base
    //! by the share's time over prTempoTotal, to the cent) and value (the piece's), unless it has them already.
    void AddFormulaParser(TParcelaTomador &prParcela, const TVerbaCalc &prPedaco, Currency prTempoTotal);
    //! Some share already holds an item of the code.
    bool FRatiouVerba(int prCodVer) const;
    //! Gives each share with time its part of the item (the working copy, cut as shares are served);
    //! the last share takes what is left.
    void pCalculaRateioVerbasCalculo(TVerbaCalc &prItem);
    //! Vacation items (by class): shared by the days the shares spend inside the employee's vacation.
    static bool fDeveCalcProporcFerias(const TVerbaCalc &prItem);
    //! Situation (leave) items: level-1 class "8".
    static bool fDeveCalcProprocSituacao(const TVerbaCalc &prItem);
    //! Gives each share its part of a vacation item by its days inside the employee's vacations of the
    //! month; false, giving nothing, when no share has such a day.
    bool pCalculaRateioVerbasFerias(TVerbaCalc &prItem);
    //! The time of the situation rows of the group (FProporcSituacao): the month's and the share's of the order.
    TProporcSituacao fCalcPropSituacao(int prGrupo, int prOrdem) const;
    //! Gives each share its part of a situation item by its days inside the employee's situations of the
    //! item's group (a share without any: of the paid leaves); false, giving nothing, when no share has any.
    bool pCalculaRateioVerbasSituacao(TVerbaCalc &prItem);
    // --- paid rest days (DSR) --------------------------------------------------------------------
    //! A DSR item: it is shared like the items that generate it, not by days.
    static bool IsVerbaDSR(const TVerbaCalc &prItem);
    //! The DSR classification the item generates ("" for none).
    std::string GetClassificaoDSR(const TVerbaCalc &prItem) const;
    //! The record of the share of that order for the DSR the item generates; -1 when none.
    int GetIndexRateioDSR(const TVerbaCalc &prItem, int prOrdem) const;
    //! Records a piece placed in the share of that order under the DSR it generates.
    void AddVerbaRateioDSR(const TVerbaCalc &prPedaco, int prOrdem, Currency prHorasTot, Currency prHorasProp);
    //! Items shared by the launch sheet per taker: their DSR is not shared again by the records.
    void AddVerbaDSRRateioPlanilha(int prCodVer);
    bool IsVerbaDSRRateioPlanilha(int prCodVer) const { return GetIndexVerbaDSRRateioPlanilha(prCodVer) >= 0; }
    int GetIndexVerbaDSRRateioPlanilha(int prCodVer) const;
    //! The share of the order; null when none.
    TParcelaTomador *GetCalcAtu(int prOrdem);
    //! Shares a DSR item as its generating pieces were shared (by time when none was placed).
    void pCalculaRateioVerbasDSR(TVerbaCalc &prItem);
    const std::vector<TValoresRateioDSR> &RateioDSR() const { return FArrayRateioDSR; }

    // --- launch sheet per taker -----------------------------------------------------------------
    //! The item was typed per taker for the employee's month (prepared items with an order).
    bool fDeveCalcProporcPlanilha(const TVerbaCalc &prItem) const;
    //! Gives each share what was typed for its taker row, cutting it off the working copy.
    void pCalculaRateioVerbasPlanilhaPorPeriodo(TVerbaCalc &prItem);

    // --- automatic items ------------------------------------------------------------------------
    //! Taxes and the like (class "9", but not rounding, overflow, family allowance...): shared after
    //! the items that form their bases.
    static bool fDeveCalcProporcAutomatica(const TVerbaCalc &prItem);
    //! Recalculates the item on each share's interpreter, its formulas seeing the share's items and the
    //! share's part of the month's time (launched hours when a taker row has them); an item with fixed
    //! percentages is scaled by them instead. The pieces need not add up to the item: the remainder
    //! correction that follows settles them.
    void pCalculaRateioVerbasAutonaticas(TVerbaCalc &prItem);
    //! The share's interpreter, made on first use from the employee's; null when the employee calculation
    //! has none.
    TIntCalc *IntCalcDaParcela(TParcelaTomador &prParcela);

    //! The tax items of a complementary payroll without a normal payroll of the month, shared again after
    //! the automatic items and before the remainders are corrected; nothing for the other payrolls.
    virtual void RateioComplementarSemFN() {}
    //! Brings the sum of the shares' pieces of the item back to the employee's amounts, a cent at a
    //! time, in list order.
    void pVerificaDiferecaVerbas(const TVerbaCalc &prItem);
    //! A cent moved onto (prPasso 0.01) or off (-0.01) a share's INSS item of the month or of the 13th salary
    //! moves the other way the income-tax base the share's interpreter has evaluated ("baseir", "baseir13").
    static void AcompanhaBaseIR(TParcelaTomador &prParcela, const TVerbaCalc &prPedaco, Currency prPasso);
    //! Each share's bases, taxes, FGTS and net pay: the employee's figures by the days worked (the month's
    //! INSS, income-tax and FGTS bases by the share's own base items; the last share takes what the others
    //! left), the taxes and net pay that are pay items as the share's items hold them.
    void pCalculaRateioBases();
    // --- FGTS per tax allocation ------------------------------------------------------------------
    //! A level-2 classification of a vacation item (the FGTS of a share with such an item counts its vacation).
    static bool fVerbaFeriasNivel2(const std::string &prClaVerNivel2);
    //! The allocation code of the share's taker row (BDCODLOTACAO); empty when the row is not found.
    std::string GetLotacaoCalculo(const TParcelaTomador &prParcela) const;
    void ClearListaLotacoes();
    //! The allocations of the employee's shares: from the company's digital-FGTS start, one per distinct
    //! code when the shares have two or more, each with its FGTS calculated (and truncated) on its own
    //! shares' bases, and the employee's FGTS becomes their sum; otherwise the single allocation "*".
    void pCalculoFGTSTomador();
    //! Brings the shares' sum of a figure back to the employee's (prFiltroLotacao "*") or to the
    //! allocation's, a cent at a time, share by share in list order. A share with no net pay is passed
    //! over when prApenasComLiquidoDifZero, or when prFGTS and its base of that figure is 0.
    void pVerificaDiferencaBases(const std::string &prFormula, bool prApenasComLiquidoDifZero,
                                 const std::string &prFiltroLotacao, bool prFGTS);
    //! Spreads the FGTS cents of every allocation over its shares (after the shares' other figures): with
    //! allocations, each share first takes the FGTS of its own items, and the FGTS items follow the figures.
    void pCalculaRateioFGTSLotacoes(const TResultadoFolhaNormal &prTodo);
    const std::vector<std::unique_ptr<TValoresFGTSAlocacao>> &ListaLotacao() const { return FListaLotacao; }

    // --- fixed percentages per taker ----------------------------------------------------------------
    //! The item has fixed percentages per taker registered for the employee's month.
    bool TemPercentuais(const TVerbaCalc &prItem) const;
    //! Gives each share whose order has a percentage that percentage of the item (replacing what it held),
    //! and the last share holding the item what the percentages left. False, giving nothing, when the item
    //! has no percentages.
    bool pCalculaRateioPercentuais(const TVerbaCalc &prItem);

    //! Each share's part of every alimony beneficiary: by time for all but the item's last beneficiary,
    //! who takes what the others left of the share's item.
    void pCalculaRateioPensoes();
    //! The month's income-tax deduction for dependants: when the shares' parts do not add up to the
    //! employee's, the last share takes the difference.
    void pCalculaRateioDeducaoIRDependente();
    //! Each share's INSS and IR items (rates, classes "9.010") show the employee's rate.
    void pAliquotasDoColaborador();
    //! The first pay item whose pieces do not add up to the employee's value, as "item: shares, whole";
    //! empty when every item's do.
    static std::string DiferencaDasParcelas(const TVerbasCalc &prTodo, const std::vector<TParcelaTomador> &prParcelas);
    //! The whole figures of the employee calculation being shared (its interpreter's).
    virtual TResultadoFolhaNormal ResultadoAgrupado();
    //! Runs prFaz with the employee calculation holding the share's items and alimony in place of its own.
    void ComAParcela(TParcelaTomador &prParcela, const std::function<void()> &prFaz);
    //! Writes into the employee calculation's detail set one allocation row per share and pay item
    //! with a value, marked with the share's order (the taker payroll stores each share's rows).
    void pGravaDetalhesAlocacao();
    //! The dependants' health-plan fees of the share being detailed, as "dependant|value" entries.
    std::vector<std::string> FSLRatDepOpSaude;
    //! The dependant code (prQual 0) or the fee (prQual 1) of a "dependant|value" entry of FSLRatDepOpSaude.
    static Currency GetValueDep(const std::string &prEntrada, int prQual);
    //! The share's health-plan fee of each dependant of a dependants' fee item: the share's item split evenly
    //! among the item's dependants with a fee by formula, the last taking what the others left.
    void pCarregaRatDepOpSaude(const TParcelaTomador &prParcela, const TVerbaCalc &prVerba);
    //! The health-plan rows of a share's fee item, under its allocation row (item number prItem): the holder's
    //! fee and each dependant's.
    void pGravaDetalhesPlanoSaude(const TParcelaTomador &prParcela, const TVerbaCalc &prVerba, int prItem,
                                  int64_t prDiaEntrada);
    //! The shares of the employee being shared, in the order of their taker rows.
    const std::vector<TParcelaTomador> &Parcelas() const { return FParcelas; }
    //! One calculation per taker row of the employee, in the order of the proportion rows.
    TListCalculos FListaCalc;
    //! The share being posted (the employee calculation otherwise); read by the accounting callback.
    TCalculo *FCalcAtuGrava = nullptr;
    //! Deletion statements queued by PostCalculo, and further statements of the variants: both run before
    //! the write manager's.
    std::vector<std::string> FListaExclusao, FListaFN;
    Currency FTempoTotalFN;  //!< time of the month's taker rows out of vacation and situations (the divisor)
    Currency FTempoTotalFer; //!< time of the taker rows inside the employee's vacations
    Currency FTempoTotal;    //!< time of all the employee's taker rows of the month
    //! The shares add up to the employee's payroll; when not, PostCalculo stores none of them.
    bool FPodeGravarCalculo = true;

    TInconsistencias_JOV *FInconsistencias = nullptr;
    TCalculo *FCalculoAgrupado = nullptr; //!< the calculation being shared (not owned)
    TContabilizacaoMGR *FContabilizacao = nullptr;
    // For a termination or notice projection: what the per-taker calculations need of the shared one.
    TListPerAqui *FListPerAquisResc = nullptr;
    TIntCalc *FParserResc = nullptr;
    int FReferenciaResc = 0;
    TVerbasCalc *FVerbasAuxResc = nullptr;

protected:
    std::unique_ptr<TFolhaTomadorMGR> FFolhaTomadorGrava; //!< write manager of the taker payroll
    std::unique_ptr<TPrepFNMGR> FDAOPrepRef;              //!< taker rows of the month: who is split ("tbPrepFN_Pesq")
    std::unique_ptr<TPrepFNMGR> FDAOProp;                 //!< taker time proportions of the month ("tbPrepFN_Aux")
    std::unique_ptr<TPrepFNMGR> FProporcFerias, FProporcSituacao;
    std::vector<TParcelaTomador> FParcelas;
    std::set<std::pair<int, int>> FComTomador; //!< (company, employee) with taker rows in the month
    std::vector<TValoresRateioDSR> FArrayRateioDSR; //!< DSR generated per share, as pieces are placed
    std::vector<int> FarrayVerbasDSRRateioPlanilha; //!< items shared by the launch sheet per taker
    //! The employee's allocations, rebuilt by pCalculoFGTSTomador.
    std::vector<std::unique_ptr<TValoresFGTSAlocacao>> FListaLotacao;
    TResultadoFolhaNormal FTodo; //!< the employee's figures being shared (set by pCalculaRateioBases)
    //! Fixed percentages of pay items per taker of the run's month.
    std::unique_ptr<TRateioVerbasTomMGR> FDAORatVerbas;

private:
    bool RefHoras() const;
    //! Gives the item to the shares by (total, part) of days each, cut to cents; the last share with days
    //! takes what the others left. False when no share has days.
    bool RateiaPorDias(TVerbaCalc &prItem, const std::vector<std::pair<Currency, Currency>> &prDias);
    //! An item of the whole month is cut into cents: a piece never carries a fraction of a cent.
    static void ArredondaPedaco(TVerbaCalc &prPedaco);
    //! Places a piece into the share (a new item, or summed into the share's item of its code) and records
    //! the DSR it generates.
    void ColocaNaParcela(TParcelaTomador &prParcela, std::unique_ptr<TVerbaCalc> prPedaco, bool prRefHoras,
                         Currency prHorasDSRTot = Currency(), Currency prHorasDSRParcela = Currency());
    //! Some taker row of the employee has launched hours: the items go by the launched hours.
    bool ModoHoras() const;
    //! The share's time in hours mode: its launched hours, or its days when it has none.
    static Currency TempoHoras(const TParcelaTomador &prParcela);
    //! The share's time for the items of the month: its days out of vacation and situations.
    static Currency TempoTrabalhado(const TParcelaTomador &prParcela);
    //! The share's days inside the employee's vacations and situations of the month, and the month's time
    //! out of them (FTempoTotalFN).
    void pCarregaTemposFeriasSituacao();
    //! The employee's termination date when it falls in the month being shared (null otherwise): his
    //! last day of work, after which no taker has days of his.
    TDateTime fRescisaoNoMes() const;
    //! The company shares the month of an employee with a leave by the whole month (BDPROPTOMEMP = 1).
    static bool fProporcaoMesInteiro(int prCodEmp, int prRef);
    //! Loads FProporcFerias with the employee's taker time inside each vacation his month refers to
    //! (FERIAS, PerAquisitivo, CODFER), and FProporcSituacao inside each of his situations (BDGRUPOSIT,
    //! INICIOSIT, FINALSIT). A calculation without vacation references or situations leaves its set as it was.
    void pCarregaProporcFeriasSituacao();
};

} // namespace folha
