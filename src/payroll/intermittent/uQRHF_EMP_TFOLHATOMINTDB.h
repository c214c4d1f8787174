/*
 * Maps four tables of the split payroll to classes, each built from one column list. A list is a
 * macro that receives another macro, C, and applies it to each column with a type, a member name,
 * the column's name and, for text, a length. The table macros take the list by name and expand it
 * inside the class. The header's class builds on TCalculoPadraoMGR, the base with the re-posting
 * steps; the child tables each have a plain row class and a manager. The managers start a write
 * from an empty set, so stored rows are not loaded first.
 */
#pragma once
// The stored intermittent payroll split among service takers: one header row per share of a convocation
// (company, employee, month BDREFTOMADOR, convocation BDCODCONTTI and share order BDORDEM, the order of
// the employee's taker row in QRHF_EMP_TPREPFN), its pay items, the detail lines of its items and its
// alimony per beneficiary. Every child row repeats the share's key and leaves with its header (database
// trigger). A complementary payroll of the convocation may leave a placeholder header holding only the
// key and BDTAGFT (its payment date YYYYMMDD): readers expect empty value columns.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// Header columns, one row per share; the first five form the key that the child tables repeat. The
// posting reads BDLIQUIDO and the five deposits BDFGTSFT, BDFGTSFEFT, BDFGTS13FT, BDFGTS13IND and
// BDFGTSFEIND by these names, so a renamed column must be changed in its SQL too. BDTAGFT is null
// on an ordinary share, and the posting conditions select on that. Every line but the last needs
// its closing backslash, with nothing after it, or the list ends early.
#define TQRHF_EMP_TFOLHATOMINT_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(TIMESTAMP, DATABAIXAFT, "BDDATABAIXAFT")                                                                         \
    C(MONEY, BFGTSFT, "BDBFGTSFT")                                                                                     \
    C(MONEY, FGTSFT, "BDFGTSFT")                                                                                       \
    C(MONEY, FGTSCSFT, "BDFGTSCSFT")                                                                                   \
    C(MONEY, BFGTS13FT, "BDBFGTS13FT")                                                                                 \
    C(MONEY, FGTS13FT, "BDFGTS13FT")                                                                                   \
    C(MONEY, FGTS13CSFT, "BDFGTS13CSFT")                                                                               \
    C(MONEY, MAIORREMFT, "BDMAIORREMFT")                                                                               \
    C(MONEY, BINSSFT, "BDBINSSFT")                                                                                     \
    C(MONEY, ALIQINSSFT, "BDALIQINSSFT")                                                                               \
    C(MONEY, INSSFT, "BDINSSFT")                                                                                       \
    C(MONEY, BIRRFFT, "BDBIRRFFT")                                                                                     \
    C(MONEY, ALIQIRRFFT, "BDALIQIRRFFT")                                                                               \
    C(MONEY, IRRFFT, "BDIRRFFT")                                                                                       \
    C(MONEY, BINSS13FT, "BDBINSS13FT")                                                                                 \
    C(MONEY, ALIQINSS13FT, "BDALIQINSS13FT")                                                                           \
    C(MONEY, INSS13FT, "BDINSS13FT")                                                                                   \
    C(MONEY, BIRRF13FT, "BDBIRRF13FT")                                                                                 \
    C(MONEY, ALIQIRRF13FT, "BDALIQIRRF13FT")                                                                           \
    C(MONEY, IRRF13FT, "BDIRRF13FT")                                                                                   \
    C(MONEY, BSALFAMFT, "BDBSALFAMFT")                                                                                 \
    C(MONEY, SALFAMFT, "BDSALFAMFT")                                                                                   \
    C(MONEY, BRAISFT, "BDBRAISFT")                                                                                     \
    C(MONEY, SALBASEFT, "BDSALBASEFT")                                                                                 \
    C(MONEY, DEPFT, "BDDEPFT")                                                                                         \
    C(MONEY, BASEPISFT, "BDBASEPISFT")                                                                                 \
    C(MONEY, BSALMATEMPFT, "BDBSALMATEMPFT")                                                                           \
    C(MONEY, SALMATEMPFT, "BDSALMATEMPFT")                                                                             \
    C(MONEY, BRATAPOFT, "BDBRATAPOFT")                                                                                 \
    C(MONEY, RATAPOFT, "BDRATAPOFT")                                                                                   \
    C(MONEY, BINSSFEFOLFT, "BDBINSSFEFOLFT")                                                                           \
    C(MONEY, INSSFEFOLFT, "BDINSSFEFOLFT")                                                                             \
    C(MONEY, ALIQINSSFEFOLFT, "BDALIQINSSFEFOLFT")                                                                     \
    C(MONEY, CREDITOFT, "BDCREDITOFT")                                                                                 \
    C(MONEY, DEBITOFT, "BDDEBITOFT")                                                                                   \
    C(MONEY, BFGTSFEFT, "BDBFGTSFEFT")                                                                                 \
    C(MONEY, FGTSFEFT, "BDFGTSFEFT")                                                                                   \
    C(MONEY, BRATAPOFEFT, "BDBRATAPOFEFT")                                                                             \
    C(MONEY, BRATAPO13FT, "BDBRATAPO13FT")                                                                             \
    C(MONEY, BASEPISFEFT, "BDBASEPISFEFT")                                                                             \
    C(MONEY, BASEPIS13FT, "BDBASEPIS13FT")                                                                             \
    C(MONEY, LIQUIDO, "BDLIQUIDO")                                                                                     \
    C(DATE, DATAPGTOFT, "BDDATAPGTOFT")                                                                                \
    C(MONEY, BSALMATEMPFNFT, "BDBSALMATEMPFNFT")                                                                       \
    C(MONEY, BSALMATEMP13FT, "BDBSALMATEMP13FT")                                                                       \
    C(MONEY, VSALMATEMPFNFT, "BDVSALMATEMPFNFT")                                                                       \
    C(MONEY, VSALMATEMP13FT, "BDVSALMATEMP13FT")                                                                       \
    C(MONEY, BINSSMVFT, "BDBINSSMVFT")                                                                                 \
    C(MONEY, BINSSMV13FT, "BDBINSSMV13FT")                                                                             \
    C(MONEY, BIRRFFEFT, "BDBIRRFFEFT")                                                                                 \
    C(MONEY, IRRFFEFT, "BDIRRFFEFT")                                                                                   \
    C(DATE, DATAPROCFT, "BDDATAPROCFT")                                                                                \
    C(TIMESTAMP, HORAPROCFT, "BDHORAPROCFT")                                                                           \
    C(MONEY, BINSSAPFT, "BDBINSSAPFT")                                                                                 \
    C(MONEY, INSSAPFT, "BDINSSAPFT")                                                                                   \
    C(MONEY, BINSS13APFT, "BDBINSS13APFT")                                                                             \
    C(MONEY, INSS13APFT, "BDINSS13APFT")                                                                               \
    C(INT, TAGFT, "BDTAGFT")                                                                                           \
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
    C(INT, TIPODEDUCAODECIMO, "BDTIPODEDUCAODECIMO")                                                                   \
    C(MONEY, VALORDIFERENCADEDUCAODECIMO, "BDVALORDIFERENCADEDUCAODECIMO")                                             \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

