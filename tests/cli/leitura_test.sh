#!/bin/sh
# Reading a stored month back: the summary of `folha calcular` agrees with its payslips and with the
# entries posted, and a month or a list of thousands of employees is read whole, in pages, with no
# statement that grows with the employees named.
# Usage: leitura_test.sh PATH_TO_FOLHA
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v isql-fb >/dev/null || ! command -v jq >/dev/null; then
    echo "isql-fb ou jq ausente: teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FALHOU: $*"
    failures=$((failures + 1))
}
# sql DB QUERY: the single value QUERY selects, read by Firebird's own isql.
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
# money N: a number with two decimals, as the commands print it.
money() {
    printf '%.2f' "$1"
}
DB="$WORK/demo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null || { echo "init --demo falhou"; exit 1; }

# The summary of a run in text: its rate line, then the totals of the employees it stored.
start=$(date +%s.%N)
FOLHA_SQL_LOG="$WORK/calc.sql" FOLHA_SQL_TEMPOS="$WORK/calc.tempos" "$FOLHA" calcular --competencia 202601 --banco "$DB" \
    >"$WORK/calc.txt" 2>&1
end=$(date +%s.%N)
# What the database is sent names no list of the run's employees.
[ -s "$WORK/calc.sql" ] || fail "FOLHA_SQL_LOG não registrou os comandos"
if grep -Eq "BDCODCOL in \(([0-9]+, ?){9,}" "$WORK/calc.sql"; then
    fail "um comando lista os colaboradores: $(grep -Eo ".{80}BDCODCOL in \(([0-9]+, ?){9,}" "$WORK/calc.sql" | head -n 1)"
fi
# The time spent in each statement: the total first, a line per kind, then every statement, whose runs add
# up to the total.
head -n 1 "$WORK/calc.tempos" | grep -Eq '^ *[0-9]+\.[0-9]{3} s +[1-9][0-9]* vezes +[0-9]+ linhas  \(todos\)$' ||
    fail "FOLHA_SQL_TEMPOS: $(head -n 1 "$WORK/calc.tempos")"
for tipo in select insert commit; do
    grep -Eq " [1-9][0-9]* vezes +[0-9]+ linhas  \($tipo\)$" "$WORK/calc.tempos" || fail "FOLHA_SQL_TEMPOS sem ($tipo)"
done
total=$(awk 'NR == 1 { print $3 }' "$WORK/calc.tempos")
soma=$(awk '/^$/ { lista = 1; next } lista { n += $3 } END { print n }' "$WORK/calc.tempos")
[ "$total" = "$soma" ] || fail "FOLHA_SQL_TEMPOS: $soma execuções na lista, $total no total"
"$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/mes.json" 2>&1 ||
    fail "holerite --json: $(head -c 400 "$WORK/mes.json")"
n=$(jq '.calculados' "$WORK/mes.json")
grep -q "^Folha normal 01/2026 da empresa 1: $n colaborador(es) calculado(s) e gravado(s) em [0-9.]* s ([0-9]* por segundo), 1 trabalhador(es)$" \
    "$WORK/calc.txt" || fail "linha da taxa: $(head -n 1 "$WORK/calc.txt")"
grep -q "^  $n colaborador(es) com a folha gravada$" "$WORK/calc.txt" || fail "contagem do resumo: $(head -n 3 "$WORK/calc.txt")"
for campo in proventos descontos liquido inss irrf fgts; do
    valor=$(money "$(jq ".totais.$campo" "$WORK/mes.json")")
    soma=$(money "$(jq "[.colaboradores[].$campo] | add" "$WORK/mes.json")")
    [ "$valor" = "$soma" ] || fail "totais.$campo $valor, soma dos holerites $soma"
done
line=$(grep "^  Proventos" "$WORK/calc.txt")
for campo in proventos descontos liquido; do
    printf '%s' "$line" | grep -q " $(money "$(jq ".totais.$campo" "$WORK/mes.json")")\( \|$\)" ||
        fail "resumo sem $campo $(jq ".totais.$campo" "$WORK/mes.json"): $line"
done
# Debits and credits: every entry linked to the month's payroll, summed by the database.
POSTED="from QSUC_EMPRESAS_TLAN L where exists (select 1 from TOL_QRHF_EMP_TCALC_FN K where K.BDCHAVE = L.BDCHAVE
 and K.BDREFFN = 202601) or exists (select 1 from TOL_QRHF_EMP_TVERBA_FN K where K.BDCHAVE = L.BDCHAVE and K.BDREFFN =
 202601) or exists (select 1 from TOL_QRHF_EMP_TFGTS_FN K where K.BDCHAVE = L.BDCHAVE and K.BDREFFN = 202601);"
debit=$(money "$(sql "$DB" "select sum(L.BDDEBITO) $POSTED")")
credit=$(money "$(sql "$DB" "select sum(L.BDCREDITO) $POSTED")")
grep -q "^  Contabilização: débito *$debit   crédito *$credit$" "$WORK/calc.txt" ||
    fail "contabilização do resumo (esperado $debit/$credit): $(grep Contabiliza "$WORK/calc.txt")"
[ "$(money "$(jq '.contabilizacao.debito' "$WORK/mes.json")")" = "$debit" ] ||
    fail "holerite --json: débito $(jq '.contabilizacao.debito' "$WORK/mes.json"), lançado $debit"
# The rate's time is the command's own, within the time the shell saw it take.
reported=$(sed -n 's/.* em \([0-9.]*\) s.*/\1/p' "$WORK/calc.txt")
awk -v r="$reported" -v s="$start" -v e="$end" 'BEGIN { exit !(r > 0 && r <= e - s + 0.05) }' ||
    fail "a taxa mediu $reported s de um comando de $(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }') s"

