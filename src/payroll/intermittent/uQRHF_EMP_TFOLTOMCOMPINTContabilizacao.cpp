// The accounting posting of one share of the complementary payroll of an intermittent convocation split
// among service takers: the share's net pay, each of its pay items the register posts and its FGTS
// amounts, dated on the payment date, with the taker's cost centre (and development) on each side; each
// posting carries the insert of its link row (company, employee, convocation, order, month complemented,
// payment date, successor company). Only the employee's first share carries the fines of a termination,
// on the employee's whole FGTS. And the answers to the re-posting driver over the stored shares.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uUtil_Folha_Bases.h"
#include "payroll/intermittent/uQRHF_EMP_TFOLTOMCOMPINTDBMGR.h"
#include "payroll/normal/uLinhasOnline.h"
#include "platform/Referencia.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uArrayComplemento.h"
#include "platform/jovcomp/uContabilizacao.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

namespace folha_tomador_comp_int_contabil {
//! The calculation type of the complementary payroll in the history texts.
constexpr int kTipoFolhaComplementar = 8;
// Builds SQL fragments, token values and configuration keys from integers.
std::string S(int n) { return std::to_string(n); }
// Turns a date into a YYYYMM number that compares like the payroll references: 05/04/2024 gives
// 2024 * 100 + 4 = 202404. A null date gives 0, which sorts before any real month, so a caller for
// whom that matters tests for null first, as AddOnLine does.
int AnoMes(TDateTime d) { return d.IsNull() ? 0 : d.Year() * 100 + d.Month(); }
// Returns the date already wrapped in single quotes, ready to be concatenated into a statement.
// Callers must not add quotes of their own, and a null end date is handled before the call.
std::string DataSql(TDateTime d) { return "'" + TDateTime_JOV::GetDBData(d) + "'"; }
// Floors an amount at zero: 20 stays 20 and -5 becomes 0. It keeps a 13th salary difference from
// turning into a negative deposit.
Currency Max0(Currency c) { return c < Currency() ? Currency() : c; }
} // namespace folha_tomador_comp_int_contabil
using namespace folha_tomador_comp_int_contabil;

// Creates the configuration manager on first use and then hands back the same object. The sharing
// matters: the plan selected by AddOnLine or CarregaLinhasOnline is the one that
// ContabilizaClient, pContabilizaFGTS and pLanca consult later, so a new selection changes what
// they all see.
TCONF_CONTAS_ONLINEMGR &TQRHF_EMP_TFOLTOMCOMPINTMGR::Configuracao() {
    if (!FConfContas)
        FConfContas = std::make_unique<TCONF_CONTAS_ONLINEMGR>();
    return *FConfContas;
}

// Fills the header row and the item rows from a calculation still in memory, the counterpart of
// CarregaLinhasOnline for stored shares. The header row is neither appended nor posted here, so
// opening and closing it is left to the caller. The calculation is kept in FCalculo because
// ContabilizaFGTS, which must run afterwards, takes the GRRF type from it.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::AddOnLine(TCalculo *prCalculo, const TResultadoFolhaComplementar &r,
                                            const TParcelaCompIntTomador &prParcela) {
    TCalculo &calc = *prCalculo;
    FCalculo = prCalculo;
    const int e = calc.GetCODEMP(), c = calc.GetCODCOL();
    // The month complemented comes from the result; a zero there falls back to the month of the
    // calculation. This reference, not the payment month, goes to the rows and to the
    // configuration.
    const int ref = r.RefFolhaNormal ? r.RefFolhaNormal : calc.FReferencia;
    // The employee's configuration is read once, by his first share.
    Configuracao().SelectPlanoConfigEmp(e, 2, ref, calc.FBuscaConfiguracao, tcloPorCC, prParcela.PlanoCC, true);
    calc.FBuscaConfiguracao = false;
    RC_SetCodEmp(e);
    RC_SetCodCol(c);
    RC_SetRef(ref);
    RC_SetNomeCol(calc.GetNOMCOL());
    RC_SetCodCC(prParcela.CodTPCC);
    RC_SetData_Pagamento(r.DataPagFolhaComp);
    RC_SetClasse(calc.GetClasse());
    RC_SetPlanoCC(prParcela.PlanoCC);
    RC_SetClassificaCC(prParcela.ClassificacaoCC);
    RC_SetLiquido(r.Calculo.Liquido);
    RC_SetDATARESCISAO(calc.GetDataRescisao());
    RC_SetTRANSFERENCIA(calc.GetTransferencia() != 0);
    RC_SetOrdem(prParcela.Ordem);
    Set_RC_CONTRATOINTERMITENTE(prParcela.Contrato);
    RC_SetPercMulta40(calc.GetPercMulta40());
    RC_SetPercMulta10(calc.GetPercMulta10());
    // The successor company is looked up by the month of payment, while the development below is
    // looked up by the month complemented. For a complement of 202403 paid on 05/04/2024 the
    // successor is sought in 202404 and the development in 202403. Without a payment date both use
    // the reference.
    const int mesPagamento = r.DataPagFolhaComp.IsNull() ? ref : AnoMes(r.DataPagFolhaComp);
    const int sucessora = calc.GetCodEmpSuc(e, mesPagamento, prParcela.CodTPCC, prParcela.PlanoCC);
    RC_SetCodEmpSuc(sucessora);
    // Zero means no development: it remains when there is no DAO or when the select finds nothing
    // for this taker's cost centre.
    int empreendimento = 0;
    if (FDAOIncorporadora &&
        FDAOIncorporadora->Select_CalculoFolhaTomador(e, ref, prParcela.PlanoCC, prParcela.CodTPCC))
        empreendimento = FDAOIncorporadora->FN("BDCODEMPREENDIMENTO").AsInteger();
    RC_SetCodEmpreendimento(empreendimento);

    // Every item the register posts, whatever its value in the share.
    for (const auto &v : *calc.FVerbas) {
        if (!v->GetContabilizaVerba())
            continue;
        // The key fields written here (company, employee, convocation, order, month and date) must
        // equal those of the header row, because ContabilizaClient compares all six and ends its
        // walk at the first difference.
        RCV_AppendVerbaContabilizacao();
        RCV_SetRef(ref);
        RCV_SetOrdem(prParcela.Ordem);
        Set_RCV_CONTRATOINTERMITENTE(prParcela.Contrato);
        RCV_SETDATA(r.DataPagFolhaComp);
        RCV_SetCodEmp(e);
        RCV_SetCodCol(c);
        RCV_SetCodVer(v->wVerba);
        RCV_SetDescVer(v->GetDescVer());
        RCV_SetClassVer(v->ClaVerNivel(5));
        RCV_SetTipVer(v->GetTipoCodVer());
        RCV_SetValor(v->wValor);
        RCV_SetCodEmpSuc(sucessora);
        RCV_PostVerbaContabilizacao();
    }
}

