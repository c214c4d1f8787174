/*
 * Declares the row types and managers through which a calculated 13th salary is stored, read back
 * and removed. Macro column lists give the row types their accessors, a manager ties a row type to
 * its table, and T13SalarioMGR sits on top with pointers to the item, alimony and detail writers.
 * Writing runs in a fixed order: CreateMgrGravacao, PrepareGravacao, a Post13Salario per employee,
 * then Commit13Salario or Rollback13Salario. The rows of the different tables are linked by
 * company, employee and reference month, so these three values must agree in all of them. The two
 * cost-sharing managers stand apart, as T13SalarioMGR declares no member for them.
 */
#pragma once
// The stored 13th salary: one header per company, employee and reference month (QRHF_EMP_T13SAL),
// its pay items (QRHF_EMP_TVERBA13), the breakdown of each item into cost-centre allocations and
// alimony beneficiaries (QRHF_EMP_TVERBA13_DET), the alimony paid per dependant
// (QRHF_EMP_T13PENSAO_DEP) and the cost-sharing tables. One 13th salary per employee and year: a new
// one replaces every header of the employee's year, whatever its month.
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

//! How a termination reads the year's 13th salaries: the termination proper, its preview (only the
//! months up to its own), or a complementary termination.
enum class TTipoRescisaoCalculo { trcNormal, trcPrevia, trcComplementar };

// An entry gives the value type, the suffix of the accessors and the column name; a text column
// adds its length. From CODEMP, for example, come GetCODEMP and SetCODEMP over BDCODEMP. The types
// are not uniform: BASEIR13, PERCIR13 and SALBASE13 are REAL, while PERCINSS13 and the other
// amounts are MONEY, so look here before copying a value from one to another.
#define T13SALARIO_COLUNAS(C)                                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, ANO13, "BDANO13")                                                                                           \
    C(MONEY, LIQUIDO, "BDLIQUIDO")                                                                                     \
    C(INT, MESESPROP13, "BDMESESPROP13")                                                                               \
    C(REAL, BASEIR13, "BDBASEIR13")                                                                                    \
    C(MONEY, BASEFGTS13, "BDBASEFGTS13")                                                                               \
    C(MONEY, FGTS13, "BDFGTS13")                                                                                       \
    C(MONEY, FGTSCS13, "BDFGTSCS13")                                                                                   \
    C(MONEY, BRAIS13, "BDBRAIS13")                                                                                     \
    C(MONEY, DEP13, "BDDEP13")                                                                                         \
    C(REAL, PERCIR13, "BDPERCIR13")                                                                                    \
    C(MONEY, VALORIR13, "BDVALORIR13")                                                                                 \
    C(MONEY, BASEINSS13, "BDBASEINSS13")                                                                               \
    C(MONEY, PERCINSS13, "BDPERCINSS13")                                                                               \
    C(MONEY, VALORINSS13, "BDVALORINSS13")                                                                             \
    C(REAL, SALBASE13, "BDSALBASE13")                                                                                  \
    C(DATE, DATAPGTO13, "BDDATAPGTO13")                                                                                \
    C(MONEY, BSALFAM13, "BDBSALFAM13")                                                                                 \
    C(MONEY, SALFAM13, "BDSALFAM13")                                                                                   \
    C(MONEY, BASEPIS13, "BDBASEPIS13")                                                                                 \
    C(MONEY, ESTPROV13, "BDESTPROV13")                                                                                 \
    C(MONEY, SALMATEMP13, "BDSALMATEMP13")                                                                             \
    C(MONEY, BSALMATEMP13, "BDBSALMATEMP13")                                                                           \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(MONEY, BRATAPO13, "BDBRATAPO13")                                                                                 \
    C(MONEY, CREDITO13, "BDCREDITO13")                                                                                 \
    C(MONEY, DEBITO13, "BDDEBITO13")                                                                                   \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, ARREPROV13, "BDARREPROV13")                                                                               \
    C(MONEY, ARREDESC13, "BDARREDESC13")                                                                               \
    C(MONEY, VAL13, "BDVAL13")                                                                                         \
    C(MONEY, RATAPO13, "BDRATAPO13")                                                                                   \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(DATE, DATABAIXA13, "BDDATABAIXA13")                                                                              \
    C(INT, REFBAIXA13, "BDREFBAIXA13")                                                                                 \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

//! Header of a stored 13th salary.
class T13Salario : public TCalculo13PadraoMGR {
    // The base is the class shared by the 13th salary calculations instead of plain TDAOFactory.
    // That is how T13SalarioMGR, built on this row type, comes to override the accounting hooks
    // declared at its end.
    FOLHA_TABELA_DE(T13Salario, TCalculo13PadraoMGR, T13SALARIO_COLUNAS)
};

