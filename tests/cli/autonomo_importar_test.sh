#!/bin/sh
# `folha autonomo --importar` on demo databases: a table of bad lines, each refused with its number and
# its own message and nothing of it stored; the demo's file of February 2026 stored and calculated, its
# services read back, the month's INSS ceiling and IRRF of Marcos (four lines) as the law gives them and as
# a registration of the same services one by one gives them; a corrected file run again replaces the
# service of the same document number; the same file run again leaves the stored calculations alone
# unless --recalcular; the file's errors of existence and encoding give exit code 2.
# Usage: autonomo_importar_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
SRC=${FOLHA_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
DEMO_CSV="$SRC/db/demo/servicos_rpa_202602.csv"

DB="$WORK/importar.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
run_sql "$DB" <<'EOF2'
insert into TTERCEIRO (BDCODTER, BDNOMTER) values (1189, 'Sem CPF');
insert into TBLOQUEIO_LANCAMENTOS (BDCODEMP, BDREF, BDFORMULARIO) values (1, 202603, 'frCalculoIndividualAutonomo');
EOF2

# The bad lines, one per row: the line as the file has it | the error its number gets. Line 1 is a header.
cat >"$WORK/ruins.txt" <<'EOF2'
Empresa;Autonomo;Documento;DataServico;DataPagamento;ISS;Valor;Centro|Processo: Importação - Registro não importado, por favor verifique o arquivo.
1;1180;5001|Processo: Importação - Registro não importado, por favor verifique o arquivo.
1;1180;5002;05022026;|Processo: Importação - Registro sem informações.
A1;1180;5003;05022026;06022026;;100,00;|Processo: Importação - Cód. Empresa inválido.
1234567;1180;5004;05022026;06022026;;100,00;|Processo: Importação - Cód. Empresa inválido, verifique a quantidade de caracteres, máximo 6 caracteres.
1;11X0;5005;05022026;06022026;;100,00;|Processo: Importação - Cód. Autônomo inválido.
1;1234567890;5006;05022026;06022026;;100,00;|Processo: Importação - Cód. Autônomo inválido, verifique a quantidade de caracteres, máximo 9 caracteres.
1;1180;50O7;05022026;06022026;;100,00;|Processo: Importação - Número documento inválido.
1;1180;5008000000000000;05022026;06022026;;100,00;|Processo: Importação - Número documento inválido, verifique a quantidade de caracteres, máximo 15 caracteres.
1;1180;5009;05022026;060220261;;100,00;|Processo: Importação - Data do pagamento inválida, verifique a quantidade de caracteres, máximo 8 caracteres, formato DDMMYYYY.
1;1180;5010;05022026;30022026;;100,00;|Processo: Importação - Data do pagamento inválida.
1;1180;5011;31022026;03032026;;100,00;|Processo: Importação - Data do serviço inválida.
1;1180;5012;050220261;06022026;;100,00;|Processo: Importação - Data do serviço inválida, verifique a quantidade de caracteres, máximo 8 caracteres, formato DDMMYYYY.
1;1180;5013;05022026;06022026;1234,5;100,00;|Processo: Importação - Valor de ISS inválido, verifique a quantidade de caracteres, máximo antes da virgula 3 caracteres, máximo após a virgula 4 caracteres.
1;1180;5014;05022026;06022026;;-1;|Processo: Importação - Valor pagamento inválido.
1;1180;5015;05022026;06022026;;-250,00;|Processo: Importação - Valor pagamento inválido.
1;1180;5016;05022026;06022026;;1.000,00;|Processo: Importação - Valor pagamento inválido.
1;1180;5017;05022026;06022026;;1234567890,00;|Processo: Importação - Valor pagamento inválido, verifique a quantidade de caracteres, máximo antes da virgula 9 caracteres, máximo após a virgula 2 caracteres.
1;1180;5018;05022026;06022026;;12,345;|Processo: Importação - Valor pagamento inválido, verifique a quantidade de caracteres, máximo antes da virgula 9 caracteres, máximo após a virgula 2 caracteres.
1;1180;5019;05022026;06022026;;100,00;99|Processo: Importação - Cód. centro de custos inválido, não faz parte do plano de centro de custos da empresa 1 - Metalúrgica Boa Vista Ltda.
1;1180;5020;05022026;06022026;;100,00;12345678901|Processo: Importação - Cód. centro de custos inválido inválido, verifique a quantidade de caracteres, máximo 10 caracteres.
1;1189;5021;05022026;06022026;;100,00;|Autônomo 1189 com cadastro incompleto. 
1;1180;5022;05032026;06032026;;100,00;|lançamentos de 03/2026 estão bloqueados
EOF2
cut -d'|' -f1 "$WORK/ruins.txt" >"$WORK/ruins.csv"
out=$("$FOLHA" autonomo --importar --arquivo "$WORK/ruins.csv" --json --banco "$DB" 2>"$WORK/err"); rc=$?
is "saída das linhas ruins" "$rc" "1"
n=0
while IFS='|' read -r linha esperado; do
    n=$((n + 1))
    got=$(printf '%s' "$out" | jq -r --argjson n "$n" '[.inconsistencias[] | select(.linha == $n and .tipo == "erro") | .mensagem] | join("\n")')
    case "$got" in
    *"$esperado"*) ;;
    *) fail "linha $n ($linha): '$got', esperado 'Linha $n: $esperado'" ;;
    esac
