// The accounting posting of the complementary payroll of an intermittent convocation: its net pay, each
// pay item with a value and its FGTS amounts, dated on the payment date, each posting carrying the
// insert of its link row (company, employee, month complemented, payment date, convocation); and the
// answers to the re-posting driver over the payrolls paid in a period.
#include "engine/uCalculo.h"
#include "payroll/complementary/uContabilizaFolhaComplementar.h"
#include "payroll/intermittent/uFolhaComplementarIntermitenteDBMGR.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <cstdio>

namespace folha {

namespace {

//! The calculation type of the complementary payroll in the history texts.
constexpr int kTipoFolhaComplementar = 8;

std::string S(int n) { return std::to_string(n); }
std::string DataSql(TDateTime d) { return "'" + FormatDateTime("yyyy-mm-dd", d) + "'"; }

} // namespace

// Entry for a payroll still held by the calculation: it fills FLinhaCalculo, FCodContTI,
// FDataPagamentoOnline and FLinhasVerbas, then runs ContabilizaClient, which takes no arguments
// and works from those members. CarregaLinhasOnline fills the same members from stored rows for
// re-posting, so a new member the posting needs has to be set in both.
void TQRHF_EMP_TFOLHACOMPINTMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &r, int conv) {
    TCalculo &calc = *prCalculo;
    const TLinhaCalculoOnline &rc = FLinhaCalculo = LinhaCalculoComplementar(calc, r);
    FCodContTI = conv;
    FDataPagamentoOnline = r.DataPagFolhaComp;

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // calc.FBuscaConfiguracao goes where CarregaLinhasOnline passes its reload flag; it is cleared
    // afterwards, so the next payroll of the same calculation passes false unless something sets
    // it again.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, tcloPorCC, rc.PlanoCC,
                                        true);
    calc.FBuscaConfiguracao = false;

    FLinhasVerbas = VerbasComValor(calc);
    ContabilizaClient();
}

// Sets one token in FArrayComp, from which GetComplementoHistorico builds the history text, so a
// token has to be set before the text that uses it is built.
void TQRHF_EMP_TFOLHACOMPINTMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts the payroll held in the members in three steps: net pay, pay items, FGTS. Nothing happens
// without the accounting object or the configuration. Each step looks up its own configuration for
// the payment date, and a lookup that finds none skips that amount without a message.
void TQRHF_EMP_TFOLHACOMPINTMGR::ContabilizaClient() {
    if (!FContabiliza || !FConfiguracao)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TDateTime data = FDataPagamentoOnline;
    // Drops the tokens of the previous payroll, so that its item or FGTS texts cannot slip into
    // this one's histories.
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(kTipoFolhaComplementar));
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    FContabiliza->CriaLoteVerificacao();

    const TConf_Online_Lista *conf = ConfLiquidoComplementar(*FConfiguracao, rc, data);
    // Net pay without an account, or equal to zero, is passed over with no entry in
    // FInconsistencias. The link insert has six marks and five values: the values follow the
    // column order and the last mark, BDCHAVE, is not among them. The other two link inserts are
    // built the same way, so a column added to one of them belongs before BDCHAVE.
    if (conf && conf->TemConta() && !rc.Liquido.IsZero())
        pLanca(*conf,
               GetComplementoHistorico(FArrayComp, conf->wCompHistProv, ttoLiquido_Calculo_RH, thvNenhum,
                                       GetExibeInfColLan()),
               "insert into TOL_QRHF_EMP_TCALC_FN_FC_INT (BDCODCOL, BDREFFN, BDREFFC, BDCODEMP, BDCODCONTTI, BDCHAVE) "
               "values (?, ?, ?, ?, ?, ?)",
               {Variant(rc.CodCol), Variant(rc.Referencia), Variant(AnoMesDia(data)), Variant(rc.CodEmp),
                Variant(FCodContTI)},
               1, rc.Liquido);

    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // Items are found by classification: the formula argument is empty and the fixed prefix is
        // followed by the code that getClassificacaoVerba returns. FGTS does the reverse, with a
        // formula and an empty classification.
        const TConf_Online_Lista *cv = FConfiguracao->getConfiguracao(
            "", data, tcoVerbas, "02.004.000000001." + FConfiguracao->getClassificacaoVerba(linha.Classificacao));
        if (!cv)
            continue;
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, cv->wCompHistProv, ttoVerba_Calculo_RH, thvNenhum, GetExibeInfColLan());
        // With an account the item goes to pLanca whatever its value; the test for zero guards
        // only the message, so that an item worth nothing is not reported as unposted.
        if (cv->TemConta())
            pLanca(*cv, complemento,
                   "insert into TOL_QRHF_EMP_TVERBA_FCINT (BDCODCOL, BDCODVER, BDREFFN, BDREFFC, BDCODEMP, "
                   "BDCODCONTTI, BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
                   {Variant(rc.CodCol), Variant(linha.CodVer), Variant(rc.Referencia), Variant(AnoMesDia(data)),
                    Variant(rc.CodEmp), Variant(FCodContTI)},
                   2, linha.Valor);
        else if (!linha.Valor.IsZero() && FInconsistencias)
            FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       cv->wPlanoOnline, cv->wClassifBusca);
    }

    SetToken("*TIPOFGTSCALC", "");
    for (const TFGTSComplementar &f : FGTSComplementar(rc, data))
        pContabilizaFGTS(f.Formula, f.Tipo, f.Texto, f.Valor);
}

