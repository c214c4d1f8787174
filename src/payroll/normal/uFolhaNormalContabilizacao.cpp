// The accounting posting of the normal payroll: for the employee being stored, one posting for the
// net pay, one per pay item with a value and the FGTS postings (deposit of the month and of vacation,
// and for a termination the 13th salary, the fines and the GRRF). Each posting takes the accounts of
// the online configuration entry of its key and carries the insert of the link row that ties the
// stored payroll to the accounting entry.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! "MM/YYYY" of a reference YYYYMM.
std::string RefComBarras(int prRef) { return TDateTime_JOV::GetRefComBarras(prRef); }

//! The first three levels of a classification ("9.050.1" of "9.050.1.0").
std::string TresNiveis(const std::string &prClassificacao) { return prClassificacao.substr(0, 7); }

} // namespace

// Copies what the posting needs from the calculation into FLinhaCalculo, FLinhasVerbas,
// FLinhasEstorno and FLinhasMesAnterior, then lets ContabilizaClient post from those members.
// prCalculo is dereferenced at once and must not be null. prIntCalc may be null: the net pay is
// then zero and the FGTS amounts keep their reset values, so only pay items can produce postings.
void TFolhaNormalMGR::AddOnLine(TCalculo *prCalculo, TIntCalc *prIntCalc) {
    TCalculo &calc = *prCalculo;
    TIntCalc *ic = prIntCalc;

    // The calculation row.
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Starts from a blank row because several fields, such as the FGTS balance, the fine rates and
    // TipoGRRF, are set only on some branches. Without the reset, the values of the preceding
    // employee would be posted again.
    rc = TLinhaCalculoOnline();
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    rc.Referencia = calc.FReferencia;
    rc.Liquido = ic ? ic->GetLiquido() : Currency();
    rc.DataRescisao = calc.GetDataRescisao();
    rc.Classe = calc.GetClasse();
    rc.PlanoCC = calc.GetPlanoCentrosDeCustos();
    // True only when the termination falls in the payroll month itself. A termination on
    // 15/03/2024 gives 202403, which matches the payroll of 202403 but not that of 202404. This
    // flag picks the FGTS branch below as well as the date and the accounts in ContabilizaClient.
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull() && calc.GetDataRescisao_AAAAMM() == rc.Referencia;
    // Never true without DemitidoNoMes, so a transfer fills its amounts on the termination branch
    // below, while ContabilizaClient posts them by the monthly route.
    rc.Transferido = rc.DemitidoNoMes && calc.GetTransferencia() != 0;

    // The configuration of the company for the reference (reloaded when the calculation asks).
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, 1, rc.PlanoCC, true);
    // The request is used up here, so another call with the same calculation passes false until
    // the flag is set again.
    calc.FBuscaConfiguracao = false;

    // The pay items with a value.
    FLinhasVerbas = LinhasVerbasComValorOnline(*calc.FVerbas, false);

    // FGTS.
    FLinhasEstorno.clear();
    // Both lists are filled only on the GRRF branch below. For other employees they have to be
    // empty, or rows of an earlier call would remain.
    FLinhasMesAnterior.clear();
    if (ic && !rc.DemitidoNoMes) {
        rc.FGTSMes = ic->GetValFGTS();
        rc.FGTSFerias = ic->GetValFGTSFeFol();
    } else if (ic) {
        rc.TipoGRRF = ic->PreparacaoRescisao().GRRF;
        const Currency ind13 = ic->GetValFGTS13Ind(), indFerias = ic->GetValFGTSFeInd();
        // The ind13 and indFerias parts move from the 13th-salary and vacation amounts into the
        // month. With 160 for the month, 80 for vacation of which 30 is indFerias, and 100 for the
        // 13th of which 20 is ind13, the result is 210, 50 and 80, and the total stays 340.
        rc.FGTSMes = ic->GetValFGTS() + ind13 + indFerias;
        rc.FGTSFerias = ic->GetValFGTSFeFol() - indFerias;
        // A part larger than its total would leave a negative amount, for example 20 - 30 = -10.
        // It becomes zero, which pContabilizaFGTS then skips.
        if (rc.FGTSFerias < Currency())
            rc.FGTSFerias = Currency();
        rc.FGTS13 = ic->GetValFGTS13() - ind13;
        if (rc.FGTS13 < Currency())
            rc.FGTS13 = Currency();
        // ContabilizaClient uses the same test on 1 and 2 to choose ContabilizaFGTSRescisao, which
        // needs the values loaded here. Change both tests together.
        if (rc.TipoGRRF == 1 || rc.TipoGRRF == 2) {
            // A typed balance wins. Otherwise the subtraction uses the amounts of the calculation,
            // not the shifted ones above: a base of 5000 with 160 for the month, 80 for vacation
            // and 100 for the 13th gives 4660. If the base is zero too, the balance stays zero.
            rc.SaldoFGTS = calc.GetSaldoFgts();
            // A balance not typed is the fine base less what this payroll deposits (as the header stores it).
            if (rc.SaldoFGTS.IsZero() && !calc.GetBaseMultaFgts().IsZero())
                rc.SaldoFGTS = calc.GetBaseMultaFgts() - ic->GetValFGTS() - ic->GetValFGTSFeFol() - ic->GetValFGTS13();
            rc.PercMulta40 = calc.GetPercMulta40();
            rc.PercMulta10 = calc.GetPercMulta10();
            // The 13th-salary FGTS of this month and of the month before that the guide takes back.
            TSQLMGR::Emprestimo e;
            TRHCOLAB_CONTR::SelectValoresFGTSEstornoRescisao(*e, rc.CodEmp, rc.CodCol, rc.Referencia);
            FLinhasEstorno = LeLinhasEstornoOnline(*e);
            rc.CalcFGTSMesAnterior = calc.GetCalcFGTSMesAnterior();
            if (rc.CalcFGTSMesAnterior) {
                // The previous month's FGTS, not yet deposited, goes to the GRRF.
                const int refAnt = IncReferencia(rc.Referencia, -1);
                TSQLMGR::Emprestimo q;
                // The parameters bind by position: company, employee, previous month. For a
                // payroll of 202401 that month is 202312, which is why a helper steps the
                // reference instead of a plain subtraction.
                q->CommandText("select BDFGTSFN, BDFGTSFEFN from QRHF_EMP_TFOLHANORMAL "
                               "where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ? and BDTAGFN is null",
                               {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(refAnt)});
                // No stored payroll for that month leaves the list empty, and several rows give
                // one entry each. The last amount of an entry stays zero because the query reads
                // nothing for it.
                for (q->First(); !q->Eof(); q->Next())
                    FLinhasMesAnterior.push_back(
                        {refAnt, 0, q->FN("BDFGTSFN").AsCurrency(), q->FN("BDFGTSFEFN").AsCurrency(), Currency()});
            }
        }
    }
    // Has to come last, since the posting reads the members filled above.
    ContabilizaClient();
}

