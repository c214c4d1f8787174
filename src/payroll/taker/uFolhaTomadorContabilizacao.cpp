// The accounting posting of one share of a payroll split among service takers: the share's net pay,
// each of its pay items with a value and its FGTS amounts, each posting carrying the insert of its link
// row (company, employee, order, month), in a batch of the share's own; and the answers to the
// re-posting driver over the stored shares.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/normal/uLinhasOnline.h"
#include "payroll/taker/uFolhaTomadorDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }
// Gives the month as an AAAAMM number, which compares correctly as an integer: 15 March 2024 gives
// 2024 * 100 + 3 = 202403.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }

} // namespace

// Copies what the posting needs from a finished calculation into the fields of this object. It
// must run before ContabilizaFGTS, which completes the same line with the FGTS amounts, and before
// ContabilizaClient, which reads only these fields. CarregaLinhasOnline fills the same fields from
// the stored rows, so a field added here is needed there too.
void TFolhaTomadorMGR::AddOnLine(TCalculo *prParcela, const TResultadoFolhaNormal &r,
                                 const TTomadorDaParcela &prTomador) {
    TCalculo &calc = *prParcela;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Starts from an empty line, so that a termination date, guide type or FGTS amount of the
    // previous share cannot carry over.
    rc = TLinhaCalculoOnline();
    FOrdem = prTomador.Ordem;
    FCodCC = prTomador.CodCC;
    FPlanoCC = prTomador.PlanoCC;
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    rc.Referencia = calc.FReferencia;
    rc.Liquido = r.Liquido;
    rc.DataRescisao = calc.GetDataRescisao();
    rc.Classe = calc.GetClasse();
    rc.PlanoCC = calc.GetPlanoCentrosDeCustos();
    // Only a termination in the month being calculated counts. With the month 202403, a
    // termination dated in 202404 leaves the share posted as that of an active employee.
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull() && calc.GetDataRescisao_AAAAMM() == rc.Referencia;
    rc.Transferido = rc.DemitidoNoMes && calc.GetTransferencia() != 0;
    // The guide type stays at its default unless the termination falls in this month, and
    // ContabilizaFGTS and ContabilizaClient test it only in that case.
    if (TIntCalc *ic = calc.GetIntCalc(); ic && rc.DemitidoNoMes)
        rc.TipoGRRF = ic->PreparacaoRescisao().GRRF;

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // FBuscaConfiguracao takes the place where CarregaLinhasOnline passes its own decision to
    // reload. It is switched off afterwards, so the next share of the same calculation does not
    // ask for a reload again.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, 1, rc.PlanoCC, true);
    calc.FBuscaConfiguracao = false;

    FLinhasVerbas.clear();
    // Items with no value or marked as not posted are dropped here, so they produce neither an
    // entry nor a notice about a missing account.
    for (const auto &v : *calc.FVerbas) {
        if (v->wValor.IsZero() || !v->GetContabilizaVerba())
            continue;
        FLinhasVerbas.push_back({v->wVerba, v->GetTipoCodVer(), v->GetDescVer(), v->Dados().ClaVer, v->wValor});
    }
}

// Totals what one share deposits at a termination. With ValFGTS 80, ValFGTS13 30 of which 10
// indemnified, and ValFGTSFeFol 20 against ValFGTSFeInd 25, the result is 80 + 10 + 25 + 0 + 20 =
// 135, the negative vacation difference counting as zero. The query in CarregaLinhasOnline repeats
// this formula over the stored columns, so the two must change together.
Currency TFolhaTomadorMGR::DepositosFGTSRescisao(const TResultadoFolhaNormal &r) {
    const Currency ferias = r.ValFGTSFeFol - r.ValFGTSFeInd, decimo = r.ValFGTS13 - r.ValFGTS13Ind;
    return r.ValFGTS + r.ValFGTS13Ind + r.ValFGTSFeInd + std::max(ferias, Currency()) + std::max(decimo, Currency());
}

