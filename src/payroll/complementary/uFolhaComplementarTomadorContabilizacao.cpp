// The accounting posting of one share of a complementary payroll split among service takers: the share's
// net pay, each of its pay items the register posts and its FGTS amounts, dated on the payment date, with
// the taker's cost centre on each side; each posting carries the insert of its link row (company,
// employee, order, month complemented, payment date, successor company). Only the employee's first share
// carries the fines of a termination, on the employee's whole FGTS. And the answers to the re-posting
// driver over the stored shares.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/complementary/uClasses_ComplementarAgrupado.h"
#include "payroll/complementary/uFolhaComplementarTomadorDBMGR.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovcomp/uQEF_EMP_TCADEMPREENDIMENTOMGR.h"
#include "platform/ombrel/uLinhasContabilizacaoOnline.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace folha_complementar_tomador_contabil {
//! The calculation type of the complementary payroll in the history texts.
constexpr int kTipoFolhaComplementar = 8;
std::string S(int n) { return std::to_string(n); }
// A quoted date literal for joining into SQL text, such as '2024-03-05'.
std::string DataSql(TDateTime d) { return "'" + FormatDateTime("yyyy-mm-dd", d) + "'"; }
// Cuts a negative difference to zero: 3.00 less 5.00 gives 0.00, not a posting of -2.00.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
} // namespace folha_complementar_tomador_contabil
using namespace folha_complementar_tomador_contabil;

// Loads one share of a live calculation into FLinhaCalculo, FParcelaOnline and FLinhasVerbas. It
// comes first because it resets both lines: ContabilizaFGTS then adds the FGTS amounts to them,
// and ContabilizaClient posts what they hold. The calculation is kept by pointer for
// ContabilizaFGTS, so it must still exist by then.
void TFolhaComplementarTomadorMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &r,
                                             const TParcelaComplementarTomador &prParcela) {
    TCalculo &calc = *prCalculo;
    FCalculo = prCalculo;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Starting from a fresh line keeps values that are set only under a condition, such as the
    // GRRF type, from passing from one share to the next.
    rc = TLinhaCalculoOnline();
    TLinhaParcelaOnline &p = FParcelaOnline;
    p = TLinhaParcelaOnline();
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    // A result without a month complemented (0) falls back to the calculation's own month.
    rc.Referencia = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    rc.Classe = calc.GetClasse();
    rc.PlanoCC = prParcela.PlanoCC;
    rc.Liquido = r.Calculo.Liquido;
    rc.DataRescisao = calc.GetDataRescisao();
    rc.DemitidoNoMes = r.Calculo.DemitidoNoMes;
    // A transfer counts only together with a termination in the month; it makes the net pay look
    // for the transfer entry first.
    rc.Transferido = rc.DemitidoNoMes && calc.GetTransferencia() != 0;
    rc.PercMulta40 = calc.GetPercMulta40();
    rc.PercMulta10 = calc.GetPercMulta10();
    p.Ordem = prParcela.Ordem;
    p.CodTPCC = prParcela.CodTPCC;
    p.PlanoCC = prParcela.PlanoCC;
    p.ClassificacaoCC = prParcela.ClassificacaoCC;
    p.DataPagamento = r.DataPagFolhaComp;
    p.Primeiro = prParcela.Primeiro;
    p.DemitidoMes = rc.DemitidoNoMes;
    // The successor company is looked up for the month of payment, not the month complemented;
    // without a payment date the month of the line stands in.
    const int mesPagamento = r.DataPagFolhaComp.IsNull() ? rc.Referencia : r.DataPagFolhaComp.Referencia();
    p.CodEmpSuc = calc.GetCodEmpSuc(rc.CodEmp, mesPagamento, prParcela.CodTPCC, prParcela.PlanoCC);
    // Without the lookup object, or without a row for this cost centre, the enterprise keeps the
    // value of the reset line.
    if (FDAOIncorporadora &&
        FDAOIncorporadora->Select_CalculoFolhaTomador(rc.CodEmp, rc.Referencia, rc.PlanoCC, prParcela.CodTPCC))
        p.Empreendimento = FDAOIncorporadora->FN("BDCODEMPREENDIMENTO").AsInteger();

    // Created with the first share and kept for the following ones; ContabilizaClient posts
    // nothing while it does not exist.
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, tcloPorCC, rc.PlanoCC,
                                        true);
    // Cleared once used, so that the next shares of the same calculation pass false in the
    // selection above.
    calc.FBuscaConfiguracao = false;

    // Every item the register posts, whatever its value in the share.
    FLinhasVerbas.clear();
    for (const auto &v : *calc.FVerbas)
        if (v->GetContabilizaVerba())
            FLinhasVerbas.push_back({v->wVerba, v->GetTipoCodVer(), v->GetDescVer(), v->ClaVerNivel(5), v->wValor});
}

