#!/bin/sh
# The intermittent payroll from the command line on the demo company: `calcular --folha intermitente`
# pays each accepted convocation of 01/2026 as a payroll of its own (one JSON entry per convocation with
# its code, service, payment date and hours), `--convocacao N` only that one, `holerite` reads them back
# alike, `excluir --convocacao N` deletes one convocation once no later one taxed with it is stored, and
# `excluir` refuses a month with nothing stored and then deletes the month's convocations.
# Usage: intermitente_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/int.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

expect 2 "use --folha intermitente" calcular --competencia 202601 --convocacao 2 --banco "$DB"
expect 1 "Não há folha intermitente gravada em 01/2026 para excluir" excluir --competencia 202601 --folha intermitente --sim --banco "$DB"

# Only the second convocations.
"$FOLHA" calcular --competencia 202601 --folha intermitente --convocacao 2 --json --banco "$DB" >"$WORK/c2.json" 2>&1 ||
    fail "calcular --convocacao 2: $(head -c 300 "$WORK/c2.json")"
jq -e '.folha == "intermitente" and ([.colaboradores[] | [.codcol, .convocacao.codigo]] == [[10, 2], [17, 2]])' \
    "$WORK/c2.json" >/dev/null || fail "--convocacao 2: $(head -c 300 "$WORK/c2.json")"

# The whole month: one entry per convocation, in employee and convocation order.
"$FOLHA" calcular --competencia 202601 --folha intermitente --recalcular --json --banco "$DB" >"$WORK/mes.json" 2>&1 ||
    fail "calcular --folha intermitente: $(head -c 300 "$WORK/mes.json")"
jq -e '.folha == "intermitente" and (.colaboradores | length) == 6
      and .colaboradores[0].convocacao == {"codigo": 1, "inicio": "2026-01-05", "fim": "2026-01-09",
                                           "pagamento": "2026-01-12", "horas": 40}
      and .colaboradores[2].convocacao == {"codigo": 3, "inicio": "2026-01-28", "fim": "2026-02-03",
                                           "pagamento": "2026-02-05", "horas": 48}
      and ([.colaboradores[] | .codcol] == [10, 10, 10, 17, 17, 17])
      and .contabilizacao.debito == .contabilizacao.credito' "$WORK/mes.json" >/dev/null ||
    fail "a folha do mês: $(head -c 600 "$WORK/mes.json")"
# The IRRF base as the normal payroll shows it, the taxable income before deductions, with the pay
# type: Rafael's (10) first convocation 776.75; his second, paid in the same month, is taxed with it,
# 776.75 + 776.75 = 1,553.50. The base the table was applied to apart, less the simplified discount of
# 607.20: 169.55 and 946.30; the third, paid in February, alone: 932.09 - 607.20 = 324.89.
[ "$(jq -c '[.colaboradores[] | select(.codcol == 10) | [.tipo, .base_inss, .base_irrf, .base_irrf_liquida]]' "$WORK/mes.json")" = \
  '[["horista, intermitente",776.75,776.75,169.55],["horista, intermitente",776.75,1553.5,946.3],["horista, intermitente",932.09,932.09,324.89]]' ] ||
    fail "bases de IRRF da convocação: $(jq -c '[.colaboradores[] | [.codcol, .tipo, .base_irrf, .base_irrf_liquida]]' "$WORK/mes.json")"

# The 13th salary's INSS base stored with each convocation (header BDBINSS13FN, beside its contribution):
# Rafael's hours 40 x 14.98 = 599.20, weekly rest 599.20 / 6 = 99.87, 13th (599.20 + 99.87) / 12 = 58.26;
# the third convocation 48 x 14.98 = 719.04 + 119.84 = 838.88 / 12 = 69.91. INSS 13th at 7.5 % on the
# month's 13th bases so far: 58.26 -> 4.37; 116.52 -> 8.74 - 4.37 = 4.37; 186.43 -> 13.98 - 8.74 = 5.24.
[ "$(echo "select BDCODCONTTI, BDBINSS13FN, BDINSS13FN from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDREFFN = 202601 order by 1;" |
    isql-fb -q -user SYSDBA "$DB" | awk 'NF == 3 && $1 ~ /^[0-9]+$/ {printf "%s %s %s;", $1, $2, $3}')" = \
  "1 58.2600 4.3700;2 58.2600 4.3700;3 69.9100 5.2400;" ] || fail "base do INSS do 13º gravada com a convocação"