// Divides the share's FGTS into month, vacation and 13th salary on the line AddOnLine prepared.
// Without a taker the share is not treated as the first and its fine base is zero, so nothing that
// belongs to the employee as a whole is read.
void TFolhaTomadorMGR::ContabilizaFGTS(const TResultadoFolhaNormal &r, TCalculo *prCalculo,
                                       const TTomadorDaParcela *prTomador) {
    // The share's own deposits: at a termination the indemnified parts are deposited with the month.
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    FPrimeiro = prTomador && prTomador->Primeiro;
    FFGTSMulta = prTomador ? prTomador->FGTSMulta : Currency();
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
    // Types 1 and 2 are the ones ContabilizaClient sends to the guide; the fine percentages are
    // needed only there.
    if (rc.DemitidoNoMes && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2) && prCalculo) {
        rc.PercMulta40 = prCalculo->GetPercMulta40();
        rc.PercMulta10 = prCalculo->GetPercMulta10();
        // The balance's fine and what the guide takes over are the employee's: read once, for the first share.
        if (FPrimeiro)
            LeFGTSRescisaoDoCalculo(*prCalculo, rc, FLinhasEstorno, FLinhasMesAnterior);
    }
    // With no termination in the month the vacation amount is taken whole and the 13th salary is
    // set to zero, matching the two amounts ContabilizaClient posts in that case.
    if (!rc.DemitidoNoMes) {
        rc.FGTSMes = r.ValFGTS;
        rc.FGTSFerias = r.ValFGTSFeFol;
        rc.FGTS13 = Currency();
        return;
    }
    // The indemnified parts move into the month's amount and are taken out of the other two, so
    // nothing is posted twice. With the figures 80, 10 and 25 the month gets 115; the vacation
    // amount 20 - 25 becomes 0 and the 13th salary 30 - 10 gives 20, again 135 in all.
    rc.FGTSMes = r.ValFGTS + r.ValFGTS13Ind + r.ValFGTSFeInd;
    rc.FGTSFerias = r.ValFGTSFeFol - r.ValFGTSFeInd;
    // An indemnified part larger than the whole would give a negative amount, which must not reach
    // the ledger.
    if (rc.FGTSFerias < Currency())
        rc.FGTSFerias = Currency();
    rc.FGTS13 = r.ValFGTS13 - r.ValFGTS13Ind;
    if (rc.FGTS13 < Currency())
        rc.FGTS13 = Currency();
}

// Accepts every item. On the calculation path AddOnLine has already left out those that are not to
// be posted.
bool TFolhaTomadorMGR::ContabilizaVerba(const TLinhaVerbaOnline &) { return true; }

