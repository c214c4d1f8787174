#!/bin/sh
# Where the termination and the 13th salary meet, on the demo database, in each order they can come:
# a termination after the November advance deducts the advance; the 13th-salary payroll after that
# termination leaves the employee out and says why; a termination after the December 13th salary
# deducts the whole 13th paid, and its INSS and FGTS count what the 13th already withheld and deposited
# (its own, not a colleague's calculated with it);
# a dismissal for just cause, which pays no 13th salary, sets the advance off against what it pays, up to
# its net, and nothing once the December 13th salary was paid;
# a termination after a vacation that paid the advance deducts it; an advance after a termination that paid
# the 13th salary leaves the employee out.
# Usage: rescisao_13_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# inss2025 BASE: the employee's INSS of 2025 (Portaria MPS/MF 6/2025), progressive by bracket: 7.5 % to
# 1,518.00, 9 % to 2,793.88, 12 % to 4,190.83, 14 % to 8,157.41, rounded to the cent.
inss2025() {
    echo "scale = 6; b = $1; if (b > 8157.41) b = 8157.41; v = 0
        if (b > 4190.83) { v = v + (b - 4190.83) * 0.14; b = 4190.83 }
        if (b > 2793.88) { v = v + (b - 2793.88) * 0.12; b = 2793.88 }
        if (b > 1518) { v = v + (b - 1518) * 0.09; b = 1518 }
        v = v + b * 0.075; scale = 0; (v * 100 + 0.5) / 1" | bc | awk '{ printf "%.2f", $1 / 100 }'
}

DB="$WORK/r13.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo"

# 1. The advance paid with a vacation: Ana Paula (1, 3,850.00 a month) takes 30 days from 01/07/2025 with the
# advance, 3,850.00 / 2 = 1,925.00, and resigns on 30/09/2025 with the notice waived: 9 twelfths,
# 3,850.00 × 9 / 12 = 2,887.50, and the averages of her overtime of the year's 9 months worked (Súmula 45
# TST): 110.00 (01), 220.00 (04), 165.00 (07) = 495.00, the higher of / 9 = 55.00 and of its 6 highest
# months / 6 = 82.50, its paid rest 22.00 + 44.00 + 33.00 = 99.00 / 9 = 11.00: 93.50 × 9 / 12 = 70.13; less
# the 1,925.00, which leaves the 13th's FGTS base 2,887.50 + 70.13 − 1,925.00 = 1,032.63.
json ferias --colaborador 1 --inicio 2025-07-01 --dias 30 --adiantamento-13 --banco "$DB"
[ "$rc" -eq 0 ] || fail "férias de 1 saíram com $rc: $(cat "$WORK/err")"
json rescisao --colaborador 1 --data 2025-09-30 --motivo 13 --aviso dispensado --banco "$DB"
[ "$rc" -eq 0 ] || fail "rescisão de 1 saiu com $rc: $(cat "$WORK/err")"
is "501 de 1" "$(item 501)" "9|2887.5"
is "518 de 1" "$(item 518)" "9|70.13"
is "505 de 1" "$(item 505)" "0|1925"
is "base do FGTS do 13º de 1" "$(item 507 | cut -d'|' -f1)" "1032.63"

# 2. A dismissal before the advance: Leandro (21, 5,150.00 a month) leaves on 05/11/2025 with 84 days of
# notice, projected to 28/01/2026, and the termination pays his 13th salary: 13 twelfths (all of 2025
# and January 2026), 5,150.00 × 13 / 12 = 5,579.17. The advance of 11/2025 calculated after it pays him
# nothing and says why.
json rescisao --colaborador 21 --data 2025-11-05 --motivo 11 --aviso indenizado --banco "$DB"
[ "$rc" -eq 0 ] || fail "rescisão de 21 saiu com $rc: $(cat "$WORK/err")"
is "501 de 21" "$(item 501)" "13|5579.17"
is "505 de 21" "$(item 505)" ""
# 3. The advance of 11/2025, then the dismissal of Jéssica (20, 2,450.00 a month) on 05/12/2025. The advance
# paid her half the salary for the 7 months then counted: 2,450.00 / 2 × 7 / 12 = 714.5833 → 714.58,
# rounded up to 715.00 by 0.42. The termination pays the 13th of the year (501) less those 714.58 (505)
# and takes back the 0.42 (508); the 13th's FGTS base is what is paid now: 501 − 714.58.
json calcular --competencia 202511 --folha adiantamento-13 --banco "$DB"
[ "$rc" -eq 0 ] || fail "adiantamento-13 saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '[.colaboradores[].codcol] | index(21) == null' >/dev/null ||
    fail "o adiantamento pagou o demitido 21: $(printf '%s' "$out" | jq -c '.colaboradores[] | select(.codcol == 21)')"
printf '%s' "$out" | grep -q "Colaborador: 21 - [^\"]*: o 13º salário do ano foi pago na rescisão de 05/11/2025; não entra no adiantamento do 13º salário" ||
    fail "nenhuma linha diz por que 21 ficou fora do adiantamento: $out"
