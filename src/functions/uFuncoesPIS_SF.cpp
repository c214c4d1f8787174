// PIS bases of the calculation, the family allowance (salário-família) with its base and dependants,
// and the maternity bases the employer recovers through the GPS.
#include "engine/uCalculo.h"
#include "engine/uFolhaIntDBMGR.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "foundation/uSalFamDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

namespace {

// PIS asks this before VerbaFerias, so an item that both lists match counts as 13th salary. The
// first test looks at level 1 of the class code, the second at level 2.
bool Verba13(const TVerbaCalc &v) {
    return v.ClaVerNivelEm(1, {"4", "5", "6"}) ||
           v.ClaVerNivelEm(2, {"0.200", "7.050", "7.060", "7.061", "7.070", "7.071", "7.080"});
}

// Reached in PIS only by items that Verba13 refused. What fails here as well falls into the normal
// payroll slot, so a class left out of both lists silently moves to basepisFN.
bool VerbaFerias(const TVerbaCalc &v) {
    return v.ClaVerNivelEm(1, {"3"}) ||
           v.ClaVerNivelEm(2,
                           {"0.100", "0.110", "0.120", "0.130", "0.140", "0.150", "0.160", "0.170", "0.180", "0.190",
                            "7.010", "7.011", "7.012", "7.020", "7.021", "7.030", "7.031", "7.032", "7.033", "0.710"});
}

//! The situations during which a benefit of the social security is paid in place of the salary.
bool SituacaoDoBeneficio(TGruPSit prGrupo) {
    return prGrupo == TGruPSit::gpsDoenca || prGrupo == TGruPSit::gpsAciTrab || prGrupo == TGruPSit::gpsDoencaTrab ||
           prGrupo == TGruPSit::gpsApoInvalidez;
}

// The order is a contract: positions 0 to 2 are the slots of the array PIS fills and position 3 is
// their sum. ValorPIS indexes this table directly, so its slot must stay between 0 and 3.
const char *const NomesPIS[4] = {"basepisFN", "basepisFE", "basepis13", "basepis"};

// Values are stored under the reference and the name together, the same pair the FormulaCalculada
// tests look up before calculating again.
void Publica(TIntCalc &p, const char *prNome, const Variant &prValor) {
    p.FListaForm.Substitui(p.FReferencia, prNome, prValor);
}

//! Each step rounds the running sum and the item's value to the cent.
void SomaCentavos(Currency &prTotal, Currency prValor) { prTotal = Arredonda(prTotal, 2) + Arredonda(prValor, 2); }

} // namespace

// --- PIS -----------------------------------------------------------------------------------------------------------

void TIntCalc::PIS(TArrayCurrency &prArrayDoub) {
    // The three slots exist before the early return, so a caller can index the array even when
    // there are no calculated items.
    prArrayDoub.assign(3, Currency());
    if (!FVerbasCalc)
        return;
    // Each item flagged for PIS lands in exactly one slot: 2 for the 13th, 1 for vacation, 0 for
    // the rest. That keeps the total free of double counting.
    for (const auto &v : *FVerbasCalc)
        if (v->GetPISVer())
            SomaCentavos(prArrayDoub[Verba13(*v) ? 2 : VerbaFerias(*v) ? 1 : 0], v->GetSomaValor());
    Publica(*this, NomesPIS[0], Variant(prArrayDoub[0]));
    Publica(*this, NomesPIS[1], Variant(prArrayDoub[1]));
    Publica(*this, NomesPIS[2], Variant(prArrayDoub[2]));
    // The parts are already rounded to the cent, so the total agrees exactly with the three
    // published bases.
    Publica(*this, NomesPIS[3], Variant(prArrayDoub[0] + prArrayDoub[1] + prArrayDoub[2]));
}

// A miss runs PIS once, which publishes all four names, and the answer is then read back from the
// cache. The local array is only there to satisfy the call.
Currency TIntCalc::ValorPIS(int prSlot) {
    int indice = 0;
    if (!FListaForm.FormulaCalculada(FReferencia, NomesPIS[prSlot], indice)) {
        TArrayCurrency r;
        PIS(r);
    }
    return ValorNoCache(NomesPIS[prSlot]);
}

// --- family allowance ------------------------------------------------------------------------------------------------

