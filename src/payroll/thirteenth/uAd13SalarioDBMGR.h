#pragma once
// The stored advance of the 13th salary: one header per company, employee, reference month and
// paid-with-vacation flag (QRHF_EMP_TA13SAL), its pay items (QRHF_EMP_TVERBAA13) and the alimony paid
// with it per dependant (QRHF_EMP_TA13PENSAO_DEP). The header's manager stores one employee's advance
// after its accounting batch is checked, replacing the earlier advance of the same kind (a regular
// advance and one paid with a vacation stand side by side), deletes stored advances and answers the
// selects of the other subsystems.
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

#define TAD13SALARIO_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFA13, "BDREFA13")                                                                                         \
    C(INT, ANOA13, "BDANOA13")                                                                                         \
    C(BOOL, CALCFERA13, "BDCALCFERA13")                                                                                \
    C(MONEY, PERCA13, "BDPERCA13")                                                                                     \
    C(MONEY, VALA13, "BDVALA13")                                                                                       \
    C(MONEY, BDLiquido, "BDLIQUIDO")                                                                                   \
    C(INT, TIPOPROPA13, "BDTIPOPROPA13")                                                                               \
    C(INT, MESESPROPA13, "BDMESESPROPA13")                                                                             \
    C(REAL, BASEIRA13, "BDBASEIRA13")                                                                                  \
    C(REAL, PERCIRA13, "BDPERCIRA13")                                                                                  \
    C(MONEY, VALORIRA13, "BDVALORIRA13")                                                                               \
    C(MONEY, DEPA13, "BDDEPA13")                                                                                       \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(MONEY, FGTSA13, "BDFGTSA13")                                                                                     \
    C(MONEY, FGTSCSA13, "BDFGTSCSA13")                                                                                 \
    C(MONEY, BASEFGTSA13, "BDBASEFGTSA13")                                                                             \
    C(MONEY, BASEPISA13, "BDBASEPISA13")                                                                               \
    C(MONEY, BRAISA13, "BDBRAISA13")                                                                                   \
    C(MONEY, BSALFAMA13, "BDBSALFAMA13")                                                                               \
    C(MONEY, SALFAMA13, "BDSALFAMA13")                                                                                 \
    C(REAL, SALBASEA13, "BDSALBASEA13")                                                                                \
    C(MONEY, ESTPROVA13, "BDESTPROVA13")                                                                               \
    C(MONEY, ARREPROVA13, "BDARREPROVA13")                                                                             \
    C(MONEY, ARREDESCA13, "BDARREDESCA13")                                                                             \
    C(DATE, DATAPGTOA13, "BDDATAPGTOA13")                                                                              \
    C(MONEY, CREDITOA13, "BDCREDITOA13")                                                                               \
    C(MONEY, DEBITOA13, "BDDEBITOA13")                                                                                 \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BSALMATEMPA13, "BDBSALMATEMPA13")                                                                         \
    C(MONEY, SALMATEMPA13, "BDSALMATEMPA13")                                                                           \
    C(DATE, DATABAIXAA13, "BDDATABAIXAA13")                                                                            \
    C(INT, REFBAIXAA13, "BDREFBAIXAA13")                                                                               \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

//! Header of a stored 13th-salary advance.
class TAd13Salario : public TCalculo13PadraoMGR {
    FOLHA_TABELA_DE(TAd13Salario, TCalculo13PadraoMGR, TAD13SALARIO_COLUNAS)
};

#define TVERBAA13_COLUNAS(C)                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFA13, "BDREFA13")                                                                                         \
    C(BOOL, CALCFERA13, "BDCALCFERA13")                                                                                \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFVA13, "BDREFVA13")                                                                                      \
    C(REAL, REFAUXVA13, "BDREFAUXVA13")                                                                                \
    C(REAL, VALVA13, "BDVALVA13")                                                                                      \
    C(BOOL, IGNREFAVA13, "BDIGNREFAVA13")                                                                              \
    C(BOOL, IGNREFVA13, "BDIGNREFVA13")                                                                                \
    C(BOOL, IGNVALVA13, "BDIGNVALVA13")                                                                                \
    C(INT, ORVERBAA13, "BDORVERBAA13")                                                                                 \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(BOOL, ALTINT, "BDALTINT")

//! Pay items of a stored advance.
class TVerbaA13 : public TDAOFactory {
    FOLHA_TABELA(TVerbaA13, TVERBAA13_COLUNAS)
};

class TVerbaA13MGR : public tabela::TMgr<TVerbaA13MGR, TVerbaA13> {
    FOLHA_MGR(TVerbaA13MGR, "QRHF_EMP_TVERBAA13", "tbVerbaA13", tabela::FolhaEmpresa)

public:
    void PrepareGravacao() { PreparaVazia("select * from QRHF_EMP_TVERBAA13 where  BDCODEMP is null"); }
    void CommitVerbasAd13Sal() { tabela::Commit(*this); }
    void RollbackVerbasAd13Sal() { tabela::Rollback(*this); }
    //! Deletes the items of the employee's advances of the month.
    void Delete_ProcessoCalculo(int prEmp, int prCol, int prRef);
    //! The items of the stored advances of the month, as the individual calculation screen shows them.
    void Select_CalculoIndividual(int prEmp, int prCol, int prRef);
};

#define TDEPPENSAOA13_COLUNAS(C)                                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFA13, "BDREFA13")                                                                                         \
    C(BOOL, CALCFERA13, "BDCALCFERA13")                                                                                \
    C(INT, CODDPN, "BDCODDPN")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")

