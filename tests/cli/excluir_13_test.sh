#!/bin/sh
# `folha excluir --folha adiantamento-13|13|complemento-13` on a demo database with stored 13th-salary
# records written by SQL (the calculations come later): an unknown kind is bad usage, each refusal
# names its reason (no stored result, a complement outside December, a 13th salary that discounts the
# advance, a complement computed on the 13th salary), and each deletion takes the header with its
# items and accounting entries, and only its own kind: the advance paid with a vacation stays.
# Usage: excluir_13_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/e13.fdb"
expect 2 "não é uma folha que se exclua aqui" excluir --competencia 202511 --folha provisao --sim --banco "$DB"
[ -e "$DB" ] && fail "um argumento inválido criou $DB"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# Advances of November (employees 1 and 2, and a vacation's for employee 1), the 13th salary of
# December of employee 2 with an item, and a complement of employee 3; one FGTS entry per advance.
run_sql "$DB" <<'EOF'
insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13, BDVALA13, BDLIQUIDO) values (1, 1, 202511, 'FALSE', 2025, 1000, 1000);
insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13, BDVALA13) values (1, 1, 202511, 'TRUE', 2025, 500);
insert into QRHF_EMP_TA13SAL (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDANOA13, BDVALA13, BDLIQUIDO) values (1, 2, 202511, 'FALSE', 2025, 1200, 1200);
insert into QRHF_EMP_TVERBAA13 (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDVALVA13) values (1, 1, 202511, 'FALSE', 1, 1000);
insert into QRHF_EMP_TVERBAA13 (BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13, BDCODVER, BDVALVA13) values (1, 1, 202511, 'TRUE', 1, 500);
insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDDATA, BDVALOR) values (900001, 1, '2025-11-30', 80);
insert into TOL_QRHF_EMP_TFGTS_A13 (BDCHAVE, BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13) values (900001, 1, 1, 202511, 'FALSE');
insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDDATA, BDVALOR) values (900002, 1, '2025-11-20', 40);
insert into TOL_QRHF_EMP_TFGTS_A13 (BDCHAVE, BDCODEMP, BDCODCOL, BDREFA13, BDCALCFERA13) values (900002, 1, 1, 202511, 'TRUE');
insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13, BDLIQUIDO) values (1, 2, 202512, 2025, 1300);
insert into QRHF_EMP_TVERBA13 (BDCODEMP, BDCODCOL, BDREF13, BDCODVER, BDVALV13) values (1, 2, 202512, 1, 2500);
insert into QRHF_EMP_T13SAL (BDCODEMP, BDCODCOL, BDREF13, BDANO13, BDLIQUIDO, BDMESESPROP13) values (1, 3, 202512, 2025, 900, 11);
insert into QRHF_EMP_TC13SAL (BDCODEMP, BDCODCOL, BDREFC13, BDREF13, BDLIQUIDO) values (1, 3, 202512, 202512, 45);
EOF

# Read back: the 13th salary of December with its item, the advances of November without the vacation's.
out=$("$FOLHA" holerite --competencia 202512 --folha 13 --json --banco "$DB" 2>&1) || fail "holerite --folha 13: $out"
printf '%s' "$out" | jq -e '.folha == "13" and (.colaboradores[0] | has("avos")) and ([.colaboradores[].codcol] == [2, 3]) and
    (.colaboradores[0].itens[0].verba == 1) and (.colaboradores[0].itens[0].valor == 2500) and
    (.colaboradores[0].liquido == 1300)' >/dev/null || fail "holerite --folha 13 respondeu $out"
# The complement shows the months of the 13th salary it completes.
out=$("$FOLHA" holerite --competencia 202512 --folha complemento-13 --json --banco "$DB" 2>&1) ||
    fail "holerite --folha complemento-13: $out"
printf '%s' "$out" | jq -e '.folha == "complemento-13" and ([.colaboradores[].codcol] == [3]) and
    (.colaboradores[0].avos == 11) and (.colaboradores[0].liquido == 45)' >/dev/null ||
    fail "holerite --folha complemento-13 respondeu $out"
out=$("$FOLHA" holerite --competencia 202511 --folha adiantamento-13 --json --banco "$DB" 2>&1) ||
    fail "holerite --folha adiantamento-13: $out"