// Posts one FGTS amount, found by formula and type. A zero value or a missing configuration ends
// it quietly; a value whose configuration has no account is added as an error, where a pay item in
// the same position gives an informative entry.
void TQRHF_EMP_TFOLHACOMPINTMGR::pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto,
                                                  Currency prValor) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TDateTime data = FDataPagamentoOnline;
    const TConf_Online_Lista *conf = FConfiguracao->getConfiguracao(prFormula, data, prTipo, "");
    SetToken("*TIPOFGTSCALC", prTexto);
    if (!conf || prValor.IsZero())
        return;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, conf->wCompHistProv, ttoFGTS_Calculo_RH, thvNenhum, GetExibeInfColLan());
    // BDFORMULA keeps the link rows of one payroll's FGTS amounts apart. Company comes before
    // employee here, the opposite of the other two inserts, so the value list cannot be copied
    // from them.
    if (conf->TemConta())
        pLanca(*conf, complemento,
               "insert into TOL_QRHF_EMP_TFGTS_FC_INT (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDFORMULA, BDCODCONTTI, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia), Variant(AnoMesDia(data)),
                Variant(prFormula), Variant(FCodContTI)},
               3, prValor);
    else if (FInconsistencias)
        FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", conf->wPlanoOnline,
                                            conf->wClassifBusca);
}

// Turns one amount into a posting. Company, employee, month and date come from the members,
// accounts and classifications from prConf; prTipoAgrupamento is 1 for net pay, 2 for items and 3
// for FGTS. The link insert travels inside the posting and is not run here.
void TQRHF_EMP_TFOLHACOMPINTMGR::pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                                        const std::string &prVinculo, std::vector<Variant> prParamsVinculo,
                                        int prTipoAgrupamento, Currency prValor) {
    TLancamentoContabil l;
    l.Tipo = tcProvisao;
    l.CodPlanoOnline = FConfiguracao->GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = FLinhaCalculo.CodEmp;
    l.Data = FDataPagamentoOnline;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    // An account code of zero or less leaves that side unset, so a configuration with a credit
    // account alone gives a posting without a debit account.
    if (prConf.wDebitoProv > 0)
        l.ContaDebito = Variant(S(prConf.wDebitoProv));
    if (prConf.wCreditoProv > 0)
        l.ContaCredito = Variant(S(prConf.wCreditoProv));
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf.wHistoricoProv;
    // Employee 123 gives col:000123, while 1234567 is written whole, because the width is a
    // minimum. Sixteen bytes hold the longest int, eleven characters with its sign, and the
    // terminator.
    char col[16];
    std::snprintf(col, sizeof col, "%06d", FLinhaCalculo.CodCol);
    l.Complemento = prComplemento + " col:" + col;
    l.SqlVinculo = prVinculo;
    l.ParamsVinculo = std::move(prParamsVinculo);
    l.ClassifBusca = prConf.wClassifBusca;
    l.ClassifTitulo = prConf.wClassifTitulo;
    l.ClassiCCBusca = prConf.wClassiCCBusca;
    l.ClassiCCTitulo = prConf.wClassiCCTitulo;
    // The grouping key is given the kind of amount, its classification and the month complemented,
    // but not the employee, the convocation or the payment date.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipoAgrupamento, tcoaFolhaComplementar, prConf.wClassifBusca, 0, 0, 0,
                                            FLinhaCalculo.Referencia);
    FContabiliza->AddLancamento(l);
}

