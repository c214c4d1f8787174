// The accounting posting of one taker share of an intermittent convocation: its net pay, each of its pay
// items with a value and its FGTS amounts, on the taker's cost centre, each posting carrying the insert
// of its link row (company, employee, month, convocation, share order). A termination's amounts due once
// (the fine on the balance, the 13th-salary FGTS and the previous month the guide takes over) go with the
// first share only. Every history ends with " (Contrato intermitente)".
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/intermittent/uIntermitenteComum.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHATOMINTDBMGR.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
// Turns a number into text for history tokens, account codes and the values written straight into
// the SQL conditions further down.
std::string S(int n) { return std::to_string(n); }
// Packs a date into the yyyymm integer that BDREFTOMADOR holds, dropping the day: 15 March 2024
// gives 2024 * 100 + 3 = 202403. Plain integer comparison then orders months across a year's end,
// since 202312 is below 202401.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }
// Begins with a space because pLanca joins it directly to the end of the composed text.
const char *const kHistorico = " (Contrato intermitente)";
} // namespace

// Loads one share from the calculation still in memory; CarregaLinhasOnline is its counterpart for
// stored rows. It must run before ContabilizaFGTS, which relies on the FCalculo, DemitidoNoMes and
// TipoGRRF set here, and before ContabilizaClient, which posts what both have left in the fields.
// Nothing is posted here.
void TQRHF_EMP_TFOLHATOMINTMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaNormal &r,
                                          const TConvocacao &prConvocacao, const TTomadorDaParcela &prTomador) {
    TCalculo &calc = *prCalculo;
    FCalculo = prCalculo;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Starts from a fresh line so that nothing of the previous share stays behind; TipoGRRF, for
    // one, is assigned further down only under a condition.
    rc = TLinhaCalculoOnline();
    FCodContTI = prConvocacao.Codigo;
    FOrdem = prTomador.Ordem;
    FCodCC = prTomador.CodCC;
    FPlanoCC = prTomador.PlanoCC;
    FClassificacaoCC = prTomador.ClassificacaoCC;
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    rc.Referencia = calc.FReferencia;
    rc.Liquido = r.Liquido;
    rc.DataRescisao = calc.GetDataRescisao();
    rc.Classe = calc.GetClasse();
    // A taker without a plan of its own (zero or less) falls back to the employee's plan. This
    // value selects the account configuration, while FPlanoCC keeps the taker's own number for the
    // entries.
    rc.PlanoCC = prTomador.PlanoCC > 0 ? prTomador.PlanoCC : calc.GetPlanoCentrosDeCustos();
    // The null test comes first so that the month is compared only when a termination date exists.
    // A termination in another month leaves this false, and the share is then posted as ordinary
    // payroll.
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull() && calc.GetDataRescisao_AAAAMM() == rc.Referencia;
    rc.Transferido = rc.DemitidoNoMes && calc.GetTransferencia() != 0;
    // The guide type is read only for a termination in this month and when the calculation has its
    // TIntCalc; otherwise it keeps the fresh line's default.
    if (TIntCalc *ic = calc.GetIntCalc(); ic && rc.DemitidoNoMes)
        rc.TipoGRRF = ic->GetGRRFPResc();
    // The entry date: the termination's, else the end of the convocation's service.
    FDataLancamento = rc.DemitidoNoMes            ? rc.DataRescisao
                      : prConvocacao.Fim.IsNull() ? UltimoDiaMes(rc.Referencia)
                                                  : prConvocacao.Fim;
    // Created on first use and kept, so the later shares handled by this object work with the same
    // instance.
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // Needs the company, month and cost-centre plan already placed in rc above. The search flag
    // belongs to the calculation, not to this object, so its state carries over from one share to
    // the next.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, 1, rc.PlanoCC, true);
    // Cleared after the first selection, so the next share posted from the same calculation passes
    // false.
    calc.FBuscaConfiguracao = false;

    // Takes the items as the calculation holds them at this moment, so the call has to be made
    // while FVerbas, which must not be null, still has this share's items.
    FLinhasVerbas = LinhasVerbasComValorOnline(*calc.FVerbas, true);
    // Drops the previous share's termination lines; ContabilizaFGTS fills both lists again when
    // they apply.
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
}

