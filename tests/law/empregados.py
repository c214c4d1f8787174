"""The generator of the law check: seeded employees' years (monthly, apprentice, hourly, commissioned,
maternity-leave and director contracts, terminations after the 13th's advance, admissions on edge days,
dependants, overtime, raises, vacations, sickness leaves, terminations by every reason), the month helpers, and the
statements that insert them into a demo database as copies of its contracts.
"""

import calendar
import datetime
from decimal import Decimal as D

import lei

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
PRO_LABORE = 5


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
        return he, lei.dsr(he, y, m) if self.vacation_days(ref) < 30 else D(0)

    def vacation_days(self, ref):
        """The days of the month the vacation takes. With 30 or more, the commercial month (CLT art. 64)
        has no day of salary and its Sundays and holidays are vacation days, paid by the vacation with the
        averages of the overtime (CLT art. 142 §5º): no paid rest on the month's overtime (Lei 605/1949
        art. 7º pays the rest once), as the company's item pays it only on days of salary."""
        if not self.vacation:
            return 0
        y, m = divmod(ref, 100)
        first, last = datetime.date(y, m, 1), datetime.date(y, m, calendar.monthrange(y, m)[1])
        a = max(first, self.vacation["inicio"])
        b = min(last, self.vacation["inicio"] + datetime.timedelta(days=self.vacation["dias"] - 1))
        return max(0, (b - a).days + 1)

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


class DirectorEmployee(Employee):
    """A director who is not an employee (a copy of the demo's director contract 11: category 721, the
    industrial director's function, paid a pro-labore instead of a salary, no union), drawn as a monthly
    employee with a director's pro-labore: no apprenticeship, vacation, termination, leave, overtime nor
    children of the family allowance; only the month's payroll is his (no 13th, no provisions)."""
    MODEL = 11

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.vacation = self.termination = self.leave = None
        self.overtime = {}
        self.children = 0
        base = D(rng.randrange(600000, 2500000, 101)) / 100
        self.salaries = [(self.salaries[0][0], base)] + [
            (eff, lei.r2(base * D(rng.choice(["1.04", "1.10"])))) for eff, _ in self.salaries[1:2] if eff.year == 2026]

    def owes13(self, y):
        return False


def kind_of(e):
    """The contract kind's mark in the branch counts ("" for the monthly)."""
    return (" (horista)" if hasattr(e, "rate_at") else " (comissionado)" if hasattr(e, "commissions")
            else " (licença-maternidade)" if hasattr(e, "maternity") else " (diretor)" if isinstance(e, DirectorEmployee)
            else "")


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


# The months of 2026 the company pays salary advances in (fewer months, fewer runs of the check).
ADVANCE_MONTHS = (202602, 202604, 202606, 202608, 202610, 202611, 202612)


def draw_salary_advances(emps, rng):
    """Salary advances (on the 15th) for about a quarter of the employees paid a salary (not the
    commissioned nor the directors): two of ADVANCE_MONTHS after the admission month and, where the year
    has them, the meetings with the vacation of the month (the advance before a vacation beginning after
    the 17th, else after it), with the termination of the month (the advance before a termination after
    the 15th, which then compensates it, or a termination first, after which nothing is advanced) and
    with December's 13th (before or after it). Drawn with a generator of their own, so the employees of
    a seed stay the same. Sets e.advances = {YYYYMM: order}."""
    for e in emps:
        e.advances = {}
        if hasattr(e, "commissions") or isinstance(e, DirectorEmployee) or rng.random() >= 0.25:
            continue
        months = [ref for ref in ADVANCE_MONTHS if e.active_in(ref) and ref > ym(e.adm)]
        v, t = e.vacation, e.termination
        pool = [ref for ref in months if not (t and ym(t["data"]) == ref)]
        for ref in rng.sample(pool, min(2, len(pool))):
            e.advances[ref] = "antes"
        if 202612 in pool and (202612 in e.advances or rng.random() < 0.5):
            e.advances[202612] = rng.choice(["antes_13", "depois_13"])
        if v and ym(v["inicio"]) in months and rng.random() < 0.8:
            late = v["inicio"].day > 17 and rng.random() < 0.5
            e.advances[ym(v["inicio"])] = "antes_ferias" if late else "depois_ferias"
        if t and ym(t["data"]) in months and rng.random() < 0.8:
            first = t["data"].day > 15 and rng.random() < 0.6
            e.advances[ym(t["data"])] = "antes_rescisao" if first else "depois_rescisao"


