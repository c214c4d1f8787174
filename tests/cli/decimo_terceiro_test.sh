#!/bin/sh
# `folha calcular --folha adiantamento-13|13|complemento-13` on the demo database: the advance of
# 11/2025 and the 13th salary of 12/2025 calculated, stored and posted, their JSON (the normal payroll's
# object with `folha` and each employee's `avos`), the summary equal to what `holerite` reads back, a
# second run keeping what is stored, the forecast that stores nothing, and the refusals.
# Usage: decimo_terceiro_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# json CMD...: the command's standard output, which must be one JSON object; exit code in $rc.
json() {
    out=$("$FOLHA" "$@" --json </dev/null 2>"$WORK/err"); rc=$?
    printf '%s' "$out" | jq -e type >/dev/null 2>&1 || fail "folha $* --json não deu um objeto: $out $(cat "$WORK/err")"
}

DB="$WORK/d13.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo"
expect 2 "não é uma folha que se calcule aqui" calcular --competencia 202511 --folha provisao --banco "$DB"
expect 2 "use --folha adiantamento-13" calcular --competencia 202511 --previsao --banco "$DB"

# The forecast stores nothing.
json calcular --competencia 202511 --folha adiantamento-13 --previsao --colaborador 1,20 --banco "$DB"
printf '%s' "$out" | jq -e '.folha == "adiantamento-13" and .previsao == true and
    ([.colaboradores[].codcol] == [1, 20]) and
    ([.colaboradores[1].linhas[].tipo] == ["integral", "acidente_trabalho", "proporcional"]) and
    (.colaboradores[1].linhas[2].meses == 7) and (.colaboradores[1].situacoes | length == 1)' >/dev/null ||
    fail "previsão respondeu $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TA13SAL;")" = 0 ] || fail "a previsão gravou adiantamentos"

# The advance: FGTS only, half the salary in twelfths of the months counted. The special hourly Igor (19):
# half his 180 hours at his special rate 22.00, 3,960.00 x 50 % = 1,980.00; the commissioned Fernanda (6):
# half the average of her commissions of January to October, 19,330.00 / 10 x 50 % = 966.50 (net 967.00
# with the rounding, FGTS 8 % = 77.32).
json calcular --competencia 202511 --folha adiantamento-13 --banco "$DB"
[ "$rc" -eq 0 ] || fail "calcular adiantamento-13 saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '.folha == "adiantamento-13" and .calculados == 21 and
    all(.colaboradores[]; .inss == 0 and .irrf == 0 and .fgts > 0 and (.avos >= 1 and .avos <= 12)) and
    (.colaboradores[] | select(.codcol == 1) | .liquido == 1925 and .avos == 12 and .fgts == 154) and
    (.colaboradores[] | select(.codcol == 29) | .liquido == 1250 and .avos == 10) and
    (.colaboradores[] | select(.codcol == 19) | .liquido == 1980 and .fgts == 158.4) and
    (.colaboradores[] | select(.codcol == 6) | .liquido == 967 and .fgts == 77.32) and
    (.contabilizacao.debito == .contabilizacao.credito)' >/dev/null || fail "calcular adiantamento-13 respondeu $out"
# Each payslip names the employee's pay type, as the normal payroll's does, never the kind (which is
# `folha`): the apprentice Pedro (9) deposits 2 % of his advance, 1,518.00 / 2 = 759.00 x 0.02 = 15.18.
printf '%s' "$out" | jq -e 'all(.colaboradores[]; .tipo | test("^(mensalista|diarista|horista|comissionado|horista especial)(, (intermitente|aprendiz|diretor))*$")) and
    (.colaboradores[] | select(.codcol == 9) | .tipo == "mensalista, aprendiz" and .base_fgts == 759 and .fgts == 15.18)' \
    >/dev/null || fail "adiantamento-13: tipo do colaborador $(printf '%s' "$out" | jq -c '[.colaboradores[] | [.codcol, .tipo]]')"