// --- re-posting: the payrolls paid between the dates ------------------------------------------------------

std::vector<std::string> TQRHF_EMP_TFOLHACOMPINTMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                   TDateTime prDataFim, int prCodEmp,
                                                                                   int, TInconsistencias_JOV *) {
    // These are the three link tables that the postings of ContabilizaClient insert into; a link
    // table added there has to be listed here as well, or its rows would be left behind when a
    // period is posted again.
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_FN_FC_INT", "TOL_QRHF_EMP_TFGTS_FC_INT", "TOL_QRHF_EMP_TVERBA_FCINT"}, prCodEmp,
        PeriodoPagamentoOnline(prDataIni, prDataFim));
}

std::string TQRHF_EMP_TFOLHACOMPINTMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                            TInconsistencias_JOV *) {
    // Both ends are included, and a null end date drops the upper limit. Company 3 and March 2024
    // give: where calc.bdcodemp = 3 and calc.bddatapagfc >= '2024-03-01' and calc.bddatapagfc <=
    // '2024-03-31'. The alias calc exists in both queries below, so the text fits either.
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bddatapagfc >= " + DataSql(prDataIni) +
           (prDataFim.IsNull() ? "" : " and calc.bddatapagfc <= " + DataSql(prDataFim));
}

std::string TQRHF_EMP_TFOLHACOMPINTMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                                int prNovoPlano, int prCodCol,
                                                                TInconsistencias_JOV *prInconsistencias) {
    return GetWhereCalc_Online(prDataIni, prDataFim, prCodEmp, prNovoPlano, prInconsistencias) +
           " and calc.bdcodcol = " + S(prCodCol);
}

// Starts with "and", so it has to follow a where clause, which must also supply the company, as no
// company condition is added here.
std::string TQRHF_EMP_TFOLHACOMPINTMGR::GetWhereColab_Online() {
    // The items of the current payroll only: employee, month, payment date and convocation.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.bdreffn = " + S(RC_GetRef()) +
           " and calc.bdreffc = " + S(FRC->FN("BDREFFC").AsInteger()) +
           " and calc.bdcodcontti = " + S(FRC->FN("BDCODCONTTI").AsInteger());
}

// Company and month lead the order, so payrolls that share a configuration arrive together and
// CarregaLinhasOnline reloads it only when one of the two changes.
std::string TQRHF_EMP_TFOLHACOMPINTMGR::GetOrdemCalc_Online() {
    return " order by calc.bdcodemp, calc.bdreffn, calc.bdcodcol, calc.bdcodcontti, calc.bdreffc";
}

