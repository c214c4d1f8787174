// The grouped run's finish: the accounting lines of every month from its cache (each stored header
// stamped with its own batch's debit and credit), one write-off for the whole payment, the commit and
// the audit log of a general run.
#include "payroll/complementary/uCalculo_FolhaComplementarAgrupado.h"

#include "engine/uIntCalc.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"
#include "payroll/complementary/uRateioFolhaTomadorComplementar.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uConfContasOnline.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uLogEvent.h"
#include "platform/jovconn/uProcessoTolvo.h"
#include "platform/ombrel/uQRHF_EMP_TDADOSCALC_BAIXAMGR.h"

#include <cstdio>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
// References are year and month in one integer: the remainder by 100 is the month and the quotient
// the year, so 202403 gives "03/2024".
std::string MesAno(int prRef) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%04d", prRef % 100, prRef / 100);
    return b;
}
// A negative amount reads as zero, so the getters below do not hand a negative debit or credit to
// their callers.
Currency Positivo(Currency c) { return c > Currency() ? c : Currency(); }

} // namespace

// --- accounting ------------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::AddOnline() {
    // Without a grouped calculation or its accounting object nothing is posted and the stored rows
    // keep their figures.
    if (!FCalculoAgrupado || !FCalculoAgrupado->FContabilizacao)
        return;
    TContabilizacaoMGR &contab = *FCalculoAgrupado->FContabilizacao;
    if (TFolhaComplementarMGR *g = GravacaoFolhaComp()) {
        g->SetContabiliza(&contab);
        g->FInconsistencias = FInconsistencias;
        // What earlier months have already claimed of the accounting totals. They start at zero
        // and grow with each entry handled, so that the cumulative totals can be split month by
        // month below.
        Currency d0, c0;
        for (g->First(); !g->Eof(); g->Next()) {
            // Order 0 selects the employee-level entry of the month. A header without a cache
            // entry is passed over and keeps its stored debit and credit.
            TCacheInfoCalculo *e =
                FListaCacheInfoCalc->Get(g->FN("BDCODEMP").AsInteger(), g->FN("BDCODCOL").AsInteger(),
                                         g->FN("BDREFFN").AsInteger(), g->FN("BDREFFC").AsInteger(), 0);
            if (!e)
                continue;
            // The row number is kept because the posting is handed this same data set and may move
            // its cursor. Restoring it before Edit makes the batch figures land on the header
            // being handled.
            const int linha = g->GetRecNo();
            g->AddOnLineAgrupado(e);
            g->SetRecNo(linha);
            // The batch figures are read before ContabilizaLoteVerificacao runs, the cumulative
            // totals after it. Keep that order when changing this loop.
            e->FContabilizacao_Valor_Debito_Lote = contab.FValor_Debito_Lote;
            e->FContabilizacao_Valor_Credito_Lote = contab.FValor_Credito_Lote;
            g->Edit();
            g->FN("BDCREDITOFC").SetValue(Variant(contab.FValor_Credito_Lote));
            g->FN("BDDEBITOFC").SetValue(Variant(contab.FValor_Debito_Lote));
            g->Post();
            ContabilizaLoteVerificacao();
            // The month's own amount is the cumulative total less what earlier months claimed. If
            // the total debit stands at 100.00 after the first month and 250.00 after the second,
            // the entries get 100.00 and 150.00, and d0 ends at 250.00.
            e->FContabilizacao_Valor_Debito = contab.FValor_Debito - d0;
            e->FContabilizacao_Valor_Credito = contab.FValor_Credito - c0;
            d0 += e->FContabilizacao_Valor_Debito;
            c0 += e->FContabilizacao_Valor_Credito;
        }
    }
    // The shares of a month split among service takers: each from its own snapshot, after the payment's
    // income tax and alimony were apportioned to it, so that its postings follow its stored net pay. The
    // first share of each month complemented carries what the employee posts once.
    if (TFolhaComplementarTomadorMGR *t = GravacaoFolhaCompTomador()) {
        t->SetContabiliza(&contab);
        t->FInconsistencias = FInconsistencias;
        // Remembers the last month key seen. The test for the first share compares neighbouring
        // rows only, so it relies on the shares of one month standing together in the data set.
        std::string mesAnterior;
        for (t->First(); !t->Eof(); t->Next()) {
            const int emp = t->FN("BDCODEMP").AsInteger(), col = t->FN("BDCODCOL").AsInteger(),
                      mes = t->FN("BDREFTOMADOR").AsInteger(), pagamento = t->FN("BDREFFC").AsInteger();
            TCacheInfoCalculo *e = FListaCacheInfoCalc->Get(emp, col, mes, pagamento, t->FN("BDORDEM").AsInteger());
            if (!e)
                continue;
            // The dots keep different keys apart: company 1 with employee 23 gives "1.23", company
            // 12 with employee 3 gives "12.3", where plain joining would make both "123".
            const std::string chaveMes = S(emp) + "." + S(col) + "." + S(mes) + "." + S(pagamento);
            // Shares without a cache entry were skipped before this point, so the first share that
            // has an entry counts as the month's first.
            const bool primeiro = chaveMes != mesAnterior;
            mesAnterior = chaveMes;
            const int linha = t->GetRecNo();
            t->AddOnLineAgrupado(e);
            // Set before the FGTS and ContabilizaClient calls, which therefore run with the flag
            // of this share and not that of the previous one.
            t->FParcelaOnline.Primeiro = primeiro;
            // The month's first share runs the FGTS posting twice, with true and then with false;
            // later shares run it with false alone.
            if (primeiro)
                t->ContabilizaFGTSAgrupado(true, e);
            t->ContabilizaFGTSAgrupado(false, e);
            t->ContabilizaClient();
            // Same precaution as for the headers: back to the share's own row before its batch
            // totals are written.
            t->SetRecNo(linha);
            t->Edit();
            t->FN("BDCREDITOFC").SetValue(Variant(contab.FValor_Credito_Lote));
            t->FN("BDDEBITOFC").SetValue(Variant(contab.FValor_Debito_Lote));
            t->Post();
            ContabilizaLoteVerificacao();
        }
    }
}