// Prepares the FGTS side of the share without posting it. The result r gives this share's own
// deposits, while prParcelas gives the convocation's total, the base on which the fines are
// posted. Call it after AddOnLine and before ContabilizaClient.
void TQRHF_EMP_TFOLHATOMINTMGR::ContabilizaFGTS(bool prPrimeiro, const TResultadoFolhaNormal &r,
                                                const std::vector<const TResultadoFolhaNormal *> &prParcelas) {
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Kept for ContabilizaClient, which hands it to the termination routine so that amounts due
    // once can be tied to the first share.
    FPrimeiro = prPrimeiro;
    DepositosFGTSIntermitente(rc, r.ValFGTS, r.ValFGTSFeFol, r.ValFGTS13, r.ValFGTS13Ind, r.ValFGTSFeInd);
    // Restarts at zero and adds one total per result in the list: totals of 80.00 and 120.00 leave
    // 200.00, whichever share is being posted. The share in r is not added separately, so it
    // counts only if the list includes it. The pointers are dereferenced without a test and must
    // not be null.
    FFGTSConvocacao = Currency();
    for (const TResultadoFolhaNormal *p : prParcelas)
        FFGTSConvocacao += TotalDepositosFGTSIntermitente(rc.DemitidoNoMes, p->ValFGTS, p->ValFGTSFeFol, p->ValFGTS13,
                                                          p->ValFGTS13Ind, p->ValFGTSFeInd);
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
    // From here on only a termination in the month with guide type 1 or 2 matters, the same two
    // types ContabilizaClient tests. Other shares leave with both lists empty and their deposits
    // already set.
    if (!rc.DemitidoNoMes || !(rc.TipoGRRF == 1 || rc.TipoGRRF == 2) || !FCalculo)
        return;
    // The percentages and termination lines come from TCalculo itself, so a calculation of another
    // type ends the method here.
    auto *calculo = dynamic_cast<TCalculo *>(FCalculo);
    if (!calculo)
        return;
    TCalculo &calc = *calculo;
    // Both percentages are set before the first-share test, so each share of such a termination
    // has them, while the lines read below stay empty for the later shares.
    rc.PercMulta40 = calc.GetPercMulta40();
    rc.PercMulta10 = calc.GetPercMulta10();
    // The balance's fine and what the guide takes over are the employee's: posted once, with the first share.
    if (!prPrimeiro)
        return;
    LeFGTSRescisaoDoCalculo(calc, rc, FLinhasEstorno, FLinhasMesAnterior);
}

