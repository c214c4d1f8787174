#!/bin/sh
# `folha sefip --conferencia` on the demo company: the payroll of 12/2025 calculated and stored, then the
# conference's JSON: the demo company goes and the closed one does not, each worker's FGTS and INSS bases
# are his payslip's, the FGTS is 8 % of its base (2 % for the apprentices), the gate tells that FGTS
# Digital collects the month; the 13th salary of 2025 with its INSS bases; the refusals (code 2, nothing
# changed) and the text table.
# Usage: sefip_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/sefip.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# No payroll stored yet for 11/2025, an unknown company, a period backwards, a complementary export without
# its payment date, a collection code no tax of the company has: refused before anything runs.
expect 2 "Não há folha normal gravada em 11/2025" sefip --competencia 202511 --conferencia --banco "$DB"
expect 2 "A empresa 77 não existe" sefip --competencia 202512 --conferencia --empresa 77 --banco "$DB"
expect 2 "é depois de --ate" sefip --competencia 202512 --conferencia --folha complementar --pagamento 2025-12-20 --de 202511 --ate 202510 --banco "$DB"
expect 2 "informe --pagamento" sefip --competencia 202512 --conferencia --folha complementar --banco "$DB"
expect 2 "Informe --competencia" sefip --banco "$DB"
expect 2 "Não há folha normal gravada em 11/2025" sefip --competencia 202511 --saida "$WORK/nada" --banco "$DB"

"$FOLHA" calcular --competencia 202512 --banco "$DB" >"$WORK/calc" 2>&1 || fail "calcular 202512: $(head -c 300 "$WORK/calc")"
expect 2 "código de recolhimento 150" sefip --competencia 202512 --conferencia --recolhimento 150 --banco "$DB"
rateio_antes=$(sql "$DB" "select count(*) from QRHF_EMP_T13SAL_RAT;")
# The demo company entered FGTS Digital on 01/03/2024 (as the demo's SEFIP section records).
run_sql "$DB" <"$(dirname "$0")/../../db/demo/passos/98_fgts_digital.sql"

json sefip --competencia 202512 --conferencia --data-fgts 2026-01-07 --banco "$DB"
[ "$rc" -eq 0 ] || fail "sefip 202512 saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" >"$WORK/sefip.json"
printf '%s' "$out" | jq -e '.sefip == "conferencia" and .competencia == 202512 and .folha == "normal" and
    (.empresas[] | select(.empresa == 1) | .exportada == true) and
    (.empresas[] | select(.empresa == 90) | .exportada == false and (.motivo | test("inativa"))) and
    (.inconsistencias | any(.tipo == "informativo" and
        .mensagem == "Empresa 90 - Boa Vista Comércio de Peças Ltda não foi exportada por estar inativa")) and
    (.trabalhadores | length > 10) and
    all(.trabalhadores[]; .codigo_recolhimento == 115 and (.ocorrencia | test("^[0-9]{2}$"))) and
    .fgts_digital.deve_exportar == false and (.fgts_digital.mensagem | startswith("Informação!"))' >/dev/null ||
    fail "sefip 202512 respondeu $out"

