#!/bin/sh
# `folha provisao --tipo 13` on the demo company: bad usage refused with code 2 before anything is
# calculated; January 2025 calculated, stored and posted, its JSON (each employee's movement adds up
# to its balance amount by amount, the totals are the employees' sums, the postings balance) and the
# same month read back with --consulta; a stored month left untouched without --recalcular and
# recalculated into the same lines with it; a month whose previous month was not provisioned refused
# per employee; a list of employees; two worker threads store what one does; a complementary payroll's
# provision stored under the month it is paid in; December's FGTS paid as deposited; the same lines of
# December whatever the pages, batches and workers.
# Usage: provisao_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/p.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# Bad usage: code 2, nothing stored.
expect 2 "Informe a provisão: --tipo 13" provisao --competencia 202501 --banco "$DB"
expect 2 '"14" não é uma provisão' provisao --competencia 202501 --tipo 14 --banco "$DB"
expect 2 "Informe a competência" provisao --tipo 13 --banco "$DB"
expect 2 "Competência inválida" provisao --competencia 202513 --tipo 13 --banco "$DB"
expect 2 "--consulta só lê a provisão gravada" provisao --competencia 202501 --tipo 13 --consulta --recalcular --banco "$DB"
expect 2 "--trabalhadores" provisao --competencia 202501 --tipo 13 --trabalhadores 0 --banco "$DB"
expect 2 "999" provisao --competencia 202501 --tipo 13 --colaborador 999 --banco "$DB"
expect 2 "Não há provisão de 13º salário gravada em 01/2025 na empresa 1" \
    provisao --competencia 202501 --tipo 13 --consulta --banco "$DB"
out=$("$FOLHA" provisao --competencia 202501 --tipo 13 --consulta --json --banco "$DB" 2>/dev/null)
[ "$(printf '%s' "$out" | jq -r '.codigo')" = "2" ] || fail "--consulta --json sem provisão: $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAO13;")" = "0" ] || fail "uma recusa gravou provisão"

# January 2025.
"$FOLHA" provisao --competencia 202501 --tipo 13 --json --banco "$DB" >"$WORK/jan.json" 2>"$WORK/jan.err"
rc=$?
[ "$rc" -le 1 ] || fail "provisao 202501 saiu com $rc: $(cat "$WORK/jan.err")"
j="$WORK/jan.json"
[ "$(jq -r '.provisao' "$j")" = "13" ] || fail "provisao: $(head -c 300 "$j")"
[ "$(jq -r '.competencia' "$j")" = "202501" ] || fail "competencia"
[ "$(jq -r '.empresa' "$j")" = "1" ] || fail "empresa"
n=$(jq -r '.calculados' "$j")
[ "$n" -gt 0 ] && [ "$n" = "$(jq '.colaboradores | length' "$j")" ] || fail "calculados $n"
[ "$n" = "$(sql "$DB" "select count(distinct BDCODCOL) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202501;")" ] ||
    fail "calculados $n diferente dos gravados"
# Each amount: saldo = saldo_anterior + provisao - pago + ajuste (to the cent).
# The 13th salary's movement is in plain numbers, each charge's under "encargos".
MOV='def mov($m; $k): if $k == "valor" then .[$m] else .encargos[$k][$m] end;'
bad=$(jq "$MOV"'[.colaboradores[] as $c | ("valor", "fgts", "inss", "outros_encargos") as $k
  | select((($c | mov("saldo_anterior"; $k) + mov("provisao"; $k) - mov("pago"; $k) + mov("ajuste"; $k)
            - mov("saldo"; $k)) * 100 | round) != 0)
  | "\($c.codcol) \($k)"]' "$j")
