#!/bin/sh
# The demo's salary advances of 2026, paid on the 15th before the month's normal payroll: the slips the
# demo prints (40 %, a fixed advance, a newcomer's proportional advance, a launched discount, the
# alimony), the February payroll discounting the advance, and `calcular --folha adiantamento-salarial`
# run again on the demo, which keeps what is stored and shows it without failing.
# Usage: adiantamento_demo_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/demo.fdb"
"$FOLHA" demo --banco "$DB" >"$WORK/demo.txt" 2>&1 || fail "folha demo falhou: $(grep ERRO "$WORK/demo.txt")"
mostra() { grep -q -- "$1" "$WORK/demo.txt" || fail "a demonstração não mostra: $1"; }
# slip DATE COL VERBA: "reference|value" of the item in the stored advance of the date.
slip() {
    sql "$DB" "select cast(I.BDREFVAD as numeric(18,2)) || '|' || cast(I.BDVALVAD as numeric(18,2)) from QRHF_EMP_TVERBAAD I
        where I.BDCODEMP = 1 and I.BDCODCOL = $2 and I.BDDATAAD = '$1' and I.BDCODVER = $3;"
}
liquido() { sql "$DB" "select cast(BDLIQUIDO as numeric(18,2)) from QRHF_EMP_TADSAL where BDCODCOL = $2 and BDDATAAD = '$1';"; }

mostra "Adiantamento salarial de 01/2026, pago em 15/01/2026 antes da folha de janeiro"
mostra "Adiantamento salarial de 02/2026, pago em 15/02/2026, e a folha normal de 02/2026 que o desconta"
# Tiago (27), admitted on 12/01/2026 at 3,000.00, proportional: 3,000.00 x 40 % = 1,200.00 for the
# 20 days from 12 to 31 of a 31-day January (the company counts an admission month by its calendar days):
# 1,200.00 x 20 / 31 = 774.19; in February, a whole month, 1,200.00.
is "proporcional do admitido em janeiro" "$(slip 2026-01-15 27 120)" "40.00|774.19"
is "admitido em fevereiro, 40 %" "$(slip 2026-02-15 27 120)" "40.00|1200.00"
# The advance is a part of the salary the month pays: the days of vacation (paid with the vacation
# receipt) and of leave (paid by the social security) are left out, as the month's salary item leaves
# them, days worked over 30. The February payroll then discounts it and still pays a net.
#   Ana (1), 3,850.00 + 5.5 % = 4,061.75, 40 % = 1,624.70; vacation from 19/01 for 30 days:
#     01/2026 13 days away, 17 worked: 1,624.70 x 17 / 30 = 920.66; 02/2026 17 away, 13 worked: 704.04
#   Carlos (2), 4,620.00 + 5.5 % = 4,874.10, 40 % = 1,949.64; vacation 12/01 to 31/01 (20 days):
#     01/2026 10 days: 1,949.64 x 10 / 30 = 649.88; 02/2026 the whole month: 1,949.64
#   Vítor (29), 3,000.00 + 5.5 % = 3,165.00, 40 % = 1,266.00; leave from 17/01 to 20/02:
#     01/2026 15 days worked: 1,266.00 x 15 / 30 = 633.00; 02/2026 10 days (21 to 30): 422.00
for caso in "2026-01-15 1 920.66" "2026-02-15 1 704.04" "2026-01-15 2 649.88" "2026-02-15 2 1949.64" \
    "2026-01-15 29 633.00" "2026-02-15 29 422.00"; do
    set -- $caso
    is "adiantamento de $2 em $1 (férias/afastamento)" "$(liquido $1 $2)" "$3"
done
# The month's payroll discounts it: Vítor's February pays 10 days, 3,165.00 x 10 / 30 = 1,055.00, less the
# 422.00 advance and INSS 1,055.00 x 7.5 % = 79.13: 553.87, 554.00 with the rounding items, no overflow
# (before, the whole 1,266.00 left him a 0 net and a carry-over).
json holerite --competencia 202602 --colaborador 29 --banco "$DB"
is "folha de 02/2026 de Vítor desconta 422,00" "$(item 125)" "0|422"
is "sem estouro" "$(item 22)" ""
is "líquido de Vítor em 02/2026" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" 554

