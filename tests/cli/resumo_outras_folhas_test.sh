#!/bin/sh
# `folha resumo` of the complementary, one-off and intermittent payrolls, of the intermittent convocations'
# complementary payrolls and of the self-employed services on the demo company as the engine stores them:
# per kind the general totals of the summary (earnings, discounts, net, INSS and IRRF bases and values,
# FGTS base and value) equal the sums of the kind's stored payslips of `folha holerite` (of the stored
# services of `folha autonomo --consulta`), by company and by taker (the employees split among takers
# read from their shares); the workers are counted once however many calculations they have.
# Usage: resumo_outras_folhas_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

db="$WORK/outras.fdb"
"$FOLHA" init --demo "$db" >/dev/null || { echo "init --demo falhou"; exit 1; }

# confere KIND MONTH WHAT [resumo's options]: the summary's totals against the payslips of the kind of the
# month (or those holerite's options in $holerite choose).
holerite=""
confere() {
    folha=$1; mes=$2; oque=$3; shift 3
    "$FOLHA" resumo --folha "$folha" --competencia "$mes" --json "$@" --banco "$db" >"$WORK/r.json" 2>"$WORK/r.err" ||
        fail "resumo --folha $folha $*: $(head -c 600 "$WORK/r.err")"
    # shellcheck disable=SC2086
    "$FOLHA" holerite --folha "$folha" ${holerite:---competencia $mes} --json --banco "$db" >"$WORK/h.json" 2>"$WORK/h.err" ||
        fail "holerite --folha $folha: $(head -c 600 "$WORK/h.err")"
    for campo in proventos descontos liquido base_inss inss base_irrf irrf fgts; do
        is "$oque: $campo" \
            "$(jq -s --arg c "$campo" '[.[] | select(.totais.classe == "todas") | .totais[$c] * 100 | round] | add' "$WORK/r.json")" \
            "$(jq --arg c "$campo" '[.colaboradores[][$c] * 100 | round] | add' "$WORK/h.json")"
    done
}

# conta KIND MONTH WHAT: the summary's head counts of the kind against its stored payslips: every worker
# paid is active once however many calculations he has; of those, the employees admitted and dismissed in
# the month and the situations of the register that reach into it (from their start for the SEFIP).
conta() {
    folha=$1; mes=$2; oque=$3
    "$FOLHA" resumo --folha "$folha" --competencia "$mes" --json --banco "$db" >"$WORK/c.json" 2>"$WORK/c.err" ||
        fail "resumo --folha $folha: $(head -c 600 "$WORK/c.err")"
    # shellcheck disable=SC2086
    "$FOLHA" holerite --folha "$folha" ${holerite:---competencia $mes} --json --banco "$db" >"$WORK/ch.json" 2>/dev/null ||
        fail "holerite --folha $folha"
    cols=$(jq -r '[.colaboradores[].codcol] | unique | join(",")' "$WORK/ch.json")
    ini="$(echo "$mes" | cut -c1-4)-$(echo "$mes" | cut -c5-6)-01"
    no_mes() { echo "extract(year from $1) * 100 + extract(month from $1) = $mes"; }
    is "$oque: ativos" "$(n ativos)" "$(jq '[.colaboradores[].codcol] | unique | length' "$WORK/ch.json")"
    is "$oque: admitidos" "$(n admitidos)" "$(sql "$db" "select count(*) from QRH_EMP_TCOLCON where BDCODEMP = 1 and \
        BDCODCOL in ($cols) and $(no_mes BDDATAADMCOL);")"
    is "$oque: demitidos" "$(n demitidos)" "$(sql "$db" "select count(*) from QRH_EMP_TRESCISAO where BDCODEMP = 1 and \
        BDCODCOL in ($cols) and $(no_mes BDDATARESCISAO);")"
    is "$oque: afastados" "$(n afastados)" "$(sql "$db" "select count(*) from QRH_EMP_TSITCOL where BDCODEMP = 1 and \
        BDCODCOL in ($cols) and BDDATAINISEFIP < dateadd(1 month to date '$ini') and (BDDATAFIMSIT is null or \
        BDDATAFIMSIT >= '$ini');")"
}
# n FIELD: the sum of a general total's FIELD over the groups of the last head-count summary.
n() { jq -s --arg c "$1" '[.[] | select(.totais.classe == "todas") | .totais[$c]] | add' "$WORK/c.json"; }

