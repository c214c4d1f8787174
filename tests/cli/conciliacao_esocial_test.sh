#!/bin/sh
# `folha conciliacao-esocial` and `folha esocial` on the demo database as `folha demo` leaves it (its section
# imports the sample events of January 2026): the CSV and the JSON show exactly the planted differences
# (eSocial's RAT 10.00 below the payroll's 96,434.26 x 3 % = 2,893.03 -> 2,893.02 of the GPS, and a
# withholding of 25.00 on one CPF the payroll does not hold); malformed or foreign files are refused with code 2 and
# nothing stored; a month with neither side writes no file; SIGKILL during an import leaves all or nothing.
# Usage: conciliacao_esocial_test.sh PATH_TO_FOLHA
set -u
FOLHA=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
DB=$WORK/demo.fdb
fail() { echo "FALHOU: $*"; exit 1; }
"$FOLHA" demo --banco "$DB" >"$WORK/demo.log" 2>&1 || fail "folha demo"
grep -q "Conciliação com o eSocial" "$WORK/demo.log" || fail "a seção da demonstração"
count() {
    printf 'set heading off;\nselect count(*) from QRH_ESOCIAL_TARQUIVO;\n' | isql-fb -q -user SYSDBA "$DB" 2>/dev/null | tr -d ' \n'
}

# The JSON: only the planted differences (and the totals that carry them), money with its two decimals.
"$FOLHA" conciliacao-esocial --competencia 202601 --json --banco "$DB" >"$WORK/c.json" || fail "json"
dif=$(grep '"diferenca":true' "$WORK/c.json" | sed 's/.*"diferenca_valor":\([-0-9.]*\).*/\1/' | sort -u | tr '\n' ' ')
[ "$dif" = "-15.00 -25.00 10.00 " ] || fail "diferenças inesperadas: $dif"
grep -q '"titulo":"RAT","base_folha":96434.26,"valor_folha":2893.02,"base_esocial":96434.26,"valor_esocial":2883.02,"diferenca_base":0.00,"diferenca_valor":10.00,"diferenca":true' \
    "$WORK/c.json" || fail "linha do RAT"
[ "$(grep -c '"inconsistencia"' "$WORK/c.json")" = 1 ] || fail "uma linha de atenção"
# The IRRF is that of the payments of January, whatever month they pay: employee 1 was paid December's
# payroll on 2026-01-07 (taxable 3,850.00, no IRRF) and a vacation on 2026-01-16 (5,550.12, IRRF 210.92):
# 3,850.00 + 5,550.12 = 9,400.12; eSocial holds 25.00 more.
grep -q '"cpf":"100.007.919-89","base_folha":9400.12,"irrf_folha":210.92,"base_esocial":9400.12,"irrf_esocial":235.92' \
    "$WORK/c.json" || fail "o CPF plantado"
# Employees: the withholdings of January's payments, 149.65 + 28.30 + 382.88 (December's payroll of
# employees 8, 21 and 30) + 210.92 (employee 1's vacation) = 771.75; the partner's pro-labore of January,
# paid 2026-01-30, 4,005.00 as a contributor; the self-employed services of January, 986.79 + 2,500.00.
grep -q '"titulo":"Colaboradores","base_folha":[0-9.]*,"valor_folha":771.75,.*"valor_esocial":796.75' "$WORK/c.json" ||
    fail "IRRF dos colaboradores"
grep -q '"titulo":"Contribuintes","base_folha":18990.00,"valor_folha":4005.00,"base_esocial":18990.00,"valor_esocial":4005.00' \
    "$WORK/c.json" || fail "IRRF dos contribuintes"
grep -q '"titulo":"Autônomos","base_folha":[0-9.]*,"valor_folha":3486.79,"base_esocial":[0-9.]*,"valor_esocial":3486.79' \
    "$WORK/c.json" || fail "IRRF dos autônomos"