// Completes the header row with the FGTS amounts, those of this share and those of the whole
// employee. It relies on FCalculo, set by AddOnLine; if that is not a TCalculo or has no TIntCalc,
// the GRRF type of the row is left as it was. The first parameter is not used.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::ContabilizaFGTS(bool, const TResultadoFolhaComplementar &r,
                                                  const TParcelaCompIntTomador &prParcela) {
    auto *calc = dynamic_cast<TCalculo *>(FCalculo);
    if (TIntCalc *ic = calc ? calc->GetIntCalc() : nullptr)
        RC_SetTipoGRRF(ic->GetGRRFPResc());
    // The 13th salary's FGTS not indemnified is deposited with the month's.
    const TResultadoFolhaNormal &s = r.Calculo;
    // The ValFGTS13Ind portion is moved from the 13th salary's amount to the month's, so it is
    // counted once. With ValFGTS 80, ValFGTS13 30 and ValFGTS13Ind 10, the month gets 90 and the
    // 13th gets 20, still 110 in total.
    RC_SetValorFGTS(s.ValFGTS + s.ValFGTS13Ind);
    RC_SetValorFGTSFE(Currency());
    // If the portion moved is larger than the 13th salary's FGTS, say 10 - 15, the amount becomes
    // 0 instead of -5.
    RC_SetValorFGTS13(Max0(s.ValFGTS13 - s.ValFGTS13Ind));
    // The grouped amounts come from the employee's whole result and are the base of the
    // termination fines. When the share carries no employee result, the share's own amounts stand
    // for the whole. The split between month and 13th follows the same arithmetic as above.
    const TResultadoFolhaNormal &todo = prParcela.Colaborador ? prParcela.Colaborador->Calculo : s;
    RC_SetValorFGTSAgrupado(todo.ValFGTS + todo.ValFGTS13Ind);
    RC_SetValorFGTSFEAgrupado(todo.ValFGTSFeFol);
    RC_SetValorFGTS13Agrupado(Max0(todo.ValFGTS13 - todo.ValFGTS13Ind));
}

// Stores a named value in FArrayComp, the list handed to GetComplementoHistorico. A token must
// therefore be set before the history text that uses it is built, and it keeps its value until it
// is set again or the list is cleared.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::SetToken(const std::string &prNome, const std::string &prValor) {
    DefineComplemento(FArrayComp, prNome, prValor);
}