// Derives from the posting base rather than from TDAOFactory, so that a class built on it has both
// the table's columns and the re-posting steps, such as AntesRecontabilizaCalcAtual, which can be
// overridden. This header declares no manager for it, unlike the three child tables.
class TQRHF_EMP_TFOLHATOMINT : public TCalculoPadraoMGR {
    // This form of the macro also takes the base class, which must be the one named in the class
    // head above. The other tables here use FOLHA_TABELA, which has no such argument.
    FOLHA_TABELA_DE(TQRHF_EMP_TFOLHATOMINT, TCalculoPadraoMGR, TQRHF_EMP_TFOLHATOMINT_COLUNAS)
};

// Pay items of a share. A row belongs to the header with the same company, employee, month,
// convocation and share order, the five columns on which the posting query joins the two tables.
// BDCODVER tells which item it is and BDVALVFT is the value that gets posted. The list does not
// follow the key's order, since BDCODCONTTI and BDORDEM come before BDCODCOL, so code that works
// by position must follow this list and not the header's. The fourth argument is the text length,
// 5000 for the three BDFORM columns.
#define TQRHF_EMP_TVERBATOMINT_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFT, "BDREFVFT")                                                                                       \
    C(MONEY, REFAUXVFT, "BDREFAUXVFT")                                                                                 \
    C(MONEY, VALVFT, "BDVALVFT")                                                                                       \
    C(BOOL, IGNREFVFT, "BDIGNREFVFT")                                                                                  \
    C(BOOL, IGNVALVFT, "BDIGNVALVFT")                                                                                  \
    C(DATE, DATAENTRADAVFT, "BDDATAENTRADAVFT")                                                                        \
    C(TIMESTAMP, HORAENTRADAVFT, "BDHORAENTRADAVFT")                                                                   \
    C(STR, DETALHEVFT, "BDDETALHEVFT", 1000)                                                                           \
    C(INT, ITEMVFT, "BDITEMVFT")                                                                                       \
    C(INT, ORVERBAFT, "BDORVERBAFT")                                                                                   \
    C(MONEY, VALIFT, "BDVALIFT")                                                                                       \
    C(BOOL, IGNREFAVFT, "BDIGNREFAVFT")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 5000)                                                                           \
    C(STR, FORMREF, "BDFORMREF", 5000)                                                                                 \
    C(STR, FORMVAL, "BDFORMVAL", 5000)

