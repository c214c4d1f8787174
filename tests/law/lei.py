"""The payroll law, as published, apart from the engine: the figures a monthly employee's payslips must
carry (normal month, 13th-salary advance and December, vacation), worked in exact decimals.

Written from the published rules only (the tables of the Portarias and laws named by each function).
Where the law leaves the employer a choice, the choice this company made is named in CHOICES and
followed here; the checker prints it with the difference it explains.
"""

import calendar
import datetime
from decimal import ROUND_DOWN, ROUND_HALF_UP, Decimal as D

ZERO = D("0.00")
# How often each branch of a rule was taken in a run, so that a run shows what it exercised.
COUNTS = {}


def seen(branch):
    COUNTS[branch] = COUNTS.get(branch, 0) + 1
CENT = D("0.01")


def r2(v):
    """Money to the cent, half up (the rounding of every published table's example)."""
    return D(v).quantize(CENT, rounding=ROUND_HALF_UP)


def trunc2(v):
    return D(v).quantize(CENT, rounding=ROUND_DOWN)


# The employer's choices the law leaves open, as this company has them.
CHOICES = {
    # The salary of an admission month: the month's salary over the month's calendar days, times the
    # days from the admission to the month's end (the other usage, the commercial month of 30 days,
    # is the law's for a month with vacation; CLT art. 64 leaves the admission month open).
    "saldo_salario_30": "salário do mês de admissão sobre os dias do mês (dias corridos)",
    # The month's payroll is paid in the following month (up to its 5th working day, CLT art. 459 §1º):
    # its IRRF takes the table and the reduction of the payment month (Lei 7.713/1988 art. 7º §1º).
    "pagamento": "folha do mês paga no mês seguinte: IRRF pela tabela do mês do pagamento",
    # The pro-labore of the directors who are not employees has its own payment date in the company's
    # parameters (BDPAGEMPCONTR): this company's, 1, pays it on the month's last working day, so its IRRF
    # takes the month's own table and reduction (Lei 7.713/1988 art. 7º §1º).
    "pagamento_diretor": "pró-labore pago no próprio mês (último dia útil): IRRF pela tabela do mês",
    # The 13th's advance of an employee admitted in the year is half the 13th of the twelfths he will
    # have served by December, the admission month counting with 15 days (Lei 4.749/1965 art. 2º says
    # half the month's salary; the law does not say whether the twelfths run to the payment or to
    # December).
    "adiantamento_avos": "adiantamento do 13º sobre os avos do ano até dezembro",
    # The termination is paid in its own month (CLT art. 477 §6º: within 10 days), its IRRF by that month.
    # Whether the indemnified notice is in the INSS base is disputed since Decreto 6.727/2009 revoked
    # the exclusion of Decreto 3.048 art. 214 §9º V f: the reference follows the INSS incidence of the
    # company's notice item (500; this company's: none). It is in the FGTS base (Súmula 305 TST).
    "aviso_inss": "aviso prévio indenizado na base do INSS conforme a incidência do item 500 da empresa (nenhuma)",
    # The concession period of a vested vacation that ends within the indemnified notice's projection
    # makes it due in double (CLT art. 137 with art. 487 §1º, the notice integrating the service time);
    # the other reading counts only to the termination day.
    "dobra_projecao": "férias em dobro quando o período concessivo acaba na projeção do aviso",
    # The agreed termination (CLT art. 484-A) pays half the indemnified notice; the law does not say
    # whether its projection in the service time (art. 487 §1º) is halved too: the reference projects
    # the notice's whole days (Lei 12.506/2011).
    "acordo_projecao": "no acordo, metade do aviso indenizado, projetado pelos seus dias inteiros",
    # The net pay of each payslip is rounded up to the whole real; the rounding is paid as an earning
    # and taken back from the next payslip of the same kind.
    "arredondamento": "líquido arredondado para cima, ao real inteiro, e descontado no mês seguinte",
    # The averages of variable pay the vacation (CLT art. 142 §5º), the 13th (Lei 4.090; Decreto
    # 57.155/1965 art. 2º; Súmula 45 TST) and the termination take: the law says the habitual overtime
    # integrates them, not over which months nor how. This company's union plan (the averages plan its
    # union record names) averages the VALUES paid: the vacation's over the 12 months worked before it
    # (before the termination, the termination month counting when 15 days or more were worked in it),
    # the 13th's over the months of the year to November (the termination month under the same rule),
    # each sum over the months of the window that count as worked (15 days or more of service, as Lei
    # 4.090 art. 1º §2º and CLT art. 146 count them); the overtime by the higher of that average and the
    # average of the 6 highest months, its paid rest apart by the plain average; each rounded to the cent.
    "medias": "médias das horas extras pelos valores pagos, plano da convenção: 12 meses trabalhados antes "
              "das férias ou da rescisão, o ano até novembro no 13º; horas extras pela maior entre a média "
              "e a dos 6 maiores meses, DSR pela média",
    # The advance of the 13th carries the averages only for the commissioned employees (the company's
    # exclusion of its averages item from the advance); Lei 4.749/1965 art. 2º says half the salary.
    "medias_adiantamento": "médias no adiantamento do 13º só para comissionados (exclusão da empresa)",
    # The monthly provisions accrue the 13th and the vacation as they would be paid (CPC 33), averages
    # of the variable pay included (Súmula 45 TST; CLT art. 142 §5º); no rule says over which months an
    # accrual averages. This company's union plan (its 13th and vacation rows) takes them up to the
    # month provisioned, that month included: the 13th's over the months of its year, the vacation's
    # over the plan's 12 months, each over the months that count as worked, the overtime by the higher of
    # the average and that of the 6 highest months, its paid rest by the average, in the twelfths accrued.
    "medias_provisao": "médias das provisões até o mês provisionado, inclusive: do 13º no ano, das férias "
                       "nos 12 meses do plano; meses trabalhados, nos avos",
}

