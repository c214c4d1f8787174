#!/bin/sh
# The complementary intermittent payroll of a worker whose convocations were stored per service taker,
# through the host: worker 17 has taker rows in January, so his convocations are stored per taker; after a
# raise, `calcular --folha complementar-intermitente` stores each convocation's difference per taker too;
# `holerite --folha complementar-intermitente --por-tomador` shows only his payrolls, each with the share
# of every taker, whose items and net pay add up to the payroll's to the cent; `recontabilizar` posts them
# again share by share to the same totals; `excluir` takes them away.
# Usage: complementar_intermitente_tomador_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/compint_tom.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || { echo "init --demo falhou"; exit 1; }

printf '%s\n' \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 1, '2026-01-01', 1, 41);" \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 2, '2026-01-15', 1, 42);" \
    "commit;" | isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "linhas de tomador não inseridas"
"$FOLHA" calcular --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/int.json" 2>&1 ||
    fail "a folha intermitente de 01/2026: $(head -c 300 "$WORK/int.json")"
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (10, 17) and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
    isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "o aumento"

"$FOLHA" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --json \
    --banco "$DB" >"$WORK/comp.json" 2>"$WORK/comp.err" ||
    fail "calcular --folha complementar-intermitente: $(head -c 600 "$WORK/comp.json" "$WORK/comp.err")"
jq -e '.contabilizacao.debito == .contabilizacao.credito and .contabilizacao.debito > 0' "$WORK/comp.json" >/dev/null ||
    fail "a contabilização: $(jq -c '.contabilizacao' "$WORK/comp.json")"

"$FOLHA" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --por-tomador --json \
    --banco "$DB" >"$WORK/tom.json" 2>&1 || fail "holerite --por-tomador --json: $(head -c 400 "$WORK/tom.json")"
# Only worker 17's three convocations, each with the takers its intermittent payroll was split among:
# those of its own days of service (06-10/01 all at taker 1, 13-17/01 at both, 29/01-04/02 all at taker 2).
jq -e '([.colaboradores[] | [.codcol, .convocacao.codigo, (.tomadores | length)]] == [[17, 1, 1], [17, 2, 2], [17, 3, 1]])' \
    "$WORK/tom.json" >/dev/null || fail "convocações rateadas: $(head -c 600 "$WORK/tom.json")"
# The shares add up to the payroll: net pay and every item, to the cent.
jq -e 'all(.colaboradores[];
      ([.tomadores[].liquido] | add * 100 | round) == (.liquido * 100 | round)
      and (. as $c | all($c.itens[]; . as $i |
           ([$c.tomadores[].itens[] | select(.verba == $i.verba) | .valor] | add * 100 | round) == ($i.valor * 100 | round))))' \
    "$WORK/tom.json" >/dev/null || fail "as partes não somam a folha: $(head -c 600 "$WORK/tom.json")"
# The whole reading has every convocation: worker 10's whole, worker 17's split.
"$FOLHA" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --json --banco "$DB" \
    >"$WORK/todos.json" 2>&1
jq -e '([.colaboradores[] | [.codcol, .convocacao.codigo]] == [[10, 1], [10, 2], [10, 3], [17, 1], [17, 2], [17, 3]])
      and .contabilizacao.debito == .contabilizacao.credito' "$WORK/todos.json" >/dev/null ||
    fail "holerite de todas: $(head -c 600 "$WORK/todos.json")"
expect 0 "Tomador 2: Construtora Horizonte S.A. - Obra Galpão Norte" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --por-tomador --colaborador 17 --banco "$DB"

# Posted again, the payrolls paid in 03/2026: worker 10's three and worker 17's four shares, to the same totals.
"$FOLHA" recontabilizar --de 202603 --ate 202603 --folha complementar-intermitente --sim --json --banco "$DB" \
    >"$WORK/rec.json" 2>&1 || fail "recontabilizar: $(head -c 600 "$WORK/rec.json")"
jq -e '.recontabilizados == 7 and (.inconsistencias | length) == 0 and .debito > 0 and .debito == .credito' \
    "$WORK/rec.json" >/dev/null || fail "recontabilização: $(head -c 600 "$WORK/rec.json")"
"$FOLHA" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --json --banco "$DB" \
    >"$WORK/todos2.json" 2>&1
jq -e --slurpfile a "$WORK/todos.json" '.contabilizacao == $a[0].contabilizacao' "$WORK/todos2.json" >/dev/null ||
    fail "a contabilização mudou: $(head -c 600 "$WORK/todos2.json")"

# Deleted by the payment date: nothing split is left.
expect 0 "" excluir --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --sim --banco "$DB"
expect 2 "rateada entre tomadores de serviço gravada" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --por-tomador --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha complementar intermitente por tomador: rateio, leitura e exclusão conferem"
