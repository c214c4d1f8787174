#include "engine/uProporcionalidadeVerba.h"

#include "foundation/uString_JOV.h"
#include "platform/StringUtils.h"
#include "platform/ombrel/uUtil_RH.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace folha::proporcionalidade {

namespace {

const Currency Um = Currency::FromUnits(1), Doze = Currency::FromUnits(12), Trinta = Currency::FromUnits(30),
               Cem = Currency::FromUnits(100), Trezentos60 = Currency::FromUnits(360);

//! I × m1 × m2 ÷ (d1 × d2), rounded half away from zero to 2 decimals in one step (no intermediate
//! rounding); 0 when a divisor is 0.
Currency A2(Currency i, Currency m1, Currency d1, Currency m2 = Um, Currency d2 = Um) {
    if (d1.Raw() == 0 || d2.Raw() == 0)
        return {};
    // In cents: i·m1·m2 / (d1·d2) · 100, all in ten-thousandths.
    const __int128 num = __int128(i.Raw()) * m1.Raw() * m2.Raw() * 100;
    const __int128 den = __int128(d1.Raw()) * d2.Raw() * 10000;
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= (den < 0 ? -den : den))
        q += ((num < 0) != (den < 0)) ? -1 : 1;
    return Currency::FromRaw(int64_t(q) * 100);
}

std::string Mascara(Currency v, int decimais) { return Trim(TString_JOV::GetMascara(v, decimais ? 15 : 12, decimais)); }

std::string L2(Currency divisor, Currency mult) {
    return "Proporcionalidade: dividido por " + CurrToStr(divisor) + ", multiplicado por " + CurrToStr(mult);
}
std::string L3(Currency meses) { return "Proporcionalidade: dividido por 12, multiplicado por " + CurrToStr(meses); }
std::string L4(Currency dias) { return "Proporcionalidade: dividido por 30, multiplicado por " + CurrToStr(dias); }
std::string L5(Currency dias) { return "Proporcionalidade: dividido por 360, multiplicado por " + CurrToStr(dias); }
//! L3 and L5 of the 13th-salary classes, whose counts are written with two decimals.
std::string L3_13(Currency meses) {
    return "Proporcionalidade: dividido por 12, multiplicado por " + Mascara(meses, 2);
}
std::string L5_13(Currency dias) { return "Proporcionalidade: dividido por 360, multiplicado por " + Mascara(dias, 2); }
std::string P(Currency perc) { return ", multiplicato por " + Mascara(perc, 2) + ", dividido por 100"; }

bool Em(const std::string &cla, std::initializer_list<const char *> classes) {
    return std::any_of(classes.begin(), classes.end(), [&](const char *c) { return cla == c; });
}

//! The months of maternity leave the 13th salary pays in its maternity items: every maternity month counts
//! for the 13th salary, whether the employer pays the leave and recovers it or the social security pays it
//! (a month is in one group or the other, never in both).
Currency MesesMaternidade13(const TContagens &d) { return std::min(d.MesesMatEmp13 + d.MesesMat13, Doze); }

//! The whole days of a count.
Currency Inteiro(Currency v) { return Currency::FromUnits(v.Raw() / 10000); }

std::string LA(Currency perc) {
    return "Proporcionalidade: multiplicado por " + CurrToStr(perc) + ", dividido por 100";
}

//! The salary advance of the month: the days worked, the situation days that no item deducts
//! counted as worked, on 30 or the calendar days, then the advance's percentage.
TResultado &AdiantamentoNoMes(const TItem &prItem, const TContagens &d, TResultado &r) {
    Currency valor = prItem.Valor;
    if (d.TipoAdSal == 2) {
        Currency k = d.DiasTrab + d.DiasSitSemDesconto;
        if (d.PropSitEmp || d.DiasSitMes == Currency()) {
            if ((d.Fevereiro && k == d.DiasDoMes) || k > Trinta)
                k = Trinta;
            valor = A2(valor, k, Trinta);
            r.Linhas += "\r" + L2(Trinta, k);
        } else {
            valor = A2(valor, k, d.DiasDoMes);
            r.Linhas += "\r" + L2(d.DiasDoMes, k);
        }
        r.DiasTrabProp = k;
        r.Aplicada = true;
    } else if (d.TipoAdSal != 0) {
        return r; // an advance of a fixed amount is not proportioned
    }
    r.Valor = A2(valor, d.PercValorAdSal, Cem);
    r.Linhas += "\r" + LA(d.PercValorAdSal);
    r.AlterouValor = true;
    return r;
}