// Adds the FGTS amounts to the lines AddOnLine prepared; it reads the termination flag set there,
// so it cannot run before it.
void TFolhaComplementarTomadorMGR::ContabilizaFGTS(bool, const TResultadoFolhaComplementar &r,
                                                   const TParcelaComplementarTomador &prParcela) {
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    TLinhaParcelaOnline &p = FParcelaOnline;
    auto *calc = dynamic_cast<TCalculo *>(FCalculo);
    // The GRRF type is taken only for a termination in the month; otherwise the type of the reset
    // line stays. A calculation that is not a TCalculo, or has no internal calculation, leaves it
    // unset too.
    if (TIntCalc *ic = calc ? calc->GetIntCalc() : nullptr; ic && p.DemitidoMes)
        rc.TipoGRRF = ic->GetGRRFPResc();
    const TResultadoFolhaNormal &s = r.Calculo;
    // The indemnified 13th salary's FGTS moves from the 13th's amount to the month's. With 80.00
    // for the month, 12.00 for the 13th and 5.00 of that indemnified, this gives 85.00 here and
    // 7.00 below, still 92.00 in all.
    p.ValorFGTS = s.ValFGTS + s.ValFGTS13Ind;
    p.ValorFGTSFE = Currency();
    p.ValorFGTS13 = Max0(s.ValFGTS13 - s.ValFGTS13Ind);
    // The whole employee's result is the base of the fines; a share that points to none stands for
    // the whole itself.
    const TResultadoFolhaNormal &todo = prParcela.Colaborador ? prParcela.Colaborador->Calculo : s;
    p.ValorFGTSAgrupado = todo.ValFGTS + todo.ValFGTS13Ind;
    p.ValorFGTSFEAgrupado = todo.ValFGTSFeFol;
    p.ValorFGTS13Agrupado = Max0(todo.ValFGTS13 - todo.ValFGTS13Ind);
}

// Does the work of AddOnLine from a cached calculation, filling the same lines and item list so
// that ContabilizaClient needs no knowledge of the source. Without a cache entry it returns early
// and the lines keep what they held.
void TFolhaComplementarTomadorMGR::AddOnLineAgrupado(TCacheInfoCalculo *prCacheCalculo) {
    if (!prCacheCalculo)
        return;
    TCacheInfoCalculo &e = *prCacheCalculo;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    rc = TLinhaCalculoOnline();
    TLinhaParcelaOnline &p = FParcelaOnline;
    p = TLinhaParcelaOnline();
    rc.CodEmp = e.FCodEmp;
    rc.CodCol = e.FCodCol;
    rc.NomeCol = e.FNomeCol;
    // The month complemented, as the share's rows and link rows carry it.
    rc.Referencia = e.FRefFN ? e.FRefFN : e.FReferencia;
    rc.Classe = e.FClasse;
    rc.PlanoCC = e.FCodPlanoCCOnline;
    // The net pay the apportioned income tax and alimony left to the share.
    rc.Liquido = e.FIntCalc_Liquido;
    rc.DataRescisao = e.FDataRescisao;
    rc.DemitidoNoMes = e.FDemitidoNoMes;
    rc.PercMulta40 = e.FPercentualMulta40;
    rc.PercMulta10 = e.FPercentualMulta10;
    // The order from the proportion row wins; the entry's own order is used only when that one is
    // 0.
    p.Ordem = e.FDAOProp_ORDEM ? e.FDAOProp_ORDEM : e.FOrdem;
    p.CodTPCC = e.FDAOProp_CODTPCC;
    p.PlanoCC = e.FCodPlanoCCOnline;
    p.ClassificacaoCC = e.FClassificacaoCC;
    p.DataPagamento = e.FDataPagFolhaComp;
    p.DemitidoMes = rc.DemitidoNoMes;
    // Taken ready from the cache, where AddOnLine has to look it up by the month of payment.
    p.CodEmpSuc = e.FCodEmpSuc;
    if (FDAOIncorporadora &&
        FDAOIncorporadora->Select_CalculoFolhaTomador(rc.CodEmp, rc.Referencia, rc.PlanoCC, p.CodTPCC))
        p.Empreendimento = FDAOIncorporadora->FN("BDCODEMPREENDIMENTO").AsInteger();

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, e.FBuscaConfiguracao, tcloPorCC, rc.PlanoCC, true);
    // Cleared in the cache entry itself, so a second share taken from the same entry passes false.
    e.FBuscaConfiguracao = false;

    // Every cached item the register posts, whatever its value in the share, as an item row of the share.
    TLinhasContabilizacaoOnline linhas;
    // The structure has to exist before the first row is appended.
    linhas.CriaEstruturaClientDataSetOnline();
    FLinhasVerbas.clear();
    // An entry without an item list simply yields no items.
    for (int i = 0; e.FListaCacheInfoVerba && i < e.FListaCacheInfoVerba->Count(); ++i) {
        const TCacheInfoVerba &v = *e.FListaCacheInfoVerba->GetPorIndex(i);
        if (!v.FContabilizaVerba)
            continue;
        // The setters below fill the row opened here, and the post closes it; a field set outside
        // this pair would not belong to the item.
        linhas.RCV_AppendVerbaContabilizacao();
        linhas.RCV_SetRef(rc.Referencia);
        linhas.RCV_SetOrdem(p.Ordem);
        linhas.RCV_SETDATA(p.DataPagamento);
        linhas.RCV_SetCodEmp(rc.CodEmp);
        linhas.RCV_SetCodEmpSuc(p.CodEmpSuc);
        linhas.RCV_SetCodCol(rc.CodCol);
        linhas.RCV_SetCodVer(v.FVerba);
        linhas.RCV_SetDescVer(v.FDescVer);
        linhas.RCV_SetClassVer(v.ClaVerNivel(5));
        linhas.RCV_SetTipVer(v.FTipoCodVer);
        linhas.RCV_SetValor(v.FValor);
        linhas.RCV_PostVerbaContabilizacao();
        // The item code is read back from the row just posted. The row set is local and ends with
        // this method; FLinhasVerbas is what ContabilizaClient goes through.
        FLinhasVerbas.push_back({linhas.RCV_GetCodVer(), v.FTipoCodVer, v.FDescVer, v.ClaVerNivel(5), v.FValor});
    }
}

