#!/bin/sh
# `folha excluir` and `folha recontabilizar` on a fresh demo database with a few employees: bad usage
# and an answer nobody can give exit 2 before any database is made, refused months exit 1 with the
# reason, deleting one employee and calculating him again gives the same stored month, re-posting
# twice gives the same balanced entries, and deleting the month leaves nothing of it.
# Usage: excluir_test.sh PATH_TO_FOLHA
set -u
FOLHA=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
if ! command -v jq >/dev/null; then
    echo "jq ausente (scripts/setup o instala): teste pulado"
    exit 77
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() {
    echo "FALHOU: $*"
    failures=$((failures + 1))
}

# expect CODE PATTERN ARGS...: runs folha ARGS (no terminal on stdin), checks the exit code and the output.
expect() {
    code=$1; pattern=$2; shift 2
    out=$("$FOLHA" "$@" </dev/null 2>&1); rc=$?
    if [ "$rc" -ne "$code" ] || ! printf '%s' "$out" | grep -q -- "$pattern"; then
        fail "folha $* (saída $rc, esperado $code e '$pattern')"
        printf '%s\n' "$out" | sed 's/^/    /'
    fi
}

DB="$WORK/e.fdb"
expect 2 "Informe a competência" excluir --sim --banco "$DB"
expect 2 "Informe o período" recontabilizar --de 202601 --sim --banco "$DB"
expect 2 "Competência inválida" excluir --competencia 2026 --sim --banco "$DB"
expect 2 "Valor inválido em --colaborador" excluir --competencia 202601 --colaborador 1,,2 --sim --banco "$DB"
expect 2 "use --sim" excluir --competencia 202601 --banco "$DB"
expect 2 "--ate deve ser igual ou posterior a --de" recontabilizar --de 202602 --ate 202601 --sim --banco "$DB"
expect 2 "use --sim" recontabilizar --de 202601 --ate 202601 --banco "$DB"
[ -e "$DB" ] && fail "um argumento inválido criou $DB"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

COLS=1,2,3
"$FOLHA" calcular --competencia 202601 --colaborador "$COLS" --banco "$DB" >/dev/null 2>&1 ||
    fail "calcular $COLS falhou"
"$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/antes.json" 2>&1
STORED=$(jq -r '[.colaboradores[].codcol] | map(tostring) | join(",")' "$WORK/antes.json")
[ -n "$STORED" ] || fail "a folha de 01/2026 não gravou colaboradores"
ONE=${STORED%%,*}

# Refusals: a month with a later month stored, a month without a stored payroll.
expect 1 "Há folha normal gravada em 01/2026, posterior a 12/2025" excluir --competencia 202512 --sim --banco "$DB"
expect 1 "Não há folha normal gravada em 02/2026" excluir --competencia 202602 --sim --banco "$DB"
expect 1 "Não há folha normal gravada de 02/2026 a 03/2026" recontabilizar --de 202602 --ate 202603 --sim --banco "$DB"

# One employee out, then calculated again: the same stored month, with the same accounting totals.
out=$("$FOLHA" excluir --competencia 202601 --colaborador "$ONE" --sim --json --banco "$DB" 2>&1) ||
    fail "excluir --colaborador $ONE: $out"
[ "$(printf '%s' "$out" | jq '.excluidos')" = 1 ] || fail "excluir --colaborador $ONE respondeu $out"
"$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/sem.json" 2>&1
jq -e --argjson c "$ONE" '[.colaboradores[].codcol] | index($c) == null' "$WORK/sem.json" >/dev/null ||
    fail "o colaborador $ONE ficou gravado"
"$FOLHA" calcular --competencia 202601 --colaborador "$ONE" --banco "$DB" >/dev/null 2>&1 || fail "recálculo de $ONE"
"$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/depois.json" 2>&1
cmp -s "$WORK/antes.json" "$WORK/depois.json" ||
    fail "excluir e calcular de novo gravou outra folha: $(diff "$WORK/antes.json" "$WORK/depois.json" | head -c 400)"

# Re-posting twice: the same entries, debits equal to credits.
"$FOLHA" recontabilizar --de 202601 --ate 202601 --sim --json --banco "$DB" >"$WORK/r1.json" 2>&1 ||
    fail "recontabilizar: $(cat "$WORK/r1.json")"
"$FOLHA" recontabilizar --de 202601 --ate 202601 --sim --json --banco "$DB" >"$WORK/r2.json" 2>&1 ||
    fail "recontabilizar de novo: $(cat "$WORK/r2.json")"
jq -e '.recontabilizados > 0 and .lancamentos > 0 and .debito == .credito' "$WORK/r1.json" >/dev/null ||
    fail "recontabilização fora do esperado: $(cat "$WORK/r1.json")"
cmp -s "$WORK/r1.json" "$WORK/r2.json" || fail "recontabilizar duas vezes mudou os lançamentos"
"$FOLHA" holerite --competencia 202601 --json --banco "$DB" >"$WORK/recont.json" 2>&1
cmp -s "$WORK/antes.json" "$WORK/recont.json" || fail "a recontabilização mudou a folha gravada"

# The whole month, in text.
N=$(jq '.colaboradores | length' "$WORK/antes.json")
expect 0 "Folha normal 01/2026 da empresa 1: $N colaborador(es) excluído(s)" excluir --competencia 202601 --sim --banco "$DB"
expect 2 "Não há folha normal gravada em 01/2026" holerite --competencia 202601 --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
