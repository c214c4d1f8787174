// The highest average of each group of periods and the getters the formulas ask the averages with.
#include "engine/uMedias.h"
#include "engine/uMediasInterno.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "foundation/uClasseDependentePensaoFolha.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uUtilPBM.h"
#include "platform/ombrel/uParserFormulaRH.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

namespace folha {

using namespace medias_interno;

// --- highest average and getters -------------------------------------------------------------------------

Currency TMedias::GetSomaPeriodo(TPeriodo &prPeriodo, bool prExclusao) {
    Currency soma;
    // With prExclusao on, the items the period reports as excluded are left out of the sum; a
    // period without items gives zero.
    for (const auto &v : *prPeriodo.GetVerbasMedia())
        if (!prExclusao || !prPeriodo.GetEhVerbaParaExcluirMedias(v->wVerba))
            soma += v->wValor;
    return soma;
}

// Sum of the period paired with this one: its DSR average or, for a period that names no DSR, the
// average that names this one as its DSR. Callers add it to the period's own sum, so both sides of
// a pair are ranked by one combined weight and tend to settle on the same window.
Currency TMedias::GetSomaAgregado(TPeriodo &prPeriodo, bool prExclusao) {
    const int dsr = prPeriodo.GetCodTipoDSR();
    const int codigo = prPeriodo.GetCodTipoMediaSind();
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &q = *FCalcPeriodos->GetItem(i);
        if (!MesmaJanela(q, prPeriodo))
            continue;
        // The first match in list order answers, so when several averages share one DSR, only the
        // first of them weighs on the DSR's side.
        if (dsr > 0 && q.GetCodTipoMediaSind() == dsr)
            return GetSomaPeriodo(q, prExclusao);
        // Seen from the DSR's side the partner's sum is taken whole, whatever prExclusao says.
        if (dsr <= 0 && q.GetCodTipoDSR() == codigo)
            return GetSomaPeriodo(q, false);
    }
    return Currency();
}

// The pointers are borrowed from FCalcPeriodos and keep its order, which decides ties in Selecao.
std::vector<TPeriodo *> TMedias::PeriodosDoTipo(TTipoCalculoPeriodo prTipo) {
    std::vector<TPeriodo *> r;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i)
        if (FCalcPeriodos->GetItem(i)->FTipoCalcPeriodo == prTipo)
            r.push_back(FCalcPeriodos->GetItem(i));
    return r;
}

// Picks the candidate of the average prCodTMS with the highest weight, marks it as the highest
// period and returns its own sum. The weight includes the paired average but the result does not:
// 100 with a DSR of 20 (120) beats 110 with a DSR of 3 (113), and 100 is returned.
Currency TMedias::Selecao(const std::vector<TPeriodo *> &prCandidatos, int prCodTMS, bool prExclusao) {
    TPeriodo *melhor = nullptr;
    Currency peso_melhor;
    for (TPeriodo *p : prCandidatos) {
        if (p->GetCodTipoMediaSind() != prCodTMS)
            continue;
        const Currency peso = GetSomaPeriodo(*p, prExclusao) + GetSomaAgregado(*p, prExclusao);
        // The comparison is strict and starts from zero: a tie keeps the earlier candidate, and a
        // weight of zero or less is never chosen.
        if (peso > peso_melhor)
            melhor = p, peso_melhor = peso;
    }
    // Without a winner the marks stay as an earlier call left them.
    if (!melhor)
        return Currency();
    // The losers are unmarked too, so among these candidates the mark follows the latest call.
    // BaseHEDosMaioresPeriodos and BasesHEPorTipo read it afterwards.
    for (TPeriodo *p : prCandidatos)
        if (p->GetCodTipoMediaSind() == prCodTMS)
            p->FMaiorPeriodo = p == melhor;
    return GetSomaPeriodo(*melhor, prExclusao);
}

Currency TMedias::GetSomaVerbas13Salario(int prCodTMS, TTipoCalculoPeriodo prTipo, bool prExclusao) {
    return Selecao(PeriodosDoTipo(prTipo), prCodTMS, prExclusao);
}

// This kind is always weighed and summed with the excluded items left out; the caller has no
// choice.
Currency TMedias::GetSomaVerbasAvisoPrevio(int prCodTMS, TTipoCalculoPeriodo prTipo) {
    return Selecao(PeriodosDoTipo(prTipo), prCodTMS, true);
}

// Candidates are narrowed to one group first, so each situation group keeps a highest period of
// its own.
Currency TMedias::GetSomaVerbasSituacao(int prCodTMS, TGruPSit prGrupo) {
    std::vector<TPeriodo *> candidatos;
    for (TPeriodo *p : PeriodosDoTipo(T::tcpSituacao))
        if (p->FGrupoSituacao == prGrupo)
            candidatos.push_back(p);
    return Selecao(candidatos, prCodTMS, false);
}

