#pragma once
// The accounting manager: collects the postings of a run in batches (one per employee), checks that
// debits equal credits, and writes them with the run's statements in one transaction.
#include "platform/Currency.h"
#include "platform/TComponent.h"
#include "platform/TDateTime.h"
#include "platform/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TListaScript;

//! One accounting posting (a line of the entry). An amount goes to the debit when a debit account
//! is given and to the credit when a credit account is given (both for a double-entry line).
struct TLancamentoContabil {
    int Tipo = 0;             //!< posting kind (0, or the provision kind)
    int CodPlanoOnline = 0;   //!< online accounting plan
    int Chave = 0;            //!< configuration key number
    std::string ChaveConfig;  //!< configuration key text ("LIQFN(", "02.004.000000001.")
    int CodEmp = 0;
    TDateTime Data;
    int PlanoPadrao = 0;
    int PlanoCC = 0;
    Variant ContaDebito;
    Variant ContaCredito;
    int CCDebito = 0;
    int CCCredito = 0;
    //! The real-estate development each side belongs to (0: none).
    int EmpreendimentoDebito = 0;
    int EmpreendimentoCredito = 0;
    Currency Valor;
    int HistoricoPadrao = 0;
    int Historico = 0;
    std::string Complemento;
    //! Insert of the link row. With ParamsVinculo its "?" take those values followed by the posting's
    //! key (one prepared statement for every posting); without them every "<GetChave>" becomes the key.
    std::string SqlVinculo;
    std::vector<Variant> ParamsVinculo;
    std::string ClassifBusca, ClassifTitulo, ClassiCCBusca, ClassiCCTitulo;
    std::string Agrupamento; //!< grouping key
};

class TContabilizacaoMGR : public TComponent {
public:
    explicit TContabilizacaoMGR(TComponent *owner, int kind = 200);
    std::string ClassName() const override { return "TContabilizacaoMGR"; }

    //! Totals of the run (accepted batches) and of the open batch.
    Currency FValor_Debito, FValor_Credito;
    Currency FValor_Debito_Lote, FValor_Credito_Lote;
    //! Post only in memory: Contabilizar runs the statements and keeps the postings here.
    bool FApenasClientDataSet = false;
    //! The table of the results the run posts for ("QRHF_EMP_T13SAL"); named in the failure of a posting
    //! so that the clerk knows which payroll was not posted ("" when the run did not say).
    std::string FTipoFol;
    //! Set by the record managers: whether an employee's batch must have postings at all.
    std::function<bool()> FDeveExistirContabilizacaoLote;

    //! Opens an employee's batch (dropping one left open).
    void CriaLoteVerificacao();
    void AddLancamento(const TLancamentoContabil &lancamento);
    //! The open batch balances (debits equal credits).
    bool Debito_Credito_Lote_OK(bool mostra = false) const;
    //! Accepts the open batch into the run.
    void ContabilizaLoteVerificacao();
    //! Drops the open batch.
    void ClearContabilizacaoLote();
    //! The run balances.
    bool Debito_Credito_OK(bool mostra = false) const;
    //! Text of a mismatch: the debit and the credit of the run.
    std::string fMensagemDiferenca() const;
    //! An extra statement to run with the postings.
    void AddInsert_Adicional(const std::string &statement);
    //! The statements followed by the extra ones and the INSERT statements of the accepted postings, each
    //! with its link row ("<GetChave>" replaced by the posting's key): what Contabilizar runs, for a caller
    //! that runs them in a script of its own. Reserves the postings' keys.
    std::unique_ptr<TListaScript> GetListaInsertContabilizacao(const TListaScript &statements);
    //! The same taking the statements over: a batch's script is not held twice.
    std::unique_ptr<TListaScript> GetListaInsertContabilizacao(TListaScript &&statements);
    //! Runs the statements and writes the accepted postings in one transaction, each "<GetChave>" of a
    //! link row replaced by its posting's key. Nothing is written when anything fails (TErroContabilizacao).
    void Contabilizar(const TListaScript &statements);
    //! Drops every posting of the run.
    void ClearContabilizacao();

    int Kind() const { return kind_; }
    const std::vector<TLancamentoContabil> &Lancamentos() const { return run_; }
    //! The postings the run keeps in memory (the accepted batches): what a caller copies to show or check
    //! the run's accounting before it is written.
    const std::vector<TLancamentoContabil> &FClientDataSet() const { return run_; }
    const std::vector<TLancamentoContabil> &LancamentosLote() const { return batch_; }
    //! Keys given to the postings by the last Contabilizar, in posting order.
    const std::vector<int64_t> &ChavesGeradas() const { return keys_; }

private:
    int kind_;
    std::vector<TLancamentoContabil> run_, batch_;
    std::vector<std::string> extra_;
    std::vector<int64_t> keys_, reserved_;
};

} // namespace folha
