#!/bin/sh
# The normal payroll of the months a vacation touches, through `folha ferias` and `folha calcular` on
# monthly employees inserted into the demo company: the monthly salary is for the commercial month of
# 30 days (CLT art. 64; Lei 605/1949 art. 7º §2º), so the days outside the vacation are 30 less the
# vacation's days of the month and the month's salary and vacation add up to the monthly salary, in
# the month the vacation begins and in the one it ends, February too; the month's INSS is on the salary
# and the vacation enjoyed in the month with its third (Lei 8.212/1991 art. 28 I), the FGTS on the salary
# (the vacation's deposited with it, Lei 8.036/1990 art. 15); the family allowance weighs that whole remuneration against the limit of the
# year's Portaria (Lei 8.213/1991 arts. 65-66; Portaria Interministerial MPS/MF 13/2026: 67,54 a child
# up to 1.980,38).
# Usage: ferias_mes_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/ferias_mes.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
isql() { timeout 300 isql-fb -q -user SYSDBA "$DB" 2>&1; }

# The employees, copies of the demo's monthly contract 1 with their own code, admission, salary and
# children: code admission salary children.
EMPREGADOS="9001 2024-12-01 4070.77 0
9002 2025-03-01 9376.57 3
9003 2024-12-01 1930.46 1
9004 2024-12-01 1710.00 1"
{
    printf '%s\n' "$EMPREGADOS" | while read -r cod adm sal filhos; do
        contrato "$DB" 1 "$cod" "$adm" "$sal" "Férias $cod" "909.$((cod % 1000 + 100)).000-00" "F$cod"
        k=1
        while [ "$k" -le "$filhos" ]; do
            echo "insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) values (1, $cod, $k, 'Filho $k', '2016-03-1$k', 3, 'TRUE', 'TRUE', 202412, 202412);"
            k=$((k + 1))
        done
    done
    echo "commit;"
} >"$WORK/empregados.sql"
isql <"$WORK/empregados.sql" >"$WORK/empregados.log"
grep -qi "error\|exception" "$WORK/empregados.log" && fail "inserir os colaboradores: $(cat "$WORK/empregados.log")"

# ferias COL START DAYS: the vacation calculated and stored.
ferias() {
    out=$("$FOLHA" ferias --colaborador "$1" --inicio "$2" --dias "$3" --banco "$DB" 2>&1) ||
        fail "ferias do colaborador $1 de $2: $out"
}
# folha REF COLS: the month's normal payroll calculated and its payslips read back (in $WORK/REF.json).
folha() { folha_mes "$DB" "$1" "$2"; }
# is REF COL WHAT EXPECTED WHY: a figure of the employee's stored payslip of the month; WHAT is an item
# code (its value, 0 when absent), "inss" (the month's INSS, item 17, with the vacation's INSS of the
# month, item 372: the contribution of the competence), "base_fgts" or "fgts".
is() {
    case $3 in
    inss) f='[.itens[] | select(.verba == 17 or .verba == 372) | .valor] | add // 0' ;;
    base_fgts | fgts) f=".$3 // 0" ;;
    *) f="[.itens[] | select(.verba == $3) | .valor] | add // 0" ;;
    esac
    got=$(jq -r --argjson c "$2" ".colaboradores[] | select(.codcol == \$c) | $f" "$WORK/$1.json" 2>&1)
    if ! awk -v a="$got" -v b="$4" 'BEGIN { exit !(a + 0 == b + 0 && a != "") }'; then
        fail "$1 colaborador $2 $3: $got, esperado $4 ($5)"
    fi
}

# The vacations: 9001 30 days from 03/02/2026 (26 in February, 4 in March); 9002 30 days from 29/06/2026
# (2 in June, 28 in July); 9003 30 days from 05/01/2026 (27 in January, 3 in February); 9004 20 days
# from 19/01/2026 (13 in January, 7 in February).
ferias 9003 2026-01-05 30
ferias 9004 2026-01-19 20
folha 202601 9003,9004
ferias 9001 2026-02-03 30
folha 202602 9001,9003,9004
folha 202603 9001
ferias 9002 2026-06-29 30
folha 202606 9002
folha 202607 9002