// Sets a named value in FArrayComp, from which GetComplementoHistorico builds the text of an
// entry; a value must therefore be set before the entry that uses it.
void TFolhaTomadorMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts the net pay, then the items, then the FGTS, using only the fields of this object. It
// therefore works the same after AddOnLine with ContabilizaFGTS and after CarregaLinhasOnline.
// Without FContabiliza nothing is posted, and the helpers below rely on that test having been
// made.
void TFolhaTomadorMGR::ContabilizaClient() {
    if (!FContabiliza)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    FContabiliza->CriaLoteVerificacao();
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(int(TTipoCalculoRH::tcalcFolhaNormal)));
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    // The owner is recognised by the text of its ClassName, so renaming that class requires
    // changing the name here as well.
    FProcessoRecontabiliza = FEmRecontabilizacao || (Owner() && Owner()->ClassName() == "TProcessoRecontabilizacaoMGR");

    // A termination is posted on its own date, any other share on the last day of its month:
    // 202402 gives 29 February 2024. The same date selects the accounts.
    const TDateTime data = rc.DemitidoNoMes ? rc.DataRescisao : UltimoDiaMes(rc.Referencia);
    pContabilizaSalario(ContaLiquidoOnline(*FConfiguracao, rc, data), data);

    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        if (!ContabilizaVerba(linha))
            continue;
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // The result may be null when no account setting matches; pContabilizaVerba then leaves
        // the item out.
        const TConf_Online_Lista *cv = ContaVerbaOnline(*FConfiguracao, rc.DemitidoNoMes, data, linha.Classificacao);
        pContabilizaVerba(linha, cv, data);
    }

    // FGTS of the share.
    SetToken("*TIPOFGTSCALC", "");
    // One FGTS amount to post. Formula both finds the account setting and is stored in the link
    // row; Texto is what the entry's text shows.
    struct Chave {
        const char *Formula, *Texto;
        int Tipo;
        Currency Valor;
    };
    std::vector<Chave> chaves;
    // Three cases exclude each other: no termination, a termination outside the guide, and a
    // termination to the guide. The 13th salary has an entry only in the second list, because its
    // amount is set to zero when there is no termination.
    if (!rc.DemitidoNoMes)
        chaves = {{"FGTSFNSEFIP", "folha normal", tcoFGTSSEFIP, rc.FGTSMes},
                  {"FGTSFESEFIP", "férias folha", tcoFGTSSEFIP, rc.FGTSFerias}};
    else if (rc.TipoGRRF != 1 && rc.TipoGRRF != 2)
        chaves = {{"FGTSFNRESCSEFIP", "(Rescisão) folha normal", tcoFGTSSEFIP, rc.FGTSMes},
                  {"FGTSFERESCSEFIP", "(Rescisão) férias folha", tcoFGTSSEFIP, rc.FGTSFerias},
                  {"FGTS13RESCSEFIP", "(Rescisão) 13º rescisão", tcoFGTSSEFIP, rc.FGTS13}};
    else {
        // The guide: the share's deposits, and with the first share the employee's fines and reversals.
        ContabilizaFGTSRescisaoGRRFParcela(
            rc, FPrimeiro, FFGTSMulta, FLinhasEstorno, FLinhasMesAnterior, *FConfiguracao, *FConfiguracao, data, data,
            [this](const std::string &n, const std::string &v) { SetToken(n, v); },
            [this, data](const std::string &f, const TConf_Online_Lista *c, Currency v, const std::string &prefixo) {
                // Each amount the guide routine works out comes back through this function, so it
                // gets the same link row and the same missing account notice as the other FGTS
                // amounts.
                pContabilizaFGTS(f, c, v, data, prefixo);
            });
        return;
    }
    // The token is set before each call because pContabilizaFGTS builds its text from it. Amounts
    // of zero are skipped there, not here.
    for (const Chave &k : chaves) {
        SetToken("*TIPOFGTSCALC", k.Texto);
        pContabilizaFGTS(k.Formula, FConfiguracao->getConfiguracao(k.Formula, data, k.Tipo, ""), k.Valor, data);
    }
}

// Leaves without a notice when the net pay is zero or has no account, unlike items and FGTS
// amounts, which are reported.
void TFolhaTomadorMGR::pContabilizaSalario(const TConf_Online_Lista *prConf, TDateTime prData) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    if (rc.Liquido.IsZero() || !prConf || !prConf->TemConta())
        return;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, ttoLiquido_Calculo_RH, 0, GetExibeInfColLan());
    // The link insert has six placeholders but five parameters. The missing one is BDCHAVE, the
    // key of the ledger entry, which is not known yet; it has to stay the last column so that the
    // key can be added at the end. The link inserts for items and FGTS follow the same rule.
    pLancaContabilidade(
        *prConf, complemento,
        "insert into TOL_QRHF_EMP_TCALC_FT (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDCODEMPSUC, "
        "BDCHAVE) values (?, ?, ?, ?, ?, ?)",
        {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(FOrdem), Variant(rc.Referencia), Variant(rc.CodEmp)},
        tloaLiquido, rc.Liquido, prData);
}

