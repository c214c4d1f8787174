#!/bin/sh
# `folha exportar planilha` and `folha importar planilha` on a demo database: refusals (exit 2, nothing
# written), the exported spreadsheet typed and saved as .xlsx, reviewed (--previa writes nothing) and
# imported (--sim), then February's payroll calculated with the imported overtime and commission, read back
# from the stored payroll; a bad line listed with its number; killed imports leave the launch sheets whole.
# Usage: importar_planilha_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$1" | jq -r "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}
DB="$WORK/p.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# The demo's spreadsheet plan (db/demo): overtime 50 %, absences, commissions.
antes=$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC;")

expect 2 "Competência inválida" exportar planilha --tipo lancamentos --competencia 2026-02 --empresa 1 --saida "$WORK/x.csv" --banco "$DB"
expect 2 "Empresa 7 não cadastrada" exportar planilha --tipo lancamentos --competencia 202602 --empresa 7 --saida "$WORK/x.csv" --banco "$DB"
expect 2 "Arquivo não encontrado" importar planilha --arquivo "$WORK/nao-existe.xlsx" --sim --banco "$DB"
printf '\320\317\021\340\241\261\032\341binario' >"$WORK/velha.xls"
expect 2 "Planilha .xls binária: salve-a como .xlsx ou .csv" importar planilha --arquivo "$WORK/velha.xls" --sim --banco "$DB"
printf '1 - Empresa;Leiaute nº: 999;\nCompetência: 02/2026;\nCódigo;Nome;7;\n1;Ana;1;\nTotal;\n' >"$WORK/sem.csv"
expect 2 "É necessário fazer uma exportação da planilha excel para só depois importá-la!" importar planilha --arquivo "$WORK/sem.csv" --sim --banco "$DB"
printf '1 - Empresa;Leiaute nº: 1;\nCompetência: 13/2026;\nCódigo;Nome;7;\n1;Ana;1;\nTotal;\n' >"$WORK/comp.csv"
expect 2 "Competência e/ou empresa inválido(s)!" importar planilha --arquivo "$WORK/comp.csv" --sim --banco "$DB"
expect 2 "Modelo desconhecido" importar planilha --arquivo "$WORK/comp.csv" --modelo outro --sim --banco "$DB"
is "nada gravado pelas recusas" "$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC;")" "$antes"

json exportar planilha --tipo lancamentos --competencia 202602 --empresa 1 --saida "$WORK/fev.csv" --banco "$DB"
is "exportação" "$rc" 0
jq_is "$out" '.verbas' 3
head -3 "$WORK/fev.csv" | tail -1 | grep -q '^Código;Nome;7 - Horas extras 50%;12 - Faltas;6 - Comissões;' ||
    fail "títulos: $(head -3 "$WORK/fev.csv" | tail -1)"
# Typed: Ana 10h30 of overtime and two absences, Bruno's commission, a bad value for Marcos; saved as .xlsx
# (cells as inline texts, the way an office suite writes typed values).
python3 - "$WORK/fev.csv" "$WORK/fev.xlsx" <<'PY'
import sys, zipfile
from xml.sax.saxutils import escape
linhas = open(sys.argv[1], encoding='utf-8').read().split('\n')
for i, l in enumerate(linhas):
    c = l.split(';')
    if c[0] == '1': c[2:5] = ['10,30', '05/02/2026 12/02/2026', '']
    if c[0] == '6': c[4] = '1.234,56'
    if c[0] == '3': c[2] = 'abc'
    linhas[i] = ';'.join(c)
def col(k): return chr(ord('A') + k)
rows = ''
for r, l in enumerate([l for l in linhas if l], 1):
    cells = ''.join('<c r="%s%d" t="inlineStr"><is><t>%s</t></is></c>' % (col(k), r, escape(v))
                    for k, v in enumerate(l.split(';')) if v)
    rows += '<row r="%d">%s</row>' % (r, cells)
ns = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
with zipfile.ZipFile(sys.argv[2], 'w') as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns="%s" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Fev" sheetId="1" r:id="rId1"/></sheets></workbook>' % ns)
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>' % (ns, rows))
PY
# Open in an office suite (its lock file beside the spreadsheet): refused, nothing read.
for trava in ".~lock.fev.xlsx#" "~\$fev.xlsx"; do
    touch "$WORK/$trava"
    expect 2 "O arquivo informado está sendo usado por outro programa. Você deve fechá-los para prosseguir com a importação!" importar planilha --arquivo "$WORK/fev.xlsx" --sim --banco "$DB"
    rm "$WORK/$trava"