# --- the complementary payroll of January 2026, paid on 30/03/2026 after a raise of 5 % from 01/2026 ---
# Carlos (2) and Paulo (3) work for several takers in January: their payrolls are stored per taker.
dois_tomadores "$db" "$(tomador 3 1 2026-01-01 96)" "$(tomador 3 2 2026-01-11 97)" "$(tomador 3 3 2026-01-22 2)"
"$FOLHA" calcular --competencia 202601 --colaborador 1,2,3,4 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "a folha normal de 01/2026: $(head -c 300 "$WORK/calc.err")"
expect 2 "Não há folha complementar gravada em 01/2026" resumo --folha complementar --competencia 202601 --banco "$db"
run_sql "$db" <<'EOF'
update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = '2026-01-01';
EOF
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1,2,3,4 \
    --banco "$db" >/dev/null 2>"$WORK/calc.err" || fail "calcular --folha complementar: $(head -c 600 "$WORK/calc.err")"
is "folhas complementares por tomador" "$(sql "$db" "select count(distinct BDCODCOL) from QRHF_EMP_TFOLTOMCOMP;")" 2
confere complementar 202601 "complementar"
is "colaboradores da complementar" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.colaboradores] | add' "$WORK/r.json")" 4
conta complementar 202601 "complementar"
confere complementar 202601 "complementar por tomador" --emissao tomador
# Paulo's three takers are groups of their own.
[ "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.grupo.tomador] | unique | length' "$WORK/r.json")" -ge 3 ] ||
    fail "tomadores da complementar: $(jq -sc '[.[] | select(.totais.classe == "todas") | .totais.grupo]' "$WORK/r.json")"
"$FOLHA" resumo --folha complementar --competencia 202601 --banco "$db" >"$WORK/r.txt" 2>&1 || fail "resumo em texto"
grep -q "^Resumo da folha complementar de 01/2026" "$WORK/r.txt" || fail "título: $(head -n 2 "$WORK/r.txt")"

# --- the complementary payrolls paid in a month, named by the payment month: March's is January's, paid on
# 30/03/2026; its totals are those of January's complementary payslips, by company and by taker -----------
expect 2 "Não há folha complementar paga em 02/2026" resumo --folha complementar-pagamento --competencia 202602 --banco "$db"
"$FOLHA" holerite --folha complementar --competencia 202601 --json --banco "$db" >"$WORK/hp.json" 2>"$WORK/h.err" ||
    fail "holerite --folha complementar: $(head -c 600 "$WORK/h.err")"
for emissao in tomador empresa; do
    "$FOLHA" resumo --folha complementar-pagamento --competencia 202603 --emissao $emissao --json --banco "$db" \
        >"$WORK/rp.json" 2>"$WORK/r.err" || fail "resumo --folha complementar-pagamento: $(head -c 600 "$WORK/r.err")"
    for campo in proventos descontos liquido base_inss inss base_irrf irrf fgts; do
        is "complementar paga em 03/2026 ($emissao): $campo" \
            "$(jq -s --arg c "$campo" '[.[] | select(.totais.classe == "todas") | .totais[$c] * 100 | round] | add' "$WORK/rp.json")" \
            "$(jq --arg c "$campo" '[.colaboradores[][$c] * 100 | round] | add' "$WORK/hp.json")"
    done
done
# By company (the last run) every worker is counted once.
is "colaboradores da complementar paga em 03/2026" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.colaboradores] | add' "$WORK/rp.json")" 4
"$FOLHA" resumo --folha complementar-pagamento --competencia 202603 --banco "$db" >"$WORK/r.txt" 2>&1 || fail "resumo em texto"
grep -q "^Resumo da folha complementar paga em 03/2026" "$WORK/r.txt" || fail "título: $(head -n 2 "$WORK/r.txt")"

# --- the one-off payroll: profit sharing of 10.000,00 paid on 20/03/2026 to Ana (1) and Carlos (2) ---
# Exclusive table of profit sharing (Lei 10.101/2000 art. 3 §5; Lei 15.191/2025 annex): 10.000,00 falls
# in the bracket 9.922,29 to 13.167,00: 10.000,00 x 15 % - 1.360,25 = 139,75 each, no INSS or FGTS.
"$FOLHA" calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 1,2 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular --folha avulsa: $(head -c 300 "$WORK/calc.err")"
holerite="--tipo 1 --pagamento 2026-03-20"
confere avulsa 202603 "avulsa"
holerite=""
r() { jq -s "[.[] | select(.totais.classe == \"todas\") | .totais.$1 * 100 | round] | add / 100" "$WORK/r.json"; }
is "IRRF da PLR (2 x 139,75)" "$(r irrf)" 279.5
holerite="--tipo 1 --pagamento 2026-03-20"
conta avulsa 202603 "avulsa"
is "ativos da PLR (Ana e Carlos)" "$(n ativos)" 2
holerite=""
is "líquido da PLR (2 x (10.000,00 - 139,75))" "$(r liquido)" 19720.5
is "INSS e FGTS da PLR" "$(r inss)|$(r fgts)" "0|0"
expect 2 "Não há folha avulsa gravada em 04/2026" resumo --folha avulsa --competencia 202604 --banco "$db"

