#!/bin/sh
# `folha recontabilizar --folha ferias` on the demo company: a vacation calculated and posted by
# `folha ferias` loses its ledger entries, or its net pay's account changes; the re-posting of the
# months it is paid in brings the entries back (balanced, as many as before, with their links) with
# the accounts in force; a period without vacations paid in it is refused and changes nothing.
# Usage: ferias_recontabilizar_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# jq_is JSON FILTER EXPECTED
jq_is() {
    got=$(printf '%s' "$1" | jq -c "$2" 2>&1)
    [ "$got" = "$3" ] || fail "jq '$2': '$got', esperado '$3'"
}
# The vacation entries in the ledger through their links: how many, debit and credit.
RAZAO="select count(*) || '/' || coalesce(sum(L.BDDEBITO), 0) || '/' || coalesce(sum(L.BDCREDITO), 0) from QSUC_EMPRESAS_TLAN L where L.BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FER union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FER);"

DB="$WORK/recontabilizar.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# Carlos's 20 days from 12/01/2026 with 10 sold, paid on 09/01/2026.
out=$("$FOLHA" ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "ferias: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '.contabilizacao.debito == .contabilizacao.credito' 'true'
antes=$(sql "$DB" "$RAZAO")
case "$antes" in 0/*) fail "as férias não foram contabilizadas: $antes" ;; esac

# Nothing paid in February: refused, nothing changed.
expect 1 "Não há férias gravadas de 02/2026 a 02/2026 na empresa 1" \
    recontabilizar --folha ferias --de 202602 --ate 202602 --sim --banco "$DB"
[ "$(sql "$DB" "$RAZAO")" = "$antes" ] || fail "a recusa mexeu na contabilização"

# The ledger loses the vacation's entries; the re-posting of January brings them back.
echo "delete from QSUC_EMPRESAS_TLAN where BDCHAVE in (select BDCHAVE from TOL_QRHF_EMP_TCALC_FER union select BDCHAVE from TOL_QRHF_EMP_TVERBA_FER);" | run_sql "$DB"
case "$(sql "$DB" "$RAZAO")" in 0/*) ;; *) fail "os lançamentos das férias não foram apagados" ;; esac
out=$("$FOLHA" recontabilizar --folha ferias --de 202601 --ate 202601 --sim --json --banco "$DB" 2>"$WORK/err"); rc=$?
[ "$rc" -eq 0 ] || fail "recontabilizar --folha ferias: saída $rc: $(cat "$WORK/err") $out"
jq_is "$out" '[.folha, .de, .ate, .empresa, .recontabilizados, .inconsistencias]' '["ferias",202601,202601,1,1,[]]'
jq_is "$out" '.debito == .credito and .debito > 0' 'true'
[ "$(sql "$DB" "$RAZAO")" = "$antes" ] || fail "recontabilizados: $(sql "$DB" "$RAZAO"), antes $antes"
jq_is "$out" '.lancamentos' "${antes%%/*}"
# No link is left pointing at nothing.
[ "$(sql "$DB" "select count(*) from (select BDCHAVE from TOL_QRHF_EMP_TCALC_FER union all select BDCHAVE from TOL_QRHF_EMP_TVERBA_FER) K where not exists (select 1 from QSUC_EMPRESAS_TLAN T where T.BDCHAVE = K.BDCHAVE);")" = "0" ] ||
    fail "vínculos sem lançamento"

# The net pay's debit account changes: the re-posting writes the new one, as many entries as before.
chave=$(sql "$DB" "select first 1 T.BDCHAVECONFIG from TOL_QRHF_EMP_TCALC_FER L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE;")
case "$chave" in LIQFER*) ;; *) fail "o líquido das férias não foi lançado: '$chave'" ;; esac
echo "update TCONF_CONTAS_ONLINE_CHAVES set BDCONTADEBITO = 99999 where BDCHAVECONFIG = '$chave';" | run_sql "$DB"
expect 0 "Férias de 01/2026 a 01/2026 da empresa 1: 1 cálculo(s) recontabilizado(s), ${antes%%/*} lançamento(s)" \
    recontabilizar --folha ferias --de 202601 --ate 202601 --sim --banco "$DB"
[ "$(sql "$DB" "select T.BDCONTADEBITO from TOL_QRHF_EMP_TCALC_FER L join QSUC_EMPRESAS_TLAN T on T.BDCHAVE = L.BDCHAVE;")" = "99999" ] ||
    fail "o líquido não foi lançado na conta nova"
[ "$(sql "$DB" "$RAZAO")" = "$antes" ] || fail "a recontabilização mudou os valores: $(sql "$DB" "$RAZAO"), antes $antes"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "ok"
