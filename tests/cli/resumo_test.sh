#!/bin/sh
# `folha resumo` on the demo's January 2026 as `folha calcular` stores it: the general totals whose net is
# the sum of the stored payslips of `folha holerite`, the pay items once per group, the warnings of the
# checks, the file written whole under the folder of the summary, refusals of bad input (code 2, a
# message, no output), and nothing written to the database but the folder's row.
. "$(dirname "$0")/lib.sh"

db="$WORK/resumo.fdb"
"$FOLHA" init --demo "$db" >/dev/null || fail "init --demo"
expect 2 "Não há folha normal gravada em 01/2026" resumo --competencia 202601 --banco "$db"
"$FOLHA" calcular --competencia 202601 --banco "$db" >/dev/null 2>"$WORK/calc.err" ||
    fail "calcular: $(head -c 400 "$WORK/calc.err")"
expect 2 "folha ferias-x não existe" resumo --competencia 202601 --folha ferias-x --banco "$db"
expect 2 "não tem resumo da folha: não paga verbas; consulte-a com folha provisao --tipo 13" resumo --competencia 202601 --folha provisao-13 --banco "$db"
expect 2 "não há resumo contábil da folha 13" resumo --competencia 202512 --folha 13 --contabil --banco "$db"
expect 2 "Não há folha 13 gravada em 12/2025" resumo --competencia 202512 --folha 13 --banco "$db"
expect 2 "Não há folha normal gravada em 02/2026" resumo --competencia 202602 --banco "$db"
expect 2 "A empresa 77 não existe" resumo --competencia 202601 --empresa 77 --banco "$db"
expect 2 "--emissao lote não existe" resumo --competencia 202601 --emissao lote --banco "$db"
out=$("$FOLHA" resumo --competencia 202601 --empresa 77 --banco "$db" 2>/dev/null)
is "saída de uma recusa" "$out" ""

linhas_antes=$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")
"$FOLHA" resumo --competencia 202601 --json --banco "$db" >"$WORK/res.json" 2>"$WORK/res.err" ||
    fail "resumo --json: $(head -c 400 "$WORK/res.err")"
"$FOLHA" holerite --competencia 202601 --json --banco "$db" >"$WORK/hol.json" 2>"$WORK/hol.err" ||
    fail "holerite --json: $(head -c 400 "$WORK/hol.err")"
is "linhas gravadas depois do resumo" "$(sql "$db" "select count(*) from QRHF_EMP_TVERBAFN;")" "$linhas_antes"
is "líquido = soma dos holerites" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.liquido * 100 | round] | add' "$WORK/res.json")" \
    "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hol.json")"
is "colaboradores" "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.ativos] | add' "$WORK/res.json")" \
    "$(jq '.colaboradores | length' "$WORK/hol.json")"
is "uma linha por verba" "$(jq -s '[.[] | select(.verba) | [.verba, .natureza]] | (length == (unique | length))' "$WORK/res.json")" true
is "campos da verba" "$(jq -sc '[.[] | select(.verba)][0] | keys_unsorted' "$WORK/res.json")" \
    '["verba","descricao","natureza","informativa","grupo","referencia","valor"]'
is "avisos" "$(jq -s '[.[] | select(.aviso)] | length > 0' "$WORK/res.json")" true
is "campos dos totais" "$(jq -sc '[.[] | select(.totais)][0].totais | keys_unsorted' "$WORK/res.json")" \
    '["grupo","classe","colaboradores","proventos","descontos","liquido","base_inss","inss","base_irrf","irrf","base_fgts","fgts","grrf","ativos","admitidos","demitidos","afastados"]'
# Employee 28 left on 20/01/2026: one dismissal of the month.
is "demitidos" "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.demitidos] | add' "$WORK/res.json")" 1
# The accounting summary: its groups hold every pay item of both columns.
"$FOLHA" resumo --competencia 202601 --contabil --json --banco "$db" >"$WORK/con.json" 2>/dev/null || fail "resumo --contabil"
# (the 13th salary of the termination holds the FGTS of its 13th salary in the termination guide)
is "grupos contábeis" "$(jq -sc '[.[] | select(.contabil) | .contabil.grupo_contabil] | unique' "$WORK/con.json")" \
    '["DÉCIMO TERCEIRO RESCISÃO","FOLHA","FÉRIAS RESCISÃO","RESCISÃO"]'