printf '%s' "$out" | jq -S '.colaboradores' >"$WORK/calc.json"
json holerite --competencia 202511 --folha adiantamento-13 --banco "$DB"
printf '%s' "$out" | jq -S '.colaboradores' | cmp -s - "$WORK/calc.json" ||
    fail "holerite --folha adiantamento-13 não leu o que calcular mostrou"
# The text summary (the run's own batch totals) adds up what holerite reads back: the six figures of
# the payslips and the accounting of the stored entries.
confere_resumo() { # REF KIND FIRST-LINE
    summary=$("$FOLHA" calcular --competencia "$1" --folha "$2" --recalcular --banco "$DB" </dev/null 2>&1)
    printf '%s' "$summary" | grep -q "^$3" || fail "resumo d$2: $summary"
    figures=$(printf '%s\n' "$summary" | grep -E '^  (Proventos|INSS|Contabilização)' | grep -oE '[0-9]+\.[0-9]{2}' |
        awk '{ sub(/\.?0+$/, ""); printf "%s%s", sep, $1; sep = " " }')
    json holerite --competencia "$1" --folha "$2" --banco "$DB"
    read_back=$(printf '%s' "$out" | jq -r '[.totais.proventos, .totais.descontos, .totais.liquido, .totais.inss,
        .totais.irrf, .totais.fgts, .contabilizacao.debito, .contabilizacao.credito] | map(tostring) | join(" ")')
    [ "$figures" = "$read_back" ] || fail "resumo d$2 [$figures], holerite [$read_back]"
}
confere_resumo 202511 adiantamento-13 "Adiantamento de 13º salário 11/2025 da empresa 1: 21 colaborador(es)"

# The 13th salary: its own INSS and IRRF, the advance deducted from the net and from no base. The
# commissioned Fernanda (6) is paid the average of her 2025 commissions only; Igor (19) his 180 hours at
# 22.00, 3,960.00, less his advance; Jéssica (20), away after a work accident from August, is paid 7/12,
# 2,450.00 x 7/12 = 1,429.17, and the FGTS base is the whole 13th salary, 2,450.00, with the leave's 5/12
# (1,020.83) kept as an item that pays nothing; her advance (2,450.00 / 2 x 7/12 = 714.58) deposited its
# FGTS in November, so December's base is the rest, 2,450.00 - 714.58 = 1,735.42, and its deposit completes
# 8 % of the whole: 196.00 - the advance's 57.16 = 138.84.
json calcular --competencia 202512 --folha 13 --banco "$DB"
[ "$rc" -eq 0 ] || fail "calcular 13 saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '.folha == "13" and .calculados == 22 and
    (.colaboradores[] | select(.codcol == 6) | [.itens[] | select(.verba == 310 or .verba == 311) | .valor] == [2039.09]) and
    (.colaboradores[] | select(.codcol == 19) | ([.itens[] | select(.verba == 310 or .verba == 314) | .valor] ==
        [3960, 1980]) and .avos == 12) and
    (.colaboradores[] | select(.codcol == 20) | .base_fgts == 1735.42 and .fgts == 138.84 and
        ([.itens[] | select(.verba == 310 or .verba == 323) | .valor] == [1429.17, 1020.83])) and
    (.colaboradores[] | select(.codcol == 1) | .avos == 12 and .base_inss == 3951.67 and .inss == 367.61 and
        .base_irrf == 3951.67 and .irrf == 107.51 and .liquido == 1551.55 and
        ([.itens[] | select(.verba == 314) | .valor] == [1925])) and
    (.colaboradores[] | select(.codcol == 8) | .inss == 565.6 and .irrf == 409.29)' >/dev/null ||
    fail "calcular 13 respondeu $out"
