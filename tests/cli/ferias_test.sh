#!/bin/sh
# `folha ferias`, `folha holerite --folha ferias` and `folha excluir --folha ferias` on the demo company:
# a schedule the law or the stored vacations do not allow is refused with code 2 and its reason and
# changes nothing; a stored vacation (its rows written here as the recording writes them) reads back as
# the receipt, in text and in the JSON of the payroll commands with its "ferias" object; excluir takes
# it with its items and months, and only it. Then two vacations calculated, stored and posted: one with
# the allowance and the 13th-salary advance, one over two payroll months; one calculated again and
# deleted with its advance and accounting.
# Usage: ferias_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# jq_is JSON FILTER EXPECTED
jq_is() {
    got=$(printf '%s' "$1" | jq -c "$2" 2>&1)
    [ "$got" = "$3" ] || fail "jq '$2': '$got', esperado '$3'"
}

DB="$WORK/ferias.fdb"
# Bad usage is refused before any database is touched.
expect 2 "Informe --colaborador, --inicio e --dias" ferias --colaborador 2 --dias 20 --banco "$DB"
expect 2 'não é uma data AAAA-MM-DD válida' ferias --colaborador 2 --inicio 12/01/2026 --dias 20 --banco "$DB"
expect 2 '"2026-02-30" não é uma data' ferias --colaborador 2 --inicio 2026-02-30 --dias 20 --banco "$DB"
expect 2 "--dias" ferias --colaborador 2 --inicio 2026-01-12 --dias vinte --banco "$DB"
[ -e "$DB" ] && fail "um argumento inválido criou $DB"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

ferias_antes=$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")
# Carlos (2) took the period 2023-2024 from 21/10/2024 to 19/11/2024; 2024-2025 is open, 30 days.
expect 2 "Empresa: 1, Colaborador: 2. As férias de 11/11/2024 a 20/11/2024 coincidem com as férias gravadas de 21/10/2024 a 19/11/2024" \
    ferias --colaborador 2 --inicio 2024-11-11 --dias 10 --banco "$DB"
expect 2 "Os 30 dias de férias e 5 de abono excedem o saldo de 30 dias do período aquisitivo de 17/08/2024 a 16/08/2025" \
    ferias --colaborador 2 --inicio 2026-01-12 --dias 30 --abono 5 --banco "$DB"
expect 2 "O abono pecuniário de 11 dias excede um terço dos 30 dias" \
    ferias --colaborador 2 --inicio 2026-01-12 --dias 19 --abono 11 --banco "$DB"
expect 2 "Dias de férias inválidos: 4 (de 5 a 30)" ferias --colaborador 2 --inicio 2026-01-12 --dias 4 --banco "$DB"
# Vítor (29), admitted in March 2025, has no completed period yet.
expect 2 "Não há período aquisitivo completo com saldo de férias antes de 12/01/2026" \
    ferias --colaborador 29 --inicio 2026-01-12 --dias 10 --banco "$DB"
expect 2 "Colaborador(es) que não existem na empresa 1: 999" ferias --colaborador 999 --inicio 2026-01-12 --dias 10 --banco "$DB"
expect 2 "Não há férias gravadas começando em 12/01/2026 para recalcular" \
    ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --recalcular --banco "$DB"
out=$("$FOLHA" ferias --colaborador 2 --inicio 2024-11-11 --dias 10 --json --banco "$DB" 2>/dev/null)
jq_is "$out" '.codigo' '2'
expect 2 "As férias se calculam por colaborador" calcular --competencia 202601 --folha ferias --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")" = "$ferias_antes" ] || fail "uma recusa gravou férias"