// The cached counterpart of ContabilizaFGTS, with the same sums and the same cut at zero. It
// relies on AddOnLineAgrupado having set the termination flag for this share.
void TFolhaComplementarTomadorMGR::ContabilizaFGTSAgrupado(bool, TCacheInfoCalculo *prCacheCalculo) {
    if (!prCacheCalculo)
        return;
    const TCacheInfoCalculo &e = *prCacheCalculo;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    TLinhaParcelaOnline &p = FParcelaOnline;
    if (p.DemitidoMes)
        rc.TipoGRRF = e.FTipoGRRFPrepResc;
    p.ValorFGTS = e.FIntCalc_ValFGTS + e.FIntCalc_ValFGTS13Ind;
    p.ValorFGTSFE = Currency();
    p.ValorFGTS13 = Max0(e.FIntCalc_ValFGTS13 - e.FIntCalc_ValFGTS13Ind);
    // These totals cover all the employee's shares and serve only as the base of the fines; the
    // share's own deposits are the three amounts above.
    p.ValorFGTSAgrupado = e.FIntCalcAgrupado_ValFGTS + e.FIntCalcAgrupado_ValFGTS13Ind;
    p.ValorFGTSFEAgrupado = e.FIntCalcAgrupado_ValFGTSFeFol;
    p.ValorFGTS13Agrupado = Max0(e.FIntCalcAgrupado_ValFGTS13 - e.FIntCalcAgrupado_ValFGTS13Ind);
}

