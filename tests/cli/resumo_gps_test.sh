#!/bin/sh
# `folha resumo --gps` on the demo's January 2026 as `folha calcular` stores it: the company's guide with the
# employees' INSS of the stored payslips and the employer's shares at the company's rates (20 %, RAT 3 % x
# FAP 1, third parties 5.8 % of FPAS 507), the taker guides adding up to the company's, the tax summary,
# refusals of bad input (code 2, a message, no output) and nothing written to the database.
. "$(dirname "$0")/lib.sh"

db="$WORK/resumo.fdb"
"$FOLHA" init --demo "$db" >/dev/null || fail "init --demo"

expect 2 "--gps não se combina com --contabil" resumo --competencia 202601 --gps --contabil --banco "$db"
expect 2 "Não há folha normal gravada em 01/2026" resumo --competencia 202601 --gps --banco "$db"
dois_tomadores "$db"
"$FOLHA" calcular --competencia 202601 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
expect 2 "não tem GPS" resumo --competencia 202601 --gps --folha ferias --banco "$db"
expect 2 "ferias-x" resumo --competencia 202601 --gps --folha ferias-x --banco "$db"
expect 2 "A empresa 77 não existe" resumo --competencia 202601 --gps --empresa 77 --banco "$db"
expect 2 "Não há folha normal gravada em 02/2026" resumo --competencia 202602 --gps --banco "$db"
expect 2 "--emissao lote não existe" resumo --competencia 202601 --gps --emissao lote --banco "$db"
expect 2 "Não há folha de 13º salário gravada em 01/2026" resumo --competencia 202601 --gps --folha 13 --banco "$db"
out=$("$FOLHA" resumo --competencia 202601 --gps --empresa 77 --banco "$db" 2>/dev/null)
is "saída de uma recusa" "$out" ""

antes=$(sql "$db" "select count(*) from QRHF_EMP_TFOLHANORMAL;")
"$FOLHA" resumo --competencia 202601 --gps --json --banco "$db" >"$WORK/gps.json" 2>"$WORK/gps.err" ||
    fail "resumo --gps --json: $(head -c 400 "$WORK/gps.err")"
"$FOLHA" holerite --competencia 202601 --json --banco "$db" >"$WORK/hol.json" 2>/dev/null || fail "holerite --json"
is "linhas gravadas depois do resumo" "$(sql "$db" "select count(*) from QRHF_EMP_TFOLHANORMAL;")" "$antes"

is "guias por empresa" "$(jq -s '[.[] | select(.gps)] | length' "$WORK/gps.json")" 1
g='[.[] | select(.gps)][0].gps'
# The employees' INSS is the stored INSS of the month's payslips, with the INSS of the 13th salary that a
# termination in the month paid (employee 28 leaves on 20/01/2026): both are collected by the month's GPS.
inss13=$(sql "$db" "select cast(coalesce(sum(BDINSS13FN), 0) * 100 as integer) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 and BDTAGFN is null;")
is "segurados" "$(jq -s "$g.segurados * 100 | round" "$WORK/gps.json")" "$(( $(jq '[.colaboradores[].inss * 100 | round] | add' "$WORK/hol.json") + inss13 ))"
is "código" "$(jq -rs "$g.codigo_pagamento" "$WORK/gps.json")" 2100
is "inscrição" "$(jq -rs "$g.inscricao" "$WORK/gps.json")" "12.345.678/0001-95"
# Employer 20 %, RAT 3 % x FAP 1.0000, third parties 5.8 %, each on the INSS base of every taker row and
# rounded to the cent there: the company's figures lie within half a cent per row of the rate times its base.
base=$(jq -s "$g.base * 100 | round" "$WORK/gps.json")
for par in "empresa_valor 20" "rat 3" "terceiros 5.8"; do
    set -- $par
    got=$(jq -s "$g.$1 * 100 | round" "$WORK/gps.json")
    want=$(echo "$base * $2 / 100" | bc -l)
    ok=$(echo "d = $got - $want; if (d < 0) d = -d; d <= 2" | bc -l)
    is "$1 = $2% de $base centavos (obtido $got)" "$ok" 1
