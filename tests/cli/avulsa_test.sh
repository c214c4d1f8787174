#!/bin/sh
# The one-off payroll from the command line (folha calcular|holerite|excluir|recontabilizar --folha avulsa):
# profit sharing taxed apart with its exclusive table, a second payment of the year taxed on the sum less
# the tax already withheld, a bonus on the monthly table with the month's normal payroll (in both orders),
# no INSS, FGTS or family allowance on profit sharing, the IRRF record in box 5 of the income statement, and refusals of bad input.
. "$(dirname "$0")/lib.sh"

db="$WORK/avulsa.fdb"
"$FOLHA" init --demo "$db" >/dev/null || fail "init --demo"

# --- refusals: code 2, the reason, nothing stored ------------------------------------------------------
expect 2 "tipo de folha avulsa 9 não existe" calcular --folha avulsa --tipo 9 --pagamento 2026-03-20 --banco "$db"
expect 2 "Informe o tipo da folha avulsa" calcular --folha avulsa --pagamento 2026-03-20 --banco "$db"
expect 2 "pagamento" calcular --folha avulsa --tipo 1 --pagamento 2026-02-30 --banco "$db"
expect 2 "data de pagamento" calcular --folha avulsa --tipo 1 --banco "$db"
is "folhas avulsas gravadas após as recusas" "$(sql "$db" "select count(*) from QRHF_EMP_TFOLHAAVULSA;")" 0

# --- profit sharing of 10.000,00 on 20/03/2026 (exclusive table of 2026, Lei 15.191/2025 annex) --------
# 10.000,00 falls in the bracket 9.922,29 to 13.167,00: 10.000,00 x 15 % - 1.360,25 = 139,75. No
# dependants' deduction, no simplified discount, no INSS, no FGTS (Lei 10.101/2000 art. 3): Carlos (2)
# with two dependants pays the same.
json calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 1,2 --banco "$db"
is "código da PLR de março" "$rc" 0
is "folha" "$(printf '%s' "$out" | jq -r .folha)" avulsa
is "IRRF da PLR de março (Ana)" "$(item 18)" "15|139.75"
is "líquido (Ana)" "$(printf '%s' "$out" | jq -r '.colaboradores[0].liquido')" 9860.25
is "IRRF da PLR de março (Carlos, 2 dependentes)" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[1].itens[] | select(.verba == 18) | .valor')" 139.75
is "avulsa (Ana)" "$(printf '%s' "$out" | jq -c '.colaboradores[0].avulsa')" \
    '{"tipo":1,"descricao":"Participação nos lucros e resultados","pagamento":"2026-03-20","plr":true,"base_irrf":10000,"irrf":139.75,"irrf_anterior_no_ano":0}'
is "INSS e FGTS" "$(printf '%s' "$out" | jq -r '[.colaboradores[] | .inss, .fgts] | unique | join(",")')" 0
# The stored header keeps the PLR tax in its own columns, the others at 0; the rate in both.
is "cabeçalho da PLR de março" "$(sql "$db" "select BDDIRRFFA || '|' || BDIRRFPLRFA || '|' || BDBIRRFFA || '|' || BDIRRFFA || '|' || BDALIQIRRFPLRFA || '|' || BDINSSFA || '|' || BDFGTSFA || '|' || BDSALFAMFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 1 and BDDATAFA = '2026-03-20';")" \
    "10000.0000|139.7500|0.0000|0.0000|15.0000|0.0000|0.0000|0.0000"
is "ficha de IRRF da PLR de março" "$(sql "$db" "select BDTIPOCALCFIR || '|' || BDCODTCA || '|' || BDBASEIRFIR || '|' || BDVALIRFIR from QRHF_EMP_TFICHAIRRF where BDCODCOL = 1 and BDDATAFIR = '2026-03-20';")" \
    "7|1|10000.0000|139.7500"
# Run again without --recalcular: kept.
json calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 1 --banco "$db"
is "PLR de março mantida" "$(printf '%s' "$out" | jq -r .calculados)" 0

# --- the second profit sharing of the year, 10.000,00 on 20/08/2026 ------------------------------------
# Taxed on the year's sum (Lei 10.101/2000 art. 3 §§5-6): 20.000,00 is above 16.380,38, so 20.000,00 x
# 27,5 % - 3.166,80 = 2.333,20, less the 139,75 withheld in March = 2.193,45.
json calcular --folha avulsa --tipo 1 --pagamento 2026-08-20 --colaborador 1 --banco "$db"
is "IRRF da PLR de agosto" "$(item 18)" "27.5|2193.45"
is "IRRF anterior no ano" "$(printf '%s' "$out" | jq -r '.colaboradores[0].avulsa.irrf_anterior_no_ano')" 139.75
is "base própria da PLR de agosto" "$(printf '%s' "$out" | jq -r '.colaboradores[0].avulsa.base_irrf')" 10000
# March calculated again, after August: its own year holds no earlier payment, the same 139,75; August
# calculated again still deducts it once.
json calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 1 --recalcular --banco "$db"
is "PLR de março recalculada" "$(item 18)" "15|139.75"
json calcular --folha avulsa --tipo 1 --pagamento 2026-08-20 --colaborador 1 --recalcular --banco "$db"
is "PLR de agosto recalculada" "$(item 18)" "27.5|2193.45"
is "fichas da PLR de Ana" "$(sql "$db" "select count(*) from QRHF_EMP_TFICHAIRRF where BDCODCOL = 1 and BDTIPOCALCFIR = 7;")" 2

# Box 5 of the income statement: 10.000,00 + 10.000,00 = 20.000,00 and 139,75 + 2.193,45 = 2.333,20.
json informe --ano 2026 --colaborador 1 --banco "$db"
is "quadro 5: PLR e seu IRRF" "$(printf '%s' "$out" | jq -r '.Colaboradores[0] | "\(.ParticipacaoLucros)|\(.ImpostoParticipacaoLucros)|\(.ImpostoRetido)"')" \
    "20000|2333.2|0"