# Two thousand copies of the first stored payslip (employee, header and items), each with one posted
# entry of 1.00, read back whole and by a list that names every one of them.
MODEL=$(jq '.colaboradores[0].codcol' "$WORK/mes.json")
# copy TABLE CONDITION: the rows of TABLE under CONDITION copied to the codes of NUMEROS.
copy() {
    printf '%s\n' "set term ^;" "execute block as
  declare colunas varchar(8000) = ''; declare novos varchar(8000) = ''; declare c varchar(63);
begin
  for select trim(rdb\$field_name) from rdb\$relation_fields where rdb\$relation_name = '$1'
      order by rdb\$field_position into :c do
  begin
    colunas = colunas || iif(colunas = '', '', ', ') || c;
    novos = novos || iif(novos = '', '', ', ') || iif(c = 'BDCODCOL', 'N.I', 'T.' || c);
  end
  execute statement 'insert into $1 (' || colunas || ') select ' || novos || ' from $1 T cross join NUMEROS N where $2';
end^" "set term ;^" "commit;"
}
{
    printf '%s\n' "create table NUMEROS (I integer);" "commit;" "set term ^;" \
        "execute block as declare i integer = 200001; begin while (i <= 202000) do begin
 insert into NUMEROS values (:i); i = i + 1; end end^" "set term ;^" "commit;"
    copy QRH_EMP_TCOLCON "T.BDCODEMP = 1 and T.BDCODCOL = $MODEL"
    copy QRHF_EMP_TFOLHANORMAL "T.BDCODEMP = 1 and T.BDCODCOL = $MODEL and T.BDREFFN = 202601"
    copy QRHF_EMP_TVERBAFN "T.BDCODEMP = 1 and T.BDCODCOL = $MODEL and T.BDREFFN = 202601"
    printf '%s\n' "insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDDEBITO, BDCREDITO) select 900000000 + I, 1, 1, 1
 from NUMEROS;" "insert into TOL_QRHF_EMP_TCALC_FN (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN) select 900000000 + I, 1, I,
 202601 from NUMEROS;" "commit;"
} | isql-fb -q -user SYSDBA "$DB" >"$WORK/copias.log" 2>&1
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL > 200000;")" = 2000 ] ||
    fail "as cópias não foram gravadas: $(head -c 600 "$WORK/copias.log")"
LIST=$(seq -s, 200001 202000)
FOLHA_SQL_LOG="$WORK/lista.sql" "$FOLHA" holerite --competencia 202601 --json --colaborador "$LIST" --banco "$DB" \
    >"$WORK/lista.json" 2>&1 || fail "holerite da lista de 2000: $(head -c 400 "$WORK/lista.json")"
# The codes go as bound values of a few statements, never in their text.
if grep -q "201777" "$WORK/lista.sql" || [ "$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$WORK/lista.sql")" -gt 4000 ]; then
    fail "um comando cresce com a lista: $(awk '{ print length($0) }' "$WORK/lista.sql" | sort -n | tail -n 1) caracteres"
fi
jq -e --argjson m "$(jq ".colaboradores[] | select(.codcol == $MODEL)" "$WORK/mes.json")" '
    .calculados == 2000 and (.colaboradores | length) == 2000
    and ([.colaboradores[].codcol] == [range(200001; 202001)])
    and all(.colaboradores[]; del(.codcol, .dependentes_ir) == ($m | del(.codcol, .dependentes_ir)))
    and (.totais.proventos * 100 | round) == ($m.proventos * 200000 | round)
    and .contabilizacao.debito == 2000 and .contabilizacao.credito == 2000' "$WORK/lista.json" >/dev/null ||
    fail "a lista de 2000 leu outra coisa: $(head -c 600 "$WORK/lista.json")"
# The whole month: the demo's own payslips around the copies, as before them.
"$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/tudo.json" 2>&1
jq -e --slurpfile antes "$WORK/mes.json" --slurpfile lista "$WORK/lista.json" '
    .calculados == $antes[0].calculados + 2000
    and ([.colaboradores[] | select(.codcol < 200000)] == $antes[0].colaboradores)
    and ([.colaboradores[] | select(.codcol > 200000)] == $lista[0].colaboradores)
    and ((.contabilizacao.debito - $antes[0].contabilizacao.debito) * 100 | round) == 200000' \
    "$WORK/tudo.json" >/dev/null || fail "o mês com as cópias: $(head -c 300 "$WORK/tudo.json")"
# A sparse list skips what lies between its employees; a listed employee with no payslip is left out.
"$FOLHA" holerite --competencia 202601 --colaborador "$MODEL,200001,201000,201001,201999,202000" --banco "$DB" \
    >"$WORK/esparsa.txt" 2>&1
[ "$(grep -c "^Holerite 01/2026  colaborador " "$WORK/esparsa.txt")" -eq 6 ] &&
    grep -q "^  6 colaborador(es) com a folha gravada$" "$WORK/esparsa.txt" &&
    grep -q "^  Contabilização: débito .*" "$WORK/esparsa.txt" ||
    fail "lista esparsa: $(tail -n 5 "$WORK/esparsa.txt")"
printf '%s\n' "delete from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 201000;" "commit;" | isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1
"$FOLHA" holerite --competencia 202601 --json --colaborador "200001,201000,201999" --banco "$DB" >"$WORK/falta.json" 2>&1
jq -e '.calculados == 2 and [.colaboradores[].codcol] == [200001, 201999] and .contabilizacao.debito == 2' \
    "$WORK/falta.json" >/dev/null || fail "lista com um sem holerite: $(head -c 300 "$WORK/falta.json")"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
