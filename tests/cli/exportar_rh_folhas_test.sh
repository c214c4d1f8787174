#!/bin/sh
# The payroll files of `folha exportar rh` after real payroll runs on a demo database: Carlos's (2)
# vacation of 20 days with 10 sold from 12/01/2026, Eliane's (16) dismissal of 20/01/2026 with its
# complementary payroll of a raise, and Ricardo's (30) payrolls of January and February with his alimony.
# Each file is compared byte for byte with its expected file, and the figures the receiving system checks
# are worked from the law below.
# Usage: exportar_rh_folhas_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
jq_is() {
    got=$(printf '%s' "$1" | jq -r "$2")
    [ "$got" = "$3" ] || fail "$2: $got, esperado $3"
}
FONTE="${FOLHA_SOURCE_DIR:-$(dirname "$0")/../..}"
GOLDEN="$FONTE/tests/interchange/senior/golden/folhas"

DB="$WORK/rh.fdb"
OUT="$WORK/saida"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
mkdir "$OUT"
run_sql "$DB" <"$FONTE/db/demo/passos/105_exportacao_outro_sistema_folhas.sql"

roda() { # what: folha ARGS... must succeed
    o=$("$FOLHA" "$@" 2>&1) || fail "folha $*: $(printf '%s' "$o" | head -c 400)"
}
roda ferias --colaborador 2 --inicio 2026-01-12 --dias 20 --abono 10 --empresa 1 --banco "$DB"
roda rescisao --colaborador 16 --data 2026-01-20 --motivo 11 --aviso indenizado --empresa 1 --banco "$DB"
# Juliana (4) worked January for two service takers (from the 1st and from the 11th) and a third from the
# 25th: her termination of 20/01/2026 is stored per taker.
run_sql "$DB" <<'SQL'
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) VALUES (1, 4, 202601, 1, '2026-01-01');
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) VALUES (1, 4, 202601, 2, '2026-01-11');
INSERT INTO QRHF_EMP_TPREPFN (BDCODEMP, BDCODCOL, BDREFENTRADA, BDORDEM, BDDATAENTRADA) VALUES (1, 4, 202601, 3, '2026-01-25');
SQL
roda rescisao --colaborador 4 --data 2026-01-20 --motivo 11 --aviso indenizado --empresa 1 --banco "$DB"
run_sql "$DB" <<'SQL'
update QRH_EMP_THIST_AUM set BDSALBASEHAUM = round(BDSALBASEHAUM * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = 16 and BDDATAEFEITOHAUM = '2026-01-01';
update QRH_EMP_TCOLCON set BDSALCOL = round(BDSALCOL * 1.05, 2) where BDCODEMP = 1 and BDCODCOL = 16;
SQL
roda calcular --competencia 202601 --folha complementar --tipo 1 --pagamento 2026-03-30 --colaborador 16 --empresa 1 --banco "$DB"
roda calcular --competencia 202601 --colaborador 30 --empresa 1 --banco "$DB"
roda calcular --competencia 202602 --colaborador 30 --empresa 1 --banco "$DB"

json exportar rh --saida "$OUT" --empresa 1 --colaborador 2,4,16,30 --cabecalho --sim --banco "$DB"
is "código da exportação" "$rc" 0
[ "$(printf '%s' "$out" | jq '[.inconsistencias[] | select(.tipo == "erro")] | length')" = 0 ] ||
    fail "erros na exportação: $(printf '%s' "$out" | jq -c '[.inconsistencias[] | select(.tipo == "erro")]')"
for f in R036DEP R044CAL R040PER R040FEM R040FEV R042RCM R042RCS R042RCV R046VER R036PJP; do
    [ -f "$OUT/$f.csv" ] || { fail "falta $f.csv"; continue; }
    linhas=$(printf '%s' "$out" | jq -r ".arquivos[] | select(.arquivo == \"$f.csv\") | .linhas")
    is "linhas de $f.csv" "$(wc -l <"$OUT/$f.csv" | tr -d ' ')" "$linhas"
    [ -n "${FOLHA_REGRAVA_GOLDEN:-}" ] && cp "$OUT/$f.csv" "$GOLDEN/$f.csv"
    cmp -s "$OUT/$f.csv" "$GOLDEN/$f.csv" || fail "$f.csv difere do esperado: $(diff "$GOLDEN/$f.csv" "$OUT/$f.csv" | head -6)"
    tr -d '\r' <"$OUT/$f.csv" >"$WORK/$f" # the lines without their CR, for the checks below
done
# No self-employed worker is selected by the command: no payments to third parties.
[ -f "$OUT/R032TPG.csv" ] && fail "R032TPG.csv sem autônomos escolhidos"
# The 24 steps ran, the first of the payroll files among them.
jq_is "$out" '[.arquivos[] | select(.arquivo == "R036DEP.csv")][0].passo' 14
jq_is "$out" '[.arquivos[] | select(.arquivo == "R036PJP.csv")][0].passo' 24

# Carlos's vacation: 4,620.00 raised by 5.5 % on 01/01/2026 = 4,874.10; 20 days = 4,874.10 x 20/30 = 3,249.40
# and the third of it with the averages (98.33): (3,249.40 + 98.33) / 3 = 1,115.91; 10 days sold
# 4,874.10 x 10/30 = 1,624.70 (CLT arts. 142, 143; CF art. 7 XVII). The master carries the stored start,
# payment date (two days before, CLT art. 145) and days.
ferias=$(sql "$DB" "select BDINIPERAQUISFE || '|' || BDINIPERGOZOFE || '|' || BDDATAPAGFE || '|' || cast(BDQTDGOZOFE as integer) || '|' || cast(BDQTDABONOFE as integer) from QRH_EMP_TFERIAS where BDCODCOL = 2 and BDINIPERGOZOFE = '2026-01-12';")
is "férias gravadas" "$ferias" "2024-08-17|2026-01-12|2026-01-09|20|10"
grep -q "^1;1;2;17/08/2024;12/01/2026;N;N;09/01/2026;20,00;10,00;" "$WORK/R040FEM" || fail "R040FEM sem as férias de Carlos"
grep -q "^1;1;2;17/08/2024;12/01/2026;001;0350;20,00;3249,40$" "$WORK/R040FEV" || fail "R040FEV sem os 20 dias"
grep -q "^1;1;2;17/08/2024;12/01/2026;001;0352;0,00;1115,91$" "$WORK/R040FEV" || fail "R040FEV sem o terço"
grep -q "^1;1;2;17/08/2024;12/01/2026;001;0353;10,00;1624,70$" "$WORK/R040FEV" || fail "R040FEV sem o abono"
# The period: 30 days of right, 20 taken, 10 sold, nothing left: closed (01).
grep -q "^1;1;2;17/08/2024;16/08/2025;30,00;0,00;0,00;;20,00;;10,00;0,00;;01$" "$WORK/R040PER" || fail "R040PER"

# Eliane's dismissal without cause (eSocial reason 2: Senior cause 02) with the notice indemnified (2):
# admitted on 11/01/2016, 10 full years give 30 + 3 x 10 = 60 days (Lei 12.506/2011): 30 in QTDIND and
# 30 in QTDIAC.
resc=$(sql "$DB" "select BDDATARESCISAO || '|' || BDDIASINDENIZADOS from QRH_EMP_TRESCISAO where BDCODCOL = 16;")
is "rescisão gravada" "$resc" "2026-01-20|60"
awk -F';' '$3 == 16 { print $4, $5, $8, $17, $20 }' "$WORK/R042RCM" | grep -qx "20/01/2026 02 030 2 030" ||
    fail "R042RCM: $(grep '^1;1;16;' "$WORK/R042RCM")"
# Juliana's termination per taker: one master with the largest base salary and the summed net pay of her
# takers, each pay item once with its values summed over the takers, each paid period once.
tomadores=$(sql "$DB" "select count(*) || '|' || cast(max(BDSALBASEFT) as numeric(18,2)) || '|' || cast(sum(BDLIQUIDO) as numeric(18,2)) from QRHF_EMP_TFOLHATOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601;")
is "tomadores de Juliana" "$(echo "$tomadores" | cut -d'|' -f1)" 2
awk -F';' '$3 == 4 { gsub(",", ".", $12); gsub(",", ".", $16); print "2|" $16 "|" $12 }' "$WORK/R042RCM" | grep -qx "$tomadores" ||
    fail "R042RCM de Juliana: $(grep '^1;1;4;' "$WORK/R042RCM") para $tomadores"
itens=$(printf '%s\n' "set heading off;" "select BDCODVER, cast(sum(BDVALVFT) as numeric(18,2)) from QRHF_EMP_TVERBATOMADOR where BDCODCOL = 4 and BDREFTOMADOR = 202601 group by BDCODVER order by BDCODVER;" |
    isql-fb -q -user SYSDBA "$DB" | awk 'NF == 2 { printf "%s%d:%s", (n++ ? "," : ""), $1, $2 }')
is "itens da rescisão de Juliana" "$(awk -F';' '$3 == 4 { v = $8; gsub(",", ".", v); printf "%s%d:%s", (n++ ? "," : ""), $6, v }' "$WORK/R042RCV")" "$itens"
[ "$(awk -F';' '$3 == 4 && $5 == "20/01/2026"' "$WORK/R040FEM" | wc -l)" -eq "$(awk -F';' '$3 == 4 && $5 == "20/01/2026"' "$WORK/R040FEM" | sort -u -t';' -k4,4 | wc -l)" ] ||
    fail "R040FEM repete um período de Juliana por tomador"

# The complement of the raise names the January calculation of the company in CALRCS and is a raise
# difference (C).
cal01=$(awk -F';' '$4 == "01/2026" && $3 == 11 { print $2 }' "$WORK/R044CAL")
awk -F';' '$3 == 16 { print $4, $12, $14 }' "$WORK/R042RCS" | grep -qx "30/03/2026 C $cal01" ||
    fail "R042RCS: $(cat "$WORK/R042RCS")"

# The financial record of each calculation sums to the stored payslip items, employee by employee.
for col in 16 30; do
    for ref in 202601 202602; do
        cal=$(awk -F';' -v r="$(echo $ref | cut -c5-6)/$(echo $ref | cut -c1-4)" '$4 == r && $3 == 11 { print $2 }' "$WORK/R044CAL")
        [ -n "$cal" ] || continue
        arquivo=$(awk -F';' -v c="$col" -v k="$cal" '$3 == c && $4 == k { gsub(",", ".", $8); s += $8 } END { printf "%.2f", s }' "$WORK/R046VER")
        gravado=$(sql "$DB" "select cast(coalesce(sum(BDVALVFN), 0) as numeric(18,2)) from QRHF_EMP_TVERBAFN where BDCODCOL = $col and BDREFFN = $ref;")
        is "ficha financeira de $col em $ref" "$arquivo" "$gravado"
    done
done

# Ricardo's alimony: 20 % and 10 % of his gross 6,330.00 + 316.50 + 633.00 = 7,279.50, so 1,455.90 and
# 727.95, once per beneficiary and payroll: two payrolls, two children, numbered 001 and 002 each; the
# children are his dependants 01 and 02, the same numbers as in the dependants' file, marked as
# beneficiaries there.
jan=$cal01
fev=$(awk -F';' '$4 == "02/2026" && $3 == 11 { print $2 }' "$WORK/R044CAL")
is "pensões de Ricardo" "$(grep -c '^1;1;30;' "$WORK/R036PJP")" 4
for benef in "01;001;C;N;;;$jan;4275,01;1455,90" "01;002;C;N;;;$fev;4275,01;1455,90" \
    "02;001;C;N;;;$jan;4275,01;727,95" "02;002;C;N;;;$fev;4275,01;727,95"; do
    grep -qx "1;1;30;$benef;" "$WORK/R036PJP" || fail "R036PJP sem 1;1;30;$benef;"
done
grep -q "^1;1;30;01;Helena Pinto;;99;M;;14/09/2012;;;;;;12345678062;S;" "$WORK/R036DEP" || fail "R036DEP: Helena"

# An employee of none of these runs but the stored December payroll (20): no termination, no alimony.
json exportar rh --saida "$OUT" --empresa 1 --colaborador 20 --sim --banco "$DB"
is "exportação do colaborador 20" "$rc" 0
[ -f "$OUT/R042RCM.csv" ] && fail "R042RCM de quem não foi demitido"
[ -f "$OUT/R036PJP.csv" ] && fail "R036PJP de quem não paga pensão"
[ -f "$OUT/R046VER.csv" ] || fail "R046VER sem a folha de dezembro"

exit "$failures"
