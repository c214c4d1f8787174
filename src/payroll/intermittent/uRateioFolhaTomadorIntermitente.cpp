#include "payroll/intermittent/uRateioFolhaTomadorIntermitente.h"

#include "payroll/intermittent/uCalculo_Intermitente.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uErroContabilizacao.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
} // namespace

TRateioFolhaTomadorIntermitente::~TRateioFolhaTomadorIntermitente() = default;

int TRateioFolhaTomadorIntermitente::ContratoDoCalculo() const {
    auto *calc = dynamic_cast<TCalculo_Intermitente *>(FCalculoAgrupado);
    return calc ? calc->Convocacao().Codigo : 0;
}

std::unique_ptr<TRateioFolhaTomadorIntermitente> TRateioFolhaTomadorIntermitente::CreateMgr2(TComponent *prOwner) {
    auto rateio = std::make_unique<TRateioFolhaTomadorIntermitente>();
    rateio->CreateTabelas(prOwner);
    return rateio;
}

void TRateioFolhaTomadorIntermitente::CreateTabelas(TComponent *prOwner) {
    FFolhaTomadorIntGrava.reset(TQRHF_EMP_TFOLHATOMINTMGR::CreateMgrGravacao(prOwner));
    FListaExclusao.Clear();
    FListaFN.Clear();
}

void TRateioFolhaTomadorIntermitente::PrepareGravacao() {
    if (!FFolhaTomadorIntGrava)
        CreateTabelas(nullptr);
    FFolhaTomadorIntGrava->PrepareGravacao();
    FListaExclusao.Clear();
    FListaFN.Clear();
}