// Holds one item row and adds nothing to the columns of the list. The manager below takes it as
// its row type.
class TQRHF_EMP_TVERBATOMINT : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBATOMINT, TQRHF_EMP_TVERBATOMINT_COLUNAS)
};

// The manager passes itself to the template as the first argument and its row class as the second.
// When copying this for another table both have to change, since a manager left with another
// table's row type would work with the wrong columns.
class TQRHF_EMP_TVERBATOMINTMGR : public tabela::TMgr<TQRHF_EMP_TVERBATOMINTMGR, TQRHF_EMP_TVERBATOMINT> {
    // Ties the manager to its table. The first string is the table's name in the database and must
    // agree with the one written in PrepareGravacao; the second is the same name with "tb" in
    // front. FOLHA_GRAVACAO on the next line is used by this manager alone, while the other two
    // declare their own rollback method.
    FOLHA_MGR(TQRHF_EMP_TVERBATOMINTMGR, "QRHF_EMP_TVERBATOMINT", "tbQRHF_EMP_TVERBATOMINT", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaTomInt)

public:
    // In Firebird, "first 0" limits the result to no rows while still describing the columns. New
    // items can thus be written without loading the stored ones, however many the table has. The
    // asterisk takes the columns from the database table, not from the list above. Rows already
    // stored are not seen through this set, so it cannot serve to look for duplicates.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBATOMINT"); }
};

