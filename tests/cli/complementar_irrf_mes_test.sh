#!/bin/sh
# The complementary payroll meets the month's other payments. A retroactive raise's differences of months
# of the same year are income of the month they are paid in (Lei 7.713/1988 art. 7 §1; IN RFB 1.500/2014
# art. 36: not accumulated income; RIR/2018 arts. 677-678): the IRRF of the month's payments is the table
# on them together, less what the earlier ones withheld, whichever is calculated first: the complementary
# after the month's payroll, the month's payroll after the complementary, a one-off bonus after both. And
# the overtime a complementary paid again at the raised hour is variable pay of the months it complements,
# averaged by the 13th salary (Súmula 45 TST).
# 2026 tables: INSS by the brackets 1.621,00 / 2.902,84 / 4.354,27 / 8.475,55 at 7,5 / 9 / 12 / 14 %
# (Portaria Interministerial MPS/MF 13/2026); IRRF 27,5 % - 908,73 above 4.664,68 (Lei 15.191/2025), the
# reduction of Lei 15.270/2025 on the month's gross (978,62 - 0,133145 x gross from 5.000,01 to
# 7.350,00, none above). The demo company pays the month's payroll in the next month; the copies of Ana
# below have no dependants and no simplified discount.
# Usage: complementar_irrf_mes_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

db="$WORK/compirrf.fdb"
"$FOLHA" init --demo "$db" >/dev/null 2>&1 || fail "init --demo"
{
    contrato "$db" 1 961 2025-01-02 6000.00 "Teste Complementar Depois" 12345678909 961
    contrato "$db" 1 962 2025-01-02 6000.00 "Teste Complementar Antes" 98765432100 962
    contrato "$db" 1 963 2025-01-02 2200.00 "Teste Complementar Medias" 24681357928 963
} >"$WORK/contratos.sql"
run_sql "$db" <"$WORK/contratos.sql"
# 963 works 10 hours of overtime at 50 % in January; the demo company's 13th-salary items, registered for
# 2025, are paid in 2026 too.
run_sql "$db" <<'EOF'
INSERT INTO QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC, BDVALLANC) VALUES (1, 963, 501, 7, 202601, '2026-01-31', 10.00, 0);
UPDATE QRHF_EMP_TVSEMP SET BDANOFIMVSEMP = 2026 WHERE BDCODEMP = 1 AND BDCODVER BETWEEN 300 AND 329 AND BDANOFIMVSEMP = 2025;
UPDATE QRHF_EMP_TVNEMP SET BDANOFIMVNEMP = 2026 WHERE BDCODEMP = 1 AND BDCODVER BETWEEN 300 AND 329 AND BDANOFIMVNEMP = 2025;
EOF
folha_mes "$db" 202601 961,962,963
folha_mes "$db" 202602 961,963

# The agreement of 02/03/2026 raises the salaries with effect from January: 6.000,00 x 1,05 = 6.300,00;
# 2.200,00 x 1,10 = 2.420,00.
run_sql "$db" <<'EOF'
INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) VALUES (1, 961, '2026-03-02', '2026-01-01', 6300.00, 2);
INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) VALUES (1, 962, '2026-03-02', '2026-01-01', 6300.00, 2);
INSERT INTO QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM, BDCODMAS) VALUES (1, 963, '2026-03-02', '2026-01-01', 2420.00, 2);
EOF
pagamento_fev=$(sql "$db" "select BDDATAPGTOFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 961 and BDREFFN = 202602;")
case $pagamento_fev in 2026-03-0[3-9] | 2026-03-[1-2]?) ;; *) fail "a folha de 02/2026 paga em $pagamento_fev, esperado março após o dia 2" ;; esac

# --- the complementary after the month's payroll (961) -----------------------------------------------
# February's payroll of 6.000,00, paid in March: INSS 121,575 + 115,3656 + 174,1716 + (6.000,00 -
# 4.354,27) x 14 % = 230,4022 = 641,5144, 641,51; IRRF (6.000,00 - 641,51) = 5.358,49 x 27,5 % - 908,73 =
# 564,85; reduction 978,62 - 0,133145 x 6.000,00 = 179,75; 564,85 - 179,75 = 385,10.
is "IRRF de fevereiro (961)" "$(sql "$db" "select BDINSSFN || '|' || BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 961 and BDREFFN = 202602;")" \
    "641.5100|385.1000"
