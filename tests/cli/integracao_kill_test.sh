#!/bin/sh
# Kills `folha integracao --financeiro` with SIGKILL at random moments of its run, then checks what it
# left: the employee's flag as it was (0) or as asked (1), in one row, since the flag is stored by one
# statement in one transaction; run again, the flag is the one asked.
# Usage: integracao_kill_test.sh PATH_TO_FOLHA [TRIALS]
set -u
. "$(dirname "$0")/lib.sh"
TRIALS=${2:-8}

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
STATE="select count(*) || '|' || coalesce(max(BDFINANCEIROQMX), -1) from QRHF_EMP_TCOLCON_INTEGRACOES where BDCODEMP = 1;"
RUN="integracao --colaborador 2 --financeiro 1 --sim"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
export FIREBIRD_LOCK="$WORK/base/lock"
"$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1 || fail "init --demo falhou"
"$FOLHA" integracao --colaborador 2 --financeiro 0 --sim --banco "$WORK/base/banco.fdb" >/dev/null 2>&1 ||
    fail "a marca inicial não foi gravada"
antes=$(sql "$WORK/base/banco.fdb" "$STATE")
is "antes" "$antes" "1|0"
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
t0=$(date +%s%N)
"$FOLHA" $RUN --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 ||
    fail "a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
full=$((($(date +%s%N) - t0) / 1000000))
depois=$(sql "$WORK/inteiro/banco.fdb" "$STATE")
is "depois" "$depois" "1|1"

i=1
while [ "$i" -le "$TRIALS" ]; do
    d="$WORK/t$i"
    mkdir -p "$d/lock"
    cp "$WORK/base/banco.fdb" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    wait_ms=$(random_below $((full + 1)))
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # A kill at the wrong moment can leave the embedded engine's mutex in the lock folder held: emptied.
    rm -rf "$d/lock" && mkdir -p "$d/lock"
    deixou=$(sql "$d/banco.fdb" "$STATE")
    case $deixou in
    "$antes" | "$depois") ;;
    *) fail "morto após ${wait_ms} ms deixou $deixou (antes $antes, gravado $depois)" ;;
    esac
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida2" 2>&1 || fail "de novo após a morte: $(head -c 400 "$d/saida2")"
    is "de novo após morte em ${wait_ms} ms" "$(sql "$d/banco.fdb" "$STATE")" "$depois"
    i=$((i + 1))
done

[ "$failures" -eq 0 ] || exit 1
echo "integracao morta: ok ($TRIALS tentativas, execução inteira ${full} ms)"
