#!/bin/sh
# `folha vales` on a demo database: refusals with exit 2; the count of 03/2026 (22 weekdays) with the
# demo's routes, fares, working weeks and meal agreement; the employee's and the company's parts; totals
# that add up; --consulta reads what the run stored; a second run stores the same rows; a locked company
# is reported with exit 1 and nothing counted.
# Usage: vales_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/vales.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# The month counted here has no vacation, leave or absence of the demo.
run_sql "$DB" <<'EOF2'
delete from QRH_EMP_TFERIAS;
delete from QRH_EMP_TSITCOL;
delete from QRH_EMP_TFALTAS_ITENS;
EOF2

expect 2 "competencia" vales --banco "$DB"
expect 2 "" vales --competencia 202613 --banco "$DB"
expect 2 "" vales --competencia 202603 --colaborador x --banco "$DB"
expect 2 "" vales --competencia 202603 --colaborador 999 --banco "$DB"
expect 2 "" vales --competencia 202603 --empresa 77 --banco "$DB"

out=$("$FOLHA" vales --competencia 202603 --json --banco "$DB" 2>&1) || fail "vales 202603: $out"
j() { printf '%s' "$out" | jq -r "$1"; }
[ "$(j '.vales')" = "apuracao" ] || fail "vales: $out"
[ "$(j '.competencia')" = "202603" ] || fail "competencia: $out"
[ "$(j '.apurados.transporte')" = "5" ] || fail "apurados transporte: $out"
[ "$(j '.apurados.refeicao')" = "3" ] || fail "apurados refeição: $out"
[ "$(j '[.colaboradores[].codcol] | join(",")')" = "1,2,4,14" ] || fail "colaboradores: $out"
# Employee 1: 22 days, 44 trips of 5.00; 6 % of the month's salary, 4,061.75 after January's raise (243.71), is
# more than 220.00: he pays 220.00.
[ "$(j '.colaboradores[0].transporte.itinerarios[0] | "\(.itinerario)|\(.dias)|\(.quantidade)|\(.valor_unitario)|\(.total)"')" = "1|22|44|5|220" ] ||
    fail "itinerário do colaborador 1: $out"
[ "$(j '.colaboradores[0].transporte | "\(.parte_colaborador)|\(.parte_empresa)"')" = "220|0" ] || fail "partes do VT 1: $out"
# Employee 2: 220.00 + 228.80 = 448.80; 6 % of the month's salary, 4,874.10 after January's raise (not the
# contract's 4,620.00), = 292.45.
[ "$(j '.colaboradores[1].transporte | "\(.total)|\(.parte_colaborador)|\(.parte_empresa)"')" = "448.8|292.45|156.35" ] ||
    fail "partes do VT 2: $out"
# Employee 14 works Mondays, Wednesdays and Fridays: 13 days.
[ "$(j '.colaboradores[3].transporte.itinerarios[0].dias')" = "13" ] || fail "semana do colaborador 14: $out"
# Meal: 22 x 35.00 = 770.00, 20 % by the employee.
[ "$(j '.colaboradores[0].refeicao.convenios[0] | "\(.dias)|\(.quantidade)|\(.total)|\(.parte_colaborador)|\(.parte_empresa)"')" = "22|22|770|154|616" ] ||
    fail "vale-refeição do colaborador 1: $out"
# The totals are the sum of the employees.
[ "$(j '[.colaboradores[].transporte.total] | add')" = "$(j '.totais.transporte.total')" ] || fail "total VT: $out"
[ "$(j '[.colaboradores[].refeicao.parte_empresa] | add')" = "$(j '.totais.refeicao.parte_empresa')" ] ||
    fail "total VR: $out"
[ "$(j '.inconsistencias | length')" = "0" ] || fail "inconsistências: $out"

# --consulta reads what was stored; a second run stores the same rows.
lido=$("$FOLHA" vales --competencia 202603 --consulta --json --banco "$DB" 2>&1) || fail "consulta: $lido"
[ "$(printf '%s' "$lido" | jq -c '.colaboradores')" = "$(printf '%s' "$out" | jq -c '.colaboradores')" ] ||
    fail "consulta difere da apuração: $lido"
antes=$(sql "$DB" "select list(BDCODCOL || ':' || BDCODITI || ':' || BDQUANTIDADE) from QRHF_EMP_TAPVALTRANS;")
"$FOLHA" vales --competencia 202603 --banco "$DB" >/dev/null 2>&1 || fail "segunda apuração"
[ "$(sql "$DB" "select list(BDCODCOL || ':' || BDCODITI || ':' || BDQUANTIDADE) from QRHF_EMP_TAPVALTRANS;")" = "$antes" ] ||
    fail "a segunda apuração mudou as linhas"
expect 0 "Vales de 03/2026 da empresa 1" vales --competencia 202603 --colaborador 1 --banco "$DB"

# A company locked for the month: reported, exit 1, nothing counted for April.
run_sql "$DB" <<'EOF2'
insert into TBLOQUEIO_LANCAMENTOS (BDCODEMP, BDREF, BDFORMULARIO) values (1, 202604, 'frProcessoLancValeTransporte');
EOF2
expect 1 "não tem permissão para fazer apuração de vale transporte" vales --competencia 202604 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TAPVALTRANS where BDCOMPETENCIA = 202604;")" = "0" ] ||
    fail "empresa bloqueada apurada"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "vales: ok"
