#!/bin/sh
# `folha ferias` on the demo company: a vacation does not start in the two days before a holiday or the
# weekly paid rest (CLT art. 134 §3), refused with code 2 and the reason, nothing stored, unless the
# company allows it; a stored vacation calculated again keeps the values the clerk froze on its items,
# the other items and the taxes worked again on them.
# Usage: ferias_regras_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# The rows a vacation writes: headers, items, months, items per month.
linhas() {
    sql "$DB" "select (select count(*) from QRH_EMP_TFERIAS) || '/' || (select count(*) from QRHF_EMP_TVERBAFE) || '/' || (select count(*) from QRH_EMP_TFERIASREF) || '/' || (select count(*) from QRHF_EMP_TVERBARFE) from RDB\$DATABASE;"
}
# item CODE [MONTH]: the stored value of item CODE of Luciana's vacation from 16/03/2026, of the whole
# vacation or of the payroll month MONTH.
item() {
    if [ $# -eq 1 ]; then
        sql "$DB" "select cast(I.BDVALVFE as numeric(18,2)) from QRHF_EMP_TVERBAFE I join QRH_EMP_TFERIAS F on (F.BDCODEMP = I.BDCODEMP and F.BDCODCOL = I.BDCODCOL and F.BDINIPERAQUISFE = I.BDINIPERAQUISFE and F.BDCODFE = I.BDCODFE) where F.BDCODEMP = 1 and F.BDCODCOL = 8 and F.BDINIPERGOZOFE = '2026-03-16' and I.BDCODVER = $1;"
    else
        sql "$DB" "select cast(BDVALVRFE as numeric(18,2)) from QRHF_EMP_TVERBARFE where BDCODEMP = 1 and BDCODCOL = 8 and BDREFFE = $2 and BDCODVER = $1;"
    fi
}

DB="$WORK/ferias.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# Carlos (2, union 1) has his period 17/08/2024-16/08/2025 open, 30 days. His union keeps a holiday of its
# own on Saturday 14/03/2026; Tiradentes (21/04/2026) is a Tuesday.
run_sql "$DB" <<'EOF'
insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDCODSINTRAB) values (900, '2026-03-14', 'Dia da categoria', 1);
EOF
antes=$(linhas)
vedado="o início das férias é vedado nos dois dias que antecedem feriado ou dia de repouso semanal remunerado (CLT, art. 134, § 3º)"
# start | the day that forbids it
while IFS='|' read -r inicio motivo; do
    expect 2 "Empresa: 1, Colaborador: 2. As férias não podem começar em $motivo, e $vedado" \
        ferias --colaborador 2 --inicio "$inicio" --dias 10 --banco "$DB"
done <<'EOF'
2026-03-06|06/03/2026: 08/03/2026 é domingo, o repouso semanal remunerado
2026-03-07|07/03/2026: 08/03/2026 é domingo, o repouso semanal remunerado
2026-03-12|12/03/2026: 14/03/2026 é feriado
2026-03-13|13/03/2026: 14/03/2026 é feriado
2026-04-20|20/04/2026: 21/04/2026 é feriado
2026-04-19|19/04/2026: 21/04/2026 é feriado
EOF
[ "$(linhas)" = "$antes" ] || fail "uma recusa gravou linhas de férias: $antes antes, $(linhas) depois"
# A Monday (Tuesday and Wednesday are working days) and a Wednesday (Thursday and Friday) may start: the
# period split in 14, 8 and 8 days (CLT art. 134 §1).
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-03-02 --dias 14 --banco "$DB"
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-03-25 --dias 8 --banco "$DB"
# The company that allows it: a Friday starts.
echo "update QRHF_BASE_TEMPCALC set BDINIFERVESPERAEMP = 'TRUE' where BDCODEMP = 1;" | run_sql "$DB"
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-05-08 --dias 8 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 2 and BDINIPERGOZOFE in ('2026-03-02', '2026-03-25', '2026-05-08');")" = "3" ] ||
    fail "as férias permitidas não foram todas gravadas"
echo "update QRHF_BASE_TEMPCALC set BDINIFERVESPERAEMP = 'FALSE' where BDCODEMP = 1;" | run_sql "$DB"

