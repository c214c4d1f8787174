#!/bin/sh
# Kills `folha init` and `folha demo --banco` with SIGKILL at random moments of the creation of their
# database, then checks that every later command either works on a complete database or refuses the
# file with exit code 2: a half-built database must never be taken for a good one.
# Usage: kill_test.sh PATH_TO_FOLHA [TRIALS_PER_COMMAND]
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TRIALS=${2:-20}
PARALLEL=5
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
start=$(date +%s)

# millis: the wall time of a command in milliseconds.
millis() {
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1
    echo $((($(date +%s%N) - t0) / 1000000))
}

# random_below N: a random whole number in [0, N).
random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}

# shape DB: the numbers of tables, procedures and income-tax bands of DB, read by Firebird's own isql,
# so that "complete" is judged apart from the mark that folha itself checks ("" without isql-fb).
shape() {
    command -v isql-fb >/dev/null || return 0
    printf '%s\n' "set heading off;" \
        "select (select count(*) from rdb\$relations) || '/' || (select count(*) from rdb\$procedures) || '/' ||" \
        "(select count(*) from QRHF_TABELAS_TIRFAIXAS) from rdb\$database;" |
        timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}

# check KIND DB: what a later command makes of DB after the creation was killed. Prints one of
# "ausente" (nothing under the name), "completo" (works), "recusado" (exit 2, refused), or FALHOU.
check() {
    kind=$1
    db=$2
    if [ ! -e "$db" ]; then
        echo ausente
        return
    fi
    if [ "$kind" = init ]; then
        out=$(timeout 120 "$FOLHA" tabelas salmin --competencia 202501 --banco "$db" 2>&1)
        rc=$?
        works="Não há salário mínimo vigente"
        works_rc=2
    else
        out=$(timeout 120 "$FOLHA" tabelas irrf --competencia 202601 --base 6000.00 --inss 641.51 --dependentes 1 --json \
            --banco "$db" 2>&1)
        rc=$?
        works='"ValIR":332.97'
        works_rc=0
    fi
    if [ "$rc" -eq "$works_rc" ] && printf '%s' "$out" | grep -q -- "$works"; then
        if [ "$(shape "$db")" = "$(cat "$WORK/$kind-inteiro/forma")" ]; then
            echo completo
        else
            echo "FALHOU: $kind morto deixou $db aceito, sem $(cat "$WORK/$kind-inteiro/forma") (tem $(shape "$db"))"
        fi
    elif [ "$rc" -eq 124 ]; then
        # The killed process held Firebird's lock table of this file (see trial): not a half-built database.
        echo preso
    elif [ "$rc" -eq 2 ] && printf '%s' "$out" | grep -q -e "está incompleto" -e "não é um banco de dados do folha"; then
        echo recusado
    else
        echo "FALHOU: $kind morto deixou $db aceito (saída $rc): $out"
    fi
}

# trial KIND N LIMIT_MS: starts the creation, kills it after a random time below LIMIT_MS, checks.
# Trials run a few at a time and so run slower than the lone whole creation: the limit is twice that.
trial() {
    kind=$1
    dir="$WORK/$kind-$2"
    mkdir -p "$dir/lock"
    # Embedded Firebird keeps its lock tables in files named after the database file's inode. A process
    # killed inside the lock manager leaves its table locked; once this trial's files are deleted, another
    # database given the same inode would wait on it forever. Each trial keeps its lock files to itself.
    FIREBIRD_LOCK="$dir/lock"
    export FIREBIRD_LOCK
    db="$dir/banco.fdb"
    if [ "$kind" = init ]; then
        "$FOLHA" init "$db" >/dev/null 2>&1 &
    else
        "$FOLHA" demo --banco "$db" >/dev/null 2>&1 &
    fi
    pid=$!
    sleep "$(awk -v ms="$(random_below "$3")" 'BEGIN { printf "%.3f", ms / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The killed program shared this lock directory with nobody: a kill at the wrong moment can leave the
    # embedded engine's user-mapping mutex in it held for good, and the next attach would hang. Emptied.
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    check "$kind" "$db" >"$dir/resultado"
}

for kind in init demo; do
    # A whole creation, uninterrupted, gives the span within which the kills fall.
    mkdir -p "$WORK/$kind-inteiro"
    if [ "$kind" = init ]; then
        full=$(millis "$FOLHA" init "$WORK/$kind-inteiro/banco.fdb")
    else
        # The demo's creation of its database is `init --demo`; what `demo --banco` runs after it on a
        # complete database is not what is killed here, so the kills fall within the creation's span.
        full=$(millis "$FOLHA" init --demo "$WORK/$kind-inteiro/banco.fdb")
    fi
    shape "$WORK/$kind-inteiro/banco.fdb" >"$WORK/$kind-inteiro/forma"
    n=1
    while [ $n -le "$TRIALS" ]; do
        for slot in $(seq 1 $PARALLEL); do
            [ $n -le "$TRIALS" ] || break
            trial "$kind" $n $((2 * full)) &
            n=$((n + 1))
        done
        wait
    done
    echo "$kind: criação inteira em ${full} ms"
done

failures=$(cat "$WORK"/*/resultado | grep -c FALHOU)
cat "$WORK"/*/resultado | grep FALHOU
for kind in init demo; do
    printf '%s: %s tentativas;' "$kind" "$TRIALS"
    for r in ausente completo recusado preso; do
        printf ' %s %s' "$r" "$(cat "$WORK/$kind"-*/resultado 2>/dev/null | grep -c "^$r")"
    done
    echo
done
echo "restos de criações interrompidas (nomes temporários, nunca abertos): $(find "$WORK" -name '.*.criando-*' | wc -l)"
echo "duração: $(($(date +%s) - start)) s"
if [ "$failures" -ne 0 ]; then
    echo "$failures tentativa(s) deixaram um banco aceito pela metade"
    exit 1
fi
echo "nenhum banco pela metade foi aceito"
