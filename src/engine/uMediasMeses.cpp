// The averages' months: each month of the windows assembled by the interpreter from the stored payrolls
// and the launches, the termination month, the paid rest and which months count.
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
#include <limits>
#include <optional>

namespace folha {

using namespace medias_interno;

// --- the interpreter's part ------------------------------------------------------------------------------------

namespace {

//! The calculation's per-employee lists (pay items, exclusion rules and the exclusions applied,
//! special items, alimony beneficiaries) replaced by empty lists of the averages' own while the
//! month is assembled, and given back untouched whatever happens: the assembly clears and refills
//! the lists it finds, and the employee's own must survive the averages.
class ListasDoMes {
public:
    explicit ListasDoMes(TCalculo &prCalc)
        : FCalc(prCalc), FListaDepPensao(std::make_unique<TListaDependentesPensao>()) {
        for (auto &l : FListas)
            l = new TVerbasCalc(nullptr, prCalc.GetDAOVerbaEmp());
        Troca();
    }
    ~ListasDoMes() {
        Troca();
        for (TVerbasCalc *l : FListas)
            delete l;
    }
    ListasDoMes(const ListasDoMes &) = delete;
    ListasDoMes &operator=(const ListasDoMes &) = delete;

private:
    void Troca() {
        std::swap(FCalc.FVerbas, FListas[0]);
        std::swap(FCalc.FVerbasNao, FListas[1]);
        std::swap(FCalc.FVerbasNaoCons, FListas[2]);
        std::swap(FCalc.FVerbasEspeciais, FListas[3]);
        std::swap(FCalc.FListaDepPensao, FListaDepPensao);
    }
    TCalculo &FCalc;
    TVerbasCalc *FListas[4] = {};
    std::unique_ptr<TListaDependentesPensao> FListaDepPensao;
};

//! The origins of an item launched for the month on the launch sheet, the time card or the
//! service taker's sheet.
bool LancamentoDigitado(TOrVerba prOrigem) {
    using enum TOrVerba;
    return prOrigem == tovPlanLanc || prOrigem == tovPlanLancValor || prOrigem == tovPlanLancRateio ||
           prOrigem == tovPlanLancRateioValor || prOrigem == tovCartaoPonto || prOrigem == tovPlanTerc;
}

} // namespace

std::unique_ptr<TVerbasCalc> TMedias::VerbasDoMes(int prRef, bool prPlanilhas) {
    TCalculo &c = *FCalc;
    auto q = std::make_unique<TVerbasCalc>(nullptr, c.GetDAOVerbaEmp());
    if (!c.FVerbas)
        return q;
    ListasDoMes proprias(c);
    c.ExecuteMontaVerbas();
    if (prPlanilhas) {
        AdicionaVerbasPlanilha(FContrato.CodEmp, FContrato.CodCol, c.FVerbas, prRef);
        AdicionaVerbasPlanilhaTomador(FContrato.CodEmp, FContrato.CodCol, c.FVerbas, prRef);
    }
    for (const auto &v : *c.FVerbas)
        q->AddCopyVerba(*v);
    TVerbasCalc *lista = q.get();
    // The month's own exclusion rules, assembled with it, apply to the copy.
    c.VerificaVerbasNao(lista, false);
    return q;
}

void TMedias::ProjetaMesAtual() {
    const int p = FRefRescisao ? FRefRescisao : FCalc->FReferencia;
    FProjecao = VerbasDoMes(p);
    // Items that ended before the calculation month do not reach it.
    const TDateTime dia1 = PrimeiroDiaMes(FCalc->FReferencia);
    for (int i = FProjecao->Count() - 1; i >= 0; --i) {
        const TDateTime fim = FProjecao->GetItem(i)->GetDataFim();
        if (!fim.IsNull() && fim < dia1)
            FProjecao->Delete(i);
    }
    if (!HoristaEspecial())
        return;
    // A special-hourly employee's month pays the rest of the hours worked and the hours of the contract.
    AdicionaVerbaDaEmpresa(*FProjecao, "0.005.0.4");
    const Currency horas = FCalc->GetHorasMensais();
    for (const auto &v : *FProjecao)
        if (v->ClaVer("0.001.1.0"))
            v->wRef = v->wRefInt = horas;
}

bool TMedias::HoristaEspecial() const { return FContrato.TipoColaborador == 4; } // special hourly

TDateTime TMedias::DataLancEspecial() const {
    return FAnoComp13 ? TDateTime::EncodeDate(FAnoComp13, 12, 1) : PrimeiroDiaMes(FCalc->FReferencia);
}

void TMedias::AdicionaVerbaDaEmpresa(TVerbasCalc &prLista, const char *prClasse) {
    for (const auto &v : prLista)
        if (ComparaClassificacoes(v->ClaVerNivel(0), prClasse))
            return;
    const int codigo = FCalc->GetVerbaPorClassificacao(prClasse);
    if (codigo != 0 && !prLista.GetVerba(codigo))
        prLista.AddVerba(codigo, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "")->FDataLanc = DataLancEspecial();
}

void TMedias::MesAdmissaoHoristaEspecial(TIntCalc *prIntCalc) {
    // Admitted in the projected month, the employee has no past month: that month is projected with
    // the contract's monthly hours as the hours worked, and its items valued by their formulas.
    const int p = FRefRescisao ? FRefRescisao : FCalc->FReferencia;
    if (!HoristaEspecial() || FContrato.DataAdmissao.IsNull() || FContrato.DataAdmissao.Referencia() != p ||
        FTipos.Contains(T::tcpProvisao13) || FTipos.Contains(T::tcpProvisaoFerias))
        return;
    std::unique_ptr<TVerbasCalc> q = VerbasDoMes(p, false);
    AdicionaVerbaDaEmpresa(*q, "0.005.0.4");
    auto avalia = [&] {
        if (!prIntCalc)
            return;
        prIntCalc->SetVerbasCalc(q.get());
        prIntCalc->IniciaVariaveis();
        prIntCalc->FListaForm.Clear();
        prIntCalc->CalculaSomenteVerbas(false);
        prIntCalc->SetVerbasCalc(nullptr);
    };
    const Currency horas = FCalc->GetHorasMensais();
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    // prDeNovo: the second pass, after the hours put in the items were valued again.
    auto distribui = [&](bool prDeNovo) {
        bool reavaliar = false;
        for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
            TPeriodo &per = *FCalcPeriodos->GetItem(i);
            for (const auto &v : *q) {
                if (!per.PertenceAClassificacao(unicas, v->ClaVerNivel(0)))
                    continue;
                TVerbasPeriodo *mes = per.GetAnoMes(p);
                if (!mes)
                    mes = per.AddAnoMes(p);
                TVerbaCalc *item = mes->VerbasPer()->GetVerba(v->wVerba);
                if (!item)
                    item = mes->VerbasPer()->AddVerba(v->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
                switch (per.GetCampoCalcVerbasMediaSind()) {
                case TCampoCalcVerbasMediaSind::cvmsReferencia:
                    item->wRef = horas;
                    if (!prDeNovo)
                        v->wRef = horas, reavaliar = true;
                    break;
                case TCampoCalcVerbasMediaSind::cvmsReferenciaAuxiliar:
                    item->wRefAux = horas;
                    if (!prDeNovo)
                        v->wRefAux = horas, reavaliar = true;
                    break;
                default:
                    break;
                }
                if (prDeNovo || per.GetCampoCalcVerbasMediaSind() == TCampoCalcVerbasMediaSind::cvmsValor)
                    item->wValor = v->wValor;
            }
        }
        return reavaliar;
    };
    avalia();
    if (distribui(false)) {
        avalia();
        distribui(true);
    }
}

namespace {

//! The list's item of the code takes the value, or a copy of the item is appended.
void PoeValor(TVerbasCalc &prLista, const TVerbaCalc &prItem) {
    if (TVerbaCalc *v = prLista.GetVerba(prItem.wVerba))
        v->wValor = prItem.wValor;
    else
        prLista.AddCopyVerba(prItem);
}

void OrdenaPorCodigo(TVerbasCalc &prLista) {
    std::vector<std::unique_ptr<TVerbaCalc>> itens;
    while (prLista.Count() > 0)
        itens.push_back(prLista.Extract(0));
    std::stable_sort(itens.begin(), itens.end(), [](const auto &a, const auto &b) { return a->wVerba < b->wVerba; });
    for (auto &item : itens)
        prLista.Add(item.release());
}

bool PeriodoDeRescisao(TTipoCalculoPeriodo t) {
    return t == T::tcpFeriasProp_Resc || t == T::tcpFeriasVenc_Resc || t == T::tcpFeriasDobro_Resc ||
           t == T::tcpDecimoTerc_Resc;
}

} // namespace

void TMedias::CalculaMediasPorFormula(TIntCalc &prIntCalc, TTiposCalculoPeriodo prTipos) {
    ProjetaMesAtual();
    prIntCalc.IniciaVariaveis();
    prIntCalc.SetTipoFolha(TTipoCalculoRH::tcalcMedias);
    FBaseMediasHE = FBaseMediasHESit = Currency();
    FVerbasBaseHE->Clear();
    FVerbasBaseHESit->Clear();
    // Average items that make up the overtime base are valued first: the others may read that base.
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        prIntCalc.SetVerbasCalc(FCalcPeriodos->GetItem(i)->GetVerbasMedia());
        prIntCalc.IniciaVariaveis();
        prIntCalc.CalculaSomenteVerbasMedias(true, false);
    }
    prIntCalc.SetVerbasCalc(nullptr);
    FCalculou = true;
    MaiorMedia(prTipos);
    BaseHEDosMaioresPeriodos(prTipos);
    BaseHEDaProjecao(prIntCalc, prTipos);
    const Currency b13 = BasesHEPorTipo();
    // The remaining average items, with the overtime hourly salary over the base of their period.
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        prIntCalc.SetVerbasCalc(p.GetVerbasMedia());
        prIntCalc.IniciaVariaveis();
        prIntCalc.ConverteRefEmValor();
        prIntCalc.FBaseHEParaMedias = p.FTipoCalcPeriodo == T::tcpSituacao && prTipos.Contains(T::tcpSituacao)
                                          ? FBaseMediasHESit
                                          : p.FBaseMediasHE + FBaseMediasHE;
        prIntCalc.CalculaSomenteVerbasMedias(false, true);
        prIntCalc.ConverteRefEmHoras();
    }
    FCalculou = true;
    MaiorMedia(prTipos);
    prIntCalc.IniciaVariaveis();
    prIntCalc.FBaseHEParaMedias = FBaseMediasHESit > Currency() ? FBaseMediasHESit : b13 + FBaseMediasHE;
    OrdenaPorCodigo(*FVerbasBaseHE);
    OrdenaPorCodigo(*FVerbasBaseHESit);
}

