/*
 * Declares four tables to the table layer through column lists, macros that apply another macro C
 * to each column in turn. The payroll header sits directly on the calculation manager base, while
 * pay items, item details and alimony each have a row class and, after it, a manager class that
 * holds the statements. The rows of one payroll find each other by value, through BDCODEMP,
 * BDCODCOL, BDCODCONTTI and BDREFFN, so a writer has to fill in the same four values in each
 * table. The item manager also offers two queries over earlier payrolls, one as text for the
 * caller to run and one through the manager itself.
 */
#pragma once
// The stored payroll of one convocation of an intermittent worker: a header row per company, employee,
// month BDREFFN and convocation BDCODCONTTI, its pay items, the detail lines of its items and its
// alimony per beneficiary. Every child row repeats the header's key and leaves with it (database
// trigger). The net pay BDLiquido is named in upper case, as the database keeps it.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// An entry reads type, member, column name and, for STR, a size, so the macro passed as C has to
// accept three or four arguments. The list is one logical line: each entry but the last ends in a
// backslash with nothing after it, and a // comment inside would swallow the entries that follow
// it. BDREFFN holds a month as YYYYMM in an INT, so March 2024 is 202403. BDFOLHAAUTOMATICA is a
// text of size 5, unlike the BOOL columns, and has to be compared as text.
#define TFOLHAINTERMITENTE_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(TIMESTAMP, DATABAIXAFN, "BDDATABAIXAFN")                                                                         \
    C(MONEY, BFGTSFN, "BDBFGTSFN")                                                                                     \
    C(MONEY, FGTSFN, "BDFGTSFN")                                                                                       \
    C(MONEY, FGTSCSFN, "BDFGTSCSFN")                                                                                   \
    C(MONEY, BFGTS13FN, "BDBFGTS13FN")                                                                                 \
    C(MONEY, FGTS13FN, "BDFGTS13FN")                                                                                   \
    C(MONEY, FGTS13CSFN, "BDFGTS13CSFN")                                                                               \
    C(MONEY, MAIORREMFN, "BDMAIORREMFN")                                                                               \
    C(MONEY, BINSSFN, "BDBINSSFN")                                                                                     \
    C(MONEY, ALIQINSSFN, "BDALIQINSSFN")                                                                               \
    C(MONEY, INSSFN, "BDINSSFN")                                                                                       \
    C(MONEY, BIRRFFN, "BDBIRRFFN")                                                                                     \
    C(MONEY, ALIQIRRFFN, "BDALIQIRRFFN")                                                                               \
    C(MONEY, IRRFFN, "BDIRRFFN")                                                                                       \
    C(MONEY, BINSS13FN, "BDBINSS13FN")                                                                                 \
    C(MONEY, ALIQINSS13FN, "BDALIQINSS13FN")                                                                           \
    C(MONEY, INSS13FN, "BDINSS13FN")                                                                                   \
    C(MONEY, BIRRF13FN, "BDBIRRF13FN")                                                                                 \
    C(MONEY, ALIQIRRF13FN, "BDALIQIRRF13FN")                                                                           \
    C(MONEY, IRRF13FN, "BDIRRF13FN")                                                                                   \
    C(MONEY, BSALFAMFN, "BDBSALFAMFN")                                                                                 \
    C(MONEY, SALFAMFN, "BDSALFAMFN")                                                                                   \
    C(MONEY, BRAISFN, "BDBRAISFN")                                                                                     \
    C(MONEY, SALBASEFN, "BDSALBASEFN")                                                                                 \
    C(MONEY, DEPFN, "BDDEPFN")                                                                                         \
    C(MONEY, BASEPISFN, "BDBASEPISFN")                                                                                 \
    C(MONEY, BSALMATEMPFN, "BDBSALMATEMPFN")                                                                           \
    C(MONEY, SALMATEMPFN, "BDSALMATEMPFN")                                                                             \
    C(MONEY, BRATAPOFN, "BDBRATAPOFN")                                                                                 \
    C(MONEY, RATAPOFN, "BDRATAPOFN")                                                                                   \
    C(MONEY, BINSSFEFOLFN, "BDBINSSFEFOLFN")                                                                           \
    C(MONEY, INSSFEFOLFN, "BDINSSFEFOLFN")                                                                             \
    C(MONEY, ALIQINSSFEFOLFN, "BDALIQINSSFEFOLFN")                                                                     \
    C(MONEY, CREDITOFN, "BDCREDITOFN")                                                                                 \
    C(MONEY, DEBITOFN, "BDDEBITOFN")                                                                                   \
    C(MONEY, BFGTSFEFN, "BDBFGTSFEFN")                                                                                 \
    C(MONEY, FGTSFEFN, "BDFGTSFEFN")                                                                                   \
    C(MONEY, BRATAPOFEFN, "BDBRATAPOFEFN")                                                                             \
    C(MONEY, BRATAPO13FN, "BDBRATAPO13FN")                                                                             \
    C(MONEY, BASEPISFEFN, "BDBASEPISFEFN")                                                                             \
    C(MONEY, BASEPIS13FN, "BDBASEPIS13FN")                                                                             \
    C(MONEY, LIQUIDO, "BDLIQUIDO")                                                                                     \
    C(DATE, DATAPGTOFN, "BDDATAPGTOFN")                                                                                \
    C(MONEY, BSALMATEMPFNFN, "BDBSALMATEMPFNFN")                                                                       \
    C(MONEY, BSALMATEMP13FN, "BDBSALMATEMP13FN")                                                                       \
    C(MONEY, VSALMATEMPFNFN, "BDVSALMATEMPFNFN")                                                                       \
    C(MONEY, VSALMATEMP13FN, "BDVSALMATEMP13FN")                                                                       \
    C(MONEY, BINSSMVFN, "BDBINSSMVFN")                                                                                 \
    C(MONEY, BINSSMV13FN, "BDBINSSMV13FN")                                                                             \
    C(MONEY, BIRRFFEFN, "BDBIRRFFEFN")                                                                                 \
    C(MONEY, IRRFFEFN, "BDIRRFFEFN")                                                                                   \
    C(DATE, DATAPROCFN, "BDDATAPROCFN")                                                                                \
    C(TIMESTAMP, HORAPROCFN, "BDHORAPROCFN")                                                                           \
    C(MONEY, BINSSAPFN, "BDBINSSAPFN")                                                                                 \
    C(MONEY, INSSAPFN, "BDINSSAPFN")                                                                                   \
    C(MONEY, BINSS13APFN, "BDBINSS13APFN")                                                                             \
    C(MONEY, INSS13APFN, "BDINSS13APFN")                                                                               \
    C(INT, TAGFN, "BDTAGFN")                                                                                           \
    C(MONEY, FGTS13IND, "BDFGTS13IND")                                                                                 \
    C(MONEY, FGTSFEIND, "BDFGTSFEIND")                                                                                 \
    C(MONEY, BINSS13IND, "BDBINSS13IND")                                                                               \
    C(BOOL, JAN, "BDJAN")                                                                                              \
    C(BOOL, FEV, "BDFEV")                                                                                              \
    C(BOOL, MAR, "BDMAR")                                                                                              \
    C(BOOL, ABR, "BDABR")                                                                                              \
    C(BOOL, MAI, "BDMAI")                                                                                              \
    C(BOOL, JUN, "BDJUN")                                                                                              \
    C(BOOL, JUL, "BDJUL")                                                                                              \
    C(BOOL, AGO, "BDAGO")                                                                                              \
    C(BOOL, SET, "BDSET")                                                                                              \
    C(BOOL, OUT, "BDOUT")                                                                                              \
    C(BOOL, NOV, "BDNOV")                                                                                              \
    C(BOOL, DEZ, "BDDEZ")                                                                                              \
    C(MONEY, INSS13IND, "BDINSS13IND")                                                                                 \
    C(BOOL, ENVIOUESOCIAL, "BDENVIOUESOCIAL")                                                                          \
    C(BOOL, ENVIOUPGTOESOCIAL, "BDENVIOUPGTOESOCIAL")                                                                  \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, VALORINSSNMVNOVO, "BDVALORINSSNMVNOVO")                                                                   \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(MONEY, VALORINSS13MVNOVO, "BDVALORINSS13MVNOVO")                                                                 \
    C(STR, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA", 5)                                                                    \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

// The header is its own manager, so no separate manager class follows it as with the child tables.
// Readers of the stored payroll name BDBINSSFN, BDINSSFN, BDBIRRFFN, BDIRRFFN, BDBFGTSFN, BDFGTSFN
// and BDLIQUIDO in plain SQL text, so a column renamed in the list above still compiles and fails
// only when such a statement runs. Queries also select on BDTAGFN being null, so a header saved
// with 0 there would drop out of them: null and 0 have to stay distinct.
class TFolhaIntermitente : public TCalculoPadraoMGR {
    // A macro cannot read the class head, so the base is named here a second time. The two have to
    // agree, and a change of base means changing both lines together.
    FOLHA_TABELA_DE(TFolhaIntermitente, TCalculoPadraoMGR, TFOLHAINTERMITENTE_COLUNAS)
};

// The first four columns are the header's key and BDCODVER is the pay item's code, the same code
// under which QRH_BASE_TVERBAS keeps its classification. BDREFVFN is the item's reference and
// BDVALVFN its value, and the payslips read both. The reference is MONEY even for items counted in
// hours as hh.mm, where 1.30 and 1.45 make 3.15 and not 2.75, so references cannot be added
// without knowing the item. Three texts are declared with size 5000, so a statement that needs
// only figures does better to name its columns than to select them all.
#define TQRHF_EMP_TVERBAINT_COLUNAS(C)                                                                                 \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFN, "BDREFVFN")                                                                                       \
    C(MONEY, REFAUXVFN, "BDREFAUXVFN")                                                                                 \
    C(MONEY, VALVFN, "BDVALVFN")                                                                                       \
    C(BOOL, IGNREFVFN, "BDIGNREFVFN")                                                                                  \
    C(BOOL, IGNVALVFN, "BDIGNVALVFN")                                                                                  \
    C(INT, ORVERBAFN, "BDORVERBAFN")                                                                                   \
    C(MONEY, VALIFN, "BDVALIFN")                                                                                       \
    C(BOOL, IGNREFAVFN, "BDIGNREFAVFN")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 5000)                                                                           \
    C(STR, FORMREF, "BDFORMREF", 5000)                                                                                 \
    C(STR, FORMVAL, "BDFORMVAL", 5000)                                                                                 \
    C(BOOL, ALTINT, "BDALTINT")