done <"$WORK/ruins.txt"
is "linhas ruins" "$(printf '%s' "$out" | jq -r '"\(.importacao.linhas)|\(.importacao.servicos_gravados)|\(.importacao.servicos_calculados)"')" "$n|0|0"
is "mensagem final com erros" "$(printf '%s' "$out" | jq -r '.importacao.mensagem')" "$(printf 'Importação Finalizada!\rRegistros não importados, por favor verifique o arquivo.')"
is "nada gravado das linhas ruins" "$(sql "$DB" "select count(*) from QRH_BASE_TSERVTERC where BDNRDOC starting with '50';")" "0"
# The layout's own texts, byte for byte (the observation of a field keeps its carets and line breaks).
out=$("$FOLHA" autonomo --layout --json 2>&1) || fail "layout: $out"
is "layout" "$(printf '%s' "$out" | jq -r '"\(.layout)|\(.campos | length)|\(.campos[6].nome)|\(.campos[7].significado)"')" \
    "Layout Importação Serviços RPA|8|Valor do documento*|Código do centro de custos/tomador"
is "observação do campo 4" "$(printf '%s' "$out" | jq -r '.campos[3].observacao')" "$(printf 'Formato ^DDMMAAAA\r^Qtdade máx. de caracteres: 8.\r^Ex.: 31122022')"

# The demo's file: ten services stored and calculated, lines 5 (31/02) and 8 (-1) refused.
out=$("$FOLHA" autonomo --importar --arquivo "$DEMO_CSV" --json --banco "$DB" 2>"$WORK/err"); rc=$?
is "saída do arquivo da demonstração" "$rc" "1"
is "importação" "$(printf '%s' "$out" | jq -r '"\(.importacao.linhas)|\(.importacao.servicos_gravados)|\(.importacao.servicos_calculados)"')" "12|10|10"
is "linhas recusadas" "$(printf '%s' "$out" | jq -r '[.inconsistencias[] | "\(.linha) \(.tipo) \(.mensagem)"] | join(";")')" \
    "5 erro Linha 5: Processo: Importação - Data do serviço inválida.;8 erro Linha 8: Processo: Importação - Valor pagamento inválido."