void TMedias::BaseHEDosMaioresPeriodos(TTiposCalculoPeriodo prTipos) {
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        if (p.FTipoCalcPeriodo != T::tcpSituacao) {
            Currency base;
            if (p.FMaiorPeriodo)
                for (const auto &v : *p.GetVerbasMedia()) {
                    if (!v->GetBaseHEVer())
                        continue;
                    // The projected month earns the average in place of its own overtime.
                    if (TVerbaCalc *x = FProjecao->GetVerba(v->wVerba)) {
                        x->wRef = x->wRefInt = x->wValor = x->wValorInt = v->wValor;
                        x->wValorCalculado = true;
                    }
                    base += v->wValor;
                    PoeValor(*FVerbasBaseHE, *v);
                }
            p.FBaseMediasHE = base;
        } else if (prTipos.Contains(T::tcpSituacao) && p.FMaiorPeriodo) {
            for (const auto &v : *p.GetVerbasMedia()) {
                if (!v->GetBaseHEVer())
                    continue;
                if (const TVerbaCalc *antes = FVerbasBaseHESit->GetVerba(v->wVerba))
                    FBaseMediasHESit -= antes->wValor;
                FBaseMediasHESit += v->wValor;
                PoeValor(*FVerbasBaseHESit, *v);
            }
        }
    }
}

