// Additionals around the salary (insalubrity, danger, night work), the union's floor and percentages,
// the figures of a working-hours reduction agreement.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uSindTrabMGR.h"

namespace folha {

namespace {

// Gives pay-item formulas the percentages and bases of the insalubrity, danger and night
// additionals, along with the union figures around them. The names registered at the end lead to
// TIntCalc methods, which ask the item being calculated (FVerbaAtu) first, then the contract and,
// for the night percentage, the union. An incidence code chosen the same way tells BaseAdic which
// amount the additional is applied to. Union figures come through one shared selection that
// GetDAOSind repositions by union and reference. Bases and union percentages are kept in
// FListaForm under names or arguments that separate the cases where the result differs.
bool ContratoAdic(const TIntCalc &p) { return p.FColCon && !p.FColCon->Eof(); }

//! A contract column read as a number, 0 when the contract does not keep it.
Currency ColunaAdic(TIntCalc &p, const char *prColuna) {
    // The column is looked up before it is read because a contract selection may not carry it; a
    // missing column then counts as zero, which PercAdicNoturno takes as "ask the union".
    if (!ContratoAdic(p) || p.FColCon->FindField(prColuna) < 0)
        return Currency();
    return p.FColCon->FN(prColuna).AsCurrency();
}

//! The contract's incidence of an additional: an incidence code (0 none, 1 base salary, 2 minimum
//! wage, 3 union floor, 4 union base), or a flag that applies the usual base of the additional.
int IncidenciaContrato(TIntCalc &p, const char *prColuna, int prUsual) {
    if (!ContratoAdic(p) || p.FColCon->FindField(prColuna) < 0)
        return 0;
    // Read as text so that one column can hold either a flag or a code. "FALSE", an empty text,
    // "5" or "12" all end in 0, meaning no incidence.
    const std::string texto = UpperCase(Trim(p.FColCon->FN(prColuna).AsString()));
    if (texto == "TRUE")
        return prUsual;
    if (texto.size() == 1 && texto[0] >= '0' && texto[0] <= '4')
        return texto[0] - '0';
    return 0;
}

Currency Fator(Currency prPerc) { return prPerc / int64_t(100); }

} // namespace

// A zero percentage on the item means "not stated" and defers to the contract, so an item cannot
// force 0%. An item with 20 gives 0.2 whatever the contract says.
Currency TIntCalc::PercAdicIns() {
    if (FVerbaAtu && !FVerbaAtu->wPercAdicIns.IsZero())
        return Fator(FVerbaAtu->wPercAdicIns);
    return ContratoAdic(*this) ? Fator(FColCon->GetPercAdicInsalub()) : Currency();
}

Currency TIntCalc::PercAdicPer() {
    if (FVerbaAtu && !FVerbaAtu->wPercAdicPer.IsZero())
        return Fator(FVerbaAtu->wPercAdicPer);
    return ContratoAdic(*this) ? Fator(FColCon->GetPercAdicPericul()) : Currency();
}

// Three levels, each passed over when zero: the item, the contract column, the union. With no
// percentage on the item or contract and 20 at the union, the result is 0.2.
Currency TIntCalc::PercAdicNoturno() {
    if (FVerbaAtu && !FVerbaAtu->wPercAdicNot.IsZero())
        return Fator(FVerbaAtu->wPercAdicNot);
    const Currency contrato = ColunaAdic(*this, "BDPERCADICNOTURNO");
    return Fator(contrato.IsZero() ? GetPerAdicNotSind() : contrato);
}

// Returned as a percentage, not a factor: both users in this file, PercAdicNoturno and the name
// "peradicnotsind", divide it by 100 themselves.
Currency TIntCalc::GetPerAdicNotSind() { return ContratoAdic(*this) ? GetDAOSind().GetPerAdicNotST() : Currency(); }

Currency TIntCalc::BaseAdic(int prIncAdic) {
    if (!ContratoAdic(*this))
        return Currency();
    Currency base;
    switch (prIncAdic) {
    case 1: {
        const int tipo = FColCon->GetTipoColaborador();
        // The unit of this salary follows the contract kind: per hour for kinds 2 and 4, per day
        // for kind 1, otherwise the amount of the month. The branches below bring each one to a
        // month.
        const Currency sal = SalBaseRef(0), horasDia = HorasDiarias();
        if (tipo == 2 || tipo == 4) {
            const int calc = int(FColCon->GetTipoCalculo());
            // These calculation kinds and item classes take a fixed month of 30 days; the rest
            // follow the calendar. At 44 weekly hours and a rate of 10, 30 days give 44 * 30 * 10
            // / 6 = 2200.00, and 31 days give 2273.33.
            const bool trintaDias = (calc >= 3 && calc <= 6) || calc == 10 ||
                                    (FVerbaAtu && (FVerbaAtu->ClaVer("7.010.1") || FVerbaAtu->ClaVer("7.050.1") ||
                                                   FVerbaAtu->ClaVer("7.001.3") || FVerbaAtu->ClaVer("7.020.1") ||
                                                   FVerbaAtu->ClaVer("7.060.1")));
            // Without weekly hours the days cannot be valued, so the contract's monthly hours are
            // used and the choice of 30 or calendar days has no effect.
            base = horasDia > Currency() ? ValorHorasDosDias(sal, trintaDias ? 30 : DiasDoMes())
                                         : FColCon->GetHorasMensais() * sal;
        } else if (tipo == 1) {
            // The daily wage is turned into an hourly one by the daily hours, weekly hours / 6.
            // Multiplying by 6 first avoids dividing by a rounded 7.3333: 110 a day at 44 hours
            // gives 110 * 6 / 44 = 15. The test on horasDia also keeps a zero week out of the
            // division, with 7.3333 hours standing in.
            const Currency porHora =
                horasDia > Currency() ? sal * int64_t(6) / FColCon->GetHorasSemanais() : sal / Currency::FromRaw(73333);
            base = Arredonda(FColCon->GetHorasMensais() * porHora, 2);
        } else {
            base = sal;
            // A monthly contract under a reduction agreement: the salary of the month proportioned by it
            // (outside the averages, and but for the vacation complement of a complementary payroll).
            const bool complFerias = FColCon->GetTipoCalculo() == TTipoCalculoRH::tcalcFolhaComplementar && FVerbaAtu &&
                                     FVerbaAtu->ClaVer("0.210.0");
            if (tipo == 0 && FTipoFolha != TTipoCalculoRH::tcalcMedias && ReducaoSeAplica(false, false) &&
                !complFerias) {
                const Currency reduzido = FiguraReduzida(0, sal);
                // A reduced figure of zero or less leaves the full salary as the base.
                if (reduzido > Currency())
                    base = reduzido;
            }
        }
        break;
    }
    case 2:
        base = SalMin(0);
        break;
    case 3:
        base = GetPisoSalSind();
        break;
    case 4:
        base = BaseAdicSt();
        break;
    // Code 0, or one outside 1 to 4, leaves the base at zero, so an additional with no incidence
    // pays nothing.
    default:
        break;
    }
    return Arredonda(base, 2);
}

// The item's code wins unless it is 0. A contract column holding just a flag means the minimum
// wage here (code 2), while the danger and night bases take the base salary (code 1).
Currency TIntCalc::BaseAdicIns() {
    const int inc =
        FVerbaAtu && FVerbaAtu->wIncideIns ? FVerbaAtu->wIncideIns : IncidenciaContrato(*this, "BDINCIDINSALUB", 2);
    return BaseAdic(inc);
}

Currency TIntCalc::BaseAdicPer() {
    const int inc =
        FVerbaAtu && FVerbaAtu->wIncidePer ? FVerbaAtu->wIncidePer : IncidenciaContrato(*this, "BDINCIDPERICUL", 1);
    return BaseAdic(inc);
}

Currency TIntCalc::BaseAdicNot() {
    const int inc =
        FVerbaAtu && FVerbaAtu->wIncideNot ? FVerbaAtu->wIncideNot : IncidenciaContrato(*this, "BDINCIDNOTURNO", 1);
    return BaseAdic(inc);
}

// Opens the file-local reading of the contract column to other callers; it looks at the contract
// only, so an incidence set on the item must be checked by the caller.
int TIntCalc::IncidenciaAdicional(const char *prColuna, int prUsual) {
    return IncidenciaContrato(*this, prColuna, prUsual);
}

// Returns the one object shared by every union query of this interpreter. A later call with
// another reference moves its selection, so read what is needed before calling again. Without a
// contract the union code used is 0.
TSindTrabMGR &TIntCalc::GetDAOSind(int prRef) {
    const std::array<int, 2> chave{ContratoAdic(*this) ? FColCon->GetCodSindicato() : 0,
                                   prRef != 0 ? prRef : FReferencia};
    if (!FDAOSind) {
        FDAOSind.reset(TSindTrabMGR::CreateMgr(nullptr));
        // No real key equals this pair of -1, so a newly created object goes through the selection
        // below before it is returned.
        FDAOSindChave = {-1, -1};
    }
    if (chave != FDAOSindChave) {
        FDAOSind->SelectReferencia(chave[0], chave[1]);
        FDAOSindChave = chave;
    }
    return *FDAOSind;
}

// Four outcomes: an unregistered union gives 0; no row selected gives 0 or the register's floor,
// depending on whether the union has rows by reference; a row with a null floor gives the
// register's; otherwise the row's own floor.
Currency TIntCalc::PisoSalarial(int prRef) {
    if (!ContratoAdic(*this))
        return Currency();
    const int ref = prRef != 0 ? prRef : FReferencia;
    // A union whose values are kept by reference has no floor before its first one; the floor of its
    // register stands where no reference row states one.
    TSQLMGR::Emprestimo q;
    // The count covers rows of any reference. It separates a union that never kept values by
    // reference from one whose first row is later than the month asked for.
    q->CommandText("select S.BDPISOSALARIAL, (select count(*) from QRH_BASE_TSINDTREF R where R.BDCODSINTRAB = "
                   "S.BDCODSINTRAB) from QRH_BASE_TSINDTRAB S where S.BDCODSINTRAB = " +
                   std::to_string(FColCon->GetCodSindicato()));
    if (q->IsEmpty())
        return Currency();
    TSindTrabMGR &sind = GetDAOSind(ref);
    // With rows starting at 202005 and a reference of 202003, the selection is empty but the count
    // is positive, so the floor is 0 rather than the register's.
    if (sind.IsEmpty())
        return q->Fields(1).AsInteger() > 0 ? Currency() : q->Fields(0).AsCurrency();
    return sind.FN("BDPISOSALST").IsNull() ? q->Fields(0).AsCurrency() : sind.GetPisoSal();
}

Currency TIntCalc::GetPisoSalSind() { return PisoSalarial(0); }

Currency TIntCalc::GetSalMinGarSind() { return ContratoAdic(*this) ? GetDAOSind().GetSalMinGar() : Currency(); }

Currency TIntCalc::BaseAdicSt() { return ContratoAdic(*this) ? GetDAOSind().GetBaseAdicST() : Currency(); }

// Adds up the percentages matched by the arguments, as stored and not divided by 100. An unknown
// code adds nothing, one given twice counts twice, and no arguments give 0.
Currency TIntCalc::PercSind(const TArgs &prArgs, bool prPorCodigo) {
    if (!ContratoAdic(*this))
        return Currency();
    // The version of each percentage in force at the reference.
    TSQLMGR::Emprestimo q;
    // The version is chosen per code, since codes may change in different months. With versions at
    // 202001 and 202006, reference 202004 takes the first; a code whose first version is later
    // than the reference drops out.
    q->CommandText("select P.BDCODSIN_P, P.BDAPESIN_P, P.BDVALSIN_P from QRH_BASE_TSINDTRAB_PERC P where "
                   "P.BDCODSINTRAB = " +
                   std::to_string(FColCon->GetCodSindicato()) +
                   " and P.BDREFSIN_P = (select max(Q.BDREFSIN_P) from QRH_BASE_TSINDTRAB_PERC Q where "
                   "Q.BDCODSINTRAB = P.BDCODSINTRAB and Q.BDCODSIN_P = P.BDCODSIN_P and Q.BDREFSIN_P <= " +
                   std::to_string(FReferencia) + ") order by P.BDCODSIN_P");
    Currency total;
    for (q->First(); !q->Eof(); q->Next())
        for (int i = 0; i < prArgs.Count(); ++i) {
            // Codes are compared as numbers; abbreviations ignore case and surrounding spaces.
            const bool casa =
                prPorCodigo ? q->FN("BDCODSIN_P").AsInteger() == prArgs[i].AsInteger()
                            : UpperCase(Trim(q->FN("BDAPESIN_P").AsString())) == UpperCase(Trim(prArgs[i].AsString()));
            if (casa)
                total += q->FN("BDVALSIN_P").AsCurrency();
        }
    return total;
}

namespace {

using enum TCacheNome;

//! A name cached with a suffix that follows the class of the item being calculated.
Variant BaseAdicComSufixo(TIntCalc &p, const char *prNome, bool prFeriasCompl, Currency (TIntCalc::*f)()) {
    // BaseAdic answers differently by item class, so one cached amount cannot serve all items. For
    // an hourly contract in a 31-day month, a notice item (7.001.3) is based on 30 days and an
    // ordinary one on 31; a shared name would hand the first result to both. A class added to the
    // tests in BaseAdic needs its suffix here too.
    std::string sufixo;
    if (const TVerbaCalc *v = p.FVerbaAtu) {
        if (v->ClaVer("7.010.1") || v->ClaVer("7.020.1"))
            sufixo = "FeriasRescisão";
        else if (v->ClaVer("7.050.1") || v->ClaVer("7.060.1"))
            sufixo = "13Rescisão";
        else if (v->ClaVer("7.001.3"))
            sufixo = "AvPrevioInd";
        else if (prFeriasCompl && v->ClaVer("0.210.0"))
            sufixo = "FeriasCompl";
    }
    const std::string nome = prNome + sufixo;
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, nome, indice))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    const Currency valor = (p.*f)();
    p.FListaForm.Add(p.FReferencia, nome, Variant(valor));
    return Variant(valor);
}

