#!/bin/sh
# Every cent of the figures that divide an amount, on the demo database:
# 1. a termination pays the exact half cent up, as the law's arithmetic gives it (salary x twelfths / 12),
#    and deducts the 13th already paid up to that exact figure; an agreement's half notice likewise;
# 2. the net's rounding up to the whole real paid in a month of 2025 is taken back from the next month's
#    payslip, as in 2026 (the demo company rounds up and takes the rounding back);
# 3. a vacation over two months pays the whole vacation's figure, salary / 30 x days (CLT art. 142), its
#    months' parts adding up to it, and each month's payroll shows its part.
# Usage: centavos_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
sql() {
    printf '%s\ncommit;\n' "$1" | isql-fb -q -user SYSDBA "$DB" >"$WORK/sql" 2>&1 || fail "sql $1: $(cat "$WORK/sql")"
}

DB="$WORK/centavos.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo"

# 1a. An agreement of CLT art. 484-A pays half the indemnified notice (I a): Juliana (4, admitted on
# 05/11/2018) at 3,000.10 from 01/01/2026 leaves on 31/03/2026; 7 full years give 30 + 21 = 51 days (Lei
# 12.506/2011): 3,000.10 x 51 / 60 = 2,550.085 -> 2,550.09. (The day's pay cut to four places first,
# 3,000.10 / 30 = 100.0033, x 51 / 2 = 2,550.0842, would lose the half cent: 2,550.08.)
cp "$DB" "$WORK/acordo.fdb"
run_sql "$WORK/acordo.fdb" <<'EOF_SQL'
update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 3000.10 where BDCODEMP = 1 and BDCODCOL = 4 and BDDATAEFEITOHAUM = '2026-01-01';
EOF_SQL
json rescisao --colaborador 4 --data 2026-03-31 --motivo 14 --aviso indenizado --banco "$WORK/acordo.fdb"
[ "$rc" -eq 0 ] || fail "acordo de 4 saiu com $rc: $(cat "$WORK/err")"
is "metade do aviso indenizado (500) de 4" "$(item 500)" "51|2550.09"

# 1. Terminations by resignation with the notice waived (motivo 13), each employee's 2026 salary set by
# his raise of 01/01/2026. The 13th salary is the twelfths of the year worked (Lei 4.090/1962 art. 1º
# §1º, art. 3º), the half cent rounded up:
#   Juliana (4) at 11,537.98 leaves on 31/03/2026: 3 twelfths, 11,537.98 x 3 / 12 = 2,884.495 -> 2,884.50
#   Marcos (8) at 13,960.54 leaves on 30/09/2026: 9 twelfths, 13,960.54 x 9 / 12 = 10,470.405 -> 10,470.41
while read -r col sal data avos decimo; do
    sql "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = $sal where BDCODEMP = 1 and BDCODCOL = $col and BDDATAEFEITOHAUM = '2026-01-01';"
    json rescisao --colaborador "$col" --data "$data" --motivo 13 --aviso dispensado --banco "$DB"
    [ "$rc" -eq 0 ] || fail "rescisão de $col saiu com $rc: $(cat "$WORK/err")"
    is "13º proporcional (501) de $col" "$(item 501)" "$avos|$decimo"
done <<EOF
4 11537.98 2026-03-31 3 2884.5
8 13960.54 2026-09-30 9 10470.41
EOF

# 2. The rounding of the net of 02/2025 (item 20, up to the whole real) is taken back in 03/2025 (item 21),
# for each employee the February payroll paid it to.
DB="$WORK/arredondamento.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo"
for m in 202502 202503; do
    json calcular --competencia $m --colaborador 1,2,4,8 --banco "$DB"
    [ "$rc" -eq 0 ] || fail "a folha normal de $m saiu com $rc: $(cat "$WORK/err")"
