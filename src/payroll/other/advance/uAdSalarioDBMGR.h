#pragma once
// The stored salary advance: one header per company, employee and advance date (QRHF_EMP_TADSAL), its
// pay items (QRHF_EMP_TVERBAAD) and the alimony paid with it per dependant (QRHF_EMP_TADSALPENSAO_DEP).
// The header's manager stores one employee's advance after its accounting batch is checked, replacing
// the advance of the same date, deletes stored advances by the calculation filter, posts them again and
// answers the reading services of the other subsystems.
#include "payroll/normal/uVerbaAdSalarioDBMGR.h"
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uSituacaoFuncionario.h"

#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo_AdiantamentoSalario;

#define TADSALARIO_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(MONEY, CREDITOAD, "BDCREDITOAD")                                                                                 \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(DATE, DATAAD, "BDDATAAD")                                                                                        \
    C(INT, BASEAD, "BDBASEAD")                                                                                         \
    C(INT, TIPOAD, "BDTIPOAD")                                                                                         \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALPERCAD, "BDVALPERCAD")                                                                                 \
    C(MONEY, BASEIRAD, "BDBASEIRAD")                                                                                   \
    C(DATE, DATABAIXAAD, "BDDATABAIXAAD")                                                                              \
    C(MONEY, DEBITOAD, "BDDEBITOAD")                                                                                   \
    C(MONEY, DEPIRAD, "BDDEPIRAD")                                                                                     \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(MONEY, BDLiquido, "BDLIQUIDO")                                                                                   \
    C(INT, REFBAIXAAD, "BDREFBAIXAAD")                                                                                 \
    C(MONEY, SALBASEAD, "BDSALBASEAD")                                                                                 \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(MONEY, VALORIRAD, "BDVALORIRAD")                                                                                 \
    C(MONEY, PERCIRAD, "BDPERCIRAD")                                                                                   \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

//! Header of a stored salary advance.
class TAdSalario : public TCalculo13PadraoMGR {
    FOLHA_TABELA_DE(TAdSalario, TCalculo13PadraoMGR, TADSALARIO_COLUNAS)
};

#define TADSALPENSAODEP_COLUNAS(C)                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODDPN, "BDCODDPN")                                                                                         \
    C(DATE, DATAAD, "BDDATAAD")                                                                                        \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

//! Alimony paid per beneficiary with a stored advance.
class TQRHF_EMP_TADSALPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TADSALPENSAO_DEP, TADSALPENSAODEP_COLUNAS)
};

class TQRHF_EMP_TADSALPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TADSALPENSAO_DEPMGR, TQRHF_EMP_TADSALPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TADSALPENSAO_DEPMGR, "QRHF_EMP_TADSALPENSAO_DEP", "tbQRHF_EMP_TADSALPENSAO_DEP",
              tabela::FolhaEmpresa)

public:
    void PreparaGravacao() { CommandText("select first 0 * from QRHF_EMP_TADSALPENSAO_DEP"); }
    void CommitDepPensao() { tabela::Commit(*this); }
    void RollbackDepPensao() { tabela::Rollback(*this); }
    //! The alimony rows of a payment month shaped as calculation detail rows (0: any company, employee).
    void Select_DetalheCalculoIndividual(int prEmp, int prCol, int prRef);
};

class TAdSalarioMGR : public tabela::TMgr<TAdSalarioMGR, TAdSalario> {
    FOLHA_MGR(TAdSalarioMGR, "QRHF_EMP_TADSAL", "tbADSal", tabela::FolhaEmpresa)

public:
    ~TAdSalarioMGR() override;
    //! The writing instance, with its item and alimony write sets.
    static TAdSalarioMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;

    // --- writing --------------------------------------------------------------------------------------
    //! Opens empty write sets and empties the deletion queue.
    void PrepareGravacao();
    //! Stores one employee's advance (the calculation's current row); false, with nothing queued, when
    //! the net pay is 0, the posting added errors to the run's list or the batch does not balance.
    bool PostCalculoAdSalario(TCalculo_AdiantamentoSalario *prCalculo);
    //! The batch as one list of statements: queued deletions, then the inserts of every write set.
    std::unique_ptr<TListaScript> CommitAdSalarioScript();
    //! Writes the batch directly, in one transaction.
    void CommitAdSalario();
    //! Empties the write sets.
    void RollbackAdSalario();
    void GravaCalculo(TCalculo *) {}

    // --- reading --------------------------------------------------------------------------------------
    bool SearchCalculo(int prEmp, int prCol, TDateTime prRef, const std::string &prDataAmericano);
    bool TemCalculo(int prEmp, int prCol, TDateTime prData);
    bool TemVerbaCongelada(int prEmp, int prCol, TDateTime prData);
    bool IsFolhaAutomaticaNoMes(int prEmp, int prCol, int prAAAAMM);
    //! An advance after the date ("MM/DD/YYYY") exists for the employee.
    bool CalcPosteriores(int prEmp, int prCol, const std::string &prDataAmericano);
    void Select_Calc(const std::string &prEmp, const std::string &prCol, const std::string &prRef);
    //! The advances of the month (0: any), other than that of the date when one is given.
    void Select_Calc_PorRef(const std::string &prEmp, const std::string &prCol, int prRef, const std::string &prDataAd);
    void Select_ConsultaCalcInd(int prEmp, int prCol, int prRef);
    void ExcluiCalc(int prEmp, int prCol, TDateTime prRef);

    // --- deletion -------------------------------------------------------------------------------------
    //! Deletes the advances of the date ("MM/DD/YYYY") for the conditions and the filter's groups:
    //! ordinary employees, then terminated, away and on vacation as the filter lets them in. Answers how
    //! many headers went.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, const std::string &prData,
                         const TParCalculo &prFiltroCalc);

    // --- report of the worker-credit instalments the advances discounted ----------------------------------
    void SetFiltrosRelatorio(TSituacaoFuncionario prSitColaborador, const std::string &prTomador,
                             const std::string &prClasse, const std::string &prSindicato, const std::string &prFuncao);
    //! Loads the report rows of the month (BDDATA, BDCODEMP, BDCODCOL, BDCODVER, BDDESCVER, BDCLAVER,
    //! BDVALORVERBA, BDTIPOFOLHA, BDTIPOCODVER, BDDATAADMCOL, BDCPFCOL, BDNOMCOL), ordered by name with prOrdem.
    void Select_Dados_Relatorio(const std::string &prEmp, const std::string &prCol, int prRef, int prOrdem);
    TSituacaoFuncionario FSitColaborador = TSituacaoFuncionario::tcTodosFuncionarios;
    std::string FTomador, FClasse, FSindicato, FFuncao;

    // --- re-posting -------------------------------------------------------------------------------------
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de adiantamento salárial"; }
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;

    TVerbaAdSalarioMGR *FDAOGravacaoVerbas = nullptr;       //!< writer of the items (writing instance)
    TQRHF_EMP_TADSALPENSAO_DEPMGR *FDAODepPensao = nullptr; //!< writer of the alimony rows
    TCalculo_AdiantamentoSalario *FCalculo = nullptr;       //!< the calculation being stored (not owned)

protected:
    const TContabil13 &Contabil() const override;
    std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const override;
    const TRecontabil13 &Recontabil() const override;
    TDateTime DataLancamento(int prRef, TDateTime prPagamento) const override;
    std::string TextoLoteNaoConfere(const std::string &prTipo, Currency prDebito, Currency prCredito) const override;
};

//! "MM/DD/YYYY", the date as the advance's SQL texts write it.
std::string DataAmericana(TDateTime prData);

} // namespace folha
