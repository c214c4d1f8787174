#!/bin/sh
# The complementary intermittent payroll from the command line on the demo company: the convocations of
# 01/2026 paid, then a raise of 5 % of the hourly rate in force from 01/2026; `calcular --folha
# complementar-intermitente --pagamento` pays each convocation's difference (one entry per convocation
# with its "convocacao" object, `anterior` what the convocation's intermittent payroll paid, `recalculado`
# the convocation again, recalculado - anterior = the difference to the cent), `holerite` reads them back
# alike, a rerun keeps or replaces them, `excluir` deletes them by the payment date; the refusals name
# what is missing.
# Usage: complementar_intermitente_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/compint.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

expect 2 "informe --pagamento AAAA-MM-DD" calcular --competencia 202601 --folha complementar-intermitente --banco "$DB"
expect 2 "não pode ser paga antes do mês" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2025-12-31 --banco "$DB"
expect 2 "--convocacao" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --convocacao 1 --banco "$DB"

"$FOLHA" calcular --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/int.json" 2>&1 ||
    fail "a folha intermitente de 01/2026: $(head -c 300 "$WORK/int.json")"
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDCODCOL in (10, 17) and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
    isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "o aumento"

"$FOLHA" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --adc 1 --json \
    --banco "$DB" >"$WORK/comp.json" 2>"$WORK/comp.err" ||
    fail "calcular --folha complementar-intermitente: $(head -c 600 "$WORK/comp.json" "$WORK/comp.err")"
# One entry per convocation of the intermittent payroll, each with its convocation.
jq -e --slurpfile i "$WORK/int.json" '.folha == "complementar-intermitente" and .pagamento == "2026-03-30"
      and .competencia == 202601
      and ([.colaboradores[] | [.codcol, .convocacao.codigo]] == [$i[0].colaboradores[] | [.codcol, .convocacao.codigo]])
      and all(.colaboradores[]; .pagamento == "2026-03-30" and .liquido > 0 and .liquido <= .proventos)
      and .contabilizacao.debito == .contabilizacao.credito and .contabilizacao.debito > 0' "$WORK/comp.json" >/dev/null ||
    fail "o objeto da folha complementar intermitente: $(head -c 900 "$WORK/comp.json")"
# recalculado - anterior = the difference, field by field, to the cent; anterior is the convocation's payroll.
jq -e 'all(.colaboradores[]; . as $c | all(["proventos", "descontos", "inss", "irrf", "fgts"][];
      ((($c.recalculado[.] - $c.anterior[.] - $c[.]) * 100 | round) == 0)))' "$WORK/comp.json" >/dev/null ||
    fail "recalculado - anterior difere da diferença: $(jq -c '[.colaboradores[] | {codcol, proventos, anterior, recalculado}]' "$WORK/comp.json")"
jq -e --slurpfile i "$WORK/int.json" '[.colaboradores[] | .anterior.proventos] == [$i[0].colaboradores[] | .proventos]' \
    "$WORK/comp.json" >/dev/null || fail "o anterior não é a folha da convocação: $(jq -c '[.colaboradores[] | .anterior]' "$WORK/comp.json")"
# The hours item pays 5 % of what the convocation's payroll paid for it (the raised hourly rate rounded
# to the cent: half a cent an hour at most), its hours already paid.
jq -e --slurpfile i "$WORK/int.json" '[.colaboradores[] | .itens[] | select(.verba == 4) | [.valor, .referencia]] as $c
      | [$i[0].colaboradores[] | .itens[] | select(.verba == 4) | [.valor, .referencia]] as $n
      | ($c | length) == ($n | length) and all(range(0; $c | length);
        $c[.][1] == 0 and (($c[.][0] - $n[.][0] * 0.05) | fabs) <= $n[.][1] * 0.005 + 0.005)' \
    "$WORK/comp.json" >/dev/null ||
    fail "a diferença das horas: $(jq -c '[.colaboradores[] | .itens[] | select(.verba == 4)]' "$WORK/comp.json")"

# Read back as calculated, by the date or all of the month.
"$FOLHA" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --json --banco "$DB" >"$WORK/holerite.json" 2>&1
[ "$(jq -c '.colaboradores' "$WORK/holerite.json")" = "$(jq -c '.colaboradores' "$WORK/comp.json")" ] ||
    fail "holerite difere do cálculo: $(head -c 300 "$WORK/holerite.json")"
expect 0 "Folha complementar paga em 30/03/2026" holerite --competencia 202601 --folha complementar-intermitente --banco "$DB"
expect 0 "convocação 1" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --colaborador 10 --banco "$DB"
expect 2 "paga em 31/03/2026" holerite --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-31 --banco "$DB"

# Calculated again on the same date: kept, or replaced with --recalcular, the same payroll.
expect 0 "mantido" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --banco "$DB"
"$FOLHA" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --adc 1 --recalcular --json \
    --banco "$DB" >"$WORK/de_novo.json" 2>&1 || fail "--recalcular: $(head -c 300 "$WORK/de_novo.json")"
[ "$(jq -c '.colaboradores' "$WORK/de_novo.json")" = "$(jq -c '.colaboradores' "$WORK/comp.json")" ] ||
    fail "recalculada, a folha complementar intermitente mudou: $(head -c 300 "$WORK/de_novo.json")"

# Deleted by its payment date; the convocations' own payrolls stay.
expect 1 "paga em 31/03/2026" excluir --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-31 --sim --banco "$DB"
expect 0 "" excluir --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --sim --banco "$DB"
expect 2 "Não há folha complementar intermitente gravada" holerite --competencia 202601 --folha complementar-intermitente --banco "$DB"
"$FOLHA" holerite --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/int2.json" 2>&1
[ "$(jq -c '.colaboradores' "$WORK/int2.json")" = "$(jq -c '.colaboradores' "$WORK/int.json")" ] ||
    fail "a folha intermitente mudou com a complementar"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha complementar intermitente: diferenças por convocação, anterior e recalculado, leitura, recálculo e exclusão conferem"
