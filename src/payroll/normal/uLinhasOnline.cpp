/*
 * Prepares the accounting entries of a payroll: it reads calculation, item and FGTS rows into
 * plain structures, chooses the accounts and posts the FGTS of a termination. The rows come either
 * from queries or from a calculation still in memory, and both ways fill the same structures, so
 * the posting code does not depend on the source. ContabilizaFGTSRescisaoGRRF writes nothing
 * itself: it sets text tokens and hands amounts to the callbacks it receives. The remaining
 * functions build delete scripts and their period conditions as text.
 */
#include "payroll/normal/uLinhasOnline.h"

#include "foundation/uUtil_Folha_Bases.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"

namespace folha {

// Fills just these fields. The FGTS amounts, the fine percentages and the balance that the
// termination posting needs must be set separately.
void LeLinhaCalculoOnline(TDAOFactory &q, TLinhaCalculoOnline &rc) {
    rc.CodEmp = q.FN("BDCODEMP").AsInteger();
    rc.CodCol = q.FN("BDCODCOL").AsInteger();
    rc.NomeCol = q.FN("BDNOMCOL").AsString();
    rc.Referencia = q.FN("BDREF").AsInteger();
    rc.Liquido = q.FN("BDLIQUIDO").AsCurrency();
    rc.Classe = q.FN("bdclasse").AsInteger();
    rc.DataRescisao = q.FN("BDDATARESCISAO").IsNull() ? TDateTime() : q.FN("BDDATARESCISAO").AsDateTime();
    // Depends on the line above: a null column gives an empty date, and only a filled one marks
    // the employee as dismissed.
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull();
    rc.Transferido = q.FN("BDTRANSFERENCIA").AsString() == "TRUE";
    rc.TipoGRRF = q.FN("bdTIPOGRRF").AsInteger();
}

// The two sets cover different months: the first asks for the one before r, the second receives r
// itself. The column aliases are the names LeLinhasMesAnteriorOnline reads, so they must change
// together. The values bind in the order company, month, employee.
void AbreLinhasFGTSRescisaoOnline(TDAOFactory &prMesAnterior, TDAOFactory &prEstorno, int e, int c, int r) {
    // The view holds the normal payrolls only: their kind is 0.
    prMesAnterior.CommandText(" select bdcodemp, bdcodcol, bdreffn bdref, cast(0 as integer) bdtipo, bdfgts "
                              "bdvalorfgts_ant, bdfgts13 bdvalorfgts13_ant, bdfgtsfefol bdvalorfgtsfe_ant  from "
                              "VWRH_UNION_MES_BASES  where bdcodemp = ? and bdreffn = ? and bdcodcol = ?",
                              {Variant(e), Variant(IncReferencia(r, -1)), Variant(c)});
    TRHCOLAB_CONTR::SelectValoresFGTSEstornoRescisao(prEstorno, e, c, r);
}

std::vector<TLinhaEstornoFGTSOnline> LeLinhasEstornoOnline(TDAOFactory &q) {
    std::vector<TLinhaEstornoFGTSOnline> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({q.FN("bdref").AsInteger(), q.FN("bdcodtpcc").AsInteger(), q.FN("bdtipo").AsInteger(),
                          q.FN("bdmes").AsInteger(), q.FN("bdvalorfgts").AsCurrency()});
    return linhas;
}

std::vector<TLinhaMesAnteriorOnline> LeLinhasMesAnteriorOnline(TDAOFactory &q) {
    std::vector<TLinhaMesAnteriorOnline> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back({q.FN("bdref").AsInteger(), q.FN("bdtipo").AsInteger(), q.FN("bdvalorfgts_ant").AsCurrency(),
                          q.FN("bdvalorfgtsfe_ant").AsCurrency(), q.FN("bdvalorfgts13_ant").AsCurrency()});
    return linhas;
}

std::vector<TLinhaVerbaOnline> LeLinhasVerbasOnline(TDAOFactory &q) {
    std::vector<TLinhaVerbaOnline> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        // Only the exact text "FALSE" excludes an item; any other content lets it through if it
        // has a value.
        if (q.FN("bdvalor").AsCurrency().IsZero() || q.FN("BDCONTABILIZAVER").AsString() == "FALSE")
            continue;
        linhas.push_back({q.FN("bdcodver").AsInteger(), q.FN("bdtipver").AsInteger(), q.FN("BDDESCVER").AsString(),
                          q.FN("BDCLASSVER").AsString(), q.FN("bdvalor").AsCurrency()});
    }
    return linhas;
}

