// Days of the month and days worked: the divisor of proportional items (a commercial month of 30 days
// or the calendar days, as the company's proportion settings and the month's events say) and the days
// the employee worked of it. Day counts travel as amounts with four decimals.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "platform/ombrel/uEmpCalc.h"

#include <algorithm>

namespace folha {

namespace {

//! The company parameters of the calculation positioned on the employee's company; nullptr when the
//! calculation has none for it.
TEmpCalc *EmpresaDias(TIntCalc &p) {
    TEmpCalc *emp = p.FColCon ? p.FColCon->GetDAOEmp() : nullptr;
    return emp && emp->SearchKeyRefEmp(p.GetCODEMP()) ? emp : nullptr;
}

//! 30 when the setting is on, else the calendar days; 30 without company settings.
int DivisorPorAjuste(TEmpCalc *emp, int (TEmpCalc::*ajuste)(), int calendario) {
    if (!emp)
        return 30;
    return (emp->*ajuste)() != 0 ? 30 : calendario;
}

//! The day of a contract date when it falls in the reference month, else 0.
int DiaNoMes(TIntCalc &p, TDateTime d) { return !d.IsNull() && d.Referencia() == p.FReferencia ? d.Day() : 0; }

} // namespace

int TIntCalc::DiaAdm() { return FContrato && !FContrato->Eof() ? DiaNoMes(*this, FContrato->GetDATAADMCOL()) : 0; }

int TIntCalc::DiaRes() { return FContrato && !FContrato->Eof() ? DiaNoMes(*this, FContrato->GetDataRescisao()) : 0; }

int TIntCalc::DiaProj() {
    return FContrato && !FContrato->Eof() ? DiaNoMes(*this, FContrato->FN("BDPROJECAOAVISO").AsDateTime()) : 0;
}

bool TIntCalc::FlagDoMes(const char *prNome, bool (TIntCalc::*prCalcula)()) {
    int indice = 0;
    if (FListaForm.FormulaCalculada(FReferencia, prNome, indice))
        return FListaForm.GetFormulaCalc(indice).ValorBoolean;
    const bool valor = (this->*prCalcula)();
    FListaForm.Add(FReferencia, prNome, Variant(valor));
    return valor;
}

int TIntCalc::DiasMesCalc(bool prSit, bool prFer, bool /*prFal*/, bool prMeses13, bool /*prTomTodos*/) {
    const int calendario = DiasDoMes();
    if ((FColCon && FColCon->Horista()) || prMeses13)
        return calendario;
    TEmpCalc *emp = EmpresaDias(*this);
    if (ResMes())
        return DivisorPorAjuste(emp, &TEmpCalc::GetPropResEmp, calendario);
    const int sit = prSit && !FIntegral ? DiasSitMes() : 0;
    if (sit > 0)
        return sit >= calendario ? calendario : DivisorPorAjuste(emp, &TEmpCalc::GetPropSitEmp, calendario);
    if (prFer && DiasFerMes() > 0)
        return DivisorPorAjuste(emp, &TEmpCalc::GetPropFerEmp, calendario);
    if (AdmMesCache())
        return emp && emp->GetPropAdmEmp() == 0 ? calendario : 30;
    return 30; // no payroll split among service takers is kept: the commercial month
}

namespace {

//! "diasmescalc" of the employee: the first computation of the month fixes it.
int DivisorDoMes(TIntCalc &p, bool prSit, bool prFer, bool prFal, bool prMeses13) {
    int indice = 0;
    if (p.FListaForm.FormulaCalculada(p.FReferencia, "diasmescalc", indice))
        return p.FListaForm.GetFormulaCalc(indice).ValorInteger;
    const int dias = p.DiasMesCalc(prSit, prFer, prFal, prMeses13, false);
    p.FListaForm.Add(p.FReferencia, "diasmescalc", Variant(dias));
    return dias;
}

} // namespace

Currency TIntCalc::DiasMesTrab(bool prSit, bool prFer, bool /*prFal*/, bool prAdm, bool prResc, bool /*prTran*/,
                               bool prMeses13) {
    const bool adm = AdmMesCache(), res = ResMes();
    const int divisor = DivisorDoMes(*this, true, true, true, prMeses13);
    int naoTrab = 0;
    if (prSit && !FIntegral)
        naoTrab += DiasSitMes();
    if (prFer)
        naoTrab += DiasFerMes();
    if (prAdm && adm)
        naoTrab += DiaAdm() - 1;
    if (prResc && res)
        naoTrab += divisor - DiaRes();
    return Currency::FromUnits(std::max(0, divisor - naoTrab));
}

Currency TIntCalc::DiasTrab(bool prSit, bool prFer, bool prFal, bool prAdm, bool prResc, bool /*prTran*/,
                            bool /*prFalPer*/) {
    const bool adm = AdmMesCache(), res = ResMes();
    const int divisor = DivisorDoMes(*this, prSit, prFer, prFal, false);
    const int calendario = DiasDoMes();
    TEmpCalc *emp = EmpresaDias(*this);
    const bool mensalista = FColCon && FColCon->Mensalista();

    // Days not worked (absences and transfers are not kept by the register: they count none).
    int naoTrab = 0;
    const int sit = prSit && !FIntegral ? DiasSitMes() : 0;
    naoTrab += sit;
    const int fer = DiasFerMes();
    if (prFer)
        naoTrab += fer;
    if (prAdm && adm)
        naoTrab += DiaAdm() - 1;
    if (prResc && res) {
        const int dia = DiaRes();
        naoTrab += dia == calendario && emp && emp->GetPropResEmp() != 0 ? divisor - 30 : divisor - dia;
        naoTrab = std::max(0, naoTrab);
    }

    // Base of the result.
    int base = 30;
    const int propAdm = emp ? emp->GetPropAdmEmp() : 0;
    if (FColCon && FColCon->Horista())
        base = calendario;
    else if (emp && res)
        base = emp->GetPropResEmp() != 0 ? 30 : calendario;
    else if (emp && sit > 0)
        base = emp->GetPropSitEmp() != 0 && (fer > 0 || calendario - naoTrab > 0) ? 30 : calendario;
    else if (emp && fer > 0)
        base = emp->GetPropFerEmp() != 0 ? 30 : calendario;
    else if (adm && (propAdm != 2 || Fevereiro())) {
        int dias = std::max(0, calendario - naoTrab);
        if (propAdm == 1 && dias == calendario && mensalista)
            dias = 30;
        if (Fevereiro() && propAdm == 2 && mensalista)
            dias = DiaAdm() == 1 ? 30 : std::max(0, 30 - naoTrab);
        return Currency::FromUnits(dias);
    }
    return Currency::FromUnits(std::max(0, base - naoTrab));
}

Currency TIntCalc::DiasTrabProp() { return DiasTrab(true, true, false, true, true, true, false); }

Currency TIntCalc::ChamaDiasMesCalc() { return Currency::FromUnits(DivisorDoMes(*this, true, true, true, false)); }

namespace {

using enum TCacheNome;

const bool registradaDias = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSalarios, "dias do mês",
    {
        {"diastrab",
         [](TIntCalc &p, TArgs &) { return Variant(p.DiasTrab(true, true, false, true, true, true, false)); },
         cnCalculado, VarType::Money},
        {"diasmestrab",
         [](TIntCalc &p, TArgs &) { return Variant(p.DiasMesTrab(true, true, false, true, true, true, false)); },
         cnCalculado, VarType::Money},
        {"diasmescalc", [](TIntCalc &p, TArgs &) { return Variant(p.DiasMesCalc(true, true, true, false, false)); },
         cnCalculado, VarType::Integer},
        {"diasmescalctom", [](TIntCalc &p, TArgs &) { return Variant(p.DiasMesCalc(true, true, true, false, true)); },
         cnCalculado, VarType::Integer},
        {"diastrabprop", [](TIntCalc &p, TArgs &) { return Variant(p.DiasTrabProp()); }, cnCalculado, VarType::Money},
    });

using enum TTipoNome;
const bool descritosDias = TVocabulario::Instancia().DescreveNomes({
    {"diastrab", tnDias, 0, 0, "", "dias trabalhados no mês"},
    {"diasmestrab", tnDias, 0, 0, "", "dias do mês trabalhados"},
    {"diasmescalc", tnInteiro, 0, 0, "", "dias divisores do mês"},
    {"diasmescalctom", tnInteiro, 0, 0, "", "dias divisores do mês pelos tomadores de serviço"},
    {"diastrabprop", tnDias, 0, 0, "", "dias trabalhados para as verbas proporcionais"},
});

} // namespace

} // namespace folha