# Helena (18): her fixed advance of 1,000.00 from 01/2026 replaces the 40 %.
is "adiantamento fixo" "$(liquido 2026-01-15 18)" "1000.00"
# Ricardo (30), 6,000.00 raised 5.5 % from 01/2026 = 6,330.00: 40 % = 2,532.00, less his children's
# alimony of 20 % + 10 % = 30 % of it, 759.60: net 2,532.00 - 759.60 = 1,772.40.
is "40 % de 6.330,00" "$(slip 2026-02-15 30 120)" "40.00|2532.00"
is "pensão no adiantamento" "$(slip 2026-02-15 30 126)" "30.00|759.60"
is "líquido com a pensão" "$(liquido 2026-02-15 30)" "1772.40"
pensao() { sql "$DB" "select cast(BDVALPEND as numeric(18,2)) from QRHF_EMP_TADSALPENSAO_DEP where BDCODCOL = 30 and BDDATAAD = '2026-02-15' and BDCODDPN = $1;"; }
is "pensão de cada filho (20 % e 10 % de 2.532,00)" "$(pensao 1)|$(pensao 2)" "506.40|253.20"
# Jéssica (20), 2,450.00 + 5.5 % = 2,584.75: 40 % = 1,033.90, less the 100.00 launched on 10/02 = 933.90.
is "40 % de 2.584,75" "$(slip 2026-02-15 20 120)" "40.00|1033.90"
is "desconto lançado" "$(slip 2026-02-15 20 123)" "0.00|100.00"
is "líquido com o lançamento" "$(liquido 2026-02-15 20)" "933.90"

# February's normal payroll discounts the net advance (item 125): Jéssica 933.90, Ricardo 2,532.00 (the
# alimony is not discounted twice: the payroll's is 30 % of what the advance did not pay, (7,279.50 of
# earnings - 2,532.00) x 30 % = 1,424.25, and 1,424.25 + 759.60 = 2,183.85 = 7,279.50 x 30 %).
json holerite --competencia 202602 --colaborador 20 --banco "$DB"
is "desconto do adiantamento (20)" "$(item 125)" "0|933.9"
json holerite --competencia 202602 --colaborador 30 --banco "$DB"
is "desconto do adiantamento (30)" "$(item 125)" "0|2532"
is "pensão da folha sem o adiantamento" "$(item 26)" "30|1424.25"
# The alimony of the month is deducted from the month's IRRF base once and whole, the part the advance
# paid included (Lei 9.250/1995 art. 4 II): 7,279.50 - INSS 820.64 - 1,424.25 - 759.60 = 4,275.01, by the
# 2026 table 4,275.01 x 22.5 % - 675.49 = 286.39, less the 2026 reduction on 7,279.50 of income, 978.62 -
# 0.133145 x 7,279.50 = 9.39: 277.00.
is "IRRF de 02/2026 com a pensão do mês deduzida" "$(item 18)" "22.5|277"
# February's payroll is paid in March: the payments of March taxed with it (a complementary, a bonus) read
# it from its header with that alimony, 7,279.50 - 4,275.01 of base - 820.64 of INSS = 2,183.85, deducted.
is "pensão da folha de 02/2026 entre os pagamentos de março" \
    "$(sql "$DB" "select cast(BDRENDTRIBUTAVEL as numeric(18,2)) || '|' || cast(BDPENALIM as numeric(18,2)) from SP_QRHF_DADOS_IR_FOLHAS_MES(1, 30, 202603, 1) where BDTIPO = 1 and BDREF = 202602;")" \
    "7279.50|2183.85"
