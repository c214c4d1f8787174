#!/bin/sh
# `folha rescisao` on a demo database: the termination kinds, the refusals (exit 2, nothing written), a
# preview that leaves the month's payroll, the contract and the ledger as they were, and a real
# termination that registers the contract's termination and stores and posts its month.
# Usage: rescisao_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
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
expect 2 "não é trabalhado, indenizado, dispensado ou descontado" rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso pago --banco "$DB"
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
# vested period 30 x 110.00 = 3,300.00 with its third 1,100.00, the open one 4 twelfths (10 days) 1,100.00 with
# its third 366.67.
out=$("$FOLHA" $RESC40 --json 2>&1) || fail "rescisão do colaborador 40 falhou: $out"
itens40=$(printf '%s' "$out" | jq -r '[.colaboradores[0].itens[] | select(.verba == 2 or (.verba >= 500 and .verba <= 504) or .verba == 512) | "\(.verba):\(.referencia)|\(.valor)"] | join(" ")')
[ "$itens40" = "2:146.4|2200 500:90|9900 501:4|1100 502:30|3300 503:10|1100 504:0|366.67 512:0|1100" ] || fail "rescisão do horista: $itens40"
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
# 21/03/2026 (5 days, 562.67); the third of each: 3,376.00 / 3 = 1,125.33, 6,752.00 / 3 = 2,250.67 and
# 562.67 / 3 = 187.56 (3,563.56 in all).
out=$("$FOLHA" rescisao --colaborador 16 --data 2026-01-20 --motivo 11 --aviso indenizado --previa --json --banco "$DB" 2>&1) ||
    fail "prévia do colaborador 16 falhou: $out"
jq_is "$out" '[.colaboradores[0].itens[] | select(.verba == 510 or .verba == 502 or .verba == 503 or .verba == 504 or .verba == 512 or .verba == 516) | "\(.verba):\(.valor)"] | join(" ")' \
    "502:3376 510:6752 503:562.67 504:187.56 512:1125.33 516:2250.67"
jq_is "$out" '.colaboradores[0].rescisao.avos_ferias' 2

# A preview is the real termination in every figure. Each case runs on a fresh copy of the demo: the preview,
# then the real termination, and compares the two employees' objects whole. Employee 2's January is split
# between the two works of the client company.
cp "$DB" "$WORK/base.fdb"
printf '%s\n' \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 2, 202601, 1, '2026-01-01', 1, 41);" \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 2, 202601, 2, '2026-01-19', 1, 42);" \
    "commit;" | isql-fb -q -user SYSDBA "$WORK/base.fdb" >/dev/null 2>&1 || fail "linhas de tomador não inseridas"
previa_e_real() { # NAME ARGS...: $WORK/NAME.previa.json and $WORK/NAME.real.json
    nome=$1; shift
    cp "$WORK/base.fdb" "$WORK/$nome.fdb"
    "$FOLHA" rescisao "$@" --previa --json --banco "$WORK/$nome.fdb" >"$WORK/$nome.previa.json" 2>&1 ||
        fail "prévia $nome: $(cat "$WORK/$nome.previa.json")"
    "$FOLHA" rescisao "$@" --json --banco "$WORK/$nome.fdb" >"$WORK/$nome.real.json" 2>&1 ||
        fail "rescisão $nome: $(cat "$WORK/$nome.real.json")"
}
# The two objects, the shares' IRRF bases left out (a preview's share keeps the employee's whole base).
mesmo_holerite() {
    a=$(jq -S '.colaboradores[0] | del(.tomadores[]?.base_irrf)' "$WORK/$1.previa.json")
    b=$(jq -S '.colaboradores[0] | del(.tomadores[]?.base_irrf)' "$WORK/$1.real.json")
    if [ -z "$a" ] || [ "$a" = null ] || [ "$a" != "$b" ]; then
        printf '%s\n' "$a" >"$WORK/$1.a"
        printf '%s\n' "$b" >"$WORK/$1.b"
        fail "$1: a prévia difere da rescisão: $(diff "$WORK/$1.a" "$WORK/$1.b" | head -20)"
    fi
}
item() { jq -r ".colaboradores[0].itens[] | select(.verba == $2) | .valor" "$WORK/$1"; }
# 40 % of a balance, to the cent (half up).
quarenta() { awk -v s="$1" 'BEGIN { printf "%.2f", int(s * 40 + 0.5) / 100 }'; }