// Tokens are state shared by all the history texts: Complemento reads them when a posting is
// built, so a token must be set before the posting that shows it.
void TFolhaComplementarTomadorMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts the share held in the lines: net pay, then items, then FGTS. It works the same whether the
// lines came from a live calculation, the cache or the stored rows, and returns without posting
// when there is no poster or no configuration yet.
void TFolhaComplementarTomadorMGR::ContabilizaClient() {
    if (!FContabiliza || !FConfiguracao)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TLinhaParcelaOnline &p = FParcelaOnline;
    const TDateTime data = p.DataPagamento;
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(kTipoFolhaComplementar));
    // Taken before *REF is set, so it holds the number of tokens ahead of it; a token added above
    // changes it.
    wIndRef = int(FArrayComp.size());
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    // With a filter of changed allocations the configuration is selected anew for this share, with
    // the search flag on, replacing the selection made when the lines were loaded.
    if (!FFiltroMudaAlocacao.empty())
        FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, true, tcloPorCC, rc.PlanoCC, false);
    // Opens the batch before the first posting is added to it.
    FContabiliza->CriaLoteVerificacao();
    // Fixes the payment date, the cost centre plan and the taker's classification for every lookup
    // below; callers must expect a null answer when no entry is found.
    const auto configuracao = [&](const std::string &prChave, int prTipo, const std::string &prClassif) {
        return FConfiguracao->getConfiguracao(prChave, data, prTipo, prClassif, rc.PlanoCC, p.ClassificacaoCC, false);
    };

    // Net pay: a terminated employee's goes to the termination's entry only.
    const std::string classe = S(rc.Classe);
    const TConf_Online_Lista *conf = nullptr;
    // The class is part of the formula: class 3 looks for LIQFC(3), or LIQRESC(3) after a
    // termination. A transferred employee tries LIQTRANS(3) first and falls back to LIQRESC(3)
    // only when no entry is found; a transfer entry without an account does not fall back.
    if (p.DemitidoMes) {
        if (rc.Transferido)
            conf = configuracao("LIQTRANS(" + classe + ")", tcoSalario, "");
        if (!conf)
            conf = configuracao("LIQRESC(" + classe + ")", tcoSalario, "");
    } else
        conf = configuracao("LIQFC(" + classe + ")", tcoSalario, "");
    // The link insert has seven placeholders and six values: the last, BDCHAVE, is not filled
    // here. The other two link inserts are built the same way, so a new column has to go before
    // BDCHAVE, with its value in the same position.
    if (conf && conf->TemConta() && !rc.Liquido.IsZero())
        pLanca(*conf, Complemento(*conf, ttoLiquido_Calculo_RH),
               "insert into TOL_QRHF_EMP_TCALC_FT_FC (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDREFFC, "
               "BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(p.Ordem), Variant(rc.Referencia),
                Variant(AnoMesDia(data)), Variant(p.CodEmpSuc)},
               tloaLiquido, rc.Liquido);

    // Both tokens are defined empty first, so they exist even when the share has no items.
    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        const std::string classif = FConfiguracao->getClassificacaoVerba(linha.Classificacao);
        const TConf_Online_Lista *cv = nullptr;
        // For a termination the item is looked up under the prefix ending in 2 first: a
        // classification 01.002 becomes 02.004.000000002.01.002.
        if (p.DemitidoMes)
            cv = configuracao("", tcoVerbas, "02.004.000000002." + classif);
        // Unlike the net pay, an entry that exists but has no account also falls back, here to the
        // prefix ending in 1. The second answer replaces the first even when it is null, and the
        // item is then skipped without a notice.
        if (!cv || !cv->TemConta())
            cv = configuracao("", tcoVerbas, "02.004.000000001." + classif);
        if (!cv)
            continue;
        const std::string complemento = Complemento(*cv, ttoVerba_Calculo_RH);
        // An item with an account is posted even at zero value, which also writes its link row.
        // Without an account, a zero is dropped and any other value is reported as information,
        // not as an error.
        if (cv->TemConta())
            pLanca(*cv, complemento,
                   "insert into TOL_QRHF_EMP_TVERBA_FT_FC (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDREFFC, "
                   "BDCODVER, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?)",
                   {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(p.Ordem), Variant(rc.Referencia),
                    Variant(AnoMesDia(data)), Variant(linha.CodVer), Variant(p.CodEmpSuc)},
                   tloaVerba, linha.Valor);
        else if (!linha.Valor.IsZero() && FInconsistencias)
            FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       cv->wPlanoOnline, cv->wClassifBusca);
    }

    SetToken("*TIPOFGTSCALC", "");
    // Types 1 and 2 take the guide's rule below and return; a termination with another type goes
    // on to the SEFIP entries at the end.
    const bool grrf = rc.TipoGRRF == 1 || rc.TipoGRRF == 2;
    if (p.DemitidoMes && grrf) {
        // The guide, by the rule of every payroll stored per taker: the share's own deposits, and with the
        // first share the fines, once, on what all the employee's shares of the payment deposit (the
        // balance and the 13th salary's and the month before's deposits were the termination's, posted by
        // its own payroll).
        TLinhaCalculoOnline linha = rc;
        linha.FGTSMes = p.ValorFGTS;
        linha.FGTSFerias = Currency();
        linha.FGTS13 = p.ValorFGTS13;
        linha.SaldoFGTS = Currency();
        linha.CalcFGTSMesAnterior = false;
        TRegraFGTSRescisaoGRRF regra;
        regra.TextoFolha = "folha complementar (GRRF)";
        regra.Texto13 = "13º salário rescisão complementar (GRRF)";
        regra.SufixoMulta = " (complementar)";
        regra.DataMulta10 = data;
        // The rule asks for its entries through this, so they are found with the same date and
        // cost centre as the share's other postings.
        regra.Entrada = [&](const std::string &prChave) { return configuracao(prChave, tcoFGTSGRRF, ""); };
        // The total of all shares goes along with every share, and p.Primeiro tells the rule which
        // one carries the fines: with 200.00, 0.00 and 20.00 the base is 220.00, not the share's
        // own deposit. The callbacks bring the postings back through SetToken and pLancaFGTS, so
        // they get the same texts and link rows as the others.
        ContabilizaFGTSRescisaoGRRFParcela(
            linha, p.Primeiro, p.ValorFGTSAgrupado + p.ValorFGTSFEAgrupado + p.ValorFGTS13Agrupado, {}, {},
            *FConfiguracao, *FConfiguracao, data, data,
            [this](const std::string &prNome, const std::string &prValor) { SetToken(prNome, prValor); },
            [this](const std::string &prChave, const TConf_Online_Lista *prConf, Currency prValor,
                   const std::string &prPrefixo) { pLancaFGTS(prChave, prConf, prValor, prPrefixo); },
            regra);
        return;
    }
    if (!p.DemitidoMes) {
        pContabilizaFGTS("FGTSFNSEFIP", tcoFGTSSEFIP, "folha complementar", p.ValorFGTS);
        // The 13th's entry is not even looked up without an amount.
        if (p.ValorFGTS13 > Currency())
            pContabilizaFGTS("FGTSC13SEFIP", tcoFGTSSEFIP, "complemento 13º salário na folha", p.ValorFGTS13);
    } else {
        // Neither amount is tested here; pLancaFGTS drops a zero by itself.
        pContabilizaFGTS("FGTSFNRESCSEFIP", tcoFGTSSEFIP, "(Rescisão) folha complementar", p.ValorFGTS);
        pContabilizaFGTS("FGTS13RESCSEFIP", tcoFGTSSEFIP, "(Rescisão) 13º rescisão complementar", p.ValorFGTS13);
    }
}