// Runs the batch check and then replaces FClientDataSetContabilizacao with a fresh copy of the
// accounting lines. The copy does not follow later postings, and a pointer into the previous one
// must not be kept across this call.
void TCalculo_FolhaComplementarAgrupado::ContabilizaLoteVerificacao() {
    if (!FCalculoAgrupado || !FCalculoAgrupado->FContabilizacao)
        return;
    FCalculoAgrupado->FContabilizacao->ContabilizaLoteVerificacao();
    FClientDataSetContabilizacao =
        std::make_unique<std::vector<TLancamentoContabil>>(FCalculoAgrupado->FContabilizacao->FClientDataSet());
}

// Clears the lines inside the accounting object. The copy in FClientDataSetContabilizacao is not
// touched here.
void TCalculo_FolhaComplementarAgrupado::ClearContabilizacao() {
    if (FCalculoAgrupado && FCalculoAgrupado->FContabilizacao)
        FCalculoAgrupado->FContabilizacao->ClearContabilizacao();
}

// Also false when there is no accounting object, so a false result does not by itself mean that
// debit and credit differ.
bool TCalculo_FolhaComplementarAgrupado::Debito_Credito_Lote_OK(bool prMensagem) {
    return FCalculoAgrupado && FCalculoAgrupado->FContabilizacao &&
           FCalculoAgrupado->FContabilizacao->Debito_Credito_Lote_OK(prMensagem);
}

