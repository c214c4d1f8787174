#!/bin/sh
# The net-pay write-off rows (QRHF_EMP_TDADOSCALC_BAIXA), which the financial module pays from: every
# stored payment has one row, however often it is calculated again (--recalcular), and a deleted one
# none, so that a deletion followed by a new calculation leaves one row again. Each kind of the table:
# the 13th salary and its advance, the normal payroll per employee and split among service takers, the
# complementary payroll split among takers, and a vacation with the 13th-salary advance it pays.
# Usage: baixa_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/demo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null || { echo "init --demo falhou"; exit 1; }
# Carlos (2) works for two service takers in January: his payrolls of the month are stored per taker.
dois_tomadores "$DB"

# kind|calculation|deletion|the write-off rows of the payment|rows per stored payment
CASOS="adiantamento-13|calcular --competencia 202511 --folha adiantamento-13 --colaborador 1|excluir --competencia 202511 --folha adiantamento-13 --colaborador 1 --sim|BDCODCOL = 1 and BDTIPOCALC = 3 and BDREFERENCIA = 202511|1
13|calcular --competencia 202512 --folha 13 --colaborador 1|excluir --competencia 202512 --folha 13 --colaborador 1 --sim|BDCODCOL = 1 and BDTIPOCALC = 2 and BDREFERENCIA = 202512|1
normal|calcular --competencia 202601 --colaborador 4|excluir --competencia 202601 --colaborador 4 --sim|BDCODCOL = 4 and BDTIPOCALC = 6 and BDREFERENCIA = 202601|1
normal por tomador|calcular --competencia 202601 --colaborador 2|excluir --competencia 202601 --colaborador 2 --sim|BDCODCOL = 2 and BDTIPOCALC = 7 and BDREFERENCIA = 202601|1
complementar por tomador|calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 2|excluir --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 2 --sim|BDCODCOL = 2 and BDTIPOCALC = 8 and BDREFERENCIA = 202601 and BDREFCOMP = 20260330|1
férias com adiantamento|ferias --colaborador 4 --inicio 2026-03-02 --dias 30 --adiantamento-13|excluir --folha ferias --colaborador 4 --inicio 2026-03-02 --sim|BDCODCOL = 4 and BDTIPOCALC in (3, 10) and BDINIPERAQUI is not null|2"

linhas() { sql "$DB" "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where $1;"; }
printf '%s\n' "$CASOS" >"$WORK/casos"
while IFS='|' read -r tipo calculo exclusao onde n; do
    # A raise of January's salaries in force after the normal payroll: the complementary payroll pays it.
    [ "$tipo" = "complementar por tomador" ] &&
        printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
        isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1
    "$FOLHA" $calculo --banco "$DB" >"$WORK/out" 2>&1 || fail "$tipo: $calculo: $(head -c 300 "$WORK/out")"
    [ "$(linhas "$onde")" = "$n" ] || fail "$tipo calculado: $(linhas "$onde") linha(s) de baixa, esperado $n"
    for vez in 1 2; do
        "$FOLHA" $calculo --recalcular --banco "$DB" >"$WORK/out" 2>&1 || fail "$tipo: recálculo $vez: $(head -c 300 "$WORK/out")"
    done
    [ "$(linhas "$onde")" = "$n" ] || fail "$tipo recalculado duas vezes: $(linhas "$onde") linha(s) de baixa, esperado $n"
    "$FOLHA" $exclusao --banco "$DB" >"$WORK/out" 2>&1 || fail "$tipo: $exclusao: $(head -c 300 "$WORK/out")"
    [ "$(linhas "$onde")" = "0" ] || fail "$tipo excluído: $(linhas "$onde") linha(s) de baixa ficaram"
    "$FOLHA" $calculo --banco "$DB" >"$WORK/out" 2>&1 || fail "$tipo: de novo após excluir: $(head -c 300 "$WORK/out")"
    [ "$(linhas "$onde")" = "$n" ] || fail "$tipo excluído e calculado de novo: $(linhas "$onde") linha(s) de baixa, esperado $n"
done <"$WORK/casos"
# The vacation's advance leaves with the vacation, the advance payroll's row of November with that payroll.
[ "$(linhas "BDCODCOL = 1 and BDTIPOCALC = 3 and BDREFERENCIA = 202511")" = "1" ] ||
    fail "a baixa do adiantamento de 11/2025: $(linhas "BDCODCOL = 1 and BDTIPOCALC = 3 and BDREFERENCIA = 202511")"
# Nothing else doubled on the way: one row per payment of the database.
dobradas=$(sql "$DB" "select count(*) from (select 1 X from QRHF_EMP_TDADOSCALC_BAIXA group by BDCODEMP, BDCODCOL, BDTIPOCALC, BDREFERENCIA, BDREFCOMP, BDCODCONTTI, BDINIPERAQUI, BDCODFER having count(*) > 1);")
[ "$dobradas" = "0" ] || fail "$dobradas pagamento(s) com mais de uma linha de baixa"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "baixa: ok"