void TMedias::BaseHEDaProjecao(TIntCalc &prIntCalc, TTiposCalculoPeriodo prTipos) {
    prIntCalc.SetVerbasCalc(FProjecao.get());
    prIntCalc.OrdenaVerbasCalcPorCodigo();
    prIntCalc.IniciaVariaveis();
    prIntCalc.CalculaSomenteVerbasMedias(true, false);
    prIntCalc.SetVerbasCalc(nullptr);
    // The month's own overtime-base items that no average replaced add to the bases.
    FBaseMediasHE = Currency();
    for (const auto &v : *FProjecao) {
        if (!v->GetBaseHEVer() || !v->wValorCalculado)
            continue;
        const Currency valor = v->wValorInt > Currency() ? v->wValorInt : v->wValor;
        if (!FVerbasBaseHE->GetVerba(v->wVerba)) {
            FVerbasBaseHE->AddCopyVerba(*v);
            FBaseMediasHE += valor;
        }
        if (!FVerbasBaseHESit->GetVerba(v->wVerba)) {
            FVerbasBaseHESit->AddCopyVerba(*v);
            FBaseMediasHESit += valor;
        }
    }
    if (!prTipos.Contains(T::tcpSituacao)) {
        FVerbasBaseHESit->Clear();
        FBaseMediasHESit = Currency();
    }
}

