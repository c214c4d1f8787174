#!/bin/sh
# The complementary payroll from the command line on the demo company: 01/2026 paid, then a raise of 5 %
# in force from 01/2026; `calcular --folha complementar --pagamento` pays the differences (the items'
# values are differences, `anterior` what the month's normal payroll paid, `recalculado` the month again,
# and recalculado - anterior = the difference to the cent), stores and posts them beside the normal
# payroll; `holerite` reads them back alike; the refusals name what is missing.
# Usage: complementar_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/comp.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

expect 2 "informe --pagamento AAAA-MM-DD" calcular --competencia 202601 --folha complementar --banco "$DB"
expect 2 "não pode ser paga antes do mês" calcular --competencia 202601 --folha complementar --pagamento 2025-12-31 --banco "$DB"
expect 2 "não é uma data AAAA-MM-DD válida" calcular --competencia 202601 --folha complementar --pagamento 2026-02-30 --banco "$DB"
expect 2 "--pagamento só se usa com --folha complementar" calcular --competencia 202601 --pagamento 2026-03-30 --banco "$DB"
expect 2 "use --folha complementar" calcular --competencia 202601 --adc 1 --banco "$DB"
expect 2 "--adc" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc x --banco "$DB"

# Employee 1 takes vacation from 19/01: its INSS was withheld by the vacation, not by the month's payroll.
"$FOLHA" ferias --colaborador 1 --inicio 2026-01-19 --dias 30 --banco "$DB" >"$WORK/ferias" 2>&1 ||
    fail "as férias de 01/2026: $(head -c 300 "$WORK/ferias")"
"$FOLHA" calcular --competencia 202601 --colaborador 1,2,3 --banco "$DB" >"$WORK/normal" 2>&1 ||
    fail "a folha normal de 01/2026: $(head -c 300 "$WORK/normal")"
normal_antes=$(printf '%s\n' "set heading off;" "select BDCODCOL, BDINSSFN, BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 order by 1;" |
    isql-fb -q -user SYSDBA "$DB" 2>&1)
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
    isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "o aumento"

"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --colaborador 1,2,3 --json \
    --banco "$DB" >"$WORK/comp.json" 2>"$WORK/comp.err" || fail "calcular --folha complementar: $(head -c 600 "$WORK/comp.json" "$WORK/comp.err")"
jq -e '.folha == "complementar" and .pagamento == "2026-03-30" and .competencia == 202601
      and ([.colaboradores[] | .codcol] == [1, 2, 3])
      and all(.colaboradores[]; .pagamento == "2026-03-30")
      and .contabilizacao.debito == .contabilizacao.credito and .contabilizacao.debito > 0' "$WORK/comp.json" >/dev/null ||
    fail "o objeto da folha complementar: $(head -c 800 "$WORK/comp.json")"
# recalculado - anterior = the difference, field by field, to the cent.
jq -e 'all(.colaboradores[]; . as $c | all(["proventos", "descontos", "inss", "irrf", "fgts"][];
      ((($c.recalculado[.] - $c.anterior[.] - $c[.]) * 100 | round) == 0)))' "$WORK/comp.json" >/dev/null ||
    fail "recalculado - anterior difere da diferença: $(jq -c '[.colaboradores[] | {codcol, proventos, inss, fgts, anterior, recalculado}]' "$WORK/comp.json")"
# The INSS of the difference is at most the top rate on it: the vacation's base, already taxed, is not
# taxed again.
jq -e 'all(.colaboradores[]; .inss <= (.base_inss * 0.14 * 100 | round) / 100 + 0.01 and .inss >= 0)' "$WORK/comp.json" >/dev/null ||
    fail "o INSS da diferença: $(jq -c '[.colaboradores[] | {codcol, base_inss, inss, anterior}]' "$WORK/comp.json")"
# The salary item pays 5 % of what the normal payroll paid; the earlier figures are the normal payroll's.
"$FOLHA" holerite --competencia 202601 --colaborador 1 --json --banco "$DB" >"$WORK/normal.json" 2>&1
jq -e --slurpfile n "$WORK/normal.json" '.colaboradores[0] as $c | $n[0].colaboradores[0] as $m
      | ($c.itens[] | select(.verba == 1) | .valor) == ((($m.itens[] | select(.verba == 1) | .valor) * 0.05 * 100 | round) / 100)
      and $c.anterior.proventos == $m.proventos and $c.anterior.inss == $m.inss and $c.anterior.fgts == $m.fgts' \
    "$WORK/comp.json" >/dev/null || fail "a diferença do salário ou o anterior: $(jq -c '.colaboradores[0]' "$WORK/comp.json")"
normal_depois=$(printf '%s\n' "set heading off;" "select BDCODCOL, BDINSSFN, BDLIQUIDO from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601 order by 1;" |
    isql-fb -q -user SYSDBA "$DB" 2>&1)
[ "$normal_antes" = "$normal_depois" ] || fail "a folha normal de 01/2026 mudou"

# Read back as calculated; the text names the payment and both months' figures.
"$FOLHA" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --json --banco "$DB" >"$WORK/holerite.json" 2>&1
[ "$(jq -c '.colaboradores' "$WORK/holerite.json")" = "$(jq -c '.colaboradores' "$WORK/comp.json")" ] ||
    fail "holerite difere do cálculo: $(head -c 300 "$WORK/holerite.json")"
expect 0 "Folha complementar paga em 30/03/2026" holerite --competencia 202601 --folha complementar --banco "$DB"
expect 0 "Mês recalculado:" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1 --banco "$DB"
expect 2 "Não há folha complementar gravada paga em 31/03/2026" holerite --competencia 202601 --folha complementar --pagamento 2026-03-31 --banco "$DB"

# Calculated again on the same date: kept, or replaced with --recalcular, the same payroll.
expect 0 "mantido" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1,2,3 --banco "$DB"
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1,2,3 --recalcular --json \
    --banco "$DB" >"$WORK/de_novo.json" 2>&1 || fail "--recalcular: $(head -c 300 "$WORK/de_novo.json")"
[ "$(jq -c '.colaboradores' "$WORK/de_novo.json")" = "$(jq -c '.colaboradores' "$WORK/comp.json")" ] ||
    fail "recalculada, a folha complementar mudou: $(head -c 300 "$WORK/de_novo.json")"

# Deleted by its payment date.
expect 0 "" excluir --competencia 202601 --folha complementar --pagamento 2026-03-30 --sim --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha complementar: diferenças, anterior e recalculado, leitura, recálculo e recusas conferem"