// This getter and the three after it read the entry FCacheInfoCalculoAgrupado points to, not the
// accounting object, and give zero when no entry is set.
Currency TCalculo_FolhaComplementarAgrupado::GetValor_Debito() {
    return FCacheInfoCalculoAgrupado ? Positivo(FCacheInfoCalculoAgrupado->FContabilizacao_Valor_Debito) : Currency();
}
Currency TCalculo_FolhaComplementarAgrupado::GetValor_Credito() {
    return FCacheInfoCalculoAgrupado ? Positivo(FCacheInfoCalculoAgrupado->FContabilizacao_Valor_Credito) : Currency();
}
Currency TCalculo_FolhaComplementarAgrupado::GetValor_Debito_Lote() {
    return FCacheInfoCalculoAgrupado ? Positivo(FCacheInfoCalculoAgrupado->FContabilizacao_Valor_Debito_Lote)
                                     : Currency();
}
Currency TCalculo_FolhaComplementarAgrupado::GetValor_Credito_Lote() {
    return FCacheInfoCalculoAgrupado ? Positivo(FCacheInfoCalculoAgrupado->FContabilizacao_Valor_Credito_Lote)
                                     : Currency();
}

// --- write-off ---------------------------------------------------------------------------------------------------

TArrayBaixasCC TCalculo_FolhaComplementarAgrupado::GetArrayListaBaixa() {
    // Builds one element per cache entry, in cache order. A missing list gives an empty result.
    TArrayBaixasCC lista;
    for (int i = 0; FListaCacheInfoCalc && i < FListaCacheInfoCalc->Count(); ++i) {
        const TCacheInfoCalculo &e = *FListaCacheInfoCalc->Get(i);
        TBaixaCC b;
        // Classification and online plan come from taker shares alone; other entries keep the
        // defaults of TBaixaCC and contribute just their net pay.
        if (e.FEhTomador) {
            b.Classificacao = e.FClassificacaoCC;
            b.CodPlanoOnline = e.FCodPlanoCCOnline;
        }
        b.Valor = e.FIntCalc_Liquido;
        lista.push_back(b);
    }
    return lista;
}