# ---------------------------------------------------------------------------------------------------
# INSS, employee's contribution (Lei 8.212/1991 art. 20 and art. 28; EC 103/2019 art. 28 progressive
# rates from 03/2020). Tables by reference month (competência), the slices of each Portaria:
#   202501: Portaria Interministerial MPS/MF nº 6, de 10/01/2025, Anexo II
#   202601: Portaria Interministerial MPS/MF nº 13, de 09/01/2026, art. 7º and Anexo II
# Each rate applies only to its slice; the exact sum is rounded once, half up, at the end.
INSS_TABLES = [
    (202003, [("1045.00", "7.5"), ("2089.60", "9"), ("3134.40", "12"), ("6101.06", "14")]),
    (202101, [("1100.00", "7.5"), ("2203.48", "9"), ("3305.22", "12"), ("6433.57", "14")]),
    (202201, [("1212.00", "7.5"), ("2427.35", "9"), ("3641.03", "12"), ("7087.22", "14")]),
    (202301, [("1302.00", "7.5"), ("2571.29", "9"), ("3856.94", "12"), ("7507.49", "14")]),
    (202305, [("1320.00", "7.5"), ("2571.29", "9"), ("3856.94", "12"), ("7507.49", "14")]),
    (202401, [("1412.00", "7.5"), ("2666.68", "9"), ("4000.03", "12"), ("7786.02", "14")]),
    (202501, [("1518.00", "7.5"), ("2793.88", "9"), ("4190.83", "12"), ("8157.41", "14")]),
    (202601, [("1621.00", "7.5"), ("2902.84", "9"), ("4354.27", "12"), ("8475.55", "14")]),
]


def _table(tables, ref):
    chosen = None
    for start, t in tables:
        if ref >= start:
            chosen = t
    if chosen is None:
        raise ValueError(f"sem tabela para {ref}")
    return chosen


def inss_ceiling(ref):
    return D(_table(INSS_TABLES, ref)[-1][0])


def inss(base, ref):
    """The employee's INSS on the month's contribution salary `base` (capped at the ceiling)."""
    if D(base) > inss_ceiling(ref):
        seen("INSS no teto")
    base = min(D(base), inss_ceiling(ref))
    total = D(0)
    lower = D(0)
    for upper, rate in _table(INSS_TABLES, ref):
        upper = D(upper)
        if base > lower:
            total += (min(base, upper) - lower) * D(rate) / 100
        lower = upper
    return r2(total)


# ---------------------------------------------------------------------------------------------------
# IRRF on wages (Lei 7.713/1988 art. 7º; Lei 11.482/2007 art. 1º), table by PAYMENT month:
#   202402-202504: item XI (Lei 14.848/2024); 202505 on: item XII (MP 1.294/2025 -> Lei 15.191/2025).
# Rows: (upper limit or None, rate %, deduction).
IRRF_TABLES = [
    (202402, [("2259.20", "0", "0"), ("2826.65", "7.5", "169.44"), ("3751.05", "15", "381.44"),
              ("4664.68", "22.5", "662.77"), (None, "27.5", "896.00")]),
    (202505, [("2428.80", "0", "0"), ("2826.65", "7.5", "182.16"), ("3751.05", "15", "394.16"),
              ("4664.68", "22.5", "675.49"), (None, "27.5", "908.73")]),
]
# Dependant deduction, Lei 9.250/1995 art. 4º III (redação Lei 13.149/2015): 189.59 a month.
DEPENDANT = D("189.59")
# Simplified monthly discount, Lei 9.250/1995 art. 4º §2º (redação Lei 14.663/2023): 25 % of the upper
# limit of the zero band, instead of all legal deductions, when it is better for the taxpayer.
SIMPLIFIED = [(202402, D("564.80")), (202505, D("607.20"))]
# Lei 9.430/1996 art. 67: tax of 10.00 or less is not withheld.
MINIMUM_WITHHOLDING = D("10.00")


