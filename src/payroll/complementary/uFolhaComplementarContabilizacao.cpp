// The accounting posting of a complementary payroll: its net pay, each pay item with a value and its
// FGTS amounts, dated on the payment date, each posting carrying the insert of its link row (company,
// employee, month complemented, payment date); and the answers to the re-posting driver over the
// payrolls paid in a period.
#include "engine/uCalculo.h"
#include "payroll/complementary/uContabilizaFolhaComplementar.h"
#include "payroll/complementary/uFolhaComplementarDBMGR.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {

//! The complementary payroll's grouping of online postings.
constexpr int kAgrupaFolhaComplementar = 2;
//! The calculation type of the complementary payroll in the history texts.
constexpr int kTipoFolhaComplementar = 8;

std::string S(int n) { return std::to_string(n); }
// Writes a date as a quoted SQL literal, so 5 March 2024 becomes '2024-03-05'. The format has no
// time part, so period limits are whole days.
std::string DataSql(TDateTime d) { return "'" + FormatDateTime("yyyy-mm-dd", d) + "'"; }

} // namespace

// Posts a payroll from its calculation result. It fills the members that ContabilizaClient works
// from (calculation line, payment date, configuration and pay items) and then calls it.
// CarregaLinhasOnline fills the same members from the stored rows and AddOnLineAgrupado from the
// cache, so a new input to the posting has to be filled in all three.
void TFolhaComplementarMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &r) {
    TCalculo &calc = *prCalculo;
    // The line is copied into the member and rc refers to that member, so pLanca and
    // pContabilizaFGTS later read the same row.
    const TLinhaCalculoOnline &rc = FLinhaCalculo = LinhaCalculoComplementar(calc, r);
    FDataPagamentoOnline = r.DataPagFolhaComp;

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // The calculation's flag asks for the configuration to be searched again. It is cleared right
    // after, so further postings with the same TCalculo do not repeat the request.
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, 1, rc.PlanoCC, true);
    calc.FBuscaConfiguracao = false;

    FLinhasVerbas = VerbasComValor(calc);
    ContabilizaClient();
}

// Tokens feed the history text: GetComplementoHistorico receives the whole array, so a token must
// be set before the text that uses it is built.
void TFolhaComplementarMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Posts in a fixed order: net pay, pay items, then FGTS. It takes no arguments and relies on the
// members its caller has filled; without a posting target or a configuration it does nothing.
void TFolhaComplementarMGR::ContabilizaClient() {
    if (!FContabiliza || !FConfiguracao)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TDateTime data = FDataPagamentoOnline;
    // Tokens of the previous payroll are dropped first, or its employee and item could show up in
    // this one's history texts.
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(kTipoFolhaComplementar));
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    FContabiliza->CriaLoteVerificacao();

    const TConf_Online_Lista *conf = ConfLiquidoComplementar(*FConfiguracao, rc, data);
    // A zero net pay, a missing configuration or one without accounts skips this posting with no
    // message. The four parameters follow the column order of the insert and stop before BDCHAVE,
    // which is not supplied here. AnoMesDia turns the payment date into BDREFFC, so 10 May 2024
    // gives 20240510.
    if (conf && conf->TemConta() && !rc.Liquido.IsZero())
        pLanca(*conf,
               GetComplementoHistorico(FArrayComp, conf->wCompHistProv, ttoLiquido_Calculo_RH, 0, GetExibeInfColLan()),
               "insert into TOL_QRHF_EMP_TCALC_FN_FC (BDCODCOL, BDREFFN, BDREFFC, BDCODEMP, BDCHAVE) values (?, ?, ?, "
               "?, ?)",
               {Variant(rc.CodCol), Variant(rc.Referencia), Variant(AnoMesDia(data)), Variant(rc.CodEmp)}, 1,
               rc.Liquido);

    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaVerbaOnline &linha : FLinhasVerbas) {
        SetToken("*VERBA", S(linha.CodVer));
        SetToken("*DESCVERBA", linha.Descricao);
        // Items are searched by a fixed prefix followed by the classification of the item, while
        // FGTS amounts are searched by formula and type. An item with no configuration is passed
        // over silently.
        const TConf_Online_Lista *cv = FConfiguracao->getConfiguracao(
            "", data, tcoVerbas, "02.004.000000001." + FConfiguracao->getClassificacaoVerba(linha.Classificacao));
        if (!cv)
            continue;
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, cv->wCompHistProv, ttoVerba_Calculo_RH, 0, GetExibeInfColLan());
        // Unlike the net pay and FGTS, the value is not tested for zero before posting. A
        // configuration without accounts gives an informative message, and only when the item has
        // a value.
        if (cv->TemConta())
            pLanca(*cv, complemento,
                   "insert into TOL_QRHF_EMP_TVERBA_FN_FC (BDCODCOL, BDCODVER, BDREFFN, BDREFFC, BDCODEMP, BDCHAVE) "
                   "values (?, ?, ?, ?, ?, ?)",
                   {Variant(rc.CodCol), Variant(linha.CodVer), Variant(rc.Referencia), Variant(AnoMesDia(data)),
                    Variant(rc.CodEmp)},
                   2, linha.Valor);
        else if (!linha.Valor.IsZero() && FInconsistencias)
            FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       cv->wPlanoOnline, cv->wClassifBusca);
    }

    SetToken("*TIPOFGTSCALC", "");
    // Each FGTS amount goes through the same method, which looks up its own configuration by
    // formula.
    for (const TFGTSComplementar &f : FGTSComplementar(rc, data))
        pContabilizaFGTS(f.Formula, f.Tipo, f.Texto, f.Valor);
}