done
json importar planilha --arquivo "$WORK/fev.xlsx" --previa --banco "$DB"
is "prévia" "$rc" 0
jq_is "$out" '.competencia' 202602
jq_is "$out" '.gravado' false
jq_is "$out" '[.destinos[] | select(.descricao == "Lançamentos de planilhas folha normal") | .linhas][0]' 2
jq_is "$out" '[.destinos[] | select(.descricao == "Lançamentos de faltas") | .linhas][0]' 2
jq_is "$out" '.inconsistencias[0].linha' 6
jq_is "$out" '.inconsistencias[0].mensagem' "Valor inválido: abc. Empresa: 1, Colaborador: 3"
is "a prévia não grava" "$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC;")" "$antes"
expect 2 "use --previa ou --sim\|informe --previa" importar planilha --arquivo "$WORK/fev.xlsx" --banco "$DB"

json importar planilha --arquivo "$WORK/fev.xlsx" --sim --banco "$DB"
is "importação" "$rc" 0
jq_is "$out" '.gravado' true
is "lançamentos gravados" "$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 and BDCODTIPO = 204;")" 2
is "faltas gravadas" "$(sql "$DB" "select cast(list(extract(day from BDDATAFAL)) as varchar(40)) from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 1 and BDREFFAL = 202602 and BDCODTIPO = 204;")" "5,12"

# The company's items of the absence register (the demo's step): the payroll discounts the spreadsheet's
# absence days and the weekly rests they take away.
run_sql "$DB" <"$FOLHA_SOURCE_DIR/db/demo/passos/111_faltas_registradas.sql"
"$FOLHA" calcular --competencia 202602 --colaborador 1,6 --banco "$DB" >/dev/null 2>&1 || fail "calcular 202602"
# Ana's absences of Thursday 05/02 and Thursday 12/02/2026: two days of the month's salary, 4,061.75 / 30
# x 2 = 270.7833 -> 270.78, and the paid rest of each of their weeks (the Sundays 08/02 and 15/02) lost,
# Lei 605/1949 art. 6: 4,061.75 / 30 x 2 = 270.78.
is "faltas de Ana descontadas" "$(sql "$DB" "select BDREFVFN || '|' || BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202602 and BDCODVER = 46;")" "2.0000|270.7800"
is "repousos de Ana descontados" "$(sql "$DB" "select BDREFVFN || '|' || BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202602 and BDCODVER = 47;")" "2.0000|270.7800"
is "sem faltas, nada descontado de Bruno" "$(sql "$DB" "select count(*) from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 6 and BDREFFN = 202602 and BDCODVER in (46, 47);")" "0"
# Ana: 3,850.00 × 1.055 (the 2026 agreement) = 4,061.75 a month; the hour of overtime 4,061.75 / 220 × 1.5
# (CLT art. 59 §1) = 27.69375; 10h30 = 10.5 h → 290.784 → 290.78.
is "horas extras de Ana" "$(sql "$DB" "select BDREFVFN || '|' || BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 1 and BDREFFN = 202602 and BDCODVER = 7;")" "10.3000|290.7800"
is "comissão de Bruno" "$(sql "$DB" "select BDVALVFN from QRHF_EMP_TVERBAFN where BDCODEMP = 1 and BDCODCOL = 6 and BDREFFN = 202602 and BDCODVER = 6;")" "1234.5600"

# The same file again without --substituir: the stored launches are kept and told; with it, replaced in place.
json importar planilha --arquivo "$WORK/fev.xlsx" --sim --banco "$DB"
jq_is "$out" '[.inconsistencias[] | select(.tipo == "atencao")] | length' 2
json importar planilha --arquivo "$WORK/fev.xlsx" --sim --substituir --banco "$DB"
is "substituídos, não duplicados" "$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202602 and BDCODTIPO = 204;")" 2