//! The proportional salary advance in an integral calculation: the days of the month that the
//! employee works. The days of a leave are not counted: the month's payroll does not pay them as
//! salary (the social security pays the benefit), and an advance of them could not be discounted.
void AdiantamentoIntegral(const TContagens &d, TResultado &r) {
    const Currency k = d.DiasTrab;
    const bool calendario = d.TipoColaborador == 2 || d.TipoColaborador == 4 ||
                            (!d.PropSitEmp && d.DiasSitMes > Currency()) || (d.AdmMes && d.PropAdmEmp == 0) ||
                            (d.DiasFerMes > Currency() && !d.PropFerEmp);
    if (calendario)
        r.Valor = A2(r.Valor, k, d.DiasDoMes);
    else if (d.Fevereiro && d.PropSitEmp && k == d.DiasDoMes && d.DiasSitMes >= Um)
        r.Valor = A2(r.Valor, Trinta, Trinta);
    else
        r.Valor = A2(r.Valor, std::min(k, Trinta), Trinta);
    r.DiasTrabProp = k;
    r.Aplicada = r.AlterouValor = true;
}

//! Line L1: the months of an associated item; after a carriage return unless nothing was written yet.
void LinhaAssociada(const TItem &prItem, TResultado &r, Currency meses) {
    if (!prItem.DescFormVal.empty() || !r.Linhas.empty())
        r.Linhas += "\r";
    r.Linhas += "Proporcionalidade da verba associada: dividido por 12, multiplicado por " + Mascara(meses, 0);
}

} // namespace

std::string CurrToStr(Currency prValor) {
    std::string s = prValor.ToString(4);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return StringReplace(s, ".", ",");
}