int TIntCalc::Dependentes(const std::string &prNome) {
    // One reading counts both kinds of dependant and publishes both names, so asking for depsaude
    // after depsf in the same reference does not read the dependants again.
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).Value().AsInteger();
    // Family-allowance dependants: children under 14 in the month, or disabled, declared by the month.
    int sf = 0, saude = 0;
    // The quota is due up to the month the child turns 14.
    const auto conta = [&](bool prInvalido, TDateTime prNasc) {
        // Year and month are compared as one number. A child born in March 2010 gives 202403: it
        // counts in reference 202403 and no longer in 202404. A missing birth date counts only for
        // a disabled dependant.
        if (prInvalido || (!prNasc.IsNull() && (prNasc.Year() + 14) * 100 + prNasc.Month() >= FReferencia))
            ++sf;
    };
    // The two branches must apply the same rules, one over the rows in memory and the other over
    // the query. An employee without an entry in the map has no dependants and does not fall back
    // to the query.
    if (FColCon && FColCon->LeuSelecao()) { // read with the selection
        const auto &todos = *FColCon->FDependentesSelecao;
        if (const auto seus = todos.find({GetCODEMP(), GetCODCOL()}); seus != todos.end())
            for (const TCalculo::TDependenteSelecao &d : seus->second) {
                // A dependant declared in a later month is not counted yet. The allowance and the
                // health plan are tested separately, so one dependant may add to both counts.
                if (d.SF && d.Ref <= FReferencia)
                    conta(d.Invalido, d.Nascimento);
                if (d.Saude && d.Ref <= FReferencia)
                    ++saude;
            }
    } else if (FColCon && !FColCon->Eof()) {
        TSQLMGR::Emprestimo q;
        // A null declaration reference becomes 0 and so passes for every month, instead of the row
        // being dropped by the comparison with null.
        q->CommandText("select BDDATANASCDPN, BDINVALIDODPN, BDSALFAMDPN, BDPLANOSAUDEDPN from QRH_EMP_TDEP where "
                       "BDCODEMP = ? and BDCODCOL = ? and coalesce(BDREFDPN, 0) <= ?",
                       {Variant(GetCODEMP()), Variant(GetCODCOL()), Variant(FReferencia)});
        for (; !q->Eof(); q->Next()) {
            if (tabela::TextoParaBool(q->FieldByName("BDSALFAMDPN").AsString()))
                conta(tabela::TextoParaBool(q->FieldByName("BDINVALIDODPN").AsString()),
                      q->FieldByName("BDDATANASCDPN").AsDateTime());
            if (tabela::TextoParaBool(q->FieldByName("BDPLANOSAUDEDPN").AsString()))
                ++saude;
        }
    }
    // Zeros are published too, when there is no current employee or no dependant, so the names are
    // found on the next request.
    Publica(*this, "depsf", Variant(sf));
    Publica(*this, "depsaude", Variant(saude));
    return prNome == "depsf" ? sf : saude;
}

