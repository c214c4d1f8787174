// The normal payroll's answers to the re-posting driver: the link rows to delete, the selects of the
// stored payrolls and their items, the previous month's FGTS, and the loading of the driver's rows
// into the accounting rows that the posting (ContabilizaClient) reads.
#include "payroll/normal/uFolhaNormalDBMGR.h"
#include "payroll/normal/uLinhasOnline.h"

#include "platform/Referencia.h"

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

//! YYYYMM of a date.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }

} // namespace

std::string TFolhaNormalMGR::GetDescricaoClasseRecontabiliza() { return "Cálculo de folha normal"; }

std::vector<std::string> TFolhaNormalMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                        int prCodEmp, int, TInconsistencias_JOV *) {
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_FN", "TOL_QRHF_EMP_TFGTS_FN", "TOL_QRHF_EMP_TVERBA_FN"}, prCodEmp,
        PeriodoMesesOnline("BDREFFN", prDataIni, prDataFim));
}

std::string TFolhaNormalMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp, int,
                                                 TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.BDREFFN >= " + S(AnoMes(prDataIni)) +
           (prDataFim.IsNull() ? "" : " and calc.BDREFFN <= " + S(AnoMes(prDataFim)));
}

std::string TFolhaNormalMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime, int prCodEmp, int, int prCodCol,
                                                     TInconsistencias_JOV *) {
    return " where calc.bdcodemp = " + S(prCodEmp) + " and calc.BDCODCOL = " + S(prCodCol) +
           " and calc.BDREFFN = " + S(AnoMes(prDataIni));
}

std::string TFolhaNormalMGR::GetWhereColab_Online() {
    return " and calc.bdcodcol = " + S(RC_GetCodCol()) + " and calc.BDREFFN = " + S(RC_GetRef());
}

std::string TFolhaNormalMGR::GetSqlCalc_Online(TDateTime, TDateTime, int) {
    // The class is the one the calculation posted with: the class's group when the class register
    // has the class, else the contract's class itself. The GRRF kind and the fine rate come from the
    // termination and its preparation, as the calculation reads them.
    return "select calc.BDCODEMP, calc.BDCODCOL, cad.BDNOMCOL, calc.bdreffn BDREF, calc.bdliquido BDLIQUIDO, "
           "coalesce(cla.bdgrupocla, vinc.BDCODCLA) bdclasse, cast(null as integer) bdplanoCC, "
           "cast(null as integer) bdCODCC, cast(null as varchar(10)) bdClassificacaoCC, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfn", "calc.bdfgtsfeind", "calc.bdfgts13ind"}, "+") +
           " bdvalorfgts, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfefn", "calc.bdfgtsfeind"}, "-") +
           " bdvalorfgtsFE, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgts13fn", "calc.bdfgts13ind"}, "-") +
           " bdvalorfgts13, res.BDDATARESCISAO, "
           // A balance of 0 was not typed: the fine base less what this payroll deposits, as the
           // calculation posted it (no fine base kept: the balance stays 0).
           "case when res.BDCODEMP is null then null when coalesce(res.BDSALDOFGTS, 0) <> 0 or "
           "coalesce(res.BDBASEMULTAFGTS, 0) = 0 then res.BDSALDOFGTS else res.BDBASEMULTAFGTS - "
           "coalesce(calc.BDFGTSFN, 0) - coalesce(calc.BDFGTSFEFN, 0) - coalesce(calc.BDFGTS13FN, 0) end BDSALDOFGTS, "
           "res.bdcalcfgtsmesant bdFGTSMESANTERIOR, "
           "prep.BDGRRF bdTIPOGRRF, "
           "case when pres.bdtipomov = 1 and res.BDCODEMP is not null then 'TRUE' else 'FALSE' end BDTRANSFERENCIA, "
           "'Competência: ' || substring(cast(calc.bdreffn as varchar(6)) from 5 for 2) || '/' || "
           "substring(cast(calc.bdreffn as varchar(6)) from 1 for 4) BDDESCAUX, "
           "res.BDPERFGTSRESC BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, "
           "calc.BDCODEMP BDCODEMPSUC "
           "from QRHF_EMP_TFOLHANORMAL calc "
           "left join VW_QRH_EMP_TCOLCON_CAD cad on cad.BDCODEMP = calc.BDCODEMP and cad.BDCODCOL = calc.BDCODCOL "
           // A complementary payroll's marker on a month without a normal payroll posted nothing.
           "inner join VW_QRH_EMP_TCOLCON_VINC vinc on vinc.BDCODEMP = calc.BDCODEMP and vinc.BDCODCOL = "
           "calc.BDCODCOL and calc.BDTAGFN is null "
           "left join QRH_BASE_TCLASSE cla on cla.BDCODCLA = vinc.BDCODCLA "
           "left join QRH_EMP_TRESCISAO res on res.BDCODEMP = calc.BDCODEMP and res.BDCODCOL = calc.BDCODCOL and "
           "res.bdrefrescisao = calc.bdreffn "
           "left join QRH_BASE_TPREPRESC pres on pres.BDCODPRES = res.bdcodpres "
           "left join QRH_EMP_TRESCISAO_PREP prep on prep.BDCODEMP = res.BDCODEMP and prep.BDCODCOL = res.BDCODCOL";
}

