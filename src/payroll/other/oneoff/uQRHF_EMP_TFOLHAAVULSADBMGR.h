#pragma once
// The stored one-off payroll: one header per company, employee, one-off type and payment date
// (QRHF_EMP_TFOLHAAVULSA) with the bases and taxes of its calculation, its pay items (QRHF_EMP_TVERBAFA)
// and the alimony paid with it per dependant (QRHF_EMP_TFAPENSAO_DEP). The header's manager stores one
// calculated employee after his accounting batch is checked, replacing the earlier one-off payroll of the
// same type and date (other types and dates stay), writes his IRRF record, deletes stored one-off
// payrolls by filters and answers the existence and frozen-item questions of the calculation; its
// accounting side posts the net pay under "LIQFOLAVU(type,class)" and re-posts stored payrolls.
#include "payroll/other/oneoff/uQRHF_EMP_TFAPENSAO_DEPDBMGR.h"
#include "payroll/other/oneoff/uQRHF_EMP_TVERBAFADBMGR.h"
#include "payroll/thirteenth/uCalculo13PadraoMGR.h"
#include "platform/jovcomp/uTabela.h"

namespace folha {

class TFichaIRRFMGR;

#define TQRHF_EMP_TFOLHAAVULSA_COLUNAS(C)                                                                              \
    C(INT, CODEMP, "BDCODEMP")                                                                                         \
    C(INT, CODCOL, "BDCODCOL")                                                                                         \
    C(INT, CODTCA, "BDCODTCA")                                                                                         \
    C(DATE, DATAFA, "BDDATAFA")                                                                                        \
    C(DATE, DATAPGTOFA, "BDDATAPGTOFA")                                                                                \
    C(DATE, DATABAIXAFA, "BDDATABAIXAFA")                                                                              \
    C(MONEY, BFGTSFA, "BDBFGTSFA")                                                                                     \
    C(MONEY, FGTSFA, "BDFGTSFA")                                                                                       \
    C(MONEY, FGTSCSFA, "BDFGTSCSFA")                                                                                   \
    C(MONEY, BFGTS13FA, "BDBFGTS13FA")                                                                                 \
    C(MONEY, FGTS13FA, "BDFGTS13FA")                                                                                   \
    C(MONEY, FGTS13CSFA, "BDFGTS13CSFA")                                                                               \
    C(MONEY, BFGTSFEFA, "BDBFGTSFEFA")                                                                                 \
    C(MONEY, FGTSFEFA, "BDFGTSFEFA")                                                                                   \
    C(MONEY, MAIORREMFA, "BDMAIORREMFA")                                                                               \
    C(MONEY, BINSSFA, "BDBINSSFA")                                                                                     \
    C(MONEY, ALIQINSSFA, "BDALIQINSSFA")                                                                               \
    C(MONEY, INSSFA, "BDINSSFA")                                                                                       \
    C(MONEY, BINSS13FA, "BDBINSS13FA")                                                                                 \
    C(MONEY, ALIQINSS13FA, "BDALIQINSS13FA")                                                                           \
    C(MONEY, INSS13FA, "BDINSS13FA")                                                                                   \
    C(MONEY, BINSSFEFOLFA, "BDBINSSFEFOLFA")                                                                           \
    C(MONEY, INSSFEFOLFA, "BDINSSFEFOLFA")                                                                             \
    C(MONEY, ALIQINSSFEFOLFA, "BDALIQINSSFEFOLFA")                                                                     \
    C(MONEY, BIRRFFA, "BDBIRRFFA")                                                                                     \
    C(MONEY, ALIQIRRFFA, "BDALIQIRRFFA")                                                                               \
    C(MONEY, IRRFFA, "BDIRRFFA")                                                                                       \
    C(MONEY, DIRRFFA, "BDDIRRFFA")                                                                                     \
    C(MONEY, ALIQIRRFPLRFA, "BDALIQIRRFPLRFA")                                                                         \
    C(MONEY, IRRFPLRFA, "BDIRRFPLRFA")                                                                                 \
    C(MONEY, BIRRF13FA, "BDBIRRF13FA")                                                                                 \
    C(MONEY, ALIQIRRF13FA, "BDALIQIRRF13FA")                                                                           \
    C(MONEY, IRRF13FA, "BDIRRF13FA")                                                                                   \
    C(MONEY, BSALFAMFA, "BDBSALFAMFA")                                                                                 \
    C(MONEY, SALFAMFA, "BDSALFAMFA")                                                                                   \
    C(MONEY, BRAISFA, "BDBRAISFA")                                                                                     \
    C(MONEY, SALBASEFA, "BDSALBASEFA")                                                                                 \
    C(MONEY, DEPFA, "BDDEPFA")                                                                                         \
    C(MONEY, BASEPISFA, "BDBASEPISFA")                                                                                 \
    C(MONEY, BASEPISFEFA, "BDBASEPISFEFA")                                                                             \
    C(MONEY, BASEPIS13FA, "BDBASEPIS13FA")                                                                             \
    C(MONEY, BSALMATEMPFA, "BDBSALMATEMPFA")                                                                           \
    C(MONEY, SALMATEMPFA, "BDSALMATEMPFA")                                                                             \
    C(MONEY, BSALMATEMPFNFA, "BDBSALMATEMPFNFA")                                                                       \
    C(MONEY, VSALMATEMPFNFA, "BDVSALMATEMPFNFA")                                                                       \
    C(MONEY, BSALMATEMP13FA, "BDBSALMATEMP13FA")                                                                       \
    C(MONEY, VSALMATEMP13FA, "BDVSALMATEMP13FA")                                                                       \
    C(MONEY, BRATAPOFA, "BDBRATAPOFA")                                                                                 \
    C(MONEY, BRATAPOFEFA, "BDBRATAPOFEFA")                                                                             \
    C(MONEY, BRATAPO13FA, "BDBRATAPO13FA")                                                                             \
    C(MONEY, RATAPOFA, "BDRATAPOFA")                                                                                   \
    C(MONEY, CREDITOFA, "BDCREDITOFA")                                                                                 \
    C(MONEY, DEBITOFA, "BDDEBITOFA")                                                                                   \
    C(MONEY, BDLiquido, "BDLIQUIDO")                                                                                   \
    C(INT, TIPODEDUCAOFOLHA, "BDTIPODEDUCAOFOLHA")                                                                     \
    C(MONEY, VALORDESCONTOSIMPLIFICADO, "BDVALORDESCONTOSIMPLIFICADO")                                                 \
    C(MONEY, VALORDIFERENCADEDUCOES, "BDVALORDIFERENCADEDUCOES")                                                       \
    C(BOOL, FOLHAAUTOMATICA, "BDFOLHAAUTOMATICA")                                                                      \
    C(STR, IDDEMONSTRATIVO, "BDIDDEMONSTRATIVO", 30)                                                                   \
    C(INT, REFIRRFESOCIAL, "BDREFIRRFESOCIAL")                                                                         \
    C(DATE, DATAIRRFESOCIAL, "BDDATAIRRFESOCIAL")

//! Header of a stored one-off payroll.
class TQRHF_EMP_TFOLHAAVULSA : public TCalculo13PadraoMGR {
    FOLHA_TABELA_DE(TQRHF_EMP_TFOLHAAVULSA, TCalculo13PadraoMGR, TQRHF_EMP_TFOLHAAVULSA_COLUNAS)
};

//! What the calculation hands to the header's manager for one employee, besides its current row,
//! items and alimony lists: the interpreter's results, named after the getters that give them.
struct TResultadoFolhaAvulsa {
    int CodTCA = 0;
    TDateTime Pagamento;
    bool PLR = false; //!< the type behaves as profit sharing (calculation type 7)
    std::string DescricaoTipo;
    Currency Liquido, Proventos;
    Currency BaseIR, AliqIR, ValIR, DepIrCalc;
    Currency BaseINSS, AliqINSS, ValINSS, BaseFGTS, ValFGTS, ValFGTSCS;
    Currency ValRais, BasePIS, BaseSF, ValSF, MaiorRem, SalBase, PercRAT;
    int TipoDeducaoUtilizada = 0;
    Currency ValorDescontoSimplificado, DiferencaDeducoes;
    Currency BaseIRBruta, ValorIRBruto, ValorRedutor;
    Currency IRAnteriorNoAno; //!< IRRF of the earlier payments of the type in the year (profit sharing)
    bool FolhaAutomatica = false;
};

class TQRHF_EMP_TFOLHAAVULSAMGR : public tabela::TMgr<TQRHF_EMP_TFOLHAAVULSAMGR, TQRHF_EMP_TFOLHAAVULSA> {
    FOLHA_MGR(TQRHF_EMP_TFOLHAAVULSAMGR, "QRHF_EMP_TFOLHAAVULSA", "tbQRHF_EMP_TFOLHAAVULSA", tabela::FolhaEmpresa)

public:
    ~TQRHF_EMP_TFOLHAAVULSAMGR() override;
    //! The writing instance, owning the item, IR-record and alimony write sets.
    static TQRHF_EMP_TFOLHAAVULSAMGR *CreateGravacaoMgr(TComponent *prOwner);
    bool Inicializa() override;