# The health-plan bill in layout 1 (one amount a line), as co-participation of February: Carlos (2) and
# his dependant 1; a bad marker imports nothing and is listed.
printf 'Nome;Dep;Col;x;Valor;CPF;z;T/D\nCarlos;0;2;x;R$ 100,00;000.000.000-00;z;T\nCLÁUDIA SOUZA;1;2;x;45,00;000.000.000-00;z;D\n' >"$WORK/fatura.csv"
expect 2 "Informe o que é o valor" importar plano-saude --arquivo "$WORK/fatura.csv" --leiaute 1 --empresa 1 --competencia 202602 --plano 1 --operadora 12 --convenio 3 --sim --banco "$DB"
expect 2 "Empresa 7 não cadastrada" importar plano-saude --arquivo "$WORK/fatura.csv" --leiaute 1 --empresa 7 --competencia 202602 --plano 1 --operadora 12 --convenio 3 --valor coparticipacao --sim --banco "$DB"
cp "$WORK/fatura.csv" "$WORK/fatura_x.csv"
printf 'Ana;0;1;x;10;000.000.000-00;z;X\n' >>"$WORK/fatura_x.csv"
json importar plano-saude --arquivo "$WORK/fatura_x.csv" --leiaute 1 --empresa 1 --competencia 202602 --plano 1 --operadora 12 --convenio 3 --valor coparticipacao --sim --banco "$DB"
jq_is "$out" '.gravado' false
jq_is "$out" '.inconsistencias[0].mensagem' 'Valor inválido para indicar titular ou dependente, use "T" para Titular ou "D" para Dependente. Linha nº: 4'
is "nada da fatura com erro" "$(sql "$DB" "select count(*) from QRHM_EMP_COPAR_COL;")" 0
json importar plano-saude --arquivo "$WORK/fatura.csv" --leiaute 1 --empresa 1 --competencia 202602 --plano 1 --operadora 12 --convenio 3 --valor coparticipacao --sim --banco "$DB"
jq_is "$out" '.gravado' true
is "coparticipação do titular" "$(sql "$DB" "select BDVALORCOPARCOL from QRHM_EMP_COPAR_COL where BDCODCOL = 2 and BDREF = 202602;")" "100.000000"
is "coparticipação do dependente" "$(sql "$DB" "select BDVALORCOPARDEP from QRHM_EMP_COPAR_DEP where BDCODCOL = 2 and BDCODDPN = 1 and BDREF = 202602;")" "45.000000"

# A corrected bill: kept and told without --substituir, replaced with it.
sed -i 's/R\$ 100,00/R$ 120,00/' "$WORK/fatura.csv"
json importar plano-saude --arquivo "$WORK/fatura.csv" --leiaute 1 --empresa 1 --competencia 202602 --plano 1 --operadora 12 --convenio 3 --valor coparticipacao --sim --banco "$DB"
jq_is "$out" '[.inconsistencias[] | select(.tipo == "atencao")] | length' 2
is "mantida sem --substituir" "$(sql "$DB" "select BDVALORCOPARCOL from QRHM_EMP_COPAR_COL where BDCODCOL = 2 and BDREF = 202602;")" "100.000000"
json importar plano-saude --arquivo "$WORK/fatura.csv" --leiaute 1 --empresa 1 --competencia 202602 --plano 1 --operadora 12 --convenio 3 --valor coparticipacao --substituir --sim --banco "$DB"
is "substituída" "$(sql "$DB" "select BDVALORCOPARCOL from QRHM_EMP_COPAR_COL where BDCODCOL = 2 and BDREF = 202602;")" "120.000000"

