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

# Employee 40 is hourly: 15.00 an hour for 220 hours a month (44 a week), admitted on 05/01/2004, with 22 years of
# salary history and of acquisition periods, each enjoyed but the last (05/01/2025 to 04/01/2026). The clerk has
# prepared his termination (GRRF issued, Saturdays worked).
printf '%s\n' "INSERT INTO QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDCPFCOL, BDMATRICULA, BDSEXOCOL, BDDATANASCCOL, BDDATAADMCOL, BDREFADMCOL, BDTIPOCOL, BDCLASSECOL, BDCONTRCOL, BDCATEGORIACOL, BDSALCOL, BDHORASMESCOL, BDHORASSEMCOL, BDINTERMITENTE, BDAULISTA, BDCODCONTRATO, BDCODSINTRAB, BDCODPLAFUC, BDCODTFUC, BDPERCFGTSCOL, BDINCIDINSALUB, BDPERCADICINSALUB, BDCALCVALETRANSP) VALUES (1, 40, 'Horista', '100.400.000-40', '000040', 'M', '1970-01-10', '2004-01-05', 200401, 2, 0, 0, 101, 15.00, 220, 44, 'FALSE', 'FALSE', 0, 1, 1, 1, 8.0000, 'FALSE', 0, 'FALSE');" \
    "INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) VALUES (1, 40, '2004-01-05', '2004-01-05', 15.00, 1);" \
    "INSERT INTO QRH_EMP_TRESCISAO_PREP (BDCODEMP, BDCODCOL, BDGRRF, BDTRABALHASABADO) VALUES (1, 40, 1, 'TRUE');" \
    "SET TERM ^;" \
    "EXECUTE BLOCK AS DECLARE ANO INTEGER = 2004; BEGIN WHILE (ANO <= 2025) DO BEGIN
       INSERT INTO QRH_EMP_TCOLCON_CALCDIA (BDCODEMP, BDCODCOL, BDDATACOL, BDSALBASECOL) VALUES (1, 40, CAST(:ANO || '-01-05' AS DATE), 15.00);
       IF (ANO <= 2024) THEN INSERT INTO QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDDATAPAGFE)
         VALUES (1, 40, CAST(:ANO || '-01-05' AS DATE), 1, CAST((:ANO + 1) || '-01-04' AS DATE), CAST((:ANO + 1) || '-03-02' AS DATE), CAST((:ANO + 1) || '-03-31' AS DATE), 30, 0, 0, CAST((:ANO + 1) || '-02-27' AS DATE));
       ANO = ANO + 1; END END^" \
    "CREATE EXCEPTION E_RECUSA_40 'folha do colaborador 40 recusada'^" \
    "CREATE TRIGGER T_RECUSA_40 FOR QRHF_EMP_TFOLHANORMAL BEFORE INSERT OR UPDATE AS BEGIN IF (NEW.BDCODCOL = 40) THEN EXCEPTION E_RECUSA_40; END^" \
    "SET TERM ;^" "COMMIT;" | timeout 120 isql-fb -q -user SYSDBA "$DB" >"$WORK/emp40.log" 2>&1 || fail "colaborador 40: $(cat "$WORK/emp40.log")"
RESC40="rescisao --colaborador 40 --data 2026-01-20 --motivo 11 --aviso indenizado --banco $DB"
preparo40() {
    sql "$DB" "select BDGRRF || '|' || BDTRABALHASABADO || '|' || BDTIPOAVISOPREVIO || '|' || BDDIASAVISOIND from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 40;"
}
antes40=$(preparo40)
# His month cannot be stored (the database refuses his payroll): the termination is not left registered, and the
# clerk's preparation is as it was.
expect 1 "não registrada: a folha do mês não foi gravada" $RESC40
[ "$(sql "$DB" 'select count(*) from QRH_EMP_TRESCISAO where BDCODCOL = 40;')" = "0" ] || fail "rescisão do colaborador 40 registrada sem a folha do mês"
[ "$(preparo40)" = "$antes40" ] || fail "preparação do colaborador 40: $antes40 -> $(preparo40)"
[ "$(sql "$DB" 'select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 40;')" = "0" ] || fail "folha do colaborador 40 gravada"
printf '%s\n' "DROP TRIGGER T_RECUSA_40;" "COMMIT;" | timeout 120 isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1
# Stored: his month is 220 x 15.00 = 3,300.00 (110.00 a day, 275.00 a twelfth). The balance of salary is the 20 days
# worked, 20 x 44 / 6 = 146.67 hours (146h40) x 15.00 = 2,200.00; 22 full years give 30 + 66 days of notice, capped at
# 90: 90 x 110.00 = 9,900.00, projected to 20/04/2026; the 13th for January to April: 4 x 275.00 = 1,100.00; the
# vested period 30 x 110.00 = 3,300.00, the open one 4 twelfths (10 days) 1,100.00, and their third 4,400.00 / 3.
out=$("$FOLHA" $RESC40 --json 2>&1) || fail "rescisão do colaborador 40 falhou: $out"
itens40=$(printf '%s' "$out" | jq -r '[.colaboradores[0].itens[] | select(.verba == 2 or (.verba >= 500 and .verba <= 504)) | "\(.verba):\(.referencia)|\(.valor)"] | join(" ")')
[ "$itens40" = "2:146.4|2200 500:90|9900 501:4|1100 502:30|3300 503:10|1100 504:0|1466.67" ] || fail "rescisão do horista: $itens40"
[ "$(sql "$DB" "select BDDATARESCISAO || '|' || BDPROJECAOAVISO from QRH_EMP_TRESCISAO where BDCODCOL = 40;")" = "2026-01-20|2026-04-20" ] ||
    fail "rescisão do colaborador 40 não registrada"
[ "$(sql "$DB" "select BDGRRF || '|' || BDTRABALHASABADO from QRH_EMP_TRESCISAO_PREP where BDCODCOL = 40;")" = "1|TRUE" ] ||
    fail "a preparação do colaborador 40 perdeu o que o departamento pessoal decidiu"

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
