"""The report of the law check: the known differences by rule (DIFERENCAS.md), each difference found
printed unless its rule lists it, and the counts of the run.
"""

import os
import re
from decimal import Decimal as D

import lei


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


def report(diff, emps, months, work, path, todas):
    """Prints the differences not known (all with `todas`), the run's counts and the branches it took,
    and the differences by rule; returns the number of unexplained differences."""
    rules = known(path)
    unexplained = 0
    per_rule = {}
    for emp, ref, kind, item, exp, got, rule in diff.rows:
        k = (kind, item)
        per_rule[k] = per_rule.get(k, 0) + 1
        ok = is_known(rules, kind, item, exp, got)
        if not ok:
            unexplained += 1
        if not ok or todas:
            print(f"{emp}\t{ref}\t{kind}\t{item}\tesperado {exp}\tobtido {got}\t{rule}")
    print(f"lei: {len(emps)} colaboradores, {months} competências, {diff.compared} valores comparados, "
          f"{len(diff.rows)} diferença(s), {unexplained} sem explicação (trabalho em {work})")
    print("  ramos exercidos: " + ", ".join(f"{k} {v}" for k, v in sorted(lei.COUNTS.items())))
    for (kind, item), n in sorted(per_rule.items()):
        lk = rule_of(rules, kind, item)
        print(f"  {kind} | {item}: {n}" + ('' if lk is None else f" (listada em {lk[1]})"))
    return unexplained
