#!/bin/sh
# `folha exportar beneficios` and `folha integracao` on a demo database whose January 2026 vouchers are
# counted: the meal-voucher selection (value = the month's quantity × 35.00 of the agreement, minimum wages
# of the 2026 salary over the 2026 minimum of 1,621.00), an employee selected without a meal voucher, the
# card kinds, refusals (exit 2, nothing written or stored), and the integration flag listed and stored.
# Usage: exportar_beneficios_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$1" | jq -c "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}

DB="$WORK/b.fdb"
OUT="$WORK/saida"
mkdir "$OUT"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
"$FOLHA" vales --competencia 202601 --banco "$DB" >/dev/null 2>&1 || fail "folha vales falhou"

json exportar beneficios --competencia 202601 --banco "$DB"
is "código" "$rc" 0
jq_is "$out" '[.competencia, .empresa, .tipo]' '[202601,1,"refeicao"]'
jq_is "$out" '[.colaboradores[].codcol]' '[1,2,4]'
# The value is the quantity counted for the month times the agreement's 35.00.
for col in 1 2 4; do
    qtd=$(sql "$DB" "select sum(BDQUANTIDADE) from QRHF_EMP_TAPVALREF where BDCODEMP = 1 and BDCODCOL = $col and BDCOMPETENCIA = 202601;")
    jq_is "$out" ".colaboradores[] | select(.codcol == $col) | .valor * 100 | round" "$((qtd * 3500))"
done
# 2026 salaries after the 5.5 % raise over 1,621.00: 3,850.00 × 1.055 = 4,061.75 → 2.51 → 3;
# 4,620.00 × 1.055 = 4,874.10 → 3.01 → 3; 2,980.00 × 1.055 = 3,143.90 → 1.94 → 2.
jq_is "$out" '[.colaboradores[].salarios_minimos]' '[3,3,2]'
jq_is "$out" '.colaboradores[0] | [.nome, .cpf]' '["Ana Paula Ferreira","10000791989"]'
jq_is "$out" '[.sem_beneficio[].colaborador] | index(5) != null and index(1) == null' 'true'

json exportar beneficios --competencia 202601 --colaborador 1,2,5 --banco "$DB"
jq_is "$out" '.sem_beneficio' '[{"colaborador":5,"mensagem":"Não possui benefício para ser exportado."}]'
jq_is "$out" '[.colaboradores[].codcol]' '[1,2]'

# The first card launch of employee 2, open-ended from 01/2026, is selected in 03/2026; no launch of the second card.
printf '%s\n' "insert into QRHF_EMP_TLANC_SODEXO values (1, 2, 0, 202601, 0, 450.0000);" | run_sql "$DB"
json exportar beneficios --competencia 202603 --tipo cartao-1 --banco "$DB"
jq_is "$out" '[.colaboradores[] | [.codcol, .valor]]' '[[2,450]]'
json exportar beneficios --competencia 202601 --tipo cartao-2 --banco "$DB"
jq_is "$out" '.colaboradores' '[]'

expect 2 "Competência inválida" exportar beneficios --competencia 2026-01 --banco "$DB"
expect 2 "Informe --competencia" exportar beneficios --banco "$DB"
expect 2 "empresa 7 não existe" exportar beneficios --competencia 202601 --empresa 7 --banco "$DB"
expect 2 "999" exportar beneficios --competencia 202601 --colaborador 999 --banco "$DB"
expect 2 "não é um tipo de benefício" exportar beneficios --competencia 202601 --tipo cesta --banco "$DB"
expect 2 "nenhum provedor está instalado" exportar beneficios --competencia 202601 --provedor TExportacaoBeneficiosX --saida "$OUT" --banco "$DB"
expect 2 "não existe" exportar beneficios --competencia 202601 --provedor TExportacaoBeneficiosX --saida "$WORK/nao" --banco "$DB"
expect 2 "vão juntos" exportar beneficios --competencia 202601 --saida "$OUT" --banco "$DB"
[ -z "$(ls -A "$OUT")" ] || fail "uma recusa gravou arquivos: $(ls "$OUT")"

# The integration flags: none stored, then one stored and changed.
json integracao --banco "$DB"
jq_is "$out" '.colaboradores[0]' '{"empresa":1,"codcol":1,"nome":"Ana Paula Ferreira","financeiro":null}'
jq_is "$out" '[.colaboradores[] | select(.financeiro != null)]' '[]'
expect 2 "não é uma marca" integracao --colaborador 2 --financeiro 2 --sim --banco "$DB"
expect 2 "informe --colaborador N" integracao --colaborador 2,3 --financeiro 1 --sim --banco "$DB"
expect 2 "use --sim" integracao --colaborador 2 --financeiro 1 --banco "$DB"
expect 2 "99" integracao --colaborador 99 --financeiro 1 --sim --banco "$DB"
expect 2 "empresa 5 não existe" integracao --empresa 5 --banco "$DB"
is "nada gravado nas recusas" "$(sql "$DB" "select count(*) from QRHF_EMP_TCOLCON_INTEGRACOES;")" 0
json integracao --colaborador 2 --financeiro 1 --sim --banco "$DB"
jq_is "$out" '.colaboradores' '[{"empresa":1,"codcol":2,"nome":"Carlos Eduardo Souza","financeiro":1}]'
json integracao --colaborador 2 --financeiro 0 --sim --banco "$DB"
json integracao --empresa 1 --colaborador 1,2 --banco "$DB"
jq_is "$out" '[.colaboradores[].financeiro]' '[null,0]'
is "uma linha" "$(sql "$DB" "select count(*) || '|' || max(BDFINANCEIROQMX) from QRHF_EMP_TCOLCON_INTEGRACOES;")" "1|0"

[ "$failures" -eq 0 ] || exit 1
echo "exportar beneficios e integracao: ok"
