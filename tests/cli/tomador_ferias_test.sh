#!/bin/sh
# A month's normal payroll split among service takers puts the vacation's tax figures (the IRRF and INSS
# bases and taxes of the vacation paid in the month, withheld by its own receipt) on the shares that took
# the vacation's days, as the vacation's pay items and tax items go: employee 1, at taker 1 from 01/01,
# taker 2 from 11/01 and taker 3 from 22/01, on vacation for 30 days from 16/01/2026.
# Usage: tomador_ferias_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/demo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null || { echo "init --demo falhou"; exit 1; }
run_sql "$DB" <<'EOF'
INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 96, '9.01', 'Obra Teste Norte', 1);
INSERT INTO CENTROS_TPCC (BDCODCENTRO, BDCODTPCC, BDCTALON, BDNOMCTA, BDTIPO) VALUES (1, 97, '9.02', 'Obra Teste Sul', 1);
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 1, 202601, 1, '2026-01-01', 1, 96);
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 1, 202601, 2, '2026-01-11', 1, 97);
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 1, 202601, 3, '2026-01-22', 1, 2);
update QRHF_BASE_TEMPCALC set BDINIFERVESPERAEMP = 'TRUE' where BDCODEMP = 1;
EOF
"$FOLHA" ferias --colaborador 1 --inicio 2026-01-16 --dias 30 --banco "$DB" >"$WORK/ferias" 2>&1 ||
    fail "as férias de 16/01/2026: $(head -c 300 "$WORK/ferias")"
"$FOLHA" calcular --competencia 202601 --colaborador 1 --banco "$DB" >"$WORK/normal" 2>&1 ||
    fail "a folha normal de 01/2026: $(head -c 300 "$WORK/normal")"

# The vacation's January figures, from its receipt: IRRF base 4,942.92 and IRRF 210.92; INSS base
# 2,960.07 (its 16 days of January with their third) and INSS 243.81.
is "vacation's January figures" \
    "$(sql "$DB" "select BDBASEIRRFE || '|' || BDVALORIRRFE || '|' || BDBASEINSSRFE || '|' || BDVALORINSSRFE from QRH_EMP_TFERIASREF where BDCODCOL = 1 and BDREFFE = 202601;")" \
    "4942.9200|210.9200|2960.0700|243.8100"
# January's vacation days, 16/01 to 31/01 (16): none at taker 1 (up to 10/01), 16/01 to 21/01 (6) at
# taker 2, 22/01 to 31/01 (10) at taker 3. Each share's part of a base is the whole x its part of the
# month's vacation pay (the pay of its days: 6/16 and 10/16), the last share taking what is left; its tax
# is its part of the vacation's tax items:
#   IRRF base  4,942.92 x 6/16 = 1,853.595 -> 1,853.60;  4,942.92 - 1,853.60 = 3,089.32
#   INSS base  2,960.07 x 6/16 = 1,110.026 -> 1,110.03;  2,960.07 - 1,110.03 = 1,850.04
#   IRRF 79.09 + 131.83 = 210.92;  INSS 91.43 + 152.38 = 243.81 (the items 373 and 372 of the shares)
partes=$(printf '%s\n' "set heading off;" "select BDORDEM, BDBIRRFFEFT, BDIRRFFEFT, BDBINSSFEFOLFT, BDINSSFEFOLFT from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 1 and BDREFTOMADOR = 202601 order by BDORDEM;" |
    isql-fb -q -user SYSDBA "$DB" | awk 'NF == 5 { printf "%s|%.2f|%.2f|%.2f|%.2f\n", $1, $2, $3, $4, $5 }')
is "the shares' vacation figures" "$partes" "1|0.00|0.00|0.00|0.00
2|1853.60|79.09|1110.03|91.43
3|3089.32|131.83|1850.04|152.38"
itens=$(printf '%s\n' "set heading off;" "select BDORDEM, BDCODVER, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 1 and BDREFTOMADOR = 202601 and BDCODVER in (372, 373) order by 1, 2;" |
    isql-fb -q -user SYSDBA "$DB" | awk 'NF == 3 { printf "%s|%s|%.2f\n", $1, $2, $3 }')
is "the shares' vacation tax items" "$itens" "2|372|91.43
2|373|79.09
3|372|152.38
3|373|131.83"

[ "$failures" -eq 0 ] && echo "tomador_ferias: ok"
exit "$failures"