    //! Opens empty write sets and empties the deletion queue.
    void PrepareGravacao();
    //! Stores one calculated employee (the calculation's current row); false, with nothing queued, when
    //! he has nothing of value, when the posting added errors to the run's list or his batch does not
    //! balance.
    bool PostFolhaAvulsa(TCalculo *prCalculo, const TResultadoFolhaAvulsa &prResultado);
    //! The batch as one list of statements: queued deletions, then the inserts of the headers, items,
    //! IR records and alimony rows.
    std::unique_ptr<TListaScript> CommitFolhaAvulsaScript();
    //! Writes the batch directly, in one transaction.
    void CommitFolhaAvulsa();
    void RollbackFolhaAvulsa();

    //! Deletes the one-off payroll of the key at once (its items, alimony, entries and IR record go with it).
    void ExcluiCalc(int prEmp, int prCol, int prCodTCA, TDateTime prData);
    //! Deletes the company's one-off payrolls paid from prIni to prFim of the employee and type
    //! conditions (on BDCODCOL, BDCODTCA; empty: any) and the filter's cost centre, union, class and job
    //! function, asking eSocial to exclude the pay statements already reported; answers how many.
    int ProcessoExclusao(int prEmp, const std::string &prCondCol, const std::string &prCondTipo, TDateTime prIni,
                         TDateTime prFim, const TParCalculo &prFiltro);