def irrf_table_tax(base, pay_ref):
    base = D(base)
    if base <= 0:
        return ZERO
    for upper, rate, ded in _table(IRRF_TABLES, pay_ref):
        if upper is None or base <= D(upper):
            return max(ZERO, r2(base * D(rate) / 100 - D(ded)))
    raise AssertionError


def reduction_2026(gross, tax, pay_ref):
    """Lei 9.250/1995 art. 3º-A (Lei 15.270/2025, IN RFB 2.299/2025): from 01/2026 the tax of the
    normal table is reduced, by the month's gross taxable income, capped at that tax (§1º):
    up to 5,000.00 up to 312.89 (tax zero); 5,000.01 to 7,350.00: 978.62 - 0.133145 x income
    (rounded half up to the cent); above 7,350.00 none (§2º)."""
    if pay_ref < 202601:
        return ZERO
    gross = D(gross)
    if gross <= D("5000.00"):
        red = D("312.89")
    elif gross <= D("7350.00"):
        red = max(ZERO, r2(D("978.62") - D("0.133145") * gross))
    else:
        red = ZERO
    return min(tax, red)


def irrf(gross, inss_paid, dependants, pay_ref, simplified_allowed=True, other_deductions=ZERO, exclusive=False):
    """IRRF withheld on `gross` taxable income paid in `pay_ref`: the legal deductions (INSS paid,
    dependants, alimony...) or, when the employee uses it, the simplified discount, whichever gives
    the smaller tax; the 2026 reduction; nothing withheld at 10.00 or less, save on income taxed
    exclusively at source (the 13th salary, Lei 7.713 art. 26): art. 67 of Lei 9.430/1996 waives only
    the tax on income that enters the annual adjustment.
    Returns (tax, base used)."""
    gross = D(gross)
    legal_base = gross - D(inss_paid) - DEPENDANT * dependants - D(other_deductions)
    candidates = [(legal_base, irrf_table_tax(legal_base, pay_ref))]
    simp = None
    for start, v in SIMPLIFIED:
        if pay_ref >= start:
            simp = v
    if simplified_allowed and simp is not None:
        sb = gross - simp
        candidates.append((sb, irrf_table_tax(sb, pay_ref)))
    best = None
    for base, tax in candidates:
        tax = tax - reduction_2026(gross, tax, pay_ref)
        if best is None or tax < best[0]:
            best = (tax, base)
    tax, base = best
    if simplified_allowed and simp is not None and len(candidates) == 2 and candidates[1][1] < candidates[0][1]:
        seen("IRRF desconto simplificado")
    if dependants:
        seen("IRRF com dependentes")
    if pay_ref >= 202601 and gross <= D("7350.00") and candidates[0][1] > 0:
        seen("IRRF redução de 2026")
    if ZERO < tax <= MINIMUM_WITHHOLDING:
        seen("IRRF de 10,00 ou menos" + (" retido (exclusivo)" if exclusive else " dispensado"))
    if tax <= MINIMUM_WITHHOLDING and not exclusive:
        tax = ZERO
    return tax, max(ZERO, base)


# ---------------------------------------------------------------------------------------------------
# FGTS, Lei 8.036/1990 art. 15: 8 % of the remuneration of the month (13th included); apprentices 2 %
# (art. 15 §7º, Lei 10.097/2000); the items excluded from the INSS base are excluded (art. 15 §6º).
def fgts(base, apprentice):
    return r2(D(base) * (D("0.02") if apprentice else D("0.08")))


# Family allowance (Lei 8.213/1991 arts. 65-66; quotas and limit of each year's Portaria):
#   202501: 65.00 up to 1,906.04 (Portaria Interministerial MPS/MF 6/2025)
#   202601: 67.54 up to 1,980.38 (Portaria Interministerial MPS/MF 13/2026)
# one quota per child up to 14; proportional to the days of the admission month (Decreto 3.048/1999
# art. 84 §... as the Portarias remind).
SALFAM = [(202401, D("62.04"), D("1819.26")), (202501, D("65.00"), D("1906.04")),
          (202601, D("67.54"), D("1980.38"))]


def salfam(remuneration, children, ref, days=30, of=30):
    quota = limit = None
    for start, q, lim in SALFAM:
        if ref >= start:
            quota, limit = q, lim
    if children == 0 or D(remuneration) > limit:
        return ZERO
    seen("salário-família pago")
    return r2(quota * children * days / of)