// Turns the current header row and its item rows into postings, in this order: net pay, pay items,
// termination fines, FGTS deposits. It works from the rows alone, so a share just calculated and
// one read back from the database take the same path. Without a posting object in FContabiliza
// nothing is done, and pLanca counts on that test.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::ContabilizaClient() {
    if (!FContabiliza)
        return;
    const TLinhaRCOnline &rc = RC_Linha();
    const TDateTime data = rc.DataPagamento;
    // The tokens of the previous share are dropped first, so that its employee or item cannot show
    // up in this share's history texts.
    FArrayComp.clear();
    SetToken("*TIPCALCULO", TPreencheCombosJOV::GetDescTipoFolha(kTipoFolhaComplementar));
    SetToken("*REF", TDateTime_JOV::GetRefComBarras(rc.Referencia));
    SetToken("*CODCOL", S(rc.CodCol));
    SetToken("*NOMECOL", rc.NomeCol);
    TCONF_CONTAS_ONLINEMGR &conf = Configuracao();
    // With an allocation filter set, the configuration is selected again for this row's company,
    // month and cost-centre plan, now with the fourth argument true; CarregaLinhasOnline passes
    // false there. It has to happen before the lookups below, which read the selected plan.
    if (!FFiltroMudaAlocacao.empty())
        conf.SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, true, tcloPorCC, rc.PlanoCC, false);
    // Fixes the payment date and the taker's plan and cost-centre classification, so the lookups
    // for net pay and items differ in key, type and item classification alone.
    const auto configuracao = [&](const std::string &prChave, int prTipo, const std::string &prClassif) {
        return conf.getConfiguracao(prChave, data, prTipo, prClassif, rc.PlanoCC, rc.ClassificacaoCC, false);
    };
    // These values fill the placeholders of the link inserts by position, so their order in the
    // lists below must follow the column order of each insert. The payment date goes in as a
    // number: 05/04/2024 is 20240405, the form BDREFFC holds.
    const Variant emp(rc.CodEmp), col(rc.CodCol), cont(rc.ContratoIntermitente), ordem(rc.Ordem), ref(rc.Referencia),
        pagamento(AnoMesDia(data)), sucessora(rc.CodEmpSuc);

    // Net pay: a dismissed employee's goes to the termination's entry (a transfer's when it has one).
    const std::string classe = S(rc.Classe);
    // The key carries the employee's class. For class 2, a dismissed employee who was transferred
    // is tried under LIQTRANS(2), then LIQRESC(2); one not dismissed is looked up under LIQFC(2).
    const TConf_Online_Lista *cl = nullptr;
    if (rc.DemitidoNoMes) {
        if (rc.Transferido)
            cl = configuracao("LIQTRANS(" + classe + ")", tcoSalario, "");
        // This fallback runs when no transfer entry was found at all. A transfer entry that exists
        // but has no account is kept, and the net pay then makes no posting. The items below use a
        // wider test.
        if (!cl)
            cl = configuracao("LIQRESC(" + classe + ")", tcoSalario, "");
    } else
        cl = configuracao("LIQFC(" + classe + ")", tcoSalario, "");
    // A missing entry, an entry without account or a net pay of zero is passed over without a
    // message, whereas items and FGTS report a missing account. The test is for zero, not for
    // sign, so a negative net pay would go on to pLanca.
    if (cl && cl->TemConta() && !rc.Liquido.IsZero())
        pLanca(*cl,
               GetComplementoHistorico(FArrayComp, cl->wCompHistProv, ttoLiquido_Calculo_RH, 0, GetExibeInfColLan()),
               " insert into TOL_QRHF_EMP_TCALC_FT_FC_INT (BDCODEMP,BDCODCOL,BDCODCONTTI,BDORDEM,BDREFTOMADOR,BDREFFC,"
               "BDCODEMPSUC,BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?)",
               {emp, col, cont, ordem, ref, pagamento, sucessora}, tloaLiquido, rc.Liquido);

    // The share's item rows: the walk stops at the first row of another share.
    SetToken("*VERBA", "");
    SetToken("*DESCVERBA", "");
    for (const TLinhaRCVOnline &v : FClientVerbas) {
        // Leaving the loop, rather than skipping the row, depends on the share's rows standing
        // together at the start of FClientVerbas. If a row of another share came first, no item of
        // this share would be posted.
        if (v.CodEmp != rc.CodEmp || v.CodCol != rc.CodCol || v.ContratoIntermitente != rc.ContratoIntermitente ||
            v.Ordem != rc.Ordem || v.Referencia != rc.Referencia || v.Data != data)
            break;
        if (!ContabilizaVerba())
            continue;
        SetToken("*VERBA", S(v.CodVer));
        SetToken("*DESCVERBA", v.Descricao);
        const std::string classif = conf.getClassificacaoVerba(v.Classificacao);
        const TConf_Online_Lista *cv = nullptr;
        // A dismissed employee's item is sought first in the 02.004.000000002 branch. For a
        // classification 01.003 the search is 02.004.000000002.01.003, and if that is missing or
        // has no account, 02.004.000000001.01.003 is used. Employees not dismissed go straight to
        // the second form.
        if (rc.DemitidoNoMes)
            cv = configuracao("", tcoVerbas, "02.004.000000002." + classif);
        if (!cv || !cv->TemConta())
            cv = configuracao("", tcoVerbas, "02.004.000000001." + classif);
        // An item with no configuration in either branch is skipped silently. One whose
        // configuration exists but has no account goes on, and its value is reported below as not
        // posted.
        if (!cv)
            continue;
        const std::string complemento =
            GetComplementoHistorico(FArrayComp, cv->wCompHistProv, ttoVerba_Calculo_RH, 0, GetExibeInfColLan());
        // An item of no value in the share makes no entry (the stored share keeps no such item either).
        if (cv->TemConta() && !v.Valor.IsZero())
            pLanca(*cv, complemento,
                   " insert into tol_qrhf_emp_tverba_ft_fc_int (BDCODEMP,BDCODCOL,BDCODCONTTI,BDORDEM,BDREFTOMADOR,"
                   "BDREFFC,BDCODVER,BDCODEMPSUC,BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {emp, col, cont, ordem, ref, pagamento, Variant(v.CodVer), sucessora}, tloaVerba, v.Valor);
        else if (!cv->TemConta() && !v.Valor.IsZero() && FInconsistencias)
            FInconsistencias->Add_Informativo_Contabil("Valor da verba " + complemento + " não contabilizado!",
                                                       cv->wPlanoOnline, cv->wClassifBusca);
    }

    SetToken("*TIPOFGTSCALC", "");
    // Types 1 and 2 select the GRRF entries; any other value, including the 0 that a stored share
    // without a type receives, selects the SEFIP ones.
    const bool grrf = rc.TipoGRRF == 1 || rc.TipoGRRF == 2;
    // The fines of a termination go once, with the first share, on the employee's whole FGTS.
    if (RC_GetPrimeiro() && RC_GetDemitidoMes() && grrf) {
        TBasesResc bases;
        // The base is the employee's total, not the share's. If two takers carry 50 and 30 of
        // month FGTS and there is nothing else, the grouped amount is 80 on either row, so posting
        // the fines with both shares would count them twice.
        bases.FGTSMesRescisao = rc.FGTSAgrupado + rc.FGTSFeriasAgrupado + rc.FGTS13Agrupado;
        bases.PercentualMulta40 = rc.PercMulta40;
        bases.PercentualMulta10 = rc.PercMulta10;
        // The 10 % fine sits inside this test, so it is posted only when there is also a 40 %
        // percentage. Both its months must be before 202001: a complement of 201912 paid in 202001
        // carries the 40 % fine but not the 10 % one.
        if (rc.PercMulta40 > Currency()) {
            pContabilizaFGTS("MULTA40", tcoFGTSGRRF,
                             "multa rescisória " + rc.PercMulta40.ToString(2) + "% (complementar)",
                             bases.GetTotalFGTS40());
            // The 10 % fine ended with 2019.
            if (rc.PercMulta10 > Currency() && rc.Referencia < 202001 && AnoMes(data) < 202001)
                pContabilizaFGTS("MULTA10", tcoFGTSGRRF,
                                 "multa rescisória " + rc.PercMulta10.ToString(2) + "% (complementar)",
                                 bases.GetTotalFGTS10());
        }
    }
    // The deposits are posted for every share with the share's own amounts, apart from the fines
    // above. One of three pairs of formulas applies: employee not dismissed, dismissed without
    // GRRF, dismissed with GRRF. The formula also goes into the link row, so it identifies the
    // posting there.
    if (!rc.DemitidoNoMes) {
        pContabilizaFGTS("FGTSFNSEFIP", tcoFGTSSEFIP, "folha complementar", rc.FGTSMes);
        // This test merely saves a lookup: the amount was already floored at zero when the row was
        // filled, and pContabilizaFGTS refuses zero itself, which is what the two dismissed cases
        // rely on.
        if (rc.FGTS13 > Currency())
            pContabilizaFGTS("FGTSC13SEFIP", tcoFGTSSEFIP, "complemento 13º salário na folha", rc.FGTS13);
    } else if (!grrf) {
        pContabilizaFGTS("FGTSFNRESCSEFIP", tcoFGTSSEFIP, "(Rescisão) folha complementar", rc.FGTSMes);
        pContabilizaFGTS("FGTS13RESCSEFIP", tcoFGTSSEFIP, "(Rescisão) 13º rescisão complementar", rc.FGTS13);
    } else {
        pContabilizaFGTS("FGTSFNGRRF", tcoFGTSGRRF, "folha complementar (GRRF)", rc.FGTSMes);
        pContabilizaFGTS("FGTS13RESCGRRF", tcoFGTSGRRF, "13º salário rescisão complementar (GRRF)", rc.FGTS13);
    }
}