def draw_salary_advances_kinds(emps, rng):
    """Salary advances asked for about half of the directors and of the commissioned, in two of
    ADVANCE_MONTHS after the admission month, and December's before or after the 13th for the
    commissioned; drawn apart from the other employees' (draw_salary_advances leaves these out). Neither
    has a salary to advance a part of (the run checks that nothing is advanced)."""
    for e in emps:
        if not (hasattr(e, "commissions") or isinstance(e, DirectorEmployee)) or rng.random() >= 0.5:
            continue
        months = [ref for ref in ADVANCE_MONTHS if e.active_in(ref) and ref > ym(e.adm)]
        for ref in rng.sample(months, min(2, len(months))):
            e.advances[ref] = "antes"
        if hasattr(e, "commissions") and 202612 in e.advances:
            e.advances[202612] = rng.choice(["antes_13", "depois_13"])


# The one-off payroll's types and items of the demo company (db/demo/999_1140_folha_avulsa.sql).
TIPO_PLR, TIPO_GRATIFICACAO = 1, 2
PLR_DATES = (datetime.date(2025, 3, 20), datetime.date(2025, 8, 20), datetime.date(2026, 3, 20),
             datetime.date(2026, 8, 20))
BONUS_DATES = (datetime.date(2026, 4, 25), datetime.date(2026, 6, 25), datetime.date(2026, 9, 25))


def draw_oneoff(emps, rng):
    """Profit sharing for about a quarter of the employees (not the directors, who are not employees):
    one or both of the year's payments of March and August (Lei 10.101/2000 art. 3º §2º: at most two, a
    quarter apart), from below the exempt band to above the last; and a one-off bonus on the 25th of one
    month of 2026 for about a sixth, each paid while the employee is on the payroll (admitted before the
    date, not terminated in or before its month). Sets e.plr and e.bonus = {date: value}."""
    for e in emps:
        e.plr, e.bonus = {}, {}
        if isinstance(e, DirectorEmployee):
            continue
        def on_payroll(d):
            return e.adm < d and e.active_in(ym(d)) and not (e.termination and ym(e.termination["data"]) == ym(d))
        if rng.random() < 0.25:
            for d in PLR_DATES:
                if on_payroll(d) and rng.random() < 0.6:
                    e.plr[d] = D(rng.randrange(50000, 2200000, 17)) / 100
        if rng.random() < 0.17:
            d = rng.choice(BONUS_DATES)
            if on_payroll(d):
                e.bonus[d] = D(rng.randrange(30000, 900000, 13)) / 100


def oneoff_sql(emps):
    """The one-off launch plan of the drawn payments (QRHF_EMP_TPLANLANC_FA)."""
    out = []
    for e in emps:
        for tipo, verba, pays in ((TIPO_PLR, 1140, e.plr), (TIPO_GRATIFICACAO, 1141, e.bonus)):
            for d, v in sorted(pays.items()):
                out.append("insert into QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, "
                           f"BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) values (1, {e.code}, {verba}, {tipo}, "
                           f"{q(d.isoformat())}, 1, 0, {v}, {ym(d)});")
    out.append("commit;")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------- self-employed
FIRST_WORKER = 7001
WORKER_MONTHS = (202503, 202601, 202606, 202611)


class SelfEmployed:
    """A self-employed worker paid by RPA (a copy of the demo's 1180: class 1180, category 13, or of the
    carrier 1181: category 15, 20 % of the freight for the INSS, 10 % for the IRRF), with services of 1 to 3
    a month in some of WORKER_MONTHS, each paid two days after it within the month, and in some months
    another link that declared its contribution salary (up to past the ceiling)."""

    def __init__(self, code, rng):
        self.code = code
        self.carrier = rng.random() < 0.3
        self.other = {}
        self.services = []
        seq = 0
        for ref in sorted(rng.sample(WORKER_MONTHS, rng.randint(2, 3))):
            y, m = divmod(ref, 100)
            if rng.random() < 0.4:
                b = D(rng.randrange(150000, 950000, 23)) / 100
                self.other[ref] = b
            days = sorted(rng.sample(range(2, calendar.monthrange(y, m)[1] - 2), rng.randint(1, 3)))
            for d in days:
                seq += 1
                value = D(rng.randrange(50000, 1500000 if not self.carrier else 2500000, 7)) / 100
                self.services.append({"seq": seq, "ref": ref, "data": datetime.date(y, m, d),
                                      "pagamento": datetime.date(y, m, d + 2), "valor": value,
                                      "iss": rng.choice([0, 2, 5])})


