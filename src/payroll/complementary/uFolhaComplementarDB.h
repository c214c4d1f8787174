/*
 * Declares the record classes of the stored payroll from column lists. Each list is a macro that
 * receives another macro, C, and applies it once per column; the class after it hands the list to
 * FOLHA_TABELA or FOLHA_TABELA_DE, so a column is added or removed in the list alone. CODEMP,
 * CODCOL, REFFN and REFFC occur in all four lists and tie the rows of one payroll together, while
 * CODVER links detail and alimony rows to a pay item. The header builds on the calculation base
 * class, the child records on TDAOFactory, and the detail lines also have a manager prepared for
 * writing.
 */
#pragma once
// The stored complementary payroll: a header per employee, month complemented (BDREFFN, YYYYMM) and
// payment date (BDREFFC, YYYYMMDD), its pay items, the detail lines behind some items and the alimony
// paid to each beneficiary. Every child row repeats the four identity columns. The net pay BDLiquido
// is named in upper case, as the database keeps it. Header columns read and written by name only:
// BDJAN ... BDDEZ, BDCODTIPOFC, BDTIPOEVT, the eSocial FGTS and gross income-tax columns, BDREFCOMP,
// BDBASETOTAL and BDVERCALCRRA.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// An entry gives the kind, the member name, the column name and, for text, the length. The member
// is normally the column without its BD prefix; _13SALMATPAGEMP has an underscore because a C++
// name cannot start with a digit. Every line but the last needs its closing backslash, and a //
// comment inside the list would swallow the entries after it, since the lines are joined first.
#define TFOLHACOMPLEMENTAR_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(MONEY, CREDITOFC, "BDCREDITOFC")                                                                                 \
    C(INT, CODACCONV, "BDCODACCONV")                                                                                   \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(DATE, DATAPAGFC, "BDDATAPAGFC")                                                                                  \
    C(DATE, DATABAIXAFC, "BDDATABAIXAFC")                                                                              \
    C(DATE, DATAGRRFFC, "BDDATAGRRFFC")                                                                                \
    C(MONEY, BFGTSFC, "BDBFGTSFC")                                                                                     \
    C(MONEY, FGTSFC, "BDFGTSFC")                                                                                       \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, FGTSCSFC, "BDFGTSCSFC")                                                                                   \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(INT, REFVINCFN, "BDREFVINCFN")                                                                                   \
    C(MONEY, BASEPIS13FC, "BDBASEPIS13FC")                                                                             \
    C(MONEY, BASEPISFC, "BDBASEPISFC")                                                                                 \
    C(MONEY, BASEPISFEFC, "BDBASEPISFEFC")                                                                             \
    C(STR, DESCRRA, "BDDESCRRA", 500)                                                                                  \
    C(STR, NUMPROCESSO, "BDNUMPROCESSO", 30)                                                                           \
    C(INT, TIPOPROCESSO, "BDTIPOPROCESSO")                                                                             \
    C(MONEY, TOTALDESPJDC, "BDTOTALDESPJDC")                                                                           \
    C(MONEY, BFGTS13FC, "BDBFGTS13FC")                                                                                 \
    C(MONEY, FGTS13FC, "BDFGTS13FC")                                                                                   \
    C(MONEY, FGTS13CSFC, "BDFGTS13CSFC")                                                                               \
    C(MONEY, MAIORREMFC, "BDMAIORREMFC")                                                                               \
    C(MONEY, BIRCOMOUTRASBASES, "BDBIRCOMOUTRASBASES")                                                                 \
    C(MONEY, BINSSFC, "BDBINSSFC")                                                                                     \
    C(MONEY, BINSSFEFOLFC, "BDBINSSFEFOLFC")                                                                           \
    C(MONEY, BINSSMV13FC, "BDBINSSMV13FC")                                                                             \
    C(MONEY, BINSSMVFC, "BDBINSSMVFC")                                                                                 \
    C(MONEY, ALIQINSSFC, "BDALIQINSSFC")                                                                               \
    C(MONEY, ALIQINSSFEFOLFC, "BDALIQINSSFEFOLFC")                                                                     \
    C(MONEY, INSSFC, "BDINSSFC")                                                                                       \
    C(MONEY, INSSFEFOLFC, "BDINSSFEFOLFC")                                                                             \
    C(MONEY, INSSMV13FC, "BDINSSMV13FC")                                                                               \
    C(MONEY, INSSMVFC, "BDINSSMVFC")                                                                                   \
    C(MONEY, BIRRFFC, "BDBIRRFFC")                                                                                     \
    C(MONEY, BIRRFFEFC, "BDBIRRFFEFC")                                                                                 \
    C(MONEY, ALIQIRRFFC, "BDALIQIRRFFC")                                                                               \
    C(MONEY, IRRFFC, "BDIRRFFC")                                                                                       \
    C(MONEY, IRRFFEFC, "BDIRRFFEFC")                                                                                   \
    C(MONEY, Liquido, "BDLIQUIDO")                                                                                     \
    C(MONEY, BINSS13APFC, "BDBINSS13APFC")                                                                             \
    C(MONEY, BINSS13FC, "BDBINSS13FC")                                                                                 \
    C(MONEY, BINSSAPFC, "BDBINSSAPFC")                                                                                 \
    C(MONEY, _13SALMATPAGEMP, "BD13SALMATPAGEMP")                                                                      \
    C(MONEY, ALIQINSS13FC, "BDALIQINSS13FC")                                                                           \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(MONEY, INSS13APFC, "BDINSS13APFC")                                                                               \
    C(MONEY, INSS13FC, "BDINSS13FC")                                                                                   \
    C(MONEY, INSSAPFC, "BDINSSAPFC")                                                                                   \
    C(MONEY, BIRRF13FC, "BDBIRRF13FC")                                                                                 \
    C(MONEY, ALIQIRRF13FC, "BDALIQIRRF13FC")                                                                           \
    C(MONEY, IRRF13FC, "BDIRRF13FC")                                                                                   \
    C(MONEY, BSALFAMFC, "BDBSALFAMFC")                                                                                 \
    C(MONEY, BSALMATEMPFC, "BDBSALMATEMPFC")                                                                           \
    C(MONEY, SALFAMFC, "BDSALFAMFC")                                                                                   \
    C(MONEY, SALMATEMPFC, "BDSALMATEMPFC")                                                                             \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(MONEY, BRAISFC, "BDBRAISFC")                                                                                     \
    C(MONEY, BRATAPO13FC, "BDBRATAPO13FC")                                                                             \
    C(MONEY, BRATAPOFC, "BDBRATAPOFC")                                                                                 \
    C(MONEY, BRATAPOFEFC, "BDBRATAPOFEFC")                                                                             \
    C(MONEY, SALBASEFC, "BDSALBASEFC")                                                                                 \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(MONEY, DEBITOFC, "BDDEBITOFC")                                                                                   \
    C(MONEY, DEPFC, "BDDEPFC")                                                                                         \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