// The argument list is part of the key in both the lookup and the store, so requests for different
// codes are kept apart.
Variant PercSindCache(TIntCalc &p, const char *prNome, TArgs &a, bool prPorCodigo) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, prNome, indice, &a))
        return Variant(p.FListaForm.GetFormulaCalc(indice).ValorCurrency);
    const Currency v = p.PercSind(a, prPorCodigo);
    p.FListaForm.Add(p.FReferencia, prNome, Variant(v), &a);
    return Variant(v);
}

//! Months for the assistance contribution of an admission: from the admission month to the union's
//! base month (of the next year when it has passed), at most 12; 0 without a base month.
Variant PropContrAssist(TIntCalc &p, TArgs &) {
    if (!ContratoAdic(p))
        return Variant(0);
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDDATABASE from QRH_BASE_TSINDTRAB where BDCODSINTRAB = " +
                   std::to_string(p.FColCon->GetCodSindicato()));
    // The remainder by 100 keeps the last two digits as the month: 202405 and 5 both give 5.
    const int mesBase = q->IsEmpty() ? 0 : q->FN("BDDATABASE").AsInteger() % 100;
    const TDateTime adm = p.FColCon->GetDATAADMCOL();
    if (mesBase == 0 || adm.IsNull())
        return Variant(0);
    // Both dates become a running count of months, so the difference crosses years. An admission
    // in October 2023 is 24286; base month May of 2023 is 24281, already past, so 12 is added and
    // 24293 - 24286 = 7 months.
    const int a = adm.Year() * 12 + adm.Month();
    int b = p.FAnoCalc * 12 + mesBase;
    if (b < a)
        b += 12;
    // An admission in the base month itself gives 0, and one from an earlier year, which may be 26
    // months back, is held at 12.
    return Variant(std::min(12, b - a));
}