void TCalculo_FolhaComplementarAgrupado::BaixaCalculo() {
    if (!FCalculoAgrupado || !FListaCacheInfoCalc || FListaCacheInfoCalc->Count() == 0)
        return;
    TCalculo_FolhaComplementar &mes = *FCalculoAgrupado;
    const int pagamentoADC = GetPagamentoADC();
    // One stored taker share is enough for the whole payment to be written off as a taker payment.
    const bool porTomador = GravacaoFolhaCompTomador() && GravacaoFolhaCompTomador()->RecordCount() > 0;
    // The order of the tests matters: a pagamentoADC of 1 or more gives 16 even when taker shares
    // exist; otherwise shares give 9 and their absence 8.
    const int tipo = pagamentoADC >= 1 ? 16 : (porTomador ? 9 : 8);
    const Currency liquido = FParserAgrupado ? FParserAgrupado->FLiquido : Currency();
    // Zeroed before the next guard, so a payment that stops there reports nothing written off.
    FLiquidoBaixado = Currency();
    // No write-off row unless the calculation was stored, the write-off data set exists and
    // FRefVincFN is zero.
    if (!mes.FGravouCalculo || !mes.FDAOBaixaAux || FRefVincFN != 0)
        return;
    TQRHF_EMP_TDADOSCALC_BAIXAMGR &baixa = *mes.FDAOBaixaAux;
    // A single row stands for all months: it opens at the first month, SetREFERENCIAFIM closes it
    // at the last, and its amount is the net of the grouped parser, not a sum made here.
    baixa.NovaLinha(FCodEmp, FCodCol, GetRefCalcIni(), tipo, liquido);
    baixa.Edit();
    // The grouped run's own payment reference wins; the month calculation's is the fallback when
    // it is zero.
    baixa.FN("BDREFCOMP").SetValue(Variant(FRefFolhaComp ? FRefFolhaComp : mes.FRefFolhaComp));
    baixa.SetDATA(FDataPagFolhaComp);
    baixa.SetREFERENCIAFIM(GetRefCalcFim());
    if (pagamentoADC > 0)
        baixa.FN("BDCODACCONV").SetValue(Variant(FCodigoAcConv));
    baixa.Post();
    FLiquidoBaixado = liquido;

    // The automatic financial write-off of the company's online plan.
    TCONF_CONTAS_ONLINEMGR conf;
    conf.SelectPlanoConfigEmp(FCodEmp, 2, mes.FReferencia, mes.FBuscaConfiguracao, 1, mes.GetCodPlanoCCOnline(),
                              true);
    const int plano = conf.GetCODPLANOONLINE();
    // A key of 0 ends the method here. The row posted above and FLiquidoBaixado stay as they are.
    const int chave = mes.BaixaAutomatica(plano);
    if (chave == 0 || !mes.FDAOBaixaAutomatica)
        return;
    TBAIXACALCAUTOMGR &auto_ = *mes.FDAOBaixaAutomatica;
    // A negative index means that the data set has no such column; the credit account is then
    // passed as 0.
    const int contaCredito = auto_.FindField("bdcredfc") < 0 ? 0 : auto_.FN("bdcredfc").AsInteger();
    std::vector<TDadosBaixaCC> baixas;
    for (const TBaixaCC &b : GetArrayListaBaixa())
        baixas.push_back(TDadosBaixaCC{b.Classificacao, b.CodPlanoOnline, b.Valor});
    // The automatic write-off must be given the months' accounting object before NovaObjDadosAuto
    // runs. Only a raw pointer is handed over, so mes has to keep the object alive during the
    // call.
    baixa.SetContabilizacaoAux(mes.FContabilizacao.get());
    // The termination date is left empty without a grouped entry, and class and name fall back to
    // 0 and blank when the month calculation has no row.
    baixa.NovaObjDadosAuto(FInconsistencias, plano, chave, contaCredito, GetDataPagamento(), GetRefCalcIni(),
                           FCacheInfoCalculoAgrupado ? FCacheInfoCalculoAgrupado->FDataRescisao : TDateTime(),
                           mes.IsEmpty() ? 0 : mes.GetClasse(), mes.IsEmpty() ? "" : mes.GetNOMCOL(), baixas, 0, 0,
                           GetRefCalcFim(), FCodigoAcConv, pagamentoADC, false);
}

// --- commit ---------------------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::CommitCalculo() {
    if (!FCalculoAgrupado)
        return;
    // An employee enters the audit list only in a general run whose accounting balances. Type 3
    // files under month 0, which is the month FazLogCalculoGeral asks for with that type; other
    // types file under FREFATU.
    if (FCalculoGeral && FCalculoAgrupado->FContabilizacao &&
        FCalculoAgrupado->FContabilizacao->Debito_Credito_OK(false))
        FListaInfoLog->Add(FCodEmp, FCodCol, FTipoFolhaComp == 3 ? 0 : FREFATU);
    // The batch is stored before FreeCalc releases the calculation it is taken from, and the cache
    // list is emptied last.
    GravaLoteCalculo(*FCalculoAgrupado);
    FCalculoAgrupado->FreeCalc();
    // Without forcing, this writes a log only when the company has changed, so a company's
    // employees are logged at the first commit of the next one. The last company of a run has no
    // successor and needs a call with prForcaLog true.
    FazLogCalculoGeral(false);
    FListaCacheInfoCalc->Clear();
}

void TCalculo_FolhaComplementarAgrupado::RollbackCalculo() {
    if (FCalculoAgrupado)
        FCalculoAgrupado->RollbackCalculo();
}

void TCalculo_FolhaComplementarAgrupado::ClearVerbasAntes() {
    if (FCalculoAgrupado)
        FCalculoAgrupado->ClearVerbasAntes();
}

// --- audit log --------------------------------------------------------------------------------------------------------

