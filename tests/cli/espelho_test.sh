#!/bin/sh
# `folha espelho` on the demo's January 2026 as `folha calcular` stores it: one object per employee whose
# earnings, deductions and net equal the stored payslip of `folha holerite` to the cent, the last object
# with the totals, one block per taker share with --emissao tomador adding up to the payslip, refusals of
# bad input (code 2, a message, no output), and nothing written to the database.
. "$(dirname "$0")/lib.sh"

db="$WORK/espelho.fdb"
"$FOLHA" init --demo "$db" >/dev/null || fail "init --demo"

# --- refusals before any payroll is stored --------------------------------------------------------------
expect 2 "Não há folha normal gravada em 01/2026" espelho --competencia 202601 --banco "$db"
# Employee 2 works for two takers in January, employee 4 for three (as in the taker test).
dois_tomadores "$db" \
    "INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) VALUES (1, 96, '12.345.678/0001-95', 'Cliente Teste - Obra Norte');" \
    "$(tomador 4 1 2026-01-01 96)" "$(tomador 4 2 2026-01-11 97)" "$(tomador 4 3 2026-01-22 2)"
"$FOLHA" calcular --competencia 202601 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
expect 2 "folha ferias-x não tem espelho" espelho --competencia 202601 --folha ferias-x --banco "$db"
expect 2 "Não há folha normal gravada em 02/2026" espelho --competencia 202602 --banco "$db"
expect 2 "A empresa 77 não existe" espelho --competencia 202601 --empresa 77 --banco "$db"
expect 2 "9999" espelho --competencia 202601 --colaborador 9999 --banco "$db"
expect 2 "informe --colaborador" espelho --competencia 202601 --previa-rescisao --banco "$db"
expect 2 "--emissao lote não existe" espelho --competencia 202601 --emissao lote --banco "$db"
out=$("$FOLHA" espelho --competencia 202601 --empresa 77 --banco "$db" 2>/dev/null)
is "saída de uma recusa" "$out" ""

linhas_antes=$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")
"$FOLHA" espelho --competencia 202601 --json --banco "$db" >"$WORK/esp.json" 2>"$WORK/esp.err" ||
    fail "espelho --json: $(head -c 400 "$WORK/esp.err")"
"$FOLHA" holerite --competencia 202601 --json --banco "$db" >"$WORK/hol.json" 2>"$WORK/hol.err" ||
    fail "holerite --json: $(head -c 400 "$WORK/hol.err")"
is "linhas gravadas depois do espelho" "$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")" "$linhas_antes"

# Each employee's earnings, deductions and net, in cents, against the payslip's.
jq -sc '[.[] | select(.codcol) | {c: .codcol, p: (.proventos * 100 | round), d: (.descontos * 100 | round), l: (.liquido * 100 | round)}] | sort_by(.c)' "$WORK/esp.json" >"$WORK/esp.cmp"
jq -c '[.colaboradores[] | {c: .codcol, p: (.proventos * 100 | round), d: (.descontos * 100 | round), l: (.liquido * 100 | round)}] | sort_by(.c)' "$WORK/hol.json" >"$WORK/hol.cmp"
[ "$(jq length "$WORK/hol.cmp")" -gt 10 ] || fail "holerites de janeiro: $(jq length "$WORK/hol.cmp")"
cmp -s "$WORK/esp.cmp" "$WORK/hol.cmp" || fail "espelho e holerites diferem: $(diff "$WORK/esp.cmp" "$WORK/hol.cmp" | head -5)"
is "totais.colaboradores" "$(jq -s '.[-1].totais.colaboradores' "$WORK/esp.json")" "$(jq '.colaboradores | length' "$WORK/hol.json")"
is "totais.liquido" "$(jq -s '.[-1].totais.liquido * 100 | round' "$WORK/esp.json")" "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hol.json")"
# The object's fields; a line holds an earning, a deduction or both.
is "campos" "$(jq -sc '.[0] | keys_unsorted' "$WORK/esp.json")" \
    '["codcol","nome","empresa","tomador","centro_custo","base_inss","inss","aliquota_efetiva_inss","base_irrf","irrf","base_fgts","fgts","grrf","linhas","proventos","descontos","liquido"]'
is "linhas vazias" "$(jq -s '[.[] | select(.linhas) | .linhas[] | select(.provento == null and .desconto == null)] | length' "$WORK/esp.json")" 0

# --- by taker: employees 2 and 4 split among takers, one block per share, the shares add up ------------
"$FOLHA" espelho --competencia 202601 --emissao tomador --json --banco "$db" >"$WORK/tom.json" 2>"$WORK/tom.err" ||
    fail "espelho --emissao tomador: $(head -c 400 "$WORK/tom.err")"