// The three bases and the two "percsind" names state no cache mode because their functions store
// the result themselves, under a suffix or with the arguments.
const bool registradaAdicionais = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSalarios, "adicionais e sindicato",
    {
        {"peradicins", [](TIntCalc &p, TArgs &) { return Variant(p.PercAdicIns()); }},
        {"peradicper", [](TIntCalc &p, TArgs &) { return Variant(p.PercAdicPer()); }},
        {"peradicnot", [](TIntCalc &p, TArgs &) { return Variant(p.PercAdicNoturno()); }},
        {"peradicnotsind", [](TIntCalc &p, TArgs &) { return Variant(Fator(p.GetPerAdicNotSind())); }},
        {"baseadicins",
         [](TIntCalc &p, TArgs &) { return BaseAdicComSufixo(p, "baseadicins", false, &TIntCalc::BaseAdicIns); }},
        {"baseadicper",
         [](TIntCalc &p, TArgs &) { return BaseAdicComSufixo(p, "baseadicper", true, &TIntCalc::BaseAdicPer); }},
        {"baseadicnot",
         [](TIntCalc &p, TArgs &) { return BaseAdicComSufixo(p, "baseadicnot", false, &TIntCalc::BaseAdicNot); }},
        {"baseadicst", [](TIntCalc &p, TArgs &) { return Variant(p.BaseAdicSt()); }, cnCalculado, VarType::Money},
        {"pisosalsind", [](TIntCalc &p, TArgs &) { return Variant(p.GetPisoSalSind()); }, cnCalculadoRef0,
         VarType::Money},
        {"salmingarsind", [](TIntCalc &p, TArgs &) { return Variant(p.GetSalMinGarSind()); }, cnCalculadoRef0,
         VarType::Money},
        {"percsindcod", [](TIntCalc &p, TArgs &a) { return PercSindCache(p, "percsindcod", a, true); }},
        {"percsindape", [](TIntCalc &p, TArgs &a) { return PercSindCache(p, "percsindape", a, false); }},
        {"propcontrassistadm", PropContrAssist, cnCalculado, VarType::Integer},
    });