# The own health-plan spreadsheet: exported with the agreement Carlos and his dependant are in, typed (his fee
# 150,00 and no co-participation; her co-participation 35,50 and no fee) and imported.
run_sql "$DB" <<'SQL'
insert into QRH_BASE_CONVENIO_OPERADORAS values (1, 12, 3, 'UNIMED ENFERMARIA');
update QRHF_BASE_TEMPVINC set BDCODPLACONVSAU = 1 where BDCODEMP = 1;
insert into QRH_EMP_VINC_COL_CONV (BDCODEMP, BDCODCOL, BDCODPLACONVSAU, BDCODOPERADORA, BDCODCONVENIO, BDREFINI, BDREFFIM) values (1, 2, 1, 12, 3, 202501, 0);
insert into QRH_EMP_VINC_DEP_CONV (BDCODEMP, BDCODCOL, BDCODDPN, BDCODPLACONVSAU, BDCODOPERADORA, BDCODCONVENIO, BDREFINI, BDREFFIM) values (1, 2, 1, 1, 12, 3, 202501, null);
update QRH_EMP_TDEP set BDCONVMEDDPN = 'TRUE' where BDCODEMP = 1 and BDCODCOL = 2 and BDCODDPN = 1;
SQL
json exportar planilha --tipo plano-saude --competencia 202603 --empresa 1 --saida "$WORK/plano.csv" --banco "$DB"
is "exportação do plano" "$rc" 0
jq_is "$out" '.colaboradores' 1
sed -i 's/^000002;\([^;]*\);;;$/000002;\1;150,00;*;/; s/^01;\([^;]*\);;;$/01;\1;*;35,50;/' "$WORK/plano.csv"
json importar plano-saude --arquivo "$WORK/plano.csv" --sim --banco "$DB"
jq_is "$out" '.gravado' true
is "mensalidade do titular" "$(sql "$DB" "select BDVALORMENSALIDADE || '|' || coalesce(BDVALORCOPARCOL, 'nulo') from QRHM_EMP_COPAR_COL where BDCODCOL = 2 and BDREF = 202603;")" "150.000000|nulo"
is "coparticipação da dependente" "$(sql "$DB" "select coalesce(BDVALORMENSALIDADE, 'nulo') || '|' || BDVALORCOPARDEP || '|' || BDNAOPAGAMENSALIDADE from QRHM_EMP_COPAR_DEP where BDCODCOL = 2 and BDCODDPN = 1 and BDREF = 202603;")" "nulo|35.500000|NULO"

# The company closes its month on the 20th (the one closing-day column): March's absences run from 21/02
# to 20/03; 20/02 and 21/03 are refused with their message.
run_sql "$DB" <<'SQL'
update QRHF_BASE_TEMPCALC set BDFECHAMESEMP = 20 where BDCODEMP = 1;
SQL
json exportar planilha --tipo lancamentos --competencia 202603 --empresa 1 --saida "$WORK/marf.csv" --banco "$DB"
sed -i 's|^\(1\);\([^;]*\);;;;$|\1;\2;;20/02/2026 21/02/2026 20/03/2026 21/03/2026;;|' "$WORK/marf.csv"
json importar planilha --arquivo "$WORK/marf.csv" --sim --banco "$DB"
jq_is "$out" '.gravado' true
jq_is "$out" '[.inconsistencias[].mensagem | select(startswith("Erro ao importar falta")) | .[51:61]] | join(",")' "20/02/2026,21/03/2026"
is "faltas de março" "$(sql "$DB" "select cast(list(BDDATAFAL) as varchar(60)) from (select BDDATAFAL from QRH_EMP_TFALTAS_ITENS where BDCODCOL = 1 and BDCODTIPO = 204 and BDDATAFAL > '2026-02-15' order by 1);")" "2026-02-21,2026-03-20"

# Killed at random moments of the import of a March spreadsheet: the launch sheet holds all of March's
# launches or none.
json exportar planilha --tipo lancamentos --competencia 202603 --empresa 1 --saida "$WORK/mar.csv" --banco "$DB"
sed -i 's/^\([0-9][0-9]*\);\([^;]*\);;;;$/\1;\2;2,00;;100,00;/' "$WORK/mar.csv"
for atraso in 0.05 0.1 0.2 0.3 0.4 0.6; do
    run_sql "$DB" <<'SQL'
delete from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202603 and BDCODTIPO = 204;
SQL
    "$FOLHA" importar planilha --arquivo "$WORK/mar.csv" --sim --banco "$DB" >/dev/null 2>&1 &
    pid=$!
    sleep "$atraso"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    n=$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC where BDCOMPLANC = 202603 and BDCODTIPO = 204;")
    total=$(($(grep -c '^[0-9][0-9]*;' "$WORK/mar.csv") * 2))
    [ "$n" = 0 ] || [ "$n" = "$total" ] || fail "morto após ${atraso}s: $n lançamentos de $total"
done

[ "$failures" -eq 0 ] || exit 1
echo "ok"