# --- postings that do not balance: nothing of the employee is stored, both amounts are told ------------
db2="$WORK/desbalanceado.fdb"
"$FOLHA" init --demo "$db2" >/dev/null || fail "init --demo (desbalanceado)"
run_sql "$db2" <<'EOF2'
UPDATE TCONF_CONTAS_ONLINE_CHAVES SET BDCONTACREDITO = 0 WHERE BDCHAVECONFIG STARTING WITH 'LIQFOLAVU(2,';
EOF2
# The bonus of 1.500,00 bears INSS 1.500,00 x 7,5 % = 112,50 and FGTS 1.500,00 x 8 % = 120,00; its net pay
# 1.387,50 is debited without its credit: debits 1.500,00 + 112,50 + 120,00 + 1.387,50 = 3.120,00 against
# credits 1.500,00 + 112,50 + 120,00 = 1.732,50.
expect 1 "não conferem (débito 3120.00, crédito 1732.50); nada foi gravado" calcular --folha avulsa --tipo 2 \
    --pagamento 2026-06-15 --colaborador 1 --banco "$db2"
is "folhas gravadas sem balanço" "$(sql "$db2" "select count(*) from QRHF_EMP_TFOLHAAVULSA;")" 0
# Without the exclusive table of profit sharing (the monthly table does not stand in for it) the tax cannot
# be worked out: the employee's payroll is refused with the reason, one stored before stays as it was.
# Carlos's (2) profit sharing of 10.000,00 stored first: 10.000,00 x 15 % - 1.360,25 = 139,75.
json calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 2 --banco "$db2"
run_sql "$db2" <<'EOF2'
DELETE FROM QRHF_TABELAS_TIRFAIXAS WHERE BDTIPOCALCFIR = 8;
DELETE FROM QRHF_TABELAS_TIRDADOS WHERE BDTIPOCALCFIR = 8;
EOF2
for col in 1 2; do
    expect 1 "Tabela de IRRF 1 não encontrada para o mês 03/2026; IRRF não calculado e cálculo do colaborador não gravado" \
        calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador "$col" --recalcular --banco "$db2"
done
is "PLR sem a tabela exclusiva: nada gravado de Ana, a de Carlos mantida" \
    "$(sql "$db2" "select coalesce(cast(list(BDCODCOL || ':' || BDIRRFPLRFA, ',') as varchar(100)), 'nenhuma') from QRHF_EMP_TFOLHAAVULSA where BDCODTCA = 1;")" \
    "2:139.7500"

# --- a bonus (type 2, the monthly table) of 8.000,00 on 15/06/2026 --------------------------------------
# A bonus bears INSS (Lei 8.212/91 art. 28 I), by the 2026 brackets: 1.621,00 x 7,5 % = 121,575 +
# (2.902,84 - 1.621,00) x 9 % = 115,3656 + (4.354,27 - 2.902,84) x 12 % = 174,1716 + (8.000,00 -
# 4.354,27) x 14 % = 510,4022 = 921,5144, 921,51; and FGTS (Lei 8.036/90 art. 15): 8 % = 640,00.
# Monthly IR table of 2026 (Lei 15.191/2025), on the month's payments together less the tax they withheld
# (Lei 7.713/1988 art. 7 §1; RIR/2018 arts. 677-678): the month's IR record of the normal payroll paid on
# 05/06 (income 5.000,00, no INSS, IRRF 300,00) and the bonus, 13.000,00; its INSS 921,51 and two
# dependants 2 x 189,59 = 379,18 deduct 1.300,69, more than the simplified 607,20: 13.000,00 - 1.300,69 =
# 11.699,31 x 27,5 % - 908,73 = 3.217,31025 - 908,73 = 2.308,58; income above 7.350,00 has no reduction
# (Lei 15.270/2025); less the 300,00 withheld = 2.008,58. The bonus keeps its own part of the base:
# 11.699,31 - 5.000,00 = 6.699,31.
run_sql "$db" <<'EOF'
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 3, 1141, 2, '2026-06-15', 1, 0, 8000.00, 202606);
INSERT INTO QRHF_EMP_TFICHAIRRF (BDCODEMP, BDCODCOL, BDREFFIR, BDREFIRFIR, BDTIPOCALCFIR, BDDATAFIR, BDBASEIRFIR, BDVALINSSFIR, BDVALDEPFIR, BDVALIRFIR) VALUES (1, 3, 202606, 202606, 1, '2026-06-05', 5000.00, 0, 0, 300.00);
EOF
json calcular --folha avulsa --tipo 2 --pagamento 2026-06-15 --colaborador 3 --banco "$db"
is "IRRF da gratificação" "$(item 18)" "27.5|2008.58"
is "INSS e FGTS da gratificação" "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.fgts)|\(.avulsa.plr)"')" "921.51|640|false"
# The header keeps the base the table was applied to (6.699,31), the payslip and the record the gross 8.000,00.
is "cabeçalho da gratificação" "$(sql "$db" "select BDBIRRFFA || '|' || BDIRRFFA || '|' || BDDIRRFFA || '|' || BDIRRFPLRFA || '|' || BDBINSSFA || '|' || BDINSSFA || '|' || BDBFGTSFA || '|' || BDFGTSFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 3 and BDCODTCA = 2;")" \
    "6699.3100|2008.5800|0.0000|0.0000|8000.0000|921.5100|8000.0000|640.0000"