// Holds one item's columns and leaves the statements to the manager below. It has to be declared
// before that manager, which takes it as a template argument.
class TQRHF_EMP_TVERBAINT : public TDAOFactory {
    // The list is passed by its bare name, without parentheses, so it is not expanded at this
    // point. The receiving macro can then apply it with a C of its own, and more than once if it
    // needs both the members and the column names.
    FOLHA_TABELA(TQRHF_EMP_TVERBAINT, TQRHF_EMP_TVERBAINT_COLUNAS)
};

// The manager hands itself and its row class to its base, which so works on concrete types fixed
// at compile time. A manager copied for another table has to change both template arguments along
// with the class name, or the base would go on working with the first table's row.
class TQRHF_EMP_TVERBAINTMGR : public tabela::TMgr<TQRHF_EMP_TVERBAINTMGR, TQRHF_EMP_TVERBAINT> {
    // The class, the table name and the tb name are separate arguments and none is derived from
    // another. PrepareGravacao spells the table name once more in its own text, so a renamed table
    // has to be changed in both places. The public: further down sets the access again, so the
    // methods after it do not depend on the access level the macros leave behind.
    FOLHA_MGR(TQRHF_EMP_TVERBAINTMGR, "QRHF_EMP_TVERBAINT", "tbQRHF_EMP_TVERBAINT", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaInt)

public:
    // With first 0 Firebird describes the columns but returns no rows, so the statement gives the
    // table's structure without reading any stored item. The star takes the columns from the
    // database and not from the list above, so this structure follows the table even where the
    // list has not been brought in line with it.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAINT"); }
    //! The statement (not run) of the items of each employee's last convocation paid before prDataPagto,
    //! stored whole (BDTIPO 0) and summed over its service takers (BDTIPO 1), under the columns of the
    //! previous month's items of the normal payroll. prEmp and prCol are conditions on BDCODEMP and
    //! BDCODCOL (checked; an employee condition counts only with a company one); prRefMesAnt takes no part.
    static std::string GetSelect_Verbas_Mes_Anterior(const std::string &prEmp, const std::string &prCol,
                                                     int prRefMesAnt, TDateTime prDataPagto);
    //! The earlier payrolls of the month prRefCalc a complementary payroll of the convocations pays the
    //! difference to, item by item with their payroll's totals: the intermittent payrolls and the
    //! complementary intermittent payrolls paid before prDataPag (YYYYMMDD) other than prDataPagIni, of the
    //! company and employee conditions (SQL texts on BDCODEMP/BDCODCOL, empty: all) and of the
    //! convocations up to prCodContTI (0: all). Columns as the complementary payroll reads them
    //! (BDREFAUXV, BDREFV, BDVALV, BDVALVINT, BDIGN*, BDBINSS, BDINSS, ...) plus BDCODCONTTI, BDREFFC
    //! (0: the intermittent payroll), BDORDEM and BDDATAPAGTI; in employee, convocation, payroll order.
    void Select_Calc_Folha_Norma_Comp(const std::string &prCodEmp, const std::string &prCodCol, int prRefCalc,
                                      int prDataPag, int prDataPagIni, int prCodContTI);
};

