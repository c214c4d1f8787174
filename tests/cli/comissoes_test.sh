#!/bin/sh
# The paid weekly rest on commissions, through `folha calcular` and `folha calcular --folha
# adiantamento-13` on the demo company: the commission is salary (CLT art. 457 §1º) and the weekly rest
# and the holidays are paid on it (Súmula 27 TST; Lei 605/1949 art. 7º): the month's commissions times
# its Sundays and holidays over its working days. The rest is variable pay of its month: the 13th's
# advance of an employee paid by commission is half the average of the commissions and of their rest
# of the months worked before it (Decreto 57.155/1965 art. 3º §2º).
# Usage: comissoes_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
DB="$WORK/comissoes.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"

# valor REF COL VERBA: the item's value on the employee's stored payslip of the month ($WORK/REF.json).
valor() {
    jq -r --argjson c "$2" "[.colaboradores[] | select(.codcol == \$c) | .itens[] | select(.verba == $3) | .valor] | add // 0" "$WORK/$1.json"
}
campo() {
    jq -r --argjson c "$2" "[.colaboradores[] | select(.codcol == \$c) | .$3] | add // 0" "$WORK/$1.json"
}
igual() { # WHAT GOT WANTED
    awk -v a="$2" -v b="$3" 'BEGIN { exit !(a != "" && a + 0 == b + 0) }' || fail "$1: $2, esperado $3"
}

# Fernanda (6), the demo's commissioned employee: 2,830.50 of commissions in 01/2026, 31 days, 4 Sundays
# (4, 11, 18, 25) and 1 January: 2,830.50 x 5 / 26 = 544.3269, 544.33; the contribution base 2,830.50 +
# 544.33 = 3,374.83, INSS of 2026 (Portaria Interministerial MPS/MF 13/2026): 1,621.00 x 7.5 % = 121.575
# + (2,902.84 - 1,621.00) x 9 % = 115.3656 + (3,374.83 - 2,902.84) x 12 % = 56.6388 = 293.5794, 293.58.
# Carlos (2), monthly with no commissions, has no rest on commissions.
folha_mes "$DB" 202601 2,6
igual "01/2026 Fernanda: comissões" "$(valor 202601 6 6)" 2830.50
igual "01/2026 Fernanda: DSR sobre comissões" "$(valor 202601 6 28)" 544.33
igual "01/2026 Fernanda: base do INSS" "$(campo 202601 6 base_inss)" 3374.83
igual "01/2026 Fernanda: base do FGTS" "$(campo 202601 6 base_fgts)" 3374.83
igual "01/2026 Fernanda: INSS" "$(campo 202601 6 inss)" 293.58
igual "01/2026 Carlos: DSR sobre comissões" "$(valor 202601 2 28)" 0