# ---------------------------------------------------------------------------------------------------
# Holidays where the company works (Campinas/SP): national (Lei 662/1949 as Lei 10.607/2002; Lei
# 6.802/1980; Lei 14.759/2023), Good Friday (Lei 9.093/1995 art. 2º), SP's 9 July (Lei estadual
# 9.497/1997) and Campinas's 8 December (its municipal law).
def holidays(year):
    fixed = [(1, 1), (4, 21), (5, 1), (7, 9), (9, 7), (10, 12), (11, 2), (11, 15), (11, 20), (12, 8), (12, 25)]
    good_friday = {2025: (4, 18), 2026: (4, 3), 2027: (3, 26)}[year]
    return {datetime.date(year, m, d) for m, d in fixed + [good_friday]}


def rest_days(year, month):
    """Sundays and holidays of the month (Lei 605/1949 arts. 1º and 7º): the paid rest."""
    hs = holidays(year)
    n = 0
    for d in range(1, calendar.monthrange(year, month)[1] + 1):
        day = datetime.date(year, month, d)
        if day.weekday() == 6 or day in hs:
            n += 1
    return n


def hours(hhmm):
    """A reference typed hh.mm (10.30 is 10h30) as hours."""
    hhmm = D(hhmm)
    whole = int(hhmm)
    return D(whole) + (hhmm - whole) * 100 / 60


def overtime(salary, monthly_hours, hhmm, pct):
    """CLT art. 59 §1º: the hour at least 50 % over the normal hour (salary / monthly hours)."""
    hhmm = D(hhmm)
    minutes = int(hhmm) * 60 + int((hhmm - int(hhmm)) * 100)
    # One division, so that no intermediate quotient is cut: salary x (100 + pct) x minutes over
    # monthly hours x 60 x 100.
    return r2(D(salary) * (100 + D(pct)) * minutes / (D(monthly_hours) * 60 * 100))


def dsr(variable, year, month):
    """Lei 605/1949 art. 7º a) (and Súmula 172 TST): the paid rest on overtime, the overtime over the
    working days of the month times its Sundays and holidays."""
    days = calendar.monthrange(year, month)[1]
    rest = rest_days(year, month)
    return r2(D(variable) * rest / (days - rest))


# ---------------------------------------------------------------------------------------------------
def months_worked_13(adm, year, upto_month, end=None):
    """Lei 4.090/1962 art. 1º §§1º-2º: a twelfth per month of service in the year, the fraction of
    15 days or more counting as a whole month."""
    n = 0
    for m in range(1, upto_month + 1):
        first = datetime.date(year, m, 1)
        last = datetime.date(year, m, calendar.monthrange(year, m)[1])
        start = max(first, adm)
        stop = min(last, end) if end else last
        if stop < start:
            continue
        if (stop - start).days + 1 >= 15:
            n += 1
    return n


def variable_average(he, dsr, months, best=6):
    """CHOICES medias: the average of the overtime `he` and of its paid rest `dsr` ({YYYYMM: value
    paid}) over `months`, the months of the window that count as worked (the divisor): the overtime by
    the higher of the plain average and that of the `best` highest months (the months with none
    counting as zero), the paid rest by the plain average, each to the cent."""
    n = len(months)
    if n == 0:
        return ZERO
    vals = sorted((D(he.get(k, 0)) for k in months), reverse=True)
    plain = sum(vals, D(0)) / n
    top = sum(vals[:best], D(0)) / min(n, best)
    avg_he = r2(max(plain, top))
    if top > plain:
        seen("médias: 6 maiores meses")
    return avg_he + r2(sum((D(dsr.get(k, 0)) for k in months), D(0)) / n)


def admission_days(adm, year, month):
    """The days due of the month in the admission month, and the days they are over (CHOICES
    saldo_salario_30): (n, d), the salary times n / d (a full month is 30 / 30)."""
    if (adm.year, adm.month) != (year, month):
        return (30, 30) if (adm.year, adm.month) < (year, month) else (0, 30)
    days = calendar.monthrange(year, month)[1]
    return (days - adm.day + 1, days)


# ---------------------------------------------------------------------------------------------------
# Hourly contracts (horista). The hourly worker is paid the hours of his normal working day for each
# day worked and, for each weekly rest and holiday, the hours of his normal working day too (Lei
# 605/1949 art. 7º b; art. 1º, the rest on Sundays and holidays). His 44 weekly hours (CLT art. 58;
# CF art. 7º XIII) fall on the 6 working days of the week (CHOICES horista_jornada), so every day of the
# month, worked or paid as rest, is paid 44 / 6 hours. The commercial month of an hourly rate is 30
# times that day (CLT art. 64: 220 hours), the month the 13th (Lei 4.090/1962 art. 1º §1º), the
# vacation (CLT art. 142 §1º: the hours of the concession at the rate then in force, the hours not
# varying) and the notice (CLT art. 487 §3º) take.
CHOICES["horista_jornada"] = ("horista: as 44 horas semanais nos 6 dias úteis da semana, cada dia do mês, "
                              "trabalhado ou de repouso, pago por 44/6 horas")


