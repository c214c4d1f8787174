#include "payroll/intermittent/uRateioFolhaTomadorCompInterm.h"

#include "engine/uIntCalc.h"
#include "payroll/intermittent/uCalculo_FolhaComplementarIntermitente.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Referencia.h"
#include <functional>

namespace folha {

TRateioFolhaTomadorCompInterm::~TRateioFolhaTomadorCompInterm() = default;

int TRateioFolhaTomadorCompInterm::ContratoDoCalculo() const {
    auto *calc = dynamic_cast<TCalculo_Intermitente *>(FCalculoAgrupado);
    return calc ? calc->Convocacao().Codigo : 0;
}

std::unique_ptr<TRateioFolhaTomadorCompInterm> TRateioFolhaTomadorCompInterm::CreateMgr(TComponent *prOwner) {
    auto r = std::make_unique<TRateioFolhaTomadorCompInterm>();
    r->FFolhaCompTomadorGrava.reset(TQRHF_EMP_TFOLTOMCOMPINTMGR::CreateMgrGravacao(prOwner));
    r->FFolhaTomador.reset(TQRHF_EMP_TFOLHATOMINTMGR::CreateMgr(prOwner, false));
    r->FFolhaTomadorCons.reset(TQRHF_EMP_TFOLHATOMINTMGR::CreateMgr(prOwner, false));
    return r;
}

bool TRateioFolhaTomadorCompInterm::ExisteRateiro(int prCodEmp, int prCodCol, int prRef) {
    // The split follows how the month's intermittent payroll was stored; without taker rows there is
    // nothing to split by.
    if (!TRateioFolhaTomador::ExisteRateiro(prCodEmp, prCodCol, prRef) || !FFolhaTomadorCons)
        return false;
    FFolhaTomadorCons->Select_Calc("BDCODEMP = " + std::to_string(prCodEmp), "BDCODCOL = " + std::to_string(prCodCol),
                                   prRef, 0);
    return !FFolhaTomadorCons->IsEmpty();
}

bool TRateioFolhaTomadorCompInterm::fGravaProventosDescontos(const TVerbasCalc &prLista) {
    for (const auto &v : prLista)
        if (v->wValor > Currency()) {
            const std::string nivel2 = v->ClaVerNivel(2);
            if (nivel2 != "9.001" && nivel2 != "9.002")
                return true;
        }
    return false;
}

bool TRateioFolhaTomadorCompInterm::PostCalculo() {
    if (!TemRateio())
        return false;
    auto *calc = dynamic_cast<TCalculo_FolhaComplementarIntermitente *>(FCalculoAgrupado);
    if (!calc)
        return false;
    if (!FFolhaCompTomadorGrava)
        PrepareGravacao();
    TQRHF_EMP_TFOLTOMCOMPINTMGR &g = *FFolhaCompTomadorGrava;
    g.FInconsistencias = FInconsistencias;
    g.SetContabiliza(FContabilizacao);
    const int e = calc->GetCODEMP(), c = calc->GetCODCOL(), ref = calc->GetRefFolhaNormal();
    const int conv = calc->Convocacao().Codigo;
    const std::string quem = "Empresa: " + std::to_string(e) + ", Colaborador: " + std::to_string(c) + " - " +
                             calc->GetNOMCOL() + ", convocação " + std::to_string(conv);
    const TCategoriaInconsistencia categoria{"Empresa: " + std::to_string(e), "Colaborador: " + std::to_string(c)};
    // Shares that do not add up to the payroll would lose or invent money: the employee is not stored.
    if (!FPodeGravarCalculo) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro(quem + ": o rateio da folha complementar entre tomadores não fecha (" +
                                           DiferencaDasParcelas(*calc->FVerbas, FParcelas) + "); nada foi gravado.",
                                       categoria);
        return false;
    }
    const TResultadoFolhaComplementar todo = calc->MontaResultadoComplementar();
    if (todo.Calculo.Liquido.IsZero() && !fGravaProventosDescontos(*calc->FVerbas))
        return false;
    // A notice projected into the month without the dismissal: the shares pay only indemnities and the
    // system's own items.
    const bool projecao = !todo.Calculo.DemitidoNoMes && todo.ProjecaoAvisoNoMes;
    if (projecao)
        for (TParcelaTomador &p : FParcelas)
            for (int i = p.Verbas->Count() - 1; i >= 0; --i) {
                const TVerbaCalc &v = *(*p.Verbas)[i];
                if (!v.IsVerbaIndenizada() && !v.ClaVer("9"))
                    p.Verbas->Delete(i);
            }