# Employee 8 (5,697.00 a month), agreement of art. 484-A on 25/02/2026, paid on 07/03/2026: the IRRF of
# 2026 with the reduction of Lei 15.270/2025. Taxable in the month: the 25 days of February, 5,697.00 / 28 x
# 25 = 5,086.61 (the notice and the vacation indemnified are exempt, the 13th is taxed apart). INSS of 2026:
# 1,621.00 x 7.5 % + 1,281.84 x 9 % + 1,451.43 x 12 % + 732.34 x 14 % = 121.575 + 115.3656 + 174.1716 +
# 102.5276 = 513.64. IRRF: the simplified discount gives (5,086.61 - 607.20) x 22.5 % - 675.49 = 332.38 (the
# deductions, (5,086.61 - 513.64) x 22.5 % - 675.49 = 353.43); the reduction 978.62 - 0.133145 x 5,086.61 =
# 301.36; withheld 332.38 - 301.36 = 31.02 (without the reduction, 332.38).
previa_e_real acordo --colaborador 8 --data 2026-02-25 --motivo 14 --aviso indenizado
mesmo_holerite acordo
for f in acordo.previa.json acordo.real.json; do
    jq_is "$(cat "$WORK/$f")" '.colaboradores[0] | "\(.base_irrf)|\(.inss)|\(.irrf)"' "5086.61|513.64|31.02"
done

# Employee 2's January split between two service takers: the preview shows the shares' payslip, and the
# fine is 40 % of the balance with all the month's deposits (its FGTS and its 13th salary's, on every
# share), as the informative fine item of the payslip (Lei 8.036/1990 art. 18 par. 1).
previa_e_real tomadores --colaborador 2 --data 2026-01-30 --motivo 11 --aviso indenizado
mesmo_holerite tomadores
jq_is "$(cat "$WORK/tomadores.previa.json")" '.colaboradores[0].tomadores | length' 2
for f in tomadores.previa.json tomadores.real.json; do
    saldo=$(jq -r '.colaboradores[0].rescisao.saldo_fgts' "$WORK/$f")
    jq_is "$(cat "$WORK/$f")" '.colaboradores[0].rescisao.multa_fgts' "$(quarenta "$saldo")"
    jq_is "$(cat "$WORK/$f")" '.colaboradores[0].rescisao.multa_fgts' "$(item "$f" 506)"
done

# A resignation whose notice is not worked: the 30 days are discounted, one month's salary (CLT art. 487
# par. 2), 5,697.00 x 30 / 30, outside the tax bases. Employee 8 resigns on 30/06/2026. Worked, the
# notice leaves the month as it is: INSS on 5,697.00 = 121.575 + 115.3656 + 174.1716 + 1,342.73 x 14 % =
# 599.09; IRRF: simplified (5,697.00 - 607.20) x 27.5 % - 908.73 = 490.97 (the deductions: (5,697.00 -
# 599.09) x 27.5 % - 908.73 = 493.20), less the reduction 978.62 - 0.133145 x 5,697.00 = 220.09: 270.88.
previa_e_real descontado --colaborador 8 --data 2026-06-30 --motivo 13 --aviso descontado
mesmo_holerite descontado
cp "$WORK/base.fdb" "$WORK/trabalhado.fdb"
"$FOLHA" rescisao --colaborador 8 --data 2026-06-30 --motivo 13 --aviso trabalhado --previa --json --banco "$WORK/trabalhado.fdb" >"$WORK/trabalhado.json" 2>&1 ||
    fail "prévia do aviso trabalhado: $(cat "$WORK/trabalhado.json")"
