// The employer's FGTS deposit of one calculation: the classic method (items summed by incidence, a
// value per kind with the cent carried to the 13th salary) and, from the company's digital-FGTS start,
// the method of the eSocial return; both publish the same names into the formula cache.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "foundation/uInssFaixasDBMGR.h"
#include "functions/uFGTSeSocial.h"
#include "platform/Rounding.h"
#include "platform/jovcomp/uDAOFactory.h"

namespace folha {

namespace {

Currency Zero0(Currency v) { return v < Currency() ? Currency() : v; }

//! The share of an apportioned total: (part × total, to the cent) / whole, with four decimals; 0 without a whole.
Currency Rateio(Currency prParte, Currency prTotal, Currency prInteiro) {
    if (prInteiro.IsZero())
        return Currency();
    return MulDiv(Corta(prParte * prTotal, 2), Currency::FromUnits(1), prInteiro, 4);
}

//! Classic names in slot order, then the six eSocial names.
const char *const NomesFGTS[16] = {"basefgts",      "valorfgts",      "valorfgtscs",    "basefgts13",
                                   "valorfgts13",   "valorfgtscs13",  "basefgtsFe",     "valorfgtsFe",
                                   "valorfgtscsFe", "basefgtsfefol",  "valorfgtsfefol", "valorfgtsCSfefol",
                                   "basefgts13Ind", "valorfgts13Ind", "basefgtsFeInd",  "valorfgtsFeInd"};
const char *const NomesESocial[6] = {"cbasefgtsmensal_esocial",  "cbasefgts13_esocial",  "cbasefgtsind_esocial",
                                     "cvalorfgtsmensal_esocial", "cvalorfgts13_esocial", "cvalorfgtsind_esocial"};

//! The company's digital-FGTS start as YYYYMM; 0 when the company has none.
int RefFGTSDigital(int prCodEmp) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDDATAFGTSDIGITAL from QRH_ESOCIAL_TFASEAMENTO where BDCODEMP = " +
                   std::to_string(prCodEmp));
    if (q->Eof() || q->FieldByName("BDDATAFGTSDIGITAL").IsNull())
        return 0;
    return q->FieldByName("BDDATAFGTSDIGITAL").AsDateTime().Referencia();
}

} // namespace

Currency ValorDeFGTS(Currency prBase, Currency prPercFGTS) {
    return inss::PercentualCentavos(prBase, prPercFGTS, true);
}

// --- the digital-FGTS method ---------------------------------------------------------------------------------------

bool TFGTSeSocial::fVerbaFerias(const TVerbaCalc &v) {
    return v.ClaVerNivelEm(2, {"0.100", "0.110", "0.120", "0.130", "0.140", "0.150", "0.160", "0.170", "0.710"});
}

bool TFGTSeSocial::fEhVerbaIndenizada(const TVerbaCalc &v) {
    return v.ClaVerNivelEm(2, {"7.060", "7.020", "7.021"}) || v.ClaVerNivel(3) == "7.001.3";
}

void TFGTSeSocial::SomaBases(bool prZerarBase, int /*prCODEMP*/, int /*prCODCOL*/, int /*prREFCalc*/,
                             TDAOFactory * /*DAOFerRef*/, bool prAgrupado, const TVerbasCalc *prVerbasCalc,
                             bool TemFerias, Currency PercFGTS) {
    if (prZerarBase)
        *this = TFGTSeSocial();
    if (!prVerbasCalc)
        return;
    // Vacation paid in the payroll: in a grouped calculation the month's vacation items (the vacation
    // records of the reference join here when the vacation calculation stores them).
    if (prAgrupado && TemFerias) {
        for (const auto &v : *prVerbasCalc)
            if (v->GetFGTSVer() == 1 && fVerbaFerias(*v))
                FBaseFGTSFeriasFolha += v->GetSomaValor();
        FValorFGTSFeriasFolha = ValorDeFGTS(FBaseFGTSFeriasFolha, PercFGTS);
    }
    for (const auto &v : *prVerbasCalc) {
        const bool ind = fEhVerbaIndenizada(*v);
        const Currency s = v->GetSomaValor();
        switch (v->GetFGTSVer()) {
        case 1:
            (ind ? FBaseFGTSIndenizadoFolha : FBaseFGTSFolha) += s;
            break;
        case 2:
            (ind ? FBaseFGTSFeriasIndenizada : FBaseFGTSFerias) += s;
            break;
        case 3:
            (ind ? FBaseFGTS13Indenizado : FBaseFGTS13) += s;
            break;
        default:
            break;
        }
    }
    FBaseFGTSMensal_eSocial = FBaseFGTSFolha + FBaseFGTSFerias;
    FBASEFGTS13_eSocial = FBaseFGTS13;
    FBaseFGTSIndenizado_eSocial = FBaseFGTS13Indenizado + FBaseFGTSFeriasIndenizada + FBaseFGTSIndenizadoFolha;
}

