#!/bin/sh
# `folha recontabilizar --folha provisao-ferias` and `folha excluir --folha provisao-ferias` on a demo
# database with stored vacation-provision lines written by SQL (the monthly calculation comes later): the
# re-posting makes the split rows a line lacks and posts the twelfth and the adjustments with the demo's
# provision accounts, a second run leaves the same entries; a month is deleted only when no later month
# is stored, of some employees or all, with its split rows and entries.
# Usage: provisao_ferias_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/pfer.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
expect 1 "Não há provisão de férias gravada de 02/2026" excluir --folha provisao-ferias --competencia 202602 --sim --banco "$DB"
expect 1 "Não há provisão de férias gravada de 01/2026 a 03/2026" recontabilizar --folha provisao-ferias --de 202601 --ate 202603 --sim --banco "$DB"

# February and March of employees 1 and 2 (period from 04/02/2025): principal, twelfth (100.00 + third
# 33.33), balance; employee 2 also a payment adjustment of 30.00 in March.
run_sql "$DB" <<'EOF2'
insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, 1, 0, '2025-02-04', 202602, 200, 66.67, 266.67);
insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, 1, 4, '2025-02-04', 202602, 100, 33.33, 133.33);
insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, 1, 3, '2025-02-04', 202602, 200, 66.67, 266.67);
insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, 1, 4, '2025-02-04', 202603, 100, 33.33, 133.33);
insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, 2, 4, '2025-02-04', 202603, 100, 33.33, 133.33);
insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDTOTPFER) values (1, 2, 8, '2025-02-04', 202603, 30, 0, 30);
EOF2

out=$("$FOLHA" recontabilizar --folha provisao-ferias --de 202601 --ate 202603 --sim --json --banco "$DB" 2>&1) ||
    fail "recontabilizar --folha provisao-ferias falhou: $out"
[ "$(printf '%s' "$out" | jq -r '.folha')" = "provisao-ferias" ] || fail "folha: $out"
# Split rows made: one per line; posted: 3 twelfths x 2 amounts + the payment adjustment.
[ "$(printf '%s' "$out" | jq -r '.recontabilizados')" = "6" ] || fail "recontabilizados: $out"
[ "$(printf '%s' "$out" | jq -r '.lancamentos')" = "7" ] || fail "lançamentos: $out"
[ "$(printf '%s' "$out" | jq -r '.debito')" = "369.99" ] || fail "débito: $out"
[ "$(printf '%s' "$out" | jq -r '.credito')" = "369.99" ] || fail "crédito: $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET;")" = "6" ] || fail "linhas de rateio criadas"
[ "$(sql "$DB" "select BDVALOR from QSUC_EMPRESAS_TLAN where BDCHAVECONFIG = 'PROVFER' and BDVALOR < 0;")" = "-30.0000" ] ||
    fail "acerto de pagamento com sinal negativo"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN where BDCHAVECONFIG = 'PROVFERUMT';")" = "3" ] ||
    fail "o terço de cada 1/12 avos"
# Once more: the same entries, not twice as many.
expect 0 "Provisão de férias de 01/2026 a 03/2026 da empresa 1: 6 cálculo(s) recontabilizado(s), 7 lançamento(s)" \
    recontabilizar --folha provisao-ferias --de 202601 --ate 202603 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" = "7" ] || fail "a recontabilização duplicou lançamentos"

# February is the start of March's balances.
expect 1 "A provisão de férias de 03/2026 do colaborador 1 já foi gravada: exclua antes os meses seguintes" \
    excluir --folha provisao-ferias --competencia 202602 --sim --banco "$DB"
out=$("$FOLHA" excluir --folha provisao-ferias --competencia 202603 --colaborador 2 --sim --json --banco "$DB" 2>&1) ||
    fail "excluir --colaborador 2 falhou: $out"
[ "$(printf '%s' "$out" | jq -r '.excluidos')" = "1" ] || fail "excluídos: $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAOFERIAS where BDCODCOL = 2;")" = "0" ] || fail "colaborador 2 ficou"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET where BDCODCOL = 2;")" = "0" ] || fail "rateio do colaborador 2 ficou"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" = "4" ] || fail "lançamentos do colaborador 2 ficaram"
expect 0 "Provisão de férias 03/2026 da empresa 1: 1 colaborador(es) excluído(s)" \
    excluir --folha provisao-ferias --competencia 202603 --sim --banco "$DB"
expect 0 "Provisão de férias 02/2026 da empresa 1: 1 colaborador(es) excluído(s)" \
    excluir --folha provisao-ferias --competencia 202602 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN;")" = "0" ] || fail "lançamentos ficaram"