// Sets the FGTS text before posting, since the history text is built inside pLancaFGTS from the
// tokens as they stand. The formula serves both to find the entry and to identify the link row.
void TFolhaComplementarTomadorMGR::pContabilizaFGTS(const std::string &prFormula, int prTipo,
                                                    const std::string &prTexto, Currency prValor) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TLinhaParcelaOnline &p = FParcelaOnline;
    SetToken("*TIPOFGTSCALC", prTexto);
    pLancaFGTS(
        prFormula,
        FConfiguracao->getConfiguracao(prFormula, p.DataPagamento, prTipo, "", rc.PlanoCC, p.ClassificacaoCC, false),
        prValor, "");
}

// The common end of all FGTS postings, SEFIP and GRRF. A missing entry or a zero amount ends it
// silently; an entry without an account is reported as an error, where an item in the same case is
// only information.
void TFolhaComplementarTomadorMGR::pLancaFGTS(const std::string &prFormula, const TConf_Online_Lista *prConf,
                                              Currency prValor, const std::string &prPrefixo) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TLinhaParcelaOnline &p = FParcelaOnline;
    if (!prConf || prValor.IsZero())
        return;
    const TConf_Online_Lista *conf = prConf;
    const std::string complemento = prPrefixo + Complemento(*conf, ttoFGTS_Calculo_RH);
    // The columns of this insert start with the employee and have the company in fifth place,
    // unlike the other two link inserts; the values follow that order.
    if (conf->TemConta())
        pLanca(*conf, complemento,
               "insert into TOL_QRHF_EMP_TFGTS_FT_FC (BDCODCOL, BDORDEM, BDREFTOMADOR, BDREFFC, BDCODEMP, BDFORMULA, "
               "BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {Variant(rc.CodCol), Variant(p.Ordem), Variant(rc.Referencia), Variant(AnoMesDia(p.DataPagamento)),
                Variant(rc.CodEmp), Variant(prFormula), Variant(p.CodEmpSuc)},
               tloaFGTS, prValor);
    else if (FInconsistencias)
        FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", conf->wPlanoOnline,
                                            conf->wClassifBusca);
}

// Builds the text from the entry's own template and the tokens as they are at this moment.
std::string TFolhaComplementarTomadorMGR::Complemento(const TConf_Online_Lista &prConf, TipoLanOnline prTipo) {
    return GetComplementoHistorico(FArrayComp, prConf.wCompHistProv, prTipo, thvNenhum, GetExibeInfColLan());
}