# January's complementary paid on 30/03/2026: the difference 300,00; INSS of January's competence on the
# whole 6.300,00 (121,575 + 115,3656 + 174,1716 + 1.945,73 x 14 % = 272,4022 = 683,5144, 683,51) less the
# 641,51 January withheld = 42,00. IRRF of March's payments together: 6.000,00 + 300,00 = 6.300,00, less
# the INSS 641,51 + 42,00 = 683,51: 5.616,49 x 27,5 % - 908,73 = 635,80; reduction 978,62 - 0,133145 x
# 6.300,00 = 139,81 (139,8065); 635,80 - 139,81 = 495,99, less the 385,10 February's payroll withheld in
# March = 110,89 (alone, 300,00 - 42,00 = 258,00 is exempt).
json calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --colaborador 961 --banco "$db"
is "INSS e IRRF da complementar depois da folha (961)" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.irrf)"')" "42|110.89"
# Calculated again it does not meet itself.
json calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --colaborador 961 --recalcular --banco "$db"
is "IRRF da complementar recalculada (961)" "$(printf '%s' "$out" | jq -r '.colaboradores[0].irrf')" 110.89

# --- the complementary before the month's payroll (962) ----------------------------------------------
# January's complementary paid on 02/03/2026, before February's payroll: alone in March, 300,00 - 42,00 =
# 258,00 is exempt (nothing withheld).
json calcular --competencia 202601 --folha complementar --pagamento 2026-03-02 --adc 1 --colaborador 962 --banco "$db"
is "INSS e IRRF da complementar antes da folha (962)" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.irrf)"')" "42|0"
# Then February's payroll at the raised 6.300,00 (INSS 683,51), paid in March after it, is taxed on the
# month's 6.300,00 + 300,00 = 6.600,00 less the INSS 683,51 + 42,00 = 725,51: 5.874,49 x 27,5 % - 908,73 =
# 706,75; reduction 978,62 - 0,133145 x 6.600,00 = 99,86 (99,863); 706,75 - 99,86 = 606,89, less the
# 0,00 the complementary withheld (alone: 5.616,49 -> 635,80 - 139,81 = 495,99).
folha_mes "$db" 202602 962
is "IRRF de fevereiro depois da complementar (962)" \
    "$(sql "$db" "select BDINSSFN || '|' || BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 962 and BDREFFN = 202602;")" \
    "683.5100|606.8900"
"$FOLHA" calcular --competencia 202602 --colaborador 962 --recalcular --banco "$db" >"$WORK/recalc.log" 2>&1 ||
    fail "recalcular 202602: $(cat "$WORK/recalc.log")"
is "IRRF de fevereiro recalculado (962)" "$(sql "$db" "select BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 962 and BDREFFN = 202602;")" \
    606.8900

# --- a one-off bonus after both (962) ------------------------------------------------------------------
# A bonus of 1.000,00 on 20/03/2026: INSS of March's competence, no other pay stored in it, 1.000,00 x 7,5 %
# = 75,00. IRRF of March's payments: 300,00 + 6.300,00 + 1.000,00 = 7.600,00, above 7.350,00 (no
# reduction), less the INSS 42,00 + 683,51 + 75,00 = 800,51: 6.799,49 x 27,5 % - 908,73 = 961,13, less
# the 0,00 + 606,89 withheld = 354,24 (without the complementary: 7.300,00 - 758,51 = 6.541,49 -> 890,18
# - 6,66 = 883,52 - 606,89 = 276,63).
run_sql "$db" <<'EOF'
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 962, 1141, 2, '2026-03-20', 1, 0, 1000.00, 202603);
EOF
json calcular --folha avulsa --tipo 2 --pagamento 2026-03-20 --colaborador 962 --banco "$db"
is "INSS e IRRF da gratificação depois da complementar e da folha (962)" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0].inss')|$(item 18)" "75|27.5|354.24"

