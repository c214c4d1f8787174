#pragma once
// The monthly 13th-salary provision: what the employer owes so far of the year's 13th salary and of its
// charges (FGTS, employer INSS, third parties, CNAE/RAT, RAT for special retirement, PIS), what was paid
// or written off, the adjustments and the balance, per employee and month.
//
// It is a kind of the 13th-salary calculation: the engine simulates the whole 13th salary of each
// employee (integral values, as if paid in full now) through the ordinary road of Execute; the
// provision then reads the simulated items in AfterCalcula, turns them into typed lines (the principal
// here; the paid amounts, the month's twelfth, the adjustments and the balance by a worker created per
// employee), shares the lines among the employee's cost centres, and stores and posts them through the
// provision's record manager. The host drives it as any kind: create, Select_Calc, Execute per employee
// inside a script transaction, CommitCalculo (and PrepareGravacao) after each batch, FreeCalc.
//
// The class is defined across files, one per subject:
//   uCalculo_Provisao13.cpp          creation, context of a run, hooks, storage, rates and checks
//   uCalculo_Provisao13Linhas.cpp    the road of one employee: sums, principal, worker, tax adjustment
//   uCalculo_Provisao13Rateio.cpp    cost-centre sharing, also of a provision already stored
#include "foundation/uClasses_Folha_Provisao.h"
#include "payroll/thirteenth/uCalculo_13Salario.h"
#include "payroll/vacation/uEncargosProvisao13.h"
#include "payroll/vacation/uProvisao13DBMGR.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace folha {

class TCalcProvisao13;
class THistAumentoMGR;
class TIntCalc;
class TPrepFNMGR;
class TProvisao13MGR;
class TRescisaoMGR;
class TSQLMGR;
class TTransColMGR;

//! The two constant tables of the seven amounts of a line: the line's property names and the stored
//! provision's columns (uCalcProvisao13.h: wArrayProperty, wCampoTabela).

//! The sums of the simulated items of one employee.
struct TSomasProvisao13 {
    Currency F13Salario, FAdicionais, FAdicionaisInt, FMedias, FOutrasBases, FBaseFGTS, FBaseINSS, FBasePIS;
    //! Some earning with INSS on the 13th salary is not a GPS base.
    bool FVerbaForaGPS = false;
};

//! The employer's charge rates of a company and month as the principal line applies them.
struct TTaxasProvisao13 {
    Currency FPINSSE;           //!< employer INSS rate before the relief
    Currency FPINSSEmp;         //!< after it
    Currency FPercPBM;          //!< relief percentage of the month
    Currency FPTercEmp;         //!< third parties
    Currency FPCNAEEmp;         //!< CNAE/RAT with FAP
    Currency FPRATApo;          //!< RAT for special retirement (the contract's)
    Currency FPPIS;             //!< PIS on the payroll
    bool FDCTFWEB = false;      //!< the company reports through DCTFWeb: the INSS base is never split
};

class TCalculo_Provisao13 : public TCalculo_13Salario {
public:
    ~TCalculo_Provisao13() override;
    std::string ClassName() const override { return "TCalculo_Provisao13"; }