Currency TMedias::GetSomaVerbasFerias(int prCodTMS, TTipoCalculoPeriodo prTipo, bool prExclusao) {
    // Groups of one acquisition period, vacation and kind; inside a group, one period per plan item
    // in the order of the item code's text.
    // The groups' order does not matter (each marks its own highest period); the items' does, for ties.
    std::map<std::tuple<int, int, int, int>, std::map<std::string, TPeriodo *>> grupos;
    // When two periods of a group have the same item code, emplace keeps the first. As text, "10"
    // sorts before "9", so item 10 wins a tie with item 9.
    for (TPeriodo *p : PeriodosDoTipo(prTipo))
        grupos[{p->FDataIniPerAquis.DateNumber(), p->FDataFimPerAquis.DateNumber(), p->FCodigoFerias,
                int(p->FTipoCalcPeriodo)}]
            .emplace(std::to_string(p->FCodItemSind), p);
    Currency soma;
    for (auto &[chave, grupo] : grupos) {
        TPeriodo *melhor = nullptr;
        Currency peso_melhor;
        for (auto &[item, p] : grupo) {
            if (p->GetCodTipoMediaSind() != prCodTMS)
                continue;
            const Currency peso = GetSomaPeriodo(*p, prExclusao) + GetSomaAgregado(*p, prExclusao);
            if (peso > peso_melhor)
                melhor = p, peso_melhor = peso;
        }
        // Each group adds its own highest period: winners of 300 and 200 in two acquisition
        // periods give 500. The mark is only set here, while Selecao also clears it on the losers.
        if (melhor) {
            melhor->FMaiorPeriodo = true;
            soma += GetSomaPeriodo(*melhor, prExclusao);
        }
    }
    return soma;
}

// For one given acquisition period and vacation nothing is compared: the first period of the
// average in list order answers, if its weight is positive.
Currency TMedias::GetSomaVerbasFerias(int prCodTMS, TTipoCalculoPeriodo prTipo, TDateTime prIni, TDateTime prFim,
                                      int prCodFerias) {
    std::map<int, TPeriodo *> primeiro_por_tipo;
    for (TPeriodo *p : PeriodosDoTipo(prTipo))
        if (p->FDataIniPerAquis == prIni && p->FDataFimPerAquis == prFim && p->FCodigoFerias == prCodFerias)
            primeiro_por_tipo.emplace(p->GetCodTipoMediaSind(), p);
    auto it = primeiro_por_tipo.find(prCodTMS);
    if (it == primeiro_por_tipo.end())
        return Currency();
    TPeriodo &p = *it->second;
    // The weight counts the paired average, so a period summing zero beside a DSR of 20 is still
    // marked, although it returns zero.
    if (!(GetSomaPeriodo(p, false) + GetSomaAgregado(p, false) > Currency()))
        return Currency();
    p.FMaiorPeriodo = true;
    return GetSomaPeriodo(p, false);
}

// Like the other getters, it marks the highest periods as a side effect of answering.
Currency TMedias::GetMediaFeriasProporcionais(int c) {
    // Until FCalculou is set the getters answer zero and mark nothing, which is why
    // CalculaMediasPorFormula sets it before calling MaiorMedia.
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasProp, false) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias, false) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Venc, false));
}

Currency TMedias::GetMediaFeriasProporcionais(int c, TDateTime prIni, TDateTime prFim, int prCodFerias) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasProp, prIni, prFim, prCodFerias) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias, prIni, prFim, prCodFerias) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Venc, prIni, prFim, prCodFerias));
}

Currency TMedias::GetMediaFeriasDobro(int c) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasDobro, false) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Dobro, false));
}

Currency TMedias::GetMediaFeriasDobro(int c, TDateTime prIni, TDateTime prFim, int prCodFerias) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbasFerias(c, T::tcpFeriasDobro, prIni, prFim, prCodFerias) +
                    GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Dobro, prIni, prFim, prCodFerias));
}

// These same periods also enter GetMediaFeriasProporcionais, so the two answers overlap.
Currency TMedias::GetMediaFeriasVencidas_Provisao(int c) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpProvisaoFerias_Venc, false)) : Currency();
}

Currency TMedias::GetMediaFeriasProporcionais_Resc(int c, bool prExclusao) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpFeriasProp_Resc, prExclusao)) : Currency();
}

Currency TMedias::GetMediaFeriasVencidas_Resc(int c) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpFeriasVenc_Resc, false)) : Currency();
}

Currency TMedias::GetMediaFeriasDobro_Resc(int c) {
    return FCalculou ? Resposta(GetSomaVerbasFerias(c, T::tcpFeriasDobro_Resc, false)) : Currency();
}

// Each of the two kinds picks its own highest period and the two sums are added.
Currency TMedias::GetMedia13Salario(int c) {
    if (!FCalculou)
        return Currency();
    return Resposta(GetSomaVerbas13Salario(c, T::tcpDecimoTerc, false) +
                    GetSomaVerbas13Salario(c, T::tcpProvisao13, false));
}