// An item without any setting is ignored silently. One whose setting has no account is reported,
// so that the user can complete the configuration, and does not stop the rest of the share.
void TFolhaTomadorMGR::pContabilizaVerba(const TLinhaVerbaOnline &prLinha, const TConf_Online_Lista *prConf,
                                         TDateTime prData) {
    if (!prConf || prLinha.Valor.IsZero())
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, ttoVerba_Calculo_RH, 0, GetExibeInfColLan());
    if (prConf->TemConta()) {
        pLancaContabilidade(*prConf, complemento,
                            "insert into TOL_QRHF_EMP_TVERBA_FT (BDCODEMP, BDCODCOL, BDORDEM, BDREFTOMADOR, BDCODVER, "
                            "BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
                            {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(FOrdem), Variant(rc.Referencia),
                             Variant(prLinha.CodVer), Variant(rc.CodEmp)},
                            tloaVerba, prLinha.Valor, prData);
        return;
    }
    if (!FInconsistencias)
        return;
    // The automatic service gets a plain message naming company and employee. Otherwise the
    // message carries the plan and the classification searched for, which lead to the setting to
    // be completed.
    if (FServicoAutomatico)
        FInconsistencias->Add_Informativo("Empresa: " + S(rc.CodEmp) + ". Colaborador: " + S(rc.CodCol) +
                                          ". Valor da verba " + complemento + " não contabilizado!");
    else
        FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                   prConf->wPlanoOnline, prConf->wClassifBusca);
}

// Works like pContabilizaVerba, except that outside the automatic service a missing account is
// added as an error and not as information. The prefix goes in front of the entry's text and is
// filled in by the guide routine.
void TFolhaTomadorMGR::pContabilizaFGTS(const std::string &prFormula, const TConf_Online_Lista *prConf,
                                        Currency prValor, TDateTime prData, const std::string &prPrefixo) {
    if (!prConf || prValor.IsZero())
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const std::string complemento = prPrefixo + GetComplementoHistorico(FArrayComp, prConf->wCompHistProv,
                                                                        ttoFGTS_Calculo_RH, 0, GetExibeInfColLan());
    if (prConf->TemConta()) {
        pLancaContabilidade(*prConf, complemento,
                            "insert into TOL_QRHF_EMP_TFGTS_FT (BDCODCOL, BDORDEM, BDREFTOMADOR, BDCODEMP, BDFORMULA, "
                            "BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
                            {Variant(rc.CodCol), Variant(FOrdem), Variant(rc.Referencia), Variant(rc.CodEmp),
                             Variant(prFormula), Variant(rc.CodEmp)},
                            tloaFGTS, prValor, prData);
        return;
    }
    if (!FInconsistencias)
        return;
    if (FServicoAutomatico)
        FInconsistencias->Add_Informativo("Empresa: " + S(rc.CodEmp) + ". Colaborador: " + S(rc.CodCol) +
                                          ". Valor da verba " + complemento + " não contabilizado!");
    else
        FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", prConf->wPlanoOnline,
                                            prConf->wClassifBusca);
}

// Builds one ledger entry from the setting's accounts, the plan data of FConfiguracao and the
// current line, and adds it to the open batch. The link insert travels inside the entry, so the
// two are handed over together. Callers have already checked that the setting has an account and
// the amount is not zero.
void TFolhaTomadorMGR::pLancaContabilidade(const TConf_Online_Lista &prConf, const std::string &prComplemento,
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
    // The taker's cost centre on each side that has an account.
    l.PlanoCC = FCodCC > 0 ? FPlanoCC : 0;
    // A side is filled only when its account number is above zero, so an entry may have one side
    // only: debit 120 and credit 0 set ContaDebito to "120" with the taker's cost centre and leave
    // the credit side untouched.
    if (prConf.wDebitoProv > 0) {
        l.ContaDebito = Variant(S(prConf.wDebitoProv));
        l.CCDebito = FCodCC;
    }
    if (prConf.wCreditoProv > 0) {
        l.ContaCredito = Variant(S(prConf.wCreditoProv));
        l.CCCredito = FCodCC;
    }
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
    // The grouping key depends on the kind of amount and on the classification, so net pay, items
    // and FGTS each ask for a key with their own type.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipoAgrupamento, tcoaFolhaNormal, prConf.wClassifBusca);
    FContabiliza->AddLancamento(l);
}

