#!/bin/sh
# `folha ferias` with a list of employees: the same vacation for each, calculated as one batch, stores
# exactly what the employees' vacations calculated one at a time store, also shared among two or four
# calculating threads;
# a refused or not stored vacation is reported with its reason and the others are stored (code 1); an
# unknown code refuses the whole list before anything changes (code 2). A vacation calculated but not
# stored names why, in text and JSON; one stored with nothing to pay (an intermittent contract) is told
# as stored. A stored vacation settles the due-date alerts of its period.
# Usage: ferias_lote_test.sh PATH_TO_FOLHA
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
# sql DB QUERY: the single value QUERY selects.
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
run_sql() {
    { cat; echo "commit;"; } | timeout 120 isql-fb -q -user SYSDBA "$1" >"$WORK/sql.log" 2>&1 ||
        fail "isql: $(cat "$WORK/sql.log")"
}
# jq_is JSON FILTER EXPECTED
jq_is() {
    got=$(printf '%s' "$1" | jq -c "$2" 2>&1)
    [ "$got" = "$3" ] || fail "jq '$2': '$got', esperado '$3'"
}
FERIAS="--inicio 2026-03-02 --dias 20 --abono 10"
READ="holerite --competencia 202603 --folha ferias --json"

"$FOLHA" init --demo "$WORK/base.fdb" >/dev/null 2>&1 || fail "init --demo falhou"
# Marcos (5, hourly) without a salary: his vacation comes to nothing and is not stored.
echo "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = 0 where BDCODCOL = 5;" | run_sql "$WORK/base.fdb"
# Due-date alerts of Carlos's (2) open period, and one of Ana (1) on another date that stays.
run_sql "$WORK/base.fdb" <<'EOF'
insert into QRH_BASE_ALERTA_VENC (BDCODEMP, BDCOLCON, BDTIPOALERTA, BDDATAVENC) values (1, 2, 13, '2025-08-16');
insert into QRH_BASE_ALERTA_VENC (BDCODEMP, BDCOLCON, BDTIPOALERTA, BDDATAVENC) values (1, 1, 13, '2020-01-01');
EOF
LISTA="1,2,3,4,5,7,8,9,10,29"
cp "$WORK/base.fdb" "$WORK/um.fdb"
cp "$WORK/base.fdb" "$WORK/lote.fdb"

# One at a time, then the list as one batch: the stored vacations are the same, cent by cent.
for c in $(echo "$LISTA" | tr ',' ' '); do
    "$FOLHA" ferias --colaborador "$c" $FERIAS --banco "$WORK/um.fdb" >/dev/null 2>&1
done
out=$("$FOLHA" ferias --colaborador "$LISTA" $FERIAS --json --banco "$WORK/lote.fdb" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 1 ] || fail "lote com recusas: saída $rc, esperado 1: $(cat "$WORK/err")"
"$FOLHA" $READ --banco "$WORK/um.fdb" >"$WORK/um.json" 2>&1
"$FOLHA" $READ --banco "$WORK/lote.fdb" >"$WORK/lote.json" 2>&1
cmp -s "$WORK/um.json" "$WORK/lote.json" || fail "o lote gravou outras férias que o cálculo um a um: $(diff "$WORK/um.json" "$WORK/lote.json" | head -c 600)"
# Shared between two threads, each with its own attachment and batches: the same vacations again.
cp "$WORK/base.fdb" "$WORK/dois.fdb"
"$FOLHA" ferias --colaborador "$LISTA" $FERIAS --trabalhadores 2 --banco "$WORK/dois.fdb" >"$WORK/dois.out" 2>&1; rc=$?
[ "$rc" -eq 1 ] || fail "lote em dois trabalhadores: saída $rc, esperado 1: $(cat "$WORK/dois.out")"
grep -q "Férias gravadas de 8 de 10 colaboradores; não gravadas: 5, 29 " "$WORK/dois.out" ||
    fail "lote em dois trabalhadores, o resumo: $(tail -n 3 "$WORK/dois.out")"