# comissionado COD ADM MESES: employee COD, a copy of Fernanda's contract admitted on ADM, with the
# commissions of 2026 of the table MESES (month, commissions, Sundays and holidays, working days, rest
# due): his months calculated one after the other, each commission and its rest checked on the payslip,
# and the 13th's advance of November calculated and read back into $WORK/adtoCOD.json.
comissionado() {
    {
        contrato "$DB" 6 "$1" "$2" 1800.00 "Comissionado $1" "909.$(($1 % 1000)).000-00" "C$1"
        printf '%s\n' "$3" | while read -r ref com dom uteis dsr; do
            y=$(echo "$ref" | cut -c1-4); m=$(echo "$ref" | cut -c5-6)
            last=$(date -d "$y-$m-01 +1 month -1 day" +%F)
            echo "insert into QRHF_EMP_TPLANLANC (BDCODEMP, BDCODCOL, BDSEQLANC, BDCODVER, BDCOMPLANC, BDDATALANC, BDREFLANC, BDVALLANC) values (1, $1, 9$m, 6, $ref, '$last', 0, $com);"
        done
    } >"$WORK/$1.sql"
    run_sql "$DB" <"$WORK/$1.sql"
    # (Read from a here-document, not a pipe, so that the failures are counted in this shell.)
    while read -r ref com dom uteis dsr; do
        folha_mes "$DB" "$ref" "$1"
        igual "$ref $1: comissões" "$(valor "$ref" "$1" 6)" "$com"
        [ "$dsr" = "-" ] || igual "$ref $1: DSR sobre comissões ($com x $dom / $uteis)" "$(valor "$ref" "$1" 28)" "$dsr"
    done <<EOF
$3
EOF
    "$FOLHA" calcular --competencia 202611 --folha adiantamento-13 --colaborador "$1" --banco "$DB" >"$WORK/adto$1.log" 2>&1 ||
        fail "adiantamento-13 de $1: $(cat "$WORK/adto$1.log")"
    "$FOLHA" holerite --competencia 202611 --folha adiantamento-13 --colaborador "$1" --json --banco "$DB" \
        >"$WORK/adto$1.json" 2>&1 || fail "holerite do adiantamento de $1: $(cat "$WORK/adto$1.json")"
}
# The demo company registered its 13th-salary items, and its exclusions of them (the advance's averages
# for the commissioned only), for 2025: it pays them in 2026 too.
run_sql "$DB" <<'EOF2'
update QRHF_EMP_TVSEMP set BDANOFIMVSEMP = 2026 where BDCODEMP = 1 and BDCODVER between 300 and 329 and BDANOFIMVSEMP = 2025;
update QRHF_EMP_TVNEMP set BDANOFIMVNEMP = 2026 where BDCODEMP = 1 and BDCODVER between 300 and 329 and BDANOFIMVNEMP = 2025;
EOF2

# Employee 9201, admitted on 01/12/2025: the month's Sundays and holidays are the company's (national,
# Good Friday 03/04, SP's 09/07), its working days the month's other days, the rest due commissions x
# rest / working days, half up to the cent (04/2026: 2,599.70 x 6 / 24 = 649.925 exactly, 649.93).
comissionado 9201 2025-12-01 "202601 2600.00 5 26 500.00
202602 2400.00 4 24 400.00
202603 3000.00 5 26 576.92
202604 2599.70 6 24 649.93
202605 3000.00 6 25 720.00
202606 3050.00 4 26 469.23
202607 3000.00 5 26 576.92
202608 3000.00 5 26 576.92
202609 3000.00 5 25 600.00
202610 3100.00 5 26 596.15"
# The advance of 11/2026: the 10 months worked from January to October; the commissions 28,749.70 / 10 =
# 2,874.97; their rest 5,666.07 / 10 = 566.607, 566.61 (each average of the union's plan to the cent);
# 12 twelfths (admitted before the year): (2,874.97 + 566.61) x 12 / 12 / 2 = 1,720.79, its FGTS base.
igual "11/2026 9201: médias do adiantamento" "$(valor adto9201 9201 307)" 1720.79
igual "11/2026 9201: base do FGTS do adiantamento" "$(campo adto9201 9201 base_fgts)" 1720.79

# Employee 9202, admitted on 15/02/2026: February's 14 days are not a month worked (Lei 4.090/1962 art.
# 1º §2º), and the 1,000.00 of commissions of those days (and their rest) are neither in the sum nor in
# the divisor of the average: March to October, 8 months, 24,000.00 / 8 = 3,000.00; their rest
# 4,839.22 / 8 = 604.9025, 604.90; the twelfths March to December, 10: (3,000.00 + 604.90) x 10 / 12 / 2
# = 1,502.0417, 1,502.04 (with February in the sum and not in the divisor, more than 1,600.00).
comissionado 9202 2026-02-15 "202602 1000.00 - - -
202603 3000.00 5 26 576.92
202604 3000.00 6 24 750.00
202605 3000.00 6 25 720.00
202606 3000.00 4 26 461.54
202607 3000.00 5 26 576.92
202608 3000.00 5 26 576.92
202609 3000.00 5 25 600.00
202610 3000.00 5 26 576.92"
igual "11/2026 9202: médias do adiantamento" "$(valor adto9202 9202 307)" 1502.04

[ "$failures" -eq 0 ] || exit 1
echo "comissões: ok"
