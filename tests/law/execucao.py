"""Running the real commands of the law check: the `folha` executable and isql on the check's database,
the company's settings the reference follows (its employer rates, its notice's INSS, its union's
averages plan), and the months of the employees' years, each kind run and its stored payslips handed to
the comparison with the law (comparacao.py).
"""

import datetime
import json
import subprocess
from decimal import Decimal as D

import lei
from comparacao import (check_13, check_advance, check_director, check_normal, check_provisao13,
                        check_provisao_ferias, check_rescisao, reason_kind, vacation_ref)
from comparacao import check_advance_discount, check_salary_advance, month_salary_due
from comparacao import check_bonus, check_plr
from comparacao import PAGAMENTO_DIRETOR
from empregados import PLAN, DirectorEmployee, months_between, ym
from empregados import BONUS_DATES, PLR_DATES, TIPO_GRATIFICACAO, TIPO_PLR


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


def company_settings(r):
    """The company's settings the reference follows, read from its records: (rates, aviso_inss), or a
    message (str) when its union's averages plan is not the one the reference follows."""
    # The employer's rates the company's record gives (QRHF_BASE_TEMPCALC): 20 % of INSS, RAT x FAP and
    # the third parties of its FPAS.
    out = r.isql("set heading off;\nselect first 1 BDFUNEMP, BDPERCRAT, BDPERCFAP, BDPERCTERCEIROS from "
                 "QRHF_BASE_TEMPCALC where BDCODEMP = 1 order by BDREFEMP desc;\n").split()
    fun, rat, fap, terc = (D(x) for x in out[:4])
    rates = {"inss": fun, "outros": rat * fap + terc}
    # When the directors' pro-labore is paid (CHOICES pagamento_diretor): BDPAGEMPCONTR 1 within the month.
    out = r.isql("set heading off;\nselect first 1 BDPAGEMPCONTR from QRHF_BASE_TEMPCALC where BDCODEMP = 1 "
                 "order by BDREFEMP desc;\n").split()
    PAGAMENTO_DIRETOR["no_mes"] = bool(out) and out[0] == "1"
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
        return f"os sindicatos da empresa têm planos de médias diferentes: {out}"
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
        return f"plano de médias da empresa não seguido pela referência: {rows}, mês da rescisão {month_counts}/{month_kind}"
    PLAN.update({"meses": n_months, "maiores": best, "dias_mes_rescisao": 15})
    return rates, aviso_inss


def advance_percentage(r):
    """The company's percentage of the salary advance (CHOICES adiantamento_salarial)."""
    out = r.isql("set heading off;\nselect first 1 BDPERCADSAL from QRHF_BASE_TEMPCALC where BDCODEMP = 1 "
                 "order by BDREFEMP desc;\n").split()
    return D(out[0]) if out and out[0] != "<null>" else D(0)


