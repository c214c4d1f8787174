#!/bin/sh
# The SEFIP of 12/2025 complete on the demo company: Bruna admitted on 15/12/2025 (the demo's step
# passos/102_sefip_completo.sql) and a GPS compensation entry of 12/2025 recorded and posted with
# `folha compensacao-gps`; the exported file carries her address record (14) and the company complement
# with the compensation (12), byte for byte the golden file; `folha sefip --relatorio` prints the company
# row with its FGTS guide, the workers and the movements; the refusals (code 2, nothing changed).
# Usage: sefip_completo_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/sefip.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
"$FOLHA" calcular --competencia 202512 --banco "$DB" >"$WORK/calc" 2>&1 || fail "calcular 202512: $(head -c 300 "$WORK/calc")"
run_sql "$DB" <"$(dirname "$0")/../../db/demo/passos/102_sefip_completo.sql"
"$FOLHA" calcular --competencia 202512 --colaborador 60 --banco "$DB" >"$WORK/calc60" 2>&1 ||
    fail "calcular a admitida: $(head -c 300 "$WORK/calc60")"

# Refused, nothing written: a period backwards, no value, an unknown company, an unknown entry.
expect 2 "termina antes de começar" compensacao-gps --incluir --empresa 1 --competencia 202512 --de 202511 --ate 202510 --valor 150.00 --banco "$DB"
expect 2 "Informe --valor" compensacao-gps --incluir --empresa 1 --competencia 202512 --de 202510 --ate 202511 --banco "$DB"
expect 2 "A empresa 77 não existe" compensacao-gps --incluir --empresa 77 --competencia 202512 --de 202510 --ate 202511 --valor 1.00 --banco "$DB"
expect 2 "não existe" compensacao-gps --historico 999 --banco "$DB"
expect 2 "confirme com --sim" compensacao-gps --excluir 1 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TCOMPGPS;")" = "0" ] || fail "uma recusa gravou lançamento"

# 150.00 of INSS paid in excess in 10 and 11/2025, offset in the GPS of 12/2025: posted on 31/12/2025,
# debit and credit of 150.00.
json compensacao-gps --incluir --empresa 1 --competencia 202512 --de 202510 --ate 202511 --valor 150.00 --obs "INSS pago a maior" --banco "$DB"
[ "$rc" -eq 0 ] || fail "incluir saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e '.compensacoes[0] | .empresa == 1 and .competencia == 202512 and .de == 202510 and
    .ate == 202511 and .valor == 150 and .disponivel == 150 and .tomador == 0' >/dev/null || fail "incluir: $out"
printf '%s' "$out" | jq -e '.contabilizacao.debito == 150 and .contabilizacao.credito == 150' >/dev/null || fail "contabilização: $out"
[ "$(sql "$DB" "select BDDATA from QSUC_EMPRESAS_TLAN where BDCHAVE in (select BDCHAVELAN from TOL_QRHF_EMP_TCOMPGP);")" = "2025-12-31" ] ||
    fail "lançamento contábil fora de 31/12/2025"
# The month already has its entry: refused, nothing added.
expect 2 "Já existe lançamento de compensação" compensacao-gps --incluir --empresa 1 --competencia 202512 --de 202509 --ate 202509 --valor 10.00 --banco "$DB"
json compensacao-gps --consulta --banco "$DB"
printf '%s' "$out" | jq -e '(.compensacoes | length == 1) and .compensacoes[0].disponivel == 150 and
    .contabilizacao.debito == 150' >/dev/null || fail "consulta: $out"
json compensacao-gps --historico 1 --empresa 1 --banco "$DB"
printf '%s' "$out" | jq -e '.historico == []' >/dev/null || fail "histórico: $out"

