/*
 * Gives the rows of an instalment typed access to their columns. Each list macro names the columns
 * of one row kind once, with the kind of value each holds, and a row class hands its list to
 * FOLHA_TABELA, which supplies the field and the Set/Get pair of each entry on top of the record
 * access of TDAOFactory. Header and item objects hold no reference to each other: only the codes
 * that both lists repeat (company, employee, months, agreement, instalment) tie an item row to its
 * header. The per-taker lists stay plain macros, ready for the classes that derive from the plain
 * managers.
 */
#pragma once
// The instalments of a complementary payroll: one copy of each header and item row per instalment of the
// collective agreement's plan, plain and per service taker. A taker instalment has no BDREFFN: its month
// is BDREFTOMADOR. The column BDREFFCPARC (the instalment's payment date, YYYYMMDD) has no pair: only the
// parcelling writes it, by name. The processing time BDHORAPROCFC is a variant, written unchanged.
#include "platform/jovcomp/uTabela.h"

namespace folha {

// The list takes another macro as its parameter and applies it to each column, so fields and
// accessors come from the same entries and cannot drift apart. That macro must accept a varying
// number of arguments: an entry has three, but a STR entry has a fourth, the length (30 for
// BDIDDEMONSTRATIVO). The second argument is a suffix, not an identifier: 13SALMATPAGEMP starts
// with a digit and becomes a legal name only when pasted behind a prefix, as in F13SALMATPAGEMP.
// Each line but the last needs its trailing backslash, and a // comment inside would swallow the
// entries after it.
#define TFOLHACOMPLEMENTARPARC_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, PARCELA, "BDPARCELA")                                                                                       \
    C(INT, SEQUENCIALPGTO, "BDSEQUENCIALPGTO")                                                                         \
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
    C(MONEY, 13SALMATPAGEMP, "BD13SALMATPAGEMP")                                                                       \
    C(BOOL, ENVIOUESOCIAL, "BDENVIOUESOCIAL")                                                                          \
    C(BOOL, ENVIOUPGTOESOCIAL, "BDENVIOUPGTOESOCIAL")                                                                  \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(INT, REFVINCFN, "BDREFVINCFN")                                                                                   \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")

// The header row of one instalment. Code that walks the column list to copy or compare headers
// does not reach two columns: BDHORAPROCFC, which is handled by the pair written below, and
// BDREFFCPARC, which has no member at all. Both need a line of their own in such code. BDREFFC is
// a separate column from BDREFFCPARC, so reading REFFC does not give the instalment's own payment
// date. With a payment on 5 March 2024 the YYYYMMDD form is 2024 * 10000 + 3 * 100 + 5 = 20240305,
// while a month such as BDREFFN is held as 202403.
class TFolhaComplementarParc : public TDAOFactory {
    // The list is passed by name, without parentheses, so the preprocessor leaves it unexpanded
    // here and FOLHA_TABELA can apply it as often as it needs, with a different per-column macro
    // each time. The first argument must be the name of the enclosing class. The access label
    // after this line is needed because a class starts out private and the macro may end on
    // another access level: it keeps the processing time reachable whatever the expansion leaves
    // behind.
    FOLHA_TABELA(TFolhaComplementarParc, TFOLHACOMPLEMENTARPARC_COLUNAS)

public:
    // Copy of the processing time as last passed through SetHORAPROCFC or GetHORAPROCFC, not a
    // live view of the column. It starts as an empty Variant, and moving to another record does
    // not change it: after reading row 1 and stepping to row 2 it still holds the time of row 1
    // until the getter runs again. Code that needs the current row's time must therefore call the
    // getter instead of reading this member.
    Variant FHORAPROCFC;
    // Written by hand because the kinds used in the lists (INT, DATE, MONEY, BOOL, STR) do not
    // include a variant. It follows the naming of the generated pairs, F, Set and Get before the
    // column's suffix, so callers use it like the others. Nothing is converted or checked here:
    // whatever type the Variant carries, null included, is handed on as it is, and a caller
    // copying a row can pass the source's value straight through.
    void SetHORAPROCFC(const Variant &prHORAPROCFC) {
        // The member is assigned before the column. If the column write throws, the member already
        // holds the new value while the record does not, so after a failure the getter has to be
        // called to bring the two back together.
        FHORAPROCFC = prHORAPROCFC;
        // The column is looked up by its text name at run time. A misspelt name, or a query that
        // does not select BDHORAPROCFC, therefore shows up only when this line runs and not when
        // the code is compiled. The value goes to the record the dataset stands on at that moment,
        // so the row must be positioned or appended before the setter is called.
        FieldByName("BDHORAPROCFC").SetValue(prHORAPROCFC);
    }
    // The single = is an assignment: the column's value is stored in FHORAPROCFC and that same
    // value is returned, so one call both reads the record and refreshes the member. This is why
    // the method cannot be const. Any value put directly into FHORAPROCFC without the setter is
    // overwritten here and never reaches the column.
    Variant GetHORAPROCFC() { return FHORAPROCFC = FieldByName("BDHORAPROCFC").Value(); }
};

// Company, employee, BDREFFN, BDREFFC, agreement and instalment are the codes shared with the
// header list, and BDCODVER tells the items of one instalment apart. BDSEQUENCIALPGTO exists only
// in the header, so an item cannot be matched by it. For example, an instalment 2 with three items
// has three rows with equal shared codes and PARCELA 2, differing in CODVER. The references REFVFC
// and REFAUXVFC use the MONEY kind just like the value VALVFC, so the kind alone does not say that
// a column is an amount to be paid or summed. The four STR columns are declared with a length of
// 500.
#define TVERBAFCOMPPARC_COLUNAS(C)                                                                                     \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, PARCELA, "BDPARCELA")                                                                                       \
    C(MONEY, REFVFC, "BDREFVFC")                                                                                       \
    C(MONEY, REFAUXVFC, "BDREFAUXVFC")                                                                                 \
    C(MONEY, VALVFC, "BDVALVFC")                                                                                       \
    C(BOOL, IGNREFVFC, "BDIGNREFVFC")                                                                                  \
    C(BOOL, IGNVALVFC, "BDIGNVALVFC")                                                                                  \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
    C(INT, ORVERBAFC, "BDORVERBAFC")                                                                                   \
    C(MONEY, VALIFC, "BDVALIFC")                                                                                       \
    C(BOOL, IGNREFAVFC, "BDIGNREFAVFC")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                            \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                  \
    C(STR, FORMVAL, "BDFORMVAL", 500)

// The item row of one instalment. Unlike the header it needs no member written by hand: each
// column it gives access to is in its list, so a new column is added there and nowhere else in
// this class. An object stands for one item of one instalment, and the amount in VALVFC belongs to
// that instalment's row, so an item's rows have to be added over PARCELA to get its total across
// the plan. Summing over CODVER as well would mix different items.
class TVerbaFCompParc : public TDAOFactory {
    // Class name and list must belong together. Both item lists fit syntactically, and passing the
    // per-taker one here would still give a class with most of the same accessors, but with ORDEM
    // and REFTOMADOR in place of REFFN, which do not match the plain item's columns. A mix-up of
    // this kind would surface in code that uses REFFN, or at run time when a column is looked up
    // by name.
    FOLHA_TABELA(TVerbaFCompParc, TVERBAFCOMPPARC_COLUNAS)
};

// The per-taker classes derive from the plain managers (they inherit the parcelling) and declare every
// column of their own table again, hiding the plain pairs of the same names.
#define TFOLHACOMPLEMENTARTOMADORPARC_COLUNAS(C)                                                                       \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, PARCELA, "BDPARCELA")                                                                                       \
    C(INT, SEQUENCIALPGTO, "BDSEQUENCIALPGTO")                                                                         \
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
    C(MONEY, RATAPOFC, "BDRATAPOFC")                                                                                   \
    C(MONEY, BINSSFEFOLFC, "BDBINSSFEFOLFC")                                                                           \
    C(MONEY, INSSFEFOLFC, "BDINSSFEFOLFC")                                                                             \
    C(MONEY, ALIQINSSFEFOLFC, "BDALIQINSSFEFOLFC")                                                                     \
    C(MONEY, CREDITOFC, "BDCREDITOFC")                                                                                 \
    C(MONEY, DEBITOFC, "BDDEBITOFC")                                                                                   \
    C(MONEY, BFGTSFEFC, "BDBFGTSFEFC")                                                                                 \
    C(MONEY, FGTSFEFC, "BDFGTSFEFC")                                                                                   \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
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
    C(MONEY, 13SALMATPAGEMP, "BD13SALMATPAGEMP")                                                                       \
    C(BOOL, ENVIOUESOCIAL, "BDENVIOUESOCIAL")                                                                          \
    C(BOOL, ENVIOUPGTOESOCIAL, "BDENVIOUPGTOESOCIAL")                                                                  \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(INT, REFVINCFN, "BDREFVINCFN")

// Not a copy of the plain item list under another name. ORDEM and REFTOMADOR replace REFFN, and
// the item order is ORVERBAVFC here but ORVERBAFC in the plain list, so code that carries rows
// between the two must map these columns one by one. Because hiding works by name, a plain
// accessor without a namesake here, such as the one for REFFN or ORVERBAFC, stays visible through
// the base class although this list has no such column. Parcelling code shared by both kinds
// should therefore take the month from REFTOMADOR for a taker row, for example 202403, and not
// from REFFN.
#define TVERBASFOLHACOMPTOMADORPARC_COLUNAS(C)                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, PARCELA, "BDPARCELA")                                                                                       \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(MONEY, REFVFC, "BDREFVFC")                                                                                       \
    C(MONEY, REFAUXVFC, "BDREFAUXVFC")                                                                                 \
    C(MONEY, VALVFC, "BDVALVFC")                                                                                       \
    C(BOOL, IGNREFVFC, "BDIGNREFVFC")                                                                                  \
    C(BOOL, IGNVALVFC, "BDIGNVALVFC")                                                                                  \
    C(INT, REFCOMP, "BDREFCOMP")                                                                                       \
    C(INT, ORVERBAVFC, "BDORVERBAVFC")                                                                                 \
    C(MONEY, VALIFC, "BDVALIFC")                                                                                       \
    C(BOOL, IGNREFAVFC, "BDIGNREFAVFC")                                                                                \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                            \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                  \
    C(STR, FORMVAL, "BDFORMVAL", 500)

} // namespace folha
