#!/bin/sh
# The employee reports from the command line on the demo company: the net-pay listing of January 2026
# (its general total is the net of the stored payslips, its total per bank that of the bank's workers),
# the 13th-salary averages, the one-third vacation report, and a plan of the annual consultation defined
# from a file, evaluated, stored and read back; refusals of bad input (code 2, nothing written); and the
# consultation's store killed at random moments, which leaves its earlier rows whole.
. "$(dirname "$0")/lib.sh"

db="$WORK/rel.fdb"
"$FOLHA" init --demo "$db" >/dev/null || fail "init --demo"

# --- the net-pay listing --------------------------------------------------------------------------------
expect 2 "Não há folha normal gravada com líquido a pagar em 01/2026" liquidos --competencia 202601 --banco "$db"
expect 2 "folha rescisao não tem listagem de líquidos" liquidos --competencia 202601 --folha rescisao --banco "$db"
expect 2 "--quebra lote não existe" liquidos --competencia 202601 --quebra lote --banco "$db"
expect 2 "A empresa 77 não existe" liquidos --competencia 202601 --empresa 77 --banco "$db"
"$FOLHA" calcular --competencia 202601 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
"$FOLHA" holerite --competencia 202601 --json --banco "$db" >"$WORK/hol.json" 2>/dev/null || fail "holerite"
"$FOLHA" liquidos --competencia 202601 --sem-banco --quebra banco --json --banco "$db" >"$WORK/liq.json" \
    2>"$WORK/liq.err" || fail "liquidos: $(cat "$WORK/liq.err")"
is "campos" "$(jq -sc '.[0] | keys_unsorted' "$WORK/liq.json")" \
    '["empresa","codcol","nome","cpf","banco","agencia","conta","liquido"]'
is "total geral = líquido dos holerites" \
    "$(jq -s '[.[] | select(.total.quebra == "geral")][0].total.valor * 100 | round' "$WORK/liq.json")" \
    "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hol.json")"
is "colaboradores" "$(jq -s '[.[] | select(.total.quebra == "geral")][0].total.colaboradores' "$WORK/liq.json")" \
    "$(jq '.colaboradores | length' "$WORK/hol.json")"
# Each bank's total is the sum of its workers' lines; employee 3 (cheque) is under "Sem banco".
is "totais por banco" \
    "$(jq -sc '[.[] | select(.codcol) | {b: (.banco // 0), l: (.liquido * 100 | round)}] | group_by(.b) | map(map(.l) | add) | sort' "$WORK/liq.json")" \
    "$(jq -sc '[.[] | select(.total and .total.quebra != "geral") | .total.valor * 100 | round] | sort' "$WORK/liq.json")"
is "sem banco" "$(jq -s '[.[] | select(.codcol == 3)][0].banco' "$WORK/liq.json")" "null"
out=$("$FOLHA" liquidos --competencia 202601 --json --banco "$db" 2>/dev/null)
is "sem --sem-banco, o cheque fica de fora" "$(printf '%s' "$out" | jq -s '[.[] | select(.codcol == 3)] | length')" 0

# --- averages and the one-third report ------------------------------------------------------------------
expect 2 "--tipo pascoa não existe" medias --competencia 202512 --tipo pascoa --banco "$db"
out=$("$FOLHA" medias --competencia 202512 --tipo 13 --colaborador 1,2 --json --banco "$db" 2>"$WORK/med.err") ||
    fail "medias: $(cat "$WORK/med.err")"
is "médias: campos" "$(printf '%s' "$out" | jq -sc '.[0] | keys_unsorted')" \
    '["codcol","nome","tipo","periodo_inicio","periodo_fim","medias"]'
is "médias: colaboradores" "$(printf '%s' "$out" | jq -sc '[.[].codcol]')" "[1,2]"
expect 2 "Não há férias gravadas" terco-ferias --competencia 202001 --banco "$db"

# --- the annual consultation's plan ---------------------------------------------------------------------
printf 'ordem;descrição;fórmula\n1;Salário;salmes\n2;Proventos;PROVENTOS\n3;Líquido;LIQUIDO\n' >"$WORK/plano.csv"
printf '1;Ruim;salmes +\n' >"$WORK/ruim.csv"
expect 2 "Linha 1 do plano" consulta-anual --plano 5 --define --arquivo "$WORK/ruim.csv" --sim --banco "$db"
expect 2 "O plano 5 da consulta anual não existe" consulta-anual --ano 2026 --plano 5 --banco "$db"
expect 0 "Nada foi gravado" consulta-anual --plano 5 --define --arquivo "$WORK/plano.csv" --banco "$db"
is "plano sem --sim" "$(sql "$db" "select count(*) from TCONFCONSFORM;")" 0
expect 0 "gravado com 3 linha" consulta-anual --plano 5 --define --arquivo "$WORK/plano.csv" --sim --banco "$db"
expect 2 "folha pascoa não tem consulta anual" consulta-anual --ano 2026 --plano 5 --folha pascoa --banco "$db"
out=$("$FOLHA" consulta-anual --ano 2026 --plano 5 --de 202601 --ate 202601 --colaborador 1 --json --banco "$db" \
    2>"$WORK/ca.err") || fail "consulta-anual: $(cat "$WORK/ca.err")"