# A vacation of Carlos as the recording stores it: 20 days from 12/01/2026 and 10 sold, paid on 09/01.
run_sql "$DB" <<'EOF'
insert into QRH_EMP_TFERIAS (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDFIMPERAQUISFE, BDINIPERGOZOFE, BDFIMPERGOZOFE, BDQTDGOZOFE, BDQTDABONOFE, BDREFPAGABOFE, BDDATAPAGFE, BDBASEINSSFE, BDBASEIRFE, BDBASEFGTSFE, BDVALORFGTSFE) values (1, 2, '2024-08-17', 1, '2025-08-16', '2026-01-12', '2026-01-31', 20, 10, 0, '2026-01-09', 4106.67, 3658.38, 4106.67, 328.53);
insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, BDVALVFE) values (1, 2, '2024-08-17', 1, 350, 20, 3080.00);
insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, BDVALVFE) values (1, 2, '2024-08-17', 1, 352, 0, 1026.67);
insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, BDVALVFE) values (1, 2, '2024-08-17', 1, 353, 10, 1540.00);
insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, BDVALVFE) values (1, 2, '2024-08-17', 1, 355, 0, 513.33);
insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, BDVALVFE) values (1, 2, '2024-08-17', 1, 370, 11.18, 448.29);
insert into QRHF_EMP_TVERBAFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDCODVER, BDREFVFE, BDVALVFE) values (1, 2, '2024-08-17', 1, 371, 22.5, 283.07);
insert into QRH_EMP_TFERIASREF (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDDIASFERFE, BDDIASABOFE, BDBASEIRRFE, BDALIQIRRFE, BDVALORIRRFE) values (1, 2, '2024-08-17', 1, 202601, 20, 10, 3658.38, 22.5, 283.07);
insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDCODVERFN, BDREFVRFE, BDVALVRFE) values (1, 2, '2024-08-17', 1, 202601, 350, 360, 20, 3080.00);
insert into QRHF_EMP_TVERBARFE (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDREFFE, BDCODVER, BDCODVERFN, BDREFVRFE, BDVALVRFE) values (1, 2, '2024-08-17', 1, 202601, 371, 373, 22.5, 283.07);
EOF

