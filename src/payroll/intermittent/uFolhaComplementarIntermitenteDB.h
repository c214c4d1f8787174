/*
 * Declares the rows of four tables and the managers of three of them. Each table has one list of
 * columns, which its row class hands to the table macro; a manager then pairs the row class with
 * the table name. The accounting queries name columns of the first two tables in plain SQL text,
 * so a column renamed here has to be renamed there too, where the compiler gives no help. Because
 * the child rows hold foreign keys to the header, the header has to be stored first and its
 * identity copied unchanged into each child.
 */
#pragma once
// The stored complementary payroll of an intermittent convocation: a header per company, employee,
// month complemented BDREFFN (YYYYMM), convocation BDCODCONTTI and payment date BDREFFC (YYYYMMDD), its
// pay items, the detail lines behind some items and the alimony paid to each beneficiary. Every child
// row repeats the header's five identity columns and leaves with it (foreign keys). The net pay
// BDLIQUIDO is named in upper case, as the database keeps it. Header columns written by name only: the
// eSocial FGTS and gross income-tax columns.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <string>

namespace folha {

// Each entry gives the type, the field name and the database column; STR entries add a length. The
// field is the column without its BD prefix, except _13SALMATPAGEMP, which needs the underscore
// because a C++ name cannot start with a digit. The payment date is held twice, as the date
// DATAPAGFC and as the number REFFC, 5 March 2024 being 20240305. Re-posting filters by the first
// and joins the items by the second, and the link rows derive their BDREFFC from the first, so the
// two have to agree.
#define TQRHF_EMP_TFOLHACOMPINT_COLUNAS(C)                                                                             \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
    C(DATE, DATAPAGFC, "BDDATAPAGFC")                                                                                  \
    C(DATE, DATABAIXAFC, "BDDATABAIXAFC")                                                                              \
    C(MONEY, BFGTSFC, "BDBFGTSFC")                                                                                     \
    C(MONEY, FGTSFC, "BDFGTSFC")                                                                                       \
    C(MONEY, FGTSCSFC, "BDFGTSCSFC")                                                                                   \
    C(MONEY, BFGTS13FC, "BDBFGTS13FC")                                                                                 \
    C(MONEY, FGTS13FC, "BDFGTS13FC")                                                                                   \
    C(MONEY, FGTS13CSFC, "BDFGTS13CSFC")                                                                               \
    C(MONEY, MAIORREMFC, "BDMAIORREMFC")                                                                               \
    C(MONEY, BINSSFC, "BDBINSSFC")                                                                                     \
    C(MONEY, ALIQINSSFC, "BDALIQINSSFC")                                                                               \
    C(MONEY, INSSFC, "BDINSSFC")                                                                                       \
    C(MONEY, BIRRFFC, "BDBIRRFFC")                                                                                     \
    C(MONEY, ALIQIRRFFC, "BDALIQIRRFFC")                                                                               \
    C(MONEY, IRRFFC, "BDIRRFFC")                                                                                       \
    C(MONEY, BINSS13FC, "BDBINSS13FC")                                                                                 \
    C(MONEY, ALIQINSS13FC, "BDALIQINSS13FC")                                                                           \
    C(MONEY, INSS13FC, "BDINSS13FC")                                                                                   \
    C(MONEY, BIRRF13FC, "BDBIRRF13FC")                                                                                 \
    C(MONEY, ALIQIRRF13FC, "BDALIQIRRF13FC")                                                                           \
    C(MONEY, IRRF13FC, "BDIRRF13FC")                                                                                   \
    C(MONEY, BSALFAMFC, "BDBSALFAMFC")                                                                                 \
    C(MONEY, SALFAMFC, "BDSALFAMFC")                                                                                   \
    C(MONEY, BRAISFC, "BDBRAISFC")                                                                                     \
    C(MONEY, SALBASEFC, "BDSALBASEFC")                                                                                 \
    C(MONEY, DEPFC, "BDDEPFC")                                                                                         \
    C(MONEY, BASEPISFC, "BDBASEPISFC")                                                                                 \
    C(MONEY, BSALMATEMPFC, "BDBSALMATEMPFC")                                                                           \
    C(MONEY, SALMATEMPFC, "BDSALMATEMPFC")                                                                             \
    C(MONEY, BRATAPOFC, "BDBRATAPOFC")                                                                                 \
    C(MONEY, BINSSFEFOLFC, "BDBINSSFEFOLFC")                                                                           \
    C(MONEY, INSSFEFOLFC, "BDINSSFEFOLFC")                                                                             \
    C(MONEY, ALIQINSSFEFOLFC, "BDALIQINSSFEFOLFC")                                                                     \
    C(MONEY, CREDITOFC, "BDCREDITOFC")                                                                                 \
    C(MONEY, DEBITOFC, "BDDEBITOFC")                                                                                   \
    C(MONEY, BFGTSFEFC, "BDBFGTSFEFC")                                                                                 \
    C(MONEY, FGTSFEFC, "BDFGTSFEFC")                                                                                   \
    C(MONEY, BRATAPOFEFC, "BDBRATAPOFEFC")                                                                             \
    C(MONEY, BRATAPO13FC, "BDBRATAPO13FC")                                                                             \
    C(MONEY, BASEPISFEFC, "BDBASEPISFEFC")                                                                             \
    C(MONEY, BASEPIS13FC, "BDBASEPIS13FC")                                                                             \
    C(MONEY, LIQUIDO, "BDLIQUIDO")                                                                                     \
    C(MONEY, BINSSMVFC, "BDBINSSMVFC")                                                                                 \
    C(MONEY, BINSSMV13FC, "BDBINSSMV13FC")                                                                             \
    C(INT, CODTIPOFC, "BDCODTIPOFC")                                                                                   \
    C(MONEY, BIRRFFEFC, "BDBIRRFFEFC")                                                                                 \
    C(MONEY, IRRFFEFC, "BDIRRFFEFC")                                                                                   \
    C(MONEY, INSSMVFC, "BDINSSMVFC")                                                                                   \
    C(MONEY, INSSMV13FC, "BDINSSMV13FC")                                                                               \
    C(DATE, DATAPROCFC, "BDDATAPROCFC")                                                                                \
    C(TIMESTAMP, HORAPROCFC, "BDHORAPROCFC")                                                                           \
    C(MONEY, BINSSAPFC, "BDBINSSAPFC")                                                                                 \
    C(MONEY, INSSAPFC, "BDINSSAPFC")                                                                                   \
    C(MONEY, BINSS13APFC, "BDBINSS13APFC")                                                                             \
    C(MONEY, INSS13APFC, "BDINSS13APFC")                                                                               \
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
    C(DATE, DATAGRRFFC, "BDDATAGRRFFC")                                                                                \
    C(MONEY, _13SALMATPAGEMP, "BD13SALMATPAGEMP")                                                                      \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(STR, ENVIOUESOCIAL, "BDENVIOUESOCIAL", 5)                                                                        \
    C(STR, ENVIOUPGTOESOCIAL, "BDENVIOUPGTOESOCIAL", 5)                                                                \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

// Derives from TCalculoPadraoMGR, where the three child rows derive from TDAOFactory, so code
// written against that class also accepts this header. The accounting query forms its three FGTS
// amounts from BDFGTSFC, BDFGTSFEFC, BDFGTS13FC, BDFGTSFEIND and BDFGTS13IND; an amount kept in
// another column, such as BDFGTSCSFC, does not enter them.
class TQRHF_EMP_TFOLHACOMPINT : public TCalculoPadraoMGR {
    // The base is named twice, in the class head and as the second argument here, and both have to
    // change together.
    FOLHA_TABELA_DE(TQRHF_EMP_TFOLHACOMPINT, TCalculoPadraoMGR, TQRHF_EMP_TFOLHACOMPINT_COLUNAS)
};

// CODVER tells the items of one payroll apart. The identity columns come in another order than in
// the header, with CODCONTTI ahead of REFFN, so values have to be matched by name and not by
// position. VALVFC is the amount the accounting query reads; VALVIFC, one letter longer, is a
// separate column it leaves alone. Every line but the last ends in a backslash, and a // comment
// inside the list would swallow the entries after it, because lines are joined before comments are
// removed. The same holds for the other lists.
#define TQRHF_EMP_TVERBAFCINT_COLUNAS(C)                                                                               \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFC, "BDREFVFC")                                                                                       \
    C(MONEY, REFAUXVFC, "BDREFAUXVFC")                                                                                 \
    C(MONEY, VALVFC, "BDVALVFC")                                                                                       \
    C(BOOL, IGNREFVFC, "BDIGNREFVFC")                                                                                  \
    C(BOOL, IGNVALVFC, "BDIGNVALVFC")                                                                                  \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
    C(INT, ORVERBAFC, "BDORVERBAFC")                                                                                   \
    C(MONEY, VALVIFC, "BDVALVIFC")                                                                                     \
    C(BOOL, IGNREFAVFC, "BDIGNREFAVFC")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 300)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 5000)                                                                           \
    C(STR, FORMREF, "BDFORMREF", 5000)                                                                                 \
    C(STR, FORMVAL, "BDFORMVAL", 5000)                                                                                 \
    C(BOOL, ALTINT, "BDALTINT")