    // The share as the writer sees it: the share's items stand in the calculation, its figures are the
    // split's, and the earlier payrolls' bases are the employee's.
    const auto resultado = [&](const TParcelaTomador &p) {
        TResultadoFolhaComplementar r = calc->MontaResultadoComplementar();
        r.Calculo = p.Resultado;
        if (!r.Calculo.Detalhe)
            r.Calculo.Detalhe = todo.Calculo.Detalhe;
        return r;
    };
    const auto parcela = [&](const TParcelaTomador &p, bool prPrimeiro) {
        TParcelaCompIntTomador t;
        t.Primeiro = prPrimeiro;
        t.Ordem = p.Ordem;
        t.CodTPCC = p.CodTPCC;
        t.PlanoCC = p.CodPlanoCCOnline;
        t.ClassificacaoCC = p.ClassificacaoCC;
        t.Contrato = conv;
        t.Colaborador = &todo;
        return t;
    };

    // Every share with something to pay is posted in one batch of the employee.
    const int erros = FInconsistencias ? FInconsistencias->CountErros() : 0;
    if (FContabilizacao)
        FContabilizacao->CriaLoteVerificacao();
    std::vector<bool> postada(FParcelas.size(), false);
    std::vector<std::pair<Currency, Currency>> debitoCredito(FParcelas.size());
    bool podeGravar = true, primeiro = true;
    for (size_t k = 0; k < FParcelas.size(); ++k) {
        TParcelaTomador &p = FParcelas[k];
        ComAParcela(p, [&] {
            const TResultadoFolhaComplementar r = resultado(p);
            if (r.Calculo.Liquido.IsZero() && !fGravaProventosDescontos(*calc->FVerbas))
                return;
            const Currency debito = FContabilizacao ? FContabilizacao->FValor_Debito_Lote : Currency();
            const Currency credito = FContabilizacao ? FContabilizacao->FValor_Credito_Lote : Currency();
            const TParcelaCompIntTomador t = parcela(p, primeiro);
            g.CriaEstruturaClientDataSetOnline();
            g.RC_AppendContabilizacao();
            g.AddOnLine(calc, r, t);
            g.RC_SetPrimeiro(primeiro);
            if (primeiro)
                g.ContabilizaFGTS(true, r, t);
            g.ContabilizaFGTS(false, r, t);
            g.RC_PostContabilizacao();
            g.ContabilizaClient();
            if (FContabilizacao && !FContabilizacao->Debito_Credito_Lote_OK(false))
                podeGravar = false;
            if (FContabilizacao)
                debitoCredito[k] = {FContabilizacao->FValor_Debito_Lote - debito,
                                    FContabilizacao->FValor_Credito_Lote - credito};
            postada[k] = true;
            primeiro = false;
        });
    }
    const bool semErros = !FInconsistencias || FInconsistencias->CountErros() == erros;
    if (!semErros || !podeGravar || (FContabilizacao && !FContabilizacao->Debito_Credito_Lote_OK(false))) {
        if (semErros && FInconsistencias)
            FInconsistencias->Add_Erro(
                quem + ": os lançamentos contábeis dos tomadores não conferem; nada foi gravado.", categoria);
        if (FContabilizacao)
            FContabilizacao->ClearContabilizacaoLote();
        return false;
    }

