// Salaries and hourly rates of the contract under calculation: the monthly, daily and hourly amounts
// that pay-item formulas use, the hours of the month and the overtime base. The base salary is the one
// valid in the reference month: the latest raise of the salary history in force on the month's last
// day, else the contract's registered salary. Every division by a count that may be zero yields 0.
#include "engine/uCalculo.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "foundation/uSalMinDBMGR.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uHistAumentoMGR.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <memory>

namespace folha {

namespace {

Currency DivideSal(Currency a, Currency b) { return b.IsZero() ? Currency() : a / b; }

bool TemContrato(const TIntCalc &p) { return p.FColCon && !p.FColCon->Eof(); }

int TipoCol(TIntCalc &p) { return TemContrato(p) ? p.FColCon->GetTipoColaborador() : -1; }

int TipoCalc(TIntCalc &p) { return p.FColCon ? int(p.FColCon->GetTipoCalculo()) : int(p.FTipoFolha); }

//! A contributor's contract (director, pro-labore): kinds 1 and 2 keep the base salary.
bool Diretor(TIntCalc &p) { return TemContrato(p) && p.FColCon->GetContribuinte(); }

Currency HorasMes(TIntCalc &p) { return TemContrato(p) ? p.FColCon->GetHorasMensais() : Currency(); }

//! A cached amount of the employee; false when absent.
bool LeCache(TIntCalc &p, int prRef, const std::string &prNome, Currency &prValor) {
    int indice = 0;
    if (!p.FListaForm.FormulaCalculada(prRef, prNome, indice))
        return false;
    prValor = p.FListaForm.GetFormulaCalc(indice).ValorCurrency;
    return true;
}

//! The amount of a monthly salary rebuilt from the salary items already in the list, scaled from the
//! days worked to the whole month (kinds whose base gives no monthly amount).
Currency SalarioDosItens(TIntCalc &p, bool prComBase) {
    Currency dias;
    if (!LeCache(p, p.FReferencia, "diastrab", dias)) {
        dias = p.DiasTrab(true, true, true, true, true, true, false);
        p.FListaForm.Add(p.FReferencia, "diastrab", Variant(dias));
    }
    Currency total;
    if (!p.FVerbasCalc)
        return total;
    const Currency diasMes = Currency::FromUnits(p.DiasDoMes());
    for (const auto &v : *p.FVerbasCalc)
        if (v->ClaVer("0.001.3") || v->ClaVer("0.001.1") || v->ClaVer("7.001.0") ||
            (prComBase && v->ClaVer("0.001.0.0")))
            total += DivideSal(v->wValor * diasMes, dias);
    return total;
}

//! The 13th salary, its advance and its complement (with the 13th's provision and forecast) calculate only
//! their own items: the month's salary items, which a monthly amount could be rebuilt from, are not in
//! their list.
bool SemItensDoMes(int prCalc) {
    return prCalc == int(TTipoCalculoRH::tcalcAdianta13) || prCalc == int(TTipoCalculoRH::tcalc13Salario) ||
           prCalc == int(TTipoCalculoRH::tcalcComplemento13);
}

//! The rebuild applies outside the normal payroll (and its complementary and termination kinds) and the 13th
//! kinds to contracts that are not directors, when the base gives no amount or the contract is commissioned or
//! special hourly.
bool RefazDosItens(TIntCalc &p, Currency prValor, bool prProfessor) {
    const int calc = TipoCalc(p), tipo = TipoCol(p);
    const bool folhaNormal = calc == int(TTipoCalculoRH::tcalcFolhaNormal) ||
                             calc == int(TTipoCalculoRH::tcalcFolhaComplementar) ||
                             calc == int(TTipoCalculoRH::tcalcRescisao);
    return !folhaNormal && !SemItensDoMes(calc) && !Diretor(p) &&
           (prValor <= Currency() || tipo == 3 || tipo == 4 || prProfessor);
}

//! The month of a special hourly contract in the 13th kinds: its contract hours at its special hourly rates
//! in force (the 13th salary of hourly pay is the month's hours at the rate of December); the contract base
//! when it has no such rate.
Currency MesDoHoristaEspecial13(TIntCalc &p, Currency prValor) {
    const Currency mes = p.SalBaseHorEspMedias();
    return mes > Currency() ? mes : prValor;
}

bool Tipo13OuFerias(int prCalc) { return prCalc >= 3 && prCalc <= 6; }

//! An item of the 13th-salary advance (class 4) paid with a vacation: it takes the month of the advance
//! kind, not the one the vacation rebuilds from the month's items for its own pay.
bool AdiantamentoNasFerias(TIntCalc &p) {
    return TipoCalc(p) == int(TTipoCalculoRH::tcalcFerias) && p.FVerbaAtu && p.FVerbaAtu->ClaVerNivel(1) == "4";
}

//! The days of the month under contract: from the admission, when it falls in the month, to the
//! termination day, or to the month's last.
int DiasDoContratoNoMes(TIntCalc &p) {
    const int ate = p.DiaRes() != 0 ? p.DiaRes() : p.DiasDoMes();
    const int admissao = p.DiaAdm();
    return std::max(ate - (admissao != 0 ? admissao - 1 : 0), 0);
}

//! The days an employee dismissed in the month was under contract in it: his balance of salary. 0 when
//! he is not dismissed in it.
int DiasAteARescisao(TIntCalc &p) { return p.DiaRes() == 0 ? 0 : DiasDoContratoNoMes(p); }

//! The days of the month an hourly worker is paid, each one worked or its paid rest (Lei 605/1949 art. 7º
//! b): those under contract, less the days of the vacation enjoyed in the month, which the vacation pays.
int DiasPagosDoHorista(TIntCalc &p) { return std::max(DiasDoContratoNoMes(p) - p.DiasFerMes(), 0); }

} // namespace

Currency TIntCalc::SalBaseRef(int prRef) {
    if (!TemContrato(*this))
        return Currency();
    const int ref = prRef != 0 ? prRef : FReferencia;
    Currency base;
    if (LeCache(*this, ref, "salbasevigente", base))
        return base;
    std::optional<Currency> vigente;
    if (ref == FColCon->FReferencia && FColCon->LeuSelecao()) { // read with the selection
        vigente = FColCon->SalarioVigenteDoCalculo(GetCODEMP(), GetCODCOL());
    } else if (FColCon->LeuSelecao()) {
        // Another month (a vacation's next one): no payroll writes raises, so the page's raises in force at
        // that month's end are read once for every employee who asks.
        const TQueryResult &r = FColCon->LeituraDaSelecao("QRH_EMP_THIST_AUM", "BDCODEMP, BDCODCOL, BDSALBASEHAUM",
                                                          "X.BDDATAEFEITOHAUM <= ?", {Variant(UltimoDiaMes(ref))},
                                                          "BDDATAEFEITOHAUM desc, BDDATAHAUM desc");
        const auto linhas = TCalculo::LinhasDoColaborador(r, GetCODEMP(), GetCODCOL());
        if (!linhas.empty())
            vigente = linhas.front()[2].AsCurrency();
    } else {
        const std::unique_ptr<THistAumentoMGR> hist(THistAumentoMGR::CreateMgr(nullptr));
        if (hist->Search_AumentoSalarial(GetCODEMP(), GetCODCOL(), ref, TDateTime()))
            vigente = hist->GetSALBASEHAUM();
    }
    if (vigente)
        base = *vigente;
    else
        base = ref == FColCon->FReferencia ? FColCon->SalMes_Calc() : FColCon->GetSalBaseDia();
    FListaForm.Add(ref, "salbasevigente", Variant(base));
    return base;
}

namespace {

//! The salary in force in the month of an annual consultation, from the contracts' view of that month;
//! 0 unless the view gives the contract exactly once.
Currency SalarioConsultaAnual(TIntCalc &p) {
    TSQLMGR::Emprestimo q;
    q->SetCompentencia(p.FReferencia);
    q->CommandText("select BDSALBASECOL from VW_QRH_EMP_TCOLCON_CALCDIA where BDCODEMP = " +
                   std::to_string(p.GetCODEMP()) + " and BDCODCOL = " + std::to_string(p.GetCODCOL()));
    return q->RecordCount() == 1 ? q->FN("BDSALBASECOL").AsCurrency() : Currency();
}

} // namespace

Currency TIntCalc::SalMes(int prRef) {
    if (!TemContrato(*this))
        return Currency();
    const bool doMes = prRef == 0 || prRef == FReferencia;
    const Currency base = doMes && EhConsultaAnualConfiguravel() ? SalarioConsultaAnual(*this) : SalBaseRef(prRef);
    const int tipo = TipoCol(*this);
    Currency valor;
    if (tipo == 0 || Diretor(*this))
        valor = base;
    else if (tipo == 1)
        valor = base * int64_t(30);
    else if (tipo == 2 || tipo == 4) {
        valor = HorasMes(*this) * base;
        // The month of an hourly contract is its monthly hours (the week's hours with their rest days); a
        // payroll month pays its calendar days. In the termination's month the notice, the 13th and the
        // vacation take the contract's month: the balance of salary pays the days worked apart.
        if (!FColCon->FEstaCalculandoMedias && !Tipo13OuFerias(TipoCalc(*this)) && DiasAteARescisao(*this) == 0)
            valor = (valor / int64_t(30)) * int64_t(DiasDoMes());
    }
    if (tipo == 4 && !Diretor(*this) && (SemItensDoMes(TipoCalc(*this)) || AdiantamentoNasFerias(*this)))
        valor = MesDoHoristaEspecial13(*this, valor);
    else if (RefazDosItens(*this, valor, false))
        valor = SalarioDosItens(*this, false);
    return Arredonda(valor, 2);
}

Currency TIntCalc::SalMesCovid_19(int prRef) {
    if (!TemContrato(*this))
        return Currency();
    const Currency base = SalBaseRef(prRef);
    Currency valor = base;
    if (TipoCol(*this) == 2 && !Diretor(*this))
        valor = DiasAteARescisao(*this) == 0 ? (HorasMensaisCovid_19() * base / int64_t(30)) * int64_t(DiasDoMes())
                                             : HorasMensaisCovid_19() * base;
    // A monthly salary under a reduction agreement of the month (not of a director) is proportioned by it.
    if (TipoCol(*this) == 0 && !Diretor(*this) && ReducaoSeAplica(false, true)) {
        const Currency reduzido = FiguraReduzida(0, valor);
        if (reduzido > Currency())
            valor = reduzido;
    }
    return Arredonda(valor, 2);
}

Currency TIntCalc::SalMesFormula(int prRef) {
    bool reducao = FColCon && FColCon->FReferencia >= 202004;
    const int calc = TipoCalc(*this), tipo = TipoCol(*this);
    reducao = reducao && (calc == 1 || calc == 2 || calc == 8) && (tipo == 0 || tipo == 2);
    if (reducao && FVerbaAtu) {
        const bool rescisao =
            FColCon->GetDemitidoNoMes() && FVerbaAtu->ClaVerNivel(1) == "7" && FVerbaAtu->ClaVerNivel(4) != "7.001.0.0";
        const bool situacao = FVerbaAtu->ClaVerNivel(1) == "8" && FVerbaAtu->ClaVerNivel(2) != "8.015" &&
                              FVerbaAtu->ClaVerNivel(2) != "8.035";
        reducao = !rescisao && !situacao;
    }
    // The advance paid with a vacation keeps its month apart from the vacation's own.
    const std::string nome = reducao                        ? "salmesCovid_19"
                             : AdiantamentoNasFerias(*this) ? "salmesadto13ferias"
                                                            : "salmes";
    Currency valor;
    if (LeCache(*this, prRef, nome, valor))
        return valor;
    valor = reducao ? SalMesCovid_19(prRef) : SalMes(prRef);
    FListaForm.Add(prRef, nome, Variant(valor));
    return valor;
}

Currency TIntCalc::SalMesCad() {
    if (!TemContrato(*this))
        return Currency();
    const Currency base = SalBaseRef(0);
    const int tipo = TipoCol(*this);
    const bool professor = tipo == 0 && FColCon->GetIsAulista();
    Currency valor;
    if (professor)
        valor = FColCon->GetSalBaseDiaFolha_HoristaEsp(true) * HorasMes(*this);
    else if (tipo == 0 || Diretor(*this))
        valor = base;
    else if (tipo == 1)
        valor = base * int64_t(30);
    else if (tipo == 2 || tipo == 4)
        valor = HorasMes(*this) * base;
    if (tipo == 4 && !Diretor(*this) && SemItensDoMes(TipoCalc(*this)))
        valor = MesDoHoristaEspecial13(*this, valor);
    else if (RefazDosItens(*this, valor, professor))
        valor = SalarioDosItens(*this, professor);
    return Arredonda(valor, 2);
}

Currency TIntCalc::SB() { return Arredonda(SalBaseRef(0), 2); }

Currency TIntCalc::SalMin(int prRef) {
    if (!FColCon || !FColCon->FDAOSalMin)
        return Currency();
    return FColCon->FDAOSalMin->GetSalarioMinimo(prRef != 0 ? prRef : FReferencia);
}

Currency TIntCalc::SalDia() {
    const Currency base = SalBaseRef(0);
    switch (TipoCol(*this)) {
    case 0:
        return Arredonda(base / int64_t(30), 2);
    case 1:
        return Arredonda(base, 2);
    case 2:
        return Arredonda(base * HorasMes(*this) / int64_t(30), 2);
    default:
        return Currency();
    }
}

Currency TIntCalc::SalHora() {
    const int tipo = TipoCol(*this);
    const Currency base = SalBaseRef(0);
    if (tipo == 2)
        return Arredonda(base, 4);
    if (tipo == 4 || (tipo == 0 && FColCon->GetIsAulista()))
        return Arredonda(TipoCalc(*this) == int(TTipoCalculoRH::tcalcMedias)
                             ? FColCon->GetSalHoraHEMedias(false, Currency())
                             : SalHoraEspHe(),
                         4);
    const Currency horas = HorasMes(*this);
    if (horas <= Currency())
        return Currency();
    if (tipo == 0)
        return Arredonda(base / horas, 4);
    if (tipo == 1)
        return Arredonda(base * int64_t(30) / horas, 4);
    return Currency();
}

Currency TIntCalc::SalHoraHe(bool prSeparaHE, Currency prBaseMediasHE) {
    const Currency baseHE = prSeparaHE ? prBaseMediasHE : GetBaseHE();
    const int tipo = TipoCol(*this);
    const Currency base = SalBaseRef(0), horas = HorasMes(*this);
    Currency propria;
    if (tipo == 2)
        propria = base;
    else if (tipo == 4)
        propria = SalHoraEspHe();
    else if (horas <= Currency())
        return Currency();
    else if (tipo == 0 || tipo == 3)
        propria = Arredonda(base / horas, 4);
    else if (tipo == 1)
        propria = Arredonda(base * int64_t(30) / horas, 4);
    else
        return Currency();
    return propria + Arredonda(DivideSal(baseHE, HorasMensaisCovid_19()), 4);
}

Currency TIntCalc::SalHorista(bool prEspecial) {
    const int tipo = TipoCol(*this);
    int dias = 30;
    if (tipo == 2 || tipo == 4)
        dias = DiasPagosDoHorista(*this);
    else {
        if (DiasSitMes() > 0 || DiasFerMes() > 0)
            dias = DiasDoMes();
        // Dismissed in the month: the balance of salary, the days up to the termination.
        if (const int ate = DiasAteARescisao(*this); ate != 0)
            dias = ate;
    }
    const Currency taxa = Arredonda(prEspecial ? SalHoraEspHe() : SalHora(), 2);
    return Arredonda(ValorHorasDosDias(taxa, dias), 2);
}

Currency TIntCalc::HorasDiarias() {
    if (!TemContrato(*this))
        return Currency();
    return Arredonda(FColCon->GetHorasSemanais() / int64_t(6), 4);
}

Currency TIntCalc::ValorHorasDosDias(Currency prValorHora, int prDias) {
    if (!TemContrato(*this))
        return Currency();
    // Divided last: the daily hours (44 / 6 = 7.3333...) cut to four decimals lose cents over a month.
    return FColCon->GetHorasSemanais() * int64_t(prDias) * prValorHora / int64_t(6);
}

Currency TIntCalc::HorasTrabMes() {
    const Currency horas = HorasMes(*this);
    if (FColCon && TemContrato(*this) && FColCon->Horista())
        return Arredonda(horas * int64_t(DiasPagosDoHorista(*this)) / int64_t(30), 2);
    return Arredonda(horas, 2);
}

namespace {

bool RefEmHoras(TIntCalc &p) {
    TEmpCalc *emp = p.FColCon ? p.FColCon->GetDAOEmp() : nullptr;
    return emp && emp->SearchKeyRefEmp(p.GetCODEMP()) && emp->GetRefHorEmp();
}

} // namespace

Currency TIntCalc::HD2(Currency prValor) { return HorasToValor(prValor, RefEmHoras(*this)); }

Currency TIntCalc::DH2(Currency prValor) { return ValorToHoras(prValor, RefEmHoras(*this)); }

Currency TIntCalc::GetBaseHE() {
    // A complementary payroll knows the base is being computed until the function returns.
    struct BaseHEEmCalculo {
        TCalculo *calculo;
        ~BaseHEEmCalculo() {
            if (calculo)
                calculo->SetEstaCalculandoBaseHE(false);
        }
    } marca{FTipoFolha == TTipoCalculoRH::tcalcFolhaComplementar ? FColCon : nullptr};
    if (marca.calculo)
        marca.calculo->SetEstaCalculandoBaseHE(true);
    if (!FBaseHEParaMedias.IsZero())
        return FBaseHEParaMedias;
    Currency total;
    if (!FVerbasCalc)
        return total;
    for (int i = 0; i < FVerbasCalc->Count(); ++i) {
        TVerbaCalc *v = FVerbasCalc->GetItem(i);
        if (!v->GetBaseHEVer())
            continue;
        if (!v->wValorCalculado && !VerbaEstaSendoCalculada(v))
            CalculaSobDemanda(v, 0, true);
        if (v->wValorCalculado)
            total += v->wValorInt;
    }
    return total;
}

namespace {

using enum TCacheNome;

int ArgRef(TArgs &a) { return a.Count() > 0 && !a[0].IsNull() ? a[0].AsInteger() : 0; }

//! "salhoresp" is kept under its codes joined with "_" in the order given ("1_3"), or the current
//! item's code without codes: two items of one employee ask for their own rates.
Variant SalHorEspCache(TIntCalc &p, TArgs &a) {
    std::string chave;
    for (int i = 0; i < a.Count(); ++i)
        chave += (i ? "_" : "") + Trim(a[i].AsString());
    if (a.Count() == 0)
        chave = std::to_string(p.FVerbaAtu ? p.FVerbaAtu->wVerba : 0);
    const std::string nome = "salhoresp" + chave;
    Currency valor;
    if (LeCache(p, p.FReferencia, nome, valor))
        return Variant(valor);
    valor = p.SalHorEsp(a);
    p.FListaForm.Add(p.FReferencia, nome, Variant(valor));
    return Variant(valor);
}

const bool registradaSalarios = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvSalarios, "salários e horas",
    {
        {"salmes", [](TIntCalc &p, TArgs &a) { return Variant(p.SalMesFormula(ArgRef(a))); }},
        {"salmescad", [](TIntCalc &p, TArgs &) { return Variant(p.SalMesCad()); }, cnCalculadoRef0, VarType::Money},
        {"salmesferfol", [](TIntCalc &p, TArgs &) { return Variant(p.SalMesFerFol()); }, cnCalculadoRef0,
         VarType::Money},
        {"salhora", [](TIntCalc &p, TArgs &) { return Variant(p.SalHora()); }, cnCalculado, VarType::Money},
        {"salhorahe", [](TIntCalc &p, TArgs &) { return Variant(p.SalHoraHe(false, Currency())); }, cnCalculado,
         VarType::Money},
        {"salhorista", [](TIntCalc &p, TArgs &) { return Variant(p.SalHorista(false)); }, cnCalculadoRef0,
         VarType::Money},
        {"salhoristaesp", [](TIntCalc &p, TArgs &) { return Variant(p.SalHoristaEsp()); }, cnCalculadoRef0,
         VarType::Money},
        {"salhoresp", SalHorEspCache},
        {"saldia", [](TIntCalc &p, TArgs &) { return Variant(p.SalDia()); }, cnCalculado, VarType::Money},
        {"sb", [](TIntCalc &p, TArgs &) { return Variant(p.SB()); }, cnCalculado, VarType::Money},
        {"salmin", [](TIntCalc &p, TArgs &) { return Variant(p.SalMin(0)); }, cnCalculado, VarType::Money},
        {"hordia", [](TIntCalc &p, TArgs &) { return Variant(p.HorasDiariasCovid_19()); }},
        {"hd2", [](TIntCalc &p, TArgs &a) { return Variant(p.HD2(a[0].AsCurrency())); }},
        {"hormes", [](TIntCalc &p, TArgs &) { return Variant(p.HorasTrabMes()); }},
        {"hormescad", [](TIntCalc &p, TArgs &) { return Variant(HorasMes(p)); }},
        {"basehe", [](TIntCalc &p, TArgs &) { return Variant(p.GetBaseHE()); }, cnCalculado, VarType::Money},
    });

using enum TTipoNome;
const bool descritosSalarios = TVocabulario::Instancia().DescreveNomes({
    {"salmes", tnMoeda, 0, 1, "referência AAAAMM", "salário mensal (na referência dada)"},
    {"salmescad", tnMoeda, 0, 0, "", "salário mensal cadastrado, sem proporção"},
    {"salmesferfol", tnMoeda, 0, 0, "", "salário mensal das férias pagas na folha"},
    {"salhora", tnMoeda, 0, 0, "", "salário-hora"},
    {"salhorahe", tnMoeda, 0, 0, "", "salário-hora das horas extras"},
    {"salhorista", tnMoeda, 0, 0, "", "pagamento mensal do horista"},
    {"salhoristaesp", tnMoeda, 0, 0, "", "pagamento mensal do horista especial"},
    {"salhoresp", tnMoeda, -1, -1, "códigos...", "salário-hora especial dos códigos dados"},
    {"saldia", tnMoeda, 0, 0, "", "salário-dia"},
    {"sb", tnMoeda, 0, 0, "", "salário-base do contrato"},
    {"salmin", tnMoeda, 0, 0, "", "salário mínimo da referência"},
    {"hordia", tnMoeda, 0, 0, "", "horas diárias (reduzidas sob acordo de redução de jornada)"},
    {"hd2", tnMoeda, 1, 1, "horas hh.mm", "horas hh.mm em horas decimais quando a empresa guarda referências em horas"},
    {"hormes", tnMoeda, 0, 0, "", "horas trabalhadas no mês"},
    {"hormescad", tnMoeda, 0, 0, "", "horas mensais cadastradas no contrato"},
    {"basehe", tnMoeda, 0, 0, "", "base das horas extras"},
});

} // namespace

} // namespace folha