# Luciana (8, 5,697.00 a month in 2026, no dependants) takes 30 days from Monday 16/03/2026, 16 in March
# and 14 in April: the vacation 5,697.00 (5,697.00 / 30 x 16 = 3,038.40 in March, x 14 = 2,658.60 in
# April) and its third 1,899.00.
expect 0 "Recibo de férias  colaborador 8" ferias --colaborador 8 --inicio 2026-03-16 --dias 30 --banco "$DB"
[ "$(item 350)/$(item 352)/$(item 350 202603)/$(item 350 202604)" = "5697.00/1899.00/3038.40/2658.60" ] ||
    fail "férias de Luciana: $(item 350)/$(item 352)/$(item 350 202603)/$(item 350 202604)"
# The clerk freezes the vacation's pay at 6,000.00 on its item, as the calculation screen stores it.
echo "update QRHF_EMP_TVERBAFE set BDVALVFE = 6000, BDIGNVALVFE = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 8 and BDCODVER = 350;" |
    run_sql "$DB"
# Calculated again, the frozen value stays and the rest is worked on it. The months share it by their
# days: March 6,000.00 / 30 x 16 = 3,200.00, April the rest, 2,800.00; the third of each month's share,
# 1,066.67 and 933.33, 2,000.00 in all. INSS 2026 on 8,000.00 (below the ceiling 8,475.55): 8,000.00 x
# 14 % - 198.49 = 921.51, March's the table's on its base 4,266.67: x 12 % - 111.40 = 400.60, April the
# rest, 520.91. IRRF on 8,000.00 - 921.51 (above the simplified 607.20) = 7,078.49: x 27.5 % - 908.73 =
# 1,037.85 (the 2026 reduction ends at 7,350.00 of income); FGTS 8 % = 640.00.
expect 0 "Recibo de férias  colaborador 8" ferias --colaborador 8 --inicio 2026-03-16 --dias 30 --recalcular --banco "$DB"
[ "$(item 350)/$(item 352)/$(item 370)/$(item 371)" = "6000.00/2000.00/921.51/1037.85" ] ||
    fail "recálculo com o valor congelado: $(item 350)/$(item 352)/$(item 370)/$(item 371)"
meses="$(item 350 202603)/$(item 352 202603)/$(item 370 202603) $(item 350 202604)/$(item 352 202604)/$(item 370 202604)"
[ "$meses" = "3200.00/1066.67/400.60 2800.00/933.33/520.91" ] || fail "meses das férias recalculadas: $meses"
cab=$(sql "$DB" "select cast(BDBASEINSSFE as numeric(18,2)) || '/' || cast(BDBASEIRFE as numeric(18,2)) || '/' || cast(BDVALORFGTSFE as numeric(18,2)) from QRH_EMP_TFERIAS where BDCODEMP = 1 and BDCODCOL = 8 and BDINIPERGOZOFE = '2026-03-16';")
[ "$cab" = "8000.00/7078.49/640.00" ] || fail "bases das férias recalculadas: $cab"
# It stays frozen for the next calculation; the third is not.
[ "$(sql "$DB" "select BDIGNVALVFE || '/' || (select BDIGNVALVFE from QRHF_EMP_TVERBAFE where BDCODCOL = 8 and BDCODVER = 352) from QRHF_EMP_TVERBAFE where BDCODCOL = 8 and BDCODVER = 350;")" = "TRUE/FALSE" ] ||
    fail "o item congelado não ficou congelado"
# A tax item frozen too (the income tax set at 500.00) keeps its value, paid in the month of the
# payment; the rest stays as worked above.
echo "update QRHF_EMP_TVERBAFE set BDVALVFE = 500, BDIGNVALVFE = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 8 and BDCODVER = 371;" |
    run_sql "$DB"
expect 0 "Recibo de férias  colaborador 8" ferias --colaborador 8 --inicio 2026-03-16 --dias 30 --recalcular --banco "$DB"
[ "$(item 350)/$(item 352)/$(item 370)/$(item 371)/$(item 371 202603)" = "6000.00/2000.00/921.51/500.00/500.00" ] ||
    fail "recálculo com o IRRF congelado: $(item 350)/$(item 352)/$(item 370)/$(item 371)/$(item 371 202603)"
# Unfrozen, the vacation is worked whole again from the salary.
echo "update QRHF_EMP_TVERBAFE set BDIGNVALVFE = 'FALSE' where BDCODEMP = 1 and BDCODCOL = 8;" | run_sql "$DB"
expect 0 "Recibo de férias  colaborador 8" ferias --colaborador 8 --inicio 2026-03-16 --dias 30 --recalcular --banco "$DB"
[ "$(item 350)/$(item 352)/$(item 350 202603)" = "5697.00/1899.00/3038.40" ] ||
    fail "recálculo sem congelamento: $(item 350)/$(item 352)/$(item 350 202603)"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "ok"