is "proventos contábeis" "$(jq -s '[.[] | select(.contabil) | .contabil.proventos * 100 | round] | add' "$WORK/con.json")" \
    "$(jq -s '[.[] | select(.natureza == "provento") | .valor * 100 | round] | add' "$WORK/res.json")"
# The accounting summary against the postings the engine stored for January, posted again by `folha
# recontabilizar`: its debit and credit are the month's ledger, and the summary's IRRF, INSS and FGTS are
# what was posted (the IRRF items 9.010.1 and INSS items 9.010.0 of the payroll and of the termination, the
# FGTS deposits of the SEFIP and of the termination guide).
"$FOLHA" recontabilizar --de 202601 --ate 202601 --sim --json --banco "$db" >"$WORK/rec.json" 2>"$WORK/rec.err" ||
    fail "recontabilizar: $(head -c 400 "$WORK/rec.err")"
lan="from QSUC_EMPRESAS_TLAN where BDCODEMP = 1 and BDDATA between '2026-01-01' and '2026-01-31'"
centavos() { sql "$db" "select cast(sum($1) * 100 as integer) $lan $2;"; }
is "débito lançado" "$(jq '.debito * 100 | round' "$WORK/rec.json")" "$(centavos BDDEBITO)"
is "crédito lançado" "$(jq '.credito * 100 | round' "$WORK/rec.json")" "$(centavos BDCREDITO)"
is "débito = crédito" "$(jq '.debito == .credito and .lancamentos > 0' "$WORK/rec.json")" true
is "IRRF contábil = lançado" "$(jq -s '[.[] | select(.contabil) | .contabil.irrf * 100 | round] | add' "$WORK/con.json")" \
    "$(centavos BDDEBITO "and BDCHAVECONFIG similar to '02.004.00000000[12].9.010.1%'")"
is "INSS = lançado" "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.inss * 100 | round] | add' "$WORK/con.json")" \
    "$(centavos BDDEBITO "and BDCHAVECONFIG similar to '02.004.00000000[12].9.010.0%'")"
is "FGTS contábil = lançado" \
    "$(jq -s '[.[] | select(.contabil) | .contabil | (.fgts_sefip + .fgts_grrf + .fgts_grrf_13) * 100 | round] | add' \
        "$WORK/con.json")" "$(centavos BDDEBITO "and BDCHAVECONFIG starting with 'FGTS'")"

# The termination guide (GRRF) of employee 28, dismissed without cause on 20/01/2026 with the guide issued
# and no FGTS balance before the month: the month's FGTS 455.76 (8 % of the base 5 697.00), the 13th
# salary's 43.60 (8 % of 545.08 = 43.6064, cut) and the fine of 40 % on the FGTS balance 0 + 455.76 + 43.60
# = 499.36, 199.744 cut to 199.74: a guide of 455.76 + 43.60 + 199.74 = 699.10, as the engine posted it.
guia="'MULTA40', 'MULTA10', 'FGTSFNGRRF', 'FGTSFERGRRF', 'FGTS13RESCGRRF', 'FGTSMESANTGRRF'"
is "GRRF lançada" "$(centavos BDDEBITO "and BDCHAVECONFIG in ($guia)")" 69910
is "GRRF do resumo = lançada" "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.grrf * 100 | round] | add' \
    "$WORK/res.json")" 69910
is "multa de 40 % = lançada" "$(centavos BDDEBITO "and BDCHAVECONFIG = 'MULTA40'")" 19974
is "multa de 40 % do resumo contábil" \
    "$(jq -s '[.[] | select(.contabil) | .contabil.multa_40 * 100 | round] | add' "$WORK/con.json")" 19974
is "guia contábil" "$(jq -s '[.[] | select(.contabil) | .contabil.total_grrf * 100 | round] | add' "$WORK/con.json")" 69910
is "FGTS do mês e do 13º na guia" \
    "$(jq -s -c '[.[] | select(.contabil) | .contabil | [.fgts_grrf, .fgts_grrf_13]] | transpose | map(add)' "$WORK/con.json")" \
    '[455.76,43.6]'

# By taker: the groups' nets add up to the same month.
"$FOLHA" resumo --competencia 202601 --emissao tomador --json --banco "$db" >"$WORK/tom.json" 2>/dev/null ||
    fail "resumo --emissao tomador"
