// The accounting posting of one convocation of the intermittent payroll: its net pay, each of its pay
// items with a value and its FGTS amounts, each posting carrying the insert of its link row (company,
// employee, month, convocation), in a batch of the convocation's own; every history ends with
// " (Contrato intermitente)".
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "payroll/intermittent/uFolhaIntermitenteDBMGR.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace {
std::string S(int n) { return std::to_string(n); }
// Builds a month number that sorts in calendar order: 15 March 2024 gives 2024 * 100 + 3 = 202403.
int AnoMes(TDateTime d) { return d.Year() * 100 + d.Month(); }
// The leading space matters, since the text is appended directly to the history complement.
const char *const kHistorico = " (Contrato intermitente)";
} // namespace

// Gathers everything the posting needs into FLinhaCalculo, FLinhasVerbas, FCodContTI and
// FDataLancamento, and posts nothing itself. ContabilizaClient and pLanca read those fields
// instead of the calculation, so this must run before them for each convocation.
void TFolhaIntermitenteMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaNormal &r,
                                      const TConvocacao &prConvocacao) {
    TCalculo &calc = *prCalculo;
    TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Starts from a blank row because some fields are filled conditionally: TipoGRRF is set only
    // for a dismissal in the month and would otherwise keep the previous employee's value.
    rc = TLinhaCalculoOnline();
    FCodContTI = prConvocacao.Codigo;
    rc.CodEmp = calc.GetCODEMP();
    rc.CodCol = calc.GetCODCOL();
    rc.NomeCol = calc.GetNOMCOL();
    rc.Referencia = calc.FReferencia;
    rc.Liquido = r.Liquido;
    rc.DataRescisao = calc.GetDataRescisao();
    rc.Classe = calc.GetClasse();
    rc.PlanoCC = calc.GetPlanoCentrosDeCustos();
    // A termination date alone is not enough, its month must be the one calculated: dismissed in
    // 202404, the employee still counts as employed in the 202403 payroll.
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull() && calc.GetDataRescisao_AAAAMM() == rc.Referencia;
    // Being transferred implies being dismissed in the month, which ContabilizaClient relies on
    // when it looks for LIQTRANS inside the dismissal branch.
    rc.Transferido = rc.DemitidoNoMes && calc.GetTransferencia() != 0;
    if (TIntCalc *ic = calc.GetIntCalc(); ic && rc.DemitidoNoMes)
        rc.TipoGRRF = ic->PreparacaoRescisao().GRRF;
    // The entry date: the termination's, else the end of the convocation's service.
    FDataLancamento = rc.DemitidoNoMes            ? rc.DataRescisao
                      : prConvocacao.Fim.IsNull() ? UltimoDiaMes(rc.Referencia)
                                                  : prConvocacao.Fim;

    // Created once and kept by the manager; the selection below is repeated for each convocation.
    if (!FConfiguracao)
        FConfiguracao = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    FConfiguracao->SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, calc.FBuscaConfiguracao, 1, rc.PlanoCC, true);
    // The flag is cleared after being passed on, so later convocations of the same calculation
    // pass false until something sets it again.
    calc.FBuscaConfiguracao = false;

    FLinhasVerbas.clear();
    for (const auto &v : *calc.FVerbas) {
        // Leaves out items without a value and those marked as not posted, so neither can produce
        // an entry or a message about missing accounts.
        if (v->wValor.IsZero() || !v->GetContabilizaVerba())
            continue;
        FLinhasVerbas.push_back({v->wVerba, v->GetTipoCodVer(), v->GetDescVer(), v->Dados().ClaVer, v->wValor});
    }

    // FGTS: the 13th salary's deposit not indemnified goes with the month's.
    const Currency fgts13 = r.ValFGTS13 - r.ValFGTS13Ind;
    if (!rc.DemitidoNoMes) {
        rc.FGTSMes = r.ValFGTS;
        rc.FGTSFerias = r.ValFGTSFeFol;
    } else {
        // Worked example with month 80, 13th salary 30 of which 10 indemnified, vacation 50 of
        // which 20 indemnified: the month becomes 80 + 10 + 20 = 110 and vacation 50 - 20 = 30.
        // The remaining 20 of the 13th salary is added below, which makes 130.
        rc.FGTSMes = r.ValFGTS + r.ValFGTS13Ind + r.ValFGTSFeInd;
        rc.FGTSFerias = r.ValFGTSFeFol - r.ValFGTSFeInd;
        // An indemnified part larger than the vacation amount, say 20 against 15, would give -5;
        // it is held at zero.
        if (rc.FGTSFerias < Currency())
            rc.FGTSFerias = Currency();
    }
    // Only a positive remainder is added, so an indemnified part above the total does not reduce
    // the month's amount.
    if (fgts13 > Currency())
        rc.FGTSMes += fgts13;
    // The 13th salary is already inside the month's amount, so its own line stays at zero and
    // pLanca passes over it instead of posting it twice.
    rc.FGTS13 = Currency();
}

