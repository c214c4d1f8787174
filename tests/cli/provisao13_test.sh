#!/bin/sh
# `folha recontabilizar --folha provisao-13` and `folha excluir --folha provisao-13` on a demo database
# with stored 13th-salary provision lines written by SQL (the monthly calculation comes later): the
# re-posting makes the split rows a line lacks and posts the twelfth and the adjustments with the demo's
# provision accounts, a second run leaves the same entries; a month is deleted only when no later month
# is stored, of some employees or all, with its split rows and entries.
# Usage: provisao13_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/p13.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
expect 1 "Não há provisão de 13º salário gravada de 02/2026" excluir --folha provisao-13 --competencia 202602 --sim --banco "$DB"
expect 1 "Não há provisão de 13º salário gravada de 01/2026 a 03/2026" recontabilizar --folha provisao-13 --de 202601 --ate 202603 --sim --banco "$DB"

# February and March of employees 1 and 2: principal, twelfth (100.00 + FGTS 8.00), balance.
run_sql "$DB" <<'EOF'
insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDTOTP13) values (1, 1, 202602, 0, 200, 16, 216);
insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDTOTP13) values (1, 1, 202602, 6, 100, 8, 108);
insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDTOTP13) values (1, 1, 202602, 5, 200, 16, 216);
insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDTOTP13) values (1, 1, 202603, 6, 100, 8, 108);
insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDTOTP13) values (1, 2, 202603, 6, 100, 8, 108);
insert into QRHF_EMP_TPROVISAO13 (BDCODEMP, BDCODCOL, BDREFP13, BDLINHAP13, BDVLR13SALP13, BDFGTSP13, BDTOTP13) values (1, 2, 202603, 10, 30, 0, 30);
EOF

out=$("$FOLHA" recontabilizar --folha provisao-13 --de 202601 --ate 202603 --sim --json --banco "$DB" 2>&1) ||
    fail "recontabilizar --folha provisao-13 falhou: $out"
[ "$(printf '%s' "$out" | jq -r '.folha')" = "provisao-13" ] || fail "folha: $out"
# Split rows made: one per line; posted: 3 twelfths x 2 amounts + the payment adjustment.
[ "$(printf '%s' "$out" | jq -r '.recontabilizados')" = "6" ] || fail "recontabilizados: $out"
[ "$(printf '%s' "$out" | jq -r '.lancamentos')" = "7" ] || fail "lançamentos: $out"
[ "$(printf '%s' "$out" | jq -r '.debito')" = "294" ] || fail "débito: $out"
[ "$(printf '%s' "$out" | jq -r '.credito')" = "294" ] || fail "crédito: $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAO13_DET;")" = "6" ] || fail "linhas de rateio criadas"
[ "$(sql "$DB" "select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVECONFIG = 'PROV13' and BDVALOR < 0;")" = "-30.0000" ] ||
    fail "acerto de pagamento com sinal negativo"
# Once more: the same entries, not twice as many.
expect 0 "Provisão de 13º salário de 01/2026 a 03/2026 da empresa 1: 6 cálculo(s) recontabilizado(s), 7 lançamento(s)" \
    recontabilizar --folha provisao-13 --de 202601 --ate 202603 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" = "7" ] || fail "a recontabilização duplicou lançamentos"

# February is the start of March's balances.
expect 1 "A provisão de 13º salário de 03/2026 do colaborador 1 já foi gravada: exclua antes os meses seguintes" \
    excluir --folha provisao-13 --competencia 202602 --sim --banco "$DB"
out=$("$FOLHA" excluir --folha provisao-13 --competencia 202603 --colaborador 2 --sim --json --banco "$DB" 2>&1) ||
    fail "excluir --colaborador 2 falhou: $out"
[ "$(printf '%s' "$out" | jq -r '.excluidos')" = "1" ] || fail "excluídos: $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAO13 where BDCODCOL = 2;")" = "0" ] || fail "colaborador 2 ficou"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAO13_DET where BDCODCOL = 2;")" = "0" ] || fail "rateio do colaborador 2 ficou"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" = "4" ] || fail "lançamentos do colaborador 2 ficaram"
expect 0 "Provisão de 13º salário 03/2026 da empresa 1: 1 colaborador(es) excluído(s)" \
    excluir --folha provisao-13 --competencia 202603 --sim --banco "$DB"
expect 0 "Provisão de 13º salário 02/2026 da empresa 1: 1 colaborador(es) excluído(s)" \
    excluir --folha provisao-13 --competencia 202602 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" = "0" ] || fail "lançamentos ficaram"
[ "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TPROV13_DET;")" = "0" ] || fail "vínculos ficaram"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "provisao13_test: ok"