// --- re-posting ----------------------------------------------------------------------------------------

std::vector<std::string> TFolhaTomadorMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                         int prCodEmp, int, TInconsistencias_JOV *) {
    // These are the three tables that the posting methods fill with link rows. A further link
    // table would have to be added here, or its old rows would be left out of the cleanup before
    // re-posting.
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_FT", "TOL_QRHF_EMP_TFGTS_FT", "TOL_QRHF_EMP_TVERBA_FT"}, prCodEmp,
        PeriodoMesesOnline("BDREFTOMADOR", prDataIni, prDataFim));
}

// Both ends are whole months: 1 January to 31 March 2024 selects 202401 to 202403. A null end date
// leaves the period open. The alias calc is the one given in GetSqlCalc_Online.
std::string TFolhaTomadorMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                  TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bdreftomador >= " + S(AnoMes(prDataIni)) +
           (prDataFim.IsNull() ? "" : " and calc.bdreftomador <= " + S(AnoMes(prDataFim)));
}

// Narrows the selection to one employee and one month, that of the start date; the end date is not
// used.
std::string TFolhaTomadorMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime, int prCodEmp, int,
                                                      int prCodCol, TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.BDCODCOL = " + S(prCodCol) +
           " and calc.bdreftomador = " + S(AnoMes(prDataIni));
}

// Starts with "and" because it extends an existing where clause. It reads the order from the
// current row of FRC, so that row must be the share whose items are wanted.
std::string TFolhaTomadorMGR::GetWhereColab_Online() {
    // The items of the current share only.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.bdreftomador = " + S(RC_GetRef()) +
           " and calc.bdordem = " + S(FRC->FN("BDORDEM").AsInteger());
}

// Company and month come first, so shares that use the same account configuration follow one
// another and CarregaLinhasOnline reloads it only when one of the two changes.
std::string TFolhaTomadorMGR::GetOrdemCalc_Online() {
    return " order by calc.bdcodemp,calc.bdreftomador,calc.bdcodcol,calc.bdordem";
}