# --- the intermittent convocations of January 2026: Rafael (10) and employee 17, three each ---
"$FOLHA" calcular --competencia 202601 --folha intermitente --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular --folha intermitente: $(head -c 300 "$WORK/calc.err")"
confere intermitente 202601 "intermitente"
expect 2 "é emitido por empresa" resumo --folha intermitente --competencia 202601 --emissao tomador --banco "$db"
# Six convocations, two workers: each counted once.
is "colaboradores intermitentes" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.colaboradores] | add' "$WORK/r.json")" 2
# Rafael (10) on sick leave from 26/01/2026: away in January's summary, once for his three convocations.
run_sql "$db" <<'EOF'
insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAINISEFIP, BDDATAFIMSIT) values (1, 10, 2, '2026-01-26', '2026-01-26', '2026-02-10');
EOF
conta intermitente 202601 "intermitente"
is "ativos e afastados intermitentes" "$(n ativos)|$(n afastados)" "2|1"

# --- their complementary payrolls, paid on 30/03/2026 after a raise of the two from 01/2026 ---
expect 2 "Não há folha complementar-intermitente gravada em 01/2026" resumo --folha complementar-intermitente \
    --competencia 202601 --banco "$db"
run_sql "$db" <<'EOF'
update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (10, 17) and BDDATAEFEITOHAUM = '2026-01-01';
EOF
"$FOLHA" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --adc 1 \
    --banco "$db" >/dev/null 2>"$WORK/calc.err" || fail "calcular --folha complementar-intermitente: $(head -c 300 "$WORK/calc.err")"
confere complementar-intermitente 202601 "complementar intermitente"
conta complementar-intermitente 202601 "complementar intermitente"
is "colaboradores da complementar intermitente" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.colaboradores] | add' "$WORK/r.json")" 2

# --- the self-employed services of January 2026, as `folha autonomo` stores them ---
expect 2 "Não há folha autonomo gravada em 01/2026" resumo --folha autonomo --competencia 202601 --banco "$db"
"$FOLHA" autonomo --competencia 202601 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "autonomo --competencia 202601: $(head -c 300 "$WORK/calc.err")"
"$FOLHA" resumo --folha autonomo --competencia 202601 --json --banco "$db" >"$WORK/r.json" 2>"$WORK/r.err" ||
    fail "resumo --folha autonomo: $(head -c 600 "$WORK/r.err")"
"$FOLHA" autonomo --competencia 202601 --consulta --json --banco "$db" | jq -c 'select(.servico)' >"$WORK/a.json" ||
    fail "autonomo --consulta"
is "serviços do mês" "$(wc -l <"$WORK/a.json" | tr -d ' ')" 5
for par in proventos:valor liquido:liquido base_inss:base_inss inss:inss base_irrf:base_irrf irrf:irrf; do
    is "autônomos: ${par%%:*}" "$(r "${par%%:*}")" "$(jq -s "[.[].${par#*:} * 100 | round] | add / 100" "$WORK/a.json")"
done
# The services' workers are the summary's only ones: no employee's payroll is read.
is "colaboradores dos serviços" "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.colaboradores] | add' "$WORK/r.json")" \
    "$(jq -s '[.[].terceiro] | unique | length' "$WORK/a.json")"
# The services' workers are active once each; a service is no admission, and an employee's situation is
# not the self-employed worker's of the same code.
t=$(jq -s -r '[.[].terceiro] | unique | first' "$WORK/a.json")
run_sql "$db" <<EOF
insert into QRH_EMP_TSITCOL (BDCODEMP, BDCODCOL, BDCODSIT, BDDATAINISIT, BDDATAINISEFIP, BDDATAFIMSIT) select 1, BDCODCOL, 2, '2026-01-05', '2026-01-05', '2026-01-09' from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = $t;
EOF
"$FOLHA" resumo --folha autonomo --competencia 202601 --json --banco "$db" >"$WORK/c.json" 2>/dev/null || fail "resumo --folha autonomo"
is "ativos, admitidos e afastados dos serviços" "$(n ativos)|$(n admitidos)|$(n afastados)" \
    "$(jq -s '[.[].terceiro] | unique | length' "$WORK/a.json")|0|0"
expect 2 "não há resumo contábil da folha autonomo" resumo --folha autonomo --competencia 202601 --contabil --banco "$db"

expect 2 "provisão de férias não tem resumo da folha" resumo --folha provisao-ferias --competencia 202601 --banco "$db"
[ "$failures" -eq 0 ] || exit 1
echo "resumo de outras folhas: ok"
