/*
 * Describes the columns of the tables behind a payroll share and supplies the managers that hold
 * item, detail and alimony rows until they are saved. A column list macro states type, member and
 * column once, a table macro makes the row class from that list, and a manager class is built on
 * the row class. TFolhaTomadorMGR drives them: it opens them on an empty result, appends rows as
 * shares are posted, gathers their inserts into one script and then clears them. The managers
 * check nothing across tables, so the caller must give a child row the same company, employee,
 * month and order as its header.
 */
#pragma once
// The stored payroll of an employee split among service takers: one header row per share (company,
// employee, month BDREFTOMADOR and share order BDORDEM, the order of the employee's taker row in
// QRHF_EMP_TPREPFN), its pay items, the detail lines of its items and its alimony per beneficiary.
// Every child row repeats the share's identity. Members whose names differ from their column:
// debitoFT (BDDEBITOFT), SALMATEMPFNFT and SALMATEMP13FT (the value columns BDV...), VALORCOVID19FT
// (BDCOVID19FT). The net pay BDLiquido is named in upper case, as the database keeps it.
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

namespace folha {

// An entry is C(type, member, column), with a length added for text, as in the 30 characters of
// IDDEMONSTRATIVO. The member forms the setter's name, so SetBFGTSFT writes BDBFGTSFT, and a BOOL
// column can also be set through a _Bool setter, as with SetFOLHAAUTOMATICA_Bool. Renaming a
// member therefore breaks its callers at compile time, while a wrong column string shows up only
// at run time. Rates such as ALIQINSSFT use the MONEY type like the amounts. Every line but the
// last needs its trailing backslash, or the list ends early.
#define TFOLHATOMADOR_COLUNAS(C)                                                                                        \
    C(INT, CODEMP, "BDCODEMP")                                                                                          \
    C(INT, CODCOL, "BDCODCOL")                                                                                          \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                  \
    C(INT, ORDEM, "BDORDEM")                                                                                            \
    C(TIMESTAMP, DATABAIXAFT, "BDDATABAIXAFT")                                                                               \
    C(DATE, DATAPGTOFT, "BDDATAPGTOFT")                                                                                 \
    C(DATE, DATAPREVCALCULO, "BDDATAPREVCALCULO")                                                                       \
    C(MONEY, CREDITOFT, "BDCREDITOFT")                                                                                  \
    C(MONEY, debitoFT, "BDDEBITOFT")                                                                                    \
    C(MONEY, BFGTSFT, "BDBFGTSFT")                                                                                      \
    C(MONEY, FGTSFT, "BDFGTSFT")                                                                                        \
    C(MONEY, FGTSCSFT, "BDFGTSCSFT")                                                                                    \
    C(MONEY, BFGTS13FT, "BDBFGTS13FT")                                                                                  \
    C(MONEY, FGTS13FT, "BDFGTS13FT")                                                                                    \
    C(MONEY, FGTS13CSFT, "BDFGTS13CSFT")                                                                                \
    C(MONEY, BFGTSFEFT, "BDBFGTSFEFT")                                                                                  \
    C(MONEY, FGTSFEFT, "BDFGTSFEFT")                                                                                    \
    C(MONEY, MAIORREMFT, "BDMAIORREMFT")                                                                                \
    C(MONEY, BINSSFT, "BDBINSSFT")                                                                                      \
    C(MONEY, ALIQINSSFT, "BDALIQINSSFT")                                                                                \
    C(MONEY, INSSFT, "BDINSSFT")                                                                                        \
    C(MONEY, BINSS13FT, "BDBINSS13FT")                                                                                  \
    C(MONEY, ALIQINSS13FT, "BDALIQINSS13FT")                                                                            \
    C(MONEY, INSS13FT, "BDINSS13FT")                                                                                    \
    C(MONEY, BINSSAPFT, "BDBINSSAPFT")                                                                                  \
    C(MONEY, INSSAPFT, "BDINSSAPFT")                                                                                    \
    C(MONEY, BINSS13APFT, "BDBINSS13APFT")                                                                              \
    C(MONEY, INSS13APFT, "BDINSS13APFT")                                                                                \
    C(MONEY, BINSSFEFOLFT, "BDBINSSFEFOLFT")                                                                            \
    C(MONEY, INSSFEFOLFT, "BDINSSFEFOLFT")                                                                              \
    C(MONEY, ALIQINSSFEFOLFT, "BDALIQINSSFEFOLFT")                                                                      \
    C(MONEY, BIRRFFT, "BDBIRRFFT")                                                                                      \
    C(MONEY, ALIQIRRFFT, "BDALIQIRRFFT")                                                                                \
    C(MONEY, IRRFFT, "BDIRRFFT")                                                                                        \
    C(MONEY, BIRRF13FT, "BDBIRRF13FT")                                                                                  \
    C(MONEY, ALIQIRRF13FT, "BDALIQIRRF13FT")                                                                            \
    C(MONEY, IRRF13FT, "BDIRRF13FT")                                                                                    \
    C(MONEY, BIRRFFEFT, "BDBIRRFFEFT")                                                                                  \
    C(MONEY, IRRFFEFT, "BDIRRFFEFT")                                                                                    \
    C(MONEY, Liquido, "BDLIQUIDO")                                                                                      \
    C(MONEY, BSALFAMFT, "BDBSALFAMFT")                                                                                  \
    C(MONEY, SALFAMFT, "BDSALFAMFT")                                                                                    \
    C(MONEY, BRAISFT, "BDBRAISFT")                                                                                      \
    C(MONEY, SALBASEFT, "BDSALBASEFT")                                                                                  \
    C(MONEY, SALBASEHE, "BDSALBASEHE")                                                                                  \
    C(MONEY, DEPFT, "BDDEPFT")                                                                                          \
    C(MONEY, BASEPISFT, "BDBASEPISFT")                                                                                  \
    C(MONEY, BASEPISFEFT, "BDBASEPISFEFT")                                                                              \
    C(MONEY, BASEPIS13FT, "BDBASEPIS13FT")                                                                              \
    C(MONEY, BSALMATEMPFT, "BDBSALMATEMPFT")                                                                            \
    C(MONEY, SALMATEMPFT, "BDSALMATEMPFT")                                                                              \
    C(MONEY, BSALMATEMPFNFT, "BDBSALMATEMPFNFT")                                                                        \
    C(MONEY, SALMATEMPFNFT, "BDVSALMATEMPFNFT")                                                                         \
    C(MONEY, BSALMATEMP13FT, "BDBSALMATEMP13FT")                                                                        \
    C(MONEY, SALMATEMP13FT, "BDVSALMATEMP13FT")                                                                         \
    C(MONEY, BRATAPOFT, "BDBRATAPOFT")                                                                                  \
    C(MONEY, BRATAPOFEFT, "BDBRATAPOFEFT")                                                                              \
    C(MONEY, BRATAPO13FT, "BDBRATAPO13FT")                                                                              \
    C(MONEY, RATAPOFT, "BDRATAPOFT")                                                                                    \
    C(MONEY, BASEINSSNMVNOVO, "BDBASEINSSNMVNOVO")                                                                      \
    C(MONEY, VALORINSSNMVNOVO, "BDVALORINSSNMVNOVO")                                                                    \
    C(MONEY, BASEINSS13MVNOVO, "BDBASEINSS13MVNOVO")                                                                    \
    C(MONEY, VALORINSS13MVNOVO, "BDVALORINSS13MVNOVO")                                                                  \
    C(MONEY, BASEINSSRODAPE, "BDBASEINSSRODAPE")                                                                        \
    C(MONEY, VALORINSSRODAPE, "BDVALORINSSRODAPE")                                                                      \
    C(MONEY, BASEIRRFRODAPE, "BDBASEIRRFRODAPE")                                                                        \
    C(MONEY, VALORIRRFRODAPE, "BDVALORIRRFRODAPE")                                                                      \
    C(MONEY, VALORCOVID19FT, "BDCOVID19FT")                                                                             \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                  \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                      \
    C(INT, TIPODEDUCAODECIMO, "BDTIPODEDUCAODECIMO")                                                                    \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                        \
    C(MONEY, VALORDIFERENCADEDUCAODECIMO, "BDVALORDIFERENCADEDUCAODECIMO")                                              \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                          \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")                                                                       \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                    \
    C(INT, TIPOEVT, "BDTIPOEVT")                                                                                        \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")

