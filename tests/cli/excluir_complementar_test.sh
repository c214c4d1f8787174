#!/bin/sh
# `folha excluir --folha complementar` and `folha recontabilizar --folha complementar` on a demo database
# with complementary payrolls of 01/2026 written by SQL (the calculation comes later): the payment date
# is required, a date without a payroll is refused, each deletion takes the payroll with its items,
# entries and the marker it left on the month's header, and warns when the normal payroll it is reported
# with must be recalculated; the payrolls paid in a month are posted again, balanced.
# Usage: excluir_complementar_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/fc.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# Complementary payrolls of 01/2026 paid on 10/02/2026 for employees 4 (reported with the stored normal
# payroll of 12/2025) and 2 (whose month had no normal payroll: a marked header stands for it), with an
# item each and an entry for employee 4's net pay.
run_sql "$DB" <<'EOF'
insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDLIQUIDO, BDREFVINCFN) values (1, 4, 202601, 20260210, '2026-02-10', 300, 202512);
insert into QRHF_EMP_TFOLHACOMP (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDDATAPAGFC, BDLIQUIDO) values (1, 2, 202601, 20260210, '2026-02-10', 200);
insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) values (1, 4, 202601, 20260210, 1, 300);
insert into QRHF_EMP_TVERBAFC (BDCODEMP, BDCODCOL, BDREFFN, BDREFFC, BDCODVER, BDVALVFC) values (1, 2, 202601, 20260210, 1, 200);
insert into QRHF_EMP_TFOLHANORMAL (BDCODEMP, BDCODCOL, BDREFFN, BDTAGFN) values (1, 2, 202601, 20260210);
insert into QSUC_EMPRESAS_TLAN (BDCHAVE, BDCODEMP, BDDATA, BDVALOR) values (900001, 1, '2026-02-10', 300);
insert into TOL_QRHF_EMP_TCALC_FN_FC (BDCHAVE, BDCODEMP, BDCODCOL, BDREFFN, BDREFFC) values (900001, 1, 4, 202601, 20260210);
EOF

# The payment date names the payroll.
expect 2 "informe a data de pagamento" excluir --competencia 202601 --folha complementar --sim --banco "$DB"
expect 2 "só se usa com --folha complementar" excluir --competencia 202601 --pagamento 2026-02-10 --sim --banco "$DB"
expect 1 "Não há folha complementar de 01/2026 paga em 11/02/2026 na empresa 1" excluir --competencia 202601 --folha complementar --pagamento 2026-02-11 --sim --banco "$DB"

# Posted again from the stored rows: the old entry goes, the new ones balance.
out=$("$FOLHA" recontabilizar --de 202602 --ate 202602 --folha complementar --sim --json --banco "$DB" 2>&1) ||
    fail "recontabilizar complementar: $out"
printf '%s' "$out" | jq -e '.recontabilizados == 2 and .debito == .credito and .debito > 0' >/dev/null ||
    fail "recontabilizar complementar respondeu $out"
[ "$(sql "$DB" "select count(*) from QSUC_EMPRESAS_TLAN where BDCHAVE = 900001;")" = "0" ] ||
    fail "a recontabilização manteve o lançamento antigo"

# Employee 2 first: its payroll, item and marker go; employee 4's stays.
expect 0 "Folha complementar 01/2026 paga em 10/02/2026 da empresa 1: 1 colaborador(es) excluído(s)" excluir --competencia 202601 --folha complementar --pagamento 2026-02-10 --colaborador 2 --sim --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODCOL = 2 and BDREFFN = 202601;")" = "0" ] ||
    fail "a marca da folha complementar ficou"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHACOMP;")" = "1" ] || fail "excluiu mais que o colaborador 2"
# Then the rest, with the warning for the normal payroll of 12/2025.
out=$("$FOLHA" excluir --competencia 202601 --folha complementar --pagamento 2026-02-10 --sim --json --banco "$DB" 2>&1) ||
    fail "excluir complementar: $out"
printf '%s' "$out" | jq -e '.excluidos == 1 and .pagamento == "2026-02-10" and (.avisos[0] | test("a folha normal de 12/2025 precisará ser recalculada"))' >/dev/null ||
    fail "excluir complementar respondeu $out"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TVERBAFC;")" = "0" ] || fail "as verbas ficaram"
[ "$(sql "$DB" "select count(*) from TOL_QRHF_EMP_TCALC_FN_FC;")" = "0" ] || fail "os vínculos contábeis ficaram"
[ "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHANORMAL where BDREFFN = 202512 and BDCODCOL = 4;")" = "1" ] ||
    fail "a folha normal de 12/2025 saiu"
expect 1 "Não há folha complementar gravada de 02/2026 a 02/2026" recontabilizar --de 202602 --ate 202602 --folha complementar --sim --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "todas as verificações passaram"