is "blocos por colaborador rateado" "$(jq -sc '[.[] | select(.codcol == 2 or .codcol == 4) | .codcol] | group_by(.) | map(length)' "$WORK/tom.json")" "[2,3]"
is "tomadores dos blocos de 4" "$(jq -sc '[.[] | select(.codcol == 4) | .tomador] | sort' "$WORK/tom.json")" "[2,96,97]"
jq -sc '[.[] | select(.codcol)] | group_by(.codcol) | map({c: .[0].codcol, l: (map(.liquido * 100 | round) | add)})' "$WORK/tom.json" >"$WORK/tom.cmp"
jq -c '[.colaboradores[] | {c: .codcol, l: (.liquido * 100 | round)}] | sort_by(.c)' "$WORK/hol.json" >"$WORK/hol2.cmp"
cmp -s "$WORK/tom.cmp" "$WORK/hol2.cmp" || fail "blocos por tomador não somam o holerite: $(diff "$WORK/tom.cmp" "$WORK/hol2.cmp" | head -5)"

# --- the situation filter through the database's situation procedures: 28 left on 20/01/2026 -------------
is "demitidos até o fim do mês" "$("$FOLHA" espelho --competencia 202601 --situacao demitidos --json --banco "$db" | jq -sc '[.[] | select(.codcol) | .codcol]')" "[28]"

# --- text: the header, the two columns, the sums --------------------------------------------------------
"$FOLHA" espelho --competencia 202601 --colaborador 1 --banco "$db" >"$WORK/esp.txt" 2>&1 || fail "espelho texto"
grep -q "^Colaborador 1 " "$WORK/esp.txt" || fail "cabeçalho: $(head -3 "$WORK/esp.txt")"
grep -q " | " "$WORK/esp.txt" || fail "duas colunas: $(head -6 "$WORK/esp.txt")"
grep -q "líquido $(jq -r '.colaboradores[] | select(.codcol == 1) | .liquido | . * 100 | round | tostring | .[:-2] + "." + .[-2:]' "$WORK/hol.json")" "$WORK/esp.txt" ||
    fail "líquido do texto: $(grep líquido "$WORK/esp.txt")"

# --- the mirror of a kind's blocks against the kind's payslips, employee by employee, in cents ----------
# confere LABEL ESPELHO.json HOLERITE.json: the blocks summed per employee equal his payslip's earnings,
# deductions, net, INSS, IRRF and FGTS; the totals line is their sum.
confere() {
    jq -sc '[.[] | select(.codcol)] | group_by(.codcol) | map({c: .[0].codcol,
        p: (map(.proventos * 100 | round) | add), d: (map(.descontos * 100 | round) | add),
        l: (map(.liquido * 100 | round) | add), i: (map(.inss * 100 | round) | add),
        r: (map(.irrf * 100 | round) | add), f: (map(.fgts * 100 | round) | add)})' "$2" >"$WORK/c1"
    jq -sc '[.[].colaboradores[]] | group_by(.codcol) | map({c: .[0].codcol,
        p: (map(.proventos * 100 | round) | add), d: (map(.descontos * 100 | round) | add),
        l: (map(.liquido * 100 | round) | add), i: (map(.inss * 100 | round) | add),
        r: (map(.irrf * 100 | round) | add), f: (map(.fgts * 100 | round) | add)})' "$3" >"$WORK/c2"
    [ "$(jq length "$WORK/c2")" -gt 0 ] || fail "$1: nenhum holerite"
    cmp -s "$WORK/c1" "$WORK/c2" || fail "$1: espelho e holerites diferem: $(diff "$WORK/c1" "$WORK/c2" | head -4)"
    is "$1: totais.liquido" "$(jq -s '.[-1].totais.liquido * 100 | round' "$2")" "$(jq '[.[].l] | add' "$WORK/c2")"
}

# --- the complementary payroll of January paid on 30/03/2026 after a raise of 5 % in force from 01/2026 ----
# Employees 2 and 4 split among takers get it per share, as their month.
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = '2026-01-01';" |
    run_sql "$db"
expect 2 "Não há folha complementar de 01/2026" espelho --competencia 202601 --folha complementar --banco "$db"
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1,2,3,4 \
    --banco "$db" >"$WORK/comp.out" 2>&1 || fail "calcular --folha complementar: $(head -c 400 "$WORK/comp.out")"