// This list does not cover everything a share's header stores. GravaCabecalho also writes columns
// with no member here, such as BDJAN to BDDEZ, BDBINSSMVFT and BDVALORRED, through FieldByName.
// They can be reached because the write set is opened with select *, so narrowing that select to
// the listed columns would break the posting, and the compiler would not notice.
class TFolhaTomador : public TCalculoPadraoMGR {
    // The base class is passed to the macro because this row extends TCalculoPadraoMGR, whereas
    // the child rows extend TDAOFactory and use the shorter form. The base named here has to stay
    // the same as the one in the class line above.
    FOLHA_TABELA_DE(TFolhaTomador, TCalculoPadraoMGR, TFOLHATOMADOR_COLUNAS)
};

// CODVER completes the key of an item within its share. VALVFT takes the item's wValor and VALVIFT
// its wValorInt, so the two can differ. PostCalculo writes no row for an item worth 0 unless it is
// item 0.855, so a reader must take an absent row as no value and not as an error. DATAENTRADAVFT
// and HORAENTRADAVFT come from the taker's entry and not from the item, and stay unset when the
// taker has none.
#define TVERBASFOLHATOMADOR_COLUNAS(C)                                                                                  \
    C(INT, CODEMP, "BDCODEMP")                                                                                          \
    C(INT, CODCOL, "BDCODCOL")                                                                                          \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                  \
    C(INT, ORDEM, "BDORDEM")                                                                                            \
    C(INT, CODVER, "BDCODVER")                                                                                          \
    C(MONEY, REFVFT, "BDREFVFT")                                                                                        \
    C(MONEY, REFAUXVFT, "BDREFAUXVFT")                                                                                  \
    C(MONEY, VALVFT, "BDVALVFT")                                                                                        \
    C(MONEY, VALVIFT, "BDVALVIFT")                                                                                      \
    C(BOOL, IGNREFAVFT, "BDIGNREFAVFT")                                                                                 \
    C(BOOL, IGNREFVFT, "BDIGNREFVFT")                                                                                   \
    C(BOOL, IGNVALVFT, "BDIGNVALVFT")                                                                                   \
    C(DATE, DATAENTRADAVFT, "BDDATAENTRADAVFT")                                                                         \
    C(TIMESTAMP, HORAENTRADAVFT, "BDHORAENTRADAVFT")                                                                    \
    C(INT, ORVERBAFT, "BDORVERBAFT")                                                                                    \
    C(STR, COMPESP, "BDCOMPESP", 500)                                                                                   \
    C(STR, FORMREFAUX, "BDFORMREFAUX", 500)                                                                             \
    C(STR, FORMREF, "BDFORMREF", 500)                                                                                   \
    C(STR, FORMVAL, "BDFORMVAL", 500)                                                                                   \
    C(BOOL, ALTINT, "BDALTINT")