// A row keeps the item's code but not its description or class. The accounting query takes both
// from qrh_base_tverbas, so a change in that table also changes the history text and the
// classification searched when an old payroll is posted again.
class TQRHF_EMP_TVERBAFCINT : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFCINT, TQRHF_EMP_TVERBAFCINT_COLUNAS)
};

// In Select_CalculoIndividual_Comp the month and the competence work as a pair. As documented
// below, prRefCalc 202403 with prRefComp 202405 takes the payrolls complementing March 2024 with a
// competence up to May 2024; prRefCalc 0 with the same prRefComp takes competence 202405 alone,
// whatever the month; with both 0 neither limits the result. The payment date is an exclusive
// limit: given 2024-05-10, a payroll paid on that day is left out and one paid on 2024-05-09 is
// counted.
class TQRHF_EMP_TVERBAFCINTMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFCINTMGR, TQRHF_EMP_TVERBAFCINT> {
    // The manager passes itself as the first template argument and its row class as the second.
    // When it is copied for another table, the class name here, both template arguments and both
    // texts have to change; the compiler cannot check the texts, so a wrong table name shows only
    // when the SQL runs.
    FOLHA_MGR(TQRHF_EMP_TVERBAFCINTMGR, "QRHF_EMP_TVERBAFCINT", "tbQRHF_EMP_TVERBAFCINT", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaFComp)

public:
    // Selects no rows on purpose: "first 0" makes Firebird return the columns without data, which
    // gives an empty set to add items to without reading the stored ones. Because of the asterisk,
    // the set has the columns the table has in the database, not those of the list above; a column
    // listed here but absent there is missing from it.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFCINT"); }
    //! The stored complementary payrolls of intermittent convocations of the month (the employee's and
    //! his shares per taker summed), item by item with the bases of their payroll; 0 arguments add no
    //! condition.
    void Select_CalculoIndividual(int prEmp, int prCol, int prCodContTi, int prRefFN, int prDataFC);
    //! The totals of the stored complementary payrolls per company, employee, competence and
    //! convocation, plain and per taker: of the month prRefCalc (0: any) up to the competence prRefComp
    //! (0: any; without a month, that competence alone), paid before prDataPagto (YYYY-MM-DD, empty:
    //! any date).
    void Select_CalculoIndividual_Comp(int prEmp, int prCol, int prCodContTi, int prRefComp,
                                       const std::string &prDataPagto, int prRefCalc);
};

