#!/bin/sh
# The normal payroll of the months a sickness benefit touches, through `folha calcular` on monthly
# employees inserted into the demo company with the benefit registered (situation 2, from the 16th day
# away: the first fifteen are the employer's, paid as salary, Lei 8.213/1991 art. 60 §3º). The monthly
# salary is for the commercial month of 30 days (CLT art. 64; Lei 605/1949 art. 7º §2º): the salary of
# a month partly on the benefit is 30 less the benefit's days of the month, whatever the month's
# calendar days, February too; the month's INSS (Lei 8.212/1991 arts. 20 e 28 I), IRRF and FGTS (Lei
# 8.036/1990 art. 15) are on that salary. The family allowance of the month the employee leaves work is
# the employer's; the social security pays it with the benefit from the next month to the benefit's end.
# Usage: afastamento_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/afastamento.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
isql() { timeout 300 isql-fb -q -user SYSDBA "$DB" 2>&1; }

# The employees, copies of the demo's monthly contract 1 with their own code, salary, children and
# benefit (first and last day), all admitted on 01/12/2024:
# code salary children benefit-from benefit-to (away from)
#   9101 7.301,53 0 25/03/2026 15/04/2026 (10/03)
#   9102 7.150,73 0 04/03/2026 19/03/2026 (17/02)
#   9103 3.100,00 0 10/02/2026 05/03/2026 (26/01)
#   9104 5.019,54 2 12/06/2026 26/07/2026 (28/05)
#   9105 1.800,00 1 25/03/2026 10/05/2026 (10/03)
#   9106 1.734,36 0 25/08/2026 23/09/2026 (10/08), overtime of 3h15 in October
EMPREGADOS="9101 7301.53 0 2026-03-25 2026-04-15
9102 7150.73 0 2026-03-04 2026-03-19
9103 3100.00 0 2026-02-10 2026-03-05
9104 5019.54 2 2026-06-12 2026-07-26
9105 1800.00 1 2026-03-25 2026-05-10
9106 1734.36 0 2026-08-25 2026-09-23"
adm=2024-12-01
{
    printf '%s\n' "$EMPREGADOS" | while read -r cod sal filhos ini fim; do
        contrato "$DB" 1 "$cod" "$adm" "$sal" "Afastado $cod" "919.$((cod % 1000 + 100)).000-00" "A$cod"
        echo "insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAFIMSIT) values (1, $cod, 2, '$ini', '$fim');"
        k=1
        while [ "$k" -le "$filhos" ]; do
            echo "insert into QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) values (1, $cod, $k, 'Filho $k', '2016-03-1$k', 3, 'FALSE', 'TRUE', 202412, 202412);"
            k=$((k + 1))
        done
    done
    echo "insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC, BDVALLANC) values (1, 9106, 501, 7, 202610, '2026-10-31', 3.15, 0);"
    # The demo company registered its 13th-salary items for 2025 only; this one pays them in 2026 too.
    echo "update QRHF_EMP_TVSEMP set BDANOFIMVSEMP = 2026 where BDCODEMP = 1 and BDCODVER between 300 and 329 and BDANOFIMVSEMP = 2025;"
    echo "update QRHF_EMP_TVNEMP set BDANOFIMVNEMP = 2026 where BDCODEMP = 1 and BDCODVER between 300 and 329 and BDANOFIMVNEMP = 2025;"
    echo "commit;"
} >"$WORK/empregados.sql"
isql <"$WORK/empregados.sql" >"$WORK/empregados.log"
grep -qi "error\|exception" "$WORK/empregados.log" && fail "inserir os colaboradores: $(cat "$WORK/empregados.log")"

# folha REF: the month's normal payroll of the five calculated and their payslips read back ($WORK/REF.json).
TODOS=9101,9102,9103,9104,9105,9106
folha() { folha_mes "$DB" "$1" "$TODOS"; }
# confere REF COL WHAT EXPECTED WHY: a figure of the employee's stored payslip of the month; WHAT is an
# item code (its value, 0 when absent), "base_fgts" or "fgts".
confere() {
    case $3 in
    base_fgts | fgts) f=".$3 // 0" ;;
    *) f="[.itens[] | select(.verba == $3) | .valor] | add // 0" ;;
    esac
    got=$(jq -r --argjson c "$2" ".colaboradores[] | select(.codcol == \$c) | $f" "$WORK/$1.json" 2>&1)
    if ! awk -v a="$got" -v b="$4" 'BEGIN { exit !(a + 0 == b + 0 && a != "") }'; then
        fail "$1 colaborador $2 $3: '$got', esperado $4 ($5)"
    fi
}
for ref in 202601 202602 202603 202604 202605 202606 202607 202608 202609 202610 202611; do folha "$ref"; done

