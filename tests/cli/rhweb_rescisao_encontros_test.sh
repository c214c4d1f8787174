#!/bin/sh
# A termination that comes from the web HR (`folha rhweb importar`, record 58) and is calculated there, where
# it meets the 13th salary and the vacation, in each order they can come: after the November advance it
# deducts the advance, and the December 13th-salary payroll then leaves the employee out; after the December
# 13th salary it deducts the whole 13th paid and its INSS and FGTS count what that 13th withheld and
# deposited, and the web HR's schedules of a 13th salary or advance already calculated, or of a terminated
# employee, are flagged; after a vacation of its own month it pays the balance of salary without the
# vacation's days and the due vacation without the days enjoyed; after it, a vacation is refused, asked
# here or scheduled by the web HR. Each termination pays what `folha rescisao` pays for the same request: a
# notice the web HR sends as worked keeps its 30 days worked and indemnifies only the days the law adds.
# Usage: rhweb_rescisao_encontros_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# inss TABLE BASE: the employee's INSS, progressive by bracket, rounded to the cent. 2025 (Portaria MPS/MF
# 6/2025): 7.5 % to 1,518.00, 9 % to 2,793.88, 12 % to 4,190.83, 14 % to 8,157.41; 2026 (Portaria MPS/MF
# 13/2026): 7.5 % to 1,621.00, 9 % to 2,902.84, 12 % to 4,354.27, 14 % to 8,475.55.
inss() {
    case $1 in
    2025) f1=1518; f2=2793.88; f3=4190.83; f4=8157.41 ;;
    *) f1=1621; f2=2902.84; f3=4354.27; f4=8475.55 ;;
    esac
    echo "scale = 6; b = $2; if (b > $f4) b = $f4; v = 0
        if (b > $f3) { v = v + (b - $f3) * 0.14; b = $f3 }
        if (b > $f2) { v = v + (b - $f2) * 0.12; b = $f2 }
        if (b > $f1) { v = v + (b - $f1) * 0.09; b = $f1 }
        v = v + b * 0.075; scale = 0; (v * 100 + 0.5) / 1" | bc | awk '{ printf "%.2f", $1 / 100 }' | sed 's/0*$//; s/\.$//'
}
# reais EXPR: the amount, rounded to the cent, written as the JSON writes it (no trailing zeros).
reais() {
    echo "scale = 6; x = $1; scale = 0; if (x < 0) (x * 100 - 0.5) / 1 else (x * 100 + 0.5) / 1" | bc |
        awk '{ printf "%.2f", $1 / 100 }' | sed 's/0*$//; s/\.$//'
}

"$FOLHA" init --demo "$WORK/demo.fdb" >/dev/null 2>&1 || fail "init --demo"
echo "delete from QRH_ZUBRA_TREGISTRO;" | run_sql "$WORK/demo.fdb"
novo() { cp "$WORK/demo.fdb" "$WORK/$1.fdb"; }
reg=0
# rhweb DB CODE LINE: the web HR's registration row of the record code with its line, then the import of
# what is pending, confirmed; its answer in $out.
rhweb() {
    reg=$((reg + 1))
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) values (1, 9200, %s, %s, 'R%s', '%s');\n" \
        "$reg" "$2" "$reg" "$3" | run_sql "$WORK/$1.fdb"
    json rhweb importar --sem-baixar --sim --banco "$WORK/$1.fdb"
    [ "$rc" -eq 0 ] || fail "rhweb importar saiu com $rc: $(cat "$WORK/err")"
}
# rescisao_web DB EMPLOYEE MOTIVE NOTICE_DATE DATE WORKED INDEMNIFIED: a termination sent by the web HR (the
# notification on the notice's date), imported and calculated; then $out is its month's payslip as stored.
rescisao_web() {
    rhweb "$1" 58 ";1;;$2;;$3;;$4;$5;0;$4;;;;$6;$7"
    is "rescisão de $2 importada" "$(printf '%s' "$out" | jq -r '.rescisoes[] | "\(.colaborador):\(.situacao)"')" "$2:calculada"
    ref=$(echo "$5" | awk -F/ '{ print $3 $2 }')
    out=$("$FOLHA" holerite --competencia "$ref" --colaborador "$2" --json --banco "$WORK/$1.fdb" 2>&1) ||
        fail "holerite de $2 em $ref: $out"
}
itens() { printf '%s' "$out" | jq -c '[.colaboradores[0].itens[] | {verba, referencia, valor}]'; }
# igual_a_rescisao DB ARGS...: the same termination asked with `folha rescisao ARGS` on a database that was
# DB before the import pays the same items.
igual_a_rescisao() {
    importada=$(itens)
    base=$1; shift
    json rescisao "$@" --banco "$WORK/$base.fdb"
    [ "$rc" -eq 0 ] || fail "folha rescisao $* saiu com $rc: $(cat "$WORK/err")"
    is "a importada paga o que folha rescisao $* paga" "$importada" "$(itens)"
}