lote=$(printf '%s' "$out" | jq -r '.importacao.lote')
is "serviços do lote gravados" "$(sql "$DB" "select count(*) || '|' || min(BDCODTIPO) || '|' || max(BDCODTIPO) || '|' || min(BDHORASERV) from QRH_BASE_TSERVTERC where BDLOTEIMPORTACAO = $lote;")" "10|251|251|08:00:00.0000"
is "cálculos gravados" "$(sql "$DB" "select count(*) from QRHF_BASE_CALC_TERC c join QRH_BASE_TSERVTERC s on s.BDCODEMP = c.BDCODEMP and s.BDCODTER = c.BDCODTER and s.BDCODSERV = c.BDCODSERV where s.BDLOTEIMPORTACAO = $lote;")" "10"
s() { printf '%s' "$out" | jq -r --arg d "$1" ".servicos[] | select(.terceiro == 1180 and .data == \$d) | $2"; }
# Marcos (1180), four services in 02/2026 paid in the month, no other link. INSS at 11 % up to the ceiling of
# 8,475.55 (Portaria MPS/MF 13/2026): 8,000.00 × 11 % = 880.00; then 475.55 × 11 % = 52.31 (52.3105); then
# nothing: 932.31 = 8,475.55 × 11 % (932.3105). IRRF (table from 05/2025, 27.5 % less 908.73 above 4,664.68;
# the 2026 reduction ends at 7,350.00 of the month's income) on the month's income less its INSS, less what
# the same month withheld:
#   (8,000.00 − 880.00) × 27.5 % − 908.73 = 1,958.00 − 908.73 = 1,049.27
#   (11,000.00 − 932.31) × 27.5 % − 908.73 = 2,768.61 − 908.73 = 1,859.88, less 1,049.27 = 810.61
#   (12,500.00 − 932.31) × 27.5 % − 908.73 = 2,272.38, less 1,859.88 = 412.50
#   (13,000.00 − 932.31) × 27.5 % − 908.73 = 3,318.61 − 908.73 = 2,409.88, less 2,272.38 = 137.50
# ISS of the first: 8,000.00 × 2 % = 160.00.
is "Marcos 05/02" "$(s 2026-02-05 '"\(.inss)|\(.irrf)|\(.iss)|\(.liquido)"')" "880|1049.27|160|5910.73"
is "Marcos 12/02" "$(s 2026-02-12 '"\(.base_inss)|\(.inss)|\(.irrf)"')" "475.55|52.31|810.61"
is "Marcos 20/02" "$(s 2026-02-20 '"\(.inss)|\(.irrf)"')" "0|412.5"
is "Marcos 26/02" "$(s 2026-02-26 '"\(.inss)|\(.irrf)"')" "0|137.5"
is "Marcos no mês" "$(printf '%s' "$out" | jq -r '[.servicos[] | select(.terceiro == 1180)] | "\(map(.inss) | add * 100 | round)|\(map(.irrf) | add * 100 | round)"')" "93231|240988"
# John (1182), a foreigner under an agreement: no INSS, IR at his own 25 %; the last line's ISS of 2.5 %:
# 750.50 × 25 % = 187.625 → 187.63; 750.50 × 2.5 % = 18.7625 → 18.76.
is "John 27/02" "$(printf '%s' "$out" | jq -r '.servicos[] | select(.terceiro == 1182 and .data == "2026-02-27") | "\(.inss)|\(.irrf)|\(.iss)"')" "0|187.63|18.76"

# The same four services of Marcos registered one by one, the last first: the stored month is the same.
DB2="$WORK/um_a_um.fdb"
"$FOLHA" init --demo "$DB2" >/dev/null 2>&1 || fail "init --demo $DB2 falhou"
for serv in "2026-02-26 2026-02-27 500.00 1004" "2026-02-05 2026-02-10 8000.00 1001 2" "2026-02-20 2026-02-25 1500.00 1003" "2026-02-12 2026-02-20 3000.00 1002"; do
    set -- $serv
    "$FOLHA" autonomo --terceiro 1180 --servico-data "$1" --pagamento "$2" --valor "$3" --documento "$4" ${5:+--iss $5} --banco "$DB2" >"$WORK/um.log" 2>&1 ||
        fail "serviço $4 um a um: $(cat "$WORK/um.log")"
done
um=$("$FOLHA" autonomo --competencia 202602 --terceiro 1180 --consulta --json --banco "$DB2" 2>&1) || fail "consulta um a um: $um"
is "um a um igual à importação" "$(printf '%s\n' "$um" | jq -r '"\(.data) \(.inss) \(.irrf)"' | sort | tr '\n' ';')" \
    "$(printf '%s' "$out" | jq -r '.servicos[] | select(.terceiro == 1180) | "\(.data) \(.inss) \(.irrf)"' | sort | tr '\n' ';')"