"$FOLHA" $READ --banco "$WORK/dois.fdb" >"$WORK/dois.json" 2>&1
cmp -s "$WORK/um.json" "$WORK/dois.json" ||
    fail "o lote em dois trabalhadores gravou outras férias: $(diff "$WORK/um.json" "$WORK/dois.json" | head -c 600)"
# Four calculating threads, more than the writers that store what they calculate: the same vacations.
cp "$WORK/base.fdb" "$WORK/quatro.fdb"
"$FOLHA" ferias --colaborador "$LISTA" $FERIAS --trabalhadores 4 --banco "$WORK/quatro.fdb" >"$WORK/quatro.out" 2>&1; rc=$?
[ "$rc" -eq 1 ] || fail "lote em quatro trabalhadores: saída $rc, esperado 1: $(cat "$WORK/quatro.out")"
grep -q "Férias gravadas de 8 de 10 colaboradores; não gravadas: 5, 29 " "$WORK/quatro.out" ||
    fail "lote em quatro trabalhadores, o resumo: $(tail -n 3 "$WORK/quatro.out")"
"$FOLHA" $READ --banco "$WORK/quatro.fdb" >"$WORK/quatro.json" 2>&1
cmp -s "$WORK/um.json" "$WORK/quatro.json" ||
    fail "o lote em quatro trabalhadores gravou outras férias: $(diff "$WORK/um.json" "$WORK/quatro.json" | head -c 600)"
jq_is "$(cat "$WORK/lote.json")" '[.colaboradores[].codcol]' '[1,2,3,4,7,8,9]'
[ "$(jq '.totais.liquido > 0' "$WORK/lote.json")" = "true" ] || fail "o lote não gravou valores"
# The batch's own answer: the stored ones (the intermittent's too), each refusal and reason with its employee.
jq_is "$out" '[.folha, .competencia, .calculados]' '["ferias",202603,8]'
jq_is "$out" '[.colaboradores[].codcol]' '[1,2,3,4,7,8,9]'
jq_is "$out" '[.inconsistencias[].colaborador]' '[5,10,29]'
jq_is "$out" '.inconsistencias[0].mensagem' \
    '"Empresa: 1, Colaborador: 5. As férias não foram gravadas: o cálculo não resultou em valor a pagar ao colaborador (horista): as verbas calculadas (350, 352, 353, 355, 356, 357, 358, 359, 370, 371) ficaram sem valor. Confira o salário, as médias e as verbas de férias que se aplicam a esse tipo de contrato."'
jq_is "$out" '.inconsistencias[1].mensagem' \
    '"Empresa: 1, Colaborador: 10. As férias foram gravadas sem valores a pagar (horista, intermitente): ficam registrados o gozo e o saldo do período aquisitivo, sem recibo."'
jq_is "$out" '.inconsistencias[2].mensagem' \
    '"Empresa: 1, Colaborador: 29. Não há período aquisitivo completo com saldo de férias antes de 02/03/2026."'
jq_is "$out" '.contabilizacao.debito == .contabilizacao.credito and .contabilizacao.debito > 0' 'true'
[ "$(sql "$WORK/lote.fdb" "select count(*) from QRH_EMP_TFERIAS where BDINIPERGOZOFE = '2026-03-02';")" = "8" ] ||
    fail "o lote não gravou 8 cabeçalhos de férias"
[ "$(sql "$WORK/lote.fdb" "select count(*) from QRH_EMP_TFERIAS where BDINIPERGOZOFE = '2026-03-02' and BDCODCOL in (5, 29);")" = "0" ] ||
    fail "uma férias recusada ou sem valor foi gravada"
# The stored vacation of Carlos settled his period's alert; Ana's other alert stays.
[ "$(sql "$WORK/lote.fdb" "select count(*) from QRH_BASE_ALERTA_VENC where BDCOLCON = 2;")" = "0" ] ||
    fail "o alerta de vencimento do período de Carlos ficou"
[ "$(sql "$WORK/lote.fdb" "select count(*) from QRH_BASE_ALERTA_VENC where BDCOLCON = 1;")" = "1" ] ||
    fail "o alerta de outra data de Ana foi apagado"

