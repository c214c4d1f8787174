#include "payroll/normal/uLinhasOnline.h"

#include "foundation/uUtil_Folha_Bases.h"
#include "payroll/normal/uCalculo_FolhaNormal.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uObjetosJOV.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"

namespace folha {

void LeLinhaCalculoOnline(TDAOFactory &q, TLinhaCalculoOnline &rc) {
    rc.CodEmp = q.FN("BDCODEMP").AsInteger();
    rc.CodCol = q.FN("BDCODCOL").AsInteger();
    rc.NomeCol = q.FN("BDNOMCOL").AsString();
    rc.Referencia = q.FN("BDREF").AsInteger();
    rc.Liquido = q.FN("BDLIQUIDO").AsCurrency();
    rc.Classe = q.FN("bdclasse").AsInteger();
    rc.DataRescisao = q.FN("BDDATARESCISAO").IsNull() ? TDateTime() : q.FN("BDDATARESCISAO").AsDateTime();
    rc.DemitidoNoMes = !rc.DataRescisao.IsNull();
    rc.Transferido = q.FN("BDTRANSFERENCIA").AsString() == "TRUE";
    rc.TipoGRRF = q.FN("bdTIPOGRRF").AsInteger();
}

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

void ContabilizaFGTSRescisaoGRRF(const TLinhaCalculoOnline &rc, const std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                                 const std::vector<TLinhaMesAnteriorOnline> &prMesAnterior,
                                 TCONF_CONTAS_ONLINEMGR &conf, TCONF_CONTAS_ONLINEMGR &confEstorno, TDateTime prData,
                                 TDateTime dataEstorno, const TDefineTokenOnline &token, const TLancaFGTSOnline &lanca,
                                 std::optional<Currency> prFGTSMesMulta, const TRegraFGTSRescisaoGRRF &prRegra) {
    const bool mesAnterior = rc.CalcFGTSMesAnterior;
    const auto ref = [](int prRef) { return TDateTime_JOV::GetRefComBarras(prRef); };
    const auto guia = [&](const std::string &prChave) {
        return prRegra.Entrada ? prRegra.Entrada(prChave) : conf.getConfiguracao(prChave, prData, tcoFGTSGRRF, "");
    };

    // Fines: the bases of the month, the reversals and the previous month.
    TBasesResc bases;
    bases.FGTSMesRescisao = prFGTSMesMulta ? *prFGTSMesMulta : rc.FGTSMes + rc.FGTSFerias + rc.FGTS13;
    bases.PercentualMulta40 = rc.PercMulta40;
    bases.PercentualMulta10 = rc.PercMulta10;
    for (const auto &e : prEstornos) {
        if (e.Mes == 0)
            bases.FGTSMesRescisao += e.ValorFGTS;
        else if (e.Mes == 1 && mesAnterior)
            bases.FGTSMesAnterior += e.ValorFGTS;
    }
    if (mesAnterior)
        for (const auto &a : prMesAnterior)
            bases.FGTSMesAnterior += a.FGTS + a.FGTSFerias + a.FGTS13;
    bases.SaldoRescisorio = rc.SaldoFGTS;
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
        lanca(formula, confEstorno.getConfiguracao(formula, dataEstorno, tcoFGTSSEFIP, ""), -e.ValorFGTS,
              std::string("(Estorno mês") + (e.Mes == 1 ? " anterior" : "") + ") ");
        token("*TIPOFGTSCALC", descricao + (e.Mes == 1 ? " mês anterior" : "") + " (GRRF)");
        lanca("FGTS13RESCGRRF", guia("FGTS13RESCGRRF"), e.ValorFGTS, "");
    }

    // Reversal of the previous month's FGTS, which the GRRF now pays.
    if (mesAnterior) {
        const TConf_Online_Lista *grrf = guia("FGTSMESANTGRRF");
        for (const auto &a : prMesAnterior) {
            const char *chave = a.Tipo != 0 ? "FGTSFCSEFIP" : "FGTSFNSEFIP";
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
    token("*REF", ref(rc.Referencia));
}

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
    linha.SaldoFGTS = Currency();
    linha.CalcFGTSMesAnterior = false;
    linha.PercMulta40 = Currency();
    linha.PercMulta10 = Currency();
    ContabilizaFGTSRescisaoGRRF(linha, {}, {}, prConf, prConfEstorno, prData, prDataEstorno, prToken, prLanca,
                                std::nullopt, prRegra);
}

void LeFGTSRescisaoDoCalculo(TCalculo &prCalculo, TLinhaCalculoOnline &rc,
                             std::vector<TLinhaEstornoFGTSOnline> &prEstornos,
                             std::vector<TLinhaMesAnteriorOnline> &prMesAnterior) {
    rc.SaldoFGTS = prCalculo.GetSaldoFgts();
    TSQLMGR::Emprestimo estorno;
    TRHCOLAB_CONTR::SelectValoresFGTSEstornoRescisao(*estorno, rc.CodEmp, rc.CodCol, rc.Referencia);
    prEstornos = LeLinhasEstornoOnline(*estorno);
    rc.CalcFGTSMesAnterior = prCalculo.GetCalcFGTSMesAnterior();
    auto *normal = dynamic_cast<TCalculo_FolhaNormal *>(&prCalculo);
    TDAOFactory *bases = rc.CalcFGTSMesAnterior && normal ? normal->BasesMesAnterior() : nullptr;
    if (!bases)
        return;
    const bool temTipo = bases->FindField("BDTIPO") >= 0;
    for (bases->First(); !bases->Eof(); bases->Next())
        if (bases->FN("BDCODEMP").AsInteger() == rc.CodEmp && bases->FN("BDCODCOL").AsInteger() == rc.CodCol)
            prMesAnterior.push_back({bases->FN("BDREFFN").AsInteger(), temTipo ? bases->FN("BDTIPO").AsInteger() : 0,
                                     bases->FN("BDFGTS").AsCurrency(), bases->FN("BDFGTSFEFOL").AsCurrency(),
                                     Currency()});
}

} // namespace folha