is "base do IRRF no holerite da gratificação" "$(printf '%s' "$out" | jq -r '.colaboradores[0].base_irrf')" 8000
is "ficha de IRRF da gratificação (quadro 3)" "$(sql "$db" "select BDTIPOCALCFIR || '|' || BDBASEIRFIR || '|' || BDVALIRFIR from QRHF_EMP_TFICHAIRRF where BDCODCOL = 3 and BDCODTCA = 2;")" \
    "9|8000.0000|2008.5800"

# --- an apprentice's bonus on the same monthly table -------------------------------------------------------
# Pedro (9), apprentice (eSocial category 103), no dependants, in class 2, whose pay the company makes in
# the month (its pay of employees of the other classes goes to the month after): the one-off bonus is
# taxed by the monthly table of the payment month like anyone's (RIR/2018 art. 681), with no message of a
# missing table. INSS by the 2026 brackets as above; the legal deductions (the INSS) beat the simplified
# 607,20; income tax by the table of Lei 15.191/2025, less the reduction of Lei 15.270/2025 on the gross:
#   6.000,00 on 10/09: INSS 121,575 + 115,3656 + 174,1716 + (6.000,00 - 4.354,27) x 14 % = 230,4022 =
#     641,5144, 641,51; base 6.000,00 - 641,51 = 5.358,49 x 27,5 % - 908,73 = 564,85475, 564,85; the gross
#     is between 5.000,01 and 7.350,00: reduction 978,62 - 0,133145 x 6.000,00 = 179,75; 564,85 - 179,75 =
#     385,10;
#   8.000,00 on 09/10: INSS 921,51 (above); base 8.000,00 - 921,51 = 7.078,49 x 27,5 % - 908,73 =
#     1.037,85475, 1.037,85; above 7.350,00 no reduction.
for caso in "2026-09-10|6000|641.51|5358.4900|385.1000" "2026-10-09|8000|921.51|7078.4900|1037.8500"; do
    IFS='|' read -r data valor inss base irrf <<EOF
$caso
EOF
    expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 2 --colaborador 9 --verba 1141 --data "$data" \
        --valor "$valor" --banco "$db"
    json calcular --folha avulsa --tipo 2 --pagamento "$data" --colaborador 9 --banco "$db"
    is "código e inconsistências da gratificação do aprendiz de $data" \
        "$rc|$(printf '%s' "$out" | jq -c '.inconsistencias')" "0|[]"
    is "INSS da gratificação do aprendiz de $data" "$(printf '%s' "$out" | jq -r '.colaboradores[0].inss')" "$inss"
    is "base e IRRF gravados da gratificação do aprendiz de $data" \
        "$(sql "$db" "select BDBIRRFFA || '|' || BDIRRFFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 9 and BDCODTCA = 2 and BDDATAFA = '$data';")" \
        "$base|$irrf"
done

# --- a bonus meets the month's normal payroll, in both orders --------------------------------------------
# The tax of a month is on the sum of its payments (Lei 7.713/1988 art. 7 §1; RIR/2018 arts. 677-678): the
# payment made later in the month is taxed on the sum less what the earlier ones withheld. March's payroll
# is paid in April (the fifth working day). 2026 tables: INSS by the brackets 1.621,00 / 2.902,84 /
# 4.354,27 / 8.475,55 at 7,5 / 9 / 12 / 14 %; IR 27,5 % - 908,73 above 4.664,68, 189,59 a dependant or the
# simplified 607,20 when larger (Lei 9.250/1995 art. 4 §2), the reduction of Lei 15.270/2025 on the gross
# (up to 5.000,00 the whole tax, 978,62 - 0,133145 x income up to 7.350,00, none above).
# Two employees copied from Ana: 951 of 5.500,00, no dependants; 952 of 4.354,27 with two dependants; both
# may take the simplified discount.
{
    contrato "$db" 1 951 2025-01-02 5500.00 "Teste Gratificação Depois" 11144477735 951
    contrato "$db" 1 952 2025-01-02 4354.27 "Teste Gratificação Antes" 52998224725 952
} >"$WORK/contratos.sql"
run_sql "$db" <"$WORK/contratos.sql"
run_sql "$db" <<'EOF'
UPDATE QRH_EMP_TCOLCON SET BDUTILIZADESCSIMPLIFICADO = 'TRUE' WHERE BDCODCOL IN (951, 952);
INSERT INTO QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) VALUES (1, 952, 1, 'Dependente Um', '2010-01-01', 3, 'TRUE', 'FALSE', 202501, 202501);
INSERT INTO QRH_EMP_TDEP (BDCODEMP, BDCODCOL, BDCODDPN, BDNOMEDPN, BDDATANASCDPN, BDPARENESCODPN, BDDEPIRDPN, BDSALFAMDPN, BDREFDPN, BDREFIRDPN) VALUES (1, 952, 2, 'Dependente Dois', '2012-01-01', 3, 'TRUE', 'FALSE', 202501, 202501);
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 952, 1141, 2, '2026-04-02', 1, 0, 6000.00, 202604);
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 951, 1141, 2, '2026-04-25', 1, 0, 2902.84, 202604);
EOF
# The bonus first: 952's 6.000,00 on 02/04, before March's payroll is paid, taxed alone: INSS 121,575 +
# 115,3656 + 174,1716 + (6.000,00 - 4.354,27) x 14 % = 641,5144, 641,51; 641,51 + 2 x 189,59 = 1.020,69
# deducted (more than 607,20): 4.979,31 x 27,5 % - 908,73 = 460,58; reduction 978,62 - 0,133145 x 6.000,00
# = 179,75; 460,58 - 179,75 = 280,83.
json calcular --folha avulsa --tipo 2 --pagamento 2026-04-02 --colaborador 952 --banco "$db"
is "IRRF da gratificação paga antes da folha (952)" "$(item 18)" "27.5|280.83"
# Then March's payroll, paid in April after it, is taxed on the month's 4.354,27 + 6.000,00 = 10.354,27: its
# INSS 121,575 + 115,3656 + 174,1716 = 411,1122, 411,11; 641,51 + 411,11 + 379,18 = 1.431,80 deducted:
# 8.922,47 x 27,5 % - 908,73 = 2.453,67925 - 908,73 = 1.544,95; above 7.350,00 no reduction; less the
# bonus's 280,83 = 1.264,12 (alone: 4.354,27 - 411,11 - 379,18 = 3.563,98 x 15 % - 394,16 = 140,44).
# Ana's copy 951: 5.500,00, INSS 121,575 + 115,3656 + 174,1716 + (5.500,00 - 4.354,27) x 14 % = 571,5144,
# 571,51, less than the simplified: 5.500,00 - 607,20 = 4.892,80 x 27,5 % - 908,73 = 436,79; reduction
# 978,62 - 0,133145 x 5.500,00 = 246,32; 436,79 - 246,32 = 190,47.
"$FOLHA" calcular --competencia 202603 --colaborador 951,952 --banco "$db" >"$WORK/calc202603.log" 2>&1 ||
    fail "calcular 202603: $(cat "$WORK/calc202603.log")"