bool TIntCalc::fDevePagarSF() {
    if (!FColCon || FColCon->Eof())
        return false;
    const TDateTime ultimo = UltimoDiaMes(FReferencia);
    // The retirement test applies only when the reader carries the column. Retirement on the last
    // day of the month already stops the whole month's allowance; retirement on the first day of
    // the next one does not.
    if (FColCon->FindField("BDDTAPOSENT") >= 0) {
        const TDateTime aposent = FColCon->FN("BDDTAPOSENT").AsDateTime();
        if (!aposent.IsNull() && !(aposent > ultimo))
            return false;
    }
    bool paga = true;
    TDAOFactory *sit = FDAOSit;
    const bool temGrupo = sit && sit->FindField("BDGRUPOSIT") >= 0;
    // Without the flag column no situation can refuse the allowance. The walk ends at the first
    // situation that refuses it, so a later row cannot grant it again.
    if (sit && sit->FindField("BDSALFAMSIT") >= 0)
        for (sit->First(); paga && !sit->Eof(); sit->Next()) {
            // The reader may hold rows of other employees, hence the filter on company and
            // employee.
            if (sit->FN("BDCODEMP").AsInteger() != GetCODEMP() || sit->FN("BDCODCOL").AsInteger() != GetCODCOL())
                continue;
            const TDateTime ini = sit->FN("BDDATAINISIT").AsDateTime(), fim = sit->FN("BDDATAFIMSIT").AsDateTime();
            if (ini.IsNull())
                continue;
            // Outside the benefit rule below, this flag decides, and only for a situation that
            // began in an earlier month and is open or ends after the last day. With the flag off,
            // one from 15 April to 31 May leaves May paid, while one ending on 1 June refuses May.
            const bool propria = tabela::TextoParaBool(sit->FN("BDSALFAMSIT").AsString());
            // Without the group column the situation is treated as an ordinary one, so the flag
            // alone decides.
            const TGruPSit grupo = temGrupo ? TGruPSit(sit->FN("BDGRUPOSIT").AsInteger()) : TGruPSit::gpsOutras;
            if (!propria && SituacaoDoBeneficio(grupo)) {
                // The social security pays the allowance with its benefit (Decreto 3.048/1999 art. 82 II):
                // the employer pays the month the employee left work whole, the benefit every month after
                // it to the one the benefit ends in (art. 86). A sickness or accident benefit begins on
                // the 16th day away, the first fifteen being the employer's (Lei 8.213/1991 art. 60 §3º).
                const TDateTime saida = grupo == TGruPSit::gpsApoInvalidez ? ini : ini - 15;
                // A sickness benefit starting on 10 March 2024 puts the departure on 24 February:
                // February is paid and March refused. Starting on 20 March, the departure is 5
                // March, so March is paid and April is the first month refused. If it ends on 5
                // June, June is still refused and July is not.
                if (saida.Referencia() < FReferencia && ini.Referencia() <= FReferencia &&
                    (fim.IsNull() || fim.Referencia() >= FReferencia))
                    paga = false;
            } else if (ini.Referencia() < FReferencia && (fim.IsNull() || fim > ultimo))
                paga = propria;
        }
    return paga;
}

