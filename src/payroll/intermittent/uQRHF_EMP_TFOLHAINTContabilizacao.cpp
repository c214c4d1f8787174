// The accounting posting of one convocation of the intermittent payroll: its net pay, each of its pay
// items with a value and its FGTS amounts (at a termination with a GRRF also the fines and the FGTS
// the guide takes over), each posting carrying the insert of its link row (company, employee, month,
// convocation), in a batch of the convocation's own; every history ends with " (Contrato intermitente)".
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/intermittent/uIntermitenteComum.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLHAINTDBMGR.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
// Used both for history tokens and for numbers joined into SQL text; as it takes an int only, the
// SQL built with it needs no quoting.
std::string S(int n) { return std::to_string(n); }
// Gives the month in the form the BDREFFN column holds: 15 March 2024 becomes 2024 * 100 + 3 =
// 202403. Months in this form compare in calendar order even across a year's end (202312 <
// 202401), which the period conditions below rely on.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }
// Starts with a space because pLanca joins it straight onto the history text; the messages about
// missing accounts carry it too.
const char *const kHistorico = " (Contrato intermitente)";

//! A termination's amounts due once (the balance's fine, the 13th-salary FGTS taken back, the previous
//! month) go with one convocation of the month, the first of the employee's answered convocations that
//! touch it; the others post the fine on their own deposits only.
bool LevaValoresDaRescisao(int prEmp, int prCol, int prRef, int prConvocacao) {
    TSQLMGR::Emprestimo q;
    // Two ranges overlap when each starts no later than the other ends, hence the start against
    // the month's last day and the end against its first. A service from 28 January to 3 February
    // therefore counts in both months. Without an end date the service is taken as its starting
    // day alone. The join to QRH_EMP_TINTERMITENTE_ACEI leaves out convocations without an answer
    // row.
    q->CommandText("select min(CINT.BDCODCONTTI) from QRH_EMP_TINTERMITENTE CINT join QRH_EMP_TINTERMITENTE_ACEI ACEI "
                   "on (ACEI.BDCODEMP = CINT.BDCODEMP and ACEI.BDCODCOL = CINT.BDCODCOL and ACEI.BDCODCONTTI = "
                   "CINT.BDCODCONTTI) where CINT.BDCODEMP = ? and CINT.BDCODCOL = ? and CINT.BDDATAINISERVTI <= ? and "
                   "coalesce(CINT.BDDATAFIMSERVTI, CINT.BDDATAINISERVTI) >= ?",
                   {Variant(prEmp), Variant(prCol), Variant(UltimoDiaMes(prRef)), Variant(PrimeiroDiaMes(prRef))});
    // min() without a group returns one row even when nothing matches, with a null in it. Null
    // answers true, so the termination's values still go out when no answered convocation touches
    // the month. With convocations 5 and 8 the minimum is 5: convocation 5 gets true (5 >= 5) and
    // 8 gets false (5 >= 8).
    const Variant primeira = q->Fields(0).Value();
    return primeira.IsNull() || primeira.AsInteger() >= prConvocacao;
}
} // namespace

