#pragma once
// What the record managers of the 13th salary, its advance and its complement share: the results a
// calculation hands over for one employee, the employee's accounting postings (net pay, pay items,
// FGTS, each with the link row that ties the stored result to its entry), the write of the pay-item
// and alimony rows, the queue of deletions that a batch runs before its inserts, and the deletion
// process of stored results for the host's filter.
#include "payroll/uTotaisLote.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uCalculoPadraoMGR.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TCalculo;
class TDependentesPensao;
class TQEF_EMP_TCADEMPREENDIMENTOMGR;
class TVerbaCalc;
struct TParCalculo;

//! What a 13th-salary kind's calculation hands to its record manager besides its current row,
//! reference, items and alimony lists: the interpreter's results and the calculation's own answers,
//! named after the getters that give them. Each kind fills what its header stores.
struct TResultado13Salario {
    Currency Liquido;     //!< GetLiquido
    Currency LiquidoAd13; //!< GetLiquidoAd13Salario (the advance's net, the signed sum of its items)
    int MesesTrab = 0;    //!< fMesesTrab
    Currency BaseIR13, AliqIR13, ValIR13, DepIrCalc, AliqIR;
    Currency BaseINSS13, AliqINSS13, ValINSS13, AliqINSS;
    Currency BaseFGTS13, ValFGTS13, ValFGTSCS13;
    Currency ValRais, BasePIS, EstouroProvento, BaseMaternidade, BaseSF, ValSF;
    Currency Proventos, Descontos; //!< GetProventos, GetDescontos
    Currency BaseMV13, ValorMV13;  //!< GetbaseMV13, GetValorMV13 (complement)
    int TipoDeducaoUtilizada = 0, TipoDeducaoUtilizadaDecimo = 0;
    Currency ValorDescontoSimplificado, DiferencaDeducoes;
    Currency BaseIR13Bruta, ValorIR13Bruto, Valor13Redutor; //!< the interpreter's income-tax detail
    Currency SalBase;                                       //!< the contract's GetSalBaseDiaFolha_HoristaEsp
    Currency BaseINSS13MultVinc;                            //!< the contract's INSS base of other employment links
    std::array<bool, 12> Direito13PBM{};                    //!< GetDireito13PBM of each month of the year
    bool FolhaAutomatica = false;                           //!< stored by the background service
    TDateTime DataPrevisaoCalculo;                          //!< GetDataPrevisaoCalculo (complement)
    // Complement only: the stored 13th salary it complements and what that one held.
    int Ref13Salario = 0;
    Currency BINSS13Pago, INSS13Pago;
    bool PagoFN = false; //!< nested in the December normal payroll
    //! The item details built after the calculation (13th salary: BDCODEMP, BDCODCOL, BDREFFN, BDITEM,
    //! BDORDEM, BDCODVER, BDREFV, BDREFAUXV, BDVALV, BDIGNREFAV, BDIGNREFV, BDIGNVALV, BDTIPODET,
    //! BDDETALHE, BDORDEMDETALHE, BDNIVELDET); none when null.
    TDAOFactory *Detalhe = nullptr;
};

//! One employee's calculation row of the accounting.
struct TLinhaCalculo13Online {
    int CodEmp = 0, CodCol = 0, Referencia = 0, Ref13 = 0, Classe = 0, PlanoCC = 0, CodCC = 0, CodEmpSuc = 0;
    int CodEmpreendimento = 0; //!< the real-estate development of the cost centre (0: none)
    std::string NomeCol, ClassificacaoCC;
    bool CalcFerias = false; //!< an advance paid with a vacation
    Currency Liquido, FGTS;
    TDateTime Data; //!< the entries' date
};
//! A pay item with a value, as the accounting posts it.
struct TLinhaVerba13Online {
    int CodVer = 0, TipoVer = 0;
    std::string Descricao, Classificacao;
    Currency Valor;
};

