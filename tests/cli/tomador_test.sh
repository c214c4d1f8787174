#!/bin/sh
# A payroll split among service takers, through the host: employees with taker rows in January are
# stored per taker by `folha calcular`; `folha holerite --por-tomador` shows only them, each with the share
# of every taker, and in the JSON of both commands the shares of every item, base and tax add up to the
# employee's whole to the cent.
# Usage: tomador_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/demo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null || { echo "init --demo falhou"; exit 1; }

# Two works of a client company (one taker named, the other known by its cost centre) and a third
# cost centre; employee 2 works for two of them, employee 4 (an absence in the month) for three.
dois_tomadores "$DB" \
    "INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) VALUES (1, 96, '12.345.678/0001-95', 'Cliente Teste - Obra Norte');" \
    "$(tomador 4 1 2026-01-01 96)" "$(tomador 4 2 2026-01-11 97)" "$(tomador 4 3 2026-01-22 2)"

"$FOLHA" calcular --competencia 202601 --json --banco "$DB" >"$WORK/calc.json" 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
"$FOLHA" holerite --competencia 202601 --por-tomador --json --banco "$DB" >"$WORK/tom.json" 2>&1 ||
    fail "holerite --por-tomador --json: $(head -c 400 "$WORK/tom.json")"

# Only the employees split are shown, with their takers in order, named as the taker or its cost centre.
[ "$(jq -c '[.colaboradores[].codcol]' "$WORK/tom.json")" = "[2,4]" ] ||
    fail "colaboradores rateados: $(jq -c '[.colaboradores[].codcol]' "$WORK/tom.json")"
[ "$(jq '.calculados' "$WORK/tom.json")" = "2" ] || fail "calculados: $(jq '.calculados' "$WORK/tom.json")"
[ "$(jq -c '[.colaboradores[] | [.tomadores[] | .ordem]]' "$WORK/tom.json")" = "[[1,2],[1,2,3]]" ] ||
    fail "ordens: $(jq -c '[.colaboradores[] | [.tomadores[] | .ordem]]' "$WORK/tom.json")"
[ "$(jq -r '.colaboradores[0].tomadores[0].tomador + "|" + .colaboradores[0].tomadores[1].tomador + "|" + .colaboradores[0].tomadores[1].centro_custo' "$WORK/tom.json")" = "Cliente Teste - Obra Norte|Obra Teste Sul|9.02" ] ||
    fail "nomes dos tomadores: $(jq -c '[.colaboradores[0].tomadores[] | [.tomador, .centro_custo]]' "$WORK/tom.json")"

# In both objects the shares add up to the whole: every figure, and every item's value.
for f in calc tom; do
    for campo in proventos descontos liquido base_inss inss base_irrf irrf base_fgts fgts; do
        diff=$(jq "[.colaboradores[] | select(.tomadores) | ((.$campo * 100 | round) - ([.tomadores[].$campo * 100 | round] | add))] | map(select(. != 0)) | length" "$WORK/$f.json")
        [ "$diff" = "0" ] || fail "$f: $campo das partes não soma o todo"
    done
    diff=$(jq '[.colaboradores[] | select(.tomadores) | . as $c | .itens[] | . as $i |
        (($i.valor * 100 | round) - ([$c.tomadores[].itens[] | select(.verba == $i.verba) | .valor * 100 | round] | add))]
        | map(select(. != 0)) | length' "$WORK/$f.json")
    [ "$diff" = "0" ] || fail "$f: itens das partes não somam o todo"
done
[ "$(jq '[.colaboradores[] | select(.tomadores)] | length' "$WORK/calc.json")" = "2" ] ||
    fail "calcular --json sem tomadores: $(jq -c '[.colaboradores[] | select(.tomadores) | .codcol]' "$WORK/calc.json")"
# Shares with days: the first share of employee 2 (19 days) holds more of the salary than the second (12).
[ "$(jq '.colaboradores[0].tomadores[0].proventos > .colaboradores[0].tomadores[1].proventos' "$WORK/tom.json")" = "true" ] ||
    fail "partes fora da proporção dos dias"

# Stored per taker only, and each share's postings balance.
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDREFFN = 202601 and BDCODCOL in (2, 4);")" = "0" ] ||
    fail "folha normal dos colaboradores rateados ainda gravada"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHATOMADOR where BDCODEMP = 1 and BDREFTOMADOR = 202601;")" = "5" ] ||
    fail "partes gravadas: $(sql "$DB" "select count(*) from QRHF_EMP_TFOLHATOMADOR;")"
deb=$(jq '.contabilizacao.debito' "$WORK/tom.json")
cre=$(jq '.contabilizacao.credito' "$WORK/tom.json")
[ "$deb" = "$cre" ] && [ "$deb" != "0" ] || fail "lançamentos das partes: débito $deb, crédito $cre"

# The text shows each share after the whole; the other kinds have no split.
"$FOLHA" holerite --competencia 202601 --por-tomador --colaborador 2 --banco "$DB" >"$WORK/tom.txt" 2>&1 ||
    fail "holerite --por-tomador: $(head -c 400 "$WORK/tom.txt")"
grep -q "^  Tomador 2: Obra Teste Sul  (centro de custo 9.02)$" "$WORK/tom.txt" || fail "texto: $(head -n 20 "$WORK/tom.txt")"
"$FOLHA" holerite --competencia 202601 --colaborador 2 --banco "$DB" >"$WORK/todo.txt" 2>&1
grep -q "Folha rateada entre 2 tomador(es)" "$WORK/todo.txt" || fail "holerite sem a nota do rateio"
if "$FOLHA" holerite --competencia 202601 --folha 13 --por-tomador --banco "$DB" >"$WORK/13.txt" 2>&1; then
    fail "--por-tomador aceito na folha 13"
fi
grep -q "não é rateada por tomador" "$WORK/13.txt" || fail "mensagem de --folha 13: $(cat "$WORK/13.txt")"
if "$FOLHA" holerite --competencia 202602 --por-tomador --banco "$DB" >"$WORK/vazio.txt" 2>&1; then
    fail "--por-tomador sem folha rateada aceito"
fi
grep -q "Não há folha normal rateada" "$WORK/vazio.txt" || fail "mensagem sem rateio: $(cat "$WORK/vazio.txt")"

[ "$failures" -eq 0 ] && echo "tomador: ok"
exit "$failures"