# The CSV: CR LF, Windows-1252, the RAT line with its 10,00 and no other value difference.
"$FOLHA" conciliacao-esocial --competencia 202601 --saida "$WORK/csv" --banco "$DB" >/dev/null || fail "csv"
CSV=$WORK/csv/S5011_1_202601.csv
[ -f "$CSV" ] || fail "arquivo"
[ "$(grep -c "$(printf '\r')$" "$CSV")" = "$(wc -l <"$CSV")" ] || fail "CR LF"
iconv -f cp1252 -t utf-8 "$CSV" >"$WORK/csv.txt" || fail "Windows-1252"
grep -q '^RAT;96.434,26;2.893,02;96.434,26;2.883,02;0,00;10,00;' "$WORK/csv.txt" || fail "RAT no CSV"
# The third parties of FPAS 507 (code 0079) entity by entity on the head office's 96,434.26:
# salário-educação 2.5 % = 2,410.86, INCRA 0.2 % = 192.87, SENAI 1.0 % = 964.34, SESI 1.5 % = 1,446.51,
# SEBRAE 0.6 % = 578.61; together 5,593.19 = 96,434.26 x 5.8 %, on both sides.
for l in '1170-01 Salário-Educação;96.434,26;2.410,86;96.434,26;2.410,86;0,00;0,00;' \
    '1176-01 Incra;96.434,26;192,87;96.434,26;192,87;0,00;0,00;' '1181-01 Senai;96.434,26;964,34;96.434,26;964,34;' \
    '1184-01 Sesi;96.434,26;1.446,51;96.434,26;1.446,51;' '1200-01 Sebrae;96.434,26;578,61;96.434,26;578,61;' \
    'TOTAL CONTRIBUIÇÃO PARA OUTRAS ENTIDADES E FUNDOS;5.593,19;5.593,19;0,00;;;'; do
    grep -q "^$l" "$WORK/csv.txt" || fail "terceiros no CSV: $l"
done
grep -q '^TOTAL A RECEBER;36.085,35;36.075,35;10,00;;;' "$WORK/csv.txt" || fail "total no CSV"
outras=$(grep -v -e ';0,00;$' -e ';0,00;;;$' -e '^RAT;' -e 'PATRONAL' -e 'TOTAL A RECEBER' -e 'TOTAL DO ESTAB' "$WORK/csv.txt" |
    grep -E ';-?[0-9.]+,[0-9]{2};$' | grep -v ';;;;;;;' | grep -vE '^(FAP|RAT Ajustado)' || true)
[ -z "$outras" ] || fail "diferenças no CSV: $outras"
ls "$WORK/csv" | grep -q tmp && fail "arquivo temporário deixado"

# Refusals: code 2, nothing stored.
antes=$(count)
echo 'isto não é xml <' >"$WORK/ruim.xml"
"$FOLHA" esocial importar --arquivo "$WORK/ruim.xml" --banco "$DB" >/dev/null 2>&1
[ $? = 2 ] || fail "XML malformado aceito"
sed 's/<nrInsc>12345678<\/nrInsc>/<nrInsc>98765432<\/nrInsc>/' \
    "$FOLHA_SOURCE_DIR/db/demo/esocial/S-5012_202601.xml" >"$WORK/outra.xml"
"$FOLHA" esocial importar --arquivo "$FOLHA_SOURCE_DIR/db/demo/esocial/S-5011_202601.xml,$WORK/outra.xml" \
    --empresa 1 --banco "$DB" >/dev/null 2>&1
[ $? = 2 ] || fail "estabelecimento de fora aceito"
[ "$(count)" = "$antes" ] || fail "gravou parte de uma importação recusada"
rm -rf "$WORK/vazio"
"$FOLHA" conciliacao-esocial --competencia 201001 --saida "$WORK/vazio" --banco "$DB" >/dev/null 2>"$WORK/err"
[ $? = 2 ] || fail "mês vazio"
grep -q "Não existem informações para gerar o arquivo!" "$WORK/err" || fail "mensagem do mês vazio"
[ -e "$WORK/vazio/S5011_1_201001.csv" ] && fail "arquivo do mês vazio"

