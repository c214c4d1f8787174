#!/bin/sh
# A complementary payroll split among service takers, through the host: employees with taker rows in
# January have their normal payroll stored per taker; after a raise, `folha calcular --folha complementar`
# stores their complementary payroll per taker too, and `folha holerite --folha complementar --por-tomador`
# shows only them, each with the share of every taker, the shares of every item, base and tax adding up
# to the employee's whole to the cent, and the postings balanced.
# Usage: complementar_tomador_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/demo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null || { echo "init --demo falhou"; exit 1; }

dois_tomadores "$DB" "$(tomador 3 1 2026-01-01 96)" "$(tomador 3 2 2026-01-11 97)" "$(tomador 3 3 2026-01-22 2)"

"$FOLHA" calcular --competencia 202601 --colaborador 1,2,3 --banco "$DB" >"$WORK/normal" 2>&1 ||
    fail "a folha normal de 01/2026: $(head -c 300 "$WORK/normal")"
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
    isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "o aumento"
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1,2,3 --json \
    --banco "$DB" >"$WORK/calc.json" 2>"$WORK/calc.err" || fail "calcular --folha complementar: $(head -c 600 "$WORK/calc.err")"
"$FOLHA" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --por-tomador --json \
    --banco "$DB" >"$WORK/tom.json" 2>&1 || fail "holerite --folha complementar --por-tomador: $(head -c 600 "$WORK/tom.json")"

# Only the employees split are shown, with their takers in order.
[ "$(jq -c '[.colaboradores[].codcol]' "$WORK/tom.json")" = "[2,3]" ] ||
    fail "colaboradores rateados: $(jq -c '[.colaboradores[].codcol]' "$WORK/tom.json")"
[ "$(jq -c '[.colaboradores[] | [.tomadores[] | .ordem]]' "$WORK/tom.json")" = "[[1,2],[1,2,3]]" ] ||
    fail "ordens: $(jq -c '[.colaboradores[] | [.tomadores[] | .ordem]]' "$WORK/tom.json")"
jq -e 'all(.colaboradores[].tomadores[]; has("ordem") and has("tomador") and has("centro_custo") and has("itens")
      and has("proventos") and has("descontos") and has("liquido") and has("base_inss") and has("inss")
      and has("base_irrf") and has("irrf") and has("base_fgts") and has("fgts"))' "$WORK/tom.json" >/dev/null ||
    fail "campos dos tomadores: $(jq -c '.colaboradores[0].tomadores[0] | keys' "$WORK/tom.json")"
# The shares add up to the whole, and the whole is what calcular showed; the salary difference is paid.
for campo in proventos descontos liquido base_inss inss base_irrf irrf base_fgts fgts; do
    diff=$(jq "[.colaboradores[] | ((.$campo * 100 | round) - ([.tomadores[].$campo * 100 | round] | add))] | map(select(. != 0)) | length" "$WORK/tom.json")
    [ "$diff" = "0" ] || fail "$campo das partes não soma o todo"
    for col in 2 3; do
        a=$(jq ".colaboradores[] | select(.codcol == $col) | .$campo" "$WORK/tom.json")
        b=$(jq ".colaboradores[] | select(.codcol == $col) | .$campo" "$WORK/calc.json")
        [ "$a" = "$b" ] || fail "$campo de $col: holerite $a, calcular $b"
    done
done
diff=$(jq '[.colaboradores[] | . as $c | .itens[] | . as $i |
    (($i.valor * 100 | round) - ([$c.tomadores[].itens[] | select(.verba == $i.verba) | .valor * 100 | round] | add))]
    | map(select(. != 0)) | length' "$WORK/tom.json")
[ "$diff" = "0" ] || fail "itens das partes não somam o todo"
jq -e 'all(.colaboradores[]; any(.itens[]; .verba >= 1 and .verba <= 4 and .valor > 0))' "$WORK/tom.json" >/dev/null ||
    fail "a diferença do salário não foi paga"