    bool SearchCalculo(int prEmp, int prCol, int prCodTCA, TDateTime prData);
    bool TemFolhaNaData(int prEmp, int prCol, int prCodTCA, TDateTime prData);
    bool TemVerbaCongelada(int prEmp, int prCol, int prCodTCA, TDateTime prData);
    //! A one-off payroll is never the background service's automatic payroll of a month.
    bool IsFolhaAutomaticaNoMes(int, int, int) { return false; }
    //! The stored one-off payrolls of the type and date for the conditions (the calculation's reading).
    void Select_Calc(const std::string &prEmp, const std::string &prCol, int prCodTCA, TDateTime prData);

    // --- re-posting -----------------------------------------------------------------------------------
    std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano,
                                                           TInconsistencias_JOV *prInconsistencias) override;
    bool FoiCriadoProcessoRecontabiliza() override { return true; }
    std::string GetDescricaoClasseRecontabiliza() override { return "Cálculo de folha avulsa"; }
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    std::string GetOrdemVerbas_Online() override { return " order by vcalc.BDCODVER"; }
    void CarregaLinhasOnline() override;

    //! A re-posting of one type only (0: every type of the period).
    int FTipoRecontabilizacao = 0;

    TQRHF_EMP_TVERBAFAMGR *FVerbasGravacao = nullptr;    //!< writer of the items (writing instance)
    TFichaIRRFMGR *FDAOFichaIR = nullptr;                //!< writer of the IRRF records (writing instance)
    TQRHF_EMP_TFAPENSAO_DEPMGR *FDAODepPensao = nullptr; //!< writer of the alimony rows (writing instance)

protected:
    const TContabil13 &Contabil() const override;
    std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const override;
    const TRecontabil13 &Recontabil() const override;
    TDateTime DataLancamento(int prRef, TDateTime prPagamento) const override;
    std::string ChaveLiquido(const TLinhaCalculo13Online &prLinha) const override;
    std::string TokenTipoCalculo(const TLinhaCalculo13Online &prLinha) const override;
    std::string TokenReferencia(const TLinhaCalculo13Online &prLinha) const override;
    std::string TokenTipoFGTS(const TLinhaCalculo13Online &prLinha) const override;

private:
    //! The type, its description and the payment date of the row being posted (a calculated employee or
    //! a stored payroll being posted again).
    int FCodTCAAtual = 0;
    std::string FDescTCAAtual;
    TDateTime FDataAtual;
};

//! The condition on BDCODTCA of a general run counts as profit sharing when its last character, read as a
//! digit, is 1 ("BDCODTCA = 1", also "BDCODTCA = 11"; "BDCODTCA in (1,2)" does not).
bool CondicaoTipoEhPLR(const std::string &prCondicao);

} // namespace folha