// Posts one FGTS amount or fine under the configuration entry named by the formula. No entry, or
// an amount of zero, ends it silently. An entry without an account is recorded as an error, a
// stronger notice than the informative one given for a pay item.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::pContabilizaFGTS(const std::string &prFormula, int prTipo, const std::string &prTexto,
                                                   Currency prValor) {
    const TLinhaRCOnline &rc = RC_Linha();
    // The token has to be in place before the history text is built below, since that text is made
    // from FArrayComp.
    SetToken("*TIPOFGTSCALC", prTexto);
    const TConf_Online_Lista *conf =
        Configuracao().getConfiguracao(prFormula, rc.DataPagamento, prTipo, "", rc.PlanoCC, rc.ClassificacaoCC, false);
    if (!conf || prValor.IsZero())
        return;
    const std::string complemento =
        GetComplementoHistorico(FArrayComp, conf->wCompHistProv, ttoFGTS_Calculo_RH, 0, GetExibeInfColLan());
    if (conf->TemConta())
        pLanca(*conf, complemento,
               " insert into TOL_QRHF_EMP_TFGTS_FT_FC_INT (BDCODEMP,BDCODCOL,BDCODCONTTI,BDORDEM,BDREFTOMADOR,BDREFFC,"
               "BDFORMULA,BDCODEMPSUC,BDCHAVE) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {Variant(rc.CodEmp), Variant(rc.CodCol), Variant(rc.ContratoIntermitente), Variant(rc.Ordem),
                Variant(rc.Referencia), Variant(AnoMesDia(rc.DataPagamento)), Variant(prFormula),
                Variant(rc.CodEmpSuc)},
               tloaFGTS, prValor);
    else if (FInconsistencias)
        FInconsistencias->Add_Erro_Contabil("Valor de " + complemento + " não contabilizado!", conf->wPlanoOnline,
                                            conf->wClassifBusca);
}