// CarregaLinhasOnline reads the columns by these aliases, so they must be kept in step. The where
// clause and the order are supplied by the methods above. With allocations in 202401 and 202403, a
// share of 202402 takes the one of 202401. BDPRIMEIRO marks the lowest order among the employee's
// shares of the month with a null BDTAGFT, so the fines and reversals are posted once per
// employee. The FGTS differences may come out negative here and are corrected after reading.
std::string TFolhaTomadorMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The taker row of the share is the one of its order in the latest allocation month not after the
    // share's month: its cost centre and plan are posted again as the calculation posted them.
    return "select calc.BDCODEMP, calc.BDCODCOL, cad.BDNOMCOL, calc.bdreftomador BDREF, calc.bdliquido BDLIQUIDO, "
           "coalesce(cla.bdgrupocla, vinc.BDCODCLA) bdclasse, prep.BDCODCENTRO bdplanoCC, prep.BDCODTPCC bdCODCC, "
           "cast(null as varchar(10)) bdClassificacaoCC, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsft", "calc.bdfgtsfeind", "calc.bdfgts13ind"}, "+") +
           " bdvalorfgts, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfeft", "calc.bdfgtsfeind"}, "-") +
           " bdvalorfgtsFE, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgts13ft", "calc.bdfgts13ind"}, "-") +
           " bdvalorfgts13, res.BDDATARESCISAO, prep2.BDGRRF bdTIPOGRRF, "
           "case when pres.bdtipomov = 1 and res.BDCODEMP is not null then 'TRUE' else 'FALSE' end BDTRANSFERENCIA, "
           "res.BDSALDOFGTS bdsaldofgts, res.bdcalcfgtsmesant bdFGTSMESANTERIOR, res.BDPERFGTSRESC BDPERCMULTAFGTS, "
           "pres.BDPERCMULTAFGTSCS, case when calc.BDORDEM = (select min(f2.BDORDEM) from QRHF_EMP_TFOLHATOMADOR f2 "
           "where f2.BDCODEMP = calc.BDCODEMP and f2.BDCODCOL = calc.BDCODCOL and f2.BDREFTOMADOR = calc.BDREFTOMADOR "
           "and f2.BDTAGFT is null) then 'TRUE' else 'FALSE' end BDPRIMEIRO, "
           "calc.bdordem BDORDEM, calc.BDCODEMP BDCODEMPSUC "
           "from QRHF_EMP_TFOLHATOMADOR calc "
           "left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = calc.BDCODEMP and cad.BDCODCOL = calc.BDCODCOL "
           "inner join VW_QRH_EMP_TCOLCON_VINC vinc on vinc.BDCODEMP = calc.BDCODEMP and vinc.BDCODCOL = "
           "calc.BDCODCOL "
           "left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = vinc.BDCODCLA "
           "left join QRHF_EMP_TPREPFN prep on prep.BDCODEMP = calc.BDCODEMP and prep.BDCODCOL = calc.BDCODCOL and "
           "prep.BDORDEM = calc.BDORDEM and prep.BDREFENTRADA = (select max(p2.BDREFENTRADA) from QRHF_EMP_TPREPFN p2 "
           "where p2.BDCODEMP = calc.BDCODEMP and p2.BDCODCOL = calc.BDCODCOL and p2.BDREFENTRADA <= "
           "calc.bdreftomador) "
           "left join QRH_EMP_TRESCISAO res on res.BDCODEMP = calc.BDCODEMP and res.BDCODCOL = calc.BDCODCOL and "
           "res.bdrefrescisao = calc.bdreftomador "
           "left join QRH_BASE_TPREPRESC pres on pres.BDCODPRES = res.bdcodpres "
           "left join QRH_EMP_TRESCISAO_PREP prep2 on prep2.BDCODEMP = res.BDCODEMP and prep2.BDCODCOL = "
           "res.BDCODCOL";
}

// Gives the share's value of each item from the taker table, with description and classification
// from the register. BDCONTABILIZAVER is returned as a column and not used as a filter, so
// unposted items are still among the rows.
std::string TFolhaTomadorMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    return "select calc.bdcodemp, calc.bdcodcol, calc.bdreftomador bdref, calc.bdordem, calc.bdcodver, "
           "ver.bdtipocodver bdtipver, calc.bdvalvft bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, "
           "v.BDCONTABILIZAVER "
           "from qrhf_emp_tverbatomador calc "
           "join vw_qrh_base_tverbas_ref ver on ver.bdcodver = calc.bdcodver "
           "join qrh_base_tverbas v on v.bdcodver = calc.bdcodver";
}

// The base class prepares first; then the previous-month and reversal rows are opened for the
// employee and month of the current share.
void TFolhaTomadorMGR::AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) {
    TCalculoPadraoMGR::AntesRecontabilizaCalcAtual(prMesAnterior, prEstorno);
    AbreLinhasFGTSRescisaoOnline(*prMesAnterior, *prEstorno, RC_GetCodEmp(), RC_GetCodCol(), RC_GetRef());
}

