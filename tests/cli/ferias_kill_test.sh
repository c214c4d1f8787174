#!/bin/sh
# Kills `folha ferias` with SIGKILL at random moments of a vacation's calculation and storage, then
# checks what it left: the vacation whole (header, items, month, advance paid with it, accounting links
# with their balanced entries) or nothing of it; and the command run again stores the same receipt as an
# uninterrupted run. Then the same for a batch (a list of employees): killed in the middle, each vacation
# is whole or absent, and the list run again stores the absent ones, the receipts as an uninterrupted run's.
# Usage: ferias_kill_test.sh PATH_TO_FOLHA [TRIALS] [PARALLEL]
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
RUN="ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --adiantamento-13"
READ="holerite --competencia 202601 --folha ferias --json"

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
# "header/items/months/advance/links/unbalanced" of the vacation.
STATE="select (select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 2 and BDINIPERAQUISFE = '2024-08-17')
 || '/' || (select count(*) from QRHF_EMP_TVERBAFE where BDCODCOL = 2 and BDINIPERAQUISFE = '2024-08-17')
 || '/' || (select count(*) from QRH_EMP_TFERIASREF where BDCODCOL = 2 and BDINIPERAQUISFE = '2024-08-17')
 || '/' || (select count(*) from QRHF_EMP_TA13SAL where BDCODCOL = 2 and BDCALCFERA13 = 'TRUE')
 || '/' || (select count(*) from TOL_QRHF_EMP_TCALC_FER K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)
            where K.BDCODCOL = 2)
 || '/' || (select count(*) from (select K.BDCODCOL from TOL_QRHF_EMP_TVERBA_FER K join QSUC_EMPRESAS_TLAN L
            on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = 2 group by K.BDCODCOL
            having sum(L.BDDEBITO) <> sum(L.BDCREDITO)))
 from rdb\$database;"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
FIREBIRD_LOCK="$WORK/base/lock" "$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1
# Carlos's own advance item of January, paid with the vacation.
printf '%s\n' "INSERT INTO QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDANOFIMVSCOL, BDMESFIMVSCOL) VALUES (1, 2, 300, 2026, 1, 2026, 1);" "commit;" |
    FIREBIRD_LOCK="$WORK/base/lock" isql-fb -q -user SYSDBA "$WORK/base/banco.fdb" >/dev/null 2>&1
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
t0=$(date +%s%N)
"$FOLHA" $RUN --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 || {
    echo "FALHOU: a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
    exit 1
}
full=$((($(date +%s%N) - t0) / 1000000))
"$FOLHA" $READ --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/ferias.json" 2>&1
whole=$(sql "$WORK/inteiro/banco.fdb" "$STATE")
case $whole in
1/*/1/1/*/0) ;;
*)
    echo "FALHOU: a execução inteira deixou $whole"
    exit 1
    ;;
esac
unset FIREBIRD_LOCK

trial() {
    d="$WORK/t$1"
    mkdir -p "$d/lock"
    cp "$WORK/base/banco.fdb" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    wait_ms=$(random_below $((full * 2 + 1)))
    "$FOLHA" $RUN --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The killed program shared this lock directory with nobody: a kill at the wrong moment can leave the
    # embedded engine's user-mapping mutex in it held for good, and the next attach would hang. Emptied.
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    state=$(sql "$d/banco.fdb" "$STATE")
    case $state in
    0/0/0/0/0/0) again="" ;;
    "$whole") again="--recalcular" ;;
    *)
        echo "FALHOU: morto após ${wait_ms} ms deixou $state (inteiro: $whole)" >"$d/falha"
        return
        ;;
    esac
    "$FOLHA" $RUN $again --banco "$d/banco.fdb" >"$d/saida2" 2>&1 ||
        echo "FALHOU: nova execução após ${wait_ms} ms: $(head -c 300 "$d/saida2")" >"$d/falha"
    "$FOLHA" $READ --banco "$d/banco.fdb" >"$d/ferias.json" 2>&1
    cmp -s "$d/ferias.json" "$WORK/inteiro/ferias.json" ||
        echo "FALHOU: após ${wait_ms} ms e nova execução o recibo difere" >"$d/falha"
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
# The batch: seven employees, the same vacation for each, each stored in its own transaction.
LOTE="ferias --colaborador 1,2,3,4,5,7,8 --inicio 2026-03-02 --dias 20 --abono 10"
READ_LOTE="holerite --competencia 202603 --folha ferias --json"
# Per employee of the list, "code:header/items/months/month items/links/unbalanced;" over all his rows.
LINHAS="select C.BDCODCOL || ':' || (select count(*) from QRH_EMP_TFERIAS X where X.BDCODCOL = C.BDCODCOL)
 || '/' || (select count(*) from QRHF_EMP_TVERBAFE X where X.BDCODCOL = C.BDCODCOL)
 || '/' || (select count(*) from QRH_EMP_TFERIASREF X where X.BDCODCOL = C.BDCODCOL)
 || '/' || (select count(*) from QRHF_EMP_TVERBARFE X where X.BDCODCOL = C.BDCODCOL)
 || '/' || (select count(*) from TOL_QRHF_EMP_TCALC_FER K join QSUC_EMPRESAS_TLAN L on (L.BDCHAVE = K.BDCHAVE)
            where K.BDCODCOL = C.BDCODCOL)
 || '/' || (select count(*) from (select K.BDCODCOL from TOL_QRHF_EMP_TVERBA_FER K join QSUC_EMPRESAS_TLAN L
            on (L.BDCHAVE = K.BDCHAVE) where K.BDCODCOL = C.BDCODCOL group by K.BDCODCOL
            having sum(L.BDDEBITO) <> sum(L.BDCREDITO))) || ';'
 from QRH_EMP_TCOLCON C where C.BDCODCOL in (1, 2, 3, 4, 5, 7, 8) order by C.BDCODCOL;"
