#!/bin/sh
# Kills `folha sefip --conferencia --folha 13` with SIGKILL at random moments of its conference of the
# demo's 13th salary of 2025, whose only write is the 13th salary's cost sharing among the allocations:
# employees 1, 2 and 3 worked for two works, at the first from January and at the second from
# July, when the 13th salary was calculated and shared; then the second work's entry moved to October, so
# the conference shares each 13th salary again (9 months and 3 instead of 6 and 6). A killed run leaves
# the old sharing or the new one, both tables alike, never a part; run again, the new one.
# Usage: sefip_rateio_kill_test.sh PATH_TO_FOLHA [TRIALS]
set -u
. "$(dirname "$0")/lib.sh"
TRIALS=${2:-6}

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
# The shares of the allocations and their items, as one text each.
RATEIO="select coalesce((select cast(list(BDCODCOL || ':' || BDORDEM || ':' || BDFGTS13, ',') as varchar(4000))
 from (select BDCODCOL, BDORDEM, BDFGTS13 from QRHF_EMP_T13SAL_RAT where BDREF13 = 202512 order by BDCODCOL,
 BDORDEM)), '-') || '/' ||
 coalesce((select count(*) || ':' || sum(BDVALV13) from QRHF_EMP_TVERBA_13_RAT where BDREF13 = 202512), '-')
 from RDB\$DATABASE;"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
export FIREBIRD_LOCK="$WORK/base/lock"
DB="$WORK/base/banco.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo falhou"
{
    echo "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 96, '9.01', 'Obra Teste Norte', 1);"
    echo "INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 97, '9.02', 'Obra Teste Sul', 1);"
    for c in 1 2 3; do
        echo "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, $c, 202501, 1, '2025-01-01', 1, 96);"
        echo "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, $c, 202507, 2, '2025-07-01', 1, 97);"
    done
} | run_sql "$DB"
"$FOLHA" calcular --competencia 202512 --folha 13 --banco "$DB" >"$WORK/calc" 2>&1 ||
    fail "calcular --folha 13: $(head -c 400 "$WORK/calc")"
antigo=$(sql "$DB" "$RATEIO")
case $antigo in 1:1:*2:1:*3:1:*) ;; *) fail "o 13º calculado não foi rateado: $antigo" ;; esac
printf '%s\n' "UPDATE QRHF_EMP_TPREPFN SET BDREFENTRADA = 202510, BDDATAENTRADA = '2025-10-01' WHERE BDORDEM = 2;" |
    run_sql "$DB"

cp "$DB" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
RUN="sefip --competencia 202512 --conferencia --folha 13 --data-fgts 2026-01-07 --json"
t0=$(date +%s%N)
"$FOLHA" $RUN --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 ||
    fail "a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
full=$((($(date +%s%N) - t0) / 1000000))
novo=$(sql "$WORK/inteiro/banco.fdb" "$RATEIO")
[ "$novo" != "$antigo" ] || fail "a conferência não rateou de novo: $novo"
# Each 13th salary's FGTS is shared whole: the shares of an employee add up to his stored FGTS.
soma=$(sql "$WORK/inteiro/banco.fdb" "select count(*) from QRHF_EMP_T13SAL S where S.BDREF13 = 202512 and S.BDCODCOL
 in (1, 2, 3) and S.BDFGTS13 <> (select sum(R.BDFGTS13) from QRHF_EMP_T13SAL_RAT R where R.BDCODEMP = S.BDCODEMP and
 R.BDCODCOL = S.BDCODCOL and R.BDREF13 = S.BDREF13);")
is "13º cujo FGTS as partes não somam" "$soma" 0

i=1
while [ "$i" -le "$TRIALS" ]; do
    d="$WORK/t$i"
    mkdir -p "$d/lock"
    cp "$DB" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    wait_ms=$(random_below $((full + 1)))
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$d/lock" && mkdir -p "$d/lock"
    estado=$(sql "$d/banco.fdb" "$RATEIO")
    [ "$estado" = "$antigo" ] || [ "$estado" = "$novo" ] ||
        fail "morto após ${wait_ms} ms deixou o rateio pela metade: $estado (antigo $antigo, novo $novo)"
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida2" 2>&1 || fail "de novo após a morte: $(head -c 400 "$d/saida2")"
    is "rateio de novo após morte em ${wait_ms} ms" "$(sql "$d/banco.fdb" "$RATEIO")" "$novo"
    i=$((i + 1))
done

exit $failures