using enum TTipoNome;
// The two numbers are the fewest and most arguments; -1 marks the names that take a list of any
// length. Names must match those registered above.
const bool descritosAdicionais = TVocabulario::Instancia().DescreveNomes({
    {"peradicins", tnTaxa, 0, 0, "", "percentual de insalubridade como fator (0,4 para 40%)"},
    {"peradicper", tnTaxa, 0, 0, "", "percentual de periculosidade como fator"},
    {"peradicnot", tnTaxa, 0, 0, "", "percentual do adicional noturno como fator"},
    {"peradicnotsind", tnTaxa, 0, 0, "", "percentual noturno do sindicato como fator"},
    {"baseadicins", tnMoeda, 0, 0, "", "base do adicional de insalubridade"},
    {"baseadicper", tnMoeda, 0, 0, "", "base do adicional de periculosidade"},
    {"baseadicnot", tnMoeda, 0, 0, "", "base do adicional noturno"},
    {"baseadicst", tnMoeda, 0, 0, "", "base sindical do adicional"},
    {"pisosalsind", tnMoeda, 0, 0, "", "piso salarial do sindicato"},
    {"salmingarsind", tnMoeda, 0, 0, "", "salário mínimo garantido pelo sindicato"},
    {"percsindcod", tnTaxa, -1, -1, "códigos...", "percentual sindical dos códigos dados"},
    {"percsindape", tnTaxa, -1, -1, "siglas...", "percentual sindical das siglas dadas"},
    {"propcontrassistadm", tnInteiro, 0, 0, "", "proporção da contribuição assistencial na admissão"},
});

} // namespace

} // namespace folha