// An item belongs to its header through BDCODEMP, BDCODCOL and BDREF13, and BDCODVER tells the
// items of one header apart. Reference, auxiliary reference and value are REAL here but MONEY in
// the detail, alimony and cost-sharing lists, so a copy between them changes the numeric type. The
// BDIGN flags are BOOL here and text in the detail and cost-sharing lists.
#define TVERBA13SAL_COLUNAS(C)                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(REAL, REFV13, "BDREFV13")                                                                                        \
    C(REAL, REFAUXV13, "BDREFAUXV13")                                                                                  \
    C(REAL, VALV13, "BDVALV13")                                                                                        \
    C(BOOL, IGNREFAV13, "BDIGNREFAV13")                                                                                \
    C(BOOL, IGNREFV13, "BDIGNREFV13")                                                                                  \
    C(BOOL, IGNVALV13, "BDIGNVALV13")                                                                                  \
    C(INT, ORVERBA13, "BDORVERBA13")                                                                                   \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(BOOL, ALTINT, "BDALTINT")

//! Pay items of a stored 13th salary.
class TVerba13Sal : public TDAOFactory {
    FOLHA_TABELA(TVerba13Sal, TVERBA13SAL_COLUNAS)
};

// Serves both as the item writer of T13SalarioMGR and as a reader for the calculation screens.
// Since PrepareGravacao sets the command of this same object, keep an instance that holds rows for
// a commit apart from the one used for selects.
class TVerba13SalMGR : public tabela::TMgr<TVerba13SalMGR, TVerba13Sal> {
    // After the class come the table, the name of the instance and the data source. The table name
    // is written again in PrepareGravacao, so a renamed table has to be changed in both places.
    FOLHA_MGR(TVerba13SalMGR, "QRHF_EMP_TVERBA13", "tbVerba13Sal", tabela::FolhaEmpresa)

public:
    // The null-company filter brings back the columns without stored items, as long as no item is
    // stored without a company. New rows are then appended to an empty set, and old ones cannot be
    // changed by mistake.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBA13 where  BDCODEMP is null"); }
    // Concerns the items alone. Alimony and details have a commit and rollback pair of their own,
    // so calling this directly leaves their rows where they are.
    void CommitVerbasS13() { tabela::Commit(*this); }
    void RollbackVerbasS13() { tabela::Rollback(*this); }
    // Takes no item code: the three values name one stored 13th salary, whose items are addressed
    // as a whole.
    void Delete_ProcessoCalculo(int prEmp, int prCol, int prRef);
    //! The items of the stored 13th salary, as the individual calculation screen shows them.
    void Select_CalculoIndividual(int prEmp, int prCol, int prRef);
    // Asks for the year where the select above asks for the exact month, for callers that do not
    // know in which month the 13th salary was stored.
    void Select_CalculoIndividual_Ano(int prEmp, int prCol, int prAno);
    //! The items of the year's stored 13th salaries with their classification (BDCLAVER).
    void Select_Complemento13(const std::string &prEmp, const std::string &prCol, int prAno);
    // For one employee, with the codes as plain integers. The select above takes them as text,
    // which leaves room for a condition on several codes.
    void Select_Complemento13Individual(int prEmp, int prCol, int prAno);
};

// On top of the header's company, employee and reference, a row is identified by the item
// (BDCODVER) and the dependant (BDCODDPN). Summing BDVALPEND over the dependants of one item gives
// the alimony of that item.
#define TDEPPENSAO13_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODDPN, "BDCODDPN")                                                                                         \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")

//! Alimony paid per dependant with a stored 13th salary.
class TDepPensao13 : public TDAOFactory {
    FOLHA_TABELA(TDepPensao13, TDEPPENSAO13_COLUNAS)
};

// The alimony writer of T13SalarioMGR, reached through FDAO13PensaoDep. Select_Calculo13 gives the
// stored rows the shape of item details, so a reader can treat alimony and details alike.
class TDepPensao13MGR : public tabela::TMgr<TDepPensao13MGR, TDepPensao13> {
    FOLHA_MGR(TDepPensao13MGR, "QRHF_EMP_T13PENSAO_DEP", "tb13PensaoDep", tabela::FolhaEmpresa)

public:
    // Matches no alimony that has its company filled in, so the set opens empty and ready for
    // appends.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_T13PENSAO_DEP where BDCODEMP is null"); }
    void CommitDepPensao() { tabela::Commit(*this); }
    // Drops the alimony rows waiting here. The header and its items are separate sets and keep
    // theirs.
    void RollbackDepPensao() { tabela::Rollback(*this); }
    //! The stored alimony of a 13th salary shaped like item details.
    void Select_Calculo13(int prEmp, int prCol, int prRef);
};

