#!/bin/sh
# The grouped complementary payroll from the command line on the demo company: 11/2025 to 01/2026 paid,
# then an agreement of 02/2026 whose raise reaches back to 11/2025 (employee 2's salary tripled, so that
# the payment withholds IR); `calcular --folha complementar --de --ate --pagamento --adc` pays the
# differences of the three months in one payment: each month stored as a complementary payroll of its
# own under "meses", the grouped IRRF apportioned over them (the parts add up to the total and to the IR
# items stored), the 2025 months taxed apart as accumulated income (RRA, December counting twice).
# The refusals name what is wrong and exit with 2.
# Usage: complementar_agrupada_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"

DB="$WORK/agrupada.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# Refusals, before anything is read.
expect 2 "--ate (202511) é anterior a --de (202601)" calcular --folha complementar --de 202601 --ate 202511 --pagamento 2026-04-15 --banco "$DB"
expect 2 "Competência inválida: \"202513\"" calcular --folha complementar --de 202513 --ate 202601 --pagamento 2026-04-15 --banco "$DB"
expect 2 "Competência inválida: \"2026-01\"" calcular --folha complementar --de 202511 --ate 2026-01 --pagamento 2026-04-15 --banco "$DB"
expect 2 "precisa da data de pagamento: --pagamento AAAA-MM-DD" calcular --folha complementar --de 202511 --ate 202601 --banco "$DB"
expect 2 "precisa de --de AAAAMM e --ate AAAAMM" calcular --folha complementar --de 202511 --pagamento 2026-04-15 --banco "$DB"
expect 2 "use --folha complementar" calcular --de 202511 --ate 202601 --pagamento 2026-04-15 --banco "$DB"
expect 2 "anterior ao último mês pago" calcular --folha complementar --de 202511 --ate 202601 --pagamento 2025-12-20 --banco "$DB"
expect 2 "não é uma data AAAA-MM-DD válida" calcular --folha complementar --de 202511 --ate 202601 --pagamento 2026-02-30 --banco "$DB"
expect 2 "O acordo 9 não existe na empresa 1" calcular --folha complementar --de 202511 --ate 202601 --pagamento 2026-04-15 --adc 9 --banco "$DB"

# The months as paid.
for m in 202511 202512 202601; do
    "$FOLHA" calcular --competencia $m --colaborador 1,2 --banco "$DB" >"$WORK/normal$m" 2>&1 ||
        fail "a folha normal de $m: $(head -c 300 "$WORK/normal$m")"
done
# The agreement signed on 10/02/2026, in force from 11/2025; employee 1 gets 3 %, employee 2 three times
# his salary.
printf '%s\n' \
    "insert into QRH_EMP_TACCONV (BDCODEMP, BDCODACCONV, BDDTACCONV, BDDTEFACCONV, BDDTEFACCONVFIM, BDPAGAMENTO, BDCODTPACCONV, BDDTPGTOBRICONV, BDTIPOPROCESSO) values (1, 2, '2026-02-10', '2025-11-01', '2026-01-31', 1, 1, '2026-02-10', 0);" \
    "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.03, 2) where BDCODEMP = 1 and BDCODCOL = 1;" \
    "update QRH_EMP_THIST_AUM set BDSALBASEHAUM = BDSALBASEHAUM * 3 where BDCODEMP = 1 and BDCODCOL = 2;" \
    "commit;" | isql-fb -q -user SYSDBA "$DB" >"$WORK/acordo" 2>&1 || fail "o acordo: $(head -c 300 "$WORK/acordo")"

"$FOLHA" calcular --folha complementar --de 202511 --ate 202601 --pagamento 2026-04-15 --adc 2 --colaborador 1,2 --json \
    --banco "$DB" >"$WORK/agrupada.json" 2>"$WORK/agrupada.err" ||
    fail "a folha agrupada: $(head -c 600 "$WORK/agrupada.json" "$WORK/agrupada.err")"
jq -e '.folha == "complementar" and .agrupada == true and .de == 202511 and .ate == 202601
      and .pagamento == "2026-04-15" and .adc == 2 and .colaboradores_calculados == 2
      and ([.meses[] | .competencia] == [202511, 202512, 202601])
      and ([.meses[] | .rra] == [true, true, false])
      and all(.meses[]; (.colaboradores | length) == 2)' "$WORK/agrupada.json" >/dev/null ||
    fail "os meses da folha agrupada: $(head -c 800 "$WORK/agrupada.json")"
# The apportionment adds up to the grouped IRRF, to the cent, and each month's share is its own.
jq -e '((.irrf.total * 100 | round) == ([.irrf.rateio[].irrf] | add * 100 | round))
      and .irrf.total > 0
      and ([.irrf.rateio[] | .competencia] == [.meses[] | .competencia])
      and ([.irrf.rateio[] | .irrf] == [.meses[] | .irrf_rateado.irrf])' "$WORK/agrupada.json" >/dev/null ||
    fail "o rateio do IRRF: $(jq -c '{irrf, meses: [.meses[] | {competencia, irrf_rateado}]}' "$WORK/agrupada.json")"
# Accumulated income: 11/2025 and 12/2025 (with its 13th salary) are three months, taxed apart.
jq -e '.rra.meses == 3 and .rra.base > 0
      and ((.rra.irrf * 100 | round) == ([.irrf.rateio[] | select(.rra) | .irrf] | add * 100 | round))' \
    "$WORK/agrupada.json" >/dev/null || fail "o RRA: $(jq -c '{rra, irrf}' "$WORK/agrupada.json")"
# What the JSON says is what was stored: the IR items of the payment and its write-off rows.
stored=$(printf '%s\n' "set heading off;" \
    "select cast(sum(V.BDVALVFC) as numeric(18,2)) from QRHF_EMP_TVERBAFC V join QRH_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = 1 and V.BDREFFC = 20260415 and B.BDCLAVER starting with '9.010.1';" |
    isql-fb -q -user SYSDBA "$DB" 2>&1 | tr -d ' \n')
total=$(jq -r '.irrf.total * 100 | round | tostring' "$WORK/agrupada.json")
[ "$(printf '%s' "$stored" | tr -d '.')" = "$total" ] ||
    fail "IRRF gravado ($stored) difere do total ($total)"
baixas=$(printf '%s\n' "set heading off;" \
    "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDREFCOMP = 20260415 and BDTIPOCALC = 16 and BDREFERENCIA = 202511 and BDREFERENCIAFIM = 202601 and BDDATA = '2026-04-15';" |
    isql-fb -q -user SYSDBA "$DB" 2>&1 | tr -d ' \n')
[ "$baixas" = "2" ] || fail "uma baixa por colaborador para o pagamento do acordo, achadas: $baixas"

# The same payment again: the months are already stored under the date, nothing is paid twice.
"$FOLHA" calcular --folha complementar --de 202511 --ate 202601 --pagamento 2026-04-15 --adc 2 --colaborador 1,2 --json \
    --banco "$DB" >"$WORK/de_novo.json" 2>&1
baixas=$(printf '%s\n' "set heading off;" "select count(*) from QRHF_EMP_TDADOSCALC_BAIXA where BDREFCOMP = 20260415;" |
    isql-fb -q -user SYSDBA "$DB" 2>&1 | tr -d ' \n')
[ "$baixas" = "2" ] || fail "calculada de novo, a folha agrupada pagou outra vez: $baixas baixas"

if [ "$failures" -ne 0 ]; then
    echo "$failures verificação(ões) falharam"
    exit 1
fi
echo "folha complementar agrupada: meses, rateio do IRRF, RRA, baixa e recusas conferem"
