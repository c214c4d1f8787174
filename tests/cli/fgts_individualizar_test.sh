#!/bin/sh
# `folha fgts-individualizar` and `folha fgts-digital` on a demo database whose January 2026 payroll is
# calculated with employees split among the takers' works and an apprentice at 2 %. Bad input refused
# with exit 2 and nothing changed; after the run each rate's stored FGTS is the sum of its bases at the
# rate cut to two decimals (Lei 8.036, art. 15: 8 %, 2 % for apprentices), the FGTS entries balance and
# carry the stored values; run again, nothing is left to change; the FGTS Digital rows are listed beside
# the payrolls' FGTS.
# Usage: fgts_individualizar_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/fgts.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
run_sql "$DB" <"$FOLHA_SOURCE_DIR/db/demo/passos/72_tomadores.sql"
"$FOLHA" calcular --competencia 202601 --json --banco "$DB" >"$WORK/calc.json" 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
F="fgts-individualizar --banco $DB"
antes=$(sql "$DB" "select sum(BDFGTSFN) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601;")

# Bad input: refused with its reason, nothing changed.
while IFS='|' read -r padrao args; do
    # shellcheck disable=SC2086
    expect 2 "$padrao" $F $args
done <<'CASOS'
Informe a competência|--sim
Competência inválida|--competencia 202613 --sim
A empresa 99 não existe|--competencia 202601 --empresa 99 --sim
Não há folha gravada de 03/2030|--competencia 203003 --sim
Sem terminal para confirmar|--competencia 202601
CASOS
is "FGTS gravado depois das recusas" "$(sql "$DB" "select sum(BDFGTSFN) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202601;")" "$antes"
is "nenhuma entrada de auditoria" "$(sql "$DB" "select count(*) from TLOG_EVENTOS;")" "0"

json $F --competencia 202601 --sim
is "saída" "$rc" "0"
printf '%s' "$out" >"$WORK/ind.json"
is "competência" "$(jq -r '.fgts_individualizacao' "$WORK/ind.json")" "202601"
is "percentuais 8 e 2" "$(jq -r '[.empresas[0].percentuais[].percentual] | sort | map(tostring) | join(",")' "$WORK/ind.json")" "2,8"
is "código de recolhimento" "$(jq -r '.empresas[0].codigo_recolhimento' "$WORK/ind.json")" "115"
# The guide's FGTS of each rate, from the bases the run reports: the cents of base x rate, cut.
for p in 8 2; do
    base=$(jq -r --argjson p "$p" '.empresas[0].percentuais[] | select(.percentual == $p) | .base' "$WORK/ind.json")
    lei=$(echo "scale=0; ($base * 100 * $p / 100) / 1" | bc)
    depois=$(jq -r --argjson p "$p" '.empresas[0].percentuais[] | select(.percentual == $p) | (.fgts_depois * 100 + 0.5 | floor)' "$WORK/ind.json")
    calc=$(jq -r --argjson p "$p" '.empresas[0].percentuais[] | select(.percentual == $p) | (.fgts_calculado * 100 + 0.5 | floor)' "$WORK/ind.json")
    is "FGTS calculado a $p %" "$calc" "$lei"
    is "FGTS gravado a $p % depois" "$depois" "$lei"
done
# Read back from the stored payrolls: the 8 % and 2 % employees' FGTS (normal, split, advance, 13th).
for p in 8 2; do
    gravado=$(sql "$DB" "select cast(sum(F.BDFGTSFN + F.BDFGTS13FN + F.BDFGTSA13 + F.BDFGTSS13 + F.BDVFGTSFE) * 100 as integer) from VW_QRHF_FGTS_INDIVIDUALIZACAO F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) where F.BDREF = 202601 and C.BDPERCFGTSCOL = $p;")
    lei=$(sql "$DB" "select cast(floor(sum(F.BDBFGTSFN + F.BDBFGTS13FN + F.BDBFGTSA13 + F.BDBFGTSS13 + F.BDBFGTSFE) * $p) as integer) from VW_QRHF_FGTS_INDIVIDUALIZACAO F join QRH_EMP_TCOLCON C on (C.BDCODEMP = F.BDCODEMP and C.BDCODCOL = F.BDCODCOL) where F.BDREF = 202601 and C.BDPERCFGTSCOL = $p;")
    is "FGTS das folhas a $p %" "$gravado" "$lei"