// Fills the row, the pay items and the termination lists from a calculation still in memory, the
// state ContabilizaClient later posts from. CarregaLinhasOnline fills the same members from the
// stored payroll, so a field that the posting starts to use has to be set in both.
void TFolhaIntermitenteMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaNormal &r,
                                      const TConvocacao &prConvocacao) {
    TCalculo &calc = *prCalculo;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Starts from a blank row, since some fields below are assigned only at a termination and
    // would otherwise keep the values of the previous convocation.
    rc = TLinhaCalculoOnline();
    Set_RC_CONTRATOINTERMITENTE(prConvocacao.Codigo);
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    rc.Referencia = calc.FReferencia;
    rc.Liquido = r.Liquido;
    rc.DataRescisao = calc.GetDataRescisao();
    rc.Classe = calc.GetClasse();
    rc.PlanoCC = calc.GetPlanoCentrosDeCustos();
    // Needs the reference assigned above. A termination on 15 March 2024 counts for 202403 and not
    // for 202404; the null test comes first so that a worker without a termination never reaches
    // the month comparison.
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull() && calc.GetDataRescisao_AAAAMM() == rc.Referencia;
    // A transfer is a kind of dismissal in this row: Transferido is true only together with
    // DemitidoNoMes, and ContabilizaClient tests both to choose the FGTS keys.
    rc.Transferido = rc.DemitidoNoMes && calc.GetTransferencia() != 0;
    if (TIntCalc *ic = calc.GetIntCalc(); ic && rc.DemitidoNoMes)
        rc.TipoGRRF = ic->GetGRRFPResc();
    // The entry date: the termination's, else the end of the convocation's service.
    RC_SetData_Pagamento(rc.DemitidoNoMes            ? rc.DataRescisao
                         : prConvocacao.Fim.IsNull() ? UltimoDiaMes(rc.Referencia)
                                                     : prConvocacao.Fim);

    // Created at first use and kept in the manager, so later convocations reuse the same object
    // and only select the plan again.
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // The search flag belongs to the calculation and is switched off right after, so the next
    // convocation posted from the same TCalculo passes false here. CarregaLinhasOnline has no such
    // flag and passes true every time.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, 1, rc.PlanoCC, true);
    calc.FBuscaConfiguracao = false;

    FLinhasVerbas = LinhasVerbasComValorOnline(*calc.FVerbas, true);

    // Has to follow the assignment of DemitidoNoMes, because the split of the indemnified deposits
    // depends on it.
    DepositosFGTSIntermitente(rc, r.ValFGTS, r.ValFGTSFeFol, r.ValFGTS13, r.ValFGTS13Ind, r.ValFGTSFeInd);

    // A termination whose FGTS goes to the GRRF: its fines and what the guide takes over.
    FLinhasEstorno.clear();
    // Both lists are emptied ahead of the branch and of its early return; otherwise the rows of an
    // earlier convocation would be handed on to the GRRF posting of this one.
    FLinhasMesAnterior.clear();
    if (rc.DemitidoNoMes && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2)) {
        // The percentages are set before asking which convocation carries the termination's
        // values, because the others still post the fine on their own deposits. Those others
        // return just below, with the two lists empty.
        rc.PercMulta40 = calc.GetPercMulta40();
        rc.PercMulta10 = calc.GetPercMulta10();
        if (!LevaValoresDaRescisao(rc.CodEmp, rc.CodCol, rc.Referencia, FCodContTI))
            return;
        LeFGTSRescisaoDoCalculo(calc, rc, FLinhasEstorno, FLinhasMesAnterior);
    }
}

