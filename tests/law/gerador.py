#!/usr/bin/env python3
"""Employees' years against the law: builds a demo database, inserts seeded employees (monthly, apprentice,
hourly and commissioned contracts, maternity leaves, terminations after the 13th's advance, admissions on
edge days, dependants, overtime, a raise, a vacation with the
averages of the overtime, the 13th advance in November or with the vacation, December, terminations by
dismissal with and without cause, resignation and agreement), runs the real commands month by month
(`ferias`, `calcular` normal, `adiantamento-13` and `13`, `rescisao`, `provisao`), reads the stored
payslips back (`holerite --json`) and compares every figure with the reference of the law (lei.py), to
the cent.

Usage: gerador.py --folha PATH [--n N] [--seed S] [--trabalho DIR] [--diferencas FILE]
                  [--horistas N] [--tardios N] [--comissionados N] [--maternidade N]
(the other kinds default to a share of --n and are drawn apart, so the monthly employees of a seed stay
the same)
Exit 0 when every difference is one the differences file lists by rule, 1 otherwise.
"""

import argparse
import calendar
import datetime
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from decimal import Decimal as D

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lei  # noqa: E402

FIRST_CODE = 1001
# The union's averages plan as the company's records give it (read in main; CHOICES medias): the months
# of the window, the highest months the overtime is also averaged on, the days worked that let the
# termination month count.
PLAN = {"meses": 12, "maiores": 6, "dias_mes_rescisao": 15}
YEARS = (2025, 2026)

# Item codes of the demo's chart of items (db/demo/210_verbas.sql).
SALARIO, HE50, DSR_HE, SALFAM, INSS, IRRF, FGTS, ARRED_P, ARRED_D = 1, 7, 9, 16, 17, 18, 19, 20, 21
SALARIO_HORISTA = 2
COMISSOES = 6
DSR_COMISSOES = 28
SALARIO_MATERNIDADE = 27


# --------------------------------------------------------------------------------------- employees
class Employee:
    def __init__(self, code, rng):
        self.code = code
        self.apprentice = rng.random() < 0.12
        # Admission on an edge day of a month of 2025 or the first half of 2026.
        y = rng.choice([2025, 2025, 2026])
        m = rng.randint(1, 12 if y == 2025 else 6)
        last = calendar.monthrange(y, m)[1]
        d = rng.choice([1, 2, 14, 15, 16, 17, last - 1, last, rng.randint(1, last)])
        self.adm = datetime.date(y, m, min(d, last))
        # Salary: a few near the family-allowance limit, most spread up past the INSS ceiling.
        if self.apprentice:
            base = D(rng.choice(["1650.00", "1700.00", "1780.00", "1900.00"]))
        else:
            band = rng.random()
            if band < 0.06:
                # Just over 5,000.00, where the 2026 reduction leaves a tax of 10.00 or less (Lei 9.430
                # art. 67) on the month, and not on the 13th taxed apart.
                base = D(rng.randrange(500001, 503500, 7)) / 100
            elif band < 0.2:
                base = D(rng.randrange(165000, 198000, 37)) / 100
            elif band < 0.85:
                base = D(rng.randrange(200000, 750000, 13)) / 100
            else:
                base = D(rng.randrange(750000, 1500000, 101)) / 100
        self.salaries = [(max(self.adm, datetime.date(2025, 1, 1)), base)]
        # The 2026 minimum wage (Decreto 12.797/2025) binds from January: raise those below it.
        if base < D("1700.00") and self.adm.year == 2025:
            self.salaries.append((datetime.date(2026, 1, 1), D("1700.00")))
        if rng.random() < 0.5:
            eff = datetime.date(2026, rng.randint(max(2, self.adm.month + 1 if self.adm.year == 2026 else 2), 10), 1)
            self.salaries.append((eff, lei.r2(self.salaries[-1][1] * D(rng.choice(["1.04", "1.055", "1.10"])))))
        self.simplified = rng.random() < 0.8
        # Dependants: IR dependants and children under 14 (family allowance).
        self.ir_dependants = rng.choice([0, 0, 1, 2, 3])
        self.children = rng.randint(0, self.ir_dependants)
        # Overtime in some months after the admission month (hh.mm).
        self.overtime = {}
        if not self.apprentice and rng.random() < 0.4:
            for ref in months_between(self.adm, datetime.date(2026, 12, 1)):
                if ref != ym(self.adm) and rng.random() < 0.5:
                    self.overtime[ref] = D(rng.randint(1, 20)) + D(rng.choice([0, 15, 30, 45])) / 100
        # A vacation of 2026, for a period of acquisition complete by then (CLT arts. 130 and 134).
        self.vacation = None
        vested = add_years(self.adm, 1)
        if vested <= datetime.date(2026, 10, 1) and rng.random() < 0.6:
            start = vested + datetime.timedelta(days=rng.randint(0, 60))
            # CLT art. 134 §3º: not in the two days before a holiday or the Sunday rest.
            def before_rest(d):
                nxt = [d + datetime.timedelta(days=k) for k in (1, 2)]
                return any(n.weekday() == 6 or n in lei.holidays(n.year) for n in nxt)
            while start.weekday() >= 4 or before_rest(start):
                start += datetime.timedelta(days=1)
            abono = 10 if rng.random() < 0.3 else 0
            self.vacation = {"inicio": start, "dias": 30 - abono, "abono": abono,
                             "adto13": start.month < 11 and rng.random() < 0.3}

        # A termination in 2026 for some of those with no vacation: dismissal without cause with the
        # notice indemnified, a resignation whose notice the employer waives, a dismissal for just
        # cause, an agreement with half the notice indemnified; before the 13th's advance, between it
        # and December's, or after December's 13th (from the 21st).
        self.termination = None
        if self.vacation is None and rng.random() < 0.35:
            first = max(datetime.date(2026, 1, 1), self.adm + datetime.timedelta(days=62))
            if first <= datetime.date(2026, 12, 1):
                y, m = 2026, rng.choice([rng.randint(first.month, 12), 11, 12, 12])
                m = max(m, first.month)
                last = calendar.monthrange(y, m)[1]
                d = rng.choice([1, 2, 14, 15, 16, 17, 21, 22, last - 1, last])
                when = max(datetime.date(y, m, d), first)
                motivo, aviso = rng.choice([(11, "indenizado"), (11, "indenizado"), (13, "dispensado"),
                                            (12, "dispensado"), (14, "indenizado")])
                self.termination = {"data": when, "motivo": motivo, "aviso": aviso}

        # A sickness leave in 2026 for some of those with neither: the employer pays its first 15 days
        # (Lei 8.213/1991 art. 60 §3º), the social security the rest (the benefit, the contract
        # suspended); shorter than 6 months, so the vacation's period runs on (CLT arts. 131 III, 133 IV).
        self.leave = None
        if self.vacation is None and self.termination is None and self.adm.year == 2025 and rng.random() < 0.25:
            start = datetime.date(2026, rng.randint(2, 8), rng.choice([1, 2, 10, 16, 17, 28]))
            days = rng.choice([20, 31, 45, 60, 100])
            self.leave = (start + datetime.timedelta(days=15), start + datetime.timedelta(days=days - 1))
            # No overtime in the months of the leave.
            for ref in months_between(start, self.leave[1]):
                self.overtime.pop(ref, None)

    def active_in(self, ref):
        """On the month's payroll: admitted by the month's end, not terminated before the month."""
        y, m = divmod(ref, 100)
        if self.adm > datetime.date(y, m, calendar.monthrange(y, m)[1]):
            return False
        return not (self.termination and ym(self.termination["data"]) < ref)

    def salary_at(self, day):
        s = None
        for eff, v in self.salaries:
            if eff <= day:
                s = v
        return s

    def variable_paid(self, ref):
        """The overtime of the month and its paid rest as the law pays them (CLT art. 59 §1º on the
        month's salary over 220 hours; Lei 605/1949 art. 7º), (0, 0) without overtime."""
        if ref not in self.overtime:
            return D(0), D(0)
        y, m = divmod(ref, 100)
        sal = self.salary_at(datetime.date(y, m, calendar.monthrange(y, m)[1]))
        he = lei.overtime(sal, 220, self.overtime[ref], 50)
        return he, lei.dsr(he, y, m)

    def benefit_days(self, ref):
        """The days of the month the sickness benefit pays (the contract suspended)."""
        if not self.leave:
            return 0
        y, m = divmod(ref, 100)
        first, last = datetime.date(y, m, 1), datetime.date(y, m, calendar.monthrange(y, m)[1])
        a, b = max(first, self.leave[0]), min(last, self.leave[1])
        return max(0, (b - a).days + 1)

    def worked(self, ref, end=None):
        """Whether the month counts as a month worked: 15 days or more of service in it (Lei 4.090 art.
        1º §2º; CLT art. 146 parágrafo único), from the admission to `end`, the days of a sickness
        benefit out (the contract suspended: Lei 8.213 art. 63; its 13th is the social security's
        annual bonus, art. 40)."""
        y, m = divmod(ref, 100)
        first, last = datetime.date(y, m, 1), datetime.date(y, m, calendar.monthrange(y, m)[1])
        a, b = max(first, self.adm), min(last, end) if end else last
        return b >= a and (b - a).days + 1 - self.benefit_days(ref) >= 15

    def avos13(self, y, upto):
        """The 13th's twelfths of the year to the month `upto` (Lei 4.090 art. 1º §2º)."""
        return sum(1 for m in range(1, upto + 1) if self.worked(y * 100 + m))

    def average(self, months, end=None):
        """The average of the variable pay over the window `months` (CHOICES medias), its divisor the
        months of it that count as worked."""
        counted = [k for k in months if self.worked(k, end)]
        he, dsr = {}, {}
        for k in counted:
            he[k], dsr[k] = self.variable_paid(k)
        if any(he.values()):
            lei.seen("médias de horas extras")
        return lei.variable_average(he, dsr, counted, PLAN["maiores"])