// Decides whether a pay item is posted. Only an item that is found in the calculation with its
// posting flag off is held back; without a calculation, or when the item is not in its list, the
// answer is true. FCalculo must point to a TCalculo, as the cast does not check it.
bool TFolhaNormalMGR::ContabilizaVerba(const TLinhaVerbaOnline &prLinha) {
    if (!FCalculo)
        return true;
    const TVerbaCalc *v = static_cast<TCalculo *>(FCalculo)->FVerbas->GetVerba(prLinha.CodVer);
    return !v || v->GetContabilizaVerba();
}

// Stores a named value in FArrayComp, from which GetComplementoHistorico builds the text of a
// posting. A token must therefore be set before the posting that uses it.
void TFolhaNormalMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts net pay, pay items and FGTS, in that order, from the members AddOnLine filled. Without an
// accounting object it does nothing, and that early return is what lets pLancaContabilidade use
// FContabiliza without a test.
void TFolhaNormalMGR::ContabilizaClient() {
    if (!FContabiliza)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    FContabiliza->CriaLoteVerificacao();
    // Tokens of the preceding employee are dropped first. The four set next hold for all postings
    // of this employee, while those for the pay item and the FGTS kind change along the way.
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(int(TTipoCalculoRH::tcalcFolhaNormal)));
    SetToken("*REF", RefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    // Re-posting is recognised by the own flag or by the class name of the owner. The name is
    // compared as text, so renaming that class would silently turn this off and change the
    // configuration that ContabilizaFGTSRescisao picks for the reversals.
    FProcessoRecontabiliza = FEmRecontabilizacao || (Owner() && Owner()->ClassName() == "TProcessoRecontabilizacaoMGR");
    if (!FConfiguracaoMesAnt)
        FConfiguracaoMesAnt = std::make_unique<TCONF_CONTAS_ONLINEMGR>();

    // Net pay: a transfer's own entry, a termination's, else the month's.
    const TDateTime data = rc.DemitidoNoMes ? rc.DataRescisao : UltimoDiaMes(rc.Referencia);
    // The same date selects the configuration entry and dates the posting. A payroll of 202402
    // posts on 29/02/2024, but with a termination on 15/02/2024 it posts on that day.
    pContabilizaSalario(ContaLiquidoOnline(*FConfiguracao, rc, data), data);

    // Pay items.
    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        if (!ContabilizaVerba(linha))
            continue;
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // The entry is looked up by the classification of the pay item. A null result is skipped
        // silently by pContabilizaVerba, whereas an entry without accounts is reported there.
        const TConf_Online_Lista *cv = ContaVerbaOnline(*FConfiguracao, rc.DemitidoNoMes, data, linha.Classificacao);
        pContabilizaVerba(linha, cv, data);
    }

    // FGTS.
    SetToken("*TIPOFGTSCALC", "");
    // The transfer test must come along with the termination test, because a transfer is also
    // DemitidoNoMes and would otherwise fall into the termination postings.
    if (!rc.DemitidoNoMes || rc.Transferido) {
        ContabilizaFGTS(data);
    } else if (rc.TipoGRRF != 1 && rc.TipoGRRF != 2) {
        SetToken("*TIPOFGTSCALC", "(Rescisão) folha normal");
        // The key appears twice on purpose: once to find the configuration entry and once for
        // BDFORMULA of the link row. The two must stay equal, or the link would name a formula
        // other than the one that gave the accounts.
        pContabilizaFGTS("FGTSFNRESCSEFIP", FConfiguracao->getConfiguracao("FGTSFNRESCSEFIP", data, tcoFGTSSEFIP, ""),
                         rc.FGTSMes, data);
        SetToken("*TIPOFGTSCALC", "(Rescisão) férias folha");
        pContabilizaFGTS("FGTSFERESCSEFIP", FConfiguracao->getConfiguracao("FGTSFERESCSEFIP", data, tcoFGTSSEFIP, ""),
                         rc.FGTSFerias, data);
        SetToken("*TIPOFGTSCALC", "(Rescisão) 13º rescisão");
        pContabilizaFGTS("FGTS13RESCSEFIP", FConfiguracao->getConfiguracao("FGTS13RESCSEFIP", data, tcoFGTSSEFIP, ""),
                         rc.FGTS13, data);
    } else {
        ContabilizaFGTSRescisao(data);
    }
}