Currency TMedias::BasesHEPorTipo() {
    // Each kind's base is the sum of its highest periods; the 13th salary's is the first kind's not
    // of a termination that has one.
    std::map<T, Currency> total;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        if (p.FTipoCalcPeriodo != T::tcpSituacao && p.FMaiorPeriodo)
            total[p.FTipoCalcPeriodo] += p.FBaseMediasHE;
    }
    Currency b13;
    bool achou = false;
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        if (p.FTipoCalcPeriodo == T::tcpSituacao)
            continue;
        p.FBaseMediasHE = total[p.FTipoCalcPeriodo];
        if (!achou && !PeriodoDeRescisao(p.FTipoCalcPeriodo) && !p.FBaseMediasHE.IsZero())
            b13 = p.FBaseMediasHE, achou = true;
    }
    return b13;
}

void TMedias::MesesDosLancamentos() {
    TPlanLancFolhaMGR &l = *FDAOPlanLanc;
    if (l.FieldCount() == 0 || FCalcPeriodos->Count() == 0)
        return;
    const int emp = FContrato.CodEmp, col = FContrato.CodCol;
    const int y12 = FAnoComp13 ? FAnoComp13 * 100 + 12 : 0;
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    // The columns are found once for the walk, not for each entry.
    const int cEmp = l.FindField("BDCODEMP"), cCol = l.FindField("BDCODCOL"), cData = l.FindField("BDDATALANC"),
              cComp = l.FindField("BDCOMPLANC"), cCla = l.FindField("BDCLAVER"), cVer = l.FindField("BDCODVER"),
              cTipo = l.FindField("BDTIPO"), cTipoRef = l.FindField("BDTIPOREFVER"),
              cRefPla = l.FindField("BDREFLANC_PLA"), cDed = l.FindField("BDDEDFORMREFVER"),
              cRef = l.FindField("BDREFLANC"), cRefAux = l.FindField("BDREFAUXLANC"), cVal = l.FindField("BDVALLANC");
    l.SearchNearest("BDCODEMP;BDCODCOL;BDTIPO;BDREF;BDCODVER",
                    {Variant(emp), Variant(col), Variant(0), Variant(0), Variant(0)});
    for (; !l.Eof() && l.Fields(cEmp).AsInteger() == emp && l.Fields(cCol).AsInteger() == col; l.Next()) {
        const bool sem_data = l.Fields(cData).IsNull();
        const int complanc = l.Fields(cComp).AsInteger();
        const TDateTime data =
            sem_data ? TDateTime::EncodeDate(complanc / 100, complanc % 100, 1) : l.Fields(cData).AsDateTime();
        if ((FRefRescisao && data.Referencia() == FRefRescisao) ||
            (y12 && data.Referencia() == y12 && !FTipos.Contains(T::tcpCompDecimoTerc)))
            continue;
        const std::string cla = l.Fields(cCla).AsString();
        const int verba = l.Fields(cVer).AsInteger();
        const int tipo = l.Fields(cTipo).AsInteger();
        for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
            TPeriodo &p = *FCalcPeriodos->GetItem(i);
            const bool cai =
                sem_data ? complanc >= p.GetDataInicio().Referencia() && complanc <= p.GetDataFinal().Referencia()
                         : data >= p.GetDataInicio() && data <= p.GetDataFinal();
            if (!cai || !p.PertenceAClassificacao(unicas, cla))
                continue;
            TVerbasPeriodo *mes = p.GetAnoMes(data.Referencia());
            if (!mes)
                mes = p.AddAnoMes(data.Referencia());
            TVerbaCalc *item = mes->VerbasPer()->GetVerba(verba);
            const bool existia = item != nullptr;
            if (!item)
                item = mes->VerbasPer()->AddVerba(verba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
            const bool horas =
                SearchKeyRefEmp(emp, data.Referencia()) && RegraHoras(cla, l.Fields(cTipoRef).AsInteger());
            Currency r;
            if (!l.Fields(cRefPla).AsCurrency().IsZero() && tipo != 1 && tipo != 100 && tipo != 101) {
                // The sheet's reference is summed again over the second reading of the entries.
                TPlanLancFolhaMGR &t = LancamentosPorVerba();
                const std::vector<Variant> chave{Variant(emp), Variant(col), Variant(verba), Variant(complanc)};
                if (t.SearchKey("BDCODEMP;BDCODCOL;BDCODVER;BDCOMPLANC", chave))
                    for (; !t.Eof() && t.FN("BDCODEMP").AsInteger() == emp && t.FN("BDCODCOL").AsInteger() == col &&
                           t.FN("BDCODVER").AsInteger() == verba && t.FN("BDCOMPLANC").AsInteger() == complanc;
                         t.Next()) {
                        const Currency ref = t.FN("BDREFLANC").AsCurrency();
                        r += horas ? HorasToValor(ref, true) : ref;
                        p.FConvHoras = p.FConvHoras || horas;
                    }
                if (p.FConvHoras) {
                    r = ValorToHoras(r, true);
                    p.FConvHoras = false;
                }
            } else if (!existia || tabela::TextoParaBool(l.Fields(cDed).AsString()))
                r = l.Fields(cRef).AsCurrency();
            if (horas) {
                r = HorasToValor(r, true);
                p.FConvHoras = true;
            }
            item->wRef += r;
            item->wRefAux += l.Fields(cRefAux).AsCurrency();
            item->wValor += l.Fields(cVal).AsCurrency();
            Congela(p, *item);
        }
    }
}