void TIntCalc::SF(Currency prBaseSF, TArrayCurrency &prArrayDoub) {
    TArrayCurrency &r = prArrayDoub;
    // Slot 0 is the base and slot 1 the allowance. Both are set to zero first because callers read
    // them even after an early return.
    r.assign(2, Currency());
    if (!FColCon || !FVerbasCalc || FColCon->Eof())
        return;
    // A complementary payroll in a month with a projected notice yields neither base nor
    // allowance.
    if (FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar && FColCon->GetProjecaoAvisoNoMes())
        return;
    const bool complementar = FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar;
    // A convocation of an intermittent worker: the allowance is due once in the month, on the base of
    // all its convocations; those paid before this one already paid part of it.
    const bool intermitente =
        FTipoFolha == TTipoCalculoRH::tcalcFolhaNormal && FColCon->FDAOFolhaInt && ConvocacaoDoCalculo(*FColCon) > 0;
    // Stays at zero for other calculations, so the base sum further down can add it without
    // testing again.
    TArrayCurrency convocacoesAnteriores(2, Currency());
    if (intermitente) {
        FColCon->SFMesAnt(convocacoesAnteriores);
        // The slots are read by index below, so a shorter result is filled up with zeros.
        convocacoesAnteriores.resize(2);
    }
    Currency base = prBaseSF;
    // A base given by the caller is used as it stands; zero means that it must be built from the
    // items. A given base therefore receives no earlier payments or convocations.
    if (base.IsZero()) {
        // A payroll paying a difference on the month's earlier payrolls takes the family-allowance base of
        // the whole month: what each item paid before counts with what it pays now.
        if (complementar) {
            TArrayCurrency anterior;
            FColCon->SFMesAnt(anterior);
            base = anterior.empty() ? Currency() : anterior[0];
        }
        // Type 1 items enter with the sign reversed, so what was paid before reduces the base for
        // them. Outside a complementary payroll the result is zero and the sums below are
        // unaffected.
        auto PagoAntes = [&](const TVerbaCalc &v) {
            if (!complementar)
                return Currency();
            const TArrayCurrency e = FColCon->GetValorVerbaFN(v.wVerba);
            const Currency valor = e.size() > 2 ? e[2] : Currency();
            return v.GetTipoCodVer() == 1 ? -valor : valor;
        };
        for (const auto &v : *FVerbasCalc) {
            // With 1, the earlier payment only decides whether the item takes part, and
            // GetSomaValorInt gives the amount. With 2, both amounts are added: 300.00 paid before
            // and 50.00 now make 350.00.
            const int inc = v->GetBaseSFVer();
            if (inc == 1 && (!v->wValor.IsZero() || !PagoAntes(*v).IsZero()))
                base += v->GetSomaValorInt();
            else if (inc == 2)
                base += v->GetSomaValor() + PagoAntes(*v);
            else if (inc != 0)
                IncidenciaValida(*v, inc + 4, "salário-família"); // reported: only 1 and 2 are bases
        }
        base += convocacoesAnteriores[0];
    }
    // The base is recorded before the right to the allowance is tested, so basesf keeps its value
    // in a month when nothing is paid.
    r[0] = base;
    const int dep = GetDepSF();
    if (!fDevePagarSF())
        return;
    Currency valor;
    const TVerbaCalc *item = FVerbasCalc->GetVerba(FColCon->GetVerbaSalarioFamilia());
    // An item marked this way imposes its own value: the table and the reduction by days are
    // skipped, but the steps after this block still apply.
    if (item && item->wIgFormVal) {
        valor = item->wValor;
    } else {
        TSalFamFaixasMGR *tabela = FColCon->FDAOSalFam.get();
        if (!tabela) {
            // The calculation keeps no family-allowance table: the interpreter opens the month's own.
            if (!FDAOSalFamProprio || FRefSalFamProprio != FReferencia) {
                FDAOSalFamProprio.reset(TSalFamFaixasMGR::CreateMgr(nullptr, false));
                FDAOSalFamProprio->SelectCalc(FReferencia);
                FRefSalFamProprio = FReferencia;
            }
            tabela = FDAOSalFamProprio.get();
        }
        valor = Arredonda(tabela->ValSf(base, dep), 2);
        // Only months of admission or termination are reduced by days. A quota of 62.04 over 30
        // days, with 10 days worked and 5 of vacation, gives 62.04 / 30 * 15 = 31.02.
        if (ResMes() || AdmMes()) {
            const Currency diasMes = ChamaDiasMesCalc();
            // The first fifteen days of sickness or of a work accident are the employer's: paid as worked.
            const Currency dias = DiasTrabProp() + Currency::FromUnits(DiasFerMes()) +
                                  Currency::FromUnits(DiasSitAuxDoe15() + DiasSitAciTrab15());
            // A month divisor of zero gives no allowance instead of a division by zero.
            valor = diasMes.IsZero() ? Currency() : Arredonda(valor / diasMes * dias, 2);
        }
    }
    r[1] = CalcProporcTomador(valor);
    // The allowance was worked out on the base of all convocations, so what the earlier ones paid
    // comes off: 62.04 less 40.00 leaves 22.04. If they already paid more, the result is zero and
    // never a negative amount.
    if (intermitente) {
        const Currency resto = r[1] - convocacoesAnteriores[1];
        r[1] = resto > Currency() ? resto : Currency();
    }
}

Currency TIntCalc::GetBaseSF() {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "basesf", indice))
        return ValorNoCache("basesf");
    TArrayCurrency r;
    SF(Currency(), r);
    // One run of SF yields both results, so the allowance is stored with the base and a later
    // request for either finds it.
    Publica(*this, "basesf", Variant(r[0]));
    Publica(*this, "valorsf", Variant(r[1]));
    return r[0];
}

Currency TIntCalc::GetValSF() {
    // The allowance item present in the calculation takes precedence over the cache and over SF,
    // and its value is returned without being published.
    if (FColCon && FVerbasCalc)
        if (const TVerbaCalc *v = FVerbasCalc->GetVerba(FColCon->GetVerbaSalarioFamilia()))
            return v->wValor;
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, "valorsf", indice))
        return ValorNoCache("valorsf");
    TArrayCurrency r;
    SF(Currency(), r);
    Publica(*this, "valorsf", Variant(r[1]));
    return r[1];
}