# Each worker's bases are his stored payslip's: the FGTS base and the INSS base of the normal payroll (with
# the vacation paid in it), and the INSS withheld.
json holerite --competencia 202512 --banco "$DB"
printf '%s' "$out" >"$WORK/holerite.json"
diferencas=$(jq -n --slurpfile s "$WORK/sefip.json" --slurpfile h "$WORK/holerite.json" '
    [$h[0].colaboradores[] as $c | ($s[0].trabalhadores[] | select(.codcol == $c.codcol)) as $t |
     select(($t.base_inss - $c.base_inss | fabs) > 0.001 or ($t.inss - $c.inss | fabs) > 0.001 or
            ((($t.movimento | test("^(I1|I2|I4|I5|L)$")) | not) and ($t.base_fgts - $c.base_fgts | fabs) > 0.001)) |
     {codcol: $c.codcol, sefip: [$t.base_fgts, $t.base_inss, $t.inss], holerite: [$c.base_fgts, $c.base_inss, $c.inss]}]')
[ "$diferencas" = "[]" ] || fail "bases da SEFIP diferentes dos holerites: $diferencas"
faltam=$(jq -n --slurpfile s "$WORK/sefip.json" --slurpfile h "$WORK/holerite.json" '
    [$h[0].colaboradores[].codcol] - [$s[0].trabalhadores[].codcol]')
[ "$faltam" = "[]" ] || fail "colaboradores com holerite fora da SEFIP: $faltam"

# The FGTS of the law (Lei 8.036/1990 art. 15): 8 % of the base, 2 % for the apprentices (category 7, § 7º),
# each stored part rounded to the cent (the month and the 13th salary: two cents at most).
fora=$(printf '%s' "$(cat "$WORK/sefip.json")" | jq '[.trabalhadores[] |
    (if .categoria == 7 then 0.02 else 0.08 end) as $taxa | select(.base_fgts > 0) |
    select((.fgts - .base_fgts * $taxa | fabs) > 0.02) | {codcol, categoria, base_fgts, fgts}]')
[ "$fora" = "[]" ] || fail "FGTS fora da alíquota: $fora"
# A worker without FGTS base (the director, 0 %) goes with modality 1; the apprentice Pedro (9) with 2 %.
printf '%s' "$(cat "$WORK/sefip.json")" | jq -e '
    (.trabalhadores[] | select(.codcol == 11) | .modalidade == "1" and .base_fgts == 0 and .categoria == 11) and
    (.trabalhadores[] | select(.codcol == 9) | .categoria == 7 and .modalidade == " ")' >/dev/null ||
    fail "modalidade e categoria: $(jq -c '[.trabalhadores[] | select(.codcol == 11 or .codcol == 9)]' "$WORK/sefip.json")"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_T13SAL_RAT;")" = "$rateio_antes" ] ||
    fail "a conferência mudou o rateio do 13º sem 13º gravado"

# Before FGTS Digital's start (01/03/2024 for the demo company) SEFIP still collects the FGTS.
json sefip --competencia 202512 --conferencia --data-fgts 2024-02-29 --banco "$DB"
printf '%s' "$out" | jq -e '.fgts_digital.deve_exportar == true and .fgts_digital.mensagem == ""' >/dev/null ||
    fail "antes do FGTS Digital: $(printf '%s' "$out" | jq -c .fgts_digital)"

# The text: a table of the company with its total line, and the gate's message.
"$FOLHA" sefip --competencia 202512 --conferencia --data-fgts 2026-01-07 --banco "$DB" >"$WORK/texto" 2>&1
grep -q "^Empresa 1 - Metalúrgica Boa Vista Ltda: exportada" "$WORK/texto" || fail "texto: $(head -c 400 "$WORK/texto")"
grep -q "Total: " "$WORK/texto" || fail "texto sem total"
grep -q "FGTS Digital" "$WORK/texto" || fail "texto sem o FGTS Digital"

# The file of 12/2025: a folder that cannot be written and an unknown export are refused before anything
# is stored.
expect 2 "não pode ser gravada" sefip --competencia 202512 --data-fgts 2026-01-07 --saida /proc/folha-sefip --banco "$DB"
expect 2 "A exportação SEFIP 999 não existe" sefip --exportacao 999 --saida "$WORK/x" --banco "$DB"
expect 2 "--deposito 4 não é um indicador" sefip --competencia 202512 --deposito 4 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRH_ARQ_EXP_SEFIP;")" = "0" ] || fail "uma recusa gravou arquivo"
json sefip --competencia 202512 --data-fgts 2026-01-07 --saida "$WORK/sefip" --banco "$DB"
[ "$rc" -eq 0 ] || fail "sefip 202512 --saida saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" >"$WORK/exportacao.json"
# Files split by FGTS modality: the month's workers, and the director (no FGTS base) under modality 1.
printf '%s' "$out" | jq -e '.sefip == "exportacao" and .exportacao > 0 and (.arquivos | length == 2) and
    all(.arquivos[]; .codigo_recolhimento == 115) and .arquivos[0].modalidade == " " and
    .arquivos[1].modalidade == "1" and .arquivos[1].trabalhadores == 1 and
    (.arquivos[0].caminho | endswith("/001/SEFIP.RE")) and (.arquivos[1].caminho | endswith("/002/SEFIP.RE")) and
    (.fgts_digital.mensagem | startswith("Informação!"))' >/dev/null || fail "exportação 202512: $out"