# 1. The November advance, then Vítor (29, 3,000.00 a month, admitted 10/03/2025) dismissed on 15/12/2025 by
# the web HR with 30 days of notice indemnified (a year of service not completed), projected to 14/01/2026.
# The advance paid him half the salary for the 10 months of 2025 (March counts with its 22 days):
# 3,000.00 / 2 x 10 / 12 = 1,250.00. The termination pays the 13th salary for the same 10 twelfths (the 14
# days of January are under 15), 3,000.00 x 10 / 12 = 2,500.00, less the 1,250.00 paid (Lei 4.749/65 art. 3),
# which also leaves the 13th's FGTS base 2,500.00 - 1,250.00 = 1,250.00, 8 % = 100.00; the 13th's INSS is on
# the whole 2,500.00, the advance withheld none. The balance of salary is 15 of the 31 days of December.
novo adto
json calcular --competencia 202511 --folha adiantamento-13 --banco "$WORK/adto.fdb"
[ "$rc" -eq 0 ] || fail "adiantamento-13 saiu com $rc: $(cat "$WORK/err")"
is "adiantamento de 29" "$(printf '%s' "$out" | jq -r '[.colaboradores[] | select(.codcol == 29) | .itens[] |
    select(.verba == 300) | "\(.referencia)|\(.valor)"] | join(",")')" "10|1250"
is "adiantamento de 20" "$(printf '%s' "$out" | jq -r '[.colaboradores[] | select(.codcol == 20) | .itens[] |
    select(.verba == 300 or .verba == 301) | "\(.verba):\(.referencia)|\(.valor)"] | join(",")')" \
    "300:7|$(reais "2450 / 2 * 7 / 12"),301:0|0.42"
cp "$WORK/adto.fdb" "$WORK/adto_cmd.fdb"
rescisao_web adto 29 11 15/12/2025 15/12/2025 0 30
is "saldo de salário de 29" "$(item 1)" "15|$(reais "3000 * 15 / 31")"
is "aviso de 29" "$(item 500)" "30|3000"
is "13º de 29" "$(item 501)" "10|2500"
is "adiantamento descontado de 29" "$(item 505)" "0|1250"
is "arredondamento do adiantamento de 29" "$(item 508)" ""
is "FGTS do 13º de 29" "$(item 507)" "1250|100"
is "INSS do 13º de 29" "$(item 312 | cut -d'|' -f2)" "$(inss 2025 2500)"
igual_a_rescisao adto_cmd --colaborador 29 --data 2025-12-15 --motivo 11 --aviso indenizado
# Jéssica (20, 2,450.00) had 7 twelfths counted by the advance, 2,450.00 / 2 x 7 / 12 = 714.5833 → 714.58,
# rounded up to 715.00 by 0.42: the web HR's dismissal on 05/12/2025 (7 full years, 51 days of notice)
# deducts the 714.58 and takes back the 0.42, and the 13th's FGTS base is what is paid now.
rescisao_web adto 20 11 05/12/2025 05/12/2025 0 51
is "adiantamento descontado de 20" "$(item 505)" "0|714.58"
is "arredondamento do adiantamento de 20" "$(item 508)" "0|0.42"
decimo=$(item 501 | cut -d'|' -f2)
[ -n "$decimo" ] || fail "a rescisão de 20 não pagou o 13º: $out"
is "FGTS do 13º de 20" "$(item 507 | cut -d'|' -f1)" "$(reais "$decimo - 714.58")"

# 1a. Then the 13th-salary payroll of 12/2025: his 13th was paid by the termination, so he is left out, with a
# line saying why, while a colleague is paid.
json calcular --competencia 202512 --folha 13 --banco "$WORK/adto.fdb"
[ "$rc" -eq 0 ] || fail "calcular 13 saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '[.colaboradores[].codcol] | index(29) == null' >/dev/null ||
    fail "a folha de 13º pagou o demitido 29: $(printf '%s' "$out" | jq -c '.colaboradores[] | select(.codcol == 29)')"
printf '%s' "$out" | grep -q "Colaborador: 29 - [^\"]*: o 13º salário do ano foi pago na rescisão de 15/12/2025; não entra na folha de 13º salário" ||
    fail "nenhuma linha diz por que 29 ficou fora da folha de 13º: $out"
printf '%s' "$out" | jq -e '.colaboradores[] | select(.codcol == 2) | .liquido > 0' >/dev/null ||
    fail "a folha de 13º não pagou o colaborador 2: $out"