// The tokens are shared state: pLanca builds each history from FArrayComp at the moment it is
// called, so a token has to be set before the posting that uses it and stays in force until it is
// set again.
void TFolhaIntermitenteMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts what AddOnLine or CarregaLinhasOnline left in the members, in the order net pay, pay
// items, FGTS. Each amount passes through pLanca, which decides whether it is posted, reported or
// dropped.
void TFolhaIntermitenteMGR::ContabilizaClient() {
    if (!FContabiliza)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    FContabiliza->CriaLoteVerificacao();
    // Drops the tokens of the previous convocation, so that none of its texts can show up in these
    // histories.
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(int(TTipoCalculoRH::tcalcFolhaNormal)));
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    const TDateTime data = FDataLancamento;
    // The values are bound by position: company, employee, month, convocation, in the order of the
    // first four columns of the three link inserts. Changing the order here means changing it in
    // each insert.
    const std::vector<Variant> chave{Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia),
                                     Variant(FCodContTI)};

    const TConf_Online_Lista *conf = ContaLiquidoOnline(*FConfiguracao, rc, data);
    // The account is tested here as well as in pLanca, so a net pay without accounts is skipped
    // without a message; left to pLanca, it would be reported as a pay item. The insert has six
    // placeholders and five values: the one for BDCHAVE is not supplied here, which is why that
    // column stands last in each link insert.
    if (conf && conf->TemConta())
        pLanca(conf, ttoLiquido_Calculo_RH, 1, rc.Liquido, data,
               "insert into TOL_QRHF_EMP_TCALC_INT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODEMPSUC, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], Variant(rc.CodEmp)}, false);

    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // The account depends on the item's classification and on whether the worker left in the
        // month. A transfer counts as leaving here, whereas the FGTS keys further down treat it as
        // an ordinary month.
        const TConf_Online_Lista *cv = ContaVerbaOnline(*FConfiguracao, rc.DemitidoNoMes, data, linha.Classificacao);
        // The item's code is part of the link row, so each pay item of the convocation has a link
        // of its own. The false makes a missing account a notice and not an error.
        pLanca(cv, ttoVerba_Calculo_RH, 2, linha.Valor, data,
               "insert into TOL_QRHF_EMP_TVERBA_INT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDCODEMPSUC, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], Variant(linha.CodVer), Variant(rc.CodEmp)}, false);
    }

    SetToken("*TIPOFGTSCALC", "");
    // Fixes what the FGTS postings have in common, so that the GRRF routine and the loop at the
    // end post alike. The formula goes into the link row and tells the FGTS amounts of one
    // convocation apart; the true passed to pLanca turns a missing account into an error.
    const auto lancaFGTS = [&](const std::string &prFormula, const TConf_Online_Lista *prConf, Currency prValor,
                               const std::string &prPrefixo) {
        pLanca(prConf, ttoFGTS_Calculo_RH, 3, prValor, data,
               "insert into TOL_QRHF_EMP_TFGTS_INT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDFORMULA, BDCODEMPSUC, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], Variant(prFormula), Variant(rc.CodEmp)}, true, prPrefixo);
    };
    // A transfer is kept out even when its TipoGRRF is 1 or 2; it goes on to the ordinary keys
    // below.
    const bool grrf = rc.DemitidoNoMes && !rc.Transferido && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2);
    if (grrf) {
        // The routine receives the token setter and the posting as functions, so its amounts also
        // go through pLanca and get the same link rows and suffix. The configuration and the date
        // are each passed twice, as this payroll uses one of each for both arguments.
        ContabilizaFGTSRescisaoGRRF(
            rc, FLinhasEstorno, FLinhasMesAnterior, *FConfiguracao, *FConfiguracao, data, data,
            [this](const std::string &n, const std::string &v) { SetToken(n, v); }, lancaFGTS);
        // Leaves before the SEFIP keys, since the same deposits would otherwise be posted a second
        // time.
        return;
    }
    struct Chave {
        const char *Formula, *Texto;
        Currency Valor;
    };
    std::vector<Chave> chaves;
    // Only a real dismissal outside the GRRF takes the RESC keys. Dismissed with TipoGRRF 0: grrf
    // is false and FGTSFNRESCSEFIP is used. Transferred with TipoGRRF 1: grrf is false too, but
    // Transferido leads to FGTSFNSEFIP, as in a month without a termination.
    if (!rc.DemitidoNoMes || rc.Transferido)
        chaves = {{"FGTSFNSEFIP", "Folha normal", rc.FGTSMes},
                  {"FGTSFESEFIP", "Férias folha", rc.FGTSFerias},
                  {"FGTS13SSEFIP", "13º salário", rc.FGTS13}};
    else
        chaves = {{"FGTSFNRESCSEFIP", "(Rescisão) folha normal", rc.FGTSMes},
                  {"FGTSFERESCSEFIP", "(Rescisão) férias folha", rc.FGTSFerias},
                  {"FGTS13RESCSEFIP", "(Rescisão) 13º rescisão", rc.FGTS13}};
    // The amounts need no test here: pLanca drops a zero, which is what happens to the 13th-salary
    // entry when the deposit split has left it at 0. The token is set before the call because the
    // history is built inside it.
    for (const Chave &k : chaves) {
        SetToken("*TIPOFGTSCALC", k.Texto);
        lancaFGTS(k.Formula, FConfiguracao->getConfiguracao(k.Formula, data, tcoFGTSSEFIP, ""), k.Valor, "");
    }
}