# Stored per taker only, the plain payroll of the employee not split beside them; the postings balance.
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLTOMCOMP where BDCODEMP = 1 and BDREFTOMADOR = 202601 and BDREFFC = 20260330;")" = "5" ] ||
    fail "partes gravadas: $(sql "$DB" "select count(*) from QRHF_EMP_TFOLTOMCOMP;")"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDREFFN = 202601 and BDCODCOL = 1;")" = "1" ] ||
    fail "folha complementar sem rateio do colaborador 1 não gravada"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHACOMP where BDCODEMP = 1 and BDREFFN = 202601 and BDCODCOL in (2, 3);")" = "0" ] ||
    fail "folha complementar sem rateio gravada para os colaboradores rateados"
deb=$(jq '.contabilizacao.debito' "$WORK/tom.json")
cre=$(jq '.contabilizacao.credito' "$WORK/tom.json")
[ "$deb" = "$cre" ] && [ "$deb" != "0" ] || fail "lançamentos das partes: débito $deb, crédito $cre"

# The text shows each share after the whole; the plain reading names the split.
"$FOLHA" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --por-tomador --colaborador 2 \
    --banco "$DB" >"$WORK/tom.txt" 2>&1 || fail "holerite --por-tomador: $(head -c 400 "$WORK/tom.txt")"
grep -q "^  Tomador 2: Obra Teste Sul  (centro de custo 9.02)$" "$WORK/tom.txt" || fail "texto: $(head -n 20 "$WORK/tom.txt")"
"$FOLHA" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 2 --banco "$DB" \
    >"$WORK/todo.txt" 2>&1
grep -q "Folha rateada entre 2 tomador(es)" "$WORK/todo.txt" || fail "holerite sem a nota do rateio"
if "$FOLHA" holerite --competencia 202601 --folha complementar --pagamento 2026-04-30 --por-tomador --banco "$DB" \
    >"$WORK/vazio.txt" 2>&1; then
    fail "--por-tomador sem folha complementar rateada aceito"
fi
grep -q "Não há folha complementar rateada" "$WORK/vazio.txt" || fail "mensagem sem rateio: $(cat "$WORK/vazio.txt")"
if "$FOLHA" holerite --competencia 202601 --folha 13 --por-tomador --banco "$DB" >"$WORK/13.txt" 2>&1; then
    fail "--por-tomador aceito na folha 13"
fi
grep -q "não é rateada por tomador" "$WORK/13.txt" || fail "mensagem de --folha 13: $(cat "$WORK/13.txt")"

# Posted again, the payments of 03/2026 (the plain payroll and the shares) give the same ledger (the entries
# with an amount: items are stored with a value only).
razao() {
    sql "$DB" "select count(*), sum(L.BDDEBITO), sum(L.BDCREDITO) from QSUC_EMPRESAS_TLAN L where L.BDVALOR <> 0 and L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FT_FC union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FT_FC union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FT_FC union select BDCHAVE from TOL_QRHF_EMP_TCALC_FN_FC union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FN_FC union select BDCHAVE from TOL_QRHF_EMP_TFGTS_FC);"
}
antes=$(razao)
"$FOLHA" recontabilizar --folha complementar --de 202603 --ate 202603 --sim --json --banco "$DB" >"$WORK/recont.json" 2>"$WORK/recont.err" ||
    fail "recontabilizar --folha complementar: $(head -c 600 "$WORK/recont.err") $(head -c 600 "$WORK/recont.json")"
[ "$(jq '.recontabilizados' "$WORK/recont.json")" = "6" ] || fail "recontabilizados: $(jq -c . "$WORK/recont.json")"
[ "$(razao)" = "$antes" ] || fail "razão depois de recontabilizar: $(razao), antes $antes"
[ "$(jq '.debito == .credito and .debito > 0' "$WORK/recont.json")" = "true" ] || fail "recontabilização: $(jq -c . "$WORK/recont.json")"

[ "$failures" -eq 0 ] && echo "complementar_tomador: ok"
exit "$failures"