TResultado Proporcionaliza(const TItem &prItem, const TContagens &d) {
    TResultado r;
    r.Valor = prItem.Valor;
    const Currency i = prItem.ValorInt;
    const std::string n1 = ClaVerNivel(prItem.Classificacao, 1), n2 = ClaVerNivel(prItem.Classificacao, 2),
                      n3 = ClaVerNivel(prItem.Classificacao, 3);
    auto aplica = [&](Currency valor, const std::string &linha) {
        r.Aplicada = r.AlterouValor = true;
        r.Valor = valor;
        r.Linhas += "\r" + linha;
        return r;
    };

    if (d.CalcRefFerias) {
        // The vacation reference month: vacation items by their days, 13th-advance items by the months.
        // An item without an integral value is proportioned from its value.
        const Currency base = prItem.ValorInt.IsZero() ? prItem.Valor : prItem.ValorInt;
        struct Ferias {
            std::array<const char *, 3> classes;
            Currency dias;
        };
        for (const Ferias &f : {Ferias{{"3.001", "3.002", "3.040"}, d.DiasFerias},
                                {{"3.003", "3.004"}, d.DiasAbono},
                                {{"3.005", "3.006"}, d.DiasFeriasDob},
                                {{"3.007", "3.008"}, d.DiasAbonoDob}})
            if (std::find_if(f.classes.begin(), f.classes.end(), [&](const char *c) { return c && n2 == c; }) !=
                f.classes.end()) {
                r.RecalcularRateio = d.PropFerEmp;
                return aplica(A2(base, f.dias, d.DiasMesCalcFer), L2(d.DiasMesCalcFer, f.dias));
            }
        struct Meses13 {
            const char *classe;
            Currency meses;
        };
        for (const Meses13 &m : {Meses13{"4.001", d.Meses13},
                                 {"4.047", d.Meses13},
                                 {"4.010", MesesMaternidade13(d)},
                                 {"4.012", d.MesesAciTrab13},
                                 {"4.016", d.MesesDoeRelTrab13},
                                 {"4.018", d.MesesServMilitar13}})
            if (n2 == m.classe)
                return aplica(A2(base, m.meses, Doze, d.PercAd13Sal, Cem), L3(m.meses) + P(d.PercAd13Sal));
        r.Aplicada = r.AlterouValor = true;
        r.Valor = A2(base, Um, Um);
        return r;
    }

    // Termination: notice, vacation and 13th salary of the termination.
    if (n3 == "7.001.3")
        return aplica(A2(i, d.DiasAvisoIndenizado, Trinta), L4(d.DiasAvisoIndenizado));
    struct Regra {
        const char *classe;
        Currency mult, div;
        int linha; // 3: twelfths, 4: thirtieths, 5: 360ths
    };
    const Currency meses13Ind = Currency::FromUnits(d.Meses13Indenizado.Raw() / 10000); // whole months
    for (const Regra &g : {Regra{"7.010", d.DiasFeriasRescProp, Trinta, 4},
                           {"7.020", d.MesesFeriasIndenizado, Doze, 3},
                           {"7.030", d.DiasFeriasRescVenc, Trinta, 4},
                           {"7.032", d.DiasFeriasRescDobr, Trinta, 4},
                           {"7.050", d.Meses13, Doze, 3},
                           {"7.060", meses13Ind, Doze, 3},
                           {"7.070", d.MesesMatEmp13, Doze, 3},
                           {"7.710", d.DiasMatProgEmp13, Trezentos60, 5},
                           {"7.080", d.MesesAciTrab13, Doze, 3}})
        if (n2 == g.classe)
            return aplica(A2(i, g.mult, g.div), g.linha == 3 ? L3(g.mult) : g.linha == 4 ? L4(g.mult) : L5(g.mult));

    // 13th salary (4: advance, with its percentage; 5: 13th salary; 6: its complement).
    const bool adiantamento = n1 == "4";
    if (Em(n2, {"4.001", "4.047", "5.001", "5.070", "6.001", "6.070"})) {
        const Currency perc = adiantamento ? d.PercAd13Sal : Cem;
        const std::string p = adiantamento ? P(d.PercAd13Sal) : "";
        if (prItem.PropAno > Currency() && d.Meses13 > prItem.PropAno) {
            // The months the associated item covers; a formula counting "MESES13" receives them too.
            std::string linhas = "\rProporcionalidade da verba associada: dividido por 12, multiplicado por " +
                                 Mascara(prItem.PropAno, 0) + p;
            std::string nome;
            if (UpperCase(prItem.FormRef).find("MESES13") != std::string::npos)
                r.AlterouRef = true, nome = adiantamento ? " referência " : "referência";
            else if (UpperCase(prItem.FormRefAux).find("MESES13") != std::string::npos)
                r.AlterouRefAux = true, nome = adiantamento ? " referência auxiliar " : "referência auxiliar";
            if (!nome.empty()) {
                r.NovaRef = prItem.PropAno;
                linhas +=
                    "\r* O resultado da fórmula " + nome + " da verba foi alterado para " + Mascara(prItem.PropAno, 0);
            }
            r.Aplicada = r.AlterouValor = true;
            r.Valor = A2(i, prItem.PropAno, Doze, perc, Cem);
            r.Linhas += linhas;
            return r;
        }
        return aplica(A2(i, d.Meses13, Doze, perc, Cem), L3_13(d.Meses13) + p);
    }
    for (const char *grupo : {"4", "5", "6"}) {
        if (n1 != grupo)
            continue;
        const Currency perc = adiantamento ? d.PercAd13Sal : Cem;
        const std::string p = adiantamento ? P(d.PercAd13Sal) : "";
        const std::string s = std::string(grupo) + ".";
        for (const Regra &g : {Regra{"010", MesesMaternidade13(d), Doze, 3},
                               {"012", d.MesesAciTrab13, Doze, 3},
                               {"016", d.MesesDoeRelTrab13, Doze, 3},
                               {"018", d.MesesServMilitar13, Doze, 3}})
            if (n2 == s + g.classe)
                return aplica(A2(i, g.mult, Doze, perc, Cem), L3_13(g.mult) + p);
        if (n2 == s + grupo + "10") // 4.410, 5.510, 6.610: maternity extension by days
            return aplica(
                A2(i, d.DiasMatProgEmp13, Trezentos60, perc, Cem),
                L5_13(d.DiasMatProgEmp13) +
                    (adiantamento ? ", multiplicado por " + Mascara(d.PercAd13Sal, 2) + ", dividido por 100" : ""));
    }

    // The family allowance of a month spent wholly in situations: only the days of the situations that
    // keep paying it. Any other month keeps the value its own function proportioned.
    if (n3 == "9.050.0") {
        if (d.DiasSitMes == Currency() || d.DiasMesCalc != d.DiasSitMes)
            return r;
        const Currency dias = std::max(d.DiasMesCalc - d.DiasSitMes, Currency()) + d.DiasSitSalFam;
        r.Dias = int(dias.Raw() / 10000);
        return aplica(A2(i, dias, d.DiasMesCalc), L2(Inteiro(d.DiasMesCalc), Inteiro(dias)));
    }
    if (n1 == "2")
        return AdiantamentoNoMes(prItem, d, r);

    // Additionals on the minimum wage of an hourly employee with vacation in the month: thirtieths of
    // the days outside vacation and situations.
    const std::string n4 = ClaVerNivel(prItem.Classificacao, 4);
    if (d.TipoColaborador == 2 && d.DiasFerMes > Currency() &&
        ((n4 == "0.002.0.0" && d.IncidInsalub == 2) || (n4 == "0.002.0.1" && d.IncidPericul == 2) ||
         (n4 == "0.002.0.2" && d.IncidNoturno == 2))) {
        const int fim = d.DiaRes != 0 && d.DiaRes < 31 ? d.DiaRes : 30;
        const Currency dias = std::max(Currency::FromUnits(fim) - d.DiasFerMes - d.DiasSitMes, Currency());
        r.DiasTrabProp = dias;
        return aplica(A2(i, dias, Trinta), L2(Trinta, dias));
    }

    // Situations of the month.
    struct Situacao {
        const char *classe;
        Currency dias;
    };
    const bool atestado = Em(n3, {"8.015.3", "8.015.4", "8.035.3", "8.035.4"});
    for (const Situacao &s : {Situacao{"8.001", d.DiasSitMat},
                              {"8.005", d.DiasSitMatEmp},
                              {"8.010", d.DiasSitAuxDoe},
                              {"8.020", d.DiasSitDoeRelTrab},
                              {"8.030", d.DiasSitAciTrab},
                              {"8.040", d.DiasSitServMil},
                              {"8.050", d.DiasSitApoInval},
                              {"8.055", d.DiasSitMandSind},
                              {"8.060", d.DiasSitLicSemVenc},
                              {"8.080", d.DiasSitOutras},
                              {"8.015", atestado ? d.DiasSitAuxDoeAtestado : d.DiasSitAuxDoe15},
                              {"8.035", atestado ? d.DiasSitAciTrabAtestado : d.DiasSitAciTrab15}})
        if (n2 == s.classe)
            return aplica(A2(i, s.dias, d.DiasMesCalc), L2(d.DiasMesCalc, s.dias));
    if (n3 == "3.001.8")
        return aplica(A2(i, d.DiasFer, d.DiasMesCalcFer), L2(d.DiasMesCalcFer, d.DiasFer));

    // An item configured at a level that covers fewer days than the month: the days it covers from its
    // launch date, less the situation and vacation days since then. An item of the whole month counts
    // 30 days for a monthly employee: over a divisor of 31 it still covers every day actually worked.
    const bool mesInteiro = prItem.Prop == 30 && d.DiasMesCalc == Currency::FromUnits(31);
    if (prItem.ConfiguradaEmNivel && !mesInteiro && Currency::FromUnits(prItem.Prop) < d.DiasMesCalc) {
        const Currency dias = std::max(d.DiasMesTrab - d.DiasSitProp - d.DiasFerProp, Currency());
        r.DiasTrabProp = dias;
        return aplica(A2(i, dias, d.DiasMesCalc), L2(d.DiasMesCalc, dias));
    }
    r.DiasTrabProp = d.DiasTrabProp;
    return aplica(A2(i, d.DiasTrabProp, d.DiasMesCalc), L2(d.DiasMesCalc, d.DiasTrabProp));
}

