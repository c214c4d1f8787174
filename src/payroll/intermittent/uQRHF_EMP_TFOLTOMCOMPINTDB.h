/*
 * Declares the table object through which a stored share is read and written as typed members. A
 * single column list gives the kind, the member name and the database name of the columns, and
 * FOLHA_TABELA_DE expands that list inside the class, so the mapping is kept in one place. The
 * base class is the calculation manager, which also provides the SQL helper GetMontaCamposSql used
 * by the posting queries. Those queries write the column names out as text and do not go through
 * this list, so a renamed column has to be changed in both places.
 */
#pragma once
// The stored complementary payroll of an intermittent convocation split among service takers: one header
// row per share (company, employee, convocation BDCODCONTTI, taker order BDORDEM, complemented month
// BDREFTOMADOR and payment date BDREFFC, YYYYMMDD), its pay items, the detail lines of its items (each
// numbered 0) and its alimony per beneficiary. The children leave with their header (database key and
// trigger). BD13SALMATPAGEMP is the member SALMATPAGEMP13: a name cannot begin with a digit.
#include "payroll/intermittent/uQRHF_EMP_TFCTINTPENSAO_DEPDB.h"
#include "payroll/intermittent/uQRHF_EMP_TVERBAFCTINT_DETDB.h"
#include "payroll/intermittent/uQRHF_EMP_TVERBAFCTOMINTDB.h"
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// The list is a macro that takes another macro, C, and applies it to the columns one by one. An
// entry has three arguments, and a STR entry a fourth with its size, 30 for IDDEMONSTRATIVO, so
// whatever is passed as C must accept both forms. Rates such as ALIQINSSFC use the MONEY kind,
// like the amounts. A new column is one more entry, and every line but the last must end in a
// backslash or the list is cut short. The payment is held twice, in REFFC as a number and in
// DATAPAGFC as a date: a payment on 05/04/2024 is 20240405 in the first. The two must agree,
// because re-posting selects shares by the date while the link rows store the number.
#define TQRHF_EMP_TFOLTOMCOMPINT_COLUNAS(C)                                                                            \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODCONTTI, "BDCODCONTTI")                                                                                   \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
    C(DATE, DATAPAGFC, "BDDATAPAGFC")                                                                                  \
    C(TIMESTAMP, DATABAIXAFC, "BDDATABAIXAFC")                                                                         \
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
    C(MONEY, RATAPOFC, "BDRATAPOFC")                                                                                   \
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
    C(MONEY, BIRRFFEFC, "BDBIRRFFEFC")                                                                                 \
    C(MONEY, IRRFFEFC, "BDIRRFFEFC")                                                                                   \
    C(DATE, DATAPROCFC, "BDDATAPROCFC")                                                                                \
    C(TIMESTAMP, HORAPROCFC, "BDHORAPROCFC")                                                                           \
    C(MONEY, BINSSAPFC, "BDBINSSAPFC")                                                                                 \
    C(MONEY, INSSAPFC, "BDINSSAPFC")                                                                                   \
    C(MONEY, BINSS13APFC, "BDBINSS13APFC")                                                                             \
    C(MONEY, INSS13APFC, "BDINSS13APFC")                                                                               \
    C(DATE, DATAGRRFFC, "BDDATAGRRFFC")                                                                                \
    C(MONEY, SALMATPAGEMP13, "BD13SALMATPAGEMP")                                                                       \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(BOOL, ENVIOUESOCIAL, "BDENVIOUESOCIAL")                                                                          \
    C(BOOL, ENVIOUPGTOESOCIAL, "BDENVIOUPGTOESOCIAL")                                                                  \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(MONEY, INSSMVFC, "BDINSSMVFC")                                                                                   \
    C(MONEY, INSSMV13FC, "BDINSSMV13FC")                                                                               \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

// Has no members written by hand: its columns come from the list above and the rest from
// TCalculoPadraoMGR. It describes the share's header row alone; pay items, detail lines and
// alimony have table classes of their own in the included headers, and code that needs them with
// the header must join on the share's key, as the item query of the posting does with company,
// employee, convocation, order, month and payment.
class TQRHF_EMP_TFOLTOMCOMPINT : public TCalculoPadraoMGR {
    // The arguments are the class itself, its direct base and the column list. The second must
    // stay equal to the base named in the class declaration, and the third is passed by name,
    // without parentheses, so that the macro can expand it with column handlers of its own. A
    // change of base or a new list therefore has to be made here as well.
    FOLHA_TABELA_DE(TQRHF_EMP_TFOLTOMCOMPINT, TCalculoPadraoMGR, TQRHF_EMP_TFOLTOMCOMPINT_COLUNAS)
};

} // namespace folha