[ "$bad" = "[]" ] || fail "saldo diferente de saldo_anterior + provisao - pago + ajuste: $bad"
bad=$(jq "$MOV"'. as $r | [("saldo_anterior", "provisao", "pago", "ajuste", "saldo") as $m
  | ("valor", "fgts", "inss", "outros_encargos") as $k
  | select((([$r.colaboradores[] | mov($m; $k)] | add) - ($r.totais | mov($m; $k))) * 100 | round != 0)
  | "\($m) \($k)"]' "$j")
[ "$bad" = "[]" ] || fail "totais diferentes da soma dos colaboradores: $bad"
# January starts every employee from an initial balance (one with nothing to provide has its zeroed
# line alone); a twelfth of something for someone.
[ "$(jq '[.colaboradores[] | .linhas | map(.tipo) | select(index("tp13SaldoInicial") or . == ["tp13Zerado"] | not)]
  | length' "$j")" = "0" ] || fail "colaborador sem saldo inicial em janeiro"
[ "$(jq '[.colaboradores[] | select(.linhas | map(.tipo) == ["tp13Zerado"])] | length' "$j")" -gt 0 ] ||
    fail "nenhum colaborador com a provisão zerada"
grep -q "nada foi gravado" "$WORK/jan.err" "$j" && fail "provisão zerada dita não gravada"
[ "$(jq '[.colaboradores[].linhas[] | select(.tipo == "tp13_1_12Avos" and .valor > 0)] | length' "$j")" -gt 0 ] ||
    fail "nenhum 1/12 avos com valor"
[ "$(jq -r '[.colaboradores[].linhas[] | select(.tipo == "tp13_1_12Avos")][0].descricao' "$j")" = "1/12 avos" ] ||
    fail "descrição do 1/12 avos"
[ "$(jq -r '.contabilizacao.debito == .contabilizacao.credito and .contabilizacao.debito > 0' "$j")" = "true" ] ||
    fail "contabilização: $(jq -c '.contabilizacao' "$j")"
# Money with two decimals in the text of the JSON.
grep -q '"valor":[0-9-]*\.[0-9][0-9][,}]' "$j" || fail "dinheiro sem duas casas"

# Read back: the same employees and lines.
"$FOLHA" provisao --competencia 202501 --tipo 13 --consulta --json --banco "$DB" >"$WORK/jan-consulta.json" 2>&1 ||
    fail "--consulta: $(head -c 300 "$WORK/jan-consulta.json")"
[ "$(jq -c '.colaboradores, .totais, .contabilizacao' "$WORK/jan-consulta.json")" = \
  "$(jq -c '.colaboradores, .totais, .contabilizacao' "$j")" ] || fail "--consulta difere do cálculo"
expect 0 "Provisão de 13º salário 01/2025 da empresa 1: $n colaborador(es)" \
    provisao --competencia 202501 --tipo 13 --consulta --banco "$DB"
out=$("$FOLHA" provisao --competencia 202501 --tipo 13 --consulta --colaborador 2 --json --banco "$DB" 2>&1)
[ "$(printf '%s' "$out" | jq -c '[.colaboradores[].codcol]')" = "[2]" ] || fail "--consulta --colaborador 2: $out"

# Run again: kept; recalculated: the same lines and entries.
expect "$rc" "$n colaborador(es) com a provisão do mês já gravada mantido(s)" \
    provisao --competencia 202501 --tipo 13 --banco "$DB"
lan=$(sql "$DB" "select count(*) || ':' || sum(BDDEBITO) from QSUC_EMPRESAS_TLAN;")
"$FOLHA" provisao --competencia 202501 --tipo 13 --recalcular --json --banco "$DB" >"$WORK/jan2.json" 2>&1
[ "$(jq -c '.colaboradores, .totais, .contabilizacao' "$WORK/jan2.json")" = \
  "$(jq -c '.colaboradores, .totais, .contabilizacao' "$j")" ] || fail "--recalcular deu outras linhas"
[ "$(sql "$DB" "select count(*) || ':' || sum(BDDEBITO) from QSUC_EMPRESAS_TLAN;")" = "$lan" ] ||
    fail "--recalcular mudou os lançamentos: $lan"

# March without February: an error entry per employee, nothing of March stored, code 1.
expect 1 "A apuração da provisão de 13º salário da competência anterior não foi realizada" \
    provisao --competencia 202503 --tipo 13 --colaborador 1,2 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202503;")" = "0" ] ||
    fail "março gravado sem fevereiro"