// Builds one posting from the header row, the configuration entry and the amount, and hands it to
// FContabiliza, which must exist. The link insert travels with it: its last column, BDCHAVE, has a
// placeholder but no value in the list, so the list is always one value shorter than the
// placeholders.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::pLanca(const TConf_Online_Lista &prConf, const std::string &prComplemento,
                                         const std::string &prVinculo, std::vector<Variant> prParamsVinculo,
                                         int prTipoAgrupamento, Currency prValor) {
    const TLinhaRCOnline &rc = RC_Linha();
    TCONF_CONTAS_ONLINEMGR &conf = Configuracao();
    TLancamentoContabil l;
    l.Tipo = 0;
    l.CodPlanoOnline = conf.GetCODPLANOONLINE();
    l.Chave = prConf.wChave;
    l.ChaveConfig = prConf.wChaveConfig;
    l.CodEmp = rc.CodEmp;
    l.Data = rc.DataPagamento;
    l.PlanoPadrao = conf.GetCODPLAPADRAO();
    l.PlanoCC = rc.PlanoCC;
    // The taker's cost centre and development on each side that has an account.
    if (prConf.wDebitoProv > 0) {
        // An account number above zero marks a side as present. With debit 1234 and credit 0, only
        // the debit side receives an account, a cost centre and a development, and the credit side
        // keeps its defaults. The development is filled only if the entry asks for it on that
        // side; otherwise it is 0.
        l.ContaDebito = Variant(S(prConf.wDebitoProv));
        l.CCDebito = rc.CodCC;
        l.EmpreendimentoDebito = prConf.wContaEmpreendimentoD ? rc.CodEmpreendimento : 0;
    }
    if (prConf.wCreditoProv > 0) {
        l.ContaCredito = Variant(S(prConf.wCreditoProv));
        l.CCCredito = rc.CodCC;
        l.EmpreendimentoCredito = prConf.wContaEmpreendimentoC ? rc.CodEmpreendimento : 0;
    }
    // The amount is passed on with its sign; debit and credit are not exchanged for a negative
    // value.
    l.Valor = prValor;
    l.HistoricoPadrao = conf.GetCODTPHI();
    l.Historico = prConf.wHistoricoProv;
    l.Complemento = prComplemento;
    l.SqlVinculo = prVinculo;
    l.ParamsVinculo = std::move(prParamsVinculo);
    l.ClassifBusca = prConf.wClassifBusca;
    l.ClassifTitulo = prConf.wClassifTitulo;
    l.ClassiCCBusca = prConf.wClassiCCBusca;
    l.ClassiCCTitulo = prConf.wClassiCCTitulo;
    // The grouping key is made from the kind of posting (net pay, item or FGTS), the complementary
    // payroll and the entry's classification. Employee and taker are not part of it, so postings
    // of different shares with the same kind and classification are given the same key arguments.
    l.Agrupamento = GetChaveOnlineAgrupaPar(prTipoAgrupamento, tcoaFolhaComplementar, prConf.wClassifBusca, 0, 0, 0, 0);
    FContabiliza->AddLancamento(l);
}

// --- re-posting: the shares paid between the dates --------------------------------------------------------

std::vector<std::string> TQRHF_EMP_TFOLTOMCOMPINTMGR::GetScriptDeleteIntermediarios(TDateTime prDataIni,
                                                                                    TDateTime prDataFim, int prCodEmp,
                                                                                    int, TInconsistencias_JOV *) {
    // The shares re-posted are those paid in the period (GetWhereCalc_Online): their links go by the same
    // payment dates, not by the month they complement, or the old entries would stay beside the new ones.
    return ScriptDeleteIntermediariosOnline(
        *this, {"TOL_QRHF_EMP_TCALC_FT_FC_INT", "TOL_QRHF_EMP_TFGTS_FT_FC_INT", "TOL_QRHF_EMP_TVERBA_FT_FC_INT"},
        prCodEmp, PeriodoPagamentoOnline(prDataIni, prDataFim));
}

// Selects the stored shares by company and payment date, both ends included; a null end date
// leaves the period open. A filter in FFiltroMudaAlocacao replaces the whole clause, dates and
// company too, so it must itself begin with "where" and use the alias calc.
std::string TQRHF_EMP_TFOLTOMCOMPINTMGR::GetWhereCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                             int, TInconsistencias_JOV *) {
    if (!FFiltroMudaAlocacao.empty())
        return FFiltroMudaAlocacao;
    return " where (calc.bdcodemp = " + S(prCodEmp) + ") and (calc.bddatapagfc >= " + DataSql(prDataIni) + ")" +
           (prDataFim.IsNull() ? "" : " and (calc.bddatapagfc <= " + DataSql(prDataFim) + ")");
}

// Narrows the clause to one employee by appending an "and", which works because the clause it
// extends already holds a "where", including when it is the allocation filter.
std::string TQRHF_EMP_TFOLTOMCOMPINTMGR::GetWhereCalc_Online_Col(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp,
                                                                 int prNovoPlano, int prCodCol,
                                                                 TInconsistencias_JOV *prInconsistencias) {
    return GetWhereCalc_Online(prDataIni, prDataFim, prCodEmp, prNovoPlano, prInconsistencias) +
           " and (calc.bdcodcol = " + S(prCodCol) + ")";
}