// BDCODVER names the item that a detail belongs to. The three BDIGN flags are text of five
// characters, unlike the BOOL flags of the item list, so a flag taken from an item has to be
// converted first. BDDETALHE holds up to 1000 characters.
#define TQRHF_EMP_TVERBA13_DET_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, ITEM13D, "BDITEM13D")                                                                                       \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFV13D, "BDREFV13D")                                                                                     \
    C(MONEY, REFAUXV13D, "BDREFAUXV13D")                                                                               \
    C(MONEY, VALV13D, "BDVALV13D")                                                                                     \
    C(STR, IGNREFAV13D, "BDIGNREFAV13D", 5)                                                                            \
    C(STR, IGNREFV13D, "BDIGNREFV13D", 5)                                                                              \
    C(STR, IGNVALV13D, "BDIGNVALV13D", 5)                                                                              \
    C(INT, TIPODET13D, "BDTIPODET13D")                                                                                 \
    C(STR, DETALHE, "BDDETALHE", 1000)                                                                                 \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(INT, NIVELDET13D, "BDNIVELDET13D")

//! Details of the items of a stored 13th salary.
class TQRHF_EMP_TVERBA13_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBA13_DET, TQRHF_EMP_TVERBA13_DET_COLUNAS)
};

// The detail writer of T13SalarioMGR, reached through FDAODetalhe. GravaDetalhes takes its source
// as a plain TDAOFactory, so the typed accessors of the row class above are not available on it.
// The source is also a non-const reference: do not count on its cursor being where it was after
// the call.
class TQRHF_EMP_TVERBA13_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBA13_DETMGR, TQRHF_EMP_TVERBA13_DET> {
    FOLHA_MGR(TQRHF_EMP_TVERBA13_DETMGR, "QRHF_EMP_TVERBA13_DET", "tbQRHF_EMP_TVERBA13_DET", tabela::FolhaEmpresa)

public:
    // As with the items, the filter is there to open the set without stored rows. Run it before
    // GravaDetalhes, which needs the columns in place to receive its copies.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBA13_DET where BDCODEMP is null"); }
    void CommitVerbaDetalhe() { tabela::Commit(*this); }
    // Empties the rows in memory directly, where the item and alimony writers go through
    // tabela::Rollback.
    void RollbackVerbaDetalhe() { EsvaziaLinhas(); }
    // Reads by exact company, employee and reference, the same three values that GravaDetalhes is
    // given when writing, so a stored set can be read back with the arguments it was saved with.
    void SelectRegistros(int prEmp, int prCol, int prRef);
    //! Copies the employee's lines of the calculation's detail set.
    void GravaDetalhes(int prEmp, int prCol, int prRef, TDAOFactory &prDetalhe);
};

// BDCHAVE is needed to single out a row: the same item can appear in several allocations of one
// 13th salary, so company, employee, reference and item code are not enough. The flags are text
// here, which is why the row class adds setters that take a bool. A sum over an item's rows that
// ignores BDCHAVE runs across its allocations.
#define TQRHF_EMP_TVERBA_13_RATDB_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, REF13, "BDREF13")                                                                                           \
    C(INT, CHAVE, "BDCHAVE")                                                                                           \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFV13, "BDREFV13")                                                                                       \
    C(MONEY, REFAUXV13, "BDREFAUXV13")                                                                                 \
    C(MONEY, VALV13, "BDVALV13")                                                                                       \
    C(STR, IGNREFV13, "BDIGNREFV13", 5)                                                                                \
    C(STR, IGNVALV13, "BDIGNVALV13", 5)                                                                                \
    C(STR, IGNREFAV13, "BDIGNREFAV13", 5)                                                                              \
    C(INT, ORVERBA13, "BDORVERBA13")                                                                                   \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(MEMO, FORMREFAUX, "BDFORMREFAUX")                                                                                \
    C(MEMO, FORMREF, "BDFORMREF")                                                                                      \
    C(MEMO, FORMVAL, "BDFORMVAL")                                                                                      \
    C(INT, CODUSU, "BDCODUSU")                                                                                         \
    C(STR, ALTINT, "BDALTINT", 5)                                                                                      \
    C(INT, ORDEM, "BDORDEM")