out=$("$FOLHA" provisao --competencia 202503 --tipo 13 --colaborador 1,2 --json --banco "$DB" 2>/dev/null)
[ "$(printf '%s' "$out" | jq -c '[.calculados, .recusados]')" = "[0,2]" ] || fail "março recusado: $(printf '%s' "$out" | head -c 300)"

# February of two employees, then of the rest with two threads: the same as one thread on a copy.
cp "$DB" "$WORK/um.fdb"
out=$("$FOLHA" provisao --competencia 202502 --tipo 13 --colaborador 1,2 --json --banco "$DB" 2>&1)
[ "$(printf '%s' "$out" | jq -c '[.colaboradores[].codcol]')" = "[1,2]" ] || fail "--colaborador 1,2: $out"
"$FOLHA" provisao --competencia 202502 --tipo 13 --trabalhadores 2 --banco "$DB" >/dev/null 2>&1
"$FOLHA" provisao --competencia 202502 --tipo 13 --banco "$WORK/um.fdb" >/dev/null 2>&1
a=$("$FOLHA" provisao --competencia 202502 --tipo 13 --consulta --json --banco "$DB" 2>&1 | jq -c '.colaboradores')
b=$("$FOLHA" provisao --competencia 202502 --tipo 13 --consulta --json --banco "$WORK/um.fdb" 2>&1 | jq -c '.colaboradores')
[ -n "$a" ] && [ "$a" = "$b" ] || fail "duas threads deram outra provisão de fevereiro"

# A refused employee is not counted as calculated and stored: employee 1's March stored, then his
# February gone, March recalculated is refused (no previous month) and his March stored before is kept.
R="$WORK/recusa.fdb"
cp "$DB" "$R"
"$FOLHA" provisao --competencia 202503 --tipo 13 --colaborador 1 --banco "$R" >/dev/null 2>&1
marco=$(sql "$R" "select count(*) || ':' || sum(BDVLR13SALP13) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202503 and BDCODCOL = 1;")
sql "$R" "delete from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202502 and BDCODCOL = 1; commit;" >/dev/null
expect 1 "0 colaborador(es) calculado(s) e gravado(s)" \
    provisao --competencia 202503 --tipo 13 --colaborador 1 --recalcular --banco "$R"
printf '%s' "$out" | grep -q "^1 colaborador(es) recusado(s) (1), sem provisão gravada nesta execução" ||
    fail "recusa sem a linha dos recusados: $out"
out=$("$FOLHA" provisao --competencia 202503 --tipo 13 --colaborador 1 --recalcular --json --banco "$R" 2>/dev/null)
[ "$(printf '%s' "$out" | jq -c '[.calculados, .recusados, (.colaboradores | length)]')" = "[0,1,0]" ] ||
    fail "recusa contada como calculada: $(printf '%s' "$out" | head -c 300)"
[ "$(sql "$R" "select count(*) || ':' || sum(BDVLR13SALP13) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202503 and BDCODCOL = 1;")" = "$marco" ] ||
    fail "a recusa mudou a provisão de março gravada antes ($marco)"

# The provision of a complementary payroll: February's month calculated again with the raise that the
# complementary pays, stored under March, the month it is paid in, and paid out whole there (balance 0).
sql "$DB" "insert into QRH_EMP_THIST_AUM (BDCODEMP, BDCODCOL, BDDATAHAUM, BDDATAEFEITOHAUM, BDSALBASEHAUM)
  values (1, 1, '2025-03-10', '2025-02-01', 9000); commit;" >/dev/null