// Turns a configuration entry and a value into a posting with its link insert and adds it to the
// batch. The accounts and texts come from the entry, the date and cost centre from the share's
// lines. It tests neither the value nor the accounts, so callers check TemConta first.
void TFolhaComplementarTomadorMGR::pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                                          const std::string &prVinculo, std::vector<Variant> prParamsVinculo,
                                          int prTipoAgrupamento, Currency prValor) {
    const TLinhaParcelaOnline &p = FParcelaOnline;
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = FConfiguracao->GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = FLinhaCalculo.CodEmp;
    l.Data = p.DataPagamento;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    l.PlanoCC = FLinhaCalculo.PlanoCC;
    // The taker's cost centre and enterprise on each side that has an account.
    if (prConf.wDebitoProv > 0) {
        l.ContaDebito = Variant(S(prConf.wDebitoProv));
        l.CCDebito = p.CodTPCC;
        // The enterprise goes along only when the entry asks for it on this side, which is decided
        // separately for debit and credit; otherwise it is 0.
        l.EmpreendimentoDebito = prConf.wContaEmpreendimentoD ? p.Empreendimento : 0;
    }
    if (prConf.wCreditoProv > 0) {
        l.ContaCredito = Variant(S(prConf.wCreditoProv));
        l.CCCredito = p.CodTPCC;
        l.EmpreendimentoCredito = prConf.wContaEmpreendimentoC ? p.Empreendimento : 0;
    }
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf.wHistoricoProv;
    l.Complemento = prComplemento;
    l.SqlVinculo = prVinculo;
    // The parameter is the method's own copy, so it can be moved instead of copied again.
    l.ParamsVinculo = std::move(prParamsVinculo);
    l.ClassifBusca = prConf.wClassifBusca;
    l.ClassifTitulo = prConf.wClassifTitulo;
    l.ClassiCCBusca = prConf.wClassiCCBusca;
    l.ClassiCCTitulo = prConf.wClassiCCTitulo;
    // Built from the kind of posting (net pay, item or FGTS) and the entry's classification.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipoAgrupamento, tcoaFolhaComplementar, prConf.wClassifBusca, 0, 0, 0, 0);
    FContabiliza->AddLancamento(l);
}

// --- re-posting: the shares paid between the dates --------------------------------------------------------

std::vector<std::string> TFolhaComplementarTomadorMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                     TDateTime prDataFim, int prCodEmp,
                                                                                     int, TInconsistencias_JOV *) {
    // These are the tables ContabilizaClient and pLancaFGTS write their link rows to; a new link
    // table has to be listed here as well, or its rows would outlast a re-posting.
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_FT_FC", "TOL_QRHF_EMP_TFGTS_FT_FC", "TOL_QRHF_EMP_TVERBA_FT_FC"}, prCodEmp,
        PeriodoPagamentoOnline(prDataIni, prDataFim));
}

std::string TFolhaComplementarTomadorMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                              int, TInconsistencias_JOV *) {
    // The filter replaces the whole condition, company and dates included, so it has to be a
    // complete where clause on the alias calc.
    if (!FFiltroMudaAlocacao.empty())
        return FFiltroMudaAlocacao;
    // Both ends count: company 1 from 1 to 31 March 2024 gives bdcodemp = 1, bddatapagfc >=
    // '2024-03-01' and bddatapagfc <= '2024-03-31'. A null end date leaves the period open.
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bddatapagfc >= " + DataSql(prDataIni) +
           (prDataFim.IsNull() ? "" : " and calc.bddatapagfc <= " + DataSql(prDataFim));
}

std::string TFolhaComplementarTomadorMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim,
                                                                  int prCodEmp, int prNovoPlano, int prCodCol,
                                                                  TInconsistencias_JOV *prInconsistencias) {
    // Adds the employee with " and", so it depends on the condition above never being empty; it
    // narrows the filter of changed allocations too.
    return GetWhereCalc_Online(prDataIni, prDataFim, prCodEmp, prNovoPlano, prInconsistencias) +
           " and calc.bdcodcol = " + S(prCodCol);
}

// Reads the key from the current row of FRC, so that data set must stand on the share whose items
// are wanted. The text begins with " and" and needs a where clause before it.
std::string TFolhaComplementarTomadorMGR::GetWhereColab_Online() {
    // The items of the current share: employee, month, payment date and order.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.bdreftomador = " + S(RC_GetRef()) +
           " and calc.bdreffc = " + S(FRC->FN("BDREFFC").AsInteger()) +
           " and calc.bdordem = " + S(FRC->FN("BDORDEM").AsInteger());
}

