#!/bin/sh
# The salary advance of a month with a vacation, in both orders: the advance is the company's percentage
# (40 %) of the salary the month's payroll pays as salary, the vacation's days left to the vacation
# receipt (CLT art. 142 and art. 145; the advance a part of the month's salary, art. 462).
#   901: the vacation is stored first, then the advance of the 15th.
#   902: the advance is stored first (the whole month), then the vacation, which says so, then the advance
#        calculated again; the April payroll discounts the advance as stored.
# Usage: adiantamento_ferias_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/adfer.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
{
    contrato "$DB" 1 901 2025-01-02 3000.02 "Teste Adiantamento Ferias" 11144477735 901
    contrato "$DB" 1 902 2025-01-02 3000.02 "Teste Ferias Adiantamento" 52998224725 902
} >"$WORK/contratos.sql"
run_sql "$DB" <"$WORK/contratos.sql"
AD="calcular --folha adiantamento-salarial --competencia 202604 --pagamento 2026-04-15 --valor 40 --banco $DB"
FER="ferias --inicio 2026-04-22 --dias 30 --banco $DB"
liquido() { sql "$DB" "select cast(BDLIQUIDO as numeric(18,2)) from QRHF_EMP_TADSAL where BDCODCOL = $1 and BDDATAAD = '2026-04-15';"; }

# The vacation from 22/04 for 30 days: 9 days of April (22 to 30), 21 days of salary. The salary item of
# April is 3,000.02 x 21 / 30 = 2,100.014, 2,100.01; the advance 40 % of it: 840.004, 840.00.
# (40 % of the whole month first, 1,200.008, 1,200.01, then x 21 / 30 = 840.007, would advance 840.01.)
expect 0 "" $FER --colaborador 901
expect 0 "" $AD --colaborador 901
is "férias e depois o adiantamento (21 dias de 30)" "$(liquido 901)" "840.00"

# The advance first knows no vacation: 40 % of 3,000.02 = 1,200.008, 1,200.01. The vacation stored after it says
# that the advance is to be calculated again; calculated again, it is the 840.00 above.
expect 0 "" $AD --colaborador 902
is "adiantamento antes das férias (o mês inteiro)" "$(liquido 902)" "1200.01"
expect 0 "O adiantamento salarial de 15/04/2026 foi calculado antes destas férias" $FER --colaborador 902
expect 0 "" $AD --colaborador 902 --recalcular
is "adiantamento calculado de novo depois das férias" "$(liquido 902)" "840.00"
# 901's vacation came first: calculated again after his advance, it has nothing to warn about.
json $FER --colaborador 901 --recalcular
printf '%s' "$out" | grep -q "foi calculado antes destas férias" && fail "férias de 901 avisaram um adiantamento posterior"

# April's payroll pays the 21 days' salary, 2,100.01, and discounts the advance as stored, 840.00.
json calcular --competencia 202604 --colaborador 902 --banco "$DB"
json holerite --competencia 202604 --colaborador 902 --banco "$DB"
is "salário de abril (21 dias)" "$(item 1 | cut -d'|' -f2)" "2100.01"
is "desconto do adiantamento" "$(item 125)" "0|840"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