//! Alimony paid per dependant with a stored advance.
class TDepPensaoA13 : public TDAOFactory {
    FOLHA_TABELA(TDepPensaoA13, TDEPPENSAOA13_COLUNAS)
};

class TDepPensaoA13MGR : public tabela::TMgr<TDepPensaoA13MGR, TDepPensaoA13> {
    FOLHA_MGR(TDepPensaoA13MGR, "QRHF_EMP_TA13PENSAO_DEP", "tbA13PensaoDep", tabela::FolhaEmpresa)

public:
    void PrepareGravacao() { PreparaVazia("select * from QRHF_EMP_TA13PENSAO_DEP where BDCODEMP is null"); }
    void CommitDepPensao() { tabela::Commit(*this); }
    void RollbackDepPensao() { tabela::Rollback(*this); }
    //! The alimony of the advances of a year (the employee condition applies only with a company one).
    void Select_Calculo13Salario(const std::string &prEmp, const std::string &prCol, int prAno);
    //! One row: the year's alimony paid with advances before December (BDVALPEND) and the latest month (BDREFA13).
    void Select_CalculoIndividual13(int prEmp, int prCol, int prAno);
};

class TAd13SalarioMGR : public tabela::TMgr<TAd13SalarioMGR, TAd13Salario> {
    FOLHA_MGR(TAd13SalarioMGR, "QRHF_EMP_TA13SAL", "tbA13Sal", tabela::FolhaEmpresa)

public:
    ~TAd13SalarioMGR() override;
    //! The writing instance, with its item and alimony writers.
    static TAd13SalarioMGR *CreateMgrGravacao(TComponent *prOwner);
    //! The instance of the averages report.
    static TAd13SalarioMGR *CreateRelMediasMgr(TComponent *prOwner);
    bool Inicializa() override;
    //! Makes this manager the writing instance: its index and its writers, owned by it.
    void CriaGravacao();

    //! Opens empty write sets and empties the deletion queue.
    void PrepareGravacao();
    //! Stores one employee's advance (the calculation's current row); false, with nothing queued, when
    //! the posting added errors to the run's list or the batch does not balance. With
    //! prCalculoDeFerias the advance is paid with a vacation (only its 13th items are stored); a
    //! regular advance also replaces the one stored in prCompetenciaAnterior (0: none).
    bool PostAd13Salario(TCalculo *prCalculo, const TResultado13Salario &prResultado, bool prCalculoDeFerias = false,
                         int prCompetenciaAnterior = 0, int prReferenciaGozoFer = 0);
    //! The batch as one list of statements: queued deletions, then the inserts of every write set.
    std::unique_ptr<TListaScript> CommitAd13SalarioScript();
    //! Writes the batch directly, in one transaction.
    void CommitAd13Salario();
    //! Empties the write sets.
    void RollbackAd13Salario();

    void ExcluiCalc(int prEmp, int prCol, int prRef);
    void ExcluiCalc_Ano(int prEmp, int prCol, int prAno);
    //! Deletes the regular advances (never those paid with a vacation) of the reference for the
    //! conditions and the filter's groups; answers how many.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef, const TParCalculo &prFiltro);

    bool SearchCalculo(int prEmp, int prCol, int prRef);
    bool SearchCalculoFerias(int prEmp, int prCol, int prRef);
    bool SearchCalculo_Ano(int prEmp, int prCol, int prAno);
    bool SearchCalculo_AnoFicha(int prEmp, int prCol, int prAno);
    bool TemCalculo(int prEmp, int prCol, int prRef);
    bool IsFolhaAutomaticaNoMes(int prEmp, int prCol, int prRef);
    bool TemVerbaCongelada(int prEmp, int prCol, int prRef);

    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef);
    void Select_RelMedias(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The advances of a year, with those recorded only on the RAIS record (BDORIGCALC13 1).
    void SelectCalculo_Ano(const std::string &prEmp, const std::string &prCol, int prAno);
    void SelectCalculo_Ano_Resc(const std::string &prEmp, const std::string &prCol, int prMes, int prAno);
    void SelectCalculo_Ano_Sit_Prov(const std::string &prEmp, const std::string &prCol, int prAno);
    void SelectMaiorQueCompetenciaAtual(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The advance already paid in the year up to the reference, for the 13th salary.
    void Select_Calculo13Salario(const std::string &prEmp, const std::string &prCol, int prRef, bool prProvisao);
    //! The FGTS of the employee's advance of the month (BDTIPO 0) and, with prIncluiMesAnt, of the month before (1).
    void Select_Calculo_FolhaNormal(int prEmp, int prCol, int prRef, bool prIncluiMesAnt);

    void UpdateFGTS(int prEmp, int prCol, int prRef, Currency prValor);
    static void UpdateFGTS_Script(TListaScript &prScript, int prEmp, int prCol, int prRef, Currency prValor);

    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de adiantamento de 13º salário"; }

    TVerbaA13MGR *FDAOVerbasGravacao = nullptr;   //!< writer of the items (writing instance)
    TDepPensaoA13MGR *FDAOA13PensaoDep = nullptr; //!< writer of the alimony rows (writing instance)

protected:
    const TContabil13 &Contabil() const override;
    std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const override;
    const TRecontabil13 &Recontabil() const override;
    TDateTime DataLancamento(int prRef, TDateTime prPagamento) const override;
};

} // namespace folha