// Ends in one of three ways: nothing at all for a missing configuration or a zero value, a message
// for a configuration without accounts, or a posting added to the batch. The row and the tokens
// come from the members, so both must already be those of the current convocation.
void TFolhaIntermitenteMGR::pLanca(const TConf_Online_Lista *prConf, int prTipoHistorico, int prAgrupamento,
                                   Currency prValor, TDateTime prData, const std::string &prVinculo,
                                   std::vector<Variant> prParams, bool prFGTS, const std::string &prPrefixo) {
    // Tested before the accounts, so a zero amount never produces a message about accounts that
    // are missing.
    if (!prConf || prValor.IsZero())
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Built ahead of the account test because the messages quote it as well. The order is fixed:
    // the caller's prefix, the configured text with its tokens filled in, then the suffix.
    const std::string complemento =
        prPrefixo +
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, prTipoHistorico, 0, GetExibeInfColLan()) +
        kHistorico;
    // Without a list of inconsistencies to write to, the amount is left out with no trace.
    if (!prConf->TemConta()) {
        // An item without accounts is reported; FGTS without accounts refuses the convocation.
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
    l.CodEmp = rc.CodEmp;
    l.Data = prData;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    // A side is filled only for an account code above 0; the other keeps its initial value, so a
    // configuration with just a debit or just a credit gives a posting with one side set.
    if (prConf->wDebitoProv > 0)
        l.ContaDebito = Variant(S(prConf->wDebitoProv));
    if (prConf->wCreditoProv > 0)
        l.ContaCredito = Variant(S(prConf->wCreditoProv));
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf->wHistoricoProv;
    l.Complemento = complemento;
    // The link insert travels with the posting and is not run here. The parameters are moved
    // because this function received its own copy of them.
    l.SqlVinculo = prVinculo;
    l.ParamsVinculo = std::move(prParams);
    l.ClassifBusca = prConf->wClassifBusca;
    l.ClassifTitulo = prConf->wClassifTitulo;
    l.ClassiCCBusca = prConf->wClassiCCBusca;
    l.ClassiCCTitulo = prConf->wClassiCCTitulo;
    // The group number separates net pay (1), pay items (2) and FGTS (3); with the classification
    // it forms the key for grouping postings.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prAgrupamento, tcoaFolhaNormal, prConf->wClassifBusca);
    FContabiliza->AddLancamento(l);
}

// Names the three link tables that ContabilizaClient writes to. A further link table has to be
// added here too, or its rows would be missed when the period's links are deleted.
std::vector<std::string> TFolhaIntermitenteMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                              int prCodEmp, int,
                                                                              TInconsistencias_JOV *) {
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_INT", "TOL_QRHF_EMP_TFGTS_INT", "TOL_QRHF_EMP_TVERBA_INT"}, prCodEmp,
        PeriodoMesesOnline("BDREFFN", prDataIni, prDataFim));
}

// Compares whole months, both ends included: from 15 January to 10 March 2024 gives BDREFFN from
// 202401 to 202403, whatever the days. A null end date leaves the period open.
std::string TFolhaIntermitenteMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                       TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.BDREFFN >= " + S(AnoMes(prDataIni)) +
           (prDataFim.IsNull() ? "" : " and calc.BDREFFN <= " + S(AnoMes(prDataFim)));
}

// Takes a single month, that of the start date; the end date is ignored.
std::string TFolhaIntermitenteMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime, int prCodEmp, int,
                                                           int prCodCol, TInconsistencias_JOV *) {
    return " where calc.BDCODEMP = " + S(prCodEmp) + " and calc.BDCODCOL = " + S(prCodCol) +
           " and calc.BDREFFN = " + S(AnoMes(prDataIni));
}