    // --- hooks (uCalculo_Provisao13.cpp) ---------------------------------------------------------------
    bool Inicializa() override;
    void CreateDaoFactories(TComponent *prOwner, const std::string &prCodEmp, const std::string &prCodCol,
                            int prRefCalc, TDateTime prDatIni, TDateTime prDatFim,
                            const TParCalculo &prFiltroCalc) override;
    //! The condition, ORed with the termination filter of the selection, that keeps an employee dismissed
    //! earlier while the provision of the month before prRef left a balance of his with some amount not 0
    //! (the contract rows carry the alias "C"; the selection's conditions already name the employees).
    std::string GetDeveGerarFuncionariosDemitidosProvisao(const std::string &prEmp, const std::string &prCol,
                                                          int prRef);
    //! The contracts of the period as every kind selects them, and the ones terminated earlier that still
    //! carry a balance.
    void Select_Sp_ColCon(const std::string &prCondEmpresa, const std::string &prCondColaborador,
                          const TParCalculo &prFiltro, TDateTime prDataIni, TDateTime prDataFim) override;
    void FreeCalc() override;
    bool IsProvisao() override { return true; }
    void PrepareGravacao() override;
    //! Nothing: the provision is stored inside AfterCalcula.
    void PostCalculo() override {}
    void CommitCalculo() override;
    void RollbackCalculo() override;
    //! In a complementary run the salary of the employee's raise in force in the month; an employee paid
    //! per class his special hourly base; otherwise the inherited salary.
    Currency SalMes_Calc() override;
    void AfterCreate(TComponent *prOwner) override;
    //! The 13th salary is simulated as its own calculation pays it in December (items of the year's months).
    void AfterIniciaVariaveis() override;
    void AfterCalcula(bool prContinuaCalculo) override;
    TTiposCalculoPeriodo GetTiposCalculoPeriodo_Medias() override;

    // --- public operations ---------------------------------------------------------------------------------
    //! Queues the deletion of the stored provision of the month of the employees of the conditions.
    void DeleteProvisao(const std::string &prEmp, const std::string &prCol, int prRef);
    void SetDadosBases(Currency prBaseINSSN, Currency prBaseINSSPBM, Currency prValINSS, Currency prBaseTerc,
                       Currency prValTerc, Currency prBaseRAT, Currency prValRAT, Currency prBaseRATAPO,
                       Currency prValRATAPO);
    void GetDadosBases(Currency &prBaseINSSN, Currency &prBaseINSSPBM, Currency &prValINSS, Currency &prBaseTerc,
                       Currency &prValTerc, Currency &prBaseRAT, Currency &prValRAT, Currency &prBaseRATAPO,
                       Currency &prValRATAPO) const;
    //! The integral monthly salary of the header: the interpreter's monthly salary, or for an employee paid
    //! per class the integral values of his items of class "5.001.0.0"; 0 without an interpreter.
    Currency SomaVerbasSalarioIntegral(TIntCalc *prParser);
    //! Empties the cache of the charge rates.
    void ZeraDados();
    //! The host's balance check of the month for the employees of the conditions.
    void VerificaDiferencas(int prRef, const std::string &prEmpresa, const std::string &prColaborador);
    //! The balance check of the employee just stored.
    void VerificaDiferencas2(int prEmp, int prCol, int prRef);
    //! Shares the provision in progress among the cost centres of the current employee's month.
    void CalulaRateioProvisao();
    //! Rebuilds the sharing of a provision already stored and stores it again with its postings, in place
    //! of the old split rows and entries; false when the month has no provision of the employee.
    bool CalculaApenasRateio(TComponent *prOwner, int prEmp, int prCol, int prRef);

    // --- charge rates and relief months (the company-level answers of TEncargosProvisao13) ------------
    bool ParticipaPBM(int prEmpresa, int prReferencia);
    bool ParticipaSimples(int prEmpresa, int prReferencia);
    int GetQtdMesesPBM(int prEmpresa);
    int GetQtdMesesSimples(int prEmpresa);
    //! The relief months of the employee in progress and their divisor.
    TPropMesesPBMCol GetQtdMesesPBMColaborador(int prEmp, int prCol);
    //! The month flags of 13th right stored with the employee's payrolls (the rates helper's query).
    void CarregaMesesPBM13();
    //! The charge rates of the current employee's company in month prRef (cached until ZeraDados).
    void CarregaPercentualImpRef(int prRef, Currency &prPercINSS, Currency &prPercCNAE, Currency &prPercTerc,
                                 Currency &prPercINSSSemDesoneracao, Currency &prPBM);
    bool GetIsIsentoFap(int prCodEmp, int prCodGPSSimples);
    //! The rates of the company in the month (prRef), for the current employee's class.
    TTaxasProvisao13 CarregaTaxas(int prEmpresa, int prRef);