is "consulta: campos" "$(printf '%s' "$out" | jq -sc '.[0] | keys_unsorted')" \
    '["empresa","codcol","linha","subordem","descricao","meses","total"]'
is "consulta: líquido = holerite" "$(printf '%s' "$out" | jq -s '[.[] | select(.linha == 3)][0].total * 100 | round')" \
    "$(jq '[.colaboradores[] | select(.codcol == 1)][0].liquido * 100 | round' "$WORK/hol.json")"
gravadas=$(sql "$db" "select count(*) from QRHF_REL_CONS_ANUAL_CONF;")
"$FOLHA" consulta-anual --ano 2026 --plano 5 --de 202601 --ate 202601 --colaborador 1 --banco "$db" >/dev/null 2>&1
is "rodada de novo" "$(sql "$db" "select count(*) from QRHF_REL_CONS_ANUAL_CONF;")" "$gravadas"

# --- the store is whole or absent: runs of the whole year killed at random moments ----------------------
"$FOLHA" consulta-anual --ano 2026 --plano 5 --banco "$db" >/dev/null 2>&1 || fail "consulta do ano"
ano=$(sql "$db" "select count(*) from QRHF_REL_CONS_ANUAL_CONF;")
[ "$ano" -gt "$gravadas" ] || fail "consulta do ano gravou $ano linhas"
for espera in 0.02 0.05 0.1 0.15 0.2 0.25 0.3; do
    "$FOLHA" consulta-anual --ano 2026 --plano 5 --banco "$db" >/dev/null 2>&1 &
    pid=$!
    sleep "$espera"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    is "linhas depois de matar em ${espera}s" "$(sql "$db" "select count(*) from QRHF_REL_CONS_ANUAL_CONF;")" "$ano"
done

# --- self-employed workers: their rows beside the employees', under a kind of their own ------------------
# Third party 1 shares employee 1's code; a stored service of his in January reaches his own row, as the
# month's services summed; the keyword lines (the employees' stored payrolls) are not his.
echo "insert into QRH_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDREFSERV, BDDATASERV, BDDATAPAGSERV,
    BDVALORSERV) values (1, 1, 901, 202601, '2026-01-10', '2026-01-15', 1234.56);" | run_sql "$db"
servicos=$(sql "$db" "select cast(sum(BDVALORSERV) * 100 as integer) from QRH_BASE_TSERVTERC where BDCODEMP = 1
    and BDREFSERV = 202601 and BDCODTER = 1;")
printf '1;Serviços;totalservico\n2;Salário;salmes\n3;Proventos;PROVENTOS\n' >"$WORK/plano6.csv"
expect 0 "gravado com 3 linha" consulta-anual --plano 6 --define --arquivo "$WORK/plano6.csv" --sim --banco "$db"
out=$("$FOLHA" consulta-anual --ano 2026 --plano 6 --de 202601 --ate 202601 --empresa 1 --json --banco "$db" \
    2>"$WORK/ca6.err") || fail "consulta-anual com autônomos: $(cat "$WORK/ca6.err")"
is "autônomo 1: serviços do mês" \
    "$(printf '%s' "$out" | jq -s '[.[] | select(.codcol == 1 and .autonomo and .linha == 1)][0].total * 100 | round')" \
    "$servicos"
is "autônomo 1: sem linhas de palavra-chave" \
    "$(printf '%s' "$out" | jq -s '[.[] | select(.codcol == 1 and .autonomo and .linha == 3)] | length')" 0
is "colaborador 1: sem serviço" \
    "$(printf '%s' "$out" | jq -s '[.[] | select(.codcol == 1 and (.autonomo | not) and .linha == 1)][0].total')" 0
total=$(sql "$db" "select cast(sum(BDVALORSERV) * 100 as integer) from QRH_BASE_TSERVTERC where BDCODEMP = 1
    and BDREFSERV = 202601;")
out=$("$FOLHA" consulta-anual --ano 2026 --plano 6 --de 202601 --ate 202601 --empresa 1 --por-empresa --json \
    --banco "$db" 2>"$WORK/ca7.err") || fail "consulta-anual por empresa com autônomos: $(cat "$WORK/ca7.err")"
is "por empresa: total dos autônomos" \
    "$(printf '%s' "$out" | jq -s '[.[] | select(.autonomo and .linha == 1)][0].total * 100 | round')" "$total"
is "por empresa: total dos colaboradores à parte" \
    "$(printf '%s' "$out" | jq -s '[.[] | select((.autonomo | not) and .linha == 1)] | length')" 1

[ "$failures" -eq 0 ] || exit 1
echo "relatórios de colaboradores: ok"