// Rebuilds from stored rows what AddOnLine and ContabilizaFGTS set during a calculation, so that
// ContabilizaClient can post the share again in the same way. A change to how those two derive an
// amount has to be repeated here or in the query.
void TFolhaTomadorMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    rc = TLinhaCalculoOnline();
    LeLinhaCalculoOnline(rcq, rc);
    rc.FGTSMes = rcq.FN("bdvalorfgts").AsCurrency();
    rc.FGTSFerias = rcq.FN("bdvalorfgtsFE").AsCurrency();
    rc.FGTS13 = rcq.FN("bdvalorfgts13").AsCurrency();
    // The query returns plain differences, so the lower limit of zero that ContabilizaFGTS applies
    // at a termination is applied here too.
    if (rc.DemitidoNoMes) {
        rc.FGTSFerias = rc.FGTSFerias < Currency() ? Currency() : rc.FGTSFerias;
        rc.FGTS13 = rc.FGTS13 < Currency() ? Currency() : rc.FGTS13;
    } else {
        // Not terminated: the month's FGTS is the deposit alone, as the share was posted.
        rc.FGTSMes = rcq.FN("bdvalorfgts").AsCurrency();
        rc.FGTS13 = Currency();
    }
    FOrdem = rcq.FN("BDORDEM").AsInteger();
    FCodCC = rcq.FN("bdCODCC").AsInteger();
    FPlanoCC = rcq.FN("bdplanoCC").AsInteger();
    // A termination to the guide: the first share posts the employee's fines and reversals again, on what
    // all the shares deposited, as the calculation posted them.
    FPrimeiro = rcq.FN("BDPRIMEIRO").AsString() == "TRUE";
    // Cleared for each share, because the sum below is built by addition and only for the first
    // share of a termination to the guide.
    FFGTSMulta = Currency();
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
    rc.PercMulta40 = rcq.FN("BDPERCMULTAFGTS").AsCurrency();
    rc.PercMulta10 = rcq.FN("BDPERCMULTAFGTSCS").AsCurrency();
    if (rc.DemitidoNoMes && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2) && FPrimeiro) {
        // Sums the deposits of all the employee's shares in the month, not just this one: shares
        // of 135 and 65 give a base of 200. The filter on BDTAGFT is the same one that decides
        // BDPRIMEIRO, so both look at the same set of shares.
        for (const auto &p : ConexaoAtual()
                                 ->Query("select BDFGTSFT + BDFGTS13IND + BDFGTSFEIND + maxvalue(BDFGTSFEFT - "
                                         "BDFGTSFEIND, 0) + maxvalue(BDFGTS13FT - BDFGTS13IND, 0) from "
                                         "QRHF_EMP_TFOLHATOMADOR where BDCODEMP = ? and BDCODCOL = ? and "
                                         "BDREFTOMADOR = ? and BDTAGFT is null",
                                         {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia)})
                                 .rows)
            FFGTSMulta += p[0].AsCurrency();
        rc.SaldoFGTS = rcq.FN("bdsaldofgts").AsCurrency();
        FLinhasEstorno = LeLinhasEstornoOnline(*FRCE);
        rc.CalcFGTSMesAnterior = tabela::TextoParaBool(rcq.FN("bdFGTSMESANTERIOR").AsString());
        // The previous month's lines are read only when the termination says its FGTS was
        // calculated along; otherwise the list stays empty, as cleared above.
        if (rc.CalcFGTSMesAnterior)
            FLinhasMesAnterior = LeLinhasMesAnteriorOnline(*FRCA);
    }

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // The configuration depends on company and month. Going from 202401 to 202402, or to another
    // company, forces a reload; the next share of the same month does not.
    const bool recarrega = rc.CodEmp != FEmpConfiguracao || rc.Referencia != FRefConfiguracao;
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, recarrega, 1, rc.PlanoCC, true);
    FEmpConfiguracao = rc.CodEmp;
    FRefConfiguracao = rc.Referencia;

    // The whole list is replaced, so no item of the previous share can be posted with this one.
    FLinhasVerbas = LeLinhasVerbasOnline(*FRCV);
}

} // namespace folha
