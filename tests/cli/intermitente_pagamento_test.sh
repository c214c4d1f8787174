#!/bin/sh
# The income tax of an intermittent worker's convocation takes every convocation paid in its month of
# payment, whatever month the service was stored under (RIR/2018 and Lei 7.713/1988, art. 7º: the tax
# withheld in a month is on all the income paid in it); the INSS stays the service month's. Worker 17,
# 200 hours in each convocation: 1 to 3 of 01/2026 (3 from 29/01 to 04/02, paid on 06/02, stored under
# 01/2026) and 4 of 02/2026 (09/02 to 13/02, paid on 16/02); his payroll whole, and split among two
# service takers. Calculated again, convocation 3 names convocation 4 as taxed with its former result.
# Usage: intermitente_pagamento_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
BASE="$WORK/base.fdb"
"$FOLHA" init --demo "$BASE" >/dev/null 2>&1 || { echo "init --demo falhou"; exit 1; }
run_sql "$BASE" <<'EOF'
UPDATE QRH_BASE_TPLA_TCONTRATO SET BDREFERENCIA = 200 WHERE BDCODEMP = 1 AND BDCODCOL = 17;
INSERT INTO QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATACONVTI, BDDATAINISERVTI, BDDATAFIMSERVTI, BDDATAPAGTI) VALUES (1, 17, 4, '2026-02-02', '2026-02-09', '2026-02-13', '2026-02-16');
INSERT INTO QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, BDSTATUSACEITETI, BDDATAACEITETI) VALUES (1, 17, 4, 1007, 2, '2026-02-03');
INSERT INTO QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, BDREFERENCIA) VALUES (1, 17, 4, 4, 200);
EOF

# Each convocation: 200 h x 15.83 = 3,166.00, weekly rest 3,166.00 / 6 = 527.67, vacation (3,166.00 +
# 527.67) / 12 = 307.81 and its third 102.60: taxable 4,104.08 (the 13th salary, 307.81, is taxed apart).
# INSS 2026 (Portaria Interministerial MPS/MF 13/2026) by the month of the service:
#   01/2026: 1 381.09, 2 950.66 - 381.09 = 569.57, 3 988.09 (the ceiling) - 950.66 = 37.43
#   02/2026: 4 alone, 1,621.00 x 7.5% + 1,281.84 x 9% + (4,104.08 - 2,902.84) x 12% = 381.0894 = 381.09
# IRRF 2026 by the month of payment:
#   paid in 01/2026, 1 and 2: 1 4,104.08 is reduced to 0 (Lei 15.270/2025, up to 5,000.00); 2 on 8,208.16
#     less INSS 950.66: 7,257.50 x 27.5% - 908.73 = 1,087.08
#   paid in 02/2026, 3 and 4: 3 alone 4,104.08, reduced to 0; 4 on 4,104.08 + 4,104.08 = 8,208.16 (no
#     reduction over 7,350.00), deductions INSS 37.43 + 381.09 = 418.52, below the simplified 607.20:
#     (8,208.16 - 607.20) x 27.5% - 908.73 = 7,600.96 x 27.5% - 908.73 = 2,090.264 - 908.73 = 1,181.53,
#     less 0.00 withheld from 3 (without convocation 3 it would be 4,104.08, reduced to 0).
JANEIRO='[[1,381.09,0],[2,569.57,1087.08],[3,37.43,0]]'
FEVEREIRO='[[4,381.09,1181.53]]'
figuras() { jq -c '[.colaboradores[] | select(.codcol == 17) | [.convocacao.codigo, .inss, .irrf]]' "$1"; }
# The IRRF stored for convocation 4: the whole header's, or the sum of its shares.
irrf4() {
    sql "$1" "select coalesce((select sum(BDIRRFFN) from QRHF_EMP_TFOLHAINT where BDCODCOL = 17 and BDCODCONTTI = 4 and BDREFFN = 202602), 0) + coalesce((select sum(BDIRRFFT) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 17 and BDCODCONTTI = 4 and BDREFTOMADOR = 202602 and BDTAGFT is null), 0) from RDB\$DATABASE;"
}
for caso in inteira tomadores; do
    DB="$WORK/$caso.fdb"
    cp "$BASE" "$DB"
    if [ "$caso" = tomadores ]; then
        run_sql "$DB" <<'EOF'
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 1, '2026-01-01', 1, 41);
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 2, '2026-01-15', 1, 42);
EOF
    fi
    "$FOLHA" calcular --competencia 202601 --folha intermitente --colaborador 17 --json --banco "$DB" \
        >"$WORK/jan.json" 2>&1 || fail "$caso: 01/2026: $(head -c 400 "$WORK/jan.json")"
    is "$caso: 01/2026" "$(figuras "$WORK/jan.json")" "$JANEIRO"
    "$FOLHA" calcular --competencia 202602 --folha intermitente --colaborador 17 --json --banco "$DB" \
        >"$WORK/fev.json" 2>&1 || fail "$caso: 02/2026: $(head -c 400 "$WORK/fev.json")"
    is "$caso: 02/2026" "$(figuras "$WORK/fev.json")" "$FEVEREIRO"
    is "$caso: IRRF stored for convocation 4" "$(irrf4 "$DB")" "1181.5300"
    [ "$caso" = tomadores ] && is "$caso: convocation 4 stored per taker" \
        "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 17 and BDCODCONTTI = 4 and BDTAGFT is null;")" "1"
    # Convocation 3 calculated again, alone or with its month: convocation 4 took its income tax.
    for filtro in "--convocacao 3" ""; do
        # shellcheck disable=SC2086
        "$FOLHA" calcular --competencia 202601 --folha intermitente --colaborador 17 $filtro --recalcular --json \
            --banco "$DB" >"$WORK/rec.json" 2>&1 || fail "$caso: recalcular $filtro: $(head -c 400 "$WORK/rec.json")"
        jq -e '[.inconsistencias[].mensagem] | any(test("convocação 3: as convocações gravadas 4 foram tributadas com o cálculo anterior desta"))' \
            "$WORK/rec.json" >/dev/null || fail "$caso: aviso $filtro: $(jq -c .inconsistencias "$WORK/rec.json")"
        jq -e '[.inconsistencias[].mensagem] | any(test("convocação [12]: as convocações gravadas"))' "$WORK/rec.json" \
            >/dev/null && fail "$caso: aviso de convocação paga em 01/2026 $filtro: $(jq -c .inconsistencias "$WORK/rec.json")"
    done
done

[ "$failures" -eq 0 ] && echo "intermitente_pagamento: ok"
exit "$failures"
