/*
 * Declares the tables of the stored complement and the manager that reads, writes and deletes
 * them. Each table has a column list in a macro, from which a row class gets its accessors, and a
 * manager class adds the queries on top. TComp13SalMGR handles the header itself and holds one
 * writer for the items and one for the alimony, so the three are filled and committed together.
 * Its protected overrides hand the complement's own tables, columns and dates to the shared
 * 13th-salary base class.
 */
#pragma once
// The stored complement of the 13th salary: one header per company, employee and complement
// reference (QRHF_EMP_TC13SAL, December of the year), its pay items (QRHF_EMP_TVERBAC13) and the
// alimony paid per beneficiary with it (QRHF_EMP_TC13PENSAO_DEP). Its amounts are differences to the
// stored 13th salary (BDREF13) and may be negative.
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

// Each entry gives the type, the accessor name, the column and, for text, the size. Accessor and
// column may differ: BASERAISC13 stands for BDBRAISC13 and BDLiquido for BDLIQUIDO, so check the
// string before writing SQL. The table has further columns outside this list, such as BDORDEM,
// which PostComp13Salario sets through FieldByName. A new column needs an entry here only if it is
// to have accessors.
#define TCOMP13SAL_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, REFC13, "BDREFC13")                                                                                         \
    C(REAL, BASEIRC13, "BDBASEIRC13")                                                                                  \
    C(MONEY, BASEINSSC13, "BDBASEINSSC13")                                                                             \
    C(MONEY, BASEFGTSC13, "BDBASEFGTSC13")                                                                             \
    C(MONEY, BASERAISC13, "BDBRAISC13")                                                                                \
    C(MONEY, FGTSC13, "BDFGTSC13")                                                                                     \
    C(MONEY, FGTSCSC13, "BDFGTSCSC13")                                                                                 \
    C(DATE, DATABAIXAC13, "BDDATABAIXAC13")                                                                            \
    C(INT, REFBAIXAC13, "BDREFBAIXAC13")                                                                               \
    C(REAL, PERCIRC13, "BDPERCIRC13")                                                                                  \
    C(MONEY, VALORIRC13, "BDVALORIRC13")                                                                               \
    C(MONEY, PERCINSSC13, "BDPERCINSSC13")                                                                             \
    C(MONEY, VALORINSSC13, "BDVALORINSSC13")                                                                           \
    C(MONEY, BASEPISC13, "BDBASEPISC13")                                                                               \
    C(MONEY, BSALFAMC13, "BDBSALFAMC13")                                                                               \
    C(MONEY, SALFAMC13, "BDSALFAMC13")                                                                                 \
    C(MONEY, BSALMATEMPC13, "BDBSALMATEMPC13")                                                                         \
    C(MONEY, SALMATEMPC13, "BDSALMATEMPC13")                                                                           \
    C(MONEY, BRATAPOC13, "BDBRATAPOC13")                                                                               \
    C(MONEY, RATAPOC13, "BDRATAPOC13")                                                                                 \
    C(MONEY, VALC13, "BDVALC13")                                                                                       \
    C(MONEY, ARREPROVC13, "BDARREPROVC13")                                                                             \
    C(MONEY, ARREDESCC13, "BDARREDESCC13")                                                                             \
    C(MONEY, ESTPROVC13, "BDESTPROVC13")                                                                               \
    C(MONEY, CREDITOC13, "BDCREDITOC13")                                                                               \
    C(MONEY, DEBITOC13, "BDDEBITOC13")                                                                                 \
    C(MONEY, BDLiquido, "BDLIQUIDO")                                                                                   \
    C(DATE, DATAPGTOC13, "BDDATAPGTOC13")                                                                              \
    C(BOOL, PAGOFNC13, "BDPAGOFNC13")                                                                                  \
    C(REAL, SALBASEC13, "BDSALBASEC13")                                                                                \
    C(MONEY, BINSS13C13, "BDBINSS13C13")                                                                               \
    C(MONEY, INSS13C13, "BDINSS13C13")                                                                                 \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")                                                                      \
    C(DATE, DATAPREVCALCULO, "BDDATAPREVCALCULO")

//! Header of a stored 13th-salary complement.
class TComp13Sal : public TCalculo13PadraoMGR {
    // The base class is named here because the header row also carries the calculation code shared
    // through TCalculo13PadraoMGR; the item and alimony rows derive from TDAOFactory directly.
    FOLHA_TABELA_DE(TComp13Sal, TCalculo13PadraoMGR, TCOMP13SAL_COLUNAS)

public:
    // Second name for the setter of BDBASEPISC13, used by PostComp13Salario; both write the same
    // column.
    void SetBASEPISFCC13(Currency v) { SetBASEPISC13(v); }
};