is "INSS e IRRF de março pagos em abril" \
    "$(sql "$db" "select cast(list(BDCODCOL || ':' || BDINSSFN || ':' || BDIRRFFN, ',') as varchar(200)) from (select BDCODCOL, BDINSSFN, BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL in (951, 952) and BDREFFN = 202603 order by BDCODCOL);")" \
    "951:571.5100:190.4700,952:411.1100:1264.1200"
# The normal payroll first: 951's bonus of 2.902,84 on 25/04 is taxed on the month's 5.500,00 + 2.902,84 =
# 8.402,84: its INSS (April's competence, no other pay stored in it) 121,575 + 115,3656 = 236,9406, 236,94;
# 571,51 + 236,94 = 808,45 deducted, now more than 607,20: 7.594,39 x 27,5 % - 908,73 = 2.088,45725 -
# 908,73 = 1.179,73; above 7.350,00 no reduction; less the payroll's 190,47 = 989,26 (alone, 2.902,84 -
# 607,20 = 2.295,64 is exempt). Calculated again it does not meet itself.
json calcular --folha avulsa --tipo 2 --pagamento 2026-04-25 --colaborador 951 --banco "$db"
is "IRRF da gratificação paga depois da folha (951)" "$(item 18)" "27.5|989.26"
json calcular --folha avulsa --tipo 2 --pagamento 2026-04-25 --colaborador 951 --recalcular --banco "$db"
is "IRRF da gratificação recalculada (951)" "$(item 18)" "27.5|989.26"
is "fichas de IRRF das gratificações de abril" \
    "$(sql "$db" "select cast(list(BDCODCOL || ':' || BDBASEIRFIR || ':' || BDVALIRFIR, ',') as varchar(200)) from (select BDCODCOL, BDBASEIRFIR, BDVALIRFIR from QRHF_EMP_TFICHAIRRF where BDCODCOL in (951, 952) and BDTIPOCALCFIR = 9 order by BDCODCOL);")" \
    "951:2902.8400:989.2600,952:6000.0000:280.8300"
# March's payroll of 952 calculated again still meets only the bonus paid before it.
"$FOLHA" calcular --competencia 202603 --colaborador 952 --recalcular --banco "$db" >"$WORK/calc202603.log" 2>&1 ||
    fail "recalcular 202603: $(cat "$WORK/calc202603.log")"
is "IRRF de março recalculado (952)" "$(sql "$db" "select BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 952 and BDREFFN = 202603;")" 1264.1200

# --- profit sharing meets the month's normal payroll and bonus, in both orders: taxed apart --------------
# Profit sharing is taxed exclusively at source by its own annual table, apart from the other income of
# the month (Lei 10.101/2000 art. 3 §5), and the month's other payments leave it out: 10.000,00 x 15 % -
# 1.360,25 = 139,75 whether it is paid before or after them, with dependants or not, and the April figures
# above stay as they were when they are calculated again after it.
# Profit sharing first: 952's 10.000,00 on 01/04, before the bonus of 02/04 and March's payroll paid in
# April; then both calculated again: the bonus 280,83, the payroll 1.264,12, as above.
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 1 --colaborador 952 --verba 1140 --data 2026-04-01 \
    --valor 10000 --banco "$db"
json calcular --folha avulsa --tipo 1 --pagamento 2026-04-01 --colaborador 952 --banco "$db"
is "IRRF da PLR paga antes da folha e da gratificação (952)" "$(item 18)" "15|139.75"
json calcular --folha avulsa --tipo 2 --pagamento 2026-04-02 --colaborador 952 --recalcular --banco "$db"
is "IRRF da gratificação depois da PLR do mês (952)" "$(item 18)" "27.5|280.83"
"$FOLHA" calcular --competencia 202603 --colaborador 952 --recalcular --banco "$db" >"$WORK/calc202603.log" 2>&1 ||
    fail "recalcular 202603: $(cat "$WORK/calc202603.log")"
is "IRRF de março depois da PLR do mês (952)" "$(sql "$db" "select BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 952 and BDREFFN = 202603;")" 1264.1200
# Profit sharing last: 951's 10.000,00 on 28/04, after March's payroll (190,47) and the bonus (989,26) paid
# in April: 139,75 (not the monthly table on 5.500,00 + 2.902,84 + 10.000,00); both calculated again after
# it keep their tax.
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 1 --colaborador 951 --verba 1140 --data 2026-04-28 \
    --valor 10000 --banco "$db"
