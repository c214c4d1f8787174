#!/bin/sh
# `folha calcular --folha adiantamento-salarial` on the demo company with employees of 3,000.00 and
# 20,000.00 a month added to it: the forms (percentage, fixed value, the employee's own percentage), the
# IR withheld only when the company pays the advance with IR, an advance kept without --recalcular, the
# refusals of bad input with nothing changed, the February payroll discounting the stored advance, and
# the deletion (refused while that payroll stands) and re-posting of the advance.
# Usage: adiantamento_salarial_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/ad.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# The statements are written first: isql reads the contract's columns before the inserts run.
{
    contrato "$DB" 1 901 2025-01-02 3000.00 "Teste Adiantamento" 11144477735 901
    contrato "$DB" 1 902 2025-01-02 20000.00 "Teste Adiantamento IR" 52998224725 902
    contrato "$DB" 1 903 2026-02-11 3000.00 "Teste Adiantamento Admitido" 39053344705 903
} >"$WORK/contratos.sql"
run_sql "$DB" <"$WORK/contratos.sql"
AD="calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-15 --banco $DB"
conta() { sql "$DB" "select count(*) from QRHF_EMP_TADSAL where BDCODCOL in (901, 902);"; }

# Bad input: code 2, a Portuguese message, nothing stored.
expect 2 "A forma valor precisa" $AD --colaborador 901 --forma valor
expect 2 "não é uma forma" $AD --colaborador 901 --forma metade
expect 2 "pago dentro do mês" calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-03-15 --banco "$DB"
expect 2 "não é uma data" calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-31 --banco "$DB"
expect 2 "informe --pagamento" calcular --folha adiantamento-salarial --competencia 202602 --banco "$DB"
expect 2 "" $AD --colaborador 999
expect 2 "percentual do adiantamento vai até 100" $AD --colaborador 901 --valor 140
is "adiantamentos depois de entradas inválidas" "$(conta)" 0

# The forms on 3,000.00: 40 % = 3,000.00 x 40 / 100 = 1,200.00; a value of 850.00 is 850.00; the
# employee's own percentage of 30 % (his calculation data from 01/2026) = 3,000.00 x 30 / 100 = 900.00.
json $AD --colaborador 901 --valor 40
is "40 % de 3.000,00" "$(item 120)" "40|1200"
is "forma" "$(printf '%s' "$out" | jq -r '.colaboradores[0].adiantamento.forma')" percentual
is "líquido" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" 1200
json $AD --colaborador 901 --forma valor --valor 850
is "já gravado sem --recalcular" "$(sql "$DB" "select BDLIQUIDO from QRHF_EMP_TADSAL where BDCODCOL = 901;")" 1200.0000
json $AD --colaborador 901 --forma valor --valor 850 --recalcular
is "valor 850,00" "$(item 120)" "850|850"
printf '%s\n' "insert into QRHF_EMP_TCOL_CALC (BDCODEMP, BDCODCOL, BDREFCOL, BDTIPOCOL, BDHORASMENSAISCOL, BDPERCADISAL) values (1, 901, 202601, 0, 220, 30);" | run_sql "$DB"
json $AD --colaborador 901 --recalcular
is "percentual do colaborador (30 %)" "$(item 120)" "30|900"

# Proportional: admitted on 11/02/2026, 18 days of February worked (11 to 28) of 3,000.00 x 40 / 100 =
# 1,200.00; the company counts an admission month by its calendar days (BDPROPADMEMP 0): 1,200.00 x 18
# / 28 = 771.43; by a commercial month (1): 1,200.00 x 18 / 30 = 720.00.
for caso in "0 771.43" "1 720"; do
    set -- $caso
    printf '%s\n' "update QRHF_BASE_TEMPCALC set BDPROPADMEMP = $1 where BDCODEMP = 1;" | run_sql "$DB"
    json $AD --colaborador 903 --forma proporcional --valor 40 --recalcular
    is "proporcional aos dias (BDPROPADMEMP $1)" "$(item 120)" "40|$2"
done
printf '%s\n' "update QRHF_BASE_TEMPCALC set BDPROPADMEMP = 0 where BDCODEMP = 1;" | run_sql "$DB"

# A fixed advance replaces the percentage (1,000.00 from 01/2026); a 0 row at the latest month (02/2026)
# hides it: the 40 % again, 1,200.00.
expect 0 "1000.00" adiantamento-fixo --colaborador 901 --desde 202601 --valor 1000 --banco "$DB"
json $AD --colaborador 901 --valor 40 --recalcular
is "adiantamento fixo" "$(item 120)" "40|1000"
is "fixo no JSON" "$(printf '%s' "$out" | jq -r '.colaboradores[0].adiantamento.fixo')" true
expect 0 "sem adiantamento fixo" adiantamento-fixo --colaborador 901 --desde 202602 --valor 0 --banco "$DB"
json $AD --colaborador 901 --valor 40 --recalcular
is "fixo encerrado" "$(item 120)" "40|1200"