// Replaces the value of a token already present or appends a new one, so a name occurs once in the
// list however often items and FGTS lines reset it.
void TFolhaIntermitenteMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    for (auto &[nome, valor] : FArrayComp)
        if (nome == prNome) {
            valor = prValor;
            return;
        }
    FArrayComp.emplace_back(prNome, prValor);
}

// Posts what AddOnLine gathered, in the order net pay, items, FGTS. AddOnLine must have run, as it
// creates the FConfiguracao used here without a test. Without an accounting manager nothing
// happens.
void TFolhaIntermitenteMGR::ContabilizaClient() {
    if (!FContabiliza)
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Opens the batch before the first entry, so the convocation's postings can be judged
    // together.
    FContabiliza->CriaLoteVerificacao();
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(int(TTipoCalculoRH::tcalcFolhaNormal)));
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    const TDateTime data = FDataLancamento;
    // The first four values of every link insert, in the column order of the three SQL texts. Each
    // text has one placeholder more than the parameters given here: the last, BDCHAVE, is not
    // supplied by this method.
    const std::vector<Variant> chave{Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.Referencia),
                                     Variant(FCodContTI)};

    const TConf_Online_Lista *conf = nullptr;
    // The net pay looks for the most specific accounts first, LIQTRANS for a transfer and LIQRESC
    // for a dismissal, and LIQFN serves employees still employed and as the fallback.
    if (rc.DemitidoNoMes) {
        if (rc.Transferido)
            conf = FConfiguracao->getConfiguracao("LIQTRANS(" + S(rc.Classe) + ")", data, tcoSalario, "");
        if (!conf)
            conf = FConfiguracao->getConfiguracao("LIQRESC(" + S(rc.Classe) + ")", data, tcoSalario, "");
    }
    if (!conf || !conf->TemConta())
        conf = FConfiguracao->getConfiguracao("LIQFN(" + S(rc.Classe) + ")", data, tcoSalario, "");
    // Net pay without accounts stops here and does not reach pLanca, so no message about it is
    // raised there, unlike items and FGTS.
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
        const std::string classif = FConfiguracao->getClassificacaoVerba(linha.Classificacao);
        const TConf_Online_Lista *cv = nullptr;
        // For a dismissal the "02.004.000000002." branch is tried first, and the "01" branch is
        // used when it gives no accounts.
        if (rc.DemitidoNoMes)
            cv = FConfiguracao->getConfiguracao("", data, tcoVerbas, "02.004.000000002." + classif);
        if (!cv || !cv->TemConta())
            cv = FConfiguracao->getConfiguracao("", data, tcoVerbas, "02.004.000000001." + classif);
        // cv may be null or have no accounts; pLanca ignores the first and reports the second.
        pLanca(cv, ttoVerba_Calculo_RH, 2, linha.Valor, data,
               "insert into TOL_QRHF_EMP_TVERBA_INT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDCODVER, BDCODEMPSUC, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], Variant(linha.CodVer), Variant(rc.CodEmp)}, false);
    }

    SetToken("*TIPOFGTSCALC", "");
    struct Chave {
        const char *Formula, *Texto;
        int Tipo;
        Currency Valor;
    };
    std::vector<Chave> chaves;
    // Picks one of three sets of formulas: still employed or transferred, dismissed with a
    // TipoGRRF other than 1 and 2, or dismissed with 1 or 2. A transfer is thus posted like
    // ordinary payroll although the employee counts as dismissed.
    if (!rc.DemitidoNoMes || rc.Transferido)
        chaves = {{"FGTSFNSEFIP", "Folha normal", tcoFGTSSEFIP, rc.FGTSMes},
                  {"FGTSFESEFIP", "Férias folha", tcoFGTSSEFIP, rc.FGTSFerias},
                  {"FGTS13SSEFIP", "13º salário", tcoFGTSSEFIP, rc.FGTS13}};
    else if (rc.TipoGRRF != 1 && rc.TipoGRRF != 2)
        chaves = {{"FGTSFNRESCSEFIP", "(Rescisão) folha normal", tcoFGTSSEFIP, rc.FGTSMes},
                  {"FGTSFERESCSEFIP", "(Rescisão) férias folha", tcoFGTSSEFIP, rc.FGTSFerias},
                  {"FGTS13RESCSEFIP", "(Rescisão) 13º rescisão", tcoFGTSSEFIP, rc.FGTS13}};
    else
        chaves = {{"FGTSFNGRRF", "folha normal (GRRF)", tcoFGTSGRRF, rc.FGTSMes},
                  {"FGTSFERGRRF", "férias folha (GRRF)", tcoFGTSGRRF, rc.FGTSFerias},
                  {"FGTS13RESCGRRF", "13º salário rescisão (GRRF)", tcoFGTSGRRF, rc.FGTS13}};
    for (const Chave &k : chaves) {
        SetToken("*TIPOFGTSCALC", k.Texto);
        // The formula also goes into the link row, which keeps the convocation's FGTS rows apart
        // when more than one has a value.
        pLanca(FConfiguracao->getConfiguracao(k.Formula, data, k.Tipo, ""), ttoFGTS_Calculo_RH, 3, k.Valor, data,
               "insert into TOL_QRHF_EMP_TFGTS_INT (BDCODEMP, BDCODCOL, BDREFFN, BDCODCONTTI, BDFORMULA, BDCODEMPSUC, "
               "BDCHAVE) values (?, ?, ?, ?, ?, ?, ?)",
               {chave[0], chave[1], chave[2], chave[3], Variant(std::string(k.Formula)), Variant(rc.CodEmp)}, true);
    }
}