    // --- properties -------------------------------------------------------------------------------------------
    void SetInconsistencia(TInconsistencias_JOV *Value) override;
    TInconsistencias_JOV *GetInconsistencias() const { return FInconsistencias; }
    int GetAnoMesAtual() const { return FAnoMesAtual; }
    void SetAnoMesAtual(int prAnoMesAtual) { FAnoMesAtual = prAnoMesAtual; }
    bool GetRecarregaContabilizacao() const { return FRecarregaContabilizacao; }
    bool RecarregaContabilizacao() const { return GetRecarregaContabilizacao(); }
    void SetRecarregaContabilizacao(bool prRecarrega);
    TSQLMGR *GetDAOGPSIND() const { return FDAOGPSIND; }
    //! The month the provision is stored under: AnoMesAtual when set, else the reference.
    int AnoMesDeTrabalho() const { return FAnoMesAtual >= 1 ? FAnoMesAtual : FReferencia; }
    //! The provision of the employee in progress (the last one calculated after Execute).
    TDadosProvisao13 *GetDadosProvisao13() const { return FDadosProvisao13.get(); }
    //! The write manager of the rows, split rows and postings.
    TProvisao13MGR *GetDAOGravacao() const { return FDAOGravacao; }

    // --- fields ---------------------------------------------------------------------------------------------------
    // The run's data (created by CreateDaoFactories, freed by FreeCalc).
    std::unique_ptr<TPrepFNMGR> FDAOPrepFN;      //!< allocations of the month, source of the sharing
    TProvisao13MGR *FDAOGravacao = nullptr;      //!< write manager (owned component, made by AfterCreate)
    std::unique_ptr<TProvisao13MGR> FDAO13Pago;  //!< totals already paid in the year
    std::unique_ptr<TProvisao13MGR> FDAO13Soma;  //!< sums of the year's earlier provisions
    std::unique_ptr<TDadosProvisao13> FDadosProvisao13;
    //! Terminations of the period with and without a termination calculation, incoming transfers (owned
    //! components).
    TRescisaoMGR *FDAORescisaoProv = nullptr, *FDAORescisaoSemCalc = nullptr;
    //! The contracts' terminations up to the month (CarregaDadosRescisao; owned component): the day of an
    //! employee dismissed before the month.
    TRescisaoMGR *FDAORescisao = nullptr;
    TTransColMGR *FDAOTransEntrada = nullptr;
    TSQLMGR *FDAOGPSIND = nullptr; //!< individual GPS values (owned component)
    TSQLMGR *FDAOPISIND = nullptr; //!< individual PIS values (owned component)
    std::unique_ptr<TAd13SalarioMGR> FDAOAd13SalarioSit;
    std::unique_ptr<T13SalarioMGR> FDAO13SalarioSit;
    bool FRecarregaContabilizacao = false;
    //! The company-level rate answers, cached for the run (made by CreateDaoFactories).
    std::unique_ptr<TEncargosProvisao13> FEncargos;
    //! The nine running totals of the run (the one-cent rule of the charges).
    Currency FBaseINSSN, FBaseINSSPBM, FValINSS, FBaseTerc, FValTerc, FBaseRAT, FValRAT, FBaseRATAPO, FValRATAPO;
    int FAnoMesAtual = 0;
    std::unique_ptr<THistAumentoMGR> FDAOHistAum; //!< salary raises, for the salary of a past month

protected:
    explicit TCalculo_Provisao13(TComponent *AOwner);
    friend class TCalculo;

private:
    //! Employees of the open batch and of the batch just committed whose balances are still to be checked:
    //! the check reads the stored months, so it runs once their batch is in the database.
    std::vector<std::array<int, 3>> FVerificarNoLote, FVerificarGravados;