// Posts one FGTS amount if it is not zero and has a configuration. The formula is also stored in
// the link row, which tells apart the several FGTS rows one payroll can have.
void TFolhaComplementarMGR::pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto,
                                             Currency prValor) {
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    const TDateTime data = FDataPagamentoOnline;
    const TConf_Online_Lista *conf = FConfiguracao->getConfiguracao(prFormula, data, prTipo, "");
    SetToken("*TIPOFGTSCALC", prTexto);
    if (!conf || prValor.IsZero())
        return;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, conf->wCompHistProv, ttoFGTS_Calculo_RH, 0, GetExibeInfColLan());
    // An FGTS amount whose configuration has no accounts is recorded as an error, where a pay item
    // in the same situation only gives information.
    if (conf->TemConta())
        pLanca(*conf, complemento,
               "insert into TOL_QRHF_EMP_TFGTS_FC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDFORMULA, BDCHAVE) values "
               "(?, ?, ?, ?, ?, ?)",
               {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia), Variant(AnoMesDia(data)),
                Variant(prFormula)},
               3, prValor);
    else if (FInconsistencias)
        FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", conf->wPlanoOnline,
                                            conf->wClassifBusca);
}

// Builds the posting shared by net pay (grouping type 1), pay items (2) and FGTS (3). It uses
// FConfiguracao and FContabiliza without testing them, so it must be reached through
// ContabilizaClient, which does.
void TFolhaComplementarMGR::pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                                   const std::string &prVinculo, std::vector<Variant> prParamsVinculo,
                                   int prTipoAgrupamento, Currency prValor) {
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = FConfiguracao->GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = FLinhaCalculo.CodEmp;
    l.Data = FDataPagamentoOnline;
    l.PlanoPadrao = FConfiguracao->GetCODPLAPADRAO();
    // An account is filled in only when its number is above zero; otherwise that side keeps its
    // default. The number is passed as text, so 1234 becomes "1234".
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
    // The grouping key combines the kind of posting, the complementary payroll's group, the
    // classification and the month complemented, but not the employee.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipoAgrupamento, kAgrupaFolhaComplementar, prConf.wClassifBusca, 0, 0, 0,
                                            FLinhaCalculo.Referencia);
    FContabiliza->AddLancamento(l);
}

// --- re-posting: the payrolls paid between the dates ------------------------------------------------------

std::vector<std::string> TFolhaComplementarMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                              int prCodEmp, int,
                                                                              TInconsistencias_JOV *) {
    // These are the three link tables that the postings above insert into. A posting with a new
    // link table needs it added here too, or its rows would outlive the deletion.
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_FN_FC", "TOL_QRHF_EMP_TFGTS_FC", "TOL_QRHF_EMP_TVERBA_FN_FC"}, prCodEmp,
        PeriodoPagamentoOnline(prDataIni, prDataFim));
}