class HourlyEmployee(Employee):
    """An hourly contract (a copy of the demo's hourly contract 3: 44 weekly hours, 220 a month): the
    register holds the hourly rate; the month pays the hours of its days and rests (lei.hourly_days_pay)
    and the 13th, the vacation and the termination take the commercial month of the rate (lei.hourly_month).
    Drawn as a monthly employee is, with no apprenticeship and no sickness leave."""
    MODEL = 3
    WEEKLY_HOURS = D(44)

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.leave = None
        self.rates = []
        for eff, v in self.salaries:
            self.rates.append((eff, lei.r2(v / 220)))
        # The month of each rate is the figure the 13th, the vacation and the termination take.
        self.salaries = [(eff, lei.hourly_month(r, self.WEEKLY_HOURS)) for eff, r in self.rates]

    def registered(self):
        return self.rates

    def rate_at(self, day):
        r = None
        for eff, v in self.rates:
            if eff <= day:
                r = v
        return r


class LateNovemberLeaver(Employee):
    """A monthly employee terminated in November after the 13th's advance was paid to him (this company pays
    it with the 20th of November: CHOICES adiantamento_novembro), the advance then deducted from what the
    termination pays (Lei 4.749/1965 art. 3º). Admitted in 2025, with no vacation and no leave."""

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.vacation = None
        self.leave = None
        if self.adm.year != 2025:
            self.adm = self.adm.replace(year=2025)
            self.salaries[0] = (self.adm, self.salaries[0][1])
            self.salaries = [s for s in self.salaries if s[0] >= self.adm]
        motivo, aviso = rng.choice([(11, "indenizado"), (13, "dispensado"), (12, "dispensado"), (14, "indenizado")])
        self.termination = {"data": datetime.date(2026, 11, rng.choice([21, 23, 27, 30])), "motivo": motivo,
                            "aviso": aviso, "apos_adiantamento": True}
        for ref in list(self.overtime):
            if ref > 202611:
                self.overtime.pop(ref)


class CommissionedEmployee(Employee):
    """A commissioned contract (a copy of the demo's commissioned contract 6), paid only by the commissions
    the launch sheet brings each month (item 6), with no vacation, termination, leave nor overtime in the
    check yet: the month's commission with its paid rest (Súmula 27 TST), the 13th's advance and the 13th
    on the average of the year's commissions."""
    MODEL = 6

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.vacation = self.termination = self.leave = None
        self.overtime = {}
        # Commissions over the minimum wage (CF art. 7º VII guarantees it; no complement in the check).
        self.commissions = {ref: D(rng.randrange(180000, 900000, 11)) / 100
                            for ref in months_between(self.adm, datetime.date(2026, 12, 1))}
        # The register keeps the contract's salary figure; no salary is paid (only the commissions).
        self.register = self.salaries
        self.salaries = [(self.salaries[0][0], D(0))]

    def registered(self):
        return self.register

    def owes13(self, y):
        """The 13th of a commissioned employee is the average of the commissions of the months worked to
        November (Decreto 57.155/1965 art. 2º): one admitted in December has it only with January's
        adjustment (art. 2º parágrafo único), not on December's payroll."""
        return any(self.worked(k) for k in months_between(datetime.date(y, 1, 1), datetime.date(y, 11, 1)))

    def commission_average(self, months):
        """The average of the commissions with their paid rest (Súmula 27 TST: the rest is variable pay
        of the commissions' month) over the months of `months` that count as worked (CHOICES medias; the
        plan averages the commissions plainly, with no highest months), the commissions' average and the
        rest's each to the cent, as each average of the plan is; and whether a month of the window that
        does not count as worked (an admission month of fewer than 15 days) carried commissions."""
        counted = [k for k in months if self.worked(k)]
        left_out = any(k in self.commissions for k in months if k not in counted)
        if not counted:
            return D(0), left_out
        n = len(counted)
        com = lei.r2(sum((self.commissions.get(k, D(0)) for k in counted), D(0)) / n)
        dsr = lei.r2(sum((self.commission_paid(k)[1] for k in counted), D(0)) / n)
        return com + dsr, left_out

    def commission_paid(self, ref):
        """The month's commission and the paid rest on it the law gives (Súmula 27 TST; Lei 605/1949 art.
        7º, the commission over the month's working days times its Sundays and holidays)."""
        c = self.commissions.get(ref, D(0))
        y, m = divmod(ref, 100)
        return c, lei.dsr(c, y, m)


class MaternityEmployee(Employee):
    """A monthly employee (a copy of contract 1, a woman) admitted in 2025 who takes the maternity leave of
    120 days in 2026 (Lei 8.213/1991 art. 71; CF art. 7º XVIII), with no vacation, termination, sickness
    leave, nor overtime in the leave's months."""
    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.vacation = self.termination = self.leave = None
        if self.adm.year != 2025:
            self.adm = self.adm.replace(year=2025)
            self.salaries = [(self.adm, self.salaries[0][1])] + [x for x in self.salaries[1:] if x[0] > self.adm]
        start = datetime.date(2026, rng.randint(2, 7), rng.choice([1, 2, 10, 16, 17, 28]))
        self.maternity = (start, start + datetime.timedelta(days=119))
        for ref in months_between(*self.maternity):
            self.overtime.pop(ref, None)

    def maternity_days(self, ref):
        y, m = divmod(ref, 100)
        first, last = datetime.date(y, m, 1), datetime.date(y, m, calendar.monthrange(y, m)[1])
        a, b = max(first, self.maternity[0]), min(last, self.maternity[1])
        return max(0, (b - a).days + 1)


def kind_of(e):
    """The contract kind's mark in the branch counts ("" for the monthly)."""
    return (" (horista)" if hasattr(e, "rate_at") else " (comissionado)" if hasattr(e, "commissions")
            else " (licença-maternidade)" if hasattr(e, "maternity") else "")


def ym(d):
    return d.year * 100 + d.month


def months_back(ref, n):
    """The n months ending with ref, oldest first."""
    y, m = divmod(ref, 100)
    out = []
    for _ in range(n):
        out.append(y * 100 + m)
        y, m = (y - 1, 12) if m == 1 else (y, m - 1)
    return out[::-1]


def prev_ref(ref):
    y, m = divmod(ref, 100)
    return (y - 1) * 100 + 12 if m == 1 else ref - 1


def months_between(a, b):
    out = []
    y, m = a.year, a.month
    while (y, m) <= (b.year, b.month):
        out.append(y * 100 + m)
        y, m = (y + 1, 1) if m == 12 else (y, m + 1)
    return out


def add_years(d, n):
    try:
        return d.replace(year=d.year + n)
    except ValueError:
        return d.replace(year=d.year + n, day=28)


def q(v):
    return "'" + str(v).replace("'", "''") + "'"


def registered(e):
    """The salary figures the register holds: the monthly salary, or an hourly contract's rate."""
    return e.registered() if hasattr(e, "registered") else e.salaries


def insert_sql(emps, columns):
    """The employees as copies of a demo contract (monthly 1, apprentice 9) with their own data."""
    out = []
    override = {
        "BDCODCOL": None, "BDNOMCOL": None, "BDCPFCOL": None, "BDMATRICULA": None, "BDDATAADMCOL": None,
        "BDREFADMCOL": None, "BDSALCOL": None, "BDSINDICALIZADOCOL": "'FALSE'", "BDCALCVALETRANSP": "'FALSE'",
        "BDCALCVALEREFEICAO": "'FALSE'", "BDUTILIZADESCSIMPLIFICADO": None,
    }
    for e in emps:
        vals = dict(override)
        vals.update({
            "BDCODCOL": str(e.code), "BDNOMCOL": q(f"Lei {e.code}"), "BDCPFCOL": q(f"{900 + e.code // 1000}.{e.code % 1000:03d}.000-00"),
            "BDMATRICULA": q(f"L{e.code}"), "BDDATAADMCOL": q(e.adm.isoformat()), "BDREFADMCOL": str(ym(e.adm)),
            "BDSALCOL": str(registered(e)[0][1]), "BDUTILIZADESCSIMPLIFICADO": "'TRUE'" if e.simplified else "'FALSE'",
        })
        sel = ", ".join(vals.get(c) or ("T." + c) for c in columns)
        model = getattr(e, "MODEL", 9 if e.apprentice else 1)
        out.append(f"insert into QRH_EMP_TCOLCON ({', '.join(columns)}) select {sel} "
                   f"from QRH_EMP_TCOLCON T where T.BDCODEMP = 1 and T.BDCODCOL = {model};")
        out.append("insert into QRH_EMP_TCOLCON_CC (BDCODEMP, BDCODCOL, BDORDEM, BDDATAENTRADA, BDCODCENTRO, "
                   f"BDCODTPCC) values (1, {e.code}, 1, {q(e.adm.isoformat())}, 1, 2);")
        for i, (eff, v) in enumerate(registered(e)):
            out.append("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, "
                       f"BDSALBASEHAUM, BDCODMAS) values (1, {e.code}, {q(eff.isoformat())}, {q(eff.isoformat())}, "
                       f"{v}, {1 if i == 0 else 2});")
        for k in range(e.ir_dependants):
            child = k < e.children
            birth = datetime.date(2016, 3, 10 + k) if child else datetime.date(1985, 5, 10 + k)
            out.append("insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, "
                       f"BDPARENESCODPN, BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) values (1, {e.code}, {k + 1}, "
                       f"{q('Dep ' + str(k + 1))}, {q(birth.isoformat())}, {3 if child else 1}, 'TRUE', "
                       f"{q('TRUE' if child else 'FALSE')}, {ym(e.adm)}, {ym(e.adm)});")
        for seq, (ref, hh) in enumerate(sorted(e.overtime.items())):
            y, m = divmod(ref, 100)
            last = datetime.date(y, m, calendar.monthrange(y, m)[1])
            out.append("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, "
                       f"BDDATALANC, BDREFLANC, BDVALLANC) values (1, {e.code}, {501 + seq}, {HE50}, {ref}, "
                       f"{q(last.isoformat())}, {hh}, 0);")
        for seq, (ref, val) in enumerate(sorted(getattr(e, "commissions", {}).items())):
            y, m = divmod(ref, 100)
            last = datetime.date(y, m, calendar.monthrange(y, m)[1])
            out.append("insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, "
                       f"BDDATALANC, BDREFLANC, BDVALLANC) values (1, {e.code}, {601 + seq}, {COMISSOES}, {ref}, "
                       f"{q(last.isoformat())}, 0, {val});")
        if getattr(e, "maternity", None):
            out.append("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values "
                       f"(1, {e.code}, 4, {q(e.maternity[0].isoformat())}, {q(e.maternity[1].isoformat())});")
        if e.leave:
            out.append("insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values "
                       f"(1, {e.code}, 2, {q(e.leave[0].isoformat())}, {q(e.leave[1].isoformat())});")
    if any(getattr(e, "maternity", None) for e in emps):
        # The demo company registers no maternity leave: this company's, a situation of the maternity
        # group (0) and the item that pays its days (class 8.001, proportioned by the situation's days),
        # offset against the contributions, bearing INSS (Lei 8.212 art. 28 §2º), IRRF and FGTS (Lei
        # 8.036 art. 15 §5º), the family allowance going on.
        out.append("insert into QRH_BASE_TPREPSIT (BDCODSIT, BDDESCSIT, BDGRUPOSIT, BDSALFAMSIT, BDVERBADESCONTO) "
                   "values (4, 'Licença-maternidade', 0, 'TRUE', 0);")
        out.append("insert into QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, "
                   f"BDFORMINTVER, BDPROPVER, BDREEMBGPSVER, BDTIPOSITVER) values ({SALARIO_MATERNIDADE}, 'Salário-maternidade', "
                   "'Sal. maternidade', '8.001.0.0', 15, 'salmes', 'salmes', 'TRUE', 'TRUE', 0);")
        out.append("insert into QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, "
                   f"BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) values ({SALARIO_MATERNIDADE}, 201901, 0, 2, 1, 1, 1, 'TRUE', 'TRUE', 2);")
        out.append("insert into QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP) values "
                   f"(1, {SALARIO_MATERNIDADE}, 2025, 1);")
    # The demo company registered its 13th-salary items for 2025 only; this company pays them in 2026 too.
    out.append("update QRHF_EMP_TVSEMP set BDANOFIMVSEMP = 2026 where BDCODEMP = 1 and BDCODVER between 300 and 329 "
               "and BDANOFIMVSEMP = 2025;")
    # And keeps its exclusions of them (the averages of the advance for the commissioned only).
    out.append("update QRHF_EMP_TVNEMP set BDANOFIMVNEMP = 2026 where BDCODEMP = 1 and BDCODVER between 300 and 329 "
               "and BDANOFIMVNEMP = 2025;")
    out.append("commit;")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------- running