    // --- the road of one employee (uCalculo_Provisao13Linhas.cpp) ---------------------------------------------
    void pCalculaProvisao13();
    //! Sums the simulated items of the list.
    TSomasProvisao13 SomaValoresVerbas(TVerbasCalc *prVerbas, bool prMatEmp);
    //! The principal line from the sums at the rates; the INSS bases split by the relief months are
    //! handed back through prBaseINSSN / prBaseINSSPBM.
    void CalculaPrimeiraLinha(TLinhaProvisao13 &prLinha, const TSomasProvisao13 &prSomas,
                              const TTaxasProvisao13 &prTaxas, Currency &prBaseINSSN, Currency &prBaseINSSPBM);
    //! The principal of the month before, simulated by the page's 13th-salary calculation of that month,
    //! scaled to last month's proportions; prAcerto gets current − previous.
    void SimulaMesAnterior(TLinhaProvisao13 &prPrincipal, TLinhaProvisao13 &prAcerto,
                           const TProporcionalideProvisao &prPropMesAnt, int prM13, const TTaxasProvisao13 &prTaxas);
    //! The 13th-salary calculation of the month before over the run's employees (FCondEmp, FCondCol),
    //! selected at the first employee that simulates it: one selection serves the page.
    TCalculo_13Salario &SimulacaoDaPagina();
    //! Leaves nothing of the employee just simulated (rows to store, postings, messages) and gives the
    //! session back the run's month.
    void EncerraSimulado();
    //! Frees the page's simulation and its interpreter.
    void LiberaSimulacao();
    std::unique_ptr<TCalculo_13Salario> FSimulacao;                  //!< the page's simulation (SimulacaoDaPagina)
    std::unique_ptr<TInconsistencias_JOV> FInconsistenciasSimulacao; //!< its messages, none of them the run's
    //! The rate-adjustment line (the charges at last month's rates where they changed) and the month's
    //! twelfth at those rates (prL13112AvosAnt).
    void AcertoTributacao(TCalcProvisao13 &prWorker, const TTaxasProvisao13 &prTaxas, const TSomasProvisao13 &prSomas,
                          int prM13, const TProporcionalideProvisao &prPropMes, TLinhaProvisao13 &prL13112AvosAnt);
    //! The employee came into his contract by a transfer.
    bool ChegouPorTransferencia(int prEmp, int prCol);
    //! Posts the provision and, only when its postings balance, queues it in place of the month's stored
    //! rows of the employee (split rows and entries go with them); false when nothing was queued.
    bool GravaProvisao(TDadosProvisao13 &prDados);
    //! The category of the employee in the month (0 when none is recorded).
    int CategoriaESocial(int prEmp, int prCol, int prRef);
    //! The head office of a company (the company itself when none is recorded).
    int CodMatriz(int prEmpresa);
    //! The company's first provision month (0 when it has none).
    int PrimeiraProvisao(int prEmpresa);
    //! Whether the company reports through DCTFWeb in the working month.
    bool EhDCTF(int prEmpresa);

    std::map<std::pair<int, int>, int> FCategorias; //!< (company, employee) → eSocial category of the month
    //! Creates and selects the terminations and transfers of the run (uCalculo_Provisao13Dados.cpp).
    void CriaDadosRescisaoTransferencia(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                        int prAnoMes);
    void LiberaDadosRescisaoTransferencia();
    //! Loads the terminations of the employees of the conditions up to the end of the month.
    void CarregaDadosRescisao(const std::string &prEmpresa, const std::string &prColaborador, int prReferencia);
    //! The employee's termination day: his row of the terminations loaded, else the contract's (null when
    //! he has none).
    TDateTime DataRescisaoDoColaborador();

    std::map<int, int> FMatrizes, FPrimeirasProvisoes;
    std::map<int, bool> FDCTF;
    //! Read once per selection for its employees (CreateDaoFactories): the earlier provision months and
    //! complementary payrolls the road checks, and the employees who came into their contract by a transfer.
    TProvisoesAnteriores13 FProvisoesAnteriores;
    std::set<std::pair<int, int>> FTransferidos;
    std::string FCondEmp, FCondCol; //!< the run's conditions
};

} // namespace folha
