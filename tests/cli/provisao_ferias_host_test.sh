#!/bin/sh
# `folha provisao --tipo ferias` on a demo database with stored vacation-provision months written by SQL:
# bad usage refused with code 2; --consulta reads the month back per employee and acquisition period,
# in text and JSON, with saldo = saldo_anterior + provisao - pago + ajuste per period, per employee and
# in the totals (vacation pay with its third, and each charge); --verifica finds nothing in a month that
# carries over (exit 0), and lists the difference of a closing balance that does not (exit 1), with the
# month's debit and credit. A real run of 01/2026 on a fresh demo database calculates, stores and posts
# every employee, checks with no difference, a recalculation stores the same month, and the month is posted
# again and deleted.
# Usage: provisao_ferias_host_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$2" | jq -r "$1")
    [ "$got" = "$3" ] || fail "$1: '$got' (esperado '$3')"
}

DB="$WORK/pfer.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

expect 2 '"15" não é uma provisão; use --tipo 13 (a provisão de 13º salário) ou --tipo ferias' \
    provisao --competencia 202603 --tipo 15 --banco "$DB"
expect 2 "não se usam juntas" provisao --competencia 202603 --tipo ferias --consulta --verifica --banco "$DB"
expect 2 "--verifica só confere a provisão gravada" provisao --competencia 202603 --tipo ferias --verifica \
    --trabalhadores 2 --banco "$DB"
expect 2 "Não há provisão de férias gravada em 03/2026 na empresa 1 (calcule-a com folha provisao --competencia 202603 --tipo ferias)" \
    provisao --competencia 202603 --tipo ferias --consulta --banco "$DB"
# Nor is there anything to check in it.
expect 2 "Não há provisão de férias gravada em 03/2026 na empresa 1" \
    provisao --competencia 202603 --tipo ferias --verifica --banco "$DB"

# Period 01/06/2025 to 31/05/2026. February opens the company's provision (200.00 + third 66.67) and adds
# its twelfth (100.00 + 33.33, FGTS 10.67); March adds its twelfth and pays 50.00 + 16.67 (employee 1),
# and revalues a payment by -10.00 (employee 2).
line() { # employee, line type, month, vacation, third, FGTS
    echo "insert into QRHF_EMP_TPROVISAOFERIAS (BDCODEMP, BDCODCOL, BDLINHAPFER, BDINIPERAQUISPFER, BDDATAVENCPFER, BDREFPFER, BDFERIASPFER, BDUMTERCOPFER, BDFGTSPFER, BDTOTPFER) values (1, $1, $2, '2025-06-01', '2026-05-31', $3, $4, $5, $6, $4 + $5 + $6);"
}
{
    for c in 1 2; do
        line $c 0 202602 300 100 10.67
        line $c 12 202602 200 66.67 0
        line $c 4 202602 100 33.33 10.67
        line $c 3 202602 300 100 10.67
        line $c 0 202603 400 133.33 21.34
        line $c 4 202603 100 33.33 10.67
    done
    line 1 11 202603 50 16.67 0
    line 1 3 202603 350 116.66 21.34
    line 2 8 202603 -10 0 0
    line 2 3 202603 410 133.33 21.34
} | run_sql "$DB"

out=$("$FOLHA" provisao --competencia 202603 --tipo ferias --consulta --json --banco "$DB" 2>&1) ||
    fail "--consulta --json: $out"
jq_is '.provisao' "$out" ferias
jq_is '.calculados' "$out" 2
jq_is '[.colaboradores[].codcol] | join(",")' "$out" 1,2
jq_is '.colaboradores[0].periodos | length' "$out" 1
jq_is '.colaboradores[0].periodos[0] | [.aquisitivo_inicio, .aquisitivo_fim, .avos] | join("|")' "$out" \
    "2025-06-01|2026-05-31|10"
jq_is '.colaboradores[0].periodos[0] | [.saldo_anterior, .provisao, .pago, .ajuste, .saldo] | map(tostring) | join("|")' \
    "$out" "400|133.33|66.67|0|466.66"
jq_is '.colaboradores[1].periodos[0].ajuste' "$out" 10
jq_is '.colaboradores[0].periodos[0].encargos.fgts | [.saldo_anterior, .provisao, .saldo] | map(tostring) | join("|")' \
    "$out" "10.67|10.67|21.34"
jq_is '.colaboradores[0].periodos[0].linhas | map(.tipo) | join(",")' "$out" \
    "tpFerPrincipal,tpFerSaldo,tpFer_1_12Avos,tpFerPagoMes"
# The identity, per period, per employee and in the totals, for the vacation pay and every charge.
ident='def ok: ((.saldo_anterior + .provisao - .pago + .ajuste) * 100 | round) == (.saldo * 100 | round);
       def todos: [., .encargos.fgts, .encargos.inss, .encargos.outros_encargos] | map(ok) | all;'