// Returns a continuation beginning with "and", to follow a where clause on the alias calc, as in
// GetSqlVerbas_Online. FRC must stand on the share whose items are wanted, since three of the
// values are read from it. The company is not tested here and has to come from the clause before.
std::string TQRHF_EMP_TFOLTOMCOMPINTMGR::GetWhereColab_Online() {
    // The items of the current share: employee, month, payment date, convocation and order.
    return " and (calc.bdcodcol = " + S(RC_GetCodCol()) + ") and (calc.bdreftomador = " + S(RC_GetRef()) +
           ") and (calc.bddatapagfc = " + DataSql(FRC->FN("BDPAGAMENTO").AsDateTime()) +
           ") and (calc.bdcodcontti = " + S(FRC->FN("bdcodcontti").AsInteger()) +
           ") and (calc.bdordem = " + S(FRC->FN("bdordem").AsInteger()) + ")";
}

// Builds the header query without a where clause; that of GetWhereCalc_Online follows it. Its
// column aliases are the names CarregaLinhasOnline reads, so the two must change together. The
// termination joins only when its month equals the month complemented; otherwise its date,
// percentages and GRRF type come back null. The employee's sums and earliest entry are grouped by
// company, employee, month, payment and convocation.
std::string TQRHF_EMP_TFOLTOMCOMPINTMGR::GetSqlCalc_Online(TDateTime prDataIni, TDateTime prDataFim, int prCodEmp) {
    // The two dates bound the search for the successor company, whose validity must overlap the
    // period. A null end date is replaced by the start: from 01/04/2024 with no end, a record
    // valid on that one day is sought.
    const std::string inicio = DataSql(prDataIni), fim = DataSql(prDataFim.IsNull() ? prDataIni : prDataFim);
    // The first share of a payment is the one whose taker row entered first; the FGTS of the whole employee
    // (the fines of a termination are on it) is the sum of his shares.
    return " select calc.BDCODEMP, calc.BDCODCOL, colcad.BDNomcol, calc.bdreftomador BDREF, calc.bdordem, "
           "calc.bdcodcontti, calc.bdliquido BDLIQUIDO, coalesce(classe.bdgrupocla, COLCON_VINC.BDCODCLA) bdclasse, "
           "his.bdcodcentro bdplanoCC, his.bdcodtpcc bdCODCC, cc.bdctalon bdClassificacaoCC, " +
           TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfc", "calc.bdfgtsfeind", "calc.bdfgts13ind"}, "+") +
           " bdvalorfgts, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgtsfefc", "calc.bdfgtsfeind"}, "-") +
           " bdvalorfgtsFE, " + TCalculoPadraoMGR::GetMontaCamposSql({"calc.bdfgts13fc", "calc.bdfgts13ind"}, "-") +
           " bdvalorfgts13, res.bddatarescisao BDDATARESCISAO, res.bdsaldofgts bdsaldofgts, res.bdcalcfgtsmesant "
           "bdFGTSMESANTERIOR, prep2.BDGRRF bdTIPOGRRF, "
           "case when (pres.bdtipomov = 1) and (res.bddatarescisao is not null) then 'TRUE' else 'FALSE' end "
           "BDTRANSFERENCIA, calc.bddatapagfc BDPAGAMENTO, "
           "case when (his.bddataentrada + coalesce(his.bdhoraentrada, cast('00:00' as time)) = fa.bdhora) then "
           "'TRUE' else 'FALSE' end BDPRIMEIRO, fa.bdvalorfgts bdvalorfgtsAgrupado, fa.bdvalorfgtsfe "
           "bdvalorfgtsFEAgrupado, fa.bdvalorfgts13 bdvalorfgts13Agrupado, "
           "'Folha normal: ' || substring(cast(calc.BDREFTOMADOR as varchar(6)) from 5 for 2) || '/' || "
           "substring(cast(calc.BDREFTOMADOR as varchar(6)) from 1 for 4) || ', Data: ' || " +
           TDateTime_JOV::DateFirebirdToStr("calc.bddatapagfc") +
           " BDDESCAUX, pres.BDPERCMULTAFGTS, pres.BDPERCMULTAFGTSCS, INCORP.BDCODEMPREENDIMENTO, "
           "case when coalesce(EMPREF.BDCONTABILIZASCP, 'FALSE') = 'TRUE' then (select first 1 "
           "coalesce(SCP.BDCODEMPSCP, CALC.BDCODEMP) from TEMPRESAS_SCP SCP where SCP.BDIDENTIFICACAOSCP = (select "
           "first 1 T.BDCNPJTOM from QRH_BASE_TCUSTOM T where T.BDCODCENTRO = TOMA.BDCODCENTRO and T.BDCODTPCC = "
           "TOMA.BDCODTPCC) and SCP.BDDATAINICIAL <= " +
           fim + " and (SCP.BDDATAFINAL >= " + inicio +
           " or SCP.BDDATAFINAL is null)) else CALC.BDCODEMP end BDCODEMPSUC "
           "from qrhf_emp_tfoltomcompint calc "
           "left outer join vw_qrh_emp_tcolcon_cad colcad on (calc.bdcodcol = colcad.bdcodcol) and (calc.bdcodemp = "
           "colcad.bdcodemp) "
           "join VW_QRH_EMP_TCOLCON_VINC COLCON_VINC on (COLCON_VINC.BDCODEMP = calc.BDCODEMP) and "
           "(COLCON_VINC.BDCODCOL = calc.BDCODCOL) "
           "left join QRH_BASE_TCLASSE CLASSE on (COLCON_VINC.BDCODCLA = CLASSE.BDCODCLA) "
           "join (select f.bdcodemp, f.bdcodcol, f.bdreftomador, f.bdreffc, f.bdcodcontti, min(h.bddataentrada + "
           "coalesce(h.bdhoraentrada, cast('00:00' as time))) bdhora, sum(coalesce(f.bdfgtsfc, 0) + "
           "coalesce(f.bdfgts13ind, 0)) bdvalorfgts, sum(coalesce(f.bdfgts13fc, 0) - coalesce(f.bdfgts13ind, 0)) "
           "bdvalorfgts13, sum(coalesce(f.bdfgtsfefc, 0)) bdvalorfgtsfe from qrhf_emp_tfoltomcompint f "
           "left outer join SP_QRHF_RETORNA_TOMADOR(null, null, f.bdreftomador, null) h on (h.bdcodemp = f.bdcodemp "
           "and h.bdcodcol = f.bdcodcol and h.bdordem = f.bdordem) "
           "group by f.bdcodemp, f.bdcodcol, f.bdreftomador, f.bdreffc, f.bdcodcontti) fa on (calc.bdcodemp = "
           "fa.bdcodemp) and (calc.bdcodcol = fa.bdcodcol) and (calc.bdreftomador = fa.bdreftomador) and "
           "(calc.bdreffc = fa.bdreffc) and (calc.bdcodcontti = fa.bdcodcontti) "
           "left outer join SP_QRHF_RETORNA_TOMADOR(" +
           QuotedStr("BDCODEMP = " + S(prCodEmp)) + ", null, calc.bdreftomador, " + inicio +
           ") TOMA on (TOMA.BDCODEMP = calc.BDCODEMP) and (TOMA.BDCODCOL = calc.BDCODCOL) and (TOMA.BDORDEM = "
           "calc.BDORDEM) "
           "left outer join qrhf_emp_tprepfn his on (his.bdcodemp = TOMA.bdcodemp and his.bdcodcol = TOMA.bdcodcol "
           "and his.bdordem = TOMA.bdordem and his.bdrefentrada = TOMA.bdrefentrada) "
           "left outer join CENTROS_TPCC cc on (cc.bdcodcentro = his.bdcodcentro and cc.bdcodtpcc = his.bdcodtpcc) "
           "left outer join qrh_emp_trescisao res on (calc.bdcodemp = res.bdcodemp) and (calc.bdcodcol = "
           "res.bdcodcol) and (calc.bdreftomador = res.bdrefrescisao) "
           "left outer join qrh_base_tprepresc pres on (res.bdcodpres = pres.bdcodpres) "
           "left outer join QRH_EMP_TRESCISAO_PREP prep2 on (prep2.BDCODEMP = res.BDCODEMP and prep2.BDCODCOL = "
           "res.BDCODCOL) "
           "left outer join SP_QRHF_CODEMPREENDIMENTO(CALC.BDCODEMP, CALC.BDREFTOMADOR, HIS.BDCODTPCC, "
           "HIS.BDCODCENTRO) INCORP on (INCORP.BDCODEMP = CALC.BDCODEMP) "
           "left outer join VW_TEMPRESAS_REF EMPREF on (EMPREF.BDCODEMP = CALC.BDCODEMP) ";
}