// Sets one named value in the array from which pLanca composes the history. A token has to be set
// before the posting that uses it, because the text is built inside each pLanca call. The
// termination routine receives this method as a callback.
void TQRHF_EMP_TFOLHATOMINTMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts the share held in the fields, first its net pay, then its items, then its FGTS. The fields
// may come from AddOnLine with ContabilizaFGTS or from CarregaLinhasOnline, and the result is
// built the same way from either. One of them must have run, since FConfiguracao is dereferenced
// without a test.
void TQRHF_EMP_TFOLHATOMINTMGR::ContabilizaClient() {
    // Without an object to collect the entries there is nothing to do, and the tokens stay
    // untouched.
    if (!FContabiliza)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(int(TTipoCalculoRH::tcalcFolhaNormal)));
    // Taken before the month's token is set, so it is the position that token gets when appended:
    // with one token already in the array, 1.
    FIndRef = int(FArrayComp.size());
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    const TDateTime data = FDataLancamento;
    // These five values follow the order of the first five columns in each insert below: company,
    // employee, month, convocation, share order. Changing the order here means changing it in the
    // three insert texts as well.
    const std::vector<Variant> chave{Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia),
                                     Variant(FCodContTI), Variant(FOrdem)};

    // The net pay is passed on only when its configuration has an account, so a missing one is
    // passed over without a message. For items and FGTS that test is left to pLanca, which reports
    // it.
    const TConf_Online_Lista *conf = ContaLiquidoOnline(*FConfiguracao, rc, data);
    // The insert has seven placeholders and six values are given: the last column, BDCHAVE, is not
    // among the parameters. The item and FGTS inserts are built the same way, with eight
    // placeholders and seven values.
    if (conf && conf->TemConta())
        pLanca(conf, ttoLiquido_Calculo_RH, 1, rc.Liquido,
               "insert into TOL_QRHF_EMP_TCALC_TOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
               "BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], chave[4], Variant(rc.CodEmp)}, false);

    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    // Both tokens are renewed before each posting so that the history names the right item. An
    // item with no configuration or with a zero value is dropped inside pLanca.
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // The account depends on the item's classification, on the entry date and on whether the
        // employee was terminated in the month, so one item can go to different accounts in a
        // normal month and in a termination.
        const TConf_Online_Lista *cv = ContaVerbaOnline(*FConfiguracao, rc.DemitidoNoMes, data, linha.Classificacao);
        pLanca(cv, ttoVerba_Calculo_RH, 2, linha.Valor,
               "insert into TOL_QRHF_EMP_TVERBA_TOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
               "BDCODVER, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], chave[4], Variant(linha.CodVer), Variant(rc.CodEmp)}, false);
    }

    SetToken("*TIPOFGTSCALC", "");
    // Common shape of the FGTS postings, used by the loop below and handed to the termination
    // routine as a callback. The formula goes into the link row and so tells apart the FGTS
    // amounts of one share. It captures local variables by reference and must not outlive this
    // call.
    const auto lancaFGTS = [&](const std::string &prFormula, const TConf_Online_Lista *prConf, Currency prValor,
                               const std::string &prPrefixo) {
        pLanca(prConf, ttoFGTS_Calculo_RH, 3, prValor,
               "insert into TOL_QRHF_EMP_TFGTS_TOMINT (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDCODCONTTI, BDORDEM, "
               "BDFORMULA, BDCODEMPSUC, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], chave[4], Variant(prFormula), Variant(rc.CodEmp)}, true,
               prPrefixo);
    };
    // A transferred employee is left out here even when the guide type is 1 or 2, and is posted
    // through the ordinary deposits below.
    const bool grrf = rc.DemitidoNoMes && !rc.Transferido && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2);
    if (grrf) {
        // The fines go once, with the first share, on the deposits of the whole convocation.
        ContabilizaFGTSRescisaoGRRFParcela(
            rc, FPrimeiro, FFGTSConvocacao, FLinhasEstorno, FLinhasMesAnterior, *FConfiguracao, *FConfiguracao, data,
            data, [this](const std::string &n, const std::string &v) { SetToken(n, v); }, lancaFGTS);
        // Leaves before the deposit loop, so a share handled by the termination routine does not
        // go through the plain deposits as well.
        return;
    }
    // The formula serves twice, as the key that finds the account and as the BDFORMULA of the link
    // row; the text goes into the history.
    struct Chave {
        const char *Formula, *Texto;
        Currency Valor;
    };
    std::vector<Chave> chaves;
    // Transfers use the ordinary keys even though the employee leaves in the month. For example, a
    // termination with guide type 0 posts its month deposit under FGTSFNRESCSEFIP, but with a
    // transfer the same amount goes under FGTSFNSEFIP.
    if (!rc.DemitidoNoMes || rc.Transferido)
        chaves = {{"FGTSFNSEFIP", "Folha normal", rc.FGTSMes},
                  {"FGTSFESEFIP", "Férias folha", rc.FGTSFerias},
                  {"FGTS13SSEFIP", "13º salário", rc.FGTS13}};
    else
        chaves = {{"FGTSFNRESCSEFIP", "(Rescisão) folha normal", rc.FGTSMes},
                  {"FGTSFERESCSEFIP", "(Rescisão) férias folha", rc.FGTSFerias},
                  {"FGTS13RESCSEFIP", "(Rescisão) 13º rescisão", rc.FGTS13}};
    // Each of the three deposits is tried; those at zero are dropped by pLanca and produce neither
    // an entry nor a message.
    for (const Chave &k : chaves) {
        SetToken("*TIPOFGTSCALC", k.Texto);
        lancaFGTS(k.Formula, FConfiguracao->getConfiguracao(k.Formula, data, tcoFGTSSEFIP, ""), k.Valor, "");
    }
}