# The 13th's payslips name the pay type too. The apprentice's 13th is 1,518.00 x 12/12; his advance
# deposited 2 % of 759.00, so December's FGTS base is the rest, 1,518.00 - 759.00 = 759.00, at 2 %: 15.18.
printf '%s' "$out" | jq -e 'all(.colaboradores[]; .tipo | test("13") | not) and
    (.colaboradores[] | select(.codcol == 9) | .tipo == "mensalista, aprendiz" and .base_fgts == 759 and .fgts == 15.18)' \
    >/dev/null || fail "13: tipo do colaborador $(printf '%s' "$out" | jq -c '[.colaboradores[] | [.codcol, .tipo]]')"
# The FGTS of the 13th is due once, 8 % of the whole 13th (Lei 8.036/90, art. 15); the advance's deposit
# counts toward it. Ana (1): 8 % of 3,951.67 = 316.13 in all; the advance deposited 8 % of 1,925.00 =
# 154.00, December the rest, 316.13 - 154.00 = 162.13, on 3,951.67 - 1,925.00 = 2,026.67.
printf '%s' "$out" | jq -e '.colaboradores[] | select(.codcol == 1) | .base_fgts == 2026.67 and .fgts == 162.13' \
    >/dev/null || fail "FGTS do 13º de Ana: $(printf '%s' "$out" | jq -c '.colaboradores[] | select(.codcol == 1) | [.base_fgts, .fgts]')"
fgts_ana=$(sql "$DB" "select sum(T.BDVALOR) from (select BDCHAVE from TOL_QRHF_EMP_TFGTS_A13 where BDCODCOL = 1 union all select BDCHAVE from TOL_QRHF_EMP_TFGTS_13 where BDCODCOL = 1) L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE;")
[ "$fgts_ana" = "316.1300" ] || fail "FGTS do 13º de Ana lançado: $fgts_ana, a lei dá 316.13"
confere_resumo 202512 13 "13º salário 12/2025 da empresa 1: 22 colaborador(es) calculado(s)"
# A second run keeps what is stored.
expect 0 "22 colaborador(es) já calculado(s) nesta competência mantido(s)" calcular --competencia 202512 --folha 13 --banco "$DB"
# The advance is now discounted by a stored 13th salary.
expect 1 "Há 13º salário gravado em 12/2025, que desconta este adiantamento" excluir --competencia 202511 --folha adiantamento-13 --sim --banco "$DB"

# The advance paid with a vacation of November 2025 takes the same items: Ana (1) half her salary, no
# averages; Fernanda (6), paid only by commission, half the average of her commissions of the months before
# the payment's month (31/10): January to September, 16,430.00 / 9 = 1,825.56, half 912.78.
DBF="$WORK/d13f.fdb"
"$FOLHA" init --demo "$DBF" >/dev/null 2>&1 || fail "init --demo (férias)"
json ferias --colaborador 1,6 --inicio 2025-11-03 --dias 30 --adiantamento-13 --banco "$DBF"
printf '%s' "$out" | jq -e '
    (.colaboradores[] | select(.codcol == 1) | [.itens[] | select(.verba >= 300 and .verba < 310) | [.verba, .valor]] ==
        [[300, 1925]]) and
    (.colaboradores[] | select(.codcol == 6) | [.itens[] | select(.verba >= 300 and .verba < 310) | [.verba, .valor]] ==
        [[307, 912.78]])' >/dev/null || fail "ferias --adiantamento-13 respondeu $out"

# An advance paid with a vacation, then the 13th salary. Luciana (8), 5,400.00 a month, enjoys 30 days from
# 06/10/2025 and takes the advance with them: 5,400.00 / 2 = 2,700.00, whose FGTS, 8 % = 216.00, is
# deposited with the advance (its own record and posting); the vacation's own FGTS is 8 % of 5,400.00 +
# 1,800.00 = 576.00. The 13th of December deposits 8 % of 5,400.00 = 432.00 less those 216.00: 216.00.
DBF="$WORK/d13f8.fdb"
"$FOLHA" init --demo "$DBF" >/dev/null 2>&1 || fail "init --demo (férias de Luciana)"
json ferias --colaborador 8 --inicio 2025-10-06 --dias 30 --adiantamento-13 --banco "$DBF"
[ "$rc" -eq 0 ] || fail "ferias com adiantamento saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '.colaboradores[0] | .base_fgts == 7200 and .fgts == 576 and
    .ferias.base_fgts_13 == 2700 and .ferias.fgts_13 == 216' >/dev/null || fail "recibo de férias com adiantamento: $out"