// Builds the item query, with CALC as the share and VERCALC as its items, joined on all six key
// columns so that items of another taker or payment cannot mix in. The dates are ignored here; the
// where clause supplies them. The inner joins to the register drop an item whose code is not found
// there.
std::string TQRHF_EMP_TFOLTOMCOMPINTMGR::GetSqlVerbas_Online(TDateTime, TDateTime, int, int prCodEmpSuc) {
    return " select CALC.BDCODEMP, CALC.BDCODCOL, VERCALC.BDREFTOMADOR BDREF, CALC.BDORDEM, CALC.BDDATAPAGFC BDDATA, "
           "VERCALC.BDCODVER, CALC.BDCODCONTTI, VER.BDTIPOCODVER BDTIPVER, VERCALC.BDVALVFC BDVALOR, V.BDDESCVER "
           "BDDESCVER, V.BDCLAVER BDCLASSVER, V.BDCONTABILIZAVER, " +
           S(prCodEmpSuc) +
           " as BDCODEMPSUC from QRHF_EMP_TFOLTOMCOMPINT CALC join QRHF_EMP_TVERBAFCTOMINT VERCALC on "
           "(VERCALC.BDCODEMP = CALC.BDCODEMP) and (VERCALC.BDCODCOL = CALC.BDCODCOL) and (CALC.BDCODCONTTI = "
           "VERCALC.BDCODCONTTI) and (CALC.BDORDEM = VERCALC.BDORDEM) and (VERCALC.BDREFTOMADOR = CALC.BDREFTOMADOR) "
           "and (VERCALC.BDREFFC = CALC.BDREFFC) join VW_QRH_BASE_TVERBAS_REF VER on (VER.BDCODVER = "
           "VERCALC.BDCODVER) join QRH_BASE_TVERBAS V on (V.BDCODVER = VERCALC.BDCODVER)";
}

