#!/bin/sh
# `folha caged` on a demo database: refusals (exit 2, nothing written), a month without movement, January
# (Tiago's admission), February as the demo leaves it (Eliane terminated by `folha rescisao`, the raises of
# the agreements and Paulo's admission) equal byte for byte to the golden file and held by the export
# tables, and a correction entry re-sent in the correction file of March.
# Usage: caged_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$1" | jq -r "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}
GOLDEN="${FOLHA_SOURCE_DIR:-$(dirname "$0")/../..}/tests/returns/golden/caged_demo_202602.M02"
PASSOS="${FOLHA_SOURCE_DIR:-$(dirname "$0")/../..}/db/demo/passos"

DB="$WORK/caged.fdb"
OUT="$WORK/saida"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
logs() { sql "$DB" "select count(*) from QRH_BASE_TEXPCAGED;"; }

expect 2 "empresa 7 não está cadastrada" caged --competencia 202601 --empresa 7 --saida "$OUT" --banco "$DB"
expect 2 "não é um dia da competência" caged --competencia 202601 --diario 2026-02-03 --saida "$OUT" --banco "$DB"
expect 2 "não se usa com --diario" caged --competencia 202601 --acerto --diario 2026-01-12 --saida "$OUT" --banco "$DB"
expect 2 "Informe --saida" caged --competencia 202601 --banco "$DB"
touch "$WORK/arquivo"
expect 2 "não é uma pasta" caged --competencia 202601 --saida "$WORK/arquivo" --banco "$DB"
mkdir "$WORK/protegida" && chmod 500 "$WORK/protegida"
if [ "$(id -u)" != 0 ]; then
    expect 2 "não é possível gravar" caged --competencia 202601 --saida "$WORK/protegida/pasta" --banco "$DB"
fi
chmod 700 "$WORK/protegida"
[ -e "$OUT" ] && fail "uma recusa criou a pasta $OUT"
is "registros de exportação gravados por recusas" "$(logs)" 0

# A month without admissions, dismissals or transfers.
json caged --competencia 202512 --saida "$OUT" --banco "$DB"
is "código sem movimento" "$rc" 0
jq_is "$out" '.mensagem' "Não há registros a serem exportados na competência informada!"
jq_is "$out" '.arquivos | length' 0

# January: Tiago (27) admitted on 12/01/2026 and Camila (28) terminated on 20/01/2026 without just cause
# (kind 11), here with its CAGED code taken away (no code: an error entry, the line still written).
echo "update QRH_BASE_TPREPRESC set BDCODMCAG = 0 where BDCODPRES = 11;" | run_sql "$DB"
json caged --competencia 202601 --saida "$OUT" --banco "$DB"
echo "update QRH_BASE_TPREPRESC set BDCODMCAG = 31 where BDCODPRES = 11;" | run_sql "$DB"
is "código de janeiro" "$rc" 0
jq_is "$out" '.caged' mensal
jq_is "$out" '.admitidos' 1
jq_is "$out" '.demitidos' 1
jq_is "$out" '.inconsistencias[0]' "Empresa: 1, colaborador: 28. O tipo de rescisão não tem o código de movimentação do CAGED."
jq_is "$out" '.arquivos[0].linhas' 5
jq_is "$out" '.arquivos[0].caminho' "$OUT/JOV.CAGED/ESC00001/Caged.M01"
F="$OUT/JOV.CAGED/ESC00001/Caged.M01"
[ -f "$F" ] || fail "o arquivo de janeiro não foi gravado"
# Every line 240 bytes followed by CR LF.
ruins=$(tr -d '\n' <"$F" | tr '\r' '\n' | awk 'length($0) != 240' | wc -l)
is "linhas fora de 240 caracteres" "$ruins" 0
is "linhas terminadas em CR LF" "$(tr -cd '\r' <"$F" | wc -c)" 5
is "CAGED marcado como exportado" "$(sql "$DB" "select BDEXPORTCAGED from QRH_EMP_TCAGED where BDCODEMP = 1;")" TRUE

# February as the demo leaves it.
"$FOLHA" rescisao --colaborador 16 --data 2026-02-13 --motivo 11 --aviso indenizado --banco "$DB" >/dev/null 2>&1 ||
    fail "a rescisão da colaboradora 16 falhou"
run_sql "$DB" <"$PASSOS/85_aumento_do_acordo.sql"
run_sql "$DB" <"$PASSOS/88_acordo_agrupado.sql"
run_sql "$DB" <"$PASSOS/92_caged.sql"
json caged --competencia 202602 --saida "$OUT" --banco "$DB"
is "código de fevereiro" "$rc" 0
jq_is "$out" '.admitidos' 1
jq_is "$out" '.demitidos' 1
jq_is "$out" '.arquivos[0].estabelecimentos' 1
cmp -s "$OUT/JOV.CAGED/ESC00001/Caged.M02" "$GOLDEN" || fail "o arquivo de fevereiro difere de $GOLDEN"
is "linhas nos registros de exportação" \
    "$(sql "$DB" "select count(*) from QRH_EMP_TEXPCAGED where BDCOMPEXPCAGED = '202602';")" 2
find "$OUT" -name '*.tmp*' | grep -q . && fail "restou um arquivo temporário"

# A correction entry: Eliane's dismissal of 02/2026 re-sent in the correction file of 03/2026.
expect 2 "anterior à competência" caged --acerto --incluir --colaborador 16 --competencia-movimento 202603 --tipo 1 \
    --competencia 202603 --banco "$DB"
expect 0 "Acerto do CAGED gravado" caged --acerto --incluir --colaborador 16 --competencia-movimento 202602 --tipo 1 \
    --competencia 202603 --banco "$DB"
json caged --acerto --competencia 202603 --saida "$OUT" --banco "$DB"
is "código do acerto" "$rc" 0
jq_is "$out" '.caged' acerto
jq_is "$out" '.demitidos' 1
A="$OUT/JOV.CAGED/ESC00001/Acerto.M03"
[ -f "$A" ] || fail "o arquivo de acerto não foi gravado"
is "linha X do acerto" "$(sed -n 3p "$A" | cut -c1,66-69,122-128)" "X31131022026"

# Killed at any moment, a run leaves the earlier file or a whole new one, never part of one, and the logs
# of a whole run or of none.
K="$WORK/morto"
for espera in 0.05 0.1 0.15 0.2 0.3 0.4 0.6; do
    "$FOLHA" caged --competencia 202602 --saida "$K" --banco "$DB" >/dev/null 2>&1 &
    pid=$!
    sleep $espera
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    f="$K/JOV.CAGED/ESC00001/Caged.M02"
    if [ -f "$f" ]; then
        cmp -s "$f" "$GOLDEN" || fail "morto após $espera s: o arquivo ficou pela metade"
    fi
    is "morto após $espera s: estabelecimentos registrados" \
        "$(sql "$DB" "select count(*) from QRH_BASE_TEXPCAGED where BDCOMPEXPCAGED = '202602';")" 1
    resto=$(( $(sql "$DB" "select count(*) from QRH_EMP_TEXPCAGED where BDCOMPEXPCAGED = '202602';") % 2 ))
    is "morto após $espera s: linhas de uma execução pela metade" "$resto" 0
done
"$FOLHA" caged --competencia 202602 --saida "$K" --banco "$DB" >/dev/null 2>&1 || fail "a exportação após as mortes falhou"
find "$K" -name '*.tmp*' | grep -q . && fail "restou um temporário após uma exportação completa"
cmp -s "$K/JOV.CAGED/ESC00001/Caged.M02" "$GOLDEN" || fail "a exportação após as mortes difere de $GOLDEN"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