# --- the 13th's averages take the complementary's overtime (963) ---------------------------------------
# January's 10 hours at 50 %: 2.200,00 / 220 x 1,5 x 10 = 150,00, and their paid rest over January's 26
# working days and 5 Sundays and holidays (Lei 605/1949 art. 7; 1 January) 150,00 / 26 x 5 = 28,85.
# January's complementary pays them again at the raised hour: 2.420,00 / 220 x 1,5 x 10 = 165,00, 15,00
# more, and 165,00 / 26 x 5 = 31,73, 2,88 more (the hours themselves were paid: no hours of difference).
json calcular --competencia 202601 --folha complementar --pagamento 2026-03-30 --adc 1 --colaborador 963 --banco "$db"
is "diferenças de horas extras e DSR (963)" "$(item 7)|$(item 9)" "0|15|0|2.88"
for ref in 202603 202604 202605 202606 202607 202608 202609 202610 202611; do
    folha_mes "$db" $ref 963
done
json calcular --competencia 202611 --folha adiantamento-13 --colaborador 963 --banco "$db"
is "adiantamento do 13º (963)" "$(printf '%s' "$out" | jq -r .calculados)" 1
# December's 13th, 12 twelfths: the averages by the demo's plan over the months worked of January to
# November (11): the overtime by the higher of the plain average and that of the 6 highest months,
# 165,00 / 11 = 15,00 or 165,00 / 6 = 27,50, and its paid rest by the plain average, 31,73 / 11 = 2,88
# (2,8845): 27,50 + 2,88 = 30,38, x 12 / 12 = 30,38 (without the complementary's part, 150,00 / 6 = 25,00
# and 28,85 / 11 = 2,62: 27,62).
json calcular --competencia 202612 --folha 13 --colaborador 963 --banco "$db"
is "médias do 13º com a hora extra da complementar (963)" "$(item 311 | cut -d'|' -f2)" 30.38

# --- a one-off bonus after a payroll its simplified discount left untaxed (964) ---------------------------
# A part-time salary of 600,00 in February, paid in March: INSS 600,00 x 7,5 % = 45,00; the simplified
# discount (607,20 in 2026, Lei 15.191/2025) exceeds the income, nothing is taxed. A bonus of 5.000,00 on
# 20/03/2026: INSS of March's competence alone, 121,575 + 115,3656 + 174,1716 + (5.000,00 - 4.354,27) x 14 %
# = 90,4022, 501,51. IRRF of March's payments: 600,00 + 5.000,00 = 5.600,00 of income, the legal
# deductions 45,00 + 501,51 = 546,51 below the simplified 607,20: 4.992,80 x 27,5 % - 908,73 = 464,29;
# reduction on the income really paid, 978,62 - 0,133145 x 5.600,00 = 233,01 (233,008): 231,28 (the
# payroll read as 0,00 of base + 607,20 of discount, 5.000,00 x 27,5 % - 908,73 = 466,27 - 232,05 = 234,22).
contrato "$db" 1 964 2025-01-02 600.00 "Teste Simplificado Avulsa" 13572468024 964 >"$WORK/contrato964.sql"
run_sql "$db" <"$WORK/contrato964.sql"
run_sql "$db" <<'EOF2'
UPDATE QRH_EMP_TCOLCON SET BDUTILIZADESCSIMPLIFICADO = 'TRUE' WHERE BDCODEMP = 1 AND BDCODCOL = 964;
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 964, 1141, 2, '2026-03-20', 1, 0, 5000.00, 202603);
EOF2
folha_mes "$db" 202602 964
is "INSS e IRRF de fevereiro (964)" "$(sql "$db" "select BDINSSFN || '|' || BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 964 and BDREFFN = 202602;")" \
    "45.0000|0.0000"
json calcular --folha avulsa --tipo 2 --pagamento 2026-03-20 --colaborador 964 --banco "$db"
is "INSS e IRRF da gratificação depois da folha sem imposto (964)" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0].inss')|$(item 18 | cut -d'|' -f2)" "501.51|231.28"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "complementar e o mês: IRRF de caixa nas duas ordens e com a gratificação, e as médias do 13º conferem"
