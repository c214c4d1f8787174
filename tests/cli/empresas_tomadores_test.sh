#!/bin/sh
# The demo's two more employers (passos/100_empresas_tomadores_domestica.sql): company 2 supplies labour to
# two clients and collects under code 150, company 3 is a domestic employer. Checks, on their stored 12/2025
# payrolls: the commands without --empresa keep the demo company (the database's default company) and ask
# for one without it; company 2's GPS per taker by the law's rates, with a taker's compensation on that
# taker's guide only; its SEFIP file with a taker record (20) per client and the complement (21) of the
# compensated one, byte for byte the golden file; company 3's single domestic guide.
# Usage: empresas_tomadores_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/empresas.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
run_sql "$DB" <"$(dirname "$0")/../../db/demo/passos/100_empresas_tomadores_domestica.sql"
# Run again, the step changes nothing.
run_sql "$DB" <"$(dirname "$0")/../../db/demo/passos/100_empresas_tomadores_domestica.sql"
is "empresas" "$(sql "$DB" "select count(*) from TEMPRESAS where BDCODEMP in (2, 3);")" "2"
is "itens da empresa 2" "$(sql "$DB" "select count(*) from QRHF_BASE_TVERBASEMP where BDCODEMP = 2;")" \
    "$(sql "$DB" "select count(*) from QRHF_BASE_TVERBASEMP where BDCODEMP = 1;")"
for e in 2 3; do
    "$FOLHA" calcular --competencia 202512 --empresa $e --banco "$DB" >"$WORK/calc$e" 2>&1 ||
        fail "calcular a empresa $e: $(head -c 300 "$WORK/calc$e")"
done

# Several open companies: without --empresa the default company of the database (1); without one, asked for.
expect 0 "Folha normal 12/2025 da empresa 1" calcular --competencia 202512 --colaborador 1 --banco "$DB"
printf 'delete from QRH_EMPRESA_PADRAO;\n' | run_sql "$DB"
expect 2 "Informe a empresa: --empresa N (empresas: 1, 2, 3, 90; ou defina a empresa padrão" calcular --competencia 202512 --colaborador 1 --banco "$DB"
printf 'insert into QRH_EMPRESA_PADRAO (BDUNICA, BDCODEMP) values (1, 1);\n' | run_sql "$DB"

# 80.00 of INSS paid in excess at Alfa's (taker 43) in 11/2025, offset in its GPS of 12/2025.
json compensacao-gps --incluir --empresa 2 --competencia 202512 --de 202511 --ate 202511 --valor 80.00 --tomador 43 --banco "$DB"
[ "$rc" -eq 0 ] || fail "compensação da empresa 2: $(cat "$WORK/err")"

# The GPS per taker. Alfa: Rodrigo 3,200.00 and Simone 2,600.00, base 5,800.00; INSS of 2025 (7.5 % up to
# 1,518.00, 9 % up to 2,793.88, 12 % up to 4,190.83): 113.85 + 114.83 + 48.73 = 277.41 and 113.85 + 97.38 =
# 211.23; employer 20 % = 1,160.00, RAT 3 % x FAP 1 = 174.00, third parties 5.8 % (FPAS 507) = 336.40; total
# 488.64 + 1,160.00 + 174.00 + 336.40 - 80.00 = 2,079.04. Beta: Wagner 2,900.00: INSS 113.85 + 114.83 +
# 12.73 = 241.41, 580.00, 87.00, 168.20, total 1,076.61.
"$FOLHA" resumo --competencia 202512 --gps --empresa 2 --emissao tomador --json --banco "$DB" >"$WORK/gps2" 2>"$WORK/err" ||
    fail "resumo --gps da empresa 2: $(cat "$WORK/err")"
g() { jq -r --argjson t "$1" "select(.gps.tomador == \$t) | .gps | $2" "$WORK/gps2"; }
is "Alfa" "$(g 43 '[.inscricao, .base, .segurados, .empresa_valor, .rat, .terceiros, .compensacao, .total] | map(tostring) | join(" ")')" \
    "33.445.566/0001-86 5800 488.64 1160 174 336.4 80 2079.04"
is "Beta" "$(g 44 '[.inscricao, .base, .segurados, .empresa_valor, .rat, .terceiros, .compensacao, .total] | map(tostring) | join(" ")')" \
    "55.667.788/0001-86 2900 241.41 580 87 168.2 0 1076.61"
is "empresa 2" "$(jq -r 'select(.gps.grupo == "empresa") | .gps | [.compensacao, .total] | map(tostring) | join(" ")' "$WORK/gps2")" \
    "80 3155.65"

# The domestic guide of company 3: Maria das Graças 1,800.00: INSS 113.85 + 25.38 = 139.23, CPP 8 % 144.00,
# RAT 0.8 % 14.40, FGTS 8 % 144.00, compensatory indemnity 3.2 % 57.60: 499.23; no GPS.
"$FOLHA" resumo --competencia 202512 --gps --empresa 3 --json --banco "$DB" >"$WORK/gps3" 2>"$WORK/err" ||
    fail "resumo --gps da empresa 3: $(cat "$WORK/err")"
is "guia doméstica" "$(jq -r 'select(.simples_domestico) | .simples_domestico | [.inss_segurados, .cpp, .rat, .fgts, .indenizacao_compensatoria, .total] | map(tostring) | join(" ")' "$WORK/gps3")" \
    "139.23 144 14.4 144 57.6 499.23"
is "sem GPS" "$(jq -s '[.[] | select(.gps)] | length' "$WORK/gps3")" "0"

# The SEFIP of company 2 under code 150: each client a taker block (20) with its workers, Alfa's with its
# compensation in the taker complement (21): 80.00 = 8000 cents at 54, 11/2025 to 11/2025 at 69 and 75.
json sefip --competencia 202512 --empresa 2 --recolhimento 150 --data-fgts 2026-01-07 --saida "$WORK/sefip" --banco "$DB"
[ "$rc" -eq 0 ] || fail "sefip da empresa 2: $(cat "$WORK/err")"
RE="$WORK/sefip/001/SEFIP.RE"
tr -d '\r' <"$RE" >"$WORK/re.txt"
is "registros" "$(cut -c1-2 "$WORK/re.txt" | tr '\n' ' ')" "00 10 20 21 30 30 20 30 90 "
is "tomadores" "$(grep '^20' "$WORK/re.txt" | cut -c18-32 | tr '\n' ' ')" "133445566000186 155667788000186 "
is "complemento do tomador" "$(grep '^21' "$WORK/re.txt" | cut -c18-32,54-80)" "133445566000186000000000008000202511202511"
is "Wagner na Beta" "$(grep '^30' "$WORK/re.txt" | grep 'Wagner' | cut -c18-32)" "155667788000186"

cmp -s "$RE" "$(dirname "$0")/golden/sefip_tomadores_202512_001.RE" ||
    fail "SEFIP.RE difere do arquivo conferido: $(cmp "$RE" "$(dirname "$0")/golden/sefip_tomadores_202512_001.RE")"

exit $failures