// One row per stored share, without a where clause, under the column names CarregaLinhasOnline
// reads. The FGTS columns repeat the sums of ContabilizaFGTS, and the subselects add up all shares
// of the same employee, month and payment date. The allocation is the latest one entered up to the
// month complemented: with entries in January and June, a complement of April takes January's. The
// left joins keep shares without a termination.
std::string TFolhaComplementarTomadorMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The first share of a month is the one whose taker row entered first.
    return "select calc.BDCODEMP, calc.BDCODCOL, colcad.BDNOMCOL, calc.bdreftomador BDREF, calc.bdreffc BDREFFC, "
           "calc.bdordem BDORDEM, calc.bdliquido BDLIQUIDO, coalesce(classe.bdgrupocla, COLCON_VINC.BDCODCLA) "
           "bdclasse, his.bdcodcentro bdplanoCC, his.bdcodtpcc bdCODCC, cc.bdctalon bdClassificacaoCC, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfc", "calc.bdfgts13ind"}, "+") + " bdvalorfgts, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfefc", "calc.bdfgtsfeind"}, "-") + " bdvalorfgtsFE, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgts13fc", "calc.bdfgts13ind"}, "-") +
           " bdvalorfgts13, res.bddatarescisao BDDATARESCISAO, prep2.BDGRRF bdTIPOGRRF, "
           "case when (pres.bdtipomov = 1) and (res.bddatarescisao is not null) then 'TRUE' else 'FALSE' end "
           "BDTRANSFERENCIA, calc.bddatapagfc BDPAGAMENTO, "
           "case when calc.bdordem = (select min(p.bdordem) from qrhf_emp_tfoltomcomp p where p.bdcodemp = "
           "calc.bdcodemp and p.bdcodcol = calc.bdcodcol and p.bdreftomador = calc.bdreftomador and p.bdreffc = "
           "calc.bdreffc) then 'TRUE' else 'FALSE' end BDPRIMEIRO, "
           "(select sum(coalesce(f.bdfgtsfc, 0) + coalesce(f.bdfgts13ind, 0)) from qrhf_emp_tfoltomcomp f where "
           "f.bdcodemp = calc.bdcodemp and f.bdcodcol = calc.bdcodcol and f.bdreftomador = calc.bdreftomador and "
           "f.bdreffc = calc.bdreffc) bdvalorfgtsAgrupado, "
           "(select sum(coalesce(f.bdfgtsfefc, 0)) from qrhf_emp_tfoltomcomp f where f.bdcodemp = calc.bdcodemp and "
           "f.bdcodcol = calc.bdcodcol and f.bdreftomador = calc.bdreftomador and f.bdreffc = calc.bdreffc) "
           "bdvalorfgtsFEAgrupado, "
           "(select sum(coalesce(f.bdfgts13fc, 0) - coalesce(f.bdfgts13ind, 0)) from qrhf_emp_tfoltomcomp f where "
           "f.bdcodemp = calc.bdcodemp and f.bdcodcol = calc.bdcodcol and f.bdreftomador = calc.bdreftomador and "
           "f.bdreffc = calc.bdreffc) bdvalorfgts13Agrupado, "
           "pres.BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, calc.BDCODEMP as BDCODEMPSUC "
           "from qrhf_emp_tfoltomcomp calc "
           "left outer join vw_qrh_emp_tcolcon_cad colcad on (calc.bdcodcol = colcad.bdcodcol and calc.bdcodemp = "
           "colcad.bdcodemp) "
           "join VW_QRH_EMP_TCOLCON_VINC COLCON_VINC on (COLCON_VINC.BDCODEMP = calc.BDCODEMP and "
           "COLCON_VINC.BDCODCOL = calc.BDCODCOL) "
           "left join QRH_BASE_TCLASSE CLASSE on (COLCON_VINC.BDCODCLA = CLASSE.BDCODCLA) "
           "left join QRHF_EMP_TPREPFN his on his.BDCODEMP = calc.BDCODEMP and his.BDCODCOL = calc.BDCODCOL and "
           "his.BDORDEM = calc.BDORDEM and his.BDREFENTRADA = (select max(p2.BDREFENTRADA) from QRHF_EMP_TPREPFN p2 "
           "where p2.BDCODEMP = calc.BDCODEMP and p2.BDCODCOL = calc.BDCODCOL and p2.BDREFENTRADA <= "
           "calc.bdreftomador) "
           "left outer join CENTROS_TPCC cc on (cc.bdcodcentro = his.bdcodcentro and cc.bdcodtpcc = his.bdcodtpcc) "
           "left outer join qrh_emp_trescisao res on (calc.bdcodemp = res.bdcodemp and calc.bdcodcol = res.bdcodcol "
           "and calc.bdreftomador = res.bdrefrescisao) "
           "left outer join qrh_base_tprepresc pres on (res.bdcodpres = pres.bdcodpres) "
           "left outer join QRH_EMP_TRESCISAO_PREP prep2 on (prep2.BDCODEMP = res.BDCODEMP and prep2.BDCODCOL = "
           "res.BDCODCOL)";
}