# Salary (item 1) and the vacation of the month (item 360): the month's salary in both.
# | month  | col  | salary           | vacation          | sum        |
# | 202602 | 9001 | 4/30 x 4.070,77 = 542,77 (542,7693) | 26/30 = 3.528,00 (3.528,0007) | 4.070,77 |
# | 202603 | 9001 | 26/30 = 3.528,00 | 4/30 = 542,77     | 4.070,77 |
# | 202606 | 9002 | 28/30 x 9.376,57 = 8.751,47 (8.751,4653) | 2/30 = 625,10 (625,1047) | 9.376,57 |
# | 202607 | 9002 | 2/30 = 625,10    | 28/30 = 8.751,47  | 9.376,57 |
# | 202601 | 9003 | 3/30 x 1.930,46 = 193,05 (193,046) | 27/30 = 1.737,41 (1.737,414) | 1.930,46 |
# | 202602 | 9003 | 27/30 = 1.737,41 | 3/30 = 193,05     | 1.930,46 |
# | 202601 | 9004 | 17/30 x 1.710,00 = 969,00 | 13/30 = 741,00 | 1.710,00 |
# | 202602 | 9004 | 23/30 = 1.311,00 | 7/30 = 399,00     | 1.710,00 |
while read -r ref col sal fer; do
    is "$ref" "$col" 1 "$sal" "salário do mês comercial menos os dias de férias (CLT art. 64)"
    is "$ref" "$col" 360 "$fer" "férias do mês (CLT art. 142)"
done <<'EOF'
202602 9001 542.77 3528.00
202603 9001 3528.00 542.77
202606 9002 8751.47 625.10
202607 9002 625.10 8751.47
202601 9003 193.05 1737.41
202602 9003 1737.41 193.05
202601 9004 969.00 741.00
202602 9004 1311.00 399.00
EOF

# The days: the vacation's receipt shows its days once, and each month of it its own days of the
# vacation, in the vacation's month rows and in the month's payroll (item 360's reference); the months'
# days add up to the vacation's. From the dates (the calendar days of the enjoyment, CLT arts. 129-130):
# | col  | enjoyment                | days | first month           | second month         |
# | 9001 | 03/02/2026 to 04/03/2026 | 30   | 202602: 3 to 28 = 26  | 202603: 1 to 4 = 4   |
# | 9002 | 29/06/2026 to 28/07/2026 | 30   | 202606: 29 to 30 = 2  | 202607: 1 to 28 = 28 |
# | 9003 | 05/01/2026 to 03/02/2026 | 30   | 202601: 5 to 31 = 27  | 202602: 1 to 3 = 3   |
# | 9004 | 19/01/2026 to 07/02/2026 | 20   | 202601: 19 to 31 = 13 | 202602: 1 to 7 = 7   |
# The value is shared the same way: 9001's 4.070,77 x 26/30 = 3.528,00 and x 4/30 = 542,77 (above).
dias() { # COL REF: item 350's reference in the vacation's month row
    printf '%s\n' "set heading off;" "select BDREFVRFE from QRHF_EMP_TVERBARFE where BDCODEMP = 1 and BDCODCOL = $1 and BDREFFE = $2 and BDCODVER = 350;" | isql | awk 'NF { printf "%g", $1 }'
}
ref360() { # REF COL: item 360's reference on the month's payslip
    jq -r --argjson c "$2" '[.colaboradores[] | select(.codcol == $c) | .itens[] | select(.verba == 360) | .referencia] | add // 0' "$WORK/$1.json"
}
while read -r col total ref1 d1 ref2 d2; do
    "$FOLHA" holerite --competencia "$ref1" --folha ferias --colaborador "$col" --json --banco "$DB" >"$WORK/recibo$col.json" 2>&1 ||
        fail "recibo de férias de $col: $(head -c 300 "$WORK/recibo$col.json")"
    got=$(jq -r '[.colaboradores[0].itens[] | select(.verba == 350) | .referencia] | add' "$WORK/recibo$col.json")
    [ "$got" = "$total" ] || fail "recibo de férias de $col, dias do item 350: $got, esperado $total"
    for m in "$ref1 $d1" "$ref2 $d2"; do
        set -- $m
        got=$(dias "$col" "$1")
        [ "$got" = "$2" ] || fail "férias de $col em $1, dias do item 350: '$got', esperado $2"
        got=$(ref360 "$1" "$col")
        [ "$got" = "$2" ] || fail "folha de $1 de $col, dias do item 360: $got, esperado $2"
    done