void TFGTSeSocial::CalculaFGTSESOCIAL(bool prSomaBase, int prCODEMP, int prCODCOL, int prREFCalc,
                                      TDAOFactory *DAOFerRef, bool prAgrupado, const TVerbasCalc *VerbasCalc,
                                      bool TemFerias, Currency PercFGTS) {
    if (prSomaBase)
        SomaBases(true, prCODEMP, prCODCOL, prREFCalc, DAOFerRef, prAgrupado, VerbasCalc, TemFerias, PercFGTS);
    FValorFGTSMensal_eSocial = ValorDeFGTS(FBaseFGTSMensal_eSocial, PercFGTS);
    FValorFGTS13_eSocial = ValorDeFGTS(FBASEFGTS13_eSocial, PercFGTS);
    FValorFGTSIndenizado_eSocial = ValorDeFGTS(FBaseFGTSIndenizado_eSocial, PercFGTS);

    FValorFGTSFerias = Rateio(FBaseFGTSFerias, FValorFGTSMensal_eSocial, FBaseFGTSMensal_eSocial);
    FValorFGTSFolha = FValorFGTSMensal_eSocial - FValorFGTSFerias - FValorFGTSFeriasFolha;
    FBaseFGTSFolha -= FBaseFGTSFeriasFolha;
    FValorFGTS13 = FValorFGTS13_eSocial;

    FValorFGTSFeriasIndenizada =
        Rateio(FBaseFGTSFeriasIndenizada, FValorFGTSIndenizado_eSocial, FBaseFGTSIndenizado_eSocial);
    FValorFGTS13Indenizado = Rateio(FBaseFGTS13Indenizado, FValorFGTSIndenizado_eSocial, FBaseFGTSIndenizado_eSocial);
    FValorFGTSIndenizadoFolha = FValorFGTSIndenizado_eSocial - FValorFGTSFeriasIndenizada - FValorFGTS13Indenizado;

    for (Currency *c : {&FBaseFGTSMensal_eSocial, &FBASEFGTS13_eSocial, &FBaseFGTSIndenizado_eSocial,
                        &FValorFGTSMensal_eSocial, &FValorFGTS13_eSocial, &FValorFGTSIndenizado_eSocial})
        *c = Zero0(*c);
    if (FValorFGTSFeriasFolha + FValorFGTSFolha < Currency())
        FValorFGTSFerias = FValorFGTSFolha = Currency();
    for (Currency *c : {&FValorFGTSFerias, &FValorFGTS13, &FValorFGTSFeriasIndenizada, &FValorFGTS13Indenizado,
                        &FValorFGTSIndenizadoFolha})
        *c = Zero0(*c);

    FBaseFGTSFolha += FBaseFGTSIndenizadoFolha;
    FBaseFGTSFerias += FBaseFGTSFeriasIndenizada;
    FBaseFGTS13 += FBaseFGTS13Indenizado;
    FValorFGTSFolha += FValorFGTSIndenizadoFolha;
    FValorFGTS13 += FValorFGTS13Indenizado;
    FValorFGTSFerias += FValorFGTSFeriasIndenizada;
}

// --- the interpreter -------------------------------------------------------------------------------------------------

bool TIntCalc::fRefCalcFGTS(int prRefCalc, int prRefFaseamento) {
    // A complementary payroll bound to a collective agreement would decide by its tax-apportionment
    // reference; no such payroll serves this interpreter yet.
    return prRefCalc >= prRefFaseamento;
}