// Begins with " and", so it can only follow a where condition, and it reads the current row of
// FRC, which must already be open and placed on a convocation. Without the convocation's code, a
// worker called twice in a month would get the items of both under each header.
std::string TFolhaIntermitenteMGR::GetWhereColab_Online() {
    // The items of the current convocation only.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.BDREFFN = " + S(RC_GetRef()) +
           " and calc.bdcodcontti = " + S(FRC->FN("BDCODCONTTI").AsInteger());
}

// Keeps the convocations of one worker and month next to each other, in the order of their codes.
std::string TFolhaIntermitenteMGR::GetOrdemCalc_Online() {
    return " order by calc.bdcodemp, calc.bdreffn, calc.bdcodcol, calc.bdcodcontti";
}

// Carries no where, which the conditions above add on the alias calc. The termination is joined by
// month, so its columns and the GRRF type are null for a worker who didn't leave in BDREFFN, and
// BDTRANSFERENCIA is then 'FALSE'. The inner join to the contract view leaves out headers without
// a row there. BDPAGAMENTO is the end of the service, or BDDATAPAGTI without one. BDDESCAUX turns
// 202403 into "Competência: 03/2024". CarregaLinhasOnline reads several columns by these names, so
// an alias can't change alone.
std::string TFolhaIntermitenteMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The termination of the month and its preparation decide the keys, as the calculation posted them.
    return "select calc.BDCODEMP, calc.BDCODCOL, cad.BDNOMCOL, calc.BDREFFN BDREF, calc.BDLIQUIDO, "
           "coalesce(cla.bdgrupocla, vinc.BDCODCLA) bdclasse, cast(null as integer) bdplanoCC, "
           "cast(null as integer) bdCODCC, cast(null as varchar(30)) bdClassificacaoCC, calc.BDFGTSFN, "
           "calc.BDFGTSFEFN, calc.BDFGTS13FN, "
           "calc.BDFGTS13IND, calc.BDFGTSFEIND, res.BDDATARESCISAO, prep2.BDGRRF bdTIPOGRRF, res.BDSALDOFGTS, "
           "res.bdcalcfgtsmesant bdFGTSMESANTERIOR, res.BDPERFGTSRESC BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, "
           "case when pres.bdtipomov = 1 and res.BDCODEMP is not null then 'TRUE' else 'FALSE' end BDTRANSFERENCIA, "
           "'Competência: ' || substring(cast(calc.BDREFFN as varchar(6)) from 5 for 2) || '/' || "
           "substring(cast(calc.BDREFFN as varchar(6)) from 1 for 4) BDDESCAUX, "
           "calc.BDCODCONTTI, coalesce(cint.BDDATAFIMSERVTI, cint.BDDATAPAGTI) BDPAGAMENTO, calc.BDCODEMP BDCODEMPSUC "
           "from QRHF_EMP_TFOLHAINT calc "
           "join QRH_EMP_TINTERMITENTE cint on cint.BDCODEMP = calc.BDCODEMP and cint.BDCODCOL = calc.BDCODCOL and "
           "cint.BDCODCONTTI = calc.BDCODCONTTI "
           "left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = calc.BDCODEMP and cad.BDCODCOL = calc.BDCODCOL "
           "inner join VW_QRH_EMP_TCOLCON_VINC vinc on vinc.BDCODEMP = calc.BDCODEMP and vinc.BDCODCOL = "
           "calc.BDCODCOL "
           "left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = vinc.BDCODCLA "
           "left join QRH_EMP_TRESCISAO res on res.BDCODEMP = calc.BDCODEMP and res.BDCODCOL = calc.BDCODCOL and "
           "res.bdrefrescisao = calc.BDREFFN "
           "left join QRH_BASE_TPREPRESC pres on pres.BDCODPRES = res.bdcodpres "
           "left join QRH_EMP_TRESCISAO_PREP prep2 on prep2.BDCODEMP = res.BDCODEMP and prep2.BDCODCOL = "
           "res.BDCODCOL";
}