"$FOLHA" holerite --competencia 202601 --folha complementar --json --banco "$db" >"$WORK/holc.json" 2>&1
for caso in "complementar|--competencia 202601 --folha complementar" \
    "complementar paga em 30/03|--competencia 202601 --folha complementar --pagamento 2026-03-30" \
    "complementares pagas em 03/2026|--competencia 202603 --folha complementar-pagamento" \
    "complementar por tomador|--competencia 202601 --folha complementar --emissao tomador"; do
    nome=${caso%%|*}
    # shellcheck disable=SC2086
    "$FOLHA" espelho ${caso#*|} --json --banco "$db" >"$WORK/espc.json" 2>"$WORK/espc.err" ||
        fail "espelho $nome: $(head -c 400 "$WORK/espc.err")"
    confere "$nome" "$WORK/espc.json" "$WORK/holc.json"
done
is "blocos da complementar por tomador" "$(jq -sc '[.[] | select(.codcol == 2 or .codcol == 4) | .codcol] | group_by(.) | map(length)' "$WORK/espc.json")" "[2,3]"
is "mês e pagamento da complementar" "$(jq -sc '[.[] | select(.codcol) | "\(.competencia)|\(.pagamento)"] | unique' "$WORK/espc.json")" '["202601|2026-03-30"]'
expect 2 "Não há folha complementar de 01/2026 gravada paga em 2026-03-31" espelho --competencia 202601 --folha complementar --pagamento 2026-03-31 --banco "$db"
expect 2 "não é de 02/2026" espelho --competencia 202602 --folha complementar-pagamento --pagamento 2026-03-30 --banco "$db"
expect 0 "paga em 30/03/2026" espelho --competencia 202601 --folha complementar --colaborador 1 --banco "$db"

# --- one-off payrolls of 20/03/2026: profit sharing of employees 1 and 2 and a bonus of 2.000,00 of 1 and
# 3, which bears INSS and FGTS: two payrolls of employee 1 on one day are two blocks ----------------------
expect 2 "Não há folha avulsa paga em 03/2026" espelho --competencia 202603 --folha avulsa --banco "$db"
"$FOLHA" calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 1,2 --banco "$db" >"$WORK/plr.out" 2>&1 ||
    fail "calcular PLR: $(head -c 400 "$WORK/plr.out")"
for c in 1 3; do
    "$FOLHA" lancamento --folha avulsa --tipo 2 --colaborador $c --verba 1141 --data 2026-03-20 --valor 2000 \
        --banco "$db" >/dev/null 2>&1 || fail "lançamento da gratificação de $c"
done
"$FOLHA" calcular --folha avulsa --tipo 2 --pagamento 2026-03-20 --colaborador 1,3 --banco "$db" >"$WORK/grat.out" 2>&1 ||
    fail "calcular gratificação: $(head -c 400 "$WORK/grat.out")"
for t in 1 2; do
    "$FOLHA" holerite --folha avulsa --tipo $t --pagamento 2026-03-20 --json --banco "$db" >"$WORK/hola$t.json" 2>&1
    "$FOLHA" espelho --competencia 202603 --folha avulsa --tipo $t --json --banco "$db" >"$WORK/espa$t.json" 2>"$WORK/espa.err" ||
        fail "espelho avulsa tipo $t: $(head -c 400 "$WORK/espa.err")"
    confere "avulsa tipo $t" "$WORK/espa$t.json" "$WORK/hola$t.json"
done
[ "$(jq -s '[.[] | select(.codcol) | .inss] | add' "$WORK/espa2.json")" != 0 ] || fail "a gratificação sem INSS no espelho"
"$FOLHA" espelho --competencia 202603 --folha avulsa --pagamento 2026-03-20 --json --banco "$db" >"$WORK/espa.json" 2>&1
is "blocos das avulsas de 20/03 por colaborador" "$(jq -sc '[.[] | select(.codcol) | .codcol] | group_by(.) | map(length)' "$WORK/espa.json")" "[2,1,1]"
cat "$WORK/hola1.json" "$WORK/hola2.json" >"$WORK/hola.json"
confere "avulsas de 20/03" "$WORK/espa.json" "$WORK/hola.json"
expect 2 "--tipo só se usa com --folha avulsa" espelho --competencia 202601 --tipo 1 --banco "$db"

# --- termination previews of 20/01/2026 stored by folha rescisao --previa: employee 5 and employee 4, whose
# month is split among takers (his shares summed, or one block a share by taker) --------------------------
expect 2 "Não há prévia de rescisão gravada para a data 20/01/2026" espelho --previa-rescisao --colaborador 5 --data 2026-01-20 --banco "$db"
expect 2 "informe --data" espelho --previa-rescisao --colaborador 5 --banco "$db"
for c in 5 4; do
    "$FOLHA" rescisao --colaborador $c --data 2026-01-20 --motivo 11 --aviso indenizado --previa --json \
        --banco "$db" >"$WORK/prev$c.json" 2>"$WORK/prev.err" || fail "prévia de $c: $(head -c 400 "$WORK/prev.err")"
done
cat "$WORK/prev5.json" "$WORK/prev4.json" >"$WORK/prev.json"
"$FOLHA" espelho --previa-rescisao --colaborador 4,5 --data 2026-01-20 --json --banco "$db" >"$WORK/espp.json" 2>"$WORK/espp.err" ||
    fail "espelho --previa-rescisao: $(head -c 400 "$WORK/espp.err")"
confere "prévia de rescisão" "$WORK/espp.json" "$WORK/prev.json"
is "tipo da prévia" "$(jq -sc '[.[] | select(.codcol) | "\(.pagamento)|\(.tipo)"] | unique' "$WORK/espp.json")" '["2026-01-20|Prévia de rescisão"]'
# By taker, employee 4's preview is one block per share (takers 96 and 97: his third share, of taker 2, starts
# on 22/01, after the termination) and the shares add up to his preview; a taker asked keeps its share alone.
"$FOLHA" espelho --previa-rescisao --colaborador 4,5 --data 2026-01-20 --emissao tomador --json --banco "$db" \
    >"$WORK/esppt.json" 2>"$WORK/espp.err" || fail "espelho --previa-rescisao --emissao tomador: $(head -c 400 "$WORK/espp.err")"
is "tomadores dos blocos da prévia de 4" "$(jq -sc '[.[] | select(.codcol == 4) | .tomador] | sort' "$WORK/esppt.json")" "[96,97]"
is "blocos da prévia de 5 por tomador" "$(jq -s '[.[] | select(.codcol == 5)] | length' "$WORK/esppt.json")" 1
confere "prévia de rescisão por tomador" "$WORK/esppt.json" "$WORK/prev.json"
"$FOLHA" espelho --previa-rescisao --colaborador 4 --data 2026-01-20 --emissao tomador --tomador 96 --json \
    --banco "$db" >"$WORK/esppt96.json" 2>"$WORK/espp.err" || fail "prévia do tomador 96: $(head -c 400 "$WORK/espp.err")"
is "prévia do tomador 96" "$(jq -sc '[.[] | select(.codcol) | .tomador]' "$WORK/esppt96.json")" "[96]"
is "líquido da parte do tomador 96" "$(jq -s '[.[] | select(.codcol)][0].liquido * 100 | round' "$WORK/esppt96.json")" \
    "$(jq -s '[.[] | select(.codcol == 4 and .tomador == 96)][0].liquido * 100 | round' "$WORK/esppt.json")"
is "folha do mês depois da prévia" "$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")" "$linhas_antes"