// Joins each item to its share on the full key, order included, so that items of different takers
// do not mix. The share carries the alias calc here too, which lets the conditions built above
// serve both queries.
std::string TFolhaComplementarTomadorMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    return "select calc.bdcodemp, calc.bdcodcol, vercalc.bdreftomador bdref, calc.bdordem, calc.bddatapagfc bddata, "
           "vercalc.bdcodver, ver.bdtipocodver bdtipver, vercalc.bdvalvfc bdvalor, v.bddescver BDDESCVER, "
           "v.bdclaver BDCLASSVER, v.BDCONTABILIZAVER "
           "from qrhf_emp_tverbafctomador vercalc "
           "join qrhf_emp_tfoltomcomp calc on (vercalc.bdcodemp = calc.bdcodemp and vercalc.bdcodcol = calc.bdcodcol "
           "and vercalc.bdreftomador = calc.bdreftomador and vercalc.bdreffc = calc.bdreffc and calc.bdordem = "
           "vercalc.bdordem) "
           "join vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vercalc.bdcodver) "
           "join qrh_base_tverbas v on (v.bdcodver = vercalc.bdcodver)";
}

// The re-posting counterpart of AddOnLine and ContabilizaFGTS together: it fills the same lines
// from the current rows of FRC and FRCV, so that ContabilizaClient can post a stored share as it
// does a calculated one.
void TFolhaComplementarTomadorMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    rc = TLinhaCalculoOnline();
    // Has to come before the share's line is filled, which copies the termination flag from here;
    // the configuration below needs its company and month.
    LeLinhaCalculoOnline(rcq, rc);
    rc.PercMulta40 = rcq.FN("BDPERCMULTAFGTS").AsCurrency();
    rc.PercMulta10 = rcq.FN("BDPERCMULTAFGTSCS").AsCurrency();
    rc.PlanoCC = rcq.FN("bdplanoCC").AsInteger();
    TLinhaParcelaOnline &p = FParcelaOnline;
    p = TLinhaParcelaOnline();
    p.Ordem = rcq.FN("BDORDEM").AsInteger();
    p.CodTPCC = rcq.FN("bdCODCC").AsInteger();
    p.PlanoCC = rc.PlanoCC;
    p.ClassificacaoCC = rcq.FN("bdClassificacaoCC").IsNull() ? "" : rcq.FN("bdClassificacaoCC").AsString();
    p.DataPagamento = rcq.FN("BDPAGAMENTO").AsDateTime();
    // The query answers its flags as the texts TRUE and FALSE.
    p.Primeiro = rcq.FN("BDPRIMEIRO").AsString() == "TRUE";
    p.DemitidoMes = rc.DemitidoNoMes;
    p.ValorFGTS = rcq.FN("bdvalorfgts").AsCurrency();
    // Zero as in the live calculation; the FE amount counts only in the employee's total, the base
    // of the fines.
    p.ValorFGTSFE = Currency();
    // The query subtracts without a lower limit, so the cut at zero is made here, as it is for the
    // total below.
    p.ValorFGTS13 = Max0(rcq.FN("bdvalorfgts13").AsCurrency());
    p.CodEmpSuc = rcq.FN("BDCODEMPSUC").AsInteger();
    p.ValorFGTSAgrupado = rcq.FN("bdvalorfgtsAgrupado").AsCurrency();
    p.ValorFGTSFEAgrupado = rcq.FN("bdvalorfgtsFEAgrupado").AsCurrency();
    p.ValorFGTS13Agrupado = Max0(rcq.FN("bdvalorfgts13Agrupado").AsCurrency());

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // The flag is on only when the company or month differs from the previous share's; the cost
    // centre plan is passed every time but does not switch it on.
    const bool recarrega = rc.CodEmp != FEmpConfiguracao || rc.Referencia != FRefConfiguracao;
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, recarrega, tcloPorCC, rc.PlanoCC, true);
    FEmpConfiguracao = rc.CodEmp;
    FRefConfiguracao = rc.Referencia;

    FLinhasVerbas.clear();
    TSQLMGR &rcv = *FRCV;
    // An item is left out only when its flag reads FALSE; any other content lets it through. FRCV
    // must already hold the items of the share FRC stands on.
    for (rcv.First(); !rcv.Eof(); rcv.Next())
        if (rcv.FN("BDCONTABILIZAVER").AsString() != "FALSE")
            FLinhasVerbas.push_back({rcv.FN("bdcodver").AsInteger(), rcv.FN("bdtipver").AsInteger(),
                                     rcv.FN("BDDESCVER").AsString(), rcv.FN("BDCLASSVER").AsString(),
                                     rcv.FN("bdvalor").AsCurrency()});
}

} // namespace folha