out=$("$FOLHA" holerite --competencia 202601 --folha ferias --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "holerite --folha ferias --json: saída $rc: $(cat "$WORK/err")"
jq_is "$out" '.folha' '"ferias"'
jq_is "$out" '[.competencia, .calculados, (.colaboradores | length)]' '[202601,1,1]'
jq_is "$out" '.colaboradores[0].ferias' \
    '{"aquisitivo_inicio":"2024-08-17","aquisitivo_fim":"2025-08-16","inicio":"2026-01-12","fim":"2026-01-31","dias":20,"abono_dias":10,"pagamento":"2026-01-09","meses":[{"competencia":202601,"dias":20,"inss":0,"irrf":283.07,"fgts":0}]}'
# The vacation's totals: its earnings, its INSS and IRRF items, the net, its bases.
jq_is "$out" '.colaboradores[0] | [.proventos, .descontos, .liquido, .inss, .irrf, .base_inss, .fgts]' \
    '[6160,731.36,5428.64,448.29,283.07,4106.67,328.53]'
jq_is "$out" '[.colaboradores[0].itens[].verba]' '[350,352,353,355,370,371]'
jq_is "$out" '.totais.liquido' '5428.64'
expect 0 "Recibo de férias  colaborador 2" holerite --competencia 202601 --folha ferias --banco "$DB"
expect 0 "Gozo de 12/01/2026 a 31/01/2026 (20 dias, 10 de abono pecuniário)   pagamento 09/01/2026" \
    holerite --competencia 202601 --folha ferias --banco "$DB"
# The vacations taken before the payroll kept them (no items) are no receipts.
expect 2 "Não há férias gravadas começando em 10/2024 na empresa 1" holerite --competencia 202410 --folha ferias --banco "$DB"
expect 2 "Não há férias gravadas começando em 02/2026" holerite --competencia 202602 --folha ferias --banco "$DB"
# The stored vacation now takes part in the schedule.
expect 2 "Já há férias gravadas começando em 12/01/2026 (período aquisitivo de 17/08/2024, código 1); para calculá-las de novo, peça o recálculo" \
    ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --banco "$DB"
expect 2 "coincidem com as férias gravadas de 12/01/2026 a 31/01/2026 (período aquisitivo de 17/08/2024, código 1)" \
    ferias --colaborador 2 --inicio 2026-01-26 --dias 10 --banco "$DB"

# Deleting: a vacation is named by its first day; a normal payroll that read its month goes first.
expect 2 "com --folha ferias, informe o primeiro dia de gozo" excluir --folha ferias --colaborador 2 --sim --banco "$DB"
expect 2 "--inicio só se usa com --folha ferias" excluir --competencia 202601 --inicio 2026-01-12 --sim --banco "$DB"
expect 1 "Não há férias gravadas do colaborador 2 da empresa 1 começando em 13/01/2026" \
    excluir --folha ferias --colaborador 2 --inicio 2026-01-13 --sim --banco "$DB"
echo "insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 2, 202601);" | run_sql "$DB"
expect 1 "A folha normal de 01/2026 do colaborador 2 já foi calculada com estas férias: exclua-a antes" \
    excluir --folha ferias --colaborador 2 --inicio 2026-01-12 --sim --banco "$DB"
echo "delete from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 2 and BDREFFN = 202601;" | run_sql "$DB"
out=$("$FOLHA" excluir --folha ferias --colaborador 2 --inicio 2026-01-12 --sim --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "excluir --folha ferias: saída $rc: $(cat "$WORK/err")"
jq_is "$out" '.' '{"folha":"ferias","empresa":1,"colaborador":2,"inicio":"2026-01-12","excluidos":1}'
restantes=$(sql "$DB" "select (select count(*) from QRHF_EMP_TVERBAFE where BDCODCOL = 2) || '/' || (select count(*) from QRH_EMP_TFERIASREF where BDCODCOL = 2) || '/' || (select count(*) from QRHF_EMP_TVERBARFE where BDCODCOL = 2) from RDB\$DATABASE;")
[ "$restantes" = "0/0/0" ] || fail "excluir deixou itens/meses/itens dos meses: $restantes"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")" = "$ferias_antes" ] ||
    fail "excluir não levou só as férias pedidas"
expect 2 "Não há férias gravadas começando em 01/2026" holerite --competencia 202601 --folha ferias --banco "$DB"

# The real calculation: Carlos's 20 days with 10 sold and the 13th-salary advance (his own item of
# January, half the monthly salary), stored and posted.
echo "INSERT INTO QRHF_EMP_TVSCOL (BDCODEMP, BDCODCOL, BDCODVER, BDANOINIVSCOL, BDMESINIVSCOL, BDANOFIMVSCOL, BDMESFIMVSCOL) VALUES (1, 2, 300, 2026, 1, 2026, 1);" | run_sql "$DB"
out=$("$FOLHA" ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --adiantamento-13 --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "ferias --json: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '[.folha, .competencia, .calculados, (.colaboradores | length)]' '["ferias",202601,1,1]'
jq_is "$out" '.colaboradores[0].ferias | [.aquisitivo_inicio, .aquisitivo_fim, .inicio, .fim, .dias, .abono_dias, .pagamento]' \
    '["2024-08-17","2025-08-16","2026-01-12","2026-01-31",20,10,"2026-01-09"]'
jq_is "$out" '.colaboradores[0].ferias.meses | map([.competencia, .dias])' '[[202601,20]]'
# The vacation's INSS on the receipt is the month's; the allowance and its third bear neither INSS nor FGTS.
jq_is "$out" '.colaboradores[0] | [.inss == .ferias.meses[0].inss, .inss > 0, (.liquido * 100 | round) == ((.proventos - .descontos) * 100 | round)]' '[true,true,true]'
jq_is "$out" '.colaboradores[0] | [.itens[] | select(.verba == 300 or .verba == 353) | .verba]' '[300,353]'
# The enjoyed days, their averages and their third bear INSS.
jq_is "$out" '.colaboradores[0] | (.base_inss * 100 | round) == ([.itens[] | select(.verba == 350 or .verba == 351 or .verba == 352) | .valor] | add * 100 | round)' 'true'
# His variable pay of the 12 months before January 2026 (the union's plan: overtime by the higher of its
# 12-month average and the average of its 6 highest months, its paid rest and night work over 12):
# overtime 300.00 + 90.00 (02/2025), 150.00 (05), 60.00 (08) = 600.00, /12 = 50.00, 6 highest /6 = 100.00;
# its paid rest 78.00 + 30.00 + 12.00 = 120.00 / 12 = 10.00; night work 9 x 50.00 = 450.00 / 12 = 37.50.
# Averages of a month 147.50: 20 enjoyed days 147.50 / 30 x 20 = 98.33, 10 sold 147.50 / 30 x 10 = 49.17,
# and their thirds take them in.
jq_is "$out" '.colaboradores[0] | [.itens[] | select(.verba == 351 or .verba == 354) | [.verba, .valor]]' '[[351,98.33],[354,49.17]]'
jq_is "$out" '.colaboradores[0] | [.itens[] | select(.verba == 350 or .verba == 351 or .verba == 352) | .valor] | ((.[0] + .[1]) / 3 * 100 | round) == (.[2] * 100 | round)' 'true'
jq_is "$out" '.contabilizacao.debito == .contabilizacao.credito' 'true'
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TA13SAL where BDCODCOL = 2 and BDCALCFERA13 = 'TRUE';")" = "1" ] ||
    fail "o adiantamento pago com as férias não foi gravado"
# Ana's 30 days from 19/01 fall in two payroll months; the months' INSS adds up to the vacation's. The
# items configured over her acquisition period reach her vacation, the company's advance item of 2025
# too: without it she has no advance item, and the advance asked is reported, the vacation stored
# without it.
echo "DELETE FROM QRHF_EMP_TVSEMP WHERE BDCODEMP = 1 AND BDCODVER = 300;" | run_sql "$DB"
out=$("$FOLHA" ferias --colaborador 1 --inicio 2026-01-19 --dias 30 --adiantamento-13 --json --banco "$DB" 2>"$WORK/err"); rc=$?
jq_is "$out" '.inconsistencias[0].mensagem | test("nenhuma verba de adiantamento se aplica")' 'true'
jq_is "$out" '[.colaboradores[0].itens[] | select(.verba == 300)] | length' '0'
[ "$rc" -eq 0 ] || fail "ferias de Ana: saída $rc: $(cat "$WORK/err")"
jq_is "$out" '.colaboradores[0].ferias.meses | map([.competencia, .dias])' '[[202601,13],[202602,17]]'
jq_is "$out" '.colaboradores[0] | (.ferias.meses | map(.inss) | add * 100 | round) == (.inss * 100 | round)' 'true'
jq_is "$out" '.colaboradores[0] | [(.ferias.meses | map(.irrf) | add * 100 | round) == (.irrf * 100 | round), .ferias.meses[1].irrf]' '[true,0]'
# Her IRRF base as the normal payroll shows it, the taxable income before deductions: the vacation pay,
# its averages and its third. Her variable pay of 01/2025 to 12/2025 under the union's plan: overtime
# 110.00 + 220.00 + 165.00 + 55.00 = 550.00, the higher of / 12 = 45.83 and of its 6 highest months / 6 =
# 91.67; its paid rest 22.00 + 44.00 + 33.00 + 11.00 = 110.00 / 12 = 9.17: averages 100.84; the third
# (4,061.75 + 100.84) / 3 = 1,387.53; 4,061.75 + 100.84 + 1,387.53 = 5,550.12. INSS 2026 5,550.12 x 14 %
# - 198.49 = 578.53. The base the table was applied to apart: less the simplified discount of 607.20
# (above her INSS, no dependants) = 4,942.92; IRRF 4,942.92 x 27.5 % - 908.73 = 450.57, less the 2026
# reduction 978.62 - 0.133145 x 5,550.12 = 239.65: 210.92.
jq_is "$out" '.colaboradores[0] | [.tipo, ([.itens[] | select(.verba == 350 or .verba == 351 or .verba == 352) | .valor] | add * 100 | round),
    .base_irrf, .base_irrf_liquida, .inss, .irrf]' '["mensalista",555012,5550.12,4942.92,578.53,210.92]'
