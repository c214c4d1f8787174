#!/bin/sh
# `folha ferias` on the demo company: a vacation does not start in the two days before a holiday or the
# weekly paid rest (CLT art. 134 §3), refused with code 2 and the reason, nothing stored, unless the
# company allows it.
# Usage: ferias_regras_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
# sql DB QUERY: the single value QUERY selects.
sql() {
    printf '%s\n' "set heading off;" "$2" | timeout 120 isql-fb -q -user SYSDBA "$1" 2>&1 | tr -d ' \n'
}
run_sql() {
    { cat; echo "commit;"; } | timeout 120 isql-fb -q -user SYSDBA "$1" >"$WORK/sql.log" 2>&1 ||
        fail "isql: $(cat "$WORK/sql.log")"
}
# The rows a vacation writes: headers, items, months, items per month.
linhas() {
    sql "$DB" "select (select count(*) from QRH_EMP_TFERIAS) || '/' || (select count(*) from QRHF_EMP_TVERBAFE) || '/' || (select count(*) from QRH_EMP_TFERIASREF) || '/' || (select count(*) from QRHF_EMP_TVERBARFE) from RDB\$DATABASE;"
}

DB="$WORK/ferias.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# Carlos (2, union 1) has his period 17/08/2024-16/08/2025 open, 30 days. His union keeps a holiday of its
# own on Saturday 14/03/2026; Tiradentes (21/04/2026) is a Tuesday.
run_sql "$DB" <<'EOF'
insert into QRH_BASE_TFERIADOS (BDCODFER, BDDATAFER, BDDESCFER, BDCODSINTRAB) values (900, '2026-03-14', 'Dia da categoria', 1);
EOF
antes=$(linhas)
vedado="o início das férias é vedado nos dois dias que antecedem feriado ou dia de repouso semanal remunerado (CLT, art. 134, § 3º)"
# start | the day that forbids it
while IFS='|' read -r inicio motivo; do
    expect 2 "Empresa: 1, Colaborador: 2. As férias não podem começar em $motivo, e $vedado" \
        ferias --colaborador 2 --inicio "$inicio" --dias 10 --banco "$DB"
done <<'EOF'
2026-03-06|06/03/2026: 08/03/2026 é domingo, o repouso semanal remunerado
2026-03-07|07/03/2026: 08/03/2026 é domingo, o repouso semanal remunerado
2026-03-12|12/03/2026: 14/03/2026 é feriado
2026-03-13|13/03/2026: 14/03/2026 é feriado
2026-04-20|20/04/2026: 21/04/2026 é feriado
2026-04-19|19/04/2026: 21/04/2026 é feriado
EOF
[ "$(linhas)" = "$antes" ] || fail "uma recusa gravou linhas de férias: $antes antes, $(linhas) depois"
# A Monday (Tuesday and Wednesday are working days) and a Wednesday (Thursday and Friday) may start: the
# period split in 14, 8 and 8 days (CLT art. 134 §1).
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-03-02 --dias 14 --banco "$DB"
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-03-25 --dias 8 --banco "$DB"
# The company that allows it: a Friday starts.
echo "update QRHF_BASE_TEMPCALC set BDINIFERVESPERAEMP = 'TRUE' where BDCODEMP = 1;" | run_sql "$DB"
expect 0 "Recibo de férias  colaborador 2" ferias --colaborador 2 --inicio 2026-05-08 --dias 8 --banco "$DB"
[ "$(sql "$DB" "select count(*) from QRH_EMP_TFERIAS where BDCODCOL = 2 and BDINIPERGOZOFE in ('2026-03-02', '2026-03-25', '2026-05-08');")" = "3" ] ||
    fail "as férias permitidas não foram todas gravadas"
echo "update QRHF_BASE_TEMPCALC set BDINIFERVESPERAEMP = 'FALSE' where BDCODEMP = 1;" | run_sql "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures falha(s)"
    exit 1
fi
echo "ok"