// Posts the month and vacation deposits under their own keys. Each token is set just before its
// call because pContabilizaFGTS builds the text from the tokens current at that moment. A zero
// amount or a missing entry produces no posting.
void TFolhaNormalMGR::ContabilizaFGTS(TDateTime prData) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    SetToken("*TIPOFGTSCALC", "Folha normal");
    pContabilizaFGTS("FGTSFNSEFIP", FConfiguracao->getConfiguracao("FGTSFNSEFIP", prData, tcoFGTSSEFIP, ""), rc.FGTSMes,
                     prData);
    SetToken("*TIPOFGTSCALC", "Férias folha");
    pContabilizaFGTS("FGTSFESEFIP", FConfiguracao->getConfiguracao("FGTSFESEFIP", prData, tcoFGTSSEFIP, ""),
                     rc.FGTSFerias, prData);
}

// Prepares the configurations for a termination with GRRF type 1 or 2 and leaves the choice of
// postings to ContabilizaFGTSRescisaoGRRF. The configuration of the previous month is loaded only
// when its FGTS enters the guide.
void TFolhaNormalMGR::ContabilizaFGTSRescisao(TDateTime prData) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const bool mesAnterior = rc.CalcFGTSMesAnterior;
    if (mesAnterior)
        FConfiguracaoMesAnt->SelectPlanoConfigEmp(rc.CodEmp, 2, IncReferencia(rc.Referencia, -1), true, 1, rc.PlanoCC,
                                                  true);
    // The previous month's configuration answers the reversals, except when re-posting.
    const bool usaMesAnterior = mesAnterior && !FProcessoRecontabiliza;
    // Configuration and lookup date move back together: for a termination on 15/03/2024 the
    // reversals use the previous month's configuration with 15/02/2024. When re-posting, both stay
    // on the current month.
    ContabilizaFGTSRescisaoGRRF(
        rc, FLinhasEstorno, FLinhasMesAnterior, *FConfiguracao, usaMesAnterior ? *FConfiguracaoMesAnt : *FConfiguracao,
        prData, usaMesAnterior ? IncMonth(prData, -1) : prData,
        [this](const std::string &n, const std::string &v) { SetToken(n, v); },
        [this, prData](const std::string &f, const TConf_Online_Lista *c, Currency v, const std::string &p) {
            // The captured prData is the termination date, so a posting keeps that date even when
            // its entry was looked up in the previous month.
            pContabilizaFGTS(f, c, v, prData, p);
        });
}