done <<'EOF'
9001 30 202602 26 202603 4
9002 30 202606 2 202607 28
9003 30 202601 27 202602 3
9004 20 202601 13 202602 7
EOF

# The month's contribution salary: the salary, the vacation and its third (the whole vacation's third,
# 4.070,77 / 3 = 1.356,92, over its days: February 26/30 = 1.176,00, March 4/30 = 180,92 (180,9227)).
# INSS 2026 (Portaria MPS/MF 13/2026): 7,5 % to 1.621,00 = 121,575; 9 % to 2.902,84 = 115,3656; 12 % to
# 4.354,27 = 174,1716; 14 % above.
# February: 542,77 + 3.528,00 + 1.176,00 = 5.246,77; INSS 121,575 + 115,3656 + 174,1716
#   + (5.246,77 - 4.354,27) x 14 % = 124,95 -> 536,0622 = 536,06.
# March: 3.528,00 + 542,77 + 180,92 = 4.251,69; INSS 121,575 + 115,3656 + (4.251,69 - 2.902,84) x 12 %
#   = 161,862 -> 398,8026 = 398,80.
# The FGTS (Lei 8.036 art. 15, 8 %) of the vacation was deposited once, with the vacation paid before it
# began: (4.070,77 + 1.356,92) x 8 % = 5.427,69 x 8 % = 434,2152 = 434,21; each month's payroll deposits on
# its salary: February 542,77 x 8 % = 43,4216 = 43,42, March 3.528,00 x 8 % = 282,24.
is 202602 9001 inss 536.06 "Lei 8.212 arts. 20 e 28 I"
is 202603 9001 inss 398.80 "Lei 8.212 arts. 20 e 28 I"
is 202602 9001 base_fgts 542.77 "Lei 8.036 art. 15: o salário do mês"
is 202602 9001 fgts 43.42 "Lei 8.036 art. 15: 8 %"
is 202603 9001 base_fgts 3528.00 "Lei 8.036 art. 15: o salário do mês"
is 202603 9001 fgts 282.24 "Lei 8.036 art. 15: 8 %"
got=$(printf '%s\n' "set heading off;" "select BDBASEFGTSFE, BDVALORFGTSFE from QRH_EMP_TFERIAS where BDCODEMP = 1 and BDCODCOL = 9001;" | isql | awk 'NF { printf "%.2f %.2f", $1, $2 }')
[ "$got" = "5427.69 434.21" ] || fail "FGTS das férias de 9001: '$got', esperado '5427.69 434.21'"

# The family allowance (item 16) on the month's remuneration, the vacation with its third included:
# | month  | col  | salary + vacation + third                     | children | allowance            |
# | 202607 | 9002 | 625,10 + 8.751,47 + 2.917,16 (8.751,47 / 3) = 12.293,73                   | 3 | 0 (over 1.980,38) |
# | 202601 | 9003 | 193,05 + 1.737,41 + 579,14 = 2.509,60 (643,49 x 27/30 = 579,141)          | 1 | 0 (over 1.980,38) |
# | 202602 | 9003 | 1.737,41 + 193,05 + 64,35 = 1.994,81 (643,49 x 3/30 = 64,349)            | 1 | 0 (over 1.980,38) |
# | 202601 | 9004 | 969,00 + 741,00 + 247,00 = 1.957,00 (third 380,00 x 13/20)                 | 1 | 67,54 |
# | 202602 | 9004 | 1.311,00 + 399,00 + 133,00 = 1.843,00 (380,00 x 7/20)                      | 1 | 67,54 |
while read -r ref col sf; do
    is "$ref" "$col" 16 "$sf" "salário-família sobre a remuneração do mês com as férias (Lei 8.213 arts. 65-66)"
done <<'EOF'
202607 9002 0
202601 9003 0
202602 9003 0
202601 9004 67.54
202602 9004 67.54
EOF

[ "$failures" -eq 0 ] || exit 1
echo "ok"