done
is "total = segurados + empresa + RAT + terceiros - salário-família - salário-maternidade - compensação - desoneração" \
    "$(jq -s "$g | ((.segurados + .empresa_valor + .rat + .rat_aposentadoria + .terceiros - .salario_familia - .salario_maternidade - .compensacao - .desoneracao) * 100 | round) == (.total * 100 | round)" "$WORK/gps.json")" true
is "resumo dos impostos: GPS" "$(jq -s '[.[] | select(.resumo_impostos)][0].resumo_impostos.gps * 100 | round' "$WORK/gps.json")" "$(jq -s "$g.total * 100 | round" "$WORK/gps.json")"
is "resumo dos impostos: IRRF" "$(jq -s '[.[] | select(.resumo_impostos)][0].resumo_impostos.irrf * 100 | round' "$WORK/gps.json")" "$(jq '[.colaboradores[].irrf * 100 | round] | add' "$WORK/hol.json")"

# --- by taker: the taker guides add up to the company's ------------------------------------------------
"$FOLHA" resumo --competencia 202601 --gps --emissao tomador --json --banco "$db" >"$WORK/tom.json" 2>"$WORK/tom.err" ||
    fail "resumo --emissao tomador: $(head -c 400 "$WORK/tom.err")"
for campo in segurados empresa_valor rat terceiros total; do
    is "soma dos tomadores: $campo" "$(jq -s "[.[] | select(.gps.grupo == \"tomador\") | .gps.$campo * 100 | round] | add" "$WORK/tom.json")" \
        "$(jq -s "[.[] | select(.gps.grupo == \"empresa\") | .gps.$campo * 100 | round] | add" "$WORK/tom.json")"
done
is "tomadores 96 e 97" "$(jq -sc '[.[] | select(.gps.grupo == "tomador") | .gps.tomador | select(. == 96 or . == 97)] | sort' "$WORK/tom.json")" "[96,97]"

# --- by establishment: the company's own registration, the same total ---------------------------------
"$FOLHA" resumo --competencia 202601 --gps --emissao estabelecimento --json --banco "$db" >"$WORK/est.json" 2>/dev/null ||
    fail "resumo --emissao estabelecimento"
is "estabelecimentos" "$(jq -sc '[.[] | select(.gps) | .gps.inscricao]' "$WORK/est.json")" '["12.345.678/0001-95"]'
is "total do estabelecimento" "$(jq -s '[.[] | select(.gps)][0].gps.total' "$WORK/est.json")" "$(jq -s "$g.total" "$WORK/gps.json")"

# --- the 13th salary of December: its own guide, one per company, with the stored INSS of the 13th -----
"$FOLHA" calcular --competencia 202512 --folha 13 --banco "$db" >/dev/null 2>"$WORK/c13.err" ||
    fail "calcular --folha 13: $(head -c 400 "$WORK/c13.err")"
"$FOLHA" resumo --competencia 202512 --gps --folha 13 --json --banco "$db" >"$WORK/g13.json" 2>/dev/null ||
    fail "resumo --folha 13"
is "guias do 13º" "$(jq -s '[.[] | select(.gps)] | length' "$WORK/g13.json")" 1
is "segurados do 13º" "$(jq -s '[.[] | select(.gps)][0].gps.segurados * 100 | round' "$WORK/g13.json")" \
    "$(sql "$db" "select cast(sum(BDVALORINSS13) * 100 as integer) from QRHF_EMP_T13SAL where BDREF13 = 202512;")"

# --- a compensation of the month recorded by the clerk: 150.00 off the company's guide -------------------
# (posted with the online plan's key of the compensation entries: debit INSS to compensate, credit INSS paid
# in excess)
echo "insert into TCONF_CONTAS_ONLINE_CHAVES (BDCODPLANOONLINE, BDCHAVE, BDTIPOTITULO, BDCHAVECONFIG, BDCONTADEBITO,
    BDCONTACREDITO, BDCODHIS, BDCOMPHIST, BDCLASSIFTITULO)
    values (1, 900, 0, 'COMPGPS', 21401, 11301, 150, 'Compensação GPS *REF', 'Compensação da GPS');" | run_sql "$db"
