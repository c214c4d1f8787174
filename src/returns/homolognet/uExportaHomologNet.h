#pragma once
// The HomologNet export: for one terminated employee, the termination document of the Labour Ministry's
// system (employer, employee, contract, calculation options, acquisition periods, 13th-salary absences,
// leave movements and, when asked, the salaries and rubrics of the months before), written as one XML
// file per employee, with the parameters it sent recorded in QRHF_EMP_THOMOLOGNET.
//
// It is a calculation kind only to load the calculation context of a month (the contract row, the
// interpreter and the HR managers of the base): it never calculates or stores a payroll, and its storage
// operations refuse to run. Everything else is read from the stored termination and payrolls.
#include "engine/uCalculo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "foundation/uFolhaRecords.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uEmpresasMGR.h"
#include "platform/ombrel/uPrepRescMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uRubricasMGR.h"
#include "platform/ombrel/uTRCT.h"

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace folha {

//! The company calculation parameters per reference, as the export names their manager.
using TQRHF_EmpCalcMGR = TEmpCalc;

class TExportaHomologNet : public TCalculo {
public:
    //! Made with TCalculo::Create<TExportaHomologNet>(owner), which runs Inicializa and AfterCreate.
    explicit TExportaHomologNet(TComponent *AOwner) : TCalculo(AOwner) {}
    ~TExportaHomologNet() override;
    std::string ClassName() const override { return "TExportaHomologNet"; }

    bool Inicializa() override;

    //! Exports one employee: the document saved as <folder>/E<company>/<month>/HN<employee>.xml and the
    //! parameters recorded. The document goes to a temporary name first and is renamed in the transaction
    //! that records the parameters, so no row is left for a file that is not there. When a step of the
    //! gathering raises, the exception reaches the caller after the closing steps: a whole document already
    //! in the file is kept with its parameters row; otherwise what was gathered is saved marked incomplete
    //! (the root's `incompleto` holds the reason) with its parameters. `FDestinoFalha` says which.
    void ExportarColaborador(int prEmpresa, int prColaborador);
    //! The folder of the employee in progress: the output folder, "E" and the company in six digits, the
    //! termination month.
    std::string GetArquivoDiretorioAtual() const;
    //! The file of the employee in progress.
    std::string GetArquivoAtual() const;

    void SetInconsistencia(TInconsistencias_JOV *Value) override {
        FInconsistencia = Value;
        TCalculo::SetInconsistencia(Value);
    }
    TInconsistencias_JOV *Inconsistencia() const { return FInconsistencia; }
    bool ExportaTodosSalarios() const { return FExportaTodosSalarios; }
    void SetExportaTodosSalarios(bool prValor) { FExportaTodosSalarios = prValor; }
    const std::string &Versao() const { return FVersao; }
    void SetVersao(const std::string &prVersao) { FVersao = prVersao; }

    // --- what the kind is --------------------------------------------------------------------------------
    TTipoCalculoRH GetTipoCalculo() override { return TTipoCalculoRH::tcalcRescisao; }
    //! No averages period: the export reads the stored termination.
    bool SelectPeriodoMedias(const std::string &, const std::string &, const TParCalculo &, TDateTime &,
                             TDateTime &) override {
        return false;
    }
    TDateTime GetDataPagamento() override;
    bool TemVerbasCongeladas() override { return false; }
    //! The salary in force at the end of the month in progress of the salaries (the latest raise by then),
    //! else the register's.
    Currency SalMes_Calc() override;
    // The export stores no payroll: the storage quartet refuses to run.
    void PrepareGravacao() override;
    void PostCalculo() override;
    void CommitCalculo() override;
    void RollbackCalculo() override;

    // --- fields --------------------------------------------------------------------------------------------
    std::unique_ptr<TTRCT> FTRCT;                    //!< the document being built
    TInconsistencias_JOV *FInconsistencia = nullptr; //!< the run's list (not owned)
    // The discount totals of the termination month.
    Currency FAdSalarial, FValorAd13, FFaltas_Mais_DSR, FValeTransporte, FValeAlimentacao, FPrevidPrivada,
        FContribSindical, FInden480CLT, FOutrasDeducoesIRRF;
    std::unique_ptr<TQRHF_EmpCalcMGR> FDAOEmpCalc; //!< the company's hour format per reference
    std::set<std::string> FListaEmps;              //!< companies already warned in this run
    bool FExportaTodosSalarios = false;            //!< also the salaries and rubrics of the months before
    std::string FVersao = "1.0";
    int FEmpresa = 0, FColaborador = 0;
    std::unique_ptr<TRescisaoMGR> FDaoRescisao;
    std::unique_ptr<TPrepRescMGR> FDaoPrepResc;
    std::unique_ptr<TEmpresasMGR> FDaoEmpresa;
    std::unique_ptr<TSQLMGR> FDaoColaborador;
    int FReferenciaCalc = 0; //!< the termination month YYYYMM
    std::unique_ptr<TRubricasMGR> FDaoRubricas;
    std::unique_ptr<TQRH_BASE_TRUBRICAS_VERBAMGR> FDaoVerbasRubricas;
    std::unique_ptr<TVerbaFNMGR> FVerbaFNDAO;
    std::unique_ptr<TListaAuxiliarHN> FListaAuxHN;
    TDadoGravar FDadosGravar;
    Currency FSalMesAntRescisao;          //!< net pay of the month before the termination
    TfrStatusProcesso *FStatus = nullptr; //!< status frame (not owned; may be null)
    std::string FDiretorio;               //!< output folder
    //! Called with each step's label and percentage (the command's progress line); may be empty.
    std::function<void(const std::string &, int)> FAoProgredir;
    //! After a failed export, what became of the employee's document (what the command reports).
    std::string FDestinoFalha;
    //! Salary entries and rubrics sent for the employee in progress (what the command reports).
    int FQtdSalarios = 0, FQtdRubricas = 0;

    // --- the steps (public for the tests that check one of them) -------------------------------------------
    void CarregarDados();
    static std::string GetSqlRescisao(int prEmpresa, int prColaborador);
    static std::string GetSqlEmpregador(int prEmpresa);
    static std::string GetSqlColaborador(int prEmpresa, int prColaborador, int prReferencia);
    int GetDadosIniciais();
    TDadosFormaCalculo GetDadosFormaCalculo();
    //! The number of last months of an averages rule (12 when 0) and of largest months (the last months
    //! when 0).
    static void VerificaMeses(int prMeses, int prRange, int &prQtd, int &prMaiores);
    TDadosEmpregador GetDadosEmpregador();
    TDadosEmpregado GetDadosEmpregado();
    TDadosContrato GetDadosContrato();
    void ExportaPeriodosFerias();
    void Exporta13();
    void ExportaSituacao();
    void Grava(TConexao &prCon);

    // Salaries and rubrics.
    void ExportarTodosSalarios();
    void StatusBarMeses(int prMes, int prTotal);
    void ExportaRubricaAtual();
    Currency ConverteHorasDecimal(Currency prValor);
    void ExportaRubricasCalculoRescisao();
    void ExportaOutrosDescontos();
    void SomaValoresDescontos();
    Currency GetValorFormula(const std::string &prFormula);
    static bool ExportaValorRubrica(int prCodigo);
    static bool ExportaPercRubrica(int prCodigo);
    static bool ExportaBaseRubrica(int prCodigo);
    static bool ExportaQuantidadeRubrica(int prCodigo);
    Currency GetValorRubrica(int prCodigo);
    Currency GetQtdRubrica(int prCodigo);
    Currency GetPercRubrica(int prCodigo);
    Currency getBaseCalcRubrica(int prCodigo);
    //! Days of the interpreter's period under a suspension of the contract: the days of the employee's
    //! situations whose kind suspends it (BDSUSPENSAO), each day once.
    Currency DiasFalSuspPeriodo();
    //! The weekly rests of the termination month that HomologNet counts: the Sundays and holidays from the
    //! first day of the month (or the admission, when later) to the termination day.
    int DSRHomolognet();
    //! Day of the month on which the company closes the month for overtime (30 when not set).
    int GetFechaMesEmp();
    //! The employee's raises (effect date, salary), read once per employee.
    void CarregaHistoricoSalarios();
    std::vector<std::pair<TDateTime, Currency>> FHistoricoSalarios;
    int FMesSalario = 0; //!< the month of the salary entry in progress (0: the context's)
    //! Loads the calculation context of a month (the contract row and the interpreter of that month).
    void CarregaContextoMes(int prReferencia);

private:
    void SetStatus(const std::string &prLabel, int prPerc);
    void VerificaEmpresa();
    //! "1"/"0" for the FGTS, INSS and IR incidences of the current stored item.
    std::string IncidenciaVerba();
    void GravaDocumento();
    //! The closing steps of a failed export: never over a whole document.
    void GravaDocumentoFalho(std::exception_ptr prFalha);
    //! The month's company hour format, positioned (Select_RefHorEmp).
    void CarregaFormatoHoras();
};

//! A classification matches one of the prefixes: the same levels from the start ("0.007.2" takes
//! "0.007.2.0.001", not "0.007.20").
bool InClassificaVerba(const std::string &prClassificacao, std::initializer_list<const char *> prPrefixos);

} // namespace folha