# Each vacation of a list from its own employee only: with Marcos (5, hourly) paid, the list 3,4,5 stores
# the rows of the vacation (header, months, bases) that each stores alone, whoever is calculated before.
# The overtime salary base of each is his own month at the rate of the raise of 15/12/2025 (CLT art. 64,
# 220 hours for the hourly ones): Pedro (3) 220 h x 19.41 = 4,270.20, Joana (4) 3,143.90, Marcos (5)
# 220 h x 22.95 = 5,049.00 (not 220 x Joana's 3,143.90 = 691,658.00 or Pedro's 4,270.20).
"$FOLHA" init --demo "$WORK/pago.fdb" >/dev/null 2>&1 || fail "init --demo falhou"
cp "$WORK/pago.fdb" "$WORK/pago_um.fdb"
for c in 3 4 5; do
    "$FOLHA" ferias --colaborador "$c" $FERIAS --banco "$WORK/pago_um.fdb" >/dev/null 2>&1 || fail "férias de $c sozinho"
done
"$FOLHA" ferias --colaborador 3,4,5 $FERIAS --banco "$WORK/pago.fdb" >"$WORK/err" 2>&1 || fail "lote 3,4,5: $(cat "$WORK/err")"
linhas() {
    for t in QRH_EMP_TFERIAS QRH_EMP_TFERIASREF QRH_EMP_TFERIASBASECALC; do
        printf '%s\n' "set list on;" "select * from $t order by 1, 2, 3, 4;" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1
    done
}
linhas "$WORK/pago_um.fdb" >"$WORK/pago_um.txt"
linhas "$WORK/pago.fdb" >"$WORK/pago.txt"
cmp -s "$WORK/pago_um.txt" "$WORK/pago.txt" ||
    fail "o lote 3,4,5 gravou outras linhas que cada férias sozinha: $(diff "$WORK/pago_um.txt" "$WORK/pago.txt" | head -c 600)"
[ "$(sql "$WORK/pago.fdb" "select BDCODCOL || '=' || BDSALBASEHEFE from QRH_EMP_TFERIAS where BDINIPERGOZOFE = '2026-03-02' order by BDCODCOL;")" = "3=4270.20004=3143.90005=5049.0000" ] ||
    fail "a base de horas extras das férias do lote: $(sql "$WORK/pago.fdb" "select BDCODCOL || '=' || BDSALBASEHEFE from QRH_EMP_TFERIAS where BDINIPERGOZOFE = '2026-03-02' order by BDCODCOL;")"

