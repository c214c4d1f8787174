#!/bin/sh
# The averages of the variable pay a termination pays with the vacations, the indemnified notice and the
# proportional 13th, read back from the stored payslip of its month, the termination month having overtime
# typed on the launch sheet in hours and minutes (hh.mm), by reason; and after December's 13th, the 13th
# paid deducted with its averages.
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

# The same averages integrate the indemnified notice (CLT art. 487 par. 5; Súmula 94 TST), for its days, half
# of them at an agreement (CLT art. 484-A I a), and the proportional 13th (Lei 4.090/62 art. 3; Decreto
# 57.155/65 art. 2; Súmula 45 TST), whose average is of the year's months worked to the termination: January
# 2026 alone, 216.01 + 41.54 = 257.55 a month, in the 13th's twelfths. Each reason, on the same month:
#   11 dismissal, 78 days of notice: 186.96 x 78 / 30 = 486.10; the 13th to the projection on 08/04/2026,
#      3 twelfths: 4,874.10 x 3 / 12 = 1,218.53 and 257.55 x 3 / 12 = 64.39;
#   14 agreement, half the 78 days: 4,874.10 x 78 / 60 = 6,336.33 and 186.96 x 78 / 60 = 243.05; the whole
#      13th (art. 484-A II), 3 twelfths;
#   13 resignation, the notice waived: no notice; 1 twelfth (January, 20 days): 406.18 and 257.55 / 12 = 21.46,
#      the 13th's INSS 7.5 % of 427.64 = 32.07 and its FGTS 34.21;
#   12 just cause: neither (CLT art. 482; Lei 4.090 art. 3), the vested vacation's averages alone.
# The notice's averages are out of INSS and in the FGTS, as the notice (Súmula 305 TST): the month's FGTS base
# is the balance of 20 days, 4,874.10 x 20 / 31 = 3,144.58, the overtime and its rest, the notice and its
# averages. The 13th's averages are taxed with it: its INSS apart, 7.5 % of (1,218.53 + 64.39 = 1,282.92) =
# 96.22 (Portaria MPS/MF 13/2026: the first band to 1,621.00), its FGTS 8 % = 102.63.
for caso in \
    "11|indenizado|78|12672.66|78|486.1|3|1218.53|3|64.39|16560.89|1324.87|96.22|1282.92|102.63" \
    "14|indenizado|78|6336.33|78|243.05|3|1218.53|3|64.39|9981.51|798.52|96.22|1282.92|102.63" \
    "13|dispensado|||||1|406.18|1|21.46|3402.13|272.17|32.07|427.64|34.21" \
    "12|dispensado|||||||||3402.13|272.17|||"; do
    IFS='|' read -r motivo aviso r500 v500 r517 v517 r501 v501 r518 v518 base fgts inss13 base13 fgts13 <<EOF_CASO
$caso
EOF_CASO
    cp "$WORK/base.fdb" "$WORK/m$motivo.fdb"
    json rescisao --colaborador 2 --data 2026-01-20 --motivo "$motivo" --aviso "$aviso" --banco "$WORK/m$motivo.fdb"
    [ "$rc" -eq 0 ] || fail "rescisão $motivo de 2 saiu com $rc: $(cat "$WORK/err")"
    json holerite --competencia 202601 --colaborador 2 --banco "$WORK/m$motivo.fdb"
    [ "$rc" -eq 0 ] || fail "holerite da rescisão $motivo de 2 saiu com $rc: $(cat "$WORK/err")"
    par() { [ -n "$1" ] && echo "$1|$2"; }
    is "aviso indenizado ($motivo)" "$(item 500)" "$(par "$r500" "$v500")"
    is "médias do aviso indenizado ($motivo)" "$(item 517)" "$(par "$r517" "$v517")"
    is "13º proporcional ($motivo)" "$(item 501)" "$(par "$r501" "$v501")"
    is "médias do 13º proporcional ($motivo)" "$(item 518)" "$(par "$r518" "$v518")"
    is "médias de férias vencidas ($motivo)" "$(item 513)" "30|186.96"
    is "base do FGTS ($motivo)" "$(printf '%s' "$out" | jq -r '.colaboradores[0].base_fgts')" "$base"
    is "FGTS ($motivo)" "$(item 19 | cut -d'|' -f2)" "$fgts"
    is "INSS do 13º ($motivo)" "$(item 312 | cut -d'|' -f2)" "$inss13"
    is "FGTS do 13º ($motivo)" "$(item 507)" "$(par "$base13" "$fgts13")"