json calcular --folha avulsa --tipo 1 --pagamento 2026-04-28 --colaborador 951 --banco "$db"
is "IRRF da PLR paga depois da folha e da gratificação (951)" "$(item 18)" "15|139.75"
is "IRRF anterior no ano da PLR de abril (951)" "$(printf '%s' "$out" | jq -r '.colaboradores[0].avulsa.irrf_anterior_no_ano')" 0
json calcular --folha avulsa --tipo 2 --pagamento 2026-04-25 --colaborador 951 --recalcular --banco "$db"
is "IRRF da gratificação recalculada depois da PLR (951)" "$(item 18)" "27.5|989.26"
"$FOLHA" calcular --competencia 202603 --colaborador 951 --recalcular --banco "$db" >"$WORK/calc202603.log" 2>&1 ||
    fail "recalcular 202603: $(cat "$WORK/calc202603.log")"
is "IRRF de março recalculado depois da PLR (951)" "$(sql "$db" "select BDIRRFFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 951 and BDREFFN = 202603;")" 190.4700
is "IR das PLR de abril gravado à parte" \
    "$(sql "$db" "select cast(list(BDCODCOL || ':' || BDDIRRFFA || ':' || BDIRRFPLRFA || ':' || BDIRRFFA, ',') as varchar(200)) from (select BDCODCOL, BDDIRRFFA, BDIRRFPLRFA, BDIRRFFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL in (951, 952) and BDCODTCA = 1 order by BDCODCOL);")" \
    "951:10000.0000:139.7500:0.0000,952:10000.0000:139.7500:0.0000"

# --- the general run of one date and profit sharing: every active employee ------------------------------
json calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --banco "$db"
is "código da PLR geral" "$rc" 0
is "PLR geral de março de Luciana (8)" "$(sql "$db" "select BDIRRFPLRFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 8 and BDCODTCA = 1 and BDDATAFA = '2026-03-20';")" 139.7500

# A range of launch dates runs each date in order, its own payment: on a database of its own, March then
# August of every employee with launches, August deducting March's 139,75 (2.193,45 as above).
db3="$WORK/intervalo.fdb"
"$FOLHA" init --demo "$db3" >/dev/null || fail "init --demo (intervalo)"
expect 0 "paga em 20/08/2026" calcular --folha avulsa --tipo 1 --de 2026-01-01 --ate 2026-12-31 --banco "$db3"
is "PLR de março e agosto de Ana pelo intervalo" "$(sql "$db3" "select (select BDIRRFPLRFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 1 and BDDATAFA = '2026-03-20') || '|' || (select BDIRRFPLRFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 1 and BDDATAFA = '2026-08-20') from RDB\$DATABASE;")" \
    "139.7500|2193.4500"

# --- an earlier profit sharing of the year calculated again redoes the later one -----------------------
# The exclusive PLR table is annual and cumulative (Lei 10.101/2000 art. 3 §5): on the range's database,
# March's PLR of Ana launched again at 12.000,00 pays 12.000,00 x 15 % - 1.360,25 = 439,75; August, already
# stored, is calculated again on the year's 22.000,00: 22.000,00 x 27,5 % - 3.166,80 = 2.883,20, less the
# 439,75 withheld in March = 2.443,45 (it was 2.193,45).
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 1 --colaborador 1 --verba 1140 --data 2026-03-20 \
    --valor 12000 --banco "$db3"
expect 0 "paga em 20/08/2026 calculada de novo para 1 colaborador" calcular --folha avulsa --tipo 1 \
    --pagamento 2026-03-20 --colaborador 1 --recalcular --banco "$db3"
is "PLR de março e agosto de Ana depois de março mudar" "$(sql "$db3" "select (select BDIRRFPLRFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 1 and BDDATAFA = '2026-03-20') || '|' || (select BDIRRFPLRFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 1 and BDDATAFA = '2026-08-20') from RDB\$DATABASE;")" \
    "439.7500|2443.4500"
# Another employee's August stays as it was (2.193,45), and box 5 of Ana's statement adds up the year:
# 12.000,00 + 10.000,00 = 22.000,00 and 439,75 + 2.443,45 = 2.883,20.
is "PLR de agosto de Carlos intocada" "$(sql "$db3" "select BDIRRFPLRFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 2 and BDCODTCA = 1 and BDDATAFA = '2026-08-20';")" 2193.4500
json informe --ano 2026 --colaborador 1 --banco "$db3"
is "quadro 5 depois de refazer agosto" "$(printf '%s' "$out" | jq -r '.Colaboradores[0] | "\(.ParticipacaoLucros)|\(.ImpostoParticipacaoLucros)"')" \
    "22000|2883.2"

# --- the service taker's successor company, at posting and at re-posting ----------------------------
# The company posts by participation-account company (SCP): Ana's cost centre (1.3) is the service taker
# whose tax number is SCP 9's, so her entries belong to company 9; Carlos's stay with company 1. Posting
# again reads the taker of each stored payroll and keeps them so.
db5="$WORK/sucessora.fdb"
"$FOLHA" init --demo "$db5" >/dev/null || fail "init --demo (sucessora)"
run_sql "$db5" <<'EOF2'
UPDATE TEMPRESAS_REF SET BDCONTABILIZASCP = 'TRUE' WHERE BDCODEMP = 1;
INSERT INTO QRH_BASE_TCUSTOM (BDCODCENTRO, BDCODTPCC, BDCNPJTOM, BDNOMETOM) VALUES (1, 3, '12.345.678/0001-90', 'Construtora Horizonte');
INSERT INTO TEMPRESAS_SCP (BDCODEMP, BDCODEMPSCP, BDIDENTIFICACAOSCP, BDDATAINICIAL) VALUES (1, 9, '12.345.678/0001-90', '2025-01-01');
EOF2
sucessoras() {
    sql "$db5" "select cast(list(L.BDCODCOL || ':' || L.BDCODEMPSUC, ',') as varchar(200)) from (select * from TOL_QRHF_EMP_TCALC_FA where BDCODTCA = 1 and BDDATAFA = '2026-03-20' order by BDCODCOL) L;"
}
json calcular --folha avulsa --tipo 1 --pagamento 2026-03-20 --colaborador 1,2 --banco "$db5"
is "empresa sucessora dos lançamentos da PLR" "$(sucessoras)" "1:9,2:1"
json recontabilizar --folha avulsa --tipo 1 --pagamento 2026-03-20 --sim --banco "$db5"
is "recontabilização com tomador" "$rc" 0
is "empresa sucessora depois de recontabilizar" "$(sucessoras)" "1:9,2:1"

