#include "engine/uDiasMes.h"

#include "platform/TDateTime.h"

#include <algorithm>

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

TDiasMes ContaDiasMes(const TDadosMes &p) {
    TDiasMes r;
    r.DiasDoMes = DaysInMonth(p.Referencia / 100, p.Referencia % 100);
    r.DiaAdm = DiaNoMes(p.DataAdmissao, p.Referencia);
    r.DiaRes = DiaNoMes(p.DataRescisao, p.Referencia);
    r.DiasFerMes = p.DiasFerMes;
    const Currency calendario = Dias(r.DiasDoMes), trinta = Dias(30);

    int sit = 0;
    for (const TSituacaoMes &s : p.Situacoes) {
        const int d = DiasDaSituacaoNoMes(s, p.Referencia);
        sit += d;
        r.DiasSitGrupo[size_t(s.Grupo)] += Dias(d);
    }
    r.DiasSitMes = Dias(std::min(sit, r.DiasDoMes));
    // The family allowance and the salary advance count, per situation, the days of its whole group.
    for (const TSituacaoMes &s : p.Situacoes) {
        if (DiasDaSituacaoNoMes(s, p.Referencia) == 0)
            continue;
        if (s.SalFam)
            r.DiasSitSalFam += r.DiasSitGrupo[size_t(s.Grupo)];
        if (s.VerbaDesconto == 0)
            r.DiasSitSemDesconto += r.DiasSitGrupo[size_t(s.Grupo)];
    }
    // An integral calculation pays the whole month: the situations do not count there.
    const Currency sitConta = p.Integral ? Currency() : r.DiasSitMes;
    const TEmpresaProp &e = p.Empresa;

    // The divisor: the first event of the month that has a setting decides it (without settings, 30).
    auto conforme = [&](bool prTrinta) { return !e.Presente || prTrinta ? trinta : calendario; };
    auto divisor = [&]() -> Currency {
        if (p.Horista)
            return calendario;
        if (r.ResMes())
            return conforme(e.PropResEmp);
        if (sitConta > Currency())
            return sitConta >= calendario ? calendario : conforme(e.PropSitEmp);
        if (p.DiasFerMes > Currency())
            return conforme(e.PropFerEmp);
        if (r.AdmMes())
            return conforme(e.PropAdmEmp != 0);
        return trinta;
    };
    r.DiasMesCalc = divisor();

    // Days of the divisor worked: only the admission and the termination cut the month.
    Currency fora;
    if (r.AdmMes())
        fora += Dias(r.DiaAdm - 1);
    // A termination on the 31st of a month counted as 30 days leaves nothing out (it adds no day).
    if (r.ResMes())
        fora += std::max(r.DiasMesCalc - Dias(r.DiaRes), Currency());
    r.DiasMesTrab = std::max(r.DiasMesCalc - fora, Currency());

    // Days worked: situations, vacation, admission and termination, on a base of 30 or the calendar.
    Currency naoTrab = sitConta + p.DiasFerMes;
    if (r.AdmMes())
        naoTrab += Dias(r.DiaAdm - 1);
    if (r.ResMes()) {
        const bool ultimoDia = r.DiaRes == r.DiasDoMes && e.Presente && e.PropResEmp;
        naoTrab += ultimoDia ? r.DiasMesCalc - trinta : r.DiasMesCalc - Dias(r.DiaRes);
        naoTrab = std::max(naoTrab, Currency());
    }
    const bool fevereiro = p.Referencia % 100 == 2;
    Currency base = trinta;
    bool pronto = false;
    if (p.Horista)
        base = calendario;
    else if (e.Presente && r.ResMes())
        base = e.PropResEmp ? trinta : calendario;
    else if (e.Presente && sitConta > Currency())
        base = e.PropSitEmp && (p.DiasFerMes > Currency() || calendario - naoTrab > Currency()) ? trinta : calendario;
    else if (e.Presente && p.DiasFerMes > Currency())
        base = e.PropFerEmp ? trinta : calendario;
    else if (r.AdmMes() && (e.PropAdmEmp != 2 || fevereiro)) {
        base = calendario;
        if (e.PropAdmEmp == 1 && naoTrab == Currency())
            base = trinta;
        else if (fevereiro && e.PropAdmEmp == 2) {
            r.DiasTrab = r.DiaAdm == 1 ? trinta : std::max(trinta - naoTrab, Currency());
            pronto = true;
        }
    }
    if (!pronto)
        r.DiasTrab = std::max(base - naoTrab, Currency());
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