"$FOLHA" holerite --competencia 202510 --folha ferias --colaborador 8 --banco "$DBF" 2>&1 |
    grep -q "Adiantamento do 13º pago com as férias: base FGTS 2700.00   FGTS 216.00" ||
    fail "o recibo de férias não mostra o FGTS do adiantamento"
[ "$(sql "$DBF" "select BDBASEFGTSA13 || '|' || BDFGTSA13 from QRHF_EMP_TA13SAL where BDCODCOL = 8 and BDCALCFERA13 = 'TRUE';")" = "2700.0000|216.0000" ] ||
    fail "o adiantamento pago com as férias não guardou seu FGTS"
[ "$(sql "$DBF" "select sum(T.BDVALOR) from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE where L.BDCODCOL = 8;")" = "216.0000" ] ||
    fail "o FGTS do adiantamento pago com as férias não foi lançado uma vez"
# The month's payroll does not charge it again: October's FGTS is 8 % of its own base, the salary of the
# days before the vacation (no advance in it).
json calcular --competencia 202510 --colaborador 8 --recalcular --banco "$DBF"
printf '%s' "$out" | jq -e '.colaboradores[0] | ([.itens[] | select(.verba == 300)] | length == 0) and
    .base_fgts == ([.itens[] | select(.verba == 1) | .valor] | add) and
    ((.fgts * 100 | round) == (.base_fgts * 8 | floor))' >/dev/null || fail "folha de 10/2025 depois das férias: $out"
# The year's advance is paid once (Lei 4.749/65 art. 2 §2): the November advance run, even asked to
# calculate again, leaves her out with a line saying why, and the year keeps the one advance of
# 5,400.00 / 2 = 2,700.00 with its FGTS of 8 % = 216.00.
for again in "" --recalcular; do
    json calcular --competencia 202511 --folha adiantamento-13 --colaborador 8 $again --banco "$DBF"
    [ "$rc" -eq 0 ] || fail "adiantamento-13 $again depois das férias saiu com $rc: $(cat "$WORK/err")"
    printf '%s' "$out" | jq -e '.calculados == 0 and ([.colaboradores[].codcol] | index(8) == null)' >/dev/null ||
        fail "o adiantamento $again pagou de novo Luciana, que o recebeu com as férias: $out"
    printf '%s' "$out" | grep -q "Colaborador: 8 - [^\"]*: o adiantamento do 13º salário do ano foi pago com as férias em [0-9/]*; não entra no adiantamento do 13º salário" ||
        fail "nenhuma linha diz por que 8 ficou fora do adiantamento $again: $out"
done
[ "$(sql "$DBF" "select count(*) || '|' || sum(BDVALA13) || '|' || sum(BDFGTSA13) from QRHF_EMP_TA13SAL where BDCODCOL = 8 and BDANOA13 = 2025;")" = "1|2700.0000|216.0000" ] ||
    fail "o adiantamento de Luciana em 2025 não é um só de 2,700.00 com FGTS 216.00: $(sql "$DBF" "select BDREFA13, BDCALCFERA13, BDVALA13, BDFGTSA13 from QRHF_EMP_TA13SAL where BDCODCOL = 8;")"
json calcular --competencia 202512 --folha 13 --colaborador 8 --banco "$DBF"
[ "$rc" -eq 0 ] || fail "calcular 13 depois das férias saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '.colaboradores[0] | .codcol == 8 and .base_fgts == 2700 and .fgts == 216 and
    ([.itens[] | select(.verba == 314) | .valor] == [2700])' >/dev/null || fail "13º depois das férias: $out"