// The one gate through which the share's postings pass. It ends in one of three ways: silently for
// no configuration or a zero value, with a message when the configuration has no accounts, or with
// an entry added. The link insert and its values travel inside that entry, so a link is handed
// over only along with its posting.
void TQRHF_EMP_TFOLHATOMINTMGR::pLanca(const TConf_Online_Lista *prConf, int prTipoHistorico, int prAgrupamento,
                                       Currency prValor, const std::string &prVinculo, std::vector<Variant> prParams,
                                       bool prFGTS, const std::string &prPrefixo) {
    if (!prConf || prValor.IsZero())
        return;
    // Composed before the account test because the messages quote it too. The order is the prefix,
    // the text made from the tokens, then the fixed ending.
    const std::string complemento =
        prPrefixo +
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, prTipoHistorico, 0, GetExibeInfColLan()) +
        kHistorico;
    if (!prConf->TemConta()) {
        // An item without accounts is reported; FGTS without accounts refuses the employee.
        if (!FInconsistencias)
            return;
        if (prFGTS)
            FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", prConf->wPlanoOnline,
                                                prConf->wClassifBusca);
        else
            FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       prConf->wPlanoOnline, prConf->wClassifBusca);
        return;
    }
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = FConfiguracao->GetCODPLANOONLINE();
    l.Chave = prConf->wChave;
    l.ChaveConfig = prConf->wChaveConfig;
    l.CodEmp = FLinhaCalculo.CodEmp;
    // Each entry of the share carries this one date, the same one ContabilizaClient uses to look
    // up the accounts.
    l.Data = FDataLancamento;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    // The taker's cost centre on each side that has an account.
    l.PlanoCC = FCodCC > 0 ? FPlanoCC : 0;
    // Debit and credit are tested separately, so an entry may have one side only. A side without
    // an account gets neither account nor cost centre.
    if (prConf->wDebitoProv > 0) {
        l.ContaDebito = Variant(S(prConf->wDebitoProv));
        l.CCDebito = FCodCC;
    }
    if (prConf->wCreditoProv > 0) {
        l.ContaCredito = Variant(S(prConf->wCreditoProv));
        l.CCCredito = FCodCC;
    }
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf->wHistoricoProv;
    l.Complemento = complemento;
    l.SqlVinculo = prVinculo;
    // The parameters arrived by value and are not read again, so they can be moved into the entry.
    l.ParamsVinculo = std::move(prParams);
    l.ClassifBusca = prConf->wClassifBusca;
    l.ClassifTitulo = prConf->wClassifTitulo;
    l.ClassiCCBusca = prConf->wClassiCCBusca;
    l.ClassiCCTitulo = prConf->wClassiCCTitulo;
    // The group is 1 for the net pay, 2 for items and 3 for FGTS; combined with the classification
    // it forms the key by which entries are grouped.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prAgrupamento, tcoaFolhaNormal, prConf->wClassifBusca);
    FContabiliza->AddLancamento(l);
}

// --- re-posting ----------------------------------------------------------------------------------------

std::vector<std::string> TQRHF_EMP_TFOLHATOMINTMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                  TDateTime prDataFim, int prCodEmp,
                                                                                  int, TInconsistencias_JOV *) {
    // Names the three link tables that ContabilizaClient fills. A new kind of link row needs its
    // table added here too, or its rows would outlast a re-posting of the period.
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_TOMINT", "TOL_QRHF_EMP_TFGTS_TOMINT", "TOL_QRHF_EMP_TVERBA_TOMINT"}, prCodEmp,
        PeriodoMesesOnline("BDREFTOMADOR", prDataIni, prDataFim));
}