linhas() {
    sql "$1" "$LINHAS" | tr ';' '\n' | sed '/^$/d'
}
mkdir -p "$WORK/lote/lock"
cp "$WORK/base/banco.fdb" "$WORK/lote/banco.fdb"
export FIREBIRD_LOCK="$WORK/lote/lock"
linhas "$WORK/lote/banco.fdb" >"$WORK/lote/antes"
t0=$(date +%s%N)
"$FOLHA" $LOTE --banco "$WORK/lote/banco.fdb" >"$WORK/lote/saida" 2>&1 || {
    echo "FALHOU: o lote inteiro: $(head -c 400 "$WORK/lote/saida")"
    exit 1
}
full_lote=$((($(date +%s%N) - t0) / 1000000))
"$FOLHA" $READ_LOTE --banco "$WORK/lote/banco.fdb" >"$WORK/lote/ferias.json" 2>&1
linhas "$WORK/lote/banco.fdb" >"$WORK/lote/depois"
[ "$(jq '.calculados' "$WORK/lote/ferias.json")" = "7" ] || {
    echo "FALHOU: o lote inteiro não gravou as 7 férias: $(head -c 400 "$WORK/lote/ferias.json")"
    exit 1
}
unset FIREBIRD_LOCK

trial_lote() {
    d="$WORK/l$1"
    mkdir -p "$d/lock"
    cp "$WORK/base/banco.fdb" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    # The workers run side by side, each slower than the run measured alone.
    wait_ms=$(random_below $((full_lote * 2 + 1)))
    "$FOLHA" $LOTE --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The killed program shared this lock directory with nobody: a kill at the wrong moment can leave the
    # embedded engine's user-mapping mutex in it held for good, and the next attach would hang. Emptied.
    rm -rf "$FIREBIRD_LOCK" && mkdir -p "$FIREBIRD_LOCK"
    linhas "$d/banco.fdb" >"$d/estado"
    # Each employee's rows are all as before the run or all as after a whole run.
    if ! paste -d ' ' "$d/estado" "$WORK/lote/antes" "$WORK/lote/depois" | awk '$1 != $2 && $1 != $3 { bad = 1 } END { exit bad }'; then
        echo "FALHOU: lote morto após ${wait_ms} ms deixou férias pela metade: $(tr '\n' ' ' <"$d/estado")" >"$d/falha"
        return
    fi
    gravadas=$(paste -d ' ' "$d/estado" "$WORK/lote/depois" | awk '$1 == $2' | wc -l)
    echo "$gravadas" >"$d/gravadas"
    # Run again, the list stores the absent vacations (the stored ones are refused as already stored).
    "$FOLHA" $LOTE --banco "$d/banco.fdb" >"$d/saida2" 2>&1
    "$FOLHA" $READ_LOTE --banco "$d/banco.fdb" >"$d/ferias.json" 2>&1
    cmp -s "$d/ferias.json" "$WORK/lote/ferias.json" ||
        echo "FALHOU: lote morto após ${wait_ms} ms (${gravadas} gravadas) e rodado de novo: os recibos diferem" >"$d/falha"
}

n=0
while [ "$n" -lt "$TRIALS" ]; do
    p=0
    while [ "$p" -lt "$PARALLEL" ] && [ "$n" -lt "$TRIALS" ]; do
        trial_lote "$n" &
        n=$((n + 1))
        p=$((p + 1))
    done
    wait
done

failures=$(cat "$WORK"/t*/falha "$WORK"/l*/falha 2>/dev/null | tee /dev/stderr | wc -l)
if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s) em $TRIALS + $TRIALS tentativas"
    exit 1
fi
echo "ok: $TRIALS tentativas (execução inteira ${full} ms); $TRIALS no lote (${full_lote} ms; férias gravadas ao morrer: $(cat "$WORK"/l*/gravadas | sort -n | tr '\n' ' '))"
