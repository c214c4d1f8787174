#!/bin/sh
# `folha espelho` on the demo's January 2026 as `folha calcular` stores it: one object per employee whose
# earnings, deductions and net equal the stored payslip of `folha holerite` to the cent, the last object
# with the totals, one block per taker share with --emissao tomador adding up to the payslip, refusals of
# bad input (code 2, a message, no output), and nothing written to the database.
. "$(dirname "$0")/lib.sh"

db="$WORK/espelho.fdb"
"$FOLHA" init --demo "$db" >/dev/null || fail "init --demo"

# --- refusals before any payroll is stored --------------------------------------------------------------
expect 2 "Não há folha normal gravada em 01/2026" espelho --competencia 202601 --banco "$db"
# Employee 2 works for two takers in January, employee 4 for three (as in the taker test).
dois_tomadores "$db" \
    "INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) VALUES (1, 96, '12.345.678/0001-95', 'Cliente Teste - Obra Norte');" \
    "$(tomador 4 1 2026-01-01 96)" "$(tomador 4 2 2026-01-11 97)" "$(tomador 4 3 2026-01-22 2)"
"$FOLHA" calcular --competencia 202601 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
expect 2 "folha ferias-x não tem espelho" espelho --competencia 202601 --folha ferias-x --banco "$db"
expect 2 "Não há folha normal gravada em 02/2026" espelho --competencia 202602 --banco "$db"
expect 2 "A empresa 77 não existe" espelho --competencia 202601 --empresa 77 --banco "$db"
expect 2 "9999" espelho --competencia 202601 --colaborador 9999 --banco "$db"
expect 2 "informe --colaborador" espelho --competencia 202601 --previa-rescisao --banco "$db"
expect 2 "--emissao lote não existe" espelho --competencia 202601 --emissao lote --banco "$db"
out=$("$FOLHA" espelho --competencia 202601 --empresa 77 --banco "$db" 2>/dev/null)
is "saída de uma recusa" "$out" ""

linhas_antes=$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")
"$FOLHA" espelho --competencia 202601 --json --banco "$db" >"$WORK/esp.json" 2>"$WORK/esp.err" ||
    fail "espelho --json: $(head -c 400 "$WORK/esp.err")"
"$FOLHA" holerite --competencia 202601 --json --banco "$db" >"$WORK/hol.json" 2>"$WORK/hol.err" ||
    fail "holerite --json: $(head -c 400 "$WORK/hol.err")"
is "linhas gravadas depois do espelho" "$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")" "$linhas_antes"

# Each employee's earnings, deductions and net, in cents, against the payslip's.
jq -sc '[.[] | select(.codcol) | {c: .codcol, p: (.proventos * 100 | round), d: (.descontos * 100 | round), l: (.liquido * 100 | round)}] | sort_by(.c)' "$WORK/esp.json" >"$WORK/esp.cmp"
jq -c '[.colaboradores[] | {c: .codcol, p: (.proventos * 100 | round), d: (.descontos * 100 | round), l: (.liquido * 100 | round)}] | sort_by(.c)' "$WORK/hol.json" >"$WORK/hol.cmp"
[ "$(jq length "$WORK/hol.cmp")" -gt 10 ] || fail "holerites de janeiro: $(jq length "$WORK/hol.cmp")"
cmp -s "$WORK/esp.cmp" "$WORK/hol.cmp" || fail "espelho e holerites diferem: $(diff "$WORK/esp.cmp" "$WORK/hol.cmp" | head -5)"
is "totais.colaboradores" "$(jq -s '.[-1].totais.colaboradores' "$WORK/esp.json")" "$(jq '.colaboradores | length' "$WORK/hol.json")"
is "totais.liquido" "$(jq -s '.[-1].totais.liquido * 100 | round' "$WORK/esp.json")" "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hol.json")"
# The object's fields; a line holds an earning, a deduction or both.
is "campos" "$(jq -sc '.[0] | keys_unsorted' "$WORK/esp.json")" \
    '["codcol","nome","empresa","tomador","centro_custo","base_inss","inss","aliquota_efetiva_inss","base_irrf","irrf","base_fgts","fgts","grrf","linhas","proventos","descontos","liquido"]'
is "linhas vazias" "$(jq -s '[.[] | select(.linhas) | .linhas[] | select(.provento == null and .desconto == null)] | length' "$WORK/esp.json")" 0

# --- by taker: employees 2 and 4 split among takers, one block per share, the shares add up ------------
"$FOLHA" espelho --competencia 202601 --emissao tomador --json --banco "$db" >"$WORK/tom.json" 2>"$WORK/tom.err" ||
    fail "espelho --emissao tomador: $(head -c 400 "$WORK/tom.err")"
is "blocos por colaborador rateado" "$(jq -sc '[.[] | select(.codcol == 2 or .codcol == 4) | .codcol] | group_by(.) | map(length)' "$WORK/tom.json")" "[2,3]"
is "tomadores dos blocos de 4" "$(jq -sc '[.[] | select(.codcol == 4) | .tomador] | sort' "$WORK/tom.json")" "[2,96,97]"
jq -sc '[.[] | select(.codcol)] | group_by(.codcol) | map({c: .[0].codcol, l: (map(.liquido * 100 | round) | add)})' "$WORK/tom.json" >"$WORK/tom.cmp"
jq -c '[.colaboradores[] | {c: .codcol, l: (.liquido * 100 | round)}] | sort_by(.c)' "$WORK/hol.json" >"$WORK/hol2.cmp"
cmp -s "$WORK/tom.cmp" "$WORK/hol2.cmp" || fail "blocos por tomador não somam o holerite: $(diff "$WORK/tom.cmp" "$WORK/hol2.cmp" | head -5)"

# --- the situation filter through the database's situation procedures: 28 left on 20/01/2026 -------------
is "demitidos até o fim do mês" "$("$FOLHA" espelho --competencia 202601 --situacao demitidos --json --banco "$db" | jq -sc '[.[] | select(.codcol) | .codcol]')" "[28]"

# --- text: the header, the two columns, the sums --------------------------------------------------------
"$FOLHA" espelho --competencia 202601 --colaborador 1 --banco "$db" >"$WORK/esp.txt" 2>&1 || fail "espelho texto"
grep -q "^Colaborador 1 " "$WORK/esp.txt" || fail "cabeçalho: $(head -3 "$WORK/esp.txt")"
grep -q " | " "$WORK/esp.txt" || fail "duas colunas: $(head -6 "$WORK/esp.txt")"
grep -q "líquido $(jq -r '.colaboradores[] | select(.codcol == 1) | .liquido | . * 100 | round | tostring | .[:-2] + "." + .[-2:]' "$WORK/hol.json")" "$WORK/esp.txt" ||
    fail "líquido do texto: $(grep líquido "$WORK/esp.txt")"

[ "$failures" -eq 0 ] || exit 1
echo "espelho: ok"