done

# After December's 13th the termination deducts the 13th paid with its averages. Carlos (4,620.00 a month in
# 2025) is paid December's 13th: 12 / 12 = 4,620.00 and the averages of the year to November (11 months
# worked): overtime 600.00, the higher of / 11 = 54.55 and of its 6 highest months / 6 = 100.00, its paid
# rest 120.00 / 11 = 10.91, night work 450.00 / 11 = 40.91: 151.82; 4,771.82 in all. He leaves on 22/12/2025,
# December counting with 22 days: the year's averages over its 12 months are 100.00 + 10.00 + 37.50 = 147.50.
#   13 resignation, the notice waived: 12 twelfths, 4,620.00 and 147.50 = 4,767.50 due, less the 4,771.82
#      paid, down to nothing: 4,767.50 deducted (the 13th paid without its averages, 4,620.00, would leave
#      the 147.50 paid twice); no 13th FGTS nor INSS left;
#   11 dismissal, 78 days of notice to 10/03/2026: 14 twelfths, 4,620.00 x 14 / 12 = 5,390.00 and
#      147.50 x 14 / 12 = 172.08, less the 4,771.82; the 13th's FGTS base 5,562.08 - 4,771.82 = 790.26, 8 % =
#      63.22; its INSS the 2025 table's on 5,562.08 (113.85 + 114.8292 + 167.634 + 1,371.25 x 14 % = 588.29)
#      less December's on 4,771.82 (477.65): 110.64.
cp "$WORK/base.fdb" "$WORK/dezembro.fdb"
json calcular --competencia 202512 --folha 13 --colaborador 2 --banco "$WORK/dezembro.fdb"
[ "$rc" -eq 0 ] || fail "13º de 12/2025 saiu com $rc: $(cat "$WORK/err")"
is "13º de 2 em 12/2025" "$(item 310)|$(item 311)" "12|4620|12|151.82"
for caso in "13|dispensado|12|4620|12|147.5|4767.5||" "11|indenizado|14|5390|14|172.08|4771.82|790.26|63.22|110.64"; do
    IFS='|' read -r motivo aviso r501 v501 r518 v518 v505 base13 fgts13 inss13 <<EOF_CASO
$caso
EOF_CASO
    cp "$WORK/dezembro.fdb" "$WORK/dezembro$motivo.fdb"
    json rescisao --colaborador 2 --data 2025-12-22 --motivo "$motivo" --aviso "$aviso" --banco "$WORK/dezembro$motivo.fdb"
    [ "$rc" -eq 0 ] || fail "rescisão $motivo de 2 em 12/2025 saiu com $rc: $(cat "$WORK/err")"
    json holerite --competencia 202512 --colaborador 2 --banco "$WORK/dezembro$motivo.fdb"
    [ "$rc" -eq 0 ] || fail "holerite da rescisão $motivo de 2 saiu com $rc: $(cat "$WORK/err")"
    is "13º proporcional após o 13º ($motivo)" "$(item 501)" "$r501|$v501"
    is "médias do 13º após o 13º ($motivo)" "$(item 518)" "$r518|$v518"
    is "13º pago descontado ($motivo)" "$(item 505)" "0|$v505"
    is "FGTS do 13º após o 13º ($motivo)" "$(item 507)" "$( [ -n "$base13" ] && echo "$base13|$fgts13")"
    is "INSS do 13º após o 13º ($motivo)" "$(item 312 | cut -d'|' -f2)" "${inss13:-}"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "rescisao_medias: ok"