is "líquido por tomador" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.liquido * 100 | round] | add' "$WORK/tom.json")" \
    "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hol.json")"

# The 13th salary of December 2025: its net is the sum of its payslips.
"$FOLHA" calcular --folha 13 --competencia 202512 --banco "$db" >/dev/null 2>&1 || fail "calcular --folha 13"
"$FOLHA" resumo --folha 13 --competencia 202512 --json --banco "$db" >"$WORK/r13.json" 2>/dev/null || fail "resumo --folha 13"
"$FOLHA" holerite --folha 13 --competencia 202512 --json --banco "$db" >"$WORK/h13.json" 2>/dev/null || fail "holerite --folha 13"
is "líquido do 13º" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.liquido * 100 | round] | add' "$WORK/r13.json")" \
    "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/h13.json")"

# The 13th salary's advance of November 2025 likewise.
"$FOLHA" calcular --folha adiantamento-13 --competencia 202511 --banco "$db" >/dev/null 2>&1 || fail "calcular --folha adiantamento-13"
"$FOLHA" resumo --folha adiantamento-13 --competencia 202511 --json --banco "$db" >"$WORK/ra.json" 2>/dev/null ||
    fail "resumo --folha adiantamento-13"
"$FOLHA" holerite --folha adiantamento-13 --competencia 202511 --json --banco "$db" >"$WORK/ha.json" 2>/dev/null ||
    fail "holerite --folha adiantamento-13"
is "líquido do adiantamento do 13º" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.liquido * 100 | round] | add' "$WORK/ra.json")" \
    "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/ha.json")"

# The salary advance paid on 20/02/2026: the month's summary and the day's are the advances' payslips.
# (the intermittent workers without a call in the month are refused: the run ends with code 1)
"$FOLHA" calcular --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-20 --banco "$db" >/dev/null 2>&1 ||
    true
"$FOLHA" holerite --folha adiantamento-salarial --competencia 202602 --json --banco "$db" >"$WORK/hs.json" 2>/dev/null ||
    fail "holerite --folha adiantamento-salarial"
[ "$(jq '.colaboradores | length' "$WORK/hs.json")" -gt 5 ] || fail "adiantamentos de fevereiro: $(jq '.colaboradores | length' "$WORK/hs.json")"
for dia in "" "--pagamento 2026-02-20"; do
    # shellcheck disable=SC2086
    "$FOLHA" resumo --folha adiantamento-salarial --competencia 202602 $dia --json --banco "$db" >"$WORK/rs.json" 2>/dev/null ||
        fail "resumo --folha adiantamento-salarial $dia"
    is "líquido do adiantamento salarial $dia" \
        "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.liquido * 100 | round] | add' "$WORK/rs.json")" \
        "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hs.json")"
done
expect 2 "Não há folha adiantamento-salarial gravada" resumo --folha adiantamento-salarial --competencia 202602 --pagamento 2026-02-21 --banco "$db"

# Vacation enjoyed from 02/03/2026 (with ten days of bonus) is March's vacation summary.
"$FOLHA" ferias --colaborador 1,3 --inicio 2026-03-02 --dias 20 --abono 10 --banco "$db" >/dev/null 2>&1 || fail "ferias"
"$FOLHA" resumo --folha ferias --competencia 202603 --json --banco "$db" >"$WORK/rf.json" 2>/dev/null || fail "resumo --folha ferias"
"$FOLHA" holerite --folha ferias --competencia 202603 --json --banco "$db" >"$WORK/hf.json" 2>/dev/null || fail "holerite --folha ferias"
is "líquido das férias" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.liquido * 100 | round] | add' "$WORK/rf.json")" \
    "$(jq '[.colaboradores[].liquido * 100 | round] | add' "$WORK/hf.json")"
expect 2 "Não há folha ferias gravada em 04/2026" resumo --folha ferias --competencia 202604 --banco "$db"

# The same termination by agreement (CLT art. 484-A): the fine is 20 % of the FGTS balance, on the FGTS the
# termination deposits again (half the indemnified notice); and a termination whose FGTS goes with the
# month's SEFIP (preparation kind 0) has no guide. Each: employee 28 calculated again, the summary's guide
# against the stored postings and the stored payslip's FGTS.
printf '%s\n' "update QRH_EMP_TRESCISAO set BDCODPRES = 14, BDPERFGTSRESC = 20 where BDCODEMP = 1 and BDCODCOL = 28;" |
    run_sql "$db"