// A line repeats the whole key of its item, the five identity columns and CODVER, so two lines of
// item 10 in one payroll agree in those six values and need ITEMFCD to differ, 1 and 2 for
// instance. ORDEMDETALHE is a column apart from ITEMFCD, so neither can stand in for the other.
// VALVFCD belongs to the line and VALVFC to the item: the names differ by the final D alone and
// are easily confused.
#define TQRHF_EMP_TVERBAFCINT_DET_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, ITEMFCD, "BDITEMFCD")                                                                                       \
    C(MONEY, REFVFCD, "BDREFVFCD")                                                                                     \
    C(MONEY, REFAUXVFCD, "BDREFAUXVFCD")                                                                               \
    C(MONEY, VALVFCD, "BDVALVFCD")                                                                                     \
    C(BOOL, IGNREFVFCD, "BDIGNREFVFCD")                                                                                \
    C(BOOL, IGNVALVFCD, "BDIGNVALVFCD")                                                                                \
    C(INT, TIPODETFCD, "BDTIPODETFCD")                                                                                 \
    C(STR, DETALHEFCD, "BDDETALHEFCD", 1000)                                                                           \
    C(MONEY, VALIFCD, "BDVALIFCD")                                                                                     \
    C(BOOL, IGNREFAVFCD, "BDIGNREFAVFCD")                                                                              \
    C(MONEY, FALTASFCD, "BDFALTASFCD")                                                                                 \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(STR, INFAUXFCD, "BDINFAUXFCD", 100)