// Detail lines behind a pay item, found by the share's five key columns plus BDCODVER. BDORDEM is
// still the order of the share; the line's own numbers are BDITEMFTD and BDORDEMDETALHE, so
// sorting details by BDORDEM would not order them within an item. The posting queries read the
// item's BDVALVFT and do not touch this table, so a value changed only here leaves the accounting
// as it was.
#define TQRHF_EMP_TVERBATOMINT_DET_COLUNAS(C)                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFTD, "BDITEMFTD")                                                                                       \
    C(MONEY, REFVFTD, "BDREFVFTD")                                                                                     \
    C(MONEY, REFAUXVFTD, "BDREFAUXVFTD")                                                                               \
    C(MONEY, VALVFTD, "BDVALVFTD")                                                                                     \
    C(BOOL, IGNREFVFTD, "BDIGNREFVFTD")                                                                                \
    C(BOOL, IGNVALVFTD, "BDIGNVALVFTD")                                                                                \
    C(INT, TIPODETFTD, "BDTIPODETFTD")                                                                                 \
    C(STR, DETALHEFTD, "BDDETALHEFTD", 1000)                                                                           \
    C(MONEY, VALIFTD, "BDVALIFTD")                                                                                     \
    C(BOOL, IGNREFAVFTD, "BDIGNREFAVFTD")                                                                              \
    C(MONEY, FALTASFTD, "BDFALTASFTD")                                                                                 \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(STR, INFAUXFTD, "BDINFAUXFTD", 100)

// One detail row, with only the columns of the list. It has no link in code to its item: the two
// are matched by the values of the shared key columns, which the writer must fill alike in both.
class TQRHF_EMP_TVERBATOMINT_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBATOMINT_DET, TQRHF_EMP_TVERBATOMINT_DET_COLUNAS)
};

// Built like the item manager, with its own row class as the second template argument.
class TQRHF_EMP_TVERBATOMINT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBATOMINT_DETMGR, TQRHF_EMP_TVERBATOMINT_DET> {
    // The table name appears here and again in the query of PrepareGravacao; both must change
    // together. The last argument, tabela::FolhaEmpresa, is the same for the three managers in
    // this header.
    FOLHA_MGR(TQRHF_EMP_TVERBATOMINT_DETMGR, "QRHF_EMP_TVERBATOMINT_DET", "tbQRHF_EMP_TVERBATOMINT_DET",
              tabela::FolhaEmpresa)

public:
    // Same zero-row query as for the items, on the detail table. Each manager prepares its own
    // set, so preparing the items does not prepare their details.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBATOMINT_DET"); }
    //! Empties the write set unless it is being written (the framework's state below 2).
    void RollbackVerbaDetalhe() { tabela::Rollback(*this); }
};

// Alimony amounts of a share, told apart by BDCODBENEF: a share with two beneficiaries has two
// rows that agree in the five key columns and differ in that one. BDCODVER links the amount to a
// pay item. The list has only whole numbers and money values, so no column needs a length.
// BDREFPAGPEND is an INT although BDREFPEND and BDREFAUXPEND beside it are MONEY, so the three
// cannot be handled as one kind.
#define TQRHF_EMP_TTOMINTPENSAO_DEP_COLUNAS(C)                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

// One beneficiary's row, again made of the listed columns alone. The share's key has to be filled
// in on each row, since nothing in this class copies it from the header.
class TQRHF_EMP_TTOMINTPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TTOMINTPENSAO_DEP, TQRHF_EMP_TTOMINTPENSAO_DEP_COLUNAS)
};

// Manager of the alimony rows, following the same pattern as the two above: itself first, then its
// row class.
class TQRHF_EMP_TTOMINTPENSAO_DEPMGR
    : public tabela::TMgr<TQRHF_EMP_TTOMINTPENSAO_DEPMGR, TQRHF_EMP_TTOMINTPENSAO_DEP> {
    // As with the other managers, the first string has to match the table named in the query
    // below.
    FOLHA_MGR(TQRHF_EMP_TTOMINTPENSAO_DEPMGR, "QRHF_EMP_TTOMINTPENSAO_DEP", "tbQRHF_EMP_TTOMINTPENSAO_DEP",
              tabela::FolhaEmpresa)

public:
    // Opens the way for new alimony rows with a query that returns none of the stored ones.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TTOMINTPENSAO_DEP"); }
    // Hands over to the same shared routine as RollbackVerbaDetalhe, so the same condition holds:
    // a set that is being written is not emptied. It concerns this manager's set alone, and a
    // caller that gives up a share has to roll back the items and their details through their own
    // managers.
    void RollbackDepPensao() { tabela::Rollback(*this); }
};

} // namespace folha