// A detail repeats the item's five key columns, BDCODVER included, and adds BDITEMFND to tell the
// lines of one item apart: two lines of the same item agree in the five and differ in BDITEMFND.
// The figures end in FND where the item's end in FN, so BDVALVFND and BDVALVFN can stand in one
// joined statement without an alias, while the five shared columns need one.
#define TQRHF_EMP_TVERBAINT_DET_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFND, "BDITEMFND")                                                                                       \
    C(MONEY, REFVFND, "BDREFVFND")                                                                                     \
    C(MONEY, REFAUXVFND, "BDREFAUXVFND")                                                                               \
    C(MONEY, VALVFND, "BDVALVFND")                                                                                     \
    C(BOOL, IGNREFVFND, "BDIGNREFVFND")                                                                                \
    C(BOOL, IGNVALVFND, "BDIGNVALVFND")                                                                                \
    C(INT, TIPODETFND, "BDTIPODETFND")                                                                                 \
    C(STR, DETALHEFND, "BDDETALHEFND", 1000)                                                                           \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(MONEY, VALIFND, "BDVALIFND")                                                                                     \
    C(BOOL, IGNREFAVFND, "BDIGNREFAVFND")                                                                              \
    C(MONEY, FALTASFND, "BDFALTASFND")                                                                                 \
    C(STR, INFAUXFND, "BDINFAUXFND", 100)