// Item columns of the complement. The value and the two references are REAL here, while the
// header's amounts are mostly MONEY. The three BDIGN flags are the ones TemVerbaCongelada looks
// for. PostComp13Salario sets the four key columns itself and leaves the rest of the item to
// AppendVerba, to which it passes the suffix "C13" that the reference, value and flag columns
// carry.
#define TVERBAC13SAL_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, REFC13, "BDREFC13")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(REAL, REFAUXVC13, "BDREFAUXVC13")                                                                                \
    C(REAL, VALVC13, "BDVALVC13")                                                                                      \
    C(REAL, REFVC13, "BDREFVC13")                                                                                      \
    C(BOOL, IGNREFAVC13, "BDIGNREFAVC13")                                                                              \
    C(BOOL, IGNREFVC13, "BDIGNREFVC13")                                                                                \
    C(BOOL, IGNVALVC13, "BDIGNVALVC13")                                                                                \
    C(INT, ORVERBAC13, "BDORVERBAC13")                                                                                 \
    C(BOOL, ALTINT, "BDALTINT")

//! Pay items of a stored complement.
class TVerbaC13Sal : public TDAOFactory {
    // Only the columns are bound here; the table name is given with the manager class below.
    FOLHA_TABELA(TVerbaC13Sal, TVERBAC13SAL_COLUNAS)
};

// Reads stored items and, inside a TComp13SalMGR made for storing, buffers the new ones. Running a
// select on it replaces the rows it holds, so don't query through a writer that has rows waiting
// to be committed.
class TVerbaC13SalMGR : public tabela::TMgr<TVerbaC13SalMGR, TVerbaC13Sal> {
    FOLHA_MGR(TVerbaC13SalMGR, "QRHF_EMP_TVERBAC13", "tbVerbaC13", tabela::FolhaEmpresa)

public:
    // The condition on a null company loads the column structure without stored items, which
    // leaves an empty buffer to append to.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAC13 where  BDCODEMP is null"); }
    // Commits the items alone. CommitComp13Salario doesn't come through here: it puts header,
    // items and alimony into one script.
    void CommitVerbasC13Sal() { tabela::Commit(*this); }
    // Throws away the buffered items; the header's manager calls it as part of
    // RollbackComp13Salario.
    void RollbackVerbasC13Sal() { tabela::Rollback(*this); }
    //! The items of the complement already stored for the reference.
    void Select_FolhaComplementar(int prEmp, int prCol, int prRefC13);
    // Expects the year alone, since 12 is appended to it. Select_FolhaComplementar above expects
    // the full reference: 2023 here corresponds to 202312 there.
    void Select_CalculoIndividual(int prEmp, int prCol, int prAno);
};

// One row per beneficiary and alimony item. BDREFC13 is the complement's reference, BDREF13 that
// of the 13th salary it completes, and BDREFPAGPEND the month of payment. The item code BDCODVER
// is also stored but is missing from this list, so it has no accessor and is written with
// FieldByName.
#define TQRHF_EMP_TC13PENSAO_DEP_COLUNAS(C)                                                                            \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, REFC13, "BDREFC13")                                                                                         \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")

//! Alimony paid per beneficiary with a stored complement.
class TQRHF_EMP_TC13PENSAO_DEP : public TDAOFactory {
    // Accessors come from the list above, so the row offers no setter for BDCODVER.
    FOLHA_TABELA(TQRHF_EMP_TC13PENSAO_DEP, TQRHF_EMP_TC13PENSAO_DEP_COLUNAS)
};

// Buffers the alimony rows of a batch and reads them back in the shape of item lines. As writer it
// belongs to a TComp13SalMGR, which empties it after a commit or a rollback.
class TQRHF_EMP_TC13PENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TC13PENSAO_DEPMGR, TQRHF_EMP_TC13PENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TC13PENSAO_DEPMGR, "QRHF_EMP_TC13PENSAO_DEP", "tbQRHF_EMP_TC13PENSAO_DEP", tabela::FolhaEmpresa)

public:
    // Commits the alimony alone, without the header and items it belongs to; a whole complement
    // goes through CommitComp13Salario.
    void CommitPensao() { tabela::Commit(*this); }
    //! The complement's alimony of the year as detail lines.
    void Select_CalculoC13(int prEmp, int prCol, int prAno);
};

