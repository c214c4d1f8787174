#!/usr/bin/env python3
"""Employees' years against the law: builds a demo database, inserts seeded employees (monthly, apprentice,
hourly and commissioned contracts, directors who are not employees, maternity leaves, terminations after
the 13th's advance, admissions on edge days, dependants, overtime, a raise, a vacation with the averages
of the overtime, the 13th advance in November or with the vacation, December, terminations by
dismissal with and without cause, resignation and agreement), runs the real commands month by month
(`ferias`, `calcular` normal, `adiantamento-13` and `13`, `rescisao`, `provisao`), reads the stored
payslips back (`holerite --json`) and compares every figure with the reference of the law (lei.py), to
the cent. Some employees take the salary advance of the 15th in months of 2026 (`calcular --folha
adiantamento-salarial`), its discount checked in the month's payroll or termination, before and after the
month's vacation, termination (after which it is refused) and December's 13th; some take profit sharing
(`calcular --folha avulsa`, type 1, in March and August) and a one-off bonus (type 2) on the 25th.
Special hourly contracts (the rate of an activity, 36 weekly hours) go through the hourly's year.
Intermittent contracts are called for convocations in months of 2026 (`calcular --folha intermitente`).
The directors and the commissioned take salary advances too. The collective agreement of 02/03/2026 raises
some monthly employees' salaries with effect from January: the months already paid get their differences
by complementary payrolls (`calcular --folha complementar --adc 1`), and the intermittent convocations of
January theirs (`--folha complementar-intermitente`), each held against the law; some employees' February
complementary is paid in the agreement's instalments (`--parcelas 2`). The intermittent contracts called in
November are terminated in December, without cause or by agreement (`rescisao`).
Self-employed workers (consultants and road carriers, with other links in some months) are paid their
services month by month (`autonomo --competencia`) and each service is held against the law.

Usage: gerador.py --folha PATH [--n N] [--seed S] [--trabalho DIR] [--diferencas FILE]
                  [--horistas N] [--tardios N] [--comissionados N] [--maternidade N] [--diretores N]
                  [--autonomos N] [--horistas-especiais N] [--intermitentes N] [--complementares N]
(the other kinds default to a share of --n and are drawn apart, so the monthly employees of a seed stay
the same)
Exit 0 when every difference is one the differences file lists by rule, 1 otherwise.

The check's parts, in this folder: empregados.py draws the employees and inserts them, execucao.py runs
the commands month by month, comparacao.py holds each stored figure against the reference of the law
(lei.py), relatorio.py reads the known differences (DIFERENCAS.md) and prints the report.
"""

import argparse
import os
import random
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from empregados import (FIRST_CODE, CommissionedEmployee, DirectorEmployee, Employee, HourlyEmployee,  # noqa: E402
                        LateNovemberLeaver, MaternityEmployee, insert_sql)
