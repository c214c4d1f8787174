#!/bin/sh
# Kills `folha sefip --saida` with SIGKILL at random moments of its export of the demo's 12/2025, then
# checks what it left: every stored file with all its lines (a file's row, its lines and its task
# write-off commit together), no task written off by an export without files, each export's report rows
# and FGTS guides all there or none (one transaction after its files), and each SEFIP.RE on disk
# either absent or whole (written to a temporary file and renamed); run again, the files are the golden ones.
# Usage: sefip_kill_test.sh PATH_TO_FOLHA [TRIALS]
set -u
. "$(dirname "$0")/lib.sh"
TRIALS=${2:-6}

random_below() {
    echo $(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $1))
}
# Files whose lines are not the whole file (25 for the month's workers, 4 for the director's modality 1),
# and write-offs of exports that stored nothing.
STATE="select (select count(*) from QRH_ARQ_EXP_SEFIP A where (select count(*) from QRH_ARQ_EXP_SEFIP_REG R
 where R.BDCHAVE = A.BDCHAVE) not in (25, 4)) || '/' || (select count(*) from QRH_TAREFA_BAIXA_IMPOSTO T where
 not exists (select 1 from QRH_ARQ_EXP_SEFIP A where A.BDORDEMEXPORTACAO = T.BDORDEMEXPORTACAO)) from RDB\$DATABASE;"
GOLDEN="$(dirname "$0")/golden"

mkdir -p "$WORK/base/lock" "$WORK/inteiro/lock"
export FIREBIRD_LOCK="$WORK/base/lock"
"$FOLHA" init --demo "$WORK/base/banco.fdb" >/dev/null 2>&1 || fail "init --demo falhou"
"$FOLHA" calcular --competencia 202512 --banco "$WORK/base/banco.fdb" >"$WORK/calc" 2>&1 ||
    fail "calcular: $(head -c 400 "$WORK/calc")"
run_sql "$WORK/base/banco.fdb" <"$FOLHA_SOURCE_DIR/db/demo/passos/98_fgts_digital.sql"
cp "$WORK/base/banco.fdb" "$WORK/inteiro/banco.fdb"
export FIREBIRD_LOCK="$WORK/inteiro/lock"
RUN="sefip --competencia 202512 --data-fgts 2026-01-07"
t0=$(date +%s%N)
"$FOLHA" $RUN --saida "$WORK/inteiro/out" --banco "$WORK/inteiro/banco.fdb" >"$WORK/inteiro/saida" 2>&1 ||
    fail "a execução inteira: $(head -c 400 "$WORK/inteiro/saida")"
full=$((($(date +%s%N) - t0) / 1000000))
# The report rows of a whole export: its employees, company rows and guides.
RELATORIO="select count(*) || '/' || (select count(*) from QRHF_EXP_SEFIP) || '/' || (select count(*) from
 QRH_EXPORTACAO_IMPOSTOS) from QRHF_EXP_SEFIP_COL;"
inteiro=$(sql "$WORK/inteiro/banco.fdb" "$RELATORIO")
case $inteiro in 0/*|*/0/*) fail "a execução inteira não gravou os relatórios: $inteiro" ;; esac

i=1
while [ "$i" -le "$TRIALS" ]; do
    d="$WORK/t$i"
    mkdir -p "$d/lock"
    cp "$WORK/base/banco.fdb" "$d/banco.fdb"
    export FIREBIRD_LOCK="$d/lock"
    wait_ms=$(random_below $((full + 1)))
    "$FOLHA" $RUN --saida "$d/out" --banco "$d/banco.fdb" >"$d/saida" 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -rf "$d/lock" && mkdir -p "$d/lock"
    is "morto após ${wait_ms} ms: arquivos sem todas as linhas / baixas sem arquivo" "$(sql "$d/banco.fdb" "$STATE")" "0/0"
    relatorio=$(sql "$d/banco.fdb" "$RELATORIO")
    [ "$relatorio" = "0/0/0" ] || [ "$relatorio" = "$inteiro" ] ||
        fail "morto após ${wait_ms} ms deixou relatórios pela metade: $relatorio (inteiros: $inteiro)"
    for nnn in 001 002; do
        [ ! -e "$d/out/$nnn/SEFIP.RE" ] || cmp -s "$d/out/$nnn/SEFIP.RE" "$GOLDEN/sefip_202512_$nnn.RE" ||
            fail "morto após ${wait_ms} ms deixou um $nnn/SEFIP.RE pela metade"
    done
    "$FOLHA" $RUN --saida "$d/out" --banco "$d/banco.fdb" >"$d/saida2" 2>&1 || fail "de novo após a morte: $(head -c 400 "$d/saida2")"
    for nnn in 001 002; do
        cmp -s "$d/out/$nnn/SEFIP.RE" "$GOLDEN/sefip_202512_$nnn.RE" || fail "de novo após morte em ${wait_ms} ms: $nnn difere"
    done
    i=$((i + 1))
done

exit $failures