// In-memory counterpart of LeLinhasVerbasOnline. With prSoContabilizaveis false, items not meant
// for accounting also come through, but zero values are still dropped.
std::vector<TLinhaVerbaOnline> LinhasVerbasComValorOnline(const TVerbasCalc &prVerbas, bool prSoContabilizaveis) {
    std::vector<TLinhaVerbaOnline> linhas;
    for (const auto &v : prVerbas) {
        if (v->wValor.IsZero() || (prSoContabilizaveis && !v->GetContabilizaVerba()))
            continue;
        linhas.push_back({v->wVerba, v->GetTipoCodVer(), v->GetDescVer(), v->Dados().ClaVer, v->wValor});
    }
    return linhas;
}

// Only builds the statements, one per table; the caller runs them. The period text is placed
// straight after the company number, so it must begin with " and ", as the two period functions
// below return it. An empty period would make the delete cover every month of the company, or of
// the single employee when FContabIndCol is set.
std::vector<std::string> ScriptDeleteIntermediariosOnline(const TCalculoPadraoMGR &prMgr,
                                                          std::initializer_list<const char *> prTabelas, int prCodEmp,
                                                          const std::string &prPeriodo) {
    const std::string colaborador = prMgr.FContabIndCol ? " and BDCODCOL = " + std::to_string(prMgr.FCodColInd) : "";
    std::vector<std::string> lista;
    for (const char *tabela : prTabelas)
        lista.push_back(std::string("delete from ") + tabela + " where bdcodemp = " + std::to_string(prCodEmp) +
                        prPeriodo + colaborador + ";");
    return lista;
}

std::string PeriodoMesesOnline(const std::string &prColuna, TDateTime prDataIni, TDateTime prDataFim) {
    // Year times 100 plus month: 15 March 2024 gives 202403. Both ends count as whole months, and
    // a null end date leaves the period open. The start date is not tested, so it must be filled.
    const auto mes = [](TDateTime d) { return std::to_string(d.Year() * 100 + d.Month()); };
    return " and " + prColuna + " >= " + mes(prDataIni) +
           (prDataFim.IsNull() ? "" : " and " + prColuna + " <= " + mes(prDataFim));
}

// Same rule for the end date, but the column is compared by day, with the number AnoMesDia
// returns, not by month.
std::string PeriodoPagamentoOnline(TDateTime prDataIni, TDateTime prDataFim) {
    return " and BDREFFC >= " + std::to_string(AnoMesDia(prDataIni)) +
           (prDataFim.IsNull() ? "" : " and BDREFFC <= " + std::to_string(AnoMesDia(prDataFim)));
}

// Goes from the most specific account to the general one. For a dismissed and transferred employee
// of class 3 it tries LIQTRANS(3), LIQRESC(3) and LIQFN(3). The result can still be null or have
// no account, so the caller must test it.
const TConf_Online_Lista *ContaLiquidoOnline(TCONF_CONTAS_ONLINEMGR &conf, const TLinhaCalculoOnline &rc,
                                             TDateTime data) {
    const std::string classe = "(" + std::to_string(rc.Classe) + ")";
    const TConf_Online_Lista *c = nullptr;
    if (rc.DemitidoNoMes) {
        if (rc.Transferido)
            c = conf.getConfiguracao("LIQTRANS" + classe, data, tcoSalario, "");
        // Tried only when no transfer configuration was found. One that exists without an account
        // goes straight to the LIQFN step below.
        if (!c)
            c = conf.getConfiguracao("LIQRESC" + classe, data, tcoSalario, "");
    }
    if (!c || !c->TemConta())
        c = conf.getConfiguracao("LIQFN" + classe, data, tcoSalario, "");
    return c;
}