int TIntCalc::GetRefFGTSDigital() {
    if (FCodEmpFGTSDigital != GetCODEMP()) {
        FRefFGTSDigital = RefFGTSDigital(GetCODEMP());
        FCodEmpFGTSDigital = GetCODEMP();
    }
    return FRefFGTSDigital;
}

Currency TIntCalc::ValorFGTS(const std::string &prNome) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return ValorNoCache(prNome);
    return CalcFGTS(prNome);
}

Currency TIntCalc::CalcFGTS(const std::string &prFormula) {
    pExcVerbasComplNaoIndenNaoAuto();
    TArrayCurrency r(16, Currency());
    Currency eSocial[6];
    const bool complementar = FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar;
    const bool agrupado = false; // no grouped complementary calculation serves this interpreter
    auto Publica = [&](const char *prNome, Currency prValor) {
        FListaForm.Substitui(FReferencia, prNome, Variant(prValor));
    };
    auto PublicaTudo = [&] {
        for (int i = 0; i < 16; ++i)
            Publica(NomesFGTS[i], r[size_t(i)]);
        for (int i = 0; i < 6; ++i)
            Publica(NomesESocial[i], eSocial[i]);
        for (int i = 0; i < 16; ++i)
            if (prFormula == NomesFGTS[i])
                return r[size_t(i)];
        for (int i = 0; i < 6; ++i)
            if (prFormula == NomesESocial[i])
                return eSocial[i];
        return Currency();
    };
    if (!FColCon || !FVerbasCalc || FColCon->Eof())
        return PublicaTudo();

    // Items with an FGTS incidence still to be calculated, the special items too.
    bool temFerias = false;
    for (TVerbasCalc *lista : {FVerbasCalc, FVerbasEspeciais}) {
        if (!lista)
            continue;
        for (int i = 0; i < lista->Count(); ++i) {
            TVerbaCalc *v = lista->GetItem(i);
            if (v->GetFGTSVer() == 0)
                continue;
            if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v->wVerba))
                ValorDaVerba(v->wVerba);
            IncidenciaValida(*v, v->GetFGTSVer(), "FGTS");
            temFerias = temFerias || (lista == FVerbasCalc && v->GetFGTSVer() == 1 && TFGTSeSocial::fVerbaFerias(*v) &&
                                      !v->GetSomaValor().IsZero() && !complementar);
        }
    }
    const Currency perc = FColCon->GetPercFGTS();

    // The digital-FGTS method from the company's start on.
    const int refDigital = GetRefFGTSDigital();
    if (refDigital > 0 && fRefCalcFGTS(FReferencia, refDigital)) {
        TFGTSeSocial f;
        f.CalculaFGTSESOCIAL(true, GetCODEMP(), GetCODCOL(), FReferencia, nullptr, agrupado, FVerbasCalc, temFerias,
                             perc);
        FBaseFGTSMensal_eSocial = eSocial[0] = f.BaseFGTSMensal_eSocial();
        FBASEFGTS13_eSocial = eSocial[1] = f.BASEFGTS13_eSocial();
        FBaseFGTSIndenizado_eSocial = eSocial[2] = f.BaseFGTSIndenizado_eSocial();
        FValorFGTSMensal_eSocial = eSocial[3] = f.ValorFGTSMensal_eSocial();
        FValorFGTS13_eSocial = eSocial[4] = f.ValorFGTS13_eSocial();
        FValorFGTSIndenizado_eSocial = eSocial[5] = f.ValorFGTSIndenizado_eSocial();
        r = {f.BaseFGTSFolha(),
             f.ValorFGTSFolha(),
             Currency(),
             Zero0(f.BaseFGTS13() - FBFGTS13Adiantado),
             Zero0(f.ValorFGTS13() - FVFGTS13Adiantado),
             Currency(),
             f.BaseFGTSFerias(),
             f.ValorFGTSFerias(),
             Currency(),
             f.BaseFGTSFeriasFolha(),
             f.ValorFGTSFeriasFolha(),
             Currency(),
             f.BaseFGTS13Indenizado(),
             f.ValorFGTS13Indenizado(),
             f.BaseFGTSFeriasIndenizada(),
             f.ValorFGTSFeriasIndenizada()};
        const Currency v = PublicaTudo();
        // The social-contribution names and the eSocial figures answer only through the cache.
        for (const char *cs : {"valorfgtscs", "valorfgtscs13", "valorfgtscsFe", "valorfgtsCSfefol"})
            if (prFormula == cs)
                return Currency();
        for (const char *e : NomesESocial)
            if (prFormula == e)
                return Currency();
        return v;
    }

    // The classic method. Vacation paid in the payroll: in a grouped calculation, the month's vacation
    // items (the vacation records of the reference join when the vacation calculation stores them).
    if (agrupado && temFerias) {
        for (const auto &v : *FVerbasCalc)
            if (v->GetFGTSVer() == 1 && TFGTSeSocial::fVerbaFerias(*v))
                r[9] += v->GetSomaValor();
        r[10] = ValorDeFGTS(r[9], perc);
    }
    Currency baseIndenizadaNormal;
    for (TVerbasCalc *lista : {FVerbasCalc, FVerbasEspeciais}) {
        if (!lista)
            continue;
        for (const auto &v : *lista) {
            const Currency s = v->GetSomaValor();
            const bool indenizada = v->ClaVerNivelEm(2, {"7.060", "7.020", "7.021"});
            switch (v->GetFGTSVer()) {
            case 1:
                r[0] += s;
                if (lista == FVerbasCalc && (v->ClaVerNivelEm(2, {"7.020", "7.021"}) || v->ClaVerNivel(3) == "7.001.3"))
                    baseIndenizadaNormal += s;
                break;
            case 2:
                r[6] += s;
                if (indenizada)
                    r[14] += s;
                break;
            case 3:
                r[3] += s;
                if (indenizada)
                    r[12] += s;
                break;
            default:
                break;
            }
        }
    }
    // The special items are calculated again at their own step.
    if (FVerbasEspeciais)
        for (const auto &v : *FVerbasEspeciais)
            if (v->GetFGTSVer() != 0) {
                v->wValor = v->wValorInt = v->wRefAux = v->wRefAuxInt = Currency();
                v->wReferenciaCalculada = v->wRefAuxiliarCalculada = v->wValorCalculado = false;
            }
    if (r[0] < baseIndenizadaNormal)
        r[0] = baseIndenizadaNormal;

    r[1] = ValorDeFGTS(r[0] + FBFGTSManual, perc) - r[10] - FVFGTSManual;
    r[0] -= r[9];
    r[4] = ValorDeFGTS(r[3] + FBFGTS13Manual, perc) - FVFGTS13Manual;
    if (r[12] > Currency())
        r[13] = Zero0(r[4] - (ValorDeFGTS(r[3] + FBFGTS13Manual - r[12], perc) - FVFGTS13Manual));
    r[7] = ValorDeFGTS(r[6], perc);
    if (r[14] > Currency())
        r[15] = Zero0(r[7] - ValorDeFGTS(r[6] - r[14], perc));

    // The cent lost by cutting each kind apart goes to the 13th salary.
    if (r[0] + r[9] > Currency() && !r[3].IsZero() && !GRRFNaRescisao()) {
        const Currency total = ValorDeFGTS(r[0] + r[3] + r[9], perc);
        if (total > r[1] + r[4] + r[10])
            r[4] = total - (r[1] + r[10]);
    }

    // The 13th salary's FGTS is due once on the whole 13th (Lei 8.036/90, art. 15): what the advances of
    // the year deposited counts toward it, and the 13th deposits the rest, on the rest of its base.
    r[3] -= FBFGTS13Adiantado;
    r[4] -= FVFGTS13Adiantado;

    if (!complementar) {
        if (r[0] + r[9] < Currency())
            r[0] = r[9] = Currency();
        if (r[0] + r[3] < Currency())
            r[3] = Currency();
        const TTipoCalculoRH t = FTipoFolha;
        if (r[4] < Currency() && (FColCon->GetDemitidoNoMes() || t == TTipoCalculoRH::tcalcAdianta13 ||
                                  t == TTipoCalculoRH::tcalc13Salario || t == TTipoCalculoRH::tcalcComplemento13))
            r[4] = Currency();
        r[6] = Zero0(r[6]);
    }
    if (r[1] + r[10] < Currency())
        r[1] = r[10] = Currency();
    if (FColCon->ClassName() == "TCalculo_Complemento13Salario")
        for (size_t i : {1u, 4u, 6u})
            r[i] = Zero0(r[i]);
    return PublicaTudo();
}

