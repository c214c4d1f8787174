#!/bin/sh
# The averages of the variable pay a termination pays, read back from the stored payslip of its month, when
# the termination month has overtime typed on the launch sheet in hours and minutes (hh.mm).
# Usage: rescisao_medias_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/medias.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# Carlos (2, 4,874.10 a month in 2026, admitted on 17/08/2009) worked 6 h 30 min of overtime at 50 % in
# January 2026, typed 6.30 (hh.mm), and nothing else variable in that month.
run_sql "$DB" <<'EOF'
delete from QRHF_EMP_TPLANLANC where BDCODCOL = 2 and BDCOMPLANC = 202601;
insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC, BDVALLANC)
    values (1, 2, 901, 7, 202601, '2026-01-20', 6.30, 0);
EOF
cp "$DB" "$WORK/base.fdb"

# The month's overtime (CLT art. 59 par. 1): 4,874.10 / 220 = 22.155 an hour, x 1.5 x 6.5 h = 216.01; its
# paid rest (Lei 605/1949 art. 7): January 2026 has 5 Sundays and holidays (1, 4, 11, 18, 25) and 26 other
# days, 216.01 x 5 / 26 = 41.54.
# The averages of the union's plan over the 12 months worked to the termination (02/2025 to 01/2026, the
# termination month counting with its 20 days worked): overtime 390.00 (02/2025: 300.00 + 90.00), 150.00
# (05/2025), 60.00 (08/2025) and 216.01 (01/2026) = 816.01, the higher of / 12 = 68.00 and of its 6 highest
# months / 6 = 136.00; its paid rest 78.00 + 30.00 + 12.00 + 41.54 = 161.54 / 12 = 13.46; night work
# 9 x 50.00 = 450.00 / 12 = 37.50: 186.96 a month (CLT art. 142 par. 5). Counting the 6.30 typed as 6.3
# decimal hours (209.36 and 40.26) would give 185.75.
# Dismissed without cause on 20/01/2026 (78 days of notice, projected to 08/04/2026):
#   vested period 17/08/2024-16/08/2025, 30 days: averages 186.96, third (4,874.10 + 186.96) / 3 = 1,687.02;
#   running period from 17/08/2025, 8 twelfths to the projection, 20 days: averages 186.96 x 20 / 30 = 124.64,
#   third (3,249.40 + 124.64) / 3 = 1,124.68.
cp "$WORK/base.fdb" "$WORK/dispensa.fdb"
json rescisao --colaborador 2 --data 2026-01-20 --motivo 11 --aviso indenizado --banco "$WORK/dispensa.fdb"
[ "$rc" -eq 0 ] || fail "rescisão de 2 saiu com $rc: $(cat "$WORK/err")"
json holerite --competencia 202601 --colaborador 2 --banco "$WORK/dispensa.fdb"
[ "$rc" -eq 0 ] || fail "holerite de 2 saiu com $rc: $(cat "$WORK/err")"
is "horas extras de 2" "$(item 7)" "6.3|216.01"
is "DSR de 2" "$(item 9 | cut -d'|' -f2)" "41.54"
is "médias de férias vencidas de 2" "$(item 513)" "30|186.96"
is "1/3 de férias vencidas de 2" "$(item 512 | cut -d'|' -f2)" "1687.02"
is "médias de férias proporcionais de 2" "$(item 515)" "20|124.64"
is "1/3 de férias proporcionais de 2" "$(item 504 | cut -d'|' -f2)" "1124.68"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "rescisao_medias: ok"