//! The base of the three header managers: the accounting road and the write helpers.
class TCalculo13PadraoMGR : public TCalculoPadraoMGR {
public:
    using TCalculoPadraoMGR::TCalculoPadraoMGR;
    ~TCalculo13PadraoMGR() override;
    std::string ClassName() const override { return "TCalculo13PadraoMGR"; }

    //! The inherited hand-over, and the question whether the employee's batch must hold postings.
    void SetContabiliza(TContabilizacaoMGR *prContabiliza) override;
    //! Whether the calculation being stored must be posted; false before the first employee.
    bool DeveContabilizar() override;
    //! Builds the postings of the employee's accounting rows in a new verification batch.
    void ContabilizaClient() override;
    //! The online plan the company posts the calculation's reference with (its accounting
    //! configuration's; 0 without one). Read once per company and reference.
    int GetCodPlanoOnline(TCalculo &prCalculo);

    // --- Re-posting of the stored results (driven by ReContabiliza) -------------------------------
    std::string GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) override;
    std::string GetSqlVerbas_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                    int prCodEmpSucessora) override;
    //! The re-posting filter when one is set, else the company's stored results of the period.
    std::string GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int prNovoPlano,
                                    TInconsistencias_JOV *prInconsistencias) override;
    std::string GetWhereColab_Online() override;
    //! Fills the accounting rows from the driver's current stored result and its items.
    void CarregaLinhasOnline() override;
    //! A filter that replaces the period's where text (a re-posting after an allocation change).
    std::string FFiltroMudaAlocacao;

    //! The statements run before the inserts of the batch (deletions of earlier results).
    TListaScript FListaExclusao;
    TArrayComplemento FArrayComp; //!< history tokens of the postings
    //! The accounting rows of the employee being posted: the calculation row and its item rows.
    TLinhaCalculo13Online FLinhaCalculo;
    std::vector<TLinhaVerba13Online> FClientVerbas;
    //! Empties the accounting rows before an employee's (or a stored result's) rows are built.
    void CriaEstruturaClientDataSetOnline();
    //! Starts the calculation row (the row being filled until it is posted).
    TLinhaCalculo13Online &RC_AppendContabilizacao();
    //! The row being filled becomes the calculation row that the postings read.
    void RC_PostContabilizacao();
    //! Starts an item row; posting it adds it to the item rows.
    TLinhaVerba13Online &RCV_AppendVerbaContabilizacao();
    void RCV_PostVerbaContabilizacao();
    TCalculo *FCalc = nullptr; //!< the calculation being stored (not owned)
    //! The developments of the cost centres (writing instance only): a posting whose account is kept
    //! per development carries the one of the employee's cost centre.
    TQEF_EMP_TCADEMPREENDIMENTOMGR *FDAOIncorporadora = nullptr;
    //! Runs inside the background service: configuration gaps become informative entries.
    bool FServicoAutomatico = false;
    //! The totals of the employees posted since the write sets were last opened or emptied: read before
    //! the batch is committed, they are what the batch stored once the commit holds.
    const TTotaisLote &TotaisDoLote() const { return FTotaisLote; }