# --- mirror items of the one-off types ------------------------------------------------------------------
# The mirrors configured for the calculation types the register's types behave as reach a one-off payroll:
# the bonus (type 2 behaves as the normal payroll, 1) adds its 10 % mirror 1142 (0.085.1.0); the mirror of
# the vacation (6), which no one-off type behaves as, does not come. Ana's bonus of 1.500,00 on 15/06/2026
# pays 1.500,00 + 150,00 = 1.650,00, which bears INSS 1.621,00 x 7,5 % = 121,575 + 29,00 x 9 % = 2,61 =
# 124,185, 124,19 (the INSS item shows the 9 % bracket reached), and FGTS 1.650,00 x 8 % = 132,00.
db6="$WORK/espelhos.fdb"
"$FOLHA" init --demo "$db6" >/dev/null || fail "init --demo (espelhos)"
run_sql "$db6" <<'EOF2'
INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, BDNATRUBRICA) VALUES (1142, 'Adicional da gratificação', 'Adic. gratificação', '0.085.1.0', 72, 'so(1141) * 0.1', 1099);
INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (1142, 201901, 0, 0, 1, 1, 1, 'TRUE', 'TRUE', 0);
INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER, BDNATRUBRICA) VALUES (1143, 'Reflexo da gratificação', 'Refl. gratificação', '0.085.2.0', 73, 'so(1141) * 0.5', 1099);
INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDTIPOREFVER, BDINSSVER, BDIRVER, BDFGTSVER, BDPISVER, BDRAISVER, BDBASESFVER) VALUES (1143, 201901, 0, 0, 1, 1, 1, 'TRUE', 'TRUE', 0);
INSERT INTO QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT) VALUES (1, 1141, 1142, 0);
INSERT INTO QRH_BASE_TCALCVESP (BDCODCTP, BDCODVER, BDCODVERCVE, BDCODCIT) VALUES (6, 1141, 1143, 0);
EOF2
json calcular --folha avulsa --tipo 2 --pagamento 2026-06-15 --colaborador 1 --banco "$db6"
for caso in "1141|0|1500" "1142|0|150" "1143|" "17|9|124.19"; do
    verba=${caso%%|*}
    is "verba $verba da gratificação com espelhos" "$(item "$verba")" "${caso#*|}"
done
is "FGTS da gratificação com espelho" "$(printf '%s' "$out" | jq -r '.colaboradores[0].fgts')" 132
is "espelho gravado" "$(sql "$db6" "select BDORVERBAFA || '|' || BDVALVFA from QRHF_EMP_TVERBAFA where BDCODCOL = 1 and BDCODVER = 1142;")" "11|150.0000"
# A write-off row written before it named its type and date gets them from the month's only one-off
# payroll of the employee, by the statements of the schema file that added the column.
run_sql "$db6" <<'EOF2'
UPDATE QRHF_EMP_TDADOSCALC_BAIXA SET BDCODTCA = NULL, BDDATA = NULL WHERE BDTIPOCALC = 15;
EOF2
sed -n '/^UPDATE QRHF_EMP_TDADOSCALC_BAIXA B/,/= 1;$/p' "$FOLHA_SOURCE_DIR/db/schema/999_1141_baixa_folha_avulsa.sql" | run_sql "$db6"
is "baixa antiga com o tipo e a data da folha" "$(sql "$db6" "select BDCODTCA || '|' || BDDATA || '|' || BDLIQUIDO from QRHF_EMP_TDADOSCALC_BAIXA where BDCODCOL = 1 and BDTIPOCALC = 15;")" \
    "2|2026-06-15|$(sql "$db6" "select BDLIQUIDO from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 2;")"

# --- the types, the launch plan, the payslip, the deletion and the re-posting ----------------------------
json tipos-avulsa --banco "$db"
is "tipos" "$(printf '%s' "$out" | jq -c '[.tipos[] | [.codigo, .tipo_calculo, .classificacao, .plr]]')" \
    '[[1,7,"0.080",true],[2,1,"0.085",false]]'
# A launch refused by the validation (a title classification, before the admission, an unknown item)
# changes nothing.
run_sql "$db" <<'EOF2'
INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER) VALUES (1199, 'Gratificações (título)', 'Gratificações', '0.085', 99);
EOF2
expect 2 "não pode ser da classificação título" lancamento --folha avulsa --tipo 2 --colaborador 4 --verba 1199 \
    --data 2026-06-15 --valor 100 --banco "$db"
expect 2 "verba não cadastrada" lancamento --folha avulsa --tipo 2 --colaborador 4 --verba 98765 \
    --data 2026-06-15 --valor 100 --banco "$db"
expect 2 "data de lançamento anterior a data de admissão" lancamento --folha avulsa --tipo 2 --colaborador 4 \
    --verba 1141 --data 1990-06-15 --valor 100 --banco "$db"
is "planilha após as recusas" "$(sql "$db" "select count(*) from QRHF_EMP_TPLANLANC_FA where BDCODCOL = 4 and BDCODTCA = 2;")" 0
# A launch written, launched again (replaced, not summed), read back and calculated: 6.000,00 bears INSS
# 121,575 + 115,3656 + 174,1716 + (6.000,00 - 4.354,27) x 14 % = 230,4022 = 641,5144, 641,51, more than the
# simplified discount; monthly table of 2026: (6.000,00 - 641,51) x 27,5 % - 908,73 = 564,85; 6.000,00 is
# within the reduction's range: 978,62 - 0,133145 x 6.000,00 = 179,75, so 564,85 - 179,75 = 385,10.
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 2 --colaborador 4 --verba 1141 --data 2026-06-15 \
    --valor 5000 --banco "$db"