// Posts the net pay. Unlike the pay item and FGTS methods, it reports nothing when the entry has
// no accounts; zero pay, a null entry and an entry without accounts all end quietly.
void TFolhaNormalMGR::pContabilizaSalario(const TConf_Online_Lista *prConf, TDateTime prData) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    if (rc.Liquido.IsZero() || !prConf || !prConf->TemConta())
        return;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, ttoLiquido_Calculo_RH, 0, GetExibeInfColLan());
    // The insert has four placeholders but only three values are given. The last one, BDCHAVE, is
    // the key of the accounting entry and is not bound here, so it must stay last. The same holds
    // for the pay item and FGTS inserts.
    pLancaContabilidade(*prConf, complemento,
                        "insert into TOL_QRHF_EMP_TCALC_FN (BDCODCOL, BDREFFN, BDCODEMP, BDCHAVE) values (?, ?, ?, ?)",
                        {Variant(rc.CodCol), Variant(rc.Referencia), Variant(rc.CodEmp)}, 1, rc.Liquido, prData);
}

// Posts one pay item, or reports it when its entry exists but has no accounts. The text is built
// before that choice because the messages use it too.
void TFolhaNormalMGR::pContabilizaVerba(const TLinhaVerbaOnline &prLinha, const TConf_Online_Lista *prConf,
                                        TDateTime prData) {
    if (!prConf || prLinha.Valor.IsZero())
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, ttoVerba_Calculo_RH, 0, GetExibeInfColLan());
    if (prConf->TemConta()) {
        pLancaContabilidade(*prConf, complemento,
                            "insert into TOL_QRHF_EMP_TVERBA_FN (BDCODCOL, BDCODVER, BDREFFN, BDCODEMP, BDCHAVE) "
                            "values (?, ?, ?, ?, ?)",
                            {Variant(rc.CodCol), Variant(prLinha.CodVer), Variant(rc.Referencia), Variant(rc.CodEmp)},
                            2, prLinha.Valor, prData);
        return;
    }
    // An entry without accounts is a gap of the configuration.
    if (FServicoAutomatico) {
        // The automatic service gets a plain notice without the configuration reference, and the
        // return below keeps it from the extra error check at the end.
        if (FInconsistencias)
            FInconsistencias->Add_Informativo("Valor de " + complemento + " não contabilizado!");
        return;
    }
    if (!FInconsistencias)
        return;
    FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                               prConf->wPlanoOnline, prConf->wClassifBusca);
    if (prLinha.TipoVer == 2 && TresNiveis(prLinha.Classificacao) == "9.050.1")
        FInconsistencias->Add_Erro("O valor para contabilização não confere.", true, {}, {}, "", "");
}