# The salary (item 1): the monthly salary / 30 x (30 - the benefit's days of the month).
# | month  | col  | benefit's days         | salary                                   |
# | 202603 | 9101 | 7 (25 to 31)           | 7.301,53 / 30 x 23 = 5.597,84 (5.597,8397)  |
# | 202604 | 9101 | 15 (1 to 15)           | 7.301,53 / 30 x 15 = 3.650,77 (3.650,765)   |
# | 202602 | 9102 | none (away from 17/02, the employer's days) | 7.150,73               |
# | 202603 | 9102 | 16 (4 to 19)           | 7.150,73 / 30 x 14 = 3.337,01 (3.337,0073)  |
# | 202602 | 9103 | 19 (10 to 28, February) | 3.100,00 / 30 x 11 = 1.136,67 (1.136,6667) |
# | 202603 | 9103 | 5 (1 to 5)             | 3.100,00 / 30 x 25 = 2.583,33 (2.583,3333)  |
# | 202606 | 9104 | 19 (12 to 30)          | 5.019,54 / 30 x 11 = 1.840,50 (1.840,498)   |
# | 202607 | 9104 | 26 (1 to 26)           | 5.019,54 / 30 x 4 = 669,27 (669,272)        |
# | 202603 | 9105 | 7 (25 to 31)           | 1.800,00 / 30 x 23 = 1.380,00               |
# | 202605 | 9105 | 10 (1 to 10)           | 1.800,00 / 30 x 20 = 1.200,00               |
# | 202606 | 9105 | none                   | 1.800,00                                 |
while read -r ref col sal; do
    confere "$ref" "$col" 1 "$sal" "salário do mês comercial menos os dias do benefício (CLT art. 64; Lei 8.213 art. 60 §3º)"
done <<'EOF'
202603 9101 5597.84
202604 9101 3650.77
202602 9102 7150.73
202603 9102 3337.01
202602 9103 1136.67
202603 9103 2583.33
202606 9104 1840.50
202607 9104 669.27
202603 9105 1380.00
202605 9105 1200.00
202606 9105 1800.00
EOF

# The month's INSS (item 17), 2026 (Portaria Interministerial MPS/MF 13/2026), slice by slice: 7,5 % to
# 1.621,00 = 121,575; 9 % to 2.902,84 = 115,3656; 12 % to 4.354,27 = 174,1716; 14 % above.
# | month  | col  | salary   | INSS                                                     |
# | 202603 | 9101 | 5.597,84 | 121,575 + 115,3656 + 174,1716 + 1.243,57 x 14 % (174,0998) = 585,2120 = 585,21 |
# | 202604 | 9101 | 3.650,77 | 121,575 + 115,3656 + 747,93 x 12 % (89,7516) = 326,6922 = 326,69 |
# | 202603 | 9102 | 3.337,01 | 121,575 + 115,3656 + 434,17 x 12 % (52,1004) = 289,0410 = 289,04 |
# | 202602 | 9103 | 1.136,67 | 1.136,67 x 7,5 % = 85,2503 = 85,25                        |
# | 202603 | 9103 | 2.583,33 | 121,575 + 962,33 x 9 % (86,6097) = 208,1847 = 208,18      |
# | 202606 | 9104 | 1.840,50 | 121,575 + 219,50 x 9 % (19,755) = 141,33                 |
# | 202607 | 9104 |   669,27 | 669,27 x 7,5 % = 50,1953 = 50,20                          |
# | 202603 | 9105 | 1.380,00 | 1.380,00 x 7,5 % = 103,50                                 |
# | 202605 | 9105 | 1.200,00 | 1.200,00 x 7,5 % = 90,00                                  |
while read -r ref col inss; do
    confere "$ref" "$col" 17 "$inss" "INSS sobre o salário do mês (Lei 8.212 arts. 20 e 28 I)"
done <<'EOF'
202603 9101 585.21
202604 9101 326.69
202603 9102 289.04
202602 9103 85.25
202603 9103 208.18
202606 9104 141.33
202607 9104 50.20
202603 9105 103.50
202605 9105 90.00
EOF

# The IRRF (item 18) of 9101's March, paid in April 2026 (Lei 7.713/1988 art. 7º; table of Lei 15.191/2025
# and the reduction of Lei 9.250/1995 art. 3º-A, Lei 15.270/2025), no dependants, no simplified discount:
# base 5.597,84 - 585,21 = 5.012,63; 5.012,63 x 27,5 % - 908,73 = 469,74325 = 469,74; the reduction
# 978,62 - 0,133145 x 5.597,84 (745,3244) = 233,2956 = 233,30; 469,74 - 233,30 = 236,44. The other months
# are below the table's first taxed band after the reduction (up to 5.000,00 of income: no tax).
confere 202603 9101 18 236.44 "IRRF (Lei 7.713 art. 7º; Lei 9.250 art. 3º-A)"
confere 202604 9101 18 0 "IRRF: renda de até 5.000,00 reduzida a zero (Lei 9.250 art. 3º-A)"

