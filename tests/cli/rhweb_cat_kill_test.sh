#!/bin/sh
# A confirmed `folha rhweb importar` of many work-accident communications (CAT) with a health certificate
# each, killed at random moments: the CATs, the certificates and the registration rows marked imported
# are written all together or not at all (no half-registered CAT, no CAT left pending after it was
# written); a run left alone writes them all, numbered within the person.
# Usage: rhweb_cat_kill_test.sh PATH_TO_FOLHA [KILLS]
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }
KILLS=${2:-5}
N=400

DB="$WORK/kill.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
python3 - "$N" >"$WORK/registros.sql" <<'EOF2'
import sys
n = int(sys.argv[1])
print("delete from QRH_ZUBRA_TREGISTRO;")
for r in range(1, n + 1):
    cat = [""] * 33
    cat[0], cat[1], cat[3], cat[4], cat[6], cat[9], cat[13] = "111", "1", "1", str(50000 + r), "2", "1", "10/03/2026"
    cat[5], cat[21] = str(1000 + r), "Kill %04d" % r  # keys of their own: lines without one would share it
    aso = ["104", "1", str(60000 + r), "", "1", "25/03/2026", str(1000 + r), "", "", "", "", "2", "1", ""]
    for reg, tipo, linha in ((2 * r - 1, 111, cat), (2 * r, 104, aso)):
        print("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) "
              "values (1, 9200, %d, %d, 'K%d', '%s');" % (reg, tipo, reg, ";".join(linha)))
EOF2
run_sql "$DB" <"$WORK/registros.sql"

consistente() { # WHEN
    cats=$(sql "$DB" "select count(*) from QRH_EMP_TCAT where BDDESCACIDENTE starting with 'Kill';")
    asos=$(sql "$DB" "select count(*) from QRH_EMP_TCOL_ASO where BDIDASOZUBRA > 60000;")
    marcados=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDSTATUS = 2;")
    { [ "$cats" = 0 ] || [ "$cats" = "$N" ]; } || fail "$1: $cats de $N CATs gravadas"
    [ "$asos" = "$cats" ] || fail "$1: $cats CATs e $asos atestados"
    [ "$marcados" = "$((cats * 2))" ] || fail "$1: $marcados registros marcados importados, $cats CATs"
}

rhweb_importa_matando "$KILLS" 0.1 1.5 consistente \
    "select count(*) from QRH_EMP_TCAT where BDDESCACIDENTE starting with 'Kill';"
# the review of the run that wrote them: both classes, each row with its company, person and columns
if [ "$(sql "$DB" "select count(*) from QRH_EMP_TCAT where BDDESCACIDENTE starting with 'Kill';")" = "$N" ] &&
    [ "$(printf '%s' "$out" | jq -r '.gravado')" = true ]; then
    is "classes da revisão" "$(printf '%s' "$out" | jq -r '[.classes[].codigo] | sort | join(",")')" "104,111"
    is "linha da CAT" "$(printf '%s' "$out" | jq -r '.classes[] | select(.codigo == 111) | .linhas[0] |
        "\(.empresa).\(.colaborador) \(.BDCHAVE) \(.BDDATAACIDENTE) \(.BDAFASTAMENTO)"')" "1.1 1001 2026-03-10 TRUE"
fi
is "uma chave por CAT" "$(sql "$DB" "select count(distinct BDCHAVE) from QRH_EMP_TCAT where BDDESCACIDENTE starting with 'Kill';")" "$N"

[ "$failures" -eq 0 ] || exit 1
echo "ok"