// Both limits are inclusive, and a null end date leaves the period open. For company 5 from 1
// March 2024 with no end, the text is " where calc.bdcodemp = 5 and calc.bddatapagfc >=
// '2024-03-01'".
std::string TFolhaComplementarMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                       TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.bddatapagfc >= " + DataSql(prDataIni) +
           (prDataFim.IsNull() ? "" : " and calc.bddatapagfc <= " + DataSql(prDataFim));
}

std::string TFolhaComplementarMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                           int prNovoPlano, int prCodCol,
                                                           TInconsistencias_JOV *prInconsistencias) {
    return GetWhereCalc_Online(prDataIni, prDataFim, prCodEmp, prNovoPlano, prInconsistencias) +
           " and calc.bdcodcol = " + S(prCodCol);
}

// The text starts with "and", so it must follow an existing where clause. It reads the row FRC is
// on, which must therefore be a valid one.
std::string TFolhaComplementarMGR::GetWhereColab_Online() {
    // The items of the current payroll only: employee, month and payment date.
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.bdreffn = " + S(RC_GetRef()) +
           " and calc.bdreffc = " + S(FRC->FN("BDREFFC").AsInteger());
}

// Ignores the period and company it receives: the text ends without a where clause, and
// GetWhereCalc_Online supplies the filter through the alias calc. That alias must stay the same in
// both.
std::string TFolhaComplementarMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The amount bdfgts13ind moves from the 13th salary to the month: with fgtsfc 80, fgts13fc 50
    // and fgts13ind 20, the month gets 100 and the 13th 30. The termination is joined only when
    // its month equals the month complemented.
    return "select calc.BDCODEMP, calc.BDCODCOL, colcad.BDNOMCOL, calc.bdreffn BDREF, calc.bdreffc BDREFFC, "
           "calc.bdliquido BDLIQUIDO, coalesce(classe.bdgrupocla, COLCON_VINC.BDCODCLA) bdclasse, "
           "cast(null as integer) bdplanoCC, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfc", "calc.bdfgts13ind"}, "+") + " bdvalorfgts, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfefc", "calc.bdfgtsfeind"}, "-") + " bdvalorfgtsFE, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgts13fc", "calc.bdfgts13ind"}, "-") +
           " bdvalorfgts13, res.bddatarescisao BDDATARESCISAO, prep2.BDGRRF bdTIPOGRRF, "
           "case when (pres.bdtipomov = 1) and (res.bddatarescisao is not null) then 'TRUE' else 'FALSE' end "
           "BDTRANSFERENCIA, calc.bddatapagfc BDPAGAMENTO, pres.BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, "
           "calc.BDCODEMP as BDCODEMPSUC "
           "from qrhf_emp_tfolhacomp calc "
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

// Pay items join their header on all four identity columns. Without bdreffc, two payments for the
// same month would receive each other's items.
std::string TFolhaComplementarMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    return "select calc.bdcodemp, calc.bdcodcol, vercalc.bdreffn bdref, calc.bddatapagfc bddata, vercalc.bdcodver, "
           "ver.bdtipocodver bdtipver, vercalc.bdvalvfc bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER "
           "from qrhf_emp_tverbafc vercalc "
           "join qrhf_emp_tfolhacomp calc on (vercalc.bdcodemp = calc.bdcodemp and vercalc.bdcodcol = calc.bdcodcol "
           "and vercalc.bdreffn = calc.bdreffn and vercalc.bdreffc = calc.bdreffc) "
           "join vw_qrh_base_tverbas_ref ver on (ver.bdcodver = vercalc.bdcodver) "
           "join qrh_base_tverbas v on (v.bdcodver = vercalc.bdcodver)";
}

// Loads the current row and its items for re-posting, but does not post them itself.
void TFolhaComplementarMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    LeLinhasComplementarOnline(rcq, *FRCV, rc, FLinhasVerbas);
    FDataPagamentoOnline = rcq.FN("BDPAGAMENTO").AsDateTime();

    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    // The configuration is searched again only when company or month differs from the last row
    // loaded, so consecutive payrolls of the same company and month share one search.
    const bool recarrega = rc.CodEmp != FEmpConfiguracao || rc.Referencia != FRefConfiguracao;
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, recarrega, 1, 0, true);
    FEmpConfiguracao = rc.CodEmp;
    FRefConfiguracao = rc.Referencia;
}

} // namespace folha