done
is "lançamentos de FGTS com o valor da folha" "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TFGTS_FN L join QSUC_EMPRESAS_TLAN T on (T.BDCHAVE = L.BDCHAVE) join QRHF_EMP_TFOLHANORMAL F on (F.BDCODEMP = L.BDCODEMP and F.BDCODCOL = L.BDCODCOL and F.BDREFFN = L.BDREFFN) where L.BDREFFN = 202601 and L.BDFORMULA = 'FGTSFNSEFIP' and T.BDVALOR <> F.BDFGTSFN;")" "0"
is "lançamentos dos tomadores com o valor da parcela" "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TFGTS_FT L join QSUC_EMPRESAS_TLAN T on (T.BDCHAVE = L.BDCHAVE) join QRHF_EMP_TFOLHATOMADOR F on (F.BDCODEMP = L.BDCODEMP and F.BDCODCOL = L.BDCODCOL and F.BDREFTOMADOR = L.BDREFTOMADOR and F.BDORDEM = L.BDORDEM) where L.BDREFTOMADOR = 202601 and L.BDFORMULA = 'FGTSFNSEFIP' and T.BDVALOR <> F.BDFGTSFT;")" "0"
is "lançamentos equilibrados" "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN where BDDEBITO <> BDCREDITO and BDCONTADEBITO is not null and BDCONTACREDITO is not null;")" "0"

# Run again: nothing left to change, no new audit entry.
entradas=$(sql "$DB" "select count(*) from TLOG_EVENTOS;")
json $F --competencia 202601 --sim
is "segunda execução sem alterações" "$(printf '%s' "$out" | jq -r '[.empresas[].colaboradores[]] | length')" "0"
is "nenhuma entrada nova" "$(sql "$DB" "select count(*) from TLOG_EVENTOS;")" "$entradas"
expect 0 "Individualização do FGTS de 01/2026" $F --competencia 202601 --sim

# FGTS Digital: a worker's amounts of the month, listed beside what the payrolls now hold.
run_sql "$DB" <<'EOF2'
insert into QRHF_EMP_FGTSDIG_TRAB (BDCODEMP, BDCODCOL, BDCPFCOL, BDNOMECOL, BDCOMPAPU, BDCOMPREF, BDTIPODEP, BDTOMADOR, BDBASEREMUNTOTAL, BDVALORFGTS, BDTOTAL) values (1, 9, '100.071.271-03', 'Pedro Henrique Gomes', 202601, 202601, 'Mensal', 'FALSE', 1518.00, 30.36, 30.36);
EOF2
json fgts-digital --competencia 202601 --banco "$DB"
is "linhas do FGTS Digital" "$(printf '%s' "$out" | jq -r '.trabalhadores | length')" "1"
folha9=$(sql "$DB" "select sum(F.BDFGTSFN + F.BDFGTS13FN + F.BDFGTSA13 + F.BDFGTSS13 + F.BDVFGTSFE) from VW_QRHF_FGTS_INDIVIDUALIZACAO F where F.BDCODEMP = 1 and F.BDCODCOL = 9 and F.BDREF = 202601;")
is "trabalhador do FGTS Digital" "$(printf '%s' "$out" | jq -r '.trabalhadores[0] | "\(.empresa)|\(.codcol)|\(.cpf)|\(.base_remuneracao)|\(.fgts)|\(.total)"')" "1|9|100.071.271-03|1518|30.36|30.36"
is "FGTS da folha ao lado" "$(printf '%s' "$out" | jq -r '.trabalhadores[0].fgts_folha * 10000 | round')" "$(echo "$folha9 * 10000 / 1" | bc)"
expect 2 "A empresa 99 não existe" fgts-digital --competencia 202601 --empresa 99 --banco "$DB"
expect 0 "nenhum trabalhador registrado" fgts-digital --competencia 202602 --banco "$DB"

[ "$failures" -eq 0 ] || exit 1
echo "fgts-individualizar: ok"