// Neither accounting query reads these lines; the item query takes the item's own VALVFC. A
// changed line therefore leaves a re-posting as it was unless the item's amount is changed as
// well.
class TQRHF_EMP_TVERBAFCINT_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFCINT_DET, TQRHF_EMP_TVERBAFCINT_DET_COLUNAS)
};

class TQRHF_EMP_TVERBAFCINT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFCINT_DETMGR, TQRHF_EMP_TVERBAFCINT_DET> {
    // Both texts carry the suffix _DET. Without it they would name the item table, which exists
    // too, so the slip would not show up as an unknown table.
    FOLHA_MGR(TQRHF_EMP_TVERBAFCINT_DETMGR, "QRHF_EMP_TVERBAFCINT_DET", "tbQRHF_EMP_TVERBAFCINT_DET",
              tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalheFC)

public:
    // An empty set for detail lines alone: ITEMFCD and the other FCD columns are not in the item
    // list, so the set opened by the item manager cannot take their place.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFCINT_DET"); }
};

// CODBENEF stands between the employee and the convocation and tells the beneficiaries apart: a
// payroll with two of them has two rows with the same five identity values, each with its own
// VALPEND. The payroll's alimony is therefore the sum of its rows. A join from the header to this
// table repeats the header once per beneficiary, so header amounts must not be summed across it: a
// net pay of 1000 with two beneficiaries would come out as 2000.
#define TQRHF_EMP_TFCINTPENSAO_DEP_COLUNAS(C)                                                                          \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")                                                                                 \
    C(INT, CODVER, "BDCODVER")

// The accounting queries do not read these rows either. Posting covers net pay, pay items and
// FGTS, so an amount stored here alone is not posted on its own account; CODVER is the column that
// names a pay item for it.
class TQRHF_EMP_TFCINTPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFCINTPENSAO_DEP, TQRHF_EMP_TFCINTPENSAO_DEP_COLUNAS)
};

// Select_Calculo_Competencia takes company and employee as text, where the item manager takes
// integers, and that text has to consist of codes. Its payment date is a TDateTime, while
// Select_CalculoIndividual_Comp expects YYYY-MM-DD text, so a caller using both has to convert.
// Here too the date is exclusive: for a payment on 2024-05-10, alimony of a complementary payroll
// paid on 2024-05-09 counts and that of one paid on 2024-05-10 does not.
class TQRHF_EMP_TFCINTPENSAO_DEPMGR : public tabela::TMgr<TQRHF_EMP_TFCINTPENSAO_DEPMGR, TQRHF_EMP_TFCINTPENSAO_DEP> {
    FOLHA_MGR(TQRHF_EMP_TFCINTPENSAO_DEPMGR, "QRHF_EMP_TFCINTPENSAO_DEP", "tbQRHF_EMP_TFCINTPENSAO_DEP",
              tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    // Spelled PreparaGravacao, where the item and detail managers have PrepareGravacao, so a
    // template that calls one of the names does not compile for all three. The set it asks for is
    // empty and meant for new beneficiary rows; alimony already paid is read with
    // Select_Calculo_Competencia instead.
    void PreparaGravacao() { CommandText("select first 0 * from QRHF_EMP_TFCINTPENSAO_DEP"); }
    //! The alimony already paid for the month by the convocations' payrolls and by the complementary
    //! payrolls of intermittent convocations paid before prDataPagamento: BDCODBENEF, BDCODEMP,
    //! BDCODCOL, BDVALPEND, BDCODVER, BDCODCONTTI. The company and employee conditions are checked to
    //! name only codes.
    void Select_Calculo_Competencia(const std::string &prEmp, const std::string &prCol, int prCompetencia,
                                    TDateTime prDataPagamento);
};

} // namespace folha