json rescisao --colaborador 20 --data 2025-12-05 --motivo 11 --aviso indenizado --banco "$DB"
[ "$rc" -eq 0 ] || fail "rescisão de 20 saiu com $rc: $(cat "$WORK/err")"
is "505 de 20" "$(item 505)" "0|714.58"
is "508 de 20" "$(item 508)" "0|0.42"
decimo=$(item 501 | cut -d'|' -f2)
[ -n "$decimo" ] || fail "a rescisão de 20 não pagou o 13º: $out"
is "base do FGTS do 13º de 20" "$(item 507 | cut -d'|' -f1)" "$(echo "$decimo - 714.58" | bc)"

# 3a. A dismissal for just cause after the advance owes no 13th salary (Lei 4.090/62 art. 3), so the advance
# comes off what the termination pays (Lei 4.749/65 art. 3), after its INSS and income tax and never beyond
# the net. Each on 05/12/2025: the balance of salary is 5 of the 31 days of December; the INSS of the 2025
# table is 7.5 % (the balance is under 1,518.00) and no income tax (its base is under 2,428.80).
#   Eliane (16, 3,200.00, admitted 11/01/2016): advance 3,200.00 / 2 = 1,600.00; balance 3,200.00 × 5 / 31 =
#   516.13; the period 11/01/2024-10/01/2025, not taken, 30 days = 3,200.00 and its third 1,066.67; INSS
#   516.13 × 7.5 % = 38.71; net 516.13 + 3,200.00 + 1,066.67 − 38.71 = 4,744.09, less 1,600.00 = 3,144.09.
#   Ricardo (30, 6,000.00, admitted 04/08/2025, no period completed): advance 6,000.00 / 2 × 5 / 12 =
#   1,250.00; balance 6,000.00 × 5 / 31 = 967.74; INSS 967.74 × 7.5 % = 72.58; net 895.16. His November
#   payroll paid 6,000.00 less the INSS of 2025, 1,518.00 × 7.5 % + 1,275.88 × 9 % + 1,396.95 × 12 % +
#   1,809.17 × 14 % = 649.597 → 649.60, and the IRRF paid in December, (6,000.00 − 649.60) × 27.5 % −
#   908.73 = 562.63: a net of 4,787.77, rounded up to 4,788.00 by 0.23, which the termination takes back
#   (21). So 895.16 − 0.23 = 894.93 is all that can be set off: net 0.00, never below, and the other
#   355.07 remains his debt.
json calcular --competencia 202511 --colaborador 30 --banco "$DB"
[ "$rc" -eq 0 ] || fail "folha de 11/2025 de 30 saiu com $rc: $(cat "$WORK/err")"
is "arredondamento de 11/2025 de 30" "$(item 20)" "0|0.23"
for caso in "16|516.13|30,3200|1066.67|38.71|||4744.09|1600|3144.09" "30|967.74|||72.58|0|0.23|894.93|894.93|0"; do
    IFS='|' read -r col saldo vencidas terco inss_saldo arred_ref arred antes compensado liquido <<EOF_CASO
$caso
EOF_CASO
    json rescisao --colaborador "$col" --data 2025-12-05 --motivo 12 --aviso dispensado --banco "$DB"
    [ "$rc" -eq 0 ] || fail "rescisão por justa causa de $col saiu com $rc: $(cat "$WORK/err")"
    is "501 de $col" "$(item 501)" ""
    is "saldo de salário de $col" "$(item 1)" "5|$saldo"
    is "férias vencidas de $col" "$(item 502 | tr '|' ',')" "$vencidas"
    is "1/3 de férias vencidas de $col" "$(item 512 | cut -d'|' -f2)" "$terco"
    is "1/3 de férias proporcionais de $col" "$(item 504)" ""
    is "INSS de $col" "$(item 17 | cut -d'|' -f2)" "$inss_saldo"
    is "IRRF de $col" "$(item 18)" ""
    is "arredondamento de 11/2025 descontado de $col" "$(item 21)" "${arred_ref:+$arred_ref|}$arred"
    is "líquido antes do adiantamento de $col" "$(printf '%s' "$out" | jq -r '[.colaboradores[0].itens[] |
        select(.verba != 511) | if .natureza == "desconto" then -.valor elif .natureza == "provento" then .valor
        else 0 end] | add')" "$antes"
    is "adiantamento compensado de $col" "$(item 511)" "0|$compensado"
    is "líquido de $col" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" "$liquido"
    # The advance's FGTS was deposited in November and stays: the base is the balance of salary alone.
    is "base do FGTS de $col" "$(printf '%s' "$out" | jq -r '.colaboradores[0].base_fgts')" "$saldo"
done
# 4. The 13th-salary payroll of 12/2025 after it: Jéssica's 13th was paid by her termination, so she is left
# out, with a line saying why; Eliane (16) and Ricardo (30), dismissed for just cause, are owed no 13th (Lei
# 4.090/62 art. 3) and are left out too; the others are paid as before.
json calcular --competencia 202512 --folha 13 --banco "$DB"
[ "$rc" -eq 0 ] || fail "calcular 13 saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '[.colaboradores[].codcol] | (index(20) == null and index(16) == null and index(30) == null)' >/dev/null ||
    fail "a folha de 13º pagou um demitido: $(printf '%s' "$out" | jq -c '[.colaboradores[] | select(.codcol == 20 or .codcol == 16 or .codcol == 30)]')"