// MaiorMedia asks with the exclusion off; a later call with it on may move the mark to another
// period.
Currency TMedias::GetMedia13Salario_Resc(int c, bool prExclusao) {
    return FCalculou ? Resposta(GetSomaVerbas13Salario(c, T::tcpDecimoTerc_Resc, prExclusao)) : Currency();
}

Currency TMedias::GetMediaAvisoPrevio_Resc(int c) {
    return FCalculou ? Resposta(GetSomaVerbasAvisoPrevio(c, T::tcpAvisoPrevio)) : Currency();
}

Currency TMedias::GetMediaSituacao(int c, TGruPSit prGrupo) {
    return FCalculou ? Resposta(GetSomaVerbasSituacao(c, prGrupo)) : Currency();
}

// Calls the getters only for their marks and discards the amounts. tcpTodos asks for every kind
// handled here.
void TMedias::MaiorMedia(TTiposCalculoPeriodo prTipos) {
    auto pede = [&](std::initializer_list<T> tipos) {
        if (prTipos.Contains(T::tcpTodos))
            return true;
        return std::any_of(tipos.begin(), tipos.end(), [&](T t) { return prTipos.Contains(t); });
    };
    // A kind of average no period has answers nothing and marks nothing: only the periods' kinds are asked.
    std::set<int> dos_periodos;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i)
        dos_periodos.insert(FCalcPeriodos->GetItem(i)->GetCodTipoMediaSind());
    // The walk moves the shared cursor of FDAOTMS and leaves it at the end.
    for (FDAOTMS->First(); !FDAOTMS->Eof(); FDAOTMS->Next()) {
        const int c = FDAOTMS->GetCODTMS();
        if (!dos_periodos.count(c))
            continue;
        // The getter also covers tcpProvisaoFerias_Venc, so those periods are marked even when
        // only tcpFeriasProp was asked for.
        if (pede({T::tcpFeriasProp, T::tcpProvisaoFerias}))
            GetMediaFeriasProporcionais(c);
        if (pede({T::tcpProvisaoFerias_Venc}))
            GetMediaFeriasVencidas_Provisao(c);
        if (pede({T::tcpFeriasDobro, T::tcpProvisaoFerias_Dobro}))
            GetMediaFeriasDobro(c);
        if (pede({T::tcpFeriasProp_Resc}))
            GetMediaFeriasProporcionais_Resc(c, false);
        if (pede({T::tcpFeriasVenc_Resc}))
            GetMediaFeriasVencidas_Resc(c);
        if (pede({T::tcpFeriasDobro_Resc}))
            GetMediaFeriasDobro_Resc(c);
        if (pede({T::tcpSituacao}))
            for (TGruPSit g :
                 {TGruPSit::gpsMaternidade, TGruPSit::gpsMaternidadeEmp, TGruPSit::gpsDoenca, TGruPSit::gpsDoenca15,
                  TGruPSit::gpsDoencaTrab, TGruPSit::gpsAciTrab, TGruPSit::gpsAciTrab15, TGruPSit::gpsMilitar,
                  TGruPSit::gpsApoInvalidez, TGruPSit::gpsSindical, TGruPSit::gpsLicensa, TGruPSit::gpsOutras})
                GetMediaSituacao(c, g);
        if (pede({T::tcpDecimoTerc, T::tcpCompDecimoTerc, T::tcpProvisao13}))
            GetMedia13Salario(c);
        if (pede({T::tcpDecimoTerc_Resc}))
            GetMedia13Salario_Resc(c, false);
        if (pede({T::tcpAvisoPrevio}))
            GetMediaAvisoPrevio_Resc(c);
    }
}

// Gathers one copy of each pay item with a nonzero value. The list belongs to this object and is
// refilled on every call, so items taken from an earlier call do not survive the next.
TVerbasCalc *TMedias::GetTodasAsVerbas() {
    FTodasAsVerbas->Clear();
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        // The months are sorted first because the first nonzero occurrence of a code is the one
        // copied.
        p.OrdenaAnoMes();
        for (const auto &v : *p.GetVerbasMedia())
            if (!v->wValor.IsZero() && !FTodasAsVerbas->GetVerba(v->wVerba))
                FTodasAsVerbas->AddCopyVerba(*v);
        // Month items fill in only codes not yet taken: an item averaging zero but worth 80 in
        // some month is copied from that month.
        for (int m = 0; m < p.CountAnoMes(); ++m)
            for (const auto &v : *p.GetAnoMesIndex(m)->VerbasPer())
                if (!v->wValor.IsZero() && !FTodasAsVerbas->GetVerba(v->wVerba))
                    FTodasAsVerbas->AddCopyVerba(*v);
    }
    return FTodasAsVerbas.get();
}

} // namespace folha