// The link from a detail to its item is by value alone. Code that builds a detail has to copy
// company, employee, convocation, month and item code from the item, since a difference in one of
// them leaves the line outside the item it explains.
class TQRHF_EMP_TVERBAINT_DET : public TDAOFactory {
    // The class and its list are paired by hand. Nothing in this call checks that they belong
    // together, so after copying such a block both names need a look: another table's list would
    // give this class that table's columns.
    FOLHA_TABELA(TQRHF_EMP_TVERBAINT_DET, TQRHF_EMP_TVERBAINT_DET_COLUNAS)
};

// Neither this manager nor the item manager refers to the other, so a writer has to store items
// and detail lines with separate steps. Deletion is different: the detail rows leave when the
// header does, and need no step here.
class TQRHF_EMP_TVERBAINT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAINT_DETMGR, TQRHF_EMP_TVERBAINT_DET> {
    // The last argument is the same one that the item and alimony managers pass. The rows of one
    // payroll are spread over these three tables, so a change to it concerns the three managers
    // together and not this one alone.
    FOLHA_MGR(TQRHF_EMP_TVERBAINT_DETMGR, "QRHF_EMP_TVERBAINT_DET", "tbQRHF_EMP_TVERBAINT_DET", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalhe)

public:
    // No condition on company or month is needed, because no row comes back whatever the table
    // holds. The statement therefore does not grow dearer as details pile up, and none of the long
    // BDDETALHEFND texts is fetched.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAINT_DET"); }
};

// The header's key comes here in another order, with BDCODEMP after BDREFFN instead of first, and
// BDCODVER stands last instead of fifth. Code that goes through columns by position cannot treat
// this table like the item tables: position 0 is the employee here and the company there. Naming
// the columns avoids the difference.
#define TQRHF_EMP_TINTPENSAO_DEP_COLUNAS(C)                                                                            \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

// A convocation with two beneficiaries has two rows here, equal in the header's key and different
// in BDCODBENEF. Adding BDVALPEND over the header's key alone therefore gives the alimony of all
// its beneficiaries together, and the amount of one of them needs BDCODBENEF in the condition as
// well.
class TQRHF_EMP_TINTPENSAO_DEP : public TDAOFactory {
    // As the members come from the list, a new column is added there and not in this class. The
    // entry has to sit inside the backslash chain, because a line after the last entry without a
    // backslash is no longer part of the macro.
    FOLHA_TABELA(TQRHF_EMP_TINTPENSAO_DEP, TQRHF_EMP_TINTPENSAO_DEP_COLUNAS)
};

// This manager adds no query of its own and takes its reading from the base. Its row type is the
// alimony row, so figures of the pay item itself have to be fetched through the item manager.
class TQRHF_EMP_TINTPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TINTPENSAO_DEPMGR, TQRHF_EMP_TINTPENSAO_DEP> {
    // The table name here and the one in the PrepareGravacao text below have to stay equal. If
    // they part, the manager describes one table and takes the empty structure from another, and
    // the compiler cannot notice, since both are plain strings.
    FOLHA_MGR(TQRHF_EMP_TINTPENSAO_DEPMGR, "QRHF_EMP_TINTPENSAO_DEP", "tbQRHF_EMP_TINTPENSAO_DEP", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    // This replaces the manager's current statement, so a selection set before it on the same
    // object no longer stands. Code that still needs rows from an earlier selection should use
    // them first or work with a second manager.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TINTPENSAO_DEP"); }
};

} // namespace folha