"$FOLHA" compensacao-gps --incluir --empresa 1 --competencia 202601 --de 202510 --ate 202512 --valor 150.00 \
    --banco "$db" >/dev/null 2>"$WORK/comp.err" || fail "compensacao-gps --incluir: $(head -c 400 "$WORK/comp.err")"
"$FOLHA" resumo --competencia 202601 --gps --json --banco "$db" >"$WORK/comp.json" 2>/dev/null ||
    fail "resumo --gps com compensação"
c='[.[] | select(.gps)][0].gps'
is "compensação da guia" "$(jq -s "$c.compensacao * 100 | round" "$WORK/comp.json")" 15000
is "total = total sem compensação - 150,00" "$(jq -s "$c.total * 100 | round" "$WORK/comp.json")" \
    "$(( $(jq -s "$g.total * 100 | round" "$WORK/gps.json") - 15000 ))"
is "nada a compensar depois" "$(jq -s "$c.a_compensar * 100 | round" "$WORK/comp.json")" 0
is "resumo dos impostos com a compensação" "$(jq -s '[.[] | select(.resumo_impostos)][0].resumo_impostos.gps * 100 | round' "$WORK/comp.json")" \
    "$(jq -s "$c.total * 100 | round" "$WORK/comp.json")"

# --- the members' union dues (class 0.070.0) withheld in the month go to the tax summary's union-dues guide:
# employee 1 45,67 and employee 2 30,00 on his first taker share, 45,67 + 30,00 = 75,67; a payroll loan (class
# 0.070.1.1, item 410) is no union's and stays out ----------------------------------------------------------
is "mensalidade sindical sem descontos" "$(jq -s '[.[] | select(.resumo_impostos)][0].resumo_impostos.mensalidade_sindical * 100 | round' "$WORK/gps.json")" 0
printf '%s\n' "INSERT INTO QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) VALUES (1, 1, 202601, 15, 45.67);" \
    "INSERT INTO QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) VALUES (1, 1, 202601, 410, 100);" \
    "INSERT INTO QRHF_EMP_TVERBATOMADOR (BDCODEMP, BDCODCOL, BDREFTOMADOR, BDORDEM, BDCODVER, BDVALVFT) VALUES (1, 2, 202601, 1, 15, 30);" |
    run_sql "$db"
for emissao in empresa tomador; do
    "$FOLHA" resumo --competencia 202601 --gps --emissao $emissao --json --banco "$db" >"$WORK/sind.json" 2>"$WORK/gps.err" ||
        fail "resumo --gps com mensalidades: $(head -c 400 "$WORK/gps.err")"
    is "mensalidade sindical ($emissao)" "$(jq -s '[.[] | select(.resumo_impostos)] | map(.resumo_impostos.mensalidade_sindical * 100 | round) | add' "$WORK/sind.json")" 7567
done
printf '%s\n' "DELETE FROM QRHF_EMP_TVERBAFN WHERE BDCODCOL = 1 AND BDREFFN = 202601 AND BDCODVER IN (15, 410);" \
    "DELETE FROM QRHF_EMP_TVERBATOMADOR WHERE BDCODCOL = 2 AND BDREFTOMADOR = 202601 AND BDCODVER = 15;" | run_sql "$db"

# --- text -----------------------------------------------------------------------------------------------
"$FOLHA" resumo --competencia 202601 --gps --banco "$db" >"$WORK/gps.txt" 2>&1 || fail "resumo texto"
grep -q "^GPS 01/2026  empresa 1 " "$WORK/gps.txt" || fail "cabeçalho: $(head -2 "$WORK/gps.txt")"
grep -q "^Resumo dos impostos  empresa 1" "$WORK/gps.txt" || fail "resumo dos impostos: $(tail -2 "$WORK/gps.txt")"

[ "$failures" -eq 0 ] || exit 1
echo "resumo_gps: ok"