# The reconciliation's IRRF load (the S-5002 and S-5012 work tables) runs in one transaction: killed at
# random moments, the tables keep a whole load.
carga() {
    printf 'set heading off;\nselect count(*), sum(BDBASE), sum(BDVALOR) from QRH_ESOCIAL_INFOIRRF_5002 where BDCODMATRIZ = 1 and BDREF = 202601;\nselect count(*), sum(BDVALOR) from QRH_ESOCIAL_INFOIRRF_5012 where BDCODMATRIZ = 1 and BDREF = 202601;\n' |
        isql-fb -q -user SYSDBA "$DB" 2>/dev/null | tr -s ' \n' ' '
}
inteira=$(carga)
case "$inteira" in " 0 "*) fail "carga do IRRF vazia: $inteira" ;; esac
for t in 1 2 3 4 5 6 7 8; do
    "$FOLHA" conciliacao-esocial --competencia 202601 --json --banco "$DB" >/dev/null 2>&1 &
    pid=$!
    sleep 0.$(od -An -N1 -tu1 /dev/urandom | tr -d ' ')
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    [ "$(carga)" = "$inteira" ] || fail "carga do IRRF pela metade: $inteira -> $(carga)"
done

# An import of the JSON kind, then SIGKILL at random moments of one: all its files or none.
"$FOLHA" esocial importar --arquivo "$FOLHA_SOURCE_DIR/db/demo/esocial/S-5011_202601.xml" --json --banco "$DB" |
    grep -q '"evento":"S-5011","competencia":202601,"inscricao":"12345678"' || fail "JSON da importação"
lista=$(ls "$FOLHA_SOURCE_DIR"/db/demo/esocial/*.xml | tr '\n' ',' | sed 's/,$//')
todos=$(ls "$FOLHA_SOURCE_DIR"/db/demo/esocial/*.xml | wc -l)
for t in 1 2 3 4 5 6; do
    antes=$(count)
    "$FOLHA" esocial importar --arquivo "$lista" --banco "$DB" >/dev/null 2>&1 &
    pid=$!
    sleep 0.$(od -An -N1 -tu1 /dev/urandom | tr -d ' ')
    kill -9 $pid 2>/dev/null
    wait $pid 2>/dev/null
    depois=$(count)
    [ $((depois - antes)) = 0 ] || [ $((depois - antes)) = "$todos" ] || fail "importação pela metade: $antes -> $depois"
done
# The country of residence of the self-employed: Marcos (1180) registered in Brazil under the country
# table's own code (1) stays a resident self-employed worker; John Smith (1182) registered in the United
# States is a resident abroad, his 25 % of 10,000.00 = 2,500.00 leaving the self-employed group
# (3,486.79 - 2,500.00 = 986.79); a worker with no country stays resident (the lines above).
cp "$DB" "$WORK/pais.fdb"
printf "insert into TPAIS (BDCODPAIS, BDCODFED, BDDESCPAIS) values (2, 249, 'Estados Unidos');
insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCODPAISRES) values (1180, 202601, 1);
insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDCODPAISRES) values (1182, 202601, 2);
commit;\n" | isql-fb -q -user SYSDBA "$WORK/pais.fdb" >/dev/null 2>&1 || fail "países"
"$FOLHA" conciliacao-esocial --competencia 202601 --json --banco "$WORK/pais.fdb" >"$WORK/pais.json" || fail "json países"
grep -q '"titulo":"Autônomos","base_folha":8800.66,"valor_folha":986.79,' "$WORK/pais.json" ||
    fail "autônomo residente no Brasil"
grep -q '"titulo":"Residente no exterior","base_folha":10000.00,"valor_folha":2500.00,' "$WORK/pais.json" ||
    fail "autônomo residente no exterior"

echo "conciliacao-esocial: ok"