def hourly_days_pay(rate, weekly_hours, days):
    """The pay of `days` days of the month (worked or paid rest) of an hourly worker: the rate times
    the normal day's hours (weekly hours / 6) times the days (Lei 605/1949 art. 7º b)."""
    seen("horista: mês pelas horas e repousos")
    return r2(D(rate) * D(weekly_hours) * days / 6)


def hourly_month(rate, weekly_hours):
    """The commercial month of an hourly worker (CLT art. 64): 30 normal days of weekly hours / 6."""
    return r2(D(rate) * D(weekly_hours) * 30 / 6)


# The month the 13th's advance is paid (Lei 4.749/1965 art. 2º: between February and November, at the
# employer's choice): this company pays it with the 20th of November; a termination after it deducts
# it (art. 3º).
CHOICES["adiantamento_novembro"] = "adiantamento do 13º pago em novembro, até o dia 20"


# ---------------------------------------------------------------------------------------------------
# Commissioned employees. The commission is salary (CLT art. 457 §1º); the paid weekly rest and the
# holidays are owed on it (Súmula 27 TST; Lei 605/1949 art. 7º), as on overtime (dsr above). The 13th of
# one paid only by commission is the average of the variable pay of the months worked to November
# (Decreto 57.155/1965 art. 2º), its advance half the average of the months before it (art. 3º §2º).

# Maternity leave (Lei 8.213/1991 arts. 71-72; CF art. 7º XVIII): 120 days of the whole remuneration,
# paid by the employer and offset against the contributions (art. 72 §1º); contribution salary (Lei
# 8.212 art. 28 §2º) and FGTS base (Lei 8.036 art. 15 §5º). Its months count in the 13th's twelfths
# (an interruption, not a suspension), their part of the 13th offset too.
def maternity_split(salary, leave_days, month_days):
    """The month's salary and maternity pay on the commercial month (CLT art. 64): 30 less the leave's
    days of salary, the rest maternity pay, a whole month away all of it maternity pay; the two add up
    to the month's salary (the whole remuneration, art. 72), the salary taking what the rounded
    maternity pay leaves."""
    served = max(0, 30 - leave_days) if leave_days < month_days else 0
    seen("licença-maternidade: mês")
    maternity = r2(D(salary) * (30 - served) / 30)
    return r2(D(salary) - maternity), maternity


# ---------------------------------------------------------------------------------------------------
# Directors who are not employees (contribuintes individuais, Lei 8.212/1991 art. 12 V f): the pro-labore
# is no wage, so no FGTS (Lei 8.036 art. 15 §4º: only a director who opts), no family allowance (Lei
# 8.213 art. 65, the employee's), no 13th (Lei 4.090, the employee's). The company withholds the
# contribution from the pro-labore (Lei 10.666/2003 art. 4º): 20 % less the 45 % the company's own
# contribution allows, 11 % (Lei 8.212 art. 21 and art. 30 §4º), on the pro-labore up to the ceiling (art.
# 28 III and §5º), a flat rate, not the employee's progressive table.
def inss_director(base, ref):
    seen("diretor: INSS de 11 % até o teto")
    return r2(min(D(base), inss_ceiling(ref)) * D("0.11"))


# ---------------------------------------------------------------------------------------------------
# The salary advance (the "vale" of the middle of the month). No law obliges or sizes it: it is a part
# of the month's salary paid before the month's payroll, which the payroll then discounts (CLT art. 462:
# no discount from the salary save of advances; art. 477 §5º: a termination compensates it). This
# company advances a percentage of the month's salary (its calculation parameter BDPERCADSAL, 40 %) on
# the 15th; the reference takes the percentage of the salary the month's payroll will pay as salary
# (the days of a vacation, a sickness benefit or a maternity leave are paid otherwise).
CHOICES["adiantamento_salarial"] = ("adiantamento salarial no dia 15: o percentual da empresa (BDPERCADSAL) do "
                                    "salário que a folha do mês pagará como salário")


def salary_advance(salary_due, pct):
    seen("adiantamento salarial")
    return r2(D(salary_due) * D(pct) / 100)