def workers_sql(workers):
    """The workers, their other links and their services."""
    out = []
    for w in workers:
        out.append(f"insert into TTERCEIRO (BDCODTER, BDNOMTER, BDCPFTER) values ({w.code}, {q('Autônomo ' + str(w.code))}, "
                   f"{q(f'{800 + w.code // 1000}.{w.code % 1000:03d}.111-00')});")
        out.append(f"insert into TTERCEIRO_RH (BDCODTER, BDCODCLA) values ({w.code}, 1180);")
        if w.carrier:
            out.append("insert into QRH_BASE_TTERC_RPA (BDCODTER, BDCATEGORIACOL, BDPERTRANSPINSSTER, BDPERTRANSPIRTER) "
                       f"values ({w.code}, 15, 20, 10);")
        else:
            out.append(f"insert into QRH_BASE_TTERC_RPA (BDCODTER, BDCATEGORIACOL) values ({w.code}, 13);")
        for k, (ref, b) in enumerate(sorted(w.other.items())):
            out.append("insert into QRHF_BASE_TTERC_MVINC (BDCHAVE, BDCODEMP, BDCODCOL, BDTIPOCALC, BDREFERENCIA, BDCNPJVINC, "
                       f"BDBASEINSS, BDVALORINSS) values ({w.code * 10 + k}, NULL, {w.code}, 0, {ref}, '12.345.678/0001-90', "
                       f"{b}, {lei.inss(b, ref)});")
        for s in w.services:
            out.append("insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDREFSERV, BDDATASERV, BDDATAPAGSERV, "
                       f"BDVALORSERV, BDPERCISS, BDNRDOC, BDCODCID) values (1, {w.code}, {s['seq']}, {s['ref']}, "
                       f"{q(s['data'].isoformat())}, {q(s['pagamento'].isoformat())}, {s['valor']}, {s['iss']}, "
                       f"{q(str(w.code) + '-' + str(s['seq']))}, 3550308);")
    out.append("commit;")
    return "\n".join(out) + "\n"


class SpecialHourlyEmployee(HourlyEmployee):
    """A special hourly contract (a copy of the demo's contract 19: type 4, 36 weekly hours, 180 a month),
    paid as the hourly is, each day of the month, worked or its paid rest, for the normal day's hours (Lei
    605/1949 art. 7º b; 36 / 6 a day), the 13th, the vacation and the termination on the commercial month
    of 30 such days (CLT art. 64: 180 hours). Drawn as the hourly, without overtime (its hour is over 180,
    not the 220 the overtime of the check takes)."""
    MODEL = 19
    WEEKLY_HOURS = D(36)

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.overtime = {}


def special_hourly_sql(emps):
    """A special hourly contract's rate is its special hourly salary of activity 1 (QRH_EMP_TCOL_SHE, item 2),
    one row from each rate's effect."""
    out = []
    for e in emps:
        if isinstance(e, SpecialHourlyEmployee):
            for eff, rate in e.rates:
                out.append("insert into QRH_EMP_TCOL_SHE (BDCODEMP, BDCODCOL, BDCODSHE, BDDATAEFEITOHE, BDDATASHE, BDCODVER, "
                           f"BDDESCSHE, BDSALSHE) values (1, {e.code}, 1, {q(eff.isoformat())}, {q(eff.isoformat())}, "
                           f"{SALARIO_HORISTA}, 'Hora especial', {rate});")
    out.append("commit;")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------- intermittent
FIRST_INTERMITTENT = 8001
CONVOCATION_MONTHS = (202601, 202604, 202607, 202611)
HORAS_INTERMITENTE = 4


class IntermittentEmployee(Employee):
    """An intermittent contract (a copy of the demo's contract 10: hourly, no fixed hours) admitted in 2025,
    called for one convocation in three of CONVOCATION_MONTHS (from the 3rd to the 15th, 3 to 10 days,
    paid three days after its end), its hours typed on the convocation; no dependants, vacation, leave,
    termination nor overtime. Only its convocations are paid (no month's payroll of its own)."""
    MODEL = 10

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.vacation = self.termination = self.leave = None
        self.overtime = {}
        self.ir_dependants = self.children = 0
        self.adm = self.adm.replace(year=2025)
        rate = D(rng.randrange(1100, 4500, 1)) / 100
        self.rates = [(self.adm, rate)]
        if rng.random() < 0.4:
            self.rates.append((datetime.date(2026, rng.randint(2, 8), 1), lei.r2(rate * D("1.05"))))
        self.salaries = self.rates
        self.convocations = {}
        for ref in sorted(rng.sample(CONVOCATION_MONTHS, 3)):
            y, m = divmod(ref, 100)
            start = datetime.date(y, m, rng.randint(3, 15))
            end = start + datetime.timedelta(days=rng.randint(2, 9))
            self.convocations[ref] = {"codigo": m, "inicio": start, "fim": end, "pagamento": end + datetime.timedelta(days=3),
                                      "horas": D(rng.randint(8, 80))}

    def registered(self):
        return self.rates

    def rate_at(self, day):
        r = None
        for eff, v in self.rates:
            if eff <= day:
                r = v
        return r


