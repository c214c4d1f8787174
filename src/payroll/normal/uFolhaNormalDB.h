/*
 * Keeps the columns of the stored normal payroll in one macro list and builds the TFolhaNormal
 * class from it. Each entry of the list ties a kind and a member name to a database column, and
 * the macro given as C is applied to the entries in turn. The class passes the list, its own name
 * and its base to FOLHA_TABELA_DE and adds no code of its own. The accounting posting also reads
 * two of these columns through a query with literal names, so a renamed column has to be changed
 * there as well.
 */
#pragma once
// Header of a stored normal payroll: one row per company, employee and payroll month with the
// statutory bases, rates and amounts of the calculation, the net pay, the payment dates and the
// accounting totals of the employee's batch. Four members keep names that differ from their
// column: SALMATEMPFNFN, SALMATEMP13FN (the value columns BDV...), VALORCOVID19FN, Liquido.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// An entry reads kind, member, column: MONEY, FGTSFN, "BDFGTSFN" ties the member FGTSFN to the
// column BDFGTSFN. The STR entry alone has a fourth argument, so a macro passed as C must accept
// three or four. Every line except the last needs its closing backslash, or the list ends early. A
// remark with two slashes inside the list would swallow the entries after it, because the lines
// are joined before comments are removed. Members with an irregular name, such as SALMATEMPFNFN
// for BDVSALMATEMPFNFN, must be written out in full, as nothing here derives one name from the
// other.
#define TFOLHANORMAL_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(DATE, DATAPGTOFN, "BDDATAPGTOFN")                                                                                \
    C(DATE, DATAPREVCALCULO, "BDDATAPREVCALCULO")                                                                      \
    C(DATE, DATABAIXAFN, "BDDATABAIXAFN")                                                                              \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(INT, TIPOEVT, "BDTIPOEVT")                                                                                       \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")                                                                      \
    C(MONEY, BINSSFN, "BDBINSSFN")                                                                                     \
    C(MONEY, ALIQINSSFN, "BDALIQINSSFN")                                                                               \
    C(MONEY, INSSFN, "BDINSSFN")                                                                                       \
    C(MONEY, BINSSAPFN, "BDBINSSAPFN")                                                                                 \
    C(MONEY, INSSAPFN, "BDINSSAPFN")                                                                                   \
    C(MONEY, BINSS13APFN, "BDBINSS13APFN")                                                                             \
    C(MONEY, INSS13APFN, "BDINSS13APFN")                                                                               \
    C(MONEY, BINSS13FN, "BDBINSS13FN")                                                                                 \
    C(MONEY, ALIQINSS13FN, "BDALIQINSS13FN")                                                                           \
    C(MONEY, INSS13FN, "BDINSS13FN")                                                                                   \
    C(MONEY, BINSSFEFOLFN, "BDBINSSFEFOLFN")                                                                           \
    C(MONEY, INSSFEFOLFN, "BDINSSFEFOLFN")                                                                             \
    C(MONEY, ALIQINSSFEFOLFN, "BDALIQINSSFEFOLFN")                                                                     \
    C(MONEY, BINSSMVFN, "BDBINSSMVFN")                                                                                 \
    C(MONEY, BINSSMV13FN, "BDBINSSMV13FN")                                                                             \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(MONEY, VALORINSSNMVNOVO, "BDVALORINSSNMVNOVO")                                                                   \
    C(MONEY, VALORINSS13MVNOVO, "BDVALORINSS13MVNOVO")                                                                 \
    C(MONEY, BASEINSSRODAPE, "BDBASEINSSRODAPE")                                                                       \
    C(MONEY, VALORINSSRODAPE, "BDVALORINSSRODAPE")                                                                     \
    C(MONEY, MAIORREMFN, "BDMAIORREMFN")                                                                               \
    C(MONEY, BRATAPOFN, "BDBRATAPOFN")                                                                                 \
    C(MONEY, BRATAPOFEFN, "BDBRATAPOFEFN")                                                                             \
    C(MONEY, BRATAPO13FN, "BDBRATAPO13FN")                                                                             \
    C(MONEY, BIRRFFN, "BDBIRRFFN")                                                                                     \
    C(MONEY, ALIQIRRFFN, "BDALIQIRRFFN")                                                                               \
    C(MONEY, IRRFFN, "BDIRRFFN")                                                                                       \
    C(MONEY, BIRRFFEFN, "BDBIRRFFEFN")                                                                                 \
    C(MONEY, IRRFFEFN, "BDIRRFFEFN")                                                                                   \
    C(MONEY, BIRRF13FN, "BDBIRRF13FN")                                                                                 \
    C(MONEY, ALIQIRRF13FN, "BDALIQIRRF13FN")                                                                           \
    C(MONEY, IRRF13FN, "BDIRRF13FN")                                                                                   \
    C(MONEY, DEPFN, "BDDEPFN")                                                                                         \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(INT, TIPODEDUCAODECIMO, "BDTIPODEDUCAODECIMO")                                                                   \
    C(MONEY, VALORDIFERENCADEDUCAODECIMO, "BDVALORDIFERENCADEDUCAODECIMO")                                             \
    C(MONEY, BASEIRRFRODAPE, "BDBASEIRRFRODAPE")                                                                       \
    C(MONEY, VALORIRRFRODAPE, "BDVALORIRRFRODAPE")                                                                     \
    C(MONEY, BASEIRBRUTARED, "BDBASEIRBRUTARED")                                                                       \
    C(MONEY, BASEIR13BRUTARED, "BDBASEIR13BRUTARED")                                                                   \
    C(MONEY, VALORIRBRUTARED, "BDVALORIRBRUTARED")                                                                     \
    C(MONEY, VALORIR13BRUTARED, "BDVALORIR13BRUTARED")                                                                 \
    C(MONEY, VALORRED, "BDVALORRED")                                                                                   \
    C(MONEY, VALOR13RED, "BDVALOR13RED")                                                                               \
    C(MONEY, BBIRFN, "BDBBIRFN")                                                                                       \
    C(MONEY, BBIR13FN, "BDBBIR13FN")                                                                                   \
    C(MONEY, BFGTSFN, "BDBFGTSFN")                                                                                     \
    C(MONEY, FGTSFN, "BDFGTSFN")                                                                                       \
    C(MONEY, FGTSCSFN, "BDFGTSCSFN")                                                                                   \
    C(MONEY, BFGTSFEFN, "BDBFGTSFEFN")                                                                                 \
    C(MONEY, FGTSFEFN, "BDFGTSFEFN")                                                                                   \
    C(MONEY, FGTSFEIND, "BDFGTSFEIND")                                                                                 \
    C(MONEY, BFGTS13FN, "BDBFGTS13FN")                                                                                 \
    C(MONEY, FGTS13FN, "BDFGTS13FN")                                                                                   \
    C(MONEY, FGTS13CSFN, "BDFGTS13CSFN")                                                                               \
    C(MONEY, FGTS13IND, "BDFGTS13IND")                                                                                 \
    C(MONEY, BASEFGTSMESESOCIAL, "BDBASEFGTSMESESOCIAL")                                                               \
    C(MONEY, VALORFGTSMESESOCIAL, "BDVALORFGTSMESESOCIAL")                                                             \
    C(MONEY, BASEFGTS13ESOCIAL, "BDBASEFGTS13ESOCIAL")                                                                 \
    C(MONEY, VALORFGTS13ESOCIAL, "BDVALORFGTS13ESOCIAL")                                                               \
    C(MONEY, BASEFGTSINDESOCIAL, "BDBASEFGTSINDESOCIAL")                                                               \
    C(MONEY, VALORFGTSINDESOCIAL, "BDVALORFGTSINDESOCIAL")                                                             \
    C(MONEY, BASEPISFN, "BDBASEPISFN")                                                                                 \
    C(MONEY, BASEPISFEFN, "BDBASEPISFEFN")                                                                             \
    C(MONEY, BASEPIS13FN, "BDBASEPIS13FN")                                                                             \
    C(MONEY, BSALFAMFN, "BDBSALFAMFN")                                                                                 \
    C(MONEY, SALFAMFN, "BDSALFAMFN")                                                                                   \
    C(MONEY, BSALMATEMPFN, "BDBSALMATEMPFN")                                                                           \
    C(MONEY, SALMATEMPFN, "BDSALMATEMPFN")                                                                             \
    C(MONEY, BSALMATEMPFNFN, "BDBSALMATEMPFNFN")                                                                       \
    C(MONEY, SALMATEMPFNFN, "BDVSALMATEMPFNFN")                                                                        \
    C(MONEY, BSALMATEMP13FN, "BDBSALMATEMP13FN")                                                                       \
    C(MONEY, SALMATEMP13FN, "BDVSALMATEMP13FN")                                                                        \
    C(MONEY, BRAISFN, "BDBRAISFN")                                                                                     \
    C(MONEY, SALBASEFN, "BDSALBASEFN")                                                                                 \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(MONEY, Liquido, "BDLIQUIDO")                                                                                     \
    C(MONEY, CREDITOFN, "BDCREDITOFN")                                                                                 \
    C(MONEY, DEBITOFN, "BDDEBITOFN")                                                                                   \
    C(MONEY, VALORCOVID19FN, "BDCOVID19FN")                                                                            \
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
    C(BOOL, DEZ, "BDDEZ")

// REFFN holds the month as a YYYYMM number. When a termination takes the previous month into the
// guide, AddOnLine looks for BDREFFN 202312 for a payroll of 202401 and reads FGTSFN and FGTSFEFN
// from that row. Those two amounts must therefore keep their meaning of month and vacation
// deposit, since a later payroll posts from them. That query also filters on BDTAGFN, which is not
// in the column list.
class TFolhaNormal : public TCalculoPadraoMGR {
    // The list is passed by name, without parentheses, so it is not expanded at this point and
    // FOLHA_TABELA_DE can apply it with a macro of its own. The base named here must be the same
    // as in the class line above, and the list must be defined before the class.
    FOLHA_TABELA_DE(TFolhaNormal, TCalculoPadraoMGR, TFOLHANORMAL_COLUNAS)
};

} // namespace folha