// A plain row with no link to its header beyond the repeated key. Nothing in the class stops an
// item from being written for a share that has no header, so that order is kept by
// TFolhaTomadorMGR, which puts the header's inserts in the script ahead of the items'.
class TVerbasFolhaTomador : public TDAOFactory {
    FOLHA_TABELA(TVerbasFolhaTomador, TVERBASFOLHATOMADOR_COLUNAS)
};

// Several instances live side by side with separate rows. CreateMgrGravacao keeps one for the
// whole batch, GravaCalculo makes a temporary one for a single share, and SearchVerbaCalculo makes
// another just to query. Clearing or reopening one leaves the rows waiting in the others alone.
class TVerbasFolhaTomadorMGR : public tabela::TMgr<TVerbasFolhaTomadorMGR, TVerbasFolhaTomador> {
    // The table name given here is repeated as text in PrepareGravacao and in the statements of
    // TFolhaTomadorMGR. A change of name has to be made in all of these places, since the compiler
    // cannot tie them together.
    FOLHA_MGR(TVerbasFolhaTomadorMGR, "QRHF_EMP_TVERBATOMADOR", "tbVerbasFT", tabela::FolhaEmpresa)

public:
    // Opens the table's columns without loading stored items: the rows this code writes carry a
    // company, so none of them meets the null test. The appended rows are then the whole content
    // of the set, and the insert script built from it holds new items alone.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBATOMADOR where  BDCODEMP is null"); }
    // Saves the items by themselves, outside the header's script. The batch does not go this way:
    // CommitCalculoScript collects these rows together with the header, so that both are stored or
    // neither is.
    void CommitVebasTomador() { tabela::Commit(*this); }
    // Called by RollbackCalculo, which also runs after a successful commit. It must therefore
    // remain harmless when the items have already been stored by the script, and may not be made
    // to delete them from the database.
    void RollbackVerbasTomador() { tabela::Rollback(*this); }
    //! The per-taker items are never looked up as a complementary payroll's.
    bool SearchCalculoFT_FC(int, int, int) { return false; }
};

