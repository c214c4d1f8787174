// One averaging period of a calculation: its months, their division, corrections and weekly-rest
// share, and the averages of its items.
#include "foundation/uCalcPeriodos.h"

#include "platform/Exceptions.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>

namespace folha {

// --- TVerbasPeriodo ------------------------------------------------------------------------------

TVerbasPeriodo::TVerbasPeriodo(TVerbasEmpresaMGR *prDAOVerbas, int prAnoMes)
    : FAnoMes(prAnoMes), FVerbasPer(std::make_unique<TVerbasCalc>(nullptr, prDAOVerbas)) {}

// One field is summed for the whole month, situation items included, while Montante switches those
// to wValor. A month without items sums to zero, which is what the zero test in
// VerificaMesesDivisao looks for.
Currency TVerbasPeriodo::SomaMes(TCampoCalcVerbasMediaSind prCampo) const {
    Currency soma;
    for (const auto &v : *FVerbasPer)
        soma += prCampo == TCampoCalcVerbasMediaSind::cvmsReferenciaAuxiliar ? v->wRefAux
                : prCampo == TCampoCalcVerbasMediaSind::cvmsReferencia       ? v->wRef
                                                                             : v->wValor;
    return soma;
}

// --- TPeriodo ------------------------------------------------------------------------------------

TPeriodo::TPeriodo(TVerbasEmpresaMGR *prDAOVerbas, TItensMediasSindMGR *prDAOItensMS, TIndicesValoresMGR *prDAOIndVal,
                   const TContratoMedias *prDAOCol, TQRH_BASE_TMS_CLASSMGR *prDAOTMSC)
    : FDAOVerbas(prDAOVerbas), FDAOItensMS(prDAOItensMS), FDAOIndVal(prDAOIndVal), FDAOCol(prDAOCol),
      FDAOTMSC(prDAOTMSC), FVerbasMedia(std::make_unique<TVerbasCalc>(nullptr, prDAOVerbas)) {}

TPeriodo::~TPeriodo() = default;

// Does not check whether the month is already there; with a duplicate, GetAnoMes finds whichever
// comes first. The returned pointer survives later additions and sorting, because the list moves
// the owning pointers and not the months.
TVerbasPeriodo *TPeriodo::AddAnoMes(int prAnoMes) {
    FListaAnoMes.push_back(std::make_unique<TVerbasPeriodo>(FDAOVerbas, prAnoMes));
    return FListaAnoMes.back().get();
}

// Searches from the start because the list may be sorted by sum and not by month. An absent month
// gives nullptr.
TVerbasPeriodo *TPeriodo::GetAnoMes(int prAnoMes) const {
    for (const auto &m : FListaAnoMes)
        if (m->AnoMes() == prAnoMes)
            return m.get();
    return nullptr;
}

// The index is a position in the current order, so it can name another month after
// VerificaMesesDivisao or OrdenaAnoMes has sorted the list.
TVerbasPeriodo *TPeriodo::GetAnoMesIndex(int prIndex) const {
    if (prIndex < 0 || prIndex >= CountAnoMes())
        throw Exception("Index is out of bound");
    return FListaAnoMes[size_t(prIndex)].get();
}

// Later months come first: 202403 against 202402 gives -1.
int CompareAnoMes(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB) {
    return prA.AnoMes() > prB.AnoMes() ? -1 : prA.AnoMes() < prB.AnoMes() ? 1 : 0;
}

namespace calc_periodos {

int PelaSoma(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB, TCampoCalcVerbasMediaSind prCampo) {
    const Currency a = prA.SomaMes(prCampo), b = prB.SomaMes(prCampo);
    return a > b ? -1 : a < b ? 1 : 0;
}

} // namespace calc_periodos

int CompareMesesPelaRefAux(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB) {
    return calc_periodos::PelaSoma(prA, prB, TCampoCalcVerbasMediaSind::cvmsReferenciaAuxiliar);
}

int CompareMesesPelaRef(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB) {
    const int r = calc_periodos::PelaSoma(prA, prB, TCampoCalcVerbasMediaSind::cvmsReferencia);
    return r != 0 ? r : CompareAnoMes(prA, prB);
}

int CompareMesesPeloValor(const TVerbasPeriodo &prA, const TVerbasPeriodo &prB) {
    const int r = calc_periodos::PelaSoma(prA, prB, TCampoCalcVerbasMediaSind::cvmsValor);
    return r != 0 ? r : CompareAnoMes(prA, prB);
}

// Newest first, so cutting the tail of the list drops the oldest months.
void TPeriodo::OrdenaAnoMes() {
    std::stable_sort(FListaAnoMes.begin(), FListaAnoMes.end(),
                     [](const auto &a, const auto &b) { return CompareAnoMes(*a, *b) < 0; });
}

// Puts the item DAO on the row for the employee's plan and this period's item. The search is
// skipped when the cursor is already there, which matters because each getter below calls this
// before reading.
bool TPeriodo::Find() {
    if (!FDAOItensMS->Eof() && !FDAOItensMS->IsEmpty() && FDAOItensMS->GetCODPMS() == FDAOCol->PlanoMedSind &&
        FDAOItensMS->GetCODIMS() == FCodItemSind)
        return true;
    return FDAOItensMS->SearchKey("BDCODPMS;BDCODIMS", {Variant(FDAOCol->PlanoMedSind), Variant(FCodItemSind)});
}

// The comma operator runs Find first and drops its result, then reads from the row it left
// current. Reading without Find could return the settings of another period's item.
int TPeriodo::GetPlanoMediasSind() { return Find(), FDAOItensMS->GetCODPMS(); }
int TPeriodo::GetCodTipoMediaSind() { return Find(), FDAOItensMS->GetCODTMS(); }
int TPeriodo::GetCodTipoDSR() { return Find(), FDAOItensMS->FN("BDCODTIPODSRTMS").AsInteger(); }
TCampoCalcVerbasMediaSind TPeriodo::GetCampoCalcVerbasMediaSind() {
    Find();
    return TCampoCalcVerbasMediaSind(FDAOItensMS->FN("BDTIPOTMS").AsInteger());
}
int TPeriodo::GetMesesMediaSind() { return Find(), FDAOItensMS->GetMESESIMS(); }
int TPeriodo::GetRangeSind() { return Find(), FDAOItensMS->GetRANGEIMS(); }
TSindTipoRange TPeriodo::GetTipoFaixaMediaSind() { return Find(), TSindTipoRange(FDAOItensMS->GetTIPORANGEIMS()); }
// Any nonzero MEDFERIMS becomes enum value 1.
TSindMedFer TPeriodo::GetTipoMediaFeriasSind() { return Find(), TSindMedFer(FDAOItensMS->GetMEDFERIMS() != 0); }
TTipoMediaSind TPeriodo::GetTipoMediaSind() { return Find(), TTipoMediaSind(FDAOItensMS->GetTIPOIMS()); }
std::string TPeriodo::GetDescPlanoMediasSind() { return Find(), FDAOItensMS->FN("BDDESCPMS").AsString(); }
std::string TPeriodo::GetDescTipoMediaSind() { return Find(), FDAOItensMS->FN("BDDESCTMS").AsString(); }

// Creates the exclusion list on first use and keeps it while the plan stays the same. An empty
// result carries no plan to compare, so it is queried again on each call.
bool TPeriodo::GetEhVerbaParaExcluirMedias(int prVerba) {
    const int plano = GetPlanoMediasSind();
    const bool novo = !FDaoVerbasExcluirMedias;
    if (novo)
        FDaoVerbasExcluirMedias.reset(TQRH_BASE_VERBA_EXC_MEDIASMGR::CreateMgr(nullptr));
    if (novo || FDaoVerbasExcluirMedias->IsEmpty() || FDaoVerbasExcluirMedias->GetCODPMS() != plano)
        FDaoVerbasExcluirMedias->Select_Consulta(plano);
    return FDaoVerbasExcluirMedias->SearchKey("BDCODVER", {Variant(prVerba)});
}

// A classification present in prVerbasUnicas is reserved for the item codes in its set; one that
// is absent is open to every item. If it maps to {3, 7}, a period of item 5 is refused even though
// FListaClass matches.
bool TPeriodo::PertenceAClassificacao(const std::map<std::string, std::set<int>> &prVerbasUnicas,
                                      const std::string &prClassificacao) const {
    for (const auto &classe : FListaClass) {
        if (!ComparaClassificacoes(prClassificacao, Trim(classe)))
            continue;
        auto unica = prVerbasUnicas.find(prClassificacao);
        if (unica == prVerbasUnicas.end() || unica->second.count(FCodItemSind))
            return true;
    }
    return false;
}

bool TPeriodo::TemVerbasDeSituacaoParaMedias(const std::vector<std::string> &prClassesFicha) const {
    for (const auto &classe : FListaClass)
        for (const auto &ficha : prClassesFicha)
            if (ComparaClassificacoes(Trim(classe), ficha))
                return true;
    return false;
}

// Returns a reference into the item so that callers can change the amount in place. Situation
// items go by wValor whatever field is configured.
Currency &TPeriodo::Montante(TVerbaCalc &prVerba, TCampoCalcVerbasMediaSind prCampo) {
    if (prVerba.IsVerbaSituacaoFolhaNormal() || prCampo == TCampoCalcVerbasMediaSind::cvmsValor)
        return prVerba.wValor;
    return prCampo == TCampoCalcVerbasMediaSind::cvmsReferencia ? prVerba.wRef : prVerba.wRefAux;
}

// Decides which months count before anything is corrected, summed or divided, so the ranking by
// size uses the amounts as they were recorded. It may also reorder FListaAnoMes.
void TPeriodo::VerificaMesesDivisao() {
    const TSindTipoRange faixa = GetTipoFaixaMediaSind();
    const int r = GetRangeSind(), n = GetMesesMediaSind();
    const TCampoCalcVerbasMediaSind campo = GetCampoCalcVerbasMediaSind();
    // A start beyond the last month is clamped to the count and excludes nothing.
    auto exclui_de = [&](int desde) {
        for (int i = std::min(desde, CountAnoMes()); i < CountAnoMes(); ++i)
            ExcluiMes(*FListaAnoMes[size_t(i)]);
    };
    switch (faixa) {
    case TSindTipoRange::strMaiores:
        if (n == r)
            break;
        // Largest sum first; equal sums put the later month first, except on the auxiliary
        // reference, whose equal months keep their order.
        std::stable_sort(FListaAnoMes.begin(), FListaAnoMes.end(), [campo](const auto &a, const auto &b) {
            switch (campo) {
            case TCampoCalcVerbasMediaSind::cvmsReferenciaAuxiliar:
                return CompareMesesPelaRefAux(*a, *b) < 0;
            case TCampoCalcVerbasMediaSind::cvmsReferencia:
                return CompareMesesPelaRef(*a, *b) < 0;
            case TCampoCalcVerbasMediaSind::cvmsValor:
                break;
            }
            return CompareMesesPeloValor(*a, *b) < 0;
        });
        // The R best are of the months that count: a month the days worked leave out of the divisor (a
        // month away on a benefit, say) takes no place among them, or it would shrink the divisor.
        {
            // With r = 2 and sorted months A, B, C, D where B has FInclMes off, A makes the count
            // 1, B passes without raising it, C makes it 2 and D is excluded. A zero or negative r
            // excludes them all.
            int contados = 0;
            for (auto &m : FListaAnoMes) {
                if (contados >= std::max(r, 0))
                    ExcluiMes(*m);
                else if (m->FInclMes)
                    ++contados;
            }
        }
        break;
    case TSindTipoRange::strMesesComMedia:
        OrdenaAnoMes();
        // A month whose configured amounts sum to zero has nothing to average and is excluded.
        for (auto &m : FListaAnoMes)
            if (m->SomaMes(campo).IsZero())
                ExcluiMes(*m);
        for (int i = CountAnoMes() - 1; i >= 0 && GetDivisao() > r; --i)
            ExcluiMes(*FListaAnoMes[size_t(i)]);
        break;
    case TSindTipoRange::strUltimos:
        if (n == r)
            break;
        OrdenaAnoMes();
        // With r = 3 the newest three months stay and those from index 3 on are excluded. Position
        // alone decides here, so a month that does not count still takes one of the places.
        exclui_de(std::max(r, 0));
        break;
    case TSindTipoRange::strSemRange:
        break;
    }
}

// Counts the months whose FInclMes is on and caps the result. With 10 counted months, the
// largest-months range and r = 6 it gives 6; with no range and 12 configured months it gives 10.
// The result can be 0, which CalculaMedias handles.
int TPeriodo::GetDivisao() {
    int n = 0;
    for (const auto &m : FListaAnoMes)
        n += m->FInclMes;
    const TSindTipoRange faixa = GetTipoFaixaMediaSind();
    const int r = GetRangeSind();
    if ((faixa == TSindTipoRange::strMesesComMedia || faixa == TSindTipoRange::strMaiores) && r > 0)
        return std::min(n, r);
    return std::min(n, GetMesesMediaSind());
}

// Replaces the configured amount of each item by its corrected value and keeps the previous one in
// the matching Original field. Excluded months are corrected too. It must run once per load of the
// months, since a second run would correct amounts already corrected.
void TPeriodo::CorrigeValores() {
    FMesesSemIndice.clear();
    const TCampoCalcVerbasMediaSind campo = GetCampoCalcVerbasMediaSind();
    const std::array<int, 3> chave_indice{FDAOCol->CodSindicato, GetPlanoMediasSind(), FCodItemSind};
    // A null FItensComIndice means nothing is known beforehand, so the query runs. Otherwise the
    // set of union, plan and item keys spares the query for items without an index.
    const bool tem_indice = !FItensComIndice || FItensComIndice->count(chave_indice) > 0;
    if (tem_indice)
        FDAOIndVal->Select_Medias(chave_indice[0], chave_indice[1], chave_indice[2]);
    if (tem_indice && !FDAOIndVal->IsEmpty()) {
        FDAOIndVal->First();
        FCodIndice = FDAOIndVal->GetCODIND();
        FDescIndice = FDAOIndVal->FN("BDDESCIND").AsString();
        const int periodicidade = FDAOIndVal->FN("BDPERIND").AsInteger();
        for (auto &mes : FListaAnoMes) {
            const int am = mes->AnoMes();
            // The key follows the index's periodicity. For 202403, 0 gives the first day,
            // 20240301; 2 gives the year, 2024; other values keep the month, 202403.
            const int chave = periodicidade == 0 ? am * 100 + 1 : periodicidade == 2 ? am / 100 : am;
            // A month without an index value keeps its amounts, copies all three to the Original
            // fields, and is listed in FMesesSemIndice.
            if (!FDAOIndVal->SearchKey("BDREFIND", {Variant(chave)})) {
                for (const auto &v : *mes->VerbasPer()) {
                    v->wValorOriginal = v->wValor, v->wRefOriginal = v->wRef, v->wRefAuxOriginal = v->wRefAux;
                    v->wIndCorrecao = 0;
                }
                FMesesSemIndice.push_back(am);
                continue;
            }
            const Currency indice = FDAOIndVal->GetVALIND();
            const bool fator = FDAOIndVal->FN("BDCALCIND").AsInteger() != 0;
            for (const auto &v : *mes->VerbasPer()) {
                Currency &montante = Montante(*v, campo);
                // Comparing addresses tells which field Montante picked, so the old amount lands
                // in the Original field that belongs to it.
                Currency &original = &montante == &v->wValor ? v->wValorOriginal
                                     : &montante == &v->wRef ? v->wRefOriginal
                                                             : v->wRefAuxOriginal;
                // Must come before the correction, because montante refers to the item's own field
                // and is overwritten below.
                original = montante;
                // The index is either a multiplier or a percentage. An amount of 1000.00 becomes
                // 1050.00 with a factor of 1.05 or with a percentage of 5, and wIndCorrecao then
                // holds 1.05 or 0.05 respectively.
                if (fator) {
                    montante = MulDiv(montante, indice, Currency::FromUnits(1), 2);
                    v->wIndCorrecao = Arredonda(indice.ToDouble(), 6);
                } else {
                    montante = MulDiv(montante, indice, Currency::FromUnits(100), 2) + montante;
                    v->wIndCorrecao = Arredonda(indice.ToDouble() / 100, 6);
                }
            }
        }
    }
    // Stands outside the index block, so it also runs for items without an index. Coming last, it
    // works on values already corrected.
    if (FDAOSalFolhas && FDAOSalHistCol && FDAOCol->DSRMedAtuSal)
        AtualizaDSRSalario();
}

void TPeriodo::AtualizaDSRSalario() {
    const Currency cem = Currency::FromUnits(100);
    for (auto &mes : FListaAnoMes) {
        const std::vector<Variant> chave{Variant(FDAOCol->CodEmp), Variant(FDAOCol->CodCol), Variant(mes->AnoMes())};
        Currency b, h;
        // The history is consulted only when this search finds no row, and then h stays zero. A
        // row found with a zero base does not fall back to it.
        if (FDAOSalFolhas->SearchKey("BDCODEMP;BDCODCOL;BDREFFN", chave)) {
            b = FDAOSalFolhas->FN("BDSALBASEFN").AsCurrency();
            h = FDAOSalFolhas->FN("BDSALBASEHE").AsCurrency();
        } else if (FDAOSalHistCol->SearchKey("BDCODEMP;BDCODCOL;BDREF", chave))
            b = FDAOSalHistCol->FN("BDSALBASECOL").AsCurrency();
        // Without a base there is nothing to compare, and b is the divisor of the percentage
        // below.
        if (b.IsZero())
            continue;
        const Currency c = FDAOCol->SalBaseDia;
        // Only raises are applied; a month whose base equals or exceeds SalBaseDia is left as it
        // is.
        if (!(b < c))
            continue;
        for (const auto &v : *mes->VerbasPer()) {
            if (!v->ClaVer("0.005.0.2"))
                continue;
            FAtuDSRHE = true;
            // The raise in percent: a base of 2000 against 2200 now gives 110 - 100 = 10.
            const Currency p = MulDiv(c, cem, b, 2) - cem;
            if (h > Currency()) {
                // Only the share that belongs to b is raised. With b = 2000, h = 500 and a value
                // of 100, s is 80 and the rest 20; a raise of 10 percent gives 88 + 20 = 108.
                Currency s = MulDiv(b, v->wValor, b + h, 2);
                const Currency resto = v->wValor - s;
                s += Percentual(s, p);
                v->wValor = ArredondaJOV(s + resto, 2);
            } else if (GetCodTipoMediaSind() == 9 && GetEhVerbaParaExcluirMedias(v->wVerba)) {
                // Average type 9 keeps the paid rest of excluded pay items out of the update.
                v->wValor = Currency();
            } else {
                Currency s = v->wValor;
                s += Percentual(s, p);
                v->wValor = ArredondaJOV(s, 2);
            }
        }
    }
}

// Merges the months into one entry per pay item code. Clearing first keeps a repeated calculation
// from adding to the previous result.
void TPeriodo::SomaVerbasMedias() {
    const TCampoCalcVerbasMediaSind campo = GetCampoCalcVerbasMediaSind();
    FVerbasMedia->Clear();
    for (const auto &mes : FListaAnoMes) {
        // The sum obeys FInclMesSoma while the divisor obeys FInclMes, so a month can take part in
        // one and not in the other.
        if (!mes->FInclMesSoma)
            continue;
        for (const auto &v : *mes->VerbasPer()) {
            // The entry is created at the code's first appearance and takes wOrVerba from that
            // month's item; later months only add their amounts.
            TVerbaCalc *media = FVerbasMedia->GetVerba(v->wVerba);
            if (!media)
                media = FVerbasMedia->AddVerba(v->wVerba, {}, {}, {}, {}, {}, v->wOrVerba, "");
            if (v->IsVerbaSituacaoFolhaNormal())
                media->wValor += v->wValor;
            else
                Montante(*media, campo) += Montante(*v, campo);
        }
    }
}

// The order matters: exclusion settles which months enter the sum and the divisor, correction must
// precede the sum, and the division comes last.
void TPeriodo::CalculaMedias() {
    VerificaMesesDivisao();
    CorrigeValores();
    SomaVerbasMedias();
    const TCampoCalcVerbasMediaSind campo = GetCampoCalcVerbasMediaSind();
    const int d = GetDivisao();
    // A period with no month that counts averages to 0 (Divide's answer for a zero divisor).
    auto media = [d](Currency soma) {
        // Rounds to two decimals: 1000.00 over 3 months gives 333.33.
        return d == 0 ? Currency() : MulDiv(soma, Currency::FromUnits(1), Currency::FromUnits(d), 2);
    };
    for (const auto &v : *FVerbasMedia) {
        const bool situacao = v->IsVerbaSituacaoFolhaNormal();
        if (situacao || campo == TCampoCalcVerbasMediaSind::cvmsValor) {
            v->wIgFormVal = true;
            v->wValor = media(v->wValor);
            // A situation item was summed in wValor alone, so its average is copied to both
            // reference fields and can be read from whichever one is used.
            if (situacao) {
                v->wRef = v->wRefAux = v->wValor;
                v->wIgFormRef = v->wIgFormRefAux = true;
            }
        } else if (campo == TCampoCalcVerbasMediaSind::cvmsReferencia) {
            v->wIgFormRef = true;
            v->wRef = media(v->wRef);
        } else {
            v->wIgFormRefAux = true;
            v->wRefAux = media(v->wRefAux);
        }
    }
}

// Adds wValor only. When the average is taken on a reference field, ordinary items keep their
// averages in wRef or wRefAux and those do not enter this total.
Currency TPeriodo::GetSomaVerbas() const {
    Currency soma;
    for (const auto &v : *FVerbasMedia)
        soma += v->wValor;
    return soma;
}

// Looks at the items and not at the flags, so an excluded month that has items still makes this
// true.
bool TPeriodo::TemMesesComCalculo() const {
    for (const auto &m : FListaAnoMes)
        if (m->VerbasPer()->Count() > 0)
            return true;
    return false;
}

} // namespace folha