def salary_advance_irrf(earlier_gross, earlier_inss, advance, dependants, pay_ref, simplified_allowed=True):
    """Decreto 9.580/2018 (RIR/2018) art. 678: an advance of a month's income is not taxed when the
    month's income is paid whole within the month; when it is not (this company pays the month's payroll
    in the following month, CHOICES pagamento), the tax is due at once on the advance (§1º), the month's
    payments taken together (art. 677 with Lei 7.713/1988 art. 7º §1º: the table on the sum of the
    month's payments, less the tax already withheld in it). `earlier_gross` and `earlier_inss`: what the
    previous month's payroll paid in this month (its taxable income less the advance it discounted, and
    the INSS it withheld). Returns the tax the advance owes."""
    before, _ = irrf(earlier_gross, earlier_inss, dependants, pay_ref, simplified_allowed)
    total, _ = irrf(D(earlier_gross) + D(advance), earlier_inss, dependants, pay_ref, simplified_allowed)
    if total > before:
        seen("adiantamento salarial: IRRF devido (RIR/2018 art. 678 §1º)")
    return max(ZERO, total - before)


# ---------------------------------------------------------------------------------------------------
# Profit sharing (PLR, Lei 10.101/2000). Not remuneration: no INSS (art. 3º caput; Lei 8.212/1991 art.
# 28 §9º j) and no FGTS; taxed exclusively at source, apart from the other income, by the annual table of
# its annex (art. 3º §5º, redação Lei 12.832/2013), with no deduction of dependants nor the simplified
# discount (only alimony, §8º, none here); a second payment of the same year recalculates the tax on the
# year's total by the table then in force, less the tax withheld on the earlier one (§6º). At most two
# payments a year, a quarter apart at least (§2º). Tables by PAYMENT month, rows (upper limit or None,
# rate %, deduction):
#   202305: Lei 14.663/2023 annex (MP 1.171/2023)
#   202402: Lei 14.848/2024 annex (MP 1.206/2024)
#   202505: Lei 15.191/2025 annex (MP 1.294/2025); unchanged in 2026 (Lei 15.270/2025 amends the
#           monthly table's reduction only)
# (each band's deduction checked for continuity at its lower edge: 9,922.28 x 7.5 % - 616.08 = 128.09 =
# 9,922.28 x 15 % - 1,360.25).
PLR_TABLES = [
    (202305, [("7407.11", "0", "0"), ("9922.28", "7.5", "555.53"), ("13167.00", "15", "1299.70"),
              ("16380.38", "22.5", "2287.23"), (None, "27.5", "3106.25")]),
    (202402, [("7640.80", "0", "0"), ("9922.28", "7.5", "573.06"), ("13167.00", "15", "1317.23"),
              ("16380.38", "22.5", "2304.76"), (None, "27.5", "3123.78")]),
    (202505, [("8214.40", "0", "0"), ("9922.28", "7.5", "616.08"), ("13167.00", "15", "1360.25"),
              ("16380.38", "22.5", "2347.78"), (None, "27.5", "3166.80")]),
]


def plr_tax(year_total, pay_ref):
    """The exclusive tax on the year's profit sharing `year_total` paid up to `pay_ref` (Lei 10.101 art.
    3º §§5º-6º), before deducting what the year's earlier payments withheld."""
    year_total = D(year_total)
    for upper, rate, ded in _table(PLR_TABLES, pay_ref):
        if upper is None or year_total <= D(upper):
            tax = max(ZERO, r2(year_total * D(rate) / 100 - D(ded)))
            seen("PLR: tabela exclusiva " + ("isenta" if tax == 0 else f"{rate} %"))
            return tax
    raise AssertionError


# A one-off bonus (gratificação) is remuneration (CLT art. 457 §1º): it bears the employee's INSS of its
# competence (Lei 8.212 art. 28 I; the month's contribution salary is the salary and the bonus together,
# the table on the whole, so the bonus owes what it adds) and FGTS (Lei 8.036 art. 15), and IRRF by the
# monthly table on the month's payments together (Lei 7.713/1988 art. 7º §1º; RIR/2018 arts. 677-678), less
# what was withheld on them: the previous month's payroll, paid in the bonus's month (CHOICES pagamento),
# on the whole month it pays, the advance inside it (the company withholds nothing on the advance, whose
# income its month's payroll taxes: `adiantamento-salarial|IRRF*` in DIFERENCAS.md), as the reference
# taxes that payroll (check_normal). Profit sharing stays apart (Lei 10.101 art. 3º §5º, plr_tax).
CHOICES["gratificacao_mes"] = ("gratificação avulsa: IRRF sobre os pagamentos do mês juntos, a folha do mês anterior paga "
                               "no mês pelo seu mês inteiro (o adiantamento dentro dela), menos o que ela reteve")
def bonus_inss(month_base, bonus, ref):
    seen("gratificação avulsa: INSS do acréscimo na competência")
    return max(ZERO, inss(D(month_base) + D(bonus), ref) - inss(month_base, ref))


