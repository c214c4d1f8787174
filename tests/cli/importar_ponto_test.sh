#!/bin/sh
# `folha importar ponto` and `folha importar leiautes` on a copy of the demo: the bad inputs refused with
# code 2 and nothing written, the review as JSON with a bad line listed by its number, --previa writing
# nothing, --sim writing every launch table, and a layout registered from JSON and used at once.
# Usage: importar_ponto_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/banco.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo falhou"
# The demo's time-clock step: its layout, pay-item plan, co-participation item and Ana's health plan.
run_sql "$DB" <"$FOLHA_SOURCE_DIR/db/demo/passos/110_importacao_ponto.sql"
NATIVO="$FOLHA_SOURCE_DIR/db/demo/ponto_202602.txt"
lancamentos() { sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 and BDCODTIPO = 203;"; }

expect 2 "Arquivo não encontrado" importar ponto --arquivo "$WORK/nao.txt" --competencia 202602 --sim --banco "$DB"
expect 2 "AAAAMM" importar ponto --arquivo "$NATIVO" --competencia 2026-02 --sim --banco "$DB"
expect 2 "Leiaute 9 não cadastrado" importar ponto --arquivo "$NATIVO" --competencia 202602 --leiaute 9 --sim --banco "$DB"
expect 2 "Empresa 77 não cadastrada" importar ponto --arquivo "$NATIVO" --competencia 202602 --empresa 77 --sim --banco "$DB"
expect 2 "Plano de verbas 5 não cadastrado" importar ponto --arquivo "$NATIVO" --competencia 202602 --plano-verbas 5 --sim --banco "$DB"
expect 2 "Sem terminal para confirmar" importar ponto --arquivo "$NATIVO" --competencia 202602 --banco "$DB"
mkdir "$WORK/pasta"
expect 2 "Arquivo não encontrado" importar ponto --arquivo "$WORK/pasta" --competencia 202602 --sim --banco "$DB"
# A file another program holds open: an office suite's lock file beside it, or a lock on the file itself.
cp "$NATIVO" "$WORK/aberto.txt"
touch "$WORK/.~lock.aberto.txt#"
expect 2 "O arquivo informado está sendo usado por outro programa. Você deve fechá-los para prosseguir com a importação!" importar ponto --arquivo "$WORK/aberto.txt" --competencia 202602 --sim --banco "$DB"
rm "$WORK/.~lock.aberto.txt#"
flock -x "$WORK/aberto.txt" sleep 30 &
travado=$!
sleep 0.3
expect 2 "está sendo usado por outro programa" importar ponto --arquivo "$WORK/aberto.txt" --competencia 202602 --sim --banco "$DB"
kill "$travado" 2>/dev/null
wait "$travado" 2>/dev/null
is "nada gravado pelas recusas" "$(lancamentos)" "0"

json importar ponto --arquivo "$NATIVO" --competencia 202602 --previa --banco "$DB"
is "prévia: saída" "$rc" "0"
is "prévia: linhas" "$(printf '%s' "$out" | jq '.linhas')" "6"
is "prévia: planilha normal" "$(printf '%s' "$out" | jq -r '.destinos[] | select(.descricao == "Lançamentos de planilhas folha normal") | .linhas')" "2"
is "prévia: linha ruim" "$(printf '%s' "$out" | jq -r '.inconsistencias[0] | "\(.linha) \(.mensagem)"')" "6 Colaborador: 999 da empresa: 1 do arquivo não está cadastrado"
is "prévia: gravado" "$(printf '%s' "$out" | jq '.gravado')" "false"
is "prévia: nada gravado" "$(lancamentos)" "0"

json importar ponto --arquivo "$NATIVO" --competencia 202602 --sim --banco "$DB"
is "sim: gravado" "$(printf '%s' "$out" | jq '.gravado')" "true"
# Ana's overtime of 8h00 and 4h30 in one entry of 12h30, and her day of absence.
is "sim: horas extras" "$(sql "$DB" "select BDREFLANC from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 and BDCODCOL = 1 and BDCODVER = 7;")" "12.3000"
is "sim: falta" "$(sql "$DB" "select count(*) from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 1 and BDDATAFAL = '2026-02-12' and BDCODTIPO = 203;")" "1"
is "sim: co-participação" "$(sql "$DB" "select BDVALORCOPARCOL from QRHM_EMP_COPAR_COL where BDCODCOL = 1 and BDREF = 202602;")" "80.200000"

# A layout registered from JSON: fixed columns, employee 1-6, pay item 7-10, reference 11-15, date 16-23.
cat >"$WORK/leiaute.json" <<'JSON'
{"CODFICP": 7, "DESCFICP": "Relógio da filial", "COLINICOL": 1, "COLFIMCOL": 6, "COLINIVERBA": 7, "COLFIMVERBA": 10,
 "COLINIREF": 11, "COLFIMREF": 15, "COLINIDTLANC": 16, "COLFIMDTLANC": 23}
JSON
expect 0 "gravado" importar leiautes --gravar --arquivo "$WORK/leiaute.json" --sim --banco "$DB"
printf '{"CODFICP": 8, "XYZ": 1}' >"$WORK/ruim.json"
expect 2 "Coluna desconhecida no leiaute: XYZ" importar leiautes --gravar --arquivo "$WORK/ruim.json" --sim --banco "$DB"
json importar leiautes --banco "$DB"
is "leiautes" "$(printf '%s' "$out" | jq -r '[.leiautes[] | "\(.CODFICP) \(.DESCFICP)"] | join(",")')" "1 Relógio de ponto da matriz (CSV),7 Relógio da filial"
printf '000004000700600%s\r\n' "10022026" >"$WORK/filial.txt"
json importar ponto --arquivo "$WORK/filial.txt" --competencia 202602 --empresa 1 --leiaute 7 --sim --banco "$DB"
is "leiaute: gravado" "$(printf '%s' "$out" | jq '.gravado')" "true"
is "leiaute: 6h00 de Juliana" "$(sql "$DB" "select BDREFLANC from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 and BDCODCOL = 4 and BDCODVER = 7;")" "6.0000"

# The company closes its month on the 20th (the one closing-day column): imported for February, an absence
# of 20/02 is taken and one of 21/02 left for March; imported for March, 21/02 is taken.
run_sql "$DB" <<'SQL'
update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 20 where BDCODEMP = 1;
SQL
for dia in 20 21; do
    printf '0001000001001200100000000000000000      %s/02/26                                     ***      $ ***\r\n' "$dia"
done >"$WORK/fechamento.txt"
faltas() { sql "$DB" "select cast(list(extract(day from BDDATAFAL)) as varchar(60)) from (select BDDATAFAL from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 1 and BDCODTIPO = 203 and BDDATAFAL in ('2026-02-20', '2026-02-21') order by BDDATAFAL);"; }
json importar ponto --arquivo "$WORK/fechamento.txt" --competencia 202602 --sim --banco "$DB"
is "fechamento no dia 20, fevereiro: só 20/02" "$(faltas)" "20"
json importar ponto --arquivo "$WORK/fechamento.txt" --competencia 202603 --sim --banco "$DB"
is "fechamento no dia 20, março: 21/02 também" "$(faltas)" "20,21"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "importar_ponto: ok"
