#!/bin/sh
# `folha rescisao` on a demo database: the termination kinds, the refusals (exit 2, nothing written), a
# preview that leaves the month's payroll, the contract and the ledger as they were, and a real
# termination that registers the contract's termination and stores and posts its month.
# Usage: rescisao_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
jq_is() {
    got=$(printf '%s' "$1" | jq -r "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}

DB="$WORK/resc.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

out=$("$FOLHA" rescisao --motivos --json --banco "$DB" 2>&1) || fail "--motivos falhou: $out"
jq_is "$out" '.motivos | length' 5
jq_is "$out" '.motivos[0].codigo' 11
jq_is "$out" '.motivos[0].descricao' "Dispensa sem justa causa"
jq_is "$out" '.motivos[3].descricao' "Acordo entre as partes (art. 484-A da CLT)"

# What the ledger, the month and the contracts hold before any request: refusals and the preview keep them.
estado() {
    sql "$DB" "select (select count(*) from QSUC_EMPRESAS_TLAN) || '/' || (select count(*) from QRHF_EMP_TFOLHANORMAL) || '/' || (select count(*) from QRH_EMP_TRESCISAO) || '/' || (select count(*) from QRH_EMP_TRESCISAO_PREP) from RDB\$DATABASE;"
}
antes=$(estado)

expect 2 "Motivo de rescisão 99 não cadastrado" rescisao --colaborador 4 --data 2026-01-20 --motivo 99 --aviso indenizado --banco "$DB"
expect 2 "anterior à admissão" rescisao --colaborador 4 --data 2018-01-20 --motivo 11 --aviso indenizado --banco "$DB"
expect 2 "gravada, posterior à rescisão" rescisao --colaborador 4 --data 2025-11-20 --motivo 11 --aviso indenizado --banco "$DB"
expect 2 "já tem rescisão registrada em 20/01/2026" rescisao --colaborador 28 --data 2026-01-31 --motivo 11 --aviso indenizado --banco "$DB"
expect 2 "já tem rescisão registrada" rescisao --colaborador 28 --data 2026-01-31 --motivo 11 --aviso indenizado --previa --banco "$DB"
expect 2 "não é trabalhado, indenizado ou dispensado" rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso pago --banco "$DB"
expect 2 "O aviso dispensado só se aplica ao pedido de demissão: no motivo 11" rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso dispensado --banco "$DB"
expect 2 "posterior à da rescisão" rescisao --colaborador 4 --data 2026-01-20 --data-aviso 2026-01-25 --motivo 11 --aviso trabalhado --banco "$DB"
expect 2 "não é uma data AAAA-MM-DD válida" rescisao --colaborador 4 --data 2026-02-30 --motivo 11 --aviso indenizado --banco "$DB"
[ "$(estado)" = "$antes" ] || fail "uma recusa gravou algo: $antes -> $(estado)"

# The preview of employee 4 (admitted on 05/11/2018, 3,143.90 a month in 2026): 7 full years give 51 days of notice,
# projected to 12/03/2026; 2 twelfths of 13th (January, February) and 4 of vacation (from 05/11/2025).
out=$("$FOLHA" rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso indenizado --previa --json --banco "$DB" 2>&1) ||
    fail "prévia falhou: $out"
jq_is "$out" '.folha' previa-rescisao
jq_is "$out" '.competencia' 202601
jq_is "$out" '.colaboradores[0].codcol' 4
jq_is "$out" '.colaboradores[0].rescisao.data' 2026-01-20
jq_is "$out" '.colaboradores[0].rescisao.motivo' 11
jq_is "$out" '.colaboradores[0].rescisao.aviso' indenizado
jq_is "$out" '.colaboradores[0].rescisao.aviso_dias' 51
jq_is "$out" '.colaboradores[0].rescisao.projecao' 2026-03-12
jq_is "$out" '.colaboradores[0].rescisao.avos_13' 2
jq_is "$out" '.colaboradores[0].rescisao.avos_ferias' 4
jq_is "$out" '.colaboradores[0].itens[] | select(.verba == 500) | "\(.referencia)|\(.valor)"' "51|5344.63"
jq_is "$out" '.colaboradores[0].itens[] | select(.verba == 501) | "\(.referencia)|\(.valor)"' "2|523.98"
# The proportional vacation paid is the 4 twelfths reported: 10 days.
jq_is "$out" '.colaboradores[0].itens[] | select(.verba == 503) | "\(.referencia)|\(.valor)"' "10|1047.97"
previa=$out
[ "$(estado)" = "$antes" ] || fail "a prévia alterou a folha, o razão ou o contrato: $antes -> $(estado)"
[ "$(sql "$DB" 'select count(*) from QRHF_EMP_TFOLHANORMAL_PREV_RESC where BDCODCOL = 4;')" = "1" ] || fail "prévia não gravada"

# The real termination: registered, its month stored and posted, the same items as the preview.
out=$("$FOLHA" rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso indenizado --json --banco "$DB" 2>&1) ||
    fail "rescisão falhou: $out"
jq_is "$out" '.folha' rescisao
jq_is "$out" '.calculados' 1
jq_is "$out" '.colaboradores[0].rescisao.aviso_dias' 51
jq_is "$out" '.colaboradores[0].rescisao.projecao' 2026-03-12
jq_is "$out" '.colaboradores[0].itens[] | select(.verba == 500) | "\(.referencia)|\(.valor)"' "51|5344.63"
[ "$(printf '%s' "$out" | jq -c '[.colaboradores[0].itens[] | {verba, valor}]')" = "$(printf '%s' "$previa" | jq -c '[.colaboradores[0].itens[] | {verba, valor}]')" ] ||
    fail "a rescisão e a prévia diferem: $(printf '%s' "$out" | jq -c '.colaboradores[0].itens') / $(printf '%s' "$previa" | jq -c '.colaboradores[0].itens')"
[ "$(sql "$DB" "select BDDATARESCISAO || '|' || BDCODPRES || '|' || BDPROJECAOAVISO from QRH_EMP_TRESCISAO where BDCODCOL = 4;")" = "2026-01-20|11|2026-03-12" ] ||
    fail "rescisão registrada: $(sql "$DB" 'select * from QRH_EMP_TRESCISAO where BDCODCOL = 4;')"
[ "$(sql "$DB" 'select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 4 and BDREFFN = 202601;')" = "1" ] || fail "folha não gravada"
[ "$(sql "$DB" 'select count(*) from TOL_QRHF_EMP_TCALC_FN where BDCODCOL = 4 and BDREFFN = 202601;')" != "0" ] || fail "folha não contabilizada"
expect 2 "já tem rescisão registrada em 20/01/2026" rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso indenizado --banco "$DB"

# The twelfths reported are those the payslip pays. Employee 1 (admitted on 02/04/2012, 3,850.00 + 5.5 % =
# 4,061.75 in 2026) has 30 + 3 x 13 = 69 days of notice, projected to 30/03/2026: her period from 02/04/2025
# runs 11 months and 29 days (15 or more: a twelfth), 12/12 of proportional vacation, 30 days = 4,061.75,
# though it ends on 01/04/2026; of the 13th, January to March: 3.
out=$("$FOLHA" rescisao --colaborador 1 --data 2026-01-20 --motivo 11 --aviso indenizado --previa --json --banco "$DB" 2>&1) ||
    fail "prévia do colaborador 1 falhou: $out"
jq_is "$out" '.colaboradores[0].rescisao.avos_ferias' 12
jq_is "$out" '.colaboradores[0].rescisao.avos_13' 3
jq_is "$out" '.colaboradores[0].itens[] | select(.verba == 503) | "\(.referencia)|\(.valor)"' "30|4061.75"
# Employee 16 (3,200.00 + 5.5 % = 3,376.00 in 2026, admitted on 11/01/2016) did not get the vacation of
# 11/01/2024-10/01/2025 by 10/01/2026: it is paid in double (CLT art. 137), 30 days x 3,376.00 / 30 x 2 =
# 6,752.00, besides the due period of 11/01/2025-10/01/2026 (3,376.00) and 2/12 to the projection on
# 21/03/2026 (5 days, 562.67); the third of the three: 10,690.67 / 3 = 3,563.56.
out=$("$FOLHA" rescisao --colaborador 16 --data 2026-01-20 --motivo 11 --aviso indenizado --previa --json --banco "$DB" 2>&1) ||
    fail "prévia do colaborador 16 falhou: $out"
jq_is "$out" '[.colaboradores[0].itens[] | select(.verba == 510 or .verba == 502 or .verba == 503 or .verba == 504) | "\(.verba):\(.valor)"] | join(" ")' \
    "502:3376 510:6752 503:562.67 504:3563.56"
jq_is "$out" '.colaboradores[0].rescisao.avos_ferias' 2

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "rescisao: ok"