expect 0 "Recibo de férias  colaborador 1  Ana Paula Ferreira" holerite --competencia 202601 --folha ferias --colaborador 1 --banco "$DB"
out=$("$FOLHA" holerite --competencia 202601 --folha ferias --json --banco "$DB" 2>/dev/null)
jq_is "$out" '[.colaboradores[].codcol]' '[1,2]'
# Calculated again, the vacation keeps its period and code and replaces the stored one.
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --adiantamento-13 --recalcular --banco "$DB"
[ "$(sql "$DB" "select count(*) || '/' || max(BDCODFE) from QRH_EMP_TFERIAS where BDCODCOL = 2 and BDINIPERAQUISFE = '2024-08-17';")" = "1/1" ] ||
    fail "o recálculo não substituiu as férias gravadas"
# Carlos worked at the client's two works in January: his month, stored as its shares per service taker,
# read the vacation, which cannot go before it, nor be calculated again over it.
run_sql "$DB" <<'EOF2'
insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) values (1, 2, 202601, 1, '2026-01-01', 1, 41);
insert into QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) values (1, 2, 202601, 2, '2026-01-19', 1, 42);
EOF2
expect 0 "" calcular --competencia 202601 --colaborador 2 --banco "$DB"
[ "$(sql "$DB" "select (select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 2 and BDREFFN = 202601 and BDTAGFN is null) || '/' || (select count(*) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 2 and BDREFTOMADOR = 202601) from RDB\$DATABASE;")" = "0/2" ] ||
    fail "o mês de Carlos não foi gravado por tomador"
expect 1 "A folha normal de 01/2026 do colaborador 2 já foi calculada com estas férias: exclua-a antes" \
    excluir --folha ferias --colaborador 2 --inicio 2026-01-12 --sim --banco "$DB"