jq_is "$(cat "$WORK/descontado.real.json")" '.colaboradores[0].rescisao | "\(.aviso)|\(.aviso_dias)"' "descontado|30"
jq_is "$(cat "$WORK/descontado.real.json")" '.colaboradores[0].itens[] | select(.verba == 520) | "\(.natureza)|\(.referencia)|\(.valor)"' "desconto|30|5697"
for f in trabalhado.json descontado.real.json; do
    jq_is "$(cat "$WORK/$f")" '.colaboradores[0] | "\(.inss)|\(.irrf)"' "599.09|270.88"
done
[ "$(item trabalhado.json 520)" = "" ] || fail "o aviso trabalhado foi descontado"
liq_t=$(jq -r '.colaboradores[0].liquido' "$WORK/trabalhado.json")
liq_d=$(jq -r '.colaboradores[0].liquido' "$WORK/descontado.real.json")
[ "$(awk -v a="$liq_t" -v b="$liq_d" 'BEGIN { printf "%.2f", a - b }')" = "5697.00" ] ||
    fail "o líquido do aviso descontado: $liq_t - $liq_d, esperado 5697.00 a menos"
expect 2 "O aviso descontado só se aplica ao pedido de demissão: no motivo 11" rescisao --colaborador 8 --data 2026-01-20 --motivo 11 --aviso descontado --banco "$WORK/base.fdb"

# The FGTS balance of the statement, informed: the fine is 40 % of it with the month's deposits, which the
# statement does not hold yet; it is the balance registered with the termination.
previa_e_real saldo --colaborador 16 --data 2026-02-13 --motivo 11 --aviso indenizado --saldo-fgts 25000.00
mesmo_holerite saldo
mes=$(awk -v a="$(item saldo.real.json 19)" -v b="$(item saldo.real.json 507)" 'BEGIN { printf "%.2f", a + b }')
esperado=$(awk -v m="$mes" 'BEGIN { printf "%.2f", 25000 + m }')
jq_is "$(cat "$WORK/saldo.real.json")" '.colaboradores[0].rescisao | "\(.saldo_fgts)|\(.saldo_fgts_informado)"' "$esperado|true"
jq_is "$(cat "$WORK/saldo.real.json")" '.colaboradores[0].rescisao.multa_fgts' "$(quarenta "$esperado")"
jq_is "$(cat "$WORK/saldo.real.json")" '.colaboradores[0].rescisao.multa_fgts' "$(item saldo.real.json 506)"
[ "$(sql "$WORK/saldo.fdb" 'select BDSALDOFGTS from QRH_EMP_TRESCISAO where BDCODCOL = 16;')" = "25000.0000" ] ||
    fail "saldo informado não registrado: $(sql "$WORK/saldo.fdb" 'select BDSALDOFGTS from QRH_EMP_TRESCISAO where BDCODCOL = 16;')"
for v in 1,5 -3.00 10.001 abc; do
    expect 2 "saldo-fgts" rescisao --colaborador 16 --data 2026-02-13 --motivo 11 --aviso indenizado --saldo-fgts "$v" --previa --banco "$WORK/base.fdb"
done

# Employee 20 came back on 20/12/2025 from a work-accident leave ended on 19/12/2025: her job is guaranteed
# until 19/12/2026 (Lei 8.213/1991 art. 118). Her dismissal without cause is warned of; her resignation is not.
out=$("$FOLHA" rescisao --colaborador 20 --data 2026-02-10 --motivo 11 --aviso indenizado --previa --banco "$WORK/base.fdb" 2>&1) ||
    fail "prévia do colaborador 20: $out"
printf '%s' "$out" | grep -q "o colaborador 20 tem estabilidade no emprego até 19/12/2026" || fail "sem o aviso da estabilidade: $out"
out=$("$FOLHA" rescisao --colaborador 20 --data 2026-02-10 --motivo 11 --aviso indenizado --previa --json --banco "$WORK/base.fdb" 2>&1)
jq_is "$out" '.colaboradores[0].rescisao.avisos | length' 1
out=$("$FOLHA" rescisao --colaborador 20 --data 2026-02-10 --motivo 13 --aviso trabalhado --previa --json --banco "$WORK/base.fdb" 2>&1)
jq_is "$out" '.colaboradores[0].rescisao.avisos | length' 0