    // The convocation's complementary payroll of the payment date gives way, per taker and whole: the one
    // stored under the date it had (changed since by the user) as well as any under the new date.
    const int pagamento = AnoMesDia(calc->FDataPagFolhaComp);
    const int pagamentoInicial =
        calc->FDataPagFolhaCompIni.IsNull() ? pagamento : AnoMesDia(calc->FDataPagFolhaCompIni);
    std::vector<int> chaves{pagamentoInicial};
    if (pagamento != pagamentoInicial)
        chaves.push_back(pagamento);
    for (int chave : chaves) {
        const std::vector<Variant> k{Variant(e), Variant(c), Variant(chave), Variant(ref), Variant(conv)};
        FListaExclusao.Add("delete from QRHF_EMP_TFOLTOMCOMPINT where (BDCODEMP = ?) and (BDCODCOL = ?) and (BDREFFC "
                           "= ?) and (BDREFTOMADOR = ?) and (BDCODCONTTI = ?)",
                           k);
        FListaExclusao.Add("delete from QRHF_EMP_TFOLHACOMPINT where (BDCODEMP = ?) and (BDCODCOL = ?) and (BDREFFC = "
                           "?) and (BDREFFN = ?) and (BDCODCONTTI = ?)",
                           k);
    }
    if (projecao) {
        // The convocation's intermittent payroll of the month gives way to a bare row tagged with the
        // payment date (the first share's order; each share's own follows from the writer).
        const std::vector<Variant> k{Variant(e), Variant(c), Variant(ref), Variant(conv)};
        FListaExclusao.Add("delete from QRHF_EMP_TFOLHATOMINT where (BDCODEMP = ?) and (BDCODCOL = ?) and "
                           "(BDREFTOMADOR = ?) and (BDCODCONTTI = ?)",
                           k);
        FListaExclusao.Add("delete from QRHF_EMP_TFOLHAINT where (BDCODEMP = ?) and (BDCODCOL = ?) and (BDREFFN = ?) "
                           "and (BDCODCONTTI = ?)",
                           k);
        FListaFN.Add("insert into QRHF_EMP_TFOLHATOMINT (BDCODEMP,BDCODCOL,BDREFTOMADOR,BDORDEM,BDCODCONTTI,BDTAGFT) "
                     "values (?, ?, ?, ?, ?, ?)",
                     {Variant(e), Variant(c), Variant(ref), Variant(FParcelas.front().Ordem), Variant(conv),
                      Variant(pagamento)});
    }

    // Each share posted is stored, with the notice projection's INSS its intermittent share paid.
    const Currency inssAP = calc->FValorINSSAP, inss13AP = calc->FValorINSS13AP;
    primeiro = true;
    for (size_t k = 0; k < FParcelas.size(); ++k) {
        if (!postada[k])
            continue;
        TParcelaTomador &p = FParcelas[k];
        if (FFolhaTomador && FFolhaTomador->SearchCalculo(e, c, ref, conv, p.Ordem)) {
            calc->FValorINSSAP = FFolhaTomador->GetINSSAPFT();
            calc->FValorINSS13AP = FFolhaTomador->GetINSS13APFT();
        }
        TParcelaCompIntTomador t = parcela(p, primeiro);
        t.TotaisDaParcela = true;
        t.Debito = debitoCredito[k].first;
        t.Credito = debitoCredito[k].second;
        try {
            ComAParcela(p, [&] {
                g.SetContabiliza(FContabilizacao);
                g.PostFolhaComplementar(calc, resultado(p), t);
            });
        } catch (...) {
            calc->FValorINSSAP = inssAP;
            calc->FValorINSS13AP = inss13AP;
            throw;
        }
        calc->FValorINSSAP = inssAP;
        calc->FValorINSS13AP = inss13AP;
        primeiro = false;
    }
    if (FContabilizacao)
        FContabilizacao->ContabilizaLoteVerificacao();
    return true;
}

void TRateioFolhaTomadorCompInterm::PrepareGravacao() {
    if (!FFolhaCompTomadorGrava)
        FFolhaCompTomadorGrava.reset(TQRHF_EMP_TFOLTOMCOMPINTMGR::CreateMgrGravacao(nullptr));
    FFolhaCompTomadorGrava->PrepareGravacao();
    FListaExclusao.Clear();
    FListaFN.Clear();
}

void TRateioFolhaTomadorCompInterm::CommitCalculo() {
    const std::string erro = TDAOFactory::Executa_Script(FListaExclusao);
    FListaExclusao.Clear();
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar a folha complementar intermitente por tomador: " + erro);
    if (FFolhaCompTomadorGrava)
        FFolhaCompTomadorGrava->CommitFolhaComplementar();
}

std::unique_ptr<TListaScript> TRateioFolhaTomadorCompInterm::CommitCalculoScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    lista->AddAll(FListaFN);
    FListaExclusao.Clear();
    FListaFN.Clear();
    if (FFolhaCompTomadorGrava)
        lista->AddAll(*FFolhaCompTomadorGrava->CommitFolhaComplementarScript());
    return lista;
}

void TRateioFolhaTomadorCompInterm::RollbackCalculo() {
    if (!FFolhaCompTomadorGrava)
        return;
    FFolhaCompTomadorGrava->RollbackFolhaComplementar();
    FFolhaCompTomadorGrava->FListaExclusao.Clear();
    FFolhaCompTomadorGrava->FListaFN.Clear();
    FListaExclusao.Clear();
    FListaFN.Clear();
}

} // namespace folha