# January's too, for the newcomer's 774.19.
json holerite --competencia 202601 --colaborador 27 --banco "$DB"
is "desconto do adiantamento de janeiro (27)" "$(item 125)" "0|774.19"
# The complementary payroll of 01/2026 (the 5 % raise, paid on 30/03/2026) pays the month's differences
# and discounts no advance again: the normal payroll it complements did. Ricardo: 6,330.00 x 5 % =
# 316.50, his items of 5 % and 10 % of it 15.83 and 31.65, 363.98 in all; INSS on 7,279.50 + 363.98 =
# 7,643.48 by the 2026 table, 1,621.00 x 7.5 % + (2,902.84 - 1,621.00) x 9 % + (4,354.27 - 2,902.84) x
# 12 % + (7,643.48 - 4,354.27) x 14 % = 871.60, less the 820.64 paid = 50.96. Its IRRF is that of March's
# payments together (February's payroll paid on 06/03 and this): 7,643.48 - 871.60 - the month's alimony
# 2,183.85 = 4,588.03 x 22.5 % - 675.49 = 356.82; no 2026 reduction, the month's taxable income of
# 7,643.48 being above 7,350.00 (Lei 15.270/2025: measured on the income, not on the base net of the
# alimony); less the 277.00 February's payroll withheld = 79.82: net 363.98 - 50.96 - 79.82 = 233.20.
json holerite --folha complementar --competencia 202601 --pagamento 2026-03-30 --colaborador 30 --banco "$DB"
is "complementar sem desconto do adiantamento" "$(item 125)" ""
is "IRRF da complementar com a folha de fevereiro paga em março" "$(item 18)" "22.5|79.82"
is "líquido da complementar" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" 233.2
# February's complementary, paid with it on 30/03 and calculated after it, meets both: 7,643.48 + 363.98 =
# 8,007.46 of income, INSS 820.64 + 50.96 + 50.96 = 922.56, the alimony 2,183.85: 4,901.05 x 27.5 % -
# 908.73 = 439.06, less 277.00 + 79.82 = 82.24.
json holerite --folha complementar --competencia 202602 --pagamento 2026-03-30 --colaborador 30 --banco "$DB"
is "IRRF da complementar de fevereiro depois da de janeiro" "$(item 18)" "27.5|82.24"
# January's complementary calculated again, by now with the 3 % of the agreement of 10/02/2026 from 11/2025
# in January's salary: 6,000.00 x 1.03 x 1.055 x 1.05 = 6,845.90 - 6,330.00 = 515.90, its items of 5 % and
# 10 % 342.30 - 316.50 = 25.80 and 684.59 - 633.00 = 51.59: 593.29; INSS on 7,279.50 + 593.29 = 7,872.79,
# 903.71 - 820.64 = 83.07. March's income is 7,279.50 + 363.98 + 593.29 = 8,236.77, INSS 820.64 + 50.96 +
# 83.07 = 954.67: 8,236.77 - 954.67 - 2,183.85 = 5,098.25 x 27.5 % - 908.73 = 493.29, no reduction (the
# earlier payments' bases net of the alimony, 5,095.65 + 363.98 + 593.29 = 6,052.92, would give 172.70),
# less the 277.00 and 82.24 withheld = 134.05.
json calcular --folha complementar --competencia 202601 --pagamento 2026-03-30 --adc 1 --colaborador 30 --recalcular --banco "$DB"
is "INSS e IRRF da complementar de janeiro recalculada" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.irrf)"')" "83.07|134.05"

# Run again on the demo: the stored advances of the date are kept and shown, the employees the advance
# gives nothing (no salary to advance, Eliane dismissed on 13/02) are no failure: code 0.
AD="calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --banco $DB"
json $AD
is "código" "$rc" 0
# Paulo (31), admitted on 23/02 by the demo's CAGED section after the advances were stored, had earned
# nothing of February's salary by the 15th: he is told, not advanced. Bruna (60), admitted on 15/12/2025 by
# the demo's SEFIP section after the advances were stored, worked the whole of 01-15/02: she is the one
# advanced now, the company's 40 % of her 2,800.00 = 1,120.00.
is "só a admitida em 12/2025 é calculada" "$(printf '%s' "$out" | jq -r '.calculados')" 1
is "adiantamento da admitida em 12/2025" "$(liquido 2026-02-15 60)" "1120.00"
printf '%s' "$out" | jq -e '.inconsistencias[] | select(.colaborador == 31) | .mensagem | test("admitido em 23/02/2026, depois do adiantamento de 15/02/2026")' \
    >/dev/null || fail "o admitido em 23/02 não foi dito"