expect 2 "deve ser do ano de --competencia" provisao --competencia 202502 --tipo 13 --complementar 202501 --banco "$DB"
expect 2 "--consulta só lê" provisao --competencia 202502 --tipo 13 --complementar 202503 --consulta --banco "$DB"
out=$("$FOLHA" provisao --competencia 202502 --tipo 13 --complementar 202503 --colaborador 1 --json --banco "$DB" 2>&1)
[ "$(printf '%s' "$out" | jq -r '.competencia')" = "202503" ] || fail "--complementar: $out"
c="$(printf '%s' "$out" | jq -c '.colaboradores[0]')"
[ "$(printf '%s' "$c" | jq -r '.saldo == 0 and .encargos.fgts.saldo == 0 and .encargos.inss.saldo == 0')" = "true" ] ||
    fail "complementar com saldo: $c"
# Paid is the principal as it stands, on the raised salary: above February's own principal.
fev=$(sql "$DB" "select cast(BDVLR13SALP13 as numeric(18,2)) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202502
  and BDCODCOL = 1 and BDLINHAP13 = 0;")
[ "$(printf '%s' "$c" | jq -r --argjson fev "${fev:-0}" '[.linhas[] | select(.tipo == "tp13Principal" or
  .tipo == "tp13Pago") | .valor] | .[0] == .[1] and .[0] > $fev and $fev > 0')" = "true" ] ||
    fail "complementar: pago diferente do principal ou sem o aumento (fevereiro $fev): $c"
[ "$(sql "$DB" "select count(distinct BDCODCOL) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202503;")" = "1" ] ||
    fail "complementar não gravada em março"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TPROVISAO13 where BDREFP13 = 202502 and BDCODCOL = 1;")" != "0" ] ||
    fail "complementar apagou fevereiro"

# December 2025 on the demo (advance in November, 13th in December, each paid out of the provision).
D="$WORK/dez.fdb"
"$FOLHA" init --demo "$D" >/dev/null 2>&1 && "$FOLHA" demo --banco "$D" >/dev/null 2>&1 || fail "folha demo"
"$FOLHA" provisao --competencia 202512 --tipo 13 --consulta --json --banco "$D" >"$WORK/dez.json" 2>&1 ||
    fail "dezembro: $(head -c 300 "$WORK/dez.json")"
# The FGTS paid in December is what the 13th deposited beside its advance, not the advance's FGTS a second
# time. The FGTS of the 13th is due once on the whole 13th: the advance deposited on its own base and the
# 13th deposits the rest on the rest, so the two bases add up to the 13th and December's deposit is the
# 13th's own record. The months of a work-accident leave (item 323, which pays nothing) enter the 13th's
# FGTS base too (Lei 8.036/90, art. 15 §5).
sobra=$(printf '%s\n' "set heading off;" "select s.BDCODCOL, s.BDVAL13 + coalesce((select cast(v.BDVALV13 as
  numeric(18,4)) from QRHF_EMP_TVERBA13 v where v.BDCODEMP = s.BDCODEMP and v.BDCODCOL = s.BDCODCOL and v.BDREF13 =
  s.BDREF13 and v.BDCODVER = 323), 0) - s.BDBASEFGTS13 - coalesce((select
  sum(a.BDBASEFGTSA13) from QRHF_EMP_TA13SAL a where a.BDCODEMP = s.BDCODEMP and a.BDCODCOL = s.BDCODCOL and
  a.BDANOA13 = 2025), 0) from QRHF_EMP_T13SAL s where s.BDCODEMP = 1 and s.BDREF13 = 202512 order by s.BDCODCOL;" |
    isql-fb -q -user SYSDBA "$D" 2>&1 | awk 'NF == 2 && $2 != "0.0000"')
