#!/bin/sh
# Kills `folha fgts-individualizar` with SIGKILL at random moments of its run over the demo's January 2026
# (split among the takers' works, an apprentice at 2 %), then checks what it left: the company's stored
# FGTS either all as before or all corrected, with its audit entry exactly when corrected, since a
# company's write-back and its audit entry commit together; run again, the month ends as an uninterrupted
# run leaves it.
# Usage: fgts_individualizar_kill_test.sh PATH_TO_FOLHA [TRIALS]
set -u
. "$(dirname "$0")/lib.sh"
TRIALS=${2:-8}

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
# Every stored FGTS value of the month (normal, split shares, advance, 13th, vacation) and the audit
# entries: "sum of cents/entries".
STATE="select cast(sum(F.BDFGTSFN + F.BDFGTS13FN + F.BDFGTSA13 + F.BDFGTSS13 + F.BDVFGTSFE) * 100 as integer)
 || '/' || (select count(*) from TLOG_EVENTOS) from VW_QRHF_FGTS_INDIVIDUALIZACAO F where F.BDREF = 202601;"
RUN="fgts-individualizar --competencia 202601 --sim"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
export FIREBIRD_LOCK="$WORK/base/lock"
"$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1 || fail "init --demo falhou"
run_sql "$WORK/base/banco.fdb" <"$FOLHA_SOURCE_DIR/db/demo/passos/72_tomadores.sql"
"$FOLHA" calcular --competencia 202601 --banco "$WORK/base/banco.fdb" >"$WORK/calc" 2>&1 ||
    fail "calcular: $(head -c 400 "$WORK/calc")"
antes=$(sql "$WORK/base/banco.fdb" "$STATE")
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
t0=$(date +%s%N)
"$FOLHA" $RUN --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 ||
    fail "a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
full=$((($(date +%s%N) - t0) / 1000000))
depois=$(sql "$WORK/inteiro/banco.fdb" "$STATE")
[ "$antes" != "$depois" ] || fail "a execução inteira não corrigiu nada ($antes): o teste não mostraria a morte"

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
    # The killed program shared this lock folder with nobody; a kill at the wrong moment can leave the
    # embedded engine's mutex in it held, and the next attach would hang: emptied.
    rm -rf "$d/lock" && mkdir -p "$d/lock"
    deixou=$(sql "$d/banco.fdb" "$STATE")
    case $deixou in
    "$antes" | "$depois") ;;
    *) fail "morto após ${wait_ms} ms deixou $deixou (antes $antes, corrigido $depois)" ;;
    esac
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida2" 2>&1 || fail "de novo após a morte: $(head -c 400 "$d/saida2")"
    is "de novo após morte em ${wait_ms} ms" "$(sql "$d/banco.fdb" "$STATE")" "$depois"
    i=$((i + 1))
done

[ "$failures" -eq 0 ] || exit 1
echo "fgts-individualizar morto: ok ($TRIALS tentativas, execução inteira ${full} ms)"