"$FOLHA" calcular --competencia 202601 --colaborador 28 --recalcular --banco "$db" >/dev/null 2>&1 || fail "calcular do acordo"
fgts=$(sql "$db" "select cast((BDFGTSFN + BDFGTSFEFN + BDFGTS13FN) * 100 as integer) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 28 and BDREFFN = 202601;")
multa=$((fgts * 20 / 100)) # 20 % of the FGTS in cents, cut (no balance before the month)
"$FOLHA" resumo --competencia 202601 --json --banco "$db" >"$WORK/acordo.json" 2>/dev/null || fail "resumo do acordo"
is "multa de 20 % lançada" "$(centavos BDDEBITO "and BDCHAVECONFIG = 'MULTA40'")" "$multa"
is "GRRF do acordo = FGTS + 20 %" \
    "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.grrf * 100 | round] | add' "$WORK/acordo.json")" \
    "$((fgts + multa))"
is "GRRF do acordo = lançada" "$(centavos BDDEBITO "and BDCHAVECONFIG in ($guia)")" "$((fgts + multa))"
"$FOLHA" resumo --competencia 202601 --contabil --json --banco "$db" >"$WORK/acordoc.json" 2>/dev/null ||
    fail "resumo contábil do acordo"
# The accounting summary splits the fine between the month's FGTS and the 13th salary's, each cut to the cent.
mes=$(sql "$db" "select cast((BDFGTSFN + BDFGTSFEFN) * 100 as integer) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 28 and BDREFFN = 202601;")
is "multa de 20 % do resumo contábil" \
    "$(jq -s -c '[.[] | select(.contabil) | .contabil.multa_40 * 100 | round] | map(select(. != 0))' "$WORK/acordoc.json")" \
    "[$((mes * 20 / 100)),$(((fgts - mes) * 20 / 100))]"
printf '%s\n' "update QRH_EMP_TRESCISAO_PREP set BDGRRF = 0 where BDCODEMP = 1 and BDCODCOL = 28;" | run_sql "$db"
"$FOLHA" calcular --competencia 202601 --colaborador 28 --recalcular --banco "$db" >/dev/null 2>&1 || fail "calcular sem GRRF"
"$FOLHA" resumo --competencia 202601 --contabil --json --banco "$db" >"$WORK/sefip.json" 2>/dev/null || fail "resumo sem GRRF"
is "sem GRRF" "$(jq -s '[.[] | select(.totais.classe == "todas") | .totais.grrf * 100 | round] | add' "$WORK/sefip.json")" 0
is "sem GRRF lançada" "$(sql "$db" "select count(*) $lan and BDCHAVECONFIG in ($guia);")" 0
is "FGTS todo na SEFIP" "$(jq -s '[.[] | select(.contabil) | .contabil | (.fgts_grrf + .fgts_grrf_13 + .total_grrf)] | add' \
    "$WORK/sefip.json")" 0

# The folder of the summary: a relative --saida goes into it, written whole.
is "sem pasta" "$("$FOLHA" resumo --pasta --banco "$db")" "Nenhuma pasta registrada para o resumo da folha"
"$FOLHA" resumo --pasta "$WORK/relatorios" --banco "$db" >/dev/null || fail "resumo --pasta"
is "pasta" "$("$FOLHA" resumo --pasta --banco "$db")" "$WORK/relatorios"
"$FOLHA" resumo --competencia 202601 --saida janeiro.txt --banco "$db" >/dev/null 2>&1 || fail "resumo --saida"
grep -q "^Totais gerais" "$WORK/relatorios/janeiro.txt" || fail "arquivo do resumo sem os totais"
is "arquivo temporário" "$(ls "$WORK/relatorios" | grep -c tmp)" 0
expect 2 "não pode ser criada" resumo --pasta /proc/nao-pode --banco "$db"
expect 2 "não existe: o resumo não foi gravado" resumo --competencia 202601 --saida "$WORK/nada/x.txt" --banco "$db"
[ "$failures" -eq 0 ] || exit 1
echo "resumo: ok"