[ "$(sql "$DBF" "select sum(T.BDVALOR) from (select BDCHAVE from TOL_QRHF_EMP_TFGTS_A13 where BDCODCOL = 8 union all select BDCHAVE from TOL_QRHF_EMP_TFGTS_13 where BDCODCOL = 8) L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE;")" = "432.0000" ] ||
    fail "o FGTS do 13º de Luciana lançado não é 8 % de 5,400.00"

# The other order: the November advance run pays Luciana (8) 5,400.00 / 2 = 2,700.00, FGTS 8 % = 216.00;
# then she asks for the advance with a vacation from 01/12/2025. The vacation is paid without a second
# advance (only its own items: 5,400.00 and its third 1,800.00, FGTS 8 % of 7,200.00 = 576.00), with a
# warning saying why; the year keeps the one advance and its one deposit.
DBF="$WORK/d13a8.fdb"
"$FOLHA" init --demo "$DBF" >/dev/null 2>&1 || fail "init --demo (adiantamento, depois férias)"
json calcular --competencia 202511 --folha adiantamento-13 --colaborador 8 --banco "$DBF"
printf '%s' "$out" | jq -e '.colaboradores[0] | .codcol == 8 and .liquido == 2700 and .fgts == 216' >/dev/null ||
    fail "adiantamento de Luciana: $out"
