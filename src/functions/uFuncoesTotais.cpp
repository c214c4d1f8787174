// Small getters of the calculation that formulas and other units read: the item being calculated, the
// grouped calculation, the absences of each month of the year, the health-plan reimbursements of the
// month and whether the employee's payroll is split among service takers.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEmpCalc.h"

#include <string>

namespace folha {

// Gives "0", not an empty text, when no item is being calculated.
std::string TIntCalc::GetCodVerbaAtu() const { return std::to_string(GetCodVerbaAtuInt()); }

// FVerbaAtu is null while no item is being calculated, and 0 stands for that case.
int TIntCalc::GetCodVerbaAtuInt() const { return FVerbaAtu ? FVerbaAtu->wVerba : 0; }

std::array<Currency, 12> TIntCalc::GetListaFaltasDiasAno() {
    // Formula names in calendar order: the position in this list is the index in the result, so
    // January is 0 and December 11.
    static constexpr const char *Meses[12] = {"faltasjan", "faltasfev", "faltasmar", "faltasabr",
                                              "faltasmai", "faltasjun", "faltasjul", "faltasago",
                                              "faltasset", "faltasout", "faltasnov", "faltasdez"};
    // The braces set all months to zero, which is what a month keeps when its name cannot be
    // resolved.
    std::array<Currency, 12> faltas{};
    for (int i = 0; i < 12; ++i) {
        // Arguments and result are created anew for each month, so nothing left by one lookup
        // reaches the next.
        TArgs vazia;
        Variant valor;
        if (GetValue(Meses[i], valor, vazia))
            faltas[i] = valor.AsCurrency();
    }
    return faltas;
}

Currency TIntCalc::getReembolso(const std::string &prFormula) {
    // The name decides two separate things: holder or dependents picks the reader, and the
    // earlier-years prefix picks the column.
    const bool titular =
        SameText(prFormula, "VALORREEMBOLSOTITULAR") || SameText(prFormula, "VALORREEMBOLSOANOSANTTITULAR");
    const bool dependente =
        SameText(prFormula, "VALORREEMBOLSODEPENDENTE") || SameText(prFormula, "VALORREEMBOLSOANOSANTDEP");
    // An unknown name, or no calculation attached, gives zero before any reader is touched.
    if ((!titular && !dependente) || !FColCon)
        return Currency();
    // The "ANOSANT" names are the reimbursements of expenses of earlier years.
    const bool anosAnteriores = SameText(prFormula.substr(0, 21), "VALORREEMBOLSOANOSANT");
    // Both earlier-years names share their first 21 characters. VALORREEMBOLSOANOSANTDEP thus
    // reads BDREEMBOLSORRA from the dependents' reader, and VALORREEMBOLSODEPENDENTE reads
    // BDREEMBOLSO from the same one.
    const char *coluna = anosAnteriores ? "BDREEMBOLSORRA" : "BDREEMBOLSO";
    Currency total;
    ParaCadaLinhaDoColaborador(titular ? FColCon->GetDAOReembolso() : FColCon->getDaoReembolsoDep(), GetCODEMP(),
                               GetCODCOL(), [&](TDAOFactory &d) { total += d.FN(coluna).AsCurrency(); });
    return total;
}

bool TIntCalc::CalcTomadorMesParam(bool prTodos) {
    // The null test must come first, as the other two use the pointer. Any kind other than the
    // normal payroll answers false.
    if (!FColCon || FColCon->Eof() || FColCon->GetTipoCalculo() != TTipoCalculoRH::tcalcFolhaNormal)
        return false;
    TEmpCalc *emp = FColCon->GetDAOEmp();
    // The order matters: the search has to find the company's record before GetTipoPropTom is read
    // from it. A value other than 0 there rules out the calculation by service taker.
    if (!emp || !emp->SearchKeyRefEmp(GetCODEMP()) || emp->GetTipoPropTom() != 0)
        return false;
    // Only here does prTodos matter; the checks above are the same for both of its values.
    return FColCon->EhCalculoPorTomador(GetCODEMP(), GetCODCOL(), FReferencia, prTodos);
}

namespace {

using enum TCacheNome;

// The name must be one that getReembolso compares against, because any other silently yields zero.
Variant Reembolso(TIntCalc &p, const char *prNome) { return Variant(p.getReembolso(prNome)); }

// The two yes/no names state their result type as Boolean; the reimbursement entries leave it at
// the default.
const bool registradaTotais = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSomas, "reembolsos e tomadores",
    {
        {"VALORREEMBOLSOTITULAR", [](TIntCalc &p, TArgs &) { return Reembolso(p, "VALORREEMBOLSOTITULAR"); }},
        {"VALORREEMBOLSODEPENDENTE", [](TIntCalc &p, TArgs &) { return Reembolso(p, "VALORREEMBOLSODEPENDENTE"); }},
        {"VALORREEMBOLSOANOSANTTITULAR",
         [](TIntCalc &p, TArgs &) { return Reembolso(p, "VALORREEMBOLSOANOSANTTITULAR"); }},
        {"VALORREEMBOLSOANOSANTDEP", [](TIntCalc &p, TArgs &) { return Reembolso(p, "VALORREEMBOLSOANOSANTDEP"); }},
        {"calctomadormes", [](TIntCalc &p, TArgs &) { return Variant(p.CalcTomadorMes()); }, cnCalculado,
         VarType::Boolean},
        {"calctomadormestodos", [](TIntCalc &p, TArgs &) { return Variant(p.CalcTomadorMesTodos()); }, cnCalculado,
         VarType::Boolean},
    });

using enum TTipoNome;
// Holds the same six names as the registration above, and the two lists have to be changed
// together.
const bool descritosTotais = TVocabulario::Instancia().DescreveNomes({
    {"VALORREEMBOLSOTITULAR", tnMoeda, 0, 0, "", "reembolso do plano de saúde ao titular no mês"},
    {"VALORREEMBOLSODEPENDENTE", tnMoeda, 0, 0, "", "reembolso do plano de saúde aos dependentes no mês"},
    {"VALORREEMBOLSOANOSANTTITULAR", tnMoeda, 0, 0, "", "reembolso ao titular de despesas de anos anteriores"},
    {"VALORREEMBOLSOANOSANTDEP", tnMoeda, 0, 0, "", "reembolso aos dependentes de despesas de anos anteriores"},
    {"calctomadormes", tnLogico, 0, 0, "", "a folha do colaborador no mês é calculada por tomador"},
    {"calctomadormestodos", tnLogico, 0, 0, "", "a folha no mês é calculada sobre todos os tomadores"},
});

} // namespace

} // namespace folha