: >"$WORK/sefip.txt"
for nnn in 001 002; do
    RE="$WORK/sefip/$nnn/SEFIP.RE"
    [ -f "$RE" ] || { fail "sem $RE"; continue; }
    ls -a "$WORK/sefip/$nnn" | grep -q '^\.SEFIP' && fail "ficou um arquivo temporário em $WORK/sefip/$nnn"
    # Every line is 360 bytes ended by CR LF, "*" at 360, ASCII only.
    linhas=$(jq ".arquivos[$((${nnn#00} - 1))].linhas" "$WORK/exportacao.json")
    [ "$(wc -c <"$RE")" -eq $((linhas * 362)) ] || fail "$RE com $(wc -c <"$RE") bytes para $linhas linhas"
    LC_ALL=C awk '{ if (length($0) != 361 || substr($0, 361, 1) != "\r" || substr($0, 360, 1) != "*" || $0 ~ /[^ -~\r]/)
        { print NR; exit 1 } }' "$RE" || fail "linha fora do leiaute em $RE"
    tr -d '\r' <"$RE" >"$WORK/um.txt"
    # The header: competence at 292, collection code at 298, modality at 302; the company next; the trailer last.
    [ "$(head -1 "$WORK/um.txt" | cut -c1-2,292-300)" = "00202512115" ] || fail "cabeçalho: $(head -1 "$WORK/um.txt")"
    [ "$(sed -n 2p "$WORK/um.txt" | cut -c1-2)" = "10" ] || fail "a empresa não vem depois do cabeçalho em $RE"
    [ "$(tail -1 "$WORK/um.txt")" = "90$(printf '9%.0s' $(seq 51))$(printf '%306s' '')*" ] || fail "trailer: $(tail -1 "$WORK/um.txt")"
    # The workers (30) and their movements (32) in the layout's order: by PIS, admission and category.
    sed -n '3,$p' "$WORK/um.txt" | sed '$d' | cut -c33-53 | LC_ALL=C sort -c || fail "trabalhadores fora da ordem do PIS em $RE"
    cat "$WORK/um.txt" >>"$WORK/sefip.txt"
done
[ "$(head -1 "$WORK/sefip/002/SEFIP.RE" | cut -c302)" = "1" ] || fail "o arquivo 002 não é da modalidade 1"
# Byte for byte the files checked by hand against the layout (tests/cli/golden/README.md).
for nnn in 001 002; do
    cmp -s "$WORK/sefip/$nnn/SEFIP.RE" "$(dirname "$0")/golden/sefip_202512_$nnn.RE" ||
        fail "SEFIP.RE $nnn difere do arquivo conferido: $(cmp "$WORK/sefip/$nnn/SEFIP.RE" "$(dirname "$0")/golden/sefip_202512_$nnn.RE")"
done
# Each worker's remuneration is his payslip's FGTS base, in cents (3,850.00 is 000000000385000).
pis=$(printf '%s\n' "set heading off;" "select BDCODCOL || '=' || BDPISCOL from QRH_EMP_TCOLCON where BDCODEMP = 1;" |
    isql-fb -q -user SYSDBA "$DB" | tr -d ' .-' | grep '=')