json lancamento --folha avulsa --tipo 2 --colaborador 4 --verba 1141 --data 2026-06-15 --valor 6000 --banco "$db"
is "lançamento substituído" "$(printf '%s' "$out" | jq -r '.lancamento.valor')" 6000
json calcular --folha avulsa --tipo 2 --pagamento 2026-06-15 --colaborador 4 --banco "$db"
is "IRRF da gratificação de 6.000,00" "$(item 18)" "27.5|385.1"

# The plan's rows and the type's items, as a table: a row of another date adds nothing; an item outside
# the type's classification (the PLR item 1140 in a bonus of type 2, "0.085") is not paid; the launched
# value is the item's value.
run_sql "$db" <<'EOF2'
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 6, 1141, 2, '2026-10-05', 1, 0, 700.00, 202610);
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 6, 1141, 2, '2026-10-06', 1, 0, 300.00, 202610);
INSERT INTO QRHF_EMP_TPLANLANC_FA (BDCODEMP, BDCODCOL, BDCODVER, BDCODTCA, BDDATALANCFA, BDCODTIPO, BDREFVFA, BDVALVFA, BDCOMPFA) VALUES (1, 6, 1140, 2, '2026-10-05', 1, 0, 900.00, 202610);
EOF2
json calcular --folha avulsa --tipo 2 --pagamento 2026-10-05 --banco "$db"
for caso in "1141|0|700" "1140|" "18|"; do
    verba=${caso%%|*}
    is "verba $verba da gratificação de 05/10 (só a planilha da data, só a classificação do tipo)" \
        "$(item "$verba")" "${caso#*|}"
done

json holerite --folha avulsa --tipo 1 --pagamento 2026-08-20 --colaborador 1 --banco "$db"
is "holerite da PLR de agosto" "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.liquido)|\(.avulsa.irrf_anterior_no_ano)"')" \
    "7806.55|139.75"
json recontabilizar --folha avulsa --tipo 1 --pagamento 2026-08-20 --sim --banco "$db"
is "recontabilização da PLR de agosto" "$rc" 0
is "lançamentos recontabilizados conferem" "$(printf '%s' "$out" | jq -r '.debito == .credito')" true
# Deleting August's profit sharing of Ana takes its items, entries and IRRF record; March's stays.
json excluir --folha avulsa --tipo 1 --pagamento 2026-08-20 --colaborador 1 --sim --banco "$db"
is "exclusão da PLR de agosto" "$(printf '%s' "$out" | jq -r .excluidos)" 1
is "o que ficou de Ana" "$(sql "$db" "select (select count(*) from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 1 and BDCODTCA = 1) || '|' || (select count(*) from QRHF_EMP_TVERBAFA where BDCODCOL = 1 and BDDATAFA = '2026-08-20') || '|' || (select count(*) from TOL_QRHF_EMP_TVERBA_FA where BDCODCOL = 1 and BDDATAFA = '2026-08-20') || '|' || (select count(*) from QRHF_EMP_TFICHAIRRF where BDCODCOL = 1 and BDTIPOCALCFIR = 7) from RDB\$DATABASE;")" "1|0|0|1"
expect 1 "Não há folha avulsa do tipo 1 paga em 20/08/2026" excluir --folha avulsa --tipo 1 --pagamento 2026-08-20 \
    --colaborador 1 --sim --banco "$db"

# --- the INSS of the competence is one: a bonus and the month's normal payroll, in both orders ----------
# The bonus's INSS is that of the month's whole pay less what the other payroll withheld, up to the
# ceiling (Lei 8.212/91 art. 28 I and §5; 2026 brackets, ceiling 8.475,55); profit sharing stays free of
# INSS and FGTS beside them (Lei 10.101/2000 art. 3).
db4="$WORK/inss_mes.fdb"
"$FOLHA" init --demo "$db4" >/dev/null || fail "init --demo (INSS do mês)"
# Normal payroll first: Juliana (4), salary 3.143,90: 121,575 + 115,3656 + (3.143,90 - 2.902,84) x 12 % =
# 28,9272 = 265,8678, 265,87.
json calcular --competencia 202606 --colaborador 4 --banco "$db4"
is "INSS da folha normal de junho (Juliana)" "$(item 17)" "12|265.87"
# Then a bonus of 6.000,00 on 25/06: 3.143,90 + 6.000,00 = 9.143,90 passes the ceiling, whose INSS is
# 121,575 + 115,3656 + 174,1716 + (8.475,55 - 4.354,27) x 14 % = 576,9792 = 988,0914, 988,09: the bonus
# withholds 988,09 - 265,87 = 722,22; FGTS 6.000,00 x 8 % = 480,00.
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 2 --colaborador 4 --verba 1141 --data 2026-06-25 \
    --valor 6000 --banco "$db4"
json calcular --folha avulsa --tipo 2 --pagamento 2026-06-25 --colaborador 4 --banco "$db4"
is "INSS e FGTS da gratificação depois da folha normal" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.fgts)"')" "722.22|480"
# The normal payroll calculated again now meets the bonus: 988,09 - 722,22 = 265,87, as before (the rate
# shown is the bracket the month's whole pay reaches).
json calcular --competencia 202606 --colaborador 4 --recalcular --banco "$db4"
is "INSS da folha normal recalculada com a gratificação" "$(item 17)" "14|265.87"
# Profit sharing of 1.000,00 in the same month bears neither (its item has no incidence).
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 1 --colaborador 4 --verba 1140 --data 2026-06-26 \
    --valor 1000 --banco "$db4"