// Returns the select and its joins without condition or order. The joins to the convocation and to
// VW_QRH_EMP_TCOLCON_VINC are inner, so a payroll lacking either yields no row; the termination
// tables are outer joined, so their columns are null when no termination matches the month
// complemented.
std::string TQRHF_EMP_TFOLHACOMPINTMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The two columns ending in "ind" move between the FGTS amounts: added to bdvalorfgts, taken
    // from bdvalorfgtsFE and bdvalorfgts13. With bdfgtsfc 80, bdfgtsfefc 30, bdfgtsfeind 10,
    // bdfgts13fc 20 and bdfgts13ind 5 the results are 95, 20 and 15, still 130 in total. BDDESCAUX
    // cuts the month out of BDREFFN: 202403 gives 03/2024.
    return "select calc.BDCODEMP, calc.BDCODCOL, colcad.BDNOMCOL, calc.bdreffn BDREF, calc.bdreffc BDREFFC, "
           "calc.bdliquido BDLIQUIDO, coalesce(classe.bdgrupocla, COLCON_VINC.BDCODCLA) bdclasse, "
           "cast(null as integer) bdplanoCC, cast(null as integer) bdCODCC, cast(null as varchar(30)) "
           "bdClassificacaoCC, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfc", "calc.bdfgtsfeind", "calc.bdfgts13ind"}, "+") +
           " bdvalorfgts, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfefc", "calc.bdfgtsfeind"}, "-") +
           " bdvalorfgtsFE, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgts13fc", "calc.bdfgts13ind"}, "-") +
           " bdvalorfgts13, res.bddatarescisao BDDATARESCISAO, res.bdsaldofgts bdsaldofgts, res.bdcalcfgtsmesant "
           "bdFGTSMESANTERIOR, prep2.BDGRRF bdTIPOGRRF, "
           "case when (pres.bdtipomov = 1) and (res.bddatarescisao is not null) then 'TRUE' else 'FALSE' end "
           "BDTRANSFERENCIA, calc.bddatapagfc BDPAGAMENTO, pres.BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, "
           "'Folha normal: ' || substring(cast(calc.BDREFFN as varchar(6)) from 5 for 2) || '/' || "
           "substring(cast(calc.BDREFFN as varchar(6)) from 1 for 4) || ', Contrato: ' || calc.BDCODCONTTI || ', "
           "Data: ' || " +
           TDateTime_JOV::DateFirebirdToStr("calc.bddatapagfc") +
           " BDDESCAUX, calc.bdcodcontti BDCODCONTTI, calc.BDCODEMP as BDCODEMPSUC "
           "from QRHF_EMP_TFOLHACOMPINT calc "
           "join QRH_EMP_TINTERMITENTE CINT on (CINT.BDCODEMP = calc.BDCODEMP and CINT.BDCODCOL = calc.BDCODCOL and "
           "CINT.BDCODCONTTI = calc.BDCODCONTTI) "
           "left outer join vw_qrh_emp_tcolcon_cad colcad on (calc.bdcodcol = colcad.bdcodcol and calc.bdcodemp = "
           "colcad.bdcodemp) "
           "join VW_QRH_EMP_TCOLCON_VINC COLCON_VINC on (COLCON_VINC.BDCODEMP = calc.BDCODEMP and "
           "COLCON_VINC.BDCODCOL = calc.BDCODCOL) "
           "left join QRH_BASE_TCLASSE CLASSE on (COLCON_VINC.BDCODCLA = CLASSE.BDCODCLA) "
           "left outer join qrh_emp_trescisao res on (calc.bdcodemp = res.bdcodemp and calc.bdcodcol = res.bdcodcol "
           "and calc.bdreffn = res.bdrefrescisao) "
           "left outer join qrh_base_tprepresc pres on (res.bdcodpres = pres.bdcodpres) "
           "left outer join QRH_EMP_TRESCISAO_PREP prep2 on (prep2.BDCODEMP = res.BDCODEMP and prep2.BDCODCOL = "
           "res.BDCODCOL)";
}

// Items are read through their header, which holds the payment date and the alias calc that the
// where texts use. The join needs all five identity columns: with fewer, an item would repeat for
// other payrolls of the same employee. The joins on bdcodver are inner, so an item whose code is
// in neither or only one of those sources is left out.
std::string TQRHF_EMP_TFOLHACOMPINTMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    return "select calc.bdcodemp, calc.bdcodcol, vercalc.bdreffn bdref, calc.bddatapagfc bddata, vercalc.bdcodver, "
           "ver.bdtipocodver bdtipver, vercalc.bdvalvfc bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, "
           "vercalc.bdcodcontti, calc.bddatapagfc BDPAGAMENTO "
           "from QRHF_EMP_TVERBAFCINT vercalc "
           "join QRHF_EMP_TFOLHACOMPINT calc on (vercalc.bdcodemp = calc.bdcodemp and vercalc.bdcodcol = "
           "calc.bdcodcol and vercalc.bdreffn = calc.bdreffn and vercalc.bdreffc = calc.bdreffc and "
           "vercalc.bdcodcontti = calc.bdcodcontti) "
           "join vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vercalc.bdcodver) "
           "join qrh_base_tverbas v on (v.bdcodver = vercalc.bdcodver)";
}

// Counterpart of AddOnLine for stored payrolls: it loads the members from FRC and FRCV and stops
// there, without posting. BDCODCONTTI and BDPAGAMENTO are names given by GetSqlCalc_Online, so
// renaming them there breaks these reads at run time, not at compile time.
void TQRHF_EMP_TFOLHACOMPINTMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    LeLinhasComplementarOnline(rcq, *FRCV, rc, FLinhasVerbas);
    FCodContTI = rcq.FN("BDCODCONTTI").AsInteger();
    FDataPagamentoOnline = rcq.FN("BDPAGAMENTO").AsDateTime();

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // Reloads only when company or month differs from the last payroll loaded: after company 1
    // with 202403, another payroll of 202403 gives false and one of 202404 gives true. The pair is
    // remembered below for the next comparison.
    const bool recarrega = rc.CodEmp != FEmpConfiguracao || rc.Referencia != FRefConfiguracao;
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, recarrega, 1, 0, true);
    FEmpConfiguracao = rc.CodEmp;
    FRefConfiguracao = rc.Referencia;
}

} // namespace folha