is "sem adiantamento do admitido em 23/02" "$(liquido 2026-02-15 31)" ""
gravados=$(sql "$DB" "select count(*) from QRHF_EMP_TADSAL where BDDATAAD = '2026-02-15';")
is "mantidos mostrados" "$(printf '%s' "$out" | jq -r '"\(.mantidos | length)|\(.colaboradores | length)"')" \
    "$((gravados - 1))|$gravados"
is "objeto do adiantamento fixo" "$(printf '%s' "$out" | jq -c '.colaboradores[] | select(.codcol == 18) | .adiantamento')" \
    '{"data":"2026-02-15","forma":"percentual","percentual_ou_valor":40,"fixo":true,"base_irrf":0,"irrf":0,"deducao":"legal"}'
printf '%s' "$out" | jq -e '.inconsistencias[] | select(.colaborador == 16) | .mensagem | test("desligado em 13/02/2026")' \
    >/dev/null || fail "a desligada em 13/02 não foi dita"
# Asked to calculate again, it is refused with nothing changed: the stored February would not discount it,
# whether stored whole (Jéssica) or as the shares of its service takers (Ana, 1: 3,850.00 + 5.5 % =
# 4,061.75, 40 % = 1,624.70, of the 13 days worked of 02/2026: 704.04).
for caso in "20 933.90" "1 704.04"; do
    set -- $caso
    expect 1 "já está gravada e não descontaria" $AD --colaborador $1 --recalcular
    is "adiantamento mantido ($1)" "$(liquido 2026-02-15 $1)" "$2"
done
# The slip is read back; deleting it waits for the payroll; it is posted again.
expect 0 "Adiantamento salarial de 15/02/2026" holerite --folha adiantamento-salarial --competencia 202602 --colaborador 20 --banco "$DB"
expect 1 "exclua antes a folha normal" excluir --folha adiantamento-salarial --pagamento 2026-02-15 --colaborador 20 --sim --banco "$DB"
expect 0 "" recontabilizar --folha adiantamento-salarial --de 202601 --ate 202602 --sim --banco "$DB"

# The proportional form never advances more than the percentage: Vítor's February payroll deleted, his
# advance calculated again proportional to the days. His salary of 02/2026 is by now 3,000.00 x 1.03
# (raise of 11/2025) x 1.055 x 1.05 (the collective agreement of 02/03/2026) = 3,422.95, 40 % = 1,369.18
# (what the percentage gives on this salary); of the 10 days worked in 30: 1,369.18 x 10 / 30 = 456.39.
expect 0 "excluído" excluir --competencia 202602 --colaborador 29 --sim --banco "$DB"
expect 0 "" calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --forma proporcional \
    --valor 40 --colaborador 29 --recalcular --banco "$DB"
is "proporcional de Vítor (10 dias de 30)" "$(liquido 2026-02-15 29)" "456.39"
expect 0 "" calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --valor 40 \
    --colaborador 29 --recalcular --banco "$DB"
is "percentual de Vítor (10 dias de 30)" "$(liquido 2026-02-15 29)" "456.39"

# Without an advance the payroll pays the whole alimony and deducts it: Ricardo's February payroll and
# advance deleted and the payroll calculated again, on his salary for 02/2026 at the end of the demo,
# 6,000.00 x 1.055 x 1.05 x 1.03 (the raises of the collective agreements) = 6,845.90, + 5 % 342.30 + 10 %
# 684.59 = 7,872.79; INSS 121.58 + 115.37 + 174.17 + (7,872.79 - 4,354.27) x 14 % = 903.71; alimony 30 %
# = 2,361.84; base 7,872.79 - 903.71 - 2,361.84 = 4,607.24 x 22.5 % - 675.49 = 361.14, no 2026 reduction
# above 7,350.00 of income.
expect 0 "excluído" excluir --competencia 202602 --colaborador 30 --sim --banco "$DB"
expect 0 "excluído" excluir --folha adiantamento-salarial --pagamento 2026-02-15 --colaborador 30 --sim --banco "$DB"
expect 0 "" calcular --competencia 202602 --colaborador 30 --banco "$DB"
json holerite --competencia 202602 --colaborador 30 --banco "$DB"
is "pensão sem adiantamento" "$(item 26)" "30|2361.84"
is "IRRF sem adiantamento, pensão deduzida" "$(item 18)" "22.5|361.14"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