void TMedias::Congela(TPeriodo &prPeriodo, TVerbaCalc &prItem) {
    const bool situacao = prItem.IsVerbaSituacaoFolhaNormal();
    if (situacao || prPeriodo.GetCampoCalcVerbasMediaSind() == TCampoCalcVerbasMediaSind::cvmsValor)
        prItem.wIgFormVal = true;
    if (situacao)
        prItem.wRef = prItem.wRefAux = prItem.wValor;
}

void TMedias::MesesDaRescisao() { MesesDaRescisao(FCalc ? FCalc->GetIntCalc() : nullptr); }

void TMedias::MesesDaRescisao(TIntCalc *prIntCalc) {
    // The entries of the termination month (or of December of the 13th-salary year), one item per
    // pay item, placed in every period whose months span their launch month.
    FVerbasResc->Clear();
    TPlanLancFolhaMGR &r = *FDAOPlanLancR;
    const int emp = FContrato.CodEmp, col = FContrato.CodCol;
    if (r.FieldCount() > 0 && r.SearchKey("BDCODEMP;BDCODCOL", {Variant(emp), Variant(col)}))
        for (; !r.Eof() && r.FN("BDCODEMP").AsInteger() == emp && r.FN("BDCODCOL").AsInteger() == col; r.Next()) {
            const int verba = r.FN("BDCODVER").AsInteger();
            TVerbaCalc *item = FVerbasResc->GetVerba(verba);
            if (!item)
                item = FVerbasResc->AddVerba(verba, {}, {}, {}, {}, {}, TOrVerba::tovPlanLanc, "");
            const int complanc = r.FN("BDCOMPLANC").AsInteger();
            item->FDataLanc = !r.FN("BDDATALANC").IsNull() ? r.FN("BDDATALANC").AsDateTime()
                              : complanc < 1               ? FCalcPeriodos->GetDataRescisao()
                                                           : TDateTime::EncodeDate(complanc / 100, complanc % 100, 1);
            if (item->wOrVerba != TOrVerba::tovPlanLancValor)
                item->wOrVerba = TOrVerba::tovPlanLanc;
            const Currency ref = r.FN("BDREFLANC").AsCurrency(), val = r.FN("BDVALLANC").AsCurrency();
            if (!ref.IsZero()) {
                item->wRef += ref;
                AcrescentaFormula(item->wFormRef, ref);
            }
            if (!val.IsZero()) {
                item->wValor += val;
                std::string f = item->wFormVal();
                AcrescentaFormula(f, val);
                item->SetwFormVal(f);
                item->wOrVerba = TOrVerba::tovPlanLancValor;
            }
            item->wRefAux += r.FN("BDREFAUXLANC").AsCurrency();
        }
    VerbasDoMesDaRescisao(prIntCalc);
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    for (const auto &i : *FVerbasResc) {
        if ((i->wRefAux + i->wRef + i->wValor).IsZero())
            continue;
        const int mes_lanc = i->FDataLanc.Referencia();
        for (int k = 0; k < FCalcPeriodos->Count(); ++k) {
            TPeriodo &p = *FCalcPeriodos->GetItem(k);
            if (mes_lanc < p.GetDataInicio().Referencia() || mes_lanc > p.GetDataFinal().Referencia() ||
                !p.PertenceAClassificacao(unicas, i->ClaVerNivel(0)))
                continue;
            TVerbasPeriodo *mes = p.GetAnoMes(mes_lanc);
            if (!mes)
                mes = p.AddAnoMes(mes_lanc);
            TVerbaCalc *item = mes->VerbasPer()->GetVerba(i->wVerba);
            if (!item)
                item = mes->VerbasPer()->AddVerba(i->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
            Currency r = i->wRef;
            if (SearchKeyRefEmp(emp, mes_lanc) && RegraHoras(i->ClaVerNivel(0), int(i->GetTipoRefVer()))) {
                r = HorasToValor(r, true);
                p.FConvHoras = true;
            }
            if (FAnoComp13) {
                item->wRef = r, item->wRefAux = i->wRefAux, item->wValor = i->wValor;
            } else {
                item->wRef += r, item->wRefAux += i->wRefAux, item->wValor += i->wValor;
            }
            Congela(p, *item);
        }
    }
}

void TMedias::VerbasDoMesDaRescisao(TIntCalc *prIntCalc) {
    // The month's configured variable pay and its paid rest join the typed entries, valued by their
    // formulas, so that the termination month (or December) is averaged as it will be paid.
    const int p = FRefRescisao ? FRefRescisao : FCalc->FReferencia;
    std::unique_ptr<TVerbasCalc> q = VerbasDoMes(p);
    const TDateTime data = FRefRescisao < 1 ? TDateTime::EncodeDate(FAnoComp13, 12, 31) : FContrato.DataRescisao;
    for (const auto &v : *q) {
        if (FVerbasResc->GetVerba(v->wVerba) ||
            !(v->ClaVer("0.006.0") || v->ClaVer("0.001.3.0") || v->ClaVer("0.001.1") || v->GetBaseHEVer()))
            continue;
        TVerbaCalc *n = FVerbasResc->AddVerba(v->wVerba, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
        n->wFormRefAux = v->wFormRefAux;
        n->wFormRef = v->wFormRef;
        n->SetwFormVal(v->wFormVal());
        n->FDataLanc = data;
        if (LancamentoDigitado(v->wOrVerba)) {
            // A launch typed for the month keeps its origin, amounts and freezes: its hours typed as hh.mm
            // (6.30 is 6 h 30 min) are valued in decimal hours as the month's payroll values them, and a
            // value typed stays as typed.
            n->wOrVerba = v->wOrVerba;
            n->wRef = v->wRef, n->wRefAux = v->wRefAux, n->wValor = v->wValor;
            n->wIgFormRef = v->wIgFormRef, n->wIgFormVal = v->wIgFormVal;
        }
    }
    const TDateTime data_dsr = FAnoComp13 ? TDateTime::EncodeDate(FAnoComp13, 12, 1) : FContrato.DataRescisao;
    auto acrescenta = [&](int prCodigo) {
        if (prCodigo == 0 || FVerbasResc->GetVerba(prCodigo))
            return;
        const TVerbaCalc *modelo = q->GetVerba(prCodigo);
        TVerbaCalc *n = modelo ? FVerbasResc->AddCopyVerba(*modelo)
                               : FVerbasResc->AddVerba(prCodigo, {}, {}, {}, {}, {}, TOrVerba::tovNenhum, "");
        n->wRef = n->wRefInt = n->wValor = n->wValorInt = Currency();
        n->FDataLanc = data_dsr;
    };
    auto primeira_de_q = [&](const char *prClasse) {
        for (const auto &v : *q)
            if (ComparaClassificacoes(v->ClaVerNivel(0), prClasse))
                return v->wVerba;
        return 0;
    };
    acrescenta(primeira_de_q("0.005.0.2"));
    acrescenta(FCalc->GetVerbaPorClassificacao("0.005.0.2"));
    acrescenta(primeira_de_q("0.005.0.1"));
    acrescenta(FCalc->GetVerbaPorClassificacao("0.005.0.1"));
    for (const char *classe : {"0.005.0.4", "0.005.0.5"}) {
        const int codigo = primeira_de_q(classe);
        acrescenta(codigo ? codigo : FCalc->GetVerbaPorClassificacao(classe));
    }
    q.reset();
    if (!prIntCalc)
        return;
    prIntCalc->IniciaVariaveis();
    prIntCalc->FListaForm.Clear();
    TVerbasCalc *resc = FVerbasResc.get();
    // The vacation paid in the payroll month mirrors its items into the month's.
    if (TDAOFactory *ferias = FCalc->FDAOVerbaRFe.get();
        ferias && !ferias->IsEmpty() && ferias->FindField("BDCODVER") >= 0 && ferias->FindField("BDREFFN") >= 0) {
        TVerbasCalc avulsas(nullptr, FCalc->GetDAOVerbaEmp());
        for (ferias->First(); !ferias->Eof(); ferias->Next()) {
            if (ferias->FN("BDCODEMP").AsInteger() != FContrato.CodEmp ||
                ferias->FN("BDCODCOL").AsInteger() != FContrato.CodCol || ferias->FN("BDREFFN").AsInteger() != p)
                continue;
            TVerbaCalc *v = avulsas.AddVerba(ferias->FN("BDCODVER").AsInteger(), {}, {}, {}, {}, {},
                                             TOrVerba::tovCalculoFerias, "");
            if (v->ClaVerNivel(1) != "9")
                prIntCalc->DeveAdicionarEspelho(v, resc, "", TOrVerba::tovCalculoFerias);
        }
    }
    prIntCalc->SetVerbasCalc(resc);
    prIntCalc->AtribuiFormulasDasVerbasSim();
    prIntCalc->CalculaSomenteVerbas(false);
    prIntCalc->SetVerbasCalc(nullptr);
}

void TMedias::MesesDSR() {
    // A DSR average keeps only the months in which the average it belongs to had pay items.
    const auto &unicas = FCalcPeriodos->GetVerbasUnicas();
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &w = *FCalcPeriodos->GetItem(i);
        if (w.GetCodTipoDSR() != 0 ||
            !(w.PertenceAClassificacao(unicas, "0.005") || w.PertenceAClassificacao(unicas, "0.800.1")))
            continue;
        const int codigo = w.GetCodTipoMediaSind();
        std::vector<TPeriodo *> parceiros;
        for (int j = 0; j < FCalcPeriodos->Count(); ++j) {
            TPeriodo &q = *FCalcPeriodos->GetItem(j);
            if (&q != &w && q.GetCodTipoDSR() == codigo && MesmaJanela(q, w))
                parceiros.push_back(&q);
        }
        for (int m = 0; m < w.CountAnoMes(); ++m) {
            TVerbasPeriodo &mes = *w.GetAnoMesIndex(m);
            const bool tem = std::any_of(parceiros.begin(), parceiros.end(), [&](TPeriodo *q) {
                const TVerbasPeriodo *pm = q->GetAnoMes(mes.AnoMes());
                return pm && pm->VerbasPer()->Count() > 0;
            });
            if (!tem)
                mes.VerbasPer()->Clear();
        }
    }
}

namespace {

//! The employee's days of a reader of intervals (situations or vacations), read once for every month
//! of the windows: the rows of the company and employee the interpreter has, as day numbers.
class DiasDoColaborador {
public:
    //! prIni, prFim: the columns of the interval's first and last day (an open end runs on).
    DiasDoColaborador(TDAOFactory *prDao, const char *prIni, const char *prFim, int prEmp, int prCol) {
        if (!prDao || prDao->IsEmpty())
            return;
        // A situation's group (BDGRUPOSIT), when the reader carries it.
        const int grupo = prDao->FindField("BDGRUPOSIT");
        FTemGrupo = grupo >= 0;
        const int ini = prDao->FindField(prIni), fim = prDao->FindField(prFim);
        ParaCadaLinhaDoColaborador(prDao, prEmp, prCol, [&](TDAOFactory &d) {
            const TDateTime de = ini >= 0 ? d.Fields(ini).AsDateTime() : d.FN(prIni).AsDateTime();
            const TDateTime ate = fim >= 0 ? d.Fields(fim).AsDateTime() : d.FN(prFim).AsDateTime();
            if (de.IsNull()) // a vacation not scheduled yet has no days
                return;
            FIntervalos.push_back({de.DateNumber(), ate.IsNull() ? std::numeric_limits<int>::max() : ate.DateNumber(),
                                   grupo >= 0 ? d.Fields(grupo).AsInteger() : -1});
        });
    }
    //! Days of the month covered by the rows (of the group, when prGrupo >= 0), each day counted once:
    //! as TParserFormulaRH::DiasNoMes counts them.
    int NoMes(int prRef, int prGrupo = -1) const {
        if (!ReferenciaValida(prRef) || FIntervalos.empty() || (prGrupo >= 0 && !FTemGrupo))
            return 0;
        const int primeiro = PrimeiroDiaMes(prRef).DateNumber(), ultimo = UltimoDiaMes(prRef).DateNumber();
        std::vector<bool> dias(size_t(ultimo - primeiro + 1), false);
        for (const Intervalo &i : FIntervalos) {
            if (prGrupo >= 0 && i.grupo != prGrupo)
                continue;
            for (int d = std::max(primeiro, i.ini), ate = std::min(ultimo, i.fim); d <= ate; ++d)
                dias[size_t(d - primeiro)] = true;
        }
        return int(std::count(dias.begin(), dias.end(), true));
    }

private:
    struct Intervalo {
        int ini, fim, grupo;
    };
    std::vector<Intervalo> FIntervalos;
    bool FTemGrupo = false;
};

} // namespace

void TMedias::MesesQueContam() {
    // Days worked without situation and vacation (W) and days in situation (S) of a month, read once.
    std::map<int, std::pair<int, int>> dias;
    TParserFormulaRH *parser = FCalc->FParser;
    const TEmpCalc *emp = FCalc->GetDAOEmp();
    int regra = 0;
    if (emp && !FCalc->GetDAOEmp()->IsEmpty()) {
        const std::string t = UpperCase(Trim(FCalc->GetDAOEmp()->FN("BDCALCMEDIASTEMP").AsString()));
        regra = t == "TRUE" ? 1 : (t.size() == 1 && t[0] >= '0' && t[0] <= '3') ? t[0] - '0' : 0;
    }
    // The employee's situations and vacations are read once for all the months.
    std::optional<DiasDoColaborador> situacoes, ferias;
    if (parser) {
        situacoes.emplace(parser->FDAOSit, "BDDATAINISIT", "BDDATAFIMSIT", parser->GetCODEMP(), parser->GetCODCOL());
        ferias.emplace(parser->FDAOFer, "BDINIPERGOZOFE", "BDFIMPERGOZOFE", parser->GetCODEMP(), parser->GetCODCOL());
    }
    TIntCalc *ic = FCalc->GetIntCalc();
    // The interpreter's day counts of one month read the employee's month once.
    std::optional<TIntCalc::TEscopoDadosMes> escopo;
    if (ic)
        escopo.emplace(*ic);
    auto dias_do_mes = [&](int ref) {
        auto it = dias.find(ref);
        if (it != dias.end())
            return it->second;
        const int ano = ref / 100, m = ref % 100, dm = DaysInMonth(ano, m);
        int trab = dm, sit = 0;
        if (parser) {
            parser->SetReferencia(ref);
            // The first 15 days of a sickness or work accident are paid by the company: worked.
            sit = std::max(0, situacoes->NoMes(ref) - situacoes->NoMes(ref, int(TGruPSit::gpsDoenca15)) -
                                  situacoes->NoMes(ref, int(TGruPSit::gpsAciTrab15)));
            trab = std::max(0, dm - sit - ferias->NoMes(ref));
        }
        const TDateTime adm = FContrato.DataAdmissao;
        if (ic) {
            // The interpreter's own count of the days of the contract in the month (admission and
            // termination taken out, situations and vacation left in), over the whole month.
            const bool integral = ic->FIntegral;
            ic->FIntegral = false;
            ic->IniciaVariaveis();
            trab = int(ic->DiasTrab(false, false, false, true, true, true, false).Raw() / Currency::Scale);
            ic->FIntegral = integral;
        } else if (!adm.IsNull() && adm.Referencia() == ref)
            trab = std::max(0, trab - (adm.Day() - 1)); // days before the admission are not worked
        else if (!adm.IsNull() && adm.Referencia() > ref)
            trab = 0;
        if (sit == dm)
            sit = trab;
        return dias[ref] = {trab, sit};
    };
    for (int i = 0; i < FCalcPeriodos->Count(); ++i) {
        TPeriodo &p = *FCalcPeriodos->GetItem(i);
        const int fim = p.GetDataFinal().Referencia();
        for (int ref = p.GetDataInicio().Referencia(); ref <= fim; ref = ref % 100 == 12 ? ref + 89 : ref + 1) {
            TVerbasPeriodo *mes = p.GetAnoMes(ref);
            if (!mes)
                mes = p.AddAnoMes(ref);
            const auto [w, s] = dias_do_mes(ref);
            if (p.FIgnoraDiasSit)
                mes->FInclMes = w + s > 0;
            else
                switch (regra) {
                case 0:
                    mes->FInclMes = s < 15 && w >= 15;
                    break;
                case 1:
                    mes->FInclMes = w - s >= 15;
                    break;
                case 2:
                    mes->FInclMes = w - s >= 1;
                    break;
                default:
                    mes->FInclMes = w >= 15;
                }
            // The sum takes the months the divisor counts: a month that is not a month worked (an
            // admission month of fewer than 15 days) brings neither its pay nor a share of the divisor.
            mes->FInclMesSoma = mes->FInclMes;
        }
    }
    if (parser)
        parser->SetReferencia(FCalc->FReferencia);
}

} // namespace folha