TResultado ProporcionalidadeVerba(const TItem &prItem, const TContagens &d, bool prIntegral) {
    TResultado r;
    r.Valor = prItem.Valor;
    const std::string &cla = prItem.Classificacao;
    auto comeca = [&](const char *prefixo) { return cla.rfind(prefixo, 0) == 0; };
    const bool temMeses = prItem.PropAno > Currency() && !prItem.ValorCongelado;

    // The item associated with a vacation or termination item covers its own months of the year.
    if (comeca("3.001.1") || comeca("3.003.1")) {
        const Currency dias = d.DiasFerias + d.DiasAbono;
        // (vacation + sold days) / 2.5 gives the months of vacation rights they stand for
        const Currency meses = Currency::FromUnits((dias.Raw() + 12500) / 25000);
        if (!d.Provisao && temMeses && dias != Currency() && meses != prItem.PropAno) {
            r.Valor = A2(r.Valor, prItem.PropAno, Doze);
            r.AlterouValor = true;
            LinhaAssociada(prItem, r, prItem.PropAno);
        }
    } else if ((comeca("7.010.1") || comeca("7.030.1") || comeca("7.032.1")) && temMeses) {
        r.Valor = A2(r.Valor, prItem.PropAno, Doze);
        r.AlterouValor = true;
        LinhaAssociada(prItem, r, prItem.PropAno);
    }

    if (!prIntegral && prItem.Proporcional) {
        TItem item = prItem;
        item.Valor = r.Valor;
        TResultado s = Proporcionaliza(item, d);
        s.Linhas = r.Linhas + s.Linhas;
        s.AlterouValor = s.AlterouValor || r.AlterouValor;
        return s;
    }

    // Integral calculation, or an item that the days do not proportion.
    const Currency i = prItem.ValorInt;
    const std::string n1 = ClaVerNivel(cla, 1), n4 = ClaVerNivel(cla, 4);
    if (n1 != "2") {
        // 13th-salary twelfths of an associated item: the fewer of its months and the 13th salary's.
        auto dozeAvos = [&](Currency perc, bool comP) {
            if (!temMeses || d.Meses13 == Currency() || d.Meses13ComAfastamento == prItem.PropAno)
                return;
            const Currency q = std::min(d.Meses13, prItem.PropAno);
            r.Valor = A2(i, q, Doze, perc, Cem);
            r.AlterouValor = true;
            LinhaAssociada(prItem, r, q);
            if (comP)
                r.Linhas += P(perc);
            std::string nome;
            if (UpperCase(prItem.FormRef).find("MESES13") != std::string::npos)
                r.AlterouRef = true, nome = "referência";
            else if (UpperCase(prItem.FormRefAux).find("MESES13") != std::string::npos)
                r.AlterouRefAux = true, nome = "referência auxiliar";
            if (!nome.empty()) {
                r.NovaRef = q;
                r.Linhas += "\r* O resultado da fórmula " + nome + " da verba foi alterado para " + Mascara(q, 0);
            }
        };
        if (comeca("7.050.1") || (comeca("6.001.1") && !d.Provisao))
            dozeAvos(Cem, false);
        else if (comeca("5.001.1")) {
            if (!d.Provisao)
                dozeAvos(Cem, false);
            else if (d.Meses13 != Currency()) {
                r.Valor = A2(i, d.Meses13, Doze);
                r.AlterouValor = true;
            }
        } else if (comeca("4.001.1") && !d.Provisao)
            dozeAvos(d.PercAd13Sal, true);
        else if (comeca("3.001.8.1") || comeca("3.001.8.0")) {
            // A vacation alimony registered as a plain number of days is paid by the vacation days.
            const std::string &f = prItem.FormValRegistrada;
            if (!f.empty() && std::all_of(f.begin(), f.end(), [](unsigned char c) { return std::isdigit(c); })) {
                r.Valor = A2(i, d.DiasFerias, Trinta);
                r.Linhas += "\r" + L4(d.DiasFerias);
                r.Aplicada = r.AlterouValor = true;
            }
        }
    } else if (d.TipoAdSal == 2 && n4 != "2.003.0.0" && n4 != "2.002.2.1") {
        AdiantamentoIntegral(d, r);
    }
    return r;
}

} // namespace folha::proporcionalidade