// Selects whole months, as the days are dropped: 10 January to 5 March 2024 becomes 202401 to
// 202403. A null end date leaves the range open. The test on BDTAGFT keeps out the placeholder
// shares, and the alias calc has to match the one in the queries below.
std::string TQRHF_EMP_TFOLHATOMINTMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                           TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bdreftomador >= " + S(AnoMes(prDataIni)) +
           (prDataFim.IsNull() ? "" : " and calc.bdreftomador <= " + S(AnoMes(prDataFim))) +
           " and calc.BDTAGFT is null";
}

// Narrows the selection to one employee and exactly the month of the start date; the end date is
// not used.
std::string TQRHF_EMP_TFOLHATOMINTMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime, int prCodEmp, int,
                                                               int prCodCol, TInconsistencias_JOV *) {
    return " where calc.BDCODEMP = " + S(prCodEmp) + " and calc.BDCODCOL = " + S(prCodCol) +
           " and calc.BDREFTOMADOR = " + S(AnoMes(prDataIni)) + " and calc.BDTAGFT is null";
}

// Starts with "and", so it can only extend an existing condition. The values come from the current
// row of FRC, which must therefore stand on a share when this is called.
std::string TQRHF_EMP_TFOLHATOMINTMGR::GetWhereColab_Online() {
    // The items of the current share only.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.bdreftomador = " + S(RC_GetRef()) +
           " and calc.bdcodcontti = " + S(FRC->FN("BDCODCONTTI").AsInteger()) +
           " and calc.bdordem = " + S(FRC->FN("BDORDEM").AsInteger());
}

// Keeps the shares of a convocation together with the lowest order first, so the share marked
// BDPRIMEIRO precedes the others.
std::string TQRHF_EMP_TFOLHATOMINTMGR::GetOrdemCalc_Online() {
    return " order by calc.bdcodemp, calc.bdreftomador, calc.bdcodcol, calc.bdcodcontti, calc.bdordem";
}