// Rebuilds from the queries the same rows that AddOnLine and ContabilizaFGTS fill in memory, so
// that ContabilizaClient can post a stored share. The header comes from the current row of FRC,
// which is not moved, and the items from all rows of FRCV, which must already hold this share's
// items.
void TQRHF_EMP_TFOLTOMCOMPINTMGR::CarregaLinhasOnline() {
    TSQLMGR &q = *FRC;
    // Many columns come from outer joins and can be null; these two helpers turn null into 0, so a
    // share without a termination gets zero percentages and GRRF type 0.
    const auto inteiro = [&](const char *c) { return q.FN(c).IsNull() ? 0 : q.FN(c).AsInteger(); };
    const auto valor = [&](const char *c) { return q.FN(c).IsNull() ? Currency() : q.FN(c).AsCurrency(); };
    CriaEstruturaClientDataSetOnline();
    RC_AppendContabilizacao();
    RC_SetCodEmp(inteiro("BDCODEMP"));
    RC_SetCodCol(inteiro("BDCODCOL"));
    RC_SetRef(inteiro("BDREF"));
    RC_SetNomeCol(q.FN("BDNOMCOL").IsNull() ? "" : q.FN("BDNOMCOL").AsString());
    RC_SetOrdem(inteiro("BDORDEM"));
    Set_RC_CONTRATOINTERMITENTE(inteiro("BDCODCONTTI"));
    RC_SetLiquido(valor("BDLIQUIDO"));
    RC_SetClasse(inteiro("BDCLASSE"));
    RC_SetPlanoCC(inteiro("BDPLANOCC"));
    RC_SetCodCC(inteiro("BDCODCC"));
    RC_SetClassificaCC(q.FN("BDCLASSIFICACAOCC").IsNull() ? "" : q.FN("BDCLASSIFICACAOCC").AsString());
    RC_SetValorFGTS(valor("bdvalorfgts"));
    RC_SetValorFGTSFE(Currency());
    // The query subtracts the indemnified portion from the 13th salary's FGTS, and the floor is
    // applied here, as ContabilizaFGTS does for a share in memory.
    RC_SetValorFGTS13(Max0(valor("bdvalorfgts13")));
    RC_SetValorFGTSAgrupado(valor("bdvalorfgtsAgrupado"));
    RC_SetValorFGTSFEAgrupado(valor("bdvalorfgtsFEAgrupado"));
    RC_SetValorFGTS13Agrupado(Max0(valor("bdvalorfgts13Agrupado")));
    RC_SetDATARESCISAO(q.FN("BDDATARESCISAO").IsNull() ? TDateTime() : q.FN("BDDATARESCISAO").AsDateTime());
    RC_SetTRANSFERENCIA(q.FN("BDTRANSFERENCIA").AsString() == "TRUE");
    RC_SetTipoGRRF(inteiro("bdTIPOGRRF"));
    RC_SetPercMulta40(valor("BDPERCMULTAFGTS"));
    RC_SetPercMulta10(valor("BDPERCMULTAFGTSCS"));
    RC_SetData_Pagamento(q.FN("BDPAGAMENTO").AsDateTime());
    RC_SetPrimeiro(q.FN("BDPRIMEIRO").AsString() == "TRUE");
    RC_SetCodEmpSuc(inteiro("BDCODEMPSUC"));
    RC_SetCodEmpreendimento(inteiro("BDCODEMPREENDIMENTO"));
    RC_PostContabilizacao();
    const TLinhaRCOnline &rc = RC_Linha();
    TCONF_CONTAS_ONLINEMGR &conf = Configuracao();
    // The selection needs the company, month and plan of the row just posted, so it must come
    // after RC_PostContabilizacao.
    conf.SelectPlanoConfigEmp(rc.CodEmp, 2, rc.Referencia, false, tcloPorCC, rc.PlanoCC, true);

    TSQLMGR &rcv = *FRCV;
    for (rcv.First(); !rcv.Eof(); rcv.Next()) {
        // Only the text FALSE excludes an item; any other content of the column lets it through.
        // This plays the part of GetContabilizaVerba in AddOnLine.
        if (rcv.FN("BDCONTABILIZAVER").AsString() == "FALSE")
            continue;
        RCV_AppendVerbaContabilizacao();
        RCV_SetRef(rcv.FN("BDREF").AsInteger());
        RCV_SetOrdem(rcv.FN("BDORDEM").AsInteger());
        Set_RCV_CONTRATOINTERMITENTE(rcv.FN("BDCODCONTTI").AsInteger());
        RCV_SETDATA(rcv.FN("BDDATA").AsDateTime());
        RCV_SetCodEmp(rcv.FN("BDCODEMP").AsInteger());
        RCV_SetCodCol(rcv.FN("BDCODCOL").AsInteger());
        RCV_SetCodVer(rcv.FN("BDCODVER").AsInteger());
        RCV_SetDescVer(rcv.FN("BDDESCVER").AsString());
        RCV_SetClassVer(rcv.FN("BDCLASSVER").AsString());
        RCV_SetTipVer(rcv.FN("BDTIPVER").AsInteger());
        RCV_SetValor(rcv.FN("BDVALOR").AsCurrency());
        // The successor is copied from the header row rather than read from the item query's own
        // BDCODEMPSUC column, so the item rows agree with their header.
        RCV_SetCodEmpSuc(rc.CodEmpSuc);
        RCV_PostVerbaContabilizacao();
    }
}

} // namespace folha