// Both joins are inner, so an item whose code is missing from the view or from the table of pay
// items doesn't come back. The alias calc and the column bdcodcontti are what GetWhereColab_Online
// refers to.
std::string TFolhaIntermitenteMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    return "select calc.bdcodemp, calc.bdcodcol, calc.bdreffn bdref, calc.bdcodcontti, calc.bdcodver, "
           "ver.bdtipocodver bdtipver, calc.bdvalvfn bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, "
           "v.BDCONTABILIZAVER "
           "from QRHF_EMP_TVERBAINT calc "
           "join vw_qrh_base_tverbas_ref ver on ver.bdcodver = calc.bdcodver "
           "join qrh_base_tverbas v on v.bdcodver = calc.bdcodver";
}

// The rows are opened by company, employee and month, without the convocation, so each convocation
// of the worker in that month sees the same ones. CarregaLinhasOnline decides which of them takes
// the rows over.
void TFolhaIntermitenteMGR::AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) {
    TCalculoPadraoMGR::AntesRecontabilizaCalcAtual(prMesAnterior, prEstorno);
    AbreLinhasFGTSRescisaoOnline(*prMesAnterior, *prEstorno, RC_GetCodEmp(), RC_GetCodCol(), RC_GetRef());
}

// Rebuilds from the open queries what AddOnLine takes from the calculation, so that
// ContabilizaClient can post a stored payroll again. FRC must be on the header to post.
void TFolhaIntermitenteMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    rc = TLinhaCalculoOnline();
    // Comes first because the steps below depend on what it reads: the deposits and the date on
    // DemitidoNoMes, the GRRF test on TipoGRRF, the configuration on the company and the month.
    LeLinhaCalculoOnline(rcq, rc);
    DepositosFGTSIntermitente(rc, rcq.FN("BDFGTSFN").AsCurrency(), rcq.FN("BDFGTSFEFN").AsCurrency(),
                              rcq.FN("BDFGTS13FN").AsCurrency(), rcq.FN("BDFGTS13IND").AsCurrency(),
                              rcq.FN("BDFGTSFEIND").AsCurrency());
    Set_RC_CONTRATOINTERMITENTE(rcq.FN("BDCODCONTTI").AsInteger());
    // A dismissal takes the termination's date. Otherwise BDPAGAMENTO applies, in which the query
    // has already replaced a missing end of service by BDDATAPAGTI; the month's last day is used
    // only when both are null.
    RC_SetData_Pagamento(rc.DemitidoNoMes                 ? rc.DataRescisao
                         : rcq.FN("BDPAGAMENTO").IsNull() ? UltimoDiaMes(rc.Referencia)
                                                          : rcq.FN("BDPAGAMENTO").AsDateTime());
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
    // Read outside the condition below, so that a convocation which doesn't carry the
    // termination's balance still has the percentages for the fine on its own deposits.
    rc.PercMulta40 = rcq.FN("BDPERCMULTAFGTS").AsCurrency();
    rc.PercMulta10 = rcq.FN("BDPERCMULTAFGTSCS").AsCurrency();
    // The order of the tests matters for cost: LevaValoresDaRescisao runs a query, and it is
    // reached only for a dismissal with a GRRF.
    if (rc.DemitidoNoMes && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2) &&
        LevaValoresDaRescisao(rc.CodEmp, rc.CodCol, rc.Referencia, FCodContTI)) {
        rc.SaldoFGTS = rcq.FN("BDSALDOFGTS").AsCurrency();
        FLinhasEstorno = LeLinhasEstornoOnline(*FRCE);
        // The flag is stored as text and converted first, as it decides whether the previous
        // month's rows are read at all; unset, the list stays empty.
        rc.CalcFGTSMesAnterior = tabela::TextoParaBool(rcq.FN("bdFGTSMESANTERIOR").AsString());
        if (rc.CalcFGTSMesAnterior)
            FLinhasMesAnterior = LeLinhasMesAnteriorOnline(*FRCA);
    }

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, true, 1, rc.PlanoCC, true);

    FLinhasVerbas = LeLinhasVerbasOnline(*FRCV);
}

} // namespace folha