# 1b. Leandro (21, 5,150.00, admitted 02/05/2007) dismissed by the web HR on 05/11/2025, before the advance:
# 18 full years give 30 + 54 = 84 days of notice, projected to 28/01/2026, and the termination pays 13
# twelfths (2025 and January), 5,150.00 x 13 / 12 = 5,579.17. The advance of 11/2025 then leaves him out;
# the web HR's 13th-salary schedule of 12/2025 for him, after his termination's month, is flagged.
novo adto2
rescisao_web adto2 21 11 05/11/2025 05/11/2025 0 84
is "13º de 21" "$(item 501)" "13|$(reais "5150 * 13 / 12")"
is "aviso de 21" "$(item 500)" "84|$(reais "5150 * 84 / 30")"
json calcular --competencia 202511 --folha adiantamento-13 --banco "$WORK/adto2.fdb"
[ "$rc" -eq 0 ] || fail "adiantamento-13 depois da rescisão saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '[.colaboradores[].codcol] | index(21) == null' >/dev/null ||
    fail "o adiantamento pagou o demitido 21: $(printf '%s' "$out" | jq -c '.colaboradores[] | select(.codcol == 21)')"
printf '%s' "$out" | grep -q "Colaborador: 21 - [^\"]*: o 13º salário do ano foi pago na rescisão de 05/11/2025; não entra no adiantamento do 13º salário" ||
    fail "nenhuma linha diz por que 21 ficou fora do adiantamento: $out"
rhweb adto2 57 ";1;;21;;;12/2025;1;100"
is "agendamento de 13º do demitido" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 57) | .inconsistencias[].mensagem] | join(",")')" \
    "Agendamento de adiantamento de 13º salário: colaborador está demitido!"

# 2. The advance and the December 13th salary, then Vítor dismissed by the web HR on 22/12/2025: the notice
# projected to 21/01/2026 counts January (21 days), 11 twelfths, 3,000.00 x 11 / 12 = 2,750.00, less the
# 2,500.00 of the 13th paid (it holds the advance it deducted). The 13th's INSS is that of the whole
# 2,750.00 less what the December 13th withheld on its 2,500.00; the FGTS base is the 250.00 paid now.
novo decimo
for folha in "202511 adiantamento-13" "202512 13"; do
    set -- $folha
    json calcular --competencia "$1" --folha "$2" --banco "$WORK/decimo.fdb"
    [ "$rc" -eq 0 ] || fail "calcular $2 saiu com $rc: $(cat "$WORK/err")"
done
is "13º pago a 29 em dezembro" "$(printf '%s' "$out" | jq -r '[.colaboradores[] | select(.codcol == 29) | .itens[] |
    select(.verba == 310) | .valor] | join(",")')" 2500
is "INSS do 13º pago a 29" "$(printf '%s' "$out" | jq -r '.colaboradores[] | select(.codcol == 29) | .inss')" "$(inss 2025 2500)"
# The web HR's schedules of the 13th salary and of its advance of that year, once both are calculated, are
# flagged in the review.
rhweb decimo 57 ";1;;2;;;12/2025;1;100"
is "agendamento do 13º já calculado" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 57) | .inconsistencias[].mensagem] | join(",")')" \
    "Agendamento de 13º salário: colaborador já possui 13º salário calculado!"
rhweb decimo 56 ";1;;2;;;11/2025;1;50"
is "agendamento do adiantamento já calculado" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 56) | .inconsistencias[].mensagem] | join(",")')" \
    "Agendamento de adiantamento de 13º salário: colaborador já possui adiantamento de 13º salário calculado!"
cp "$WORK/decimo.fdb" "$WORK/decimo_cmd.fdb"
rescisao_web decimo 29 11 22/12/2025 22/12/2025 0 30
is "13º de 29 depois do de dezembro" "$(item 501)" "11|2750"
is "13º pago descontado de 29" "$(item 505)" "0|2500"
is "FGTS do 13º de 29 depois do de dezembro" "$(item 507)" "250|20"
is "INSS do 13º de 29 depois do de dezembro" "$(item 312 | cut -d'|' -f2)" \
    "$(reais "$(inss 2025 2750) - $(inss 2025 2500)")"
igual_a_rescisao decimo_cmd --colaborador 29 --data 2025-12-22 --motivo 11 --aviso indenizado