expect 2 "A folha normal de 01/2026 já está gravada: exclua-a antes de calcular as férias de 12/01/2026 a 31/01/2026" \
    ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --recalcular --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TVERBAFE where BDCODCOL = 2 and BDINIPERAQUISFE = '2024-08-17';")" != "0" ] ||
    fail "as férias lidas pelo mês rateado foram excluídas"
expect 0 "" excluir --competencia 202601 --colaborador 2 --sim --banco "$DB"
echo "delete from QRHF_EMP_TPREPFN where BDCODEMP = 1 and BDCODCOL = 2 and BDREFENTRADA = 202601;" | run_sql "$DB"
out=$("$FOLHA" excluir --folha ferias --colaborador 2 --inicio 2026-01-12 --sim --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "excluir as férias calculadas: saída $rc: $(cat "$WORK/err")"
restantes=$(sql "$DB" "select (select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 2 and BDINIPERAQUISFE = '2024-08-17') || '/' || (select count(*) from QRHF_EMP_TA13SAL where BDCODCOL = 2 and BDCALCFERA13 = 'TRUE') || '/' || (select count(*) from TOL_QRHF_EMP_TCALC_FER where BDCODCOL = 2) || '/' || (select count(*) from TOL_QRHF_EMP_TVERBA_FER where BDCODCOL = 2) from RDB\$DATABASE;")
[ "$restantes" = "0/0/0/0" ] || fail "excluir deixou cabeçalho/adiantamento/vínculos contábeis: $restantes"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 1 and BDINIPERGOZOFE = '2026-01-19';")" = "1" ] ||
    fail "excluir levou as férias de outro colaborador"

