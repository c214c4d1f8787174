#!/bin/sh
# An intermittent worker's convocations split among service takers, through the host: worker 17 has
# taker rows in January, so `calcular --folha intermitente` stores each of his convocations per taker;
# `holerite --folha intermitente --por-tomador` shows only the split convocations, each with the share of
# every taker, whose items and net pay add up to the convocation's to the cent; `recontabilizar` posts
# them again share by share to the same totals; `excluir` takes them away.
# Usage: intermitente_tomador_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/int_tom.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || { echo "init --demo falhou"; exit 1; }

printf '%s\n' \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 1, '2026-01-01', 1, 41);" \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 2, '2026-01-15', 1, 42);" \
    "commit;" | isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "linhas de tomador não inseridas"

"$FOLHA" calcular --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/calc.json" 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
"$FOLHA" holerite --competencia 202601 --folha intermitente --por-tomador --json --banco "$DB" >"$WORK/tom.json" 2>&1 ||
    fail "holerite --por-tomador --json: $(head -c 400 "$WORK/tom.json")"
# Only worker 17's three convocations, each with the takers of its own days of service: the first
# (06-10/01) all at taker 1 (01-14/01), the second (13-17/01) at both, the third (29/01-04/02) all at taker 2.
jq -e '([.colaboradores[] | [.codcol, .convocacao.codigo, (.tomadores | length)]] == [[17, 1, 1], [17, 2, 2], [17, 3, 1]])' \
    "$WORK/tom.json" >/dev/null || fail "convocações rateadas: $(head -c 600 "$WORK/tom.json")"
jq -e '[.colaboradores[] | .convocacao.codigo as $c | .tomadores[] | [$c, .tomador]] ==
      [[1, "Construtora Horizonte S.A. - Obra Jardim das Flores"], [2, "Construtora Horizonte S.A. - Obra Jardim das Flores"],
       [2, "Construtora Horizonte S.A. - Obra Galpão Norte"], [3, "Construtora Horizonte S.A. - Obra Galpão Norte"]]' \
    "$WORK/tom.json" >/dev/null || fail "tomadores das convocações: $(head -c 600 "$WORK/tom.json")"
# The second convocation's 30 hours at R$ 15.83 (474.90) by its 5 days of service: 13 and 14/01 at
# taker 1, 2/5: 12 h and 474.90 x 2 / 5 = 189.96; 15 to 17/01 at taker 2, 3/5: 18 h and 474.90 - 189.96 = 284.94.
jq -e '[.colaboradores[] | select(.convocacao.codigo == 2) | .tomadores[] | .itens[] | select(.verba == 4) |
      [.referencia, .valor]] == [[12, 189.96], [18, 284.94]]' \
    "$WORK/tom.json" >/dev/null || fail "horas da convocação 2 por tomador: $(head -c 900 "$WORK/tom.json")"
# The shares add up to the convocation: net pay and every item, to the cent.
jq -e 'all(.colaboradores[];
      ([.tomadores[].liquido] | add * 100 | round) == (.liquido * 100 | round)
      and (. as $c | all($c.itens[]; . as $i |
           ([$c.tomadores[].itens[] | select(.verba == $i.verba) | .valor] | add * 100 | round) == ($i.valor * 100 | round))))' \
    "$WORK/tom.json" >/dev/null || fail "as partes não somam a convocação: $(head -c 600 "$WORK/tom.json")"
# The whole reading still has every convocation: worker 10's whole, worker 17's split.
"$FOLHA" holerite --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/todos.json" 2>&1
jq -e '([.colaboradores[] | [.codcol, .convocacao.codigo]] == [[10, 1], [10, 2], [10, 3], [17, 1], [17, 2], [17, 3]])
      and .contabilizacao.debito == .contabilizacao.credito' "$WORK/todos.json" >/dev/null ||
    fail "holerite de todas: $(head -c 600 "$WORK/todos.json")"
expect 0 "Tomador 2: Construtora Horizonte S.A. - Obra Galpão Norte" holerite --competencia 202601 --folha intermitente --por-tomador --colaborador 17 --banco "$DB"
expect 2 "não é rateada por tomador" holerite --competencia 202601 --folha 13 --por-tomador --banco "$DB"

# Posted again: worker 10's three convocations and worker 17's four shares, to the same totals.
"$FOLHA" recontabilizar --de 202601 --ate 202601 --folha intermitente --sim --json --banco "$DB" >"$WORK/rec.json" 2>&1 ||
    fail "recontabilizar: $(head -c 600 "$WORK/rec.json")"
jq -e --slurpfile h "$WORK/todos.json" '.recontabilizados == 7 and (.inconsistencias | length) == 0 and .debito > 0
      and .debito == .credito and .debito == $h[0].contabilizacao.debito' "$WORK/rec.json" >/dev/null ||
    fail "recontabilização: $(head -c 600 "$WORK/rec.json")"
"$FOLHA" holerite --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/todos2.json" 2>&1
jq -e --slurpfile a "$WORK/todos.json" '.contabilizacao == $a[0].contabilizacao' "$WORK/todos2.json" >/dev/null ||
    fail "a contabilização mudou: $(head -c 600 "$WORK/todos2.json")"

# Deleted with the month: nothing split is left.
expect 0 "" excluir --competencia 202601 --folha intermitente --sim --banco "$DB"
expect 2 "Não há folha intermitente rateada entre tomadores de serviço gravada em 01/2026" holerite --competencia 202601 --folha intermitente --por-tomador --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha intermitente por tomador: rateio, leitura e exclusão conferem"