def intermittent_sql(emps):
    """The convocations, their acceptances and their hours (the convocation's launch sheet)."""
    out = []
    for e in emps:
        for ref, c in sorted(e.convocations.items()):
            conv = c["inicio"] - datetime.timedelta(days=7)
            out.append("insert into QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATACONVTI, BDDATAINISERVTI, "
                       f"BDDATAFIMSERVTI, BDDATAPAGTI) values (1, {e.code}, {c['codigo']}, {q(conv.isoformat())}, "
                       f"{q(c['inicio'].isoformat())}, {q(c['fim'].isoformat())}, {q(c['pagamento'].isoformat())});")
            out.append("insert into QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, BDSTATUSACEITETI, "
                       f"BDDATAACEITETI) values (1, {e.code}, {c['codigo']}, {e.code * 100 + c['codigo']}, 2, "
                       f"{q((conv + datetime.timedelta(days=1)).isoformat())});")
            out.append("insert into QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, BDREFERENCIA) values "
                       f"(1, {e.code}, {c['codigo']}, {HORAS_INTERMITENTE}, {c['horas']});")
    out.append("commit;")
    return "\n".join(out) + "\n"


# --------------------------------------------------------------------------------------- complementary
# The collective agreement of the demo company (db/demo/956_acordo_coletivo_2026.sql): signed on
# 02/03/2026, a raise of 5 % on the salaries in force with effect from 01/2026, the differences of the
# months already paid (01/2026 and 02/2026) paid by complementary payrolls on 30/03/2026.
ACORDO = 1
ACORDO_ASSINATURA = datetime.date(2026, 3, 2)
ACORDO_EFEITO = datetime.date(2026, 1, 1)
ACORDO_MESES = (202601, 202602)
ACORDO_PAGAMENTO = datetime.date(2026, 3, 30)
ACORDO_AUMENTO = D("1.05")
# The agreement's plan of instalments (db/demo/passos/87_plano_de_parcelas.sql): the complementary of
# 02/2026 of some employees paid half on 30/04/2026 and half on 29/05/2026.
ACORDO_PARCELAS = ((1, D(50), datetime.date(2026, 4, 30)), (2, D(50), datetime.date(2026, 5, 29)))
ACORDO_MES_PARCELADO = 202602


class ComplementaryEmployee(Employee):
    """A monthly employee (a copy of contract 1) admitted in 2025, over the 2026 minimum wage, whose
    union's agreement raises his salary 5 % from 01/2026 once January and February were paid: the clerk
    registers the raise on the day it is signed (its effect in January), and the differences of the two
    months are paid by complementary payrolls of each month on 30/03/2026 (`calcular --folha complementar
    --adc 1`). Overtime in some of the months as drawn (the complementary pays it again at the raised
    hour); no apprenticeship, other raise, vacation, leave, termination, advance nor one-off payment."""

    def __init__(self, code, rng):
        super().__init__(code, rng)
        self.apprentice = False
        self.vacation = self.termination = self.leave = None
        if self.adm.year != 2025:
            self.adm = self.adm.replace(year=2025)
        base = max(self.salaries[0][1], D("1710.00"))
        # Some just under the family allowance's limit, which the raise passes.
        if self.children and rng.random() < 0.5:
            base = D(rng.randrange(189000, 198000, 7)) / 100
        self.salaries = [(self.adm, base)]
        self.raised = lei.r2(base * ACORDO_AUMENTO)
        self.overtime = {k: v for k, v in self.overtime.items() if k > ym(self.adm)}
        self.advances, self.plr, self.bonus = {}, {}, {}
        # Half have February's complementary paid in the agreement's instalments.
        self.parcelled = rng.random() < 0.5

    def register_raise(self):
        """The raise as the clerk registers it on the agreement's day: the salary history's row of the
        agreement's effect, and from then on the salary the month's payrolls take."""
        self.salaries.append((ACORDO_EFEITO, self.raised))
        return ("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
                f"values (1, {self.code}, {q(ACORDO_ASSINATURA.isoformat())}, {q(ACORDO_EFEITO.isoformat())}, "
                f"{self.raised}, 2);")