json ferias --colaborador 8 --inicio 2025-12-01 --dias 30 --adiantamento-13 --banco "$DBF"
[ "$rc" -eq 0 ] || fail "férias pedindo o adiantamento já pago saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '.colaboradores[0] | ([.itens[] | select(.verba >= 300 and .verba < 350)] | length == 0) and
    ([.itens[] | select(.verba == 350 or .verba == 352) | .valor] == [5400, 1800]) and .base_fgts == 7200 and .fgts == 576 and
    ((.ferias.fgts_13 // 0) == 0)' >/dev/null || fail "férias depois do adiantamento pagaram o adiantamento de novo: $out"
printf '%s' "$out" | grep -q "Colaborador: 8. O adiantamento do 13º salário de 2025 já foi pago na folha de adiantamento de 11/2025 e é pago uma vez no ano: as férias foram calculadas sem o adiantamento." ||
    fail "nenhuma linha diz por que as férias não pagaram o adiantamento: $out"
printf '%s' "$out" | grep -q "nenhuma verba de adiantamento se aplica" && fail "as férias dão dois motivos para não pagar o adiantamento: $out"
[ "$(sql "$DBF" "select count(*) || '|' || sum(BDVALA13) || '|' || sum(BDFGTSA13) from QRHF_EMP_TA13SAL where BDCODCOL = 8 and BDANOA13 = 2025;")" = "1|2700.0000|216.0000" ] ||
    fail "o adiantamento de Luciana em 2025 não é um só depois das férias: $(sql "$DBF" "select BDREFA13, BDCALCFERA13, BDVALA13, BDFGTSA13 from QRHF_EMP_TA13SAL where BDCODCOL = 8;")"
[ "$(sql "$DBF" "select sum(T.BDVALOR) from TOL_QRHF_EMP_TFGTS_A13 L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE where L.BDCODCOL = 8;")" = "216.0000" ] ||
    fail "o FGTS do adiantamento de Luciana não foi lançado uma vez só"

# The demo reaches the complement of the 13th salary: the agreement of 10/02/2026 raised the salaries 3 %
# from 11/2025, after the 13th of 2025 was paid. The complement recalculates the 13th on the raised
# salary and the averages of the whole year, less the 13th paid; INSS on the whole 13th (December 2025's
# table: 7.5 % up to 1,518.00, 9 % up to 2,793.88, 12 % up to 4,190.83, 14 % up to 8,157.41) less the
# INSS withheld; FGTS 8 % of the difference.
#   Luciana (8), no variable pay: 5,400.00 x 1.03 = 5,562.00 - 5,400.00 = 162.00; INSS of 5,562.00 =
#   113.85 + 114.83 + 167.63 + 14 % of 1,371.17 = 588.28, less 565.60 = 22.68; FGTS 12.96; net 139.32.
#   Ana (1): 3,850.00 x 1.03 = 3,965.50; her 2025 overtime (550.00) by its six highest months 91.67 (above
#   the 12 months' 45.83) and its paid rest (110.00) over the 12 months 9.17: averages 100.84; less the
#   3,951.67 paid: 114.67. INSS of 4,066.34 = 113.85 + 114.83 + 12 % of 1,272.46 = 381.37, less 367.61 =
#   13.76; FGTS 8 % of 114.67 = 9.17. The FGTS of her 13th in all, 154.00 + 162.13 + 9.17 = 325.30, is 8 %
#   of the whole 4,066.34.
DEMO="$WORK/demo.fdb"
"$FOLHA" demo --banco "$DEMO" </dev/null >"$WORK/demo.txt" 2>&1 || fail "folha demo: $(tail -5 "$WORK/demo.txt")"
grep -q "^== Complemento do 13º salário de 2025" "$WORK/demo.txt" || fail "a demonstração não mostra o complemento do 13º"
[ "$(sql "$DEMO" "select BDCODVER || ':' || cast(BDVALVC13 as numeric(18,2)) from QRHF_EMP_TVERBAC13 where BDCODCOL = 8 and BDREFC13 = 202512 and BDVALVC13 <> 0 order by BDCODVER;")" = "330:5562.00331:5400.00332:22.68" ] ||
    fail "itens do complemento de Luciana: $(sql "$DEMO" "select BDCODVER, BDVALVC13 from QRHF_EMP_TVERBAC13 where BDCODCOL = 8;")"
[ "$(sql "$DEMO" "select BDBASEFGTSC13 || '|' || BDFGTSC13 || '|' || BDLIQUIDO from QRHF_EMP_TC13SAL where BDCODCOL = 8 and BDREFC13 = 202512;")" = "162.0000|12.9600|139.3200" ] ||
    fail "complemento de Luciana: $(sql "$DEMO" "select BDBASEFGTSC13, BDFGTSC13, BDLIQUIDO from QRHF_EMP_TC13SAL where BDCODCOL = 8;")"
[ "$(sql "$DEMO" "select BDCODVER || ':' || cast(BDVALVC13 as numeric(18,2)) from QRHF_EMP_TVERBAC13 where BDCODCOL = 1 and BDREFC13 = 202512 and BDVALVC13 <> 0 order by BDCODVER;")" = "330:3965.50331:3951.67332:13.76340:100.84" ] ||
    fail "itens do complemento de Ana: $(sql "$DEMO" "select BDCODVER, BDVALVC13 from QRHF_EMP_TVERBAC13 where BDCODCOL = 1;")"
[ "$(sql "$DEMO" "select BDBASEFGTSC13 || '|' || BDFGTSC13 || '|' || BDLIQUIDO from QRHF_EMP_TC13SAL where BDCODCOL = 1 and BDREFC13 = 202512;")" = "114.6700|9.1700|100.9100" ] ||
    fail "complemento de Ana: $(sql "$DEMO" "select BDBASEFGTSC13, BDFGTSC13, BDLIQUIDO from QRHF_EMP_TC13SAL where BDCODCOL = 1;")"
[ "$(sql "$DEMO" "select (select sum(BDFGTSA13) from QRHF_EMP_TA13SAL where BDCODCOL = 1 and BDANOA13 = 2025) + (select sum(BDFGTS13) from QRHF_EMP_T13SAL where BDCODCOL = 1 and BDANO13 = 2025) + (select sum(BDFGTSC13) from QRHF_EMP_TC13SAL where BDCODCOL = 1 and BDREFC13 = 202512) from RDB\$DATABASE;")" = "325.3000" ] ||
    fail "o FGTS do 13º de Ana em 2025 não é 8 % do 13º inteiro"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