# The same file again: the lines are stored again under a new batch, the calculations left alone.
out=$("$FOLHA" autonomo --importar --arquivo "$DEMO_CSV" --json --banco "$DB" 2>"$WORK/err"); rc=$?
is "de novo" "$rc|$(printf '%s' "$out" | jq -r '"\(.importacao.servicos_gravados)|\(.importacao.servicos_calculados)|\(.servicos | length)"')" "1|10|0|10"
is "nenhum serviço a mais" "$(sql "$DB" "select count(*) from QRH_BASE_TSERVTERC where BDDATASERV between '2026-02-01' and '2026-02-28';")" "10"
expect 1 "10 calculado(s)" autonomo --importar --arquivo "$DEMO_CSV" --recalcular --banco "$DB"

# A corrected file: the service of document 1003 is 2,500.00, not 1,500.00, and the 31st of February
# becomes the 28th. The service is replaced (same code), calculated again, and so is the later one of the
# month: (14,000.00 − 932.31) × 27.5 % − 908.73 = 3,593.61 − 908.73 = 2,684.88 in the month;
# 2,500.00 × 27.5 % = 687.50 on the corrected service (no ceiling left), 137.50 on the last.
antes=$(sql "$DB" "select BDCODSERV from QRH_BASE_TSERVTERC where BDCODTER = 1180 and BDNRDOC = '1003';")
sed -e 's/^1;1180;1003;20022026;25022026;;1500,00;/1;1180;1003;20022026;25022026;;2500,00;/' \
    -e 's/^1;1181;2002;31022026;/1;1181;2002;28022026;/' "$DEMO_CSV" >"$WORK/corrigido.csv"
out=$("$FOLHA" autonomo --importar --arquivo "$WORK/corrigido.csv" --json --banco "$DB" 2>"$WORK/err"); rc=$?
is "corrigido: saída" "$rc|$(printf '%s' "$out" | jq -r '[.inconsistencias[] | .linha] | join(",")')" "1|8"
is "corrigido: mesmo serviço" "$(sql "$DB" "select count(*) || '|' || max(BDCODSERV) || '|' || max(BDVALORSERV) from QRH_BASE_TSERVTERC where BDCODTER = 1180 and BDNRDOC = '1003';")" "1|$antes|2500.0000"
is "corrigido: Marcos 20/02" "$(s 2026-02-20 '"\(.valor)|\(.inss)|\(.irrf)"')" "2500|0|687.5"
is "corrigido: Marcos 26/02" "$(s 2026-02-26 '.irrf')" "137.5"
is "corrigido: Marcos no mês" "$(printf '%s' "$out" | jq -r '[.servicos[] | select(.terceiro == 1180)] | map(.irrf) | add * 100 | round')" "268488"
is "corrigido: linha 5 gravada" "$(printf '%s' "$out" | jq -r '"\(.importacao.servicos_gravados)|\(.importacao.servicos_calculados)"')" "11|2"

# A file that is not there, or not UTF-8: exit 2, nothing done; an empty file: nothing to do, success.
expect 2 "não se combina" autonomo --importar --arquivo "$DEMO_CSV" --competencia 202602 --banco "$DB"
expect 2 "Informe o arquivo" autonomo --importar --banco "$DB"
expect 2 "Arquivo não encontrado." autonomo --importar --arquivo "$WORK/nao_existe.csv" --banco "$DB"
printf '1;1180;7001;05022026;06022026;;100,00;Jos\351\n' >"$WORK/latin1.csv"
expect 2 "UTF-8" autonomo --importar --arquivo "$WORK/latin1.csv" --banco "$DB"
: >"$WORK/vazio.csv"
expect 0 "Importação realizada com sucesso!" autonomo --importar --arquivo "$WORK/vazio.csv" --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "autonomo_importar: ok"