json calcular --folha avulsa --tipo 1 --pagamento 2026-06-26 --colaborador 4 --banco "$db4"
is "INSS e FGTS da PLR no mês da gratificação" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.fgts)"')" "0|0"
# Each one-off payroll has its write-off row (kind 15), named by its type and payment date with the net pay
# it stored: calculating one again replaces only its own, deleting one takes only its own.
baixas() {
    sql "$db4" "select coalesce(cast(list(B.BDCODTCA || ':' || B.BDDATA || ':' || iif(B.BDLIQUIDO = A.BDLIQUIDO, 'líquido', 'outro'), ',') as varchar(200)), 'nenhuma') from (select * from QRHF_EMP_TDADOSCALC_BAIXA where BDCODEMP = 1 and BDCODCOL = 4 and BDTIPOCALC = 15 order by BDCODTCA, BDDATA) B left join QRHF_EMP_TFOLHAAVULSA A on A.BDCODEMP = B.BDCODEMP and A.BDCODCOL = B.BDCODCOL and A.BDCODTCA = B.BDCODTCA and A.BDDATAFA = B.BDDATA;"
}
is "baixas de junho de Juliana" "$(baixas)" "1:2026-06-26:líquido,2:2026-06-25:líquido"
json calcular --folha avulsa --tipo 2 --pagamento 2026-06-25 --colaborador 4 --recalcular --banco "$db4"
is "baixas depois de recalcular a gratificação" "$(baixas)" "1:2026-06-26:líquido,2:2026-06-25:líquido"
json excluir --folha avulsa --tipo 1 --pagamento 2026-06-26 --colaborador 4 --sim --banco "$db4"
is "baixas depois de excluir a PLR de 26/06" "$(baixas)" "2:2026-06-25:líquido"
json excluir --folha avulsa --tipo 2 --pagamento 2026-06-25 --sim --banco "$db4"
is "baixas depois de excluir a gratificação pela empresa" "$(baixas)" nenhuma
# The bonus first: Pedro (9), 3.500,00 on 10/07: 121,575 + 115,3656 + (3.500,00 - 2.902,84) x 12 % =
# 71,6592 = 308,5998, 308,60; Pedro is an apprentice: FGTS 3.500,00 x 2 % = 70,00 (Lei 8.036/90 art. 15 §7).
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 2 --colaborador 9 --verba 1141 --data 2026-07-10 \
    --valor 3500 --banco "$db4"
json calcular --folha avulsa --tipo 2 --pagamento 2026-07-10 --colaborador 9 --banco "$db4"
is "INSS e FGTS da gratificação antes da folha normal" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.fgts)"')" "308.6|70"
# Then July's normal payroll, salary 1.601,49: 1.601,49 + 3.500,00 = 5.101,49: 121,575 + 115,3656 + 174,1716
# + (5.101,49 - 4.354,27) x 14 % = 104,6108 = 515,7230, 515,72, less the bonus's 308,60 = 207,12 (alone
# it would be 1.601,49 x 7,5 % = 120,11).
json calcular --competencia 202607 --colaborador 9 --banco "$db4"
is "INSS da folha normal de julho depois da gratificação" "$(item 17)" "14|207.12"
is "bases de INSS gravadas de julho (a própria de cada folha)" "$(sql "$db4" "select (select BDBINSSFN || '|' || BDINSSFN from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 9 and BDREFFN = 202607) || '|' || (select BDBINSSFA || '|' || BDINSSFA from QRHF_EMP_TFOLHAAVULSA where BDCODCOL = 9 and BDCODTCA = 2) from RDB\$DATABASE;")" \
    "1601.4900|207.1200|3500.0000|308.6000"

# --- a bonus in a month of vacation meets the vacation's INSS once -------------------------------------
# 961 of 3.000,00 enjoys 30 days from 01/06/2026: the vacation's 3.000,00 and its third 1.000,00 are June's
# INSS base (Lei 8.212/91 art. 28 I), 121,575 + 115,3656 + (4.000,00 - 2.902,84) x 12 % = 131,6592 =
# 368,5998, 368,60 withheld with the vacation. A bonus of 2.000,00 on 25/06 joins them: 6.000,00 gives
# 121,575 + 115,3656 + 174,1716 + (6.000,00 - 4.354,27) x 14 % = 230,4022 = 641,5144, 641,51, so the bonus
# withholds 641,51 - 368,60 = 272,91; FGTS 2.000,00 x 8 % = 160,00 (the vacation's deposited apart).
contrato "$db4" 1 961 2025-01-02 3000.00 "Teste Gratificação Férias" 39053344705 961 >"$WORK/contrato961.sql"
run_sql "$db4" <"$WORK/contrato961.sql"
out=$("$FOLHA" ferias --colaborador 961 --inicio 2026-06-01 --dias 30 --banco "$db4" 2>&1) ||
    fail "férias de 961 em junho: $out"
is "INSS das férias de junho (961)" \
    "$(sql "$db4" "select BDBASEINSSRFE || '|' || BDVALORINSSRFE from QRH_EMP_TFERIASREF where BDCODCOL = 961 and BDREFFE = 202606;")" \
    "4000.0000|368.6000"
expect 0 "Lançamento gravado" lancamento --folha avulsa --tipo 2 --colaborador 961 --verba 1141 --data 2026-06-25 \
    --valor 2000 --banco "$db4"
json calcular --folha avulsa --tipo 2 --pagamento 2026-06-25 --colaborador 961 --banco "$db4"
is "INSS e FGTS da gratificação no mês das férias (961)" \
    "$(printf '%s' "$out" | jq -r '.colaboradores[0] | "\(.inss)|\(.fgts)"')" "272.91|160"

exit "$failures"
