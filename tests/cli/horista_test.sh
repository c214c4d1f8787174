#!/bin/sh
# The month's pay of hourly contracts, through `folha ferias`, `folha calcular` and `folha rescisao` on
# copies of the demo's hourly contract 3 (44 weekly hours) inserted into the demo company: the hourly
# worker is paid, for each day of the month he serves, the hours of his normal day, worked or as the
# paid weekly rest and holidays (Lei 605/1949 art. 7º b), the 44 weekly hours on 6 days (CLT art. 58):
# 44 / 6 hours a day. The days are those from the admission in the month, up to a termination, less the
# days of a vacation enjoyed in the month, which the vacation pays (CLT art. 142).
# Usage: horista_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/horista.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
isql() { timeout 300 isql-fb -q -user SYSDBA "$DB" 2>&1; }

# The employees, copies of contract 3 with their own code, admission and hourly rate.
EMPREGADOS="9101 2026-03-16 20.00
9102 2025-01-06 18.37
9103 2025-05-05 15.50"
{
    printf '%s\n' "$EMPREGADOS" | while read -r cod adm taxa; do
        contrato "$DB" 3 "$cod" "$adm" "$taxa" "Horista $cod" "908.$((cod % 1000 + 100)).000-00" "H$cod"
    done
    echo "commit;"
} >"$WORK/empregados.sql"
isql <"$WORK/empregados.sql" >"$WORK/empregados.log"
grep -qi "error\|exception" "$WORK/empregados.log" && fail "inserir os colaboradores: $(cat "$WORK/empregados.log")"

# folha REF COLS: the month's normal payroll calculated and its payslips read back (in $WORK/REF.json).
folha() { folha_mes "$DB" "$1" "$2"; }
# is REF COL VERBA EXPECTED WHY: the value of the item on the employee's stored payslip of the month.
is() {
    got=$(jq -r --argjson c "$2" "[.colaboradores[] | select(.codcol == \$c) | .itens[] | select(.verba == $3) | .valor] | add // 0" "$WORK/$1.json" 2>&1)
    if ! awk -v a="$got" -v b="$4" 'BEGIN { exit !(a + 0 == b + 0 && a != "") }'; then
        fail "$1 colaborador $2 verba $3: $got, esperado $4 ($5)"
    fi
}

out=$("$FOLHA" ferias --colaborador 9102 --inicio 2026-02-03 --dias 30 --banco "$DB" 2>&1) ||
    fail "ferias do colaborador 9102: $out"
folha 202601 9102,9103
folha 202602 9102,9103
folha 202603 9101,9102,9103
folha 202604 9101
out=$("$FOLHA" rescisao --colaborador 9103 --data 2026-04-10 --motivo 13 --aviso dispensado --banco "$DB" 2>&1) ||
    fail "rescisao do colaborador 9103: $out"
"$FOLHA" holerite --competencia 202604 --colaborador 9103 --json --banco "$DB" >"$WORK/r202604.json" 2>&1 ||
    fail "holerite da rescisão: $(cat "$WORK/r202604.json")"

# Item 2, the hourly salary: rate x 44 x days / 6 (the days served in the month, rests included).
# | month  | col  | days                                           | pay                                    |
# | 202603 | 9101 | admitted 16/03: 16 to 31 = 16                  | 20,00 x 44 x 16 / 6 = 2.346,67 (2.346,6667) |
# | 202604 | 9101 | the whole month, 30                            | 20,00 x 44 x 30 / 6 = 4.400,00         |
# | 202601 | 9102 | the whole month, 31                            | 18,37 x 44 x 31 / 6 = 4.176,11 (4.176,1133) |
# | 202602 | 9102 | 28 less the vacation from 03/02, 26 days = 2   | 18,37 x 44 x 2 / 6 = 269,43 (269,4267)  |
# | 202603 | 9102 | 31 less the vacation's last 4 days (to 04/03) = 27 | 18,37 x 44 x 27 / 6 = 3.637,26     |
# | 202602 | 9103 | the whole month, 28                            | 15,50 x 44 x 28 / 6 = 3.182,67 (3.182,6667) |
# The admission month paid the whole month before (20,00 x 44 x 31 / 6 = 4.546,67), and a vacation month
# too (18,37 x 44 x 28 / 6 = 3.771,97 with the vacation's 26 days paid again by the vacation).
while read -r ref col val; do
    is "$ref" "$col" 2 "$val" "horas dos dias do mês, trabalhados e de repouso (Lei 605/1949 art. 7º b)"
done <<'EOF'
202603 9101 2346.67
202604 9101 4400.00
202601 9102 4176.11
202602 9102 269.43
202603 9102 3637.26
202602 9103 3182.67
EOF
# The termination's balance of salary: 15,50 x 44 x 10 / 6 = 1.136,67 (1.136,6667), the days to 10/04.
got=$(jq -r '[.colaboradores[] | select(.codcol == 9103) | .itens[] | select(.verba == 2) | .valor] | add // 0' "$WORK/r202604.json")
awk -v a="$got" 'BEGIN { exit !(a + 0 == 1136.67) }' || fail "saldo de salário do horista 9103: $got, esperado 1136.67"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