# The FGTS base is the month's salary; the deposit 8 % of it (Lei 8.036 art. 15), checked where the
# cent is not in doubt (the law does not say how a fraction of a cent is rounded: 5.597,84 x 8 % =
# 447,8272 and 2.583,33 x 8 % = 206,6664 are left out): 3.650,77 x 8 % = 292,0616; 3.337,01 x 8 % =
# 266,9608; 1.136,67 x 8 % = 90,9336; 1.840,50 x 8 % = 147,24; 669,27 x 8 % = 53,5416; 1.380,00 x 8 % =
# 110,40; 1.200,00 x 8 % = 96,00.
while read -r ref col base fgts; do
    confere "$ref" "$col" base_fgts "$base" "FGTS: a remuneração do mês (Lei 8.036 art. 15)"
    [ "$fgts" = "-" ] || confere "$ref" "$col" fgts "$fgts" "FGTS: 8 % (Lei 8.036 art. 15)"
done <<'EOF'
202603 9101 5597.84 -
202604 9101 3650.77 292.06
202603 9102 3337.01 266.96
202602 9103 1136.67 90.93
202603 9103 2583.33 -
202606 9104 1840.50 147.24
202607 9104 669.27 53.54
202603 9105 1380.00 110.40
202605 9105 1200.00 96.00
EOF

# The family allowance (item 16; 2026: 67,54 a child up to a remuneration of 1.980,38, Portaria
# Interministerial MPS/MF 13/2026). The month the employee leaves work is the employer's, its quota
# whole; from the next month to the one the benefit ends in, the social security pays it with the
# benefit (Decreto 3.048/1999 arts. 82 II and 86), so the payroll pays none, whatever the few days'
# salary; back at work the employer pays it again.
# | month  | col  | the month                                   | remuneration | allowance |
# | 202605 | 9104 | away from 28/05: the employer's              | 5.019,54     | 0 (over the limit) |
# | 202606 | 9104 | the benefit from 12/06: the social security's | 1.840,50    | 0 |
# | 202607 | 9104 | the benefit ends 26/07: the social security's | 669,27      | 0 |
# | 202608 | 9104 | back at work                                 | 5.019,54     | 0 (over the limit) |
# | 202603 | 9105 | away from 10/03 (benefit from 25/03): the employer's, whole | 1.380,00 | 1 x 67,54 |
# | 202604 | 9105 | the benefit the whole month: the social security's | 0      | 0 |
# | 202605 | 9105 | the benefit ends 10/05: the social security's | 1.200,00    | 0 |
# | 202606 | 9105 | back at work                                 | 1.800,00     | 1 x 67,54 |
while read -r ref col sf; do
    confere "$ref" "$col" 16 "$sf" "salário-família do mês (Decreto 3.048 arts. 82 II e 86)"
done <<'EOF_SF'
202605 9104 0
202606 9104 0
202607 9104 0
202608 9104 0
202603 9105 67.54
202604 9105 0
202605 9105 0
202606 9105 67.54
EOF_SF

# The 13th salary of 2026 of 9106 and its averages of the overtime (Lei 4.090/1962 art. 1º; Súmula 45
# TST), by the union's plan: the months worked of the year to November, the overtime by the larger of
# its average and the average of the 6 highest months, its paid rest by its average. A month with fewer
# than 15 days of service is not a month worked (Lei 4.090 art. 1º §2º): September (23 days on the
# benefit, 7 of service) is out of the twelfths and of the averages; August (7 days on the benefit)
# counts. October: 1.734,36 / 220 x 1,5 x 3,25 h = 38,4287 = 38,43; its rest 38,43 / 26 working days x
# 5 (four Sundays and 12/10) = 7,3904 = 7,39.
# 10 months worked: overtime max(38,43 / 10, 38,43 / 6 (the 6 highest of the months worked: October and
# five others of 0)) = 6,405 = 6,41; rest 7,39 / 10 = 0,739 = 0,74; 7,15 a month x 11 / 12 = 6,5542 =
# 6,55 (September's place among the six highest would leave 38,43 / 5 = 7,69 and 7,73). The 13th:
# 1.734,36 x 11 / 12 = 1.589,83.
confere 202610 9106 7 38.43 "horas extras 50 % (CLT art. 59 §1º)"
confere 202610 9106 9 7.39 "DSR sobre as horas extras (Lei 605/1949 art. 7º)"
"$FOLHA" calcular --competencia 202612 --folha 13 --colaborador 9106 --banco "$DB" >"$WORK/calc13.log" 2>&1 ||
    fail "calcular 13 de 202612: $(cat "$WORK/calc13.log")"
"$FOLHA" holerite --competencia 202612 --folha 13 --colaborador 9106 --json --banco "$DB" >"$WORK/13.json" 2>"$WORK/hol13.log" ||
    fail "holerite 13 de 202612: $(cat "$WORK/hol13.log")"
confere 13 9106 310 1589.83 "13º salário: 11 avos (Lei 4.090 art. 1º §§1º-2º)"
confere 13 9106 311 6.55 "médias do 13º dos meses trabalhados (Súmula 45 TST)"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