[ "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TPROVFER_DET;")" = "0" ] || fail "vínculos ficaram"
# The 13th-salary provision of the same months is not touched by either command.
expect 1 "Não há provisão de 13º salário gravada de 03/2026" excluir --folha provisao-13 --competencia 202603 --sim --banco "$DB"

# A vacation stored without its payroll months (brought from elsewhere: no month rows, no items per month)
# was paid all the same: the provision values what it paid by calculating it again, and counts it as the
# same vacation stored with its months. Juliana (4, 3,143.90 a month) enjoys 20 days from 05/01/2026 and
# sells 10 of her period 05/11/2024-04/11/2025, all paid in January (CLT art. 142, 143, CF art. 7 XVII):
#   vacation 3,143.90 / 30 x 20 = 2,095.93, allowance 3,143.90 / 30 x 10 = 1,047.97: 3,143.90;
#   their thirds 2,095.93 / 3 = 698.64 and 1,047.97 / 3 = 349.32: 1,047.96;
#   FGTS 8 % of the enjoyed days and their third only (the allowance bears none, CLT art. 144):
#   (2,095.93 + 698.64) x 8 % = 223.5656 -> 223.56; the employer's INSS 20 % of the same base 558.91.
# With the months kept the provision of January is calculated after the vacation; without them, once before
# it and again after it.
for caso in com sem; do
    cp "$WORK/simul.base.fdb" "$WORK/simul.$caso.fdb" 2>/dev/null || {
        "$FOLHA" init --demo "$WORK/simul.base.fdb" >/dev/null 2>&1 || fail "init --demo simul.base.fdb falhou"
        "$FOLHA" provisao --competencia 202512 --tipo ferias --colaborador 4 --banco "$WORK/simul.base.fdb" >/dev/null 2>&1 ||
            fail "provisão de 12/2025"
        cp "$WORK/simul.base.fdb" "$WORK/simul.$caso.fdb"
    }
    b="$WORK/simul.$caso.fdb"
    [ "$caso" = sem ] && { "$FOLHA" provisao --competencia 202601 --tipo ferias --colaborador 4 --banco "$b" >/dev/null 2>&1 ||
        fail "provisão de 01/2026 antes das férias"; }
    "$FOLHA" ferias --colaborador 4 --inicio 2026-01-05 --dias 20 --abono 10 --banco "$b" >/dev/null 2>&1 || fail "férias de 4 ($caso)"
    if [ "$caso" = sem ]; then
        run_sql "$b" <<'EOF2'
delete from QRHF_EMP_TVERBARFE where BDCODEMP = 1 and BDCODCOL = 4 and BDINIPERAQUISFE = '2024-11-05';
delete from QRH_EMP_TFERIASREF where BDCODEMP = 1 and BDCODCOL = 4 and BDINIPERAQUISFE = '2024-11-05';
EOF2
    fi
    # January's payroll is stored before its provision, as a clerk runs them: valuing the vacation again
    # stores nothing over it.
    "$FOLHA" calcular --competencia 202601 --colaborador 4 --banco "$b" >/dev/null 2>&1 || fail "folha de 01/2026 ($caso)"
    out=$("$FOLHA" provisao --competencia 202601 --tipo ferias --colaborador 4 --recalcular --json --detalhes --banco "$b" 2>&1) ||
        fail "provisão de 01/2026 ($caso): $out"
    printf '%s' "$out" | jq -S '.colaboradores' >"$WORK/simul.$caso.json"
    got=$(printf '%s' "$out" | jq -r '.colaboradores[0].periodos[] | select(.aquisitivo_inicio == "2024-11-05") |
        "\(.pago) " + ([.linhas[] | select(.tipo == "tpFerPagoMes") | "\(.ferias)|\(.um_terco)|\(.fgts)|\(.inss)"] | join(""))')
    [ "$got" = "4191.86 3143.9|1047.96|223.56|558.91" ] || fail "pago nas férias ($caso): $got"
done
cmp -s "$WORK/simul.com.json" "$WORK/simul.sem.json" ||
    fail "férias sem competências provisionadas de outro modo: $(diff "$WORK/simul.com.json" "$WORK/simul.sem.json" | head -6)"
# The calculation done to value it stores nothing.
[ "$(sql "$WORK/simul.sem.fdb" "select (select count(*) from QRH_EMP_TFERIASREF where BDCODCOL = 4) || '|' || (select count(*) from QRHF_EMP_TVERBARFE where BDCODCOL = 4) || '|' || (select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 4 and BDINIPERAQUISFE = '2024-11-05') from RDB\$DATABASE;")" = "0|0|1" ] ||
    fail "a simulação gravou as férias"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "provisao_ferias_test: ok"