const TConf_Online_Lista *ContaVerbaOnline(TCONF_CONTAS_ONLINEMGR &conf, bool prDemitidoNoMes, TDateTime data,
                                           const std::string &prClassificacao) {
    const std::string classif = conf.getClassificacaoVerba(prClassificacao);
    const TConf_Online_Lista *cv = nullptr;
    if (prDemitidoNoMes)
        cv = conf.getConfiguracao("", data, tcoVerbas, "02.004.000000002." + classif);
    // The key for dismissed employees is optional: when missing or without an account, the item
    // falls back to the key used for everyone else.
    if (!cv || !cv->TemConta())
        cv = conf.getConfiguracao("", data, tcoVerbas, "02.004.000000001." + classif);
    return cv;
}

// Tokens are set just before the posting they describe, so each token and lanca group must stay
// together and in order. Accounts for the GRRF side use prData, those for reversals use
// confEstorno with dataEstorno.
void ContabilizaFGTSRescisaoGRRF(const TLinhaCalculoOnline &rc, const std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                                 const std::vector<TLinhaMesAnteriorOnline> &prMesAnterior,
                                 TCONF_CONTAS_ONLINEMGR &conf, TCONF_CONTAS_ONLINEMGR &confEstorno, TDateTime prData,
                                 TDateTime dataEstorno, const TDefineTokenOnline &token, const TLancaFGTSOnline &lanca,
                                 std::optional<Currency> prFGTSMesMulta, const TRegraFGTSRescisaoGRRF &prRegra) {
    const bool mesAnterior = rc.CalcFGTSMesAnterior;
    const auto ref = [](int prRef) { return TDateTime_JOV::GetRefComBarras(prRef); };
    // The rule's own lookup, when given, replaces the configuration for all GRRF accounts.
    const auto guia = [&](const std::string &prChave) {
        return prRegra.Entrada ? prRegra.Entrada(prChave) : conf.getConfiguracao(prChave, prData, tcoFGTSGRRF, "");
    };

    // Fines: the bases of the month, the reversals and the previous month.
    TBasesResc bases;
    // A given fine base replaces the sum of the line's own amounts. With 100, 20 and 30 on the
    // line the base is 150, but a passed value of 400 is used as it stands. The postings further
    // down still use the line's amounts.
    bases.FGTSMesRescisao = prFGTSMesMulta ? *prFGTSMesMulta : rc.FGTSMes + rc.FGTSFerias + rc.FGTS13;
    bases.PercentualMulta40 = rc.PercMulta40;
    bases.PercentualMulta10 = rc.PercMulta10;
    for (const auto &e : prEstornos) {
        // Month 0 reversals raise the base of the termination month. Month 1 ones count only when
        // the previous month is also calculated, the same test that decides below whether they are
        // posted.
        if (e.Mes == 0)
            bases.FGTSMesRescisao += e.ValorFGTS;
        else if (e.Mes == 1 && mesAnterior)
            bases.FGTSMesAnterior += e.ValorFGTS;
    }
    if (mesAnterior)
        for (const auto &a : prMesAnterior)
            bases.FGTSMesAnterior += a.FGTS + a.FGTSFerias + a.FGTS13;
    bases.SaldoRescisorio = rc.SaldoFGTS;
    // The second fine sits inside the first, so a zero PercMulta40 suppresses both. Both dates
    // must be before 2020 for the second: reference 201912 with a DataMulta10 in January 2020
    // posts none, while an empty DataMulta10 leaves the decision to the reference.
    if (rc.PercMulta40 > Currency()) {
        token("*TIPOFGTSCALC", "multa rescisória " + rc.PercMulta40.ToString(2) + "%" + prRegra.SufixoMulta);
        lanca("MULTA40", guia("MULTA40"), bases.GetTotalFGTS40(), "");
        // The 10 % social contribution on the fine ended with 2019.
        if (rc.PercMulta10 > Currency() && rc.Referencia < 202001 &&
            (prRegra.DataMulta10.IsNull() || prRegra.DataMulta10.Referencia() < 202001)) {
            token("*TIPOFGTSCALC", "multa rescisória " + rc.PercMulta10.ToString(2) + "%" + prRegra.SufixoMulta);
            lanca("MULTA10", guia("MULTA10"), bases.GetTotalFGTS10(), "");
        }
    }
    // These three amounts are handed over even when zero; any filtering is up to lanca.
    token("*TIPOFGTSCALC", prRegra.TextoFolha);
    lanca("FGTSFNGRRF", guia("FGTSFNGRRF"), rc.FGTSMes, "");
    token("*TIPOFGTSCALC", prRegra.TextoFerias);
    lanca("FGTSFERGRRF", guia("FGTSFERGRRF"), rc.FGTSFerias, "");
    token("*TIPOFGTSCALC", prRegra.Texto13);
    lanca("FGTS13RESCGRRF", guia("FGTS13RESCGRRF"), rc.FGTS13, "");

    // Reversal of the 13th-salary FGTS already deposited: out of its SEFIP entry, into the GRRF.
    std::string descricao, formula;
    for (const auto &e : prEstornos) {
        if (e.Mes == 1 && !mesAnterior)
            continue;
        switch (e.Tipo) {
        case 0:
            descricao = "Adiantamento 13º salário", formula = "FGTSAD13SEFIP";
            break;
        case 1:
            descricao = "13º salário", formula = "FGTS13SSEFIP";
            break;
        case 2:
            descricao = "Complemento 13º salário", formula = "FGTSC13SEFIP";
            break;
        default:
            break;
        }
        token("*REF", ref(e.Referencia));
        token("*TIPOFGTSCALC", descricao);
        // Each reversal is a pair that sums to zero: 80 leaves the SEFIP account as -80 and enters
        // the GRRF account as +80, both under the reversal row's reference.
        lanca(formula, confEstorno.getConfiguracao(formula, dataEstorno, tcoFGTSSEFIP, ""), -e.ValorFGTS,
              std::string("(Estorno mês") + (e.Mes == 1 ? " anterior" : "") + ") ");
        token("*TIPOFGTSCALC", descricao + (e.Mes == 1 ? " mês anterior" : "") + " (GRRF)");
        lanca("FGTS13RESCGRRF", guia("FGTS13RESCGRRF"), e.ValorFGTS, "");
    }

    // Reversal of the previous month's FGTS, which the GRRF now pays.
    if (mesAnterior) {
        // The GRRF account does not depend on the row, so it is looked up once for the loop.
        const TConf_Online_Lista *grrf = guia("FGTSMESANTGRRF");
        for (const auto &a : prMesAnterior) {
            const char *chave = a.Tipo != 0 ? "FGTSFCSEFIP" : "FGTSFNSEFIP";
            // The reference token switches within each pair: the amount taken back carries its own
            // month, the amount paid carries the termination's. A row with 100 of FGTS and 20 of
            // vacation posts -100, +100, -20 and +20, all under FGTSMESANTGRRF.
            token("*REF", ref(a.Referencia));
            token("*TIPOFGTSCALC", a.Tipo != 0 ? "folha complementar" : "folha normal");
            lanca("FGTSMESANTGRRF", confEstorno.getConfiguracao(chave, dataEstorno, tcoFGTSSEFIP, ""), -a.FGTS,
                  "(Estorno mês anterior) ");
            token("*REF", ref(rc.Referencia));
            token("*TIPOFGTSCALC", "mês anterior folha (GRRF)");
            lanca("FGTSMESANTGRRF", grrf, a.FGTS, "");
            token("*REF", ref(a.Referencia));
            token("*TIPOFGTSCALC", "férias folha");
            lanca("FGTSMESANTGRRF", confEstorno.getConfiguracao("FGTSFESEFIP", dataEstorno, tcoFGTSSEFIP, ""),
                  -a.FGTSFerias, "(Estorno mês anterior) ");
            token("*REF", ref(rc.Referencia));
            token("*TIPOFGTSCALC", "mês anterior férias folha (GRRF)");
            lanca("FGTSMESANTGRRF", grrf, a.FGTSFerias, "");
        }
    }
    // The loops above leave the token on another month; later postings by the caller need the
    // calculation's own reference.
    token("*REF", ref(rc.Referencia));
}