def bonus_irrf(earlier_gross, earlier_inss, bonus, bonus_inss_paid, dependants, pay_ref, simplified_allowed=True):
    before, _ = irrf(earlier_gross, earlier_inss, dependants, pay_ref, simplified_allowed)
    total, _ = irrf(D(earlier_gross) + D(bonus), D(earlier_inss) + D(bonus_inss_paid), dependants, pay_ref, simplified_allowed)
    return max(ZERO, total - before)


# ---------------------------------------------------------------------------------------------------
# Self-employed services paid by the company (contribuinte individual, Lei 8.212/1991 art. 12 V h). The
# company withholds 11 % of the remuneration (Lei 10.666/2003 art. 4º; Lei 8.212 art. 30 §4º: the 20 % less
# the 45 % of the company's own contribution), on the contribution salary capped at the ceiling (art. 28
# III and §5º), which the person's other links of the month (declared to the company) and the month's
# earlier services have already used (IN RFB 2.110/2022 arts. 64-66). A road carrier's contribution salary
# is 20 % of the freight (Decreto 3.048/1999 art. 201 §4º) and he owes SEST 1.5 % and SENAT 1.0 % on it
# (Lei 8.706/1993 art. 7º I). The IRRF is the monthly table's (Lei 7.713/1988 art. 7º II) on the month's
# payments of the company to the person (§1º) less the INSS withheld (Lei 9.250 art. 4º IV), or less the
# simplified discount when better (art. 4º §2º), with the 2026 reduction (art. 3º-A), less what the month's
# earlier payments withheld; a carrier's income is 10 % of the freight (Lei 7.713 art. 9º). ISS at the
# service's municipal rate (LC 116/2003).
CHOICES["sest_senat"] = "SEST/SENAT sobre os 20 % do frete, sem o teto do salário de contribuição"


def contributor_inss(base_left, value, carrier, ref):
    """The contribution salary and the 11 % of one service, given the ceiling's share still free
    (`base_left`): (base, inss)."""
    base = r2(D(value) * D("0.20")) if carrier else D(value)
    base = max(ZERO, min(base, D(base_left)))
    seen("autônomo: INSS de 11 %" + (" no limite do teto" if base < (r2(D(value) * D("0.20")) if carrier else D(value)) else ""))
    return base, r2(base * D("0.11"))


# ---------------------------------------------------------------------------------------------------
# Intermittent work (CLT art. 452-A, Lei 13.467/2017): each convocation is paid at the end of its period
# of service (§6º) with the hours' pay at the hourly rate (caput), the paid weekly rest on it (Lei
# 605/1949 art. 7º), the proportional vacation with its third and the proportional 13th; the employer
# withholds the INSS and deposits the FGTS of the month's amounts (§8º). This company's rules (CHOICES
# intermitente): the rest one sixth of the hours' pay (a rest for each six days worked), the vacation and
# the 13th one twelfth of the hours and the rest each; the vacation and its third are paid during the
# contract, not indemnified at its end, so they are remuneration in the INSS, IRRF and FGTS bases
# (Decreto 3.048/1999 art. 214 §9º IV d excludes only the vacation indemnified); the 13th apart (Lei 8.212
# art. 28 §7º; IRRF exclusive at source, Lei 7.713 art. 26) and in the FGTS (Lei 8.036 art. 15, the 13th
# included).
CHOICES["intermitente"] = ("intermitente: DSR de 1/6 das horas, férias e 13º de 1/12 das horas e do DSR; férias e 1/3 "
                           "pagos na convocação como remuneração (INSS, IRRF, FGTS)")


def intermittent_pay(rate, hours):
    """The convocation's items: {hours, dsr, ferias, terco, decimo}."""
    seen("intermitente: convocação")
    pay = r2(D(rate) * D(hours))
    dsr = r2(pay / 6)
    fer = r2((pay + dsr) / 12)
    return {"horas": pay, "dsr": dsr, "ferias": fer, "terco": r2(fer / 3), "decimo": r2((pay + dsr) / 12)}