// CarregaLinhasOnline reads these columns by alias, so renaming one here breaks the reading there.
// The termination is joined on the share's own month, hence its columns are null for a termination
// in another month. A share with no taker row survives the left join, while one without its
// convocation or its contract row is dropped.
std::string TQRHF_EMP_TFOLHATOMINTMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The taker row of the share is the one of its order in the latest allocation month not after the
    // share's month; the first share of the convocation (lowest order) carries the termination's amounts.
    return "select calc.BDCODEMP, calc.BDCODCOL, cad.BDNOMCOL, calc.bdreftomador BDREF, calc.BDLIQUIDO, "
           "coalesce(cla.bdgrupocla, vinc.BDCODCLA) bdclasse, toma.BDCODCENTRO bdplanoCC, toma.BDCODTPCC bdCODCC, "
           "calc.BDFGTSFT, calc.BDFGTSFEFT, calc.BDFGTS13FT, calc.BDFGTS13IND, calc.BDFGTSFEIND, "
           "res.BDDATARESCISAO, prep2.BDGRRF bdTIPOGRRF, res.BDSALDOFGTS bdsaldofgts, "
           "res.bdcalcfgtsmesant bdFGTSMESANTERIOR, res.BDPERFGTSRESC BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, "
           "case when pres.bdtipomov = 1 and res.BDCODEMP is not null then 'TRUE' else 'FALSE' end BDTRANSFERENCIA, "
           "calc.BDCODCONTTI, calc.BDORDEM, case when calc.BDORDEM = (select min(f2.BDORDEM) from "
           "QRHF_EMP_TFOLHATOMINT f2 where f2.BDCODEMP = calc.BDCODEMP and f2.BDCODCOL = calc.BDCODCOL and "
           "f2.BDREFTOMADOR = calc.BDREFTOMADOR and f2.BDCODCONTTI = calc.BDCODCONTTI and f2.BDTAGFT is null) then "
           "'TRUE' else 'FALSE' end BDPRIMEIRO, coalesce(cint.BDDATAFIMSERVTI, cint.BDDATAPAGTI) BDPAGAMENTO, "
           "calc.BDCODEMP BDCODEMPSUC "
           "from QRHF_EMP_TFOLHATOMINT calc "
           "join QRH_EMP_TINTERMITENTE cint on cint.BDCODEMP = calc.BDCODEMP and cint.BDCODCOL = calc.BDCODCOL and "
           "cint.BDCODCONTTI = calc.BDCODCONTTI "
           "left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = calc.BDCODEMP and cad.BDCODCOL = calc.BDCODCOL "
           "inner join VW_QRH_EMP_TCOLCON_VINC vinc on vinc.BDCODEMP = calc.BDCODEMP and vinc.BDCODCOL = "
           "calc.BDCODCOL "
           "left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = vinc.BDCODCLA "
           "left join SP_QRHF_RETORNA_TOMADOR_INT(null, null, calc.bdreftomador, null) toma on toma.BDCODEMP = "
           "calc.BDCODEMP and toma.BDCODCOL = calc.BDCODCOL and toma.BDORDEM = calc.BDORDEM and toma.BDCODCONTTI = "
           "calc.BDCODCONTTI "
           "left join QRH_EMP_TRESCISAO res on res.BDCODEMP = calc.BDCODEMP and res.BDCODCOL = calc.BDCODCOL and "
           "res.bdrefrescisao = calc.bdreftomador "
           "left join QRH_BASE_TPREPRESC pres on pres.BDCODPRES = res.bdcodpres "
           "left join QRH_EMP_TRESCISAO_PREP prep2 on prep2.BDCODEMP = res.BDCODEMP and prep2.BDCODCOL = "
           "res.BDCODCOL";
}

// The inner query is also named calc and exposes the key columns and BDTAGFT, so the conditions
// written for the shares can be applied to the items unchanged.
std::string TQRHF_EMP_TFOLHATOMINTMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    // The items with their share's mark, which the period's condition reads (a complementary payroll's
    // placeholder share is not posted).
    return "select calc.bdcodemp, calc.bdcodcol, calc.bdreftomador bdref, calc.bdordem, calc.bdcodcontti, "
           "calc.bdcodver, ver.bdtipocodver bdtipver, calc.bdvalvft bdvalor, v.bddescver BDDESCVER, v.bdclaver "
           "BDCLASSVER, v.BDCONTABILIZAVER "
           "from (select I.BDCODEMP, I.BDCODCOL, I.BDREFTOMADOR, I.BDORDEM, I.BDCODCONTTI, I.BDCODVER, I.BDVALVFT, "
           "F.BDTAGFT from QRHF_EMP_TVERBATOMINT I join QRHF_EMP_TFOLHATOMINT F on (F.BDCODEMP = I.BDCODEMP and "
           "F.BDCODCOL = I.BDCODCOL and F.BDREFTOMADOR = I.BDREFTOMADOR and F.BDCODCONTTI = I.BDCODCONTTI and "
           "F.BDORDEM = I.BDORDEM)) calc "
           "join vw_qrh_base_tverbas_ref ver on ver.bdcodver = calc.bdcodver "
           "join qrh_base_tverbas v on v.bdcodver = calc.bdcodver";
}

// Opens the previous month's and the reversal rows for the current employee and month, whose keys
// come from the current row, so that row must be in place beforehand.
void TQRHF_EMP_TFOLHATOMINTMGR::AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) {
    TCalculoPadraoMGR::AntesRecontabilizaCalcAtual(prMesAnterior, prEstorno);
    AbreLinhasFGTSRescisaoOnline(*prMesAnterior, *prEstorno, RC_GetCodEmp(), RC_GetCodCol(), RC_GetRef());
}