//! Pay items of one cost-sharing allocation of a stored 13th salary.
class TQRHF_EMP_TVERBA_13_RATDB : public TDAOFactory {
    // The generated accessors take the flags as text. BDALTINT is a five-character text flag too
    // but has no bool helper below, so its caller passes the text itself.
    FOLHA_TABELA(TQRHF_EMP_TVERBA_13_RATDB, TQRHF_EMP_TVERBA_13_RATDB_COLUNAS)

public:
    // The column holds the words TRUE or FALSE, and these three setters keep the spelling the same
    // for all writers that use them. FALSE fills the five characters declared for the column
    // exactly, so a longer word would not fit.
    void SetIGNREFAV13_Bool(bool b) { SetIGNREFAV13(b ? "TRUE" : "FALSE"); }
    void SetIGNREFV13_Bool(bool b) { SetIGNREFV13(b ? "TRUE" : "FALSE"); }
    void SetIGNVALV13_Bool(bool b) { SetIGNVALV13(b ? "TRUE" : "FALSE"); }
};

// Writer for the items of the allocations. T13SalarioMGR declares no pointer to it, so whoever
// writes allocations has to create, prepare and commit it separately.
class TQRHF_EMP_TVERBA_13_RATMGR : public tabela::TMgr<TQRHF_EMP_TVERBA_13_RATMGR, TQRHF_EMP_TVERBA_13_RATDB> {
    FOLHA_MGR(TQRHF_EMP_TVERBA_13_RATMGR, "QRHF_EMP_TVERBA_13_RAT", "tbQRHF_EMP_TVERBA_13_RAT", tabela::FolhaEmpresa)

public:
    // Opens the set with its columns but no stored rows. Note the spelling: PreparaGravacao here
    // and in the next manager, PrepareGravacao in the others.
    void PreparaGravacao() { CommandText("select * from QRHF_EMP_TVERBA_13_RAT where BDCODEMP is null"); }
};

//! The cost-sharing allocations of stored 13th salaries, read by column name.
class TQRHF_EMP_T13SAL_RATMGR : public tabela::TMgr<TQRHF_EMP_T13SAL_RATMGR> {
    // With no row type as template argument there are no typed accessors, so a misspelt column
    // name shows up at run time and not when compiling.
    FOLHA_MGR(TQRHF_EMP_T13SAL_RATMGR, "QRHF_EMP_T13SAL_RAT", "tbQRHF_EMP_T13SAL_RAT", tabela::FolhaEmpresa)

public:
    // Goes with PreparaGravacao of the allocation items: the two tables are opened separately, so
    // a writer of allocations calls both.
    void PreparaGravacao() { CommandText("select * from QRHF_EMP_T13SAL_RAT where BDCODEMP is null"); }
};

// Manager of the headers and the way in for the rest of the program. The three writer pointers
// start as null, and CreateMgrGravacao is the factory that answers an instance having them, so
// posting belongs on such an instance. Selects that take company and employee as text can cover
// several employees; those that take integers concern a single one.
class T13SalarioMGR : public tabela::TMgr<T13SalarioMGR, T13Salario> {
    FOLHA_MGR(T13SalarioMGR, "QRHF_EMP_T13SAL", "tb13Sal", tabela::FolhaEmpresa)

public:
    // The writers are raw pointers, which free nothing by themselves, so their release rests on
    // this destructor and not on the members.
    ~T13SalarioMGR() override;
    //! The writing instance, with its item, alimony and detail writers.
    static T13SalarioMGR *CreateMgrGravacao(TComponent *prOwner);
    static T13SalarioMGR *CreateRelMediasMgr(TComponent *prOwner);
    bool Inicializa() override;
    // Public, so that an instance obtained in another way can still be given its writers before
    // PrepareGravacao is called.
    void CriaGravacao();

    // Call it before the first Post13Salario of a batch, since the header, item, alimony and
    // detail sets must be open to take rows.
    void PrepareGravacao();
    //! Stores one employee's 13th salary; false, with nothing queued, when the posting added errors
    //! to the run's list or the batch does not balance. Replaces every 13th salary of the employee's year.
    bool Post13Salario(TCalculo *prCalculo, const TResultado13Salario &prResultado);
    // Hands the batch to the caller as a script that the caller then owns. Use it when the writes
    // must run together with other statements, for instance those that UpdateFGTS_Script adds to a
    // script.
    std::unique_ptr<TListaScript> Commit13SalarioScript();
    void Commit13Salario();
    // Gives up the batch. It is not needed after a Post13Salario that answered false, because that
    // employee queued nothing and those posted before can still be committed.
    void Rollback13Salario();

