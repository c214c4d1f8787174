#!/bin/sh
# An intermittent worker's convocations of one month are taxed together, also when each is stored split
# among service takers and they are calculated in separate batches: worker 17 (taker rows from 01/01 and
# 15/01) works 200 hours in each of his three convocations of 01/2026; the month's INSS and IRRF of
# convocation 2 calculated alone, or of the month calculated one convocation per batch, are those of the
# whole run. A complementary intermittent payroll of the month keeps the month from being deleted.
# Usage: intermitente_convocacoes_tomador_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
BASE="$WORK/base.fdb"
"$FOLHA" init --demo "$BASE" >/dev/null 2>&1 || { echo "init --demo falhou"; exit 1; }
printf '%s\n' \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 1, '2026-01-01', 1, 41);" \
    "INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA, BDCODCENTRO, BDCODTPCC) VALUES (1, 17, 202601, 2, '2026-01-15', 1, 42);" \
    "UPDATE QRH_BASE_TPLA_TCONTRATO SET BDREFERENCIA = 200 WHERE BDCODEMP = 1 AND BDCODCOL = 17;" \
    "commit;" | isql-fb -q -user SYSDBA "$BASE" >/dev/null 2>&1 || fail "tomadores e horas não gravados"

# Each convocation: 200 h x 15.83 (his hourly rate of 2026) = 3,166.00; weekly rest 3,166.00 / 6 = 527.67;
# proportional vacation (3,166.00 + 527.67) / 12 = 307.81 and its third 102.60; 13th salary 307.81.
# INSS base of the month per convocation 3,166.00 + 527.67 + 307.81 + 102.60 = 4,104.08.
# INSS 2026 (Portaria Interministerial MPS/MF 13/2026, progressive), on the month's base so far:
#   convocation 1, 4,104.08: 1,621.00 x 7.5% = 121.575 + 1,281.84 x 9% = 115.3656
#                            + (4,104.08 - 2,902.84) x 12% = 144.1488 -> 381.0894 = 381.09
#   1 and 2, 8,208.16: 121.575 + 115.3656 + 1,451.43 x 12% = 174.1716 + (8,208.16 - 4,354.27) x 14%
#                      = 539.5446 -> 950.6568 = 950.66; convocation 2: 950.66 - 381.09 = 569.57
#   1 to 3, 12,312.24 over the ceiling 8,475.55: 988.09; convocation 3: 988.09 - 950.66 = 37.43
# IRRF (paid in 01/2026 for 1 and 2, in 02/2026 for 3), month of payment:
#   convocation 1: 4,104.08 up to 5,000.00, the 2026 reduction (Lei 15.270/2025) leaves 0.00
#   1 and 2: 8,208.16 over 7,350.00, no reduction; deduction INSS 950.66 (above the simplified 607.20):
#            8,208.16 - 950.66 = 7,257.50 x 27.5% - 908.73 = 1,087.0825 = 1,087.08, less 0.00 withheld
#   convocation 3, alone in 02/2026: 4,104.08, reduced to 0.00
ESPERADO='[[1,4104.08,381.09,0],[2,4104.08,569.57,1087.08],[3,4104.08,37.43,0]]'
figuras() { jq -c '[.colaboradores[] | select(.codcol == 17) | [.convocacao.codigo, .base_inss, .inss, .irrf]]' "$1"; }

cp "$BASE" "$WORK/a.fdb"
"$FOLHA" calcular --competencia 202601 --folha intermitente --colaborador 17 --json --banco "$WORK/a.fdb" \
    >"$WORK/mes.json" 2>&1 || fail "calcular: $(head -c 400 "$WORK/mes.json")"
[ "$(figuras "$WORK/mes.json")" = "$ESPERADO" ] || fail "o mês inteiro: $(figuras "$WORK/mes.json")"

# The 13th salary's INSS base stored with the shares (BDBINSS13FT), adding up to the convocation's 13th
# salary of 307.81, whose INSS at 7.5 % is 23.09 (307.81 x 7.5 % = 23.0858).
[ "$(echo "select BDCODCONTTI, sum(BDBINSS13FT), sum(BDINSS13FT) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 17 and BDREFTOMADOR = 202601 and BDCODCONTTI = 1 group by 1;" |
    isql-fb -q -user SYSDBA "$WORK/a.fdb" | awk 'NF == 3 && $1 ~ /^[0-9]+$/ {print $2, $3}')" = "307.8100 23.0900" ] ||
    fail "base do INSS do 13º nas partes dos tomadores"

