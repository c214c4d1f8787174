#!/bin/sh
# A complementary payroll of a termination's month pays the indemnified vacation (vested, doubled,
# proportional, each with its third), the notice and the 13th only as the difference to what the
# termination paid: a raise of 5 % from 01/01/2026 granted after two dismissals of 20/01/2026, paid on
# 30/03/2026. Employee 16 is paid whole; employee 4 worked January for two service takers, so his
# termination and his complement are stored per taker. Each figure stored is the new value less the
# value paid, worked below from the salaries (CLT arts. 146, 130 and 487; CF art. 7 XVII: a third more).
# Usage: complementar_rescisao_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/demo.fdb"
"$FOLHA" init --demo "$DB" >/dev/null || { echo "init --demo falhou"; exit 1; }

run_sql "$DB" <<'EOF'
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) VALUES (1, 4, 202601, 1, '2026-01-01');
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) VALUES (1, 4, 202601, 2, '2026-01-11');
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) VALUES (1, 4, 202601, 3, '2026-01-25');
EOF
for col in 4 16; do
    "$FOLHA" rescisao --colaborador $col --data 2026-01-20 --motivo 11 --aviso indenizado --banco "$DB" \
        >"$WORK/resc$col" 2>&1 || fail "rescisão de $col: $(head -c 400 "$WORK/resc$col")"
done
run_sql "$DB" <<'EOF'
update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (4, 16) and BDDATAEFEITOHAUM = '2026-01-01';
update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (4, 16);
EOF
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 4,16 \
    --banco "$DB" >"$WORK/comp" 2>&1 || fail "calcular --folha complementar: $(head -c 600 "$WORK/comp")"

# verba|referência|valor of the termination (T) and the complement (C), whole or of one share.
linhas() { # DB SELECT: the rows as verba|ref|valor, one a line
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 |
        awk 'NF == 3 { printf "%s|%.2f|%.2f\n", $1, $2, $3 }'
}
VERBAS="500, 501, 502, 503, 504, 510, 512, 516"
pago16=$(linhas "$DB" "select BDCODVER, BDREFVFN, BDVALVFN from QRHF_EMP_TVERBAFN where BDCODCOL = 16 and BDREFFN = 202601 and BDCODVER in ($VERBAS) order by 1;")
comp16=$(linhas "$DB" "select BDCODVER, BDREFVFC, BDVALVFC from QRHF_EMP_TVERBAFC where BDCODCOL = 16 and BDREFFN = 202601 and BDREFFC = 20260330 and BDCODVER in ($VERBAS) order by 1;")

# Employee 16: 3,376.00 a month, raised to 3,376.00 x 1.05 = 3,544.80 (168.80 more); dismissed with the
# notice indemnified (60 days), 3/12 of the 13th, a vested period, a doubled one (art. 137) and 2/12 of
# the running one (5 days).
#   termination paid                          due now                                  difference
#   500 notice   3,376.00 x 60/30 = 6,752.00  3,544.80 x 60/30 = 7,089.60              337.60
#   501 13th     3,376.00 x 3/12  =   844.00  3,544.80 x 3/12  =   886.20               42.20
#   502 vested   3,376.00                     3,544.80                                 168.80
#   510 doubled  3,376.00 x 2     = 6,752.00  3,544.80 x 2     = 7,089.60              337.60
#   503 5 days   3,376.00 x 5/30  =   562.67  3,544.80 x 5/30  =   590.80               28.13
#                                             (the raise x 2/12: 168.80 x 2/12 = 28.13)
#   512 third    3,376.00 / 3     = 1,125.33  3,544.80 / 3     = 1,181.60               56.27
#   516 third    6,752.00 / 3     = 2,250.67  7,089.60 / 3     = 2,363.20              112.53
#   504 third      562.67 / 3     =   187.56    590.80 / 3     =   196.93                9.37
# (not 28.13 / 3 = 9.38: the third due is 196.93, and 187.56 + 9.38 would pay a cent more). The days were
# paid by the termination: none is paid again (reference 0).
is "termination of 16" "$pago16" "500|60.00|6752.00
501|3.00|844.00
502|30.00|3376.00
503|5.00|562.67
504|0.00|187.56
510|30.00|6752.00
512|0.00|1125.33
516|0.00|2250.67"
is "complement of 16" "$comp16" "500|0.00|337.60
501|0.00|42.20
502|0.00|168.80
503|0.00|28.13
504|0.00|9.37
510|0.00|337.60
512|0.00|56.27
516|0.00|112.53"