for c in $(jq -r '.colaboradores[] | select(.base_fgts > 0) | "\(.codcol):\(.base_fgts)"' "$WORK/holerite.json"); do
    col=${c%%:*}; base=${c#*:}
    p=$(printf '%s\n' "$pis" | grep "^$col=" | cut -d= -f2)
    [ -n "$p" ] || continue
    esperado=$(printf '%015d' "$(printf '%.0f' "$(echo "$base * 100" | bc)")")
    obtido=$(awk -v p="$(printf '%011d' "$p")" 'substr($0,1,2) == "30" && substr($0,33,11) == p { print substr($0,168,15) }' "$WORK/sefip.txt")
    [ "$obtido" = "$esperado" ] || fail "colaborador $col: remuneração $obtido, holerite $esperado"
done
# Stored: the listing shows the file; the export written again is byte-identical.
n=$(jq '.exportacao' "$WORK/exportacao.json")
json sefip --arquivos --competencia 202512 --banco "$DB"
printf '%s' "$out" | jq -e --argjson n "$n" --slurpfile e "$WORK/exportacao.json" '.arquivos | length == 2 and
    all(.[]; .exportacao == $n and .competencia == 202512 and .codigo_recolhimento == 115) and
    [.[].linhas] == [$e[0].arquivos[].linhas]' >/dev/null || fail "sefip --arquivos: $out"
"$FOLHA" sefip --exportacao "$n" --saida "$WORK/de-novo" --banco "$DB" >"$WORK/reescrita" 2>&1 || fail "--exportacao: $(cat "$WORK/reescrita")"
for nnn in 001 002; do
    cmp -s "$WORK/sefip/$nnn/SEFIP.RE" "$WORK/de-novo/$nnn/SEFIP.RE" || fail "a exportação $n gravada de novo difere da primeira ($nnn)"
done

# 01/2026: the gate's message too.
"$FOLHA" calcular --competencia 202601 --banco "$DB" >"$WORK/calc2" 2>&1 || fail "calcular 202601"
json sefip --competencia 202601 --conferencia --data-fgts 2026-02-06 --banco "$DB"
printf '%s' "$out" | jq -e '.competencia == 202601 and .fgts_digital.deve_exportar == false and
    (.fgts_digital.mensagem | contains("Portal FGTS Digital"))' >/dev/null || fail "sefip 202601: $out"

# The 13th salary of 2025: its INSS bases per worker, the payslips'; the director (category 11) is no
# 13th-salary category of SEFIP.
"$FOLHA" calcular --competencia 202512 --folha 13 --banco "$DB" >"$WORK/calc13" 2>&1 || fail "calcular 13: $(head -c 300 "$WORK/calc13")"
json sefip --competencia 202512 --conferencia --folha 13 --banco "$DB"
printf '%s' "$out" >"$WORK/sefip13.json"
printf '%s' "$out" | jq -e '.folha == "13" and (.trabalhadores | length > 5) and
    all(.trabalhadores[]; .base_fgts == 0 and .base_inss == 0 and .base_inss_13 > 0 and .modalidade == "1") and
    ([.trabalhadores[] | select(.codcol == 11)] | length == 0)' >/dev/null || fail "sefip 13: $out"
json holerite --competencia 202512 --folha 13 --banco "$DB"
printf '%s' "$out" >"$WORK/holerite13.json"
diferencas=$(jq -n --slurpfile s "$WORK/sefip13.json" --slurpfile h "$WORK/holerite13.json" '
    [$s[0].trabalhadores[] as $t | ($h[0].colaboradores[] | select(.codcol == $t.codcol)) as $c |
     select(($t.base_inss_13 - $c.base_inss | fabs) > 0.001 or ($t.inss - $c.inss | fabs) > 0.001) |
     {codcol: $t.codcol, sefip: [$t.base_inss_13, $t.inss], holerite: [$c.base_inss, $c.inss]}]')
[ "$diferencas" = "[]" ] || fail "bases do 13º diferentes dos holerites: $diferencas"

exit $failures