# Run again: every vacation of the list is stored already (refused, nothing changes); with
# --recalcular the stored ones are calculated again, the others refused, and the receipts stay the same.
out=$("$FOLHA" ferias --colaborador 1,2 $FERIAS --banco "$WORK/lote.fdb" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "lote já gravado: saída $rc, esperado 1"
printf '%s' "$out" | grep -q "Colaborador: 2. Já há férias gravadas começando em 02/03/2026" || fail "lote já gravado: $out"
printf '%s' "$out" | grep -q "Férias gravadas de 0 de 2 colaboradores; não gravadas: 1, 2 (veja as inconsistências)." ||
    fail "lote já gravado, o resumo: $out"
out=$("$FOLHA" ferias --colaborador 1,2,29 $FERIAS --recalcular --banco "$WORK/lote.fdb" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "recálculo em lote com uma recusa: saída $rc, esperado 1"
printf '%s' "$out" | grep -q "Recibo de férias  colaborador 2  Carlos Eduardo Souza" || fail "recálculo em lote: $out"
printf '%s' "$out" | grep -q "Férias gravadas de 2 de 3 colaboradores; não gravadas: 29 (veja as inconsistências)." ||
    fail "recálculo em lote, o resumo: $out"
"$FOLHA" $READ --banco "$WORK/lote.fdb" >"$WORK/lote2.json" 2>&1
cmp -s "$WORK/um.json" "$WORK/lote2.json" || fail "o recálculo em lote mudou as férias"
# Every vacation stored: code 0.
cp "$WORK/base.fdb" "$WORK/ok.fdb"
out=$("$FOLHA" ferias --colaborador 1,2,3 $FERIAS --banco "$WORK/ok.fdb" 2>&1); rc=$?
[ "$rc" -eq 0 ] || fail "lote sem recusas: saída $rc: $out"
printf '%s' "$out" | grep -q "Férias gravadas de 3 de 3 colaboradores." || fail "lote sem recusas, o resumo: $out"
# The list's vacations are stored a batch at a time, in one transaction: one whose storage the database
# refuses in the middle of the batch (Pedro's, 3, its items refused by a trigger) leaves nothing of his,
# and the others of the batch are stored as they are alone.
cp "$WORK/base.fdb" "$WORK/falha.fdb"
run_sql "$WORK/falha.fdb" <<'EOF2'
create exception E_TESTE_LOTE 'itens recusados pelo teste';
set term ^;
create trigger T_TESTE_LOTE for QRHF_EMP_TVERBAFE before insert as
begin
  if (new.BDCODCOL = 3) then exception E_TESTE_LOTE;
end^
set term ;^
EOF2
# Pedro's vacations, their items and months and their accounting links.
PEDRO="select (select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 3) || '/' || (select count(*) from QRHF_EMP_TVERBAFE where BDCODCOL = 3) || '/' || (select count(*) from QRH_EMP_TFERIASREF where BDCODCOL = 3) || '/' || (select count(*) from TOL_QRHF_EMP_TCALC_FER where BDCODCOL = 3) from rdb\$database;"
pedro=$(sql "$WORK/falha.fdb" "$PEDRO")
cp "$WORK/falha.fdb" "$WORK/falha2.fdb"
out=$("$FOLHA" ferias --colaborador 2,3,4 $FERIAS --banco "$WORK/falha.fdb" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "lote com uma gravação recusada: saída $rc, esperado 1: $out"
printf '%s' "$out" | grep -q "Colaborador: 3. As férias não foram gravadas" || fail "lote com uma gravação recusada: $out"
printf '%s' "$out" | grep -q "Férias gravadas de 2 de 3 colaboradores; não gravadas: 3 (veja as inconsistências)." ||
    fail "lote com uma gravação recusada, o resumo: $out"
[ "$(sql "$WORK/falha.fdb" "$PEDRO")" = "$pedro" ] ||
    fail "a gravação recusada deixou linhas de Pedro: $(sql "$WORK/falha.fdb" "$PEDRO"), antes $pedro"
"$FOLHA" holerite --competencia 202603 --folha ferias --colaborador 2,4 --json --banco "$WORK/um.fdb" >"$WORK/um24.json" 2>&1
"$FOLHA" holerite --competencia 202603 --folha ferias --colaborador 2,4 --json --banco "$WORK/falha.fdb" >"$WORK/falha24.json" 2>&1
jq_is "$(cat "$WORK/falha24.json")" '[.colaboradores[].codcol]' '[2,4]'
cmp -s "$WORK/um24.json" "$WORK/falha24.json" ||
    fail "o lote com uma gravação recusada gravou outras férias: $(diff "$WORK/um24.json" "$WORK/falha24.json" | head -c 600)"
# The same on two threads: Pedro's batch is the one of Joana (4), who is stored.
out=$("$FOLHA" ferias --colaborador 2,3,4 $FERIAS --trabalhadores 2 --banco "$WORK/falha2.fdb" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "lote em dois trabalhadores com uma gravação recusada: saída $rc, esperado 1: $out"
printf '%s' "$out" | grep -q "Férias gravadas de 2 de 3 colaboradores; não gravadas: 3 (veja as inconsistências)." ||
    fail "lote em dois trabalhadores com uma gravação recusada, o resumo: $out"
[ "$(sql "$WORK/falha2.fdb" "$PEDRO")" = "$pedro" ] ||
    fail "a gravação recusada em dois trabalhadores deixou linhas de Pedro: $(sql "$WORK/falha2.fdb" "$PEDRO")"
"$FOLHA" holerite --competencia 202603 --folha ferias --colaborador 2,4 --json --banco "$WORK/falha2.fdb" >"$WORK/falha2_24.json" 2>&1
cmp -s "$WORK/um24.json" "$WORK/falha2_24.json" ||
    fail "o lote em dois trabalhadores com uma gravação recusada gravou outras férias: $(diff "$WORK/um24.json" "$WORK/falha2_24.json" | head -c 600)"
# Nothing of Pedro's was left behind, his claim neither: with the database accepting it, his vacation is
# stored as alone.
printf '%s\n' "drop trigger T_TESTE_LOTE;" | run_sql "$WORK/falha.fdb"
out=$("$FOLHA" ferias --colaborador 3 $FERIAS --banco "$WORK/falha.fdb" 2>&1); rc=$?
[ "$rc" -eq 0 ] || fail "Pedro depois do lote com a gravação recusada: saída $rc: $out"
"$FOLHA" holerite --competencia 202603 --folha ferias --colaborador 3 --json --banco "$WORK/um.fdb" >"$WORK/um3.json" 2>&1
"$FOLHA" holerite --competencia 202603 --folha ferias --colaborador 3 --json --banco "$WORK/falha.fdb" >"$WORK/falha3.json" 2>&1
cmp -s "$WORK/um3.json" "$WORK/falha3.json" || fail "as férias de Pedro depois do lote com a gravação recusada"

# A code that is not an employee refuses the whole list before anything is calculated.
cp "$WORK/base.fdb" "$WORK/recusa.fdb"
out=$("$FOLHA" ferias --colaborador 1,999 $FERIAS --banco "$WORK/recusa.fdb" 2>&1); rc=$?
[ "$rc" -eq 2 ] || fail "lote com código desconhecido: saída $rc, esperado 2"
printf '%s' "$out" | grep -q "Colaborador(es) que não existem na empresa 1: 999" || fail "lote com código desconhecido: $out"
[ "$(sql "$WORK/recusa.fdb" "select count(*) from QRH_EMP_TFERIAS where BDINIPERGOZOFE = '2026-03-02';")" = "0" ] ||
    fail "a recusa da lista gravou férias"

# One employee keeps the command's contract, now with the reason of a vacation not stored.
cp "$WORK/base.fdb" "$WORK/so.fdb"
out=$("$FOLHA" ferias --colaborador 5 $FERIAS --banco "$WORK/so.fdb" 2>&1); rc=$?
[ "$rc" -eq 1 ] || fail "férias sem valor: saída $rc, esperado 1"
printf '%s' "$out" | grep -q "Colaborador: 5. As férias não foram gravadas: o cálculo não resultou em valor a pagar" ||
    fail "férias sem valor sem o motivo: $out"
printf '%s' "$out" | tail -n 1 | grep -q "^As férias não foram gravadas.$" || fail "férias sem valor, a última linha: $out"
out=$("$FOLHA" ferias --colaborador 5 $FERIAS --json --banco "$WORK/so.fdb" 2>/dev/null); rc=$?
[ "$rc" -eq 1 ] || fail "férias sem valor --json: saída $rc, esperado 1"
jq_is "$out" '[.calculados, (.colaboradores | length), (.inconsistencias | length), .inconsistencias[0].colaborador]' '[0,0,1,5]'
jq_is "$out" '.inconsistencias[0].mensagem | test("ficaram sem valor")' 'true'
# The intermittent contract's vacation is stored with nothing to pay: told as stored, code 0.
out=$("$FOLHA" ferias --colaborador 10 $FERIAS --banco "$WORK/so.fdb" 2>&1); rc=$?
[ "$rc" -eq 0 ] || fail "férias do intermitente: saída $rc, esperado 0: $out"
printf '%s' "$out" | grep -q "Colaborador: 10. As férias foram gravadas sem valores a pagar (horista, intermitente)" ||
    fail "férias do intermitente: $out"
printf '%s' "$out" | grep -q "não foram gravadas" && fail "férias do intermitente ditas não gravadas: $out"
[ "$(sql "$WORK/so.fdb" "select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 10 and BDINIPERGOZOFE = '2026-03-02';")" = "1" ] ||
    fail "as férias do intermitente não foram gravadas"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "ok"