// Posts one FGTS amount, with prPrefixo placed before the text in both the posting and the
// messages. prFormula goes into the link row, which lets one employee and month have several FGTS
// links told apart by formula.
void TFolhaNormalMGR::pContabilizaFGTS(const std::string &prFormula, const TConf_Online_Lista *prConf, Currency prValor,
                                       TDateTime prData, const std::string &prPrefixo) {
    if (!prConf || prValor.IsZero())
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const std::string complemento = prPrefixo + GetComplementoHistorico(FArrayComp, prConf->wCompHistProv,
                                                                        ttoFGTS_Calculo_RH, 0, GetExibeInfColLan());
    if (prConf->TemConta()) {
        pLancaContabilidade(*prConf, complemento,
                            "insert into TOL_QRHF_EMP_TFGTS_FN (BDCODCOL, BDREFFN, BDCODEMP, BDFORMULA, BDCHAVE) "
                            "values (?, ?, ?, ?, ?)",
                            {Variant(rc.CodCol), Variant(rc.Referencia), Variant(rc.CodEmp), Variant(prFormula)}, 3,
                            prValor, prData);
        return;
    }
    // An entry without accounts is a notice in the automatic service but an error otherwise, where
    // a pay item gives only a notice. With no list to write to, the amount is skipped without a
    // message.
    if (!FInconsistencias)
        return;
    if (FServicoAutomatico)
        FInconsistencias->Add_Informativo("Valor de " + complemento + " não contabilizado!");
    else
        FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", prConf->wPlanoOnline,
                                            prConf->wClassifBusca);
}

// Turns a configuration entry, an amount and a link insert into one accounting posting; the net
// pay, pay item and FGTS methods all end here. Callers must already have ruled out a null entry, a
// zero amount and an entry without accounts, as none of this is tested again.
void TFolhaNormalMGR::pLancaContabilidade(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                                          const std::string &prVinculo, std::vector<Variant> prParamsVinculo,
                                          int prTipoAgrupamento, Currency prValor, TDateTime prData) {
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = FConfiguracao->GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = FLinhaCalculo.CodEmp;
    l.Data = prData;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    l.PlanoCC = 0;
    // Only account numbers above zero are passed on, as text. An entry with debit 1234 and credit
    // 0 gives a posting with debit "1234" and the credit left unset.
    if (prConf.wDebitoProv > 0)
        l.ContaDebito = Variant(S(prConf.wDebitoProv));
    if (prConf.wCreditoProv > 0)
        l.ContaCredito = Variant(S(prConf.wCreditoProv));
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf.wHistoricoProv;
    l.Complemento = prComplemento;
    l.SqlVinculo = prVinculo;
    l.ParamsVinculo = std::move(prParamsVinculo);
    l.ClassifBusca = prConf.wClassifBusca;
    l.ClassifTitulo = prConf.wClassifTitulo;
    l.ClassiCCBusca = prConf.wClassiCCBusca;
    l.ClassiCCTitulo = prConf.wClassiCCTitulo;
    // The grouping key combines the type given by the caller (1 for net pay, 2 for pay items, 3
    // for FGTS) with the classification of the entry, so the three kinds must keep different
    // numbers.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipoAgrupamento, tcoaFolhaNormal, prConf.wClassifBusca);
    FContabiliza->AddLancamento(l);
}

} // namespace folha