# Convocation 2 alone, with 1 and 3 stored per taker: taxed with 1; 3 must be calculated again.
"$FOLHA" calcular --competencia 202601 --folha intermitente --colaborador 17 --convocacao 2 --recalcular --json \
    --banco "$WORK/a.fdb" >"$WORK/c2.json" 2>&1 || fail "calcular --convocacao 2: $(head -c 400 "$WORK/c2.json")"
[ "$(figuras "$WORK/c2.json")" = "$ESPERADO" ] || fail "a convocação 2 sozinha: $(figuras "$WORK/c2.json")"
jq -e '[.inconsistencias[].mensagem] | any(test("convocação 2: as convocações gravadas 3 foram tributadas"))' \
    "$WORK/c2.json" >/dev/null || fail "aviso das convocações posteriores: $(jq -c .inconsistencias "$WORK/c2.json")"

# One convocation per batch: each batch reads the shares the earlier ones stored.
cp "$BASE" "$WORK/b.fdb"
"$FOLHA" calcular --competencia 202601 --folha intermitente --colaborador 17 --lote 1 --json --banco "$WORK/b.fdb" \
    >"$WORK/lote.json" 2>&1 || fail "calcular --lote 1: $(head -c 400 "$WORK/lote.json")"
[ "$(figuras "$WORK/lote.json")" = "$ESPERADO" ] || fail "um por lote: $(figuras "$WORK/lote.json")"
# The month's INSS stored in the shares: the ceiling's 988.09.
[ "$(echo "select sum(BDINSSFT) from QRHF_EMP_TFOLHATOMINT where BDCODCOL = 17 and BDREFTOMADOR = 202601;" |
    isql-fb -q -user SYSDBA "$WORK/b.fdb" | awk 'NF == 1 && $1 ~ /^[0-9.]+$/ {print $1}')" = "988.0900" ] ||
    fail "INSS do mês nas partes dos tomadores"

# A complementary intermittent payroll of the month (a 5 % raise paid on 30/03/2026) stands on the
# convocations: the month, or one of its convocations, is not deleted from under it; once it is deleted,
# they are, shares and all.
printf '%s\n' "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = 17 and BDDATAEFEITOHAUM = '2026-01-01';" "commit;" |
    isql-fb -q -user SYSDBA "$WORK/a.fdb" >/dev/null 2>&1 || fail "o aumento"
"$FOLHA" calcular --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --colaborador 17 \
    --json --banco "$WORK/a.fdb" >"$WORK/comp.json" 2>&1 || fail "a complementar: $(head -c 400 "$WORK/comp.json")"
jq -e '[.colaboradores[] | .convocacao.codigo] == [1, 2, 3]' "$WORK/comp.json" >/dev/null ||
    fail "a complementar das três convocações: $(head -c 400 "$WORK/comp.json")"
RECUSA="Há folha complementar intermitente de 01/2026 paga em 30/03/2026 sobre esta folha: exclua antes a folha complementar intermitente."
expect 1 "$RECUSA" excluir --competencia 202601 --folha intermitente --sim --banco "$WORK/a.fdb"
expect 1 "$RECUSA" excluir --competencia 202601 --folha intermitente --convocacao 3 --sim --banco "$WORK/a.fdb"
expect 0 "" excluir --competencia 202601 --folha complementar-intermitente --pagamento 2026-03-30 --sim --banco "$WORK/a.fdb"
expect 0 "" excluir --competencia 202601 --folha intermitente --sim --banco "$WORK/a.fdb"
[ "$(echo "select (select count(*) from QRHF_EMP_TFOLHATOMINT) + (select count(*) from QRHF_EMP_TFOLTOMCOMPINT) from RDB\$DATABASE;" |
    isql-fb -q -user SYSDBA "$WORK/a.fdb" | awk 'NF == 1 && $1 ~ /^[0-9]+$/ {print $1}')" = "0" ] ||
    fail "partes deixadas para trás"