// For a calculation posted in several parts. One call, and only one, must have prPrimeiro true:
// with none the fines and reversals are missing, with two they are doubled. That call takes
// prFGTSMulta as the fine base, since its line may hold just a share of the month's FGTS.
void ContabilizaFGTSRescisaoGRRFParcela(const TLinhaCalculoOnline &prRC, bool prPrimeiro, Currency prFGTSMulta,
                                        const std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                                        const std::vector<TLinhaMesAnteriorOnline> &prMesAnterior,
                                        TCONF_CONTAS_ONLINEMGR &prConf, TCONF_CONTAS_ONLINEMGR &prConfEstorno,
                                        TDateTime prData, TDateTime prDataEstorno, const TDefineTokenOnline &prToken,
                                        const TLancaFGTSOnline &prLanca, const TRegraFGTSRescisaoGRRF &prRegra) {
    if (prPrimeiro) {
        ContabilizaFGTSRescisaoGRRF(prRC, prEstornos, prMesAnterior, prConf, prConfEstorno, prData, prDataEstorno,
                                    prToken, prLanca, prFGTSMulta, prRegra);
        return;
    }
    // The fines, the balance and what the guide takes over are the employee's, due once.
    TLinhaCalculoOnline linha = prRC;
    // Works on a copy, so the caller's line keeps its values. With no percentages, no previous
    // month and empty lists, only the month, vacation and 13th-salary amounts of this part are
    // posted.
    linha.SaldoFGTS = Currency();
    linha.CalcFGTSMesAnterior = false;
    linha.PercMulta40 = Currency();
    linha.PercMulta10 = Currency();
    ContabilizaFGTSRescisaoGRRF(linha, {}, {}, prConf, prConfEstorno, prData, prDataEstorno, prToken, prLanca,
                                std::nullopt, prRegra);
}