// The header record, one row per payment. REFFC and DATAPAGFC express the same day in two forms: a
// payroll for March 2024 paid on 10 May 2024 has REFFN 202403, REFFC 20240510 and that date in
// DATAPAGFC. Keep them in step: the posting filters periods by the date and derives the BDREFFC of
// its link rows from it, while pay items are joined through the stored REFFC.
class TFolhaComplementar : public TCalculoPadraoMGR {
    // The base class is passed to the macro as well as written on the class line, so a change of
    // base has to be made in both places. SQL texts elsewhere also name header columns directly:
    // the posting query reads bdfgts13ind, bdfgtsfefc and bdfgtsfeind, which have no entry in the
    // list. Renaming a column therefore means searching those texts too, because the compiler does
    // not check names inside strings.
    FOLHA_TABELA_DE(TFolhaComplementar, TCalculoPadraoMGR, TFOLHACOMPLEMENTAR_COLUNAS)
};

// CODVER says which pay item the row holds, and the four identity columns say which payroll it
// belongs to. VALVFC is the amount that the re-posting query reads as bdvalor. The prefix REF does
// not settle the kind: REFFN and REFFC are whole numbers that identify the payroll, while REFVFC
// and REFAUXVFC are decimal values. IGNREFAVFC and IGNREFVFC differ by a single letter and are
// separate flags, so check which one is meant before copying a line.
#define TVERBAFCOMP_COLUNAS(C)                                                                                         \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                  \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                  \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                            \
    C(STR, FORMVAL, "BDFORMVAL", 500)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(BOOL, ALTINT, "BDALTINT")                                                                                        \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(MONEY, REFVFC, "BDREFVFC")                                                                                       \
    C(MONEY, REFAUXVFC, "BDREFAUXVFC")                                                                                 \
    C(MONEY, VALIFC, "BDVALIFC")                                                                                       \
    C(MONEY, VALVFC, "BDVALVFC")                                                                                       \
    C(BOOL, IGNREFAVFC, "BDIGNREFAVFC")                                                                                \
    C(BOOL, IGNREFVFC, "BDIGNREFVFC")                                                                                  \
    C(BOOL, IGNVALVFC, "BDIGNVALVFC")                                                                                  \
    C(INT, ORVERBAFC, "BDORVERBAFC")