bool TIntCalc::GRRFNaRescisao() {
    // The termination's FGTS goes to the GRRF (issued on its own or from the SEFIP export), which
    // collects each kind's FGTS as computed: no cent moves between them.
    if (!FColCon || FColCon->Eof() || !FColCon->GetDemitidoNoMes())
        return false;
    const int modo = PreparacaoRescisao().GRRF;
    return modo == 1 || modo == 2;
}

// --- names -------------------------------------------------------------------------------------------------------

namespace {

Variant Fgts(TIntCalc &p, const char *prNome) { return Variant(p.ValorFGTS(prNome)); }

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvImpostos, "FGTS",
    {
        {"basefgts", [](TIntCalc &p, TArgs &) { return Fgts(p, "basefgts"); }},
        {"valorfgts", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgts"); }},
        {"valorfgtscs", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgtscs"); }},
        {"basefgtsfefol", [](TIntCalc &p, TArgs &) { return Fgts(p, "basefgtsfefol"); }},
        {"basefgts13", [](TIntCalc &p, TArgs &) { return Fgts(p, "basefgts13"); }},
        {"valorfgts13", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgts13"); }},
        {"valorfgtscs13", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgtscs13"); }},
        {"basefgtsFe", [](TIntCalc &p, TArgs &) { return Fgts(p, "basefgtsFe"); }},
        {"valorfgtsFe", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgtsFe"); }},
        {"valorfgtscsFe", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgtscsFe"); }},
        {"basefgts13Ind", [](TIntCalc &p, TArgs &) { return Fgts(p, "basefgts13Ind"); }},
        {"valorfgts13Ind", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgts13Ind"); }},
        {"basefgtsFeInd", [](TIntCalc &p, TArgs &) { return Fgts(p, "basefgtsFeInd"); }},
        {"valorfgtsFeInd", [](TIntCalc &p, TArgs &) { return Fgts(p, "valorfgtsFeInd"); }},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"basefgts", tnMoeda, 0, 0, "", "base do FGTS do mês"},
    {"valorfgts", tnMoeda, 0, 0, "", "depósito do FGTS do mês"},
    {"valorfgtscs", tnMoeda, 0, 0, "", "contribuição social do FGTS do mês"},
    {"basefgtsfefol", tnMoeda, 0, 0, "", "base do FGTS das férias pagas na folha"},
    {"basefgts13", tnMoeda, 0, 0, "", "base do FGTS do 13º salário"},
    {"valorfgts13", tnMoeda, 0, 0, "", "depósito do FGTS do 13º salário"},
    {"valorfgtscs13", tnMoeda, 0, 0, "", "contribuição social do FGTS do 13º salário"},
    {"basefgtsFe", tnMoeda, 0, 0, "", "base do FGTS das férias"},
    {"valorfgtsFe", tnMoeda, 0, 0, "", "depósito do FGTS das férias"},
    {"valorfgtscsFe", tnMoeda, 0, 0, "", "contribuição social do FGTS das férias"},
    {"basefgts13Ind", tnMoeda, 0, 0, "", "base do FGTS do 13º salário indenizado na rescisão"},
    {"valorfgts13Ind", tnMoeda, 0, 0, "", "depósito do FGTS do 13º salário indenizado na rescisão"},
    {"basefgtsFeInd", tnMoeda, 0, 0, "", "base do FGTS das férias indenizadas na rescisão"},
    {"valorfgtsFeInd", tnMoeda, 0, 0, "", "depósito do FGTS das férias indenizadas na rescisão"},
});

} // namespace

} // namespace folha
