#!/bin/sh
# The complementary payroll paid in instalments from the command line on the demo company: 01/2026 paid,
# a raise of 5 % in force from 01/2026 and the agreement's plan of three instalments (33.33 %, 33.33 %,
# 33.34 %); `calcular --folha complementar --adc 1 --parcelas 3` stores the payroll and its instalments,
# each with its own payment date; `holerite` shows them, adding up to each payslip to the cent; nothing
# is posted per instalment; the refusals name what is missing.
# Usage: complementar_parcelas_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/parc.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
sql() { printf '%s\n' "set heading off;" "$1" | isql-fb -q -user SYSDBA "$DB" 2>&1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

expect 2 "use --folha complementar" calcular --competencia 202601 --parcelas 2 --banco "$DB"
expect 2 "informe o acordo com --adc" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --parcelas 2 --banco "$DB"
expect 2 "--parcelas" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --parcelas 0 --banco "$DB"
expect 2 "não tem plano de parcelas" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --parcelas 2 --banco "$DB"
[ "$(sql "select count(*) from QRHF_EMP_TFOLHACOMP;")" = "0" ] || fail "uma recusa gravou a folha complementar"

"$FOLHA" calcular --competencia 202601 --colaborador 1,2,3 --banco "$DB" >"$WORK/normal" 2>&1 ||
    fail "a folha normal de 01/2026: $(head -c 300 "$WORK/normal")"
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDDATAEFEITOHAUM = '2026-01-01';" \
    "insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, BDTIPOPARCELAMENTO, BDPERCENTUAL, BDDATAPAGAMENTO) values (1, 1, 1, 1, 33.33, '2026-04-30');" \
    "insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, BDTIPOPARCELAMENTO, BDPERCENTUAL, BDDATAPAGAMENTO) values (1, 1, 2, 1, 33.33, '2026-05-29');" \
    "insert into QRH_EMP_TACCONV_PARC (BDCODEMP, BDCODACCONV, BDPARCELA, BDTIPOPARCELAMENTO, BDPERCENTUAL, BDDATAPAGAMENTO) values (1, 1, 3, 1, 33.34, '2026-06-30');" \
    "commit;" | isql-fb -q -user SYSDBA "$DB" >/dev/null 2>&1 || fail "o aumento e o plano"

expect 2 "tem 3 parcela(s), não 2" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --parcelas 2 --banco "$DB"
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --parcelas 3 --colaborador 1,2,3 \
    --json --banco "$DB" >"$WORK/comp.json" 2>"$WORK/comp.err" || fail "calcular --parcelas 3: $(head -c 600 "$WORK/comp.json" "$WORK/comp.err")"
lancamentos=$(sql "select count(*), sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN;")
# Three instalments each, paid on the plan's dates, adding up to the payslip to the cent; the payroll's
# own entries balance.
jq -e '.contabilizacao.debito == .contabilizacao.credito and .contabilizacao.debito > 0
      and ([.colaboradores[] | .codcol] == [1, 2, 3])
      and all(.colaboradores[]; ([.parcelas[] | .pagamento] == ["2026-04-30", "2026-05-29", "2026-06-30"])
          and ([.parcelas[] | .parcela] == [1, 2, 3]) and all(.parcelas[]; .acordo == 1))' "$WORK/comp.json" >/dev/null ||
    fail "as parcelas no JSON: $(jq -c '[.colaboradores[] | {codcol, parcelas}]' "$WORK/comp.json")"
jq -e 'all(.colaboradores[]; . as $c | all(["proventos", "descontos", "liquido", "inss", "irrf", "fgts"][];
      (((([$c.parcelas[][.]] | add) - $c[.]) * 100 | round) == 0)))' "$WORK/comp.json" >/dev/null ||
    fail "as parcelas não somam o holerite: $(jq -c '[.colaboradores[] | {codcol, liquido, proventos, parcelas}]' "$WORK/comp.json")"
# Stored: the instalments' amounts add up to the payroll's, column by column, to the last decimal.
[ "$(sql "select BDCODCOL, BDLIQUIDO, BDINSSFC, BDFGTSFC from QRHF_EMP_TFOLHACOMP where BDREFFC = 20260330 order by 1;")" = \
  "$(sql "select BDCODCOL, sum(BDLIQUIDO), sum(BDINSSFC), sum(BDFGTSFC) from QRHF_EMP_TFOLHACOMP_PARC where BDREFFC = 20260330 group by 1 order by 1;")" ] ||
    fail "as parcelas gravadas não somam a folha complementar"
[ "$(sql "select count(*) from QRHF_EMP_TFOLHACOMP_PARC where BDREFFCPARC = 20260529 and BDDATAPAGFC = '2026-05-29';")" = "3" ] ||
    fail "a data de pagamento da 2ª parcela"

# Read back alike; the text names each instalment.
"$FOLHA" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --json --banco "$DB" >"$WORK/holerite.json" 2>&1
[ "$(jq -c '[.colaboradores[] | .parcelas]' "$WORK/holerite.json")" = "$(jq -c '[.colaboradores[] | .parcelas]' "$WORK/comp.json")" ] ||
    fail "holerite difere do cálculo: $(head -c 300 "$WORK/holerite.json")"
expect 0 "Parcela 3 paga em 30/06/2026" holerite --competencia 202601 --folha complementar --pagamento 2026-03-30 --colaborador 1 --banco "$DB"

# Calculated again without --parcelas, the payroll is paid whole: its instalments leave with it. Nothing
# was ever posted per instalment.
"$FOLHA" calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --colaborador 1 --recalcular \
    --banco "$DB" >"$WORK/recalc" 2>&1 || fail "recalcular: $(head -c 300 "$WORK/recalc")"
[ "$(sql "select distinct BDCODCOL from QRHF_EMP_TFOLHACOMP_PARC order by 1;")" = "2 3" ] ||
    fail "as parcelas do recalculado ficaram: $(sql "select distinct BDCODCOL from QRHF_EMP_TFOLHACOMP_PARC;")"
[ "$(sql "select count(*), sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN;")" = "$lancamentos" ] ||
    fail "os lançamentos mudaram: $lancamentos -> $(sql "select count(*), sum(BDDEBITO), sum(BDCREDITO) from QSUC_EMPRESAS_TLAN;")"

[ "$failures" -eq 0 ] || exit 1
echo "folha complementar parcelada: parcelas, somas, leitura, recálculo e recusas conferem"