class Runner:
    def __init__(self, folha, db, log):
        self.folha, self.db, self.log = folha, db, log

    def run(self, *args, want_json=True, banco=True):
        cmd = [self.folha, *args] + (["--banco", self.db] if banco else []) + (["--json"] if want_json else [])
        p = subprocess.run(cmd, capture_output=True, text=True, stdin=subprocess.DEVNULL)
        self.log.write(f"$ {' '.join(cmd)}\n[{p.returncode}] {p.stderr[-2000:]}\n")
        if want_json:
            try:
                return p.returncode, json.loads(p.stdout)
            except ValueError:
                return p.returncode, None
        return p.returncode, p.stdout

    def isql(self, script):
        p = subprocess.run(["isql-fb", "-q", "-user", "SYSDBA", self.db], input=script, capture_output=True,
                           text=True, timeout=600)
        return p.stdout + p.stderr


def columns_of(runner, table):
    out = runner.isql("set heading off;\nselect trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where "
                      f"RDB$RELATION_NAME = '{table}' order by RDB$FIELD_POSITION;\n")
    return [w for w in out.split() if w.startswith("BD")]


def items(payslip):
    got = {}
    for it in payslip.get("itens", []):
        got[it["verba"]] = got.get(it["verba"], D(0)) + D(str(it["valor"]))
    return got


# --------------------------------------------------------------------------------------- the law
class Diff:
    def __init__(self):
        self.rows = []
        self.compared = 0

    def deposit(self, state, slip):
        """The FGTS a stored payslip deposited, toward the balance the dismissal's fine is on."""
        state["fgts_depositado"] = state.get("fgts_depositado", D(0)) + D(str(slip.get("fgts", 0)))

    def check(self, emp, ref, kind, item, expected, got, rule):
        self.compared += 1
        expected = lei.r2(expected)
        got = lei.r2(got if got is not None else 0)
        if expected != got:
            self.rows.append((emp, ref, kind, item, expected, got, rule))


def net_rounding(net, previous):
    """CHOICES arredondamento: up to the whole real."""
    net = D(net) - previous
    up = (net.to_integral_value(rounding="ROUND_CEILING") - net) if net > 0 else D(0)
    return lei.r2(up)


def pay_ref_normal(ref):
    """IRRF follows the payment month (Lei 7.713/1988 art. 7º §1º, regime de caixa): this company pays
    the month's payroll in the following month (CHOICES pagamento)."""
    y, m = divmod(ref, 100)
    return (y + 1) * 100 + 1 if m == 12 else ref + 1


def check_normal(e, ref, slip, diff, state):
    y, m = divmod(ref, 100)
    last = datetime.date(y, m, calendar.monthrange(y, m)[1])
    sal = e.salary_at(last)
    got = items(slip)
    kind = "normal"
    vac_days = state.get(("vac_days", ref), 0)
    n, of = lei.admission_days(e.adm, y, m)
    full = n == of
    # A month with vacation: the commercial month's 30 days less the vacation's (CLT art. 64).
    salary = lei.r2(sal * (30 - vac_days) / 30) if vac_days else (sal if full else lei.r2(sal * n / of))
    ctx = " (mês com férias)" if vac_days else (" (mês de admissão)" if not full else "")
    ben = e.benefit_days(ref)
    if ben:
        # The days of the sickness benefit are not the employer's to pay (Lei 8.213 art. 60 §3º): the
        # commercial month's 30 days less them (CLT art. 64), the whole month away paying nothing.
        lei.seen("afastamento por doença")
        n, of = (max(0, 30 - ben), 30) if ben < calendar.monthrange(y, m)[1] else (0, 30)
        salary = lei.r2(sal * n / of)
        ctx = " (afastamento)"
    rule = "CLT art. 64" if vac_days or ben else "CLT art. 459 / " + lei.CHOICES["saldo_salario_30"]
    item_sal = SALARIO
    if hasattr(e, "rate_at"):
        # An hourly contract is paid each day of the month it serves, worked or its paid rest (Lei
        # 605/1949 art. 7º b): the month's days from the admission, less the vacation's.
        mdays = calendar.monthrange(y, m)[1]
        served = mdays - vac_days if vac_days else (mdays if full else n)
        salary = lei.hourly_days_pay(e.rate_at(last), e.WEEKLY_HOURS, served)
        ctx += " (horista)"
        rule = "Lei 605/1949 art. 7º b; " + lei.CHOICES["horista_jornada"]
        item_sal = SALARIO_HORISTA
    if hasattr(e, "commissions"):
        # A commissioned contract: no salary; the month's commission (item 6) and its paid rest.
        com, com_dsr = e.commission_paid(ref)
        diff.check(e.code, ref, kind, "comissões", com, got.get(COMISSOES), "CLT art. 457 §1º")
        diff.check(e.code, ref, kind, "DSR sobre comissões", com_dsr, got.get(DSR_COMISSOES), "Súmula 27 TST; Lei 605/1949 art. 7º")
        salary = com + com_dsr
        ctx = " (comissionado)"
        rule = "CLT art. 457 §1º; Súmula 27 TST"
        lei.seen("comissionado: mês")
    mat = D(0)
    if hasattr(e, "maternity") and e.maternity_days(ref):
        # The maternity leave's days are paid as the whole remuneration (Lei 8.213 art. 72) by the
        # employer, who offsets them (§1º): the commercial month's 30 days (CLT art. 64) less the leave's
        # are the salary, the leave's the maternity pay, a whole month away all of it.
        salary, mat = lei.maternity_split(sal, e.maternity_days(ref), calendar.monthrange(y, m)[1])
        ctx = " (licença-maternidade)"
        rule = "CLT art. 64; Lei 8.213/1991 art. 72"
        diff.check(e.code, ref, kind, "salário-maternidade", mat, got.get(SALARIO_MATERNIDADE), "Lei 8.213/1991 arts. 71-72")
    # Where the month has overtime, the figures built on it carry the hour's rounding (DIFERENCAS.md).
    ctx_he = ctx + (" (horas extras)" if ref in e.overtime else "")
    if not hasattr(e, "commissions"):
        diff.check(e.code, ref, kind, "salário" + ctx, salary, got.get(item_sal), rule)
    gross = salary + mat
    if ref in e.overtime:
        he = lei.overtime(sal, 220, e.overtime[ref], 50)
        ds = lei.dsr(he, y, m)
        diff.check(e.code, ref, kind, "horas extras 50%", he, got.get(HE50), "CLT art. 59 §1º")
        diff.check(e.code, ref, kind, "DSR sobre horas extras", ds, got.get(DSR_HE), "Lei 605/1949 art. 7º")
        gross += he + ds
    # The vacation paid this month counts in the month's INSS base (Lei 8.212 art. 28 I), its INSS
    # already withheld deducted.
    # The vacation enjoyed in the month is part of the month's contribution salary (Lei 8.212 art. 28 I,
    # Decreto 3.048 art. 214 §4º): the contribution of the competence is the table on the whole, part of
    # it withheld with the vacation's pay (the item the month's payslip shows), the rest on the payslip.
    vac_base = state.get(("vac_inss_base", ref), D(0))
    base_inss = gross + vac_base
    inss_total = lei.inss(base_inss, ref)
    vac_inss = got.get(372, D(0))
    inss_m = max(D(0), inss_total - vac_inss)
    diff.check(e.code, ref, kind, "INSS da competência" + ctx_he, inss_total, got.get(INSS, D(0)) + vac_inss,
               "Lei 8.212 art. 20 e art. 28 I; Portaria MPS/MF da competência")
    if ben:
        # The family allowance of the month the leave begins is the employer's, whole; of the months
        # after it, the social security's with the benefit (Decreto 3.048/1999 arts. 82 II and 86).
        began = e.leave[0] - datetime.timedelta(days=15)
        fam = lei.salfam(gross, e.children, ref) if ym(began) == ref else D(0)
    else:
        fam = lei.salfam(gross + vac_base, e.children, ref, n, of)
    diff.check(e.code, ref, kind, "salário-família" + ctx, fam, got.get(SALFAM), "Lei 8.213 arts. 65-66; Portaria MPS/MF")
    tax, _ = lei.irrf(gross, inss_m, e.ir_dependants, pay_ref_normal(ref), e.simplified)
    diff.check(e.code, ref, kind, "IRRF" + ctx_he, tax, got.get(IRRF), "Lei 7.713/1988 art. 7º; Lei 9.250 arts. 3º-A, 4º; Lei 9.430 art. 67")
    # The month's deposit: on the month's remuneration; the vacation enjoyed in it was deposited once,
    # with the vacation's own payslip when paid (ferias|FGTS), and is not deposited again here.
    fgts_base = gross
    diff.check(e.code, ref, kind, "base do FGTS" + ctx_he, fgts_base, D(str(slip.get("base_fgts", 0))), "Lei 8.036 art. 15 §6º")
    diff.check(e.code, ref, kind, "FGTS" + ctx_he, lei.fgts(fgts_base, e.apprentice), D(str(slip.get("fgts", 0))),
               "Lei 8.036 art. 15" + (" §7º (aprendiz 2 %)" if e.apprentice else ""))
    # The rounding taken back is the one the previous stored payslip paid; this month's rounds the net
    # the law gives, less it, up to the whole real.
    prev = state.get("arred_normal", D(0))
    diff.check(e.code, ref, kind, "arredondamento descontado" + (" (2025)" if y == 2025 else ""), prev,
               got.get(ARRED_D), lei.CHOICES["arredondamento"])
    # The net is a whole real, its rounding under one real.
    liq = D(str(slip.get("liquido", 0)))
    ar = got.get(ARRED_P, D(0))
    diff.check(e.code, ref, kind, "arredondamento", net_rounding(liq - ar, D(0)), ar, lei.CHOICES["arredondamento"])
    state["arred_normal"] = got.get(ARRED_P, D(0))


