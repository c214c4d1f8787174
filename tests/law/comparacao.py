"""The comparison of the law check: every figure of a stored payslip (the month's payroll, the 13th's
advance and December's 13th, the vacation, the termination, the monthly provisions) against the
reference of the law (lei.py), to the cent, each difference kept with its rule.
"""

import calendar
import datetime
from decimal import Decimal as D

import lei
from empregados import (ARRED_D, ARRED_P, COMISSOES, DSR_COMISSOES, DSR_HE, FGTS, HE50, INSS, IRRF, PLAN,
                        PRO_LABORE, SALARIO, SALARIO_HORISTA, SALARIO_MATERNIDADE, SALFAM, add_years,
                        kind_of, months_back, months_between, prev_ref, ym)
from empregados import ACORDO_MESES, ACORDO_PAGAMENTO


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
        he, ds = e.variable_paid(ref)
        if vac_days >= 30:
            lei.seen("horas extras num mês só de férias")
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
    # What this payroll pays taxable, and the INSS it withholds, for the IRRF of next month's advance.
    state[("pago_normal", ref)] = (gross, inss_m)
    # The month's contribution salary, for a one-off bonus of the same competence.
    state[("base_inss_normal", ref)] = base_inss


# When the company pays its directors' pro-labore (CHOICES pagamento_diretor, read from its calculation
# parameters by execucao.company_settings): within the month, or with the employees' payroll in the next.
PAGAMENTO_DIRETOR = {"no_mes": False}


def pay_ref_director(ref):
    """The IRRF of the pro-labore follows its payment month (Lei 7.713/1988 art. 7º §1º)."""
    return ref if PAGAMENTO_DIRETOR["no_mes"] else pay_ref_normal(ref)


