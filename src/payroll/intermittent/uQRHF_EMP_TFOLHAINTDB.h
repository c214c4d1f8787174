/*
 * Describes the stored header through one column list, from which the row class takes its fields.
 * BDCODCONTTI is part of the key, so a worker called twice in 202403, say by convocations 5 and 8,
 * has two rows for that month. The accounting of this payroll doesn't go through the class for its
 * figures: it selects the net pay and five FGTS columns by name in SQL text. The compiler can't
 * link those names to this list, so renaming a column has to be done in both places.
 */
#pragma once
// The stored payroll of one convocation of an intermittent worker: a header row per company, employee,
// month BDREFFN and convocation BDCODCONTTI. Its pay items, the detail lines of its items and its
// alimony per beneficiary repeat the header's key and leave with it (database trigger). The net pay
// BDLiquido is named in upper case, as the database keeps it.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// Each entry gives the kind, the member's name, the column's name and, for STR, the length. The
// kinds are uneven, so check them before copying a value: DATABAIXAFN and HORAPROCFN are TIMESTAMP
// while DATAPGTOFN, DATAPROCFN and DATAIRRFESOCIAL are DATE; FOLHAAUTOMATICA is text of 5 while
// JAN to DEZ are BOOL. The rates, such as ALIQINSSFN, are MONEY like the amounts. FGTSFN,
// FGTSFEFN, FGTS13FN, FGTS13IND and FGTSFEIND are the deposits the accounting reads back, passing
// them in that order to DepositosFGTSIntermitente.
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

// Derives from TCalculoPadraoMGR and not straight from TDAOFactory as the alimony row does, which
// is why the macro is given the base class as well. The base named here and the one in the macro
// have to stay the same. All the fields come from the column list; nothing is declared by hand, so
// a new stored value is added in the list alone.
class TFolhaIntermitente : public TCalculoPadraoMGR {
    FOLHA_TABELA_DE(TFolhaIntermitente, TCalculoPadraoMGR, TFOLHAINTERMITENTE_COLUNAS)
};

} // namespace folha