// ORDEM is the share that receives the line, not necessarily the order found in the source line. A
// source line of kind 3 goes to every share, so for an employee with shares 1, 2 and 3 it can
// become three rows that differ in ORDEM. TIPODETFTD holds the kind, and for kind 10 INFAUXFTD
// carries a text such as "12.3", which GravaDetalhes also splits to find the loan instalment.
#define TQRHF_EMP_TVERBAFT_DET_COLUNAS(C)                                                                               \
    C(INT, CODEMP, "BDCODEMP")                                                                                          \
    C(INT, CODCOL, "BDCODCOL")                                                                                          \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                  \
    C(INT, ORDEM, "BDORDEM")                                                                                            \
    C(INT, CODVER, "BDCODVER")                                                                                          \
    C(INT, ITEMFTD, "BDITEMFTD")                                                                                        \
    C(INT, ORDEMDETALHE, "BDORDEMDETALHE")                                                                              \
    C(INT, NIVELDET, "BDNIVELDET")                                                                                      \
    C(INT, TIPODETFTD, "BDTIPODETFTD")                                                                                  \
    C(STR, DETALHEFTD, "BDDETALHEFTD", 1000)                                                                            \
    C(STR, INFAUXFTD, "BDINFAUXFTD", 100)                                                                               \
    C(MONEY, REFVFTD, "BDREFVFTD")                                                                                      \
    C(MONEY, REFAUXVFTD, "BDREFAUXVFTD")                                                                                \
    C(MONEY, VALVFTD, "BDVALVFTD")                                                                                      \
    C(MONEY, VALIFTD, "BDVALIFTD")                                                                                      \
    C(MONEY, FALTASFTD, "BDFALTASFTD")                                                                                  \
    C(BOOL, IGNREFAVFTD, "BDIGNREFAVFTD")                                                                               \
    C(BOOL, IGNREFVFTD, "BDIGNREFVFTD")                                                                                 \
    C(BOOL, IGNVALVFTD, "BDIGNVALVFTD")

// A detail explains an item that is present in the same share. GravaDetalhes enforces this before
// writing: a line whose item was not calculated for the share, or came to 0, gets no row here.
class TQRHF_EMP_TVERBAFT_DET : public TDAOFactory {
    FOLHA_TABELA(TQRHF_EMP_TVERBAFT_DET, TQRHF_EMP_TVERBAFT_DET_COLUNAS)
};