bool TRateioFolhaTomadorIntermitente::PostCalculo() {
    FDebitoCredito.clear();
    auto *calc = dynamic_cast<TCalculo_Intermitente *>(FCalculoAgrupado);
    if (!TemRateio() || !calc)
        return false;
    if (!FFolhaTomadorIntGrava)
        PrepareGravacao();
    const int e = calc->GetCODEMP(), c = calc->GetCODCOL(), ref = calc->FReferencia;
    const std::string emp = S(e), col = S(c);
    const TCategoriaInconsistencia categoria{"Empresa: " + emp, "Colaborador: " + col};
    TConvocacao conv = calc->Convocacao();
    conv.Pagamento = calc->GetDataPgtoContrato();
    // Shares that do not add up to the convocation would lose or invent money: nothing is stored.
    if (!FPodeGravarCalculo) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro("Empresa: " + emp + ", Colaborador: " + col + " - " + calc->GetNOMCOL() +
                                           ", convocação " + S(conv.Codigo) +
                                           ": o rateio entre tomadores não fecha com a folha (" +
                                           DiferencaDasParcelas(*calc->FVerbas, FParcelas) + "); nada foi gravado.",
                                       categoria);
        return false;
    }
    TQRHF_EMP_TFOLHATOMINTMGR &t = *FFolhaTomadorIntGrava;
    t.SetContabiliza(FContabilizacao);
    t.FInconsistencias = FInconsistencias;
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    // One batch for the employee: every share's postings, accepted or dropped together.
    if (FContabilizacao)
        FContabilizacao->CriaLoteVerificacao();
    std::vector<const TResultadoFolhaNormal *> resultados;
    for (const TParcelaTomador &p : FParcelas)
        resultados.push_back(&p.Resultado);
    try {
        bool primeiro = true;
        for (TParcelaTomador &p : FParcelas) {
            const Currency debito = FContabilizacao ? FContabilizacao->FValor_Debito_Lote : Currency();
            const Currency credito = FContabilizacao ? FContabilizacao->FValor_Credito_Lote : Currency();
            TTomadorDaParcela tomador;
            tomador.Ordem = p.Ordem;
            tomador.DataEntrada = p.DataEntrada;
            tomador.CodCC = p.CodTPCC;
            tomador.PlanoCC = p.CodPlanoCCOnline;
            tomador.ClassificacaoCC = p.ClassificacaoCC;
            tomador.Primeiro = primeiro;
            ComAParcela(p, [&] {
                t.AddOnLine(calc, p.Resultado, conv, tomador);
                t.ContabilizaFGTS(primeiro, p.Resultado, resultados);
                t.ContabilizaClient();
            });
            primeiro = false;
            FDebitoCredito.emplace_back(FContabilizacao ? FContabilizacao->FValor_Debito_Lote - debito : Currency(),
                                        FContabilizacao ? FContabilizacao->FValor_Credito_Lote - credito : Currency());
        }
    } catch (const TErroContabilizacao &) {
        if (!FContabilizacao || !FContabilizacao->Debito_Credito_Lote_OK(false))
            throw;
    }
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    if (!semErros || (FContabilizacao && !FContabilizacao->Debito_Credito_Lote_OK(false))) {
        if (semErros && FInconsistencias)
            FInconsistencias->Add_Erro("Empresa: " + emp + ", Colaborador: " + col + " - " + calc->GetNOMCOL() +
                                           ", convocação " + S(conv.Codigo) +
                                           ": os lançamentos contábeis dos tomadores não conferem (débito " +
                                           FContabilizacao->FValor_Debito_Lote.ToString(2) + ", crédito " +
                                           FContabilizacao->FValor_Credito_Lote.ToString(2) + "); nada foi gravado.",
                                       categoria);
        if (FContabilizacao)
            FContabilizacao->ClearContabilizacaoLote();
        FDebitoCredito.clear();
        return false;
    }

    // The convocation's earlier results, per taker or whole, and the month's normal payrolls give way;
    // the employee's averages paid are written again by the run.
    const std::vector<Variant> chave{Variant(e), Variant(c), Variant(ref), Variant(conv.Codigo)};
    const std::vector<Variant> mes{Variant(e), Variant(c), Variant(ref)};
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMINT where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? "
                       "and BDCODCONTTI = ? and BDTAGFT is null",
                       chave);
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?",
                       mes);
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and "
                       "BDCODCONTTI = ? and BDTAGFN is null",
                       chave);
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?", mes);
    FListaExclusao.Add("delete from QRHF_EMP_TMEDIASPAGAS where BDCODEMP = ? and BDCODCOL = ?",
                       {Variant(e), Variant(c)});
    FListaExclusao.Add("delete from QRHF_EMP_TDADOSCALC_BAIXA where BDCODEMP = ? and BDCODCOL = ? and BDREFERENCIA = "
                       "? and BDTIPOCALC in (6, 7) and BDCODCONTTI = ?",
                       chave);
    for (size_t i = 0; i < FParcelas.size(); ++i) {
        TParcelaTomador &p = FParcelas[i];
        ComAParcela(p, [&] {
            t.PostCalculo(calc, p.Resultado, conv, p.Ordem, p.DataEntrada, TDateTime(), p.Resultado.Detalhe,
                          FDebitoCredito[i].first, FDebitoCredito[i].second);
        });
    }
    if (FContabilizacao)
        FContabilizacao->ContabilizaLoteVerificacao();
    return true;
}

void TRateioFolhaTomadorIntermitente::RollbackCalculo() {
    if (FFolhaTomadorIntGrava)
        FFolhaTomadorIntGrava->RollbackCalculo();
    FListaExclusao.Clear();
    FListaFN.Clear();
}

std::unique_ptr<TListaScript> TRateioFolhaTomadorIntermitente::CommitCalculoScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    lista->AddAll(FListaFN);
    FListaExclusao.Clear();
    FListaFN.Clear();
    if (FFolhaTomadorIntGrava)
        lista->AddAll(*FFolhaTomadorIntGrava->CommitCalculoScript());
    return lista;
}

void TRateioFolhaTomadorIntermitente::CommitCalculo() {
    if (!FFolhaTomadorIntGrava)
        return;
    auto lista = CommitCalculoScript();
    const std::string erro = FFolhaTomadorIntGrava->Executa_Script(*lista);
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar a folha intermitente por tomador: " + erro);
    RollbackCalculo();
}

} // namespace folha
