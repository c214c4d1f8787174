/*
 * Adds up the contribution, PIS and income-tax amounts of establishments into a total, and
 * supplies the code groups by which such amounts are classified. An establishment owns its blocks
 * by value, so its Clear, Soma and CopiaCadastro hand the work down to the same-named methods of
 * those blocks. Clear zeroes rates and branch codes too, so a total must be cleared first, then
 * receive its registration data through CopiaCadastro, then take in establishments one by one
 * through Soma. The Get methods store nothing: they compute from the fields at each call. The
 * sorted code groups and NoGrupo stand apart from that state, as does the start month for PIS,
 * which depends on the customisation code and a marker file.
 */
#include "esocial/uTotalizadorESocial.h"

#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uUtilGlobal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

namespace folha {

void TItemPatronal::Clear() { FBase = FPercentual = FValorComPercentual = Currency(); }

// FPercentual is left alone because adding rates has no meaning: two lines at 20% must not give
// 40%. A total gets its rate from CopiaCadastro instead.
void TItemPatronal::Soma(const TItemPatronal &o) {
    FBase += o.FBase;
    FValorComPercentual += o.FValorComPercentual;
}

// Assigning a fresh object also sets the revenue codes back to 0, which Soma reads as "no code
// chosen yet". A code left over from an earlier total would otherwise block the new one.
void TItemPatronalTerceiros::Clear() { *this = TItemPatronalTerceiros(); }

void TItemPatronalTerceiros::Soma(const TItemPatronalTerceiros &o) {
    FBase += o.FBase;
    // Pairs each amount with its revenue code through pointers to members, so one loop serves the
    // whole list and an amount cannot be matched with another entity's code.
    struct Coded {
        Currency TItemPatronalTerceiros::*valor;
        int32_t TItemPatronalTerceiros::*codigo;
    };
    using T = TItemPatronalTerceiros;
    // An entity with a revenue code needs a row here to be added up. GetTotal keeps its own list,
    // which leaves out FPrevidenciaSocial although it is summed here.
    static constexpr Coded entidades[] = {
        {&T::FSalEdu, &T::FSalEduCodReceita},
        {&T::FIncra, &T::FIncraCodReceita},
        {&T::FSenai, &T::FSenaiCodReceita},
        {&T::FSesi, &T::FSesiCodReceita},
        {&T::FSebrae, &T::FSebraeCodReceita},
        {&T::FSescoop, &T::FSescoopCodReceita},
        {&T::FSesc, &T::FSescCodReceita},
        {&T::FDpc, &T::FDpcCodReceita},
        {&T::FFundoAeroviario, &T::FFundoAeroviarioCodReceita},
        {&T::FSest, &T::FSestCodReceita},
        {&T::FSenat, &T::FSenatCodReceita},
        {&T::FPrevidenciaSocial, &T::FPrevidenciaSocialCodReceita},
        {&T::FSenar, &T::FSenarCodReceita},
        {&T::FSenac, &T::FSenacCodReceita},
    };
    // The test looks at the incoming amount, not the running sum. Example: Incra 10.00 with code
    // 117601, then 5.00 with 117602, gives 15.00 and keeps 117601. Had the first amount been 0.00,
    // its code would be passed over and 117602 taken.
    for (const Coded &e : entidades) {
        this->*e.valor += o.*e.valor;
        // The first code that brought a positive amount stays.
        if (this->*e.codigo == 0 && o.*e.valor > Currency())
            this->*e.codigo = o.*e.codigo;
    }
    // These two amounts have no revenue code field, so they are added outside the table.
    FValorFPAS += o.FValorFPAS;
    FGilrat += o.FGilrat;
    // The rates are overwritten even when the incoming one is zero, so the order of the Soma calls
    // decides which rates a total ends up with.
    for (Currency T::*p : {&T::FPercSalEdu, &T::FPercIncra, &T::FPercSenai, &T::FPercSesi, &T::FPercSenac,
                           &T::FPercSesc, &T::FPercSebrae, &T::FPercDpc, &T::FPercFundoAeroviario, &T::FPercSenar,
                           &T::FPercSest, &T::FPercSenat, &T::FPercSescoop})
        this->*p = o.*p;
}

Currency TItemPatronalTerceiros::GetTotal() const {
    return FSalEdu + FIncra + FSenai + FSesi + FSebrae + FSescoop + FSesc + FDpc + FFundoAeroviario + FSest + FSenat +
           FSenar + FSenac;
}

void TPatronal::Clear() {
    for (TItemPatronal *i : {&FColaboradores, &FEmpregadores, &FAutonomos, &FRATAposentadoria, &FRAT})
        i->Clear();
    FTerceiros.Clear();
    FTercOutros = Currency();
}

// Amounts of all blocks are added; the rates of the five lines stay as they are, while those
// inside FTerceiros are replaced by the incoming ones.
void TPatronal::Soma(const TPatronal &o) {
    FColaboradores.Soma(o.FColaboradores);
    FEmpregadores.Soma(o.FEmpregadores);
    FAutonomos.Soma(o.FAutonomos);
    FRATAposentadoria.Soma(o.FRATAposentadoria);
    FRAT.Soma(o.FRAT);
    FTerceiros.Soma(o.FTerceiros);
    FTercOutros += o.FTercOutros;
}

// Bases and values are not touched, so this can run on a total without disturbing sums. The rates
// of FTerceiros are not copied here; they arrive with Soma.
void TPatronal::CopiaCadastro(const TPatronal &o) {
    FColaboradores.FPercentual = o.FColaboradores.FPercentual;
    FEmpregadores.FPercentual = o.FEmpregadores.FPercentual;
    FAutonomos.FPercentual = o.FAutonomos.FPercentual;
    FRATAposentadoria.FPercentual = o.FRATAposentadoria.FPercentual;
    FRAT.FPercentual = o.FRAT.FPercentual;
}

Currency TPatronal::GetTotalBasePatronal() const {
    return FColaboradores.FBase + FEmpregadores.FBase + FAutonomos.FBase + FRATAposentadoria.FBase;
}

// FRAT counts here by value although GetTotalBasePatronal leaves its base out, so dividing this
// total by that base does not give an average rate.
Currency TPatronal::GetTotalPatronal() const {
    return FColaboradores.FValorComPercentual + FEmpregadores.FValorComPercentual + FAutonomos.FValorComPercentual +
           FRATAposentadoria.FValorComPercentual + FRAT.FValorComPercentual;
}

void TNotasFunrural::Soma(const TNotasFunrural &o) {
    FBase += o.FBase;
    FPatronal += o.FPatronal;
    FRat += o.FRat;
    FSenar += o.FSenar;
}

void TValoresPis::Soma(const TValoresPis &o) {
    FValorPisTolvo += o.FValorPisTolvo;
    FValorBasePisTolvo += o.FValorBasePisTolvo;
}

// The base constructor calls this, and at that point the call reaches this version even for a
// derived object; the derived constructor therefore calls its own Clear again.
void TEstabelecimento::Clear() {
    FPatronal.Clear();
    FNotasFunruralPJ.Clear();
    FNotasFunruralPF.Clear();
    // Assigning a new object clears both pairs, the payroll's and the one returned by eSocial,
    // although Soma adds only the first.
    FValorTotalPis = TValoresPis();
    FCodFilial = FCodTomador = FCodSCP = 0;
    FFPAS = 0;
    // The list of addresses lets one loop zero the amounts. A new Currency field needs an entry
    // here, or it carries its old value into the next use of the object.
    for (Currency *c : {&FColaboradoresSegurados,
                        &FEmpregadoresSegurados,
                        &FAutonomos,
                        &FSalarioFamilia,
                        &FMaternidade,
                        &FOutrasEntidades,
                        &FCNAE,
                        &FFAP,
                        &FTotalAPagar,
                        &FComercializacaoRural,
                        &FBaseSuspensao,
                        &FBaseTolvoColabIRRF,
                        &FBaseTolvoContribIRRF,
                        &FBaseTolvoAutonomoIRRF,
                        &FBaseTolvoExteriorIRRF,
                        &FBaseTolvoTotalIRRF,
                        &FValoresColabIRRF,
                        &FValoresContribIRRF,
                        &FValoresAutonomoIRRF,
                        &FValoresExteriorIRRF,
                        &FValoresTotalIRRF,
                        &FBaseESocialColabIRRF,
                        &FBaseESocialContribIRRF,
                        &FBaseESocialAutonomoIRRF,
                        &FBaseESocialExteriorIRRF,
                        &FBaseESocialTotalIRRF,
                        &FValoresESocialColabIRRF,
                        &FValoresESocialContribIRRF,
                        &FValoresESocialAutonomoIRRF,
                        &FValoresESocialExteriorIRRF,
                        &FValoresESocialTotalIRRF})
        *c = Currency();
}

// Clear zeroes these same fields, so a copy made before Clear is lost. Registration number, name
// and company code are not copied.
void TEstabelecimento::CopiaCadastro(const TEstabelecimento &o) {
    FPatronal.CopiaCadastro(o.FPatronal);
    FCodFilial = o.FCodFilial;
    FCodTomador = o.FCodTomador;
    FCodSCP = o.FCodSCP;
    FCNAE = o.FCNAE;
    FFAP = o.FFAP;
    FFPAS = o.FFPAS;
}

// The two tests overlap on purpose: model 0 passes both, 1 only the first and 2 only the second.
// Rates, FCNAE and FFAP of the five-line registration are not summed.
void TEstabelecimento::Soma(int prModeloTotalizador, const TEstabelecimento &o, bool prEsocial) {
    if (prModeloTotalizador != 2) {
        FPatronal.Soma(o.FPatronal);
        FColaboradoresSegurados += o.FColaboradoresSegurados;
        FEmpregadoresSegurados += o.FEmpregadoresSegurados;
        FAutonomos += o.FAutonomos;
        FSalarioFamilia += o.FSalarioFamilia;
        FMaternidade += o.FMaternidade;
        FOutrasEntidades += o.FOutrasEntidades;
        FTotalAPagar += o.FTotalAPagar;
        FBaseSuspensao += o.FBaseSuspensao;
        // With prEsocial the rural production amount stays out of the total, and so out of
        // GetTotalApuracao, while the invoice blocks below are still added.
        if (!prEsocial)
            FComercializacaoRural += o.FComercializacaoRural;
        FNotasFunruralPJ.Soma(o.FNotasFunruralPJ);
        FNotasFunruralPF.Soma(o.FNotasFunruralPF);
        FValorTotalPis.Soma(o.FValorTotalPis);
    }
    // Since these are assigned, repeated calls do not multiply them: two establishments that both
    // carry the company's 300.00 leave 300.00, not 600.00. If they differ, the last one wins. The
    // exterior, total and eSocial IRRF fields are not changed here.
    if (prModeloTotalizador == 0 || prModeloTotalizador == 2) {
        // Taken over, not added: the payroll's IRRF per group is the company's already.
        FValoresColabIRRF = o.FValoresColabIRRF;
        FValoresContribIRRF = o.FValoresContribIRRF;
        FValoresAutonomoIRRF = o.FValoresAutonomoIRRF;
        FBaseTolvoColabIRRF = o.FBaseTolvoColabIRRF;
        FBaseTolvoContribIRRF = o.FBaseTolvoContribIRRF;
        FBaseTolvoAutonomoIRRF = o.FBaseTolvoAutonomoIRRF;
    }
}

Currency TEstabelecimento::GetTotalBasePatronal() const {
    return FPatronal.GetTotalBasePatronal() + FNotasFunruralPF.FBase + FNotasFunruralPJ.FBase;
}

// Only the employer and RAT parts of the rural invoices count here. Their Senar part goes to
// GetTotalValorOutrasEntidadesFundos, so the two value totals do not overlap.
Currency TEstabelecimento::GetTotalValorPatronal() const {
    return FPatronal.GetTotalPatronal() + FNotasFunruralPF.FPatronal + FNotasFunruralPF.FRat +
           FNotasFunruralPJ.FPatronal + FNotasFunruralPJ.FRat;
}

// The rural invoice bases enter both this total and GetTotalBasePatronal, because the same base
// bears both kinds of contribution. Adding the two base totals would count them twice.
Currency TEstabelecimento::GetTotalBaseOutrasEntidadesFundos() const {
    return FPatronal.FTerceiros.FBase + FNotasFunruralPF.FBase + FNotasFunruralPJ.FBase;
}

Currency TEstabelecimento::GetTotalValorOutrasEntidadesFundos() const {
    return FPatronal.FTerceiros.GetTotal() + FNotasFunruralPF.FSenar + FNotasFunruralPJ.FSenar;
}

// Rural production enters through FComercializacaoRural, not through the invoice blocks. The
// deductions are not limited: contributions of 1000.00 with 1200.00 of family allowance and
// maternity pay give -200.00.
Currency TEstabelecimento::GetTotalApuracao() const {
    const TPatronal &p = FPatronal;
    return p.FTerceiros.GetTotal() + p.FColaboradores.FValorComPercentual + p.FEmpregadores.FValorComPercentual +
           p.FAutonomos.FValorComPercentual + p.FRAT.FValorComPercentual + p.FRATAposentadoria.FValorComPercentual +
           FColaboradoresSegurados + FEmpregadoresSegurados + FAutonomos + FOutrasEntidades + FComercializacaoRural -
           FSalarioFamilia - FMaternidade;
}

void TEstabelecimentoTolvo::SetTipoEmpresa(const std::string &Value) {
    FTipoEmpresa = Value;
    // The derived fields are reset before the empty test, so an empty text leaves no regime or
    // annexes from the previous company type.
    FDescEnqFed.clear();
    FAnexos.clear();
    FSimplesGPS = false;
    if (Value.empty())
        return;
    const std::string t = StringReplace(Value, "- Empresa ", "");
    // The regime is whatever precedes the first " - "; without that separator it stays empty.
    if (const size_t p = t.find(" - "); p != std::string::npos)
        FDescEnqFed = t.substr(0, p);
    if (FDescEnqFed == "NORMAL")
        FDescEnqFed = "Normal";
    // This test ignores case, unlike the searches for the annexes below, which match lower-case
    // words only.
    FSimplesGPS = UpperCase(t).find("SIMPLES OPTANTE") != std::string::npos;
    size_t inicio = std::string::npos;
    // The offsets 8 and 7 are the lengths of " anexos " and " anexo " with both spaces, so the
    // text starts right after the word.
    if (const size_t p = t.find(" anexos "); p != std::string::npos)
        inicio = p + 8;
    else if (const size_t q = t.find(" anexo "); q != std::string::npos)
        inicio = q + 7;
    // A start equal to the length is allowed, as substr then returns an empty string; beyond the
    // length it would throw.
    if (inicio == std::string::npos || inicio > t.size())
        return;
    FAnexos = t.substr(inicio);
    if (const size_t p = FAnexos.find(" - "); p != std::string::npos)
        FAnexos = FAnexos.substr(0, p);
}

void TEstabelecimentoTolvo::Clear() {
    TEstabelecimento::Clear();
    FTipoEmpresa.clear();
    FDescEnqFed.clear();
    FAnexos.clear();
    FSimplesGPS = false;
    FMesesPBM = 0;
    FPercPBM = FPercAC = Currency();
}

// A source that is a plain TEstabelecimento supplies only the common data, and the payroll fields
// here keep their values. The regime, flag and annexes are derived again through SetTipoEmpresa,
// which keeps them in step with the text.
void TEstabelecimentoTolvo::CopiaCadastro(const TEstabelecimento &prObj) {
    TEstabelecimento::CopiaCadastro(prObj);
    if (const auto *o = dynamic_cast<const TEstabelecimentoTolvo *>(&prObj)) {
        SetTipoEmpresa(o->FTipoEmpresa);
        FMesesPBM = o->FMesesPBM;
        FPercPBM = o->FPercPBM;
        FPercAC = o->FPercAC;
        FParticipaPBM = o->FParticipaPBM;
        FParticipaAC = o->FParticipaAC;
        FTemPis = o->FTemPis;
    }
}

std::string TEstabelecimentoTolvo::GetInfoPagamentoEmp(int prCodEmp, int prReferencia, bool prTipoProLabore) const {
    TSQLMGR::Emprestimo q;
    const std::string emp = std::to_string(prCodEmp), ref = std::to_string(prReferencia);
    q->CommandText(" Select first 1 CALC.BDCODEMP, coalesce ((Select first 1 X.BDREFEMP from QRHF_BASE_TEMPCALC X "
                   "where X.BDCODEMP = " +
                   emp + " and X.BDREFEMP <= " + ref +
                   " ORDER BY X.BDREFEMP DESC), "
                   " (Select first 1 Max(X.BDREFEMP) from QRHF_BASE_TEMPCALC X where X.BDCODEMP = " +
                   emp +
                   ")), "
                   " CALC.BDPAGEMP, CALC.BDPAGEMPCONTR"
                   " from QRHF_BASE_TEMPCALC CALC "
                   " WHERE CALC.BDCODEMP = " +
                   emp +
                   " group by CALC.BDCODEMP, CALC.BDREFEMP, CALC.BDPAGEMP, CALC.BDPAGEMPCONTR"
                   " order by CALC.BDREFEMP desc ");
    // No row gives the same empty text as an unrecognised payment code, so the caller cannot tell
    // the two apart.
    if (q->IsEmpty())
        return "";
    q->First();
    const int pagamento = q->FieldByName(prTipoProLabore ? "BDPAGEMPCONTR" : "BDPAGEMP").AsInteger();
    return pagamento == 0 ? "Mês posterior" : pagamento == 1 ? "Mês da competência" : "";
}

namespace {
// Each array must stay in ascending order, because NoGrupo searches by halving and could miss
// codes in an unsorted one. The size follows from the list, so inserting a code needs no other
// change.
constexpr std::array PatronalEmpregados{113801, 113802, 113803, 113807, 113821, 113822, 113823, 113827, 113828};
constexpr std::array PatronalContrIndividual{113804, 113805, 113806};
constexpr std::array RatAposentadoria{114101, 114102, 114121, 114122};
constexpr std::array Rat{164601, 164602, 164609, 164621, 164622, 164629};
constexpr std::array SalarioEducacao{117001, 117021};
constexpr std::array Incra{117601, 117602, 117621, 117622};
constexpr std::array Senai{118101, 118121};
constexpr std::array Sesi{118401, 118421};
constexpr std::array Senac{119101, 119121};
constexpr std::array Sesc{119601, 119621};
constexpr std::array Sebrae{120001, 120002, 120021, 120022};
constexpr std::array Fdepm{120501, 120521};
constexpr std::array FundoAeroviario{120901, 120921};
constexpr std::array Senar{121303, 121323};
constexpr std::array Sest{121801, 121821};
constexpr std::array Senat{122101, 122121};
constexpr std::array Sescoop{122501, 122521};
constexpr std::array SeguradosEmpregados{108201, 108202, 108204, 108205, 108207, 108221, 108222, 108224, 108225};
constexpr std::array SeguradosContrIndividual{109901, 109902};
constexpr std::array InssFunruralPF{165601, 165602, 165603};
// The first four digits do not identify a group: 164601 is in Rat, 164603 here, and 164608 is the
// separate constant for PJ. Comparisons need the whole code. No revenue code appears in two of
// these arrays.
constexpr std::array RatFunruralPF{164603, 164604, 164607};
constexpr std::array SenarFunrural{121306, 121307};
constexpr std::array ComercializacaoRural{114501, 121301, 121305, 164701, 165301, 165401};
constexpr std::array TerceirosOutros{121802, 122102};
constexpr std::array Pis{830102, 830122};

// Unlike the revenue groups, category groups overlap: these nine codes are all in Colaborador too,
// so testing several groups can match a worker more than once.
constexpr std::array EmpregadoTrabalhadorTemp{101, 102, 103, 104, 105, 106, 107, 108, 111};
constexpr std::array Empregadores{701, 711, 712, 721, 722, 723, 731, 734, 738, 741, 751, 761, 771, 781};
constexpr std::array Colaborador{101, 102, 103, 104, 105, 106, 107, 108, 111, 201, 202, 401, 410, 901};
constexpr std::array Contribuinte{301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311,
                                  312, 313, 314, 501, 721, 722, 723, 902, 903, 904, 906};
// Equal to Empregadores without 721, 722 and 723, which are in Contribuinte. That keeps
// Colaborador, Contribuinte and Autonomo free of shared codes, so an amount split among the three
// is counted once.
constexpr std::array Autonomo{701, 711, 712, 731, 734, 738, 741, 751, 761, 771, 781};
constexpr std::array CategoriasPis{104, 201, 202, 701, 711, 712, 721, 722, 723, 731, 734,
                                   738, 741, 751, 761, 771, 781, 901, 902, 903, 904, 906};
} // namespace

// The spans only point at the arrays above and copy nothing; the arrays have static storage, so
// the views stay valid for the whole run. The extern declarations in the header give these
// constants external linkage.
const std::span<const int32_t> COD_RECEITAS_PATRONAL_EMPREGADOS{PatronalEmpregados},
    COD_RECEITAS_PATRONAL_CONTR_INDIVIDUAL{PatronalContrIndividual}, COD_RECEITAS_RAT_APOSENTADORIA{RatAposentadoria},
    COD_RECEITAS_RAT{Rat}, COD_RECEITAS_SALARAIO_EDUCACAO{SalarioEducacao}, COD_RECEITAS_INCRA{Incra},
    COD_RECEITAS_SENAI{Senai}, COD_RECEITAS_SESI{Sesi}, COD_RECEITAS_SENAC{Senac}, COD_RECEITAS_SESC{Sesc},
    COD_RECEITAS_SEBRAE{Sebrae}, COD_RECEITAS_FDEPM{Fdepm}, COD_RECEITAS_FUNDO_AEROVIARIO{FundoAeroviario},
    COD_RECEITAS_SENAR{Senar}, COD_RECEITAS_SEST{Sest}, COD_RECEITAS_SENAT{Senat}, COD_RECEITAS_SESCOOP{Sescoop},
    COD_RECEITAS_SEGURADOS_EMPREGADOS{SeguradosEmpregados},
    COD_RECEITAS_SEGURADOS_CONTR_INDIVIDUAL{SeguradosContrIndividual}, COD_RECEITAS_INSS_FUNRURAL_PF{InssFunruralPF},
    COD_RECEITAS_RAT_FUNRURAL_PF{RatFunruralPF}, COD_RECEITAS_SENAR_FUNRURAL{SenarFunrural},
    COD_RECEITAS_COMERCIALIZACAO_RURAL{ComercializacaoRural}, COD_RECEITAS_TERCEIROS_OUTROS{TerceirosOutros},
    COD_RECEITAS_PIS{Pis};

const std::span<const int32_t> CATEGORIA_EMPREGADO_TRABALHADOR_TEMP{EmpregadoTrabalhadorTemp},
    CATEGORIA_EMPREGADORES{Empregadores}, CATEGORIA_COLABORADOR{Colaborador}, CATEGORIA_CONTRIBUINTE{Contribuinte},
    CATEGORIA_AUTONOMO{Autonomo}, CATEGORIA_PIS{CategoriasPis};

// An empty group gives false. Example: 164603 is not found in COD_RECEITAS_RAT but is found in
// COD_RECEITAS_RAT_FUNRURAL_PF.
bool NoGrupo(std::span<const int32_t> prGrupo, int32_t prCodigo) {
    return std::binary_search(prGrupo.begin(), prGrupo.end(), prCodigo);
}

std::string MarcadorPis2023() {
    const char *e = std::getenv("FOLHA_MARCADOR_PIS_2023");
    // A variable that is set but empty counts as not set. The result is a string of its own,
    // independent of the environment's buffer.
    return e && *e ? e : "c:\\pis_2023.jov";
}

int cRefINICIOPIS() {
    const int codigo = WP_PERSONALIZACAO_CODIGO;
    std::error_code erro;
    // Both ends of the range count, and the disk is consulted only for codes within it. The
    // error_code form of exists does not throw on a file system error but returns false, so an
    // unreachable path leads to 202401. With the marker present, code 80000 gives 202301 and 79999
    // gives 202401.
    if (codigo >= 80000 && codigo <= 90000 && std::filesystem::exists(MarcadorPis2023(), erro))
        return 202301;
    return 202401;
}

} // namespace folha
