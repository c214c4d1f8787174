#!/bin/sh
# A confirmed `folha rhweb importar` of web-HR events (launches, absences and a dismissal) killed at random
# moments: the launches, the absences and the marks of their registration rows are written all together
# or not at all; the dismissal is registered with its month calculated and its waiting row marked, or
# still waits, never half of it; a run left alone ends as an uninterrupted one.
# Usage: rhweb_eventos_kill_test.sh PATH_TO_FOLHA [KILLS]
set -u
. "$(dirname "$0")/lib.sh"
command -v python3 >/dev/null || { echo "python3 ausente: teste pulado"; exit 77; }
KILLS=${2:-5}

DB="$WORK/kill.fdb"
"$FOLHA" init --demo "$DB" >/dev/null 2>&1 || fail "init --demo $DB falhou"
python3 >"$WORK/registros.sql" <<'EOF2'
print("delete from QRH_ZUBRA_TREGISTRO;")
r = 0
def registro(codigo, linha):
    global r
    r += 1
    print("insert into QRH_ZUBRA_TREGISTRO (BDCODEMP, BDCODARQ, BDCODREG, BDCODTIPO, BDCHAVEARQIND, BDLINHA) "
          "values (1, 9200, %d, %d, 'K%d', '%s');" % (r, codigo, r, linha))
for c in (1, 2, 4, 8, 9, 16, 20, 21, 27, 30):
    for d in range(1, 21):
        registro(108, ";1;;%d;;%02d/02/2026;7;1,00;0" % (c, d))
    for d in (3, 10, 17, 24):
        registro(110, ";1;;%d;;%02d/02/2026;2;8;1;0" % (c, d))
registro(58, ";1;;18;;11;;27/02/2026;27/02/2026;0;27/02/2026;;;;0;75")
EOF2
run_sql "$DB" <"$WORK/registros.sql"
N=$(grep -c "insert into" "$WORK/registros.sql")

consistente() { # WHEN
    l=$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC where BDCODTIPO = 253;")
    f=$(sql "$DB" "select count(*) from QRH_EMP_TFALTAS_ITENS where BDCODTIPO = 253;")
    m=$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDSTATUS = 2;")
    [ "$l:$f:$m" = "0:0:0" ] || [ "$l:$f:$m" = "200:40:$N" ] || fail "$1: $l lançamentos, $f faltas, $m registros marcados"
    esperando=$(sql "$DB" "select count(*) from QRH_EMP_TRESCISAO_ZUBRA where BDSTATUS = 0;")
    registrada=$(sql "$DB" "select count(*) from QRH_EMP_TRESCISAO where BDCODEMP = 1 and BDCODCOL = 18;")
    folha=$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 18 and BDREFFN = 202602;")
    if [ "$registrada" = 1 ]; then
        [ "$esperando:$folha" = "0:1" ] || fail "$1: rescisão registrada com $esperando à espera e $folha folha(s)"
    else
        [ "$esperando" = "$([ "$m" = 0 ] && echo 0 || echo 1)" ] || fail "$1: rescisão não registrada, $esperando à espera"
    fi
}

rhweb_importa_matando "$KILLS" 0.2 3.0 consistente ""
is "tudo gravado" "$(sql "$DB" "select count(*) from QRH_ZUBRA_TREGISTRO where BDSTATUS = 2;")" "$N"
is "rescisão calculada" "$(sql "$DB" "select count(*) from QRHF_EMP_TFOLHANORMAL where BDCODEMP = 1 and BDCODCOL = 18 and BDREFFN = 202602;")" 1
is "lançamentos uma vez" "$(sql "$DB" "select count(*) from QRHF_EMP_TPLANLANC where BDCODTIPO = 253;")" 200

[ "$failures" -eq 0 ] || exit 1
echo "ok"