def check_director(e, ref, slip, diff, state):
    """The month of a director who is not an employee: the pro-labore of the month (the company's
    payroll pays it in the following month, CHOICES pagamento), the contribution withheld at 11 % up to
    the ceiling (lei.inss_director), the IRRF on it less that contribution and the dependants (or the
    simplified discount), and neither FGTS nor family allowance (lei.inss_director's note)."""
    y, m = divmod(ref, 100)
    kind = "normal"
    got = items(slip)
    sal = e.salary_at(datetime.date(y, m, calendar.monthrange(y, m)[1]))
    n, of = lei.admission_days(e.adm, y, m)
    # The pro-labore of the month he took office is the days in office (CHOICES saldo_salario_30).
    ctx = " (diretor)" + ("" if n == of else " (mês de admissão)")
    pro = sal if n == of else lei.r2(sal * n / of)
    diff.check(e.code, ref, kind, "pró-labore" + ctx, pro, got.get(PRO_LABORE), "Lei 8.212 art. 28 III; " + lei.CHOICES["saldo_salario_30"])
    diff.check(e.code, ref, kind, "salário" + ctx, 0, got.get(SALARIO), "Lei 8.212 art. 12 V f (diretor não empregado)")
    i = lei.inss_director(pro, ref)
    diff.check(e.code, ref, kind, "INSS" + ctx, i, got.get(INSS, D(0)), "Lei 8.212 arts. 21, 28 III, 30 §4º; Lei 10.666/2003 art. 4º")
    tax, _ = lei.irrf(pro, i, e.ir_dependants, pay_ref_director(ref), e.simplified)
    diff.check(e.code, ref, kind, "IRRF" + ctx, tax, got.get(IRRF), "Lei 7.713/1988 art. 7º; Lei 9.250 arts. 3º-A, 4º; Lei 9.430 art. 67")
    diff.check(e.code, ref, kind, "salário-família" + ctx, 0, got.get(SALFAM), "Lei 8.213 art. 65 (do empregado)")
    diff.check(e.code, ref, kind, "FGTS" + ctx, 0, D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15 §4º (diretor não optante)")
    prev = state.get("arred_normal", D(0))
    diff.check(e.code, ref, kind, "arredondamento descontado" + ctx, prev, got.get(ARRED_D), lei.CHOICES["arredondamento"])
    liq = D(str(slip.get("liquido", 0)))
    ar = got.get(ARRED_P, D(0))
    diff.check(e.code, ref, kind, "arredondamento" + ctx, net_rounding(liq - ar, D(0)), ar, lei.CHOICES["arredondamento"])
    state["arred_normal"] = ar
    lei.seen("diretor: mês")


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
        # The overtime of the months a retroactive raise reached was paid in part by their complementary
        # payrolls, at the raised hour: the variable pay as paid, of the months it complements (Súmula 45
        # TST; e.average takes each month's overtime at the salary in force, the raise's included).
        if hasattr(e, "raised") and y == 2026 and any(k in e.overtime for k in ACORDO_MESES):
            lei.seen("13º: médias com as horas extras da complementar")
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
        # The month's salary advance is taken back first, from the month's salary it advanced (CLT art. 462).
        net -= state.get(("adiantamento_liquido", ref), D(0))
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


def leave_in_window(e, window):
    """Whether a month of the averages' window takes in the employee's sickness leave, from the 15 days the
    employer pays (Lei 8.213/1991 art. 60 §3º) to the benefit's end."""
    if not getattr(e, "leave", None):
        return False
    months = set(months_between(e.leave[0] - datetime.timedelta(days=15), e.leave[1]))
    return any(k in months for k in window)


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
    if med and leave_in_window(e, provision_window_13(ref)):
        # Which months of a sickness leave the averages' divisor takes is not settled (DIFERENCAS.md).
        ctx += " (afastamento)"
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
    if avg and leave_in_window(e, window):
        # The same for the months of a sickness leave (DIFERENCAS.md).
        ctx += " (afastamento)"
    if getattr(e, "MODEL", None) == 19 and any(eff.year * 100 + eff.month == (ref + 1 if ref % 100 < 12 else ref + 89)
                                               for eff, _ in e.rates):
        # A special hourly rate raised from the next month's first day (DIFERENCAS.md).
        ctx += " (horista especial, véspera do reajuste)"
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


# --------------------------------------------------------------------------------------- salary advance
ADIANTAMENTO, ADIANTAMENTO_IR, IRRF_ADIANTAMENTO, DESCONTO_ADIANTAMENTO = 120, 121, 122, 125


def month_salary_due(e, ref, state):
    """The salary the month's payroll will pay as salary (as check_normal holds it): the commercial
    month less the vacation's or the sickness benefit's days (CLT art. 64), the admission month's days
    (CHOICES saldo_salario_30), an hourly contract's days and rests (Lei 605/1949 art. 7º b), the days
    out of a maternity leave (Lei 8.213 art. 72); and the context of the figure."""
    y, m = divmod(ref, 100)
    last = datetime.date(y, m, calendar.monthrange(y, m)[1])
    sal = e.salary_at(last)
    # The vacation's days in the month, known from its schedule (an advance may come before the vacation
    # is paid in the same month).
    vac_days = 0
    if e.vacation:
        d0 = e.vacation["inicio"]
        vac_days = sum(1 for k in range(e.vacation["dias"]) if ym(d0 + datetime.timedelta(days=k)) == ref)
    n, of = lei.admission_days(e.adm, y, m)
    salary = lei.r2(sal * (30 - vac_days) / 30) if vac_days else (sal if n == of else lei.r2(sal * n / of))
    ctx = " (mês com férias)" if vac_days else ""
    ben = e.benefit_days(ref)
    if ben:
        n, of = (max(0, 30 - ben), 30) if ben < calendar.monthrange(y, m)[1] else (0, 30)
        salary = lei.r2(sal * n / of)
        ctx = " (afastamento)"
    if hasattr(e, "rate_at"):
        mdays = calendar.monthrange(y, m)[1]
        served = mdays - vac_days if vac_days else (mdays if n == of else n)
        salary = lei.hourly_days_pay(e.rate_at(last), e.WEEKLY_HOURS, served)
        ctx += " (horista)"
    if hasattr(e, "maternity") and e.maternity_days(ref):
        salary, _ = lei.maternity_split(sal, e.maternity_days(ref), calendar.monthrange(y, m)[1])
        ctx = " (licença-maternidade)"
    return salary, ctx


def check_salary_advance(e, ref, slip, diff, state, pct):
    """The advance paid on the 15th (CHOICES adiantamento_salarial): the percentage of the month's salary
    due, its IRRF (RIR/2018 art. 678 §1º, lei.salary_advance_irrf), neither INSS nor FGTS (Lei 8.212 art.
    28 I and Lei 8.036 art. 15: both are due on the month's remuneration, which the payroll pays whole,
    the advance inside it), the net the advance less its IRRF; kept for the month's discount."""
    kind = "adiantamento-salarial"
    got = items(slip)
    due, ctx = month_salary_due(e, ref, state)
    adv = lei.salary_advance(due, pct)
    diff.check(e.code, ref, kind, "adiantamento" + ctx, adv, got.get(ADIANTAMENTO, D(0)) + got.get(ADIANTAMENTO_IR, D(0)),
               "CLT art. 462; " + lei.CHOICES["adiantamento_salarial"])
    # What the previous month's payroll paid in this month: its taxable income less the advance it
    # discounted (taxed when it was paid), and its INSS.
    prev = prev_ref(ref)
    pg, pinss = state.get(("pago_normal", prev), (D(0), D(0)))
    pg = max(D(0), pg - state.get(("adiantamento_salarial", prev), D(0)))
    tax = lei.salary_advance_irrf(pg, pinss, adv, e.ir_dependants, ref, e.simplified)
    got_ir = D(str(slip.get("irrf", 0)))
    diff.check(e.code, ref, kind, "IRRF" + ctx, tax, got_ir, "Decreto 9.580/2018 art. 678 §1º; Lei 7.713/1988 art. 7º §1º")
    diff.check(e.code, ref, kind, "INSS" + ctx, 0, D(str(slip.get("inss", 0))), "Lei 8.212 art. 28 I (na folha do mês)")
    diff.check(e.code, ref, kind, "FGTS" + ctx, 0, D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15 (na folha do mês)")
    # The net is the advance the law gives less the tax the advance withheld (its difference is the
    # IRRF's, above).
    diff.check(e.code, ref, kind, "líquido" + ctx, adv - got_ir, D(str(slip.get("liquido", 0))), "CLT art. 462")
    state[("adiantamento_salarial", ref)] = adv
    # The month's payroll discounts what was advanced, as paid (whatever the figure's own difference).
    state[("adiantamento_liquido", ref)] = D(str(slip.get("liquido", 0)))


def check_advance_discount(e, ref, slip, diff, kind, state):
    """The month's payroll, or the termination of the month, discounts the net advance paid in the month
    (CLT art. 462; art. 477 §5º), and nothing in a month without one."""
    y = ref // 100
    if y < 2026:
        return
    got = items(slip)
    paid = state.get(("adiantamento_liquido", ref))
    ctx = "" if paid is not None else " (sem adiantamento)"
    diff.check(e.code, ref, kind, "desconto do adiantamento salarial" + ctx, paid or 0, got.get(DESCONTO_ADIANTAMENTO),
               "CLT art. 462" + ("; art. 477 §5º" if kind.startswith("rescisao") else ""))


# --------------------------------------------------------------------------------------- one-off payroll
PLR, GRATIFICACAO = 1140, 1141


def check_plr(e, ref, slip, diff, state, value):
    """Profit sharing paid on its date (lei.plr_tax): the amount, the exclusive tax on the year's total
    less what the year's earlier payment withheld by the law, no INSS nor FGTS, the net."""
    kind = "avulsa-plr"
    y = ref // 100
    got = items(slip)
    diff.check(e.code, ref, kind, "participação nos lucros", value, got.get(PLR), "Lei 10.101/2000 art. 3º")
    total = state.get(("plr_ano", y), D(0)) + value
    earlier = state.get(("plr_irrf_ano", y), D(0))
    tax = max(D(0), lei.plr_tax(total, ref) - earlier)
    ctx = " (segunda do ano)" if earlier or state.get(("plr_ano", y)) else ""
    got_ir = D(str(slip.get("irrf", 0)))
    diff.check(e.code, ref, kind, "IRRF" + ctx, tax, got_ir, "Lei 10.101/2000 art. 3º §§5º-6º e anexo (Lei 15.191/2025)")
    diff.check(e.code, ref, kind, "INSS", 0, D(str(slip.get("inss", 0))), "Lei 8.212 art. 28 §9º j")
    diff.check(e.code, ref, kind, "FGTS", 0, D(str(slip.get("fgts", 0))), "Lei 10.101/2000 art. 3º caput")
    diff.check(e.code, ref, kind, "líquido", value - got_ir, D(str(slip.get("liquido", 0))), "Lei 10.101/2000 art. 3º §5º")
    state[("plr_ano", y)] = total
    state[("plr_irrf_ano", y)] = earlier + tax


def check_bonus(e, ref, slip, diff, state, value):
    """A one-off bonus paid on the 25th (lei.bonus_inss, lei.bonus_irrf): the amount, the INSS it adds to
    the competence's contribution, the FGTS on it, the IRRF of the month's payments together less what
    they withheld (the previous month's payroll, paid in the month, on its whole month: CHOICES
    gratificacao_mes), the net."""
    kind = "avulsa-gratificação"
    got = items(slip)
    diff.check(e.code, ref, kind, "gratificação", value, got.get(GRATIFICACAO), "CLT art. 457 §1º")
    base = state.get(("base_inss_normal", ref), D(0))
    i = lei.bonus_inss(base, value, ref)
    got_inss = D(str(slip.get("inss", 0)))
    diff.check(e.code, ref, kind, "INSS", i, got_inss, "Lei 8.212 art. 28 I; Portaria MPS/MF da competência")
    diff.check(e.code, ref, kind, "FGTS", lei.fgts(value, e.apprentice), D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15")
    prev = prev_ref(ref)
    pg, pinss = state.get(("pago_normal", prev), (D(0), D(0)))
    tax = lei.bonus_irrf(pg, pinss, value, i, e.ir_dependants, ref, e.simplified)
    got_ir = D(str(slip.get("irrf", 0)))
    diff.check(e.code, ref, kind, "IRRF", tax, got_ir, "Lei 7.713/1988 art. 7º §1º; RIR/2018 arts. 677-678; Lei 9.250 "
               "arts. 3º-A, 4º; " + lei.CHOICES["gratificacao_mes"])
    diff.check(e.code, ref, kind, "líquido", value - got_inss - got_ir, D(str(slip.get("liquido", 0))), "CLT art. 462")


# --------------------------------------------------------------------------------------- self-employed
def check_selfemployed_month(w, ref, stored, diff):
    """The month's services of a self-employed worker (lei.contributor_inss and the IRRF of the month's
    payments): each service's contribution salary and 11 % within the ceiling the other links and the
    earlier services left, its IRRF (the month's sum less the INSS and what the earlier ones withheld),
    SEST and SENAT of a carrier, ISS, and the net. `stored`: {service: the stored JSON object}."""
    kind = "autonomo" + (" (transportador)" if w.carrier else "")
    services = sorted((s for s in w.services if s["ref"] == ref), key=lambda s: (s["data"], s["seq"]))
    left = max(D(0), lei.inss_ceiling(ref) - w.other.get(ref, D(0)))
    ctx_other = " (outro vínculo)" if ref in w.other else ""
    gross = inss_sum = withheld = sest_base = sest_paid = senat_paid = D(0)
    for s in services:
        got = stored.get(s["seq"])
        if got is None:
            diff.rows.append((w.code, ref, kind, "serviço gravado", "gravado", "ausente", "Lei 8.212 art. 30 §4º"))
            continue
        v = s["valor"]
        base, i = lei.contributor_inss(left, v, w.carrier, ref)
        left -= base
        g = lambda k: D(str(got.get(k, 0)))  # noqa: E731
        diff.check(w.code, ref, kind, "base do INSS" + ctx_other, base, g("base_inss"),
                   "Lei 8.212 art. 28 III e §5º; IN RFB 2.110/2022 arts. 64-66" + ("; Decreto 3.048 art. 201 §4º" if w.carrier else ""))
        diff.check(w.code, ref, kind, "INSS" + ctx_other, i, g("inss"), "Lei 10.666/2003 art. 4º; Lei 8.212 art. 30 §4º (11 %)")
        # The IRRF of the month's payments together, less what the earlier ones withheld.
        gross += lei.r2(v * D("0.10")) if w.carrier else v
        inss_sum += i
        total, _ = lei.irrf(gross, inss_sum, 0, ref, True)
        tax = max(D(0), total - withheld)
        # Where the simplified discount gives the smaller tax for the month's sum, the figure says so.
        ctx_simp = " (desconto simplificado)" if lei.irrf(gross, inss_sum, 0, ref, False)[0] != total else ""
        diff.check(w.code, ref, kind, "IRRF" + ctx_simp, tax, g("irrf"),
                   "Lei 7.713/1988 arts. 7º II e §1º, 9º; Lei 9.250 arts. 3º-A, 4º IV e §2º")
        withheld += g("irrf")
        sest = senat = D(0)
        if w.carrier:
            # The month's SEST and SENAT at their rates on the month's bases, less what earlier services paid.
            sest_base += lei.r2(v * D("0.20"))
            sest = lei.r2(sest_base * D("0.015")) - sest_paid
            senat = lei.r2(sest_base * D("0.010")) - senat_paid
            diff.check(w.code, ref, kind, "SEST", sest, g("sest"), "Lei 8.706/1993 art. 7º I; " + lei.CHOICES["sest_senat"])
            diff.check(w.code, ref, kind, "SENAT", senat, g("senat"), "Lei 8.706/1993 art. 7º I; " + lei.CHOICES["sest_senat"])
            sest_paid += g("sest")
            senat_paid += g("senat")
        iss = lei.r2(v * s["iss"] / 100)
        diff.check(w.code, ref, kind, "ISS", iss, g("iss"), "LC 116/2003 (alíquota do serviço)")
        diff.check(w.code, ref, kind, "líquido", v - g("inss") - g("irrf") - g("sest") - g("senat") - g("iss"),
                   g("liquido"), "Lei 8.212 art. 30 §4º")
        diff.check(w.code, ref, kind, "valor", v, g("valor"), "o serviço lançado")
        lei.seen("autônomo: serviço" + (" de transportador" if w.carrier else ""))


# --------------------------------------------------------------------------------------- intermittent
def check_intermittent(e, ref, slip, diff):
    """A convocation's payslip (lei.intermittent_pay): its items, the INSS of the month's remuneration and
    of the 13th apart, the IRRF of each (the 13th exclusive at source) by the payment's month, the FGTS of
    all of it, the net."""
    kind = "intermitente"
    c = e.convocations[ref]
    got = items(slip)
    p = lei.intermittent_pay(e.rate_at(c["inicio"]), c["horas"])
    rule = lei.CHOICES["intermitente"]
    for item, key, r in ((HORAS_INTERMITENTE_V, "horas", "CLT art. 452-A caput"), (861, "dsr", "Lei 605/1949 art. 7º; " + rule),
                         (862, "ferias", "CLT art. 452-A §6º II; " + rule), (863, "terco", "CLT art. 452-A §6º II; CF art. 7º XVII"),
                         (864, "decimo", "CLT art. 452-A §6º III; " + rule)):
        diff.check(e.code, ref, kind, {"horas": "horas", "dsr": "DSR", "ferias": "férias proporcionais", "terco": "1/3 de férias",
                                       "decimo": "13º proporcional"}[key], p[key], got.get(item), r)
    rem = p["horas"] + p["dsr"] + p["ferias"] + p["terco"]
    i = lei.inss(rem, ref)
    i13 = lei.inss(p["decimo"], ref)
    diff.check(e.code, ref, kind, "INSS", i, got.get(INSS), "Lei 8.212 arts. 20, 28 I; CLT art. 452-A §8º")
    diff.check(e.code, ref, kind, "INSS do 13º", i13, got.get(865), "Lei 8.212 art. 28 §7º")
    pay_ref = ym(c["pagamento"])
    tax, _ = lei.irrf(rem, i, e.ir_dependants, pay_ref, e.simplified)
    diff.check(e.code, ref, kind, "IRRF", tax, got.get(IRRF), "Lei 7.713/1988 art. 7º; Lei 9.250 arts. 3º-A, 4º")
    tax13, _ = lei.irrf(p["decimo"], i13, e.ir_dependants, pay_ref, e.simplified, exclusive=True)
    diff.check(e.code, ref, kind, "IRRF do 13º", tax13, got.get(866), "Lei 7.713/1988 art. 26")
    fg = rem + p["decimo"]
    diff.check(e.code, ref, kind, "base do FGTS", fg, D(str(slip.get("base_fgts", 0))), "Lei 8.036 art. 15 (13º incluído)")
    diff.check(e.code, ref, kind, "FGTS", lei.fgts(fg, False), D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15; CLT art. 452-A §8º")
    liq = rem + p["decimo"] - got.get(INSS, D(0)) - got.get(865, D(0)) - got.get(IRRF, D(0)) - got.get(866, D(0))
    diff.check(e.code, ref, kind, "líquido", liq, D(str(slip.get("liquido", 0))), "CLT art. 452-A §6º")


HORAS_INTERMITENTE_V = 4


# --------------------------------------------------------------------------------------- complementary
def month_pay(e, ref, salary):
    """A whole month's salary, overtime and its paid rest at `salary` (CLT art. 59 §1º; Lei 605/1949
    art. 7º): (salary, overtime, rest)."""
    y, m = divmod(ref, 100)
    he = lei.overtime(salary, 220, e.overtime[ref], 50) if ref in e.overtime else D(0)
    return salary, he, lei.dsr(he, y, m) if he else D(0)


def check_complementary(e, ref, slip, diff, state):
    """The complementary payroll of `ref` paid on the agreement's date (CHOICES complementar): each earning
    the month owes at the raised salary less what the month's payroll paid, the INSS of the competence
    redone on the whole, the family allowance of the new remuneration less the quota paid, the FGTS of
    the difference, the IRRF of the payment month on its payments together less what they withheld, and
    the net. Kept for the month's next complementary (the cash month's payments)."""
    kind = "complementar"
    got = items(slip)
    old = month_pay(e, ref, e.salaries[0][1])
    new = month_pay(e, ref, e.raised)
    ctx = " (horas extras)" if ref in e.overtime else ""
    d_sal, d_he, d_dsr = (n - o for n, o in zip(new, old))
    diff.check(e.code, ref, kind, "diferença de salário", d_sal, got.get(SALARIO), "CLT art. 611; " + lei.CHOICES["complementar"])
    if ref in e.overtime:
        diff.check(e.code, ref, kind, "diferença de horas extras 50%", d_he, got.get(HE50), "CLT art. 59 §1º (hora reajustada)")
        diff.check(e.code, ref, kind, "diferença de DSR sobre horas extras", d_dsr, got.get(DSR_HE), "Lei 605/1949 art. 7º")
    before, after = sum(old, D(0)), sum(new, D(0))
    d_gross = after - before
    i = lei.complementary_inss(before, after, ref)
    got_inss = D(str(slip.get("inss", 0)))
    diff.check(e.code, ref, kind, "INSS da competência" + ctx, i, got_inss,
               "Lei 8.212 art. 28 I e art. 30 I b; Portaria MPS/MF da competência")
    fam = lei.salfam(after, e.children, ref) - lei.salfam(before, e.children, ref)
    if fam:
        lei.seen("complementar: salário-família perdido com o aumento")
    diff.check(e.code, ref, kind, "salário-família" + (" (devolvido)" if fam < 0 else ""), fam,
               got.get(SALFAM, D(0)), "Lei 8.213 art. 66; Portaria MPS/MF")
    diff.check(e.code, ref, kind, "base do FGTS" + ctx, d_gross, D(str(slip.get("base_fgts", 0))), "Lei 8.036 art. 15")
    diff.check(e.code, ref, kind, "FGTS" + ctx, lei.fgts(d_gross, False), D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15")
    pay_ref = ym(ACORDO_PAGAMENTO)
    # What was paid in the payment month before: the previous month's payroll (CHOICES pagamento) and the
    # month's earlier complementary payrolls.
    g, ins = state.get(("pago_normal", prev_ref(pay_ref)), (D(0), D(0)))
    withheld, _ = lei.irrf(g, ins, e.ir_dependants, pay_ref, e.simplified)
    cg, ci, cw = state.get(("complementar_pago", pay_ref), (D(0), D(0), D(0)))
    ctx_ir = ctx + (" (segunda no mês)" if cg else "")
    tax = lei.complementary_irrf(g + cg, ins + ci, withheld + cw, d_gross, i, e.ir_dependants, pay_ref, e.simplified)
    got_ir = D(str(slip.get("irrf", 0)))
    diff.check(e.code, ref, kind, "IRRF" + ctx_ir, tax, got_ir,
               "Lei 7.713/1988 art. 7º §1º; IN RFB 1.500/2014 art. 36 (não RRA); Lei 9.250 arts. 3º-A, 4º")
    # The net is the differences and the quota less the taxes withheld, to the cent (CHOICES arredondamento
    # rounds it up to the real, the rounding an earning of its own).
    liq = D(str(slip.get("liquido", 0)))
    ar = got.get(ARRED_P, D(0)) - got.get(ARRED_D, D(0))
    diff.check(e.code, ref, kind, "líquido" + ctx + (" (salário-família devolvido)" if fam < 0 else ""),
               d_gross + fam - got_inss - got_ir, liq - ar, "CLT art. 462")
    state[("complementar_pago", pay_ref)] = (cg + d_gross, ci + i, cw + tax)


def check_complementary_intermittent(e, ref, slip, diff):
    """The complementary payroll of a convocation of `ref` paid on the agreement's date (CHOICES
    complementar, complementar_13): each item of the convocation at the raised rate less what it paid, the
    month's INSS and the 13th's redone on the whole less what was withheld, the IRRF of the payment month
    (nothing else paid in it) and the 13th's exclusive one redone, the FGTS of the differences, the net."""
    kind = "complementar-intermitente"
    c = e.convocations[ref]
    got = items(slip)
    old = lei.intermittent_pay(e.rate_at(c["inicio"]), c["horas"])
    new = lei.intermittent_pay(e.raised, c["horas"])
    d = {k: new[k] - old[k] for k in old}
    for item, key, r in ((HORAS_INTERMITENTE_V, "horas", "CLT art. 452-A caput"), (861, "dsr", "Lei 605/1949 art. 7º"),
                         (862, "ferias", "CLT art. 452-A §6º II"), (863, "terco", "CF art. 7º XVII"),
                         (864, "decimo", "CLT art. 452-A §6º III")):
        diff.check(e.code, ref, kind, "diferença de " + {"horas": "horas", "dsr": "DSR", "ferias": "férias proporcionais",
                                                          "terco": "1/3 de férias", "decimo": "13º proporcional"}[key],
                   d[key], got.get(item), r + "; " + lei.CHOICES["complementar"])
    rem_old = old["horas"] + old["dsr"] + old["ferias"] + old["terco"]
    rem_new = new["horas"] + new["dsr"] + new["ferias"] + new["terco"]
    i = lei.complementary_inss(rem_old, rem_new, ref)
    i13 = lei.complementary_inss(old["decimo"], new["decimo"], ref)
    diff.check(e.code, ref, kind, "INSS", i, got.get(INSS, D(0)), "Lei 8.212 arts. 20, 28 I; CLT art. 452-A §8º")
    diff.check(e.code, ref, kind, "INSS do 13º", i13, got.get(865, D(0)), "Lei 8.212 art. 28 §7º")
    pay_ref = ym(ACORDO_PAGAMENTO)
    tax, _ = lei.irrf(rem_new - rem_old, i, e.ir_dependants, pay_ref, e.simplified)
    diff.check(e.code, ref, kind, "IRRF", tax, got.get(IRRF, D(0)), "Lei 7.713/1988 art. 7º §1º; Lei 9.250 arts. 3º-A, 4º")
    paid13, _ = lei.irrf(old["decimo"], lei.inss(old["decimo"], ref), e.ir_dependants, ym(c["pagamento"]), e.simplified,
                         exclusive=True)
    whole13, _ = lei.irrf(new["decimo"], lei.inss(new["decimo"], ref), e.ir_dependants, pay_ref, e.simplified, exclusive=True)
    tax13 = max(D(0), whole13 - paid13)
    diff.check(e.code, ref, kind, "IRRF do 13º", tax13, got.get(866, D(0)), "Lei 7.713/1988 art. 26; " + lei.CHOICES["complementar_13"])
    fg = rem_new - rem_old + d["decimo"]
    diff.check(e.code, ref, kind, "base do FGTS", fg, D(str(slip.get("base_fgts", 0))), "Lei 8.036 art. 15 (13º incluído)")
    diff.check(e.code, ref, kind, "FGTS", lei.fgts(fg, False), D(str(slip.get("fgts", 0))), "Lei 8.036 art. 15; CLT art. 452-A §8º")
    liq = fg - got.get(INSS, D(0)) - got.get(865, D(0)) - got.get(IRRF, D(0)) - got.get(866, D(0))
    diff.check(e.code, ref, kind, "líquido", liq, D(str(slip.get("liquido", 0))), "CLT art. 452-A §6º")


def check_instalments(e, ref, slip, diff):
    """The complementary paid in the agreement's instalments (CHOICES complementar_parcelas): one instalment
    per row of the plan, on its date, each figure of the payslip (earnings, discounts, INSS, IRRF, FGTS)
    its percentage of the whole to the cent, the last one what is left, so that they add up to it; each
    net its earnings less its discounts, the last the whole net's rest."""
    from empregados import ACORDO_PARCELAS
    kind = "complementar-parcelada"
    got = {p["parcela"]: p for p in slip.get("parcelas", [])}
    rule = "CLT art. 611; " + lei.CHOICES["complementar_parcelas"]
    diff.check(e.code, ref, kind, "parcelas", len(ACORDO_PARCELAS), len(got), rule)
    whole = {k: D(str(slip.get(k, 0))) for k in ("proventos", "descontos", "inss", "irrf", "fgts", "liquido")}
    done = {k: D(0) for k in whole}
    for n, (parcela, pct, day) in enumerate(ACORDO_PARCELAS):
        p = got.get(parcela, {})
        last = n == len(ACORDO_PARCELAS) - 1
        diff.check(e.code, ref, kind, f"parcela {parcela}: pagamento", int(day.strftime("%Y%m%d")),
                   int(str(p.get("pagamento", "0")).replace("-", "")), rule)
        share = {}
        for k in ("proventos", "descontos", "inss", "irrf", "fgts"):
            share[k] = whole[k] - done[k] if last else lei.r2(whole[k] * pct / 100)
            diff.check(e.code, ref, kind, f"parcela {parcela}: {k}", share[k], D(str(p.get(k, 0))), rule)
        share["liquido"] = whole["liquido"] - done["liquido"] if last else share["proventos"] - share["descontos"]
        diff.check(e.code, ref, kind, f"parcela {parcela}: líquido", share["liquido"], D(str(p.get("liquido", 0))), rule)
        for k in done:
            done[k] += share[k]
    lei.seen("complementar parcelada")


def check_intermittent_termination(e, ref, slip, diff, motivo):
    """The termination of an intermittent contract without cause (11) or by agreement (14), the notice
    indemnified (CHOICES intermitente_rescisao): the notice on the average of the months paid of the last
    twelve, and the FGTS fine on the contract's deposits and the notice's."""
    from empregados import months_back
    kind = "rescisao intermitente " + ("acordo" if motivo == 14 else "dispensa")
    got = items(slip or {})
    end = e.termination_date
    window = months_back(prev_ref(ref) if end.day < 15 else ref, 12)
    paid, deposits = {}, D(0)
    for k, c in e.convocations.items():
        p = lei.intermittent_pay(e.rate_at(c["inicio"]), c["horas"])
        deposits += lei.fgts(p["horas"] + p["dsr"] + p["ferias"] + p["terco"] + p["decimo"], False)
        if k in window:
            paid[k] = p["horas"] + p["dsr"]
        if getattr(e, "raised", None) and k == 202601:
            n = lei.intermittent_pay(e.raised, c["horas"])
            deposits += lei.fgts(sum(n.values(), D(0)) - sum(p.values(), D(0)), False)
            if k in window:
                paid[k] = n["horas"] + n["dsr"]
    avg = lei.r2(sum(paid.values(), D(0)) / len(paid)) if paid else D(0)
    days = lei.notice_days(e.adm, end)
    # Half of it in an agreement, rounded once, as the monthly's notice (check_rescisao).
    aviso = lei.r2(avg * days / 30 * (D("0.5") if motivo == 14 else 1))
    rule = "Portaria MTb 349/2018 art. 5º; " + lei.CHOICES["intermitente_rescisao"]
    diff.check(e.code, ref, kind, "aviso prévio indenizado", aviso, got.get(500), "CLT art. 487; Lei 12.506/2011; " + rule)
    fine = lei.r2((deposits + lei.fgts(aviso, False)) * (D("0.20") if motivo == 14 else D("0.40")))
    diff.check(e.code, ref, kind, "multa do FGTS", fine, got.get(506, D(0)),
               "Lei 8.036 art. 18 §1º; CLT art. 484-A I b; " + rule)
    lei.seen("intermitente: rescisão " + ("por acordo" if motivo == 14 else "sem justa causa"))