# Employees not paid a fixed monthly salary: the commissioned one is paid the average of her commissions,
# the special hourly one his contract hours at his special rate; the statutory director on pro-labore
# has no vacation and is refused before anything is calculated.
out=$("$FOLHA" ferias --colaborador 6 --inicio 2026-03-02 --dias 30 --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "ferias do comissionado: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '.colaboradores[0] | [.itens[] | select(.verba == 351 or .verba == 352) | [.verba, .valor]]' '[[351,2075.83],[352,691.94]]'
# Patrícia (12), commissioned, sold all of 2025: her vacation from 02/03/2026 averages the commissions of
# the 12 months before it, March 2025 to February 2026 (none in 2026): 2,040.00 + 2,210.00 + 1,980.00 +
# 2,330.00 + 2,150.00 + 2,260.00 + 2,410.00 + 2,300.00 + 2,520.00 + 2,730.00 = 22,930.00 / 12 = 1,910.83
# for 30 days, its third 636.94; INSS on 2,547.77 by the 2026 table, 1,621.00 x 7.5 % + (2,547.77 -
# 1,621.00) x 9 % = 204.98; IRRF none (2,547.77 - 204.98 = 2,342.79, below 2,428.80).
# (Her commissions are the demo's step db/demo/passos/199_comissoes_comissionada.sql.)
run_sql "$DB" <"$(dirname "$0")/../../db/demo/passos/199_comissoes_comissionada.sql"
out=$("$FOLHA" ferias --colaborador 12 --inicio 2026-03-02 --dias 30 --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "ferias da comissionada 12: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '.colaboradores[0] | [.itens[] | [.verba, .valor]]' '[[351,1910.83],[352,636.94],[370,204.98]]'
[ "$(sql "$DB" "select cast(sum(BDVALVFE) as numeric(18,2)) from QRHF_EMP_TVERBAFE where BDCODCOL = 12 and BDCODVER in (351, 352);")" = "2547.77" ] ||
    fail "férias da comissionada 12 não gravadas"
out=$("$FOLHA" ferias --colaborador 19 --inicio 2026-03-02 --dias 30 --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "ferias do horista especial: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '.colaboradores[0] | [.itens[] | select(.verba == 350) | .valor]' '[4230]'
# His 13th-salary advance asked with the same vacation is half his month at his special rate, as the
# advance kind pays it: 180 h x 23.50 = 4,230.00 x 12/12 x 50 % = 2,115.00; the vacation's own pay, its
# third and taxes stay those of the vacation without it. The company's advance item of 2025 reaches his
# vacation through his acquisition period (03/11/2024-02/11/2025).
echo "INSERT INTO QRHF_EMP_TVSEMP (BDCODEMP, BDCODVER, BDANOINIVSEMP, BDMESINIVSEMP, BDANOFIMVSEMP, BDMESFIMVSEMP) VALUES (1, 300, 2025, 1, 2025, 12);" | run_sql "$DB"
sem=$(printf '%s' "$out" | jq -c '[.colaboradores[0].itens[] | [.verba, .valor]]')
out=$("$FOLHA" ferias --colaborador 19 --inicio 2026-03-02 --dias 30 --adiantamento-13 --recalcular --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "ferias do horista especial com adiantamento: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '[(.inconsistencias | length), [.colaboradores[0].itens[] | select(.verba == 300) | .valor]]' '[0,[2115]]'
jq_is "$out" '[.colaboradores[0].itens[] | select(.verba != 300) | [.verba, .valor]]' "$sem"
echo "DELETE FROM QRHF_EMP_TVSEMP WHERE BDCODEMP = 1 AND BDCODVER = 300;" | run_sql "$DB"
antes=$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")
expect 2 "Colaborador: 11. O colaborador é diretor não empregado" ferias --colaborador 11 --inicio 2026-03-02 --dias 30 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")" = "$antes" ] || fail "a recusa do diretor gravou férias"

# A vacation and the normal payroll of its month. José (7, daily, 100.23 a day in 2026) asks for 23 days
# from Monday 02/02/2026. The month first: February stored with his salary, the vacation would pay its days
# again, and is refused naming the month; nothing is stored.
expect 0 "" calcular --competencia 202602 --colaborador 7 --banco "$DB"
antes=$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")
expect 2 "Empresa: 1, Colaborador: 7. A folha normal de 02/2026 já está gravada: exclua-a antes de calcular as férias de 02/02/2026 a 24/02/2026, e calcule-a de novo depois delas" \
    ferias --colaborador 7 --inicio 2026-02-02 --dias 23 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS;")" = "$antes" ] || fail "férias sobre um mês gravado foram gravadas"
# The clerk deletes the month, stores the vacation, then the month: it pays the 5 days worked (1 and 25
# to 28 February, 5 x 100.23 = 501.15) and shows what the vacation paid in it (23 x 100.23 = 2,305.29).
expect 0 "" excluir --competencia 202602 --colaborador 7 --sim --banco "$DB"
expect 0 "Recibo de férias  colaborador 7" ferias --colaborador 7 --inicio 2026-02-02 --dias 23 --banco "$DB"
expect 0 "" calcular --competencia 202602 --colaborador 7 --banco "$DB"
mes=$(sql "$DB" "select (select cast(BDREFVFN as numeric(18,2)) || '/' || cast(BDVALVFN as numeric(18,2)) from QRHF_EMP_TVERBAFN where BDCODCOL = 7 and BDREFFN = 202602 and BDCODVER = 3) || ' ' || (select cast(BDVALVFN as numeric(18,2)) from QRHF_EMP_TVERBAFN where BDCODCOL = 7 and BDREFFN = 202602 and BDCODVER = 360) from RDB\$DATABASE;")
[ "$mes" = "5.00/501.152305.29" ] || fail "a folha de 02/2026 calculada depois das férias: $mes"
# The vacation does not go while the month that read it stays: the month goes first, and is calculated
# again once the vacation is gone.
expect 1 "A folha normal de 02/2026 do colaborador 7 já foi calculada com estas férias: exclua-a antes; excluídas as férias, calcule-a de novo" \
    excluir --folha ferias --colaborador 7 --inicio 2026-02-02 --sim --banco "$DB"
# A month stored before the vacation (as a database of before this check may hold: its salary paid as
# worked, none of the vacation's counterparts in it) stays right without the vacation, which may go.
expect 0 "" excluir --competencia 202602 --colaborador 7 --sim --banco "$DB"
run_sql "$DB" <<'EOF2'
insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN) values (1, 7, 202602);
insert into QRHF_EMP_TVERBAFN (BDCODEMP, BDCODCOL, BDREFFN, BDCODVER, BDREFVFN, BDVALVFN) values (1, 7, 202602, 3, 30, 3006.90);
EOF2
expect 0 "" excluir --folha ferias --colaborador 7 --inicio 2026-02-02 --sim --banco "$DB"
[ "$(sql "$DB" "select (select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 7 and BDINIPERGOZOFE = '2026-02-02') || '/' || (select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 7 and BDREFFN = 202602) from RDB\$DATABASE;")" = "0/1" ] ||
    fail "as férias gravadas sobre um mês anterior a elas não foram excluídas, ou o mês foi junto"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "ok"