jq_is "$ident [.colaboradores[].periodos[] | todos] | all" "$out" true
jq_is "$ident [.colaboradores[] | todos] | all" "$out" true
jq_is "$ident .totais | todos" "$out" true
for m in saldo_anterior provisao pago ajuste saldo; do
    jq_is "(([.colaboradores[].$m] | add) * 100 | round) == (.totais.$m * 100 | round)" "$out" true
done
jq_is '.totais.saldo' "$out" 1009.99
expect 0 "2025 a 31/05/2026" provisao --competencia 202603 --tipo ferias --consulta --banco "$DB"
out=$("$FOLHA" provisao --competencia 202603 --tipo ferias --consulta --colaborador 2 --json --banco "$DB" 2>&1)
jq_is '[.colaboradores[].codcol] | join(",")' "$out" 2

# The month carries over: nothing found, exit 0, with what the month posts.
out=$("$FOLHA" provisao --competencia 202603 --tipo ferias --verifica --banco "$DB" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "--verifica de um mês coerente: saída $rc: $out"
printf '%s' "$out" | grep -q "Nenhuma inconsistência encontrada!" || fail "--verifica sem a confirmação: $out"
printf '%s' "$out" | grep -q "Debito ->210,00 (Férias)" || fail "--verifica sem o débito das férias: $out"
# Employee 2's March balance 5.00 above what February and March's lines give.
echo "update QRHF_EMP_TPROVISAOFERIAS set BDFERIASPFER = 415 where BDCODCOL = 2 and BDREFPFER = 202603 and BDLINHAPFER = 3;" |
    run_sql "$DB"
out=$("$FOLHA" provisao --competencia 202603 --tipo ferias --verifica --json --banco "$DB" 2>&1)
rc=$?
[ $rc -eq 1 ] || fail "--verifica com diferença: saída $rc (esperado 1): $out"
jq_is '.diferencas' "$out" 1
jq_is '[.verificacao[] | select(.tipo == "erro")][0] | [.mensagem, (.detalhes | join("; "))] | join(": ")' "$out" \
    "Férias: Empresa 1; Colaborador 2; Período aquisitivo 01/06/2025; Existe diferença no saldo final do mês atual"
jq_is '[.verificacao[] | select(.complemento == "Total Contabilização") | .mensagem] | join(",")' "$out" \
    "Debito ->298,00,Credito ->0,00"
expect 0 "0 diferença" provisao --competencia 202603 --tipo ferias --verifica --colaborador 1 --banco "$DB"

# A real run: the company's first provision month (the period of 2025 at ten twelfths: opening balance
# 2,963.13 + 987.71 of third, what the vacation simulated in December gave for its nine twelfths; the
# twelfth 345.20 + 115.07), then the same month again.
DB2="$WORK/pfer2.fdb"
"$FOLHA" init --demo "$DB2" >/dev/null 2>&1 || fail "init --demo $DB2 falhou"
out=$("$FOLHA" provisao --competencia 202601 --tipo ferias --json --banco "$DB2" 2>/dev/null) ||
    fail "provisao 202601 --json: $out"
jq_is '.calculados' "$out" 28
jq_is '.colaboradores[0].periodos | map(.aquisitivo_inicio) | join(",")' "$out" "2024-04-02,2025-04-02"
jq_is '.colaboradores[0].periodos[1] | [.avos, .saldo_anterior, .provisao] | map(tostring) | join("|")' "$out" \
    "10|3950.84|460.27"
jq_is '.contabilizacao.debito == .contabilizacao.credito' "$out" true
expect 0 "Nenhuma inconsistência encontrada!" provisao --competencia 202601 --tipo ferias --verifica --banco "$DB2"
antes=$("$FOLHA" provisao --competencia 202601 --tipo ferias --consulta --json --banco "$DB2" 2>/dev/null)
"$FOLHA" provisao --competencia 202601 --tipo ferias --recalcular --banco "$DB2" >/dev/null 2>&1 ||
    fail "provisao 202601 --recalcular"
depois=$("$FOLHA" provisao --competencia 202601 --tipo ferias --consulta --json --banco "$DB2" 2>/dev/null)
[ "$antes" = "$depois" ] || fail "o mês calculado de novo difere"
# The stored month posted again with the accounting configuration in force, then deleted.
debito=$(printf '%.2f' "$(printf '%s' "$depois" | jq -r '.contabilizacao.debito')")
expect 0 "débito $debito, crédito $debito" recontabilizar --de 202601 --ate 202601 --folha provisao-ferias --sim \
    --banco "$DB2"
expect 0 "28 colaborador(es) excluído(s)" excluir --competencia 202601 --folha provisao-ferias --sim --banco "$DB2"
expect 2 "Não há provisão de férias gravada em 01/2026" provisao --competencia 202601 --tipo ferias --consulta \
    --banco "$DB2"
[ "$failures" -eq 0 ] || { echo "$failures falha(s)"; exit 1; }
echo "ok"