// Needs the company, employee and reference already in rc. prEstornos is replaced but
// prMesAnterior is appended to, so a list that is not empty on entry keeps its old rows and they
// are posted again.
void LeFGTSRescisaoDoCalculo(TCalculo &prCalculo, TLinhaCalculoOnline &rc,
                             std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                             std::vector<TLinhaMesAnteriorOnline> &prMesAnterior) {
    rc.SaldoFGTS = prCalculo.GetSaldoFgts();
    TSQLMGR::Emprestimo estorno;
    TRHCOLAB_CONTR::SelectValoresFGTSEstornoRescisao(*estorno, rc.CodEmp, rc.CodCol, rc.Referencia);
    prEstornos = LeLinhasEstornoOnline(*estorno);
    rc.CalcFGTSMesAnterior = prCalculo.GetCalcFGTSMesAnterior();
    auto *normal = dynamic_cast<TCalculo_FolhaNormal *>(&prCalculo);
    // Previous-month bases are read only when that month is calculated and the calculation is a
    // normal payroll; otherwise the cast or the condition gives null and the list stays as it
    // came.
    TDAOFactory *bases = rc.CalcFGTSMesAnterior && normal ? normal->BasesMesAnterior() : nullptr;
    if (!bases)
        return;
    // The kind column is optional in this set; without it the rows count as normal payroll, kind
    // 0.
    const bool temTipo = bases->FindField("BDTIPO") >= 0;
    // Scans the whole set, which may hold other employees, and leaves its cursor at the end. The
    // 13th-salary amount is filled with zero, unlike in LeLinhasMesAnteriorOnline, which reads it
    // from the query.
    for (bases->First(); !bases->Eof(); bases->Next())
        if (bases->FN("BDCODEMP").AsInteger() == rc.CodEmp && bases->FN("BDCODCOL").AsInteger() == rc.CodCol)
            prMesAnterior.push_back({bases->FN("BDREFFN").AsInteger(), temTipo ? bases->FN("BDTIPO").AsInteger() : 0,
                                     bases->FN("BDFGTS").AsCurrency(), bases->FN("BDFGTSFEFOL").AsCurrency(),
                                     Currency()});
}

} // namespace folha