// Works in two ways. Created plainly, it has null writers and serves to query and delete; created
// through CreateMgrGravacao, it also buffers and commits complements. Its selects run on the
// manager itself and replace its current rows, so searching and storing should not be mixed on one
// instance while a batch is pending.
class TComp13SalMGR : public tabela::TMgr<TComp13SalMGR, TComp13Sal> {
    FOLHA_MGR(TComp13SalMGR, "QRHF_EMP_TC13SAL", "tbC13Sal", tabela::FolhaEmpresa)

public:
    // Deletes both writers, so pointers taken from FDAOVerbaGravacao or FDaoPensao must not
    // outlive the manager.
    ~TComp13SalMGR() override;
    // Returns a manager with its writers in place. PrepareGravacao still has to be called before
    // the first PostComp13Salario, because the header's columns are not loaded yet.
    static TComp13SalMGR *CreateMgrGravacao(TComponent *prOwner);
    bool Inicializa() override;
    // Adds the writers to an existing manager, for one not made by CreateMgrGravacao.
    void CriaGravacao();

    // Call it at the start of each batch: it clears the totals and the queued deletes and reopens
    // the buffers empty.
    void PrepareGravacao();
    //! Stores one employee's complement (answers whether rows were appended). The earlier complement
    //! of the key is queued for deletion whenever the postings are sound, also when the result is
    //! not to be stored (a negative or empty complement the company does not keep).
    bool PostComp13Salario(TCalculo *prCalculo, const TResultado13Salario &prResultado);
    // Builds the script and hands it over to the caller, who then owns it, without executing it or
    // calling the rollback. A caller that runs the script on its own has to call
    // RollbackComp13Salario afterwards, as CommitComp13Salario does, or the same rows stay
    // buffered.
    std::unique_ptr<TListaScript> CommitComp13SalarioScript();
    // Builds the script, executes it and then empties the buffers, in that order.
    void CommitComp13Salario();
    // Touches memory only: complements already committed stay in the database.
    void RollbackComp13Salario();

    // Deletes at once, outside any batch, and its statement names the header table alone. Unlike
    // ProcessoExclusao, it takes codes and a full reference.
    void ExcluiCalc(int prEmp, int prCol, int prRef);
    //! Deletes the stored complements of the year (December; 0: any) for the conditions and the
    //! filter's groups, with the eSocial exclusion of their pay statements; answers how many.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, const TParCalculo &prFiltro, int prAno);

    // prEmp and prCol are SQL conditions, not codes, in the manner of "BDCODEMP = 1".
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef);
    // Answers whether the complement exists and leaves it as the current row, ready to be read.
    bool SearchCalculo(int prEmp, int prCol, int prRef);
    // Takes the year and looks at its December: 2023 checks 202312. Use it only for the yes or no,
    // because the rows it leaves carry just the company and employee codes.
    bool TemCalculo(int prEmp, int prCol, int prAno);
    // Takes the full reference, unlike TemCalculo. True means that at least one stored item has a
    // reference or value marked to be ignored.
    bool TemVerbaCongelada(int prEmp, int prCol, int prRef);
    // Answers false whatever the arguments, without a query.
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }

    // Returns the statements without running them. prNovoPlano and prInconsistencias are part of
    // the inherited signature and have no effect here.
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    // Fixed answer: complements can be posted to the accounts again, with Recontabil naming the
    // tables and columns for it.
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de complemento de 13º salário"; }

    TVerbaC13SalMGR *FDAOVerbaGravacao = nullptr;      //!< writer of the items
    TQRHF_EMP_TC13PENSAO_DEPMGR *FDaoPensao = nullptr; //!< writer of the alimony rows

    //! The company accepts a negative complement (its payroll parameters in force at the reference).
    static bool AceitaComp13Negativo(int prCodEmp, int prRef);
    //! The company discounts a negative complement in the payroll (its parameters in force at the reference).
    static bool GetDescCompl13Negativo(int prCodEmp, int prRef);

protected:
    // Constants of the complement's postings. The object is a function-local static shared by all
    // managers, so the reference stays valid and the content is the same for every company.
    const TContabil13 &Contabil() const override;
    // The parameters returned lack the last value, the posting key, which the caller has to
    // append. prCodVer matters only for type 2, the link of a single item.
    std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const override;
    const TRecontabil13 &Recontabil() const override;
    // Ignores prPagamento and derives the date from prRef, so moving the payment date does not
    // move the postings.
    TDateTime DataLancamento(int prRef, TDateTime prPagamento) const override;

private:
    //! Whether the result is kept: a positive net; a negative one when the company accepts it; a net
    //! of 0 with earnings or deductions, an overflow item and a company that discounts negative ones.
    bool DeveGravar(TCalculo &prCalculo, const TResultado13Salario &r);
};

} // namespace folha
