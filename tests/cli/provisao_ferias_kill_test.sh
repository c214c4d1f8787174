#!/bin/sh
# Kills `folha provisao --tipo ferias` with SIGKILL at random moments of the month's calculation, in
# batches of three employees, then checks what it left: each employee's month whole (the rows, split rows
# and posting links of an uninterrupted run) or absent, the postings balanced; and the command run again
# stores the employees that are missing, the month then equal to an uninterrupted run's.
# Usage: provisao_ferias_kill_test.sh PATH_TO_FOLHA [TRIALS] [PARALLEL]
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TRIALS=${2:-12}
PARALLEL=${3:-4}
if ! command -v isql-fb >/dev/null; then
    echo "isql-fb ausente: teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
RUN="provisao --competencia 202601 --tipo ferias --lote 3"

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' ' | sed '/^$/d'
}
# Per employee: "code:rows/split rows/links|debit-credit" of the month.
LINHAS="select C.BDCODCOL || ':' || (select count(*) from QRHF_EMP_TPROVISAOFERIAS X where X.BDCODCOL = C.BDCODCOL
   and X.BDREFPFER = 202601)
 || '/' || (select count(*) from QRHF_EMP_TPROVISAOFERIAS_DET X where X.BDCODCOL = C.BDCODCOL and X.BDREFPFER = 202601)
 || '/' || (select count(*) from TOL_QRHF_EMP_TPROVFER_DET K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)
            where K.BDCODCOL = C.BDCODCOL)
 || '|' || cast(coalesce((select sum(L.BDDEBITO) - sum(L.BDCREDITO) from TOL_QRHF_EMP_TPROVFER_DET K join
            QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = C.BDCODCOL), 0) as numeric(18,2))
 from QRH_EMP_TCOLCON C where C.BDCODEMP = 1 order by C.BDCODCOL;"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
t0=$(date +%s%N)
"$FOLHA" $RUN --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 || {
    echo "FALHOU: a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
    exit 1
}
full=$((($(date +%s%N) - t0) / 1000000))
sql "$WORK/inteiro/banco.fdb" "$LINHAS" >"$WORK/inteiro/linhas"
unset FIREBIRD_LOCK

trial() {
    d="$WORK/t$1"
    mkdir -p "$d/lock"
    cp "$WORK/base/banco.fdb" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    wait_ms=$(random_below $((full + 1)))
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The killed program shared this lock directory with nobody: a kill at the wrong moment can leave the
    # embedded engine's user-mapping mutex in it held for good, and the next attach would hang. Emptied.
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    sql "$d/banco.fdb" "$LINHAS" >"$d/linhas"
    # Each employee as the uninterrupted run left him, or with nothing of the month.
    while IFS= read -r l; do
        col=${l%%:*}
        inteiro=$(grep "^$col:" "$WORK/inteiro/linhas")
        [ "$l" = "$inteiro" ] || [ "$l" = "$col:0/0/0|0.00" ] ||
            echo "FALHOU: morto após ${wait_ms} ms deixou $l (inteiro: $inteiro)" >>"$d/falha"
    done <"$d/linhas"
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida2" 2>&1 ||
        echo "FALHOU: nova execução após ${wait_ms} ms: $(head -c 300 "$d/saida2")" >>"$d/falha"
    sql "$d/banco.fdb" "$LINHAS" >"$d/linhas2"
    cmp -s "$d/linhas2" "$WORK/inteiro/linhas" ||
        echo "FALHOU: após ${wait_ms} ms e nova execução o mês difere: $(diff "$d/linhas2" "$WORK/inteiro/linhas" | head -5)" >>"$d/falha"
}

n=0
while [ "$n" -lt "$TRIALS" ]; do
    p=0
    while [ "$p" -lt "$PARALLEL" ] && [ "$n" -lt "$TRIALS" ]; do
        trial "$n" &
        n=$((n + 1))
        p=$((p + 1))
    done
    wait
done
failures=$(cat "$WORK"/t*/falha 2>/dev/null | wc -l)
if [ "$failures" -gt 0 ]; then
    cat "$WORK"/t*/falha
    exit 1
fi
echo "ok: $TRIALS execuções interrompidas (execução inteira em ${full} ms)"
