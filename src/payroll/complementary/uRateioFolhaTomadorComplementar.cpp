#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"

#include "engine/uIntCalc.h"
#include "payroll/complementary/uCalculo_FolhaComplementar.h"
#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include "platform/Referencia.h"
#include <functional>

namespace folha {

std::unique_ptr<TRateioFolhaTomadorComplementar> TRateioFolhaTomadorComplementar::CreateMgr(TComponent *prOwner) {
    auto r = std::make_unique<TRateioFolhaTomadorComplementar>();
    r->FFolhaCompTomadorGrava.reset(TFolhaComplementarTomadorMGR::CreateMgrGravacao(prOwner));
    r->FFolhaTomador.reset(TFolhaTomadorMGR::CreateMgr(prOwner, false));
    r->FFolhaTomadorCons.reset(TFolhaTomadorMGR::CreateMgr(prOwner, false));
    return r;
}

TRateioFolhaTomadorComplementar::~TRateioFolhaTomadorComplementar() = default;

bool TRateioFolhaTomadorComplementar::ExisteRateiro(int prCodEmp, int prCodCol, int prRef) {
    if (!TRateioFolhaTomador::ExisteRateiro(prCodEmp, prCodCol, prRef))
        return false;
    std::unique_ptr<TRescisaoMGR> rescisao(TRescisaoMGR::CreateMgr(nullptr));
    if (!rescisao->Search_Calc_ProjecaoAviso(prCodEmp, prCodCol, prRef, false))
        return true;
    const TDateTime data = rescisao->FN("BDDATARESCISAO").AsDateTime();
    if (data.IsNull() || !FFolhaTomadorCons)
        return true;
    FFolhaTomadorCons->Select_Calc("BDCODEMP = " + std::to_string(prCodEmp), "BDCODCOL = " + std::to_string(prCodCol),
                                   data.Referencia(), 0);
    return !FFolhaTomadorCons->IsEmpty();
}

void TRateioFolhaTomadorComplementar::RateioComplementarSemFN() {
    auto *calc = dynamic_cast<TCalculo_FolhaComplementar *>(FCalculoAgrupado);
    TIntCalc *ic = calc ? calc->GetIntCalc() : nullptr;
    if (!ic || FParcelas.empty() || !calc->ComplementarSemFN())
        return;
    // Legend: B, V and R the employee's base, value and rate of the tax; S the employee's sum of the items
    // incident on it, Si the share's; the tax's own pay item takes the share's part.
    struct Bloco {
        Currency B, V, R;
        std::function<Currency()> Soma;
        int Verba;
    };
    const Bloco blocos[] = {
        {ic->GetBaseINSS(), ic->GetValINSS(), ic->GetAliqINSS(), [&] { return calc->SomaVerbasINSSN(); },
         calc->GetVerbaInssNormal()},
        {ic->GetBaseIR(), ic->GetValIR(), ic->GetAliqIR(), [&] { return calc->SomaVerbasIRN(false); },
         calc->GetVerbaIrNormal()},
        {ic->GetBaseINSS13(), ic->GetValINSS13(), ic->GetAliqINSS13(), [&] { return calc->SomaVerbasINSS13(); },
         calc->GetVerbaInss13()},
        {ic->GetBaseIR13(), ic->GetValIR13(), ic->GetAliqIR13(), [&] { return calc->SomaVerbasIR13(); },
         calc->GetVerbaIr13()},
    };
    const Currency cem = Currency::FromUnits(100);
    for (const Bloco &b : blocos) {
        if (!(b.B > Currency()))
            continue;
        const Currency S = b.Soma();
        // Without incident items there is nothing to share by: the split's own parts stay.
        if (S.IsZero())
            continue;
        Currency base = b.B, valor = b.V;
        for (size_t i = 0; i < FParcelas.size(); ++i) {
            TParcelaTomador &p = FParcelas[i];
            TVerbaCalc *item = b.Verba ? p.Verbas->GetVerba(b.Verba) : nullptr;
            if (i + 1 == FParcelas.size()) {
                if (item) {
                    item->wRefAux = base;
                    item->wRef = b.R;
                    item->wValor = valor;
                }
                break;
            }
            Currency Si;
            ComAParcela(p, [&] { Si = b.Soma(); });
            const Currency P = RoundTo(Si * cem / S, 4, RoundingMode::HalfAwayFromZero);
            const Currency parteBase = CortaJOV(b.B * P / cem, 2), parteValor = CortaJOV(P * b.V / cem, 2);
            if (item) {
                item->wRefAux = parteBase;
                item->wRef = b.R;
                item->wValor = parteValor;
            }
            base -= parteBase;
            valor -= parteValor;
        }
    }
}

TRateioFolhaTomadorComplementar::TINSSAvisoPago
TRateioFolhaTomadorComplementar::INSSAvisoPagoDaParcela(int prCodEmp, int prCodCol, int prRef, int prOrdem) {
    TINSSAvisoPago pago;
    pago.Ordem = prOrdem;
    if (FFolhaTomador && FFolhaTomador->SearchCalculo(prCodEmp, prCodCol, prRef, prOrdem)) {
        pago.ValorINSSAP = FFolhaTomador->GetINSSAPFT();
        pago.ValorINSS13AP = FFolhaTomador->GetINSS13APFT();
    }
    return pago;
}

bool TRateioFolhaTomadorComplementar::fGravaProventosDescontos(const TVerbasCalc &prLista) {
    for (const auto &v : prLista)
        if (v->wValor > Currency()) {
            const std::string nivel2 = v->ClaVerNivel(2);
            if (nivel2 != "9.001" && nivel2 != "9.002")
                return true;
        }
    return false;
}

bool TRateioFolhaTomadorComplementar::EmPagamentoAgrupado() const {
    const TComponent *dono = FCalculoAgrupado ? FCalculoAgrupado->Owner() : nullptr;
    return dono && dono->ClassName() == "TCalculo_FolhaComplementarAgrupado";
}

bool TRateioFolhaTomadorComplementar::PostaParcelas(bool prGrava, const TResultadoFolhaComplementar &prTodo,
                                                    TInconsistencias_JOV *prLista) {
    auto &calc = dynamic_cast<TCalculo_FolhaComplementar &>(*FCalculoAgrupado);
    TFolhaComplementarTomadorMGR &g = *FFolhaCompTomadorGrava;
    g.FInconsistencias = prLista;
    const TVerbasCalc *verbasColaborador = calc.FVerbas;
    if (prGrava)
        FINSSAvisoPago.clear();
    // While a share is posted the calculation stands for it: what the month already paid of the notice
    // projection's INSS is then what the share's own taker payroll paid; the employee's comes back after.
    struct DevolveINSSAviso {
        TCalculo_FolhaComplementar &c;
        const Currency ap = c.FValorINSSAP, ap13 = c.FValorINSS13AP;
        ~DevolveINSSAviso() {
            c.FValorINSSAP = ap;
            c.FValorINSS13AP = ap13;
        }
    } devolve{calc};
    // A month of a grouped payment: the payment's income tax is apportioned to the shares afterwards, and
    // the grouped run posts them from its snapshots then; here they are only stored.
    const bool agrupado = EmPagamentoAgrupado();
    bool primeiro = true;
    for (TParcelaTomador &p : FParcelas) {
        bool ok = true;
        if (prGrava) {
            const TINSSAvisoPago pago =
                INSSAvisoPagoDaParcela(calc.GetCODEMP(), calc.GetCODCOL(), calc.FReferencia, p.Ordem);
            FINSSAvisoPago.push_back(pago);
            calc.FValorINSSAP = pago.ValorINSSAP;
            calc.FValorINSS13AP = pago.ValorINSS13AP;
        }
        ComAParcela(p, [&] {
            // The share's items stand in the calculation: its sums of incident items are the share's.
            TResultadoFolhaComplementar r = calc.MontaResultadoComplementar();
            r.Calculo = p.Resultado;
            if (!r.Calculo.Detalhe)
                r.Calculo.Detalhe = prTodo.Calculo.Detalhe;
            r.SomaVerbasINSSNAP = calc.SomaVerbasINSSNAP();
            r.SomaVerbasINSS13AP = calc.SomaVerbasINSS13AP();
            TParcelaComplementarTomador parcela;
            parcela.Primeiro = primeiro;
            parcela.Ordem = p.Ordem;
            parcela.CodTPCC = p.CodTPCC;
            parcela.PlanoCC = p.CodPlanoCCOnline;
            parcela.ClassificacaoCC = p.ClassificacaoCC;
            parcela.VerbasColaborador = verbasColaborador;
            parcela.Colaborador = &prTodo;
            const int erros = prLista ? prLista->CountErros() : 0;
            if (FContabilizacao && !agrupado) {
                g.AddOnLine(&calc, r, parcela);
                g.ContabilizaFGTS(primeiro, r, parcela);
                g.ContabilizaClient();
            }
            ok = (!prLista || prLista->CountErros() == erros) &&
                 (!FContabilizacao || FContabilizacao->Debito_Credito_Lote_OK(false));
            if (ok && prGrava && g.PostFolhaComplementar(&calc, r, parcela)) {
                primeiro = false;
                if (FContabilizacao)
                    FContabilizacao->ContabilizaLoteVerificacao();
            } else if (FContabilizacao)
                FContabilizacao->ClearContabilizacaoLote();
        });
        if (!ok)
            return false;
    }
    return true;
}

bool TRateioFolhaTomadorComplementar::PostCalculo() {
    if (!TemRateio())
        return false;
    auto *calc = dynamic_cast<TCalculo_FolhaComplementar *>(FCalculoAgrupado);
    if (!calc)
        return false;
    if (!FFolhaCompTomadorGrava)
        PrepareGravacao();
    TFolhaComplementarTomadorMGR &g = *FFolhaCompTomadorGrava;
    g.FInconsistencias = FInconsistencias;
    g.SetContabiliza(FContabilizacao);
    const int e = calc->GetCODEMP(), c = calc->GetCODCOL();
    const std::string quem =
        "Empresa: " + std::to_string(e) + ", Colaborador: " + std::to_string(c) + " - " + calc->GetNOMCOL();
    const TCategoriaInconsistencia categoria{"Empresa: " + std::to_string(e), "Colaborador: " + std::to_string(c)};
    // Shares that do not add up to the payroll would lose or invent money: the employee is not stored.
    if (!FPodeGravarCalculo) {
        if (FInconsistencias)
            FInconsistencias->Add_Erro(quem + ": o rateio da folha complementar entre tomadores não fecha (" +
                                           DiferencaDasParcelas(*calc->FVerbas, FParcelas) + "); nada foi gravado.",
                                       categoria);
        return false;
    }
    // Each share's vacation IR is its part of the vacation IR this payroll withholds (its vacation IR role
    // item), not its part of the tax the vacation's own receipt withheld in the month.
    const int irFerias = calc->GetVerbaIrFerias();
    for (TParcelaTomador &p : FParcelas) {
        const TVerbaCalc *v = irFerias > 0 && p.Verbas ? p.Verbas->GetVerba(irFerias) : nullptr;
        p.Resultado.BaseIRFe = v ? v->wRefAux : Currency();
        p.Resultado.ValIRFe = v ? v->wValor : Currency();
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

    // Every share is posted first, on a list of its own: a share refused leaves the employee unstored and
    // nothing queued, and the run's list is told why by posting the shares again on it.
    TInconsistencias_JOV prova;
    if (!EmPagamentoAgrupado() && !PostaParcelas(false, todo, &prova)) {
        PostaParcelas(false, todo, FInconsistencias);
        if (FInconsistencias)
            FInconsistencias->Add_Erro(quem + ": os lançamentos contábeis da folha complementar por tomador não "
                                              "conferem; nada foi gravado.",
                                       categoria);
        return false;
    }
    const int ref = calc->FReferencia;
    const int pagamento = AnoMesDia(calc->GetDataPagFolhaCompIni());
    // The payroll stored for the month and payment date, per taker or plain, is replaced by the shares.
    FListaExclusao.Add("delete from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                       "BDREFTOMADOR = ?",
                       {Variant(e), Variant(c), Variant(pagamento), Variant(ref)});
    FListaExclusao.Add("delete from QRHF_EMP_TFOLHACOMP where BDCODEMP = ? and BDCODCOL = ? and BDREFFC = ? and "
                       "BDREFFN = ?",
                       {Variant(e), Variant(c), Variant(pagamento), Variant(ref)});
    if (projecao) {
        FListaExclusao.Add(
            "delete from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ?",
            {Variant(e), Variant(c), Variant(ref)});
        FListaExclusao.Add("delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?",
                           {Variant(e), Variant(c), Variant(ref)});
        // The tag row carries the first share's order (each share's own follows from the writer).
        FListaFN.Add(
            "insert into QRHF_EMP_TFOLHATOMADOR (BDCODEMP,BDCODCOL,BDREFTOMADOR,BDORDEM,BDTAGFT) values (?, ?, "
            "?, ?, ?)",
            {Variant(e), Variant(c), Variant(ref), Variant(FParcelas.front().Ordem),
             Variant(AnoMesDia(calc->DataPagFolhaComp()))});
    }
    PostaParcelas(true, todo, FInconsistencias);
    return true;
}

void TRateioFolhaTomadorComplementar::PrepareGravacao() {
    if (!FFolhaCompTomadorGrava)
        FFolhaCompTomadorGrava.reset(TFolhaComplementarTomadorMGR::CreateMgrGravacao(nullptr));
    FFolhaCompTomadorGrava->PrepareGravacao();
    FListaExclusao.Clear();
    FListaFN.Clear();
}

void TRateioFolhaTomadorComplementar::CommitCalculo() {
    const std::string erro = TDAOFactory::Executa_Script(FListaExclusao);
    FListaExclusao.Clear();
    if (!erro.empty())
        throw EDadosInvalidos("Erro ao gravar a folha complementar por tomador: " + erro);
    if (FFolhaCompTomadorGrava)
        FFolhaCompTomadorGrava->CommitFolhaComplementar();
}

std::unique_ptr<TListaScript> TRateioFolhaTomadorComplementar::CommitCalculoScript() {
    auto lista = std::make_unique<TListaScript>();
    lista->AddAll(FListaExclusao);
    lista->AddAll(FListaFN);
    FListaExclusao.Clear();
    FListaFN.Clear();
    if (FFolhaCompTomadorGrava)
        lista->AddAll(*FFolhaCompTomadorGrava->CommitFolhaComplementarScript());
    return lista;
}

void TRateioFolhaTomadorComplementar::RollbackCalculo() {
    if (FFolhaCompTomadorGrava)
        FFolhaCompTomadorGrava->RollbackFolhaComplementar();
}

} // namespace folha