[ -z "$sobra" ] || fail "bases do FGTS do 13º e do adiantamento diferentes do 13º: $sobra"
depositos=$(printf '%s\n' "set heading off;" "select s.BDCODCOL, s.BDFGTS13
  from QRHF_EMP_T13SAL s where s.BDCODEMP = 1 and s.BDREF13 = 202512 order by s.BDCODCOL;" |
    isql-fb -q -user SYSDBA "$D" 2>&1 | awk 'NF == 2')
[ -n "$depositos" ] || fail "dezembro sem 13º salário gravado"
bad=$(printf '%s\n' "$depositos" | while read -r col deposito; do
    pago=$(jq -r ".colaboradores[] | select(.codcol == $col) | .encargos.fgts.pago" "$WORK/dez.json")
    awk -v p="${pago:-x}" -v d="$deposito" 'BEGIN { exit !(p == "x" || p - d > 0.005 || d - p > 0.005) }' &&
        printf '%s ' "$col: pago $pago, depositado $deposito"
done)
[ -z "$bad" ] || fail "FGTS pago em dezembro diferente do depositado: $bad"
# With the payment counted once, a whole year's employee is left with cents of FGTS to adjust.
bad=$(jq -c '[.colaboradores[] | select(.avos == 12 and (.encargos.fgts.ajuste | if . < 0 then -. else . end) >= 0.5)
  | [.codcol, .encargos.fgts.ajuste]]' "$WORK/dez.json")
[ "$bad" = "[]" ] || fail "ajuste de FGTS em dezembro: $bad"

# The charges' running totals (a cent when the sum of the employees' cut charges falls behind the
# charge on their whole base) run over blocks of the company's contracts: the page a worker selects,
# the batch and the number of workers change no line.
dez() {
    "$FOLHA" provisao --competencia 202512 --tipo 13 --recalcular --json --bloco 3 "$@" --banco "$D" 2>/dev/null |
        jq -c '.colaboradores'
}
a=$(dez)
[ -n "$a" ] && [ "$a" != "null" ] || fail "dezembro recalculado: $a"
[ "$(dez --pagina 2 --lote 1)" = "$a" ] || fail "outras páginas e lotes deram outras linhas em dezembro"
[ "$(dez --trabalhadores 3)" = "$a" ] || fail "três trabalhadores deram outras linhas em dezembro"
[ "$(dez --trabalhadores 2 --pagina 4)" = "$a" ] || fail "dois trabalhadores em páginas de 4 deram outras linhas"
# A block may start at a contract the provision does not select (one admitted later or gone): a page ending
# on it ends before the block's first employee, and the next page still starts the block's totals at zero.
contratos=$(printf '%s\n' "set heading off;" "select BDCODCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 order by
  BDCODCOL;" | isql-fb -q -user SYSDBA "$D" 2>&1 | awk 'NF == 1')
selecionados=$(printf '%s' "$a" | jq -r '.[].codcol' | tr '\n' ' ')
# The position (from 0) of the first contract left out that has a selected one right after it.
i=$(printf '%s\n' "$contratos" | awk -v sel="$selecionados" 'BEGIN { n = split(sel, s, " "); for (k = 1; k <= n; k++)
  ok[s[k]] = 1 } { c[NR - 1] = $1 } END { for (k = 2; k < NR - 1; k++) if (!(c[k] in ok) && (c[k + 1] in ok)) {
  print k; exit } }')
[ -n "$i" ] || fail "a demonstração não tem contrato fora da provisão de dezembro antes de outro selecionado"
blocos() { "$FOLHA" provisao --competencia 202512 --tipo 13 --recalcular --json --bloco "$i" "$@" --banco "$D" \
    2>/dev/null | jq -c '.colaboradores'; }
b=$(blocos)
[ "$(blocos --pagina $((i + 1)))" = "$b" ] || fail "um bloco que começa num contrato fora da seleção, no fim da página, perdeu o início"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "provisão de 13º: ok"