# --- Ctrl-C: the mirror ends after the block it is showing, prints the totals of what it showed and exits
# with 130. Its output goes to a pipe already full, so it waits in its first write until the signal came.
todos=$(jq -s '[.[] | select(.codcol)] | length' "$WORK/esp.json")
fifo="$WORK/saida.fifo"
mkfifo "$fifo"
exec 3<>"$fifo"
head -c 65536 /dev/zero >&3
"$FOLHA" espelho --competencia 202601 --json --banco "$db" >"$fifo" 2>"$WORK/int.err" &
pid=$!
n=0
while [ "$n" -lt 600 ] && ! grep -q pipe "/proc/$pid/wchan" 2>/dev/null; do
    sleep 0.1
    n=$((n + 1))
done
kill -INT "$pid"
# cat writes what it reads at once, so stopping it after the mirror ended loses nothing.
cat <&3 >"$WORK/int.raw" &
leitor=$!
wait "$pid"
rc=$?
sleep 1
kill "$leitor" 2>/dev/null
wait "$leitor" 2>/dev/null
exec 3>&-
tr -d '\000' <"$WORK/int.raw" >"$WORK/int.json"
is "código de saída após Ctrl-C" "$rc" 130
grep -q "Espelho interrompido" "$WORK/int.err" || fail "mensagem da interrupção: $(cat "$WORK/int.err")"
mostrados=$(jq -s '[.[] | select(.codcol)] | length' "$WORK/int.json")
[ "$mostrados" -ge 1 ] && [ "$mostrados" -lt "$todos" ] || fail "blocos mostrados após Ctrl-C: $mostrados de $todos"
is "totais do que foi mostrado" "$(jq -s '.[-1].totais.colaboradores' "$WORK/int.json")" "$mostrados"

[ "$failures" -eq 0 ] || exit 1
echo "espelho: ok"