from empregados import draw_oneoff, draw_salary_advances, draw_salary_advances_kinds, oneoff_sql  # noqa: E402
from empregados import FIRST_WORKER, SelfEmployed, workers_sql  # noqa: E402
from empregados import SpecialHourlyEmployee, special_hourly_sql  # noqa: E402
from empregados import FIRST_INTERMITTENT, IntermittentEmployee, intermittent_sql  # noqa: E402
from empregados import ComplementaryEmployee  # noqa: E402
from execucao import run_complementary_intermittent, run_intermittent, run_intermittent_terminations  # noqa: E402
from execucao import run_selfemployed  # noqa: E402
from execucao import Runner, columns_of, company_settings, run_months  # noqa: E402
from comparacao import Diff  # noqa: E402
from relatorio import report  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--folha", required=True)
    ap.add_argument("--n", type=int, default=40)
    ap.add_argument("--seed", type=int, default=84)
    ap.add_argument("--trabalho")
    ap.add_argument("--horistas", type=int, help="hourly contracts (default: an eighth of --n)")
    ap.add_argument("--maternidade", type=int, help="maternity leaves (default: --n / 20)")
    ap.add_argument("--comissionados", type=int, help="commissioned contracts (default: --n / 20)")
    ap.add_argument("--diretores", type=int, help="directors who are not employees (default: --n / 20)")
    ap.add_argument("--tardios", type=int, help="terminated in November after the 13th's advance (default: --n / 20)")
    ap.add_argument("--horistas-especiais", type=int, help="special hourly contracts (default: --n / 40)")
    ap.add_argument("--intermitentes", type=int, help="intermittent contracts (default: --n / 50)")
    ap.add_argument("--complementares", type=int,
                    help="monthly employees whose agreement's raise is paid by complementary payrolls (default: --n / 25)")
    ap.add_argument("--autonomos", type=int, help="self-employed workers paid by RPA (default: --n / 40)")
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
    n_dir = a.n // 20 if a.diretores is None else a.diretores
    emps += [DirectorEmployee(FIRST_CODE + a.n + n_hourly + n_late + n_com + n_mat + i, rng_kinds) for i in range(n_dir)]
    # Special hourly contracts, drawn apart so that the employees before them stay the same.
    rng_esp = random.Random(a.seed * 32452843 + 9)
    n_esp = a.n // 40 if a.horistas_especiais is None else a.horistas_especiais
    emps += [SpecialHourlyEmployee(FIRST_CODE + len(emps) + i, rng_esp) for i in range(n_esp)]
    # The salary advances of some months, drawn apart too.
    draw_salary_advances(emps, random.Random(a.seed * 104729 + 3))
    # And those of the directors and the commissioned, drawn apart from those.
    draw_salary_advances_kinds(emps, random.Random(a.seed * 86028121 + 15))
    out = r.isql(insert_sql(emps, columns_of(r, "QRH_EMP_TCOLCON")))
    if "Statement failed" in out or "error" in out.lower():
        print("inserção falhou:\n" + out[:3000], file=sys.stderr)
        return 2
    if n_esp:
        out = r.isql(special_hourly_sql(emps))
        if "Statement failed" in out or "error" in out.lower():
            print("inserção dos salários-hora especiais falhou:\n" + out[:3000], file=sys.stderr)
            return 2
    # Profit sharing and one-off bonuses, drawn apart as well, in the one-off launch plan.
    draw_oneoff(emps, random.Random(a.seed * 130363 + 5))
    out = r.isql(oneoff_sql(emps))
    if "Statement failed" in out or "error" in out.lower():
        print("inserção da folha avulsa falhou:\n" + out[:3000], file=sys.stderr)
        return 2
    # Monthly employees whose January and February get complementary payrolls in March, drawn apart too,
    # with no salary advance nor one-off payment.
    rng_comp = random.Random(a.seed * 67867967 + 13)
    comps = [ComplementaryEmployee(FIRST_CODE + len(emps) + i, rng_comp)
             for i in range(a.n // 25 if a.complementares is None else a.complementares)]
    if comps:
        out = r.isql(insert_sql(comps, columns_of(r, "QRH_EMP_TCOLCON")))
        if "Statement failed" in out or "error" in out.lower():
            print("inserção dos colaboradores com folha complementar falhou:\n" + out[:3000], file=sys.stderr)
            return 2
        emps += comps
    # Intermittent contracts and their convocations, drawn apart too, with no month's payroll of their own.
    rng_int = random.Random(a.seed * 49979687 + 11)
    inter = [IntermittentEmployee(FIRST_INTERMITTENT + i, rng_int)
             for i in range(a.n // 50 if a.intermitentes is None else a.intermitentes)]
    if inter:
        out = r.isql(insert_sql(inter, columns_of(r, "QRH_EMP_TCOLCON")) + intermittent_sql(inter))
        if "Statement failed" in out or "error" in out.lower():
            print("inserção dos intermitentes falhou:\n" + out[:3000], file=sys.stderr)
            return 2
    # Self-employed workers and their services, drawn apart too.
    rng_aut = random.Random(a.seed * 15485863 + 7)
    workers = [SelfEmployed(FIRST_WORKER + i, rng_aut) for i in range(a.n // 40 if a.autonomos is None else a.autonomos)]
    if workers:
        out = r.isql(workers_sql(workers))
        if "Statement failed" in out or "error" in out.lower():
            print("inserção dos autônomos falhou:\n" + out[:3000], file=sys.stderr)
            return 2
    settings = company_settings(r)
    if isinstance(settings, str):
        print(settings, file=sys.stderr)
        return 2
    rates, aviso_inss = settings
    diff = Diff()
    states = {e.code: {"aviso_inss": aviso_inss} for e in emps}
    # The self-employed and the intermittent first: their runs do not meet the employees' (their own CPFs
    # and contracts), and a database without the employees' years yet is quicker to run them on.
    services = run_selfemployed(r, workers, diff)
    convocations = run_intermittent(r, inter, diff)
    convocations_comp = run_complementary_intermittent(r, inter, diff)
    inter_terminations = run_intermittent_terminations(r, inter, diff)
    counts = {}
    months = run_months(r, emps, diff, states, rates, counts)
    print(f"lei: {len(comps)} com aumento retroativo, {counts.get('complementar', 0)} folhas complementares conferidas")
    print(f"lei: {len(inter)} intermitentes, {convocations} convocações conferidas, {convocations_comp} complementares, "
          f"{inter_terminations} rescisões")
    print(f"lei: {len(workers)} autônomos, {sum(len(w.services) for w in workers)} serviços, {services} conferidos")
    unexplained = report(diff, emps, months, work, a.diferencas, a.todas)
    if not a.trabalho and not unexplained:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