Currency TIntCalc::GetValorSFVerba() {
    Currency total;
    // Sums the items of class 9.050.0 as they were calculated, with no use of SF or the table; the
    // total is zero when the employer does not owe the allowance.
    if (fDevePagarSF() && FVerbasCalc)
        for (const auto &v : *FVerbasCalc)
            if (v->ClaVer("9.050.0"))
                total += v->GetSomaValor();
    return total;
}

// --- maternity bases -------------------------------------------------------------------------------------------------

namespace {
// Shared by the three maternity bases: an item must be flagged as recoverable through the GPS and
// also pass the caller's class filter. A missing item list gives zero.
template <class Filtro> Currency SomaReembolsavel(const TVerbasCalc *prVerbas, Filtro &&prFiltro) {
    Currency total;
    if (prVerbas)
        for (const auto &v : *prVerbas)
            if (v->GetReembGPSVer() && prFiltro(*v))
                SomaCentavos(total, v->GetSomaValor());
    return total;
}
} // namespace

Currency TIntCalc::BaseMaternidade() {
    return SomaReembolsavel(FVerbasCalc, [](const TVerbaCalc &v) {
        return v.ClaVerNivelEm(2, {"4.010", "5.010", "6.010", "7.071", "8.005", "8.070"});
    });
}

// Both classes also belong to BaseMaternidade, so this is a part of that base and must not be
// added to it.
Currency TIntCalc::BaseMaternidadeFN() {
    return SomaReembolsavel(FVerbasCalc, [](const TVerbaCalc &v) { return v.ClaVerNivelEm(2, {"7.071", "8.005"}); });
}

Currency TIntCalc::BaseMaternidade13FN() {
    const Currency total = SomaReembolsavel(
        FVerbasCalc, [](const TVerbaCalc &v) { return v.ClaVer("7.070") || v.ClaVer("7.710") || v.ClaVer("7.061.2"); });
    // Deductions can outweigh the payments here; the negative total is cut to zero, which the two
    // bases above do not do.
    return total < Currency() ? Currency() : total;
}

// --- names -------------------------------------------------------------------------------------------------------

namespace {

// With no argument, or with zero, SF builds the base from the items. The base used is stored as
// basesf along with the value. Unlike GetValSF, this does not look first at the allowance item's
// own value.
Variant ValorSF(TIntCalc &p, TArgs &a) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, "valorsf", indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).Value().AsCurrency());
    TArrayCurrency r;
    p.SF(a.Count() > 0 ? a[0].AsCurrency() : Currency(), r);
    Publica(p, "basesf", Variant(r[0]));
    Publica(p, "valorsf", Variant(r[1]));
    return Variant(r[1]);
}

// The constant exists for its initialiser, which registers the names when the program loads. PIS
// names and allowance names share one family and one precedence.
const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvImpostos, "PIS e salário-família",
    {
        {"valorsf", ValorSF},
        {"basesf", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseSF()); }},
        {"basepis", [](TIntCalc &p, TArgs &) { return Variant(p.GetBasePIS()); }},
        {"basepisFN", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseFNPIS()); }},
        {"basepisFE", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseFEPIS()); }},
        {"basepis13", [](TIntCalc &p, TArgs &) { return Variant(p.GetBase13PIS()); }},
        {"depsf", [](TIntCalc &p, TArgs &) { return Variant(p.GetDepSF()); }},
        {"depsaude", [](TIntCalc &p, TArgs &) { return Variant(p.GetDepSaude()); }},
    });

using enum TTipoNome;
// Every name registered above has its entry here, and the spelling must match. Only valorsf
// accepts an argument, the optional base.
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"valorsf", tnMoeda, 0, 1, "base", "salário-família (sobre a base dada ou a das verbas)"},
    {"basesf", tnMoeda, 0, 0, "", "base do salário-família"},
    {"basepis", tnMoeda, 0, 0, "", "base do PIS (normal, férias e 13º salário somados)"},
    {"basepisFN", tnMoeda, 0, 0, "", "base do PIS da folha normal"},
    {"basepisFE", tnMoeda, 0, 0, "", "base do PIS das férias"},
    {"basepis13", tnMoeda, 0, 0, "", "base do PIS do 13º salário"},
    {"depsf", tnInteiro, 0, 0, "", "dependentes para o salário-família"},
    {"depsaude", tnInteiro, 0, 0, "", "dependentes do plano de saúde"},
});

} // namespace

} // namespace folha