std::string TFolhaNormalMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int) {
    // BDCONTABILIZAVER: an item the register marks as not posted is not posted again either.
    return "select calc.bdcodemp, calc.bdcodcol, calc.bdreffn bdref, calc.bdcodver, ver.bdtipocodver bdtipver, "
           "calc.bdvalvfn bdvalor, v.bddescver BDDESCVER, v.bdclaver BDCLASSVER, v.BDCONTABILIZAVER "
           "from QRHF_EMP_TVERBAFN calc "
           "join VW_QRH_BASE_TVERBAS_REF ver on ver.bdcodver = calc.bdcodver "
           "join QRH_BASE_TVERBAS v on v.bdcodver = calc.bdcodver";
}

void TFolhaNormalMGR::AntesRecontabilizaCalcAtual(TDAOFactory *prMesAnterior, TDAOFactory *prEstorno) {
    TCalculoPadraoMGR::AntesRecontabilizaCalcAtual(prMesAnterior, prEstorno);
    AbreLinhasFGTSRescisaoOnline(*prMesAnterior, *prEstorno, RC_GetCodEmp(), RC_GetCodCol(), RC_GetRef());
}

void TFolhaNormalMGR::CarregaLinhasOnline() {
    TSQLMGR &rcq = *FRC;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    rc = TLinhaCalculoOnline();
    LeLinhaCalculoOnline(rcq, rc);
    rc.PlanoCC = rcq.FN("bdplanoCC").AsInteger();
    rc.SaldoFGTS = rcq.FN("BDSALDOFGTS").AsCurrency();
    rc.CalcFGTSMesAnterior = rcq.FN("bdFGTSMESANTERIOR").AsString() == "TRUE";
    rc.FGTSMes = rcq.FN("bdvalorfgts").AsCurrency();
    rc.FGTSFerias = rcq.FN("bdvalorfgtsFE").AsCurrency();
    rc.FGTS13 = rcq.FN("bdvalorfgts13").AsCurrency();
    if (rc.DemitidoNoMes) {
        // As the calculation posts them: the vacation and 13th-salary shares never below zero.
        rc.FGTSFerias = rc.FGTSFerias < Currency() ? Currency() : rc.FGTSFerias;
        rc.FGTS13 = rc.FGTS13 < Currency() ? Currency() : rc.FGTS13;
    } else
        rc.FGTS13 = Currency();
    rc.PercMulta40 = rcq.FN("BDPERCMULTAFGTS").AsCurrency();
    rc.PercMulta10 = rcq.FN("BDPERCMULTAFGTSCS").AsCurrency();

    // The configuration in force for the company and month (read again when either changes).
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    const bool recarrega = rc.CodEmp != FEmpConfiguracao || rc.Referencia != FRefConfiguracao;
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, recarrega, 1, rc.PlanoCC, true);
    FEmpConfiguracao = rc.CodEmp;
    FRefConfiguracao = rc.Referencia;

    FLinhasVerbas = LeLinhasVerbasOnline(*FRCV);
    FLinhasEstorno.clear();
    FLinhasMesAnterior.clear();
    // Only a termination with a GRRF posts the reversals of the 13th-salary FGTS.
    if (rc.DemitidoNoMes && (rc.TipoGRRF == 1 || rc.TipoGRRF == 2))
        FLinhasEstorno = LeLinhasEstornoOnline(*FRCE);
    if (rc.CalcFGTSMesAnterior)
        FLinhasMesAnterior = LeLinhasMesAnteriorOnline(*FRCA);
}

} // namespace folha