# The FGTS of each convocation is 8 % of all it pays, its proportional 13th included (Lei 8.036/1990 art.
# 15; CLT art. 452-A §8º); the header keeps the 13th's base and deposit apart. Rafael's first and second
# convocations: 599.20 + 99.87 + 58.26 + 19.42 = 776.75 and the 13th's 58.26, 835.01, 8 % = 66.8008,
# 66.80 (62.14 on the 776.75, the 4.66 left on the 13th); the third: 719.04 + 119.84 + 69.91 + 23.30 =
# 932.09 and 69.91, 1,002.00, 8 % = 80.16 (74.56 and 5.60). Each convocation deposits what it pays, so
# the month's convocations together deposit 8 % of the month's: 66.80 x 2 = 133.60 of 1,670.02.
[ "$(jq -c '[.colaboradores[] | select(.codcol == 10) | [.convocacao.codigo, .base_fgts, .fgts]]' "$WORK/mes.json")" = \
  '[[1,835.01,66.8],[2,835.01,66.8],[3,1002,80.16]]' ] ||
    fail "FGTS da convocação com o 13º: $(jq -c '[.colaboradores[] | select(.codcol == 10) | [.base_fgts, .fgts]]' "$WORK/mes.json")"
[ "$(echo "select BDCODCONTTI, BDBFGTSFN, BDFGTSFN, BDBFGTS13FN, BDFGTS13FN from QRHF_EMP_TFOLHAINT where BDCODCOL = 10 and BDREFFN = 202601 order by 1;" |
    isql-fb -q -user SYSDBA "$DB" | awk 'NF == 5 && $1 ~ /^[0-9]+$/ {printf "%s %s %s %s %s;", $1, $2, $3, $4, $5}')" = \
  "1 776.7500 62.1400 58.2600 4.6600;2 776.7500 62.1400 58.2600 4.6600;3 932.0900 74.5600 69.9100 5.6000;" ] ||
    fail "FGTS do mês e do 13º gravados com a convocação"

# Read back as calculated.
"$FOLHA" holerite --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/holerite.json" 2>&1
[ "$(jq -c '.colaboradores' "$WORK/holerite.json")" = "$(jq -c '.colaboradores' "$WORK/mes.json")" ] ||
    fail "holerite difere do cálculo: $(head -c 300 "$WORK/holerite.json")"
expect 0 "convocação 3: serviço de 28/01/2026 a 03/02/2026, paga em 05/02/2026, 48.00 horas" holerite --competencia 202601 --folha intermitente --banco "$DB"

# One convocation: refused while a later one taxed with it is stored; the last one goes alone.
expect 2 "use --folha intermitente" excluir --competencia 202601 --convocacao 3 --sim --banco "$DB"
expect 1 "A convocação 2 do colaborador 10 em 01/2026 foi tributada com a convocação 1: exclua-a antes." excluir --competencia 202601 --folha intermitente --convocacao 1 --sim --banco "$DB"
expect 0 "A convocação 3 da folha intermitente de 01/2026 da empresa 1: 2 colaborador(es) excluído(s)" excluir --competencia 202601 --folha intermitente --convocacao 3 --sim --banco "$DB"
expect 1 "Não há convocação 3 gravada em 01/2026 para excluir." excluir --competencia 202601 --folha intermitente --convocacao 3 --sim --banco "$DB"
"$FOLHA" holerite --competencia 202601 --folha intermitente --json --banco "$DB" >"$WORK/sem3.json" 2>&1
jq -e '[.colaboradores[] | [.codcol, .convocacao.codigo]] == [[10, 1], [10, 2], [17, 1], [17, 2]]' "$WORK/sem3.json" \
    >/dev/null || fail "sem a convocação 3: $(head -c 300 "$WORK/sem3.json")"

# Deleted with their items.
expect 0 "" excluir --competencia 202601 --folha intermitente --sim --banco "$DB"
expect 1 "Não há folha intermitente gravada em 01/2026 para excluir" excluir --competencia 202601 --folha intermitente --sim --banco "$DB"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha intermitente: cálculo por convocação, leitura e exclusão conferem"
