#!/bin/sh
# `folha rhweb importar` of web-HR employee records on the demo: two admissions, an apprentice and an
# intern get consecutive codes after the company's highest, an employee sent again keeps his code, the
# review lists the rows with their codes, and the next `folha calcular` pays the new contracts with the
# FGTS rate of their category.
# Usage: rhweb_colaborador_test.sh PATH_TO_FOLHA
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }

DB="$WORK/colab.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
run_sql "$DB" <<SQL
delete from QRH_ZUBRA_TREGISTRO;
SQL

# linha NOME CPF CATEGORIA [CODIGO ADMISSAO SALARIO]: an employee line of 192 fields.
linha() {
    python3 - "$@" <<'EOF2'
import sys
a = sys.argv[1:] + [""] * 6
v = {1: "1", 3: a[3] or "0", 4: a[0], 21: "1", 28: "1994-07-11", 31: a[4] or "2026-03-02", 37: a[1],
     38: "123.4567.890-1", 59: "0", 60: a[5] or "3100.00", 61: "220", 62: "44", 87: "1", 157: a[2]}
print(";".join(v.get(i, "") for i in range(192)))
EOF2
}
reg=0
registro() { # LINHA
    reg=$((reg + 1))
    printf "insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) values (1, 8000, %s, 3, 'C%s', '%s');\n" "$reg" "$reg" "$1"
}
maior=$(sql "$DB" "select max(BDCODCOL) from QRH_EMP_TCOLCON where BDCODEMP = 1 and coalesce(BDCONTRCOL, 0) = 0;")
{
    registro "$(linha 'Rafael Admitido' '529.982.247-25' 101)"
    registro "$(linha 'Bruna Aprendiz' '153.509.460-56' 103)"
    registro "$(linha 'Caio Estagiário' '248.438.034-80' 901)"
    registro "$(linha 'Ana Paula Ferreira' '100.007.919-89' 101 1 2012-04-02 4200.00)"
} | run_sql "$DB"

out=$("$FOLHA" rhweb importar --sem-baixar --sim --json --banco "$DB" 2>&1) || fail "importar: $out"
is "gravado" "$(printf '%s' "$out" | jq -r '.gravado')" "true"
is "códigos dados na gravação" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 3) | .linhas[] | "\(.colaborador):\(.novo)"] | join(",")')" \
    "$((maior + 1)):true,$((maior + 2)):true,$((maior + 3)):true,1:false"
is "categorias" "$(printf '%s' "$out" | jq -r '[.classes[] | select(.codigo == 3) | .linhas[].categoria_esocial] | join(",")')" "101,103,901,101"
for k in "1:101:8" "2:103:2" "3:901:0"; do
    n=${k%%:*}
    is "contrato $((maior + n))" "$((maior + n)):$(sql "$DB" "select BDCATEGORIACOL || ':' || cast(BDPERCFGTSCOL as integer) from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = $((maior + n));")" \
        "$((maior + n)):${k#*:}"
done
is "o alterado mantém o código" "$(sql "$DB" "select BDSALCOL || '|' || BDDATAADMCOL from QRH_EMP_TCOLCON where BDCODEMP = 1 and BDCODCOL = 1;")" "4200.0000|2012-04-02"

# March 2026, admitted on the 2nd: 30 of 31 days, 3,100.00 x 30 / 31 = 3,000.00; FGTS 8 % = 240.00 (Lei
# 8.036/90 art. 15), the apprentice's 2 % = 60.00 (art. 15 par. 7), the intern none (Lei 11.788/08 art. 3).
out=$("$FOLHA" calcular --competencia 202603 --colaborador "$((maior + 1)),$((maior + 2)),$((maior + 3))" --json --banco "$DB" 2>&1) ||
    fail "calcular: $out"
is "salário e FGTS dos novos" "$(printf '%s' "$out" | jq -r '[.colaboradores[] | "\(.codcol):\(.base_inss):\(.fgts)"] | join(",")')" \
    "$((maior + 1)):3000:240,$((maior + 2)):3000:60,$((maior + 3)):3000:0"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