// One pay item of a payroll. An employee with payments on 10 and 20 May 2024, both for March, has
// items under REFFC 20240510 and 20240520 with the same REFFN 202403. Selecting by employee and
// month alone would mix the two sets, so code that reads or deletes items needs REFFC as well.
// This class carries columns only and has no manager beside it here.
class TVerbaFComp : public TDAOFactory {
    FOLHA_TABELA(TVerbaFComp, TVERBAFCOMP_COLUNAS)
};

// Detail columns end in FCD where the item's end in FC, so VALVFCD belongs to the detail line and
// VALVFC to the item. Mixing them in C++ fails to compile, but in SQL text it shows only when the
// statement runs. ITEMFCD and ORDEMDETALHE are further whole numbers beside the item's code. The
// text lengths differ, 100 for INFAUXFCD and 1000 for DETALHEFCD, and should agree with the
// database columns.
#define TQRHF_EMP_TVERBAFC_DET_COLUNAS(C)                                                                              \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(INT, ITEMFCD, "BDITEMFCD")                                                                                       \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                             \
    C(MONEY, REFVFCD, "BDREFVFCD")                                                                                     \
    C(MONEY, REFAUXVFCD, "BDREFAUXVFCD")                                                                               \
    C(MONEY, VALVFCD, "BDVALVFCD")                                                                                     \
    C(BOOL, IGNREFVFCD, "BDIGNREFVFCD")                                                                                \
    C(BOOL, IGNVALVFCD, "BDIGNVALVFCD")                                                                                \
    C(STR, INFAUXFCD, "BDINFAUXFCD", 100)                                                                              \
    C(INT, TIPODETFCD, "BDTIPODETFCD")                                                                                 \
    C(STR, DETALHEFCD, "BDDETALHEFCD", 1000)                                                                           \
    C(MONEY, FALTASFCD, "BDFALTASFCD")                                                                                 \
    C(MONEY, VALIFCD, "BDVALIFCD")                                                                                     \
    C(BOOL, IGNREFAVFCD, "BDIGNREFAVFCD")

// One detail line behind a pay item, reached through the four identity columns plus CODVER. The
// re-posting query takes its amounts from the item rows and does not join this table, so changing
// VALVFCD alone leaves the posted amount as it was. Whoever alters a detail value has to bring the
// item's VALVFC into line as well if the posting is to follow.
class TQRHF_EMP_TVERBAFC_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFC_DET, TQRHF_EMP_TVERBAFC_DET_COLUNAS)
};

// The manager passes itself to the template as the first argument and its row class as the second.
// This lets the base work with the concrete manager at compile time, without virtual calls. When
// copying the class for another table, change both arguments: leaving the old manager's name there
// would make the base treat the object as a different class.
class TQRHF_EMP_TVERBAFC_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFC_DETMGR, TQRHF_EMP_TVERBAFC_DET> {
    // The table name is given here as text and written again in the select of PrepareGravacao. A
    // renamed table needs both changed, because nothing at compile time ties the two strings
    // together.
    FOLHA_MGR(TQRHF_EMP_TVERBAFC_DETMGR, "QRHF_EMP_TVERBAFC_DET", "tbQRHF_EMP_TVERBAFC_DET", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalheFC)

public:
    // Sets a select that returns no rows but still describes every column of the table. This suits
    // adding new detail lines: the structure is known and no stored line has to be read first,
    // however large the table is. It is no use for changing or deleting existing lines, since none
    // are ever returned; those need a select with the payroll's identity columns.
    void PrepareGravacao() { CommandText("select first 0 * from QRHF_EMP_TVERBAFC_DET"); }
};

// CODBENEF separates rows that otherwise share the payroll and the pay item: two beneficiaries
// under the same CODVER give two rows, each with its own VALPEND. REFPAGPEND is a whole number,
// whereas REFPEND and REFAUXPEND are decimal values, so the three are not interchangeable despite
// the common prefix. CODIGOPK is one more whole number beside these; the list itself declares no
// key and enforces no uniqueness.
#define TQRHF_EMP_TFCPENSAO_DEP_COLUNAS(C)                                                                             \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODBENEF, "BDCODBENEF")                                                                                     \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODIGOPK, "BDCODIGOPK")                                                                                     \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(INT, REFFN, "BDREFFN")                                                                                           \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                     \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                               \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                     \
    C(INT, REFPAGPEND, "BDREFPAGPEND")

// One beneficiary's share of alimony in a payroll. To total the alimony of a pay item, add VALPEND
// over all rows with the same four identity columns and CODVER; reading a single row gives one
// beneficiary only. As with pay items, leaving out REFFC would add in the alimony of another
// payment made for the same month.
class TQRHF_EMP_TFCPENSAO_DEP : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TFCPENSAO_DEP, TQRHF_EMP_TFCPENSAO_DEP_COLUNAS)
};

} // namespace folha