# Employee 4: 3,143.90 a month, raised to 3,143.90 x 1.05 = 3,301.095, 3,301.10 (157.20 more); a vested
# period and 4/12 of the running one (10 days), at taker 1 from 01/01 and taker 2 from 11/01, dismissed on
# 20/01: he worked 20 days of January, 10 at each taker (01/01 to 10/01 and 11/01 to 20/01; none after the
# termination date, so the taker planned from 25/01 has no day and no share), so the month is shared 10/20
# and 10/20 (the second share takes what the first leaves), the termination's and the complement's alike.
#   whole        termination paid             due now                                  difference
#   502 vested   3,143.90                     3,301.10                                 157.20
#   503 10 days  3,143.90 x 10/30 = 1,047.97  3,301.10 x 10/30 = 1,100.37               52.40
#                                             (the raise x 4/12: 157.20 x 4/12 = 52.40)
#   512 third    3,143.90 / 3     = 1,047.97  3,301.10 / 3     = 1,100.37               52.40
#   504 third    1,047.97 / 3     =   349.32  1,100.37 / 3     =   366.79               17.47
#   termination shares: 502 3,143.90 x 10/20 = 1,571.95 and 3,143.90 - 1,571.95 = 1,571.95 (its 30 days
#   15 and 15; 503's 10 days 5 and 5);
#   503 and 512 1,047.97 x 10/20 = 523.985, 523.99 and 1,047.97 - 523.99 = 523.98;
#   504 349.32 x 10/20 = 174.66 and 174.66.
#   shares of the difference: 502 157.20 x 10/20 = 78.60 and 157.20 - 78.60 = 78.60
#   (the termination's share 1 paid 1,571.95, now due 3,301.10 x 10/20 = 1,650.55:
#   1,650.55 - 1,571.95 = 78.60, not the 1,650.55 paid again);
#   503 and 512 52.40 x 10/20 = 26.20 and 26.20; 504 17.47 x 10/20 = 8.735, 8.74 and 17.47 - 8.74 = 8.73.
# The salary of the days worked (item 1, 20 days) goes 10 days to each taker.
is "days of the salary of 4 at each taker" \
    "$(linhas "$DB" "select BDORDEM, BDREFVFT, 0 from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601 and BDCODVER = 1 order by 1;")" \
    "1|10.00|0.00
2|10.00|0.00"
VERBAS4="502, 503, 504, 512"
pago4=$(linhas "$DB" "select BDCODVER, sum(BDREFVFT), sum(BDVALVFT) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601 and BDCODVER in ($VERBAS4) group by 1 order by 1;")
is "termination of 4, both shares" "$pago4" "502|30.00|3143.90
503|10.00|1047.97
504|0.00|349.32
512|0.00|1047.97"
for caso in "1|502|15.00|1571.95 503|5.00|523.99 504|0.00|174.66 512|0.00|523.99" \
    "2|502|15.00|1571.95 503|5.00|523.98 504|0.00|174.66 512|0.00|523.98"; do
    ordem=${caso%%|*}
    esperado=$(printf '%s\n' "${caso#*|}" | tr ' ' '\n')
    parte=$(linhas "$DB" "select BDCODVER, BDREFVFT, BDVALVFT from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601 and BDORDEM = $ordem and BDCODVER in ($VERBAS4) order by 1;")
    is "share $ordem of the termination of 4" "$parte" "$esperado"
done
for caso in "1|502|0.00|78.60 503|0.00|26.20 504|0.00|8.74 512|0.00|26.20" \
    "2|502|0.00|78.60 503|0.00|26.20 504|0.00|8.73 512|0.00|26.20"; do
    ordem=${caso%%|*}
    esperado=$(printf '%s\n' "${caso#*|}" | tr ' ' '\n')
    parte=$(linhas "$DB" "select BDCODVER, BDREFVFC, BDVALVFC from QRHF_EMP_TVERBAFCTOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601 and BDREFFC = 20260330 and BDORDEM = $ordem and BDCODVER in ($VERBAS4) order by 1;")
    is "share $ordem of the complement of 4" "$parte" "$esperado"
done
is "shares of 4 stored, termination and complement" \
    "$(sql "$DB" "select count(distinct BDORDEM) || '-' || max(BDORDEM) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601;")/$(sql "$DB" "select count(distinct BDORDEM) || '-' || max(BDORDEM) from QRHF_EMP_TVERBAFCTOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601;")" \
    "2-2/2-2"
is "complement of 4 stored whole" \
    "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHACOMP where BDCODCOL = 4 and BDREFFN = 202601;")" "0"

[ "$failures" -eq 0 ] && echo "complementar_rescisao: ok"
exit "$failures"
