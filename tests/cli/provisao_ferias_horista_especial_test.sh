#!/bin/sh
# The vacation provision of a special hourly contract in the month before its rate is raised: the month
# accrues at the rate in force in it (CLT art. 142: the vacation is paid at the remuneration due when it
# is granted; the provision simulates a vacation from the month's first day, whose 30 days run into the
# next month), and the month of the raise at the new rate.
# Usage: provisao_ferias_horista_especial_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/pfhe.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
# Igor (19), special hourly, 180 hours a month (36 a week), at 23.50 an hour from 01/2026: raised to 25.00
# from 01/03/2026.
printf '%s\n' "insert into QRH_EMP_TCOL_SHE (BDCODEMP, BDCODCOL, BDCODSHE, BDDATAEFEITOHE, BDDATASHE, BDCODVER, BDDESCSHE, BDSALSHE) values (1, 19, 1, '2026-03-01', '2026-02-20', 2, 'Hora de solda especial', 25.00);" |
    run_sql "$DB"
# principal MONTH: "vacation|third" of the principal line of each period, oldest first.
principal() {
    json provisao --competencia "$1" --tipo ferias --colaborador 19 --banco "$DB"
    printf '%s' "$out" | jq -r '[.colaboradores[0].periodos[] | .linhas[] | select(.tipo == "tpFerPrincipal") |
        "\(.ferias)|\(.um_terco)"] | join(",")'
}
for mes in 202512 202601; do
    principal $mes >/dev/null
done
# February: the vested period (03/11/2024-02/11/2025) 180 h x 23.50 = 4,230.00, third 1,410.00; the
# current one, 4 twelfths: 4,230.00 x 4 / 12 = 1,410.00, third 470.00 (at 25.00: 4,500.00 and 1,500.00).
is "provisão de 02/2026 à taxa de fevereiro" "$(principal 202602)" "4230|1410,1410|470"
# March, the raise in force: 180 h x 25.00 = 4,500.00, third 1,500.00; 5 twelfths 1,875.00, third 625.00.
is "provisão de 03/2026 à taxa reajustada" "$(principal 202603)" "4500|1500,1875|625"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