def run_months(r, emps, diff, states, rates, counts=None):
    """Runs the employees' months from January 2025 to December 2026 (the vacations, the terminations,
    December's 13th, the month's payroll, the provisions, November's advance, each in its order) and
    checks every stored payslip; returns the number of months run."""
    months = 0
    pct = advance_percentage(r)

    def salary_advance_run(ref, group, refused=False, again=False, check=True):
        """Runs the salary advance of the 15th for the group and checks each stored one; `refused`: the
        group's termination came first, so nothing may be advanced (the termination paid the month);
        `again`: calculated again (`--recalcular`); `check` False: only run (an advance the month's
        vacation, stored after it, will have calculated again)."""
        if not group:
            return
        y, m = divmod(ref, 100)
        codes = ",".join(str(e.code) for e in group)
        r.run("calcular", "--folha", "adiantamento-salarial", "--competencia", str(ref), "--pagamento",
              datetime.date(y, m, 15).isoformat(), "--colaborador", codes, *(["--recalcular"] if again else []))
        if not check:
            return
        rc, js = r.run("holerite", "--folha", "adiantamento-salarial", "--competencia", str(ref), "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
        for e in group:
            lei.seen("adiantamento salarial: " + {"antes": "mês", "antes_ferias": "antes das férias do mês",
                                                  "depois_ferias": "depois das férias do mês",
                                                  "antes_rescisao": "antes da rescisão do mês",
                                                  "depois_rescisao": "depois da rescisão do mês (recusado)",
                                                  "antes_13": "antes do 13º de dezembro",
                                                  "depois_13": "depois do 13º de dezembro"}[e.advances[ref]])
            if refused:
                diff.check(e.code, ref, "adiantamento-salarial", "gravado após a rescisão", 0, 1 if e.code in slips else 0,
                           "CLT art. 477 §5º (a rescisão já pagou o mês)")
            elif hasattr(e, "commissions") or isinstance(e, DirectorEmployee):
                # The company advances a percentage of the salary (CHOICES adiantamento_salarial): the
                # commissioned paid only by commissions has no salary of the month to advance, a director's
                # pro-labore is no salary (Lei 8.212 art. 12 V f: he is not an employee; CLT art. 462 is the
                # employee's). Nothing is stored, nothing discounted in the month.
                what = "comissionado sem salário fixo" if hasattr(e, "commissions") else "diretor sem salário"
                lei.seen("adiantamento salarial: nada adiantado ao " + what)
                diff.check(e.code, ref, "adiantamento-salarial", f"gravado ({what})", 0, 1 if e.code in slips else 0,
                           "CLT art. 462; " + lei.CHOICES["adiantamento_salarial"])
            elif e.code not in slips and lei.salary_advance(month_salary_due(e, ref, states[e.code])[0], pct) == 0:
                # A month with no salary to pay (wholly on a maternity leave, whose pay the employer offsets,
                # Lei 8.213 art. 72 §1º) advances nothing: no advance is stored.
                diff.check(e.code, ref, "adiantamento-salarial", "gravado sem salário no mês", 0, 0,
                           lei.CHOICES["adiantamento_salarial"])
            elif e.code not in slips:
                diff.rows.append((e.code, ref, "adiantamento-salarial", "holerite", "gravado", "ausente",
                                  lei.CHOICES["adiantamento_salarial"]))
            else:
                check_salary_advance(e, ref, slips[e.code], diff, states[e.code], pct)

    def oneoff_run(ref, tipo, day, group, check, kind, rule):
        """Runs the one-off payroll of the type and date for the group and checks each stored payslip."""
        if not group:
            return
        codes = ",".join(str(e.code) for e in group)
        r.run("calcular", "--folha", "avulsa", "--tipo", str(tipo), "--pagamento", day.isoformat(), "--colaborador", codes)
        rc, js = r.run("holerite", "--folha", "avulsa", "--tipo", str(tipo), "--pagamento", day.isoformat(),
                       "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
        for e in group:
            if e.code not in slips:
                diff.rows.append((e.code, ref, kind, "holerite", "gravado", "ausente", rule))
                continue
            check(e, ref, slips[e.code], diff, states[e.code], (e.plr if tipo == TIPO_PLR else e.bonus)[day])

    def advances(ref, *orders):
        return [e for e in emps if getattr(e, "advances", {}).get(ref) in orders and e.active_in(ref)]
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
            check_advance_discount(e, ref, stored, diff, kind, states[e.code])

    for ref in months_between(datetime.date(2025, 1, 1), datetime.date(2026, 12, 1)):
        y, m = divmod(ref, 100)
        active = [e for e in emps if e.active_in(ref)]
        if not active:
            continue
        months += 1
        # The agreement's month: its raise registered and the complementary payrolls of the months past.
        n = run_complementary(r, emps, diff, states, ref)
        if counts is not None:
            counts["complementar"] = counts.get("complementar", 0) + n
        # The advance of the 15th calculated before a vacation that begins after the 17th (paid two days
        # before it): the vacation says that it advanced the vacation's days as salary, and the clerk
        # calculates it again before the 15th (below); only that advance is paid and checked.
        salary_advance_run(ref, advances(ref, "antes_ferias"), check=False)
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
        salary_advance_run(ref, advances(ref, "antes_ferias"), again=True)
        leaving = [e for e in active if e.termination and ym(e.termination["data"]) == ref]
        # In December the 13th is paid by the 20th (Lei 4.749/1965 art. 1º): a termination up to it comes
        # first and takes the 13th; one after it deducts what the 13th paid.
        # In November the advance is paid with the 20th (CHOICES adiantamento_novembro): a termination
        # marked after it takes the advance first and deducts it.
        after_adv = [e for e in leaving if m == 11 and e.termination.get("apos_adiantamento")]
        early = [e for e in leaving if not (m == 12 and e.termination["data"].day > 20) and e not in after_adv]
        late = [e for e in leaving if e not in early and e not in after_adv]
        # The month's advances on the 15th, before the terminations after it (which compensate them) and
        # December's 13th; a termination before the 15th comes first and nothing is advanced after it.
        salary_advance_run(ref, [e for e in advances(ref, "antes", "depois_ferias", "antes_rescisao", "antes_13",
                                                     "depois_rescisao") if not (e in early and e.advances[ref] == "depois_rescisao")])
        terminate(ref, early)
        salary_advance_run(ref, [e for e in advances(ref, "depois_rescisao") if e in early], refused=True)
        staying = [e for e in active if e not in leaving]
        has13 = lambda e: e.avos13(y, 12) > 0 and (not hasattr(e, "owes13") or e.owes13(y))  # noqa: E731
        if m == 12:
            kind_run(ref, "13", [e for e in staying + late if has13(e)], check_13, "13", "Lei 4.090 art. 1º")
            salary_advance_run(ref, advances(ref, "depois_13"))
            terminate(ref, late)
        kind_run(ref, None, staying, lambda e, *a: ((check_director if isinstance(e, DirectorEmployee) else check_normal)(e, *a),
                                                    check_advance_discount(e, a[0], a[1], a[2], "normal", a[3])),
                 "normal", "calcular não gravou o mês")
        # The one-off payrolls of the month (profit sharing on the 20th, a bonus on the 25th), held against
        # the month's payroll just checked.
        for day in PLR_DATES:
            if ym(day) == ref:
                oneoff_run(ref, TIPO_PLR, day, [e for e in staying if day in getattr(e, "plr", {})], check_plr,
                           "avulsa-plr", "Lei 10.101/2000 art. 3º")
        for day in BONUS_DATES:
            if ym(day) == ref:
                oneoff_run(ref, TIPO_GRATIFICACAO, day, [e for e in staying if day in getattr(e, "bonus", {})],
                           check_bonus, "avulsa-gratificação", "CLT art. 457 §1º")
        # (A director's pay is no wage: no 13th, no vacation, nothing to provision.)
        staying = [e for e in staying if not isinstance(e, DirectorEmployee)]
        # The 13th's provision of the months before its payment (the advance's November on), of 2026.
        if y == 2026 and m <= 10:
            # (The provisions of a commissioned employee, on the averages, and of a year with a maternity
            # leave are not in the reference yet.)
            group = [e for e in staying if not (e.vacation and e.vacation["adto13"]) and not hasattr(e, "commissions")
                     and not hasattr(e, "maternity") and not hasattr(e, "raised")]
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
            # (Nor those of a year with a raise of retroactive effect.)
            group = [e for e in staying if not (e.vacation and ym(e.vacation["inicio"]) <= ref) and not hasattr(e, "commissions")
                     and not hasattr(e, "raised")]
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
    return months


def run_selfemployed(r, workers, diff):
    """Pays the self-employed workers' services month by month (`folha autonomo --competencia`, the
    month's services not yet stored, each printed as stored) and checks each month's services of each
    worker; returns the number of services checked."""
    from comparacao import check_selfemployed_month
    from empregados import WORKER_MONTHS
    n = 0
    for ref in WORKER_MONTHS:
        group = [w for w in workers if any(s["ref"] == ref for s in w.services)]
        if not group:
            continue
        codes = ",".join(str(w.code) for w in group)
        # The run prints each service as stored (the month's read back with --consulta costs a second run).
        rc, out = r.run("autonomo", "--competencia", str(ref), "--terceiro", codes, "--json", want_json=False)
        stored = {}
        for line in (out or "").splitlines():
            try:
                o = json.loads(line)
            except ValueError:
                continue
            if isinstance(o, dict) and "servico" in o and "terceiro" in o:
                stored.setdefault(o["terceiro"], {})[o["servico"]] = o
                n += 1
        for w in group:
            check_selfemployed_month(w, ref, stored.get(w.code, {}), diff)
    return n


def run_intermittent(r, emps, diff):
    """Pays the intermittent employees' convocations month by month (`calcular --folha intermitente
    --convocacao N`, the convocation numbered by its month) and checks each stored payslip as the run
    gives it back (the convocations' payslips have no `holerite` of their own); returns the number
    checked."""
    from comparacao import check_intermittent
    from empregados import CONVOCATION_MONTHS
    n = 0
    for ref in CONVOCATION_MONTHS:
        group = [e for e in emps if ref in e.convocations]
        if not group:
            continue
        codes = ",".join(str(e.code) for e in group)
        rc, js = r.run("calcular", "--folha", "intermitente", "--competencia", str(ref), "--convocacao", str(ref % 100),
                       "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
        for e in group:
            if e.code not in slips:
                diff.rows.append((e.code, ref, "intermitente", "holerite", "gravado", "ausente", "CLT art. 452-A §6º"))
                continue
            check_intermittent(e, ref, slips[e.code], diff)
            n += 1
    return n


def run_complementary(r, emps, diff, states, ref):
    """In the agreement's month (March 2026), before its payroll: the raise registered with its effect in
    January, then the complementary payrolls of the months it reaches, each paid on the agreement's date
    (`calcular --folha complementar --competencia M --pagamento D --adc 1`), read back and checked; returns
    the number of payslips checked."""
    from comparacao import check_complementary, check_instalments
    from empregados import ACORDO, ACORDO_ASSINATURA, ACORDO_MESES, ACORDO_PAGAMENTO, ComplementaryEmployee
    from empregados import ACORDO_MES_PARCELADO, ACORDO_PARCELAS, q
    group = [e for e in emps if isinstance(e, ComplementaryEmployee) and e.active_in(ref)]
    if ref != ym(ACORDO_ASSINATURA) or not group:
        return 0
    out = r.isql("\n".join(e.register_raise() for e in group) + "\ncommit;\n")
    if "Statement failed" in out or "error" in out.lower():
        diff.rows.append((0, ref, "complementar", "execução", "aumento gravado", out[:200], "histórico salarial"))
        return 0
    n = 0
    for mes in ACORDO_MESES:
        paid = [e for e in group if e.active_in(mes)]
        codes = ",".join(str(e.code) for e in paid)
        args = ("--competencia", str(mes), "--folha", "complementar", "--pagamento", ACORDO_PAGAMENTO.isoformat())
        r.run("calcular", *args, "--adc", str(ACORDO), "--colaborador", codes)
        rc, js = r.run("holerite", *args, "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
        for e in paid:
            if e.code not in slips:
                diff.rows.append((e.code, mes, "complementar", "holerite", "gravado", "ausente", "CLT art. 611"))
                continue
            check_complementary(e, mes, slips[e.code], diff, states[e.code])
            n += 1
    # February's complementary of some paid in the agreement's instalments: the plan registered, the
    # stored payslips parcelled (`--parcelas 2`) and read back.
    parcelled = [e for e in group if e.parcelled and e.active_in(ACORDO_MES_PARCELADO)]
    if parcelled:
        r.isql("".join("update or insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, BDTIPOPARCELAMENTO, "
                       f"BDPERCENTUAL, BDDATAPAGAMENTO) values (1, {ACORDO}, {p}, 1, {pct}, {q(day.isoformat())}) "
                       "matching (BDCODEMP, BDCODACCONV, BDPARCELA);\n" for p, pct, day in ACORDO_PARCELAS) + "commit;\n")
        codes = ",".join(str(e.code) for e in parcelled)
        args = ("--competencia", str(ACORDO_MES_PARCELADO), "--folha", "complementar", "--pagamento",
                ACORDO_PAGAMENTO.isoformat())
        r.run("calcular", *args, "--adc", str(ACORDO), "--parcelas", str(len(ACORDO_PARCELAS)), "--colaborador", codes)
        rc, js = r.run("holerite", *args, "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
        for e in parcelled:
            if e.code not in slips:
                diff.rows.append((e.code, ACORDO_MES_PARCELADO, "complementar-parcelada", "holerite", "gravado", "ausente",
                                  "CLT art. 611"))
                continue
            check_instalments(e, ACORDO_MES_PARCELADO, slips[e.code], diff)
    return n


def run_complementary_intermittent(r, emps, diff):
    """The agreement's raise reaches the intermittent employees called in its months (01/2026): their rate
    raised with effect in January, registered on the agreement's day, and each convocation of the month
    paid its differences by a complementary payroll of its own on the agreement's date (`calcular --folha
    complementar-intermitente --competencia 202601 --pagamento D --adc 1`), read back and checked. Run
    after every convocation is paid (their runs come first); returns the number checked."""
    from comparacao import check_complementary_intermittent
    from empregados import ACORDO, ACORDO_ASSINATURA, ACORDO_AUMENTO, ACORDO_EFEITO, ACORDO_PAGAMENTO, q
    mes = 202601
    group = [e for e in emps if mes in e.convocations]
    if not group:
        return 0
    sql = []
    for e in group:
        e.raised = lei.r2(e.rate_at(e.convocations[mes]["inicio"]) * ACORDO_AUMENTO)
        sql.append("insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) "
                   f"values (1, {e.code}, {q(ACORDO_ASSINATURA.isoformat())}, {q(ACORDO_EFEITO.isoformat())}, {e.raised}, 2);")
    out = r.isql("\n".join(sql) + "\ncommit;\n")
    if "Statement failed" in out or "error" in out.lower():
        diff.rows.append((0, mes, "complementar-intermitente", "execução", "aumento gravado", out[:200], "histórico salarial"))
        return 0
    codes = ",".join(str(e.code) for e in group)
    args = ("--competencia", str(mes), "--folha", "complementar-intermitente", "--pagamento", ACORDO_PAGAMENTO.isoformat())
    rc, js = r.run("calcular", *args, "--adc", str(ACORDO), "--colaborador", codes)
    slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
    if not slips:
        rc, js = r.run("holerite", *args, "--colaborador", codes)
        slips = {c["codcol"]: c for c in (js or {}).get("colaboradores", [])}
    n = 0
    for e in group:
        if e.code not in slips:
            diff.rows.append((e.code, mes, "complementar-intermitente", "holerite", "gravado", "ausente", "CLT art. 611"))
            continue
        check_complementary_intermittent(e, mes, slips[e.code], diff)
        n += 1
    return n


def run_intermittent_terminations(r, emps, diff):
    """The intermittent contracts called in November are terminated on 10/12/2026, without cause or by
    agreement (by the employee's code), the notice indemnified (`rescisao`), and each is checked; returns
    the number checked."""
    from comparacao import check_intermittent_termination
    n = 0
    for e in emps:
        if 202611 not in e.convocations:
            continue
        e.termination_date = datetime.date(2026, 12, 10)
        motivo = 14 if e.code % 2 == 0 else 11
        rc, js = r.run("rescisao", "--colaborador", str(e.code), "--data", e.termination_date.isoformat(), "--motivo",
                       str(motivo), "--aviso", "indenizado")
        slip = next((c for c in (js or {}).get("colaboradores", []) if c.get("codcol") == e.code), None)
        check_intermittent_termination(e, 202612, slip, diff, motivo)
        n += 1
    return n
