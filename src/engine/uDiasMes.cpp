#include "engine/uDiasMes.h"

#include "platform/Rounding.h"
#include "platform/TDateTime.h"

#include <algorithm>
#include <vector>

namespace folha::proporcionalidade {

namespace {

//! Days since a fixed origin of a YYYYMMDD date (proleptic Gregorian calendar).
int64_t Serial(int prData) {
    int y = prData / 10000;
    const int m = prData / 100 % 100, d = prData % 100;
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

//! The day of a date when it falls in the reference month, else 0.
int DiaNoMes(int prData, int prReferencia) { return prData / 100 == prReferencia ? prData % 100 : 0; }

Currency Dias(int64_t n) { return Currency::FromUnits(n); }

//! Absence days rounded to whole days, a half to the even day.
Currency DiasInteiros(Currency prDias) {
    return Currency::FromRaw(ProductSum(prDias.Raw(), 1).Divide(
        1, RoundingMode::HalfEven, [&] { return "dias de faltas " + prDias.ToString(4); }, Currency::Scale));
}

//! The unjustified absences the options count (of the month or of the calculation's period).
Currency Faltas(const TDadosMes &p, const TOpcoesDias &o) {
    if (!o.Fal)
        return Currency();
    return DiasInteiros(o.FalPer ? p.DiasFaltasNJPeriodo : p.DiasFalNaoJust);
}

} // namespace

int DiasDaSituacaoNoMes(const TSituacaoMes &prSit, int prReferencia) {
    if (prSit.DataIni == 0)
        return 0;
    const int primeiro = prReferencia * 100 + 1,
              ultimo = prReferencia * 100 + DaysInMonth(prReferencia / 100, prReferencia % 100);
    const int ini = std::max(prSit.DataIni, primeiro),
              fim = prSit.DataFim == 0 ? ultimo : std::min(prSit.DataFim, ultimo);
    return fim < ini ? 0 : int(Serial(fim) - Serial(ini)) + 1;
}

int DiasSitNoMes(const TDadosMes &p) {
    const int dias = DaysInMonth(p.Referencia / 100, p.Referencia % 100);
    std::vector<bool> coberto(size_t(dias), false);
    const int primeiro = p.Referencia * 100 + 1, ultimo = p.Referencia * 100 + dias;
    for (const TSituacaoMes &s : p.Situacoes) {
        if (s.DataIni == 0)
            continue;
        const int ini = std::max(s.DataIni, primeiro), fim = s.DataFim == 0 ? ultimo : std::min(s.DataFim, ultimo);
        if (ini > ultimo || fim < primeiro)
            continue;
        for (int d = ini % 100; d <= fim % 100; ++d)
            coberto[size_t(d - 1)] = true;
    }
    return int(std::count(coberto.begin(), coberto.end(), true));
}

namespace {

//! What every count reads: the calendar, the admission and termination days, the situation days that
//! count (none in an integral calculation or when the options leave situations aside).
struct TMes {
    int DiasDoMes, DiaAdm, DiaRes;
    Currency Calendario, Sit;
    bool Fevereiro;
    bool ResMes; //!< the termination or the projection of the notice falls in the month
};

TMes Mes(const TDadosMes &p, const TOpcoesDias &o) {
    TMes m;
    m.DiasDoMes = DaysInMonth(p.Referencia / 100, p.Referencia % 100);
    m.DiaAdm = DiaNoMes(p.DataAdmissao, p.Referencia);
    m.DiaRes = DiaNoMes(p.DataRescisao, p.Referencia);
    // A month reached only by the notice projection has no termination day: none of it is worked.
    m.ResMes = m.DiaRes != 0 || DiaNoMes(p.DataProjecao, p.Referencia) != 0;
    m.Calendario = Dias(m.DiasDoMes);
    // An integral calculation pays the whole month: the situations do not count there.
    m.Sit = o.Sit && !p.Integral ? Dias(DiasSitNoMes(p)) : Currency();
    m.Fevereiro = p.Referencia % 100 == 2;
    return m;
}

} // namespace

Currency DiasMesCalc(const TDadosMes &p, const TOpcoesDias &o) {
    const TMes m = Mes(p, o);
    const TEmpresaProp &e = p.Empresa;
    const Currency trinta = Dias(30);
    // Without company settings every event counts the month as 30 days.
    auto conforme = [&](bool prTrinta) { return !e.Presente || prTrinta ? trinta : m.Calendario; };
    if (p.Horista || o.Meses13)
        return m.Calendario;
    if (m.ResMes)
        return conforme(e.PropResEmp);
    // A month partly away (a leave, a benefit) is the commercial month of the monthly salary too (CLT art.
    // 64; Lei 605/1949 art. 7º §2º): 30 less the days away; a daily worker is paid the calendar days.
    if (m.Sit > Currency())
        return m.Sit >= m.Calendario ? m.Calendario : conforme(e.PropSitEmp && p.Mensalista);
    // The commercial month of a month with vacation is the monthly salary's (CLT art. 64): a daily
    // worker is paid the calendar days he works whatever the company counts.
    if (o.Fer && p.DiasFerMes > Currency())
        return conforme(e.PropFerEmp && p.Mensalista);
    if (m.DiaAdm != 0 || p.Reducao)
        return conforme(e.PropAdmEmp != 0);
    return trinta;
}

Currency DiasMesTrab(const TDadosMes &p, Currency prDivisor, const TOpcoesDias &o) {
    const TMes m = Mes(p, o);
    Currency fora = m.Sit + Faltas(p, o);
    if (o.Fer)
        fora += p.DiasFerMes;
    if (o.Adm && m.DiaAdm != 0)
        fora += Dias(m.DiaAdm - 1);
    // A termination on the 31st of a month counted as 30 days leaves nothing out (it adds no day).
    if (o.Resc && m.ResMes)
        fora += std::max(prDivisor - Dias(m.DiaRes), Currency());
    // The days before a transfer into the company were worked at the other contract; in a 13th-salary
    // calculation an admission in the month already left them out.
    const int diaTrans = DiaNoMes(p.DataTransEnt, p.Referencia);
    if (o.Tran && diaTrans != 0 && !o.Meses13) {
        if (p.Calculo13) {
            if (m.DiaAdm == 0)
                fora += Dias(diaTrans - 1);
        } else
            fora += Dias(m.DiaAdm != 0 ? diaTrans - m.DiaAdm : diaTrans - 1);
    }
    return std::max(prDivisor - fora, Currency());
}

Currency DiasTrab(const TDadosMes &p, Currency prDivisor, const TOpcoesDias &o) {
    const TMes m = Mes(p, o);
    const TEmpresaProp &e = p.Empresa;
    const Currency trinta = Dias(30);
    Currency naoTrab = m.Sit + Faltas(p, o);
    if (o.Fer)
        naoTrab += p.DiasFerMes;
    if (o.Adm && m.DiaAdm != 0)
        naoTrab += Dias(m.DiaAdm - 1);
    if (o.Resc && m.ResMes) {
        const bool ultimoDia = m.DiaRes == m.DiasDoMes && e.Presente && e.PropResEmp;
        naoTrab += ultimoDia ? prDivisor - trinta : prDivisor - Dias(m.DiaRes);
        naoTrab = std::max(naoTrab, Currency());
    }
    // The days before a transfer into the company; the vacation days among them are already counted.
    const int diaTrans = DiaNoMes(p.DataTransEnt, p.Referencia);
    if (o.Tran && diaTrans != 0) {
        const Currency ferAntes = diaTrans > 1 ? p.DiasFerMesAntTrans : Currency();
        if (ferAntes > Currency())
            naoTrab = std::max(naoTrab + Dias(diaTrans - 1) - ferAntes, Currency());
        else
            naoTrab += Dias(m.DiaAdm != 0 ? diaTrans - m.DiaAdm : diaTrans - 1);
    }
    // The base: 30 or the calendar days, by the first event of the month that has a setting.
    Currency base = trinta;
    if (p.Horista)
        base = m.Calendario;
    else if (e.Presente && m.ResMes)
        base = e.PropResEmp ? trinta : m.Calendario;
    else if (e.Presente && m.Sit > Currency())
        base = e.PropSitEmp && p.Mensalista && (p.DiasFerMes > Currency() || m.Calendario - naoTrab > Currency())
                   ? trinta
                   : m.Calendario;
    else if (e.Presente && p.DiasFerMes > Currency())
        base = e.PropFerEmp && p.Mensalista ? trinta : m.Calendario;
    else if (m.DiaAdm != 0 && (e.PropAdmEmp != 2 || m.Fevereiro)) {
        // The admission month: the calendar days, with the 30-day rules of monthly employees.
        if (p.Mensalista && e.PropAdmEmp == 1 && naoTrab == Currency())
            return trinta;
        if (p.Mensalista && m.Fevereiro && e.PropAdmEmp == 2)
            return m.DiaAdm == 1 ? trinta : std::max(trinta - naoTrab, Currency());
        base = m.Calendario;
    } else if (p.Reducao && e.Presente)
        base = e.PropResEmp ? trinta : m.Calendario;
    return std::max(base - naoTrab, Currency());
}

TDiasMes ContaDiasMes(const TDadosMes &p) {
    TDiasMes r;
    r.DiasDoMes = DaysInMonth(p.Referencia / 100, p.Referencia % 100);
    r.DiaAdm = DiaNoMes(p.DataAdmissao, p.Referencia);
    r.DiaRes = DiaNoMes(p.DataRescisao, p.Referencia);
    r.DiasFerMes = p.DiasFerMes;

    for (const TSituacaoMes &s : p.Situacoes)
        r.DiasSitGrupo[size_t(s.Grupo)] += Dias(DiasDaSituacaoNoMes(s, p.Referencia));
    r.DiasSitMes = Dias(DiasSitNoMes(p));
    // The family allowance and the salary advance count, per situation, the days of its whole group.
    for (const TSituacaoMes &s : p.Situacoes) {
        if (DiasDaSituacaoNoMes(s, p.Referencia) == 0)
            continue;
        if (s.SalFam)
            r.DiasSitSalFam += r.DiasSitGrupo[size_t(s.Grupo)];
        if (s.VerbaDesconto == 0)
            r.DiasSitSemDesconto += r.DiasSitGrupo[size_t(s.Grupo)];
    }
    r.DiasMesCalc = DiasMesCalc(p);
    // Days of the divisor worked: only the admission and the termination cut the month.
    TOpcoesDias soAdmRes;
    soAdmRes.Sit = soAdmRes.Fer = false;
    r.DiasMesTrab = DiasMesTrab(p, r.DiasMesCalc, soAdmRes);
    r.DiasTrab = DiasTrab(p, r.DiasMesCalc);
    return r;
}

void PreencheContagens(const TDadosMes &p, const TDiasMes &d, TContagens &c) {
    auto g = [&](TGruPSit grupo) { return d.DiasSitGrupo[size_t(grupo)]; };
    c.DiasMesCalc = d.DiasMesCalc;
    c.DiasTrabProp = d.DiasTrab;
    c.DiasTrab = d.DiasTrab;
    c.DiasMesTrab = d.DiasMesTrab;
    c.DiasDoMes = Currency::FromUnits(d.DiasDoMes);
    c.DiasSitMes = d.DiasSitMes;
    c.DiasFerMes = d.DiasFerMes;
    c.AdmMes = d.AdmMes();
    c.DiaRes = d.DiaRes;
    c.DiasSitMat = g(TGruPSit::gpsMaternidade);
    c.DiasSitAuxDoe = g(TGruPSit::gpsDoenca);
    c.DiasSitAciTrab = g(TGruPSit::gpsAciTrab);
    c.DiasSitServMil = g(TGruPSit::gpsMilitar);
    c.DiasSitMatEmp = g(TGruPSit::gpsMaternidadeEmp);
    c.DiasSitAciTrab15 = g(TGruPSit::gpsAciTrab15);
    c.DiasSitDoeRelTrab = g(TGruPSit::gpsDoencaTrab);
    c.DiasSitLicSemVenc = g(TGruPSit::gpsLicensa);
    c.DiasSitAuxDoe15 = g(TGruPSit::gpsDoenca15);
    c.DiasSitMandSind = g(TGruPSit::gpsSindical);
    c.DiasSitApoInval = g(TGruPSit::gpsApoInvalidez);
    c.DiasSitOutras = g(TGruPSit::gpsOutras) + g(TGruPSit::gpsLicenRemun);
    c.DiasSitSalFam = d.DiasSitSalFam;
    c.DiasSitSemDesconto = d.DiasSitSemDesconto;
    c.Fevereiro = p.Referencia % 100 == 2;
    c.TipoColaborador = p.Horista && c.TipoColaborador == 0 ? 2 : c.TipoColaborador;
    c.PropSitEmp = p.Empresa.Presente && p.Empresa.PropSitEmp;
    c.PropFerEmp = p.Empresa.Presente && p.Empresa.PropFerEmp;
    c.PropAdmEmp = p.Empresa.Presente ? p.Empresa.PropAdmEmp : 0;
}

} // namespace folha::proporcionalidade
