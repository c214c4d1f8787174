/*
 * Describes one database row as a C++ class by means of a column list that a macro turns into
 * accessors. The list gives each column a kind, an accessor name and its name in the table, and
 * the class definition hands that list to the table macro together with the parent class. The
 * manager derived from this class then fills a row through the generated setters: it appends, sets
 * the key columns, sets the figures and posts. A column missing from the list has no typed setter
 * of this class, so the manager reaches it by its text name or through a parent's accessor.
 */
#pragma once
// The header of a complementary payroll split among service takers: one row per share, keyed by company,
// employee, month complemented (BDREFTOMADOR, in place of the plain payroll's BDREFFN), payment date
// (BDREFFC, YYYYMMDD) and the share's order (BDORDEM, its taker row). The columns are the plain
// payroll's header's; the month flags BDJAN ... BDDEZ, BDCODTIPOFC, BDTIPOEVT and the eSocial FGTS and
// gross income-tax columns are written by name, as there. BDCODACCONV and BDDATAPAGFC are written
// through the plain header's accessors.
#include "payroll/complementary/uFolhaComplementarDBMGR.h"

namespace folha {

// The parameter C is itself a macro, applied once to each entry, so one list can serve several
// expansions. C(MONEY, BINSSFC, "BDBINSSFC") stands behind the SetBINSSFC that the manager calls,
// and a STR entry adds a size, such as 30 for BDIDDEMONSTRATIVO. The second argument fixes the
// setter's exact spelling: SetLiquido, SetBDDESCRRA, and Set_13SALMATPAGEMP with its underscore,
// since an identifier cannot start with a digit. Each line except the last needs its closing
// backslash, and a // comment inside the list would swallow the entries after it, because lines
// are joined before comments are removed.
#define TFOLHACOMPLEMENTARTOMADOR_COLUNAS(C)                                                                           \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(MONEY, CREDITOFC, "BDCREDITOFC")                                                                                 \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, ORDEM, "BDORDEM")                                                                                           \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                 \
    C(INT, REFFC, "BDREFFC")                                                                                           \
    C(DATE, DATABAIXAFC, "BDDATABAIXAFC")                                                                              \
    C(DATE, DATAGRRFFC, "BDDATAGRRFFC")                                                                                \
    C(MONEY, BFGTSFC, "BDBFGTSFC")                                                                                     \
    C(MONEY, FGTSFC, "BDFGTSFC")                                                                                       \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(MONEY, FGTSCSFC, "BDFGTSCSFC")                                                                                   \
    C(MONEY, BFGTS13FC, "BDBFGTS13FC")                                                                                 \
    C(MONEY, FGTS13FC, "BDFGTS13FC")                                                                                   \
    C(MONEY, FGTS13CSFC, "BDFGTS13CSFC")                                                                               \
    C(MONEY, MAIORREMFC, "BDMAIORREMFC")                                                                               \
    C(MONEY, BINSSFC, "BDBINSSFC")                                                                                     \
    C(MONEY, ALIQINSSFC, "BDALIQINSSFC")                                                                               \
    C(MONEY, INSSFC, "BDINSSFC")                                                                                       \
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
    C(MONEY, BIRCOMOUTRASBASES, "BDBIRCOMOUTRASBASES")                                                                 \
    C(MONEY, BIRRF13FC, "BDBIRRF13FC")                                                                                 \
    C(MONEY, ALIQIRRF13FC, "BDALIQIRRF13FC")                                                                           \
    C(MONEY, IRRF13FC, "BDIRRF13FC")                                                                                   \
    C(MONEY, BSALFAMFC, "BDBSALFAMFC")                                                                                 \
    C(MONEY, SALFAMFC, "BDSALFAMFC")                                                                                   \
    C(MONEY, BRAISFC, "BDBRAISFC")                                                                                     \
    C(MONEY, SALBASEFC, "BDSALBASEFC")                                                                                 \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                 \
    C(MONEY, DEBITOFC, "BDDEBITOFC")                                                                                   \
    C(MONEY, DEPFC, "BDDEPFC")                                                                                         \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                     \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                   \
    C(INT, REFVINCFN, "BDREFVINCFN")                                                                                   \
    C(MONEY, BASEPIS13FC, "BDBASEPIS13FC")                                                                             \
    C(MONEY, BASEPISFC, "BDBASEPISFC")                                                                                 \
    C(MONEY, BASEPISFEFC, "BDBASEPISFEFC")                                                                             \
    C(STR, BDDESCRRA, "BDDESCRRA", 500)                                                                                \
    C(STR, BDNUMPROCESSO, "BDNUMPROCESSO", 30)                                                                         \
    C(INT, BDTIPOPROCESSO, "BDTIPOPROCESSO")                                                                           \
    C(MONEY, BDTOTALDESPJDC, "BDTOTALDESPJDC")                                                                         \
    C(MONEY, BSALMATEMPFC, "BDBSALMATEMPFC")                                                                           \
    C(MONEY, SALMATEMPFC, "BDSALMATEMPFC")                                                                             \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(INT, SEQUENCIALPGTO, "BDSEQUENCIALPGTO")                                                                         \
    C(MONEY, BRATAPO13FC, "BDBRATAPO13FC")                                                                             \
    C(MONEY, BRATAPOFC, "BDBRATAPOFC")                                                                                 \
    C(MONEY, BRATAPOFEFC, "BDBRATAPOFEFC")                                                                             \
    C(MONEY, RATAPOFC, "BDRATAPOFC")                                                                                   \
    C(MONEY, BINSSFEFOLFC, "BDBINSSFEFOLFC")                                                                           \
    C(MONEY, BINSSMV13FC, "BDBINSSMV13FC")                                                                             \
    C(MONEY, BINSSMVFC, "BDBINSSMVFC")                                                                                 \
    C(MONEY, INSSFEFOLFC, "BDINSSFEFOLFC")                                                                             \
    C(MONEY, INSSMV13FC, "BDINSSMV13FC")                                                                               \
    C(MONEY, INSSMVFC, "BDINSSMVFC")                                                                                   \
    C(MONEY, ALIQINSSFEFOLFC, "BDALIQINSSFEFOLFC")                                                                     \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

//! The per-taker header, on the plain payroll's manager: the accessors of the plain header's BDREFFN
//! are never used on it.
class TFolhaComplementarTomador : public TFolhaComplementarMGR {
    // The macro takes the class, its parent and the column list, so the accessors belong to this
    // class while the write sets, statement lists and accounting fields come from the parent. An
    // accessor declared here hides a parent's accessor of the same name in plain calls. Where the
    // plain header's own setter is wanted, the manager names the class, as in
    // TFolhaComplementar::SetDATAPAGFC. When adding a column, put it in the list if it needs a
    // typed setter here; the parent's list does not have to change for that.
    FOLHA_TABELA_DE(TFolhaComplementarTomador, TFolhaComplementarMGR, TFOLHACOMPLEMENTARTOMADOR_COLUNAS)
};

} // namespace folha