printf '%s' "$out" | grep -q "Colaborador: 20 - [^\"]*: o 13º salário do ano foi pago na rescisão de 05/12/2025; não entra na folha de 13º salário" ||
    fail "nenhuma linha diz por que 20 ficou fora: $out"
for col in 16 30; do
    printf '%s' "$out" | grep -q "Colaborador: $col - [^\"]*: a rescisão de 05/12/2025, gravada, não dá direito ao 13º salário do ano; não entra na folha de 13º salário" ||
        fail "nenhuma linha diz por que $col, dispensado por justa causa, ficou fora: $out"
done
printf '%s' "$out" | jq -e '.colaboradores[] | select(.codcol == 2) | .liquido > 0' >/dev/null ||
    fail "a folha de 13º não pagou o colaborador 2: $out"
# What Carlos (2, 4,620.00 a month) was paid as 13th salary: 12/12 of the salary (4,620.00) and of his
# averages, and the INSS of the 2025 table on that.
pago=$(printf '%s' "$out" | jq -r '[.colaboradores[] | select(.codcol == 2) | .itens[] |
    select(.verba == 310 or .verba == 311) | .valor] | add')
is "13º de 2" "$(printf '%s' "$out" | jq -r '.colaboradores[] | select(.codcol == 2) | .itens[] | select(.verba == 310) | .valor')" 4620
inss=$(inss2025 "$pago")
is "INSS do 13º de 2 em 12/2025" "$(printf '%s' "$out" | jq -r '.colaboradores[] | select(.codcol == 2) | .inss')" "$(echo "$inss" | sed 's/0*$//; s/\.$//')"

# 4a. A dismissal for just cause after the December 13th salary: the 13th was due and paid by 20/12 (Lei
# 4.749/65 art. 1) before the contract ended, and only an advance of a 13th not yet paid is set off (art. 3):
# Pedro (9) dismissed on 22/12/2025 has nothing of his 13th deducted.
is "13º de 9 na folha de 13º" "$(printf '%s' "$out" | jq -r '.colaboradores[] | select(.codcol == 9) | .liquido > 0')" true
json rescisao --colaborador 9 --data 2025-12-22 --motivo 12 --aviso dispensado --banco "$DB"
[ "$rc" -eq 0 ] || fail "rescisão por justa causa de 9 saiu com $rc: $(cat "$WORK/err")"
is "13º descontado de 9" "$(item 505)$(item 508)$(item 511)" ""

# 5. Then his dismissal on 22/12/2025, the notice of 78 days projected to 10/03/2026: 14 twelfths,
# 4,620.00 × 14 / 12 = 5,390.00, and the averages of the year's 12 months worked (December counting with
# its 22 days): overtime 600.00 / 6 highest months = 100.00, paid rest 120.00 / 12 = 10.00, night work
# 450.00 / 12 = 37.50: 147.50 × 14 / 12 = 172.08; less the 13th already paid (with its averages). The
# 13th's INSS is that of the whole 13th less what the December 13th withheld (2025 table on 5,562.08:
# 1,518.00 × 7.5 % + 1,275.88 × 9 % + 1,396.95 × 12 % + 1,371.25 × 14 % = 588.2882 → 588.29); the FGTS
# base is what is paid now, 5,562.08 less the 13th paid.
json rescisao --colaborador 2 --data 2025-12-22 --motivo 11 --aviso indenizado --banco "$DB"
[ "$rc" -eq 0 ] || fail "rescisão de 2 saiu com $rc: $(cat "$WORK/err")"
is "501 de 2" "$(item 501)" "14|5390"
is "518 de 2" "$(item 518)" "14|172.08"
is "505 de 2" "$(item 505)" "0|$pago"
is "508 de 2" "$(item 508)" ""
is "INSS do 13º de 2" "$(item 312 | cut -d'|' -f2)" "$(echo "$(inss2025 5562.08) - $inss" | bc)"
is "base do FGTS do 13º de 2" "$(item 507 | cut -d'|' -f1)" "$(echo "5562.08 - $pago" | bc)"
termo=$(printf '%s' "$out" | jq -c '[.colaboradores[0].itens[] | {verba, valor}]')
# 6. The month calculated again with two colleagues whose 13th salary is stored too: his termination
# deducts his own 13th salary and its INSS, not theirs.
json calcular --competencia 202512 --recalcular --colaborador 2,4,8 --banco "$DB"
[ "$rc" -eq 0 ] || fail "calcular 12/2025 saiu com $rc: $(cat "$WORK/err")"
is "rescisão de 2 calculada com 4 e 8" \
    "$(printf '%s' "$out" | jq -c '[.colaboradores[] | select(.codcol == 2) | .itens[] | {verba, valor}]')" "$termo"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "rescisao_13: ok"