void TCalculo_FolhaComplementarAgrupado::FazLogCalculoGeral(bool prForcaLog) {
    if (!FCalculoGeral || (FCodEmpAnt == FCodEmp && !prForcaLog))
        return;
    // An empty list writes no log, yet the company marker below still moves on.
    if (FListaInfoLog->Count() > 0) {
        if (FTipoFolhaComp == 3)
            Log(0);
        else
            for (int m = FRefFNIniTela; m > 0 && m <= FRefFNFimTela; m = IncReferencia(m))
                Log(m);
    }
    // The names of the logged company leave the list before FCodEmpAnt is overwritten, since that
    // field is what identifies them.
    FListaInfoLog->DeleteEmpresa(FCodEmpAnt);
    FCodEmpAnt = FCodEmp;
}

void TCalculo_FolhaComplementarAgrupado::Log(int prReferencia) {
    const TListaCacheInfoLog &i = *FListaInfoLog;
    // The text buffer is a member shared by successive logs, so it is cleared first; otherwise one
    // month's text would run into the next.
    std::vector<std::string> &t = *FTextoLog;
    t.clear();
    const std::string colaboradores = i.GetListaCol(FCodEmpAnt, prReferencia);
    t.push_back(TProcessoTolvo::IsServiceTolvo() ? "Cálculo geral folha complementar (Kavro)"
                                                 : "Cálculo geral folha complementar");
    t.push_back("Colaborador(es): " + colaboradores);
    // Month 0 stands for a log that is not tied to a month, so it gets no month line.
    if (prReferencia != 0)
        t.push_back("Competência da folha normal: " + MesAno(prReferencia));
    t.push_back(i.FlbReferencia_Caption + " " + i.FedRefFNormal_Text + " " + i.FlbRefFNAte_Caption + " " +
                i.FedRefFNAte_Text);
    if (!IsPagamentoCalculado())
        t.push_back(i.FlbDataPagFolhaComp_Caption + " " + i.FedDataPagFolhaComp_Text);
    t.push_back(i.FlbTipoFC_Caption + " " + i.FcbTipoFC_Text);
    if (FTipoFolhaComp == 3) {
        t.push_back(i.FlbCODACCONV_Caption + " " + i.FpnCODACCONV_Caption);
        if (i.FckVincFN_Checked) {
            t.push_back(i.FckVincFN_Caption + ": Sim");
            t.push_back(i.FlbRefVincFN_Caption + " " + i.FedRefVincFN_Text);
        } else {
            t.push_back(i.FckVincFN_Caption + ": Não");
        }
    }
    t.push_back(i.FlbCODTPCC_Caption + " " + i.FDescricaoEdit_edCODTPCC);
    t.push_back(i.FlbCODSINTRAB_Caption + " " + i.FDescricaoEdit_edCODSINTRAB);
    t.push_back(i.FlbCODCLA_Caption + " " + i.FDescricaoEdit_edCODCLA);
    t.push_back(i.FlbCODTFUC_Caption + " " + i.FDescricaoEdit_edCODTFUC);
    t.push_back(i.FTipoProcesso_Descricao + i.FTipoProcesso_Text);
    t.push_back(i.FNumeroProcesso_Descricao + i.FNumeroProcesso_Text);
    t.push_back(i.FDescRRA_Descricao + i.FDescRRA_Text);
    t.push_back(i.FTotalDespJudicial_Descricao + i.FTotalDespJudicial_Text);
    // The text has been built by now, so FTextoLog holds it even when there is no event logger to
    // store it.
    if (!FLogEventCalc)
        return;
    std::string acao;
    // The line break goes before each line except the first, when acao is still empty: "A" and "B"
    // become "A\nB" with no trailing break.
    for (const std::string &l : t)
        acao += (acao.empty() ? "" : "\n") + l;
    // The event belongs to FCodEmpAnt, whose employees are listed, and not to FCodEmp, which may
    // already be the next company.
    FLogEventCalc->SetDadosPrincipais("BDCODEMP", S(FCodEmpAnt));
    FLogEventCalc->SetAcao(4, acao);
    FLogEventCalc->GravaLog();
    FLogEventCalc->ResetaVariaveis();
}

} // namespace folha