# 3. A vacation of its own month, then the termination: Juliana (4, 2,980.00 x 1.055 = 3,143.90 a month in
# 2026, admitted 05/11/2018) takes 10 days from 02/03/2026 of her period 05/11/2024-04/11/2025, paid on
# their receipt: 3,143.90 x 10 / 30 = 1,047.97 and its third 349.32. The web HR dismisses her on 20/03/2026
# with the notice indemnified: 7 full years, 30 + 21 = 51 days, 3,143.90 x 51 / 30 = 5,344.63, projected to
# 10/05/2026. The balance of salary is the 20 days of March less the 10 of the vacation, 3,143.90 x 10 / 31
# = 1,014.16; the due vacation is what the period has left, 30 - 10 = 20 days, 2,095.93 and its third
# 698.64; the running period 05/11/2025 to the projection has 6 twelfths (the last 6 days are under 15), 15
# days, 1,571.95 and 523.98; the 13th 4 twelfths (January to April; May's 10 days are under 15), 1,047.97.
# The month's INSS is on the balance with the vacation, less what the vacation withheld.
novo ferias
json ferias --colaborador 4 --inicio 2026-03-02 --dias 10 --banco "$WORK/ferias.fdb"
[ "$rc" -eq 0 ] || fail "férias de 4 saíram com $rc: $(cat "$WORK/err")"
is "férias de 4" "$(printf '%s' "$out" | jq -r '[.colaboradores[0].itens[] | select(.verba == 350 or .verba == 352 or .verba == 370) | "\(.verba):\(.valor)"] | join(",")')" \
    "350:1047.97,352:349.32,370:$(inss 2026 1397.29)"
cp "$WORK/ferias.fdb" "$WORK/ferias_cmd.fdb"
rescisao_web ferias 4 11 20/03/2026 20/03/2026 0 51
is "saldo de salário de 4 sem as férias" "$(item 1)" "10|1014.16"
is "aviso de 4" "$(item 500)" "51|5344.63"
is "férias vencidas de 4 sem os dias gozados" "$(item 502)" "20|2095.93"
is "1/3 das vencidas de 4" "$(item 512 | cut -d'|' -f2)" "698.64"
is "férias proporcionais de 4" "$(item 503)" "15|1571.95"
is "1/3 das proporcionais de 4" "$(item 504 | cut -d'|' -f2)" "523.98"
is "13º de 4" "$(item 501)" "4|1047.97"
is "INSS do mês de 4" "$(item 17 | cut -d'|' -f2)" \
    "$(reais "$(inss 2026 "$(reais "1014.16 + 1047.97 + 349.32")") - $(inss 2026 1397.29)")"
igual_a_rescisao ferias_cmd --colaborador 4 --data 2026-03-20 --motivo 11 --aviso indenizado

# 3a. After the termination a vacation no longer fits the contract: asked here it is refused with code 2; the
# web HR's schedule of it is flagged in the review.
expect 2 "O colaborador foi desligado em 20/03/2026; as férias de 06/04/2026 a 15/04/2026 não cabem no contrato" \
    ferias --colaborador 4 --inicio 2026-04-06 --dias 10 --banco "$WORK/ferias.fdb"
rhweb ferias 55 ";1;;4;;2026-04-06;2026-04-15;;FALSE"
is "férias agendadas depois da rescisão" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 55) | .linhas[0].inconsistencias[].mensagem] | join(",")')" \
    "Colaborador/contribuinte desligado da empresa (20/03/2026)."

# 4. A notice the web HR sends as 30 days worked and 21 indemnified (notified on 18/02/2026 for 20/03/2026)
# is the worked notice: the 30 days are the month's salary, 20 of March's 31, 3,143.90 x 20 / 31 =
# 2,028.32, and only the 21 days the law adds are paid, 3,143.90 x 21 / 30 = 2,200.73, projected to
# 10/04/2026: the 13th has 3 twelfths, 785.98, and the running period 5, 12.5 days, 1,309.96.
novo trabalhado
novo trabalhado_cmd
rescisao_web trabalhado 4 11 18/02/2026 20/03/2026 30 21
is "aviso trabalhado de 4" "$(sql "$WORK/trabalhado.fdb" "select BDTIPOAVISOPREVIO || ':' || BDDIASAVISOTRAB || ':' || BDDIASAVISOIND from QRH_EMP_TRESCISAO_PREP where BDCODEMP = 1 and BDCODCOL = 4;")" \
    "1:30:21"
is "saldo de salário do aviso trabalhado" "$(item 1)" "20|2028.32"
is "dias do aviso indenizados" "$(item 500)" "21|2200.73"
is "13º do aviso trabalhado" "$(item 501)" "3|785.98"
is "férias proporcionais do aviso trabalhado" "$(item 503)" "12.5|1309.96"
igual_a_rescisao trabalhado_cmd --colaborador 4 --data 2026-03-20 --data-aviso 2026-02-18 --motivo 11 --aviso trabalhado

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "rhweb_rescisao_encontros: ok"