// Filled by GravaDetalhes alone, and just for shares whose result brings a detail set.
// TFolhaTomadorMGR tests its pointer before use, so a posting without this manager still stores
// header and items and simply keeps no detail lines.
class TQRHF_EMP_TVERBAFT_DETMGR : public tabela::TMgr<TQRHF_EMP_TVERBAFT_DETMGR, TQRHF_EMP_TVERBAFT_DET> {
    // As with the items, this name has to agree with the table written in PrepareGravacao below,
    // because the opened set and the inserts must speak of the same columns.
    FOLHA_MGR(TQRHF_EMP_TVERBAFT_DETMGR, "QRHF_EMP_TVERBAFT_DET", "TBQRHF_EMP_TVERBAFT_DET", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(VerbaDetalhe)

public:
    // Has to run before GravaDetalhes appends its first line, as the fields it sets exist once the
    // set is open. The null test keeps stored details out, so opening costs little however large
    // the table is.
    void PrepareGravacao() { CommandText("select * from QRHF_EMP_TVERBAFT_DET where BDCODEMP is null"); }
};

// CODDPN names the beneficiary, so one item of a share may have several rows here, one per
// beneficiary. REFPAGPEND is the payment month as year times 100 plus month: a payment on 5 March
// 2024 gives 202403, and 0 stands for a calculation without a payment date. REFPEND is written as
// 0 for a share.
#define TDEPPENSAOFT_COLUNAS(C)                                                                                         \
    C(INT, CODEMP, "BDCODEMP")                                                                                          \
    C(INT, CODCOL, "BDCODCOL")                                                                                          \
    C(INT, REFTOMADOR, "BDREFTOMADOR")                                                                                  \
    C(INT, ORDEM, "BDORDEM")                                                                                            \
    C(INT, CODDPN, "BDCODDPN")                                                                                          \
    C(INT, CODVER, "BDCODVER")                                                                                          \
    C(MONEY, REFPEND, "BDREFPEND")                                                                                      \
    C(MONEY, REFAUXPEND, "BDREFAUXPEND")                                                                                \
    C(MONEY, VALPEND, "BDVALPEND")                                                                                      \
    C(INT, REFPAGPEND, "BDREFPAGPEND")

// ORDEM, REFTOMADOR and CODDPN are set by the callback that TFolhaTomadorMGR::GravaPensoes passes
// to the common alimony routine. A new column that depends on the share belongs in that callback,
// since the routine itself is not told the share.
class TDepPensaoFT : public TDAOFactory {
    FOLHA_TABELA(TDepPensaoFT, TDEPPENSAOFT_COLUNAS)
};

// Its rows are removed by key when an employee is refused: DescartaColaborador finds them by
// BDCODEMP, BDCODCOL and BDREFTOMADOR, without looking at the beneficiary. These three must
// therefore be filled in on each row, or alimony of a refused employee would stay in the batch.
class TDepPensaoFTMGR : public tabela::TMgr<TDepPensaoFTMGR, TDepPensaoFT> {
    // This table name also appears in the select of PreparaGravacao, and the two have to change
    // together.
    FOLHA_MGR(TDepPensaoFTMGR, "QRHF_EMP_TFTPENSAO_DEP", "tbFTPensaoDep", tabela::FolhaEmpresa)
    FOLHA_GRAVACAO(DepPensao)

public:
    // Note the spelling, PreparaGravacao here and PrepareGravacao in the sibling managers;
    // TFolhaTomadorMGR::PrepareGravacao calls it by this name. It opens an empty set in the same
    // way, leaving stored alimony untouched.
    void PreparaGravacao() { CommandText("select * from QRHF_EMP_TFTPENSAO_DEP where BDCODEMP is null"); }
};

} // namespace folha