# Earlier values in the convocation's formulas (items of kind 2, no pay, on each convocation's launch
# sheet with the reference 1): soantint(4), the hours item of
# the month's convocations before this one, and soant(4), that of the month before's convocations with a
# lower code (with its normal payroll and imported records, none here), all stored per taker.
# soantint: convocation 1 nothing; 2: convocation 1's 3,166.00; 3: 3,166.00 + 3,166.00 = 6,332.00.
# soant in 02/2026, convocation 4 (10 h from 09/02): the three of 01/2026, 3 x 3,166.00 = 9,498.00.
cp "$BASE" "$WORK/c.fdb"
printf '%s\n' \
    "INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) VALUES (869, 'Horas das convocações anteriores', 'Hs conv. ant.', '0.900.0.0', 95, 'soantint(4)');" \
    "INSERT INTO QRH_BASE_TVERBAS (BDCODVER, BDDESCVER, BDDESCREDVER, BDCLAVER, BDORDEMVER, BDFORMVALVER) VALUES (870, 'Horas do mês anterior', 'Hs mês ant.', '0.900.0.0', 96, 'soant(4)');" \
    "INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER) VALUES (869, 201901, 2, 0, 0, 0);" \
    "INSERT INTO QRH_BASE_TVERBAS_REF (BDCODVER, BDREFVER, BDTIPOCODVER, BDINSSVER, BDFGTSVER, BDIRVER) VALUES (870, 201901, 2, 0, 0, 0);" \
    "INSERT INTO QRH_EMP_TINTERMITENTE (BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATACONVTI, BDDATAINISERVTI, BDDATAFIMSERVTI, BDDATAPAGTI) VALUES (1, 17, 4, '2026-02-02', '2026-02-09', '2026-02-13', '2026-02-16');" \
    "INSERT INTO QRH_EMP_TINTERMITENTE_ACEI (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODACEITETI, BDSTATUSACEITETI, BDDATAACEITETI) VALUES (1, 17, 4, 1007, 2, '2026-02-03');" \
    "INSERT INTO QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, BDREFERENCIA) VALUES (1, 17, 4, 4, 10);" \
    "INSERT INTO QRH_BASE_TPLA_TCONTRATO (BDCODEMP, BDCODCOL, BDCODCONTTI, BDCODVER, BDREFERENCIA) SELECT BDCODEMP, BDCODCOL, BDCODCONTTI, V.BDCODVER, 1 FROM QRH_EMP_TINTERMITENTE, QRH_BASE_TVERBAS V WHERE BDCODCOL = 17 AND V.BDCODVER IN (869, 870);" \
    "commit;" | isql-fb -q -user SYSDBA "$WORK/c.fdb" >/dev/null 2>&1 || fail "verbas de valores anteriores"
anteriores() { jq -c '[.colaboradores[] | select(.codcol == 17) | [.convocacao.codigo, ([.itens[] | select(.verba == 869) | .valor] | add // 0), ([.itens[] | select(.verba == 870) | .valor] | add // 0)]]' "$1"; }
"$FOLHA" calcular --competencia 202601 --folha intermitente --colaborador 17 --json --banco "$WORK/c.fdb" \
    >"$WORK/ant1.json" 2>&1 || fail "calcular com soantint: $(head -c 400 "$WORK/ant1.json")"
[ "$(anteriores "$WORK/ant1.json")" = '[[1,0,0],[2,3166,0],[3,6332,0]]' ] || fail "soantint: $(anteriores "$WORK/ant1.json")"
"$FOLHA" calcular --competencia 202602 --folha intermitente --colaborador 17 --convocacao 4 --json \
    --banco "$WORK/c.fdb" >"$WORK/ant2.json" 2>&1 || fail "calcular 02/2026: $(head -c 400 "$WORK/ant2.json")"
[ "$(anteriores "$WORK/ant2.json")" = '[[4,0,9498]]' ] || fail "soant: $(anteriores "$WORK/ant2.json")"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "convocações rateadas por tomador: INSS e IRRF do mês conferem em qualquer ordem de cálculo"