// Fills from the stored rows the fields that AddOnLine and ContabilizaFGTS fill from memory, after
// which ContabilizaClient can post the share. A field added to one path usually has to be set in
// the other as well.
void TQRHF_EMP_TFOLHATOMINTMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    rc = TLinhaCalculoOnline();
    // Has to come before the rest, because the date, the fines and the configuration below depend
    // on what this puts into the cleared line.
    LeLinhaCalculoOnline(rcq, rc);
    // The argument order matches the call in ContabilizaFGTS: month, holidays, 13th salary, then
    // the two indemnified amounts, 13th before holidays. Swapping two of them would compile and
    // post to the wrong accounts.
    DepositosFGTSIntermitente(rc, rcq.FN("BDFGTSFT").AsCurrency(), rcq.FN("BDFGTSFEFT").AsCurrency(),
                              rcq.FN("BDFGTS13FT").AsCurrency(), rcq.FN("BDFGTS13IND").AsCurrency(),
                              rcq.FN("BDFGTSFEIND").AsCurrency());
    FCodContTI = rcq.FN("BDCODCONTTI").AsInteger();
    FOrdem = rcq.FN("BDORDEM").AsInteger();
    FCodCC = rcq.FN("bdCODCC").AsInteger();
    FPlanoCC = rcq.FN("bdplanoCC").AsInteger();
    // The query returns this mark as the text TRUE or FALSE, hence the comparison with a string.
    FPrimeiro = rcq.FN("BDPRIMEIRO").AsString() == "TRUE";
    // Same choice as in AddOnLine, with BDPAGAMENTO in place of the convocation's end; the query
    // fills it with the end of service or, when that is null, the payment date.
    FDataLancamento = rc.DemitidoNoMes                 ? rc.DataRescisao
                      : rcq.FN("BDPAGAMENTO").IsNull() ? UltimoDiaMes(rc.Referencia)
                                                       : rcq.FN("BDPAGAMENTO").AsDateTime();
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
    rc.PercMulta40 = rcq.FN("BDPERCMULTAFGTS").AsCurrency();
    rc.PercMulta10 = rcq.FN("BDPERCMULTAFGTSCS").AsCurrency();
    FFGTSConvocacao = Currency();
    // The total is needed only where the fines are posted, so for later shares it stays at zero
    // and the table is not read. Values are taken by position, p[0] to p[4], and must keep the
    // order of the select list.
    if (rc.DemitidoNoMes && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2) && FPrimeiro) {
        // The fines' base: the deposits of every share of the convocation, as they were posted.
        for (const auto &p :
             ConexaoAtual()
                 ->Query("select BDFGTSFT, BDFGTSFEFT, BDFGTS13FT, BDFGTS13IND, BDFGTSFEIND from QRHF_EMP_TFOLHATOMINT "
                         "where BDCODEMP = ? and BDCODCOL = ? and BDREFTOMADOR = ? and BDCODCONTTI = ? and BDTAGFT "
                         "is null",
                         {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia), Variant(FCodContTI)})
                 .rows)
            FFGTSConvocacao += TotalDepositosFGTSIntermitente(true, p[0].AsCurrency(), p[1].AsCurrency(),
                                                              p[2].AsCurrency(), p[3].AsCurrency(), p[4].AsCurrency());
        rc.SaldoFGTS = rcq.FN("bdsaldofgts").AsCurrency();
        FLinhasEstorno = LeLinhasEstornoOnline(*FRCE);
        rc.CalcFGTSMesAnterior = tabela::TextoParaBool(rcq.FN("bdFGTSMESANTERIOR").AsString());
        // The previous month's lines are read only when the termination is marked as including
        // them; otherwise the list stays empty.
        if (rc.CalcFGTSMesAnterior)
            FLinhasMesAnterior = LeLinhasMesAnteriorOnline(*FRCA);
    }
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // The search flag is fixed at true here, whereas AddOnLine passes the calculation's own flag
    // and then clears it.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, true, 1, rc.PlanoCC, true);

    FLinhasVerbas = LeLinhasVerbasOnline(*FRCV);
}

} // namespace folha