# The vacation at a termination with its averages, and the vacation provision of the termination month, in
# both orders: the month's provision stored before the termination and calculated again, or calculated only
# after it. Each acquisition period counts what the termination paid for it, the vacation and its third, on
# the items of its kind, and nothing of it is written off as unpaid.
#   Carlos (2, 4,874.10 in 2026, admitted on 17/08/2009), dismissed on 20/01/2026 with 30 + 3 x 16 = 78
#   days of notice, projected to 08/04/2026, January's launch sheet left out (no variable pay in the
#   termination month). His variable pay of the 12 months 02/2025 to 01/2026 under the union's plan:
#   overtime 300.00 + 90.00 (02/2025), 150.00 (05), 60.00 (08) = 600.00, the higher of / 12 = 50.00 and of
#   its 6 highest months / 6 = 100.00; its paid rest 78.00 + 30.00 + 12.00 = 120.00 / 12 = 10.00; night work
#   9 x 50.00 = 450.00 / 12 = 37.50: averages of a month 147.50 (CLT art. 142 §§1, 3, 5).
#   The vested period 17/08/2024-16/08/2025, 30 days: 4,874.10, averages 147.50 / 30 x 30 = 147.50, third
#   (4,874.10 + 147.50) / 3 = 1,673.87. The running one from 17/08/2025, 8 twelfths to the projection
#   (17/03-08/04 is 23 days): 20 days, 4,874.10 / 30 x 20 = 3,249.40, averages 147.50 / 30 x 20 = 98.33,
#   third (3,249.40 + 98.33) / 3 = 1,115.91.
#   Eliane (16, above): the doubled period 11/01/2024-10/01/2025 6,752.00 and 2,250.67, the vested one
#   11/01/2025-10/01/2026 3,376.00 and 1,125.33.
"$FOLHA" init --demo "$WORK/prov.fdb" >/dev/null 2>&1 || fail "init --demo prov.fdb falhou"
printf '%s\n' "delete from QRHF_EMP_TPLANLANC where BDCODCOL = 2 and BDCOMPLANC = 202601;" "commit;" |
    isql-fb -q -user SYSDBA "$WORK/prov.fdb" >/dev/null 2>&1 || fail "lançamentos de janeiro não excluídos"
for ordem in antes depois; do
    cp "$WORK/prov.fdb" "$WORK/prov.$ordem.fdb"
    [ "$ordem" = antes ] && { "$FOLHA" provisao --competencia 202601 --tipo ferias --colaborador 2,16 --banco "$WORK/prov.$ordem.fdb" >/dev/null 2>&1 ||
        fail "provisão de 202601 antes da rescisão"; }
    for col in 2 16; do
        "$FOLHA" rescisao --colaborador $col --data 2026-01-20 --motivo 11 --aviso indenizado --json --banco "$WORK/prov.$ordem.fdb" \
            >"$WORK/prov.$ordem.$col.json" 2>&1 || fail "rescisão de $col ($ordem): $(cat "$WORK/prov.$ordem.$col.json")"
    done
    jq_is "$(cat "$WORK/prov.$ordem.2.json")" '[.colaboradores[0].itens[] | select(.verba >= 502 and .verba <= 516 and .verba != 505 and .verba != 506 and .verba != 507 and .verba != 508) | "\(.verba):\(.referencia)|\(.valor)"] | join(" ")' \
        "502:30|4874.1 513:30|147.5 503:20|3249.4 515:20|98.33 504:0|1115.91 512:0|1673.87"
    "$FOLHA" provisao --competencia 202601 --tipo ferias --colaborador 2,16 --recalcular --json --detalhes --banco "$WORK/prov.$ordem.fdb" \
        >"$WORK/prov.$ordem.json" 2>&1 || fail "provisão de 202601 ($ordem): $(cat "$WORK/prov.$ordem.json")"
    # Per employee and period: the vacation and third paid in the month, the third written off (the third
    # provisioned less the third paid) and the closing balance.
    jq_is "$(cat "$WORK/prov.$ordem.json")" '[.colaboradores[] | .codcol as $c | .periodos[] | "\($c) \(.aquisitivo_inicio) " +
        ([.linhas[] | select(.tipo == "tpFerPagoMes") | "\(.ferias)|\(.um_terco)"] | join("")) + " " + (.saldo | tostring)] | join(", ")' \
        "2 2024-08-17 5021.6|1673.87 0, 2 2025-08-17 3347.73|1115.91 0, 16 2024-01-11 6752|2250.67 0, 16 2025-01-11 3376|1125.33 0"
    # The vested period's third was provisioned in full (1,673.87 and 1,125.33): none of it is adjusted away.
    jq_is "$(cat "$WORK/prov.$ordem.json")" '[.colaboradores[] | .periodos[] | select(.aquisitivo_inicio == "2024-08-17" or .aquisitivo_inicio == "2025-01-11") | .linhas[] | select(.tipo == "tpFerAcertoPagto") | .um_terco | tostring] | join(" ")' "0 0"
