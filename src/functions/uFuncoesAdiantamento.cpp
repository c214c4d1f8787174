// The salary advance for pay-item formulas: the advance the employee is entitled to and the share of an
// instalment that it discounts (the salary-advance calculation sets the kind and the percentage), and,
// in the month's payroll, what the advance of the month already paid: net, worker-credit discount, per
// item, and whether it was paid with or without IR.
#include "engine/uCalculo.h"
#include "engine/uCalculoContexto.h"
#include "engine/uIntCalc.h"
#include "engine/uVocabulario.h"
#include "foundation/uString_JOV.h"
#include "functions/uFuncoesParcelas.h"
#include "platform/Referencia.h"
#include "platform/Rounding.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uVerbasCalc.h"
#include "platform/ombrel/uVerbasEmpresaMGR.h"

#include <algorithm>

namespace folha {

namespace adiantamento_folha {

using T = TTipoCalculoRH;

// Kinds of advance (FTipoAdSal).
constexpr int tas_Percentual = 0, tas_Valor = 1, tas_Proporcial = 2;

// Level-4 classes of the advance's items: alimony (judicial, maintenance, and their second items),
// which the net advance leaves out, and the worker-credit loan discounted in the advance.
constexpr const char *ClassesPensao[] = {"2.001.1.0", "2.001.1.1", "2.002.1.0", "2.002.1.1"};
constexpr const char *ClasseCreditoTrabalhador = "2.002.2.1";

const Currency Trinta = Currency::FromUnits(30), Cem = Currency::FromUnits(100);

bool TemContrato(const TIntCalc &p) { return p.FColCon && !p.FColCon->Eof(); }

//! A money column of the contract row, 0 when the contract does not keep it.
Currency ColunaContrato(TIntCalc &p, const char *prColuna) {
    return p.FColCon->FindField(prColuna) >= 0 ? p.FColCon->FN(prColuna).AsCurrency() : Currency();
}

//! The advance items of the month as the normal payroll (and its termination and complementary kinds)
//! loaded them; nullptr in any other calculation.
TDAOFactory *ItensDoAdiantamento(TIntCalc &p) {
    const bool folha = p.FTipoFolha == T::tcalcFolhaNormal || p.FTipoFolha == T::tcalcRescisao ||
                       p.FTipoFolha == T::tcalcFolhaComplementar;
    return folha && TemContrato(p) ? p.Raiz()->FDAOVerbaAdSal : nullptr;
}

//! Calls prFaz(item, row) for each of the employee's advance items found in the pay-item register; the
//! reader's position is kept for its other users.
template <class F> void ParaCadaItemDoAdiantamento(TIntCalc &p, F &&prFaz) {
    TDAOFactory *ad = ItensDoAdiantamento(p);
    TVerbasEmpresaMGR *registro = ad ? p.FColCon->GetDAOVerbaEmp() : nullptr;
    if (!registro)
        return;
    ParaCadaLinhaDoColaborador(ad, p.GetCODEMP(), p.GetCODCOL(), [&](TDAOFactory &d) {
        const int codigo = d.FN("BDCODVER").AsInteger();
        auto dados = registro->GetDadosVerba(codigo);
        if (!dados)
            return; // an item the register does not know has no class to judge it by
        const TVerbaCalc item(codigo, dados);
        prFaz(item, d);
    });
}

//! The company's advance setting for the employee: 0 pays the advance with IR, 1 without; directors
//! (class 2) have their own. -1 when the company has no parameters for the month.
int ConfiguracaoAdiantamento(TIntCalc &p) {
    TEmpCalc *emp = TemContrato(p) ? p.FColCon->GetDAOEmp() : nullptr;
    if (!emp || !emp->SearchKeyRefEmp(p.GetCODEMP()))
        return -1;
    return p.FColCon->GetClasse() == 2 ? emp->GetPagEmpContr() : emp->GetPagEmp();
}

//! The monthly salary the advance is a percentage of: special hourly workers (and, for the advance
//! itself, teachers paid per class) by their hourly rate over the month's hours, by the days of the
//! month in the advance or in a month with situations; the others by the month's salary, under a
//! working-hours reduction agreement where one can apply.
Currency SalarioDoAdiantamento(TIntCalc &p, bool prAulista) {
    TCalculo *c = p.FColCon;
    const int tipo = c->GetTipoColaborador(), calc = int(c->GetTipoCalculo());
    if (tipo == 4 || (prAulista && tipo == 0 && c->GetIsAulista())) {
        Currency salario = p.SalHora() * c->GetHorasMensais();
        if ((calc == 2 || p.DiasSitMes() > 0) && (calc < 3 || calc > 5))
            salario = MulDiv(salario, Currency::FromUnits(p.DiasDoMes()), Trinta, 4);
        return salario;
    }
    const bool reducao = c->FReferencia >= 202004 && (calc == 1 || calc == 2 || calc == 8) && (tipo == 0 || tipo == 2);
    return reducao ? p.SalMesCovid_19(c->FReferencia) : p.SalMes(c->FReferencia);
}

//! The employee's fixed advance of the month, when the run uses fixed values and the employee has one.
bool AdiantamentoFixo(TIntCalc &p, Currency &prValor) {
    TCalculo *c = p.FColCon;
    if (!c->FBuscaValorFixo || !c->FDAOAdSalFixo || c->FDAOAdSalFixo->IsEmpty() ||
        !c->FDAOAdSalFixo->SearchKey("BDCODEMP;BDCODCOL", {Variant(p.GetCODEMP()), Variant(p.GetCODCOL())}))
        return false;
    prValor = c->FDAOAdSalFixo->FN("BDVALORADSAL").AsCurrency();
    return true;
}

std::string Mascara(Currency prValor, int prDecimais) { return Trim(TString_JOV::GetMascara(prValor, 15, prDecimais)); }

//! Days counted for the proportional advance: the days worked, plus, per situation of the employee,
//! its days within the month (or the certified sick and accident days when those are more).
Currency DiasDoAdiantamentoProporcional(TIntCalc &p, const proporcionalidade::TContagens &prDias) {
    Currency dias = p.DiasTrab(true, true, false, true, true, true, false);
    TDAOFactory *sit = p.FDAOSit;
    if (!sit)
        return dias;
    const TDateTime inicioMes = PrimeiroDiaMes(p.FReferencia), fimMes = UltimoDiaMes(p.FReferencia);
    const Currency atestado = prDias.DiasSitAuxDoeAtestado + prDias.DiasSitAciTrabAtestado;
    const bool temGrupo = sit->FindField("BDGRUPOSIT") >= 0;
    auto data = [&](const char *prColuna) {
        return sit->FindField(prColuna) >= 0 && !sit->FN(prColuna).IsNull() ? sit->FN(prColuna).AsDateTime()
                                                                            : TDateTime();
    };
    ParaCadaLinhaDoColaborador(sit, p.GetCODEMP(), p.GetCODCOL(), [&](TDAOFactory &) {
        // Groups 4, 5 and 8 count by the situation's own dates, the others by their certified leave.
        const int grupo = temGrupo ? sit->FN("BDGRUPOSIT").AsInteger() : -1;
        const bool propria = grupo == 4 || grupo == 5 || grupo == 8;
        TDateTime ini = data(propria ? "BDDATAINISIT" : "BDDATAINIATESTADOAUX");
        TDateTime fim = data(propria ? "BDDATAFIMSIT" : "BDDATAFIMATESTADOAUX");
        if (!ini.IsNull()) {
            ini = std::max(ini, inicioMes);
            fim = fim.IsNull() || fim > fimMes ? fimMes : fim;
        }
        const int64_t n = int64_t(fim.IsNull() ? 0 : fim.DateNumber()) - (ini.IsNull() ? 0 : ini.DateNumber()) + 1;
        const Currency dn = Currency::FromUnits(n);
        dias += dn < atestado ? atestado : dn;
    });
    return dias;
}

//! The proportional advance made proportional to the days counted in the month.
Currency ProporcionalAosDias(TIntCalc &p, Currency prValor) {
    const proporcionalidade::TContagens d = p.ContagensProporcionalidade("");
    const Currency dias = DiasDoAdiantamentoProporcional(p, d);
    const Currency diasDoMes = Currency::FromUnits(p.DiasDoMes());
    TEmpCalc *emp = p.FColCon->GetDAOEmp();
    const bool temEmp = emp && emp->SearchKeyRefEmp(p.GetCODEMP());
    const int propSit = temEmp ? emp->GetPropSitEmp() : 0, propAdm = temEmp ? emp->GetPropAdmEmp() : 0,
              propFer = temEmp ? emp->GetPropFerEmp() : 0;
    const int tipo = p.FColCon->GetTipoColaborador();
    const bool calendario = (propSit == 0 && p.DiasSitMes() != 0) || (p.AdmMes() && propAdm == 0) ||
                            (p.DiasFerMes() > 0 && propFer == 0) || tipo == 2 || tipo == 4;
    if (calendario)
        return MulDiv(prValor, dias, diasDoMes, 2);
    const Currency situacoes = d.DiasSitMat + d.DiasSitAuxDoe + d.DiasSitAciTrab + d.DiasSitServMil + d.DiasSitMatEmp +
                               d.DiasSitDoeRelTrab + d.DiasSitLicSemVenc + d.DiasSitMandSind + d.DiasSitApoInval +
                               d.DiasSitOutras;
    // A February wholly in situations counts as a whole commercial month.
    if (p.FMesCalc == 2 && propSit == 1 && dias == diasDoMes && situacoes > Currency())
        return MulDiv(prValor, Trinta, Trinta, 2);
    return MulDiv(prValor, std::min(dias, Trinta), Trinta, 2);
}

//! The column of the advance items that a per-item name sums.
const char *ColunaDoNome(const std::string &prNome) {
    const std::string nome = LowerCase(prNome);
    return nome == "refauxadtosalfolha" ? "BDREFAUXVAD" : nome == "refadtosalfolha" ? "BDREFVAD" : "BDVALVAD";
}

} // namespace adiantamento_folha

namespace adf = adiantamento_folha;

Currency TIntCalc::GetCalcAdSal() {
    if (!adf::TemContrato(*this))
        return Currency();
    Currency fixo;
    if (adf::AdiantamentoFixo(*this, fixo))
        return fixo;
    if (FTipoAdSal == adf::tas_Valor)
        return FPercValorAdSal;
    Currency salario = adf::SalarioDoAdiantamento(*this, true);
    // The advance is a part of the salary the month pays: the days of vacation (paid with the vacation
    // receipt) and of leave (paid by the social security, or not at all) are not the month's salary, and
    // advancing them would leave the month's payroll short of what it must discount. The percentage is
    // taken of the month's salary item, the salary for the days worked over the month's divisor, rounded
    // as that item is. The proportional form does the same through the days it counts.
    if (FTipoAdSal == adf::tas_Percentual && FColCon->GetTipoCalculo() == TTipoCalculoRH::tcalcAdiantaSalario &&
        (DiasFerMes() > 0 || DiasSitMes() > 0)) {
        const Currency divisor = ChamaDiasMesCalc();
        if (divisor > Currency())
            salario = MulDiv(salario, std::min(std::max(DiasTrabProp(), Currency()), divisor), divisor, 2);
    }
    return Arredonda(salario * FPercValorAdSal / int64_t(100), 2);
}

Currency TIntCalc::GetCalcParcelaAdSal() {
    FDescrCalcPropAdSalParcela.clear();
    TDAOFactory *parc = adf::TemContrato(*this) ? FColCon->FDAOParc.get() : nullptr;
    const int emp = GetCODEMP(), col = GetCODCOL();
    bool temParcela = false;
    ParaCadaLinhaDoColaborador(parc, emp, col, [&](TDAOFactory &) { temParcela = true; });
    if (!temParcela)
        return Currency();

    const Currency salario = adf::SalarioDoAdiantamento(*this, false);
    Currency adiantamento;
    if (!adf::AdiantamentoFixo(*this, adiantamento))
        adiantamento = FTipoAdSal == adf::tas_Valor ? FPercValorAdSal : salario * FPercValorAdSal / int64_t(100);

    // The instalments of the month of the item being calculated, or of the item it mirrors.
    const int atual = FVerbaAtu ? FVerbaAtu->wVerba : 0;
    Currency parcela;
    ParaCadaLinhaDoColaborador(parc, emp, col, [&](TDAOFactory &d) {
        const int item = d.FN("BDCODVER").AsInteger();
        if (d.FN("BDREFPI").AsInteger() == FColCon->FReferencia &&
            ((atual != 0 && item == atual) || parcelas::EhEspelhoDe(*this, item, atual)))
            parcela += d.FN("BDVALORPI").AsCurrency();
    });
    if (parcela <= Currency())
        return parcela;

    // The share of the salary the advance is, within 0..100 %; a zero salary leaves nothing applied.
    Currency perc = salario.IsZero() ? Currency() : MulDiv(adiantamento, adf::Cem, salario, 4);
    perc = std::clamp(perc, Currency(), adf::Cem);
    FDescrCalcPropAdSalParcela = "[Salário ou Valor proporcional * 100 / Salário mensal = Percentual aplicado]\r[" +
                                 adf::Mascara(adiantamento, 2) + " * 100 / " + adf::Mascara(salario, 2) + " = " +
                                 adf::Mascara(perc, 4) + "%]\r";

    // Never more than what the calculation's items (outside the net-pay classes) come to.
    Currency teto;
    if (FVerbasCalc)
        for (const auto &v : *FVerbasCalc)
            if (!v->ClaVer("0.009.1.1") && !v->ClaVer("0.009.1.2"))
                teto += v->wValor;

    if (perc.IsZero())
        perc = FTipoAdSal == adf::tas_Percentual ? FPercValorAdSal : adf::ColunaContrato(*this, "BDPERCADISAL");
    Currency resultado = MulDiv(parcela, perc, adf::Cem, 2);
    FDescrCalcPropAdSalParcela += "[Valor parcela * Percentual aplicado / 100 = Valor parcela proporcional]\r[" +
                                  adf::Mascara(parcela, 2) + " * " + adf::Mascara(perc, 4) +
                                  " / 100 = " + adf::Mascara(resultado, 2) + "]";
    if (FTipoAdSal == adf::tas_Proporcial)
        resultado = adf::ProporcionalAosDias(*this, resultado);
    return std::min(resultado, teto);
}

Currency TIntCalc::GetValorAdiantamentoFolha() {
    Currency liquido;
    adf::ParaCadaItemDoAdiantamento(*this, [&](const TVerbaCalc &v, TDAOFactory &d) {
        if (v.ClaVerNivel(1) != "2" || std::find(std::begin(adf::ClassesPensao), std::end(adf::ClassesPensao),
                                                 v.ClaVerNivel(4)) != std::end(adf::ClassesPensao))
            return;
        if (v.GetTipoCodVer() == 0)
            liquido += d.FN("BDVALVAD").AsCurrency();
        else if (v.GetTipoCodVer() == 1)
            liquido -= d.FN("BDVALVAD").AsCurrency();
    });
    return liquido;
}

Currency TIntCalc::GetValorAdiantamentoFolhaCredTrab() {
    Currency credito;
    adf::ParaCadaItemDoAdiantamento(*this, [&](const TVerbaCalc &v, TDAOFactory &d) {
        if (v.ClaVerNivel(4) == adf::ClasseCreditoTrabalhador)
            credito += d.FN("BDVALVAD").AsCurrency();
    });
    return credito;
}

bool TIntCalc::GetAdiantamentoComIR() {
    return !GetValorAdiantamentoFolha().IsZero() && adf::ConfiguracaoAdiantamento(*this) == 0;
}

bool TIntCalc::GetAdiantamentoSemIR() {
    return !GetValorAdiantamentoFolha().IsZero() && adf::ConfiguracaoAdiantamento(*this) == 1;
}

Currency TIntCalc::fValoresAdtoSalFolha(const std::string &prNome, const TArgs &prArgs) {
    TDAOFactory *ad = adf::ItensDoAdiantamento(*this);
    if (!ad)
        return Currency();
    const char *coluna = adf::ColunaDoNome(prNome);
    Currency total;
    for (int i = 0; i < prArgs.Count(); ++i) {
        const int codigo = prArgs[i].AsInteger();
        ParaCadaLinhaDoColaborador(ad, GetCODEMP(), GetCODCOL(), [&](TDAOFactory &d) {
            if (d.FN("BDCODVER").AsInteger() == codigo)
                total += d.FN(coluna).AsCurrency();
        });
    }
    return total;
}

bool TIntCalc::DeveIncluirVerbaDescontoAdCreditroTrab() {
    if (adf::ConfiguracaoAdiantamento(*this) == 1)
        return false;
    bool inclui = false;
    adf::ParaCadaItemDoAdiantamento(*this, [&](const TVerbaCalc &v, TDAOFactory &) {
        inclui = inclui || (v.ClaVerNivel(4) == adf::ClasseCreditoTrabalhador && v.GetIRVer() == TVerbaIncidencia(0));
    });
    return inclui;
}

namespace adiantamento_folha {

using enum TCacheNome;

Variant ValoresAdto(TIntCalc &p, TArgs &a, const char *prNome) { return Variant(p.fValoresAdtoSalFolha(prNome, a)); }

// The salary advance's items of the month are read through the vacation group of the vocabulary.
const bool registradaNasFerias = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvFerias, "adiantamento salarial na folha",
    {
        {"refauxadtosalfolha", [](TIntCalc &p, TArgs &a) { return ValoresAdto(p, a, "refauxadtosalfolha"); }},
        {"refadtosalfolha", [](TIntCalc &p, TArgs &a) { return ValoresAdto(p, a, "refadtosalfolha"); }},
        {"valadtosalfolha", [](TIntCalc &p, TArgs &a) { return ValoresAdto(p, a, "valadtosalfolha"); }},
    });

const bool registrada = TVocabulario::Instancia().RegistraFamilia(
    TPrecedenciaVocabulario::pvAdiantamentos, "adiantamento salarial",
    {
        {"valoradiantasalario", [](TIntCalc &p, TArgs &) { return Variant(p.GetCalcAdSal()); }, cnCalculado,
         VarType::Money},
        {"valorparcelaadsal", [](TIntCalc &p, TArgs &) { return Variant(p.GetCalcParcelaAdSal()); }, cnCalculado,
         VarType::Money},
        {"percvaladiantasalario", [](TIntCalc &p, TArgs &) { return Variant(p.FPercValorAdSal); }, cnCalculado,
         VarType::Money},
        {"valadsalariofolha", [](TIntCalc &p, TArgs &) { return Variant(p.GetValorAdiantamentoFolha()); }, cnCalculado,
         VarType::Money},
        {"creditotrabalhadoradsal", [](TIntCalc &p, TArgs &) { return Variant(p.GetValorAdiantamentoFolhaCredTrab()); },
         cnCalculado, VarType::Money},
        {"adiantamentocomir", [](TIntCalc &p, TArgs &) { return Variant(p.GetAdiantamentoComIR()); }, cnCalculado,
         VarType::Boolean},
        {"adiantamentosemir", [](TIntCalc &p, TArgs &) { return Variant(p.GetAdiantamentoSemIR()); }, cnCalculado,
         VarType::Boolean},
        {"adcreditotrabsemir",
         [](TIntCalc &p, TArgs &) { return Variant(p.DeveIncluirVerbaDescontoAdCreditroTrab()); }},
    });

using enum TTipoNome;
const bool descritos = TVocabulario::Instancia().DescreveNomes({
    {"valoradiantasalario", tnMoeda, 0, 0, "", "valor do adiantamento salarial do colaborador"},
    {"valorparcelaadsal", tnMoeda, 0, 0, "",
     "parcela do mês descontada no adiantamento, na proporção do adiantamento sobre o salário"},
    {"percvaladiantasalario", tnMoeda, 0, 0, "",
     "percentual do adiantamento salarial (o valor, quando o adiantamento é por valor)"},
    {"valadsalariofolha", tnMoeda, 0, 0, "", "valor líquido do adiantamento salarial pago no mês"},
    {"creditotrabalhadoradsal", tnMoeda, 0, 0, "", "crédito do trabalhador descontado no adiantamento do mês"},
    {"adiantamentocomir", tnLogico, 0, 0, "", "houve adiantamento no mês e a empresa o paga com IR"},
    {"adiantamentosemir", tnLogico, 0, 0, "", "houve adiantamento no mês e a empresa o paga sem IR"},
    {"adcreditotrabsemir", tnLogico, 0, 0, "",
     "a folha deve incluir o desconto do crédito do trabalhador tomado sem IR no adiantamento do mês"},
    {"refauxadtosalfolha", tnMoeda, 1, -1, "códigos de verba...",
     "referência auxiliar das verbas dadas no adiantamento salarial do mês"},
    {"refadtosalfolha", tnMoeda, 1, -1, "códigos de verba...",
     "referência das verbas dadas no adiantamento salarial do mês"},
    {"valadtosalfolha", tnMoeda, 1, -1, "códigos de verba...",
     "valor das verbas dadas no adiantamento salarial do mês"},
});

} // namespace adiantamento_folha

} // namespace folha
