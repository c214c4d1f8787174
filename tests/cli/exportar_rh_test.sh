#!/bin/sh
# `folha exportar rh` on a demo database: refusals (exit 2, nothing written), the confirmation of a company
# of five digits without a configured code (refused without a terminal, answered by --sim), the export of
# the demo company with its histories (files, line counts and JSON), and a failing step (exit 1, the files
# of the earlier steps stay whole, nothing under a temporary name).
# Usage: exportar_rh_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$1" | jq -r "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}
PASSOS="${FOLHA_SOURCE_DIR:-$(dirname "$0")/../..}/db/demo/passos"

DB="$WORK/rh.fdb"
OUT="$WORK/saida"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
mkdir "$OUT"

expect 2 "Informe --saida" exportar rh --banco "$DB"
expect 2 "falta o subcomando" exportar --banco "$DB"
expect 2 "não existe" exportar rh --saida "$WORK/nao-existe" --banco "$DB"
expect 2 "empresa 7 não está cadastrada" exportar rh --saida "$OUT" --empresa 7 --banco "$DB"
expect 2 "colaborador 999 não está cadastrado" exportar rh --saida "$OUT" --colaborador 999 --banco "$DB"
[ -z "$(ls -A "$OUT")" ] || fail "uma recusa gravou arquivos: $(ls "$OUT")"

# A company of five digits without a code of the other system: the run asks; without a terminal only
# --sim lets it go on.
printf '%s\n' "insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (20000, 'Filial Nova');" | run_sql "$DB"
expect 2 "use --sim" exportar rh --saida "$OUT" --banco "$DB"
[ -z "$(ls -A "$OUT")" ] || fail "a recusa sem --sim gravou arquivos"
json exportar rh --saida "$OUT" --empresa 20000 --sim --banco "$DB"
is "código com --sim" "$rc" 0
jq_is "$out" '.empresas[0].empresa' 20000
jq_is "$out" '.empresas[0].codigo_exportado' 2 # 1 is the demo company's; 90 keeps its own
jq_is "$out" '[.inconsistencias[].texto] | index("Exportando empresa 20000 com o código 2 por possuir mais de 4 dígitos.") != null' true

# The demo company with its histories.
run_sql "$DB" <"$PASSOS/105_exportacao_outro_sistema.sql"
rm -f "$OUT"/*
json exportar rh --saida "$OUT" --empresa 1 --cabecalho --sim --banco "$DB"
is "código da exportação" "$rc" 0
for f in R024CAR R034FUN R034CPL R038AFA R038HCA R038CCU R038HOR_JOV R038HSI R038HFI R038HSA; do
    [ -f "$OUT/$f.csv" ] || fail "falta $f.csv"
    linhas=$(printf '%s' "$out" | jq -r ".arquivos[] | select(.arquivo == \"$f.csv\") | .linhas")
    is "linhas de $f.csv" "$(wc -l <"$OUT/$f.csv" | tr -d ' ')" "$linhas"
done
jq_is "$out" '.arquivos[1].descricao' "1012 - Cadastro de Colaborador"
jq_is "$out" '.arquivos[1].passo' 5
# The demo's stored December payroll is the company's first calculation.
grep -q "^1;0001;11;12/2025;" "$OUT/R044CAL.csv" || fail "R044CAL sem a folha de dezembro de 2025"
# Ana (1): 3,850.00 from the admission and the collective raise of 5.5% from 01/01/2026: 4,061.75.
grep -q "^1;1;1;01/01/2026;02;002;4061,75;1;" "$OUT/R038HSA.csv" || fail "R038HSA sem o reajuste de Ana"
head -c 2 "$OUT/R034FUN.csv" | od -c | grep -q 'N   U' || fail "R034FUN não começa pelo cabeçalho"
tail -c 2 "$OUT/R034FUN.csv" | od -An -c | grep -q '\\r  \\n' || fail "R034FUN sem CR LF no fim da linha"
LC_ALL=C grep -q "$(printf '[\200-\377]')" "$OUT"/*.csv && fail "um arquivo tem caracteres fora do ASCII"

# Killed at different moments: every file in the folder is whole (ends with CR LF); what a killed run
# left under a temporary name goes with the next run.
for atraso in 0.2 0.4 0.6 0.8; do
    rm -rf "$OUT"/* "$OUT"/.[!.]*
    "$FOLHA" exportar rh --saida "$OUT" --empresa 1 --cabecalho --sim --banco "$DB" >/dev/null 2>&1 &
    pid=$!
    sleep "$atraso"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    for f in "$OUT"/*.csv; do
        [ -e "$f" ] || continue
        [ "$(tail -c 2 "$f" | od -An -tx1 | tr -d ' ')" = "0d0a" ] || fail "morto após $atraso s: $f incompleto"
    done
done
"$FOLHA" exportar rh --saida "$OUT" --empresa 1 --sim --banco "$DB" >/dev/null 2>&1 || fail "a exportação após as mortes falhou"
ls -A "$OUT" | grep -q 'tmp' && fail "restou um temporário após uma exportação completa"

# A failing step: the position history reads a table that is gone.
printf '%s\n' "drop table QRH_EMP_TCOLCON_DIA;" | run_sql "$DB"
rm -f "$OUT"/*
expect 1 "Erro na geração do arquivo" exportar rh --saida "$OUT" --empresa 1 --sim --banco "$DB"
[ -f "$OUT/R034FUN.csv" ] || fail "o arquivo de um passo anterior à falha sumiu"
[ -f "$OUT/R038HCA.csv" ] && fail "o passo que falhou deixou o seu arquivo"
ls -A "$OUT" | grep -q 'tmp' && fail "restou um temporário após a falha"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
