#!/bin/sh
# Kills `folha importar ponto --sim` with SIGKILL at random moments of the import of a native file with the
# overtime and the absences of every day of February 2026 for each demo employee, then checks the launch
# tables: every launch of the file or none (the review is written in one transaction), and the file run again
# after a kill writes what an uninterrupted run writes.
# Usage: importar_ponto_kill_test.sh PATH_TO_FOLHA [TRIALS]
set -u
. "$(dirname "$0")/lib.sh"
TRIALS=${2:-6}

TEMPLATE="$WORK/modelo.fdb"
"$FOLHA" init --demo "$TEMPLATE" >/dev/null 2>&1 || fail "init --demo falhou"
COLS=$(printf '%s\n' "set heading off;" "select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 order by BDCODCOL;" |
    isql-fb -q -user SYSDBA "$TEMPLATE" | tr -s ' \n' ' ')
FILE="$WORK/ponto.txt"
for c in $COLS; do
    d=1
    while [ $d -le 28 ]; do
        # 1h00 of overtime (item 7) and an absence entry (item 12) on each day of the month.
        printf '0001%06d000700100000000000000000%02d0226        %36s ***      $ ***\r\n' "$c" "$d" ""
        printf '0001%06d001200100000000000000000      %02d/02/26%36s ***      $ ***\r\n' "$c" "$d" ""
        d=$((d + 1))
    done
done >"$FILE"
LINES=$(wc -l <"$FILE")

# estado DB: the launches of February 2026 the file writes, as one text.
estado() {
    printf '%s\n' "set heading off;" \
        "select count(*) || '/' || coalesce(sum(BDREFLANC), 0) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 and BDCODTIPO = 203;" \
        "select count(*) from QRH_EMP_TFALTAS_ITENS where BDREFFAL = 202602 and BDCODTIPO = 203;" \
        "select count(*) from QRH_EMP_TFALTAS where BDREFFAL = 202602;" |
        timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' ' | grep . | tr '\n' ';'
}
VAZIO=$(estado "$TEMPLATE")

mkdir -p "$WORK/inteiro/lock"
FIREBIRD_LOCK="$WORK/inteiro/lock"
export FIREBIRD_LOCK
cp "$TEMPLATE" "$WORK/inteiro/banco.fdb"
t0=$(date +%s%N)
"$FOLHA" importar ponto --arquivo "$FILE" --competencia 202602 --sim --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/log" 2>&1 ||
    fail "importação inteira: $(tail -5 "$WORK/inteiro/log")"
full=$((($(date +%s%N) - t0) / 1000000))
echo "importação inteira: $LINES linhas em $full ms"
CHEIO=$(estado "$WORK/inteiro/banco.fdb")
echo "gravado: $CHEIO"
[ "$CHEIO" != "$VAZIO" ] || fail "a importação inteira não gravou nada: $CHEIO"

n=1
while [ $n -le "$TRIALS" ]; do
    dir="$WORK/t$n"
    mkdir -p "$dir/lock"
    FIREBIRD_LOCK="$dir/lock"
    export FIREBIRD_LOCK
    db="$dir/banco.fdb"
    cp "$TEMPLATE" "$db"
    "$FOLHA" importar ponto --arquivo "$FILE" --competencia 202602 --sim --banco "$db" >/dev/null 2>&1 &
    pid=$!
    ms=$(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % (full > 0 ? full : 1)))
    sleep "$(awk -v ms="$ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    agora=$(estado "$db")
    echo "tentativa $n: morta em $ms ms: $agora"
    [ "$agora" = "$VAZIO" ] || [ "$agora" = "$CHEIO" ] || fail "tentativa $n (morta em $ms ms): gravação pela metade: $agora"
    if [ "$agora" = "$VAZIO" ]; then
        "$FOLHA" importar ponto --arquivo "$FILE" --competencia 202602 --sim --banco "$db" >"$dir/log" 2>&1 ||
            fail "tentativa $n: nova importação: $(tail -5 "$dir/log")"
        is "tentativa $n: de novo" "$(estado "$db")" "$CHEIO"
    fi
    n=$((n + 1))
done

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "importar_ponto_kill: ok"