// Common exit of net pay, items and FGTS. A missing configuration or a zero value returns
// silently, so callers need not test either. prFGTS affects only how missing accounts are
// reported.
void TFolhaIntermitenteMGR::pLanca(const TConf_Online_Lista *prConf, int prTipoHistorico, int prAgrupamento,
                                   Currency prValor, TDateTime prData, const std::string &prVinculo,
                                   std::vector<Variant> prParams, bool prFGTS) {
    if (!prConf || prValor.IsZero())
        return;
    const TLinhaCalculoOnline &rc = FLinhaCalculo;
    // Built before the accounts are checked because the messages below quote it as well as the
    // entry.
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, prConf->wCompHistProv, prTipoHistorico, 0, GetExibeInfColLan()) +
        kHistorico;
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
    // A side without an account number stays unset instead of receiving "0".
    if (prConf->wDebitoProv > 0)
        l.ContaDebito = Variant(S(prConf->wDebitoProv));
    if (prConf->wCreditoProv > 0)
        l.ContaCredito = Variant(S(prConf->wCreditoProv));
    l.Valor = prValor;
    l.HistoricoPadrao = FConfiguracao->GetCODTPHI();
    l.Historico = prConf->wHistoricoProv;
    l.Complemento = complemento;
    // The link insert travels with the entry and is not executed here.
    l.SqlVinculo = prVinculo;
    l.ParamsVinculo = std::move(prParams);
    l.ClassifBusca = prConf->wClassifBusca;
    l.ClassifTitulo = prConf->wClassifTitulo;
    l.ClassiCCBusca = prConf->wClassiCCBusca;
    l.ClassiCCTitulo = prConf->wClassiCCTitulo;
    // The grouping key combines the caller's number (1 net pay, 2 items, 3 FGTS) with the
    // classification searched.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prAgrupamento, tcoaFolhaNormal, prConf->wClassifBusca);
    FContabiliza->AddLancamento(l);
}

// Returns the statements as text and runs none of them. They cover the three link tables that
// ContabilizaClient fills.
std::vector<std::string> TFolhaIntermitenteMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni, TDateTime prDataFim,
                                                                              int prCodEmp, int,
                                                                              TInconsistencias_JOV *) {
    // Periods are compared by whole months: 15 March to 10 April 2024 covers 202403 to 202404
    // entirely. A null end date leaves the range open upwards.
    const std::string periodo = prDataFim.IsNull() ? "" : " and BDREFFN <= " + S(AnoMes(prDataFim));
    // When a single employee is being posted again, the other employees' links of the period are
    // left in place.
    const std::string colaborador = FContabIndCol ? " and BDCODCOL = " + S(FCodColInd) : "";
    std::vector<std::string> lista;
    for (const char *tabela : {"TOL_QRHF_EMP_TCALC_INT", "TOL_QRHF_EMP_TFGTS_INT", "TOL_QRHF_EMP_TVERBA_INT"})
        lista.push_back(std::string("delete from ") + tabela + " where bdcodemp = " + S(prCodEmp) +
                        " and BDREFFN >= " + S(AnoMes(prDataIni)) + periodo + colaborador + ";");
    return lista;
}

} // namespace folha
