#!/bin/sh
# Kills `folha rescisao` (a real termination) with SIGKILL at random moments, then checks what it left:
# the termination registered with its month whole (header, items, accounting links with balanced entries)
# or neither, since both commit in one transaction; the request asked again ends with the same
# termination and payslip as an uninterrupted run.
# Usage: rescisao_kill_test.sh PATH_TO_FOLHA [TRIALS] [PARALLEL]
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TRIALS=${2:-16}
PARALLEL=${3:-4}
if ! command -v isql-fb >/dev/null || ! command -v jq >/dev/null; then
    echo "isql-fb ou jq ausente: teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
RUN="rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso indenizado"
READ="holerite --competencia 202601 --colaborador 4 --json"

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
# "registered/prepared/header/items/links/unbalanced" of employee 4's termination and month.
STATE="select (select count(*) from QRH_EMP_TRESCISAO where BDCODCOL = 4)
 || '/' || (select count(*) from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 4)
 || '/' || (select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 4 and BDREFFN = 202601)
 || '/' || (select count(*) from QRHF_EMP_TVERBAFN where BDCODCOL = 4 and BDREFFN = 202601)
 || '/' || (select count(*) from TOL_QRHF_EMP_TCALC_FN K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)
            where K.BDCODCOL = 4 and K.BDREFFN = 202601)
 || '/' || (select count(*) from (select K.BDCODCOL from TOL_QRHF_EMP_TVERBA_FN K join QSUC_EMPRESAS_TLAN L
            on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 4 and K.BDREFFN = 202601 group by K.BDCODCOL
            having sum(L.BDDEBITO) <> sum(L.BDCREDITO)))
 from rdb\$database;"
TERMINATION="select BDDATARESCISAO || '|' || BDCODPRES || '|' || BDPROJECAOAVISO || '|' || BDSALDOFGTS || '|' ||
 (select BDTIPOAVISOPREVIO || '|' || BDDIASAVISOIND from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 4)
 from QRH_EMP_TRESCISAO where BDCODCOL = 4;"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
t0=$(date +%s%N)
"$FOLHA" $RUN --json --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 || {
    echo "FALHOU: a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
    exit 1
}
full=$((($(date +%s%N) - t0) / 1000000))
"$FOLHA" $READ --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/holerite.json" 2>&1
whole=$(sql "$WORK/inteiro/banco.fdb" "$STATE")
registro=$(sql "$WORK/inteiro/banco.fdb" "$TERMINATION")
case $whole in
1/1/1/*/*/0) ;;
*)
    echo "FALHOU: a execução inteira deixou $whole"
    exit 1
    ;;
esac
[ "$(jq '.colaboradores[0].rescisao.aviso_dias' "$WORK/inteiro/saida")" = "51" ] || {
    echo "FALHOU: a execução inteira não deu o objeto da rescisão: $(head -c 400 "$WORK/inteiro/saida")"
    exit 1
}
unset FIREBIRD_LOCK

trial() {
    d="$WORK/t$1"
    mkdir -p "$d/lock"
    cp "$WORK/base/banco.fdb" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    # Mostly inside the run: between the registration, its first step, and the storage, its last.
    wait_ms=$(random_below $((full * 5 / 4 + 1)))
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    state=$(sql "$d/banco.fdb" "$STATE")
    case $state in
    0/0/0/0/0/0) echo nada >"$d/estado" ;;
    "$whole") echo inteira >"$d/estado" ;;
    *)
        echo "FALHOU: morto após ${wait_ms} ms deixou $state (inteiro: $whole)" >"$d/falha"
        return
        ;;
    esac
    if [ "$(cat "$d/estado")" = inteira ]; then
        # Stored whole: asking again is refused, and changes nothing.
        "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida2" 2>&1
        [ $? -eq 2 ] && grep -q "já tem rescisão registrada" "$d/saida2" ||
            echo "FALHOU: após ${wait_ms} ms (inteira) o pedido de novo: $(head -c 300 "$d/saida2")" >"$d/falha"
    else
        "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida2" 2>&1 ||
            echo "FALHOU: nova execução após ${wait_ms} ms ($(cat "$d/estado")): $(head -c 300 "$d/saida2")" >"$d/falha"
    fi
    [ "$(sql "$d/banco.fdb" "$STATE")" = "$whole" ] ||
        echo "FALHOU: após ${wait_ms} ms e nova execução: $(sql "$d/banco.fdb" "$STATE") (inteiro: $whole)" >"$d/falha"
    [ "$(sql "$d/banco.fdb" "$TERMINATION")" = "$registro" ] ||
        echo "FALHOU: após ${wait_ms} ms a rescisão registrada difere: $(sql "$d/banco.fdb" "$TERMINATION")" >"$d/falha"
    "$FOLHA" $READ --banco "$d/banco.fdb" >"$d/holerite.json" 2>&1
    cmp -s "$d/holerite.json" "$WORK/inteiro/holerite.json" ||
        echo "FALHOU: após ${wait_ms} ms e nova execução o holerite difere" >"$d/falha"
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

failures=$(cat "$WORK"/t*/falha 2>/dev/null | tee /dev/stderr | wc -l)
if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s) em $TRIALS tentativas"
    exit 1
fi
echo "ok: $TRIALS tentativas (execução inteira ${full} ms; ao morrer: $(cat "$WORK"/t*/estado | sort | uniq -c | tr -s ' \n' ' '))"