printf '%s' "$out" | jq -e '([.colaboradores[].liquido] == [1000, 1200]) and
    ([.colaboradores[0].itens[].valor] == [1000])' >/dev/null || fail "holerite --folha adiantamento-13 respondeu $out"
expect 2 "Não há complemento de 13º salário gravado em 12/2024" holerite --competencia 202412 --folha complemento-13 --banco "$DB"

# Refusals.
expect 1 "Não há adiantamento de 13º salário gravado em 10/2025" excluir --competencia 202510 --folha adiantamento-13 --sim --banco "$DB"
expect 1 "Há 13º salário gravado em 12/2025, que desconta este adiantamento" excluir --competencia 202511 --folha adiantamento-13 --sim --banco "$DB"
expect 1 "O complemento de 13º salário é gravado na competência de dezembro: use 202512" excluir --competencia 202511 --folha complemento-13 --sim --banco "$DB"
expect 1 "Há complemento de 13º salário gravado em 12/2025" excluir --competencia 202512 --folha 13 --colaborador 3 --sim --banco "$DB"

# The advance of employee 1: the regular one goes with its item and entry, the vacation's stays.
out=$("$FOLHA" excluir --competencia 202511 --folha adiantamento-13 --colaborador 1 --sim --json --banco "$DB" 2>&1) ||
    fail "excluir adiantamento-13: $out"
[ "$(printf '%s' "$out" | jq '.excluidos')" = 1 ] || fail "excluir adiantamento-13 respondeu $out"
[ "$(sql "$DB" "select count(*) || '/' || sum(iif(BDCALCFERA13 = 'TRUE', 1, 0)) from QRHF_EMP_TA13SAL where BDCODCOL = 1;")" = "1/1" ] ||
    fail "ficou outro adiantamento que o das férias"
[ "$(sql "$DB" "select count(*) || '/' || sum(iif(BDCALCFERA13 = 'TRUE', 1, 0)) from QRHF_EMP_TVERBAA13;")" = "1/1" ] ||
    fail "as verbas do adiantamento"
[ "$(sql "$DB" "select count(*) || '/' || max(BDCHAVE) from QSUC_EMPRESAS_TLAN where BDCHAVE > 900000;")" = "1/900002" ] ||
    fail "o lançamento do adiantamento excluído ficou, ou o das férias saiu"

# The 13th salary of employee 2 (it has no complement), then the whole company's complement.
expect 0 "13º salário 12/2025 da empresa 1: 1 colaborador(es) excluído(s)" excluir --competencia 202512 --folha 13 --colaborador 2 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TVERBA13;")" = "0" ] || fail "as verbas do 13º ficaram"
expect 0 "Complemento de 13º salário 12/2025 da empresa 1: 1 colaborador(es) excluído(s)" excluir --competencia 202512 --folha complemento-13 --sim --banco "$DB"
# Now the advance of employee 2 may go: no 13th salary discounts it any more.
expect 0 "Adiantamento de 13º salário 11/2025 da empresa 1: 1 colaborador(es) excluído(s)" excluir --competencia 202511 --folha adiantamento-13 --sim --banco "$DB"
# Re-posting the advance left (the vacation's): its entries again, balanced; a period without any refused.
out=$("$FOLHA" recontabilizar --de 202511 --ate 202511 --folha adiantamento-13 --sim --json --banco "$DB" 2>&1) ||
    fail "recontabilizar adiantamento-13: $out"
printf '%s' "$out" | jq -e '.recontabilizados == 1 and .debito == .credito' >/dev/null ||
    fail "recontabilizar adiantamento-13 respondeu $out"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN where BDCHAVE = 900002;")" = "0" ] ||
    fail "a recontabilização manteve o lançamento antigo"
expect 1 "Não há 13º salário gravado de 01/2025 a 11/2025" recontabilizar --de 202501 --ate 202511 --folha 13 --sim --banco "$DB"
expect 2 "não é uma folha que se recontabilize aqui" recontabilizar --de 202501 --ate 202511 --folha x --sim --banco "$DB"
# --folha normal keeps today's behaviour.
expect 1 "Não há folha normal gravada em 11/2025" excluir --competencia 202511 --folha normal --sim --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
