#!/bin/sh
# The pro-labore of a director who is not an employee, through `folha calcular` on the demo company: a
# copy of the demo's director contract 11 (category 721, the industrial director's function) who takes
# office on 16/03/2026 with a pro-labore of 12,000.00 and no dependants. The company withholds his
# contribution at 11 % of the pro-labore up to the ceiling (Lei 8.212/1991 arts. 21, 28 III and 30 §4º;
# Lei 10.666/2003 art. 4º); no FGTS nor family allowance (not an employee); the IRRF by the table of the
# payment month, the month after (Lei 7.713/1988 art. 7º; Lei 15.191/2025; Lei 15.270/2025).
# Usage: diretor_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/diretor.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
contrato "$DB" 11 9301 2026-03-16 12000.00 "Diretor 9301" "909.301.000-00" "D9301" >"$WORK/9301.sql"
run_sql "$DB" <"$WORK/9301.sql"

valor() {
    jq -r "[.colaboradores[] | select(.codcol == 9301) | .itens[] | select(.verba == $2) | .valor] | add // 0" "$WORK/$1.json"
}
campo() {
    jq -r "[.colaboradores[] | select(.codcol == 9301) | .$2] | add // 0" "$WORK/$1.json"
}
igual() { # WHAT GOT WANTED
    awk -v a="$2" -v b="$3" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }' || fail "$1: $2, esperado $3"
}

# Month, pro-labore, INSS, IRRF:
# 03/2026, the 16 days in office of 31: 12,000.00 x 16 / 31 = 6,193.548, 6,193.55; INSS 11 % = 681.2905,
#   681.29; IRRF (paid in 04/2026) on 6,193.55 - 681.29 = 5,512.26 (better than the simplified discount's
#   5,586.35): x 27.5 % - 908.73 = 607.1415, 607.14, less the 2026 reduction 978.62 - 0.133145 x
#   6,193.55 = 153.9798, 153.98: 453.16.
# 04/2026, the whole month: 12,000.00; INSS 11 % of the ceiling 8,475.55 = 932.3105, 932.31; IRRF on
#   11,067.69 x 27.5 % - 908.73 = 2,134.8848, 2,134.88, no reduction above 7,350.00.
while read -r ref pro inss irrf; do
    folha_mes "$DB" "$ref" 9301
    igual "$ref: pró-labore" "$(valor "$ref" 5)" "$pro"
    igual "$ref: salário" "$(valor "$ref" 1)" 0
    igual "$ref: INSS" "$(campo "$ref" inss)" "$inss"
    igual "$ref: IRRF" "$(campo "$ref" irrf)" "$irrf"
    igual "$ref: FGTS" "$(campo "$ref" fgts)" 0
    igual "$ref: salário-família" "$(valor "$ref" 16)" 0
done <<EOF
202603 6193.55 681.29 453.16
202604 12000.00 932.31 2134.88
EOF

[ "$failures" -eq 0 ] || exit 1
echo "diretor: ok"
