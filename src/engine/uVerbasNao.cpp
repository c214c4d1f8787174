/*
 * Cancels pay items by exclusion rules and decides what situation days do to an item.
 * AplicaVerbasNao takes the rules in order, finds the item each one names, filters by calculation
 * kind and period, then lets the rule's condition or the shared days decide on deletion. It
 * changes the caller's lists in place, so a later rule meets what earlier ones left.
 * EfeitoSituacao stands apart: it turns day counts into an effect and touches no list.
 */
#include "engine/uVerbasNao.h"

#include "platform/TDateTime.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <algorithm>
#include <exception>

namespace folha::verbasnao {

namespace {

// YYYYMMDD integers cannot be subtracted across months: 20240301 - 20240228 gives 73, while the
// day numbers differ by 2.
int64_t Serial(int prData) { return int64_t(TDateTime::FromYYYYMMDD(prData).DateNumber()); }

//! The rule's period and the item's meet (or the item has no dates at all).
bool SeSobrepoem(const TVerbaCalc &r, const TVerbaCalc &v) {
    if (v.wDataIniInt == 0 && v.wDataFimInt == 0)
        return true;
    const int ri = r.wDataIniInt, rf = r.wDataFimInt, vi = v.wDataIniInt, vf = v.wDataFimInt;
    // The item holds the rule's start, or its end, or lies inside the rule. Both ends are
    // inclusive, so one shared day is enough.
    return (vi <= ri && vf >= ri) || (vi <= rf && vf >= rf) || (ri <= vi && vf <= rf);
}

} // namespace

TOrVerba OrigemExclusao(TOrVerba prOrigemRegra) {
    switch (prOrigemRegra) {
    case TOrVerba::tovSind:
        return TOrVerba::tovnSind;
    case TOrVerba::tovCC:
        return TOrVerba::tovnCC;
    case TOrVerba::tovFuc:
        return TOrVerba::tovnFuc;
    case TOrVerba::tovEmp:
        return TOrVerba::tovnEmp;
    case TOrVerba::tovCol:
        return TOrVerba::tovnCol;
    case TOrVerba::tovPRes:
        return TOrVerba::tovnPRes;
    case TOrVerba::tovTerc:
        return TOrVerba::tovnTerc;
    default:
        return TOrVerba::tovNenhum;
    }
}

std::string AplicaVerbasNao(TVerbasCalc &prVerbas, TVerbasCalc &prNao, TVerbasCalc *prConsolidadas, int prTipoCalculo,
                            int prReferencia, bool prSomenteRescisao, const TCondicao &prCondicao) {
    const int ano = prReferencia / 100, mes = prReferencia % 100;
    const int primeiro = prReferencia * 100 + 1, ultimo = prReferencia * 100 + DaysInMonth(ano, mes);
    const int regras = prNao.Count();
    for (int n = 0; n < regras; ++n) {
        TVerbaCalc &regra = *prNao.GetItem(n);
        const int i = prVerbas.IndexOf(regra.wVerba);
        if (i < 0)
            continue;
        TVerbaCalc &v = *prVerbas.GetItem(i);
        if (prSomenteRescisao && !v.ClaVer("7"))
            continue;
        // The 13th-salary kinds and the vacation follow the rule only when it says so.
        if ((prTipoCalculo >= 3 && prTipoCalculo <= 5 && !regra.w13VNao) || (prTipoCalculo == 6 && !regra.wFeriasVNao))
            continue;
        if (!SeSobrepoem(regra, v))
            continue;
        bool apaga = false;
        if (!regra.wFormRef.empty()) {
            if (!prCondicao)
                continue;
            try {
                apaga = prCondicao(regra, v);
            } catch (const std::exception &e) {
                // Deletions and reduced wProp values from earlier rules stay in place on this
                // return.
                return "Erro na condição da verba não.\r^Verba: " + std::to_string(regra.wVerba) +
                       ".\r^Condição: " + regra.wFormRef + "\r\r^Erro: " + e.what();
            }
        } else {
            // Without a condition the rule takes the days it covers away from the item.
            const int ini = std::max(regra.wDataIniInt, v.wDataIniInt),
                      fim = std::min(regra.wDataFimInt, v.wDataFimInt);
            // Item 20240110 to 20240129 against rule 20240125 to 20240131 shares 5 days, so a
            // wProp of 20 drops to 15. An undated item gives fim = 0 and shares none; the ini test
            // keeps a zero date out of Serial.
            const int sobreposicao = fim >= ini && ini != 0 ? int(Serial(fim) - Serial(ini)) + 1 : 0;
            if (v.wDataIniInt == primeiro && v.wDataFimInt == ultimo)
                v.wProp = 0;
            else
                v.wProp -= sobreposicao;
            // February needs its own test: with 29 shared days in 2024, a wProp of 30 would still
            // leave 1.
            apaga = v.wProp <= 0 || (mes == 2 && sobreposicao == DaysInMonth(ano, mes));
        }
        if (!apaga)
            continue;
        prVerbas.Delete(i);
        // An item already in the list keeps its earlier record. The values stored are the rule's,
        // not the deleted item's.
        if (prConsolidadas && prConsolidadas->IndexOf(regra.wVerba) < 0)
            prConsolidadas->AddVerba(regra.wVerba, regra.wRef, regra.wValor, Currency(), Currency(), regra.wRefAux,
                                     OrigemExclusao(regra.wOrVerba), "");
    }
    return {};
}

TEfeitoSituacao EfeitoSituacao(int prRegra, const TMesSituacao &m) {
    Currency dias = m.DiasSit;
    // 20 situation days plus 10 of grace make 30 for rule 1, but stay 20 for rule 3.
    if (prRegra != 3)
        dias += m.DiasCarencia;
    dias = std::max(dias, Currency());
    const Currency trinta = Currency::FromUnits(30);
    switch (prRegra) {
    case 1: {
        const bool mesInteiro = dias >= trinta || (!m.PropSitTrinta && dias == m.DiasDoMes) ||
                                (m.PropSitTrinta && m.Fevereiro && dias >= m.DiasDoMes);
        return mesInteiro ? TEfeitoSituacao::esApaga : TEfeitoSituacao::esNenhum;
    }
    case 2:
        return dias >= Currency::FromUnits(1) ? TEfeitoSituacao::esApaga : TEfeitoSituacao::esNenhum;
    case 3:
        // Tested before the divisor: with no days and a divisor of 0, the comparison below would
        // delete the item.
        if (dias <= Currency())
            return TEfeitoSituacao::esNenhum;
        return dias >= m.DiasMesCalc ? TEfeitoSituacao::esApaga : TEfeitoSituacao::esRegistra;
    default:
        return TEfeitoSituacao::esNenhum;
    }
}

} // namespace folha::verbasnao
