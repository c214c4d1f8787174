#!/bin/sh
# `folha homolognet` on a demo database: refusals (exit 2, nothing written), then Eliane (16) terminated by
# `folha rescisao` on 13/02/2026 and exported with her salaries: the file in its folder, parsed back, and the
# parameters row; a list of employees; the listing of the exported ones.
# Usage: homolognet_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$1" | jq -r "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}

DB="$WORK/hn.fdb"
OUT="$WORK/saida"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

linhas() { sql "$DB" "select count(*) from QRHF_EMP_THOMOLOGNET;"; }
expect 2 "não tem rescisão registrada" homolognet --colaborador 4 --saida "$OUT" --banco "$DB"
# A termination of a kind the database does not register is refused as well.
printf '%s\n' "update QRH_EMP_TRESCISAO set BDCODPRES = 99 where BDCODEMP = 1 and BDCODCOL = 28;" | run_sql "$DB"
expect 2 "não tem rescisão registrada" homolognet --colaborador 28 --saida "$OUT" --banco "$DB"
printf '%s\n' "update QRH_EMP_TRESCISAO set BDCODPRES = 11 where BDCODEMP = 1 and BDCODCOL = 28;" | run_sql "$DB"
expect 2 "empresa 7 não está cadastrada" homolognet --colaborador 16 --empresa 7 --saida "$OUT" --banco "$DB"
touch "$WORK/arquivo"
expect 2 "não é uma pasta" homolognet --colaborador 16 --saida "$WORK/arquivo" --banco "$DB"
expect 2 "Informe --colaborador" homolognet --saida "$OUT" --banco "$DB"
[ -e "$OUT" ] && fail "uma recusa criou a pasta $OUT"
is "parâmetros gravados por recusas" "$(linhas)" 0

for c in 16 27; do
    "$FOLHA" rescisao --colaborador $c --data 2026-02-13 --motivo 11 --aviso indenizado --banco "$DB" >/dev/null 2>&1 ||
        fail "a rescisão do colaborador $c falhou"
done

json homolognet --colaborador 16 --salarios --saida "$OUT" --banco "$DB"
is "código" "$rc" 0
jq_is "$out" '.homolognet[0].arquivo' "$OUT/E000001/202602/HN000016.xml"
jq_is "$out" '.homolognet[0].rescisao' "2026-02-13"
# 01/2019 (85 months before 02/2026) to 02/2026; Lei 12.506/2011: 30 + 3 x 10 years = 60 days of notice.
jq_is "$out" '.homolognet[0].salarios' 86
jq_is "$out" '.homolognet[0].parametros.aviso_dias' 60
[ -f "$OUT/E000001/202602/HN000016.xml" ] || fail "o arquivo não foi gravado"
python3 - "$OUT/E000001/202602/HN000016.xml" <<'PY' || fail "o XML não se lê de volta"
import sys, xml.etree.ElementTree as ET
r = ET.parse(sys.argv[1]).getroot()
assert r.tag == "HomologNet", r.tag
assert r.find("Contrato/DTAfastamento").text == "20260213"
assert r.find("Empregador/NORazaoSocial").text == "Metalúrgica Boa Vista"
s = r.findall("Financeiro/Salarios/Salario")
assert len(s) == 86 and s[0].find("NRAnoMes").text == "201901", len(s)
PY
is "parâmetros gravados" "$(sql "$DB" "select BDAVISO || '/' || BDTIPINSC from QRHF_EMP_THOMOLOGNET where BDCODCOL = 16;")" "60/1"
ls "$OUT/E000001/202602/" | grep -q '\.tmp$' && fail "ficou um arquivo temporário"

# A step that fails (a rubric formula naming nothing known) is reported with its reason and code 1; the
# whole document exported before and its parameters row stay as they were.
cp "$OUT/E000001/202602/HN000016.xml" "$WORK/hn16.xml"
printf '%s\n' "insert into QRH_BASE_TRUBRICAS values (40, 'Fórmula com erro', 0, 0, 'nome_que_nao_existe_hn');" \
    "update QRHF_EMP_THOMOLOGNET set BDAVISO = -1 where BDCODCOL = 16;" | run_sql "$DB"
expect 1 "foi mantido" homolognet --colaborador 16 --salarios --saida "$OUT" --banco "$DB"
printf '%s' "$out" | grep -q "nome_que_nao_existe_hn" || fail "a falha não diz o motivo: $out"
cmp -s "$OUT/E000001/202602/HN000016.xml" "$WORK/hn16.xml" || fail "uma exportação falha substituiu o documento completo"
is "parâmetros após a falha" "$(sql "$DB" "select BDAVISO from QRHF_EMP_THOMOLOGNET where BDCODCOL = 16;")" "-1"
printf '%s\n' "delete from QRH_BASE_TRUBRICAS where BDCODRUBRICA = 40;" | run_sql "$DB"

# The demo's earlier terminations (24 in 03/2019, 26 in 12/2018, 28 in 01/2026) are of registered kinds.
json homolognet --colaborador 24,26,28 --saida "$OUT" --banco "$DB"
is "código das rescisões da demonstração" "$rc" 0
jq_is "$out" '[.homolognet[].rescisao] | join(",")' "2019-03-15,2018-12-20,2026-01-20"
for f in E000001/201903/HN000024.xml E000001/201812/HN000026.xml E000001/202601/HN000028.xml; do
    [ -f "$OUT/$f" ] || fail "$f não foi gravado"
done

# Two employees, one after the other; without --salarios no salary entry.
json homolognet --colaborador 16,27 --saida "$OUT" --banco "$DB"
is "código de dois" "$rc" 0
jq_is "$out" '.homolognet | length' 2
jq_is "$out" '.homolognet[0].salarios' 0
jq_is "$out" '.homolognet[1].codcol' 27
jq_is "$out" '.homolognet[1].parametros.aviso_dias' 30

json homolognet --lista --banco "$DB"
jq_is "$out" '[.homolognet[] | select(.codcol == 16)][0].competencia' 202602
jq_is "$out" '[.homolognet[] | select(.codcol == 16)][0].parametros.aviso_dias' 60

# Exports killed at moments spread over the run: a document present reads whole and a recorded row has its
# document.
KILL="$WORK/kill"
for espera in 0.05 0.1 0.2 0.3 0.5 0.8; do
    rm -rf "$KILL"
    printf '%s\n' "delete from QRHF_EMP_THOMOLOGNET;" | run_sql "$DB"
    "$FOLHA" homolognet --colaborador 16,27 --salarios --saida "$KILL" --banco "$DB" >/dev/null 2>&1 &
    pid=$!
    sleep "$espera"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    for c in 16 27; do
        f="$KILL/E000001/202602/HN0000$c.xml"
        linha=$(sql "$DB" "select count(*) from QRHF_EMP_THOMOLOGNET where BDCODCOL = $c;")
        if [ -f "$f" ]; then
            python3 -c "import sys, xml.etree.ElementTree as ET; ET.parse(sys.argv[1])" "$f" ||
                fail "morto após $espera s: $f não se lê"
        elif [ "$linha" != 0 ]; then
            fail "morto após $espera s: parâmetros do colaborador $c sem o documento"
        fi
    done
done
# A run that completes takes the place of what a killed one left under a temporary name.
"$FOLHA" homolognet --colaborador 16,27 --saida "$KILL" --banco "$DB" >/dev/null 2>&1 || fail "a exportação após as mortes falhou"
find "$KILL" -name '*.tmp' | grep -q . && fail "restou um temporário após uma exportação completa"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