# ---------------------------------------------------------------------------------------------------
# Complementary payrolls: the differences of a month already paid (a raise of a collective agreement with
# effect in months past, CLT art. 611 and art. 7º XXVI CF), paid in a later month by a payroll of that
# month. Each earning is what the month owes at the new salary less what its payrolls paid (the salary,
# the overtime at the raised hour, CLT art. 59 §1º, its paid rest, Lei 605/1949 art. 7º). The
# contributions follow the competence the pay is of (Lei 8.212/1991 art. 28 I: the remuneration "devida"
# in the month; its collection by the 20th of the month after the agreement, art. 30 I b with the
# eSocial's S-1200 of the earlier period, grupo infoPerAnt): the month's INSS is redone on its whole
# contribution salary and the complementary withholds what that adds to what was withheld; the family
# allowance follows the month's new remuneration (Lei 8.213 art. 66; Portaria MPS/MF of the year), the
# quota paid and no longer due taken back. The FGTS is 8 % of the remuneration the complementary pays
# (Lei 8.036/1990 art. 15, "paga ou devida"). The IRRF follows the cash (Lei 7.713/1988 art. 7º §1º): the
# differences of the current year are income of the month they are paid in, taxed by the monthly table
# on that month's payments together (the earlier month's payroll paid in it, CHOICES pagamento, and the
# month's earlier complementary payrolls), less what those withheld; they are not accumulated income
# (Lei 7.713 art. 12-A; IN RFB 1.500/2014 art. 36: only the income of earlier calendar years is taxed
# apart as RRA).
CHOICES["complementar"] = ("folha complementar: INSS e salário-família da competência refeitos sobre o mês inteiro, "
                           "menos o já retido e pago; IRRF pelo mês do pagamento, somado ao que nele já se pagou; "
                           "FGTS de 8 % da diferença")


def complementary_inss(month_base_before, month_base_after, ref):
    """The INSS the complementary withholds: the table of the competence on the month's whole new base,
    less the contribution the month's payroll withheld."""
    seen("complementar: INSS da competência refeito")
    return max(ZERO, inss(month_base_after, ref) - inss(month_base_before, ref))


def complementary_irrf(earlier_gross, earlier_inss, earlier_withheld, gross, inss_paid, dependants, pay_ref,
                       simplified_allowed=True):
    """The IRRF of a complementary paid in `pay_ref`: the table on the month's payments together (the
    earlier ones and this), less what the earlier ones withheld (Lei 7.713/1988 art. 7º §1º)."""
    total, _ = irrf(D(earlier_gross) + D(gross), D(earlier_inss) + D(inss_paid), dependants, pay_ref, simplified_allowed)
    if total > earlier_withheld:
        seen("complementar: IRRF no mês do pagamento")
    return max(ZERO, total - D(earlier_withheld))


# The 13th's difference a complementary of an intermittent convocation pays: the 13th is taxed exclusively
# at source, apart from the other income, when it is paid (Lei 7.713/1988 art. 26; RIR/2018 art. 700); the
# law does not say how a later difference of it is taxed: the reference redoes the tax on the convocation's
# whole 13th (the one paid and the difference) by the table of the difference's payment month, less what
# the convocation withheld, as the month's INSS is redone on its whole.
CHOICES["complementar_13"] = ("diferença do 13º na complementar: IRRF exclusivo refeito sobre o 13º inteiro pela tabela do "
                              "mês do pagamento, menos o retido")


# A complementary paid in instalments (the agreement's plan, CLT art. 611: the agreement may set when the
# differences are paid): each instalment is the plan's percentage of each figure of the whole, the last
# the rest, so the employee is paid the whole difference. The IRRF of an instalment is due when it is
# paid (Lei 7.713/1988 art. 7º §1º, each payment), in its month; the reference holds the split of the
# whole the payslip withheld, not yet the tax of each instalment's month.
CHOICES["complementar_parcelas"] = ("complementar parcelada: cada parcela o percentual do plano de cada valor, a última "
                                    "o resto; o IRRF de cada parcela não conferido pelo mês do seu pagamento")


# The termination of an intermittent contract (CLT art. 452-A; Portaria MTb 349/2018 art. 5º): the vacation
# and the 13th were paid with each convocation (§6º), so the termination owes the notice, indemnified, and
# the FGTS fine, on the average of the remuneration received in the months of the last twelve in which the
# employee was paid (the contract's months when shorter). The notice has the days of Lei 12.506/2011 (30
# and 3 a full year of service), half of it in an agreement (CLT art. 484-A I a); the fine is 40 % of the
# contract's deposits (Lei 8.036/1990 art. 18 §1º), 20 % in an agreement (art. 484-A I b). The law does not
# say which items the average takes: the reference takes the convocations' pay for their hours and rest
# (and its complementary differences), not their vacation, third and 13th, which were paid apart.
CHOICES["intermitente_rescisao"] = ("rescisão do intermitente: aviso e multa sobre a média das horas e DSR recebidos nos "
                                    "meses pagos dos últimos 12 (Portaria MTb 349/2018 art. 5º)")


def notice_days(adm, end):
    """Lei 12.506/2011 art. 1º: 30 days and 3 for each full year of service, up to 90."""
    years = end.year - adm.year - ((end.month, end.day) < (adm.month, adm.day))
    return min(90, 30 + 3 * max(0, years))