done
json holerite --competencia 202502 --colaborador 1,2,4,8 --banco "$DB"
fev=$(printf '%s' "$out" | jq -c '[.colaboradores[] | {c: .codcol, a: ([.itens[] | select(.verba == 20) | .valor] | add // 0)}]')
json holerite --competencia 202503 --colaborador 1,2,4,8 --banco "$DB"
mar=$(printf '%s' "$out" | jq -c '[.colaboradores[] | {c: .codcol, a: ([.itens[] | select(.verba == 21) | .valor] | add // 0)}]')
is "arredondamento de 02/2025 pago (20) e descontado em 03/2025 (21)" "$mar" "$fev"
printf '%s' "$fev" | jq -e 'any(.[]; .a > 0)' >/dev/null || fail "nenhum arredondamento pago em 02/2025: $fev"

# 3. Vacations over two payroll months, each employee's 2026 salary set by his raise of 01/01/2026. The pay
# is salary / 30 x days (CLT art. 142), the third of it (CF art. 7º XVII); the first month's part is its
# days' share, the last month's the rest:
#   Juliana (4) at 5,160.95, 30 days from 29/01/2026: 5,160.95 x 30 / 30 = 5,160.95, third 1,720.3167 ->
#     1,720.32; January 3 days, 5,160.95 x 3 / 30 = 516.095 -> 516.10, February 5,160.95 - 516.10 = 4,644.85
#     (each month rounded apart, 516.10 + 4,644.86 = 5,160.96);
#   Marcos (8) at 2,012.74, 20 days from 22/01/2026: 2,012.74 x 20 / 30 = 1,341.8267 -> 1,341.83, third
#     447.2767 -> 447.28; January 10 days, 2,012.74 x 10 / 30 = 670.9133 -> 670.91, February 1,341.83 -
#     670.91 = 670.92 (each month rounded apart, 670.91 + 670.91 = 1,341.82).
#   Rita (16) at 2,000.05, 15 days from 02/02/2026 (one month): 2,000.05 x 15 / 30 = 1,000.025 -> 1,000.03
#     (not 2,000.05 / 30 = 66.6683 first, x 15 = 1,000.0245 -> 1,000.02), third 333.3433 -> 333.34.
# The company here works out each payroll month's part of the vacation by that month's own days (its
# vacation-proportion setting 0, the demo's being the commercial month, 1).
DB="$WORK/ferias.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo"
sql "update QRHF_BASE_TEMPCALC set BDPROPFEREMP = 0 where BDCODEMP = 1;"
while read -r col sal inicio dias ferias terco jan fev; do
    sql "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = $sal where BDCODEMP = 1 and BDCODCOL = $col and BDDATAEFEITOHAUM = '2026-01-01';"
    json ferias --colaborador "$col" --inicio "$inicio" --dias "$dias" --banco "$DB"
    [ "$rc" -eq 0 ] || fail "férias de $col saíram com $rc: $(cat "$WORK/err")"
    is "férias (350) de $col" "$(item 350)" "$dias|$ferias"
    is "1/3 de férias (352) de $col" "$(item 352 | cut -d'|' -f2)" "$terco"
    for m in 202601:$jan 202602:$fev; do
        json calcular --competencia "${m%%:*}" --colaborador "$col" --banco "$DB"
        [ "$rc" -eq 0 ] || fail "a folha normal de ${m%%:*} de $col saiu com $rc: $(cat "$WORK/err")"
        json holerite --competencia "${m%%:*}" --colaborador "$col" --banco "$DB"
        quer=${m#*:}; [ "$quer" = 0 ] && quer="" # no vacation in the month: no item
        is "férias pagas no mês (360) de $col em ${m%%:*}" "$(item 360 | cut -d'|' -f2)" "$quer"
    done
done <<EOF
4 5160.95 2026-01-29 30 5160.95 1720.32 516.1 4644.85
8 2012.74 2026-01-22 20 1341.83 447.28 670.91 670.92
16 2000.05 2026-02-02 15 1000.03 333.34 0 1000.03
EOF

[ "$failures" -eq 0 ] || exit 1
echo "ok"