# The file of 12/2025: the company complement right after the company, the address record before the workers.
json sefip --competencia 202512 --data-fgts 2026-01-07 --saida "$WORK/sefip" --banco "$DB"
[ "$rc" -eq 0 ] || fail "sefip saiu com $rc: $(cat "$WORK/err")"
n=$(printf '%s' "$out" | jq '.exportacao')
RE="$WORK/sefip/001/SEFIP.RE"
tr -d '\r' <"$RE" >"$WORK/um.txt"
[ "$(cut -c1-2 "$WORK/um.txt" | head -4 | tr '\n' ' ')" = "00 10 12 14 " ] || fail "ordem dos registros: $(cut -c1-2 "$WORK/um.txt" | head -5 | tr '\n' ' ')"
r12=$(grep '^12' "$WORK/um.txt")
# 150.00 = 15000 cents at 147, the period 10/2025 to 11/2025 at 162 and 168.
is "compensação do registro 12" "$(printf '%s' "$r12" | cut -c147-173)" "000000000015000202510202511"
r14=$(grep '^14' "$WORK/um.txt")
is "PIS e admissão do registro 14" "$(printf '%s' "$r14" | cut -c54-74)" "120039540091512202501"
# The CPF 123.456.789-09 as the digital work card: number 1234567, series 8909.
is "carteira do registro 14" "$(printf '%s' "$r14" | cut -c145-156)" "123456708909"
is "endereço do registro 14" "$(printf '%s' "$r14" | cut -c157-206 | sed 's/ *$//')" "Rua Barao de Jaguara 870 Apto 21"
is "CEP, cidade e UF do registro 14" "$(printf '%s' "$r14" | cut -c227-256 | tr -s ' ')" "13015001Campinas SP"
# Byte for byte the file checked by hand against the layout (tests/cli/golden/README.md).
cmp -s "$RE" "$(dirname "$0")/golden/sefip_completo_202512_001.RE" ||
    fail "SEFIP.RE difere do arquivo conferido: $(cmp "$RE" "$(dirname "$0")/golden/sefip_completo_202512_001.RE")"

# The reports: the company's row with the FGTS guide registered for its block, Bruna among the workers.
json sefip --relatorio --exportacao "$n" --banco "$DB"
[ "$rc" -eq 0 ] || fail "relatório saiu com $rc: $(cat "$WORK/err")"
printf '%s' "$out" | jq -e --argjson n "$n" '.exportacao == $n and (.empresas | length == 1) and
    .empresas[0].empresa == 1 and .empresas[0].guia_fgts.chave > 0 and .empresas[0].guia_fgts.valor > 0 and
    (.trabalhadores[] | select(.codcol == 60) | .ctps == "1234567" and .serie == "8909") and
    (.movimentos | type == "array")' >/dev/null || fail "relatório: $(printf '%s' "$out" | head -c 600)"
expect 2 "A exportação SEFIP 999 não existe" sefip --relatorio --exportacao 999 --banco "$DB"
expect 2 "informe --exportacao" sefip --relatorio --banco "$DB"

# Posted again with the configuration in force: one posting of 150.00 replaces the old one.
json recontabilizar --folha compensacao-gps --de 202512 --empresa 1 --sim --banco "$DB"
printf '%s' "$out" | jq -e '.recontabilizados == 1 and .debito == 150 and .credito == 150' >/dev/null ||
    fail "recontabilizar compensacao-gps: $out"
[ "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCOMPGP;")" = "1" ] || fail "a recontabilização duplicou a ligação"

# The GRCS payment date: Saturday 10/01/2026 moves to Monday 12/01 (the tax does not pay in advance).
json guia grcs --pagamento 2026-01-10 --competencia 202512 --empresa 1 --banco "$DB"
printf '%s' "$out" | jq -e '.pagamento == "2026-01-12" and .alterada == true and
    .mensagem == "A data de pagamento não pode ser sábado, domingo ou feriado!"' >/dev/null || fail "guia grcs: $out"
json guia grcs --pagamento 2026-01-12 --competencia 202512 --empresa 1 --banco "$DB"
printf '%s' "$out" | jq -e '.pagamento == "2026-01-12" and .alterada == false' >/dev/null || fail "guia grcs útil: $out"
expect 2 "não é uma data" guia grcs --pagamento 2026-13-40 --competencia 202512 --banco "$DB"

# Deleted with its posting.
expect 0 "excluído" compensacao-gps --excluir 1 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCOMPGP;")" = "0" ] || fail "a exclusão deixou a ligação contábil"

exit $failures