protected:
    //! What tells the kinds apart in the accounting.
    struct TContabil13 {
        int TipoFolha;            //!< calculation type whose description is "*TIPCALCULO"
        bool TokenAno;            //!< the history also offers "*ANO", the year of the reference
        const char *ChaveLiquido; //!< the net pay's key, followed by "(" class ")"
        const char *ChaveFGTS;
        const char *TipoFGTS;    //!< "*TIPOFGTSCALC"
        int GrupoCalculo;        //!< calculation grouping of the posting keys
        bool AvisaVerbaSemConta; //!< an item without accounts is reported (informative)
    };
    virtual const TContabil13 &Contabil() const = 0;
    //! What the re-posting reads of the kind's stored results.
    struct TRecontabil13 {
        const char *Tabela;       //!< header table (alias calc)
        const char *ColunaRef;    //!< its reference column
        const char *ColunaFGTS;   //!< its FGTS column
        const char *ColunaData;   //!< its payment date column
        const char *TabelaVerbas; //!< item table
        const char *ColunaValor;  //!< the item's value column
        const char *ColunaRef13;  //!< the reference of the 13th salary completed (complement), else null
        bool Ferias;              //!< the results carry BDCALCFERA13 (advance)
        const char *ProcTomador;  //!< the procedure that answers the service taker of each stored result
        const char *RefTomador;   //!< its reference column, equal to the header column of the same name
    };
    virtual const TRecontabil13 &Recontabil() const = 0;
    //! The date of the entries of a stored result of the reference (prPagamento: its payment date).
    virtual TDateTime DataLancamento(int prRef, TDateTime prPagamento) const = 0;
    //! The link insert of a posting (1 net, 2 item, 3 FGTS) with its values, the posting key last.
    virtual std::string Vinculo(int prTipo, std::vector<Variant> &prParams, int prCodVer) const = 0;
    //! Whether an item line of the employee is posted (the vacation leaves its 13th-salary advance out).
    virtual bool ContabilizaLinhaVerba(const TLinhaVerba13Online &) const { return true; }
    //! The net pay's configuration key of the calculation row: the kind's key, "(" class ")".
    virtual std::string ChaveLiquido(const TLinhaCalculo13Online &prLinha) const;
    //! The history tokens "*TIPCALCULO", "*REF" and "*TIPOFGTSCALC" of the calculation row.
    virtual std::string TokenTipoCalculo(const TLinhaCalculo13Online &prLinha) const;
    virtual std::string TokenReferencia(const TLinhaCalculo13Online &prLinha) const;
    virtual std::string TokenTipoFGTS(const TLinhaCalculo13Online &prLinha) const;
    //! What follows "Empresa: E, Colaborador: C - NAME: " when the employee's postings do not balance.
    virtual std::string TextoLoteNaoConfere(const std::string &prTipo, Currency prDebito, Currency prCredito) const;

    //! Fills the accounting rows of the employee (net, FGTS and the items with a value, those of
    //! prFiltroVerba only when given) and posts them; the caller checks the batch.
    void AddOnline(TCalculo &prCalculo, Currency prLiquido, Currency prFGTS, TDateTime prData, int prRef13 = 0,
                   bool prCalcFerias = false);
    //! Runs the posting of one employee and answers whether it may be stored: no error was added to
    //! the run's list and the batch balances. An accounting exception of a balanced batch is kept
    //! silent; any other one propagates. When the answer is false the batch is cleared.
    bool PostaContabilizacao(TCalculo &prCalculo, const std::string &prTipo, Currency prLiquido, Currency prFGTS,
                             TDateTime prData, int prRef13 = 0, bool prCalcFerias = false);

    //! An employee's line of the batch totals, with the accounting of the batch just posted for him; the
    //! caller adds his stored items and then adds the line to FTotaisLote.
    TTotaisLote TotaisDoColaborador(Currency prLiquido, Currency prINSS, Currency prIRRF, Currency prFGTS) const;
    TTotaisLote FTotaisLote; //!< what the posted employees of the batch add up to

    //! Appends one pay-item row to a write set whose value columns end in prSufixo ("13", "A13", "C13").
    static void AppendVerba(TDAOFactory &prDao, const std::string &prSufixo, const TVerbaCalc &v);
    //! Refuses a text longer than its column, naming the column.
    static void VerificaTextosVerbas(const TDAOFactory &prDao, const TCalculo &prCalculo);
    //! Each beneficiary of the calculation's alimony lists who is the calculated employee's, with the
    //! list's alimony item.
    static void ParaCadaPensao(TCalculo &prCalculo,
                               const std::function<void(int prCodVer, const TDependentesPensao &)> &prFaz);
    //! The batch as one list of statements: queued deletions (the queue is then emptied), then the
    //! inserts of this header's write set and of each of its companions.
    std::unique_ptr<TListaScript> ScriptGravacao(std::initializer_list<TDAOFactory *> prCompanheiros);
    //! The same written at once, in one transaction; a failure names the kind and raises.
    void ExecutaGravacao(std::unique_ptr<TListaScript> prLista, const std::string &prTipo);
    //! Writes each month's "TRUE"/"FALSE" (BDJAN ... BDDEZ) on the current row.
    void GravaMeses(const std::array<bool, 12> &prMeses);
    //! Runs the queued statements through a throw-away data set and empties the queue.
    void ExecutaListaExclusao();
    //! Creates the developments' lookup of the writing instance.
    void CriaIncorporadora();
    //! Whether the result is stored as the background service's: the calculation says so or the process is
    //! that service.
    static bool FolhaAutomatica(const TResultado13Salario &prResultado);