def check_advance(e, ref, slip, diff, state):
    """Lei 4.749/1965 art. 2º: between February and November, half the salary (of the month before,
    says the law; here the salary in force on the payment, the same unless a raise falls in November), in the twelfths
    of the 13th it advances (CHOICES adiantamento_avos); no INSS nor IRRF on it (Lei 8.212 art. 28 §7º:
    the 13th is taxed whole in December), FGTS 8 % on it (Lei 8.036 art. 15)."""
    y, m = divmod(ref, 100)
    kind = "adiantamento-13"
    got = items(slip)
    avos = e.avos13(y, 12)
    sal = e.salary_at(datetime.date(y, m, 30))  # the salary in force on the payment, 30 November
    adv = lei.r2(sal * avos / 12 / 2)
    diff.check(e.code, ref, kind, "adiantamento" + (" (licença-maternidade)" if hasattr(e, "maternity") else ""), adv,
               got.get(300, D(0)) + got.get(309, D(0)),
               "Lei 4.749/1965 art. 2º; Lei 4.090 art. 1º §2º (avos)")
    if hasattr(e, "commissions"):
        # The advance of an employee paid only by commission is half the average of the commissions of
        # the months worked up to the one before it (Decreto 57.155/1965 art. 3º §2º; CHOICES
        # medias_adiantamento), in the year's twelfths (CHOICES adiantamento_avos), the paid rest on them
        # in it (Súmula 27 TST), the two averages in the one item of the advance's averages.
        com, left_out = e.commission_average(months_between(datetime.date(y, 1, 1), datetime.date(y, m - 1, 1)))
        ctxc = " (comissionado)" + (" (mês de admissão fora da média)" if left_out else "")
        med = lei.r2(com * avos / 12 / 2)
        diff.check(e.code, ref, kind, "médias do adiantamento" + ctxc, med, got.get(307, D(0)),
                   "Decreto 57.155/1965 art. 3º §2º; Súmula 27 TST; " + lei.CHOICES["medias"])
        adv += med
        lei.seen("comissionado: adiantamento pela média" + (" (mês de admissão fora)" if left_out else ""))
        fctx = ctxc
    else:
        # No averages in the advance of a monthly employee (CHOICES medias_adiantamento).
        diff.check(e.code, ref, kind, "médias do adiantamento", 0, got.get(307, D(0)), lei.CHOICES["medias_adiantamento"])
        fctx = ""
    diff.check(e.code, ref, kind, "FGTS" + fctx, lei.fgts(adv, e.apprentice), D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15")
    diff.check(e.code, ref, kind, "INSS", 0, D(str(slip.get("inss", 0))), "Lei 8.212 art. 28 §7º")
    diff.check(e.code, ref, kind, "IRRF", 0, D(str(slip.get("irrf", 0))), "Lei 7.713 art. 26 (13º tributado na quitação)")
    state["adiantamento13"] = adv
    state["adiantamento13_fgts"] = lei.fgts(adv, e.apprentice)
    state["arred_adiantamento"] = got.get(301, D(0))
    lei.seen("adiantamento do 13º em novembro" + kind_of(e))


def check_13(e, ref, slip, diff, state):
    """Lei 4.090/1962 art. 1º: the December salary x twelfths; INSS apart on it (Lei 8.212 art. 28 §7º,
    Decreto 3.048 art. 214 §6º), IRRF exclusive at source (Lei 7.713 art. 26; Lei 8.134/1990 art. 16),
    the advance deducted from the net; FGTS due on the whole 13th once (Lei 8.036 art. 15): December's
    base is the 13th less the advance whose FGTS was deposited in its month."""
    y, m = divmod(ref, 100)
    kind = "13"
    got = items(slip)
    avos = e.avos13(y, 12)
    sal = e.salary_at(datetime.date(y, 12, 31))
    full = lei.r2(sal * avos / 12)
    if hasattr(e, "maternity") and e.maternity[0].year == y:
        # The twelfths of the maternity leave's months (15 days or more of it) are the leave's part of the
        # 13th (item 319), which the employer pays and offsets (Lei 8.213 art. 72 §1º; Decreto 3.048/1999
        # art. 120 §1º); the year's twelfths count the leave as service (Lei 4.090 art. 1º §2º).
        mat_avos = sum(1 for k in months_between(datetime.date(y, 1, 1), datetime.date(y, 12, 1)) if e.maternity_days(k) >= 15)
        diff.check(e.code, ref, kind, "13º salário (licença-maternidade)", full, got.get(310, D(0)) + got.get(319, D(0)),
                   "Lei 4.090/1962 art. 1º §§1º-2º")
        # A month of 15 days of the leave and 15 or more of work could be either part's (DIFERENCAS.md).
        both = any(e.maternity_days(k) >= 15 and calendar.monthrange(*divmod(k, 100))[1] - e.maternity_days(k) >= 15
                   for k in months_between(datetime.date(y, 1, 1), datetime.date(y, 12, 1)))
        diff.check(e.code, ref, kind, "13º da licença-maternidade" + (" (mês de 15 dias)" if both else ""),
                   lei.r2(sal * mat_avos / 12), got.get(319, D(0)),
                   "Lei 8.213 art. 72 §1º; Decreto 3.048/1999 art. 120 §1º")
        lei.seen("licença-maternidade: 13º")
    else:
        diff.check(e.code, ref, kind, "13º salário", full, got.get(310, D(0)), "Lei 4.090/1962 art. 1º §§1º-2º")
    # The habitual overtime integrates the 13th (Súmula 45 TST; Decreto 57.155/1965 art. 2º): the
    # year's average to November (CHOICES medias) in the 13th's twelfths.
    if hasattr(e, "commissions"):
        # Paid only by commission: the average of the commissions of the months worked to November
        # (Decreto 57.155/1965 art. 2º), the paid rest on them too (Súmula 27 TST), in the one item of the
        # 13th's averages.
        com, left_out = e.commission_average(months_between(datetime.date(y, 1, 1), datetime.date(y, 11, 1)))
        ctxl = " (comissionado)" + (" (mês de admissão fora da média)" if left_out else "")
        avg = lei.r2(com * avos / 12)
        diff.check(e.code, ref, kind, "médias do 13º" + ctxl, avg, got.get(311, D(0)),
                   "Decreto 57.155/1965 art. 2º; Súmula 27 TST; " + lei.CHOICES["medias"])
        lei.seen("comissionado: 13º pela média" + (" (mês de admissão fora)" if left_out else ""))
    else:
        avg = lei.r2(e.average(months_between(datetime.date(y, 1, 1), datetime.date(y, 11, 1))) * avos / 12)
        # (A year with a sickness leave and overtime is held by its own rule, DIFERENCAS.md.)
        ctxl = " (afastamento)" if e.leave and e.leave[0].year == y and avg else ""
        if hasattr(e, "maternity") and e.maternity[0].year == y and avg:
            ctxl = " (licença-maternidade)"
        diff.check(e.code, ref, kind, "médias do 13º" + ctxl, avg, got.get(311, D(0)), "Lei 4.090 art. 1º; Súmula 45 TST; " + lei.CHOICES["medias"])
    full += avg
    state["medias13"] = avg
    adv = state.get("adiantamento13", D(0))
    diff.check(e.code, ref, kind, "adiantamento descontado" + (ctxl if hasattr(e, "commissions") else
                                                             " (licença-maternidade)" if hasattr(e, "maternity") else ""), adv,
               got.get(314), "Lei 4.749/1965 art. 3º")
    lei.seen(("13º com o adiantamento descontado" if adv else "13º sem adiantamento") + kind_of(e))
    i13 = lei.inss(full, ref)
    state["pago13"] = full
    state["inss13"] = i13
    diff.check(e.code, ref, kind, "INSS do 13º" + ctxl, i13, D(str(slip.get("inss", 0))), "Lei 8.212 art. 28 §7º; Decreto 3.048 art. 214 §6º")
    tax, _ = lei.irrf(full, i13, e.ir_dependants, ref, e.simplified, exclusive=True)
    diff.check(e.code, ref, kind, "IRRF do 13º" + ctxl, tax, D(str(slip.get("irrf", 0))), "Lei 7.713 art. 26; Lei 9.250 arts. 3º-A §3º, 4º")
    diff.check(e.code, ref, kind, "base do FGTS" + ctxl, full - adv, D(str(slip.get("base_fgts", 0))), "Lei 8.036 art. 15 (13º devido uma vez)")
    diff.check(e.code, ref, kind, "FGTS" + ctxl, lei.fgts(full, e.apprentice) - state.get("adiantamento13_fgts", D(0)),
               D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15 (13º devido uma vez)")


def full_years(a, b):
    n = b.year - a.year - (1 if (b.month, b.day) < (a.month, a.day) else 0)
    return max(0, n)


def add_months(d, n):
    y, m = divmod(d.month - 1 + n, 12)
    y += d.year
    m += 1
    return datetime.date(y, m, min(d.day, calendar.monthrange(y, m)[1]))


def vacation_avos(start, end):
    """CLT art. 146 parágrafo único (and art. 147): a twelfth per month of the period of acquisition,
    the fraction over 14 days counting as a month."""
    n = 0
    while n < 12 and add_months(start, n + 1) - datetime.timedelta(days=1) <= end:
        n += 1
    if n < 12:
        rest = (end - add_months(start, n)).days + 1
        if rest >= 15:
            n += 1
    return n


# What each reason of termination owes (the demo's reasons, `folha rescisao --motivos`): the kind's name
# in the check, the proportional 13th and vacation, the share of the indemnified notice, the FGTS fine.
#   11 dismissal without cause: everything, the notice (CLT art. 487), the fine of 40 % (Lei 8.036 art.
#      18 §1º);
#   12 dismissal for just cause (CLT art. 482): the balance and the vested vacation with its third (CLT
#      art. 146 caput); no proportional vacation (art. 146 parágrafo único; Súmula 171 TST), no
#      proportional 13th (Lei 4.090 art. 3º; Decreto 57.155/1965 art. 7º), no notice, no fine;
#   13 resignation, the notice waived by the employer: the proportional 13th and vacation (Súmula 261
#      TST), no fine;
#   14 agreement (CLT art. 484-A): half the indemnified notice (I a) and a fine of 20 % (I b, §1º of
#      Lei 8.036 art. 18 at half), the rest in full (II).
REASONS = {11: ("dispensa", True, D(1), D("0.40")), 12: ("justa causa", False, D(0), D(0)),
           13: ("pedido", True, D(0), D(0)), 14: ("acordo", True, D("0.5"), D("0.20"))}


def reason_kind(motivo):
    return "rescisao " + REASONS[motivo][0]


def check_rescisao(e, ref, slip, diff, state):
    """The termination's month (CLT arts. 477-487): the balance of salary (CHOICES saldo_salario_30),
    the notice of Lei 12.506/2011 (30 days and 3 a full year of service, up to 90) indemnified and
    projected (CLT art. 487 §1º), the 13th in twelfths to the projection (Lei 4.090 art. 3º; Lei 4.749
    art. 3º) less what the year's 13th paid, the vested and proportional vacation with their third
    (CLT arts. 146-147; Súmula 261 TST), the FGTS on the balance and the notice (Lei 8.036 art. 15;
    Súmula 305 TST) and the fine of 40 % on the contract's deposits on a dismissal without cause (Lei
    8.036 art. 18 §1º)."""
    t = e.termination
    T = t["data"]
    y, m = T.year, T.month
    kind = reason_kind(t["motivo"])
    _, proportional, notice_share, fine_rate = REASONS[t["motivo"]]
    got = items(slip)
    sal = e.salary_at(T)
    mdays = calendar.monthrange(y, m)[1]
    saldo = sal if T.day == mdays else lei.r2(sal * T.day / mdays)
    if hasattr(e, "rate_at"):
        # An hourly contract: the hours of the month's days to the termination, worked or rest (Lei
        # 605/1949 art. 7º b).
        saldo = lei.hourly_days_pay(e.rate_at(T), e.WEEKLY_HOURS, T.day)
        diff.check(e.code, ref, kind, "saldo de salário (horista)", saldo, got.get(SALARIO_HORISTA),
                   "CLT art. 477; Lei 605/1949 art. 7º b; " + lei.CHOICES["horista_jornada"])
    else:
        diff.check(e.code, ref, kind, "saldo de salário", saldo, got.get(SALARIO), "CLT art. 477 / " + lei.CHOICES["saldo_salario_30"])
    # The overtime of the termination month is paid with it (CLT art. 59 §1º; Lei 605/1949 art. 7º).
    he, ds = e.variable_paid(ref)
    if he:
        diff.check(e.code, ref, kind, "horas extras 50%", he, got.get(HE50), "CLT art. 59 §1º")
        diff.check(e.code, ref, kind, "DSR sobre horas extras", ds, got.get(DSR_HE), "Lei 605/1949 art. 7º")
    month_pay = saldo + he + ds
    # Where the month has overtime, the figures built on it carry the hour's rounding (DIFERENCAS.md).
    ctxh = " (horas extras)" if he else ""
    # The averages of the overtime (CHOICES medias): the 12 months worked to the termination, its month
    # counting with 15 days or more worked in it.
    last_avg = ref if T.day >= PLAN["dias_mes_rescisao"] else prev_ref(ref)
    avg = e.average(months_back(last_avg, PLAN["meses"]), end=T)
    proj = T
    aviso = aviso_med = D(0)
    if t["aviso"] == "indenizado":
        days = min(90, 30 + 3 * full_years(e.adm, T))
        aviso = lei.r2(sal * days / 30 * notice_share)
        proj = T + datetime.timedelta(days=days)
        diff.check(e.code, ref, kind, "aviso prévio indenizado", aviso, got.get(500), "CLT art. 487 II §1º; Lei 12.506/2011 art. 1º"
                   + ("; CLT art. 484-A I a: " + lei.CHOICES["acordo_projecao"] if notice_share != 1 else ""))
        # The habitual overtime integrates the indemnified notice (CLT art. 487 §5º; Súmula 94 TST), at
        # an agreement half of it with half the notice (CLT art. 484-A I a).
        aviso_med = lei.r2(avg * days / 30 * notice_share)
        diff.check(e.code, ref, kind, "médias do aviso prévio indenizado", aviso_med, got.get(517, D(0)), "CLT art. 487 §5º; Súmula 94 TST"
                   + ("; CLT art. 484-A I a" if notice_share != 1 else ""))
    diff.check(e.code, ref, kind, "aviso prévio (dias)", (proj - T).days,
               D(str(slip.get("rescisao", {}).get("aviso_dias", 0))), "Lei 12.506/2011 art. 1º parágrafo único")
    avos13 = lei.months_worked_13(e.adm, y, 12, end=min(proj, datetime.date(y, 12, 31)))
    if proj.year > y:
        avos13 += lei.months_worked_13(datetime.date(proj.year, 1, 1), proj.year, proj.month, end=proj)
    if not proportional:
        avos13 = 0
    v13 = lei.r2(sal * avos13 / 12)
    diff.check(e.code, ref, kind, "13º proporcional", v13, got.get(501, D(0)), "Lei 4.090/1962 art. 3º; CLT art. 487 §1º")
    # The habitual overtime integrates the proportional 13th too (Súmula 45 TST; Decreto 57.155/1965
    # art. 2º): the year's average to the termination, in its twelfths.
    w13 = [k for k in months_back(last_avg, PLAN["meses"]) if k // 100 == y]
    med13 = lei.r2(e.average(w13, end=T) * avos13 / 12)
    diff.check(e.code, ref, kind, "médias do 13º proporcional", med13, got.get(518, D(0)), "Lei 4.090 art. 3º; Súmula 45 TST")
    paid13 = state.get("pago13", D(0))
    adv = state.get("adiantamento13", D(0)) if not paid13 else D(0)
    lei.seen(("rescisão após o 13º de dezembro" if paid13 else "rescisão após o adiantamento do 13º" if adv
              else "rescisão antes do adiantamento do 13º") + kind_of(e))
    if proportional:
        # The 13th paid in the year, with its averages (December's item 311), or its advance. December's
        # 13th was due and paid for the year (Lei 4.090 art. 1º): it is taken from the 13th due now, with
        # its averages, down to nothing, never beyond.
        deducted = min(paid13, v13 + med13) if paid13 else adv
        diff.check(e.code, ref, kind, "13º pago no ano descontado", deducted, got.get(505, D(0)) + got.get(511, D(0)),
                   "Lei 4.749/1965 art. 3º; Lei 4.090 art. 1º")
    else:
        # December's 13th, paid, was due for the year worked and stays; there is no 13th to deduct from.
        diff.check(e.code, ref, kind, "13º pago no ano descontado", 0, got.get(505, D(0)), "Lei 4.090 art. 3º")
    # Vacation: the periods of acquisition from the admission, each whole one not enjoyed vested.
    # A vested period whose concession period (the 12 months after it, CLT art. 134) has ended by the
    # projection is paid in double (CLT art. 137; the notice's period counts as service, art. 487 §1º:
    # CHOICES dobra_projecao).
    start = e.adm
    simple = doubled = 0
    while add_years(start, 1) - datetime.timedelta(days=1) <= proj:
        if add_years(start, 2) - datetime.timedelta(days=1) <= proj:
            lei.seen("férias em dobro na rescisão")
            doubled += 1
        else:
            simple += 1
        start = add_years(start, 1)
    venc, dobro = lei.r2(sal * simple), lei.r2(sal * 2 * doubled)
    diff.check(e.code, ref, kind, "férias vencidas", venc + dobro, got.get(502, D(0)) + got.get(510, D(0)), "CLT arts. 130, 146")
    pavos = vacation_avos(start, proj) if proportional else 0
    prop = lei.r2(sal * pavos / 12)
    diff.check(e.code, ref, kind, "férias proporcionais", prop, got.get(503, D(0)), "CLT art. 146 parágrafo único, art. 147; Súmula 261 TST")
    # The averages integrate each vacation indemnified (CLT art. 142 §5º), the doubled in double.
    m_venc, m_dobro, m_prop = lei.r2(avg * simple), lei.r2(avg * 2 * doubled), lei.r2(avg * pavos / 12)
    rule_m = "CLT arts. 142 §5º, 146; " + lei.CHOICES["medias"]
    diff.check(e.code, ref, kind, "médias de férias vencidas", m_venc, got.get(513, D(0)), rule_m)
    diff.check(e.code, ref, kind, "médias de férias em dobro", m_dobro, got.get(514, D(0)), rule_m + "; CLT art. 137")
    diff.check(e.code, ref, kind, "médias de férias proporcionais", m_prop, got.get(515, D(0)), rule_m)
    venc, dobro, prop = venc + m_venc, dobro + m_dobro, prop + m_prop
    # Each kind of vacation pays its own third (CF art. 7º XVII; Súmula 328 TST), the doubled one on the
    # doubled pay (CLT art. 137).
    thirds = lei.r2(venc / 3) + lei.r2(dobro / 3) + lei.r2(prop / 3)
    diff.check(e.code, ref, kind, "1/3 de férias", thirds,
               got.get(504, D(0)) + got.get(512, D(0)) + got.get(516, D(0)),
               "CF art. 7º XVII; Súmula 328 TST")
    # INSS on the balance (the indemnified notice and vacation are not contribution salary here: Lei
    # 8.212 art. 28 §9º d and e; CHOICES aviso_inss), the 13th's apart, less the part December's paid.
    i = lei.inss(month_pay + (aviso + aviso_med if state["aviso_inss"] else 0), ref)
    diff.check(e.code, ref, kind, "INSS" + ctxh, i, got.get(INSS, D(0)),
               "Lei 8.212 art. 20; " + lei.CHOICES["aviso_inss"])
    i13 = max(D(0), lei.inss(v13 + med13, ref) - state.get("inss13", D(0)))
    diff.check(e.code, ref, kind, "INSS do 13º", i13, got.get(312, D(0)), "Lei 8.212 art. 28 §7º")
    fam = lei.salfam(month_pay, e.children, ref, T.day, mdays)
    diff.check(e.code, ref, kind, "salário-família", fam, got.get(SALFAM), "Lei 8.213 arts. 65-66 (proporcional aos dias)")
    tax, _ = lei.irrf(month_pay, i, e.ir_dependants, ref, e.simplified)
    diff.check(e.code, ref, kind, "IRRF" + ctxh, tax, got.get(IRRF, D(0)), "Lei 7.713 art. 7º (aviso e férias indenizados isentos: art. 6º V)")
    fb = month_pay + aviso + aviso_med
    diff.check(e.code, ref, kind, "base do FGTS" + ctxh, fb, D(str(slip.get("base_fgts", 0))), "Lei 8.036 art. 15; Súmula 305 TST")
    diff.check(e.code, ref, kind, "FGTS" + ctxh, lei.fgts(fb, e.apprentice), got.get(FGTS, D(0)), "Lei 8.036 art. 15")
    # What the year's 13th or its advance deposited counts toward the 13th's FGTS (due once).
    b13 = max(D(0), v13 + med13 - (paid13 or state.get("adiantamento13", D(0))))
    diff.check(e.code, ref, kind, "FGTS do 13º", lei.fgts(b13, e.apprentice), got.get(507, D(0)), "Lei 8.036 art. 15 (13º devido uma vez)")
    balance = state.get("fgts_depositado", D(0)) + got.get(FGTS, D(0)) + got.get(507, D(0))
    fine = lei.r2(balance * fine_rate)
    diff.check(e.code, ref, kind, "multa do FGTS", fine, got.get(506, D(0)),
               "Lei 8.036 art. 18 §1º (40 % dos depósitos do contrato; 20 % no acordo, CLT art. 484-A I b)")
    if not proportional and adv:
        # The advance of a 13th the just cause makes undue is taken back from what the termination pays
        # (Lei 4.749/1965 art. 3º), up to the net then due: what it leaves is the employee's debt.
        # The roundings taken back with it go first (CHOICES arredondamento): the month's (item 21) and
        # the advance's (item 508).
        arred = state.get("arred_adiantamento", D(0))
        diff.check(e.code, ref, kind, "arredondamento do adiantamento descontado", arred, got.get(508, D(0)),
                   lei.CHOICES["arredondamento"])
        # The family allowance is the social security's benefit, not wages (Lei 8.213 art. 70): no
        # debt of the contract is taken from it (CLT art. 462).
        net = month_pay + venc + dobro + thirds - i - tax - got.get(ARRED_D, D(0)) - arred
        diff.check(e.code, ref, kind, "adiantamento do 13º compensado", min(adv, max(D(0), net)), got.get(511, D(0)),
                   "Lei 4.090 art. 3º; Lei 4.749/1965 art. 3º")


def provision_window_13(ref):
    """CHOICES medias_provisao: the 13th's provision averages the months of its year up to the month
    provisioned, that month included (the union plan's 13th row, months worked of the year)."""
    y, m = divmod(ref, 100)
    return [y * 100 + k for k in range(1, m + 1)]


def provision_window_ferias(ref):
    """CHOICES medias_provisao: the vacation's provision averages the plan's months (12) up to the month
    provisioned, that month included (the union plan's vacation row, months worked)."""
    return months_back(ref, PLAN["meses"])


def check_provisao13(e, ref, prov, diff, state, rates):
    """The 13th salary accrues a twelfth a month (Lei 4.090/1962 art. 1º §§1º-2º), the month's salary
    times the twelfths earned to the month (accrual, CPC 33), with the employer's charges on it: FGTS
    8 % / 2 % (Lei 8.036 art. 15), INSS 20 % (Lei 8.212 art. 22 I) and the others the company's
    record gives (RAT x FAP, Lei 8.212 art. 22 II and Lei 10.666/2003 art. 10; third parties by FPAS)."""
    y, m = divmod(ref, 100)
    kind = "provisao-13"
    last = datetime.date(y, m, calendar.monthrange(y, m)[1])
    avos = e.avos13(y, m)
    bal = lei.r2(e.salary_at(last) * avos / 12)
    diff.check(e.code, ref, kind, "avos", avos, D(str(prov.get("avos", 0))), "Lei 4.090 art. 1º §2º")
    # The habitual overtime integrates the 13th (Súmula 45 TST), and so the 13th the month has accrued:
    # the average of the months of the year to the provision's month that count as worked (CHOICES
    # medias_provisao), in the twelfths accrued.
    med = lei.r2(e.average(provision_window_13(ref)) * avos / 12)
    if med:
        lei.seen("provisão do 13º com médias")
    bal += med
    ctx = " (com médias)" if med else ""
    diff.check(e.code, ref, kind, "saldo" + ctx, bal, D(str(prov.get("saldo", 0))), "Lei 4.090 art. 1º §1º")
    enc = prov.get("encargos", {})
    got = lambda k: D(str(enc.get(k, {}).get("saldo", 0)))  # noqa: E731
    diff.check(e.code, ref, kind, "FGTS" + ctx, lei.fgts(bal, e.apprentice), got("fgts"), "Lei 8.036 art. 15")
    diff.check(e.code, ref, kind, "INSS patronal" + ctx, lei.r2(bal * rates["inss"] / 100), got("inss"), "Lei 8.212 art. 22 I")
    diff.check(e.code, ref, kind, "outros encargos" + ctx, lei.r2(bal * rates["outros"] / 100), got("outros_encargos"),
               "Lei 8.212 art. 22 II; Lei 10.666/2003 art. 10; terceiros pelo FPAS")


def check_provisao_ferias(e, ref, prov, diff, state, rates):
    """The vacation accrues a twelfth a month of each period of acquisition not yet enjoyed, the
    fraction over 14 days counting whole (CLT arts. 130, 146 parágrafo único), valued at the month's
    salary with its third (CF art. 7º XVII), with the employer's charges on both (as the 13th's)."""
    y, m = divmod(ref, 100)
    kind = "provisao-ferias"
    last = datetime.date(y, m, calendar.monthrange(y, m)[1])
    sal = e.salary_at(last)
    got = {p.get("aquisitivo_inicio"): p for p in prov.get("periodos", [])}
    start = e.adm
    total = D(0)
    # The habitual overtime integrates the vacation (CLT art. 142 §5º), and so each period's accrued
    # vacation: the average of the 12 months to the provision's month that count as worked (CHOICES
    # medias_provisao), in the period's twelfths.
    window = provision_window_ferias(ref)
    avg = e.average(window)
    ctx = " (com médias)" if avg else ""
    if avg and hasattr(e, "maternity") and any(e.maternity_days(k) for k in window):
        # Which months of a maternity leave the averages' divisor takes is not settled (DIFERENCAS.md).
        ctx += " (licença-maternidade)"
    while start <= last:
        avos = vacation_avos(start, last)
        if avos == 0:
            break
        fer = lei.r2(sal * avos / 12) + lei.r2(avg * avos / 12)
        if avg:
            lei.seen("provisão de férias com médias")
        third = lei.r2(fer / 3)
        p = got.get(start.isoformat())
        if p is None:
            diff.rows.append((e.code, ref, kind, "período " + start.isoformat(), "provisionado", "ausente", "CLT art. 130"))
        else:
            line = next((x for x in p.get("linhas", []) if x.get("tipo") == "tpFerSaldo"), {})
            diff.check(e.code, ref, kind, "avos", avos, D(str(p.get("avos", 0))), "CLT art. 146 parágrafo único")
            diff.check(e.code, ref, kind, "férias" + ctx, fer, D(str(line.get("ferias", 0))), "CLT arts. 130, 142")
            diff.check(e.code, ref, kind, "1/3" + ctx, third, D(str(line.get("um_terco", 0))), "CF art. 7º XVII")
            b = fer + third
            diff.check(e.code, ref, kind, "FGTS" + ctx, lei.fgts(b, e.apprentice), D(str(line.get("fgts", 0))), "Lei 8.036 art. 15")
            diff.check(e.code, ref, kind, "INSS patronal" + ctx, lei.r2(b * rates["inss"] / 100), D(str(line.get("inss", 0))),
                       "Lei 8.212 art. 22 I")
            diff.check(e.code, ref, kind, "outros encargos" + ctx, lei.r2(b * rates["outros"] / 100),
                       D(str(line.get("outros_encargos", 0))), "Lei 8.212 art. 22 II; Lei 10.666/2003 art. 10")
        total += fer + third
        start = add_years(start, 1)
    diff.check(e.code, ref, kind, "saldo" + ctx, total, D(str(prov.get("saldo", 0))), "CLT arts. 130, 142; CF art. 7º XVII")


def vacation_ref(e, diff, slip, state):
    """CLT art. 142 (the salary of the concession), art. 7º XVII CF (one third), art. 143 (abono of a third
    of the days, with its third, exempt from INSS - Lei 8.212 art. 28 §9º e) 6 - and from FGTS -
    Lei 8.036 art. 15 §6º; IRRF-exempt by Ato Declaratório PGFN 6/2006); IRRF on the vacation apart from the
    month's (Lei 7.713 art. 7º), by the payment month."""
    v = e.vacation
    start = v["inicio"]
    ref = ym(start)
    kind = "ferias"
    lei.seen("férias" + kind_of(e))
    got = items(slip)
    sal = e.salary_at(start)
    days, abono = v["dias"], v["abono"]
    pay = lei.r2(sal * days / 30)
    # The overtime of the 12 months worked before the vacation integrates its pay (CLT art. 142 §5º;
    # CHOICES medias), for the days enjoyed and for the days sold, each with its third.
    avg = e.average(months_back(prev_ref(ref), PLAN["meses"]))
    state["media_ferias"] = avg
    med = lei.r2(avg * days / 30)
    diff.check(e.code, ref, kind, "férias (dias)", pay, got.get(350, D(0)), "CLT arts. 129, 130, 142")
    diff.check(e.code, ref, kind, "médias de férias", med, got.get(351, D(0)), "CLT art. 142 §5º; " + lei.CHOICES["medias"])
    pay += med
    third = lei.r2(pay / 3)
    diff.check(e.code, ref, kind, "1/3 de férias", third, got.get(352, D(0)), "CF art. 7º XVII")
    if abono:
        ab = lei.r2(sal * abono / 30)
        diff.check(e.code, ref, kind, "abono pecuniário", ab, got.get(353, D(0)), "CLT art. 143")
        mab = lei.r2(avg * abono / 30)
        diff.check(e.code, ref, kind, "médias do abono", mab, got.get(354, D(0)), "CLT arts. 142 §5º, 143")
        diff.check(e.code, ref, kind, "1/3 do abono", lei.r2((ab + mab) / 3), got.get(355, D(0)), "CLT art. 143; CF art. 7º XVII")
    if v["adto13"]:
        # Lei 4.749/1965 art. 2º §2º: the advance paid with the vacation, half the salary (a full year's
        # twelfths: the vacationer was admitted before the year), its FGTS deposited with it.
        adv = lei.r2(sal / 2)
        diff.check(e.code, ref, kind, "adiantamento do 13º", adv, got.get(300, D(0)), "Lei 4.749/1965 art. 2º §2º")
        state["adiantamento13"] = adv
        state["adiantamento13_fgts"] = lei.fgts(adv, e.apprentice)
    base = pay + third
    i = lei.inss(base, ref)
    diff.check(e.code, ref, kind, "INSS", i, D(str(slip.get("inss", 0))), "Lei 8.212 art. 28 I; Portaria da competência do gozo")
    tax, _ = lei.irrf(base, i, e.ir_dependants, ref, e.simplified)
    diff.check(e.code, ref, kind, "IRRF", tax, D(str(slip.get("irrf", 0))), "Lei 7.713 art. 7º (férias em separado)")
    diff.check(e.code, ref, kind, "FGTS", lei.fgts(base, e.apprentice), D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15 §6º (abono fora)")


# --------------------------------------------------------------------------------------- the run
def known(path):
    """The differences file: lines `- regra: KIND | ITEM | reason` list the rules whose differences are
    known (reason given); returns {(kind, item): reason}."""
    rules = {}
    if path and os.path.exists(path):
        for line in open(path, encoding="utf-8"):
            mm = re.match(r"^- `([^`|]+)\|([^`]+)`\s*(?:±([0-9.]+))?\s*(.*)$", line.strip())
            if mm:
                tol = D(mm.group(3)) if mm.group(3) else None
                rules[(mm.group(1).strip(), mm.group(2).strip())] = (tol, mm.group(4))
    return rules


def rule_of(rules, kind, item):
    """The listed rule of a difference: its kind and item, an item ending in * standing for every item
    it begins (FGTS* for FGTS, FGTS (mês com férias)...)."""
    if (kind, item) in rules:
        return (kind, item)
    for k, it in rules:
        if k == kind and it.endswith("*") and item.startswith(it[:-1]):
            return (k, it)
    return None


def is_known(rules, kind, item, exp, got):
    """A difference is known when its rule is listed, within the tolerance the list gives (if any)."""
    k = rule_of(rules, kind, item)
    if k is None:
        return False
    tol = rules[k][0]
    if tol is None:
        return True
    try:
        return abs(D(str(exp)) - D(str(got))) <= tol
    except Exception:
        return False


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--folha", required=True)
    ap.add_argument("--n", type=int, default=40)
    ap.add_argument("--seed", type=int, default=84)
    ap.add_argument("--trabalho")
    ap.add_argument("--horistas", type=int, help="hourly contracts (default: an eighth of --n)")
    ap.add_argument("--maternidade", type=int, help="maternity leaves (default: --n / 20)")
    ap.add_argument("--comissionados", type=int, help="commissioned contracts (default: --n / 20)")
    ap.add_argument("--tardios", type=int, help="terminated in November after the 13th's advance (default: --n / 20)")
    ap.add_argument("--diferencas", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "DIFERENCAS.md"))
    ap.add_argument("--todas", action="store_true", help="print the known differences too")
    a = ap.parse_args()
    if not shutil.which("isql-fb"):
        print("isql-fb ausente: verificação pulada")
        return 77
    work = a.trabalho or tempfile.mkdtemp(prefix="lei.")
    os.makedirs(work, exist_ok=True)
    db = os.path.join(work, "lei.fdb")
    if os.path.exists(db):
        os.remove(db)
    log = open(os.path.join(work, "comandos.log"), "w")
    r = Runner(os.path.abspath(a.folha), db, log)
    rc, _ = r.run("init", "--demo", db, want_json=False, banco=False)
    if rc != 0:
        print("init --demo falhou", file=sys.stderr)
        return 2
    rng = random.Random(a.seed)
    emps = [Employee(FIRST_CODE + i, rng) for i in range(a.n)]
    # The other contract kinds, drawn apart so that the monthly employees of a seed stay the same.
    rng_kinds = random.Random(a.seed * 7919 + 1)
    n_hourly = a.n // 8 if a.horistas is None else a.horistas
    emps += [HourlyEmployee(FIRST_CODE + a.n + i, rng_kinds) for i in range(n_hourly)]
    n_late = a.n // 20 if a.tardios is None else a.tardios
    emps += [LateNovemberLeaver(FIRST_CODE + a.n + n_hourly + i, rng_kinds) for i in range(n_late)]
    n_com = a.n // 20 if a.comissionados is None else a.comissionados
    emps += [CommissionedEmployee(FIRST_CODE + a.n + n_hourly + n_late + i, rng_kinds) for i in range(n_com)]
    n_mat = a.n // 20 if a.maternidade is None else a.maternidade
    emps += [MaternityEmployee(FIRST_CODE + a.n + n_hourly + n_late + n_com + i, rng_kinds) for i in range(n_mat)]
    out = r.isql(insert_sql(emps, columns_of(r, "QRH_EMP_TCOLCON")))
    if "Statement failed" in out or "error" in out.lower():
        print("inserção falhou:\n" + out[:3000], file=sys.stderr)
        return 2
    # The employer's rates the company's record gives (QRHF_BASE_TEMPCALC): 20 % of INSS, RAT x FAP and
    # the third parties of its FPAS.
    out = r.isql("set heading off;\nselect first 1 BDFUNEMP, BDPERCRAT, BDPERCFAP, BDPERCTERCEIROS from "
                 "QRHF_BASE_TEMPCALC where BDCODEMP = 1 order by BDREFEMP desc;\n").split()
    fun, rat, fap, terc = (D(x) for x in out[:4])
    rates = {"inss": fun, "outros": rat * fap + terc}
    # Whether the indemnified notice is in the INSS base is the company's choice, the INSS incidence of
    # its notice item (500) in the chart of items (CHOICES aviso_inss).
    out = r.isql("set heading off;\nselect first 1 BDINSSVER from QRH_BASE_TVERBAS_REF where BDCODVER = 500 "
                 "order by BDREFVER desc;\n").split()
    aviso_inss = bool(out) and out[0] not in ("0", "<null>")
    # The averages plan of the company's union (CHOICES medias) must be the one the reference follows:
    # the overtime (average type 1) over N months worked with a second row on its R highest months, its
    # paid rest (type 2) plainly, for the vacation (kind 0), the 13th (kind 1) and the notice (kind 3, the
    # vacation's average at a termination); the termination month
    # counting by its days worked (union record: month counts, by 15 days).
    out = r.isql("set heading off;\nselect distinct BDCODPMS, BDMESRESCMEDIASST, BDTIPOMESRESCMEDIASST from "
                 "QRH_BASE_TSINDTRAB;\n").split()
    if len(out) != 3:
        print(f"os sindicatos da empresa têm planos de médias diferentes: {out}", file=sys.stderr)
        return 2
    plan, month_counts, month_kind = (int(x) for x in out)
    out = r.isql("set heading off;\nselect BDTIPOIMS, BDCODTMS, BDMESESIMS, BDRANGEIMS, BDTIPORANGEIMS, BDMEDFERIMS "
                 f"from QRH_BASE_ITEMS_MEDIASSIND where BDCODPMS = {plan} and BDCODTMS in (1, 2) and BDTIPOIMS in (0, 1, 3) "
                 "order by 1, 2, 4;\n").split()
    rows = sorted(tuple(int(x) for x in out[i:i + 6]) for i in range(0, len(out) - 5, 6))
    n_months = rows[0][2] if rows else 0
    best = max((row[3] for row in rows if row[4] == 2), default=0)
    want = sorted([(k, 1, n_months, 0, 0, 0) for k in (0, 1, 3)] + [(k, 1, n_months, best, 2, 0) for k in (0, 1, 3)] +
                  [(k, 2, n_months, 0, 0, 0) for k in (0, 1, 3)])
    if rows != want or not month_counts or month_kind != 1:
        print(f"plano de médias da empresa não seguido pela referência: {rows}, mês da rescisão {month_counts}/{month_kind}",
              file=sys.stderr)
        return 2
    PLAN.update({"meses": n_months, "maiores": best, "dias_mes_rescisao": 15})
    diff = Diff()
    states = {e.code: {"aviso_inss": aviso_inss} for e in emps}
    by = {e.code: e for e in emps}
    months = 0
    def kind_run(ref, folha, group, check, label, rule):
        """Runs a kind for the group, reads its stored payslips back and checks each."""
        if not group:
            return
        codes = ",".join(str(e.code) for e in group)
        extra = ["--folha", folha] if folha else []
        r.run("calcular", "--competencia", str(ref), *extra, "--colaborador", codes)
        rc, js = r.run("holerite", "--competencia", str(ref), *extra, "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
        for e in group:
            if e.code not in slips:
                diff.rows.append((e.code, ref, label, "holerite", "gravado", "ausente", rule))
                continue
            check(e, ref, slips[e.code], diff, states[e.code])
            diff.deposit(states[e.code], slips[e.code])

    def terminate(ref, group):
        for e in group:
            t = e.termination
            rc, js = r.run("rescisao", "--colaborador", str(e.code), "--data", t["data"].isoformat(),
                           "--motivo", str(t["motivo"]), "--aviso", t["aviso"])
            kind = reason_kind(t["motivo"])
            slip = next((c for c in (js or {}).get("colaboradores", []) if c.get("codcol") == e.code), None)
            if rc != 0 or slip is None:
                diff.rows.append((e.code, ref, kind, "execução", "0", str(rc), "o comando rescisao falhou"))
                continue
            rc, js = r.run("holerite", "--competencia", str(ref), "--colaborador", str(e.code))
            stored = next((c for c in (js or {}).get("colaboradores", []) if c.get("codcol") == e.code), None)
            if stored is None:
                diff.rows.append((e.code, ref, kind, "holerite", "gravado", "ausente", "a rescisão não gravou o mês"))
                continue
            stored["rescisao"] = slip.get("rescisao", {})
            check_rescisao(e, ref, stored, diff, states[e.code])

    for ref in months_between(datetime.date(2025, 1, 1), datetime.date(2026, 12, 1)):
        y, m = divmod(ref, 100)
        active = [e for e in emps if e.active_in(ref)]
        if not active:
            continue
        months += 1
        # Vacations beginning this month are paid before they begin (CLT art. 145).
        for e in active:
            v = e.vacation
            if v and ym(v["inicio"]) == ref:
                args = ["ferias", "--colaborador", str(e.code), "--inicio", v["inicio"].isoformat(), "--dias", str(v["dias"])]
                if v["abono"]:
                    args += ["--abono", str(v["abono"])]
                if v["adto13"]:
                    args += ["--adiantamento-13"]
                rc, js = r.run(*args)
                if rc != 0 or not js:
                    diff.rows.append((e.code, ref, "ferias", "execução", "0", str(rc), "o comando ferias falhou"))
                    continue
                slip = next((c for c in js.get("colaboradores", []) if c.get("codcol") == e.code), None)
                if slip:
                    vacation_ref(e, diff, slip, states[e.code])
                    diff.deposit(states[e.code], slip)
                    # Days of the vacation in each month, for the months' salaries and bases: each
                    # month's part is its days' pay and their third (CLT art. 142; Lei 8.212 art. 28 I).
                    d0 = v["inicio"]
                    per = {}
                    for k in range(v["dias"]):
                        d = d0 + datetime.timedelta(days=k)
                        per[ym(d)] = per.get(ym(d), 0) + 1
                    sal = e.salary_at(d0)
                    avg = states[e.code].get("media_ferias", D(0))
                    for mref, n in per.items():
                        states[e.code][("vac_days", mref)] = n
                        part = lei.r2(sal * n / 30) + lei.r2(avg * n / 30)
                        states[e.code][("vac_inss_base", mref)] = part + lei.r2(part / 3)
        leaving = [e for e in active if e.termination and ym(e.termination["data"]) == ref]
        # In December the 13th is paid by the 20th (Lei 4.749/1965 art. 1º): a termination up to it comes
        # first and takes the 13th; one after it deducts what the 13th paid.
        # In November the advance is paid with the 20th (CHOICES adiantamento_novembro): a termination
        # marked after it takes the advance first and deducts it.
        after_adv = [e for e in leaving if m == 11 and e.termination.get("apos_adiantamento")]
        early = [e for e in leaving if not (m == 12 and e.termination["data"].day > 20) and e not in after_adv]
        late = [e for e in leaving if e not in early and e not in after_adv]
        terminate(ref, early)
        staying = [e for e in active if e not in leaving]
        has13 = lambda e: e.avos13(y, 12) > 0 and (not hasattr(e, "owes13") or e.owes13(y))  # noqa: E731
        if m == 12:
            kind_run(ref, "13", [e for e in staying + late if has13(e)], check_13, "13", "Lei 4.090 art. 1º")
            terminate(ref, late)
        kind_run(ref, None, staying, check_normal, "normal", "calcular não gravou o mês")
        # The 13th's provision of the months before its payment (the advance's November on), of 2026.
        if y == 2026 and m <= 10:
            # (The provisions of a commissioned employee, on the averages, and of a year with a maternity
            # leave are not in the reference yet.)
            group = [e for e in staying if not (e.vacation and e.vacation["adto13"]) and not hasattr(e, "commissions")
                     and not hasattr(e, "maternity")]
            if group:
                codes = ",".join(str(e.code) for e in group)
                r.run("provisao", "--competencia", str(ref), "--tipo", "13", "--colaborador", codes)
                rc, js = r.run("provisao", "--competencia", str(ref), "--tipo", "13", "--colaborador", codes, "--consulta")
                provs = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
                for e in group:
                    if e.code not in provs:
                        diff.rows.append((e.code, ref, "provisao-13", "provisão", "gravada", "ausente", "Lei 4.090 art. 1º"))
                        continue
                    check_provisao13(e, ref, provs[e.code], diff, states[e.code], rates)
        # The vacation's provision of 2026, to November, for the periods no vacation has begun on.
        if y == 2026 and m <= 11:
            group = [e for e in staying if not (e.vacation and ym(e.vacation["inicio"]) <= ref) and not hasattr(e, "commissions")]
            if group:
                codes = ",".join(str(e.code) for e in group)
                r.run("provisao", "--competencia", str(ref), "--tipo", "ferias", "--colaborador", codes)
                rc, js = r.run("provisao", "--competencia", str(ref), "--tipo", "ferias", "--colaborador", codes, "--consulta")
                provs = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
                for e in group:
                    if e.code not in provs:
                        diff.rows.append((e.code, ref, "provisao-ferias", "provisão", "gravada", "ausente", "CLT art. 130"))
                        continue
                    check_provisao_ferias(e, ref, provs[e.code], diff, states[e.code], rates)
        if m == 11:
            adv = [e for e in staying if has13(e) and not (e.vacation and e.vacation["adto13"] and e.vacation["inicio"].year == y)]
            kind_run(ref, "adiantamento-13", adv, check_advance, "adiantamento-13", "Lei 4.749 art. 2º")
            kind_run(ref, "adiantamento-13", [e for e in after_adv if has13(e)], check_advance, "adiantamento-13",
                     "Lei 4.749 art. 2º")
            terminate(ref, after_adv)
        if m == 12:
            for e in active:
                for k in ("adiantamento13", "adiantamento13_fgts", "pago13", "inss13", "medias13", "arred_adiantamento"):
                    states[e.code].pop(k, None)
    rules = known(a.diferencas)
    unexplained = 0
    per_rule = {}
    for emp, ref, kind, item, exp, got, rule in diff.rows:
        k = (kind, item)
        per_rule[k] = per_rule.get(k, 0) + 1
        ok = is_known(rules, kind, item, exp, got)
        if not ok:
            unexplained += 1
        if not ok or a.todas:
            print(f"{emp}\t{ref}\t{kind}\t{item}\tesperado {exp}\tobtido {got}\t{rule}")
    print(f"lei: {len(emps)} colaboradores, {months} competências, {diff.compared} valores comparados, "
          f"{len(diff.rows)} diferença(s), {unexplained} sem explicação (trabalho em {work})")
    print("  ramos exercidos: " + ", ".join(f"{k} {v}" for k, v in sorted(lei.COUNTS.items())))
    for (kind, item), n in sorted(per_rule.items()):
        lk = rule_of(rules, kind, item)
        print(f"  {kind} | {item}: {n}" + ('' if lk is None else f" (listada em {lk[1]})"))
    if not a.trabalho and not unexplained:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