    // Addresses one header by its exact key and reports nothing back. ProcessoExclusao is the one
    // that works on conditions, takes care of eSocial and answers a count.
    void ExcluiCalc(int prEmp, int prCol, int prRef);
    //! Deletes the stored 13th salaries of the reference for the conditions and the filter's groups,
    //! with the eSocial exclusion of their pay statements; answers how many.
    int ProcessoExclusao(const std::string &prEmp, const std::string &prCol, int prRef, const TParCalculo &prFiltro);

    // The codes come as text for several companies or employees, but the reference is a single
    // month.
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prRef);
    // Takes a year, unlike the method of the same name in the manager of the advance, which takes
    // a reference month. Both are plain integers, so the compiler does not notice a mix-up.
    void Select_RelMedias(const std::string &prEmp, const std::string &prCol, int prAno);
    //! The year's 13th salaries, for a December month only (no rows otherwise).
    void SelectCalculo_Ano_Comp13(const std::string &prEmp, const std::string &prCol, int prAno, int prMes);
    // Has no month parameter, so it serves callers in mid-year too, where the December variant
    // above gives no rows.
    void SelectCalculo_Ano(const std::string &prEmp, const std::string &prCol, int prAno);
    //! The 13th salary and its complement summed per employee and reference, of the year up to prRefFim.
    void SelectCalculo_Ano13C13(const std::string &prEmp, const std::string &prCol, int prAno, int prRefFim);
    // prMes matters for the preview, which reads the months up to its own. With prMes 6, prAno
    // 2024 and trcPrevia, a 13th salary stored for November 2024 is left out; trcNormal does not
    // have that limit. Month comes before year, both as integers, so a swapped pair still
    // compiles.
    void SelectCalculo_Ano_Resc(const std::string &prEmp, const std::string &prCol, int prMes, int prAno,
                                TTipoRescisaoCalculo prTipo);
    void SelectCalculo_Ano_Sit_Prov(const std::string &prEmp, const std::string &prCol, int prAno);
    void SelectMaiorIgualQueCompetenciaAtual(const std::string &prEmp, const std::string &prCol, int prRef);
    //! The 13th salary the origin contract of the employee's transfer paid in the transfer's year.
    bool SearchTransferencia(int prEmp, int prCol, TDateTime prDataTransferencia);
    void Select_CalculoIndividualFolhaNormal(int prEmp, int prCol, int prRef);
    void Select_DeclaracaoRendimentos(const std::string &prEmp, const std::string &prCol, int prAno);
    // Needs the exact reference month. When the caller knows just the year, SearchCalculo_Ano is
    // the one to use.
    bool SearchCalculo(int prEmp, int prCol, int prRef);
    bool SearchCalculo_Ano(int prEmp, int prCol, int prAno);
    bool TemCalculo(int prEmp, int prCol, int prRef);
    bool IsFolhaAutomaticaNoMes(int prEmp, int prCol, int prRef);
    bool TemVerbaCongelada(int prEmp, int prCol, int prRef);

    void UpdateFGTS(int prEmp, int prCol, int prRef, Currency prValor);
    // Static because it works on the caller's script and needs no instance or open set. The change
    // takes effect when that script is run, together with its other statements.
    static void UpdateFGTS_Script(TListaScript &prScript, int prEmp, int prCol, int prRef, Currency prValor);

    // The statements are returned as text, and it is up to the caller to run them.
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    // A fixed answer that depends on no state of the instance, so it can be asked before anything
    // is opened.
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    // The text has accented letters, so the encoding of the file has to be kept when it is edited.
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de 13º salário"; }

    TVerba13SalMGR *FDAOGravacaoVerbas = nullptr;     //!< writer of the items
    TDepPensao13MGR *FDAO13PensaoDep = nullptr;       //!< writer of the alimony rows
    TQRHF_EMP_TVERBA13_DETMGR *FDAODetalhe = nullptr; //!< writer of the item details

protected:
    // Returned by reference, so the object behind it must outlive the call; a local variable would
    // not do.
    const TContabil13 &Contabil() const override;
    // The returned statement and prParams belong together: the values must be in the order of the
    // statement's placeholders. A column added to one has to be added to the other at the same
    // position.
    std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const override;
    const TRecontabil13 &Recontabil() const override;
    // Receives both the reference and the payment date because it is the class that decides which
    // of them dates the entry.
    TDateTime DataLancamento(int prRef, TDateTime prPagamento) const override;
};

} // namespace folha