done
cmp -s "$WORK/prov.antes.json" "$WORK/prov.depois.json" || fail "a provisão difere com a rescisão antes ou depois: $(diff "$WORK/prov.antes.json" "$WORK/prov.depois.json" | head -5)"

# Every kind of vacation at the termination takes the averages of the variable pay, the doubled one twice.
# Eliane (16) is given night work of 60.00 in each month from 02/2025 to 12/2025: over the 12 months
# 02/2025 to 01/2026, 11 x 60.00 = 660.00 / 12 = 55.00 a month. Dismissed on 20/01/2026 (above):
#   doubled 30 days: 55.00 / 30 x 30 x 2 = 110.00, third (6,752.00 + 110.00) / 3 = 2,287.33;
#   vested 30 days: 55.00, third (3,376.00 + 55.00) / 3 = 1,143.67;
#   proportional 5 days (the twelfths only the projected notice gives): 55.00 / 30 x 5 = 9.17, third
#   (562.67 + 9.17) / 3 = 190.61.
cp "$WORK/prov.fdb" "$WORK/medias16.fdb"
for m in 202502 202503 202504 202505 202506 202507 202508 202509 202510 202511 202512; do
    echo "INSERT INTO QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDVALVFN) VALUES (1, 16, $m, 10, 60.00);"
done | { cat; echo "commit;"; } | isql-fb -q -user SYSDBA "$WORK/medias16.fdb" >/dev/null 2>&1 || fail "adicional noturno de 16 não inserido"
out=$("$FOLHA" rescisao --colaborador 16 --data 2026-01-20 --motivo 11 --aviso indenizado --json --banco "$WORK/medias16.fdb" 2>&1) ||
    fail "rescisão de 16 com médias: $out"
jq_is "$out" '[.colaboradores[0].itens[] | select(.verba >= 502 and .verba <= 516 and .verba != 505 and .verba != 506 and .verba != 507 and .verba != 508) | "\(.verba):\(.referencia)|\(.valor)"] | join(" ")' \
    "502:30|3376 510:30|6752 513:30|55 514:30|110 503:5|562.67 515:5|9.17 504:0|190.61 512:0|1143.67 516:0|2287.33"
# The running period's line carries its averages and its third.
linhas=$(sql "$WORK/medias16.fdb" "select BDCODVER || ':' || cast(BDVALVFND as numeric(18,2)) || ';' from QRHF_EMP_TVERBAFN_DET where BDCODCOL = 16 and BDREFFN = 202601 and BDTIPODETFND = 3 and BDORDEMDETALHE = 20260111 order by BDCODVER;")
[ "$linhas" = "503:562.67;504:190.61;515:9.17;" ] || fail "linhas do período em curso: $linhas"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "rescisao: ok"
