#include "platform/jovcomp/uContabilizacao.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uErroContabilizacao.h"

namespace folha {

TContabilizacaoMGR::TContabilizacaoMGR(TComponent *owner, int kind) : TComponent(owner), kind_(kind) {}

void TContabilizacaoMGR::CriaLoteVerificacao() { ClearContabilizacaoLote(); }

void TContabilizacaoMGR::AddLancamento(const TLancamentoContabil &lancamento) {
    batch_.push_back(lancamento);
    if (!lancamento.ContaDebito.IsNull() && !lancamento.ContaDebito.AsString().empty())
        FValor_Debito_Lote += lancamento.Valor;
    if (!lancamento.ContaCredito.IsNull() && !lancamento.ContaCredito.AsString().empty())
        FValor_Credito_Lote += lancamento.Valor;
}

bool TContabilizacaoMGR::Debito_Credito_Lote_OK(bool) const { return FValor_Debito_Lote == FValor_Credito_Lote; }

void TContabilizacaoMGR::ContabilizaLoteVerificacao() {
    run_.insert(run_.end(), batch_.begin(), batch_.end());
    FValor_Debito += FValor_Debito_Lote;
    FValor_Credito += FValor_Credito_Lote;
    ClearContabilizacaoLote();
}

void TContabilizacaoMGR::ClearContabilizacaoLote() {
    batch_.clear();
    FValor_Debito_Lote = Currency();
    FValor_Credito_Lote = Currency();
}

bool TContabilizacaoMGR::Debito_Credito_OK(bool) const { return FValor_Debito == FValor_Credito; }

std::string TContabilizacaoMGR::fMensagemDiferenca() const {
    return "Débito: " + FValor_Debito.ToString(2) + "\rCrédito: " + FValor_Credito.ToString(2);
}

void TContabilizacaoMGR::AddInsert_Adicional(const std::string &statement) { extra_.push_back(statement); }

std::unique_ptr<TListaScript> TContabilizacaoMGR::GetListaInsertContabilizacao(const TListaScript &statements) {
    TListaScript copia;
    copia.AddAll(statements);
    return GetListaInsertContabilizacao(std::move(copia));
}

std::unique_ptr<TListaScript> TContabilizacaoMGR::GetListaInsertContabilizacao(TListaScript &&statements) {
    auto lista = std::make_unique<TListaScript>();
    TListaScript &script = *lista;
    script.AddAll(std::move(statements));
    for (const auto &s : extra_)
        script.Add(s);
    std::vector<int64_t> keys;
    if (!FApenasClientDataSet) {
        TConexao &con = *ConexaoAtual();
        // The run's keys are consecutive, reserved at once (generator steps are atomic among connections).
        int64_t key =
            run_.empty() ? 0 : con.ReservaValores("GEN_QSUC_EMPRESAS_TLAN", static_cast<int64_t>(run_.size())) - 1;
        for (const auto &l : run_) {
            ++key;
            keys.push_back(key);
            bool debito = !l.ContaDebito.IsNull() && !l.ContaDebito.AsString().empty();
            bool credito = !l.ContaCredito.IsNull() && !l.ContaCredito.AsString().empty();
            script.Add("insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDDATA, BDTIPO, BDORIGEM, BDCODPLANO, "
                       "BDCHAVECONFIG, BDCONTADEBITO, BDCONTACREDITO, BDCCDEBITO, BDCCCREDITO, BDDEBITO, BDCREDITO, "
                       "BDVALOR, BDCODHIS, BDCOMPLEMENTO, BDAGRUPAMENTO, BDCODEMPREENDIMENTOD, BDCODEMPREENDIMENTOC) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {Variant(key), Variant(l.CodEmp), l.Data.IsNull() ? Variant() : Variant(l.Data),
                        Variant(l.Tipo), Variant(kind_), Variant(l.CodPlanoOnline), Variant(l.ChaveConfig),
                        debito ? Variant(l.ContaDebito.AsString()) : Variant(),
                        credito ? Variant(l.ContaCredito.AsString()) : Variant(), Variant(l.CCDebito),
                        Variant(l.CCCredito), Variant(debito ? l.Valor : Currency()),
                        Variant(credito ? l.Valor : Currency()), Variant(l.Valor),
                        Variant(l.Historico ? l.Historico : l.HistoricoPadrao), Variant(l.Complemento),
                        Variant(l.Agrupamento), Variant(l.EmpreendimentoDebito),
                        Variant(l.EmpreendimentoCredito)});
            if (Trim(l.SqlVinculo).empty())
                continue;
            if (l.ParamsVinculo.empty()) {
                script.Add(StringReplace(l.SqlVinculo, "<GetChave>", std::to_string(key)));
                continue;
            }
            std::vector<Variant> params = l.ParamsVinculo;
            params.emplace_back(key);
            script.Add(l.SqlVinculo, std::move(params));
        }
    }
    reserved_ = std::move(keys);
    return lista;
}

void TContabilizacaoMGR::Contabilizar(const TListaScript &statements) {
    const std::unique_ptr<TListaScript> script = GetListaInsertContabilizacao(statements);
    std::string error = TDAOFactory::Executa_Script(std::move(*script));
    if (!error.empty())
        throw TErroContabilizacao("Erro na contabilização" + (FTipoFol.empty() ? "" : " (" + FTipoFol + ")") + ": " +
                                  error);
    keys_ = std::move(reserved_);
    extra_.clear();
}

void TContabilizacaoMGR::ClearContabilizacao() {
    run_.clear();
    extra_.clear();
    FValor_Debito = Currency();
    FValor_Credito = Currency();
    ClearContabilizacaoLote();
}

} // namespace folha