private:
    std::unique_ptr<TCONF_CONTAS_ONLINEMGR> FConfiguracao;
    TLinhaCalculo13Online FRCEdicao;
    TLinhaVerba13Online FRCVEdicao;
    void SetToken(const std::string &prNome, const std::string &prValor);
    void Lanca(const TConf_Online_Lista &prConf, const std::string &prComplemento, int prTipo, int prCodVer,
               Currency prValor);
};

//! The deletion process of one kind's stored results for the host's filter, group by group as the
//! calculation filter selects employees (ordinary, terminated, on leave, on vacation), each group's
//! eSocial pay statements excluded before its rows go. Only header rows are named: items, details,
//! alimony rows and accounting entries leave with them in the database.
struct TExclusao13 {
    const char *Tabela;    //!< header table
    const char *ColunaRef; //!< its reference column
    //! An extra term of every group (the advance keeps those paid with a vacation); empty for none.
    std::string Termo;
    int TipoCalculoESocial = 0; //!< the calculation type of the eSocial exclusion; 0 sends none
};
//! Deletes the stored results of the reference (0: any) for the company and employee conditions
//! (on BDCODEMP, BDCODCOL, checked to hold only codes) and the filter's groups; raises without any
//! scope. Answers the number of headers deleted.
int ProcessoExclusao13(TDAOFactory &prMgr, const TExclusao13 &prTabela, const std::string &prEmp,
                       const std::string &prCol, int prRef, const TParCalculo &prFiltro);

//! "select * from <table>" with the non-empty terms among the conditions and "<column> = <ref>"
//! (when the reference is not 0), joined by " and ".
std::string SelectCondicoes(const std::string &prTabela, const std::string &prEmp, const std::string &prCol,
                            const std::string &prColunaRef, int prRef);

//! A condition (company or employee) for a procedure that receives it as text: quoted, or null when
//! empty; with prAlias, its column prefixed by the alias. Checked to hold only codes.
std::string CondicaoProcedimento(const std::string &prCondicao, const std::string &prColuna,
                                 const std::string &prAlias);
//! The same as a value to bind to the procedure's parameter ("?"): a text, or null when empty. Bound, the
//! statement's text is the same for every employee's conditions and is prepared once.
Variant CondicaoParametro(const std::string &prCondicao, const std::string &prColuna, const std::string &prAlias);

//! Whether the employee's row of the month is stored: looked up among the rows the manager's selection read
//! for the page (key BDCODEMP, BDCODCOL and the month's column `prColunaRef`); a manager that read none asks
//! the database.
template <class MGR> bool GravadoNaPagina(MGR &prMgr, int prEmp, int prCol, int prRef, const char *prColunaRef) {
    if (prMgr.FieldCount() == 0)
        return prMgr.SearchCalculo(prEmp, prCol, prRef);
    return prMgr.SearchKey(std::string("BDCODEMP;BDCODCOL;") + prColunaRef,
                           {Variant(prEmp), Variant(prCol), Variant(prRef)});
}

} // namespace folha