# A launch of the plan: a discount of 100.00 on 10/02/2026 joins the advance, 1,200.00 - 100.00 =
# 1,100.00 net; a launch refused by its checks (an unknown pay item, a date before the admission)
# writes nothing and answers 2.
json lancamento --folha adiantamento-salarial --colaborador 901 --verba 123 --data 2026-02-10 --valor 100 --banco "$DB"
is "lançamento gravado" "$(printf '%s' "$out" | jq -r '.lancamento.valor')" 100
expect 2 "verba não cadastrada" lancamento --folha adiantamento-salarial --colaborador 901 --verba 9999 --data 2026-02-10 --valor 5 --banco "$DB"
expect 2 "anterior a data de admissão" lancamento --folha adiantamento-salarial --colaborador 903 --verba 123 --data 2026-02-01 --valor 5 --banco "$DB"
is "lançamentos recusados não gravados" "$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC_ADSAL;")" 1
json $AD --colaborador 901 --valor 40 --recalcular
is "desconto lançado" "$(item 123)" "0|100"
is "líquido com o lançamento" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" 1100
# A worker-credit instalment of 150.00 discounted in the advance (1,100.00 - 150.00 = 950.00 net) is
# listed by the report of worker-credit instalments.
expect 0 "" lancamento --folha adiantamento-salarial --colaborador 901 --verba 124 --data 2026-02-12 --valor 150 --banco "$DB"
json $AD --colaborador 901 --valor 40 --recalcular
is "líquido com o crédito do trabalhador" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" 950
json holerite --folha adiantamento-salarial --competencia 202602 --colaborador 901 --credito-trabalhador --banco "$DB"
is "parcela do crédito do trabalhador" "$(printf '%s' "$out" | jq -r '.credito_trabalhador[0] | "\(.verba)|\(.valor)"')" "124|150"
expect 0 "excluído" lancamento --folha adiantamento-salarial --colaborador 901 --verba 124 --data 2026-02-12 --excluir --sim --banco "$DB"
json $AD --colaborador 901 --valor 40 --recalcular
expect 0 "excluído" lancamento --folha adiantamento-salarial --colaborador 901 --verba 123 --data 2026-02-10 --excluir --sim --banco "$DB"

# Without IR (the demo company does not withhold on the advance) the 20,000.00 employee's 40 %
# (8,000.00) carries no IR; with the company paying the advance with IR (BDPAGEMP 0), the IR of 8,000.00
# (no INSS on an advance, no dependants, the employee does not take the simplified discount; above
# 7,350.00 no 2026 reduction): 8,000.00 x 27.5 % - 908.73 = 2,200.00 - 908.73 = 1,291.27.
json $AD --colaborador 902 --valor 40
is "8.000,00 sem IR" "$(item 120)" "40|8000"
is "sem IRRF" "$(printf '%s' "$out" | jq -r '.colaboradores[0].irrf')" 0
printf '%s\n' "update QRHF_BASE_TEMPCALC set BDPAGEMP = 0 where BDCODEMP = 1;" | run_sql "$DB"
json $AD --colaborador 902 --valor 40 --recalcular
is "8.000,00 com IR" "$(item 121)" "40|8000"
is "IRRF do adiantamento" "$(printf '%s' "$out" | jq -r '.colaboradores[0].irrf')" 1291.27
printf '%s\n' "update QRHF_BASE_TEMPCALC set BDPAGEMP = 2 where BDCODEMP = 1;" | run_sql "$DB"
json $AD --colaborador 902 --valor 40 --recalcular

# The February payroll discounts the net of the advance of its month: 1,200.00 less the 100.00
# launched = 1,100.00 for 901.
json calcular --competencia 202602 --colaborador 901 --banco "$DB"
is "desconto do adiantamento na folha" "$(item 125)" "0|1100"
# While it stands the advance may not be deleted; once it goes, the advance goes with its entries.
expect 1 "exclua antes a folha normal" excluir --folha adiantamento-salarial --pagamento 2026-02-15 --colaborador 901 --sim --banco "$DB"
expect 0 "" excluir --competencia 202602 --colaborador 901 --sim --banco "$DB"
expect 0 "" recontabilizar --folha adiantamento-salarial --de 202602 --ate 202602 --sim --banco "$DB"
expect 0 "" excluir --folha adiantamento-salarial --pagamento 2026-02-15 --colaborador 901 --sim --banco "$DB"
is "adiantamento excluído" "$(sql "$DB" "select count(*) from QRHF_EMP_TADSAL where BDCODCOL = 901;")" 0
is "lançamentos excluídos" "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCALC_AD where BDCODCOL = 901;")" 0
# The other order: the payroll calculated before any advance has nothing to discount, and an advance
# asked for after it is refused (it would not be discounted), nothing stored.
json calcular --competencia 202602 --colaborador 901 --banco "$DB"
is "sem adiantamento, sem desconto" "$(item 125)" ""
expect 1 "já está gravada" $AD --colaborador 901 --valor 40
is "adiantamento depois da folha" "$(sql "$DB" "select count(*) from QRHF_EMP_TADSAL where BDCODCOL = 901;")" 0

[ "$failures" -eq 0 ] || exit 1
echo "ok"
